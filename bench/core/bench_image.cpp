// Image::resize of a 4096x4096 RGBA8 image to 1024x1024 against stb_image_resize,
// and Image::convert RGBA8 <-> RGBAF against a plain loop.

#include "core/io/image.h"
#include "core/object/class_db.h"
#include "core/string/string_name.h"
#include "core/variant/variant.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#if __has_include(<stb/stb_image_resize.h>)
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STBIR_ASSERT(x) ((void)0)
#include <stb/stb_image_resize.h>
#define HAVE_STB_RESIZE 1
#endif

namespace {

constexpr int SRC = 4096;
constexpr int DST = 1024;

void ensure_setup() {
	if (!StringName::is_configured()) {
		StringName::setup();
	}
	static bool done = false;
	if (!done) {
		Variant::register_types();
		ClassDB::register_class<Resource>();
		ClassDB::register_class<Image>();
		done = true;
	}
}

const Vector<uint8_t> &source_pixels() {
	static Vector<uint8_t> data = [] {
		Vector<uint8_t> d;
		d.resize((int64_t)SRC * SRC * 4);
		uint8_t *w = d.ptrw();
		uint32_t x = 12345;
		for (int64_t i = 0; i < d.size(); i++) {
			// Smooth gradients with some noise, like a photo.
			x = x * 1103515245u + 12345u;
			const int64_t p = i / 4;
			w[i] = uint8_t(((p % SRC) + (p / SRC) * (i % 4 + 1)) / 24 + ((x >> 16) & 15));
		}
		return d;
	}();
	return data;
}

Ref<Image> source_image() {
	ensure_setup();
	static Ref<Image> img = Image::create_from_data(SRC, SRC, false, Image::FORMAT_RGBA8, source_pixels());
	return img;
}

void BM_ImageResize(benchmark::State &state) {
	const Image::Interpolation mode = Image::Interpolation(state.range(0));
	Ref<Image> src = source_image();
	for (auto _ : state) {
		Ref<Image> img = src->duplicate();
		img->resize(DST, DST, mode);
		benchmark::DoNotOptimize(img->ptr());
	}
	state.SetLabel(mode == Image::INTERPOLATE_BILINEAR ? "bilinear" : mode == Image::INTERPOLATE_CUBIC ? "cubic" : "lanczos");
}
BENCHMARK(BM_ImageResize)->Arg(Image::INTERPOLATE_BILINEAR)->Arg(Image::INTERPOLATE_CUBIC)->Arg(Image::INTERPOLATE_LANCZOS)->Unit(benchmark::kMillisecond);

#ifdef HAVE_STB_RESIZE
// Triangle for bilinear, Catmull-Rom (the cubic kernel with a = -0.5) for cubic,
// and stb's default Mitchell filter for the Lanczos row (stb has no Lanczos).
void BM_StbResize(benchmark::State &state) {
	const stbir_filter filter = stbir_filter(state.range(0));
	const Vector<uint8_t> &src = source_pixels();
	std::vector<uint8_t> out((size_t)DST * DST * 4);
	for (auto _ : state) {
		stbir_resize_uint8_generic(src.ptr(), SRC, SRC, SRC * 4, out.data(), DST, DST, DST * 4, 4, STBIR_ALPHA_CHANNEL_NONE, 0,
				STBIR_EDGE_CLAMP, filter, STBIR_COLORSPACE_LINEAR, nullptr);
		benchmark::DoNotOptimize(out.data());
	}
	state.SetLabel(filter == STBIR_FILTER_TRIANGLE ? "triangle" : filter == STBIR_FILTER_CATMULLROM ? "catmullrom" : "mitchell");
}
BENCHMARK(BM_StbResize)->Arg(STBIR_FILTER_TRIANGLE)->Arg(STBIR_FILTER_CATMULLROM)->Arg(STBIR_FILTER_MITCHELL)->Unit(benchmark::kMillisecond);
#endif

void BM_ImageConvertRoundTrip(benchmark::State &state) {
	ensure_setup();
	static Ref<Image> src = Image::create_from_data(1024, 1024, false, Image::FORMAT_RGBA8, source_pixels().slice(0, 1024 * 1024 * 4));
	for (auto _ : state) {
		Ref<Image> img = src->duplicate();
		img->convert(Image::FORMAT_RGBAF);
		img->convert(Image::FORMAT_RGBA8);
		benchmark::DoNotOptimize(img->ptr());
	}
}
BENCHMARK(BM_ImageConvertRoundTrip)->Unit(benchmark::kMillisecond);

// The same conversion written as a plain loop over the bytes.
void BM_PlainConvertRoundTrip(benchmark::State &state) {
	const Vector<uint8_t> &src = source_pixels();
	const size_t n = (size_t)1024 * 1024 * 4;
	for (auto _ : state) {
		std::vector<float> f(n);
		for (size_t i = 0; i < n; i++) {
			f[i] = float(src[i] / 255.0);
		}
		std::vector<uint8_t> back(n);
		for (size_t i = 0; i < n; i++) {
			double v = f[i] * 255.0;
			back[i] = uint8_t(v < 0 ? 0 : (v > 255 ? 255 : v));
		}
		benchmark::DoNotOptimize(back.data());
	}
}
BENCHMARK(BM_PlainConvertRoundTrip)->Unit(benchmark::kMillisecond);

} // namespace
