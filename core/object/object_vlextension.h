#pragma once

// Records and callbacks through which native extensions describe their classes,
// properties and methods to the object model. The layouts are shared with the
// extension libraries and must not change.

#include "core/string/string_name.h"
#include "core/templates/list.h"

#include <cstddef>
#include <cstdint>

class Object;
class VLType;
class VLExtension;

typedef void *VLExtensionObjectPtr;
typedef const void *VLExtensionConstObjectPtr;
typedef void *VLExtensionClassInstancePtr;
typedef const void *VLExtensionConstClassInstancePtr;
typedef const void *VLExtensionConstStringNamePtr;
typedef void *VLExtensionStringNamePtr;
typedef const void *VLExtensionConstStringPtr;
typedef void *VLExtensionStringPtr;
typedef const void *VLExtensionConstVariantPtr;
typedef void *VLExtensionVariantPtr;
typedef const void *VLExtensionConstTypePtr;
typedef void *VLExtensionTypePtr;
typedef int32_t VLExtensionBool;
typedef uint64_t VLExtensionInt;

// 48 bytes.
struct VLExtensionPropertyInfo {
	uint32_t type;
	VLExtensionStringNamePtr name;
	VLExtensionStringNamePtr class_name;
	uint32_t hint;
	VLExtensionStringPtr hint_string;
	uint32_t usage;
};

// 96 bytes.
struct VLExtensionMethodInfo {
	VLExtensionStringNamePtr name;
	VLExtensionPropertyInfo return_value;
	uint32_t flags;
	int32_t id;
	uint32_t argument_count;
	VLExtensionPropertyInfo *arguments;
	uint32_t default_argument_count;
	VLExtensionVariantPtr default_arguments; // Array of `Variant`.
};

struct VLExtensionClassVirtualMethodInfo {
	VLExtensionStringNamePtr name;
	uint32_t method_flags;
	VLExtensionPropertyInfo return_value;
	int32_t return_value_metadata;
	uint32_t argument_count;
	VLExtensionPropertyInfo *arguments;
	int32_t *argument_metadata;
};

typedef void *(*VLExtensionInstanceBindingCreateCallback)(void *p_token, void *p_instance);
typedef void (*VLExtensionInstanceBindingFreeCallback)(void *p_token, void *p_instance, void *p_binding);
typedef VLExtensionBool (*VLExtensionInstanceBindingReferenceCallback)(void *p_token, void *p_binding, VLExtensionBool p_reference);

struct VLExtensionInstanceBindingCallbacks {
	VLExtensionInstanceBindingCreateCallback create_callback;
	VLExtensionInstanceBindingFreeCallback free_callback;
	VLExtensionInstanceBindingReferenceCallback reference_callback;
};

typedef VLExtensionBool (*VLExtensionClassSet)(VLExtensionClassInstancePtr p_instance, VLExtensionConstStringNamePtr p_name, VLExtensionConstVariantPtr p_value);
typedef VLExtensionBool (*VLExtensionClassGet)(VLExtensionClassInstancePtr p_instance, VLExtensionConstStringNamePtr p_name, VLExtensionVariantPtr r_ret);
typedef const VLExtensionPropertyInfo *(*VLExtensionClassGetPropertyList)(VLExtensionClassInstancePtr p_instance, uint32_t *r_count);
typedef void (*VLExtensionClassFreePropertyList)(VLExtensionClassInstancePtr p_instance, const VLExtensionPropertyInfo *p_list, uint32_t p_count);
typedef void (*VLExtensionClassFreePropertyListLegacy)(VLExtensionClassInstancePtr p_instance, const VLExtensionPropertyInfo *p_list);
typedef VLExtensionBool (*VLExtensionClassPropertyCanRevert)(VLExtensionClassInstancePtr p_instance, VLExtensionConstStringNamePtr p_name);
typedef VLExtensionBool (*VLExtensionClassPropertyGetRevert)(VLExtensionClassInstancePtr p_instance, VLExtensionConstStringNamePtr p_name, VLExtensionVariantPtr r_ret);
typedef VLExtensionBool (*VLExtensionClassValidateProperty)(VLExtensionClassInstancePtr p_instance, VLExtensionPropertyInfo *p_property);
typedef void (*VLExtensionClassNotificationLegacy)(VLExtensionClassInstancePtr p_instance, int32_t p_what);
typedef void (*VLExtensionClassNotification)(VLExtensionClassInstancePtr p_instance, int32_t p_what, VLExtensionBool p_reversed);
typedef void (*VLExtensionClassToString)(VLExtensionClassInstancePtr p_instance, VLExtensionBool *r_is_valid, VLExtensionStringPtr p_out);
typedef void (*VLExtensionClassReference)(VLExtensionClassInstancePtr p_instance);
typedef void (*VLExtensionClassUnreference)(VLExtensionClassInstancePtr p_instance);
typedef uint64_t (*VLExtensionClassGetRID)(VLExtensionClassInstancePtr p_instance);
typedef VLExtensionObjectPtr (*VLExtensionClassCreateInstanceLegacy)(void *p_class_userdata);
typedef VLExtensionObjectPtr (*VLExtensionClassCreateInstance)(void *p_class_userdata, VLExtensionBool p_notify_postinitialize);
typedef void (*VLExtensionClassFreeInstance)(void *p_class_userdata, VLExtensionClassInstancePtr p_instance);
typedef VLExtensionClassInstancePtr (*VLExtensionClassRecreateInstance)(void *p_class_userdata, VLExtensionObjectPtr p_object);
typedef void (*VLExtensionClassCallVirtual)(VLExtensionClassInstancePtr p_instance, const VLExtensionConstTypePtr *p_args, VLExtensionTypePtr r_ret);
typedef VLExtensionClassCallVirtual (*VLExtensionClassGetVirtualLegacy)(void *p_class_userdata, VLExtensionConstStringNamePtr p_name);
typedef VLExtensionClassCallVirtual (*VLExtensionClassGetVirtual)(void *p_class_userdata, VLExtensionConstStringNamePtr p_name, uint32_t p_hash);
typedef void *(*VLExtensionClassGetVirtualCallDataLegacy)(void *p_class_userdata, VLExtensionConstStringNamePtr p_name);
typedef void *(*VLExtensionClassGetVirtualCallData)(void *p_class_userdata, VLExtensionConstStringNamePtr p_name, uint32_t p_hash);
typedef void (*VLExtensionClassCallVirtualWithData)(VLExtensionClassInstancePtr p_instance, VLExtensionConstStringNamePtr p_name, void *p_virtual_call_userdata, const VLExtensionConstTypePtr *p_args, VLExtensionTypePtr r_ret);
typedef void (*VLExtensionClassTrackInstance)(void *p_tracking_userdata, void *p_instance);

