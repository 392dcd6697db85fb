#include "modules/vlscript/vlscript.h"

#include "modules/vlscript/vlscript_cache.h"
#include "modules/vlscript/vlscript_rpc_callable.h"
#include "modules/vlscript/vlscript_tokenizer_buffer.h"

#include "core/config/engine.h"
#include "core/debugger/engine_debugger.h"
#include "core/io/file_access.h"
#include "core/io/resource_loader.h"
#include "core/object/class_db.h"
#include "core/templates/sort_array.h"

namespace {
struct _VLScriptMemberSort {
	int index = 0;
	StringName name;
	_FORCE_INLINE_ bool operator<(const _VLScriptMemberSort &p_member) const { return index < p_member.index; }
};
} // namespace

/* Function handles */

VLScript::UpdatableFuncPtr::UpdatableFuncPtr(VLScriptFunction *p_function) {
	if (p_function == nullptr) {
		return;
	}
	ptr = p_function;
	script = ptr->get_script();
	ERR_FAIL_NULL(script);

	MutexLock script_lock(script->updatable_func_ptrs_mutex);
	list_element = script->updatable_func_ptrs.push_back(this);
}

VLScript::UpdatableFuncPtr::~UpdatableFuncPtr() {
	if (list_element == nullptr) {
		return;
	}
	ERR_FAIL_NULL(script);
	MutexLock script_lock(script->updatable_func_ptrs_mutex);
	list_element->erase();
	list_element = nullptr;
}

void VLScript::_recurse_replace_function_ptrs(const HashMap<VLScriptFunction *, VLScriptFunction *> &p_replacements) const {
	MutexLock lock(const_cast<VLScript *>(this)->updatable_func_ptrs_mutex);
	for (UpdatableFuncPtr *updatable : updatable_func_ptrs) {
		HashMap<VLScriptFunction *, VLScriptFunction *>::ConstIterator replacement = p_replacements.find(updatable->ptr);
		updatable->ptr = replacement ? replacement->value : nullptr;
	}
	for (const KeyValue<StringName, Ref<VLScript>> &E : subclasses) {
		E.value->_recurse_replace_function_ptrs(p_replacements);
	}
}

/* Queries */

Ref<VLScript> VLScript::get_base() const {
	return base;
}

Ref<Script> VLScript::get_base_script() const {
	if (base.is_valid()) {
		return Ref<Script>(base);
	}
	return Ref<Script>();
}

VLScript *VLScript::get_root_script() {
	VLScript *result = this;
	while (result->outer_script) {
		result = result->outer_script;
	}
	return result;
}

bool VLScript::has_source_code() const {
	return !source.is_empty();
}

String VLScript::get_source_code() const {
	return source;
}

void VLScript::set_source_code(const String &p_code) {
	if (source == p_code) {
		return;
	}
	source = p_code;
	source_changed = true;
}

void VLScript::set_binary_tokens_source(const Vector<uint8_t> &p_binary_tokens) {
	binary_tokens = p_binary_tokens;
}

const Vector<uint8_t> &VLScript::get_binary_tokens_source() const {
	return binary_tokens;
}

Vector<uint8_t> VLScript::get_as_binary_tokens() const {
	return VLScriptTokenizerBuffer::parse_code_string(source, VLScriptTokenizerBuffer::COMPRESS_NONE);
}

bool VLScript::has_method(const StringName &p_method) const {
	return member_functions.has(p_method);
}

bool VLScript::has_static_method(const StringName &p_method) const {
	HashMap<StringName, VLScriptFunction *>::ConstIterator E = member_functions.find(p_method);
	return E && E->value->is_static();
}

int VLScript::get_script_method_argument_count(const StringName &p_method, bool *r_is_valid) const {
	HashMap<StringName, VLScriptFunction *>::ConstIterator E = member_functions.find(p_method);
	if (!E) {
		if (r_is_valid) {
			*r_is_valid = false;
		}
		return 0;
	}
	if (r_is_valid) {
		*r_is_valid = true;
	}
	return E->value->get_argument_count();
}

MethodInfo VLScript::get_method_info(const StringName &p_method) const {
	HashMap<StringName, VLScriptFunction *>::ConstIterator E = member_functions.find(p_method);
	if (!E) {
		return MethodInfo();
	}
	return E->value->get_method_info();
}

