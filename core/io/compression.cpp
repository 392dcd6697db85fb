#include "core/io/compression.h"

#include "core/error/error_macros.h"
#include "core/io/fastlz.h"
#include "core/io/zip_io.h"
#include "core/os/memory.h"
#include "core/os/mutex.h"

#include <brotli/decode.h>
#include <zlib.h>
#include <zstd.h>

#include <cstring>

int Compression::zlib_level = Z_DEFAULT_COMPRESSION;
int Compression::gzip_level = Z_DEFAULT_COMPRESSION;
int Compression::zstd_level = 3;
bool Compression::zstd_long_distance_matching = false;
int Compression::zstd_window_log_size = 27; // A window of 2^27 bytes.
int Compression::gzip_chunk = 16384;

static const int64_t MAX_INT_SIZE = 2147483647;

#define FASTLZ_COMPRESS_LIMIT_MSG "Cannot compress a FastLZ/LZ77 file 2 GiB or larger. LZ77 supports larger files, but FastLZ's implementation uses C++ `int` so is limited to 2 GiB. Consider using Zstd instead."
#define FASTLZ_DECOMPRESS_LIMIT_MSG "Cannot decompress a FastLZ/LZ77 file 2 GiB or larger. LZ77 supports larger files, but FastLZ's implementation uses C++ `int` so is limited to 2 GiB. Consider using Zstd instead."
#define ZLIB_COMPRESS_LIMIT_MSG "Cannot compress a Deflate or GZip file 2 GiB or larger. Deflate and GZip are both limited to 4 GiB, and ZLib's implementation uses C++ `int` so is limited to 2 GiB. Consider using Zstd instead."
#define ZLIB_DECOMPRESS_LIMIT_MSG "Cannot decompress a Deflate or GZip file 2 GiB or larger. Deflate and GZip are both limited to 4 GiB, and ZLib's implementation uses C++ `int` so is limited to 2 GiB. Consider using Zstd instead."

// The shared Zstandard decoder and the settings it was made with.
static ZSTD_DCtx *current_zstd_d_ctx = nullptr;
static bool current_zstd_long_distance_matching = false;
static int current_zstd_window_log_size = 0;
static BinaryMutex &_zstd_mutex() {
	static BinaryMutex mutex;
	return mutex;
}

int64_t Compression::compress(uint8_t *p_dst, const uint8_t *p_src, int64_t p_src_size, Mode p_mode) {
	switch (p_mode) {
		case MODE_BROTLI: {
			ERR_FAIL_V_MSG(-1, "Only brotli decompression is supported.");
		} break;
		case MODE_FASTLZ: {
			ERR_FAIL_COND_V_MSG(p_src_size > MAX_INT_SIZE, -1, FASTLZ_COMPRESS_LIMIT_MSG);
			if (p_src_size < 16) {
				uint8_t src[16];
				memset(&src[p_src_size], 0, 16 - p_src_size);
				if (p_src_size > 0) {
					memcpy(src, p_src, p_src_size);
				}
				return fastlz_compress(src, 16, p_dst);
			}
			return fastlz_compress(p_src, (int)p_src_size, p_dst);
		} break;
		case MODE_DEFLATE:
		case MODE_GZIP: {
			ERR_FAIL_COND_V_MSG(p_src_size > MAX_INT_SIZE, -1, ZLIB_COMPRESS_LIMIT_MSG);

			const int window_bits = p_mode == MODE_DEFLATE ? 15 : 15 + 16;
			const int level = p_mode == MODE_DEFLATE ? zlib_level : gzip_level;

			z_stream strm;
			strm.zalloc = zipio_alloc;
			strm.zfree = zipio_free;
			strm.opaque = Z_NULL;
			int err = deflateInit2(&strm, level, Z_DEFLATED, window_bits, 8, Z_DEFAULT_STRATEGY);
			if (err != Z_OK) {
				return -1;
			}

			strm.avail_in = (uInt)p_src_size;
			const int aout = (int)deflateBound(&strm, (uLong)p_src_size);
			strm.avail_out = aout;
			strm.next_in = (Bytef *)p_src;
			strm.next_out = p_dst;
			deflate(&strm, Z_FINISH);
			const int64_t total = aout - strm.avail_out;
			deflateEnd(&strm);
			return total;
		} break;
		case MODE_ZSTD: {
			ZSTD_CCtx *cctx = ZSTD_createCCtx();
			ZSTD_CCtx_setParameter(cctx, ZSTD_c_compressionLevel, zstd_level);
			if (zstd_long_distance_matching) {
				ZSTD_CCtx_setParameter(cctx, ZSTD_c_enableLongDistanceMatching, 1);
				ZSTD_CCtx_setParameter(cctx, ZSTD_c_windowLog, zstd_window_log_size);
			}
			const int64_t max_dst_size = get_max_compressed_buffer_size(p_src_size, MODE_ZSTD);
			// The parameters above (long-distance matching) only apply through compress2.
			const size_t ret = ZSTD_compress2(cctx, p_dst, max_dst_size, p_src, p_src_size);
			ZSTD_freeCCtx(cctx);
			if (ZSTD_isError(ret)) {
				return -1;
			}
			return (int64_t)ret;
		} break;
	}

	ERR_FAIL_V(-1);
}

