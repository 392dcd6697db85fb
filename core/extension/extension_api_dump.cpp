#include "core/extension/extension_api_dump.h"

#include "core/config/engine.h"
#include "core/core_constants.h"
#include "core/extension/vlextension_special_compat_hashes.h"
#include "core/io/file_access.h"
#include "core/io/json.h"
#include "core/object/class_db.h"
#include "core/object/method_bind.h"
#include "core/object/ref_counted.h"
#include "core/templates/local_vector.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/version.h"

#include <algorithm>

namespace {

const char *const build_config_name[] = { "float_32", "float_64", "double_32", "double_64" };
const char *const api_type_name[] = { "core", "editor", "extension", "editor_extension" };
const char *const argmeta[] = { "none", "int8", "int16", "int32", "int64", "uint8", "uint16", "uint32", "uint64", "float", "double", "char16", "char32", "required" };

struct SizeRow {
	int type;
	int sizes[4];
};

// One row per value type, then the Variant itself (39).
const SizeRow size_table[] = {
	{ Variant::NIL, { 0, 0, 0, 0 } },
	{ Variant::BOOL, { 1, 1, 1, 1 } },
	{ Variant::INT, { 8, 8, 8, 8 } },
	{ Variant::FLOAT, { 8, 8, 8, 8 } },
	{ Variant::STRING, { 4, 8, 4, 8 } },
	{ Variant::VECTOR2, { 8, 8, 16, 16 } },
	{ Variant::VECTOR2I, { 8, 8, 8, 8 } },
	{ Variant::RECT2, { 16, 16, 32, 32 } },
	{ Variant::RECT2I, { 16, 16, 16, 16 } },
	{ Variant::VECTOR3, { 12, 12, 24, 24 } },
	{ Variant::VECTOR3I, { 12, 12, 12, 12 } },
	{ Variant::TRANSFORM2D, { 24, 24, 48, 48 } },
	{ Variant::VECTOR4, { 16, 16, 32, 32 } },
	{ Variant::VECTOR4I, { 16, 16, 16, 16 } },
	{ Variant::PLANE, { 16, 16, 32, 32 } },
	{ Variant::QUATERNION, { 16, 16, 32, 32 } },
	{ Variant::AABB, { 24, 24, 48, 48 } },
	{ Variant::BASIS, { 36, 36, 72, 72 } },
	{ Variant::TRANSFORM3D, { 48, 48, 96, 96 } },
	{ Variant::PROJECTION, { 64, 64, 128, 128 } },
	{ Variant::COLOR, { 16, 16, 16, 16 } },
	{ Variant::STRING_NAME, { 4, 8, 4, 8 } },
	{ Variant::NODE_PATH, { 4, 8, 4, 8 } },
	{ Variant::RID, { 8, 8, 8, 8 } },
	{ Variant::OBJECT, { 4, 8, 4, 8 } },
	{ Variant::CALLABLE, { 16, 16, 16, 16 } },
	{ Variant::SIGNAL, { 16, 16, 16, 16 } },
	{ Variant::DICTIONARY, { 4, 8, 4, 8 } },
	{ Variant::ARRAY, { 4, 8, 4, 8 } },
	{ Variant::PACKED_BYTE_ARRAY, { 8, 16, 8, 16 } },
	{ Variant::PACKED_INT32_ARRAY, { 8, 16, 8, 16 } },
	{ Variant::PACKED_INT64_ARRAY, { 8, 16, 8, 16 } },
	{ Variant::PACKED_FLOAT32_ARRAY, { 8, 16, 8, 16 } },
	{ Variant::PACKED_FLOAT64_ARRAY, { 8, 16, 8, 16 } },
	{ Variant::PACKED_STRING_ARRAY, { 8, 16, 8, 16 } },
	{ Variant::PACKED_VECTOR2_ARRAY, { 8, 16, 8, 16 } },
	{ Variant::PACKED_VECTOR3_ARRAY, { 8, 16, 8, 16 } },
	{ Variant::PACKED_COLOR_ARRAY, { 8, 16, 8, 16 } },
	{ Variant::PACKED_VECTOR4_ARRAY, { 8, 16, 8, 16 } },
	{ Variant::VARIANT_MAX, { 24, 24, 40, 40 } },
};

enum MemberKind {
	KIND_REAL,
	KIND_INT32,
	KIND_FLOAT,
	KIND_TYPE,
};

struct MemberRow {
	int type;
	const char *member;
	MemberKind kind;
	int member_type; // KIND_TYPE only.
};

const MemberRow member_table[] = {
	{ Variant::VECTOR2, "x", KIND_REAL, 0 },
	{ Variant::VECTOR2, "y", KIND_REAL, 0 },
	{ Variant::VECTOR2I, "x", KIND_INT32, 0 },
	{ Variant::VECTOR2I, "y", KIND_INT32, 0 },
	{ Variant::RECT2, "position", KIND_TYPE, Variant::VECTOR2 },
	{ Variant::RECT2, "size", KIND_TYPE, Variant::VECTOR2 },
	{ Variant::RECT2I, "position", KIND_TYPE, Variant::VECTOR2I },
	{ Variant::RECT2I, "size", KIND_TYPE, Variant::VECTOR2I },
	{ Variant::VECTOR3, "x", KIND_REAL, 0 },
	{ Variant::VECTOR3, "y", KIND_REAL, 0 },
	{ Variant::VECTOR3, "z", KIND_REAL, 0 },
	{ Variant::VECTOR3I, "x", KIND_INT32, 0 },
	{ Variant::VECTOR3I, "y", KIND_INT32, 0 },
	{ Variant::VECTOR3I, "z", KIND_INT32, 0 },
	{ Variant::TRANSFORM2D, "x", KIND_TYPE, Variant::VECTOR2 },
	{ Variant::TRANSFORM2D, "y", KIND_TYPE, Variant::VECTOR2 },
	{ Variant::TRANSFORM2D, "origin", KIND_TYPE, Variant::VECTOR2 },
	{ Variant::VECTOR4, "x", KIND_REAL, 0 },
	{ Variant::VECTOR4, "y", KIND_REAL, 0 },
	{ Variant::VECTOR4, "z", KIND_REAL, 0 },
	{ Variant::VECTOR4, "w", KIND_REAL, 0 },
	{ Variant::VECTOR4I, "x", KIND_INT32, 0 },
	{ Variant::VECTOR4I, "y", KIND_INT32, 0 },
	{ Variant::VECTOR4I, "z", KIND_INT32, 0 },
	{ Variant::VECTOR4I, "w", KIND_INT32, 0 },
	{ Variant::PLANE, "normal", KIND_TYPE, Variant::VECTOR3 },
	{ Variant::PLANE, "d", KIND_REAL, 0 },
	{ Variant::QUATERNION, "x", KIND_REAL, 0 },
	{ Variant::QUATERNION, "y", KIND_REAL, 0 },
	{ Variant::QUATERNION, "z", KIND_REAL, 0 },
	{ Variant::QUATERNION, "w", KIND_REAL, 0 },
	{ Variant::AABB, "position", KIND_TYPE, Variant::VECTOR3 },
	{ Variant::AABB, "size", KIND_TYPE, Variant::VECTOR3 },
	{ Variant::BASIS, "x", KIND_TYPE, Variant::VECTOR3 },
	{ Variant::BASIS, "y", KIND_TYPE, Variant::VECTOR3 },
	{ Variant::BASIS, "z", KIND_TYPE, Variant::VECTOR3 },
	{ Variant::TRANSFORM3D, "basis", KIND_TYPE, Variant::BASIS },
	{ Variant::TRANSFORM3D, "origin", KIND_TYPE, Variant::VECTOR3 },
	{ Variant::PROJECTION, "x", KIND_TYPE, Variant::VECTOR4 },
	{ Variant::PROJECTION, "y", KIND_TYPE, Variant::VECTOR4 },
	{ Variant::PROJECTION, "z", KIND_TYPE, Variant::VECTOR4 },
	{ Variant::PROJECTION, "w", KIND_TYPE, Variant::VECTOR4 },
	{ Variant::COLOR, "r", KIND_FLOAT, 0 },
	{ Variant::COLOR, "g", KIND_FLOAT, 0 },
	{ Variant::COLOR, "b", KIND_FLOAT, 0 },
	{ Variant::COLOR, "a", KIND_FLOAT, 0 },
	{ Variant::NIL, nullptr, KIND_REAL, 0 },
};

String get_builtin_or_variant_type_name(Variant::Type p_type) {
	return p_type == Variant::NIL ? String("Variant") : Variant::get_type_name(p_type);
}

String get_property_info_type_name(const PropertyInfo &p_info) {
	if (p_info.type == Variant::INT && p_info.hint == PROPERTY_HINT_INT_IS_POINTER) {
		return p_info.hint_string.is_empty() ? String("void*") : p_info.hint_string + "*";
	}
	if (p_info.type == Variant::ARRAY && p_info.hint == PROPERTY_HINT_ARRAY_TYPE) {
		return "typedarray::" + p_info.hint_string;
	}
	if (p_info.type == Variant::DICTIONARY && p_info.hint == PROPERTY_HINT_DICTIONARY_TYPE) {
		return "typeddictionary::" + p_info.hint_string;
	}
	if (p_info.type == Variant::INT && (p_info.usage & PROPERTY_USAGE_CLASS_IS_ENUM)) {
		return "enum::" + String(p_info.class_name);
	}
	if (p_info.type == Variant::INT && (p_info.usage & PROPERTY_USAGE_CLASS_IS_BITFIELD)) {
		return "bitfield::" + String(p_info.class_name);
	}
	if (p_info.type == Variant::INT && (p_info.usage & PROPERTY_USAGE_ARRAY)) {
		return "int";
	}
	if (p_info.class_name != StringName()) {
		return p_info.class_name;
	}
	if (p_info.hint == PROPERTY_HINT_RESOURCE_TYPE) {
		return p_info.hint_string;
	}
	if (p_info.type == Variant::NIL && (p_info.usage & PROPERTY_USAGE_NIL_IS_VARIANT)) {
		return "Variant";
	}
	if (p_info.type == Variant::NIL) {
		return "void";
	}
	return Variant::get_type_name(p_info.type);
}

String get_type_meta_name(int p_meta) {
	return (p_meta >= 0 && p_meta < int(sizeof(argmeta) / sizeof(argmeta[0]))) ? String(argmeta[p_meta]) : String();
}

int member_size(const MemberRow &p_row, int p_config, String &r_meta) {
	const bool is_double = p_config >= 2;
	switch (p_row.kind) {
		case KIND_REAL:
			r_meta = is_double ? "double" : "float";
			return is_double ? 8 : 4;
		case KIND_INT32:
			r_meta = "int32";
			return 4;
		case KIND_FLOAT:
			r_meta = "float";
			return 4;
		case KIND_TYPE:
			r_meta = Variant::get_type_name(Variant::Type(p_row.member_type));
			return size_table[p_row.member_type].sizes[p_config];
	}
	return 0;
}

Array hash_array(const Vector<uint32_t> &p_hashes) {
	Array ret;
	for (uint32_t hash : p_hashes) {
		ret.push_back(hash);
	}
	return ret;
}

Dictionary argument_entry(const PropertyInfo &p_info, int p_meta, bool p_with_name) {
	Dictionary d;
	if (p_with_name) {
		d["name"] = p_info.name;
	}
	d["type"] = get_property_info_type_name(p_info);
	if (p_meta > 0) {
		d["meta"] = get_type_meta_name(p_meta);
	}
	return d;
}

Dictionary class_method_entry(const StringName &p_class, const MethodInfo &p_method, MethodBind *p_bind) {
	Dictionary d;
	d["name"] = p_method.name;
	d["is_const"] = p_bind->is_const();
	d["is_vararg"] = p_bind->is_vararg();
	d["is_static"] = p_bind->is_static();
	d["is_virtual"] = false;
	d["hash"] = p_bind->get_hash();

	Array compat = hash_array(ClassDB::get_method_compatibility_hashes(p_class, p_method.name));
	VLExtensionSpecialCompatHashes::get_legacy_hashes(p_class, p_method.name, compat, true);
	if (!compat.is_empty()) {
		d["hash_compatibility"] = compat;
	}

	Array arguments;
	const int argument_count = p_bind->get_argument_count();
	const int default_count = p_bind->get_default_argument_count();
	for (int i = p_bind->has_return() ? -1 : 0; i < argument_count; i++) {
		PropertyInfo info = i < 0 ? p_bind->get_return_info() : p_bind->get_argument_info(i);
		Dictionary a = argument_entry(info, p_bind->get_argument_meta(i), i >= 0);
		if (i >= 0 && i >= argument_count - default_count) {
			a["default_value"] = p_bind->get_default_argument(i).get_construct_string();
		}
		if (i < 0) {
			d["return_value"] = a;
		} else {
			arguments.push_back(a);
		}
	}
	if (!arguments.is_empty()) {
		d["arguments"] = arguments;
	}
	return d;
}

Dictionary virtual_method_entry(const StringName &p_class, const MethodInfo &p_method) {
	Dictionary d;
	d["name"] = p_method.name;
	d["is_const"] = bool(p_method.flags & METHOD_FLAG_CONST);
	d["is_static"] = bool(p_method.flags & METHOD_FLAG_STATIC);
	d["is_required"] = bool(p_method.flags & METHOD_FLAG_VIRTUAL_REQUIRED);
	d["is_vararg"] = false;
	d["is_virtual"] = true;
	d["hash"] = p_method.get_compatibility_hash();
	const Vector<uint32_t> compat = ClassDB::get_virtual_method_compatibility_hashes(p_class, p_method.name);
	if (!compat.is_empty()) {
		d["hash_compatibility"] = hash_array(compat);
	}
	if (p_method.return_value.type != Variant::NIL || (p_method.return_value.usage & PROPERTY_USAGE_NIL_IS_VARIANT)) {
		d["return_value"] = argument_entry(p_method.return_value, p_method.get_argument_meta(-1), false);
	}
	Array arguments;
	int i = 0;
	for (const PropertyInfo &arg : p_method.arguments) {
		arguments.push_back(argument_entry(arg, p_method.get_argument_meta(i), true));
		i++;
	}
	if (!arguments.is_empty()) {
		d["arguments"] = arguments;
	}
	return d;
}

Dictionary builtin_class_entry(Variant::Type p_type) {
	Dictionary d;
	d["name"] = Variant::get_type_name(p_type);
	if (Variant::has_indexing(p_type)) {
		d["indexing_return_type"] = get_builtin_or_variant_type_name(Variant::get_indexed_element_type(p_type));
	}
	d["is_keyed"] = Variant::is_keyed(p_type);

	List<StringName> members;
	Variant::get_member_list(p_type, &members);
	Array member_entries;
	for (const StringName &member : members) {
		Dictionary m;
		m["name"] = member;
		m["type"] = get_builtin_or_variant_type_name(Variant::get_member_type(p_type, member));
		member_entries.push_back(m);
	}
	if (!member_entries.is_empty()) {
		d["members"] = member_entries;
	}

	List<StringName> constants;
	Variant::get_constants_for_type(p_type, &constants);
	Array constant_entries;
	for (const StringName &constant : constants) {
		const Variant value = Variant::get_constant_value(p_type, constant);
		Dictionary c;
		c["name"] = constant;
		c["type"] = get_builtin_or_variant_type_name(value.get_type());
		c["value"] = value.get_construct_string();
		constant_entries.push_back(c);
	}
	if (!constant_entries.is_empty()) {
		d["constants"] = constant_entries;
	}

	List<StringName> enums;
	Variant::get_enums_for_type(p_type, &enums);
	Array enum_entries;
	for (const StringName &enum_name : enums) {
		Dictionary e;
		e["name"] = enum_name;
		List<StringName> enumerations;
		Variant::get_enumerations_for_enum(p_type, enum_name, &enumerations);
		Array values;
		for (const StringName &enumeration : enumerations) {
			Dictionary v;
			v["name"] = enumeration;
			v["value"] = Variant::get_enum_value(p_type, enum_name, enumeration);
			values.push_back(v);
		}
		if (!values.is_empty()) {
			e["values"] = values;
		}
		enum_entries.push_back(e);
	}
	if (!enum_entries.is_empty()) {
		d["enums"] = enum_entries;
	}

	Array operators;
	for (int right = 0; right < Variant::VARIANT_MAX; right++) {
		for (int op = 0; op < Variant::OP_MAX; op++) {
			const Variant::Type return_type = Variant::get_operator_return_type(Variant::Operator(op), p_type, Variant::Type(right));
			if (return_type == Variant::NIL) {
				continue;
			}
			const bool unary = op == Variant::OP_NEGATE || op == Variant::OP_POSITIVE || op == Variant::OP_BIT_NEGATE || op == Variant::OP_NOT;
			Dictionary o;
			o["name"] = Variant::get_operator_name(Variant::Operator(op));
			if (!unary) {
				o["right_type"] = get_builtin_or_variant_type_name(Variant::Type(right));
			}
			o["return_type"] = get_builtin_or_variant_type_name(return_type);
			operators.push_back(o);
		}
	}
	if (!operators.is_empty()) {
		d["operators"] = operators;
	}

	List<StringName> methods;
	Variant::get_builtin_method_list(p_type, &methods);
	Array method_entries;
	for (const StringName &method : methods) {
		Dictionary m;
		m["name"] = method;
		if (Variant::has_builtin_method_return_value(p_type, method)) {
			m["return_type"] = get_builtin_or_variant_type_name(Variant::get_builtin_method_return_type(p_type, method));
		}
		m["is_vararg"] = Variant::is_builtin_method_vararg(p_type, method);
		m["is_const"] = Variant::is_builtin_method_const(p_type, method);
		m["is_static"] = Variant::is_builtin_method_static(p_type, method);
		m["hash"] = Variant::get_builtin_method_hash(p_type, method);
		const Vector<uint32_t> compat = Variant::get_builtin_method_compatibility_hashes(p_type, method);
		if (!compat.is_empty()) {
			m["hash_compatibility"] = hash_array(compat);
		}
		const Vector<Variant> defaults = Variant::get_builtin_method_default_arguments(p_type, method);
		const int count = Variant::get_builtin_method_argument_count(p_type, method);
		Array arguments;
		for (int i = 0; i < count; i++) {
			Dictionary a;
			a["name"] = Variant::get_builtin_method_argument_name(p_type, method, i);
			a["type"] = get_builtin_or_variant_type_name(Variant::get_builtin_method_argument_type(p_type, method, i));
			const int default_index = i - (count - defaults.size());
			if (default_index >= 0) {
				a["default_value"] = defaults[default_index].get_construct_string();
			}
			arguments.push_back(a);
		}
		if (!arguments.is_empty()) {
			m["arguments"] = arguments;
		}
		method_entries.push_back(m);
	}
	if (!method_entries.is_empty()) {
		d["methods"] = method_entries;
	}

	Array constructors;
	for (int i = 0; i < Variant::get_constructor_count(p_type); i++) {
		Dictionary c;
		c["index"] = i;
		Array arguments;
		for (int j = 0; j < Variant::get_constructor_argument_count(p_type, i); j++) {
			Dictionary a;
			a["name"] = Variant::get_constructor_argument_name(p_type, i, j);
			a["type"] = get_builtin_or_variant_type_name(Variant::get_constructor_argument_type(p_type, i, j));
			arguments.push_back(a);
		}
		if (!arguments.is_empty()) {
			c["arguments"] = arguments;
		}
		constructors.push_back(c);
	}
	if (!constructors.is_empty()) {
		d["constructors"] = constructors;
	}
	d["has_destructor"] = Variant::has_destructor(p_type);
	return d;
}

Dictionary class_entry(const StringName &p_class) {
	Dictionary d;
	d["name"] = p_class;
	d["is_refcounted"] = ClassDB::is_parent_class(p_class, "RefCounted");
	d["is_instantiable"] = ClassDB::can_instantiate(p_class);
	const StringName parent = ClassDB::get_parent_class(p_class);
	if (parent != StringName()) {
		d["inherits"] = parent;
	}
	const int api = ClassDB::get_api_type(p_class);
	d["api_type"] = (api >= 0 && api < 4) ? api_type_name[api] : "core";

	List<String> constants;
	ClassDB::get_integer_constant_list(p_class, &constants, true);
	Array constant_entries;
	for (const String &constant : constants) {
		if (ClassDB::get_integer_constant_enum(p_class, constant, true) != StringName()) {
			continue;
		}
		Dictionary c;
		c["name"] = constant;
		c["value"] = ClassDB::get_integer_constant(p_class, constant);
		constant_entries.push_back(c);
	}
	if (!constant_entries.is_empty()) {
		d["constants"] = constant_entries;
	}

	List<StringName> enums;
	ClassDB::get_enum_list(p_class, &enums, true);
	Array enum_entries;
	for (const StringName &enum_name : enums) {
		Dictionary e;
		e["name"] = enum_name;
		e["is_bitfield"] = ClassDB::is_enum_bitfield(p_class, enum_name, true);
		List<StringName> enum_constants;
		ClassDB::get_enum_constants(p_class, enum_name, &enum_constants, true);
		Array values;
		for (const StringName &constant : enum_constants) {
			Dictionary v;
			v["name"] = constant;
			v["value"] = ClassDB::get_integer_constant(p_class, constant);
			values.push_back(v);
		}
		e["values"] = values;
		enum_entries.push_back(e);
	}
	if (!enum_entries.is_empty()) {
		d["enums"] = enum_entries;
	}

	List<MethodInfo> methods;
	ClassDB::get_method_list(p_class, &methods, true);
	Array method_entries;
	for (const MethodInfo &method : methods) {
		if ((method.flags & METHOD_FLAG_VIRTUAL) && !(method.flags & METHOD_FLAG_OBJECT_CORE)) {
			method_entries.push_back(virtual_method_entry(p_class, method));
			continue;
		}
		if (String(method.name).begins_with("_")) {
			continue;
		}
		MethodBind *bind = ClassDB::get_method(p_class, method.name);
		if (bind) {
			method_entries.push_back(class_method_entry(p_class, method, bind));
		}
	}
	if (!method_entries.is_empty()) {
		d["methods"] = method_entries;
	}

	List<MethodInfo> signals;
	ClassDB::get_signal_list(p_class, &signals, true);
	Array signal_entries;
	for (const MethodInfo &signal : signals) {
		if (String(signal.name).begins_with("_")) {
			continue;
		}
		Dictionary s;
		s["name"] = signal.name;
		Array arguments;
		int i = 0;
		for (const PropertyInfo &arg : signal.arguments) {
			arguments.push_back(argument_entry(arg, signal.get_argument_meta(i), true));
			i++;
		}
		if (!arguments.is_empty()) {
			s["arguments"] = arguments;
		}
		signal_entries.push_back(s);
	}
	if (!signal_entries.is_empty()) {
		d["signals"] = signal_entries;
	}

	List<PropertyInfo> properties;
	ClassDB::get_property_list(p_class, &properties, true);
	Array property_entries;
	for (const PropertyInfo &property : properties) {
		if (property.usage & (PROPERTY_USAGE_CATEGORY | PROPERTY_USAGE_GROUP | PROPERTY_USAGE_SUBGROUP)) {
			continue;
		}
		if (property.type == Variant::NIL && (property.usage & PROPERTY_USAGE_ARRAY)) {
			continue;
		}
		if (property.name.begins_with("_") || property.name.contains("/")) {
			continue;
		}
		Dictionary p;
		p["type"] = get_property_info_type_name(property);
		p["name"] = property.name;
		const StringName setter = ClassDB::get_property_setter(p_class, property.name);
		if (setter != StringName()) {
			p["setter"] = setter;
		}
		const StringName getter = ClassDB::get_property_getter(p_class, property.name);
		if (getter != StringName()) {
			p["getter"] = getter;
		}
		const int index = ClassDB::get_property_index(p_class, property.name);
		if (index != -1) {
			p["index"] = index;
		}
		property_entries.push_back(p);
	}
	if (!property_entries.is_empty()) {
		d["properties"] = property_entries;
	}
	return d;
}

} // namespace

