#pragma once

#include "modules/vlscript/vlscript_function.h"

// Type descriptors the interpreter tests build their functions with.

inline VLScriptDataType typed(Variant::Type p_type) {
	VLScriptDataType type;
	type.kind = VLScriptDataType::BUILTIN;
	type.builtin_type = p_type;
	return type;
}

inline VLScriptDataType typed_array(Variant::Type p_element) {
	VLScriptDataType type = typed(Variant::ARRAY);
	type.set_container_element_type(0, typed(p_element));
	return type;
}
