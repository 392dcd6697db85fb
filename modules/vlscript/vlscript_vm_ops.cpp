#include "modules/vlscript/vlscript_vm_helpers.h"

#include "core/object/class_db.h"
#include "core/os/mutex.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant_internal.h"

// Value descriptions.

static String _script_name(const Variant &p_script) {
	Ref<Script> script = p_script;
	if (script.is_null()) {
		return String();
	}
	VLScriptRuntimeHost *host = VLScriptRuntimeHost::get_singleton();
	if (host) {
		return host->get_script_debug_name(script.ptr());
	}
	return VLScriptRuntimeHost().get_script_debug_name(script.ptr());
}

String VLScriptVM::get_element_type(Variant::Type p_builtin_type, const StringName &p_native_type, const Variant &p_script) {
	Ref<Script> script = p_script;
	if (script.is_valid() && script->is_valid()) {
		return _script_name(p_script);
	}
	if (p_native_type != StringName()) {
		return p_native_type.operator String();
	}
	return Variant::get_type_name(p_builtin_type);
}

String VLScriptVM::get_var_type(const Variant *p_var) {
	switch (p_var->get_type()) {
		case Variant::OBJECT: {
			bool was_freed = false;
			Object *obj = p_var->get_validated_object_with_check(was_freed);
			if (!obj) {
				return was_freed ? "previously freed" : "null instance";
			}
			VLScriptRuntimeHost *host = VLScriptRuntimeHost::get_singleton();
			if (host && host->is_native_class_value(*p_var)) {
				return host->get_native_class_name(*p_var);
			}
			String basestr = obj->get_class();
			if (obj->get_script_instance()) {
				basestr += " (" + _script_name(obj->get_script_instance()->get_script()) + ")";
			}
			return basestr;
		}
		case Variant::ARRAY: {
			String basestr = "Array";
			const Array array = *p_var;
			if (array.is_typed()) {
				basestr += "[" + get_element_type((Variant::Type)array.get_typed_builtin(), array.get_typed_class_name(), array.get_typed_script()) + "]";
			}
			return basestr;
		}
		case Variant::DICTIONARY: {
			String basestr = "Dictionary";
			const Dictionary dict = *p_var;
			if (dict.is_typed()) {
				basestr += "[" + get_element_type((Variant::Type)dict.get_typed_key_builtin(), dict.get_typed_key_class_name(), dict.get_typed_key_script()) + ", " +
						get_element_type((Variant::Type)dict.get_typed_value_builtin(), dict.get_typed_value_class_name(), dict.get_typed_value_script()) + "]";
			}
			return basestr;
		}
		default:
			return Variant::get_type_name(p_var->get_type());
	}
}

String VLScriptVM::key_text(const Variant *p_key) {
	String text = p_key->operator String();
	if (text.is_empty()) {
		return "of type '" + get_var_type(p_key) + "'";
	}
	return "'" + text + "'";
}

StringName VLScriptVM::native_class_of(const Variant &p_value) {
	if (p_value.get_type() == Variant::STRING_NAME) {
		return p_value;
	}
	VLScriptRuntimeHost *host = VLScriptRuntimeHost::get_singleton();
	return host ? host->get_native_class_name(p_value) : StringName();
}

Script *VLScriptVM::script_of(const Variant &p_value) {
	if (p_value.get_type() != Variant::OBJECT) {
		return nullptr;
	}
	return Object::cast_to<Script>(p_value.get_validated_object());
}

bool VLScriptVM::object_has_script(Object *p_object, Script *p_script) {
	ScriptInstance *instance = p_object->get_script_instance();
	if (!instance) {
		return false;
	}
	Ref<Script> script = instance->get_script();
	while (script.is_valid()) {
		if (script.ptr() == p_script) {
			return true;
		}
		script = script->get_base_script();
	}
	return false;
}

String VLScriptVM::script_file(Script *p_script) {
	return p_script ? p_script->get_path().get_file() : String();
}

// Typed assignments and casts.

