#include "core/config/project_settings.h"

#include "core/config/engine.h"
#include "core/io/config_file.h"
#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/io/file_access_pack.h"
#include "core/io/marshalls.h"
#include "core/io/net_socket_settings.h"
#include "core/io/project_paths.h"
#include "core/object/callable_method_pointer.h"
#include "core/object/message_queue.h"
#include "core/object/script_language.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "core/templates/rb_set.h"
#include "core/variant/typed_array.h"
#include "core/variant/variant_parser.h"
#include "core/version.h"

ProjectSettings *ProjectSettings::singleton = nullptr;

ProjectSettings *ProjectSettings::get_singleton() {
	return singleton;
}

// Paths.

String ProjectSettings::get_project_data_dir_name() const {
	return project_data_dir_name;
}

String ProjectSettings::get_project_data_path() const {
	return "res://" + get_project_data_dir_name();
}

String ProjectSettings::get_resource_path() const {
	return resource_path;
}

String ProjectSettings::get_imported_files_path() const {
	return get_project_data_path().path_join("imported");
}

// Whether the path begins with a scheme: "://" after ASCII letters and digits only.
static bool _has_scheme(const String &p_path) {
	const int sep = p_path.find("://");
	if (sep <= 0) {
		return false;
	}
	for (int i = 0; i < sep; i++) {
		if (!is_ascii_alphanumeric_char(p_path[i])) {
			return false;
		}
	}
	return true;
}

String ProjectSettings::localize_path(const String &p_path) const {
	const String path = p_path.simplify_path();

	if (resource_path.is_empty() || (path.is_absolute_path() && !path.begins_with(resource_path))) {
		return path;
	}
	if (_has_scheme(path)) {
		return path;
	}

	Ref<DirAccess> dir = DirAccess::create(DirAccess::ACCESS_FILESYSTEM);
	if (dir.is_valid() && dir->change_dir(path) == OK) {
		String cwd = dir->get_current_dir();
		cwd = cwd.replace("\\", "/");

		// Compare with trailing slashes so that "/project" does not match "/project2".
		const String res_path = resource_path.path_join("");
		if (!cwd.ends_with("/")) {
			cwd += "/";
		}
		if (!cwd.begins_with(res_path)) {
			return path;
		}
		return cwd.replace_first(res_path, "res://");
	}

	const int sep = path.rfind_char('/');
	if (sep == -1) {
		return "res://" + path;
	}
	const String parent = path.substr(0, sep);
	const String plocal = localize_path(parent);
	if (plocal.is_empty()) {
		return "";
	}
	// Only one slash between parent and file.
	const String rest = plocal.ends_with("/") ? path.substr(sep + 1) : path.substr(sep);
	return plocal + rest;
}

String ProjectSettings::globalize_path(const String &p_path) const {
	if (p_path.begins_with("res://")) {
		if (!resource_path.is_empty()) {
			return p_path.replace("res:/", resource_path);
		}
		return p_path.replace("res://", "");
	}
	if (p_path.begins_with("uid://")) {
		String path;
		if (ProjectPaths::uid_to_path_func && ProjectPaths::uid_to_path_func(p_path, path)) {
			return globalize_path(path);
		}
		return p_path;
	}
	if (p_path.begins_with("user://")) {
		const String data_dir = OS::get_singleton() ? OS::get_singleton()->get_user_data_dir() : String();
		if (!data_dir.is_empty()) {
			return p_path.replace("user:/", data_dir);
		}
		return p_path.replace("user://", "");
	}
	return p_path;
}

// Store.

void ProjectSettings::set_initial_value(const String &p_name, const Variant &p_value) {
	ERR_FAIL_COND_MSG(!props.has(p_name), vformat("Request for nonexistent project setting: '%s'.", p_name));
	// Duplicate so that changes to the current value do not reach the default.
	props[p_name].initial = p_value.duplicate();
}

void ProjectSettings::set_restart_if_changed(const String &p_name, bool p_restart) {
	ERR_FAIL_COND_MSG(!props.has(p_name), vformat("Request for nonexistent project setting: '%s'.", p_name));
	props[p_name].restart_if_changed = p_restart;
}

