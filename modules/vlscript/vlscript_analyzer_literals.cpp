// Container literals typed by their context, and the values of constant container expressions.

#include "modules/vlscript/vlscript_analyzer.h"

#include "core/object/script_language.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"

using DataType = VLScriptParser::DataType;
using ExpressionNode = VLScriptParser::ExpressionNode;

static DataType _without_element_types(const DataType &p_type) {
	DataType type = p_type;
	type.container_element_types.clear();
	return type;
}

// Checks one element of a container literal against the expected type; false stops the typing.
bool VLScriptAnalyzer::_check_literal_part(ExpressionNode *p_part, const DataType &p_expected, const Node *p_literal) {
	if (p_part->is_constant) {
		update_const_expression_builtin_type(p_part, p_expected, "include");
	}
	const DataType part_type = p_part->get_datatype();
	if (part_type.has_no_type() || part_type.is_variant() || !part_type.is_hard_type()) {
		mark_node_unsafe(p_part);
		return true;
	}
	if (is_type_compatible(p_expected, part_type, true, p_literal)) {
		return true;
	}
	if (is_type_compatible(part_type, p_expected)) {
		mark_node_unsafe(p_part);
		return true;
	}
	return false;
}

void VLScriptAnalyzer::update_array_literal_element_type(VLScriptParser::ArrayNode *p_array, const DataType &p_element_type) {
	const DataType expected = _without_element_types(p_element_type);
	for (ExpressionNode *element : p_array->elements) {
		if (element == nullptr) {
			continue;
		}
		if (!_check_literal_part(element, expected, p_array)) {
			push_error(vformat(R"(Cannot have an element of type "%s" in an array of type "Array[%s]".)", element->get_datatype().to_string(), expected.to_string()), element);
			return;
		}
	}
	DataType array_type = p_array->get_datatype();
	array_type.set_container_element_type(0, expected);
	p_array->set_datatype(array_type);
}

void VLScriptAnalyzer::update_dictionary_literal_element_type(VLScriptParser::DictionaryNode *p_dictionary, const DataType &p_key_type, const DataType &p_value_type) {
	const DataType expected_key = _without_element_types(p_key_type);
	const DataType expected_value = _without_element_types(p_value_type);
	for (const VLScriptParser::DictionaryNode::Pair &element : p_dictionary->elements) {
		if (element.key != nullptr && !_check_literal_part(element.key, expected_key, p_dictionary)) {
			push_error(vformat(R"(Cannot have a key of type "%s" in a dictionary of type "Dictionary[%s, %s]".)", element.key->get_datatype().to_string(), expected_key.to_string(), expected_value.to_string()), element.key);
			return;
		}
		if (element.value != nullptr && !_check_literal_part(element.value, expected_value, p_dictionary)) {
			push_error(vformat(R"(Cannot have a value of type "%s" in a dictionary of type "Dictionary[%s, %s]".)", element.value->get_datatype().to_string(), expected_key.to_string(), expected_value.to_string()), element.value);
			return;
		}
	}
	DataType dictionary_type = p_dictionary->get_datatype();
	dictionary_type.set_container_element_type(0, expected_key);
	dictionary_type.set_container_element_type(1, expected_value);
	p_dictionary->set_datatype(dictionary_type);
}

// The typing triple of a container side: built-in type, class name and script; false when a script is missing.
bool VLScriptAnalyzer::_container_typing(const DataType &p_element, Variant::Type &r_builtin, StringName &r_class_name, Ref<Script> &r_script, const Node *p_source) {
	r_builtin = p_element.is_variant() ? Variant::NIL : p_element.builtin_type;
	r_class_name = StringName();
	r_script = Ref<Script>();
	if (r_builtin != Variant::OBJECT) {
		return true;
	}
	r_script = p_element.script_type;
	if (p_element.kind == DataType::CLASS && r_script.is_null()) {
		// Scripts of this language are made by the script cache, which is not reachable here yet.
		push_error(vformat(R"(Error while getting cache for script "%s".)", p_element.script_path), p_source);
		return false;
	}
	r_class_name = p_element.native_type;
	return true;
}

Array VLScriptAnalyzer::make_array_from_element_datatype(const DataType &p_element_type, const Node *p_source) {
	Array array;
	Variant::Type builtin = Variant::NIL;
	StringName class_name;
	Ref<Script> script;
	if (_container_typing(p_element_type, builtin, class_name, script, p_source)) {
		array.set_typed(builtin, class_name, script);
	}
	return array;
}

Dictionary VLScriptAnalyzer::make_dictionary_from_element_datatype(const DataType &p_key_type, const DataType &p_value_type, const Node *p_source) {
	Dictionary dictionary;
	Variant::Type key_builtin = Variant::NIL, value_builtin = Variant::NIL;
	StringName key_class, value_class;
	Ref<Script> key_script, value_script;
	if (_container_typing(p_key_type, key_builtin, key_class, key_script, p_source) && _container_typing(p_value_type, value_builtin, value_class, value_script, p_source)) {
		dictionary.set_typed(key_builtin, key_class, key_script, value_builtin, value_class, value_script);
	}
	return dictionary;
}

