#include "modules/vlscript/vlscript_compiler_link.h"

#include "modules/vlscript/vlscript.h"

#if __has_include("modules/vlscript/vlscript_compiler.h")
#include "modules/vlscript/vlscript_compiler.h"
#define VLSCRIPT_HAS_COMPILER 1
#endif

Error vlscript_compile(VLScriptParser *p_parser, VLScript *p_script, bool p_keep_state, String &r_error, int &r_error_line) {
#ifdef VLSCRIPT_HAS_COMPILER
	VLScriptCompiler compiler;
	Error err = compiler.compile(p_parser, p_script, p_keep_state);
	if (err) {
		r_error = compiler.get_error();
		r_error_line = compiler.get_error_line();
	}
	return err;
#else
	r_error = "The script compiler is not available.";
	r_error_line = 0;
	return ERR_UNAVAILABLE;
#endif
}

void vlscript_make_scripts(VLScript *p_script, const VLScriptParser::ClassNode *p_class, bool p_keep_state) {
#ifdef VLSCRIPT_HAS_COMPILER
	VLScriptCompiler::make_scripts(p_script, p_class, p_keep_state);
#endif
}
