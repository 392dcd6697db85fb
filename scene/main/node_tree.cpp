// Entering and leaving the tree, ownership, paths, lookup and groups.

#include "scene/main/node.h"

#include "core/config/engine.h"
#include "core/object/script_language.h"
#include "core/os/thread.h"
#include "core/os/thread_safe.h"
#include "scene/debugger/scene_debugger.h"
#include "scene/main/scene_tree.h"
#include "servers/display/display_server.h"
#include "scene/main/viewport.h"
#include "scene/main/window.h"

static const char *input_group_prefixes[4] = { "_vp_input", "_vp_shortcut_input", "_vp_unhandled_input", "_vp_unhandled_key_input" };

void Node::_set_tree(SceneTree *p_tree) {
	SceneTree *tree_changed_a = nullptr;
	SceneTree *tree_changed_b = nullptr;
	if (data.tree) {
		_propagate_exit_tree();
		tree_changed_a = data.tree;
	}
	data.tree = p_tree;
	if (data.tree) {
		_propagate_enter_tree();
		if (!data.parent || data.parent->data.ready_sent) {
			_propagate_ready();
		}
		tree_changed_b = data.tree;
	}
	if (tree_changed_a) {
		tree_changed_a->tree_changed();
	}
	if (tree_changed_b) {
		tree_changed_b->tree_changed();
	}
}

void Node::_propagate_enter_tree() {
	if (data.parent) {
		data.tree = data.parent->data.tree;
		data.depth = data.parent->data.depth + 1;
	} else {
		data.depth = 1;
	}
	data.viewport = Object::cast_to<Viewport>(this);
	if (!data.viewport && data.parent) {
		data.viewport = data.parent->data.viewport;
	}
	for (KeyValue<StringName, GroupData> &E : data.groups) {
		E.value.group = data.tree->add_to_group(E.key, this);
	}

	notification(NOTIFICATION_ENTER_TREE);
	if (get_script_instance()) {
		Callable::CallError err;
		get_script_instance()->callp(SNAME("_enter_tree"), nullptr, 0, err);
	}
	emit_signal(SNAME("tree_entered"));
	data.tree->node_added(this);
	if (data.parent) {
		data.parent->emit_signal(SNAME("child_entered_tree"), this);
	}

	data.blocked++;
	for (KeyValue<StringName, Node *> &K : data.children) {
		if (!K.value->is_inside_tree()) {
			K.value->_propagate_enter_tree();
		}
	}
	data.blocked--;

	if (!data.scene_file_path.is_empty()) {
		SceneDebugger::add_to_cache(data.scene_file_path, this);
	}
}

void Node::_propagate_ready() {
	data.ready_sent = true;
	data.blocked++;
	for (KeyValue<StringName, Node *> &K : data.children) {
		K.value->_propagate_ready();
	}
	data.blocked--;
	notification(NOTIFICATION_POST_ENTER_TREE);
	if (data.ready_pending) {
		data.ready_pending = false;
		notification(NOTIFICATION_READY);
		emit_signal(SNAME("ready"));
	}
}

// Children in reverse insertion order, collected first so that the walk
// does not depend on the table while callbacks run.
static LocalVector<Node *> _children_reversed(const HashMap<StringName, Node *> &p_children) {
	LocalVector<Node *> list;
	list.reserve(p_children.size());
	for (const KeyValue<StringName, Node *> &K : p_children) {
		list.push_back(K.value);
	}
	LocalVector<Node *> rev;
	rev.reserve(list.size());
	for (int i = (int)list.size() - 1; i >= 0; i--) {
		rev.push_back(list[i]);
	}
	return rev;
}

void Node::_propagate_exit_tree() {
	if (!data.scene_file_path.is_empty()) {
		SceneDebugger::remove_from_cache(data.scene_file_path, this);
	}

	data.blocked++;
	for (Node *child : _children_reversed(data.children)) {
		child->_propagate_exit_tree();
	}
	data.blocked--;

	if (get_script_instance()) {
		Callable::CallError err;
		get_script_instance()->callp(SNAME("_exit_tree"), nullptr, 0, err);
	}
	emit_signal(SNAME("tree_exiting"));
	notification(NOTIFICATION_EXIT_TREE, true);
	if (data.tree) {
		data.tree->node_removed(this);
	}
	if (data.parent) {
		data.parent->emit_signal(SNAME("child_exiting_tree"), this);
	}
	for (KeyValue<StringName, GroupData> &E : data.groups) {
		if (data.tree) {
			data.tree->remove_from_group(E.key, this);
		}
		E.value.group = nullptr;
	}
	data.viewport = nullptr;
	if (data.tree) {
		data.tree->tree_changed();
	}
	data.ready_sent = false;
	data.tree = nullptr;
	data.depth = -1;
}

