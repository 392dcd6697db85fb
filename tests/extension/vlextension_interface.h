/**************************************************************************/
/*  vlextension_interface.h                                               */
/**************************************************************************/
/*                                                                        */
/*  This file is part of the Vorel engine.                                */
/*                                                                        */
/*  Copyright (c) the Vorel Engine contributors.                          */
/*  Released under the MIT licence:                                       */
/*                                                                        */
/*  Permission is hereby granted, free of charge, to any person obtaining */
/*  a copy of this software and associated documentation files (the       */
/*  "Software"), to deal in the Software without restriction, including   */
/*  without limitation the rights to use, copy, modify, merge, publish,   */
/*  distribute, sublicense, and/or sell copies of the Software, and to    */
/*  permit persons to whom the Software is furnished to do so, subject to */
/*  the following conditions:                                             */
/*                                                                        */
/*  The above copyright notice and this permission notice shall be        */
/*  included in all copies or substantial portions of the Software.       */
/*                                                                        */
/*  THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND,       */
/*  EXPRESS OR IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF    */
/*  MERCHANTABILITY, FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.*/
/*  IN NO EVENT SHALL THE AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY  */
/*  CLAIM, DAMAGES OR OTHER LIABILITY, WHETHER IN AN ACTION OF CONTRACT,  */
/*  TORT OR OTHERWISE, ARISING FROM, OUT OF OR IN CONNECTION WITH THE     */
/*  SOFTWARE OR THE USE OR OTHER DEALINGS IN THE SOFTWARE.                */
/*                                                                        */
/**************************************************************************/

#pragma once

/* This is a C class header, you can copy it and use it directly in your own binders.
 * Together with the `extension_api.json` file, you should be able to generate any binder.
 */

#ifndef __cplusplus
#include <stddef.h>
#include <stdint.h>

typedef uint32_t char32_t;
typedef uint16_t char16_t;
#else
#include <cstddef>
#include <cstdint>

