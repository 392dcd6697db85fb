// Multiplayer interfaces of the tree: a default one and one per branch path.

#include "scene/main/scene_tree.h"

#include "core/os/thread.h"
#include "scene/main/multiplayer_api.h"
#include "scene/main/window.h"

// Whether the names of A lead the names of B (a path leads itself).
static bool path_leads(const NodePath &p_a, const NodePath &p_b) {
	const Vector<StringName> a = p_a.get_names();
	const Vector<StringName> b = p_b.get_names();
	if (a.size() > b.size()) {
		return false;
	}
	for (int i = 0; i < a.size(); i++) {
		if (a[i] != b[i]) {
			return false;
		}
	}
	return true;
}

Ref<MultiplayerAPI> SceneTree::get_multiplayer(const NodePath &p_for_path) const {
	ERR_FAIL_COND_V_MSG(!Thread::is_main_thread(), Ref<MultiplayerAPI>(), "Multiplayer can only be manipulated from the main thread.");
	if (p_for_path.is_empty()) {
		return default_multiplayer;
	}
	for (const KeyValue<NodePath, Ref<MultiplayerAPI>> &E : multiplayer_roots) {
		if (path_leads(E.key, p_for_path)) {
			return E.value;
		}
	}
	return default_multiplayer;
}

void SceneTree::set_multiplayer(const Ref<MultiplayerAPI> &p_multiplayer, const NodePath &p_root_path) {
	ERR_FAIL_COND_MSG(!Thread::is_main_thread(), "Multiplayer can only be manipulated from the main thread.");
	if (p_root_path.is_empty()) {
		ERR_FAIL_COND(p_multiplayer.is_null());
		const NodePath root_path = NodePath("/" + String(root ? root->get_name() : StringName("root")));
		if (default_multiplayer.is_valid()) {
			default_multiplayer->object_configuration_remove(nullptr, root_path);
		}
		default_multiplayer = p_multiplayer;
		default_multiplayer->object_configuration_add(nullptr, root_path);
		return;
	}
	if (multiplayer_roots.has(p_root_path)) {
		multiplayer_roots[p_root_path]->object_configuration_remove(nullptr, p_root_path);
	} else if (p_multiplayer.is_valid()) {
		for (const KeyValue<NodePath, Ref<MultiplayerAPI>> &E : multiplayer_roots) {
			const bool valid = !path_leads(E.key, p_root_path);
			ERR_FAIL_COND_MSG(!valid, "Multiplayer is already configured for a parent of this path: '" + String(p_root_path) + "' in '" + String(E.key) + "'.");
		}
	}
	if (p_multiplayer.is_valid()) {
		multiplayer_roots[p_root_path] = p_multiplayer;
		p_multiplayer->object_configuration_add(nullptr, p_root_path);
	} else {
		multiplayer_roots.erase(p_root_path);
	}
}

void SceneTree::set_multiplayer_poll_enabled(bool p_enabled) {
	ERR_FAIL_COND_MSG(!Thread::is_main_thread(), "Multiplayer can only be manipulated from the main thread.");
	multiplayer_poll = p_enabled;
}

void SceneTree::_poll_multiplayer() {
	if (!multiplayer_poll) {
		return;
	}
	if (default_multiplayer.is_valid()) {
		default_multiplayer->poll();
	}
	for (KeyValue<NodePath, Ref<MultiplayerAPI>> &E : multiplayer_roots) {
		E.value->poll();
	}
}
