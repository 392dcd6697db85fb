#include "main/main_setup_work.h"
#include "main/main_state.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/os/os.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "servers/audio/audio_driver_dummy.h"
#include "servers/display/display_server.h"

static void _print(const String &p_text) {
	OS::get_singleton()->print("%s", p_text.utf8().get_data());
}

static Vector<String> _method_drivers(const String &p_method) {
	Vector<String> drivers;
	if (p_method == "forward_plus" || p_method == "mobile") {
		drivers.push_back("vulkan");
		drivers.push_back("metal");
	} else if (p_method == "gl_compatibility") {
		drivers.push_back("opengl3");
		drivers.push_back("opengl3_angle");
		drivers.push_back("opengl3_es");
	} else if (p_method == "dummy") {
		drivers.push_back("dummy");
	}
	return drivers;
}

static Array _force_angle_devices() {
	struct Device {
		const char *vendor;
		const char *name;
	};
	static const Device devices[] = {
		{ "ATI", "Radeon 9" },
		{ "ATI", "Radeon X" },
		{ "ATI", "Radeon HD 2" },
		{ "ATI", "Radeon HD 3" },
		{ "ATI", "Radeon HD 4" },
		{ "ATI", "Radeon HD 5" },
		{ "ATI", "Radeon HD 6" },
		{ "ATI", "Radeon HD 7" },
		{ "ATI", "Radeon HD 8" },
		{ "ATI", "Radeon(TM) R2 Graphics" },
		{ "ATI", "Radeon(TM) R3 Graphics" },
		{ "ATI", "Radeon(TM) R4 Graphics" },
		{ "ATI", "Radeon(TM) R5 Graphics" },
		{ "ATI", "Radeon(TM) R6 Graphics" },
		{ "ATI", "Radeon(TM) R7 Graphics" },
		{ "AMD", "Radeon(TM) R7 Graphics" },
		{ "AMD", "Radeon(TM) R8 Graphics" },
		{ "ATI", "Radeon R5 Graphics" },
		{ "ATI", "Radeon R6 Graphics" },
		{ "ATI", "Radeon R7 Graphics" },
		{ "AMD", "Radeon R7 Graphics" },
		{ "AMD", "Radeon R8 Graphics" },
		{ "ATI", "Radeon R5 2" },
		{ "ATI", "Radeon R7 2" },
		{ "ATI", "Radeon R9 2" },
		{ "ATI", "Radeon R5 M2" },
		{ "ATI", "Radeon R7 M2" },
		{ "ATI", "Radeon R9 M2" },
		{ "ATI", "Radeon (TM) R9 Fury" },
		{ "ATI", "Radeon (TM) R5 3" },
		{ "AMD", "Radeon (TM) R5 3" },
		{ "ATI", "Radeon (TM) R7 3" },
		{ "AMD", "Radeon (TM) R7 3" },
		{ "ATI", "Radeon (TM) R9 3" },
		{ "AMD", "Radeon (TM) R9 3" },
		{ "ATI", "Radeon (TM) R5 M3" },
		{ "AMD", "Radeon (TM) R5 M3" },
		{ "ATI", "Radeon (TM) R7 M3" },
		{ "AMD", "Radeon (TM) R7 M3" },
		{ "ATI", "Radeon (TM) R9 M3" },
		{ "AMD", "Radeon (TM) R9 M3" },
		{ "Intel", "Intel(R) HD Graphics" },
		{ "Intel", "Intel HD Graphics" },
		{ "Intel", "Intel(R) Vallyview Graphics" },
		{ "Intel", "Intel(R) Iris(TM) Graphics 5100" },
		{ "Intel", "Intel(R) Iris(TM) Pro Graphics 5200" },
		{ "Intel", "Intel(R) Iris(TM) Graphics 6100" },
		{ "Intel", "Intel(R) Iris(TM) Pro Graphics 6200" },
		{ "Intel", "Intel(R) Iris(TM) Pro Graphics P6300" },
		{ "Intel", "Intel(R) Iris Graphics 540" },
		{ "Intel", "Intel(R) Iris Plus Graphics 640" },
		{ "Intel", "Intel(R) Iris Plus Graphics 650" },
		{ "Intel", "Intel(R) Iris Pro Graphics 580" },
		{ "Intel", "Intel(R) Iris Pro Graphics P580" },
	};
	Array list;
	for (const Device &device : devices) {
		Dictionary entry;
		entry["vendor"] = device.vendor;
		entry["name"] = device.name;
		list.push_back(entry);
	}
	return list;
}

