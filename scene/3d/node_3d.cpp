#include "scene/3d/node_3d.h"

#include "core/config/engine.h"
#include "core/object/callable_method_pointer.h"
#include "core/object/script_language.h"
#include "core/os/thread_safe.h"
#include "scene/main/scene_tree.h"
#include "scene/main/scene_tree_fti.h"
#include "scene/main/viewport.h"
#include "scene/resources/3d/world_3d.h"
#include "servers/display/display_server.h"

// Dirty mask. While a thread group is processed other threads may touch the
// same mask, so the accesses are atomic then and plain otherwise.

uint32_t Node3D::_read_dirty_mask() const {
	return is_group_processing() ? __atomic_load_n(&data.dirty, __ATOMIC_ACQUIRE) : data.dirty;
}

bool Node3D::_test_dirty_bits(uint32_t p_bits) const {
	return (_read_dirty_mask() & p_bits) != 0;
}

void Node3D::_set_dirty_bits(uint32_t p_bits) const {
	if (is_group_processing()) {
		__atomic_fetch_or(&data.dirty, p_bits, __ATOMIC_ACQ_REL);
	} else {
		data.dirty |= p_bits;
	}
}

void Node3D::_clear_dirty_bits(uint32_t p_bits) const {
	if (is_group_processing()) {
		__atomic_fetch_and(&data.dirty, ~p_bits, __ATOMIC_ACQ_REL);
	} else {
		data.dirty &= ~p_bits;
	}
}

void Node3D::_replace_dirty_mask(uint32_t p_mask) const {
	if (is_group_processing()) {
		__atomic_store_n(&data.dirty, p_mask, __ATOMIC_RELEASE);
	} else {
		data.dirty = p_mask;
	}
}

void Node3D::_update_local_transform() const {
	data.local_transform.basis.set_euler_scale(data.euler_rotation, data.scale, data.rotation_order);
	_clear_dirty_bits(DIRTY_LOCAL);
}

void Node3D::_update_rotation_and_scale() const {
	data.scale = data.local_transform.basis.get_scale();
	data.euler_rotation = data.local_transform.basis.get_euler_normalized(data.rotation_order);
	_clear_dirty_bits(DIRTY_ROTATION_SCALE);
}

void Node3D::_send_local_transform_notification() {
	if (data.notify_local_transform) {
		notification(NOTIFICATION_LOCAL_TRANSFORM_CHANGED);
	}
}

void Node3D::_local_transform_changed() {
	_propagate_transform_changed(this);
	_send_local_transform_notification();
	fti_notify_node_changed(true);
}

// Propagation of transform changes.

bool Node3D::_wants_transform_notification() const {
	return (!data.gizmos.is_empty() || data.notify_transform) && !data.ignore_notification && !transform_change_entry.in_list();
}

void Node3D::_propagate_transform_changed(Node3D *p_origin) {
	if (!is_inside_tree()) {
		return;
	}
	for (uint32_t i = 0; i < data.children.size(); i++) {
		Node3D *child = data.children[i];
		if (!child->data.top_level) {
			child->_propagate_transform_changed(p_origin);
		}
	}
	if (_wants_transform_notification()) {
		if (is_accessible_from_caller_thread()) {
			get_tree()->_add_transform_change(&transform_change_entry);
		} else {
			callable_mp(this, &Node3D::_propagate_transform_changed_deferred).call_deferred();
		}
	}
	_set_dirty_bits(DIRTY_GLOBAL | DIRTY_INTERPOLATED);
}

void Node3D::_propagate_transform_changed_deferred() {
	if (is_inside_tree() && !transform_change_entry.in_list()) {
		get_tree()->_add_transform_change(&transform_change_entry);
	}
}

void Node3D::_notify_dirty() {
	if (_wants_transform_notification()) {
		get_tree()->_add_transform_change(&transform_change_entry);
	}
}

void Node3D::force_update_transform() {
	ERR_THREAD_GUARD;
	ERR_FAIL_COND(!is_inside_tree());
	if (!transform_change_entry.in_list()) {
		return;
	}
	get_tree()->_remove_transform_change(&transform_change_entry);
	notification(NOTIFICATION_TRANSFORM_CHANGED);
}

// Local transform.