ScriptLanguage *VLScript::get_language() const {
	return VLScriptLanguage::get_singleton();
}

void VLScript::get_constants(HashMap<StringName, Variant> *p_constants) {
	if (p_constants) {
		for (const KeyValue<StringName, Variant> &E : constants) {
			(*p_constants)[E.key] = E.value;
		}
	}
}

void VLScript::get_members(HashSet<StringName> *p_members) {
	if (p_members) {
		for (const StringName &E : members) {
			p_members->insert(E);
		}
	}
}

int VLScript::get_member_line(const StringName &p_member) const {
	HashMap<StringName, int>::ConstIterator E = member_lines.find(p_member);
	return E ? E->value : -1;
}

const VLScriptDataType &VLScript::get_member_type(const StringName &p_member) const {
	CRASH_COND(!member_indices.has(p_member));
	return member_indices[p_member].data_type;
}

const Variant VLScript::get_rpc_config() const {
	return rpc_config;
}

StringName VLScript::debug_get_member_by_index(int p_idx) const {
	for (const KeyValue<StringName, MemberInfo> &E : member_indices) {
		if (E.value.index == p_idx) {
			return E.key;
		}
	}
	return "<error>";
}

StringName VLScript::debug_get_static_var_by_index(int p_idx) const {
	for (const KeyValue<StringName, MemberInfo> &E : static_variables_indices) {
		if (E.value.index == p_idx) {
			return E.key;
		}
	}
	return "<error>";
}

void VLScript::unload_static() const {
	VLScriptCache::remove_static_script(fully_qualified_name);
}

void VLScript::_get_script_method_list(List<MethodInfo> *r_list, bool p_include_base) const {
	const VLScript *current = this;
	while (current) {
		for (const KeyValue<StringName, VLScriptFunction *> &E : current->member_functions) {
			r_list->push_back(E.value->get_method_info());
		}
		if (!p_include_base) {
			return;
		}
		current = current->base.ptr();
	}
}

void VLScript::get_script_method_list(List<MethodInfo> *r_list) const {
	_get_script_method_list(r_list, true);
}

void VLScript::_get_own_member_properties(List<PropertyInfo> *r_list) const {
	Vector<_VLScriptMemberSort> msort;
	for (const KeyValue<StringName, MemberInfo> &E : member_indices) {
		if (!members.has(E.key)) {
			continue;
		}
		_VLScriptMemberSort ms;
		ms.index = E.value.index;
		ms.name = E.key;
		msort.push_back(ms);
	}
	msort.sort();
	for (int i = 0; i < msort.size(); i++) {
		r_list->push_back(member_indices[msort[i].name].property_info);
	}
}

void VLScript::_get_script_property_list(List<PropertyInfo> *r_list, bool p_include_base) const {
	const VLScript *current = this;
	while (current) {
		r_list->push_back(current->get_class_category());
		current->_get_own_member_properties(r_list);
		if (!p_include_base) {
			return;
		}
		current = current->base.ptr();
	}
}

void VLScript::get_script_property_list(List<PropertyInfo> *r_list) const {
	_get_script_property_list(r_list, true);
}

bool VLScript::has_script_signal(const StringName &p_signal) const {
	if (signals.has(p_signal)) {
		return true;
	}
	if (base.is_valid()) {
		return base->has_script_signal(p_signal);
	}
#ifdef TOOLS_ENABLED
	if (base_cache.is_valid()) {
		return base_cache->has_script_signal(p_signal);
	}
#endif
	return false;
}

void VLScript::_get_script_signal_list(List<MethodInfo> *r_list, bool p_include_base) const {
	for (const KeyValue<StringName, MethodInfo> &E : signals) {
		r_list->push_back(E.value);
	}
	if (!p_include_base) {
		return;
	}
	if (base.is_valid()) {
		base->_get_script_signal_list(r_list, p_include_base);
	}
#ifdef TOOLS_ENABLED
	else if (base_cache.is_valid()) {
		base_cache->_get_script_signal_list(r_list, p_include_base);
	}
#endif
}

void VLScript::get_script_signal_list(List<MethodInfo> *r_signals) const {
	_get_script_signal_list(r_signals, true);
}

/* Static members through the script object */

