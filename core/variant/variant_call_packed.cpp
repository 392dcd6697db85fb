#include "core/variant/variant_call_tables.h"

// Methods of the number and string packed arrays.

void variant_call_register_packed_methods() {
	_register_packed_array_methods<PackedInt32Array>();
	_register_packed_array_methods<PackedInt64Array>();
	_register_packed_array_methods<PackedFloat32Array>();
	_register_packed_array_methods<PackedFloat64Array>();
	_register_packed_array_methods<PackedStringArray>();
}
