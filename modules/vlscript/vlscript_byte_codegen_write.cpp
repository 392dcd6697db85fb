#include "modules/vlscript/vlscript_byte_codegen.h"

#include "core/object/class_db.h"
#include "core/object/method_bind.h"

typedef VLScriptFunction VF;
typedef VLScriptCodeGenerator::Address Address;

static bool _is_builtin(const Address &p_address) {
	return p_address.type.kind == VLScriptDataType::BUILTIN;
}

static bool _is_typed(const Address &p_address, Variant::Type p_type) {
	return p_address.type.kind == VLScriptDataType::BUILTIN && p_address.type.builtin_type == p_type;
}

static bool _is_typed_array(const VLScriptDataType &p_type) {
	return p_type.kind == VLScriptDataType::BUILTIN && p_type.builtin_type == Variant::ARRAY && p_type.has_container_element_type(0);
}

static bool _is_typed_dictionary(const VLScriptDataType &p_type) {
	return p_type.kind == VLScriptDataType::BUILTIN && p_type.builtin_type == Variant::DICTIONARY && p_type.has_container_element_types();
}

// Operators and type tests.

void VLScriptByteCodeGenerator::write_type_adjust(const Address &p_target, Variant::Type p_new_type) {
	if (p_new_type <= Variant::NIL || p_new_type >= Variant::VARIANT_MAX) {
		return;
	}
	append_opcode((VF::Opcode)(VF::OPCODE_TYPE_ADJUST_BOOL + (p_new_type - Variant::BOOL)));
	append(p_target);
}

void VLScriptByteCodeGenerator::write_unary_operator(const Address &p_target, Variant::Operator p_operator, const Address &p_left_operand) {
	if (_is_builtin(p_left_operand)) {
		Variant::ValidatedOperatorEvaluator op_func = Variant::get_validated_operator_evaluator(p_operator, p_left_operand.type.builtin_type, Variant::NIL);
		if (op_func) {
			append_opcode(VF::OPCODE_OPERATOR_VALIDATED);
			append(p_left_operand);
			append(Address());
			append(p_target);
			int index = get_table_pos(operator_func_indices, op_func);
			append(index);
			set_label(operator_names, index, Variant::get_operator_name(p_operator));
			return;
		}
	}
	append_opcode(VF::OPCODE_OPERATOR);
	append(p_left_operand);
	append(Address());
	append(p_target);
	append(p_operator);
	append(0); // Type signature.
	append(0); // Return type.
	append(0); // Evaluator, two words.
	append(0);
}

void VLScriptByteCodeGenerator::write_binary_operator(const Address &p_target, Variant::Operator p_operator, const Address &p_left_operand, const Address &p_right_operand) {
	bool valid = _is_builtin(p_left_operand) && _is_builtin(p_right_operand);
	if (valid && (p_operator == Variant::OP_DIVIDE || p_operator == Variant::OP_MODULE)) {
		Variant::Type left = p_left_operand.type.builtin_type;
		Variant::Type right = p_right_operand.type.builtin_type;
		if (left == Variant::INT) {
			// Division by zero must be reported at run time.
			valid = p_operator == Variant::OP_DIVIDE && right != Variant::INT;
		} else if (left == Variant::VECTOR2I || left == Variant::VECTOR3I || left == Variant::VECTOR4I) {
			valid = right != Variant::INT && right != left;
		}
	}
	if (valid) {
		Variant::Type left = p_left_operand.type.builtin_type;
		Variant::Type right = p_right_operand.type.builtin_type;
		Variant::ValidatedOperatorEvaluator op_func = Variant::get_validated_operator_evaluator(p_operator, left, right);
		if (op_func) {
			Variant::Type result = Variant::get_operator_return_type(p_operator, left, right);
			if (is_temporary_of_other_type(p_target, result)) {
				write_type_adjust(p_target, result);
			}
			append_opcode(VF::OPCODE_OPERATOR_VALIDATED);
			append(p_left_operand);
			append(p_right_operand);
			append(p_target);
			int index = get_table_pos(operator_func_indices, op_func);
			append(index);
			set_label(operator_names, index, Variant::get_operator_name(p_operator));
			return;
		}
	}
	append_opcode(VF::OPCODE_OPERATOR);
	append(p_left_operand);
	append(p_right_operand);
	append(p_target);
	append(p_operator);
	append(0);
	append(0);
	append(0);
	append(0);
}

