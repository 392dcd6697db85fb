#pragma once

#include "core/io/image.h"
#include "modules/basis_universal/basis_transcoder.h"

#include <functional>

// What the channels of packed Basis Universal data mean; stored in the low
// 31 bits of the packed form's prefix.
enum BasisDecompressFormat : int {
	BASIS_DECOMPRESS_RG,
	BASIS_DECOMPRESS_RGB,
	BASIS_DECOMPRESS_RGBA,
	BASIS_DECOMPRESS_RG_AS_RA,
	BASIS_DECOMPRESS_R,
	BASIS_DECOMPRESS_HDR_RGB,
	BASIS_DECOMPRESS_MAX,
};

// Prefix bit: a KTX 2 container follows (else an older .basis file).
static const uint32_t BASIS_PREFIX_KTX2 = 0x80000000u;

void basis_universal_init();

Vector<uint8_t> basis_universal_packer(const Ref<Image> &p_image, Image::UsedChannels p_channels, const Image::BasisUniversalPackerParams &p_basisu_params);
Ref<Image> basis_universal_unpacker_ptr(const uint8_t *p_data, int p_size);
Ref<Image> basis_universal_unpacker(const Vector<uint8_t> &p_buffer);

// The decompress format of an LDR image with the given channels;
// BASIS_DECOMPRESS_MAX for an unknown value.
BasisDecompressFormat basis_decompress_format_for_channels(Image::UsedChannels p_channels);

// How unpacked data of one decompress format is transcoded and stored.
struct BasisUnpackChoice {
	BasisTranscodeTarget target = BASIS_TARGET_MAX;
	Image::Format image_format = Image::FORMAT_MAX;
	bool ra_to_rg = false; // alpha back into green, then RG8
	Image::Format convert_to = Image::FORMAT_MAX; // FORMAT_MAX: no conversion
};
BasisUnpackChoice basis_unpack_choice(BasisDecompressFormat p_format, const std::function<bool(const char *)> &p_has_feature);

// The levels handed to the encoder: for an image with mipmaps whose size is
// not a multiple of 4, the levels larger than 2 x 2 are padded to the
// rounded-up size (halved per level) by repeating the last column and row.
struct BasisSourceLevel {
	int width = 0;
	int height = 0;
	Vector<uint8_t> data;
};
Vector<BasisSourceLevel> basis_source_levels(const Ref<Image> &p_image, int p_pixel_size);