void ProjectSettings::set_as_basic(const String &p_name, bool p_basic) {
	ERR_FAIL_COND_MSG(!props.has(p_name), vformat("Request for nonexistent project setting: '%s'.", p_name));
	props[p_name].basic = p_basic;
}

void ProjectSettings::set_as_internal(const String &p_name, bool p_internal) {
	ERR_FAIL_COND_MSG(!props.has(p_name), vformat("Request for nonexistent project setting: '%s'.", p_name));
	props[p_name].internal = p_internal;
}

void ProjectSettings::set_ignore_value_in_docs(const String &p_name, bool p_ignore) {
	ERR_FAIL_COND_MSG(!props.has(p_name), vformat("Request for nonexistent project setting: '%s'.", p_name));
	props[p_name].ignore_value_in_docs = p_ignore;
}

bool ProjectSettings::get_ignore_value_in_docs(const String &p_name) const {
	ERR_FAIL_COND_V_MSG(!props.has(p_name), false, vformat("Request for nonexistent project setting: '%s'.", p_name));
	return props[p_name].ignore_value_in_docs;
}

void ProjectSettings::add_hidden_prefix(const String &p_prefix) {
	ERR_FAIL_COND_MSG(hidden_prefixes.has(p_prefix), vformat("Hidden prefix '%s' already exists.", p_prefix));
	hidden_prefixes.push_back(p_prefix);
}

void ProjectSettings::set_setting(const String &p_setting, const Variant &p_value) {
	set(p_setting, p_value);
}

Variant ProjectSettings::get_setting(const String &p_setting, const Variant &p_default_value) const {
	// The store has no bound properties, so the generic get would end in the
	// get hook: one name conversion and one lookup do the same.
	const StringName name = p_setting;
	MutexLock lock(_thread_safe_);
	const RBMap<StringName, VariantContainer>::Element *E = props.find(name);
	return E ? E->get().variant : p_default_value;
}

bool ProjectSettings::has_setting(const String &p_var) const {
	MutexLock lock(_thread_safe_);
	return props.has(p_var);
}

void ProjectSettings::clear(const String &p_name) {
	ERR_FAIL_COND_MSG(!props.has(p_name), vformat("Request for nonexistent project setting: '%s'.", p_name));
	props.erase(p_name);
}

int ProjectSettings::get_order(const String &p_name) const {
	ERR_FAIL_COND_V_MSG(!props.has(p_name), -1, vformat("Request for nonexistent project setting: '%s'.", p_name));
	return props[p_name].order;
}

void ProjectSettings::set_order(const String &p_name, int p_order) {
	ERR_FAIL_COND_MSG(!props.has(p_name), vformat("Request for nonexistent project setting: '%s'.", p_name));
	props[p_name].order = p_order;
}

void ProjectSettings::set_builtin_order(const String &p_name) {
	ERR_FAIL_COND_MSG(!props.has(p_name), vformat("Request for nonexistent project setting: '%s'.", p_name));
	if (props[p_name].order >= NO_BUILTIN_ORDER_BASE) {
		props[p_name].order = last_builtin_order++;
	}
}

bool ProjectSettings::is_builtin_setting(const String &p_name) const {
	// Unknown keys count as built in, so callers do not treat them as the project's.
	ERR_FAIL_COND_V_MSG(!props.has(p_name), true, vformat("Request for nonexistent project setting: '%s'.", p_name));
	return props[p_name].order < NO_BUILTIN_ORDER_BASE;
}

void ProjectSettings::set_custom_property_info(const PropertyInfo &p_info) {
	const String &prop_name = p_info.name;
	ERR_FAIL_COND(!props.has(prop_name));
	custom_prop_info[prop_name] = p_info;
}

const HashMap<StringName, PropertyInfo> &ProjectSettings::get_custom_property_info() const {
	return custom_prop_info;
}

