// Duplication of subtrees, replacement of a node in place and reparenting.

#include "scene/main/node.h"

#include "core/io/resource.h"
#include "core/io/resource_loader.h"
#include "core/object/script_language.h"
#include "scene/resources/packed_scene.h"

Node *Node::duplicate(int p_flags) const {
	ERR_THREAD_GUARD_V(nullptr);
	Node *dupe = _duplicate(p_flags);
	ERR_FAIL_NULL_V_MSG(dupe, nullptr, "Failed to duplicate node.");
	_duplicate_finish(dupe, p_flags);
	return dupe;
}

void Node::_duplicate_finish(Node *p_copy, int p_flags) const {
	if (p_flags & DUPLICATE_SCRIPTS) {
		_duplicate_scripts(this, p_copy);
	}
	_duplicate_properties(this, p_copy, this, p_copy, p_flags);
	_duplicate_owners(this, p_copy, this, p_copy);
	if (p_flags & DUPLICATE_SIGNALS) {
		_duplicate_signals(this, p_copy);
	}
}

Node *Node::duplicate_from_editor(HashMap<const Node *, Node *> &r_duplimap) const {
	HashMap<Node *, HashMap<Ref<Resource>, Ref<Resource>>> remap;
	return duplicate_from_editor(r_duplimap, nullptr, remap);
}

Node *Node::duplicate_from_editor(HashMap<const Node *, Node *> &r_duplimap, Node *p_scene_root, HashMap<Node *, HashMap<Ref<Resource>, Ref<Resource>>> &r_resource_remap) const {
	const int flags = DUPLICATE_DEFAULT | DUPLICATE_FROM_EDITOR;
	Node *dupe = _duplicate(flags, &r_duplimap);
	ERR_FAIL_NULL_V_MSG(dupe, nullptr, "Failed to duplicate node.");
	_duplicate_scripts(this, dupe);
	_duplicate_properties(this, dupe, this, dupe, flags);
	_duplicate_owners(this, dupe, this, dupe);
	if (p_scene_root) {
		remap_node_resources(dupe, p_scene_root, r_resource_remap);
	}
	_duplicate_signals(this, dupe);
	return dupe;
}

void Node::remap_node_resources(Node *p_node, Node *p_scene_root, HashMap<Node *, HashMap<Ref<Resource>, Ref<Resource>>> &r_resource_remap) const {
	HashMap<Ref<Resource>, Ref<Resource>> &builtins = r_resource_remap[nullptr];
	Node *local_scene = !p_node->get_scene_file_path().is_empty() ? p_node : (p_node->get_owner() ? p_node->get_owner() : p_scene_root);
	List<PropertyInfo> props;
	p_node->get_property_list(&props);
	for (const PropertyInfo &E : props) {
		if (!(E.usage & PROPERTY_USAGE_STORAGE)) {
			continue;
		}
		Ref<Resource> res = p_node->get(E.name);
		if (res.is_null()) {
			continue;
		}
		if (res->is_local_to_scene() && res->get_local_scene() != local_scene) {
			p_node->set(E.name, SceneState::get_remap_resource(res, r_resource_remap, Ref<Resource>(), local_scene));
			continue;
		}
		if (!res->is_built_in()) {
			continue;
		}
		const Ref<Resource> *to = builtins.getptr(res);
		if (to) {
			p_node->set(E.name, *to);
			remap_nested_resources(res, builtins);
		}
	}
	for (int i = 0; i < p_node->get_child_count(true); i++) {
		remap_node_resources(p_node->get_child(i, true), p_scene_root, r_resource_remap);
	}
}

void Node::remap_nested_resources(Ref<Resource> p_resource, HashMap<Ref<Resource>, Ref<Resource>> &r_resource_remap) const {
	if (p_resource.is_null()) {
		return;
	}
	List<PropertyInfo> props;
	p_resource->get_property_list(&props);
	for (const PropertyInfo &E : props) {
		if (!(E.usage & PROPERTY_USAGE_STORAGE)) {
			continue;
		}
		Ref<Resource> res = p_resource->get(E.name);
		if (res.is_null()) {
			continue;
		}
		const Ref<Resource> *to = r_resource_remap.getptr(res);
		if (to) {
			p_resource->set(E.name, *to);
			remap_nested_resources(res, r_resource_remap);
		}
	}
}

