// Expression reduction: the dispatch and the reducers of literals, containers, await and node paths.

#include "modules/vlscript/vlscript_analyzer.h"

#include "core/error/error_macros.h"
#include "core/object/class_db.h"
#include "core/variant/dictionary.h"

using DataType = VLScriptParser::DataType;

void VLScriptAnalyzer::mark_lambda_use_self() {
	for (VLScriptParser::LambdaNode *lambda = current_lambda; lambda != nullptr; lambda = lambda->parent_lambda) {
		lambda->use_self = true;
	}
}

void VLScriptAnalyzer::downgrade_node_type_source(Node *p_node) {
	VLScriptParser::IdentifierNode *identifier = nullptr;
	if (p_node->type == Node::IDENTIFIER) {
		identifier = static_cast<VLScriptParser::IdentifierNode *>(p_node);
	} else if (p_node->type == Node::SUBSCRIPT) {
		VLScriptParser::SubscriptNode *subscript = static_cast<VLScriptParser::SubscriptNode *>(p_node);
		if (subscript->is_attribute) {
			identifier = subscript->attribute;
		}
	}
	if (identifier == nullptr || identifier->source_node == nullptr) {
		return;
	}
	switch (identifier->source) {
		case VLScriptParser::IdentifierNode::SOURCE_MEMBER_VARIABLE:
		case VLScriptParser::IdentifierNode::SOURCE_LOCAL_VARIABLE:
		case VLScriptParser::IdentifierNode::SOURCE_STATIC_VARIABLE:
		case VLScriptParser::IdentifierNode::SOURCE_PARAMETER:
		case VLScriptParser::IdentifierNode::SOURCE_FOR_ITERATOR:
			identifier->source_node->set_datatype(make_variant_type());
			break;
		default:
			break;
	}
}

void VLScriptAnalyzer::reduce_expression(VLScriptParser::ExpressionNode *p_expression, bool p_is_root) {
	if (p_expression == nullptr || p_expression->reduced) {
		return;
	}
	p_expression->reduced = true;

	if (reduction_depth >= VLScriptParser::MAX_NESTING_DEPTH) {
		push_error(vformat("Code is nested too deeply (more than %d levels).", VLScriptParser::MAX_NESTING_DEPTH), p_expression);
		p_expression->set_datatype(make_variant_type());
		return;
	}
	reduction_depth++;

	switch (p_expression->type) {
		case Node::ARRAY:
			reduce_array(static_cast<VLScriptParser::ArrayNode *>(p_expression));
			break;
		case Node::AWAIT:
			reduce_await(static_cast<VLScriptParser::AwaitNode *>(p_expression));
			break;
		case Node::BINARY_OP:
			reduce_binary_op(static_cast<VLScriptParser::BinaryOpNode *>(p_expression));
			break;
		case Node::CAST:
			reduce_cast(static_cast<VLScriptParser::CastNode *>(p_expression));
			break;
		case Node::DICTIONARY:
			reduce_dictionary(static_cast<VLScriptParser::DictionaryNode *>(p_expression));
			break;
		case Node::GET_NODE:
			reduce_get_node(static_cast<VLScriptParser::GetNodeNode *>(p_expression));
			break;
		case Node::LITERAL:
			reduce_literal(static_cast<VLScriptParser::LiteralNode *>(p_expression));
			break;
		case Node::SELF:
			reduce_self(static_cast<VLScriptParser::SelfNode *>(p_expression));
			break;
		case Node::TERNARY_OP:
			reduce_ternary_op(static_cast<VLScriptParser::TernaryOpNode *>(p_expression), p_is_root);
			break;
		case Node::TYPE_TEST:
			reduce_type_test(static_cast<VLScriptParser::TypeTestNode *>(p_expression));
			break;
		case Node::UNARY_OP:
			reduce_unary_op(static_cast<VLScriptParser::UnaryOpNode *>(p_expression));
			break;
		case Node::ASSIGNMENT:
			reduce_assignment(static_cast<VLScriptParser::AssignmentNode *>(p_expression));
			break;
		case Node::CALL:
			reduce_call(static_cast<VLScriptParser::CallNode *>(p_expression), false, p_is_root);
			break;
		case Node::IDENTIFIER:
			reduce_identifier(static_cast<VLScriptParser::IdentifierNode *>(p_expression));
			break;
		case Node::LAMBDA:
			reduce_lambda(static_cast<VLScriptParser::LambdaNode *>(p_expression));
			break;
		case Node::PRELOAD:
			reduce_preload(static_cast<VLScriptParser::PreloadNode *>(p_expression));
			break;
		case Node::SUBSCRIPT:
			reduce_subscript(static_cast<VLScriptParser::SubscriptNode *>(p_expression));
			break;
		default:
			reduction_depth--;
			ERR_FAIL_MSG("Reaching unreachable case");
	}
	reduction_depth--;

	if (p_expression->get_datatype().kind == DataType::UNRESOLVED) {
		p_expression->set_datatype(make_variant_type());
	}
}

