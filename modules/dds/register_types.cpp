#include "modules/dds/register_types.h"

#include "modules/dds/image_saver_dds.h"
#include "modules/dds/texture_loader_dds.h"

void initialize_dds_module(ModuleInitializationLevel p_level) {
	if (p_level != MODULE_INITIALIZATION_LEVEL_SCENE) {
		return;
	}
	Image::_dds_mem_loader_func = load_mem_dds;
	Image::save_dds_func = save_dds;
	Image::save_dds_buffer_func = save_dds_buffer;
}

void uninitialize_dds_module(ModuleInitializationLevel p_level) {
	if (p_level != MODULE_INITIALIZATION_LEVEL_SCENE) {
		return;
	}
	// The memory hook stays set; the save hooks are cleared.
	Image::save_dds_func = nullptr;
	Image::save_dds_buffer_func = nullptr;
}
