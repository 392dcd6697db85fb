#include "modules/ktx/register_types.h"

#include "modules/ktx/texture_loader_ktx.h"

static Ref<ResourceFormatKTX> resource_loader_ktx;

void initialize_ktx_module(ModuleInitializationLevel p_level) {
	if (p_level != MODULE_INITIALIZATION_LEVEL_SCENE) {
		return;
	}
	resource_loader_ktx.instantiate();
	ResourceLoader::add_resource_format_loader(resource_loader_ktx, false);
}

void uninitialize_ktx_module(ModuleInitializationLevel p_level) {
	if (p_level != MODULE_INITIALIZATION_LEVEL_SCENE) {
		return;
	}
	ResourceLoader::remove_resource_format_loader(resource_loader_ktx);
	resource_loader_ktx.unref();
}
