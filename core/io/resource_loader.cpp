#include "core/io/resource_loader.h"

#include "core/config/engine.h"
#include "core/error/error_macros.h"
#include "core/io/file_access.h"
#include "core/io/resource_format_registry.h"
#include "core/io/project_paths.h"
#include "core/object/class_db.h"
#include "core/object/script_language.h"
#include "core/string/print_string.h"
#include "core/variant/dictionary.h"


namespace {

// "uid://" and base-34 digits, most significant first; -1 when not a UID text.
int64_t uid_text_to_id(const String &p_text) {
	if (!p_text.begins_with("uid://") || p_text == "uid://<invalid>") {
		return -1;
	}
	uint64_t uid = 0;
	for (int i = 6; i < p_text.length(); i++) {
		const char32_t c = p_text[i];
		uint64_t value;
		if (c >= 'a' && c <= 'z') {
			value = c - 'a';
		} else if (c >= '0' && c <= '9') {
			value = c - '0' + 25;
		} else {
			return -1;
		}
		uid = uid * 34 + value;
	}
	return int64_t(uid & 0x7FFFFFFFFFFFFFFFULL);
}

bool is_ignoring_mode(ResourceFormatLoader::CacheMode p_mode) {
	return p_mode == ResourceFormatLoader::CACHE_MODE_IGNORE || p_mode == ResourceFormatLoader::CACHE_MODE_IGNORE_DEEP;
}

bool is_replacing_mode(ResourceFormatLoader::CacheMode p_mode) {
	return p_mode == ResourceFormatLoader::CACHE_MODE_REPLACE || p_mode == ResourceFormatLoader::CACHE_MODE_REPLACE_DEEP;
}

} // namespace

/* ResourceFormatLoader */

Ref<Resource> ResourceFormatLoader::load(const String &p_path, const String &p_original_path, Error *r_error, bool p_use_sub_threads, float *r_progress, CacheMode p_cache_mode) {
	Variant res;
	if (!GDVIRTUAL_CALL(_load, p_path, p_original_path, p_use_sub_threads, int(p_cache_mode), res)) {
		return Ref<Resource>();
	}

	if (res.get_type() == Variant::INT) {
		// An integer is an error code.
		if (r_error) {
			*r_error = (Error)res.operator int64_t();
		}
		return Ref<Resource>();
	}
	if (r_error) {
		*r_error = OK;
	}
	return Ref<Resource>(res);
}

bool ResourceFormatLoader::exists(const String &p_path) const {
	bool success = false;
	if (GDVIRTUAL_CALL(_exists, p_path, success)) {
		return success;
	}
	return FileAccess::exists(p_path);
}

void ResourceFormatLoader::get_recognized_extensions(List<String> *p_extensions) const {
	Vector<String> ret;
	if (GDVIRTUAL_CALL(_get_recognized_extensions, ret)) {
		for (int i = 0; i < ret.size(); i++) {
			p_extensions->push_back(ret[i]);
		}
	}
}

bool ResourceFormatLoader::handles_type(const String &p_type) const {
	bool success = false;
	GDVIRTUAL_CALL(_handles_type, p_type, success);
	return success;
}

String ResourceFormatLoader::get_resource_type(const String &p_path) const {
	String ret;
	GDVIRTUAL_CALL(_get_resource_type, p_path, ret);
	return ret;
}

String ResourceFormatLoader::get_resource_script_class(const String &p_path) const {
	String ret;
	GDVIRTUAL_CALL(_get_resource_script_class, p_path, ret);
	return ret;
}

bool ResourceFormatLoader::has_custom_uid_support() const {
	return GDVIRTUAL_IS_OVERRIDDEN(_get_resource_uid);
}

void ResourceFormatLoader::get_dependencies(const String &p_path, List<String> *p_dependencies, bool p_add_types) {
	Vector<String> deps;
	if (GDVIRTUAL_CALL(_get_dependencies, p_path, p_add_types, deps)) {
		for (int i = 0; i < deps.size(); i++) {
			p_dependencies->push_back(deps[i]);
		}
	}
}

Error ResourceFormatLoader::rename_dependencies(const String &p_path, const HashMap<String, String> &p_map) {
	Dictionary deps_dict;
	for (const KeyValue<String, String> &E : p_map) {
		deps_dict[E.key] = E.value;
	}

	Error err = OK;
	GDVIRTUAL_CALL(_rename_dependencies, p_path, deps_dict, err);
	return err;
}

