#include "core/io/delta_encoding.h"

#include "core/error/error_macros.h"
#include "core/string/ustring.h"

#include <zstd.h>
#include <zstd_errors.h>

#include <cstring>

// One zstd context each, freed with the object.
struct ZstdCompressionContext {
	ZSTD_CCtx *ctx = ZSTD_createCCtx();
	~ZstdCompressionContext() { ZSTD_freeCCtx(ctx); }
	operator ZSTD_CCtx *() { return ctx; }
};

struct ZstdDecompressionContext {
	ZSTD_DCtx *ctx = ZSTD_createDCtx();
	~ZstdDecompressionContext() { ZSTD_freeDCtx(ctx); }
	operator ZSTD_DCtx *() { return ctx; }
};

#define ERR_FAIL_ZSTD_V_MSG(m_result, m_retval, m_msg) \
	ERR_FAIL_COND_V_MSG(ZSTD_isError(m_result), m_retval, vformat("%s Zstandard reported error code %d: \"%s\".", m_msg, (int64_t)ZSTD_getErrorCode(m_result), ZSTD_getErrorString(ZSTD_getErrorCode(m_result))))

Error DeltaEncoding::encode_delta(Span<uint8_t> p_old_data, Span<uint8_t> p_new_data, Vector<uint8_t> &r_delta, int p_compression_level) {
	size_t zstd_result = ZSTD_compressBound(p_new_data.size());
	ERR_FAIL_ZSTD_V_MSG(zstd_result, FAILED, "Failed to encode delta. Calculating compression bounds failed.");

	r_delta.reserve_exact(zstd_result + DELTA_HEADER_SIZE);
	ERR_FAIL_COND_V(r_delta.resize(zstd_result + DELTA_HEADER_SIZE) != OK, ERR_OUT_OF_MEMORY);

	uint8_t *w = r_delta.ptrw();
	memcpy(w, DELTA_MAGIC, 4);
	w[4] = DELTA_VERSION_NUMBER;

	ZstdCompressionContext zstd_context;

	zstd_result = ZSTD_CCtx_setParameter(zstd_context, ZSTD_c_compressionLevel, p_compression_level);
	ERR_FAIL_ZSTD_V_MSG(zstd_result, FAILED, "Failed to encode delta. Setting compression level failed.");

	zstd_result = ZSTD_CCtx_setPledgedSrcSize(zstd_context, p_new_data.size());
	ERR_FAIL_ZSTD_V_MSG(zstd_result, FAILED, "Failed to encode delta. Setting pledged source size failed.");

	zstd_result = ZSTD_CCtx_refPrefix(zstd_context, p_old_data.ptr(), p_old_data.size());
	ERR_FAIL_ZSTD_V_MSG(zstd_result, FAILED, "Failed to encode delta. Setting prefix dictionary failed.");

	zstd_result = ZSTD_CCtx_setParameter(zstd_context, ZSTD_c_contentSizeFlag, 1);
	ERR_FAIL_ZSTD_V_MSG(zstd_result, FAILED, "Failed to encode delta. Setting content size flag failed.");

	zstd_result = ZSTD_CCtx_setParameter(zstd_context, ZSTD_c_checksumFlag, 1);
	ERR_FAIL_ZSTD_V_MSG(zstd_result, FAILED, "Failed to encode delta. Setting checksum flag failed.");

	zstd_result = ZSTD_compress2(zstd_context, w + DELTA_HEADER_SIZE, r_delta.size() - DELTA_HEADER_SIZE, p_new_data.ptr(), p_new_data.size());
	ERR_FAIL_ZSTD_V_MSG(zstd_result, FAILED, "Failed to encode delta. Compression failed.");

	r_delta.resize(zstd_result + DELTA_HEADER_SIZE);
	return OK;
}

Error DeltaEncoding::decode_delta(Span<uint8_t> p_old_data, Span<uint8_t> p_delta, Vector<uint8_t> &r_new_data) {
	ERR_FAIL_COND_V_MSG(p_delta.size() < (uint64_t)DELTA_HEADER_SIZE, ERR_INVALID_DATA, vformat("Failed to decode delta. File size (%d) is too small.", (int64_t)p_delta.size()));

	const uint8_t *magic = p_delta.ptr();
	ERR_FAIL_COND_V_MSG(memcmp(magic, DELTA_MAGIC, 4) != 0, ERR_FILE_CORRUPT, "Failed to decode delta. Header is invalid.");

	const uint8_t version = p_delta[4];
	ERR_FAIL_COND_V_MSG(version != DELTA_VERSION_NUMBER, ERR_FILE_UNRECOGNIZED, vformat("Failed to decode delta. Expected version %d but found %d.", DELTA_VERSION_NUMBER, (int64_t)version));

	const uint8_t *frame = p_delta.ptr() + DELTA_HEADER_SIZE;
	const size_t frame_size = p_delta.size() - DELTA_HEADER_SIZE;

	const unsigned long long content_size = ZSTD_getFrameContentSize(frame, frame_size);
	// Unknown and error sizes are reported the way zstd reports errors.
	const size_t zstd_size_result = (content_size == ZSTD_CONTENTSIZE_UNKNOWN || content_size == ZSTD_CONTENTSIZE_ERROR) ? (size_t)-ZSTD_error_frameParameter_unsupported : 0;
	ERR_FAIL_ZSTD_V_MSG(zstd_size_result, FAILED, "Failed to decode delta. Unable to find decompressed size.");
	ERR_FAIL_COND_V_MSG(content_size > max_decoded_size(frame_size), ERR_FILE_CORRUPT, vformat("Failed to decode delta. Decompressed size %d cannot come from %d bytes.", (int64_t)content_size, (int64_t)frame_size));

	r_new_data.reserve_exact(content_size);
	ERR_FAIL_COND_V(r_new_data.resize(content_size) != OK, ERR_OUT_OF_MEMORY);

	ZstdDecompressionContext zstd_context;

	size_t zstd_result = ZSTD_DCtx_refPrefix(zstd_context, p_old_data.ptr(), p_old_data.size());
	ERR_FAIL_ZSTD_V_MSG(zstd_result, FAILED, "Failed to decode delta. Setting prefix dictionary failed.");

	zstd_result = ZSTD_decompressDCtx(zstd_context, r_new_data.ptrw(), r_new_data.size(), frame, frame_size);
	ERR_FAIL_ZSTD_V_MSG(zstd_result, FAILED, "Failed to decode delta. Decompression failed.");

	ERR_FAIL_COND_V(zstd_result != (size_t)r_new_data.size(), ERR_FILE_CORRUPT);
	return OK;
}
