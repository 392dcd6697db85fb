#include "modules/vlscript/vlscript_byte_codegen.h"

#include "core/object/class_db.h"
#include "core/object/method_bind.h"

typedef VLScriptFunction VF;
typedef VLScriptCodeGenerator::Address Address;

static bool _is_exactly(const Address &p_address, Variant::Type p_type) {
	return p_type != Variant::NIL && p_address.type.kind == VLScriptDataType::BUILTIN && p_address.type.builtin_type == p_type;
}

// Calls.

void VLScriptByteCodeGenerator::write_call_generic(VLScriptFunction::Opcode p_opcode, const Address &p_target, const Address *p_base, const StringName &p_function_name, const Vector<Address> &p_arguments) {
	append_opcode_and_argcount(p_opcode, p_arguments.size() + 2);
	for (const Address &argument : p_arguments) {
		append(argument);
	}
	if (p_base) {
		append(*p_base);
	} else {
		append(VF::STACK_SLOT_SELF);
	}
	CallTarget ct = get_call_target(p_target);
	append(ct.target);
	append(p_arguments.size());
	append(p_function_name);
	ct.cleanup();
}

void VLScriptByteCodeGenerator::write_call(const Address &p_target, const Address &p_base, const StringName &p_function_name, const Vector<Address> &p_arguments) {
	write_call_generic(p_target.mode == Address::NIL ? VF::OPCODE_CALL : VF::OPCODE_CALL_RETURN, p_target, &p_base, p_function_name, p_arguments);
}

void VLScriptByteCodeGenerator::write_call_script_function(const Address &p_target, const Address &p_base, const StringName &p_function_name, const Vector<Address> &p_arguments) {
	write_call(p_target, p_base, p_function_name, p_arguments);
}

void VLScriptByteCodeGenerator::write_call_self(const Address &p_target, const StringName &p_function_name, const Vector<Address> &p_arguments) {
	write_call_generic(p_target.mode == Address::NIL ? VF::OPCODE_CALL : VF::OPCODE_CALL_RETURN, p_target, nullptr, p_function_name, p_arguments);
}

void VLScriptByteCodeGenerator::write_call_async(const Address &p_target, const Address &p_base, const StringName &p_function_name, const Vector<Address> &p_arguments) {
	write_call_generic(VF::OPCODE_CALL_ASYNC, p_target, &p_base, p_function_name, p_arguments);
}

void VLScriptByteCodeGenerator::write_call_self_async(const Address &p_target, const StringName &p_function_name, const Vector<Address> &p_arguments) {
	write_call_generic(VF::OPCODE_CALL_ASYNC, p_target, nullptr, p_function_name, p_arguments);
}

void VLScriptByteCodeGenerator::write_super_call(const Address &p_target, const StringName &p_function_name, const Vector<Address> &p_arguments) {
	append_opcode_and_argcount(VF::OPCODE_CALL_SUPER, p_arguments.size() + 1);
	for (const Address &argument : p_arguments) {
		append(argument);
	}
	CallTarget ct = get_call_target(p_target);
	append(ct.target);
	append(p_arguments.size());
	append(p_function_name);
	ct.cleanup();
}

