#include "main/main.h"
#include "main/main_state.h"
#include "main/platform_apis.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/debugger/engine_debugger.h"
#include "core/input/input.h"
#include "core/io/resource_loader.h"
#include "core/object/class_db.h"
#include "core/object/script_language.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "core/os/thread.h"
#include "core/os/thread_safe.h"
#include "core/register_core_types.h"
#include "core/string/translation_server.h"
#include "drivers/register_driver_types.h"
#include "modules/register_module_types.h"
#include "servers/register_server_types.h"

Error Main::setup2(bool p_show_boot_logo) {
	MainState &st = main_state;
	OS *os = OS::get_singleton();

	main_benchmark_begin("Startup", "Main::Setup2");
	Thread::make_main_thread();
	set_current_thread_safe_for_nodes(true);
	print_header(false);

	if (st.editor || st.project_manager || st.cmdline_tool) {
		main_benchmark_begin("Startup", "Initialize Early Settings");
		// Waits for the editor paths: the early editor settings, the
		// self-contained check and the saved window layout are read from them.
		if (st.init_screen == -5) {
			st.init_screen = -2; // SCREEN_PRIMARY
		}
		main_benchmark_end("Startup", "Initialize Early Settings");
	}

	main_benchmark_begin("Startup", "Servers");
	{
		// Waits for the text server: the manager with its dummy interface.
		// Waits for the physics servers: the 3D and 2D managers.
		// Waits for the navigation servers: the 2D and 3D managers.

		register_server_types();

		main_benchmark_begin("Servers", "Modules and Extensions");
		initialize_modules(MODULE_INITIALIZATION_LEVEL_SERVERS);
		// The native extensions' servers level follows here once the
		// extension manager exists.
		main_benchmark_end("Servers", "Modules and Extensions");

		main_benchmark_begin("Servers", "Input");
		st.input = memnew(Input);
		Main::OSAccess::initialize_joypads();
		main_benchmark_end("Servers", "Input");

		main_benchmark_begin("Servers", "Display");
		GLOBAL_DEF_BASIC("application/boot_splash/bg_color", Color(0.14, 0.14, 0.14));
		// Waits for the display server: creation with fall-back, the project
		// manager's window, showing the main window and the orientation.
		main_benchmark_end("Servers", "Display");

		if (bool(GLOBAL_GET("debug/settings/stdout/print_fps")) || st.print_fps) {
			switch (st.window_vsync_mode) {
				case 0:
					print_line("Requested V-Sync mode: Disabled");
					break;
				case 1:
					print_line("Requested V-Sync mode: Enabled - FPS will likely be capped to the monitor refresh rate.");
					break;
				case 2:
					print_line("Requested V-Sync mode: Adaptive");
					break;
				case 3:
					print_line("Requested V-Sync mode: Mailbox");
					break;
				default:
					break;
			}
		}

		if (os->is_separate_thread_rendering_enabled()) {
			WARN_PRINT("The separate rendering thread feature is experimental. Feel free to try it since it will eventually become a stable feature.\n"
					   "However, bear in mind that at the moment it can lead to project crashes or instability.\n"
					   "So, unless you want to test the engine, set the \"rendering/driver/threads/thread_model\" project setting to 'Safe'.");
		}

		main_benchmark_begin("Servers", "Tablet Driver");
		GLOBAL_DEF_RST_NOVAL("input_devices/pen_tablet/driver", "");
		GLOBAL_DEF_RST_NOVAL(PropertyInfo(Variant::STRING, "input_devices/pen_tablet/driver.windows", PROPERTY_HINT_ENUM, "auto,winink,wintab,dummy"), "");
		// Waits for the display server, which lists the tablet drivers.
		main_benchmark_end("Servers", "Tablet Driver");

		main_benchmark_begin("Servers", "Rendering");
		// Waits for the rendering server.
		main_benchmark_end("Servers", "Rendering");

		if (os->get_environment("USER") == "root" && !os->has_environment("VOREL_SILENCE_ROOT_WARNING")) {
			WARN_PRINT("Started the engine as `root`/superuser. This is a security risk, and subsystems like audio may not work correctly.\nSet the environment variable `VOREL_SILENCE_ROOT_WARNING` to 1 to silence this warning.");
		}

		main_benchmark_begin("Servers", "Audio");
		// Waits for the audio server and its driver manager.
		main_benchmark_end("Servers", "Audio");

		main_benchmark_begin("Servers", "XR");
		// Waits for the XR server.
		main_benchmark_end("Servers", "XR");
	}
	main_benchmark_end("Startup", "Servers");

	Engine::get_singleton()->print_header("");
	register_core_singletons();

	main_benchmark_begin("Startup", "Setup Window and Boot");
	{
		// Waits for the display server: the initial window mode and
		// always-on-top flag.
		GLOBAL_DEF_BASIC("rendering/environment/defaults/default_clear_color", Color(0.3, 0.3, 0.3));
		if (p_show_boot_logo) {
			setup_boot_logo();
		}
		GLOBAL_DEF_BASIC(PropertyInfo(Variant::STRING, "application/config/icon", PROPERTY_HINT_FILE, "*.png,*.bmp,*.hdr,*.jpg,*.jpeg,*.svg,*.tga,*.exr,*.webp"), String());
		GLOBAL_DEF(PropertyInfo(Variant::STRING, "application/config/macos_native_icon", PROPERTY_HINT_FILE, "*.icns"), String());
		GLOBAL_DEF(PropertyInfo(Variant::STRING, "application/config/windows_native_icon", PROPERTY_HINT_FILE, "*.ico"), String());

		if (Input *input = Input::get_singleton()) {
			input->set_agile_input_event_flushing(GLOBAL_DEF("input_devices/buffering/agile_event_flushing", false));
			const bool emulate_touch = GLOBAL_DEF_BASIC("input_devices/pointing/emulate_touch_from_mouse", false);
			// The display server also tells whether a touchscreen is there;
			// without it there is none.
			if (emulate_touch && !st.editor && !st.project_manager) {
				input->set_emulate_touch_from_mouse(true);
			}
			input->set_emulate_mouse_from_touch(GLOBAL_DEF_BASIC("input_devices/pointing/emulate_mouse_from_touch", true));
			if (st.editor) {
				input->set_emulate_mouse_from_touch(true);
			}
		}
	}
	main_benchmark_end("Startup", "Setup Window and Boot");

	main_benchmark_begin("Startup", "Translations and Remaps");
	{
		TranslationServer *ts = TranslationServer::get_singleton();
		ts->setup();
		if (!st.locale.is_empty()) {
			ts->set_locale(st.locale);
		}
		ts->load_project_translations(ts->get_main_domain());
		ResourceLoader::load_translation_remaps();
	}
	main_benchmark_end("Startup", "Translations and Remaps");

	main_benchmark_begin("Startup", "Text Server");
	GLOBAL_DEF_RST(PropertyInfo(Variant::STRING, "internationalization/rendering/text_driver", PROPERTY_HINT_ENUM, ""), "");
	// Waits for the text server: choosing and starting the primary interface.
	main_benchmark_end("Startup", "Text Server");

	main_benchmark_begin("Startup", "Scene");
	{
		// Waits for the theme database, the navigation servers and the scene
		// types.
		register_driver_types();

		main_benchmark_begin("Scene", "Modules and Extensions");
		initialize_modules(MODULE_INITIALIZATION_LEVEL_SCENE);
		main_benchmark_end("Scene", "Modules and Extensions");

		if (!Engine::get_singleton()->get_write_movie_path().is_empty()) {
			// Waits for the movie writers: none can take the file yet.
			ERR_PRINT("Can't find movie writer for file type, aborting: " + Engine::get_singleton()->get_write_movie_path());
			Engine::get_singleton()->set_write_movie_path(String());
		}

		PackedStringArray extensions;
		extensions.push_back("vl");
		if (ClassDB::class_exists("CSharpScript")) {
			extensions.push_back("cs");
		}
		extensions.push_back("vlshader");
		GLOBAL_DEF_NOVAL(PropertyInfo(Variant::PACKED_STRING_ARRAY, "editor/script/search_in_file_extensions"), extensions);
	}
	main_benchmark_end("Startup", "Scene");

	ClassDB::set_current_api(ClassDB::API_EDITOR);
	// Waits for the editor types.
	main_benchmark_begin("Editor", "Modules and Extensions");
	initialize_modules(MODULE_INITIALIZATION_LEVEL_EDITOR);
	main_benchmark_end("Editor", "Modules and Extensions");
	ClassDB::set_current_api(ClassDB::API_CORE);

	main_benchmark_begin("Startup", "Platforms");
	register_platform_apis();
	main_benchmark_end("Startup", "Platforms");

	GLOBAL_DEF_BASIC(PropertyInfo(Variant::STRING, "display/mouse_cursor/custom_image", PROPERTY_HINT_FILE, "*.png,*.bmp,*.hdr,*.jpg,*.jpeg,*.svg,*.tga,*.exr,*.webp"), String());
	GLOBAL_DEF_BASIC("display/mouse_cursor/custom_image_hotspot", Vector2());
	GLOBAL_DEF_BASIC("display/mouse_cursor/tooltip_position_offset", Point2(10, 10));
	// Waits for the texture classes: the custom cursor image is loaded as one.

	main_benchmark_begin("Startup", "Finalize Setup");
	{
		// Waits for the camera server and the physics servers.
		register_server_singletons();
		ScriptServer::init_languages();
		// Waits for the editor file system (the UID scan hook), the theme
		// database and the audio server's default bus layout.
		if (st.use_debug_profiler && EngineDebugger::is_active()) {
			Array profiler_options;
			EngineDebugger::profiler_enable("scripts", true, profiler_options);
		}
		// Waits for the rendering server: the global shader parameters.
	}
	main_benchmark_end("Startup", "Finalize Setup");

	st.start_success = true;
	ClassDB::set_current_api(ClassDB::API_NONE);
	print_verbose("CORE API HASH: " + uitos(ClassDB::get_api_hash(ClassDB::API_CORE)));
	print_verbose("EDITOR API HASH: " + uitos(ClassDB::get_api_hash(ClassDB::API_EDITOR)));
	main_benchmark_end("Startup", "Main::Setup2");
	return OK;
}

void Main::setup_boot_logo() {
	GLOBAL_DEF_BASIC("application/boot_splash/show_image", true);
	GLOBAL_DEF_BASIC(PropertyInfo(Variant::INT, "application/boot_splash/stretch_mode", PROPERTY_HINT_ENUM, "Disabled,Keep,Keep Width,Keep Height,Cover,Ignore"), 1);
	GLOBAL_DEF_BASIC("application/boot_splash/use_filter", true);
	GLOBAL_DEF_BASIC(PropertyInfo(Variant::STRING, "application/boot_splash/image", PROPERTY_HINT_FILE, "*.png"), String());
	// Waits for the rendering and display servers, which show the splash and
	// the built-in icon.
}
