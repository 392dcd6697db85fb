#include "modules/vlscript/vlscript_vm_helpers.h"

#include "modules/vlscript/vlscript.h"

#include "core/debugger/engine_debugger.h"
#include "core/debugger/script_debugger.h"
#include "core/object/method_bind.h"
#include "core/os/os.h"
#include "core/os/sanitizers.h"
#include "core/os/thread.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant_internal.h"

#include <pthread.h>

// Nesting of script calls on this thread.
static thread_local int _call_depth = 0;

static int _call_depth_limit() {
	int limit = VLScriptFunction::VM_CALL_DEPTH_LIMIT;
	VLScriptRuntimeHost *host = VLScriptRuntimeHost::get_singleton();
	if (host) {
		int tracked = host->call_stack_language ? int(host->call_stack_language->get_max_call_stack()) : host->get_max_call_stack();
		if (tracked > 0 && tracked < limit) {
			limit = tracked;
		}
	}
	return limit;
}

// Lowest usable address of this thread's native stack (0 when unknown).
static uintptr_t _stack_low_bound() {
	static thread_local uintptr_t low = 0;
	static thread_local bool known = false;
	if (!known) {
		known = true;
#if defined(__APPLE__)
		pthread_t self = pthread_self();
		uintptr_t top = (uintptr_t)pthread_get_stackaddr_np(self);
		low = top - pthread_get_stacksize_np(self);
#elif defined(__linux__)
		pthread_attr_t attr;
		if (pthread_getattr_np(pthread_self(), &attr) == 0) {
			void *addr = nullptr;
			size_t size = 0;
			if (pthread_attr_getstack(&attr, &addr, &size) == 0) {
				low = (uintptr_t)addr;
			}
			pthread_attr_destroy(&attr);
		}
#endif
	}
	return low;
}

// Room kept free below a script frame for the native calls it makes (their
// frames grow under the address checker, and so does the room).
static constexpr uintptr_t NATIVE_STACK_RESERVE = 256 * 1024 * VOREL_NATIVE_FRAME_SCALE;

static bool _native_stack_has_room(size_t p_frame_bytes) {
	uintptr_t low = _stack_low_bound();
	if (!low) {
		return true;
	}
	uintptr_t here = (uintptr_t)__builtin_frame_address(0);
	return here > low && here - low > p_frame_bytes + NATIVE_STACK_RESERVE;
}

void VLScriptFunction::_get_error_location(VLScriptInstance *p_instance, const Variant &p_script_slot, String &r_file, String &r_function) const {
	VLScriptRuntimeHost *host = VLScriptRuntimeHost::get_singleton();
	r_function = name;
	r_file = String();
	VLScript *instance_script = nullptr;
	if (host && p_instance && host->instance_is_alive(p_instance)) {
		instance_script = host->get_instance_script(p_instance);
	}
	if (instance_script) {
		if (_script) {
			r_file = host->get_script_path(_script);
		}
		String local_name = host->get_script_local_name(instance_script);
		if (!local_name.is_empty()) {
			r_function = local_name + "." + String(name);
		}
	}
	if (r_file.is_empty()) {
		Script *script = VLScriptVM::script_of(p_script_slot);
		if (script) {
			r_file = script->get_path();
		} else if (host && _script) {
			r_file = host->get_script_path(_script);
		}
	}
	if (r_file.is_empty()) {
		r_file = "<built-in>";
	}
}

static void _report_internal(int p_line, const char *p_condition) {
	_err_print_error("call", "modules/vlscript/vlscript_vm", p_line, String("Condition ' ") + p_condition + " ' is true. Breaking..:");
}

#define OPCODE_BREAK goto exit_loop
#define OPCODE_OUT goto exit_loop

#define VM_CHECK_TEXT(m_cond, m_text)        \
	if (unlikely(m_cond)) {                  \
		_report_internal(__LINE__, m_text); \
		OPCODE_BREAK;                        \
	}

#define VM_CHECK(m_cond) VM_CHECK_TEXT(m_cond, _STR(m_cond))

// Operands are read unchecked: the code was checked whole when it was
// compiled, and a call whose instance lacks members the code uses never starts.
#define CHECK_SPACE(m_space)

#define GET_VARIANT_PTR(m_v, m_code_ofs)                                                                      \
	Variant *m_v;                                                                                             \
	{                                                                                                         \
		const uint32_t address = uint32_t(_code_ptr[ip + 1 + (m_code_ofs)]);                                   \
		m_v = &variant_addresses[address >> ADDRESS_TYPE_SHIFT][address & ADDRESS_INDEX_MASK];                \
	}

// The checked form, for words the code check does not cover.
#define GET_VARIANT_PTR_CHECKED(m_v, m_code_ofs)                                                  \
	Variant *m_v;                                                                                 \
	{                                                                                             \
		VM_CHECK((ip + 1 + (m_code_ofs)) >= _code_size);                                          \
		int address = _code_ptr[ip + 1 + (m_code_ofs)];                                           \
		int address_type = int(int8_t(uint32_t(address) >> ADDRESS_TYPE_SHIFT));                 \
		if (unlikely(address_type < 0 || address_type >= ADDRESS_TYPE_MAX)) {                     \
			err_text = "Bad address type.";                                                       \
			OPCODE_BREAK;                                                                         \
		}                                                                                         \
		int address_index = address & ADDRESS_INDEX_MASK;                                         \
		if (unlikely(address_index >= variant_address_limits[address_type])) {                    \
			if (address_type == ADDRESS_TYPE_MEMBER && !p_instance) {                             \
				err_text = "Cannot access member without instance.";                              \
			} else {                                                                              \
				err_text = "Bad address index.";                                                  \
			}                                                                                     \
			OPCODE_BREAK;                                                                         \
		}                                                                                         \
		m_v = &variant_addresses[address_type][address_index];                                    \
	}

// Variable-length instructions: word 1 is the operand count; the operands go to the call area.
#define LOAD_INSTRUCTION_ARGS(m_extra)                     \
	const int instr_arg_count = _code_ptr[ip + 1];         \
	for (int i = 0; i < instr_arg_count; i++) {            \
		GET_VARIANT_PTR(v, i + 1);                         \
		instruction_args[i] = v;                           \
	}

#define JUMP_TO(m_word)                                                                         \
	{                                                                                           \
		int to = _code_ptr[ip + (m_word)];                                                      \
		VM_CHECK_TEXT(to < 0 || to >= _code_size, "to < 0 || to > _code_size");                \
		ip = to;                                                                                \
	}

#define EXIT_LOOP_TO(m_word)                                                                          \
	{                                                                                                 \
		int jumpto = _code_ptr[ip + (m_word)];                                                        \
		VM_CHECK_TEXT(jumpto < 0 || jumpto >= _code_size, "jumpto < 0 || jumpto > _code_size");       \
		ip = jumpto;                                                                                  \
	}

#define DISPATCH_OPCODE              \
	last_opcode = _code_ptr[ip];     \
	goto *switch_table_ops[last_opcode]

#define OPCODE(m_op) m_op:

static _FORCE_INLINE_ void _set_int(Variant *r_dst, int64_t p_value) {
	if (likely(r_dst->get_type() == Variant::INT)) {
		*VariantInternal::get_int(r_dst) = p_value;
	} else {
		*r_dst = p_value;
	}
}

// Validated operators the interpreter runs inline, found once.
struct _InlineOperators {
	Variant::ValidatedOperatorEvaluator int_add, int_sub, int_mul;
	Variant::ValidatedOperatorEvaluator int_less, int_less_equal, int_greater, int_greater_equal, int_equal, int_not_equal;
	Variant::ValidatedOperatorEvaluator float_add, float_sub, float_mul;
	Variant::ValidatedOperatorEvaluator string_concat;

	_InlineOperators() {
		int_add = Variant::get_validated_operator_evaluator(Variant::OP_ADD, Variant::INT, Variant::INT);
		int_sub = Variant::get_validated_operator_evaluator(Variant::OP_SUBTRACT, Variant::INT, Variant::INT);
		int_mul = Variant::get_validated_operator_evaluator(Variant::OP_MULTIPLY, Variant::INT, Variant::INT);
		int_less = Variant::get_validated_operator_evaluator(Variant::OP_LESS, Variant::INT, Variant::INT);
		int_less_equal = Variant::get_validated_operator_evaluator(Variant::OP_LESS_EQUAL, Variant::INT, Variant::INT);
		int_greater = Variant::get_validated_operator_evaluator(Variant::OP_GREATER, Variant::INT, Variant::INT);
		int_greater_equal = Variant::get_validated_operator_evaluator(Variant::OP_GREATER_EQUAL, Variant::INT, Variant::INT);
		int_equal = Variant::get_validated_operator_evaluator(Variant::OP_EQUAL, Variant::INT, Variant::INT);
		int_not_equal = Variant::get_validated_operator_evaluator(Variant::OP_NOT_EQUAL, Variant::INT, Variant::INT);
		float_add = Variant::get_validated_operator_evaluator(Variant::OP_ADD, Variant::FLOAT, Variant::FLOAT);
		float_sub = Variant::get_validated_operator_evaluator(Variant::OP_SUBTRACT, Variant::FLOAT, Variant::FLOAT);
		float_mul = Variant::get_validated_operator_evaluator(Variant::OP_MULTIPLY, Variant::FLOAT, Variant::FLOAT);
		string_concat = Variant::get_validated_operator_evaluator(Variant::OP_ADD, Variant::STRING, Variant::STRING);
	}
};

// Runs a validated operator, inline for the common number cases. As the
// evaluators do, comparisons write into a bool destination; arithmetic gives
// its destination the result type (left to the evaluator when it differs).
static _FORCE_INLINE_ void _operator_validated(const _InlineOperators &p_ops, Variant::ValidatedOperatorEvaluator p_func, const Variant *a, const Variant *b, Variant *r_dst) {
	const Variant::Type dst_type = r_dst->get_type();
	if ((p_func == p_ops.int_add || p_func == p_ops.int_sub || p_func == p_ops.int_mul) && dst_type == Variant::INT) {
		const uint64_t x = uint64_t(*VariantInternal::get_int(a));
		const uint64_t y = uint64_t(*VariantInternal::get_int(b));
		*VariantInternal::get_int(r_dst) = int64_t(p_func == p_ops.int_add ? x + y : (p_func == p_ops.int_sub ? x - y : x * y));
	} else if (p_func == p_ops.int_less) {
		*VariantInternal::get_bool(r_dst) = *VariantInternal::get_int(a) < *VariantInternal::get_int(b);
	} else if (p_func == p_ops.int_less_equal) {
		*VariantInternal::get_bool(r_dst) = *VariantInternal::get_int(a) <= *VariantInternal::get_int(b);
	} else if (p_func == p_ops.int_greater) {
		*VariantInternal::get_bool(r_dst) = *VariantInternal::get_int(a) > *VariantInternal::get_int(b);
	} else if (p_func == p_ops.int_greater_equal) {
		*VariantInternal::get_bool(r_dst) = *VariantInternal::get_int(a) >= *VariantInternal::get_int(b);
	} else if (p_func == p_ops.int_equal) {
		*VariantInternal::get_bool(r_dst) = *VariantInternal::get_int(a) == *VariantInternal::get_int(b);
	} else if (p_func == p_ops.int_not_equal) {
		*VariantInternal::get_bool(r_dst) = *VariantInternal::get_int(a) != *VariantInternal::get_int(b);
	} else if (p_func == p_ops.float_add && dst_type == Variant::FLOAT) {
		*VariantInternal::get_float(r_dst) = *VariantInternal::get_float(a) + *VariantInternal::get_float(b);
	} else if (p_func == p_ops.float_sub && dst_type == Variant::FLOAT) {
		*VariantInternal::get_float(r_dst) = *VariantInternal::get_float(a) - *VariantInternal::get_float(b);
	} else if (p_func == p_ops.float_mul && dst_type == Variant::FLOAT) {
		*VariantInternal::get_float(r_dst) = *VariantInternal::get_float(a) * *VariantInternal::get_float(b);
	} else if (p_func == p_ops.string_concat && r_dst == a && r_dst != b && dst_type == Variant::STRING) {
		// `s += t` on a string: appended in place (copied first when shared).
		*VariantInternal::get_string(r_dst) += *VariantInternal::get_string(b);
	} else {
		p_func(a, b, r_dst);
	}
}

