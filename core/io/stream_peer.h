#pragma once

#include "core/object/ref_counted.h"

// Byte stream with whole and partial reads and writes. The byte order flag
// applies to the typed reads and writes, never to raw data.
class StreamPeer : public RefCounted {
	GDCLASS(StreamPeer, RefCounted);

	bool big_endian = false;

protected:
	static void _bind_methods() {}

public:
	virtual Error put_data(const uint8_t *p_data, int p_bytes) = 0;
	virtual Error put_partial_data(const uint8_t *p_data, int p_bytes, int &r_sent) = 0;
	virtual Error get_data(uint8_t *p_buffer, int p_bytes) = 0;
	virtual Error get_partial_data(uint8_t *p_buffer, int p_bytes, int &r_received) = 0;
	virtual int get_available_bytes() const = 0;

	void set_big_endian(bool p_big_endian) { big_endian = p_big_endian; }
	bool is_big_endian_enabled() const { return big_endian; }
};
