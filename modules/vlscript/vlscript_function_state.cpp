#include "modules/vlscript/vlscript_vm_helpers.h"

#include "core/object/class_db.h"
#include "core/variant/array.h"

static Mutex *_host_mutex() {
	VLScriptRuntimeHost *host = VLScriptRuntimeHost::get_singleton();
	return host ? host->get_mutex() : nullptr;
}

struct _HostLock {
	Mutex *mutex = _host_mutex();
	_HostLock() {
		if (mutex) {
			mutex->lock();
		}
	}
	~_HostLock() {
		if (mutex) {
			mutex->unlock();
		}
	}
};

bool VLScriptVM::await_suspend(VLScriptFunction *p_function, const Variant &p_signal, Variant *p_stack, int p_frame_bytes, int p_ip, int p_line, int p_omitted, VLScriptInstance *p_instance, VLScriptFunction::CallState *p_resumed, Variant &r_result, String &r_err) {
	Ref<VLScriptFunctionState> state;
	state.instantiate();
	state->function = p_function;

	VLScriptFunction::CallState &frame = state->saved_frame;
	const int stack_size = p_function->get_max_stack_size();
	frame.stack_bytes.resize(MAX(p_frame_bytes, int(stack_size * sizeof(Variant))));
	Variant *saved = reinterpret_cast<Variant *>(frame.stack_bytes.ptrw());
	// Every saved slot is a live value; the fixed ones are filled again on resumption.
	for (int i = 0; i < VLScriptFunction::FIXED_STACK_SLOT_COUNT; i++) {
		memnew_placement(&saved[i], Variant);
	}
	for (int i = VLScriptFunction::FIXED_STACK_SLOT_COUNT; i < stack_size; i++) {
		memnew_placement(&saved[i], Variant(p_stack[i]));
	}
	frame.stack_size = stack_size;
	frame.ip = p_ip + 2;
	frame.line = p_line;
	frame.script = p_function->get_script();

	VLScriptRuntimeHost *host = VLScriptRuntimeHost::get_singleton();
	if (host && frame.script) {
		_HostLock lock;
		state->tracked = true;
		frame.instance = p_instance;
		host->add_pending_state(frame.script, p_instance, state.ptr());
	} else {
		frame.instance = p_instance;
	}
	frame.function_name = p_function->get_name();
	frame.script_path = (host && frame.script) ? host->get_script_path(frame.script) : String();
	frame.omitted_arguments = p_omitted;

	static const StringName completed = "completed";
	if (p_resumed) {
		frame.completion_signal = p_resumed->completion_signal;
	} else {
		frame.completion_signal = Signal(state.ptr(), completed);
	}

	r_result = state;

	static const StringName callback = "_signal_callback";
	Signal signal = p_signal;
	Error err = signal.connect(Callable(state.ptr(), callback).bind(state), Object::CONNECT_ONE_SHOT);
	if (err != OK) {
		r_err = "Error connecting to signal: " + String(signal.get_name()) + " during await.";
		return false;
	}
	return true;
}

void VLScriptFunctionState::_bind_methods() {
	ClassDB::bind_method(D_METHOD("resume", "arg"), &VLScriptFunctionState::resume, DEFVAL(Variant()));
	ClassDB::bind_method(D_METHOD("is_valid", "extended_check"), &VLScriptFunctionState::is_valid, DEFVAL(false));
	ClassDB::bind_vararg_method(METHOD_FLAGS_DEFAULT, "_signal_callback", &VLScriptFunctionState::_signal_callback, MethodInfo("_signal_callback"));
	ADD_SIGNAL(MethodInfo("completed", PropertyInfo(Variant::NIL, "result", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NIL_IS_VARIANT)));
}

bool VLScriptFunctionState::is_valid(bool p_extended_check) const {
	if (!function) {
		return false;
	}
	if (p_extended_check && tracked) {
		_HostLock lock;
		if (!script_link.in_list()) {
			return false;
		}
		if (saved_frame.instance && !instance_link.in_list()) {
			return false;
		}
	}
	return true;
}

Variant VLScriptFunctionState::resume(const Variant &p_arg) {
	ERR_FAIL_NULL_V(function, Variant());
	if (tracked) {
		_HostLock lock;
		if (!script_link.in_list()) {
			ERR_FAIL_V_MSG(Variant(), "Resumed function '" + String(saved_frame.function_name) + "()' after await, but script is gone. At script: " + saved_frame.script_path + ":" + itos(saved_frame.line));
		}
		if (saved_frame.instance && !instance_link.in_list()) {
			ERR_FAIL_V_MSG(Variant(), "Resumed function '" + String(saved_frame.function_name) + "()' after await, but class instance is gone. At script: " + saved_frame.script_path + ":" + itos(saved_frame.line));
		}
		script_link.remove_from_list();
		instance_link.remove_from_list();
	}

	saved_frame.resume_value = p_arg;
	Callable::CallError err;
	Variant ret = function->call(nullptr, nullptr, 0, err, &saved_frame);

	bool completed = true;
	if (ret.get_type() == Variant::OBJECT) {
		VLScriptFunctionState *next = Object::cast_to<VLScriptFunctionState>(ret.get_validated_object());
		if (next && next->function == function) {
			completed = false;
			next->chain_head = chain_head.is_valid() ? chain_head : Ref<VLScriptFunctionState>(this);
		}
	}

	function = nullptr;
	saved_frame.resume_value = Variant();
	if (completed) {
		_clear_stack();
	}
	return ret;
}

Variant VLScriptFunctionState::_signal_callback(const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	r_error.error = Callable::CallError::CALL_OK;
	if (p_argcount == 0) {
		r_error.error = Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS;
		r_error.expected = 1;
		return Variant();
	}
	Variant arg;
	if (p_argcount == 2) {
		arg = *p_args[0];
	} else if (p_argcount > 2) {
		Array extra;
		for (int i = 0; i < p_argcount - 1; i++) {
			extra.push_back(*p_args[i]);
		}
		arg = extra;
	}
	Ref<VLScriptFunctionState> self = *p_args[p_argcount - 1];
	if (self.is_null()) {
		r_error.error = Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT;
		r_error.argument = p_argcount - 1;
		r_error.expected = Variant::OBJECT;
		return Variant();
	}
	return resume(arg);
}

void VLScriptFunctionState::_clear_stack() {
	if (saved_frame.stack_size) {
		Variant *stack = reinterpret_cast<Variant *>(saved_frame.stack_bytes.ptrw());
		for (int i = 0; i < saved_frame.stack_size; i++) {
			stack[i].~Variant();
		}
		saved_frame.stack_size = 0;
	}
}

void VLScriptFunctionState::_clear_connections() {
	List<Object::Connection> connections;
	get_signals_connected_to_this(&connections);
	for (const Object::Connection &c : connections) {
		Signal signal = c.signal;
		signal.disconnect(c.callable);
	}
}

String VLScriptFunctionState::get_readable_function() const {
	return saved_frame.function_name;
}

VLScriptFunctionState::VLScriptFunctionState() {}

VLScriptFunctionState::~VLScriptFunctionState() {
	{
		_HostLock lock;
		script_link.remove_from_list();
		instance_link.remove_from_list();
	}
	// An abandoned state still owns the values it saved.
	_clear_stack();
}
