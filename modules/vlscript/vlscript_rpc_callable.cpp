#include "modules/vlscript/vlscript_rpc_callable.h"

#include "core/object/class_db.h"
#include "core/object/script_language.h"
#include "core/templates/hashfuncs.h"

// Two callables are equal when they name the same method of the same object;
// the hash only orders them first.
bool VLScriptRPCCallable::compare_equal(const CallableCustom *p_a, const CallableCustom *p_b) {
	const VLScriptRPCCallable *a = static_cast<const VLScriptRPCCallable *>(p_a);
	const VLScriptRPCCallable *b = static_cast<const VLScriptRPCCallable *>(p_b);
	return a->object_id == b->object_id && a->method == b->method;
}

bool VLScriptRPCCallable::compare_less(const CallableCustom *p_a, const CallableCustom *p_b) {
	const VLScriptRPCCallable *a = static_cast<const VLScriptRPCCallable *>(p_a);
	const VLScriptRPCCallable *b = static_cast<const VLScriptRPCCallable *>(p_b);
	if (a->h != b->h) {
		return a->h < b->h;
	}
	if (a->object_id != b->object_id) {
		return uint64_t(a->object_id) < uint64_t(b->object_id);
	}
	return StringName::AlphCompare::compare(a->method, b->method);
}

uint32_t VLScriptRPCCallable::hash() const {
	return h;
}

String VLScriptRPCCallable::get_as_text() const {
	Object *obj = ObjectDB::get_instance(object_id);
	String class_name = obj ? obj->get_class() : String();
	if (obj) {
		Ref<Script> script = obj->get_script();
		if (script.is_valid()) {
			if (script->get_global_name() == StringName()) {
				if (script->get_path().is_resource_file()) {
					class_name += "(" + script->get_path().get_file() + ")";
				}
			} else {
				class_name += "(" + String(script->get_global_name()) + ")";
			}
		}
	}
	return class_name + "::" + String(method) + " (rpc)";
}

CallableCustom::CompareEqualFunc VLScriptRPCCallable::get_compare_equal_func() const {
	return compare_equal;
}

CallableCustom::CompareLessFunc VLScriptRPCCallable::get_compare_less_func() const {
	return compare_less;
}

StringName VLScriptRPCCallable::get_method() const {
	return method;
}

ObjectID VLScriptRPCCallable::get_object() const {
	return object_id;
}

void VLScriptRPCCallable::call(const Variant **p_arguments, int p_argcount, Variant &r_return_value, Callable::CallError &r_call_error) const {
	Object *obj = ObjectDB::get_instance(object_id);
	if (!obj) {
		r_return_value = Variant();
		r_call_error.error = Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL;
		return;
	}
	r_return_value = obj->callp(method, p_arguments, p_argcount, r_call_error);
}

Error VLScriptRPCCallable::rpc(int p_peer_id, const Variant **p_arguments, int p_argcount, Callable::CallError &r_call_error) const {
	Object *obj = ObjectDB::get_instance(object_id);
	if (!obj || !is_node) {
		r_call_error.error = Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL;
		return ERR_UNCONFIGURED;
	}
	// The node sends through its own rpc_id(peer, method, ...).
	static const StringName rpc_id = "rpc_id";
	Variant peer = p_peer_id;
	Variant name = method;
	Vector<const Variant *> args;
	args.push_back(&peer);
	args.push_back(&name);
	for (int i = 0; i < p_argcount; i++) {
		args.push_back(p_arguments[i]);
	}
	Callable::CallError err;
	Variant ret = obj->callp(rpc_id, args.ptrw(), args.size(), err);
	r_call_error.error = Callable::CallError::CALL_OK;
	if (err.error != Callable::CallError::CALL_OK) {
		return ERR_UNCONFIGURED;
	}
	return ret.get_type() == Variant::INT ? Error(int(ret)) : OK;
}

int VLScriptRPCCallable::get_argument_count(bool &r_is_valid) const {
	Object *obj = ObjectDB::get_instance(object_id);
	if (!obj) {
		r_is_valid = false;
		return 0;
	}
	return obj->get_method_argument_count(method, &r_is_valid);
}

VLScriptRPCCallable::VLScriptRPCCallable(Object *p_object, const StringName &p_method) {
	ERR_FAIL_NULL(p_object);
	object = p_object;
	object_id = p_object->get_instance_id();
	method = p_method;
	h = hash_murmur3_one_64(uint64_t(object_id), method.hash());
	is_node = ClassDB::is_parent_class(p_object->get_class_name(), "Node");
	Object *node = is_node ? p_object : nullptr;
	ERR_FAIL_NULL_MSG(node, "RPC can only be defined on class that extends Node.");
}