void VLScriptByteCodeGenerator::write_call_utility(const Address &p_target, const StringName &p_function, const Vector<Address> &p_arguments) {
	// Validated only when every argument is known to be of the declared type.
	bool is_validated = !Variant::is_utility_function_vararg(p_function) && p_arguments.size() == Variant::get_utility_function_argument_count(p_function);
	for (int i = 0; is_validated && i < p_arguments.size(); i++) {
		is_validated = _is_exactly(p_arguments[i], Variant::get_utility_function_argument_type(p_function, i));
	}
	Variant::ValidatedUtilityFunction utility = is_validated ? Variant::get_validated_utility_function(p_function) : nullptr;

	if (utility) {
		Variant::Type result_type = Variant::has_utility_function_return_value(p_function) ? Variant::get_utility_function_return_type(p_function) : Variant::NIL;
		CallTarget ct = get_call_target(p_target, result_type);
		if (result_type != Variant::NIL && is_temporary_of_other_type(ct.target, result_type)) {
			write_type_adjust(ct.target, result_type);
		}
		append_opcode_and_argcount(VF::OPCODE_CALL_UTILITY_VALIDATED, p_arguments.size() + 1);
		for (const Address &argument : p_arguments) {
			append(argument);
		}
		append(ct.target);
		append(p_arguments.size());
		int index = get_table_pos(utility_indices, utility);
		append(index);
		set_label(utility_names, index, p_function);
		ct.cleanup();
	} else {
		append_opcode_and_argcount(VF::OPCODE_CALL_UTILITY, p_arguments.size() + 1);
		for (const Address &argument : p_arguments) {
			append(argument);
		}
		CallTarget ct = get_call_target(p_target);
		append(ct.target);
		append(p_arguments.size());
		append(p_function);
		ct.cleanup();
	}
}

void VLScriptByteCodeGenerator::write_call_vlscript_utility(const Address &p_target, const StringName &p_function, const Vector<Address> &p_arguments) {
	VLScriptRuntimeHost *host = VLScriptRuntimeHost::get_singleton();
	VLScriptUtilityFunctionPtr utility = host ? host->get_utility_function(p_function) : nullptr;
	append_opcode_and_argcount(VF::OPCODE_CALL_VLSCRIPT_UTILITY, p_arguments.size() + 1);
	for (const Address &argument : p_arguments) {
		append(argument);
	}
	CallTarget ct = get_call_target(p_target);
	append(ct.target);
	append(p_arguments.size());
	int index = get_table_pos(vls_utility_indices, utility);
	append(index);
	set_label(vls_utility_names, index, p_function);
	ct.cleanup();
}

void VLScriptByteCodeGenerator::write_call_builtin_type(const Address &p_target, const Address &p_base, Variant::Type p_type, const StringName &p_method, bool p_is_static, const Vector<Address> &p_arguments) {
	bool is_validated = false;
	if (!Variant::is_builtin_method_vararg(p_type, p_method) && p_arguments.size() == Variant::get_builtin_method_argument_count(p_type, p_method)) {
		is_validated = true;
		for (int i = 0; is_validated && i < p_arguments.size(); i++) {
			// A parameter of any type takes the argument as it is.
			const Variant::Type parameter = Variant::get_builtin_method_argument_type(p_type, p_method, i);
			is_validated = parameter == Variant::NIL || _is_exactly(p_arguments[i], parameter);
		}
	}
	Variant::ValidatedBuiltInMethod method = is_validated ? Variant::get_validated_builtin_method(p_type, p_method) : nullptr;

	if (!method) {
		if (p_is_static) {
			append_opcode_and_argcount(VF::OPCODE_CALL_BUILTIN_STATIC, p_arguments.size() + 1);
			for (const Address &argument : p_arguments) {
				append(argument);
			}
			CallTarget ct = get_call_target(p_target);
			append(ct.target);
			append(p_type);
			append(p_method);
			append(p_arguments.size());
			ct.cleanup();
		} else {
			write_call(p_target, p_base, p_method, p_arguments);
		}
		return;
	}

	Variant::Type result_type = Variant::get_builtin_method_return_type(p_type, p_method);
	CallTarget ct = get_call_target(p_target, result_type);
	if (result_type != Variant::NIL && is_temporary_of_other_type(ct.target, result_type)) {
		write_type_adjust(ct.target, result_type);
	}
	append_opcode_and_argcount(VF::OPCODE_CALL_BUILTIN_TYPE_VALIDATED, p_arguments.size() + 2);
	for (const Address &argument : p_arguments) {
		append(argument);
	}
	append(p_base);
	append(ct.target);
	append(p_arguments.size());
	int index = get_table_pos(builtin_method_indices, method);
	append(index);
	set_label(builtin_method_names, index, p_method);
	ct.cleanup();
}

