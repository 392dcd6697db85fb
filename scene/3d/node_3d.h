#pragma once

#include "core/math/transform_3d.h"
#include "core/object/ref_counted.h"
#include "core/templates/local_vector.h"
#include "core/templates/self_list.h"
#include "scene/main/node.h"

class SceneTreeFTI;
class World3D;

// Editor-side helper that draws a node's handles in the 3D views. The node
// keeps a list of them and forwards its life-cycle events.
class Node3DGizmo : public RefCounted {
	GDCLASS(Node3DGizmo, RefCounted);

public:
	virtual void create() = 0;
	virtual void transform() = 0;
	virtual void clear() = 0;
	virtual void redraw() = 0;
	virtual void free() = 0;

	Node3DGizmo() {}
	virtual ~Node3DGizmo() {}
};

// A node placed in a 3D world: a local transform relative to its Node3D
// parent, a lazily derived global transform, visibility and the hooks the
// scene's physics interpolation uses.
class Node3D : public Node {
	GDCLASS(Node3D, Node);

	friend class SceneTreeFTI;

public:
	enum RotationEditMode : int {
		ROTATION_EDIT_MODE_EULER,
		ROTATION_EDIT_MODE_QUATERNION,
		ROTATION_EDIT_MODE_BASIS,
	};

	enum {
		NOTIFICATION_TRANSFORM_CHANGED = 2000,
		NOTIFICATION_ENTER_WORLD = 41,
		NOTIFICATION_EXIT_WORLD = 42,
		NOTIFICATION_VISIBILITY_CHANGED = 43,
		NOTIFICATION_LOCAL_TRANSFORM_CHANGED = 44,
	};

	enum DirtyFlags : uint32_t {
		DIRTY_NONE = 0,
		DIRTY_ROTATION_SCALE = 1,
		DIRTY_LOCAL = 2,
		DIRTY_GLOBAL = 4,
		DIRTY_INTERPOLATED = 8,
	};

	static constexpr uint32_t INDEX_UNSET = UINT32_MAX;
	static constexpr uint32_t CLIENT_INTERPOLATION_TIMEOUT_TICKS = 256;

	struct ClientPhysicsInterpolationData {
		Transform3D current_global_transform;
		Transform3D previous_global_transform;
		uint64_t current_tick = 0;
		uint64_t timeout_tick = 0;
	};

private:
	SelfList<Node> transform_change_entry;
	SelfList<Node3D> client_interpolation_entry;

	struct Data {
		mutable Transform3D interpolated_global_transform;
		mutable Transform3D global_transform;
		mutable Transform3D local_transform;
		Transform3D previous_local_transform;
		EulerOrder rotation_order = EulerOrder::YXZ;
		mutable Vector3 euler_rotation;
		mutable Vector3 scale = Vector3(1, 1, 1);
		RotationEditMode rotation_edit_mode = ROTATION_EDIT_MODE_EULER;
		mutable uint32_t dirty = DIRTY_NONE;
		Viewport *viewport = nullptr;

		bool top_level : 1;
		bool inside_world : 1;
		bool vi_visible : 1;
		bool ignore_notification : 1;
		bool notify_local_transform : 1;
		bool notify_transform : 1;
		bool visible : 1;
		bool disable_scale : 1;
		bool fti_on_frame_xform_list : 1;
		bool fti_on_frame_property_list : 1;
		bool fti_on_tick_xform_list : 1;
		bool fti_on_tick_property_list : 1;
		bool fti_interpolated_global_valid : 1;
		bool fti_frame_xform_force_update : 1;
		bool fti_local_identity : 1;
		bool fti_done_this_frame : 1;

		RID visibility_parent_instance;
		Node3D *parent = nullptr;
		LocalVector<Node3D *> children;
		uint32_t index_in_parent = INDEX_UNSET;
		ClientPhysicsInterpolationData *client_physics_interpolation_data = nullptr;

