#pragma once

#include "core/io/resource.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/list.h"
#include "core/templates/vector.h"

// Reads one or more resource file formats. Registered with ResourceLoader,
// which asks the loaders in registry order which one recognises a path.
class ResourceFormatLoader : public RefCounted {
	GDCLASS(ResourceFormatLoader, RefCounted);

public:
	enum CacheMode : int {
		CACHE_MODE_IGNORE,
		CACHE_MODE_REUSE,
		CACHE_MODE_REPLACE,
		CACHE_MODE_IGNORE_DEEP,
		CACHE_MODE_REPLACE_DEEP,
	};

protected:
	static void _bind_methods();

	GDVIRTUAL0RC(Vector<String>, _get_recognized_extensions)
	GDVIRTUAL2RC(bool, _recognize_path, String, StringName)
	GDVIRTUAL1RC(bool, _handles_type, StringName)
	GDVIRTUAL1RC(String, _get_resource_type, String)
	GDVIRTUAL1RC(String, _get_resource_script_class, String)
	GDVIRTUAL1RC(int64_t, _get_resource_uid, String)
	GDVIRTUAL2RC(Vector<String>, _get_dependencies, String, bool)
	GDVIRTUAL1RC(Vector<String>, _get_classes_used, String)
	GDVIRTUAL2RC(Error, _rename_dependencies, String, Dictionary)
	GDVIRTUAL1RC(bool, _exists, String)
	GDVIRTUAL4RC_REQUIRED(Variant, _load, String, String, bool, int)

public:
	virtual Ref<Resource> load(const String &p_path, const String &p_original_path = "", Error *r_error = nullptr, bool p_use_sub_threads = false, float *r_progress = nullptr, CacheMode p_cache_mode = CACHE_MODE_REUSE);
	virtual bool exists(const String &p_path) const;
	virtual void get_recognized_extensions(List<String> *p_extensions) const;
	virtual void get_recognized_extensions_for_type(const String &p_type, List<String> *p_extensions) const;
	virtual bool recognize_path(const String &p_path, const String &p_for_type = String()) const;
	virtual bool handles_type(const String &p_type) const;
	virtual void get_classes_used(const String &p_path, HashSet<StringName> *r_classes);
	virtual String get_resource_type(const String &p_path) const;
	virtual String get_resource_script_class(const String &p_path) const;
	virtual int64_t get_resource_uid(const String &p_path) const;
	virtual bool has_custom_uid_support() const;
	virtual void get_dependencies(const String &p_path, List<String> *p_dependencies, bool p_add_types = false);
	virtual Error rename_dependencies(const String &p_path, const HashMap<String, String> &p_map);
	virtual bool is_import_valid(const String &p_path) const { return true; }
	virtual bool is_imported(const String &p_path) const { return false; }
	virtual int get_import_order(const String &p_path) const { return 0; }
	virtual String get_import_group_file(const String &p_path) const { return String(); }

	~ResourceFormatLoader() override {}
};

VARIANT_ENUM_CAST(ResourceFormatLoader::CacheMode)

// The static front door for reading resources: the registry of format
// loaders, the blocking load with its cache modes, and threaded loads. Every
// load runs as a load task owned through a load token.
class ResourceLoader {
public:
	enum {
		MAX_LOADERS = 64
	};

	enum ThreadLoadStatus : int {
		THREAD_LOAD_INVALID_RESOURCE,
		THREAD_LOAD_IN_PROGRESS,
		THREAD_LOAD_FAILED,
		THREAD_LOAD_LOADED,
	};

	enum LoadThreadMode : int {
		LOAD_THREAD_CALLER,
		LOAD_THREAD_POOL_TASK,
		LOAD_THREAD_POOL_SUB_THREADS,
	};

	struct ThreadLoadTask;

	// The handle of one load task. Dropping the last reference removes the
	// finished task from the table.
	class LoadToken : public RefCounted {
	public:
		String local_path;
		String user_path;
		int32_t user_rc = 0;
		ThreadLoadTask *unregistered_task = nullptr;

		void clear();
		~LoadToken() override;
	};

	typedef void (*ResourceLoadedCallback)(Ref<Resource> p_resource, const String &p_path);
	typedef void (*DependencyErrorNotify)(const String &p_path, const String &p_dependency, const String &p_type);
	typedef void (*ErrorNotify)(const String &p_text);
	typedef Error (*ImportFunc)(const String &p_path);

private:
	static Ref<ResourceFormatLoader> loader[MAX_LOADERS];

	// Ties a freshly read resource into the cache and runs the load callback.
	static void _finish_load(ThreadLoadTask &p_task, bool p_translation_remapped, const String &p_remapped_path);
	static int loader_count;
	static bool timestamp_on_load;
	static ResourceLoadedCallback _loaded_callback;
	static bool create_missing_resources_if_class_unavailable;
	static bool abort_on_missing_resource;

	static thread_local int load_nesting;
	static thread_local Vector<String> load_paths_stack;
	// Per nesting level: objects an inner load made for the load at that level.
	static thread_local HashMap<int, HashMap<String, Ref<Resource>>> res_ref_overrides;

	// The first loader that recognizes the path, or null.
	static Ref<ResourceFormatLoader> _recognizing_loader(const String &p_path);
	// The first answer of the loaders to a question about the path that is not empty.
	static String _first_answer(String (ResourceFormatLoader::*p_query)(const String &) const, const String &p_path);

public:
	static DependencyErrorNotify dep_err_notify;
	static ErrorNotify err_notify;
	static ImportFunc import;

