#include "modules/vlscript/vlscript_function.h"

void VLScriptFunctionState::_bind_methods() {}

bool VLScriptFunctionState::is_valid(bool p_extended_check) const {
	return function != nullptr;
}

Variant VLScriptFunctionState::resume(const Variant &p_arg) {
	return Variant();
}

Variant VLScriptFunctionState::_signal_callback(const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	return Variant();
}

void VLScriptFunctionState::_clear_stack() {}
void VLScriptFunctionState::_clear_connections() {}

String VLScriptFunctionState::get_readable_function() const {
	return function ? String(function->get_name()) : String();
}

VLScriptFunctionState::VLScriptFunctionState() {}
VLScriptFunctionState::~VLScriptFunctionState() {}
