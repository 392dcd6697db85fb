// Tree printing, orphan report, node-and-resource paths, editor state and the
// guarded object operations.

#include "scene/main/node.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/io/resource.h"
#include "core/object/script_language.h"
#include "core/os/thread_safe.h"
#include "core/string/print_string.h"
#include "scene/main/scene_tree.h"
#include "scene/resources/packed_scene.h"

// Tree printing.

void Node::_print_tree(const Node *p_node, String &r_out, const String &p_prefix, bool p_last, bool p_pretty) const {
	if (p_pretty) {
		r_out += p_prefix + (p_last ? String::utf8(" ┖╴") : String::utf8(" ┠╴")) + String(p_node->get_name()) + "\n";
		const String child_prefix = p_prefix + (p_last ? String("   ") : String::utf8(" ┃ "));
		const int count = p_node->get_child_count(true);
		for (int i = 0; i < count; i++) {
			_print_tree(p_node->get_child(i, true), r_out, child_prefix, i == count - 1, true);
		}
	} else {
		r_out += String(get_path_to(p_node)) + "\n";
		for (int i = 0; i < p_node->get_child_count(true); i++) {
			_print_tree(p_node->get_child(i, true), r_out, p_prefix, false, false);
		}
	}
}

String Node::get_tree_string() {
	String out;
	_print_tree(this, out, "", true, false);
	return out;
}

String Node::get_tree_string_pretty() {
	String out;
	_print_tree(this, out, "", true, true);
	return out;
}

void Node::print_tree() {
	print_line(get_tree_string());
}

void Node::print_tree_pretty() {
	print_line(get_tree_string_pretty());
}

// Orphan report: nodes alive outside any tree, by instance id.

struct OrphanNodeInfo {
	ObjectID id;
	String path;
	String type;
	String source;
};
static LocalVector<OrphanNodeInfo> orphan_nodes;

void Node::_collect_orphan_nodes() {
	orphan_nodes.clear();
	ObjectDB::debug_objects([](Object *p_obj, void *) {
		Node *n = Object::cast_to<Node>(p_obj);
		if (!n || n->is_inside_tree()) {
			return;
		}
		OrphanNodeInfo info;
		info.id = n->get_instance_id();
		if (!n->data.parent) {
			info.path = n->get_name();
		} else {
			Node *top = n->data.parent;
			while (top->data.parent) {
				top = top->data.parent;
			}
			info.path = String(top->get_name()) + "/" + String(top->get_path_to(n));
		}
		info.type = n->get_class();
		Ref<Script> script = n->Object::get_script();
		if (script.is_valid()) {
			info.source = script->get_path();
		}
		orphan_nodes.push_back(info);
	}, nullptr);
}

void Node::print_orphan_nodes() {
	_collect_orphan_nodes();
	for (const OrphanNodeInfo &E : orphan_nodes) {
		print_line(itos((int64_t)(uint64_t)E.id) + " - Stray Node: " + E.path + " (Type: " + E.type + ") (Source:" + E.source + ")");
	}
	orphan_nodes.clear();
}

TypedArray<int> Node::get_orphan_node_ids() {
	_collect_orphan_nodes();
	TypedArray<int> ids;
	for (const OrphanNodeInfo &E : orphan_nodes) {
		ids.push_back((int64_t)(uint64_t)E.id);
	}
	orphan_nodes.clear();
	return ids;
}

// Paths through a node into resources.

