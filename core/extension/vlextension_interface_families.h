#pragma once

// Registration of the interface functions, one call per family.

void vlextension_setup_core_interface();
void vlextension_setup_variant_interface();
void vlextension_setup_string_interface();
void vlextension_setup_containers_interface();
void vlextension_setup_script_interface();
void vlextension_setup_object_interface();

#include "core/extension/vlextension_interface.h"
#include "core/variant/callable.h"

// Copies an engine call error into the record a library passed, if any.
inline void vlextension_copy_call_error(const Callable::CallError &p_error, VLExtensionCallError *r_error) {
	if (r_error) {
		r_error->error = VLExtensionCallErrorType(p_error.error);
		r_error->argument = p_error.argument;
		r_error->expected = p_error.expected;
	}
}

#define REGISTER_INTERFACE_FUNC(m_name) VLExtension::register_interface_function(#m_name, (VLExtensionInterfaceFunctionPtr) & vlextension_##m_name)