// Puts an object into an empty slot without taking a reference: the slot
// borrows the one a caller's slot holds.
static _FORCE_INLINE_ void _borrow_object(Variant *r_slot, const Variant &p_owned) {
	VariantInternal::init_object(r_slot);
	VariantInternal::get_obj_data(r_slot) = VariantInternal::get_obj_data(&p_owned);
}

static _FORCE_INLINE_ bool _holds_object(const Variant &p_slot, const Object *p_object) {
	return p_slot.get_type() == Variant::OBJECT && VariantInternal::get_obj_data(&p_slot).obj == p_object;
}

// A fresh temporary: typed ones start as the default value of their type.
static _FORCE_INLINE_ void _init_temporary(Variant *r_slot, Variant::Type p_type) {
	switch (p_type) {
		case Variant::NIL:
			memnew_placement(r_slot, Variant);
			break;
		case Variant::BOOL:
			memnew_placement(r_slot, Variant(false));
			break;
		case Variant::INT:
			memnew_placement(r_slot, Variant(int64_t(0)));
			break;
		case Variant::FLOAT:
			memnew_placement(r_slot, Variant(0.0));
			break;
		default:
			VariantInternal::initialize(r_slot, p_type);
	}
}

// The calls running on this thread, innermost first. A call that ends after
// its function was let go deletes it unless an outer call still runs it.
struct VLScriptRunGuard {
	static thread_local VLScriptRunGuard *innermost;

	VLScriptFunction *function;
	VLScriptRunGuard *outer;
	const VLScriptInstance *instance = nullptr;

	explicit VLScriptRunGuard(VLScriptFunction *p_function) :
			function(p_function), outer(innermost) {
		innermost = this;
	}
	~VLScriptRunGuard() {
		innermost = outer;
		if (unlikely(function->_detached) && !runs(function)) {
			memdelete(function);
		}
	}
	static bool runs(const VLScriptFunction *p_function) {
		for (const VLScriptRunGuard *guard = innermost; guard; guard = guard->outer) {
			if (guard->function == p_function) {
				return true;
			}
		}
		return false;
	}
	static bool runs_on(const VLScriptInstance *p_instance) {
		for (const VLScriptRunGuard *guard = innermost; guard; guard = guard->outer) {
			if (guard->instance == p_instance) {
				return true;
			}
		}
		return false;
	}
};

thread_local VLScriptRunGuard *VLScriptRunGuard::innermost = nullptr;

// The language's call-stack push and pop in their common case: no script
// debugger and room on the stack. Anything else takes the language's own path.
inline bool VLScriptFunction::_push_call_level(VLScriptLanguage *p_language, VLScriptRuntimeHost::CallLevel *p_level, VLScriptInstance *p_instance, Variant *p_stack, int *p_ip, int *p_line) {
	if (unlikely(EngineDebugger::get_script_debugger() != nullptr) || VLScriptLanguage::_call_stack_size >= p_language->max_call_stack) {
		return false;
	}
	VLScriptLanguage::_link_call_level(p_level, p_instance, this, p_stack, p_ip, p_line);
	return true;
}

inline void VLScriptFunction::_pop_call_level(VLScriptLanguage *p_language) {
	if (unlikely(EngineDebugger::get_script_debugger() != nullptr || VLScriptLanguage::_call_stack_size == 0)) {
		p_language->exit_function();
		return;
	}
	VLScriptLanguage::_unlink_call_level();
}

bool VLScriptFunction::is_running() const {
	return VLScriptRunGuard::runs(this);
}

bool VLScriptFunction::is_running_on(const VLScriptInstance *p_instance) {
	return p_instance && VLScriptRunGuard::runs_on(p_instance);
}