Node *Node::get_node_and_resource(const NodePath &p_path, Ref<Resource> &r_res, Vector<StringName> &r_leftover_subpath, bool p_last_is_property) const {
	ERR_THREAD_GUARD_V(nullptr);
	r_res = Ref<Resource>();
	r_leftover_subpath = Vector<StringName>();
	Node *node = get_node_or_null(p_path);
	if (!node) {
		return nullptr;
	}
	const int count = p_path.get_subname_count();
	const int walk = p_last_is_property ? count - 1 : count;
	int j = 0;
	for (; j < walk; j++) {
		bool valid = false;
		Variant v = j == 0 ? node->get(p_path.get_subname(j), &valid) : r_res->get(p_path.get_subname(j), &valid);
		if (!valid) {
			r_res = Ref<Resource>();
			r_leftover_subpath = Vector<StringName>();
			return nullptr;
		}
		Ref<Resource> res = v;
		if (res.is_null()) {
			break;
		}
		r_res = res;
	}
	for (; j < count; j++) {
		r_leftover_subpath.push_back(p_path.get_subname(j));
	}
	return node;
}

bool Node::has_node_and_resource(const NodePath &p_path) const {
	ERR_THREAD_GUARD_V(false);
	if (!has_node(p_path)) {
		return false;
	}
	Ref<Resource> res;
	Vector<StringName> leftover;
	return get_node_and_resource(p_path, res, leftover, false) != nullptr;
}

Array Node::_get_node_and_resource(const NodePath &p_path) {
	Ref<Resource> res;
	Vector<StringName> leftover;
	Node *node = get_node_and_resource(p_path, res, leftover, false);
	Array result;
	result.push_back(node ? Variant(node) : Variant());
	result.push_back(res.is_valid() ? Variant(res) : Variant());
	result.push_back(NodePath(Vector<StringName>(), leftover, false));
	return result;
}

// Completion of path and group arguments.

static void collect_path_options(const Node *p_base, const Node *p_node, List<String> *r_options) {
	if (p_node != p_base && !p_node->get_owner()) {
		return;
	}
	if (p_node->is_unique_name_in_owner() && p_node->get_owner() == p_base) {
		r_options->push_back(("%" + String(p_node->get_name())).quote());
	}
	r_options->push_back(String(p_base->get_path_to(p_node)).quote());
	for (int i = 0; i < p_node->get_child_count(true); i++) {
		collect_path_options(p_base, p_node->get_child(i, true), r_options);
	}
}

void Node::get_argument_options(const StringName &p_function, int p_idx, List<String> *r_options) const {
	const String pf = p_function;
	if (p_idx == 0 && (pf == "has_node" || pf == "get_node" || pf == "get_node_or_null")) {
		collect_path_options(this, this, r_options);
	} else if (p_idx == 0 && (pf == "add_to_group" || pf == "remove_from_group" || pf == "is_in_group")) {
		if (ProjectSettings::get_singleton()) {
			for (const KeyValue<StringName, String> &E : ProjectSettings::get_singleton()->get_global_groups_list()) {
				r_options->push_back(String(E.key).quote());
			}
		}
	}
	Object::get_argument_options(p_function, p_idx, r_options);
}

void Node::clear_internal_tree_resource_paths() {
	clear_internal_resource_paths();
	for (KeyValue<StringName, Node *> &K : data.children) {
		K.value->clear_internal_tree_resource_paths();
	}
}

// Editor and scene-instance state.

void Node::_emit_editor_state_changed() {
	if (Engine::get_singleton() && Engine::get_singleton()->is_editor_hint()) {
		emit_signal(SNAME("editor_state_changed"));
	}
}

void Node::set_scene_file_path(const String &p_path) {
	ERR_THREAD_GUARD
	data.scene_file_path = p_path;
	_emit_editor_state_changed();
}

void Node::set_scene_instance_state(const Ref<SceneState> &p_state) {
	ERR_THREAD_GUARD
	data.instance_state = p_state;
}

Ref<SceneState> Node::get_scene_instance_state() const {
	return data.instance_state;
}

void Node::set_scene_inherited_state(const Ref<SceneState> &p_state) {
	ERR_THREAD_GUARD
	data.inherited_state = p_state;
	_emit_editor_state_changed();
}

Ref<SceneState> Node::get_scene_inherited_state() const {
	return data.inherited_state;
}

void Node::set_editor_description(const String &p_description) {
	ERR_THREAD_GUARD
	if (data.editor_description == p_description) {
		return;
	}
	data.editor_description = p_description;
	emit_signal(SNAME("editor_description_changed"), this);
}

