// Expression compilation: operators, containers, names, member access, lambdas and match patterns.

#include "modules/vlscript/vlscript_compiler_codegen.h"

#include "modules/vlscript/vlscript.h"
#include "modules/vlscript/vlscript_cache.h"

#include "core/config/project_settings.h"
#include "core/io/resource_loader.h"
#include "core/object/class_db.h"
#include "core/object/script_language.h"

using DataType = VLScriptParser::DataType;
using VLNode = VLScriptParser::Node;
using IdentifierNode = VLScriptParser::IdentifierNode;

VLScriptCodeGenerator::Address VLScriptCompiler::_parse_expression(CodeGen &codegen, Error &r_error, const ExpressionNode *p_expression, bool p_root, bool p_initializer) {
	if (p_expression->is_constant && !(p_expression->get_datatype().is_meta_type && p_expression->get_datatype().kind == DataType::CLASS)) {
		return codegen.add_constant(p_expression->reduced_value);
	}
	if (compile_depth >= VLScriptParser::MAX_NESTING_DEPTH) {
		_set_error(vformat("Code is nested too deeply (more than %d levels).", VLScriptParser::MAX_NESTING_DEPTH), p_expression);
		r_error = ERR_COMPILATION_FAILED;
		return Address();
	}
	compile_depth++;
	struct DepthGuard {
		int &depth;
		~DepthGuard() { depth--; }
	} depth_guard{ compile_depth };

	VLScriptCodeGenerator *gen = codegen.generator;
	const VLScriptDataType node_type = _vltype_from_datatype(p_expression->get_datatype(), codegen.script);

	switch (p_expression->type) {
		case VLNode::IDENTIFIER:
			return _parse_identifier(codegen, r_error, static_cast<const IdentifierNode *>(p_expression), p_initializer);
		case VLNode::LITERAL:
			return codegen.add_constant(static_cast<const VLScriptParser::LiteralNode *>(p_expression)->value);
		case VLNode::SELF:
			if (codegen.function_node != nullptr && codegen.function_node->is_static) {
				_set_error("'self' not present in static function.", p_expression);
				r_error = ERR_COMPILATION_FAILED;
				return Address();
			}
			return Address(Address::SELF);
		case VLNode::ARRAY: {
			const VLScriptParser::ArrayNode *array = static_cast<const VLScriptParser::ArrayNode *>(p_expression);
			const Address result = codegen.add_temporary(node_type);
			Vector<Address> values;
			for (const ExpressionNode *element : array->elements) {
				const Address value = _parse_expression(codegen, r_error, element);
				if (r_error != OK) {
					return Address();
				}
				values.push_back(value);
			}
			if (node_type.has_container_element_type(0)) {
				gen->write_construct_typed_array(result, node_type.get_container_element_type(0), values);
			} else {
				gen->write_construct_array(result, values);
			}
			for (int i = values.size() - 1; i >= 0; i--) {
				codegen.pop_if_temporary(values[i]);
			}
			return result;
		}
		case VLNode::DICTIONARY: {
			const VLScriptParser::DictionaryNode *dictionary = static_cast<const VLScriptParser::DictionaryNode *>(p_expression);
			const Address result = codegen.add_temporary(node_type);
			Vector<Address> elements;
			for (const VLScriptParser::DictionaryNode::Pair &pair : dictionary->elements) {
				Address key;
				if (dictionary->style == VLScriptParser::DictionaryNode::STYLE_ASSIGN) {
					key = codegen.add_constant(StringName(pair.key->reduced_value.operator String()));
				} else {
					key = _parse_expression(codegen, r_error, pair.key);
					if (r_error != OK) {
						return Address();
					}
				}
				elements.push_back(key);
				const Address value = _parse_expression(codegen, r_error, pair.value);
				if (r_error != OK) {
					return Address();
				}
				elements.push_back(value);
			}
			if (node_type.has_container_element_types()) {
				gen->write_construct_typed_dictionary(result, node_type.get_container_element_type_or_variant(0), node_type.get_container_element_type_or_variant(1), elements);
			} else {
				gen->write_construct_dictionary(result, elements);
			}
			for (int i = elements.size() - 1; i >= 0; i--) {
				codegen.pop_if_temporary(elements[i]);
			}
			return result;
		}
		case VLNode::CAST: {
			const VLScriptParser::CastNode *cast = static_cast<const VLScriptParser::CastNode *>(p_expression);
			const VLScriptDataType target = _vltype_from_datatype(cast->get_datatype(), codegen.script, false);
			if (!target.has_type()) {
				return _parse_expression(codegen, r_error, cast->operand);
			}
			const Address result = codegen.add_temporary(target);
			const Address source = _parse_expression(codegen, r_error, cast->operand);
			gen->write_cast(result, source, target);
			codegen.pop_if_temporary(source);
			return result;
		}
		case VLNode::CALL:
			return _parse_call(codegen, r_error, static_cast<const VLScriptParser::CallNode *>(p_expression), p_root);
		case VLNode::GET_NODE: {
			const VLScriptParser::GetNodeNode *get_node = static_cast<const VLScriptParser::GetNodeNode *>(p_expression);
			Vector<Address> arguments;
			arguments.push_back(codegen.add_constant(NodePath(get_node->full_path)));
			const Address result = codegen.add_temporary(node_type);
			MethodBind *get_node_method = ClassDB::get_method(StringName("Node"), StringName("get_node"));
			gen->write_call_method_bind_validated(result, Address(Address::SELF), get_node_method, arguments);
			return result;
		}
		case VLNode::PRELOAD:
			return codegen.add_constant(static_cast<const VLScriptParser::PreloadNode *>(p_expression)->resource);
		case VLNode::AWAIT: {
			const VLScriptParser::AwaitNode *await = static_cast<const VLScriptParser::AwaitNode *>(p_expression);
			const Address result = codegen.add_temporary(node_type);
			ExpressionNode *previous_awaited = awaited_node;
			awaited_node = await->to_await;
			const Address operand = _parse_expression(codegen, r_error, await->to_await);
			awaited_node = previous_awaited;
			if (r_error != OK) {
				return Address();
			}
			gen->write_await(result, operand);
			codegen.pop_if_temporary(operand);
			return result;
		}
		case VLNode::SUBSCRIPT:
			return _parse_subscript(codegen, r_error, static_cast<const VLScriptParser::SubscriptNode *>(p_expression));
		case VLNode::UNARY_OP: {
			const VLScriptParser::UnaryOpNode *unary = static_cast<const VLScriptParser::UnaryOpNode *>(p_expression);
			const Address result = codegen.add_temporary(node_type);
			const Address operand = _parse_expression(codegen, r_error, unary->operand);
			if (r_error != OK) {
				return Address();
			}
			gen->write_unary_operator(result, unary->variant_op, operand);
			codegen.pop_if_temporary(operand);
			return result;
		}
		case VLNode::BINARY_OP: {
			const VLScriptParser::BinaryOpNode *binary = static_cast<const VLScriptParser::BinaryOpNode *>(p_expression);
			const Address result = codegen.add_temporary(node_type);
			Address left;
			Address right;
			if (binary->operation == VLScriptParser::BinaryOpNode::BIN_AND || binary->operation == VLScriptParser::BinaryOpNode::BIN_OR) {
				const bool is_and = binary->operation == VLScriptParser::BinaryOpNode::BIN_AND;
				left = _parse_expression(codegen, r_error, binary->left_operand);
				is_and ? gen->write_and_left_operand(left) : gen->write_or_left_operand(left);
				right = _parse_expression(codegen, r_error, binary->right_operand);
				is_and ? gen->write_and_right_operand(right) : gen->write_or_right_operand(right);
				is_and ? gen->write_end_and(result) : gen->write_end_or(result);
			} else {
				left = _parse_expression(codegen, r_error, binary->left_operand);
				right = _parse_expression(codegen, r_error, binary->right_operand);
				gen->write_binary_operator(result, binary->variant_op, left, right);
			}
			codegen.pop_if_temporary(right);
			codegen.pop_if_temporary(left);
			return result;
		}
		case VLNode::TERNARY_OP: {
			const VLScriptParser::TernaryOpNode *ternary = static_cast<const VLScriptParser::TernaryOpNode *>(p_expression);
			const Address result = codegen.add_temporary(node_type);
			gen->write_start_ternary(result);
			const Address condition = _parse_expression(codegen, r_error, ternary->condition);
			if (r_error != OK) {
				return Address();
			}
			gen->write_ternary_condition(condition);
			codegen.pop_if_temporary(condition);
			const Address true_value = _parse_expression(codegen, r_error, ternary->true_expr);
			if (r_error != OK) {
				return Address();
			}
			gen->write_ternary_true_expr(true_value);
			codegen.pop_if_temporary(true_value);
			const Address false_value = _parse_expression(codegen, r_error, ternary->false_expr);
			if (r_error != OK) {
				return Address();
			}
			gen->write_ternary_false_expr(false_value);
			codegen.pop_if_temporary(false_value);
			gen->write_end_ternary();
			return result;
		}
		case VLNode::TYPE_TEST: {
			const VLScriptParser::TypeTestNode *type_test = static_cast<const VLScriptParser::TypeTestNode *>(p_expression);
			const Address result = codegen.add_temporary(node_type);
			const Address operand = _parse_expression(codegen, r_error, type_test->operand);
			if (r_error != OK) {
				return Address();
			}
			const VLScriptDataType test_type = _vltype_from_datatype(type_test->test_datatype, codegen.script, false);
			if (test_type.has_type()) {
				gen->write_type_test(result, operand, test_type);
			} else {
				gen->write_assign_true(result);
			}
			codegen.pop_if_temporary(operand);
			return result;
		}
		case VLNode::ASSIGNMENT:
			return _parse_assignment(codegen, r_error, static_cast<const VLScriptParser::AssignmentNode *>(p_expression));
		case VLNode::LAMBDA: {
			const VLScriptParser::LambdaNode *lambda = static_cast<const VLScriptParser::LambdaNode *>(p_expression);
			const Address result = codegen.add_temporary(node_type);
			Vector<Address> captures;
			for (const IdentifierNode *capture : lambda->captures) {
				const Address capture_address = _parse_expression(codegen, r_error, capture);
				if (r_error != OK) {
					return Address();
				}
				captures.push_back(capture_address);
			}
			VLScriptFunction *function = _parse_function(r_error, codegen.script, codegen.class_node, lambda->function, false, true);
			if (r_error != OK) {
				return Address();
			}
			VLScript::LambdaInfo info;
			info.capture_count = lambda->captures.size();
			info.use_self = lambda->use_self;
			codegen.script->lambda_info.insert(function, info);
			gen->write_lambda(result, function, captures, lambda->use_self);
			for (int i = captures.size() - 1; i >= 0; i--) {
				codegen.pop_if_temporary(captures[i]);
			}
			return result;
		}
		default:
			_set_error("Compiler bug (please report): Unexpected node in parse tree while parsing expression.", p_expression);
			r_error = ERR_COMPILATION_FAILED;
			return Address();
	}
}

