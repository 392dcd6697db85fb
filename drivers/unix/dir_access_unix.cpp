#include "drivers/unix/dir_access_unix.h"

#include "core/error/error_macros.h"
#include "core/os/mutex.h"
#include "core/os/os.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/types.h>
#include <unistd.h>

static String _getcwd_string(bool &r_ok) {
	char real_current_dir_name[2048];
	if (getcwd(real_current_dir_name, 2048) == nullptr) {
		r_ok = false;
		return String();
	}
	r_ok = true;
	String s;
	if (s.append_utf8(real_current_dir_name) != OK) {
		s = String();
		s.append_latin1(real_current_dir_name);
	}
	return s;
}

// Whether a path is the root folder or lies below it ("/p2" is not below "/p").
static bool _is_inside(const String &p_path, const String &p_root) {
	const String root = p_root.ends_with("/") ? p_root.substr(0, p_root.length() - 1) : p_root;
	return p_path == root || p_path.begins_with(root + "/");
}

String DirAccessUnix::fix_path(const String &p_path) const {
	return DirAccess::fix_path(p_path).simplify_path();
}

Error DirAccessUnix::list_dir_begin() {
	list_dir_end();

	dir_stream = opendir(current_dir.utf8().get_data());
	if (!dir_stream) {
		return ERR_CANT_OPEN;
	}

	return OK;
}

bool DirAccessUnix::file_exists(String p_file) {
	GLOBAL_LOCK_FUNCTION

	if (p_file.is_relative_path()) {
		p_file = current_dir.path_join(p_file);
	}

	p_file = fix_path(p_file);

	struct stat flags = {};
	const bool success = (stat(p_file.utf8().get_data(), &flags) == 0);

	if (success && S_ISDIR(flags.st_mode)) {
		return false;
	}

	return success;
}

bool DirAccessUnix::dir_exists(String p_dir) {
	GLOBAL_LOCK_FUNCTION

	if (p_dir.is_relative_path()) {
		p_dir = get_current_dir().path_join(p_dir);
	}

	p_dir = fix_path(p_dir);

	struct stat flags = {};
	const bool success = (stat(p_dir.utf8().get_data(), &flags) == 0);

	return (success && S_ISDIR(flags.st_mode));
}

bool DirAccessUnix::is_readable(String p_dir) {
	GLOBAL_LOCK_FUNCTION

	if (p_dir.is_relative_path()) {
		p_dir = get_current_dir().path_join(p_dir);
	}

	p_dir = fix_path(p_dir);
	return (access(p_dir.utf8().get_data(), R_OK) == 0);
}

bool DirAccessUnix::is_writable(String p_dir) {
	GLOBAL_LOCK_FUNCTION

	if (p_dir.is_relative_path()) {
		p_dir = get_current_dir().path_join(p_dir);
	}

	p_dir = fix_path(p_dir);
	return (access(p_dir.utf8().get_data(), W_OK) == 0);
}

String DirAccessUnix::get_next() {
	if (!dir_stream) {
		return "";
	}

	dirent *entry = readdir(dir_stream);

	if (entry == nullptr) {
		list_dir_end();
		return "";
	}

	const String fname = fix_unicode_name(entry->d_name);

	// The entry type tells directories apart, except when it is unknown or a
	// link: then stat() the entry, following the link.
	if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
		const String f = current_dir.path_join(fname);

		struct stat flags = {};
		if (stat(f.utf8().get_data(), &flags) == 0) {
			_cisdir = S_ISDIR(flags.st_mode);
		} else {
			_cisdir = false;
		}
	} else {
		_cisdir = (entry->d_type == DT_DIR);
	}

	_cishidden = is_hidden(fname);

	return fname;
}

bool DirAccessUnix::current_is_dir() const {
	return _cisdir;
}

bool DirAccessUnix::current_is_hidden() const {
	return _cishidden;
}

void DirAccessUnix::list_dir_end() {
	if (dir_stream) {
		closedir(dir_stream);
	}
	dir_stream = nullptr;
	_cisdir = false;
}

bool DirAccessUnix::is_hidden(const String &p_name) {
	return p_name != "." && p_name != ".." && p_name.begins_with(".");
}

Error DirAccessUnix::make_dir(String p_dir) {
	GLOBAL_LOCK_FUNCTION

	if (p_dir.is_relative_path()) {
		p_dir = get_current_dir().path_join(p_dir);
	}

	p_dir = fix_path(p_dir);

	const bool success = (mkdir(p_dir.utf8().get_data(), S_IRWXU | S_IRWXG | S_IROTH | S_IXOTH) == 0);
	const int err = errno;

	if (success) {
		return OK;
	}

	if (err == EEXIST) {
		return ERR_ALREADY_EXISTS;
	}

	return ERR_CANT_CREATE;
}

