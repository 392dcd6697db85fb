#include "modules/dds/texture_loader_dds.h"

#include "core/error/error_macros.h"
#include "core/io/file_access_memory.h"

#include <cstring>

DDSFormat _dxgi_to_dds_format(uint32_t p_dxgi_format) {
	switch (p_dxgi_format) {
		case 2:
			return DDS_RGBA32F;
		case 6:
			return DDS_RGB32F;
		case 10:
			return DDS_RGBA16F;
		case 11:
			return DDS_RGBA16;
		case 12:
			return DDS_RGBA16I;
		case 16:
			return DDS_RG32F;
		case 24:
			return DDS_RGB10A2;
		case 28:
		case 29:
			return DDS_RGBA8;
		case 34:
			return DDS_RG16F;
		case 35:
			return DDS_RG16;
		case 36:
			return DDS_RG16I;
		case 41:
			return DDS_R32F;
		case 49:
			return DDS_LUMINANCE_ALPHA;
		case 54:
			return DDS_R16F;
		case 56:
			return DDS_R16;
		case 57:
			return DDS_R16I;
		case 61:
		case 65:
			return DDS_LUMINANCE;
		case 67:
			return DDS_RGB9E5;
		case 71:
		case 72:
			return DDS_DXT1;
		case 74:
		case 75:
			return DDS_DXT3;
		case 77:
		case 78:
			return DDS_DXT5;
		case 80:
			return DDS_ATI1;
		case 83:
			return DDS_ATI2;
		case 85:
			return DDS_BGR565;
		case 86:
			return DDS_BGR5A1;
		case 87:
			return DDS_BGRA8;
		case 95:
			return DDS_BC6U;
		case 96:
			return DDS_BC6S;
		case 98:
		case 99:
			return DDS_BC7;
		case 115:
			return DDS_BGRA4;
		default:
			return DDS_MAX;
	}
}

// Rewrites stored pixels of the layouts that need it into the Image format's layout.
static void _convert_layer(DDSFormat p_format, Vector<uint8_t> &r_data, uint64_t p_pixels) {
	uint8_t *wb = r_data.ptrw();
	switch (p_format) {
		case DDS_RGBX8:
		case DDS_BGRX8: {
			const bool swap = p_format == DDS_BGRX8;
			for (uint64_t i = 0; i < p_pixels; i++) {
				const uint8_t r = wb[i * 4 + (swap ? 2 : 0)];
				const uint8_t g = wb[i * 4 + 1];
				const uint8_t b = wb[i * 4 + (swap ? 0 : 2)];
				wb[i * 3 + 0] = r;
				wb[i * 3 + 1] = g;
				wb[i * 3 + 2] = b;
			}
			r_data.resize(p_pixels * 3);
		} break;
		case DDS_BGR8:
		case DDS_BGRA8: {
			const int ps = p_format == DDS_BGR8 ? 3 : 4;
			for (uint64_t i = 0; i < p_pixels; i++) {
				SWAP(wb[i * ps], wb[i * ps + 2]);
			}
		} break;
		case DDS_BGR5A1:
			for (int64_t i = int64_t(p_pixels) - 1; i >= 0; i--) {
				const uint16_t w = uint16_t(wb[i * 2] | (wb[i * 2 + 1] << 8));
				wb[i * 4 + 0] = uint8_t(((w >> 10) & 0x1F) << 3);
				wb[i * 4 + 1] = uint8_t(((w >> 5) & 0x1F) << 3);
				wb[i * 4 + 2] = uint8_t((w & 0x1F) << 3);
				wb[i * 4 + 3] = (w & 0x8000) ? 255 : 0;
			}
			break;
		case DDS_B2GR3:
			for (int64_t i = int64_t(p_pixels) - 1; i >= 0; i--) {
				const uint8_t b = wb[i];
				wb[i * 3 + 0] = b & 0xE0;
				wb[i * 3 + 1] = uint8_t((b & 0x1C) << 3);
				wb[i * 3 + 2] = uint8_t((b & 0x3) << 6);
			}
			break;
		case DDS_B2GR3A8:
			for (int64_t i = int64_t(p_pixels) - 1; i >= 0; i--) {
				const uint8_t b = wb[i * 2];
				const uint8_t a = wb[i * 2 + 1];
				wb[i * 4 + 0] = b & 0xE0;
				wb[i * 4 + 1] = uint8_t((b & 0x1C) << 3);
				wb[i * 4 + 2] = uint8_t((b & 0x3) << 6);
				wb[i * 4 + 3] = a;
			}
			break;
		case DDS_BGR10A2:
		case DDS_RGB10A2: {
			const bool bgr = p_format == DDS_BGR10A2;
			for (uint64_t i = 0; i < p_pixels; i++) {
				const uint32_t w = uint32_t(wb[i * 4]) | (uint32_t(wb[i * 4 + 1]) << 8) | (uint32_t(wb[i * 4 + 2]) << 16) | (uint32_t(wb[i * 4 + 3]) << 24);
				const uint8_t high = uint8_t((w >> 22) & 0xFF);
				const uint8_t low = uint8_t((w >> 2) & 0xFF);
				const uint8_t a = uint8_t((w & 0xC0000000) >> 24);
				wb[i * 4 + 0] = bgr ? high : low;
				wb[i * 4 + 1] = uint8_t((w >> 12) & 0xFF);
				wb[i * 4 + 2] = bgr ? low : high;
				wb[i * 4 + 3] = a == 0xC0 ? 255 : a;
			}
		} break;
		case DDS_BGRA4:
			for (uint64_t i = 0; i < p_pixels; i++) {
				const uint8_t b0 = wb[i * 2];
				const uint8_t b1 = wb[i * 2 + 1];
				wb[i * 2 + 0] = uint8_t(((b0 & 0x0F) << 4) | (b1 >> 4));
				wb[i * 2 + 1] = uint8_t(((b1 & 0x0F) << 4) | (b0 >> 4));
			}
			break;
		case DDS_LUMINANCE_ALPHA_4:
			for (int64_t i = int64_t(p_pixels) - 1; i >= 0; i--) {
				const uint8_t b = wb[i];
				wb[i * 2 + 0] = uint8_t((b & 0x0F) * 17);
				wb[i * 2 + 1] = uint8_t((b >> 4) * 17);
			}
			break;
		default:
			break;
	}
}

