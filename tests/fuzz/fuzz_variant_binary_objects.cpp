// Binary variant data with objects: decode_variant making objects by class
// name and setting their properties.

#include "tests/fuzz/fuzz_common.h"

#include "core/io/marshalls.h"
#include "core/object/ref_counted.h"

FUZZ_SETUP_HOOK

// Objects that are not reference counted belong to whoever decoded them.
static void free_objects(const Variant &p_value, int p_depth = 0) {
	if (p_depth > 64) {
		return;
	}
	switch (p_value.get_type()) {
		case Variant::OBJECT: {
			Object *obj = p_value.get_validated_object();
			if (obj && !Object::cast_to<RefCounted>(obj)) {
				memdelete(obj);
			}
		} break;
		case Variant::ARRAY: {
			const Array arr = p_value;
			for (int i = 0; i < arr.size(); i++) {
				free_objects(arr[i], p_depth + 1);
			}
		} break;
		case Variant::DICTIONARY: {
			const Dictionary dict = p_value;
			for (const KeyValue<Variant, Variant> &kv : dict) {
				free_objects(kv.key, p_depth + 1);
				free_objects(kv.value, p_depth + 1);
			}
		} break;
		default:
			break;
	}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	Variant value;
	int used = 0;
	if (decode_variant(value, p_data, int(p_size), &used, true) != OK) {
		return 0;
	}
	FUZZ_CHECK(used >= 0 && size_t(used) <= p_size);
	Vector<uint8_t> bytes;
	if (encode_variant_to_bytes(value, bytes, true) == OK) {
		Variant back;
		if (decode_variant(back, bytes.ptr(), bytes.size(), nullptr, true) == OK) {
			free_objects(back);
		}
	}
	free_objects(value);
	return 0;
}
