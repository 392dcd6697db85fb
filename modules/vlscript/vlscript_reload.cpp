#include "modules/vlscript/vlscript.h"
#include "modules/vlscript/vlscript_method_epoch.h"

#include "modules/vlscript/vlscript_analyzer.h"
#include "modules/vlscript/vlscript_cache.h"
#include "modules/vlscript/vlscript_compiler.h"
#include "modules/vlscript/vlscript_parser.h"

#include "core/config/engine.h"
#include "core/debugger/engine_debugger.h"
#include "core/debugger/script_debugger.h"
#include "core/io/resource_loader.h"
#include "core/object/class_db.h"
#include "core/os/os.h"
#include "core/os/thread.h"
#include "core/templates/hashfuncs.h"

/* Reload */

bool VLScript::is_valid() const {
	if (!valid) {
		return false;
	}
	// A script being compiled (with its inner classes) is ready only for the thread that compiles it.
	const VLScript *root = this;
	while (root->outer_script) {
		root = root->outer_script;
	}
	const uint64_t compiler = root->compiling_thread.load(std::memory_order_acquire);
	return compiler == 0 || compiler == Thread::get_caller_id();
}

static uint32_t _binary_tokens_hash(const Vector<uint8_t> &p_tokens) {
	uint32_t hash = 5381;
	for (int i = 0; i < p_tokens.size(); i++) {
		hash = (hash * 33) ^ p_tokens[i];
	}
	return hash;
}

static void _report_script_error(const String &p_path, int p_line, const String &p_message) {
	_err_print_error("VLScript::reload", p_path.is_empty() ? "built-in" : p_path.utf8().get_data(), p_line, p_message, false, ERR_HANDLER_SCRIPT);
}

Error VLScript::reload(bool p_keep_state) {
	if (reloading && compiling_thread.load(std::memory_order_acquire) == Thread::get_caller_id()) {
		// Re-entry from the reload that runs on this thread.
		return OK;
	}

	// One compilation at a time in the whole process: compiling reads and writes
	// other scripts through the cache, whose lock this is.
	VLScriptCacheLock compile_lock;
	while (reloading) {
		// Another thread compiles this script and waits for pool tasks with the
		// cache handed over: let it finish rather than report a half-compiled script.
		const MutexLock<BinaryMutex> &guard = VLScriptCacheLock::get_held_guard();
		guard.temp_unlock();
		OS::get_singleton()->delay_usec(100);
		guard.temp_relock();
	}
	reloading = true;
	compiling_thread.store(Thread::get_caller_id(), std::memory_order_release);

	struct ReloadGuard {
		VLScript *script;
		~ReloadGuard() {
			script->reloading = false;
			script->compiling_thread.store(0, std::memory_order_release);
		}
	} guard{ this };

	bool has_instances;
	{
		VLScriptLanguageLock lock;
		has_instances = instances.size();
	}
	ERR_FAIL_COND_V_MSG(!p_keep_state && has_instances, ERR_ALREADY_IN_USE, "Cannot reload script while instances exist.");

	String source_path = path;
	if (source_path.is_empty()) {
		source_path = get_path();
	}
	if (!source_path.is_empty()) {
		if (VLScriptCache::get_cached_script(source_path).is_null()) {
			if (VLScriptCache::get_singleton()) {
				VLScriptCache::get_singleton()->shallow_scripts[source_path] = Ref<VLScript>(this);
			}
		}
		if (VLScriptCache::has_parser(source_path)) {
			Error err = OK;
			Ref<VLScriptParserRef> parser_ref = VLScriptCache::get_parser(source_path, VLScriptParserRef::EMPTY, err);
			if (parser_ref.is_valid()) {
				uint32_t source_hash = binary_tokens.is_empty() ? source.hash() : _binary_tokens_hash(binary_tokens);
				if (parser_ref->get_source_hash() != source_hash) {
					VLScriptCache::remove_parser(source_path);
				}
			}
		}
	}

	bool can_run = ScriptServer::is_scripting_enabled() || is_tool();

	if (p_keep_state && can_run && is_valid()) {
		_save_old_static_data();
	}

	valid = false;
	vlscript_methods_changed();
	VLScriptParser parser;
	Error err;
	if (!binary_tokens.is_empty()) {
		err = parser.parse_binary(binary_tokens, path);
	} else {
		err = parser.parse(source, path, false);
	}
	if (err) {
		const VLScriptParser::ParserError &first = parser.get_errors().front()->get();
		if (EngineDebugger::is_active()) {
			VLScriptLanguage::get_singleton()->debug_break_parse(_get_debug_path(), first.line, "Parser Error: " + first.message);
		}
		_report_script_error(path, first.line, "Parse Error: " + first.message);
		return ERR_PARSE_ERROR;
	}

	VLScriptAnalyzer analyzer(&parser);
	err = analyzer.analyze();
	if (err) {
		if (EngineDebugger::is_active() && !parser.get_errors().is_empty()) {
			const VLScriptParser::ParserError &first = parser.get_errors().front()->get();
			VLScriptLanguage::get_singleton()->debug_break_parse(_get_debug_path(), first.line, "Parser Error: " + first.message);
		}
		for (const VLScriptParser::ParserError &e : parser.get_errors()) {
			_report_script_error(path, e.line, "Parse Error: " + e.message);
		}
		return ERR_PARSE_ERROR;
	}

	can_run = ScriptServer::is_scripting_enabled() || parser.is_tool();

	VLScriptCompiler compiler;
	err = compiler.compile(&parser, this, p_keep_state);
	if (err) {
		const String compile_error = compiler.get_error();
		const int compile_error_line = compiler.get_error_line();
		_report_script_error(path, compile_error_line, "Compile Error: " + compile_error);
		if (can_run) {
			if (EngineDebugger::is_active()) {
				VLScriptLanguage::get_singleton()->debug_break_parse(_get_debug_path(), compile_error_line, "Parser Error: " + compile_error);
			}
			return ERR_COMPILATION_FAILED;
		}
		return err;
	}

	if (EngineDebugger::is_active()) {
		for (const VLScriptWarning &warning : parser.get_warnings()) {
			String warning_path = get_script_path();
			EngineDebugger::get_script_debugger()->send_error("VLScript::reload", warning_path, warning.start_line, warning.get_name(), warning.get_message(), false, ERR_HANDLER_WARNING, Vector<ScriptLanguage::StackInfo>());
		}
	}

	if (can_run) {
		err = _static_init();
		if (err) {
			return err;
		}
	}

	if (can_run && p_keep_state) {
		_restore_old_static_data();
	}

	if (p_keep_state) {
		// Update the properties in the inspector.
		update_exports();
	}

	return OK;
}

