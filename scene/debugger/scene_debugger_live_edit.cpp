#include "scene/debugger/scene_debugger.h"

#include "core/debugger/engine_debugger.h"
#include "core/io/resource.h"
#include "core/io/resource_loader.h"
#include "core/object/class_db.h"
#include "scene/main/node.h"
#include "scene/main/scene_tree.h"
#include "scene/main/window.h"
#include "scene/resources/packed_scene.h"

LiveEditor *LiveEditor::singleton = nullptr;

LiveEditor *LiveEditor::get_singleton() {
	return singleton;
}

void LiveEditor::_send_tree() {
	SceneTree *scene_tree = SceneTree::get_singleton();
	if (!scene_tree || !EngineDebugger::get_singleton()) {
		return;
	}

	Array arr;
	// Encoded as a flat list depth first.
	SceneDebuggerTree tree(scene_tree->get_root());
	tree.serialize(arr);
	EngineDebugger::get_singleton()->send_message("scene:scene_tree", arr);
}

void LiveEditor::_node_path_func(const NodePath &p_path, int p_id) {
	live_edit_node_path_cache[p_id] = p_path;
}

void LiveEditor::_res_path_func(const String &p_path, int p_id) {
	live_edit_resource_cache[p_id] = p_path;
}

LocalVector<Node *> LiveEditor::_instance_roots_for(const NodePath &p_path) {
	LocalVector<Node *> roots;
	SceneTree *scene_tree = SceneTree::get_singleton();
	if (!scene_tree) {
		return roots;
	}

	Node *base = nullptr;
	if (scene_tree->get_root()->has_node(live_edit_root)) {
		base = scene_tree->get_root()->get_node(live_edit_root);
	}

	HashMap<String, HashSet<Node *>>::Iterator E = live_scene_edit_cache.find(live_edit_scene);
	if (!E) {
		return roots; // Scene not editable.
	}

	for (Node *n : E->value) {
		if (base && !base->is_ancestor_of(n)) {
			continue;
		}
		if (!n->has_node(p_path)) {
			continue;
		}
		roots.push_back(n);
	}
	return roots;
}

namespace {

// Applies p_change to p_target; an instance root placed inside another
// scene keeps its placement.
template <typename F>
void keep_placement(Node *p_target, Node *p_instance_root, F p_change) {
	SceneTree *scene_tree = SceneTree::get_singleton();
	if (p_target != p_instance_root || p_instance_root->get_parent() == scene_tree->get_root()) {
		p_change();
		return;
	}

	// Node3D keeps a transform, canvas items an edit state; both are asked
	// for by name.
	static const StringName get_transform("get_transform");
	static const StringName set_transform("set_transform");
	static const StringName edit_get_state("_edit_get_state");
	static const StringName edit_set_state("_edit_set_state");
	StringName getter;
	StringName setter;
	if (p_target->is_class("Node3D")) {
		getter = get_transform;
		setter = set_transform;
	} else if (p_target->is_class("CanvasItem")) {
		getter = edit_get_state;
		setter = edit_set_state;
	}
	if (getter == StringName()) {
		p_change();
		return;
	}
	const Variant before = p_target->call(getter);
	p_change();
	const Variant after = p_target->call(getter);
	if (after != before) {
		p_target->call(setter, before);
	}
}

} // namespace

template <typename F>
void LiveEditor::_for_each_node_target(int p_id, F p_change) {
	if (!live_edit_node_path_cache.has(p_id)) {
		return;
	}
	const NodePath np = live_edit_node_path_cache[p_id];
	for (Node *n : _instance_roots_for(np)) {
		Node *n2 = n->get_node(np);
		keep_placement(n2, n, [&]() { p_change(n2); });
	}
}

Ref<Resource> LiveEditor::_cached_resource(int p_id) const {
	if (!live_edit_resource_cache.has(p_id)) {
		return Ref<Resource>();
	}
	// Only resources the game has loaded are touched.
	return ResourceCache::get_ref(live_edit_resource_cache[p_id]);
}

void LiveEditor::_node_set_func(int p_id, const StringName &p_prop, const Variant &p_value) {
	_for_each_node_target(p_id, [&](Node *p_target) { p_target->set(p_prop, p_value); });
}

void LiveEditor::_node_set_res_func(int p_id, const StringName &p_prop, const String &p_value) {
	Ref<Resource> r = ResourceLoader::load(p_value);
	if (r.is_null()) {
		return;
	}
	_node_set_func(p_id, p_prop, r);
}

void LiveEditor::_node_call_func(int p_id, const StringName &p_method, const Variant **p_args, int p_argcount) {
	_for_each_node_target(p_id, [&](Node *p_target) {
		Callable::CallError ce;
		p_target->callp(p_method, p_args, p_argcount, ce);
	});
}

void LiveEditor::_res_set_func(int p_id, const StringName &p_prop, const Variant &p_value) {
	Ref<Resource> r = _cached_resource(p_id);
	if (r.is_valid()) {
		r->set(p_prop, p_value);
	}
}

