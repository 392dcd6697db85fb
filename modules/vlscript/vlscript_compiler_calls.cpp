// Call and assignment compilation, with validated method-bind calls where the types allow them.

#include "modules/vlscript/vlscript_compiler_codegen.h"

#include "modules/vlscript/vlscript.h"
#include "modules/vlscript/vlscript_analyzer.h"
#include "modules/vlscript/vlscript_utility_functions.h"

#include "core/config/engine.h"
#include "core/object/class_db.h"
#include "core/object/method_bind.h"

using VLNode = VLScriptParser::Node;
using IdentifierNode = VLScriptParser::IdentifierNode;

static StringName _engine_class_of(const VLScriptDataType &p_type) {
	if (p_type.kind == VLScriptDataType::NATIVE) {
		return p_type.native_type;
	}
	if (p_type.kind == VLScriptDataType::SCRIPT || p_type.kind == VLScriptDataType::VLSCRIPT) {
		if (p_type.native_type != StringName()) {
			return p_type.native_type;
		}
		if (p_type.script_type != nullptr) {
			return p_type.script_type->get_instance_base_type();
		}
	}
	return StringName();
}

static bool _is_exact_type(const PropertyInfo &p_parameter, const VLScriptDataType &p_argument) {
	if (!p_argument.has_type() || p_parameter.type == Variant::NIL) {
		return false;
	}
	if (p_parameter.type == Variant::OBJECT) {
		if (p_argument.kind == VLScriptDataType::BUILTIN) {
			return false;
		}
		const StringName engine_class = _engine_class_of(p_argument);
		return engine_class != StringName() && (engine_class == p_parameter.class_name || ClassDB::is_parent_class(engine_class, p_parameter.class_name));
	}
	return p_argument.kind == VLScriptDataType::BUILTIN && p_argument.builtin_type == p_parameter.type;
}

static bool _can_use_validate_call(const MethodBind *p_method, const Vector<VLScriptCodeGenerator::Address> &p_arguments) {
	if (p_method->is_vararg()) {
		return false;
	}
	// Calls that rely on default arguments are never validated: the count must match exactly.
	if (p_arguments.size() != p_method->get_argument_count()) {
		return false;
	}
	MethodInfo info;
	ClassDB::get_method_info(p_method->get_instance_class(), p_method->get_name(), &info);
	int i = 0;
	for (const PropertyInfo &argument : info.arguments) {
		if (i >= p_arguments.size() || !_is_exact_type(argument, p_arguments[i].type)) {
			return false;
		}
		i++;
	}
	return true;
}

