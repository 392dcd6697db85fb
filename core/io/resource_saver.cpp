#include "core/io/resource_saver.h"

#include "core/error/error_macros.h"
#include "core/io/file_access.h"
#include "core/io/resource_format_registry.h"
#include "core/io/resource_loader.h"
#include "core/object/class_db.h"
#include "core/object/script_language.h"

/* ResourceFormatSaver */

Error ResourceFormatSaver::save(const Ref<Resource> &p_resource, const String &p_path, uint32_t p_flags) {
	Error err = ERR_METHOD_NOT_FOUND;
	GDVIRTUAL_CALL(_save, p_resource, p_path, p_flags, err);
	return err;
}

Error ResourceFormatSaver::set_uid(const String &p_path, int64_t p_uid) {
	Error err = ERR_FILE_UNRECOGNIZED;
	GDVIRTUAL_CALL(_set_uid, p_path, p_uid, err);
	return err;
}

bool ResourceFormatSaver::recognize(const Ref<Resource> &p_resource) const {
	bool success = false;
	GDVIRTUAL_CALL(_recognize, p_resource, success);
	return success;
}

void ResourceFormatSaver::get_recognized_extensions(const Ref<Resource> &p_resource, List<String> *p_extensions) const {
	Vector<String> ret;
	if (GDVIRTUAL_CALL(_get_recognized_extensions, p_resource, ret)) {
		for (int i = 0; i < ret.size(); i++) {
			p_extensions->push_back(ret[i]);
		}
	}
}

bool ResourceFormatSaver::recognize_path(const Ref<Resource> &p_resource, const String &p_path) const {
	bool ret = false;
	if (GDVIRTUAL_CALL(_recognize_path, p_resource, p_path, ret)) {
		return ret;
	}

	const String extension = p_path.get_extension();

	List<String> extensions;
	get_recognized_extensions(p_resource, &extensions);
	for (const String &E : extensions) {
		if (E.nocasecmp_to(extension) == 0) {
			return true;
		}
	}
	return false;
}

void ResourceFormatSaver::_bind_methods() {
	GDVIRTUAL_BIND(_save, "resource", "path", "flags");
	GDVIRTUAL_BIND(_set_uid, "path", "uid");
	GDVIRTUAL_BIND(_recognize, "resource");
	GDVIRTUAL_BIND(_get_recognized_extensions, "resource");
	GDVIRTUAL_BIND(_recognize_path, "resource", "path");
}

/* ResourceSaver */

Ref<ResourceFormatSaver> ResourceSaver::saver[ResourceSaver::MAX_SAVERS];
int ResourceSaver::saver_count = 0;
bool ResourceSaver::timestamp_on_save = false;
ResourceSaver::ResourceSavedCallback ResourceSaver::save_callback = nullptr;
ResourceSaver::ResourceSaverGetResourceIDForPath ResourceSaver::save_get_id_for_path = nullptr;

Error ResourceSaver::save(const Ref<Resource> &p_resource, const String &p_path, uint32_t p_flags) {
	ERR_FAIL_COND_V_MSG(p_resource.is_null(), ERR_INVALID_PARAMETER, vformat("Can't save empty resource to path '%s'.", p_path));
	const String path = !p_path.is_empty() ? p_path : p_resource->get_path();
	ERR_FAIL_COND_V_MSG(path.is_empty(), ERR_INVALID_PARAMETER, "Can't save resource to empty path. Provide non-empty path or a Resource with non-empty resource_path.");

	Error err = ERR_FILE_UNRECOGNIZED;
	for (int i = 0; i < saver_count; i++) {
		if (!saver[i]->recognize(p_resource)) {
			continue;
		}
		if (!saver[i]->recognize_path(p_resource, path)) {
			continue;
		}

		const String old_path = p_resource->get_path();
		const String local_path = ResourceLoader::_validate_local_path(path);

		if (p_flags & FLAG_CHANGE_PATH) {
			p_resource->set_path(local_path);
		}

		err = saver[i]->save(p_resource, path, p_flags);

		if (err == OK) {
			p_resource->set_edited(false);
			if (timestamp_on_save) {
				p_resource->set_last_modified_time(FileAccess::get_modified_time(path));
			}
			if (p_flags & FLAG_CHANGE_PATH) {
				p_resource->set_path(old_path);
			}
			if (save_callback && path.begins_with("res://")) {
				save_callback(p_resource, path);
			}
			return OK;
		}
	}

	return err;
}

