#pragma once

#include "modules/vlscript/vlscript_codegen.h"

#include "core/templates/hash_set.h"
#include "core/templates/rb_map.h"
#include "core/templates/rb_set.h"

// Builds one function's byte code.
class VLScriptByteCodeGenerator : public VLScriptCodeGenerator {
public:
	struct StackSlot {
		Variant::Type type = Variant::NIL;
		bool can_contain_object = true;
		Vector<int> bytecode_indices;

		StackSlot() = default;
		StackSlot(Variant::Type p_type, bool p_can_contain_object) :
				type(p_type), can_contain_object(p_can_contain_object) {}
	};

	struct CallTarget {
		Address target;
		bool is_new_temporary = false;
		VLScriptByteCodeGenerator *codegen = nullptr;
		bool cleaned = false;

		void cleanup();
		CallTarget(const Address &p_target, bool p_is_new_temporary, VLScriptByteCodeGenerator *p_codegen) :
				target(p_target), is_new_temporary(p_is_new_temporary), codegen(p_codegen) {}
		~CallTarget();
	};

private:
	bool finished = false;
	VLScriptFunction *function = nullptr;

	Vector<int> code_words;
	List<int> saved_local_counts;
	Vector<StackSlot> locals;
	HashSet<int> dirty_locals;
	Vector<StackSlot> temporaries;
	List<int> used_temporaries;
	HashSet<int> temporaries_to_clear;
	RBMap<Variant::Type, List<int>> free_temporaries;
	List<VLScriptFunction::StackDebug> stack_debug;
	List<RBMap<StringName, int>> saved_block_maps;
	RBMap<StringName, int> block_locals;
	int max_locals = 0;
	int current_line = 0;
	int max_instruction_args = 0;
	// Running count of optional parameters until the function is finished.
	int default_args_running = 0;
	bool tracking_locals = false;
	bool tracking_call_stack = false;

	HashMap<Variant, int, VariantHasher, VariantComparator> constant_indices;
	RBMap<StringName, int> name_indices;
	RBMap<Variant::ValidatedOperatorEvaluator, int> operator_func_indices;
	RBMap<Variant::ValidatedSetter, int> setter_indices;
	RBMap<Variant::ValidatedGetter, int> getter_indices;
	RBMap<Variant::ValidatedKeyedSetter, int> keyed_setter_indices;
	RBMap<Variant::ValidatedKeyedGetter, int> keyed_getter_indices;
	RBMap<Variant::ValidatedIndexedSetter, int> indexed_setter_indices;
	RBMap<Variant::ValidatedIndexedGetter, int> indexed_getter_indices;
	RBMap<Variant::ValidatedBuiltInMethod, int> builtin_method_indices;
	RBMap<Variant::ValidatedConstructor, int> constructor_indices;
	RBMap<Variant::ValidatedUtilityFunction, int> utility_indices;
	RBMap<VLScriptUtilityFunctionPtr, int> vls_utility_indices;
	RBMap<MethodBind *, int> method_bind_indices;
	RBMap<VLScriptFunction *, int> lambda_indices;

	Vector<String> operator_names;
	Vector<String> setter_names;
	Vector<String> getter_names;
	Vector<String> builtin_method_names;
	Vector<String> constructor_names;
	Vector<String> utility_names;
	Vector<String> vls_utility_names;

	// Control flow.
	List<int> if_jumps;
	List<int> logic_jumps_left;
	List<int> logic_jumps_right;
	List<Address> ternary_results;
	List<int> ternary_false_jumps;
	List<int> ternary_end_jumps;
	List<int> while_exit_jumps;
	List<int> continue_targets;
	List<List<int>> break_jumps;
	List<int> for_exit_jumps;
	List<Address> for_counters;
	List<Address> for_containers;
	List<Address> for_range_froms;
	List<Address> for_range_tos;
	List<Address> for_range_steps;

