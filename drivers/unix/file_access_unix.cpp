#include "drivers/unix/file_access_unix.h"

#include "core/error/error_macros.h"

#include <cerrno>
#include <climits>
#include <sys/xattr.h>
#ifdef __linux__
#include <linux/fs.h>
#include <sys/ioctl.h>
#endif
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

void FileAccessUnix::check_errors(bool p_write) const {
	ERR_FAIL_NULL_MSG(f, "File must be opened before use.");

	last_error = OK;
	if (ferror(f)) {
		last_error = p_write ? ERR_FILE_CANT_WRITE : ERR_FILE_CANT_READ;
	}
	if (!p_write && feof(f)) {
		last_error = ERR_FILE_EOF;
	}
}

Error FileAccessUnix::open_internal(const String &p_path, int p_mode_flags) {
	_close();

	path_src = p_path;
	path = fix_path(p_path);

	ERR_FAIL_COND_V_MSG(f, ERR_ALREADY_IN_USE, "File is already in use.");
	const char *mode_string;

	if (p_mode_flags == READ) {
		mode_string = "rb";
	} else if (p_mode_flags == WRITE) {
		mode_string = "wb";
	} else if (p_mode_flags == READ_WRITE) {
		mode_string = "rb+";
	} else if (p_mode_flags == WRITE_READ) {
		mode_string = "wb+";
	} else {
		return ERR_INVALID_PARAMETER;
	}

	// Refuse directories, devices and pipes; a missing path goes on.
	struct stat st = {};
	const CharString path_utf8 = path.utf8();
	if (stat(path_utf8.get_data(), &st) == 0) {
		if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) {
			return ERR_FILE_CANT_OPEN;
		}
	}

	if (p_mode_flags & READ) {
		// A name that only matches in letter case opens here but nowhere
		// case-sensitive.
		char real[PATH_MAX];
		String real_path = path;
		if (realpath(path_utf8.get_data(), real) != nullptr) {
			String decoded;
			if (decoded.append_utf8(real) == OK) {
				real_path = decoded.simplify_path();
			}
		}
		if (real_path != path && real_path.to_lower() == path.to_lower()) {
			WARN_PRINT(vformat("Case mismatch opening requested file '%s', stored as '%s' in the filesystem. This file will not open when exported to other case-sensitive platforms.", path, real_path));
		}
	}

	if (is_backup_save_enabled() && (p_mode_flags == WRITE)) {
		// Write beside the target and replace it on close. A link at the
		// target is followed, so the link itself stays.
		save_path = path;
		char real[PATH_MAX];
		if (realpath(path_utf8.get_data(), real) != nullptr) {
			save_path = String::utf8(real);
		}
		path = save_path;
		const CharString cs = (path + "-XXXXXX").utf8();
		std::vector<char> tmpl(cs.get_data(), cs.get_data() + cs.length() + 1);
		const int fd = mkstemp(tmpl.data());
		if (fd == -1) {
			save_path = String();
			last_error = ERR_FILE_CANT_OPEN;
			return last_error;
		}
		struct stat dst = {};
		fchmod(fd, stat(save_path.utf8().get_data(), &dst) == 0 ? (dst.st_mode & 07777) : 0644);
		path = String::utf8(tmpl.data());
		f = fdopen(fd, "wb");
		if (f == nullptr) {
			unlink(tmpl.data());
			::close(fd);
			save_path = String();
			last_error = ERR_FILE_CANT_OPEN;
			return last_error;
		}
	} else {
		f = fopen(path_utf8.get_data(), mode_string);
	}

	if (f == nullptr) {
		switch (errno) {
			case ENOENT: {
				last_error = ERR_FILE_NOT_FOUND;
			} break;
			default: {
				last_error = ERR_FILE_CANT_OPEN;
			} break;
		}
		return last_error;
	}

	// Set close on exec to avoid leaking it to subprocesses.
	const int fd = fileno(f);

	if (fd != -1) {
		const int opts = fcntl(fd, F_GETFD);
		fcntl(fd, F_SETFD, opts | FD_CLOEXEC);
	}

	last_error = OK;
	flags = p_mode_flags;
	return OK;
}