Ref<Image> _dds_load_layer(Ref<FileAccess> p_file, DDSFormat p_dds_format, uint32_t p_width, uint32_t p_height, uint32_t p_mipmaps, uint32_t p_pitch, uint32_t p_flags, Vector<uint8_t> &r_src_data, const String &p_path) {
	const DDSFormatInfo &info = dds_format_info[p_dds_format];

	// Sizes an Image cannot hold, or more levels than the chain down to 1x1,
	// are refused before anything is sized from them.
	ERR_FAIL_COND_V_MSG(p_width == 0 || p_height == 0 || p_width > uint32_t(Image::MAX_WIDTH) || p_height > uint32_t(Image::MAX_HEIGHT) || uint64_t(p_width) * p_height > uint64_t(Image::MAX_PIXELS), Ref<Image>(),
			vformat("Invalid DDS image size %dx%d in '%s'.", p_width, p_height, p_path));
	uint32_t full_chain = 1;
	for (uint32_t s = MAX(p_width, p_height); s > 1; s >>= 1) {
		full_chain++;
	}
	ERR_FAIL_COND_V_MSG(p_mipmaps > full_chain, Ref<Image>(), vformat("DDS mipmap count %d is more than a %dx%d image has in '%s'.", p_mipmaps, p_width, p_height, p_path));

	uint32_t w = p_width;
	uint32_t h = p_height;
	uint64_t size = 0;
	uint64_t pixels = 0;
	if (info.compressed) {
		if (w % info.divisor != 0) {
			WARN_PRINT(vformat("%s: DDS width '%d' is not divisible by %d. This is not allowed as per the DDS specification, attempting to load anyway.", p_path, w, info.divisor));
		}
		if (h % info.divisor != 0) {
			WARN_PRINT(vformat("%s: DDS height '%d' is not divisible by %d. This is not allowed as per the DDS specification, attempting to load anyway.", p_path, h, info.divisor));
		}
		size = uint64_t(MAX(1u, (w + 3) / 4)) * MAX(1u, (h + 3) / 4) * info.block_size;
		if (p_flags & DDSD_LINEARSIZE) {
			ERR_FAIL_COND_V_MSG(size != p_pitch, Ref<Resource>(), "DDS header flags specify that a linear size of the top-level image is present, but the specified size does not match the expected value.");
		} else {
			ERR_FAIL_COND_V_MSG(p_pitch != 0, Ref<Resource>(), "DDS header flags specify that no linear size will given for the top-level image, but a non-zero linear size value is present in the header.");
		}
		for (uint32_t i = 1; i < p_mipmaps; i++) {
			w = MAX(1u, w >> 1);
			h = MAX(1u, h >> 1);
			size += uint64_t(MAX(1u, (w + 3) / 4)) * MAX(1u, (h + 3) / 4) * info.block_size;
		}
	} else {
		pixels = uint64_t(w) * h;
		for (uint32_t i = 1; i < p_mipmaps; i++) {
			w = MAX(1u, w >> 1);
			h = MAX(1u, h >> 1);
			pixels += uint64_t(w) * h;
		}
		size = pixels * info.block_size;
	}

	// The layer must be in the file before its buffer is sized.
	ERR_FAIL_COND_V_MSG(size > p_file->get_length() - p_file->get_position(), Ref<Image>(), vformat("DDS file '%s' is shorter than its pixel data.", p_path));

	uint64_t decoded_size = size;
	if (p_dds_format == DDS_BGR5A1 || p_dds_format == DDS_B2GR3A8 || p_dds_format == DDS_LUMINANCE_ALPHA_4) {
		decoded_size *= 2;
	} else if (p_dds_format == DDS_B2GR3) {
		decoded_size *= 3;
	}
	ERR_FAIL_COND_V(r_src_data.resize(decoded_size) != OK, Ref<Image>());
	p_file->get_buffer(r_src_data.ptrw(), size);
	if (!info.compressed) {
		_convert_layer(p_dds_format, r_src_data, pixels);
	}

	Ref<Image> img = memnew(Image(p_width, p_height, p_mipmaps > 1, info.format, r_src_data));
	// The Image refuses data that does not match its own mipmap chain.
	ERR_FAIL_COND_V_MSG(img->is_empty(), Ref<Image>(), vformat("DDS data of '%s' does not match its size and mipmaps.", p_path));
	return img;
}