bool ProjectSettings::_set(const StringName &p_name, const Variant &p_value) {
	MutexLock lock(_thread_safe_);

	if (p_value.get_type() == Variant::NIL) {
		props.erase(p_name);
		const String name = p_name;
		if (name.begins_with("autoload/")) {
			const String node_name = name.get_slicec('/', 1);
			if (autoloads.has(node_name)) {
				remove_autoload(node_name);
			}
		} else if (name.begins_with("global_group/")) {
			const String group_name = name.get_slicec('/', 1);
			if (global_groups.has(group_name)) {
				remove_global_group(group_name);
			}
		}
	} else {
		RBMap<StringName, VariantContainer>::Element *existing = props.find(p_name);
		if (existing && existing->get().variant == p_value) {
			return true;
		}

		if (p_name == SNAME("_custom_features")) {
			const Vector<String> custom_feature_array = String(p_value).split(",");
			for (const String &feature : custom_feature_array) {
				custom_features.insert(feature);
			}
			version++;
			_queue_changed(p_name);
			return true;
		}

		const String name = p_name;
		if (name.contains_char('.')) {
			const Vector<String> s = name.split(".");
			const StringName base = s[0];
			LocalVector<Pair<StringName, StringName>> &overrides = feature_overrides[base];
			for (int i = 1; i < s.size(); i++) {
				overrides.push_back(Pair<StringName, StringName>(s[i].strip_edges(), p_name));
			}
		}

		if (existing) {
			existing->get().variant = p_value;
		} else {
			props[p_name] = VariantContainer(p_value, last_order++);
		}

		if (name.begins_with("autoload/") || name.begins_with("autoload_prepend/")) {
			String path = p_value;
			AutoloadInfo autoload;
			autoload.name = name.get_slicec('/', 1);
			if (path.begins_with("*")) {
				autoload.is_singleton = true;
				autoload.path = path.substr(1).simplify_path();
			} else {
				autoload.path = path.simplify_path();
			}
			add_autoload(autoload, name.begins_with("autoload_prepend/"));
		} else if (name.begins_with("global_group/")) {
			add_global_group(name.get_slicec('/', 1), p_value);
		}
	}

	version++;
	_queue_changed(p_name);
	return true;
}

bool ProjectSettings::_get(const StringName &p_name, Variant &r_ret) const {
	MutexLock lock(_thread_safe_);
	const RBMap<StringName, VariantContainer>::Element *E = props.find(p_name);
	if (!E) {
		return false;
	}
	r_ret = E->get().variant;
	return true;
}

bool ProjectSettings::_has_feature(const String &p_feature) const {
	if (custom_features.has(p_feature)) {
		return true;
	}
	return OS::get_singleton() && OS::get_singleton()->has_feature(p_feature);
}

Variant ProjectSettings::get_setting_with_override_and_custom_features(const StringName &p_name, const Vector<String> &p_features) const {
	MutexLock lock(_thread_safe_);

	StringName name = p_name;
	if (const LocalVector<Pair<StringName, StringName>> *overrides = feature_overrides.getptr(name)) {
		for (const Pair<StringName, StringName> &override : *overrides) {
			if (p_features.has(String(override.first).to_lower()) && props.has(override.second)) {
				name = override.second;
				break;
			}
		}
	}

	const RBMap<StringName, VariantContainer>::Element *E = props.find(name);
	if (!E) {
		WARN_PRINT("Property not found: " + String(name));
		return Variant();
	}
	return E->get().variant;
}

Variant ProjectSettings::get_setting_with_override(const StringName &p_name) const {
	MutexLock lock(_thread_safe_);

	StringName name = p_name;
	if (const LocalVector<Pair<StringName, StringName>> *overrides = feature_overrides.getptr(name)) {
		for (const Pair<StringName, StringName> &override : *overrides) {
			if (_has_feature(override.first) && props.has(override.second)) {
				name = override.second;
				break;
			}
		}
	}

	const RBMap<StringName, VariantContainer>::Element *E = props.find(name);
	if (!E) {
		WARN_PRINT(vformat("Property not found: '%s'.", String(name)));
		return Variant();
	}
	return E->get().variant;
}

