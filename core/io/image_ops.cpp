// Cropping, rotation, flipping, region copies, blending, fills and colour adjustment.

#include "core/io/image.h"

#include "core/error/error_macros.h"
#include "core/math/vector3.h"

#include <cstring>

// Runs p_op on the base level alone, then rebuilds the chain the image had.
template <typename F>
static void _on_base_level(Image *p_image, bool p_renormalize, F p_op) {
	const bool used_mipmaps = p_image->has_mipmaps();
	if (used_mipmaps) {
		p_image->clear_mipmaps();
	}
	p_op();
	if (used_mipmaps) {
		p_image->generate_mipmaps(p_renormalize);
	}
}

void Image::_get_pixelb(int p_x, int p_y, uint32_t p_pixel_size, const uint8_t *p_src, uint8_t *p_pixel) {
	memcpy(p_pixel, &p_src[((int64_t)p_y * width + p_x) * p_pixel_size], p_pixel_size);
}

void Image::_put_pixelb(int p_x, int p_y, uint32_t p_pixel_size, uint8_t *p_data, const uint8_t *p_pixel) {
	memcpy(&p_data[((int64_t)p_y * width + p_x) * p_pixel_size], p_pixel, p_pixel_size);
}

void Image::crop_from_point(int p_x, int p_y, int p_width, int p_height) {
	ERR_FAIL_COND_MSG(!_can_modify(format), "Cannot crop in compressed image formats.");
	ERR_FAIL_COND_MSG(p_x < 0, "Start x position cannot be smaller than 0.");
	ERR_FAIL_COND_MSG(p_y < 0, "Start y position cannot be smaller than 0.");
	ERR_FAIL_COND_MSG(p_width <= 0, "Width of image must be greater than 0.");
	ERR_FAIL_COND_MSG(p_height <= 0, "Height of image must be greater than 0.");
	ERR_FAIL_COND_MSG((int64_t)p_x + p_width > MAX_WIDTH, vformat("End x position cannot be greater than %d.", MAX_WIDTH));
	ERR_FAIL_COND_MSG((int64_t)p_y + p_height > MAX_HEIGHT, vformat("End y position cannot be greater than %d.", MAX_HEIGHT));

	if (p_x == 0 && p_y == 0 && p_width == width && p_height == height) {
		return;
	}

	Image dst(p_width, p_height, false, format);
	// Too many pixels: the set-up has reported it.
	if (dst.is_empty()) {
		return;
	}

	{
		const uint8_t *r = data.ptr();
		uint8_t *w = dst.data.ptrw();
		const uint32_t pixel_size = get_format_pixel_size(format);
		uint8_t pdata[16];
		const int m_h = p_y + p_height;
		const int m_w = p_x + p_width;
		for (int y = p_y; y < m_h; y++) {
			for (int x = p_x; x < m_w; x++) {
				if ((x >= width || y >= height)) {
					memset(pdata, 0, pixel_size);
				} else {
					_get_pixelb(x, y, pixel_size, r, pdata);
				}
				dst._put_pixelb(x - p_x, y - p_y, pixel_size, w, pdata);
			}
		}
	}

	if (has_mipmaps()) {
		dst.generate_mipmaps();
	}
	_copy_internals_from(dst);
}

void Image::crop(int p_width, int p_height) {
	crop_from_point(0, 0, p_width, p_height);
}

bool Image::_can_modify(Format p_format) const {
	return !is_format_compressed(p_format);
}

bool Image::_can_rotate() const {
	ERR_FAIL_COND_V_MSG(!_can_modify(format), false, "Cannot rotate in compressed image formats.");
	ERR_FAIL_COND_V_MSG(width <= 0, false, vformat("The Image width specified (%d pixels) must be greater than 0 pixels.", width));
	ERR_FAIL_COND_V_MSG(height <= 0, false, vformat("The Image height specified (%d pixels) must be greater than 0 pixels.", height));
	return true;
}