Error VLScript::_static_init() {
	if (likely(valid) && static_initializer) {
		Callable::CallError call_err;
		static_initializer->call(nullptr, nullptr, 0, call_err);
		if (call_err.error != Callable::CallError::CALL_OK) {
			return ERR_CANT_CREATE;
		}
	}
	Error err = OK;
	for (KeyValue<StringName, Ref<VLScript>> &inner : subclasses) {
		err = inner.value->_static_init();
		if (err) {
			break;
		}
	}
	return err;
}

void VLScript::_static_default_init() {
	MutexLock lock(static_variables_mutex);
	for (const KeyValue<StringName, MemberInfo> &E : static_variables_indices) {
		const VLScriptDataType &type = E.value.data_type;
		if (type.kind != VLScriptDataType::BUILTIN) {
			continue;
		}
		ERR_CONTINUE(E.value.index < 0 || E.value.index >= static_variables.size());
		if (type.builtin_type == Variant::ARRAY && type.has_container_element_type(0)) {
			const VLScriptDataType element_type = type.get_container_element_type(0);
			Array default_value;
			default_value.set_typed(element_type.builtin_type, element_type.native_type, element_type.script_type_ref.is_valid() ? Variant(element_type.script_type_ref) : Variant(element_type.script_type));
			static_variables.write[E.value.index] = default_value;
		} else if (type.builtin_type == Variant::DICTIONARY && type.has_container_element_types()) {
			const VLScriptDataType key_type = type.get_container_element_type_or_variant(0);
			const VLScriptDataType value_type = type.get_container_element_type_or_variant(1);
			Dictionary default_value;
			default_value.set_typed(key_type.builtin_type, key_type.native_type, key_type.script_type_ref.is_valid() ? Variant(key_type.script_type_ref) : Variant(key_type.script_type), value_type.builtin_type, value_type.native_type, value_type.script_type_ref.is_valid() ? Variant(value_type.script_type_ref) : Variant(value_type.script_type));
			static_variables.write[E.value.index] = default_value;
		} else {
			Variant default_value;
			Callable::CallError cerr;
			Variant::construct(type.builtin_type, default_value, nullptr, 0, cerr);
			static_variables.write[E.value.index] = default_value;
		}
	}
}

