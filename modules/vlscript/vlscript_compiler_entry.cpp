// Compiler entry: waits for the runtime script and the code generator.

#include "modules/vlscript/vlscript_compiler.h"

Error VLScriptCompiler::compile(const VLScriptParser *p_parser, VLScript *p_script, bool p_keep_state) {
	error_line = -1;
	error_column = -1;
	error = String();
	parser = p_parser;
	main_script = p_script;
	_set_error("Compiler bug (please report): the code generator is not available.", nullptr);
	return ERR_UNAVAILABLE;
}

void VLScriptCompiler::make_scripts(VLScript *p_script, const ClassNode *p_class, bool p_keep_state) {
}
