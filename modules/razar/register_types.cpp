#include "modules/razar/register_types.h"

void initialize_razar_module(ModuleInitializationLevel p_level) {
	// No RenderingDevice yet: the GPU compression hooks stay unset and the CPU compressors serve.
}

void uninitialize_razar_module(ModuleInitializationLevel p_level) {
}
