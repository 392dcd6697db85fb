#include "core/io/remote_filesystem_client.h"

#include "core/error/error_macros.h"
#include "core/io/compression.h"
#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/io/stream_peer_tcp.h"
#include "core/os/os.h"
#include "core/string/print_string.h"

#include <cstring>

#define FILESYSTEM_CACHE_VERSION 1
#define FILESYSTEM_PROTOCOL_VERSION 1
#define PASSWORD_LENGTH 32

#define FILES_SUBFOLDER "remote_filesystem_files"
#define FILES_CACHE_FILE "remote_filesystem.cache"

// ---- Little-endian stream helpers -----------------------------------------

static Error _put_u32(const Ref<StreamPeer> &p_peer, uint32_t p_value) {
	uint8_t b[4] = { uint8_t(p_value), uint8_t(p_value >> 8), uint8_t(p_value >> 16), uint8_t(p_value >> 24) };
	return p_peer->put_data(b, 4);
}

static Error _put_string(const Ref<StreamPeer> &p_peer, const String &p_text) {
	const CharString cs = p_text.utf8();
	Error err = _put_u32(p_peer, (uint32_t)cs.length());
	if (err == OK && cs.length() > 0) {
		err = p_peer->put_data((const uint8_t *)cs.get_data(), cs.length());
	}
	return err;
}

static bool _get_u32(const Ref<StreamPeer> &p_peer, uint32_t &r_value) {
	uint8_t b[4];
	if (p_peer->get_data(b, 4) != OK) {
		return false;
	}
	r_value = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
	return true;
}

static bool _get_u64(const Ref<StreamPeer> &p_peer, uint64_t &r_value) {
	uint32_t lo, hi;
	if (!_get_u32(p_peer, lo) || !_get_u32(p_peer, hi)) {
		return false;
	}
	r_value = uint64_t(lo) | uint64_t(hi) << 32;
	return true;
}

// A string whose length is checked before anything is allocated.
static bool _get_string(const Ref<StreamPeer> &p_peer, uint32_t p_max_bytes, String &r_text) {
	uint32_t len;
	if (!_get_u32(p_peer, len) || len > p_max_bytes) {
		return false;
	}
	LocalVector<uint8_t> bytes;
	bytes.resize(len);
	if (len > 0 && p_peer->get_data(bytes.ptr(), len) != OK) {
		return false;
	}
	r_text = String::utf8((const char *)bytes.ptr(), (int)len);
	return true;
}

// Reads p_size bytes in steps, so memory grows only with what arrives.
static bool _get_body(const Ref<StreamPeer> &p_peer, uint64_t p_size, LocalVector<uint8_t> &r_bytes) {
	constexpr uint64_t STEP = 1 << 20;
	r_bytes.clear();
	uint64_t done = 0;
	while (done < p_size) {
		const uint64_t n = MIN(STEP, p_size - done);
		r_bytes.resize(done + n);
		if (p_peer->get_data(r_bytes.ptr() + done, (int)n) != OK) {
			return false;
		}
		done += n;
	}
	return true;
}

// ---- Paths ------------------------------------------------------------------

bool RemoteFilesystemClient::is_safe_path(const String &p_path) {
	if (p_path.is_empty() || p_path.begins_with("/") || p_path.begins_with("\\") || p_path.contains(":") || p_path.contains("\\")) {
		return false;
	}
	const Vector<String> parts = p_path.split("/");
	for (const String &part : parts) {
		if (part == "..") {
			return false;
		}
	}
	return true;
}

// ---- Cache ------------------------------------------------------------------

Vector<RemoteFilesystemClient::FileCache> RemoteFilesystemClient::_load_cache_file() {
	Ref<FileAccess> fa = FileAccess::open(cache_path.path_join(FILES_CACHE_FILE), FileAccess::READ);
	if (fa.is_null()) {
		return Vector<FileCache>(); // No cache, return empty.
	}

	int version = fa->get_line().to_int();
	if (version != FILESYSTEM_CACHE_VERSION) {
		return Vector<FileCache>(); // Version mismatch, ignore everything.
	}

	String file_path = cache_path.path_join(FILES_SUBFOLDER);

	Vector<FileCache> file_cache;

	while (!fa->eof_reached()) {
		String l = fa->get_line();
		Vector<String> fields = l.split("::");
		if (fields.size() != 3) {
			break;
		}
		FileCache fc;
		fc.path = fields[0];
		fc.server_modified_time = fields[1].to_int();
		fc.modified_time = fields[2].to_int();

		// A line naming a path outside the cache is dropped.
		if (!is_safe_path(fc.path)) {
			continue;
		}

		String full_path = file_path.path_join(fc.path);
		if (!FileAccess::exists(full_path)) {
			continue; // File is gone.
		}

		if (FileAccess::get_modified_time(full_path) != fc.modified_time) {
			DirAccess::remove_absolute(full_path); // Take the chance to remove this file and assume we no longer have it.
			continue;
		}

		file_cache.push_back(fc);
	}

	return file_cache;
}