void Node3D::set_transform(const Transform3D &p_transform) {
	ERR_THREAD_GUARD;
	data.local_transform = p_transform;
	_replace_dirty_mask(DIRTY_ROTATION_SCALE);
	_local_transform_changed();
}

Transform3D Node3D::get_transform() const {
	ERR_READ_THREAD_GUARD_V(Transform3D());
	if (_test_dirty_bits(DIRTY_LOCAL)) {
		_update_local_transform();
	}
	return data.local_transform;
}

void Node3D::set_position(const Vector3 &p_position) {
	ERR_THREAD_GUARD;
	data.local_transform.origin = p_position;
	_local_transform_changed();
}

Vector3 Node3D::get_position() const {
	ERR_READ_THREAD_GUARD_V(Vector3());
	return data.local_transform.origin;
}

void Node3D::set_rotation(const Vector3 &p_euler_rad) {
	ERR_THREAD_GUARD;
	if (_test_dirty_bits(DIRTY_ROTATION_SCALE)) {
		// The scale is still to be read from the basis being replaced.
		data.scale = data.local_transform.basis.get_scale();
		_clear_dirty_bits(DIRTY_ROTATION_SCALE);
	}
	data.euler_rotation = p_euler_rad;
	_replace_dirty_mask(DIRTY_LOCAL);
	_local_transform_changed();
}

Vector3 Node3D::get_rotation() const {
	ERR_READ_THREAD_GUARD_V(Vector3());
	if (_test_dirty_bits(DIRTY_ROTATION_SCALE)) {
		_update_rotation_and_scale();
	}
	return data.euler_rotation;
}

void Node3D::set_rotation_degrees(const Vector3 &p_euler_degrees) {
	ERR_THREAD_GUARD;
	set_rotation(Vector3(Math::deg_to_rad(p_euler_degrees.x), Math::deg_to_rad(p_euler_degrees.y), Math::deg_to_rad(p_euler_degrees.z)));
}

Vector3 Node3D::get_rotation_degrees() const {
	ERR_READ_THREAD_GUARD_V(Vector3());
	const Vector3 r = get_rotation();
	return Vector3(Math::rad_to_deg(r.x), Math::rad_to_deg(r.y), Math::rad_to_deg(r.z));
}

void Node3D::set_scale(const Vector3 &p_scale) {
	ERR_THREAD_GUARD;
	if (_test_dirty_bits(DIRTY_ROTATION_SCALE)) {
		data.euler_rotation = data.local_transform.basis.get_euler_normalized(data.rotation_order);
		_clear_dirty_bits(DIRTY_ROTATION_SCALE);
	}
	data.scale = p_scale;
	_replace_dirty_mask(DIRTY_LOCAL);
	_local_transform_changed();
}

Vector3 Node3D::get_scale() const {
	ERR_READ_THREAD_GUARD_V(Vector3());
	if (_test_dirty_bits(DIRTY_ROTATION_SCALE)) {
		_update_rotation_and_scale();
	}
	return data.scale;
}

void Node3D::set_quaternion(const Quaternion &p_quaternion) {
	ERR_THREAD_GUARD;
	if (_test_dirty_bits(DIRTY_ROTATION_SCALE)) {
		data.scale = data.local_transform.basis.get_scale();
		_clear_dirty_bits(DIRTY_ROTATION_SCALE);
	}
	data.local_transform.basis = Basis(p_quaternion, data.scale);
	data.euler_rotation = data.local_transform.basis.get_euler_normalized(data.rotation_order);
	_replace_dirty_mask(DIRTY_NONE);
	_local_transform_changed();
}

Quaternion Node3D::get_quaternion() const {
	return get_transform().basis.get_rotation_quaternion();
}

void Node3D::set_basis(const Basis &p_basis) {
	ERR_THREAD_GUARD;
	set_transform(Transform3D(p_basis, data.local_transform.origin));
}

Basis Node3D::get_basis() const {
	ERR_READ_THREAD_GUARD_V(Basis());
	return get_transform().basis;
}

