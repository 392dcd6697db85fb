#include "modules/basis_universal/register_types.h"

#include "core/config/project_settings.h"
#include "modules/basis_universal/image_compress_basisu.h"

void initialize_basis_universal_module(ModuleInitializationLevel p_level) {
	if (p_level != MODULE_INITIALIZATION_LEVEL_SCENE) {
		return;
	}
	basis_universal_init();
	GLOBAL_DEF(PropertyInfo(Variant::INT, "rendering/textures/basis_universal/rdo_dict_size", PROPERTY_HINT_RANGE, "64,65536,1"), 1024);
	GLOBAL_DEF("rendering/textures/basis_universal/zstd_supercompression", true);
	GLOBAL_DEF("rendering/textures/basis_universal/zstd_supercompression_level", 6);

	// No encoder is built, so the packer hook stays empty and callers report
	// that packing is unavailable.
	Image::basis_universal_unpacker = basis_universal_unpacker;
	Image::basis_universal_unpacker_ptr = basis_universal_unpacker_ptr;
}

void uninitialize_basis_universal_module(ModuleInitializationLevel p_level) {
	if (p_level != MODULE_INITIALIZATION_LEVEL_SCENE) {
		return;
	}
	Image::basis_universal_packer = nullptr;
	Image::basis_universal_unpacker = nullptr;
	Image::basis_universal_unpacker_ptr = nullptr;
}