Error RemoteFilesystemClient::_store_file(const String &p_path, const LocalVector<uint8_t> &p_file, uint64_t &modified_time) {
	modified_time = 0;
	String full_path = cache_path.path_join(FILES_SUBFOLDER).path_join(p_path);
	String base_file_dir = full_path.get_base_dir();

	if (!created_directories.has(base_file_dir)) {
		// Directory does not exist, so create it.
		DirAccess::make_dir_recursive_absolute(base_file_dir);
		created_directories.insert(base_file_dir);
	}
	Ref<FileAccess> f = FileAccess::open(full_path, FileAccess::WRITE);
	ERR_FAIL_COND_V_MSG(f.is_null(), ERR_FILE_CANT_OPEN, vformat("Unable to open file for writing to remote filesystem cache: '%s'.", p_path));
	f->store_buffer(p_file.ptr(), p_file.size());
	Error err = f->get_error();
	if (err) {
		return err;
	}
	f.unref(); // Unref to ensure file is not locked and modified time can be obtained.

	modified_time = FileAccess::get_modified_time(full_path);
	return OK;
}

Error RemoteFilesystemClient::_remove_file(const String &p_path) {
	return DirAccess::remove_absolute(cache_path.path_join(FILES_SUBFOLDER).path_join(p_path));
}

Error RemoteFilesystemClient::_store_cache_file(const Vector<FileCache> &p_cache) {
	String full_path = cache_path.path_join(FILES_CACHE_FILE);
	String base_file_dir = full_path.get_base_dir();
	Error err = DirAccess::make_dir_recursive_absolute(base_file_dir);
	ERR_FAIL_COND_V_MSG(err != OK && err != ERR_ALREADY_EXISTS, err, vformat("Unable to create base directory to store cache file: '%s'.", base_file_dir));

	Ref<FileAccess> f = FileAccess::open(full_path, FileAccess::WRITE);
	ERR_FAIL_COND_V_MSG(f.is_null(), ERR_FILE_CANT_OPEN, vformat("Unable to open the remote cache file for writing: '%s'.", full_path));
	f->store_line(itos(FILESYSTEM_CACHE_VERSION));
	for (int i = 0; i < p_cache.size(); i++) {
		String l = p_cache[i].path + "::" + itos(p_cache[i].server_modified_time) + "::" + itos(p_cache[i].modified_time);
		f->store_line(l);
	}
	return OK;
}

void RemoteFilesystemClient::_update_cache_path(String &r_cache_path) {
	r_cache_path = cache_path.path_join(FILES_SUBFOLDER);
}

// ---- Connection ---------------------------------------------------------------

namespace {

// A StreamPeerTCP that starts a connection over a socket of its own.
class RemoteFilesystemPeer : public StreamPeerTCP {
public:
	Error start(const IPAddress &p_address, int p_port) {
		Ref<NetSocket> sock = NetSocket::create();
		if (sock.is_null()) {
			return ERR_UNAVAILABLE;
		}
		IP::Type ip_type = p_address.is_ipv4() ? IP::TYPE_IPV4 : IP::TYPE_IPV6;
		Error err = sock->open(NetSocket::Family::INET, NetSocket::TYPE_TCP, ip_type);
		if (err != OK) {
			return err;
		}
		sock->set_blocking_enabled(false);
		peer_address = NetSocket::Address(p_address, (uint16_t)p_port);
		err = sock->connect_to_host(peer_address);
		if (err != OK && err != ERR_BUSY) {
			sock->close();
			return err;
		}
		_sock = sock;
		timeout = _ticks_msec() + (uint64_t)DEFAULT_CONNECT_TIMEOUT_SECONDS * 1000;
		status = err == OK ? STATUS_CONNECTED : STATUS_CONNECTING;
		return OK;
	}
};

} // namespace

IPAddress RemoteFilesystemClient::_resolve_hostname(const String &p_host) {
	// Host names need the resolver of the network layer; addresses are taken as they are.
	return IPAddress(p_host);
}

Error RemoteFilesystemClient::_open_connection(const IPAddress &p_address, int p_port, Ref<StreamPeer> &r_peer) {
	Ref<RemoteFilesystemPeer> peer;
	peer.instantiate();
	Error err = peer->start(p_address, p_port);
	if (err == OK) {
		r_peer = peer;
	}
	return err;
}

