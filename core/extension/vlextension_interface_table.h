#pragma once

// The description of the C interface that native extensions are built
// against: its types and its functions, in the order the interface declares
// them. The interface dump is written from this table, and the interface
// itself registers its functions under these names.

#include <cstddef>
#include <cstdint>

namespace VLExtensionInterfaceTable {

// Texts with several lines separate them with '\n'; null means "absent".
struct Deprecation {
	const char *since = nullptr;
	const char *message = nullptr;
	const char *replace_with = nullptr;
};

struct EnumValue {
	const char *name;
	int64_t value;
	const char *description = nullptr;
};

// A struct member, a function type's argument or an interface argument.
// A null name is an unnamed parameter.
struct Field {
	const char *name;
	const char *type;
	const char *description = nullptr;
};

enum class TypeKind {
	ENUM,
	HANDLE,
	ALIAS,
	STRUCT,
	FUNCTION,
};

struct Type {
	const char *name;
	TypeKind kind;
	// ENUM
	bool is_bitfield = false;
	const EnumValue *values = nullptr;
	size_t value_count = 0;
	// HANDLE
	const char *parent = nullptr;
	bool is_const = false;
	bool is_uninitialized = false;
	// ALIAS: the type it stands for; FUNCTION: the return type (null for none).
	const char *type = nullptr;
	// STRUCT members or FUNCTION arguments.
	const Field *fields = nullptr;
	size_t field_count = 0;
	const char *description = nullptr;
	Deprecation deprecated;
};

struct Function {
	const char *name;
	const char *return_type = nullptr;
	const char *return_description = nullptr;
	const Field *arguments = nullptr;
	size_t argument_count = 0;
	const char *description = nullptr;
	const char *since = "4.1";
	Deprecation deprecated;
	// Engine functions to see, separated by '\n'.
	const char *see = nullptr;
	const char *legacy_type_name = nullptr;
};

const Type *get_types(size_t &r_count);
const Function *get_functions(size_t &r_count);

} // namespace VLExtensionInterfaceTable
