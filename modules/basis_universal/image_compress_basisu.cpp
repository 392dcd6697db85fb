#include "modules/basis_universal/image_compress_basisu.h"

#include "core/io/file_access_memory.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "modules/ktx/ktx_texture.h"
#include "modules/razar/razar_common.h"
#include "servers/rendering_server.h"

#include <cstring>

namespace {

uint32_t read_prefix(const uint8_t *p_data) {
	return uint32_t(p_data[0]) | (uint32_t(p_data[1]) << 8) | (uint32_t(p_data[2]) << 16) | (uint32_t(p_data[3]) << 24);
}

// The KTX 2 container of packed data.
struct KTX2Container {
	KTXTexture texture;

	bool init(const uint8_t *p_data, int p_size) {
		Ref<FileAccessMemory> f;
		f.instantiate();
		if (f->open_custom(p_data, p_size) != OK) {
			return false;
		}
		return texture.open(f) == OK && texture.version == 2 && texture.needs_transcoding() && texture.num_layers == 1 && texture.num_faces == 1 && texture.num_dimensions == 2;
	}
};

} // namespace

void basis_universal_init() {
	// The block decoders keep no global state to set up.
}

BasisDecompressFormat basis_decompress_format_for_channels(Image::UsedChannels p_channels) {
	switch (p_channels) {
		case Image::USED_CHANNELS_L:
		case Image::USED_CHANNELS_RGB:
			return BASIS_DECOMPRESS_RGB;
		case Image::USED_CHANNELS_LA:
		case Image::USED_CHANNELS_RGBA:
			return BASIS_DECOMPRESS_RGBA;
		case Image::USED_CHANNELS_R:
			return BASIS_DECOMPRESS_R;
		case Image::USED_CHANNELS_RG:
			return BASIS_DECOMPRESS_RG;
		default:
			return BASIS_DECOMPRESS_MAX;
	}
}

BasisUnpackChoice basis_unpack_choice(BasisDecompressFormat p_format, const std::function<bool(const char *)> &p_has_feature) {
	struct Row {
		const char *feature; // nullptr: the fallback
		BasisTranscodeTarget target;
		Image::Format format;
	};
	static const Row rg[] = {
		{ "rgtc", BASIS_TARGET_BC5_RG, Image::FORMAT_RGTC_RG },
		{ "s3tc", BASIS_TARGET_BC3_RGBA, Image::FORMAT_DXT5_RA_AS_RG },
		{ "etc2", BASIS_TARGET_ETC2_EAC_RG11, Image::FORMAT_ETC2_RG11 },
		{ nullptr, BASIS_TARGET_RGBA32, Image::FORMAT_RGBA8 },
	};
	static const Row rgb[] = {
		{ "bptc", BASIS_TARGET_BC7_RGBA, Image::FORMAT_BPTC_RGBA },
		{ "astc", BASIS_TARGET_ASTC_4x4_RGBA, Image::FORMAT_ASTC_4x4 },
		{ "s3tc", BASIS_TARGET_BC1_RGB, Image::FORMAT_DXT1 },
		{ "etc2", BASIS_TARGET_ETC1_RGB, Image::FORMAT_ETC2_RGB8 },
		{ nullptr, BASIS_TARGET_RGBA32, Image::FORMAT_RGBA8 },
	};
	static const Row rgba[] = {
		{ "bptc", BASIS_TARGET_BC7_RGBA, Image::FORMAT_BPTC_RGBA },
		{ "astc", BASIS_TARGET_ASTC_4x4_RGBA, Image::FORMAT_ASTC_4x4 },
		{ "s3tc", BASIS_TARGET_BC3_RGBA, Image::FORMAT_DXT5 },
		{ "etc2", BASIS_TARGET_ETC2_RGBA, Image::FORMAT_ETC2_RGBA8 },
		{ nullptr, BASIS_TARGET_RGBA32, Image::FORMAT_RGBA8 },
	};
	static const Row rg_as_ra[] = {
		{ "s3tc", BASIS_TARGET_BC3_RGBA, Image::FORMAT_DXT5_RA_AS_RG },
		{ "etc2", BASIS_TARGET_ETC2_RGBA, Image::FORMAT_ETC2_RA_AS_RG },
		{ nullptr, BASIS_TARGET_RGBA32, Image::FORMAT_RGBA8 },
	};
	static const Row r[] = {
		{ "rgtc", BASIS_TARGET_BC4_R, Image::FORMAT_RGTC_R },
		{ "s3tc", BASIS_TARGET_BC1_RGB, Image::FORMAT_DXT1 },
		{ "etc2", BASIS_TARGET_ETC2_EAC_R11, Image::FORMAT_ETC2_R11 },
		{ nullptr, BASIS_TARGET_RGBA32, Image::FORMAT_RGBA8 },
	};
	static const Row hdr[] = {
		{ "bptc", BASIS_TARGET_BC6H, Image::FORMAT_BPTC_RGBFU },
		{ "astc_hdr", BASIS_TARGET_ASTC_HDR_4x4_RGBA, Image::FORMAT_ASTC_4x4_HDR },
		{ nullptr, BASIS_TARGET_RGB_9E5, Image::FORMAT_RGBE9995 },
	};

	const Row *rows = nullptr;
	switch (p_format) {
		case BASIS_DECOMPRESS_RG:
			rows = rg;
			break;
		case BASIS_DECOMPRESS_RGB:
			rows = rgb;
			break;
		case BASIS_DECOMPRESS_RGBA:
			rows = rgba;
			break;
		case BASIS_DECOMPRESS_RG_AS_RA:
			rows = rg_as_ra;
			break;
		case BASIS_DECOMPRESS_R:
			rows = r;
			break;
		case BASIS_DECOMPRESS_HDR_RGB:
			rows = hdr;
			break;
		default:
			return BasisUnpackChoice();
	}
	BasisUnpackChoice choice;
	for (const Row *row = rows;; row++) {
		if (row->feature == nullptr || p_has_feature(row->feature)) {
			choice.target = row->target;
			choice.image_format = row->format;
			if (row->feature == nullptr) {
				if (p_format == BASIS_DECOMPRESS_RG || p_format == BASIS_DECOMPRESS_RG_AS_RA) {
					choice.ra_to_rg = true;
					choice.convert_to = Image::FORMAT_RG8;
				} else if (p_format == BASIS_DECOMPRESS_R) {
					choice.convert_to = Image::FORMAT_R8;
				}
			}
			return choice;
		}
	}
}