VLScriptCodeGenerator::Address VLScriptCompiler::_parse_identifier(CodeGen &codegen, Error &r_error, const IdentifierNode *p_identifier, bool p_initializer) {
	const StringName name = p_identifier->name;
	VLScriptCodeGenerator *gen = codegen.generator;
	const VLScriptDataType node_type = _vltype_from_datatype(p_identifier->get_datatype(), codegen.script);

	switch (p_identifier->source) {
		case IdentifierNode::SOURCE_PARAMETER:
		case IdentifierNode::SOURCE_LOCAL_VARIABLE:
		case IdentifierNode::SOURCE_LOCAL_CONSTANT:
		case IdentifierNode::SOURCE_FOR_ITERATOR:
		case IdentifierNode::SOURCE_PATTERN_BIND:
			if (const Address *parameter = codegen.parameters.getptr(name)) {
				return *parameter;
			}
			if (!p_initializer) {
				if (const Address *local = codegen.locals.getptr(name)) {
					return *local;
				}
			}
			break;
		case IdentifierNode::SOURCE_MEMBER_VARIABLE:
		case IdentifierNode::SOURCE_MEMBER_FUNCTION:
		case IdentifierNode::SOURCE_MEMBER_SIGNAL:
		case IdentifierNode::SOURCE_NATIVE_MEMBER: {
			if (_is_class_member_property(codegen, name)) {
				const Address result = codegen.add_temporary(node_type);
				gen->write_get_member(result, name);
				return result;
			}
			const bool in_static = codegen.function_node != nullptr && codegen.function_node->is_static;
			if (!in_static && codegen.script->member_indices.has(name)) {
				const VLScript::MemberInfo &member = codegen.script->member_indices[name];
				if (member.getter != StringName() && member.getter != codegen.function_name) {
					const Address temporary = codegen.add_temporary(member.data_type);
					gen->write_call_self(temporary, member.getter, Vector<Address>());
					return temporary;
				}
				return Address(Address::MEMBER, member.index, codegen.script->get_member_type(name));
			}
			int guard = 0;
			for (const VLScriptParser::ClassNode *look = codegen.class_node; look != nullptr && guard++ < VLScriptParser::MAX_NESTING_DEPTH; look = look->base_type.class_type) {
				if (!look->has_member(name)) {
					continue;
				}
				const VLScriptParser::ClassNode::Member member = look->get_member(name);
				if (member.type == VLScriptParser::ClassNode::Member::MEMBER_FUNCTION || member.type == VLScriptParser::ClassNode::Member::MEMBER_SIGNAL) {
					const bool is_static_function = member.type == VLScriptParser::ClassNode::Member::MEMBER_FUNCTION && member.function->is_static;
					const Address temporary = codegen.add_temporary();
					gen->write_get_named(temporary, name, is_static_function ? Address(Address::CLASS) : Address(Address::SELF));
					return temporary;
				}
			}
			const StringName native = codegen.script->native.is_valid() ? codegen.script->native->get_name() : StringName();
			if (native != StringName() && (name == StringName("free") || ClassDB::has_signal(native, name) || ClassDB::has_method(native, name))) {
				const Address temporary = codegen.add_temporary();
				gen->write_get_named(temporary, name, Address(Address::SELF));
				return temporary;
			}
		} break;
		case IdentifierNode::SOURCE_MEMBER_CONSTANT:
		case IdentifierNode::SOURCE_MEMBER_CLASS: {
			int outer_guard = 0;
			for (VLScript *owner = codegen.script; owner != nullptr && outer_guard++ < VLScriptParser::MAX_NESTING_DEPTH; owner = owner->outer_script) {
				StringName native;
				int guard = 0;
				for (VLScript *script = owner; script != nullptr && guard++ < VLScriptParser::MAX_NESTING_DEPTH; script = script->base.ptr()) {
					if (const Variant *constant = script->constants.getptr(name)) {
						return codegen.add_constant(*constant);
					}
					if (script->native.is_valid()) {
						native = script->native->get_name();
					}
				}
				bool found = false;
				const int64_t value = native != StringName() ? ClassDB::get_integer_constant(native, name, &found) : 0;
				if (found) {
					return codegen.add_constant(value);
				}
			}
		} break;
		case IdentifierNode::SOURCE_STATIC_VARIABLE: {
			int guard = 0;
			for (VLScript *script = codegen.script; script != nullptr && guard++ < VLScriptParser::MAX_NESTING_DEPTH; script = script->base.ptr()) {
				const VLScript::MemberInfo *info = script->static_variables_indices.getptr(name);
				if (info == nullptr) {
					continue;
				}
				const Address temporary = codegen.add_temporary(info->data_type);
				if (info->getter != StringName() && info->getter != codegen.function_name) {
					gen->write_call(temporary, Address(Address::CLASS), info->getter, Vector<Address>());
				} else {
					const Address class_address = codegen.add_constant(Ref<VLScript>(script));
					gen->write_get_static_variable(temporary, class_address, info->index);
				}
				return temporary;
			}
		} break;
		case IdentifierNode::SOURCE_NATIVE_CLASS:
		case IdentifierNode::SOURCE_UNDEFINED: {
			VLScriptLanguage *language = VLScriptLanguage::get_singleton();
			if (language != nullptr && language->get_global_map().has(name)) {
				const int slot = language->get_global_map()[name];
				ProjectSettings *settings = ProjectSettings::get_singleton();
				if (settings != nullptr && settings->has_autoload(name) && settings->get_autoload(name).is_singleton) {
					const Address temporary = codegen.add_temporary(node_type);
					gen->write_store_global(temporary, slot);
					return temporary;
				}
				return codegen.add_constant(language->get_global_array()[slot]);
			}
			if (ScriptServer::is_global_class(name)) {
				const VLScriptParser::ClassNode *outermost = codegen.class_node;
				int guard = 0;
				while (outermost->outer_class != nullptr && guard++ < VLScriptParser::MAX_NESTING_DEPTH) {
					outermost = outermost->outer_class;
				}
				if (outermost->identifier != nullptr && outermost->identifier->name == name) {
					return codegen.add_constant(Ref<VLScript>(main_script));
				}
				const String path = ScriptServer::get_global_class_path(name);
				Ref<Resource> resource;
				if (ResourceLoader::get_resource_type(path) == "VLScript") {
					Error err = OK;
					resource = VLScriptCache::get_shallow_script(path, err);
					if (err != OK) {
						_set_error("Can't load global class " + String(name), p_identifier);
						r_error = ERR_COMPILATION_FAILED;
						return Address();
					}
				} else {
					resource = ResourceLoader::load(path, "", ResourceFormatLoader::CACHE_MODE_REUSE);
					if (resource.is_null()) {
						_set_error("Can't load global class " + String(name) + ", cyclic reference?", p_identifier);
						r_error = ERR_COMPILATION_FAILED;
						return Address();
					}
				}
				return codegen.add_constant(resource);
			}
			if (language != nullptr && language->get_named_globals_map().has(name)) {
				const Address temporary = codegen.add_temporary();
				gen->write_store_named_global(temporary, name);
				return temporary;
			}
			// The file's own class name, also before the project's class list knows it.
			const VLScriptParser::ClassNode *outermost = codegen.class_node;
			int guard = 0;
			while (outermost->outer_class != nullptr && guard++ < VLScriptParser::MAX_NESTING_DEPTH) {
				outermost = outermost->outer_class;
			}
			if (outermost->identifier != nullptr && outermost->identifier->name == name) {
				return codegen.add_constant(Ref<VLScript>(main_script));
			}
		} break;
		default:
			break;
	}
	_set_error("Identifier not found: " + String(name), p_identifier);
	r_error = ERR_COMPILATION_FAILED;
	return Address();
}

