#include "core/variant/variant_call_tables.h"

// Methods of the packed arrays but the byte array.

void variant_call_register_packed_methods() {
	_register_packed_array_methods<PackedInt32Array>();
	_register_packed_array_methods<PackedInt64Array>();
	_register_packed_array_methods<PackedFloat32Array>();
	_register_packed_array_methods<PackedFloat64Array>();
	_register_packed_array_methods<PackedStringArray>();
	_register_packed_array_methods<PackedVector2Array>();
	_register_packed_array_methods<PackedVector3Array>();
	_register_packed_array_methods<PackedColorArray>();
	_register_packed_array_methods<PackedVector4Array>();
}
