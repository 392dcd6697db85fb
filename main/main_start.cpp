#include "main/main.h"
#include "core/extension/extension_api_dump.h"
#include "core/extension/vlextension_interface_dump.h"
#include "core/extension/vlextension_interface_header_generator.h"
#include "main/main_doctool.h"
#include "main/main_scene_tree_start.h"
#include "main/main_state.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/extension/vlextension_manager.h"
#include "core/io/file_access.h"
#include "core/io/resource_loader.h"
#include "core/io/resource_uid.h"
#include "core/object/class_db.h"
#include "core/object/script_language.h"
#include "core/os/main_loop.h"
#include "core/os/os.h"
#include "scene/main/scene_tree.h"
#include "servers/display/display_server.h"
#include "servers/movie_writer/movie_writer.h"
#include "core/string/print_string.h"

// Shows a refusal that concerns the user's project, then reports it.
static void _alert_and_report(const String &p_message) {
	OS::get_singleton()->alert(p_message);
	ERR_PRINT(p_message);
}

// Instantiates the native base of a script; null when it is no main loop.
static MainLoop *_instantiate_script_main_loop(const Ref<Script> &p_script, StringName &r_base) {
	r_base = p_script->get_instance_base_type();
	Object *obj = ClassDB::instantiate(r_base);
	MainLoop *main_loop = Object::cast_to<MainLoop>(obj);
	if (!main_loop) {
		if (obj) {
			memdelete(obj);
		}
		return nullptr;
	}
	main_loop->set_script(p_script);
	return main_loop;
}

