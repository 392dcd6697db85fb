// Fuzzes the dictionary form of Image (the stored "data" property) and the
// operations that run on whatever it accepts.

#include "core/io/image.h"
#include "core/register_core_types.h"
#include "core/variant/dictionary.h"
#include "tests/fuzz/fuzz_common.h"

#include <cstdint>
#include <cstring>

FUZZ_SETUP_HOOK

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	// Header: width (2 bytes), height (2 bytes), format (1), flags (1); then the pixel bytes.
	if (size < 6) {
		return 0;
	}
	const int width = int(data[0] | (data[1] << 8)) - 16;
	const int height = int(data[2] | (data[3] << 8)) - 16;
	const int format = int(data[4]) - 4;
	const uint8_t flags = data[5];

	Vector<uint8_t> pixels;
	pixels.resize(size - 6);
	if (size > 6) {
		memcpy(pixels.ptrw(), data + 6, size - 6);
	}

	Dictionary d;
	d["width"] = width;
	d["height"] = height;
	d["format"] = (format >= 0 && format < Image::FORMAT_MAX) ? Image::get_format_name(Image::Format(format)) : String("nope");
	d["mipmaps"] = bool(flags & 1);
	if (!(flags & 2)) {
		d["data"] = pixels;
	}

	Ref<Image> img;
	img.instantiate();
	img->set("data", d);
	if (img->is_empty()) {
		return 0;
	}

	// Small images only: the operations below are not size-limited.
	if ((int64_t)img->get_width() * img->get_height() > 4096) {
		return 0;
	}
	Dictionary back = img->get("data");
	Ref<Image> copy;
	copy.instantiate();
	copy->set("data", back);

	if (!img->is_compressed()) {
		img->get_pixel(0, 0);
		img->detect_used_channels();
		img->detect_alpha();
		img->generate_mipmaps(flags & 4);
		img->resize(MAX(1, img->get_width() / 2 + 1), MAX(1, img->get_height() + 3), Image::Interpolation((flags >> 3) % 5));
		img->rotate_90(CLOCKWISE);
		img->crop(img->get_width() + 1, img->get_height());
		img->convert(Image::Format((flags >> 5) % 6));
		img->fill_rect(Rect2i(-1, -1, 3, 3), Color(1, 0, 0, 1));
		img->blend_rect(copy, Rect2i(0, 0, 4, 4), Point2i(1, 1));
	}
	img->shrink_x2();
	img->clear_mipmaps();
	return 0;
}