bool VLScriptVM::assign_typed_builtin(Variant *r_dst, const Variant *p_src, Variant::Type p_type, String &r_err) {
	if (p_src->get_type() == p_type) {
		*r_dst = *p_src;
		return true;
	}
	if (Variant::can_convert_strict(p_src->get_type(), p_type)) {
		Callable::CallError ce;
		Variant converted;
		Variant::construct(p_type, converted, &p_src, 1, ce);
		*r_dst = converted;
		return true;
	}
	r_err = "Trying to assign value of type '" + Variant::get_type_name(p_src->get_type()) + "' to a variable of type '" + Variant::get_type_name(p_type) + "'.";
	return false;
}

// Both sides name the same script, or neither names one.
static bool _same_script(const Variant &p_a, const Variant &p_b) {
	Ref<Script> a = p_a;
	Ref<Script> b = p_b;
	return a.ptr() == b.ptr();
}

static bool _array_typing_equal(const Array &p_array, Variant::Type p_type, const StringName &p_native, const Variant &p_script) {
	return p_array.get_typed_builtin() == (uint32_t)p_type && p_array.get_typed_class_name() == p_native && _same_script(p_array.get_typed_script(), p_script);
}

static bool _dictionary_typing_equal(const Dictionary &p_dict, Variant::Type p_key_type, const StringName &p_key_native, const Variant &p_key_script, Variant::Type p_value_type, const StringName &p_value_native, const Variant &p_value_script) {
	return p_dict.get_typed_key_builtin() == (uint32_t)p_key_type && p_dict.get_typed_key_class_name() == p_key_native && _same_script(p_dict.get_typed_key_script(), p_key_script) &&
			p_dict.get_typed_value_builtin() == (uint32_t)p_value_type && p_dict.get_typed_value_class_name() == p_value_native && _same_script(p_dict.get_typed_value_script(), p_value_script);
}

bool VLScriptVM::assign_typed_array(Variant *r_dst, const Variant *p_src, Variant::Type p_type, const StringName &p_native, const Variant &p_script, String &r_err) {
	if (p_src->get_type() != Variant::ARRAY) {
		r_err = vformat("Trying to assign a value of type \"%s\" to a variable of type \"Array[%s]\".", get_var_type(p_src), get_element_type(p_type, p_native, p_script));
		return false;
	}
	const Array array = *p_src;
	if (!_array_typing_equal(array, p_type, p_native, p_script)) {
		r_err = vformat("Trying to assign an array of type \"%s\" to a variable of type \"Array[%s]\".", get_var_type(p_src), get_element_type(p_type, p_native, p_script));
		return false;
	}
	*r_dst = *p_src;
	return true;
}

bool VLScriptVM::assign_typed_dictionary(Variant *r_dst, const Variant *p_src, Variant::Type p_key_type, const StringName &p_key_native, const Variant &p_key_script, Variant::Type p_value_type, const StringName &p_value_native, const Variant &p_value_script, String &r_err) {
	if (p_src->get_type() != Variant::DICTIONARY) {
		r_err = vformat("Trying to assign a value of type \"%s\" to a variable of type \"Dictionary[%s, %s]\".", get_var_type(p_src), get_element_type(p_key_type, p_key_native, p_key_script), get_element_type(p_value_type, p_value_native, p_value_script));
		return false;
	}
	const Dictionary dict = *p_src;
	if (!_dictionary_typing_equal(dict, p_key_type, p_key_native, p_key_script, p_value_type, p_value_native, p_value_script)) {
		r_err = vformat("Trying to assign a dictionary of type \"%s\" to a variable of type \"Dictionary[%s, %s]\".", get_var_type(p_src), get_element_type(p_key_type, p_key_native, p_key_script), get_element_type(p_value_type, p_value_native, p_value_script));
		return false;
	}
	*r_dst = *p_src;
	return true;
}

