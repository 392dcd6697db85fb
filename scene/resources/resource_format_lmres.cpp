#include "scene/resources/resource_format_lmres.h"

#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/io/json.h"
#include "core/io/missing_resource.h"
#include "core/io/project_paths.h"
#include "core/io/resource_uid.h"
#include "core/object/class_db.h"

// Document layer.

bool _lmres_parse_json(const String &p_text, Dictionary &r_root, String &r_error_text, int &r_error_line) {
	Ref<JSON> json;
	json.instantiate();
	if (json->parse(p_text, false) != OK) {
		r_error_text = json->get_error_message();
		r_error_line = json->get_error_line();
		return false;
	}
	const Variant data = json->get_data();
	if (data.get_type() != Variant::DICTIONARY) {
		r_error_text = "LMres root must be a Dictionary.";
		r_error_line = 1;
		return false;
	}
	r_root = data;
	return true;
}

String _lmres_stringify(const Dictionary &p_root) {
	return JSON::stringify(p_root, "\t", true, true) + "\n";
}

Error _lmres_write_replacing(const String &p_path, const String &p_suffix, const Dictionary &p_root) {
	const String temp_path = p_path + p_suffix;
	{
		Ref<FileAccess> f = FileAccess::open(temp_path, FileAccess::WRITE);
		if (f.is_null()) {
			ERR_PRINT("Cannot save file '" + p_path + "'.");
			return ERR_CANT_OPEN;
		}
		f->store_string(_lmres_stringify(p_root));
		if (f->get_error() != OK && f->get_error() != ERR_FILE_EOF) {
			f.unref();
			DirAccess::remove_absolute(ProjectPaths::globalize_path(temp_path));
			return ERR_CANT_CREATE;
		}
	}
	// The finished file replaces the old one in one step, so a failed write
	// never leaves a damaged or missing file behind.
	if (DirAccess::rename_absolute(ProjectPaths::globalize_path(temp_path), ProjectPaths::globalize_path(p_path)) != OK) {
		DirAccess::remove_absolute(ProjectPaths::globalize_path(temp_path));
		ERR_PRINT("Cannot replace file '" + p_path + "'.");
		return ERR_CANT_CREATE;
	}
	return OK;
}

bool _lmres_read_root(const String &p_path, Dictionary &r_root, String &r_error_text, int &r_error_line) {
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ);
	if (f.is_null()) {
		r_error_text = "Cannot open file.";
		r_error_line = 0;
		return false;
	}
	return _lmres_parse_json(f->get_as_text(), r_root, r_error_text, r_error_line);
}

namespace {

String lower_extension(const String &p_path) {
	return p_path.get_extension().to_lower();
}

bool is_lm_extension(const String &p_path) {
	const String ext = lower_extension(p_path);
	return ext == "lmres" || ext == "lmscn";
}


Dictionary resource_section(const Dictionary &p_root) {
	const Variant v = p_root.get(LMRES_RESOURCE_KEY, Variant());
	return v.get_type() == Variant::DICTIONARY ? Dictionary(v) : Dictionary();
}

Array array_of(const Dictionary &p_dict, const char *p_key) {
	const Variant v = p_dict.get(p_key, Array());
	return v.get_type() == Variant::ARRAY ? Array(v) : Array();
}

Dictionary dictionary_of(const Variant &p_value) {
	return p_value.get_type() == Variant::DICTIONARY ? Dictionary(p_value) : Dictionary();
}

} // namespace

// Loading.

void LMresLoader::_printerr() {
	ERR_PRINT(vformat("%s:%d - Parse Error: %s.", res_path, error_line, error_text));
}

Error LMresLoader::_corrupt(const String &p_text) {
	error_text = p_text;
	return ERR_FILE_CORRUPT;
}

void LMresLoader::_progress_step() {
	resource_current++;
	if (progress && resources_total > 0) {
		*progress = float(resource_current) / float(resources_total);
	}
}

