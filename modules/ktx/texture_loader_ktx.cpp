#include "modules/ktx/texture_loader_ktx.h"

#include "core/io/file_access_memory.h"
#include "core/object/class_db.h"
#include "modules/ktx/ktx_texture.h"
#include "scene/resources/image_texture.h"
#include "servers/rendering_server.h"

namespace {

struct FormatRow {
	uint32_t value;
	Image::Format format;
	bool srgb;
};

const FormatRow KTX1_FORMATS[] = {
	{ 0x1909, Image::FORMAT_L8, false }, // GL_LUMINANCE
	{ 0x190A, Image::FORMAT_LA8, false }, // GL_LUMINANCE_ALPHA
	{ 0x8051, Image::FORMAT_RGB8, false }, // GL_RGB8
	{ 0x8054, Image::FORMAT_RGB16, false }, // GL_RGB16
	{ 0x8056, Image::FORMAT_RGBA4444, false }, // GL_RGBA4
	{ 0x8058, Image::FORMAT_RGBA8, false }, // GL_RGBA8
	{ 0x805B, Image::FORMAT_RGBA16, false }, // GL_RGBA16
	{ 0x8229, Image::FORMAT_R8, false }, // GL_R8
	{ 0x822A, Image::FORMAT_R16, false }, // GL_R16
	{ 0x822B, Image::FORMAT_RG8, false }, // GL_RG8
	{ 0x822C, Image::FORMAT_RG16, false }, // GL_RG16
	{ 0x822D, Image::FORMAT_RH, false }, // GL_R16F
	{ 0x822E, Image::FORMAT_RF, false }, // GL_R32F
	{ 0x822F, Image::FORMAT_RGH, false }, // GL_RG16F
	{ 0x8230, Image::FORMAT_RGF, false }, // GL_RG32F
	{ 0x8232, Image::FORMAT_R8, false }, // GL_R8UI
	{ 0x8234, Image::FORMAT_R16I, false }, // GL_R16UI
	{ 0x823A, Image::FORMAT_RG16I, false }, // GL_RG16UI
	{ 0x83F0, Image::FORMAT_DXT1, false }, // GL_COMPRESSED_RGB_S3TC_DXT1_EXT
	{ 0x83F1, Image::FORMAT_DXT1, false }, // GL_COMPRESSED_RGBA_S3TC_DXT1_EXT
	{ 0x83F2, Image::FORMAT_DXT3, false }, // GL_COMPRESSED_RGBA_S3TC_DXT3_EXT
	{ 0x83F3, Image::FORMAT_DXT5, false }, // GL_COMPRESSED_RGBA_S3TC_DXT5_EXT
	{ 0x8814, Image::FORMAT_RGBAF, false }, // GL_RGBA32F
	{ 0x8815, Image::FORMAT_RGBF, false }, // GL_RGB32F
	{ 0x881A, Image::FORMAT_RGBAH, false }, // GL_RGBA16F
	{ 0x881B, Image::FORMAT_RGBH, false }, // GL_RGB16F
	{ 0x8C3D, Image::FORMAT_RGBE9995, false }, // GL_RGB9_E5
	{ 0x8C41, Image::FORMAT_RGB8, true }, // GL_SRGB8
	{ 0x8C43, Image::FORMAT_RGBA8, true }, // GL_SRGB8_ALPHA8
	{ 0x8D62, Image::FORMAT_RGB565, false }, // GL_RGB565
	{ 0x8D64, Image::FORMAT_ETC, false }, // GL_ETC1_RGB8_OES
	{ 0x8D76, Image::FORMAT_RGBA16I, false }, // GL_RGBA16UI
	{ 0x8D77, Image::FORMAT_RGB16I, false }, // GL_RGB16UI
	{ 0x8DBB, Image::FORMAT_RGTC_R, false }, // GL_COMPRESSED_RED_RGTC1
	{ 0x8DBD, Image::FORMAT_RGTC_RG, false }, // GL_COMPRESSED_RG_RGTC2
	{ 0x8E8C, Image::FORMAT_BPTC_RGBA, false }, // GL_COMPRESSED_RGBA_BPTC_UNORM
	{ 0x8E8F, Image::FORMAT_BPTC_RGBFU, false }, // GL_COMPRESSED_RGB_BPTC_UNSIGNED_FLOAT
	{ 0x9270, Image::FORMAT_ETC2_R11, false }, // GL_COMPRESSED_R11_EAC
	{ 0x9272, Image::FORMAT_ETC2_RG11, false }, // GL_COMPRESSED_RG11_EAC
	{ 0x9274, Image::FORMAT_ETC2_RGB8, false }, // GL_COMPRESSED_RGB8_ETC2
	{ 0x9278, Image::FORMAT_ETC2_RGBA8, false }, // GL_COMPRESSED_RGBA8_ETC2_EAC
	{ 0x93B0, Image::FORMAT_ASTC_4x4_HDR, false }, // GL_COMPRESSED_RGBA_ASTC_4x4_KHR
	{ 0x93B7, Image::FORMAT_ASTC_8x8_HDR, false }, // GL_COMPRESSED_RGBA_ASTC_8x8_KHR
	{ 0x93D0, Image::FORMAT_ASTC_4x4, false }, // GL_COMPRESSED_SRGB8_ALPHA8_ASTC_4x4_KHR
	{ 0x93D7, Image::FORMAT_ASTC_8x8, false }, // GL_COMPRESSED_SRGB8_ALPHA8_ASTC_8x8_KHR
};

const FormatRow KTX2_FORMATS[] = {
	{ 2, Image::FORMAT_RGBA4444, false }, // R4G4B4A4_UNORM_PACK16
	{ 4, Image::FORMAT_RGB565, false }, // R5G6B5_UNORM_PACK16
	{ 9, Image::FORMAT_L8, false }, // R8_UNORM
	{ 13, Image::FORMAT_R8, false }, // R8_UINT
	{ 16, Image::FORMAT_LA8, false }, // R8G8_UNORM
	{ 20, Image::FORMAT_RG8, false }, // R8G8_UINT
	{ 27, Image::FORMAT_RGB8, false }, // R8G8B8_UINT
	{ 29, Image::FORMAT_RGB8, true }, // R8G8B8_SRGB
	{ 41, Image::FORMAT_RGBA8, false }, // R8G8B8A8_UINT
	{ 43, Image::FORMAT_RGBA8, true }, // R8G8B8A8_SRGB
	{ 70, Image::FORMAT_R16, false }, // R16_UNORM
	{ 74, Image::FORMAT_R16I, false }, // R16_UINT
	{ 76, Image::FORMAT_RH, false }, // R16_SFLOAT
	{ 77, Image::FORMAT_RG16, false }, // R16G16_UNORM
	{ 81, Image::FORMAT_RG16I, false }, // R16G16_UINT
	{ 83, Image::FORMAT_RGH, false }, // R16G16_SFLOAT
	{ 84, Image::FORMAT_RGB16, false }, // R16G16B16_UNORM
	{ 88, Image::FORMAT_RGB16I, false }, // R16G16B16_UINT
	{ 90, Image::FORMAT_RGBH, false }, // R16G16B16_SFLOAT
	{ 91, Image::FORMAT_RGBA16, false }, // R16G16B16A16_UNORM
	{ 95, Image::FORMAT_RGBA16I, false }, // R16G16B16A16_UINT
	{ 97, Image::FORMAT_RGBAH, false }, // R16G16B16A16_SFLOAT
	{ 100, Image::FORMAT_RF, false }, // R32_SFLOAT
	{ 103, Image::FORMAT_RGF, false }, // R32G32_SFLOAT
	{ 106, Image::FORMAT_RGBF, false }, // R32G32B32_SFLOAT
	{ 109, Image::FORMAT_RGBAF, false }, // R32G32B32A32_SFLOAT
	{ 123, Image::FORMAT_RGBE9995, false }, // E5B9G9R9_UFLOAT_PACK32
	{ 131, Image::FORMAT_DXT1, false }, // BC1_RGB_UNORM_BLOCK
	{ 133, Image::FORMAT_DXT1, false }, // BC1_RGBA_UNORM_BLOCK
	{ 135, Image::FORMAT_DXT3, false }, // BC2_UNORM_BLOCK
	{ 137, Image::FORMAT_DXT5, false }, // BC3_UNORM_BLOCK
	{ 139, Image::FORMAT_RGTC_R, false }, // BC4_UNORM_BLOCK
	{ 141, Image::FORMAT_RGTC_RG, false }, // BC5_UNORM_BLOCK
	{ 143, Image::FORMAT_BPTC_RGBFU, false }, // BC6H_UFLOAT_BLOCK
	{ 144, Image::FORMAT_BPTC_RGBF, false }, // BC6H_SFLOAT_BLOCK
	{ 145, Image::FORMAT_BPTC_RGBA, false }, // BC7_UNORM_BLOCK
	{ 147, Image::FORMAT_ETC2_RGB8, false }, // ETC2_R8G8B8_UNORM_BLOCK
	{ 151, Image::FORMAT_ETC2_RGBA8, false }, // ETC2_R8G8B8A8_UNORM_BLOCK
	{ 153, Image::FORMAT_ETC2_R11, false }, // EAC_R11_UNORM_BLOCK
	{ 155, Image::FORMAT_ETC2_RG11, false }, // EAC_R11G11_UNORM_BLOCK
	{ 157, Image::FORMAT_ASTC_4x4_HDR, false }, // ASTC_4x4_UNORM_BLOCK
	{ 158, Image::FORMAT_ASTC_4x4, false }, // ASTC_4x4_SRGB_BLOCK
	{ 171, Image::FORMAT_ASTC_8x8_HDR, false }, // ASTC_8x8_UNORM_BLOCK
	{ 172, Image::FORMAT_ASTC_8x8, false }, // ASTC_8x8_SRGB_BLOCK
};

template <size_t N>
Image::Format find_format(const FormatRow (&p_table)[N], uint32_t p_value, bool &r_srgb) {
	for (const FormatRow &row : p_table) {
		if (row.value == p_value) {
			r_srgb = row.srgb;
			return row.format;
		}
	}
	r_srgb = false;
	return Image::FORMAT_MAX;
}

const uint32_t VK_FORMAT_R8G8B8A8_UNORM = 37;
const uint32_t VK_FORMAT_R8G8B8A8_SRGB = 43;

// The Vulkan format a transcoded payload ends up in.
uint32_t basis_target_vk_format(BasisTranscodeTarget p_target, bool p_srgb) {
	switch (p_target) {
		case BASIS_TARGET_BC4_R:
			return 139;
		case BASIS_TARGET_BC5_RG:
			return 141;
		case BASIS_TARGET_BC7_RGBA:
			return 145;
		case BASIS_TARGET_BC1_RGB:
			return 131;
		case BASIS_TARGET_ETC1_RGB:
			return 147;
		case BASIS_TARGET_ASTC_4x4_RGBA:
			return 157;
		case BASIS_TARGET_BC3_RGBA:
			return 137;
		case BASIS_TARGET_ETC2_RGBA:
			return 151;
		case BASIS_TARGET_RGBA32:
			return p_srgb ? VK_FORMAT_R8G8B8A8_SRGB : VK_FORMAT_R8G8B8A8_UNORM;
		default:
			return 0;
	}
}

// Replaces the payload of every level by its transcoded form.
bool transcode_basis(KTXTexture &r_texture, BasisTranscodeTarget p_target) {
	const BasisPayload payload = r_texture.color_model == KTXTexture::COLOR_MODEL_ETC1S ? BASIS_PAYLOAD_ETC1S : BASIS_PAYLOAD_UASTC;
	if (!basis_transcoder_supports(payload)) {
		ERR_PRINT("Basis Universal transcoding of this payload is not available in this build.");
		return false;
	}
	Vector<uint8_t> out;
	Vector<KTXTexture::Level> out_levels;
	for (uint32_t l = 0; l < uint32_t(r_texture.levels.size()); l++) {
		const uint32_t w = MAX(r_texture.base_width >> l, 1u);
		const uint32_t h = MAX(r_texture.base_height >> l, 1u);
		const uint64_t size = basis_target_level_size(p_target, w, h);
		KTXTexture::Level level;
		level.offset = out.size();
		level.size = size;
		if (out.resize(out.size() + int64_t(size)) != OK) {
			return false;
		}
		BasisLevelRequest request;
		request.payload = payload;
		request.src = r_texture.data.ptr() + r_texture.levels[l].offset;
		request.src_size = r_texture.levels[l].size;
		request.global_data = r_texture.global_data.ptr();
		request.global_data_size = r_texture.global_data.size();
		request.width = w;
		request.height = h;
		request.target = p_target;
		request.dst = out.ptrw() + level.offset;
		request.dst_size = size;
		if (!basis_transcode_level(request)) {
			return false;
		}
		out_levels.push_back(level);
	}
	r_texture.data = out;
	r_texture.levels = out_levels;
	r_texture.vk_format = basis_target_vk_format(p_target, r_texture.transfer_function == KTXTexture::TRANSFER_SRGB);
	r_texture.color_model = 0;
	r_texture.supercompression = KTXTexture::SUPERCOMPRESSION_NONE;
	return true;
}

bool rendering_has_feature(const char *p_feature) {
	RenderingServer *rs = RenderingServer::get_singleton();
	return rs && rs->has_os_feature(p_feature);
}

} // namespace

