#pragma once

#include "core/io/stream_peer.h"
#include "core/templates/ring_buffer.h"

// Compresses or decompresses what is written into it (gzip or zlib format)
// and holds the result until it is read back.
class StreamPeerGZIP : public StreamPeer {
	GDCLASS(StreamPeerGZIP, StreamPeer);

	void *ctx = nullptr; // The zlib stream.
	bool compressing = true;
	RingBuffer<uint8_t> rb;
	Vector<uint8_t> buffer;

	Error _process(uint8_t *p_dst, int p_dst_size, const uint8_t *p_src, int p_src_size, int &r_consumed, int &r_out, bool p_close);
	void _close();
	Error _start(bool p_compress, bool p_is_deflate, int p_buffer_size);

protected:
	static void _bind_methods();

public:
	Error start_compression(bool p_is_deflate = false, int p_buffer_size = 65535);
	Error start_decompression(bool p_is_deflate = false, int p_buffer_size = 65535);
	// Ends a compression stream. When the rest of the output does not fit
	// the waiting room, it returns ERR_BUSY: read some and call it again.
	Error finish();
	void clear();

	Error put_data(const uint8_t *p_data, int p_bytes) override;
	Error put_partial_data(const uint8_t *p_data, int p_bytes, int &r_sent) override;
	Error get_data(uint8_t *p_buffer, int p_bytes) override;
	Error get_partial_data(uint8_t *p_buffer, int p_bytes, int &r_received) override;
	int get_available_bytes() const override;

	StreamPeerGZIP() {}
	~StreamPeerGZIP() override;
};
