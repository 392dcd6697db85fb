#include "modules/tinyexr/image_loader_tinyexr.h"

#include "core/error/error_macros.h"
#include "core/io/file_access_memory.h"
#include "core/math/color.h"
#include "core/math/half_float.h"
#include "modules/tinyexr/exr_header_check.h"

#include <tinyexr.h>

#include <cstring>

namespace {

// Frees TinyEXR's header and image on every way out.
struct ExrDocument {
	EXRHeader header;
	EXRImage image;
	bool image_loaded = false;

	ExrDocument() {
		InitEXRHeader(&header);
		InitEXRImage(&image);
	}
	~ExrDocument() {
		if (image_loaded) {
			FreeEXRImage(&image);
		}
		FreeEXRHeader(&header);
	}
};

// Prints and frees the library's error text, if it gave one.
void report(const char *p_err) {
	if (p_err) {
		ERR_PRINT(String::utf8(p_err));
		FreeEXRErrorMessage(p_err);
	}
}

// One value of a channel plane as loaded: float, or a 32-bit unsigned
// integer taken by its value.
float plane_value(const unsigned char *p_plane, int p_pixel_type, int64_t p_index) {
	if (p_pixel_type == TINYEXR_PIXELTYPE_UINT) {
		uint32_t u;
		memcpy(&u, p_plane + p_index * 4, 4);
		return float(u);
	}
	float f;
	memcpy(&f, p_plane + p_index * 4, 4);
	return f;
}

} // namespace

Error ImageLoaderTinyEXR::load_from_memory(Ref<Image> p_image, const uint8_t *p_data, uint64_t p_size, bool p_force_linear) {
	EXRVersion exr_version;
	if (ParseEXRVersionFromMemory(&exr_version, p_data, size_t(p_size)) != TINYEXR_SUCCESS) {
		return ERR_FILE_CORRUPT;
	}
	// The library stops the process on some damaged headers and trusts the
	// rest: only what passes this check reaches it.
	ExrHeaderCheck layout;
	if (const char *problem = layout.check(p_data, size_t(p_size))) {
		ERR_PRINT(problem);
		return ERR_FILE_CORRUPT;
	}
	ExrDocument doc;
	EXRHeader &exr_header = doc.header;
	const char *err = nullptr;
	if (ParseEXRHeaderFromMemory(&exr_header, &exr_version, p_data, size_t(p_size), &err) != TINYEXR_SUCCESS) {
		report(err);
		return ERR_FILE_CORRUPT;
	}

	// The size is checked before the library allocates the pixels.
	const EXRBox2i &window = exr_header.data_window;
	const int64_t window_w = int64_t(window.max_x) - window.min_x + 1;
	const int64_t window_h = int64_t(window.max_y) - window.min_y + 1;
	if (window_w <= 0 || window_h <= 0 || window_w > Image::MAX_WIDTH || window_h > Image::MAX_HEIGHT || window_w * window_h > Image::MAX_PIXELS) {
		ERR_PRINT("EXR image size is out of range.");
		return ERR_FILE_CORRUPT;
	}

	// Halves are read as floats and written back as halves.
	bool any_half = false;
	for (int i = 0; i < exr_header.num_channels; i++) {
		if (exr_header.pixel_types[i] == TINYEXR_PIXELTYPE_HALF) {
			exr_header.requested_pixel_types[i] = TINYEXR_PIXELTYPE_FLOAT;
			any_half = true;
		}
	}

	EXRImage &exr_image = doc.image;
	if (LoadEXRImageFromMemory(&exr_image, &exr_header, p_data, size_t(p_size), &err) != TINYEXR_SUCCESS) {
		report(err);
		return ERR_FILE_CORRUPT;
	}
	doc.image_loaded = true;

	// Channel sources in the file's order; a later match wins.
	int idxR = -1, idxG = -1, idxB = -1, idxA = -1;
	for (int i = 0; i < exr_header.num_channels; i++) {
		const char *name = exr_header.channels[i].name;
		if (strcmp(name, "R") == 0) {
			idxR = i;
		} else if (strcmp(name, "G") == 0) {
			idxG = i;
		} else if (strcmp(name, "B") == 0) {
			idxB = i;
		} else if (strcmp(name, "A") == 0) {
			idxA = i;
		} else if (strcmp(name, "Y") == 0) {
			idxR = i;
			idxG = i;
			idxB = i;
		}
	}

	int channels;
	Image::Format format;
	if (idxA != -1) {
		ERR_FAIL_COND_V(idxR == -1, ERR_FILE_CORRUPT);
		channels = 4;
		format = any_half ? Image::FORMAT_RGBAH : Image::FORMAT_RGBAF;
	} else if (idxB != -1) {
		ERR_FAIL_COND_V(idxG == -1, ERR_FILE_CORRUPT);
		ERR_FAIL_COND_V(idxR == -1, ERR_FILE_CORRUPT);
		channels = 3;
		format = any_half ? Image::FORMAT_RGBH : Image::FORMAT_RGBF;
	} else if (idxG != -1) {
		ERR_FAIL_COND_V(idxR == -1, ERR_FILE_CORRUPT);
		channels = 2;
		format = any_half ? Image::FORMAT_RGH : Image::FORMAT_RGF;
	} else {
		ERR_FAIL_COND_V(idxR == -1, ERR_FILE_CORRUPT);
		channels = 1;
		format = any_half ? Image::FORMAT_RH : Image::FORMAT_RF;
	}

	// Subsampled channels would hold fewer values than the image has pixels.
	for (int idx : { idxR, idxG, idxB, idxA }) {
		if (idx != -1 && (exr_header.channels[idx].x_sampling > 1 || exr_header.channels[idx].y_sampling > 1)) {
			ERR_PRINT("Subsampled EXR channels are not supported.");
			return ERR_FILE_CORRUPT;
		}
	}

	const int width = exr_image.width;
	const int height = exr_image.height;
	if (width <= 0 || height <= 0 || int64_t(width) * height > window_w * window_h) {
		ERR_PRINT("EXR image size is out of range.");
		return ERR_FILE_CORRUPT;
	}
	const int value_size = any_half ? 2 : 4;
	Vector<uint8_t> bytes;
	bytes.resize(int64_t(width) * height * channels * value_size);
	memset(bytes.ptrw(), 0, bytes.size());
	uint8_t *out = bytes.ptrw();

	// A scanline file is one tile of the full size at (0, 0).
	const bool tiled = exr_header.tiled && exr_image.tiles;
	const int tile_count = tiled ? exr_image.num_tiles : 1;
	const int tile_w = tiled ? exr_header.tile_size_x : width;
	const int tile_h = tiled ? exr_header.tile_size_y : height;
	for (int t = 0; t < tile_count; t++) {
		const EXRTile *tile = tiled ? &exr_image.tiles[t] : nullptr;
		unsigned char **planes = tiled ? tile->images : exr_image.images;
		const int part_w = tiled ? tile->width : width;
		const int part_h = tiled ? tile->height : height;
		const int64_t x0 = tiled ? int64_t(tile->offset_x) * tile_w : 0;
		const int64_t y0 = tiled ? int64_t(tile->offset_y) * tile_h : 0;
		if (!planes || part_w <= 0 || part_h <= 0 || x0 < 0 || y0 < 0 || x0 + part_w > width || y0 + part_h > height || part_w > tile_w || part_h > tile_h) {
			ERR_PRINT("EXR tile lies outside the image.");
			return ERR_FILE_CORRUPT;
		}
		const unsigned char *r = planes[idxR];
		const unsigned char *g = idxG != -1 ? planes[idxG] : nullptr;
		const unsigned char *b = idxB != -1 ? planes[idxB] : nullptr;
		const unsigned char *a = idxA != -1 ? planes[idxA] : nullptr;
		for (int y = 0; y < part_h; y++) {
			uint8_t *row = out + ((y0 + y) * width + x0) * channels * value_size;
			for (int x = 0; x < part_w; x++) {
				const int64_t src = int64_t(y) * tile_w + x;
				Color color(0, 0, 0, 1);
				color.r = plane_value(r, exr_header.pixel_types[idxR], src);
				if (g) {
					color.g = plane_value(g, exr_header.pixel_types[idxG], src);
				}
				if (b) {
					color.b = plane_value(b, exr_header.pixel_types[idxB], src);
				}
				if (a) {
					color.a = plane_value(a, exr_header.pixel_types[idxA], src);
				}
				if (p_force_linear) {
					const float alpha = color.a;
					color = color.srgb_to_linear();
					color.a = alpha;
				}
				const float values[4] = { color.r, color.g, color.b, color.a };
				for (int c = 0; c < channels; c++) {
					if (any_half) {
						const uint16_t h = float_to_half(values[c]);
						memcpy(row, &h, 2);
					} else {
						memcpy(row, &values[c], 4);
					}
					row += value_size;
				}
			}
		}
	}

	p_image->set_data(width, height, false, format, bytes);
	return OK;
}

