#include "main/main_setup_work.h"
#include "main/main_state.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/core_globals.h"
#include "core/debugger/engine_debugger.h"
#include "core/input/input_map.h"
#include "core/io/file_access.h"
#include "core/io/file_access_pack.h"
#include "core/io/logger.h"
#include "core/io/resource_uid.h"
#include "core/object/worker_thread_pool.h"
#include "core/os/os.h"
#include "core/register_core_types.h"
#include "core/variant/dictionary.h"
#include "core/variant/typed_array.h"
#include "modules/register_module_types.h"
#include "servers/display/display_server.h"

static void _print(const String &p_text) {
	OS::get_singleton()->print("%s", p_text.utf8().get_data());
}

static Vector<String> _list_to_vector(const List<String> &p_list) {
	Vector<String> v;
	for (const String &s : p_list) {
		v.push_back(s);
	}
	return v;
}

static const char *const graphics_overlay_variables[] = {
	"DISABLE_RTSS_LAYER",
	"DISABLE_VULKAN_OBS_CAPTURE",
	"DISABLE_VULKAN_OW_OBS_CAPTURE",
	"DISABLE_SAMPLE_LAYER",
	"DISABLE_GAMEPP_LAYER",
	"DISABLE_VK_LAYER_TENCENT_wegame_cross_overlay_1",
	"VK_LAYER_bandicam_helper_DEBUG_1",
	"DISABLE_VK_LAYER_bandicam_helper_1",
	"DISABLE_VK_LAYER_reshade_1",
	"DISABLE_VK_LAYER_GPUOpen_GRS",
	"DISABLE_LAYER",
	"DISABLE_MANGOHUD",
	"DISABLE_VKBASALT",
	"DISABLE_FOSSILIZE",
};

Error main_load_project_and_role(SetupWork &w) {
	MainState &st = main_state;
	OS *os = OS::get_singleton();
	Engine *engine = Engine::get_singleton();

	Main::OSAccess::in_editor() = st.editor;

	if (st.globals->setup(w.project_path, w.main_pack, false, st.editor) == OK) {
		st.found_project = true;
	} else {
		st.editor = false;
	}

	if (st.editor || st.project_manager) {
		WorkerThreadPool::get_singleton()->init(-1, 0.75);
	} else {
		const int max_threads = GLOBAL_GET("threading/worker_pool/max_threads");
		const float low_priority_ratio = GLOBAL_GET("threading/worker_pool/low_priority_thread_ratio");
		WorkerThreadPool::get_singleton()->init(max_threads, low_priority_ratio);
	}

	if (!st.editor && !st.project_manager) {
		st.project_manager = !st.found_project && !st.cmdline_tool;
	}

	for (const char *name : graphics_overlay_variables) {
		if (st.editor || st.project_manager) {
			os->set_environment(name, "1");
		} else {
			os->unset_environment(name);
		}
	}

	if (st.editor) {
		engine->set_editor_hint(true);
		engine->set_extension_reloading_enabled(true);
		os->create_lock_file();
		// In front, so that an option the user gave last stays last and takes
		// no "--editor" for its value.
		w.start_args.push_front("--editor");
		if (!st.init_windowed && !st.init_fullscreen) {
			st.init_maximized = true;
			st.window_mode = 2; // WINDOW_MODE_MAXIMIZED
		}
	}

	if (st.project_manager) {
		engine->set_project_manager_hint(true);
	}

	if (st.recovery_mode) {
		if (st.project_manager || !st.editor) {
			_print("Error: Recovery mode can only be used in the editor. Aborting.\n");
			return ERR_INVALID_PARAMETER;
		}
		engine->set_recovery_mode_hint(true);
	}

	Main::OSAccess::set_cmdline(w.execpath, _list_to_vector(w.start_args), _list_to_vector(w.user_args));
	return OK;
}

void main_setup_timing(SetupWork &w) {
	MainState &st = main_state;
	OS *os = OS::get_singleton();
	Engine *engine = Engine::get_singleton();

	engine->set_physics_ticks_per_second(GLOBAL_DEF_BASIC(PropertyInfo(Variant::INT, "physics/common/physics_ticks_per_second", PROPERTY_HINT_RANGE, "1,1000,1"), 60));
	engine->set_max_physics_steps_per_frame(GLOBAL_DEF_BASIC(PropertyInfo(Variant::INT, "physics/common/max_physics_steps_per_frame", PROPERTY_HINT_RANGE, "1,100,1"), 8));
	engine->set_physics_jitter_fix(GLOBAL_DEF(PropertyInfo(Variant::FLOAT, "physics/common/physics_jitter_fix", PROPERTY_HINT_RANGE, "0,2,0.001,or_greater"), 0.5));
	engine->set_max_fps(GLOBAL_DEF(PropertyInfo(Variant::INT, "application/run/max_fps", PROPERTY_HINT_RANGE, "0,1000,1"), 0));
	if (st.max_fps >= 0) {
		engine->set_max_fps(st.max_fps);
	}

	os->ensure_user_data_dir();

	os->set_low_processor_usage_mode(GLOBAL_DEF("application/run/low_processor_mode", false));
	os->set_low_processor_usage_mode_sleep_usec(GLOBAL_DEF(PropertyInfo(Variant::INT, "application/run/low_processor_mode_sleep_usec", PROPERTY_HINT_RANGE, "0,33200,1,or_greater"), 6900));
	const bool delta_smoothing = GLOBAL_DEF("application/run/delta_smoothing", true);
	if (!w.delta_smoothing_override) {
		os->set_delta_smoothing(delta_smoothing);
	}

	GLOBAL_DEF("debug/settings/stdout/print_fps", false);
	GLOBAL_DEF("debug/settings/stdout/print_gpu_profile", false);
	GLOBAL_DEF("debug/settings/stdout/verbose_stdout", false);
	GLOBAL_DEF("debug/settings/physics_interpolation/enable_warnings", true);
	if (!Main::OSAccess::verbose_stdout()) {
		Main::OSAccess::verbose_stdout() = GLOBAL_GET("debug/settings/stdout/verbose_stdout");
	}
}

