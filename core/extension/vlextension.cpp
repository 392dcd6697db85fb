#include "core/extension/vlextension.h"

#include "core/config/project_settings.h"
#include "core/extension/vlextension_editor_help.h"
#include "core/extension/vlextension_library_loader.h"
#include "core/extension/vlextension_method_bind.h"
#include "core/object/class_db.h"
#include "core/object/method_bind.h"

HashMap<StringName, VLExtensionInterfaceFunctionPtr> VLExtension::vlextension_interface_functions;

VLExtension::VLExtension() {}

VLExtension::~VLExtension() {
	if (is_library_open()) {
		close_library();
	}
	for (VLExtensionMethodBind *mb : invalid_methods) {
		memdelete(mb);
	}
}

String VLExtension::get_extension_list_config_file() {
	ERR_FAIL_NULL_V(ProjectSettings::get_singleton(), String());
	return ProjectSettings::get_singleton()->get_project_data_path().path_join("extension_list.cfg");
}

// Library lifecycle.

Error VLExtension::open_library(const String &p_path, const Ref<VLExtensionLoader> &p_loader) {
	ERR_FAIL_COND_V_MSG(p_loader.is_null(), FAILED, "Can't open VLExtension without a loader.");
	loader = p_loader;

	Error err = loader->open_library(p_path);
	ERR_FAIL_COND_V_MSG(err == ERR_FILE_NOT_FOUND, err, vformat("VLExtension dynamic library not found: '%s'.", p_path));
	ERR_FAIL_COND_V_MSG(err != OK, err, vformat("Can't open VLExtension dynamic library: '%s'.", p_path));

	err = loader->initialize(&vlextension_get_proc_address, this, &initialization);
	if (err != OK) {
		loader->close_library();
		return err;
	}
	level_initialized = -1;
	return OK;
}

void VLExtension::close_library() {
	ERR_FAIL_COND(!is_library_open());
	loader->close_library();
	class_icon_paths.clear();
	instance_bindings.clear();
}

bool VLExtension::is_library_open() const {
	return loader.is_valid() && loader->is_library_open();
}

bool VLExtension::has_library_changed() const {
	return loader.is_valid() && loader->has_library_changed();
}

VLExtension::InitializationLevel VLExtension::get_minimum_library_initialization_level() const {
	ERR_FAIL_COND_V(!is_library_open(), INITIALIZATION_LEVEL_CORE);
	return InitializationLevel(initialization.minimum_initialization_level);
}

void VLExtension::initialize_library(InitializationLevel p_level) {
	ERR_FAIL_COND(!is_library_open());
	ERR_FAIL_COND_MSG(int32_t(p_level) <= level_initialized, vformat("Level '%d' must be higher than the current level '%d'", int(p_level), level_initialized));
	level_initialized = int32_t(p_level);
	ERR_FAIL_NULL(initialization.initialize);
	initialization.initialize(initialization.userdata, VLExtensionInitializationLevel(p_level));
}

void VLExtension::deinitialize_library(InitializationLevel p_level) {
	ERR_FAIL_COND(!is_library_open());
	ERR_FAIL_COND(p_level > int32_t(level_initialized));
	level_initialized = int32_t(p_level) - 1;
	ERR_FAIL_NULL(initialization.deinitialize);
	initialization.deinitialize(initialization.userdata, VLExtensionInitializationLevel(p_level));
}

PackedStringArray VLExtension::get_classes_used() const {
	PackedStringArray ret;
	if (get_classes_used_callback) {
		get_classes_used_callback(&ret);
	}
	return ret;
}

Error VLExtension::_open_library_compat(const String &p_path, const String &p_entry_symbol) {
	return ERR_UNAVAILABLE;
}

void VLExtension::_bind_methods() {
	ClassDB::bind_method(D_METHOD("is_library_open"), &VLExtension::is_library_open);
	ClassDB::bind_method(D_METHOD("get_minimum_library_initialization_level"), &VLExtension::get_minimum_library_initialization_level);
	ClassDB::bind_compatibility_method(D_METHOD("open_library", "path", "entry_symbol"), &VLExtension::_open_library_compat);
	ClassDB::bind_compatibility_method(D_METHOD("close_library"), &VLExtension::_close_library_compat);
	ClassDB::bind_compatibility_method(D_METHOD("initialize_library", "level"), &VLExtension::_initialize_library_compat);

	BIND_ENUM_CONSTANT(INITIALIZATION_LEVEL_CORE);
	BIND_ENUM_CONSTANT(INITIALIZATION_LEVEL_SERVERS);
	BIND_ENUM_CONSTANT(INITIALIZATION_LEVEL_SCENE);
	BIND_ENUM_CONSTANT(INITIALIZATION_LEVEL_EDITOR);
}