void VLScriptByteCodeGenerator::write_call_builtin_type(const Address &p_target, const Address &p_base, Variant::Type p_type, const StringName &p_method, const Vector<Address> &p_arguments) {
	write_call_builtin_type(p_target, p_base, p_type, p_method, false, p_arguments);
}

void VLScriptByteCodeGenerator::write_call_builtin_type_static(const Address &p_target, Variant::Type p_type, const StringName &p_method, const Vector<Address> &p_arguments) {
	write_call_builtin_type(p_target, Address(), p_type, p_method, true, p_arguments);
}

void VLScriptByteCodeGenerator::write_call_native_static(const Address &p_target, const StringName &p_class, const StringName &p_method, const Vector<Address> &p_arguments) {
	MethodBind *method = ClassDB::get_method(p_class, p_method);
	append_opcode_and_argcount(VF::OPCODE_CALL_NATIVE_STATIC, p_arguments.size() + 1);
	for (const Address &argument : p_arguments) {
		append(argument);
	}
	CallTarget ct = get_call_target(p_target);
	append(ct.target);
	append(get_table_pos(method_bind_indices, method));
	append(p_arguments.size());
	ct.cleanup();
}

void VLScriptByteCodeGenerator::write_call_native_static_validated(const Address &p_target, MethodBind *p_method, const Vector<Address> &p_arguments) {
	Variant::Type result_type = p_method->has_return() ? p_method->get_return_info().type : Variant::NIL;
	CallTarget ct = get_call_target(p_target, result_type);
	if (p_method->has_return() && is_temporary_of_other_type(ct.target, result_type)) {
		write_type_adjust(ct.target, result_type);
	}
	append_opcode_and_argcount(p_method->has_return() ? VF::OPCODE_CALL_NATIVE_STATIC_VALIDATED_RETURN : VF::OPCODE_CALL_NATIVE_STATIC_VALIDATED_NO_RETURN, p_arguments.size() + 1);
	for (const Address &argument : p_arguments) {
		append(argument);
	}
	append(ct.target);
	append(p_arguments.size());
	append(get_table_pos(method_bind_indices, p_method));
	ct.cleanup();
}

void VLScriptByteCodeGenerator::write_call_method_bind(const Address &p_target, const Address &p_base, MethodBind *p_method, const Vector<Address> &p_arguments) {
	append_opcode_and_argcount(p_target.mode == Address::NIL ? VF::OPCODE_CALL_METHOD_BIND : VF::OPCODE_CALL_METHOD_BIND_RETURN, p_arguments.size() + 2);
	for (const Address &argument : p_arguments) {
		append(argument);
	}
	append(p_base);
	CallTarget ct = get_call_target(p_target);
	append(ct.target);
	append(p_arguments.size());
	append(get_table_pos(method_bind_indices, p_method));
	ct.cleanup();
}

void VLScriptByteCodeGenerator::write_call_method_bind_validated(const Address &p_target, const Address &p_base, MethodBind *p_method, const Vector<Address> &p_arguments) {
	Variant::Type result_type = p_method->has_return() ? p_method->get_return_info().type : Variant::NIL;
	CallTarget ct = get_call_target(p_target, result_type);
	if (p_method->has_return() && is_temporary_of_other_type(ct.target, result_type)) {
		write_type_adjust(ct.target, result_type);
	}
	append_opcode_and_argcount(p_method->has_return() ? VF::OPCODE_CALL_METHOD_BIND_VALIDATED_RETURN : VF::OPCODE_CALL_METHOD_BIND_VALIDATED_NO_RETURN, p_arguments.size() + 2);
	for (const Address &argument : p_arguments) {
		append(argument);
	}
	append(p_base);
	append(ct.target);
	append(p_arguments.size());
	append(get_table_pos(method_bind_indices, p_method));
	ct.cleanup();
}