Image::Format ktx1_gl_format_to_image(uint32_t p_gl_format, bool &r_srgb) {
	return find_format(KTX1_FORMATS, p_gl_format, r_srgb);
}

Image::Format ktx2_vk_format_to_image(uint32_t p_vk_format, bool &r_srgb) {
	return find_format(KTX2_FORMATS, p_vk_format, r_srgb);
}

BasisTranscodeTarget ktx2_basis_target(int p_components, bool p_srgb, const std::function<bool(const char *)> &p_has_feature) {
	if (p_components < 1 || p_components > 4) {
		return BASIS_TARGET_MAX;
	}
	if (p_srgb) {
		return BASIS_TARGET_RGBA32;
	}
	struct Choice {
		const char *feature;
		BasisTranscodeTarget target;
	};
	static const Choice one[] = { { "rgtc", BASIS_TARGET_BC4_R } };
	static const Choice two[] = { { "rgtc", BASIS_TARGET_BC5_RG } };
	static const Choice three[] = { { "bptc", BASIS_TARGET_BC7_RGBA }, { "s3tc", BASIS_TARGET_BC1_RGB }, { "etc2", BASIS_TARGET_ETC1_RGB } };
	static const Choice four[] = { { "astc", BASIS_TARGET_ASTC_4x4_RGBA }, { "bptc", BASIS_TARGET_BC7_RGBA }, { "s3tc", BASIS_TARGET_BC3_RGBA }, { "etc2", BASIS_TARGET_ETC2_RGBA } };
	const Choice *rows[] = { one, two, three, four };
	const int counts[] = { 1, 1, 3, 4 };
	for (int i = 0; i < counts[p_components - 1]; i++) {
		const Choice &c = rows[p_components - 1][i];
		if (p_has_feature(c.feature)) {
			return c.target;
		}
	}
	return BASIS_TARGET_RGBA32;
}