void Image::rotate_90(ClockDirection p_direction) {
	if (!_can_rotate()) {
		return;
	}

	_on_base_level(this, false, [&]() {
		uint8_t *w = data.ptrw();
		uint8_t src[16];
		uint8_t dst[16];
		const uint32_t pixel_size = get_format_pixel_size(format);

		if (width == height) {
			// Square: move the four pixels of each quarter-turn cycle.
			const int n = width;
			for (int i = 0; i < n / 2; i++) {
				for (int j = 0; j < (n + 1) / 2; j++) {
					int64_t idx = (int64_t)i * n + j;
					memcpy(src, &w[idx * pixel_size], pixel_size);
					for (int k = 0; k < 3; k++) {
						int64_t x = idx % n;
						int64_t y = idx / n;
						// Source of new pixel (x, y).
						int64_t from = p_direction == CLOCKWISE ? (n - 1 - x) * n + y : x * n + (n - 1 - y);
						memcpy(&w[idx * pixel_size], &w[from * pixel_size], pixel_size);
						idx = from;
					}
					memcpy(&w[idx * pixel_size], src, pixel_size);
				}
			}
		} else {
			// Follow the cycles of the index permutation with one saved pixel.
			const int64_t W = width;
			const int64_t H = height;
			const int64_t total = W * H;
			auto source = [&](int64_t i) -> int64_t {
				return p_direction == CLOCKWISE ? (H - 1 - i % H) * W + i / H : (i % H) * W + W - 1 - i / H;
			};
			int64_t placed = 0;
			for (int64_t m = 0; m < total && placed < total; m++) {
				int64_t s = source(m);
				if (s == m) {
					placed++;
					continue;
				}
				while (s > m) {
					s = source(s);
				}
				if (s != m) {
					continue;
				}
				memcpy(dst, &w[m * pixel_size], pixel_size);
				int64_t k = m;
				while (true) {
					int64_t from = source(k);
					if (from == m) {
						break;
					}
					memcpy(&w[k * pixel_size], &w[from * pixel_size], pixel_size);
					placed++;
					k = from;
				}
				memcpy(&w[k * pixel_size], dst, pixel_size);
				placed++;
			}
			std::swap(width, height);
		}
	});
}

void Image::rotate_180() {
	if (!_can_rotate()) {
		return;
	}

	_on_base_level(this, false, [&]() {
		uint8_t *w = data.ptrw();
		uint8_t tmp[16];
		const uint32_t pixel_size = get_format_pixel_size(format);
		int64_t from_begin = 0;
		int64_t from_end = (int64_t)width * height - 1;
		while (from_begin < from_end) {
			memcpy(tmp, &w[from_begin * pixel_size], pixel_size);
			memcpy(&w[from_begin * pixel_size], &w[from_end * pixel_size], pixel_size);
			memcpy(&w[from_end * pixel_size], tmp, pixel_size);
			from_begin++;
			from_end--;
		}
	});
}

void Image::_mirror(bool p_horizontal) {
	if (data.is_empty()) {
		return;
	}

	_on_base_level(this, false, [&]() {
		uint8_t *w = data.ptrw();
		uint8_t a[16];
		uint8_t b[16];
		const uint32_t pixel_size = get_format_pixel_size(format);
		const int rows = p_horizontal ? height : height / 2;
		const int cols = p_horizontal ? width / 2 : width;

		for (int y = 0; y < rows; y++) {
			for (int x = 0; x < cols; x++) {
				const int mx = p_horizontal ? width - x - 1 : x;
				const int my = p_horizontal ? y : height - y - 1;
				_get_pixelb(x, y, pixel_size, w, a);
				_get_pixelb(mx, my, pixel_size, w, b);
				_put_pixelb(mx, my, pixel_size, w, a);
				_put_pixelb(x, y, pixel_size, w, b);
			}
		}
	});
}

void Image::flip_y() {
	ERR_FAIL_COND_MSG(!_can_modify(format), "Cannot flip_y in compressed image formats.");
	_mirror(false);
}

void Image::flip_x() {
	ERR_FAIL_COND_MSG(!_can_modify(format), "Cannot flip_x in compressed image formats.");
	_mirror(true);
}

// ---- Regions -----------------------------------------------------------

