#include "modules/register_module_types.h"

#include "modules/bcdec/register_types.h"
#include "modules/bmp/register_types.h"
#include "modules/dds/register_types.h"
#include "modules/hdr/register_types.h"
#include "modules/jpg/register_types.h"
#include "modules/tga/register_types.h"
#include "modules/webp/register_types.h"

// The modules that are built in, in their call order. A module joins this
// list at its place in that order when it is added to the tree.
void initialize_modules(ModuleInitializationLevel p_level) {
	initialize_bcdec_module(p_level);
	initialize_bmp_module(p_level);
	initialize_dds_module(p_level);
	initialize_hdr_module(p_level);
	initialize_jpg_module(p_level);
	initialize_tga_module(p_level);
	initialize_webp_module(p_level);
}

void uninitialize_modules(ModuleInitializationLevel p_level) {
	uninitialize_bcdec_module(p_level);
	uninitialize_bmp_module(p_level);
	uninitialize_dds_module(p_level);
	uninitialize_hdr_module(p_level);
	uninitialize_jpg_module(p_level);
	uninitialize_tga_module(p_level);
	uninitialize_webp_module(p_level);
}