void VLScript::_save_old_static_data() {
	{
		MutexLock lock(static_variables_mutex);
		saved_static_variables_indices = static_variables_indices;
		saved_static_variables = static_variables;
	}
	for (KeyValue<StringName, Ref<VLScript>> &inner : subclasses) {
		inner.value->_save_old_static_data();
	}
}

void VLScript::_restore_old_static_data() {
	{
		MutexLock lock(static_variables_mutex);
		for (KeyValue<StringName, MemberInfo> &E : saved_static_variables_indices) {
			HashMap<StringName, MemberInfo>::Iterator F = static_variables_indices.find(E.key);
			if (!F) {
				continue;
			}
			if (E.value.index < 0 || E.value.index >= saved_static_variables.size() || F->value.index < 0 || F->value.index >= static_variables.size()) {
				continue;
			}
			// A value that no longer fits the declared type keeps the new initial value.
			Variant value;
			if (VLScriptInstance::_coerce_to_member_type(F->value, saved_static_variables[E.value.index], value)) {
				static_variables.write[F->value.index] = value;
			}
		}
		saved_static_variables_indices.clear();
		saved_static_variables.clear();
	}
	for (KeyValue<StringName, Ref<VLScript>> &inner : subclasses) {
		inner.value->_restore_old_static_data();
	}
}

/* Clearing and destruction */

void VLScript::_save_orphaned_subclasses() {
	struct ClassRefWithName {
		ObjectID id;
		String fully_qualified_name;
	};
	Vector<ClassRefWithName> weak_subclasses;
	for (KeyValue<StringName, Ref<VLScript>> &E : subclasses) {
		E.value->outer_script = nullptr;
		weak_subclasses.push_back({ E.value->get_instance_id(), E.value->fully_qualified_name });
	}

	subclasses.clear();
	constants.clear();

	VLScriptLanguage *lang = VLScriptLanguage::get_singleton();
	for (const ClassRefWithName &subclass : weak_subclasses) {
		Object *obj = ObjectDB::get_instance(subclass.id);
		if (!obj || !lang) {
			continue;
		}
		lang->add_orphan_subclass(subclass.fully_qualified_name, subclass.id);
	}
}

void VLScript::clear() {
	if (clearing) {
		return;
	}
	clearing = true;

	{
		MutexLock lock(updatable_func_ptrs_mutex);
		for (UpdatableFuncPtr *updatable : updatable_func_ptrs) {
			updatable->ptr = nullptr;
		}
	}

	RBSet<VLScriptFunction *> functions;
	for (const KeyValue<StringName, VLScriptFunction *> &E : member_functions) {
		functions.insert(E.value);
	}
	member_functions.clear();
	vlscript_methods_changed();
	initializer = nullptr;

	for (KeyValue<StringName, MemberInfo> &E : member_indices) {
		E.value.data_type.script_type_ref = Ref<Script>();
	}
	member_indices.clear();
	{
		MutexLock lock(static_variables_mutex);
		static_variables.clear();
	}
	static_variables_indices.clear();

	if (implicit_initializer) {
		functions.insert(implicit_initializer);
		implicit_initializer = nullptr;
	}
	if (implicit_ready) {
		functions.insert(implicit_ready);
		implicit_ready = nullptr;
	}
	if (static_initializer) {
		functions.insert(static_initializer);
		static_initializer = nullptr;
	}

	_save_orphaned_subclasses();

#ifdef TOOLS_ENABLED
	if (outer_script != nullptr) {
		_clear_doc();
	}
#endif

	for (VLScriptFunction *E : functions) {
		VLScriptFunction::release(E);
	}
}

