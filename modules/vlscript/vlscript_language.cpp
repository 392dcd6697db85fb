#include "modules/vlscript/vlscript.h"

#include "modules/vlscript/vlscript_cache.h"
#include "modules/vlscript/vlscript_parser.h"
#include "modules/vlscript/vlscript_runtime_host.h"
#include "modules/vlscript/vlscript_warning.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/core_constants.h"
#include "core/debugger/engine_debugger.h"
#include "core/debugger/script_debugger.h"
#include "core/object/callable_method_pointer.h"
#include "core/object/class_db.h"

#include <cmath>
#include <limits>

/* Native class wrapper */

VLScriptNativeClass::VLScriptNativeClass(const StringName &p_name) {
	name = p_name;
}

bool VLScriptNativeClass::_get(const StringName &p_name, Variant &r_ret) const {
	bool ok = false;
	int64_t v = ClassDB::get_integer_constant(name, p_name, &ok);
	if (ok) {
		r_ret = v;
		return true;
	}
	MethodBind *method = ClassDB::get_method(name, p_name);
	if (method && method->is_static()) {
		// Static methods are reachable as callables on the class value.
		r_ret = Callable(const_cast<VLScriptNativeClass *>(this), p_name);
		return true;
	}
	return false;
}

void VLScriptNativeClass::_bind_methods() {
	ClassDB::bind_method(D_METHOD("new"), &VLScriptNativeClass::_new);
}

Variant VLScriptNativeClass::_new() {
	Object *o = instantiate();
	ERR_FAIL_NULL_V_MSG(o, Variant(), "Class type: '" + String(name) + "' is not instantiable.");

	RefCounted *rc = Object::cast_to<RefCounted>(o);
	if (rc) {
		return Ref<RefCounted>(rc);
	}
	return o;
}

Object *VLScriptNativeClass::instantiate() {
	return ClassDB::instantiate_no_placeholders(name);
}

Variant VLScriptNativeClass::callp(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	if (p_method == SNAME("new")) {
		// Constructor.
		return Object::callp(p_method, p_args, p_argcount, r_error);
	}
	MethodBind *method = ClassDB::get_method(name, p_method);
	if (method && method->is_static()) {
		// Native static method.
		return method->call(nullptr, p_args, p_argcount, r_error);
	}

	r_error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND;
	return Variant();
}

/* Language object */

VLScriptLanguage *VLScriptLanguage::singleton = nullptr;

thread_local int VLScriptLanguage::_debug_parse_err_line = -1;
thread_local String VLScriptLanguage::_debug_parse_err_file;
thread_local String VLScriptLanguage::_debug_error;
thread_local VLScriptLanguage::CallLevel *VLScriptLanguage::_call_stack = nullptr;
thread_local uint32_t VLScriptLanguage::_call_stack_size = 0;

String VLScriptLanguage::get_name() const {
	return "VLScript";
}

String VLScriptLanguage::get_type() const {
	return "VLScript";
}

String VLScriptLanguage::get_extension() const {
	return "vl";
}

void VLScriptLanguage::_add_global(const StringName &p_name, const Variant &p_value) {
	if (global_map.has(p_name)) {
		// Overwriting an existing slot.
		global_array_values.write[global_map[p_name]] = p_value;
		global_array = global_array_values.ptrw();
		return;
	}

	if (global_array_free_slots.size()) {
		int slot = global_array_free_slots[global_array_free_slots.size() - 1];
		global_array_free_slots.resize(global_array_free_slots.size() - 1);
		global_map[p_name] = slot;
		global_array_values.write[slot] = p_value;
		global_array = global_array_values.ptrw();
	} else {
		global_map[p_name] = global_array_values.size();
		global_array_values.push_back(p_value);
		global_array = global_array_values.ptrw();
	}
}

void VLScriptLanguage::_remove_global(const StringName &p_name) {
	HashMap<StringName, int>::Iterator E = global_map.find(p_name);
	if (!E) {
		return;
	}
	global_array_free_slots.push_back(E->value);
	global_array_values.write[E->value] = Variant();
	global_array = global_array_values.ptrw();
	global_map.erase(p_name);
}