extern "C" {
#endif

typedef enum {
	VLEXTENSION_VARIANT_TYPE_NIL = 0,
	VLEXTENSION_VARIANT_TYPE_BOOL = 1,
	VLEXTENSION_VARIANT_TYPE_INT = 2,
	VLEXTENSION_VARIANT_TYPE_FLOAT = 3,
	VLEXTENSION_VARIANT_TYPE_STRING = 4,
	VLEXTENSION_VARIANT_TYPE_VECTOR2 = 5,
	VLEXTENSION_VARIANT_TYPE_VECTOR2I = 6,
	VLEXTENSION_VARIANT_TYPE_RECT2 = 7,
	VLEXTENSION_VARIANT_TYPE_RECT2I = 8,
	VLEXTENSION_VARIANT_TYPE_VECTOR3 = 9,
	VLEXTENSION_VARIANT_TYPE_VECTOR3I = 10,
	VLEXTENSION_VARIANT_TYPE_TRANSFORM2D = 11,
	VLEXTENSION_VARIANT_TYPE_VECTOR4 = 12,
	VLEXTENSION_VARIANT_TYPE_VECTOR4I = 13,
	VLEXTENSION_VARIANT_TYPE_PLANE = 14,
	VLEXTENSION_VARIANT_TYPE_QUATERNION = 15,
	VLEXTENSION_VARIANT_TYPE_AABB = 16,
	VLEXTENSION_VARIANT_TYPE_BASIS = 17,
	VLEXTENSION_VARIANT_TYPE_TRANSFORM3D = 18,
	VLEXTENSION_VARIANT_TYPE_PROJECTION = 19,
	VLEXTENSION_VARIANT_TYPE_COLOR = 20,
	VLEXTENSION_VARIANT_TYPE_STRING_NAME = 21,
	VLEXTENSION_VARIANT_TYPE_NODE_PATH = 22,
	VLEXTENSION_VARIANT_TYPE_RID = 23,
	VLEXTENSION_VARIANT_TYPE_OBJECT = 24,
	VLEXTENSION_VARIANT_TYPE_CALLABLE = 25,
	VLEXTENSION_VARIANT_TYPE_SIGNAL = 26,
	VLEXTENSION_VARIANT_TYPE_DICTIONARY = 27,
	VLEXTENSION_VARIANT_TYPE_ARRAY = 28,
	VLEXTENSION_VARIANT_TYPE_PACKED_BYTE_ARRAY = 29,
	VLEXTENSION_VARIANT_TYPE_PACKED_INT32_ARRAY = 30,
	VLEXTENSION_VARIANT_TYPE_PACKED_INT64_ARRAY = 31,
	VLEXTENSION_VARIANT_TYPE_PACKED_FLOAT32_ARRAY = 32,
	VLEXTENSION_VARIANT_TYPE_PACKED_FLOAT64_ARRAY = 33,
	VLEXTENSION_VARIANT_TYPE_PACKED_STRING_ARRAY = 34,
	VLEXTENSION_VARIANT_TYPE_PACKED_VECTOR2_ARRAY = 35,
	VLEXTENSION_VARIANT_TYPE_PACKED_VECTOR3_ARRAY = 36,
	VLEXTENSION_VARIANT_TYPE_PACKED_COLOR_ARRAY = 37,
	VLEXTENSION_VARIANT_TYPE_PACKED_VECTOR4_ARRAY = 38,
	VLEXTENSION_VARIANT_TYPE_VARIANT_MAX = 39,
} VLExtensionVariantType;

typedef enum {
	VLEXTENSION_VARIANT_OP_EQUAL = 0,
	VLEXTENSION_VARIANT_OP_NOT_EQUAL = 1,
	VLEXTENSION_VARIANT_OP_LESS = 2,
	VLEXTENSION_VARIANT_OP_LESS_EQUAL = 3,
	VLEXTENSION_VARIANT_OP_GREATER = 4,
	VLEXTENSION_VARIANT_OP_GREATER_EQUAL = 5,
	VLEXTENSION_VARIANT_OP_ADD = 6,
	VLEXTENSION_VARIANT_OP_SUBTRACT = 7,
	VLEXTENSION_VARIANT_OP_MULTIPLY = 8,
	VLEXTENSION_VARIANT_OP_DIVIDE = 9,
	VLEXTENSION_VARIANT_OP_NEGATE = 10,
	VLEXTENSION_VARIANT_OP_POSITIVE = 11,
	VLEXTENSION_VARIANT_OP_MODULE = 12,
	VLEXTENSION_VARIANT_OP_POWER = 13,
	VLEXTENSION_VARIANT_OP_SHIFT_LEFT = 14,
	VLEXTENSION_VARIANT_OP_SHIFT_RIGHT = 15,
	VLEXTENSION_VARIANT_OP_BIT_AND = 16,
	VLEXTENSION_VARIANT_OP_BIT_OR = 17,
	VLEXTENSION_VARIANT_OP_BIT_XOR = 18,
	VLEXTENSION_VARIANT_OP_BIT_NEGATE = 19,
	VLEXTENSION_VARIANT_OP_AND = 20,
	VLEXTENSION_VARIANT_OP_OR = 21,
	VLEXTENSION_VARIANT_OP_XOR = 22,
	VLEXTENSION_VARIANT_OP_NOT = 23,
	VLEXTENSION_VARIANT_OP_IN = 24,
	VLEXTENSION_VARIANT_OP_MAX = 25,
} VLExtensionVariantOperator;

/* In this API there are multiple functions which expect the caller to pass a pointer
 * on return value as out parameter.
 * These functions take a pointer of the uninitialized type: the pointed memory
 * is not initialized and the function constructs the value into it.
 */
typedef void *VLExtensionVariantPtr;
typedef const void *VLExtensionConstVariantPtr;
typedef void *VLExtensionUninitializedVariantPtr;
typedef void *VLExtensionStringNamePtr;
typedef const void *VLExtensionConstStringNamePtr;
typedef void *VLExtensionUninitializedStringNamePtr;
typedef void *VLExtensionStringPtr;
typedef const void *VLExtensionConstStringPtr;
typedef void *VLExtensionUninitializedStringPtr;
typedef void *VLExtensionObjectPtr;
typedef const void *VLExtensionConstObjectPtr;
typedef void *VLExtensionUninitializedObjectPtr;
typedef void *VLExtensionTypePtr;
typedef const void *VLExtensionConstTypePtr;
typedef void *VLExtensionUninitializedTypePtr;
typedef const void *VLExtensionMethodBindPtr;
typedef int64_t VLExtensionInt;
typedef uint8_t VLExtensionBool;
typedef uint64_t VLObjectInstanceID;
typedef void *VLExtensionRefPtr;
typedef const void *VLExtensionConstRefPtr;
typedef enum {
	VLEXTENSION_CALL_OK = 0,
	VLEXTENSION_CALL_ERROR_INVALID_METHOD = 1,
	VLEXTENSION_CALL_ERROR_INVALID_ARGUMENT = 2,
	VLEXTENSION_CALL_ERROR_TOO_MANY_ARGUMENTS = 3,
	VLEXTENSION_CALL_ERROR_TOO_FEW_ARGUMENTS = 4,
	VLEXTENSION_CALL_ERROR_INSTANCE_IS_NULL = 5,
	VLEXTENSION_CALL_ERROR_METHOD_NOT_CONST = 6,
} VLExtensionCallErrorType;

typedef struct {
	VLExtensionCallErrorType error;
	int32_t argument;
	int32_t expected;
} VLExtensionCallError;

typedef void (*VLExtensionVariantFromTypeConstructorFunc)(VLExtensionUninitializedVariantPtr, VLExtensionTypePtr);
typedef void (*VLExtensionTypeFromVariantConstructorFunc)(VLExtensionUninitializedTypePtr, VLExtensionVariantPtr);
typedef void *(*VLExtensionVariantGetInternalPtrFunc)(VLExtensionVariantPtr);
typedef void (*VLExtensionPtrOperatorEvaluator)(VLExtensionConstTypePtr p_left, VLExtensionConstTypePtr p_right, VLExtensionTypePtr r_result);
typedef void (*VLExtensionPtrBuiltInMethod)(VLExtensionTypePtr p_base, const VLExtensionConstTypePtr *p_args, VLExtensionTypePtr r_return, int p_argument_count);
typedef void (*VLExtensionPtrConstructor)(VLExtensionUninitializedTypePtr p_base, const VLExtensionConstTypePtr *p_args);
typedef void (*VLExtensionPtrDestructor)(VLExtensionTypePtr p_base);
typedef void (*VLExtensionPtrSetter)(VLExtensionTypePtr p_base, VLExtensionConstTypePtr p_value);
typedef void (*VLExtensionPtrGetter)(VLExtensionConstTypePtr p_base, VLExtensionTypePtr r_value);
typedef void (*VLExtensionPtrIndexedSetter)(VLExtensionTypePtr p_base, VLExtensionInt p_index, VLExtensionConstTypePtr p_value);
typedef void (*VLExtensionPtrIndexedGetter)(VLExtensionConstTypePtr p_base, VLExtensionInt p_index, VLExtensionTypePtr r_value);
typedef void (*VLExtensionPtrKeyedSetter)(VLExtensionTypePtr p_base, VLExtensionConstTypePtr p_key, VLExtensionConstTypePtr p_value);
typedef void (*VLExtensionPtrKeyedGetter)(VLExtensionConstTypePtr p_base, VLExtensionConstTypePtr p_key, VLExtensionTypePtr r_value);
typedef uint32_t (*VLExtensionPtrKeyedChecker)(VLExtensionConstVariantPtr p_base, VLExtensionConstVariantPtr p_key);
typedef void (*VLExtensionPtrUtilityFunction)(VLExtensionTypePtr r_return, const VLExtensionConstTypePtr *p_args, int p_argument_count);
typedef VLExtensionObjectPtr (*VLExtensionClassConstructor)();
typedef void *(*VLExtensionInstanceBindingCreateCallback)(void *p_token, void *p_instance);
typedef void (*VLExtensionInstanceBindingFreeCallback)(void *p_token, void *p_instance, void *p_binding);
typedef VLExtensionBool (*VLExtensionInstanceBindingReferenceCallback)(void *p_token, void *p_binding, VLExtensionBool p_reference);
typedef struct {
	VLExtensionInstanceBindingCreateCallback create_callback;
	VLExtensionInstanceBindingFreeCallback free_callback;
	VLExtensionInstanceBindingReferenceCallback reference_callback;
} VLExtensionInstanceBindingCallbacks;

typedef void *VLExtensionClassInstancePtr;
typedef VLExtensionBool (*VLExtensionClassSet)(VLExtensionClassInstancePtr p_instance, VLExtensionConstStringNamePtr p_name, VLExtensionConstVariantPtr p_value);
typedef VLExtensionBool (*VLExtensionClassGet)(VLExtensionClassInstancePtr p_instance, VLExtensionConstStringNamePtr p_name, VLExtensionVariantPtr r_ret);
typedef uint64_t (*VLExtensionClassGetRID)(VLExtensionClassInstancePtr p_instance);
typedef struct {
	VLExtensionVariantType type;
	VLExtensionStringNamePtr name;
	VLExtensionStringNamePtr class_name;
	uint32_t hint;
	VLExtensionStringPtr hint_string;
	uint32_t usage;
} VLExtensionPropertyInfo;

typedef struct {
	VLExtensionStringNamePtr name;
	VLExtensionPropertyInfo return_value;
	uint32_t flags;
	int32_t id;
	uint32_t argument_count;
	VLExtensionPropertyInfo *arguments;
	uint32_t default_argument_count;
	VLExtensionVariantPtr default_arguments;
} VLExtensionMethodInfo;

typedef const VLExtensionPropertyInfo *(*VLExtensionClassGetPropertyList)(VLExtensionClassInstancePtr p_instance, uint32_t *r_count);
typedef void (*VLExtensionClassFreePropertyList)(VLExtensionClassInstancePtr p_instance, const VLExtensionPropertyInfo *p_list);
typedef void (*VLExtensionClassFreePropertyList2)(VLExtensionClassInstancePtr p_instance, const VLExtensionPropertyInfo *p_list, uint32_t p_count);
typedef VLExtensionBool (*VLExtensionClassPropertyCanRevert)(VLExtensionClassInstancePtr p_instance, VLExtensionConstStringNamePtr p_name);
typedef VLExtensionBool (*VLExtensionClassPropertyGetRevert)(VLExtensionClassInstancePtr p_instance, VLExtensionConstStringNamePtr p_name, VLExtensionVariantPtr r_ret);
typedef VLExtensionBool (*VLExtensionClassValidateProperty)(VLExtensionClassInstancePtr p_instance, VLExtensionPropertyInfo *p_property);
typedef void (*VLExtensionClassNotification)(VLExtensionClassInstancePtr p_instance, int32_t p_what);
typedef void (*VLExtensionClassNotification2)(VLExtensionClassInstancePtr p_instance, int32_t p_what, VLExtensionBool p_reversed);
typedef void (*VLExtensionClassToString)(VLExtensionClassInstancePtr p_instance, VLExtensionBool *r_is_valid, VLExtensionStringPtr p_out);
typedef void (*VLExtensionClassReference)(VLExtensionClassInstancePtr p_instance);
typedef void (*VLExtensionClassUnreference)(VLExtensionClassInstancePtr p_instance);
typedef void (*VLExtensionClassCallVirtual)(VLExtensionClassInstancePtr p_instance, const VLExtensionConstTypePtr *p_args, VLExtensionTypePtr r_ret);
typedef VLExtensionObjectPtr (*VLExtensionClassCreateInstance)(void *p_class_userdata);
typedef VLExtensionObjectPtr (*VLExtensionClassCreateInstance2)(void *p_class_userdata, VLExtensionBool p_notify_postinitialize);
typedef void (*VLExtensionClassFreeInstance)(void *p_class_userdata, VLExtensionClassInstancePtr p_instance);
typedef VLExtensionClassInstancePtr (*VLExtensionClassRecreateInstance)(void *p_class_userdata, VLExtensionObjectPtr p_object);
typedef VLExtensionClassCallVirtual (*VLExtensionClassGetVirtual)(void *p_class_userdata, VLExtensionConstStringNamePtr p_name);
typedef VLExtensionClassCallVirtual (*VLExtensionClassGetVirtual2)(void *p_class_userdata, VLExtensionConstStringNamePtr p_name, uint32_t p_hash);
typedef void *(*VLExtensionClassGetVirtualCallData)(void *p_class_userdata, VLExtensionConstStringNamePtr p_name);
typedef void *(*VLExtensionClassGetVirtualCallData2)(void *p_class_userdata, VLExtensionConstStringNamePtr p_name, uint32_t p_hash);
typedef void (*VLExtensionClassCallVirtualWithData)(VLExtensionClassInstancePtr p_instance, VLExtensionConstStringNamePtr p_name, void *p_virtual_call_userdata, const VLExtensionConstTypePtr *p_args, VLExtensionTypePtr r_ret);
typedef struct {
	VLExtensionBool is_virtual;
	VLExtensionBool is_abstract;
	VLExtensionClassSet set_func;
	VLExtensionClassGet get_func;
	VLExtensionClassGetPropertyList get_property_list_func;
	VLExtensionClassFreePropertyList free_property_list_func;
	VLExtensionClassPropertyCanRevert property_can_revert_func;
	VLExtensionClassPropertyGetRevert property_get_revert_func;
	VLExtensionClassNotification notification_func;
	VLExtensionClassToString to_string_func;
	VLExtensionClassReference reference_func;
	VLExtensionClassUnreference unreference_func;
	VLExtensionClassCreateInstance create_instance_func;
	VLExtensionClassFreeInstance free_instance_func;
	VLExtensionClassGetVirtual get_virtual_func;
	VLExtensionClassGetRID get_rid_func;
	void *class_userdata;
} VLExtensionClassCreationInfo;

typedef struct {
	VLExtensionBool is_virtual;
	VLExtensionBool is_abstract;
	VLExtensionBool is_exposed;
	VLExtensionClassSet set_func;
	VLExtensionClassGet get_func;
	VLExtensionClassGetPropertyList get_property_list_func;
	VLExtensionClassFreePropertyList free_property_list_func;
	VLExtensionClassPropertyCanRevert property_can_revert_func;
	VLExtensionClassPropertyGetRevert property_get_revert_func;
	VLExtensionClassValidateProperty validate_property_func;
	VLExtensionClassNotification2 notification_func;
	VLExtensionClassToString to_string_func;
	VLExtensionClassReference reference_func;
	VLExtensionClassUnreference unreference_func;
	VLExtensionClassCreateInstance create_instance_func;
	VLExtensionClassFreeInstance free_instance_func;
	VLExtensionClassRecreateInstance recreate_instance_func;
	VLExtensionClassGetVirtual get_virtual_func;
	VLExtensionClassGetVirtualCallData get_virtual_call_data_func;
	VLExtensionClassCallVirtualWithData call_virtual_with_data_func;
	VLExtensionClassGetRID get_rid_func;
	void *class_userdata;
} VLExtensionClassCreationInfo2;

typedef struct {
	VLExtensionBool is_virtual;
	VLExtensionBool is_abstract;
	VLExtensionBool is_exposed;
	VLExtensionBool is_runtime;
	VLExtensionClassSet set_func;
	VLExtensionClassGet get_func;
	VLExtensionClassGetPropertyList get_property_list_func;
	VLExtensionClassFreePropertyList2 free_property_list_func;
	VLExtensionClassPropertyCanRevert property_can_revert_func;
	VLExtensionClassPropertyGetRevert property_get_revert_func;
	VLExtensionClassValidateProperty validate_property_func;
	VLExtensionClassNotification2 notification_func;
	VLExtensionClassToString to_string_func;
	VLExtensionClassReference reference_func;
	VLExtensionClassUnreference unreference_func;
	VLExtensionClassCreateInstance create_instance_func;
	VLExtensionClassFreeInstance free_instance_func;
	VLExtensionClassRecreateInstance recreate_instance_func;
	VLExtensionClassGetVirtual get_virtual_func;
	VLExtensionClassGetVirtualCallData get_virtual_call_data_func;
	VLExtensionClassCallVirtualWithData call_virtual_with_data_func;
	VLExtensionClassGetRID get_rid_func;
	void *class_userdata;
} VLExtensionClassCreationInfo3;

typedef struct {
	VLExtensionBool is_virtual;
	VLExtensionBool is_abstract;
	VLExtensionBool is_exposed;
	VLExtensionBool is_runtime;
	VLExtensionConstStringPtr icon_path;
	VLExtensionClassSet set_func;
	VLExtensionClassGet get_func;
	VLExtensionClassGetPropertyList get_property_list_func;
	VLExtensionClassFreePropertyList2 free_property_list_func;
	VLExtensionClassPropertyCanRevert property_can_revert_func;
	VLExtensionClassPropertyGetRevert property_get_revert_func;
	VLExtensionClassValidateProperty validate_property_func;
	VLExtensionClassNotification2 notification_func;
	VLExtensionClassToString to_string_func;
	VLExtensionClassReference reference_func;
	VLExtensionClassUnreference unreference_func;
	VLExtensionClassCreateInstance2 create_instance_func;
	VLExtensionClassFreeInstance free_instance_func;
	VLExtensionClassRecreateInstance recreate_instance_func;
	VLExtensionClassGetVirtual2 get_virtual_func;
	VLExtensionClassGetVirtualCallData2 get_virtual_call_data_func;
	VLExtensionClassCallVirtualWithData call_virtual_with_data_func;
	void *class_userdata;
} VLExtensionClassCreationInfo4;

typedef VLExtensionClassCreationInfo4 VLExtensionClassCreationInfo5;
typedef void *VLExtensionClassLibraryPtr;
typedef void (*VLExtensionEditorGetClassesUsedCallback)(VLExtensionTypePtr p_packed_string_array);
typedef enum {
	VLEXTENSION_METHOD_FLAG_NORMAL = 1,
	VLEXTENSION_METHOD_FLAG_EDITOR = 2,
	VLEXTENSION_METHOD_FLAG_CONST = 4,
	VLEXTENSION_METHOD_FLAG_VIRTUAL = 8,
	VLEXTENSION_METHOD_FLAG_VARARG = 16,
	VLEXTENSION_METHOD_FLAG_STATIC = 32,
	VLEXTENSION_METHOD_FLAG_VIRTUAL_REQUIRED = 128,
	VLEXTENSION_METHOD_FLAGS_DEFAULT = 1,
} VLExtensionClassMethodFlags;

typedef enum {
	VLEXTENSION_METHOD_ARGUMENT_METADATA_NONE = 0,
	VLEXTENSION_METHOD_ARGUMENT_METADATA_INT_IS_INT8 = 1,
	VLEXTENSION_METHOD_ARGUMENT_METADATA_INT_IS_INT16 = 2,
	VLEXTENSION_METHOD_ARGUMENT_METADATA_INT_IS_INT32 = 3,
	VLEXTENSION_METHOD_ARGUMENT_METADATA_INT_IS_INT64 = 4,
	VLEXTENSION_METHOD_ARGUMENT_METADATA_INT_IS_UINT8 = 5,
	VLEXTENSION_METHOD_ARGUMENT_METADATA_INT_IS_UINT16 = 6,
	VLEXTENSION_METHOD_ARGUMENT_METADATA_INT_IS_UINT32 = 7,
	VLEXTENSION_METHOD_ARGUMENT_METADATA_INT_IS_UINT64 = 8,
	VLEXTENSION_METHOD_ARGUMENT_METADATA_REAL_IS_FLOAT = 9,
	VLEXTENSION_METHOD_ARGUMENT_METADATA_REAL_IS_DOUBLE = 10,
	VLEXTENSION_METHOD_ARGUMENT_METADATA_INT_IS_CHAR16 = 11,
	VLEXTENSION_METHOD_ARGUMENT_METADATA_INT_IS_CHAR32 = 12,
	VLEXTENSION_METHOD_ARGUMENT_METADATA_OBJECT_IS_REQUIRED = 13,
} VLExtensionClassMethodArgumentMetadata;

typedef void (*VLExtensionClassMethodCall)(void *method_userdata, VLExtensionClassInstancePtr p_instance, const VLExtensionConstVariantPtr *p_args, VLExtensionInt p_argument_count, VLExtensionVariantPtr r_return, VLExtensionCallError *r_error);
typedef void (*VLExtensionClassMethodValidatedCall)(void *method_userdata, VLExtensionClassInstancePtr p_instance, const VLExtensionConstVariantPtr *p_args, VLExtensionVariantPtr r_return);
typedef void (*VLExtensionClassMethodPtrCall)(void *method_userdata, VLExtensionClassInstancePtr p_instance, const VLExtensionConstTypePtr *p_args, VLExtensionTypePtr r_ret);
typedef struct {
	VLExtensionStringNamePtr name;
	void *method_userdata;
	VLExtensionClassMethodCall call_func;
	VLExtensionClassMethodPtrCall ptrcall_func;
	uint32_t method_flags;
	VLExtensionBool has_return_value;
	VLExtensionPropertyInfo *return_value_info;
	VLExtensionClassMethodArgumentMetadata return_value_metadata;
	uint32_t argument_count;
	VLExtensionPropertyInfo *arguments_info;
	VLExtensionClassMethodArgumentMetadata *arguments_metadata;
	uint32_t default_argument_count;
	VLExtensionVariantPtr *default_arguments;
} VLExtensionClassMethodInfo;

typedef struct {
	VLExtensionStringNamePtr name;
	uint32_t method_flags;
	VLExtensionPropertyInfo return_value;
	VLExtensionClassMethodArgumentMetadata return_value_metadata;
	uint32_t argument_count;
	VLExtensionPropertyInfo *arguments;
	VLExtensionClassMethodArgumentMetadata *argument_metadata;
} VLExtensionClassVirtualMethodInfo;

typedef void (*VLExtensionCallableCustomCall)(void *callable_userdata, const VLExtensionConstVariantPtr *p_args, VLExtensionInt p_argument_count, VLExtensionVariantPtr r_return, VLExtensionCallError *r_error);
typedef VLExtensionBool (*VLExtensionCallableCustomIsValid)(void *callable_userdata);
typedef void (*VLExtensionCallableCustomFree)(void *callable_userdata);
typedef uint32_t (*VLExtensionCallableCustomHash)(void *callable_userdata);
typedef VLExtensionBool (*VLExtensionCallableCustomEqual)(void *callable_userdata_a, void *callable_userdata_b);
typedef VLExtensionBool (*VLExtensionCallableCustomLessThan)(void *callable_userdata_a, void *callable_userdata_b);
typedef void (*VLExtensionCallableCustomToString)(void *callable_userdata, VLExtensionBool *r_is_valid, VLExtensionStringPtr r_out);
typedef VLExtensionInt (*VLExtensionCallableCustomGetArgumentCount)(void *callable_userdata, VLExtensionBool *r_is_valid);
typedef struct {
	void *callable_userdata;
	void *token;
	VLObjectInstanceID object_id;
	VLExtensionCallableCustomCall call_func;
	VLExtensionCallableCustomIsValid is_valid_func;
	VLExtensionCallableCustomFree free_func;
	VLExtensionCallableCustomHash hash_func;
	VLExtensionCallableCustomEqual equal_func;
	VLExtensionCallableCustomLessThan less_than_func;
	VLExtensionCallableCustomToString to_string_func;
} VLExtensionCallableCustomInfo;

typedef struct {
	void *callable_userdata;
	void *token;
	VLObjectInstanceID object_id;
	VLExtensionCallableCustomCall call_func;
	VLExtensionCallableCustomIsValid is_valid_func;
	VLExtensionCallableCustomFree free_func;
	VLExtensionCallableCustomHash hash_func;
	VLExtensionCallableCustomEqual equal_func;
	VLExtensionCallableCustomLessThan less_than_func;
	VLExtensionCallableCustomToString to_string_func;
	VLExtensionCallableCustomGetArgumentCount get_argument_count_func;
} VLExtensionCallableCustomInfo2;

typedef void *VLExtensionScriptInstanceDataPtr;
typedef VLExtensionBool (*VLExtensionScriptInstanceSet)(VLExtensionScriptInstanceDataPtr p_instance, VLExtensionConstStringNamePtr p_name, VLExtensionConstVariantPtr p_value);
typedef VLExtensionBool (*VLExtensionScriptInstanceGet)(VLExtensionScriptInstanceDataPtr p_instance, VLExtensionConstStringNamePtr p_name, VLExtensionVariantPtr r_ret);
typedef const VLExtensionPropertyInfo *(*VLExtensionScriptInstanceGetPropertyList)(VLExtensionScriptInstanceDataPtr p_instance, uint32_t *r_count);
typedef void (*VLExtensionScriptInstanceFreePropertyList)(VLExtensionScriptInstanceDataPtr p_instance, const VLExtensionPropertyInfo *p_list);
typedef void (*VLExtensionScriptInstanceFreePropertyList2)(VLExtensionScriptInstanceDataPtr p_instance, const VLExtensionPropertyInfo *p_list, uint32_t p_count);
typedef VLExtensionBool (*VLExtensionScriptInstanceGetClassCategory)(VLExtensionScriptInstanceDataPtr p_instance, VLExtensionPropertyInfo *p_class_category);
typedef VLExtensionVariantType (*VLExtensionScriptInstanceGetPropertyType)(VLExtensionScriptInstanceDataPtr p_instance, VLExtensionConstStringNamePtr p_name, VLExtensionBool *r_is_valid);
typedef VLExtensionBool (*VLExtensionScriptInstanceValidateProperty)(VLExtensionScriptInstanceDataPtr p_instance, VLExtensionPropertyInfo *p_property);
typedef VLExtensionBool (*VLExtensionScriptInstancePropertyCanRevert)(VLExtensionScriptInstanceDataPtr p_instance, VLExtensionConstStringNamePtr p_name);
typedef VLExtensionBool (*VLExtensionScriptInstancePropertyGetRevert)(VLExtensionScriptInstanceDataPtr p_instance, VLExtensionConstStringNamePtr p_name, VLExtensionVariantPtr r_ret);
typedef VLExtensionObjectPtr (*VLExtensionScriptInstanceGetOwner)(VLExtensionScriptInstanceDataPtr p_instance);
typedef void (*VLExtensionScriptInstancePropertyStateAdd)(VLExtensionConstStringNamePtr p_name, VLExtensionConstVariantPtr p_value, void *p_userdata);
typedef void (*VLExtensionScriptInstanceGetPropertyState)(VLExtensionScriptInstanceDataPtr p_instance, VLExtensionScriptInstancePropertyStateAdd p_add_func, void *p_userdata);
typedef const VLExtensionMethodInfo *(*VLExtensionScriptInstanceGetMethodList)(VLExtensionScriptInstanceDataPtr p_instance, uint32_t *r_count);
typedef void (*VLExtensionScriptInstanceFreeMethodList)(VLExtensionScriptInstanceDataPtr p_instance, const VLExtensionMethodInfo *p_list);
typedef void (*VLExtensionScriptInstanceFreeMethodList2)(VLExtensionScriptInstanceDataPtr p_instance, const VLExtensionMethodInfo *p_list, uint32_t p_count);
typedef VLExtensionBool (*VLExtensionScriptInstanceHasMethod)(VLExtensionScriptInstanceDataPtr p_instance, VLExtensionConstStringNamePtr p_name);
typedef VLExtensionInt (*VLExtensionScriptInstanceGetMethodArgumentCount)(VLExtensionScriptInstanceDataPtr p_instance, VLExtensionConstStringNamePtr p_name, VLExtensionBool *r_is_valid);
typedef void (*VLExtensionScriptInstanceCall)(VLExtensionScriptInstanceDataPtr p_self, VLExtensionConstStringNamePtr p_method, const VLExtensionConstVariantPtr *p_args, VLExtensionInt p_argument_count, VLExtensionVariantPtr r_return, VLExtensionCallError *r_error);
typedef void (*VLExtensionScriptInstanceNotification)(VLExtensionScriptInstanceDataPtr p_instance, int32_t p_what);
typedef void (*VLExtensionScriptInstanceNotification2)(VLExtensionScriptInstanceDataPtr p_instance, int32_t p_what, VLExtensionBool p_reversed);
typedef void (*VLExtensionScriptInstanceToString)(VLExtensionScriptInstanceDataPtr p_instance, VLExtensionBool *r_is_valid, VLExtensionStringPtr r_out);
typedef void (*VLExtensionScriptInstanceRefCountIncremented)(VLExtensionScriptInstanceDataPtr p_instance);
typedef VLExtensionBool (*VLExtensionScriptInstanceRefCountDecremented)(VLExtensionScriptInstanceDataPtr p_instance);
typedef VLExtensionObjectPtr (*VLExtensionScriptInstanceGetScript)(VLExtensionScriptInstanceDataPtr p_instance);
typedef VLExtensionBool (*VLExtensionScriptInstanceIsPlaceholder)(VLExtensionScriptInstanceDataPtr p_instance);
typedef void *VLExtensionScriptLanguagePtr;
typedef VLExtensionScriptLanguagePtr (*VLExtensionScriptInstanceGetLanguage)(VLExtensionScriptInstanceDataPtr p_instance);
typedef void (*VLExtensionScriptInstanceFree)(VLExtensionScriptInstanceDataPtr p_instance);
typedef void *VLExtensionScriptInstancePtr;
typedef struct {
	VLExtensionScriptInstanceSet set_func;
	VLExtensionScriptInstanceGet get_func;
	VLExtensionScriptInstanceGetPropertyList get_property_list_func;
	VLExtensionScriptInstanceFreePropertyList free_property_list_func;
	VLExtensionScriptInstancePropertyCanRevert property_can_revert_func;
	VLExtensionScriptInstancePropertyGetRevert property_get_revert_func;
	VLExtensionScriptInstanceGetOwner get_owner_func;
	VLExtensionScriptInstanceGetPropertyState get_property_state_func;
	VLExtensionScriptInstanceGetMethodList get_method_list_func;
	VLExtensionScriptInstanceFreeMethodList free_method_list_func;
	VLExtensionScriptInstanceGetPropertyType get_property_type_func;
	VLExtensionScriptInstanceHasMethod has_method_func;
	VLExtensionScriptInstanceCall call_func;
	VLExtensionScriptInstanceNotification notification_func;
	VLExtensionScriptInstanceToString to_string_func;
	VLExtensionScriptInstanceRefCountIncremented refcount_incremented_func;
	VLExtensionScriptInstanceRefCountDecremented refcount_decremented_func;
	VLExtensionScriptInstanceGetScript get_script_func;
	VLExtensionScriptInstanceIsPlaceholder is_placeholder_func;
	VLExtensionScriptInstanceSet set_fallback_func;
	VLExtensionScriptInstanceGet get_fallback_func;
	VLExtensionScriptInstanceGetLanguage get_language_func;
	VLExtensionScriptInstanceFree free_func;
} VLExtensionScriptInstanceInfo;

typedef struct {
	VLExtensionScriptInstanceSet set_func;
	VLExtensionScriptInstanceGet get_func;
	VLExtensionScriptInstanceGetPropertyList get_property_list_func;
	VLExtensionScriptInstanceFreePropertyList free_property_list_func;
	VLExtensionScriptInstanceGetClassCategory get_class_category_func;
	VLExtensionScriptInstancePropertyCanRevert property_can_revert_func;
	VLExtensionScriptInstancePropertyGetRevert property_get_revert_func;
	VLExtensionScriptInstanceGetOwner get_owner_func;
	VLExtensionScriptInstanceGetPropertyState get_property_state_func;
	VLExtensionScriptInstanceGetMethodList get_method_list_func;
	VLExtensionScriptInstanceFreeMethodList free_method_list_func;
	VLExtensionScriptInstanceGetPropertyType get_property_type_func;
	VLExtensionScriptInstanceValidateProperty validate_property_func;
	VLExtensionScriptInstanceHasMethod has_method_func;
	VLExtensionScriptInstanceCall call_func;
	VLExtensionScriptInstanceNotification2 notification_func;
	VLExtensionScriptInstanceToString to_string_func;
	VLExtensionScriptInstanceRefCountIncremented refcount_incremented_func;
	VLExtensionScriptInstanceRefCountDecremented refcount_decremented_func;
	VLExtensionScriptInstanceGetScript get_script_func;
	VLExtensionScriptInstanceIsPlaceholder is_placeholder_func;
	VLExtensionScriptInstanceSet set_fallback_func;
	VLExtensionScriptInstanceGet get_fallback_func;
	VLExtensionScriptInstanceGetLanguage get_language_func;
	VLExtensionScriptInstanceFree free_func;
} VLExtensionScriptInstanceInfo2;

typedef struct {
	VLExtensionScriptInstanceSet set_func;
	VLExtensionScriptInstanceGet get_func;
	VLExtensionScriptInstanceGetPropertyList get_property_list_func;
	VLExtensionScriptInstanceFreePropertyList2 free_property_list_func;
	VLExtensionScriptInstanceGetClassCategory get_class_category_func;
	VLExtensionScriptInstancePropertyCanRevert property_can_revert_func;
	VLExtensionScriptInstancePropertyGetRevert property_get_revert_func;
	VLExtensionScriptInstanceGetOwner get_owner_func;
	VLExtensionScriptInstanceGetPropertyState get_property_state_func;
	VLExtensionScriptInstanceGetMethodList get_method_list_func;
	VLExtensionScriptInstanceFreeMethodList2 free_method_list_func;
	VLExtensionScriptInstanceGetPropertyType get_property_type_func;
	VLExtensionScriptInstanceValidateProperty validate_property_func;
	VLExtensionScriptInstanceHasMethod has_method_func;
	VLExtensionScriptInstanceGetMethodArgumentCount get_method_argument_count_func;
	VLExtensionScriptInstanceCall call_func;
	VLExtensionScriptInstanceNotification2 notification_func;
	VLExtensionScriptInstanceToString to_string_func;
	VLExtensionScriptInstanceRefCountIncremented refcount_incremented_func;
	VLExtensionScriptInstanceRefCountDecremented refcount_decremented_func;
	VLExtensionScriptInstanceGetScript get_script_func;
	VLExtensionScriptInstanceIsPlaceholder is_placeholder_func;
	VLExtensionScriptInstanceSet set_fallback_func;
	VLExtensionScriptInstanceGet get_fallback_func;
	VLExtensionScriptInstanceGetLanguage get_language_func;
	VLExtensionScriptInstanceFree free_func;
} VLExtensionScriptInstanceInfo3;

typedef void (*VLExtensionWorkerThreadPoolGroupTask)(void *, uint32_t);
typedef void (*VLExtensionWorkerThreadPoolTask)(void *);
typedef enum {
	VLEXTENSION_INITIALIZATION_CORE = 0,
	VLEXTENSION_INITIALIZATION_SERVERS = 1,
	VLEXTENSION_INITIALIZATION_SCENE = 2,
	VLEXTENSION_INITIALIZATION_EDITOR = 3,
	VLEXTENSION_MAX_INITIALIZATION_LEVEL = 4,
} VLExtensionInitializationLevel;

typedef void (*VLExtensionInitializeCallback)(void *p_userdata, VLExtensionInitializationLevel p_level);
typedef void (*VLExtensionDeinitializeCallback)(void *p_userdata, VLExtensionInitializationLevel p_level);
typedef struct {
	VLExtensionInitializationLevel minimum_initialization_level;
	void *userdata;
	VLExtensionInitializeCallback initialize;
	VLExtensionDeinitializeCallback deinitialize;
} VLExtensionInitialization;

typedef void (*VLExtensionInterfaceFunctionPtr)();
typedef VLExtensionInterfaceFunctionPtr (*VLExtensionInterfaceGetProcAddress)(const char *p_function_name);
typedef VLExtensionBool (*VLExtensionInitializationFunction)(VLExtensionInterfaceGetProcAddress p_get_proc_address, VLExtensionClassLibraryPtr p_library, VLExtensionInitialization *r_initialization);
typedef struct {
	uint32_t major;
	uint32_t minor;
	uint32_t patch;
	const char *string;
} VLExtensionVorelVersion;

typedef struct {
	uint32_t major;
	uint32_t minor;
	uint32_t patch;
	/* Full version encoded as hexadecimal with one byte (2 hex digits) per number (e.g. for "3.1.12" it would be 0x03010C) */
	uint32_t hex;
	/* (e.g. "stable", "beta", "rc1", "rc2") */
	const char *status;
	/* (e.g. "custom_build") */
	const char *build;
	/* Full Git commit hash. */
	const char *hash;
	/* Git commit date UNIX timestamp in seconds, or 0 if unavailable. */
	uint64_t timestamp;
	/* (e.g. "Vorel v3.1.4.stable.official.mono") */
	const char *string;
} VLExtensionVorelVersion2;

typedef void (*VLExtensionMainLoopStartupCallback)();
typedef void (*VLExtensionMainLoopShutdownCallback)();
typedef void (*VLExtensionMainLoopFrameCallback)();
typedef struct {
	VLExtensionMainLoopStartupCallback startup_func;
	VLExtensionMainLoopShutdownCallback shutdown_func;
	VLExtensionMainLoopFrameCallback frame_func;
} VLExtensionMainLoopCallbacks;

/**
 * @name get_vorel_version
 * @since 4.1
 * @deprecated Deprecated in Vorel 4.5. Use `get_vorel_version2` instead.
 *
 * Gets the Vorel version that the VLExtension was loaded into.
 *
 * @param r_vorel_version A pointer to the structure to write the version information into.
 */
typedef void (*VLExtensionInterfaceGetVorelVersion)(VLExtensionVorelVersion *r_vorel_version);

/**
 * @name get_vorel_version2
 * @since 4.5
 *
 * Gets the Vorel version that the VLExtension was loaded into.
 *
 * @param r_vorel_version A pointer to the structure to write the version information into.
 */
typedef void (*VLExtensionInterfaceGetVorelVersion2)(VLExtensionVorelVersion2 *r_vorel_version);

/**
 * @name mem_alloc
 * @since 4.1
 * @deprecated Deprecated in Vorel 4.6. Does not allow explicitly requesting padding. Use `mem_alloc2` instead.
 *
 * Allocates memory.
 *
 * @param p_bytes The amount of memory to allocate in bytes.
 *
 * @return A pointer to the allocated memory, or NULL if unsuccessful.
 */
typedef void *(*VLExtensionInterfaceMemAlloc)(size_t p_bytes);

/**
 * @name mem_realloc
 * @since 4.1
 * @deprecated Deprecated in Vorel 4.6. Does not allow explicitly requesting padding. Use `mem_realloc2` instead.
 *
 * Reallocates memory.
 *
 * @param p_ptr A pointer to the previously allocated memory.
 * @param p_bytes The number of bytes to resize the memory block to.
 *
 * @return A pointer to the allocated memory, or NULL if unsuccessful.
 */
typedef void *(*VLExtensionInterfaceMemRealloc)(void *p_ptr, size_t p_bytes);

/**
 * @name mem_free
 * @since 4.1
 * @deprecated Deprecated in Vorel 4.6. Does not allow explicitly requesting padding. Use `mem_free2` instead.
 *
 * Frees memory.
 *
 * @param p_ptr A pointer to the previously allocated memory.
 */
typedef void (*VLExtensionInterfaceMemFree)(void *p_ptr);

/**
 * @name mem_alloc2
 * @since 4.6
 *
 * Allocates memory.
 *
 * @param p_bytes The amount of memory to allocate in bytes.
 * @param p_pad_align If true, the returned memory will have prepadding of at least 8 bytes.
 *
 * @return A pointer to the allocated memory, or NULL if unsuccessful.
 */
typedef void *(*VLExtensionInterfaceMemAlloc2)(size_t p_bytes, VLExtensionBool p_pad_align);

/**
 * @name mem_realloc2
 * @since 4.6
 *
 * Reallocates memory.
 *
 * @param p_ptr A pointer to the previously allocated memory.
 * @param p_bytes The number of bytes to resize the memory block to.
 * @param p_pad_align If true, the returned memory will have prepadding of at least 8 bytes.
 *
 * @return A pointer to the allocated memory, or NULL if unsuccessful.
 */
typedef void *(*VLExtensionInterfaceMemRealloc2)(void *p_ptr, size_t p_bytes, VLExtensionBool p_pad_align);

/**
 * @name mem_free2
 * @since 4.6
 *
 * Frees memory.
 *
 * @param p_ptr A pointer to the previously allocated memory.
 * @param p_pad_align If true, the given memory was allocated with prepadding.
 */
typedef void (*VLExtensionInterfaceMemFree2)(void *p_ptr, VLExtensionBool p_pad_align);

/**
 * @name print_error
 * @since 4.1
 *
 * Logs an error to Vorel's built-in debugger and to the OS terminal.
 *
 * @param p_description
 * @param p_function
 * @param p_file
 * @param p_line
 * @param p_editor_notify
 */
typedef void (*VLExtensionInterfacePrintError)(const char *p_description, const char *p_function, const char *p_file, int32_t p_line, VLExtensionBool p_editor_notify);

/**
 * @name print_error_with_message
 * @since 4.1
 *
 * Logs an error with a message to Vorel's built-in debugger and to the OS terminal.
 *
 * @param p_description
 * @param p_message
 * @param p_function
 * @param p_file
 * @param p_line
 * @param p_editor_notify
 */
typedef void (*VLExtensionInterfacePrintErrorWithMessage)(const char *p_description, const char *p_message, const char *p_function, const char *p_file, int32_t p_line, VLExtensionBool p_editor_notify);

/**
 * @name print_warning
 * @since 4.1
 *
 * Logs a warning to Vorel's built-in debugger and to the OS terminal.
 *
 * @param p_description
 * @param p_function
 * @param p_file
 * @param p_line
 * @param p_editor_notify
 */
typedef void (*VLExtensionInterfacePrintWarning)(const char *p_description, const char *p_function, const char *p_file, int32_t p_line, VLExtensionBool p_editor_notify);

/**
 * @name print_warning_with_message
 * @since 4.1
 *
 * Logs a warning with a message to Vorel's built-in debugger and to the OS terminal.
 *
 * @param p_description
 * @param p_message
 * @param p_function
 * @param p_file
 * @param p_line
 * @param p_editor_notify
 */
typedef void (*VLExtensionInterfacePrintWarningWithMessage)(const char *p_description, const char *p_message, const char *p_function, const char *p_file, int32_t p_line, VLExtensionBool p_editor_notify);

/**
 * @name print_script_error
 * @since 4.1
 *
 * Logs a script error to Vorel's built-in debugger and to the OS terminal.
 *
 * @param p_description
 * @param p_function
 * @param p_file
 * @param p_line
 * @param p_editor_notify
 */
typedef void (*VLExtensionInterfacePrintScriptError)(const char *p_description, const char *p_function, const char *p_file, int32_t p_line, VLExtensionBool p_editor_notify);

/**
 * @name print_script_error_with_message
 * @since 4.1
 *
 * Logs a script error with a message to Vorel's built-in debugger and to the OS terminal.
 *
 * @param p_description
 * @param p_message
 * @param p_function
 * @param p_file
 * @param p_line
 * @param p_editor_notify
 */
typedef void (*VLExtensionInterfacePrintScriptErrorWithMessage)(const char *p_description, const char *p_message, const char *p_function, const char *p_file, int32_t p_line, VLExtensionBool p_editor_notify);

/**
 * @name get_native_struct_size
 * @since 4.1
 *
 * Gets the size of a native struct (ex. ObjectID) in bytes.
 *
 * @param p_name
 *
 * @return 
 */
typedef uint64_t (*VLExtensionInterfaceGetNativeStructSize)(VLExtensionConstStringNamePtr p_name);

/**
 * @name variant_new_copy
 * @since 4.1
 *
 * Copies one Variant into a another.
 *
 * @param r_dest
 * @param p_src
 */
typedef void (*VLExtensionInterfaceVariantNewCopy)(VLExtensionUninitializedVariantPtr r_dest, VLExtensionConstVariantPtr p_src);

/**
 * @name variant_new_nil
 * @since 4.1
 *
 * Creates a new Variant containing nil.
 *
 * @param r_dest
 */
typedef void (*VLExtensionInterfaceVariantNewNil)(VLExtensionUninitializedVariantPtr r_dest);

/**
 * @name variant_destroy
 * @since 4.1
 *
 * Destroys a Variant.
 *
 * @param p_self
 */
typedef void (*VLExtensionInterfaceVariantDestroy)(VLExtensionVariantPtr p_self);

/**
 * @name variant_call
 * @since 4.1
 *
 * Calls a method on a Variant.
 *
 * @param p_self
 * @param p_method
 * @param p_args
 * @param p_argument_count
 * @param r_return
 * @param r_error
 */
typedef void (*VLExtensionInterfaceVariantCall)(VLExtensionVariantPtr p_self, VLExtensionConstStringNamePtr p_method, const VLExtensionConstVariantPtr *p_args, VLExtensionInt p_argument_count, VLExtensionUninitializedVariantPtr r_return, VLExtensionCallError *r_error);

/**
 * @name variant_call_static
 * @since 4.1
 *
 * Calls a static method on a Variant.
 *
 * @param p_type
 * @param p_method
 * @param p_args
 * @param p_argument_count
 * @param r_return
 * @param r_error
 */
typedef void (*VLExtensionInterfaceVariantCallStatic)(VLExtensionVariantType p_type, VLExtensionConstStringNamePtr p_method, const VLExtensionConstVariantPtr *p_args, VLExtensionInt p_argument_count, VLExtensionUninitializedVariantPtr r_return, VLExtensionCallError *r_error);

/**
 * @name variant_evaluate
 * @since 4.1
 *
 * Evaluate an operator on two Variants.
 *
 * @param p_op
 * @param p_a
 * @param p_b
 * @param r_return
 * @param r_valid
 */
typedef void (*VLExtensionInterfaceVariantEvaluate)(VLExtensionVariantOperator p_op, VLExtensionConstVariantPtr p_a, VLExtensionConstVariantPtr p_b, VLExtensionUninitializedVariantPtr r_return, VLExtensionBool *r_valid);

/**
 * @name variant_set
 * @since 4.1
 *
 * Sets a key on a Variant to a value.
 *
 * @param p_self
 * @param p_key
 * @param p_value
 * @param r_valid
 */
typedef void (*VLExtensionInterfaceVariantSet)(VLExtensionVariantPtr p_self, VLExtensionConstVariantPtr p_key, VLExtensionConstVariantPtr p_value, VLExtensionBool *r_valid);

/**
 * @name variant_set_named
 * @since 4.1
 *
 * Sets a named key on a Variant to a value.
 *
 * @param p_self
 * @param p_key
 * @param p_value
 * @param r_valid
 */
typedef void (*VLExtensionInterfaceVariantSetNamed)(VLExtensionVariantPtr p_self, VLExtensionConstStringNamePtr p_key, VLExtensionConstVariantPtr p_value, VLExtensionBool *r_valid);

/**
 * @name variant_set_keyed
 * @since 4.1
 *
 * Sets a keyed property on a Variant to a value.
 *
 * @param p_self
 * @param p_key
 * @param p_value
 * @param r_valid
 */
typedef void (*VLExtensionInterfaceVariantSetKeyed)(VLExtensionVariantPtr p_self, VLExtensionConstVariantPtr p_key, VLExtensionConstVariantPtr p_value, VLExtensionBool *r_valid);

/**
 * @name variant_set_indexed
 * @since 4.1
 *
 * Sets an index on a Variant to a value.
 *
 * @param p_self
 * @param p_index
 * @param p_value
 * @param r_valid
 * @param r_oob
 */
typedef void (*VLExtensionInterfaceVariantSetIndexed)(VLExtensionVariantPtr p_self, VLExtensionInt p_index, VLExtensionConstVariantPtr p_value, VLExtensionBool *r_valid, VLExtensionBool *r_oob);

/**
 * @name variant_get
 * @since 4.1
 *
 * Gets the value of a key from a Variant.
 *
 * @param p_self
 * @param p_key
 * @param r_ret
 * @param r_valid
 */
typedef void (*VLExtensionInterfaceVariantGet)(VLExtensionConstVariantPtr p_self, VLExtensionConstVariantPtr p_key, VLExtensionUninitializedVariantPtr r_ret, VLExtensionBool *r_valid);

/**
 * @name variant_get_named
 * @since 4.1
 *
 * Gets the value of a named key from a Variant.
 *
 * @param p_self
 * @param p_key
 * @param r_ret
 * @param r_valid
 */
typedef void (*VLExtensionInterfaceVariantGetNamed)(VLExtensionConstVariantPtr p_self, VLExtensionConstStringNamePtr p_key, VLExtensionUninitializedVariantPtr r_ret, VLExtensionBool *r_valid);

/**
 * @name variant_get_keyed
 * @since 4.1
 *
 * Gets the value of a keyed property from a Variant.
 *
 * @param p_self
 * @param p_key
 * @param r_ret
 * @param r_valid
 */
typedef void (*VLExtensionInterfaceVariantGetKeyed)(VLExtensionConstVariantPtr p_self, VLExtensionConstVariantPtr p_key, VLExtensionUninitializedVariantPtr r_ret, VLExtensionBool *r_valid);

/**
 * @name variant_get_indexed
 * @since 4.1
 *
 * Gets the value of an index from a Variant.
 *
 * @param p_self
 * @param p_index
 * @param r_ret
 * @param r_valid
 * @param r_oob
 */
typedef void (*VLExtensionInterfaceVariantGetIndexed)(VLExtensionConstVariantPtr p_self, VLExtensionInt p_index, VLExtensionUninitializedVariantPtr r_ret, VLExtensionBool *r_valid, VLExtensionBool *r_oob);

/**
 * @name variant_iter_init
 * @since 4.1
 *
 * Initializes an iterator over a Variant.
 *
 * @param p_self
 * @param r_iter
 * @param r_valid
 *
 * @return 
 */
typedef VLExtensionBool (*VLExtensionInterfaceVariantIterInit)(VLExtensionConstVariantPtr p_self, VLExtensionUninitializedVariantPtr r_iter, VLExtensionBool *r_valid);

/**
 * @name variant_iter_next
 * @since 4.1
 *
 * Gets the next value for an iterator over a Variant.
 *
 * @param p_self
 * @param r_iter
 * @param r_valid
 *
 * @return 
 */
typedef VLExtensionBool (*VLExtensionInterfaceVariantIterNext)(VLExtensionConstVariantPtr p_self, VLExtensionVariantPtr r_iter, VLExtensionBool *r_valid);

/**
 * @name variant_iter_get
 * @since 4.1
 *
 * Gets the next value for an iterator over a Variant.
 *
 * @param p_self
 * @param r_iter
 * @param r_ret
 * @param r_valid
 */
typedef void (*VLExtensionInterfaceVariantIterGet)(VLExtensionConstVariantPtr p_self, VLExtensionVariantPtr r_iter, VLExtensionUninitializedVariantPtr r_ret, VLExtensionBool *r_valid);

/**
 * @name variant_hash
 * @since 4.1
 *
 * Gets the hash of a Variant.
 *
 * @param p_self
 *
 * @return 
 */
typedef VLExtensionInt (*VLExtensionInterfaceVariantHash)(VLExtensionConstVariantPtr p_self);

/**
 * @name variant_recursive_hash
 * @since 4.1
 *
 * Gets the recursive hash of a Variant.
 *
 * @param p_self
 * @param p_recursion_count
 *
 * @return 
 */
typedef VLExtensionInt (*VLExtensionInterfaceVariantRecursiveHash)(VLExtensionConstVariantPtr p_self, VLExtensionInt p_recursion_count);

/**
 * @name variant_hash_compare
 * @since 4.1
 *
 * Compares two Variants by their hash.
 *
 * @param p_self
 * @param p_other
 *
 * @return 
 */
typedef VLExtensionBool (*VLExtensionInterfaceVariantHashCompare)(VLExtensionConstVariantPtr p_self, VLExtensionConstVariantPtr p_other);

/**
 * @name variant_booleanize
 * @since 4.1
 *
 * Converts a Variant to a boolean.
 *
 * @param p_self
 *
 * @return 
 */
typedef VLExtensionBool (*VLExtensionInterfaceVariantBooleanize)(VLExtensionConstVariantPtr p_self);

/**
 * @name variant_duplicate
 * @since 4.1
 *
 * Duplicates a Variant.
 *
 * @param p_self
 * @param r_ret
 * @param p_deep
 */
typedef void (*VLExtensionInterfaceVariantDuplicate)(VLExtensionConstVariantPtr p_self, VLExtensionVariantPtr r_ret, VLExtensionBool p_deep);

/**
 * @name variant_stringify
 * @since 4.1
 *
 * Converts a Variant to a string.
 *
 * @param p_self
 * @param r_ret
 */
typedef void (*VLExtensionInterfaceVariantStringify)(VLExtensionConstVariantPtr p_self, VLExtensionStringPtr r_ret);

/**
 * @name variant_get_type
 * @since 4.1
 *
 * Gets the type of a Variant.
 *
 * @param p_self
 *
 * @return 
 */
typedef VLExtensionVariantType (*VLExtensionInterfaceVariantGetType)(VLExtensionConstVariantPtr p_self);

/**
 * @name variant_has_method
 * @since 4.1
 *
 * Checks if a Variant has the given method.
 *
 * @param p_self
 * @param p_method
 *
 * @return 
 */
typedef VLExtensionBool (*VLExtensionInterfaceVariantHasMethod)(VLExtensionConstVariantPtr p_self, VLExtensionConstStringNamePtr p_method);

/**
 * @name variant_has_member
 * @since 4.1
 *
 * Checks if a type of Variant has the given member.
 *
 * @param p_type
 * @param p_member
 *
 * @return 
 */
typedef VLExtensionBool (*VLExtensionInterfaceVariantHasMember)(VLExtensionVariantType p_type, VLExtensionConstStringNamePtr p_member);

/**
 * @name variant_has_key
 * @since 4.1
 *
 * Checks if a Variant has a key.
 *
 * @param p_self
 * @param p_key
 * @param r_valid
 *
 * @return 
 */
typedef VLExtensionBool (*VLExtensionInterfaceVariantHasKey)(VLExtensionConstVariantPtr p_self, VLExtensionConstVariantPtr p_key, VLExtensionBool *r_valid);

/**
 * @name variant_get_object_instance_id
 * @since 4.4
 *
 * Gets the object instance ID from a variant of type VLEXTENSION_VARIANT_TYPE_OBJECT.
 *
 * @param p_self
 *
 * @return 
 */
typedef VLObjectInstanceID (*VLExtensionInterfaceVariantGetObjectInstanceId)(VLExtensionConstVariantPtr p_self);

/**
 * @name variant_get_type_name
 * @since 4.1
 *
 * Gets the name of a Variant type.
 *
 * @param p_type
 * @param r_name
 */
typedef void (*VLExtensionInterfaceVariantGetTypeName)(VLExtensionVariantType p_type, VLExtensionUninitializedStringPtr r_name);

/**
 * @name variant_can_convert
 * @since 4.1
 *
 * Checks if Variants can be converted from one type to another.
 *
 * @param p_from
 * @param p_to
 *
 * @return 
 */
typedef VLExtensionBool (*VLExtensionInterfaceVariantCanConvert)(VLExtensionVariantType p_from, VLExtensionVariantType p_to);

/**
 * @name variant_can_convert_strict
 * @since 4.1
 *
 * Checks if Variant can be converted from one type to another using stricter rules.
 *
 * @param p_from
 * @param p_to
 *
 * @return 
 */
typedef VLExtensionBool (*VLExtensionInterfaceVariantCanConvertStrict)(VLExtensionVariantType p_from, VLExtensionVariantType p_to);

/**
 * @name get_variant_from_type_constructor
 * @since 4.1
 *
 * Gets a pointer to a function that can create a Variant of the given type from a raw value.
 *
 * @param p_type
 *
 * @return 
 */
typedef VLExtensionVariantFromTypeConstructorFunc (*VLExtensionInterfaceGetVariantFromTypeConstructor)(VLExtensionVariantType p_type);

/**
 * @name get_variant_to_type_constructor
 * @since 4.1
 *
 * Gets a pointer to a function that can get the raw value from a Variant of the given type.
 *
 * @param p_type
 *
 * @return 
 */
typedef VLExtensionTypeFromVariantConstructorFunc (*VLExtensionInterfaceGetVariantToTypeConstructor)(VLExtensionVariantType p_type);

/**
 * @name variant_get_ptr_internal_getter
 * @since 4.4
 *
 * Provides a function pointer for retrieving a pointer to a variant's internal value.
 *
 * @param p_type
 *
 * @return 
 */
typedef VLExtensionVariantGetInternalPtrFunc (*VLExtensionInterfaceGetVariantGetInternalPtrFunc)(VLExtensionVariantType p_type);

/**
 * @name variant_get_ptr_operator_evaluator
 * @since 4.1
 *
 * Gets a pointer to a function that can evaluate the given Variant operator on the given Variant types.
 *
 * @param p_operator
 * @param p_type_a
 * @param p_type_b
 *
 * @return 
 */
typedef VLExtensionPtrOperatorEvaluator (*VLExtensionInterfaceVariantGetPtrOperatorEvaluator)(VLExtensionVariantOperator p_operator, VLExtensionVariantType p_type_a, VLExtensionVariantType p_type_b);

/**
 * @name variant_get_ptr_builtin_method
 * @since 4.1
 *
 * Gets a pointer to a function that can call a builtin method on a type of Variant.
 *
 * @param p_type
 * @param p_method
 * @param p_hash
 *
 * @return 
 */
typedef VLExtensionPtrBuiltInMethod (*VLExtensionInterfaceVariantGetPtrBuiltinMethod)(VLExtensionVariantType p_type, VLExtensionConstStringNamePtr p_method, VLExtensionInt p_hash);

/**
 * @name variant_get_ptr_constructor
 * @since 4.1
 *
 * Gets a pointer to a function that can call one of the constructors for a type of Variant.
 *
 * @param p_type
 * @param p_constructor
 *
 * @return 
 */
typedef VLExtensionPtrConstructor (*VLExtensionInterfaceVariantGetPtrConstructor)(VLExtensionVariantType p_type, int32_t p_constructor);

/**
 * @name variant_get_ptr_destructor
 * @since 4.1
 *
 * Gets a pointer to a function than can call the destructor for a type of Variant.
 *
 * @param p_type
 *
 * @return 
 */
typedef VLExtensionPtrDestructor (*VLExtensionInterfaceVariantGetPtrDestructor)(VLExtensionVariantType p_type);

/**
 * @name variant_construct
 * @since 4.1
 *
 * Constructs a Variant of the given type, using the first constructor that matches the given arguments.
 *
 * @param p_type
 * @param r_base
 * @param p_args
 * @param p_argument_count
 * @param r_error
 */
typedef void (*VLExtensionInterfaceVariantConstruct)(VLExtensionVariantType p_type, VLExtensionUninitializedVariantPtr r_base, const VLExtensionConstVariantPtr *p_args, int32_t p_argument_count, VLExtensionCallError *r_error);

/**
 * @name variant_get_ptr_setter
 * @since 4.1
 *
 * Gets a pointer to a function that can call a member's setter on the given Variant type.
 *
 * @param p_type
 * @param p_member
 *
 * @return 
 */
typedef VLExtensionPtrSetter (*VLExtensionInterfaceVariantGetPtrSetter)(VLExtensionVariantType p_type, VLExtensionConstStringNamePtr p_member);

/**
 * @name variant_get_ptr_getter
 * @since 4.1
 *
 * Gets a pointer to a function that can call a member's getter on the given Variant type.
 *
 * @param p_type
 * @param p_member
 *
 * @return 
 */
typedef VLExtensionPtrGetter (*VLExtensionInterfaceVariantGetPtrGetter)(VLExtensionVariantType p_type, VLExtensionConstStringNamePtr p_member);

/**
 * @name variant_get_ptr_indexed_setter
 * @since 4.1
 *
 * Gets a pointer to a function that can set an index on the given Variant type.
 *
 * @param p_type
 *
 * @return 
 */
typedef VLExtensionPtrIndexedSetter (*VLExtensionInterfaceVariantGetPtrIndexedSetter)(VLExtensionVariantType p_type);

/**
 * @name variant_get_ptr_indexed_getter
 * @since 4.1
 *
 * Gets a pointer to a function that can get an index on the given Variant type.
 *
 * @param p_type
 *
 * @return 
 */
typedef VLExtensionPtrIndexedGetter (*VLExtensionInterfaceVariantGetPtrIndexedGetter)(VLExtensionVariantType p_type);

/**
 * @name variant_get_ptr_keyed_setter
 * @since 4.1
 *
 * Gets a pointer to a function that can set a key on the given Variant type.
 *
 * @param p_type
 *
 * @return 
 */
typedef VLExtensionPtrKeyedSetter (*VLExtensionInterfaceVariantGetPtrKeyedSetter)(VLExtensionVariantType p_type);

/**
 * @name variant_get_ptr_keyed_getter
 * @since 4.1
 *
 * Gets a pointer to a function that can get a key on the given Variant type.
 *
 * @param p_type
 *
 * @return 
 */
typedef VLExtensionPtrKeyedGetter (*VLExtensionInterfaceVariantGetPtrKeyedGetter)(VLExtensionVariantType p_type);

/**
 * @name variant_get_ptr_keyed_checker
 * @since 4.1
 *
 * Gets a pointer to a function that can check a key on the given Variant type.
 *
 * @param p_type
 *
 * @return 
 */
typedef VLExtensionPtrKeyedChecker (*VLExtensionInterfaceVariantGetPtrKeyedChecker)(VLExtensionVariantType p_type);

/**
 * @name variant_get_constant_value
 * @since 4.1
 *
 * Gets the value of a constant from the given Variant type.
 *
 * @param p_type
 * @param p_constant
 * @param r_ret
 */
typedef void (*VLExtensionInterfaceVariantGetConstantValue)(VLExtensionVariantType p_type, VLExtensionConstStringNamePtr p_constant, VLExtensionUninitializedVariantPtr r_ret);

/**
 * @name variant_get_ptr_utility_function
 * @since 4.1
 *
 * Gets a pointer to a function that can call a Variant utility function.
 *
 * @param p_function
 * @param p_hash
 *
 * @return 
 */
typedef VLExtensionPtrUtilityFunction (*VLExtensionInterfaceVariantGetPtrUtilityFunction)(VLExtensionConstStringNamePtr p_function, VLExtensionInt p_hash);

/**
 * @name string_new_with_latin1_chars
 * @since 4.1
 *
 * Creates a String from a Latin-1 encoded C string.
 *
 * @param r_dest
 * @param p_contents
 */
typedef void (*VLExtensionInterfaceStringNewWithLatin1Chars)(VLExtensionUninitializedStringPtr r_dest, const char *p_contents);

/**
 * @name string_new_with_utf8_chars
 * @since 4.1
 *
 * Creates a String from a UTF-8 encoded C string.
 *
 * @param r_dest
 * @param p_contents
 */
typedef void (*VLExtensionInterfaceStringNewWithUtf8Chars)(VLExtensionUninitializedStringPtr r_dest, const char *p_contents);

/**
 * @name string_new_with_utf16_chars
 * @since 4.1
 *
 * Creates a String from a UTF-16 encoded C string.
 *
 * @param r_dest
 * @param p_contents
 */
typedef void (*VLExtensionInterfaceStringNewWithUtf16Chars)(VLExtensionUninitializedStringPtr r_dest, const char16_t *p_contents);

/**
 * @name string_new_with_utf32_chars
 * @since 4.1
 *
 * Creates a String from a UTF-32 encoded C string.
 *
 * @param r_dest
 * @param p_contents
 */
typedef void (*VLExtensionInterfaceStringNewWithUtf32Chars)(VLExtensionUninitializedStringPtr r_dest, const char32_t *p_contents);

/**
 * @name string_new_with_wide_chars
 * @since 4.1
 *
 * Creates a String from a wide C string.
 *
 * @param r_dest
 * @param p_contents
 */
typedef void (*VLExtensionInterfaceStringNewWithWideChars)(VLExtensionUninitializedStringPtr r_dest, const wchar_t *p_contents);

/**
 * @name string_new_with_latin1_chars_and_len
 * @since 4.1
 *
 * Creates a String from a Latin-1 encoded C string with the given length.
 *
 * @param r_dest
 * @param p_contents
 * @param p_size
 */
typedef void (*VLExtensionInterfaceStringNewWithLatin1CharsAndLen)(VLExtensionUninitializedStringPtr r_dest, const char *p_contents, VLExtensionInt p_size);

/**
 * @name string_new_with_utf8_chars_and_len
 * @since 4.1
 * @deprecated Deprecated in Vorel 4.3. Use `string_new_with_utf8_chars_and_len2` instead.
 *
 * Creates a String from a UTF-8 encoded C string with the given length.
 *
 * @param r_dest
 * @param p_contents
 * @param p_size
 */
typedef void (*VLExtensionInterfaceStringNewWithUtf8CharsAndLen)(VLExtensionUninitializedStringPtr r_dest, const char *p_contents, VLExtensionInt p_size);

/**
 * @name string_new_with_utf8_chars_and_len2
 * @since 4.3
 *
 * Creates a String from a UTF-8 encoded C string with the given length.
 *
 * @param r_dest
 * @param p_contents
 * @param p_size
 *
 * @return 
 */
typedef VLExtensionInt (*VLExtensionInterfaceStringNewWithUtf8CharsAndLen2)(VLExtensionUninitializedStringPtr r_dest, const char *p_contents, VLExtensionInt p_size);

/**
 * @name string_new_with_utf16_chars_and_len
 * @since 4.1
 * @deprecated Deprecated in Vorel 4.3. Use `string_new_with_utf16_chars_and_len2` instead.
 *
 * Creates a String from a UTF-16 encoded C string with the given length.
 *
 * @param r_dest
 * @param p_contents
 * @param p_char_count
 */
typedef void (*VLExtensionInterfaceStringNewWithUtf16CharsAndLen)(VLExtensionUninitializedStringPtr r_dest, const char16_t *p_contents, VLExtensionInt p_char_count);

/**
 * @name string_new_with_utf16_chars_and_len2
 * @since 4.3
 *
 * Creates a String from a UTF-16 encoded C string with the given length.
 *
 * @param r_dest
 * @param p_contents
 * @param p_char_count
 * @param p_default_little_endian
 *
 * @return 
 */
typedef VLExtensionInt (*VLExtensionInterfaceStringNewWithUtf16CharsAndLen2)(VLExtensionUninitializedStringPtr r_dest, const char16_t *p_contents, VLExtensionInt p_char_count, VLExtensionBool p_default_little_endian);

/**
 * @name string_new_with_utf32_chars_and_len
 * @since 4.1
 *
 * Creates a String from a UTF-32 encoded C string with the given length.
 *
 * @param r_dest
 * @param p_contents
 * @param p_char_count
 */
typedef void (*VLExtensionInterfaceStringNewWithUtf32CharsAndLen)(VLExtensionUninitializedStringPtr r_dest, const char32_t *p_contents, VLExtensionInt p_char_count);

/**
 * @name string_new_with_wide_chars_and_len
 * @since 4.1
 *
 * Creates a String from a wide C string with the given length.
 *
 * @param r_dest
 * @param p_contents
 * @param p_char_count
 */
typedef void (*VLExtensionInterfaceStringNewWithWideCharsAndLen)(VLExtensionUninitializedStringPtr r_dest, const wchar_t *p_contents, VLExtensionInt p_char_count);

/**
 * @name string_to_latin1_chars
 * @since 4.1
 *
 * Converts a String to a Latin-1 encoded C string.
 *
 * @param p_self
 * @param r_text
 * @param p_max_write_length
 *
 * @return 
 */
typedef VLExtensionInt (*VLExtensionInterfaceStringToLatin1Chars)(VLExtensionConstStringPtr p_self, char *r_text, VLExtensionInt p_max_write_length);

/**
 * @name string_to_utf8_chars
 * @since 4.1
 *
 * Converts a String to a UTF-8 encoded C string.
 *
 * @param p_self
 * @param r_text
 * @param p_max_write_length
 *
 * @return 
 */
typedef VLExtensionInt (*VLExtensionInterfaceStringToUtf8Chars)(VLExtensionConstStringPtr p_self, char *r_text, VLExtensionInt p_max_write_length);

/**
 * @name string_to_utf16_chars
 * @since 4.1
 *
 * Converts a String to a UTF-16 encoded C string.
 *
 * @param p_self
 * @param r_text
 * @param p_max_write_length
 *
 * @return 
 */
typedef VLExtensionInt (*VLExtensionInterfaceStringToUtf16Chars)(VLExtensionConstStringPtr p_self, char16_t *r_text, VLExtensionInt p_max_write_length);

/**
 * @name string_to_utf32_chars
 * @since 4.1
 *
 * Converts a String to a UTF-32 encoded C string.
 *
 * @param p_self
 * @param r_text
 * @param p_max_write_length
 *
 * @return 
 */
typedef VLExtensionInt (*VLExtensionInterfaceStringToUtf32Chars)(VLExtensionConstStringPtr p_self, char32_t *r_text, VLExtensionInt p_max_write_length);

/**
 * @name string_to_wide_chars
 * @since 4.1
 *
 * Converts a String to a wide C string.
 *
 * @param p_self
 * @param r_text
 * @param p_max_write_length
 *
 * @return 
 */
typedef VLExtensionInt (*VLExtensionInterfaceStringToWideChars)(VLExtensionConstStringPtr p_self, wchar_t *r_text, VLExtensionInt p_max_write_length);

/**
 * @name string_operator_index
 * @since 4.1
 *
 * Gets a pointer to the character at the given index from a String.
 *
 * @param p_self
 * @param p_index
 *
 * @return 
 */
typedef char32_t *(*VLExtensionInterfaceStringOperatorIndex)(VLExtensionStringPtr p_self, VLExtensionInt p_index);

/**
 * @name string_operator_index_const
 * @since 4.1
 *
 * Gets a const pointer to the character at the given index from a String.
 *
 * @param p_self
 * @param p_index
 *
 * @return 
 */
typedef const char32_t *(*VLExtensionInterfaceStringOperatorIndexConst)(VLExtensionConstStringPtr p_self, VLExtensionInt p_index);

/**
 * @name string_operator_plus_eq_string
 * @since 4.1
 *
 * Appends another String to a String.
 *
 * @param p_self
 * @param p_b
 */
typedef void (*VLExtensionInterfaceStringOperatorPlusEqString)(VLExtensionStringPtr p_self, VLExtensionConstStringPtr p_b);

/**
 * @name string_operator_plus_eq_char
 * @since 4.1
 *
 * Appends a character to a String.
 *
 * @param p_self
 * @param p_b
 */
typedef void (*VLExtensionInterfaceStringOperatorPlusEqChar)(VLExtensionStringPtr p_self, char32_t p_b);

/**
 * @name string_operator_plus_eq_cstr
 * @since 4.1
 *
 * Appends a Latin-1 encoded C string to a String.
 *
 * @param p_self
 * @param p_b
 */
typedef void (*VLExtensionInterfaceStringOperatorPlusEqCstr)(VLExtensionStringPtr p_self, const char *p_b);

/**
 * @name string_operator_plus_eq_wcstr
 * @since 4.1
 *
 * Appends a wide C string to a String.
 *
 * @param p_self
 * @param p_b
 */
typedef void (*VLExtensionInterfaceStringOperatorPlusEqWcstr)(VLExtensionStringPtr p_self, const wchar_t *p_b);

/**
 * @name string_operator_plus_eq_c32str
 * @since 4.1
 *
 * Appends a UTF-32 encoded C string to a String.
 *
 * @param p_self
 * @param p_b
 */
typedef void (*VLExtensionInterfaceStringOperatorPlusEqC32str)(VLExtensionStringPtr p_self, const char32_t *p_b);

/**
 * @name string_resize
 * @since 4.2
 *
 * Resizes the underlying string data to the given number of characters.
 *
 * @param p_self
 * @param p_resize
 *
 * @return 
 */
typedef VLExtensionInt (*VLExtensionInterfaceStringResize)(VLExtensionStringPtr p_self, VLExtensionInt p_resize);

/**
 * @name string_name_new_with_latin1_chars
 * @since 4.2
 *
 * Creates a StringName from a Latin-1 encoded C string.
 *
 * @param r_dest
 * @param p_contents
 * @param p_is_static
 */
typedef void (*VLExtensionInterfaceStringNameNewWithLatin1Chars)(VLExtensionUninitializedStringNamePtr r_dest, const char *p_contents, VLExtensionBool p_is_static);

/**
 * @name string_name_new_with_utf8_chars
 * @since 4.2
 *
 * Creates a StringName from a UTF-8 encoded C string.
 *
 * @param r_dest
 * @param p_contents
 */
typedef void (*VLExtensionInterfaceStringNameNewWithUtf8Chars)(VLExtensionUninitializedStringNamePtr r_dest, const char *p_contents);

/**
 * @name string_name_new_with_utf8_chars_and_len
 * @since 4.2
 *
 * Creates a StringName from a UTF-8 encoded string with a given number of characters.
 *
 * @param r_dest
 * @param p_contents
 * @param p_size
 */
typedef void (*VLExtensionInterfaceStringNameNewWithUtf8CharsAndLen)(VLExtensionUninitializedStringNamePtr r_dest, const char *p_contents, VLExtensionInt p_size);

/**
 * @name xml_parser_open_buffer
 * @since 4.1
 *
 * Opens a raw XML buffer on an XMLParser instance.
 *
 * @param p_instance
 * @param p_buffer
 * @param p_size
 *
 * @return 
 */
typedef VLExtensionInt (*VLExtensionInterfaceXmlParserOpenBuffer)(VLExtensionObjectPtr p_instance, const uint8_t *p_buffer, size_t p_size);

/**
 * @name file_access_store_buffer
 * @since 4.1
 *
 * Stores the given buffer using an instance of FileAccess.
 *
 * @param p_instance
 * @param p_src
 * @param p_length
 */
typedef void (*VLExtensionInterfaceFileAccessStoreBuffer)(VLExtensionObjectPtr p_instance, const uint8_t *p_src, uint64_t p_length);

/**
 * @name file_access_get_buffer
 * @since 4.1
 *
 * Reads the next p_length bytes into the given buffer using an instance of FileAccess.
 *
 * @param p_instance
 * @param p_dst
 * @param p_length
 *
 * @return 
 */
typedef uint64_t (*VLExtensionInterfaceFileAccessGetBuffer)(VLExtensionConstObjectPtr p_instance, uint8_t *p_dst, uint64_t p_length);

/**
 * @name worker_thread_pool_add_native_group_task
 * @since 4.1
 *
 * Adds a group task to an instance of WorkerThreadPool.
 *
 * @param p_instance
 * @param p_func
 * @param p_userdata
 * @param p_elements
 * @param p_tasks
 * @param p_high_priority
 * @param p_description
 *
 * @return 
 */
typedef int64_t (*VLExtensionInterfaceWorkerThreadPoolAddNativeGroupTask)(VLExtensionObjectPtr p_instance, VLExtensionWorkerThreadPoolGroupTask p_func, void *p_userdata, int32_t p_elements, int32_t p_tasks, VLExtensionBool p_high_priority, VLExtensionConstStringPtr p_description);

/**
 * @name worker_thread_pool_add_native_task
 * @since 4.1
 *
 * Adds a task to an instance of WorkerThreadPool.
 *
 * @param p_instance
 * @param p_func
 * @param p_userdata
 * @param p_high_priority
 * @param p_description
 *
 * @return 
 */
typedef int64_t (*VLExtensionInterfaceWorkerThreadPoolAddNativeTask)(VLExtensionObjectPtr p_instance, VLExtensionWorkerThreadPoolTask p_func, void *p_userdata, VLExtensionBool p_high_priority, VLExtensionConstStringPtr p_description);

/**
 * @name packed_byte_array_operator_index
 * @since 4.1
 *
 * Gets a pointer to an element in a PackedByteArray.
 *
 * @param p_self
 * @param p_index
 *
 * @return 
 */
typedef uint8_t *(*VLExtensionInterfacePackedByteArrayOperatorIndex)(VLExtensionTypePtr p_self, VLExtensionInt p_index);

/**
 * @name packed_byte_array_operator_index_const
 * @since 4.1
 *
 * Gets a const pointer to an element in a PackedByteArray.
 *
 * @param p_self
 * @param p_index
 *
 * @return 
 */
typedef const uint8_t *(*VLExtensionInterfacePackedByteArrayOperatorIndexConst)(VLExtensionConstTypePtr p_self, VLExtensionInt p_index);

/**
 * @name packed_color_array_operator_index
 * @since 4.1
 *
 * Gets a pointer to an element in a PackedColorArray.
 *
 * @param p_self
 * @param p_index
 *
 * @return 
 */
typedef VLExtensionTypePtr (*VLExtensionInterfacePackedColorArrayOperatorIndex)(VLExtensionTypePtr p_self, VLExtensionInt p_index);

/**
 * @name packed_color_array_operator_index_const
 * @since 4.1
 *
 * Gets a const pointer to an element in a PackedColorArray.
 *
 * @param p_self
 * @param p_index
 *
 * @return 
 */
typedef VLExtensionTypePtr (*VLExtensionInterfacePackedColorArrayOperatorIndexConst)(VLExtensionConstTypePtr p_self, VLExtensionInt p_index);

/**
 * @name packed_float32_array_operator_index
 * @since 4.1
 *
 * Gets a pointer to an element in a PackedFloat32Array.
 *
 * @param p_self
 * @param p_index
 *
 * @return 
 */
typedef float *(*VLExtensionInterfacePackedFloat32ArrayOperatorIndex)(VLExtensionTypePtr p_self, VLExtensionInt p_index);

/**
 * @name packed_float32_array_operator_index_const
 * @since 4.1
 *
 * Gets a const pointer to an element in a PackedFloat32Array.
 *
 * @param p_self
 * @param p_index
 *
 * @return 
 */
typedef const float *(*VLExtensionInterfacePackedFloat32ArrayOperatorIndexConst)(VLExtensionConstTypePtr p_self, VLExtensionInt p_index);

/**
 * @name packed_float64_array_operator_index
 * @since 4.1
 *
 * Gets a pointer to an element in a PackedFloat64Array.
 *
 * @param p_self
 * @param p_index
 *
 * @return 
 */
typedef double *(*VLExtensionInterfacePackedFloat64ArrayOperatorIndex)(VLExtensionTypePtr p_self, VLExtensionInt p_index);

/**
 * @name packed_float64_array_operator_index_const
 * @since 4.1
 *
 * Gets a const pointer to an element in a PackedFloat64Array.
 *
 * @param p_self
 * @param p_index
 *
 * @return 
 */
typedef const double *(*VLExtensionInterfacePackedFloat64ArrayOperatorIndexConst)(VLExtensionConstTypePtr p_self, VLExtensionInt p_index);

/**
 * @name packed_int32_array_operator_index
 * @since 4.1
 *
 * Gets a pointer to an element in a PackedInt32Array.
 *
 * @param p_self
 * @param p_index
 *
 * @return 
 */
typedef int32_t *(*VLExtensionInterfacePackedInt32ArrayOperatorIndex)(VLExtensionTypePtr p_self, VLExtensionInt p_index);

/**
 * @name packed_int32_array_operator_index_const
 * @since 4.1
 *
 * Gets a const pointer to an element in a PackedInt32Array.
 *
 * @param p_self
 * @param p_index
 *
 * @return 
 */
typedef const int32_t *(*VLExtensionInterfacePackedInt32ArrayOperatorIndexConst)(VLExtensionConstTypePtr p_self, VLExtensionInt p_index);

/**
 * @name packed_int64_array_operator_index
 * @since 4.1
 *
 * Gets a pointer to an element in a PackedInt64Array.
 *
 * @param p_self
 * @param p_index
 *
 * @return 
 */
typedef int64_t *(*VLExtensionInterfacePackedInt64ArrayOperatorIndex)(VLExtensionTypePtr p_self, VLExtensionInt p_index);

/**
 * @name packed_int64_array_operator_index_const
 * @since 4.1
 *
 * Gets a const pointer to an element in a PackedInt64Array.
 *
 * @param p_self
 * @param p_index
 *
 * @return 
 */
typedef const int64_t *(*VLExtensionInterfacePackedInt64ArrayOperatorIndexConst)(VLExtensionConstTypePtr p_self, VLExtensionInt p_index);

/**
 * @name packed_string_array_operator_index
 * @since 4.1
 *
 * Gets a pointer to an element in a PackedStringArray.
 *
 * @param p_self
 * @param p_index
 *
 * @return 
 */
typedef VLExtensionStringPtr (*VLExtensionInterfacePackedStringArrayOperatorIndex)(VLExtensionTypePtr p_self, VLExtensionInt p_index);

/**
 * @name packed_string_array_operator_index_const
 * @since 4.1
 *
 * Gets a const pointer to an element in a PackedStringArray.
 *
 * @param p_self
 * @param p_index
 *
 * @return 
 */
typedef VLExtensionStringPtr (*VLExtensionInterfacePackedStringArrayOperatorIndexConst)(VLExtensionConstTypePtr p_self, VLExtensionInt p_index);

/**
 * @name packed_vector2_array_operator_index
 * @since 4.1
 *
 * Gets a pointer to an element in a PackedVector2Array.
 *
 * @param p_self
 * @param p_index
 *
 * @return 
 */
typedef VLExtensionTypePtr (*VLExtensionInterfacePackedVector2ArrayOperatorIndex)(VLExtensionTypePtr p_self, VLExtensionInt p_index);

/**
 * @name packed_vector2_array_operator_index_const
 * @since 4.1
 *
 * Gets a const pointer to an element in a PackedVector2Array.
 *
 * @param p_self
 * @param p_index
 *
 * @return 
 */
typedef VLExtensionTypePtr (*VLExtensionInterfacePackedVector2ArrayOperatorIndexConst)(VLExtensionConstTypePtr p_self, VLExtensionInt p_index);

/**
 * @name packed_vector3_array_operator_index
 * @since 4.1
 *
 * Gets a pointer to an element in a PackedVector3Array.
 *
 * @param p_self
 * @param p_index
 *
 * @return 
 */
typedef VLExtensionTypePtr (*VLExtensionInterfacePackedVector3ArrayOperatorIndex)(VLExtensionTypePtr p_self, VLExtensionInt p_index);

/**
 * @name packed_vector3_array_operator_index_const
 * @since 4.1
 *
 * Gets a const pointer to an element in a PackedVector3Array.
 *
 * @param p_self
 * @param p_index
 *
 * @return 
 */
typedef VLExtensionTypePtr (*VLExtensionInterfacePackedVector3ArrayOperatorIndexConst)(VLExtensionConstTypePtr p_self, VLExtensionInt p_index);

/**
 * @name packed_vector4_array_operator_index
 * @since 4.3
 *
 * Gets a pointer to an element in a PackedVector4Array.
 *
 * @param p_self
 * @param p_index
 *
 * @return 
 */
typedef VLExtensionTypePtr (*VLExtensionInterfacePackedVector4ArrayOperatorIndex)(VLExtensionTypePtr p_self, VLExtensionInt p_index);

/**
 * @name packed_vector4_array_operator_index_const
 * @since 4.3
 *
 * Gets a const pointer to an element in a PackedVector4Array.
 *
 * @param p_self
 * @param p_index
 *
 * @return 
 */
typedef VLExtensionTypePtr (*VLExtensionInterfacePackedVector4ArrayOperatorIndexConst)(VLExtensionConstTypePtr p_self, VLExtensionInt p_index);

/**
 * @name array_operator_index
 * @since 4.1
 *
 * Gets a pointer to a Variant in an Array.
 *
 * @param p_self
 * @param p_index
 *
 * @return 
 */
typedef VLExtensionVariantPtr (*VLExtensionInterfaceArrayOperatorIndex)(VLExtensionTypePtr p_self, VLExtensionInt p_index);

/**
 * @name array_operator_index_const
 * @since 4.1
 *
 * Gets a const pointer to a Variant in an Array.
 *
 * @param p_self
 * @param p_index
 *
 * @return 
 */
typedef VLExtensionVariantPtr (*VLExtensionInterfaceArrayOperatorIndexConst)(VLExtensionConstTypePtr p_self, VLExtensionInt p_index);

/**
 * @name array_ref
 * @since 4.1
 * @deprecated Deprecated in Vorel 4.5. Removed from interface. Use copy constructor instead.
 *
 * Sets an Array to be a reference to another Array object.
 *
 * @param p_self
 * @param p_from
 */
typedef void (*VLExtensionInterfaceArrayRef)(VLExtensionTypePtr p_self, VLExtensionConstTypePtr p_from);

/**
 * @name array_set_typed
 * @since 4.1
 *
 * Makes an Array into a typed Array.
 *
 * @param p_self
 * @param p_type
 * @param p_class_name
 * @param p_script
 */
typedef void (*VLExtensionInterfaceArraySetTyped)(VLExtensionTypePtr p_self, VLExtensionVariantType p_type, VLExtensionConstStringNamePtr p_class_name, VLExtensionConstVariantPtr p_script);

/**
 * @name dictionary_operator_index
 * @since 4.1
 *
 * Gets a pointer to a Variant in a Dictionary with the given key.
 *
 * @param p_self
 * @param p_key
 *
 * @return 
 */
typedef VLExtensionVariantPtr (*VLExtensionInterfaceDictionaryOperatorIndex)(VLExtensionTypePtr p_self, VLExtensionConstVariantPtr p_key);

/**
 * @name dictionary_operator_index_const
 * @since 4.1
 *
 * Gets a const pointer to a Variant in a Dictionary with the given key.
 *
 * @param p_self
 * @param p_key
 *
 * @return 
 */
typedef VLExtensionVariantPtr (*VLExtensionInterfaceDictionaryOperatorIndexConst)(VLExtensionConstTypePtr p_self, VLExtensionConstVariantPtr p_key);

/**
 * @name dictionary_set_typed
 * @since 4.4
 *
 * Makes a Dictionary into a typed Dictionary.
 *
 * @param p_self
 * @param p_key_type
 * @param p_key_class_name
 * @param p_key_script
 * @param p_value_type
 * @param p_value_class_name
 * @param p_value_script
 */
typedef void (*VLExtensionInterfaceDictionarySetTyped)(VLExtensionTypePtr p_self, VLExtensionVariantType p_key_type, VLExtensionConstStringNamePtr p_key_class_name, VLExtensionConstVariantPtr p_key_script, VLExtensionVariantType p_value_type, VLExtensionConstStringNamePtr p_value_class_name, VLExtensionConstVariantPtr p_value_script);

/**
 * @name script_instance_create
 * @since 4.1
 * @deprecated Deprecated in Vorel 4.2. Use `script_instance_create3` instead.
 *
 * Creates a script instance that contains the given info and instance data.
 *
 * @param p_info
 * @param p_instance_data
 *
 * @return 
 */
typedef VLExtensionScriptInstancePtr (*VLExtensionInterfaceScriptInstanceCreate)(const VLExtensionScriptInstanceInfo *p_info, VLExtensionScriptInstanceDataPtr p_instance_data);

/**
 * @name script_instance_create2
 * @since 4.2
 * @deprecated Deprecated in Vorel 4.3. Use `script_instance_create3` instead.
 *
 * Creates a script instance that contains the given info and instance data.
 *
 * @param p_info
 * @param p_instance_data
 *
 * @return 
 */
typedef VLExtensionScriptInstancePtr (*VLExtensionInterfaceScriptInstanceCreate2)(const VLExtensionScriptInstanceInfo2 *p_info, VLExtensionScriptInstanceDataPtr p_instance_data);

/**
 * @name script_instance_create3
 * @since 4.3
 *
 * Creates a script instance that contains the given info and instance data.
 *
 * @param p_info
 * @param p_instance_data
 *
 * @return 
 */
typedef VLExtensionScriptInstancePtr (*VLExtensionInterfaceScriptInstanceCreate3)(const VLExtensionScriptInstanceInfo3 *p_info, VLExtensionScriptInstanceDataPtr p_instance_data);

/**
 * @name placeholder_script_instance_create
 * @since 4.2
 *
 * Creates a placeholder script instance for a given script and instance.
 *
 * @param p_language
 * @param p_script
 * @param p_owner
 *
 * @return 
 */
typedef VLExtensionScriptInstancePtr (*VLExtensionInterfacePlaceHolderScriptInstanceCreate)(VLExtensionObjectPtr p_language, VLExtensionObjectPtr p_script, VLExtensionObjectPtr p_owner);

/**
 * @name placeholder_script_instance_update
 * @since 4.2
 *
 * Updates a placeholder script instance with the given properties and values.
 *
 * @param p_placeholder
 * @param p_properties
 * @param p_values
 */
typedef void (*VLExtensionInterfacePlaceHolderScriptInstanceUpdate)(VLExtensionScriptInstancePtr p_placeholder, VLExtensionConstTypePtr p_properties, VLExtensionConstTypePtr p_values);

/**
 * @name object_get_script_instance
 * @since 4.2
 *
 * Get the script instance data attached to this object.
 *
 * @param p_object
 * @param p_language
 *
 * @return 
 */
typedef VLExtensionScriptInstanceDataPtr (*VLExtensionInterfaceObjectGetScriptInstance)(VLExtensionConstObjectPtr p_object, VLExtensionObjectPtr p_language);

/**
 * @name object_set_script_instance
 * @since 4.5
 *
 * Set the script instance data attached to this object.
 *
 * @param p_object
 * @param p_script_instance
 */
typedef void (*VLExtensionInterfaceObjectSetScriptInstance)(VLExtensionObjectPtr p_object, VLExtensionScriptInstanceDataPtr p_script_instance);

/**
 * @name object_method_bind_call
 * @since 4.1
 *
 * Calls a method on an Object.
 *
 * @param p_method_bind
 * @param p_instance
 * @param p_args
 * @param p_arg_count
 * @param r_ret
 * @param r_error
 */
typedef void (*VLExtensionInterfaceObjectMethodBindCall)(VLExtensionMethodBindPtr p_method_bind, VLExtensionObjectPtr p_instance, const VLExtensionConstVariantPtr *p_args, VLExtensionInt p_arg_count, VLExtensionUninitializedVariantPtr r_ret, VLExtensionCallError *r_error);

/**
 * @name object_method_bind_ptrcall
 * @since 4.1
 *
 * Calls a method on an Object (using a "ptrcall").
 *
 * @param p_method_bind
 * @param p_instance
 * @param p_args
 * @param r_ret
 */
typedef void (*VLExtensionInterfaceObjectMethodBindPtrcall)(VLExtensionMethodBindPtr p_method_bind, VLExtensionObjectPtr p_instance, const VLExtensionConstTypePtr *p_args, VLExtensionTypePtr r_ret);

/**
 * @name object_destroy
 * @since 4.1
 *
 * Destroys an Object.
 *
 * @param p_o
 */
typedef void (*VLExtensionInterfaceObjectDestroy)(VLExtensionObjectPtr p_o);

/**
 * @name global_get_singleton
 * @since 4.1
 *
 * Gets a global singleton by name.
 *
 * @param p_name
 *
 * @return 
 */
typedef VLExtensionObjectPtr (*VLExtensionInterfaceGlobalGetSingleton)(VLExtensionConstStringNamePtr p_name);

/**
 * @name object_get_instance_binding
 * @since 4.1
 *
 * Gets a pointer representing an Object's instance binding.
 *
 * @param p_o
 * @param p_token
 * @param p_callbacks
 *
 * @return 
 */
typedef void *(*VLExtensionInterfaceObjectGetInstanceBinding)(VLExtensionObjectPtr p_o, void *p_token, const VLExtensionInstanceBindingCallbacks *p_callbacks);

/**
 * @name object_set_instance_binding
 * @since 4.1
 *
 * Sets an Object's instance binding.
 *
 * @param p_o
 * @param p_token
 * @param p_binding
 * @param p_callbacks
 */
typedef void (*VLExtensionInterfaceObjectSetInstanceBinding)(VLExtensionObjectPtr p_o, void *p_token, void *p_binding, const VLExtensionInstanceBindingCallbacks *p_callbacks);

/**
 * @name object_free_instance_binding
 * @since 4.2
 *
 * Free an Object's instance binding.
 *
 * @param p_o
 * @param p_token
 */
typedef void (*VLExtensionInterfaceObjectFreeInstanceBinding)(VLExtensionObjectPtr p_o, void *p_token);

/**
 * @name object_set_instance
 * @since 4.1
 *
 * Sets an extension class instance on a Object.
 *
 * @param p_o
 * @param p_classname
 * @param p_instance
 */
typedef void (*VLExtensionInterfaceObjectSetInstance)(VLExtensionObjectPtr p_o, VLExtensionConstStringNamePtr p_classname, VLExtensionClassInstancePtr p_instance);

/**
 * @name object_get_class_name
 * @since 4.1
 *
 * Gets the class name of an Object.
 *
 * @param p_object
 * @param p_library
 * @param r_class_name
 *
 * @return 
 */
typedef VLExtensionBool (*VLExtensionInterfaceObjectGetClassName)(VLExtensionConstObjectPtr p_object, VLExtensionClassLibraryPtr p_library, VLExtensionUninitializedStringNamePtr r_class_name);

/**
 * @name object_cast_to
 * @since 4.1
 *
 * Casts an Object to a different type.
 *
 * @param p_object
 * @param p_class_tag
 *
 * @return 
 */
typedef VLExtensionObjectPtr (*VLExtensionInterfaceObjectCastTo)(VLExtensionConstObjectPtr p_object, void *p_class_tag);

/**
 * @name object_get_instance_from_id
 * @since 4.1
 *
 * Gets an Object by its instance ID.
 *
 * @param p_instance_id
 *
 * @return 
 */
typedef VLExtensionObjectPtr (*VLExtensionInterfaceObjectGetInstanceFromId)(VLObjectInstanceID p_instance_id);

/**
 * @name object_get_instance_id
 * @since 4.1
 *
 * Gets the instance ID from an Object.
 *
 * @param p_object
 *
 * @return 
 */
typedef VLObjectInstanceID (*VLExtensionInterfaceObjectGetInstanceId)(VLExtensionConstObjectPtr p_object);

/**
 * @name object_has_script_method
 * @since 4.3
 *
 * Checks if this object has a script with the given method.
 *
 * @param p_object
 * @param p_method
 *
 * @return 
 */
typedef VLExtensionBool (*VLExtensionInterfaceObjectHasScriptMethod)(VLExtensionConstObjectPtr p_object, VLExtensionConstStringNamePtr p_method);

/**
 * @name object_call_script_method
 * @since 4.3
 *
 * Call the given script method on this object.
 *
 * @param p_object
 * @param p_method
 * @param p_args
 * @param p_argument_count
 * @param r_return
 * @param r_error
 */
typedef void (*VLExtensionInterfaceObjectCallScriptMethod)(VLExtensionObjectPtr p_object, VLExtensionConstStringNamePtr p_method, const VLExtensionConstVariantPtr *p_args, VLExtensionInt p_argument_count, VLExtensionUninitializedVariantPtr r_return, VLExtensionCallError *r_error);

/**
 * @name ref_get_object
 * @since 4.1
 *
 * Gets the Object from a reference.
 *
 * @param p_ref
 *
 * @return 
 */
typedef VLExtensionObjectPtr (*VLExtensionInterfaceRefGetObject)(VLExtensionConstRefPtr p_ref);

/**
 * @name ref_set_object
 * @since 4.1
 *
 * Sets the Object referred to by a reference.
 *
 * @param p_ref
 * @param p_object
 */
typedef void (*VLExtensionInterfaceRefSetObject)(VLExtensionRefPtr p_ref, VLExtensionObjectPtr p_object);

/**
 * @name callable_custom_create
 * @since 4.2
 * @deprecated Deprecated in Vorel 4.3. Use `callable_custom_create2` instead.
 *
 * Creates a custom Callable object from a function pointer.
 *
 * @param r_callable
 * @param p_callable_custom_info
 */
typedef void (*VLExtensionInterfaceCallableCustomCreate)(VLExtensionUninitializedTypePtr r_callable, VLExtensionCallableCustomInfo *p_callable_custom_info);

/**
 * @name callable_custom_create2
 * @since 4.3
 *
 * Creates a custom Callable object from a function pointer.
 *
 * @param r_callable
 * @param p_callable_custom_info
 */
typedef void (*VLExtensionInterfaceCallableCustomCreate2)(VLExtensionUninitializedTypePtr r_callable, VLExtensionCallableCustomInfo2 *p_callable_custom_info);

/**
 * @name callable_custom_get_userdata
 * @since 4.2
 *
 * Retrieves the userdata pointer from a custom Callable.
 *
 * @param p_callable
 * @param p_token
 *
 * @return 
 */
typedef void *(*VLExtensionInterfaceCallableCustomGetUserData)(VLExtensionConstTypePtr p_callable, void *p_token);

/**
 * @name classdb_construct_object
 * @since 4.1
 * @deprecated Deprecated in Vorel 4.4. Use `classdb_construct_object2` instead.
 *
 * Constructs an Object of the requested class.
 *
 * @param p_classname
 *
 * @return 
 */
typedef VLExtensionObjectPtr (*VLExtensionInterfaceClassdbConstructObject)(VLExtensionConstStringNamePtr p_classname);

/**
 * @name classdb_construct_object2
 * @since 4.4
 *
 * Constructs an Object of the requested class.
 *
 * @param p_classname
 *
 * @return 
 */
typedef VLExtensionObjectPtr (*VLExtensionInterfaceClassdbConstructObject2)(VLExtensionConstStringNamePtr p_classname);

/**
 * @name classdb_get_method_bind
 * @since 4.1
 *
 * Gets a pointer to the MethodBind in ClassDB for the given class, method and hash.
 *
 * @param p_classname
 * @param p_methodname
 * @param p_hash
 *
 * @return 
 */
typedef VLExtensionMethodBindPtr (*VLExtensionInterfaceClassdbGetMethodBind)(VLExtensionConstStringNamePtr p_classname, VLExtensionConstStringNamePtr p_methodname, VLExtensionInt p_hash);

/**
 * @name classdb_get_class_tag
 * @since 4.1
 *
 * Gets a pointer uniquely identifying the given built-in class in the ClassDB.
 *
 * @param p_classname
 *
 * @return 
 */
typedef void *(*VLExtensionInterfaceClassdbGetClassTag)(VLExtensionConstStringNamePtr p_classname);

/**
 * @name editor_add_plugin
 * @since 4.1
 *
 * Adds an editor plugin.
 *
 * @param p_class_name
 */
typedef void (*VLExtensionInterfaceEditorAddPlugin)(VLExtensionConstStringNamePtr p_class_name);

/**
 * @name editor_remove_plugin
 * @since 4.1
 *
 * Removes an editor plugin.
 *
 * @param p_class_name
 */
typedef void (*VLExtensionInterfaceEditorRemovePlugin)(VLExtensionConstStringNamePtr p_class_name);

/**
 * @name editor_help_load_xml_from_utf8_chars
 * @since 4.3
 *
 * Loads new XML-formatted documentation data in the editor.
 *
 * @param p_data
 */
typedef void (*VLExtensionsInterfaceEditorHelpLoadXmlFromUtf8Chars)(const char *p_data);

/**
 * @name editor_help_load_xml_from_utf8_chars_and_len
 * @since 4.3
 *
 * Loads new XML-formatted documentation data in the editor.
 *
 * @param p_data
 * @param p_size
 */
typedef void (*VLExtensionsInterfaceEditorHelpLoadXmlFromUtf8CharsAndLen)(const char *p_data, VLExtensionInt p_size);

/**
 * @name image_ptrw
 * @since 4.3
 *
 * Returns writable pointer to internal Image buffer.
 *
 * @param p_instance
 *
 * @return 
 */
typedef uint8_t *(*VLExtensionInterfaceImagePtrw)(VLExtensionObjectPtr p_instance);

/**
 * @name image_ptr
 * @since 4.3
 *
 * Returns read only pointer to internal Image buffer.
 *
 * @param p_instance
 *
 * @return 
 */
typedef const uint8_t *(*VLExtensionInterfaceImagePtr)(VLExtensionObjectPtr p_instance);

/**
 * @name classdb_register_extension_class
 * @since 4.1
 * @deprecated Deprecated in Vorel 4.2. Use `classdb_register_extension_class5` instead.
 *
 * Registers an extension class in the ClassDB.
 *
 * @param p_library
 * @param p_class_name
 * @param p_parent_class_name
 * @param p_extension_funcs
 */
typedef void (*VLExtensionInterfaceClassdbRegisterExtensionClass)(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, VLExtensionConstStringNamePtr p_parent_class_name, const VLExtensionClassCreationInfo *p_extension_funcs);

/**
 * @name classdb_register_extension_class2
 * @since 4.2
 * @deprecated Deprecated in Vorel 4.3. Use `classdb_register_extension_class5` instead.
 *
 * Registers an extension class in the ClassDB.
 *
 * @param p_library
 * @param p_class_name
 * @param p_parent_class_name
 * @param p_extension_funcs
 */
typedef void (*VLExtensionInterfaceClassdbRegisterExtensionClass2)(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, VLExtensionConstStringNamePtr p_parent_class_name, const VLExtensionClassCreationInfo2 *p_extension_funcs);

/**
 * @name classdb_register_extension_class3
 * @since 4.3
 * @deprecated Deprecated in Vorel 4.4. Use `classdb_register_extension_class5` instead.
 *
 * Registers an extension class in the ClassDB.
 *
 * @param p_library
 * @param p_class_name
 * @param p_parent_class_name
 * @param p_extension_funcs
 */
typedef void (*VLExtensionInterfaceClassdbRegisterExtensionClass3)(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, VLExtensionConstStringNamePtr p_parent_class_name, const VLExtensionClassCreationInfo3 *p_extension_funcs);

/**
 * @name classdb_register_extension_class4
 * @since 4.4
 * @deprecated Deprecated in Vorel 4.5. Use `classdb_register_extension_class5` instead.
 *
 * Registers an extension class in the ClassDB.
 *
 * @param p_library
 * @param p_class_name
 * @param p_parent_class_name
 * @param p_extension_funcs
 */
typedef void (*VLExtensionInterfaceClassdbRegisterExtensionClass4)(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, VLExtensionConstStringNamePtr p_parent_class_name, const VLExtensionClassCreationInfo4 *p_extension_funcs);

/**
 * @name classdb_register_extension_class5
 * @since 4.5
 *
 * Registers an extension class in the ClassDB.
 *
 * @param p_library
 * @param p_class_name
 * @param p_parent_class_name
 * @param p_extension_funcs
 */
typedef void (*VLExtensionInterfaceClassdbRegisterExtensionClass5)(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, VLExtensionConstStringNamePtr p_parent_class_name, const VLExtensionClassCreationInfo5 *p_extension_funcs);

/**
 * @name classdb_register_extension_class_method
 * @since 4.1
 *
 * Registers a method on an extension class in the ClassDB.
 *
 * @param p_library
 * @param p_class_name
 * @param p_method_info
 */
typedef void (*VLExtensionInterfaceClassdbRegisterExtensionClassMethod)(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, const VLExtensionClassMethodInfo *p_method_info);

/**
 * @name classdb_register_extension_class_virtual_method
 * @since 4.3
 *
 * Registers a virtual method on an extension class in ClassDB, that can be implemented by scripts or other extensions.
 *
 * @param p_library
 * @param p_class_name
 * @param p_method_info
 */
typedef void (*VLExtensionInterfaceClassdbRegisterExtensionClassVirtualMethod)(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, const VLExtensionClassVirtualMethodInfo *p_method_info);

/**
 * @name classdb_register_extension_class_integer_constant
 * @since 4.1
 *
 * Registers an integer constant on an extension class in the ClassDB.
 *
 * @param p_library
 * @param p_class_name
 * @param p_enum_name
 * @param p_constant_name
 * @param p_constant_value
 * @param p_is_bitfield
 */
typedef void (*VLExtensionInterfaceClassdbRegisterExtensionClassIntegerConstant)(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, VLExtensionConstStringNamePtr p_enum_name, VLExtensionConstStringNamePtr p_constant_name, VLExtensionInt p_constant_value, VLExtensionBool p_is_bitfield);

/**
 * @name classdb_register_extension_class_property
 * @since 4.1
 *
 * Registers a property on an extension class in the ClassDB.
 *
 * @param p_library
 * @param p_class_name
 * @param p_info
 * @param p_setter
 * @param p_getter
 */
typedef void (*VLExtensionInterfaceClassdbRegisterExtensionClassProperty)(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, const VLExtensionPropertyInfo *p_info, VLExtensionConstStringNamePtr p_setter, VLExtensionConstStringNamePtr p_getter);

/**
 * @name classdb_register_extension_class_property_indexed
 * @since 4.2
 *
 * Registers an indexed property on an extension class in the ClassDB.
 *
 * @param p_library
 * @param p_class_name
 * @param p_info
 * @param p_setter
 * @param p_getter
 * @param p_index
 */
typedef void (*VLExtensionInterfaceClassdbRegisterExtensionClassPropertyIndexed)(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, const VLExtensionPropertyInfo *p_info, VLExtensionConstStringNamePtr p_setter, VLExtensionConstStringNamePtr p_getter, VLExtensionInt p_index);

/**
 * @name classdb_register_extension_class_property_group
 * @since 4.1
 *
 * Registers a property group on an extension class in the ClassDB.
 *
 * @param p_library
 * @param p_class_name
 * @param p_group_name
 * @param p_prefix
 */
typedef void (*VLExtensionInterfaceClassdbRegisterExtensionClassPropertyGroup)(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, VLExtensionConstStringPtr p_group_name, VLExtensionConstStringPtr p_prefix);

/**
 * @name classdb_register_extension_class_property_subgroup
 * @since 4.1
 *
 * Registers a property subgroup on an extension class in the ClassDB.
 *
 * @param p_library
 * @param p_class_name
 * @param p_subgroup_name
 * @param p_prefix
 */
typedef void (*VLExtensionInterfaceClassdbRegisterExtensionClassPropertySubgroup)(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, VLExtensionConstStringPtr p_subgroup_name, VLExtensionConstStringPtr p_prefix);

/**
 * @name classdb_register_extension_class_signal
 * @since 4.1
 *
 * Registers a signal on an extension class in the ClassDB.
 *
 * @param p_library
 * @param p_class_name
 * @param p_signal_name
 * @param p_argument_info
 * @param p_argument_count
 */
typedef void (*VLExtensionInterfaceClassdbRegisterExtensionClassSignal)(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name, VLExtensionConstStringNamePtr p_signal_name, const VLExtensionPropertyInfo *p_argument_info, VLExtensionInt p_argument_count);

/**
 * @name classdb_unregister_extension_class
 * @since 4.1
 *
 * Unregisters an extension class in the ClassDB.
 *
 * @param p_library
 * @param p_class_name
 */
typedef void (*VLExtensionInterfaceClassdbUnregisterExtensionClass)(VLExtensionClassLibraryPtr p_library, VLExtensionConstStringNamePtr p_class_name);

/**
 * @name get_library_path
 * @since 4.1
 *
 * Gets the path to the current VLExtension library.
 *
 * @param p_library
 * @param r_path
 */
typedef void (*VLExtensionInterfaceGetLibraryPath)(VLExtensionClassLibraryPtr p_library, VLExtensionUninitializedStringPtr r_path);

/**
 * @name editor_register_get_classes_used_callback
 * @since 4.5
 *
 * Registers a callback that Vorel can call to get the list of all classes (from ClassDB) that may be used by the calling VLExtension.
 *
 * @param p_library
 * @param p_callback
 */
typedef void (*VLExtensionInterfaceEditorRegisterGetClassesUsedCallback)(VLExtensionClassLibraryPtr p_library, VLExtensionEditorGetClassesUsedCallback p_callback);

/**
 * @name register_main_loop_callbacks
 * @since 4.5
 *
 * Registers callbacks to be called at different phases of the main loop.
 *
 * @param p_library
 * @param p_callbacks
 */
typedef void (*VLExtensionInterfaceRegisterMainLoopCallbacks)(VLExtensionClassLibraryPtr p_library, const VLExtensionMainLoopCallbacks *p_callbacks);

#ifdef __cplusplus
}
#endif