void VLScript::_cancel_pending_states(SelfList<VLScriptFunctionState>::List &p_states, bool p_warn) {
	while (SelfList<VLScriptFunctionState> *E = p_states.first()) {
		// Unlink first: clearing the stack may free the state, which would unlink it again.
		p_states.remove(E);
		VLScriptFunctionState *state = E->self();
		if (p_warn) {
			WARN_PRINT("Canceling suspended execution of \"" + state->get_readable_function() + "\" due to a script reload.");
		}
		ObjectID state_id = state->get_instance_id();
		state->_clear_connections();
		if (ObjectDB::get_instance(state_id)) {
			state->_clear_stack();
		}
	}
}

void VLScript::cancel_pending_functions(bool p_warn) {
	VLScriptLanguageLock lock;
	_cancel_pending_states(pending_function_states, p_warn);
}

VLScript::~VLScript() {
	if (destructing) {
		return;
	}
	destructing = true;

	if (is_print_verbose_enabled()) {
		MutexLock lock(updatable_func_ptrs_mutex);
		if (!updatable_func_ptrs.is_empty()) {
			print_line(vformat("VLScript: %d orphaned lambdas becoming invalid at destruction of script '%s'.", updatable_func_ptrs.size(), fully_qualified_name));
		}
	}

	clear();
	cancel_pending_functions(false);

	{
		// Lambdas outlive their script: their handles let go of it here, so
		// that freeing them later touches nothing of the script.
		MutexLock lock(updatable_func_ptrs_mutex);
		for (UpdatableFuncPtr *updatable : updatable_func_ptrs) {
			updatable->ptr = nullptr;
			updatable->script = nullptr;
			updatable->list_element = nullptr;
		}
		updatable_func_ptrs.clear();
	}

	VLScriptLanguage *lang = VLScriptLanguage::get_singleton();
	if (lang) {
		MutexLock lock(lang->mutex);
		if (script_list.in_list()) {
			lang->script_list.remove(&script_list);
		}
	}
}

/* Editor exports and placeholders */

#ifdef TOOLS_ENABLED
static Vector<VLScript *> _exports_visited;

static Variant _variable_default_value(const VLScriptParser::VariableNode *p_variable) {
	if (p_variable->initializer && p_variable->initializer->is_constant) {
		return p_variable->initializer->reduced_value;
	}
	Variant result;
	const VLScriptParser::DataType &type = p_variable->get_datatype();
	if (type.kind == VLScriptParser::DataType::BUILTIN) {
		Callable::CallError ce;
		Variant::construct(type.builtin_type, result, nullptr, 0, ce);
	}
	return result;
}
#endif

