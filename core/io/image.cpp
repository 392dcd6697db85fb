#include "core/io/image.h"

#include "core/error/error_macros.h"
#include "core/io/image_loader.h"
#include "core/io/resource_loader.h"
#include "core/string/print_string.h"
#include "core/templates/hash_map.h"
#include "core/variant/dictionary.h"

#include <cstring>

const char *Image::format_names[Image::FORMAT_MAX] = {
	"Lum8",
	"LumAlpha8",
	"Red8",
	"RedGreen",
	"RGB8",
	"RGBA8",
	"RGBA4444",
	"RGBA5551", // The stored name of FORMAT_RGB565.
	"RFloat",
	"RGFloat",
	"RGBFloat",
	"RGBAFloat",
	"RHalf",
	"RGHalf",
	"RGBHalf",
	"RGBAHalf",
	"RGBE9995",
	"DXT1 RGB8",
	"DXT3 RGBA8",
	"DXT5 RGBA8",
	"RGTC Red8",
	"RGTC RedGreen8",
	"BPTC_RGBA",
	"BPTC_RGBF",
	"BPTC_RGBFU",
	"ETC",
	"ETC2_R11",
	"ETC2_R11S",
	"ETC2_RG11",
	"ETC2_RG11S",
	"ETC2_RGB8",
	"ETC2_RGBA8",
	"ETC2_RGB8A1",
	"ETC2_RA_AS_RG",
	"FORMAT_DXT5_RA_AS_RG",
	"ASTC_4x4",
	"ASTC_4x4_HDR",
	"ASTC_8x8",
	"ASTC_8x8_HDR",
	"R16",
	"RG16",
	"RGB16",
	"RGBA16",
	"R16Int",
	"RG16Int",
	"RGB16Int",
	"RGBA16Int",
};

SavePNGFunc Image::save_png_func = nullptr;
SaveJPGFunc Image::save_jpg_func = nullptr;
SaveEXRFunc Image::save_exr_func = nullptr;
SaveWebPFunc Image::save_webp_func = nullptr;
SaveDDSFunc Image::save_dds_func = nullptr;
SavePNGBufferFunc Image::save_png_buffer_func = nullptr;
SaveEXRBufferFunc Image::save_exr_buffer_func = nullptr;
SaveJPGBufferFunc Image::save_jpg_buffer_func = nullptr;
SaveWebPBufferFunc Image::save_webp_buffer_func = nullptr;
SaveDDSBufferFunc Image::save_dds_buffer_func = nullptr;

ImageMemLoadFunc Image::_png_mem_loader_func = nullptr;
ImageMemLoadFunc Image::_png_mem_unpacker_func = nullptr;
ImageMemLoadFunc Image::_jpg_mem_loader_func = nullptr;
ImageMemLoadFunc Image::_webp_mem_loader_func = nullptr;
ImageMemLoadFunc Image::_tga_mem_loader_func = nullptr;
ImageMemLoadFunc Image::_bmp_mem_loader_func = nullptr;
ScalableImageMemLoadFunc Image::_svg_scalable_mem_loader_func = nullptr;
ImageMemLoadFunc Image::_ktx_mem_loader_func = nullptr;
ImageMemLoadFunc Image::_dds_mem_loader_func = nullptr;
ImageMemLoadFunc Image::_exr_mem_loader_func = nullptr;

void (*Image::_image_compress_bc_func)(Image *, Image::UsedChannels) = nullptr;
void (*Image::_image_compress_bptc_func)(Image *, Image::UsedChannels) = nullptr;
void (*Image::_image_compress_etc1_func)(Image *) = nullptr;
void (*Image::_image_compress_etc2_func)(Image *, Image::UsedChannels) = nullptr;
void (*Image::_image_compress_astc_func)(Image *, Image::ASTCFormat) = nullptr;
Error (*Image::_image_compress_bptc_rd_func)(Image *, Image::UsedChannels) = nullptr;
Error (*Image::_image_compress_bc_rd_func)(Image *, Image::UsedChannels) = nullptr;
void (*Image::_image_decompress_bc)(Image *) = nullptr;
void (*Image::_image_decompress_bptc)(Image *) = nullptr;
void (*Image::_image_decompress_etc1)(Image *) = nullptr;
void (*Image::_image_decompress_etc2)(Image *) = nullptr;
void (*Image::_image_decompress_astc)(Image *) = nullptr;

Vector<uint8_t> (*Image::webp_lossy_packer)(const Ref<Image> &, float) = nullptr;
Vector<uint8_t> (*Image::webp_lossless_packer)(const Ref<Image> &) = nullptr;
Vector<uint8_t> (*Image::png_packer)(const Ref<Image> &) = nullptr;
Vector<uint8_t> (*Image::basis_universal_packer)(const Ref<Image> &, Image::UsedChannels, const BasisUniversalPackerParams &) = nullptr;
Ref<Image> (*Image::webp_unpacker)(const Vector<uint8_t> &) = nullptr;
Ref<Image> (*Image::png_unpacker)(const Vector<uint8_t> &) = nullptr;
Ref<Image> (*Image::basis_universal_unpacker)(const Vector<uint8_t> &) = nullptr;
Ref<Image> (*Image::basis_universal_unpacker_ptr)(const uint8_t *, int) = nullptr;

bool Image::compress_with_gpu = true;

// ---- Format table -------------------------------------------------------

