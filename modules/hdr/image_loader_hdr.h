#pragma once

#include "core/io/image_loader.h"

// Reads Radiance RGBE (".hdr") files into RGBE9995 images.
class ImageLoaderHDR : public ImageFormatLoader {
	GDCLASS(ImageLoaderHDR, ImageFormatLoader);

public:
	Error load_image(Ref<Image> p_image, Ref<FileAccess> f, BitField<ImageFormatLoader::LoaderFlags> p_flags, float p_scale) override;
	void get_recognized_extensions(List<String> *p_extensions) const override;
};
