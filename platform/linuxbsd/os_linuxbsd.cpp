#include "platform/linuxbsd/os_linuxbsd.h"

#include "drivers/alsa/audio_driver_alsa.h"
#include "drivers/alsa/midi_driver_alsamidi.h"
#include "platform/linuxbsd/dir_access_linuxbsd.h"
#include "drivers/pulseaudio/audio_driver_pulseaudio.h"
#include "drivers/sdl/joypad_sdl.h"

#include "core/error/error_macros.h"
#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/os/main_loop.h"
#include "drivers/unix/syslog_logger.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

void OS_LinuxBSD::initialize() {
	crash_handler.initialize();
	initialize_core();
	DirAccess::make_default<DirAccessLinuxBSD>(DirAccess::ACCESS_RESOURCES);
	DirAccess::make_default<DirAccessLinuxBSD>(DirAccess::ACCESS_USERDATA);
	DirAccess::make_default<DirAccessLinuxBSD>(DirAccess::ACCESS_FILESYSTEM);
}

void OS_LinuxBSD::disable_crash_handler() {
	crash_handler.disable();
}

bool OS_LinuxBSD::is_disable_crash_handler() const {
	return crash_handler.is_disabled();
}

void OS_LinuxBSD::finalize() {
	delete_main_loop();
	if (joypad_sdl) {
		delete joypad_sdl;
		joypad_sdl = nullptr;
	}
}

void OS_LinuxBSD::initialize_joypads() {
	joypad_sdl = new JoypadSDL;
	if (joypad_sdl->initialize() != OK) {
		ERR_PRINT("Couldn't initialize SDL joypad input driver.");
		delete joypad_sdl;
		joypad_sdl = nullptr;
	}
}

void OS_LinuxBSD::process_joypads() {
	if (joypad_sdl) {
		joypad_sdl->process_events();
	}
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
	return p_feature == "pc" || p_feature == "linuxbsd" || p_feature == "system_fonts";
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
	// The user folders of user-dirs.dirs, as written by xdg-user-dirs-update;
	// camera pictures and ringtones have none.
	struct UserDir {
		const char *key;
		const char *fallback;
	};
	static const UserDir dirs[] = {
		{ "XDG_DESKTOP_DIR", "Desktop" }, // SYSTEM_DIR_DESKTOP
		{ nullptr, nullptr }, // SYSTEM_DIR_DCIM
		{ "XDG_DOCUMENTS_DIR", "Documents" }, // SYSTEM_DIR_DOCUMENTS
		{ "XDG_DOWNLOAD_DIR", "Downloads" }, // SYSTEM_DIR_DOWNLOADS
		{ "XDG_VIDEOS_DIR", "Videos" }, // SYSTEM_DIR_MOVIES
		{ "XDG_MUSIC_DIR", "Music" }, // SYSTEM_DIR_MUSIC
		{ "XDG_PICTURES_DIR", "Pictures" }, // SYSTEM_DIR_PICTURES
		{ nullptr, nullptr }, // SYSTEM_DIR_RINGTONES
	};
	if (p_dir < SYSTEM_DIR_DESKTOP || p_dir > SYSTEM_DIR_RINGTONES || !dirs[p_dir].key) {
		return String();
	}
	const String home = get_environment("HOME");
	if (home.is_empty()) {
		return String();
	}

	Ref<FileAccess> f = FileAccess::open(get_config_path().path_join("user-dirs.dirs"), FileAccess::READ);
	if (f.is_valid()) {
		const String prefix = String(dirs[p_dir].key) + "=";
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
	return home.path_join(dirs[p_dir].fallback);
}

// Percent-encodes every byte of a path but unreserved characters and "/".
static String _percent_encode_path(const String &p_path) {
	const CharString utf8 = p_path.utf8();
	String ret;
	for (int i = 0; i < utf8.length(); i++) {
		const uint8_t c = (uint8_t)utf8[i];
		if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~' || c == '/') {
			ret += (char32_t)c;
		} else {
			ret += vformat("%%%02X", c);
		}
	}
	return ret;
}

// The "file://" address of a path, percent-encoded.
static String _file_url(const String &p_path) {
	return "file://" + _percent_encode_path(p_path.trim_prefix("file://"));
}

// The lower-case scheme that p_text starts with ("letter *( letter / digit / + - . ) :"), or empty.
static String _url_scheme(const String &p_text) {
	const int colon = p_text.find_char(':');
	if (colon <= 0) {
		return String();
	}
	for (int i = 0; i < colon; i++) {
		const char32_t c = p_text[i];
		const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
		if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) {
			return String();
		}
	}
	return p_text.substr(0, colon).to_lower();
}

String OS_LinuxBSD::_shell_open_address(const String &p_uri) {
	const String scheme = _url_scheme(p_uri);
	if (scheme.is_empty()) {
		return _file_url(p_uri);
	}
	if (scheme == "file") {
		// The scheme's letters may be in any case.
		return _file_url("file" + p_uri.substr(4));
	}
	return p_uri;
}

