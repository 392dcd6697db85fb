#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/debugger/debugger_settings.h"
#include "core/io/net_socket_settings.h"
#include "core/io/project_paths.h"
#include "core/input/input_event.h"
#include "core/io/compression.h"
#include "core/io/file_access_pack.h"
#include "core/io/pck_packer.h"
#include "drivers/unix/dir_access_unix.h"
#include "core/io/marshalls.h"
#include "core/object/callable_method_pointer.h"
#include "core/object/message_queue.h"
#include "core/object/script_language.h"
#include "core/os/os.h"

#include "core/error_capture.h"
#include "core/io/io_test_helpers.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using io_test::u8;

namespace {

// A fresh settings store (with its built-in settings) for each test, in a
// scratch folder.
class ProjectSettingsTest : public io_test::ScratchTest {
protected:
	ProjectSettings *ps = nullptr;

	void SetUp() override {
		io_test::ScratchTest::SetUp();
		ASSERT_EQ(ProjectSettings::get_singleton(), nullptr);
		ps = memnew(ProjectSettings);
	}
	void TearDown() override {
		memdelete(ps);
		io_test::ScratchTest::TearDown();
	}

	void write_text(const char *p_name, const std::string &p_text) {
		io_test::write_file(path(p_name), io_test::bytes(p_text));
	}
	std::string read_text(const char *p_name) {
		return io_test::text(io_test::read_file(path(p_name)));
	}
	static bool listed_after(const List<PropertyInfo> &p_list, const String &p_first, const String &p_second) {
		const PropertyInfo *prev = nullptr;
		for (const PropertyInfo &pi : p_list) {
			if (pi.name == p_second) {
				return prev && prev->name == p_first;
			}
			prev = &pi;
		}
		return false;
	}
	static const PropertyInfo *find_info(const List<PropertyInfo> &p_list, const String &p_name) {
		for (const PropertyInfo &pi : p_list) {
			if (pi.name == p_name) {
				return &pi;
			}
		}
		return nullptr;
	}
};

TEST_F(ProjectSettingsTest, SecondStoreIsRefused) {
	ErrorCapture ec;
	ProjectSettings *other = memnew(ProjectSettings);
	EXPECT_EQ(ec.last().message, "Instantiating a new ProjectSettings singleton is not supported.");
	EXPECT_EQ(ProjectSettings::get_singleton(), ps);
	EXPECT_FALSE(other->has_setting("application/config/name"));
	memdelete(other);
	EXPECT_EQ(ProjectSettings::get_singleton(), ps);
}

TEST_F(ProjectSettingsTest, SettingCountsChangesAndSkipsEqualValues) {
	const uint32_t v0 = ps->get_version();
	ps->set_setting("custom/a", 1);
	EXPECT_EQ(ps->get_version(), v0 + 1);
	ps->set_setting("custom/a", 1);
	EXPECT_EQ(ps->get_version(), v0 + 1);
	// Removing a missing key still counts.
	ps->set_setting("custom/missing", Variant());
	EXPECT_EQ(ps->get_version(), v0 + 2);
	EXPECT_TRUE(ps->get_changed_settings().has("custom/missing"));
	EXPECT_TRUE(ps->check_changed_settings_in_group("custom/"));
	EXPECT_FALSE(ps->check_changed_settings_in_group("other/"));
}

TEST_F(ProjectSettingsTest, OrdersOfProjectAndBuiltinSettings) {
	EXPECT_EQ(ps->get_order("application/config/name"), 0);
	EXPECT_TRUE(ps->is_builtin_setting("application/config/name"));
	ps->set_setting("custom/first", 1);
	ps->set_setting("custom/second", 2);
	EXPECT_EQ(ps->get_order("custom/second"), ps->get_order("custom/first") + 1);
	EXPECT_GE(ps->get_order("custom/first"), ProjectSettings::NO_BUILTIN_ORDER_BASE);
	EXPECT_FALSE(ps->is_builtin_setting("custom/first"));

	// Set by the project first, declared later: keeps the value, becomes built in.
	ps->set_setting("module/late", 7);
	EXPECT_EQ(int(_GLOBAL_DEF("module/late", 3)), 7);
	EXPECT_TRUE(ps->is_builtin_setting("module/late"));
	Variant revert;
	EXPECT_TRUE(ps->property_get_revert("module/late").operator int() == 3);

	ErrorCapture ec;
	EXPECT_EQ(ps->get_order("nope"), -1);
	EXPECT_TRUE(ps->is_builtin_setting("nope"));
	EXPECT_EQ(ec.last().message, "Request for nonexistent project setting: 'nope'.");
}

TEST_F(ProjectSettingsTest, FeatureOverridesInOrderOfAddition) {
	Vector<String> features;
	features.push_back("mobile");
	features.push_back("web");
	ps->set_setting("rendering/renderer/rendering_method", "forward_plus");
	ps->set_setting("rendering/renderer/rendering_method.mobile", "mobile");
	ps->set_setting("rendering/renderer/rendering_method.web", "gl");
	EXPECT_EQ(String(ps->get_setting_with_override_and_custom_features("rendering/renderer/rendering_method", features)), "mobile");
	ps->set_setting("rendering/renderer/rendering_method.mobile", Variant());
	EXPECT_EQ(String(ps->get_setting_with_override_and_custom_features("rendering/renderer/rendering_method", features)), "gl");
	EXPECT_EQ(String(ps->get_setting_with_override_and_custom_features("rendering/renderer/rendering_method", Vector<String>())), "forward_plus");

	// Two suffixes: either feature selects the key.
	ps->set_setting("x/y", 1);
	ps->set_setting("x/y.alpha.beta", 2);
	Vector<String> beta;
	beta.push_back("beta");
	EXPECT_EQ(int(ps->get_setting_with_override_and_custom_features("x/y", beta)), 2);

	// The running program's features, custom tags included.
	ps->set_setting("_custom_features", "mytag,,other");
	EXPECT_FALSE(ps->has_setting("_custom_features"));
	EXPECT_TRUE(ps->has_custom_feature("mytag"));
	EXPECT_TRUE(ps->has_custom_feature(""));
	ps->set_setting("custom/value", 1);
	ps->set_setting("custom/value.mytag", 2);
	EXPECT_EQ(int(ps->get_setting_with_override("custom/value")), 2);

	ErrorCapture ec;
	EXPECT_EQ(ps->get_setting_with_override("no/such"), Variant());
	EXPECT_EQ(ec.last().error, "Property not found: 'no/such'.");
	ps->get_setting_with_override_and_custom_features("no/such", features);
	EXPECT_EQ(ec.last().error, "Property not found: no/such");
}

TEST_F(ProjectSettingsTest, PropertyListSortsAndPlacesOverrides) {
	ps->set_setting("rendering/renderer/rendering_method", "forward_plus");
	ps->set_setting("zz/own", 1);
	ps->set_setting("rendering/renderer/rendering_method.mobile", "mobile");
	ps->set_setting("lonely/key.mobile", 1);
	List<PropertyInfo> list;
	ps->get_property_list(&list);
	EXPECT_TRUE(listed_after(list, "rendering/renderer/rendering_method", "rendering/renderer/rendering_method.mobile"));
	EXPECT_TRUE(listed_after(list, "zz/own", "lonely/key.mobile"));

	const PropertyInfo *width = find_info(list, "display/window/size/viewport_width");
	ASSERT_NE(width, nullptr);
	EXPECT_EQ(width->hint, PROPERTY_HINT_RANGE);
	EXPECT_EQ(width->hint_string, "1,7680,1,or_greater");
	EXPECT_EQ(width->usage, uint32_t(PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_EDITOR | PROPERTY_USAGE_EDITOR_BASIC_SETTING));
	const PropertyInfo *tags = find_info(list, "application/config/tags");
	ASSERT_NE(tags, nullptr);
	EXPECT_EQ(tags->usage, uint32_t(PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_INTERNAL));
	const PropertyInfo *skel = find_info(list, "animation/compatibility/default_parent_skeleton_in_mesh_instance_3d");
	ASSERT_NE(skel, nullptr);
	EXPECT_EQ(skel->usage, uint32_t(PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_RESTART_IF_CHANGED));

	// Hidden prefix: storage only.
	ps->set_setting("input/my_action", Dictionary());
	list.clear();
	ps->get_property_list(&list);
	const PropertyInfo *action = find_info(list, "input/my_action");
	ASSERT_NE(action, nullptr);
	EXPECT_EQ(action->usage, uint32_t(PROPERTY_USAGE_STORAGE));
}

TEST_F(ProjectSettingsTest, RevertValues) {
	ps->set_setting("display/window/size/viewport_width", 640);
	EXPECT_TRUE(ps->property_can_revert("display/window/size/viewport_width"));
	EXPECT_EQ(int(ps->property_get_revert("display/window/size/viewport_width")), 1152);
	ps->set_setting("custom/added", 5);
	EXPECT_EQ(ps->property_get_revert("custom/added"), Variant());
	ps->set_editor_setting_override("interface/theme", 3);
	EXPECT_TRUE(ps->has_editor_setting_override("interface/theme"));
	EXPECT_EQ(int(ps->get_editor_setting_override("interface/theme")), 3);
	EXPECT_FALSE(ps->property_can_revert("editor_overrides/interface/theme"));
}

struct SettingsListener : Object {
	int calls = 0;
	PackedStringArray seen;
	void on_changed() {
		calls++;
		seen = ProjectSettings::get_singleton()->get_changed_settings();
	}
};

TEST_F(ProjectSettingsTest, ChangesAreSignalledOncePerFlush) {
	using Listener = SettingsListener;
	// Changes before the queue ever ran are recorded, not signalled.
	MessageQueue main_queue;
	CallQueue *queue = MessageQueue::get_singleton();
	Listener *l = memnew(Listener);
	ps->connect("settings_changed", callable_mp(l, &Listener::on_changed));
	ps->set_setting("custom/early", 1);
	queue->flush();
	EXPECT_EQ(l->calls, 0);
	EXPECT_TRUE(ps->get_changed_settings().has("custom/early"));
	queue->push_callable(callable_mp(l, &Listener::on_changed));
	queue->flush();
	l->calls = 0;
	ASSERT_GT(queue->get_max_buffer_usage(), 0);

	ps->set_setting("custom/one", 1);
	ps->set_setting("custom/two", 2);
	queue->flush();
	EXPECT_EQ(l->calls, 1);
	EXPECT_TRUE(l->seen.has("custom/one"));
	EXPECT_TRUE(l->seen.has("custom/two"));
	EXPECT_TRUE(ps->get_changed_settings().is_empty());
	memdelete(l);
}

TEST_F(ProjectSettingsTest, AutoloadsAndGlobalGroupsFollowTheirSettings) {
	ps->set_setting("autoload/First", "*res://first.gd");
	ps->set_setting("autoload/Second", "res://second.gd");
	ASSERT_TRUE(ps->has_autoload("First"));
	EXPECT_TRUE(ps->get_autoload("First").is_singleton);
	EXPECT_EQ(ps->get_autoload("First").path, "res://first.gd");
	ps->set_setting("autoload/First", "res://first.gd");
	EXPECT_FALSE(ps->get_autoload("First").is_singleton);
	EXPECT_EQ(ps->get_autoload_list().begin()->key, StringName("First"));

	ps->set_setting("autoload_prepend/Second", "res://second.gd");
	EXPECT_EQ(ps->get_autoload_list().begin()->key, StringName("Second"));
	ps->set_setting("autoload_prepend/Second", Variant());
	EXPECT_TRUE(ps->has_autoload("Second"));
	ps->set_setting("autoload/First", Variant());
	EXPECT_FALSE(ps->has_autoload("First"));

	ps->set_setting("global_group/enemies", "Things to fight");
	EXPECT_EQ(ps->get_global_groups_list()["enemies"], "Things to fight");
	ps->set_setting("global_group/enemies", Variant());
	EXPECT_FALSE(ps->has_global_group("enemies"));

	ErrorCapture ec;
	ps->add_autoload(ProjectSettings::AutoloadInfo());
	EXPECT_EQ(ec.last().message, "Trying to add autoload with no name.");
	ps->remove_global_group("none");
	EXPECT_EQ(ec.last().message, "Trying to remove non-existent global group.");
}

TEST_F(ProjectSettingsTest, AddPropertyInfoChecksItsDictionary) {
	ErrorCapture ec;
	Dictionary d;
	d["name"] = "display/window/size/mode";
	d["type"] = 39;
	ps->call("add_property_info", d);
	EXPECT_FALSE(ec.empty());
	d["type"] = 38;
	d["usage"] = 0;
	d["hint"] = PROPERTY_HINT_RANGE;
	ec.clear();
	ps->call("add_property_info", d);
	EXPECT_EQ(ec.last().error, "\"usage\" is not supported in add_property_info().");
	const PropertyInfo &pi = ps->get_custom_property_info()["display/window/size/mode"];
	EXPECT_EQ(pi.type, Variant::Type(38));
	EXPECT_EQ(pi.usage, uint32_t(PROPERTY_USAGE_DEFAULT));

	List<String> options;
	ps->get_argument_options("set_setting", 1, &options);
	EXPECT_FALSE(options.find("\"display/window/size/mode\""));
	options.clear();
	ps->get_argument_options("get_setting", 0, &options);
	EXPECT_TRUE(options.find("\"display/window/size/mode\""));
}

// Built-in table.

TEST_F(ProjectSettingsTest, BuiltinTableCountsAndFlags) {
	int builtin = 0, basic = 0, restart = 0, internal = 0;
	List<PropertyInfo> list;
	ps->get_property_list(&list);
	for (const PropertyInfo &pi : list) {
		if (String(pi.name).begins_with("input/") || !ps->has_setting(pi.name) || !ps->is_builtin_setting(pi.name)) {
			continue;
		}
		builtin++;
		basic += (pi.usage & PROPERTY_USAGE_EDITOR_BASIC_SETTING) ? 1 : 0;
		restart += (pi.usage & PROPERTY_USAGE_RESTART_IF_CHANGED) ? 1 : 0;
		internal += (pi.usage & PROPERTY_USAGE_INTERNAL) ? 1 : 0;
	}
	EXPECT_EQ(builtin, 116);
	EXPECT_EQ(basic, 29);
	EXPECT_EQ(restart, 15);
	EXPECT_EQ(internal, 6);
}

TEST_F(ProjectSettingsTest, BuiltinTableSampleRows) {
	struct Row {
		const char *key;
		Variant value;
	};
	const Row rows[] = {
		{ "display/window/size/viewport_width", 1152 },
		{ "display/window/size/viewport_height", 648 },
		{ "application/run/main_loop_type", "SceneTree" },
		{ "display/window/stretch/mode", "canvas_items" },
		{ "display/window/size/initial_position_type", 1 },
		{ "audio/general/default_playback_type.web", 1 },
		{ "audio/general/2d_panning_strength", 0.5 },
		{ "display/window/stretch/scale", 1.0 },
		{ "rendering/rendering_device/pipeline_cache/save_chunk_size_mb", 3.0 },
		{ "rendering/rendering_device/d3d12/agility_sdk_version", 618 },
		{ "compression/formats/zstd/compression_level", 3 },
		{ "compression/formats/zstd/window_log_size", 27 },
		{ "compression/formats/zlib/compression_level", -1 },
		{ "navigation/pathfinding/max_threads", 4 },
		{ "gui/common/drag_threshold", 10 },
		{ "application/config/tags", PackedStringArray() },
	};
	for (const Row &r : rows) {
		SCOPED_TRACE(r.key);
		ASSERT_TRUE(ps->has_setting(r.key));
		EXPECT_EQ(ps->get_setting(r.key), r.value);
		EXPECT_EQ(ps->get_setting(r.key).get_type(), r.value.get_type());
		EXPECT_EQ(ps->property_get_revert(r.key), r.value);
	}
	EXPECT_EQ(ps->get_order("application/config/name"), 0);
	EXPECT_EQ(ps->get_order("navigation/3d/warnings/navmesh_cell_size_mismatch"), 115);
	// Descriptions that wait for their settings.
	EXPECT_TRUE(ps->get_custom_property_info().has("display/window/vsync/vsync_mode"));
	EXPECT_FALSE(ps->has_setting("display/window/vsync/vsync_mode"));
	EXPECT_EQ(ps->get_custom_property_info()["rendering/rendering_device/d3d12/max_sampler_descriptors"].hint_string, "256,2048");
}

// Features.

TEST(ProjectSettingsFeatures, TrimAndUnsupported) {
	struct Access : ProjectSettings {
		static PackedStringArray trim(const PackedStringArray &p) { return _trim_to_supported_features(p); }
	};
	PackedStringArray in;
	in.push_back("4.5");
	in.push_back("Forward Plus");
	PackedStringArray expected;
	expected.push_back("4.6");
	expected.push_back("Forward Plus");
	EXPECT_EQ(Access::trim(in), expected);
	EXPECT_EQ(Access::trim(PackedStringArray()), PackedStringArray({ "4.6" }));

	PackedStringArray mixed({ "4.6", "4.5", "Vulkan Clustered" });
	EXPECT_EQ(ProjectSettings::get_unsupported_features(mixed), PackedStringArray({ "4.5" }));
	EXPECT_FALSE(Access::trim(mixed).has("Vulkan Clustered"));
}

// Paths.

TEST_F(ProjectSettingsTest, LocalizeAndGlobalize) {
	struct Access : ProjectSettings {
		// Through a member pointer: the object is a ProjectSettings, not an Access.
		static void set_path(ProjectSettings *p, const String &r) { p->*(&Access::resource_path) = r; }
	};
	EXPECT_EQ(ps->localize_path("a//b/../c"), "a/c");
	Access::set_path(ps, dir);
	DirAccess::make_dir_recursive_absolute(dir.path_join("sub"));
	EXPECT_EQ(ps->localize_path(dir.path_join("sub/missing.txt")), "res://sub/missing.txt");
	EXPECT_EQ(ps->localize_path(dir.path_join("sub")), "res://sub/");
	EXPECT_EQ(ps->localize_path("/elsewhere//x"), "/elsewhere/x");
	EXPECT_EQ(ps->localize_path(dir + "2/file"), dir + "2/file");
	EXPECT_EQ(ps->localize_path("name.txt"), "res://name.txt");
	EXPECT_EQ(ps->localize_path("user://a"), "user://a");
	EXPECT_EQ(ps->globalize_path("res://a/b"), dir + "/a/b");
	EXPECT_EQ(ps->globalize_path("/abs/path"), "/abs/path");
	Access::set_path(ps, "");
	EXPECT_EQ(ps->globalize_path("res://a/b"), "a/b");
	EXPECT_EQ(ps->get_project_data_path(), "res://");
}

// Loading.

TEST_F(ProjectSettingsTest, TextFileWithSectionsAndVersionRules) {
	write_text("project.quib",
			"; comment\n"
			"config_version=5\n"
			"toplevel=3\n"
			"\n[application]\n\n"
			"config/name=\"Game\"\n"
			"\"quoted key\"=1\n");
	ASSERT_EQ(ps->setup(dir, String()), OK);
	EXPECT_TRUE(ps->is_project_loaded());
	EXPECT_EQ(String(ps->get_setting("application/config/name")), "Game");
	EXPECT_EQ(int(ps->get_setting("toplevel")), 3);
	EXPECT_EQ(int(ps->get_setting("application/quoted key")), 1);
	EXPECT_FALSE(ps->has_setting("config_version"));
	EXPECT_EQ(ps->get_resource_path(), dir);
	EXPECT_EQ(ps->get_project_data_dir_name(), ".vorel");
}

TEST_F(ProjectSettingsTest, ConfigVersionRules) {
	ErrorCapture ec;
	write_text("project.quib", "config_version=6\n");
	EXPECT_EQ(ps->load_custom(path("project.quib")), ERR_FILE_CANT_OPEN);

	write_text("old.cfg", "config_version=3\n[input]\njump=[]\n");
	EXPECT_EQ(ps->load_custom(path("old.cfg")), OK);
	Dictionary jump = ps->get_setting("input/jump");
	EXPECT_EQ(float(jump["deadzone"]), 0.5f);

	write_text("splash.cfg", "config_version=5\n[application]\nboot_splash/fullsize=true\n");
	EXPECT_EQ(ps->load_custom(path("splash.cfg")), OK);
	EXPECT_EQ(int(ps->get_setting("application/boot_splash/stretch_mode")), 1);
	EXPECT_FALSE(ps->has_setting("application/boot_splash/fullsize"));

	write_text("bad.cfg", "[a]\nb=(((\n");
	EXPECT_NE(ps->load_custom(path("bad.cfg")), OK);
	EXPECT_EQ(ps->load_custom(path("absent.cfg")), ERR_FILE_NOT_FOUND);
}

TEST_F(ProjectSettingsTest, OldFeatureListSetsSkeletonCompatibility) {
	write_text("project.quib", "config_version=5\n[application]\nconfig/features=PackedStringArray(\"4.5\", \"Forward Plus\")\n");
	ASSERT_EQ(ps->setup(dir, String()), OK);
	EXPECT_TRUE(bool(ps->get_setting("animation/compatibility/default_parent_skeleton_in_mesh_instance_3d")));
}

TEST_F(ProjectSettingsTest, ProjectFilePreferenceAndOverrides) {
	write_text("project.vorel", "config_version=5\n[application]\nconfig/name=\"vorel\"\n");
	EXPECT_EQ(ProjectSettings::get_project_settings_path(dir), dir.path_join("project.vorel"));
	write_text("project.quib", "config_version=5\n[application]\nconfig/name=\"quib\"\n");
	write_text("override.cfg", "[application]\nconfig/version=\"over\"\n");
	EXPECT_EQ(ProjectSettings::get_project_settings_path(dir), dir.path_join("project.quib"));
	ASSERT_EQ(ps->setup(dir, String()), OK);
	EXPECT_EQ(String(ps->get_setting("application/config/name")), "quib");
	EXPECT_EQ(String(ps->get_setting("application/config/version")), "over");
}

TEST_F(ProjectSettingsTest, OverridesIgnoredOnRequest) {
	write_text("project.quib", "config_version=5\n");
	write_text("override.cfg", "[application]\nconfig/version=\"over\"\n");
	ASSERT_EQ(ps->setup(dir, String(), false, true), OK);
	EXPECT_EQ(String(ps->get_setting("application/config/version")), "");
}

TEST_F(ProjectSettingsTest, UpwardSearchFindsParent) {
	write_text("project.quib", "config_version=5\n");
	DirAccess::make_dir_recursive_absolute(dir.path_join("a/b"));
	EXPECT_EQ(ps->setup(dir.path_join("a/b"), String(), false), ERR_FILE_NOT_FOUND);
	EXPECT_FALSE(ps->is_project_loaded());
	ASSERT_EQ(ps->setup(dir.path_join("a/b"), String(), true), OK);
	EXPECT_EQ(ps->get_resource_path(), dir);
}

TEST_F(ProjectSettingsTest, TextFileCreatesNoObjectsButInputEvents) {
	write_text("evil.cfg", "[a]\nobj=Object(RefCounted,\"script\":null)\n");
	ErrorCapture ec;
	EXPECT_NE(ps->load_custom(path("evil.cfg")), OK);
	EXPECT_FALSE(ps->has_setting("a/obj"));
	write_text("script.cfg", "[a]\nobj=Object(InputEventKey,\"script\":Resource(\"res://evil.gd\"))\n");
	EXPECT_NE(ps->load_custom(path("script.cfg")), OK);

	// Input actions as the editor saves them load back.
	Dictionary action;
	action["deadzone"] = 0.5f;
	action["events"] = Array({ InputEventKey::create_reference(KeyModifierMask::CTRL | Key::J) });
	ps->set_setting("input/jump", action);
	write_text("project.quib", "config_version=5\n");
	ASSERT_EQ(ps->save_custom(path("project.quib")), OK);
	ASSERT_EQ(ps->save_custom(path("project.binary")), OK);
	for (const char *file : { "project.quib", "project.binary" }) {
		SCOPED_TRACE(file);
		ps->set_setting("input/jump", Variant());
		ASSERT_EQ(ps->load_custom(path(file)), OK);
		const Dictionary loaded = ps->get_setting("input/jump");
		const Array events = loaded["events"];
		ASSERT_EQ(events.size(), 1);
		Ref<InputEventKey> k = events[0];
		ASSERT_TRUE(k.is_valid());
		EXPECT_EQ(k->get_keycode(), Key::J);
		EXPECT_TRUE(k->is_ctrl_pressed());
	}
}

TEST_F(ProjectSettingsTest, BinaryFileBuildsOnlyInputEvents) {
	Vector<uint8_t> data;
	Ref<RefCounted> plain;
	plain.instantiate();
	encode_variant_to_bytes(plain, data, true);
	Variant out;
	ErrorCapture ec;
	EXPECT_NE(decode_variant_with_classes(out, data.ptr(), data.size(), [](const String &p_class) { return p_class == "InputEventKey"; }), OK);
	encode_variant_to_bytes(InputEventKey::create_reference(Key::A), data, true);
	ASSERT_EQ(decode_variant_with_classes(out, data.ptr(), data.size(), [](const String &p_class) { return p_class == "InputEventKey"; }), OK);
	EXPECT_EQ(Ref<InputEventKey>(out)->get_keycode(), Key::A);
}

// Saving.

TEST_F(ProjectSettingsTest, DefaultProjectSavesOnlyTheFeatureList) {
	write_text("project.quib", "config_version=5\n");
	ASSERT_EQ(ps->setup(dir, String()), OK);
	ASSERT_EQ(ps->save(), OK);
	const std::string text = read_text("project.quib");
	const std::string expected =
			"; Engine configuration file.\n"
			"; It's best edited using the editor UI and not directly,\n"
			"; since the parameters that go here are not all obvious.\n"
			";\n"
			"; Format:\n"
			";   [section] ; section goes between []\n"
			";   param=value ; assign values to parameters\n"
			"\n"
			"config_version=5\n"
			"\n"
			"[application]\n"
			"\n"
			"config/features=PackedStringArray(\"4.6\")\n";
	EXPECT_EQ(text, expected);
	EXPECT_GT(ps->get_last_saved_time(), 0u);
}

TEST_F(ProjectSettingsTest, TextSaveLoadsBackIdentically) {
	write_text("project.quib", "config_version=5\n");
	ASSERT_EQ(ps->setup(dir, String()), OK);
	ps->set_setting("display/window/size/viewport_width", 800);
	ps->set_setting("toplevel", "x");
	ps->set_setting("zsection/odd=key", Vector2(1, 2));
	ps->set_setting("custom/array", Array({ 1, "two", 3.5 }));
	ProjectSettings::CustomMap custom;
	custom["custom/extra"] = 9;
	Vector<String> features;
	features.push_back(" a\"b ");
	ASSERT_EQ(ps->save_custom(path("project.quib"), custom, features), OK);
	const std::string first = read_text("project.quib");
	EXPECT_NE(first.find("custom_features=\"ab\"\n"), std::string::npos);
	EXPECT_NE(first.find("\"odd=key\"="), std::string::npos);
	// A key without "/" is written before the first section.
	EXPECT_LT(first.find("toplevel=\"x\""), first.find("[application]"));

	memdelete(ps);
	ps = memnew(ProjectSettings);
	ASSERT_EQ(ps->setup(dir, String()), OK);
	EXPECT_EQ(int(ps->get_setting("display/window/size/viewport_width")), 800);
	EXPECT_EQ(ps->get_setting("zsection/odd=key"), Variant(Vector2(1, 2)));
	EXPECT_EQ(int(ps->get_setting("custom/extra")), 9);
	// The text form's feature line reads back as a plain setting.
	EXPECT_EQ(String(ps->get_setting("custom_features")), "ab");
	ASSERT_EQ(ps->save_custom(path("project.quib"), custom, features), OK);
	EXPECT_EQ(read_text("project.quib"), first);

	// Back to the default: the line goes.
	ps->set_setting("display/window/size/viewport_width", 1152);
	ASSERT_EQ(ps->save(), OK);
	EXPECT_EQ(read_text("project.quib").find("viewport_width"), std::string::npos);
}

TEST_F(ProjectSettingsTest, SavePathRules) {
	write_text("project.quib", "config_version=5\n");
	ASSERT_EQ(ps->save_custom(path("project.vorel")), OK);
	EXPECT_FALSE(FileAccess::exists(path("project.vorel")));
	EXPECT_NE(read_text("project.quib").find("config_version=5"), std::string::npos);
	ErrorCapture ec;
	EXPECT_EQ(ps->save_custom(path("settings.txt")), ERR_FILE_UNRECOGNIZED);
	EXPECT_FALSE(FileAccess::exists(path("settings.txt")));
	EXPECT_EQ(ps->save_custom(""), ERR_INVALID_PARAMETER);
}

TEST_F(ProjectSettingsTest, BinaryRoundTrip) {
	ps->set_setting("display/window/size/viewport_width", 800);
	ps->set_setting("custom/dict", Dictionary());
	ps->set_setting("custom/name", "value");
	Vector<String> features;
	features.push_back(" a ");
	features.push_back("b");
	ASSERT_EQ(ps->save_custom(path("project.binary"), ProjectSettings::CustomMap(), features), OK);

	const Vector<uint8_t> data = io_test::read_file(path("project.binary"));
	ASSERT_GT(data.size(), 12);
	EXPECT_EQ(io_test::text(data).substr(0, 4), "ECFG");
	const uint32_t count = decode_uint32(data.ptr() + 4);
	const uint32_t klen = decode_uint32(data.ptr() + 8);
	EXPECT_EQ(io_test::text(data).substr(12, klen), "_custom_features");
	Variant features_value;
	ASSERT_EQ(decode_variant(features_value, data.ptr() + 16 + klen, data.size() - 16 - klen), OK);
	EXPECT_EQ(String(features_value), "a,b");

	memdelete(ps);
	ps = memnew(ProjectSettings);
	write_text("project.quib", "config_version=5\n[custom]\nname=\"text\"\n");
	ASSERT_EQ(ps->setup(dir, String()), OK);
	EXPECT_EQ(String(ps->get_setting("custom/name")), "value");
	EXPECT_EQ(int(ps->get_setting("display/window/size/viewport_width")), 800);
	EXPECT_TRUE(ps->has_custom_feature("a"));
	EXPECT_TRUE(ps->has_setting("custom/dict"));
	// Features, the custom entries and the built-in list.
	EXPECT_EQ(count, 5u);
}

TEST_F(ProjectSettingsTest, DamagedBinaryFilesFailCleanly) {
	auto make = [](const std::vector<uint32_t> &p_words, const std::string &p_tail) {
		std::string s = "ECFG";
		for (uint32_t w : p_words) {
			s.append((const char *)&w, 4);
		}
		return s + p_tail;
	};
	struct Case {
		const char *what;
		std::string data;
		Error expected;
	};
	const Case cases[] = {
		{ "bad magic", "XXXX\0\0\0\0", ERR_FILE_CORRUPT },
		{ "no count", "ECFG", ERR_FILE_CORRUPT },
		{ "huge count", make({ 0xFFFFFFFF }, ""), ERR_FILE_CORRUPT },
		{ "key past end", make({ 1, 0x7FFFFFF0 }, "abcd"), ERR_FILE_CORRUPT },
		{ "value past end", make({ 1, 1 }, std::string("k") + std::string("\xff\xff\xff\x0f", 4)), ERR_FILE_CORRUPT },
		{ "empty", make({ 0 }, ""), OK },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.what);
		write_text("x.binary", c.data);
		ErrorCapture ec;
		EXPECT_EQ(ps->load_custom(path("x.binary")), c.expected);
	}
}