Ref<Resource> LMresLoader::_create_resource(const String &p_type, const String &p_path, Ref<Resource> *r_missing, bool p_set_path) {
	*r_missing = Ref<Resource>();
	Ref<Resource> res;
	if (cache_mode == ResourceFormatLoader::CACHE_MODE_REPLACE && ResourceCache::has(p_path)) {
		Ref<Resource> cached = ResourceCache::get_ref(p_path);
		if (cached.is_valid() && cached->get_class() == p_type) {
			cached->reset_state();
			res = cached;
		}
	} else if (cache_mode != ResourceFormatLoader::CACHE_MODE_IGNORE) {
		Ref<Resource> cached = ResourceCache::get_ref(p_path);
		if (cached.is_valid()) {
			return cached;
		}
	}

	if (res.is_null()) {
		// A class named by the file is only made when it is a resource class:
		// other objects are never created from outside input.
		if (ClassDB::class_exists(p_type) && !ClassDB::is_parent_class(p_type, "Resource")) {
			error_text = vformat("Resource '%s' is not a Resource type.", p_type);
			error = ERR_FILE_CORRUPT;
			return Ref<Resource>();
		}
		Object *obj = ClassDB::instantiate(p_type);
		if (!obj) {
			if (ResourceLoader::is_creating_missing_resources_if_class_unavailable_enabled()) {
				MissingResource *missing = memnew(MissingResource);
				missing->set_original_class(p_type);
				missing->set_recording_properties(true);
				res = Ref<Resource>(missing);
				*r_missing = res;
			} else {
				error_text = vformat("Can't create resource of type '%s'", p_type);
				error = ERR_FILE_CORRUPT;
				return Ref<Resource>();
			}
		} else {
			Resource *r = Object::cast_to<Resource>(obj);
			if (!r) {
				if (!Object::cast_to<RefCounted>(obj)) {
					memdelete(obj);
				} else {
					Ref<RefCounted> drop(Object::cast_to<RefCounted>(obj));
				}
				error_text = vformat("Resource '%s' is not a Resource type.", p_type);
				error = ERR_FILE_CORRUPT;
				return Ref<Resource>();
			}
			res = Ref<Resource>(r);
		}
	}

	if (p_set_path) {
		if (cache_mode == ResourceFormatLoader::CACHE_MODE_IGNORE) {
			res->set_path_cache(p_path);
		} else {
			res->set_path(p_path, cache_mode == ResourceFormatLoader::CACHE_MODE_REPLACE);
		}
	}
	return res;
}

Error LMresLoader::_apply_properties(const Ref<Resource> &p_resource, const Dictionary &p_props, const Ref<Resource> &p_missing) {
	Dictionary missing_resources;
	for (const KeyValue<Variant, Variant> &kv : p_props) {
		const StringName name = String(kv.key);
		Variant value;
		const Error err = _decode_variant(kv.value, value);
		if (err != OK) {
			return err;
		}
		if (value.get_type() == Variant::OBJECT && p_missing.is_null() && ResourceLoader::is_creating_missing_resources_if_class_unavailable_enabled()) {
			Ref<MissingResource> mr = value;
			if (mr.is_valid()) {
				missing_resources[name] = mr;
				continue;
			}
		}
		if (value.get_type() == Variant::ARRAY) {
			bool valid = false;
			const Variant current = p_resource->get(name, &valid);
			if (valid && current.get_type() == Variant::ARRAY) {
				const Array current_array = current;
				const Array new_array = value;
				if (!current_array.is_same_typed(new_array)) {
					value = Array(new_array, current_array.get_typed_builtin(), current_array.get_typed_class_name(), current_array.get_typed_script());
				}
			}
		} else if (value.get_type() == Variant::DICTIONARY) {
			bool valid = false;
			const Variant current = p_resource->get(name, &valid);
			if (valid && current.get_type() == Variant::DICTIONARY) {
				const Dictionary cd = current;
				const Dictionary nd = value;
				if (!cd.is_same_typed(nd)) {
					value = Dictionary(nd, cd.get_typed_key_builtin(), cd.get_typed_key_class_name(), cd.get_typed_key_script(), cd.get_typed_value_builtin(), cd.get_typed_value_class_name(), cd.get_typed_value_script());
				}
			}
		}
		p_resource->set(name, value);
	}
	if (p_missing.is_valid()) {
		Ref<MissingResource> mr = p_missing;
		mr->set_recording_properties(false);
	}
	if (!missing_resources.is_empty()) {
		p_resource->set_meta("_missing_resources", missing_resources);
	}
	return OK;
}