bool VLScriptVM::assign_typed_native(Variant *r_dst, const Variant *p_src, const StringName &p_native, String &r_err) {
	if (p_src->get_type() != Variant::OBJECT && p_src->get_type() != Variant::NIL) {
		r_err = "Trying to assign value of type '" + Variant::get_type_name(p_src->get_type()) + "' to a variable of type '" + p_native + "'.";
		return false;
	}
	if (p_src->get_type() == Variant::OBJECT) {
		bool was_freed = false;
		Object *obj = p_src->get_validated_object_with_check(was_freed);
		if (!obj && was_freed) {
			r_err = "Trying to assign invalid previously freed instance.";
			return false;
		}
		if (obj && !ClassDB::is_parent_class(obj->get_class_name(), p_native)) {
			r_err = "Trying to assign value of type '" + obj->get_class_name() + "' to a variable of type '" + p_native + "'.";
			return false;
		}
	}
	*r_dst = *p_src;
	return true;
}

bool VLScriptVM::assign_typed_script(Variant *r_dst, const Variant *p_src, Script *p_script, String &r_err) {
	if (p_src->get_type() != Variant::OBJECT && p_src->get_type() != Variant::NIL) {
		r_err = "Trying to assign a non-object value to a variable of type '" + script_file(p_script) + "'.";
		return false;
	}
	if (p_src->get_type() == Variant::OBJECT) {
		bool was_freed = false;
		Object *obj = p_src->get_validated_object_with_check(was_freed);
		if (!obj && was_freed) {
			r_err = "Trying to assign invalid previously freed instance.";
			return false;
		}
		if (obj) {
			if (!obj->get_script_instance()) {
				r_err = "Trying to assign value of type '" + obj->get_class_name() + "' to a variable of type '" + script_file(p_script) + "'.";
				return false;
			}
			if (!object_has_script(obj, p_script)) {
				Ref<Script> own = obj->get_script_instance()->get_script();
				r_err = "Trying to assign value of type '" + script_file(own.ptr()) + "' to a variable of type '" + script_file(p_script) + "'.";
				return false;
			}
		}
	}
	*r_dst = *p_src;
	return true;
}

bool VLScriptVM::cast_to_builtin(Variant *r_dst, const Variant *p_src, Variant::Type p_type, String &r_err) {
	if (p_src->get_type() == Variant::OBJECT) {
		bool was_freed = false;
		p_src->get_validated_object_with_check(was_freed);
		if (was_freed) {
			r_err = "Trying to cast a freed object.";
			return false;
		}
	}
	Callable::CallError ce;
	Variant converted;
	Variant::construct(p_type, converted, &p_src, 1, ce);
	if (ce.error != Callable::CallError::CALL_OK) {
		r_err = "Invalid cast: could not convert value to '" + Variant::get_type_name(p_type) + "'.";
		return false;
	}
	*r_dst = converted;
	return true;
}

bool VLScriptVM::cast_to_native(Variant *r_dst, const Variant *p_src, const StringName &p_native, String &r_err) {
	bool was_freed = false;
	Object *obj = p_src->get_type() == Variant::OBJECT ? p_src->get_validated_object_with_check(was_freed) : nullptr;
	if (was_freed) {
		r_err = "Trying to cast a freed object.";
		return false;
	}
	if (p_src->get_type() != Variant::OBJECT && p_src->get_type() != Variant::NIL) {
		r_err = "Invalid cast: can't convert a non-object value to an object type.";
		return false;
	}
	if (obj) {
		if (ClassDB::is_parent_class(obj->get_class_name(), p_native)) {
			*r_dst = *p_src;
		} else {
			*r_dst = Variant();
		}
	} else {
		*r_dst = *p_src;
	}
	return true;
}

bool VLScriptVM::cast_to_script(Variant *r_dst, const Variant *p_src, Script *p_script, String &r_err) {
	bool was_freed = false;
	Object *obj = p_src->get_type() == Variant::OBJECT ? p_src->get_validated_object_with_check(was_freed) : nullptr;
	if (was_freed) {
		r_err = "Trying to cast a freed object.";
		return false;
	}
	if (p_src->get_type() != Variant::OBJECT && p_src->get_type() != Variant::NIL) {
		r_err = "Trying to assign a non-object value to a variable of type '" + script_file(p_script) + "'.";
		return false;
	}
	if (obj && object_has_script(obj, p_script)) {
		*r_dst = *p_src;
	} else {
		*r_dst = Variant();
	}
	return true;
}

