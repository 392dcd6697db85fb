#pragma once

#include "core/error/error_list.h"
#include "core/string/ustring.h"
#include "core/templates/local_vector.h"
#include "core/templates/hash_set.h"
#include "core/templates/vector.h"

// Keeps a local copy of a project served over the network. Least form: the
// cache location, the directories made during a synchronisation and the
// overridable steps.
class RemoteFilesystemClient {
protected:
	String cache_path;
	HashSet<String> created_directories;

public:
	struct FileCache {
		String path; // Relative to the project root, without "res://".
		uint64_t server_modified_time = 0;
		uint64_t modified_time = 0;
	};

protected:
	virtual bool _is_configured() { return !cache_path.is_empty(); }
	virtual Vector<FileCache> _load_cache_file() { return Vector<FileCache>(); }
	virtual Error _store_file(const String &p_path, const LocalVector<uint8_t> &p_file, uint64_t &modified_time) { return ERR_UNAVAILABLE; }
	virtual Error _remove_file(const String &p_path) { return ERR_UNAVAILABLE; }
	virtual Error _store_cache_file(const Vector<FileCache> &p_cache) { return ERR_UNAVAILABLE; }
	virtual Error _synchronize_with_server(const String &p_host, int p_port, const String &p_password, String &r_cache_path) { return ERR_UNAVAILABLE; }
	virtual void _update_cache_path(String &r_cache_path) {}

public:
	const String &get_cache_path() const { return cache_path; }
	int get_created_directory_count() const { return created_directories.size(); }

	Error synchronize_with_server(const String &p_host, int p_port, const String &p_password, String &r_cache_path) {
		return _synchronize_with_server(p_host, p_port, p_password, r_cache_path);
	}

	virtual ~RemoteFilesystemClient() {}
};