Error LMresLoader::load_from_root(const Dictionary &p_root) {
	if (!p_root.has(LMRES_VERSION_KEY)) {
		error_text = "Missing lmres_version.";
		return ERR_PARSE_ERROR;
	}
	const int64_t version = p_root[LMRES_VERSION_KEY];
	if (version != LMRES_FORMAT_VERSION) {
		error_text = vformat("Unsupported lmres_version %d.", version);
		return ERR_PARSE_ERROR;
	}
	if (!p_root.has(LMRES_RESOURCE_KEY)) {
		error_text = "Missing resource section.";
		return ERR_PARSE_ERROR;
	}
	const Array subs = array_of(p_root, LMRES_SUB_RESOURCES_KEY);
	if (progress) {
		resources_total = 1 + subs.size();
	}

	const Array exts = array_of(p_root, LMRES_EXT_RESOURCES_KEY);
	for (int i = 0; i < exts.size(); i++) {
		const Dictionary e = dictionary_of(exts[i]);
		if (!e.has(LMRES_RESOURCE_ID_KEY) || !e.has(LMRES_RESOURCE_TYPE_KEY) || !e.has(LMRES_RESOURCE_PATH_KEY)) {
			error_text = "ext_resources entry missing id/type/path.";
			return ERR_PARSE_ERROR;
		}
		const String id = e[LMRES_RESOURCE_ID_KEY];
		const String type = e[LMRES_RESOURCE_TYPE_KEY];
		String path = e[LMRES_RESOURCE_PATH_KEY];
		if (e.has(LMRES_RESOURCE_UID_KEY)) {
			const String uid_text = e[LMRES_RESOURCE_UID_KEY];
			const ResourceUID::ID uid = ResourceUID::get_singleton()->text_to_id(uid_text);
			if (uid != ResourceUID::INVALID_ID && ResourceUID::get_singleton()->has_id(uid)) {
				path = ResourceUID::get_singleton()->get_id_path(uid);
			} else if (ResourceLoader::get_resource_uid(path) != uid) {
				WARN_PRINT(String(res_path + " - ext_resource, invalid UID: " + uid_text + " - using text path instead: " + path).utf8().get_data());
			}
		}
		if (!path.contains("://") && path.is_relative_path()) {
			path = ProjectPaths::localize_path(local_path.get_base_dir().path_join(path).simplify_path());
		}
		if (!_lmres_is_resource_path(path)) {
			return _corrupt("ext_resource path outside the project: " + path);
		}
		LMresExtResource ext;
		ext.path = path;
		ext.type = type;
		ext.load_token = ResourceLoader::_load_start(path, type, use_sub_threads ? ResourceLoader::LOAD_THREAD_POOL_SUB_THREADS : ResourceLoader::LOAD_THREAD_CALLER, cache_mode_for_external);
		if (ext.load_token.is_null()) {
			if (ResourceLoader::get_abort_on_missing_resources()) {
				error_text = "Missing ext_resource at path: " + path;
				return ERR_FILE_CORRUPT;
			}
			ResourceLoader::notify_dependency_error(local_path, path, type);
		}
		ext_resources[id] = ext;
	}

	for (int i = 0; i < subs.size(); i++) {
		const Dictionary s = dictionary_of(subs[i]);
		if (!s.has(LMRES_RESOURCE_ID_KEY) || !s.has(LMRES_RESOURCE_TYPE_KEY)) {
			error_text = "sub_resources entry missing id/type.";
			return ERR_PARSE_ERROR;
		}
		const String id = s[LMRES_RESOURCE_ID_KEY];
		const String type = s[LMRES_RESOURCE_TYPE_KEY];
		Ref<Resource> missing;
		Ref<Resource> res = _create_resource(type, local_path + "::" + id, &missing, true);
		if (error != OK) {
			return error;
		}
		res->set_scene_unique_id(id);
		int_resources[id] = res;
		const Error err = _apply_properties(res, dictionary_of(s.get(LMRES_RESOURCE_PROPS_KEY, Dictionary())), missing);
		if (err != OK) {
			return err;
		}
		_progress_step();
	}

	const Dictionary main = resource_section(p_root);
	if (!main.has(LMRES_RESOURCE_TYPE_KEY)) {
		error_text = "resource section missing type.";
		return ERR_PARSE_ERROR;
	}
	Ref<Resource> missing;
	resource = _create_resource(main[LMRES_RESOURCE_TYPE_KEY], res_path, &missing, true);
	if (error != OK) {
		return error;
	}
	const bool is_scene = ClassDB::is_parent_class(resource->get_class_name(), "PackedScene");
	if (is_scene) {
		if (!main.has(LMRES_SCENE_KEY)) {
			error_text = "PackedScene missing scene data.";
			return ERR_PARSE_ERROR;
		}
		const Error err = _load_scene(dictionary_of(main[LMRES_SCENE_KEY]), resource);
		if (err != OK) {
			return err;
		}
	} else {
		const Error err = _apply_properties(resource, dictionary_of(main.get(LMRES_RESOURCE_PROPS_KEY, Dictionary())), missing);
		if (err != OK) {
			return err;
		}
	}
	_progress_step();

	if (cache_mode == ResourceFormatLoader::CACHE_MODE_IGNORE) {
		resource->set_path_cache(res_path);
	} else if (!ResourceCache::has(res_path)) {
		resource->set_path(res_path, false);
	}
	if (is_scene) {
		_set_scene_path(resource, res_path);
	}
	if (p_root.has(LMRES_ANNOTATIONS_KEY)) {
		resource->set_meta(LMRES_ANNOTATIONS_META, p_root[LMRES_ANNOTATIONS_KEY]);
	}
	return OK;
}