int Main::start() {
	MainState &st = main_state;
	OS *os = OS::get_singleton();

	main_benchmark_begin("Startup", "Main::Start");
	const bool _start_success = st.start_success;
	ERR_FAIL_COND_V(!_start_success, 1);

	st.main_timer_sync.init(os->get_ticks_usec());

	MainStartOptions options;
	MainDocToolOptions &doc = options.doc;
	String &positional_arg = options.positional_arg;
	String &game_path = options.game_path;
	String &script = options.script;
	bool check_only = false;
	bool converting_project = false;
	bool validating_converting_project = false;
	String main_loop_type;
	String export_preset;
	bool export_debug = false;
	bool export_pack_only = false;
	bool export_patch = false;
	bool install_android_build_template = false;
	Vector<String> patches;

	const Vector<String> args = os->get_cmdline_args();
	for (int i = 0; i < args.size(); i++) {
		const String &arg = args[i];
		const bool has_next = i < args.size() - 1;

		if (arg == "--check-only") {
			check_only = true;
		} else if (arg == "--no-docbase") {
			doc.flags |= MainDocToolOptions::FLAG_SKIP_BASIC_TYPES;
		} else if (arg == "--vlextension-docs") {
			doc.flags |= MainDocToolOptions::FLAG_SKIP_BASIC_TYPES | MainDocToolOptions::FLAG_EXTENSION_CLASSES_ONLY;
		} else if (arg == "--convert-3to4") {
			converting_project = true;
		} else if (arg == "--validate-conversion-3to4") {
			validating_converting_project = true;
		} else if (main_apply_role_option(arg)) {
			// The role is set.
		} else if (arg == "--install-android-build-template") {
			install_android_build_template = true;
		} else if (arg == "--scene") {
			ERR_FAIL_COND_V_MSG(!has_next, 1, "Missing scene path, aborting.");
			i++;
			game_path = ResourceUID::ensure_path(args[i]);
		} else if (!arg.is_empty() && !arg.begins_with("-") && positional_arg.is_empty() && game_path.is_empty()) {
			positional_arg = arg;
			const String scene_path = ResourceUID::ensure_path(arg);
			if (scene_path.ends_with(".scn") || scene_path.ends_with(".tscn") || scene_path.ends_with(".escn") || scene_path.ends_with(".res") || scene_path.ends_with(".tres")) {
				game_path = scene_path;
			}
		} else if (has_next) {
			bool parsed_pair = true;
			const String &next = args[i + 1];
			if (arg == "-s" || arg == "--script") {
				script = next;
			} else if (arg == "--main-loop") {
				main_loop_type = next;
			} else if (arg == "--doctool") {
				doc.path = next;
				if (doc.path.begins_with("-")) {
					doc.path = ".";
					doc.implicit_path = true;
					parsed_pair = false;
				}
			} else if (arg == "--vlscript-docs") {
				doc.vlscript_source = next;
			} else if (arg == "--export-release" || arg == "--export-debug" || arg == "--export-pack" || arg == "--export-patch") {
				const bool editor = st.editor;
				const bool found_project = st.found_project;
				ERR_FAIL_COND_V_MSG(!editor && !found_project, 1, "Please provide a valid project path when exporting, aborting.");
				st.editor = true;
				export_preset = next;
				export_debug = arg == "--export-debug";
				export_pack_only = arg == "--export-pack" || arg == "--export-patch";
				export_patch = arg == "--export-patch";
			} else if (arg == "--patches") {
				patches = next.split(",", false);
			} else {
				parsed_pair = false;
			}
			if (parsed_pair) {
				i++;
			}
		} else {
			if (arg.begins_with("--export-")) {
				ERR_FAIL_V_MSG(1, "Missing export preset name, aborting.");
			}
			if (arg == "--doctool") {
				doc.path = ".";
				doc.implicit_path = true;
			}
		}
	}

	uint64_t minimum_time_msec = uint64_t(int64_t(GLOBAL_DEF(PropertyInfo(Variant::INT, "application/boot_splash/minimum_display_time", PROPERTY_HINT_RANGE, "0,100,1,or_greater,suffix:ms"), 0)));
	if (Engine::get_singleton()->is_editor_hint()) {
		minimum_time_msec = 0;
	}

	if (!doc.path.is_empty() && doc.vlscript_source.is_empty()) {
		return main_generate_class_reference(doc);
	}

	if (st.dump_vlextension_interface || st.dump_vlextension_interface_header || st.dump_extension_api) {
		// Each requested dump is written, in this order.
		if (st.dump_vlextension_interface) {
			VLExtensionInterfaceDump::generate_vlextension_interface_file("vlextension_interface.json");
		}
		if (st.dump_vlextension_interface_header) {
			VLExtensionInterfaceHeaderGenerator::generate_vlextension_interface_header("vlextension_interface.h");
		}
		if (st.dump_extension_api) {
			Engine::get_singleton()->set_editor_hint(true);
			VLExtensionAPIDump::generate_extension_json_file("extension_api.json", st.include_docs_in_extension_api_dump);
		}
		return 0;
	}
	if (st.validate_extension_api) {
		Engine::get_singleton()->set_editor_hint(true);
		return VLExtensionAPIDump::validate_extension_json_file(st.validate_extension_api_file) == OK ? 0 : 1;
	}
	if (converting_project || validating_converting_project) {
		// Waits for the project converter.
		ERR_PRINT("The project converter is not available in this build.");
		return 1;
	}

	if (bool(GLOBAL_GET("application/config/disable_project_settings_override"))) {
		script = "";
		game_path = "";
		main_loop_type = "";
	}

	if (script.is_empty() && game_path.is_empty()) {
		const String main_scene = GLOBAL_GET("application/run/main_scene");
		if (main_scene.begins_with("uid://")) {
			const ResourceUID::ID id = ResourceUID::get_singleton()->text_to_id(main_scene);
			if (!st.editor && !ResourceUID::get_singleton()->has_id(id) && !FileAccess::exists(ResourceUID::get_cache_file())) {
				_alert_and_report("Main scene's path could not be resolved from UID. Make sure the project is imported first. Aborting.");
				return 1;
			}
			game_path = ResourceUID::get_singleton()->get_id_path(id);
		} else {
			game_path = main_scene;
		}
	}

	if (!st.editor && !st.project_manager && !st.cmdline_tool && script.is_empty() && game_path.is_empty()) {
		_alert_and_report("Couldn't detect whether to run the editor, the project manager or a specific project. Aborting.");
		return 1;
	}

	MainLoop *main_loop = nullptr;
	if (st.editor) {
		// Waits for the scene tree: the editor runs in one.
		os->alert("Error: MainLoop type doesn't exist: SceneTree");
		return 1;
	}

	if (main_loop_type.is_empty()) {
		main_loop_type = GLOBAL_GET("application/run/main_loop_type");
	}

	if (!script.is_empty()) {
		const Ref<Script> script_res = ResourceLoader::load(script);
		ERR_FAIL_COND_V_MSG(script_res.is_null(), 1, "Can't load script: " + script);
		if (check_only) {
			return script_res->is_valid() ? 0 : 1;
		}
		if (!script_res->can_instantiate()) {
			return 1;
		}
		StringName base;
		main_loop = _instantiate_script_main_loop(script_res, base);
		if (!main_loop) {
			const String message = vformat("Can't load the script \"%s\" as it doesn't inherit from SceneTree or MainLoop.", script);
			_alert_and_report(message);
			return 1;
		}
	} else if (!main_loop_type.is_empty() && !ClassDB::class_exists(main_loop_type) && ScriptServer::is_global_class(main_loop_type)) {
		const String script_path = ScriptServer::get_global_class_path(main_loop_type);
		const Ref<Script> script_res = ResourceLoader::load(script_path);
		if (script_res.is_null()) {
			os->alert("Error: Could not load MainLoop script type: " + main_loop_type);
			ERR_PRINT(vformat("Could not load global class %s.", main_loop_type));
			return 1;
		}
		StringName base;
		main_loop = _instantiate_script_main_loop(script_res, base);
		if (!main_loop) {
			os->alert("Error: Invalid MainLoop script base type: " + String(base));
			ERR_PRINT(vformat("The global class %s does not inherit from SceneTree or MainLoop.", main_loop_type));
			return 1;
		}
	}

	if (!main_loop) {
		if (main_loop_type.is_empty()) {
			main_loop_type = "SceneTree";
		}
		if (!ClassDB::class_exists(main_loop_type)) {
			os->alert("Error: MainLoop type doesn't exist: " + main_loop_type);
			return 1;
		}
		Object *obj = ClassDB::instantiate(main_loop_type);
		ERR_FAIL_NULL_V_MSG(obj, 1, "Can't instance MainLoop type.");
		main_loop = Object::cast_to<MainLoop>(obj);
		if (!main_loop) {
			memdelete(obj);
			ERR_FAIL_V_MSG(1, "Invalid MainLoop type.");
		}
	}

	Main::OSAccess::set_main_loop(main_loop);
	if (SceneTree *tree = Object::cast_to<SceneTree>(main_loop)) {
		const int result = main_start_scene_tree(tree, options);
		if (result != -1) {
			return result;
		}
	}

	DisplayServer *ds = DisplayServer::get_singleton();
	if (ds->has_feature(DisplayServer::FEATURE_ICON) && !options.has_icon && os->get_bundle_icon_path().is_empty()) {
		Main::setup_app_icon();
	}
	if (st.movie_writer) {
		Size2i movie_size = Size2i(GLOBAL_GET("display/window/size/viewport_width"), GLOBAL_GET("display/window/size/viewport_height"));
		if (String(GLOBAL_GET("display/window/stretch/mode")) != "viewport") {
			const int width_override = GLOBAL_GET("display/window/size/window_width_override");
			const int height_override = GLOBAL_GET("display/window/size/window_height_override");
			if (width_override > 0) {
				movie_size.width = width_override;
			}
			if (height_override > 0) {
				movie_size.height = height_override;
			}
		}
		st.movie_writer->begin(movie_size, st.fixed_fps, Engine::get_singleton()->get_write_movie_path());
	}
	if (VLExtensionManager *extensions = VLExtensionManager::get_singleton()) {
		extensions->startup();
	}

	// The boot splash stays up for its minimum time, window events still
	// handled.
	if (minimum_time_msec > 0) {
		const uint64_t minimum_time_usec = minimum_time_msec * 1000;
		const uint64_t start = os->get_ticks_usec();
		while (os->get_ticks_usec() - start < minimum_time_usec) {
			ds->process_events();
			os->delay_usec(100);
		}
	} else {
		ds->process_events();
	}

	main_benchmark_end("Startup", "Main::Start");
	os->benchmark_dump();
	return 0;
}
