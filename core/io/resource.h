#pragma once

#include "core/object/gdvirtual.gen.inc"
#include "core/object/ref_counted.h"
#include "core/os/mutex.h"
#include "core/os/rw_lock.h"
#include "core/string/ustring.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/list.h"
#include "core/templates/rid.h"
#include "core/variant/array.h"

class Node;
class Variant;

// Reference-counted data object that can live in a file: a path (registered
// in ResourceCache), a name, a scene-unique id, the local-to-scene flag and
// the "changed" signal, plus duplication with per-call and per-property
// control over the sub-resources that are copied.
class Resource : public RefCounted {
	GDCLASS(Resource, RefCounted);

public:
	enum DeepDuplicateMode : int {
		DEEP_DUPLICATE_NONE = RESOURCE_DEEP_DUPLICATE_NONE,
		DEEP_DUPLICATE_INTERNAL = RESOURCE_DEEP_DUPLICATE_INTERNAL,
		DEEP_DUPLICATE_ALL = RESOURCE_DEEP_DUPLICATE_ALL,
	};

	struct DuplicateParams {
		bool deep = false;
		ResourceDeepDuplicateMode subres_mode = RESOURCE_DEEP_DUPLICATE_MAX;
		Node *local_scene = nullptr;
	};

	// Source resource to its copy, shared by the nested duplications of one session.
	typedef HashMap<Ref<Resource>, Ref<Resource>> DuplicateRemapCache;

private:
	friend class ResourceCache;

	enum EmitChangedState : uint32_t {
		EMIT_CHANGED_UNBLOCKED,
		EMIT_CHANGED_BLOCKED,
		EMIT_CHANGED_BLOCKED_PENDING_EMIT,
	};

	String name;
	String path_cache;
	String scene_unique_id;
	uint64_t last_modified_time = 0;
	uint64_t import_last_modified_time = 0;
	String import_path;
	EmitChangedState emit_changed_state = EMIT_CHANGED_UNBLOCKED;
	bool local_to_scene = false;
	Node *local_scene = nullptr;
	// Loaded through a translation remap: listed for reloads when the locale
	// changes (the list is guarded by the resource cache lock).
	bool translation_remapped = false;

	static thread_local DuplicateRemapCache *thread_duplicate_remap_cache;
	static thread_local bool thread_duplicate_remap_cache_needs_deallocation;

	Variant _duplicate_recursive(const Variant &p_variant, const DuplicateParams &p_params, uint32_t p_usage = 0) const;
	// Runs _duplicate() with a remap cache of its own unless this thread is in a session already.
	Ref<Resource> _duplicate_in_session(const DuplicateParams &p_params) const;
	void _find_sub_resources(const Variant &p_variant, HashSet<Ref<Resource>> &p_resources_found);
	Ref<Resource> _duplicate_deep_bind(DeepDuplicateMode p_deep_subresources_mode) const;

protected:
	static void _bind_methods();

	String _to_string() override;

	GDVIRTUAL0(_setup_local_to_scene);
	GDVIRTUAL0RC(RID, _get_rid);
	GDVIRTUAL0(_reset_state);
	GDVIRTUAL1C(_set_path_cache, String);

	void _take_over_path_bind(const String &p_path) { take_over_path(p_path); }
	void _set_path_bind(const String &p_path) { set_path(p_path, false); }

public:
	// Installed by the editor: refreshes node configuration warnings, and
	// gives the edited scene root to resources being edited.
	static void (*_update_configuration_warning)();
	static Node *(*_get_local_scene_func)();

	virtual String get_base_extension() const { return "res"; }
	static void register_custom_data_to_otdb();
	virtual void _resource_path_changed() {}
	virtual void reset_local_to_scene() {}
	virtual Ref<Resource> _duplicate(const DuplicateParams &p_params) const;
	virtual bool editor_can_reload_from_file() { return true; }
	virtual void reset_state();
	virtual Error copy_from(const Ref<Resource> &p_resource);
	virtual void reload_from_file();
	virtual void set_path(const String &p_path, bool p_take_over = false);
	virtual void set_path_cache(const String &p_path);
	virtual void setup_local_to_scene();
	virtual uint32_t hash_edited_version_for_preview() const;
	virtual void set_last_modified_time(uint64_t p_time) { last_modified_time = p_time; }
	virtual void set_import_last_modified_time(uint64_t p_time) { import_last_modified_time = p_time; }
	virtual RID get_rid() const;

