#include "modules/vlscript/vlscript_function.h"
#include "modules/vlscript/vlscript_method_epoch.h"

#include "core/object/class_db.h"
#include "core/templates/sort_array.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "modules/vlscript/vlscript.h"

VLScriptRuntimeHost *VLScriptRuntimeHost::singleton = nullptr;

String VLScriptRuntimeHost::get_script_debug_name(Script *p_script) const {
	if (!p_script) {
		return String();
	}
	if (!p_script->get_global_name().is_empty()) {
		return p_script->get_global_name();
	}
	String path = p_script->get_path();
	if (!path.is_empty()) {
		return path.get_file();
	}
	return p_script->get_class();
}

Variant VLScriptRuntimeHost::call_script_static(Script *p_script, const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	if (!p_script) {
		r_error.error = Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL;
		return Variant();
	}
	return p_script->callp(p_method, p_args, p_argcount, r_error);
}

VLScriptFunction *VLScriptRuntimeHost::find_super_function(VLScript *p_script, const StringName &p_name, StringName &r_native_class) const {
	VLScript *top = p_script;
	for (VLScript *base = get_base_vlscript(p_script); base; base = get_base_vlscript(base)) {
		VLScriptFunction *function = get_member_function(base, p_name, false);
		if (function) {
			return function;
		}
		top = base;
	}
	if (top && top->get_native().is_valid()) {
		r_native_class = top->get_native()->get_name();
	}
	return nullptr;
}

StringName VLScriptRuntimeHost::get_native_class_name(const Variant &p_value) const {
	VLScriptNativeClass *native = Object::cast_to<VLScriptNativeClass>(p_value.get_validated_object());
	return native ? native->get_name() : StringName();
}

bool VLScriptRuntimeHost::is_native_class_value(const Variant &p_value) const {
	return Object::cast_to<VLScriptNativeClass>(p_value.get_validated_object()) != nullptr;
}

// Runtime type descriptor.

static bool _typing_matches(const VLScriptDataType &p_expected, uint32_t p_builtin, const StringName &p_class_name, const Variant &p_script) {
	Ref<Script> script = p_script;
	if (script.is_valid()) {
		return (p_expected.kind == VLScriptDataType::SCRIPT || p_expected.kind == VLScriptDataType::VLSCRIPT) && p_expected.script_type == script.ptr();
	}
	if (p_class_name != StringName()) {
		return p_expected.kind == VLScriptDataType::NATIVE && p_expected.native_type == p_class_name;
	}
	return p_expected.kind == VLScriptDataType::BUILTIN && p_expected.builtin_type == (Variant::Type)p_builtin;
}

bool VLScriptDataType::is_type(const Variant &p_variant, bool p_allow_implicit_conversion) const {
	switch (kind) {
		case VARIANT:
			return true;
		case BUILTIN: {
			Variant::Type var_type = p_variant.get_type();
			bool valid = builtin_type == var_type;
			if (valid && builtin_type == Variant::ARRAY && has_container_element_type(0)) {
				Array array = p_variant;
				if (!array.is_typed()) {
					return false;
				}
				return _typing_matches(container_element_types[0], array.get_typed_builtin(), array.get_typed_class_name(), array.get_typed_script());
			} else if (valid && builtin_type == Variant::DICTIONARY && has_container_element_types()) {
				Dictionary dictionary = p_variant;
				if (!dictionary.is_typed()) {
					return false;
				}
				if (dictionary.is_typed_key()) {
					valid = _typing_matches(get_container_element_type_or_variant(0), dictionary.get_typed_key_builtin(), dictionary.get_typed_key_class_name(), dictionary.get_typed_key_script());
				}
				if (valid && dictionary.is_typed_value()) {
					valid = _typing_matches(get_container_element_type_or_variant(1), dictionary.get_typed_value_builtin(), dictionary.get_typed_value_class_name(), dictionary.get_typed_value_script());
				}
				return valid;
			} else if (!valid && p_allow_implicit_conversion) {
				valid = Variant::can_convert_strict(var_type, builtin_type);
			}
			return valid;
		}
		case NATIVE:
		case SCRIPT:
		case VLSCRIPT: {
			if (p_variant.get_type() == Variant::NIL) {
				return true;
			}
			if (p_variant.get_type() != Variant::OBJECT) {
				return false;
			}
			bool was_freed = false;
			Object *obj = p_variant.get_validated_object_with_check(was_freed);
			if (!obj) {
				return !was_freed;
			}
			if (kind == NATIVE) {
				return ClassDB::is_parent_class(obj->get_class_name(), native_type);
			}
			ScriptInstance *instance = obj->get_script_instance();
			if (!instance) {
				return false;
			}
			Ref<Script> script = instance->get_script();
			while (script.is_valid()) {
				if (script.ptr() == script_type) {
					return true;
				}
				script = script->get_base_script();
			}
			return false;
		}
	}
	return false;
}

