#include "platform/linuxbsd/dir_access_linuxbsd.h"

#include <cstdlib>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifndef FS_CASEFOLD_FL
#define FS_CASEFOLD_FL 0x40000000
#endif

namespace {

// Mount points escape space, tab, newline and backslash as octal.
String _unescape_mount_field(const std::string &p_field) {
	std::string out;
	for (size_t i = 0; i < p_field.size(); i++) {
		if (p_field[i] == '\\' && i + 3 < p_field.size() && p_field[i + 1] >= '0' && p_field[i + 1] <= '3' &&
				p_field[i + 2] >= '0' && p_field[i + 2] <= '7' && p_field[i + 3] >= '0' && p_field[i + 3] <= '7') {
			out.push_back(char(((p_field[i + 1] - '0') << 6) | ((p_field[i + 2] - '0') << 3) | (p_field[i + 3] - '0')));
			i += 3;
		} else {
			out.push_back(p_field[i]);
		}
	}
	return String::utf8(out.c_str(), int(out.size()));
}

String _read_mountinfo() {
	std::ifstream f("/proc/self/mountinfo");
	if (!f) {
		return String();
	}
	std::stringstream ss;
	ss << f.rdbuf();
	const std::string text = ss.str();
	return String::utf8(text.c_str(), int(text.size()));
}

// The real absolute location of a path, or empty when it does not exist.
String _real_path(const String &p_path) {
	char *real = realpath(p_path.utf8().get_data(), nullptr);
	if (!real) {
		return String();
	}
	const String result = String::utf8(real);
	free(real);
	return result;
}

bool _is_under(const String &p_path, const String &p_point) {
	if (p_point == "/") {
		return p_path.begins_with("/");
	}
	return p_path == p_point || p_path.begins_with(p_point + "/");
}

} // namespace

Vector<DirAccessLinuxBSD::Mount> DirAccessLinuxBSD::parse_mountinfo(const String &p_text) {
	Vector<Mount> mounts;
	std::istringstream lines(std::string(p_text.utf8().get_data()));
	std::string line;
	while (std::getline(lines, line)) {
		// id parent major:minor root mount-point options [optional...] - type source super-options
		std::istringstream fields(line);
		std::vector<std::string> parts;
		std::string part;
		while (fields >> part) {
			parts.push_back(part);
		}
		if (parts.size() < 7) {
			continue;
		}
		size_t separator = 6;
		while (separator < parts.size() && parts[separator] != "-") {
			separator++;
		}
		if (separator + 1 >= parts.size()) {
			continue;
		}
		Mount m;
		m.point = _unescape_mount_field(parts[4]);
		m.type = String::utf8(parts[separator + 1].c_str());
		if (!m.point.begins_with("/")) {
			continue;
		}
		mounts.push_back(m);
	}
	return mounts;
}

String DirAccessLinuxBSD::filesystem_type_for(const Vector<Mount> &p_mounts, const String &p_real_path) {
	String type;
	int best = -1;
	for (const Mount &m : p_mounts) {
		if (_is_under(p_real_path, m.point) && m.point.length() >= best) {
			best = m.point.length();
			type = m.type;
		}
	}
	return type;
}

bool DirAccessLinuxBSD::is_case_insensitive_type(const String &p_type) {
	static const char *const types[] = { "vfat", "msdos", "exfat", "ntfs", "ntfs3", "fuseblk", "hfs", "hfsplus", "iso9660", "udf", "cifs", "smb3", "9p_win" };
	const String type = p_type.to_lower();
	for (const char *t : types) {
		if (type == t) {
			return true;
		}
	}
	return false;
}

// File systems that hold files rather than describe the system.
static bool _is_real_filesystem(const String &p_type) {
	static const char *const virtual_types[] = { "proc", "sysfs", "devtmpfs", "devpts", "tmpfs", "cgroup", "cgroup2", "securityfs",
		"pstore", "debugfs", "tracefs", "configfs", "fusectl", "mqueue", "hugetlbfs", "bpf", "autofs", "binfmt_misc", "efivarfs",
		"overlay", "squashfs", "nsfs", "ramfs", "rpc_pipefs", "selinuxfs", "fuse.gvfsd-fuse", "fuse.portal" };
	for (const char *t : virtual_types) {
		if (p_type == t) {
			return false;
		}
	}
	return !p_type.is_empty();
}

Vector<String> DirAccessLinuxBSD::drives_for(const Vector<Mount> &p_mounts, const String &p_home) {
	Vector<String> list;
	list.push_back("/");
	if (!p_home.is_empty() && !list.has(p_home)) {
		list.push_back(p_home);
	}
	for (const Mount &m : p_mounts) {
		if (!(m.point.begins_with("/media/") || m.point.begins_with("/mnt/"))) {
			continue;
		}
		if (_is_real_filesystem(m.type) && !list.has(m.point)) {
			list.push_back(m.point);
		}
	}
	return list;
}

Vector<String> DirAccessLinuxBSD::_get_drives() {
	const char *home = getenv("HOME");
	return drives_for(parse_mountinfo(_read_mountinfo()), home ? String::utf8(home) : String());
}

String DirAccessLinuxBSD::get_filesystem_type() const {
	const String real = _real_path(current_dir);
	if (real.is_empty()) {
		return String();
	}
	return filesystem_type_for(parse_mountinfo(_read_mountinfo()), real).to_upper();
}

bool DirAccessLinuxBSD::is_case_sensitive(const String &p_path) const {
	String path = p_path;
	if (path.is_relative_path()) {
		path = get_current_dir().path_join(path);
	}
	path = fix_path(path);
	const String real = _real_path(path);
	if (real.is_empty()) {
		return false;
	}
	if (is_case_insensitive_type(filesystem_type_for(parse_mountinfo(_read_mountinfo()), real))) {
		return false;
	}
	// Folders of ext4 and f2fs can fold case on their own.
	struct stat st = {};
	const String folder = (stat(real.utf8().get_data(), &st) == 0 && S_ISDIR(st.st_mode)) ? real : real.get_base_dir();
	const int fd = ::open(folder.utf8().get_data(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
	if (fd >= 0) {
		int flags = 0;
		const bool folds = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_CASEFOLD_FL);
		::close(fd);
		if (folds) {
			return false;
		}
	}
	return true;
}