void VLScriptLanguage::add_global_constant(const StringName &p_variable, const Variant &p_value) {
	_add_global(p_variable, p_value);
}

void VLScriptLanguage::add_named_global_constant(const StringName &p_name, const Variant &p_value) {
	named_globals[p_name] = p_value;
}

Variant VLScriptLanguage::get_any_global_constant(const StringName &p_name) {
	if (named_globals.has(p_name)) {
		return named_globals[p_name];
	}
	if (global_map.has(p_name)) {
		return global_array_values[global_map[p_name]];
	}
	ERR_FAIL_V_MSG(Variant(), vformat("Could not find any global constant with name: %s.", p_name));
}

void VLScriptLanguage::remove_named_global_constant(const StringName &p_name) {
	ERR_FAIL_COND(!named_globals.has(p_name));
	named_globals.erase(p_name);
}

void VLScriptLanguage::init() {
	// Engine constants.
	for (int i = 0; i < CoreConstants::get_global_constant_count(); i++) {
		_add_global(StringName(CoreConstants::get_global_constant_name(i)), CoreConstants::get_global_constant_value(i));
	}

	_add_global(StringName("PI"), Math_PI);
	_add_global(StringName("TAU"), Math_TAU);
	_add_global(StringName("INF"), std::numeric_limits<double>::infinity());
	_add_global(StringName("NAN"), std::numeric_limits<double>::quiet_NaN());

	// Engine classes.
	LocalVector<StringName> class_list;
	ClassDB::get_class_list(class_list);
	for (const StringName &class_name : class_list) {
		if (global_map.has(class_name)) {
			continue;
		}
		Ref<VLScriptNativeClass> nc = memnew(VLScriptNativeClass(class_name));
		_add_global(class_name, nc);
	}

	// Engine singletons.
	List<Engine::Singleton> singletons;
	Engine::get_singleton()->get_singletons(&singletons);
	for (const Engine::Singleton &E : singletons) {
		_add_global(E.name, E.ptr);
	}


	VLScriptParser::update_project_settings();
	ProjectSettings *ps = ProjectSettings::get_singleton();
	if (ps && !ps->is_connected("settings_changed", callable_mp_static(&VLScriptParser::update_project_settings))) {
		ps->connect("settings_changed", callable_mp_static(&VLScriptParser::update_project_settings));
	}
}

void VLScriptLanguage::finish() {
	if (finishing) {
		return;
	}
	finishing = true;

	// Clear the cache before parsing the script list.
	VLScriptCache::clear();

	// Break the reference cycles between scripts so that they are freed.
	SelfList<VLScript> *s;
	{
		MutexLock lock(mutex);
		s = script_list.first();
	}
	while (s) {
		// This ensures the current script is not released before we can check what's the next one.
		Ref<VLScript> scr;
		scr.reference_ptr(s->self());
		if (scr.is_null()) {
			MutexLock lock(mutex);
			s = s->next();
			continue;
		}
		for (KeyValue<StringName, VLScriptFunction *> &E : scr->member_functions) {
			VLScriptFunction *func = E.value;
			for (int i = 0; i < func->get_argument_types().size(); i++) {
				const_cast<VLScriptDataType &>(func->get_argument_types()[i]).script_type_ref = Ref<Script>();
			}
			const_cast<VLScriptDataType &>(func->get_return_type()).script_type_ref = Ref<Script>();
		}
		for (KeyValue<StringName, VLScript::MemberInfo> &E : scr->member_indices) {
			E.value.data_type.script_type_ref = Ref<Script>();
		}
		// Clear backup for scripts that could slip out of the cyclic reference check.
		scr->clear();

		MutexLock lock(mutex);
		s = s->next();
	}
	{
		MutexLock lock(mutex);
		while (SelfList<VLScript> *e = script_list.first()) {
			script_list.remove(e);
		}
	}

	finishing = false;
}

void VLScriptLanguage::add_orphan_subclass(const String &p_qualified_name, const ObjectID &p_subclass) {
	orphan_subclasses[p_qualified_name] = p_subclass;
}