bool VLScriptDataType::can_contain_object() const {
	if (kind != BUILTIN) {
		return true;
	}
	switch (builtin_type) {
		case Variant::NIL:
		case Variant::OBJECT:
			return true;
		case Variant::DICTIONARY:
			if (has_container_element_types()) {
				return get_container_element_type_or_variant(0).can_contain_object() || get_container_element_type_or_variant(1).can_contain_object();
			}
			return true;
		case Variant::ARRAY:
			if (has_container_element_type(0)) {
				return container_element_types[0].can_contain_object();
			}
			return true;
		default:
			return false;
	}
}

VLScriptDataType VLScriptDataType::get_container_element_type(int p_index) const {
	ERR_FAIL_INDEX_V(p_index, container_element_types.size(), VLScriptDataType());
	return container_element_types[p_index];
}

VLScriptDataType VLScriptDataType::get_container_element_type_or_variant(int p_index) const {
	if (p_index < 0 || p_index >= container_element_types.size()) {
		return VLScriptDataType();
	}
	return container_element_types[p_index];
}

void VLScriptDataType::set_container_element_type(int p_index, const VLScriptDataType &p_type) {
	ERR_FAIL_COND(p_index < 0);
	while (p_index >= container_element_types.size()) {
		container_element_types.push_back(VLScriptDataType());
	}
	container_element_types.write[p_index] = VLScriptDataType(p_type);
}

bool VLScriptDataType::operator==(const VLScriptDataType &p_other) const {
	if (kind != p_other.kind || builtin_type != p_other.builtin_type || native_type != p_other.native_type) {
		return false;
	}
	if (script_type != p_other.script_type && script_type_ref != p_other.script_type_ref) {
		return false;
	}
	if (container_element_types.size() != p_other.container_element_types.size()) {
		return false;
	}
	for (int i = 0; i < container_element_types.size(); i++) {
		if (container_element_types[i] != p_other.container_element_types[i]) {
			return false;
		}
	}
	return true;
}

// Function record.

static Mutex &_function_list_mutex() {
	static Mutex mutex;
	return mutex;
}

static SelfList<VLScriptFunction>::List &_function_list() {
	static SelfList<VLScriptFunction>::List list;
	return list;
}

Mutex &VLScriptFunction::get_function_list_mutex() {
	return _function_list_mutex();
}

SelfList<VLScriptFunction>::List &VLScriptFunction::get_function_list() {
	return _function_list();
}

VLScriptFunction::VLScriptFunction() {
	vlscript_methods_changed();
	MutexLock lock(_function_list_mutex());
	_function_list().add(&function_list);
}

void VLScriptFunction::release(VLScriptFunction *p_function) {
	if (!p_function) {
		return;
	}
	if (p_function->is_running()) {
		p_function->_detached = true;
	} else {
		memdelete(p_function);
	}
}

VLScriptFunction::~VLScriptFunction() {
	vlscript_methods_changed();
	VLScriptRuntimeHost *host = VLScriptRuntimeHost::get_singleton();
	// Only the script's own entry for this function goes: a lambda may carry a member's name.
	if (host && _script && !_detached && host->get_member_function(_script, name, false) == this) {
		host->remove_member_function(_script, name);
	}
	for (VLScriptFunction *lambda : lambdas) {
		release(lambda);
	}
	for (int i = 0; i < argument_types.size(); i++) {
		argument_types.write[i].script_type_ref = Ref<Script>();
	}
	return_type.script_type_ref = Ref<Script>();
	{
		MutexLock lock(_function_list_mutex());
		if (function_list.in_list()) {
			_function_list().remove(&function_list);
		}
	}
}