Dictionary VLExtensionAPIDump::generate_extension_api(bool p_include_docs) {
	// The class reference lives with the editor; without it the document
	// carries no descriptions.
	(void)p_include_docs;
	Dictionary api_dump;

	Dictionary header;
	header["version_major"] = VOREL_VERSION_MAJOR;
	header["version_minor"] = VOREL_VERSION_MINOR;
	header["version_patch"] = VOREL_VERSION_PATCH;
	header["version_status"] = VOREL_VERSION_STATUS;
	header["version_build"] = VOREL_VERSION_BUILD;
	header["version_full_name"] = VOREL_VERSION_FULL_NAME;
	header["precision"] = "single";
	api_dump["header"] = header;

	Array sizes;
	Array offsets;
	for (int config = 0; config < 4; config++) {
		Dictionary size_config;
		size_config["build_configuration"] = build_config_name[config];
		Array size_entries;
		for (const SizeRow &row : size_table) {
			Dictionary s;
			s["name"] = row.type == Variant::VARIANT_MAX ? String("Variant") : Variant::get_type_name(Variant::Type(row.type));
			s["size"] = row.sizes[config];
			size_entries.push_back(s);
		}
		size_config["sizes"] = size_entries;
		sizes.push_back(size_config);

		Dictionary offset_config;
		offset_config["build_configuration"] = build_config_name[config];
		Array classes;
		Dictionary current;
		Array members;
		int last_type = Variant::NIL;
		int offset = 0;
		for (const MemberRow &row : member_table) {
			if (row.type != last_type) {
				if (last_type != Variant::NIL) {
					current["members"] = members;
					classes.push_back(current);
				}
				if (row.type == Variant::NIL) {
					break;
				}
				current = Dictionary();
				members = Array();
				current["name"] = Variant::get_type_name(Variant::Type(row.type));
				offset = 0;
				last_type = row.type;
			}
			String meta;
			const int size = member_size(row, config, meta);
			Dictionary m;
			m["member"] = row.member;
			m["offset"] = offset;
			m["meta"] = meta;
			members.push_back(m);
			offset += size;
		}
		offset_config["classes"] = classes;
		offsets.push_back(offset_config);
	}
	api_dump["builtin_class_sizes"] = sizes;
	api_dump["builtin_class_member_offsets"] = offsets;

	Array global_constants;
	LocalVector<StringName> enum_order;
	HashMap<StringName, Array> enum_values;
	HashMap<StringName, bool> enum_bitfield;
	for (int i = 0; i < CoreConstants::get_global_constant_count(); i++) {
		const StringName enum_name = CoreConstants::get_global_constant_enum(i);
		const String name = CoreConstants::get_global_constant_name(i);
		const int64_t value = CoreConstants::get_global_constant_value(i);
		const bool bitfield = CoreConstants::is_global_constant_bitfield(i);
		if (enum_name == StringName()) {
			Dictionary c;
			c["name"] = name;
			c["value"] = value;
			c["is_bitfield"] = bitfield;
			global_constants.push_back(c);
			continue;
		}
		if (!enum_values.has(enum_name)) {
			enum_order.push_back(enum_name);
			enum_values[enum_name] = Array();
		}
		Dictionary v;
		v["name"] = name;
		v["value"] = value;
		enum_values[enum_name].push_back(v);
		enum_bitfield[enum_name] = bitfield;
	}
	api_dump["global_constants"] = global_constants;
	Array global_enums;
	for (const StringName &enum_name : enum_order) {
		Dictionary e;
		e["name"] = enum_name;
		e["is_bitfield"] = enum_bitfield[enum_name];
		e["values"] = enum_values[enum_name];
		global_enums.push_back(e);
	}
	api_dump["global_enums"] = global_enums;

	Array utility_functions;
	List<StringName> utility_names;
	Variant::get_utility_function_list(&utility_names);
	for (const StringName &name : utility_names) {
		Dictionary f;
		f["name"] = name;
		if (Variant::has_utility_function_return_value(name)) {
			f["return_type"] = get_builtin_or_variant_type_name(Variant::get_utility_function_return_type(name));
		}
		switch (Variant::get_utility_function_type(name)) {
			case Variant::UTILITY_FUNC_TYPE_MATH:
				f["category"] = "math";
				break;
			case Variant::UTILITY_FUNC_TYPE_RANDOM:
				f["category"] = "random";
				break;
			case Variant::UTILITY_FUNC_TYPE_GENERAL:
				f["category"] = "general";
				break;
		}
		const bool vararg = Variant::is_utility_function_vararg(name);
		f["is_vararg"] = vararg;
		f["hash"] = Variant::get_utility_function_hash(name);
		Array arguments;
		for (int i = 0; i < Variant::get_utility_function_argument_count(name); i++) {
			Dictionary a;
			a["name"] = vararg ? "arg" + itos(i + 1) : Variant::get_utility_function_argument_name(name, i);
			a["type"] = get_builtin_or_variant_type_name(Variant::get_utility_function_argument_type(name, i));
			arguments.push_back(a);
		}
		if (!arguments.is_empty()) {
			f["arguments"] = arguments;
		}
		utility_functions.push_back(f);
	}
	api_dump["utility_functions"] = utility_functions;

	Array builtin_classes;
	for (int type = 0; type < Variant::VARIANT_MAX; type++) {
		if (type != Variant::OBJECT) {
			builtin_classes.push_back(builtin_class_entry(Variant::Type(type)));
		}
	}
	api_dump["builtin_classes"] = builtin_classes;

	Array classes;
	LocalVector<StringName> class_list;
	ClassDB::get_class_list(class_list);
	for (const StringName &class_name : class_list) {
		if (ClassDB::is_class_exposed(class_name)) {
			classes.push_back(class_entry(class_name));
		}
	}
	api_dump["classes"] = classes;

	List<Engine::Singleton> singletons;
	if (Engine::get_singleton()) {
		Engine::get_singleton()->get_singletons(&singletons);
	}
	Array singleton_entries;
	for (const Engine::Singleton &singleton : singletons) {
		Dictionary s;
		s["name"] = singleton.name;
		s["type"] = singleton.class_name != StringName() ? String(singleton.class_name) : String(singleton.ptr ? singleton.ptr->get_class() : String());
		singleton_entries.push_back(s);
	}
	if (!singleton_entries.is_empty()) {
		api_dump["singletons"] = singleton_entries;
	}

	List<StringName> native_structs;
	ClassDB::get_native_struct_list(&native_structs);
	native_structs.sort_custom<StringName::AlphCompare>();
	Array native_entries;
	for (const StringName &name : native_structs) {
		Dictionary n;
		n["name"] = name;
		n["format"] = ClassDB::get_native_struct_code(name);
		native_entries.push_back(n);
	}
	api_dump["native_structures"] = native_entries;
	return api_dump;
}

void VLExtensionAPIDump::generate_extension_json_file(const String &p_path, bool p_include_docs) {
	const Dictionary api = generate_extension_api(p_include_docs);
	const String text = JSON::stringify(api, "\t", false) + "\n";
	Ref<FileAccess> fa = FileAccess::open(p_path, FileAccess::WRITE);
	ERR_FAIL_COND_MSG(fa.is_null(), vformat("Cannot open file '%s' for writing.", p_path));
	fa->store_string(text);
}