int Image::get_format_pixel_size(Format p_format) {
	switch (p_format) {
		case FORMAT_L8:
		case FORMAT_R8:
			return 1;
		case FORMAT_LA8:
		case FORMAT_RG8:
		case FORMAT_RGBA4444:
		case FORMAT_RGB565:
		case FORMAT_RH:
		case FORMAT_R16:
		case FORMAT_R16I:
			return 2;
		case FORMAT_RGB8:
		case FORMAT_RGBH:
		case FORMAT_RGB16:
		case FORMAT_RGB16I:
			return p_format == FORMAT_RGB8 ? 3 : 6;
		case FORMAT_RGBA8:
		case FORMAT_RF:
		case FORMAT_RGH:
		case FORMAT_RGBE9995:
		case FORMAT_RG16:
		case FORMAT_RG16I:
			return 4;
		case FORMAT_RGF:
		case FORMAT_RGBAH:
		case FORMAT_RGBA16:
		case FORMAT_RGBA16I:
			return 8;
		case FORMAT_RGBF:
			return 12;
		case FORMAT_RGBAF:
			return 16;
		default:
			break;
	}
	if (p_format >= FORMAT_DXT1 && p_format <= FORMAT_ASTC_8x8_HDR) {
		return 1;
	}
	return 0;
}

int Image::get_format_pixel_rshift(Format p_format) {
	switch (p_format) {
		case FORMAT_DXT1:
		case FORMAT_RGTC_R:
		case FORMAT_ETC:
		case FORMAT_ETC2_R11:
		case FORMAT_ETC2_R11S:
		case FORMAT_ETC2_RGB8:
		case FORMAT_ETC2_RGB8A1:
			return 1;
		case FORMAT_ASTC_8x8:
			return 2;
		default:
			return 0;
	}
}

int Image::get_format_block_size(Format p_format) {
	if (p_format == FORMAT_ASTC_8x8 || p_format == FORMAT_ASTC_8x8_HDR) {
		return 8;
	}
	if (is_format_compressed(p_format)) {
		return 4;
	}
	return 1;
}

void Image::get_format_min_pixel_size(Format p_format, int &r_w, int &r_h) {
	int s = get_format_block_size(p_format);
	r_w = s;
	r_h = s;
}

bool Image::is_format_compressed(Format p_format) {
	return p_format >= FORMAT_DXT1 && p_format <= FORMAT_ASTC_8x8_HDR;
}

String Image::get_format_name(Format p_format) {
	ERR_FAIL_INDEX_V(p_format, FORMAT_MAX, String());
	return format_names[p_format];
}

// Byte size of one level of w x h pixels.
static _FORCE_INLINE_ int64_t _level_size(int64_t p_w, int64_t p_h, int p_pixel_size, int p_rshift, int p_block) {
	int64_t bw = (p_w + p_block - 1) / p_block * p_block;
	int64_t bh = (p_h + p_block - 1) / p_block * p_block;
	return (bw * bh * p_pixel_size) >> p_rshift;
}

int64_t Image::_get_dst_image_size(int p_width, int p_height, Format p_format, int &r_mipmaps, int p_mipmaps, int *r_mm_width, int *r_mm_height) {
	// Sizes are bounded by the caller or are at most 2^31 per side: the sums
	// below stay far inside 64 bits.
	int64_t size = 0;
	int w = p_width;
	int h = p_height;
	int mm = 0;
	int pixsize = get_format_pixel_size(p_format);
	int pixshift = get_format_pixel_rshift(p_format);
	int block = get_format_block_size(p_format);

	while (true) {
		size += _level_size(MAX(w, 0), MAX(h, 0), pixsize, pixshift, block);

		if (p_mipmaps >= 0) {
			w = MAX(1, w >> 1);
			h = MAX(1, h >> 1);
		} else {
			if (w <= 1 && h <= 1) {
				break;
			}
			w = MAX(1, w >> 1);
			h = MAX(1, h >> 1);
		}
		if (r_mm_width) {
			*r_mm_width = w;
		}
		if (r_mm_height) {
			*r_mm_height = h;
		}
		if (p_mipmaps >= 0 && mm == p_mipmaps) {
			break;
		}
		mm++;
	}

	r_mipmaps = mm;
	return size;
}

void Image::_get_mipmap_offset_and_size(int p_mipmap, int64_t &r_offset, int &r_width, int &r_height) const {
	int w = width;
	int h = height;
	int64_t ofs = 0;
	int pixel_size = get_format_pixel_size(format);
	int pixel_rshift = get_format_pixel_rshift(format);
	int block = get_format_block_size(format);
	int minw, minh;
	get_format_min_pixel_size(format, minw, minh);

	for (int i = 0; i < p_mipmap; i++) {
		ofs += _level_size(w, h, pixel_size, pixel_rshift, block);
		w = MAX(minw, w >> 1);
		h = MAX(minh, h >> 1);
	}

	r_offset = ofs;
	r_width = w;
	r_height = h;
}

int64_t Image::get_mipmap_offset(int p_mipmap) const {
	ERR_FAIL_INDEX_V(p_mipmap, get_mipmap_count() + 1, -1);

	int64_t ofs;
	int w, h;
	_get_mipmap_offset_and_size(p_mipmap, ofs, w, h);
	return ofs;
}

void Image::get_mipmap_offset_and_size(int p_mipmap, int64_t &r_ofs, int64_t &r_size) const {
	int64_t ofs;
	int w, h;
	_get_mipmap_offset_and_size(p_mipmap, ofs, w, h);
	int64_t ofs2;
	_get_mipmap_offset_and_size(p_mipmap + 1, ofs2, w, h);
	r_ofs = ofs;
	r_size = ofs2 - ofs;
}

