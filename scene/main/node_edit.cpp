// Duplication, replacement, reparenting, tree printing, editor state and the
// guarded object operations.

#include "scene/main/node.h"

#include "core/config/engine.h"
#include "core/io/resource.h"
#include "core/object/script_language.h"
#include "core/os/thread_safe.h"
#include "core/string/print_string.h"
#include "scene/main/scene_tree.h"

// Duplication.

Node *Node::duplicate(int p_flags) const {
	ERR_THREAD_GUARD_V(nullptr);
	HashMap<const Node *, Node *> duplimap;
	Node *dupe = _duplicate(p_flags, &duplimap);
	ERR_FAIL_NULL_V(dupe, nullptr);
	if (p_flags & DUPLICATE_SIGNALS) {
		_duplicate_signals(this, dupe);
	}
	return dupe;
}

Node *Node::_duplicate(int p_flags, HashMap<const Node *, Node *> *r_duplimap) const {
	Object *obj = ClassDB::instantiate(get_class_name());
	ERR_FAIL_NULL_V_MSG(obj, nullptr, vformat("Node: Could not duplicate: %s.", get_class()));
	Node *node = Object::cast_to<Node>(obj);
	if (!node) {
		memdelete(obj);
		ERR_FAIL_V_MSG(nullptr, vformat("Node: Could not duplicate: %s.", get_class()));
	}

	if (!get_scene_file_path().is_empty()) {
		node->set_scene_file_path(get_scene_file_path());
		node->data.editable_instance = data.editable_instance;
	}

	List<PropertyInfo> plist;
	get_property_list(&plist);
	for (const PropertyInfo &E : plist) {
		if (!(E.usage & PROPERTY_USAGE_STORAGE)) {
			continue;
		}
		if (E.name == "script") {
			if (!(p_flags & DUPLICATE_SCRIPTS)) {
				continue;
			}
		}
		Variant value = get(E.name);
		if ((E.usage & PROPERTY_USAGE_ALWAYS_DUPLICATE) && value.get_type() == Variant::OBJECT) {
			Resource *res = Object::cast_to<Resource>(value.get_validated_object());
			if (res) {
				value = value.duplicate(true);
			}
		}
		if (!(E.usage & PROPERTY_USAGE_NEVER_DUPLICATE)) {
			node->set(E.name, value);
		}
	}

	node->set_name(get_name());

	if (p_flags & DUPLICATE_GROUPS) {
		for (const KeyValue<StringName, GroupData> &E : data.groups) {
			node->add_to_group(E.key, E.value.persistent);
		}
	}

	if (r_duplimap) {
		r_duplimap->insert(this, node);
	}

	for (int i = 0; i < get_child_count(); i++) {
		Node *child = get_child(i);
		Node *dup = child->_duplicate(p_flags, r_duplimap);
		if (!dup) {
			memdelete(node);
			return nullptr;
		}
		node->add_child(dup);
		if (child->data.owner == this) {
			dup->_set_owner_nocheck(node);
		} else if (child->data.owner && r_duplimap && r_duplimap->has(child->data.owner)) {
			dup->_set_owner_nocheck((*r_duplimap)[child->data.owner]);
		}
	}
	return node;
}

void Node::_duplicate_signals(const Node *p_original, Node *p_copy) const {
	if (this != p_original && get_owner() != p_original && (!get_owner() || get_owner() != p_original->get_owner())) {
		return;
	}
	List<Connection> conns;
	get_all_signal_connections(&conns);
	for (const Connection &E : conns) {
		if (!(E.flags & CONNECT_PERSIST)) {
			continue;
		}
		Node *target = Object::cast_to<Node>(E.callable.get_object());
		if (!target) {
			continue;
		}
		NodePath ptarget = p_original->get_path_to(target);
		Node *copytarget = p_copy->get_node_or_null(ptarget);
		if (!copytarget) {
			copytarget = target;
		}
		NodePath ptown = p_original->get_path_to(this);
		Node *copy = p_copy->get_node_or_null(ptown);
		if (copy && copytarget && E.callable.get_method() != StringName()) {
			const Callable copy_callable = Callable(copytarget, E.callable.get_method());
			if (!copy->is_connected(E.signal.get_name(), copy_callable)) {
				copy->connect(E.signal.get_name(), copy_callable, E.flags);
			}
		}
	}
	for (int i = 0; i < get_child_count(); i++) {
		get_child(i)->_duplicate_signals(p_original, p_copy);
	}
}

// Replacement and reparenting.

void Node::replace_by(Node *p_node, bool p_keep_groups) {
	ERR_THREAD_GUARD
	ERR_FAIL_NULL(p_node);
	ERR_FAIL_COND(p_node->data.parent);

	List<Node *> owned = data.owned;
	List<Node *> owned_by_owner;
	Node *owner = (data.owner == this) ? p_node : data.owner;

	if (p_keep_groups) {
		List<GroupInfo> groups;
		get_groups(&groups);
		for (const GroupInfo &E : groups) {
			p_node->add_to_group(E.name, E.persistent);
		}
	}

	_replace_connections_target(p_node);

	if (data.owner) {
		for (int i = 0; i < get_child_count(); i++) {
			get_child(i)->get_owned_by(data.owner, &owned_by_owner);
		}
	}

	Node *parent = data.parent;
	int index_in_parent = get_index(false);

	if (data.parent) {
		parent->remove_child(this);
		parent->add_child(p_node);
		parent->move_child(p_node, index_in_parent);
	}

	emit_signal(SNAME("replacing_by"), p_node);

	while (get_child_count()) {
		Node *child = get_child(0);
		remove_child(child);
		if (!child->is_internal()) {
			p_node->add_child(child);
		} else {
			p_node->add_child(child, false, child->data.internal_mode);
		}
	}

	p_node->set_owner(owner);
	for (Node *E : owned) {
		if (E->data.owner != p_node) {
			E->set_owner(p_node);
		}
	}
	for (Node *E : owned_by_owner) {
		E->set_owner(owner);
	}
	p_node->set_scene_file_path(get_scene_file_path());
}

