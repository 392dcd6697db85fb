#include "modules/jpg/register_types.h"

#include "modules/jpg/image_loader_libjpeg_turbo.h"

static Ref<ImageLoaderLibJPEGTurbo> image_loader_libjpeg_turbo;

void initialize_jpg_module(ModuleInitializationLevel p_level) {
	if (p_level != MODULE_INITIALIZATION_LEVEL_SCENE) {
		return;
	}
	image_loader_libjpeg_turbo.instantiate();
	ImageLoader::add_image_format_loader(image_loader_libjpeg_turbo);
}

void uninitialize_jpg_module(ModuleInitializationLevel p_level) {
	if (p_level != MODULE_INITIALIZATION_LEVEL_SCENE) {
		return;
	}
	ImageLoader::remove_image_format_loader(image_loader_libjpeg_turbo);
	image_loader_libjpeg_turbo.unref();
}