void Node::_propagate_after_exit_tree() {
	if (data.owner && !data.owner->is_ancestor_of(this)) {
		_clean_up_owner();
	}
	data.blocked++;
	for (Node *child : _children_reversed(data.children)) {
		child->_propagate_after_exit_tree();
	}
	data.blocked--;
	emit_signal(SNAME("tree_exited"));
}

void Node::_notification(int p_notification) {
	switch (p_notification) {
		case NOTIFICATION_ENTER_TREE: {
			ERR_FAIL_NULL(get_viewport());
			ERR_FAIL_NULL(data.tree);

			if (data.process_mode == PROCESS_MODE_INHERIT) {
				if (data.parent) {
					data.process_owner = data.parent->data.process_owner;
				} else {
					ERR_PRINT("The root node can't be set to Inherit process mode, reverting to Pausable instead.");
					data.process_mode = PROCESS_MODE_PAUSABLE;
					data.process_owner = this;
				}
			} else {
				data.process_owner = this;
			}

			if (data.process_thread_group != PROCESS_THREAD_GROUP_INHERIT) {
				data.process_thread_group_owner = this;
				_add_process_group();
			} else {
				data.process_thread_group_owner = data.parent ? data.parent->data.process_thread_group_owner : nullptr;
				data.process_group = data.process_thread_group_owner ? data.process_thread_group_owner->data.process_group : &data.tree->default_process_group;
			}
			if (_is_any_processing()) {
				_add_to_process_thread_group();
			}

			if (data.physics_interpolation_mode == PHYSICS_INTERPOLATION_MODE_INHERIT) {
				_propagate_physics_interpolated(data.parent ? data.parent->data.physics_interpolated : true);
			}

			if (data.auto_translate_mode == AUTO_TRANSLATE_MODE_INHERIT && !data.parent) {
				ERR_PRINT("The root node can't be set to Inherit auto translate mode, reverting to Always instead.");
				data.auto_translate_mode = AUTO_TRANSLATE_MODE_ALWAYS;
			}
			data.is_auto_translate_dirty = true;
			data.is_translation_domain_dirty = true;

			const bool flags[4] = { data.input, data.shortcut_input, data.unhandled_input, data.unhandled_key_input };
			for (int i = 0; i < 4; i++) {
				if (flags[i]) {
					add_to_group(String(input_group_prefixes[i]) + itos(get_viewport()->get_instance_id()));
				}
			}
			data.tree->nodes_in_tree_count++;
			if (data.tree->is_accessibility_supported() && !is_part_of_edited_scene()) {
				data.tree->_accessibility_force_update();
				data.tree->_accessibility_notify_change(this);
				data.tree->_accessibility_notify_change(data.parent ? data.parent : (Node *)get_window());
			}
		} break;

		case NOTIFICATION_EXIT_TREE: {
			ERR_FAIL_NULL(get_viewport());
			ERR_FAIL_NULL(data.tree);
			data.tree->nodes_in_tree_count--;
			if (data.tree->is_accessibility_supported() && !is_part_of_edited_scene()) {
				if (data.accessibility_element.is_valid() && DisplayServer::get_singleton()) {
					DisplayServer::get_singleton()->accessibility_free_element(data.accessibility_element);
				}
				data.accessibility_element = RID();
				data.tree->_accessibility_notify_change(this, true);
				Node *up = data.parent ? data.parent : (Node *)get_window();
				if (up && up != this) {
					data.tree->_accessibility_notify_change(up);
				}
			}
			const bool flags[4] = { data.input, data.shortcut_input, data.unhandled_input, data.unhandled_key_input };
			for (int i = 0; i < 4; i++) {
				if (flags[i]) {
					remove_from_group(String(input_group_prefixes[i]) + itos(get_viewport()->get_instance_id()));
				}
			}
			if (_is_any_processing()) {
				_remove_from_process_thread_group();
			}
			if (data.process_thread_group_owner == this) {
				_remove_process_group();
			}
			data.process_group = nullptr;
			data.process_thread_group_owner = nullptr;
			data.process_owner = nullptr;
			if (data.path_cache) {
				memdelete(data.path_cache);
				data.path_cache = nullptr;
			}
		} break;

		case NOTIFICATION_ACCESSIBILITY_UPDATE: {
			const RID ae = get_accessibility_element();
			ERR_FAIL_COND(ae.is_null());
			DisplayServer::get_singleton()->accessibility_update_set_name(ae, String(get_name()));
			if (accessibility_override_tree_hierarchy()) {
				break;
			}
			for (int i = 0; i < get_child_count(true); i++) {
				Node *child = get_child(i, true);
				if (child->is_part_of_edited_scene()) {
					continue;
				}
				const RID child_ae = child->get_accessibility_element();
				if (child_ae.is_valid()) {
					DisplayServer::get_singleton()->accessibility_update_add_child(ae, child_ae);
				}
			}
		} break;

		case NOTIFICATION_ACCESSIBILITY_INVALIDATE: {
			if (data.accessibility_element.is_valid()) {
				if (DisplayServer::get_singleton()) {
					DisplayServer::get_singleton()->accessibility_free_element(data.accessibility_element);
				}
				data.accessibility_element = RID();
			}
		} break;

		case NOTIFICATION_PATH_RENAMED: {
			if (data.path_cache) {
				memdelete(data.path_cache);
				data.path_cache = nullptr;
			}
		} break;

		case NOTIFICATION_READY: {
			ScriptInstance *si = get_script_instance();
			if (si) {
				if (si->has_method(SNAME("_input"))) {
					set_process_input(true);
				}
				if (si->has_method(SNAME("_shortcut_input"))) {
					set_process_shortcut_input(true);
				}
				if (si->has_method(SNAME("_unhandled_input"))) {
					set_process_unhandled_input(true);
				}
				if (si->has_method(SNAME("_unhandled_key_input"))) {
					set_process_unhandled_key_input(true);
				}
				if (si->has_method(SNAME("_process"))) {
					set_process(true);
				}
				if (si->has_method(SNAME("_physics_process"))) {
					set_physics_process(true);
				}
				Callable::CallError err;
				si->callp(SNAME("_ready"), nullptr, 0, err);
			}
		} break;

		case NOTIFICATION_PHYSICS_PROCESS: {
			if (get_script_instance()) {
				Variant delta = get_physics_process_delta_time();
				const Variant *args[1] = { &delta };
				Callable::CallError err;
				get_script_instance()->callp(SNAME("_physics_process"), args, 1, err);
			}
		} break;

		case NOTIFICATION_PROCESS: {
			if (get_script_instance()) {
				Variant delta = get_process_delta_time();
				const Variant *args[1] = { &delta };
				Callable::CallError err;
				get_script_instance()->callp(SNAME("_process"), args, 1, err);
			}
		} break;

		case NOTIFICATION_POST_ENTER_TREE: {
			if (data.auto_translate_mode != AUTO_TRANSLATE_MODE_DISABLED) {
				notification(NOTIFICATION_TRANSLATION_CHANGED);
			}
		} break;

		case NOTIFICATION_TRANSLATION_CHANGED: {
			if (data.tree) {
				data.is_auto_translate_dirty = true;
			}
		} break;

		case NOTIFICATION_PREDELETE: {
			if (data.tree && !Thread::is_main_thread()) {
				cancel_free();
				ERR_PRINT("Attempted to free a node that is currently added to the SceneTree from a thread. This is not permitted, use queue_free() instead. Node has not been freed.");
				return;
			}
			if (Engine::get_singleton() && Engine::get_singleton()->is_editor_hint() && data.tree && data.tree->get_edited_scene_root() == this) {
				cancel_free();
				ERR_PRINT(vformat("Something attempted to free the root Node of a scene (\"%s\"). This is not supported inside the editor, so the Node was not freed.", get_name()));
				return;
			}
			if (data.owner) {
				_clean_up_owner();
			}
			while (!data.owned.is_empty()) {
				Node *n = data.owned.back()->get();
				n->_clean_up_owner();
			}
			if (data.parent) {
				data.parent->remove_child(this);
			}
			while (data.children.size()) {
				Node *child = data.children.last()->value;
				memdelete(child);
			}
		} break;
	}
}

