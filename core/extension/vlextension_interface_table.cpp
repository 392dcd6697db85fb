#include "core/extension/vlextension_interface_table.h"

#include "core/extension/vlextension_interface_table_families.h"

#include <vector>

// The interface's types and functions. The native-extension layer completes
// this table as it implements the interface; entries keep document order.

namespace VLExtensionInterfaceTable {

namespace {

template <typename T, size_t N>
constexpr size_t count_of(const T (&)[N]) {
	return N;
}

const EnumValue variant_type_values[] = {
	{ "VLEXTENSION_VARIANT_TYPE_NIL", 0 },
	{ "VLEXTENSION_VARIANT_TYPE_BOOL", 1 },
	{ "VLEXTENSION_VARIANT_TYPE_INT", 2 },
	{ "VLEXTENSION_VARIANT_TYPE_FLOAT", 3 },
	{ "VLEXTENSION_VARIANT_TYPE_STRING", 4 },
	{ "VLEXTENSION_VARIANT_TYPE_VECTOR2", 5 },
	{ "VLEXTENSION_VARIANT_TYPE_VECTOR2I", 6 },
	{ "VLEXTENSION_VARIANT_TYPE_RECT2", 7 },
	{ "VLEXTENSION_VARIANT_TYPE_RECT2I", 8 },
	{ "VLEXTENSION_VARIANT_TYPE_VECTOR3", 9 },
	{ "VLEXTENSION_VARIANT_TYPE_VECTOR3I", 10 },
	{ "VLEXTENSION_VARIANT_TYPE_TRANSFORM2D", 11 },
	{ "VLEXTENSION_VARIANT_TYPE_VECTOR4", 12 },
	{ "VLEXTENSION_VARIANT_TYPE_VECTOR4I", 13 },
	{ "VLEXTENSION_VARIANT_TYPE_PLANE", 14 },
	{ "VLEXTENSION_VARIANT_TYPE_QUATERNION", 15 },
	{ "VLEXTENSION_VARIANT_TYPE_AABB", 16 },
	{ "VLEXTENSION_VARIANT_TYPE_BASIS", 17 },
	{ "VLEXTENSION_VARIANT_TYPE_TRANSFORM3D", 18 },
	{ "VLEXTENSION_VARIANT_TYPE_PROJECTION", 19 },
	{ "VLEXTENSION_VARIANT_TYPE_COLOR", 20 },
	{ "VLEXTENSION_VARIANT_TYPE_STRING_NAME", 21 },
	{ "VLEXTENSION_VARIANT_TYPE_NODE_PATH", 22 },
	{ "VLEXTENSION_VARIANT_TYPE_RID", 23 },
	{ "VLEXTENSION_VARIANT_TYPE_OBJECT", 24 },
	{ "VLEXTENSION_VARIANT_TYPE_CALLABLE", 25 },
	{ "VLEXTENSION_VARIANT_TYPE_SIGNAL", 26 },
	{ "VLEXTENSION_VARIANT_TYPE_DICTIONARY", 27 },
	{ "VLEXTENSION_VARIANT_TYPE_ARRAY", 28 },
	{ "VLEXTENSION_VARIANT_TYPE_PACKED_BYTE_ARRAY", 29 },
	{ "VLEXTENSION_VARIANT_TYPE_PACKED_INT32_ARRAY", 30 },
	{ "VLEXTENSION_VARIANT_TYPE_PACKED_INT64_ARRAY", 31 },
	{ "VLEXTENSION_VARIANT_TYPE_PACKED_FLOAT32_ARRAY", 32 },
	{ "VLEXTENSION_VARIANT_TYPE_PACKED_FLOAT64_ARRAY", 33 },
	{ "VLEXTENSION_VARIANT_TYPE_PACKED_STRING_ARRAY", 34 },
	{ "VLEXTENSION_VARIANT_TYPE_PACKED_VECTOR2_ARRAY", 35 },
	{ "VLEXTENSION_VARIANT_TYPE_PACKED_VECTOR3_ARRAY", 36 },
	{ "VLEXTENSION_VARIANT_TYPE_PACKED_COLOR_ARRAY", 37 },
	{ "VLEXTENSION_VARIANT_TYPE_PACKED_VECTOR4_ARRAY", 38 },
	{ "VLEXTENSION_VARIANT_TYPE_VARIANT_MAX", 39 },
};

const EnumValue variant_operator_values[] = {
	{ "VLEXTENSION_VARIANT_OP_EQUAL", 0 },
	{ "VLEXTENSION_VARIANT_OP_NOT_EQUAL", 1 },
	{ "VLEXTENSION_VARIANT_OP_LESS", 2 },
	{ "VLEXTENSION_VARIANT_OP_LESS_EQUAL", 3 },
	{ "VLEXTENSION_VARIANT_OP_GREATER", 4 },
	{ "VLEXTENSION_VARIANT_OP_GREATER_EQUAL", 5 },
	{ "VLEXTENSION_VARIANT_OP_ADD", 6 },
	{ "VLEXTENSION_VARIANT_OP_SUBTRACT", 7 },
	{ "VLEXTENSION_VARIANT_OP_MULTIPLY", 8 },
	{ "VLEXTENSION_VARIANT_OP_DIVIDE", 9 },
	{ "VLEXTENSION_VARIANT_OP_NEGATE", 10 },
	{ "VLEXTENSION_VARIANT_OP_POSITIVE", 11 },
	{ "VLEXTENSION_VARIANT_OP_MODULE", 12 },
	{ "VLEXTENSION_VARIANT_OP_POWER", 13 },
	{ "VLEXTENSION_VARIANT_OP_SHIFT_LEFT", 14 },
	{ "VLEXTENSION_VARIANT_OP_SHIFT_RIGHT", 15 },
	{ "VLEXTENSION_VARIANT_OP_BIT_AND", 16 },
	{ "VLEXTENSION_VARIANT_OP_BIT_OR", 17 },
	{ "VLEXTENSION_VARIANT_OP_BIT_XOR", 18 },
	{ "VLEXTENSION_VARIANT_OP_BIT_NEGATE", 19 },
	{ "VLEXTENSION_VARIANT_OP_AND", 20 },
	{ "VLEXTENSION_VARIANT_OP_OR", 21 },
	{ "VLEXTENSION_VARIANT_OP_XOR", 22 },
	{ "VLEXTENSION_VARIANT_OP_NOT", 23 },
	{ "VLEXTENSION_VARIANT_OP_IN", 24 },
	{ "VLEXTENSION_VARIANT_OP_MAX", 25 },
};

const EnumValue call_error_values[] = {
	{ "VLEXTENSION_CALL_OK", 0 },
	{ "VLEXTENSION_CALL_ERROR_INVALID_METHOD", 1 },
	{ "VLEXTENSION_CALL_ERROR_INVALID_ARGUMENT", 2 },
	{ "VLEXTENSION_CALL_ERROR_TOO_MANY_ARGUMENTS", 3 },
	{ "VLEXTENSION_CALL_ERROR_TOO_FEW_ARGUMENTS", 4 },
	{ "VLEXTENSION_CALL_ERROR_INSTANCE_IS_NULL", 5 },
	{ "VLEXTENSION_CALL_ERROR_METHOD_NOT_CONST", 6 },
};

const EnumValue method_flag_values[] = {
	{ "VLEXTENSION_METHOD_FLAG_NORMAL", 1 },
	{ "VLEXTENSION_METHOD_FLAG_EDITOR", 2 },
	{ "VLEXTENSION_METHOD_FLAG_CONST", 4 },
	{ "VLEXTENSION_METHOD_FLAG_VIRTUAL", 8 },
	{ "VLEXTENSION_METHOD_FLAG_VARARG", 16 },
	{ "VLEXTENSION_METHOD_FLAG_STATIC", 32 },
	{ "VLEXTENSION_METHOD_FLAG_VIRTUAL_REQUIRED", 128 },
	{ "VLEXTENSION_METHOD_FLAGS_DEFAULT", 1 },
};

const EnumValue argument_metadata_values[] = {
	{ "VLEXTENSION_METHOD_ARGUMENT_METADATA_NONE", 0 },
	{ "VLEXTENSION_METHOD_ARGUMENT_METADATA_INT_IS_INT8", 1 },
	{ "VLEXTENSION_METHOD_ARGUMENT_METADATA_INT_IS_INT16", 2 },
	{ "VLEXTENSION_METHOD_ARGUMENT_METADATA_INT_IS_INT32", 3 },
	{ "VLEXTENSION_METHOD_ARGUMENT_METADATA_INT_IS_INT64", 4 },
	{ "VLEXTENSION_METHOD_ARGUMENT_METADATA_INT_IS_UINT8", 5 },
	{ "VLEXTENSION_METHOD_ARGUMENT_METADATA_INT_IS_UINT16", 6 },
	{ "VLEXTENSION_METHOD_ARGUMENT_METADATA_INT_IS_UINT32", 7 },
	{ "VLEXTENSION_METHOD_ARGUMENT_METADATA_INT_IS_UINT64", 8 },
	{ "VLEXTENSION_METHOD_ARGUMENT_METADATA_REAL_IS_FLOAT", 9 },
	{ "VLEXTENSION_METHOD_ARGUMENT_METADATA_REAL_IS_DOUBLE", 10 },
	{ "VLEXTENSION_METHOD_ARGUMENT_METADATA_INT_IS_CHAR16", 11 },
	{ "VLEXTENSION_METHOD_ARGUMENT_METADATA_INT_IS_CHAR32", 12 },
	{ "VLEXTENSION_METHOD_ARGUMENT_METADATA_OBJECT_IS_REQUIRED", 13 },
};

const EnumValue initialization_level_values[] = {
	{ "VLEXTENSION_INITIALIZATION_CORE", 0 },
	{ "VLEXTENSION_INITIALIZATION_SERVERS", 1 },
	{ "VLEXTENSION_INITIALIZATION_SCENE", 2 },
	{ "VLEXTENSION_INITIALIZATION_EDITOR", 3 },
	{ "VLEXTENSION_MAX_INITIALIZATION_LEVEL", 4 },
};

const Field call_error_members[] = {
	{ "error", "VLExtensionCallErrorType" },
	{ "argument", "int32_t" },
	{ "expected", "int32_t" },
};

const Field version_members[] = {
	{ "major", "uint32_t" },
	{ "minor", "uint32_t" },
	{ "patch", "uint32_t" },
	{ "string", "const char*" },
};

const Field version2_members[] = {
	{ "major", "uint32_t" },
	{ "minor", "uint32_t" },
	{ "patch", "uint32_t" },
	{ "hex", "uint32_t", "Full version encoded as hexadecimal with one byte (2 hex digits) per number (e.g. for \"3.1.12\" it would be 0x03010C)" },
	{ "status", "const char*", "(e.g. \"stable\", \"beta\", \"rc1\", \"rc2\")" },
	{ "build", "const char*", "(e.g. \"custom_build\")" },
	{ "hash", "const char*", "Full Git commit hash." },
	{ "timestamp", "uint64_t", "Git commit date UNIX timestamp in seconds, or 0 if unavailable." },
	{ "string", "const char*", "(e.g. \"Vorel v3.1.4.stable.official.mono\")" },
};

#include "core/extension/vlextension_interface_table_types.gen.inc"

#define ENUM_TYPE(m_name, m_values) { m_name, TypeKind::ENUM, false, m_values, count_of(m_values) }
#define HANDLE(m_name) { m_name, TypeKind::HANDLE }
#define CONST_HANDLE(m_name, m_parent) { m_name, TypeKind::HANDLE, false, nullptr, 0, m_parent, true }
#define UNINITIALIZED_HANDLE(m_name, m_parent) { m_name, TypeKind::HANDLE, false, nullptr, 0, m_parent, false, true }
#define ALIAS(m_name, m_type) { m_name, TypeKind::ALIAS, false, nullptr, 0, nullptr, false, false, m_type }
#define STRUCT(m_name, m_members) { m_name, TypeKind::STRUCT, false, nullptr, 0, nullptr, false, false, nullptr, m_members, count_of(m_members) }
#define FUNCTION_TYPE(m_name, m_return, m_args) { m_name, TypeKind::FUNCTION, false, nullptr, 0, nullptr, false, false, m_return, m_args, count_of(m_args) }
#define FUNCTION_TYPE_NO_ARGS(m_name, m_return) { m_name, TypeKind::FUNCTION, false, nullptr, 0, nullptr, false, false, m_return }

// Handles of one family: plain, const and uninitialized.
#define HANDLE_FAMILY(m_plain, m_const, m_uninitialized) \
	HANDLE(m_plain), CONST_HANDLE(m_const, m_plain), UNINITIALIZED_HANDLE(m_uninitialized, m_plain)

const Type types[] = {
	ENUM_TYPE("VLExtensionVariantType", variant_type_values),
	ENUM_TYPE("VLExtensionVariantOperator", variant_operator_values),
	{ "VLExtensionVariantPtr", TypeKind::HANDLE, false, nullptr, 0, nullptr, false, false, nullptr, nullptr, 0,
			"In this API there are multiple functions which expect the caller to pass a pointer\non return value as out parameter.\nThese functions take a pointer of the uninitialized type: the pointed memory\nis not initialized and the function constructs the value into it." },
	CONST_HANDLE("VLExtensionConstVariantPtr", "VLExtensionVariantPtr"),
	UNINITIALIZED_HANDLE("VLExtensionUninitializedVariantPtr", "VLExtensionVariantPtr"),
	HANDLE_FAMILY("VLExtensionStringNamePtr", "VLExtensionConstStringNamePtr", "VLExtensionUninitializedStringNamePtr"),
	HANDLE_FAMILY("VLExtensionStringPtr", "VLExtensionConstStringPtr", "VLExtensionUninitializedStringPtr"),
	HANDLE_FAMILY("VLExtensionObjectPtr", "VLExtensionConstObjectPtr", "VLExtensionUninitializedObjectPtr"),
	HANDLE_FAMILY("VLExtensionTypePtr", "VLExtensionConstTypePtr", "VLExtensionUninitializedTypePtr"),
	{ "VLExtensionMethodBindPtr", TypeKind::HANDLE, false, nullptr, 0, nullptr, true },
	ALIAS("VLExtensionInt", "int64_t"),
	ALIAS("VLExtensionBool", "uint8_t"),
	ALIAS("VLObjectInstanceID", "uint64_t"),
	HANDLE("VLExtensionRefPtr"),
	CONST_HANDLE("VLExtensionConstRefPtr", "VLExtensionRefPtr"),
	ENUM_TYPE("VLExtensionCallErrorType", call_error_values),
	STRUCT("VLExtensionCallError", call_error_members),
	INTERFACE_TYPES_1
	{ "VLExtensionClassMethodFlags", TypeKind::ENUM, true, method_flag_values, count_of(method_flag_values) },
	ENUM_TYPE("VLExtensionClassMethodArgumentMetadata", argument_metadata_values),
	INTERFACE_TYPES_2
	ENUM_TYPE("VLExtensionInitializationLevel", initialization_level_values),
	INTERFACE_TYPES_3
	STRUCT("VLExtensionVorelVersion", version_members),
	STRUCT("VLExtensionVorelVersion2", version2_members),
	INTERFACE_TYPES_4
};

#undef ENUM_TYPE
#undef HANDLE
#undef CONST_HANDLE
#undef UNINITIALIZED_HANDLE
#undef ALIAS
#undef STRUCT
#undef FUNCTION_TYPE
#undef FUNCTION_TYPE_NO_ARGS
#undef INTERFACE_TYPES_1
#undef INTERFACE_TYPES_2
#undef INTERFACE_TYPES_3
#undef INTERFACE_TYPES_4
#undef HANDLE_FAMILY

const Field get_version_arguments[] = {
	{ "r_vorel_version", "VLExtensionVorelVersion*", "A pointer to the structure to write the version information into." },
};

const Field get_version2_arguments[] = {
	{ "r_vorel_version", "VLExtensionVorelVersion2*", "A pointer to the structure to write the version information into." },
};

const Field mem_alloc_arguments[] = {
	{ "p_bytes", "size_t", "The amount of memory to allocate in bytes." },
};

const Field mem_realloc_arguments[] = {
	{ "p_ptr", "void*", "A pointer to the previously allocated memory." },
	{ "p_bytes", "size_t", "The number of bytes to resize the memory block to." },
};

const Field mem_free_arguments[] = {
	{ "p_ptr", "void*", "A pointer to the previously allocated memory." },
};

const Field mem_alloc2_arguments[] = {
	{ "p_bytes", "size_t", "The amount of memory to allocate in bytes." },
	{ "p_pad_align", "VLExtensionBool", "If true, the returned memory will have prepadding of at least 8 bytes." },
};

const Field mem_realloc2_arguments[] = {
	{ "p_ptr", "void*", "A pointer to the previously allocated memory." },
	{ "p_bytes", "size_t", "The number of bytes to resize the memory block to." },
	{ "p_pad_align", "VLExtensionBool", "If true, the returned memory will have prepadding of at least 8 bytes." },
};

const Field mem_free2_arguments[] = {
	{ "p_ptr", "void*", "A pointer to the previously allocated memory." },
	{ "p_pad_align", "VLExtensionBool", "If true, the given memory was allocated with prepadding." },
};

#define ARGS(m_fields) m_fields, count_of(m_fields)

const Function functions[] = {
	{ "get_vorel_version", nullptr, nullptr, ARGS(get_version_arguments), "Gets the Vorel version that the VLExtension was loaded into.", "4.1", { "4.5", nullptr, "get_vorel_version2" } },
	{ "get_vorel_version2", nullptr, nullptr, ARGS(get_version2_arguments), "Gets the Vorel version that the VLExtension was loaded into.", "4.5" },
	{ "mem_alloc", "void*", "A pointer to the allocated memory, or NULL if unsuccessful.", ARGS(mem_alloc_arguments), "Allocates memory.", "4.1", { "4.6", "Does not allow explicitly requesting padding.", "mem_alloc2" } },
	{ "mem_realloc", "void*", "A pointer to the allocated memory, or NULL if unsuccessful.", ARGS(mem_realloc_arguments), "Reallocates memory.", "4.1", { "4.6", "Does not allow explicitly requesting padding.", "mem_realloc2" } },
	{ "mem_free", nullptr, nullptr, ARGS(mem_free_arguments), "Frees memory.", "4.1", { "4.6", "Does not allow explicitly requesting padding.", "mem_free2" } },
	{ "mem_alloc2", "void*", "A pointer to the allocated memory, or NULL if unsuccessful.", ARGS(mem_alloc2_arguments), "Allocates memory.", "4.6" },
	{ "mem_realloc2", "void*", "A pointer to the allocated memory, or NULL if unsuccessful.", ARGS(mem_realloc2_arguments), "Reallocates memory.", "4.6" },
	{ "mem_free2", nullptr, nullptr, ARGS(mem_free2_arguments), "Frees memory.", "4.6" },
};

#undef ARGS

} // namespace

const Type *get_types(size_t &r_count) {
	r_count = count_of(types);
	return types;
}

const Function *get_functions(size_t &r_count) {
	// Version and memory first, then every family in declaration order.
	static const std::vector<Function> all = [] {
		std::vector<Function> list(functions, functions + count_of(functions));
		typedef const Function *(*FamilyGetter)(size_t &);
		const FamilyGetter families[] = { get_core_functions, get_variant_functions, get_string_functions, get_containers_functions, get_script_functions, get_object_functions, get_classdb_functions };
		for (FamilyGetter getter : families) {
			size_t count = 0;
			const Function *family = getter(count);
			list.insert(list.end(), family, family + count);
		}
		return list;
	}();
	r_count = all.size();
	return all.data();
}

} // namespace VLExtensionInterfaceTable
