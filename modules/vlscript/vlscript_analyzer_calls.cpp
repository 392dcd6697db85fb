// Calls: built-in constructors, utility functions, argument checks and method calls.

#include "modules/vlscript/vlscript_analyzer.h"

#include "core/config/engine.h"
#include "core/object/script_language.h"

using DataType = VLScriptParser::DataType;
using CallNode = VLScriptParser::CallNode;
using ExpressionNode = VLScriptParser::ExpressionNode;

static String _signature_text(Variant::Type p_type, const CallNode *p_call) {
	String signature = String(Variant::get_type_name(p_type)) + "(";
	for (int i = 0; i < p_call->arguments.size(); i++) {
		if (i > 0) {
			signature += ", ";
		}
		signature += p_call->arguments[i]->get_datatype().to_string();
	}
	return signature + ")";
}

// A signal named by a constant argument counts as used.
static void _count_signal_use(VLScriptParser::ClassNode *p_class, const ExpressionNode *p_name) {
	if (p_name == nullptr || !p_name->is_constant || p_class == nullptr) {
		return;
	}
	const Variant::Type type = p_name->reduced_value.get_type();
	if (type != Variant::STRING && type != Variant::STRING_NAME) {
		return;
	}
	const StringName name = p_name->reduced_value;
	if (p_class->has_member(name)) {
		VLScriptParser::ClassNode::Member member = p_class->get_member(name);
		if (member.type == VLScriptParser::ClassNode::Member::MEMBER_SIGNAL) {
			member.signal->usages++;
		}
	}
}

void VLScriptAnalyzer::reduce_call(CallNode *p_call, bool p_is_await, bool p_is_root) {
	// Arguments that are objects with scripts keep a call from being folded: it could run their code.
	bool all_constant = true;
	Vector<int> array_arguments;
	Vector<int> dictionary_arguments;
	for (int i = 0; i < p_call->arguments.size(); i++) {
		ExpressionNode *argument = p_call->arguments[i];
		reduce_expression(argument);
		if (argument->type == Node::ARRAY) {
			array_arguments.push_back(i);
		} else if (argument->type == Node::DICTIONARY) {
			dictionary_arguments.push_back(i);
		}
		all_constant = all_constant && argument->is_constant && reads_without_side_effects(argument->reduced_value);
	}

	if (!p_call->is_super && p_call->get_callee_type() == Node::IDENTIFIER) {
		const StringName name = p_call->function_name;
		if (name == StringName("Object")) {
			push_error(R"*(Invalid constructor "Object()", use "Object.new()" instead.)*", p_call);
			return;
		}
		const Variant::Type builtin_type = VLScriptParser::get_builtin_type(name);
		if (builtin_type < Variant::VARIANT_MAX) {
			_builtin_constructor_call(p_call, builtin_type, all_constant);
			return;
		}
		if (vlscript_language_functions.function_exists != nullptr && vlscript_language_functions.function_exists(name)) {
			_utility_function_call(p_call, true, all_constant, p_is_await, p_is_root);
			return;
		}
		if (Variant::has_utility_function(name)) {
			_utility_function_call(p_call, false, all_constant, p_is_await, p_is_root);
			return;
		}
	}
	_reduce_method_call(p_call, p_is_await, p_is_root, array_arguments, dictionary_arguments);
}

