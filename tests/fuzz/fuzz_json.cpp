// JSON text: parsing, writing back, and the native-value codec on the result.

#include "tests/fuzz/fuzz_common.h"

#include "core/io/json.h"

FUZZ_SETUP_HOOK

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	const String text = String::utf8(reinterpret_cast<const char *>(p_data), int(p_size));
	Ref<JSON> json;
	json.instantiate();
	if (json->parse(text, true) != OK) {
		return 0;
	}
	const Variant data = json->get_data();
	const String written = JSON::stringify(data, "\t", true, true);
	JSON::parse_string(written);
	// Objects are not made from outside input here: they would need freeing.
	const Variant native = JSON::to_native(data, false);
	JSON::from_native(native, false);
	return 0;
}