VLScriptCodeGenerator::Address VLScriptCompiler::_parse_call(CodeGen &codegen, Error &r_error, const VLScriptParser::CallNode *p_call, bool p_root) {
	VLScriptCodeGenerator *gen = codegen.generator;
	const bool is_awaited = p_call == awaited_node;
	const Address result = p_root ? Address() : codegen.add_temporary(_vltype_from_datatype(p_call->get_datatype(), codegen.script));

	Vector<Address> arguments;
	for (const ExpressionNode *argument : p_call->arguments) {
		const Address address = _parse_expression(codegen, r_error, argument);
		if (r_error != OK) {
			return Address();
		}
		arguments.push_back(address);
	}

	const StringName name = p_call->function_name;
	const bool plain = !p_call->is_super && p_call->get_callee_type() == VLNode::IDENTIFIER;
	if (plain && VLScriptParser::get_builtin_type(name) < Variant::VARIANT_MAX) {
		gen->write_construct(result, VLScriptParser::get_builtin_type(name), arguments);
	} else if (plain && Variant::has_utility_function(name)) {
		gen->write_call_utility(result, name, arguments);
	} else if (plain && VLScriptUtilityFunctions::function_exists(name)) {
		gen->write_call_vlscript_utility(result, name, arguments);
	} else if (p_call->is_super) {
		gen->write_super_call(result, name, arguments);
	} else if (p_call->get_callee_type() == VLNode::IDENTIFIER) {
		const StringName native = codegen.script->native.is_valid() ? codegen.script->native->get_name() : StringName();
		if (native != StringName() && ClassDB::has_method(native, name)) {
			MethodBind *method = ClassDB::get_method(native, name);
			if (_can_use_validate_call(method, arguments)) {
				gen->write_call_method_bind_validated(result, Address(Address::SELF), method, arguments);
			} else {
				gen->write_call_method_bind(result, Address(Address::SELF), method, arguments);
			}
		} else if (p_call->is_static || codegen.is_static || (codegen.function_node != nullptr && codegen.function_node->is_static) || name == StringName("new")) {
			if (is_awaited) {
				gen->write_call_async(result, Address(Address::CLASS), name, arguments);
			} else {
				gen->write_call(result, Address(Address::CLASS), name, arguments);
			}
		} else if (is_awaited) {
			gen->write_call_self_async(result, name, arguments);
		} else {
			gen->write_call_self(result, name, arguments);
		}
	} else if (p_call->get_callee_type() == VLNode::SUBSCRIPT) {
		const VLScriptParser::SubscriptNode *subscript = static_cast<const VLScriptParser::SubscriptNode *>(p_call->callee);
		if (!subscript->is_attribute) {
			_set_error("Cannot call something that isn't a function.", p_call->callee);
			r_error = ERR_COMPILATION_FAILED;
			return Address();
		}
		const IdentifierNode *base_identifier = subscript->base->type == VLNode::IDENTIFIER ? static_cast<const IdentifierNode *>(subscript->base) : nullptr;
		if (base_identifier != nullptr && VLScriptParser::get_builtin_type(base_identifier->name) < Variant::VARIANT_MAX) {
			gen->write_call_builtin_type_static(result, VLScriptParser::get_builtin_type(base_identifier->name), subscript->attribute->name, arguments);
		} else if (base_identifier != nullptr && base_identifier->source == IdentifierNode::SOURCE_NATIVE_CLASS && name != StringName("new") && !(Engine::get_singleton() != nullptr && Engine::get_singleton()->has_singleton(base_identifier->name))) {
			MethodBind *method = ClassDB::get_method(base_identifier->name, subscript->attribute->name);
			if (method != nullptr && _can_use_validate_call(method, arguments)) {
				gen->write_call_native_static_validated(result, method, arguments);
			} else {
				gen->write_call_native_static(result, base_identifier->name, subscript->attribute->name, arguments);
			}
		} else {
			const Address base = _parse_expression(codegen, r_error, subscript->base);
			if (r_error != OK) {
				return Address();
			}
			if (is_awaited) {
				gen->write_call_async(result, base, name, arguments);
			} else if (base.type.kind == VLScriptDataType::BUILTIN) {
				gen->write_call_builtin_type(result, base, base.type.builtin_type, name, arguments);
			} else {
				const StringName engine_class = _engine_class_of(base.type);
				if (engine_class != StringName() && VLScriptAnalyzer::class_exists(engine_class) && ClassDB::has_method(engine_class, name)) {
					MethodBind *method = ClassDB::get_method(engine_class, name);
					if (_can_use_validate_call(method, arguments)) {
						gen->write_call_method_bind_validated(result, base, method, arguments);
					} else {
						gen->write_call_method_bind(result, base, method, arguments);
					}
				} else {
					gen->write_call(result, base, name, arguments);
				}
			}
			codegen.pop_if_temporary(base);
		}
	} else {
		_set_error("Compiler bug (please report): incorrect callee type in call node.", p_call->callee);
		r_error = ERR_COMPILATION_FAILED;
		return Address();
	}

	for (int i = arguments.size() - 1; i >= 0; i--) {
		codegen.pop_if_temporary(arguments[i]);
	}
	return result;
}

// Where a plain name of the class is stored: a member slot or a static variable of a script.
struct VLScriptCompiler::AssignTarget {
	bool is_member = false;
	bool is_static = false;
	VLScriptCodeGenerator::Address address;
	VLScriptCodeGenerator::Address static_class;
	int static_index = -1;
	VLScriptDataType static_type;
	StringName setter;
	bool has_setter = false;
	bool is_in_setter = false;
};

namespace {
struct ChainInfo {
	bool is_named = false;
	VLScriptCodeGenerator::Address base;
	VLScriptCodeGenerator::Address key;
	StringName name;
};
} // namespace

