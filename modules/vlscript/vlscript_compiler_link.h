#pragma once

// The runtime's link to the compiler: compiles an analysed parse into a script,
// and builds the inner script objects of a parse without compiling.

#include "modules/vlscript/vlscript_parser.h"

class VLScript;

Error vlscript_compile(VLScriptParser *p_parser, VLScript *p_script, bool p_keep_state, String &r_error, int &r_error_line);
void vlscript_make_scripts(VLScript *p_script, const VLScriptParser::ClassNode *p_class, bool p_keep_state);