int RemoteFilesystemClient::_poll_connection(const Ref<StreamPeer> &p_peer) {
	StreamPeerSocket *sock = Object::cast_to<StreamPeerSocket>(p_peer.ptr());
	if (!sock) {
		return StreamPeerSocket::STATUS_ERROR;
	}
	sock->poll();
	return sock->get_status();
}

// ---- Synchronisation ------------------------------------------------------------

Error RemoteFilesystemClient::synchronize_with_server(const String &p_host, int p_port, const String &p_password, String &r_cache_path) {
	Error err = _synchronize_with_server(p_host, p_port, p_password, r_cache_path);
	// Ensure no memory is kept.
	created_directories.clear();
	cache_path = String();
	return err;
}

Error RemoteFilesystemClient::_synchronize_with_server(const String &p_host, int p_port, const String &p_password, String &r_cache_path) {
	cache_path = r_cache_path;
	{
		Ref<DirAccess> dir = DirAccess::create(DirAccess::ACCESS_FILESYSTEM);
		if (dir.is_valid() && dir->change_dir(cache_path) == OK) {
			cache_path = dir->get_current_dir();
		}
	}

	IPAddress ip = IPAddress::is_valid_ip_address(p_host) ? IPAddress(p_host) : _resolve_hostname(p_host);
	ERR_FAIL_COND_V_MSG(!ip.is_valid(), ERR_INVALID_PARAMETER, vformat("Unable to resolve remote filesystem server hostname: '%s'.", p_host));
	print_verbose(vformat("Remote Filesystem: Connecting to host %s, port %d.", String(ip), p_port));
	Ref<StreamPeer> tcp_client;
	Error err = _open_connection(ip, p_port, tcp_client);
	ERR_FAIL_COND_V_MSG(err != OK, err, vformat("Unable to open connection to remote file server (%s, port %d) failed.", String(p_host), p_port));

	int status = _poll_connection(tcp_client);
	while (status == StreamPeerSocket::STATUS_CONNECTING) {
		if (OS::get_singleton()) {
			OS::get_singleton()->delay_usec(100);
		}
		status = _poll_connection(tcp_client);
	}

	if (status != StreamPeerSocket::STATUS_CONNECTED) {
		ERR_FAIL_V_MSG(ERR_CANT_CONNECT, vformat("Connection to remote file server (%s, port %d) failed.", String(p_host), p_port));
	}

	// Connection OK, now send the current file state.
	print_verbose("Remote Filesystem: Connection OK.");

	// Header (VRFS) - Version (1) - Password - Tags - File list.
	print_verbose("Remote Filesystem: Sending header");
	tcp_client->put_data((const uint8_t *)"VRFS", 4);
	_put_u32(tcp_client, FILESYSTEM_PROTOCOL_VERSION);

	print_verbose("Remote Filesystem: Sending password");
	uint8_t password[PASSWORD_LENGTH]; // Send fixed size password, since it's easier and safe to validate.
	for (int i = 0; i < PASSWORD_LENGTH; i++) {
		password[i] = i < p_password.length() ? uint8_t(p_password[i]) : 0;
	}
	tcp_client->put_data(password, PASSWORD_LENGTH);

	print_verbose("Remote Filesystem: Tags.");
	Vector<String> tags;
	{
		tags.push_back(OS::get_singleton() ? OS::get_singleton()->get_identifier() : String());
		switch (OS::get_singleton() ? OS::get_singleton()->get_preferred_texture_format() : -1) {
			case OS::PREFERRED_TEXTURE_FORMAT_S3TC_BPTC: {
				tags.push_back("bptc");
				tags.push_back("s3tc");
			} break;
			case OS::PREFERRED_TEXTURE_FORMAT_ETC2_ASTC: {
				tags.push_back("etc2");
				tags.push_back("astc");
			} break;
			default:
				break;
		}
	}

	_put_u32(tcp_client, tags.size());
	for (int i = 0; i < tags.size(); i++) {
		_put_string(tcp_client, tags[i]);
	}
	// Size of compressed list of files.
	print_verbose("Remote Filesystem: Sending file list");

	Vector<FileCache> file_cache = _load_cache_file();

	// Encode file cache to send it via network.
	Vector<uint8_t> file_cache_buffer;
	if (file_cache.size()) {
		String l;
		for (int i = 0; i < file_cache.size(); i++) {
			l += file_cache[i].path + "::" + itos(file_cache[i].server_modified_time) + "\n";
		}
		CharString cs = l.utf8();
		file_cache_buffer.resize(Compression::get_max_compressed_buffer_size(cs.length(), Compression::MODE_ZSTD));
		const int64_t res_len = Compression::compress(file_cache_buffer.ptrw(), (const uint8_t *)cs.ptr(), cs.length(), Compression::MODE_ZSTD);
		file_cache_buffer.resize(MAX(res_len, (int64_t)0));

		_put_u32(tcp_client, cs.length()); // Size of buffer uncompressed.
		_put_u32(tcp_client, file_cache_buffer.size()); // Size of buffer compressed.
		tcp_client->put_data(file_cache_buffer.ptr(), file_cache_buffer.size()); // Buffer.
	} else {
		_put_u32(tcp_client, 0); // No file cache buffer.
	}

	if (_poll_connection(tcp_client) != StreamPeerSocket::STATUS_CONNECTED) {
		ERR_FAIL_V_MSG(ERR_CONNECTION_ERROR, "Remote filesystem server disconnected after sending header.");
	}

	uint32_t file_count = 0;
	if (!_get_u32(tcp_client, file_count) || _poll_connection(tcp_client) != StreamPeerSocket::STATUS_CONNECTED) {
		ERR_FAIL_V_MSG(ERR_CONNECTION_ERROR, "Remote filesystem server disconnected while waiting for file list");
	}
	ERR_FAIL_COND_V_MSG(file_count > MAX_CHANGES, ERR_CONNECTION_ERROR, vformat("Remote filesystem server listed %d files, more than %d.", (int64_t)file_count, (int64_t)MAX_CHANGES));

	LocalVector<uint64_t> server_times;
	LocalVector<String> remote_files;

	HashSet<String> files_processed;
	for (uint32_t i = 0; i < file_count; i++) {
		String file;
		if (!_get_string(tcp_client, MAX_PATH_BYTES, file) && _poll_connection(tcp_client) != StreamPeerSocket::STATUS_CONNECTED) {
			ERR_FAIL_V_MSG(ERR_CONNECTION_ERROR, "Remote filesystem server disconnected while waiting for file info.");
		}
		// A path that is too long, absolute or climbs out of the cache is refused like an empty one.
		ERR_FAIL_COND_V_MSG(file.is_empty() || !is_safe_path(file), ERR_CONNECTION_ERROR, "Invalid file name received from remote filesystem.");
		uint64_t server_modified_time = 0;
		if (!_get_u64(tcp_client, server_modified_time) || _poll_connection(tcp_client) != StreamPeerSocket::STATUS_CONNECTED) {
			ERR_FAIL_V_MSG(ERR_CONNECTION_ERROR, "Remote filesystem server disconnected while waiting for file info.");
		}

		remote_files.push_back(file);
		server_times.push_back(server_modified_time);
		files_processed.insert(file);
	}

	Vector<FileCache> new_file_cache;

	// Get the actual files. As a robustness measure, if the connection is lost, then try to remove the remaining files.
	for (uint32_t i = 0; i < remote_files.size(); i++) {
		if (server_times[i] == 0) {
			// File no longer exists, remove it.
			_remove_file(remote_files[i]);
			continue;
		}

		uint64_t file_size = 0;
		LocalVector<uint8_t> file_data;
		const bool got = _get_u64(tcp_client, file_size) && file_size <= MAX_FILE_SIZE && _get_body(tcp_client, file_size, file_data);
		if (!got) {
			// A short or closed connection: the previous cache file stays as it was,
			// and the copies already replaced are requested again next time.
			ERR_FAIL_V_MSG(ERR_CONNECTION_ERROR, vformat("Error retrieving file from remote filesystem: '%s'.", remote_files[i]));
		}

		uint64_t modified_time = 0;
		if (_store_file(remote_files[i], file_data, modified_time) != OK) {
			// The copy could not be written: it is neither kept nor listed.
			_remove_file(remote_files[i]);
			continue;
		}

		FileCache fc;
		fc.path = remote_files[i];
		fc.modified_time = modified_time;
		fc.server_modified_time = server_times[i];
		new_file_cache.push_back(fc);
	}

	print_verbose("Remote Filesystem: Updating the cache file.");

	// Go through the list of local files read initially (file_cache) and see which ones are
	// unchanged (not sent again from the server).
	// These need to be re-saved in the new list.

	for (int i = 0; i < file_cache.size(); i++) {
		if (!files_processed.has(file_cache[i].path)) {
			new_file_cache.push_back(file_cache[i]);
		}
	}

	err = _store_cache_file(new_file_cache);
	ERR_FAIL_COND_V_MSG(err != OK, ERR_FILE_CANT_OPEN, "Error writing the remote filesystem file cache.");

	print_verbose("Remote Filesystem: Update success.");

	_update_cache_path(r_cache_path);
	return OK;
}