Ref<Resource> ResourceFormatLoaderLMres::load(const String &p_path, const String &p_original_path, Error *r_error, bool p_use_sub_threads, float *r_progress, CacheMode p_cache_mode) {
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ);
	if (f.is_null()) {
		if (r_error) {
			*r_error = ERR_CANT_OPEN;
		}
		ERR_PRINT("Cannot open file '" + p_path + "'.");
		return Ref<Resource>();
	}
	Dictionary root;
	String error_text;
	int error_line = 0;
	if (!_lmres_parse_json(f->get_as_text(), root, error_text, error_line)) {
		if (r_error) {
			*r_error = ERR_PARSE_ERROR;
		}
		ERR_PRINT(vformat("%s:%d - Parse Error: %s.", p_path, error_line, error_text));
		return Ref<Resource>();
	}
	f.unref();

	LMresLoader loader;
	loader.local_path = ProjectPaths::localize_path(p_original_path.is_empty() ? p_path : p_original_path);
	loader.res_path = loader.local_path;
	switch (p_cache_mode) {
		case CACHE_MODE_IGNORE_DEEP:
			loader.cache_mode = CACHE_MODE_IGNORE;
			loader.cache_mode_for_external = CACHE_MODE_IGNORE_DEEP;
			break;
		case CACHE_MODE_REPLACE_DEEP:
			loader.cache_mode = CACHE_MODE_REPLACE;
			loader.cache_mode_for_external = CACHE_MODE_REPLACE_DEEP;
			break;
		default:
			loader.cache_mode = p_cache_mode;
			loader.cache_mode_for_external = CACHE_MODE_REUSE;
			break;
	}
	loader.use_sub_threads = p_use_sub_threads;
	loader.progress = r_progress;
	const Error err = loader.load_from_root(root);
	if (r_error) {
		*r_error = err;
	}
	if (err != OK) {
		loader._printerr();
		return Ref<Resource>();
	}
	return loader.resource;
}

void ResourceFormatLoaderLMres::get_recognized_extensions(List<String> *p_extensions) const {
	p_extensions->push_back("lmres");
	p_extensions->push_back("lmscn");
}

void ResourceFormatLoaderLMres::get_recognized_extensions_for_type(const String &p_type, List<String> *p_extensions) const {
	if (p_type.is_empty()) {
		get_recognized_extensions(p_extensions);
		return;
	}
	if (ClassDB::is_parent_class("PackedScene", p_type)) {
		p_extensions->push_back("lmscn");
	}
	if (p_type != "PackedScene") {
		p_extensions->push_back("lmres");
	}
}

bool ResourceFormatLoaderLMres::handles_type(const String &p_type) const {
	// Every resource class (the base included) can be stored in this format.
	return ClassDB::is_parent_class(p_type, "Resource");
}

void ResourceFormatLoaderLMres::get_classes_used(const String &p_path, HashSet<StringName> *r_classes) {
	Dictionary root;
	String error_text;
	int error_line = 0;
	if (!_lmres_read_root(p_path, root, error_text, error_line)) {
		return;
	}
	const Dictionary main = resource_section(root);
	if (main.has(LMRES_RESOURCE_TYPE_KEY)) {
		r_classes->insert(StringName(String(main[LMRES_RESOURCE_TYPE_KEY])));
	}
	const Array subs = array_of(root, LMRES_SUB_RESOURCES_KEY);
	for (int i = 0; i < subs.size(); i++) {
		const Dictionary s = dictionary_of(subs[i]);
		if (s.has(LMRES_RESOURCE_TYPE_KEY)) {
			r_classes->insert(StringName(String(s[LMRES_RESOURCE_TYPE_KEY])));
		}
	}
}