void Image::_get_clipped_src_and_dest_rects(const Ref<Image> &p_src, const Rect2i &p_src_rect, const Vector2i &p_dest, Rect2i &r_clipped_src_rect, Rect2i &r_dest_rect) const {
	// 64-bit throughout, so that rectangles near the int limits cannot wrap.
	int64_t sx = p_src_rect.position.x;
	int64_t sy = p_src_rect.position.y;
	int64_t sw = p_src_rect.size.x;
	int64_t sh = p_src_rect.size.y;
	int64_t dx = p_dest.x;
	int64_t dy = p_dest.y;

	// Each axis: a start before either image moves both starts and shortens the span.
	auto clip_start = [](int64_t &r_src, int64_t &r_dst, int64_t &r_len) {
		if (r_src < 0) {
			r_dst -= r_src;
			r_len += r_src;
			r_src = 0;
		}
		if (r_dst < 0) {
			r_src -= r_dst;
			r_len += r_dst;
			r_dst = 0;
		}
	};
	clip_start(sx, dx, sw);
	clip_start(sy, dy, sh);

	sw = MIN(sw, MIN((int64_t)p_src->width - sx, (int64_t)width - dx));
	sh = MIN(sh, MIN((int64_t)p_src->height - sy, (int64_t)height - dy));
	if (sw <= 0 || sh <= 0) {
		// Nothing to copy; the positions may lie outside the int range.
		r_clipped_src_rect = Rect2i();
		r_dest_rect = Rect2i();
		return;
	}
	// Both rectangles now lie inside their images.
	r_clipped_src_rect = Rect2i((int)sx, (int)sy, (int)sw, (int)sh);
	r_dest_rect = Rect2i((int)dx, (int)dy, (int)sw, (int)sh);
}

void Image::blit_rect(const Ref<Image> &p_src, const Rect2i &p_src_rect, const Point2i &p_dest) {
	ERR_FAIL_COND_MSG(p_src.is_null(), "Cannot blit_rect an image: invalid source Image object.");
	ERR_FAIL_COND(data.is_empty());
	ERR_FAIL_COND(p_src->data.is_empty());
	ERR_FAIL_COND(format != p_src->format);
	ERR_FAIL_COND_MSG(!_can_modify(format), "Cannot blit_rect in compressed image formats.");

	Rect2i src_rect;
	Rect2i dest_rect;
	_get_clipped_src_and_dest_rects(p_src, p_src_rect, p_dest, src_rect, dest_rect);
	if (!src_rect.has_area() || !dest_rect.has_area()) {
		return;
	}

	uint8_t *wp = data.ptrw();
	uint8_t *dst_data_ptr = wp;
	const uint8_t *src_data_ptr = p_src->data.ptr();
	const int pixel_size = get_format_pixel_size(format);

	if (dest_rect.size.x == p_src->width && p_src->width == width && dest_rect.position.x == 0 && src_rect.position.x == 0) {
		const uint8_t *src = &src_data_ptr[(int64_t)src_rect.position.y * p_src->width * pixel_size];
		uint8_t *dst = &dst_data_ptr[(int64_t)dest_rect.position.y * width * pixel_size];
		memcpy(dst, src, (size_t)dest_rect.size.y * width * pixel_size);
	} else {
		for (int i = 0; i < dest_rect.size.y; i++) {
			const uint8_t *src = &src_data_ptr[((int64_t)(src_rect.position.y + i) * p_src->width + src_rect.position.x) * pixel_size];
			uint8_t *dst = &dst_data_ptr[((int64_t)(dest_rect.position.y + i) * width + dest_rect.position.x) * pixel_size];
			memcpy(dst, src, (size_t)dest_rect.size.x * pixel_size);
		}
	}
}

// The checks shared by the masked operations after the null checks.
static bool _mask_fits(const Image *p_dst, const Ref<Image> &p_src, const Ref<Image> &p_mask) {
	ERR_FAIL_COND_V(p_dst->is_empty(), false);
	ERR_FAIL_COND_V(p_src->is_empty(), false);
	ERR_FAIL_COND_V(p_mask->is_empty(), false);
	ERR_FAIL_COND_V_MSG(p_src->get_width() != p_mask->get_width(), false, "Source image width is different from mask width.");
	ERR_FAIL_COND_V_MSG(p_src->get_height() != p_mask->get_height(), false, "Source image height is different from mask height.");
	ERR_FAIL_COND_V(p_dst->get_format() != p_src->get_format(), false);
	return true;
}