Error main_setup_rendering(SetupWork &w) {
	MainState &st = main_state;

	GLOBAL_DEF_RST("rendering/rendering_device/driver", "vulkan");
	GLOBAL_DEF_RST(PropertyInfo(Variant::STRING, "rendering/rendering_device/driver.windows", PROPERTY_HINT_ENUM, "vulkan,d3d12"), "vulkan");
	GLOBAL_DEF_RST(PropertyInfo(Variant::STRING, "rendering/rendering_device/driver.linuxbsd", PROPERTY_HINT_ENUM, "vulkan"), "vulkan");
	GLOBAL_DEF_RST(PropertyInfo(Variant::STRING, "rendering/rendering_device/driver.android", PROPERTY_HINT_ENUM, "vulkan"), "vulkan");
	GLOBAL_DEF_RST(PropertyInfo(Variant::STRING, "rendering/rendering_device/driver.ios", PROPERTY_HINT_ENUM, "metal,vulkan"), "metal");
	GLOBAL_DEF_RST(PropertyInfo(Variant::STRING, "rendering/rendering_device/driver.visionos", PROPERTY_HINT_ENUM, "metal"), "metal");
	GLOBAL_DEF_RST(PropertyInfo(Variant::STRING, "rendering/rendering_device/driver.macos", PROPERTY_HINT_ENUM, "metal,vulkan"), "metal");
	GLOBAL_DEF_RST("rendering/rendering_device/fallback_to_vulkan", true);
	GLOBAL_DEF_RST("rendering/rendering_device/fallback_to_d3d12", true);
	GLOBAL_DEF_RST("rendering/rendering_device/fallback_to_opengl3", true);

	GLOBAL_DEF_RST("rendering/gl_compatibility/driver", "opengl3");
	GLOBAL_DEF_RST(PropertyInfo(Variant::STRING, "rendering/gl_compatibility/driver.windows", PROPERTY_HINT_ENUM, "opengl3,opengl3_angle"), "opengl3");
	GLOBAL_DEF_RST(PropertyInfo(Variant::STRING, "rendering/gl_compatibility/driver.linuxbsd", PROPERTY_HINT_ENUM, "opengl3,opengl3_es"), "opengl3");
	GLOBAL_DEF_RST(PropertyInfo(Variant::STRING, "rendering/gl_compatibility/driver.web", PROPERTY_HINT_ENUM, "opengl3"), "opengl3");
	GLOBAL_DEF_RST(PropertyInfo(Variant::STRING, "rendering/gl_compatibility/driver.android", PROPERTY_HINT_ENUM, "opengl3"), "opengl3");
	GLOBAL_DEF_RST(PropertyInfo(Variant::STRING, "rendering/gl_compatibility/driver.ios", PROPERTY_HINT_ENUM, "opengl3"), "opengl3");
	GLOBAL_DEF_RST(PropertyInfo(Variant::STRING, "rendering/gl_compatibility/driver.macos", PROPERTY_HINT_ENUM, "opengl3,opengl3_angle"), "opengl3");
	GLOBAL_DEF_RST("rendering/gl_compatibility/nvidia_disable_threaded_optimization", true);
	GLOBAL_DEF_RST("rendering/gl_compatibility/fallback_to_angle", true);
	GLOBAL_DEF_RST("rendering/gl_compatibility/fallback_to_native", true);
	GLOBAL_DEF_RST("rendering/gl_compatibility/fallback_to_gles", true);
	GLOBAL_DEF_RST_NOVAL(PropertyInfo(Variant::ARRAY, "rendering/gl_compatibility/force_angle_on_devices", PROPERTY_HINT_TYPE_STRING, vformat("%s/%s:%s", Variant::DICTIONARY, PROPERTY_HINT_NONE, String())), _force_angle_devices());

	const String renderer_list = "forward_plus,mobile,gl_compatibility";
	String default_mobile_renderer = "mobile";

	if (st.project_manager && st.rendering_driver.is_empty() && st.rendering_method.is_empty()) {
		st.rendering_driver = "opengl3";
		st.rendering_method = "gl_compatibility";
		default_mobile_renderer = "gl_compatibility";
	}

	if (!st.rendering_method.is_empty() && st.rendering_method != "forward_plus" && st.rendering_method != "mobile" && st.rendering_method != "gl_compatibility" && st.rendering_method != "dummy") {
		Vector<String> methods = renderer_list.split(",");
		methods.push_back("dummy");
		_print(vformat("Unknown rendering method '%s', aborting.\nValid options are ", st.rendering_method) + main_quoted_list(methods) + ".\n");
		return ERR_INVALID_PARAMETER;
	}

	if (!st.rendering_driver.is_empty()) {
		Vector<String> known_drivers;
		for (const MainDisplayDriverInfo &info : main_display_drivers()) {
			for (const String &driver : info.rendering_drivers) {
				if (!known_drivers.has(driver)) {
					known_drivers.push_back(driver);
				}
			}
		}
		if (!known_drivers.has(st.rendering_driver)) {
			_print(vformat("Unknown rendering driver '%s', aborting.\nValid options are ", st.rendering_driver) + main_quoted_list(known_drivers) + ".\n");
			return ERR_INVALID_PARAMETER;
		}

		if (st.rendering_method.is_empty()) {
			if (st.rendering_driver == "dummy") {
				st.rendering_method = "dummy";
			} else if (st.rendering_driver == "opengl3" || st.rendering_driver == "opengl3_angle" || st.rendering_driver == "opengl3_es") {
				st.rendering_method = "gl_compatibility";
			} else {
				st.rendering_method = "forward_plus";
			}
		}

		const Vector<String> supported = _method_drivers(st.rendering_method);
		if (!supported.has(st.rendering_driver)) {
			String message = vformat("Invalid renderer/driver combination '%s' and '%s', aborting. %s only supports the following drivers ", st.rendering_method, st.rendering_driver, st.rendering_method);
			for (const String &driver : supported) {
				message += "'" + driver + "', ";
			}
			_print(message + ".\n");
			return ERR_INVALID_PARAMETER;
		}
	}

	const String default_renderer = renderer_list.split(",").has("gl_compatibility") ? String("gl_compatibility") : renderer_list.get_slicec(',', 0);
	GLOBAL_DEF_RST_BASIC(PropertyInfo(Variant::STRING, "rendering/renderer/rendering_method", PROPERTY_HINT_ENUM, renderer_list), default_renderer);
	GLOBAL_DEF_RST_BASIC("rendering/renderer/rendering_method.mobile", default_mobile_renderer);
	GLOBAL_DEF_RST_BASIC(PropertyInfo(Variant::STRING, "rendering/renderer/rendering_method.web", PROPERTY_HINT_ENUM, "gl_compatibility"), "gl_compatibility");

	if (st.rendering_method.is_empty()) {
		st.rendering_method = GLOBAL_GET("rendering/renderer/rendering_method");
	}
	if (st.rendering_driver.is_empty()) {
		if (st.rendering_method == "dummy") {
			st.rendering_driver = "dummy";
		} else if (st.rendering_method == "gl_compatibility") {
			st.rendering_driver = GLOBAL_GET("rendering/gl_compatibility/driver");
		} else {
			st.rendering_driver = GLOBAL_GET("rendering/rendering_device/driver");
		}
	}

	st.rendering_driver = st.rendering_driver.to_lower();
	OS::get_singleton()->set_current_rendering_driver_name(st.rendering_driver);
	OS::get_singleton()->set_current_rendering_method(st.rendering_method);
	return OK;
}