Node *Node::_duplicate(int p_flags, HashMap<const Node *, Node *> *r_duplimap) const {
	ERR_THREAD_GUARD_V(nullptr);
	Node *node = nullptr;
	bool instantiated = false;

	if ((p_flags & DUPLICATE_USE_INSTANTIATION) && !get_scene_file_path().is_empty()) {
		// A scene instance is copied by instantiating its scene again.
		Ref<PackedScene> res = ResourceLoader::load(get_scene_file_path());
		ERR_FAIL_COND_V(res.is_null(), nullptr);
		const PackedScene::GenEditState edit_state = (p_flags & DUPLICATE_FROM_EDITOR) ? PackedScene::GEN_EDIT_STATE_INSTANCE : PackedScene::GEN_EDIT_STATE_DISABLED;
		node = res->instantiate(edit_state);
		ERR_FAIL_NULL_V(node, nullptr);
		node->set_scene_instance_load_placeholder(get_scene_instance_load_placeholder());
		instantiated = true;
	} else {
		Object *obj = ClassDB::instantiate(get_class_name());
		ERR_FAIL_NULL_V(obj, nullptr);
		node = Object::cast_to<Node>(obj);
		if (!node) {
			memdelete(obj);
			ERR_FAIL_NULL_V(node, nullptr);
		}
	}

	if (!get_scene_file_path().is_empty()) {
		node->set_scene_file_path(get_scene_file_path());
		node->data.editable_instance = data.editable_instance;
	}

	// Nodes added by the user below the instanced part of this scene.
	List<const Node *> hidden_roots;
	if (instantiated) {
		List<const Node *> instance_roots;
		instance_roots.push_back(this);
		List<const Node *> queue;
		queue.push_back(this);
		while (!queue.is_empty()) {
			const Node *n = queue.front()->get();
			queue.pop_front();
			for (int i = 0; i < n->get_child_count(); i++) {
				const Node *child = n->get_child(i);
				if (instance_roots.find(child->data.owner)) {
					if (!child->data.scene_file_path.is_empty() && instance_roots.find(child->data.owner)) {
						instance_roots.push_back(child);
					}
					queue.push_back(child);
				} else if (child->data.parent && child->data.parent != this && child->data.owner != child->data.parent) {
					hidden_roots.push_back(child);
				}
			}
		}
	}

	if (get_name() != StringName()) {
		node->set_name(get_name());
	}

	if ((p_flags & DUPLICATE_FROM_EDITOR) && r_duplimap) {
		r_duplimap->insert(this, node);
	}

	if (p_flags & DUPLICATE_GROUPS) {
		for (const KeyValue<StringName, GroupData> &E : data.groups) {
			if ((p_flags & DUPLICATE_FROM_EDITOR) && !E.value.persistent) {
				continue;
			}
			node->add_to_group(E.key, E.value.persistent);
		}
	}

	for (int i = 0; i < get_child_count(); i++) {
		const Node *child = get_child(i);
		if (instantiated && child->data.owner == this) {
			continue; // Came with the instance.
		}
		Node *dup = child->_duplicate(p_flags, r_duplimap);
		if (!dup) {
			memdelete(node);
			return nullptr;
		}
		node->add_child(dup);
		const int index = child->get_index();
		if (index < node->get_child_count() - 1) {
			node->move_child(dup, index);
		}
	}

	for (const Node *E : hidden_roots) {
		Node *parent = node->get_node_or_null(get_path_to(E->data.parent));
		if (!parent) {
			memdelete(node);
			return nullptr;
		}
		Node *dup = E->_duplicate(p_flags, r_duplimap);
		if (!dup) {
			memdelete(node);
			return nullptr;
		}
		parent->add_child(dup);
		const int index = E->get_index();
		if (index < parent->get_child_count() - 1) {
			parent->move_child(dup, index);
		}
	}
	return node;
}