void Image::blit_rect_mask(const Ref<Image> &p_src, const Ref<Image> &p_mask, const Rect2i &p_src_rect, const Point2i &p_dest) {
	ERR_FAIL_COND_MSG(p_src.is_null(), "Cannot blit_rect_mask an image: invalid source Image object.");
	ERR_FAIL_COND_MSG(p_mask.is_null(), "Cannot blit_rect_mask an image: invalid mask Image object.");
	if (!_mask_fits(this, p_src, p_mask)) {
		return;
	}
	ERR_FAIL_COND_MSG(!_can_modify(format), "Cannot blit_rect_mask in compressed image formats.");

	Rect2i src_rect;
	Rect2i dest_rect;
	_get_clipped_src_and_dest_rects(p_src, p_src_rect, p_dest, src_rect, dest_rect);
	if (!src_rect.has_area() || !dest_rect.has_area()) {
		return;
	}

	uint8_t *wp = data.ptrw();
	const uint8_t *src_data_ptr = p_src->data.ptr();
	const int pixel_size = get_format_pixel_size(format);
	const Image *msk = p_mask.ptr();

	for (int i = 0; i < dest_rect.size.y; i++) {
		for (int j = 0; j < dest_rect.size.x; j++) {
			int src_x = src_rect.position.x + j;
			int src_y = src_rect.position.y + i;
			if (msk->get_pixel(src_x, src_y).a != 0) {
				int dst_x = dest_rect.position.x + j;
				int dst_y = dest_rect.position.y + i;
				const uint8_t *src = &src_data_ptr[((int64_t)src_y * p_src->width + src_x) * pixel_size];
				uint8_t *dst = &wp[((int64_t)dst_y * width + dst_x) * pixel_size];
				memcpy(dst, src, pixel_size);
			}
		}
	}
}

void Image::_blend_rect(const Ref<Image> &p_src, const Image *p_mask, const Rect2i &p_src_rect, const Point2i &p_dest) {
	Rect2i src_rect;
	Rect2i dest_rect;
	_get_clipped_src_and_dest_rects(p_src, p_src_rect, p_dest, src_rect, dest_rect);
	if (!src_rect.has_area() || !dest_rect.has_area()) {
		return;
	}

	const Image *img = p_src.ptr();
	for (int i = 0; i < dest_rect.size.y; i++) {
		for (int j = 0; j < dest_rect.size.x; j++) {
			int src_x = src_rect.position.x + j;
			int src_y = src_rect.position.y + i;
			if (p_mask && p_mask->get_pixel(src_x, src_y).a == 0) {
				continue;
			}
			Color sc = img->get_pixel(src_x, src_y);
			if (sc.a != 0) {
				int dst_x = dest_rect.position.x + j;
				int dst_y = dest_rect.position.y + i;
				Color dc = get_pixel(dst_x, dst_y);
				dc = dc.blend(sc);
				set_pixel(dst_x, dst_y, dc);
			}
		}
	}
}

void Image::blend_rect(const Ref<Image> &p_src, const Rect2i &p_src_rect, const Point2i &p_dest) {
	ERR_FAIL_COND_MSG(p_src.is_null(), "Cannot blend_rect an image: invalid source Image object.");
	ERR_FAIL_COND(data.is_empty());
	ERR_FAIL_COND(p_src->data.is_empty());
	ERR_FAIL_COND(format != p_src->format);
	_blend_rect(p_src, nullptr, p_src_rect, p_dest);
}

void Image::blend_rect_mask(const Ref<Image> &p_src, const Ref<Image> &p_mask, const Rect2i &p_src_rect, const Point2i &p_dest) {
	ERR_FAIL_COND_MSG(p_src.is_null(), "Cannot blend_rect_mask an image: invalid source Image object.");
	ERR_FAIL_COND_MSG(p_mask.is_null(), "Cannot blend_rect_mask an image: invalid mask Image object.");
	if (!_mask_fits(this, p_src, p_mask)) {
		return;
	}
	_blend_rect(p_src, p_mask.ptr(), p_src_rect, p_dest);
}

void Image::_repeat_pixel_over_subsequent_memory(uint8_t *p_pixel, int p_pixel_size, int p_count) {
	int64_t offset = 1;
	for (int64_t stride = 1; offset + stride <= p_count; stride *= 2) {
		memcpy(p_pixel + offset * p_pixel_size, p_pixel, stride * p_pixel_size);
		offset += stride;
	}
	if (offset < p_count) {
		memcpy(p_pixel + offset * p_pixel_size, p_pixel, (p_count - offset) * p_pixel_size);
	}
}

void Image::fill(const Color &p_color) {
	if (data.is_empty()) {
		return;
	}
	ERR_FAIL_COND_MSG(!_can_modify(format), "Cannot fill in compressed image formats.");

	uint8_t *dst_data_ptr = data.ptrw();
	int pixel_size = get_format_pixel_size(format);

	// Put first pixel with the format-aware API.
	_set_color_at_ofs(dst_data_ptr, 0, p_color);
	_repeat_pixel_over_subsequent_memory(dst_data_ptr, pixel_size, (int)(data.size() / pixel_size));
}

