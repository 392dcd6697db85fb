// The tree's side of transform notifications and physics interpolation.

#include "scene/main/scene_tree.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/io/resource_loader.h"
#include "core/io/resource_uid.h"
#include "scene/3d/node_3d.h"
#include "scene/main/scene_tree_fti.h"
#include "scene/main/window.h"
#include "scene/resources/3d/world_3d.h"

bool SceneTree::_physics_interpolation_enabled = false;
bool SceneTree::_physics_interpolation_enabled_in_project = false;

void SceneTree::set_physics_interpolation_enabled(bool p_enabled) {
	_physics_interpolation_enabled_in_project = p_enabled;
	const bool enabled = p_enabled && !(Engine::get_singleton() && Engine::get_singleton()->is_editor_hint());
	if (enabled == _physics_interpolation_enabled) {
		return;
	}
	_physics_interpolation_enabled = enabled;
	scene_tree_fti->set_enabled(root, enabled);
	if (root) {
		root->reset_physics_interpolation();
	}
}

// Transform-changed notifications, queued by the nodes and sent in one go.

void SceneTree::_add_transform_change(SelfList<Node> *p_elem) {
	MutexLock lock(tree_lock);
	if (!p_elem->in_list()) {
		xform_change_list.add_last(p_elem);
	}
}

void SceneTree::_remove_transform_change(SelfList<Node> *p_elem) {
	MutexLock lock(tree_lock);
	if (p_elem->in_list()) {
		xform_change_list.remove(p_elem);
	}
}

void SceneTree::flush_transform_notifications() {
	MutexLock lock(tree_lock);
	while (SelfList<Node> *first = xform_change_list.first()) {
		Node *node = first->self();
		xform_change_list.remove(first);
		node->notification(Node3D::NOTIFICATION_TRANSFORM_CHANGED);
	}
}

// Client-side interpolation.

void SceneTree::ClientPhysicsInterpolation::physics_process() {
	for (SelfList<Node3D> *E = _node_3d_list.first(); E;) {
		SelfList<Node3D> *next = E->next();
		if (!E->self()->update_client_physics_interpolation_data()) {
			_node_3d_list.remove(E);
		}
		E = next;
	}
}

void SceneTree::ClientPhysicsInterpolation::remove(SelfList<Node3D> *p_elem) {
	if (p_elem->in_list()) {
		_node_3d_list.remove(p_elem);
	}
}

int SceneTree::ClientPhysicsInterpolation::get_node_count() const {
	int count = 0;
	for (const SelfList<Node3D> *E = _node_3d_list.first(); E; E = E->next()) {
		count++;
	}
	return count;
}

void SceneTree::client_physics_interpolation_add_node_3d(SelfList<Node3D> *p_elem) {
	if (!p_elem->in_list()) {
		client_physics_interpolation.add(p_elem);
	}
}

void SceneTree::client_physics_interpolation_remove_node_3d(SelfList<Node3D> *p_elem) {
	client_physics_interpolation.remove(p_elem);
}

// The editor follows the default environment setting every frame.

void SceneTree::_refresh_editor_fallback_environment() {
	if (!root || !ProjectSettings::get_singleton()) {
		return;
	}
	Ref<World3D> world = root->get_world_3d();
	if (world.is_null()) {
		return;
	}
	String path = String(ProjectSettings::get_singleton()->get_setting_with_override("rendering/environment/defaults/default_environment")).strip_edges();
	if (path.begins_with("uid://")) {
		ResourceUID *uids = ResourceUID::get_singleton();
		const ResourceUID::ID id = uids ? uids->text_to_id(path) : ResourceUID::INVALID_ID;
		if (!uids || !uids->has_id(id)) {
			return;
		}
		path = uids->get_id_path(id);
	}
	const Ref<Resource> current = world->get_fallback_environment();
	const String current_path = current.is_valid() ? current->get_path() : String();
	if (path == current_path) {
		return;
	}
	Ref<Resource> env;
	if (!path.is_empty()) {
		env = ResourceLoader::load(path, "", ResourceFormatLoader::CACHE_MODE_REUSE);
		if (env.is_null()) {
			ProjectSettings::get_singleton()->set("rendering/environment/defaults/default_environment", "");
		}
	}
	world->set_fallback_environment(env);
}
