#pragma once

// Data of the GPU block compressor that needs no rendering device: output
// kinds and their tables, shader slots, push constants, the single-colour
// tables of the BC1 encoder and the level padding.

#include "core/io/image.h"
#include "core/templates/vector.h"

#include <cstdint>

enum RazarFormat : int {
	RAZAR_FORMAT_BC1,
	RAZAR_FORMAT_BC3,
	RAZAR_FORMAT_BC4_UNSIGNED,
	RAZAR_FORMAT_BC5_UNSIGNED,
	RAZAR_FORMAT_BC6_SIGNED,
	RAZAR_FORMAT_BC6_UNSIGNED,
	RAZAR_FORMAT_MAX,
};

enum RazarShaderSlot : int {
	RAZAR_SHADER_BC1_STANDARD,
	RAZAR_SHADER_BC4_UNSIGNED,
	RAZAR_SHADER_BC6_SIGNED,
	RAZAR_SHADER_BC6_UNSIGNED,
	RAZAR_SHADER_ALPHA_STITCH,
	RAZAR_SHADER_RGB_TO_RGBA_FLOAT,
	RAZAR_SHADER_RGB_TO_RGBA_HALF,
	RAZAR_SHADER_RGB_TO_RGBA_UNORM8,
	RAZAR_SHADER_RGB_TO_RGBA_UNORM16,
	RAZAR_SHADER_MAX,
};

// The rendering device's texture data formats that the compressor uses.
enum RazarDataFormat : int {
	RAZAR_DATA_FORMAT_NONE,
	RAZAR_DATA_FORMAT_R8_UNORM,
	RAZAR_DATA_FORMAT_R8G8_UNORM,
	RAZAR_DATA_FORMAT_R8G8B8A8_UNORM,
	RAZAR_DATA_FORMAT_R16_UNORM,
	RAZAR_DATA_FORMAT_R16G16_UNORM,
	RAZAR_DATA_FORMAT_R16G16B16A16_UNORM,
	RAZAR_DATA_FORMAT_R16_SFLOAT,
	RAZAR_DATA_FORMAT_R16G16_SFLOAT,
	RAZAR_DATA_FORMAT_R16G16B16A16_SFLOAT,
	RAZAR_DATA_FORMAT_R32_SFLOAT,
	RAZAR_DATA_FORMAT_R32G32_SFLOAT,
	RAZAR_DATA_FORMAT_R32G32B32A32_SFLOAT,
	RAZAR_DATA_FORMAT_E5B9G9R9_UFLOAT_PACK32,
	RAZAR_DATA_FORMAT_R32G32_UINT,
	RAZAR_DATA_FORMAT_R32G32B32A32_UINT,
};

extern const Image::Format RAZAR_TO_IMAGE_FORMAT[RAZAR_FORMAT_MAX];
extern const RazarDataFormat RAZAR_TO_RD_FORMAT[RAZAR_FORMAT_MAX];
extern const RazarShaderSlot FORMAT_TO_TYPE[RAZAR_FORMAT_MAX];

struct BC1PushConstant {
	uint32_t p_numRefinements = 0;
	uint32_t padding[3] = { 0, 0, 0 };
};
struct BC4PushConstant {
	uint32_t p_channelIdx = 0;
	uint32_t padding[3] = { 0, 0, 0 };
};
struct BC6PushConstant {
	float p_textureSizeRcp[2] = { 0, 0 };
	uint32_t padding[2] = { 0, 0 };
};
struct RGBToRGBAPushConstant {
	uint32_t p_width = 0;
	uint32_t p_height = 0;
	uint32_t padding[2] = { 0, 0 };
};
static_assert(sizeof(BC1PushConstant) == 16, "push constants are 16 bytes");
static_assert(sizeof(BC4PushConstant) == 16, "push constants are 16 bytes");
static_assert(sizeof(BC6PushConstant) == 16, "push constants are 16 bytes");
static_assert(sizeof(RGBToRGBAPushConstant) == 16, "push constants are 16 bytes");

// The single-colour tables: entry i is the (max, min) pair of 5-bit or 6-bit
// endpoints whose one-third point best reproduces the 8-bit value i.
const uint8_t (*razar_omatch5())[2];
const uint8_t (*razar_omatch6())[2];
// Content of the BC1 shader's table buffer: both tables as 1024 floats.
Vector<float> razar_dxt1_table_floats();

// n + (m - n mod m): a multiple of m always gains one whole m.
int get_next_multiple(int p_n, int p_m);

// Each side above 2 rounded up to a multiple of 4, when either side is not one.
void razar_target_size(int p_width, int p_height, int &r_width, int &r_height);

// A level copied into a larger buffer, the last column and row repeated.
Vector<uint8_t> razar_pad_level(const uint8_t *p_src, int p_width, int p_height, int p_pixel_size, int p_dst_width, int p_dst_height);

// The output kind of the S3TC/RGTC hook for the image's channels, or
// RAZAR_FORMAT_MAX for channels it does not take.
RazarFormat razar_s3tc_format(Image::UsedChannels p_channels);
// The output kind of the BPTC hook, or RAZAR_FORMAT_MAX for a non-HDR image.
RazarFormat razar_bptc_format(const Image *p_image);

// The source texture's data format for the image; L8 and LA8 images are
// converted to RGBA8 first. ERR_UNAVAILABLE for other formats.
Error get_src_texture_format(Image *p_image, RazarDataFormat &r_format, bool &r_needs_rgb_conversion);
// The RGB-to-RGBA shader version for a three-channel source format.
RazarShaderSlot razar_rgb_to_rgba_slot(Image::Format p_format);

// Runs a compression request with the CPU forms of the block encoders, level
// by level as the device would (target size, edge padding, BC3 and BC5 halves
// stitched with the alpha or red half first). An already compressed image is
// ERR_INVALID_DATA; a source format the device could not sample is
// ERR_UNAVAILABLE.
Error razar_compress_on_cpu(RazarFormat p_format, Image *r_image);