void Node3D::set_rotation_order(EulerOrder p_order) {
	ERR_THREAD_GUARD;
	if (data.rotation_order == p_order) {
		return;
	}
	ERR_FAIL_INDEX(int32_t(p_order), 6);

	const uint32_t mask = _read_dirty_mask();
	bool changed = false;
	if (mask & DIRTY_ROTATION_SCALE) {
		// Angles are computed for the old order; the basis stays.
		_update_rotation_and_scale();
	} else if (mask & DIRTY_LOCAL) {
		// The same rotation, expressed in the new order.
		data.euler_rotation = Basis::from_euler(data.euler_rotation, data.rotation_order).get_euler_normalized(p_order);
		changed = true;
	} else {
		// The angles are kept and read in the new order: the node turns.
		_set_dirty_bits(DIRTY_LOCAL);
		changed = true;
	}
	data.rotation_order = p_order;
	if (changed) {
		_propagate_transform_changed(this);
		_send_local_transform_notification();
	}
	notify_property_list_changed();
}

EulerOrder Node3D::get_rotation_order() const {
	ERR_READ_THREAD_GUARD_V(EulerOrder::XYZ);
	return data.rotation_order;
}

void Node3D::set_rotation_edit_mode(RotationEditMode p_mode) {
	ERR_THREAD_GUARD;
	if (data.rotation_edit_mode == p_mode) {
		return;
	}
	bool changed = false;
	if (data.rotation_edit_mode == ROTATION_EDIT_MODE_BASIS && !_test_dirty_bits(DIRTY_LOCAL)) {
		data.local_transform.orthogonalize();
		changed = true;
	}
	data.rotation_edit_mode = p_mode;
	if (p_mode == ROTATION_EDIT_MODE_EULER && _test_dirty_bits(DIRTY_ROTATION_SCALE)) {
		_update_rotation_and_scale();
	}
	if (changed) {
		_propagate_transform_changed(this);
		_send_local_transform_notification();
	}
	notify_property_list_changed();
}

Node3D::RotationEditMode Node3D::get_rotation_edit_mode() const {
	ERR_READ_THREAD_GUARD_V(ROTATION_EDIT_MODE_EULER);
	return data.rotation_edit_mode;
}

// Global transform.

Transform3D Node3D::get_global_transform() const {
	ERR_FAIL_COND_V(!is_inside_tree(), Transform3D());
	const uint32_t mask = _read_dirty_mask();
	if (mask & DIRTY_GLOBAL) {
		if (mask & DIRTY_LOCAL) {
			_update_local_transform();
		}
		Transform3D global;
		if (data.parent && !data.top_level) {
			global = data.parent->get_global_transform() * data.local_transform;
		} else {
			global = data.local_transform;
		}
		if (data.disable_scale) {
			global.basis.orthonormalize();
		}
		data.global_transform = global;
		_clear_dirty_bits(DIRTY_GLOBAL);
	}
	return data.global_transform;
}

void Node3D::set_global_transform(const Transform3D &p_transform) {
	ERR_THREAD_GUARD;
	if (data.parent && !data.top_level) {
		set_transform(data.parent->get_global_transform().affine_inverse() * p_transform);
	} else {
		set_transform(p_transform);
	}
}

Vector3 Node3D::get_global_position() const {
	ERR_READ_THREAD_GUARD_V(Vector3());
	return get_global_transform().origin;
}

void Node3D::set_global_position(const Vector3 &p_position) {
	ERR_THREAD_GUARD;
	Transform3D t = get_global_transform();
	t.origin = p_position;
	set_global_transform(t);
}

Basis Node3D::get_global_basis() const {
	ERR_READ_THREAD_GUARD_V(Basis());
	return get_global_transform().basis;
}

void Node3D::set_global_basis(const Basis &p_basis) {
	ERR_THREAD_GUARD;
	Transform3D t = get_global_transform();
	t.basis = p_basis;
	set_global_transform(t);
}

Vector3 Node3D::get_global_rotation() const {
	ERR_READ_THREAD_GUARD_V(Vector3());
	return get_global_transform().basis.get_euler_normalized(EulerOrder::YXZ);
}

Vector3 Node3D::get_global_rotation_degrees() const {
	ERR_READ_THREAD_GUARD_V(Vector3());
	const Vector3 r = get_global_rotation();
	return Vector3(Math::rad_to_deg(r.x), Math::rad_to_deg(r.y), Math::rad_to_deg(r.z));
}