VLScriptCodeGenerator::Address VLScriptCompiler::_parse_subscript(CodeGen &codegen, Error &r_error, const VLScriptParser::SubscriptNode *p_subscript) {
	VLScriptCodeGenerator *gen = codegen.generator;
	const Address result = codegen.add_temporary(_vltype_from_datatype(p_subscript->get_datatype(), codegen.script));
	const Address base = _parse_expression(codegen, r_error, p_subscript->base);
	if (r_error != OK) {
		return Address();
	}
	if (p_subscript->is_attribute && p_subscript->base->type == VLNode::SELF && codegen.script != nullptr) {
		const StringName name = p_subscript->attribute->name;
		if (const VLScript::MemberInfo *member = codegen.script->member_indices.getptr(name)) {
			if (member->getter != StringName() && member->getter == codegen.function_name) {
				_set_error("Must use '" + String(name) + "' instead of 'self." + String(name) + "' in getter.", p_subscript->attribute);
				r_error = ERR_COMPILATION_FAILED;
				return Address();
			}
			if (member->getter == StringName()) {
				gen->pop_temporary();
				return Address(Address::MEMBER, member->index, _vltype_from_datatype(p_subscript->get_datatype(), codegen.script));
			}
		}
	}
	StringName name;
	bool named = p_subscript->is_attribute;
	Address index;
	if (named) {
		name = p_subscript->attribute->name;
	} else if (p_subscript->index->is_constant && p_subscript->index->reduced_value.get_type() == Variant::STRING_NAME) {
		named = true;
		name = p_subscript->index->reduced_value;
	} else {
		index = _parse_expression(codegen, r_error, p_subscript->index);
		if (r_error != OK) {
			return Address();
		}
	}
	if (named) {
		gen->write_get_named(result, name, base);
	} else {
		gen->write_get(result, index, base);
	}
	codegen.pop_if_temporary(index);
	codegen.pop_if_temporary(base);
	return result;
}