void Image::get_mipmap_offset_size_and_dimensions(int p_mipmap, int64_t &r_ofs, int64_t &r_size, int &r_w, int &r_h) const {
	int64_t ofs;
	int w, h;
	_get_mipmap_offset_and_size(p_mipmap, ofs, w, h);
	int64_t ofs2;
	int w2, h2;
	_get_mipmap_offset_and_size(p_mipmap + 1, ofs2, w2, h2);
	r_ofs = ofs;
	r_size = ofs2 - ofs;
	r_w = w;
	r_h = h;
}

int Image::get_mipmap_count() const {
	if (mipmaps) {
		return get_image_required_mipmaps(width, height, format);
	}
	return 0;
}

int64_t Image::get_image_data_size(int p_width, int p_height, Format p_format, bool p_mipmaps) {
	int mm;
	return _get_dst_image_size(p_width, p_height, p_format, mm, p_mipmaps ? -1 : 0);
}

int Image::get_image_required_mipmaps(int p_width, int p_height, Format p_format) {
	int mm;
	_get_dst_image_size(p_width, p_height, p_format, mm, -1);
	return mm;
}

Size2i Image::get_image_mipmap_size(int p_width, int p_height, Format p_format, int p_mipmap) {
	int mm;
	Size2i ret;
	_get_dst_image_size(p_width, p_height, p_format, mm, p_mipmap, &ret.x, &ret.y);
	return ret;
}

int64_t Image::get_image_mipmap_offset(int p_width, int p_height, Format p_format, int p_mipmap) {
	if (p_mipmap <= 0) {
		return 0;
	}
	int mm;
	return _get_dst_image_size(p_width, p_height, p_format, mm, p_mipmap - 1);
}

int64_t Image::get_image_mipmap_offset_and_dimensions(int p_width, int p_height, Format p_format, int p_mipmap, int &r_w, int &r_h) {
	if (p_mipmap <= 0) {
		r_w = p_width;
		r_h = p_height;
		return 0;
	}
	int w = p_width;
	int h = p_height;
	int mm;
	int64_t ofs = _get_dst_image_size(p_width, p_height, p_format, mm, p_mipmap - 1, &w, &h);
	r_w = w;
	r_h = h;
	return ofs;
}

// ---- Set-up ------------------------------------------------------------

bool Image::_check_size(int p_width, int p_height) {
	ERR_FAIL_COND_V_MSG(p_width <= 0, false, vformat("The Image width specified (%d pixels) must be greater than 0 pixels.", p_width));
	ERR_FAIL_COND_V_MSG(p_height <= 0, false, vformat("The Image height specified (%d pixels) must be greater than 0 pixels.", p_height));
	ERR_FAIL_COND_V_MSG(p_width > MAX_WIDTH, false, vformat("The Image width specified (%d pixels) cannot be greater than %d pixels.", p_width, MAX_WIDTH));
	ERR_FAIL_COND_V_MSG(p_height > MAX_HEIGHT, false, vformat("The Image height specified (%d pixels) cannot be greater than %d pixels.", p_height, MAX_HEIGHT));
	ERR_FAIL_COND_V_MSG((int64_t)p_width * (int64_t)p_height > MAX_PIXELS, false, vformat("Too many pixels for Image. Maximum is %d pixels.", MAX_PIXELS));
	return true;
}

void Image::initialize_data(int p_width, int p_height, bool p_use_mipmaps, Format p_format) {
	if (!_check_size(p_width, p_height)) {
		return;
	}
	ERR_FAIL_INDEX_MSG(p_format, FORMAT_MAX, vformat("The Image format specified (%d) is out of range. See Image's Format enum.", p_format));

	int mm = 0;
	int64_t size = _get_dst_image_size(p_width, p_height, p_format, mm, p_use_mipmaps ? -1 : 0);
	Vector<uint8_t> new_data;
	ERR_FAIL_COND_MSG(new_data.resize(size) != OK, "Out of memory for the Image data.");
	memset(new_data.ptrw(), 0, size);

	data = new_data;
	width = p_width;
	height = p_height;
	mipmaps = p_use_mipmaps;
	format = p_format;
}

void Image::initialize_data(int p_width, int p_height, bool p_use_mipmaps, Format p_format, const Vector<uint8_t> &p_data) {
	if (!_check_size(p_width, p_height)) {
		return;
	}
	ERR_FAIL_INDEX_MSG(p_format, FORMAT_MAX, vformat("The Image format specified (%d) is out of range. See Image's Format enum.", p_format));

	int mm = 0;
	int64_t size = _get_dst_image_size(p_width, p_height, p_format, mm, p_use_mipmaps ? -1 : 0);

	if (unlikely(p_data.size() != size)) {
		String description_mipmaps;
		if (p_use_mipmaps) {
			const int num_mipmaps = get_image_required_mipmaps(p_width, p_height, p_format);
			if (num_mipmaps != 1) {
				description_mipmaps = vformat("with %d mipmaps", num_mipmaps);
			} else {
				description_mipmaps = "with 1 mipmap";
			}
		} else {
			description_mipmaps = "without mipmaps";
		}
		const String description = vformat("%dx%dx%d (%s %s)", p_width, p_height, get_format_pixel_size(p_format), get_format_name(p_format), description_mipmaps);
		ERR_FAIL_MSG(vformat("Expected Image data size of %s = %d bytes, got %d bytes instead.", description, size, p_data.size()));
	}

	height = p_height;
	width = p_width;
	format = p_format;
	data = p_data;
	mipmaps = p_use_mipmaps;
}

Image::Image(int p_width, int p_height, bool p_use_mipmaps, Format p_format) {
	mipmaps = p_use_mipmaps;
	initialize_data(p_width, p_height, p_use_mipmaps, p_format);
}

Image::Image(int p_width, int p_height, bool p_mipmaps, Format p_format, const Vector<uint8_t> &p_data) {
	mipmaps = p_mipmaps;
	initialize_data(p_width, p_height, p_mipmaps, p_format, p_data);
}

