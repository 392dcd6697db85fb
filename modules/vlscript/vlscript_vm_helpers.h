#pragma once

#include "modules/vlscript/vlscript_function.h"

#include "core/variant/dictionary.h"
#include "core/variant/variant_internal.h"

#include <cstring>

// Copies a value that owns nothing (numbers, vectors, colors...) over another
// such value bit for bit; false leaves both for the general assignment.
static _FORCE_INLINE_ bool vm_assign_plain(Variant *r_dst, const Variant *p_src) {
	const Variant::Type type = p_src->get_type();
	if (type == r_dst->get_type() && (type == Variant::INT || type == Variant::FLOAT || type == Variant::BOOL)) {
		// One word: a wider copy would stall on the word just written.
		*VariantInternal::get_int(r_dst) = *VariantInternal::get_int(p_src);
		return true;
	}
	if (Variant::needs_deinit[r_dst->get_type()] || Variant::needs_deinit[type]) {
		return false;
	}
	memcpy((void *)r_dst, (const void *)p_src, sizeof(Variant));
	return true;
}

// Pieces of the interpreter kept out of the dispatch loop. Each returns true
// on success; on failure it fills r_err with the script error text.
struct VLScriptVM {
	// A keyed read through the type's validated getter: dictionaries read the
	// stored value in place, without a temporary, unless the destination is the base.
	static _FORCE_INLINE_ bool get_keyed_validated(Variant::ValidatedKeyedGetter p_getter, const Variant *p_base, const Variant *p_key, Variant *r_dst) {
		if (p_base->get_type() == Variant::DICTIONARY && r_dst != p_base) {
			const Variant *found = static_cast<const Dictionary *>(VariantInternal::get_dictionary(p_base))->getptr(*p_key);
			if (!found) {
				return false;
			}
			if (vm_assign_plain(r_dst, found)) {
				return true;
			}
			if (!Variant::needs_deinit[r_dst->get_type()]) {
				*r_dst = *found;
				return true;
			}
			// Releasing the old value may run code that changes the dictionary.
			Variant temp = *found;
			*r_dst = std::move(temp);
			return true;
		}
		bool valid = false;
		Variant temp;
		p_getter(p_base, p_key, &temp, &valid);
		if (valid) {
			*r_dst = std::move(temp);
		}
		return valid;
	}

	// Arithmetic on two ints into a slot that owns nothing, as the int
	// evaluators compute it (wrapping); false leaves it to the general path.
	static _FORCE_INLINE_ bool int_operator(int p_op, const Variant *p_a, const Variant *p_b, Variant *r_dst) {
		const int64_t a = *VariantInternal::get_int(p_a);
		const int64_t b = *VariantInternal::get_int(p_b);
		int64_t result;
		switch (p_op) {
			case Variant::OP_ADD:
				result = int64_t(uint64_t(a) + uint64_t(b));
				break;
			case Variant::OP_SUBTRACT:
				result = int64_t(uint64_t(a) - uint64_t(b));
				break;
			case Variant::OP_MULTIPLY:
				result = int64_t(uint64_t(a) * uint64_t(b));
				break;
			case Variant::OP_DIVIDE:
			case Variant::OP_MODULE:
				// 0 is reported and -1 may overflow: both take the general path.
				if (b == 0 || b == -1) {
					return false;
				}
				result = p_op == Variant::OP_DIVIDE ? a / b : a % b;
				break;
			default:
				return false;
		}
		if (r_dst->get_type() != Variant::INT) {
			if (Variant::needs_deinit[r_dst->get_type()]) {
				return false;
			}
			memcpy((void *)r_dst, (const void *)p_a, sizeof(Variant)); // Takes the int type.
		}
		*VariantInternal::get_int(r_dst) = result;
		return true;
	}