int64_t Compression::get_max_compressed_buffer_size(int64_t p_src_size, Mode p_mode) {
	switch (p_mode) {
		case MODE_BROTLI: {
			ERR_FAIL_V_MSG(-1, "Only brotli decompression is supported.");
		} break;
		case MODE_FASTLZ: {
			ERR_FAIL_COND_V_MSG(p_src_size > MAX_INT_SIZE, -1, FASTLZ_COMPRESS_LIMIT_MSG);
			int64_t ss = p_src_size + p_src_size * 6 / 100;
			if (ss < 66) {
				ss = 66;
			}
			return ss;
		} break;
		case MODE_DEFLATE:
		case MODE_GZIP: {
			ERR_FAIL_COND_V_MSG(p_src_size > MAX_INT_SIZE, -1, ZLIB_COMPRESS_LIMIT_MSG);

			const int window_bits = p_mode == MODE_DEFLATE ? 15 : 15 + 16;

			z_stream strm;
			strm.zalloc = zipio_alloc;
			strm.zfree = zipio_free;
			strm.opaque = Z_NULL;
			const int err = deflateInit2(&strm, Z_DEFAULT_COMPRESSION, Z_DEFLATED, window_bits, 8, Z_DEFAULT_STRATEGY);
			if (err != Z_OK) {
				return -1;
			}
			const int aout = (int)deflateBound(&strm, (uLong)p_src_size);
			deflateEnd(&strm);
			return aout;
		} break;
		case MODE_ZSTD: {
			return ZSTD_compressBound(p_src_size);
		} break;
	}

	ERR_FAIL_V(-1);
}

int64_t Compression::decompress(uint8_t *p_dst, int64_t p_dst_max_size, const uint8_t *p_src, int64_t p_src_size, Mode p_mode) {
	switch (p_mode) {
		case MODE_BROTLI: {
			size_t ret_size = p_dst_max_size;
			const BrotliDecoderResult res = BrotliDecoderDecompress(p_src_size, p_src, &ret_size, p_dst);
			ERR_FAIL_COND_V(res != BROTLI_DECODER_RESULT_SUCCESS, -1);
			return ret_size;
		} break;
		case MODE_FASTLZ: {
			ERR_FAIL_COND_V_MSG(p_dst_max_size > MAX_INT_SIZE, -1, FASTLZ_DECOMPRESS_LIMIT_MSG);
			ERR_FAIL_COND_V(p_src_size < 0 || p_src_size > MAX_INT_SIZE || p_dst_max_size < 0, -1);
			int ret_size = 0;
			if (p_dst_max_size < 16) {
				uint8_t dst[16];
				ret_size = fastlz_decompress(p_src, (int)p_src_size, dst, 16);
				if (ret_size <= 0) {
					return -1; // A damaged block decodes to nothing.
				}
				if (p_dst_max_size > 0) {
					memcpy(p_dst, dst, p_dst_max_size);
				}
				ret_size = (int)p_dst_max_size;
			} else {
				ret_size = fastlz_decompress(p_src, (int)p_src_size, p_dst, (int)p_dst_max_size);
				if (ret_size <= 0 && p_dst_max_size > 0) {
					return -1;
				}
			}
			return ret_size;
		} break;
		case MODE_DEFLATE:
		case MODE_GZIP: {
			ERR_FAIL_COND_V_MSG(p_dst_max_size > MAX_INT_SIZE, -1, ZLIB_DECOMPRESS_LIMIT_MSG);
			ERR_FAIL_COND_V(p_src_size < 0 || p_src_size > MAX_INT_SIZE || p_dst_max_size < 0, -1);

			const int window_bits = p_mode == MODE_DEFLATE ? 15 : 15 + 16;

			z_stream strm;
			strm.zalloc = zipio_alloc;
			strm.zfree = zipio_free;
			strm.opaque = Z_NULL;
			strm.avail_in = 0;
			strm.next_in = Z_NULL;
			int err = inflateInit2(&strm, window_bits);
			ERR_FAIL_COND_V(err != 0, -1); // Z_OK

			strm.avail_in = (uInt)p_src_size;
			strm.avail_out = (uInt)p_dst_max_size;
			strm.next_in = (Bytef *)p_src;
			strm.next_out = p_dst;

			err = inflate(&strm, Z_FINISH);
			const int64_t total = strm.total_out;
			inflateEnd(&strm);
			ERR_FAIL_COND_V(err != 1, -1); // Z_STREAM_END
			return total;
		} break;
		case MODE_ZSTD: {
			ERR_FAIL_COND_V(p_dst_max_size < 0 || p_src_size < 0, -1);
			MutexLock lock(_zstd_mutex());

			if (!current_zstd_d_ctx || current_zstd_long_distance_matching != zstd_long_distance_matching || current_zstd_window_log_size != zstd_window_log_size) {
				if (current_zstd_d_ctx) {
					ZSTD_freeDCtx(current_zstd_d_ctx);
				}
				current_zstd_d_ctx = ZSTD_createDCtx();
				if (zstd_long_distance_matching) {
					ZSTD_DCtx_setParameter(current_zstd_d_ctx, ZSTD_d_windowLogMax, zstd_window_log_size);
				}
				current_zstd_long_distance_matching = zstd_long_distance_matching;
				current_zstd_window_log_size = zstd_window_log_size;
			}

			const size_t ret = ZSTD_decompressDCtx(current_zstd_d_ctx, p_dst, p_dst_max_size, p_src, p_src_size);
			if (ZSTD_isError(ret)) {
				return -1;
			}
			return (int64_t)ret;
		} break;
	}

	ERR_FAIL_V(-1);
}

