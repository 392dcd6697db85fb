#pragma once

// The context of one function being compiled; shared by the compiler's sources only.

#include "modules/vlscript/vlscript_compiler.h"

#include "core/templates/list.h"

struct VLScriptCompiler::CodeGen {
	VLScript *script = nullptr;
	const VLScriptParser::ClassNode *class_node = nullptr;
	const VLScriptParser::FunctionNode *function_node = nullptr;
	StringName function_name;
	VLScriptCodeGenerator *generator = nullptr;
	HashMap<StringName, Address> parameters;
	HashMap<StringName, Address> locals;
	List<HashMap<StringName, Address>> locals_stack;
	bool is_static = false;

	Address add_local(const StringName &p_name, const VLScriptDataType &p_type) {
		const uint32_t slot = generator->add_local(p_name, p_type);
		const Address address(Address::LOCAL_VARIABLE, slot, p_type);
		locals[p_name] = address;
		return address;
	}

	Address add_local_constant(const StringName &p_name, const Variant &p_value) {
		const uint32_t index = generator->add_local_constant(p_name, p_value);
		const Address address(Address::CONSTANT, index);
		locals[p_name] = address;
		return address;
	}

	Address add_constant(const Variant &p_value);

	Address add_temporary(const VLScriptDataType &p_type = VLScriptDataType()) {
		const uint32_t slot = generator->add_temporary(p_type);
		return Address(Address::TEMPORARY, slot, p_type);
	}

	void pop_if_temporary(const Address &p_address) {
		if (p_address.mode == Address::TEMPORARY) {
			generator->pop_temporary();
		}
	}

	void start_block() {
		locals_stack.push_back(locals);
		generator->start_block();
	}

	void end_block() {
		locals = locals_stack.back()->get();
		locals_stack.pop_back();
		generator->end_block();
	}
};
