#include "core/extension/vlextension_interface_table_families.h"

// The object family of interface functions.

namespace VLExtensionInterfaceTable {

namespace {

const Field object_method_bind_call_arguments[] = {
	{ "p_method_bind", "VLExtensionMethodBindPtr" },
	{ "p_instance", "VLExtensionObjectPtr" },
	{ "p_args", "const VLExtensionConstVariantPtr*" },
	{ "p_arg_count", "VLExtensionInt" },
	{ "r_ret", "VLExtensionUninitializedVariantPtr" },
	{ "r_error", "VLExtensionCallError*" },
};

const Field object_method_bind_ptrcall_arguments[] = {
	{ "p_method_bind", "VLExtensionMethodBindPtr" },
	{ "p_instance", "VLExtensionObjectPtr" },
	{ "p_args", "const VLExtensionConstTypePtr*" },
	{ "r_ret", "VLExtensionTypePtr" },
};

const Field object_destroy_arguments[] = {
	{ "p_o", "VLExtensionObjectPtr" },
};

const Field global_get_singleton_arguments[] = {
	{ "p_name", "VLExtensionConstStringNamePtr" },
};

const Field object_get_instance_binding_arguments[] = {
	{ "p_o", "VLExtensionObjectPtr" },
	{ "p_token", "void*" },
	{ "p_callbacks", "const VLExtensionInstanceBindingCallbacks*" },
};

const Field object_set_instance_binding_arguments[] = {
	{ "p_o", "VLExtensionObjectPtr" },
	{ "p_token", "void*" },
	{ "p_binding", "void*" },
	{ "p_callbacks", "const VLExtensionInstanceBindingCallbacks*" },
};

const Field object_free_instance_binding_arguments[] = {
	{ "p_o", "VLExtensionObjectPtr" },
	{ "p_token", "void*" },
};

const Field object_set_instance_arguments[] = {
	{ "p_o", "VLExtensionObjectPtr" },
	{ "p_classname", "VLExtensionConstStringNamePtr" },
	{ "p_instance", "VLExtensionClassInstancePtr" },
};

const Field object_get_class_name_arguments[] = {
	{ "p_object", "VLExtensionConstObjectPtr" },
	{ "p_library", "VLExtensionClassLibraryPtr" },
	{ "r_class_name", "VLExtensionUninitializedStringNamePtr" },
};

const Field object_cast_to_arguments[] = {
	{ "p_object", "VLExtensionConstObjectPtr" },
	{ "p_class_tag", "void*" },
};

const Field object_get_instance_from_id_arguments[] = {
	{ "p_instance_id", "VLObjectInstanceID" },
};

const Field object_get_instance_id_arguments[] = {
	{ "p_object", "VLExtensionConstObjectPtr" },
};

const Field object_has_script_method_arguments[] = {
	{ "p_object", "VLExtensionConstObjectPtr" },
	{ "p_method", "VLExtensionConstStringNamePtr" },
};

const Field object_call_script_method_arguments[] = {
	{ "p_object", "VLExtensionObjectPtr" },
	{ "p_method", "VLExtensionConstStringNamePtr" },
	{ "p_args", "const VLExtensionConstVariantPtr*" },
	{ "p_argument_count", "VLExtensionInt" },
	{ "r_return", "VLExtensionUninitializedVariantPtr" },
	{ "r_error", "VLExtensionCallError*" },
};

const Field ref_get_object_arguments[] = {
	{ "p_ref", "VLExtensionConstRefPtr" },
};

const Field ref_set_object_arguments[] = {
	{ "p_ref", "VLExtensionRefPtr" },
	{ "p_object", "VLExtensionObjectPtr" },
};

const Field callable_custom_create_arguments[] = {
	{ "r_callable", "VLExtensionUninitializedTypePtr" },
	{ "p_callable_custom_info", "VLExtensionCallableCustomInfo*" },
};

const Field callable_custom_create2_arguments[] = {
	{ "r_callable", "VLExtensionUninitializedTypePtr" },
	{ "p_callable_custom_info", "VLExtensionCallableCustomInfo2*" },
};

const Field callable_custom_get_userdata_arguments[] = {
	{ "p_callable", "VLExtensionConstTypePtr" },
	{ "p_token", "void*" },
};

const Field classdb_construct_object_arguments[] = {
	{ "p_classname", "VLExtensionConstStringNamePtr" },
};

const Field classdb_construct_object2_arguments[] = {
	{ "p_classname", "VLExtensionConstStringNamePtr" },
};

const Field classdb_get_method_bind_arguments[] = {
	{ "p_classname", "VLExtensionConstStringNamePtr" },
	{ "p_methodname", "VLExtensionConstStringNamePtr" },
	{ "p_hash", "VLExtensionInt" },
};

const Field classdb_get_class_tag_arguments[] = {
	{ "p_classname", "VLExtensionConstStringNamePtr" },
};

const Field editor_add_plugin_arguments[] = {
	{ "p_class_name", "VLExtensionConstStringNamePtr" },
};

const Field editor_remove_plugin_arguments[] = {
	{ "p_class_name", "VLExtensionConstStringNamePtr" },
};

const Field editor_help_load_xml_from_utf8_chars_arguments[] = {
	{ "p_data", "const char*" },
};

const Field editor_help_load_xml_from_utf8_chars_and_len_arguments[] = {
	{ "p_data", "const char*" },
	{ "p_size", "VLExtensionInt" },
};

const Field image_ptrw_arguments[] = {
	{ "p_instance", "VLExtensionObjectPtr" },
};

const Field image_ptr_arguments[] = {
	{ "p_instance", "VLExtensionObjectPtr" },
};

const Function functions[] = {
	{ "object_method_bind_call", nullptr, nullptr, object_method_bind_call_arguments, 6, "Calls a method on an Object.", "4.1", {}, nullptr, nullptr },
	{ "object_method_bind_ptrcall", nullptr, nullptr, object_method_bind_ptrcall_arguments, 4, "Calls a method on an Object (using a \"ptrcall\").", "4.1", {}, nullptr, nullptr },
	{ "object_destroy", nullptr, nullptr, object_destroy_arguments, 1, "Destroys an Object.", "4.1", {}, nullptr, nullptr },
	{ "global_get_singleton", "VLExtensionObjectPtr", nullptr, global_get_singleton_arguments, 1, "Gets a global singleton by name.", "4.1", {}, nullptr, nullptr },
	{ "object_get_instance_binding", "void*", nullptr, object_get_instance_binding_arguments, 3, "Gets a pointer representing an Object's instance binding.", "4.1", {}, nullptr, nullptr },
	{ "object_set_instance_binding", nullptr, nullptr, object_set_instance_binding_arguments, 4, "Sets an Object's instance binding.", "4.1", {}, nullptr, nullptr },
	{ "object_free_instance_binding", nullptr, nullptr, object_free_instance_binding_arguments, 2, "Free an Object's instance binding.", "4.2", {}, nullptr, nullptr },
	{ "object_set_instance", nullptr, nullptr, object_set_instance_arguments, 3, "Sets an extension class instance on a Object.", "4.1", {}, nullptr, nullptr },
	{ "object_get_class_name", "VLExtensionBool", nullptr, object_get_class_name_arguments, 3, "Gets the class name of an Object.", "4.1", {}, nullptr, nullptr },
	{ "object_cast_to", "VLExtensionObjectPtr", nullptr, object_cast_to_arguments, 2, "Casts an Object to a different type.", "4.1", {}, nullptr, nullptr },
	{ "object_get_instance_from_id", "VLExtensionObjectPtr", nullptr, object_get_instance_from_id_arguments, 1, "Gets an Object by its instance ID.", "4.1", {}, nullptr, nullptr },
	{ "object_get_instance_id", "VLObjectInstanceID", nullptr, object_get_instance_id_arguments, 1, "Gets the instance ID from an Object.", "4.1", {}, nullptr, nullptr },
	{ "object_has_script_method", "VLExtensionBool", nullptr, object_has_script_method_arguments, 2, "Checks if this object has a script with the given method.", "4.3", {}, nullptr, nullptr },
	{ "object_call_script_method", nullptr, nullptr, object_call_script_method_arguments, 6, "Call the given script method on this object.", "4.3", {}, nullptr, nullptr },
	{ "ref_get_object", "VLExtensionObjectPtr", nullptr, ref_get_object_arguments, 1, "Gets the Object from a reference.", "4.1", {}, nullptr, nullptr },
	{ "ref_set_object", nullptr, nullptr, ref_set_object_arguments, 2, "Sets the Object referred to by a reference.", "4.1", {}, nullptr, nullptr },
	{ "callable_custom_create", nullptr, nullptr, callable_custom_create_arguments, 2, "Creates a custom Callable object from a function pointer.", "4.2", { "4.3", nullptr, "callable_custom_create2" }, nullptr, nullptr },
	{ "callable_custom_create2", nullptr, nullptr, callable_custom_create2_arguments, 2, "Creates a custom Callable object from a function pointer.", "4.3", {}, nullptr, nullptr },
	{ "callable_custom_get_userdata", "void*", nullptr, callable_custom_get_userdata_arguments, 2, "Retrieves the userdata pointer from a custom Callable.", "4.2", {}, nullptr, "VLExtensionInterfaceCallableCustomGetUserData" },
	{ "classdb_construct_object", "VLExtensionObjectPtr", nullptr, classdb_construct_object_arguments, 1, "Constructs an Object of the requested class.", "4.1", { "4.4", nullptr, "classdb_construct_object2" }, nullptr, nullptr },
	{ "classdb_construct_object2", "VLExtensionObjectPtr", nullptr, classdb_construct_object2_arguments, 1, "Constructs an Object of the requested class.", "4.4", {}, nullptr, nullptr },
	{ "classdb_get_method_bind", "VLExtensionMethodBindPtr", nullptr, classdb_get_method_bind_arguments, 3, "Gets a pointer to the MethodBind in ClassDB for the given class, method and hash.", "4.1", {}, nullptr, nullptr },
	{ "classdb_get_class_tag", "void*", nullptr, classdb_get_class_tag_arguments, 1, "Gets a pointer uniquely identifying the given built-in class in the ClassDB.", "4.1", {}, nullptr, nullptr },
	{ "editor_add_plugin", nullptr, nullptr, editor_add_plugin_arguments, 1, "Adds an editor plugin.", "4.1", {}, nullptr, nullptr },
	{ "editor_remove_plugin", nullptr, nullptr, editor_remove_plugin_arguments, 1, "Removes an editor plugin.", "4.1", {}, nullptr, nullptr },
	{ "editor_help_load_xml_from_utf8_chars", nullptr, nullptr, editor_help_load_xml_from_utf8_chars_arguments, 1, "Loads new XML-formatted documentation data in the editor.", "4.3", {}, nullptr, "VLExtensionsInterfaceEditorHelpLoadXmlFromUtf8Chars" },
	{ "editor_help_load_xml_from_utf8_chars_and_len", nullptr, nullptr, editor_help_load_xml_from_utf8_chars_and_len_arguments, 2, "Loads new XML-formatted documentation data in the editor.", "4.3", {}, nullptr, "VLExtensionsInterfaceEditorHelpLoadXmlFromUtf8CharsAndLen" },
	{ "image_ptrw", "uint8_t*", nullptr, image_ptrw_arguments, 1, "Returns writable pointer to internal Image buffer.", "4.3", {}, nullptr, nullptr },
	{ "image_ptr", "const uint8_t*", nullptr, image_ptr_arguments, 1, "Returns read only pointer to internal Image buffer.", "4.3", {}, nullptr, nullptr },
};

} // namespace

const Function *get_object_functions(size_t &r_count) {
	r_count = sizeof(functions) / sizeof(functions[0]);
	return functions;
}

} // namespace VLExtensionInterfaceTable
