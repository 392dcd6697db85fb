#pragma once

#include "drivers/unix/os_unix.h"
#include "platform/linuxbsd/crash_handler_linuxbsd.h"

class AudioDriver;
class JoypadSDL;
class MainLoop;
class MIDIDriver;

// The OS singleton of Linux and *BSD.
class OS_LinuxBSD : public OS_Unix {
public:
	// How the process runs, chosen by the program entry from the command line.
	enum RunMode : int {
		// The application: quit requests by signal, open-document requests,
		// the display server's and the game controllers' events every frame.
		RUN_MODE_WINDOWED,
		// Headless runs and the command-line tools: a plain loop.
		RUN_MODE_HEADLESS,
		// A game shown inside the editor's window.
		RUN_MODE_EMBEDDED,
	};

	// The options that imply a run without windows.
	static constexpr int HEADLESS_ARG_COUNT = 14;
	static const char *const headless_args[HEADLESS_ARG_COUNT];
	static bool is_headless_arg(const char *p_arg);

private:
	MainLoop *main_loop = nullptr;
	CrashHandler crash_handler;
	JoypadSDL *joypad_sdl = nullptr;
	// Sound outputs, offered to the audio server in this order.
	AudioDriver *driver_pulseaudio = nullptr;
	AudioDriver *driver_alsa = nullptr;
	MIDIDriver *driver_alsamidi = nullptr;

	RunMode run_mode = RUN_MODE_HEADLESS;
	const char *execpath = nullptr;
	int cmd_argc = 0;
	char **cmd_argv = nullptr;
	Vector<String> cmdline_platform_args;
	// Windowed mode.
	bool should_terminate = false;
	bool main_started = false;
	bool signal_handlers_installed = false;
	// The pending wake-up of the windowed run loop (ticks in microseconds),
	// 0 when none is pending.
	uint64_t frame_wait_until_usec = 0;

	String _xdg_dir(const char *p_variable, const char *p_home_relative, const String &p_fallback) const;

	void _install_signal_handlers();
	void _restore_signal_handlers();
	void _run_windowed();
	void _run_headless_or_embedded();
	void _tick();
	void _open_arguments(const Vector<String> &p_args);

protected:
	virtual void initialize_joypads() override;

	virtual void set_main_loop(MainLoop *p_main_loop) override;
	virtual void delete_main_loop() override;

	virtual bool _check_internal_feature_support(const String &p_feature) override;

public:
	// The address given to the opener: a path, or a "file:" address, as a
	// percent-encoded "file://" address; any other address unchanged.
	static String _shell_open_address(const String &p_uri);
	// The certificates of a PEM bundle, one block each with unwrapped Base64.
	static String _pem_certificates(const String &p_bundle);

	virtual void initialize() override;
	virtual void finalize() override;

	virtual String get_name() const override;
	virtual String get_distribution_name() const override;
	virtual String get_version() const override;

	virtual MainLoop *get_main_loop() const override;

	// Runs the program to its end in the run mode; the exit code is read
	// afterwards with get_exit_code().
	void run();
	RunMode get_run_mode() const { return run_mode; }

	// Windowed mode: set-up and start, the end of the run loop, the tear-down.
	void start_main();
	void terminate();
	void cleanup();
	bool os_should_terminate() const { return should_terminate; }
	int get_cmd_argc() const { return cmd_argc; }

	// Application events. A termination request from outside (SIGTERM,
	// SIGHUP) is answered here: true once the engine itself is quitting,
	// else the main loop gets a close request and decides.
	bool application_should_terminate();
	void application_did_become_active();
	void application_did_resign_active();
	void show_about();
	// Documents and addresses opened with the program: a running engine
	// starts a new instance with them; one not yet set up takes them as its
	// command line when it was started without one.
	void open_urls(const Vector<String> &p_urls);
	void open_files(const Vector<String> &p_paths);
	// The command-line arguments for opened items: the path of a "file:"
	// address; any other address as --uri="..." (p_urls) or unchanged.
	static Vector<String> _document_arguments(const Vector<String> &p_items, bool p_urls);
	// Whether a signal asked to quit; cleared by reading.
	static bool _take_interrupt();
	static bool _take_quit_request();

	virtual void set_cmdline_platform_args(const Vector<String> &p_args) { cmdline_platform_args = p_args; }
	virtual Vector<String> get_cmdline_platform_args() const override { return cmdline_platform_args; }

	virtual Error create_instance(const Vector<String> &p_arguments, ProcessID *r_child_id = nullptr) override;
	virtual Error open_with_program(const String &p_program_path, const Vector<String> &p_paths) override;
	// Whether a debugger traces this process.
	static bool is_debugger_attached();
	// Shows the process id and waits until a debugger attaches or the time is up.
	void wait_for_debugger(uint32_t p_msec);

	// Hands the game controllers' pending events to Input; once per run-loop tick.
	void process_joypads();

	// Without the wake flag the frame delay sleeps. With it the delay becomes
	// a pending wake-up of the windowed run loop, which sleeps before its next
	// tick until the wake-up is due or an event (a signal) arrives.
	virtual void add_frame_delay(bool p_can_draw, bool p_wake_for_events) override;
	// The pending wake-up in ticks, 0 when none is pending.
	uint64_t get_frame_wait_until_usec() const { return frame_wait_until_usec; }
	// Sleeps until the pending wake-up is due or a signal arrives; the
	// wake-up is no longer pending once due. Returns at once without one.
	void wait_for_frame_or_events();

	virtual void disable_crash_handler() override;
	virtual bool is_disable_crash_handler() const override;

	virtual String get_config_path() const override;
	virtual String get_data_path() const override;
	virtual String get_cache_path() const override;
	// Linux programs have no application bundle.
	virtual String get_bundle_resource_dir() const override { return String(); }

	virtual String get_system_dir(SystemDir p_dir, bool p_shared_storage = true) const override;

	virtual Error shell_open(const String &p_uri) override;
	virtual Error shell_show_in_file_manager(String p_path, bool p_open_folder = true) override;
	virtual Error move_to_trash(const String &p_path) override;
	virtual String get_system_ca_certificates() override;

	// Installed fonts, through fontconfig.
	virtual Vector<String> get_system_fonts() const override;
	virtual String get_system_font_path(const String &p_font_name, int p_weight = 400, int p_stretch = 100, bool p_italic = false) const override;
	virtual Vector<String> get_system_font_path_for_text(const String &p_font_name, const String &p_text, const String &p_locale = String(), const String &p_script = String(), int p_weight = 400, int p_stretch = 100, bool p_italic = false) const override;
	static String _get_default_fontname(const String &p_font_name);

	// Imports the environment of the user's login shell once per process.
	virtual void load_shell_environment() const override;
	// The import itself with a given shell, without the once-per-process rule.
	static void _import_shell_environment(const String &p_shell);

	virtual String get_unique_id() const override;
	virtual String get_processor_name() const override;
	virtual String get_model_name() const override;
	virtual String get_version_alias() const override;
	virtual String get_locale() const override;
	virtual String get_temp_path() const override;
	virtual bool is_sandboxed() const override;
	virtual int get_preferred_texture_format() const override;

	OS_LinuxBSD();
	// The program path, the arguments after it, and the run mode.
	OS_LinuxBSD(const char *p_execpath, int p_argc, char **p_argv, RunMode p_run_mode);
	virtual ~OS_LinuxBSD();
};