Image::Image(const uint8_t *p_mem_png_jpg, int p_len) {
	if (_png_mem_loader_func) {
		copy_internals_from(_png_mem_loader_func(p_mem_png_jpg, p_len));
	}
	if (is_empty() && _jpg_mem_loader_func) {
		copy_internals_from(_jpg_mem_loader_func(p_mem_png_jpg, p_len));
	}
	if (is_empty() && _webp_mem_loader_func) {
		copy_internals_from(_webp_mem_loader_func(p_mem_png_jpg, p_len));
	}
}

Ref<Image> Image::create_empty(int p_width, int p_height, bool p_use_mipmaps, Format p_format) {
	Ref<Image> image;
	image.instantiate();
	image->initialize_data(p_width, p_height, p_use_mipmaps, p_format);
	return image;
}

Ref<Image> Image::create_from_data(int p_width, int p_height, bool p_use_mipmaps, Format p_format, const Vector<uint8_t> &p_data) {
	Ref<Image> image;
	image.instantiate();
	image->initialize_data(p_width, p_height, p_use_mipmaps, p_format, p_data);
	return image;
}

void Image::set_data(int p_width, int p_height, bool p_use_mipmaps, Format p_format, const Vector<uint8_t> &p_data) {
	initialize_data(p_width, p_height, p_use_mipmaps, p_format, p_data);
}

void Image::copy_internals_from(const Ref<Image> &p_image) {
	ERR_FAIL_COND_MSG(p_image.is_null(), "Cannot copy image internals: invalid Image object.");
	_copy_internals_from(**p_image);
}

Ref<Resource> Image::_duplicate(const DuplicateParams &p_params) const {
	Ref<Image> copy;
	copy.instantiate();
	copy->_copy_internals_from(*this);
	return copy;
}

// ---- 3D slices ----------------------------------------------------------

Image::Image3DValidateError Image::validate_3d_image(Format p_format, int p_width, int p_height, int p_depth, bool p_mipmaps, const Vector<Ref<Image>> &p_images) {
	int w = p_width;
	int h = p_height;
	int d = p_depth;
	int64_t arr_ofs = 0;

	while (true) {
		for (int i = 0; i < d; i++) {
			int64_t idx = i + arr_ofs;
			if (idx >= p_images.size()) {
				return VALIDATE_3D_MISSING_IMAGES;
			}
			const Ref<Image> &img = p_images[idx];
			if (img.is_null() || img->is_empty()) {
				return VALIDATE_3D_EMPTY_IMAGE;
			}
			if (img->get_format() != p_format) {
				return VALIDATE_3D_FORMAT_MISMATCH;
			}
			if (img->get_width() != w || img->get_height() != h) {
				return VALIDATE_3D_SIZE_MISMATCH;
			}
			if (img->has_mipmaps()) {
				return VALIDATE_3D_HAS_MIPMAPS;
			}
		}
		arr_ofs += d;

		if (!p_mipmaps || (w == 1 && h == 1 && d == 1)) {
			break;
		}
		// A non-positive size would never reach 1x1x1.
		if (w <= 1 && h <= 1 && d <= 1) {
			break;
		}
		w = MAX(1, w >> 1);
		h = MAX(1, h >> 1);
		d = MAX(1, d >> 1);
	}

	if (arr_ofs != p_images.size()) {
		return VALIDATE_3D_TOO_MANY_IMAGES;
	}
	return VALIDATE_3D_OK;
}

String Image::get_3d_image_validation_error_text(Image3DValidateError p_error) {
	switch (p_error) {
		case VALIDATE_3D_OK:
			return "Ok";
		case VALIDATE_3D_EMPTY_IMAGE:
			return "Empty Image found";
		case VALIDATE_3D_MISSING_IMAGES:
			return "Missing Images";
		case VALIDATE_3D_TOO_MANY_IMAGES:
			return "Too many Images";
		case VALIDATE_3D_SIZE_MISMATCH:
			return "Image size mismatch";
		case VALIDATE_3D_FORMAT_MISMATCH:
			return "Image format mismatch";
		case VALIDATE_3D_HAS_MIPMAPS:
			return "Image has included mipmaps";
	}
	return String();
}

// ---- Dictionary form ---------------------------------------------------

void Image::_set_data(const Dictionary &p_data) {
	ERR_FAIL_COND(!p_data.has("width"));
	ERR_FAIL_COND(!p_data.has("height"));
	ERR_FAIL_COND(!p_data.has("format"));
	ERR_FAIL_COND(!p_data.has("mipmaps"));
	ERR_FAIL_COND(!p_data.has("data"));

	int dwidth = p_data["width"];
	int dheight = p_data["height"];
	String dformat = p_data["format"];
	bool dmipmaps = p_data["mipmaps"];
	Vector<uint8_t> ddata = p_data["data"];
	Format ddformat = FORMAT_MAX;
	for (int i = 0; i < FORMAT_MAX; i++) {
		if (dformat == get_format_name(Format(i))) {
			ddformat = Format(i);
			break;
		}
	}

	ERR_FAIL_COND(ddformat == FORMAT_MAX);

	initialize_data(dwidth, dheight, dmipmaps, ddformat, ddata);
}

Dictionary Image::_get_data() const {
	Dictionary d;
	d["width"] = width;
	d["height"] = height;
	d["format"] = get_format_name(format);
	d["mipmaps"] = mipmaps;
	d["data"] = data;
	return d;
}

// ---- XPM ---------------------------------------------------------------

Image::Image(const char **p_xpm) {
	initialize_data(p_xpm);
}