void LiveEditor::_res_set_res_func(int p_id, const StringName &p_prop, const String &p_value) {
	Ref<Resource> r = ResourceLoader::load(p_value);
	if (r.is_null()) {
		return;
	}
	_res_set_func(p_id, p_prop, r);
}

void LiveEditor::_res_call_func(int p_id, const StringName &p_method, const Variant **p_args, int p_argcount) {
	Ref<Resource> r = _cached_resource(p_id);
	if (r.is_valid()) {
		Callable::CallError ce;
		r->callp(p_method, p_args, p_argcount, ce);
	}
}

void LiveEditor::_root_func(const NodePath &p_scene_path, const String &p_scene_from) {
	live_edit_root = p_scene_path;
	live_edit_scene = p_scene_from;
}

void LiveEditor::_create_node_func(const NodePath &p_parent, const String &p_type, const String &p_name) {
	for (Node *n : _instance_roots_for(p_parent)) {
		Node *n2 = n->get_node(p_parent);

		Object *obj = ClassDB::instantiate(p_type);
		Node *no = Object::cast_to<Node>(obj);
		if (!no) {
			if (obj) {
				memdelete(obj);
			}
			continue;
		}
		no->set_name(p_name);
		n2->add_child(no);
	}
}

void LiveEditor::_instance_node_func(const NodePath &p_parent, const String &p_path, const String &p_name) {
	Ref<PackedScene> ps = ResourceLoader::load(p_path);
	if (ps.is_null()) {
		return;
	}
	for (Node *n : _instance_roots_for(p_parent)) {
		Node *n2 = n->get_node(p_parent);
		Node *no = ps->instantiate();
		if (!no) {
			continue;
		}
		no->set_name(p_name);
		n2->add_child(no);
	}
}

void LiveEditor::_remove_node_func(const NodePath &p_at) {
	// Collect first: deleting an instance root changes the set being walked.
	LocalVector<ObjectID> to_delete;
	LocalVector<Node *> deleted_roots;
	for (Node *n : _instance_roots_for(p_at)) {
		Node *n2 = n->get_node(p_at);
		if (!n2->get_parent()) {
			continue; // The root window ("..") stays.
		}
		to_delete.push_back(n2->get_instance_id());
		if (n2 == n) {
			deleted_roots.push_back(n);
		}
	}
	// Deleted instance roots leave the cache with their kept nodes.
	for (Node *n : deleted_roots) {
		SceneDebugger::remove_from_cache(live_edit_scene, n);
	}
	for (const ObjectID &id : to_delete) {
		// A node may already be gone with an earlier one.
		Node *n2 = Object::cast_to<Node>(ObjectDB::get_instance(id));
		if (n2) {
			memdelete(n2);
		}
	}
}

void LiveEditor::_remove_and_keep_node_func(const NodePath &p_at, ObjectID p_keep_id) {
	for (Node *n : _instance_roots_for(p_at)) {
		Node *n2 = n->get_node(p_at);
		if (!n2->get_parent()) {
			continue;
		}
		n2->get_parent()->remove_child(n2);
		live_edit_remove_list[n][p_keep_id] = n2;
	}
}

void LiveEditor::_restore_node_func(ObjectID p_id, const NodePath &p_at, int p_at_pos) {
	for (Node *n : _instance_roots_for(p_at)) {
		HashMap<Node *, HashMap<ObjectID, Node *>>::Iterator EN = live_edit_remove_list.find(n);
		if (!EN) {
			continue;
		}
		HashMap<ObjectID, Node *>::Iterator FN = EN->value.find(p_id);
		if (!FN) {
			continue;
		}
		Node *n2 = n->get_node(p_at);
		n2->add_child(FN->value);

		EN->value.remove(FN);
		if (EN->value.is_empty()) {
			live_edit_remove_list.remove(EN);
		}
	}
}

void LiveEditor::_duplicate_node_func(const NodePath &p_at, const String &p_new_name) {
	for (Node *n : _instance_roots_for(p_at)) {
		Node *n2 = n->get_node(p_at);
		if (!n2->get_parent()) {
			continue;
		}
		Node *dup = n2->duplicate(Node::DUPLICATE_SIGNALS | Node::DUPLICATE_GROUPS | Node::DUPLICATE_SCRIPTS);
		if (!dup) {
			continue;
		}
		dup->set_name(p_new_name);
		n2->get_parent()->add_child(dup);
	}
}

void LiveEditor::_reparent_node_func(const NodePath &p_at, const NodePath &p_new_place, const String &p_new_name, int p_at_pos) {
	for (Node *n : _instance_roots_for(p_at)) {
		if (!n->has_node(p_new_place)) {
			continue;
		}
		Node *nfrom = n->get_node(p_at);
		Node *nto = n->get_node(p_new_place);
		// A node cannot move under itself; taking it out first would lose it.
		if (nfrom == nto || nfrom->is_ancestor_of(nto) || !nfrom->get_parent()) {
			continue;
		}

		nfrom->get_parent()->remove_child(nfrom);
		nfrom->set_name(p_new_name);

		nto->add_child(nfrom);
		if (p_at_pos >= 0) {
			nto->move_child(nfrom, p_at_pos);
		}
	}
}
