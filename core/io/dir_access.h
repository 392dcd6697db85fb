#pragma once

// The abstract directory access: a kind that decides how paths resolve, a
// current directory, listings, and the operations over many entries that are
// written once on top of the virtual primitives.

#include "core/error/error_list.h"
#include "core/object/ref_counted.h"
#include "core/string/ustring.h"
#include "core/templates/vector.h"

class DirAccess : public RefCounted {
	GDCLASS(DirAccess, RefCounted);

public:
	enum AccessType : int32_t {
		ACCESS_RESOURCES,
		ACCESS_USERDATA,
		ACCESS_FILESYSTEM,
		ACCESS_MAX
	};

	typedef Ref<DirAccess> (*CreateFunc)();

private:
	AccessType _access_type = ACCESS_FILESYSTEM;
	bool include_navigational = false;
	bool include_hidden = false;
	bool is_temp_dir = false;
	bool keep_temp_dir = false;
	String temp_dir_path;

	static CreateFunc create_func[ACCESS_MAX];
	static thread_local Error last_dir_open_error;

	template <typename T>
	static Ref<DirAccess> _create_builtin() {
		return memnew(T);
	}

	Error _copy_dir(Ref<DirAccess> &p_target_da, const String &p_to, int p_chmod_flags, bool p_copy_links, int p_depth);
	Vector<String> _get_contents(bool p_directories);
	void _delete_temp();

protected:
	static void _bind_methods();

	virtual String _get_root_path() const;
	virtual String _get_root_string() const;

public:
	AccessType get_access_type() const { return _access_type; }
	virtual String fix_path(const String &p_path) const;

	virtual Error list_dir_begin() = 0;
	virtual String get_next() = 0;
	virtual bool current_is_dir() const = 0;
	virtual bool current_is_hidden() const = 0;
	virtual void list_dir_end() = 0;

	virtual int get_drive_count() = 0;
	virtual String get_drive(int p_drive) = 0;
	virtual int get_current_drive();
	virtual bool drives_are_shortcuts() { return false; }

	virtual Error change_dir(String p_dir) = 0;
	virtual String get_current_dir(bool p_include_drive = true) const = 0;
	virtual Error make_dir(String p_dir) = 0;
	virtual Error make_dir_recursive(const String &p_dir);
	virtual Error erase_contents_recursive();

	virtual bool file_exists(String p_file) = 0;
	virtual bool dir_exists(String p_dir) = 0;
	virtual bool is_readable(String p_dir) { return true; }
	virtual bool is_writable(String p_dir) { return true; }
	virtual uint64_t get_space_left() = 0;

	virtual Error copy(const String &p_from, const String &p_to, int p_chmod_flags = -1);
	virtual Error rename(String p_from, String p_to) = 0;
	virtual Error remove(String p_name) = 0;

	virtual bool is_link(String p_file) = 0;
	virtual String read_link(String p_file) = 0;
	virtual Error create_link(String p_source, String p_target) = 0;

	virtual String get_filesystem_type() const = 0;
	virtual bool is_case_sensitive(const String &p_path) const { return true; }
	virtual bool is_bundle(const String &p_file) const { return false; }
	virtual bool is_equivalent(const String &p_path_a, const String &p_path_b) const { return p_path_a == p_path_b; }

	// Creates an empty file exclusively, without following a link at its
	// name; ERR_ALREADY_EXISTS when the name is taken. Kinds that cannot do
	// that answer ERR_UNAVAILABLE.
	virtual Error make_file_exclusive(String p_file) { return ERR_UNAVAILABLE; }

	// Filtered listing.
	String _get_next();
	void set_include_navigational(bool p_enable) { include_navigational = p_enable; }
	bool get_include_navigational() const { return include_navigational; }
	void set_include_hidden(bool p_enable) { include_hidden = p_enable; }
	bool get_include_hidden() const { return include_hidden; }
	Vector<String> get_files();
	Vector<String> get_directories();

	Error copy_dir(const String &p_from, String p_to, int p_chmod_flags = -1, bool p_copy_links = false);

	static Ref<DirAccess> create(AccessType p_access);
	static Ref<DirAccess> create_for_path(const String &p_path);
	static Ref<DirAccess> open(const String &p_path, Error *r_error = nullptr);
	static CreateFunc get_create_func(AccessType p_access);

	static bool exists(const String &p_dir);
	static String get_full_path(const String &p_path, AccessType p_access);
	static Vector<String> get_files_at(const String &p_path);
	static Vector<String> get_directories_at(const String &p_path);

	static Error make_dir_absolute(const String &p_dir);
	static Error make_dir_recursive_absolute(const String &p_dir);
	static bool dir_exists_absolute(const String &p_dir);
	static Error remove_absolute(const String &p_path);
	static Error rename_absolute(const String &p_from, const String &p_to);
	static Error copy_absolute(const String &p_from, const String &p_to, int p_chmod_flags = -1);
	static void remove_file_or_error(const String &p_path);
	// make_file_exclusive on the kind of the path; where that kind cannot do
	// it, a plain create for writing.
	static Error create_file_exclusive(const String &p_path);

	static Ref<DirAccess> create_temp(const String &p_prefix = "", bool p_keep = false, Error *r_error = nullptr);

	// Script-facing forms: they record their result for get_open_error().
	static Ref<DirAccess> _open(const String &p_path);
	static Ref<DirAccess> _create_temp(const String &p_prefix = "", bool p_keep = false);
	static Error get_open_error();
	static int _get_drive_count();
	static String get_drive_name(int p_idx);

	template <typename T>
	static void make_default(AccessType p_access) {
		create_func[p_access] = _create_builtin<T>;
	}

	DirAccess() {}
	virtual ~DirAccess();
};

// Moves a directory access into a directory for the life of the guard.
class DirChanger {
	DirAccess *da;
	String original_dir;

public:
	DirChanger(DirAccess *p_da, const String &p_dir) :
			da(p_da),
			original_dir(p_da->get_current_dir()) {
		p_da->change_dir(p_dir);
	}

	~DirChanger() {
		da->change_dir(original_dir);
	}
};