void Image::initialize_data(const char **p_xpm) {
	// The built-in pictures always hold the lines their header declares.
	initialize_data_xpm(p_xpm, INT32_MAX);
}

static int _xpm_hex(char c) {
	if (c >= '0' && c <= '9') {
		return c - '0';
	}
	if (c >= 'A' && c <= 'F') {
		return c - 'A' + 10;
	}
	if (c >= 'a' && c <= 'f') {
		return c - 'a' + 10;
	}
	return -1;
}

void Image::initialize_data_xpm(const char *const *p_xpm, int p_line_count) {
	mipmaps = false;
	ERR_FAIL_NULL(p_xpm);
	ERR_FAIL_COND(p_line_count < 1 || p_xpm[0] == nullptr);

	String header = String(p_xpm[0]).replace_char('\t', ' ');
	int size_width = header.get_slicec(' ', 0).to_int();
	int size_height = header.get_slicec(' ', 1).to_int();
	int colormap_size = header.get_slicec(' ', 2).to_int();
	int pixelchars = header.get_slicec(' ', 3).to_int();

	ERR_FAIL_COND(colormap_size > 32766);
	ERR_FAIL_COND(pixelchars > 5);
	ERR_FAIL_COND(size_width > 32767);
	ERR_FAIL_COND(size_height > 32767);
	ERR_FAIL_COND(colormap_size < 1 || pixelchars < 1);
	ERR_FAIL_COND_MSG((int64_t)p_line_count < 1 + (int64_t)colormap_size + MAX(size_height, 0), "XPM data holds fewer lines than its header declares.");

	HashMap<String, Color> colormap;
	bool has_alpha = false;

	for (int line = 1; line <= colormap_size; line++) {
		const char *line_ptr = p_xpm[line];
		ERR_FAIL_NULL(line_ptr);
		size_t len = strlen(line_ptr);
		ERR_FAIL_COND((int)len < pixelchars);

		String colorstring = String::utf8(line_ptr, pixelchars);
		size_t i = pixelchars;
		while (i < len && (line_ptr[i] == ' ' || line_ptr[i] == '\t')) {
			i++;
		}
		if (i >= len || line_ptr[i] != 'c') {
			continue;
		}
		i++;
		while (i < len && (line_ptr[i] == ' ' || line_ptr[i] == '\t')) {
			i++;
		}
		if (i >= len || line_ptr[i] != '#') {
			continue;
		}
		i++;
		uint8_t col_r = 0, col_g = 0, col_b = 0;
		for (int d = 0; d < 6 && i < len; d++, i++) {
			int v = _xpm_hex(line_ptr[i]);
			if (v < 0) {
				break;
			}
			switch (d) {
				case 0:
					col_r = v << 4;
					break;
				case 1:
					col_r |= v;
					break;
				case 2:
					col_g = v << 4;
					break;
				case 3:
					col_g |= v;
					break;
				case 4:
					col_b = v << 4;
					break;
				case 5:
					col_b |= v;
					break;
			}
		}

		if (col_r == 255 && col_g == 0 && col_b == 255) {
			colormap[colorstring] = Color(0, 0, 0, 0);
			has_alpha = true;
		} else {
			colormap[colorstring] = Color(col_r / 255.0, col_g / 255.0, col_b / 255.0, 1.0);
		}
	}

	initialize_data(size_width, size_height, false, has_alpha ? FORMAT_RGBA8 : FORMAT_RGB8);
	if (data.is_empty() || width != size_width || height != size_height) {
		return;
	}
	const int pixel_size = has_alpha ? 4 : 3;
	uint8_t *data_write = data.ptrw();

	for (int y = 0; y < size_height; y++) {
		const char *line_ptr = p_xpm[1 + colormap_size + y];
		ERR_FAIL_NULL(line_ptr);
		ERR_FAIL_COND_MSG((int64_t)strlen(line_ptr) < (int64_t)size_width * pixelchars, "XPM pixel row is shorter than the image width.");
		for (int x = 0; x < size_width; x++) {
			String key = String::utf8(line_ptr + x * pixelchars, pixelchars);
			const Color *colorptr = colormap.getptr(key);
			ERR_FAIL_NULL(colorptr);
			uint8_t pixel[4];
			for (int i = 0; i < pixel_size; i++) {
				pixel[i] = CLAMP((*colorptr)[i] * 255.0f, 0.0f, 255.0f);
			}
			memcpy(&data_write[((int64_t)y * size_width + x) * pixel_size], pixel, pixel_size);
		}
	}
}

// ---- Hooks: loading, saving, compression --------------------------------

Error Image::load(const String &p_path) {
	String path = ImageLoader::resolve_path(p_path);
#ifdef DEBUG_ENABLED
	if (path.begins_with("res://") && ResourceLoader::exists(path)) {
		WARN_PRINT(vformat("Loaded resource as image file, this will not work on export: '%s'. Instead, import the image file as an Image resource and load it normally as a resource.", path));
	}
#endif
	return ImageLoader::load_image(path, this);
}

Ref<Image> Image::load_from_file(const String &p_path) {
	String path = ImageLoader::resolve_path(p_path);
#ifdef DEBUG_ENABLED
	if (path.begins_with("res://") && ResourceLoader::exists(path)) {
		WARN_PRINT(vformat("Loaded resource as image file, this will not work on export: '%s'. Instead, import the image file as an Image resource and load it normally as a resource.", path));
	}
#endif
	Ref<Image> image;
	image.instantiate();
	Error err = ImageLoader::load_image(path, image);
	if (err != OK) {
		ERR_FAIL_V_MSG(Ref<Image>(), vformat("Failed to load image. Error %d", err));
	}
	return image;
}