bool VLScriptInstance::_coerce_to_member_type(const VLScript::MemberInfo &p_member, const Variant &p_value, Variant &r_value) {
	r_value = p_value;
	if (p_member.data_type.has_type() && !p_member.data_type.is_type(r_value)) {
		const Variant *args = &p_value;
		Callable::CallError err;
		Variant converted;
		Variant::construct(p_member.data_type.builtin_type, converted, &args, 1, err);
		if (err.error != Callable::CallError::CALL_OK || !p_member.data_type.is_type(converted)) {
			return false;
		}
		r_value = converted;
	}
	return true;
}

bool VLScript::get_static_variable(const StringName &p_name, Variant &r_value) const {
	HashMap<StringName, MemberInfo>::ConstIterator E = static_variables_indices.find(p_name);
	if (!E) {
		return false;
	}
	MutexLock lock(static_variables_mutex);
	ERR_FAIL_INDEX_V(E->value.index, static_variables.size(), false);
	r_value = static_variables[E->value.index];
	return true;
}

bool VLScript::set_static_variable(const StringName &p_name, const Variant &p_value) {
	HashMap<StringName, MemberInfo>::ConstIterator E = static_variables_indices.find(p_name);
	if (!E) {
		return false;
	}
	MutexLock lock(static_variables_mutex);
	ERR_FAIL_INDEX_V(E->value.index, static_variables.size(), false);
	static_variables.write[E->value.index] = p_value;
	return true;
}

bool VLScript::_get(const StringName &p_name, Variant &r_ret) const {
	VLScriptLanguage *lang = VLScriptLanguage::get_singleton();
	if (lang && p_name == lang->strings._script_source) {
		r_ret = get_source_code();
		return true;
	}

	const VLScript *top = this;
	while (top) {
		{
			HashMap<StringName, Variant>::ConstIterator E = top->constants.find(p_name);
			if (E) {
				r_ret = E->value;
				return true;
			}
		}
		{
			HashMap<StringName, MemberInfo>::ConstIterator E = top->static_variables_indices.find(p_name);
			if (E) {
				if (top->valid && E->value.getter) {
					Callable::CallError ce;
					const Variant ret = const_cast<VLScript *>(this)->callp(E->value.getter, nullptr, 0, ce);
					r_ret = (ce.error == Callable::CallError::CALL_OK) ? ret : Variant();
					return true;
				}
				top->get_static_variable(p_name, r_ret);
				return true;
			}
		}
		if (top->valid) {
			HashMap<StringName, VLScriptFunction *>::ConstIterator E = top->member_functions.find(p_name);
			if (E && E->value->is_static()) {
				if (top->rpc_config.has(p_name)) {
					r_ret = Callable(memnew(VLScriptRPCCallable(const_cast<VLScript *>(top), E->key)));
				} else {
					r_ret = Callable(const_cast<VLScript *>(top), E->key);
				}
				return true;
			}
		}
		{
			HashMap<StringName, Ref<VLScript>>::ConstIterator E = top->subclasses.find(p_name);
			if (E) {
				r_ret = E->value;
				return true;
			}
		}
		top = top->base.ptr();
	}
	return false;
}

bool VLScript::_set(const StringName &p_name, const Variant &p_value) {
	VLScriptLanguage *lang = VLScriptLanguage::get_singleton();
	if (lang && p_name == lang->strings._script_source) {
		set_source_code(p_value);
		reload(true);
		return true;
	}

	VLScript *top = this;
	while (top) {
		HashMap<StringName, MemberInfo>::ConstIterator E = top->static_variables_indices.find(p_name);
		if (E) {
			const MemberInfo *member = &E->value;
			Variant value;
			if (!VLScriptInstance::_coerce_to_member_type(*member, p_value, value)) {
				return false;
			}
			if (top->valid && member->setter) {
				const Variant *args = &value;
				Callable::CallError err;
				callp(member->setter, &args, 1, err);
				return err.error == Callable::CallError::CALL_OK;
			}
			return top->set_static_variable(p_name, value);
		}
		top = top->base.ptr();
	}
	return false;
}

