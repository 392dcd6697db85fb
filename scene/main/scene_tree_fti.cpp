#include "scene/main/scene_tree_fti.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/math/transform_interpolator.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "scene/3d/node_3d.h"

void SceneTreeFTI::_erase_unordered(LocalVector<Node3D *> &r_list, Node3D *p_node) {
	const int64_t idx = r_list.find(p_node);
	if (idx != -1) {
		r_list.remove_at_unordered(idx);
	}
}

void SceneTreeFTI::_frame_list_add(Node3D *p_node, bool p_forced) {
	if (p_forced) {
		DEV_ASSERT(!p_node->data.fti_frame_xform_force_update);
		data.frame_force_list.push_back(p_node);
		p_node->data.fti_frame_xform_force_update = true;
	} else {
		DEV_ASSERT(!p_node->data.fti_on_frame_xform_list);
		data.frame_xform_list.push_back(p_node);
		p_node->data.fti_on_frame_xform_list = true;
	}
}

void SceneTreeFTI::_frame_list_remove(Node3D *p_node, bool p_forced) {
	if (p_forced) {
		_erase_unordered(data.frame_force_list, p_node);
		p_node->data.fti_frame_xform_force_update = false;
	} else {
		_erase_unordered(data.frame_xform_list, p_node);
		p_node->data.fti_on_frame_xform_list = false;
	}
}

void SceneTreeFTI::_clear_fti_flags(Node3D *p_node) {
	Node3D::Data &d = p_node->data;
	d.fti_on_frame_xform_list = false;
	d.fti_on_frame_property_list = false;
	d.fti_on_tick_xform_list = false;
	d.fti_on_tick_property_list = false;
	d.fti_interpolated_global_valid = false;
	d.fti_frame_xform_force_update = false;
	d.fti_done_this_frame = false;
}

void SceneTreeFTI::_reset_flags(Node *p_node) {
	Node3D *n = Object::cast_to<Node3D>(p_node);
	if (n) {
		_clear_fti_flags(n);
		n->data.previous_local_transform = n->get_transform();
	}
	const int count = p_node->get_child_count(true);
	for (int i = 0; i < count; i++) {
		_reset_flags(p_node->get_child(i, true));
	}
}

void SceneTreeFTI::set_enabled(Node *p_root, bool p_enabled) {
	if (data.enabled == p_enabled) {
		return;
	}
	MutexLock lock(mutex);
	for (int i = 0; i < 2; i++) {
		data.tick_xform_lists[i].clear();
		data.tick_property_lists[i].clear();
	}
	data.frame_xform_list.clear();
	data.frame_force_list.clear();
	data.frame_property_list.clear();
	data.reset_request_list.clear();
	for (uint32_t i = 0; i < MAX_DEPTH_LISTS; i++) {
		data.depth_lists[i].clear();
	}
	if (p_root) {
		_reset_flags(p_root);
	}
	data.enabled = p_enabled;
}

void SceneTreeFTI::node_3d_notify_changed(Node3D &r_node, bool p_transform_changed) {
	if (!data.enabled) {
		return;
	}
	MutexLock lock(mutex);
	Node3D::Data &d = r_node.data;
	if (p_transform_changed) {
		if (r_node.is_physics_interpolated()) {
			d.fti_local_identity = false;
			if (!d.fti_on_tick_xform_list) {
				d.fti_on_tick_xform_list = true;
				data.tick_xform_lists[data.current_tick_index].push_back(&r_node);
			}
			if (!d.fti_on_frame_xform_list) {
				_frame_list_add(&r_node, false);
			}
			// A move made during the frame is drawn at the end of that frame.
			if (data.inside_frame && !d.fti_frame_xform_force_update) {
				_frame_list_add(&r_node, true);
			}
		} else {
			if (!d.fti_frame_xform_force_update) {
				_frame_list_add(&r_node, true);
			}
			d.fti_local_identity = r_node.get_transform() == Transform3D();
		}
	} else {
		if (!r_node.is_physics_interpolated()) {
			return;
		}
		if (!d.fti_on_tick_property_list) {
			d.fti_on_tick_property_list = true;
			data.tick_property_lists[data.current_tick_index].push_back(&r_node);
		}
		if (!d.fti_on_frame_property_list) {
			d.fti_on_frame_property_list = true;
			data.frame_property_list.push_back(&r_node);
		}
	}
}