bool VLScript::_update_exports(bool *r_err, bool p_recursive_call, PlaceHolderScriptInstance *p_instance_to_update, bool p_base_exports_changed) {
#ifdef TOOLS_ENABLED
	if (!p_recursive_call) {
		_exports_visited.clear();
	}
	_exports_visited.push_back(this);

	bool changed = p_base_exports_changed;

	if (source_changed) {
		source_changed = false;
		changed = true;

		VLScriptParser parser;
		VLScriptAnalyzer analyzer(&parser);
		Error err = parser.parse(source, path, false);
		if (err == OK && analyzer.analyze() == OK) {
			const VLScriptParser::ClassNode *c = parser.get_tree();

			if (base_cache.is_valid()) {
				base_cache->inheriters_cache.erase(get_instance_id());
				base_cache = Ref<VLScript>();
			}

			VLScriptParser::DataType base_type = parser.get_tree()->base_type;
			if (base_type.kind == VLScriptParser::DataType::CLASS && base_type.class_type != nullptr) {
				Error cache_err = OK;
				Ref<VLScript> bf = VLScriptCache::get_full_script(base_type.script_path, cache_err, path);
				if (cache_err == OK && bf.is_valid()) {
					VLScript *found = bf->find_class(base_type.class_type->qualified_name);
					if (found) {
						base_cache = Ref<VLScript>(found);
						base_cache->inheriters_cache.insert(get_instance_id());
					}
				}
			}

			exported_members_cache.clear();
			exported_defaults_cache.clear();
			signals.clear();
			exported_members_cache.push_back(get_class_category());

			for (int i = 0; i < c->members.size(); i++) {
				const VLScriptParser::ClassNode::Member &member = c->members[i];
				switch (member.type) {
					case VLScriptParser::ClassNode::Member::MEMBER_VARIABLE: {
						if (!member.variable->exported) {
							continue;
						}
						exported_members_cache.push_back(member.variable->export_info);
						exported_defaults_cache[member.variable->identifier->name] = _variable_default_value(member.variable);
					} break;
					case VLScriptParser::ClassNode::Member::MEMBER_SIGNAL: {
						signals[member.signal->identifier->name] = member.signal->method_info;
					} break;
					case VLScriptParser::ClassNode::Member::MEMBER_GROUP: {
						exported_members_cache.push_back(member.annotation->export_info);
					} break;
					default:
						break;
				}
			}
		} else {
			placeholder_fallback_enabled = true;
			return false;
		}
	} else if (placeholder_fallback_enabled) {
		return false;
	}

	placeholder_fallback_enabled = false;

	if (base_cache.is_valid() && base_cache->is_valid()) {
		for (int i = 0; i < _exports_visited.size(); i++) {
			if (_exports_visited[i] == base_cache.ptr()) {
				if (r_err) {
					*r_err = true;
				}
				valid = false;
				base_cache->valid = false;
				vlscript_methods_changed();
				base_cache->inheriters_cache.clear();
				base_cache.unref();
				base.unref();
				_exports_visited.clear();
				ERR_FAIL_V_MSG(false, "Cyclic inheritance in script class.");
			}
		}
		if (base_cache->_update_exports(r_err, true)) {
			if (r_err && *r_err) {
				return false;
			}
			changed = true;
		}
	}

	if ((changed || p_instance_to_update) && placeholders.size()) {
		HashMap<StringName, Variant> values;
		List<PropertyInfo> propnames;
		_update_exports_values(values, propnames);

		if (changed) {
			for (PlaceHolderScriptInstance *E : placeholders) {
				E->update(propnames, values);
			}
		} else {
			p_instance_to_update->update(propnames, values);
		}
	}

	return changed;
#else
	return false;
#endif
}

void VLScript::_update_exports_values(HashMap<StringName, Variant> &values, List<PropertyInfo> &propnames) {
#ifdef TOOLS_ENABLED
	for (const KeyValue<StringName, Variant> &E : exported_defaults_cache) {
		values[E.key] = E.value;
	}
	for (const PropertyInfo &E : exported_members_cache) {
		propnames.push_back(E);
	}
	if (base_cache.is_valid()) {
		base_cache->_update_exports_values(values, propnames);
	}
#endif
}

void VLScript::_update_exports_down(bool p_base_exports_changed) {
	bool cyclic_error = false;
	bool changed = _update_exports(&cyclic_error, false, nullptr, p_base_exports_changed);

	if (cyclic_error) {
		return;
	}

#ifdef TOOLS_ENABLED
	HashSet<ObjectID> copy = inheriters_cache;
	for (const ObjectID &E : copy) {
		Object *id = ObjectDB::get_instance(E);
		VLScript *s = Object::cast_to<VLScript>(id);
		if (!s) {
			continue;
		}
		s->_update_exports_down(p_base_exports_changed || changed);
	}
#endif
}

void VLScript::update_exports() {
#ifdef TOOLS_ENABLED
	_update_exports_down(false);
#endif
}

bool VLScript::get_property_default_value(const StringName &p_property, Variant &r_value) const {
#ifdef TOOLS_ENABLED
	HashMap<StringName, Variant>::ConstIterator E = exported_defaults_cache.find(p_property);
	if (E) {
		r_value = E->value;
		return true;
	}
	if (base_cache.is_valid()) {
		return base_cache->get_property_default_value(p_property, r_value);
	}
#endif
	return false;
}

PlaceHolderScriptInstance *VLScript::placeholder_instance_create(Object *p_this) {
#ifdef TOOLS_ENABLED
	PlaceHolderScriptInstance *si = memnew(PlaceHolderScriptInstance(VLScriptLanguage::get_singleton(), Ref<Script>(this), p_this));
	placeholders.insert(si);
	_update_exports(nullptr, false, si);
	return si;
#else
	return nullptr;
#endif
}

void VLScript::_placeholder_erased(PlaceHolderScriptInstance *p_placeholder) {
	placeholders.erase(p_placeholder);
}
