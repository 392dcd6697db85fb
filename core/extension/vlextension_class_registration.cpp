#include "core/extension/vlextension.h"

#include "core/extension/vlextension_editor_help.h"
#include "core/extension/vlextension_method_bind.h"
#include "core/object/class_db.h"

// Classes, methods, properties and signals that libraries register.

void VLExtension::_register_extension_class(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, VLExtensionConstStringNamePtr p_parent_class_name, const VLExtensionClassCreationInfo *p_extension_funcs) {
	const VLExtensionClassCreationInfo4 class_info4 = {
		p_extension_funcs->is_virtual,
		p_extension_funcs->is_abstract,
		true, // is_exposed
		false, // is_runtime
		nullptr, // icon_path
		p_extension_funcs->set_func,
		p_extension_funcs->get_func,
		p_extension_funcs->get_property_list_func,
		nullptr, // free_property_list_func
		p_extension_funcs->property_can_revert_func,
		p_extension_funcs->property_get_revert_func,
		nullptr, // validate_property_func
		nullptr, // notification_func
		p_extension_funcs->to_string_func,
		p_extension_funcs->reference_func,
		p_extension_funcs->unreference_func,
		nullptr, // create_instance_func
		p_extension_funcs->free_instance_func,
		nullptr, // recreate_instance_func
		nullptr, // get_virtual_func
		nullptr, // get_virtual_call_data_func
		nullptr, // call_virtual_with_data_func
		p_extension_funcs->class_userdata,
	};
	ClassCreationDeprecatedInfo legacy;
	legacy.notification_func = p_extension_funcs->notification_func;
	legacy.free_property_list_func = p_extension_funcs->free_property_list_func;
	legacy.create_instance_func = p_extension_funcs->create_instance_func;
	legacy.get_rid_func = p_extension_funcs->get_rid_func;
	legacy.get_virtual_func = p_extension_funcs->get_virtual_func;
	_register_extension_class_internal(p_library, p_class_name, p_parent_class_name, &class_info4, &legacy);
}

template <typename T>
static VLExtensionClassCreationInfo4 _creation_info_from_v2_v3(const T *p_funcs, bool p_is_runtime, VLExtensionClassFreePropertyList p_free_property_list) {
	return VLExtensionClassCreationInfo4{
		p_funcs->is_virtual,
		p_funcs->is_abstract,
		p_funcs->is_exposed,
		p_is_runtime,
		nullptr, // icon_path
		p_funcs->set_func,
		p_funcs->get_func,
		p_funcs->get_property_list_func,
		p_free_property_list,
		p_funcs->property_can_revert_func,
		p_funcs->property_get_revert_func,
		p_funcs->validate_property_func,
		p_funcs->notification_func,
		p_funcs->to_string_func,
		p_funcs->reference_func,
		p_funcs->unreference_func,
		nullptr, // create_instance_func
		p_funcs->free_instance_func,
		p_funcs->recreate_instance_func,
		nullptr, // get_virtual_func
		nullptr, // get_virtual_call_data_func
		p_funcs->call_virtual_with_data_func,
		p_funcs->class_userdata,
	};
}

void VLExtension::_register_extension_class2(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, VLExtensionConstStringNamePtr p_parent_class_name, const VLExtensionClassCreationInfo2 *p_extension_funcs) {
	const VLExtensionClassCreationInfo4 class_info4 = _creation_info_from_v2_v3(p_extension_funcs, false, nullptr);
	ClassCreationDeprecatedInfo legacy;
	legacy.free_property_list_func = p_extension_funcs->free_property_list_func;
	legacy.create_instance_func = p_extension_funcs->create_instance_func;
	legacy.get_rid_func = p_extension_funcs->get_rid_func;
	legacy.get_virtual_func = p_extension_funcs->get_virtual_func;
	legacy.get_virtual_call_data_func = p_extension_funcs->get_virtual_call_data_func;
	legacy.instantiable_unexposed = !p_extension_funcs->is_exposed;
	_register_extension_class_internal(p_library, p_class_name, p_parent_class_name, &class_info4, &legacy);
}

