#include "core/object/script_language.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/io/resource_loader.h"
#include "core/object/class_db.h"
#include "core/object/script_backtrace.h"

#include <algorithm>

/*************************************************************************/
/*  ScriptServer                                                         */
/*************************************************************************/

ScriptLanguage *ScriptServer::_languages[MAX_LANGUAGES];
std::atomic<int> ScriptServer::_language_count{ 0 };
bool ScriptServer::languages_ready = false;
Mutex ScriptServer::languages_mutex;
thread_local bool ScriptServer::thread_entered = false;
bool ScriptServer::scripting_enabled = true;
bool ScriptServer::reload_scripts_on_save = false;
HashMap<StringName, ScriptServer::GlobalScriptClass> ScriptServer::global_classes;
HashMap<StringName, Vector<StringName>> ScriptServer::inheriters_cache;
bool ScriptServer::inheriters_cache_dirty = true;

// Set when the program's static objects are destroyed at exit: languages may
// be gone by then, so backtraces are no longer captured.
static bool is_program_exiting = false;

namespace {
struct ProgramExitGuard {
	~ProgramExitGuard() { is_program_exiting = true; }
};
ProgramExitGuard program_exit_guard;
} // namespace

void ScriptServer::set_scripting_enabled(bool p_enabled) {
	scripting_enabled = p_enabled;
}

bool ScriptServer::is_scripting_enabled() {
	return scripting_enabled;
}

ScriptLanguage *ScriptServer::get_language(int p_idx) {
	int _language_count = 0;
	{
		MutexLock lock(languages_mutex);
		_language_count = ScriptServer::_language_count.load(std::memory_order_relaxed);
		if (p_idx >= 0 && p_idx < _language_count) {
			return _languages[p_idx];
		}
	}
	// Reported outside the lock: the report path reads the languages too.
	ERR_FAIL_INDEX_V(p_idx, _language_count, nullptr);
	return nullptr;
}

ScriptLanguage *ScriptServer::get_language_for_extension(const String &p_extension) {
	MutexLock lock(languages_mutex);
	const int count = _language_count.load(std::memory_order_relaxed);
	for (int i = 0; i < count; i++) {
		if (_languages[i] && _languages[i]->get_extension() == p_extension) {
			return _languages[i];
		}
	}
	return nullptr;
}

Error ScriptServer::register_language(ScriptLanguage *p_language) {
	ERR_FAIL_NULL_V(p_language, ERR_INVALID_PARAMETER);
	// Checked under the lock, reported after it: the report path reads the
	// languages while the error handlers hold the global lock.
	int _language_count = 0;
	const ScriptLanguage *other_language = nullptr;
	{
		MutexLock lock(languages_mutex);
		_language_count = ScriptServer::_language_count.load(std::memory_order_relaxed);
		if (_language_count < MAX_LANGUAGES) {
			for (int i = 0; i < _language_count && !other_language; i++) {
				const ScriptLanguage *other = _languages[i];
				if (other->get_extension() == p_language->get_extension() || other->get_name() == p_language->get_name() || other->get_type() == p_language->get_type()) {
					other_language = other;
				}
			}
			if (!other_language) {
				_languages[_language_count] = p_language;
				ScriptServer::_language_count.store(_language_count + 1, std::memory_order_release);
				return OK;
			}
		}
	}
	ERR_FAIL_COND_V_MSG(_language_count >= MAX_LANGUAGES, ERR_UNAVAILABLE, "Script languages limit has been reach, cannot register more.");
	ERR_FAIL_COND_V_MSG(other_language->get_extension() == p_language->get_extension(), ERR_ALREADY_EXISTS, "A script language with extension '" + p_language->get_extension() + "' is already registered.");
	ERR_FAIL_COND_V_MSG(other_language->get_name() == p_language->get_name(), ERR_ALREADY_EXISTS, "A script language with name '" + p_language->get_name() + "' is already registered.");
	ERR_FAIL_COND_V_MSG(other_language->get_type() == p_language->get_type(), ERR_ALREADY_EXISTS, "A script language with type '" + p_language->get_type() + "' is already registered.");
	return ERR_ALREADY_EXISTS;
}

