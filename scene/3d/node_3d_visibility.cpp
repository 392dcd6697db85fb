#include "scene/3d/node_3d.h"

#include "core/config/engine.h"
#include "core/math/transform_interpolator.h"
#include "core/object/callable_method_pointer.h"
#include "core/os/thread_safe.h"
#include "scene/main/scene_tree.h"
#include "scene/main/scene_tree_fti.h"
#include "scene/scene_string_names.h"
#include "servers/rendering_server.h"

// Visibility.

void Node3D::set_visible(bool p_visible) {
	ERR_MAIN_THREAD_GUARD;
	if (data.visible == p_visible) {
		return;
	}
	data.visible = p_visible;
	if (is_inside_tree()) {
		_propagate_visibility_changed();
	}
}

void Node3D::show() {
	ERR_MAIN_THREAD_GUARD;
	set_visible(true);
}

void Node3D::hide() {
	ERR_MAIN_THREAD_GUARD;
	set_visible(false);
}

bool Node3D::is_visible() const {
	ERR_READ_THREAD_GUARD_V(false);
	return data.visible;
}

bool Node3D::is_visible_in_tree() const {
	ERR_READ_THREAD_GUARD_V(false);
	for (const Node3D *n = this; n; n = n->data.parent) {
		if (!n->data.visible) {
			return false;
		}
	}
	return true;
}

void Node3D::_propagate_visibility_changed() {
	notification(NOTIFICATION_VISIBILITY_CHANGED);
	emit_signal(SceneStringNames::get_singleton()->visibility_changed);
	if (!data.gizmos.is_empty()) {
		data.gizmo_update_pending = true;
		_update_gizmos();
	}
	for (uint32_t i = 0; i < data.children.size(); i++) {
		Node3D *child = data.children[i];
		if (child->data.visible) {
			child->_propagate_visibility_changed();
		}
	}
}

void Node3D::set_visibility_parent(const NodePath &p_path) {
	ERR_MAIN_THREAD_GUARD;
	visibility_parent_path = p_path;
	if (is_inside_tree()) {
		_update_visibility_parent(true);
	}
}

NodePath Node3D::get_visibility_parent() const {
	ERR_READ_THREAD_GUARD_V(NodePath());
	return visibility_parent_path;
}

void Node3D::_update_visibility_parent(bool p_update_root) {
	RID new_instance;
	if (!visibility_parent_path.is_empty()) {
		if (!p_update_root) {
			return;
		}
		Node *parent = get_node_or_null(visibility_parent_path);
		ERR_FAIL_NULL_MSG(parent, "Can't find visibility parent node at path: " + String(visibility_parent_path));
		ERR_FAIL_COND_MSG(parent == this, "The visibility parent can't be the same node.");
		Object *gi = parent->is_class("GeometryInstance3D") ? parent : nullptr;
		ERR_FAIL_NULL_MSG(gi, "The visibility parent node must be a GeometryInstance3D, at path: " + String(visibility_parent_path));
		// The rendering instance of the visual instance, through its script interface.
		new_instance = gi->call(SNAME("get_instance"));
	} else if (data.parent) {
		new_instance = data.parent->data.visibility_parent_instance;
	}
	if (new_instance == data.visibility_parent_instance) {
		return;
	}
	data.visibility_parent_instance = new_instance;
	if (_has_ancestry(AncestralClass::VISUAL_INSTANCE_3D) && RenderingServer::get_singleton()) {
		const RID own_instance = call(SNAME("get_instance"));
		RenderingServer::get_singleton()->instance_set_visibility_parent(own_instance, data.visibility_parent_instance);
	}
	for (uint32_t i = 0; i < data.children.size(); i++) {
		data.children[i]->_update_visibility_parent(false);
	}
}

// Physics interpolation.

void Node3D::fti_notify_node_changed(bool p_transform_changed) {
	if (is_inside_tree()) {
		get_tree()->get_scene_tree_fti().node_3d_notify_changed(*this, p_transform_changed);
	}
}

void Node3D::fti_pump_xform() {
	data.previous_local_transform = get_transform();
}

void Node3D::_reset_physics_interpolation() {
	if (data.client_physics_interpolation_data) {
		data.client_physics_interpolation_data->previous_global_transform = data.client_physics_interpolation_data->current_global_transform;
	}
	fti_pump_xform();
	fti_pump_property();
	data.fti_local_identity = data.local_transform == Transform3D();
}

