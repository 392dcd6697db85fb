#include "modules/svg/image_loader_svg.h"

#include "core/error/error_macros.h"
#include "core/io/file_access.h"
#include "core/io/image.h"
#include "core/math/math_funcs.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstring>

// Canvas sides are kept within this many pixels.
static const uint32_t MAX_DIMENSION = 16384;

HashMap<Color, Color> ImageLoaderSVG::forced_color_map;

void ImageLoaderSVG::set_forced_color_map(const HashMap<Color, Color> &p_color_map) {
	if (&p_color_map == &forced_color_map) {
		return;
	}
	forced_color_map.clear();
	for (const KeyValue<Color, Color> &kv : p_color_map) {
		forced_color_map.insert(kv.key, kv.value);
	}
}

void ImageLoaderSVG::_replace_color_property(const HashMap<Color, Color> &p_color_map, const String &p_prefix, String &r_string) {
	const int prefix_len = p_prefix.length();
	int pos = r_string.find(p_prefix);
	while (pos != -1) {
		pos += prefix_len;
		const int end_pos = r_string.find("\"", pos);
		ERR_FAIL_COND_MSG(end_pos == -1, vformat("Malformed SVG string after property \"%s\".", p_prefix));
		const String color_code = r_string.substr(pos, end_pos - pos);
		if (color_code != "none" && !color_code.begins_with("url(")) {
			const Color color = Color::html_is_valid(color_code) ? Color::html(color_code) : Color::named(color_code);
			const Color *replacement = p_color_map.getptr(color);
			if (replacement) {
				r_string = r_string.left(pos) + "#" + replacement->to_html(false) + r_string.substr(end_pos);
			}
		}
		pos = r_string.find(p_prefix, pos);
	}
}

Error ImageLoaderSVG::create_image_from_string(Ref<Image> p_image, String p_string, float p_scale, bool p_upsample, const HashMap<Color, Color> &p_color_map) {
	if (p_color_map.size()) {
		_replace_color_property(p_color_map, "stop-color=\"", p_string);
		_replace_color_property(p_color_map, "fill=\"", p_string);
		_replace_color_property(p_color_map, "stroke=\"", p_string);
	}
	const CharString utf8 = p_string.utf8();
	return create_image_from_utf8_buffer(p_image, reinterpret_cast<const uint8_t *>(utf8.get_data()), utf8.length(), p_scale, p_upsample);
}

Error ImageLoaderSVG::create_image_from_utf8_buffer(Ref<Image> p_image, const Vector<uint8_t> &p_buffer, float p_scale, bool p_upsample) {
	return create_image_from_utf8_buffer(p_image, p_buffer.ptr(), p_buffer.size(), p_scale, p_upsample);
}

// The document's natural size in pixels: its width and height, or its view box.
static bool _natural_size(RsvgHandle *p_handle, double &r_width, double &r_height) {
	if (rsvg_handle_get_intrinsic_size_in_pixels(p_handle, &r_width, &r_height)) {
		return true;
	}
	gboolean has_width, has_height, has_viewbox;
	RsvgLength width, height;
	RsvgRectangle viewbox;
	rsvg_handle_get_intrinsic_dimensions(p_handle, &has_width, &width, &has_height, &height, &has_viewbox, &viewbox);
	if (has_viewbox) {
		r_width = viewbox.width;
		r_height = viewbox.height;
		return true;
	}
	return false;
}

