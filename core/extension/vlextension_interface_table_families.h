#pragma once

// The function families of the interface table, each in its own file.

#include "core/extension/vlextension_interface_table.h"

namespace VLExtensionInterfaceTable {

const Function *get_core_functions(size_t &r_count);
const Function *get_variant_functions(size_t &r_count);
const Function *get_string_functions(size_t &r_count);
const Function *get_containers_functions(size_t &r_count);
const Function *get_script_functions(size_t &r_count);
const Function *get_object_functions(size_t &r_count);
const Function *get_classdb_functions(size_t &r_count);

} // namespace VLExtensionInterfaceTable
