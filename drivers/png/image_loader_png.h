#pragma once

#include "core/io/image_loader.h"

// Loads ".png" files and provides the lossless "PNG " pack form of images.
class ImageLoaderPNG : public ImageFormatLoader {
	GDCLASS(ImageLoaderPNG, ImageFormatLoader);

	static Ref<Image> lossless_unpack_png(const Vector<uint8_t> &p_data);
	static Vector<uint8_t> lossless_pack_png(const Ref<Image> &p_image);
	static Ref<Image> load_mem_png(const uint8_t *p_png, int p_size);
	static Ref<Image> unpack_mem_png(const uint8_t *p_png, int p_size);

public:
	Error load_image(Ref<Image> p_image, Ref<FileAccess> f, BitField<ImageFormatLoader::LoaderFlags> p_flags, float p_scale) override;
	void get_recognized_extensions(List<String> *p_extensions) const override;
	ImageLoaderPNG();
};