Error ScriptServer::unregister_language(const ScriptLanguage *p_language) {
	MutexLock lock(languages_mutex);
	const int count = _language_count.load(std::memory_order_relaxed);
	for (int i = 0; i < count; i++) {
		if (_languages[i] == p_language) {
			const int new_count = count - 1;
			if (i < new_count) {
				SWAP(_languages[i], _languages[new_count]);
			}
			_languages[new_count] = nullptr;
			_language_count.store(new_count, std::memory_order_release);
			return OK;
		}
	}
	return ERR_DOES_NOT_EXIST;
}

void ScriptServer::set_reload_scripts_on_save(bool p_enable) {
	reload_scripts_on_save = p_enable;
}

bool ScriptServer::is_reload_scripts_on_save_enabled() {
	return reload_scripts_on_save;
}

void ScriptServer::thread_enter() {
	if (thread_entered) {
		return;
	}

	MutexLock lock(languages_mutex);
	if (!languages_ready) {
		return; // Announced later, once the languages are up.
	}
	const int count = _language_count.load(std::memory_order_relaxed);
	for (int i = 0; i < count; i++) {
		_languages[i]->thread_enter();
	}

	thread_entered = true;
}

void ScriptServer::thread_exit() {
	if (!thread_entered) {
		return;
	}

	MutexLock lock(languages_mutex);
	if (!languages_ready) {
		return;
	}
	const int count = _language_count.load(std::memory_order_relaxed);
	for (int i = 0; i < count; i++) {
		_languages[i]->thread_exit();
	}

	thread_entered = false;
}

bool ScriptServer::thread_is_entered() {
	return thread_entered;
}

void ScriptServer::global_classes_clear() {
	global_classes.clear();
	inheriters_cache.clear();
}

void ScriptServer::add_global_class(const StringName &p_class, const StringName &p_base, const StringName &p_language, const String &p_path, bool p_is_abstract, bool p_is_tool) {
	ERR_FAIL_COND_MSG(p_class == p_base || (global_classes.has(p_base) && get_global_class_native_base(p_base) == p_class), "Cyclic inheritance in script class.");
	GlobalScriptClass *existing = global_classes.getptr(p_class);
	if (existing) {
		// Update only if the class changed.
		if (existing->base != p_base || existing->path != p_path || existing->language != p_language || existing->is_abstract != p_is_abstract || existing->is_tool != p_is_tool) {
			existing->base = p_base;
			existing->path = p_path;
			existing->language = p_language;
			existing->is_abstract = p_is_abstract;
			existing->is_tool = p_is_tool;
			inheriters_cache_dirty = true;
		}
	} else {
		GlobalScriptClass g;
		g.language = p_language;
		g.path = p_path;
		g.base = p_base;
		g.is_abstract = p_is_abstract;
		g.is_tool = p_is_tool;
		global_classes[p_class] = g;
		inheriters_cache_dirty = true;
	}
}

void ScriptServer::remove_global_class(const StringName &p_class) {
	global_classes.erase(p_class);
	inheriters_cache_dirty = true;
}

void ScriptServer::remove_global_class_by_path(const String &p_path) {
	for (const KeyValue<StringName, GlobalScriptClass> &kv : global_classes) {
		if (kv.value.path == p_path) {
			StringName name = kv.key;
			global_classes.erase(name);
			inheriters_cache_dirty = true;
			return;
		}
	}
}

bool ScriptServer::is_global_class(const StringName &p_class) {
	return global_classes.has(p_class);
}

StringName ScriptServer::get_global_class_language(const StringName &p_class) {
	ERR_FAIL_COND_V(!global_classes.has(p_class), StringName());
	return global_classes[p_class].language;
}

String ScriptServer::get_global_class_path(const String &p_class) {
	ERR_FAIL_COND_V(!global_classes.has(p_class), String());
	return global_classes[p_class].path;
}

StringName ScriptServer::get_global_class_base(const String &p_class) {
	ERR_FAIL_COND_V(!global_classes.has(p_class), StringName());
	return global_classes[p_class].base;
}