void SceneTreeFTI::node_3d_request_reset(Node3D *p_node) {
	ERR_FAIL_NULL(p_node);
	MutexLock lock(mutex);
	if (p_node->_is_physics_interpolation_reset_requested()) {
		return;
	}
	p_node->_set_physics_interpolation_reset_requested(true);
	data.reset_request_list.push_back(p_node);
}

void SceneTreeFTI::_perform_reset_requests() {
	for (uint32_t i = 0; i < data.reset_request_list.size(); i++) {
		Node3D *n = data.reset_request_list[i];
		if (n->_is_physics_interpolation_reset_requested()) {
			if (n->_is_vi_visible() && !n->_is_using_identity_transform()) {
				n->notification(Node::NOTIFICATION_RESET_PHYSICS_INTERPOLATION);
			}
			n->_set_physics_interpolation_reset_requested(false);
		}
	}
	data.reset_request_list.clear();
}

void SceneTreeFTI::node_3d_notify_delete(Node3D *p_node) {
	if (!data.enabled) {
		return;
	}
	ERR_FAIL_NULL(p_node);
	MutexLock lock(mutex);
	if (p_node->data.fti_on_frame_xform_list) {
		_frame_list_remove(p_node, false);
	}
	if (p_node->data.fti_frame_xform_force_update) {
		_frame_list_remove(p_node, true);
	}
	p_node->_set_physics_interpolation_reset_requested(false);
	_clear_fti_flags(p_node);
	for (int i = 0; i < 2; i++) {
		_erase_unordered(data.tick_xform_lists[i], p_node);
		_erase_unordered(data.tick_property_lists[i], p_node);
	}
	_erase_unordered(data.frame_property_list, p_node);
	_erase_unordered(data.reset_request_list, p_node);
	// A node deleted between building and walking the depth lists.
	for (uint32_t i = 0; i < MAX_DEPTH_LISTS; i++) {
		_erase_unordered(data.depth_lists[i], p_node);
	}
}

void SceneTreeFTI::tick_update() {
	if (!data.enabled) {
		return;
	}
	MutexLock lock(mutex);
	_perform_reset_requests();

	const uint32_t curr = data.current_tick_index;
	const uint32_t prev = 1 - curr;

	// Nodes that moved in the tick before but not in the last one have come
	// to rest: the next frame draws them exactly at their final transform.
	LocalVector<Node3D *> &prev_xforms = data.tick_xform_lists[prev];
	for (uint32_t i = 0; i < prev_xforms.size(); i++) {
		Node3D *n = prev_xforms[i];
		if (n->data.fti_on_tick_xform_list) {
			continue;
		}
		n->fti_pump_xform();
		n->data.fti_local_identity = n->get_transform() == Transform3D();
		n->data.interpolated_global_transform = n->get_global_transform();
		if (n->data.fti_on_frame_xform_list) {
			_frame_list_remove(n, false);
		}
		if (!n->data.fti_frame_xform_force_update) {
			_frame_list_add(n, true);
		}
	}

	LocalVector<Node3D *> &prev_props = data.tick_property_lists[prev];
	for (uint32_t i = 0; i < prev_props.size(); i++) {
		Node3D *n = prev_props[i];
		if (n->data.fti_on_tick_property_list) {
			continue;
		}
		n->fti_pump_xform();
		n->fti_update_servers_property();
		if (n->data.fti_on_frame_property_list) {
			n->data.fti_on_frame_property_list = false;
			_erase_unordered(data.frame_property_list, n);
		}
	}

	LocalVector<Node3D *> &curr_props = data.tick_property_lists[curr];
	for (uint32_t i = 0; i < curr_props.size(); i++) {
		Node3D *n = curr_props[i];
		n->data.fti_on_tick_property_list = false;
		n->fti_pump_property();
	}

	LocalVector<Node3D *> &curr_xforms = data.tick_xform_lists[curr];
	for (uint32_t i = 0; i < curr_xforms.size(); i++) {
		Node3D *n = curr_xforms[i];
		n->data.fti_on_tick_xform_list = false;
		n->fti_pump_xform();
	}

	prev_xforms.clear();
	prev_props.clear();
	data.current_tick_index = prev;
}

