#pragma once

#include "core/math/transform_3d.h"
#include "core/os/mutex.h"
#include "core/templates/local_vector.h"

class Node;
class Node3D;

// Fixed-timestep interpolation of the 3D nodes of one scene tree: records
// which nodes moved during a physics tick, pumps their previous state every
// tick, and on every drawn frame computes the interpolated global transform
// of each moved node and its subtree.
class SceneTreeFTI {
public:
	enum TraversalMode : int {
		TRAVERSAL_DEFAULT,
		TRAVERSAL_LEGACY,
		TRAVERSAL_DEBUG,
	};

	static constexpr uint32_t MAX_DEPTH_LISTS = 48;

private:
	struct Data {
		LocalVector<Node3D *> tick_xform_lists[2];
		LocalVector<Node3D *> tick_property_lists[2];
		LocalVector<Node3D *> frame_xform_list;
		LocalVector<Node3D *> frame_force_list;
		LocalVector<Node3D *> frame_property_list;
		LocalVector<Node3D *> reset_request_list;
		LocalVector<Node3D *> depth_lists[MAX_DEPTH_LISTS];

		uint32_t current_tick_index = 0;
		bool enabled = false;
		bool inside_frame = false;
		bool frame_start_pass = true;
		TraversalMode traversal_mode = TRAVERSAL_DEFAULT;
		bool use_depth_lists = true;
		bool debug_print_moved = false;
		uint32_t nodes_traversed = 0;
		uint32_t nodes_processed = 0;
	} data;

	mutable Mutex mutex;

	static void _erase_unordered(LocalVector<Node3D *> &r_list, Node3D *p_node);
	void _frame_list_add(Node3D *p_node, bool p_forced);
	void _frame_list_remove(Node3D *p_node, bool p_forced);
	void _perform_reset_requests();
	void _build_depth_lists();
	void _update_dirty_nodes(Node *p_node, real_t p_fraction, bool p_active, const Transform3D *p_parent_xform);
	void _reset_flags(Node *p_node);
	static void _clear_fti_flags(Node3D *p_node);

public:
	void set_enabled(Node *p_root, bool p_enabled);
	bool is_enabled() const { return data.enabled; }

	void tick_update();
	void frame_update(Node *p_root, bool p_frame_start);

	void node_3d_notify_changed(Node3D &r_node, bool p_transform_changed);
	void node_3d_request_reset(Node3D *p_node);
	void node_3d_notify_delete(Node3D *p_node);

	// Read-outs of the last frame update.
	TraversalMode get_traversal_mode() const { return data.traversal_mode; }
	bool is_using_depth_lists() const { return data.use_depth_lists; }
	uint32_t get_nodes_traversed() const { return data.nodes_traversed; }
	uint32_t get_nodes_processed() const { return data.nodes_processed; }
	uint32_t get_frame_xform_list_size() const { return data.frame_xform_list.size(); }
	uint32_t get_frame_force_list_size() const { return data.frame_force_list.size(); }

	SceneTreeFTI();
};