StringName ScriptServer::get_global_class_native_base(const String &p_class) {
	ERR_FAIL_COND_V(!global_classes.has(p_class), StringName());
	// A visited set keeps a cyclic chain of global classes from looping forever.
	HashSet<StringName> visited;
	visited.insert(p_class);
	StringName base = global_classes[p_class].base;
	while (global_classes.has(base)) {
		if (visited.has(base)) {
			ERR_FAIL_V_MSG(StringName(), "Cyclic inheritance in global script class '" + p_class + "'.");
		}
		visited.insert(base);
		base = global_classes[base].base;
	}
	return base;
}

bool ScriptServer::is_global_class_abstract(const String &p_class) {
	ERR_FAIL_COND_V(!global_classes.has(p_class), false);
	return global_classes[p_class].is_abstract;
}

bool ScriptServer::is_global_class_tool(const String &p_class) {
	ERR_FAIL_COND_V(!global_classes.has(p_class), false);
	return global_classes[p_class].is_tool;
}

void ScriptServer::get_global_class_list(LocalVector<StringName> &r_global_classes) {
	if (global_classes.is_empty()) {
		return;
	}
	const uint32_t start = r_global_classes.size();
	r_global_classes.reserve(start + global_classes.size());
	for (const KeyValue<StringName, GlobalScriptClass> &global_class : global_classes) {
		r_global_classes.push_back(global_class.key);
	}
	// Ordered by interned-name identity: stable within one run only.
	std::sort(r_global_classes.ptr() + start, r_global_classes.ptr() + r_global_classes.size());
}

void ScriptServer::get_inheriters_list(const StringName &p_base_type, List<StringName> *r_classes) {
	if (inheriters_cache_dirty) {
		inheriters_cache.clear();
		for (const KeyValue<StringName, GlobalScriptClass> &K : global_classes) {
			if (!inheriters_cache.has(K.value.base)) {
				inheriters_cache[K.value.base] = Vector<StringName>();
			}
			inheriters_cache[K.value.base].push_back(K.key);
		}
		for (KeyValue<StringName, Vector<StringName>> &K : inheriters_cache) {
			Vector<StringName> &names = K.value;
			std::sort(names.ptrw(), names.ptrw() + names.size(), [](const StringName &a, const StringName &b) {
				return StringName::AlphCompare::compare(a, b);
			});
		}
		inheriters_cache_dirty = false;
	}

	const Vector<StringName> *v = inheriters_cache.getptr(p_base_type);
	if (!v) {
		return;
	}
	for (int i = 0; i < v->size(); i++) {
		r_classes->push_back((*v)[i]);
	}
}

void ScriptServer::get_indirect_inheriters_list(const StringName &p_base_type, List<StringName> *r_classes) {
	// Depth-first, pre-order. A visited set keeps cyclic chains from looping forever.
	HashSet<StringName> visited;
	visited.insert(p_base_type);

	struct Walker {
		HashSet<StringName> &visited;
		List<StringName> *out;
		void walk(const StringName &p_base) {
			List<StringName> direct;
			get_inheriters_list(p_base, &direct);
			for (const StringName &name : direct) {
				if (visited.has(name)) {
					continue;
				}
				visited.insert(name);
				out->push_back(name);
				walk(name);
			}
		}
	} walker{ visited, r_classes };
	walker.walk(p_base_type);
}

Array ScriptServer::make_global_class_list(const Array &p_previous) {
	HashMap<StringName, String> class_icons;
	for (int i = 0; i < p_previous.size(); i++) {
		Dictionary d = p_previous[i];
		if (!d.has("class") || !d.has("icon")) {
			continue;
		}
		class_icons[d["class"]] = d["icon"];
	}

	LocalVector<StringName> gc;
	get_global_class_list(gc);
	Array gcarr;
	for (const StringName &class_name : gc) {
		const GlobalScriptClass &global_class = global_classes[class_name];
		Dictionary d;
		d["class"] = class_name;
		d["language"] = global_class.language;
		d["path"] = global_class.path;
		d["base"] = global_class.base;
		const String *icon = class_icons.getptr(class_name);
		d["icon"] = icon ? *icon : String();
		d["is_abstract"] = global_class.is_abstract;
		d["is_tool"] = global_class.is_tool;
		gcarr.push_back(d);
	}
	return gcarr;
}