void VLScriptAnalyzer::reduce_literal(VLScriptParser::LiteralNode *p_literal) {
	p_literal->reduced_value = p_literal->value;
	p_literal->is_constant = true;
	p_literal->set_datatype(type_from_variant(p_literal->value, p_literal));
}

void VLScriptAnalyzer::reduce_self(VLScriptParser::SelfNode *p_self) {
	p_self->is_constant = false;
	if (parser->current_class != nullptr) {
		p_self->set_datatype(type_from_metatype(parser->current_class->get_datatype()));
	}
	mark_lambda_use_self();
}

void VLScriptAnalyzer::reduce_array(VLScriptParser::ArrayNode *p_array) {
	for (VLScriptParser::ExpressionNode *element : p_array->elements) {
		reduce_expression(element);
	}
	DataType type;
	type.kind = DataType::BUILTIN;
	type.builtin_type = Variant::ARRAY;
	type.type_source = DataType::ANNOTATED_EXPLICIT;
	type.is_constant = true;
	p_array->set_datatype(type);
}

void VLScriptAnalyzer::reduce_dictionary(VLScriptParser::DictionaryNode *p_dictionary) {
	// Keys seen so far; String and StringName keys of equal text meet in one entry.
	HashMap<Variant, VLScriptParser::ExpressionNode *, HashMapHasherDefault, StringLikeVariantComparator> seen;
	for (const VLScriptParser::DictionaryNode::Pair &element : p_dictionary->elements) {
		if (p_dictionary->style == VLScriptParser::DictionaryNode::STYLE_COLON) {
			reduce_expression(element.key);
		}
		reduce_expression(element.value);
		if (element.key == nullptr || !element.key->is_constant) {
			continue;
		}
		const Variant &key = element.key->reduced_value;
		if (VLScriptParser::ExpressionNode **earlier = seen.getptr(key)) {
			push_error(vformat(R"(Key "%s" was already used in this dictionary (at line %d).)", key, (*earlier)->start_line), element.key);
		} else {
			seen.insert(key, element.value);
		}
	}
	DataType type;
	type.kind = DataType::BUILTIN;
	type.builtin_type = Variant::DICTIONARY;
	type.type_source = DataType::ANNOTATED_EXPLICIT;
	type.is_constant = true;
	p_dictionary->set_datatype(type);
}

void VLScriptAnalyzer::reduce_await(VLScriptParser::AwaitNode *p_await) {
	if (p_await->to_await == nullptr) {
		p_await->set_datatype(make_variant_type());
		return;
	}
	if (p_await->to_await->type == Node::CALL) {
		VLScriptParser::CallNode *call = static_cast<VLScriptParser::CallNode *>(p_await->to_await);
		if (!call->reduced) {
			call->reduced = true;
			reduce_call(call, true, false);
			if (call->get_datatype().kind == DataType::UNRESOLVED) {
				call->set_datatype(make_variant_type());
			}
		}
	} else {
		reduce_expression(p_await->to_await);
	}

	const DataType awaited = p_await->to_await->get_datatype();
	DataType result = awaited;
	if (awaited.is_hard_type() && awaited.kind == DataType::BUILTIN && awaited.builtin_type == Variant::SIGNAL) {
		result = DataType();
		result.kind = DataType::VARIANT;
	} else if (p_await->to_await->is_constant) {
		p_await->is_constant = true;
		p_await->reduced_value = p_await->to_await->reduced_value;
	}
	result.is_coroutine = false;
	p_await->set_datatype(result);

	if (!awaited.is_coroutine && !awaited.is_variant() && !(awaited.kind == DataType::BUILTIN && awaited.builtin_type == Variant::SIGNAL)) {
		parser->push_warning(p_await, VLScriptWarning::REDUNDANT_AWAIT);
	}
}

void VLScriptAnalyzer::reduce_get_node(VLScriptParser::GetNodeNode *p_get_node) {
	DataType result;
	result.kind = DataType::VARIANT;
	const String shorthand = p_get_node->use_dollar ? "$" : "%";
	const StringName native = parser->current_class != nullptr ? parser->current_class->base_type.native_type : StringName();
	if (!ClassDB::is_parent_class(native, StringName("Node"))) {
		push_error(vformat(R"*(Cannot use shorthand "get_node()" notation ("%s") on a class that isn't a node.)*", shorthand), p_get_node);
		p_get_node->set_datatype(result);
		return;
	}
	if (static_context) {
		push_error(vformat(R"*(Cannot use shorthand "get_node()" notation ("%s") in a static function.)*", shorthand), p_get_node);
		p_get_node->set_datatype(result);
		return;
	}
	mark_lambda_use_self();
	result.kind = DataType::NATIVE;
	result.type_source = DataType::ANNOTATED_EXPLICIT;
	result.builtin_type = Variant::OBJECT;
	result.native_type = StringName("Node");
	p_get_node->set_datatype(result);
}
