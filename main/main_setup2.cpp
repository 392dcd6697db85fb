#include "main/main.h"
#include "scene/register_scene_types.h"
#include "main/main_state.h"
#include "main/main_splash.h"
#include "main/platform_apis.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/debugger/engine_debugger.h"
#include "core/extension/vlextension_manager.h"
#include "core/input/input.h"
#include "core/io/image.h"
#include "core/io/image_loader.h"
#include "core/io/resource_uid.h"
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
#include "scene/resources/texture.h"
#include "servers/audio_server.h"
#include "servers/camera_server.h"
#include "servers/navigation_2d/navigation_server_2d_manager.h"
#include "servers/navigation_3d/navigation_server_3d_manager.h"
#include "servers/display/display_server.h"
#include "servers/movie_writer/movie_writer.h"
#include "servers/physics_3d/physics_server_3d.h"
#include "servers/physics_3d/physics_server_3d_dummy.h"
#include "servers/xr_server.h"
#include "servers/physics_2d/physics_server_2d.h"
#include "servers/physics_2d/physics_server_2d_dummy.h"
#include "servers/register_server_types.h"
#include "servers/rendering/rendering_server_default.h"
#include "servers/text/text_server_dummy.h"
#include "servers/text/text_server_manager.h"

void main_extensions_initialize(int p_level) {
	VLExtensionManager *manager = VLExtensionManager::get_singleton();
	if (manager && manager->get_level() == p_level - 1) {
		manager->initialize_extensions(VLExtension::InitializationLevel(p_level));
	}
}

void main_extensions_deinitialize(int p_level) {
	VLExtensionManager *manager = VLExtensionManager::get_singleton();
	if (manager && manager->get_level() == p_level) {
		manager->deinitialize_extensions(VLExtension::InitializationLevel(p_level));
	}
}

static void _setup2_undo_servers() {
	MainState &st = main_state;
	main_delete_owned(st.display_server);
	main_extensions_deinitialize(VLExtension::INITIALIZATION_LEVEL_SERVERS);
	uninitialize_modules(MODULE_INITIALIZATION_LEVEL_SERVERS);
	unregister_server_types();
	main_delete_owned(st.input);
	main_delete_owned(st.tsman);
	main_delete_owned(st.physics_server_3d_manager);
	main_delete_owned(st.physics_server_2d_manager);
	// Made with the other managers; left alone they would outlive the core.
	NavigationServer2DManager::finalize_server_manager();
	NavigationServer3DManager::finalize_server_manager();
}