void ScriptServer::save_global_classes() {
	ProjectSettings *ps = ProjectSettings::get_singleton();
	if (ps == nullptr) {
		return;
	}
	const Array list = make_global_class_list(ps->get_global_class_list());
	ps->store_global_class_list(list);
}

void ScriptServer::_add_global_classes_from_list(const Array &p_list) {
	for (int i = 0; i < p_list.size(); i++) {
		if (p_list[i].get_type() != Variant::DICTIONARY) {
			continue;
		}
		Dictionary c = p_list[i];
		if (!c.has("class") || !c.has("language") || !c.has("path") || !c.has("base") || !c.has("is_abstract") || !c.has("is_tool")) {
			continue;
		}
		add_global_class(c["class"], c["base"], c["language"], c["path"], c["is_abstract"], c["is_tool"]);
	}
}

Vector<Ref<ScriptBacktrace>> ScriptServer::capture_script_backtraces(bool p_include_variables) {
	if (is_program_exiting) {
		return Vector<Ref<ScriptBacktrace>>();
	}

	// The languages are read under the lock and asked outside it: a language
	// may take its own lock, under which it may report.
	ScriptLanguage *languages[MAX_LANGUAGES];
	int count = 0;
	{
		MutexLock lock(languages_mutex);
		if (!languages_ready) {
			return Vector<Ref<ScriptBacktrace>>();
		}
		count = _language_count.load(std::memory_order_relaxed);
		for (int i = 0; i < count; i++) {
			languages[i] = _languages[i];
		}
	}

	Vector<Ref<ScriptBacktrace>> result;
	result.resize(count);
	for (int i = 0; i < count; i++) {
		result.write[i].instantiate(languages[i], p_include_variables);
	}
	return result;
}

void ScriptServer::init_languages() {
	global_classes_clear();

	if (ProjectSettings *ps = ProjectSettings::get_singleton()) {
		// The list once kept as a setting is read once and dropped.
		if (ps->has_setting("_global_script_classes")) {
			_add_global_classes_from_list(ps->get_setting_with_override("_global_script_classes"));
			ps->clear("_global_script_classes");
		}
		_add_global_classes_from_list(ps->get_global_class_list());
	}

	LocalVector<ScriptLanguage *> langs;
	{
		MutexLock lock(languages_mutex);
		const int count = _language_count.load(std::memory_order_relaxed);
		for (int i = 0; i < count; i++) {
			if (_languages[i] && langs.find(_languages[i]) < 0) {
				langs.push_back(_languages[i]);
			}
		}
	}

	// Outside the lock: a language's init may query the registry.
	for (ScriptLanguage *E : langs) {
		E->init();
	}

	MutexLock lock(languages_mutex);
	languages_ready = true;
}

void ScriptServer::finish_languages() {
	LocalVector<ScriptLanguage *> langs;
	{
		MutexLock lock(languages_mutex);
		const int count = _language_count.load(std::memory_order_relaxed);
		for (int i = 0; i < count; i++) {
			if (_languages[i] && langs.find(_languages[i]) < 0) {
				langs.push_back(_languages[i]);
			}
		}
	}

	for (ScriptLanguage *E : langs) {
		E->finish();
	}

	{
		MutexLock lock(languages_mutex);
		languages_ready = false;
	}

	global_classes_clear();
}

bool ScriptServer::are_languages_initialized() {
	MutexLock lock(languages_mutex);
	return languages_ready;
}

/*************************************************************************/
/*  Script                                                               */
/*************************************************************************/

Script::Script() {
	_define_ancestry(AncestralClass::SCRIPT);
}

void Script::_notification(int p_what) {
}

void Script::_set_debugger_break_language() {
}

void Script::reload_from_file() {
	Ref<Script> rel = ResourceLoader::load(ResourceLoader::path_remap(get_path()), get_class(), ResourceFormatLoader::CACHE_MODE_IGNORE);
	if (rel.is_null()) {
		return;
	}

	set_source_code(rel->get_source_code());
	set_last_modified_time(rel->get_last_modified_time());

	if (rel->is_valid()) {
		if (Engine::get_singleton() && Engine::get_singleton()->is_editor_hint() && is_tool() && get_language()) {
			get_language()->reload_tool_script(this, true);
		} else {
			reload(true);
		}
	}
}