void ResourceFormatLoader::get_recognized_extensions_for_type(const String &p_type, List<String> *p_extensions) const {
	if (p_type.is_empty() || handles_type(p_type)) {
		get_recognized_extensions(p_extensions);
	}
}

bool ResourceFormatLoader::recognize_path(const String &p_path, const String &p_for_type) const {
	bool ret = false;
	if (GDVIRTUAL_CALL(_recognize_path, p_path, p_for_type, ret)) {
		return ret;
	}

	List<String> extensions;
	if (p_for_type.is_empty()) {
		get_recognized_extensions(&extensions);
	} else {
		get_recognized_extensions_for_type(p_for_type, &extensions);
	}

	for (const String &E : extensions) {
		const String ext = !E.begins_with(".") ? "." + E : E;
		const int len = ext.length();
		if (p_path.length() < len) {
			continue;
		}
		if (p_path.right(len).nocasecmp_to(ext) == 0) {
			return true;
		}
	}
	return false;
}

void ResourceFormatLoader::get_classes_used(const String &p_path, HashSet<StringName> *r_classes) {
	Vector<String> ret;
	if (GDVIRTUAL_CALL(_get_classes_used, p_path, ret)) {
		for (int i = 0; i < ret.size(); i++) {
			r_classes->insert(ret[i]);
		}
		return;
	}

	const String type = get_resource_type(p_path);
	if (!type.is_empty()) {
		r_classes->insert(type);
	}
}

int64_t ResourceFormatLoader::get_resource_uid(const String &p_path) const {
	if (has_custom_uid_support()) {
		int64_t uid = -1;
		GDVIRTUAL_CALL(_get_resource_uid, p_path, uid);
		return uid;
	}

	Ref<FileAccess> f = FileAccess::open(p_path + ".uid", FileAccess::READ);
	if (f.is_null()) {
		return -1;
	}
	return uid_text_to_id(f->get_line());
}

void ResourceFormatLoader::_bind_methods() {
	BIND_ENUM_CONSTANT(CACHE_MODE_IGNORE);
	BIND_ENUM_CONSTANT(CACHE_MODE_REUSE);
	BIND_ENUM_CONSTANT(CACHE_MODE_REPLACE);
	BIND_ENUM_CONSTANT(CACHE_MODE_IGNORE_DEEP);
	BIND_ENUM_CONSTANT(CACHE_MODE_REPLACE_DEEP);

	GDVIRTUAL_BIND(_get_recognized_extensions);
	GDVIRTUAL_BIND(_recognize_path, "path", "type");
	GDVIRTUAL_BIND(_handles_type, "type");
	GDVIRTUAL_BIND(_get_resource_type, "path");
	GDVIRTUAL_BIND(_get_resource_script_class, "path");
	GDVIRTUAL_BIND(_get_resource_uid, "path");
	GDVIRTUAL_BIND(_get_dependencies, "path", "add_types");
	GDVIRTUAL_BIND(_rename_dependencies, "path", "renames");
	GDVIRTUAL_BIND(_exists, "path");
	GDVIRTUAL_BIND(_get_classes_used, "path");
	GDVIRTUAL_BIND(_load, "path", "original_path", "use_sub_threads", "cache_mode");
}

/* ResourceLoader */

Ref<ResourceFormatLoader> ResourceLoader::loader[ResourceLoader::MAX_LOADERS];
int ResourceLoader::loader_count = 0;
bool ResourceLoader::timestamp_on_load = false;
ResourceLoader::ResourceLoadedCallback ResourceLoader::_loaded_callback = nullptr;
bool ResourceLoader::create_missing_resources_if_class_unavailable = false;
bool ResourceLoader::abort_on_missing_resource = true;
ResourceLoader::DependencyErrorNotify ResourceLoader::dep_err_notify = nullptr;
ResourceLoader::ErrorNotify ResourceLoader::err_notify = nullptr;
ResourceLoader::ImportFunc ResourceLoader::import = nullptr;

thread_local int ResourceLoader::load_nesting = 0;
thread_local Vector<String> ResourceLoader::load_paths_stack;
thread_local HashMap<int, HashMap<String, Ref<Resource>>> ResourceLoader::res_ref_overrides;