void VLScriptAnalyzer::_builtin_constructor_call(CallNode *p_call, Variant::Type p_type, bool p_all_constant) {
	const String type_name = Variant::get_type_name(p_type);
	DataType call_type;
	call_type.kind = DataType::BUILTIN;
	call_type.type_source = DataType::ANNOTATED_EXPLICIT;
	call_type.builtin_type = p_type;

	const bool shared = p_type == Variant::DICTIONARY || p_type == Variant::ARRAY || p_type >= Variant::PACKED_BYTE_ARRAY;
	if (p_all_constant && !shared) {
		Vector<const Variant *> args;
		for (const ExpressionNode *argument : p_call->arguments) {
			args.push_back(&argument->reduced_value);
		}
		Callable::CallError call_error;
		Variant value;
		Variant::construct(p_type, value, args.ptrw(), args.size(), call_error);
		switch (call_error.error) {
			case Callable::CallError::CALL_OK:
				p_call->is_constant = true;
				p_call->reduced_value = value;
				break;
			case Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND:
				push_error(vformat(R"(No constructor of "%s" matches the signature "%s".)", type_name, _signature_text(p_type, p_call)), p_call->callee);
				break;
			case Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT: {
				const int index = call_error.argument;
				if (index >= 0 && index < p_call->arguments.size()) {
					push_error(vformat(R"*(Invalid argument for "%s()" constructor: argument %d should be "%s" but is "%s".)*", type_name, index + 1, Variant::get_type_name(Variant::Type(call_error.expected)), p_call->arguments[index]->get_datatype().to_string()), p_call->arguments[index]);
				}
			} break;
			case Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS:
				push_error(vformat(R"*(Too many arguments for "%s()" constructor. Received %d but expected %d.)*", type_name, p_call->arguments.size(), call_error.expected), p_call);
				break;
			case Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS:
				push_error(vformat(R"*(Too few arguments for "%s()" constructor. Received %d but expected %d.)*", type_name, p_call->arguments.size(), call_error.expected), p_call);
				break;
			default:
				break;
		}
		p_call->set_datatype(call_type);
		return;
	}

	if (p_call->arguments.size() == 1) {
		ExpressionNode *argument = p_call->arguments[0];
		const DataType argument_type = argument->get_datatype();
		if (argument_type.is_variant() || !argument_type.is_hard_type()) {
			mark_node_unsafe(p_call);
			Vector<String> convertible;
			for (int i = 0; i < Variant::VARIANT_MAX; i++) {
				if (i != p_type && Variant::can_convert_strict(Variant::Type(i), p_type)) {
					convertible.push_back(Variant::get_type_name(Variant::Type(i)));
				}
			}
			String text = type_name;
			if (convertible.size() == 1) {
				text += R"(" or ")" + convertible[0];
			} else if (convertible.size() > 1) {
				for (int i = 0; i < convertible.size() - 1; i++) {
					text += R"(", ")" + convertible[i];
				}
				text += R"(", or ")" + convertible[convertible.size() - 1];
			}
			parser->push_warning(argument, VLScriptWarning::UNSAFE_CALL_ARGUMENT, "1", "constructor", type_name, text, "Variant");
			p_call->set_datatype(call_type);
			return;
		}
		if (is_builtin_type(argument_type, p_type)) {
			p_call->set_datatype(call_type);
			return;
		}
	}

	List<MethodInfo> constructors;
	Variant::get_constructor_list(p_type, &constructors);
	bool matched = false;
	for (const MethodInfo &constructor : constructors) {
		const int par_count = constructor.arguments.size();
		if (p_call->arguments.size() < par_count - int(constructor.default_arguments.size()) || p_call->arguments.size() > par_count) {
			continue;
		}
		bool compatible = true;
		Vector<DataType> par_types;
		for (int i = 0; i < p_call->arguments.size(); i++) {
			const DataType par_type = type_from_property(constructor.arguments[i], true);
			const DataType argument_type = p_call->arguments[i]->get_datatype();
			par_types.push_back(par_type);
			if (!is_type_compatible(par_type, argument_type, true)) {
				compatible = false;
				break;
			}
			if (p_type != Variant::INT && is_builtin_type(par_type, Variant::INT) && is_builtin_type(argument_type, Variant::FLOAT)) {
				parser->push_warning(p_call, VLScriptWarning::NARROWING_CONVERSION, p_call->function_name);
			}
		}
		if (!compatible) {
			continue;
		}
		matched = true;
		for (int i = 0; i < p_call->arguments.size(); i++) {
			ExpressionNode *argument = p_call->arguments[i];
			if (argument->is_constant) {
				update_const_expression_builtin_type(argument, par_types[i], "pass");
			}
			const DataType argument_type = argument->get_datatype();
			if (!(par_types[i].is_hard_type() && par_types[i].is_variant()) && (argument_type.is_variant() || !argument_type.is_hard_type())) {
				mark_node_unsafe(p_call);
				parser->push_warning(argument, VLScriptWarning::UNSAFE_CALL_ARGUMENT, itos(i + 1), "constructor", p_call->function_name, par_types[i].to_string(), argument_type.to_string_strict());
			}
		}
		call_type = type_from_property(constructor.return_value);
		break;
	}
	if (!matched) {
		push_error(vformat(R"(No constructor of "%s" matches the signature "%s".)", type_name, _signature_text(p_type, p_call)), p_call);
	}

	if (p_type == Variant::SIGNAL && p_call->arguments.size() >= 2 && p_call->arguments[0]->type == Node::SELF) {
		_count_signal_use(parser->current_class, p_call->arguments[1]);
	}
	p_call->set_datatype(call_type);
}