void VLScriptByteCodeGenerator::write_lambda(const Address &p_target, VLScriptFunction *p_function, const Vector<Address> &p_captures, bool p_use_self) {
	append_opcode_and_argcount(p_use_self ? VF::OPCODE_CREATE_SELF_LAMBDA : VF::OPCODE_CREATE_LAMBDA, p_captures.size() + 1);
	for (const Address &capture : p_captures) {
		append(capture);
	}
	CallTarget ct = get_call_target(p_target);
	append(ct.target);
	append(p_captures.size());
	append(get_table_pos(lambda_indices, p_function));
	ct.cleanup();
}

// Construction.

void VLScriptByteCodeGenerator::write_construct(const Address &p_target, Variant::Type p_type, const Vector<Address> &p_arguments) {
	bool all_builtin = true;
	Vector<Variant::Type> types;
	for (const Address &argument : p_arguments) {
		if (argument.type.kind != VLScriptDataType::BUILTIN) {
			all_builtin = false;
			break;
		}
		types.push_back(argument.type.builtin_type);
	}
	if (all_builtin) {
		for (int i = 0; i < Variant::get_constructor_count(p_type); i++) {
			if (Variant::get_constructor_argument_count(p_type, i) != types.size()) {
				continue;
			}
			bool types_match = true;
			for (int j = 0; types_match && j < types.size(); j++) {
				types_match = Variant::get_constructor_argument_type(p_type, i, j) == types[j];
			}
			if (!types_match) {
				continue;
			}
			Variant::ValidatedConstructor constructor = Variant::get_validated_constructor(p_type, i);
			append_opcode_and_argcount(VF::OPCODE_CONSTRUCT_VALIDATED, p_arguments.size() + 1);
			for (const Address &argument : p_arguments) {
				append(argument);
			}
			CallTarget ct = get_call_target(p_target);
			append(ct.target);
			append(p_arguments.size());
			int index = get_table_pos(constructor_indices, constructor);
			append(index);
			set_label(constructor_names, index, Variant::get_type_name(p_type));
			ct.cleanup();
			return;
		}
	}
	append_opcode_and_argcount(VF::OPCODE_CONSTRUCT, p_arguments.size() + 1);
	for (const Address &argument : p_arguments) {
		append(argument);
	}
	CallTarget ct = get_call_target(p_target);
	append(ct.target);
	append(p_arguments.size());
	append(p_type);
	ct.cleanup();
}

void VLScriptByteCodeGenerator::write_construct_array(const Address &p_target, const Vector<Address> &p_arguments) {
	append_opcode_and_argcount(VF::OPCODE_CONSTRUCT_ARRAY, p_arguments.size() + 1);
	for (const Address &argument : p_arguments) {
		append(argument);
	}
	CallTarget ct = get_call_target(p_target);
	append(ct.target);
	append(p_arguments.size());
	ct.cleanup();
}

void VLScriptByteCodeGenerator::write_construct_typed_array(const Address &p_target, const VLScriptDataType &p_element_type, const Vector<Address> &p_arguments) {
	append_opcode_and_argcount(VF::OPCODE_CONSTRUCT_TYPED_ARRAY, p_arguments.size() + 2);
	for (const Address &argument : p_arguments) {
		append(argument);
	}
	CallTarget ct = get_call_target(p_target);
	append(ct.target);
	append(get_script_constant(p_element_type));
	append(p_arguments.size());
	append(p_element_type.builtin_type);
	append(p_element_type.native_type);
	ct.cleanup();
}

void VLScriptByteCodeGenerator::write_construct_dictionary(const Address &p_target, const Vector<Address> &p_arguments) {
	append_opcode_and_argcount(VF::OPCODE_CONSTRUCT_DICTIONARY, p_arguments.size() + 1);
	for (const Address &argument : p_arguments) {
		append(argument);
	}
	CallTarget ct = get_call_target(p_target);
	append(ct.target);
	append(p_arguments.size() / 2);
	ct.cleanup();
}