void Node::_duplicate_scripts(const Node *p_original, Node *p_copy) const {
	bool valid = false;
	Variant script = p_original->get(CoreStringName(script), &valid);
	if (valid) {
		p_copy->set(CoreStringName(script), script);
	}
	for (int i = 0; i < p_original->get_child_count(); i++) {
		Node *copy_child = p_copy->get_child(i);
		ERR_FAIL_NULL_MSG(copy_child, "Child node disappeared while duplicating.");
		_duplicate_scripts(p_original->get_child(i), copy_child);
	}
}

// The copy's node at the relative position of a node inside the source
// subtree; the value itself when it is not such a node.
static Variant remap_node_value(const Node *p_root, Node *p_copy_root, const Variant &p_value) {
	Node *n = Object::cast_to<Node>(p_value.get_validated_object());
	if (!n || (n != p_root && !p_root->is_ancestor_of(n))) {
		return p_value;
	}
	return p_copy_root->get_node_or_null(p_root->get_path_to(n));
}

void Node::_duplicate_properties(const Node *p_root, Node *p_copy_root, const Node *p_original, Node *p_copy, int p_flags) const {
	List<PropertyInfo> plist;
	p_original->get_property_list(&plist);
	Node *copy_root = p_copy_root;

	for (const PropertyInfo &E : plist) {
		if (!(E.usage & PROPERTY_USAGE_STORAGE) && !(p_flags & DUPLICATE_INTERNAL_STATE)) {
			continue;
		}
		if (E.name == "script") {
			continue;
		}
		Variant value = p_original->get(E.name);
		if (value.get_type() != Variant::OBJECT) {
			value = value.duplicate(true);
		}
		if (E.usage & PROPERTY_USAGE_ALWAYS_DUPLICATE) {
			Resource *res = Object::cast_to<Resource>(value.get_validated_object());
			if (res) {
				p_copy->set(E.name, res->duplicate(false));
			}
			continue;
		}
		if (value.get_type() == Variant::OBJECT) {
			p_copy->set(E.name, remap_node_value(p_root, copy_root, value));
		} else if (value.get_type() == Variant::ARRAY && Array(value).get_typed_builtin() == Variant::OBJECT) {
			Array arr = value;
			for (int i = 0; i < arr.size(); i++) {
				arr[i] = remap_node_value(p_root, copy_root, arr[i]);
			}
			p_copy->set(E.name, arr);
		} else {
			p_copy->set(E.name, value);
		}
	}

	for (int i = 0; i < p_original->get_child_count(); i++) {
		Node *copy_child = p_copy->get_child(i);
		ERR_FAIL_NULL_MSG(copy_child, "Child node disappeared while duplicating.");
		_duplicate_properties(p_root, p_copy_root, p_original->get_child(i), copy_child, p_flags);
	}
}

// Owners inside the copied subtree follow the source's: a node owned by a node
// of the source subtree is owned by that node's copy.
void Node::_duplicate_owners(const Node *p_root, Node *p_copy_root, const Node *p_original, Node *p_copy) const {
	for (int i = 0; i < p_original->get_child_count(); i++) {
		const Node *child = p_original->get_child(i);
		Node *copy_child = p_copy->get_child(i);
		ERR_FAIL_NULL_MSG(copy_child, "Child node disappeared while duplicating.");
		Node *owner = child->data.owner;
		if (!copy_child->data.owner && owner && (owner == p_root || p_root->is_ancestor_of(owner))) {
			Node *copy_owner = Object::cast_to<Node>(remap_node_value(p_root, p_copy_root, owner).get_validated_object());
			if (copy_owner && copy_owner->is_ancestor_of(copy_child)) {
				copy_child->_set_owner_nocheck(copy_owner);
			}
		}
		_duplicate_owners(p_root, p_copy_root, child, copy_child);
	}
}