// Ownership.

void Node::set_owner(Node *p_owner) {
	ERR_MAIN_THREAD_GUARD
	if (data.owner) {
		_clean_up_owner();
	}
	ERR_FAIL_COND(p_owner == this);
	if (!p_owner) {
		return;
	}
	ERR_FAIL_COND_MSG(!p_owner->is_ancestor_of(this), "Invalid owner. Owner must be an ancestor in the tree.");
	_set_owner_nocheck(p_owner);
	if (data.unique_name_in_owner) {
		_acquire_unique_name_in_owner();
	}
	_emit_editor_state_changed();
}

void Node::_set_owner_nocheck(Node *p_owner) {
	if (data.owner == p_owner) {
		return;
	}
	ERR_FAIL_COND(data.owner);
	data.owner = p_owner;
	data.owner->data.owned.push_back(this);
	data.OW = data.owner->data.owned.back();
	owner_changed_notify();
}

void Node::_clean_up_owner() {
	ERR_FAIL_NULL(data.owner);
	if (data.unique_name_in_owner) {
		_release_unique_name_in_owner();
	}
	data.owner->data.owned.erase(data.OW);
	data.owner = nullptr;
	data.OW = nullptr;
}

void Node::get_owned_by(Node *p_by, List<Node *> *p_owned) {
	if (data.owner == p_by) {
		p_owned->push_back(this);
	}
	for (KeyValue<StringName, Node *> &K : data.children) {
		K.value->get_owned_by(p_by, p_owned);
	}
}

