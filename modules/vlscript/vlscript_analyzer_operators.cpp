// Operators, type tests and casts, and the conversion of constants to the type their use expects.

#include "modules/vlscript/vlscript_analyzer.h"

#include "core/error/error_macros.h"

using DataType = VLScriptParser::DataType;
using ExpressionNode = VLScriptParser::ExpressionNode;

DataType VLScriptAnalyzer::get_operation_type(Variant::Operator p_operation, const DataType &p_a, const DataType &p_b, bool &r_valid, const Node *p_source) {
	DataType result;
	if (p_operation == Variant::OP_AND || p_operation == Variant::OP_OR) {
		r_valid = true;
		result.kind = DataType::BUILTIN;
		result.builtin_type = Variant::BOOL;
		result.type_source = DataType::ANNOTATED_INFERRED;
		return result;
	}
	const Variant::Type a_type = p_a.kind == DataType::ENUM ? (p_a.is_meta_type ? Variant::DICTIONARY : Variant::INT) : p_a.builtin_type;
	const Variant::Type b_type = p_b.kind == DataType::ENUM ? (p_b.is_meta_type ? Variant::DICTIONARY : Variant::INT) : p_b.builtin_type;
	const bool hard = p_a.is_hard_type() && p_b.is_hard_type();
	const DataType::TypeSource source = hard ? DataType::ANNOTATED_INFERRED : DataType::INFERRED;

	if (p_operation == Variant::OP_ADD && a_type == Variant::ARRAY && b_type == Variant::ARRAY && p_a.has_container_element_type(0) && p_b.has_container_element_type(0) && p_a.get_container_element_type(0) == p_b.get_container_element_type(0)) {
		r_valid = true;
		result = p_a;
		result.type_source = source;
		return result;
	}
	if (Variant::get_validated_operator_evaluator(p_operation, a_type, b_type) != nullptr) {
		r_valid = true;
		result.kind = DataType::BUILTIN;
		result.builtin_type = Variant::get_operator_return_type(p_operation, a_type, b_type);
		result.type_source = source;
		return result;
	}
	r_valid = !hard;
	result.kind = DataType::VARIANT;
	return result;
}

DataType VLScriptAnalyzer::get_operation_type(Variant::Operator p_operation, const DataType &p_a, bool &r_valid, const Node *p_source) {
	DataType nil_type;
	nil_type.builtin_type = Variant::NIL;
	nil_type.type_source = DataType::ANNOTATED_INFERRED;
	return get_operation_type(p_operation, p_a, nil_type, r_valid, p_source);
}

static bool _is_integer_vector_or_int(Variant::Type p_type) {
	return p_type == Variant::INT || p_type == Variant::VECTOR2I || p_type == Variant::VECTOR3I || p_type == Variant::VECTOR4I;
}

