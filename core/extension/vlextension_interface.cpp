#include "core/extension/vlextension_interface.h"

#include "core/extension/vlextension.h"
#include "core/extension/vlextension_interface_families.h"
#include "core/object/class_db.h"
#include "core/os/memory.h"
#include "core/version.h"

// Version, memory, error printing and native structure sizes.

static void vlextension_get_vorel_version(VLExtensionVorelVersion *r_vorel_version) {
	r_vorel_version->major = VOREL_VERSION_MAJOR;
	r_vorel_version->minor = VOREL_VERSION_MINOR;
	r_vorel_version->patch = VOREL_VERSION_PATCH;
	r_vorel_version->string = VOREL_VERSION_FULL_NAME;
}

static void vlextension_get_vorel_version2(VLExtensionVorelVersion2 *r_vorel_version) {
	r_vorel_version->major = VOREL_VERSION_MAJOR;
	r_vorel_version->minor = VOREL_VERSION_MINOR;
	r_vorel_version->patch = VOREL_VERSION_PATCH;
	r_vorel_version->hex = VOREL_VERSION_HEX;
	r_vorel_version->status = VOREL_VERSION_STATUS;
	r_vorel_version->build = VOREL_VERSION_BUILD;
	r_vorel_version->hash = VOREL_VERSION_HASH;
	r_vorel_version->timestamp = VOREL_VERSION_TIMESTAMP;
	r_vorel_version->string = VOREL_VERSION_FULL_NAME;
}

static void *vlextension_mem_alloc(size_t p_bytes) {
	return Memory::alloc_static(p_bytes, false);
}

static void *vlextension_mem_realloc(void *p_ptr, size_t p_bytes) {
	return Memory::realloc_static(p_ptr, p_bytes, false);
}

static void vlextension_mem_free(void *p_ptr) {
	Memory::free_static(p_ptr, false);
}

static void *vlextension_mem_alloc2(size_t p_bytes, VLExtensionInterfaceBool p_pad_align) {
	return Memory::alloc_static(p_bytes, p_pad_align);
}

static void *vlextension_mem_realloc2(void *p_ptr, size_t p_bytes, VLExtensionInterfaceBool p_pad_align) {
	return Memory::realloc_static(p_ptr, p_bytes, p_pad_align);
}

static void vlextension_mem_free2(void *p_ptr, VLExtensionInterfaceBool p_pad_align) {
	Memory::free_static(p_ptr, p_pad_align);
}

static void vlextension_print_error(const char *p_description, const char *p_function, const char *p_file, int32_t p_line, VLExtensionInterfaceBool p_editor_notify) {
	_err_print_error(p_function, p_file, p_line, p_description, p_editor_notify, ERR_HANDLER_ERROR);
}

static void vlextension_print_error_with_message(const char *p_description, const char *p_message, const char *p_function, const char *p_file, int32_t p_line, VLExtensionInterfaceBool p_editor_notify) {
	_err_print_error(p_function, p_file, p_line, p_description, p_message, p_editor_notify, ERR_HANDLER_ERROR);
}

static void vlextension_print_warning(const char *p_description, const char *p_function, const char *p_file, int32_t p_line, VLExtensionInterfaceBool p_editor_notify) {
	_err_print_error(p_function, p_file, p_line, p_description, p_editor_notify, ERR_HANDLER_WARNING);
}

static void vlextension_print_warning_with_message(const char *p_description, const char *p_message, const char *p_function, const char *p_file, int32_t p_line, VLExtensionInterfaceBool p_editor_notify) {
	_err_print_error(p_function, p_file, p_line, p_description, p_message, p_editor_notify, ERR_HANDLER_WARNING);
}

static void vlextension_print_script_error(const char *p_description, const char *p_function, const char *p_file, int32_t p_line, VLExtensionInterfaceBool p_editor_notify) {
	_err_print_error(p_function, p_file, p_line, p_description, p_editor_notify, ERR_HANDLER_SCRIPT);
}

static void vlextension_print_script_error_with_message(const char *p_description, const char *p_message, const char *p_function, const char *p_file, int32_t p_line, VLExtensionInterfaceBool p_editor_notify) {
	_err_print_error(p_function, p_file, p_line, p_description, p_message, p_editor_notify, ERR_HANDLER_SCRIPT);
}

static uint64_t vlextension_get_native_struct_size(VLExtensionConstStringNamePtr p_name) {
	const StringName name = *reinterpret_cast<const StringName *>(p_name);
	return ClassDB::get_native_struct_size(name);
}

void vlextension_setup_core_interface() {
	REGISTER_INTERFACE_FUNC(get_vorel_version);
	REGISTER_INTERFACE_FUNC(get_vorel_version2);
	REGISTER_INTERFACE_FUNC(mem_alloc);
	REGISTER_INTERFACE_FUNC(mem_realloc);
	REGISTER_INTERFACE_FUNC(mem_free);
	REGISTER_INTERFACE_FUNC(mem_alloc2);
	REGISTER_INTERFACE_FUNC(mem_realloc2);
	REGISTER_INTERFACE_FUNC(mem_free2);
	REGISTER_INTERFACE_FUNC(print_error);
	REGISTER_INTERFACE_FUNC(print_error_with_message);
	REGISTER_INTERFACE_FUNC(print_warning);
	REGISTER_INTERFACE_FUNC(print_warning_with_message);
	REGISTER_INTERFACE_FUNC(print_script_error);
	REGISTER_INTERFACE_FUNC(print_script_error_with_message);
	REGISTER_INTERFACE_FUNC(get_native_struct_size);
}

void vlextension_setup_interface() {
	vlextension_setup_core_interface();
	vlextension_setup_variant_interface();
	vlextension_setup_string_interface();
	vlextension_setup_containers_interface();
	vlextension_setup_script_interface();
	vlextension_setup_object_interface();
}
