// The run modes of the Linux program, its run loop, and the application
// events: quit requests by signal, documents opened with the program, focus.

#include "platform/linuxbsd/os_linuxbsd.h"

#include "core/error/error_macros.h"
#include "core/input/input.h"
#include "core/os/main_loop.h"
#include "main/main.h"
#include "scene/main/node.h"
#include "servers/display/display_server.h"

#include <csignal>
#include <cstring>
#include <ctime>

const char *const OS_LinuxBSD::headless_args[OS_LinuxBSD::HEADLESS_ARG_COUNT] = {
	"--headless",
	"-h",
	"--help",
	"/?",
	"--version",
	"--dump-vlextension-interface",
	"--dump-extension-api",
	"--dump-vlextension-interface-json",
	"--dump-extension-api-with-docs",
	"--validate-extension-api",
	"--convert-3to4",
	"--validate-conversion-3to4",
	"--doctool",
	"--test",
};

bool OS_LinuxBSD::is_headless_arg(const char *p_arg) {
	for (const char *arg : headless_args) {
		if (std::strcmp(p_arg, arg) == 0) {
			return true;
		}
	}
	return false;
}

// Set by the signal handlers, read by the run loop on the main thread.
static volatile sig_atomic_t sig_received = 0;
static volatile sig_atomic_t quit_requested = 0;

static struct sigaction previous_interrupt_action;
static struct sigaction previous_term_action;
static struct sigaction previous_hangup_action;

static void handle_interrupt(int p_signal) {
	if (p_signal == SIGINT) {
		sig_received = 1;
	}
}

static void handle_quit_request(int p_signal) {
	quit_requested = 1;
}

bool OS_LinuxBSD::_take_interrupt() {
	const bool received = sig_received != 0;
	sig_received = 0;
	return received;
}

bool OS_LinuxBSD::_take_quit_request() {
	const bool requested = quit_requested != 0;
	quit_requested = 0;
	return requested;
}

void OS_LinuxBSD::_install_signal_handlers() {
	sig_received = 0;
	quit_requested = 0;
	struct sigaction action;
	std::memset(&action, 0, sizeof(action));
	sigemptyset(&action.sa_mask);
	action.sa_handler = handle_interrupt;
	sigaction(SIGINT, &action, &previous_interrupt_action);
	action.sa_handler = handle_quit_request;
	sigaction(SIGTERM, &action, &previous_term_action);
	sigaction(SIGHUP, &action, &previous_hangup_action);
	signal_handlers_installed = true;
}

void OS_LinuxBSD::_restore_signal_handlers() {
	if (!signal_handlers_installed) {
		return;
	}
	sigaction(SIGINT, &previous_interrupt_action, nullptr);
	sigaction(SIGTERM, &previous_term_action, nullptr);
	sigaction(SIGHUP, &previous_hangup_action, nullptr);
	signal_handlers_installed = false;
}

void OS_LinuxBSD::run() {
	if (run_mode == RUN_MODE_WINDOWED) {
		_run_windowed();
	} else {
		_run_headless_or_embedded();
	}
}

// The windowed mode: the engine starts once the application is up, a tick
// runs a frame, and the tear-down follows the end of the loop.
void OS_LinuxBSD::_run_windowed() {
	start_main();
	while (!should_terminate) {
		wait_for_frame_or_events();
		_tick();
	}
	cleanup();
}

void OS_LinuxBSD::add_frame_delay(bool p_can_draw, bool p_wake_for_events) {
	if (!p_wake_for_events) {
		OS_Unix::add_frame_delay(p_can_draw, false);
		return;
	}
	const uint64_t delay = get_frame_delay(p_can_draw);
	if (delay == 0) {
		return;
	}
	// Replaces a wake-up still pending.
	frame_wait_until_usec = MAX(get_ticks_usec() + delay, uint64_t(1));
}

void OS_LinuxBSD::wait_for_frame_or_events() {
	if (frame_wait_until_usec == 0) {
		return;
	}
	const uint64_t now = get_ticks_usec();
	if (now < frame_wait_until_usec) {
		const uint64_t remaining = frame_wait_until_usec - now;
		struct timespec requested = { static_cast<time_t>(remaining / 1000000), static_cast<long>(remaining % 1000000) * 1000 };
		// A signal ends the sleep early: its handler has run and the tick
		// that follows answers it; the wake-up then stays pending.
		if (nanosleep(&requested, nullptr) == -1) {
			return;
		}
	}
	frame_wait_until_usec = 0;
}

void OS_LinuxBSD::start_main() {
	const Error err = Main::setup(execpath, cmd_argc, cmd_argv, true);
	if (err != OK) {
		set_exit_code(err == ERR_HELP ? 0 : 1);
		terminate();
		return;
	}
	main_started = true;
	if (Main::start() != 0) {
		set_exit_code(1);
		terminate();
		return;
	}
	if (!main_loop) {
		terminate();
		return;
	}
	main_loop->initialize();
}

