#include "modules/basis_universal/basis_transcoder.h"

#include "core/error/error_macros.h"

// The ETC1S and UASTC block decoders are not part of this build: both
// payloads are refused with a clear message, never turned into blank pixels.
bool basis_transcoder_supports(BasisPayload p_payload) {
	return false;
}

bool basis_transcode_level(const BasisLevelRequest &p_request) {
	ERR_FAIL_COND_V(p_request.dst == nullptr || p_request.target < 0 || p_request.target >= BASIS_TARGET_MAX, false);
	ERR_FAIL_V_MSG(false, p_request.payload == BASIS_PAYLOAD_ETC1S ? "Basis Universal ETC1S payloads cannot be transcoded by this build." : "Basis Universal UASTC payloads cannot be transcoded by this build.");
}

int basis_target_block_bytes(BasisTranscodeTarget p_target) {
	switch (p_target) {
		case BASIS_TARGET_ETC1_RGB:
		case BASIS_TARGET_BC1_RGB:
		case BASIS_TARGET_BC4_R:
		case BASIS_TARGET_ETC2_EAC_R11:
			return 8;
		case BASIS_TARGET_ETC2_RGBA:
		case BASIS_TARGET_BC3_RGBA:
		case BASIS_TARGET_BC5_RG:
		case BASIS_TARGET_BC7_RGBA:
		case BASIS_TARGET_ASTC_4x4_RGBA:
		case BASIS_TARGET_ETC2_EAC_RG11:
		case BASIS_TARGET_BC6H:
		case BASIS_TARGET_ASTC_HDR_4x4_RGBA:
			return 16;
		default:
			return 0;
	}
}

int basis_target_pixel_bytes(BasisTranscodeTarget p_target) {
	switch (p_target) {
		case BASIS_TARGET_RGBA32:
		case BASIS_TARGET_RGB_9E5:
			return 4;
		default:
			return 0;
	}
}

uint64_t basis_target_level_size(BasisTranscodeTarget p_target, uint32_t p_width, uint32_t p_height) {
	const int block_bytes = basis_target_block_bytes(p_target);
	if (block_bytes) {
		return uint64_t((p_width + 3) / 4) * ((p_height + 3) / 4) * block_bytes;
	}
	return uint64_t(p_width) * p_height * basis_target_pixel_bytes(p_target);
}