	String get_path() const { return path_cache; }

	void set_as_translation_remapped(bool p_remapped);
	bool is_translation_remapped() const { return translation_remapped; }
	void take_over_path(const String &p_path) { set_path(p_path, true); }

	void set_name(const String &p_name);
	String get_name() const { return name; }

	void set_local_to_scene(bool p_enable) { local_to_scene = p_enable; }
	bool is_local_to_scene() const { return local_to_scene; }
	Node *get_local_scene() const;
	void update_configuration_warning();

	void set_scene_unique_id(const String &p_id);
	String get_scene_unique_id() const { return scene_unique_id; }
	static String generate_scene_unique_id();
	static void seed_scene_unique_id(uint32_t p_seed);

	// Stored inside another resource or scene rather than in a file of its own.
	bool is_built_in() const { return path_cache.is_empty() || path_cache.contains("::") || path_cache.begins_with("local://"); }

	uint64_t get_last_modified_time() const { return last_modified_time; }
	uint64_t get_import_last_modified_time() const { return import_last_modified_time; }
	void set_import_path(const String &p_path) { import_path = p_path; }
	String get_import_path() const { return import_path; }

	// The id under which the file at p_referrer_path refers to this resource.
	void set_id_for_path(const String &p_referrer_path, const String &p_id);
	String get_id_for_path(const String &p_referrer_path) const;
	static void set_resource_id_for_path(const String &p_referrer_path, const String &p_resource_path, const String &p_id);

	void emit_changed();
	void connect_changed(const Callable &p_callable, uint32_t p_flags = 0);
	void disconnect_changed(const Callable &p_callable);
	void _block_emit_changed();
	void _unblock_emit_changed();

	Ref<Resource> duplicate(bool p_deep = false) const;
	Ref<Resource> duplicate_deep(ResourceDeepDuplicateMode p_deep_subresources_mode = RESOURCE_DEEP_DUPLICATE_INTERNAL) const;
	Ref<Resource> duplicate_for_local_scene(Node *p_for_scene, DuplicateRemapCache &p_remap_cache) const;
	void configure_for_local_scene(Node *p_for_scene, DuplicateRemapCache &p_remap_cache);

	// Entry of Variant, Array and Dictionary deep duplication for a resource
	// met at nesting depth p_recursion_count (0: the value itself).
	Ref<Resource> _duplicate_from_variant(bool p_deep, ResourceDeepDuplicateMode p_deep_subresources_mode, int p_recursion_count) const;
	// Called by the outermost container duplication when it is done.
	static void _teardown_duplicate_from_variant();

	Resource();
	~Resource() override;
};

GD_ANCESTRY(Resource, RESOURCE)
VARIANT_ENUM_CAST(Resource::DeepDuplicateMode)

// Process-wide map from resource path to the live resource that owns it.
// Holds plain pointers: it never keeps a resource alive.
class ResourceCache {
	friend class Resource;
	friend class ResourceLoader;

	static Mutex lock;
	static HashMap<String, Resource *> resources;

	// Referrer path to (resource path to id): the ids a scene file uses for
	// external resources, kept across saves.
	static HashMap<String, HashMap<String, String>> resource_path_cache;
	static RWLock path_cache_lock;

	static Ref<Resource> _get_ref_locked(const String &p_path);
	// The resources loaded through a translation remap.
	static HashSet<Resource *> translation_remapped;

public:
	// False once the process is tearing down the cache's statics.
	static bool alive;

	static bool has(const String &p_path);
	static Ref<Resource> get_ref(const String &p_path);
	static void get_cached_resources(List<Ref<Resource>> *p_resources);
	static int get_cached_resource_count();
	static void clear();
	static void get_translation_remapped(List<Ref<Resource>> *r_resources);
};
