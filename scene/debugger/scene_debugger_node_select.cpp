#include "scene/debugger/scene_debugger.h"

#include "core/config/project_settings.h"
#include "core/debugger/engine_debugger.h"
#include "core/input/input.h"
#include "core/object/callable_method_pointer.h"
#include "scene/main/node.h"
#include "scene/main/scene_tree.h"
#include "scene/main/window.h"

#include <cmath>

RuntimeNodeSelect *RuntimeNodeSelect::singleton = nullptr;

namespace {

void send(const String &p_msg, const Array &p_args) {
	if (EngineDebugger::get_singleton()) {
		EngineDebugger::get_singleton()->send_message(p_msg, p_args);
	}
}

} // namespace

RuntimeNodeSelect::~RuntimeNodeSelect() {
	if (singleton == this) {
		singleton = nullptr;
	}
}

void RuntimeNodeSelect::_setup(const Dictionary &p_settings) {
	// Set-up happens once per run; a second dictionary is ignored.
	ERR_FAIL_COND(setup_done);
	setup_done = true;

	// At least one: a smaller limit from the editor would leave nothing to select.
	max_selection = MAX(1, int(p_settings.get("debugger/max_node_selection", 1)));
	grab_distance_2d = p_settings.get("editors/polygon_editor/point_grab_radius", 0);

	double scale = 1.0;
	if (ProjectSettings::get_singleton() && ProjectSettings::get_singleton()->has_setting("display/window/stretch/scale")) {
		scale = GLOBAL_GET("display/window/stretch/scale");
	}
	if (!(scale > 0.0)) {
		scale = 1.0;
	}
	box_line_width_2d = MAX(1, int(std::ceil(2.0 / scale)));

	camera_fov = p_settings.get("editors/3d/default_fov", 70);
	camera_znear = p_settings.get("editors/3d/default_z_near", 0.05);
	camera_zfar = p_settings.get("editors/3d/default_z_far", 4000);
	invert_x_axis = p_settings.get("editors/3d/navigation/invert_x_axis", false);
	invert_y_axis = p_settings.get("editors/3d/navigation/invert_y_axis", false);
	warped_mouse_panning = p_settings.get("editors/3d/navigation/warped_mouse_panning", true);
	freelook_base_speed = p_settings.get("editors/3d/freelook/freelook_base_speed", 5);
	freelook_sensitivity = Math::deg_to_rad(real_t(p_settings.get("editors/3d/freelook/freelook_sensitivity", 0.25)));
	orbit_sensitivity = Math::deg_to_rad(real_t(p_settings.get("editors/3d/navigation_feel/orbit_sensitivity", 0.004)));
	translation_sensitivity = p_settings.get("editors/3d/navigation_feel/translation_sensitivity", 1);
	cursor = Cursor();

	// The panner, the drawing canvas and the 3D box meshes wait for canvas
	// items and 2D cameras.
	SceneTree *tree = SceneTree::get_singleton();
	if (tree) {
		Window *root = tree->get_root();
		static const StringName window_input("window_input");
		if (root && root->has_signal(window_input)) {
			root->connect(window_input, callable_mp(this, &RuntimeNodeSelect::_root_window_input));
		}
		tree->connect(StringName("process_frame"), callable_mp(this, &RuntimeNodeSelect::_process_frame));
	}
	_update_input_state();
}

void RuntimeNodeSelect::_node_set_type(NodeType p_type) {
	node_select_type = p_type;
	_update_input_state();
}

void RuntimeNodeSelect::_select_set_mode(SelectMode p_mode) {
	node_select_mode = p_mode;
}

void RuntimeNodeSelect::_set_selection_visible(bool p_visible) {
	selection_visible = p_visible;
	if (has_selection) {
		_update_selection();
	}
}

void RuntimeNodeSelect::_clear_selection() {
	selected_ci_nodes.clear();
	selected_3d_nodes.clear();
	has_selection = false;
}

void RuntimeNodeSelect::_update_input_state() {
	SceneTree *tree = SceneTree::get_singleton();
	if (!tree || !tree->get_root() || !tree->get_root()->is_inside_tree()) {
		return;
	}
	const bool disable_input = tree->is_suspended() || node_select_type != NODE_TYPE_NONE;
	if (Input::get_singleton()) {
		Input::get_singleton()->set_disable_input(disable_input);
		Input::get_singleton()->set_mouse_mode_override_enabled(disable_input);
	}
	// The root viewport's own input override follows once viewports have it.
}