Error Image::save_png(const String &p_path) const {
	if (save_png_func == nullptr) {
		return ERR_UNAVAILABLE;
	}
	return save_png_func(p_path, Ref<Image>((Image *)this));
}

Vector<uint8_t> Image::save_png_to_buffer() const {
	if (save_png_buffer_func == nullptr) {
		return Vector<uint8_t>();
	}
	return save_png_buffer_func(Ref<Image>((Image *)this));
}

Error Image::save_jpg(const String &p_path, float p_quality) const {
	if (save_jpg_func == nullptr) {
		return ERR_UNAVAILABLE;
	}
	return save_jpg_func(p_path, Ref<Image>((Image *)this), p_quality);
}

Vector<uint8_t> Image::save_jpg_to_buffer(float p_quality) const {
	if (save_jpg_buffer_func == nullptr) {
		return Vector<uint8_t>();
	}
	return save_jpg_buffer_func(Ref<Image>((Image *)this), p_quality);
}

Error Image::save_exr(const String &p_path, bool p_grayscale) const {
	if (save_exr_func == nullptr) {
		return ERR_UNAVAILABLE;
	}
	return save_exr_func(p_path, Ref<Image>((Image *)this), p_grayscale);
}

Vector<uint8_t> Image::save_exr_to_buffer(bool p_grayscale) const {
	if (save_exr_buffer_func == nullptr) {
		return Vector<uint8_t>();
	}
	return save_exr_buffer_func(Ref<Image>((Image *)this), p_grayscale);
}

Error Image::save_dds(const String &p_path) const {
	if (save_dds_func == nullptr) {
		return ERR_UNAVAILABLE;
	}
	return save_dds_func(p_path, Ref<Image>((Image *)this));
}

Vector<uint8_t> Image::save_dds_to_buffer() const {
	if (save_dds_buffer_func == nullptr) {
		return Vector<uint8_t>();
	}
	return save_dds_buffer_func(Ref<Image>((Image *)this));
}

Error Image::save_webp(const String &p_path, bool p_lossy, float p_quality) const {
	if (save_webp_func == nullptr) {
		return ERR_UNAVAILABLE;
	}
	ERR_FAIL_COND_V_MSG(p_lossy && !(0.0f <= p_quality && p_quality <= 1.0f), ERR_INVALID_PARAMETER, vformat("The WebP lossy quality was set to %f, which is not valid. WebP lossy quality must be between 0.0 and 1.0 (inclusive).", p_quality));
	return save_webp_func(p_path, Ref<Image>((Image *)this), p_lossy, p_quality);
}

Vector<uint8_t> Image::save_webp_to_buffer(bool p_lossy, float p_quality) const {
	if (save_webp_buffer_func == nullptr) {
		return Vector<uint8_t>();
	}
	ERR_FAIL_COND_V_MSG(p_lossy && !(0.0f <= p_quality && p_quality <= 1.0f), Vector<uint8_t>(), vformat("The WebP lossy quality was set to %f, which is not valid. WebP lossy quality must be between 0.0 and 1.0 (inclusive).", p_quality));
	return save_webp_buffer_func(Ref<Image>((Image *)this), p_lossy, p_quality);
}

Error Image::compress(CompressMode p_mode, CompressSource p_source, ASTCFormat p_astc_format) {
	ERR_FAIL_INDEX_V_MSG(p_mode, COMPRESS_MAX, ERR_INVALID_PARAMETER, "Invalid compress mode.");
	ERR_FAIL_INDEX_V_MSG(p_source, COMPRESS_SOURCE_MAX, ERR_INVALID_PARAMETER, "Invalid compress source.");
	return compress_from_channels(p_mode, detect_used_channels(p_source), p_astc_format);
}

Error Image::compress_from_channels(CompressMode p_mode, UsedChannels p_channels, ASTCFormat p_astc_format) {
	ERR_FAIL_COND_V(data.is_empty(), ERR_INVALID_DATA);

	if (compress_with_gpu) {
		if (p_mode == COMPRESS_S3TC && _image_compress_bc_rd_func) {
			if (_image_compress_bc_rd_func(this, p_channels) == OK) {
				return OK;
			}
		} else if (p_mode == COMPRESS_BPTC && _image_compress_bptc_rd_func && format >= FORMAT_RF && format <= FORMAT_RGBE9995) {
			if (_image_compress_bptc_rd_func(this, p_channels) == OK) {
				return OK;
			}
		}
	}

	switch (p_mode) {
		case COMPRESS_S3TC: {
			ERR_FAIL_NULL_V(_image_compress_bc_func, ERR_UNAVAILABLE);
			_image_compress_bc_func(this, p_channels);
		} break;
		case COMPRESS_ETC: {
			ERR_FAIL_NULL_V(_image_compress_etc1_func, ERR_UNAVAILABLE);
			_image_compress_etc1_func(this);
		} break;
		case COMPRESS_ETC2: {
			ERR_FAIL_NULL_V(_image_compress_etc2_func, ERR_UNAVAILABLE);
			_image_compress_etc2_func(this, p_channels);
		} break;
		case COMPRESS_BPTC: {
			ERR_FAIL_NULL_V(_image_compress_bptc_func, ERR_UNAVAILABLE);
			_image_compress_bptc_func(this, p_channels);
		} break;
		case COMPRESS_ASTC: {
			ERR_FAIL_NULL_V(_image_compress_astc_func, ERR_UNAVAILABLE);
			_image_compress_astc_func(this, p_astc_format);
		} break;
		default: {
			ERR_FAIL_V(ERR_INVALID_PARAMETER);
		}
	}
	return OK;
}