void VLScriptAnalyzer::reduce_binary_op(VLScriptParser::BinaryOpNode *p_binary_op) {
	reduce_expression(p_binary_op->left_operand);
	reduce_expression(p_binary_op->right_operand);

	const DataType left = p_binary_op->left_operand ? p_binary_op->left_operand->get_datatype() : DataType();
	const DataType right = p_binary_op->right_operand ? p_binary_op->right_operand->get_datatype() : DataType();
	if (!left.is_set() || !right.is_set()) {
		return;
	}
	const Variant::Operator op = p_binary_op->variant_op;

	if (op == Variant::OP_DIVIDE && _is_integer_vector_or_int(left.builtin_type) && (right.builtin_type == Variant::INT || right.builtin_type == left.builtin_type)) {
		parser->push_warning(p_binary_op, VLScriptWarning::INTEGER_DIVISION);
	}

	// Operators on objects with scripts may run script code (string formatting, "in"): never folded.
	if (p_binary_op->left_operand->is_constant && p_binary_op->right_operand->is_constant && reads_without_side_effects(p_binary_op->left_operand->reduced_value) && reads_without_side_effects(p_binary_op->right_operand->reduced_value)) {
		p_binary_op->is_constant = true;
		if (op < Variant::OP_MAX) {
			const Variant &a = p_binary_op->left_operand->reduced_value;
			const Variant &b = p_binary_op->right_operand->reduced_value;
			bool valid = false;
			Variant::evaluate(op, a, b, p_binary_op->reduced_value, valid);
			if (!valid) {
				if (p_binary_op->reduced_value.get_type() == Variant::STRING) {
					push_error(vformat("%s in operator %s.", p_binary_op->reduced_value, Variant::get_operator_name(op)), p_binary_op);
				} else {
					push_error(vformat("Invalid operands to operator %s, %s and %s.", Variant::get_operator_name(op), Variant::get_type_name(a.get_type()), Variant::get_type_name(b.get_type())), p_binary_op);
				}
			}
		} else {
			ERR_PRINT("Parser bug: unknown binary operation.");
		}
		p_binary_op->set_datatype(type_from_variant(p_binary_op->reduced_value, p_binary_op));
		return;
	}

	DataType result;
	if ((op == Variant::OP_EQUAL || op == Variant::OP_NOT_EQUAL) && (is_builtin_type(left, Variant::NIL) || is_builtin_type(right, Variant::NIL))) {
		result.kind = DataType::BUILTIN;
		result.builtin_type = Variant::BOOL;
		result.type_source = DataType::ANNOTATED_EXPLICIT;
	} else if (op == Variant::OP_MODULE && left.builtin_type == Variant::STRING) {
		result.kind = DataType::BUILTIN;
		result.builtin_type = Variant::STRING;
		result.type_source = left.type_source;
	} else if (left.is_variant() || right.is_variant()) {
		result.kind = DataType::VARIANT;
		mark_node_unsafe(p_binary_op);
	} else if (op < Variant::OP_MAX) {
		bool valid = false;
		result = get_operation_type(op, left, right, valid, p_binary_op);
		if (!valid) {
			push_error(vformat(R"(Invalid operands "%s" and "%s" for "%s" operator.)", left.to_string(), right.to_string(), Variant::get_operator_name(op)), p_binary_op);
		} else if (!result.is_hard_type()) {
			mark_node_unsafe(p_binary_op);
		}
	} else {
		ERR_PRINT("Parser bug: unknown binary operation.");
	}
	p_binary_op->set_datatype(result);
}

void VLScriptAnalyzer::reduce_unary_op(VLScriptParser::UnaryOpNode *p_unary_op) {
	reduce_expression(p_unary_op->operand);
	if (p_unary_op->operand == nullptr) {
		p_unary_op->set_datatype(make_variant_type());
		return;
	}
	DataType result;
	if (p_unary_op->operand->is_constant && reads_without_side_effects(p_unary_op->operand->reduced_value)) {
		p_unary_op->is_constant = true;
		bool valid = false;
		Variant::evaluate(p_unary_op->variant_op, p_unary_op->operand->reduced_value, Variant(), p_unary_op->reduced_value, valid);
		result = type_from_variant(p_unary_op->reduced_value, p_unary_op);
	}
	const DataType operand = p_unary_op->operand->get_datatype();
	if (operand.is_variant()) {
		result.kind = DataType::VARIANT;
		mark_node_unsafe(p_unary_op);
	} else {
		bool valid = false;
		result = get_operation_type(p_unary_op->variant_op, operand, valid, p_unary_op);
		if (!valid) {
			push_error(vformat(R"(Invalid operand of type "%s" for unary operator "%s".)", operand.to_string(), Variant::get_operator_name(p_unary_op->variant_op)), p_unary_op);
		}
	}
	p_unary_op->set_datatype(result);
}

