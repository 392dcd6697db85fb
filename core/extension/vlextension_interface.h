#pragma once

// The C records and function types shared with native extension libraries
// that the object records do not already declare. Layouts are a binary
// contract: never reorder or resize a member.

#include "core/extension/vlextension_loader.h"
#include "core/object/object_vlextension.h"

// The truth value and integer of the interface as libraries see them: one
// byte (0 is false) and a signed 64-bit integer.
typedef uint8_t VLExtensionInterfaceBool;
typedef int64_t VLExtensionInterfaceInt;
typedef uint64_t VLObjectInstanceID;
// Enum values of the interface, passed as 32-bit integers.
typedef uint32_t VLExtensionVariantType;
typedef uint32_t VLExtensionVariantOperator;
typedef void *VLExtensionClassLibraryPtr;
typedef const void *VLExtensionMethodBindPtr;
typedef void *VLExtensionUninitializedVariantPtr;
typedef void *VLExtensionUninitializedStringNamePtr;
typedef void *VLExtensionUninitializedStringPtr;
typedef void *VLExtensionUninitializedTypePtr;
typedef void *VLExtensionUninitializedObjectPtr;
typedef void *VLExtensionRefPtr;
typedef const void *VLExtensionConstRefPtr;

enum VLExtensionCallErrorType : uint32_t {
	VLEXTENSION_CALL_OK,
	VLEXTENSION_CALL_ERROR_INVALID_METHOD,
	VLEXTENSION_CALL_ERROR_INVALID_ARGUMENT,
	VLEXTENSION_CALL_ERROR_TOO_MANY_ARGUMENTS,
	VLEXTENSION_CALL_ERROR_TOO_FEW_ARGUMENTS,
	VLEXTENSION_CALL_ERROR_INSTANCE_IS_NULL,
	VLEXTENSION_CALL_ERROR_METHOD_NOT_CONST,
};

struct VLExtensionCallError {
	VLExtensionCallErrorType error;
	int32_t argument;
	int32_t expected;
};

enum VLExtensionClassMethodFlags : int {
	VLEXTENSION_METHOD_FLAG_NORMAL = 1,
	VLEXTENSION_METHOD_FLAG_EDITOR = 2,
	VLEXTENSION_METHOD_FLAG_CONST = 4,
	VLEXTENSION_METHOD_FLAG_VIRTUAL = 8,
	VLEXTENSION_METHOD_FLAG_VARARG = 16,
	VLEXTENSION_METHOD_FLAG_STATIC = 32,
	VLEXTENSION_METHOD_FLAG_VIRTUAL_REQUIRED = 128,
	VLEXTENSION_METHOD_FLAGS_DEFAULT = VLEXTENSION_METHOD_FLAG_NORMAL,
};

typedef int32_t VLExtensionClassMethodArgumentMetadata;

typedef void (*VLExtensionClassMethodCall)(void *method_userdata, VLExtensionClassInstancePtr p_instance, const VLExtensionConstVariantPtr *p_args, VLExtensionInterfaceInt p_argument_count, VLExtensionVariantPtr r_return, VLExtensionCallError *r_error);
typedef void (*VLExtensionClassMethodValidatedCall)(void *method_userdata, VLExtensionClassInstancePtr p_instance, const VLExtensionConstVariantPtr *p_args, VLExtensionVariantPtr r_return);
typedef void (*VLExtensionClassMethodPtrCall)(void *method_userdata, VLExtensionClassInstancePtr p_instance, const VLExtensionConstTypePtr *p_args, VLExtensionTypePtr r_ret);

struct VLExtensionClassMethodInfo {
	VLExtensionStringNamePtr name;
	void *method_userdata;
	VLExtensionClassMethodCall call_func;
	VLExtensionClassMethodPtrCall ptrcall_func;
	uint32_t method_flags;
	VLExtensionInterfaceBool has_return_value;
	VLExtensionPropertyInfo *return_value_info;
	VLExtensionClassMethodArgumentMetadata return_value_metadata;
	uint32_t argument_count;
	VLExtensionPropertyInfo *arguments_info;
	VLExtensionClassMethodArgumentMetadata *arguments_metadata;
	uint32_t default_argument_count;
	VLExtensionVariantPtr *default_arguments;
};