void main_setup_core_modules(SetupWork &w) {
	register_early_core_singletons();
	initialize_modules(MODULE_INITIALIZATION_LEVEL_CORE);
	register_core_extensions();

	if (!main_state.editor) {
		ResourceUID::get_singleton()->enable_reverse_cache();
	}
	ResourceUID::get_singleton()->load_from_cache(true);

	ProjectSettings::get_singleton()->fix_autoload_paths();

	if (ProjectSettings::get_singleton()->has_custom_feature("dedicated_server")) {
		w.audio_driver = NULL_AUDIO_DRIVER;
		main_state.display_driver = NULL_DISPLAY_DRIVER;
	}
}

// Lets the editor that started this game come to the front when it breaks.
static void _allow_editor_focus_steal() {
	if (main_state.editor_pid == 0) {
		return;
	}
	if (DisplayServer::get_singleton()) {
		DisplayServer::get_singleton()->enable_for_stealing_focus(main_state.editor_pid);
	}
}

void main_setup_debugger_and_logging(SetupWork &w) {
	MainState &st = main_state;

	GLOBAL_DEF(PropertyInfo(Variant::INT, "network/limits/debugger/max_chars_per_second", PROPERTY_HINT_RANGE, "256,4096,1,or_greater"), 32768);
	GLOBAL_DEF(PropertyInfo(Variant::INT, "network/limits/debugger/max_queued_messages", PROPERTY_HINT_RANGE, "128,8192,1,or_greater"), 2048);
	GLOBAL_DEF(PropertyInfo(Variant::INT, "network/limits/debugger/max_errors_per_second", PROPERTY_HINT_RANGE, "1,200,1,or_greater"), 400);
	GLOBAL_DEF(PropertyInfo(Variant::INT, "network/limits/debugger/max_warnings_per_second", PROPERTY_HINT_RANGE, "1,200,1,or_greater"), 400);

	EngineDebugger::initialize(w.debug_uri, w.skip_breakpoints, w.ignore_error_breaks, w.breakpoints, &_allow_editor_focus_steal);
	if (!w.debug_uri.is_empty() && !EngineDebugger::is_active()) {
		ERR_PRINT("Could not start the debugger at '" + w.debug_uri + "': the game runs without one.");
	}

	if (st.editor && st.packed_data) {
		st.packed_data->set_disabled(true);
	}

	GLOBAL_DEF("debug/file_logging/enable_file_logging", false);
	GLOBAL_DEF("debug/file_logging/enable_file_logging.pc", true);
	GLOBAL_DEF("debug/file_logging/log_path", "user://logs/vorel.log");
	GLOBAL_DEF(PropertyInfo(Variant::INT, "debug/file_logging/max_log_files", PROPERTY_HINT_RANGE, "0,20,1,or_greater"), 5);

	const FileAccess::AccessType access = st.log_file.is_empty() ? FileAccess::ACCESS_USERDATA : FileAccess::ACCESS_FILESYSTEM;
	if (!FileAccess::get_create_func(access)) {
		return;
	}
	const bool log_to_file = !st.log_file.is_empty() || (!st.project_manager && !st.editor && bool(GLOBAL_GET("debug/file_logging/enable_file_logging")));
	if (!log_to_file) {
		return;
	}
	String base_path;
	int max_files;
	if (!st.log_file.is_empty()) {
		base_path = st.log_file;
		max_files = 1;
	} else {
		base_path = GLOBAL_GET("debug/file_logging/log_path");
		max_files = GLOBAL_GET("debug/file_logging/max_log_files");
	}
	st.file_logger = memnew(RotatedFileLogger(base_path, max_files));
	OS::get_singleton()->add_logger(st.file_logger);
}

void main_close_file_logger() {
	if (main_state.file_logger) {
		main_state.file_logger->close();
		main_state.file_logger = nullptr;
	}
}

Error main_setup_output_switches(SetupWork &w) {
	MainState &st = main_state;

	if (w.start_args.is_empty() && String(GLOBAL_GET("application/run/main_scene")).is_empty() && !st.editor && !st.project_manager) {
		const String message = "Error: Can't run project: no main scene defined in the project.\n";
		OS::get_singleton()->print("%s", message.utf8().get_data());
		OS::get_singleton()->alert(message);
		return ERR_INVALID_PARAMETER;
	}

	if (st.editor || st.project_manager) {
		Engine::get_singleton()->set_editor_hint(true);
		st.use_custom_res = false;
		st.input_map->load_default();
	} else {
		st.input_map->load_from_project_settings();
	}

	if (bool(GLOBAL_GET("application/run/disable_stdout"))) {
		w.quiet_stdout = true;
	}
	if (bool(GLOBAL_GET("application/run/disable_stderr"))) {
		CoreGlobals::print_error_enabled = false;
	}
	if (!bool(GLOBAL_GET("application/run/print_header"))) {
		Engine::get_singleton()->set_print_header(false);
	}
	if (w.quiet_stdout) {
		CoreGlobals::print_line_enabled = false;
	}
	Logger::set_flush_stdout_on_print(GLOBAL_GET("application/run/flush_stdout_on_print"));
	return OK;
}
