#include "modules/vlscript/vlscript_byte_codegen.h"

#include "core/object/class_db.h"
#include "core/object/method_bind.h"

typedef VLScriptFunction VF;

// Slots, tables and assembly.

Variant::Type VLScriptByteCodeGenerator::pooled_type(const VLScriptDataType &p_type) {
	if (p_type.kind != VLScriptDataType::BUILTIN) {
		return Variant::NIL;
	}
	Variant::Type t = p_type.builtin_type;
	if ((t >= Variant::NIL && t <= Variant::RID) || t == Variant::CALLABLE || t == Variant::SIGNAL) {
		return t;
	}
	return Variant::NIL;
}

int VLScriptByteCodeGenerator::address_of(const Address &p_address) {
	switch (p_address.mode) {
		case Address::SELF:
			return VF::STACK_SLOT_SELF;
		case Address::CLASS:
			return VF::STACK_SLOT_SCRIPT;
		case Address::MEMBER:
			return p_address.address | (VF::ADDRESS_TYPE_MEMBER << VF::ADDRESS_TYPE_SHIFT);
		case Address::CONSTANT:
			return p_address.address | (VF::ADDRESS_TYPE_CONSTANT << VF::ADDRESS_TYPE_SHIFT);
		case Address::LOCAL_VARIABLE:
		case Address::FUNCTION_PARAMETER:
			return p_address.address;
		case Address::TEMPORARY:
			if (p_address.address < (uint32_t)temporaries.size()) {
				temporaries.write[p_address.address].bytecode_indices.push_back(code_words.size());
			}
			return -1;
		case Address::NIL:
			return VF::STACK_SLOT_NIL;
	}
	return -1;
}

void VLScriptByteCodeGenerator::append(const Address &p_address) {
	int word = address_of(p_address);
	code_words.push_back(word);
}

void VLScriptByteCodeGenerator::append_opcode_and_argcount(VLScriptFunction::Opcode p_opcode, int p_argcount) {
	code_words.push_back(p_opcode);
	code_words.push_back(p_argcount);
	if (p_argcount > max_instruction_args) {
		max_instruction_args = p_argcount;
	}
}

int VLScriptByteCodeGenerator::get_name_map_pos(const StringName &p_name) {
	RBMap<StringName, int>::Element *E = name_indices.find(p_name);
	if (E) {
		return E->get();
	}
	int pos = name_indices.size();
	name_indices.insert(p_name, pos);
	return pos;
}

int VLScriptByteCodeGenerator::get_constant_pos(const Variant &p_constant) {
	HashMap<Variant, int, VariantHasher, VariantComparator>::Iterator E = constant_indices.find(p_constant);
	if (E) {
		return E->value;
	}
	int pos = constant_indices.size();
	constant_indices.insert(p_constant, pos);
	return pos;
}

static Variant _script_value(const VLScriptDataType &p_type) {
	if (p_type.script_type_ref.is_valid()) {
		return p_type.script_type_ref;
	}
	if (p_type.script_type) {
		return Variant(static_cast<Object *>(p_type.script_type));
	}
	return Variant();
}

int VLScriptByteCodeGenerator::get_script_constant(const VLScriptDataType &p_type) {
	return get_constant_pos(_script_value(p_type)) | (VF::ADDRESS_TYPE_CONSTANT << VF::ADDRESS_TYPE_SHIFT);
}

int VLScriptByteCodeGenerator::get_native_class_constant(const StringName &p_class) {
	// The language's wrapper of the class; a bare generator keeps the name itself.
	Variant value = p_class;
	VLScriptRuntimeHost *host = VLScriptRuntimeHost::get_singleton();
	if (host) {
		int index = host->get_global_index(p_class);
		Variant *globals = host->get_global_array();
		if (index >= 0 && globals && index < host->get_global_array_size()) {
			value = globals[index];
		}
	}
	return get_constant_pos(value) | (VF::ADDRESS_TYPE_CONSTANT << VF::ADDRESS_TYPE_SHIFT);
}

void VLScriptByteCodeGenerator::append_element_type_words(const VLScriptDataType &p_type, bool p_with_script) {
	if (p_with_script) {
		append(get_script_constant(p_type));
	}
	append(p_type.builtin_type);
	append(p_type.native_type);
}

bool VLScriptByteCodeGenerator::is_temporary_of_other_type(const Address &p_address, Variant::Type p_type) const {
	return p_address.mode == Address::TEMPORARY && p_address.address < (uint32_t)temporaries.size() && temporaries[p_address.address].type != p_type;
}