	// A keyed write: dictionaries are stored into straight, as their setter does.
	static _FORCE_INLINE_ bool set_keyed_validated(Variant::ValidatedKeyedSetter p_setter, Variant *p_base, const Variant *p_key, const Variant *p_value) {
		if (p_base->get_type() == Variant::DICTIONARY) {
			return VariantInternal::get_dictionary(p_base)->set(*p_key, *p_value);
		}
		bool valid = false;
		p_setter(p_base, p_key, p_value, &valid);
		return valid;
	}
	static _FORCE_INLINE_ bool store_in_dictionary(Variant *p_base, const Variant *p_key, const Variant *p_value) {
		if (p_base->get_type() != Variant::DICTIONARY || p_value == p_base) {
			return false;
		}
		Dictionary *dict = VariantInternal::get_dictionary(p_base);
		if (dict->is_read_only() || dict->is_typed()) {
			return false;
		}
		Variant *slot = dict->getptr(*p_key);
		if (!slot) {
			return false;
		}
		if (!vm_assign_plain(slot, p_value)) {
			*slot = *p_value;
		}
		return true;
	}

	static String get_var_type(const Variant *p_var);
	static String get_element_type(Variant::Type p_builtin_type, const StringName &p_native_type, const Variant &p_script);
	static String key_text(const Variant *p_key);

	// Native class named by a class operand (the language's wrapper, or a bare name).
	static StringName native_class_of(const Variant &p_value);
	// Script held by a script operand, or null.
	static Script *script_of(const Variant &p_value);
	// Whether the object's script chain reaches p_script.
	static bool object_has_script(Object *p_object, Script *p_script);
	static String script_file(Script *p_script);

	static bool assign_typed_builtin(Variant *r_dst, const Variant *p_src, Variant::Type p_type, String &r_err);
	static bool assign_typed_array(Variant *r_dst, const Variant *p_src, Variant::Type p_type, const StringName &p_native, const Variant &p_script, String &r_err);
	static bool assign_typed_dictionary(Variant *r_dst, const Variant *p_src, Variant::Type p_key_type, const StringName &p_key_native, const Variant &p_key_script, Variant::Type p_value_type, const StringName &p_value_native, const Variant &p_value_script, String &r_err);
	static bool assign_typed_native(Variant *r_dst, const Variant *p_src, const StringName &p_native, String &r_err);
	static bool assign_typed_script(Variant *r_dst, const Variant *p_src, Script *p_script, String &r_err);
	static bool cast_to_builtin(Variant *r_dst, const Variant *p_src, Variant::Type p_type, String &r_err);
	static bool cast_to_native(Variant *r_dst, const Variant *p_src, const StringName &p_native, String &r_err);
	static bool cast_to_script(Variant *r_dst, const Variant *p_src, Script *p_script, String &r_err);

	static bool return_typed_builtin(Variant *r_ret, const Variant *p_value, Variant::Type p_type, String &r_err);
	static bool return_typed_array(Variant *r_ret, const Variant *p_value, Variant::Type p_type, const StringName &p_native, const Variant &p_script, String &r_err);
	static bool return_typed_dictionary(Variant *r_ret, const Variant *p_value, Variant::Type p_key_type, const StringName &p_key_native, const Variant &p_key_script, Variant::Type p_value_type, const StringName &p_value_native, const Variant &p_value_script, String &r_err);
	static bool return_typed_native(Variant *r_ret, const Variant *p_value, const StringName &p_native, String &r_err);
	static bool return_typed_script(Variant *r_ret, const Variant *p_value, Script *p_script, String &r_err);

	static bool type_test_native(Variant *r_dst, const Variant *p_value, const StringName &p_native, String &r_err);
	static bool type_test_script(Variant *r_dst, const Variant *p_value, Script *p_script, String &r_err);
	static bool type_test_array(const Variant *p_value, Variant::Type p_type, const StringName &p_native, const Variant &p_script);
	static bool type_test_dictionary(const Variant *p_value, Variant::Type p_key_type, const StringName &p_key_native, const Variant &p_key_script, Variant::Type p_value_type, const StringName &p_value_native, const Variant &p_value_script);

