// Fuzzes the remote file-system client: the bytes serve as its cache file and
// as the server's reply, over an in-memory stream.

#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/io/remote_filesystem_client.h"
#include "core/io/stream_peer.h"
#include "core/io/stream_peer_socket.h"
#include "core/register_core_types.h"
#include "platform/linuxbsd/os_linuxbsd.h"
#include "tests/fuzz/fuzz_common.h"

#include <cstdint>
#include <cstring>
#include <unistd.h>

namespace {

class ReplyPeer : public StreamPeer {
public:
	const uint8_t *reply = nullptr;
	size_t size = 0;
	size_t pos = 0;
	bool closed = false;

	Error put_data(const uint8_t *p_data, int p_bytes) override { return OK; }
	Error put_partial_data(const uint8_t *p_data, int p_bytes, int &r_sent) override {
		r_sent = p_bytes;
		return OK;
	}
	Error get_data(uint8_t *p_buffer, int p_bytes) override {
		if (pos + p_bytes > size) {
			closed = true;
			return ERR_CONNECTION_ERROR;
		}
		memcpy(p_buffer, reply + pos, p_bytes);
		pos += p_bytes;
		return OK;
	}
	Error get_partial_data(uint8_t *p_buffer, int p_bytes, int &r_received) override {
		r_received = 0;
		return get_data(p_buffer, p_bytes);
	}
	int get_available_bytes() const override { return int(size - pos); }
};

class FuzzClient : public RemoteFilesystemClient {
public:
	Ref<ReplyPeer> peer;

protected:
	Error _open_connection(const IPAddress &p_address, int p_port, Ref<StreamPeer> &r_peer) override {
		r_peer = peer;
		return OK;
	}
	int _poll_connection(const Ref<StreamPeer> &p_peer) override {
		return peer->closed ? StreamPeerSocket::STATUS_NONE : StreamPeerSocket::STATUS_CONNECTED;
	}
};

String fuzz_dir;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
	fuzz_setup();
	fuzz_dir = String("/tmp/fuzz_remotefs_") + itos(getpid());
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	DirAccess::make_dir_recursive_absolute(fuzz_dir);
	{
		Ref<FileAccess> f = FileAccess::open(fuzz_dir.path_join("remote_filesystem.cache"), FileAccess::WRITE);
		if (f.is_null()) {
			return 0;
		}
		f->store_buffer(data, size);
	}
	FuzzClient client;
	client.peer.instantiate();
	client.peer->reply = data;
	client.peer->size = size;
	String path = fuzz_dir;
	client.synchronize_with_server("127.0.0.1", 6010, "password", path);

	// Nothing may be written outside the cache directory.
	const std::string cmd = "rm -rf '" + std::string(fuzz_dir.utf8().get_data()) + "'";
	(void)system(cmd.c_str());
	return 0;
}