PropertyInfo Script::get_class_category() const {
	String path = get_path();
	String scr_name;

	if (is_built_in()) {
		if (get_name().is_empty()) {
			scr_name = "Built-in script";
		} else {
			scr_name = vformat("%s (%s)", get_name(), "Built-in");
		}
	} else {
		if (get_name().is_empty()) {
			scr_name = path.get_file();
		} else {
			scr_name = get_name();
		}
	}

	return PropertyInfo(Variant::NIL, scr_name, PROPERTY_HINT_NONE, path, PROPERTY_USAGE_CATEGORY);
}

int Script::get_script_method_argument_count(const StringName &p_method, bool *r_is_valid) const {
	MethodInfo mi = get_method_info(p_method);

	if (mi == MethodInfo()) {
		if (r_is_valid) {
			*r_is_valid = false;
		}
		return 0;
	}

	if (r_is_valid) {
		*r_is_valid = true;
	}
	return mi.arguments.size();
}

Variant Script::_get_property_default_value(const StringName &p_property) {
	Variant ret;
	get_property_default_value(p_property, ret);
	return ret;
}

TypedArray<Dictionary> Script::_get_script_property_list() {
	List<PropertyInfo> list;
	get_script_property_list(&list);
	return convert_property_list(&list);
}

TypedArray<Dictionary> Script::_get_script_method_list() {
	TypedArray<Dictionary> ret;
	List<MethodInfo> list;
	get_script_method_list(&list);
	for (const MethodInfo &E : list) {
		ret.append(Dictionary(E));
	}
	return ret;
}

TypedArray<Dictionary> Script::_get_script_signal_list() {
	TypedArray<Dictionary> ret;
	List<MethodInfo> list;
	get_script_signal_list(&list);
	for (const MethodInfo &E : list) {
		ret.append(Dictionary(E));
	}
	return ret;
}

Dictionary Script::_get_script_constant_map() {
	Dictionary ret;
	HashMap<StringName, Variant> map;
	get_constants(&map);
	for (const KeyValue<StringName, Variant> &E : map) {
		ret[E.key] = E.value;
	}
	return ret;
}

Variant Script::_get_rpc_config_bind() const {
	return get_rpc_config().duplicate(true);
}

void Script::_bind_methods() {
	ClassDB::bind_method(D_METHOD("can_instantiate"), &Script::can_instantiate);
	ClassDB::bind_method(D_METHOD("instance_has", "base_object"), &Script::instance_has);
	ClassDB::bind_method(D_METHOD("has_source_code"), &Script::has_source_code);
	ClassDB::bind_method(D_METHOD("get_source_code"), &Script::get_source_code);
	ClassDB::bind_method(D_METHOD("set_source_code", "source"), &Script::set_source_code);
	ClassDB::bind_method(D_METHOD("reload", "keep_state"), &Script::reload, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("get_base_script"), &Script::get_base_script);
	ClassDB::bind_method(D_METHOD("get_instance_base_type"), &Script::get_instance_base_type);
	ClassDB::bind_method(D_METHOD("get_global_name"), &Script::get_global_name);
	ClassDB::bind_method(D_METHOD("has_script_signal", "signal_name"), &Script::has_script_signal);
	ClassDB::bind_method(D_METHOD("get_script_property_list"), &Script::_get_script_property_list);
	ClassDB::bind_method(D_METHOD("get_script_method_list"), &Script::_get_script_method_list);
	ClassDB::bind_method(D_METHOD("get_script_signal_list"), &Script::_get_script_signal_list);
	ClassDB::bind_method(D_METHOD("get_script_constant_map"), &Script::_get_script_constant_map);
	ClassDB::bind_method(D_METHOD("get_property_default_value", "property"), &Script::_get_property_default_value);
	ClassDB::bind_method(D_METHOD("is_tool"), &Script::is_tool);
	ClassDB::bind_method(D_METHOD("is_abstract"), &Script::is_abstract);
	ClassDB::bind_method(D_METHOD("get_rpc_config"), &Script::_get_rpc_config_bind);

	ADD_PROPERTY(PropertyInfo(Variant::STRING, "source_code", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NONE), "set_source_code", "get_source_code");
}

