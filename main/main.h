#pragma once

#include "core/error/error_list.h"
#include "core/string/ustring.h"
#include "core/templates/vector.h"

#include <cstdint>

// The life of the program: the set-up phases, the frame and the tear-down.
// Everything here runs on the main thread.
class Main {
public:
	enum CLIOptionAvailability : int {
		AVAILABLE_IN_EDITOR_ONLY,
		AVAILABLE_IN_DEBUG_BUILDS,
		AVAILABLE_IN_ALL_BUILDS,
		AVAILABLE_WITH_PATH_OVERRIDES,
		AVAILABILITY_UNMARKED,
	};

	enum CLIScope : int {
		CLI_SCOPE_EDITOR_INSTANCE,
		CLI_SCOPE_RUNNING_PROJECT,
	};

private:
	friend class MainTestAccess;

	static int iterating;
	static uint32_t frame;
	static uint32_t frames;
	static uint64_t last_ticks;
	static bool force_redraw_requested;
	static int hide_print_fps_attempts;

public:
	// The parts of the OS object that only start-up and shut-down touch.
	struct OSAccess;

	static void print_header(bool p_rich);
	static void print_help_copyright(const char *p_notice);
	static void print_help_title(const char *p_title);
	static void print_help_option(const char *p_option, const char *p_description, CLIOptionAvailability p_availability = AVAILABLE_IN_ALL_BUILDS);
	static String format_help_option(const char *p_option);
	static void print_help(const char *p_binary);

	static bool is_cmdline_tool();
	static Vector<String> get_forwardable_cli_arguments(CLIScope p_scope);

	static int test_entrypoint(int p_argc, char *p_argv[], bool &r_tests_need_run);
	static Error setup(const char *p_execpath, int p_argc, char *p_argv[], bool p_second_phase = true);
	static Error setup2(bool p_show_boot_logo = true);
	static String get_rendering_driver_name();
	static String get_locale_override();
	static void setup_boot_logo();
	// The built-in application icon, when nothing else set one.
	static void setup_app_icon();
	static int start();

	static bool iteration();
	static void force_redraw();
	static bool is_iterating();

	static void cleanup(bool p_force = false);
};

// The full version text, with the first 9 digits of the build's revision.
String get_full_version_string();
// Undoes the one escape the command line knows: "%20" for a blank.
String unescape_cmdline(const String &p_str);
// Every file under a folder (recursively, hidden entries skipped) whose
// extension is exactly the given one.
Vector<String> get_files_with_extension(const String &p_root, const String &p_extension);
