#pragma once

#include "core/object/object.h"
#include "core/os/mutex.h"
#include "core/string/ustring.h"
#include "core/templates/hash_map.h"

class FileAccess;

// The table from resource UID to current path, the text form of UIDs, and
// the cache file that keeps the table between runs.
class ResourceUID : public Object {
	GDCLASS(ResourceUID, Object);

public:
	typedef int64_t ID;
	constexpr const static ID INVALID_ID = -1;

	static String get_cache_file();

private:
	void *crypto = nullptr; // CryptoCore::RandomGenerator, made on first use.
	Mutex mutex;
	struct Cache {
		CharString cs;
		bool saved_to_cache = false;
	};

	HashMap<ID, Cache> unique_ids;
	bool use_reverse_cache = false;
	HashMap<CharString, ID> reverse_cache;
	uint32_t cache_entries = 0;
	bool changed = false;

	static ResourceUID *singleton;

	static void _write_record(Ref<FileAccess> &p_file, ID p_id, const CharString &p_path);

protected:
	static void _bind_methods();

public:
	// Installed by the editor: scans the project for UIDs once, when a UID
	// is looked up that the table does not know.
	static void (*scan_for_uid_on_startup)();

	String id_to_text(ID p_id) const;
	ID text_to_id(const String &p_text) const;

	ID create_id();
	ID create_id_for_path(const String &p_path);
	bool has_id(ID p_id) const;
	void add_id(ID p_id, const String &p_path);
	void set_id(ID p_id, const String &p_path);
	String get_id_path(ID p_id) const;
	ID get_path_id(const String &p_path) const;
	void remove_id(ID p_id);

	Error load_from_cache(bool p_reset);
	Error save_to_cache();
	Error update_cache();
	// Looks a UID up in an open cache file without touching the table.
	static String get_path_from_cache(Ref<FileAccess> &p_cache_file, const String &p_uid_string);

	void enable_reverse_cache() { use_reverse_cache = true; }
	void clear();

	static String uid_to_path(const String &p_uid);
	static String path_to_uid(const String &p_path);
	static String ensure_path(const String &p_uid_or_path);

	static ResourceUID *get_singleton() { return singleton; }

	ResourceUID();
	~ResourceUID() override;
};
