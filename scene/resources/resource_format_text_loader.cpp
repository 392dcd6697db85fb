#include "scene/resources/resource_format_text.h"

#include "core/error/error_macros.h"
#include "core/io/missing_resource.h"
#include "core/io/project_paths.h"
#include "core/io/resource_uid.h"
#include "core/object/class_db.h"
#include "core/string/print_string.h"
#include "scene/resources/packed_scene.h"

ResourceFormatLoaderText *ResourceFormatLoaderText::singleton = nullptr;

ResourceLoaderText::ResourceLoaderText() {
	reference_parser.user_data = this;
}

void ResourceLoaderText::_printerr() {
	ERR_PRINT(vformat("%s:%d - Parse Error: %s.", main_path, line, parse_message));
}

void ResourceLoaderText::_count_progress() {
	progress_done++;
	if (progress_out && progress_total > 0) {
		*progress_out = float(progress_done) / float(progress_total);
	}
}

// Ids written as strings, or as bare numbers by older files.
static bool _token_to_id(const VariantParser::Token &p_token, String &r_id) {
	if (p_token.kind == VariantParser::TOKEN_STRING) {
		r_id = p_token.value;
		return true;
	}
	if (p_token.kind == VariantParser::TOKEN_NUMBER) {
		if (p_token.value.get_type() == Variant::FLOAT) {
			double d = p_token.value;
			r_id = (d == Math::floor(d) && Math::abs(d) < 1e15) ? itos(int64_t(d)) : String::num(d);
		} else {
			r_id = itos(int64_t(p_token.value));
		}
		return true;
	}
	return false;
}

static Error _expect_paren_close(VariantParser::Stream *p_stream, int &r_line, String &r_err_str) {
	VariantParser::Token token;
	VariantParser::get_token(p_stream, token, r_line, r_err_str);
	if (token.kind != VariantParser::TOKEN_PAREN_CLOSE) {
		r_err_str = "Expected ')'";
		return ERR_PARSE_ERROR;
	}
	return OK;
}

Error ResourceLoaderText::_parse_ext_resource(VariantParser::Stream *p_stream, Ref<Resource> &r_res, int &r_line, String &r_err_str) {
	VariantParser::Token token;
	VariantParser::get_token(p_stream, token, r_line, r_err_str);
	String id;
	if (!_token_to_id(token, id)) {
		r_err_str = "Expected number (old style sub-resource index) or String (ext-resource ID)";
		return ERR_PARSE_ERROR;
	}

	Error err = OK;
	if (!skip_resource_loads) {
		ExtResource *ext = external_table.getptr(id);
		if (!ext) {
			r_err_str = "Can't load cached ext-resource id: " + id;
			return ERR_PARSE_ERROR;
		}
		if (ext->token.is_valid()) {
			Ref<Resource> res = ResourceLoader::_load_complete(*ext->token.ptr(), &err);
			if (res.is_valid()) {
				r_res = res;
			} else if (!ResourceLoader::is_cleaning_tasks()) {
				if (ResourceLoader::get_abort_on_missing_resources()) {
					status = ERR_FILE_MISSING_DEPENDENCIES;
					parse_message = "[ext_resource] referenced non-existent resource at: " + ext->path;
					r_err_str = parse_message;
					_printerr();
					err = status;
				} else {
					ResourceLoader::notify_dependency_error(file_path, ext->path, ext->type);
				}
			}
		}
		if (r_res.is_null()) {
			Ref<Resource> placeholder;
			placeholder.instantiate();
			placeholder->set_meta("__load_path__", ext->path);
			r_res = placeholder;
		}
	}

	Error close_err = _expect_paren_close(p_stream, r_line, r_err_str);
	return close_err ? close_err : err;
}

