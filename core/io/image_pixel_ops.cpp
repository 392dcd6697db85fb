// Whole-image pixel operations: alpha fixes, colour space tables, normal and
// bump maps, metrics, sign detection, channel masks and shuffles.

#include "core/io/image.h"

#include "core/error/error_macros.h"
#include "core/math/vector3.h"
#include "core/variant/dictionary.h"

#include <cmath>
#include <cstring>

namespace {

struct ColorTables {
	uint8_t srgb_to_linear[256];
	uint8_t linear_to_srgb[256];

	ColorTables() {
		for (int i = 0; i < 256; i++) {
			const double v = i / 255.0;
			const double l = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
			const double s = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1.0 / 2.4) - 0.055;
			// A hair of slack so that exact integers are not truncated one step low.
			srgb_to_linear[i] = (uint8_t)CLAMP(std::floor(255.0 * l + 1e-9), 0.0, 255.0);
			linear_to_srgb[i] = (uint8_t)CLAMP(std::floor(255.0 * s + 1e-9), 0.0, 255.0);
		}
	}
};

const ColorTables &color_tables() {
	static const ColorTables tables;
	return tables;
}

} // namespace

void Image::fix_alpha_edges() {
	if (data.is_empty() || format != FORMAT_RGBA8) {
		return;
	}

	const Vector<uint8_t> dcopy = data;
	const uint8_t *srcptr = dcopy.ptr();
	uint8_t *data_ptr = data.ptrw();

	const int max_radius = 4;
	const int alpha_threshold = 20;
	const int max_dist = 0x7FFFFFFF;

	for (int i = 0; i < height; i++) {
		for (int j = 0; j < width; j++) {
			const uint8_t *rptr = &srcptr[((int64_t)i * width + j) * 4];
			uint8_t *wptr = &data_ptr[((int64_t)i * width + j) * 4];

			if (rptr[3] >= alpha_threshold) {
				continue;
			}

			int closest_dist = max_dist;
			uint8_t closest_color[3] = { 0, 0, 0 };

			int from_x = MAX(0, j - max_radius);
			int to_x = MIN(width - 1, j + max_radius);
			int from_y = MAX(0, i - max_radius);
			int to_y = MIN(height - 1, i + max_radius);

			for (int k = from_y; k <= to_y; k++) {
				for (int l = from_x; l <= to_x; l++) {
					int dy = i - k;
					int dx = j - l;
					int dist = dy * dy + dx * dx;
					if (dist >= closest_dist) {
						continue;
					}
					const uint8_t *rp2 = &srcptr[((int64_t)k * width + l) << 2];
					if (rp2[3] < alpha_threshold) {
						continue;
					}
					closest_dist = dist;
					closest_color[0] = rp2[0];
					closest_color[1] = rp2[1];
					closest_color[2] = rp2[2];
				}
			}

			if (closest_dist != max_dist) {
				wptr[0] = closest_color[0];
				wptr[1] = closest_color[1];
				wptr[2] = closest_color[2];
			}
		}
	}
}

void Image::premultiply_alpha() {
	if (data.is_empty() || format != FORMAT_RGBA8) {
		return;
	}
	uint8_t *data_ptr = data.ptrw();
	const int64_t count = (int64_t)width * height;
	for (int64_t i = 0; i < count; i++) {
		uint8_t *ptr = &data_ptr[i * 4];
		ptr[0] = (uint16_t(ptr[0]) * uint16_t(ptr[3]) + 255U) >> 8;
		ptr[1] = (uint16_t(ptr[1]) * uint16_t(ptr[3]) + 255U) >> 8;
		ptr[2] = (uint16_t(ptr[2]) * uint16_t(ptr[3]) + 255U) >> 8;
	}
}

static void _apply_table(Vector<uint8_t> &p_data, int p_pixel_size, const uint8_t *p_table) {
	uint8_t *w = p_data.ptrw();
	const int64_t count = p_data.size() / p_pixel_size;
	for (int64_t i = 0; i < count; i++) {
		uint8_t *p = &w[i * p_pixel_size];
		p[0] = p_table[p[0]];
		p[1] = p_table[p[1]];
		p[2] = p_table[p[2]];
	}
}

void Image::srgb_to_linear() {
	if (data.is_empty()) {
		return;
	}
	ERR_FAIL_COND(format != FORMAT_RGB8 && format != FORMAT_RGBA8);
	_apply_table(data, format == FORMAT_RGBA8 ? 4 : 3, color_tables().srgb_to_linear);
}

void Image::linear_to_srgb() {
	if (data.is_empty()) {
		return;
	}
	ERR_FAIL_COND(format != FORMAT_RGB8 && format != FORMAT_RGBA8);
	_apply_table(data, format == FORMAT_RGBA8 ? 4 : 3, color_tables().linear_to_srgb);
}

