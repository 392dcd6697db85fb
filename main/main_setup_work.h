#pragma once

// Working values of one call of the first set-up phase, shared by the files
// that carry out its steps.

#include "core/string/ustring.h"
#include "core/templates/list.h"
#include "core/templates/vector.h"

struct SetupWork {
	const char *execpath = "";
	List<String> args;
	List<String> start_args;
	List<String> user_args;
	String audio_driver;
	String project_path = ".";
	String main_pack;
	String debug_uri;
	Vector<String> breakpoints;
	bool skip_breakpoints = false;
	bool ignore_error_breaks = false;
	String remotefs;
	String remotefs_pass;
	bool quiet_stdout = false;
	int separate_thread_render = -1;
	bool delta_smoothing_override = false;
	bool load_shell_env = false;
	int xr_mode = -1;
	int lsp_port = -1;
	int dap_port = -1;
	bool gpu_abort = false;
	bool gpu_validation = false;
	bool gpu_spirv_debug_info = false;
	bool gpu_extra_memory_tracking = false;
	bool gpu_accurate_breadcrumbs = false;
	int gpu_index = -1;
};

// The steps of the first set-up phase; each returns OK or the error that
// ends set-up.
Error main_parse_command_line(SetupWork &w);
Error main_check_roles_and_remote_fs(SetupWork &w);
Error main_load_project_and_role(SetupWork &w);
void main_setup_timing(SetupWork &w);
void main_setup_core_modules(SetupWork &w);
void main_setup_debugger_and_logging(SetupWork &w);
Error main_setup_output_switches(SetupWork &w);
Error main_setup_rendering(SetupWork &w);
void main_setup_window_and_audio(SetupWork &w);
void main_declare_xr_and_handheld_settings();
