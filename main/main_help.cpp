#include "main/main.h"
#include "main/main_state.h"

#include "core/config/engine.h"
#include "core/os/os.h"
#include "core/os/time.h"
#include "core/version.h"

String get_full_version_string() {
	String hash = String(VOREL_VERSION_HASH);
	if (!hash.is_empty()) {
		hash = "." + hash.left(9);
	}
	return String(VOREL_VERSION_FULL_CONFIG) + hash;
}

String unescape_cmdline(const String &p_str) {
	return p_str.replace("%20", " ");
}

bool Main::is_cmdline_tool() {
	return main_state.cmdline_tool;
}

Vector<String> Main::get_forwardable_cli_arguments(CLIScope p_scope) {
	if (!main_state.forwardable_cli_arguments.has(p_scope)) {
		main_state.forwardable_cli_arguments.insert(p_scope, Vector<String>());
	}
	return main_state.forwardable_cli_arguments[p_scope];
}

void Main::print_header(bool p_rich) {
	const String execpath = OS::get_singleton()->get_executable_path();
	const String build_time = Time::get_singleton() ? Time::get_singleton()->get_datetime_string_from_unix_time(VOREL_VERSION_TIMESTAMP, true) : String();
	if (p_rich) {
		Engine::get_singleton()->print_header_rich("\u001b[38;5;39m" + String(VOREL_VERSION_NAME) + "\u001b[0m v" + get_full_version_string() + " (" + build_time + " UTC) - \u001b[4m" + String(VOREL_VERSION_WEBSITE));
	} else {
		Engine::get_singleton()->print_header(String(VOREL_VERSION_NAME) + " v" + get_full_version_string() + " (" + build_time + " UTC) - " + String(VOREL_VERSION_WEBSITE));
	}
	if (!execpath.is_empty()) {
		Engine::get_singleton()->print_header("Executable Path: " + execpath);
	}
}

void Main::print_help_copyright(const char *p_notice) {
	OS::get_singleton()->print("\u001b[90m%s\u001b[0m\n", p_notice);
}

void Main::print_help_title(const char *p_title) {
	OS::get_singleton()->print("\n\u001b[1;93m%s:\u001b[0m\n", p_title);
}

String Main::format_help_option(const char *p_option) {
	return (String(p_option)
					.rpad(32)
					.replace("[", "\u001b[96m[")
					.replace("]", "]\u001b[0m")
					.replace("<", "\u001b[95m<")
					.replace(">", ">\u001b[0m"));
}

void Main::print_help_option(const char *p_option, const char *p_description, CLIOptionAvailability p_availability) {
	const bool option_empty = (p_option && !p_option[0]);
	if (!option_empty) {
		const char *availability_badge = "";
		switch (p_availability) {
			case AVAILABLE_IN_EDITOR_ONLY:
				availability_badge = "\u001b[1;91mE";
				break;
			case AVAILABLE_IN_DEBUG_BUILDS:
				availability_badge = "\u001b[1;94mD";
				break;
			case AVAILABLE_IN_ALL_BUILDS:
				availability_badge = "\u001b[1;92mR";
				break;
			case AVAILABLE_WITH_PATH_OVERRIDES:
				availability_badge = "\u001b[1;93mX";
				break;
			case AVAILABILITY_UNMARKED:
				availability_badge = " ";
				break;
		}
		OS::get_singleton()->print("  \u001b[92m%s  %s\u001b[0m  %s", format_help_option(p_option).utf8().get_data(), availability_badge, p_description);
	} else {
		// The continuation of the previous option's description.
		OS::get_singleton()->print("  \u001b[92m%s   \u001b[0m  \u001b[90m%s", format_help_option("").utf8().get_data(), p_description);
	}
}