void RuntimeNodeSelect::_update_selection() {
	// Drawing the selection boxes waits for canvas items and 3D instances;
	// stale ids are dropped here.
	for (uint32_t i = 0; i < selected_ci_nodes.size();) {
		if (!ObjectDB::get_instance(selected_ci_nodes[i])) {
			selected_ci_nodes.remove_at(i);
		} else {
			i++;
		}
	}
	for (uint32_t i = 0; i < selected_3d_nodes.size();) {
		if (!ObjectDB::get_instance(selected_3d_nodes[i])) {
			selected_3d_nodes.remove_at(i);
		} else {
			i++;
		}
	}
}

void RuntimeNodeSelect::_process_frame() {
	if (!_freelook_step()) {
		return;
	}
	SceneTree *tree = SceneTree::get_singleton();
	if (!selection_update_queued && tree && tree->is_suspended()) {
		return;
	}
	selection_update_queued = false;
	if (has_selection) {
		_update_selection();
	}
}

void RuntimeNodeSelect::_queue_selection_update() {
	if (!has_selection || !selection_visible) {
		return;
	}
	SceneTree *tree = SceneTree::get_singleton();
	if (tree && tree->is_suspended()) {
		_update_selection();
	} else {
		selection_update_queued = true;
	}
}

void RuntimeNodeSelect::_send_ids(const Vector<Node *> &p_picked_nodes, bool p_invert_new_selections) {
	ERR_FAIL_COND(p_picked_nodes.is_empty());

	Vector<Node *> picked = p_picked_nodes;
	if (!multi_shortcut_pressed) {
		if (picked.size() > max_selection) {
			picked.resize(max_selection);
			send("show_selection_limit_warning", Array());
		}
		Array objs;
		for (Node *node : picked) {
			SceneDebuggerObject obj(node);
			Array arr;
			obj.serialize(arr);
			objs.push_back(arr);
		}
		send("remote_objects_selected", objs);
		_set_selected_nodes(picked);
		return;
	}

	// Adding to or toggling the selection.
	LocalVector<Node *> new_nodes;
	LocalVector<ObjectID> kept_ci = selected_ci_nodes;
	LocalVector<ObjectID> kept_3d = selected_3d_nodes;
	for (Node *node : picked) {
		const ObjectID id = node->get_instance_id();
		LocalVector<ObjectID> *list = node->is_class("CanvasItem") ? &kept_ci : (node->is_class("Node3D") ? &kept_3d : nullptr);
		if (!list) {
			continue;
		}
		const int64_t at = list->find(id);
		if (at < 0) {
			new_nodes.push_back(node);
		} else if (p_invert_new_selections) {
			list->remove_at(at);
		}
	}
	const int room = MAX(0, max_selection - int(selected_ci_nodes.size()) - int(selected_3d_nodes.size()));
	if (int(new_nodes.size()) > room) {
		new_nodes.resize(room);
		send("show_selection_limit_warning", Array());
	}

	Vector<Node *> nodes;
	for (Node *n : new_nodes) {
		nodes.push_back(n);
	}
	for (const ObjectID &id : kept_ci) {
		if (Node *n = Object::cast_to<Node>(ObjectDB::get_instance(id))) {
			nodes.push_back(n);
		}
	}
	for (const ObjectID &id : kept_3d) {
		if (Node *n = Object::cast_to<Node>(ObjectDB::get_instance(id))) {
			nodes.push_back(n);
		}
	}

	if (nodes.is_empty()) {
		send("remote_nothing_selected", Array());
	} else {
		Array objs;
		for (Node *node : nodes) {
			SceneDebuggerObject obj(node);
			Array arr;
			obj.serialize(arr);
			objs.push_back(arr);
		}
		send("remote_objects_selected", objs);
	}
	_set_selected_nodes(nodes);
}

void RuntimeNodeSelect::_set_selected_nodes(const Vector<Node *> &p_nodes) {
	if (p_nodes.is_empty()) {
		_clear_selection();
		return;
	}

	bool changed = false;
	LocalVector<ObjectID> nodes_ci;
	LocalVector<ObjectID> nodes_3d;
	for (Node *node : p_nodes) {
		const ObjectID id = node->get_instance_id();
		if (node->is_class("CanvasItem")) {
			if (!changed && selected_ci_nodes.find(id) < 0) {
				changed = true;
			}
			nodes_ci.push_back(id);
		} else if (node->is_class("Node3D")) {
			// Inside a world, with a selection box, once 3D nodes exist.
			if (!changed && selected_3d_nodes.find(id) < 0) {
				changed = true;
			}
			nodes_3d.push_back(id);
		}
	}

	if (!changed && nodes_ci.size() == selected_ci_nodes.size() && nodes_3d.size() == selected_3d_nodes.size()) {
		return;
	}

	_clear_selection();
	selected_ci_nodes = nodes_ci;
	has_selection = !nodes_ci.is_empty();
	if (!nodes_3d.is_empty()) {
		selected_3d_nodes = nodes_3d;
		has_selection = true;
	}
	_queue_selection_update();
}
