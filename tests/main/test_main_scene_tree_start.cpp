// The scene tree's start in-process: the root window's game settings, the
// window title and icon, sub-window embedding and the resolution of the game
// path.

#include "main/main_scene_tree_start.h"

#include "core/io/dir_access.h"
#include "core/io/image.h"
#include "core/io/image_loader.h"
#include "core/templates/hash_set.h"
#include "main/main_state.h"
#include "servers/display/display_server_headless.h"
#include "core/templates/pair.h"
#include "core/config/project_settings.h"
#include "scene/main/window.h"
#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Project settings changed for one test and put back after it.
class SettingsScope {
	ProjectSettings *own = nullptr;
	Vector<Pair<String, Variant>> saved;

public:
	SettingsScope() {
		if (!ProjectSettings::get_singleton()) {
			own = memnew(ProjectSettings);
		}
	}
	void set(const String &p_name, const Variant &p_value) {
		saved.push_back(Pair<String, Variant>(p_name, ProjectSettings::get_singleton()->get_setting(p_name)));
		ProjectSettings::get_singleton()->set_setting(p_name, p_value);
	}
	~SettingsScope() {
		for (int i = saved.size() - 1; i >= 0; i--) {
			ProjectSettings::get_singleton()->set_setting(saved[i].first, saved[i].second);
		}
		if (own) {
			memdelete(own);
		}
	}
};

} // namespace

TEST(MainSceneTreeStart, StretchSettingsMapOntoTheRootWindow) {
	struct Case {
		const char *mode;
		const char *aspect;
		const char *scale_mode;
		Window::ContentScaleMode expected_mode;
		Window::ContentScaleAspect expected_aspect;
		Window::ContentScaleStretch expected_stretch;
	} cases[] = {
		{ "canvas_items", "keep", "fractional", Window::CONTENT_SCALE_MODE_CANVAS_ITEMS, Window::CONTENT_SCALE_ASPECT_KEEP, Window::CONTENT_SCALE_STRETCH_FRACTIONAL },
		{ "viewport", "keep_width", "integer", Window::CONTENT_SCALE_MODE_VIEWPORT, Window::CONTENT_SCALE_ASPECT_KEEP_WIDTH, Window::CONTENT_SCALE_STRETCH_INTEGER },
		{ "disabled", "keep_height", "integer", Window::CONTENT_SCALE_MODE_DISABLED, Window::CONTENT_SCALE_ASPECT_KEEP_HEIGHT, Window::CONTENT_SCALE_STRETCH_INTEGER },
		{ "canvas_items", "expand", "fractional", Window::CONTENT_SCALE_MODE_CANVAS_ITEMS, Window::CONTENT_SCALE_ASPECT_EXPAND, Window::CONTENT_SCALE_STRETCH_FRACTIONAL },
		// Unknown values fall back to no scaling.
		{ "2d", "Keep", "Integer", Window::CONTENT_SCALE_MODE_DISABLED, Window::CONTENT_SCALE_ASPECT_IGNORE, Window::CONTENT_SCALE_STRETCH_FRACTIONAL },
		{ "", "ignore", "", Window::CONTENT_SCALE_MODE_DISABLED, Window::CONTENT_SCALE_ASPECT_IGNORE, Window::CONTENT_SCALE_STRETCH_FRACTIONAL },
	};
	for (const Case &c : cases) {
		SettingsScope settings;
		settings.set("display/window/stretch/mode", c.mode);
		settings.set("display/window/stretch/aspect", c.aspect);
		settings.set("display/window/stretch/scale_mode", c.scale_mode);
		settings.set("display/window/size/viewport_width", 320);
		settings.set("display/window/size/viewport_height", 200);
		settings.set("display/window/stretch/scale", 1.5);
		Window *root = memnew(Window);
		main_apply_game_window_settings(root);
		EXPECT_EQ(root->get_content_scale_mode(), c.expected_mode) << c.mode;
		EXPECT_EQ(root->get_content_scale_aspect(), c.expected_aspect) << c.aspect;
		EXPECT_EQ(root->get_content_scale_stretch(), c.expected_stretch) << c.scale_mode;
		EXPECT_EQ(root->get_content_scale_size(), Size2i(320, 200));
		EXPECT_FLOAT_EQ(root->get_content_scale_factor(), 1.5f);
		memdelete(root);
	}
}

TEST(MainSceneTreeStart, GuiAndCanvasTextureSettingsReachTheRootWindow) {
	SettingsScope settings;
	settings.set("gui/common/snap_controls_to_pixels", false);
	settings.set("gui/common/drag_threshold", 25);
	settings.set("gui/fonts/dynamic_fonts/use_oversampling", false);
	settings.set("rendering/textures/canvas_textures/default_texture_filter", 3);
	settings.set("rendering/textures/canvas_textures/default_texture_repeat", 1);
	Window *root = memnew(Window);
	main_apply_game_window_settings(root);
	EXPECT_FALSE(root->is_snap_controls_to_pixels_enabled());
	EXPECT_EQ(root->get_drag_threshold(), 25);
	EXPECT_FALSE(root->is_using_oversampling());
	EXPECT_EQ(root->get_default_canvas_item_texture_filter(), Window::DEFAULT_CANVAS_ITEM_TEXTURE_FILTER_NEAREST_WITH_MIPMAPS);
	EXPECT_EQ(root->get_default_canvas_item_texture_repeat(), Window::DEFAULT_CANVAS_ITEM_TEXTURE_REPEAT_ENABLED);
	memdelete(root);
}

