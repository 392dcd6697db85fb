#include "main/main.h"
#include "main/main_setup_work.h"
#include "main/main_state.h"
#include "main/performance.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/debugger/engine_debugger.h"
#include "core/extension/vorel_instance.h"
#include "core/input/input_map.h"
#include "core/io/file_access_pack.h"
#include "core/io/file_access_zip.h"
#include "core/io/resource_loader.h"
#include "core/object/message_queue.h"
#include "core/os/main_loop.h"
#include "core/os/os.h"
#include "core/os/thread.h"
#include "core/os/thread_safe.h"
#include "core/register_core_types.h"
#include "core/string/translation_server.h"
#include "drivers/register_driver_types.h"
#include "servers/display/display_server.h"

MainState main_state;

const char *const NULL_DISPLAY_DRIVER = "headless";
const char *const EMBEDDED_DISPLAY_DRIVER = "embedded";
const char *const NULL_AUDIO_DRIVER = "Dummy";

int Main::iterating = 0;
uint32_t Main::frame = 0;
uint32_t Main::frames = 0;
uint64_t Main::last_ticks = 0;
bool Main::force_redraw_requested = false;
int Main::hide_print_fps_attempts = 3;

void main_benchmark_begin(const char *p_context, const char *p_what) {
	OS::get_singleton()->benchmark_begin_measure(p_context, p_what);
}

void main_benchmark_end(const char *p_context, const char *p_what) {
	OS::get_singleton()->benchmark_end_measure(p_context, p_what);
}

int Main::test_entrypoint(int p_argc, char *p_argv[], bool &r_tests_need_run) {
	for (int i = 0; i < p_argc; i++) {
		const char *arg = p_argv[i];
		if ((arg[0] == '-' && arg[1] == '-' && arg[2] == '\0') || (arg[0] == '+' && arg[1] == '+' && arg[2] == '\0')) {
			break;
		}
		if (strcmp(arg, "--test") == 0) {
			r_tests_need_run = true;
			ERR_PRINT("`--test` was specified on the command line, but this Vorel binary was compiled without support for unit tests. Aborting.\n"
					  "The unit tests are separate programs here: build the test targets with CMake (-DVOREL_TESTS=ON) and run them from build/tests.");
			return 1;
		}
	}
	r_tests_need_run = false;
	return 0;
}

// Tears down what a failed first phase created, in reverse.
static Error _setup_failed(SetupWork &w, Error p_error) {
	MainState &st = main_state;
	OS *os = OS::get_singleton();

	st.text_driver = "";
	st.display_driver = "";
	w.audio_driver = "";
	st.tablet_driver = "";
	if (Engine::get_singleton()) {
		Engine::get_singleton()->set_write_movie_path(String());
	}
	w.project_path = "";
	w.args.clear();
	w.start_args.clear();

	if (st.show_help) {
		Main::print_help(w.execpath);
	}
	if (st.editor) {
		os->remove_lock_file();
	}

	EngineDebugger::deinitialize();

	main_delete_owned(st.performance);
	main_delete_owned(st.input_map);
	main_delete_owned(st.translation_server);
	main_delete_owned(st.globals);
	if (st.packed_data) {
		memdelete(st.packed_data);
		st.packed_data = nullptr;
		st.zip_packed_data = nullptr;
	}

	unregister_core_driver_types();
	unregister_core_extensions();
	main_delete_owned(st.engine);
	main_close_file_logger();
	unregister_core_types();

	Main::OSAccess::clear_cmdline();

	main_delete_owned(st.message_queue);

	main_benchmark_end("Startup", "Main::Setup");
	Main::OSAccess::finalize_core();
	st.locale = "";
	return p_error;
}

// The translation server reaches the resource loader and the main loop
// through these.
static Ref<Translation> _load_translation(const String &p_path) {
	return ResourceLoader::load(p_path, "", ResourceFormatLoader::CACHE_MODE_REUSE);
}

static void _translation_changed() {
	ResourceLoader::reload_translation_remaps();
	if (MainLoop *main_loop = OS::get_singleton()->get_main_loop()) {
		main_loop->notification(MainLoop::NOTIFICATION_TRANSLATION_CHANGED);
	}
}

// A frame driven by a host program: the display server's events, then the frame.
static bool _hosted_iteration() {
	if (DisplayServer *ds = DisplayServer::get_singleton()) {
		ds->process_events();
	}
	return Main::iteration();
}

Error Main::setup(const char *p_execpath, int p_argc, char *p_argv[], bool p_second_phase) {
	MainState &st = main_state;
	VorelInstance::EngineHooks hooks;
	hooks.setup2 = &Main::setup2;
	hooks.start = &Main::start;
	hooks.iteration = &_hosted_iteration;
	VorelInstance::set_engine_hooks(hooks);
	SetupWork w;
	w.execpath = p_execpath;

	Thread::make_main_thread();
	set_current_thread_safe_for_nodes(true);

	Main::OSAccess::initialize();
	main_benchmark_begin("Startup", "Main::Setup");

	st.engine = memnew(Engine);
	register_core_types();
	register_core_driver_types();
	st.input_map = memnew(InputMap);
	st.globals = memnew(ProjectSettings);
	register_core_settings();
	TranslationServer::links.load_translation = &_load_translation;
	TranslationServer::links.translation_changed = &_translation_changed;
	st.translation_server = memnew(TranslationServer);
	st.performance = memnew(Performance);
	GDREGISTER_CLASS(Performance);
	st.engine->add_singleton(Engine::Singleton("Performance", st.performance));

	GLOBAL_DEF_RST("application/run/flush_stdout_on_print", false);
	GLOBAL_DEF_RST("application/run/flush_stdout_on_print.debug", true);

	for (int i = 0; i < p_argc; i++) {
		w.args.push_back(String::utf8(p_argv[i]));
	}
	for (const String &arg : OS::get_singleton()->get_cmdline_platform_args()) {
		w.args.push_back(arg);
	}
	for (String &arg : w.args) {
		arg = unescape_cmdline(arg.strip_edges());
	}

	st.packed_data = PackedData::get_singleton();
	if (!st.packed_data) {
		st.packed_data = memnew(PackedData);
	}
	st.zip_packed_data = ZipArchive::get_singleton();
	if (!st.zip_packed_data) {
		st.zip_packed_data = memnew(ZipArchive);
	}
	st.packed_data->add_pack_source(st.zip_packed_data);

	Error err = main_parse_command_line(w);
	if (err == OK) {
		err = main_check_roles_and_remote_fs(w);
	}
	if (err == OK) {
		err = main_load_project_and_role(w);
	}
	if (err != OK) {
		return _setup_failed(w, err);
	}

	main_setup_timing(w);
	main_setup_core_modules(w);
	main_setup_debugger_and_logging(w);

	err = main_setup_output_switches(w);
	if (err == OK) {
		err = main_setup_rendering(w);
	}
	if (err != OK) {
		return _setup_failed(w, err);
	}
	main_setup_window_and_audio(w);
	main_declare_xr_and_handheld_settings();

	st.engine->set_frame_delay(st.frame_delay);
	st.message_queue = memnew(MessageQueue);
	Thread::release_main_thread();
	set_current_thread_safe_for_nodes(false);
	main_benchmark_end("Startup", "Main::Setup");

	if (p_second_phase) {
		err = setup2();
		if (err != OK) {
			return _setup_failed(w, err);
		}
	}
	return OK;
}

String Main::get_rendering_driver_name() {
	return main_state.rendering_driver;
}

String Main::get_locale_override() {
	return main_state.locale;
}