Error ResourceLoaderText::_parse_sub_resource(VariantParser::Stream *p_stream, Ref<Resource> &r_res, int &r_line, String &r_err_str) {
	VariantParser::Token token;
	VariantParser::get_token(p_stream, token, r_line, r_err_str);
	String id;
	if (!_token_to_id(token, id)) {
		r_err_str = "Expected number (old style sub-resource index) or string";
		return ERR_PARSE_ERROR;
	}
	const Ref<Resource> *res = internal_table.getptr(id);
	if (!res) {
		r_err_str = "Can't find sub-resource id: " + id;
		ERR_PRINT(vformat("%s:%d - %s", main_path, r_line, r_err_str));
		return ERR_INVALID_PARAMETER;
	}
	r_res = *res;
	return _expect_paren_close(p_stream, r_line, r_err_str);
}

Error ResourceLoaderText::_parse_ext_resources(void *p_self, VariantParser::Stream *p_stream, Ref<Resource> &r_res, int &r_line, String &r_err_str) {
	return static_cast<ResourceLoaderText *>(p_self)->_parse_ext_resource(p_stream, r_res, r_line, r_err_str);
}

Error ResourceLoaderText::_parse_sub_resources(void *p_self, VariantParser::Stream *p_stream, Ref<Resource> &r_res, int &r_line, String &r_err_str) {
	return static_cast<ResourceLoaderText *>(p_self)->_parse_sub_resource(p_stream, r_res, r_line, r_err_str);
}

// Reads a reference's id and closing parenthesis, resolving it to nothing.
static Error _skip_resource_reference(VariantParser::Stream *p_stream, Ref<Resource> &r_res, int &r_line, String &r_err_str, const char *p_expected) {
	VariantParser::Token token;
	VariantParser::get_token(p_stream, token, r_line, r_err_str);
	String id;
	if (!_token_to_id(token, id)) {
		r_err_str = p_expected;
		return ERR_PARSE_ERROR;
	}
	r_res = Ref<Resource>();
	return _expect_paren_close(p_stream, r_line, r_err_str);
}

Error ResourceLoaderText::_parse_ext_resource_dummys(void *p_self, VariantParser::Stream *p_stream, Ref<Resource> &r_res, int &r_line, String &r_err_str) {
	return _skip_resource_reference(p_stream, r_res, r_line, r_err_str, "Expected number (old style sub-resource index) or String (ext-resource ID)");
}

Error ResourceLoaderText::_parse_sub_resource_dummys(void *p_self, VariantParser::Stream *p_stream, Ref<Resource> &r_res, int &r_line, String &r_err_str) {
	return _skip_resource_reference(p_stream, r_res, r_line, r_err_str, "Expected number (old style) or string (sub-resource index)");
}

// Reads the header tag into current_tag and the header fields.
Error ResourceLoaderText::_read_header(bool p_report) {
	status = OK;
	line = 1;
	stream.file = file;
	Error err = VariantParser::parse_tag(&stream, line, parse_message, current_tag);
	if (err) {
		if (p_report) {
			_printerr();
		}
		return err;
	}
	if (current_tag.fields.has("format")) {
		const Variant &fmt = current_tag.fields["format"];
		if (fmt.get_type() != Variant::INT && fmt.get_type() != Variant::FLOAT) {
			parse_message = "Invalid 'format' field in header";
			if (p_report) {
				_printerr();
			}
			return ERR_PARSE_ERROR;
		}
		if (int64_t(fmt) > 4) {
			parse_message = "Saved with newer format version";
			if (p_report) {
				_printerr();
			}
			return ERR_FILE_UNRECOGNIZED;
		}
		file_format = int(int64_t(fmt));
	} else {
		file_format = 4;
	}

	if (current_tag.name == "vl_scene") {
		scene_file = true;
	} else if (current_tag.name == "vl_resource") {
		if (!current_tag.fields.has("type")) {
			parse_message = "Missing 'type' field in 'vl_resource' tag";
			if (p_report) {
				_printerr();
			}
			return ERR_PARSE_ERROR;
		}
		if (current_tag.fields.has("script_class")) {
			main_script_class = current_tag.fields["script_class"];
		}
		main_type = current_tag.fields["type"];
	} else {
		parse_message = vformat("Unrecognized file type '%s'", current_tag.name);
		if (p_report) {
			_printerr();
		}
		return ERR_PARSE_ERROR;
	}

	file_uid = ResourceUID::INVALID_ID;
	if (current_tag.fields.has("uid")) {
		file_uid = ResourceUID::get_singleton()->text_to_id(current_tag.fields["uid"]);
	}
	return OK;
}

