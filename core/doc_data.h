#pragma once

// Documentation records of the class reference: plain values, filled by the
// reference generator and the script languages, read by the help viewer.

#include "core/string/ustring.h"
#include "core/templates/hash_map.h"
#include "core/templates/vector.h"

struct MethodInfo;
struct PropertyInfo;
class Variant;

namespace DocData {

struct TutorialDoc {
	String link;
	String title;
};

struct ArgumentDoc {
	String name;
	String type;
	String enumeration;
	bool is_bitfield = false;
	String default_value;
};

// Also used for constructors, operators, signals and annotations.
struct MethodDoc {
	String name;
	String return_type;
	String return_enum;
	bool return_is_bitfield = false;
	String qualifiers;
	String description;
	bool is_deprecated = false;
	String deprecated_message;
	bool is_experimental = false;
	String experimental_message;
	Vector<ArgumentDoc> arguments;
	ArgumentDoc vararg_argument;
	Vector<int> errors_returned;
	String keywords;
};

struct ConstantDoc {
	String name;
	String value;
	bool is_value_valid = false;
	String type;
	String enumeration;
	bool is_bitfield = false;
	String description;
	bool is_deprecated = false;
	String deprecated_message;
	bool is_experimental = false;
	String experimental_message;
	String keywords;
};

struct PropertyDoc {
	String name;
	String type;
	String enumeration;
	bool is_bitfield = false;
	String description;
	String setter;
	String getter;
	String default_value;
	bool overridden = false;
	String overrides;
	bool is_deprecated = false;
	String deprecated_message;
	bool is_experimental = false;
	String experimental_message;
	String keywords;
};

struct ThemeItemDoc {
	String name;
	String type;
	String data_type;
	String description;
	bool is_deprecated = false;
	String deprecated_message;
	bool is_experimental = false;
	String experimental_message;
	String default_value;
	String keywords;
};

// The enum's name is its key in ClassDoc::enums.
struct EnumDoc {
	String description;
	bool is_deprecated = false;
	String deprecated_message;
	bool is_experimental = false;
	String experimental_message;
};

struct ClassDoc {
	String name;
	String inherits;
	String brief_description;
	String description;
	String keywords;
	Vector<TutorialDoc> tutorials;
	Vector<MethodDoc> constructors;
	Vector<MethodDoc> methods;
	Vector<MethodDoc> operators;
	Vector<MethodDoc> signals;
	Vector<ConstantDoc> constants;
	HashMap<String, EnumDoc> enums;
	Vector<PropertyDoc> properties;
	Vector<MethodDoc> annotations;
	Vector<ThemeItemDoc> theme_properties;
	bool is_deprecated = false;
	String deprecated_message;
	bool is_experimental = false;
	String experimental_message;
	bool is_script_doc = false;
	String script_path;
};

// Documentation from the class database's reflection data.
String get_default_value_string(const Variant &p_value);
void return_doc_from_retinfo(MethodDoc &p_method, const PropertyInfo &p_retinfo);
void argument_doc_from_arginfo(ArgumentDoc &p_argument, const PropertyInfo &p_arginfo);
void method_doc_from_methodinfo(MethodDoc &p_method, const MethodInfo &p_methodinfo, const String &p_desc);

} // namespace DocData