void VLExtension::_register_extension_class3(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, VLExtensionConstStringNamePtr p_parent_class_name, const VLExtensionClassCreationInfo3 *p_extension_funcs) {
	const VLExtensionClassCreationInfo4 class_info4 = _creation_info_from_v2_v3(p_extension_funcs, p_extension_funcs->is_runtime, p_extension_funcs->free_property_list_func);
	ClassCreationDeprecatedInfo legacy;
	legacy.create_instance_func = p_extension_funcs->create_instance_func;
	legacy.get_rid_func = p_extension_funcs->get_rid_func;
	legacy.get_virtual_func = p_extension_funcs->get_virtual_func;
	legacy.get_virtual_call_data_func = p_extension_funcs->get_virtual_call_data_func;
	legacy.instantiable_unexposed = !p_extension_funcs->is_exposed;
	_register_extension_class_internal(p_library, p_class_name, p_parent_class_name, &class_info4, &legacy);
}

void VLExtension::_register_extension_class4(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, VLExtensionConstStringNamePtr p_parent_class_name, const VLExtensionClassCreationInfo4 *p_extension_funcs) {
	const VLExtensionClassCreationInfo4 class_info4 = *p_extension_funcs;
	ClassCreationDeprecatedInfo legacy;
	legacy.instantiable_unexposed = !p_extension_funcs->is_exposed;
	_register_extension_class_internal(p_library, p_class_name, p_parent_class_name, &class_info4, &legacy);
}

void VLExtension::_register_extension_class5(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, VLExtensionConstStringNamePtr p_parent_class_name, const VLExtensionClassCreationInfo5 *p_extension_funcs) {
	_register_extension_class_internal(p_library, p_class_name, p_parent_class_name, p_extension_funcs);
}

