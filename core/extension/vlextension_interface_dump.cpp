#include "core/extension/vlextension_interface_dump.h"

#include "core/extension/vlextension_interface_table.h"
#include "core/io/file_access.h"
#include "core/io/json.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"

using namespace VLExtensionInterfaceTable;

namespace {

const char *const copyright_text[] = {
	"This file is part of the Vorel engine.",
	"",
	"Copyright (c) the Vorel Engine contributors.",
	"Released under the MIT licence:",
	"",
	"Permission is hereby granted, free of charge, to any person obtaining",
	"a copy of this software and associated documentation files (the",
	"\"Software\"), to deal in the Software without restriction, including",
	"without limitation the rights to use, copy, modify, merge, publish,",
	"distribute, sublicense, and/or sell copies of the Software, and to",
	"permit persons to whom the Software is furnished to do so, subject to",
	"the following conditions:",
	"",
	"The above copyright notice and this permission notice shall be",
	"included in all copies or substantial portions of the Software.",
	"",
	"THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND,",
	"EXPRESS OR IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF",
	"MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.",
	"IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY",
	"CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT,",
	"TORT OR OTHERWISE, ARISING FROM, OUT OF OR IN CONNECTION WITH THE",
	"SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE.",
};

const int COPYRIGHT_WIDTH = 76;

// 27 comment lines of 76 characters: a rule, a blank, the text, a blank, a rule.
Array copyright_lines() {
	Array lines;
	const String rule = "/" + String("*").repeat(COPYRIGHT_WIDTH - 2) + "/";
	lines.push_back(rule);
	const int count = sizeof(copyright_text) / sizeof(copyright_text[0]);
	for (int i = -1; i <= count; i++) {
		const String text = (i < 0 || i == count) ? String() : String(copyright_text[i]);
		lines.push_back("/*  " + text + String(" ").repeat(COPYRIGHT_WIDTH - 6 - text.length()) + "*/");
	}
	lines.push_back(rule);
	return lines;
}

Array lines_of(const char *p_text) {
	Array lines;
	for (const String &line : String::utf8(p_text).split("\n")) {
		lines.push_back(line);
	}
	return lines;
}

void add_deprecation(Dictionary &r_entry, const Deprecation &p_deprecated) {
	if (!p_deprecated.since) {
		return;
	}
	Dictionary d;
	d["since"] = p_deprecated.since;
	if (p_deprecated.message) {
		d["message"] = p_deprecated.message;
	}
	if (p_deprecated.replace_with) {
		d["replace_with"] = p_deprecated.replace_with;
	}
	r_entry["deprecated"] = d;
}

Array fields_of(const Field *p_fields, size_t p_count, bool p_with_descriptions) {
	Array fields;
	for (size_t i = 0; i < p_count; i++) {
		Dictionary f;
		if (p_fields[i].name) {
			f["name"] = p_fields[i].name;
		}
		f["type"] = p_fields[i].type;
		if (p_with_descriptions && p_fields[i].description) {
			f["description"] = lines_of(p_fields[i].description);
		}
		fields.push_back(f);
	}
	return fields;
}

Dictionary type_entry(const Type &p_type) {
	static const char *const kinds[] = { "enum", "handle", "alias", "struct", "function" };
	Dictionary t;
	t["name"] = p_type.name;
	t["kind"] = kinds[int(p_type.kind)];
	switch (p_type.kind) {
		case TypeKind::ENUM: {
			if (p_type.is_bitfield) {
				t["is_bitfield"] = true;
			}
			Array values;
			for (size_t i = 0; i < p_type.value_count; i++) {
				Dictionary v;
				v["name"] = p_type.values[i].name;
				v["value"] = p_type.values[i].value;
				if (p_type.values[i].description) {
					v["description"] = lines_of(p_type.values[i].description);
				}
				values.push_back(v);
			}
			t["values"] = values;
		} break;
		case TypeKind::HANDLE: {
			if (p_type.description) {
				t["description"] = lines_of(p_type.description);
			}
			if (p_type.parent) {
				t["parent"] = p_type.parent;
			}
			if (p_type.is_const) {
				t["is_const"] = true;
			}
			if (p_type.is_uninitialized) {
				t["is_uninitialized"] = true;
			}
		} break;
		case TypeKind::ALIAS: {
			t["type"] = p_type.type;
		} break;
		case TypeKind::STRUCT: {
			t["members"] = fields_of(p_type.fields, p_type.field_count, true);
			if (p_type.description) {
				t["description"] = lines_of(p_type.description);
			}
			add_deprecation(t, p_type.deprecated);
		} break;
		case TypeKind::FUNCTION: {
			if (p_type.type) {
				Dictionary r;
				r["type"] = p_type.type;
				t["return_value"] = r;
			}
			t["arguments"] = fields_of(p_type.fields, p_type.field_count, false);
			if (p_type.description) {
				t["description"] = lines_of(p_type.description);
			}
			add_deprecation(t, p_type.deprecated);
		} break;
	}
	return t;
}

Dictionary function_entry(const Function &p_function) {
	Dictionary f;
	f["name"] = p_function.name;
	if (p_function.return_type) {
		Dictionary r;
		r["type"] = p_function.return_type;
		r["description"] = lines_of(p_function.return_description ? p_function.return_description : "");
		f["return_value"] = r;
	}
	f["arguments"] = fields_of(p_function.arguments, p_function.argument_count, true);
	f["description"] = lines_of(p_function.description ? p_function.description : "");
	f["since"] = p_function.since;
	add_deprecation(f, p_function.deprecated);
	if (p_function.see) {
		f["see"] = lines_of(p_function.see);
	}
	if (p_function.legacy_type_name) {
		f["legacy_type_name"] = p_function.legacy_type_name;
	}
	return f;
}

} // namespace

Vector<uint8_t> VLExtensionInterfaceDump::load_vlextension_interface_file() {
	Dictionary doc;
	doc["_copyright"] = copyright_lines();
	doc["$schema"] = "./vlextension_interface.schema.json";
	doc["format_version"] = 1;

	size_t count = 0;
	const Type *types = get_types(count);
	Array type_entries;
	for (size_t i = 0; i < count; i++) {
		type_entries.push_back(type_entry(types[i]));
	}
	doc["types"] = type_entries;

	const Function *functions = get_functions(count);
	Array function_entries;
	for (size_t i = 0; i < count; i++) {
		function_entries.push_back(function_entry(functions[i]));
	}
	doc["interface"] = function_entries;

	const CharString text = (JSON::stringify(doc, "    ", false) + "\n").utf8();
	Vector<uint8_t> bytes;
	bytes.resize(text.length());
	memcpy(bytes.ptrw(), text.get_data(), text.length());
	return bytes;
}

void VLExtensionInterfaceDump::generate_vlextension_interface_file(const String &p_path) {
	Ref<FileAccess> fa = FileAccess::open(p_path, FileAccess::WRITE);
	ERR_FAIL_COND_MSG(fa.is_null(), vformat("Cannot open file '%s' for writing.", p_path));
	const Vector<uint8_t> bytes = load_vlextension_interface_file();
	if (!bytes.is_empty()) {
		fa->store_buffer(bytes.ptr(), bytes.size());
	}
}
