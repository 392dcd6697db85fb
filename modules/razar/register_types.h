#pragma once

#include "modules/register_module_types.h"

void initialize_razar_module(ModuleInitializationLevel p_level);
void uninitialize_razar_module(ModuleInitializationLevel p_level);
