#pragma once

// The abstract file handle. This is the part the core runtime needs: opening,
// path translation, existence, and line/string/buffer reads and writes. The
// typed readers, packs, compression and encryption are added with the file layer.

#include "core/error/error_list.h"
#include "core/object/ref_counted.h"
#include "core/string/ustring.h"
#include "core/templates/vector.h"

class FileAccess : public RefCounted {
public:
	enum AccessType : int32_t {
		ACCESS_RESOURCES,
		ACCESS_USERDATA,
		ACCESS_FILESYSTEM,
		ACCESS_PIPE,
		ACCESS_MAX
	};

	enum ModeFlags : int32_t {
		READ = 1,
		WRITE = 2,
		READ_WRITE = 3,
		WRITE_READ = 7,
		SKIP_PACK = 16,
	};

	typedef Ref<FileAccess> (*CreateFunc)();

private:
	AccessType _access_type = ACCESS_FILESYSTEM;
	static CreateFunc create_func[ACCESS_MAX];
	static bool backup_save;

	template <typename T>
	static Ref<FileAccess> _create_builtin() {
		return memnew(T);
	}

protected:
	virtual String fix_path(const String &p_path) const;
	virtual Error open_internal(const String &p_path, int p_mode_flags) = 0;
	virtual void _set_access_type(AccessType p_access);

public:
	AccessType get_access_type() const { return _access_type; }

	virtual bool is_open() const = 0;
	virtual String get_path() const { return String(); }
	virtual String get_path_absolute() const { return String(); }

	virtual void seek(uint64_t p_position) = 0;
	virtual void seek_end(int64_t p_position = 0) = 0;
	virtual uint64_t get_position() const = 0;
	virtual uint64_t get_length() const = 0;
	virtual bool eof_reached() const = 0;

	virtual uint64_t get_buffer(uint8_t *p_dst, uint64_t p_length) const = 0;
	uint8_t get_8() const;
	// One line without its line break ("\n", "\r\n"), decoded as UTF-8.
	virtual String get_line() const;
	virtual String get_as_utf8_string(bool p_skip_cr = false) const;

	virtual Error get_error() const = 0;
	virtual Error resize(int64_t p_length) = 0;
	virtual void flush() = 0;

	virtual bool store_buffer(const uint8_t *p_src, uint64_t p_length) = 0;
	virtual bool store_string(const String &p_string);
	virtual bool store_line(const String &p_line);

	virtual void close() = 0;

	virtual bool file_exists(const String &p_name) = 0;

	virtual Error reopen(const String &p_path, int p_mode_flags) { return open_internal(p_path, p_mode_flags); }

	static Ref<FileAccess> create(AccessType p_access);
	static Ref<FileAccess> create_for_path(const String &p_path);
	static Ref<FileAccess> open(const String &p_path, int p_mode_flags, Error *r_error = nullptr);

	static bool exists(const String &p_name);

	static void set_backup_save(bool p_enable) { backup_save = p_enable; }
	static bool is_backup_save_enabled() { return backup_save; }

	static String get_file_as_string(const String &p_path, Error *r_error = nullptr);

	template <typename T>
	static void make_default(AccessType p_access) {
		create_func[p_access] = _create_builtin<T>;
	}

	FileAccess() {}
	virtual ~FileAccess() {}
};