void ProjectSettings::_get_property_list(List<PropertyInfo> *p_list) const {
	MutexLock lock(_thread_safe_);

	RBSet<_VCSort> vclist;
	HashMap<String, LocalVector<_VCSort>> setting_overrides;

	for (const KeyValue<StringName, VariantContainer> &E : props) {
		const VariantContainer *v = &E.value;
		const String name = E.key;

		bool hidden = v->internal;
		if (!hidden) {
			for (const String &prefix : hidden_prefixes) {
				if (name.begins_with(prefix)) {
					hidden = true;
					break;
				}
			}
		}

		_VCSort vc;
		vc.name = name;
		vc.order = v->order;
		vc.type = v->variant.get_type();
		vc.flags = hidden ? PROPERTY_USAGE_STORAGE : PROPERTY_USAGE_EDITOR | PROPERTY_USAGE_STORAGE;
		if (v->internal) {
			vc.flags |= PROPERTY_USAGE_INTERNAL;
		}
		if (v->basic) {
			vc.flags |= PROPERTY_USAGE_EDITOR_BASIC_SETTING;
		}
		if (v->restart_if_changed) {
			vc.flags |= PROPERTY_USAGE_RESTART_IF_CHANGED;
		}

		const int dot = name.rfind_char('.');
		if (dot != -1 && props.has(name.substr(0, dot))) {
			setting_overrides[name.substr(0, dot)].push_back(vc);
		} else {
			vclist.insert(vc);
		}
	}

	for (const _VCSort &base : vclist) {
		const PropertyInfo *base_info = custom_prop_info.getptr(base.name);
		if (base_info) {
			PropertyInfo pi = *base_info;
			pi.name = base.name;
			pi.usage = base.flags;
			p_list->push_back(pi);
		} else if (base.name.begins_with(EDITOR_SETTING_OVERRIDE_PREFIX)) {
			PropertyInfo info(base.type, base.name, PROPERTY_HINT_NONE, "", base.flags);
			if (const PropertyInfo *editor_info = editor_settings_info.getptr(base.name.trim_prefix(EDITOR_SETTING_OVERRIDE_PREFIX))) {
				info.usage = editor_info->usage;
				info.hint = editor_info->hint;
				info.hint_string = editor_info->hint_string;
			}
			p_list->push_back(info);
		} else {
			p_list->push_back(PropertyInfo(base.type, base.name, PROPERTY_HINT_NONE, "", base.flags));
		}

		const LocalVector<_VCSort> *overrides = setting_overrides.getptr(base.name);
		if (!overrides) {
			continue;
		}
		for (const _VCSort &over : *overrides) {
			if (const PropertyInfo *own = custom_prop_info.getptr(over.name)) {
				PropertyInfo pi = *own;
				pi.name = over.name;
				pi.usage = over.flags;
				p_list->push_back(pi);
			} else if (base_info) {
				PropertyInfo pi = *base_info;
				pi.name = over.name;
				pi.usage = over.flags;
				p_list->push_back(pi);
			} else {
				p_list->push_back(PropertyInfo(over.type, over.name, PROPERTY_HINT_NONE, "", over.flags));
			}
		}
	}
}

bool ProjectSettings::_property_can_revert(const StringName &p_name) const {
	if (!props.has(p_name)) {
		return false;
	}
	return !String(p_name).begins_with(EDITOR_SETTING_OVERRIDE_PREFIX);
}

bool ProjectSettings::_property_get_revert(const StringName &p_name, Variant &r_property) const {
	const RBMap<StringName, VariantContainer>::Element *value = props.find(p_name);
	if (value) {
		r_property = value->value().initial.duplicate();
		return true;
	}
	return false;
}

void ProjectSettings::_queue_changed(const StringName &p_name) {
	changed_settings.insert(p_name);
	CallQueue *queue = MessageQueue::get_singleton();
	// Changes made during start-up, before the queue ever ran, are recorded only.
	if (queue == nullptr || queue->get_max_buffer_usage() == 0) {
		return;
	}
	if (!is_changed) {
		is_changed = true;
		callable_mp(this, &ProjectSettings::_emit_changed).call_deferred();
	}
}

void ProjectSettings::_emit_changed() {
	if (!is_changed) {
		return;
	}
	is_changed = false;
	emit_signal("settings_changed");
	changed_settings.clear();
}

PackedStringArray ProjectSettings::get_changed_settings() const {
	PackedStringArray arr;
	for (const StringName &setting : changed_settings) {
		arr.push_back(setting);
	}
	return arr;
}

