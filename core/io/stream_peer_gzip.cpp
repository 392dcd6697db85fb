#include "core/io/stream_peer_gzip.h"

#include "core/error/error_macros.h"
#include "core/object/class_db.h"
#include "core/os/memory.h"

#include <zlib.h>

namespace {

voidpf gzip_alloc(voidpf p_opaque, uInt p_items, uInt p_size) {
	return Memory::alloc_static_zeroed((size_t)p_items * p_size);
}

void gzip_free(voidpf p_opaque, voidpf p_address) {
	Memory::free_static(p_address);
}

constexpr int SCRATCH_SIZE = 1024;

} // namespace

void StreamPeerGZIP::_bind_methods() {
	ClassDB::bind_method(D_METHOD("start_compression", "use_deflate", "buffer_size"), &StreamPeerGZIP::start_compression, DEFVAL(false), DEFVAL(65535));
	ClassDB::bind_method(D_METHOD("start_decompression", "use_deflate", "buffer_size"), &StreamPeerGZIP::start_decompression, DEFVAL(false), DEFVAL(65535));
	ClassDB::bind_method(D_METHOD("finish"), &StreamPeerGZIP::finish);
	ClassDB::bind_method(D_METHOD("clear"), &StreamPeerGZIP::clear);
}

StreamPeerGZIP::~StreamPeerGZIP() {
	_close();
}

void StreamPeerGZIP::_close() {
	if (ctx) {
		z_stream *strm = (z_stream *)ctx;
		if (compressing) {
			deflateEnd(strm);
		} else {
			inflateEnd(strm);
		}
		memfree(strm);
		ctx = nullptr;
	}
}

void StreamPeerGZIP::clear() {
	_close();
	rb.clear();
	buffer.clear();
}

Error StreamPeerGZIP::start_compression(bool p_is_deflate, int buffer_size) {
	return _start(true, p_is_deflate, buffer_size);
}

Error StreamPeerGZIP::start_decompression(bool p_is_deflate, int buffer_size) {
	return _start(false, p_is_deflate, buffer_size);
}

Error StreamPeerGZIP::_start(bool p_compress, bool p_is_deflate, int buffer_size) {
	ERR_FAIL_COND_V(ctx != nullptr, ERR_ALREADY_IN_USE);
	ERR_FAIL_COND_V_MSG(buffer_size <= 0, ERR_INVALID_PARAMETER, "Invalid buffer size. It should be a positive integer.");
	ERR_FAIL_COND_V_MSG(buffer_size > (1 << 30), ERR_INVALID_PARAMETER, "Invalid buffer size. It should be at most 1073741824.");
	clear();
	compressing = p_compress;
	rb.resize(nearest_shift(uint32_t(buffer_size - 1)));
	buffer.resize(SCRATCH_SIZE);

	ctx = memalloc(sizeof(z_stream));
	z_stream &strm = *(z_stream *)ctx;
	strm.next_in = Z_NULL;
	strm.avail_in = 0;
	strm.zalloc = gzip_alloc;
	strm.zfree = gzip_free;
	strm.opaque = Z_NULL;
	const int window_bits = p_is_deflate ? 15 : (15 + 16);
	int err = Z_OK;
	int level = Z_DEFAULT_COMPRESSION;
	if (compressing) {
		err = deflateInit2(&strm, level, Z_DEFLATED, window_bits, 8, Z_DEFAULT_STRATEGY);
	} else {
		err = inflateInit2(&strm, window_bits);
	}
	if (err != Z_OK) {
		memfree(ctx);
		ctx = nullptr;
	}
	ERR_FAIL_COND_V(err != Z_OK, FAILED);
	return OK;
}

