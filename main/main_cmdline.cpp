#include "main/main_setup_work.h"
#include "main/main_state.h"

#include "core/config/engine.h"
#include "core/io/remote_filesystem_client.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "core/string/string_name.h"
#include "core/version.h"
#include "servers/xr_server.h"

#include <cstdint>

static void _record_forwardable(const String &p_arg, const List<String>::Element *p_next) {
	HashMap<Main::CLIScope, Vector<String>> &fw = main_state.forwardable_cli_arguments;
	auto add = [&](Main::CLIScope p_scope, const String &p_value) {
		if (!fw.has(p_scope)) {
			fw.insert(p_scope, Vector<String>());
		}
		fw[p_scope].push_back(p_value);
	};
	if (p_arg == "--debug" || p_arg == "--verbose" || p_arg == "--disable-crash-handler") {
		add(Main::CLI_SCOPE_EDITOR_INSTANCE, p_arg);
		add(Main::CLI_SCOPE_RUNNING_PROJECT, p_arg);
	} else if (p_arg == "--single-window" || p_arg == "--editor-pseudolocalization") {
		add(Main::CLI_SCOPE_EDITOR_INSTANCE, p_arg);
	} else if (p_arg == "--audio-driver" || p_arg == "--display-driver" || p_arg == "--rendering-method" || p_arg == "--rendering-driver" || p_arg == "--xr-mode" || p_arg == "-l" || p_arg == "--language") {
		if (p_next) {
			add(Main::CLI_SCOPE_EDITOR_INSTANCE, p_arg);
			add(Main::CLI_SCOPE_EDITOR_INSTANCE, p_next->get());
		}
	} else if (p_arg == "--gpu-index") {
		if (p_next) {
			add(Main::CLI_SCOPE_EDITOR_INSTANCE, p_arg);
			add(Main::CLI_SCOPE_EDITOR_INSTANCE, p_next->get());
			add(Main::CLI_SCOPE_RUNNING_PROJECT, p_arg);
			add(Main::CLI_SCOPE_RUNNING_PROJECT, p_next->get());
		}
	}
}

static void _print(const String &p_text) {
	OS::get_singleton()->print("%s", p_text.utf8().get_data());
}

// Whether the text is a whole number written the way itos writes it.
static bool _is_canonical_int(const String &p_text) {
	return p_text.is_valid_int() && itos(p_text.to_int()) == p_text;
}

