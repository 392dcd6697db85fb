#include "modules/register_module_types.h"

// Every module folder's register_types.h, and one VOREL_MODULE(name) entry
// per module in the fixed module order; generated at configure time.
#include "modules/modules_includes.gen.inc"

void initialize_modules(ModuleInitializationLevel p_level) {
#define VOREL_MODULE(m_name) initialize_##m_name##_module(p_level);
#include "modules/modules_list.gen.inc"
#undef VOREL_MODULE
}

void uninitialize_modules(ModuleInitializationLevel p_level) {
#define VOREL_MODULE(m_name) uninitialize_##m_name##_module(p_level);
#include "modules/modules_list.gen.inc"
#undef VOREL_MODULE
}