void ResourceLoaderText::open(Ref<FileAccess> p_f, bool p_skip_first_tag) {
	file = p_f;
	status = _read_header(true);
	if (status != OK) {
		return;
	}
	if (!p_skip_first_tag) {
		Error err = VariantParser::parse_tag(&stream, line, parse_message, current_tag, &reference_parser);
		if (err) {
			parse_message = "Unexpected end of file";
			_printerr();
			status = ERR_FILE_CORRUPT;
		}
	}
	reference_parser.ext_resource_func = _parse_ext_resources;
	reference_parser.sub_resource_func = _parse_sub_resources;
}

// Creates a resource of a class named by the file; the class must be a
// resource class that can be instantiated, so no other object is ever made.
Ref<Resource> ResourceLoaderText::_create_resource(const String &p_type) {
	if (!ClassDB::class_exists(p_type)) {
		if (ResourceLoader::is_creating_missing_resources_if_class_unavailable_enabled()) {
			Ref<MissingResource> missing;
			missing.instantiate();
			missing->set_original_class(p_type);
			missing->set_recording_properties(true);
			return missing;
		}
		parse_message = vformat("Can't create sub resource of type '%s'", p_type);
		return Ref<Resource>();
	}
	if (!ClassDB::is_parent_class(p_type, "Resource")) {
		parse_message = vformat("Can't create sub resource of type '%s' as it's not a resource type", p_type);
		return Ref<Resource>();
	}
	if (!ClassDB::can_instantiate(p_type)) {
		parse_message = vformat("Can't create sub resource of type '%s'", p_type);
		return Ref<Resource>();
	}
	Object *obj = ClassDB::instantiate(p_type);
	Resource *r = Object::cast_to<Resource>(obj);
	if (!r) {
		if (obj && !Object::cast_to<RefCounted>(obj)) {
			memdelete(obj);
		}
		parse_message = vformat("Can't create sub resource of type '%s' as it's not a resource type", p_type);
		return Ref<Resource>();
	}
	return Ref<Resource>(r);
}

void ResourceLoaderText::_assign(Object *p_target, const String &p_name, const Variant &p_value, Dictionary &r_missing, bool p_missing_enabled) {
	if (p_value.get_type() == Variant::OBJECT && p_missing_enabled && !Object::cast_to<MissingResource>(p_target) && Object::cast_to<MissingResource>(p_value.get_validated_object())) {
		r_missing[p_name] = p_value;
		return;
	}
	Variant value = p_value;
	if (value.get_type() == Variant::ARRAY) {
		bool valid = false;
		Variant current = p_target->get(p_name, &valid);
		if (valid && current.get_type() == Variant::ARRAY) {
			Array cur = current;
			Array arr = value;
			if (!arr.is_same_typed(cur)) {
				value = Array(arr, cur.get_typed_builtin(), cur.get_typed_class_name(), cur.get_typed_script());
			}
		}
	} else if (value.get_type() == Variant::DICTIONARY) {
		bool valid = false;
		Variant current = p_target->get(p_name, &valid);
		if (valid && current.get_type() == Variant::DICTIONARY) {
			Dictionary cur = current;
			Dictionary dict = value;
			if (!dict.is_same_typed(cur)) {
				value = Dictionary(dict, cur.get_typed_key_builtin(), cur.get_typed_key_class_name(), cur.get_typed_key_script(), cur.get_typed_value_builtin(), cur.get_typed_value_class_name(), cur.get_typed_value_script());
			}
		}
	}
	p_target->set(p_name, value);
}

