// Program entry for Linux and *BSD.

#include "core/input/input.h"
#include "core/os/main_loop.h"
#include "main/main.h"
#include "platform/linuxbsd/os_linuxbsd.h"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// Runs the program to its end: set-up, the start, the frames, the tear-down.
void run(OS_LinuxBSD &p_os, const char *p_execpath, int p_argc, char **p_argv) {
	const Error err = Main::setup(p_execpath, p_argc, p_argv, true);
	if (err != OK) {
		p_os.set_exit_code(err == ERR_HELP ? 0 : 1);
		return;
	}

	const int start_result = Main::start();
	if (start_result != 0) {
		p_os.set_exit_code(1);
	}

	MainLoop *main_loop = p_os.get_main_loop();
	if (start_result == 0 && main_loop) {
		main_loop->initialize();
		while (true) {
			if (Input *input = Input::get_singleton()) {
				input->flush_buffered_events();
			}
			if (Main::iteration()) {
				break;
			}
		}
		main_loop->finalize();
	}
	Main::cleanup(false);
}

} // namespace

int main(int argc, char **argv) {
	// Waiting for a native debugger: "--os-debug [ms]" is taken out of the
	// arguments and waits 5 seconds unless a time follows.
	int debugger_wait_ms = 0;
	char **filtered = static_cast<char **>(std::calloc(size_t(argc) + 1, sizeof(char *)));
	int filtered_count = 0;
	for (int i = 0; i < argc; i++) {
		if (i > 0 && std::strcmp(argv[i], "--os-debug") == 0) {
			debugger_wait_ms = 5000;
			if (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0) {
				debugger_wait_ms = std::atoi(argv[i + 1]);
				i++;
			}
			continue;
		}
		filtered[filtered_count++] = argv[i];
	}

	OS_LinuxBSD os;

	if (debugger_wait_ms > 0) {
		usleep(useconds_t(debugger_wait_ms) * 1000);
	}

	bool tests_need_run = false;
	const int test_result = Main::test_entrypoint(argc, argv, tests_need_run);
	if (tests_need_run) {
		std::free(filtered);
		return test_result;
	}

	run(os, filtered[0], filtered_count - 1, filtered + 1);
	const int exit_code = os.get_exit_code();
	std::free(filtered);
	return exit_code;
}
