#include "core/variant/variant_call_tables.h"

#include "core/io/ip_address.h"

// String methods (each with its StringName twin): paths, encodings, validation and numbers; StringName.hash.

// Instance functions of this part of the table.
struct _VariantCallStringConvert {
	static bool func_String_is_valid_ip_address(String *p_instance) {
		return IPAddress::is_valid_ip_address(*p_instance);
	}
};

void variant_call_register_string_convert_methods() {
	bind_string_method(left, sarray("length"), varray());
	bind_string_method(right, sarray("length"), varray());

	bind_string_method(strip_edges, sarray("left", "right"), varray(true, true));
	bind_string_method(strip_escapes, sarray(), varray());
	bind_string_method(lstrip, sarray("chars"), varray());
	bind_string_method(rstrip, sarray("chars"), varray());
	bind_string_methodv(get_extension, static_cast<String (String::*)() const>(&String::get_extension), sarray(), varray());
	bind_string_method(get_basename, sarray(), varray());
	bind_string_method(path_join, sarray("path"), varray());
	bind_string_method(unicode_at, sarray("at"), varray());
	bind_string_method(indent, sarray("prefix"), varray());
	bind_string_method(dedent, sarray(), varray());
	bind_methodv(String, hash, static_cast<uint32_t (String::*)() const>(&String::hash), sarray(), varray());
	bind_string_method(md5_text, sarray(), varray());
	bind_string_method(sha1_text, sarray(), varray());
	bind_string_method(sha256_text, sarray(), varray());
	bind_string_method(md5_buffer, sarray(), varray());
	bind_string_method(sha1_buffer, sarray(), varray());
	bind_string_method(sha256_buffer, sarray(), varray());
	bind_string_methodv(is_empty, static_cast<bool (String::*)() const>(&String::is_empty), sarray(), varray());
	bind_string_methodv(contains, static_cast<bool (String::*)(const String &) const>(&String::contains), sarray("what"), varray());
	bind_string_methodv(containsn, static_cast<bool (String::*)(const String &) const>(&String::containsn), sarray("what"), varray());
	bind_string_method(is_absolute_path, sarray(), varray());
	bind_string_method(is_relative_path, sarray(), varray());
	bind_string_method(simplify_path, sarray(), varray());
	bind_string_method(get_base_dir, sarray(), varray());
	bind_string_method(get_file, sarray(), varray());
	bind_string_method(xml_escape, sarray("escape_quotes"), varray(false));
	bind_string_method(xml_unescape, sarray(), varray());
	bind_string_method(uri_encode, sarray(), varray());
	bind_string_method(uri_decode, sarray(), varray());
	bind_string_method(uri_file_decode, sarray(), varray());
	bind_string_method(c_escape, sarray(), varray());
	bind_string_method(c_unescape, sarray(), varray());
	bind_string_method(json_escape, sarray(), varray());

	bind_string_method(validate_node_name, sarray(), varray());
	bind_string_method(validate_filename, sarray(), varray());

	bind_string_methodv(is_valid_ascii_identifier, static_cast<bool (String::*)() const>(&String::is_valid_ascii_identifier), sarray(), varray());
	bind_string_method(is_valid_unicode_identifier, sarray(), varray());
	bind_string_method(is_valid_identifier, sarray(), varray());
	bind_string_method(is_valid_int, sarray(), varray());
	bind_string_method(is_valid_float, sarray(), varray());
	bind_string_method(is_valid_hex_number, sarray("with_prefix"), varray(false));
	bind_string_method(is_valid_html_color, sarray(), varray());
	register_builtin_method<BuiltinGlue<InstanceBinding<&_VariantCallStringConvert::func_String_is_valid_ip_address, true>>>(StringName("is_valid_ip_address"), sarray(), varray());
	register_builtin_method<BuiltinGlue<ConvertInstanceBinding<&_VariantCallStringConvert::func_String_is_valid_ip_address, true>>>(StringName("is_valid_ip_address"), sarray(), varray());
	bind_string_method(is_valid_filename, sarray(), varray());

	bind_string_methodv(to_int, static_cast<int64_t (String::*)() const>(&String::to_int), sarray(), varray());
	bind_string_methodv(to_float, static_cast<double (String::*)() const>(&String::to_float), sarray(), varray());
	bind_string_method(hex_to_int, sarray(), varray());
	bind_string_method(bin_to_int, sarray(), varray());

	bind_string_method(lpad, sarray("min_length", "character"), varray(" "));
	bind_string_method(rpad, sarray("min_length", "character"), varray(" "));
	bind_string_method(pad_decimals, sarray("digits"), varray());
	bind_string_method(pad_zeros, sarray("digits"), varray());
	bind_string_methodv(trim_prefix, static_cast<String (String::*)(const String &) const>(&String::trim_prefix), sarray("prefix"), varray());
	bind_string_methodv(trim_suffix, static_cast<String (String::*)(const String &) const>(&String::trim_suffix), sarray("suffix"), varray());

	bind_string_method(to_ascii_buffer, sarray(), varray());
	bind_string_method(to_utf8_buffer, sarray(), varray());
	bind_string_method(to_utf16_buffer, sarray(), varray());
	bind_string_method(to_utf32_buffer, sarray(), varray());
	bind_string_method(to_wchar_buffer, sarray(), varray());
	bind_string_method(to_multibyte_char_buffer, sarray("encoding"), varray(""));
	bind_string_method(hex_decode, sarray(), varray());

	bind_static_method(String, num_scientific, static_cast<String (*)(double)>(&String::num_scientific), sarray("number"), varray());
	bind_static_method(String, num, &String::num, sarray("number", "decimals"), varray(-1));
	bind_static_method(String, num_int64, &String::num_int64, sarray("number", "base", "capitalize_hex"), varray(10, false));
	bind_static_method(String, num_uint64, &String::num_uint64, sarray("number", "base", "capitalize_hex"), varray(10, false));
	bind_static_method(String, chr, &String::chr, sarray("code"), varray());
	bind_static_method(String, humanize_size, &String::humanize_size, sarray("size"), varray());

	bind_methodv(StringName, hash, static_cast<uint32_t (StringName::*)() const>(&StringName::hash), sarray(), varray());
}