void Node3D::set_global_rotation(const Vector3 &p_euler_rad) {
	ERR_THREAD_GUARD;
	Transform3D t = get_global_transform();
	t.basis = Basis::from_euler(p_euler_rad, EulerOrder::YXZ) * Basis::from_scale(t.basis.get_scale());
	set_global_transform(t);
}

void Node3D::set_global_rotation_degrees(const Vector3 &p_euler_degrees) {
	ERR_THREAD_GUARD;
	set_global_rotation(Vector3(Math::deg_to_rad(p_euler_degrees.x), Math::deg_to_rad(p_euler_degrees.y), Math::deg_to_rad(p_euler_degrees.z)));
}

// Hierarchy and world.

Node3D *Node3D::get_parent_node_3d() const {
	ERR_READ_THREAD_GUARD_V(nullptr);
	if (data.top_level) {
		return nullptr;
	}
	return Object::cast_to<Node3D>(get_parent());
}

void Node3D::set_as_top_level(bool p_enabled) {
	ERR_THREAD_GUARD;
	if (data.top_level == p_enabled) {
		return;
	}
	if (is_inside_tree()) {
		if (p_enabled) {
			set_transform(get_global_transform());
		} else if (data.parent) {
			set_transform(data.parent->get_global_transform().affine_inverse() * get_global_transform());
		}
	}
	data.top_level = p_enabled;
	reset_physics_interpolation();
}

void Node3D::set_as_top_level_keep_local(bool p_enabled) {
	ERR_THREAD_GUARD;
	if (data.top_level == p_enabled) {
		return;
	}
	data.top_level = p_enabled;
	_propagate_transform_changed(this);
	reset_physics_interpolation();
}

bool Node3D::is_set_as_top_level() const {
	ERR_READ_THREAD_GUARD_V(false);
	return data.top_level;
}

void Node3D::set_disable_scale(bool p_enabled) {
	ERR_THREAD_GUARD;
	data.disable_scale = p_enabled;
}

bool Node3D::is_scale_disabled() const {
	ERR_READ_THREAD_GUARD_V(false);
	return data.disable_scale;
}

Ref<World3D> Node3D::get_world_3d() const {
	ERR_READ_THREAD_GUARD_V(Ref<World3D>());
	ERR_FAIL_COND_V(!is_inside_world(), Ref<World3D>());
	ERR_FAIL_NULL_V(data.viewport, Ref<World3D>());
	return data.viewport->find_world_3d();
}

void Node3D::set_notify_transform(bool p_enabled) {
	ERR_THREAD_GUARD;
	data.notify_transform = p_enabled;
}

bool Node3D::is_transform_notification_enabled() const {
	ERR_READ_THREAD_GUARD_V(false);
	return data.notify_transform;
}

void Node3D::set_notify_local_transform(bool p_enabled) {
	ERR_THREAD_GUARD;
	data.notify_local_transform = p_enabled;
}

bool Node3D::is_local_transform_notification_enabled() const {
	ERR_READ_THREAD_GUARD_V(false);
	return data.notify_local_transform;
}

Transform3D Node3D::get_global_gizmo_transform() const {
	return get_global_transform();
}

Transform3D Node3D::get_local_gizmo_transform() const {
	return get_transform();
}

// Life cycle.

void Node3D::_enter_tree() {
	ERR_FAIL_NULL(get_tree());
	if (get_parent()) {
		data.parent = Object::cast_to<Node3D>(get_parent());
	}
	if (data.parent) {
		data.index_in_parent = data.parent->data.children.size();
		data.parent->data.children.push_back(this);
	} else if (data.index_in_parent != INDEX_UNSET) {
		data.index_in_parent = INDEX_UNSET;
		ERR_PRINT("Node3D ENTER_TREE detected without EXIT_TREE, recovering.");
	}
	if (data.top_level && !(Engine::get_singleton() && Engine::get_singleton()->is_editor_hint()) && data.parent) {
		// The local transform becomes authoritative.
		data.local_transform = get_transform();
		_replace_dirty_mask(DIRTY_ROTATION_SCALE);
	}
	_set_dirty_bits(DIRTY_GLOBAL | DIRTY_INTERPOLATED);
	_notify_dirty();

	notification(NOTIFICATION_ENTER_WORLD);
	_update_visibility_parent(true);

	if (is_inside_tree() && get_tree()->is_physics_interpolation_enabled()) {
		fti_pump_xform();
		data.interpolated_global_transform = get_global_transform();
		fti_update_servers_xform();
		if (is_physics_interpolated()) {
			get_tree()->get_scene_tree_fti().node_3d_request_reset(this);
		}
	}
}

