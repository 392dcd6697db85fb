#pragma once

#include "core/object/ref_counted.h"
#include "core/templates/list.h"

class FileAccess;
class Image;

// Reads one or more image file formats into an Image.
class ImageFormatLoader : public RefCounted {
	GDCLASS(ImageFormatLoader, RefCounted);

public:
	enum LoaderFlags {
		FLAG_NONE = 0,
		FLAG_FORCE_LINEAR = 1,
		FLAG_CONVERT_COLORS = 2,
	};

protected:
	static void _bind_methods() {}

public:
	~ImageFormatLoader() override {}

	// The flags are a set of LoaderFlags bits.
	virtual Error load_image(Ref<Image> p_image, Ref<FileAccess> p_fileaccess, uint32_t p_flags = FLAG_NONE, float p_scale = 1.0) = 0;
	virtual void get_recognized_extensions(List<String> *p_extensions) const = 0;
};