Error OS_LinuxBSD::shell_open(const String &p_uri) {
	// The address is one argument of the opener; without a scheme it is a
	// file, so it can never be read as an option.
	Vector<String> args;
	args.push_back(_shell_open_address(p_uri));
	int exit_code = -1;
	const Error err = execute("xdg-open", args, nullptr, &exit_code);
	if (err == OK && exit_code == 0) {
		return OK;
	}
	return ERR_UNAVAILABLE;
}

Error OS_LinuxBSD::shell_show_in_file_manager(String p_path, bool p_open_folder) {
	const bool open_folder = p_open_folder && DirAccess::dir_exists_absolute(p_path);
	const String url = _file_url(p_path);
	if (!open_folder) {
		// The file manager's own interface shows the item selected in its folder.
		Vector<String> args;
		args.push_back("--session");
		args.push_back("--print-reply");
		args.push_back("--dest=org.freedesktop.FileManager1");
		args.push_back("--type=method_call");
		args.push_back("/org/freedesktop/FileManager1");
		args.push_back("org.freedesktop.FileManager1.ShowItems");
		args.push_back("array:string:" + url);
		args.push_back("string:");
		int exit_code = -1;
		String output;
		if (execute("dbus-send", args, &output, &exit_code) == OK && exit_code == 0) {
			return OK;
		}
		// Without that interface: the enclosing folder.
		return shell_open(_file_url(p_path.trim_prefix("file://").get_base_dir()));
	}
	return shell_open(url);
}

