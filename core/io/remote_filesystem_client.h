#pragma once

#include "core/error/error_list.h"
#include "core/io/ip_address.h"
#include "core/object/ref_counted.h"
#include "core/string/ustring.h"
#include "core/templates/hash_set.h"
#include "core/templates/local_vector.h"
#include "core/templates/vector.h"

class StreamPeer;

// Keeps a local copy of a project that the editor serves over the network:
// tells the file server which files it holds, receives the changed ones and
// keeps them in a cache directory.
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

	// Limits on what the server sends, checked before anything is allocated.
	static constexpr uint32_t MAX_CHANGES = 1 << 20;
	static constexpr uint32_t MAX_PATH_BYTES = 4096;
	static constexpr uint64_t MAX_FILE_SIZE = uint64_t(1) << 36;

	// Whether a path from the server stays inside the cache: relative, with
	// no ".." segment.
	static bool is_safe_path(const String &p_path);

protected:
	// The connection: the real one is a StreamPeerTCP over the socket layer.
	virtual IPAddress _resolve_hostname(const String &p_host);
	virtual Error _open_connection(const IPAddress &p_address, int p_port, Ref<StreamPeer> &r_peer);
	// Polls the connection and gives its StreamPeerSocket::Status.
	virtual int _poll_connection(const Ref<StreamPeer> &p_peer);

	virtual bool _is_configured() { return !cache_path.is_empty(); }
	virtual Vector<FileCache> _load_cache_file();
	virtual Error _store_file(const String &p_path, const LocalVector<uint8_t> &p_file, uint64_t &modified_time);
	virtual Error _remove_file(const String &p_path);
	virtual Error _store_cache_file(const Vector<FileCache> &p_cache);
	virtual Error _synchronize_with_server(const String &p_host, int p_port, const String &p_password, String &r_cache_path);
	virtual void _update_cache_path(String &r_cache_path);

public:
	const String &get_cache_path() const { return cache_path; }
	int get_created_directory_count() const { return created_directories.size(); }

	Error synchronize_with_server(const String &p_host, int p_port, const String &p_password, String &r_cache_path);

	virtual ~RemoteFilesystemClient() {}
};