void main_setup_window_and_audio(SetupWork &w) {
	MainState &st = main_state;
	OS *os = OS::get_singleton();
	ProjectSettings *ps = ProjectSettings::get_singleton();

	if (st.project_manager && !st.force_res) {
		st.window_size = Vector2i(1152, 800);
	}

	if (st.use_custom_res) {
		if (!st.force_res) {
			st.window_size.x = GLOBAL_GET("display/window/size/viewport_width");
			st.window_size.y = GLOBAL_GET("display/window/size/viewport_height");
			if (ps->has_setting("display/window/size/window_width_override") && ps->has_setting("display/window/size/window_height_override")) {
				const int desired_width = GLOBAL_GET("display/window/size/window_width_override");
				if (desired_width > 0) {
					st.window_size.x = desired_width;
				}
				const int desired_height = GLOBAL_GET("display/window/size/window_height_override");
				if (desired_height > 0) {
					st.window_size.y = desired_height;
				}
			}
		}

		// Flag bits of the window request, by flag number.
		if (!bool(GLOBAL_GET("display/window/size/resizable"))) {
			st.window_flags |= 1u << 0;
		}
		static const struct {
			const char *setting;
			int flag;
		} flag_settings[] = {
			{ "display/window/size/minimize_disabled", 11 },
			{ "display/window/size/maximize_disabled", 12 },
			{ "display/window/size/borderless", 1 },
			{ "display/window/size/always_on_top", 2 },
			{ "display/window/size/transparent", 3 },
			{ "display/window/size/extend_to_title", 6 },
			{ "display/window/size/no_focus", 4 },
			{ "display/window/size/sharp_corners", 8 },
		};
		for (const auto &entry : flag_settings) {
			if (bool(GLOBAL_GET(entry.setting))) {
				st.window_flags |= 1u << entry.flag;
			}
		}
		st.window_mode = GLOBAL_GET("display/window/size/mode");

		const int position_type = GLOBAL_GET("display/window/size/initial_position_type");
		if (position_type == 0) {
			if (!st.init_use_custom_pos) {
				st.init_custom_pos = GLOBAL_GET("display/window/size/initial_position").operator Vector2i();
				st.init_use_custom_pos = true;
			}
		} else if (position_type >= 1 && position_type <= 5 && !st.init_use_custom_screen) {
			switch (position_type) {
				case 3:
					st.init_screen = GLOBAL_GET("display/window/size/initial_screen");
					break;
				case 4:
					st.init_screen = -4; // SCREEN_WITH_MOUSE_FOCUS
					break;
				case 5:
					st.init_screen = -3; // SCREEN_WITH_KEYBOARD_FOCUS
					break;
				default:
					st.init_screen = -2; // SCREEN_PRIMARY
					break;
			}
			st.init_use_custom_screen = true;
		}
	}

	Main::OSAccess::allow_hidpi() = GLOBAL_DEF("display/window/dpi/allow_hidpi", true);
	Main::OSAccess::allow_layered() = GLOBAL_DEF_RST("display/window/per_pixel_transparency/allowed", false);
	w.load_shell_env = GLOBAL_DEF("application/run/load_shell_environment", false);

	if (st.editor || st.project_manager) {
		Main::OSAccess::allow_hidpi() = true;
		w.load_shell_env = true;
	}
	if (w.load_shell_env) {
		os->load_shell_environment();
	}

	if (w.separate_thread_render == -1) {
		const int thread_model = GLOBAL_DEF(PropertyInfo(Variant::INT, "rendering/driver/threads/thread_model", PROPERTY_HINT_ENUM, "Unsafe (deprecated),Safe,Separate"), 1);
		w.separate_thread_render = thread_model == 2 ? 1 : 0;
	}
	if (st.editor || st.project_manager) {
		w.separate_thread_render = 0;
	}
	Main::OSAccess::separate_thread_render() = w.separate_thread_render == 1;

	CRASH_COND(DisplayServer::get_create_function_count() == 0 || String(DisplayServer::get_create_function_name(DisplayServer::get_create_function_count() - 1)) != NULL_DISPLAY_DRIVER);
	GLOBAL_DEF_NOVAL("display/display_server/driver", "default");
	GLOBAL_DEF_NOVAL(PropertyInfo(Variant::STRING, "display/display_server/driver.windows", PROPERTY_HINT_ENUM, "default,windows,headless"), "default");
	GLOBAL_DEF_NOVAL(PropertyInfo(Variant::STRING, "display/display_server/driver.linuxbsd", PROPERTY_HINT_ENUM, "default,x11,wayland,headless"), "default");
	GLOBAL_DEF_NOVAL(PropertyInfo(Variant::STRING, "display/display_server/driver.android", PROPERTY_HINT_ENUM, "default,android,headless"), "default");
	GLOBAL_DEF_NOVAL(PropertyInfo(Variant::STRING, "display/display_server/driver.ios", PROPERTY_HINT_ENUM, "default,iOS,headless"), "default");
	GLOBAL_DEF_NOVAL(PropertyInfo(Variant::STRING, "display/display_server/driver.visionos", PROPERTY_HINT_ENUM, "default,visionOS,headless"), "default");
	GLOBAL_DEF_NOVAL(PropertyInfo(Variant::STRING, "display/display_server/driver.macos", PROPERTY_HINT_ENUM, "default,macos,headless"), "default");

	const Vector<String> audio_drivers = main_audio_driver_names();
	GLOBAL_DEF_RST_NOVAL("audio/driver/driver", audio_drivers.is_empty() ? String() : audio_drivers[0]);
	if (w.audio_driver.is_empty()) {
		w.audio_driver = st.project_manager ? String(NULL_AUDIO_DRIVER) : String(GLOBAL_GET("audio/driver/driver"));
	}
	CRASH_COND(audio_drivers.is_empty() || audio_drivers[audio_drivers.size() - 1] != NULL_AUDIO_DRIVER);
	st.audio_driver_idx = 0;
	for (int i = 0; i < audio_drivers.size(); i++) {
		if (audio_drivers[i] == w.audio_driver) {
			st.audio_driver_idx = i;
			break;
		}
	}
	if (!Engine::get_singleton()->get_write_movie_path().is_empty() && !audio_drivers.is_empty()) {
		st.audio_driver_idx = audio_drivers.size() - 1;
		// Audio is mixed in step with the written frames.
		AudioDriverDummy::get_dummy_singleton()->set_use_threads(false);
	}

	st.window_orientation = GLOBAL_DEF_BASIC(PropertyInfo(Variant::INT, "display/window/handheld/orientation", PROPERTY_HINT_ENUM, "Landscape,Portrait,Reverse Landscape,Reverse Portrait,Sensor Landscape,Sensor Portrait,Sensor"), 0);
	st.window_vsync_mode = GLOBAL_DEF_BASIC(PropertyInfo(Variant::INT, "display/window/vsync/vsync_mode", PROPERTY_HINT_ENUM, "Disabled,Enabled,Adaptive,Mailbox"), 1);
	if (st.disable_vsync) {
		st.window_vsync_mode = 0;
	}

	GLOBAL_DEF_RST(PropertyInfo(Variant::INT, "audio/driver/output_latency", PROPERTY_HINT_RANGE, "1,100,1"), 15);
	GLOBAL_DEF_RST("audio/driver/output_latency.web", 50);
	Engine::get_singleton()->set_audio_output_latency(GLOBAL_GET("audio/driver/output_latency"));

	os->set_environment("MVK_CONFIG_LOG_LEVEL", os->is_stdout_verbose() ? "3" : "1");

	if (st.frame_delay == 0) {
		st.frame_delay = uint32_t(int(GLOBAL_DEF(PropertyInfo(Variant::INT, "application/run/frame_delay_msec", PROPERTY_HINT_RANGE, "0,100,1,or_greater"), 0)));
		if (Engine::get_singleton()->is_editor_hint()) {
			st.frame_delay = 0;
		}
	}

	if (st.audio_output_latency > 0) {
		Engine::get_singleton()->set_audio_output_latency(st.audio_output_latency);
	}
}