void VLScriptByteCodeGenerator::write_construct_typed_dictionary(const Address &p_target, const VLScriptDataType &p_key_type, const VLScriptDataType &p_value_type, const Vector<Address> &p_arguments) {
	append_opcode_and_argcount(VF::OPCODE_CONSTRUCT_TYPED_DICTIONARY, p_arguments.size() + 3);
	for (const Address &argument : p_arguments) {
		append(argument);
	}
	CallTarget ct = get_call_target(p_target);
	append(ct.target);
	append(get_script_constant(p_key_type));
	append(get_script_constant(p_value_type));
	append(p_arguments.size() / 2);
	append(p_key_type.builtin_type);
	append(p_key_type.native_type);
	append(p_value_type.builtin_type);
	append(p_value_type.native_type);
	ct.cleanup();
}

// Control flow.

void VLScriptByteCodeGenerator::write_await(const Address &p_target, const Address &p_operand) {
	append_opcode(VF::OPCODE_AWAIT);
	append(p_operand);
	append_opcode(VF::OPCODE_AWAIT_RESUME);
	append(p_target);
}

void VLScriptByteCodeGenerator::write_if(const Address &p_condition) {
	append_opcode(VF::OPCODE_JUMP_IF_NOT);
	append(p_condition);
	if_jumps.push_back(code_words.size());
	append(0);
}

void VLScriptByteCodeGenerator::write_else() {
	append_opcode(VF::OPCODE_JUMP);
	int else_jump = code_words.size();
	append(0);
	patch_jump(if_jumps.back()->get());
	if_jumps.back()->get() = else_jump;
}

void VLScriptByteCodeGenerator::write_endif() {
	patch_jump(if_jumps.back()->get());
	if_jumps.pop_back();
}

void VLScriptByteCodeGenerator::write_jump_if_shared(const Address &p_value) {
	append_opcode(VF::OPCODE_JUMP_IF_SHARED);
	append(p_value);
	if_jumps.push_back(code_words.size());
	append(0);
}

void VLScriptByteCodeGenerator::write_end_jump_if_shared() {
	patch_jump(if_jumps.back()->get());
	if_jumps.pop_back();
}

void VLScriptByteCodeGenerator::write_and_left_operand(const Address &p_left_operand) {
	append_opcode(VF::OPCODE_JUMP_IF_NOT);
	append(p_left_operand);
	logic_jumps_left.push_back(code_words.size());
	append(0);
}

void VLScriptByteCodeGenerator::write_and_right_operand(const Address &p_right_operand) {
	append_opcode(VF::OPCODE_JUMP_IF_NOT);
	append(p_right_operand);
	logic_jumps_right.push_back(code_words.size());
	append(0);
}

void VLScriptByteCodeGenerator::write_end_and(const Address &p_target) {
	append_opcode(VF::OPCODE_ASSIGN_TRUE);
	append(p_target);
	append_opcode(VF::OPCODE_JUMP);
	append(code_words.size() + 3);
	patch_jump(logic_jumps_left.back()->get());
	patch_jump(logic_jumps_right.back()->get());
	logic_jumps_left.pop_back();
	logic_jumps_right.pop_back();
	append_opcode(VF::OPCODE_ASSIGN_FALSE);
	append(p_target);
}

void VLScriptByteCodeGenerator::write_or_left_operand(const Address &p_left_operand) {
	append_opcode(VF::OPCODE_JUMP_IF);
	append(p_left_operand);
	logic_jumps_left.push_back(code_words.size());
	append(0);
}

void VLScriptByteCodeGenerator::write_or_right_operand(const Address &p_right_operand) {
	append_opcode(VF::OPCODE_JUMP_IF);
	append(p_right_operand);
	logic_jumps_right.push_back(code_words.size());
	append(0);
}

