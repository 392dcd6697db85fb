// Class reference files: one class read from XML, written back and read again.

#include "tests/fuzz/fuzz_common.h"

#include "main/main_doc_tools.h"

FUZZ_SETUP_HOOK

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	const String text = String::utf8(reinterpret_cast<const char *>(p_data), int(p_size));
	DocData::ClassDoc doc;
	if (!MainDocTools::parse_class_xml(text, doc)) {
		return 0;
	}
	DocData::ClassDoc again;
	MainDocTools::parse_class_xml(MainDocTools::class_to_xml(doc, true), again);
	return 0;
}
