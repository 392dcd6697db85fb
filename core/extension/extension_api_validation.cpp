#include "core/extension/extension_api_dump.h"

#include "core/io/file_access.h"
#include "core/io/json.h"
#include "core/templates/hash_set.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"

// Checks a stored API document against this build: everything the old
// document lists must still be there with the same shape and hashes.

namespace {

struct Field {
	String name;
	bool optional = false;
	bool enum_values = false;
	bool free_names = false;
};

Field parse_field(String p_text) {
	Field f;
	if (p_text.begins_with("*")) {
		f.optional = true;
		p_text = p_text.substr(1);
	}
	if (p_text.begins_with("$")) {
		f.enum_values = true;
		p_text = p_text.substr(1);
	}
	if (p_text.begins_with("@")) {
		f.free_names = true;
		p_text = p_text.substr(1);
	}
	f.name = p_text;
	return f;
}

String element_key(const Dictionary &p_elem, const String &p_name_field, bool p_operators) {
	String key = String(p_elem[p_name_field]);
	if (key.is_valid_float() && key.ends_with(".0")) {
		key = key.substr(0, key.length() - 2);
	}
	if (p_operators && p_elem.has("right_type")) {
		key += " " + String(p_elem["right_type"]);
	}
	return key;
}

bool compare_value(const String &p_prefix, const String &p_field, const Variant &p_old, const Variant &p_new, bool p_allow_name_change) {
	const String path = p_prefix + "/" + p_field;
	bool failed = false;
	if (p_old.get_type() == Variant::ARRAY && p_new.get_type() == Variant::ARRAY) {
		const Array old_array = p_old;
		const Array new_array = p_new;
		if (!compare_value(path, "size", old_array.size(), new_array.size(), p_allow_name_change)) {
			failed = true;
		}
		for (int i = 0; i < old_array.size() && i < new_array.size(); i++) {
			if (!compare_value(path, itos(i), old_array[i], new_array[i], p_allow_name_change)) {
				failed = true;
			}
		}
	} else if (p_old.get_type() == Variant::DICTIONARY && p_new.get_type() == Variant::DICTIONARY) {
		const Dictionary old_dict = p_old;
		const Dictionary new_dict = p_new;
		for (const Variant &key : old_dict.keys()) {
			if (!new_dict.has(key)) {
				print_error(vformat("Validate extension JSON: Error: Field '%s': %s was removed.", p_prefix, key));
				failed = true;
				continue;
			}
			if (p_allow_name_change && String(key) == "name") {
				continue;
			}
			if (!compare_value(path, key, old_dict[key], new_dict[key], p_allow_name_change)) {
				failed = true;
			}
		}
		for (const Variant &key : new_dict.keys()) {
			if (!old_dict.has(key)) {
				print_error(vformat("Validate extension JSON: Error: Field '%s': %s was added with value %s.", p_prefix, key, new_dict[key]));
				failed = true;
			}
		}
	} else {
		bool valid = false;
		Variant equal;
		Variant::evaluate(Variant::OP_EQUAL, p_old, p_new, equal, valid);
		if (!bool(equal)) {
			print_error(vformat("Validate extension JSON: Error: Field '%s': %s changed value in new API, from %s to %s.", p_prefix, p_field, p_old.get_construct_string(), p_new.get_construct_string()));
			return false;
		}
	}
	return !failed;
}

bool compare_dict_array(const Dictionary &p_old_api, const Dictionary &p_new_api, const String &p_base_array, const String &p_name_field, const Vector<String> &p_fields, bool p_compare_hashes, const String &p_outer = String(), bool p_compare_operators = false, bool p_compare_enum_value = false) {
	if (!p_old_api.has(p_base_array)) {
		return true;
	}
	ERR_FAIL_COND_V_MSG(!p_new_api.has(p_base_array), false, "New API lacks base array: " + p_base_array);
	const String base_array = p_outer + p_base_array;

	HashMap<String, Dictionary> new_elements;
	const Array new_array = p_new_api[p_base_array];
	for (int i = 0; i < new_array.size(); i++) {
		const Dictionary elem = new_array[i];
		ERR_FAIL_COND_V_MSG(!elem.has(p_name_field), false, vformat("Validate extension JSON: Element of base_array '%s' is missing field '%s'. This is a bug.", base_array, p_name_field));
		new_elements[element_key(elem, p_name_field, p_compare_operators)] = elem;
	}

	bool failed = false;
	const Array old_array = p_old_api[p_base_array];
	for (int i = 0; i < old_array.size(); i++) {
		const Dictionary old_elem = old_array[i];
		if (!old_elem.has(p_name_field)) {
			print_error(vformat("Validate extension JSON: JSON file: element of base array '%s' is missing the field: '%s'.", base_array, p_name_field));
			failed = true;
			continue;
		}
		const String key = element_key(old_elem, p_name_field, p_compare_operators);
		if (!new_elements.has(key)) {
			print_error(vformat("Validate extension JSON: API was removed: %s/%s", base_array, key));
			failed = true;
			continue;
		}
		const Dictionary &new_elem = new_elements[key];

		for (const String &field_text : p_fields) {
			const Field field = parse_field(field_text);
			if (!old_elem.has(field.name)) {
				if (field.optional && new_elem.has(field.name)) {
					print_error(vformat("Validate extension JSON: JSON file: Field was added in a way that breaks compatibility '%s/%s': %s", base_array, key, field.name));
					failed = true;
				} else if (!field.optional) {
					print_error(vformat("Validate extension JSON: JSON file: Missing field in '%s/%s': %s", base_array, key, field.name));
					failed = true;
				}
				continue;
			}
			if (!new_elem.has(field.name)) {
				ERR_PRINT(vformat("Validate extension JSON: Missing field in current API '%s/%s': %s. This is a bug.", base_array, key, field.name));
				failed = true;
				continue;
			}
			if (p_compare_enum_value && key.ends_with("_MAX") && int64_t(new_elem[field.name]) > int64_t(old_elem[field.name])) {
				continue;
			}
			if (field.enum_values) {
				if (!compare_dict_array(old_elem, new_elem, field.name, "name", { "value" }, false, base_array + "/" + key + "/", false, true)) {
					failed = true;
				}
			} else if (!compare_value(base_array + "/" + key, field.name, old_elem[field.name], new_elem[field.name], field.free_names)) {
				failed = true;
			}
		}

		if (p_compare_hashes) {
			if (!old_elem.has("hash")) {
				if (old_elem.has("is_virtual") && bool(old_elem["is_virtual"])) {
					continue;
				}
				print_error(vformat("Validate extension JSON: JSON file: element of base array '%s' is missing the field: 'hash'.", base_array));
				failed = true;
				continue;
			}
			if (!new_elem.has("hash")) {
				print_error(vformat("Validate extension JSON: Error: Field '%s' is missing the field: 'hash'.", base_array));
				failed = true;
				continue;
			}
			const uint64_t old_hash = old_elem["hash"];
			bool hash_found = uint64_t(new_elem["hash"]) == old_hash;
			if (!hash_found && new_elem.has("hash_compatibility")) {
				const Array compat = new_elem["hash_compatibility"];
				for (int j = 0; j < compat.size() && !hash_found; j++) {
					hash_found = uint64_t(compat[j]) == old_hash;
				}
			}
			if (!hash_found) {
				print_error(vformat("Validate extension JSON: Error: Hash changed for '%s/%s', from %08X to %08X. This means that the function has changed and no compatibility function was provided.", base_array, key, old_hash, uint64_t(new_elem["hash"])));
				failed = true;
			}
		}
	}
	return !failed;
}

bool compare_sub_dict_array(HashSet<String> &r_removed_classes_registered, const Dictionary &p_old_api, const Dictionary &p_new_api, const String &p_outer, const String &p_outer_name, const String &p_base_array, const String &p_name_field, const Vector<String> &p_fields, bool p_compare_hashes, bool p_compare_operators = false) {
	if (!p_old_api.has(p_outer)) {
		return true;
	}
	ERR_FAIL_COND_V_MSG(!p_new_api.has(p_outer), false, "New API lacks base array: " + p_outer);

	HashMap<String, Dictionary> new_elements;
	const Array new_array = p_new_api[p_outer];
	for (int i = 0; i < new_array.size(); i++) {
		const Dictionary elem = new_array[i];
		ERR_FAIL_COND_V_MSG(!elem.has(p_outer_name), false, vformat("Validate extension JSON: Element of base_array '%s' is missing field '%s'. This is a bug.", p_outer, p_outer_name));
		new_elements[elem[p_outer_name]] = elem;
	}

	bool failed = false;
	const Array old_array = p_old_api[p_outer];
	for (int i = 0; i < old_array.size(); i++) {
		const Dictionary old_elem = old_array[i];
		if (!old_elem.has(p_outer_name)) {
			print_error(vformat("Validate extension JSON: JSON file: element of base array '%s' is missing the field: '%s'.", p_outer, p_outer_name));
			failed = true;
			continue;
		}
		const String name = old_elem[p_outer_name];
		if (!new_elements.has(name)) {
			failed = true;
			if (!r_removed_classes_registered.has(name)) {
				print_error(vformat("Validate extension JSON: API was removed: %s/%s", p_outer, name));
				r_removed_classes_registered.insert(name);
			}
			continue;
		}
		if (!compare_dict_array(old_elem, new_elements[name], p_base_array, p_name_field, p_fields, p_compare_hashes, p_outer + "/" + name + "/", p_compare_operators)) {
			failed = true;
		}
	}
	return !failed;
}

} // namespace