void VLScriptByteCodeGenerator::write_end_or(const Address &p_target) {
	append_opcode(VF::OPCODE_ASSIGN_FALSE);
	append(p_target);
	append_opcode(VF::OPCODE_JUMP);
	append(code_words.size() + 3);
	patch_jump(logic_jumps_left.back()->get());
	patch_jump(logic_jumps_right.back()->get());
	logic_jumps_left.pop_back();
	logic_jumps_right.pop_back();
	append_opcode(VF::OPCODE_ASSIGN_TRUE);
	append(p_target);
}

void VLScriptByteCodeGenerator::write_start_ternary(const Address &p_target) {
	ternary_results.push_back(p_target);
}

void VLScriptByteCodeGenerator::write_ternary_condition(const Address &p_condition) {
	append_opcode(VF::OPCODE_JUMP_IF_NOT);
	append(p_condition);
	ternary_false_jumps.push_back(code_words.size());
	append(0);
}

void VLScriptByteCodeGenerator::write_ternary_true_expr(const Address &p_expr) {
	append_opcode(VF::OPCODE_ASSIGN);
	append(ternary_results.back()->get());
	append(p_expr);
	append_opcode(VF::OPCODE_JUMP);
	ternary_end_jumps.push_back(code_words.size());
	append(0);
	patch_jump(ternary_false_jumps.back()->get());
	ternary_false_jumps.pop_back();
}

void VLScriptByteCodeGenerator::write_ternary_false_expr(const Address &p_expr) {
	append_opcode(VF::OPCODE_ASSIGN);
	append(ternary_results.back()->get());
	append(p_expr);
}

void VLScriptByteCodeGenerator::write_end_ternary() {
	patch_jump(ternary_end_jumps.back()->get());
	ternary_end_jumps.pop_back();
	ternary_results.pop_back();
}

void VLScriptByteCodeGenerator::start_while_condition() {
	break_jumps.push_back(List<int>());
	continue_targets.push_back(code_words.size());
}

void VLScriptByteCodeGenerator::write_while(const Address &p_condition) {
	append_opcode(VF::OPCODE_JUMP_IF_NOT);
	append(p_condition);
	while_exit_jumps.push_back(code_words.size());
	append(0);
}

void VLScriptByteCodeGenerator::write_endwhile() {
	append_opcode(VF::OPCODE_JUMP);
	append(continue_targets.back()->get());
	continue_targets.pop_back();
	patch_jump(while_exit_jumps.back()->get());
	while_exit_jumps.pop_back();
	for (int position : break_jumps.back()->get()) {
		patch_jump(position);
	}
	break_jumps.pop_back();
}

void VLScriptByteCodeGenerator::write_break() {
	append_opcode(VF::OPCODE_JUMP);
	break_jumps.back()->get().push_back(code_words.size());
	append(0);
}

void VLScriptByteCodeGenerator::write_continue() {
	append_opcode(VF::OPCODE_JUMP);
	append(continue_targets.back()->get());
}

void VLScriptByteCodeGenerator::start_for(const VLScriptDataType &p_iterator_type, const VLScriptDataType &p_list_type, bool p_is_range) {
	VLScriptDataType int_type;
	int_type.kind = VLScriptDataType::BUILTIN;
	int_type.builtin_type = Variant::INT;

	for_counters.push_back(Address(Address::LOCAL_VARIABLE, add_local("@counter_pos", p_iterator_type), p_iterator_type));
	if (p_is_range) {
		for_range_froms.push_back(Address(Address::LOCAL_VARIABLE, add_local("@range_from", int_type), int_type));
		for_range_tos.push_back(Address(Address::LOCAL_VARIABLE, add_local("@range_to", int_type), int_type));
		for_range_steps.push_back(Address(Address::LOCAL_VARIABLE, add_local("@range_step", int_type), int_type));
	} else {
		for_containers.push_back(Address(Address::LOCAL_VARIABLE, add_local("@container_pos", p_list_type), p_list_type));
	}
}

