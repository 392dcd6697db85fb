#pragma once

#include "core/io/image_loader.h"

// Reads OpenEXR (".exr") files into half-float or float images.
class ImageLoaderTinyEXR : public ImageFormatLoader {
	GDCLASS(ImageLoaderTinyEXR, ImageFormatLoader);

public:
	Error load_image(Ref<Image> p_image, Ref<FileAccess> f, BitField<ImageFormatLoader::LoaderFlags> p_flags, float p_scale) override;
	void get_recognized_extensions(List<String> *p_extensions) const override;

	// Decodes a whole file held in memory.
	static Error load_from_memory(Ref<Image> p_image, const uint8_t *p_data, uint64_t p_size, bool p_force_linear);

	ImageLoaderTinyEXR();
};

Ref<Image> _tinyexr_mem_loader_func(const uint8_t *p_data, int p_size);