Error main_parse_command_line(SetupWork &w) {
	OS *os = OS::get_singleton();
	Engine *engine = Engine::get_singleton();
	MainState &st = main_state;

	List<String>::Element *I = w.args.front();
	bool adding_user_args = false;

	// A value-taking option: the element after it, or the "missing" message.
#define MAIN_TAKE_VALUE(m_var, m_missing) \
	if (!N) {                             \
		_print(m_missing);                \
		return ERR_INVALID_PARAMETER;     \
	}                                     \
	const String m_var = N->get();        \
	N = N->next();

	while (I) {
		const String arg = I->get();
		List<String>::Element *N = I->next();

		if (arg.begins_with("-psn_")) {
			I = N;
			continue;
		}

		_record_forwardable(arg, N);

		if (adding_user_args) {
			w.user_args.push_back(arg);
			I = N;
			continue;
		}

		if (arg == "-h" || arg == "--help" || arg == "/?") {
			st.show_help = true;
			return ERR_HELP;
		} else if (arg == "--version") {
			_print(get_full_version_string() + "\n");
			return ERR_HELP;
		} else if (arg == "-v" || arg == "--verbose") {
			Main::OSAccess::verbose_stdout() = true;
		} else if (arg == "-q" || arg == "--quiet") {
			w.quiet_stdout = true;
		} else if (arg == "--no-header") {
			engine->set_print_header(false);
		} else if (arg == "--quit") {
			st.quit_after = 1;
			st.wait_for_import = true;
		} else if (arg == "--quit-after") {
			MAIN_TAKE_VALUE(value, "Missing number of iterations, aborting.\n");
			const int64_t count = value.to_int();
			if (count < 0) {
				_print(vformat("Invalid number of iterations '%s', it must be 0 or more.\n", value));
				return ERR_INVALID_PARAMETER;
			}
			st.quit_after = uint64_t(count);
		} else if (arg == "--max-fps") {
			MAIN_TAKE_VALUE(value, "Missing maximum FPS argument, aborting.\n");
			const int64_t fps = value.to_int();
			if (fps < 0 || fps > INT32_MAX) {
				_print(vformat("Invalid maximum FPS '%s', it must be between 0 and %d.\n", value, INT32_MAX));
				return ERR_INVALID_PARAMETER;
			}
			st.max_fps = int32_t(fps);
		} else if (arg == "--frame-delay") {
			MAIN_TAKE_VALUE(value, "Missing frame delay argument, aborting.\n");
			const int64_t delay = value.to_int();
			if (delay < 0 || delay > INT32_MAX) {
				_print(vformat("Invalid frame delay '%s', it must be between 0 and %d milliseconds.\n", value, INT32_MAX));
				return ERR_INVALID_PARAMETER;
			}
			st.frame_delay = uint32_t(delay);
		} else if (arg == "--time-scale") {
			MAIN_TAKE_VALUE(value, "Missing time scale argument, aborting.\n");
			engine->set_time_scale(value.to_float());
		} else if (arg == "--fixed-fps") {
			MAIN_TAKE_VALUE(value, "Missing fixed-fps argument, aborting.\n");
			const int64_t fps = value.to_int();
			if ((fps < 1 && fps != -1) || fps > INT32_MAX) {
				_print(vformat("Invalid fixed-fps '%s', it must be between 1 and %d, or -1 to disable.\n", value, INT32_MAX));
				return ERR_INVALID_PARAMETER;
			}
			st.fixed_fps = int32_t(fps);
		} else if (arg == "--write-movie") {
			MAIN_TAKE_VALUE(value, "Missing write-movie argument, aborting.\n");
			engine->set_write_movie_path(value);
			if (st.fixed_fps == -1) {
				st.fixed_fps = 60;
			}
			Main::OSAccess::writing_movie() = true;
		} else if (arg == "--disable-vsync") {
			st.disable_vsync = true;
		} else if (arg == "--print-fps") {
			st.print_fps = true;
		} else if (arg == "--disable-render-loop") {
			st.disable_render_loop = true;
		} else if (arg == "--delta-smoothing") {
			MAIN_TAKE_VALUE(value, "Missing delta-smoothing argument, aborting.\n");
			if (value == "enable") {
				os->set_delta_smoothing(true);
			} else if (value == "disable") {
				os->set_delta_smoothing(false);
			} else {
				_print("Delta-smoothing argument not recognized, aborting.\n");
				return ERR_INVALID_PARAMETER;
			}
			w.delta_smoothing_override = true;
		} else if (arg == "--log-file") {
			MAIN_TAKE_VALUE(value, "Missing log file path argument, aborting.\n");
			st.log_file = value;
		} else if (arg == "-l" || arg == "--language") {
			MAIN_TAKE_VALUE(value, "Missing language argument, aborting.\n");
			st.locale = value;
		} else if (arg == "--benchmark") {
			os->set_use_benchmark(true);
		} else if (arg == "--benchmark-file") {
			MAIN_TAKE_VALUE(value, "Missing <path> argument for --benchmark-file <path>.\n");
			os->set_use_benchmark(true);
			os->set_benchmark_file(value);
		} else if (arg == "--audio-driver") {
			MAIN_TAKE_VALUE(value, "Missing audio driver argument, aborting.\n");
			const Vector<String> names = main_audio_driver_names();
			if (!names.has(value)) {
				_print(vformat("Unknown audio driver '%s', aborting.\nValid options are ", value) + main_quoted_list(names) + ".\n");
				return ERR_INVALID_PARAMETER;
			}
			w.audio_driver = value;
		} else if (arg == "--audio-output-latency") {
			MAIN_TAKE_VALUE(value, "Missing audio output latency argument, aborting.\n");
			st.audio_output_latency = int32_t(value.to_int());
		} else if (arg == "--text-driver") {
			MAIN_TAKE_VALUE(value, "Missing text driver argument, aborting.\n");
			st.text_driver = value;
		} else if (arg == "--display-driver") {
			MAIN_TAKE_VALUE(value, "Missing display driver argument, aborting.\n");
			Vector<String> names;
			for (const MainDisplayDriverInfo &info : main_display_drivers()) {
				names.push_back(info.name);
			}
			if (!names.has(value)) {
				_print(vformat("Unknown display driver '%s', aborting.\nValid options are ", value) + main_quoted_list(names) + ".\n");
				return ERR_INVALID_PARAMETER;
			}
			st.display_driver = value;
		} else if (arg == "--rendering-method") {
			MAIN_TAKE_VALUE(value, "Missing renderer name argument, aborting.\n");
			st.rendering_method = value;
		} else if (arg == "--rendering-driver") {
			MAIN_TAKE_VALUE(value, "Missing rendering driver argument, aborting.\n");
			st.rendering_driver = value;
		} else if (arg == "--gpu-index") {
			MAIN_TAKE_VALUE(value, "Missing GPU index argument, aborting.\n");
			w.gpu_index = int(value.to_int());
		} else if (arg == "--gpu-validation") {
			w.gpu_validation = true;
		} else if (arg == "--gpu-abort") {
			w.gpu_abort = true;
		} else if (arg == "--generate-spirv-debug-info") {
			w.gpu_spirv_debug_info = true;
		} else if (arg == "--extra-gpu-memory-tracking") {
			w.gpu_extra_memory_tracking = true;
		} else if (arg == "--accurate-breadcrumbs") {
			w.gpu_accurate_breadcrumbs = true;
		} else if (arg == "--tablet-driver") {
			MAIN_TAKE_VALUE(value, "Missing tablet driver argument, aborting.\n");
			st.tablet_driver = value;
		} else if (arg == "--headless") {
			w.audio_driver = NULL_AUDIO_DRIVER;
			st.display_driver = NULL_DISPLAY_DRIVER;
		} else if (arg == "--embedded") {
			st.display_driver = EMBEDDED_DISPLAY_DRIVER;
		} else if (arg == "--render-thread") {
			MAIN_TAKE_VALUE(value, "Missing render thread mode argument, aborting.\n");
			if (value == "safe") {
				w.separate_thread_render = 0;
			} else if (value == "unsafe") {
				_print("The --render-thread unsafe option is unsupported in Vorel 4 and will be removed.\n");
				w.separate_thread_render = 0;
			} else if (value == "separate") {
				w.separate_thread_render = 1;
			} else {
				_print("Unknown render thread mode, aborting.\nValid options are 'unsafe', 'safe' and 'separate'.\n");
				return ERR_INVALID_PARAMETER;
			}
		} else if (arg == "--xr-mode") {
			MAIN_TAKE_VALUE(value, "Missing --xr-mode argument, aborting.\n");
			const String mode = value.to_lower();
			if (mode == "default") {
				w.xr_mode = 0;
			} else if (mode == "off") {
				w.xr_mode = 1;
			} else if (mode == "on") {
				w.xr_mode = 2;
			} else {
				_print(vformat("Unknown --xr-mode argument \"%s\", aborting.\n", mode));
				return ERR_INVALID_PARAMETER;
			}
			XRServer::set_xr_mode(XRServer::XRMode(w.xr_mode));
		} else if (arg == "-f" || arg == "--fullscreen") {
			st.init_fullscreen = true;
			st.window_mode = 3; // WINDOW_MODE_FULLSCREEN
		} else if (arg == "-m" || arg == "--maximized") {
			st.init_maximized = true;
			st.window_mode = 2; // WINDOW_MODE_MAXIMIZED
		} else if (arg == "-w" || arg == "--windowed") {
			st.init_windowed = true;
		} else if (arg == "--single-window") {
			st.single_window = true;
		} else if (arg == "--accessibility") {
			MAIN_TAKE_VALUE(value, "Missing accessibility mode argument, aborting.\n");
			if (value == "auto") {
				st.accessibility_mode = 0;
			} else if (value == "always") {
				st.accessibility_mode = 1;
			} else if (value == "disabled") {
				st.accessibility_mode = 2;
			} else {
				_print("Accessibility mode argument not recognized, aborting.\n");
				return ERR_INVALID_PARAMETER;
			}
			st.accessibility_mode_set = true;
		} else if (arg == "-t" || arg == "--always-on-top") {
			st.init_always_on_top = true;
		} else if (arg == "--resolution") {
			MAIN_TAKE_VALUE(value, "Missing resolution argument, aborting.\n");
			if (!value.contains_char('x')) {
				_print(vformat("Invalid resolution '%s', it should be e.g. '1280x720'.\n", value));
				return ERR_INVALID_PARAMETER;
			}
			const Vector<String> parts = value.split("x");
			const int64_t width = parts[0].to_int();
			const int64_t height = parts[1].to_int();
			if (width < 1 || height < 1) {
				_print(vformat("Invalid resolution '%s', width and height must be above 0.\n", value));
				return ERR_INVALID_PARAMETER;
			}
			if (width > INT32_MAX || height > INT32_MAX) {
				_print(vformat("Invalid resolution '%s', width and height must be at most %d.\n", value, INT32_MAX));
				return ERR_INVALID_PARAMETER;
			}
			st.window_size = Vector2i(int32_t(width), int32_t(height));
			st.force_res = true;
		} else if (arg == "--screen") {
			MAIN_TAKE_VALUE(value, "Missing screen argument, aborting.\n");
			st.init_screen = int32_t(value.to_int());
			st.init_use_custom_screen = true;
		} else if (arg == "--position") {
			MAIN_TAKE_VALUE(value, "Missing position argument, aborting.\n");
			if (!value.contains_char(',')) {
				_print(vformat("Invalid position '%s', it should be e.g. '80,128'.\n", value));
				return ERR_INVALID_PARAMETER;
			}
			const Vector<String> parts = value.split(",");
			const int64_t x = parts[0].to_int();
			const int64_t y = parts[1].to_int();
			if (x < INT32_MIN || x > INT32_MAX || y < INT32_MIN || y > INT32_MAX) {
				_print(vformat("Invalid position '%s', each coordinate must be between %d and %d.\n", value, INT32_MIN, INT32_MAX));
				return ERR_INVALID_PARAMETER;
			}
			st.init_custom_pos = Vector2(real_t(x), real_t(y));
			st.init_use_custom_pos = true;
		} else if (arg == "--wid") {
			MAIN_TAKE_VALUE(value, "Missing <window_id> argument for --wid <window_id>.\n");
			st.init_embed_parent_window_id = value.to_int();
			if (st.init_embed_parent_window_id == 0) {
				_print("<window_id> argument for --wid <window_id> must be different then 0.\n");
				return ERR_INVALID_PARAMETER;
			}
			Main::OSAccess::embedded_in_editor() = true;
			engine->set_embedded_in_editor(true);
		} else if (main_apply_role_option(arg)) {
			// The role is set.
		} else if (arg == "--build-solutions") {
			st.auto_build_solutions = true;
			st.editor = true;
			st.cmdline_tool = true;
		} else if (arg == "--dump-vlextension-interface") {
			st.editor = true;
			st.cmdline_tool = true;
			st.dump_vlextension_interface_header = true;
			print_line("Dumping VLExtension interface header file");
			w.start_args.push_back(arg);
		} else if (arg == "--dump-vlextension-interface-json") {
			st.editor = true;
			st.cmdline_tool = true;
			st.dump_vlextension_interface = true;
			print_line("Dumping VLExtension interface json file");
			w.start_args.push_back(arg);
		} else if (arg == "--dump-extension-api" || arg == "--dump-extension-api-with-docs") {
			st.editor = true;
			st.cmdline_tool = true;
			st.dump_extension_api = true;
			if (arg == "--dump-extension-api-with-docs") {
				st.include_docs_in_extension_api_dump = true;
				print_line("Dumping Extension API including documentation");
			} else {
				print_line("Dumping Extension API");
			}
			w.start_args.push_back(arg);
		} else if (arg == "--validate-extension-api") {
			st.editor = true;
			st.cmdline_tool = true;
			st.validate_extension_api = true;
			w.start_args.push_back(arg);
			MAIN_TAKE_VALUE(value, "Missing file to load argument after --validate-extension-api, aborting.");
			st.validate_extension_api_file = value;
		} else if (arg == "--import") {
			st.editor = true;
			st.cmdline_tool = true;
			st.wait_for_import = true;
			st.quit_after = 1;
		} else if (arg == "--export-release" || arg == "--export-debug" || arg == "--export-pack" || arg == "--export-patch") {
			st.editor = true;
			st.cmdline_tool = true;
			st.wait_for_import = true;
			w.start_args.push_back(arg);
		} else if (arg == "--patches") {
			MAIN_TAKE_VALUE(value, "Missing comma-separated list of patches after --patches, aborting.\n");
			w.start_args.push_back(arg);
			w.start_args.push_back(value);
		} else if (arg == "--export") {
			_print("The Vorel 3 --export option was changed to more explicit --export-release / --export-debug / --export-pack options.\nSee the --help output for details.\n");
			return ERR_INVALID_PARAMETER;
		} else if (arg == "--convert-3to4" || arg == "--validate-conversion-3to4") {
			st.cmdline_tool = true;
			w.start_args.push_back(arg);
			if (N && !N->get().begins_with("-")) {
				if (_is_canonical_int(N->get())) {
					st.converter_max_kb_file = int32_t(N->get().to_int());
				}
				const List<String>::Element *M = N->next();
				if (M && !M->get().begins_with("-") && _is_canonical_int(M->get())) {
					st.converter_max_line_length = int32_t(M->get().to_int());
				}
			}
		} else if (arg == "--doctool") {
			st.cmdline_tool = true;
			w.audio_driver = NULL_AUDIO_DRIVER;
			st.display_driver = NULL_DISPLAY_DRIVER;
			w.start_args.push_back(arg);
		} else if (arg == "--vlscript-docs") {
			MAIN_TAKE_VALUE(value, "Missing relative or absolute path to project for --vlscript-docs, aborting.\n");
			w.project_path = value;
			w.start_args.push_back(arg);
			w.start_args.push_back(value);
			st.quit_after = 1;
		} else if (arg == "--path") {
			MAIN_TAKE_VALUE(value, "Missing relative or absolute path, aborting.\n");
			if (os->set_cwd(value) != OK) {
				_print(vformat("Invalid project path specified: \"%s\", aborting.\n", value));
				return ERR_INVALID_PARAMETER;
			}
		} else if (arg.ends_with("project.vorel") || arg.ends_with("project.quib")) {
			const int sep = MAX(arg.rfind_char('/'), arg.rfind_char('\\'));
			const String path = sep < 0 ? String(".") : arg.substr(0, sep);
			if (os->set_cwd(path) != OK) {
				w.project_path = path;
			}
		} else if (arg == "--main-pack") {
			MAIN_TAKE_VALUE(value, "Missing path to main pack file, aborting.\n");
			w.main_pack = value;
		} else if (arg == "--editor-pseudolocalization") {
			st.editor_pseudolocalization = true;
			w.start_args.push_back(arg);
		} else if (arg == "--lsp-port" || arg == "--dap-port") {
			const String missing = vformat("Missing <port> argument for %s <port>.\n", arg);
			MAIN_TAKE_VALUE(value, missing);
			const int64_t port = value.to_int();
			if (port < 0 || port > 65535) {
				_print(vformat("<port> argument for %s <port> must be between 0 and 65535.\n", arg));
				return ERR_INVALID_PARAMETER;
			}
			// Waits for the language server and the debug adapter, which take it.
			(arg == "--lsp-port" ? w.lsp_port : w.dap_port) = int(port);
		} else if (arg == "--editor-pid") {
			MAIN_TAKE_VALUE(value, "Missing editor PID argument, aborting.\n");
			st.editor_pid = value.to_int();
		} else if (arg == "-d" || arg == "--debug") {
			w.debug_uri = "local://";
			Main::OSAccess::debug_stdout() = true;
		} else if (arg == "--remote-debug") {
			MAIN_TAKE_VALUE(value, "Missing remote debug host address, aborting.\n");
			if (!value.contains("://")) {
				_print("Invalid debug host address, it should be of the form <protocol>://<host/IP>:<port>.\n");
				return ERR_INVALID_PARAMETER;
			}
			w.debug_uri = value;
		} else if (arg == "--debug-server") {
			MAIN_TAKE_VALUE(value, "Missing remote debug server uri, aborting.\n");
			if (!value.contains("://")) {
				_print("Invalid debug server uri. It should be of the form <protocol>://<bind_address>:<port>.\n");
				return ERR_INVALID_PARAMETER;
			}
			st.debug_server_uri = value;
		} else if (arg == "-b" || arg == "--breakpoints") {
			MAIN_TAKE_VALUE(value, "Missing list of breakpoints, aborting.\n");
			w.breakpoints = value.split(",");
		} else if (arg == "--skip-breakpoints") {
			w.skip_breakpoints = true;
		} else if (arg == "--ignore-error-breaks") {
			w.ignore_error_breaks = true;
		} else if (arg == "--profiling") {
			st.use_debug_profiler = true;
		} else if (arg == "--gpu-profile") {
			st.profile_gpu = true;
		} else if (arg == "--single-threaded-scene") {
			st.single_threaded_scene = true;
		} else if (arg == "--disable-crash-handler") {
			os->disable_crash_handler();
		} else if (arg == "--debug-collisions") {
			st.debug_collisions = true;
		} else if (arg == "--debug-paths") {
			st.debug_paths = true;
		} else if (arg == "--debug-navigation") {
			st.debug_navigation = true;
		} else if (arg == "--debug-avoidance") {
			st.debug_avoidance = true;
		} else if (arg == "--debug-canvas-item-redraw") {
			st.debug_canvas_item_redraw = true;
		} else if (arg == "--debug-mute-audio") {
			st.debug_mute_audio = true;
		} else if (arg == "--debug-stringnames") {
			StringName::set_debug_stringnames(true);
		} else if (arg == "--remote-fs") {
			MAIN_TAKE_VALUE(value, "Missing remote filesystem address, aborting.\n");
			w.remotefs = value;
		} else if (arg == "--remote-fs-password") {
			MAIN_TAKE_VALUE(value, "Missing remote filesystem password, aborting.\n");
			w.remotefs_pass = value;
		} else if (arg == "--" || arg == "++") {
			adding_user_args = true;
		} else {
			w.start_args.push_back(arg);
		}

		I = N;
	}
#undef MAIN_TAKE_VALUE

	engine->set_gpu_switches(w.gpu_abort, w.gpu_validation, w.gpu_spirv_debug_info, w.gpu_extra_memory_tracking, w.gpu_accurate_breadcrumbs, w.gpu_index);

	// A command-line tool never needs a window or a sound card.
	if (st.cmdline_tool) {
		if (st.display_driver.is_empty()) {
			st.display_driver = NULL_DISPLAY_DRIVER;
		}
		if (w.audio_driver.is_empty()) {
			w.audio_driver = NULL_AUDIO_DRIVER;
		}
	}
	return OK;
}

