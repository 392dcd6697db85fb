#pragma once

#include "core/io/dir_access.h"

#include <dirent.h>

// Directories on a POSIX file system. The current directory is kept in the
// object, not in the process.
class DirAccessUnix : public DirAccess {
	DIR *dir_stream = nullptr;

	bool _cisdir = false;
	bool _cishidden = false;

protected:
	String current_dir;
	virtual Vector<String> _get_drives();
	virtual String fix_unicode_name(const char *p_name) const { return String::utf8(p_name); }
	virtual bool is_hidden(const String &p_name);
	virtual String fix_path(const String &p_path) const override;

public:
	virtual Error list_dir_begin() override;
	virtual String get_next() override;
	virtual bool current_is_dir() const override;
	virtual bool current_is_hidden() const override;
	virtual void list_dir_end() override;

	virtual Error change_dir(String p_dir) override;
	virtual String get_current_dir(bool p_include_drive = true) const override;
	virtual Error make_dir(String p_dir) override;

	virtual bool file_exists(String p_file) override;
	virtual bool dir_exists(String p_dir) override;
	virtual bool is_readable(String p_dir) override;
	virtual bool is_writable(String p_dir) override;

	virtual Error rename(String p_path, String p_new_path) override;
	virtual Error remove(String p_path) override;

	// Shortcuts for file dialogs: "/", the home folder, the GTK bookmarks
	// and the desktop, sorted; built anew on every call.
	virtual int get_drive_count() override;
	virtual String get_drive(int p_drive) override;
	virtual int get_current_drive() override;
	virtual bool drives_are_shortcuts() override { return true; }
	virtual uint64_t get_space_left() override;

	virtual bool is_link(String p_file) override;
	virtual String read_link(String p_file) override;
	virtual Error create_link(String p_source, String p_target) override;

	virtual String get_filesystem_type() const override;
	virtual bool is_equivalent(const String &p_path_a, const String &p_path_b) const override;
	virtual uint64_t get_modified_time(String p_file);

	// The drives listed by one line of a GTK bookmarks file, appended to the
	// list unless present.
	static void _add_bookmark_line(const char *p_line, Vector<String> &r_list);
	virtual Error make_file_exclusive(String p_file) override;

	DirAccessUnix();
	virtual ~DirAccessUnix();
};