void Node3D::_exit_tree() {
	if (is_inside_tree()) {
		get_tree()->get_scene_tree_fti().node_3d_notify_delete(this);
	}
	notification(NOTIFICATION_EXIT_WORLD, true);
	if (transform_change_entry.in_list()) {
		get_tree()->_remove_transform_change(&transform_change_entry);
	}
	if (data.parent) {
		if (data.index_in_parent == INDEX_UNSET) {
			ERR_PRINT("Node3D index_in_parent unset at EXIT_TREE.");
		} else {
			LocalVector<Node3D *> &siblings = data.parent->data.children;
			const uint32_t index = data.index_in_parent;
			siblings.remove_at_unordered(index);
			if (index < siblings.size()) {
				siblings[index]->data.index_in_parent = index;
			}
		}
	}
	data.index_in_parent = INDEX_UNSET;
	data.parent = nullptr;
	_update_visibility_parent(true);
	_disable_client_physics_interpolation();
}

void Node3D::_enter_world() {
	data.inside_world = true;
	data.viewport = nullptr;
	for (Node *n = get_parent(); n; n = n->get_parent()) {
		data.viewport = Object::cast_to<Viewport>(n);
		if (data.viewport) {
			break;
		}
	}
	ERR_FAIL_NULL(data.viewport);
	if (get_script_instance()) {
		Callable::CallError err;
		get_script_instance()->callp(SNAME("_enter_world"), nullptr, 0, err);
	}
	if (is_part_of_edited_scene() && !data.gizmo_requested) {
		_request_gizmo();
	}
}

void Node3D::_exit_world() {
	clear_gizmos();
	if (get_script_instance()) {
		Callable::CallError err;
		get_script_instance()->callp(SNAME("_exit_world"), nullptr, 0, err);
	}
	data.viewport = nullptr;
	data.inside_world = false;
}

void Node3D::_notification(int p_what) {
	switch (p_what) {
		case NOTIFICATION_ENTER_TREE: {
			ERR_MAIN_THREAD_GUARD;
			_enter_tree();
		} break;
		case NOTIFICATION_EXIT_TREE: {
			ERR_MAIN_THREAD_GUARD;
			_exit_tree();
		} break;
		case NOTIFICATION_ENTER_WORLD: {
			ERR_MAIN_THREAD_GUARD;
			_enter_world();
		} break;
		case NOTIFICATION_EXIT_WORLD: {
			ERR_MAIN_THREAD_GUARD;
			_exit_world();
		} break;
		case NOTIFICATION_TRANSFORM_CHANGED: {
			ERR_THREAD_GUARD;
			for (int i = 0; i < data.gizmos.size(); i++) {
				data.gizmos.write[i]->transform();
			}
		} break;
		case NOTIFICATION_RESET_PHYSICS_INTERPOLATION: {
			_reset_physics_interpolation();
		} break;
		case NOTIFICATION_PAUSED:
		case NOTIFICATION_SUSPENDED: {
			if (is_physics_interpolated_and_enabled()) {
				data.previous_local_transform = get_transform();
			}
		} break;
		case NOTIFICATION_ACCESSIBILITY_UPDATE: {
			const RID ae = get_accessibility_element();
			ERR_FAIL_COND(ae.is_null());
			if (DisplayServer::get_singleton()) {
				DisplayServer::get_singleton()->accessibility_update_set_role(ae, DisplayServer::ROLE_CONTAINER);
			}
		} break;
	}
}

Node3D::Node3D() :
		transform_change_entry(this),
		client_interpolation_entry(this) {
	_define_ancestry(AncestralClass::NODE_3D);
}

Node3D::~Node3D() {
	_disable_client_physics_interpolation();
	if (is_inside_tree()) {
		get_tree()->get_scene_tree_fti().node_3d_notify_delete(this);
	}
}
