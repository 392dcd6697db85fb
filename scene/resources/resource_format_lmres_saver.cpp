#include "scene/resources/resource_format_lmres.h"

#include "core/io/project_paths.h"
#include "core/io/missing_resource.h"
#include "core/io/resource_uid.h"
#include "core/object/class_db.h"
#include "core/object/script_language.h"

namespace {

String _resource_get_class(const Ref<Resource> &p_resource) {
	Ref<MissingResource> missing = p_resource;
	if (missing.is_valid()) {
		return missing->get_original_class();
	}
	return p_resource->get_class();
}

bool is_packed_scene(const Ref<Resource> &p_resource) {
	return ClassDB::is_parent_class(p_resource->get_class_name(), "PackedScene");
}

// The value a property has when this file does not set it: the script's
// default, else the class default; nil when there is none.
Variant property_default(const Ref<Resource> &p_resource, const StringName &p_name) {
	const Ref<Script> script = p_resource->get_script();
	if (script.is_valid()) {
		Variant value;
		if (script->get_property_default_value(p_name, value)) {
			return value;
		}
	}
	bool valid = false;
	return ClassDB::class_get_default_property_value(p_resource->get_class_name(), p_name, &valid);
}

struct PropertyNameLess {
	bool operator()(const PropertyInfo &p_a, const PropertyInfo &p_b) const { return String(p_a.name) < String(p_b.name); }
};

} // namespace

bool ResourceFormatSaverLMresInstance::NonPersistentKey::operator<(const NonPersistentKey &p_key) const {
	if (base == p_key.base) {
		return property < p_key.property;
	}
	return base.ptr() < p_key.base.ptr();
}

void ResourceFormatSaverLMresInstance::_add_external(const Ref<Resource> &p_resource) {
	external_resources[p_resource] = itos(external_resources.size() + 1) + "_" + Resource::generate_scene_unique_id();
}

void ResourceFormatSaverLMresInstance::_find_resources(const Variant &p_variant, bool p_main) {
	switch (p_variant.get_type()) {
		case Variant::OBJECT: {
			const Ref<Resource> res = p_variant;
			if (res.is_null() || external_resources.has(res) || bool(res->get_meta("_skip_save_", false))) {
				return;
			}
			if (p_main || bundle_resources || res->is_built_in()) {
				if (resource_set.has(res)) {
					return;
				}
				resource_set.insert(res);
				List<PropertyInfo> property_list;
				res->get_property_list(&property_list);
				property_list.sort_custom<PropertyNameLess>();
				for (const PropertyInfo &pi : property_list) {
					if (!(pi.usage & PROPERTY_USAGE_STORAGE)) {
						continue;
					}
					const Variant value = res->get(pi.name);
					if (pi.usage & PROPERTY_USAGE_RESOURCE_NOT_PERSISTENT) {
						NonPersistentKey key;
						key.base = res;
						key.property = pi.name;
						non_persistent_map[key] = value;
						const Ref<Resource> sres = value;
						if (sres.is_valid()) {
							resource_set.insert(sres);
							saved_resources.push_back(sres);
						} else {
							_find_resources(value);
						}
					} else {
						_find_resources(value);
					}
				}
				saved_resources.push_back(res);
			} else {
				if (res->get_path() == local_path) {
					ERR_PRINT("Circular reference to resource being saved found: '" + local_path + "' will be null next time it's loaded.");
					return;
				}
				_add_external(res);
			}
		} break;
		case Variant::DICTIONARY: {
			const Dictionary d = p_variant;
			_find_resources(d.get_typed_key_script());
			_find_resources(d.get_typed_value_script());
			for (const KeyValue<Variant, Variant> &kv : d) {
				_find_resources(kv.key);
				_find_resources(kv.value);
			}
		} break;
		case Variant::ARRAY: {
			const Array a = p_variant;
			_find_resources(a.get_typed_script());
			for (int i = 0; i < a.size(); i++) {
				_find_resources(a[i]);
			}
		} break;
		default:
			break;
	}
}