VLScriptCodeGenerator::Address VLScriptCompiler::_parse_match_pattern(CodeGen &codegen, Error &r_error, const VLScriptParser::PatternNode *p_pattern, const Address &p_value_addr, const Address &p_type_addr, const Address &p_previous_test, bool p_is_first, bool p_is_nested) {
	VLScriptCodeGenerator *gen = codegen.generator;
	VLScriptDataType bool_type;
	bool_type.kind = VLScriptDataType::BUILTIN;
	bool_type.builtin_type = Variant::BOOL;
	VLScriptDataType int_type;
	int_type.kind = VLScriptDataType::BUILTIN;
	int_type.builtin_type = Variant::INT;

	auto open = [&]() {
		if (p_is_nested) {
			gen->write_and_left_operand(p_previous_test);
		} else if (!p_is_first) {
			gen->write_or_left_operand(p_previous_test);
		}
	};
	auto close = [&](const Address &p_result) {
		if (p_is_nested) {
			gen->write_and_right_operand(p_result);
			gen->write_end_and(p_previous_test);
		} else if (!p_is_first) {
			gen->write_or_right_operand(p_result);
			gen->write_end_or(p_previous_test);
		} else {
			gen->write_assign(p_previous_test, p_result);
		}
		gen->pop_temporary();
	};
	auto wildcard = [&]() {
		if (p_is_nested) {
			gen->write_and_right_operand(codegen.add_constant(true));
			gen->write_end_and(p_previous_test);
		} else if (!p_is_first) {
			gen->write_or_right_operand(codegen.add_constant(true));
			gen->write_end_or(p_previous_test);
		} else {
			gen->write_assign_true(p_previous_test);
		}
	};
	auto type_check = [&](const Address &p_result, Variant::Type p_type) {
		gen->write_binary_operator(p_result, Variant::OP_EQUAL, p_type_addr, codegen.add_constant(int64_t(p_type)));
	};

	switch (p_pattern->pattern_type) {
		case VLScriptParser::PatternNode::PATTERN_LITERAL: {
			open();
			const Variant &literal_value = p_pattern->literal->value;
			const Address result = codegen.add_temporary(bool_type);
			type_check(result, literal_value.get_type());
			if (literal_value.get_type() == Variant::STRING || literal_value.get_type() == Variant::STRING_NAME) {
				const Address other = codegen.add_temporary(bool_type);
				type_check(other, literal_value.get_type() == Variant::STRING ? Variant::STRING_NAME : Variant::STRING);
				gen->write_binary_operator(result, Variant::OP_OR, result, other);
				gen->pop_temporary();
			}
			gen->write_and_left_operand(result);
			const Address literal = _parse_expression(codegen, r_error, p_pattern->literal);
			if (r_error != OK) {
				return Address();
			}
			const Address equality = codegen.add_temporary(bool_type);
			gen->write_binary_operator(equality, Variant::OP_EQUAL, p_value_addr, literal);
			gen->write_and_right_operand(equality);
			gen->write_end_and(result);
			gen->pop_temporary();
			codegen.pop_if_temporary(literal);
			close(result);
			return p_previous_test;
		}
		case VLScriptParser::PatternNode::PATTERN_EXPRESSION: {
			open();
			const Address string_code = codegen.add_constant(int64_t(Variant::STRING));
			const Address string_name_code = codegen.add_constant(int64_t(Variant::STRING_NAME));
			const Address result = codegen.add_temporary(bool_type);
			const Address equality = codegen.add_temporary(bool_type);
			const Address aux1 = codegen.add_temporary(bool_type);
			const Address aux2 = codegen.add_temporary(bool_type);
			const Address expression_type = codegen.add_temporary();
			const Address expression = _parse_expression(codegen, r_error, p_pattern->expression);
			if (r_error != OK) {
				return Address();
			}
			Vector<Address> typeof_args;
			typeof_args.push_back(expression);
			gen->write_call_utility(expression_type, StringName("typeof"), typeof_args);
			gen->write_binary_operator(result, Variant::OP_EQUAL, p_type_addr, expression_type);
			gen->write_binary_operator(aux1, Variant::OP_EQUAL, p_type_addr, string_code);
			gen->write_binary_operator(aux2, Variant::OP_EQUAL, expression_type, string_name_code);
			gen->write_binary_operator(aux1, Variant::OP_AND, aux1, aux2);
			gen->write_binary_operator(result, Variant::OP_OR, result, aux1);
			gen->write_binary_operator(aux1, Variant::OP_EQUAL, p_type_addr, string_name_code);
			gen->write_binary_operator(aux2, Variant::OP_EQUAL, expression_type, string_code);
			gen->write_binary_operator(aux1, Variant::OP_AND, aux1, aux2);
			gen->write_binary_operator(result, Variant::OP_OR, result, aux1);
			gen->write_and_left_operand(result);
			gen->write_binary_operator(equality, Variant::OP_EQUAL, p_value_addr, expression);
			gen->write_and_right_operand(equality);
			gen->write_end_and(result);
			codegen.pop_if_temporary(expression);
			gen->pop_temporary(); // Expression type.
			gen->pop_temporary(); // Second auxiliary.
			gen->pop_temporary(); // First auxiliary.
			gen->pop_temporary(); // Equality.
			close(result);
			return p_previous_test;
		}
		case VLScriptParser::PatternNode::PATTERN_BIND: {
			open();
			const Address *bind = codegen.locals.getptr(p_pattern->bind->name);
			if (bind != nullptr) {
				gen->write_assign(*bind, p_value_addr);
			}
			wildcard();
			return p_previous_test;
		}
		case VLScriptParser::PatternNode::PATTERN_WILDCARD:
			open();
			wildcard();
			return p_previous_test;
		case VLScriptParser::PatternNode::PATTERN_ARRAY:
		case VLScriptParser::PatternNode::PATTERN_DICTIONARY: {
			const bool is_array = p_pattern->pattern_type == VLScriptParser::PatternNode::PATTERN_ARRAY;
			open();
			const Address result = codegen.add_temporary(bool_type);
			type_check(result, is_array ? Variant::ARRAY : Variant::DICTIONARY);
			gen->write_and_left_operand(result);
			int required = is_array ? p_pattern->array.size() : p_pattern->dictionary.size();
			if (p_pattern->rest_used) {
				required--;
			}
			const Address length = codegen.add_temporary(int_type);
			Vector<Address> len_args;
			len_args.push_back(p_value_addr);
			gen->write_call_vlscript_utility(length, StringName("len"), len_args);
			const Address compatible = codegen.add_temporary(bool_type);
			gen->write_binary_operator(compatible, p_pattern->rest_used ? Variant::OP_GREATER_EQUAL : Variant::OP_EQUAL, length, codegen.add_constant(int64_t(required)));
			gen->write_and_right_operand(compatible);
			gen->write_end_and(result);
			gen->pop_temporary();
			gen->pop_temporary();
			const Address element = codegen.add_temporary();
			const Address element_type = codegen.add_temporary();
			if (is_array) {
				for (int i = 0; i < p_pattern->array.size(); i++) {
					const VLScriptParser::PatternNode *sub = p_pattern->array[i];
					if (sub->pattern_type == VLScriptParser::PatternNode::PATTERN_REST) {
						break;
					}
					gen->write_and_left_operand(result);
					gen->write_get(element, codegen.add_constant(int64_t(i)), p_value_addr);
					Vector<Address> args;
					args.push_back(element);
					gen->write_call_utility(element_type, StringName("typeof"), args);
					_parse_match_pattern(codegen, r_error, sub, element, element_type, result, false, true);
					if (r_error != OK) {
						return Address();
					}
					gen->write_and_right_operand(result);
					gen->write_end_and(result);
				}
			} else {
				for (const VLScriptParser::PatternNode::Pair &pair : p_pattern->dictionary) {
					if (pair.value_pattern != nullptr && pair.value_pattern->pattern_type == VLScriptParser::PatternNode::PATTERN_REST) {
						break;
					}
					gen->write_and_left_operand(result);
					const Address key = _parse_expression(codegen, r_error, pair.key);
					if (r_error != OK) {
						return Address();
					}
					Vector<Address> has_args;
					has_args.push_back(key);
					gen->write_call(result, p_value_addr, StringName("has"), has_args);
					if (pair.value_pattern != nullptr) {
						gen->write_and_left_operand(result);
						gen->write_get(element, key, p_value_addr);
						Vector<Address> args;
						args.push_back(element);
						gen->write_call_utility(element_type, StringName("typeof"), args);
						_parse_match_pattern(codegen, r_error, pair.value_pattern, element, element_type, result, false, true);
						if (r_error != OK) {
							return Address();
						}
						gen->write_and_right_operand(result);
						gen->write_end_and(result);
					}
					gen->write_and_right_operand(result);
					gen->write_end_and(result);
					codegen.pop_if_temporary(key);
				}
			}
			gen->pop_temporary();
			gen->pop_temporary();
			close(result);
			return p_previous_test;
		}
		case VLScriptParser::PatternNode::PATTERN_REST:
			return p_previous_test;
	}
	_set_error("Compiler bug (please report): Reaching the end of pattern compilation without matching a pattern.", p_pattern);
	r_error = ERR_COMPILATION_FAILED;
	return p_previous_test;
}