void VLScriptAnalyzer::reduce_ternary_op(VLScriptParser::TernaryOpNode *p_ternary_op, bool p_is_root) {
	reduce_expression(p_ternary_op->condition);
	reduce_expression(p_ternary_op->true_expr, p_is_root);
	reduce_expression(p_ternary_op->false_expr, p_is_root);

	ExpressionNode *condition = p_ternary_op->condition;
	ExpressionNode *true_expr = p_ternary_op->true_expr;
	ExpressionNode *false_expr = p_ternary_op->false_expr;
	if (condition != nullptr && condition->is_constant && true_expr != nullptr && true_expr->is_constant && false_expr != nullptr && false_expr->is_constant) {
		p_ternary_op->is_constant = true;
		p_ternary_op->reduced_value = condition->reduced_value.booleanize() ? true_expr->reduced_value : false_expr->reduced_value;
	}

	const DataType true_type = true_expr ? true_expr->get_datatype() : make_variant_type();
	const DataType false_type = false_expr ? false_expr->get_datatype() : make_variant_type();
	DataType result;
	if (true_type.is_variant() || false_type.is_variant()) {
		result.kind = DataType::VARIANT;
	} else {
		result = true_type;
		if (!is_type_compatible(true_type, false_type)) {
			result = false_type;
			if (!is_type_compatible(false_type, true_type)) {
				result.kind = DataType::VARIANT;
				parser->push_warning(p_ternary_op, VLScriptWarning::INCOMPATIBLE_TERNARY);
			}
		}
	}
	result.type_source = true_type.is_hard_type() && false_type.is_hard_type() ? DataType::ANNOTATED_INFERRED : DataType::INFERRED;
	p_ternary_op->set_datatype(result);
}

void VLScriptAnalyzer::reduce_type_test(VLScriptParser::TypeTestNode *p_type_test) {
	DataType result;
	result.kind = DataType::BUILTIN;
	result.builtin_type = Variant::BOOL;
	result.type_source = DataType::ANNOTATED_EXPLICIT;
	p_type_test->set_datatype(result);
	if (p_type_test->operand == nullptr || p_type_test->test_type == nullptr) {
		return;
	}
	reduce_expression(p_type_test->operand);
	const DataType test_type = type_from_metatype(resolve_datatype(p_type_test->test_type));
	p_type_test->test_datatype = test_type;
	const DataType operand_type = p_type_test->operand->get_datatype();
	if (!operand_type.is_set() || !test_type.is_set()) {
		return;
	}
	const String cannot = R"(Expression is of type "%s" so it can't be of type "%s".)";
	if (p_type_test->operand->is_constant) {
		p_type_test->is_constant = true;
		p_type_test->reduced_value = false;
		if (!is_type_compatible(test_type, operand_type)) {
			push_error(vformat(cannot, operand_type.to_string(), test_type.to_string()), p_type_test->operand);
		} else if (is_type_compatible(test_type, type_from_variant(p_type_test->operand->reduced_value, p_type_test->operand))) {
			p_type_test->reduced_value = test_type.builtin_type != Variant::OBJECT || !p_type_test->operand->reduced_value.is_null();
		}
		return;
	}
	if (!is_type_compatible(test_type, operand_type) && !is_type_compatible(operand_type, test_type)) {
		if (operand_type.is_hard_type()) {
			push_error(vformat(cannot, operand_type.to_string(), test_type.to_string()), p_type_test->operand);
		} else {
			downgrade_node_type_source(p_type_test->operand);
		}
	}
}