void VLExtension::_register_extension_class_internal(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, VLExtensionConstStringNamePtr p_parent_class_name, const VLExtensionClassCreationInfo4 *p_extension_funcs, const ClassCreationDeprecatedInfo *p_deprecated_funcs) {
	VLExtension *self = reinterpret_cast<VLExtension *>(p_library);

	const StringName class_name = *reinterpret_cast<const StringName *>(p_class_name);
	const StringName parent_class_name = *reinterpret_cast<const StringName *>(p_parent_class_name);
	ERR_FAIL_COND_MSG(!String(class_name).is_valid_unicode_identifier(), vformat("Attempt to register extension class '%s', which is not a valid class identifier.", class_name));
	ERR_FAIL_COND_MSG(ClassDB::class_exists(class_name), vformat("Attempt to register extension class '%s', which appears to be already registered.", class_name));

	Extension *parent_extension = nullptr;
	if (self->extension_classes.has(parent_class_name)) {
		parent_extension = &self->extension_classes[parent_class_name];
	} else if (ClassDB::class_exists(parent_class_name)) {
		const ClassDB::APIType api = ClassDB::get_api_type(parent_class_name);
		if (api == ClassDB::API_EXTENSION || api == ClassDB::API_EDITOR_EXTENSION) {
			ERR_PRINT("Unimplemented yet");
		}
	} else {
		ERR_FAIL_MSG(vformat("Attempt to register an extension class '%s' using non-existing parent class '%s'.", String(class_name), String(parent_class_name)));
	}

	bool is_runtime = p_extension_funcs->is_runtime;
	Extension *extension = nullptr;
	if (self->is_reloading && self->extension_classes.has(class_name)) {
		extension = &self->extension_classes[class_name];
		if (!parent_extension && parent_class_name != extension->vlextension.parent_class_name) {
			ERR_FAIL_MSG(vformat("VLExtension class '%s' cannot change parent type from '%s' to '%s' on hot reload. Restart Vorel for this change to take effect.", class_name, extension->vlextension.parent_class_name, parent_class_name));
		}
		if (extension->vlextension.is_runtime != is_runtime) {
			ERR_PRINT(vformat("VLExtension class '%s' cannot change to/from runtime class on hot reload. Restart Vorel for this change to take effect.", class_name));
			is_runtime = extension->vlextension.is_runtime;
		}
		extension->is_reloading = false;
	} else {
		self->extension_classes[class_name] = Extension();
		extension = &self->extension_classes[class_name];
	}

	if (parent_extension) {
		extension->vlextension.parent_extension = &parent_extension->vlextension;
		parent_extension->vlextension.child_extensions.push_back(&extension->vlextension);
	}

	const bool can_instantiate = p_extension_funcs->create_instance_func || (p_deprecated_funcs && p_deprecated_funcs->create_instance_func);
	if (self->reloadable && !p_extension_funcs->recreate_instance_func && can_instantiate) {
		ERR_PRINT(vformat("Extension marked as reloadable, but attempted to register class '%s' which doesn't support reloading. Perhaps your language binding don't support it? Reloading disabled for this extension.", class_name));
		self->reloadable = false;
	}

	ObjectVLExtension *ext = &extension->vlextension;
	ext->extension_library = self;
	ext->parent_class_name = parent_class_name;
	ext->class_name = class_name;
	ext->is_editor_class = self->level_initialized == INITIALIZATION_LEVEL_EDITOR;
	ext->is_virtual = p_extension_funcs->is_virtual;
	ext->is_abstract = p_extension_funcs->is_abstract;
	ext->is_exposed = p_extension_funcs->is_exposed;
	ext->is_runtime = is_runtime;
	ext->set = p_extension_funcs->set_func;
	ext->get = p_extension_funcs->get_func;
	ext->get_property_list = p_extension_funcs->get_property_list_func;
	ext->free_property_list = p_extension_funcs->free_property_list_func;
	ext->property_can_revert = p_extension_funcs->property_can_revert_func;
	ext->property_get_revert = p_extension_funcs->property_get_revert_func;
	ext->validate_property = p_extension_funcs->validate_property_func;
	if (p_deprecated_funcs) {
		ext->old_entry_unexposed = p_deprecated_funcs->instantiable_unexposed;
		ext->notification_legacy = p_deprecated_funcs->notification_func;
		ext->free_property_list_legacy = p_deprecated_funcs->free_property_list_func;
		ext->create_instance_legacy = p_deprecated_funcs->create_instance_func;
		ext->get_rid = p_deprecated_funcs->get_rid_func;
		ext->get_virtual_legacy = p_deprecated_funcs->get_virtual_func;
		ext->get_virtual_call_data_legacy = p_deprecated_funcs->get_virtual_call_data_func;
	}
	ext->notification = p_extension_funcs->notification_func;
	ext->to_string = p_extension_funcs->to_string_func;
	ext->reference = p_extension_funcs->reference_func;
	ext->unreference = p_extension_funcs->unreference_func;
	ext->class_user_data = p_extension_funcs->class_userdata;
	ext->create_instance = p_extension_funcs->create_instance_func;
	ext->free_instance = p_extension_funcs->free_instance_func;
	ext->recreate_instance = p_extension_funcs->recreate_instance_func;
	ext->get_virtual = p_extension_funcs->get_virtual_func;
	ext->get_virtual_call_data = p_extension_funcs->get_virtual_call_data_func;
	ext->call_virtual_with_data = p_extension_funcs->call_virtual_with_data_func;
	ext->reloadable = self->reloadable;
	if (ext->reloadable) {
		ext->tracking_user_data = extension;
		ext->track_instance = &VLExtension::_track_instance;
		ext->untrack_instance = &VLExtension::_untrack_instance;
	} else {
		ext->tracking_user_data = nullptr;
		ext->track_instance = nullptr;
		ext->untrack_instance = nullptr;
	}

	ext->create_vltype();
	ClassDB::register_extension_class(ext);

	if (p_extension_funcs->icon_path != nullptr) {
		const String icon_path = *reinterpret_cast<const String *>(p_extension_funcs->icon_path);
		if (!icon_path.is_empty()) {
			self->class_icon_paths[class_name] = icon_path;
		}
	}
}

