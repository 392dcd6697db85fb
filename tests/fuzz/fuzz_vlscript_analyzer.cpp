// Script text through the parser and the whole analysis: inheritance, interface and bodies.
#include "core/register_core_types.h"
#include "core/string/string_name.h"
#include "modules/vlscript/vlscript_analyzer.h"
#include "modules/vlscript/vlscript_parser.h"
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
	VLScriptAnalyzer::install_hooks();
	atexit(tear_down);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	if (size > 1 << 20) {
		return 0;
	}
	String source;
	source.append_utf8((const char *)data, (int)size);

	VLScriptParser parser;
	if (parser.parse(source, "res://fuzz.vl", false) != OK) {
		return 0;
	}
	VLScriptAnalyzer analyzer(&parser);
	analyzer.analyze();
	return 0;
}