bool main_apply_role_option(const String &p_arg) {
	MainState &st = main_state;
	if (p_arg == "-e" || p_arg == "--editor") {
		st.editor = true;
	} else if (p_arg == "-p" || p_arg == "--project-manager") {
		st.project_manager = true;
	} else if (p_arg == "--project-manager-no-auto-open") {
		st.project_manager = true;
		st.project_manager_skip_auto_open = true;
	} else if (p_arg == "--quib-dev-hub") {
		st.project_manager = true;
		st.project_manager_skip_auto_open = true;
		st.project_manager_quib_dev_hub = true;
	} else if (p_arg == "--recovery-mode") {
		st.recovery_mode = true;
	} else {
		return false;
	}
	return true;
}

Error main_check_roles_and_remote_fs(SetupWork &w) {
	if (main_state.editor && main_state.project_manager) {
		_print("Error: Command line arguments implied opening both editor and project manager, which is not possible. Aborting.\n");
		return ERR_INVALID_PARAMETER;
	}
	if (!w.remotefs.is_empty()) {
		int port;
		String host;
		if (w.remotefs.contains_char(':')) {
			port = int(w.remotefs.get_slicec(':', 1).to_int());
			host = w.remotefs.get_slicec(':', 0);
		} else {
			port = 6010;
			host = w.remotefs;
		}
		RemoteFilesystemClient client;
		if (client.synchronize_with_server(host, port, w.remotefs_pass, w.project_path) != OK) {
			OS::get_singleton()->printerr("Could not connect to remotefs: %s:%i.\n", host.utf8().get_data(), port);
			return ERR_INVALID_PARAMETER;
		}
	}
	return OK;
}