// Interface functions of this object.

void VLExtension::_get_library_path(VLExtensionClassLibraryPtr p_library, VLExtensionUninitializedStringPtr r_path) {
	VLExtension *self = reinterpret_cast<VLExtension *>(p_library);
	Ref<VLExtensionLibraryLoader> library_loader = self->loader;
	memnew_placement(r_path, String(library_loader.is_valid() ? library_loader->get_library_path() : String()));
}

void VLExtension::_register_get_classes_used_callback(VLExtensionClassLibraryPtr p_library, VLExtensionEditorGetClassesUsedCallback p_callback) {
	reinterpret_cast<VLExtension *>(p_library)->get_classes_used_callback = p_callback;
}

void VLExtension::_register_main_loop_callbacks(VLExtensionClassLibraryPtr p_library, const VLExtensionMainLoopCallbacks *p_callbacks) {
	VLExtension *self = reinterpret_cast<VLExtension *>(p_library);
	self->startup_func = p_callbacks->startup_func;
	self->shutdown_func = p_callbacks->shutdown_func;
	self->frame_func = p_callbacks->frame_func;
}

// The interface table.

void VLExtension::register_interface_function(const StringName &p_function_name, VLExtensionInterfaceFunctionPtr p_function_pointer) {
	ERR_FAIL_COND_MSG(vlextension_interface_functions.has(p_function_name), vformat("Attempt to register interface function '%s', which appears to be already registered.", p_function_name));
	vlextension_interface_functions.insert(p_function_name, p_function_pointer);
}

VLExtensionInterfaceFunctionPtr VLExtension::get_interface_function(const StringName &p_function_name) {
	VLExtensionInterfaceFunctionPtr *function = vlextension_interface_functions.getptr(p_function_name);
	ERR_FAIL_NULL_V_MSG(function, nullptr, vformat("Attempt to get non-existent interface function: '%s'.", String(p_function_name)));
	return *function;
}

#define REGISTER_INTERFACE_FUNC(m_name, m_function) register_interface_function(#m_name, (VLExtensionInterfaceFunctionPtr) & m_function)

void VLExtension::initialize_vlextensions() {
	vlextension_setup_interface();

	REGISTER_INTERFACE_FUNC(classdb_register_extension_class, VLExtension::_register_extension_class);
	REGISTER_INTERFACE_FUNC(classdb_register_extension_class2, VLExtension::_register_extension_class2);
	REGISTER_INTERFACE_FUNC(classdb_register_extension_class3, VLExtension::_register_extension_class3);
	REGISTER_INTERFACE_FUNC(classdb_register_extension_class4, VLExtension::_register_extension_class4);
	REGISTER_INTERFACE_FUNC(classdb_register_extension_class5, VLExtension::_register_extension_class5);
	REGISTER_INTERFACE_FUNC(classdb_register_extension_class_method, VLExtension::_register_extension_class_method);
	REGISTER_INTERFACE_FUNC(classdb_register_extension_class_virtual_method, VLExtension::_register_extension_class_virtual_method);
	REGISTER_INTERFACE_FUNC(classdb_register_extension_class_integer_constant, VLExtension::_register_extension_class_integer_constant);
	REGISTER_INTERFACE_FUNC(classdb_register_extension_class_property, VLExtension::_register_extension_class_property);
	REGISTER_INTERFACE_FUNC(classdb_register_extension_class_property_indexed, VLExtension::_register_extension_class_property_indexed);
	REGISTER_INTERFACE_FUNC(classdb_register_extension_class_property_group, VLExtension::_register_extension_class_property_group);
	REGISTER_INTERFACE_FUNC(classdb_register_extension_class_property_subgroup, VLExtension::_register_extension_class_property_subgroup);
	REGISTER_INTERFACE_FUNC(classdb_register_extension_class_signal, VLExtension::_register_extension_class_signal);
	REGISTER_INTERFACE_FUNC(classdb_unregister_extension_class, VLExtension::_unregister_extension_class);
	REGISTER_INTERFACE_FUNC(get_library_path, VLExtension::_get_library_path);
	REGISTER_INTERFACE_FUNC(editor_register_get_classes_used_callback, VLExtension::_register_get_classes_used_callback);
	REGISTER_INTERFACE_FUNC(register_main_loop_callbacks, VLExtension::_register_main_loop_callbacks);
}