Ref<VLScript> VLScriptLanguage::get_orphan_subclass(const String &p_qualified_name) {
	HashMap<String, ObjectID>::Iterator orphan_subclass_element = orphan_subclasses.find(p_qualified_name);
	if (!orphan_subclass_element) {
		return Ref<VLScript>();
	}
	ObjectID orphan_subclass = orphan_subclass_element->value;
	Object *obj = ObjectDB::get_instance(orphan_subclass);
	orphan_subclasses.remove(orphan_subclass_element);
	if (!obj) {
		return Ref<VLScript>();
	}
	return Ref<VLScript>(Object::cast_to<VLScript>(obj));
}

Ref<VLScript> VLScriptLanguage::get_script_by_fully_qualified_name(const String &p_name) {
	{
		MutexLock lock(mutex);
		SelfList<VLScript> *elem = script_list.first();
		while (elem) {
			VLScript *scr = elem->self();
			if (scr->fully_qualified_name == p_name) {
				// Skip scripts that are already on their way out.
				Ref<VLScript> ref;
				ref.reference_ptr(scr);
				if (ref.is_valid()) {
					return ref;
				}
			}
			elem = elem->next();
		}
	}

	Ref<VLScript> scr;
	scr.instantiate();
	scr->fully_qualified_name = p_name;
	return scr;
}

/* Editor-facing defaults */

Vector<String> VLScriptLanguage::get_comment_delimiters() const {
	return { "#" };
}

Vector<String> VLScriptLanguage::get_doc_comment_delimiters() const {
	return { "##" };
}

Vector<String> VLScriptLanguage::get_string_delimiters() const {
	return { "\" \"", "' '", "\"\"\" \"\"\"", "''' '''" };
}

bool VLScriptLanguage::validate(const String &p_script, const String &p_path, List<String> *r_functions, List<ScriptLanguage::ScriptError> *r_errors, List<ScriptLanguage::Warning> *r_warnings, HashSet<int> *r_safe_lines) const {
	VLScriptParser parser;
	Error err = parser.parse(p_script, p_path, false);
	if (err != OK && r_errors) {
		for (const VLScriptParser::ParserError &pe : parser.get_errors()) {
			ScriptLanguage::ScriptError e;
			e.path = p_path;
			e.line = pe.line;
			e.column = pe.column;
			e.message = pe.message;
			r_errors->push_back(e);
		}
	}
	return err == OK;
}

Script *VLScriptLanguage::create_script() const {
	return memnew(VLScript);
}

int VLScriptLanguage::find_function(const String &p_function, const String &p_code) const {
	Vector<String> lines = p_code.split("\n");
	for (int i = 0; i < lines.size(); i++) {
		String line = lines[i].strip_edges();
		if (line.begins_with("func ") || line.begins_with("static func ")) {
			String rest = line.substr(line.find("func ") + 5).strip_edges();
			if (rest.get_slice("(", 0).strip_edges() == p_function) {
				return i + 1;
			}
		}
	}
	return -1;
}

String VLScriptLanguage::make_function(const String &p_class, const String &p_name, const PackedStringArray &p_args) const {
	String s = "func " + p_name + "(";
	for (int i = 0; i < p_args.size(); i++) {
		if (i > 0) {
			s += ", ";
		}
		s += p_args[i].get_slice(":", 0);
	}
	s += "):\n\tpass # Replace with function body.\n";
	return s;
}

void VLScriptLanguage::auto_indent_code(String &p_code, int p_from_line, int p_to_line) const {
}

void VLScriptLanguage::get_recognized_extensions(List<String> *p_extensions) const {
	p_extensions->push_back("vl");
}

void VLScriptLanguage::get_public_functions(List<MethodInfo> *p_functions) const {
}

void VLScriptLanguage::get_public_constants(List<Pair<String, Variant>> *p_constants) const {
	p_constants->push_back(Pair<String, Variant>("PI", Math_PI));
	p_constants->push_back(Pair<String, Variant>("TAU", Math_TAU));
	p_constants->push_back(Pair<String, Variant>("INF", std::numeric_limits<double>::infinity()));
	p_constants->push_back(Pair<String, Variant>("NAN", std::numeric_limits<double>::quiet_NaN()));
}

void VLScriptLanguage::get_public_annotations(List<MethodInfo> *p_annotations) const {
}