Error Image::decompress() {
	if (((format >= FORMAT_DXT1 && format <= FORMAT_RGTC_RG) || format == FORMAT_DXT5_RA_AS_RG) && _image_decompress_bc) {
		_image_decompress_bc(this);
	} else if (format >= FORMAT_BPTC_RGBA && format <= FORMAT_BPTC_RGBFU && _image_decompress_bptc) {
		_image_decompress_bptc(this);
	} else if (format == FORMAT_ETC && _image_decompress_etc1) {
		_image_decompress_etc1(this);
	} else if (format >= FORMAT_ETC2_R11 && format <= FORMAT_ETC2_RA_AS_RG && _image_decompress_etc2) {
		_image_decompress_etc2(this);
	} else if (format >= FORMAT_ASTC_4x4 && format <= FORMAT_ASTC_8x8_HDR && _image_decompress_astc) {
		_image_decompress_astc(this);
	} else {
		return ERR_UNAVAILABLE;
	}
	return OK;
}

bool Image::can_decompress(const String &p_format_tag) {
	if (p_format_tag == "astc") {
		return _image_decompress_astc != nullptr;
	} else if (p_format_tag == "bptc") {
		return _image_decompress_bptc != nullptr;
	} else if (p_format_tag == "etc2") {
		return _image_decompress_etc2 != nullptr;
	} else if (p_format_tag == "s3tc") {
		return _image_decompress_bc != nullptr;
	}
	return false;
}

Image::UsedChannels Image::detect_used_channels(CompressSource p_source) const {
	ERR_FAIL_COND_V(data.is_empty(), USED_CHANNELS_RGBA);
	ERR_FAIL_COND_V(is_compressed(), USED_CHANNELS_RGBA);

	if (p_source == COMPRESS_SOURCE_NORMAL) {
		return USED_CHANNELS_RG;
	}
	if (format == FORMAT_L8) {
		return USED_CHANNELS_L;
	}
	if (format == FORMAT_R8 || format == FORMAT_RH || format == FORMAT_RF || format == FORMAT_R16 || format == FORMAT_R16I) {
		return USED_CHANNELS_R;
	}

	bool r = false, g = false, b = false, a = false, c = false;
	const bool alpha_format = format == FORMAT_RGBA8 || format == FORMAT_RGBA4444 || format == FORMAT_RGBAH || format == FORMAT_RGBAF || format == FORMAT_RGBA16 || format == FORMAT_RGBA16I;
	const uint8_t *data_ptr = data.ptr();
	const uint32_t data_total = (uint32_t)width * (uint32_t)height;

	for (uint32_t i = 0; i < data_total; i++) {
		Color col = _get_color_at_ofs(data_ptr, i);
		if (col.r > 0.001) {
			r = true;
		}
		if (col.g > 0.001) {
			g = true;
		}
		if (col.b > 0.001) {
			b = true;
		}
		if (col.a < 0.999) {
			a = true;
		}
		if (col.r != col.b || col.r != col.g || col.b != col.g) {
			c = true;
		}
		if (r && g && b && c && (!alpha_format || a)) {
			break;
		}
	}

	UsedChannels used_channels;
	if (!c && !a) {
		used_channels = USED_CHANNELS_L;
	} else if (!c && a) {
		used_channels = USED_CHANNELS_LA;
	} else if (r && !g && !b && !a) {
		used_channels = USED_CHANNELS_R;
	} else if (r && g && !b && !a) {
		used_channels = USED_CHANNELS_RG;
	} else if (a) {
		used_channels = USED_CHANNELS_RGBA;
	} else if (b) {
		used_channels = USED_CHANNELS_RGB;
	} else if (g) {
		used_channels = USED_CHANNELS_RG;
	} else {
		used_channels = USED_CHANNELS_R;
	}

	if (p_source == COMPRESS_SOURCE_SRGB && (used_channels == USED_CHANNELS_R || used_channels == USED_CHANNELS_RG)) {
		used_channels = USED_CHANNELS_RGB;
	}
	return used_channels;
}

void Image::optimize_channels() {
	switch (detect_used_channels()) {
		case USED_CHANNELS_L:
			convert(FORMAT_L8);
			break;
		case USED_CHANNELS_LA:
			convert(FORMAT_LA8);
			break;
		case USED_CHANNELS_R:
			convert(FORMAT_R8);
			break;
		case USED_CHANNELS_RG:
			convert(FORMAT_RG8);
			break;
		case USED_CHANNELS_RGB:
			convert(FORMAT_RGB8);
			break;
		case USED_CHANNELS_RGBA:
			convert(FORMAT_RGBA8);
			break;
	}
}

Image::AlphaMode Image::detect_alpha() const {
	if (data.is_empty()) {
		return ALPHA_NONE;
	}
	if (format == FORMAT_DXT3 || format == FORMAT_DXT5) {
		return ALPHA_BLEND;
	}
	if (format != FORMAT_LA8 && format != FORMAT_RGBA8) {
		return ALPHA_NONE;
	}
	const int ps = format == FORMAT_LA8 ? 2 : 4;
	const int64_t len = (int64_t)width * height;
	const uint8_t *r = data.ptr();
	bool bit = false;
	for (int64_t i = 0; i < len; i++) {
		uint8_t a = r[i * ps + ps - 1];
		if (a > 253) {
			continue;
		}
		if (a < 2) {
			bit = true;
			continue;
		}
		return ALPHA_BLEND;
	}
	return bit ? ALPHA_BIT : ALPHA_NONE;
}