// Typed returns.

bool VLScriptVM::return_typed_builtin(Variant *r_ret, const Variant *p_value, Variant::Type p_type, String &r_err) {
	if (p_value->get_type() == p_type) {
		if (!vm_assign_plain(r_ret, p_value)) {
			*r_ret = *p_value;
		}
		return true;
	}
	if (Variant::can_convert_strict(p_value->get_type(), p_type)) {
		Callable::CallError ce;
		Variant::construct(p_type, *r_ret, &p_value, 1, ce);
		return true;
	}
	r_err = vformat("Trying to return value of type \"%s\" from a function whose return type is \"%s\".", Variant::get_type_name(p_value->get_type()), Variant::get_type_name(p_type));
	return false;
}

bool VLScriptVM::return_typed_array(Variant *r_ret, const Variant *p_value, Variant::Type p_type, const StringName &p_native, const Variant &p_script, String &r_err) {
	if (p_value->get_type() != Variant::ARRAY) {
		r_err = vformat("Trying to return value of type \"%s\" from a function whose return type is \"Array[%s]\".", Variant::get_type_name(p_value->get_type()), Variant::get_type_name(p_type));
		return false;
	}
	const Array array = *p_value;
	if (!_array_typing_equal(array, p_type, p_native, p_script)) {
		r_err = vformat("Trying to return an array of type \"%s\" where expected return type is \"Array[%s]\".", get_var_type(p_value), get_element_type(p_type, p_native, p_script));
		return false;
	}
	*r_ret = *p_value;
	return true;
}

bool VLScriptVM::return_typed_dictionary(Variant *r_ret, const Variant *p_value, Variant::Type p_key_type, const StringName &p_key_native, const Variant &p_key_script, Variant::Type p_value_type, const StringName &p_value_native, const Variant &p_value_script, String &r_err) {
	String key = get_element_type(p_key_type, p_key_native, p_key_script);
	String value = get_element_type(p_value_type, p_value_native, p_value_script);
	if (p_value->get_type() != Variant::DICTIONARY) {
		r_err = vformat("Trying to return a value of type \"%s\" where expected return type is \"Dictionary[%s, %s]\".", get_var_type(p_value), key, value);
		return false;
	}
	const Dictionary dict = *p_value;
	if (!_dictionary_typing_equal(dict, p_key_type, p_key_native, p_key_script, p_value_type, p_value_native, p_value_script)) {
		r_err = vformat("Trying to return a dictionary of type \"%s\" where expected return type is \"Dictionary[%s, %s]\".", get_var_type(p_value), key, value);
		return false;
	}
	*r_ret = *p_value;
	return true;
}

static const char *_return_format = "Trying to return value of type \"%s\" from a function whose return type is \"%s\".";

bool VLScriptVM::return_typed_native(Variant *r_ret, const Variant *p_value, const StringName &p_native, String &r_err) {
	if (p_value->get_type() != Variant::OBJECT && p_value->get_type() != Variant::NIL) {
		r_err = vformat(_return_format, Variant::get_type_name(p_value->get_type()), p_native);
		return false;
	}
	if (p_value->get_type() == Variant::OBJECT) {
		bool was_freed = false;
		Object *obj = p_value->get_validated_object_with_check(was_freed);
		if (!obj && was_freed) {
			r_err = "Trying to return a previously freed instance.";
			return false;
		}
		if (obj && !ClassDB::is_parent_class(obj->get_class_name(), p_native)) {
			r_err = vformat(_return_format, obj->get_class_name(), p_native);
			return false;
		}
	}
	*r_ret = *p_value;
	return true;
}

static String _vlscript_name(Script *p_script) {
	VLScriptRuntimeHost *host = VLScriptRuntimeHost::get_singleton();
	if (!p_script) {
		return "<unknown script>";
	}
	if (host && !host->as_vlscript(p_script)) {
		return "<unknown script>";
	}
	return _script_name(Variant(static_cast<Object *>(p_script)));
}

