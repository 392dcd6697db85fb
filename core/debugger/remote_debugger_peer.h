#pragma once

#include "core/io/stream_peer_socket.h"
#include "core/object/ref_counted.h"
#include "core/os/mutex.h"
#include "core/os/thread.h"
#include "core/templates/list.h"
#include "core/variant/array.h"

#include <atomic>

// Carries whole debugger messages between the game and the debugger front end.
class RemoteDebuggerPeer : public RefCounted {
protected:
	int max_queued_messages = 4096;

public:
	virtual bool is_peer_connected() = 0;
	virtual int get_max_message_size() const = 0;
	virtual bool has_message() = 0;
	virtual Error put_message(const Array &p_arr) = 0;
	virtual Array get_message() = 0;
	virtual void close() = 0;
	virtual void poll() = 0;
	virtual bool can_block() const { return true; }

	int get_max_queued_messages() const { return max_queued_messages; }
	void set_max_queued_messages(int p_max) { max_queued_messages = p_max; }

	RemoteDebuggerPeer();
};

// A peer over a connected TCP or Unix-domain stream. Each message travels as
// a 32-bit little-endian payload length followed by the encoded Array; a
// background thread moves the bytes between the socket and the queues.
class RemoteDebuggerPeerTCP : public RemoteDebuggerPeer {
public:
	static constexpr int OUT_BUFFER_SIZE = 8 << 20;
	static constexpr int IN_BUFFER_SIZE = (8 << 20) + 4;
	// Largest encoded message that fits the out buffer after its length word.
	static constexpr int MAX_OUT_PAYLOAD = OUT_BUFFER_SIZE - 4;
	static constexpr int DEFAULT_PORT = 6007;

private:
	Ref<StreamPeerSocket> stream;
	Mutex mutex;
	Thread thread;
	List<Array> in_queue;
	List<Array> out_queue;
	int out_remaining = 0;
	int out_pos = 0;
	Vector<uint8_t> out_buf;
	int in_remaining = 0;
	int in_pos = 0;
	Vector<uint8_t> in_buf;
	// Shared by the peer's thread and its users.
	std::atomic<bool> connected = false;
	std::atomic<bool> running = false;

	static void _thread_func(void *p_ud);

	void _poll();
	void _write_out();
	void _read_in();
	static Error _try_connect(Ref<StreamPeerSocket> p_stream);

public:
	// Splits the part of a "tcp://" URI after the scheme into host and port:
	// at the last ':', or after a bracketed IPv6 address ("[::1]:6007").
	static void parse_host_port(const String &p_text, String &r_host, int &r_port);

	// Whether a received length word announces a payload that fits.
	static bool is_valid_length(uint32_t p_size) { return p_size <= (uint32_t)IN_BUFFER_SIZE; }
	// Decodes one whole received payload; reports and fails when it is not
	// exactly one encoded Array.
	static bool decode_message(const uint8_t *p_buf, int p_size, Array &r_message);

	static RemoteDebuggerPeer *create_tcp(const String &p_uri);
	static RemoteDebuggerPeer *create_unix(const String &p_uri);

	bool is_peer_connected() override { return connected; }
	int get_max_message_size() const override { return OUT_BUFFER_SIZE; }
	bool has_message() override;
	Error put_message(const Array &p_arr) override;
	Array get_message() override;
	void close() override;
	void poll() override {}

	RemoteDebuggerPeerTCP(Ref<StreamPeerSocket> p_stream);
	~RemoteDebuggerPeerTCP() override;
};
