#include "modules/webp/webp_common.h"

#include "core/error/error_macros.h"
#include "core/io/image_codec_utils.h"
#include "core/math/math_funcs.h"

#include <webp/decode.h>
#include <webp/encode.h>

#include <cstring>

namespace WebPCommon {

// The encoder settings "rendering/textures/webp_compression/compression_method"
// (effort, 0..6) and "rendering/textures/webp_compression/lossless_compression_factor"
// (0..100), at their defaults: the project settings are not read here yet.
static int compression_method() {
	return CLAMP(2, 0, 6);
}

static float lossless_compression_factor() {
	return CLAMP(25.0f, 0.0f, 100.0f);
}

Vector<uint8_t> _webp_lossy_pack(const Ref<Image> &p_image, float p_quality) {
	ERR_FAIL_COND_V(p_image.is_null() || p_image->is_empty(), Vector<uint8_t>());
	return _webp_packer(p_image, CLAMP(p_quality * 100.0f, 0.0f, 100.0f), false);
}

Vector<uint8_t> _webp_lossless_pack(const Ref<Image> &p_image) {
	ERR_FAIL_COND_V(p_image.is_null() || p_image->is_empty(), Vector<uint8_t>());
	return _webp_packer(p_image, lossless_compression_factor(), true);
}

Vector<uint8_t> _webp_packer(const Ref<Image> &p_image, float p_quality, bool p_lossless) {
	const int method = compression_method();

	Ref<Image> img = p_image->duplicate(false);
	if (img->is_compressed()) {
		Error error = img->decompress();
		ERR_FAIL_COND_V_MSG(error != OK, Vector<uint8_t>(), "Couldn't decompress image.");
	}
	convert_to_rgb8_or_rgba8(img);

	WebPConfig config;
	WebPPicture pic;
	if (!WebPConfigInit(&config) || !WebPPictureInit(&pic)) {
		ERR_FAIL_V(Vector<uint8_t>());
	}

	WebPMemoryWriter wrt;
	if (p_lossless) {
		config.lossless = 1;
		config.exact = 1;
	}
	config.method = method;
	config.quality = p_quality;
	config.use_sharp_yuv = 1;
	pic.use_argb = 1;
	pic.width = img->get_width();
	pic.height = img->get_height();
	pic.writer = WebPMemoryWrite;
	pic.custom_ptr = &wrt;
	WebPMemoryWriterInit(&wrt);

	const Vector<uint8_t> data = img->get_data();
	bool success_import = false;
	if (img->get_format() == Image::FORMAT_RGB8) {
		success_import = WebPPictureImportRGB(&pic, data.ptr(), 3 * img->get_width());
	} else {
		success_import = WebPPictureImportRGBA(&pic, data.ptr(), 4 * img->get_width());
	}
	bool success_encode = false;
	if (success_import) {
		success_encode = WebPEncode(&config, &pic);
	}
	WebPPictureFree(&pic);

	if (!success_import || !success_encode) {
		WebPMemoryWriterClear(&wrt);
		ERR_FAIL_V_MSG(Vector<uint8_t>(), "WebP packing failed.");
	}

	Vector<uint8_t> dst;
	if (dst.resize(wrt.size) == OK) {
		memcpy(dst.ptrw(), wrt.mem, wrt.size);
	}
	WebPMemoryWriterClear(&wrt);
	return dst;
}

// Decodes into a new buffer; the size is checked against what an Image can hold.
static Error _decode(const uint8_t *p_buffer, size_t p_size, const WebPBitstreamFeatures &p_features, Vector<uint8_t> &r_data, Image::Format &r_format) {
	const int64_t width = p_features.width;
	const int64_t height = p_features.height;
	if (width <= 0 || height <= 0 || width > Image::MAX_WIDTH || height > Image::MAX_HEIGHT || width * height > Image::MAX_PIXELS) {
		return ERR_FILE_CORRUPT;
	}
	const int64_t channels = p_features.has_alpha ? 4 : 3;
	Error err = r_data.resize(width * height * channels);
	if (err) {
		return err;
	}
	uint8_t *dst = r_data.ptrw();
	const bool errdec = p_features.has_alpha
			? WebPDecodeRGBAInto(p_buffer, p_size, dst, r_data.size(), int(4 * width)) == nullptr
			: WebPDecodeRGBInto(p_buffer, p_size, dst, r_data.size(), int(3 * width)) == nullptr;
	r_format = p_features.has_alpha ? Image::FORMAT_RGBA8 : Image::FORMAT_RGB8;
	return errdec ? ERR_FILE_CORRUPT : OK;
}

Ref<Image> _webp_unpack(const Vector<uint8_t> &p_buffer) {
	const int size = p_buffer.size();
	ERR_FAIL_COND_V(size <= 0, Ref<Image>());
	// Fewer than 12 bytes cannot hold the signature; read past the end as a mismatch.
	uint8_t r[12] = {};
	memcpy(r, p_buffer.ptr(), MIN(size, 12));
	ERR_FAIL_COND_V(r[0] != 'R' || r[1] != 'I' || r[2] != 'F' || r[3] != 'F' || r[8] != 'W' || r[9] != 'E' || r[10] != 'B' || r[11] != 'P', Ref<Image>());

	WebPBitstreamFeatures features;
	if (WebPGetFeatures(p_buffer.ptr(), size, &features) != VP8_STATUS_OK) {
		ERR_FAIL_V_MSG(Ref<Image>(), "Error unpacking WebP image.");
	}
	Vector<uint8_t> dst_image;
	Image::Format format;
	const Error errdec = _decode(p_buffer.ptr(), size, features, dst_image, format);
	ERR_FAIL_COND_V_MSG(errdec, Ref<Image>(), "Failed decoding WebP image.");

	return memnew(Image(features.width, features.height, false, format, dst_image));
}

Error webp_load_image_from_buffer(Image *p_image, const uint8_t *p_buffer, int p_buffer_len) {
	ERR_FAIL_NULL_V(p_image, ERR_INVALID_PARAMETER);
	WebPBitstreamFeatures features;
	if (p_buffer_len <= 0 || WebPGetFeatures(p_buffer, p_buffer_len, &features) != VP8_STATUS_OK) {
		ERR_FAIL_V(ERR_FILE_CORRUPT);
	}
	Vector<uint8_t> dst_image;
	Image::Format format;
	const Error errdec = _decode(p_buffer, p_buffer_len, features, dst_image, format);
	ERR_FAIL_COND_V_MSG(errdec, ERR_FILE_CORRUPT, "Failed decoding WebP image.");

	p_image->set_data(features.width, features.height, false, format, dst_image);
	return OK;
}

} // namespace WebPCommon
