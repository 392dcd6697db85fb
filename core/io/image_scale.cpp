// Resizing with the nearest, bilinear, cubic, trilinear and Lanczos filters.

#include "core/io/image.h"

#include "core/error/error_macros.h"
#include "core/io/image_pixels.h"

#include <cmath>
#include <cstring>
#include <vector>

enum ImageScaleType {
	IMAGE_SCALE_INT = 0,
	IMAGE_SCALE_FLOAT = 1,
};

namespace {

// Reading a channel as float and writing it back, per channel type and scale type.
template <typename T, int ST>
struct Channel;

template <>
struct Channel<uint8_t, IMAGE_SCALE_INT> {
	static _FORCE_INLINE_ float get(uint8_t v) { return v; }
	static _FORCE_INLINE_ uint8_t put_rounded(float v) { return (uint8_t)CLAMP(std::nearbyint(v), 0.0f, 255.0f); }
};

template <>
struct Channel<uint16_t, IMAGE_SCALE_INT> {
	static _FORCE_INLINE_ float get(uint16_t v) { return v; }
	static _FORCE_INLINE_ uint16_t put_rounded(float v) { return (uint16_t)CLAMP(std::nearbyint(v), 0.0f, 65535.0f); }
	static _FORCE_INLINE_ uint16_t put_clamped(float v) { return (uint16_t)CLAMP(v, 0.0f, 65535.0f); }
};

template <>
struct Channel<float, IMAGE_SCALE_FLOAT> {
	static _FORCE_INLINE_ float get(float v) { return v; }
	static _FORCE_INLINE_ float put_rounded(float v) { return v; }
};

template <>
struct Channel<uint16_t, IMAGE_SCALE_FLOAT> {
	static _FORCE_INLINE_ float get(uint16_t v) { return Image::half_to_float(v); }
	static _FORCE_INLINE_ uint16_t put_rounded(float v) { return Image::float_to_half(v); }
};

} // namespace

template <int CC, typename T>
static void _scale_nearest(const uint8_t *__restrict p_src, uint8_t *__restrict p_dst, uint32_t p_src_width, uint32_t p_src_height, uint32_t p_dst_width, uint32_t p_dst_height) {
	const T *src = reinterpret_cast<const T *>(p_src);
	T *dst = reinterpret_cast<T *>(p_dst);
	std::vector<uint32_t> cols(p_dst_width);
	for (uint32_t x = 0; x < p_dst_width; x++) {
		cols[x] = (uint32_t)((x + 0.5) * p_src_width / p_dst_width);
	}
	for (uint32_t y = 0; y < p_dst_height; y++) {
		const uint32_t src_yofs = (uint32_t)((y + 0.5) * p_src_height / p_dst_height);
		const T *src_row = src + (size_t)src_yofs * p_src_width * CC;
		T *dst_row = dst + (size_t)y * p_dst_width * CC;
		for (uint32_t x = 0; x < p_dst_width; x++) {
			const T *s = src_row + (size_t)cols[x] * CC;
			for (int c = 0; c < CC; c++) {
				dst_row[x * CC + c] = s[c];
			}
		}
	}
}

struct BilinearTap {
	uint32_t lo;
	uint32_t hi;
	uint32_t w;
};

static void _bilinear_taps(uint32_t p_src, uint32_t p_dst, std::vector<BilinearTap> &r_taps) {
	r_taps.resize(p_dst);
	for (uint32_t i = 0; i < p_dst; i++) {
		uint32_t f = (uint32_t)((i + 0.5) * p_src * 256.0 / p_dst);
		uint32_t lo = f >= 128 ? (f - 128) >> 8 : 0;
		uint32_t hi = MIN((f + 128) >> 8, p_src - 1);
		uint32_t w = f & 0xFF;
		w = w >= 128 ? w - 128 : w + 128;
		r_taps[i] = { lo, hi, w };
	}
}