void Image::fill_rect(const Rect2i &p_rect, const Color &p_color) {
	if (data.is_empty()) {
		return;
	}
	ERR_FAIL_COND_MSG(!_can_modify(format), "Cannot fill rect in compressed image formats.");

	Rect2i r = Rect2i(0, 0, width, height).intersection(p_rect.abs());
	if (!r.has_area()) {
		return;
	}

	uint8_t *dst_data_ptr = data.ptrw();
	int pixel_size = get_format_pixel_size(format);

	// Put first pixel with the format-aware API.
	uint8_t *rect_first_pixel_ptr = &dst_data_ptr[((int64_t)r.position.y * width + r.position.x) * pixel_size];
	_set_color_at_ofs(rect_first_pixel_ptr, 0, p_color);

	if (r.size.x == width) {
		// No need to fill rows separately.
		_repeat_pixel_over_subsequent_memory(rect_first_pixel_ptr, pixel_size, width * r.size.y);
	} else {
		_repeat_pixel_over_subsequent_memory(rect_first_pixel_ptr, pixel_size, r.size.x);
		for (int y = 1; y < r.size.y; y++) {
			memcpy(rect_first_pixel_ptr + (int64_t)y * width * pixel_size, rect_first_pixel_ptr, (size_t)r.size.x * pixel_size);
		}
	}
}

Rect2i Image::get_used_rect() const {
	if (format != FORMAT_LA8 && format != FORMAT_RGBA8 && format != FORMAT_RGBAF && format != FORMAT_RGBAH && format != FORMAT_RGBA4444 && format != FORMAT_RGB565) {
		return Rect2i(0, 0, width, height);
	}

	if (data.is_empty()) {
		return Rect2i();
	}

	int minx = 0xFFFFFF, miny = 0xFFFFFFF;
	int maxx = -1, maxy = -1;
	for (int j = 0; j < height; j++) {
		for (int i = 0; i < width; i++) {
			if (!(get_pixel(i, j).a > 0)) {
				continue;
			}
			if (i > maxx) {
				maxx = i;
			}
			if (j > maxy) {
				maxy = j;
			}
			if (i < minx) {
				minx = i;
			}
			if (j < miny) {
				miny = j;
			}
		}
	}

	if (maxx == -1) {
		return Rect2i();
	}
	return Rect2i(minx, miny, maxx - minx + 1, maxy - miny + 1);
}

Ref<Image> Image::get_region(const Rect2i &p_region) const {
	Ref<Image> img = memnew(Image(p_region.size.x, p_region.size.y, mipmaps, format));
	img->blit_rect(Ref<Image>((Image *)this), p_region, Point2i(0, 0));
	return img;
}

void Image::adjust_bcs(float p_brightness, float p_contrast, float p_saturation) {
	ERR_FAIL_COND_MSG(!_can_modify(format), "Cannot adjust_bcs in compressed image formats.");

	uint8_t *w = data.ptrw();
	uint32_t pixel_size = get_format_pixel_size(format);
	uint32_t pixel_count = data.size() / pixel_size;

	for (uint32_t i = 0; i < pixel_count; i++) {
		Color c = _get_color_at_ofs(w, i);
		Vector3 rgb(c.r, c.g, c.b);

		rgb *= p_brightness;
		rgb = Vector3(0.5, 0.5, 0.5).lerp(rgb, p_contrast);
		float center = (rgb.x + rgb.y + rgb.z) / 3.0;
		rgb = Vector3(center, center, center).lerp(rgb, p_saturation);
		c.r = rgb.x;
		c.g = rgb.y;
		c.b = rgb.z;
		_set_color_at_ofs(w, i, c);
	}
}

void Image::normalize() {
	// Pixel reads and writes would be refused: keep the chain as it is.
	ERR_FAIL_COND_MSG(!_can_modify(format), "Cannot normalize in compressed image formats.");

	_on_base_level(this, true, [&]() {
		for (int y = 0; y < height; y++) {
			for (int x = 0; x < width; x++) {
				Color c = get_pixel(x, y);
				Vector3 v(c.r * 2.0 - 1.0, c.g * 2.0 - 1.0, c.b * 2.0 - 1.0);
				v.normalize();
				c.r = v.x * 0.5 + 0.5;
				c.g = v.y * 0.5 + 0.5;
				c.b = v.z * 0.5 + 0.5;
				set_pixel(x, y, c);
			}
		}
	});
}