void VLScript::_get_property_list(List<PropertyInfo> *p_properties) const {
	p_properties->push_back(PropertyInfo(Variant::STRING, "script/source", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NO_EDITOR | PROPERTY_USAGE_INTERNAL));

	List<const VLScript *> classes;
	const VLScript *top = this;
	while (top) {
		classes.push_back(top);
		top = top->base.ptr();
	}

	for (const List<const VLScript *>::Element *E = classes.back(); E; E = E->prev()) {
		Vector<_VLScriptMemberSort> msort;
		for (const KeyValue<StringName, MemberInfo> &F : E->get()->static_variables_indices) {
			_VLScriptMemberSort ms;
			ms.index = F.value.index;
			ms.name = F.key;
			msort.push_back(ms);
		}
		msort.sort();
		for (int i = 0; i < msort.size(); i++) {
			p_properties->push_back(E->get()->static_variables_indices[msort[i].name].property_info);
		}
	}
}

Variant VLScript::callp(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	VLScript *top = this;
	while (top) {
		if (likely(top->valid)) {
			HashMap<StringName, VLScriptFunction *>::Iterator E = top->member_functions.find(p_method);
			if (E) {
				ERR_FAIL_COND_V_MSG(!E->value->is_static(), Variant(), "Can't call non-static function '" + String(p_method) + "' in script.");
				return E->value->call(nullptr, p_args, p_argcount, r_error);
			}
		}
		top = top->base.ptr();
	}

	return Script::callp(p_method, p_args, p_argcount, r_error);
}

/* Instances */

VLScriptFunction *VLScript::_super_constructor(VLScript *p_script) {
	if (likely(p_script->valid) && p_script->initializer) {
		return p_script->initializer;
	}
	VLScript *base_src = p_script->base.ptr();
	if (base_src != nullptr) {
		return _super_constructor(base_src);
	}
	return nullptr;
}

void VLScript::_super_implicit_constructor(VLScript *p_script, VLScriptInstance *p_instance, Callable::CallError &r_error) {
	VLScript *base_src = p_script->base.ptr();
	if (base_src != nullptr) {
		_super_implicit_constructor(base_src, p_instance, r_error);
		if (r_error.error != Callable::CallError::CALL_OK) {
			return;
		}
	}
	ERR_FAIL_NULL(p_script->implicit_initializer);
	if (likely(p_script->valid)) {
		p_script->implicit_initializer->call(p_instance, nullptr, 0, r_error);
	} else {
		r_error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND;
	}
}

VLScriptInstance *VLScript::_create_instance(const Variant **p_args, int p_argcount, Object *p_owner, Callable::CallError &r_error) {
	VLScriptInstance *instance = memnew(VLScriptInstance);
	instance->members.resize(member_indices.size());
	instance->script = Ref<VLScript>(this);
	instance->owner = p_owner;
	instance->owner_id = p_owner->get_instance_id();
	for (const KeyValue<StringName, MemberInfo> &E : member_indices) {
		instance->member_indices_cache[E.key] = E.value.index;
	}
	instance->owner->set_script_instance(instance);

	{
		VLScriptLanguageLock lock;
		instances.insert(instance->owner);
	}

	_super_implicit_constructor(this, instance, r_error);
	String failed_function;
	if (r_error.error != Callable::CallError::CALL_OK) {
		failed_function = "@implicit_new";
	} else {
		if (p_argcount < 0) {
			return instance;
		}
		VLScriptFunction *constructor = _super_constructor(this);
		if (constructor == nullptr) {
			return instance;
		}
		constructor->call(instance, p_args, p_argcount, r_error);
		if (r_error.error == Callable::CallError::CALL_OK) {
			return instance;
		}
		failed_function = "_init";
	}

	const bool implicit = failed_function == "@implicit_new";
	String error_text = Variant::get_call_error_text(p_owner, failed_function, implicit ? nullptr : p_args, implicit ? 0 : MAX(p_argcount, 0), r_error);
	instance->script = Ref<VLScript>();
	instance->owner->set_script_instance(nullptr);
	{
		VLScriptLanguageLock lock;
		instances.erase(p_owner);
	}
	ERR_FAIL_V_MSG(nullptr, "Error constructing a VLScriptInstance: " + error_text);
}

