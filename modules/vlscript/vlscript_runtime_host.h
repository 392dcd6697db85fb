#pragma once

#include "modules/vlscript/vlscript_function.h"

class VLScriptLanguage;

// The language's implementation of the interpreter's host, made and freed with the language.
VLScriptRuntimeHost *vlscript_create_runtime_host(VLScriptLanguage *p_language);
void vlscript_free_runtime_host(VLScriptRuntimeHost *p_host);

// Raw access to script and instance state for the interpreter's host.
class VLScriptRuntimeAccess {
public:
	static Variant *get_static_variables(VLScript *p_script, int &r_count);
	static void remove_member_function(VLScript *p_script, const StringName &p_name);
	static Variant *get_instance_members(VLScriptInstance *p_instance, int &r_count);
	static VLScript *get_instance_script(VLScriptInstance *p_instance);
	// Whether p_outer holds p_inner as one of its inner classes, at any depth.
	static bool is_inner_class_of(const VLScript *p_inner, const Object *p_outer);
	// The function VLScriptInstance::callp runs for the name, or null.
	static VLScriptFunction *find_instance_method(VLScriptInstance *p_instance, const StringName &p_method);
	static bool instance_is_alive(VLScriptInstance *p_instance);
	static void add_pending_state(VLScript *p_script, VLScriptInstance *p_instance, VLScriptFunctionState *p_state);
};
