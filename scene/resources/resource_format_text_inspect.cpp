#include "scene/resources/resource_format_text.h"

#include "core/error/error_macros.h"
#include "core/io/dir_access.h"
#include "core/io/project_paths.h"
#include "core/io/resource_uid.h"
#include "core/object/class_db.h"
#include "core/string/print_string.h"

String ResourceLoaderText::recognize(Ref<FileAccess> p_f) {
	file = p_f;
	skip_resource_loads = true;
	Error err = _read_header(true);
	if (err != OK) {
		return String();
	}
	return scene_file ? String("PackedScene") : main_type;
}

String ResourceLoaderText::recognize_script_class(Ref<FileAccess> p_f) {
	file = p_f;
	skip_resource_loads = true;
	if (_read_header(true) != OK || scene_file) {
		return String();
	}
	return main_script_class;
}

int64_t ResourceLoaderText::get_uid(Ref<FileAccess> p_f) {
	file = p_f;
	skip_resource_loads = true;
	line = 1;
	stream.file = file;
	Error err = VariantParser::parse_tag(&stream, line, parse_message, current_tag);
	if (err) {
		_printerr();
		return ResourceUID::INVALID_ID;
	}
	if (current_tag.fields.has("uid")) {
		return ResourceUID::get_singleton()->text_to_id(current_tag.fields["uid"]);
	}
	return ResourceUID::INVALID_ID;
}

void ResourceLoaderText::get_dependencies(Ref<FileAccess> p_f, List<String> *p_dependencies, bool p_add_types) {
	open(p_f);
	skip_resource_loads = true;
	if (status != OK) {
		return;
	}
	while (current_tag.name == "ext_resource") {
		if (!current_tag.fields.has("type")) {
			parse_message = "Missing 'type' in external resource tag";
			_printerr();
			status = ERR_FILE_CORRUPT;
			return;
		}
		if (!current_tag.fields.has("id")) {
			parse_message = "Missing 'id' in external resource tag";
			_printerr();
			status = ERR_FILE_CORRUPT;
			return;
		}
		String path = current_tag.fields.has("path") ? String(current_tag.fields["path"]) : String();
		String type = current_tag.fields["type"];
		String fallback;

		if (current_tag.fields.has("uid")) {
			int64_t uid = ResourceUID::get_singleton()->text_to_id(current_tag.fields["uid"]);
			if (uid != ResourceUID::INVALID_ID) {
				fallback = path;
				path = ResourceUID::get_singleton()->id_to_text(uid);
			}
		}
		if (fallback.is_empty() && !path.contains("://") && path.is_relative_path()) {
			path = ProjectPaths::localize_path(file_path.get_base_dir().path_join(path));
		}
		if (p_add_types) {
			path += "::" + type;
		}
		if (!fallback.is_empty()) {
			if (!p_add_types) {
				path += "::";
			}
			path += "::" + fallback;
		}
		p_dependencies->push_back(path);

		Error err = VariantParser::parse_tag(&stream, line, parse_message, current_tag, &reference_parser);
		if (err) {
			print_line(parse_message + " at line " + itos(line));
			parse_message = "Unexpected end of file";
			_printerr();
			status = ERR_FILE_CORRUPT;
			return;
		}
	}
}

// Reads past property lines up to the next tag. OK at a tag, ERR_FILE_EOF
// at the end of the file.
static Error _skip_properties(VariantParser::Stream *p_stream, int &r_line, String &r_err, VariantParser::Tag &r_tag, VariantParser::ResourceParser *p_parser, bool p_pass_missing) {
	while (true) {
		String assign;
		Variant value;
		r_tag.name = String();
		Error err = VariantParser::parse_tag_assign_eof(p_stream, r_line, r_err, r_tag, assign, value, p_parser);
		if (err && !(p_pass_missing && err == ERR_FILE_MISSING_DEPENDENCIES)) {
			return err;
		}
		if (assign.is_empty()) {
			if (!r_tag.name.is_empty()) {
				return OK;
			}
			r_err = "Premature end of file while parsing [sub_resource]";
			return ERR_FILE_CORRUPT;
		}
	}
}

Error ResourceLoaderText::get_classes_used(HashSet<StringName> *r_classes) {
	if (status != OK) {
		return status;
	}
	DummyReadData dummy;
	VariantParser::ResourceParser rp;
	rp.user_data = &dummy;
	rp.ext_resource_func = _parse_ext_resource_dummys;
	rp.sub_resource_func = _parse_sub_resource_dummys;
	skip_resource_loads = true;

	while (current_tag.name == "ext_resource") {
		Error err = VariantParser::parse_tag(&stream, line, parse_message, current_tag, &rp);
		if (err) {
			_printerr();
			return err;
		}
	}

	while (current_tag.name == "sub_resource" || current_tag.name == "resource") {
		if (current_tag.name == "sub_resource") {
			if (!current_tag.fields.has("type")) {
				parse_message = "Missing 'type' in external resource tag";
				_printerr();
				return ERR_FILE_CORRUPT;
			}
			r_classes->insert(String(current_tag.fields["type"]));
		} else {
			r_classes->insert(main_type);
		}
		Error err = _skip_properties(&stream, line, parse_message, current_tag, &rp, false);
		if (err == ERR_FILE_EOF) {
			return OK;
		}
		if (err) {
			_printerr();
			return err;
		}
	}

	while (current_tag.name == "node") {
		if (!scene_file) {
			parse_message = "Unexpected 'node' tag in a resource file";
			_printerr();
			return ERR_FILE_CORRUPT;
		}
		if (current_tag.fields.has("type")) {
			r_classes->insert(String(current_tag.fields["type"]));
		}
		Error err = _skip_properties(&stream, line, parse_message, current_tag, &rp, true);
		if (err == ERR_FILE_EOF) {
			return OK;
		}
		if (err) {
			_printerr();
			return err;
		}
	}
	return OK;
}