template <int CC, typename T, int ST>
static void _scale_bilinear(const uint8_t *__restrict p_src, uint8_t *__restrict p_dst, uint32_t p_src_width, uint32_t p_src_height, uint32_t p_dst_width, uint32_t p_dst_height) {
	const T *src = reinterpret_cast<const T *>(p_src);
	T *dst = reinterpret_cast<T *>(p_dst);
	std::vector<BilinearTap> xt, yt;
	_bilinear_taps(p_src_width, p_dst_width, xt);
	_bilinear_taps(p_src_height, p_dst_height, yt);

	for (uint32_t y = 0; y < p_dst_height; y++) {
		const BilinearTap ty = yt[y];
		const T *up = src + (size_t)ty.lo * p_src_width * CC;
		const T *down = src + (size_t)ty.hi * p_src_width * CC;
		T *out = dst + (size_t)y * p_dst_width * CC;

		for (uint32_t x = 0; x < p_dst_width; x++) {
			const BilinearTap tx = xt[x];
			const T *p00p = up + (size_t)tx.lo * CC;
			const T *p01p = up + (size_t)tx.hi * CC;
			const T *p10p = down + (size_t)tx.lo * CC;
			const T *p11p = down + (size_t)tx.hi * CC;
			for (int c = 0; c < CC; c++) {
				if constexpr (sizeof(T) == 1) {
					const int32_t p00 = p00p[c], p01 = p01p[c], p10 = p10p[c], p11 = p11p[c];
					const int32_t u = (p00 << 8) + (p01 - p00) * (int32_t)tx.w;
					const int32_t d = (p10 << 8) + (p11 - p10) * (int32_t)tx.w;
					const int32_t v = u + (((d - u) * (int32_t)ty.w) >> 8);
					out[x * CC + c] = (uint8_t)(v >> 8);
				} else {
					const float fx = tx.w / 256.0f;
					const float fy = ty.w / 256.0f;
					const float p00 = Channel<T, ST>::get(p00p[c]);
					const float p01 = Channel<T, ST>::get(p01p[c]);
					const float p10 = Channel<T, ST>::get(p10p[c]);
					const float p11 = Channel<T, ST>::get(p11p[c]);
					const float top = p00 + (p01 - p00) * fx;
					const float bottom = p10 + (p11 - p10) * fx;
					const float r = top + (bottom - top) * fy;
					if constexpr (ST == IMAGE_SCALE_INT) {
						out[x * CC + c] = (T)r;
					} else {
						out[x * CC + c] = Channel<T, ST>::put_rounded(r);
					}
				}
			}
		}
	}
}

struct CubicTaps {
	int idx[4];
	double k[4];
};

// Per destination coordinate: the clamped source indices and the kernel
// values of the taps -1 .. 2.
static void _cubic_taps(uint32_t p_src, uint32_t p_dst, bool p_rows, std::vector<CubicTaps> &r_taps) {
	const double fac = double(p_src) / double(p_dst);
	r_taps.resize(p_dst);
	for (uint32_t i = 0; i < p_dst; i++) {
		const double o = (i + 0.5) * fac - 0.5;
		const int io = (int)o;
		const double d = o - io;
		CubicTaps &t = r_taps[i];
		for (int n = -1; n <= 2; n++) {
			t.idx[n + 1] = CLAMP(io + n, 0, (int)p_src - 1);
			t.k[n + 1] = p_rows ? image_bicubic_interp_kernel(d - n) : image_bicubic_interp_kernel(n - d);
		}
	}
}

template <int CC, typename T, int ST>
static void _scale_cubic(const uint8_t *__restrict p_src, uint8_t *__restrict p_dst, uint32_t p_src_width, uint32_t p_src_height, uint32_t p_dst_width, uint32_t p_dst_height) {
	const T *src = reinterpret_cast<const T *>(p_src);
	T *dst = reinterpret_cast<T *>(p_dst);
	std::vector<CubicTaps> xt, yt;
	_cubic_taps(p_src_width, p_dst_width, false, xt);
	_cubic_taps(p_src_height, p_dst_height, true, yt);

	for (uint32_t y = 0; y < p_dst_height; y++) {
		const CubicTaps &ty = yt[y];
		T *out = dst + (size_t)y * p_dst_width * CC;
		for (uint32_t x = 0; x < p_dst_width; x++) {
			const CubicTaps &tx = xt[x];
			double color[CC] = {};
			for (int n = 0; n < 4; n++) {
				const T *row = src + (size_t)ty.idx[n] * p_src_width * CC;
				const double k1 = ty.k[n];
				for (int m = 0; m < 4; m++) {
					const double k2 = k1 * tx.k[m];
					const T *p = row + (size_t)tx.idx[m] * CC;
					for (int c = 0; c < CC; c++) {
						color[c] += Channel<T, ST>::get(p[c]) * k2;
					}
				}
			}
			for (int c = 0; c < CC; c++) {
				out[x * CC + c] = Channel<T, ST>::put_rounded((float)color[c]);
			}
		}
	}
}