void Node::_replace_connections_target(Node *p_new_target) {
	List<Connection> cl;
	get_signals_connected_to_this(&cl);
	for (const Connection &c : cl) {
		if (c.flags & CONNECT_PERSIST) {
			c.signal.get_object()->disconnect(c.signal.get_name(), Callable(this, c.callable.get_method()));
			bool valid = p_new_target->has_method(c.callable.get_method()) || Ref<Script>(p_new_target->get_script()).is_null() || Ref<Script>(p_new_target->get_script())->has_method(c.callable.get_method());
			ERR_CONTINUE_MSG(!valid, vformat("Attempt to connect signal '%s.%s' to nonexistent method '%s.%s'.", c.signal.get_object()->get_class(), c.signal.get_name(), c.callable.get_object()->get_class(), c.callable.get_method()));
			c.signal.get_object()->connect(c.signal.get_name(), Callable(p_new_target, c.callable.get_method()), c.flags);
		}
	}
}

void Node::reparent(Node *p_parent, bool p_keep_global_transform) {
	ERR_THREAD_GUARD
	ERR_FAIL_NULL(p_parent);
	ERR_FAIL_NULL_MSG(data.parent, "Node needs a parent to be reparented.");
	ERR_FAIL_COND_MSG(p_parent == this, vformat("Can't reparent '%s' to itself.", get_name()));
	if (p_parent == data.parent) {
		return;
	}

	bool preserve_owner = data.owner && (data.owner == p_parent || data.owner->is_ancestor_of(p_parent));
	Node *owner_temp = data.owner;
	// The descendants that share this node's owner keep it across the move.
	List<Node *> owned_below;
	if (preserve_owner) {
		for (int i = 0; i < get_child_count(true); i++) {
			get_child(i, true)->get_owned_by(owner_temp, &owned_below);
		}
	}

	data.parent->remove_child(this);
	p_parent->add_child(this);

	if (preserve_owner) {
		set_owner(owner_temp);
		for (Node *E : owned_below) {
			if (E->data.owner != owner_temp) {
				E->set_owner(owner_temp);
			}
		}
	}
}

// Tree printing.

void Node::_print_tree(const Node *p_node, String &r_out, const String &p_prefix, bool p_last, bool p_pretty) const {
	if (p_pretty) {
		String new_prefix = p_last ? String::utf8(" ┖╴") : String::utf8(" ┠╴");
		r_out += p_prefix + new_prefix + String(p_node->get_name()) + "\n";
		for (int i = 0; i < p_node->get_child_count(); i++) {
			String new_prefix2 = p_last ? String::utf8("   ") : String::utf8(" ┃ ");
			_print_tree(p_node->get_child(i), r_out, p_prefix + new_prefix2, i == p_node->get_child_count() - 1, true);
		}
	} else {
		r_out += String(get_path_to(p_node)) + "\n";
		for (int i = 0; i < p_node->get_child_count(); i++) {
			_print_tree(p_node->get_child(i), r_out, p_prefix, false, false);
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

void Node::print_orphan_nodes() {
	ObjectDB::debug_objects([](Object *p_obj, void *) {
		Node *n = Object::cast_to<Node>(p_obj);
		if (n && !n->data.parent && !n->data.tree) {
			print_line(itos(n->get_instance_id()) + " - Stray Node: " + n->get_name() + " (Type: " + n->get_class() + ")");
		}
	}, nullptr);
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

void Node::set_editor_description(const String &p_description) {
	ERR_THREAD_GUARD
	data.editor_description = p_description;
}

void Node::set_display_folded(bool p_folded) {
	ERR_THREAD_GUARD
	data.display_folded = p_folded;
}

void Node::set_editable_instance(Node *p_node, bool p_editable) {
	ERR_THREAD_GUARD
	ERR_FAIL_NULL(p_node);
	ERR_FAIL_COND(!is_ancestor_of(p_node));
	if (p_node->data.editable_instance == p_editable) {
		return;
	}
	p_node->data.editable_instance = p_editable;
	p_node->_emit_editor_state_changed();
}

bool Node::is_editable_instance(const Node *p_node) const {
	if (!p_node) {
		return false;
	}
	ERR_FAIL_COND_V(!is_ancestor_of(p_node), false);
	return p_node->data.editable_instance;
}

PackedStringArray Node::get_configuration_warnings() const {
	ERR_THREAD_GUARD_V(PackedStringArray());
	return PackedStringArray();
}

void Node::update_configuration_warnings() {
	ERR_THREAD_GUARD
	if (!is_inside_tree()) {
		return;
	}
	if (Engine::get_singleton() && Engine::get_singleton()->is_editor_hint()) {
		data.tree->emit_signal(SNAME("node_configuration_warning_changed"), this);
	}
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
