#pragma once

#include "modules/vlscript/vlscript_codegen.h"
#include "modules/vlscript/vlscript_parser.h"

#include "core/string/string_name.h"
#include "core/string/ustring.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/vector.h"
#include "core/variant/variant.h"

class VLScript;

// Turns an analysed parse tree into script objects and compiled functions.
class VLScriptCompiler {
public:
	// The context of one function being compiled (kept out of this header: it needs the generator).
	struct CodeGen;

	// One lambda function, for re-targeting lambda callables after a recompilation.
	struct FunctionLambdaInfo {
		VLScriptFunction *function = nullptr;
		VLScript *script = nullptr;
		int capture_count = 0;
		bool use_self = false;
		int arg_count = 0;
		int default_arg_count = 0;
		Vector<FunctionLambdaInfo> sublambdas;
	};

	struct ScriptLambdaInfo {
		Vector<FunctionLambdaInfo> implicit_initializer_info;
		Vector<FunctionLambdaInfo> implicit_ready_info;
		Vector<FunctionLambdaInfo> static_initializer_info;
		HashMap<StringName, Vector<FunctionLambdaInfo>> member_function_infos;
		HashMap<StringName, ScriptLambdaInfo> subclass_info;
	};

private:
	using DataType = VLScriptParser::DataType;
	using ClassNode = VLScriptParser::ClassNode;

	const VLScriptParser *parser = nullptr;
	HashSet<VLScript *> prepared_scripts;
	HashSet<VLScript *> preparing_scripts;
	VLScript *main_script = nullptr;
	int error_line = 0;
	int error_column = 0;
	String error;
	VLScriptParser::ExpressionNode *awaited_node = nullptr;
	bool has_static_data = false;
	// Nesting of statements and expressions being compiled; deeper code is refused.
	int compile_depth = 0;

	using Address = VLScriptCodeGenerator::Address;
	using ExpressionNode = VLScriptParser::ExpressionNode;

	struct AssignTarget;
	AssignTarget _resolve_assign_target(CodeGen &codegen, const StringName &p_name);
	static StringName _root_native_class(VLScript *p_script);
	bool _is_class_member_property(CodeGen &codegen, const StringName &p_name);
	static bool _is_class_member_property(VLScript *p_script, const StringName &p_name);
	static bool _is_local_or_parameter(CodeGen &codegen, const StringName &p_name);
	List<Address> _add_block_locals(CodeGen &codegen, const VLScriptParser::SuiteNode *p_block);
	void _clear_block_locals(CodeGen &codegen, const List<Address> &p_locals);

	Address _parse_expression(CodeGen &codegen, Error &r_error, const ExpressionNode *p_expression, bool p_root = false, bool p_initializer = false);
	Address _parse_identifier(CodeGen &codegen, Error &r_error, const VLScriptParser::IdentifierNode *p_identifier, bool p_initializer);
	Address _parse_subscript(CodeGen &codegen, Error &r_error, const VLScriptParser::SubscriptNode *p_subscript);
	Address _parse_call(CodeGen &codegen, Error &r_error, const VLScriptParser::CallNode *p_call, bool p_root);
	Address _parse_assignment(CodeGen &codegen, Error &r_error, const VLScriptParser::AssignmentNode *p_assignment);
	static bool _operates_in_place(const Address &p_target, Variant::Operator p_operator, const Address &p_value);
	Address _parse_match_pattern(CodeGen &codegen, Error &r_error, const VLScriptParser::PatternNode *p_pattern, const Address &p_value_addr, const Address &p_type_addr, const Address &p_previous_test, bool p_is_first, bool p_is_nested);
	Error _parse_block(CodeGen &codegen, const VLScriptParser::SuiteNode *p_block, bool p_add_locals = true, bool p_clear_locals = true);
	Error _parse_statement(CodeGen &codegen, const VLScriptParser::Node *p_statement);
	Error _parse_for(CodeGen &codegen, const VLScriptParser::ForNode *p_for);
	Error _parse_match(CodeGen &codegen, const VLScriptParser::MatchNode *p_match);

	Error _prepare_compilation(VLScript *p_script, const ClassNode *p_class, bool p_keep_state);
	Error _compile_class(VLScript *p_script, const ClassNode *p_class, bool p_keep_state);

	VLScriptFunction *_parse_function(Error &r_error, VLScript *p_script, const ClassNode *p_class, const VLScriptParser::FunctionNode *p_func, bool p_for_ready = false, bool p_for_lambda = false);
	Error _parse_setter_getter(VLScript *p_script, const ClassNode *p_class, const VLScriptParser::VariableNode *p_variable, bool p_is_setter);
	VLScriptFunction *_make_static_initializer(Error &r_error, VLScript *p_script, const ClassNode *p_class);

	// Lambda replacement on recompilation.
	static ScriptLambdaInfo _get_script_lambda_replacement_info(VLScript *p_script);
	static Vector<FunctionLambdaInfo> _get_function_lambda_replacement_info(VLScriptFunction *p_func);
	static FunctionLambdaInfo _get_function_replacement_info(VLScriptFunction *p_func);
	static bool _do_function_infos_match(const FunctionLambdaInfo &p_old_info, const FunctionLambdaInfo *p_new_info);
	static void _get_function_ptr_replacements(HashMap<VLScriptFunction *, VLScriptFunction *> &r_replacements, const FunctionLambdaInfo &p_old_info, const FunctionLambdaInfo *p_new_info);
	static void _get_function_ptr_replacements(HashMap<VLScriptFunction *, VLScriptFunction *> &r_replacements, const Vector<FunctionLambdaInfo> &p_old_infos, const Vector<FunctionLambdaInfo> *p_new_infos);
	static void _get_function_ptr_replacements(HashMap<VLScriptFunction *, VLScriptFunction *> &r_replacements, const ScriptLambdaInfo &p_old_info, const ScriptLambdaInfo *p_new_info);

public:
	// Records an error unless one is already recorded: the first error wins.
	void _set_error(const String &p_error, const VLScriptParser::Node *p_node);

	// Maps an analyzer type to the runtime type carried by the byte code.
	VLScriptDataType _vltype_from_datatype(const DataType &p_datatype, VLScript *p_owner, bool p_handle_metatype = true);

	Error compile(const VLScriptParser *p_parser, VLScript *p_script, bool p_keep_state = false);
	static void make_scripts(VLScript *p_script, const ClassNode *p_class, bool p_keep_state);
	static Variant convert_to_initializer_type(const Variant &p_variant, const VLScriptParser::VariableNode *p_node);

	String get_error() const { return error; }
	int get_error_line() const { return error_line; }
	int get_error_column() const { return error_column; }

	VLScriptCompiler();
};