// The trash of the freedesktop.org specification, in the data folder.
Error OS_LinuxBSD::move_to_trash(const String &p_path) {
	const String path = p_path.trim_prefix("file://").simplify_path();
	const String trash = get_data_path().path_join("Trash");
	const String files_dir = trash.path_join("files");
	const String info_dir = trash.path_join("info");
	if (DirAccess::make_dir_recursive_absolute(files_dir) != OK || DirAccess::make_dir_recursive_absolute(info_dir) != OK) {
		ERR_FAIL_V_MSG(FAILED, "trashItemAtURL error: " + String("Cannot create the trash folder ") + trash + ".");
	}
	if (!FileAccess::exists(path) && !DirAccess::dir_exists_absolute(path)) {
		ERR_FAIL_V_MSG(FAILED, "trashItemAtURL error: " + String::utf8(strerror(ENOENT)) + ": " + path);
	}

	const DateTime now = get_datetime(false);
	const String info = vformat("[Trash Info]\nPath=%s\nDeletionDate=%04d-%02d-%02dT%02d:%02d:%02d\n", _percent_encode_path(path), now.year, (int)now.month, now.day, now.hour, now.minute, now.second);
	const CharString info_utf8 = info.utf8();

	// The info file is created exclusively; it reserves the name in the trash.
	const String file_name = path.get_file();
	for (int i = 1; i <= 10000; i++) {
		const String name = i == 1 ? file_name : vformat("%s.%d", file_name, i);
		const String info_path = info_dir.path_join(name + ".trashinfo");
		const int fd = open(info_path.utf8().get_data(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
		if (fd < 0) {
			if (errno == EEXIST) {
				continue;
			}
			ERR_FAIL_V_MSG(FAILED, "trashItemAtURL error: " + String::utf8(strerror(errno)));
		}
		const bool written = write(fd, info_utf8.get_data(), info_utf8.length()) == info_utf8.length();
		close(fd);
		if (written && rename(path.utf8().get_data(), files_dir.path_join(name).utf8().get_data()) == 0) {
			return OK;
		}
		const int error = written ? errno : EIO;
		unlink(info_path.utf8().get_data());
		ERR_FAIL_V_MSG(FAILED, "trashItemAtURL error: " + String::utf8(strerror(error)));
	}
	ERR_FAIL_V_MSG(FAILED, "trashItemAtURL error: " + String::utf8(strerror(EEXIST)));
}

// Rewrites the certificates of a PEM bundle one block each, the Base64 text
// on one line; anything between the blocks is dropped.
String OS_LinuxBSD::_pem_certificates(const String &p_bundle) {
	static const String header = "-----BEGIN CERTIFICATE-----";
	static const String footer = "-----END CERTIFICATE-----";
	String ret;
	int from = p_bundle.find(header);
	while (from >= 0) {
		const int body = from + header.length();
		const int end = p_bundle.find(footer, body);
		if (end < 0) {
			break;
		}
		const String base64 = p_bundle.substr(body, end - body).replace("\r", "").replace("\n", "").replace(" ", "").replace("\t", "");
		if (!base64.is_empty()) {
			ret += header + "\n" + base64 + "\n" + footer + "\n";
		}
		from = p_bundle.find(header, end + footer.length());
	}
	return ret;
}

String OS_LinuxBSD::get_system_ca_certificates() {
	// The bundles that distributions keep the trusted roots in.
	static const char *bundles[] = {
		"/etc/ssl/certs/ca-certificates.crt",
		"/etc/pki/tls/certs/ca-bundle.crt",
		"/etc/ssl/ca-bundle.pem",
		"/etc/pki/ca-trust/extracted/pem/tls-ca-bundle.pem",
		"/etc/ssl/cert.pem",
	};
	for (const char *bundle : bundles) {
		if (FileAccess::exists(bundle)) {
			return _pem_certificates(FileAccess::get_file_as_string(bundle));
		}
	}
	return String();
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
	if (f.is_valid()) {
		while (!f->eof_reached()) {
			const String line = f->get_line();
			if (line.to_lower().begins_with("model name")) {
				const int colon = line.find_char(':');
				if (colon >= 0) {
					return line.substr(colon + 1).strip_edges();
				}
			}
		}
	}
	ERR_FAIL_V_MSG("", String("Couldn't get the CPU model name. Returning an empty string."));
}

String OS_LinuxBSD::get_model_name() const {
	Ref<FileAccess> f = FileAccess::open("/sys/class/dmi/id/product_name", FileAccess::READ);
	if (f.is_valid()) {
		const String name = f->get_line().strip_edges();
		if (!name.is_empty()) {
			return name;
		}
	}
	return OS_Unix::get_model_name();
}

String OS_LinuxBSD::get_version_alias() const {
	String name = _os_release_value("VERSION_CODENAME");
	name = name.is_empty() ? String("Unknown") : name.capitalize();
	return vformat("%s (%s)", name, get_version());
}

// The first language the user prefers: the LANGUAGE list, else the locale
// variables in the order the C library reads them.
String OS_LinuxBSD::get_locale() const {
	String locale = get_environment("LANGUAGE").get_slicec(':', 0);
	for (const char *var : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
		if (!locale.is_empty()) {
			break;
		}
		locale = get_environment(var);
	}
	// Encoding and modifier are not part of the language.
	locale = locale.get_slicec('.', 0).get_slicec('@', 0).replace("-", "_");
	if (locale.is_empty()) {
		return "en";
	}
	return locale;
}

String OS_LinuxBSD::get_temp_path() const {
	const String tmp = get_environment("TMPDIR");
	if (tmp.is_absolute_path()) {
		return tmp.length() > 1 ? tmp.trim_suffix("/") : tmp;
	}
	return OS_Unix::get_temp_path();
}

bool OS_LinuxBSD::is_sandboxed() const {
	return has_environment("FLATPAK_ID") || FileAccess::exists("/.flatpak-info");
}

int OS_LinuxBSD::get_preferred_texture_format() const {
	return PREFERRED_TEXTURE_FORMAT_S3TC_BPTC;
}

OS_LinuxBSD::OS_LinuxBSD() {
	// Messages go to the system log and to the terminal.
	Vector<Logger *> loggers;
	loggers.push_back(memnew(SyslogLogger(SyslogLogger::DEFAULT_SUBSYSTEM)));
	loggers.push_back(memnew(UnixTerminalLogger));
	_set_logger(memnew(CompositeLogger(loggers)));

	driver_pulseaudio = memnew(AudioDriverPulseAudio);
	driver_alsa = memnew(AudioDriverALSA);
	AudioDriverManager::add_driver(driver_pulseaudio);
	AudioDriverManager::add_driver(driver_alsa);
	driver_alsamidi = memnew(MIDIDriverALSAMidi);
}

OS_LinuxBSD::OS_LinuxBSD(const char *p_execpath, int p_argc, char **p_argv, RunMode p_run_mode) :
		OS_LinuxBSD() {
	execpath = p_execpath;
	cmd_argc = p_argc;
	cmd_argv = p_argv;
	run_mode = p_run_mode;
	if (run_mode == RUN_MODE_WINDOWED) {
		_install_signal_handlers();
	}
}

OS_LinuxBSD::~OS_LinuxBSD() {
	_restore_signal_handlers();
	finalize_core();
	memdelete(driver_pulseaudio);
	memdelete(driver_alsa);
	memdelete(driver_alsamidi);
}

// Reads the kernel's status file directly: the program entry asks before the
// engine's file access exists.
bool OS_LinuxBSD::is_debugger_attached() {
	FILE *f = fopen("/proc/self/status", "r");
	if (!f) {
		return false;
	}
	bool attached = false;
	char line[256];
	while (fgets(line, sizeof(line), f)) {
		if (strncmp(line, "TracerPid:", 10) == 0) {
			attached = atoi(line + 10) != 0;
			break;
		}
	}
	fclose(f);
	return attached;
}

void OS_LinuxBSD::wait_for_debugger(uint32_t p_msec) {
	if (p_msec == 0) {
		return;
	}
	// Without a window the alert is the console's: print, then poll.
	alert(vformat("Attach debugger to pid: %d", get_process_id()), "ALERT!");
	const uint64_t start = get_ticks_msec();
	while (!is_debugger_attached() && get_ticks_msec() - start < p_msec) {
		delay_usec(100000);
	}
	print("continue...");
}