String ResourceLoaderText::_header_text(int64_t p_uid) const {
	String header;
	if (scene_file) {
		header = "[vl_scene format=" + itos(file_format);
	} else {
		header = "[vl_resource type=\"" + main_type.c_escape() + "\"";
		if (!main_script_class.is_empty()) {
			header += " script_class=\"" + main_script_class.c_escape() + "\"";
		}
		header += " format=" + itos(file_format);
	}
	if (p_uid != ResourceUID::INVALID_ID) {
		header += " uid=\"" + ResourceUID::get_singleton()->id_to_text(p_uid) + "\"";
	}
	return header + "]";
}

// Copies the rest of p_src from its position to p_dst.
static Error _copy_rest(Ref<FileAccess> p_src, Ref<FileAccess> p_dst, bool p_skip_first_newline) {
	uint8_t buf[2048];
	bool first = true;
	while (true) {
		uint64_t got = p_src->get_buffer(buf, sizeof(buf));
		if (got == 0) {
			break;
		}
		uint64_t from = 0;
		if (first && p_skip_first_newline && buf[0] == '\n') {
			from = 1;
		}
		first = false;
		if (got > from) {
			p_dst->store_buffer(buf + from, got - from);
		}
	}
	Error err = p_dst->get_error();
	return (err != OK && err != ERR_FILE_EOF) ? ERR_CANT_CREATE : OK;
}

Error ResourceLoaderText::rename_dependencies(Ref<FileAccess> p_f, const String &p_path, const HashMap<String, String> &p_map) {
	open(p_f, true);
	ERR_FAIL_COND_V(status != OK, status);
	skip_resource_loads = true;

	uint64_t tag_end = file->get_position();
	Ref<FileAccess> fw;
	const String base_dir = file_path.get_base_dir();

	while (true) {
		Error err = VariantParser::parse_tag(&stream, line, parse_message, current_tag);
		if (err != OK) {
			return ERR_FILE_CORRUPT;
		}
		if (current_tag.name != "ext_resource") {
			break;
		}

		if (fw.is_null()) {
			fw = FileAccess::open(p_path + ".depren", FileAccess::WRITE);
			ERR_FAIL_COND_V(fw.is_null(), ERR_CANT_CREATE);
			int64_t uid = file_uid;
			if (uid == ResourceUID::INVALID_ID) {
				uid = ResourceSaver::get_resource_id_for_path(p_path, false);
			}
			fw->store_line(_header_text(uid) + "\n");
		}

		if (!current_tag.fields.has("path") || !current_tag.fields.has("id") || !current_tag.fields.has("type")) {
			return ERR_FILE_CORRUPT;
		}
		String path = current_tag.fields["path"];
		String id = current_tag.fields["id"];
		String type = current_tag.fields["type"];

		if (current_tag.fields.has("uid")) {
			int64_t uid = ResourceUID::get_singleton()->text_to_id(current_tag.fields["uid"]);
			if (uid != ResourceUID::INVALID_ID && ResourceUID::get_singleton()->has_id(uid)) {
				path = ResourceUID::get_singleton()->get_id_path(uid);
			}
		}
		bool relative = false;
		if (!path.begins_with("res://")) {
			path = base_dir.path_join(path).simplify_path();
			relative = true;
		}
		if (const String *mapped = p_map.getptr(path)) {
			path = *mapped;
		}
		if (relative) {
			path = base_dir.path_to_file(path);
		}

		String s = "[ext_resource type=\"" + type.c_escape() + "\"";
		int64_t uid = ResourceSaver::get_resource_id_for_path(path, false);
		if (uid != ResourceUID::INVALID_ID) {
			s += " uid=\"" + ResourceUID::get_singleton()->id_to_text(uid) + "\"";
		}
		s += " path=\"" + path.c_escape() + "\" id=\"" + id.c_escape() + "\"]";
		fw->store_line(s);

		tag_end = file->get_position();
	}

	if (fw.is_null()) {
		return OK;
	}

	file->seek(tag_end);
	uint8_t first;
	if (file->get_buffer(&first, 1) != 1) {
		return ERR_FILE_CORRUPT;
	}
	if (first != '\n') {
		fw->store_8(first);
	}
	Error err = _copy_rest(file, fw, false);
	fw->close();
	return err;
}