void Node::set_display_folded(bool p_folded) {
	ERR_THREAD_GUARD
	data.display_folded = p_folded;
}

void Node::set_editable_instance(Node *p_node, bool p_editable) {
	ERR_THREAD_GUARD
	ERR_FAIL_NULL(p_node);
	ERR_FAIL_COND(!is_ancestor_of(p_node));
	if (p_editable) {
		p_node->data.editable_instance = true;
	} else {
		p_node->data.editable_instance = false;
		set_display_folded(false);
	}
	p_node->_emit_editor_state_changed();
}

bool Node::is_editable_instance(const Node *p_node) const {
	if (!p_node) {
		return false;
	}
	ERR_FAIL_COND_V(!is_ancestor_of(p_node), false);
	return p_node->data.editable_instance;
}

Node *Node::get_deepest_editable_node(Node *p_start_node) const {
	ERR_THREAD_GUARD_V(nullptr);
	ERR_FAIL_NULL_V(p_start_node, nullptr);
	ERR_FAIL_COND_V(!is_ancestor_of(p_start_node), p_start_node);
	Node *result = p_start_node;
	Node *node = p_start_node;
	while (node->data.owner && node->data.owner != this) {
		if (!is_editable_instance(node->data.owner)) {
			result = node->data.owner;
		}
		node = node->data.owner;
	}
	return result;
}

static const char *PINNED_PROPERTIES_META = "_edit_pinned_properties_";

void Node::set_property_pinned(const String &p_property, bool p_pinned) {
	ERR_THREAD_GUARD
	Array pinned = get_meta(PINNED_PROPERTIES_META, Array());
	const StringName alias = get_property_store_alias(p_property);
	if (pinned.has(alias) != p_pinned) {
		if (p_pinned) {
			pinned.push_back(alias);
		} else {
			pinned.erase(alias);
		}
	}
	if (pinned.is_empty()) {
		remove_meta(PINNED_PROPERTIES_META);
	} else {
		set_meta(PINNED_PROPERTIES_META, pinned);
	}
}

bool Node::is_property_pinned(const StringName &p_property) const {
	Array pinned = Object::get_meta(PINNED_PROPERTIES_META, Array());
	return pinned.has(get_property_store_alias(p_property));
}

void Node::get_storable_properties(HashSet<StringName> &r_storable_properties) const {
	ERR_THREAD_GUARD
	List<PropertyInfo> props;
	get_property_list(&props);
	for (const PropertyInfo &E : props) {
		if (E.usage & PROPERTY_USAGE_STORAGE) {
			r_storable_properties.insert(E.name);
		}
	}
}

bool Node::is_part_of_edited_scene() const {
	if (!Engine::get_singleton() || !Engine::get_singleton()->is_editor_hint() || !data.tree) {
		return false;
	}
	Node *edited = data.tree->get_edited_scene_root();
	if (!edited) {
		return false;
	}
	// A root without parent counts as the whole edited scene.
	return edited->data.parent ? edited->data.parent->is_ancestor_of(this) : (edited == this || edited->is_ancestor_of(this));
}

PackedStringArray Node::get_configuration_warnings() const {
	ERR_THREAD_GUARD_V(PackedStringArray());
	PackedStringArray warnings;
	ScriptInstance *si = get_script_instance();
	if (si && si->has_method(SNAME("_get_configuration_warnings"))) {
		Callable::CallError err;
		PackedStringArray own = si->callp(SNAME("_get_configuration_warnings"), nullptr, 0, err);
		warnings.append_array(own);
	}
	return warnings;
}

void Node::update_configuration_warnings() {
	ERR_THREAD_GUARD
	if (!data.tree) {
		return;
	}
	Node *edited = data.tree->get_edited_scene_root();
	if (edited && (edited == this || edited->is_ancestor_of(this))) {
		data.tree->emit_signal(SNAME("node_configuration_warning_changed"), this);
	}
}