struct LanczosSpan {
	int start;
	int count;
	float inv_total;
	float total;
};

static void _lanczos_weights(uint32_t p_src, uint32_t p_dst, std::vector<LanczosSpan> &r_spans, std::vector<float> &r_weights, int &r_kernel) {
	const float f = (float)p_src / (float)p_dst;
	const float scale = MAX(f, 1.0f);
	const int half_kernel = (int)(3.0f * scale);
	r_kernel = 2 * half_kernel;
	r_spans.resize(p_dst);
	r_weights.assign((size_t)p_dst * r_kernel, 0.0f);
	for (uint32_t i = 0; i < p_dst; i++) {
		const float center = (i + 0.5f) * f;
		const int start = MAX(0, (int)center - half_kernel + 1);
		const int end = MIN((int)p_src - 1, (int)center + half_kernel);
		float *w = &r_weights[(size_t)i * r_kernel];
		float total = 0.0f;
		for (int t = start; t <= end; t++) {
			w[t - start] = image_lanczos((t + 0.5f - center) / scale);
			total += w[t - start];
		}
		r_spans[i] = { start, MAX(end - start + 1, 0), 0.0f, total };
	}
}

template <int CC, typename T, int ST>
static void _scale_lanczos(const uint8_t *__restrict p_src, uint8_t *__restrict p_dst, uint32_t p_src_width, uint32_t p_src_height, uint32_t p_dst_width, uint32_t p_dst_height) {
	const T *src = reinterpret_cast<const T *>(p_src);
	T *dst = reinterpret_cast<T *>(p_dst);

	std::vector<LanczosSpan> xs, ys;
	std::vector<float> xw, yw;
	int xk, yk;
	_lanczos_weights(p_src_width, p_dst_width, xs, xw, xk);
	_lanczos_weights(p_src_height, p_dst_height, ys, yw, yk);

	// Horizontal pass: source rows x destination columns.
	std::vector<float> buffer((size_t)p_src_height * p_dst_width * CC);
	std::vector<float> row_f((size_t)p_src_width * CC);
	for (uint32_t y = 0; y < p_src_height; y++) {
		const T *s = src + (size_t)y * p_src_width * CC;
		for (size_t i = 0; i < (size_t)p_src_width * CC; i++) {
			row_f[i] = Channel<T, ST>::get(s[i]);
		}
		float *b = &buffer[(size_t)y * p_dst_width * CC];
		for (uint32_t x = 0; x < p_dst_width; x++) {
			const LanczosSpan &sp = xs[x];
			const float *w = &xw[(size_t)x * xk];
			const float *p = &row_f[(size_t)sp.start * CC];
			float sum[CC] = {};
			for (int t = 0; t < sp.count; t++) {
				for (int c = 0; c < CC; c++) {
					sum[c] += p[t * CC + c] * w[t];
				}
			}
			for (int c = 0; c < CC; c++) {
				b[x * CC + c] = sum[c] / sp.total;
			}
		}
	}

	// Vertical pass, one destination row at a time.
	const size_t row_len = (size_t)p_dst_width * CC;
	std::vector<float> acc(row_len);
	for (uint32_t y = 0; y < p_dst_height; y++) {
		const LanczosSpan &sp = ys[y];
		const float *w = &yw[(size_t)y * yk];
		std::fill(acc.begin(), acc.end(), 0.0f);
		for (int t = 0; t < sp.count; t++) {
			const float *b = &buffer[(size_t)(sp.start + t) * row_len];
			const float wt = w[t];
			for (size_t i = 0; i < row_len; i++) {
				acc[i] += b[i] * wt;
			}
		}
		T *out = dst + (size_t)y * row_len;
		for (size_t i = 0; i < row_len; i++) {
			const float v = acc[i] / sp.total;
			if constexpr (ST == IMAGE_SCALE_INT && sizeof(T) == 2) {
				out[i] = Channel<T, ST>::put_clamped(v);
			} else {
				out[i] = Channel<T, ST>::put_rounded(v);
			}
		}
	}
}