FileAccessUnix::CloseNotificationFunc FileAccessUnix::close_notification_func = nullptr;

void FileAccessUnix::_close() {
	if (!f) {
		return;
	}

	fclose(f);
	f = nullptr;

	if (close_notification_func) {
		close_notification_func(path, flags);
	}

	if (!save_path.is_empty()) {
		const int rename_error = rename(path.utf8().get_data(), save_path.utf8().get_data());
		const String target = save_path;
		save_path = String();
		if (rename_error != 0 && get_close_fail_notify()) {
			get_close_fail_notify()(target);
		}
		ERR_FAIL_COND(rename_error != 0);
	}
}

bool FileAccessUnix::is_open() const {
	return (f != nullptr);
}

String FileAccessUnix::get_path() const {
	return path_src;
}

String FileAccessUnix::get_path_absolute() const {
	return path;
}

void FileAccessUnix::seek(uint64_t p_position) {
	ERR_FAIL_NULL_MSG(f, "File must be opened before use.");

	if (fseeko(f, p_position, SEEK_SET)) {
		check_errors();
	}
}

void FileAccessUnix::seek_end(int64_t p_position) {
	ERR_FAIL_NULL_MSG(f, "File must be opened before use.");

	if (fseeko(f, p_position, SEEK_END)) {
		check_errors();
	}
}

uint64_t FileAccessUnix::get_position() const {
	ERR_FAIL_NULL_V_MSG(f, 0, "File must be opened before use.");

	const int64_t pos = ftello(f);
	if (pos < 0) {
		check_errors();
		ERR_FAIL_V(0);
	}
	return pos;
}

uint64_t FileAccessUnix::get_length() const {
	ERR_FAIL_NULL_V_MSG(f, 0, "File must be opened before use.");

	const int64_t pos = ftello(f);
	ERR_FAIL_COND_V(pos < 0, 0);
	ERR_FAIL_COND_V(fseeko(f, 0, 2), 0); // SEEK_END, written as the message shows it.
	const int64_t size = ftello(f);
	ERR_FAIL_COND_V(size < 0, 0);
	ERR_FAIL_COND_V(fseeko(f, pos, 0), 0); // SEEK_SET, likewise.

	return size;
}

bool FileAccessUnix::eof_reached() const {
	return f && feof(f);
}

uint64_t FileAccessUnix::get_buffer(uint8_t *p_dst, uint64_t p_length) const {
	ERR_FAIL_NULL_V_MSG(f, -1, "File must be opened before use.");
	ERR_FAIL_COND_V(!p_dst && p_length > 0, -1);

	const uint64_t read = fread(p_dst, 1, p_length, f);
	check_errors();

	return read;
}

Error FileAccessUnix::get_error() const {
	return last_error;
}

Error FileAccessUnix::resize(int64_t p_length) {
	ERR_FAIL_NULL_V_MSG(f, FAILED, "File must be opened before use.");
	if (ftruncate(fileno(f), p_length) == 0) {
		return OK;
	}
	switch (errno) {
		case EBADF:
			return ERR_FILE_CANT_OPEN;
		case EFBIG:
			return ERR_OUT_OF_MEMORY;
		case EINVAL:
			return ERR_INVALID_PARAMETER;
		default:
			return FAILED;
	}
}

void FileAccessUnix::flush() {
	ERR_FAIL_NULL_MSG(f, "File must be opened before use.");
	fflush(f);
}

bool FileAccessUnix::store_buffer(const uint8_t *p_src, uint64_t p_length) {
	ERR_FAIL_NULL_V_MSG(f, false, "File must be opened before use.");
	ERR_FAIL_COND_V(!p_src && p_length > 0, false);
	if (p_length == 0) {
		return true; // The source may be null.
	}
	const bool res = fwrite(p_src, 1, p_length, f) == p_length;
	check_errors(true);
	return res;
}

