#pragma once

#include "drivers/unix/dir_access_unix.h"

// Directories on Linux: the Unix access with the file-system type, the
// mounted volumes as drives and per-volume case sensitivity.
class DirAccessLinuxBSD : public DirAccessUnix {
public:
	struct Mount {
		String point;
		String type;
	};

	// The mounts listed in a mountinfo text, in its order; lines that do not
	// parse are skipped.
	static Vector<Mount> parse_mountinfo(const String &p_text);
	// The type of the mount that holds a real absolute path: the one with the
	// longest mount point, the later of equal ones (it covers the earlier).
	static String filesystem_type_for(const Vector<Mount> &p_mounts, const String &p_real_path);
	// The drives for a mount list: "/", the home folder (when given), then the
	// mounts of real file systems under /media and /mnt.
	static Vector<String> drives_for(const Vector<Mount> &p_mounts, const String &p_home);
	static bool is_case_insensitive_type(const String &p_type);

protected:
	virtual Vector<String> _get_drives() override;

public:
	virtual String get_filesystem_type() const override;
	virtual bool is_case_sensitive(const String &p_path) const override;
	virtual bool is_bundle(const String &p_file) const override { return false; }
};