String VLScriptLanguage::debug_parse_stack_level_expression(int p_level, const String &p_expression, int p_max_subitems, int p_max_depth) {
	return "";
}

/* Construction */

VLScriptLanguage::VLScriptLanguage() {
	strings._init = StringName("_init");
	strings._static_init = StringName("_static_init");
	strings._notification = StringName("_notification");
	strings._set = StringName("_set");
	strings._get = StringName("_get");
	strings._get_property_list = StringName("_get_property_list");
	strings._validate_property = StringName("_validate_property");
	strings._property_can_revert = StringName("_property_can_revert");
	strings._property_get_revert = StringName("_property_get_revert");
	strings._script_source = StringName("script/source");

	ERR_FAIL_COND(singleton);
	singleton = this;

	runtime_host = vlscript_create_runtime_host(this);
	VLScriptRuntimeHost::singleton = runtime_host;

	_debug_parse_err_line = -1;
	_debug_parse_err_file = "";

	if (ProjectSettings::get_singleton()) {
		max_call_stack = GLOBAL_DEF_RST(PropertyInfo(Variant::INT, "debug/settings/vlscript/max_call_stack", PROPERTY_HINT_RANGE, "512," + itos(2047) + ",1"), 1024);
		track_call_stack = GLOBAL_DEF_RST("debug/settings/vlscript/always_track_call_stacks", false);
		track_locals = GLOBAL_DEF_RST("debug/settings/vlscript/always_track_local_variables", false);

		GLOBAL_DEF("debug/vlscript/warnings/enable", true);
		Dictionary rules;
		rules["res://addons"] = 0;
		GLOBAL_DEF(PropertyInfo(Variant::DICTIONARY, "debug/vlscript/warnings/directory_rules", PROPERTY_HINT_TYPE_STRING, vformat("%d/%d:;%d/%d:Exclude,Include", Variant::STRING, PROPERTY_HINT_DIR, Variant::INT, PROPERTY_HINT_ENUM)), rules);
		for (int i = 0; i < (int)VLScriptWarning::WARNING_MAX; i++) {
			const VLScriptWarning::Code code = (VLScriptWarning::Code)i;
			const bool internal = i >= 45;
			_GLOBAL_DEF(PropertyInfo(Variant::INT, VLScriptWarning::get_setting_path_from_code(code), PROPERTY_HINT_ENUM, "Ignore,Warn,Error"), (int)VLScriptWarning::default_warning_levels[i], false, false, false, internal);
		}
		GLOBAL_DEF("debug/vlscript/warnings/renamed_in_vorel_4_hint", true);
	}

	// Keep a clamp here too: a bad setting must not disable the depth limit.
	max_call_stack = CLAMP(max_call_stack, 512u, 2047u);
	track_call_stack = true;
#ifdef DEBUG_ENABLED
	track_locals = track_locals || EngineDebugger::is_active();
#endif
}

VLScriptLanguage::~VLScriptLanguage() {
	if (singleton == this) {
		singleton = nullptr;
	}
	if (runtime_host) {
		if (VLScriptRuntimeHost::singleton == runtime_host) {
			VLScriptRuntimeHost::singleton = nullptr;
		}
		vlscript_free_runtime_host(runtime_host);
	}
}

/* Helpers of the interpreter */

String _get_element_type(Variant::Type p_builtin_type, const StringName &p_native_type, const Ref<Script> &p_script_type) {
	if (p_script_type.is_valid() && p_script_type->is_valid()) {
		return VLScript::debug_get_script_name(p_script_type);
	} else if (p_native_type != StringName()) {
		return p_native_type.operator String();
	}
	return Variant::get_type_name(p_builtin_type);
}

bool _profile_count_as_native(const Object *p_base_obj, const StringName &p_methodname) {
	if (!p_base_obj) {
		return false;
	}
	StringName cname = p_base_obj->get_class_name();
	if ((p_methodname == SNAME("new") && cname == SNAME("VLScript")) || p_methodname == SNAME("call")) {
		return false;
	}
	return ClassDB::class_exists(cname) && ClassDB::has_method(cname, p_methodname, false);
}
