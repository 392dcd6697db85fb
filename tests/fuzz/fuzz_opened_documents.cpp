// Documents and addresses opened with the program, one per line, turned into
// command-line arguments.

#include "tests/fuzz/fuzz_common.h"

#include "platform/linuxbsd/os_linuxbsd.h"

FUZZ_SETUP_HOOK

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	const String text = String::utf8(reinterpret_cast<const char *>(p_data), int(p_size));
	const Vector<String> items = text.split("\n");
	OS_LinuxBSD::_document_arguments(items, true);
	OS_LinuxBSD::_document_arguments(items, false);
	return 0;
}
