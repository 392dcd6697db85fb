#pragma once

// One native extension: its loader, its initialisation record and level, the
// classes it registered, and the process-wide table of interface functions.

#include "core/extension/vlextension_interface.h"
#include "core/io/resource.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"

class VLExtensionMethodBind;

class VLExtension : public Resource {
	GDCLASS(VLExtension, Resource);

public:
	enum InitializationLevel : int {
		INITIALIZATION_LEVEL_CORE = VLEXTENSION_INITIALIZATION_CORE,
		INITIALIZATION_LEVEL_SERVERS = VLEXTENSION_INITIALIZATION_SERVERS,
		INITIALIZATION_LEVEL_SCENE = VLEXTENSION_INITIALIZATION_SCENE,
		INITIALIZATION_LEVEL_EDITOR = VLEXTENSION_INITIALIZATION_EDITOR,
	};

	struct Extension {
		struct InstanceState {
			List<Pair<String, Variant>> properties;
			bool is_placeholder = false;
		};

		ObjectVLExtension vlextension;
		bool is_reloading = false;
		HashMap<StringName, VLExtensionMethodBind *> methods;
		HashSet<ObjectID> instances;
		HashMap<ObjectID, InstanceState> instance_state;
	};

private:
	friend class VLExtensionManager;
	friend class VLExtensionLibraryLoader;

	Ref<VLExtensionLoader> loader;
	bool reloadable = false;
	HashMap<StringName, Extension> extension_classes;
	VLExtensionInitialization initialization = {};
	int32_t level_initialized = -1;
	bool is_reloading = false;
	Vector<VLExtensionMethodBind *> invalid_methods;
	Vector<ObjectID> instance_bindings;
	VLExtensionEditorGetClassesUsedCallback get_classes_used_callback = nullptr;
	VLExtensionMainLoopStartupCallback startup_func = nullptr;
	VLExtensionMainLoopShutdownCallback shutdown_func = nullptr;
	VLExtensionMainLoopFrameCallback frame_func = nullptr;
	HashMap<String, String> class_icon_paths;

	static HashMap<StringName, VLExtensionInterfaceFunctionPtr> vlextension_interface_functions;

	static void _register_extension_class(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, VLExtensionConstStringNamePtr p_parent_class_name, const VLExtensionClassCreationInfo *p_extension_funcs);
	static void _register_extension_class2(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, VLExtensionConstStringNamePtr p_parent_class_name, const VLExtensionClassCreationInfo2 *p_extension_funcs);
	static void _register_extension_class3(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, VLExtensionConstStringNamePtr p_parent_class_name, const VLExtensionClassCreationInfo3 *p_extension_funcs);
	static void _register_extension_class4(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, VLExtensionConstStringNamePtr p_parent_class_name, const VLExtensionClassCreationInfo4 *p_extension_funcs);
	static void _register_extension_class5(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, VLExtensionConstStringNamePtr p_parent_class_name, const VLExtensionClassCreationInfo5 *p_extension_funcs);

	struct ClassCreationDeprecatedInfo {
		VLExtensionClassNotificationLegacy notification_func = nullptr;
		VLExtensionClassFreePropertyListLegacy free_property_list_func = nullptr;
		VLExtensionClassCreateInstanceLegacy create_instance_func = nullptr;
		VLExtensionClassGetRID get_rid_func = nullptr;
		VLExtensionClassGetVirtualLegacy get_virtual_func = nullptr;
		VLExtensionClassGetVirtualCallDataLegacy get_virtual_call_data_func = nullptr;
		bool instantiable_unexposed = false;
	};
	static void _register_extension_class_internal(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, VLExtensionConstStringNamePtr p_parent_class_name, const VLExtensionClassCreationInfo4 *p_extension_funcs, const ClassCreationDeprecatedInfo *p_deprecated_funcs = nullptr);
	static void _register_extension_class_method(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, const VLExtensionClassMethodInfo *p_method_info);
	static void _register_extension_class_virtual_method(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, const VLExtensionClassVirtualMethodInfo *p_method_info);
	static void _register_extension_class_integer_constant(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, VLExtensionConstStringNamePtr p_enum_name, VLExtensionConstStringNamePtr p_constant_name, VLExtensionInterfaceInt p_constant_value, VLExtensionInterfaceBool p_is_bitfield);
	static void _register_extension_class_property(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, const VLExtensionPropertyInfo *p_info, VLExtensionConstStringNamePtr p_setter, VLExtensionConstStringNamePtr p_getter);
	static void _register_extension_class_property_indexed(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, const VLExtensionPropertyInfo *p_info, VLExtensionConstStringNamePtr p_setter, VLExtensionConstStringNamePtr p_getter, VLExtensionInterfaceInt p_index);
	static void _register_extension_class_property_group(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, VLExtensionConstStringPtr p_group_name, VLExtensionConstStringPtr p_prefix);
	static void _register_extension_class_property_subgroup(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, VLExtensionConstStringPtr p_subgroup_name, VLExtensionConstStringPtr p_prefix);
	static void _register_extension_class_signal(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, VLExtensionConstStringNamePtr p_signal_name, const VLExtensionPropertyInfo *p_argument_info, VLExtensionInterfaceInt p_argument_count);
	static void _unregister_extension_class(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name);
	static void _get_library_path(VLExtensionClassLibraryPtr p_library, VLExtensionUninitializedStringPtr r_path);
	static void _register_get_classes_used_callback(VLExtensionClassLibraryPtr p_library, VLExtensionEditorGetClassesUsedCallback p_callback);
	static void _register_main_loop_callbacks(VLExtensionClassLibraryPtr p_library, const VLExtensionMainLoopCallbacks *p_callbacks);

	static void _track_instance(void *p_user_data, void *p_instance);
	static void _untrack_instance(void *p_user_data, void *p_instance);
	static void _clear_extension(Extension *p_extension);

	Error _open_library_compat(const String &p_path, const String &p_entry_symbol);
	void _close_library_compat() {}
	void _initialize_library_compat(InitializationLevel p_level) {}

protected:
	static void _bind_methods();

public:
	Error open_library(const String &p_path, const Ref<VLExtensionLoader> &p_loader);
	void close_library();
	bool is_library_open() const;

	InitializationLevel get_minimum_library_initialization_level() const;
	void initialize_library(InitializationLevel p_level);
	void deinitialize_library(InitializationLevel p_level);
	int32_t get_level_initialized() const { return level_initialized; }

	Ref<VLExtensionLoader> get_loader() const { return loader; }
	bool is_reloadable() const { return reloadable; }
	void set_reloadable(bool p_reloadable) { reloadable = p_reloadable; }
	bool has_library_changed() const;
	PackedStringArray get_classes_used() const;
	virtual bool editor_can_reload_from_file() override { return false; }

	const HashMap<String, String> &get_class_icon_paths() const { return class_icon_paths; }

	// Hot reload.
	void prepare_reload();
	void finish_reload();
	void clear_instance_bindings();
	void track_instance_binding(Object *p_object);
	void untrack_instance_binding(Object *p_object);
	bool is_reloading_in_progress() const { return is_reloading; }

	static String get_extension_list_config_file();

	static void register_interface_function(const StringName &p_function_name, VLExtensionInterfaceFunctionPtr p_function_pointer);
	static VLExtensionInterfaceFunctionPtr get_interface_function(const StringName &p_function_name);
	static void initialize_vlextensions();
	static void finalize_vlextensions();

	VLExtension();
	~VLExtension();
};

VARIANT_ENUM_CAST(VLExtension::InitializationLevel);