bool ProjectSettings::check_changed_settings_in_group(const String &p_setting_prefix) const {
	for (const StringName &setting : changed_settings) {
		if (String(setting).begins_with(p_setting_prefix)) {
			return true;
		}
	}
	return false;
}

void ProjectSettings::set_editor_setting_override(const String &p_setting, const Variant &p_value) {
	set_setting(EDITOR_SETTING_OVERRIDE_PREFIX + p_setting, p_value);
}

bool ProjectSettings::has_editor_setting_override(const String &p_setting) const {
	return has_setting(EDITOR_SETTING_OVERRIDE_PREFIX + p_setting);
}

Variant ProjectSettings::get_editor_setting_override(const String &p_setting) const {
	return get_setting(EDITOR_SETTING_OVERRIDE_PREFIX + p_setting);
}

Variant _GLOBAL_DEF(const String &p_var, const Variant &p_default, bool p_restart_if_changed, bool p_ignore_value_in_docs, bool p_basic, bool p_internal) {
	ProjectSettings *ps = ProjectSettings::get_singleton();
	ERR_FAIL_NULL_V(ps, p_default);
	if (!ps->has_setting(p_var)) {
		ps->set(p_var, p_default);
	}
	const Variant ret = ps->get_setting_with_override(p_var);

	ps->set_initial_value(p_var, p_default);
	ps->set_builtin_order(p_var);
	ps->set_as_basic(p_var, p_basic);
	ps->set_restart_if_changed(p_var, p_restart_if_changed);
	ps->set_ignore_value_in_docs(p_var, p_ignore_value_in_docs);
	ps->set_as_internal(p_var, p_internal);
	return ret;
}

Variant _GLOBAL_DEF(const PropertyInfo &p_info, const Variant &p_default, bool p_restart_if_changed, bool p_ignore_value_in_docs, bool p_basic, bool p_internal) {
	const Variant ret = _GLOBAL_DEF(p_info.name, p_default, p_restart_if_changed, p_ignore_value_in_docs, p_basic, p_internal);
	ERR_FAIL_NULL_V(ProjectSettings::get_singleton(), ret);
	ProjectSettings::get_singleton()->set_custom_property_info(p_info);
	return ret;
}

// Features.

const PackedStringArray ProjectSettings::get_required_features() {
	PackedStringArray features;
	features.append(VOREL_VERSION_BRANCH);
	return features;
}

const PackedStringArray ProjectSettings::_get_supported_features() {
	PackedStringArray features = get_required_features();
	// Allow pinning to a specific patch number or build type by marking
	// them as supported. They're only used if the user adds them manually.
	features.append(VOREL_VERSION_BRANCH "." VOREL_VERSION_STRINGIFY(VOREL_VERSION_PATCH));
	features.append(VOREL_VERSION_NUMBER);
	features.append(VOREL_VERSION_FULL_CONFIG);
	features.append("Forward Plus");
	features.append("Mobile");
	features.append("GL Compatibility");
	return features;
}

const PackedStringArray ProjectSettings::get_unsupported_features(const PackedStringArray &p_project_features) {
	PackedStringArray unsupported_features;
	const PackedStringArray supported_features = _get_supported_features();
	for (int i = 0; i < p_project_features.size(); i++) {
		if (!supported_features.has(p_project_features[i]) && !p_project_features[i].begins_with("Vulkan")) {
			unsupported_features.append(p_project_features[i]);
		}
	}
	unsupported_features.sort();
	return unsupported_features;
}

const PackedStringArray ProjectSettings::_trim_to_supported_features(const PackedStringArray &p_project_features) {
	PackedStringArray features = p_project_features;
	const PackedStringArray supported_features = _get_supported_features();
	for (int i = p_project_features.size() - 1; i > -1; i--) {
		if (!supported_features.has(p_project_features[i])) {
			features.remove_at(i);
		}
	}
	const PackedStringArray required_features = get_required_features();
	for (int i = 0; i < required_features.size(); i++) {
		if (!features.has(required_features[i])) {
			features.append(required_features[i]);
		}
	}
	features.sort();
	return features;
}

bool ProjectSettings::has_custom_feature(const String &p_feature) const {
	return custom_features.has(p_feature);
}

bool ProjectSettings::is_using_datapack() const {
	return using_datapack;
}