	static Variant::Type pooled_type(const VLScriptDataType &p_type);
	int address_of(const Address &p_address);
	void append(int p_code) { code_words.push_back(p_code); }
	void append(const Address &p_address);
	void append(const StringName &p_name) { code_words.push_back(get_name_map_pos(p_name)); }
	void append_opcode(VLScriptFunction::Opcode p_opcode) { code_words.push_back(p_opcode); }
	void append_opcode_and_argcount(VLScriptFunction::Opcode p_opcode, int p_argcount);
	void append_element_type_words(const VLScriptDataType &p_type, bool p_with_script);
	void patch_jump(int p_position) { code_words.write[p_position] = code_words.size(); }
	int get_name_map_pos(const StringName &p_name);
	int get_constant_pos(const Variant &p_constant);
	int get_script_constant(const VLScriptDataType &p_type);
	int get_native_class_constant(const StringName &p_class);
	bool is_temporary_of_other_type(const Address &p_address, Variant::Type p_type) const;

	template <typename K>
	static int get_table_pos(RBMap<K, int> &p_map, K p_key) {
		typename RBMap<K, int>::Element *E = p_map.find(p_key);
		if (E) {
			return E->get();
		}
		int pos = p_map.size();
		p_map.insert(p_key, pos);
		return pos;
	}
	static void set_label(Vector<String> &p_labels, int p_index, const String &p_label);

	CallTarget get_call_target(const Address &p_target, Variant::Type p_result_type = Variant::NIL);
	void add_stack_identifier(const StringName &p_id, int p_stackpos);
	void write_call_builtin_type(const Address &p_target, const Address &p_base, Variant::Type p_type, const StringName &p_method, bool p_is_static, const Vector<Address> &p_arguments);
	void write_call_generic(VLScriptFunction::Opcode p_opcode, const Address &p_target, const Address *p_base, const StringName &p_function_name, const Vector<Address> &p_arguments);

public:
	uint32_t add_parameter(const StringName &p_name, bool p_is_optional, const VLScriptDataType &p_type) override;
	uint32_t add_local(const StringName &p_name, const VLScriptDataType &p_type) override;
	uint32_t add_local_constant(const StringName &p_name, const Variant &p_value) override;
	uint32_t add_or_get_constant(const Variant &p_constant) override;
	uint32_t add_or_get_name(const StringName &p_name) override;
	uint32_t add_temporary(const VLScriptDataType &p_type = VLScriptDataType()) override;
	void pop_temporary() override;
	void clear_temporaries() override;
	void clear_address(const Address &p_address) override;
	bool is_local_dirty(const Address &p_address) const override;

	void start_parameters() override;
	void end_parameters() override;

	void start_block() override;
	void end_block() override;

	void write_start(VLScript *p_script, const StringName &p_function_name, bool p_static, Variant p_rpc_config, const VLScriptDataType &p_return_type) override;
	VLScriptFunction *write_end() override;

	void set_signature(const String &p_signature) override;
	void set_initial_line(int p_line) override;