int Compression::decompress_dynamic(Vector<uint8_t> *p_dst_vect, int64_t p_max_dst_size, const uint8_t *p_src, int64_t p_src_size, Mode p_mode) {
	uint8_t *dst = nullptr;
	int out_mark = 0;

	ERR_FAIL_COND_V(p_src_size <= 0, Z_DATA_ERROR);

	if (p_mode == MODE_BROTLI) {
		BrotliDecoderResult ret;
		BrotliDecoderState *state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
		ERR_FAIL_NULL_V(state, Z_DATA_ERROR);

		p_dst_vect->clear();

		size_t av_in = (size_t)p_src_size;
		const uint8_t *next_in = p_src;
		size_t av_out = 0;
		uint8_t *next_out = nullptr;

		do {
			p_dst_vect->resize(p_dst_vect->size() + gzip_chunk);
			dst = p_dst_vect->ptrw();

			av_out += gzip_chunk;
			next_out = dst + out_mark;

			ret = BrotliDecoderDecompressStream(state, &av_in, &next_in, &av_out, &next_out, nullptr);
			if (ret == BROTLI_DECODER_RESULT_ERROR || (ret == BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT && av_in == 0)) {
				if (ret == BROTLI_DECODER_RESULT_ERROR) {
					WARN_PRINT(BrotliDecoderErrorString(BrotliDecoderGetErrorCode(state)));
				}
				// A truncated stream asks for input that is not there.
				BrotliDecoderDestroyInstance(state);
				p_dst_vect->clear();
				return Z_DATA_ERROR;
			}

			out_mark += gzip_chunk - av_out;
			av_out = 0;
			if (p_max_dst_size > -1 && out_mark > p_max_dst_size) {
				BrotliDecoderDestroyInstance(state);
				p_dst_vect->clear();
				return Z_BUF_ERROR;
			}
		} while (ret != BROTLI_DECODER_RESULT_SUCCESS);

		p_dst_vect->resize(out_mark);
		BrotliDecoderDestroyInstance(state);
		return Z_OK;
	}

	ERR_FAIL_COND_V(p_mode != MODE_DEFLATE && p_mode != MODE_GZIP, Z_ERRNO);

	int ret;
	z_stream strm;
	const int window_bits = p_mode == MODE_DEFLATE ? 15 : 15 + 16;

	strm.zalloc = Z_NULL;
	strm.zfree = Z_NULL;
	strm.opaque = Z_NULL;
	strm.avail_in = 0;
	strm.next_in = Z_NULL;
	ret = inflateInit2(&strm, window_bits);
	ERR_FAIL_COND_V(ret != 0, -1); // Z_OK

	strm.avail_in = (uInt)MIN(p_src_size, MAX_INT_SIZE);
	strm.next_in = (Bytef *)p_src;
	p_dst_vect->clear();

	do {
		p_dst_vect->resize(p_dst_vect->size() + gzip_chunk);
		dst = p_dst_vect->ptrw();

		strm.avail_out = gzip_chunk;
		strm.next_out = dst + out_mark;

		// Stops at the end of the stream: bytes after it are not part of it.
		do {
			ret = inflate(&strm, Z_SYNC_FLUSH);

			switch (ret) {
				case Z_NEED_DICT:
					ret = Z_DATA_ERROR;
					[[fallthrough]];
				case Z_DATA_ERROR:
				case Z_MEM_ERROR:
				case Z_STREAM_ERROR:
				case Z_BUF_ERROR:
					if (strm.msg) {
						WARN_PRINT(strm.msg);
					}
					(void)inflateEnd(&strm);
					p_dst_vect->clear();
					return ret;
			}
		} while (ret != Z_STREAM_END && strm.avail_out > 0 && strm.avail_in > 0);

		out_mark += gzip_chunk - strm.avail_out;

		if (p_max_dst_size > -1 && out_mark > p_max_dst_size) {
			(void)inflateEnd(&strm);
			p_dst_vect->clear();
			return Z_BUF_ERROR;
		}
	} while (ret != Z_STREAM_END);

	p_dst_vect->resize(out_mark);
	(void)inflateEnd(&strm);
	return Z_OK;
}