void ResourceLoader::add_resource_format_loader(const Ref<ResourceFormatLoader> &p_format_loader, bool p_at_front) {
	ERR_FAIL_COND(p_format_loader.is_null());
	ERR_FAIL_COND(loader_count >= MAX_LOADERS);

	resource_format_registry::insert(loader, loader_count, p_format_loader, p_at_front);
}

void ResourceLoader::remove_resource_format_loader(const Ref<ResourceFormatLoader> &p_format_loader) {
	ERR_FAIL_COND(p_format_loader.is_null());

	const int i = resource_format_registry::find(loader, loader_count, p_format_loader);
	ERR_FAIL_COND(i >= loader_count);
	resource_format_registry::remove_at(loader, loader_count, i);
}

Ref<ResourceFormatLoader> ResourceLoader::_recognizing_loader(const String &p_path) {
	for (int i = 0; i < loader_count; i++) {
		if (loader[i]->recognize_path(p_path)) {
			return loader[i];
		}
	}
	return Ref<ResourceFormatLoader>();
}

void ResourceLoader::get_recognized_extensions_for_type(const String &p_type, List<String> *p_extensions) {
	for (int i = 0; i < loader_count; i++) {
		loader[i]->get_recognized_extensions_for_type(p_type, p_extensions);
	}
}

String ResourceLoader::_validate_local_path(const String &p_path) {
	if (p_path.begins_with("uid://")) {
		String path;
		if (uid_text_to_id(p_path) != -1 && ProjectPaths::uid_to_path_func && ProjectPaths::uid_to_path_func(p_path, path)) {
			return path;
		}
		return String();
	}
	if (p_path.is_relative_path()) {
		return ("res://" + p_path).simplify_path();
	}
	// An absolute path inside the project folder becomes a "res://" path.
	const String res_path = ProjectPaths::get_resource_path();
	if (!res_path.is_empty() && !p_path.contains("://")) {
		const String simplified = p_path.simplify_path();
		const String root = res_path.ends_with("/") ? res_path : res_path + "/";
		if (simplified == res_path || simplified + "/" == root) {
			return "res://";
		}
		if (simplified.begins_with(root)) {
			return "res://" + simplified.substr(root.length());
		}
	}
	return p_path;
}

Ref<Resource> ResourceLoader::_load(const String &p_path, const String &p_original_path, const String &p_type_hint, ResourceFormatLoader::CacheMode p_cache_mode, Error *r_error, bool p_use_sub_threads, float *r_progress) {
	const String original_path = p_original_path.is_empty() ? p_path : p_original_path;

	load_nesting++;
	load_paths_stack.push_back(original_path);
	print_verbose(vformat("Loading resource: %s", p_path));

	bool found = false;
	Ref<Resource> res;
	for (int i = 0; i < loader_count; i++) {
		if (!loader[i]->recognize_path(p_path, p_type_hint)) {
			continue;
		}
		found = true;
		res = loader[i]->load(p_path, original_path, r_error, p_use_sub_threads, r_progress, p_cache_mode);
		if (res.is_valid()) {
			break;
		}
	}

	load_paths_stack.resize(load_paths_stack.size() - 1);
	res_ref_overrides.erase(load_nesting);
	load_nesting--;

	if (res.is_valid()) {
		return res;
	}

	print_verbose(vformat("Failed loading resource: %s", p_path));

	ERR_FAIL_COND_V_MSG(found, Ref<Resource>(), vformat("Failed loading resource: %s.", p_path));

	const String type = p_type_hint.is_empty() ? String("unknown") : p_type_hint;
	if (FileAccess::exists(p_path)) {
		if (r_error) {
			*r_error = ERR_FILE_UNRECOGNIZED;
		}
		ERR_FAIL_V_MSG(Ref<Resource>(), vformat("No loader found for resource: %s (expected type: %s)", p_path, type));
	}
	if (r_error) {
		*r_error = ERR_FILE_NOT_FOUND;
	}
	ERR_FAIL_V_MSG(Ref<Resource>(), vformat("Resource file not found: %s (expected type: %s)", p_path, type));
}