Dictionary ResourceFormatSaverLMresInstance::_encode_properties(const Ref<Resource> &p_resource) {
	const Dictionary missing = p_resource->get_meta("_missing_resources", Dictionary());
	Dictionary props;
	List<PropertyInfo> property_list;
	p_resource->get_property_list(&property_list);
	for (const PropertyInfo &pi : property_list) {
		if (!ResourceSaver::is_saved_property(pi, missing, skip_editor)) {
			continue;
		}
		Variant value;
		if (pi.usage & PROPERTY_USAGE_RESOURCE_NOT_PERSISTENT) {
			NonPersistentKey key;
			key.base = p_resource;
			key.property = pi.name;
			const RBMap<NonPersistentKey, Variant>::Element *found = non_persistent_map.find(key);
			if (found) {
				value = found->get();
			}
		} else {
			value = p_resource->get(pi.name);
		}
		if (pi.type == Variant::OBJECT && missing.has(pi.name)) {
			const Ref<Resource> res = value;
			if (res.is_null()) {
				value = missing[pi.name];
			}
		}
		Variant default_value;
		if (pi.name != "script") {
			default_value = property_default(p_resource, pi.name);
		}
		if (default_value.get_type() != Variant::NIL && bool(Variant::evaluate(Variant::OP_EQUAL, value, default_value))) {
			continue;
		}
		if (pi.type == Variant::OBJECT && value.is_zero() && !(pi.usage & PROPERTY_USAGE_STORE_IF_NULL)) {
			continue;
		}
		props[pi.name] = _encode_variant(value, external_resources, internal_resources, local_path);
	}
	return props;
}

Error ResourceFormatSaverLMresInstance::save(const String &p_path, const Ref<Resource> &p_resource, uint32_t p_flags) {
	ERR_FAIL_COND_V(p_resource.is_null(), ERR_INVALID_PARAMETER);
	const bool scene = is_packed_scene(p_resource);
	if (!p_path.ends_with(scene ? ".lmscn" : ".lmres")) {
		return ERR_FILE_UNRECOGNIZED;
	}

	local_path = ProjectPaths::localize_path(p_path);
	bundle_resources = p_flags & ResourceSaver::FLAG_BUNDLE_RESOURCES;
	skip_editor = p_flags & ResourceSaver::FLAG_OMIT_EDITOR_PROPERTIES;
	takeover_paths = (p_flags & ResourceSaver::FLAG_REPLACE_SUBRESOURCE_PATHS) && p_path.begins_with("res://");

	if (scene) {
		_find_scene_resources(p_resource);
		resource_set.insert(p_resource);
		saved_resources.push_back(p_resource);
	} else {
		_find_resources(p_resource, true);
	}

	// Ext ids: keep the id each resource already has in this file when it is
	// free, else keep the count and draw a fresh suffix.
	HashSet<String> used_ext_ids;
	for (KeyValue<Ref<Resource>, String> &E : external_resources) {
		const String stored = E.key->get_id_for_path(local_path);
		if (stored.is_empty() || used_ext_ids.has(stored)) {
			const int sep = E.value.find_char('_');
			E.value = sep >= 0 ? E.value.substr(0, sep + 1) : String();
		} else {
			E.value = stored;
			used_ext_ids.insert(stored);
		}
	}
	for (KeyValue<Ref<Resource>, String> &E : external_resources) {
		if (used_ext_ids.has(E.value)) {
			continue;
		}
		String id;
		do {
			id = E.value + Resource::generate_scene_unique_id();
		} while (used_ext_ids.has(id));
		used_ext_ids.insert(id);
		E.value = id;
		E.key->set_id_for_path(local_path, id);
	}

	Vector<Ref<Resource>> sorted_ext;
	for (const KeyValue<Ref<Resource>, String> &E : external_resources) {
		sorted_ext.push_back(E.key);
	}
	struct ExternalResourceSort {
		const HashMap<Ref<Resource>, String> *ids;
		bool operator()(const Ref<Resource> &p_a, const Ref<Resource> &p_b) const { return (*ids)[p_a].naturalnocasecmp_to((*ids)[p_b]) < 0; }
	};
	SortArray<Ref<Resource>, ExternalResourceSort> sorter;
	sorter.compare.ids = &external_resources;
	sorter.sort(sorted_ext.ptrw(), sorted_ext.size());

	Array ext_entries;
	for (const Ref<Resource> &res : sorted_ext) {
		Dictionary e;
		e[LMRES_RESOURCE_ID_KEY] = external_resources[res];
		e[LMRES_RESOURCE_TYPE_KEY] = res->get_save_class();
		e[LMRES_RESOURCE_PATH_KEY] = res->get_path();
		const int64_t uid = ResourceSaver::get_resource_id_for_path(res->get_path(), false);
		if (uid != ResourceUID::INVALID_ID) {
			e[LMRES_RESOURCE_UID_KEY] = ResourceUID::get_singleton()->id_to_text(uid);
		}
		ext_entries.push_back(e);
	}

	HashSet<String> used_sub_ids;
	for (List<Ref<Resource>>::Element *E = saved_resources.front(); E && E->next(); E = E->next()) {
		const Ref<Resource> &res = E->get();
		if (!res->is_built_in() || res->get_scene_unique_id().is_empty()) {
			continue;
		}
		if (used_sub_ids.has(res->get_scene_unique_id())) {
			res->set_scene_unique_id("");
		} else {
			used_sub_ids.insert(res->get_scene_unique_id());
		}
	}

	Array sub_entries;
	for (List<Ref<Resource>>::Element *E = saved_resources.front(); E && E->next(); E = E->next()) {
		const Ref<Resource> &res = E->get();
		if (!resource_set.has(res)) {
			ERR_PRINT("Resource listed for saving was not discovered; skipped.");
			continue;
		}
		String id = res->get_scene_unique_id();
		if (id.is_empty()) {
			do {
				id = _resource_get_class(res) + "_" + Resource::generate_scene_unique_id();
			} while (used_sub_ids.has(id));
			res->set_scene_unique_id(id);
			used_sub_ids.insert(id);
		}
		internal_resources[res] = id;
		if (takeover_paths) {
			res->set_path(p_path + "::" + id, true);
		}
		Dictionary s;
		s[LMRES_RESOURCE_ID_KEY] = id;
		s[LMRES_RESOURCE_TYPE_KEY] = _resource_get_class(res);
		s[LMRES_RESOURCE_PROPS_KEY] = _encode_properties(res);
		sub_entries.push_back(s);
		res->set_edited(false);
	}

	Dictionary root;
	root[LMRES_VERSION_KEY] = LMRES_FORMAT_VERSION;
	root[LMRES_EXT_RESOURCES_KEY] = ext_entries;
	root[LMRES_SUB_RESOURCES_KEY] = sub_entries;
	if (p_resource->has_meta(LMRES_ANNOTATIONS_META)) {
		root[LMRES_ANNOTATIONS_KEY] = p_resource->get_meta(LMRES_ANNOTATIONS_META);
	}

	Dictionary main;
	main[LMRES_RESOURCE_TYPE_KEY] = _resource_get_class(p_resource);
	const Ref<Script> script = p_resource->get_script();
	if (script.is_valid() && !String(script->get_global_name()).is_empty()) {
		main[LMRES_RESOURCE_SCRIPT_CLASS_KEY] = String(script->get_global_name());
	}
	const int64_t uid = ResourceSaver::get_resource_id_for_path(local_path, true);
	if (uid != ResourceUID::INVALID_ID) {
		main[LMRES_RESOURCE_UID_KEY] = ResourceUID::get_singleton()->id_to_text(uid);
	}
	if (scene) {
		main[LMRES_SCENE_KEY] = _encode_scene(p_resource);
	} else {
		main[LMRES_RESOURCE_PROPS_KEY] = _encode_properties(p_resource);
	}
	root[LMRES_RESOURCE_KEY] = main;

	return _lmres_write_replacing(p_path, ".tmp", root);
}