void Image::normal_map_to_xy() {
	convert(Image::FORMAT_RGBA8);
	if (format != FORMAT_RGBA8) {
		return;
	}
	{
		const int64_t len = data.size() / 4;
		uint8_t *data_ptr = data.ptrw();
		for (int64_t i = 0; i < len; i++) {
			data_ptr[(i << 2) + 3] = data_ptr[(i << 2) + 0]; // x to w
			data_ptr[(i << 2) + 0] = data_ptr[(i << 2) + 1]; // y to xz
			data_ptr[(i << 2) + 2] = data_ptr[(i << 2) + 1];
		}
	}
	convert(Image::FORMAT_LA8);
}

Ref<Image> Image::rgbe_to_srgb() {
	if (data.is_empty()) {
		return Ref<Image>();
	}
	ERR_FAIL_COND_V(format != FORMAT_RGBE9995, Ref<Image>());

	Ref<Image> new_image = create_empty(width, height, false, Image::FORMAT_RGB8);
	for (int row = 0; row < height; row++) {
		for (int col = 0; col < width; col++) {
			new_image->set_pixel(col, row, get_pixel(col, row).linear_to_srgb());
		}
	}
	if (has_mipmaps()) {
		new_image->generate_mipmaps();
	}
	return new_image;
}

Ref<Image> Image::get_image_from_mipmap(int p_mipmap) const {
	ERR_FAIL_INDEX_V(p_mipmap, get_mipmap_count() + 1, Ref<Image>());
	int64_t ofs, size;
	int w, h;
	get_mipmap_offset_size_and_dimensions(p_mipmap, ofs, size, w, h);

	Vector<uint8_t> new_data;
	new_data.resize(size);
	memcpy(new_data.ptrw(), data.ptr() + ofs, size);

	Ref<Image> image;
	image.instantiate();
	image->width = w;
	image->height = h;
	image->format = format;
	image->data = new_data;
	image->mipmaps = false;
	return image;
}

void Image::bump_map_to_normal_map(float p_bump_scale) {
	ERR_FAIL_COND(is_compressed());
	clear_mipmaps();
	convert(Image::FORMAT_RF);
	ERR_FAIL_COND(format != FORMAT_RF);

	Vector<uint8_t> result_image;
	result_image.resize((int64_t)width * height * 4);
	{
		const uint8_t *rp = data.ptr();
		uint8_t *wp = result_image.ptrw();
		ERR_FAIL_NULL(rp);

		unsigned char *write_ptr = wp;
		const float *read_ptr = reinterpret_cast<const float *>(rp);

		for (int ty = 0; ty < height; ty++) {
			int py = ty + 1;
			if (py >= height) {
				py -= height;
			}
			for (int tx = 0; tx < width; tx++) {
				int px = tx + 1;
				if (px >= width) {
					px -= width;
				}
				float here = read_ptr[(int64_t)ty * width + tx];
				float to_right = read_ptr[(int64_t)ty * width + px];
				float above = read_ptr[(int64_t)py * width + tx];
				Vector3 up = Vector3(0, 1, (here - above) * p_bump_scale);
				Vector3 across = Vector3(1, 0, (to_right - here) * p_bump_scale);

				Vector3 normal = across.cross(up);
				normal.normalize();

				write_ptr[(((int64_t)ty * width + tx) << 2) + 0] = (unsigned char)(127.5 + normal.x * 127.5);
				write_ptr[(((int64_t)ty * width + tx) << 2) + 1] = (unsigned char)(127.5 + normal.y * 127.5);
				write_ptr[(((int64_t)ty * width + tx) << 2) + 2] = (unsigned char)(127.5 + normal.z * 127.5);
				write_ptr[(((int64_t)ty * width + tx) << 2) + 3] = 255;
			}
		}
	}
	format = FORMAT_RGBA8;
	data = result_image;
}