bool VLScriptVM::return_typed_script(Variant *r_ret, const Variant *p_value, Script *p_script, String &r_err) {
	if (p_value->get_type() != Variant::OBJECT && p_value->get_type() != Variant::NIL) {
		r_err = vformat(_return_format, Variant::get_type_name(p_value->get_type()), _script_name(Variant(static_cast<Object *>(p_script))));
		return false;
	}
	if (p_value->get_type() == Variant::OBJECT) {
		bool was_freed = false;
		Object *obj = p_value->get_validated_object_with_check(was_freed);
		if (!obj && was_freed) {
			r_err = "Trying to return a previously freed instance.";
			return false;
		}
		if (obj) {
			if (!obj->get_script_instance()) {
				r_err = vformat(_return_format, obj->get_class_name(), _vlscript_name(p_script));
				return false;
			}
			if (!object_has_script(obj, p_script)) {
				Ref<Script> own = obj->get_script_instance()->get_script();
				r_err = vformat(_return_format, _vlscript_name(own.ptr()), _vlscript_name(p_script));
				return false;
			}
		}
	}
	*r_ret = *p_value;
	return true;
}

// Type tests.

bool VLScriptVM::type_test_native(Variant *r_dst, const Variant *p_value, const StringName &p_native, String &r_err) {
	bool was_freed = false;
	Object *obj = p_value->get_type() == Variant::OBJECT ? p_value->get_validated_object_with_check(was_freed) : nullptr;
	if (was_freed) {
		r_err = "Left operand of 'is' is a previously freed instance.";
		return false;
	}
	*r_dst = obj ? ClassDB::is_parent_class(obj->get_class_name(), p_native) : false;
	return true;
}

bool VLScriptVM::type_test_script(Variant *r_dst, const Variant *p_value, Script *p_script, String &r_err) {
	bool was_freed = false;
	Object *obj = p_value->get_type() == Variant::OBJECT ? p_value->get_validated_object_with_check(was_freed) : nullptr;
	if (was_freed) {
		r_err = "Left operand of 'is' is a previously freed instance.";
		return false;
	}
	*r_dst = obj ? object_has_script(obj, p_script) : false;
	return true;
}

bool VLScriptVM::type_test_array(const Variant *p_value, Variant::Type p_type, const StringName &p_native, const Variant &p_script) {
	if (p_value->get_type() != Variant::ARRAY) {
		return false;
	}
	return _array_typing_equal(*p_value, p_type, p_native, p_script);
}

bool VLScriptVM::type_test_dictionary(const Variant *p_value, Variant::Type p_key_type, const StringName &p_key_native, const Variant &p_key_script, Variant::Type p_value_type, const StringName &p_value_native, const Variant &p_value_script) {
	if (p_value->get_type() != Variant::DICTIONARY) {
		return false;
	}
	return _dictionary_typing_equal(*p_value, p_key_type, p_key_native, p_key_script, p_value_type, p_value_native, p_value_script);
}

// Generic operator with its cache in the instruction words.

static Mutex &_operator_cache_mutex() {
	static Mutex mutex;
	return mutex;
}

static Variant _default_of(Variant::Type p_type) {
	Callable::CallError ce;
	Variant value;
	Variant::construct(p_type, value, nullptr, 0, ce);
	return value;
}

static String _invalid_operands(Variant::Operator p_op, const Variant *p_a, const Variant *p_b) {
	return "Invalid operands '" + Variant::get_type_name(p_a->get_type()) + "' and '" + Variant::get_type_name(p_b->get_type()) + "' in operator '" + Variant::get_operator_name(p_op) + "'.";
}