// Paths and lookup.

NodePath Node::get_path() const {
	ERR_FAIL_COND_V_MSG(!is_inside_tree(), NodePath(), "Cannot get path of node as it is not in a scene tree.");
	if (data.path_cache) {
		return *data.path_cache;
	}
	Vector<StringName> path;
	path.resize(data.depth);
	const Node *n = this;
	while (n) {
		path.write[n->data.depth - 1] = n->data.name;
		n = n->data.parent;
	}
	data.path_cache = memnew(NodePath(path, true));
	return *data.path_cache;
}

NodePath Node::get_path_to(const Node *p_node, bool p_use_unique_path) const {
	ERR_FAIL_NULL_V(p_node, NodePath());
	if (this == p_node) {
		return NodePath(".");
	}
	const Node *common_parent = find_common_parent_with(p_node);
	ERR_FAIL_NULL_V(common_parent, NodePath());
	const Node *n = nullptr;

	Vector<StringName> path;
	StringName up = String("..");

	if (p_use_unique_path) {
		n = p_node;
		bool is_detected = false;
		while (n != common_parent) {
			if (n->is_unique_name_in_owner() && n->get_owner() == get_owner()) {
				path.push_back(StringName("%" + String(n->get_name())));
				is_detected = true;
				break;
			}
			path.push_back(n->get_name());
			n = n->data.parent;
		}
		if (!is_detected) {
			n = this;
			String detected_name;
			int up_count = 0;
			while (n != common_parent) {
				if (n->is_unique_name_in_owner() && n->get_owner() == get_owner()) {
					detected_name = n->get_name();
					up_count = 0;
				}
				up_count++;
				n = n->data.parent;
			}
			for (int i = 0; i < up_count; i++) {
				path.push_back(up);
			}
			if (!detected_name.is_empty()) {
				path.push_back(StringName("%" + detected_name));
			}
		}
	} else {
		n = p_node;
		while (n != common_parent) {
			path.push_back(n->get_name());
			n = n->data.parent;
		}
		n = this;
		while (n != common_parent) {
			path.push_back(up);
			n = n->data.parent;
		}
	}
	path.reverse();
	return NodePath(path, false);
}

Node *Node::get_node_or_null(const NodePath &p_path) const {
	ERR_THREAD_GUARD_V(nullptr);
	if (p_path.is_empty()) {
		return nullptr;
	}
	ERR_FAIL_COND_V_MSG(!data.tree && p_path.is_absolute(), nullptr, "Can't use get_node() with absolute paths from outside the active scene tree.");

	Node *current = nullptr;
	Node *root = nullptr;
	if (!p_path.is_absolute()) {
		current = const_cast<Node *>(this);
	} else {
		root = const_cast<Node *>(this);
		while (root->data.parent) {
			root = root->data.parent;
		}
	}

	const Vector<StringName> names = p_path.get_names();
	const StringName &dot = SNAME(".");
	const StringName &dot_dot = SNAME("..");
	for (const StringName &name : names) {
		Node *next = nullptr;
		if (name == dot) {
			next = current;
		} else if (name == dot_dot) {
			if (current == nullptr || !current->data.parent) {
				return nullptr;
			}
			next = current->data.parent;
		} else if (current == nullptr) {
			if (name == root->get_name()) {
				next = root;
			}
		} else if (name.is_node_unique_name()) {
			Node **unique = current->data.unique_nodes.getptr(name);
			if (!unique && current->data.owner) {
				unique = current->data.owner->data.unique_nodes.getptr(name);
			}
			if (!unique) {
				return nullptr;
			}
			next = *unique;
		} else {
			next = current->_get_child_by_name(name);
			if (!next) {
				return nullptr;
			}
		}
		current = next;
	}
	return current;
}