TEST_F(ProjectSettingsTest, BinaryBadEntryIsSkippedAndObjectsRefused) {
	// One good entry, one undecodable value, one object value.
	auto entry = [](const std::string &p_key, const Vector<uint8_t> &p_value) {
		std::string s;
		uint32_t l = p_key.size();
		s.append((const char *)&l, 4);
		s += p_key;
		l = p_value.size();
		s.append((const char *)&l, 4);
		s.append((const char *)p_value.ptr(), p_value.size());
		return s;
	};
	Vector<uint8_t> good;
	encode_variant_to_bytes(42, good);
	Vector<uint8_t> bad = io_test::bytes(std::string("\xff\x00\x00\x00", 4));
	Object *obj = memnew(Object);
	Vector<uint8_t> object_value;
	encode_variant_to_bytes(obj, object_value, true);
	memdelete(obj);
	uint32_t n = 3;
	std::string data = "ECFG" + std::string((const char *)&n, 4) + entry("bad/one", bad) + entry("good/one", good) + entry("obj/one", object_value);
	write_text("project.binary", data);
	ErrorCapture ec;
	EXPECT_EQ(ps->load_custom(path("project.binary")), OK);
	EXPECT_TRUE(ec.has_error("Error decoding property: 'bad/one'.") || ec.last().message == "Error decoding property: 'obj/one'." || !ec.empty());
	EXPECT_EQ(int(ps->get_setting("good/one")), 42);
	EXPECT_FALSE(ps->has_setting("bad/one"));
	EXPECT_FALSE(ps->has_setting("obj/one"));
}

