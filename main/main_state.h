#pragma once

// The start-up state shared by the set-up phases, the start, the frame and
// the tear-down. Only the files of main/ include this.

#include "core/math/vector2.h"
#include "core/math/rect2i.h"
#include "core/math/vector2i.h"
#include "core/string/ustring.h"
#include "core/templates/hash_map.h"
#include "core/templates/vector.h"
#include "main/main.h"
#include "main/main_timer_sync.h"
#include "core/os/os.h"

class Engine;
class InputMap;
class ProjectSettings;
class TranslationServer;
class Performance;
class PackedData;
class ZipArchive;
class MessageQueue;
class Input;
class RotatedFileLogger;
class DisplayServer;
class RenderingServer;
class AudioServer;
class TextServerManager;
class PhysicsServer2DManager;
class PhysicsServer2D;
class PhysicsServer3DManager;
class PhysicsServer3D;
class XRServer;
class MovieWriter;
class CameraServer;

struct MainState {
	// Core objects.
	Engine *engine = nullptr;
	InputMap *input_map = nullptr;
	ProjectSettings *globals = nullptr;
	TranslationServer *translation_server = nullptr;
	Performance *performance = nullptr;
	PackedData *packed_data = nullptr;
	ZipArchive *zip_packed_data = nullptr;
	MessageQueue *message_queue = nullptr;
	Input *input = nullptr;
	// Owned by the OS object; closed at shut-down while objects still exist.
	RotatedFileLogger *file_logger = nullptr;

	// Servers made by the second phase.
	TextServerManager *tsman = nullptr;
	PhysicsServer2DManager *physics_server_2d_manager = nullptr;
	PhysicsServer2D *physics_server_2d = nullptr;
	PhysicsServer3DManager *physics_server_3d_manager = nullptr;
	PhysicsServer3D *physics_server_3d = nullptr;
	XRServer *xr_server = nullptr;
	CameraServer *camera_server = nullptr;
	// Not owned: the registry's writer for the movie file, when one is written.
	MovieWriter *movie_writer = nullptr;
	// "--xr-mode": -1 when not given.
	int32_t xr_mode = -1;
	DisplayServer *display_server = nullptr;
	RenderingServer *rendering_server = nullptr;
	AudioServer *audio_server = nullptr;
	// The early editor settings' accessibility choice and tablet driver.
	int32_t editor_accessibility_mode = 0;
	int32_t editor_tablet_driver_idx = -1;

	// Role.
	bool editor = false;
	bool project_manager = false;
	bool project_manager_skip_auto_open = false;
	bool project_manager_quib_dev_hub = false;
	bool recovery_mode = false;
	bool cmdline_tool = false;
	bool found_project = false;
	bool show_help = false;

	// Tool requests.
	bool auto_build_solutions = false;
	bool dump_vlextension_interface_header = false;
	bool dump_vlextension_interface = false;
	bool dump_extension_api = false;
	bool include_docs_in_extension_api_dump = false;
	bool validate_extension_api = false;
	bool wait_for_import = false;
	String validate_extension_api_file;
	int32_t converter_max_kb_file = 4096;
	int32_t converter_max_line_length = 100000;

	// Drivers.
	String display_driver;
	String tablet_driver;
	String text_driver;
	String rendering_driver;
	String rendering_method;
	int32_t audio_driver_idx = -1;
	int32_t text_driver_idx = -1;

	// Window.
	Vector2i window_size = Vector2i(1152, 648);
	int32_t window_mode = 0;
	uint32_t window_flags = 0;
	int32_t window_vsync_mode = 1;
	int32_t window_orientation = 0;
	int32_t init_screen = -2;
	Vector2 init_custom_pos;
	bool init_use_custom_screen = false;
	bool init_use_custom_pos = false;
	bool init_fullscreen = false;
	bool init_maximized = false;
	bool init_windowed = false;
	bool init_always_on_top = false;
	bool force_res = false;
	bool single_window = false;
	bool accessibility_mode_set = false;
	bool use_custom_res = true;
	int32_t accessibility_mode = 0;
	int64_t init_embed_parent_window_id = 0;
	bool init_expand_to_title = false;
	int32_t init_display_scale = 0;
	float init_custom_scale = 1.0f;
	bool restore_editor_window_layout = true;