void Node::_duplicate_signals(const Node *p_original, Node *p_copy) const {
	List<const Node *> queue;
	queue.push_back(p_original);
	while (!queue.is_empty()) {
		const Node *n = queue.front()->get();
		queue.pop_front();
		for (int i = 0; i < n->get_child_count(true); i++) {
			queue.push_back(n->get_child(i, true));
		}

		List<Connection> conns;
		n->get_all_signal_connections(&conns);
		for (const Connection &E : conns) {
			if (!(E.flags & CONNECT_PERSIST)) {
				continue;
			}
			Node *copy = p_copy->get_node(p_original->get_path_to(n));
			Node *target = Object::cast_to<Node>(E.callable.get_object());
			if (!target || (target != p_original && !p_original->find_common_parent_with(target))) {
				continue; // Not a node, or a node of another tree.
			}
			const NodePath ptarget = p_original->get_path_to(target);
			Node *copytarget = p_copy->has_node(ptarget) ? p_copy->get_node(ptarget) : target;
			const StringName method = E.callable.get_method();
			if (!copy || !copytarget || method == StringName()) {
				continue;
			}
			Callable copy_callable = Callable(copytarget, method);
			if (copy->is_connected(E.signal.get_name(), copy_callable)) {
				continue;
			}
			const int unbound = E.callable.get_unbound_arguments_count();
			if (unbound > 0) {
				copy_callable = copy_callable.unbind(unbound);
			}
			if (E.callable.get_bound_arguments_count() > 0) {
				copy_callable = copy_callable.bindv(E.callable.get_bound_arguments());
			}
			copy->connect(E.signal.get_name(), copy_callable, E.flags);
		}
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
		for (int i = 0; i < get_child_count(true); i++) {
			get_child(i, true)->get_owned_by(data.owner, &owned_by_owner);
		}
		_clean_up_owner();
	}

	Node *parent = data.parent;
	if (parent) {
		const int index_in_parent = get_index(false);
		parent->remove_child(this);
		parent->add_child(p_node);
		parent->move_child(p_node, index_in_parent);
	}

	emit_signal(SNAME("replacing_by"), p_node);

	while (get_child_count(true)) {
		Node *child = get_child(0, true);
		remove_child(child);
		if (child->is_internal()) {
			continue; // Internal children are dropped.
		}
		if (child->data.owner == this) {
			child->_clean_up_owner();
			p_node->add_child(child);
			child->set_owner(p_node);
		} else {
			p_node->add_child(child);
		}
	}

	p_node->set_owner(owner);
	for (Node *E : owned) {
		if (E->data.owner != p_node) {
			E->set_owner(p_node);
		}
	}
	for (Node *E : owned_by_owner) {
		if (E->data.owner != owner) {
			E->set_owner(owner);
		}
	}
	p_node->set_scene_file_path(get_scene_file_path());
}

void Node::_replace_connections_target(Node *p_new_target) {
	List<Connection> cl;
	get_signals_connected_to_this(&cl);
	for (const Connection &c : cl) {
		if (!(c.flags & CONNECT_PERSIST)) {
			continue;
		}
		Object *emitter = c.signal.get_object();
		const StringName method = c.callable.get_method();
		emitter->disconnect(c.signal.get_name(), c.callable);
		Ref<Script> script = p_new_target->get_script();
		const bool valid = p_new_target->has_method(method) || (script.is_valid() && script->has_method(method));
		ERR_CONTINUE_MSG(!valid, vformat("Attempt to connect signal '%s.%s' to nonexistent method '%s.%s'.", emitter->get_class(), c.signal.get_name(), get_class(), method));
		emitter->connect(c.signal.get_name(), Callable(p_new_target, method), c.flags);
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

	Node *owner_temp = data.owner;
	const bool preserve_owner = owner_temp && (owner_temp == p_parent || owner_temp->is_ancestor_of(p_parent));
	LocalVector<Node *> common_owners;
	if (preserve_owner) {
		// This node and the descendants sharing its owner keep it.
		LocalVector<Node *> stack;
		stack.push_back(this);
		while (!stack.is_empty()) {
			Node *n = stack[stack.size() - 1];
			stack.remove_at(stack.size() - 1);
			if (n->data.owner == owner_temp) {
				common_owners.push_back(n);
			}
			for (int i = 0; i < n->get_child_count(); i++) {
				stack.push_back(n->get_child(i));
			}
		}
	}

	data.parent->remove_child(this);
	p_parent->add_child(this);

	for (Node *E : common_owners) {
		E->set_owner(owner_temp);
	}
}
