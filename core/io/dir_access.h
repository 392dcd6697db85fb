#pragma once

// The abstract directory access. This is the part the core runtime needs:
// opening, listing, creating, copying, renaming and removing. Drives, links,
// filtered listings and the script interface are added with the file layer.

#include "core/error/error_list.h"
#include "core/object/ref_counted.h"
#include "core/string/ustring.h"
#include "core/templates/vector.h"

class DirAccess : public RefCounted {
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
	static CreateFunc create_func[ACCESS_MAX];

	template <typename T>
	static Ref<DirAccess> _create_builtin() {
		return memnew(T);
	}

protected:
	virtual String _get_root_path() const;
	virtual String _get_root_string() const;

	AccessType get_access_type() const { return _access_type; }
	virtual String fix_path(const String &p_path) const;

public:
	virtual Error list_dir_begin() = 0;
	virtual String get_next() = 0;
	virtual bool current_is_dir() const = 0;
	virtual bool current_is_hidden() const = 0;
	virtual void list_dir_end() = 0;

	virtual Error change_dir(String p_dir) = 0;
	virtual String get_current_dir(bool p_include_drive = true) const = 0;
	virtual Error make_dir(String p_dir) = 0;
	virtual Error make_dir_recursive(const String &p_dir);

	virtual bool file_exists(String p_file) = 0;
	virtual bool dir_exists(String p_dir) = 0;
	virtual bool is_readable(String p_dir) { return true; }
	virtual bool is_writable(String p_dir) { return true; }

	virtual Error copy(const String &p_from, const String &p_to, int p_chmod_flags = -1);
	virtual Error rename(String p_from, String p_to) = 0;
	virtual Error remove(String p_name) = 0;

	virtual bool is_case_sensitive(const String &p_path) const { return true; }

	static Ref<DirAccess> create(AccessType p_access);
	static Ref<DirAccess> create_for_path(const String &p_path);
	static Ref<DirAccess> open(const String &p_path, Error *r_error = nullptr);

	static bool exists(const String &p_dir);
	static Error make_dir_recursive_absolute(const String &p_dir);
	static bool dir_exists_absolute(const String &p_dir);
	static Error remove_absolute(const String &p_path);
	static Error rename_absolute(const String &p_from, const String &p_to);
	static Error copy_absolute(const String &p_from, const String &p_to, int p_chmod_flags = -1);

	template <typename T>
	static void make_default(AccessType p_access) {
		create_func[p_access] = _create_builtin<T>;
	}

	DirAccess() {}
	virtual ~DirAccess() {}
};
