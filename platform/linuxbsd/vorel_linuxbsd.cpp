// Program entry for Linux and *BSD.

#include "core/profiling/profiling.h"
#include "main/main.h"
#include "platform/linuxbsd/os_linuxbsd.h"
#include "platform/linuxbsd/x11/display_server_x11.h"

#include <cstdlib>
#include <cstring>

int main(int argc, char **argv) {
	vorel_init_profiler();
	// Windows on X ahead of the headless back end.
	DisplayServerX11::register_x11_driver();

	// Waiting for a native debugger: "--os-debug [ms]" is taken out of the
	// arguments and waits 5 seconds unless a time follows.
	int debugger_wait_ms = 0;
	char **filtered = static_cast<char **>(std::calloc(size_t(argc) + 1, sizeof(char *)));
	int filtered_count = 0;
	// The run mode follows from the arguments that pass.
	bool embedded = false;
	bool headless = false;
	for (int i = 0; i < argc; i++) {
		if (i > 0 && std::strcmp(argv[i], "--os-debug") == 0) {
			debugger_wait_ms = 5000;
			if (i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0) {
				debugger_wait_ms = std::atoi(argv[i + 1]);
				i++;
			}
			continue;
		}
		if (std::strcmp(argv[i], "--embedded") == 0) {
			embedded = true;
		} else if (OS_LinuxBSD::is_headless_arg(argv[i])) {
			headless = true;
		} else if (std::strcmp(argv[i], "--display-driver") == 0 && i + 1 < argc && std::strcmp(argv[i + 1], "headless") == 0) {
			headless = true;
		}
		filtered[filtered_count++] = argv[i];
	}

	const OS_LinuxBSD::RunMode mode = embedded ? OS_LinuxBSD::RUN_MODE_EMBEDDED : (headless ? OS_LinuxBSD::RUN_MODE_HEADLESS : OS_LinuxBSD::RUN_MODE_WINDOWED);
	OS_LinuxBSD os(filtered[0], filtered_count - 1, filtered_count > 1 ? filtered + 1 : nullptr, mode);

	if (debugger_wait_ms > 0) {
		os.wait_for_debugger(uint32_t(debugger_wait_ms));
	}

	bool tests_need_run = false;
	const int test_result = Main::test_entrypoint(argc, argv, tests_need_run);
	if (tests_need_run) {
		std::free(filtered);
		vorel_cleanup_profiler();
		return test_result;
	}

	os.run();
	const int exit_code = os.get_exit_code();
	std::free(filtered);
	vorel_cleanup_profiler();
	return exit_code;
}
