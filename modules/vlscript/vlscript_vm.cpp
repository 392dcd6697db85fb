#include "modules/vlscript/vlscript_function.h"

Variant VLScriptFunction::call(VLScriptInstance *p_instance, const Variant **p_args, int p_argcount, Callable::CallError &r_err, CallState *p_state) {
	r_err.error = Callable::CallError::CALL_OK;
	return _get_default_variant_for_data_type(return_type);
}