Node *Node::get_node(const NodePath &p_path) const {
	Node *node = get_node_or_null(p_path);
	if (unlikely(!node)) {
		const String desc = get_description();
		if (p_path.is_absolute()) {
			ERR_FAIL_V_MSG(nullptr, vformat(R"(Node not found: "%s" (absolute path attempted from "%s").)", String(p_path), desc));
		} else {
			ERR_FAIL_V_MSG(nullptr, vformat(R"(Node not found: "%s" (relative to "%s").)", String(p_path), desc));
		}
	}
	return node;
}

bool Node::has_node(const NodePath &p_path) const {
	return get_node_or_null(p_path) != nullptr;
}

Node *Node::find_child(const String &p_pattern, bool p_recursive, bool p_owned) const {
	ERR_THREAD_GUARD_V(nullptr);
	ERR_FAIL_COND_V(p_pattern.is_empty(), nullptr);
	_update_children_cache();
	for (Node *child : data.children_cache) {
		if (p_owned && !child->data.owner) {
			continue;
		}
		if (String(child->data.name).match(p_pattern)) {
			return child;
		}
		if (p_recursive) {
			Node *found = child->find_child(p_pattern, true, p_owned);
			if (found) {
				return found;
			}
		}
	}
	return nullptr;
}

TypedArray<Node> Node::find_children(const String &p_pattern, const String &p_type, bool p_recursive, bool p_owned) const {
	ERR_THREAD_GUARD_V(TypedArray<Node>());
	TypedArray<Node> ret;
	ERR_FAIL_COND_V(p_pattern.is_empty() && p_type.is_empty(), ret);
	_update_children_cache();
	for (Node *child : data.children_cache) {
		if (p_owned && !child->data.owner) {
			continue;
		}
		if (p_pattern.is_empty() || String(child->data.name).match(p_pattern)) {
			if (p_type.is_empty() || child->is_class(p_type)) {
				ret.append(child);
			}
		}
		if (p_recursive) {
			ret.append_array(child->find_children(p_pattern, p_type, true, p_owned));
		}
	}
	return ret;
}

Node *Node::find_parent(const String &p_pattern) const {
	ERR_THREAD_GUARD_V(nullptr);
	Node *p = data.parent;
	while (p) {
		if (String(p->data.name).match(p_pattern)) {
			return p;
		}
		p = p->data.parent;
	}
	return nullptr;
}

bool Node::is_ancestor_of(const Node *p_node) const {
	ERR_FAIL_NULL_V(p_node, false);
	Node *p = p_node->data.parent;
	while (p) {
		if (p == this) {
			return true;
		}
		p = p->data.parent;
	}
	return false;
}

Node *Node::find_common_parent_with(const Node *p_node) const {
	if (this == p_node) {
		return const_cast<Node *>(p_node);
	}
	HashSet<const Node *> visited;
	const Node *n = this;
	while (n) {
		visited.insert(n);
		n = n->data.parent;
	}
	const Node *common_parent = p_node;
	while (common_parent) {
		if (visited.has(common_parent)) {
			break;
		}
		common_parent = common_parent->data.parent;
	}
	return const_cast<Node *>(common_parent);
}

bool Node::is_greater_than(const Node *p_node) const {
	ERR_FAIL_NULL_V(p_node, false);
	ERR_FAIL_COND_V(!data.tree, false);
	ERR_FAIL_COND_V(p_node->data.tree != data.tree, false);
	ERR_FAIL_COND_V(data.depth < 0, false);
	ERR_FAIL_COND_V(p_node->data.depth < 0, false);

	const Node *a = this;
	const Node *b = p_node;
	bool this_deeper = a->data.depth > b->data.depth;
	while (a->data.depth > b->data.depth) {
		a = a->data.parent;
	}
	while (b->data.depth > a->data.depth) {
		b = b->data.parent;
	}
	if (a == b) {
		return this_deeper;
	}
	while (a->data.parent != b->data.parent) {
		a = a->data.parent;
		b = b->data.parent;
	}
	return a->get_index(true) > b->get_index(true);
}