void VLScriptByteCodeGenerator::set_label(Vector<String> &p_labels, int p_index, const String &p_label) {
	while (p_labels.size() <= p_index) {
		p_labels.push_back(String());
	}
	p_labels.write[p_index] = p_label;
}

uint32_t VLScriptByteCodeGenerator::add_parameter(const StringName &p_name, bool p_is_optional, const VLScriptDataType &p_type) {
	function->_argument_count++;
	function->argument_types.push_back(p_type);
	if (p_is_optional) {
		default_args_running++;
	}
	return add_local(p_name, p_type);
}

void VLScriptByteCodeGenerator::add_stack_identifier(const StringName &p_id, int p_stackpos) {
	if (locals.size() > max_locals) {
		max_locals = locals.size();
	}
	if (tracking_locals) {
		block_locals[p_id] = p_stackpos;
		VF::StackDebug sd;
		sd.added = true;
		sd.line = current_line;
		sd.identifier = p_id;
		sd.pos = p_stackpos;
		stack_debug.push_back(sd);
	}
}

uint32_t VLScriptByteCodeGenerator::add_local(const StringName &p_name, const VLScriptDataType &p_type) {
	int stack_pos = locals.size() + VF::FIXED_STACK_SLOT_COUNT;
	locals.push_back(StackSlot(p_type.builtin_type, p_type.can_contain_object()));
	add_stack_identifier(p_name, stack_pos);
	return stack_pos;
}

uint32_t VLScriptByteCodeGenerator::add_local_constant(const StringName &p_name, const Variant &p_value) {
	return add_or_get_constant(p_value);
}

uint32_t VLScriptByteCodeGenerator::add_or_get_constant(const Variant &p_constant) {
	return get_constant_pos(p_constant);
}

uint32_t VLScriptByteCodeGenerator::add_or_get_name(const StringName &p_name) {
	return get_name_map_pos(p_name);
}

uint32_t VLScriptByteCodeGenerator::add_temporary(const VLScriptDataType &p_type) {
	Variant::Type temp_type = pooled_type(p_type);
	List<int> &pool = free_temporaries[temp_type];
	if (pool.is_empty()) {
		temporaries.push_back(StackSlot(temp_type, p_type.can_contain_object()));
		pool.push_back(temporaries.size() - 1);
	}
	int slot = pool.front()->get();
	pool.pop_front();
	used_temporaries.push_back(slot);
	return slot;
}

void VLScriptByteCodeGenerator::pop_temporary() {
	ERR_FAIL_COND(used_temporaries.is_empty());
	int slot = used_temporaries.back()->get();
	if (temporaries[slot].can_contain_object) {
		temporaries_to_clear.insert(slot);
	}
	free_temporaries[temporaries[slot].type].push_back(slot);
	used_temporaries.pop_back();
}

void VLScriptByteCodeGenerator::clear_temporaries() {
	for (int slot : temporaries_to_clear) {
		if (temporaries[slot].can_contain_object) {
			clear_address(Address(Address::TEMPORARY, slot));
		}
	}
	temporaries_to_clear.clear();
}

void VLScriptByteCodeGenerator::clear_address(const Address &p_address) {
	const VLScriptDataType &type = p_address.type;
	if (type.kind == VLScriptDataType::BUILTIN) {
		switch (type.builtin_type) {
			case Variant::NIL:
			case Variant::OBJECT:
				write_assign_null(p_address);
				break;
			case Variant::BOOL:
				write_assign_false(p_address);
				break;
			case Variant::DICTIONARY:
				if (type.has_container_element_types()) {
					write_construct_typed_dictionary(p_address, type.get_container_element_type_or_variant(0), type.get_container_element_type_or_variant(1), Vector<Address>());
				} else {
					write_construct(p_address, type.builtin_type, Vector<Address>());
				}
				break;
			case Variant::ARRAY:
				if (type.has_container_element_type(0)) {
					write_construct_typed_array(p_address, type.get_container_element_type(0), Vector<Address>());
				} else {
					write_construct(p_address, type.builtin_type, Vector<Address>());
				}
				break;
			default:
				write_construct(p_address, type.builtin_type, Vector<Address>());
				break;
		}
	} else {
		write_assign_null(p_address);
	}
	if (p_address.mode == Address::LOCAL_VARIABLE) {
		dirty_locals.erase(p_address.address);
	}
}