Error ImageLoaderSVG::create_image_from_utf8_buffer(Ref<Image> p_image, const uint8_t *p_buffer, int p_buffer_size, float p_scale, bool p_upsample) {
	ERR_FAIL_COND_V_MSG(Math::is_zero_approx(p_scale), ERR_INVALID_PARAMETER, "ImageLoaderSVG: Can't load SVG with a scale of 0.");
	if (p_buffer == nullptr || p_buffer_size <= 0) {
		return ERR_INVALID_DATA;
	}

	// Documents are parsed with the default flags: no unbounded parsing, and
	// with no base file nothing outside the bytes is ever read.
	GError *error = nullptr;
	RsvgHandle *handle = rsvg_handle_new_from_data(p_buffer, p_buffer_size, &error);
	if (handle == nullptr) {
		if (error) {
			g_error_free(error);
		}
		return ERR_INVALID_DATA;
	}
	double natural_width = 0, natural_height = 0;
	if (!_natural_size(handle, natural_width, natural_height)) {
		g_object_unref(handle);
		return ERR_INVALID_DATA;
	}

	const float fw = std::round(float(natural_width) * p_scale);
	const float fh = std::round(float(natural_height) * p_scale);
	uint32_t width = uint32_t(MAX(1.0f, MIN(fw, 4294967040.0f)));
	uint32_t height = uint32_t(MAX(1.0f, MIN(fh, 4294967040.0f)));
	if (width > MAX_DIMENSION || height > MAX_DIMENSION) {
		WARN_PRINT(vformat(String::utf8("ImageLoaderSVG: Target canvas dimensions %d×%d (with scale %.2f) exceed the max supported dimensions %d×%d. The target canvas will be scaled down."),
				int64_t(width), int64_t(height), p_scale, MAX_DIMENSION, MAX_DIMENSION));
		width = MIN(width, MAX_DIMENSION);
		height = MIN(height, MAX_DIMENSION);
	}

	cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
	if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
		const int code = int(cairo_surface_status(surface));
		cairo_surface_destroy(surface);
		g_object_unref(handle);
		ERR_FAIL_V_MSG(FAILED, vformat("ImageLoaderSVG: Couldn't set target on ThorVG canvas, error code %d.", code));
	}
	cairo_t *cr = cairo_create(surface);
	// The picture fills the canvas, stretched when the sides were clamped.
	cairo_scale(cr, double(width) / MAX(natural_width, 1e-6), double(height) / MAX(natural_height, 1e-6));
	const RsvgRectangle viewport = { 0, 0, natural_width, natural_height };
	const bool drawn = rsvg_handle_render_document(handle, cr, &viewport, &error);
	cairo_destroy(cr);
	g_object_unref(handle);
	if (!drawn) {
		const int code = error ? error->code : -1;
		if (error) {
			g_error_free(error);
		}
		cairo_surface_destroy(surface);
		ERR_FAIL_V_MSG(FAILED, vformat("ImageLoaderSVG: Couldn't draw ThorVG pictures on canvas, error code %d.", code));
	}
	cairo_surface_flush(surface);

	// Cairo keeps premultiplied 0xAARRGGBB words; images hold straight R, G, B, A bytes.
	Vector<uint8_t> bytes;
	bytes.resize(int64_t(width) * height * 4);
	uint8_t *w = bytes.ptrw();
	const uint8_t *src = cairo_image_surface_get_data(surface);
	const int stride = cairo_image_surface_get_stride(surface);
	for (uint32_t y = 0; y < height; y++) {
		const uint32_t *row = reinterpret_cast<const uint32_t *>(src + int64_t(y) * stride);
		for (uint32_t x = 0; x < width; x++) {
			const uint32_t px = row[x];
			const uint32_t a = px >> 24;
			uint32_t r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
			if (a != 0 && a != 255) {
				r = MIN(255u, (r * 255 + a / 2) / a);
				g = MIN(255u, (g * 255 + a / 2) / a);
				b = MIN(255u, (b * 255 + a / 2) / a);
			}
			w[0] = uint8_t(r);
			w[1] = uint8_t(g);
			w[2] = uint8_t(b);
			w[3] = uint8_t(a);
			w += 4;
		}
	}
	cairo_surface_destroy(surface);
	p_image->set_data(width, height, false, Image::FORMAT_RGBA8, bytes);
	return OK;
}

Ref<Image> ImageLoaderSVG::load_mem_svg(const uint8_t *p_svg, int p_size, float p_scale) {
	Ref<Image> img;
	img.instantiate();
	const Error err = create_image_from_utf8_buffer(img, p_svg, p_size, p_scale, false);
	ERR_FAIL_COND_V_MSG(err != OK, Ref<Image>(), vformat("ImageLoaderSVG: Failed to create SVG from buffer, error code %d.", err));
	return img;
}

Error ImageLoaderSVG::load_image(Ref<Image> p_image, Ref<FileAccess> p_fileaccess, BitField<ImageFormatLoader::LoaderFlags> p_flags, float p_scale) {
	const uint64_t size = p_fileaccess->get_length() - p_fileaccess->get_position();
	Vector<uint8_t> buffer;
	buffer.resize(size);
	p_fileaccess->get_buffer(buffer.ptrw(), size);
	String svg;
	const Error decode_error = svg.append_utf8(reinterpret_cast<const char *>(buffer.ptr()), buffer.size());
	if (decode_error != OK) {
		return decode_error;
	}
	Ref<Image> result;
	result.instantiate();
	Error err;
	if (p_flags.has_flag(FLAG_CONVERT_COLORS)) {
		err = create_image_from_string(result, svg, p_scale, false, forced_color_map);
	} else {
		err = create_image_from_string(result, svg, p_scale, false, HashMap<Color, Color>());
	}
	if (err != OK) {
		return err;
	}
	if (result->is_empty()) {
		return ERR_INVALID_DATA;
	}
	if (p_flags.has_flag(FLAG_FORCE_LINEAR)) {
		result->srgb_to_linear();
	}
	p_image->copy_internals_from(result);
	return OK;
}

void ImageLoaderSVG::get_recognized_extensions(List<String> *p_extensions) const {
	p_extensions->push_back("svg");
}

ImageLoaderSVG::ImageLoaderSVG() {
	Image::_svg_scalable_mem_loader_func = load_mem_svg;
}
