#include "core/object/gdvirtual.gen.inc"

#include "core/object/script_language.h"

bool VLVirtualCaller::script_call(const Object *p_object, const StringName &p_name, const Variant **p_args, int p_argcount, Variant &r_ret) {
	ScriptInstance *instance = p_object->get_script_instance();
	if (!instance) {
		return false;
	}
	Callable::CallError ce;
	Variant ret = instance->callp(p_name, p_args, p_argcount, ce);
	if (ce.error != Callable::CallError::CALL_OK) {
		return false;
	}
	r_ret = ret;
	return true;
}

bool VLVirtualCaller::script_has_method(const Object *p_object, const StringName &p_name) {
	ScriptInstance *instance = p_object->get_script_instance();
	return instance && instance->has_method(p_name);
}

void VLVirtualCaller::report_required(const Object *p_object, const StringName &p_name, const char *p_function, const char *p_file, int p_line) {
	_err_print_error(p_function, p_file, p_line, "Required virtual method " + p_object->get_class() + "::" + String(p_name) + " must be overridden before calling.");
}