Transform3D Node3D::get_global_transform_interpolated() {
	if (!is_inside_tree() || !get_tree()->is_physics_interpolation_enabled() || (Engine::get_singleton() && Engine::get_singleton()->is_in_physics_frame())) {
		return get_global_transform();
	}
	if (_has_ancestry(AncestralClass::VISUAL_INSTANCE_3D) && _is_vi_visible() && data.fti_interpolated_global_valid) {
		return data.interpolated_global_transform;
	}

	// Find the nearest visible node above the topmost hidden stretch: the
	// interpolation manager skipped everything below it.
	bool all_visible = true;
	bool armed = true;
	const Node3D *candidate = nullptr;
	for (const Node3D *n = this; n; n = n->data.parent) {
		if (!n->data.visible) {
			all_visible = false;
			armed = false;
		} else if (!armed) {
			candidate = n;
			armed = true;
		}
	}
	if (all_visible) {
		return data.fti_interpolated_global_valid ? data.interpolated_global_transform : get_global_transform();
	}
	if (!candidate) {
		return get_global_transform();
	}

	const int depth = _get_scene_tree_depth();
	if (depth < 1) {
		static bool warning_shown = false;
		if (!warning_shown) {
			warning_shown = true;
			WARN_PRINT("depth is < 1.");
		}
		return get_global_transform();
	}
	const Node3D **stack = (const Node3D **)alloca(sizeof(const Node3D *) * depth);
	int count = 0;
	for (const Node3D *n = this; n && n != candidate && count < depth; n = n->data.parent) {
		stack[count++] = n;
	}
	const real_t fraction = (real_t)(Engine::get_singleton() ? Engine::get_singleton()->get_physics_interpolation_fraction() : 0.0);
	Transform3D result = candidate->data.fti_interpolated_global_valid ? candidate->data.interpolated_global_transform : candidate->get_global_transform();
	for (int i = count - 1; i >= 0; i--) {
		const Node3D *n = stack[i];
		Transform3D local;
		if (n->is_physics_interpolated()) {
			TransformInterpolator::interpolate_transform_3d(n->data.previous_local_transform, n->get_transform(), local, fraction);
		} else {
			local = n->get_transform();
		}
		result = result * local;
	}
	return result;
}

Transform3D Node3D::_get_global_transform_interpolated(real_t p_interpolation_fraction) {
	ERR_FAIL_COND_V(!is_inside_tree(), Transform3D());
	const uint64_t tick = Engine::get_singleton() ? Engine::get_singleton()->get_physics_frames() : 0;
	if (!_is_physics_interpolated_client_side()) {
		_set_physics_interpolated_client_side(true);
		ERR_FAIL_COND_V(data.client_physics_interpolation_data != nullptr, Transform3D());
		data.client_physics_interpolation_data = memnew(ClientPhysicsInterpolationData);
		data.client_physics_interpolation_data->current_global_transform = get_global_transform();
		data.client_physics_interpolation_data->previous_global_transform = data.client_physics_interpolation_data->current_global_transform;
		data.client_physics_interpolation_data->current_tick = tick;
	}
	data.client_physics_interpolation_data->timeout_tick = tick + CLIENT_INTERPOLATION_TIMEOUT_TICKS;
	update_client_physics_interpolation_data();

	Transform3D result;
	TransformInterpolator::interpolate_transform_3d(data.client_physics_interpolation_data->previous_global_transform, data.client_physics_interpolation_data->current_global_transform, result, p_interpolation_fraction);

	SceneTree *tree = get_tree();
	ERR_FAIL_NULL_V(tree, result);
	if (!client_interpolation_entry.in_list()) {
		tree->client_physics_interpolation_add_node_3d(&client_interpolation_entry);
	}
	return result;
}

bool Node3D::update_client_physics_interpolation_data() {
	if (!is_inside_tree() || !_is_physics_interpolated_client_side()) {
		return false;
	}
	ERR_FAIL_NULL_V(data.client_physics_interpolation_data, false);
	ClientPhysicsInterpolationData &pid = *data.client_physics_interpolation_data;
	const uint64_t tick = Engine::get_singleton() ? Engine::get_singleton()->get_physics_frames() : 0;
	if (tick != pid.current_tick) {
		if (tick >= pid.timeout_tick) {
			return false;
		}
		if (tick == pid.current_tick + 1) {
			pid.previous_global_transform = pid.current_global_transform;
		} else {
			// Ticks were missed: no interpolation across the gap.
			pid.previous_global_transform = get_global_transform();
		}
		pid.current_tick = tick;
	}
	pid.current_global_transform = get_global_transform();
	return true;
}