bool ProjectSettings::is_project_loaded() const {
	return project_loaded;
}

// Autoloads and global groups.

const HashMap<StringName, ProjectSettings::AutoloadInfo> &ProjectSettings::get_autoload_list() const {
	return autoloads;
}

void ProjectSettings::add_autoload(const AutoloadInfo &p_autoload, bool p_front_insert) {
	ERR_FAIL_COND_MSG(p_autoload.name == StringName(), "Trying to add autoload with no name.");
	if (p_front_insert) {
		autoloads.erase(p_autoload.name);
		autoloads.insert(p_autoload.name, p_autoload, true);
	} else {
		autoloads[p_autoload.name] = p_autoload;
	}
}

void ProjectSettings::remove_autoload(const StringName &p_autoload) {
	ERR_FAIL_COND_MSG(!autoloads.has(p_autoload), "Trying to remove non-existent autoload.");
	autoloads.erase(p_autoload);
}

void ProjectSettings::fix_autoload_paths() {
	for (KeyValue<StringName, AutoloadInfo> &autoload : autoloads) {
		if (autoload.value.path.begins_with("uid://")) {
			String path;
			if (ProjectPaths::uid_to_path_func && ProjectPaths::uid_to_path_func(autoload.value.path, path)) {
				autoload.value.path = path;
			}
		}
	}
}

bool ProjectSettings::has_autoload(const StringName &p_autoload) const {
	return autoloads.has(p_autoload);
}

ProjectSettings::AutoloadInfo ProjectSettings::get_autoload(const StringName &p_name) const {
	const AutoloadInfo *info = autoloads.getptr(p_name);
	ERR_FAIL_NULL_V_MSG(info, AutoloadInfo(), "Trying to get non-existent autoload.");
	return *info;
}

const HashMap<StringName, String> &ProjectSettings::get_global_groups_list() const {
	return global_groups;
}

void ProjectSettings::add_global_group(const StringName &p_name, const String &p_description) {
	ERR_FAIL_COND_MSG(p_name == StringName(), "Trying to add global group with no name.");
	global_groups[p_name] = p_description;
}

void ProjectSettings::remove_global_group(const StringName &p_name) {
	ERR_FAIL_COND_MSG(!global_groups.has(p_name), "Trying to remove non-existent global group.");
	global_groups.erase(p_name);
}

bool ProjectSettings::has_global_group(const StringName &p_name) const {
	return global_groups.has(p_name);
}

// Global class list and scene groups cache.

String ProjectSettings::get_global_class_list_path() const {
	return get_project_data_path().path_join("global_script_class_cache.cfg");
}

TypedArray<Dictionary> ProjectSettings::get_global_class_list() {
	if (is_global_class_list_loaded) {
		return global_class_list;
	}
	Ref<ConfigFile> cf;
	cf.instantiate();
	if (cf->load(get_global_class_list_path()) == OK) {
		global_class_list = cf->get_value("", "list", Array());
	}
	is_global_class_list_loaded = true;
	return global_class_list;
}

void ProjectSettings::store_global_class_list(const Array &p_classes) {
	Ref<ConfigFile> cf;
	cf.instantiate();
	cf->set_value("", "list", p_classes);
	cf->save(get_global_class_list_path());
	global_class_list = p_classes;
}

void ProjectSettings::refresh_global_class_list() {
	is_global_class_list_loaded = false;
	const Array script_classes = get_global_class_list();
	for (int i = 0; i < script_classes.size(); i++) {
		const Dictionary c = script_classes[i];
		if (!c.has("class") || !c.has("language") || !c.has("path") || !c.has("base") || !c.has("is_abstract") || !c.has("is_tool")) {
			continue;
		}
		ScriptServer::add_global_class(c["class"], c["base"], c["language"], c["path"], c["is_abstract"], c["is_tool"]);
	}
}

String ProjectSettings::get_scene_groups_cache_path() const {
	return get_project_data_path().path_join("scene_groups_cache.cfg");
}

const HashMap<StringName, HashSet<StringName>> &ProjectSettings::get_scene_groups_cache() const {
	return scene_groups_cache;
}