#undef REGISTER_INTERFACE_FUNC

void VLExtension::finalize_vlextensions() {
	vlextension_interface_functions.clear();
}

VLExtensionInterfaceFunctionPtr vlextension_get_proc_address(const char *p_function_name) {
	return VLExtension::get_interface_function(StringName(p_function_name));
}

// Hot reload.

void VLExtension::prepare_reload() {
	is_reloading = true;
	for (KeyValue<StringName, Extension> &E : extension_classes) {
		E.value.is_reloading = true;
		for (KeyValue<StringName, VLExtensionMethodBind *> &M : E.value.methods) {
			M.value->is_reloading = true;
		}
		for (const ObjectID &obj_id : E.value.instances) {
			Object *obj = ObjectDB::get_instance(obj_id);
			if (!obj) {
				continue;
			}
			Extension::InstanceState state;
			List<PropertyInfo> property_list;
			obj->get_property_list(&property_list);
			for (const PropertyInfo &P : property_list) {
				if (!(P.usage & PROPERTY_USAGE_STORAGE)) {
					continue;
				}
				const Variant value = obj->get(P.name);
				const Variant default_value = ClassDB::class_get_default_property_value(obj->get_class_name(), P.name);
				if (default_value.get_type() != Variant::NIL && value == default_value) {
					continue;
				}
				if (P.type == Variant::OBJECT && value.is_zero() && !(P.usage & PROPERTY_USAGE_STORE_IF_NULL)) {
					continue;
				}
				state.properties.push_back(Pair<String, Variant>(P.name, value));
			}
			state.is_placeholder = obj->is_extension_placeholder();
			E.value.instance_state[obj_id] = state;
		}
	}
}

void VLExtension::finish_reload() {
	is_reloading = false;
	Vector<StringName> classes_to_remove;
	for (KeyValue<StringName, Extension> &E : extension_classes) {
		if (E.value.is_reloading) {
			E.value.is_reloading = false;
			classes_to_remove.push_back(E.key);
		}
		Vector<StringName> methods_to_remove;
		for (KeyValue<StringName, VLExtensionMethodBind *> &M : E.value.methods) {
			if (M.value->is_reloading) {
				M.value->valid = false;
				invalid_methods.push_back(M.value);
				M.value->is_reloading = false;
				methods_to_remove.push_back(M.key);
			}
		}
		for (const StringName &method_name : methods_to_remove) {
			E.value.methods.erase(method_name);
		}
	}
	for (const StringName &class_name : classes_to_remove) {
		extension_classes.erase(class_name);
	}

	for (KeyValue<StringName, Extension> &E : extension_classes) {
		for (KeyValue<ObjectID, Extension::InstanceState> &S : E.value.instance_state) {
			Object *obj = ObjectDB::get_instance(S.key);
			if (!obj) {
				continue;
			}
			ObjectVLExtension *placeholder = S.value.is_placeholder ? ClassDB::placeholder_extensions.getptr(E.value.vlextension.class_name) : nullptr;
			if (placeholder) {
				obj->reset_internal_extension(placeholder);
			} else {
				obj->reset_internal_extension(&E.value.vlextension);
			}
		}
	}
	for (KeyValue<StringName, Extension> &E : extension_classes) {
		for (KeyValue<ObjectID, Extension::InstanceState> &S : E.value.instance_state) {
			Object *obj = ObjectDB::get_instance(S.key);
			if (!obj) {
				continue;
			}
			for (const Pair<String, Variant> &P : S.value.properties) {
				obj->set(P.first, P.second);
			}
		}
	}
	for (KeyValue<StringName, Extension> &E : extension_classes) {
		for (KeyValue<ObjectID, Extension::InstanceState> &S : E.value.instance_state) {
			Object *obj = ObjectDB::get_instance(S.key);
			if (obj) {
				obj->notification(Object::NOTIFICATION_EXTENSION_RELOADED);
			}
		}
		E.value.instance_state.clear();
	}
}

void VLExtension::track_instance_binding(Object *p_object) {
	instance_bindings.push_back(p_object->get_instance_id());
}

void VLExtension::untrack_instance_binding(Object *p_object) {
	instance_bindings.erase(p_object->get_instance_id());
}

void VLExtension::clear_instance_bindings() {
	for (const ObjectID &obj_id : instance_bindings) {
		Object *obj = ObjectDB::get_instance(obj_id);
		if (obj) {
			obj->free_instance_binding(this);
		}
	}
	instance_bindings.clear();
}
