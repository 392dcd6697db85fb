// Feeds bytes to the HTTP client as the server's answer to one request and
// reads the whole body, in pieces whose sizes come from the first byte.

#include "core/io/http_client_tcp.h"
#include "core/io/stream_peer.h"
#include "core/core_globals.h"
#include "core/object/class_db.h"
#include "core/string/string_name.h"
#include "core/variant/variant.h"
#include "drivers/unix/net_socket_unix.h"
#include "tests/fuzz/fuzz_common.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

class FuzzServerPeer : public StreamPeer {
	GDCLASS(FuzzServerPeer, StreamPeer);

public:
	const uint8_t *data = nullptr;
	size_t size = 0;
	size_t pos = 0;
	int piece = 1;
	bool requested = false;

	Error put_data(const uint8_t *, int) override { return OK; }
	Error put_partial_data(const uint8_t *, int p_bytes, int &r_sent) override {
		r_sent = p_bytes;
		requested = true;
		return OK;
	}
	Error get_partial_data(uint8_t *p_buffer, int p_bytes, int &r_received) override {
		const size_t left = size - pos;
		r_received = (int)std::min<size_t>(std::min<size_t>(left, (size_t)p_bytes), (size_t)piece);
		memcpy(p_buffer, data + pos, r_received);
		pos += r_received;
		return (r_received == 0 && p_bytes > 0) ? ERR_FILE_EOF : OK;
	}
	Error get_data(uint8_t *p_buffer, int p_bytes) override {
		int got = 0;
		const Error err = get_partial_data(p_buffer, p_bytes, got);
		return (err == OK && got == p_bytes) ? OK : FAILED;
	}
	// Before the request is sent nothing is pending.
	int get_available_bytes() const override { return requested ? (int)(size - pos) : 0; }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
	fuzz_setup();
	ClassDB::register_abstract_class<StreamPeer>();
	ClassDB::register_class<StreamPeerBuffer>();
	ClassDB::register_class<FuzzServerPeer>();
	ClassDB::register_abstract_class<HTTPClient>();
	ClassDB::register_class<HTTPClientTCP>();
	// The client's TCP peer gets a socket object; none is ever opened.
	NetSocketUnix::make_default();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	if (size < 1) {
		return 0;
	}
	Ref<FuzzServerPeer> peer;
	peer.instantiate();
	peer->data = data + 1;
	peer->size = size - 1;
	peer->piece = 1 + (data[0] & 0x3f);

	Ref<HTTPClient> client = Ref<HTTPClient>(HTTPClient::create());
	client->set_connection(peer);
	client->set_read_chunk_size(256);
	const HTTPClient::Method method = (data[0] & 0x40) ? HTTPClient::METHOD_HEAD : HTTPClient::METHOD_GET;
	if (client->request(method, "/", Vector<String>(), nullptr, 0) != OK) {
		return 0;
	}
	// Every byte is read at most once per round, so the rounds are bounded.
	const size_t rounds = size * 4 + 16;
	for (size_t i = 0; i < rounds && client->get_status() == HTTPClient::STATUS_REQUESTING; i++) {
		client->poll();
	}
	for (size_t i = 0; i < rounds && client->get_status() == HTTPClient::STATUS_BODY; i++) {
		client->read_response_body_chunk();
	}
	List<String> headers;
	client->get_response_headers(&headers);
	return 0;
}