void Main::print_help(const char *p_binary) {
	print_header(true);
	print_help_copyright("Free and open source software under the terms of the MIT license.");
	print_help_copyright("(c) the Quib Engine contributors.");

	print_help_title("Usage");
	OS::get_singleton()->print("  %s \u001b[96m[options] [path to \"project.vorel\" or \"project.quib\" file]\u001b[0m\n", p_binary);

	print_help_title("Option legend (this build = editor)");
	OS::get_singleton()->print("  \u001b[1;92mR\u001b[0m  Available in editor builds, debug export templates and release export templates.\n");
	OS::get_singleton()->print("  \u001b[1;94mD\u001b[0m  Available in editor builds and debug export templates only.\n");
	OS::get_singleton()->print("  \u001b[1;93mX\u001b[0m  Only available in editor builds, and export templates compiled with `disable_path_overrides=false`.\n");
	OS::get_singleton()->print("  \u001b[1;91mE\u001b[0m  Only available in editor builds.\n");

	print_help_title("General options");
	print_help_option("-h, --help", "Display this help message.\n");
	print_help_option("--version", "Display the version string.\n");
	print_help_option("-v, --verbose", "Use verbose stdout mode.\n");
	print_help_option("--quiet", "Quiet mode, silences stdout messages. Errors are still displayed.\n");
	print_help_option("--no-header", "Do not print engine version and rendering driver/method header on startup.\n");

	print_help_title("Run options");
	print_help_option("--, ++", "Separator for user-provided arguments. Following arguments are not used by the engine, but can be read from `OS.get_cmdline_user_args()`.\n");
	print_help_option("-e, --editor", "Start the editor instead of running the scene.\n", AVAILABLE_IN_EDITOR_ONLY);
	print_help_option("-p, --project-manager", "Start the project manager, even if a project is auto-detected.\n", AVAILABLE_IN_EDITOR_ONLY);
	print_help_option("--project-manager-no-auto-open", "Start the project manager without auto-opening the last project.\n", AVAILABLE_IN_EDITOR_ONLY);
	print_help_option("--quib-dev-hub", "Start QUIB DEV HUB (Quib Engine builds manager).\n", AVAILABLE_IN_EDITOR_ONLY);
	print_help_option("--recovery-mode", "Start the editor in recovery mode, which disables features that can typically cause startup crashes, such as tool scripts, editor plugins, VLExtension addons, and others.\n", AVAILABLE_IN_EDITOR_ONLY);
	print_help_option("--debug-server <uri>", "Start the editor debug server (<protocol>://<host/IP>[:port], e.g. tcp://127.0.0.1:6007)\n", AVAILABLE_IN_EDITOR_ONLY);
	print_help_option("--dap-port <port>", "Use the specified port for the VLScript Debug Adapter Protocol. Recommended port range [1024, 49151].\n", AVAILABLE_IN_EDITOR_ONLY);
	print_help_option("--lsp-port <port>", "Use the specified port for the VLScript Language Server Protocol. Recommended port range [1024, 49151].\n", AVAILABLE_IN_EDITOR_ONLY);
	print_help_option("--quit", "Quit after the first iteration.\n");
	print_help_option("--quit-after <int>", "Quit after the given number of iterations. Set to 0 to disable.\n");
	print_help_option("-l, --language <locale>", "Use a specific locale (<locale> being a two-letter code).\n");
	print_help_option("--path <directory>", "Path to a project (<directory> must contain a \"project.vorel\" or \"project.quib\" file).\n", AVAILABLE_WITH_PATH_OVERRIDES);
	print_help_option("--scene <path>", "Path or UID of a scene in the project that should be started.\n", AVAILABLE_WITH_PATH_OVERRIDES);
	print_help_option("--main-pack <file>", "Path to a pack (.pck) file to load.\n", AVAILABLE_WITH_PATH_OVERRIDES);
	print_help_option("--render-thread <mode>", "Render thread mode (\"unsafe\" [deprecated], \"safe\", \"separate\").\n");
	print_help_option("--remote-fs <address>", "Remote filesystem (<host/IP>[:<port>] address).\n", AVAILABLE_IN_DEBUG_BUILDS);
	print_help_option("--remote-fs-password <password>", "Password for remote filesystem.\n", AVAILABLE_IN_DEBUG_BUILDS);

	print_help_option("--audio-driver <driver>", "Audio driver [");
	const Vector<String> audio_drivers = main_audio_driver_names();
	for (int i = 0; i < audio_drivers.size(); i++) {
		OS::get_singleton()->print("%s\"%s\"", i > 0 ? ", " : "", audio_drivers[i].utf8().get_data());
	}
	OS::get_singleton()->print("].\n");

	print_help_option("--display-driver <driver>", "Display driver (and rendering driver) [");
	const Vector<MainDisplayDriverInfo> display_drivers = main_display_drivers();
	for (int i = 0; i < display_drivers.size(); i++) {
		OS::get_singleton()->print("%s\"%s\" (", i > 0 ? ", " : "", display_drivers[i].name.utf8().get_data());
		const Vector<String> &rendering_drivers = display_drivers[i].rendering_drivers;
		for (int j = 0; j < rendering_drivers.size(); j++) {
			OS::get_singleton()->print("%s\"%s\"", j > 0 ? ", " : "", rendering_drivers[j].utf8().get_data());
		}
		OS::get_singleton()->print(")");
	}
	OS::get_singleton()->print("].\n");
	print_help_option("--audio-output-latency <ms>", "Override audio output latency in milliseconds (default is 15 ms).\n");
	print_help_option("", "Lower values make sound playback more reactive but increase CPU usage, and may result in audio cracking if the CPU can't keep up.\n");

	print_help_option("--rendering-method <renderer>", "Renderer name. Requires driver support.\n");
	print_help_option("--rendering-driver <driver>", "Rendering driver (depends on display driver).\n");
	print_help_option("--gpu-index <device_index>", "Use a specific GPU (run with --verbose to get a list of available devices).\n");
	print_help_option("--text-driver <driver>", "Text driver (used for font rendering, bidirectional support and shaping).\n");
	print_help_option("--tablet-driver <driver>", "Pen tablet input driver.\n");
	print_help_option("--headless", "Enable headless mode (--display-driver headless --audio-driver Dummy). Useful for servers and with --script.\n");
	print_help_option("--log-file <file>", "Write output/error log to the specified path instead of the default location defined by the project.\n");
	print_help_option("", "<file> path should be absolute or relative to the project directory.\n");
	print_help_option("--write-movie <file>", "Write a video to the specified path (usually with .avi or .png extension).\n");
	print_help_option("", "--fixed-fps is forced when enabled, but it can be used to change movie FPS.\n");
	print_help_option("", "--disable-vsync can speed up movie writing but makes interaction more difficult.\n");
	print_help_option("", "--quit-after can be used to specify the number of frames to write.\n");

	print_help_title("Display options");
	print_help_option("-f, --fullscreen", "Request fullscreen mode.\n");
	print_help_option("-m, --maximized", "Request a maximized window.\n");
	print_help_option("-w, --windowed", "Request windowed mode.\n");
	print_help_option("-t, --always-on-top", "Request an always-on-top window.\n");
	print_help_option("--resolution <W>x<H>", "Request window resolution.\n");
	print_help_option("--position <X>,<Y>", "Request window position.\n");
	print_help_option("--screen <N>", "Request window screen.\n");
	print_help_option("--single-window", "Use a single window (no separate subwindows).\n");
	print_help_option("--xr-mode <mode>", "Select XR (Extended Reality) mode [\"default\", \"off\", \"on\"].\n");
	print_help_option("--wid <window_id>", "Request parented to window.\n");
	print_help_option("--accessibility <mode>", "Select accessibility mode ['auto' (when screen reader is running, default), 'always', 'disabled'].\n");

	print_help_title("Debug options");
	print_help_option("-d, --debug", "Debug (local stdout debugger).\n");
	print_help_option("-b, --breakpoints", "Breakpoint list as source::line comma-separated pairs, no spaces (use %%20 instead).\n");
	print_help_option("--ignore-error-breaks", "If debugger is connected, prevents sending error breakpoints.\n");
	print_help_option("--profiling", "Enable profiling in the script debugger.\n");
	print_help_option("--gpu-profile", "Show a GPU profile of the tasks that took the most time during frame rendering.\n");
	print_help_option("--gpu-validation", "Enable graphics API validation layers for debugging.\n");
	print_help_option("--gpu-abort", "Abort on graphics API usage errors (usually validation layer errors). May help see the problem if your system freezes.\n", AVAILABLE_IN_DEBUG_BUILDS);
	print_help_option("--generate-spirv-debug-info", "Generate SPIR-V debug information (Vulkan only). This allows source-level shader debugging with RenderDoc.\n");
	print_help_option("--extra-gpu-memory-tracking", "Enables additional memory tracking (see class reference for `RenderingDevice.get_driver_and_device_memory_report()` and linked methods). Currently only implemented for Vulkan. Enabling this feature may cause crashes on some systems due to buggy drivers or bugs in the Vulkan Loader. See " VOREL_VERSION_WEBSITE "/issues/gpu-memory-tracking\n");
	print_help_option("--accurate-breadcrumbs", "Force barriers between breadcrumbs. Useful for narrowing down a command causing GPU resets. Currently only implemented for Vulkan.\n");
	print_help_option("--remote-debug <uri>", "Remote debug (<protocol>://<host/IP>[:<port>], e.g. tcp://127.0.0.1:6007).\n");
	print_help_option("--single-threaded-scene", "Force scene tree to run in single-threaded mode. Sub-thread groups are disabled and run on the main thread.\n");
	print_help_option("--debug-collisions", "Show collision shapes when running the scene.\n", AVAILABLE_IN_DEBUG_BUILDS);
	print_help_option("--debug-paths", "Show path lines when running the scene.\n", AVAILABLE_IN_DEBUG_BUILDS);
	print_help_option("--debug-navigation", "Show navigation polygons when running the scene.\n", AVAILABLE_IN_DEBUG_BUILDS);
	print_help_option("--debug-avoidance", "Show navigation avoidance debug visuals when running the scene.\n", AVAILABLE_IN_DEBUG_BUILDS);
	print_help_option("--debug-stringnames", "Print all StringName allocations to stdout when the engine quits.\n", AVAILABLE_IN_DEBUG_BUILDS);
	print_help_option("--debug-canvas-item-redraw", "Display a rectangle each time a canvas item requests a redraw (useful to troubleshoot low processor mode).\n", AVAILABLE_IN_DEBUG_BUILDS);
	print_help_option("--max-fps <fps>", "Set a maximum number of frames per second rendered (can be used to limit power usage). A value of 0 results in unlimited framerate.\n");
	print_help_option("--frame-delay <ms>", "Simulate high CPU load (delay each frame by <ms> milliseconds). Do not use as a FPS limiter; use --max-fps instead.\n");
	print_help_option("--time-scale <scale>", "Force time scale (higher values are faster, 1.0 is normal speed).\n");
	print_help_option("--disable-vsync", "Forces disabling of vertical synchronization, even if enabled in the project settings. Does not override driver-level V-Sync enforcement.\n");
	print_help_option("--disable-render-loop", "Disable render loop so rendering only occurs when called explicitly from script.\n");
	print_help_option("--disable-crash-handler", "Disable crash handler when supported by the platform code.\n");
	print_help_option("--fixed-fps <fps>", "Force a fixed number of frames per second. This setting disables real-time synchronization.\n");
	print_help_option("--delta-smoothing <enable>", "Enable or disable frame delta smoothing [\"enable\", \"disable\"].\n");
	print_help_option("--print-fps", "Print the frames per second to the stdout.\n");
	print_help_option("--editor-pseudolocalization", "Enable pseudolocalization for the editor and the project manager.\n", AVAILABLE_IN_EDITOR_ONLY);

	print_help_title("Standalone tools");
	print_help_option("-s, --script <script>", "Run a script.\n", AVAILABLE_WITH_PATH_OVERRIDES);
	print_help_option("--main-loop <main_loop_name>", "Run a MainLoop specified by its global class name.\n", AVAILABLE_WITH_PATH_OVERRIDES);
	print_help_option("--check-only", "Only parse for errors and quit (use with --script).\n", AVAILABLE_WITH_PATH_OVERRIDES);
	print_help_option("--import", "Starts the editor, waits for any resources to be imported, and then quits.\n", AVAILABLE_IN_EDITOR_ONLY);
	print_help_option("--export-release <preset> <path>", "Export the project in release mode using the given preset and output path. The preset name should match one defined in \"export_presets.cfg\".\n", AVAILABLE_IN_EDITOR_ONLY);
	print_help_option("", "<path> should be absolute or relative to the project directory, and include the filename for the binary (e.g. \"builds/game.exe\").\n");
	print_help_option("", "The target directory must exist.\n");
	print_help_option("--export-debug <preset> <path>", "Export the project in debug mode using the given preset and output path. See --export-release description for other considerations.\n", AVAILABLE_IN_EDITOR_ONLY);
	print_help_option("--export-pack <preset> <path>", "Export the project data only using the given preset and output path. The <path> extension determines whether it will be in PCK or ZIP format.\n", AVAILABLE_IN_EDITOR_ONLY);
	print_help_option("--export-patch <preset> <path>", "Export pack with changed files only. See --export-pack description for other considerations.\n", AVAILABLE_IN_EDITOR_ONLY);
	print_help_option("--patches <paths>", "List of patches to use with --export-patch. The list is comma-separated.\n", AVAILABLE_IN_EDITOR_ONLY);
	print_help_option("--install-android-build-template", "Install the Android build template. Used in conjunction with --export-release or --export-debug.\n", AVAILABLE_IN_EDITOR_ONLY);
	print_help_option("--convert-3to4 ", "\n", AVAILABILITY_UNMARKED);
	print_help_option("  [max_file_kb] [max_line_size]", "Converts project from Vorel 3.x to Vorel 4.x.\n", AVAILABLE_IN_EDITOR_ONLY);
	print_help_option("--validate-conversion-3to4 ", "\n", AVAILABILITY_UNMARKED);
	print_help_option("  [max_file_kb] [max_line_size]", "Shows what elements will be renamed when converting project from Vorel 3.x to Vorel 4.x.\n", AVAILABLE_IN_EDITOR_ONLY);
	print_help_option("--doctool [path]", "Dump the engine API reference to the given <path> (defaults to current directory) in XML format, merging if existing files are found.\n", AVAILABLE_IN_EDITOR_ONLY);
	print_help_option("--no-docbase", "Disallow dumping the base types (used with --doctool).\n", AVAILABLE_IN_EDITOR_ONLY);
	print_help_option("--vlextension-docs", "Rather than dumping the engine API, generate API reference from all the VLExtensions loaded in the current project (used with --doctool).\n", AVAILABLE_IN_EDITOR_ONLY);
	print_help_option("--vlscript-docs <path>", "Rather than dumping the engine API, generate API reference from the inline documentation in the VLScript files found in <path> (used with --doctool).\n", AVAILABLE_IN_EDITOR_ONLY);
	print_help_option("--build-solutions", "Build the scripting solutions (e.g. for C# projects). Implies --editor and requires a valid project to edit.\n", AVAILABLE_IN_EDITOR_ONLY);
	print_help_option("--dump-vlextension-interface", "Generate a VLExtension header file \"vlextension_interface.h\" in the current folder. This file is the base file required to implement a VLExtension.\n", AVAILABLE_IN_EDITOR_ONLY);
	print_help_option("--dump-vlextension-interface-json", "Generate a JSON dump of the VLExtension interface named \"vlextension_interface.json\" in the current folder.\n", AVAILABLE_IN_EDITOR_ONLY);
	print_help_option("--dump-extension-api", "Generate a JSON dump of the Vorel API for VLExtension bindings named \"extension_api.json\" in the current folder.\n", AVAILABLE_IN_EDITOR_ONLY);
	print_help_option("--dump-extension-api-with-docs", "Generate JSON dump of the Vorel API like the previous option, but including documentation.\n", AVAILABLE_IN_EDITOR_ONLY);
	print_help_option("--validate-extension-api <path>", "Validate an extension API file dumped (with one of the two previous options) from a previous version of the engine to ensure API compatibility.\n", AVAILABLE_IN_EDITOR_ONLY);
	print_help_option("", "If incompatibilities or errors are detected, the exit code will be non-zero.\n");
	print_help_option("--benchmark", "Benchmark the run time and print it to console.\n", AVAILABLE_IN_EDITOR_ONLY);
	print_help_option("--benchmark-file <path>", "Benchmark the run time and save it to a given file in JSON format. The path should be absolute.\n", AVAILABLE_IN_EDITOR_ONLY);

	OS::get_singleton()->print("\n");
}