/*************************************************************************/
/*  ScriptInstance                                                       */
/*************************************************************************/

int ScriptInstance::get_method_argument_count(const StringName &p_method, bool *r_is_valid) const {
	// Walks the base scripts; a visited set keeps a cyclic chain from looping forever.
	HashSet<const Script *> visited;
	Ref<Script> script = get_script();
	while (script.is_valid() && !visited.has(script.ptr())) {
		visited.insert(script.ptr());
		bool valid = false;
		int ret = script->get_script_method_argument_count(p_method, &valid);
		if (valid) {
			if (r_is_valid) {
				*r_is_valid = true;
			}
			return ret;
		}
		script = script->get_base_script();
	}

	if (r_is_valid) {
		*r_is_valid = false;
	}
	return 0;
}

Variant ScriptInstance::call_const(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	return callp(p_method, p_args, p_argcount, r_error);
}

void ScriptInstance::get_property_state(List<Pair<StringName, Variant>> &state) {
	List<PropertyInfo> pinfo;
	get_property_list(&pinfo);
	for (const PropertyInfo &E : pinfo) {
		if (E.usage & PROPERTY_USAGE_STORAGE) {
			Pair<StringName, Variant> p;
			p.first = E.name;
			if (get(p.first, p.second)) {
				state.push_back(p);
			}
		}
	}
}

void ScriptInstance::property_set_fallback(const StringName &, const Variant &, bool *r_valid) {
	if (r_valid) {
		*r_valid = false;
	}
}

Variant ScriptInstance::property_get_fallback(const StringName &, bool *r_valid) {
	if (r_valid) {
		*r_valid = false;
	}
	return Variant();
}

const Variant ScriptInstance::get_rpc_config() const {
	return get_script()->get_rpc_config();
}

ScriptInstance::~ScriptInstance() {
}

/*************************************************************************/
/*  ScriptLanguage                                                       */
/*************************************************************************/

void ScriptLanguage::get_core_type_words(List<String> *p_core_type_words) const {
	static const char *const words[] = {
		"String", "Vector2", "Vector2i", "Rect2", "Rect2i", "Vector3", "Vector3i", "Transform2D", "Vector4", "Vector4i",
		"Plane", "Quaternion", "AABB", "Basis", "Transform3D", "Projection", "Color", "StringName", "NodePath", "RID",
		"Callable", "Signal", "Dictionary", "Array", "PackedByteArray", "PackedInt32Array", "PackedInt64Array",
		"PackedFloat32Array", "PackedFloat64Array", "PackedStringArray", "PackedVector2Array", "PackedVector3Array",
		"PackedColorArray", "PackedVector4Array"
	};
	for (const char *w : words) {
		p_core_type_words->push_back(w);
	}
}

void ScriptLanguage::_bind_methods() {
	ClassDB::bind_integer_constant(get_class_static(), "ScriptNameCasing", "SCRIPT_NAME_CASING_AUTO", SCRIPT_NAME_CASING_AUTO);
	ClassDB::bind_integer_constant(get_class_static(), "ScriptNameCasing", "SCRIPT_NAME_CASING_PASCAL_CASE", SCRIPT_NAME_CASING_PASCAL_CASE);
	ClassDB::bind_integer_constant(get_class_static(), "ScriptNameCasing", "SCRIPT_NAME_CASING_SNAKE_CASE", SCRIPT_NAME_CASING_SNAKE_CASE);
	ClassDB::bind_integer_constant(get_class_static(), "ScriptNameCasing", "SCRIPT_NAME_CASING_KEBAB_CASE", SCRIPT_NAME_CASING_KEBAB_CASE);
	ClassDB::bind_integer_constant(get_class_static(), "ScriptNameCasing", "SCRIPT_NAME_CASING_CAMEL_CASE", SCRIPT_NAME_CASING_CAMEL_CASE);
}