void main_declare_xr_and_handheld_settings() {
	GLOBAL_DEF("display/window/ios/allow_high_refresh_rate", true);
	GLOBAL_DEF("display/window/ios/hide_home_indicator", true);
	GLOBAL_DEF("display/window/ios/hide_status_bar", true);
	GLOBAL_DEF("display/window/ios/suppress_ui_gesture", true);

	GLOBAL_DEF_RST_BASIC("xr/openxr/enabled", false);
	GLOBAL_DEF("xr/openxr/target_api_version", "");
	GLOBAL_DEF_BASIC(PropertyInfo(Variant::STRING, "xr/openxr/default_action_map", PROPERTY_HINT_FILE, "*.tres"), "res://openxr_action_map.tres");
	GLOBAL_DEF_BASIC(PropertyInfo(Variant::INT, "xr/openxr/form_factor", PROPERTY_HINT_ENUM, "Head Mounted,Handheld"), "0");
	GLOBAL_DEF_BASIC(PropertyInfo(Variant::INT, "xr/openxr/view_configuration", PROPERTY_HINT_ENUM, "Mono,Stereo"), "1");
	GLOBAL_DEF_BASIC(PropertyInfo(Variant::INT, "xr/openxr/reference_space", PROPERTY_HINT_ENUM, "Local,Stage,Local Floor"), "1");
	GLOBAL_DEF_BASIC(PropertyInfo(Variant::INT, "xr/openxr/environment_blend_mode", PROPERTY_HINT_ENUM, "Opaque,Additive,Alpha"), "0");
	GLOBAL_DEF_BASIC(PropertyInfo(Variant::INT, "xr/openxr/foveation_level", PROPERTY_HINT_ENUM, "Off,Low,Medium,High"), "0");
	GLOBAL_DEF_BASIC("xr/openxr/foveation_dynamic", false);
	GLOBAL_DEF_BASIC("xr/openxr/submit_depth_buffer", false);
	GLOBAL_DEF_BASIC("xr/openxr/startup_alert", true);
	GLOBAL_DEF_BASIC(PropertyInfo(Variant::INT, "xr/openxr/extensions/debug_utils", PROPERTY_HINT_ENUM, "Disabled,Error,Warning,Info,Verbose"), "0");
	GLOBAL_DEF_BASIC(PropertyInfo(Variant::INT, "xr/openxr/extensions/debug_message_types", PROPERTY_HINT_FLAGS, "General,Validation,Performance,Conformance"), "15");
	GLOBAL_DEF_BASIC("xr/openxr/extensions/frame_synthesis", false);
	GLOBAL_DEF_BASIC("xr/openxr/extensions/hand_tracking", false);
	GLOBAL_DEF_BASIC("xr/openxr/extensions/hand_tracking_unobstructed_data_source", false);
	GLOBAL_DEF_BASIC("xr/openxr/extensions/hand_tracking_controller_data_source", false);
	GLOBAL_DEF_RST_BASIC("xr/openxr/extensions/hand_interaction_profile", false);
	GLOBAL_DEF_BASIC("xr/openxr/extensions/spatial_entity/enabled", false);
	GLOBAL_DEF_BASIC("xr/openxr/extensions/spatial_entity/enable_spatial_anchors", false);
	GLOBAL_DEF_BASIC("xr/openxr/extensions/spatial_entity/enable_persistent_anchors", false);
	GLOBAL_DEF_BASIC("xr/openxr/extensions/spatial_entity/enable_builtin_anchor_detection", false);
	GLOBAL_DEF_BASIC("xr/openxr/extensions/spatial_entity/enable_plane_tracking", false);
	GLOBAL_DEF_BASIC("xr/openxr/extensions/spatial_entity/enable_builtin_plane_detection", false);
	GLOBAL_DEF_BASIC("xr/openxr/extensions/spatial_entity/enable_marker_tracking", false);
	GLOBAL_DEF_BASIC("xr/openxr/extensions/spatial_entity/enable_builtin_marker_tracking", false);
	GLOBAL_DEF_BASIC(PropertyInfo(Variant::INT, "xr/openxr/extensions/spatial_entity/aruco_dict", PROPERTY_HINT_ENUM, "4x4 50 IDs,4x4 100 IDs,4x4 250 IDs,4x4 1000 IDs,5x5 50 IDs,5x5 100 IDs,5x5 250 IDs,5x5 1000 IDs,6x6 50 IDs,6x6 100 IDs,6x6 250 IDs,6x6 1000 IDs,7x7 50 IDs,7x7 100 IDs,7x7 250 IDs,7x7 1000 IDs"), "15");
	GLOBAL_DEF_BASIC(PropertyInfo(Variant::INT, "xr/openxr/extensions/spatial_entity/april_tag_dict", PROPERTY_HINT_ENUM, "4x4H5,5x5H9,6x6H10,6x6H11"), "3");
	GLOBAL_DEF_RST_BASIC("xr/openxr/extensions/eye_gaze_interaction", false);
	GLOBAL_DEF_BASIC("xr/openxr/extensions/render_model", false);
	GLOBAL_DEF_BASIC("xr/openxr/binding_modifiers/analog_threshold", false);
	GLOBAL_DEF_RST_BASIC("xr/openxr/binding_modifiers/dpad_binding", false);
}