Dictionary Image::compute_image_metrics(const Ref<Image> &p_compared_image, bool p_luma_metric) {
	Dictionary result;
	result["max"] = INFINITY;
	result["mean"] = INFINITY;
	result["mean_squared"] = INFINITY;
	result["root_mean_squared"] = INFINITY;
	result["peak_snr"] = 0.0f;

	ERR_FAIL_COND_V(p_compared_image.is_null(), result);
	Error err = OK;
	Ref<Image> compared_image = p_compared_image->duplicate(true);
	if (compared_image->is_compressed()) {
		err = compared_image->decompress();
	}
	ERR_FAIL_COND_V(err != OK, result);
	Ref<Image> source_image = duplicate(true);
	if (source_image->is_compressed()) {
		err = source_image->decompress();
	}
	ERR_FAIL_COND_V(err != OK, result);

	ERR_FAIL_COND_V_MSG((compared_image->get_format() >= Image::FORMAT_RH) && (compared_image->get_format() <= Image::FORMAT_RGBE9995), result, "Metrics on HDR images are not supported.");
	ERR_FAIL_COND_V_MSG((source_image->get_format() >= Image::FORMAT_RH) && (source_image->get_format() <= Image::FORMAT_RGBE9995), result, "Metrics on HDR images are not supported.");

	double image_metric_max, image_metric_mean, image_metric_mean_squared, image_metric_root_mean_squared, image_metric_peak_snr = 0.0;
	const bool average_component_error = true;

	const uint32_t w = MIN(compared_image->get_width(), source_image->get_width());
	const uint32_t h = MIN(compared_image->get_height(), source_image->get_height());

	// Histogram of the channel (or luma) differences.
	double hist[256];
	memset(hist, 0, sizeof(hist));

	for (uint32_t y = 0; y < h; y++) {
		for (uint32_t x = 0; x < w; x++) {
			const Color color_a = compared_image->get_pixel(x, y);
			const Color color_b = source_image->get_pixel(x, y);

			if (!p_luma_metric) {
				ERR_FAIL_COND_V_MSG(color_a.r > 1.0f, Dictionary(), "Can't compare HDR colors.");
				ERR_FAIL_COND_V_MSG(color_b.r > 1.0f, Dictionary(), "Can't compare HDR colors.");
				hist[Math::abs(color_a.get_r8() - color_b.get_r8())]++;
				ERR_FAIL_COND_V_MSG(color_a.g > 1.0f, Dictionary(), "Can't compare HDR colors.");
				ERR_FAIL_COND_V_MSG(color_b.g > 1.0f, Dictionary(), "Can't compare HDR colors.");
				hist[Math::abs(color_a.get_g8() - color_b.get_g8())]++;
				ERR_FAIL_COND_V_MSG(color_a.b > 1.0f, Dictionary(), "Can't compare HDR colors.");
				ERR_FAIL_COND_V_MSG(color_b.b > 1.0f, Dictionary(), "Can't compare HDR colors.");
				hist[Math::abs(color_a.get_b8() - color_b.get_b8())]++;
				ERR_FAIL_COND_V_MSG(color_a.a > 1.0f, Dictionary(), "Can't compare HDR colors.");
				ERR_FAIL_COND_V_MSG(color_b.a > 1.0f, Dictionary(), "Can't compare HDR colors.");
				hist[Math::abs(color_a.get_a8() - color_b.get_a8())]++;
			} else {
				ERR_FAIL_COND_V_MSG(color_a.r > 1.0f, Dictionary(), "Can't compare HDR colors.");
				ERR_FAIL_COND_V_MSG(color_b.r > 1.0f, Dictionary(), "Can't compare HDR colors.");
				int luma_a = (13938U * color_a.get_r8() + 46869U * color_a.get_g8() + 4729U * color_a.get_b8() + 32768U) >> 16U;
				int luma_b = (13938U * color_b.get_r8() + 46869U * color_b.get_g8() + 4729U * color_b.get_b8() + 32768U) >> 16U;
				hist[Math::abs(luma_a - luma_b)]++;
			}
		}
	}

	image_metric_max = 0;
	double sum = 0.0f, sum2 = 0.0f;
	for (uint32_t i = 0; i < 256; i++) {
		if (!hist[i]) {
			continue;
		}
		image_metric_max = MAX(image_metric_max, (double)i);
		double x = i * hist[i];
		sum += x;
		sum2 += i * x;
	}

	double total_values = (double)w * h;
	if (average_component_error) {
		total_values *= 4;
	}

	image_metric_mean = CLAMP(sum / total_values, 0.0f, 255.0f);
	image_metric_mean_squared = CLAMP(sum2 / total_values, 0.0f, 255.0f * 255.0f);

	image_metric_root_mean_squared = std::sqrt(image_metric_mean_squared);

	if (!image_metric_root_mean_squared) {
		image_metric_peak_snr = 1e+10f;
	} else {
		image_metric_peak_snr = CLAMP(std::log10(255.0f / image_metric_root_mean_squared) * 20.0f, 0.0f, 500.0f);
	}
	result["max"] = image_metric_max;
	result["mean"] = image_metric_mean;
	result["mean_squared"] = image_metric_mean_squared;
	result["root_mean_squared"] = image_metric_root_mean_squared;
	result["peak_snr"] = image_metric_peak_snr;
	return result;
}