bool VLScriptByteCodeGenerator::is_local_dirty(const Address &p_address) const {
	ERR_FAIL_COND_V(p_address.mode != Address::LOCAL_VARIABLE, false);
	return dirty_locals.has(p_address.address);
}

void VLScriptByteCodeGenerator::start_parameters() {
	if (default_args_running > 0) {
		append_opcode(VF::OPCODE_JUMP_TO_DEFAULT_ARGUMENT);
		function->default_arguments.push_back(code_words.size());
	}
}

void VLScriptByteCodeGenerator::end_parameters() {
	function->default_arguments.reverse();
}

void VLScriptByteCodeGenerator::write_assign_default_parameter(const Address &p_dst, const Address &p_src, bool p_use_conversion) {
	if (p_use_conversion) {
		write_assign_with_conversion(p_dst, p_src);
	} else {
		write_assign(p_dst, p_src);
	}
	function->default_arguments.push_back(code_words.size());
}

void VLScriptByteCodeGenerator::start_block() {
	saved_local_counts.push_back(locals.size());
	if (tracking_locals) {
		saved_block_maps.push_back(block_locals);
		block_locals.clear();
	}
}

void VLScriptByteCodeGenerator::end_block() {
	int count = saved_local_counts.back()->get();
	saved_local_counts.pop_back();
	if (!used_temporaries.is_empty()) {
		ERR_PRINT("Leaving block with non-zero temporary variables: " + itos(used_temporaries.size()));
	}
	for (int i = count; i < locals.size(); i++) {
		dirty_locals.insert(i + VF::FIXED_STACK_SLOT_COUNT);
	}
	locals.resize(count);
	if (tracking_locals) {
		for (const KeyValue<StringName, int> &E : block_locals) {
			VF::StackDebug sd;
			sd.added = false;
			sd.identifier = E.key;
			sd.line = current_line;
			sd.pos = E.value;
			stack_debug.push_back(sd);
		}
		if (!saved_block_maps.is_empty()) {
			block_locals = saved_block_maps.back()->get();
			saved_block_maps.pop_back();
		}
	}
}

void VLScriptByteCodeGenerator::write_start(VLScript *p_script, const StringName &p_function_name, bool p_static, Variant p_rpc_config, const VLScriptDataType &p_return_type) {
	function = memnew(VLScriptFunction);
	VLScriptRuntimeHost *host = VLScriptRuntimeHost::get_singleton();
	tracking_locals = host && host->is_tracking_locals();
	tracking_call_stack = host && host->is_tracking_call_stack();

	function->name = p_function_name;
	function->_script = p_script;
	function->source = (host && p_script) ? StringName(host->get_script_path(p_script)) : StringName();
	function->_static = p_static;
	function->return_type = p_return_type;
	function->rpc_config = p_rpc_config;
	function->_argument_count = 0;
}

template <typename T>
static void _table_from_map(const RBMap<T, int> &p_map, Vector<T> &r_vector, int &r_count, const T *&r_ptr) {
	r_vector.resize(p_map.size());
	for (const KeyValue<T, int> &E : p_map) {
		r_vector.write[E.value] = E.key;
	}
	r_count = r_vector.size();
	r_ptr = r_count ? r_vector.ptr() : nullptr;
}

