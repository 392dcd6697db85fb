// Variant text syntax: VariantParser::parse, then the writer on what was read.

#include "tests/fuzz/fuzz_common.h"

#include "core/variant/variant_parser.h"

FUZZ_SETUP_HOOK

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	VariantParser::StreamString stream;
	stream.text = String::utf8(reinterpret_cast<const char *>(p_data), int(p_size));
	Variant value;
	String error;
	int line = 0;
	if (VariantParser::parse(&stream, value, error, line) == OK) {
		String text;
		VariantWriter::write_to_string(value, text);
		VariantParser::StreamString again;
		again.text = text;
		Variant back;
		VariantParser::parse(&again, back, error, line);
	}
	return 0;
}