		Vector<Ref<Node3DGizmo>> gizmos;
		bool gizmo_requested : 1;
		bool gizmos_disabled : 1;
		bool gizmo_update_pending : 1;
		bool transform_gizmo_visible : 1;

		Data() :
				top_level(false), inside_world(false), vi_visible(true), ignore_notification(false), notify_local_transform(false), notify_transform(false), visible(true), disable_scale(false), fti_on_frame_xform_list(false), fti_on_frame_property_list(false), fti_on_tick_xform_list(false), fti_on_tick_property_list(false), fti_interpolated_global_valid(false), fti_frame_xform_force_update(false), fti_local_identity(false), fti_done_this_frame(false), gizmo_requested(false), gizmos_disabled(false), gizmo_update_pending(false), transform_gizmo_visible(true) {}
	} data;

	NodePath visibility_parent_path;

	// Dirty mask access, atomic while a thread group is being processed.
	uint32_t _read_dirty_mask() const;
	bool _test_dirty_bits(uint32_t p_bits) const;
	void _set_dirty_bits(uint32_t p_bits) const;
	void _clear_dirty_bits(uint32_t p_bits) const;
	void _replace_dirty_mask(uint32_t p_mask) const;

	void _update_local_transform() const;
	void _update_rotation_and_scale() const;
	void _local_transform_changed();
	void _send_local_transform_notification();

	void _propagate_transform_changed_deferred();
	void _notify_dirty();
	bool _wants_transform_notification() const;

	void _update_visibility_parent(bool p_update_root);
	void _disable_client_physics_interpolation();

	void _enter_tree();
	void _exit_tree();
	void _enter_world();
	void _exit_world();
	void _reset_physics_interpolation();

	TypedArray<Node3DGizmo> get_gizmos_bind() const;
	void _set_rotation_order_bind(int p_order);
	int _get_rotation_order_bind() const;
	void _request_gizmo();

protected:
	void _notification(int p_what);
	static void _bind_methods();
	void _validate_property(PropertyInfo &p_property) const;
	bool _property_can_revert(const StringName &p_name) const;
	bool _property_get_revert(const StringName &p_name, Variant &r_property) const;

	void _propagate_transform_changed(Node3D *p_origin);
	void _propagate_visibility_changed();

	void fti_notify_node_changed(bool p_transform_changed = true);
	// Interpolation hooks; visual nodes pass the interpolated state on.
	virtual void fti_update_servers_xform() {}
	virtual void fti_update_servers_property() {}
	virtual void fti_pump_xform();
	virtual void fti_pump_property() {}

	const Transform3D &_get_cached_global_transform_interpolated() const { return data.interpolated_global_transform; }

public:
	// Gizmo placement hooks for the editor.
	virtual Transform3D get_global_gizmo_transform() const;
	virtual Transform3D get_local_gizmo_transform() const;
	virtual void set_transform_gizmo_visible(bool p_enabled) { data.transform_gizmo_visible = p_enabled; }
	virtual bool is_transform_gizmo_visible() const { return data.transform_gizmo_visible; }

	virtual void reparent(Node *p_parent, bool p_keep_global_transform = true) override;

	// Local transform.
	void set_transform(const Transform3D &p_transform);
	Transform3D get_transform() const;
	void set_position(const Vector3 &p_position);
	Vector3 get_position() const;
	void set_rotation(const Vector3 &p_euler_rad);
	Vector3 get_rotation() const;
	void set_rotation_degrees(const Vector3 &p_euler_degrees);
	Vector3 get_rotation_degrees() const;
	void set_scale(const Vector3 &p_scale);
	Vector3 get_scale() const;
	void set_quaternion(const Quaternion &p_quaternion);
	Quaternion get_quaternion() const;
	void set_basis(const Basis &p_basis);
	Basis get_basis() const;
	void set_rotation_order(EulerOrder p_order);
	EulerOrder get_rotation_order() const;
	void set_rotation_edit_mode(RotationEditMode p_mode);
	RotationEditMode get_rotation_edit_mode() const;

