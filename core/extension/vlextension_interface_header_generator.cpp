#include "core/extension/vlextension_interface_header_generator.h"

#include "core/extension/vlextension_interface_dump.h"
#include "core/io/file_access.h"
#include "core/io/json.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"

namespace {

const int HEAD_WIDTH = 76;

String format_type_and_name(const String &p_type, const String &p_name) {
	String ret = p_type;
	bool is_pointer = false;
	if (ret.ends_with("*")) {
		ret = ret.substr(0, ret.length() - 1) + " *";
		is_pointer = true;
	}
	if (!p_name.is_empty()) {
		ret += is_pointer ? p_name : " " + p_name;
	}
	return ret;
}

String make_deprecated_message(const Dictionary &p_deprecated) {
	PackedStringArray parts;
	parts.push_back(vformat("Deprecated in Vorel %s.", p_deprecated["since"]));
	if (p_deprecated.has("message")) {
		parts.push_back(p_deprecated["message"]);
	}
	if (p_deprecated.has("replace_with")) {
		parts.push_back(vformat("Use `%s` instead.", p_deprecated["replace_with"]));
	}
	return String(" ").join(parts);
}

String make_deprecated_comment_for_type(const Dictionary &p_type) {
	if (!p_type.has("deprecated")) {
		return String();
	}
	return vformat(" /* %s */", make_deprecated_message(p_type["deprecated"]));
}

String make_args_text(const Array &p_args) {
	PackedStringArray parts;
	for (int i = 0; i < p_args.size(); i++) {
		const Dictionary arg = p_args[i];
		parts.push_back(format_type_and_name(arg["type"], arg.get("name", String())));
	}
	return String(", ").join(parts);
}

void write_doc(String &r_out, const Array &p_lines, const String &p_indent) {
	if (p_lines.size() == 1) {
		r_out += vformat("%s/* %s */\n", p_indent, p_lines[0]);
		return;
	}
	for (int i = 0; i < p_lines.size(); i++) {
		const String line = p_lines[i];
		r_out += p_indent + (i == 0 ? "/*" : " *");
		r_out += line.is_empty() ? String("\n") : " " + line + "\n";
	}
	r_out += p_indent + " */\n";
}

void write_simple_type(String &r_out, const Dictionary &p_type, const String &p_c_type) {
	r_out += vformat("typedef %s;%s\n", format_type_and_name(p_c_type, p_type["name"]), make_deprecated_comment_for_type(p_type));
}

void write_enum_type(String &r_out, const Dictionary &p_type) {
	r_out += "typedef enum {\n";
	const Array values = p_type["values"];
	for (int i = 0; i < values.size(); i++) {
		const Dictionary value = values[i];
		if (value.has("description")) {
			write_doc(r_out, value["description"], "\t");
		}
		r_out += vformat("\t%s = %s,\n", value["name"], itos(int64_t(value["value"])));
	}
	r_out += vformat("} %s;%s\n\n", p_type["name"], make_deprecated_comment_for_type(p_type));
}

void write_struct_type(String &r_out, const Dictionary &p_type) {
	r_out += "typedef struct {\n";
	const Array members = p_type["members"];
	for (int i = 0; i < members.size(); i++) {
		const Dictionary member = members[i];
		if (member.has("description")) {
			write_doc(r_out, member["description"], "\t");
		}
		r_out += vformat("\t%s;\n", format_type_and_name(member["type"], member["name"]));
	}
	r_out += vformat("} %s;%s\n\n", p_type["name"], make_deprecated_comment_for_type(p_type));
}

void write_function_type(String &r_out, const Dictionary &p_type) {
	const String args_text = p_type.has("arguments") ? make_args_text(p_type["arguments"]) : String();
	const String declarator = vformat("(*%s)(%s)", p_type["name"], args_text);
	const String result = p_type.has("return_value") ? String(Dictionary(p_type["return_value"])["type"]) : String("void");
	r_out += vformat("typedef %s;%s\n", format_type_and_name(result, declarator), make_deprecated_comment_for_type(p_type));
}

String pointer_type_name(const Dictionary &p_function) {
	if (p_function.has("legacy_type_name")) {
		return p_function["legacy_type_name"];
	}
	String name = "VLExtensionInterface";
	for (const String &part : String(p_function["name"]).split("_")) {
		if (!part.is_empty()) {
			name += part.substr(0, 1).to_upper() + part.substr(1);
		}
	}
	return name;
}

void write_interface(String &r_out, const Dictionary &p_function) {
	PackedStringArray lines;
	lines.push_back("@name " + String(p_function["name"]));
	lines.push_back("@since " + String(p_function["since"]));
	if (p_function.has("deprecated")) {
		lines.push_back("@deprecated " + make_deprecated_message(p_function["deprecated"]));
	}
	const Array description = p_function.get("description", Array());
	for (int i = 0; i < description.size(); i++) {
		if (i < 2) {
			lines.push_back(String());
		}
		lines.push_back(description[i]);
	}
	const Array arguments = p_function.get("arguments", Array());
	if (!arguments.is_empty()) {
		lines.push_back(String());
		for (int i = 0; i < arguments.size(); i++) {
			const Dictionary arg = arguments[i];
			String line = "@param " + String(arg.get("name", String()));
			const Array arg_description = arg.get("description", Array());
			for (int j = 0; j < arg_description.size(); j++) {
				line += " " + String(arg_description[j]);
			}
			lines.push_back(line);
		}
	}
	if (p_function.has("return_value")) {
		lines.push_back(String());
		String line = "@return";
		const Array return_description = Dictionary(p_function["return_value"]).get("description", Array());
		for (int j = 0; j < return_description.size(); j++) {
			line += " " + String(return_description[j]);
		}
		lines.push_back(line);
	}
	const Array see = p_function.get("see", Array());
	if (!see.is_empty()) {
		lines.push_back(String());
		for (int i = 0; i < see.size(); i++) {
			lines.push_back("@see " + String(see[i]));
		}
	}

	r_out += "/**\n";
	for (const String &line : lines) {
		r_out += line.is_empty() ? String(" *\n") : " * " + line + "\n";
	}
	r_out += " */\n";

	Dictionary pointer_type = p_function.duplicate();
	pointer_type.erase("deprecated");
	pointer_type["name"] = pointer_type_name(p_function);
	write_function_type(r_out, pointer_type);
	r_out += "\n";
}

const char *const INTRODUCTION = "\n#pragma once\n\n/* This is a C class header, you can copy it and use it directly in your own binders.\n * Together with the `extension_api.json` file, you should be able to generate any binder.\n */\n\n#ifndef __cplusplus\n#include <stddef.h>\n#include <stdint.h>\n\ntypedef uint32_t char32_t;\ntypedef uint16_t char16_t;\n#else\n#include <cstddef>\n#include <cstdint>\n\nextern \"C\" {\n#endif\n\n";

} // namespace

