// Fuzz target: Base64 text decoded by the script-facing Marshalls, as bytes,
// as UTF-8 text and as an encoded value (objects not allowed).

#include "core/core_bind.h"
#include "core/core_globals.h"
#include "core/register_core_types.h"
#include "tests/fuzz/fuzz_common.h"

#include <cstddef>
#include <cstdint>

FUZZ_SETUP_HOOK

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	CoreBind::Marshalls *m = CoreBind::Marshalls::get_singleton();
	String text;
	text.append_latin1(Span<char>((const char *)data, size));
	m->base64_to_raw(text);
	m->base64_to_utf8(text);
	m->base64_to_variant(text, false);
	return 0;
}
