#pragma once

#include "core/io/file_access.h"
#include "core/io/image.h"
#include "core/io/resource_loader.h"
#include "modules/basis_universal/basis_transcoder.h"

#include <functional>

// Loads Khronos texture files (KTX 1 and KTX 2) holding one 2D image with
// optional mipmaps, as an ImageTexture.
class ResourceFormatKTX : public ResourceFormatLoader {
	GDCLASS(ResourceFormatKTX, ResourceFormatLoader);

public:
	Ref<Resource> load(const String &p_path, const String &p_original_path = "", Error *r_error = nullptr, bool p_use_sub_threads = false, float *r_progress = nullptr, CacheMode p_cache_mode = CACHE_MODE_REUSE) override;
	void get_recognized_extensions(List<String> *p_extensions) const override;
	bool handles_type(const String &p_type) const override;
	String get_resource_type(const String &p_path) const override;

	ResourceFormatKTX();
};

// Decodes a KTX file; r_error becomes OK on success and is left alone on failure.
Ref<Image> load_from_file_access(Ref<FileAccess> p_file, Error *r_error);
Ref<Image> _ktx_mem_loader_func(const uint8_t *p_data, int p_size);

// The image format (and whether its data is sRGB) of a KTX 1 OpenGL internal
// format or a KTX 2 Vulkan format; FORMAT_MAX when unsupported.
Image::Format ktx1_gl_format_to_image(uint32_t p_gl_format, bool &r_srgb);
Image::Format ktx2_vk_format_to_image(uint32_t p_vk_format, bool &r_srgb);

// The transcoding target for a Basis Universal KTX 2 payload with the given
// component count; BASIS_TARGET_MAX when the count is invalid.
BasisTranscodeTarget ktx2_basis_target(int p_components, bool p_srgb, const std::function<bool(const char *)> &p_has_feature);
