// Fuzzes PackedDataContainer reading packed bytes from outside: size, keyed
// and indexed lookup and iteration, through nested views.

#include "core/io/packed_data_container.h"
#include "core/register_core_types.h"
#include "core/variant/array.h"
#include "tests/fuzz/fuzz_common.h"

#include <cstdint>
#include <cstring>

// Records may point at themselves: the walk has a budget of steps.
static int steps_left = 0;

static void walk(Object *p_obj, int p_depth) {
	if (!p_obj || p_depth > 8 || steps_left <= 0) {
		return;
	}
	Array state;
	state.push_back(Variant());
	if (!bool(p_obj->call("_iter_init", state))) {
		return;
	}
	for (int i = 0; i < 64 && --steps_left > 0; i++) {
		Variant v = p_obj->call("_iter_get", state[0]);
		bool valid = false;
		Variant got = p_obj->getvar(v, &valid);
		if (got.get_type() == Variant::OBJECT) {
			walk(got.get_validated_object(), p_depth + 1);
		}
		if (v.get_type() == Variant::OBJECT) {
			walk(v.get_validated_object(), p_depth + 1);
		}
		if (!bool(p_obj->call("_iter_next", state))) {
			break;
		}
	}
}

FUZZ_SETUP_HOOK

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	Vector<uint8_t> bytes;
	bytes.resize(size);
	if (size) {
		memcpy(bytes.ptrw(), data, size);
	}
	Ref<PackedDataContainer> c;
	c.instantiate();
	c->set("__data__", bytes);
	c->size();
	bool valid = false;
	c->getvar(0, &valid);
	c->getvar("key", &valid);
	steps_left = 2000;
	walk(c.ptr(), 0);
	return 0;
}