Variant VLScriptFunction::get_constant(int p_idx) const {
	ERR_FAIL_INDEX_V(p_idx, constants.size(), "<errconst>");
	return constants[p_idx];
}

StringName VLScriptFunction::get_global_name(int p_idx) const {
	ERR_FAIL_INDEX_V(p_idx, global_names.size(), "<errgname>");
	return global_names[p_idx];
}

struct _VLFKC {
	int order = 0;
	List<int> pos;
};

struct _VLFKCS {
	int order = 0;
	StringName id;
	int pos = 0;

	bool operator<(const _VLFKCS &p_r) const { return order < p_r.order; }
};

void VLScriptFunction::debug_get_stack_member_state(int p_line, List<Pair<StringName, int>> *r_stackvars) const {
	int oc = 0;
	HashMap<StringName, _VLFKC> sdmap;
	for (const StackDebug &sd : stack_debug) {
		if (sd.line >= p_line) {
			break;
		}
		if (sd.added) {
			if (!sdmap.has(sd.identifier)) {
				_VLFKC d;
				d.order = oc++;
				d.pos.push_back(sd.pos);
				sdmap[sd.identifier] = d;
			} else {
				sdmap[sd.identifier].pos.push_back(sd.pos);
			}
		} else {
			ERR_CONTINUE(!sdmap.has(sd.identifier));
			sdmap[sd.identifier].pos.pop_back();
			if (sdmap[sd.identifier].pos.is_empty()) {
				sdmap.erase(sd.identifier);
			}
		}
	}

	Vector<_VLFKCS> stackpositions;
	for (const KeyValue<StringName, _VLFKC> &E : sdmap) {
		_VLFKCS spp;
		spp.id = E.key;
		spp.order = E.value.order;
		spp.pos = E.value.pos.back()->get();
		stackpositions.push_back(spp);
	}
	stackpositions.sort();
	for (const _VLFKCS &E : stackpositions) {
		r_stackvars->push_back(Pair<StringName, int>(E.id, E.pos));
	}
}

void VLScriptFunction::profile_frame_rotate() {
	profile.last_frame_call_count = profile.frame_call_count.exchange(0);
	profile.last_frame_self_time = profile.frame_self_time.exchange(0);
	profile.last_frame_total_time = profile.frame_total_time.exchange(0);
	profile.last_native_calls = profile.native_calls;
	profile.native_calls.clear();
}

void VLScriptFunction::profile_reset() {
	profile.call_count.store(0);
	profile.self_time.store(0);
	profile.total_time.store(0);
	profile.frame_call_count.store(0);
	profile.frame_self_time.store(0);
	profile.frame_total_time.store(0);
	profile.last_frame_call_count = 0;
	profile.last_frame_self_time = 0;
	profile.last_frame_total_time = 0;
	profile.native_calls.clear();
	profile.last_native_calls.clear();
}

Variant VLScriptFunction::_get_default_variant_for_data_type(const VLScriptDataType &p_type) {
	if (p_type.kind != VLScriptDataType::BUILTIN) {
		return Variant();
	}
	if (p_type.builtin_type == Variant::ARRAY) {
		Array array;
		if (p_type.has_container_element_type(0)) {
			const VLScriptDataType &element = p_type.container_element_types[0];
			array.set_typed(element.builtin_type, element.native_type, element.script_type_ref.is_valid() ? Variant(element.script_type_ref) : Variant(element.script_type));
		}
		return array;
	}
	if (p_type.builtin_type == Variant::DICTIONARY) {
		Dictionary dict;
		if (p_type.has_container_element_types()) {
			VLScriptDataType key = p_type.get_container_element_type_or_variant(0);
			VLScriptDataType value = p_type.get_container_element_type_or_variant(1);
			dict.set_typed(key.builtin_type, key.native_type, key.script_type_ref.is_valid() ? Variant(key.script_type_ref) : Variant(key.script_type),
					value.builtin_type, value.native_type, value.script_type_ref.is_valid() ? Variant(value.script_type_ref) : Variant(value.script_type));
		}
		return dict;
	}
	Callable::CallError ce;
	Variant variant;
	Variant::construct(p_type.builtin_type, variant, nullptr, 0, ce);
	ERR_FAIL_COND_V(ce.error != Callable::CallError::CALL_OK, Variant());
	return variant;
}
