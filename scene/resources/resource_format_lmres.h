#pragma once

#include "core/io/resource_loader.h"
#include "core/io/resource_saver.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/list.h"
#include "core/templates/rb_map.h"

// Keys of the LM document layer.
#define LMRES_VERSION_KEY "lmres_version"
#define LMRES_RESOURCE_KEY "resource"
#define LMRES_EXT_RESOURCES_KEY "ext_resources"
#define LMRES_SUB_RESOURCES_KEY "sub_resources"
#define LMRES_ANNOTATIONS_KEY "annotations"
#define LMRES_RESOURCE_TYPE_KEY "type"
#define LMRES_RESOURCE_ID_KEY "id"
#define LMRES_RESOURCE_PATH_KEY "path"
#define LMRES_RESOURCE_UID_KEY "uid"
#define LMRES_RESOURCE_SCRIPT_CLASS_KEY "script_class"
#define LMRES_RESOURCE_PROPS_KEY "props"
#define LMRES_SCENE_KEY "scene"
#define LMRES_SCENE_NODES_KEY "nodes"
#define LMRES_SCENE_NODE_PROPERTIES_KEY "properties"
#define LMRES_SCENE_CONNECTIONS_KEY "connections"
#define LMRES_SCENE_EDITABLES_KEY "editable_instances"

// Keys and type names of typed values.
#define LMRES_TYPE_KEY "type"
#define LMRES_VALUE_KEY "value"
#define LMRES_TYPE_RESOURCE_REF "ResourceRef"
#define LMRES_REF_KIND_KEY "kind"
#define LMRES_REF_ID_KEY "id"
#define LMRES_REF_PATH_KEY "path"
#define LMRES_TYPE_VARIANT_TEXT "VariantText"
#define LMRES_VALUE_TEXT_KEY "value_text"
#define LMRES_ELEMENT_TYPE_KEY "element_type"
#define LMRES_ENTRIES_KEY "entries"
#define LMRES_KEY_TYPE_KEY "key_type"
#define LMRES_VALUE_TYPE_KEY "value_type"

#define LMRES_FORMAT_VERSION 1
#define LMRES_ANNOTATIONS_META "lm_annotations"

struct LMresExtResource {
	Ref<ResourceLoader::LoadToken> load_token;
	String path;
	String type;
};

// The state of one load: the file's external and built-in resources and the
// first error met.
class LMresLoader {
public:
	String local_path;
	String res_path;
	String error_text;
	int error_line = 0;
	Error error = OK;

	HashMap<String, LMresExtResource> ext_resources;
	HashMap<String, Ref<Resource>> int_resources;

	ResourceFormatLoader::CacheMode cache_mode = ResourceFormatLoader::CACHE_MODE_REUSE;
	ResourceFormatLoader::CacheMode cache_mode_for_external = ResourceFormatLoader::CACHE_MODE_REUSE;
	bool use_sub_threads = false;
	float *progress = nullptr;
	int resources_total = 0;
	int resource_current = 0;

	Ref<Resource> resource;

	Error load_from_root(const Dictionary &p_root);
	Error _decode_variant(const Variant &p_value, Variant &r_value, int p_depth = 0);
	Ref<Resource> _resolve_ext_resource(const String &p_id);
	void _printerr();

private:
	Ref<Resource> _create_resource(const String &p_type, const String &p_path, Ref<Resource> *r_missing, bool p_set_path);
	Error _apply_properties(const Ref<Resource> &p_resource, const Dictionary &p_props, const Ref<Resource> &p_missing);
	Error _load_scene(const Dictionary &p_scene, const Ref<Resource> &p_packed);
	Error _decode_resource_ref(const Dictionary &p_value, Variant &r_value);
	Error _corrupt(const String &p_text);
	void _progress_step();
};

