// Formatting: String::sprintf and String::format with the input as the
// template and a fixed set of values.

#include "tests/fuzz/fuzz_common.h"

#include "core/math/vector2.h"
#include "core/math/vector3i.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"

FUZZ_SETUP_HOOK

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	if (p_size < 1) {
		return 0;
	}
	// The first byte picks how many of the values the template gets.
	const FormatArg values[] = { int64_t(-42), 3.25, "text", Vector2(1.5, -2), Vector3i(1, 2, 3), true, int64_t(7), "x" };
	const int count = p_data[0] % (int(sizeof(values) / sizeof(values[0])) + 1);
	const String format = String::utf8(reinterpret_cast<const char *>(p_data + 1), int(p_size - 1));
	bool error = false;
	format.sprintf(Span<FormatArg>(values, count), &error);

	Array array;
	array.push_back("first");
	array.push_back(2);
	Dictionary dict;
	dict["name"] = "value";
	dict[1] = 2.5;
	format.format(array);
	format.format(dict, "{_}");
	format.format(array, "$_");
	return 0;
}