Variant VLScript::_new(const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	if (!valid) {
		r_error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND;
		return Variant();
	}

	r_error.error = Callable::CallError::CALL_OK;
	Ref<RefCounted> ref;
	Object *owner = nullptr;

	VLScript *_baseptr = this;
	while (_baseptr->base.ptr()) {
		_baseptr = _baseptr->base.ptr();
	}

	ERR_FAIL_COND_V(_baseptr->native.is_null(), Variant());
	owner = _baseptr->native->instantiate();
	ERR_FAIL_NULL_V_MSG(owner, Variant(), "Can't inherit from a virtual class.");

	RefCounted *r = Object::cast_to<RefCounted>(owner);
	if (r) {
		ref = Ref<RefCounted>(r);
	}

	VLScriptInstance *instance = _create_instance(p_args, p_argcount, owner, r_error);
	if (!instance) {
		if (ref.is_null()) {
			memdelete(owner);
		}
		return Variant();
	}

	if (ref.is_valid()) {
		return ref;
	}
	return owner;
}

bool VLScript::can_instantiate() const {
#ifdef TOOLS_ENABLED
	return valid && (tool || ScriptServer::is_scripting_enabled()) && !Engine::get_singleton()->is_recovery_mode_hint();
#else
	return valid;
#endif
}

StringName VLScript::get_instance_base_type() const {
	if (native.is_valid()) {
		return native->get_name();
	}
	if (base.is_valid() && base->is_valid()) {
		return base->get_instance_base_type();
	}
	return StringName();
}

ScriptInstance *VLScript::instance_create(Object *p_this) {
	ERR_FAIL_COND_V_MSG(!valid, nullptr, "Script is invalid!");

	VLScript *top = this;
	while (top->base.ptr()) {
		top = top->base.ptr();
	}

	if (top->native.is_valid()) {
		if (!ClassDB::is_parent_class(p_this->get_class_name(), top->native->get_name())) {
			if (EngineDebugger::is_active() && VLScriptLanguage::get_singleton()) {
				VLScriptLanguage::get_singleton()->debug_break_parse(_get_debug_path(), 1, "Script inherits from native type '" + String(top->native->get_name()) + "', so it can't be assigned to an object of type: '" + p_this->get_class() + "'");
			}
			ERR_FAIL_V_MSG(nullptr, "Script inherits from native type '" + String(top->native->get_name()) + "', so it can't be assigned to an object of type '" + p_this->get_class() + "'.");
		}
	}

	Callable::CallError unchecked_error;
	return _create_instance(nullptr, 0, p_this, unchecked_error);
}

bool VLScript::instance_has(const Object *p_this) const {
	VLScriptLanguageLock lock;
	return instances.has(const_cast<Object *>(p_this));
}

void VLScript::_bind_methods() {
	ClassDB::bind_vararg_method(METHOD_FLAGS_DEFAULT, "new", &VLScript::_new, MethodInfo("new"));
}

/* Paths */

String VLScript::canonicalize_path(const String &p_path) {
	if (p_path.get_extension() == "vlc") {
		return p_path.get_basename() + ".vl";
	}
	return p_path;
}

String VLScript::debug_get_script_name(const Ref<Script> &p_script) {
	if (p_script.is_valid()) {
		Ref<VLScript> vlscript = p_script;
		if (vlscript.is_valid()) {
			if (vlscript->get_local_name() != StringName()) {
				return vlscript->get_local_name();
			}
			return vlscript->get_fully_qualified_name().get_file();
		}
		if (p_script->get_global_name() != StringName()) {
			return p_script->get_global_name();
		} else if (!p_script->get_path().is_empty()) {
			return p_script->get_path().get_file();
		} else if (!p_script->get_name().is_empty()) {
			return p_script->get_name();
		}
	}
	return "<unknown script>";
}

void VLScript::set_path(const String &p_path, bool p_take_over) {
	if (is_root_script()) {
		Script::set_path(p_path, p_take_over);
	}

	String old_path = path;
	path = p_path;
	path_valid = true;
	VLScriptCache::move_script(old_path, p_path);

	for (KeyValue<StringName, Ref<VLScript>> &kv : subclasses) {
		kv.value->set_path(p_path, p_take_over);
	}
}

void VLScript::set_path_cache(const String &p_path) {
	if (is_root_script()) {
		Script::set_path_cache(p_path);
	}
	path = p_path;
	path_valid = true;
	for (KeyValue<StringName, Ref<VLScript>> &kv : subclasses) {
		kv.value->set_path_cache(p_path);
	}
}

String VLScript::get_script_path() const {
	if (!path_valid && !get_path().is_empty()) {
		return get_path();
	}
	return path;
}

String VLScript::_get_debug_path() const {
	if (is_built_in() && !get_name().is_empty()) {
		return vformat("%s(%s)", get_name(), get_script_path());
	}
	return get_script_path();
}