Ref<Resource> ResourceLoader::load(const String &p_path, const String &p_type_hint, ResourceFormatLoader::CacheMode p_cache_mode, Error *r_error) {
	if (r_error) {
		*r_error = OK;
	}

	const String local_path = _validate_local_path(p_path);
	if (local_path.is_empty()) {
		if (r_error) {
			*r_error = FAILED;
		}
	}
	ERR_FAIL_COND_V(local_path.is_empty(), Ref<Resource>());

	// A load of a path this thread is reading at this moment is cyclic.
	for (int i = 0; i < load_paths_stack.size(); i++) {
		if (load_paths_stack[i] == local_path) {
			if (r_error) {
				*r_error = ERR_BUSY;
			}
			return Ref<Resource>();
		}
	}

	if (p_cache_mode == ResourceFormatLoader::CACHE_MODE_REUSE) {
		Ref<Resource> cached = ResourceCache::get_ref(local_path);
		if (cached.is_valid()) {
			return cached;
		}
	}

	const String remapped = path_remap(local_path);
	Error err = OK;
	Ref<Resource> res = _load(remapped, remapped != local_path ? local_path : String(), p_type_hint, p_cache_mode, &err, false, nullptr);
	if (r_error) {
		*r_error = err;
	}

	const bool ignoring = is_ignoring_mode(p_cache_mode);
	if (res.is_valid()) {
		if (!ignoring) {
			Ref<Resource> cached;
			{
				MutexLock lock(ResourceCache::lock);
				cached = ResourceCache::_get_ref_locked(local_path);
				if (cached.is_null()) {
					res->set_path(local_path, false);
				}
			}
			if (cached.is_valid() && cached != res) {
				if (is_replacing_mode(p_cache_mode)) {
					cached->copy_from(res);
				}
				res = cached;
			}
		} else {
			res->set_path_cache(local_path);
		}
		res->set_edited(false);
		if (timestamp_on_load) {
			res->set_last_modified_time(FileAccess::get_modified_time(remapped));
		}
		if (_loaded_callback) {
			_loaded_callback(res, local_path);
		}
		return res;
	}

	if (!ignoring) {
		// A failed reload still gives the cached resource, with the error.
		Ref<Resource> cached = ResourceCache::get_ref(local_path);
		if (cached.is_valid()) {
			if (_loaded_callback) {
				_loaded_callback(cached, local_path);
			}
			return cached;
		}
	}
	return Ref<Resource>();
}

bool ResourceLoader::exists(const String &p_path, const String &p_type_hint) {
	const String local_path = _validate_local_path(p_path);
	if (ResourceCache::has(local_path)) {
		return true;
	}
	const String remapped = path_remap(local_path);
	for (int i = 0; i < loader_count; i++) {
		if (loader[i]->recognize_path(remapped, p_type_hint) && loader[i]->exists(remapped)) {
			return true;
		}
	}
	return false;
}

String ResourceLoader::_first_answer(String (ResourceFormatLoader::*p_query)(const String &) const, const String &p_path) {
	for (int i = 0; i < loader_count; i++) {
		const String answer = (loader[i].ptr()->*p_query)(p_path);
		if (!answer.is_empty()) {
			return answer;
		}
	}
	return String();
}

String ResourceLoader::get_resource_type(const String &p_path) {
	return _first_answer(&ResourceFormatLoader::get_resource_type, _validate_local_path(p_path));
}

int64_t ResourceLoader::get_resource_uid(const String &p_path) {
	const String local_path = _validate_local_path(p_path);
	// Without the UID table only the loaders can tell.
	for (int i = 0; i < loader_count; i++) {
		const int64_t id = loader[i]->get_resource_uid(local_path);
		if (id != -1) {
			return id;
		}
	}
	return -1;
}

bool ResourceLoader::should_create_uid_file(const String &p_path) {
	const String local_path = _validate_local_path(p_path);
	if (FileAccess::exists(local_path + ".uid")) {
		return false;
	}
	const Ref<ResourceFormatLoader> format = _recognizing_loader(local_path);
	return format.is_valid() && !format->has_custom_uid_support();
}

String ResourceLoader::get_resource_script_class(const String &p_path) {
	return _first_answer(&ResourceFormatLoader::get_resource_script_class, _validate_local_path(p_path));
}