	// Global transform.
	Transform3D get_global_transform() const;
	void set_global_transform(const Transform3D &p_transform);
	Vector3 get_global_position() const;
	void set_global_position(const Vector3 &p_position);
	Basis get_global_basis() const;
	void set_global_basis(const Basis &p_basis);
	Vector3 get_global_rotation() const;
	void set_global_rotation(const Vector3 &p_euler_rad);
	Vector3 get_global_rotation_degrees() const;
	void set_global_rotation_degrees(const Vector3 &p_euler_degrees);

	// Hierarchy and world.
	Node3D *get_parent_node_3d() const;
	void set_as_top_level(bool p_enabled);
	void set_as_top_level_keep_local(bool p_enabled);
	bool is_set_as_top_level() const;
	void set_disable_scale(bool p_enabled);
	bool is_scale_disabled() const;
	Ref<World3D> get_world_3d() const;
	bool is_inside_world() const { return data.inside_world; }

	// Transform notifications.
	void set_notify_transform(bool p_enabled);
	bool is_transform_notification_enabled() const;
	void set_notify_local_transform(bool p_enabled);
	bool is_local_transform_notification_enabled() const;
	void set_ignore_transform_notification(bool p_ignore) { data.ignore_notification = p_ignore; }
	void force_update_transform();

	// Helpers over the transform accessors.
	void rotate(const Vector3 &p_axis, real_t p_angle);
	void rotate_x(real_t p_angle);
	void rotate_y(real_t p_angle);
	void rotate_z(real_t p_angle);
	void rotate_object_local(const Vector3 &p_axis, real_t p_angle);
	void translate(const Vector3 &p_offset);
	void translate_object_local(const Vector3 &p_offset);
	void scale(const Vector3 &p_ratio);
	void scale_object_local(const Vector3 &p_scale);
	void global_rotate(const Vector3 &p_axis, real_t p_angle);
	void global_scale(const Vector3 &p_scale);
	void global_translate(const Vector3 &p_offset);
	void orthonormalize();
	void set_identity();
	void look_at(const Vector3 &p_target, const Vector3 &p_up = Vector3(0, 1, 0), bool p_use_model_front = false);
	void look_at_from_position(const Vector3 &p_pos, const Vector3 &p_target, const Vector3 &p_up = Vector3(0, 1, 0), bool p_use_model_front = false);
	Vector3 to_local(Vector3 p_global) const;
	Vector3 to_global(Vector3 p_local) const;
	Transform3D get_relative_transform(const Node *p_parent) const;

	// Visibility.
	void set_visible(bool p_visible);
	void show();
	void hide();
	bool is_visible() const;
	bool is_visible_in_tree() const;
	void _set_vi_visible(bool p_visible) { data.vi_visible = p_visible; }
	bool _is_vi_visible() const { return data.vi_visible; }
	void set_visibility_parent(const NodePath &p_path);
	NodePath get_visibility_parent() const;
	RID _get_visibility_parent_instance() const { return data.visibility_parent_instance; }

	// Physics interpolation.
	Transform3D get_global_transform_interpolated();
	Transform3D _get_global_transform_interpolated(real_t p_interpolation_fraction);
	bool update_client_physics_interpolation_data();
	const Transform3D &_get_previous_local_transform() const { return data.previous_local_transform; }

	// Gizmos.
	void update_gizmos();
	void _update_gizmos();
	void add_gizmo(Ref<Node3DGizmo> p_gizmo);
	void remove_gizmo(Ref<Node3DGizmo> p_gizmo);
	void clear_gizmos();
	Vector<Ref<Node3DGizmo>> get_gizmos() const;
	void set_subgizmo_selection(Ref<Node3DGizmo> p_gizmo, int p_id, Transform3D p_transform = Transform3D());
	void clear_subgizmo_selection();
	void set_disable_gizmos(bool p_enabled);

	Node3D();
	~Node3D();
};

GD_ANCESTRY(Node3D, NODE_3D)

VARIANT_ENUM_CAST(Node3D::RotationEditMode)