void Node3D::_disable_client_physics_interpolation() {
	if (data.client_physics_interpolation_data) {
		memdelete(data.client_physics_interpolation_data);
		data.client_physics_interpolation_data = nullptr;
		SceneTree *tree = get_tree();
		if (tree && client_interpolation_entry.in_list()) {
			tree->client_physics_interpolation_remove_node_3d(&client_interpolation_entry);
		}
	}
	_set_physics_interpolated_client_side(false);
}

// Gizmos. The 3D editor creates them on request and listens on its group.

void Node3D::_request_gizmo() {
	data.gizmo_requested = true;
	get_tree()->call_group_flags(SceneTree::GROUP_CALL_DEFERRED, SceneStringNames::get_singleton()->_spatial_editor_group, SNAME("_request_gizmo_for_id"), get_instance_id());
}

void Node3D::update_gizmos() {
	ERR_THREAD_GUARD;
	if (!data.inside_world) {
		return;
	}
	if (data.gizmos.is_empty()) {
		if (!data.gizmo_requested) {
			_request_gizmo();
		}
		return;
	}
	if (data.gizmo_update_pending) {
		return;
	}
	data.gizmo_update_pending = true;
	callable_mp(this, &Node3D::_update_gizmos).call_deferred();
}

void Node3D::_update_gizmos() {
	if (data.gizmos_disabled || !data.inside_world || !data.gizmo_update_pending) {
		data.gizmo_update_pending = false;
		return;
	}
	data.gizmo_update_pending = false;
	for (int i = 0; i < data.gizmos.size(); i++) {
		if (is_visible_in_tree()) {
			data.gizmos.write[i]->redraw();
		} else {
			data.gizmos.write[i]->clear();
		}
	}
}

void Node3D::add_gizmo(Ref<Node3DGizmo> p_gizmo) {
	ERR_THREAD_GUARD;
	if (data.gizmos_disabled || p_gizmo.is_null()) {
		return;
	}
	data.gizmos.push_back(p_gizmo);
	if (data.inside_world) {
		p_gizmo->create();
		if (is_visible_in_tree()) {
			p_gizmo->redraw();
		}
		p_gizmo->transform();
	}
}

void Node3D::remove_gizmo(Ref<Node3DGizmo> p_gizmo) {
	ERR_THREAD_GUARD;
	const int idx = data.gizmos.find(p_gizmo);
	if (idx == -1) {
		return;
	}
	p_gizmo->free();
	data.gizmos.remove_at(idx);
}

void Node3D::clear_gizmos() {
	ERR_THREAD_GUARD;
	for (int i = 0; i < data.gizmos.size(); i++) {
		data.gizmos.write[i]->free();
	}
	data.gizmos.clear();
	data.gizmo_requested = false;
}

Vector<Ref<Node3DGizmo>> Node3D::get_gizmos() const {
	ERR_THREAD_GUARD_V(Vector<Ref<Node3DGizmo>>());
	return data.gizmos;
}

TypedArray<Node3DGizmo> Node3D::get_gizmos_bind() const {
	ERR_THREAD_GUARD_V(TypedArray<Node3DGizmo>());
	TypedArray<Node3DGizmo> ret;
	for (int i = 0; i < data.gizmos.size(); i++) {
		ret.push_back(Variant(data.gizmos[i].ptr()));
	}
	return ret;
}

void Node3D::set_subgizmo_selection(Ref<Node3DGizmo> p_gizmo, int p_id, Transform3D p_transform) {
	ERR_THREAD_GUARD;
	if (!data.inside_world || !is_part_of_edited_scene()) {
		return;
	}
	get_tree()->call_group_flags(SceneTree::GROUP_CALL_DEFERRED, SceneStringNames::get_singleton()->_spatial_editor_group, SNAME("_set_subgizmo_selection"), this, p_gizmo, p_id, p_transform);
}

void Node3D::clear_subgizmo_selection() {
	ERR_THREAD_GUARD;
	if (!data.inside_world || data.gizmos.is_empty() || !is_part_of_edited_scene()) {
		return;
	}
	get_tree()->call_group_flags(SceneTree::GROUP_CALL_DEFERRED, SceneStringNames::get_singleton()->_spatial_editor_group, SNAME("_clear_subgizmo_selection"), this);
}

void Node3D::set_disable_gizmos(bool p_enabled) {
	ERR_THREAD_GUARD;
	data.gizmos_disabled = p_enabled;
	if (!p_enabled) {
		clear_gizmos();
	}
}