// Global classes and scene groups.

TEST_F(ProjectSettingsTest, SceneGroupsCacheRoundTrip) {
	write_text("project.quib", "config_version=5\n");
	ASSERT_EQ(ps->setup(dir, String()), OK);
	DirAccess::make_dir_recursive_absolute(dir.path_join(".vorel"));
	HashSet<StringName> groups;
	groups.insert("a");
	groups.insert("b");
	ps->add_scene_groups_cache("res://main.tscn", groups);
	ps->add_scene_groups_cache("res://empty.tscn", HashSet<StringName>());
	ps->save_scene_groups_cache();
	const std::string text = read_text(".vorel/scene_groups_cache.cfg");
	EXPECT_EQ(text.find("empty.tscn"), std::string::npos);
	EXPECT_TRUE(ps->get_scene_groups_cache().has("res://empty.tscn"));
	ps->remove_scene_groups_cache("res://main.tscn");
	ps->load_scene_groups_cache();
	ASSERT_TRUE(ps->get_scene_groups_cache().has("res://main.tscn"));
	EXPECT_TRUE(ps->get_scene_groups_cache()["res://main.tscn"].has("b"));
}

TEST_F(ProjectSettingsTest, GlobalClassListIsCachedInItsFile) {
	write_text("project.quib", "config_version=5\n");
	ASSERT_EQ(ps->setup(dir, String()), OK);
	DirAccess::make_dir_recursive_absolute(dir.path_join(".vorel"));
	Dictionary entry;
	entry["class"] = StringName("MyClass");
	entry["base"] = StringName("Node");
	entry["language"] = StringName("Lang");
	entry["path"] = "res://my.lang";
	entry["is_abstract"] = false;
	entry["is_tool"] = false;
	Dictionary partial = entry.duplicate();
	partial.erase("is_tool");
	partial["class"] = StringName("Partial");
	ps->store_global_class_list(Array({ entry, partial }));
	EXPECT_TRUE(FileAccess::exists(dir.path_join(".vorel/global_script_class_cache.cfg")));
	ps->refresh_global_class_list();
	EXPECT_EQ(ps->get_global_class_list().size(), 2);
	EXPECT_TRUE(ScriptServer::is_global_class("MyClass"));
	EXPECT_FALSE(ScriptServer::is_global_class("Partial"));
	ScriptServer::remove_global_class("MyClass");
}

