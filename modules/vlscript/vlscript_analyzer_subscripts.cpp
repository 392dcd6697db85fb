// Member access with a dot and indexing with brackets.

#include "modules/vlscript/vlscript_analyzer.h"

#include "modules/vlscript/vlscript.h"

#include "core/core_constants.h"
#include "core/object/object.h"
#include "core/object/script_language.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"

using DataType = VLScriptParser::DataType;
using SubscriptNode = VLScriptParser::SubscriptNode;

// Reading a member of an object may run its script's getters: constant folding leaves those alone.
static bool _reads_without_side_effects(const Variant &p_value, int p_depth) {
	switch (p_value.get_type()) {
		case Variant::OBJECT: {
			const Object *object = p_value.get_validated_object();
			return object == nullptr || object->get_script_instance() == nullptr;
		}
		case Variant::ARRAY: {
			if (p_depth <= 0) {
				return false;
			}
			const Array array = p_value;
			for (int i = 0; i < array.size(); i++) {
				if (!_reads_without_side_effects(array[i], p_depth - 1)) {
					return false;
				}
			}
			return true;
		}
		case Variant::DICTIONARY: {
			if (p_depth <= 0) {
				return false;
			}
			const Dictionary dictionary = p_value;
			for (const KeyValue<Variant, Variant> &E : dictionary) {
				if (!_reads_without_side_effects(E.key, p_depth - 1) || !_reads_without_side_effects(E.value, p_depth - 1)) {
					return false;
				}
			}
			return true;
		}
		default:
			return true;
	}
}

bool VLScriptAnalyzer::reads_without_side_effects(const Variant &p_value) {
	// Containers are searched for objects down to a fixed depth; deeper ones count as unsafe.
	return _reads_without_side_effects(p_value, 64);
}

static DataType _undetected_variant() {
	DataType type;
	type.kind = DataType::VARIANT;
	return type;
}

void VLScriptAnalyzer::reduce_subscript(SubscriptNode *p_subscript, bool p_can_be_pseudo_type) {
	if (p_subscript->base == nullptr) {
		return;
	}
	if (p_subscript->base->type == Node::IDENTIFIER) {
		reduce_identifier(static_cast<VLScriptParser::IdentifierNode *>(p_subscript->base), true);
	} else if (p_subscript->base->type == Node::SUBSCRIPT) {
		reduce_subscript(static_cast<SubscriptNode *>(p_subscript->base), true);
	} else {
		reduce_expression(p_subscript->base);
	}
	if (p_subscript->is_attribute) {
		_reduce_attribute(p_subscript, p_can_be_pseudo_type);
	} else {
		_reduce_index(p_subscript);
	}
}