bool Image::is_invisible() const {
	int64_t len = data.size();
	if (len == 0) {
		return true;
	}
	int w, h;
	_get_mipmap_offset_and_size(1, len, w, h);
	const uint8_t *r = data.ptr();
	switch (format) {
		case FORMAT_LA8:
			for (int64_t i = 0; i < (len >> 1); i++) {
				if (r[i * 2 + 1] != 0) {
					return false;
				}
			}
			return true;
		case FORMAT_RGBA8:
			for (int64_t i = 0; i < (len >> 2); i++) {
				if (r[i * 4 + 3] != 0) {
					return false;
				}
			}
			return true;
		case FORMAT_RGBA4444:
			for (int64_t i = 0; i < (len >> 1); i++) {
				uint16_t v;
				memcpy(&v, r + i * 2, 2);
				if ((v & 0xF) != 0) {
					return false;
				}
			}
			return true;
		case FORMAT_RGBAH:
			for (int64_t i = 0; i < (len >> 3); i++) {
				uint16_t v;
				memcpy(&v, r + i * 8 + 6, 2);
				if ((v & 0x7FFF) != 0) {
					return false;
				}
			}
			return true;
		case FORMAT_RGBAF:
			for (int64_t i = 0; i < (len >> 4); i++) {
				uint32_t v;
				memcpy(&v, r + i * 16 + 12, 4);
				if ((v & 0x7FFFFFFF) != 0) {
					return false;
				}
			}
			return true;
		case FORMAT_RGBA16:
		case FORMAT_RGBA16I:
			for (int64_t i = 0; i < (len >> 3); i++) {
				uint16_t v;
				memcpy(&v, r + i * 8 + 6, 2);
				if (v != 0) {
					return false;
				}
			}
			return true;
		default:
			return false;
	}
}

// ---- Buffers -----------------------------------------------------------

Error Image::_load_from_buffer(const Vector<uint8_t> &p_array, ImageMemLoadFunc p_loader) {
	int64_t buffer_size = p_array.size();
	ERR_FAIL_COND_V(buffer_size == 0, ERR_INVALID_PARAMETER);
	ERR_FAIL_NULL_V(p_loader, ERR_INVALID_PARAMETER);
	ERR_FAIL_COND_V_MSG(buffer_size > INT32_MAX, ERR_INVALID_PARAMETER, "Buffer is too large to decode.");

	Ref<Image> image = p_loader(p_array.ptr(), (int)buffer_size);
	ERR_FAIL_COND_V(image.is_null(), ERR_PARSE_ERROR);

	copy_internals_from(image);
	return OK;
}

Error Image::_load_module_buffer(const Vector<uint8_t> &p_array, ImageMemLoadFunc p_loader, const char *p_hook, const char *p_module, const char *p_option) {
	if (p_loader == nullptr) {
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, vformat("Parameter \"%s\" is null.", p_hook), vformat("The %s module isn't enabled. Recompile the engine with `%s` and try again.", p_module, p_option));
		return ERR_UNAVAILABLE;
	}
	return _load_from_buffer(p_array, p_loader);
}

Error Image::load_png_from_buffer(const Vector<uint8_t> &p_array) {
	return _load_from_buffer(p_array, _png_mem_loader_func);
}

Error Image::load_jpg_from_buffer(const Vector<uint8_t> &p_array) {
	return _load_from_buffer(p_array, _jpg_mem_loader_func);
}

Error Image::load_webp_from_buffer(const Vector<uint8_t> &p_array) {
	return _load_from_buffer(p_array, _webp_mem_loader_func);
}

Error Image::load_tga_from_buffer(const Vector<uint8_t> &p_array) {
	return _load_module_buffer(p_array, _tga_mem_loader_func, "_tga_mem_loader_func", "TGA", "module_tga_enabled=yes");
}

Error Image::load_bmp_from_buffer(const Vector<uint8_t> &p_array) {
	return _load_module_buffer(p_array, _bmp_mem_loader_func, "_bmp_mem_loader_func", "BMP", "module_bmp_enabled=yes");
}

Error Image::load_ktx_from_buffer(const Vector<uint8_t> &p_array) {
	return _load_module_buffer(p_array, _ktx_mem_loader_func, "_ktx_mem_loader_func", "KTX", "module_ktx_enabled=yes");
}

Error Image::load_dds_from_buffer(const Vector<uint8_t> &p_array) {
	return _load_module_buffer(p_array, _dds_mem_loader_func, "_dds_mem_loader_func", "DDS", "module_dds_enabled=yes");
}

Error Image::load_exr_from_buffer(const Vector<uint8_t> &p_array) {
	return _load_module_buffer(p_array, _exr_mem_loader_func, "_exr_mem_loader_func", "TinyEXR", "tinyexr_export_templates=yes");
}

Error Image::load_svg_from_buffer(const Vector<uint8_t> &p_array, float p_scale) {
	if (_svg_scalable_mem_loader_func == nullptr) {
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Parameter \"_svg_scalable_mem_loader_func\" is null.", "The SVG module isn't enabled. Recompile the engine with `module_svg_enabled=yes` and try again.");
		return ERR_UNAVAILABLE;
	}
	int64_t buffer_size = p_array.size();
	ERR_FAIL_COND_V(buffer_size == 0, ERR_INVALID_PARAMETER);
	ERR_FAIL_COND_V_MSG(buffer_size > INT32_MAX, ERR_INVALID_PARAMETER, "Buffer is too large to decode.");

	Ref<Image> image = _svg_scalable_mem_loader_func(p_array.ptr(), (int)buffer_size, p_scale);
	ERR_FAIL_COND_V(image.is_null(), ERR_PARSE_ERROR);

	copy_internals_from(image);
	return OK;
}

Error Image::load_svg_from_string(const String &p_svg_str, float p_scale) {
	return load_svg_from_buffer(p_svg_str.to_utf8_buffer(), p_scale);
}