void VLScriptByteCodeGenerator::write_type_test(const Address &p_target, const Address &p_source, const VLScriptDataType &p_type) {
	switch (p_type.kind) {
		case VLScriptDataType::BUILTIN:
			if (_is_typed_array(p_type)) {
				append_opcode(VF::OPCODE_TYPE_TEST_ARRAY);
				append(p_target);
				append(p_source);
				append_element_type_words(p_type.container_element_types[0], true);
			} else if (_is_typed_dictionary(p_type)) {
				VLScriptDataType key = p_type.get_container_element_type_or_variant(0);
				VLScriptDataType value = p_type.get_container_element_type_or_variant(1);
				append_opcode(VF::OPCODE_TYPE_TEST_DICTIONARY);
				append(p_target);
				append(p_source);
				append(get_script_constant(key));
				append(get_script_constant(value));
				append_element_type_words(key, false);
				append_element_type_words(value, false);
			} else {
				append_opcode(VF::OPCODE_TYPE_TEST_BUILTIN);
				append(p_target);
				append(p_source);
				append(p_type.builtin_type);
			}
			break;
		case VLScriptDataType::NATIVE:
			append_opcode(VF::OPCODE_TYPE_TEST_NATIVE);
			append(p_target);
			append(p_source);
			append(p_type.native_type);
			break;
		case VLScriptDataType::SCRIPT:
		case VLScriptDataType::VLSCRIPT:
			append_opcode(VF::OPCODE_TYPE_TEST_SCRIPT);
			append(p_target);
			append(p_source);
			append(get_script_constant(p_type));
			break;
		default:
			ERR_PRINT("Compiler bug: unresolved type in type test.");
			append_opcode(VF::OPCODE_ASSIGN_FALSE);
			append(p_target);
			break;
	}
}

// Access.

void VLScriptByteCodeGenerator::write_set(const Address &p_target, const Address &p_index, const Address &p_source) {
	if (_is_builtin(p_target)) {
		Variant::Type base = p_target.type.builtin_type;
		Variant::ValidatedIndexedSetter indexed = Variant::get_member_validated_indexed_setter(base);
		Variant::Type element = Variant::get_indexed_element_type(base);
		if (_is_typed(p_index, Variant::INT) && indexed && element != Variant::NIL && _is_typed(p_source, element)) {
			append_opcode(VF::OPCODE_SET_INDEXED_VALIDATED);
			append(p_target);
			append(p_index);
			append(p_source);
			append(get_table_pos(indexed_setter_indices, indexed));
			return;
		}
		Variant::ValidatedKeyedSetter keyed = Variant::get_member_validated_keyed_setter(base);
		if (keyed) {
			append_opcode(VF::OPCODE_SET_KEYED_VALIDATED);
			append(p_target);
			append(p_index);
			append(p_source);
			append(get_table_pos(keyed_setter_indices, keyed));
			return;
		}
	}
	append_opcode(VF::OPCODE_SET_KEYED);
	append(p_target);
	append(p_index);
	append(p_source);
}