String Node::get_description() const {
	if (is_inside_tree()) {
		return String(get_path());
	}
	const String name = get_name();
	return name.is_empty() ? get_class() : name;
}

Window *Node::get_window() const {
	ERR_THREAD_GUARD_V(nullptr);
	Viewport *vp = get_viewport();
	return vp ? vp->get_base_window() : nullptr;
}

Window *Node::get_last_exclusive_window() const {
	ERR_THREAD_GUARD_V(nullptr);
	return get_window();
}

// Groups.

void Node::add_to_group(const StringName &p_identifier, bool p_persistent) {
	ERR_THREAD_GUARD
	ERR_FAIL_COND_MSG(p_identifier.is_empty(), vformat("Cannot add node '%s' to a group with an empty name.", get_name()));
	if (data.groups.has(p_identifier)) {
		return;
	}
	GroupData gd;
	if (data.tree) {
		gd.group = data.tree->add_to_group(p_identifier, this);
	}
	gd.persistent = p_persistent;
	data.groups[p_identifier] = gd;
	if (p_persistent) {
		_emit_editor_state_changed();
	}
}

void Node::remove_from_group(const StringName &p_identifier) {
	ERR_THREAD_GUARD
	HashMap<StringName, GroupData>::Iterator E = data.groups.find(p_identifier);
	if (!E) {
		return;
	}
	if (data.tree) {
		data.tree->remove_from_group(E->key, this);
	}
	const bool persistent = E->value.persistent;
	data.groups.erase(p_identifier);
	if (persistent) {
		_emit_editor_state_changed();
	}
}

bool Node::is_in_group(const StringName &p_identifier) const {
	ERR_THREAD_GUARD_V(false);
	return data.groups.has(p_identifier);
}

void Node::get_groups(List<GroupInfo> *p_groups) const {
	ERR_THREAD_GUARD
	for (const KeyValue<StringName, GroupData> &E : data.groups) {
		GroupInfo gi;
		gi.name = E.key;
		gi.persistent = E.value.persistent;
		p_groups->push_back(gi);
	}
}

TypedArray<StringName> Node::_get_groups() const {
	TypedArray<StringName> groups;
	List<GroupInfo> gi;
	get_groups(&gi);
	for (const GroupInfo &E : gi) {
		groups.push_back(E.name);
	}
	return groups;
}

int Node::get_persistent_group_count() const {
	ERR_THREAD_GUARD_V(0);
	int count = 0;
	for (const KeyValue<StringName, GroupData> &E : data.groups) {
		if (E.value.persistent) {
			count++;
		}
	}
	return count;
}

void Node::_propagate_groups_dirty() {
	for (const KeyValue<StringName, GroupData> &E : data.groups) {
		if (E.value.group) {
			E.value.group->changed = true;
		}
	}
	for (KeyValue<StringName, Node *> &K : data.children) {
		K.value->_propagate_groups_dirty();
	}
}

// Broadcasting.

void Node::propagate_notification(int p_notification) {
	ERR_THREAD_GUARD
	data.blocked++;
	notification(p_notification);
	for (KeyValue<StringName, Node *> &K : data.children) {
		K.value->propagate_notification(p_notification);
	}
	data.blocked--;
}

void Node::_propagate_reverse_notification(int p_notification) {
	data.blocked++;
	for (Node *child : _children_reversed(data.children)) {
		child->_propagate_reverse_notification(p_notification);
	}
	notification(p_notification, true);
	data.blocked--;
}

void Node::propagate_call(const StringName &p_method, const Array &p_args, bool p_parent_first) {
	ERR_THREAD_GUARD
	data.blocked++;
	if (p_parent_first && has_method(p_method)) {
		callv(p_method, p_args);
	}
	for (KeyValue<StringName, Node *> &K : data.children) {
		K.value->propagate_call(p_method, p_args, p_parent_first);
	}
	if (!p_parent_first && has_method(p_method)) {
		callv(p_method, p_args);
	}
	data.blocked--;
}

void Node::queue_free() {
	SceneTree *tree = data.tree ? data.tree : SceneTree::get_singleton();
	ERR_FAIL_NULL_MSG(tree, "Can't queue free a node when no SceneTree is available.");
	tree->queue_delete(this);
}