void VLExtension::_register_extension_class_method(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, const VLExtensionClassMethodInfo *p_method_info) {
	VLExtension *self = reinterpret_cast<VLExtension *>(p_library);
	const StringName class_name = *reinterpret_cast<const StringName *>(p_class_name);
	const StringName method_name = *reinterpret_cast<const StringName *>(p_method_info->name);
	ERR_FAIL_COND_MSG(!self->extension_classes.has(class_name), vformat("Attempt to register extension method '%s' for unexisting class '%s'.", String(method_name), class_name));

	Extension *extension = &self->extension_classes[class_name];
	if (extension->is_reloading) {
		return;
	}
	VLExtensionMethodBind *method = nullptr;
	if (self->is_reloading) {
		VLExtensionMethodBind **existing = extension->methods.getptr(method_name);
		if (existing) {
			method = *existing;
			if (method->is_reloading && method->try_update(p_method_info)) {
				method->is_reloading = false;
			} else {
				method->valid = false;
				method->is_reloading = false;
				self->invalid_methods.push_back(method);
				method = nullptr;
			}
		}
	}
	if (!method) {
		method = memnew(VLExtensionMethodBind(p_method_info));
		method->set_instance_class(class_name);
		extension->methods.insert(method_name, method);
	}
	ClassDB::bind_method_custom(class_name, method);
}

void VLExtension::_register_extension_class_virtual_method(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, const VLExtensionClassVirtualMethodInfo *p_method_info) {
	ClassDB::add_extension_class_virtual_method(*reinterpret_cast<const StringName *>(p_class_name), p_method_info);
}

// The class record of a member registration, or null (with the report when the
// class is unknown, silently while it waits to be registered again).
static VLExtension::Extension *_member_class(HashMap<StringName, VLExtension::Extension> &p_classes, const StringName &p_class_name, const char *p_what, const String &p_member) {
	VLExtension::Extension *extension = p_classes.getptr(p_class_name);
	ERR_FAIL_NULL_V_MSG(extension, nullptr, vformat("Attempt to register extension %s '%s' for unexisting class '%s'.", p_what, p_member, p_class_name));
	return extension->is_reloading ? nullptr : extension;
}

void VLExtension::_register_extension_class_integer_constant(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, VLExtensionConstStringNamePtr p_enum_name, VLExtensionConstStringNamePtr p_constant_name, VLExtensionInterfaceInt p_constant_value, VLExtensionInterfaceBool p_is_bitfield) {
	VLExtension *self = reinterpret_cast<VLExtension *>(p_library);
	const StringName class_name = *reinterpret_cast<const StringName *>(p_class_name);
	const StringName constant_name = *reinterpret_cast<const StringName *>(p_constant_name);
	if (!_member_class(self->extension_classes, class_name, "constant", constant_name)) {
		return;
	}
	const StringName enum_name = p_enum_name ? *reinterpret_cast<const StringName *>(p_enum_name) : StringName();
	ClassDB::bind_integer_constant(class_name, enum_name, constant_name, p_constant_value, p_is_bitfield);
}

void VLExtension::_register_extension_class_property(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, const VLExtensionPropertyInfo *p_info, VLExtensionConstStringNamePtr p_setter, VLExtensionConstStringNamePtr p_getter) {
	_register_extension_class_property_indexed(p_library, p_class_name, p_info, p_setter, p_getter, -1);
}

void VLExtension::_register_extension_class_property_indexed(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, const VLExtensionPropertyInfo *p_info, VLExtensionConstStringNamePtr p_setter, VLExtensionConstStringNamePtr p_getter, VLExtensionInterfaceInt p_index) {
	VLExtension *self = reinterpret_cast<VLExtension *>(p_library);
	const StringName class_name = *reinterpret_cast<const StringName *>(p_class_name);
	const StringName property_name = *reinterpret_cast<const StringName *>(p_info->name);
	if (!_member_class(self->extension_classes, class_name, "class property", property_name)) {
		return;
	}
	ClassDB::add_property(class_name, PropertyInfo(*p_info), *reinterpret_cast<const StringName *>(p_setter), *reinterpret_cast<const StringName *>(p_getter), p_index);
}

