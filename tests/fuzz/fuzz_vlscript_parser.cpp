// Tokenizer and parser over script text; the parsed tree is printed and the
// text goes through the binary token writer and back.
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
	String source;
	source.append_utf8((const char *)data, (int)size);

	// The first byte picks a completion parse now and then.
	const bool for_completion = size > 0 && (data[0] & 0x7) == 0;
	VLScriptParser parser;
	parser.parse(source, "res://fuzz.vl", for_completion);
	VLScriptParser::TreePrinter printer;
	printer.render_tree(parser);
	parser.apply_pending_warnings();

	Vector<uint8_t> tokens = VLScriptTokenizerBuffer::parse_code_string(source, VLScriptTokenizerBuffer::COMPRESS_NONE);
	VLScriptParser from_binary;
	from_binary.parse_binary(tokens, "res://fuzz.vl");
	return 0;
}