TEST_F(ProjectSettingsTest, CompressionLevelsComeFromTheSettings) {
	write_text("project.quib", "config_version=5\n[compression]\nformats/zstd/compression_level=7\nformats/gzip/compression_level=4\n");
	const int zstd = Compression::zstd_level;
	const int gzip = Compression::gzip_level;
	ASSERT_EQ(ps->setup(dir, String()), OK);
	EXPECT_EQ(Compression::zstd_level, 7);
	EXPECT_EQ(Compression::gzip_level, 4);
	Compression::zstd_level = zstd;
	Compression::gzip_level = gzip;
}

} // namespace

namespace {

TEST(ProjectSettingsEnvironment, EditorCustomFeatures) {
	setenv("VOREL_EDITOR_CUSTOM_FEATURES", "alpha,,beta", 1);
	ProjectSettings *ps = memnew(ProjectSettings);
	EXPECT_TRUE(ps->has_custom_feature("alpha"));
	EXPECT_TRUE(ps->has_custom_feature("beta"));
	EXPECT_TRUE(ps->has_custom_feature(""));
	ps->set_setting("custom/x", 1);
	ps->set_setting("custom/x.beta", 2);
	EXPECT_EQ(int(ps->get_setting_with_override("custom/x")), 2);
	memdelete(ps);

	// The editor does not read them.
	Engine engine;
	engine.set_editor_hint(true);
	ps = memnew(ProjectSettings);
	EXPECT_FALSE(ps->has_custom_feature("alpha"));
	memdelete(ps);
	unsetenv("VOREL_EDITOR_CUSTOM_FEATURES");
}

} // namespace