VLScriptCompiler::AssignTarget VLScriptCompiler::_resolve_assign_target(CodeGen &codegen, const StringName &p_name) {
	AssignTarget target;
	if (const VLScript::MemberInfo *member = codegen.script->member_indices.getptr(p_name)) {
		target.is_member = true;
		target.address = VLScriptCodeGenerator::Address(VLScriptCodeGenerator::Address::MEMBER, member->index, member->data_type);
		target.setter = member->setter;
	} else {
		int guard = 0;
		for (VLScript *script = codegen.script; script != nullptr && guard++ < VLScriptParser::MAX_NESTING_DEPTH; script = script->base.ptr()) {
			if (const VLScript::MemberInfo *info = script->static_variables_indices.getptr(p_name)) {
				target.is_static = true;
				target.static_class = codegen.add_constant(Ref<VLScript>(script));
				target.static_index = info->index;
				target.static_type = info->data_type;
				target.setter = info->setter;
				break;
			}
		}
	}
	target.has_setter = target.setter != StringName();
	target.is_in_setter = target.has_setter && target.setter == codegen.function_name;
	return target;
}

// Whether `target op= value` can write the operator's result straight into the
// target: a local or parameter typed int or float, updated by +, - or * with a
// value whose built-in type gives a result of the target's own type, or a
// String local or parameter joined with a String.
bool VLScriptCompiler::_operates_in_place(const VLScriptCodeGenerator::Address &p_target, Variant::Operator p_operator, const VLScriptCodeGenerator::Address &p_value) {
	using Address = VLScriptCodeGenerator::Address;
	if (p_target.mode != Address::LOCAL_VARIABLE && p_target.mode != Address::FUNCTION_PARAMETER) {
		return false;
	}
	if (p_operator != Variant::OP_ADD && p_operator != Variant::OP_SUBTRACT && p_operator != Variant::OP_MULTIPLY) {
		return false;
	}
	if (p_target.type.kind != VLScriptDataType::BUILTIN || p_value.type.kind != VLScriptDataType::BUILTIN) {
		return false;
	}
	const Variant::Type target_type = p_target.type.builtin_type;
	const Variant::Type value_type = p_value.type.builtin_type;
	if (target_type == Variant::STRING) {
		// Strings are joined in place.
		return p_operator == Variant::OP_ADD && value_type == Variant::STRING;
	}
	if ((target_type != Variant::INT && target_type != Variant::FLOAT) || (value_type != Variant::INT && value_type != Variant::FLOAT)) {
		return false;
	}
	return Variant::get_validated_operator_evaluator(p_operator, target_type, value_type) != nullptr && Variant::get_operator_return_type(p_operator, target_type, value_type) == target_type;
}