// The record of a class registered by a native extension. Every object of such
// a class points to it.
struct ObjectVLExtension {
	VLExtension *extension_library = nullptr;
	ObjectVLExtension *parent_extension = nullptr;
	List<ObjectVLExtension *> child_extensions;
	StringName parent_class_name;
	StringName class_name;
	bool is_editor_class = false;
	bool reloadable = false;
	bool is_virtual = false;
	bool is_abstract = false;
	bool is_exposed = true;
	bool is_runtime = false;
	bool is_placeholder = false;
	bool old_entry_unexposed = false;

	VLExtensionClassSet set = nullptr;
	VLExtensionClassGet get = nullptr;
	VLExtensionClassGetPropertyList get_property_list = nullptr;
	VLExtensionClassFreePropertyList free_property_list = nullptr;
	VLExtensionClassPropertyCanRevert property_can_revert = nullptr;
	VLExtensionClassPropertyGetRevert property_get_revert = nullptr;
	VLExtensionClassValidateProperty validate_property = nullptr;
	VLExtensionClassNotificationLegacy notification_legacy = nullptr;
	VLExtensionClassFreePropertyListLegacy free_property_list_legacy = nullptr;
	VLExtensionClassNotification notification = nullptr;
	VLExtensionClassToString to_string = nullptr;
	VLExtensionClassReference reference = nullptr;
	VLExtensionClassReference unreference = nullptr;
	VLExtensionClassGetRID get_rid = nullptr;

	void *class_user_data = nullptr;
	VLExtensionClassCreateInstanceLegacy create_instance_legacy = nullptr;
	VLExtensionClassCreateInstance create_instance = nullptr;
	VLExtensionClassFreeInstance free_instance = nullptr;
	VLExtensionClassGetVirtualLegacy get_virtual_legacy = nullptr;
	VLExtensionClassGetVirtualCallDataLegacy get_virtual_call_data_legacy = nullptr;
	VLExtensionClassGetVirtual get_virtual = nullptr;
	VLExtensionClassGetVirtualCallData get_virtual_call_data = nullptr;
	VLExtensionClassCallVirtualWithData call_virtual_with_data = nullptr;
	VLExtensionClassRecreateInstance recreate_instance = nullptr;

	void *tracking_user_data = nullptr;
	VLExtensionClassTrackInstance track_instance = nullptr;
	VLExtensionClassTrackInstance untrack_instance = nullptr;

	VLType *vltype = nullptr;

	void create_vltype();
	void destroy_vltype();

	ObjectVLExtension() {}
	ObjectVLExtension(const ObjectVLExtension &p_other) = default;
	ObjectVLExtension &operator=(const ObjectVLExtension &p_other) = default;
	~ObjectVLExtension();
};

static_assert(sizeof(void *) != 8 || sizeof(VLExtensionPropertyInfo) == 48, "VLExtensionPropertyInfo must be 48 bytes.");
static_assert(sizeof(void *) != 8 || sizeof(VLExtensionMethodInfo) == 96, "VLExtensionMethodInfo must be 96 bytes.");
