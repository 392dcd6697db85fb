#include "modules/webp/image_loader_webp.h"

#include "core/error/error_macros.h"
#include "core/io/file_access.h"
#include "core/io/image_codec_utils.h"
#include "modules/webp/webp_common.h"

static Ref<Image> _webp_mem_loader_func(const uint8_t *p_webp, int p_size) {
	Ref<Image> img;
	img.instantiate();
	Error err = WebPCommon::webp_load_image_from_buffer(img.ptr(), p_webp, p_size);
	ERR_FAIL_COND_V(err, Ref<Image>());
	return img;
}

Error ImageLoaderWebP::load_image(Ref<Image> p_image, Ref<FileAccess> f, BitField<ImageFormatLoader::LoaderFlags> p_flags, float p_scale) {
	const uint64_t src_image_len = f->get_length();
	ERR_FAIL_COND_V(src_image_len == 0, ERR_FILE_CORRUPT);
	Vector<uint8_t> src_image;
	Error err = read_image_file_bytes(f, src_image_len, src_image);
	if (err) {
		return err;
	}
	return WebPCommon::webp_load_image_from_buffer(p_image.ptr(), src_image.ptr(), int(src_image_len));
}

void ImageLoaderWebP::get_recognized_extensions(List<String> *p_extensions) const {
	p_extensions->push_back("webp");
}

ImageLoaderWebP::ImageLoaderWebP() {
	Image::_webp_mem_loader_func = _webp_mem_loader_func;
	Image::webp_lossy_packer = WebPCommon::_webp_lossy_pack;
	Image::webp_lossless_packer = WebPCommon::_webp_lossless_pack;
	Image::webp_unpacker = WebPCommon::_webp_unpack;
}