	static void add_resource_format_loader(const Ref<ResourceFormatLoader> &p_format_loader, bool p_at_front = false);
	static void remove_resource_format_loader(const Ref<ResourceFormatLoader> &p_format_loader);
	static int get_loader_count() { return loader_count; }
	static void get_recognized_extensions_for_type(const String &p_type, List<String> *p_extensions);

	static bool add_custom_resource_format_loader(const String &p_script_path);
	static void add_custom_loaders();
	static void remove_custom_loaders();
	static Ref<ResourceFormatLoader> _find_custom_resource_format_loader(const String &p_script_path);

	static String _validate_local_path(const String &p_path);
	static HashMap<String, Vector<String>> translation_remaps;

	static String _path_remap(const String &p_path, bool *r_translation_remapped = nullptr);
	// The artefact path of an imported asset, else the path itself.
	static String import_remap(const String &p_path);
	static void load_translation_remaps();
	static void clear_translation_remaps();
	static void reload_translation_remaps();
	// The names in a folder that some loader reads, side files standing for
	// the files they belong to.
	static Vector<String> list_directory(const String &p_directory);
	static String path_remap(const String &p_path) { return _path_remap(p_path); }

	static Ref<Resource> load(const String &p_path, const String &p_type_hint = "", ResourceFormatLoader::CacheMode p_cache_mode = ResourceFormatLoader::CACHE_MODE_REUSE, Error *r_error = nullptr);

	static Error load_threaded_request(const String &p_path, const String &p_type_hint = "", bool p_use_sub_threads = false, ResourceFormatLoader::CacheMode p_cache_mode = ResourceFormatLoader::CACHE_MODE_REUSE);
	static ThreadLoadStatus load_threaded_get_status(const String &p_path, float *r_progress = nullptr);
	static Ref<Resource> load_threaded_get(const String &p_path, Error *r_error = nullptr);

	static Ref<LoadToken> _load_start(const String &p_path, const String &p_type_hint, LoadThreadMode p_thread_mode, ResourceFormatLoader::CacheMode p_cache_mode, bool p_for_user = false);
	static Ref<Resource> _load_complete(LoadToken &p_load_token, Error *r_error);
	static void _run_load_task(void *p_userdata);
	static void _run_load_body(ThreadLoadTask &p_task);
	static float _dependency_get_progress(const String &p_path);
	static void clear_thread_load_tasks();
	static bool is_cleaning_tasks();
	static void set_is_import_thread(bool p_import_thread);

	// Inside a load on a thread other than the main one, the "changed"
	// connections of resources are recorded on the load task and made on the
	// main thread when the load is collected.
	static void resource_changed_connect(Resource *p_source, const Callable &p_callable, uint32_t p_flags);
	static void resource_changed_disconnect(Resource *p_source, const Callable &p_callable);
	static void resource_changed_emit(Resource *p_source);
	static Ref<Resource> _load(const String &p_path, const String &p_original_path, const String &p_type_hint, ResourceFormatLoader::CacheMode p_cache_mode, Error *r_error, bool p_use_sub_threads, float *r_progress);
	static bool is_within_load() { return load_nesting > 0; }
	static void notify_dependency_error(const String &p_path, const String &p_dependency, const String &p_type);

	static bool exists(const String &p_path, const String &p_type_hint = "");
	static String get_resource_type(const String &p_path);
	static int64_t get_resource_uid(const String &p_path);
	static bool should_create_uid_file(const String &p_path);
	static String get_resource_script_class(const String &p_path);
	static void get_dependencies(const String &p_path, List<String> *p_dependencies, bool p_add_types = false);
	static Error rename_dependencies(const String &p_path, const HashMap<String, String> &p_map);
	static void get_classes_used(const String &p_path, HashSet<StringName> *r_classes);
	static bool is_import_valid(const String &p_path);
	static bool is_imported(const String &p_path);
	static String get_import_group_file(const String &p_path);

	static Ref<Resource> ensure_resource_ref_override_for_outer_load(const String &p_path, const String &p_res_type);
	static Ref<Resource> get_resource_ref_override(const String &p_path);

	static void set_error_notify_func(ErrorNotify p_err_notify) { err_notify = p_err_notify; }
	static void set_dependency_error_notify_func(DependencyErrorNotify p_err_notify) { dep_err_notify = p_err_notify; }
	static void set_timestamp_on_load(bool p_timestamp) { timestamp_on_load = p_timestamp; }
	static bool get_timestamp_on_load() { return timestamp_on_load; }
	static void set_load_callback(ResourceLoadedCallback p_callback) { _loaded_callback = p_callback; }
	static void set_create_missing_resources_if_class_unavailable(bool p_enable) { create_missing_resources_if_class_unavailable = p_enable; }
	static bool is_creating_missing_resources_if_class_unavailable_enabled() { return create_missing_resources_if_class_unavailable; }
	static void set_abort_on_missing_resources(bool p_abort) { abort_on_missing_resource = p_abort; }
	static bool get_abort_on_missing_resources() { return abort_on_missing_resource; }

	static void initialize() {}
	static void finalize() { clear_thread_load_tasks(); }
};