void VLScriptAnalyzer::_utility_function_call(CallNode *p_call, bool p_is_language, bool p_all_constant, bool p_is_await, bool p_is_root) {
	const StringName name = p_call->function_name;
	const MethodInfo info = p_is_language ? vlscript_language_functions.get_function_info(name) : info_from_utility_func(name);

	if (!p_is_root && !p_is_await && info.return_value.type == Variant::NIL && !(info.return_value.usage & PROPERTY_USAGE_NIL_IS_VARIANT)) {
		push_error(vformat(R"*(Cannot get return value of call to "%s()" because it returns "void".)*", name), p_call);
	}

	const bool foldable = p_is_language ? (vlscript_language_functions.is_function_constant != nullptr && vlscript_language_functions.is_function_constant(name)) : Variant::get_utility_function_type(name) == Variant::UTILITY_FUNC_TYPE_MATH;
	if (p_all_constant && foldable && (!p_is_language || vlscript_language_functions.call != nullptr)) {
		Vector<const Variant *> args;
		for (const ExpressionNode *argument : p_call->arguments) {
			args.push_back(&argument->reduced_value);
		}
		Variant value;
		Callable::CallError call_error;
		if (p_is_language) {
			vlscript_language_functions.call(name, &value, args.ptrw(), args.size(), call_error);
		} else {
			Variant::call_utility_function(name, &value, args.ptrw(), args.size(), call_error);
		}
		switch (call_error.error) {
			case Callable::CallError::CALL_OK:
				p_call->is_constant = true;
				p_call->reduced_value = value;
				break;
			case Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND:
				push_error(vformat(R"(Invalid call for function "%s".)", name), p_call);
				break;
			case Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT: {
				const int index = call_error.argument;
				if (index >= 0 && index < p_call->arguments.size()) {
					if (value.get_type() == Variant::STRING && !String(value).is_empty()) {
						push_error(vformat(R"*(Invalid argument for "%s()" function: %s)*", name, String(value)), p_call->arguments[index]);
					} else {
						push_error(vformat(R"*(Invalid argument for "%s()" function: argument %d should be "%s" but is "%s".)*", name, index + 1, Variant::get_type_name(Variant::Type(call_error.expected)), p_call->arguments[index]->get_datatype().to_string()), p_call->arguments[index]);
					}
				}
			} break;
			case Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS:
				push_error(vformat(R"*(Too many arguments for "%s()" call. Expected at most %d but received %d.)*", name, call_error.expected, p_call->arguments.size()), p_call);
				break;
			case Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS:
				push_error(vformat(R"*(Too few arguments for "%s()" call. Expected at least %d but received %d.)*", name, call_error.expected, p_call->arguments.size()), p_call);
				break;
			default:
				break;
		}
	} else {
		validate_call_arg(info, p_call);
	}
	p_call->set_datatype(type_from_property(info.return_value));
}

void VLScriptAnalyzer::validate_call_arg(const MethodInfo &p_method, const CallNode *p_call) {
	List<DataType> par_types;
	for (const PropertyInfo &argument : p_method.arguments) {
		par_types.push_back(type_from_property(argument, true));
	}
	validate_call_arg(par_types, p_method.default_arguments.size(), (p_method.flags & METHOD_FLAG_VARARG) != 0, p_call);
}