	static bool operator_generic(Variant::Operator p_op, const Variant *p_a, const Variant *p_b, Variant *r_dst, int *p_cache, String &r_err);

	static bool set_keyed(Variant *p_base, const Variant *p_key, const Variant *p_value, String &r_err);
	static bool get_keyed(const Variant *p_base, const Variant *p_key, Variant *r_dst, String &r_err);
	static bool set_named(Variant *p_base, const StringName &p_name, const Variant *p_value, String &r_err);
	static String read_only_text(const Variant *p_base);

	static bool construct_typed_array(Variant *r_dst, const Variant **p_args, int p_argc, Variant::Type p_type, const StringName &p_native, const Variant &p_script);
	static bool construct_typed_dictionary(Variant *r_dst, const Variant **p_args, int p_argc, Variant::Type p_key_type, const StringName &p_key_native, const Variant &p_key_script, Variant::Type p_value_type, const StringName &p_value_native, const Variant &p_value_script);

	// Iteration; r_jump tells the caller to leave the loop.
	static bool iterate_general(bool p_begin, Variant *p_counter, Variant *p_container, Variant *p_iterator, bool &r_jump, String &r_err);
	static bool iterate_typed(int p_form, bool p_begin, Variant *p_counter, Variant *p_container, Variant *p_iterator, bool &r_jump);
	static bool iterate_object(bool p_begin, Variant *p_counter, Variant *p_container, Variant *p_iterator, bool &r_jump, String &r_err);
	static bool iterate_range(bool p_begin, Variant *p_counter, int64_t p_from, int64_t p_to, int64_t p_step, Variant *p_iterator, bool &r_jump);

	// Type adjustment of a slot to a built-in type.
	static void type_adjust(Variant *p_slot, Variant::Type p_type);

	static bool call_by_name(VLScriptFunction *p_function, bool p_store, bool p_async, Variant *p_base, const StringName &p_method, const Variant **p_args, int p_argc, Variant *r_dst, uint64_t &r_callee_time, String &r_err);
	// Calls a script function of the base object's script instance straight,
	// as the call by name would: 1 done, -1 failed (r_err set), 0 not such a call.
	static int call_script_method(VLScriptFunction *p_function, VLScriptInstance *p_instance, const Variant *p_stack, bool p_store, bool p_async, Variant *p_base, const StringName &p_method, const Variant **p_args, int p_argc, Variant *r_dst, String &r_err);
	// Calls a method of a built-in value through its validated form, when the
	// arguments already have the method's types: 1 done, 0 not such a call.
	static int call_builtin_method(bool p_store, Variant *p_base, const StringName &p_method, const Variant **p_args, int p_argc, Variant *r_dst);
	static bool call_method_bind(VLScriptFunction *p_function, MethodBind *p_method, bool p_store, Variant *p_base, const Variant **p_args, int p_argc, Variant *r_dst, uint64_t &r_callee_time, String &r_err);
	static bool call_method_bind_validated(VLScriptFunction *p_function, MethodBind *p_method, bool p_has_return, Variant *p_base, const Variant **p_args, Variant *r_dst, uint64_t &r_callee_time, String &r_err);
	static bool call_super(VLScriptFunction *p_function, VLScriptInstance *p_instance, const StringName &p_name, const Variant **p_args, int p_argc, Variant *r_dst, String &r_err);

	// Suspends the running call; returns the state (as a value) in r_result.
	static bool await_suspend(VLScriptFunction *p_function, const Variant &p_signal, Variant *p_stack, int p_frame_bytes, int p_ip, int p_line, int p_omitted, VLScriptInstance *p_instance, VLScriptFunction::CallState *p_resumed, Variant &r_result, String &r_err);

	static Variant create_lambda(VLScriptFunction *p_lambda, const Variant &p_script, const Variant **p_captures, int p_count);
	static Variant create_self_lambda(VLScriptFunction *p_lambda, Object *p_self, const Variant **p_captures, int p_count);

};