class ResourceFormatLoaderLMres : public ResourceFormatLoader {
	GDCLASS(ResourceFormatLoaderLMres, ResourceFormatLoader);

protected:
	static void _bind_methods() {}

public:
	Ref<Resource> load(const String &p_path, const String &p_original_path = "", Error *r_error = nullptr, bool p_use_sub_threads = false, float *r_progress = nullptr, CacheMode p_cache_mode = CACHE_MODE_REUSE) override;
	void get_recognized_extensions(List<String> *p_extensions) const override;
	void get_recognized_extensions_for_type(const String &p_type, List<String> *p_extensions) const override;
	bool handles_type(const String &p_type) const override;
	void get_classes_used(const String &p_path, HashSet<StringName> *r_classes) override;
	String get_resource_type(const String &p_path) const override;
	String get_resource_script_class(const String &p_path) const override;
	int64_t get_resource_uid(const String &p_path) const override;
	bool has_custom_uid_support() const override;
	void get_dependencies(const String &p_path, List<String> *p_dependencies, bool p_add_types = false) override;
	Error rename_dependencies(const String &p_path, const HashMap<String, String> &p_map) override;
};

// The state of one save.
class ResourceFormatSaverLMresInstance {
public:
	struct NonPersistentKey {
		Ref<Resource> base;
		StringName property;
		bool operator<(const NonPersistentKey &p_key) const;
	};

	String local_path;
	bool bundle_resources = false;
	bool skip_editor = false;
	bool takeover_paths = false;

	RBMap<NonPersistentKey, Variant> non_persistent_map;
	HashSet<Ref<Resource>> resource_set;
	List<Ref<Resource>> saved_resources;
	HashMap<Ref<Resource>, String> external_resources;
	HashMap<Ref<Resource>, String> internal_resources;

	Error save(const String &p_path, const Ref<Resource> &p_resource, uint32_t p_flags = 0);

	void _find_resources(const Variant &p_variant, bool p_main = false);
	void _find_scene_resources(const Ref<Resource> &p_scene);
	Dictionary _encode_properties(const Ref<Resource> &p_resource);
	Dictionary _encode_scene(const Ref<Resource> &p_scene);

private:
	void _add_external(const Ref<Resource> &p_resource);
};

class ResourceFormatSaverLMres : public ResourceFormatSaver {
	GDCLASS(ResourceFormatSaverLMres, ResourceFormatSaver);

protected:
	static void _bind_methods() {}

public:
	Error save(const Ref<Resource> &p_resource, const String &p_path, uint32_t p_flags = 0) override;
	Error set_uid(const String &p_path, int64_t p_uid) override;
	bool recognize(const Ref<Resource> &p_resource) const override;
	void get_recognized_extensions(const Ref<Resource> &p_resource, List<String> *p_extensions) const override;
};

// Value layer, shared by the loader and the saver.
Dictionary _encode_variant(const Variant &p_value, const HashMap<Ref<Resource>, String> &p_ext_ids, const HashMap<Ref<Resource>, String> &p_sub_ids, const String &p_local_path);
bool _decode_container_type(const Dictionary &p_description, uint32_t &r_type, StringName &r_class_name, Variant &r_script, String &r_error);
PackedInt32Array _to_packed_int32_array(const Variant &p_value);
// Scripts named by a document are only loaded from inside the project (or
// through a UID); other resources also from the user data folder.
bool _lmres_is_project_path(const String &p_path);
bool _lmres_is_resource_path(const String &p_path);

// Scene glue: the scene state of a PackedScene takes the file path.
void _set_scene_path(const Ref<Resource> &p_scene, const String &p_path);

// Document layer: JSON text in and out.
bool _lmres_parse_json(const String &p_text, Dictionary &r_root, String &r_error_text, int &r_error_line);
String _lmres_stringify(const Dictionary &p_root);
// Reads and parses a whole file; false with the message and line on failure.
bool _lmres_read_root(const String &p_path, Dictionary &r_root, String &r_error_text, int &r_error_line);
// Writes the text next to the path and renames it over the path.
Error _lmres_write_replacing(const String &p_path, const String &p_suffix, const Dictionary &p_root);
