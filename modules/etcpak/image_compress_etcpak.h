#pragma once

#include "core/io/image.h"

#include <cstdint>

// One compression job.
enum class EtcpakType {
	ETCPAK_TYPE_ETC1,
	ETCPAK_TYPE_ETC2,
	ETCPAK_TYPE_ETC2_ALPHA,
	ETCPAK_TYPE_ETC2_R,
	ETCPAK_TYPE_ETC2_RG,
	ETCPAK_TYPE_DXT1,
	ETCPAK_TYPE_DXT5,
	ETCPAK_TYPE_RGTC_R,
	ETCPAK_TYPE_RGTC_RG,
};

// The decoder used for one ETC source format.
enum class EtcpakFormat {
	Etcpak_R,
	Etcpak_RG,
	Etcpak_RGB,
	Etcpak_RGBA,
};

EtcpakType _determine_etc_type(Image::UsedChannels p_channels);
EtcpakType _determine_dxt_type(Image::UsedChannels p_channels);
Image::Format _etcpak_result_format(EtcpakType p_type);

void _compress_etc1(Image *p_image);
void _compress_etc2(Image *p_image, Image::UsedChannels p_channels);
void _compress_bc(Image *p_image, Image::UsedChannels p_channels);
// Compresses the image in place; an already compressed image is left as is.
void _compress_etcpak(EtcpakType p_type, Image *p_image);

// Decompresses an ETC1 or ETC2/EAC image in place to RGBA8.
void _decompress_etc(Image *p_image);
// Decodes one level of the given size to RGBA8.
void decompress_image(EtcpakFormat p_format, const void *p_src, void *p_dst, uint64_t p_width, uint64_t p_height);
