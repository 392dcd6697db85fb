#include "main/main_early_settings.h"

#include <gtest/gtest.h>

namespace {

MainEarlyEditorSettings read(const char *p_text, bool p_editor = true, bool p_display_driver_set = false) {
	VariantParser::StreamString stream;
	stream.text = String::utf8(p_text);
	MainEarlyEditorSettings settings;
	main_read_early_editor_settings(&stream, p_editor, p_display_driver_set, settings);
	return settings;
}

} // namespace

TEST(MainEarlySettings, FirstOccurrenceOfEachKeyWins) {
	const MainEarlyEditorSettings s = read(
			"[gd_resource type=\"EditorSettings\" format=3]\n\n[resource]\n"
			"interface/editor/editor_screen = 1\n"
			"interface/editor/editor_screen = 3\n"
			"interface/editor/display_scale = 4\n"
			"interface/editor/custom_display_scale = 1.5\n"
			"interface/editor/expand_to_title = true\n"
			"interface/accessibility/accessibility_support = 2\n"
			"interface/editor/tablet_driver = 1\n"
			"run/platforms/linuxbsd/prefer_wayland = true\n");
	EXPECT_EQ(s.screen, 1);
	EXPECT_FALSE(s.restore_editor_window_layout) << "only -5 restores the layout";
	EXPECT_EQ(s.display_scale, 4);
	EXPECT_FLOAT_EQ(s.custom_scale, 1.5f);
	EXPECT_TRUE(s.expand_to_title);
	EXPECT_EQ(s.accessibility, 2);
	EXPECT_EQ(s.tablet_driver, 1);
	EXPECT_TRUE(s.prefer_wayland);
}

TEST(MainEarlySettings, ProjectManagerReadsItsOwnScreenAndRemembersLayoutOnlyInTheEditor) {
	const char *text = "[resource]\ninterface/editor/editor_screen = -5\ninterface/editor/project_manager_screen = 2\n";
	const MainEarlyEditorSettings editor = read(text, true);
	EXPECT_EQ(editor.screen, -5);
	EXPECT_TRUE(editor.restore_editor_window_layout);
	const MainEarlyEditorSettings manager = read(text, false);
	EXPECT_EQ(manager.screen, 2);
}

TEST(MainEarlySettings, ResourceReferencesAreSkippedWithoutLoading) {
	const MainEarlyEditorSettings s = read(
			"[resource]\n"
			"a = ExtResource(\"1_abc\")\n"
			"b = SubResource(3)\n"
			"interface/editor/display_scale = 6\n");
	EXPECT_EQ(s.display_scale, 6);
	EXPECT_TRUE(s.display_scale_found);
	// A reference followed by something else than ")" fails that step only.
	const MainEarlyEditorSettings damaged = read(
			"[resource]\n"
			"c = ExtResource(\"1\" junk)\n"
			"d = 1\n"
			"interface/editor/tablet_driver = 2\n");
	EXPECT_EQ(damaged.tablet_driver, 2);
}

TEST(MainEarlySettings, ChosenDisplayDriverSkipsTheWaylandChoice) {
	const MainEarlyEditorSettings s = read("[resource]\nrun/platforms/linuxbsd/prefer_wayland = true\n", true, true);
	EXPECT_FALSE(s.prefer_wayland);
}

TEST(MainEarlySettings, DamagedTextKeepsTheDefaults) {
	for (const char *text : { "", "[", "[resource]\ninterface/editor/editor_screen = ", "= = =", "[resource]\ninterface/editor/editor_screen = Vector2(" }) {
		const MainEarlyEditorSettings s = read(text);
		EXPECT_EQ(s.screen, -2) << text;
		EXPECT_EQ(s.tablet_driver, -1) << text;
	}
}