VLScriptCodeGenerator::Address VLScriptCompiler::_parse_assignment(CodeGen &codegen, Error &r_error, const VLScriptParser::AssignmentNode *p_assignment) {
	VLScriptCodeGenerator *gen = codegen.generator;
	const bool compound = p_assignment->operation != VLScriptParser::AssignmentNode::ASSIGN_PLAIN;
	const VLScriptDataType assignment_type = _vltype_from_datatype(p_assignment->get_datatype(), codegen.script);

	if (p_assignment->assignee->type == VLNode::SUBSCRIPT) {
		const VLScriptParser::SubscriptNode *subscript = static_cast<const VLScriptParser::SubscriptNode *>(p_assignment->assignee);
		if (subscript->is_attribute && subscript->base->type == VLNode::SELF && codegen.script != nullptr) {
			const StringName name = subscript->attribute->name;
			const VLScript::MemberInfo *member = codegen.script->member_indices.getptr(name);
			if (member != nullptr && member->setter != StringName() && member->setter == codegen.function_name) {
				_set_error("Must use '" + String(name) + "' instead of 'self." + String(name) + "' in setter.", subscript);
				r_error = ERR_COMPILATION_FAILED;
				return Address();
			}
		}

		Vector<const VLScriptParser::SubscriptNode *> chain;
		const ExpressionNode *root = p_assignment->assignee;
		int guard = 0;
		while (root->type == VLNode::SUBSCRIPT && guard++ < VLScriptParser::MAX_NESTING_DEPTH) {
			const VLScriptParser::SubscriptNode *level = static_cast<const VLScriptParser::SubscriptNode *>(root);
			chain.push_back(level);
			root = level->base;
		}

		bool is_member_property = false;
		StringName member_property_name;
		AssignTarget target;
		if (root->type == VLNode::IDENTIFIER) {
			const StringName name = static_cast<const IdentifierNode *>(root)->name;
			if (_is_class_member_property(codegen, name)) {
				is_member_property = true;
				member_property_name = name;
			} else if (!_is_local_or_parameter(codegen, name)) {
				target = _resolve_assign_target(codegen, name);
			}
		}

		Address previous = _parse_expression(codegen, r_error, root);
		if (r_error != OK) {
			return Address();
		}
		if (previous.mode == Address::MEMBER && target.has_setter && !target.is_in_setter && (!previous.type.has_type() || !Variant::is_type_shared(previous.type.builtin_type))) {
			const Address copy = codegen.add_temporary(previous.type);
			gen->write_assign(copy, previous);
			previous = copy;
		}
		const Address root_value = previous;
		const bool root_known = previous.type.has_type();

		List<ChainInfo> infos;
		for (int i = chain.size() - 1; i >= 1; i--) {
			const VLScriptParser::SubscriptNode *level = chain[i];
			const Address value = codegen.add_temporary(_vltype_from_datatype(level->get_datatype(), codegen.script));
			ChainInfo info;
			info.base = previous;
			if (level->is_attribute) {
				info.is_named = true;
				info.name = level->attribute->name;
				gen->write_get_named(value, info.name, previous);
			} else {
				info.key = _parse_expression(codegen, r_error, level->index);
				if (r_error != OK) {
					return Address();
				}
				gen->write_get(value, info.key, previous);
			}
			infos.push_front(info);
			previous = value;
		}

		Address assigned = _parse_expression(codegen, r_error, p_assignment->assigned_value);
		if (r_error != OK) {
			return Address();
		}
		const VLScriptParser::SubscriptNode *outermost = chain[0];
		StringName name;
		Address key;
		if (outermost->is_attribute) {
			name = outermost->attribute->name;
		} else {
			key = _parse_expression(codegen, r_error, outermost->index);
			if (r_error != OK) {
				return Address();
			}
		}

		if (compound) {
			const Address result = codegen.add_temporary(assignment_type);
			const Address current = codegen.add_temporary(_vltype_from_datatype(outermost->get_datatype(), codegen.script));
			if (outermost->is_attribute) {
				gen->write_get_named(current, name, previous);
			} else {
				gen->write_get(current, key, previous);
			}
			gen->write_binary_operator(result, p_assignment->variant_op, current, assigned);
			gen->pop_temporary();
			codegen.pop_if_temporary(assigned);
			assigned = result;
		}

		if (outermost->is_attribute) {
			gen->write_set_named(previous, name, assigned);
		} else {
			gen->write_set(previous, key, assigned);
		}
		codegen.pop_if_temporary(key);
		codegen.pop_if_temporary(assigned);
		assigned = previous;

		for (const ChainInfo &info : infos) {
			const bool known = assigned.type.has_type();
			if (!known || !Variant::is_type_shared(assigned.type.builtin_type)) {
				if (!known) {
					gen->write_jump_if_shared(assigned);
				}
				if (info.is_named) {
					gen->write_set_named(info.base, info.name, assigned);
				} else {
					gen->write_set(info.base, info.key, assigned);
				}
				if (!known) {
					gen->write_end_jump_if_shared();
				}
			}
			if (!info.is_named) {
				codegen.pop_if_temporary(info.key);
			}
			codegen.pop_if_temporary(assigned);
			assigned = info.base;
		}

		const bool known = root_known && assigned.type.has_type();
		if (!known || !Variant::is_type_shared(assigned.type.builtin_type)) {
			if (!known) {
				gen->write_jump_if_shared(assigned);
			}
			if (is_member_property) {
				gen->write_set_member(assigned, member_property_name);
			} else if (target.is_member || target.is_static) {
				if (!target.has_setter || target.is_in_setter) {
					if (target.is_static) {
						const Address temporary = codegen.add_temporary(target.static_type);
						gen->write_assign(temporary, assigned);
						gen->write_set_static_variable(temporary, target.static_class, target.static_index);
						gen->pop_temporary();
					} else if (assigned.mode != Address::MEMBER || assigned.address != target.address.address) {
						gen->write_assign(target.address, assigned);
					}
				} else {
					Vector<Address> args;
					args.push_back(assigned);
					gen->write_call(Address(), target.is_static ? Address(Address::CLASS) : Address(Address::SELF), target.setter, args);
				}
			}
			if (!known) {
				gen->write_end_jump_if_shared();
			}
		}
		codegen.pop_if_temporary(assigned);
		return Address();
	}

	if (p_assignment->assignee->type != VLNode::IDENTIFIER) {
		_set_error("Compiler bug (please report): Expected the assignee to be an identifier here.", p_assignment->assignee);
		r_error = ERR_COMPILATION_FAILED;
		return Address();
	}
	const IdentifierNode *identifier = static_cast<const IdentifierNode *>(p_assignment->assignee);
	const StringName name = identifier->name;

	if (_is_class_member_property(codegen, name)) {
		const Address assigned = _parse_expression(codegen, r_error, p_assignment->assigned_value);
		if (r_error != OK) {
			return Address();
		}
		Address value = assigned;
		if (compound) {
			const Address result = codegen.add_temporary(assignment_type);
			const Address member = codegen.add_temporary(_vltype_from_datatype(identifier->get_datatype(), codegen.script));
			gen->write_get_member(member, name);
			gen->write_binary_operator(result, p_assignment->variant_op, member, assigned);
			gen->pop_temporary();
			value = result;
		}
		gen->write_set_member(value, name);
		codegen.pop_if_temporary(value);
		if (compound) {
			codegen.pop_if_temporary(assigned);
		}
		return Address();
	}

	AssignTarget target;
	Address target_address;
	if (!_is_local_or_parameter(codegen, name)) {
		target = _resolve_assign_target(codegen, name);
	}
	if (target.is_member) {
		target_address = target.address;
	} else if (!target.is_static) {
		target_address = _parse_identifier(codegen, r_error, identifier, false);
		if (r_error != OK) {
			return Address();
		}
	}

	const Address assigned = _parse_expression(codegen, r_error, p_assignment->assigned_value);
	if (r_error != OK) {
		return Address();
	}
	if (compound && !target.has_setter && !target.is_static && !p_assignment->use_conversion_assign && _operates_in_place(target_address, p_assignment->variant_op, assigned)) {
		// A typed local updated by a value of a fitting type: the operator writes straight into it.
		gen->write_binary_operator(target_address, p_assignment->variant_op, target_address, assigned);
		codegen.pop_if_temporary(assigned);
		return Address();
	}
	Address value = assigned;
	if (compound) {
		const Address result = codegen.add_temporary(assignment_type);
		const Address current = _parse_expression(codegen, r_error, identifier);
		gen->write_binary_operator(result, p_assignment->variant_op, current, assigned);
		codegen.pop_if_temporary(current);
		value = result;
	}

	if (target.has_setter && !target.is_in_setter) {
		Vector<Address> args;
		args.push_back(value);
		gen->write_call(Address(), target.is_static ? Address(Address::CLASS) : Address(Address::SELF), target.setter, args);
	} else if (target.is_static) {
		const Address temporary = codegen.add_temporary(target.static_type);
		if (p_assignment->use_conversion_assign) {
			gen->write_assign_with_conversion(temporary, value);
		} else {
			gen->write_assign(temporary, value);
		}
		gen->write_set_static_variable(temporary, target.static_class, target.static_index);
		gen->pop_temporary();
	} else if (p_assignment->use_conversion_assign) {
		gen->write_assign_with_conversion(target_address, value);
	} else {
		gen->write_assign(target_address, value);
	}

	codegen.pop_if_temporary(value);
	if (compound) {
		codegen.pop_if_temporary(assigned);
	}
	codegen.pop_if_temporary(target_address);
	return Address();
}