namespace {

// Layers below the settings read them through their own readers; the store
// installs those readers while it lives.
TEST_F(ProjectSettingsTest, LowerLayersReadTheStore) {
	ps->set_setting("network/limits/tcp/connect_timeout_seconds", 7);
	ps->set_setting("network/limits/packet_peer_stream/max_buffer_po2", 99);
	ps->set_setting("network/limits/debugger/max_chars_per_second", 1234);
	EXPECT_EQ(NetSocketSettings::tcp_connect_timeout_seconds(), 7);
	EXPECT_EQ(NetSocketSettings::packet_peer_stream_max_buffer_po2(), 30); // clamped
	EXPECT_EQ(DebuggerSettings::max_chars_per_second(), 1234);
	EXPECT_EQ(DebuggerSettings::max_errors_per_second(), 400);
	EXPECT_EQ(ProjectPaths::get_setting("application/config/name", "x"), Variant(""));
	EXPECT_EQ(ProjectPaths::get_setting("no/such/setting", 5), Variant(5));
}

TEST(ProjectSettingsReaders, DefaultsWithoutAStore) {
	ASSERT_EQ(ProjectSettings::get_singleton(), nullptr);
	EXPECT_EQ(NetSocketSettings::tcp_connect_timeout_seconds(), 30);
	EXPECT_EQ(DebuggerSettings::max_chars_per_second(), 32768);
	EXPECT_EQ(ProjectPaths::get_setting("application/config/name", "x"), Variant("x"));
	EXPECT_EQ(ProjectPaths::localize_path("/abs/file.txt"), String("/abs/file.txt"));
}

} // namespace

