#pragma once

#include "core/io/image_loader.h"

#include <cstdint>

// Reads ".jpg" and ".jpeg" files; constructing one installs the Image JPEG hooks.
class ImageLoaderLibJPEGTurbo : public ImageFormatLoader {
	GDCLASS(ImageLoaderLibJPEGTurbo, ImageFormatLoader);

public:
	Error load_image(Ref<Image> p_image, Ref<FileAccess> f, BitField<ImageFormatLoader::LoaderFlags> p_flags, float p_scale) override;
	void get_recognized_extensions(List<String> *p_extensions) const override;
	ImageLoaderLibJPEGTurbo();
};

// Decodes JPEG bytes into p_image (L8 or RGB8).
Error jpeg_turbo_load_image_from_buffer(Image *p_image, const uint8_t *p_buffer, int p_buffer_len);

// The sample precision from the frame header, or 0 when none comes before the scan.
int jpeg_frame_precision(const uint8_t *p_buffer, int p_buffer_len);