static void _overlay(const uint8_t *__restrict p_src, uint8_t *__restrict p_dst, float p_alpha, uint32_t p_width, uint32_t p_height, uint32_t p_pixel_size, int p_channel_bytes, bool p_half) {
	const uint16_t alpha = MIN((uint16_t)(p_alpha * 256.0f), 256);
	const size_t count = (size_t)p_width * p_height * p_pixel_size;
	if (p_channel_bytes == 1) {
		for (size_t i = 0; i < count; i++) {
			p_dst[i] = (p_dst[i] * (256 - alpha) + p_src[i] * alpha) >> 8;
		}
		return;
	}
	const float wa = alpha / 256.0f;
	const float wb = (256 - alpha) / 256.0f;
	if (p_channel_bytes == 4) {
		const float *s = reinterpret_cast<const float *>(p_src);
		float *d = reinterpret_cast<float *>(p_dst);
		for (size_t i = 0; i < count / 4; i++) {
			d[i] = d[i] * wb + s[i] * wa;
		}
		return;
	}
	const uint16_t *s = reinterpret_cast<const uint16_t *>(p_src);
	uint16_t *d = reinterpret_cast<uint16_t *>(p_dst);
	for (size_t i = 0; i < count / 2; i++) {
		if (p_half) {
			d[i] = Image::float_to_half(Image::half_to_float(d[i]) * wb + Image::half_to_float(s[i]) * wa);
		} else {
			// Integer channels: the weights are exact in 1/256, so truncating
			// the 32-bit product keeps alpha 256 bit-exact.
			d[i] = (uint16_t)(((uint32_t)d[i] * (256 - alpha) + (uint32_t)s[i] * alpha) >> 8);
		}
	}
}

typedef void (*ScaleFunc)(const uint8_t *, uint8_t *, uint32_t, uint32_t, uint32_t, uint32_t);

// The filter member for a format group, channel count and mode.
template <typename T, int ST>
static ScaleFunc _pick(Image::Interpolation p_mode, int p_cc) {
#define VL_PICK(m_cc)                                     \
	case m_cc:                                            \
		switch (p_mode) {                                 \
			case Image::INTERPOLATE_NEAREST:              \
				return _scale_nearest<m_cc, T>;           \
			case Image::INTERPOLATE_BILINEAR:             \
			case Image::INTERPOLATE_TRILINEAR:            \
				return _scale_bilinear<m_cc, T, ST>;      \
			case Image::INTERPOLATE_CUBIC:                \
				return _scale_cubic<m_cc, T, ST>;         \
			case Image::INTERPOLATE_LANCZOS:              \
				return _scale_lanczos<m_cc, T, ST>;       \
		}                                                 \
		break;
	switch (p_cc) {
		VL_PICK(1)
		VL_PICK(2)
		VL_PICK(3)
		VL_PICK(4)
	}
#undef VL_PICK
	return nullptr;
}

static ScaleFunc _scale_func_for(Image::Format p_format, Image::Interpolation p_mode, int &r_channel_bytes, bool &r_half) {
	const int ps = Image::get_format_pixel_size(p_format);
	r_half = false;
	if (p_format <= Image::FORMAT_RGBA8) {
		r_channel_bytes = 1;
		return _pick<uint8_t, IMAGE_SCALE_INT>(p_mode, ps);
	}
	if (p_format >= Image::FORMAT_RF && p_format <= Image::FORMAT_RGBAF) {
		r_channel_bytes = 4;
		return _pick<float, IMAGE_SCALE_FLOAT>(p_mode, ps / 4);
	}
	if (p_format >= Image::FORMAT_RH && p_format <= Image::FORMAT_RGBAH) {
		r_channel_bytes = 2;
		r_half = true;
		return _pick<uint16_t, IMAGE_SCALE_FLOAT>(p_mode, ps / 2);
	}
	if (p_format >= Image::FORMAT_R16 && p_format <= Image::FORMAT_RGBA16I) {
		r_channel_bytes = 2;
		return _pick<uint16_t, IMAGE_SCALE_INT>(p_mode, ps / 2);
	}
	return nullptr;
}

bool Image::is_size_po2() const {
	return is_power_of_2((uint32_t)width) && is_power_of_2((uint32_t)height) && width > 0 && height > 0;
}