Variant VLScriptAnalyzer::make_expression_reduced_value(ExpressionNode *p_expression, bool &r_is_reduced) {
	if (p_expression == nullptr) {
		return Variant();
	}
	if (p_expression->is_constant) {
		r_is_reduced = true;
		return p_expression->reduced_value;
	}
	switch (p_expression->type) {
		case Node::ARRAY:
			return make_array_reduced_value(static_cast<VLScriptParser::ArrayNode *>(p_expression), r_is_reduced);
		case Node::DICTIONARY:
			return make_dictionary_reduced_value(static_cast<VLScriptParser::DictionaryNode *>(p_expression), r_is_reduced);
		case Node::SUBSCRIPT:
			return make_subscript_reduced_value(static_cast<VLScriptParser::SubscriptNode *>(p_expression), r_is_reduced);
		case Node::CALL:
			return make_call_reduced_value(static_cast<VLScriptParser::CallNode *>(p_expression), r_is_reduced);
		default:
			return Variant();
	}
}

Variant VLScriptAnalyzer::make_array_reduced_value(VLScriptParser::ArrayNode *p_array, bool &r_is_reduced) {
	const DataType type = p_array->get_datatype();
	Array array = type.has_container_element_type(0) ? make_array_from_element_datatype(type.get_container_element_type(0), p_array) : Array();
	array.resize(p_array->elements.size());
	for (int i = 0; i < p_array->elements.size(); i++) {
		bool element_reduced = false;
		const Variant value = make_expression_reduced_value(p_array->elements[i], element_reduced);
		if (!element_reduced) {
			return Variant();
		}
		array[i] = value;
	}
	array.make_read_only();
	r_is_reduced = true;
	return array;
}

Variant VLScriptAnalyzer::make_dictionary_reduced_value(VLScriptParser::DictionaryNode *p_dictionary, bool &r_is_reduced) {
	const DataType type = p_dictionary->get_datatype();
	Dictionary dictionary = type.has_container_element_types()
			? make_dictionary_from_element_datatype(type.get_container_element_type_or_variant(0), type.get_container_element_type_or_variant(1), p_dictionary)
			: Dictionary();
	for (const VLScriptParser::DictionaryNode::Pair &element : p_dictionary->elements) {
		bool key_reduced = false, value_reduced = false;
		const Variant key = make_expression_reduced_value(element.key, key_reduced);
		if (!key_reduced) {
			return Variant();
		}
		const Variant value = make_expression_reduced_value(element.value, value_reduced);
		if (!value_reduced) {
			return Variant();
		}
		dictionary[key] = value;
	}
	dictionary.make_read_only();
	r_is_reduced = true;
	return dictionary;
}

Variant VLScriptAnalyzer::make_subscript_reduced_value(VLScriptParser::SubscriptNode *p_subscript, bool &r_is_reduced) {
	if (p_subscript->base == nullptr || p_subscript->index == nullptr) {
		return Variant();
	}
	bool base_reduced = false;
	const Variant base = make_expression_reduced_value(p_subscript->base, base_reduced);
	if (!base_reduced || !reads_without_side_effects(base)) {
		return Variant();
	}
	bool valid = false;
	Variant result;
	if (p_subscript->is_attribute) {
		result = base.get_named(p_subscript->attribute->name, valid);
	} else {
		bool index_reduced = false;
		const Variant index = make_expression_reduced_value(p_subscript->index, index_reduced);
		if (!index_reduced) {
			return Variant();
		}
		result = base.get(index, &valid);
	}
	if (!valid) {
		return Variant();
	}
	r_is_reduced = true;
	return result;
}

Variant VLScriptAnalyzer::make_call_reduced_value(VLScriptParser::CallNode *p_call, bool &r_is_reduced) {
	if (p_call->get_callee_type() != Node::IDENTIFIER) {
		return Variant();
	}
	Variant::Type type = Variant::NIL;
	if (p_call->function_name == StringName("Array")) {
		type = Variant::ARRAY;
	} else if (p_call->function_name == StringName("Dictionary")) {
		type = Variant::DICTIONARY;
	} else {
		return Variant();
	}
	Vector<Variant> arguments;
	for (ExpressionNode *argument : p_call->arguments) {
		bool argument_reduced = false;
		const Variant value = make_expression_reduced_value(argument, argument_reduced);
		if (!argument_reduced) {
			return Variant();
		}
		arguments.push_back(value);
	}
	Vector<const Variant *> pointers;
	for (const Variant &argument : arguments) {
		pointers.push_back(&argument);
	}
	Variant result;
	Callable::CallError error;
	Variant::construct(type, result, pointers.ptrw(), pointers.size(), error);
	if (error.error != Callable::CallError::CALL_OK) {
		push_error(vformat(R"(Failed to construct "%s".)", Variant::get_type_name(type)), p_call);
		return Variant();
	}
	if (type == Variant::ARRAY) {
		Array(result).make_read_only();
	} else {
		Dictionary(result).make_read_only();
	}
	r_is_reduced = true;
	return result;
}