typedef VLExtensionClassNotificationLegacy VLExtensionClassNotification1;
typedef VLExtensionClassFreePropertyListLegacy VLExtensionClassFreePropertyList1;

struct VLExtensionClassCreationInfo {
	VLExtensionInterfaceBool is_virtual;
	VLExtensionInterfaceBool is_abstract;
	VLExtensionClassSet set_func;
	VLExtensionClassGet get_func;
	VLExtensionClassGetPropertyList get_property_list_func;
	VLExtensionClassFreePropertyListLegacy free_property_list_func;
	VLExtensionClassPropertyCanRevert property_can_revert_func;
	VLExtensionClassPropertyGetRevert property_get_revert_func;
	VLExtensionClassNotificationLegacy notification_func;
	VLExtensionClassToString to_string_func;
	VLExtensionClassReference reference_func;
	VLExtensionClassUnreference unreference_func;
	VLExtensionClassCreateInstanceLegacy create_instance_func;
	VLExtensionClassFreeInstance free_instance_func;
	VLExtensionClassGetVirtualLegacy get_virtual_func;
	VLExtensionClassGetRID get_rid_func;
	void *class_userdata;
};

struct VLExtensionClassCreationInfo2 {
	VLExtensionInterfaceBool is_virtual;
	VLExtensionInterfaceBool is_abstract;
	VLExtensionInterfaceBool is_exposed;
	VLExtensionClassSet set_func;
	VLExtensionClassGet get_func;
	VLExtensionClassGetPropertyList get_property_list_func;
	VLExtensionClassFreePropertyListLegacy free_property_list_func;
	VLExtensionClassPropertyCanRevert property_can_revert_func;
	VLExtensionClassPropertyGetRevert property_get_revert_func;
	VLExtensionClassValidateProperty validate_property_func;
	VLExtensionClassNotification notification_func;
	VLExtensionClassToString to_string_func;
	VLExtensionClassReference reference_func;
	VLExtensionClassUnreference unreference_func;
	VLExtensionClassCreateInstanceLegacy create_instance_func;
	VLExtensionClassFreeInstance free_instance_func;
	VLExtensionClassRecreateInstance recreate_instance_func;
	VLExtensionClassGetVirtualLegacy get_virtual_func;
	VLExtensionClassGetVirtualCallDataLegacy get_virtual_call_data_func;
	VLExtensionClassCallVirtualWithData call_virtual_with_data_func;
	VLExtensionClassGetRID get_rid_func;
	void *class_userdata;
};

struct VLExtensionClassCreationInfo3 {
	VLExtensionInterfaceBool is_virtual;
	VLExtensionInterfaceBool is_abstract;
	VLExtensionInterfaceBool is_exposed;
	VLExtensionInterfaceBool is_runtime;
	VLExtensionClassSet set_func;
	VLExtensionClassGet get_func;
	VLExtensionClassGetPropertyList get_property_list_func;
	VLExtensionClassFreePropertyList free_property_list_func;
	VLExtensionClassPropertyCanRevert property_can_revert_func;
	VLExtensionClassPropertyGetRevert property_get_revert_func;
	VLExtensionClassValidateProperty validate_property_func;
	VLExtensionClassNotification notification_func;
	VLExtensionClassToString to_string_func;
	VLExtensionClassReference reference_func;
	VLExtensionClassUnreference unreference_func;
	VLExtensionClassCreateInstanceLegacy create_instance_func;
	VLExtensionClassFreeInstance free_instance_func;
	VLExtensionClassRecreateInstance recreate_instance_func;
	VLExtensionClassGetVirtualLegacy get_virtual_func;
	VLExtensionClassGetVirtualCallDataLegacy get_virtual_call_data_func;
	VLExtensionClassCallVirtualWithData call_virtual_with_data_func;
	VLExtensionClassGetRID get_rid_func;
	void *class_userdata;
};

