// Fuzzes XMLParser over arbitrary bytes, by copy and in place.

#include "core/io/xml_parser.h"
#include "core/string/string_name.h"
#include "tests/fuzz/fuzz_common.h"

#include <cstdint>
#include <cstring>
#include <vector>

FUZZ_SETUP_HOOK

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	if (size == 0) {
		return 0;
	}
	Vector<uint8_t> buffer;
	buffer.resize(size);
	memcpy(buffer.ptrw(), data, size);

	Ref<XMLParser> parser;
	parser.instantiate();
	parser->open_buffer(buffer);
	for (int i = 0; i < 100000 && parser->read() == OK; i++) {
		parser->get_attribute_count();
		if (parser->get_node_type() == XMLParser::NODE_ELEMENT && (i & 7) == 0) {
			parser->skip_section();
		}
	}

	// In place, with the zero byte the caller must provide.
	std::vector<uint8_t> own(data, data + size);
	own.push_back(0);
	parser->_open_buffer(own.data(), size);
	for (int i = 0; i < 100000 && parser->read() == OK; i++) {
	}
	return 0;
}
