#include "core/extension/vlextension_interface_table_families.h"

// The script family of interface functions.

namespace VLExtensionInterfaceTable {

namespace {

const Field script_instance_create_arguments[] = {
	{ "p_info", "const VLExtensionScriptInstanceInfo*" },
	{ "p_instance_data", "VLExtensionScriptInstanceDataPtr" },
};

const Field script_instance_create2_arguments[] = {
	{ "p_info", "const VLExtensionScriptInstanceInfo2*" },
	{ "p_instance_data", "VLExtensionScriptInstanceDataPtr" },
};

const Field script_instance_create3_arguments[] = {
	{ "p_info", "const VLExtensionScriptInstanceInfo3*" },
	{ "p_instance_data", "VLExtensionScriptInstanceDataPtr" },
};

const Field placeholder_script_instance_create_arguments[] = {
	{ "p_language", "VLExtensionObjectPtr" },
	{ "p_script", "VLExtensionObjectPtr" },
	{ "p_owner", "VLExtensionObjectPtr" },
};

const Field placeholder_script_instance_update_arguments[] = {
	{ "p_placeholder", "VLExtensionScriptInstancePtr" },
	{ "p_properties", "VLExtensionConstTypePtr" },
	{ "p_values", "VLExtensionConstTypePtr" },
};

const Field object_get_script_instance_arguments[] = {
	{ "p_object", "VLExtensionConstObjectPtr" },
	{ "p_language", "VLExtensionObjectPtr" },
};

const Field object_set_script_instance_arguments[] = {
	{ "p_object", "VLExtensionObjectPtr" },
	{ "p_script_instance", "VLExtensionScriptInstanceDataPtr" },
};

const Function functions[] = {
	{ "script_instance_create", "VLExtensionScriptInstancePtr", nullptr, script_instance_create_arguments, 2, "Creates a script instance that contains the given info and instance data.", "4.1", { "4.2", nullptr, "script_instance_create3" }, nullptr, nullptr },
	{ "script_instance_create2", "VLExtensionScriptInstancePtr", nullptr, script_instance_create2_arguments, 2, "Creates a script instance that contains the given info and instance data.", "4.2", { "4.3", nullptr, "script_instance_create3" }, nullptr, nullptr },
	{ "script_instance_create3", "VLExtensionScriptInstancePtr", nullptr, script_instance_create3_arguments, 2, "Creates a script instance that contains the given info and instance data.", "4.3", {}, nullptr, nullptr },
	{ "placeholder_script_instance_create", "VLExtensionScriptInstancePtr", nullptr, placeholder_script_instance_create_arguments, 3, "Creates a placeholder script instance for a given script and instance.", "4.2", {}, nullptr, "VLExtensionInterfacePlaceHolderScriptInstanceCreate" },
	{ "placeholder_script_instance_update", nullptr, nullptr, placeholder_script_instance_update_arguments, 3, "Updates a placeholder script instance with the given properties and values.", "4.2", {}, nullptr, "VLExtensionInterfacePlaceHolderScriptInstanceUpdate" },
	{ "object_get_script_instance", "VLExtensionScriptInstanceDataPtr", nullptr, object_get_script_instance_arguments, 2, "Get the script instance data attached to this object.", "4.2", {}, nullptr, nullptr },
	{ "object_set_script_instance", nullptr, nullptr, object_set_script_instance_arguments, 2, "Set the script instance data attached to this object.", "4.5", {}, nullptr, nullptr },
};

} // namespace

const Function *get_script_functions(size_t &r_count) {
	r_count = sizeof(functions) / sizeof(functions[0]);
	return functions;
}

} // namespace VLExtensionInterfaceTable