void VLExtension::_register_extension_class_property_group(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, VLExtensionConstStringPtr p_group_name, VLExtensionConstStringPtr p_prefix) {
	VLExtension *self = reinterpret_cast<VLExtension *>(p_library);
	const StringName class_name = *reinterpret_cast<const StringName *>(p_class_name);
	const String group_name = *reinterpret_cast<const String *>(p_group_name);
	if (!_member_class(self->extension_classes, class_name, "class property group", group_name)) {
		return;
	}
	ClassDB::add_property_group(class_name, group_name, *reinterpret_cast<const String *>(p_prefix));
}

void VLExtension::_register_extension_class_property_subgroup(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, VLExtensionConstStringPtr p_subgroup_name, VLExtensionConstStringPtr p_prefix) {
	VLExtension *self = reinterpret_cast<VLExtension *>(p_library);
	const StringName class_name = *reinterpret_cast<const StringName *>(p_class_name);
	const String subgroup_name = *reinterpret_cast<const String *>(p_subgroup_name);
	if (!_member_class(self->extension_classes, class_name, "class property subgroup", subgroup_name)) {
		return;
	}
	ClassDB::add_property_subgroup(class_name, subgroup_name, *reinterpret_cast<const String *>(p_prefix));
}

void VLExtension::_register_extension_class_signal(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, VLExtensionConstStringNamePtr p_signal_name, const VLExtensionPropertyInfo *p_argument_info, VLExtensionInterfaceInt p_argument_count) {
	VLExtension *self = reinterpret_cast<VLExtension *>(p_library);
	const StringName class_name = *reinterpret_cast<const StringName *>(p_class_name);
	const StringName signal_name = *reinterpret_cast<const StringName *>(p_signal_name);
	if (!_member_class(self->extension_classes, class_name, "class signal", signal_name)) {
		return;
	}
	MethodInfo s;
	s.name = signal_name;
	for (VLExtensionInterfaceInt i = 0; i < p_argument_count; i++) {
		s.arguments.push_back(PropertyInfo(p_argument_info[i]));
	}
	ClassDB::add_signal(class_name, s);
}

void VLExtension::_unregister_extension_class(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name) {
	VLExtension *self = reinterpret_cast<VLExtension *>(p_library);
	const StringName class_name = *reinterpret_cast<const StringName *>(p_class_name);
	Extension *ext = self->extension_classes.getptr(class_name);
	ERR_FAIL_NULL_MSG(ext, vformat("Attempt to unregister unexisting extension class '%s'.", class_name));

	if (ext->is_reloading) {
		_clear_extension(ext);
	}
	ERR_FAIL_COND_MSG(ext->vlextension.child_extensions.size(), vformat("Attempt to unregister class '%s' while other extension classes inherit from it.", class_name));

	ClassDB::unregister_extension_class(class_name, !ext->is_reloading);
	if (ext->vlextension.parent_extension) {
		ext->vlextension.parent_extension->child_extensions.erase(&ext->vlextension);
	}
	if (!ext->is_reloading) {
		self->extension_classes.erase(class_name);
	}
	// Without an editor help there is nothing to remove (and nothing to report).
	if (VLExtensionEditorHelp::editor_help_remove_class) {
		VLExtensionEditorHelp::remove_class(class_name);
	}
}

void VLExtension::_clear_extension(Extension *p_extension) {
	p_extension->vlextension.parent_extension = nullptr;
	p_extension->vlextension.child_extensions.clear();
	for (const ObjectID &obj_id : p_extension->instances) {
		Object *obj = ObjectDB::get_instance(obj_id);
		if (obj) {
			obj->clear_internal_extension();
		}
	}
	p_extension->vlextension.destroy_vltype();
}

void VLExtension::_track_instance(void *p_user_data, void *p_instance) {
	Extension *extension = reinterpret_cast<Extension *>(p_user_data);
	extension->instances.insert(reinterpret_cast<Object *>(p_instance)->get_instance_id());
}

void VLExtension::_untrack_instance(void *p_user_data, void *p_instance) {
	Extension *extension = reinterpret_cast<Extension *>(p_user_data);
	extension->instances.erase(reinterpret_cast<Object *>(p_instance)->get_instance_id());
}