Error VLExtensionAPIDump::validate_extension_json_file(const String &p_path) {
	Error error;
	const String text = FileAccess::get_file_as_string(p_path, &error);
	if (error != OK) {
		ERR_PRINT(vformat("Validate extension JSON: Could not open file '%s'.", p_path));
		return error;
	}

	Ref<JSON> json;
	json.instantiate();
	error = json->parse(text);
	if (error != OK) {
		ERR_PRINT(vformat("Validate extension JSON: Error parsing '%s' at line %d: %s", p_path, json->get_error_line(), json->get_error_message()));
		return error;
	}

	const Dictionary old_api = json->get_data();
	const Dictionary new_api = generate_extension_api(false);

	{
		const Dictionary header = old_api.get("header", Dictionary());
		ERR_FAIL_COND_V(!header.has("version_major"), ERR_INVALID_DATA);
		ERR_FAIL_COND_V(!header.has("version_minor"), ERR_INVALID_DATA);
		const int major = header["version_major"];
		const int minor = header["version_minor"];
		ERR_FAIL_COND_V_MSG(major != 4, ERR_INVALID_DATA, vformat("JSON API dump is for a different engine version (%d) than this one (%d)", major, 4));
		ERR_FAIL_COND_V_MSG(minor > 6, ERR_INVALID_DATA, vformat("JSON API dump is for a newer version of the engine: %d.%d", major, minor));
	}

	bool failed = false;
	HashSet<String> removed_classes_registered;

	if (!compare_dict_array(old_api, new_api, "global_constants", "name", { "value", "is_bitfield" }, false)) {
		failed = true;
	}
	if (!compare_dict_array(old_api, new_api, "global_enums", "name", { "$values", "is_bitfield" }, false)) {
		failed = true;
	}
	if (!compare_dict_array(old_api, new_api, "utility_functions", "name", { "category", "is_vararg", "*return_type", "*@arguments" }, true)) {
		failed = true;
	}
	if (!compare_sub_dict_array(removed_classes_registered, old_api, new_api, "builtin_classes", "name", "members", "name", { "type" }, false)) {
		failed = true;
	}
	if (!compare_sub_dict_array(removed_classes_registered, old_api, new_api, "builtin_classes", "name", "constants", "name", { "type", "value" }, false)) {
		failed = true;
	}
	if (!compare_sub_dict_array(removed_classes_registered, old_api, new_api, "builtin_classes", "name", "operators", "name", { "return_type" }, false, true)) {
		failed = true;
	}
	if (!compare_sub_dict_array(removed_classes_registered, old_api, new_api, "builtin_classes", "name", "methods", "name", { "is_vararg", "is_static", "is_const", "*return_type", "*@arguments" }, true)) {
		failed = true;
	}
	if (!compare_sub_dict_array(removed_classes_registered, old_api, new_api, "builtin_classes", "name", "constructors", "index", { "*@arguments" }, false)) {
		failed = true;
	}
	if (!compare_sub_dict_array(removed_classes_registered, old_api, new_api, "classes", "name", "constants", "name", { "value" }, false)) {
		failed = true;
	}
	if (!compare_sub_dict_array(removed_classes_registered, old_api, new_api, "classes", "name", "enums", "name", { "is_bitfield", "$values" }, false)) {
		failed = true;
	}
	if (!compare_sub_dict_array(removed_classes_registered, old_api, new_api, "classes", "name", "methods", "name", { "is_virtual", "is_vararg", "is_static", "is_const", "*return_value", "*@arguments" }, true)) {
		failed = true;
	}
	if (!compare_sub_dict_array(removed_classes_registered, old_api, new_api, "classes", "name", "signals", "name", { "*@arguments" }, false)) {
		failed = true;
	}
	if (!compare_sub_dict_array(removed_classes_registered, old_api, new_api, "classes", "name", "properties", "name", { "type", "*setter", "*getter", "*index" }, false)) {
		failed = true;
	}
	if (!compare_dict_array(old_api, new_api, "singletons", "name", { "type" }, false)) {
		failed = true;
	}
	if (!compare_dict_array(old_api, new_api, "native_structures", "name", { "format" }, false)) {
		failed = true;
	}
	return failed ? ERR_INVALID_DATA : OK;
}