void SceneTreeFTI::_build_depth_lists() {
	const bool debug_print = data.traversal_mode == TRAVERSAL_DEBUG && !data.frame_start_pass && data.debug_print_moved;
	if (debug_print) {
		if (data.frame_force_list.is_empty()) {
			print_line("0 nodes moved during frame.");
		} else {
			print_line("\n" + itos(data.frame_force_list.size()) + " nodes moved during frame:");
		}
	}
	auto take = [this, debug_print](Node3D *p_node) {
		p_node->data.fti_done_this_frame = false;
		int depth = p_node->_get_scene_tree_depth();
		depth = MAX(depth, 0);
		data.depth_lists[MIN((uint32_t)depth, MAX_DEPTH_LISTS - 1)].push_back(p_node);
		if (debug_print) {
			print_line("\t" + String(p_node->get_name()));
		}
	};
	if (data.frame_start_pass) {
		for (uint32_t i = 0; i < data.frame_xform_list.size(); i++) {
			Node3D *n = data.frame_xform_list[i];
			if (!n->data.fti_frame_xform_force_update) {
				take(n);
			}
		}
	}
	for (uint32_t i = 0; i < data.frame_force_list.size(); i++) {
		take(data.frame_force_list[i]);
	}
}

void SceneTreeFTI::_update_dirty_nodes(Node *p_node, real_t p_fraction, bool p_active, const Transform3D *p_parent_xform) {
	data.nodes_traversed++;
	Node3D *n = Object::cast_to<Node3D>(p_node);
	if (!n) {
		const int count = p_node->get_child_count(true);
		for (int i = 0; i < count; i++) {
			_update_dirty_nodes(p_node->get_child(i, true), p_fraction, p_active, nullptr);
		}
		return;
	}
	Node3D::Data &d = n->data;
	if (!d.visible) {
		return;
	}
	if (n->_test_dirty_bits(Node3D::DIRTY_GLOBAL)) {
		n->get_global_transform();
	}
	if (!p_active) {
		if (data.frame_start_pass) {
			p_active = d.fti_on_frame_xform_list || d.fti_frame_xform_force_update;
		} else {
			p_active = n->_test_dirty_bits(Node3D::DIRTY_INTERPOLATED);
		}
	}
	if (data.frame_start_pass) {
		d.fti_interpolated_global_valid = p_active;
	}
	if (p_active) {
		Transform3D local;
		if (n->is_physics_interpolated() && d.fti_on_tick_xform_list) {
			TransformInterpolator::interpolate_transform_3d(d.previous_local_transform, n->get_transform(), local, p_fraction);
		} else {
			local = n->get_transform();
		}
		Transform3D global;
		if (d.top_level) {
			global = local;
		} else {
			Transform3D parent_xform;
			bool has_parent = false;
			if (p_parent_xform) {
				parent_xform = *p_parent_xform;
				has_parent = true;
			} else {
				const Node3D *parent = n->get_parent_node_3d();
				if (parent) {
					parent_xform = parent->data.fti_interpolated_global_valid ? parent->data.interpolated_global_transform : parent->get_global_transform();
					has_parent = true;
				}
			}
			if (has_parent) {
				global = d.fti_local_identity ? parent_xform : parent_xform * local;
			} else {
				global = local;
			}
		}
		if (d.disable_scale) {
			global.basis.orthonormalize();
		}
		d.interpolated_global_transform = global;
		n->fti_update_servers_xform();
		d.fti_done_this_frame = true;
		data.nodes_processed++;
	}
	n->_clear_dirty_bits(Node3D::DIRTY_INTERPOLATED);

	const Transform3D child_parent = d.fti_interpolated_global_valid ? d.interpolated_global_transform : n->get_global_transform();
	const int count = p_node->get_child_count(true);
	for (int i = 0; i < count; i++) {
		_update_dirty_nodes(p_node->get_child(i, true), p_fraction, p_active, &child_parent);
	}
}

