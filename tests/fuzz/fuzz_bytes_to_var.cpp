// Fuzz target: the script function bytes_to_var on arbitrary bytes; it never
// builds whole objects.

#include "core/core_globals.h"
#include "core/register_core_types.h"
#include "core/variant/variant.h"
#include "tests/fuzz/fuzz_common.h"

#include <cstddef>
#include <cstdint>

FUZZ_SETUP_HOOK

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	PackedByteArray bytes;
	bytes.resize(size);
	if (size) {
		memcpy(bytes.ptrw(), data, size);
	}
	const Variant arg = bytes;
	const Variant *args[] = { &arg };
	Variant ret;
	Callable::CallError ce;
	Variant::call_utility_function("bytes_to_var", &ret, args, 1, ce);
	return 0;
}