Error ResourceFormatSaverLMres::save(const Ref<Resource> &p_resource, const String &p_path, uint32_t p_flags) {
	ResourceFormatSaverLMresInstance saver;
	return saver.save(p_path, p_resource, p_flags);
}

Error ResourceFormatSaverLMres::set_uid(const String &p_path, int64_t p_uid) {
	const String ext = p_path.get_extension().to_lower();
	if (ext != "lmres" && ext != "lmscn") {
		return ERR_FILE_UNRECOGNIZED;
	}
	Dictionary root;
	String error_text;
	int error_line = 0;
	if (!_lmres_read_root(p_path, root, error_text, error_line)) {
		return ERR_PARSE_ERROR;
	}
	const Variant main_v = root.get(LMRES_RESOURCE_KEY, Variant());
	if (main_v.get_type() != Variant::DICTIONARY) {
		return ERR_PARSE_ERROR;
	}
	Dictionary main = main_v;
	main[LMRES_RESOURCE_UID_KEY] = ResourceUID::get_singleton()->id_to_text(p_uid);
	root[LMRES_RESOURCE_KEY] = main;
	return _lmres_write_replacing(ProjectPaths::localize_path(p_path), ".uidren", root);
}

bool ResourceFormatSaverLMres::recognize(const Ref<Resource> &p_resource) const {
	return true;
}

void ResourceFormatSaverLMres::get_recognized_extensions(const Ref<Resource> &p_resource, List<String> *p_extensions) const {
	if (p_resource.is_valid() && is_packed_scene(p_resource)) {
		p_extensions->push_back("lmscn");
	} else {
		p_extensions->push_back("lmres");
	}
}
