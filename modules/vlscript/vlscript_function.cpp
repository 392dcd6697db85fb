#include "modules/vlscript/vlscript_function.h"
#include "modules/vlscript/vlscript_method_epoch.h"

#include "core/object/class_db.h"
#include "core/templates/sort_array.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant_internal.h"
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

void VLScriptFunction::_prepare_frame() {
	argument_checks.resize(_argument_count);
	for (int i = 0; i < _argument_count; i++) {
		const VLScriptDataType &type = argument_types[i];
		uint8_t check = ARGUMENT_FULL;
		if (!type.has_type()) {
			check = ARGUMENT_ANY;
		} else if (type.kind == VLScriptDataType::BUILTIN && type.builtin_type != Variant::ARRAY && type.builtin_type != Variant::DICTIONARY && type.builtin_type != Variant::NIL) {
			// Typed containers need the element test; other built-in types match on the type alone.
			check = uint8_t(type.builtin_type);
		}
		argument_checks.write[i] = check;
	}

	frame_template.resize(_stack_size);
	Variant *slots = frame_template.ptrw();
	bool plain = true;
	for (int i = 0; i < _stack_size; i++) {
		const int t = i - _temporaries_begin;
		const Variant::Type type = (t >= 0 && t < temporary_types.size()) ? Variant::Type(temporary_types[t]) : Variant::NIL;
		Variant value;
		if (type != Variant::NIL) {
			VariantInternal::initialize(&value, type);
		}
		plain = plain && !Variant::needs_deinit[value.get_type()];
		slots[i] = value;
	}
	_frame_template_plain = plain;
	check_code();
}

namespace {

// Walks compiled code one instruction at a time, checking each operand.
struct CodeChecker {
	const int *code = nullptr;
	int size = 0;
	int stack_size = 0;
	int constant_count = 0;
	int member_limit = 0;
	Vector<uint8_t> starts; // 1 where an instruction begins
	Vector<int> jumps; // positions of jump targets

	bool address(int p_word) {
		if (p_word < 0 || p_word >= size) {
			return false;
		}
		const int address = code[p_word];
		const int type = int(int8_t(uint32_t(address) >> VLScriptFunction::ADDRESS_TYPE_SHIFT));
		const int index = address & VLScriptFunction::ADDRESS_INDEX_MASK;
		switch (type) {
			case VLScriptFunction::ADDRESS_TYPE_STACK:
				return index < stack_size;
			case VLScriptFunction::ADDRESS_TYPE_CONSTANT:
				return index < constant_count;
			case VLScriptFunction::ADDRESS_TYPE_MEMBER:
				member_limit = MAX(member_limit, index + 1);
				return true;
			default:
				return false;
		}
	}
	bool addresses(int p_first, int p_count) {
		for (int i = 0; i < p_count; i++) {
			if (!address(p_first + i)) {
				return false;
			}
		}
		return true;
	}
	static bool index(int p_value, int p_count) { return p_value >= 0 && p_value < p_count; }
	bool type(int p_value) const { return p_value >= 0 && p_value < Variant::VARIANT_MAX; }
	void jump(int p_word) { jumps.push_back(p_word); }
};

} // namespace