bool FileAccessUnix::file_exists(const String &p_path) {
	struct stat st = {};
	const CharString filename_utf8 = fix_path(p_path).utf8();

	// Does the name exist at all?
	if (stat(filename_utf8.get_data(), &st)) {
		return false;
	}

	// Is it accessible?
	if (access(filename_utf8.get_data(), F_OK)) {
		return false;
	}

	// Regular files and links only.
	switch (st.st_mode & S_IFMT) {
		case S_IFLNK:
		case S_IFREG:
			return true;
		default:
			return false;
	}
}

void FileAccessUnix::close() {
	_close();
}

FileAccessUnix::~FileAccessUnix() {
	_close();
}

// Attributes

static String _fix_attribute_name(const String &p_name) {
#ifdef __linux__
	// Linux keeps user attributes in their own namespace.
	if (!p_name.contains_char('.')) {
		return "user." + p_name;
	}
#endif
	return p_name;
}

// Entries whose times are meaningful: files, links, and every type with the
// folder bit (folders, block devices, sockets).
static bool _has_times(const struct stat &p_st) {
	return S_ISREG(p_st.st_mode) || S_ISLNK(p_st.st_mode) || (p_st.st_mode & S_IFDIR) == S_IFDIR;
}

uint64_t FileAccessUnix::_get_modified_time(const String &p_file) {
	const String file = fix_path(p_file);
	struct stat st = {};
	if (stat(file.utf8().get_data(), &st) == 0 && _has_times(st)) {
		return st.st_mtime;
	}
	return 0;
}

uint64_t FileAccessUnix::_get_access_time(const String &p_file) {
	const String file = fix_path(p_file);
	struct stat st = {};
	if (stat(file.utf8().get_data(), &st) == 0 && _has_times(st)) {
		return st.st_atime;
	}
	ERR_FAIL_V_MSG(0, "Failed to get access time for: " + p_file);
}

int64_t FileAccessUnix::_get_size(const String &p_file) {
	const String file = fix_path(p_file);
	struct stat st = {};
	if (stat(file.utf8().get_data(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))) {
		return st.st_size;
	}
	ERR_FAIL_V_MSG(-1, "Failed to get size for: " + p_file);
}

FileAccess::UnixPermissions FileAccessUnix::_get_unix_permissions(const String &p_file) {
	const String file = fix_path(p_file);
	struct stat st = {};
	if (stat(file.utf8().get_data(), &st) == 0) {
		return st.st_mode & 07777;
	}
	ERR_FAIL_V_MSG(0, "Failed to get unix permissions for: " + p_file + ".");
}

Error FileAccessUnix::_set_unix_permissions(const String &p_file, UnixPermissions p_permissions) {
	const String file = fix_path(p_file);
	if (chmod(file.utf8().get_data(), p_permissions & 07777) == 0) {
		return OK;
	}
	return FAILED;
}

bool FileAccessUnix::_get_hidden_attribute(const String &p_file) {
	return fix_path(p_file).get_file().begins_with(".");
}

Error FileAccessUnix::_set_hidden_attribute(const String &p_file, bool p_hidden) {
	return ERR_UNAVAILABLE; // Hidden is a matter of the name here.
}