Error ResourceLoaderText::set_uid(Ref<FileAccess> p_f, int64_t p_uid) {
	open(p_f, true);
	ERR_FAIL_COND_V(status != OK, status);
	skip_resource_loads = true;

	Ref<FileAccess> fw = FileAccess::open(file_path + ".uidren", FileAccess::WRITE);
	ERR_FAIL_COND_V(fw.is_null(), ERR_CANT_CREATE);
	fw->store_string(_header_text(p_uid));
	Error err = _copy_rest(file, fw, false);
	fw->close();
	return err;
}

// Replaces p_target with the rewritten sibling p_sibling.
static Error _replace_with_sibling(const String &p_sibling, const String &p_target) {
	if (!FileAccess::exists(p_sibling)) {
		return OK;
	}
	Error err = DirAccess::rename_absolute(ProjectPaths::globalize_path(p_sibling), ProjectPaths::globalize_path(p_target));
	if (err != OK) {
		DirAccess::remove_absolute(ProjectPaths::globalize_path(p_sibling));
	}
	return err;
}

String ResourceFormatLoaderText::get_resource_type(const String &p_path) const {
	const String ext = p_path.get_extension().to_lower();
	if (ext == "tscn") {
		return "PackedScene";
	}
	if (ext != "tres") {
		return String();
	}
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ);
	if (f.is_null()) {
		return String();
	}
	ResourceLoaderText loader;
	loader.main_path = ProjectPaths::localize_path(p_path);
	loader.file_path = loader.main_path;
	String r = loader.recognize(f);
	return ClassDB::get_compatibility_remapped_class(r);
}

String ResourceFormatLoaderText::get_resource_script_class(const String &p_path) const {
	if (p_path.get_extension().to_lower() != "tres") {
		return String();
	}
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ);
	if (f.is_null()) {
		return String();
	}
	ResourceLoaderText loader;
	loader.main_path = ProjectPaths::localize_path(p_path);
	loader.file_path = loader.main_path;
	return loader.recognize_script_class(f);
}

int64_t ResourceFormatLoaderText::get_resource_uid(const String &p_path) const {
	const String ext = p_path.get_extension().to_lower();
	if (ext != "tscn" && ext != "tres") {
		return ResourceUID::INVALID_ID;
	}
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ);
	if (f.is_null()) {
		return ResourceUID::INVALID_ID;
	}
	ResourceLoaderText loader;
	loader.main_path = ProjectPaths::localize_path(p_path);
	loader.file_path = loader.main_path;
	return loader.get_uid(f);
}

void ResourceFormatLoaderText::get_dependencies(const String &p_path, List<String> *p_dependencies, bool p_add_types) {
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ);
	ERR_FAIL_COND_MSG(f.is_null(), "Cannot open file '" + p_path + "'.");
	ResourceLoaderText loader;
	loader.main_path = ProjectPaths::localize_path(p_path);
	loader.file_path = loader.main_path;
	loader.get_dependencies(f, p_dependencies, p_add_types);
}

void ResourceFormatLoaderText::get_classes_used(const String &p_path, HashSet<StringName> *r_classes) {
	const String type = get_resource_type(p_path);
	if (!type.is_empty()) {
		r_classes->insert(type);
	}
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ);
	if (f.is_null()) {
		return;
	}
	ResourceLoaderText loader;
	loader.main_path = ProjectPaths::localize_path(p_path);
	loader.file_path = loader.main_path;
	loader.skip_resource_loads = true;
	loader.open(f);
	loader.get_classes_used(r_classes);
}

Error ResourceFormatLoaderText::rename_dependencies(const String &p_path, const HashMap<String, String> &p_map) {
	Error err = OK;
	{
		Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ);
		ERR_FAIL_COND_V_MSG(f.is_null(), ERR_CANT_OPEN, "Cannot open file '" + p_path + "'.");
		ResourceLoaderText loader;
		loader.main_path = ProjectPaths::localize_path(p_path);
	loader.file_path = loader.main_path;
		err = loader.rename_dependencies(f, p_path, p_map);
	}
	if (err == OK) {
		return _replace_with_sibling(p_path + ".depren", p_path);
	}
	DirAccess::remove_absolute(ProjectPaths::globalize_path(p_path + ".depren"));
	return err;
}

Error ResourceFormatSaverText::set_uid(const String &p_path, int64_t p_uid) {
	const String lower = p_path.to_lower();
	if (!lower.ends_with(".tscn") && !lower.ends_with(".tres")) {
		return ERR_FILE_UNRECOGNIZED;
	}
	const String local_path = ProjectPaths::localize_path(p_path);
	Error err = OK;
	{
		Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ);
		ERR_FAIL_COND_V_MSG(f.is_null(), ERR_CANT_OPEN, "Cannot open file '" + p_path + "'.");
		ResourceLoaderText loader;
		loader.main_path = local_path;
	loader.file_path = loader.main_path;
		err = loader.set_uid(f, p_uid);
	}
	if (err == OK) {
		return _replace_with_sibling(local_path + ".uidren", local_path);
	}
	DirAccess::remove_absolute(ProjectPaths::globalize_path(local_path + ".uidren"));
	return err;
}
