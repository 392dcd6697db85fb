#pragma once

#include "core/io/image_loader.h"

// Reads ".webp" files; constructing one installs the Image WebP hooks.
class ImageLoaderWebP : public ImageFormatLoader {
	GDCLASS(ImageLoaderWebP, ImageFormatLoader);

public:
	Error load_image(Ref<Image> p_image, Ref<FileAccess> f, BitField<ImageFormatLoader::LoaderFlags> p_flags, float p_scale) override;
	void get_recognized_extensions(List<String> *p_extensions) const override;
	ImageLoaderWebP();
};