void VLScriptAnalyzer::reduce_cast(VLScriptParser::CastNode *p_cast) {
	ExpressionNode *operand = p_cast->operand;
	reduce_expression(operand);
	const DataType cast_type = type_from_metatype(resolve_datatype(p_cast->cast_type));
	if (!cast_type.is_set()) {
		mark_node_unsafe(p_cast);
		return;
	}
	p_cast->set_datatype(cast_type);
	if (operand == nullptr) {
		return;
	}

	if (operand->is_constant) {
		update_const_expression_builtin_type(operand, cast_type, "cast", true);
		if (cast_type.is_variant() || cast_type == operand->get_datatype()) {
			p_cast->is_constant = true;
			p_cast->reduced_value = operand->reduced_value;
		}
	}
	if (operand->type == Node::ARRAY && cast_type.has_container_element_type(0)) {
		update_array_literal_element_type(static_cast<VLScriptParser::ArrayNode *>(operand), cast_type.get_container_element_type(0));
	} else if (operand->type == Node::DICTIONARY && cast_type.has_container_element_types()) {
		update_dictionary_literal_element_type(static_cast<VLScriptParser::DictionaryNode *>(operand), cast_type.get_container_element_type_or_variant(0), cast_type.get_container_element_type_or_variant(1));
	}
	if (cast_type.is_variant()) {
		return;
	}
	const DataType operand_type = operand->get_datatype();
	if (operand_type.is_variant() || !operand_type.is_hard_type()) {
		mark_node_unsafe(p_cast);
		parser->push_warning(p_cast, VLScriptWarning::UNSAFE_CAST, cast_type.to_string());
		return;
	}
	bool valid = false;
	if (operand_type.builtin_type == Variant::INT && cast_type.kind == DataType::ENUM) {
		valid = true;
		mark_node_unsafe(p_cast);
	} else if (operand_type.kind == DataType::ENUM && cast_type.builtin_type == Variant::INT) {
		valid = true;
	} else if (operand_type.kind == DataType::BUILTIN && cast_type.kind == DataType::BUILTIN) {
		valid = Variant::can_convert(operand_type.builtin_type, cast_type.builtin_type);
	} else if (operand_type.kind != DataType::BUILTIN && cast_type.kind != DataType::BUILTIN) {
		valid = is_type_compatible(cast_type, operand_type) || is_type_compatible(operand_type, cast_type);
	}
	if (!valid) {
		push_error(vformat(R"(Invalid cast. Cannot convert from "%s" to "%s".)", operand_type.to_string(), cast_type.to_string()), p_cast->cast_type);
	}
}

void VLScriptAnalyzer::update_const_expression_builtin_type(ExpressionNode *p_expression, const DataType &p_type, const char *p_usage, bool p_is_cast) {
	const DataType expression_type = p_expression->get_datatype();
	if (expression_type == p_type) {
		return;
	}
	if (p_type.kind != DataType::BUILTIN && p_type.kind != DataType::ENUM) {
		return;
	}
	const bool enum_cast = p_is_cast && p_type.kind == DataType::ENUM && !p_type.is_meta_type && expression_type.builtin_type == Variant::INT;
	const String cannot = R"(Cannot %s a value of type "%s" as "%s".)";
	if (!enum_cast && !is_type_compatible(p_type, expression_type, true, p_expression)) {
		push_error(vformat(cannot, p_usage, expression_type.to_string(), p_type.to_string()), p_expression);
		return;
	}
	if (!reads_without_side_effects(p_expression->reduced_value)) {
		// Converting an object with a script may run its code: left to run time.
		return;
	}
	const DataType value_type = type_from_variant(p_expression->reduced_value, p_expression);
	if (expression_type.is_variant() && !enum_cast && !is_type_compatible(p_type, value_type, true)) {
		push_error(vformat(cannot, p_usage, value_type.to_string(), p_type.to_string()), p_expression);
		return;
	}
	if (p_type.kind == DataType::ENUM && value_type.builtin_type == Variant::INT && !enum_has_value(p_type, p_expression->reduced_value)) {
		parser->push_warning(p_expression, VLScriptWarning::INT_AS_ENUM_WITHOUT_MATCH, p_usage, p_expression->reduced_value.stringify(), p_type.to_string());
	}
	if (value_type.builtin_type == p_type.builtin_type) {
		p_expression->set_datatype(p_type);
		return;
	}
	Variant converted;
	const Variant *args[] = { &p_expression->reduced_value };
	Callable::CallError call_error;
	Variant::construct(p_type.builtin_type, converted, args, 1, call_error);
	if (call_error.error != Callable::CallError::CALL_OK) {
		push_error(vformat(R"(Failed to convert a value of type "%s" to "%s".)", value_type.to_string(), p_type.to_string()), p_expression);
		return;
	}
	if (p_type.builtin_type == Variant::INT && value_type.builtin_type == Variant::FLOAT) {
		parser->push_warning(p_expression, VLScriptWarning::NARROWING_CONVERSION);
	}
	p_expression->reduced_value = converted;
	p_expression->set_datatype(p_type);
}
