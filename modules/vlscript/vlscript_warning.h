#pragma once

#include "core/string/ustring.h"
#include "core/templates/vector.h"

struct PropertyInfo;

// A warning about a script, with the table of all warning codes.
class VLScriptWarning {
public:
	enum WarnLevel : int {
		IGNORE,
		WARN,
		ERROR,
	};

	enum Code : int {
		UNASSIGNED_VARIABLE,
		UNASSIGNED_VARIABLE_OP_ASSIGN,
		UNUSED_VARIABLE,
		UNUSED_LOCAL_CONSTANT,
		UNUSED_PRIVATE_CLASS_VARIABLE,
		UNUSED_PARAMETER,
		UNUSED_SIGNAL,
		SHADOWED_VARIABLE,
		SHADOWED_VARIABLE_BASE_CLASS,
		SHADOWED_GLOBAL_IDENTIFIER,
		UNREACHABLE_CODE,
		UNREACHABLE_PATTERN,
		STANDALONE_EXPRESSION,
		STANDALONE_TERNARY,
		INCOMPATIBLE_TERNARY,
		UNTYPED_DECLARATION,
		INFERRED_DECLARATION,
		UNSAFE_PROPERTY_ACCESS,
		UNSAFE_METHOD_ACCESS,
		UNSAFE_CAST,
		UNSAFE_CALL_ARGUMENT,
		UNSAFE_VOID_RETURN,
		RETURN_VALUE_DISCARDED,
		STATIC_CALLED_ON_INSTANCE,
		MISSING_TOOL,
		REDUNDANT_STATIC_UNLOAD,
		REDUNDANT_AWAIT,
		MISSING_AWAIT,
		ASSERT_ALWAYS_TRUE,
		ASSERT_ALWAYS_FALSE,
		INTEGER_DIVISION,
		NARROWING_CONVERSION,
		INT_AS_ENUM_WITHOUT_CAST,
		INT_AS_ENUM_WITHOUT_MATCH,
		ENUM_VARIABLE_WITHOUT_DEFAULT,
		EMPTY_FILE,
		DEPRECATED_KEYWORD,
		CONFUSABLE_IDENTIFIER,
		CONFUSABLE_LOCAL_DECLARATION,
		CONFUSABLE_LOCAL_USAGE,
		CONFUSABLE_CAPTURE_REASSIGNMENT,
		INFERENCE_ON_VARIANT,
		NATIVE_METHOD_OVERRIDE,
		GET_NODE_DEFAULT_WITHOUT_ONREADY,
		ONREADY_WITH_EXPORT,
		PROPERTY_USED_AS_FUNCTION,
		CONSTANT_USED_AS_FUNCTION,
		FUNCTION_USED_AS_PROPERTY,
		WARNING_MAX,
	};

	static const WarnLevel default_warning_levels[WARNING_MAX];

	Code code = WARNING_MAX;
	int start_line = -1, end_line = -1;
	Vector<String> symbols;

	String get_name() const { return get_name_from_code(code); }
	String get_message() const;

	static String get_name_from_code(Code p_code);
	static String get_setting_path_from_code(Code p_code);
	static WarnLevel get_default_value(Code p_code);
	// The project setting that overrides a code's level.
	static PropertyInfo get_property_info(Code p_code);
	static Code get_code_from_name(const String &p_name);
};
