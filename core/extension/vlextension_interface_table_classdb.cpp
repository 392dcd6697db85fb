#include "core/extension/vlextension_interface_table_families.h"

// The classdb family of interface functions.

namespace VLExtensionInterfaceTable {

namespace {

const Field classdb_register_extension_class_arguments[] = {
	{ "p_library", "VLExtensionClassLibraryPtr" },
	{ "p_class_name", "VLExtensionConstStringNamePtr" },
	{ "p_parent_class_name", "VLExtensionConstStringNamePtr" },
	{ "p_extension_funcs", "const VLExtensionClassCreationInfo*" },
};

const Field classdb_register_extension_class2_arguments[] = {
	{ "p_library", "VLExtensionClassLibraryPtr" },
	{ "p_class_name", "VLExtensionConstStringNamePtr" },
	{ "p_parent_class_name", "VLExtensionConstStringNamePtr" },
	{ "p_extension_funcs", "const VLExtensionClassCreationInfo2*" },
};

const Field classdb_register_extension_class3_arguments[] = {
	{ "p_library", "VLExtensionClassLibraryPtr" },
	{ "p_class_name", "VLExtensionConstStringNamePtr" },
	{ "p_parent_class_name", "VLExtensionConstStringNamePtr" },
	{ "p_extension_funcs", "const VLExtensionClassCreationInfo3*" },
};

const Field classdb_register_extension_class4_arguments[] = {
	{ "p_library", "VLExtensionClassLibraryPtr" },
	{ "p_class_name", "VLExtensionConstStringNamePtr" },
	{ "p_parent_class_name", "VLExtensionConstStringNamePtr" },
	{ "p_extension_funcs", "const VLExtensionClassCreationInfo4*" },
};

const Field classdb_register_extension_class5_arguments[] = {
	{ "p_library", "VLExtensionClassLibraryPtr" },
	{ "p_class_name", "VLExtensionConstStringNamePtr" },
	{ "p_parent_class_name", "VLExtensionConstStringNamePtr" },
	{ "p_extension_funcs", "const VLExtensionClassCreationInfo5*" },
};

const Field classdb_register_extension_class_method_arguments[] = {
	{ "p_library", "VLExtensionClassLibraryPtr" },
	{ "p_class_name", "VLExtensionConstStringNamePtr" },
	{ "p_method_info", "const VLExtensionClassMethodInfo*" },
};

const Field classdb_register_extension_class_virtual_method_arguments[] = {
	{ "p_library", "VLExtensionClassLibraryPtr" },
	{ "p_class_name", "VLExtensionConstStringNamePtr" },
	{ "p_method_info", "const VLExtensionClassVirtualMethodInfo*" },
};

const Field classdb_register_extension_class_integer_constant_arguments[] = {
	{ "p_library", "VLExtensionClassLibraryPtr" },
	{ "p_class_name", "VLExtensionConstStringNamePtr" },
	{ "p_enum_name", "VLExtensionConstStringNamePtr" },
	{ "p_constant_name", "VLExtensionConstStringNamePtr" },
	{ "p_constant_value", "VLExtensionInt" },
	{ "p_is_bitfield", "VLExtensionBool" },
};

const Field classdb_register_extension_class_property_arguments[] = {
	{ "p_library", "VLExtensionClassLibraryPtr" },
	{ "p_class_name", "VLExtensionConstStringNamePtr" },
	{ "p_info", "const VLExtensionPropertyInfo*" },
	{ "p_setter", "VLExtensionConstStringNamePtr" },
	{ "p_getter", "VLExtensionConstStringNamePtr" },
};

const Field classdb_register_extension_class_property_indexed_arguments[] = {
	{ "p_library", "VLExtensionClassLibraryPtr" },
	{ "p_class_name", "VLExtensionConstStringNamePtr" },
	{ "p_info", "const VLExtensionPropertyInfo*" },
	{ "p_setter", "VLExtensionConstStringNamePtr" },
	{ "p_getter", "VLExtensionConstStringNamePtr" },
	{ "p_index", "VLExtensionInt" },
};

const Field classdb_register_extension_class_property_group_arguments[] = {
	{ "p_library", "VLExtensionClassLibraryPtr" },
	{ "p_class_name", "VLExtensionConstStringNamePtr" },
	{ "p_group_name", "VLExtensionConstStringPtr" },
	{ "p_prefix", "VLExtensionConstStringPtr" },
};

const Field classdb_register_extension_class_property_subgroup_arguments[] = {
	{ "p_library", "VLExtensionClassLibraryPtr" },
	{ "p_class_name", "VLExtensionConstStringNamePtr" },
	{ "p_subgroup_name", "VLExtensionConstStringPtr" },
	{ "p_prefix", "VLExtensionConstStringPtr" },
};

const Field classdb_register_extension_class_signal_arguments[] = {
	{ "p_library", "VLExtensionClassLibraryPtr" },
	{ "p_class_name", "VLExtensionConstStringNamePtr" },
	{ "p_signal_name", "VLExtensionConstStringNamePtr" },
	{ "p_argument_info", "const VLExtensionPropertyInfo*" },
	{ "p_argument_count", "VLExtensionInt" },
};

const Field classdb_unregister_extension_class_arguments[] = {
	{ "p_library", "VLExtensionClassLibraryPtr" },
	{ "p_class_name", "VLExtensionConstStringNamePtr" },
};

const Field get_library_path_arguments[] = {
	{ "p_library", "VLExtensionClassLibraryPtr" },
	{ "r_path", "VLExtensionUninitializedStringPtr" },
};

const Field editor_register_get_classes_used_callback_arguments[] = {
	{ "p_library", "VLExtensionClassLibraryPtr" },
	{ "p_callback", "VLExtensionEditorGetClassesUsedCallback" },
};

const Field register_main_loop_callbacks_arguments[] = {
	{ "p_library", "VLExtensionClassLibraryPtr" },
	{ "p_callbacks", "const VLExtensionMainLoopCallbacks*" },
};

const Function functions[] = {
	{ "classdb_register_extension_class", nullptr, nullptr, classdb_register_extension_class_arguments, 4, "Registers an extension class in the ClassDB.", "4.1", { "4.2", nullptr, "classdb_register_extension_class5" }, nullptr, nullptr },
	{ "classdb_register_extension_class2", nullptr, nullptr, classdb_register_extension_class2_arguments, 4, "Registers an extension class in the ClassDB.", "4.2", { "4.3", nullptr, "classdb_register_extension_class5" }, nullptr, nullptr },
	{ "classdb_register_extension_class3", nullptr, nullptr, classdb_register_extension_class3_arguments, 4, "Registers an extension class in the ClassDB.", "4.3", { "4.4", nullptr, "classdb_register_extension_class5" }, nullptr, nullptr },
	{ "classdb_register_extension_class4", nullptr, nullptr, classdb_register_extension_class4_arguments, 4, "Registers an extension class in the ClassDB.", "4.4", { "4.5", nullptr, "classdb_register_extension_class5" }, nullptr, nullptr },
	{ "classdb_register_extension_class5", nullptr, nullptr, classdb_register_extension_class5_arguments, 4, "Registers an extension class in the ClassDB.", "4.5", {}, nullptr, nullptr },
	{ "classdb_register_extension_class_method", nullptr, nullptr, classdb_register_extension_class_method_arguments, 3, "Registers a method on an extension class in the ClassDB.", "4.1", {}, nullptr, nullptr },
	{ "classdb_register_extension_class_virtual_method", nullptr, nullptr, classdb_register_extension_class_virtual_method_arguments, 3, "Registers a virtual method on an extension class in ClassDB, that can be implemented by scripts or other extensions.", "4.3", {}, nullptr, nullptr },
	{ "classdb_register_extension_class_integer_constant", nullptr, nullptr, classdb_register_extension_class_integer_constant_arguments, 6, "Registers an integer constant on an extension class in the ClassDB.", "4.1", {}, nullptr, nullptr },
	{ "classdb_register_extension_class_property", nullptr, nullptr, classdb_register_extension_class_property_arguments, 5, "Registers a property on an extension class in the ClassDB.", "4.1", {}, nullptr, nullptr },
	{ "classdb_register_extension_class_property_indexed", nullptr, nullptr, classdb_register_extension_class_property_indexed_arguments, 6, "Registers an indexed property on an extension class in the ClassDB.", "4.2", {}, nullptr, nullptr },
	{ "classdb_register_extension_class_property_group", nullptr, nullptr, classdb_register_extension_class_property_group_arguments, 4, "Registers a property group on an extension class in the ClassDB.", "4.1", {}, nullptr, nullptr },
	{ "classdb_register_extension_class_property_subgroup", nullptr, nullptr, classdb_register_extension_class_property_subgroup_arguments, 4, "Registers a property subgroup on an extension class in the ClassDB.", "4.1", {}, nullptr, nullptr },
	{ "classdb_register_extension_class_signal", nullptr, nullptr, classdb_register_extension_class_signal_arguments, 5, "Registers a signal on an extension class in the ClassDB.", "4.1", {}, nullptr, nullptr },
	{ "classdb_unregister_extension_class", nullptr, nullptr, classdb_unregister_extension_class_arguments, 2, "Unregisters an extension class in the ClassDB.", "4.1", {}, nullptr, nullptr },
	{ "get_library_path", nullptr, nullptr, get_library_path_arguments, 2, "Gets the path to the current VLExtension library.", "4.1", {}, nullptr, nullptr },
	{ "editor_register_get_classes_used_callback", nullptr, nullptr, editor_register_get_classes_used_callback_arguments, 2, "Registers a callback that Vorel can call to get the list of all classes (from ClassDB) that may be used by the calling VLExtension.", "4.5", {}, nullptr, nullptr },
	{ "register_main_loop_callbacks", nullptr, nullptr, register_main_loop_callbacks_arguments, 2, "Registers callbacks to be called at different phases of the main loop.", "4.5", {}, nullptr, nullptr },
};

} // namespace

const Function *get_classdb_functions(size_t &r_count) {
	r_count = sizeof(functions) / sizeof(functions[0]);
	return functions;
}

} // namespace VLExtensionInterfaceTable