void VLScriptAnalyzer::validate_call_arg(const List<DataType> &p_par_types, int p_default_args_count, bool p_is_vararg, const CallNode *p_call) {
	const int argument_count = p_call->arguments.size();
	if (argument_count < p_par_types.size() - p_default_args_count) {
		push_error(vformat(R"*(Too few arguments for "%s()" call. Expected at least %d but received %d.)*", p_call->function_name, p_par_types.size() - p_default_args_count, argument_count), p_call);
	}
	if (!p_is_vararg && argument_count > p_par_types.size()) {
		push_error(vformat(R"*(Too many arguments for "%s()" call. Expected at most %d but received %d.)*", p_call->function_name, p_par_types.size(), argument_count), p_call->arguments[p_par_types.size()]);
	}

	int index = 0;
	for (const DataType &par_type : p_par_types) {
		if (index >= argument_count) {
			break;
		}
		ExpressionNode *argument = p_call->arguments[index];
		if (par_type.is_hard_type() && argument->is_constant) {
			update_const_expression_builtin_type(argument, par_type, "pass");
		}
		const DataType argument_type = argument->get_datatype();
		if (argument_type.is_variant() || !argument_type.is_hard_type()) {
			if (!(par_type.is_hard_type() && par_type.is_variant())) {
				mark_node_unsafe(argument);
				parser->push_warning(argument, VLScriptWarning::UNSAFE_CALL_ARGUMENT, itos(index + 1), "function", p_call->function_name, par_type.to_string(), argument_type.to_string_strict());
			}
		} else if (par_type.is_hard_type() && !is_type_compatible(par_type, argument_type, true)) {
			if (is_type_compatible(argument_type, par_type)) {
				mark_node_unsafe(p_call);
				parser->push_warning(argument, VLScriptWarning::UNSAFE_CALL_ARGUMENT, itos(index + 1), "function", p_call->function_name, par_type.to_string(), argument_type.to_string_strict());
			} else {
				push_error(vformat(R"*(Invalid argument for "%s()" function: argument %d should be "%s" but is "%s".)*", p_call->function_name, index + 1, par_type.to_string(), argument_type.to_string()), argument);
			}
		} else if (is_builtin_type(par_type, Variant::INT) && is_builtin_type(argument_type, Variant::FLOAT)) {
			parser->push_warning(argument, VLScriptWarning::NARROWING_CONVERSION, p_call->function_name);
		}
		index++;
	}
}

