#pragma once

// The registry of loaded native extensions: loads them, keeps them in step
// with the engine's initialisation levels and reloads them when they change.

#include "core/extension/vlextension.h"

class VLExtensionManager : public Object {
	GDCLASS(VLExtensionManager, Object);

	int32_t level = -1;
	HashMap<String, Ref<VLExtension>> extension_map;
	HashMap<String, String> extension_icon_paths;
	bool startup_callback_called = false;
	bool shutdown_callback_called = false;

	static VLExtensionManager *singleton;
	// Native extensions stay unloaded in command-line tool runs that do not use them.
	static bool extensions_disabled;

	static void _reload_all_scripts();

protected:
	static void _bind_methods();

public:
	enum LoadStatus : int {
		LOAD_STATUS_OK,
		LOAD_STATUS_FAILED,
		LOAD_STATUS_ALREADY_LOADED,
		LOAD_STATUS_NOT_LOADED,
		LOAD_STATUS_NEEDS_RESTART,
	};

private:
	LoadStatus _load_extension_internal(const Ref<VLExtension> &p_extension, bool p_first_load);
	LoadStatus _unload_extension_internal(const Ref<VLExtension> &p_extension);
	void _finish_load_extension(const Ref<VLExtension> &p_extension);
	LoadStatus _load_extension_from_function_bind(const String &p_path, VLExtensionConstPtr<const VLExtensionInitializationFunction> p_init_func);

public:
	LoadStatus load_extension(const String &p_path);
	LoadStatus load_extension_with_loader(const String &p_path, const Ref<VLExtensionLoader> &p_loader);
	LoadStatus load_extension_from_function(const String &p_path, VLExtensionInitializationFunction p_init_func);
	LoadStatus reload_extension(const String &p_path);
	LoadStatus unload_extension(const String &p_path);
	bool is_extension_loaded(const String &p_path) const;
	PackedStringArray get_loaded_extensions() const;
	Ref<VLExtension> get_extension(const String &p_path);

	bool class_has_icon_path(const String &p_class) const;
	String class_get_icon_path(const String &p_class) const;

	void initialize_extensions(VLExtension::InitializationLevel p_level);
	void deinitialize_extensions(VLExtension::InitializationLevel p_level);
	int32_t get_level() const { return level; }

	void track_instance_binding(void *p_token, Object *p_object);
	void untrack_instance_binding(void *p_token, Object *p_object);

	static VLExtensionManager *get_singleton();

	void load_extensions();
	void reload_extensions();
	bool ensure_extensions_loaded(const HashSet<String> &p_extensions);

	void startup();
	void shutdown();
	void frame();

	// The switch start-up uses for command-line tools that need no native
	// code (class reference, API dump, API validation): while set, the
	// project's extension list is not read.
	static void set_extensions_disabled(bool p_disabled) { extensions_disabled = p_disabled; }
	static bool are_extensions_disabled() { return extensions_disabled; }

	VLExtensionManager();
	~VLExtensionManager();
};

VARIANT_ENUM_CAST(VLExtensionManager::LoadStatus);