Vector<BasisSourceLevel> basis_source_levels(const Ref<Image> &p_image, int p_pixel_size) {
	Vector<BasisSourceLevel> levels;
	ERR_FAIL_COND_V(p_image.is_null() || p_image->is_empty(), levels);
	const int w = p_image->get_width();
	const int h = p_image->get_height();
	const bool aligned = (w % 4) == 0 && (h % 4) == 0;
	int padded_w = w > 2 ? (w + 3) & ~3 : w;
	int padded_h = h > 2 ? (h + 3) & ~3 : h;
	const uint8_t *src = p_image->ptr();

	for (int i = 0; i <= p_image->get_mipmap_count(); i++) {
		int64_t ofs = 0;
		int64_t size = 0;
		int lw = 0;
		int lh = 0;
		p_image->get_mipmap_offset_size_and_dimensions(i, ofs, size, lw, lh);

		BasisSourceLevel level;
		if (p_image->has_mipmaps() && !aligned && lw > 2 && lh > 2 && (lw != padded_w || lh != padded_h)) {
			level.width = padded_w;
			level.height = padded_h;
			level.data = razar_pad_level(src + ofs, lw, lh, p_pixel_size, padded_w, padded_h);
		} else {
			level.width = lw;
			level.height = lh;
			level.data.resize(size);
			memcpy(level.data.ptrw(), src + ofs, size);
		}
		padded_w /= 2;
		padded_h /= 2;
		levels.push_back(level);
	}
	return levels;
}

Vector<uint8_t> basis_universal_packer(const Ref<Image> &p_image, Image::UsedChannels p_channels, const Image::BasisUniversalPackerParams &p_basisu_params) {
	ERR_FAIL_COND_V(p_image.is_null() || p_image->is_empty(), Vector<uint8_t>());
	Ref<Image> image = p_image->duplicate();
	bool is_hdr = false;
	if (image->get_format() <= Image::FORMAT_RGB565) {
		image->convert(Image::FORMAT_RGBA8);
	} else if (image->get_format() <= Image::FORMAT_RGBE9995) {
		image->convert(Image::FORMAT_RGBAF);
		is_hdr = true;
	} else {
		// 16-bit integer and compressed sources would be read as 4-byte pixels.
		ERR_FAIL_V_MSG(Vector<uint8_t>(), "Basis Universal packing needs an 8-bit or floating-point image.");
	}

	BasisDecompressFormat decompress_format = BASIS_DECOMPRESS_HDR_RGB;
	if (!is_hdr) {
		decompress_format = basis_decompress_format_for_channels(p_channels);
		ERR_FAIL_COND_V(decompress_format == BASIS_DECOMPRESS_MAX, Vector<uint8_t>());
		if (decompress_format == BASIS_DECOMPRESS_RG) {
			image->convert_rg_to_ra_rgba8();
		}
	}
	Vector<BasisSourceLevel> levels = basis_source_levels(image, is_hdr ? 16 : 4);
	ERR_FAIL_COND_V(levels.is_empty(), Vector<uint8_t>());

	// The UASTC encoder is not part of this build.
	ERR_FAIL_V_MSG(Vector<uint8_t>(), "Basis Universal encoding is not available in this build.");
}