void Image::resize_to_po2(bool p_square, Interpolation p_interpolation) {
	ERR_FAIL_COND_MSG(is_compressed(), "Cannot resize in compressed image formats.");

	int w = next_power_of_2((uint32_t)width);
	int h = next_power_of_2((uint32_t)height);
	if (p_square) {
		w = h = MAX(w, h);
	}
	if (w == width && h == height) {
		return;
	}
	resize(w, h, p_interpolation);
}

void Image::resize(int p_width, int p_height, Interpolation p_interpolation) {
	ERR_FAIL_COND_MSG(data.is_empty(), "Cannot resize image before creating it, use set_data() first.");
	ERR_FAIL_COND_MSG(is_compressed(), "Cannot resize in compressed image formats.");
	ERR_FAIL_COND_MSG(p_width <= 0, "Image width must be greater than 0.");
	ERR_FAIL_COND_MSG(p_height <= 0, "Image height must be greater than 0.");
	ERR_FAIL_COND_MSG(p_width > MAX_WIDTH, vformat("Image width cannot be greater than %d pixels.", MAX_WIDTH));
	ERR_FAIL_COND_MSG(p_height > MAX_HEIGHT, vformat("Image height cannot be greater than %d pixels.", MAX_HEIGHT));
	ERR_FAIL_COND_MSG((int64_t)p_width * (int64_t)p_height > MAX_PIXELS, vformat("Too many pixels for image, maximum is %d pixels.", MAX_PIXELS));
	ERR_FAIL_INDEX_MSG((int)p_interpolation, INTERPOLATE_LANCZOS + 1, "Unknown interpolation mode.");

	if (p_width == width && p_height == height) {
		return;
	}

	// The packed formats belong to no filter group: filter a wider twin and pack again.
	if (format == FORMAT_RGBA4444 || format == FORMAT_RGB565 || format == FORMAT_RGBE9995) {
		const Format packed = format;
		Ref<Image> twin;
		twin.instantiate();
		twin->_copy_internals_from(*this);
		twin->convert(packed == FORMAT_RGBE9995 ? FORMAT_RGBF : FORMAT_RGBA8);
		twin->resize(p_width, p_height, p_interpolation);
		if (twin->width != p_width || twin->height != p_height) {
			return;
		}
		twin->convert(packed);
		_copy_internals_from(**twin);
		return;
	}

	int channel_bytes;
	bool half;
	ScaleFunc func = _scale_func_for(format, p_interpolation, channel_bytes, half);
	ERR_FAIL_NULL(func);

	const bool mipmap_aware = p_interpolation == INTERPOLATE_TRILINEAR;
	Image dst(p_width, p_height, false, format);
	ERR_FAIL_COND(dst.is_empty());
	Image dst2;

	int mip1 = 0;
	int mip2 = 0;
	float mip1_weight = 0;
	if (mipmap_aware) {
		float avg_scale = ((float)p_width / width + (float)p_height / height) * 0.5f;
		if (avg_scale < 1.0f) {
			const int count = get_mipmap_count();
			float level = logf(1.0f / avg_scale) / logf(2.0f);
			mip1 = CLAMP((int)floorf(level), 0, count);
			mip2 = CLAMP((int)ceilf(level), 0, count);
			mip1_weight = 1.0f - (level - mip1);
		}
	}
	const bool interpolate_mipmaps = mipmap_aware && mip1 != mip2;
	if (interpolate_mipmaps) {
		dst2.initialize_data(p_width, p_height, false, format);
		ERR_FAIL_COND(dst2.is_empty());
	}

	const uint8_t *r = data.ptr();
	uint8_t *w = dst.data.ptrw();

	if (mipmap_aware) {
		int64_t offs;
		int src_w, src_h;
		_get_mipmap_offset_and_size(mip1, offs, src_w, src_h);
		func(r + offs, w, src_w, src_h, p_width, p_height);
		if (interpolate_mipmaps) {
			_get_mipmap_offset_and_size(mip2, offs, src_w, src_h);
			uint8_t *w2 = dst2.data.ptrw();
			func(r + offs, w2, src_w, src_h, p_width, p_height);
			_overlay(w, w2, mip1_weight, p_width, p_height, get_format_pixel_size(format), channel_bytes, half);
		}
	} else {
		func(r, w, width, height, p_width, p_height);
	}

	if (interpolate_mipmaps) {
		dst._copy_internals_from(dst2);
	}

	if (mipmaps) {
		dst.generate_mipmaps();
	}

	_copy_internals_from(dst);
}