void ResourceLoader::get_dependencies(const String &p_path, List<String> *p_dependencies, bool p_add_types) {
	const String remapped = path_remap(_validate_local_path(p_path));
	for (int i = 0; i < loader_count; i++) {
		if (loader[i]->recognize_path(remapped)) {
			loader[i]->get_dependencies(remapped, p_dependencies, p_add_types);
		}
	}
}

Error ResourceLoader::rename_dependencies(const String &p_path, const HashMap<String, String> &p_map) {
	const String remapped = path_remap(_validate_local_path(p_path));
	const Ref<ResourceFormatLoader> format = _recognizing_loader(remapped);
	return format.is_valid() ? format->rename_dependencies(remapped, p_map) : OK;
}

void ResourceLoader::get_classes_used(const String &p_path, HashSet<StringName> *r_classes) {
	const Ref<ResourceFormatLoader> format = _recognizing_loader(_validate_local_path(p_path));
	if (format.is_valid()) {
		format->get_classes_used(p_path, r_classes);
	}
}

bool ResourceLoader::is_import_valid(const String &p_path) {
	const Ref<ResourceFormatLoader> format = _recognizing_loader(path_remap(_validate_local_path(p_path)));
	return format.is_valid() && format->is_import_valid(p_path);
}

bool ResourceLoader::is_imported(const String &p_path) {
	const Ref<ResourceFormatLoader> format = _recognizing_loader(path_remap(_validate_local_path(p_path)));
	return format.is_valid() && format->is_imported(p_path);
}

String ResourceLoader::get_import_group_file(const String &p_path) {
	const Ref<ResourceFormatLoader> format = _recognizing_loader(path_remap(_validate_local_path(p_path)));
	return format.is_valid() ? format->get_import_group_file(p_path) : String();
}

/* Reference overrides */

Ref<Resource> ResourceLoader::ensure_resource_ref_override_for_outer_load(const String &p_path, const String &p_res_type) {
	ERR_FAIL_COND_V(load_nesting == 0, Ref<Resource>()); // It makes no sense to use this from nesting level 0.
	const String local_path = _validate_local_path(p_path);
	HashMap<String, Ref<Resource>> &overrides = res_ref_overrides[load_nesting - 1];
	HashMap<String, Ref<Resource>>::Iterator E = overrides.find(local_path);
	if (E) {
		return E->value;
	}

	Object *obj = ClassDB::instantiate(p_res_type);
	ERR_FAIL_NULL_V(obj, Ref<Resource>());
	Ref<Resource> res(Object::cast_to<Resource>(obj));
	if (res.is_null()) {
		memdelete(obj);
		ERR_FAIL_V_MSG(Ref<Resource>(), vformat("Class '%s' is not a resource.", p_res_type));
	}
	overrides[local_path] = res;
	return res;
}

Ref<Resource> ResourceLoader::get_resource_ref_override(const String &p_path) {
	HashMap<int, HashMap<String, Ref<Resource>>>::Iterator E = res_ref_overrides.find(load_nesting);
	if (!E) {
		return Ref<Resource>();
	}
	HashMap<String, Ref<Resource>>::Iterator F = E->value.find(p_path);
	if (!F) {
		return Ref<Resource>();
	}
	return F->value;
}

/* Loaders written as scripts */

Ref<ResourceFormatLoader> ResourceLoader::_find_custom_resource_format_loader(const String &p_script_path) {
	return resource_format_registry::find_by_script(loader, loader_count, p_script_path);
}

bool ResourceLoader::add_custom_resource_format_loader(const String &p_script_path) {
	if (_find_custom_resource_format_loader(p_script_path).is_valid()) {
		return false;
	}

	Object *obj = nullptr;
	if (!resource_format_registry::instantiate_scripted(p_script_path, "ResourceFormatLoader", "loader", obj)) {
		return false;
	}
	ResourceLoader::add_resource_format_loader(Ref<ResourceFormatLoader>(Object::cast_to<ResourceFormatLoader>(obj)));
	return true;
}

void ResourceLoader::add_custom_loaders() {
	static const StringName custom_loader_base_class = "ResourceFormatLoader";
	for (const String &path : resource_format_registry::global_class_paths(custom_loader_base_class)) {
		add_custom_resource_format_loader(path);
	}
}

void ResourceLoader::remove_custom_loaders() {
	for (const Ref<ResourceFormatLoader> &custom : resource_format_registry::scripted(loader, loader_count)) {
		remove_resource_format_loader(custom);
	}
}
