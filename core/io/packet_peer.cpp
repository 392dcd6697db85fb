#include "core/io/packet_peer.h"

#include <cstring>

Error PacketPeer::get_packet_buffer(Vector<uint8_t> &r_buffer) {
	const uint8_t *buffer = nullptr;
	int buffer_size = 0;
	const Error err = get_packet(buffer, buffer_size);
	if (err) {
		return err;
	}

	r_buffer.resize(buffer_size);
	if (buffer_size > 0) {
		memcpy(r_buffer.ptrw(), buffer, buffer_size);
	}
	return OK;
}

Error PacketPeer::put_packet_buffer(const Vector<uint8_t> &p_buffer) {
	const int len = p_buffer.size();
	if (len == 0) {
		return OK;
	}
	return put_packet(p_buffer.ptr(), len);
}