struct VLExtensionClassCreationInfo4 {
	VLExtensionInterfaceBool is_virtual;
	VLExtensionInterfaceBool is_abstract;
	VLExtensionInterfaceBool is_exposed;
	VLExtensionInterfaceBool is_runtime;
	VLExtensionConstStringPtr icon_path;
	VLExtensionClassSet set_func;
	VLExtensionClassGet get_func;
	VLExtensionClassGetPropertyList get_property_list_func;
	VLExtensionClassFreePropertyList free_property_list_func;
	VLExtensionClassPropertyCanRevert property_can_revert_func;
	VLExtensionClassPropertyGetRevert property_get_revert_func;
	VLExtensionClassValidateProperty validate_property_func;
	VLExtensionClassNotification notification_func;
	VLExtensionClassToString to_string_func;
	VLExtensionClassReference reference_func;
	VLExtensionClassUnreference unreference_func;
	VLExtensionClassCreateInstance create_instance_func;
	VLExtensionClassFreeInstance free_instance_func;
	VLExtensionClassRecreateInstance recreate_instance_func;
	VLExtensionClassGetVirtual get_virtual_func;
	VLExtensionClassGetVirtualCallData get_virtual_call_data_func;
	VLExtensionClassCallVirtualWithData call_virtual_with_data_func;
	void *class_userdata;
};

typedef VLExtensionClassCreationInfo4 VLExtensionClassCreationInfo5;

enum VLExtensionInitializationLevel : uint32_t {
	VLEXTENSION_INITIALIZATION_CORE,
	VLEXTENSION_INITIALIZATION_SERVERS,
	VLEXTENSION_INITIALIZATION_SCENE,
	VLEXTENSION_INITIALIZATION_EDITOR,
	VLEXTENSION_MAX_INITIALIZATION_LEVEL,
};

typedef void (*VLExtensionInitializeCallback)(void *p_userdata, VLExtensionInitializationLevel p_level);
typedef void (*VLExtensionDeinitializeCallback)(void *p_userdata, VLExtensionInitializationLevel p_level);

struct VLExtensionInitialization {
	VLExtensionInitializationLevel minimum_initialization_level;
	void *userdata;
	VLExtensionInitializeCallback initialize;
	VLExtensionDeinitializeCallback deinitialize;
};

typedef VLExtensionInterfaceBool (*VLExtensionInitializationFunction)(VLExtensionInterfaceGetProcAddress p_get_proc_address, VLExtensionClassLibraryPtr p_library, VLExtensionInitialization *r_initialization);

typedef void (*VLExtensionMainLoopStartupCallback)();
typedef void (*VLExtensionMainLoopShutdownCallback)();
typedef void (*VLExtensionMainLoopFrameCallback)();

struct VLExtensionMainLoopCallbacks {
	VLExtensionMainLoopStartupCallback startup_func;
	VLExtensionMainLoopShutdownCallback shutdown_func;
	VLExtensionMainLoopFrameCallback frame_func;
};

typedef void (*VLExtensionEditorGetClassesUsedCallback)(VLExtensionTypePtr p_packed_string_array);

struct VLExtensionVorelVersion {
	uint32_t major;
	uint32_t minor;
	uint32_t patch;
	const char *string;
};

struct VLExtensionVorelVersion2 {
	uint32_t major;
	uint32_t minor;
	uint32_t patch;
	uint32_t hex;
	const char *status;
	const char *build;
	const char *hash;
	uint64_t timestamp;
	const char *string;
};

// The lookup handed to every library's entry function.
VLExtensionInterfaceFunctionPtr vlextension_get_proc_address(const char *p_function_name);
// Registers every interface function except class registration.
void vlextension_setup_interface();

static_assert(sizeof(VLExtensionClassMethodInfo) == 88, "VLExtensionClassMethodInfo layout changed.");
static_assert(sizeof(VLExtensionClassCreationInfo4) == 160, "VLExtensionClassCreationInfo4 layout changed.");