void VLScriptByteCodeGenerator::write_get(const Address &p_target, const Address &p_index, const Address &p_source) {
	if (_is_builtin(p_source)) {
		Variant::Type base = p_source.type.builtin_type;
		Variant::ValidatedIndexedGetter indexed = Variant::get_member_validated_indexed_getter(base);
		if (_is_typed(p_index, Variant::INT) && indexed) {
			append_opcode(VF::OPCODE_GET_INDEXED_VALIDATED);
			append(p_source);
			append(p_index);
			append(p_target);
			append(get_table_pos(indexed_getter_indices, indexed));
			return;
		}
		Variant::ValidatedKeyedGetter keyed = Variant::get_member_validated_keyed_getter(base);
		if (keyed) {
			append_opcode(VF::OPCODE_GET_KEYED_VALIDATED);
			append(p_source);
			append(p_index);
			append(p_target);
			append(get_table_pos(keyed_getter_indices, keyed));
			return;
		}
	}
	append_opcode(VF::OPCODE_GET_KEYED);
	append(p_source);
	append(p_index);
	append(p_target);
}

void VLScriptByteCodeGenerator::write_set_named(const Address &p_target, const StringName &p_name, const Address &p_source) {
	if (_is_builtin(p_target)) {
		Variant::Type base = p_target.type.builtin_type;
		Variant::ValidatedSetter setter = Variant::get_member_validated_setter(base, p_name);
		Variant::Type member = Variant::get_member_type(base, p_name);
		if (setter && member != Variant::NIL && _is_typed(p_source, member)) {
			append_opcode(VF::OPCODE_SET_NAMED_VALIDATED);
			append(p_target);
			append(p_source);
			int index = get_table_pos(setter_indices, setter);
			append(index);
			set_label(setter_names, index, p_name);
			return;
		}
	}
	append_opcode(VF::OPCODE_SET_NAMED);
	append(p_target);
	append(p_source);
	append(p_name);
}

void VLScriptByteCodeGenerator::write_get_named(const Address &p_target, const StringName &p_name, const Address &p_source) {
	if (_is_builtin(p_source)) {
		Variant::ValidatedGetter getter = Variant::get_member_validated_getter(p_source.type.builtin_type, p_name);
		if (getter) {
			append_opcode(VF::OPCODE_GET_NAMED_VALIDATED);
			append(p_source);
			append(p_target);
			int index = get_table_pos(getter_indices, getter);
			append(index);
			set_label(getter_names, index, p_name);
			return;
		}
	}
	append_opcode(VF::OPCODE_GET_NAMED);
	append(p_source);
	append(p_target);
	append(p_name);
}

void VLScriptByteCodeGenerator::write_set_member(const Address &p_value, const StringName &p_name) {
	append_opcode(VF::OPCODE_SET_MEMBER);
	append(p_value);
	append(p_name);
}

void VLScriptByteCodeGenerator::write_get_member(const Address &p_target, const StringName &p_name) {
	append_opcode(VF::OPCODE_GET_MEMBER);
	append(p_target);
	append(p_name);
}

void VLScriptByteCodeGenerator::write_set_static_variable(const Address &p_value, const Address &p_class, int p_index) {
	append_opcode(VF::OPCODE_SET_STATIC_VARIABLE);
	append(p_value);
	append(p_class);
	append(p_index);
}

void VLScriptByteCodeGenerator::write_get_static_variable(const Address &p_target, const Address &p_class, int p_index) {
	append_opcode(VF::OPCODE_GET_STATIC_VARIABLE);
	append(p_target);
	append(p_class);
	append(p_index);
}

// Assignments and casts.