void SceneTreeFTI::frame_update(Node *p_root, bool p_frame_start) {
	if (!data.enabled || !p_root) {
		return;
	}
	MutexLock lock(mutex);
	data.frame_start_pass = p_frame_start;
	data.inside_frame = true;
	_perform_reset_requests();

	Engine *engine = Engine::get_singleton();
	const real_t fraction = engine ? (real_t)engine->get_physics_interpolation_fraction() : 0;
	const uint32_t frame = engine ? (uint32_t)engine->get_frames_drawn() : 0;

	uint64_t start_usec = 0;
	const bool debug = data.traversal_mode == TRAVERSAL_DEBUG;
	if (debug) {
		start_usec = OS::get_singleton() ? OS::get_singleton()->get_ticks_usec() : 0;
		if (p_frame_start && (frame % 897) == 0) {
			data.debug_print_moved = true;
		}
	}
	data.nodes_traversed = 0;
	data.nodes_processed = 0;

	switch (data.traversal_mode) {
		case TRAVERSAL_LEGACY:
			data.use_depth_lists = false;
			break;
		case TRAVERSAL_DEBUG:
			data.use_depth_lists = (frame & 1) != 0;
			break;
		default:
			data.use_depth_lists = true;
			break;
	}

	uint32_t skipped = 0;
	if (data.use_depth_lists) {
		_build_depth_lists();
		for (uint32_t depth = 0; depth < MAX_DEPTH_LISTS; depth++) {
			LocalVector<Node3D *> &list = data.depth_lists[depth];
			// Index loop: a node freed by a callback is erased from the list.
			for (uint32_t i = 0; i < list.size(); i++) {
				Node3D *n = list[i];
				const bool visible = n->_has_ancestry(Object::AncestralClass::VISUAL_INSTANCE_3D) ? n->_is_vi_visible() : n->is_visible_in_tree();
				if (!n->data.fti_done_this_frame && visible) {
					_update_dirty_nodes(n, fraction, true, nullptr);
				} else {
					skipped++;
				}
			}
		}
		for (uint32_t i = 0; i < MAX_DEPTH_LISTS; i++) {
			data.depth_lists[i].clear();
		}
	} else {
		_update_dirty_nodes(p_root, fraction, false, nullptr);
	}

	if (debug && (frame % 479) == 0) {
		const uint64_t elapsed = (OS::get_singleton() ? OS::get_singleton()->get_ticks_usec() : 0) - start_usec;
		String line = data.use_depth_lists ? "FTI optimized" : "FTI reference";
		line += " nodes traversed : " + itos(data.nodes_traversed);
		if (skipped != 0) {
			line += ", skipped " + itos(skipped);
		}
		line += ", processed : " + itos(data.nodes_processed) + ", took " + itos(elapsed) + " usec " + (p_frame_start ? "(start)" : "(end)");
		print_line(line);
	}

	for (uint32_t i = 0; i < data.frame_force_list.size(); i++) {
		data.frame_force_list[i]->data.fti_frame_xform_force_update = false;
	}
	data.frame_force_list.clear();

	if (!p_frame_start) {
		data.debug_print_moved = false;
		for (uint32_t i = 0; i < data.frame_property_list.size(); i++) {
			data.frame_property_list[i]->fti_update_servers_property();
		}
		data.inside_frame = false;
	}
}

SceneTreeFTI::SceneTreeFTI() {
	String mode = "DEFAULT";
	if (ProjectSettings::get_singleton()) {
		mode = GLOBAL_DEF(PropertyInfo(Variant::STRING, "physics/3d/physics_interpolation/scene_traversal", PROPERTY_HINT_ENUM, "DEFAULT,Legacy,Debug"), "DEFAULT");
	}
	if (mode == "Legacy") {
		data.traversal_mode = TRAVERSAL_LEGACY;
	} else if (mode == "Debug") {
		data.traversal_mode = TRAVERSAL_DEBUG;
	}
	static const char *const names[] = { "DEFAULT", "Legacy", "Debug" };
	print_verbose(String("SceneTreeFTI: traversal method ") + names[data.traversal_mode]);
}