#define TEXT_FAIL(m_error, m_message) \
	{                                 \
		parse_message = m_message;    \
		_printerr();                  \
		status = m_error;             \
		return Ref<PackedScene>();    \
	}

static String _field_string(const VariantParser::Tag &p_tag, const char *p_key) {
	return p_tag.fields.has(p_key) ? String(p_tag.fields[p_key]) : String();
}

Ref<PackedScene> ResourceLoaderText::_parse_node_tag(VariantParser::ResourceParser &p_parser) {
	Ref<PackedScene> packed_scene = ResourceLoader::get_resource_ref_override(file_path);
	if (packed_scene.is_null()) {
		packed_scene.instantiate();
	}
	Ref<SceneState> state = packed_scene->get_state();

	while (true) {
		if (current_tag.name == "node") {
			const HashMap<String, Variant> &fields = current_tag.fields;
			if (!fields.has("name")) {
				TEXT_FAIL(ERR_FILE_CORRUPT, "Missing 'name' field from node tag");
			}
			int type = SceneState::TYPE_INSTANTIATED;
			int name = -1;
			int instance = -1;
			int parent = -1;
			int owner = -1;
			int index = -1;
			int unique_id = 0;
			HashSet<StringName> path_properties;

			name = state->add_name(String(fields["name"]));

			if (fields.has("parent")) {
				NodePath np = String(fields["parent"]);
				np.prepend_period();
				Vector<int> id_path;
				if (fields.has("parent_id_path")) {
					id_path = PackedInt32Array(fields["parent_id_path"]);
				}
				parent = state->add_node_path(np, id_path);
				if (parent < 0) {
					TEXT_FAIL(ERR_FILE_CORRUPT, "Too many node paths in file");
				}
			}
			if (fields.has("unique_id")) {
				unique_id = int(fields["unique_id"]);
			}
			if (fields.has("type")) {
				type = state->add_name(String(fields["type"]));
			}
			if (fields.has("node_paths")) {
				PackedStringArray np = fields["node_paths"];
				for (const String &p : np) {
					path_properties.insert(p);
				}
			}
			if (fields.has("instance")) {
				const Variant &inst = fields["instance"];
				if (inst.get_type() != Variant::OBJECT || !Object::cast_to<Resource>(inst.get_validated_object())) {
					TEXT_FAIL(ERR_FILE_CORRUPT, "The 'instance' field of a node tag must be a scene resource");
				}
				instance = state->add_value(inst);
				if (state->get_node_count() == 0 && parent == -1) {
					state->set_base_scene(instance);
					instance = -1;
				}
			}
			if (fields.has("instance_placeholder")) {
				if (state->get_node_count() == 0) {
					TEXT_FAIL(ERR_FILE_CORRUPT, "Instance Placeholder can't be used for inheritance");
				}
				instance = state->add_value(String(fields["instance_placeholder"])) | SceneState::FLAG_INSTANCE_IS_PLACEHOLDER;
			}
			if (fields.has("owner")) {
				Vector<int> id_path;
				if (fields.has("owner_uid_path")) {
					id_path = PackedInt32Array(fields["owner_uid_path"]);
				}
				owner = state->add_node_path(String(fields["owner"]), id_path);
				if (owner < 0) {
					TEXT_FAIL(ERR_FILE_CORRUPT, "Too many node paths in file");
				}
			} else if (parent != -1 && !(type == SceneState::TYPE_INSTANTIATED && instance == -1)) {
				owner = 0;
			}
			if (fields.has("index")) {
				index = int(fields["index"]);
				if (index < -1) {
					TEXT_FAIL(ERR_FILE_CORRUPT, "Invalid 'index' field in node tag");
				}
			}

			int node_id = state->add_node(parent, owner, type, name, instance, index, unique_id);

			if (fields.has("groups")) {
				const Variant &groups_value = fields["groups"];
				if (groups_value.get_type() != Variant::ARRAY) {
					TEXT_FAIL(ERR_FILE_CORRUPT, "The 'groups' field of a node tag must be an array");
				}
				Array groups = groups_value;
				for (int i = 0; i < groups.size(); i++) {
					state->add_node_group(node_id, state->add_name(String(groups[i])));
				}
			}

			while (true) {
				String assign;
				Variant value;
				current_tag.name = String();
				Error err = VariantParser::parse_tag_assign_eof(&stream, line, parse_message, current_tag, assign, value, &p_parser);
				if (err && err != ERR_FILE_MISSING_DEPENDENCIES) {
					if (err == ERR_FILE_EOF) {
						status = OK;
						_count_progress();
						return packed_scene;
					}
					ERR_PRINT(vformat("Parse Error: %s. [Resource file %s:%d]", error_names[err], main_path, line));
					status = err;
					return Ref<PackedScene>();
				}
				if (!assign.is_empty()) {
					StringName prop = assign;
					state->add_node_property(node_id, state->add_name(prop), state->add_value(value), path_properties.has(prop));
				} else if (!current_tag.name.is_empty()) {
					break;
				} else {
					TEXT_FAIL(ERR_FILE_CORRUPT, "Premature end of file while parsing [node]");
				}
			}
		} else if (current_tag.name == "connection") {
			const HashMap<String, Variant> &fields = current_tag.fields;
			if (!fields.has("from")) {
				TEXT_FAIL(ERR_FILE_CORRUPT, "missing 'from' field from connection tag");
			}
			if (!fields.has("to")) {
				TEXT_FAIL(ERR_FILE_CORRUPT, "missing 'to' field from connection tag");
			}
			if (!fields.has("signal")) {
				TEXT_FAIL(ERR_FILE_CORRUPT, "missing 'signal' field from connection tag");
			}
			if (!fields.has("method")) {
				TEXT_FAIL(ERR_FILE_CORRUPT, "missing 'method' field from connection tag");
			}
			NodePath from = NodePath(String(fields["from"])).simplified();
			NodePath to = NodePath(String(fields["to"])).simplified();
			Vector<int> from_id_path;
			Vector<int> to_id_path;
			if (fields.has("from_uid_path")) {
				from_id_path = PackedInt32Array(fields["from_uid_path"]);
			}
			if (fields.has("to_uid_path")) {
				to_id_path = PackedInt32Array(fields["to_uid_path"]);
			}
			int flags = Object::CONNECT_PERSIST;
			if (fields.has("flags")) {
				flags = int(fields["flags"]);
			}
			int unbinds = 0;
			if (fields.has("unbinds")) {
				unbinds = int(fields["unbinds"]);
				if (unbinds < 0) {
					TEXT_FAIL(ERR_FILE_CORRUPT, "Invalid 'unbinds' field in connection tag");
				}
			}
			Array binds;
			if (fields.has("binds")) {
				if (fields["binds"].get_type() != Variant::ARRAY) {
					TEXT_FAIL(ERR_FILE_CORRUPT, "The 'binds' field of a connection tag must be an array");
				}
				binds = fields["binds"];
			}
			Vector<int> bind_ints;
			for (int i = 0; i < binds.size(); i++) {
				bind_ints.push_back(state->add_value(binds[i]));
			}
			int from_idx = state->add_node_path(from, from_id_path);
			int to_idx = state->add_node_path(to, to_id_path);
			if (from_idx < 0 || to_idx < 0) {
				TEXT_FAIL(ERR_FILE_CORRUPT, "Too many node paths in file");
			}
			state->add_connection(from_idx, to_idx, state->add_name(String(fields["signal"])), state->add_name(String(fields["method"])), flags, unbinds, bind_ints);

			Error err = VariantParser::parse_tag(&stream, line, parse_message, current_tag, &p_parser);
			if (err) {
				if (err == ERR_FILE_EOF) {
					status = OK;
					_count_progress();
					return packed_scene;
				}
				_printerr();
				status = err;
				return Ref<PackedScene>();
			}
		} else if (current_tag.name == "editable") {
			if (!current_tag.fields.has("path")) {
				TEXT_FAIL(ERR_FILE_CORRUPT, "Missing 'path' field from editable tag");
			}
			state->add_editable_instance(NodePath(String(current_tag.fields["path"])).simplified());

			Error err = VariantParser::parse_tag(&stream, line, parse_message, current_tag, &p_parser);
			if (err) {
				if (err == ERR_FILE_EOF) {
					status = OK;
					_count_progress();
					return packed_scene;
				}
				_printerr();
				status = err;
				return Ref<PackedScene>();
			}
		} else {
			TEXT_FAIL(ERR_FILE_CORRUPT, vformat("Unknown tag '%s' in file", current_tag.name));
		}
	}
}