Vector<Ref<Image>> _dds_load_images(Ref<FileAccess> p_file, DDSFormat p_dds_format, uint32_t p_width, uint32_t p_height, uint32_t p_mipmaps, uint32_t p_pitch, uint32_t p_flags, uint32_t p_layer_count, const String &p_path) {
	Vector<uint8_t> src_data;
	Vector<Ref<Image>> images;
	images.resize(p_layer_count);
	for (uint32_t i = 0; i < p_layer_count; i++) {
		images.write[i] = _dds_load_layer(p_file, p_dds_format, p_width, p_height, p_mipmaps, p_pitch, p_flags, src_data, p_path);
		ERR_FAIL_COND_V(images.write[i].is_null(), Vector<Ref<Image>>());
	}
	return images;
}

Vector<Ref<Image>> _dds_load_images_from_buffer(Ref<FileAccess> p_f, DDSFormat &r_dds_format, uint32_t &r_width, uint32_t &r_height, uint32_t &r_mipmaps, uint32_t &r_pitch, uint32_t &r_flags, uint32_t &r_layer_count, uint32_t &r_dds_type, const String &p_path) {
	ERR_FAIL_COND_V_MSG(p_f.is_null(), Vector<Ref<Image>>(), "Empty DDS texture file.");
	ERR_FAIL_COND_V_MSG(!p_f->get_length(), Vector<Ref<Image>>(), "Empty DDS texture file.");

	const uint32_t magic = p_f->get_32();
	const uint32_t hsize = p_f->get_32();
	r_flags = p_f->get_32();
	r_height = p_f->get_32();
	r_width = p_f->get_32();
	r_pitch = p_f->get_32();
	const uint32_t depth = p_f->get_32();
	r_mipmaps = p_f->get_32();
	for (int i = 0; i < 11; i++) {
		p_f->get_32();
	}
	// A file shorter than the header cannot be one.
	if (magic != DDS_MAGIC || hsize != DDS_HEADER_SIZE || p_f->get_length() < 4 + DDS_HEADER_SIZE) {
		ERR_FAIL_V_MSG(Vector<Ref<Image>>(), vformat("Invalid or unsupported DDS texture file '%s'.", p_path));
	}

	/* uint32_t format_size = */ p_f->get_32();
	const uint32_t format_flags = p_f->get_32();
	const uint32_t format_fourcc = p_f->get_32();
	const uint32_t format_rgb_bits = p_f->get_32();
	const uint32_t format_red_mask = p_f->get_32();
	const uint32_t format_green_mask = p_f->get_32();
	const uint32_t format_blue_mask = p_f->get_32();
	const uint32_t format_alpha_mask = p_f->get_32();
	/* uint32_t caps_1 = */ p_f->get_32();
	const uint32_t caps_2 = p_f->get_32();
	/* caps 3, caps 4, reserved */ p_f->get_32();
	p_f->get_32();
	p_f->get_32();

	uint64_t layer_count = 1;
	r_dds_type = DDS_TYPE_2D;
	if (caps_2 & DDS_CUBEMAP) {
		r_dds_type = DDS_TYPE_CUBEMAP;
		layer_count = 6;
	} else if (caps_2 & DDS_VOLUME) {
		r_dds_type = DDS_TYPE_VOLUME;
		layer_count = depth;
	}

	r_dds_format = DDS_MAX;
	if (format_flags & DDPF_FOURCC) {
		switch (format_fourcc) {
			case DDFCC_DXT1:
				r_dds_format = DDS_DXT1;
				break;
			case DDFCC_DXT2:
			case DDFCC_DXT3:
				r_dds_format = DDS_DXT3;
				break;
			case DDFCC_DXT4:
			case DDFCC_DXT5:
				r_dds_format = DDS_DXT5;
				break;
			case DDFCC_ATI1:
			case DDFCC_BC4U:
				r_dds_format = DDS_ATI1;
				break;
			case DDFCC_ATI2:
			case DDFCC_BC5U:
			case DDFCC_A2XY:
				r_dds_format = DDS_ATI2;
				break;
			case DDFCC_RGBA16:
				r_dds_format = DDS_RGBA16;
				break;
			case DDFCC_R16F:
				r_dds_format = DDS_R16F;
				break;
			case DDFCC_RG16F:
				r_dds_format = DDS_RG16F;
				break;
			case DDFCC_RGBA16F:
				r_dds_format = DDS_RGBA16F;
				break;
			case DDFCC_R32F:
				r_dds_format = DDS_R32F;
				break;
			case DDFCC_RG32F:
				r_dds_format = DDS_RG32F;
				break;
			case DDFCC_RGBA32F:
				r_dds_format = DDS_RGBA32F;
				break;
			case DDFCC_DX10: {
				const uint32_t dxgi_format = p_f->get_32();
				const uint32_t dimension = p_f->get_32();
				/* uint32_t misc_flags_1 = */ p_f->get_32();
				const uint32_t array_size = p_f->get_32();
				/* uint32_t misc_flags_2 = */ p_f->get_32();
				if (dimension == 4) {
					r_dds_type = DDS_TYPE_VOLUME;
					layer_count = depth;
				}
				if (array_size > 1) {
					layer_count *= array_size;
					r_dds_type |= DDS_TYPE_ARRAY;
				}
				r_dds_format = _dxgi_to_dds_format(dxgi_format);
			} break;
			default:
				ERR_FAIL_V_MSG(Vector<Ref<Image>>(), vformat("Unrecognized or unsupported FourCC in DDS '%s'.", p_path));
		}
	} else if (format_flags & DDPF_RGB) {
		const uint32_t bits = format_rgb_bits;
		const uint32_t r = format_red_mask, g = format_green_mask, b = format_blue_mask, a = format_alpha_mask;
		if (format_flags & DDPF_ALPHAPIXELS) {
			if (bits == 32 && r == 0xff0000 && g == 0xff00 && b == 0xff && a == 0xff000000) {
				r_dds_format = DDS_BGRA8;
			} else if (bits == 32 && r == 0xff && g == 0xff00 && b == 0xff0000 && a == 0xff000000) {
				r_dds_format = DDS_RGBA8;
			} else if (bits == 16 && r == 0x7c00 && g == 0x3e0 && b == 0x1f && a == 0x8000) {
				r_dds_format = DDS_BGR5A1;
			} else if (bits == 32 && r == 0x3ff00000 && g == 0xffc00 && b == 0x3ff && a == 0xc0000000) {
				r_dds_format = DDS_BGR10A2;
			} else if (bits == 32 && r == 0x3ff && g == 0xffc00 && b == 0x3ff00000 && a == 0xc0000000) {
				r_dds_format = DDS_RGB10A2;
			} else if (bits == 16 && r == 0xf00 && g == 0xf0 && b == 0xf && a == 0xf000) {
				r_dds_format = DDS_BGRA4;
			} else if (bits == 16 && r == 0xe0 && g == 0x1c && b == 0x3 && a == 0xff00) {
				r_dds_format = DDS_B2GR3A8;
			}
		} else {
			if (bits == 24 && r == 0xff0000 && g == 0xff00 && b == 0xff) {
				r_dds_format = DDS_BGR8;
			} else if (bits == 24 && r == 0xff && g == 0xff00 && b == 0xff0000) {
				r_dds_format = DDS_RGB8;
			} else if (bits == 16 && r == 0xf800 && g == 0x7e0 && b == 0x1f) {
				r_dds_format = DDS_BGR565;
			} else if (bits == 8 && r == 0xe0 && g == 0x1c && b == 0x3) {
				r_dds_format = DDS_B2GR3;
			} else if (bits == 32 && r == 0xff0000 && g == 0xff00 && b == 0xff) {
				r_dds_format = DDS_BGRX8;
			} else if (bits == 32 && r == 0xff && g == 0xff00 && b == 0xff0000) {
				r_dds_format = DDS_RGBX8;
			}
		}
		if (bits == 32 && r == 0xffff && g == 0xffff0000) {
			r_dds_format = DDS_RG16;
		}
	} else if ((format_flags & DDPF_ALPHAONLY) && format_rgb_bits == 8 && format_alpha_mask == 0xff) {
		r_dds_format = DDS_LUMINANCE;
	}

	if (r_dds_format == DDS_MAX) {
		// Luminance layouts, by masks alone.
		if (format_flags & DDPF_ALPHAPIXELS) {
			if (format_rgb_bits == 16 && format_red_mask == 0xff && format_alpha_mask == 0xff00) {
				r_dds_format = DDS_LUMINANCE_ALPHA;
			} else if (format_rgb_bits == 8 && format_red_mask == 0xf && format_alpha_mask == 0xf0) {
				r_dds_format = DDS_LUMINANCE_ALPHA_4;
			}
		} else {
			if (format_rgb_bits == 8 && format_red_mask == 0xff) {
				r_dds_format = DDS_LUMINANCE;
			} else if (format_rgb_bits == 16 && format_red_mask == 0xffff) {
				r_dds_format = DDS_R16;
			}
		}
	}
	if (r_dds_format == DDS_MAX) {
		ERR_FAIL_V_MSG(Vector<Ref<Image>>(), vformat("Unrecognized or unsupported color layout in DDS '%s'.", p_path));
	}

	if (!(r_flags & DDSD_MIPMAPCOUNT)) {
		r_mipmaps = 1;
	}

	// Every layer takes at least one byte of the file.
	if (layer_count == 0 || layer_count > p_f->get_length() - p_f->get_position()) {
		ERR_FAIL_V_MSG(Vector<Ref<Image>>(), vformat("Invalid DDS layer count %d in '%s'.", layer_count, p_path));
	}
	r_layer_count = uint32_t(layer_count);

	return _dds_load_images(p_f, r_dds_format, r_width, r_height, r_mipmaps, r_pitch, r_flags, r_layer_count, p_path);
}

Ref<Image> load_mem_dds(const uint8_t *p_dds, int p_size) {
	ERR_FAIL_NULL_V(p_dds, Ref<Image>());
	ERR_FAIL_COND_V(!p_size, Ref<Image>());
	ERR_FAIL_COND_V(p_size < 0, Ref<Image>());

	Ref<FileAccessMemory> memfile;
	memfile.instantiate();
	Error open_memfile_error = memfile->open_custom(p_dds, p_size);
	ERR_FAIL_COND_V_MSG(open_memfile_error, Ref<Image>(), "Could not create memfile for DDS image buffer.");

	DDSFormat dds_format;
	uint32_t width = 0, height = 0, mipmaps = 0, pitch = 0, flags = 0, layer_count = 0, dds_type = 0;
	Vector<Ref<Image>> images = _dds_load_images_from_buffer(memfile, dds_format, width, height, mipmaps, pitch, flags, layer_count, dds_type);
	ERR_FAIL_COND_V_MSG(images.is_empty(), Ref<Image>(), "Failed to load DDS image.");
	return images[0];
}
