#include "core/doc_data.h"

#include "core/object/object.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"

namespace DocData {

String get_default_value_string(const Variant &p_value) {
	// Typed containers show as plain literals.
	if (p_value.get_type() == Variant::ARRAY) {
		return Variant(Array(p_value, 0, StringName(), Variant())).get_construct_string().replace("\n", " ");
	}
	if (p_value.get_type() == Variant::DICTIONARY) {
		return Variant(Dictionary(p_value, 0, StringName(), Variant(), 0, StringName(), Variant())).get_construct_string().replace("\n", " ");
	}
	if (p_value.get_type() == Variant::INT) {
		return itos(p_value);
	}
	if (p_value.get_type() == Variant::FLOAT) {
		String s = String::num_scientific((float)(double)p_value);
		if (s != "inf" && s != "-inf" && s != "nan" && !s.contains_char('.') && !s.contains_char('e')) {
			s += ".0";
		}
		return s;
	}
	return p_value.get_construct_string().replace("\n", " ");
}

// The type, enum and bit-field fields of a return value or an argument.
static void _type_from_info(const PropertyInfo &p_info, bool p_is_return, String &r_type, String &r_enum, bool &r_is_bitfield) {
	if (p_info.type == Variant::INT && p_info.hint == PROPERTY_HINT_INT_IS_POINTER) {
		r_type = p_info.hint_string.is_empty() ? String("void*") : p_info.hint_string + "*";
	} else if (p_info.type == Variant::INT && (p_info.usage & (PROPERTY_USAGE_CLASS_IS_ENUM | PROPERTY_USAGE_CLASS_IS_BITFIELD))) {
		r_enum = String(p_info.class_name).trim_prefix("_");
		r_is_bitfield = p_info.usage & PROPERTY_USAGE_CLASS_IS_BITFIELD;
		r_type = "int";
	} else if (p_info.class_name != StringName()) {
		r_type = p_info.class_name;
	} else if (p_info.type == Variant::ARRAY && p_info.hint == PROPERTY_HINT_ARRAY_TYPE) {
		r_type = p_info.hint_string + "[]";
	} else if (p_info.type == Variant::DICTIONARY && p_info.hint == PROPERTY_HINT_DICTIONARY_TYPE) {
		r_type = "Dictionary[" + p_info.hint_string.replace(";", ", ") + "]";
	} else if (p_info.hint == PROPERTY_HINT_RESOURCE_TYPE) {
		r_type = p_info.hint_string;
	} else if (p_info.type == Variant::NIL) {
		r_type = (!p_is_return || (p_info.usage & PROPERTY_USAGE_NIL_IS_VARIANT)) ? "Variant" : "void";
	} else {
		r_type = Variant::get_type_name(p_info.type);
	}
}

void return_doc_from_retinfo(MethodDoc &p_method, const PropertyInfo &p_retinfo) {
	_type_from_info(p_retinfo, true, p_method.return_type, p_method.return_enum, p_method.return_is_bitfield);
}

void argument_doc_from_arginfo(ArgumentDoc &p_argument, const PropertyInfo &p_arginfo) {
	p_argument.name = p_arginfo.name;
	_type_from_info(p_arginfo, false, p_argument.type, p_argument.enumeration, p_argument.is_bitfield);
}

void method_doc_from_methodinfo(MethodDoc &p_method, const MethodInfo &p_methodinfo, const String &p_desc) {
	p_method.name = p_methodinfo.name;
	p_method.description = p_desc;

	if (p_methodinfo.flags & METHOD_FLAG_VIRTUAL) {
		p_method.qualifiers = "virtual";
	}
	static const struct {
		uint32_t flag;
		const char *word;
	} qualifiers[] = {
		{ METHOD_FLAG_VIRTUAL_REQUIRED, "required" },
		{ METHOD_FLAG_CONST, "const" },
		{ METHOD_FLAG_VARARG, "vararg" },
		{ METHOD_FLAG_STATIC, "static" },
	};
	for (const auto &q : qualifiers) {
		if (p_methodinfo.flags & q.flag) {
			if (!p_method.qualifiers.is_empty()) {
				p_method.qualifiers += " ";
			}
			p_method.qualifiers += q.word;
		}
	}

	return_doc_from_retinfo(p_method, p_methodinfo.return_value);

	const int n = p_methodinfo.arguments.size();
	const int d = p_methodinfo.default_arguments.size();
	for (int i = 0; i < n; i++) {
		ArgumentDoc argument;
		argument_doc_from_arginfo(argument, p_methodinfo.arguments[i]);
		const int default_arg_index = i - (n - d);
		if (default_arg_index >= 0) {
			argument.default_value = get_default_value_string(p_methodinfo.default_arguments[default_arg_index]);
		}
		p_method.arguments.push_back(argument);
	}
}

} // namespace DocData
