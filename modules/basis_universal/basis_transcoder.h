#pragma once

// Transcoding of Basis Universal payloads (ETC1S and UASTC blocks) into GPU
// block formats or plain pixels.

#include <cstdint>

enum BasisTranscodeTarget : int {
	BASIS_TARGET_ETC1_RGB,
	BASIS_TARGET_ETC2_RGBA,
	BASIS_TARGET_BC1_RGB,
	BASIS_TARGET_BC3_RGBA,
	BASIS_TARGET_BC4_R,
	BASIS_TARGET_BC5_RG,
	BASIS_TARGET_BC7_RGBA,
	BASIS_TARGET_ASTC_4x4_RGBA,
	BASIS_TARGET_RGBA32,
	BASIS_TARGET_ETC2_EAC_R11,
	BASIS_TARGET_ETC2_EAC_RG11,
	BASIS_TARGET_BC6H,
	BASIS_TARGET_ASTC_HDR_4x4_RGBA,
	BASIS_TARGET_RGB_9E5,
	BASIS_TARGET_MAX,
};

enum BasisPayload : int {
	BASIS_PAYLOAD_ETC1S,
	BASIS_PAYLOAD_UASTC,
};

// One mip level of a payload to transcode: its blocks (and, for ETC1S, the
// container's global codebooks) into r_dst, which holds p_dst_size bytes.
struct BasisLevelRequest {
	BasisPayload payload = BASIS_PAYLOAD_UASTC;
	const uint8_t *src = nullptr;
	uint64_t src_size = 0;
	const uint8_t *global_data = nullptr;
	uint64_t global_data_size = 0;
	uint32_t width = 0;
	uint32_t height = 0;
	BasisTranscodeTarget target = BASIS_TARGET_RGBA32;
	uint8_t *dst = nullptr;
	uint64_t dst_size = 0;
};

// Whether this build can transcode the given payload.
bool basis_transcoder_supports(BasisPayload p_payload);
// False (with an error printed) when the level cannot be transcoded.
bool basis_transcode_level(const BasisLevelRequest &p_request);

// Bytes of one w x h level in the target's form.
uint64_t basis_target_level_size(BasisTranscodeTarget p_target, uint32_t p_width, uint32_t p_height);
// Bytes per 4x4 block of a block target, or 0 for the pixel targets.
int basis_target_block_bytes(BasisTranscodeTarget p_target);
// Bytes per pixel of a pixel target, or 0 for the block targets.
int basis_target_pixel_bytes(BasisTranscodeTarget p_target);