void VLScriptAnalyzer::_reduce_method_call(CallNode *p_call, bool p_is_await, bool p_is_root, const Vector<int> &p_array_args, const Vector<int> &p_dictionary_args) {
	DataType call_type;
	call_type.kind = DataType::VARIANT;
	bool is_self = false;
	const StringName name = p_call->function_name;
	DataType base_type;

	if (p_call->is_super) {
		base_type = parser->current_class->base_type;
		base_type.is_meta_type = false;
		is_self = true;
		if (p_call->callee == nullptr && current_lambda != nullptr) {
			push_error("Cannot use `super()` inside a lambda.", p_call);
		}
	} else if (p_call->get_callee_type() == Node::IDENTIFIER) {
		base_type = parser->current_class->get_datatype();
		base_type.is_meta_type = false;
		is_self = true;
	} else if (p_call->get_callee_type() == Node::SUBSCRIPT) {
		VLScriptParser::SubscriptNode *subscript = static_cast<VLScriptParser::SubscriptNode *>(p_call->callee);
		if (subscript->base == nullptr || !subscript->is_attribute || subscript->attribute == nullptr) {
			p_call->set_datatype(call_type);
			mark_node_unsafe(p_call);
			return;
		}
		const Variant::Type builtin = subscript->base->type == Node::IDENTIFIER ? VLScriptParser::get_builtin_type(static_cast<VLScriptParser::IdentifierNode *>(subscript->base)->name) : Variant::VARIANT_MAX;
		if (builtin < Variant::VARIANT_MAX) {
			base_type = make_builtin_meta_type(builtin);
		} else {
			reduce_expression(subscript->base);
			base_type = subscript->base->get_datatype();
			is_self = subscript->base->type == Node::SELF;
		}
	} else {
		// A call of the value of an expression.
		reduce_expression(p_call->callee);
		p_call->set_datatype(call_type);
		mark_node_unsafe(p_call);
		return;
	}

	const bool is_constructor = name == StringName("new") && (base_type.is_meta_type || p_call->get_callee_type() == Node::IDENTIFIER);
	if (is_constructor) {
		if (Engine::get_singleton() != nullptr && base_type.native_type != StringName() && Engine::get_singleton()->has_singleton(base_type.native_type)) {
			push_error(vformat(R"(Cannot construct native class "%s" because it is an engine singleton.)", base_type.native_type), p_call);
			p_call->set_datatype(call_type);
			return;
		}
		if ((base_type.kind == DataType::CLASS && base_type.class_type != nullptr && base_type.class_type->is_abstract) || (base_type.kind == DataType::SCRIPT && base_type.script_type.is_valid() && base_type.script_type->is_abstract())) {
			push_error(vformat(R"(Cannot construct abstract class "%s".)", base_type.to_string()), p_call);
		}
	}

	DataType return_type;
	List<DataType> par_types;
	int default_arg_count = 0;
	BitField<MethodFlags> method_flags;
	if (get_function_signature(p_call, is_constructor, base_type, name, return_type, par_types, default_arg_count, method_flags)) {
		p_call->is_static = method_flags.has_flag(METHOD_FLAG_STATIC);
		if (p_call->is_super) {
			if (method_flags.has_flag(METHOD_FLAG_VIRTUAL)) {
				push_error(vformat(R"*(Cannot call the parent class' virtual function "%s()" because it hasn't been defined.)*", name), p_call);
			} else if (method_flags.has_flag(METHOD_FLAG_VIRTUAL_REQUIRED)) {
				push_error(vformat(R"*(Cannot call the parent class' abstract function "%s()" because it hasn't been defined.)*", name), p_call);
			}
		}

		Vector<DataType> par_vector;
		for (const DataType &par_type : par_types) {
			par_vector.push_back(par_type);
		}
		for (int index : p_array_args) {
			if (index < par_vector.size() && par_vector[index].is_hard_type() && par_vector[index].has_container_element_type(0)) {
				update_array_literal_element_type(static_cast<VLScriptParser::ArrayNode *>(p_call->arguments[index]), par_vector[index].get_container_element_type(0));
			}
		}
		for (int index : p_dictionary_args) {
			if (index < par_vector.size() && par_vector[index].is_hard_type() && par_vector[index].has_container_element_types()) {
				update_dictionary_literal_element_type(static_cast<VLScriptParser::DictionaryNode *>(p_call->arguments[index]), par_vector[index].get_container_element_type_or_variant(0), par_vector[index].get_container_element_type_or_variant(1));
			}
		}
		validate_call_arg(par_types, default_arg_count, method_flags.has_flag(METHOD_FLAG_VARARG), p_call);

		if (base_type.kind == DataType::ENUM && base_type.is_meta_type) {
			base_type.is_meta_type = false;
		}

		const bool is_static = method_flags.has_flag(METHOD_FLAG_STATIC);
		if (is_self && static_context && !is_static) {
			const VLScriptParser::FunctionNode *function = parser->current_function;
			int guard = 0;
			while (function != nullptr && function->source_lambda != nullptr && guard++ < VLScriptParser::MAX_NESTING_DEPTH) {
				function = function->source_lambda->parent_function;
			}
			if (function != nullptr && function->identifier != nullptr) {
				push_error(vformat(R"*(Cannot call non-static function "%s()" from the static function "%s()".)*", name, function->identifier->name), p_call);
			} else {
				push_error(vformat(R"*(Cannot call non-static function "%s()" from a static variable initializer.)*", name), p_call);
			}
		} else if (!is_self && base_type.is_meta_type && !is_static) {
			base_type.is_meta_type = false;
			push_error(vformat(R"*(Cannot call non-static function "%s()" on the class "%s" directly. Make an instance instead.)*", name, base_type.to_string()), p_call);
		} else if (is_self && !is_static) {
			mark_lambda_use_self();
		}

		if (!p_is_root && !p_is_await && return_type.is_hard_type() && is_builtin_type(return_type, Variant::NIL)) {
			push_error(vformat(R"*(Cannot get return value of call to "%s()" because it returns "void".)*", name), p_call);
		}
		if (p_is_root && return_type.is_set() && return_type.builtin_type != Variant::NIL && !(p_call->is_super && name == StringName("_init"))) {
			parser->push_warning(p_call, VLScriptWarning::RETURN_VALUE_DISCARDED, name);
		}
		if (is_static && !is_constructor && !base_type.is_meta_type && !is_self) {
			parser->push_warning(p_call, VLScriptWarning::STATIC_CALLED_ON_INSTANCE, name, base_type.to_string());
		}
		if (is_self && !p_call->arguments.is_empty() && (name == StringName("emit_signal") || name == StringName("connect") || name == StringName("disconnect"))) {
			_count_signal_use(parser->current_class, p_call->arguments[0]);
		}
		call_type = return_type;
	} else {
		bool found = false;
		if (base_type.kind == DataType::ENUM && base_type.is_meta_type) {
			if (base_type.builtin_type == Variant::DICTIONARY) {
				push_error(vformat(R"*(Enums only have Dictionary built-in methods. Function "%s()" does not exist for enum "%s".)*", name, base_type.enum_type), p_call->callee);
			} else {
				push_error(vformat(R"*(The native enum "%s" does not behave like Dictionary and does not have methods of its own.)*", base_type.enum_type), p_call->callee);
			}
			found = true;
		} else if (!p_call->is_super && p_call->callee != nullptr) {
			VLScriptParser::IdentifierNode *callee_id = nullptr;
			if (p_call->callee->type == Node::IDENTIFIER) {
				callee_id = static_cast<VLScriptParser::IdentifierNode *>(p_call->callee);
			} else {
				callee_id = static_cast<VLScriptParser::SubscriptNode *>(p_call->callee)->attribute;
			}
			if (callee_id != nullptr) {
				reduce_identifier_from_base(callee_id, &base_type);
				const DataType callee_type = callee_id->get_datatype();
				if (callee_type.is_set() && !callee_type.is_variant()) {
					found = true;
					if (is_builtin_type(callee_type, Variant::CALLABLE)) {
						push_error(vformat(R"*(Name "%s" is a Callable. You can call it with "%s.call()" instead.)*", name, name), p_call->callee);
					} else {
						push_error(vformat(R"*(Name "%s" called as a function but is a "%s".)*", name, callee_type.to_string()), p_call->callee);
					}
				} else if (!is_self && !(base_type.is_hard_type() && base_type.kind == DataType::BUILTIN)) {
					parser->push_warning(p_call, VLScriptWarning::UNSAFE_METHOD_ACCESS, name, base_type.to_string());
					mark_node_unsafe(p_call);
					found = true;
				}
			}
		}
		if (!found && (is_self || (base_type.is_hard_type() && base_type.kind == DataType::BUILTIN))) {
			const String base_text = (is_self && !p_call->is_super && p_call->get_callee_type() == Node::IDENTIFIER) ? String("self") : base_type.to_string();
			push_error(vformat(R"*(Function "%s()" not found in base %s.%s)*", name, base_text, get_rename_hint(name, Node::CALL)), p_call->is_super ? static_cast<const Node *>(p_call) : static_cast<const Node *>(p_call->callee));
		} else if (!found && !p_call->is_super && base_type.is_hard_type() && base_type.is_meta_type) {
			push_error(vformat(R"*(Static function "%s()" not found in base "%s".)*", name, base_type.to_string()), p_call);
		}
	}

	if (call_type.is_coroutine && !p_is_await) {
		if (p_is_root) {
			parser->push_warning(p_call, VLScriptWarning::MISSING_AWAIT);
		} else {
			push_error(vformat(R"*(Function "%s()" is a coroutine, so it must be called with "await".)*", name), p_call);
		}
	}
	p_call->set_datatype(call_type);
}
