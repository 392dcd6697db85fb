#include "modules/vlscript/vlscript_runtime_host.h"
#include "modules/vlscript/vlscript_method_epoch.h"

#include "modules/vlscript/vlscript.h"
#include "modules/vlscript/vlscript_utility_functions.h"

// The interpreter reaches the language, scripts and instances through this host.
class VLScriptLanguageHost : public VLScriptRuntimeHost {
	VLScriptLanguage *language = nullptr;
	static thread_local int refused_exits;

public:
	bool is_tracking_call_stack() const override { return language->should_track_call_stack(); }
	bool is_tracking_locals() const override { return language->should_track_locals(); }
	bool is_profiling() const override { return language->is_profiling(); }
	int get_max_call_stack() const override { return (int)language->get_max_call_stack(); }

	void enter_function(CallLevel *p_level, VLScriptInstance *p_instance, VLScriptFunction *p_function, Variant *p_stack, int *p_ip, int *p_line) override {
		if (!language->enter_function(p_level, p_instance, p_function, p_stack, p_ip, p_line)) {
			// Nothing was pushed: the matching exit must pop nothing either. Calls
			// end in reverse order, so the refused one is the next to exit.
			refused_exits++;
		}
	}
	bool enter_function_profiling(CallLevel *p_level, VLScriptInstance *p_instance, VLScriptFunction *p_function, Variant *p_stack, int *p_ip, int *p_line) override {
		VLScriptLanguageHost::enter_function(p_level, p_instance, p_function, p_stack, p_ip, p_line);
		return language->is_profiling();
	}
	void exit_function() override {
		if (refused_exits > 0) {
			refused_exits--;
			return;
		}
		language->exit_function();
	}
	bool debug_break(const String &p_message, bool p_allow_continue) override { return language->debug_break(p_message, p_allow_continue); }
	Mutex *get_mutex() override { return &language->get_mutex(); }

	Variant *get_global_array() override { return language->get_global_array(); }
	int get_global_array_size() const override { return language->get_global_array_size(); }
	int get_global_index(const StringName &p_name) const override {
		const int *index = language->get_global_map().getptr(p_name);
		return index ? *index : -1;
	}
	bool get_named_global(const StringName &p_name, Variant &r_value) const override {
		const Variant *value = language->get_named_globals_map().getptr(p_name);
		if (!value) {
			return false;
		}
		r_value = *value;
		return true;
	}
	VLScriptUtilityFunctionPtr get_utility_function(const StringName &p_name) const override {
		return VLScriptUtilityFunctions::get_function(p_name);
	}

	Script *get_script_base(VLScript *p_script) const override { return p_script; }
	VLScript *as_vlscript(Script *p_script) const override { return Object::cast_to<VLScript>(p_script); }
	String get_script_path(const VLScript *p_script) const override { return p_script->get_script_path(); }
	String get_script_local_name(const VLScript *p_script) const override { return p_script->get_local_name(); }
	String get_script_debug_name(Script *p_script) const override { return VLScript::debug_get_script_name(Ref<Script>(p_script)); }
	Variant *get_static_variables(VLScript *p_script, int &r_count) override { return VLScriptRuntimeAccess::get_static_variables(p_script, r_count); }
	VLScriptFunction *find_super_function(VLScript *p_script, const StringName &p_name, StringName &r_native_class) const override {
		VLScript *top = p_script;
		for (VLScript *s = p_script->get_base().ptr(); s; s = s->get_base().ptr()) {
			top = s;
			VLScriptFunction *const *f = s->debug_get_member_functions().getptr(p_name);
			if (f && s->is_valid()) {
				return *f;
			}
		}
		while (top->get_base().is_valid()) {
			top = top->get_base().ptr();
		}
		r_native_class = top->get_native().is_valid() ? top->get_native()->get_name() : StringName();
		return nullptr;
	}
	StringName get_native_class_name(const Variant &p_value) const override {
		VLScriptNativeClass *nc = Object::cast_to<VLScriptNativeClass>(p_value.get_validated_object());
		return nc ? nc->get_name() : StringName();
	}
	bool is_native_class_value(const Variant &p_value) const override {
		return Object::cast_to<VLScriptNativeClass>(p_value.get_validated_object()) != nullptr;
	}
	bool is_profiling_native_calls() const override { return language->is_profiling_native_calls(); }
	void remove_member_function(VLScript *p_script, const StringName &p_name) override { VLScriptRuntimeAccess::remove_member_function(p_script, p_name); }
	Variant call_script_static(Script *p_script, const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) override {
		return p_script->callp(p_method, p_args, p_argcount, r_error);
	}