String ResourceFormatLoaderLMres::get_resource_type(const String &p_path) const {
	const String ext = lower_extension(p_path);
	if (ext != "lmres" && ext != "lmscn") {
		return String();
	}
	Dictionary root;
	String error_text;
	int error_line = 0;
	if (!_lmres_read_root(p_path, root, error_text, error_line)) {
		if (FileAccess::exists(p_path)) {
			ERR_PRINT(vformat("%s:%d - Parse Error: %s.", p_path, error_line, error_text));
		}
		return String();
	}
	if (ext == "lmscn") {
		return "PackedScene";
	}
	const Dictionary main = resource_section(root);
	if (!main.has(LMRES_RESOURCE_TYPE_KEY)) {
		return String();
	}
	return ClassDB::get_compatibility_remapped_class(String(main[LMRES_RESOURCE_TYPE_KEY]));
}

String ResourceFormatLoaderLMres::get_resource_script_class(const String &p_path) const {
	if (!is_lm_extension(p_path)) {
		return String();
	}
	Dictionary root;
	String error_text;
	int error_line = 0;
	if (!_lmres_read_root(p_path, root, error_text, error_line)) {
		return String();
	}
	return resource_section(root).get(LMRES_RESOURCE_SCRIPT_CLASS_KEY, String());
}

int64_t ResourceFormatLoaderLMres::get_resource_uid(const String &p_path) const {
	if (!is_lm_extension(p_path)) {
		return ResourceUID::INVALID_ID;
	}
	Dictionary root;
	String error_text;
	int error_line = 0;
	if (!_lmres_read_root(p_path, root, error_text, error_line)) {
		return ResourceUID::INVALID_ID;
	}
	const Dictionary main = resource_section(root);
	if (!main.has(LMRES_RESOURCE_UID_KEY)) {
		return ResourceUID::INVALID_ID;
	}
	return ResourceUID::get_singleton()->text_to_id(main[LMRES_RESOURCE_UID_KEY]);
}

bool ResourceFormatLoaderLMres::has_custom_uid_support() const {
	return true;
}

void ResourceFormatLoaderLMres::get_dependencies(const String &p_path, List<String> *p_dependencies, bool p_add_types) {
	Dictionary root;
	String error_text;
	int error_line = 0;
	if (!_lmres_read_root(p_path, root, error_text, error_line)) {
		return;
	}
	const Array exts = array_of(root, LMRES_EXT_RESOURCES_KEY);
	for (int i = 0; i < exts.size(); i++) {
		const Dictionary e = dictionary_of(exts[i]);
		if (!e.has(LMRES_RESOURCE_PATH_KEY)) {
			continue;
		}
		String dep = e[LMRES_RESOURCE_PATH_KEY];
		if (p_add_types && e.has(LMRES_RESOURCE_TYPE_KEY)) {
			dep += "::" + String(e[LMRES_RESOURCE_TYPE_KEY]);
		}
		p_dependencies->push_back(dep);
	}
}

Error ResourceFormatLoaderLMres::rename_dependencies(const String &p_path, const HashMap<String, String> &p_map) {
	Dictionary root;
	String error_text;
	int error_line = 0;
	if (!_lmres_read_root(p_path, root, error_text, error_line)) {
		return ERR_PARSE_ERROR;
	}
	Array exts = array_of(root, LMRES_EXT_RESOURCES_KEY);
	bool changed = false;
	for (int i = 0; i < exts.size(); i++) {
		Dictionary e = dictionary_of(exts[i]);
		if (!e.has(LMRES_RESOURCE_PATH_KEY)) {
			continue;
		}
		const String *to = p_map.getptr(String(e[LMRES_RESOURCE_PATH_KEY]));
		if (to) {
			e[LMRES_RESOURCE_PATH_KEY] = *to;
			changed = true;
		}
	}
	if (!changed) {
		return OK;
	}
	root[LMRES_EXT_RESOURCES_KEY] = exts;
	return _lmres_write_replacing(p_path, ".depren", root);
}