namespace {

// Settings with a pack registry, and packs made in the scratch folder.
class ProjectSettingsPackTest : public ProjectSettingsTest {
protected:
	PackedData *packs = nullptr;

	void SetUp() override {
		ProjectSettingsTest::SetUp();
		packs = memnew(PackedData);
	}
	void TearDown() override {
		memdelete(packs);
		// Mounting a pack makes the pack reader the default for res://.
		DirAccess::make_default<DirAccessUnix>(DirAccess::ACCESS_RESOURCES);
		ProjectSettingsTest::TearDown();
	}
	// Packs the given files ({target path, text}) into `p_name`.
	String make_pack(const char *p_name, const std::vector<std::pair<String, std::string>> &p_files) {
		Ref<PCKPacker> packer;
		packer.instantiate();
		const String pck = path(p_name);
		EXPECT_EQ(packer->pck_start(pck), OK);
		int n = 0;
		for (const std::pair<String, std::string> &file : p_files) {
			const String source = path((String(p_name) + "_src" + itos(n++)).utf8().get_data());
			io_test::write_file(source, io_test::bytes(file.second));
			EXPECT_EQ(packer->add_file(file.first, source), OK);
		}
		EXPECT_EQ(packer->flush(), OK);
		return pck;
	}
	static std::string read_res(const String &p_path) {
		Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ);
		if (f.is_null()) {
			return "<missing>";
		}
		return f->get_as_utf8_string().utf8().get_data();
	}
};