bool VLScriptVM::operator_generic(Variant::Operator p_op, const Variant *p_a, const Variant *p_b, Variant *r_dst, int *p_cache, String &r_err) {
	// p_cache: signature word, return type word, then the evaluator pointer.
	std::atomic<int> *signature_word = reinterpret_cast<std::atomic<int> *>(p_cache);
	const int actual = (int(p_a->get_type()) << 8) | int(p_b->get_type());
	if (p_op == Variant::OP_DIVIDE || p_op == Variant::OP_MODULE) {
		signature_word->store(0xFFFF, std::memory_order_relaxed);
		// Integers by a divisor other than 0 and -1: plain C division.
		if (p_a->get_type() == Variant::INT && p_b->get_type() == Variant::INT) {
			const int64_t a = *VariantInternal::get_int(p_a);
			const int64_t b = *VariantInternal::get_int(p_b);
			if (b != 0 && b != -1) {
				const int64_t result = p_op == Variant::OP_DIVIDE ? a / b : a % b;
				if (r_dst->get_type() == Variant::INT) {
					*VariantInternal::get_int(r_dst) = result;
				} else {
					*r_dst = result;
				}
				return true;
			}
		}
	}
	int signature = signature_word->load(std::memory_order_acquire);
	if (signature == 0) {
		MutexLock lock(_operator_cache_mutex());
		Variant::ValidatedOperatorEvaluator evaluator = Variant::get_validated_operator_evaluator(p_op, p_a->get_type(), p_b->get_type());
		if (!evaluator) {
			r_err = _invalid_operands(p_op, p_a, p_b);
			return false;
		}
		Variant::Type ret_type = Variant::get_operator_return_type(p_op, p_a->get_type(), p_b->get_type());
		Variant result = _default_of(ret_type);
		evaluator(p_a, p_b, &result);
		*r_dst = result;
		if (signature_word->load(std::memory_order_relaxed) == 0) {
			p_cache[1] = ret_type;
			memcpy(&p_cache[2], &evaluator, sizeof(evaluator));
			signature_word->store(actual, std::memory_order_release);
		}
		return true;
	}
	if (signature == actual) {
		Variant::ValidatedOperatorEvaluator evaluator;
		memcpy(&evaluator, &p_cache[2], sizeof(evaluator));
		const Variant::Type ret_type = (Variant::Type)p_cache[1];
		if (r_dst->get_type() == ret_type) {
			// Written over in place, as the validated form does.
			evaluator(p_a, p_b, r_dst);
			return true;
		}
		if (r_dst != p_a && r_dst != p_b) {
			// The old value is released before the slot takes the new type.
			VariantInternal::clear(r_dst);
			VariantInternal::initialize(r_dst, ret_type);
			evaluator(p_a, p_b, r_dst);
			return true;
		}
		Variant result = _default_of(ret_type);
		evaluator(p_a, p_b, &result);
		*r_dst = result;
		return true;
	}
	Variant result;
	bool valid = false;
	Variant::evaluate(p_op, *p_a, *p_b, result, valid);
	if (!valid) {
		if (result.get_type() == Variant::STRING) {
			r_err = String(result) + " in operator '" + Variant::get_operator_name(p_op) + "'.";
		} else {
			r_err = _invalid_operands(p_op, p_a, p_b);
		}
		return false;
	}
	*r_dst = result;
	return true;
}

// Keyed and named access.

String VLScriptVM::read_only_text(const Variant *p_base) {
	return "Invalid assignment on read-only value (on base: '" + get_var_type(p_base) + "').";
}

static bool _read_only_property(const Variant *p_base, const String &p_name) {
	if (p_base->get_type() != Variant::OBJECT) {
		return false;
	}
	Object *obj = p_base->get_validated_object();
	if (!obj) {
		return false;
	}
	StringName name = p_name;
	return ClassDB::has_property(obj->get_class_name(), name) && ClassDB::get_property_setter(obj->get_class_name(), name) == StringName();
}

bool VLScriptVM::set_keyed(Variant *p_base, const Variant *p_key, const Variant *p_value, String &r_err) {
	if (store_in_dictionary(p_base, p_key, p_value)) {
		return true;
	}
	bool valid = false;
	Variant::VariantSetError err_code = Variant::SET_NO_ERROR;
	p_base->set(*p_key, *p_value, &valid, &err_code);
	if (valid) {
		return true;
	}
	if (p_base->is_read_only()) {
		r_err = read_only_text(p_base);
	} else if (_read_only_property(p_base, p_key->operator String())) {
		r_err = vformat("Cannot set value into property \"%s\" (on base \"%s\") because it is read-only.", p_key->operator String(), get_var_type(p_base));
	} else if (err_code == Variant::SET_INDEX_OUT_OF_BOUNDS) {
		r_err = "Invalid assignment of index " + key_text(p_key) + " (on base: '" + get_var_type(p_base) + "') with value of type '" + get_var_type(p_value) + "'.";
	} else {
		r_err = "Invalid assignment of property or key " + key_text(p_key) + " with value of type '" + get_var_type(p_value) + "' on a base object of type '" + get_var_type(p_base) + "'.";
	}
	return false;
}