void VLScriptAnalyzer::_reduce_attribute(SubscriptNode *p_subscript, bool p_can_be_pseudo_type) {
	VLScriptParser::IdentifierNode *attribute = p_subscript->attribute;
	if (attribute == nullptr) {
		return;
	}
	VLScriptParser::ExpressionNode *base = p_subscript->base;
	DataType base_type = base->get_datatype();
	DataType result;
	bool valid = false;

	VLScript *constant_script = base->is_constant && !base_type.is_meta_type ? Object::cast_to<VLScript>(base->reduced_value.get_validated_object()) : nullptr;
	if (constant_script != nullptr) {
		// A script of this language held as a constant: its members are looked up on its class.
		DataType script_type = type_from_variant(base->reduced_value, p_subscript);
		reduce_identifier_from_base(attribute, &script_type);
		const DataType attribute_type = attribute->get_datatype();
		if (attribute_type.is_set()) {
			valid = !attribute_type.is_pseudo_type || p_can_be_pseudo_type;
			result = attribute_type;
			p_subscript->is_constant = attribute->is_constant;
			p_subscript->reduced_value = attribute->reduced_value;
		}
		if (!valid) {
			attribute->set_datatype(DataType());
		}
	} else if (base->is_constant && !base_type.is_meta_type && reads_without_side_effects(base->reduced_value)) {
		bool read_valid = false;
		const Variant value = base->reduced_value.get_named(attribute->name, read_valid);
		if (read_valid) {
			valid = true;
			p_subscript->is_constant = true;
			p_subscript->reduced_value = value;
			result = type_from_variant(value, p_subscript);
		}
	}

	if (!valid) {
		if (base_type.is_variant() || !base_type.is_hard_type()) {
			valid = !base_type.is_pseudo_type || p_can_be_pseudo_type;
			result = _undetected_variant();
			if (base_type.is_variant() && base_type.is_hard_type() && base_type.is_meta_type && base_type.is_pseudo_type) {
				String enum_name = base->type == Node::IDENTIFIER ? String(static_cast<VLScriptParser::IdentifierNode *>(base)->name) + "." + String(attribute->name) : String(attribute->name);
				if (CoreConstants::is_global_enum(enum_name)) {
					result = make_global_enum_type(enum_name, StringName(), true);
				} else {
					valid = false;
					mark_node_unsafe(p_subscript);
				}
			} else {
				mark_node_unsafe(p_subscript);
			}
		} else {
			reduce_identifier_from_base(attribute, &base_type);
			const DataType attribute_type = attribute->get_datatype();
			if (attribute_type.is_set()) {
				if (base_type.kind == DataType::BUILTIN && base_type.builtin_type == Variant::DICTIONARY && base_type.has_container_element_types()) {
					const Variant::Type key_builtin = base_type.get_container_element_type_or_variant(0).builtin_type;
					valid = key_builtin == Variant::NIL || key_builtin == Variant::STRING || key_builtin == Variant::STRING_NAME;
					if (base_type.has_container_element_type(1)) {
						result = base_type.get_container_element_type(1);
						result.type_source = base_type.type_source;
					} else {
						result = _undetected_variant();
					}
				} else {
					valid = !attribute_type.is_pseudo_type || p_can_be_pseudo_type;
					result = attribute_type;
					p_subscript->is_constant = attribute->is_constant;
					p_subscript->reduced_value = attribute->reduced_value;
				}
			} else if (!(base->is_constant && base_type.is_meta_type)) {
				valid = base_type.kind != DataType::BUILTIN;
				if (valid) {
					parser->push_warning(attribute, VLScriptWarning::UNSAFE_PROPERTY_ACCESS, attribute->name, base_type.to_string());
				}
				result = _undetected_variant();
				mark_node_unsafe(p_subscript);
			}
		}
	}

	if (!valid) {
		const String base_text = type_from_metatype(base_type).to_string();
		if (!p_can_be_pseudo_type && (attribute->get_datatype().is_pseudo_type || result.is_pseudo_type)) {
			push_error(vformat(R"(Type "%s" in base "%s" cannot be used on its own.)", attribute->name, base_text), attribute);
		} else {
			push_error(vformat(R"(Cannot find member "%s" in base "%s".)", attribute->name, base_text), attribute);
		}
		result = _undetected_variant();
	}
	p_subscript->set_datatype(result);
}

static bool _is_one_of(Variant::Type p_type, std::initializer_list<Variant::Type> p_types) {
	for (Variant::Type type : p_types) {
		if (type == p_type) {
			return true;
		}
	}
	return false;
}