TEST(MainSceneTreeStart, WindowRefusesInvalidValues) {
	Window *root = memnew(Window);
	{
		ErrorCapture capture;
		root->set_content_scale_size(Size2i(-1, 10));
		root->set_content_scale_factor(0);
		root->set_default_canvas_item_texture_filter(Window::DefaultCanvasItemTextureFilter(7));
		root->set_default_canvas_item_texture_repeat(Window::DefaultCanvasItemTextureRepeat(-1));
	}
	EXPECT_EQ(root->get_content_scale_size(), Size2i());
	EXPECT_FLOAT_EQ(root->get_content_scale_factor(), 1.0f);
	EXPECT_EQ(root->get_default_canvas_item_texture_filter(), Window::DEFAULT_CANVAS_ITEM_TEXTURE_FILTER_LINEAR);
	EXPECT_EQ(root->get_default_canvas_item_texture_repeat(), Window::DEFAULT_CANVAS_ITEM_TEXTURE_REPEAT_DISABLED);
	memdelete(root);
}

// Without a loaded project the resolved path is not made project-local, which
// shows the resolution itself.
TEST(MainSceneTreeStart, GamePathResolution) {
	SettingsScope settings;
	const std::filesystem::path base = std::filesystem::temp_directory_path() / ("vorel_game_path_" + std::to_string(getpid()));
	std::filesystem::create_directories(base / "levels");
	const String base_dir = String::utf8(std::filesystem::canonical(base).string().c_str());
	const Ref<DirAccess> cwd_access = DirAccess::create(DirAccess::ACCESS_FILESYSTEM);
	const String cwd = cwd_access->get_current_dir();

	struct Case {
		String in;
		String out;
	} cases[] = {
		{ "res://levels/a.tscn", "res://levels/a.tscn" },
		{ base_dir + "/levels/a.tscn", base_dir + "/levels/a.tscn" },
		// A drive letter counts as absolute.
		{ "C:/game/a.tscn", "C:/game/a.tscn" },
		// Backslashes become slashes before anything else.
		{ base_dir.replace("/", "\\") + "\\levels\\a.tscn", base_dir + "/levels/a.tscn" },
		// Without a folder: the current folder.
		{ "a.tscn", cwd.path_join("a.tscn") },
		// Absolute paths are only simplified.
		{ base_dir + "/levels/../levels/a.tscn", base_dir + "/levels/a.tscn" },
	};
	for (const Case &c : cases) {
		String local;
		EXPECT_EQ(main_localize_game_path(c.in, local), OK) << c.in.utf8().get_data();
		EXPECT_EQ(local, c.out) << c.in.utf8().get_data();
	}

	// A relative folder is taken from the current folder; a folder that
	// does not exist leaves the path as it was.
	const std::filesystem::path saved_cwd = std::filesystem::current_path();
	std::filesystem::current_path(base);
	String local;
	EXPECT_EQ(main_localize_game_path("levels/b.tscn", local), OK);
	EXPECT_EQ(local, base_dir + "/levels/b.tscn");
	EXPECT_EQ(main_localize_game_path("nowhere/b.tscn", local), OK);
	EXPECT_EQ(local, "nowhere/b.tscn");
	std::filesystem::current_path(saved_cwd);
	std::filesystem::remove_all(base);
}

namespace {

// A display server that reports the chosen features and records the title
// and icons it is given.
class RecordingDisplayServer : public DisplayServerHeadless {
public:
	HashSet<int> features;
	String title;
	String native_icon;
	int icons_set = 0;

	bool has_feature(Feature p_feature) const override { return features.has(int(p_feature)); }
	void window_set_title(const String &p_title, WindowID p_window = MAIN_WINDOW_ID) override {
		if (p_window == MAIN_WINDOW_ID) {
			title = p_title;
		}
	}
	void set_native_icon(const String &p_filename) override { native_icon = p_filename; }
	void set_icon(const Ref<Image> &p_icon) override {
		if (p_icon.is_valid() && !p_icon->is_empty()) {
			icons_set++;
		}
	}
};

// Reads files whose first byte is 'I' as a one-pixel image.
class IconLoader : public ImageFormatLoader {
public:
	Error load_image(Ref<Image> p_image, Ref<FileAccess> p_file, BitField<ImageFormatLoader::LoaderFlags>, float) override {
		if (p_file->get_8() != 'I') {
			return ERR_FILE_CORRUPT;
		}
		p_image->set_data(1, 1, false, Image::FORMAT_L8, Vector<uint8_t>({ 255 }));
		return OK;
	}
	void get_recognized_extensions(List<String> *p_extensions) const override { p_extensions->push_back("testicon"); }
};

// The main-state flags changed for one test and put back after it.
struct RoleScope {
	const bool single_window = main_state.single_window;
	const bool editor = main_state.editor;
	const bool project_manager = main_state.project_manager;
	~RoleScope() {
		main_state.single_window = single_window;
		main_state.editor = editor;
		main_state.project_manager = project_manager;
	}
};

} // namespace