// Creates the display server: the driver asked for, else every other one
// but the headless one, in registry order.
static Error _create_display_server() {
	MainState &st = main_state;

	if (st.display_driver.is_empty()) {
		st.display_driver = GLOBAL_GET("display/display_server/driver");
	}
	int display_driver_idx = 0;
	if (!st.display_driver.is_empty() && st.display_driver != "default") {
		for (int i = 0; i < DisplayServer::get_create_function_count(); i++) {
			if (st.display_driver == DisplayServer::get_create_function_name(i)) {
				display_driver_idx = i;
				break;
			}
		}
	}

	Vector2i position;
	const Vector2i *window_position = nullptr;
	if (st.init_use_custom_pos) {
		position = Vector2i(int(st.init_custom_pos.x), int(st.init_custom_pos.y));
		window_position = &position;
	}

	const Color boot_bg_color = GLOBAL_DEF_BASIC("application/boot_splash/bg_color", Color(0.14, 0.14, 0.14));
	DisplayServer::set_early_window_clear_color_override(true, boot_bg_color);

	const DisplayServer::Context context = st.editor ? DisplayServer::CONTEXT_EDITOR : (st.project_manager ? DisplayServer::CONTEXT_PROJECTMAN : DisplayServer::CONTEXT_ENGINE);

	if (st.init_embed_parent_window_id) {
		st.window_mode = DisplayServer::WINDOW_MODE_WINDOWED;
		st.window_flags = 1u << DisplayServer::WINDOW_FLAG_BORDERLESS;
		if (bool(GLOBAL_GET("display/window/size/transparent"))) {
			st.window_flags |= 1u << DisplayServer::WINDOW_FLAG_TRANSPARENT;
		}
	}
	if ((st.project_manager || st.editor) && st.init_expand_to_title) {
		st.window_flags |= 1u << DisplayServer::WINDOW_FLAG_EXTEND_TO_TITLE;
	}

	if (!st.accessibility_mode_set) {
		if (st.editor || st.project_manager || st.cmdline_tool) {
			st.accessibility_mode = st.editor_accessibility_mode;
		} else {
			st.accessibility_mode = GLOBAL_GET("accessibility/general/accessibility_support");
		}
	}
	DisplayServer::accessibility_set_mode(DisplayServer::AccessibilityMode(st.accessibility_mode));

	auto attempt = [&](int p_index, Error &r_err) {
		r_err = OK;
		DisplayServer *created = DisplayServer::create(p_index, st.rendering_driver, DisplayServer::WindowMode(st.window_mode), DisplayServer::VSyncMode(st.window_vsync_mode), st.window_flags, window_position, st.window_size, st.init_screen, context, st.init_embed_parent_window_id, r_err);
		if (r_err != OK && created) {
			memdelete(created);
			created = nullptr;
		}
		return created;
	};

	Error err = OK;
	st.display_server = attempt(display_driver_idx, err);
	if (err != OK || !st.display_server) {
		const String first_name = DisplayServer::get_create_function_name(display_driver_idx);
		// The headless server is registered last and is never a fall-back.
		for (int i = 0; i < DisplayServer::get_create_function_count() - 1; i++) {
			if (i == display_driver_idx) {
				continue;
			}
			WARN_PRINT(vformat("Display driver %s failed, falling back to %s.", first_name, DisplayServer::get_create_function_name(i)));
			st.display_server = attempt(i, err);
			if (err == OK && st.display_server) {
				break;
			}
		}
	}
	if (err != OK || !st.display_server) {
		ERR_PRINT("Unable to create DisplayServer, all display drivers failed.\nUse \"--headless\" command line argument to run the engine in headless mode if this is desired (e.g. for continuous integration).");
		_setup2_undo_servers();
		return err != OK ? err : ERR_CANT_CREATE;
	}
	return OK;
}

static void _choose_tablet_driver() {
	MainState &st = main_state;
	DisplayServer *ds = DisplayServer::get_singleton();
	if (st.tablet_driver.is_empty() && st.editor_tablet_driver_idx != -1) {
		st.tablet_driver = ds->tablet_get_driver_name(st.editor_tablet_driver_idx);
	}
	if (st.tablet_driver.is_empty()) {
		st.tablet_driver = GLOBAL_GET("input_devices/pen_tablet/driver");
		if (st.tablet_driver.is_empty()) {
			st.tablet_driver = ds->tablet_get_driver_name(0);
		}
	}
	for (int i = 0; i < ds->tablet_get_driver_count(); i++) {
		if (st.tablet_driver == ds->tablet_get_driver_name(i)) {
			ds->tablet_set_current_driver(ds->tablet_get_driver_name(i));
			break;
		}
	}
	if (ds->tablet_get_current_driver().is_empty()) {
		ds->tablet_set_current_driver(ds->tablet_get_driver_name(0));
	}
	print_verbose("Using \"" + ds->tablet_get_current_driver() + "\" pen tablet driver...");
}

// Chooses the primary text server: the one named, else the one with the
// most features (the last of equals).
static Error _start_text_server() {
	MainState &st = main_state;
	GLOBAL_DEF_RST(PropertyInfo(Variant::STRING, "internationalization/rendering/text_driver", PROPERTY_HINT_ENUM, ""), "");

	String text_driver_options;
	for (int i = 0; i < st.tsman->get_interface_count(); i++) {
		const String name = st.tsman->get_interface(i)->get_name();
		if (name == "Dummy") {
			continue;
		}
		if (!text_driver_options.is_empty()) {
			text_driver_options += ",";
		}
		text_driver_options += name;
	}
	ProjectSettings::get_singleton()->set_custom_property_info(PropertyInfo(Variant::STRING, "internationalization/rendering/text_driver", PROPERTY_HINT_ENUM, text_driver_options));

	if (st.text_driver.is_empty()) {
		st.text_driver = GLOBAL_GET("internationalization/rendering/text_driver");
	}
	if (!st.text_driver.is_empty()) {
		for (int i = 0; i < st.tsman->get_interface_count(); i++) {
			if (st.tsman->get_interface(i)->get_name() == st.text_driver) {
				st.text_driver_idx = i;
				break;
			}
		}
	}
	if (st.text_driver_idx < 0) {
		int max_features = 0;
		for (int i = 0; i < st.tsman->get_interface_count(); i++) {
			const uint64_t features = uint64_t(st.tsman->get_interface(i)->get_features());
			int feature_number = 0;
			for (uint64_t bits = features; bits; bits &= bits - 1) {
				feature_number++;
			}
			if (feature_number >= max_features) {
				max_features = feature_number;
				st.text_driver_idx = i;
			}
		}
	}
	if (st.text_driver_idx < 0) {
		ERR_PRINT("TextServer: Unable to create TextServer interface.");
		return ERR_CANT_CREATE;
	}
	const Ref<TextServer> primary = st.tsman->get_interface(st.text_driver_idx);
	st.tsman->set_primary_interface(primary);
	if (primary->has_feature(TextServer::FEATURE_USE_SUPPORT_DATA)) {
		primary->load_support_data("res://" + primary->get_support_data_filename());
	}
	return OK;
}