Error ResourceSaver::set_uid(const String &p_path, int64_t p_uid) {
	ERR_FAIL_COND_V_MSG(p_path.is_empty(), ERR_INVALID_PARAMETER, "Can't update UID to empty path. Provide non-empty path.");

	Error err = ERR_FILE_UNRECOGNIZED;
	for (int i = 0; i < saver_count; i++) {
		err = saver[i]->set_uid(p_path, p_uid);
		if (err == OK) {
			break;
		}
	}
	return err;
}

void ResourceSaver::get_recognized_extensions(const Ref<Resource> &p_resource, List<String> *p_extensions) {
	ERR_FAIL_COND_MSG(p_resource.is_null(), "It's not a reference to a valid Resource object.");
	for (int i = 0; i < saver_count; i++) {
		saver[i]->get_recognized_extensions(p_resource, p_extensions);
	}
}

void ResourceSaver::add_resource_format_saver(const Ref<ResourceFormatSaver> &p_format_saver, bool p_at_front) {
	ERR_FAIL_COND_MSG(p_format_saver.is_null(), "It's not a reference to a valid ResourceFormatSaver object.");
	ERR_FAIL_COND(saver_count >= MAX_SAVERS);

	resource_format_registry::insert(saver, saver_count, p_format_saver, p_at_front);
}

void ResourceSaver::remove_resource_format_saver(const Ref<ResourceFormatSaver> &p_format_saver) {
	ERR_FAIL_COND_MSG(p_format_saver.is_null(), "It's not a reference to a valid ResourceFormatSaver object.");

	const int i = resource_format_registry::find(saver, saver_count, p_format_saver);
	ERR_FAIL_COND(i >= saver_count);
	resource_format_registry::remove_at(saver, saver_count, i);
}

int64_t ResourceSaver::get_resource_id_for_path(const String &p_path, bool p_generate) {
	if (save_get_id_for_path) {
		return save_get_id_for_path(p_path, p_generate);
	}
	return -1;
}

/* Savers written as scripts */

Ref<ResourceFormatSaver> ResourceSaver::_find_custom_resource_format_saver(const String &p_script_path) {
	return resource_format_registry::find_by_script(saver, saver_count, p_script_path);
}

bool ResourceSaver::add_custom_resource_format_saver(const String &p_script_path) {
	if (_find_custom_resource_format_saver(p_script_path).is_valid()) {
		return false;
	}

	Object *obj = nullptr;
	if (!resource_format_registry::instantiate_scripted(p_script_path, "ResourceFormatSaver", "saver", obj)) {
		return false;
	}
	ResourceSaver::add_resource_format_saver(Ref<ResourceFormatSaver>(Object::cast_to<ResourceFormatSaver>(obj)));
	return true;
}

void ResourceSaver::add_custom_savers() {
	static const StringName custom_saver_base_class = "ResourceFormatSaver";
	for (const String &path : resource_format_registry::global_class_paths(custom_saver_base_class)) {
		add_custom_resource_format_saver(path);
	}
}

void ResourceSaver::remove_custom_savers() {
	for (const Ref<ResourceFormatSaver> &custom : resource_format_registry::scripted(saver, saver_count)) {
		remove_resource_format_saver(custom);
	}
}

bool ResourceSaver::is_saved_property(const PropertyInfo &p_property, const Dictionary &p_missing, bool p_skip_editor) {
	if (p_skip_editor && p_property.name.begins_with("__editor")) {
		return false;
	}
	if (p_property.name == "metadata/_missing_resources") {
		return false;
	}
	return (p_property.usage & PROPERTY_USAGE_STORAGE) || p_missing.has(p_property.name);
}