Error StreamPeerGZIP::_process(uint8_t *p_dst, int p_dst_size, const uint8_t *p_src, int p_src_size, int &r_consumed, int &r_out, bool p_close) {
	ERR_FAIL_NULL_V(ctx, ERR_UNCONFIGURED);
	z_stream &strm = *(z_stream *)ctx;
	strm.avail_in = p_src_size;
	strm.avail_out = p_dst_size;
	strm.next_in = (Bytef *)p_src;
	strm.next_out = (Bytef *)p_dst;
	const int flush = p_close ? Z_FINISH : Z_NO_FLUSH;
	if (compressing) {
		const int err = deflate(&strm, flush);
		// A finishing call that ran out of room reports plain success:
		// the caller makes room and calls again.
		ERR_FAIL_COND_V(err != Z_OK && err != Z_STREAM_END && !(err == Z_BUF_ERROR && p_close), FAILED);
		r_out = p_dst_size - strm.avail_out;
		r_consumed = p_src_size - strm.avail_in;
		return err == Z_STREAM_END ? ERR_FILE_EOF : OK;
	}
	const int err = inflate(&strm, flush);
	// Damaged input: a data, stream or memory error.
	ERR_FAIL_COND_V(err != 0 && err != 1, FAILED);
	r_out = p_dst_size - strm.avail_out;
	r_consumed = p_src_size - strm.avail_in;
	return OK;
}

Error StreamPeerGZIP::put_data(const uint8_t *p_data, int p_bytes) {
	int wrote = 0;
	const Error err = put_partial_data(p_data, p_bytes, wrote);
	if (err != OK) {
		return err;
	}
	ERR_FAIL_COND_V(p_bytes != wrote, ERR_OUT_OF_MEMORY);
	return OK;
}

Error StreamPeerGZIP::put_partial_data(const uint8_t *p_data, int p_bytes, int &r_sent) {
	ERR_FAIL_NULL_V(ctx, ERR_UNCONFIGURED);
	ERR_FAIL_COND_V(p_bytes < 0, ERR_INVALID_PARAMETER);

	if (buffer.size() < p_bytes) {
		buffer.resize(p_bytes);
	}

	r_sent = 0;
	// Work while the waiting room has more than a scratch buffer free.
	while (r_sent < p_bytes && rb.space_left() > SCRATCH_SIZE) {
		int sent = 0;
		int to_write = 0;
		const Error err = _process(buffer.ptrw(), MIN(buffer.size(), rb.space_left()), p_data + r_sent, p_bytes - r_sent, sent, to_write, false);
		if (err != OK) {
			return err;
		}
		r_sent += sent;
		if (sent == 0 && to_write == 0) {
			break; // The codec takes no more (the end of the compressed data).
		}
		if (to_write > 0) {
			const int wrote = rb.write(buffer.ptr(), to_write);
			ERR_FAIL_COND_V(wrote != to_write, ERR_BUG);
		}
	}
	return OK;
}

Error StreamPeerGZIP::get_data(uint8_t *p_buffer, int p_bytes) {
	int received = 0;
	const Error err = get_partial_data(p_buffer, p_bytes, received);
	if (err != OK) {
		return err;
	}
	ERR_FAIL_COND_V(p_bytes != received, ERR_UNAVAILABLE);
	return OK;
}

Error StreamPeerGZIP::get_partial_data(uint8_t *p_buffer, int p_bytes, int &r_received) {
	ERR_FAIL_COND_V(p_bytes < 0, ERR_INVALID_PARAMETER);

	r_received = MIN(p_bytes, rb.data_left());
	if (r_received == 0) {
		return OK;
	}
	const int received = rb.read(p_buffer, r_received);
	ERR_FAIL_COND_V(received != r_received, ERR_BUG);
	return OK;
}

int StreamPeerGZIP::get_available_bytes() const {
	return rb.data_left();
}

Error StreamPeerGZIP::finish() {
	ERR_FAIL_COND_V(!ctx || !compressing, ERR_UNAVAILABLE);
	// Drain the compressor until it reports the end of the stream, as far as
	// the waiting room allows.
	while (true) {
		const int room = rb.space_left();
		if (room == 0) {
			return ERR_BUSY;
		}
		if (buffer.size() < room) {
			buffer.resize(room);
		}
		int consumed = 0;
		int to_write = 0;
		const Error err = _process(buffer.ptrw(), room, nullptr, 0, consumed, to_write, true);
		if (err != OK && err != ERR_FILE_EOF) {
			return err;
		}
		const int wrote = rb.write(buffer.ptr(), to_write);
		ERR_FAIL_COND_V(wrote != to_write, ERR_OUT_OF_MEMORY);
		if (err == ERR_FILE_EOF) {
			return OK;
		}
	}
}