bool Image::detect_signed(bool p_include_mipmaps) const {
	ERR_FAIL_COND_V(is_compressed(), false);

	if (format >= Image::FORMAT_RH && format <= Image::FORMAT_RGBAH) {
		const uint16_t *img_data = reinterpret_cast<const uint16_t *>(data.ptr());
		const int64_t img_size = p_include_mipmaps ? (data.size() / 2) : ((int64_t)width * height * get_format_pixel_size(format) / 2);
		for (int64_t i = 0; i < img_size; i++) {
			if ((img_data[i] & 0x8000) && (img_data[i] & 0x7FFF)) {
				return true;
			}
		}
	} else if (format >= Image::FORMAT_RF && format <= Image::FORMAT_RGBAF) {
		const uint32_t *img_data = reinterpret_cast<const uint32_t *>(data.ptr());
		const int64_t img_size = p_include_mipmaps ? (data.size() / 4) : ((int64_t)width * height * get_format_pixel_size(format) / 4);
		for (int64_t i = 0; i < img_size; i++) {
			if ((img_data[i] & 0x80000000) && (img_data[i] & 0x7FFFFFFF)) {
				return true;
			}
		}
	}
	return false;
}

uint32_t Image::get_format_component_mask(Format p_format) {
	const uint32_t r = 1;
	const uint32_t rg = 3;
	const uint32_t rgb = 7;
	const uint32_t rgba = 15;

	switch (p_format) {
		case FORMAT_R8:
		case FORMAT_RF:
		case FORMAT_RH:
		case FORMAT_RGTC_R:
		case FORMAT_ETC2_R11:
		case FORMAT_ETC2_R11S:
		case FORMAT_R16:
		case FORMAT_R16I:
			return r;
		case FORMAT_RG8:
		case FORMAT_RGF:
		case FORMAT_RGH:
		case FORMAT_RGTC_RG:
		case FORMAT_ETC2_RG11:
		case FORMAT_ETC2_RG11S:
		case FORMAT_ETC2_RA_AS_RG:
		case FORMAT_DXT5_RA_AS_RG:
		case FORMAT_RG16:
		case FORMAT_RG16I:
			return rg;
		case FORMAT_L8:
		case FORMAT_RGB8:
		case FORMAT_RGB565:
		case FORMAT_RGBF:
		case FORMAT_RGBH:
		case FORMAT_RGBE9995:
		case FORMAT_DXT1:
		case FORMAT_BPTC_RGBF:
		case FORMAT_BPTC_RGBFU:
		case FORMAT_ETC:
		case FORMAT_ETC2_RGB8:
		case FORMAT_RGB16:
		case FORMAT_RGB16I:
			return rgb;
		case FORMAT_LA8:
		case FORMAT_RGBA8:
		case FORMAT_RGBA4444:
		case FORMAT_RGBAF:
		case FORMAT_RGBAH:
		case FORMAT_DXT3:
		case FORMAT_DXT5:
		case FORMAT_BPTC_RGBA:
		case FORMAT_ETC2_RGBA8:
		case FORMAT_ETC2_RGB8A1:
		case FORMAT_ASTC_4x4:
		case FORMAT_ASTC_4x4_HDR:
		case FORMAT_ASTC_8x8:
		case FORMAT_ASTC_8x8_HDR:
		case FORMAT_RGBA16:
		case FORMAT_RGBA16I:
			return rgba;
		default:
			ERR_PRINT("Unhandled format.");
			return rgba;
	}
}

void Image::convert_rg_to_ra_rgba8() {
	ERR_FAIL_COND(format != FORMAT_RGBA8);
	ERR_FAIL_COND(data.is_empty());

	const int64_t s = data.size();
	uint8_t *w = data.ptrw();
	for (int64_t i = 0; i < s; i += 4) {
		w[i + 3] = w[i + 1];
		w[i + 1] = 0;
		w[i + 2] = 0;
	}
}

void Image::convert_ra_rgba8_to_rg() {
	ERR_FAIL_COND(format != FORMAT_RGBA8);
	ERR_FAIL_COND(data.is_empty());

	const int64_t s = data.size();
	uint8_t *w = data.ptrw();
	for (int64_t i = 0; i < s; i += 4) {
		w[i + 1] = w[i + 3];
		w[i + 2] = 0;
		w[i + 3] = 255;
	}
}

void Image::convert_rgba8_to_bgra8() {
	ERR_FAIL_COND(format != FORMAT_RGBA8);
	ERR_FAIL_COND(data.is_empty());

	const int64_t s = data.size();
	uint8_t *w = data.ptrw();
	for (int64_t i = 0; i < s; i += 4) {
		uint8_t r = w[i];
		w[i] = w[i + 2];
		w[i + 2] = r;
	}
}

void Image::set_as_black() {
	memset(data.ptrw(), 0, data.size());
}