	Variant *get_instance_members(VLScriptInstance *p_instance, int &r_count) override { return VLScriptRuntimeAccess::get_instance_members(p_instance, r_count); }
	Object *get_instance_owner(VLScriptInstance *p_instance) const override { return p_instance->get_owner(); }
	VLScript *get_instance_script(VLScriptInstance *p_instance) const override { return VLScriptRuntimeAccess::get_instance_script(p_instance); }
	void get_instance_view(VLScriptInstance *p_instance, InstanceView &r_view) override {
		r_view.owner = p_instance->get_owner();
		r_view.script = VLScriptRuntimeAccess::get_instance_script(p_instance);
		r_view.members = VLScriptRuntimeAccess::get_instance_members(p_instance, r_view.member_count);
	}
	VLScriptFunction *find_instance_method(Object *p_object, const StringName &p_method, VLScriptInstance *&r_instance) const override {
		ScriptInstance *si = p_object->get_script_instance();
		if (!si || si->is_placeholder() || si->get_language() != language) {
			return nullptr;
		}
		r_instance = static_cast<VLScriptInstance *>(si);
		return VLScriptRuntimeAccess::find_instance_method(r_instance, p_method);
	}
	VLScriptInstance *get_object_instance(Object *p_object) const override {
		ScriptInstance *si = p_object ? p_object->get_script_instance() : nullptr;
		if (si && !si->is_placeholder() && si->get_language() == language) {
			return static_cast<VLScriptInstance *>(si);
		}
		return nullptr;
	}
	bool instance_is_alive(VLScriptInstance *p_instance) const override { return VLScriptRuntimeAccess::instance_is_alive(p_instance); }
	void add_pending_state(VLScript *p_script, VLScriptInstance *p_instance, VLScriptFunctionState *p_state) override {
		VLScriptRuntimeAccess::add_pending_state(p_script, p_instance, p_state);
	}

	explicit VLScriptLanguageHost(VLScriptLanguage *p_language) :
			language(p_language) {
		call_stack_language = p_language;
	}
};

thread_local int VLScriptLanguageHost::refused_exits = 0;

VLScriptRuntimeHost *vlscript_create_runtime_host(VLScriptLanguage *p_language) {
	return memnew(VLScriptLanguageHost(p_language));
}

void vlscript_free_runtime_host(VLScriptRuntimeHost *p_host) {
	memdelete(p_host);
}

Variant *VLScriptRuntimeAccess::get_static_variables(VLScript *p_script, int &r_count) {
	r_count = p_script->static_variables.size();
	return p_script->static_variables.ptrw();
}

void VLScriptRuntimeAccess::remove_member_function(VLScript *p_script, const StringName &p_name) {
	p_script->member_functions.erase(p_name);
	vlscript_methods_changed();
}

Variant *VLScriptRuntimeAccess::get_instance_members(VLScriptInstance *p_instance, int &r_count) {
	r_count = p_instance->members.size();
	return p_instance->members.ptrw();
}

std::atomic<uint32_t> vlscript_method_epoch{ 1 };

namespace {

// Functions found for a script and a name, per thread; valid for one epoch.
struct MethodCache {
	struct Entry {
		const VLScript *script = nullptr;
		StringName name;
		VLScriptFunction *function = nullptr;
		uint32_t epoch = 0;
	};
	static constexpr uint32_t SIZE = 64;
	Entry entries[SIZE];

	Entry &slot(const VLScript *p_script, const StringName &p_name) {
		const uint32_t h = uint32_t(uintptr_t(p_script) >> 4) * 2654435761u ^ p_name.hash();
		return entries[h & (SIZE - 1)];
	}
};

} // namespace

VLScriptFunction *VLScriptRuntimeAccess::find_instance_method(VLScriptInstance *p_instance, const StringName &p_method) {
	// Calls the instance treats apart, and the object's own "free", are left to it.
	static const StringName ready = "_ready";
	static const StringName free_name = "free";
	if (p_method == ready || p_method == free_name) {
		return nullptr;
	}
	static thread_local MethodCache cache;
	const VLScript *top = p_instance->script.ptr();
	const uint32_t epoch = vlscript_method_epoch.load(std::memory_order_acquire);
	MethodCache::Entry &entry = cache.slot(top, p_method);
	if (entry.epoch == epoch && entry.script == top && entry.name == p_method) {
		return entry.function;
	}
	for (VLScript *s = p_instance->script.ptr(); s; s = s->base.ptr()) {
		if (likely(s->valid)) {
			VLScriptFunction *const *f = s->member_functions.getptr(p_method);
			if (f) {
				entry.script = top;
				entry.name = p_method;
				entry.function = *f;
				entry.epoch = epoch;
				return *f;
			}
		}
	}
	return nullptr;
}

bool VLScriptRuntimeAccess::is_inner_class_of(const VLScript *p_inner, const Object *p_outer) {
	for (const VLScript *s = p_inner->outer_script; s; s = s->outer_script) {
		if (s == p_outer) {
			return true;
		}
	}
	return false;
}

VLScript *VLScriptRuntimeAccess::get_instance_script(VLScriptInstance *p_instance) {
	return p_instance->script.ptr();
}

bool VLScriptRuntimeAccess::instance_is_alive(VLScriptInstance *p_instance) {
	// An instance lives as long as its owner carries it.
	if (!p_instance) {
		return false;
	}
	Object *owner = ObjectDB::get_instance(p_instance->owner_id);
	return owner && owner->get_script_instance() == p_instance;
}

void VLScriptRuntimeAccess::add_pending_state(VLScript *p_script, VLScriptInstance *p_instance, VLScriptFunctionState *p_state) {
	VLScriptLanguageLock lock;
	if (p_script && !p_state->script_link.in_list()) {
		p_script->pending_function_states.add(&p_state->script_link);
	}
	if (p_instance && !p_state->instance_link.in_list()) {
		p_instance->pending_function_states.add(&p_state->instance_link);
	}
}