TypedArray<int> ScriptLanguage::CodeCompletionOption::get_option_characteristics(const String &p_base) {
	// Ranking key, compared element by element: smaller ranks first.
	if (!characteristics_stale) {
		return characteristics.duplicate();
	}
	characteristics.clear();
	if (p_base.is_empty() || matches.is_empty()) {
		characteristics.push_back(location);
	} else {
		characteristics.push_back(matches.size());
		characteristics.push_back(matches[0].first == 0 ? 0 : 1);
		int bad_case = 0;
		int base_pos = 0;
		for (int m = 0; m < matches.size(); m++) {
			const Pair<int, int> &match = matches[m];
			for (int j = match.first; j < match.first + match.second; j++) {
				// Out-of-range runs count as mismatches instead of reading past the texts.
				if (j < 0 || j >= display.length() || base_pos >= p_base.length() || display[j] != p_base[base_pos]) {
					bad_case++;
				}
				base_pos++;
			}
		}
		characteristics.push_back(bad_case);
		characteristics.push_back(location);
		characteristics.push_back(matches[0].first);
	}
	characteristics_stale = false;
	return characteristics.duplicate();
}

void ScriptLanguage::CodeCompletionOption::clear_characteristics() {
	characteristics = TypedArray<int>();
}

TypedArray<int> ScriptLanguage::CodeCompletionOption::get_option_cached_characteristics() const {
	// Only returns the cached value and warns if it was not updated since the last change of matches.
	if (characteristics_stale) {
		WARN_PRINT("Characteristics are not up to date.");
	}

	return characteristics.duplicate();
}

/*************************************************************************/
/*  PlaceHolderScriptInstance                                            */
/*************************************************************************/

// Value equality through the operator tables, with plain equality when the
// pair has no operator.
static bool _placeholder_values_equal(const Variant &p_a, const Variant &p_b) {
	Variant result;
	bool valid = false;
	Variant::evaluate(Variant::OP_EQUAL, p_a, p_b, result, valid);
	if (valid) {
		return result.booleanize();
	}
	return p_a == p_b;
}

static bool _placeholder_fallback_enabled(const Ref<Script> &p_script) {
	return p_script.is_valid() && p_script->is_placeholder_fallback_enabled();
}

bool PlaceHolderScriptInstance::set(const StringName &p_name, const Variant &p_value) {
	if (_placeholder_fallback_enabled(script) || script.is_null()) {
		return false;
	}

	if (values.has(p_name)) {
		Variant defval;
		if (script->get_property_default_value(p_name, defval)) {
			// The default is never stored: setting it back removes the entry.
			if (_placeholder_values_equal(defval, p_value)) {
				values.erase(p_name);
				return true;
			}
		}
		values[p_name] = p_value;
		return true;
	} else {
		Variant defval;
		if (script->get_property_default_value(p_name, defval)) {
			if (!_placeholder_values_equal(defval, p_value)) {
				values[p_name] = p_value;
			}
			return true;
		}
	}
	return false;
}

bool PlaceHolderScriptInstance::get(const StringName &p_name, Variant &r_ret) const {
	if (values.has(p_name)) {
		r_ret = values[p_name];
		return true;
	}

	if (constants.has(p_name)) {
		r_ret = constants[p_name];
		return true;
	}

	if (_placeholder_fallback_enabled(script) || script.is_null()) {
		return false;
	}

	Variant defval;
	if (script->get_property_default_value(p_name, defval)) {
		r_ret = defval;
		return true;
	}
	return false;
}

void PlaceHolderScriptInstance::get_property_list(List<PropertyInfo> *p_properties) const {
	for (const PropertyInfo &E : properties) {
		p_properties->push_back(E);
	}
}

Variant::Type PlaceHolderScriptInstance::get_property_type(const StringName &p_name, bool *r_is_valid) const {
	if (values.has(p_name)) {
		if (r_is_valid) {
			*r_is_valid = true;
		}
		return values[p_name].get_type();
	}

	if (constants.has(p_name)) {
		if (r_is_valid) {
			*r_is_valid = true;
		}
		return constants[p_name].get_type();
	}

	if (r_is_valid) {
		*r_is_valid = false;
	}

	return Variant::NIL;
}

void PlaceHolderScriptInstance::get_method_list(List<MethodInfo> *p_list) const {
	if (_placeholder_fallback_enabled(script)) {
		return;
	}

	if (script.is_valid()) {
		script->get_script_method_list(p_list);
	}
}