bool main_fit_window_to_screen(const Rect2i &p_usable, const Size2i &p_min_size, Point2i &r_position, Size2i &r_size) {
	const Point2i adjusted_end = (p_usable.position + p_usable.size).min(r_position + r_size);
	const Point2i adjusted_position = p_usable.position.max(adjusted_end - r_size);
	const Size2i adjusted_size = p_min_size.max(adjusted_end - adjusted_position);
	if (adjusted_position == r_position && adjusted_size == r_size) {
		return false;
	}
	r_position = adjusted_position;
	r_size = adjusted_size;
	return true;
}

void initialize_physics() {
	MainState &st = main_state;
	st.physics_server_3d = PhysicsServer3DManager::get_singleton()->new_server(GLOBAL_GET(PhysicsServer3DManager::setting_property_name));
	if (!st.physics_server_3d) {
		st.physics_server_3d = PhysicsServer3DManager::get_singleton()->new_default_server();
	}
	if (!st.physics_server_3d) {
		WARN_PRINT(vformat("Falling back to dummy PhysicsServer3D; 3D physics functionality will be disabled. If this is intended, set the %s project setting to Dummy.", PhysicsServer3DManager::setting_property_name));
		st.physics_server_3d = memnew(PhysicsServer3DDummy);
	}
	ERR_FAIL_NULL_MSG(st.physics_server_3d, "Failed to initialize PhysicsServer3D.");
	st.physics_server_3d->init();

	st.physics_server_2d = PhysicsServer2DManager::get_singleton()->new_server(GLOBAL_GET(PhysicsServer2DManager::setting_property_name));
	if (!st.physics_server_2d) {
		st.physics_server_2d = PhysicsServer2DManager::get_singleton()->new_default_server();
	}
	if (!st.physics_server_2d) {
		WARN_PRINT(vformat("Falling back to dummy PhysicsServer2D; 2D physics functionality will be disabled. If this is intended, set the %s project setting to Dummy.", PhysicsServer2DManager::setting_property_name));
		st.physics_server_2d = memnew(PhysicsServer2DDummy);
	}
	ERR_FAIL_NULL_MSG(st.physics_server_2d, "Failed to initialize PhysicsServer2D.");
	st.physics_server_2d->init();
}

void finalize_physics() {
	MainState &st = main_state;
	if (st.physics_server_3d) {
		st.physics_server_3d->finish();
		main_delete_owned(st.physics_server_3d);
	}
	if (st.physics_server_2d) {
		st.physics_server_2d->finish();
		main_delete_owned(st.physics_server_2d);
	}
}

void finalize_display() {
	MainState &st = main_state;
	if (st.rendering_server) {
		st.rendering_server->finish();
		main_delete_owned(st.rendering_server);
	}
	main_delete_owned(st.display_server);
}