Error ResourceLoaderText::load() {
	if (status != OK) {
		return status;
	}

	if (progress_out) {
		Ref<FileAccess> f = FileAccess::open(file->get_path(), FileAccess::READ);
		progress_total = 0;
		progress_done = 0;
		bool main_counted = false;
		while (f.is_valid() && !f->eof_reached()) {
			String l = f->get_line().strip_edges();
			if (l.begins_with("[sub_resource ")) {
				progress_total++;
			} else if (!main_counted && (l.begins_with("[resource]") || l.begins_with("[node "))) {
				progress_total++;
				main_counted = true;
			}
		}
	}

	const bool missing_enabled = ResourceLoader::is_creating_missing_resources_if_class_unavailable_enabled();

	while (current_tag.name == "ext_resource") {
		const HashMap<String, Variant> &fields = current_tag.fields;
		if (!fields.has("path")) {
			parse_message = "Missing 'path' in external resource tag";
		} else if (!fields.has("type")) {
			parse_message = "Missing 'type' in external resource tag";
		} else if (!fields.has("id")) {
			parse_message = "Missing 'id' in external resource tag";
		} else {
			parse_message = String();
		}
		if (!parse_message.is_empty()) {
			_printerr();
			return (status = ERR_FILE_CORRUPT);
		}

		String path = fields["path"];
		String type = fields["type"];
		String id = fields["id"];

		if (fields.has("uid")) {
			String uidt = fields["uid"];
			int64_t uid = ResourceUID::get_singleton()->text_to_id(uidt);
			if (uid != ResourceUID::INVALID_ID && ResourceUID::get_singleton()->has_id(uid)) {
				path = ResourceUID::get_singleton()->get_id_path(uid);
			} else if (ResourceLoader::get_resource_uid(path) != uid) {
				WARN_PRINT(String(main_path) + ":" + itos(line) + " - ext_resource, invalid UID: " + uidt + " - using text path instead: " + path);
			}
		}

		if (!path.contains("://") && path.is_relative_path()) {
			path = ProjectPaths::localize_path(file_path.get_base_dir().path_join(path));
		}

		ExtResource &ext = external_table[id];
		ext.path = path;
		ext.type = type;
		ext.token = ResourceLoader::_load_start(path, type, distribute_loads ? ResourceLoader::LOAD_THREAD_POOL_TASK : ResourceLoader::LOAD_THREAD_CALLER, external_cache_mode);
		if (ext.token.is_null()) {
			if (ResourceLoader::get_abort_on_missing_resources()) {
				parse_message = "[ext_resource] referenced non-existent resource at: " + path;
				_printerr();
				return (status = ERR_FILE_CORRUPT);
			}
			ResourceLoader::notify_dependency_error(file_path, path, type);
		}

		Error err = VariantParser::parse_tag(&stream, line, parse_message, current_tag, &reference_parser);
		if (err) {
			_printerr();
			return (status = err);
		}
	}

	for (const KeyValue<String, ExtResource> &E : external_table) {
		Resource::set_resource_id_for_path(file_path, E.value.path, E.key);
	}

	while (current_tag.name == "sub_resource") {
		if (!current_tag.fields.has("type")) {
			parse_message = "Missing 'type' in external resource tag";
			_printerr();
			return (status = ERR_FILE_CORRUPT);
		}
		if (!current_tag.fields.has("id")) {
			parse_message = "Missing 'id' in external resource tag";
			_printerr();
			return (status = ERR_FILE_CORRUPT);
		}
		String type = current_tag.fields["type"];
		String id = current_tag.fields["id"];
		String path = file_path + "::" + id;

		Ref<Resource> res;
		bool do_assign = false;
		if (own_cache_mode == ResourceFormatLoader::CACHE_MODE_REPLACE && ResourceCache::has(path)) {
			Ref<Resource> cached = ResourceCache::get_ref(path);
			if (cached.is_valid() && cached->get_class() == type) {
				cached->reset_state();
				res = cached;
				do_assign = true;
			}
		}
		if (res.is_null() && own_cache_mode != ResourceFormatLoader::CACHE_MODE_IGNORE && ResourceCache::has(path)) {
			res = ResourceCache::get_ref(path);
		}
		if (res.is_null()) {
			res = _create_resource(type);
			if (res.is_null()) {
				_printerr();
				return (status = ERR_FILE_CORRUPT);
			}
			do_assign = true;
		}

		_count_progress();
		internal_table[id] = res;

		if (do_assign) {
			if (own_cache_mode == ResourceFormatLoader::CACHE_MODE_IGNORE) {
				res->set_path_cache(path);
			} else {
				res->set_path(path, own_cache_mode == ResourceFormatLoader::CACHE_MODE_REPLACE);
			}
			res->set_scene_unique_id(id);
		}

		Dictionary missing_resources;
		while (true) {
			String assign;
			Variant value;
			current_tag.name = String();
			Error err = VariantParser::parse_tag_assign_eof(&stream, line, parse_message, current_tag, assign, value, &reference_parser);
			if (err) {
				_printerr();
				return (status = err);
			}
			if (!assign.is_empty()) {
				if (do_assign) {
					_assign(res.ptr(), assign, value, missing_resources, missing_enabled);
				}
			} else if (!current_tag.name.is_empty()) {
				break;
			} else {
				parse_message = "Premature end of file while parsing [sub_resource]";
				_printerr();
				return (status = ERR_FILE_CORRUPT);
			}
		}

		if (MissingResource *mr = Object::cast_to<MissingResource>(res.ptr())) {
			mr->set_recording_properties(false);
		}
		if (!missing_resources.is_empty()) {
			res->set_meta("_missing_resources", missing_resources);
		}
	}

	if (current_tag.name == "resource") {
		if (scene_file) {
			parse_message = "Unexpected 'resource' tag in a scene file";
			_printerr();
			return (status = ERR_FILE_CORRUPT);
		}
		result = ResourceLoader::get_resource_ref_override(file_path);
		if (result.is_null()) {
			if (own_cache_mode == ResourceFormatLoader::CACHE_MODE_REPLACE && ResourceCache::has(file_path)) {
				Ref<Resource> cached = ResourceCache::get_ref(file_path);
				if (cached.is_valid() && cached->get_class() == main_type) {
					cached->reset_state();
					result = cached;
				}
			}
		}
		if (result.is_null()) {
			result = _create_resource(main_type);
			if (result.is_null()) {
				_printerr();
				return (status = ERR_FILE_CORRUPT);
			}
		}

		Dictionary missing_resources;
		while (true) {
			String assign;
			Variant value;
			current_tag.name = String();
			Error err = VariantParser::parse_tag_assign_eof(&stream, line, parse_message, current_tag, assign, value, &reference_parser);
			if (err) {
				if (err == ERR_FILE_EOF) {
					status = OK;
					if (own_cache_mode != ResourceFormatLoader::CACHE_MODE_IGNORE) {
						if (!ResourceCache::has(main_path)) {
							result->set_path(main_path);
						}
						result->set_as_translation_remapped(translation_remapped);
					} else {
						result->set_path_cache(main_path);
					}
					break;
				}
				_printerr();
				return (status = err);
			}
			if (!assign.is_empty()) {
				_assign(result.ptr(), assign, value, missing_resources, missing_enabled);
			} else if (!current_tag.name.is_empty()) {
				parse_message = "Extra tag found when parsing main resource file";
				_printerr();
				return (status = ERR_FILE_CORRUPT);
			} else {
				parse_message = "Premature end of file while parsing [resource]";
				_printerr();
				return (status = ERR_FILE_CORRUPT);
			}
		}

		_count_progress();
		if (MissingResource *mr = Object::cast_to<MissingResource>(result.ptr())) {
			mr->set_recording_properties(false);
		}
		if (!missing_resources.is_empty()) {
			result->set_meta("_missing_resources", missing_resources);
		}
		return OK;
	}

	if (current_tag.name == "node") {
		if (!scene_file) {
			parse_message = "Unexpected 'node' tag in a resource file";
			_printerr();
			return (status = ERR_FILE_CORRUPT);
		}
		Ref<PackedScene> packed_scene = _parse_node_tag(reference_parser);
		if (packed_scene.is_null()) {
			return status;
		}
		status = OK;
		result = packed_scene;
		if (own_cache_mode == ResourceFormatLoader::CACHE_MODE_IGNORE) {
			packed_scene->get_state()->set_path(main_path);
			packed_scene->set_path_cache(main_path);
		} else if (!ResourceCache::has(main_path)) {
			packed_scene->set_path(main_path);
		}
		return OK;
	}

	parse_message = vformat("Unknown tag '%s' in file", current_tag.name);
	_printerr();
	return (status = ERR_FILE_CORRUPT);
}