bool VLScriptVM::get_keyed(const Variant *p_base, const Variant *p_key, Variant *r_dst, String &r_err) {
	if (p_base->get_type() == Variant::DICTIONARY && r_dst != p_base && get_keyed_validated(nullptr, p_base, p_key, r_dst)) {
		return true;
	}
	bool valid = false;
	Variant::VariantGetError err_code = Variant::GET_NO_ERROR;
	Variant value = p_base->get(*p_key, &valid, &err_code);
	if (valid) {
		*r_dst = value;
		return true;
	}
	if (err_code == Variant::GET_INDEX_OUT_OF_BOUNDS) {
		r_err = "Invalid access of index " + key_text(p_key) + " on a base object of type: '" + get_var_type(p_base) + "'.";
	} else {
		r_err = "Invalid access to property or key " + key_text(p_key) + " on a base object of type '" + get_var_type(p_base) + "'.";
	}
	return false;
}

bool VLScriptVM::set_named(Variant *p_base, const StringName &p_name, const Variant *p_value, String &r_err) {
	bool valid = false;
	p_base->set_named(p_name, *p_value, valid);
	if (valid) {
		return true;
	}
	if (p_base->is_read_only()) {
		r_err = read_only_text(p_base);
	} else if (_read_only_property(p_base, p_name)) {
		r_err = vformat("Cannot set value into property \"%s\" (on base \"%s\") because it is read-only.", String(p_name), get_var_type(p_base));
	} else {
		r_err = "Invalid assignment of property or key '" + String(p_name) + "' with value of type '" + get_var_type(p_value) + "' on a base object of type '" + get_var_type(p_base) + "'.";
	}
	return false;
}

// Container literals.

bool VLScriptVM::construct_typed_array(Variant *r_dst, const Variant **p_args, int p_argc, Variant::Type p_type, const StringName &p_native, const Variant &p_script) {
	Array array;
	array.set_typed(p_type, p_native, p_script);
	array.resize(p_argc);
	for (int i = 0; i < p_argc; i++) {
		array.set(i, *p_args[i]);
	}
	*r_dst = Variant();
	*r_dst = array;
	return true;
}

bool VLScriptVM::construct_typed_dictionary(Variant *r_dst, const Variant **p_args, int p_argc, Variant::Type p_key_type, const StringName &p_key_native, const Variant &p_key_script, Variant::Type p_value_type, const StringName &p_value_native, const Variant &p_value_script) {
	Dictionary dict;
	dict.set_typed(p_key_type, p_key_native, p_key_script, p_value_type, p_value_native, p_value_script);
	for (int i = 0; i < p_argc; i++) {
		dict.set(*p_args[i * 2], *p_args[i * 2 + 1]);
	}
	*r_dst = Variant();
	*r_dst = dict;
	return true;
}

void VLScriptVM::type_adjust(Variant *p_slot, Variant::Type p_type) {
	if (p_type == Variant::OBJECT) {
		*p_slot = Variant((Object *)nullptr);
		return;
	}
	if (p_slot->get_type() == p_type) {
		return;
	}
	VariantInternal::clear(p_slot);
	VariantInternal::initialize(p_slot, p_type);
}

// Call error texts.

