// Reader of the binary token form ("VLSC"), followed by a parse of what it replays.
#include "core/register_core_types.h"
#include "core/string/string_name.h"
#include "modules/vlscript/vlscript_parser.h"
#include "modules/vlscript/vlscript_tokenizer_buffer.h"
#include "platform/linuxbsd/os_linuxbsd.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// The core is set up once and torn down at exit, as at engine start and end.
static void tear_down() {
	VLScriptParser::cleanup();
	unregister_core_extensions();
	unregister_core_types();
	if (StringName::is_configured()) {
		StringName::cleanup();
	}
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
	static OS_LinuxBSD os;
	os.initialize();
	register_core_types();
	VLScriptParser::initialize_static_tables();
	atexit(tear_down);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	if (size > 1 << 20) {
		return 0;
	}
	Vector<uint8_t> bytes;
	bytes.resize(size);
	if (size > 0) {
		memcpy(bytes.ptrw(), data, size);
	}
	VLScriptParser parser;
	parser.parse_binary(bytes, "res://fuzz.vlc");
	return 0;
}