Error DirAccessUnix::change_dir(String p_dir) {
	GLOBAL_LOCK_FUNCTION

	p_dir = fix_path(p_dir);

	// Remember the process's working directory: changing into the target is
	// how its existence is tested.
	bool ok = false;
	const String prev_dir = _getcwd_string(ok);
	ERR_FAIL_COND_V_MSG(!ok, ERR_BUG, "Parameter \"getcwd(real_current_dir_name, 2048)\" is null.");

	String try_dir = "";
	if (p_dir.is_relative_path()) {
		const String next_dir = current_dir.path_join(p_dir);
		try_dir = next_dir.simplify_path();
	} else {
		try_dir = p_dir;
	}

	const bool worked = (chdir(try_dir.utf8().get_data()) == 0);
	if (!worked) {
		return ERR_INVALID_PARAMETER;
	}

	const String base = _get_root_path();
	if (!base.is_empty() && !_is_inside(try_dir, base)) {
		const String new_dir = _getcwd_string(ok);
		if (!ok) {
			chdir(prev_dir.utf8().get_data());
			ERR_FAIL_V_MSG(ERR_BUG, "Parameter \"getcwd(real_current_dir_name, 2048)\" is null.");
		}
		if (!_is_inside(new_dir, base)) {
			try_dir = current_dir; // Refuse to leave the root.
		}
	}

	// Restore the process's working directory.
	chdir(prev_dir.utf8().get_data());
	current_dir = try_dir;

	return OK;
}

String DirAccessUnix::get_current_dir(bool p_include_drive) const {
	const String base = _get_root_path();
	if (!base.is_empty()) {
		const String bd = current_dir.begins_with(base) ? current_dir.substr(base.length()) : current_dir;
		if (bd.begins_with("/")) {
			return _get_root_string() + bd.substr(1);
		} else {
			return _get_root_string() + bd;
		}
	}
	return current_dir;
}

Error DirAccessUnix::rename(String p_path, String p_new_path) {
	if (p_path.is_relative_path()) {
		p_path = get_current_dir().path_join(p_path);
	}

	p_path = fix_path(p_path);
	if (p_path.ends_with("/")) {
		p_path = p_path.substr(0, p_path.length() - 1);
	}

	if (p_new_path.is_relative_path()) {
		p_new_path = get_current_dir().path_join(p_new_path);
	}

	p_new_path = fix_path(p_new_path);
	if (p_new_path.ends_with("/")) {
		p_new_path = p_new_path.substr(0, p_new_path.length() - 1);
	}

	const int res = ::rename(p_path.utf8().get_data(), p_new_path.utf8().get_data());
	if (res != 0 && errno == EXDEV) {
		// Moving between file systems needs a copy and a remove.
		if (dir_exists(p_path)) {
			return FAILED;
		}
		Error err = copy(p_path, p_new_path);
		if (err != OK) {
			return err;
		}
		return remove(p_path);
	}
	return res == 0 ? OK : FAILED;
}

Error DirAccessUnix::remove(String p_path) {
	if (p_path.is_relative_path()) {
		p_path = get_current_dir().path_join(p_path);
	}

	p_path = fix_path(p_path);
	if (p_path.ends_with("/")) {
		p_path = p_path.substr(0, p_path.length() - 1);
	}

	struct stat flags = {};
	if ((lstat(p_path.utf8().get_data(), &flags) != 0)) {
		return FAILED;
	}

	int err;
	if (S_ISDIR(flags.st_mode) && !S_ISLNK(flags.st_mode)) {
		err = rmdir(p_path.utf8().get_data());
	} else {
		err = unlink(p_path.utf8().get_data());
	}
	return err == 0 ? OK : FAILED;
}

DirAccessUnix::DirAccessUnix() {
	// Start in the process's working directory.
	bool ok = false;
	const String cwd = _getcwd_string(ok);
	current_dir = ok ? cwd : String("/");

	change_dir(current_dir);
}

DirAccessUnix::~DirAccessUnix() {
	list_dir_end();
}

uint64_t DirAccessUnix::get_space_left() {
	struct statvfs vfs = {};
	if (statvfs(current_dir.utf8().get_data(), &vfs) != 0) {
		return 0;
	}
	return (uint64_t)vfs.f_bavail * (uint64_t)vfs.f_frsize;
}

bool DirAccessUnix::is_link(String p_file) {
	if (p_file.is_relative_path()) {
		p_file = get_current_dir().path_join(p_file);
	}
	p_file = fix_path(p_file);
	if (p_file.ends_with("/")) {
		p_file = p_file.substr(0, p_file.length() - 1);
	}

	struct stat flags = {};
	if (lstat(p_file.utf8().get_data(), &flags) != 0) {
		return false;
	}
	return S_ISLNK(flags.st_mode);
}