TEST(MainSceneTreeStart, SubwindowEmbedding) {
	struct Case {
		bool single_window;
		bool editor;
		bool setting;
		bool ds_has_subwindows;
		bool embeds;
	} cases[] = {
		{ false, false, true, true, true },
		{ false, false, false, true, false },
		{ true, false, false, true, true },
		// The project setting counts only for a game.
		{ false, true, true, true, false },
		{ true, true, false, true, true },
		// A display server without sub-windows always embeds them.
		{ false, false, false, false, true },
		{ false, true, false, false, true },
	};
	SettingsScope settings;
	RoleScope roles;
	RecordingDisplayServer *ds = memnew(RecordingDisplayServer);
	for (const Case &c : cases) {
		main_state.single_window = c.single_window;
		main_state.editor = c.editor;
		main_state.project_manager = false;
		settings.set("display/window/subwindows/embed_subwindows", c.setting);
		ds->features.clear();
		if (c.ds_has_subwindows) {
			ds->features.insert(DisplayServer::FEATURE_SUBWINDOWS);
		}
		EXPECT_EQ(main_embeds_subwindows(), c.embeds) << c.single_window << c.editor << c.setting << c.ds_has_subwindows;
	}
	memdelete(ds);
}

TEST(MainSceneTreeStart, GameWindowTitleCarriesDebug) {
	SettingsScope settings;
	RecordingDisplayServer *ds = memnew(RecordingDisplayServer);
	Window *root = memnew(Window);
	for (const char *name : { "Space Game", "" }) {
		settings.set("application/config/name", name);
		main_apply_game_window_settings(root);
		EXPECT_EQ(ds->title, String(name) + " (DEBUG)");
	}
	memdelete(root);
	memdelete(ds);
}

TEST(MainSceneTreeStart, WindowIconPrefersTheNativeOneAndAppliesOnlyOnce) {
	const std::filesystem::path base = std::filesystem::temp_directory_path() / ("vorel_icon_" + std::to_string(getpid()));
	std::filesystem::create_directories(base);
	std::ofstream(base / "good.testicon") << "I";
	std::ofstream(base / "bad.testicon") << "X";
	const String good = String::utf8((base / "good.testicon").string().c_str());
	const String bad = String::utf8((base / "bad.testicon").string().c_str());
	Ref<IconLoader> loader;
	loader.instantiate();
	ImageLoader::add_image_format_loader(loader);

	const int native = 1 << DisplayServer::FEATURE_NATIVE_ICON;
	const int icon = 1 << DisplayServer::FEATURE_ICON;
	struct Case {
		int features;
		const char *native_icon;
		String icon;
		bool had_icon;
		bool native_applied;
		int icons_set;
		bool has_icon;
	} cases[] = {
		{ native | icon, "res://icon.icns", good, false, true, 0, true },
		{ icon, "res://icon.icns", good, false, false, 1, true },
		{ native | icon, "", good, false, false, 1, true },
		{ native, "", good, false, false, 0, false },
		// An icon that does not load is left out.
		{ icon, "", bad, false, false, 0, false },
		{ native | icon, "res://icon.icns", good, true, false, 0, true },
		{ 0, "res://icon.icns", good, false, false, 0, false },
	};
	SettingsScope settings;
	RecordingDisplayServer *ds = memnew(RecordingDisplayServer);
	int row = 0;
	for (const Case &c : cases) {
		ds->features.clear();
		for (int f : { int(DisplayServer::FEATURE_NATIVE_ICON), int(DisplayServer::FEATURE_ICON) }) {
			if (c.features & (1 << f)) {
				ds->features.insert(f);
			}
		}
		ds->native_icon = "";
		ds->icons_set = 0;
		settings.set("application/config/macos_native_icon", c.native_icon);
		settings.set("application/config/icon", c.icon);
		MainStartOptions options;
		options.has_icon = c.had_icon;
		{
			ErrorCapture capture;
			main_apply_window_icon(options);
		}
		EXPECT_EQ(!ds->native_icon.is_empty(), c.native_applied) << "row " << row;
		EXPECT_EQ(ds->icons_set, c.icons_set) << "row " << row;
		EXPECT_EQ(options.has_icon, c.has_icon) << "row " << row;
		row++;
	}
	memdelete(ds);
	ImageLoader::remove_image_format_loader(loader);
	std::filesystem::remove_all(base);
}