void ProjectSettings::add_scene_groups_cache(const StringName &p_path, const HashSet<StringName> &p_cache) {
	scene_groups_cache[p_path] = p_cache;
}

void ProjectSettings::remove_scene_groups_cache(const StringName &p_path) {
	scene_groups_cache.erase(p_path);
}

void ProjectSettings::save_scene_groups_cache() {
	Ref<ConfigFile> cf;
	cf.instantiate();
	for (const KeyValue<StringName, HashSet<StringName>> &E : scene_groups_cache) {
		if (E.value.is_empty()) {
			continue;
		}
		Array list;
		for (const StringName &group : E.value) {
			list.push_back(group);
		}
		cf->set_value(E.key, "groups", list);
	}
	cf->save(get_scene_groups_cache_path());
}

void ProjectSettings::load_scene_groups_cache() {
	Ref<ConfigFile> cf;
	cf.instantiate();
	if (cf->load(get_scene_groups_cache_path()) != OK) {
		return;
	}
	const Vector<String> scene_paths = cf->get_sections();
	for (const String &E : scene_paths) {
		const Array scene_groups = cf->get_value(E, "groups", Array());
		HashSet<StringName> cache;
		for (int i = 0; i < scene_groups.size(); ++i) {
			cache.insert(scene_groups[i]);
		}
		add_scene_groups_cache(E, cache);
	}
}

// Script interface.

void ProjectSettings::_add_property_info_bind(const Dictionary &p_info) {
	ERR_FAIL_COND_MSG(!p_info.has("name"), "Property info is missing \"name\" field.");
	ERR_FAIL_COND_MSG(!p_info.has("type"), "Property info is missing \"type\" field.");

	if (p_info.has("usage")) {
		WARN_PRINT("\"usage\" is not supported in add_property_info().");
	}

	PropertyInfo pinfo;
	pinfo.name = p_info["name"];
	ERR_FAIL_COND(!props.has(pinfo.name));
	pinfo.type = Variant::Type(p_info["type"].operator int());
	ERR_FAIL_INDEX(pinfo.type, Variant::VARIANT_MAX);

	if (p_info.has("hint")) {
		pinfo.hint = PropertyHint(p_info["hint"].operator int());
	}
	if (p_info.has("hint_string")) {
		pinfo.hint_string = p_info["hint_string"];
	}

	set_custom_property_info(pinfo);
}

#ifdef TOOLS_ENABLED
void ProjectSettings::get_argument_options(const StringName &p_function, int p_idx, List<String> *r_options) const {
	const String pf = p_function;
	if (p_idx == 0) {
		if (pf == "has_setting" || pf == "set_setting" || pf == "get_setting" || pf == "get_setting_with_override" ||
				pf == "set_order" || pf == "get_order" || pf == "set_initial_value" || pf == "set_as_basic" ||
				pf == "set_as_internal" || pf == "set_restart_if_changed" || pf == "clear") {
			for (const KeyValue<StringName, VariantContainer> &E : props) {
				r_options->push_back(String(E.key).quote());
			}
		}
	}
	Object::get_argument_options(p_function, p_idx, r_options);
}
#endif

bool ProjectSettings::_load_resource_pack_bind(const String &p_pack, bool p_replace_files, int p_offset) {
	return _load_resource_pack(p_pack, p_replace_files, p_offset, false);
}