Error ImageLoaderTinyEXR::load_image(Ref<Image> p_image, Ref<FileAccess> f, BitField<ImageFormatLoader::LoaderFlags> p_flags, float p_scale) {
	const uint64_t src_image_len = f->get_length();
	ERR_FAIL_COND_V(src_image_len == 0, ERR_FILE_CORRUPT);
	Vector<uint8_t> src_image;
	src_image.resize(src_image_len);
	if (f->get_buffer(src_image.ptrw(), src_image_len) != src_image_len) {
		return ERR_FILE_CORRUPT;
	}
	return load_from_memory(p_image, src_image.ptr(), src_image_len, p_flags.has_flag(FLAG_FORCE_LINEAR));
}

void ImageLoaderTinyEXR::get_recognized_extensions(List<String> *p_extensions) const {
	p_extensions->push_back("exr");
}

ImageLoaderTinyEXR::ImageLoaderTinyEXR() {
	Image::_exr_mem_loader_func = _tinyexr_mem_loader_func;
}

Ref<Image> _tinyexr_mem_loader_func(const uint8_t *p_data, int p_size) {
	Ref<FileAccessMemory> memfile;
	memfile.instantiate();
	const Error open_memfile_error = memfile->open_custom(p_data, p_size);
	ERR_FAIL_COND_V_MSG(open_memfile_error, Ref<Image>(), "Could not create memfile for EXR image buffer.");

	Ref<Image> img;
	img.instantiate();
	Ref<ImageLoaderTinyEXR> loader;
	loader.instantiate();
	const Error load_error = loader->load_image(img, memfile, BitField<ImageFormatLoader::LoaderFlags>(), 1.0f);
	ERR_FAIL_COND_V_MSG(load_error, Ref<Image>(), "Failed to load EXR image.");
	return img;
}
