// The engine-level built-in settings, declared in this order by the
// constructor of the settings store.

#include "core/config/project_settings.h"

#include "core/io/compression.h"
#include "core/version.h"

#define PI_RANGE(m_type, m_name, m_hint) PropertyInfo(Variant::m_type, m_name, PROPERTY_HINT_RANGE, m_hint)
#define PI_ENUM(m_type, m_name, m_hint) PropertyInfo(Variant::m_type, m_name, PROPERTY_HINT_ENUM, m_hint)

void ProjectSettings::_register_builtin_settings() {
	GLOBAL_DEF_BASIC("application/config/name", "");
	GLOBAL_DEF(PropertyInfo(Variant::DICTIONARY, "application/config/name_localized", PROPERTY_HINT_LOCALIZABLE_STRING), Dictionary());
	GLOBAL_DEF_BASIC(PropertyInfo(Variant::STRING, "application/config/description", PROPERTY_HINT_MULTILINE_TEXT), "");
	GLOBAL_DEF_BASIC("application/config/version", "");
	GLOBAL_DEF_INTERNAL(PropertyInfo(Variant::STRING, "application/config/tags"), PackedStringArray());
	GLOBAL_DEF_BASIC(PropertyInfo(Variant::STRING, "application/run/main_scene", PROPERTY_HINT_FILE, "*.tscn,*.scn,*.res"), "");
	GLOBAL_DEF("application/run/disable_stdout", false);
	GLOBAL_DEF("application/run/disable_stderr", false);
	GLOBAL_DEF("application/run/print_header", true);
	GLOBAL_DEF("application/run/enable_alt_space_menu", false);
	GLOBAL_DEF_RST("application/config/use_hidden_project_data_directory", true);
	GLOBAL_DEF("application/config/use_custom_user_dir", false);
	GLOBAL_DEF("application/config/custom_user_dir_name", "");
	GLOBAL_DEF("application/config/project_settings_override", "");
	GLOBAL_DEF("application/config/disable_project_settings_override", false);

	GLOBAL_DEF("application/run/main_loop_type", "SceneTree");
	GLOBAL_DEF("application/config/auto_accept_quit", true);
	GLOBAL_DEF("application/config/quit_on_go_back", true);

	GLOBAL_DEF_BASIC(PI_ENUM(INT, "accessibility/general/accessibility_support", "Auto (When Screen Reader is Running),Always Active,Disabled"), 0);
	GLOBAL_DEF_BASIC(PI_RANGE(INT, "accessibility/general/updates_per_second", "1,100,1"), 60);

	GLOBAL_DEF_BASIC(PI_RANGE(INT, "display/window/size/viewport_width", "1,7680,1,or_greater"), 1152);
	GLOBAL_DEF_BASIC(PI_RANGE(INT, "display/window/size/viewport_height", "1,4320,1,or_greater"), 648);
	GLOBAL_DEF_BASIC(PI_ENUM(INT, "display/window/size/mode", "Windowed,Minimized,Maximized,Fullscreen,Exclusive Fullscreen"), 0);
	GLOBAL_DEF_BASIC(PI_ENUM(INT, "display/window/size/initial_position_type", "Absolute:0,Center of Primary Screen:1,Center of Other Screen:3,Center of Screen With Mouse Pointer:4,Center of Screen With Keyboard Focus:5"), 1);
	GLOBAL_DEF_BASIC(PropertyInfo(Variant::VECTOR2I, "display/window/size/initial_position"), Vector2i());
	GLOBAL_DEF_BASIC(PI_RANGE(INT, "display/window/size/initial_screen", "0,64,1,or_greater"), 0);
	GLOBAL_DEF_BASIC("display/window/size/resizable", true);
	GLOBAL_DEF_BASIC("display/window/size/borderless", false);
	GLOBAL_DEF("display/window/size/always_on_top", false);
	GLOBAL_DEF("display/window/size/transparent", false);
	GLOBAL_DEF("display/window/size/extend_to_title", false);
	GLOBAL_DEF("display/window/size/no_focus", false);
	GLOBAL_DEF("display/window/size/sharp_corners", false);
	GLOBAL_DEF("display/window/size/minimize_disabled", false);
	GLOBAL_DEF("display/window/size/maximize_disabled", false);
	GLOBAL_DEF(PI_RANGE(INT, "display/window/size/window_width_override", "0,7680,1,or_greater"), 0);
	GLOBAL_DEF(PI_RANGE(INT, "display/window/size/window_height_override", "0,4320,1,or_greater"), 0);

	GLOBAL_DEF("display/window/energy_saving/keep_screen_on", true);
	GLOBAL_DEF("animation/warnings/check_invalid_track_paths", true);
	GLOBAL_DEF("animation/warnings/check_angle_interpolation_type_conflicting", true);
	GLOBAL_DEF_RST("animation/compatibility/default_parent_skeleton_in_mesh_instance_3d", false);

	GLOBAL_DEF_BASIC(PropertyInfo(Variant::STRING, "audio/buses/default_bus_layout", PROPERTY_HINT_FILE, "*.tres"), "res://default_bus_layout.tres");
	GLOBAL_DEF(PI_ENUM(INT, "audio/general/default_playback_type", "Stream,Sample"), 0);
	GLOBAL_DEF(PI_ENUM(INT, "audio/general/default_playback_type.web", "Stream,Sample"), 1);
	GLOBAL_DEF_RST("audio/general/text_to_speech", false);
	GLOBAL_DEF_RST(PI_RANGE(FLOAT, "audio/general/2d_panning_strength", "0,2,0.01"), 0.5f);
	GLOBAL_DEF_RST(PI_RANGE(FLOAT, "audio/general/3d_panning_strength", "0,2,0.01"), 0.5f);
	GLOBAL_DEF(PI_ENUM(INT, "audio/general/ios/session_category", "Ambient,Multi Route,Play and Record,Playback,Record,Solo Ambient"), 0);
	GLOBAL_DEF("audio/general/ios/mix_with_others", false);

	_add_builtin_input_map();

	// Descriptions of settings that start-up declares later wait here for their keys.
	custom_prop_info["display/window/handheld/orientation"] = PI_ENUM(INT, "display/window/handheld/orientation", "Landscape,Portrait,Reverse Landscape,Reverse Portrait,Sensor Landscape,Sensor Portrait,Sensor");
	GLOBAL_DEF("display/window/subwindows/embed_subwindows", true);
	custom_prop_info["display/window/vsync/vsync_mode"] = PI_ENUM(INT, "display/window/vsync/vsync_mode", "Disabled,Enabled,Adaptive,Mailbox");
	GLOBAL_DEF("display/window/frame_pacing/android/enable_frame_pacing", true);
	GLOBAL_DEF(PI_ENUM(INT, "display/window/frame_pacing/android/swappy_mode", "pipeline_forced_on,auto_fps_pipeline_forced_on,auto_fps_auto_pipeline"), 2);
	custom_prop_info["rendering/driver/threads/thread_model"] = PI_ENUM(INT, "rendering/driver/threads/thread_model", "Unsafe (deprecated),Safe,Separate");
	GLOBAL_DEF("physics/2d/run_on_separate_thread", false);
	GLOBAL_DEF("physics/3d/run_on_separate_thread", false);

	GLOBAL_DEF_BASIC(PI_ENUM(STRING, "display/window/stretch/mode", "disabled,canvas_items,viewport"), "canvas_items");
	GLOBAL_DEF_BASIC(PI_ENUM(STRING, "display/window/stretch/aspect", "ignore,keep,keep_width,keep_height,expand"), "keep");
	GLOBAL_DEF_BASIC(PI_RANGE(FLOAT, "display/window/stretch/scale", "0.5,8.0,0.01"), 1.0);
	GLOBAL_DEF_BASIC(PI_ENUM(STRING, "display/window/stretch/scale_mode", "fractional,integer"), "fractional");

	GLOBAL_DEF(PI_RANGE(INT, "debug/settings/profiler/max_functions", "128,65535,1"), 16384);
	GLOBAL_DEF_RST(PI_RANGE(INT, "debug/settings/profiler/max_timestamp_query_elements", "256,65535,1"), 256);

	// The compression module's current values are the defaults.
	GLOBAL_DEF(PropertyInfo(Variant::BOOL, "compression/formats/zstd/long_distance_matching"), Compression::zstd_long_distance_matching);
	GLOBAL_DEF(PI_RANGE(INT, "compression/formats/zstd/compression_level", "1,22,1"), Compression::zstd_level);
	GLOBAL_DEF(PI_RANGE(INT, "compression/formats/zstd/window_log_size", "10,30,1"), Compression::zstd_window_log_size);
	GLOBAL_DEF(PI_RANGE(INT, "compression/formats/zlib/compression_level", "-1,9,1"), Compression::zlib_level);
	GLOBAL_DEF(PI_RANGE(INT, "compression/formats/gzip/compression_level", "-1,9,1"), Compression::gzip_level);

	GLOBAL_DEF("debug/settings/crash_handler/message", String("Please include this when reporting the bug to the project developer."));
	GLOBAL_DEF("debug/settings/crash_handler/message.editor", String("Please include this when reporting the bug on: ") + VOREL_VERSION_WEBSITE "/issues");

	GLOBAL_DEF_RST(PI_ENUM(INT, "rendering/occlusion_culling/bvh_build_quality", "Low,Medium,High"), 2);
	GLOBAL_DEF_RST("rendering/occlusion_culling/jitter_projection", true);

	GLOBAL_DEF_RST("internationalization/rendering/force_right_to_left_layout_direction", false);
	GLOBAL_DEF_BASIC(PI_ENUM(INT, "internationalization/rendering/root_node_layout_direction", "Based on Application Locale,Left-to-Right,Right-to-Left,Based on System Locale"), 0);
	GLOBAL_DEF_BASIC("internationalization/rendering/root_node_auto_translate", true);

	GLOBAL_DEF(PI_RANGE(INT, "gui/timers/incremental_search_max_interval_msec", "0,10000,1,or_greater"), 2000);
	GLOBAL_DEF(PI_RANGE(FLOAT, "gui/timers/tooltip_delay_sec", "0,5,0.01,or_greater"), 0.5);
	GLOBAL_DEF("gui/timers/tooltip_delay_sec.editor_hint", 0.5);

	GLOBAL_DEF("gui/common/drag_threshold", 10);
	GLOBAL_DEF_BASIC("gui/common/snap_controls_to_pixels", true);
	GLOBAL_DEF(PI_ENUM(INT, "gui/common/show_focus_state_on_pointer_event", "Never,Control Supports Keyboard Input,Always"), 1);
	GLOBAL_DEF_BASIC("gui/fonts/dynamic_fonts/use_oversampling", true);

	GLOBAL_DEF_RST(PI_RANGE(INT, "rendering/rendering_device/vsync/frame_queue_size", "2,3,1"), 2);
	GLOBAL_DEF_RST(PI_RANGE(INT, "rendering/rendering_device/vsync/swapchain_image_count", "2,4,1"), 3);
	GLOBAL_DEF(PI_RANGE(INT, "rendering/rendering_device/staging_buffer/block_size_kb", "4,2048,1,or_greater"), 256);
	GLOBAL_DEF(PI_RANGE(INT, "rendering/rendering_device/staging_buffer/max_size_mb", "1,1024,1,or_greater"), 128);
	GLOBAL_DEF(PI_RANGE(INT, "rendering/rendering_device/staging_buffer/texture_upload_region_size_px", "1,256,1,or_greater"), 64);
	GLOBAL_DEF(PI_RANGE(INT, "rendering/rendering_device/staging_buffer/texture_download_region_size_px", "1,256,1,or_greater"), 64);
	GLOBAL_DEF_RST(PropertyInfo(Variant::BOOL, "rendering/rendering_device/pipeline_cache/enable"), true);
	GLOBAL_DEF(PI_RANGE(FLOAT, "rendering/rendering_device/pipeline_cache/save_chunk_size_mb", "0.000001,64.0,0.001,or_greater"), 3.0);
	GLOBAL_DEF(PI_RANGE(INT, "rendering/rendering_device/vulkan/max_descriptors_per_pool", "1,256,1,or_greater"), 64);

	GLOBAL_DEF_RST("rendering/rendering_device/d3d12/max_resource_descriptors", 65536);
	custom_prop_info["rendering/rendering_device/d3d12/max_resource_descriptors"] = PI_RANGE(INT, "rendering/rendering_device/d3d12/max_resource_descriptors", "512,1000000");
	GLOBAL_DEF_RST("rendering/rendering_device/d3d12/max_sampler_descriptors", 1024);
	custom_prop_info["rendering/rendering_device/d3d12/max_sampler_descriptors"] = PI_RANGE(INT, "rendering/rendering_device/d3d12/max_sampler_descriptors", "256,2048");
	GLOBAL_DEF_RST(PI_RANGE(INT, "rendering/rendering_device/d3d12/agility_sdk_version", "0,10000,1,or_greater,hide_control"), 618);

	GLOBAL_DEF_BASIC(PI_ENUM(INT, "rendering/textures/canvas_textures/default_texture_filter", "Nearest,Linear,Linear Mipmap,Nearest Mipmap"), 1);
	GLOBAL_DEF_BASIC(PI_ENUM(INT, "rendering/textures/canvas_textures/default_texture_repeat", "Disable,Enable,Mirror"), 0);

	GLOBAL_DEF("collada/use_ambient", false);

	GLOBAL_DEF_BASIC("input_devices/pointing/android/enable_long_press_as_right_click", false);
	GLOBAL_DEF_BASIC("input_devices/pointing/android/enable_pan_and_scale_gestures", false);
	GLOBAL_DEF_BASIC(PI_ENUM(INT, "input_devices/pointing/android/rotary_input_scroll_axis", "Horizontal,Vertical"), 1);
	GLOBAL_DEF("input_devices/pointing/android/override_volume_buttons", false);
	GLOBAL_DEF_BASIC("input_devices/pointing/android/disable_scroll_deadzone", false);

	GLOBAL_DEF_INTERNAL("application/config/features", PackedStringArray());
	GLOBAL_DEF_INTERNAL("internationalization/locale/translation_remaps", PackedStringArray());
	GLOBAL_DEF_INTERNAL("internationalization/locale/translations", PackedStringArray());
	GLOBAL_DEF_INTERNAL("internationalization/locale/translations_pot_files", PackedStringArray());
	GLOBAL_DEF_INTERNAL("internationalization/locale/translation_add_builtin_strings_to_pot", false);

	GLOBAL_DEF("navigation/world/map_use_async_iterations", true);
	GLOBAL_DEF("navigation/world/region_use_async_iterations", true);
	GLOBAL_DEF("navigation/avoidance/thread_model/avoidance_use_multiple_threads", true);
	GLOBAL_DEF("navigation/avoidance/thread_model/avoidance_use_high_priority_threads", true);
	GLOBAL_DEF("navigation/pathfinding/max_threads", 4);
	GLOBAL_DEF("navigation/baking/use_crash_prevention_checks", true);
	GLOBAL_DEF("navigation/baking/thread_model/baking_use_multiple_threads", true);
	GLOBAL_DEF("navigation/baking/thread_model/baking_use_high_priority_threads", true);
	GLOBAL_DEF("navigation/2d/warnings/navmesh_edge_merge_errors", true);
	GLOBAL_DEF("navigation/2d/warnings/navmesh_cell_size_mismatch", true);
	GLOBAL_DEF("navigation/3d/warnings/navmesh_edge_merge_errors", true);
	GLOBAL_DEF("navigation/3d/warnings/navmesh_cell_size_mismatch", true);

	add_hidden_prefix("input/");
}