VLScriptFunction *VLScriptByteCodeGenerator::write_end() {
	if (!used_temporaries.is_empty()) {
		ERR_PRINT("Non-zero temporary variables at end of function: " + itos(used_temporaries.size()));
	}
	append_opcode(VF::OPCODE_END);

	for (int i = 0; i < temporaries.size(); i++) {
		int stack_index = i + max_locals + VF::FIXED_STACK_SLOT_COUNT;
		for (int idx : temporaries[i].bytecode_indices) {
			code_words.write[idx] = stack_index;
		}
		if (temporaries[i].type != Variant::NIL) {
			function->temporary_slots[stack_index] = temporaries[i].type;
		}
	}
	function->_temporaries_begin = max_locals + VF::FIXED_STACK_SLOT_COUNT;
	function->temporary_types.resize(temporaries.size());
	for (int i = 0; i < temporaries.size(); i++) {
		function->temporary_types.write[i] = uint8_t(temporaries[i].type);
	}

	if (constant_indices.size()) {
		function->constants.resize(constant_indices.size());
		for (const KeyValue<Variant, int> &K : constant_indices) {
			function->constants.write[K.value] = K.key;
		}
		function->_constants_count = function->constants.size();
		function->_constants_ptr = function->constants.ptr();
	} else {
		function->_constants_count = 0;
		function->_constants_ptr = nullptr;
	}

	if (name_indices.size()) {
		function->global_names.resize(name_indices.size());
		for (const KeyValue<StringName, int> &E : name_indices) {
			function->global_names.write[E.value] = E.key;
		}
		function->_global_names_count = function->global_names.size();
		function->_global_names_ptr = function->global_names.ptr();
	} else {
		function->_global_names_count = 0;
		function->_global_names_ptr = nullptr;
	}

	if (code_words.size()) {
		function->code = code_words;
		function->_code_size = function->code.size();
		function->_code_ptr = function->code.ptrw();
	} else {
		function->_code_size = 0;
		function->_code_ptr = nullptr;
	}

	if (function->default_arguments.size()) {
		function->_default_args_count = function->default_arguments.size() - 1;
		function->_default_args_ptr = function->default_arguments.ptr();
	} else {
		function->_default_args_count = 0;
		function->_default_args_ptr = nullptr;
	}

	_table_from_map(operator_func_indices, function->operator_funcs, function->_operator_funcs_count, function->_operator_funcs_ptr);
	_table_from_map(setter_indices, function->setters, function->_setters_count, function->_setters_ptr);
	_table_from_map(getter_indices, function->getters, function->_getters_count, function->_getters_ptr);
	_table_from_map(keyed_setter_indices, function->keyed_setters, function->_keyed_setters_count, function->_keyed_setters_ptr);
	_table_from_map(keyed_getter_indices, function->keyed_getters, function->_keyed_getters_count, function->_keyed_getters_ptr);
	_table_from_map(indexed_setter_indices, function->indexed_setters, function->_indexed_setters_count, function->_indexed_setters_ptr);
	_table_from_map(indexed_getter_indices, function->indexed_getters, function->_indexed_getters_count, function->_indexed_getters_ptr);
	_table_from_map(builtin_method_indices, function->builtin_methods, function->_builtin_methods_count, function->_builtin_methods_ptr);
	_table_from_map(constructor_indices, function->constructors, function->_constructors_count, function->_constructors_ptr);
	_table_from_map(utility_indices, function->utilities, function->_utilities_count, function->_utilities_ptr);
	_table_from_map(vls_utility_indices, function->vls_utilities, function->_vls_utilities_count, function->_vls_utilities_ptr);

	_table_from_map(method_bind_indices, function->methods, function->_methods_count, function->_methods_ptr);
	_table_from_map(lambda_indices, function->lambdas, function->_lambdas_count, function->_lambdas_ptr);

	if (tracking_locals) {
		function->stack_debug = stack_debug;
	}
	function->_stack_size = VF::FIXED_STACK_SLOT_COUNT + max_locals + temporaries.size();
	function->_instruction_args_size = max_instruction_args;
	function->_prepare_frame();

	function->operator_names = operator_names;
	function->setter_names = setter_names;
	function->getter_names = getter_names;
	function->builtin_methods_names = builtin_method_names;
	function->constructors_names = constructor_names;
	function->utilities_names = utility_names;
	function->vls_utilities_names = vls_utility_names;

	finished = true;
	return function;
}

void VLScriptByteCodeGenerator::set_signature(const String &p_signature) {
	function->profile.signature = p_signature;
}

void VLScriptByteCodeGenerator::set_initial_line(int p_line) {
	function->_initial_line = p_line;
}

VLScriptByteCodeGenerator::~VLScriptByteCodeGenerator() {
	if (!finished && function) {
		memdelete(function);
	}
}

// Call targets.

void VLScriptByteCodeGenerator::CallTarget::cleanup() {
	if (!cleaned) {
		if (is_new_temporary) {
			codegen->pop_temporary();
		}
		cleaned = true;
	}
}

VLScriptByteCodeGenerator::CallTarget::~CallTarget() {
	cleanup();
}

VLScriptByteCodeGenerator::CallTarget VLScriptByteCodeGenerator::get_call_target(const Address &p_target, Variant::Type p_result_type) {
	if (p_target.mode == Address::NIL) {
		VLScriptDataType type;
		if (p_result_type != Variant::NIL) {
			type.kind = VLScriptDataType::BUILTIN;
			type.builtin_type = p_result_type;
		}
		uint32_t temp = add_temporary(type);
		return CallTarget(Address(Address::TEMPORARY, temp, type), true, this);
	}
	return CallTarget(p_target, false, this);
}