void OS_LinuxBSD::_tick() {
	if (DisplayServer *ds = DisplayServer::get_singleton()) {
		ds->process_events();
	}
	process_joypads();
	if (_take_quit_request()) {
		application_should_terminate();
	}
	if (Main::iteration() || _take_interrupt()) {
		terminate();
	}
}

void OS_LinuxBSD::terminate() {
	should_terminate = true;
}

void OS_LinuxBSD::cleanup() {
	if (main_loop) {
		main_loop->finalize();
	}
	if (main_started) {
		Main::cleanup(false);
		main_started = false;
	}
}

void OS_LinuxBSD::_run_headless_or_embedded() {
	const Error err = Main::setup(execpath, cmd_argc, cmd_argv, true);
	if (err != OK) {
		set_exit_code(err == ERR_HELP ? 0 : 1);
		return;
	}
	const int start_result = Main::start();
	if (start_result != 0) {
		set_exit_code(1);
	}
	DisplayServer *ds = DisplayServer::get_singleton();
	if (run_mode == RUN_MODE_EMBEDDED && (!ds || ds->get_name() != "embedded")) {
		// No embedding display server on this platform yet. The engine is up,
		// so it is torn down: left to the exit it would outlive what it uses.
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Method/function failed.", "DisplayServerEmbedded is not initialized.");
		set_exit_code(1);
		Main::cleanup(false);
		return;
	}

	if (start_result == 0 && main_loop) {
		main_loop->initialize();
		while (true) {
			if (run_mode == RUN_MODE_HEADLESS) {
				// Controllers still count without a window (a game server's
				// console); their events are parsed and then flushed.
				process_joypads();
				if (Input *input = Input::get_singleton()) {
					input->flush_buffered_events();
				}
			} else {
				ds->process_events();
				process_joypads();
			}
			if (Main::iteration()) {
				break;
			}
		}
		main_loop->finalize();
	}
	Main::cleanup(false);
}

bool OS_LinuxBSD::application_should_terminate() {
	if (should_terminate) {
		return true;
	}
	// The engine decides: the close request is what the main window would get.
	if (main_loop) {
		main_loop->notification(Node::NOTIFICATION_WM_CLOSE_REQUEST);
	}
	return false;
}

void OS_LinuxBSD::application_did_become_active() {
	if (main_loop) {
		main_loop->notification(MainLoop::NOTIFICATION_APPLICATION_FOCUS_IN);
	}
}

void OS_LinuxBSD::application_did_resign_active() {
	if (main_loop) {
		main_loop->notification(MainLoop::NOTIFICATION_APPLICATION_FOCUS_OUT);
	}
}

void OS_LinuxBSD::show_about() {
	if (main_loop) {
		main_loop->notification(MainLoop::NOTIFICATION_WM_ABOUT);
	}
}

// Decodes the "%XX" escapes of a "file:" address's path.
static String _file_url_path(const String &p_url) {
	String rest = p_url.substr(5); // After "file:".
	if (rest.begins_with("//")) {
		// "file://host/path": only the local host is ours.
		const int slash = rest.find_char('/', 2);
		rest = slash < 0 ? String("/") : rest.substr(slash);
	}
	return rest.uri_file_decode();
}

Vector<String> OS_LinuxBSD::_document_arguments(const Vector<String> &p_items, bool p_urls) {
	Vector<String> args;
	for (const String &item : p_items) {
		if (item.to_lower().begins_with("file:")) {
			args.push_back(_file_url_path(item));
		} else if (p_urls) {
			args.push_back(vformat("--uri=\"%s\"", item));
		} else {
			args.push_back(item);
		}
	}
	return args;
}

void OS_LinuxBSD::open_urls(const Vector<String> &p_urls) {
	_open_arguments(_document_arguments(p_urls, true));
}

void OS_LinuxBSD::open_files(const Vector<String> &p_paths) {
	_open_arguments(_document_arguments(p_paths, false));
}

void OS_LinuxBSD::_open_arguments(const Vector<String> &p_args) {
	if (p_args.is_empty()) {
		return;
	}
	if (main_loop) {
		create_instance(p_args);
	} else if (get_cmd_argc() == 0) {
		set_cmdline_platform_args(p_args);
	}
}

Error OS_LinuxBSD::create_instance(const Vector<String> &p_arguments, ProcessID *r_child_id) {
	for (const String &arg : p_arguments) {
		if (is_headless_arg(arg.utf8().get_data())) {
			return OS_Unix::create_process(get_executable_path(), p_arguments, r_child_id, false);
		}
	}
	// Run from an AppImage, the image is what starts again: the executable
	// inside it lives in a mount that goes away with this process.
	const String image = get_environment("APPIMAGE");
	if (!image.is_empty() && image.is_absolute_path()) {
		return create_process(image, p_arguments, r_child_id, false);
	}
	return create_process(get_executable_path(), p_arguments, r_child_id, false);
}

Error OS_LinuxBSD::open_with_program(const String &p_program_path, const Vector<String> &p_paths) {
	ERR_FAIL_COND_V(p_program_path.is_empty(), ERR_INVALID_PARAMETER);
	return OS_Unix::create_process(p_program_path, p_paths, nullptr, false);
}