void VLScriptByteCodeGenerator::write_assign(const Address &p_target, const Address &p_source) {
	if (_is_typed_array(p_target.type)) {
		append_opcode(VF::OPCODE_ASSIGN_TYPED_ARRAY);
		append(p_target);
		append(p_source);
		append_element_type_words(p_target.type.container_element_types[0], true);
	} else if (_is_typed_dictionary(p_target.type)) {
		VLScriptDataType key = p_target.type.get_container_element_type_or_variant(0);
		VLScriptDataType value = p_target.type.get_container_element_type_or_variant(1);
		append_opcode(VF::OPCODE_ASSIGN_TYPED_DICTIONARY);
		append(p_target);
		append(p_source);
		append(get_script_constant(key));
		append(get_script_constant(value));
		append_element_type_words(key, false);
		append_element_type_words(value, false);
	} else if (_is_builtin(p_target) && _is_builtin(p_source) && p_target.type.builtin_type != p_source.type.builtin_type) {
		append_opcode(VF::OPCODE_ASSIGN_TYPED_BUILTIN);
		append(p_target);
		append(p_source);
		append(p_target.type.builtin_type);
	} else {
		append_opcode(VF::OPCODE_ASSIGN);
		append(p_target);
		append(p_source);
	}
}

void VLScriptByteCodeGenerator::write_assign_with_conversion(const Address &p_target, const Address &p_source) {
	switch (p_target.type.kind) {
		case VLScriptDataType::BUILTIN:
			if (_is_typed_array(p_target.type) || _is_typed_dictionary(p_target.type)) {
				write_assign(p_target, p_source);
			} else {
				append_opcode(VF::OPCODE_ASSIGN_TYPED_BUILTIN);
				append(p_target);
				append(p_source);
				append(p_target.type.builtin_type);
			}
			break;
		case VLScriptDataType::NATIVE:
			append_opcode(VF::OPCODE_ASSIGN_TYPED_NATIVE);
			append(p_target);
			append(p_source);
			append(get_native_class_constant(p_target.type.native_type));
			break;
		case VLScriptDataType::SCRIPT:
		case VLScriptDataType::VLSCRIPT:
			append_opcode(VF::OPCODE_ASSIGN_TYPED_SCRIPT);
			append(p_target);
			append(p_source);
			append(get_script_constant(p_target.type));
			break;
		default:
			ERR_PRINT("Compiler bug: unresolved assign.");
			append_opcode(VF::OPCODE_ASSIGN);
			append(p_target);
			append(p_source);
			break;
	}
}

void VLScriptByteCodeGenerator::write_assign_null(const Address &p_target) {
	append_opcode(VF::OPCODE_ASSIGN_NULL);
	append(p_target);
}

void VLScriptByteCodeGenerator::write_assign_true(const Address &p_target) {
	append_opcode(VF::OPCODE_ASSIGN_TRUE);
	append(p_target);
}

void VLScriptByteCodeGenerator::write_assign_false(const Address &p_target) {
	append_opcode(VF::OPCODE_ASSIGN_FALSE);
	append(p_target);
}

void VLScriptByteCodeGenerator::write_store_global(const Address &p_dst, int p_global_index) {
	append_opcode(VF::OPCODE_STORE_GLOBAL);
	append(p_dst);
	append(p_global_index);
}

void VLScriptByteCodeGenerator::write_store_named_global(const Address &p_dst, const StringName &p_global) {
	append_opcode(VF::OPCODE_STORE_NAMED_GLOBAL);
	append(p_dst);
	append(p_global);
}

void VLScriptByteCodeGenerator::write_cast(const Address &p_target, const Address &p_source, const VLScriptDataType &p_type) {
	switch (p_type.kind) {
		case VLScriptDataType::BUILTIN:
			append_opcode(VF::OPCODE_CAST_TO_BUILTIN);
			append(p_source);
			append(p_target);
			append(p_type.builtin_type);
			break;
		case VLScriptDataType::NATIVE:
			append_opcode(VF::OPCODE_CAST_TO_NATIVE);
			append(p_source);
			append(p_target);
			append(get_native_class_constant(p_type.native_type));
			break;
		case VLScriptDataType::SCRIPT:
		case VLScriptDataType::VLSCRIPT:
			append_opcode(VF::OPCODE_CAST_TO_SCRIPT);
			append(p_source);
			append(p_target);
			append(get_script_constant(p_type));
			break;
		default:
			break;
	}
}