// The format loader.

Ref<Resource> ResourceFormatLoaderText::load(const String &p_path, const String &p_original_path, Error *r_error, bool p_use_sub_threads, float *r_progress, CacheMode p_cache_mode) {
	if (r_error) {
		*r_error = ERR_CANT_OPEN;
	}
	Error err;
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ, &err);
	ERR_FAIL_COND_V_MSG(err != OK || f.is_null(), Ref<Resource>(), "Cannot open file '" + p_path + "'.");

	ResourceLoaderText loader;
	const String path = !p_original_path.is_empty() ? p_original_path : p_path;
	switch (p_cache_mode) {
		case CACHE_MODE_IGNORE:
		case CACHE_MODE_REUSE:
		case CACHE_MODE_REPLACE:
			loader.own_cache_mode = p_cache_mode;
			loader.external_cache_mode = CACHE_MODE_REUSE;
			break;
		case CACHE_MODE_IGNORE_DEEP:
			loader.own_cache_mode = CACHE_MODE_IGNORE;
			loader.external_cache_mode = p_cache_mode;
			break;
		case CACHE_MODE_REPLACE_DEEP:
			loader.own_cache_mode = CACHE_MODE_REPLACE;
			loader.external_cache_mode = p_cache_mode;
			break;
	}
	loader.main_path = ProjectPaths::localize_path(path);
	loader.file_path = loader.main_path;
	loader.progress_out = r_progress;
	loader.distribute_loads = p_use_sub_threads;
	loader.open(f);
	err = loader.load();
	if (r_error) {
		*r_error = err;
	}
	if (err == OK) {
		return loader.get_resource();
	}
	return Ref<Resource>();
}

void ResourceFormatLoaderText::get_recognized_extensions_for_type(const String &p_type, List<String> *p_extensions) const {
	if (p_type.is_empty()) {
		get_recognized_extensions(p_extensions);
		return;
	}
	if (ClassDB::is_parent_class("PackedScene", p_type)) {
		p_extensions->push_back("tscn");
	}
	if (p_type != "PackedScene" && p_type != "VLExtension") {
		p_extensions->push_back("tres");
	}
}

void ResourceFormatLoaderText::get_recognized_extensions(List<String> *p_extensions) const {
	p_extensions->push_back("tscn");
	p_extensions->push_back("tres");
}

bool ResourceFormatLoaderText::handles_type(const String &p_type) const {
	return true;
}

bool ResourceFormatLoaderText::has_custom_uid_support() const {
	return true;
}