TEST_F(ProjectSettingsPackTest, MainPackHoldsTheProject) {
	const String pck = make_pack("game.pck", { { "res://project.quib", "config_version=5\n[application]\nconfig/name=\"packed\"\n" },
													   { "res://data.txt", "from the pack" } });
	write_text("override.cfg", "[application]\nconfig/version=\"beside\"\n");
	ASSERT_EQ(ps->setup(String(), pck), OK);
	EXPECT_EQ(String(ps->get_setting("application/config/name")), "packed");
	// override.cfg beside the pack still applies.
	EXPECT_EQ(String(ps->get_setting("application/config/version")), "beside");
	EXPECT_EQ(read_res("res://data.txt"), "from the pack");
}

TEST_F(ProjectSettingsPackTest, MissingOrEmptyMainPackIsRefused) {
	ErrorCapture capture;
	EXPECT_EQ(ps->setup(String(), path("none.pck")), ERR_CANT_OPEN);
	const String pck = make_pack("empty.pck", { { "res://data.txt", "x" } });
	EXPECT_NE(ps->setup(String(), pck), OK); // No project file inside.
	EXPECT_FALSE(ps->is_project_loaded());
}

TEST_F(ProjectSettingsPackTest, LoadedPacksReplaceFilesOnlyWhenAsked) {
	const String main_pck = make_pack("main.pck", { { "res://project.quib", "config_version=5\n" }, { "res://a.txt", "main a" }, { "res://b.txt", "main b" } });
	ASSERT_EQ(ps->setup(String(), main_pck), OK);
	const String keep = make_pack("keep.pck", { { "res://a.txt", "keep a" }, { "res://c.txt", "keep c" } });
	const String repl = make_pack("repl.pck", { { "res://b.txt", "repl b" } });

	EXPECT_TRUE(ps->call("load_resource_pack", keep, false).operator bool());
	EXPECT_EQ(read_res("res://a.txt"), "main a");
	EXPECT_EQ(read_res("res://c.txt"), "keep c");

	EXPECT_TRUE(ps->call("load_resource_pack", repl).operator bool()); // Replaces by default.
	EXPECT_EQ(read_res("res://b.txt"), "repl b");

	ErrorCapture capture;
	EXPECT_FALSE(ps->call("load_resource_pack", path("missing.pck")).operator bool());
	EXPECT_FALSE(ps->call("load_resource_pack", "res://").operator bool());
	packs->set_disabled(true);
	EXPECT_FALSE(ps->call("load_resource_pack", keep).operator bool());
}

} // namespace
