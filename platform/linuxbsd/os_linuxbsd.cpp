#include "platform/linuxbsd/os_linuxbsd.h"

#include "core/error/error_macros.h"
#include "core/io/file_access.h"
#include "core/os/main_loop.h"
#include "drivers/unix/syslog_logger.h"

void OS_LinuxBSD::initialize() {
	crash_handler.initialize();
	initialize_core();
}

void OS_LinuxBSD::disable_crash_handler() {
	crash_handler.disable();
}

bool OS_LinuxBSD::is_disable_crash_handler() const {
	return crash_handler.is_disabled();
}

void OS_LinuxBSD::finalize() {
	delete_main_loop();
}

void OS_LinuxBSD::set_main_loop(MainLoop *p_main_loop) {
	main_loop = p_main_loop;
}

void OS_LinuxBSD::delete_main_loop() {
	if (main_loop) {
		memdelete(main_loop);
	}
	main_loop = nullptr;
}

MainLoop *OS_LinuxBSD::get_main_loop() const {
	return main_loop;
}

bool OS_LinuxBSD::_check_internal_feature_support(const String &p_feature) {
	return p_feature == "pc" || p_feature == "linuxbsd";
}

String OS_LinuxBSD::get_name() const {
	return "Linux";
}

// A value of /etc/os-release (NAME, VERSION_ID), without its quotes.
static String _os_release_value(const String &p_key) {
	Ref<FileAccess> f = FileAccess::open("/etc/os-release", FileAccess::READ);
	if (f.is_null()) {
		return String();
	}
	const String prefix = p_key + "=";
	while (!f->eof_reached()) {
		const String line = f->get_line();
		if (line.begins_with(prefix)) {
			String value = line.substr(prefix.length()).strip_edges();
			if (value.length() >= 2 && (value.begins_with("\"") || value.begins_with("'"))) {
				value = value.substr(1, value.length() - 2);
			}
			return value;
		}
	}
	return String();
}

String OS_LinuxBSD::get_distribution_name() const {
	return _os_release_value("NAME");
}

String OS_LinuxBSD::get_version() const {
	return _os_release_value("VERSION_ID");
}

// An XDG base folder: the variable when it holds an absolute path, else the
// folder below the home folder, else the fallback.
String OS_LinuxBSD::_xdg_dir(const char *p_variable, const char *p_home_relative, const String &p_fallback) const {
	if (has_environment(p_variable)) {
		const String value = get_environment(p_variable);
		if (value.is_absolute_path()) {
			return value;
		}
		WARN_PRINT_ONCE(vformat("`%s` is a relative path; it is ignored.", String(p_variable)));
	}
	if (has_environment("HOME")) {
		return get_environment("HOME").path_join(p_home_relative);
	}
	return p_fallback;
}

String OS_LinuxBSD::get_config_path() const {
	return _xdg_dir("XDG_CONFIG_HOME", ".config", ".");
}

String OS_LinuxBSD::get_data_path() const {
	return _xdg_dir("XDG_DATA_HOME", ".local/share", get_config_path());
}

String OS_LinuxBSD::get_cache_path() const {
	return _xdg_dir("XDG_CACHE_HOME", ".cache", get_config_path());
}

String OS_LinuxBSD::get_system_dir(SystemDir p_dir, bool p_shared_storage) const {
	// The user folders of user-dirs.dirs, as written by xdg-user-dirs-update.
	const char *keys[] = {
		"XDG_DESKTOP_DIR",
		"XDG_DCIM_DIR",
		"XDG_DOCUMENTS_DIR",
		"XDG_DOWNLOAD_DIR",
		"XDG_VIDEOS_DIR",
		"XDG_MUSIC_DIR",
		"XDG_PICTURES_DIR",
		"",
	};
	const char *defaults[] = { "Desktop", "Pictures", "Documents", "Downloads", "Videos", "Music", "Pictures", "Music" };
	if (p_dir < SYSTEM_DIR_DESKTOP || p_dir > SYSTEM_DIR_RINGTONES) {
		return ".";
	}
	const String home = get_environment("HOME");
	if (home.is_empty()) {
		return ".";
	}

	const String key = keys[p_dir];
	if (!key.is_empty()) {
		Ref<FileAccess> f = FileAccess::open(get_config_path().path_join("user-dirs.dirs"), FileAccess::READ);
		if (f.is_valid()) {
			const String prefix = key + "=";
			while (!f->eof_reached()) {
				const String line = f->get_line().strip_edges();
				if (line.begins_with(prefix)) {
					String value = line.substr(prefix.length());
					if (value.begins_with("\"") && value.ends_with("\"") && value.length() >= 2) {
						value = value.substr(1, value.length() - 2);
					}
					value = value.replace("$HOME", home);
					if (value.is_absolute_path()) {
						return value;
					}
				}
			}
		}
	}
	return home.path_join(defaults[p_dir]);
}

Error OS_LinuxBSD::shell_open(const String &p_uri) {
	Vector<String> args;
	args.push_back(p_uri);
	int ok = 0;
	const Error err = execute("xdg-open", args, nullptr, &ok);
	if (err == OK && ok == 0) {
		return OK;
	}
	return ERR_UNAVAILABLE;
}

String OS_LinuxBSD::get_unique_id() const {
	Ref<FileAccess> f = FileAccess::open("/etc/machine-id", FileAccess::READ);
	if (f.is_null()) {
		return String();
	}
	return f->get_line().strip_edges();
}

String OS_LinuxBSD::get_processor_name() const {
	Ref<FileAccess> f = FileAccess::open("/proc/cpuinfo", FileAccess::READ);
	ERR_FAIL_COND_V_MSG(f.is_null(), "", String("Couldn't open `/proc/cpuinfo` to get the CPU model name. Returning an empty string."));

	while (!f->eof_reached()) {
		const String line = f->get_line();
		if (line.to_lower().begins_with("model name")) {
			const int colon = line.find_char(':');
			if (colon >= 0) {
				return line.substr(colon + 1).strip_edges();
			}
		}
	}

	ERR_FAIL_V_MSG("", String("Couldn't get the CPU model name from `/proc/cpuinfo`. Returning an empty string."));
}

OS_LinuxBSD::OS_LinuxBSD() {
	// Messages go to the system log and to the terminal.
	Vector<Logger *> loggers;
	loggers.push_back(memnew(SyslogLogger(SyslogLogger::DEFAULT_SUBSYSTEM)));
	loggers.push_back(memnew(UnixTerminalLogger));
	_set_logger(memnew(CompositeLogger(loggers)));
}

OS_LinuxBSD::~OS_LinuxBSD() {
	finalize_core();
}