String VLScriptFunction::_get_call_error(const String &p_where, const Variant **p_argptrs, int p_argcount, const Variant &p_ret, const Callable::CallError &p_err) const {
	switch (p_err.error) {
		case Callable::CallError::CALL_OK:
			return String();
		case Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND:
			if (p_ret.get_type() == Variant::STRING && !p_ret.operator String().is_empty()) {
				return "Invalid call " + p_where + ": " + p_ret.operator String();
			}
			return "Invalid call. Nonexistent " + p_where + ".";
		case Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT: {
			ERR_FAIL_INDEX_V_MSG(p_err.argument, p_argcount, "Bug: Invalid call error argument index.", "Bug: Invalid call error argument index.");
			ERR_FAIL_NULL_V_MSG(p_argptrs[p_err.argument], "Bug: Argument is null pointer.", "Bug: Argument is null pointer.");
			const Variant *arg = p_argptrs[p_err.argument];
			String n = itos(p_err.argument + 1);
			if (p_err.expected == Variant::OBJECT && arg->get_type() == Variant::OBJECT) {
				return "Invalid type in " + p_where + ". The Object-derived class of argument " + n + " (" + VLScriptVM::get_var_type(arg) + ") is not a subclass of the expected argument class.";
			}
			if (p_err.expected == Variant::ARRAY && arg->get_type() == Variant::ARRAY) {
				return "Invalid type in " + p_where + ". The array of argument " + n + " (" + VLScriptVM::get_var_type(arg) + ") does not have the same element type as the expected typed array argument.";
			}
			if (p_err.expected == Variant::DICTIONARY && arg->get_type() == Variant::DICTIONARY) {
				return "Invalid type in " + p_where + ". The dictionary of argument " + n + " (" + VLScriptVM::get_var_type(arg) + ") does not have the same element type as the expected typed dictionary argument.";
			}
			return "Invalid type in " + p_where + ". Cannot convert argument " + n + " from " + Variant::get_type_name(arg->get_type()) + " to " + Variant::get_type_name(Variant::Type(p_err.expected)) + ".";
		}
		case Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS:
		case Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS:
			return "Invalid call to " + p_where + ". Expected " + itos(p_err.expected) + " argument(s).";
		case Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL:
			return "Attempt to call " + p_where + " on a null instance.";
		case Callable::CallError::CALL_ERROR_METHOD_NOT_CONST:
			return "Attempt to call " + p_where + " on a const instance.";
	}
	return "Bug: Invalid call error code " + itos(p_err.error) + ".";
}

String VLScriptFunction::_get_callable_call_error(const String &p_where, const Callable &p_callable, const Variant **p_argptrs, int p_argcount, const Variant &p_ret, const Callable::CallError &p_err) const {
	Vector<Variant> bound;
	p_callable.get_bound_arguments_ref(bound);
	int unbound = p_callable.get_unbound_arguments_count();
	if (p_argcount < unbound) {
		return "Callable unbinds " + itos(unbound) + " arguments, but called with " + itos(p_argcount);
	}
	Vector<const Variant *> args;
	for (int i = 0; i < p_argcount - unbound; i++) {
		args.push_back(p_argptrs[i]);
	}
	for (int i = 0; i < bound.size(); i++) {
		args.push_back(&bound[i]);
	}
	return _get_call_error(p_where, (const Variant **)args.ptr(), args.size(), p_ret, p_err);
}

void VLScriptFunction::_profile_native_call(uint64_t p_t_taken, const String &p_func_name, const String &p_instance_class_name) {
	VLScriptRuntimeHost *host = VLScriptRuntimeHost::get_singleton();
	Mutex *mutex = host ? host->get_mutex() : nullptr;
	if (mutex) {
		mutex->lock();
	}
	HashMap<String, Profile::NativeProfile>::Iterator inner = profile.native_calls.find(p_func_name);
	if (inner) {
		inner->value.call_count += 1;
	} else {
		String path = (host && _script) ? host->get_script_path(_script) : String();
		String signature = vformat("%s::0::%s%s%s", path, p_instance_class_name, p_instance_class_name.is_empty() ? "" : ".", p_func_name);
		Profile::NativeProfile entry;
		entry.call_count = 1;
		entry.signature = signature;
		inner = profile.native_calls.insert(p_func_name, entry);
	}
	inner->value.total_time += p_t_taken;
	if (mutex) {
		mutex->unlock();
	}
}
