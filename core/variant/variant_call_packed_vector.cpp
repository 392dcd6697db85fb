#include "core/variant/variant_call_tables.h"

// Methods of the vector and color packed arrays.

void variant_call_register_packed_vector_methods() {
	_register_packed_array_methods<PackedVector2Array>();
	_register_packed_array_methods<PackedVector3Array>();
	_register_packed_array_methods<PackedColorArray>();
	_register_packed_array_methods<PackedVector4Array>();
}