bool PlaceHolderScriptInstance::has_method(const StringName &p_method) const {
	if (_placeholder_fallback_enabled(script)) {
		return false;
	}

	// A visited set keeps a cyclic chain of base scripts from looping forever.
	HashSet<const Script *> visited;
	Ref<Script> scr = script;
	while (scr.is_valid() && !visited.has(scr.ptr())) {
		if (scr->has_method(p_method)) {
			return true;
		}
		visited.insert(scr.ptr());
		scr = scr->get_base_script();
	}
	return false;
}

Variant PlaceHolderScriptInstance::callp(const StringName &p_method, const Variant **p_args, int p_argcount, Callable::CallError &r_error) {
	r_error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND;
	if (Engine::get_singleton() && Engine::get_singleton()->is_editor_hint()) {
		return String("Attempt to call a method on a placeholder instance. Check if the script is in tool mode.");
	}
	return String("Attempt to call a method on a placeholder instance. Probably a bug, please report.");
}

void PlaceHolderScriptInstance::update(const List<PropertyInfo> &p_properties, const HashMap<StringName, Variant> &p_values) {
	HashSet<StringName> new_values;
	for (const PropertyInfo &E : p_properties) {
		if (E.usage & (PROPERTY_USAGE_GROUP | PROPERTY_USAGE_SUBGROUP | PROPERTY_USAGE_CATEGORY)) {
			continue;
		}

		StringName n = E.name;
		new_values.insert(n);

		if (!values.has(n) || (E.type != Variant::NIL && values[n].get_type() != E.type)) {
			if (p_values.has(n)) {
				values[n] = p_values[n];
			}
		}
	}

	properties = p_properties;
	List<StringName> to_remove;

	for (KeyValue<StringName, Variant> &E : values) {
		if (!new_values.has(E.key)) {
			to_remove.push_back(E.key);
			continue;
		}

		Variant defval;
		if (script.is_valid() && script->get_property_default_value(E.key, defval)) {
			// Remove because it's the same as the default value.
			if (defval == E.value) {
				to_remove.push_back(E.key);
			}
		}
	}

	while (to_remove.size()) {
		values.erase(to_remove.front()->get());
		to_remove.pop_front();
	}

	if (owner && owner->get_script_instance() == this) {
		owner->notify_property_list_changed();
	}

	constants.clear();
	if (script.is_valid()) {
		script->get_constants(&constants);
	}
}

void PlaceHolderScriptInstance::property_set_fallback(const StringName &p_name, const Variant &p_value, bool *r_valid) {
	if (_placeholder_fallback_enabled(script)) {
		values[p_name] = p_value;

		bool found = false;
		for (const PropertyInfo &F : properties) {
			if (F.name == p_name) {
				found = true;
				break;
			}
		}
		if (!found) {
			PropertyHint hint = PROPERTY_HINT_NONE;
			const Object *obj = p_value.get_validated_object();
			if (obj && obj->is_class("Node")) {
				hint = PROPERTY_HINT_NODE_TYPE;
			}
			properties.push_back(PropertyInfo(p_value.get_type(), p_name, hint, "", PROPERTY_USAGE_NO_EDITOR | PROPERTY_USAGE_SCRIPT_VARIABLE));
		}
	}

	// The placeholder never claims the set.
	if (r_valid) {
		*r_valid = false;
	}
}

Variant PlaceHolderScriptInstance::property_get_fallback(const StringName &p_name, bool *r_valid) {
	if (_placeholder_fallback_enabled(script)) {
		const Variant *value = values.getptr(p_name);
		if (value) {
			if (r_valid) {
				*r_valid = true;
			}
			return *value;
		}

		value = constants.getptr(p_name);
		if (value) {
			if (r_valid) {
				*r_valid = true;
			}
			return *value;
		}
	}

	if (r_valid) {
		*r_valid = false;
	}
	return Variant();
}

PlaceHolderScriptInstance::PlaceHolderScriptInstance(ScriptLanguage *p_language, Ref<Script> p_script, Object *p_owner) :
		owner(p_owner),
		language(p_language),
		script(p_script) {
}

PlaceHolderScriptInstance::~PlaceHolderScriptInstance() {
	if (script.is_valid()) {
		script->_placeholder_erased(this);
	}
}
