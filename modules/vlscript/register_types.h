#pragma once

#include "modules/register_module_types.h"

void initialize_vlscript_module(ModuleInitializationLevel p_level);
void uninitialize_vlscript_module(ModuleInitializationLevel p_level);