	// Run.
	uint64_t quit_after = 0;
	uint32_t frame_delay = 0;
	int32_t max_fps = -1;
	int32_t fixed_fps = -1;
	int32_t audio_output_latency = 0;
	int64_t editor_pid = 0;
	bool disable_render_loop = false;
	bool disable_vsync = false;
	bool print_fps = false;
	bool editor_pseudolocalization = false;
	bool profile_gpu = false;
	bool use_debug_profiler = false;
	bool single_threaded_scene = false;
	bool debug_collisions = false;
	bool debug_paths = false;
	bool debug_navigation = false;
	bool debug_avoidance = false;
	bool debug_canvas_item_redraw = false;
	bool debug_mute_audio = false;
	String locale;
	String log_file;
	String debug_server_uri;

	// Longest times of the current statistics window, microseconds.
	uint64_t process_max = 0;
	uint64_t physics_process_max = 0;
	uint64_t navigation_process_max = 0;

	HashMap<Main::CLIScope, Vector<String>> forwardable_cli_arguments;

	MainTimerSync main_timer_sync;
	bool start_success = false;
};

extern MainState main_state;

extern const char *const NULL_DISPLAY_DRIVER;
extern const char *const EMBEDDED_DISPLAY_DRIVER;
extern const char *const NULL_AUDIO_DRIVER;

// The benchmark pairs of start-up and shut-down.
void main_benchmark_begin(const char *p_context, const char *p_what);
void main_benchmark_end(const char *p_context, const char *p_what);

// The registered display servers and audio drivers, in registry order.
struct MainDisplayDriverInfo {
	String name;
	Vector<String> rendering_drivers;
};
Vector<MainDisplayDriverInfo> main_display_drivers();
Vector<String> main_audio_driver_names();

// "'a', 'b' and 'c'": names in single quotes for the lists of valid values.
String main_quoted_list(const Vector<String> &p_names);

struct Main::OSAccess {
	static OS *os() { return OS::get_singleton(); }
	static bool &verbose_stdout() { return os()->_verbose_stdout; }
	static bool &debug_stdout() { return os()->_debug_stdout; }
	static bool &writing_movie() { return os()->_writing_movie; }
	static bool &in_editor() { return os()->_in_editor; }
	static bool &embedded_in_editor() { return os()->_embedded_in_editor; }
	static bool &allow_hidpi() { return os()->_allow_hidpi; }
	static bool &allow_layered() { return os()->_allow_layered; }
	static bool &separate_thread_render() { return os()->_separate_thread_render; }
	static void set_cmdline(const char *p_execpath, const Vector<String> &p_args, const Vector<String> &p_user_args) { os()->set_cmdline(p_execpath, p_args, p_user_args); }
	static void clear_cmdline() {
		os()->_cmdline.clear();
		os()->_user_args.clear();
		os()->_execpath = "";
	}
	static void initialize() { os()->initialize(); }
	static void initialize_joypads() { os()->initialize_joypads(); }
	static void set_main_loop(MainLoop *p_main_loop) { os()->set_main_loop(p_main_loop); }
	static void delete_main_loop() { os()->delete_main_loop(); }
	static void finalize() { os()->finalize(); }
	static void finalize_core() { os()->finalize_core(); }
};

// Closes the file log before the object database goes away.
void main_close_file_logger();

// Deletes an owned object, if any, and clears the pointer.
template <typename T>
void main_delete_owned(T *&r_ptr) {
	if (r_ptr) {
		memdelete(r_ptr);
		r_ptr = nullptr;
	}
}

// The role options that both the command-line walk and the start read:
// sets the roles of the option and answers whether it was one.
bool main_apply_role_option(const String &p_arg);

// The helpers that create and destroy servers, shared by the second phase
// and the tear-down.
void initialize_physics();
void finalize_physics();
// Native extensions follow the engine's initialisation levels (servers 1,
// scene 2, editor 3): up to a level from just below it, and back down from it.
void main_extensions_initialize(int p_level);
void main_extensions_deinitialize(int p_level);
void finalize_display();

// Keeps a window inside a screen's usable rectangle: moved in first, then
// shrunk, never below its minimum size. Answers whether anything changed.
bool main_fit_window_to_screen(const Rect2i &p_usable, const Size2i &p_min_size, Point2i &r_position, Size2i &r_size);