void VLScriptByteCodeGenerator::write_for_list_assignment(const Address &p_list) {
	append_opcode(VF::OPCODE_ASSIGN);
	append(for_containers.back()->get());
	append(p_list);
}

void VLScriptByteCodeGenerator::write_for_range_assignment(const Address &p_from, const Address &p_to, const Address &p_step) {
	const Address values[3] = { p_from, p_to, p_step };
	const Address locals_[3] = { for_range_froms.back()->get(), for_range_tos.back()->get(), for_range_steps.back()->get() };
	for (int i = 0; i < 3; i++) {
		if (locals_[i].type == values[i].type) {
			write_assign(locals_[i], values[i]);
		} else {
			write_assign_with_conversion(locals_[i], values[i]);
		}
	}
}

static int _iterate_form(const VLScriptDataType &p_type) {
	switch (p_type.kind) {
		case VLScriptDataType::BUILTIN:
			switch (p_type.builtin_type) {
				case Variant::INT:
					return 1;
				case Variant::FLOAT:
					return 2;
				case Variant::VECTOR2:
					return 3;
				case Variant::VECTOR2I:
					return 4;
				case Variant::VECTOR3:
					return 5;
				case Variant::VECTOR3I:
					return 6;
				case Variant::STRING:
					return 7;
				case Variant::DICTIONARY:
					return 8;
				case Variant::ARRAY:
					return 9;
				default:
					if (p_type.builtin_type >= Variant::PACKED_BYTE_ARRAY && p_type.builtin_type <= Variant::PACKED_VECTOR4_ARRAY) {
						return 10 + (p_type.builtin_type - Variant::PACKED_BYTE_ARRAY);
					}
					return 0;
			}
		case VLScriptDataType::NATIVE:
		case VLScriptDataType::SCRIPT:
		case VLScriptDataType::VLSCRIPT:
			return 20;
		default:
			return 0;
	}
}

void VLScriptByteCodeGenerator::write_for(const Address &p_variable, bool p_use_conversion, bool p_is_range) {
	const Address counter = for_counters.back()->get();
	Address container;
	Address range_from, range_to, range_step;
	if (p_is_range) {
		range_from = for_range_froms.back()->get();
		range_to = for_range_tos.back()->get();
		range_step = for_range_steps.back()->get();
	} else {
		container = for_containers.back()->get();
	}

	break_jumps.push_back(List<int>());

	VF::Opcode begin_opcode = VF::OPCODE_ITERATE_BEGIN_RANGE;
	VF::Opcode iterate_opcode = VF::OPCODE_ITERATE_RANGE;
	if (!p_is_range) {
		int form = _iterate_form(container.type);
		begin_opcode = (VF::Opcode)(VF::OPCODE_ITERATE_BEGIN + form);
		iterate_opcode = (VF::Opcode)(VF::OPCODE_ITERATE + form);
	}

	Address temp;
	if (p_use_conversion) {
		temp = Address(Address::LOCAL_VARIABLE, add_local("@iterator_temp", VLScriptDataType()));
	}
	const Address &iterator = p_use_conversion ? temp : p_variable;

	append_opcode(begin_opcode);
	append(counter);
	if (p_is_range) {
		append(range_from);
		append(range_to);
		append(range_step);
	} else {
		append(container);
	}
	append(iterator);
	for_exit_jumps.push_back(code_words.size());
	append(0);

	// Skip the step instruction on the first pass.
	append_opcode(VF::OPCODE_JUMP);
	append(code_words.size() + (p_is_range ? 7 : 6));

	continue_targets.push_back(code_words.size());

	append_opcode(iterate_opcode);
	append(counter);
	if (p_is_range) {
		append(range_to);
		append(range_step);
	} else {
		append(container);
	}
	append(iterator);
	for_exit_jumps.push_back(code_words.size());
	append(0);

	if (p_use_conversion) {
		write_assign_with_conversion(p_variable, temp);
		if (p_variable.type.can_contain_object()) {
			clear_address(temp);
		}
	}
}