void VLScriptAnalyzer::_reduce_index(SubscriptNode *p_subscript) {
	VLScriptParser::ExpressionNode *index = p_subscript->index;
	if (index == nullptr) {
		return;
	}
	reduce_expression(index);
	VLScriptParser::ExpressionNode *base = p_subscript->base;

	if (base->is_constant && index->is_constant && reads_without_side_effects(base->reduced_value)) {
		bool valid = false;
		const Variant value = base->reduced_value.get(index->reduced_value, &valid);
		if (valid) {
			p_subscript->is_constant = true;
			p_subscript->reduced_value = value;
			p_subscript->set_datatype(type_from_variant(value, p_subscript));
		} else {
			push_error(vformat(R"(Cannot get index "%s" from "%s".)", index->reduced_value, base->reduced_value), index);
			p_subscript->set_datatype(_undetected_variant());
		}
		return;
	}

	const DataType base_type = base->get_datatype();
	const DataType index_type = index->get_datatype();
	if (base_type.is_variant()) {
		p_subscript->set_datatype(_undetected_variant());
		mark_node_unsafe(p_subscript);
		return;
	}

	if (!index_type.is_variant()) {
		if (base_type.kind != DataType::BUILTIN) {
			if (index_type.kind != DataType::BUILTIN || (index_type.builtin_type != Variant::STRING && index_type.builtin_type != Variant::STRING_NAME)) {
				push_error(vformat(R"(Only "String" or "StringName" can be used as index for type "%s", but received "%s".)", base_type.to_string(), index_type.to_string()), index);
			}
		} else {
			bool error = index_type.kind != DataType::BUILTIN && base_type.builtin_type != Variant::DICTIONARY;
			const Variant::Type ib = index_type.builtin_type;
			const Variant::Type bb = base_type.builtin_type;
			if (!error) {
				if (bb == Variant::STRING || bb == Variant::ARRAY || (bb >= Variant::PACKED_BYTE_ARRAY && bb < Variant::VARIANT_MAX)) {
					error = !_is_one_of(ib, { Variant::INT, Variant::FLOAT });
				} else if (_is_one_of(bb, { Variant::VECTOR2, Variant::VECTOR2I, Variant::VECTOR3, Variant::VECTOR3I, Variant::VECTOR4, Variant::VECTOR4I, Variant::TRANSFORM2D, Variant::BASIS, Variant::TRANSFORM3D, Variant::PROJECTION })) {
					error = !_is_one_of(ib, { Variant::INT, Variant::FLOAT, Variant::STRING, Variant::STRING_NAME });
				} else if (_is_one_of(bb, { Variant::RECT2, Variant::RECT2I, Variant::PLANE, Variant::QUATERNION, Variant::AABB, Variant::OBJECT })) {
					error = !_is_one_of(ib, { Variant::STRING, Variant::STRING_NAME });
				} else if (bb == Variant::COLOR) {
					error = !_is_one_of(ib, { Variant::INT, Variant::STRING, Variant::STRING_NAME });
				} else if (bb == Variant::DICTIONARY && base_type.has_container_element_type(0)) {
					const DataType key_type = base_type.get_container_element_type(0);
					switch (ib) {
						case Variant::NIL:
							error = key_type.builtin_type != Variant::OBJECT;
							break;
						case Variant::INT:
							error = !_is_one_of(key_type.builtin_type, { Variant::INT, Variant::FLOAT });
							break;
						case Variant::STRING:
						case Variant::STRING_NAME:
							error = !_is_one_of(key_type.builtin_type, { Variant::STRING, Variant::STRING_NAME });
							break;
						case Variant::OBJECT:
							error = key_type.builtin_type == Variant::OBJECT ? !key_type.can_reference(index_type) : key_type.builtin_type != Variant::NIL;
							break;
						default:
							error = key_type.builtin_type != ib;
							break;
					}
				}
			}
			if (error) {
				push_error(vformat(R"(Invalid index type "%s" for a base of type "%s".)", index_type.to_string(), base_type.to_string()), index);
			}
		}
	}

	DataType result;
	result.kind = DataType::BUILTIN;
	result.builtin_type = Variant::NIL;
	result.type_source = base_type.is_hard_type() ? DataType::ANNOTATED_INFERRED : DataType::INFERRED;
	const Variant::Type bb = base_type.kind != DataType::BUILTIN ? Variant::OBJECT : base_type.builtin_type;
	switch (bb) {
		case Variant::PACKED_BYTE_ARRAY:
		case Variant::PACKED_INT32_ARRAY:
		case Variant::PACKED_INT64_ARRAY:
		case Variant::VECTOR2I:
		case Variant::VECTOR3I:
		case Variant::VECTOR4I:
			result.builtin_type = Variant::INT;
			break;
		case Variant::PACKED_FLOAT32_ARRAY:
		case Variant::PACKED_FLOAT64_ARRAY:
		case Variant::VECTOR2:
		case Variant::VECTOR3:
		case Variant::VECTOR4:
		case Variant::QUATERNION:
			result.builtin_type = Variant::FLOAT;
			break;
		case Variant::PACKED_STRING_ARRAY:
		case Variant::STRING:
			result.builtin_type = Variant::STRING;
			break;
		case Variant::PACKED_VECTOR2_ARRAY:
		case Variant::TRANSFORM2D:
		case Variant::RECT2:
			result.builtin_type = Variant::VECTOR2;
			break;
		case Variant::RECT2I:
			result.builtin_type = Variant::VECTOR2I;
			break;
		case Variant::PACKED_VECTOR3_ARRAY:
		case Variant::AABB:
		case Variant::BASIS:
			result.builtin_type = Variant::VECTOR3;
			break;
		case Variant::PACKED_COLOR_ARRAY:
			result.builtin_type = Variant::COLOR;
			break;
		case Variant::PACKED_VECTOR4_ARRAY:
			result.builtin_type = Variant::VECTOR4;
			break;
		case Variant::TRANSFORM3D:
		case Variant::PROJECTION:
		case Variant::PLANE:
		case Variant::COLOR:
		case Variant::OBJECT:
			result = _undetected_variant();
			break;
		case Variant::ARRAY:
			if (base_type.has_container_element_type(0)) {
				result = base_type.get_container_element_type(0);
				result.type_source = base_type.type_source;
			} else {
				result = _undetected_variant();
			}
			break;
		case Variant::DICTIONARY:
			if (base_type.has_container_element_type(1)) {
				result = base_type.get_container_element_type(1);
				result.type_source = base_type.type_source;
			} else {
				result = _undetected_variant();
			}
			break;
		default:
			result = _undetected_variant();
			push_error(vformat(R"(Cannot use subscript operator on a base of type "%s".)", base_type.to_string()), base);
			break;
	}
	p_subscript->set_datatype(result);
}