String Node::_to_string() {
	ERR_THREAD_GUARD_V(String());
	const String name = get_name();
	return name.is_empty() ? Object::_to_string() : name + ":" + Object::_to_string();
}

// Guarded object operations.

void Node::set_script(const Variant &p_script) {
	ERR_THREAD_GUARD;
	Object::set_script(p_script);
}

Variant Node::get_script() const {
	ERR_THREAD_GUARD_V(Variant());
	return Object::get_script();
}

bool Node::has_meta(const StringName &p_name) const {
	ERR_THREAD_GUARD_V(false);
	return Object::has_meta(p_name);
}

void Node::set_meta(const StringName &p_name, const Variant &p_value) {
	ERR_THREAD_GUARD;
	Object::set_meta(p_name, p_value);
	_emit_editor_state_changed();
}

void Node::remove_meta(const StringName &p_name) {
	ERR_THREAD_GUARD;
	Object::remove_meta(p_name);
	_emit_editor_state_changed();
}

Variant Node::get_meta(const StringName &p_name, const Variant &p_default) const {
	ERR_THREAD_GUARD_V(Variant());
	return Object::get_meta(p_name, p_default);
}

void Node::get_meta_list(List<StringName> *p_list) const {
	ERR_THREAD_GUARD;
	Object::get_meta_list(p_list);
}

Error Node::emit_signalp(const StringName &p_name, const Variant **p_args, int p_argcount) {
	ERR_THREAD_GUARD_V(ERR_INVALID_PARAMETER);
	return Object::emit_signalp(p_name, p_args, p_argcount);
}

bool Node::has_signal(const StringName &p_name) const {
	ERR_THREAD_GUARD_V(false);
	return Object::has_signal(p_name);
}

void Node::get_signal_list(List<MethodInfo> *p_signals) const {
	ERR_THREAD_GUARD;
	Object::get_signal_list(p_signals);
}

void Node::get_signal_connection_list(const StringName &p_signal, List<Connection> *p_connections) const {
	ERR_THREAD_GUARD;
	Object::get_signal_connection_list(p_signal, p_connections);
}

void Node::get_all_signal_connections(List<Connection> *p_connections) const {
	ERR_THREAD_GUARD;
	Object::get_all_signal_connections(p_connections);
}

int Node::get_persistent_signal_connection_count() const {
	ERR_THREAD_GUARD_V(0);
	return Object::get_persistent_signal_connection_count();
}

uint32_t Node::get_signal_connection_flags(const StringName &p_name, const Callable &p_callable) const {
	ERR_THREAD_GUARD_V(0);
	return Object::get_signal_connection_flags(p_name, p_callable);
}

void Node::get_signals_connected_to_this(List<Connection> *p_connections) const {
	ERR_THREAD_GUARD;
	Object::get_signals_connected_to_this(p_connections);
}

Error Node::connect(const StringName &p_signal, const Callable &p_callable, uint32_t p_flags) {
	ERR_THREAD_GUARD_V(ERR_INVALID_PARAMETER);
	Error retval = Object::connect(p_signal, p_callable, p_flags);
	if (p_flags & CONNECT_PERSIST) {
		_emit_editor_state_changed();
	}
	return retval;
}

void Node::disconnect(const StringName &p_signal, const Callable &p_callable) {
	ERR_THREAD_GUARD;
	const uint32_t flags = get_signal_connection_flags(p_signal, p_callable);
	const bool disconnected = Object::_disconnect_internal(p_signal, p_callable);
	if (disconnected && (flags & CONNECT_PERSIST)) {
		_emit_editor_state_changed();
	}
}

bool Node::is_connected(const StringName &p_signal, const Callable &p_callable) const {
	ERR_THREAD_GUARD_V(false);
	return Object::is_connected(p_signal, p_callable);
}

bool Node::has_connections(const StringName &p_signal) const {
	ERR_THREAD_GUARD_V(false);
	return Object::has_connections(p_signal);
}