#ifdef __linux__
// Read-only is the immutable inode flag, on files and folders only: opening
// anything else (a device) to ask could have effects of its own.
static int _open_for_inode_flags(const String &p_file, bool &r_exists) {
	struct stat st = {};
	const CharString path = p_file.utf8();
	r_exists = stat(path.get_data(), &st) == 0;
	if (!r_exists || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) {
		return -1;
	}
	return open(path.get_data(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

bool FileAccessUnix::_get_read_only_attribute(const String &p_file) {
	bool exists = false;
	const int fd = _open_for_inode_flags(fix_path(p_file), exists);
	ERR_FAIL_COND_V_MSG(!exists, false, "Failed to get attributes for: " + p_file);
	int inode_flags = 0;
	const bool got = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &inode_flags) == 0;
	if (fd >= 0) {
		::close(fd);
	}
	return got && (inode_flags & FS_IMMUTABLE_FL);
}

Error FileAccessUnix::_set_read_only_attribute(const String &p_file, bool p_ro) {
	bool exists = false;
	const int fd = _open_for_inode_flags(fix_path(p_file), exists);
	ERR_FAIL_COND_V_MSG(!exists, FAILED, "Failed to get attributes for: " + p_file);
	int inode_flags = 0;
	bool set = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &inode_flags) == 0;
	if (set) {
		inode_flags = p_ro ? (inode_flags | FS_IMMUTABLE_FL) : (inode_flags & ~FS_IMMUTABLE_FL);
		set = ioctl(fd, FS_IOC_SETFLAGS, &inode_flags) == 0;
	}
	if (fd >= 0) {
		::close(fd);
	}
	ERR_FAIL_COND_V_MSG(!set, FAILED, "Failed to set attributes for: " + p_file);
	return OK;
}
#else
bool FileAccessUnix::_get_read_only_attribute(const String &p_file) {
	return false;
}

Error FileAccessUnix::_set_read_only_attribute(const String &p_file, bool p_ro) {
	return ERR_UNAVAILABLE;
}
#endif

Vector<uint8_t> FileAccessUnix::_get_extended_attribute(const String &p_file, const String &p_attribute_name) {
	ERR_FAIL_COND_V(p_attribute_name.is_empty(), Vector<uint8_t>());
	const CharString file = fix_path(p_file).utf8();
	const CharString name = _fix_attribute_name(p_attribute_name).utf8();
	Vector<uint8_t> data;
	const ssize_t size = getxattr(file.get_data(), name.get_data(), nullptr, 0);
	if (size <= 0) {
		return data;
	}
	if (data.resize(size) != OK) {
		return Vector<uint8_t>();
	}
	const ssize_t got = getxattr(file.get_data(), name.get_data(), data.ptrw(), size);
	ERR_FAIL_COND_V_MSG(got != size, Vector<uint8_t>(), "Failed to set extended attributes for: " + p_file);
	return data;
}

Error FileAccessUnix::_set_extended_attribute(const String &p_file, const String &p_attribute_name, const Vector<uint8_t> &p_data) {
	ERR_FAIL_COND_V(p_attribute_name.is_empty(), FAILED);
	const CharString file = fix_path(p_file).utf8();
	const CharString name = _fix_attribute_name(p_attribute_name).utf8();
	if (setxattr(file.get_data(), name.get_data(), p_data.ptr(), p_data.size(), 0) == 0) {
		return OK;
	}
	return FAILED;
}

Error FileAccessUnix::_remove_extended_attribute(const String &p_file, const String &p_attribute_name) {
	ERR_FAIL_COND_V(p_attribute_name.is_empty(), FAILED);
	const CharString file = fix_path(p_file).utf8();
	const CharString name = _fix_attribute_name(p_attribute_name).utf8();
	if (removexattr(file.get_data(), name.get_data()) == 0) {
		return OK;
	}
	return FAILED;
}

Vector<String> FileAccessUnix::_get_extended_attributes_list(const String &p_file) {
	const CharString file = fix_path(p_file).utf8();
	Vector<String> ret;
	const ssize_t size = listxattr(file.get_data(), nullptr, 0);
	if (size <= 0) {
		return ret;
	}
	std::vector<char> names(size + 1, 0);
	const ssize_t got = listxattr(file.get_data(), names.data(), size);
	if (got <= 0) {
		return ret;
	}
	ssize_t start = 0;
	for (ssize_t i = 0; i < got; i++) {
		if (names[i] == 0) {
			String name = String::utf8(&names[start], int(i - start));
#ifdef __linux__
			if (!name.begins_with("user.")) {
				start = i + 1;
				continue;
			}
			name = name.substr(5);
#endif
			if (!name.is_empty()) {
				ret.push_back(name);
			}
			start = i + 1;
		}
	}
	return ret;
}