Variant VLScriptFunction::_call(VLScriptInstance *p_instance, const Variant **p_args, int p_argcount, Callable::CallError &r_err, CallState *p_state, const Variant *p_caller_stack) {
	if (!_code_ptr) {
		return _get_default_variant_for_data_type(return_type);
	}
	// First local: its end comes after every use of this function's members.
	VLScriptRunGuard run_guard(this);
	r_err.error = Callable::CallError::CALL_OK;

	VLScriptRuntimeHost *host = VLScriptRuntimeHost::get_singleton();
	const int alloca_size = sizeof(Variant) * _stack_size + sizeof(Variant *) * _instruction_args_size;

	_call_depth++;
	if (unlikely(_call_depth > _call_depth_limit() || !_native_stack_has_room(p_state ? 0 : alloca_size))) {
		_call_depth--;
		VLScriptInstance *instance = p_state ? p_state->instance : p_instance;
		String file, function;
		_get_error_location(instance, Variant(), file, function);
		String message = "Stack overflow. Check for infinite recursion in your script.";
		_err_print_error(function.utf8().get_data(), file.utf8().get_data(), _initial_line, message, false, ERR_HANDLER_SCRIPT);
		if (host) {
			host->debug_break(message, false);
		}
		return _get_default_variant_for_data_type(return_type);
	}

	Variant retvalue;
	Variant *stack = nullptr;
	Variant **instruction_args = nullptr;
	int ip = 0;
	int line = _initial_line;
	int defarg = 0;

	if (p_state) {
		stack = reinterpret_cast<Variant *>(p_state->stack_bytes.ptrw());
		instruction_args = _instruction_args_size ? reinterpret_cast<Variant **>(p_state->stack_bytes.ptrw() + sizeof(Variant) * p_state->stack_size) : nullptr;
		line = p_state->line;
		ip = p_state->ip;
		defarg = p_state->omitted_arguments;
		p_instance = p_state->instance;
	} else {
		if (p_argcount != _argument_count) {
			if (p_argcount > _argument_count) {
				if (!is_vararg()) {
					r_err.error = Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS;
					r_err.expected = _argument_count;
					_call_depth--;
					return _get_default_variant_for_data_type(return_type);
				}
			} else if (p_argcount < _argument_count - _default_args_count) {
				r_err.error = Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS;
				r_err.expected = _argument_count - _default_args_count;
				_call_depth--;
				return _get_default_variant_for_data_type(return_type);
			} else {
				defarg = _argument_count - p_argcount;
			}
		}

		uint8_t *block = (uint8_t *)alloca(alloca_size + 16);
		block = (uint8_t *)(((uintptr_t)block + 15) & ~uintptr_t(15));
		stack = reinterpret_cast<Variant *>(block);

		const int bound = MIN(p_argcount, _argument_count);
		const bool prepared = argument_checks.size() == _argument_count;
		const uint8_t *checks = argument_checks.ptr();
		for (int i = 0; i < bound; i++) {
			const VLScriptDataType &type = argument_types[i];
			const Variant &arg = *p_args[i];
			Variant *slot = &stack[i + FIXED_STACK_SLOT_COUNT];
			// Untyped and plain built-in types match on the type alone; typed containers need the full test.
			const bool plain_match = prepared ? (checks[i] == ARGUMENT_ANY || checks[i] == uint8_t(arg.get_type())) : (type.kind == VLScriptDataType::BUILTIN && arg.get_type() == type.builtin_type && type.builtin_type != Variant::ARRAY && type.builtin_type != Variant::DICTIONARY);
			if (plain_match || !type.has_type() || type.is_type(arg, false)) {
				if (!Variant::needs_deinit[arg.get_type()]) {
					memcpy((void *)slot, (const void *)&arg, sizeof(Variant));
				} else {
					memnew_placement(slot, Variant(arg));
				}
				continue;
			}
			bool failed = !type.is_type(arg, true);
			if (!failed) {
				if (type.kind != VLScriptDataType::BUILTIN) {
					memnew_placement(slot, Variant(arg));
				} else if (type.builtin_type == Variant::DICTIONARY && type.has_container_element_types()) {
					VLScriptDataType key = type.get_container_element_type_or_variant(0);
					VLScriptDataType value = type.get_container_element_type_or_variant(1);
					Variant key_script = key.script_type_ref.is_valid() ? Variant(key.script_type_ref) : Variant(static_cast<Object *>(key.script_type));
					Variant value_script = value.script_type_ref.is_valid() ? Variant(value.script_type_ref) : Variant(static_cast<Object *>(value.script_type));
					memnew_placement(slot, Variant(Dictionary(arg.operator Dictionary(), key.builtin_type, key.native_type, key_script, value.builtin_type, value.native_type, value_script)));
				} else if (type.builtin_type == Variant::ARRAY && type.has_container_element_type(0)) {
					const VLScriptDataType &element = type.container_element_types[0];
					Variant element_script = element.script_type_ref.is_valid() ? Variant(element.script_type_ref) : Variant(static_cast<Object *>(element.script_type));
					memnew_placement(slot, Variant(Array(arg.operator Array(), element.builtin_type, element.native_type, element_script)));
				} else {
					Variant converted;
					const Variant *arg_ptr = &arg;
					Callable::CallError ce;
					Variant::construct(type.builtin_type, converted, &arg_ptr, 1, ce);
					if (ce.error != Callable::CallError::CALL_OK) {
						failed = true;
					} else {
						memnew_placement(slot, Variant(converted));
					}
				}
			}
			if (failed) {
				r_err.error = Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT;
				r_err.argument = i;
				r_err.expected = type.builtin_type;
				for (int j = FIXED_STACK_SLOT_COUNT; j < i + FIXED_STACK_SLOT_COUNT; j++) {
					stack[j].~Variant();
				}
				_call_depth--;
				return _get_default_variant_for_data_type(return_type);
			}
		}
		const int first_free = bound + FIXED_STACK_SLOT_COUNT;
		if (likely(_frame_template_plain && frame_template.size() == _stack_size)) {
			// Locals start empty, temporaries with their type's default: one copy.
			const Variant *initial = frame_template.ptr();
			for (int i = first_free; i < _stack_size; i++) {
				memcpy((void *)&stack[i], (const void *)&initial[i], sizeof(Variant));
			}
		} else {
			const int temporaries_begin = MIN(_temporaries_begin, _stack_size);
			for (int i = first_free; i < temporaries_begin; i++) {
				memnew_placement(&stack[i], Variant);
			}
			const uint8_t *temporary_type = temporary_types.ptr();
			const int typed_count = temporary_types.size();
			for (int i = MAX(first_free, temporaries_begin); i < _stack_size; i++) {
				const int t = i - _temporaries_begin;
				_init_temporary(&stack[i], t < typed_count ? Variant::Type(temporary_type[t]) : Variant::NIL);
			}
		}
		if (is_vararg() && _vararg_index < _stack_size) {
			Array extra;
			if (p_argcount > _argument_count) {
				extra.resize(p_argcount - _argument_count);
				for (int i = 0; i < p_argcount - _argument_count; i++) {
					extra[i] = *p_args[i + _argument_count];
				}
			}
			stack[_vararg_index] = extra;
		}
		instruction_args = _instruction_args_size ? reinterpret_cast<Variant **>(block + sizeof(Variant) * _stack_size) : nullptr;
		for (int i = 0; i < FIXED_STACK_SLOT_COUNT; i++) {
			memnew_placement(&stack[i], Variant);
		}
	}

	// Fixed slots: all three are empty here. A caller's frame that holds the
	// same self and script keeps them alive for this one, which borrows them.
	bool borrowed_self = false;
	bool borrowed_script = false;
	VLScriptRuntimeHost::InstanceView instance_view;
	run_guard.instance = p_instance;
	if (host && p_instance) {
		host->get_instance_view(p_instance, instance_view);
	} else {
		instance_view.script = _script;
	}
	{
		Object *owner = instance_view.owner;
		VLScript *script = instance_view.script;
		if (p_caller_stack) {
			borrowed_self = owner && _holds_object(p_caller_stack[STACK_SLOT_SELF], owner);
			borrowed_script = script && _holds_object(p_caller_stack[STACK_SLOT_SCRIPT], script);
		}
		if (borrowed_self) {
			_borrow_object(&stack[STACK_SLOT_SELF], p_caller_stack[STACK_SLOT_SELF]);
		} else if (owner) {
			stack[STACK_SLOT_SELF] = Variant(owner);
		}
		if (borrowed_script) {
			_borrow_object(&stack[STACK_SLOT_SCRIPT], p_caller_stack[STACK_SLOT_SCRIPT]);
		} else if (script) {
			stack[STACK_SLOT_SCRIPT] = Variant(static_cast<Object *>(script));
		}
	}

	String err_text;
	// The debugger's view of ip, brought up to date at each line: ip itself
	// stays out of memory the debugger can see, so it can live in a register.
	int debug_ip = ip;
	VLScriptRuntimeHost::CallLevel call_level;
	VLScriptLanguage *language = host ? host->call_stack_language : nullptr;
	bool profiling = false;
	bool level_inline = false;
	if (language && _push_call_level(language, &call_level, p_instance, stack, &debug_ip, &line)) {
		level_inline = true;
		profiling = language->is_profiling();
	} else if (host) {
		profiling = host->enter_function_profiling(&call_level, p_instance, this, stack, &debug_ip, &line);
	}
	uint64_t function_start_time = 0;
	uint64_t function_call_time = 0;
	if (profiling) {
		function_start_time = OS::get_singleton()->get_ticks_usec();
		profile.call_count.fetch_add(1, std::memory_order_relaxed);
		profile.frame_call_count.fetch_add(1, std::memory_order_relaxed);
	}

	bool exit_ok = false;
	bool awaited = false;
	int last_opcode = -1;

	Variant *variant_addresses[ADDRESS_TYPE_MAX] = { stack, const_cast<Variant *>(_constants_ptr), nullptr };
	int variant_address_limits[ADDRESS_TYPE_MAX] = { _stack_size, _constants_count, 0 };
	if (instance_view.members) {
		variant_addresses[ADDRESS_TYPE_MEMBER] = instance_view.members;
		variant_address_limits[ADDRESS_TYPE_MEMBER] = instance_view.member_count;
	}

	// Local copies the optimizer can keep in registers across handlers.
	int *const _code_ptr = this->_code_ptr;
	const int _code_size = this->_code_size;

	static const _InlineOperators inline_operators;

	static const void *switch_table_ops[] = {
#include "modules/vlscript/vlscript_vm_table.inc"
	};
	static_assert(sizeof(switch_table_ops) / sizeof(switch_table_ops[0]) == OPCODE_MAX, "One handler per opcode");

	// Only checked code runs, and only with the members it addresses.
	if (unlikely(!_code_checked)) {
		err_text = "Internal script error! The function's code is malformed (please report).";
		OPCODE_BREAK;
	}
	if (unlikely(_member_limit > variant_address_limits[ADDRESS_TYPE_MEMBER])) {
		err_text = p_instance ? "Bad address index." : "Cannot access member without instance.";
		OPCODE_BREAK;
	}

	DISPATCH_OPCODE;

	// Operators and type tests.

	OPCODE(OPCODE_OPERATOR) {
		constexpr int _pointer_size = sizeof(Variant::ValidatedOperatorEvaluator) / sizeof(int);
		CHECK_SPACE(7 + _pointer_size);
		int op = _code_ptr[ip + 4];
		if (op < 0) {
			op = Variant::OP_MAX;
		}
		VM_CHECK(op >= Variant::OP_MAX);
		GET_VARIANT_PTR(a, 0);
		GET_VARIANT_PTR(b, 1);
		GET_VARIANT_PTR(dst, 2);
		if (a->get_type() == Variant::INT && b->get_type() == Variant::INT && VLScriptVM::int_operator(op, a, b, dst)) {
			ip += 7 + _pointer_size;
			DISPATCH_OPCODE;
		}
		if (!VLScriptVM::operator_generic((Variant::Operator)op, a, b, dst, &_code_ptr[ip + 5], err_text)) {
			OPCODE_BREAK;
		}
		ip += 7 + _pointer_size;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_OPERATOR_VALIDATED) {
		const int operator_idx = _code_ptr[ip + 4];
		GET_VARIANT_PTR(a, 0);
		GET_VARIANT_PTR(b, 1);
		GET_VARIANT_PTR(dst, 2);
		_operator_validated(inline_operators, _operator_funcs_ptr[operator_idx], a, b, dst);
		ip += 5;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_TYPE_TEST_BUILTIN) {
		CHECK_SPACE(4);
		GET_VARIANT_PTR(dst, 0);
		GET_VARIANT_PTR(value, 1);
		int builtin_type = _code_ptr[ip + 3];
		VM_CHECK(builtin_type < 0 || builtin_type >= Variant::VARIANT_MAX);
		*dst = value->get_type() == Variant::Type(builtin_type);
		ip += 4;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_TYPE_TEST_ARRAY) {
		CHECK_SPACE(6);
		GET_VARIANT_PTR(dst, 0);
		GET_VARIANT_PTR(value, 1);
		GET_VARIANT_PTR(script_type, 2);
		int builtin_type = _code_ptr[ip + 4];
		int native_type_idx = _code_ptr[ip + 5];
		VM_CHECK(native_type_idx < 0 || native_type_idx >= _global_names_count);
		*dst = VLScriptVM::type_test_array(value, Variant::Type(builtin_type), _global_names_ptr[native_type_idx], *script_type);
		ip += 6;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_TYPE_TEST_DICTIONARY) {
		CHECK_SPACE(9);
		GET_VARIANT_PTR(dst, 0);
		GET_VARIANT_PTR(value, 1);
		GET_VARIANT_PTR(key_script, 2);
		GET_VARIANT_PTR(value_script, 3);
		int key_type = _code_ptr[ip + 5];
		int key_native_type_idx = _code_ptr[ip + 6];
		VM_CHECK(key_native_type_idx < 0 || key_native_type_idx >= _global_names_count);
		int value_type = _code_ptr[ip + 7];
		int value_native_type_idx = _code_ptr[ip + 8];
		VM_CHECK(value_native_type_idx < 0 || value_native_type_idx >= _global_names_count);
		*dst = VLScriptVM::type_test_dictionary(value, Variant::Type(key_type), _global_names_ptr[key_native_type_idx], *key_script, Variant::Type(value_type), _global_names_ptr[value_native_type_idx], *value_script);
		ip += 9;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_TYPE_TEST_NATIVE) {
		CHECK_SPACE(4);
		GET_VARIANT_PTR(dst, 0);
		GET_VARIANT_PTR(value, 1);
		int native_type_idx = _code_ptr[ip + 3];
		VM_CHECK(native_type_idx < 0 || native_type_idx >= _global_names_count);
		if (!VLScriptVM::type_test_native(dst, value, _global_names_ptr[native_type_idx], err_text)) {
			OPCODE_BREAK;
		}
		ip += 4;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_TYPE_TEST_SCRIPT) {
		CHECK_SPACE(4);
		GET_VARIANT_PTR(dst, 0);
		GET_VARIANT_PTR(value, 1);
		GET_VARIANT_PTR(type, 2);
		Script *script_type = VLScriptVM::script_of(*type);
		VM_CHECK(!script_type);
		if (!VLScriptVM::type_test_script(dst, value, script_type, err_text)) {
			OPCODE_BREAK;
		}
		ip += 4;
	}
	DISPATCH_OPCODE;

	// Access.

	OPCODE(OPCODE_SET_KEYED) {
		CHECK_SPACE(4);
		GET_VARIANT_PTR(dst, 0);
		GET_VARIANT_PTR(index, 1);
		GET_VARIANT_PTR(value, 2);
		if (!VLScriptVM::set_keyed(dst, index, value, err_text)) {
			OPCODE_BREAK;
		}
		ip += 4;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_SET_KEYED_VALIDATED) {
		CHECK_SPACE(5);
		GET_VARIANT_PTR(dst, 0);
		GET_VARIANT_PTR(index, 1);
		GET_VARIANT_PTR(value, 2);
		int index_setter = _code_ptr[ip + 4];
		VM_CHECK(index_setter < 0 || index_setter >= _keyed_setters_count);
		if (!VLScriptVM::set_keyed_validated(_keyed_setters_ptr[index_setter], dst, index, value)) {
			if (dst->is_read_only()) {
				err_text = VLScriptVM::read_only_text(dst);
			} else {
				err_text = "Invalid assignment of property or key " + VLScriptVM::key_text(index) + " with value of type '" + VLScriptVM::get_var_type(value) + "' on a base object of type '" + VLScriptVM::get_var_type(dst) + "'.";
			}
			OPCODE_BREAK;
		}
		ip += 5;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_SET_INDEXED_VALIDATED) {
		CHECK_SPACE(5);
		GET_VARIANT_PTR(dst, 0);
		GET_VARIANT_PTR(index, 1);
		GET_VARIANT_PTR(value, 2);
		int index_setter = _code_ptr[ip + 4];
		VM_CHECK(index_setter < 0 || index_setter >= _indexed_setters_count);
		int64_t int_index = index->get_type() == Variant::INT ? *VariantInternal::get_int(index) : int64_t(*index);
		bool oob = false;
		_indexed_setters_ptr[index_setter](dst, int_index, value, &oob);
		if (oob) {
			if (dst->is_read_only()) {
				err_text = VLScriptVM::read_only_text(dst);
			} else {
				err_text = "Out of bounds set index " + VLScriptVM::key_text(index) + " (on base: '" + VLScriptVM::get_var_type(dst) + "')";
			}
			OPCODE_BREAK;
		}
		ip += 5;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_GET_KEYED) {
		CHECK_SPACE(4);
		GET_VARIANT_PTR(src, 0);
		GET_VARIANT_PTR(key, 1);
		GET_VARIANT_PTR(dst, 2);
		if (!VLScriptVM::get_keyed(src, key, dst, err_text)) {
			OPCODE_BREAK;
		}
		ip += 4;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_GET_KEYED_VALIDATED) {
		CHECK_SPACE(5);
		GET_VARIANT_PTR(src, 0);
		GET_VARIANT_PTR(key, 1);
		GET_VARIANT_PTR(dst, 2);
		int index_getter = _code_ptr[ip + 4];
		VM_CHECK(index_getter < 0 || index_getter >= _keyed_getters_count);
		if (!VLScriptVM::get_keyed_validated(_keyed_getters_ptr[index_getter], src, key, dst)) {
			err_text = "Invalid access to property or key " + VLScriptVM::key_text(key) + " on a base object of type '" + VLScriptVM::get_var_type(src) + "'.";
			OPCODE_BREAK;
		}
		ip += 5;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_GET_INDEXED_VALIDATED) {
		CHECK_SPACE(5);
		GET_VARIANT_PTR(src, 0);
		GET_VARIANT_PTR(index, 1);
		GET_VARIANT_PTR(dst, 2);
		int index_getter = _code_ptr[ip + 4];
		VM_CHECK(index_getter < 0 || index_getter >= _indexed_getters_count);
		// An int key of a dictionary: the stored value is read in place.
		if (src->get_type() == Variant::DICTIONARY && index->get_type() == Variant::INT && VLScriptVM::get_keyed_validated(nullptr, src, index, dst)) {
			ip += 5;
			DISPATCH_OPCODE;
		}
		int64_t int_index = index->get_type() == Variant::INT ? *VariantInternal::get_int(index) : int64_t(*index);
		bool oob = false;
		_indexed_getters_ptr[index_getter](src, int_index, dst, &oob);
		if (oob) {
			err_text = "Out of bounds get index " + VLScriptVM::key_text(index) + " (on base: '" + VLScriptVM::get_var_type(src) + "')";
			OPCODE_BREAK;
		}
		ip += 5;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_SET_NAMED) {
		CHECK_SPACE(4);
		GET_VARIANT_PTR(dst, 0);
		GET_VARIANT_PTR(value, 1);
		int indexname = _code_ptr[ip + 3];
		VM_CHECK(indexname < 0 || indexname >= _global_names_count);
		if (!VLScriptVM::set_named(dst, _global_names_ptr[indexname], value, err_text)) {
			OPCODE_BREAK;
		}
		ip += 4;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_SET_NAMED_VALIDATED) {
		CHECK_SPACE(4);
		GET_VARIANT_PTR(dst, 0);
		GET_VARIANT_PTR(value, 1);
		int index_setter = _code_ptr[ip + 3];
		VM_CHECK(index_setter < 0 || index_setter >= _setters_count);
		_setters_ptr[index_setter](dst, value);
		ip += 4;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_GET_NAMED) {
		CHECK_SPACE(4);
		GET_VARIANT_PTR(src, 0);
		GET_VARIANT_PTR(dst, 1);
		int indexname = _code_ptr[ip + 3];
		VM_CHECK(indexname < 0 || indexname >= _global_names_count);
		const StringName &member = _global_names_ptr[indexname];
		bool valid = false;
		Variant ret = src->get_named(member, valid);
		if (!valid) {
			err_text = "Invalid access to property or key '" + String(member) + "' on a base object of type '" + VLScriptVM::get_var_type(src) + "'.";
			OPCODE_BREAK;
		}
		*dst = ret;
		ip += 4;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_GET_NAMED_VALIDATED) {
		CHECK_SPACE(4);
		GET_VARIANT_PTR(src, 0);
		GET_VARIANT_PTR(dst, 1);
		int index_getter = _code_ptr[ip + 3];
		VM_CHECK(index_getter < 0 || index_getter >= _getters_count);
		_getters_ptr[index_getter](src, dst);
		ip += 4;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_SET_MEMBER) {
		CHECK_SPACE(3);
		GET_VARIANT_PTR(src, 0);
		int indexname = _code_ptr[ip + 2];
		VM_CHECK(indexname < 0 || indexname >= _global_names_count);
		const StringName &property = _global_names_ptr[indexname];
		Object *owner = stack[STACK_SLOT_SELF].get_validated_object();
		bool valid = false;
		bool found = owner && ClassDB::set_property(owner, property, *src, &valid);
		if (!found) {
			err_text = "Internal error setting property: " + String(property);
			OPCODE_BREAK;
		}
		if (!valid) {
			err_text = "Error setting property '" + String(property) + "' with value of type " + Variant::get_type_name(src->get_type()) + ".";
			OPCODE_BREAK;
		}
		ip += 3;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_GET_MEMBER) {
		CHECK_SPACE(3);
		GET_VARIANT_PTR(dst, 0);
		int indexname = _code_ptr[ip + 2];
		VM_CHECK(indexname < 0 || indexname >= _global_names_count);
		const StringName &property = _global_names_ptr[indexname];
		Object *owner = stack[STACK_SLOT_SELF].get_validated_object();
		if (!owner || !ClassDB::get_property(owner, property, *dst)) {
			err_text = "Internal error getting property: " + String(property);
			OPCODE_BREAK;
		}
		ip += 3;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_SET_STATIC_VARIABLE)
	OPCODE(OPCODE_GET_STATIC_VARIABLE) {
		CHECK_SPACE(4);
		GET_VARIANT_PTR(value, 0);
		GET_VARIANT_PTR(_class, 1);
		int index = _code_ptr[ip + 3];
		VLScript *vlscript = host ? host->as_vlscript(VLScriptVM::script_of(*_class)) : nullptr;
		VM_CHECK(!vlscript);
		int count = 0;
		Variant *statics = host->get_static_variables(vlscript, count);
		VM_CHECK_TEXT(!statics || index < 0 || index >= count, "index < 0 || index >= vlscript->static_variables.size()");
		if (last_opcode == OPCODE_SET_STATIC_VARIABLE) {
			statics[index] = *value;
		} else {
			*value = statics[index];
		}
		ip += 4;
	}
	DISPATCH_OPCODE;

	// Assignments and casts.

	OPCODE(OPCODE_ASSIGN) {
		CHECK_SPACE(3);
		GET_VARIANT_PTR(dst, 0);
		GET_VARIANT_PTR(src, 1);
		if (!vm_assign_plain(dst, src)) {
			*dst = *src;
		}
		ip += 3;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_ASSIGN_NULL) {
		CHECK_SPACE(2);
		GET_VARIANT_PTR(dst, 0);
		if (!Variant::needs_deinit[dst->get_type()]) {
			VariantInternal::clear(dst); // Owns nothing: only the type changes.
		} else {
			*dst = Variant();
		}
		ip += 2;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_ASSIGN_TRUE) {
		CHECK_SPACE(2);
		GET_VARIANT_PTR(dst, 0);
		*dst = true;
		ip += 2;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_ASSIGN_FALSE) {
		CHECK_SPACE(2);
		GET_VARIANT_PTR(dst, 0);
		*dst = false;
		ip += 2;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_ASSIGN_TYPED_BUILTIN) {
		CHECK_SPACE(4);
		GET_VARIANT_PTR(dst, 0);
		GET_VARIANT_PTR(src, 1);
		int var_type = _code_ptr[ip + 3];
		VM_CHECK(var_type < 0 || var_type >= Variant::VARIANT_MAX);
		if (!VLScriptVM::assign_typed_builtin(dst, src, Variant::Type(var_type), err_text)) {
			OPCODE_BREAK;
		}
		ip += 4;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_ASSIGN_TYPED_ARRAY) {
		CHECK_SPACE(6);
		GET_VARIANT_PTR(dst, 0);
		GET_VARIANT_PTR(src, 1);
		GET_VARIANT_PTR(script_type, 2);
		int builtin_type = _code_ptr[ip + 4];
		int native_type_idx = _code_ptr[ip + 5];
		VM_CHECK(native_type_idx < 0 || native_type_idx >= _global_names_count);
		if (!VLScriptVM::assign_typed_array(dst, src, Variant::Type(builtin_type), _global_names_ptr[native_type_idx], *script_type, err_text)) {
			OPCODE_BREAK;
		}
		ip += 6;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_ASSIGN_TYPED_DICTIONARY) {
		CHECK_SPACE(9);
		GET_VARIANT_PTR(dst, 0);
		GET_VARIANT_PTR(src, 1);
		GET_VARIANT_PTR(key_script, 2);
		GET_VARIANT_PTR(value_script, 3);
		int key_type = _code_ptr[ip + 5];
		int key_native_type_idx = _code_ptr[ip + 6];
		VM_CHECK(key_native_type_idx < 0 || key_native_type_idx >= _global_names_count);
		int value_type = _code_ptr[ip + 7];
		int value_native_type_idx = _code_ptr[ip + 8];
		VM_CHECK(value_native_type_idx < 0 || value_native_type_idx >= _global_names_count);
		if (!VLScriptVM::assign_typed_dictionary(dst, src, Variant::Type(key_type), _global_names_ptr[key_native_type_idx], *key_script, Variant::Type(value_type), _global_names_ptr[value_native_type_idx], *value_script, err_text)) {
			OPCODE_BREAK;
		}
		ip += 9;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_ASSIGN_TYPED_NATIVE) {
		CHECK_SPACE(4);
		GET_VARIANT_PTR(dst, 0);
		GET_VARIANT_PTR(src, 1);
		GET_VARIANT_PTR(type, 2);
		StringName nc = VLScriptVM::native_class_of(*type);
		VM_CHECK_TEXT(nc == StringName(), "!nc");
		if (!VLScriptVM::assign_typed_native(dst, src, nc, err_text)) {
			OPCODE_BREAK;
		}
		ip += 4;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_ASSIGN_TYPED_SCRIPT) {
		CHECK_SPACE(4);
		GET_VARIANT_PTR(dst, 0);
		GET_VARIANT_PTR(src, 1);
		GET_VARIANT_PTR(type, 2);
		Script *base_type = VLScriptVM::script_of(*type);
		VM_CHECK(!base_type);
		if (!VLScriptVM::assign_typed_script(dst, src, base_type, err_text)) {
			OPCODE_BREAK;
		}
		ip += 4;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_CAST_TO_BUILTIN) {
		CHECK_SPACE(4);
		GET_VARIANT_PTR(src, 0);
		GET_VARIANT_PTR(dst, 1);
		int to_type = _code_ptr[ip + 3];
		VM_CHECK(to_type < 0 || to_type >= Variant::VARIANT_MAX);
		if (!VLScriptVM::cast_to_builtin(dst, src, Variant::Type(to_type), err_text)) {
			OPCODE_BREAK;
		}
		ip += 4;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_CAST_TO_NATIVE) {
		CHECK_SPACE(4);
		GET_VARIANT_PTR(src, 0);
		GET_VARIANT_PTR(dst, 1);
		GET_VARIANT_PTR(type, 2);
		StringName nc = VLScriptVM::native_class_of(*type);
		VM_CHECK_TEXT(nc == StringName(), "!nc");
		if (!VLScriptVM::cast_to_native(dst, src, nc, err_text)) {
			OPCODE_BREAK;
		}
		ip += 4;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_CAST_TO_SCRIPT) {
		CHECK_SPACE(4);
		GET_VARIANT_PTR(src, 0);
		GET_VARIANT_PTR(dst, 1);
		GET_VARIANT_PTR(type, 2);
		Script *base_type = VLScriptVM::script_of(*type);
		VM_CHECK(!base_type);
		if (!VLScriptVM::cast_to_script(dst, src, base_type, err_text)) {
			OPCODE_BREAK;
		}
		ip += 4;
	}
	DISPATCH_OPCODE;

	// Constructors and container literals.

	OPCODE(OPCODE_CONSTRUCT) {
		LOAD_INSTRUCTION_ARGS(2);
		int argc = _code_ptr[ip + 2 + instr_arg_count];
		VM_CHECK(argc < 0 || argc + 1 != instr_arg_count);
		int type = _code_ptr[ip + 3 + instr_arg_count];
		VM_CHECK(type < 0 || type >= Variant::VARIANT_MAX);
		const Variant **argptrs = const_cast<const Variant **>(instruction_args);
		Variant *dst = instruction_args[argc];
		Callable::CallError ce;
		Variant result;
		Variant::construct(Variant::Type(type), result, argptrs, argc, ce);
		if (ce.error != Callable::CallError::CALL_OK) {
			err_text = _get_call_error("'" + Variant::get_type_name(Variant::Type(type)) + "' constructor", argptrs, argc, result, ce);
			OPCODE_BREAK;
		}
		*dst = result;
		ip += instr_arg_count + 4;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_CONSTRUCT_VALIDATED) {
		LOAD_INSTRUCTION_ARGS(2);
		int argc = _code_ptr[ip + 2 + instr_arg_count];
		VM_CHECK(argc < 0 || argc + 1 != instr_arg_count);
		int constructor_idx = _code_ptr[ip + 3 + instr_arg_count];
		VM_CHECK(constructor_idx < 0 || constructor_idx >= _constructors_count);
		Variant result;
		_constructors_ptr[constructor_idx](&result, const_cast<const Variant **>(instruction_args));
		*instruction_args[argc] = result;
		ip += instr_arg_count + 4;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_CONSTRUCT_ARRAY) {
		LOAD_INSTRUCTION_ARGS(1);
		int argc = _code_ptr[ip + 2 + instr_arg_count];
		VM_CHECK(argc < 0 || argc + 1 != instr_arg_count);
		Array array;
		array.resize(argc);
		for (int i = 0; i < argc; i++) {
			array[i] = *instruction_args[i];
		}
		Variant *dst = instruction_args[argc];
		*dst = Variant();
		*dst = array;
		ip += instr_arg_count + 3;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_CONSTRUCT_TYPED_ARRAY) {
		LOAD_INSTRUCTION_ARGS(3);
		int argc = _code_ptr[ip + 2 + instr_arg_count];
		VM_CHECK(argc < 0 || argc + 2 != instr_arg_count);
		int builtin_type = _code_ptr[ip + 3 + instr_arg_count];
		int native_type_idx = _code_ptr[ip + 4 + instr_arg_count];
		VM_CHECK(native_type_idx < 0 || native_type_idx >= _global_names_count);
		VLScriptVM::construct_typed_array(instruction_args[argc], const_cast<const Variant **>(instruction_args), argc, Variant::Type(builtin_type), _global_names_ptr[native_type_idx], *instruction_args[argc + 1]);
		ip += instr_arg_count + 5;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_CONSTRUCT_DICTIONARY) {
		LOAD_INSTRUCTION_ARGS(1);
		int argc = _code_ptr[ip + 2 + instr_arg_count];
		VM_CHECK(argc < 0 || argc * 2 + 1 != instr_arg_count);
		Dictionary dict;
		for (int i = 0; i < argc; i++) {
			dict[*instruction_args[i * 2]] = *instruction_args[i * 2 + 1];
		}
		Variant *dst = instruction_args[argc * 2];
		*dst = Variant();
		*dst = dict;
		ip += instr_arg_count + 3;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_CONSTRUCT_TYPED_DICTIONARY) {
		LOAD_INSTRUCTION_ARGS(5);
		int argc = _code_ptr[ip + 2 + instr_arg_count];
		VM_CHECK(argc < 0 || argc * 2 + 3 != instr_arg_count);
		int key_type = _code_ptr[ip + 3 + instr_arg_count];
		int key_native_type_idx = _code_ptr[ip + 4 + instr_arg_count];
		VM_CHECK(key_native_type_idx < 0 || key_native_type_idx >= _global_names_count);
		int value_type = _code_ptr[ip + 5 + instr_arg_count];
		int value_native_type_idx = _code_ptr[ip + 6 + instr_arg_count];
		VM_CHECK(value_native_type_idx < 0 || value_native_type_idx >= _global_names_count);
		VLScriptVM::construct_typed_dictionary(instruction_args[argc * 2], const_cast<const Variant **>(instruction_args), argc, Variant::Type(key_type), _global_names_ptr[key_native_type_idx], *instruction_args[argc * 2 + 1], Variant::Type(value_type), _global_names_ptr[value_native_type_idx], *instruction_args[argc * 2 + 2]);
		ip += instr_arg_count + 7;
	}
	DISPATCH_OPCODE;

	// Calls.

	OPCODE(OPCODE_CALL)
	OPCODE(OPCODE_CALL_RETURN)
	OPCODE(OPCODE_CALL_ASYNC) {
		LOAD_INSTRUCTION_ARGS(2);
		const int argc = instr_arg_count - 2;
		const int methodname_idx = _code_ptr[ip + 3 + instr_arg_count];
		bool store = last_opcode != OPCODE_CALL;
		bool async = last_opcode == OPCODE_CALL_ASYNC;
		if (!profiling) {
			// Script functions of script instances are called directly.
			const int done = VLScriptVM::call_script_method(this, p_instance, stack, store, async, instruction_args[argc], _global_names_ptr[methodname_idx], const_cast<const Variant **>(instruction_args), argc, instruction_args[argc + 1], err_text);
			if (done > 0) {
				ip += instr_arg_count + 4;
				DISPATCH_OPCODE;
			}
			if (done < 0) {
				OPCODE_BREAK;
			}
			if (VLScriptVM::call_builtin_method(store, instruction_args[argc], _global_names_ptr[methodname_idx], const_cast<const Variant **>(instruction_args), argc, instruction_args[argc + 1])) {
				ip += instr_arg_count + 4;
				DISPATCH_OPCODE;
			}
		}
		if (!VLScriptVM::call_by_name(this, store, async, instruction_args[argc], _global_names_ptr[methodname_idx], const_cast<const Variant **>(instruction_args), argc, instruction_args[argc + 1], function_call_time, err_text)) {
			OPCODE_BREAK;
		}
		ip += instr_arg_count + 4;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_CALL_UTILITY) {
		LOAD_INSTRUCTION_ARGS(2);
		int argc = _code_ptr[ip + 2 + instr_arg_count];
		VM_CHECK(argc < 0);
		VM_CHECK(argc + 1 != instr_arg_count);
		int name_idx = _code_ptr[ip + 3 + instr_arg_count];
		VM_CHECK(name_idx < 0 || name_idx >= _global_names_count);
		const StringName &function = _global_names_ptr[name_idx];
		const Variant **argptrs = const_cast<const Variant **>(instruction_args);
		Variant *dst = instruction_args[argc];
		Callable::CallError err;
		Variant::call_utility_function(function, dst, argptrs, argc, err);
		if (err.error != Callable::CallError::CALL_OK) {
			if (dst->get_type() == Variant::STRING && !dst->operator String().is_empty()) {
				err_text = vformat("Error calling utility function \"%s()\": %s", String(function), dst->operator String());
			} else {
				err_text = _get_call_error(vformat("utility function \"%s()\"", String(function)), argptrs, argc, *dst, err);
			}
			OPCODE_BREAK;
		}
		ip += instr_arg_count + 4;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_CALL_UTILITY_VALIDATED) {
		LOAD_INSTRUCTION_ARGS(2);
		int argc = _code_ptr[ip + 2 + instr_arg_count];
		VM_CHECK(argc < 0);
		VM_CHECK(argc + 1 != instr_arg_count);
		int utility_idx = _code_ptr[ip + 3 + instr_arg_count];
		VM_CHECK(utility_idx < 0 || utility_idx >= _utilities_count);
		_utilities_ptr[utility_idx](instruction_args[argc], const_cast<const Variant **>(instruction_args), argc);
		ip += instr_arg_count + 4;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_CALL_VLSCRIPT_UTILITY) {
		LOAD_INSTRUCTION_ARGS(2);
		int argc = _code_ptr[ip + 2 + instr_arg_count];
		VM_CHECK(argc < 0);
		VM_CHECK(argc + 1 != instr_arg_count);
		int utility_idx = _code_ptr[ip + 3 + instr_arg_count];
		VM_CHECK(utility_idx < 0 || utility_idx >= _vls_utilities_count);
		const Variant **argptrs = const_cast<const Variant **>(instruction_args);
		Variant *dst = instruction_args[argc];
		Callable::CallError err;
		VLScriptUtilityFunctionPtr function = _vls_utilities_ptr[utility_idx];
		if (function) {
			function(dst, argptrs, argc, err);
		} else {
			err.error = Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND;
		}
		if (err.error != Callable::CallError::CALL_OK) {
			String function_name = utility_idx < vls_utilities_names.size() ? vls_utilities_names[utility_idx] : String();
			if (dst->get_type() == Variant::STRING && !dst->operator String().is_empty()) {
				err_text = vformat("Error calling VLScript utility function \"%s()\": %s", function_name, dst->operator String());
			} else {
				err_text = _get_call_error(vformat("VLScript utility function \"%s()\"", function_name), argptrs, argc, *dst, err);
			}
			OPCODE_BREAK;
		}
		ip += instr_arg_count + 4;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_CALL_BUILTIN_TYPE_VALIDATED) {
		LOAD_INSTRUCTION_ARGS(2);
		int argc = _code_ptr[ip + 2 + instr_arg_count];
		VM_CHECK(argc < 0);
		VM_CHECK(argc + 2 != instr_arg_count);
		int method_idx = _code_ptr[ip + 3 + instr_arg_count];
		VM_CHECK(method_idx < 0 || method_idx >= _builtin_methods_count);
		_builtin_methods_ptr[method_idx](instruction_args[argc], const_cast<const Variant **>(instruction_args), argc, instruction_args[argc + 1]);
		ip += instr_arg_count + 4;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_CALL_SUPER) {
		LOAD_INSTRUCTION_ARGS(2);
		int argc = _code_ptr[ip + 2 + instr_arg_count];
		VM_CHECK(argc < 0);
		VM_CHECK(argc + 1 != instr_arg_count);
		int name_idx = _code_ptr[ip + 3 + instr_arg_count];
		if (name_idx < 0 || name_idx >= _global_names_count) {
			err_text = "compiler bug, function name not found";
			OPCODE_BREAK;
		}
		if (!VLScriptVM::call_super(this, p_instance, _global_names_ptr[name_idx], const_cast<const Variant **>(instruction_args), argc, instruction_args[argc], err_text)) {
			OPCODE_BREAK;
		}
		ip += instr_arg_count + 4;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_CALL_METHOD_BIND)
	OPCODE(OPCODE_CALL_METHOD_BIND_RETURN) {
		LOAD_INSTRUCTION_ARGS(2);
		int argc = _code_ptr[ip + 2 + instr_arg_count];
		VM_CHECK(argc < 0);
		VM_CHECK(argc + 2 != instr_arg_count);
		int method_idx = _code_ptr[ip + 3 + instr_arg_count];
		VM_CHECK_TEXT(method_idx < 0 || method_idx >= _methods_count, "_code_ptr[ip + 2] < 0 || _code_ptr[ip + 2] >= _methods_count");
		VM_CHECK(!_methods_ptr[method_idx]);
		if (!VLScriptVM::call_method_bind(this, _methods_ptr[method_idx], last_opcode == OPCODE_CALL_METHOD_BIND_RETURN, instruction_args[argc], const_cast<const Variant **>(instruction_args), argc, instruction_args[argc + 1], function_call_time, err_text)) {
			OPCODE_BREAK;
		}
		ip += instr_arg_count + 4;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_CALL_BUILTIN_STATIC) {
		LOAD_INSTRUCTION_ARGS(3);
		int builtin_type = _code_ptr[ip + 2 + instr_arg_count];
		VM_CHECK_TEXT(builtin_type < 0 || builtin_type >= Variant::VARIANT_MAX, "_code_ptr[ip + 1] < 0 || _code_ptr[ip + 1] >= Variant::VARIANT_MAX");
		int methodname_idx = _code_ptr[ip + 3 + instr_arg_count];
		VM_CHECK(methodname_idx < 0 || methodname_idx >= _global_names_count);
		int argc = _code_ptr[ip + 4 + instr_arg_count];
		VM_CHECK(argc < 0);
		VM_CHECK(argc + 1 != instr_arg_count);
		const StringName &method = _global_names_ptr[methodname_idx];
		const Variant **argptrs = const_cast<const Variant **>(instruction_args);
		Variant *dst = instruction_args[argc];
		Callable::CallError err;
		Variant::call_static(Variant::Type(builtin_type), method, argptrs, argc, *dst, err);
		if (err.error != Callable::CallError::CALL_OK) {
			err_text = _get_call_error("static function '" + String(method) + "' in type '" + Variant::get_type_name(Variant::Type(builtin_type)) + "'", argptrs, argc, *dst, err);
			OPCODE_BREAK;
		}
		ip += instr_arg_count + 5;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_CALL_NATIVE_STATIC) {
		LOAD_INSTRUCTION_ARGS(2);
		int method_idx = _code_ptr[ip + 2 + instr_arg_count];
		VM_CHECK_TEXT(method_idx < 0 || method_idx >= _methods_count, "_code_ptr[ip + 1] < 0 || _code_ptr[ip + 1] >= _methods_count");
		int argc = _code_ptr[ip + 3 + instr_arg_count];
		VM_CHECK(argc < 0);
		VM_CHECK(argc + 1 != instr_arg_count);
		MethodBind *method = _methods_ptr[method_idx];
		VM_CHECK(!method);
		const Variant **argptrs = const_cast<const Variant **>(instruction_args);
		Variant *dst = instruction_args[argc];
		const bool time_native = profiling && host->is_profiling_native_calls();
		uint64_t start = time_native ? OS::get_singleton()->get_ticks_usec() : 0;
		Callable::CallError err;
		*dst = method->call(nullptr, argptrs, argc, err);
		if (time_native) {
			uint64_t elapsed = OS::get_singleton()->get_ticks_usec() - start;
			_profile_native_call(elapsed, method->get_name(), method->get_instance_class());
			function_call_time += elapsed;
		}
		if (err.error != Callable::CallError::CALL_OK) {
			err_text = _get_call_error("static function '" + String(method->get_name()) + "' in type '" + String(method->get_instance_class()) + "'", argptrs, argc, *dst, err);
			OPCODE_BREAK;
		}
		ip += instr_arg_count + 4;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_CALL_NATIVE_STATIC_VALIDATED_RETURN)
	OPCODE(OPCODE_CALL_NATIVE_STATIC_VALIDATED_NO_RETURN) {
		LOAD_INSTRUCTION_ARGS(2);
		int argc = _code_ptr[ip + 2 + instr_arg_count];
		VM_CHECK(argc < 0);
		VM_CHECK(argc + 1 != instr_arg_count);
		int method_idx = _code_ptr[ip + 3 + instr_arg_count];
		VM_CHECK_TEXT(method_idx < 0 || method_idx >= _methods_count, "_code_ptr[ip + 2] < 0 || _code_ptr[ip + 2] >= _methods_count");
		MethodBind *method = _methods_ptr[method_idx];
		VM_CHECK(!method);
		Variant *dst = instruction_args[argc];
		const bool time_native = profiling && host->is_profiling_native_calls();
		uint64_t start = time_native ? OS::get_singleton()->get_ticks_usec() : 0;
		if (last_opcode == OPCODE_CALL_NATIVE_STATIC_VALIDATED_RETURN) {
			method->validated_call(nullptr, const_cast<const Variant **>(instruction_args), dst);
		} else {
			*dst = Variant();
			method->validated_call(nullptr, const_cast<const Variant **>(instruction_args), nullptr);
		}
		if (time_native) {
			uint64_t elapsed = OS::get_singleton()->get_ticks_usec() - start;
			_profile_native_call(elapsed, method->get_name(), method->get_instance_class());
			function_call_time += elapsed;
		}
		ip += instr_arg_count + 4;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_CALL_METHOD_BIND_VALIDATED_RETURN)
	OPCODE(OPCODE_CALL_METHOD_BIND_VALIDATED_NO_RETURN) {
		LOAD_INSTRUCTION_ARGS(2);
		int argc = _code_ptr[ip + 2 + instr_arg_count];
		VM_CHECK(argc < 0);
		VM_CHECK(argc + 2 != instr_arg_count);
		int method_idx = _code_ptr[ip + 3 + instr_arg_count];
		VM_CHECK_TEXT(method_idx < 0 || method_idx >= _methods_count, "_code_ptr[ip + 2] < 0 || _code_ptr[ip + 2] >= _methods_count");
		VM_CHECK(!_methods_ptr[method_idx]);
		if (!VLScriptVM::call_method_bind_validated(this, _methods_ptr[method_idx], last_opcode == OPCODE_CALL_METHOD_BIND_VALIDATED_RETURN, instruction_args[argc], const_cast<const Variant **>(instruction_args), instruction_args[argc + 1], function_call_time, err_text)) {
			OPCODE_BREAK;
		}
		ip += instr_arg_count + 4;
	}
	DISPATCH_OPCODE;

	// Await.

	OPCODE(OPCODE_AWAIT) {
		CHECK_SPACE(2);
		// The awaited value lives in its own scope: the dispatch to the next
		// opcode happens after it ends, so the value is always destroyed.
		bool suspended = false;
		{
			GET_VARIANT_PTR(argobj, 0);
			Variant value = *argobj;
			if (value.get_type() == Variant::OBJECT) {
				bool was_freed = false;
				Object *obj = value.get_validated_object_with_check(was_freed);
				if (was_freed) {
					err_text = "Trying to await on a freed object.";
					OPCODE_BREAK;
				}
				if (obj && Object::cast_to<VLScriptFunctionState>(obj)) {
					static const StringName completed = "completed";
					value = Signal(obj, completed);
				}
			}
			if (value.get_type() != Variant::SIGNAL) {
				GET_VARIANT_PTR_CHECKED(result, 2);
				*result = value;
				ip += 4;
			} else {
				if (!VLScriptVM::await_suspend(this, value, stack, p_state ? p_state->stack_bytes.size() : alloca_size, ip, line, defarg, p_instance, p_state, retvalue, err_text)) {
					OPCODE_BREAK;
				}
				suspended = true;
			}
		}
		if (suspended) {
			exit_ok = true;
			awaited = true;
			OPCODE_OUT;
		}
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_AWAIT_RESUME) {
		CHECK_SPACE(2);
		if (!p_state) {
			err_text = "Invalid Resume (bug?)";
			OPCODE_BREAK;
		}
		GET_VARIANT_PTR(result, 0);
		*result = p_state->resume_value;
		ip += 2;
	}
	DISPATCH_OPCODE;

	// Lambdas.

	OPCODE(OPCODE_CREATE_LAMBDA)
	OPCODE(OPCODE_CREATE_SELF_LAMBDA) {
		LOAD_INSTRUCTION_ARGS(2);
		const bool use_self = last_opcode == OPCODE_CREATE_SELF_LAMBDA;
		if (use_self) {
			VM_CHECK(p_instance == nullptr);
		}
		int captures_count = _code_ptr[ip + 2 + instr_arg_count];
		VM_CHECK(captures_count < 0);
		VM_CHECK(captures_count + 1 != instr_arg_count);
		int lambda_index = _code_ptr[ip + 3 + instr_arg_count];
		VM_CHECK(lambda_index < 0 || lambda_index >= _lambdas_count);
		VLScriptFunction *lambda = _lambdas_ptr[lambda_index];
		const Variant **captures = const_cast<const Variant **>(instruction_args);
		Variant callable;
		if (use_self) {
			Object *self = stack[STACK_SLOT_SELF].get_validated_object();
			VM_CHECK(!self);
			callable = VLScriptVM::create_self_lambda(lambda, self, captures, captures_count);
		} else {
			callable = VLScriptVM::create_lambda(lambda, stack[STACK_SLOT_SCRIPT], captures, captures_count);
		}
		*instruction_args[captures_count] = callable;
		ip += instr_arg_count + 4;
	}
	DISPATCH_OPCODE;

	// Jumps and returns.

	OPCODE(OPCODE_JUMP) {
		CHECK_SPACE(2);
		JUMP_TO(1);
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_JUMP_IF) {
		CHECK_SPACE(3);
		GET_VARIANT_PTR(test, 0);
		if (test->booleanize()) {
			JUMP_TO(2);
		} else {
			ip += 3;
		}
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_JUMP_IF_NOT) {
		CHECK_SPACE(3);
		GET_VARIANT_PTR(test, 0);
		if (!(test->get_type() == Variant::BOOL ? *VariantInternal::get_bool(test) : test->booleanize())) {
			JUMP_TO(2);
		} else {
			ip += 3;
		}
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_JUMP_TO_DEFAULT_ARGUMENT) {
		CHECK_SPACE(1);
		VM_CHECK(!_default_args_ptr || defarg < 0 || defarg > _default_args_count);
		int to = _default_args_ptr[defarg];
		VM_CHECK_TEXT(to < 0 || to >= _code_size, "to < 0 || to > _code_size");
		ip = to;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_JUMP_IF_SHARED) {
		CHECK_SPACE(3);
		GET_VARIANT_PTR(value, 0);
		if (value->is_shared()) {
			JUMP_TO(2);
		} else {
			ip += 3;
		}
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_RETURN) {
		CHECK_SPACE(2);
		GET_VARIANT_PTR(r, 0);
		if (!vm_assign_plain(&retvalue, r)) {
			retvalue = *r;
		}
		exit_ok = true;
		OPCODE_OUT;
	}

	OPCODE(OPCODE_RETURN_TYPED_BUILTIN) {
		CHECK_SPACE(3);
		GET_VARIANT_PTR(r, 0);
		const int ret_type = _code_ptr[ip + 2];
		if (r->get_type() == Variant::Type(ret_type) && !Variant::needs_deinit[ret_type]) {
			// A plain value of the declared type, into the still empty result.
			memcpy((void *)&retvalue, (const void *)r, sizeof(Variant));
		} else if (!VLScriptVM::return_typed_builtin(&retvalue, r, Variant::Type(ret_type), err_text)) {
			OPCODE_BREAK;
		}
		exit_ok = true;
		OPCODE_OUT;
	}

	OPCODE(OPCODE_RETURN_TYPED_ARRAY) {
		CHECK_SPACE(5);
		GET_VARIANT_PTR(r, 0);
		GET_VARIANT_PTR(script_type, 1);
		int builtin_type = _code_ptr[ip + 3];
		int native_type_idx = _code_ptr[ip + 4];
		VM_CHECK(native_type_idx < 0 || native_type_idx >= _global_names_count);
		if (!VLScriptVM::return_typed_array(&retvalue, r, Variant::Type(builtin_type), _global_names_ptr[native_type_idx], *script_type, err_text)) {
			OPCODE_BREAK;
		}
		exit_ok = true;
		OPCODE_OUT;
	}

	OPCODE(OPCODE_RETURN_TYPED_DICTIONARY) {
		CHECK_SPACE(8);
		GET_VARIANT_PTR(r, 0);
		GET_VARIANT_PTR(key_script, 1);
		GET_VARIANT_PTR(value_script, 2);
		int key_type = _code_ptr[ip + 4];
		int key_native_type_idx = _code_ptr[ip + 5];
		VM_CHECK(key_native_type_idx < 0 || key_native_type_idx >= _global_names_count);
		int value_type = _code_ptr[ip + 6];
		int value_native_type_idx = _code_ptr[ip + 7];
		VM_CHECK(value_native_type_idx < 0 || value_native_type_idx >= _global_names_count);
		if (!VLScriptVM::return_typed_dictionary(&retvalue, r, Variant::Type(key_type), _global_names_ptr[key_native_type_idx], *key_script, Variant::Type(value_type), _global_names_ptr[value_native_type_idx], *value_script, err_text)) {
			OPCODE_BREAK;
		}
		exit_ok = true;
		OPCODE_OUT;
	}

	OPCODE(OPCODE_RETURN_TYPED_NATIVE) {
		CHECK_SPACE(3);
		GET_VARIANT_PTR(r, 0);
		GET_VARIANT_PTR(type, 1);
		StringName nc = VLScriptVM::native_class_of(*type);
		VM_CHECK_TEXT(nc == StringName(), "!nc");
		if (!VLScriptVM::return_typed_native(&retvalue, r, nc, err_text)) {
			OPCODE_BREAK;
		}
		exit_ok = true;
		OPCODE_OUT;
	}

	OPCODE(OPCODE_RETURN_TYPED_SCRIPT) {
		CHECK_SPACE(3);
		GET_VARIANT_PTR(r, 0);
		GET_VARIANT_PTR(type, 1);
		Script *base_type = VLScriptVM::script_of(*type);
		VM_CHECK(!base_type);
		if (!VLScriptVM::return_typed_script(&retvalue, r, base_type, err_text)) {
			OPCODE_BREAK;
		}
		exit_ok = true;
		OPCODE_OUT;
	}

	// Iteration.

	OPCODE(OPCODE_ITERATE_BEGIN)
	OPCODE(OPCODE_ITERATE) {
		const bool begin = last_opcode == OPCODE_ITERATE_BEGIN;
		if (begin) {
			CHECK_SPACE(8);
		} else {
			CHECK_SPACE(5);
		}
		GET_VARIANT_PTR(counter, 0);
		GET_VARIANT_PTR(container, 1);
		GET_VARIANT_PTR(iterator, 2);
		bool jump = false;
		if (!VLScriptVM::iterate_general(begin, counter, container, iterator, jump, err_text)) {
			OPCODE_BREAK;
		}
		if (jump) {
			EXIT_LOOP_TO(4);
		} else {
			ip += 5;
		}
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_ITERATE_BEGIN_INT)
	OPCODE(OPCODE_ITERATE_BEGIN_FLOAT)
	OPCODE(OPCODE_ITERATE_BEGIN_VECTOR2)
	OPCODE(OPCODE_ITERATE_BEGIN_VECTOR2I)
	OPCODE(OPCODE_ITERATE_BEGIN_VECTOR3)
	OPCODE(OPCODE_ITERATE_BEGIN_VECTOR3I)
	OPCODE(OPCODE_ITERATE_BEGIN_STRING)
	OPCODE(OPCODE_ITERATE_BEGIN_DICTIONARY)
	OPCODE(OPCODE_ITERATE_BEGIN_ARRAY)
	OPCODE(OPCODE_ITERATE_BEGIN_PACKED_BYTE_ARRAY)
	OPCODE(OPCODE_ITERATE_BEGIN_PACKED_INT32_ARRAY)
	OPCODE(OPCODE_ITERATE_BEGIN_PACKED_INT64_ARRAY)
	OPCODE(OPCODE_ITERATE_BEGIN_PACKED_FLOAT32_ARRAY)
	OPCODE(OPCODE_ITERATE_BEGIN_PACKED_FLOAT64_ARRAY)
	OPCODE(OPCODE_ITERATE_BEGIN_PACKED_STRING_ARRAY)
	OPCODE(OPCODE_ITERATE_BEGIN_PACKED_VECTOR2_ARRAY)
	OPCODE(OPCODE_ITERATE_BEGIN_PACKED_VECTOR3_ARRAY)
	OPCODE(OPCODE_ITERATE_BEGIN_PACKED_COLOR_ARRAY)
	OPCODE(OPCODE_ITERATE_BEGIN_PACKED_VECTOR4_ARRAY) {
		CHECK_SPACE(8);
		GET_VARIANT_PTR(counter, 0);
		GET_VARIANT_PTR(container, 1);
		GET_VARIANT_PTR(iterator, 2);
		bool jump = false;
		VLScriptVM::iterate_typed(last_opcode - OPCODE_ITERATE_BEGIN, true, counter, container, iterator, jump);
		if (jump) {
			EXIT_LOOP_TO(4);
		} else {
			ip += 5;
		}
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_ITERATE_INT)
	OPCODE(OPCODE_ITERATE_FLOAT)
	OPCODE(OPCODE_ITERATE_VECTOR2)
	OPCODE(OPCODE_ITERATE_VECTOR2I)
	OPCODE(OPCODE_ITERATE_VECTOR3)
	OPCODE(OPCODE_ITERATE_VECTOR3I)
	OPCODE(OPCODE_ITERATE_STRING)
	OPCODE(OPCODE_ITERATE_DICTIONARY)
	OPCODE(OPCODE_ITERATE_ARRAY)
	OPCODE(OPCODE_ITERATE_PACKED_BYTE_ARRAY)
	OPCODE(OPCODE_ITERATE_PACKED_INT32_ARRAY)
	OPCODE(OPCODE_ITERATE_PACKED_INT64_ARRAY)
	OPCODE(OPCODE_ITERATE_PACKED_FLOAT32_ARRAY)
	OPCODE(OPCODE_ITERATE_PACKED_FLOAT64_ARRAY)
	OPCODE(OPCODE_ITERATE_PACKED_STRING_ARRAY)
	OPCODE(OPCODE_ITERATE_PACKED_VECTOR2_ARRAY)
	OPCODE(OPCODE_ITERATE_PACKED_VECTOR3_ARRAY)
	OPCODE(OPCODE_ITERATE_PACKED_COLOR_ARRAY)
	OPCODE(OPCODE_ITERATE_PACKED_VECTOR4_ARRAY) {
		CHECK_SPACE(5);
		GET_VARIANT_PTR(counter, 0);
		GET_VARIANT_PTR(container, 1);
		GET_VARIANT_PTR(iterator, 2);
		bool jump = false;
		if (last_opcode == OPCODE_ITERATE_INT && likely(container->get_type() == Variant::INT && counter->get_type() == Variant::INT)) {
			// Counting loops step inline.
			const int64_t next = *VariantInternal::get_int(counter) + 1;
			*VariantInternal::get_int(counter) = next;
			if (next < *VariantInternal::get_int(container)) {
				_set_int(iterator, next);
			} else {
				jump = true;
			}
		} else {
			VLScriptVM::iterate_typed(last_opcode - OPCODE_ITERATE, false, counter, container, iterator, jump);
		}
		if (jump) {
			EXIT_LOOP_TO(4);
		} else {
			ip += 5;
		}
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_ITERATE_BEGIN_OBJECT)
	OPCODE(OPCODE_ITERATE_OBJECT) {
		CHECK_SPACE(5);
		GET_VARIANT_PTR(counter, 0);
		GET_VARIANT_PTR(container, 1);
		GET_VARIANT_PTR(iterator, 2);
		bool jump = false;
		if (!VLScriptVM::iterate_object(last_opcode == OPCODE_ITERATE_BEGIN_OBJECT, counter, container, iterator, jump, err_text)) {
			OPCODE_BREAK;
		}
		if (jump) {
			EXIT_LOOP_TO(4);
		} else {
			ip += 5;
		}
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_ITERATE_BEGIN_RANGE) {
		CHECK_SPACE(7);
		GET_VARIANT_PTR(counter, 0);
		GET_VARIANT_PTR(from, 1);
		GET_VARIANT_PTR(to, 2);
		GET_VARIANT_PTR(step, 3);
		GET_VARIANT_PTR(iterator, 4);
		bool jump = false;
		VLScriptVM::iterate_range(true, counter, int64_t(*from), int64_t(*to), int64_t(*step), iterator, jump);
		if (jump) {
			EXIT_LOOP_TO(6);
		} else {
			ip += 7;
		}
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_ITERATE_RANGE) {
		CHECK_SPACE(6);
		GET_VARIANT_PTR(counter, 0);
		GET_VARIANT_PTR(to, 1);
		GET_VARIANT_PTR(step, 2);
		GET_VARIANT_PTR(iterator, 3);
		bool jump = false;
		if (likely(counter->get_type() == Variant::INT && to->get_type() == Variant::INT && step->get_type() == Variant::INT && iterator->get_type() == Variant::INT)) {
			// The common case, in place: every operand already holds an int.
			int64_t *count = VariantInternal::get_int(counter);
			const int64_t step_value = *VariantInternal::get_int(step);
			const int64_t to_value = *VariantInternal::get_int(to);
			int64_t next;
			if (__builtin_add_overflow(*count, step_value, &next)) {
				jump = true;
			} else {
				*count = next;
				jump = !(step_value > 0 ? next < to_value : (step_value < 0 && next > to_value));
				if (!jump) {
					*VariantInternal::get_int(iterator) = next;
				}
			}
		} else {
			VLScriptVM::iterate_range(false, counter, 0, int64_t(*to), int64_t(*step), iterator, jump);
		}
		if (jump) {
			EXIT_LOOP_TO(5);
		} else {
			ip += 6;
		}
	}
	DISPATCH_OPCODE;

	// Globals, type adjustment and debugging.

	OPCODE(OPCODE_STORE_GLOBAL) {
		CHECK_SPACE(3);
		int global_idx = _code_ptr[ip + 2];
		Variant *globals = host ? host->get_global_array() : nullptr;
		int global_count = globals ? host->get_global_array_size() : 0;
		VM_CHECK_TEXT(global_idx < 0 || global_idx >= global_count, "global_idx < 0 || global_idx >= VLScriptLanguage::get_singleton()->get_global_array_size()");
		GET_VARIANT_PTR(dst, 0);
		*dst = globals[global_idx];
		ip += 3;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_STORE_NAMED_GLOBAL) {
		CHECK_SPACE(3);
		int globalname_idx = _code_ptr[ip + 2];
		VM_CHECK(globalname_idx < 0 || globalname_idx >= _global_names_count);
		Variant value;
		bool found = host && host->get_named_global(_global_names_ptr[globalname_idx], value);
		VM_CHECK_TEXT(!found, "!VLScriptLanguage::get_singleton()->get_named_globals_map().has(*globalname)");
		GET_VARIANT_PTR(dst, 0);
		*dst = value;
		ip += 3;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_TYPE_ADJUST_BOOL)
	OPCODE(OPCODE_TYPE_ADJUST_INT)
	OPCODE(OPCODE_TYPE_ADJUST_FLOAT)
	OPCODE(OPCODE_TYPE_ADJUST_STRING)
	OPCODE(OPCODE_TYPE_ADJUST_VECTOR2)
	OPCODE(OPCODE_TYPE_ADJUST_VECTOR2I)
	OPCODE(OPCODE_TYPE_ADJUST_RECT2)
	OPCODE(OPCODE_TYPE_ADJUST_RECT2I)
	OPCODE(OPCODE_TYPE_ADJUST_VECTOR3)
	OPCODE(OPCODE_TYPE_ADJUST_VECTOR3I)
	OPCODE(OPCODE_TYPE_ADJUST_TRANSFORM2D)
	OPCODE(OPCODE_TYPE_ADJUST_VECTOR4)
	OPCODE(OPCODE_TYPE_ADJUST_VECTOR4I)
	OPCODE(OPCODE_TYPE_ADJUST_PLANE)
	OPCODE(OPCODE_TYPE_ADJUST_QUATERNION)
	OPCODE(OPCODE_TYPE_ADJUST_AABB)
	OPCODE(OPCODE_TYPE_ADJUST_BASIS)
	OPCODE(OPCODE_TYPE_ADJUST_TRANSFORM3D)
	OPCODE(OPCODE_TYPE_ADJUST_PROJECTION)
	OPCODE(OPCODE_TYPE_ADJUST_COLOR)
	OPCODE(OPCODE_TYPE_ADJUST_STRING_NAME)
	OPCODE(OPCODE_TYPE_ADJUST_NODE_PATH)
	OPCODE(OPCODE_TYPE_ADJUST_RID)
	OPCODE(OPCODE_TYPE_ADJUST_OBJECT)
	OPCODE(OPCODE_TYPE_ADJUST_CALLABLE)
	OPCODE(OPCODE_TYPE_ADJUST_SIGNAL)
	OPCODE(OPCODE_TYPE_ADJUST_DICTIONARY)
	OPCODE(OPCODE_TYPE_ADJUST_ARRAY)
	OPCODE(OPCODE_TYPE_ADJUST_PACKED_BYTE_ARRAY)
	OPCODE(OPCODE_TYPE_ADJUST_PACKED_INT32_ARRAY)
	OPCODE(OPCODE_TYPE_ADJUST_PACKED_INT64_ARRAY)
	OPCODE(OPCODE_TYPE_ADJUST_PACKED_FLOAT32_ARRAY)
	OPCODE(OPCODE_TYPE_ADJUST_PACKED_FLOAT64_ARRAY)
	OPCODE(OPCODE_TYPE_ADJUST_PACKED_STRING_ARRAY)
	OPCODE(OPCODE_TYPE_ADJUST_PACKED_VECTOR2_ARRAY)
	OPCODE(OPCODE_TYPE_ADJUST_PACKED_VECTOR3_ARRAY)
	OPCODE(OPCODE_TYPE_ADJUST_PACKED_COLOR_ARRAY)
	OPCODE(OPCODE_TYPE_ADJUST_PACKED_VECTOR4_ARRAY) {
		CHECK_SPACE(2);
		GET_VARIANT_PTR(arg, 0);
		VLScriptVM::type_adjust(arg, Variant::Type(last_opcode - OPCODE_TYPE_ADJUST_BOOL + Variant::BOOL));
		ip += 2;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_ASSERT) {
		CHECK_SPACE(3);
		GET_VARIANT_PTR(test, 0);
		if (!(test->get_type() == Variant::BOOL ? *VariantInternal::get_bool(test) : test->booleanize())) {
			String message;
			if (_code_ptr[ip + 2] != 0) {
				GET_VARIANT_PTR(msg, 1);
				Variant message_value = *msg;
				if (message_value.get_type() != Variant::NIL) {
					message = message_value;
				}
			}
			err_text = message.is_empty() ? String("Assertion failed.") : "Assertion failed: " + message;
			OPCODE_BREAK;
		}
		ip += 3;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_BREAKPOINT) {
		if (EngineDebugger::is_active() && host) {
			host->debug_break("Breakpoint Statement", true);
		}
		ip += 1;
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_LINE) {
		CHECK_SPACE(2);
		line = _code_ptr[ip + 1];
		ip += 2;
		debug_ip = ip;
		if (EngineDebugger::is_active()) {
			ScriptDebugger *debugger = EngineDebugger::get_script_debugger();
			bool do_break = false;
			if (debugger->get_lines_left() > 0) {
				if (debugger->get_depth() <= 0) {
					debugger->set_lines_left(debugger->get_lines_left() - 1);
				}
				if (debugger->get_lines_left() <= 0) {
					do_break = true;
				}
			}
			if (debugger->is_breakpoint(line, source)) {
				do_break = true;
			}
			if (do_break && host) {
				host->debug_break("Breakpoint", true);
			}
			EngineDebugger::get_singleton()->line_poll();
		}
	}
	DISPATCH_OPCODE;

	OPCODE(OPCODE_END) {
		exit_ok = true;
		OPCODE_OUT;
	}

exit_loop:
	debug_ip = ip;
	if (!exit_ok) {
		String file, function;
		// A function may have freed its own object: then its instance is gone too.
		const Variant &self = stack[STACK_SLOT_SELF];
		const bool self_freed = self.get_type() == Variant::OBJECT && !VariantInternal::get_obj_data(&self).id.is_ref_counted() && !ObjectDB::get_instance(VariantInternal::get_obj_data(&self).id);
		_get_error_location(self_freed ? nullptr : p_instance, stack[STACK_SLOT_SCRIPT], file, function);
		if (err_text.is_empty()) {
			err_text = "Internal script error! Opcode: " + itos(last_opcode) + " (please report).";
		}
		_err_print_error(function.utf8().get_data(), file.utf8().get_data(), line, err_text, false, ERR_HANDLER_SCRIPT);
		if (host) {
			host->debug_break(err_text, false);
		}
		retvalue = _get_default_variant_for_data_type(return_type);
	}

	if (profiling) {
		uint64_t time_taken = OS::get_singleton()->get_ticks_usec() - function_start_time;
		profile.total_time.fetch_add(time_taken, std::memory_order_relaxed);
		profile.self_time.fetch_add(time_taken - function_call_time, std::memory_order_relaxed);
		profile.frame_total_time.fetch_add(time_taken, std::memory_order_relaxed);
		profile.frame_self_time.fetch_add(time_taken - function_call_time, std::memory_order_relaxed);
		if (Thread::is_main_thread()) {
			host->add_script_frame_time(time_taken - function_call_time);
		}
	}

	// Borrowed slots give their object back without releasing it.
	if (borrowed_self) {
		memnew_placement(&stack[STACK_SLOT_SELF], Variant);
	}
	if (borrowed_script) {
		memnew_placement(&stack[STACK_SLOT_SCRIPT], Variant);
	}

	if (!p_state) {
		if (level_inline) {
			_pop_call_level(language);
		} else if (host) {
			host->exit_function();
		}
		for (int i = 0; i < _stack_size; i++) {
			stack[i].~Variant();
		}
	} else {
		// A resumed call runs on its state's buffer: values are reset, the state releases them.
		if (awaited) {
			if (level_inline) {
				_pop_call_level(language);
			} else if (host) {
				host->exit_function();
			}
			for (int i = FIXED_STACK_SLOT_COUNT; i < p_state->stack_size; i++) {
				stack[i] = Variant();
			}
		}
		for (int i = 0; i < FIXED_STACK_SLOT_COUNT; i++) {
			stack[i] = Variant();
		}
	}

	_call_depth--;

	if (p_state && !awaited) {
		const Variant *args[1] = { &retvalue };
		p_state->completion_signal.emit(args, 1);
		if (level_inline) {
			_pop_call_level(language);
		} else if (host) {
			host->exit_function();
		}
	}

	return retvalue;
}