Error VLScript::load_source_code(const String &p_path) {
	if (p_path.is_empty() || p_path.begins_with("vlscript://") || ResourceLoader::get_resource_type(p_path.get_slice("::", 0)) == "PackedScene") {
		return OK;
	}

	Vector<uint8_t> buffer;
	Error err;
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ, &err);
	if (err) {
		const char *err_name = (err < 0 || err >= ERR_MAX) ? "(invalid error code)" : error_names[err];
		ERR_FAIL_COND_V_MSG(err, err, "Attempt to open script '" + p_path + "' resulted in error '" + err_name + "'.");
	}

	uint64_t len = f->get_length();
	buffer.resize(len + 1);
	uint8_t *w = buffer.ptrw();
	uint64_t r = f->get_buffer(w, len);
	f.unref();

	ERR_FAIL_COND_V(r != len, ERR_CANT_OPEN);
	w[len] = 0;

	String s;
	if (s.append_utf8((const char *)w, len) != OK) {
		ERR_FAIL_V_MSG(ERR_INVALID_DATA, "Script '" + p_path + "' contains invalid unicode (UTF-8), so it was not loaded. Please ensure that scripts are saved in valid UTF-8 unicode.");
	}

	source = s;
	path = p_path;
	path_valid = true;
#ifdef TOOLS_ENABLED
	source_changed = true;
	set_last_modified_time(FileAccess::get_modified_time(path));
#endif
	return OK;
}

VLScript *VLScript::find_class(const String &p_qualified_name) {
	String first = p_qualified_name.get_slice("::", 0);

	Vector<String> class_names;
	VLScript *result = nullptr;
	if (first.is_empty() || first == global_name) {
		class_names = p_qualified_name.split("::");
		result = this;
	} else if (p_qualified_name.begins_with(get_root_script()->path)) {
		// Script paths may contain "::" themselves: remove the path before splitting.
		class_names = p_qualified_name.replace_first(get_root_script()->path, "").split("::");
		result = get_root_script();
	} else if (HashMap<StringName, Ref<VLScript>>::Iterator E = subclasses.find(first)) {
		class_names = p_qualified_name.split("::");
		result = E->value.ptr();
	} else if (outer_script != nullptr) {
		return outer_script->find_class(p_qualified_name);
	} else {
		return nullptr;
	}

	for (int i = 1; result != nullptr && i < class_names.size(); i++) {
		if (HashMap<StringName, Ref<VLScript>>::Iterator E = result->subclasses.find(class_names[i])) {
			result = E->value.ptr();
		} else {
			result = nullptr;
		}
	}
	return result;
}

bool VLScript::has_class(const VLScript *p_script) {
	String fqn = p_script->fully_qualified_name;
	if (fully_qualified_name.is_empty() && fqn.get_slice("::", 0).is_empty()) {
		return p_script == this;
	} else if (fqn.begins_with(fully_qualified_name)) {
		return p_script == find_class(fqn.trim_prefix(fully_qualified_name));
	}
	return false;
}

bool VLScript::inherits_script(const Ref<Script> &p_script) const {
	Ref<VLScript> vls = p_script;
	if (vls.is_null()) {
		return false;
	}
	const VLScript *s = this;
	while (s) {
		if (s == p_script.ptr()) {
			return true;
		}
		s = s->base.ptr();
	}
	return false;
}

/* Documentation */

void VLScript::_add_doc(const DocData::ClassDoc &p_doc) {
	doc_class_name = p_doc.name;
	if (outer_script) {
		outer_script->_add_doc(p_doc);
		return;
	}
	for (int i = 0; i < docs.size(); i++) {
		if (docs[i].name == p_doc.name) {
			docs.remove_at(i);
			break;
		}
	}
	docs.append(p_doc);
}

void VLScript::_clear_doc() {
	doc_class_name = StringName();
	doc = DocData::ClassDoc();
	docs.clear();
}

/* Construction */

VLScript::VLScript() :
		script_list(this) {
	{
		VLScriptLanguage *lang = VLScriptLanguage::get_singleton();
		if (lang) {
			MutexLock lock(lang->mutex);
			lang->script_list.add(&script_list);
		}
	}
	path = vformat("vlscript://%d.vl", get_instance_id());
}