void VLScriptByteCodeGenerator::write_endfor(bool p_is_range) {
	append_opcode(VF::OPCODE_JUMP);
	append(continue_targets.back()->get());
	continue_targets.pop_back();

	patch_jump(for_exit_jumps.back()->get());
	for_exit_jumps.pop_back();
	patch_jump(for_exit_jumps.back()->get());
	for_exit_jumps.pop_back();

	for (int position : break_jumps.back()->get()) {
		patch_jump(position);
	}
	break_jumps.pop_back();

	for_counters.pop_back();
	if (p_is_range) {
		for_range_froms.pop_back();
		for_range_tos.pop_back();
		for_range_steps.pop_back();
	} else {
		for_containers.pop_back();
	}
}

void VLScriptByteCodeGenerator::write_return(const Address &p_return_value) {
	const VLScriptDataType &ret = function->return_type;
	const bool typed_array = ret.kind == VLScriptDataType::BUILTIN && ret.builtin_type == Variant::ARRAY && ret.has_container_element_type(0);
	const bool typed_dictionary = ret.kind == VLScriptDataType::BUILTIN && ret.builtin_type == Variant::DICTIONARY && ret.has_container_element_types();

	if (!ret.has_type()) {
		append_opcode(VF::OPCODE_RETURN);
		append(p_return_value);
		return;
	}
	if (typed_array) {
		append_opcode(VF::OPCODE_RETURN_TYPED_ARRAY);
		append(p_return_value);
		append_element_type_words(ret.container_element_types[0], true);
		return;
	}
	if (typed_dictionary) {
		VLScriptDataType key = ret.get_container_element_type_or_variant(0);
		VLScriptDataType value = ret.get_container_element_type_or_variant(1);
		append_opcode(VF::OPCODE_RETURN_TYPED_DICTIONARY);
		append(p_return_value);
		append(get_script_constant(key));
		append(get_script_constant(value));
		append_element_type_words(key, false);
		append_element_type_words(value, false);
		return;
	}
	if (p_return_value.type.has_type()) {
		if (ret.kind == VLScriptDataType::BUILTIN && p_return_value.type.kind == VLScriptDataType::BUILTIN && ret.builtin_type != p_return_value.type.builtin_type) {
			append_opcode(VF::OPCODE_RETURN_TYPED_BUILTIN);
			append(p_return_value);
			append(ret.builtin_type);
		} else {
			append_opcode(VF::OPCODE_RETURN);
			append(p_return_value);
		}
		return;
	}
	switch (ret.kind) {
		case VLScriptDataType::BUILTIN:
			append_opcode(VF::OPCODE_RETURN_TYPED_BUILTIN);
			append(p_return_value);
			append(ret.builtin_type);
			break;
		case VLScriptDataType::NATIVE:
			append_opcode(VF::OPCODE_RETURN_TYPED_NATIVE);
			append(p_return_value);
			append(get_native_class_constant(ret.native_type));
			break;
		case VLScriptDataType::SCRIPT:
		case VLScriptDataType::VLSCRIPT:
			append_opcode(VF::OPCODE_RETURN_TYPED_SCRIPT);
			append(p_return_value);
			append(get_script_constant(ret));
			break;
		default:
			ERR_PRINT("Compiler bug: unresolved return.");
			append_opcode(VF::OPCODE_RETURN);
			append(p_return_value);
			break;
	}
}

void VLScriptByteCodeGenerator::write_assert(const Address &p_test, const Address &p_message) {
	append_opcode(VF::OPCODE_ASSERT);
	append(p_test);
	append(p_message);
}

void VLScriptByteCodeGenerator::write_breakpoint() {
	append_opcode(VF::OPCODE_BREAKPOINT);
}

void VLScriptByteCodeGenerator::write_newline(int p_line) {
	if (tracking_call_stack) {
		append_opcode(VF::OPCODE_LINE);
		append(p_line);
		current_line = p_line;
	}
}