String DirAccessUnix::read_link(String p_file) {
	if (p_file.is_relative_path()) {
		p_file = get_current_dir().path_join(p_file);
	}
	p_file = fix_path(p_file);
	if (p_file.ends_with("/")) {
		p_file = p_file.substr(0, p_file.length() - 1);
	}

	char buf[PATH_MAX + 1];
	const ssize_t len = readlink(p_file.utf8().get_data(), buf, PATH_MAX);
	if (len <= 0) {
		return String();
	}
	buf[len] = 0;
	return String::utf8(buf, (int)len);
}

Error DirAccessUnix::create_link(String p_source, String p_target) {
	if (p_target.is_relative_path()) {
		p_target = get_current_dir().path_join(p_target);
	}
	p_source = fix_path(p_source);
	p_target = fix_path(p_target);

	if (symlink(p_source.utf8().get_data(), p_target.utf8().get_data()) == 0) {
		return OK;
	}
	return FAILED;
}

static void _append_unique(Vector<String> &r_list, const String &p_item) {
	if (!r_list.has(p_item)) {
		r_list.push_back(p_item);
	}
}

void DirAccessUnix::_add_bookmark_line(const char *p_line, Vector<String> &r_list) {
	if (strncmp(p_line, "file://", 7) != 0 || p_line[7] == '\0') {
		return;
	}
	String location = String::utf8(p_line + 7).strip_edges();
	const int space = location.find_char(' ');
	if (space >= 0) {
		location = location.substr(0, space);
	}
	if (location.is_empty()) {
		return;
	}
	_append_unique(r_list, location.uri_file_decode());
}

Vector<String> DirAccessUnix::_get_drives() {
	Vector<String> list;
	list.push_back("/");

	const char *home = getenv("HOME");
	if (home) {
		const String home_dir = String::utf8(home);
		_append_unique(list, home_dir);

		char path[1024];
		snprintf(path, sizeof(path), "%s/.config/gtk-3.0/bookmarks", home);
		FILE *f = fopen(path, "r");
		if (f) {
			char line[1024];
			while (fgets(line, sizeof(line), f)) {
				_add_bookmark_line(line, list);
			}
			fclose(f);
		}

		if (OS::get_singleton()) {
			const String desktop = OS::get_singleton()->get_system_dir(OS::SYSTEM_DIR_DESKTOP);
			if (!desktop.is_empty()) {
				_append_unique(list, desktop);
			}
		}
	}

	list.sort();
	return list;
}

int DirAccessUnix::get_drive_count() {
	return _get_drives().size();
}

String DirAccessUnix::get_drive(int p_drive) {
	const Vector<String> list = _get_drives();
	ERR_FAIL_INDEX_V(p_drive, list.size(), String());
	return list[p_drive];
}

int DirAccessUnix::get_current_drive() {
	const Vector<String> list = _get_drives();
	const String path = get_current_dir().to_lower();
	int best = 0;
	int best_length = -1;
	for (int i = 0; i < list.size(); i++) {
		const String drive = list[i].to_lower();
		if (drive.length() > best_length && path.begins_with(drive)) {
			best = i;
			best_length = drive.length();
		}
	}
	return best;
}

bool DirAccessUnix::is_equivalent(const String &p_path_a, const String &p_path_b) const {
	const String a = fix_path(p_path_a);
	const String b = fix_path(p_path_b);
	struct stat st_a = {};
	struct stat st_b = {};
	if (stat(a.utf8().get_data(), &st_a) == 0 && stat(b.utf8().get_data(), &st_b) == 0) {
		return st_a.st_dev == st_b.st_dev && st_a.st_ino == st_b.st_ino;
	}
	return p_path_a == p_path_b;
}

uint64_t DirAccessUnix::get_modified_time(String p_file) {
	if (p_file.is_relative_path()) {
		p_file = current_dir.path_join(p_file);
	}
	p_file = fix_path(p_file);
	struct stat st = {};
	if (stat(p_file.utf8().get_data(), &st) != 0) {
		ERR_FAIL_V(0);
	}
	return uint64_t(st.st_mtime);
}

String DirAccessUnix::get_filesystem_type() const {
	return String(); // Not reported on this platform.
}

Error DirAccessUnix::make_file_exclusive(String p_file) {
	if (p_file.is_relative_path()) {
		p_file = get_current_dir().path_join(p_file);
	}
	p_file = fix_path(p_file);

	const int fd = ::open(p_file.utf8().get_data(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
	if (fd < 0) {
		return errno == EEXIST ? ERR_ALREADY_EXISTS : ERR_CANT_CREATE;
	}
	::close(fd);
	return OK;
}