String VLExtensionInterfaceHeaderGenerator::make_vlextension_interface_header() {
	const Vector<uint8_t> bytes = VLExtensionInterfaceDump::load_vlextension_interface_file();
	JSON json;
	const Error err = json.parse(String::utf8((const char *)bytes.ptr(), bytes.size()));
	ERR_FAIL_COND_V(err, String());
	const Dictionary data = json.get_data();
	ERR_FAIL_COND_V(data.is_empty(), String());

	String out;
	out += "/" + String("*").repeat(HEAD_WIDTH - 2) + "/\n";
	const String name_line = "/*  vlextension_interface.h";
	out += name_line + String(" ").repeat(HEAD_WIDTH - 2 - name_line.length()) + "*/\n";
	const Array copyright = data["_copyright"];
	for (int i = 0; i < copyright.size(); i++) {
		out += String(copyright[i]) + "\n";
	}
	out += INTRODUCTION;

	const Array types = data["types"];
	for (int i = 0; i < types.size(); i++) {
		const Dictionary type = types[i];
		if (type.has("description")) {
			write_doc(out, type["description"], "");
		}
		const String kind = type["kind"];
		if (kind == "handle") {
			write_simple_type(out, type, bool(type.get("is_const", false)) ? "const void*" : "void*");
		} else if (kind == "alias") {
			write_simple_type(out, type, type["type"]);
		} else if (kind == "enum") {
			write_enum_type(out, type);
		} else if (kind == "function") {
			write_function_type(out, type);
		} else if (kind == "struct") {
			write_struct_type(out, type);
		}
	}

	const Array functions = data["interface"];
	for (int i = 0; i < functions.size(); i++) {
		write_interface(out, functions[i]);
	}
	out += "#ifdef __cplusplus\n}\n#endif\n";
	return out;
}

void VLExtensionInterfaceHeaderGenerator::generate_vlextension_interface_header(const String &p_path) {
	Ref<FileAccess> fa = FileAccess::open(p_path, FileAccess::WRITE);
	ERR_FAIL_COND_MSG(fa.is_null(), vformat("Cannot open file '%s' for writing.", p_path));
	const String header = make_vlextension_interface_header();
	if (!header.is_empty()) {
		fa->store_string(header);
	}
}