	void write_type_adjust(const Address &p_target, Variant::Type p_new_type) override;
	void write_unary_operator(const Address &p_target, Variant::Operator p_operator, const Address &p_left_operand) override;
	void write_binary_operator(const Address &p_target, Variant::Operator p_operator, const Address &p_left_operand, const Address &p_right_operand) override;
	void write_type_test(const Address &p_target, const Address &p_source, const VLScriptDataType &p_type) override;
	void write_and_left_operand(const Address &p_left_operand) override;
	void write_and_right_operand(const Address &p_right_operand) override;
	void write_end_and(const Address &p_target) override;
	void write_or_left_operand(const Address &p_left_operand) override;
	void write_or_right_operand(const Address &p_right_operand) override;
	void write_end_or(const Address &p_target) override;
	void write_start_ternary(const Address &p_target) override;
	void write_ternary_condition(const Address &p_condition) override;
	void write_ternary_true_expr(const Address &p_expr) override;
	void write_ternary_false_expr(const Address &p_expr) override;
	void write_end_ternary() override;
	void write_set(const Address &p_target, const Address &p_index, const Address &p_source) override;
	void write_get(const Address &p_target, const Address &p_index, const Address &p_source) override;
	void write_set_named(const Address &p_target, const StringName &p_name, const Address &p_source) override;
	void write_get_named(const Address &p_target, const StringName &p_name, const Address &p_source) override;
	void write_set_member(const Address &p_value, const StringName &p_name) override;
	void write_get_member(const Address &p_target, const StringName &p_name) override;
	void write_set_static_variable(const Address &p_value, const Address &p_class, int p_index) override;
	void write_get_static_variable(const Address &p_target, const Address &p_class, int p_index) override;
	void write_assign(const Address &p_target, const Address &p_source) override;
	void write_assign_with_conversion(const Address &p_target, const Address &p_source) override;
	void write_assign_null(const Address &p_target) override;
	void write_assign_true(const Address &p_target) override;
	void write_assign_false(const Address &p_target) override;
	void write_assign_default_parameter(const Address &p_dst, const Address &p_src, bool p_use_conversion) override;
	void write_store_global(const Address &p_dst, int p_global_index) override;
	void write_store_named_global(const Address &p_dst, const StringName &p_global) override;
	void write_cast(const Address &p_target, const Address &p_source, const VLScriptDataType &p_type) override;
	void write_call(const Address &p_target, const Address &p_base, const StringName &p_function_name, const Vector<Address> &p_arguments) override;
	void write_super_call(const Address &p_target, const StringName &p_function_name, const Vector<Address> &p_arguments) override;
	void write_call_async(const Address &p_target, const Address &p_base, const StringName &p_function_name, const Vector<Address> &p_arguments) override;
	void write_call_utility(const Address &p_target, const StringName &p_function, const Vector<Address> &p_arguments) override;
	void write_call_vlscript_utility(const Address &p_target, const StringName &p_function, const Vector<Address> &p_arguments) override;
	void write_call_builtin_type(const Address &p_target, const Address &p_base, Variant::Type p_type, const StringName &p_method, const Vector<Address> &p_arguments) override;
	void write_call_builtin_type_static(const Address &p_target, Variant::Type p_type, const StringName &p_method, const Vector<Address> &p_arguments) override;
	void write_call_native_static(const Address &p_target, const StringName &p_class, const StringName &p_method, const Vector<Address> &p_arguments) override;
	void write_call_native_static_validated(const Address &p_target, MethodBind *p_method, const Vector<Address> &p_arguments) override;
	void write_call_method_bind(const Address &p_target, const Address &p_base, MethodBind *p_method, const Vector<Address> &p_arguments) override;
	void write_call_method_bind_validated(const Address &p_target, const Address &p_base, MethodBind *p_method, const Vector<Address> &p_arguments) override;
	void write_call_self(const Address &p_target, const StringName &p_function_name, const Vector<Address> &p_arguments) override;
	void write_call_self_async(const Address &p_target, const StringName &p_function_name, const Vector<Address> &p_arguments) override;
	void write_call_script_function(const Address &p_target, const Address &p_base, const StringName &p_function_name, const Vector<Address> &p_arguments) override;
	void write_lambda(const Address &p_target, VLScriptFunction *p_function, const Vector<Address> &p_captures, bool p_use_self) override;
	void write_construct(const Address &p_target, Variant::Type p_type, const Vector<Address> &p_arguments) override;
	void write_construct_array(const Address &p_target, const Vector<Address> &p_arguments) override;
	void write_construct_typed_array(const Address &p_target, const VLScriptDataType &p_element_type, const Vector<Address> &p_arguments) override;
	void write_construct_dictionary(const Address &p_target, const Vector<Address> &p_arguments) override;
	void write_construct_typed_dictionary(const Address &p_target, const VLScriptDataType &p_key_type, const VLScriptDataType &p_value_type, const Vector<Address> &p_arguments) override;
	void write_await(const Address &p_target, const Address &p_operand) override;
	void write_if(const Address &p_condition) override;
	void write_else() override;
	void write_endif() override;
	void write_jump_if_shared(const Address &p_value) override;
	void write_end_jump_if_shared() override;
	void start_for(const VLScriptDataType &p_iterator_type, const VLScriptDataType &p_list_type, bool p_is_range) override;
	void write_for_list_assignment(const Address &p_list) override;
	void write_for_range_assignment(const Address &p_from, const Address &p_to, const Address &p_step) override;
	void write_for(const Address &p_variable, bool p_use_conversion, bool p_is_range) override;
	void write_endfor(bool p_is_range) override;
	void start_while_condition() override;
	void write_while(const Address &p_condition) override;
	void write_endwhile() override;
	void write_break() override;
	void write_continue() override;
	void write_breakpoint() override;
	void write_newline(int p_line) override;
	void write_return(const Address &p_return_value) override;
	void write_assert(const Address &p_test, const Address &p_message) override;

	// Words emitted so far, for inspection.
	const Vector<int> &get_code_words() const { return code_words; }

	~VLScriptByteCodeGenerator() override;
};
