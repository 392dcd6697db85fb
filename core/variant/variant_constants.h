#pragma once

#include "core/string/string_name.h"
#include "core/variant/variant.h"

// Registration of the named constants and integer enums of the value types.
// The queries are static members of Variant.
namespace VariantBuiltinConstants {

// Stores the value under the name; a new name goes to the end of the type's
// constant order, a known one keeps its place and gets the new value.
void add_variant_constant(int p_type, const StringName &p_constant_name, const Variant &p_constant_value);

// Adds an enumerator to an enum of the type. An enumerator named like an enum
// of the type, or already registered in any enum of the type, is reported and
// ignored.
void add_enum_constant(int p_type, const StringName &p_enum_type_name, const StringName &p_enumeration_name, int p_enum_value);

} // namespace VariantBuiltinConstants