Ref<Image> basis_universal_unpacker_ptr(const uint8_t *p_data, int p_size) {
	const uint64_t start_time = OS::get_singleton() ? OS::get_singleton()->get_ticks_msec() : 0;
	Ref<Image> image;
	ERR_FAIL_NULL_V_MSG(p_data, image, "Cannot unpack invalid BasisUniversal data.");
	ERR_FAIL_COND_V_MSG(p_size < 4, image, "Cannot unpack invalid BasisUniversal data.");

	RenderingServer *rs = RenderingServer::get_singleton();
	const bool has_bptc = rs && rs->has_os_feature("bptc");
	const bool has_astc = rs && rs->has_os_feature("astc");
	const bool has_rgtc = rs && rs->has_os_feature("rgtc");
	const bool has_s3tc = rs && rs->has_os_feature("s3tc");
	const bool has_etc2 = rs && rs->has_os_feature("etc2");
	const bool has_astc_hdr = rs && rs->has_os_feature("astc_hdr");
	auto has_feature = [&](const char *p_feature) {
		const String f = p_feature;
		return (f == "bptc" && has_bptc) || (f == "astc" && has_astc) || (f == "rgtc" && has_rgtc) ||
				(f == "s3tc" && has_s3tc) || (f == "etc2" && has_etc2) || (f == "astc_hdr" && has_astc_hdr);
	};

	const uint32_t prefix = read_prefix(p_data);
	const bool is_ktx2 = (prefix & BASIS_PREFIX_KTX2) != 0;
	const BasisDecompressFormat decompress_format = BasisDecompressFormat(prefix & ~BASIS_PREFIX_KTX2);
	const BasisUnpackChoice choice = basis_unpack_choice(decompress_format, has_feature);
	if (choice.target == BASIS_TARGET_MAX) {
		ERR_FAIL_V(image);
	}

	const uint8_t *src_ptr = p_data + 4;
	const int src_size = p_size - 4;
	ERR_FAIL_COND_V_MSG(!is_ktx2, image, "Older .basis containers cannot be read by this build.");

	KTX2Container transcoder;
	ERR_FAIL_COND_V(!transcoder.init(src_ptr, src_size), image);
	const KTXTexture &tex = transcoder.texture;
	const BasisPayload payload = tex.color_model == KTXTexture::COLOR_MODEL_ETC1S ? BASIS_PAYLOAD_ETC1S : BASIS_PAYLOAD_UASTC;
	ERR_FAIL_COND_V_MSG(!basis_transcoder_supports(payload), image, "Basis Universal transcoding of this payload is not available in this build.");

	const int width = int(tex.base_width);
	const int height = int(tex.base_height);
	const int levels = int(tex.num_levels);
	const Image::Format format = choice.image_format;

	Vector<uint8_t> data;
	data.resize(Image::get_image_data_size(width, height, format, levels > 1));
	memset(data.ptrw(), 0, data.size());

	for (int i = 0; i < levels; i++) {
		const uint32_t lw = MAX(uint32_t(width) >> i, 1u);
		const uint32_t lh = MAX(uint32_t(height) >> i, 1u);
		const uint64_t needed = basis_target_level_size(choice.target, lw, lh);
		const int64_t ofs = Image::get_image_mipmap_offset(width, height, format, i);
		if (ofs < 0 || uint64_t(ofs) + needed > uint64_t(data.size())) {
			ERR_PRINT(vformat("BasisUniversal cannot unpack level %d.", i));
			break;
		}
		BasisLevelRequest request;
		request.payload = payload;
		request.src = tex.data.ptr() + tex.levels[i].offset;
		request.src_size = tex.levels[i].size;
		request.global_data = tex.global_data.ptr();
		request.global_data_size = tex.global_data.size();
		request.width = lw;
		request.height = lh;
		request.target = choice.target;
		request.dst = data.ptrw() + ofs;
		request.dst_size = needed;
		if (!basis_transcode_level(request)) {
			ERR_PRINT(vformat("BasisUniversal cannot unpack level %d.", i));
			break;
		}
	}

	image = Image::create_from_data(width, height, levels > 1, format, data);
	if (choice.ra_to_rg) {
		image->convert_ra_rgba8_to_rg();
	}
	if (choice.convert_to != Image::FORMAT_MAX) {
		image->convert(choice.convert_to);
	}
	if (OS::get_singleton() && OS::get_singleton()->is_stdout_verbose()) {
		print_line(vformat("BasisU: Transcoding a %dx%d image with %d mipmaps into %s took %d ms.",
				image->get_width(), image->get_height(), image->get_mipmap_count(), Image::get_format_name(format), int(OS::get_singleton()->get_ticks_msec() - start_time)));
	}
	return image;
}

Ref<Image> basis_universal_unpacker(const Vector<uint8_t> &p_buffer) {
	return basis_universal_unpacker_ptr(p_buffer.ptr(), p_buffer.size());
}
