// A host program that drives the engine as a library: the first set-up phase,
// its own extension, the start, frames from its own loop, the application's
// events, the stop and the final clean-up. It prints what each step answers.
//
//   vorel_instance_host <frames> <engine arguments...>

#include "core/extension/vorel_instance.h"
#include "core/string/print_string.h"
#include "main/main.h"
#include "platform/linuxbsd/os_linuxbsd.h"

#include <cstdlib>

static void host_initialize(void *p_userdata, VLExtensionInitializationLevel p_level) {
	print_line(vformat("host extension initialized at level %d", int(p_level)));
}

static void host_deinitialize(void *p_userdata, VLExtensionInitializationLevel p_level) {
	print_line(vformat("host extension deinitialized at level %d", int(p_level)));
}

static int host_frames = 0;

static void host_startup() {
	print_line("host extension startup");
}

static void host_frame() {
	host_frames++;
	if (host_frames <= 2) {
		print_line(vformat("host extension frame %d", host_frames));
	}
}

static void host_shutdown() {
	print_line(vformat("host extension shutdown after %d frames", host_frames));
}

typedef void (*HostRegisterMainLoopCallbacks)(VLExtensionClassLibraryPtr p_library, const VLExtensionMainLoopCallbacks *p_callbacks);

static VLExtensionInterfaceBool host_entry(VLExtensionInterfaceGetProcAddress p_get_proc_address, VLExtensionClassLibraryPtr p_library, VLExtensionInitialization *r_initialization) {
	r_initialization->minimum_initialization_level = VLEXTENSION_INITIALIZATION_CORE;
	r_initialization->userdata = nullptr;
	r_initialization->initialize = host_initialize;
	r_initialization->deinitialize = host_deinitialize;
	const HostRegisterMainLoopCallbacks register_callbacks = reinterpret_cast<HostRegisterMainLoopCallbacks>(p_get_proc_address("register_main_loop_callbacks"));
	if (register_callbacks) {
		static const VLExtensionMainLoopCallbacks callbacks = { host_startup, host_shutdown, host_frame };
		register_callbacks(p_library, &callbacks);
	}
	return 1;
}

int main(int argc, char **argv) {
	if (argc < 2) {
		return 2;
	}
	const int frames = std::atoi(argv[1]);
	OS_LinuxBSD os(argv[0], argc - 2, argv + 2, OS_LinuxBSD::RUN_MODE_HEADLESS);
	if (Main::setup(argv[0], argc - 2, argv + 2, false) != OK) {
		return 3;
	}

	VorelInstance *instance = memnew(VorelInstance);
	print_line(vformat("initialize: %s", instance->initialize(host_entry) ? "true" : "false"));
	print_line(vformat("initialize again: %s", instance->initialize(host_entry) ? "true" : "false"));
	instance->focus_in(); // Not started: nothing happens.
	const bool started = instance->start();
	print_line(vformat("start: %s, started: %s", started ? "true" : "false", instance->is_started() ? "true" : "false"));

	int ran = 0;
	bool quit = false;
	while (started && ran < frames && !quit) {
		quit = instance->iteration();
		ran++;
	}
	print_line(vformat("frames: %d, quit: %s", ran, quit ? "true" : "false"));

	instance->focus_in();
	instance->focus_out();
	instance->pause();
	instance->resume();
	instance->stop();
	instance->stop();
	print_line(vformat("stopped, started: %s", instance->is_started() ? "true" : "false"));
	memdelete(instance);

	Main::cleanup();
	return os.get_exit_code();
}
