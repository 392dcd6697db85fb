#pragma once

#include "core/object/ref_counted.h"
#include "core/templates/vector.h"

class Variant;

// Packet connection: whole packets in and out.
class PacketPeer : public RefCounted {
	GDCLASS(PacketPeer, RefCounted);

	Error last_get_error = OK;
	int encode_buffer_max_size = 8 * 1024 * 1024;
	Vector<uint8_t> encode_buffer;

protected:
	static void _bind_methods() {}

public:
	virtual int get_available_packet_count() const = 0;
	// The buffer stays valid until the next call on the peer.
	virtual Error get_packet(const uint8_t *&r_buffer, int &r_buffer_size) = 0;
	virtual Error put_packet(const uint8_t *p_buffer, int p_buffer_size) = 0;
	virtual int get_max_packet_size() const = 0;

	virtual Error get_packet_buffer(Vector<uint8_t> &r_buffer);
	virtual Error put_packet_buffer(const Vector<uint8_t> &p_buffer);

	Error get_last_get_error() const { return last_get_error; }
	int get_encode_buffer_max_size() const { return encode_buffer_max_size; }
};