bool VLScriptFunction::check_code() {
	_code_checked = false;
	_member_limit = 0;
	if (!_code_ptr || _code_size <= 0) {
		return false;
	}
	CodeChecker c;
	c.code = _code_ptr;
	c.size = _code_size;
	c.stack_size = _stack_size;
	c.constant_count = _constants_count;
	c.starts.resize(_code_size);
	c.starts.fill(0);
	const int names = _global_names_count;

	int ip = 0;
	while (ip < _code_size) {
		const int opcode = _code_ptr[ip];
		if (opcode < 0 || opcode >= OPCODE_MAX) {
			return false;
		}
		c.starts.write[ip] = 1;
		int length = 0;
		bool ok = true;
		// Variable-length instructions: word 1 is the count of address operands,
		// which follow it; `extra` words come after them.
		int count = 0;
		auto variable = [&](int p_extra) -> int {
			if (ip + 2 > _code_size) {
				return -1;
			}
			count = _code_ptr[ip + 1];
			if (count < 0 || count > _instruction_args_size || ip + 2 + count + p_extra > _code_size) {
				return -1;
			}
			if (!c.addresses(ip + 2, count)) {
				return -1;
			}
			return 2 + count + p_extra;
		};
		auto word = [&](int p_offset) -> int { return _code_ptr[ip + p_offset]; };
		auto fits = [&](int p_length) -> bool { return ip + p_length <= _code_size; };

		switch (opcode) {
			case OPCODE_OPERATOR: {
				constexpr int pointer_words = sizeof(Variant::ValidatedOperatorEvaluator) / sizeof(int);
				length = 7 + pointer_words;
				ok = fits(length) && c.addresses(ip + 1, 3) && word(4) >= 0 && word(4) < Variant::OP_MAX;
			} break;
			case OPCODE_OPERATOR_VALIDATED:
				length = 5;
				ok = fits(length) && c.addresses(ip + 1, 3) && c.index(word(4), _operator_funcs_count);
				break;
			case OPCODE_TYPE_TEST_BUILTIN:
				length = 4;
				ok = fits(length) && c.addresses(ip + 1, 2) && c.type(word(3));
				break;
			case OPCODE_TYPE_TEST_ARRAY:
			case OPCODE_ASSIGN_TYPED_ARRAY:
				length = 6;
				ok = fits(length) && c.addresses(ip + 1, 3) && c.index(word(5), names);
				break;
			case OPCODE_TYPE_TEST_DICTIONARY:
			case OPCODE_ASSIGN_TYPED_DICTIONARY:
				length = 9;
				ok = fits(length) && c.addresses(ip + 1, 4) && c.index(word(6), names) && c.index(word(8), names);
				break;
			case OPCODE_TYPE_TEST_NATIVE:
			case OPCODE_SET_NAMED:
			case OPCODE_GET_NAMED:
				length = 4;
				ok = fits(length) && c.addresses(ip + 1, 2) && c.index(word(3), names);
				break;
			case OPCODE_TYPE_TEST_SCRIPT:
			case OPCODE_SET_KEYED:
			case OPCODE_GET_KEYED:
			case OPCODE_ASSIGN_TYPED_NATIVE:
			case OPCODE_ASSIGN_TYPED_SCRIPT:
			case OPCODE_CAST_TO_NATIVE:
			case OPCODE_CAST_TO_SCRIPT:
				length = 4;
				ok = fits(length) && c.addresses(ip + 1, 3);
				break;
			case OPCODE_SET_KEYED_VALIDATED:
				length = 5;
				ok = fits(length) && c.addresses(ip + 1, 3) && c.index(word(4), _keyed_setters_count);
				break;
			case OPCODE_SET_INDEXED_VALIDATED:
				length = 5;
				ok = fits(length) && c.addresses(ip + 1, 3) && c.index(word(4), _indexed_setters_count);
				break;
			case OPCODE_GET_KEYED_VALIDATED:
				length = 5;
				ok = fits(length) && c.addresses(ip + 1, 3) && c.index(word(4), _keyed_getters_count);
				break;
			case OPCODE_GET_INDEXED_VALIDATED:
				length = 5;
				ok = fits(length) && c.addresses(ip + 1, 3) && c.index(word(4), _indexed_getters_count);
				break;
			case OPCODE_SET_NAMED_VALIDATED:
				length = 4;
				ok = fits(length) && c.addresses(ip + 1, 2) && c.index(word(3), _setters_count);
				break;
			case OPCODE_GET_NAMED_VALIDATED:
				length = 4;
				ok = fits(length) && c.addresses(ip + 1, 2) && c.index(word(3), _getters_count);
				break;
			case OPCODE_SET_MEMBER:
			case OPCODE_GET_MEMBER:
				length = 3;
				ok = fits(length) && c.address(ip + 1) && c.index(word(2), names);
				break;
			case OPCODE_SET_STATIC_VARIABLE:
			case OPCODE_GET_STATIC_VARIABLE:
				// The variable index is checked against the class when it runs.
				length = 4;
				ok = fits(length) && c.addresses(ip + 1, 2);
				break;
			case OPCODE_ASSIGN:
				length = 3;
				ok = fits(length) && c.addresses(ip + 1, 2);
				break;
			case OPCODE_ASSIGN_NULL:
			case OPCODE_ASSIGN_TRUE:
			case OPCODE_ASSIGN_FALSE:
			case OPCODE_AWAIT:
			case OPCODE_AWAIT_RESUME:
			case OPCODE_RETURN:
				length = 2;
				ok = fits(length) && c.address(ip + 1);
				break;
			case OPCODE_ASSIGN_TYPED_BUILTIN:
			case OPCODE_CAST_TO_BUILTIN:
				length = 4;
				ok = fits(length) && c.addresses(ip + 1, 2) && c.type(word(3));
				break;
			case OPCODE_CONSTRUCT:
				length = variable(2);
				ok = length > 0 && word(2 + count) >= 0 && word(2 + count) + 1 == count && c.type(word(3 + count));
				break;
			case OPCODE_CONSTRUCT_VALIDATED:
				length = variable(2);
				ok = length > 0 && word(2 + count) >= 0 && word(2 + count) + 1 == count && c.index(word(3 + count), _constructors_count);
				break;
			case OPCODE_CONSTRUCT_ARRAY:
				length = variable(1);
				ok = length > 0 && word(2 + count) >= 0 && word(2 + count) + 1 == count;
				break;
			case OPCODE_CONSTRUCT_TYPED_ARRAY:
				length = variable(3);
				ok = length > 0 && word(2 + count) >= 0 && word(2 + count) + 2 == count && c.index(word(4 + count), names);
				break;
			case OPCODE_CONSTRUCT_DICTIONARY:
				length = variable(1);
				ok = length > 0 && word(2 + count) >= 0 && word(2 + count) * 2 + 1 == count;
				break;
			case OPCODE_CONSTRUCT_TYPED_DICTIONARY:
				length = variable(5);
				ok = length > 0 && word(2 + count) >= 0 && word(2 + count) * 2 + 3 == count && c.index(word(4 + count), names) && c.index(word(6 + count), names);
				break;
			case OPCODE_CALL:
			case OPCODE_CALL_RETURN:
			case OPCODE_CALL_ASYNC:
				length = variable(2);
				ok = length > 0 && word(2 + count) >= 0 && word(2 + count) + 2 == count && c.index(word(3 + count), names);
				break;
			case OPCODE_CALL_UTILITY:
				length = variable(2);
				ok = length > 0 && word(2 + count) >= 0 && word(2 + count) + 1 == count && c.index(word(3 + count), names);
				break;
			case OPCODE_CALL_UTILITY_VALIDATED:
				length = variable(2);
				ok = length > 0 && word(2 + count) >= 0 && word(2 + count) + 1 == count && c.index(word(3 + count), _utilities_count);
				break;
			case OPCODE_CALL_VLSCRIPT_UTILITY:
				length = variable(2);
				ok = length > 0 && word(2 + count) >= 0 && word(2 + count) + 1 == count && c.index(word(3 + count), _vls_utilities_count);
				break;
			case OPCODE_CALL_BUILTIN_TYPE_VALIDATED:
				length = variable(2);
				ok = length > 0 && word(2 + count) >= 0 && word(2 + count) + 2 == count && c.index(word(3 + count), _builtin_methods_count);
				break;
			case OPCODE_CALL_SUPER:
				// The name is checked when it runs: its error names the fault.
				length = variable(2);
				ok = length > 0 && word(2 + count) >= 0 && word(2 + count) + 1 == count;
				break;
			case OPCODE_CALL_METHOD_BIND:
			case OPCODE_CALL_METHOD_BIND_RETURN:
			case OPCODE_CALL_METHOD_BIND_VALIDATED_RETURN:
			case OPCODE_CALL_METHOD_BIND_VALIDATED_NO_RETURN:
				length = variable(2);
				ok = length > 0 && word(2 + count) >= 0 && word(2 + count) + 2 == count && c.index(word(3 + count), _methods_count);
				break;
			case OPCODE_CALL_BUILTIN_STATIC:
				length = variable(3);
				ok = length > 0 && c.type(word(2 + count)) && c.index(word(3 + count), names) && word(4 + count) >= 0 && word(4 + count) + 1 == count;
				break;
			case OPCODE_CALL_NATIVE_STATIC:
				length = variable(2);
				ok = length > 0 && c.index(word(2 + count), _methods_count) && word(3 + count) >= 0 && word(3 + count) + 1 == count;
				break;
			case OPCODE_CALL_NATIVE_STATIC_VALIDATED_RETURN:
			case OPCODE_CALL_NATIVE_STATIC_VALIDATED_NO_RETURN:
				length = variable(2);
				ok = length > 0 && word(2 + count) >= 0 && word(2 + count) + 1 == count && c.index(word(3 + count), _methods_count);
				break;
			case OPCODE_CREATE_LAMBDA:
			case OPCODE_CREATE_SELF_LAMBDA:
				length = variable(2);
				ok = length > 0 && word(2 + count) >= 0 && word(2 + count) + 1 == count && c.index(word(3 + count), _lambdas_count);
				break;
			case OPCODE_JUMP:
				length = 2;
				ok = fits(length);
				c.jump(ip + 1);
				break;
			case OPCODE_JUMP_IF:
			case OPCODE_JUMP_IF_NOT:
			case OPCODE_JUMP_IF_SHARED:
				length = 3;
				ok = fits(length) && c.address(ip + 1);
				c.jump(ip + 2);
				break;
			case OPCODE_JUMP_TO_DEFAULT_ARGUMENT:
			case OPCODE_BREAKPOINT:
			case OPCODE_END:
				length = 1;
				break;
			case OPCODE_RETURN_TYPED_BUILTIN:
				length = 3;
				ok = fits(length) && c.address(ip + 1) && c.type(word(2));
				break;
			case OPCODE_RETURN_TYPED_ARRAY:
				length = 5;
				ok = fits(length) && c.addresses(ip + 1, 2) && c.index(word(4), names);
				break;
			case OPCODE_RETURN_TYPED_DICTIONARY:
				length = 8;
				ok = fits(length) && c.addresses(ip + 1, 3) && c.index(word(5), names) && c.index(word(7), names);
				break;
			case OPCODE_RETURN_TYPED_NATIVE:
			case OPCODE_RETURN_TYPED_SCRIPT:
				length = 3;
				ok = fits(length) && c.addresses(ip + 1, 2);
				break;
			case OPCODE_ITERATE_BEGIN_RANGE:
				length = 7;
				ok = fits(length) && c.addresses(ip + 1, 5);
				c.jump(ip + 6);
				break;
			case OPCODE_ITERATE_RANGE:
				length = 6;
				ok = fits(length) && c.addresses(ip + 1, 4);
				c.jump(ip + 5);
				break;
			case OPCODE_STORE_GLOBAL:
				// The global index is checked against the language when it runs.
				length = 3;
				ok = fits(length) && c.address(ip + 1);
				break;
			case OPCODE_STORE_NAMED_GLOBAL:
				length = 3;
				ok = fits(length) && c.address(ip + 1) && c.index(word(2), names);
				break;
			case OPCODE_ASSERT:
				length = 3;
				ok = fits(length) && c.address(ip + 1) && (word(2) == 0 || c.address(ip + 2));
				break;
			case OPCODE_LINE:
				length = 2;
				ok = fits(length);
				break;
			default:
				if ((opcode >= OPCODE_ITERATE_BEGIN && opcode <= OPCODE_ITERATE_BEGIN_OBJECT) || (opcode >= OPCODE_ITERATE && opcode <= OPCODE_ITERATE_OBJECT)) {
					length = 5;
					ok = fits(length) && c.addresses(ip + 1, 3);
					c.jump(ip + 4);
				} else if (opcode >= OPCODE_TYPE_ADJUST_BOOL && opcode <= OPCODE_TYPE_ADJUST_PACKED_VECTOR4_ARRAY) {
					length = 2;
					ok = fits(length) && c.address(ip + 1);
				} else {
					ok = false;
				}
		}
		if (!ok || length <= 0) {
			return false;
		}
		ip += length;
	}
	for (int position : c.jumps) {
		if (position >= _code_size) {
			return false;
		}
		const int to = _code_ptr[position];
		if (to < 0 || to >= _code_size || !c.starts[to]) {
			return false;
		}
	}
	for (int i = 0; i <= _default_args_count && _default_args_ptr; i++) {
		const int to = _default_args_ptr[i];
		if (to < 0 || to >= _code_size || !c.starts[to]) {
			return false;
		}
	}
	_member_limit = c.member_limit;
	_code_checked = true;
	return true;
}
