#include "modules/razar/razar_blocks.h"
#include "modules/razar/razar_common.h"

#include <cstring>

namespace {

// The 16 texels of block (bx, by) of an RGBA8 level, clamped to its edges.
void gather_block(const uint8_t *p_rgba, int p_w, int p_h, int p_bx, int p_by, uint8_t r_texels[16][4]) {
	for (int k = 0; k < 16; k++) {
		const int x = MIN(p_bx * 4 + (k & 3), p_w - 1);
		const int y = MIN(p_by * 4 + (k >> 2), p_h - 1);
		memcpy(r_texels[k], p_rgba + (int64_t(y) * p_w + x) * 4, 4);
	}
}

// The same for an RGBA float level, keeping RGB.
void gather_float_block(const float *p_rgba, int p_w, int p_h, int p_bx, int p_by, float r_texels[16][3]) {
	for (int k = 0; k < 16; k++) {
		const int x = MIN(p_bx * 4 + (k & 3), p_w - 1);
		const int y = MIN(p_by * 4 + (k >> 2), p_h - 1);
		memcpy(r_texels[k], p_rgba + (int64_t(y) * p_w + x) * 4, 3 * sizeof(float));
	}
}

void bc4_of_channel(const uint8_t p_texels[16][4], int p_channel, uint32_t r_block[2]) {
	uint8_t values[16];
	for (int k = 0; k < 16; k++) {
		values[k] = p_texels[k][p_channel];
	}
	razar_encode_bc4_block(values, r_block);
}

} // namespace

Error razar_compress_on_cpu(RazarFormat p_format, Image *r_image) {
	ERR_FAIL_NULL_V(r_image, ERR_INVALID_PARAMETER);
	ERR_FAIL_INDEX_V(p_format, RAZAR_FORMAT_MAX, ERR_INVALID_PARAMETER);
	if (r_image->is_compressed()) {
		return ERR_INVALID_DATA;
	}
	int target_w = 0;
	int target_h = 0;
	razar_target_size(r_image->get_width(), r_image->get_height(), target_w, target_h);

	RazarDataFormat data_format = RAZAR_DATA_FORMAT_NONE;
	bool needs_rgb_conversion = false;
	Error err = get_src_texture_format(r_image, data_format, needs_rgb_conversion);
	if (err != OK) {
		return err;
	}

	// The encoders read RGBA8 (BC6H: RGBA floats), as the shaders read the
	// sampled source.
	const bool is_bc6 = p_format == RAZAR_FORMAT_BC6_SIGNED || p_format == RAZAR_FORMAT_BC6_UNSIGNED;
	const int texel_size = is_bc6 ? 16 : 4;
	Ref<Image> source = r_image->duplicate();
	source->convert(is_bc6 ? Image::FORMAT_RGBAF : Image::FORMAT_RGBA8);

	const Image::Format out_format = RAZAR_TO_IMAGE_FORMAT[p_format];
	const bool mipmaps = r_image->has_mipmaps();
	Vector<uint8_t> out;
	out.resize(Image::get_image_data_size(target_w, target_h, out_format, mipmaps));
	memset(out.ptrw(), 0, out.size());
	const int block_bytes = (p_format == RAZAR_FORMAT_BC1 || p_format == RAZAR_FORMAT_BC4_UNSIGNED) ? 8 : 16;

	for (int i = 0; i <= source->get_mipmap_count(); i++) {
		int w = 0;
		int h = 0;
		const int64_t out_ofs = Image::get_image_mipmap_offset_and_dimensions(target_w, target_h, out_format, i, w, h);
		int64_t src_ofs = 0;
		int64_t src_size = 0;
		int src_w = 0;
		int src_h = 0;
		source->get_mipmap_offset_size_and_dimensions(i, src_ofs, src_size, src_w, src_h);

		Vector<uint8_t> padded;
		const uint8_t *level = source->ptr() + src_ofs;
		if (src_w != w || src_h != h) {
			padded = razar_pad_level(level, src_w, src_h, texel_size, MAX(w, src_w), MAX(h, src_h));
			level = padded.ptr();
		}
		const int blocks_x = (w + 3) >> 2;
		const int blocks_y = (h + 3) >> 2;
		if (out_ofs < 0 || out_ofs + int64_t(blocks_x) * blocks_y * block_bytes > out.size()) {
			break;
		}
		uint8_t *dst = out.ptrw() + out_ofs;
		for (int by = 0; by < blocks_y; by++) {
			for (int bx = 0; bx < blocks_x; bx++) {
				uint32_t words[4] = { 0, 0, 0, 0 };
				if (is_bc6) {
					float texels[16][3];
					gather_float_block(reinterpret_cast<const float *>(level), MAX(w, src_w), MAX(h, src_h), bx, by, texels);
					razar_encode_bc6h_block(texels, p_format == RAZAR_FORMAT_BC6_SIGNED, words);
					memcpy(dst + (int64_t(by) * blocks_x + bx) * block_bytes, words, block_bytes);
					continue;
				}
				uint8_t texels[16][4];
				gather_block(level, MAX(w, src_w), MAX(h, src_h), bx, by, texels);
				switch (p_format) {
					case RAZAR_FORMAT_BC1:
						razar_encode_bc1_block(texels, 2, words);
						break;
					case RAZAR_FORMAT_BC3:
						bc4_of_channel(texels, 3, words);
						razar_encode_bc1_block(texels, 2, words + 2);
						break;
					case RAZAR_FORMAT_BC4_UNSIGNED:
						bc4_of_channel(texels, 0, words);
						break;
					default:
						bc4_of_channel(texels, 0, words);
						bc4_of_channel(texels, 1, words + 2);
						break;
				}
				memcpy(dst + (int64_t(by) * blocks_x + bx) * block_bytes, words, block_bytes);
			}
		}
	}

	r_image->set_data(target_w, target_h, mipmaps, out_format, out);
	return OK;
}