#define KTX_FAIL_MSG(m_msg)                                                                                                  \
	if (true) {                                                                                                              \
		_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Method/function failed. Returning: Ref<Resource>()", m_msg); \
		return Ref<Image>();                                                                                                 \
	} else                                                                                                                   \
		((void)0)

Ref<Image> load_from_file_access(Ref<FileAccess> p_file, Error *r_error) {
	KTXTexture texture;
	if (p_file.is_null() || texture.open(p_file) != OK) {
		KTX_FAIL_MSG("Invalid or unsupported KTX texture file.");
	}

	if (texture.num_dimensions != 2) {
		KTX_FAIL_MSG("Unsupported non-2D KTX texture file.");
	}
	if (texture.is_cubemap || texture.num_faces != 1) {
		KTX_FAIL_MSG("Unsupported cube map KTX texture file.");
	}
	if (texture.is_array) {
		KTX_FAIL_MSG("Unsupported array KTX texture file.");
	}

	const int width = int(texture.base_width);
	const int height = int(texture.base_height);
	const int levels = int(texture.num_levels);

	Image::Format format = Image::FORMAT_MAX;
	bool srgb = false;
	if (texture.version == 1) {
		format = ktx1_gl_format_to_image(texture.gl_internal_format, srgb);
		if (format == Image::FORMAT_MAX) {
			KTX_FAIL_MSG(vformat("Unsupported format %d of KTX1 texture file.", texture.gl_internal_format));
		}
	} else if (texture.version == 2) {
		bool transcoded_rgba = false;
		if (texture.vk_format == 0) {
			if (!texture.needs_transcoding()) {
				KTX_FAIL_MSG("Invalid VK_FORMAT_UNDEFINED of KTX2 texture file.");
			}
			const BasisTranscodeTarget target = ktx2_basis_target(texture.get_num_components(), texture.transfer_function == KTXTexture::TRANSFER_SRGB, rendering_has_feature);
			if (target == BASIS_TARGET_MAX) {
				KTX_FAIL_MSG("Invalid components of KTX2 texture file.");
			}
			if (!transcode_basis(texture, target)) {
				KTX_FAIL_MSG("Failed to transcode KTX2 texture file.");
			}
			transcoded_rgba = texture.vk_format == VK_FORMAT_R8G8B8A8_UNORM;
		}
		format = ktx2_vk_format_to_image(texture.vk_format, srgb);
		if (transcoded_rgba) {
			// The uncompressed fallback of a linear payload: plain 8-bit RGBA.
			format = Image::FORMAT_RGBA8;
			srgb = false;
		}
		if (format == Image::FORMAT_MAX) {
			KTX_FAIL_MSG(vformat("Unsupported format %d of KTX2 texture file.", texture.vk_format));
		}
	} else {
		KTX_FAIL_MSG("Unsupported version KTX texture file.");
	}

	// Only tightly packed levels are accepted; a padded level after the
	// first ends the mip chain.
	int kept_levels = levels;
	int w = width;
	int h = height;
	int min_w = 1;
	int min_h = 1;
	Image::get_format_min_pixel_size(format, min_w, min_h);
	const int block = Image::get_format_block_size(format);
	const int pixel_size = Image::get_format_pixel_size(format);
	const int rshift = Image::get_format_pixel_rshift(format);
	for (int i = 0; i < levels; i++) {
		const int64_t bw = (int64_t(w) + block - 1) / block * block;
		const int64_t bh = (int64_t(h) + block - 1) / block * block;
		const uint64_t expected = uint64_t(bw * bh * pixel_size) >> rshift;
		if (texture.get_image_size(i) != expected) {
			if (i == 0) {
				KTX_FAIL_MSG("Unsupported padded KTX texture file.");
			}
			kept_levels = 1;
			break;
		}
		w = MAX(min_w, w / 2);
		h = MAX(min_h, h / 2);
	}

	// An image holds either one level or the whole chain; a file with only
	// part of the chain keeps its first level.
	if (kept_levels > 1 && kept_levels != Image::get_image_required_mipmaps(width, height, format) + 1) {
		kept_levels = 1;
	}

	Vector<uint8_t> bytes;
	for (int i = 0; i < kept_levels; i++) {
		uint64_t offset = 0;
		if (texture.get_image_offset(i, 0, 0, offset) != OK) {
			KTX_FAIL_MSG("Invalid KTX texture file.");
		}
		const uint64_t size = texture.get_image_size(i);
		const int64_t at = bytes.size();
		bytes.resize(at + int64_t(size));
		memcpy(bytes.ptrw() + at, texture.data.ptr() + offset, size);
	}

	Ref<Image> image = Image::create_from_data(width, height, kept_levels > 1, format, bytes);
	if (image.is_null() || image->is_empty()) {
		KTX_FAIL_MSG("Invalid KTX texture file.");
	}
	if (srgb) {
		image->srgb_to_linear();
	}
	if (r_error) {
		*r_error = OK;
	}
	return image;
}

Ref<Image> _ktx_mem_loader_func(const uint8_t *p_data, int p_size) {
	Ref<FileAccessMemory> f;
	f.instantiate();
	f->open_custom(p_data, p_size);
	Error err = FAILED;
	Ref<Image> img = load_from_file_access(f, &err);
	ERR_FAIL_COND_V(err, Ref<Image>());
	return img;
}

ResourceFormatKTX::ResourceFormatKTX() {
	Image::_ktx_mem_loader_func = _ktx_mem_loader_func;
}

Ref<Resource> ResourceFormatKTX::load(const String &p_path, const String &p_original_path, Error *r_error, bool p_use_sub_threads, float *r_progress, CacheMode p_cache_mode) {
	if (r_error) {
		*r_error = ERR_CANT_OPEN;
	}
	Error err = OK;
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ, &err);
	if (f.is_null()) {
		return Ref<Resource>();
	}
	if (r_error) {
		*r_error = ERR_FILE_CORRUPT;
	}
	ERR_FAIL_COND_V_MSG(err != OK, Ref<Resource>(), "Unable to open KTX texture file '" + p_path + "'.");

	Ref<Image> image = load_from_file_access(f, r_error);
	return ImageTexture::create_from_image(image);
}

void ResourceFormatKTX::get_recognized_extensions(List<String> *p_extensions) const {
	p_extensions->push_back("ktx");
	p_extensions->push_back("ktx2");
}

bool ResourceFormatKTX::handles_type(const String &p_type) const {
	return ClassDB::is_parent_class(p_type, "Texture2D");
}

String ResourceFormatKTX::get_resource_type(const String &p_path) const {
	if (p_path.has_extension("ktx") || p_path.has_extension("ktx2")) {
		return "ImageTexture";
	}
	return "";
}