void ProjectSettings::_bind_methods() {
	ClassDB::bind_method(D_METHOD("has_setting", "name"), &ProjectSettings::has_setting);
	ClassDB::bind_method(D_METHOD("set_setting", "name", "value"), &ProjectSettings::set_setting);
	ClassDB::bind_method(D_METHOD("get_setting", "name", "default_value"), &ProjectSettings::get_setting, DEFVAL(Variant()));
	ClassDB::bind_method(D_METHOD("get_setting_with_override", "name"), &ProjectSettings::get_setting_with_override);
	ClassDB::bind_method(D_METHOD("get_global_class_list"), &ProjectSettings::get_global_class_list);
	ClassDB::bind_method(D_METHOD("get_setting_with_override_and_custom_features", "name", "features"), &ProjectSettings::get_setting_with_override_and_custom_features);
	ClassDB::bind_method(D_METHOD("set_order", "name", "position"), &ProjectSettings::set_order);
	ClassDB::bind_method(D_METHOD("get_order", "name"), &ProjectSettings::get_order);
	ClassDB::bind_method(D_METHOD("set_initial_value", "name", "value"), &ProjectSettings::set_initial_value);
	ClassDB::bind_method(D_METHOD("set_as_basic", "name", "basic"), &ProjectSettings::set_as_basic);
	ClassDB::bind_method(D_METHOD("set_as_internal", "name", "internal"), &ProjectSettings::set_as_internal);
	ClassDB::bind_method(D_METHOD("add_property_info", "hint"), &ProjectSettings::_add_property_info_bind);
	ClassDB::bind_method(D_METHOD("set_restart_if_changed", "name", "restart"), &ProjectSettings::set_restart_if_changed);
	ClassDB::bind_method(D_METHOD("clear", "name"), &ProjectSettings::clear);
	ClassDB::bind_method(D_METHOD("localize_path", "path"), &ProjectSettings::localize_path);
	ClassDB::bind_method(D_METHOD("globalize_path", "path"), &ProjectSettings::globalize_path);
	ClassDB::bind_method(D_METHOD("save"), &ProjectSettings::save);
	ClassDB::bind_method(D_METHOD("load_resource_pack", "pack", "replace_files", "offset"), &ProjectSettings::_load_resource_pack_bind, DEFVAL(true), DEFVAL(0));
	ClassDB::bind_method(D_METHOD("save_custom", "file"), &ProjectSettings::_save_custom_bnd);
	ClassDB::bind_method(D_METHOD("get_changed_settings"), &ProjectSettings::get_changed_settings);
	ClassDB::bind_method(D_METHOD("check_changed_settings_in_group", "setting_prefix"), &ProjectSettings::check_changed_settings_in_group);

	ADD_SIGNAL(MethodInfo("settings_changed"));
}

// Construction.

ProjectSettings::ProjectSettings() {
	ERR_FAIL_COND_MSG(singleton != nullptr, "Instantiating a new ProjectSettings singleton is not supported.");
	singleton = this;

	if (!Engine::get_singleton() || !Engine::get_singleton()->is_editor_hint()) {
		const String features = OS::get_singleton() ? OS::get_singleton()->get_environment("VOREL_EDITOR_CUSTOM_FEATURES") : String();
		if (!features.is_empty()) {
			for (const String &feature : features.split(",")) {
				custom_features.insert(feature);
			}
		}
	}

	_register_builtin_settings();
	ProjectPaths::resource_path_func = []() { return ProjectSettings::get_singleton()->get_resource_path(); };
	ProjectPaths::globalize_path_func = [](const String &p_path) { return ProjectSettings::get_singleton()->globalize_path(p_path); };
	ProjectPaths::localize_path_func = [](const String &p_path) { return ProjectSettings::get_singleton()->localize_path(p_path); };
	ProjectPaths::setting_func = [](const String &p_name, const Variant &p_default) {
		const ProjectSettings *ps = ProjectSettings::get_singleton();
		return ps->has_setting(p_name) ? ps->get_setting_with_override(p_name) : p_default;
	};
	NetSocketSettings::set_int_reader([](const String &p_name, int64_t p_default) -> int64_t {
		const ProjectSettings *ps = ProjectSettings::get_singleton();
		if (!ps || !ps->has_setting(p_name)) {
			return p_default;
		}
		const Variant value = ps->get_setting_with_override(p_name);
		return value.get_type() == Variant::INT || value.get_type() == Variant::FLOAT ? (int64_t)value : p_default;
	});
}

ProjectSettings::ProjectSettings(const String &p_path) {
	if (load_custom(p_path) == OK) {
		resource_path = p_path.get_base_dir();
		project_loaded = true;
	}
}

ProjectSettings::~ProjectSettings() {
	if (singleton == this) {
		singleton = nullptr;
		ProjectPaths::resource_path_func = nullptr;
		ProjectPaths::globalize_path_func = nullptr;
		ProjectPaths::localize_path_func = nullptr;
		ProjectPaths::setting_func = nullptr;
		NetSocketSettings::set_int_reader(nullptr);
	}
}