Error Main::setup2(bool p_show_boot_logo) {
	MainState &st = main_state;
	OS *os = OS::get_singleton();

	main_benchmark_begin("Startup", "Main::Setup2");
	Thread::make_main_thread();
	set_current_thread_safe_for_nodes(true);
	print_header(false);

	if (st.editor || st.project_manager || st.cmdline_tool) {
		main_benchmark_begin("Startup", "Initialize Early Settings");
		// Waits for the editor paths: the early editor settings
		// (main_read_early_editor_settings on the editor settings file), the
		// self-contained check and the saved window layout are read from them.
		if (st.init_screen == -5) {
			st.init_screen = -2; // SCREEN_PRIMARY
		}
		main_benchmark_end("Startup", "Initialize Early Settings");
	}

	main_benchmark_begin("Startup", "Servers");
	{
		st.tsman = memnew(TextServerManager);
		{
			Ref<TextServerDummy> ts;
			ts.instantiate();
			st.tsman->add_interface(ts);
		}

		st.physics_server_3d_manager = memnew(PhysicsServer3DManager);
		st.physics_server_2d_manager = memnew(PhysicsServer2DManager);
		NavigationServer2DManager::initialize_server_manager();
		NavigationServer3DManager::initialize_server_manager();

		register_server_types();

		main_benchmark_begin("Servers", "Modules and Extensions");
		initialize_modules(MODULE_INITIALIZATION_LEVEL_SERVERS);
		main_extensions_initialize(VLExtension::INITIALIZATION_LEVEL_SERVERS);
		main_benchmark_end("Servers", "Modules and Extensions");

		main_benchmark_begin("Servers", "Input");
		st.input = memnew(Input);
		Main::OSAccess::initialize_joypads();
		main_benchmark_end("Servers", "Input");

		main_benchmark_begin("Servers", "Display");
		{
			const Error err = _create_display_server();
			if (err != OK) {
				main_benchmark_end("Servers", "Display");
				main_benchmark_end("Startup", "Servers");
				main_benchmark_end("Startup", "Main::Setup2");
				return err;
			}
			DisplayServer *ds = st.display_server;
			// Waits for the editor settings: the project manager's window is
			// scaled and centred with them.
			if (ds->has_feature(DisplayServer::FEATURE_SUBWINDOWS)) {
				ds->show_window(DisplayServer::MAIN_WINDOW_ID);
			}
			if (ds->has_feature(DisplayServer::FEATURE_ORIENTATION)) {
				ds->screen_set_orientation(DisplayServer::ScreenOrientation(st.window_orientation));
			}
		}
		main_benchmark_end("Servers", "Display");

		// A windowed editor window stays inside its screen.
		if (st.editor && st.init_windowed && st.display_server->window_get_mode() == DisplayServer::WINDOW_MODE_WINDOWED) {
			DisplayServer *ds = st.display_server;
			Point2i position = ds->window_get_position();
			Size2i size = ds->window_get_size();
			const Rect2i usable = ds->screen_get_usable_rect(ds->window_get_current_screen());
			if (main_fit_window_to_screen(usable, ds->window_get_min_size(), position, size)) {
				ds->window_set_position(position);
				ds->window_set_size(size);
			}
		}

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
		_choose_tablet_driver();
		main_benchmark_end("Servers", "Tablet Driver");

		main_benchmark_begin("Servers", "Rendering");
		st.rendering_server = memnew(RenderingServerDefault(os->is_separate_thread_rendering_enabled()));
		st.rendering_server->init();
		st.rendering_server->set_render_loop_enabled(!st.disable_render_loop);
		if (st.profile_gpu || (!st.editor && bool(GLOBAL_GET("debug/settings/stdout/print_gpu_profile")))) {
			st.rendering_server->set_print_gpu_profile(true);
		}
		main_benchmark_end("Servers", "Rendering");

		if (os->get_environment("USER") == "root" && !os->has_environment("VOREL_SILENCE_ROOT_WARNING")) {
			WARN_PRINT("Started the engine as `root`/superuser. This is a security risk, and subsystems like audio may not work correctly.\nSet the environment variable `VOREL_SILENCE_ROOT_WARNING` to 1 to silence this warning.");
		}

		main_benchmark_begin("Servers", "Audio");
		AudioDriverManager::initialize(st.audio_driver_idx);
		st.audio_server = memnew(AudioServer);
		st.audio_server->init();
		main_benchmark_end("Servers", "Audio");

		main_benchmark_begin("Servers", "XR");
		st.xr_server = memnew(XRServer);
		main_benchmark_end("Servers", "XR");
	}
	main_benchmark_end("Startup", "Servers");

	Engine::get_singleton()->print_header("");
	register_core_singletons();

	main_benchmark_begin("Startup", "Setup Window and Boot");
	{
		DisplayServer *ds = DisplayServer::get_singleton();
		if (!st.init_embed_parent_window_id) {
			if (!st.init_windowed) {
				if (st.init_maximized) {
					ds->window_set_mode(DisplayServer::WINDOW_MODE_MAXIMIZED);
				} else if (st.init_fullscreen) {
					ds->window_set_mode(DisplayServer::WINDOW_MODE_FULLSCREEN);
				}
			}
			if (st.init_always_on_top) {
				ds->window_set_flag(DisplayServer::WINDOW_FLAG_ALWAYS_ON_TOP, true);
			}
		}
		const Color clear = GLOBAL_DEF_BASIC("rendering/environment/defaults/default_clear_color", Color(0.3, 0.3, 0.3));
		RenderingServer::get_singleton()->set_default_clear_color(clear);
		if (p_show_boot_logo) {
			setup_boot_logo();
		}
		DisplayServer::set_early_window_clear_color_override(false, Color(0, 0, 0, 0));
		GLOBAL_DEF_BASIC(PropertyInfo(Variant::STRING, "application/config/icon", PROPERTY_HINT_FILE, "*.png,*.bmp,*.hdr,*.jpg,*.jpeg,*.svg,*.tga,*.exr,*.webp"), String());
		GLOBAL_DEF(PropertyInfo(Variant::STRING, "application/config/macos_native_icon", PROPERTY_HINT_FILE, "*.icns"), String());
		GLOBAL_DEF(PropertyInfo(Variant::STRING, "application/config/windows_native_icon", PROPERTY_HINT_FILE, "*.ico"), String());

		if (Input *input = Input::get_singleton()) {
			input->set_agile_input_event_flushing(GLOBAL_DEF("input_devices/buffering/agile_event_flushing", false));
			const bool emulate_touch = GLOBAL_DEF_BASIC("input_devices/pointing/emulate_touch_from_mouse", false);
			if (emulate_touch && !st.editor && !st.project_manager && !ds->is_touchscreen_available()) {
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
	{
		const Error err = _start_text_server();
		main_benchmark_end("Startup", "Text Server");
		if (err != OK) {
			return err;
		}
	}

	main_benchmark_begin("Startup", "Scene");
	{
		// The theme database is made here once it exists.
		NavigationServer3DManager::initialize_server();
		NavigationServer2DManager::initialize_server();
		register_scene_types();
		register_driver_types();
		register_scene_singletons();

		main_benchmark_begin("Scene", "Modules and Extensions");
		initialize_modules(MODULE_INITIALIZATION_LEVEL_SCENE);
		main_extensions_initialize(VLExtension::INITIALIZATION_LEVEL_SCENE);
		main_benchmark_end("Scene", "Modules and Extensions");

		if (!Engine::get_singleton()->get_write_movie_path().is_empty()) {
			st.movie_writer = MovieWriter::find_writer_for_file(Engine::get_singleton()->get_write_movie_path());
			if (!st.movie_writer) {
				ERR_PRINT("Can't find movie writer for file type, aborting: " + Engine::get_singleton()->get_write_movie_path());
				Engine::get_singleton()->set_write_movie_path(String());
			}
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
	main_extensions_initialize(VLExtension::INITIALIZATION_LEVEL_EDITOR);
	main_benchmark_end("Editor", "Modules and Extensions");
	ClassDB::set_current_api(ClassDB::API_CORE);

	main_benchmark_begin("Startup", "Platforms");
	register_platform_apis();
	main_benchmark_end("Startup", "Platforms");

	GLOBAL_DEF_BASIC(PropertyInfo(Variant::STRING, "display/mouse_cursor/custom_image", PROPERTY_HINT_FILE, "*.png,*.bmp,*.hdr,*.jpg,*.jpeg,*.svg,*.tga,*.exr,*.webp"), String());
	GLOBAL_DEF_BASIC("display/mouse_cursor/custom_image_hotspot", Vector2());
	GLOBAL_DEF_BASIC("display/mouse_cursor/tooltip_position_offset", Point2(10, 10));
	{
		const String cursor_path = GLOBAL_GET("display/mouse_cursor/custom_image");
		// A cursor image that does not load is left out without a word.
		if (!cursor_path.is_empty() && ResourceLoader::exists(cursor_path)) {
			const Ref<Texture2D> cursor = ResourceLoader::load(cursor_path);
			if (cursor.is_valid()) {
				const Vector2 hotspot = GLOBAL_GET("display/mouse_cursor/custom_image_hotspot");
				Input::get_singleton()->set_custom_mouse_cursor(cursor, Input::CURSOR_ARROW, hotspot);
			}
		}
	}

	main_benchmark_begin("Startup", "Finalize Setup");
	{
		st.camera_server = CameraServer::create();
		initialize_physics();
		register_server_singletons();
		ScriptServer::init_languages();
		// Waits for the editor file system (the UID scan hook) and the theme
		// database.
		st.audio_server->load_default_bus_layout();
		if (st.use_debug_profiler && EngineDebugger::is_active()) {
			Array profiler_options;
			EngineDebugger::profiler_enable("scripts", true, profiler_options);
		}
		if (!st.project_manager) {
			st.rendering_server->global_shader_parameters_load_settings(!st.editor);
		}
	}
	main_benchmark_end("Startup", "Finalize Setup");

	st.start_success = true;
	ClassDB::set_current_api(ClassDB::API_NONE);
	print_verbose("CORE API HASH: " + uitos(ClassDB::get_api_hash(ClassDB::API_CORE)));
	print_verbose("EDITOR API HASH: " + uitos(ClassDB::get_api_hash(ClassDB::API_EDITOR)));
	main_benchmark_end("Startup", "Main::Setup2");
	return OK;
}

static Ref<Image> _builtin_image(const unsigned char *p_png, unsigned int p_size) {
	Vector<uint8_t> data;
	data.resize(p_size);
	memcpy(data.ptrw(), p_png, p_size);
	Ref<Image> image;
	image.instantiate();
	image->load_png_from_buffer(data);
	return image;
}

void Main::setup_boot_logo() {
	const bool show_logo = GLOBAL_DEF_BASIC("application/boot_splash/show_image", true);
	const int stretch_mode = GLOBAL_DEF_BASIC(PropertyInfo(Variant::INT, "application/boot_splash/stretch_mode", PROPERTY_HINT_ENUM, "Disabled,Keep,Keep Width,Keep Height,Cover,Ignore"), 1);
	const bool use_filter = GLOBAL_DEF_BASIC("application/boot_splash/use_filter", true);
	String boot_logo_path = GLOBAL_DEF_BASIC(PropertyInfo(Variant::STRING, "application/boot_splash/image", PROPERTY_HINT_FILE, "*.png"), String());

	if (boot_logo_path.begins_with("uid://")) {
		const ResourceUID::ID id = ResourceUID::get_singleton()->text_to_id(boot_logo_path);
		boot_logo_path = ResourceUID::get_singleton()->has_id(id) ? ResourceUID::get_singleton()->get_id_path(id).strip_edges() : String();
	}

	Ref<Image> boot_logo;
	if (!show_logo) {
		// Only the background shows.
		boot_logo = Image::create_empty(1, 1, false, Image::FORMAT_RGBA8);
	} else if (!boot_logo_path.is_empty()) {
		boot_logo.instantiate();
		if (ImageLoader::load_image(boot_logo_path, boot_logo) != OK) {
			const String note = boot_logo_path.ends_with(".png") ? String() : String("The only supported format is PNG.");
			ERR_PRINT("Non-existing or invalid boot splash at '" + boot_logo_path + "'. " + note + " Loading default splash.");
			boot_logo.unref();
		}
	}

	RenderingServer *rs = RenderingServer::get_singleton();
	const Color boot_bg_color = GLOBAL_GET("application/boot_splash/bg_color");
	if (boot_logo.is_valid()) {
		rs->set_boot_image_with_stretch(boot_logo, boot_bg_color, RenderingServer::SplashStretchMode(stretch_mode), use_filter);
	} else {
		// The built-in splash is shown at its own size, filtered.
		const Ref<Image> splash = _builtin_image(boot_splash_png, boot_splash_png_size);
		rs->set_default_clear_color(boot_bg_color);
		rs->set_boot_image_with_stretch(splash, boot_bg_color, RenderingServer::SPLASH_STRETCH_MODE_DISABLED, true);
	}

	DisplayServer *ds = DisplayServer::get_singleton();
	if (ds->has_feature(DisplayServer::FEATURE_ICON) && OS::get_singleton()->get_bundle_icon_path().is_empty()) {
		setup_app_icon();
	}
	rs->set_default_clear_color(GLOBAL_GET("rendering/environment/defaults/default_clear_color"));
}

void Main::setup_app_icon() {
	DisplayServer::get_singleton()->set_icon(_builtin_image(app_icon_png, app_icon_png_size));
}
