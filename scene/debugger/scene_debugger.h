#pragma once

#include "core/object/object.h"
#include "core/object/ref_counted.h"
#include "core/string/node_path.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/list.h"
#include "core/templates/local_vector.h"
#include "core/templates/pair.h"
#include "core/math/rect2.h"
#include "core/math/transform_3d.h"
#include "core/variant/array.h"

class InputEvent;
class InputEventMouseMotion;
class InputEventWithModifiers;
class Node;
class Resource;
class Script;
class ScriptInstance;

// The running game's side of the editor's scene tools: the handlers of the
// debugger messages whose names begin with "scene:".
class SceneDebugger {
	static SceneDebugger *singleton;

	typedef Error (*ParseMessageFunc)(const Array &p_args);
	static HashMap<String, ParseMessageFunc> message_handlers;

	static void _init_message_handlers();

	static void _save_node(ObjectID p_id, const String &p_path);
	static void _set_node_owner_recursive(Node *p_node, Node *p_owner);
	static void _set_object_property(ObjectID p_id, const String &p_property, const Variant &p_value, const String &p_field = "");
	static void _send_object_ids(const Vector<ObjectID> &p_ids, bool p_update_selection);
	static void _next_frame();

#define HANDLER(m_name) static Error _msg_##m_name(const Array &p_args);
	HANDLER(setup_scene)
	HANDLER(setup_embedded_shortcuts)
	HANDLER(request_scene_tree)
	HANDLER(save_node)
	HANDLER(inspect_objects)
	HANDLER(inspect_object)
	HANDLER(clear_selection)
	HANDLER(suspend_changed)
	HANDLER(next_frame)
	HANDLER(request_quit)
	HANDLER(speed_changed)
	HANDLER(debug_mute_audio)
	HANDLER(override_cameras)
	HANDLER(transform_camera_2d)
	HANDLER(transform_camera_3d)
	HANDLER(set_object_property)
	HANDLER(set_object_property_field)
	HANDLER(reload_cached_files)
	HANDLER(live_set_root)
	HANDLER(live_node_path)
	HANDLER(live_res_path)
	HANDLER(live_node_prop_res)
	HANDLER(live_node_prop)
	HANDLER(live_res_prop_res)
	HANDLER(live_res_prop)
	HANDLER(live_node_call)
	HANDLER(live_res_call)
	HANDLER(live_create_node)
	HANDLER(live_instantiate_node)
	HANDLER(live_remove_node)
	HANDLER(live_remove_and_keep_node)
	HANDLER(live_restore_node)
	HANDLER(live_duplicate_node)
	HANDLER(live_reparent_node)
	HANDLER(runtime_node_select_setup)
	HANDLER(runtime_node_select_set_type)
	HANDLER(runtime_node_select_set_mode)
	HANDLER(runtime_node_select_set_visible)
	HANDLER(runtime_node_select_set_avoid_locked)
	HANDLER(runtime_node_select_set_prefer_group)
	HANDLER(runtime_node_select_reset_camera_2d)
	HANDLER(runtime_node_select_reset_camera_3d)
	HANDLER(rq_screenshot)
#undef HANDLER

public:
	static Error parse_message(void *p_user, const String &p_msg, const Array &p_args, bool &r_captured);

	static void initialize();
	static void deinitialize();

	static SceneDebugger *get_singleton() { return singleton; }

	static void add_to_cache(const String &p_filename, Node *p_node);
	static void remove_from_cache(const String &p_filename, Node *p_node);
	static void reload_cached_files(const PackedStringArray &p_files);

	SceneDebugger();
	~SceneDebugger();
};

// One object as its id, class and inspectable properties with their values.
class SceneDebuggerObject {
	void _parse_script_properties(Script *p_script, ScriptInstance *p_instance);

public:
	typedef Pair<PropertyInfo, Variant> SceneDebuggerProperty;

	ObjectID id;
	String class_name;
	List<SceneDebuggerProperty> properties;

	SceneDebuggerObject(ObjectID p_id);
	SceneDebuggerObject(Object *p_obj);
	SceneDebuggerObject() {}

	void serialize(Array &r_arr, int p_max_size = 1 << 20);
	void deserialize(const Array &p_arr);
	void deserialize(uint64_t p_id, const String &p_class_name, const Array &p_props);
};

// The running tree as a depth-first pre-order list of nodes.
class SceneDebuggerTree {
public:
	struct RemoteNode {
		int child_count = 0;
		String name;
		String type_name;
		ObjectID id;
		String scene_file_path;
		uint8_t view_flags = 0;

		enum ViewFlags : int {
			VIEW_HAS_VISIBLE_METHOD = 1 << 1,
			VIEW_VISIBLE = 1 << 2,
			VIEW_VISIBLE_IN_TREE = 1 << 3,
		};

		RemoteNode(int p_child, const String &p_name, const String &p_type, ObjectID p_id, const String &p_scene_file_path, uint8_t p_view_flags) :
				child_count(p_child), name(p_name), type_name(p_type), id(p_id), scene_file_path(p_scene_file_path), view_flags(p_view_flags) {}

		RemoteNode() {}
	};

	List<RemoteNode> nodes;

	void serialize(Array &r_arr);
	void deserialize(const Array &p_arr);
	SceneDebuggerTree(Node *p_root);
	SceneDebuggerTree() {}
};

// Replays the editor's edits of the edited scene in every running instance.
class LiveEditor {
	friend class SceneDebugger;

	HashMap<int, NodePath> live_edit_node_path_cache;
	HashMap<int, String> live_edit_resource_cache;

	NodePath live_edit_root;
	String live_edit_scene;

	HashMap<String, HashSet<Node *>> live_scene_edit_cache;
	HashMap<Node *, HashMap<ObjectID, Node *>> live_edit_remove_list;

	// The instance roots that take part in an operation on p_path.
	LocalVector<Node *> _instance_roots_for(const NodePath &p_path);

	void _send_tree();

	// Runs p_change on the node of p_id in every instance taking part.
	template <typename F>
	void _for_each_node_target(int p_id, F p_change);
	Ref<Resource> _cached_resource(int p_id) const;

	void _node_set_func(int p_id, const StringName &p_prop, const Variant &p_value);
	void _node_set_res_func(int p_id, const StringName &p_prop, const String &p_value);
	void _node_call_func(int p_id, const StringName &p_method, const Variant **p_args, int p_argcount);
	void _res_set_func(int p_id, const StringName &p_prop, const Variant &p_value);
	void _res_set_res_func(int p_id, const StringName &p_prop, const String &p_value);
	void _res_call_func(int p_id, const StringName &p_method, const Variant **p_args, int p_argcount);
	void _root_func(const NodePath &p_scene_path, const String &p_scene_from);

	void _create_node_func(const NodePath &p_parent, const String &p_type, const String &p_name);
	void _instance_node_func(const NodePath &p_parent, const String &p_path, const String &p_name);
	void _remove_node_func(const NodePath &p_at);
	void _remove_and_keep_node_func(const NodePath &p_at, ObjectID p_keep_id);
	void _restore_node_func(ObjectID p_id, const NodePath &p_at, int p_at_pos);
	void _duplicate_node_func(const NodePath &p_at, const String &p_new_name);
	void _reparent_node_func(const NodePath &p_at, const NodePath &p_new_place, const String &p_new_name, int p_at_pos);

	LiveEditor() {
		singleton = this;
		live_edit_root = NodePath("/root");
	}

	static LiveEditor *singleton;

public:
	static LiveEditor *get_singleton();

	void _node_path_func(const NodePath &p_path, int p_id);
	void _res_path_func(const String &p_path, int p_id);
};

// Picking of nodes in the running game and the selection sent to the editor.
class RuntimeNodeSelect : public Object {
	GDCLASS(RuntimeNodeSelect, Object);

public:
	enum NodeType : int {
		NODE_TYPE_NONE,
		NODE_TYPE_2D,
		NODE_TYPE_3D,
	};

	enum SelectMode : int {
		SELECT_MODE_SINGLE,
		SELECT_MODE_LIST,
	};

	enum SelectionDragState : int {
		SELECTION_DRAG_NONE,
		SELECTION_DRAG_MOVE,
		SELECTION_DRAG_END,
	};

	static constexpr int SELECTION_MIN_AREA = 8 * 8;

	static constexpr float VIEW_2D_MIN_ZOOM = 1.0 / 128;
	static constexpr float VIEW_2D_MAX_ZOOM = 128;
	static constexpr float VIEW_3D_MIN_ZOOM = 0.01;
	static constexpr float VIEW_3D_MAX_ZOOM = 10000;
	static constexpr float CAMERA_MIN_FOV_SCALE = 0.1;
	static constexpr float CAMERA_MAX_FOV_SCALE = 2.5;

	// Orbit state of the game-side 3D override camera.
	struct Cursor {
		Vector3 pos;
		real_t x_rot = 0.5;
		real_t y_rot = -0.5;
		real_t distance = 4;
		real_t fov_scale = 1.0;
		Vector3 eye_pos; // Eye position during free look.
	};

private:
	friend class SceneDebugger;

	static RuntimeNodeSelect *singleton;

	NodeType node_select_type = NODE_TYPE_2D;
	SelectMode node_select_mode = SELECT_MODE_SINGLE;
	SelectionDragState selection_drag_state = SELECTION_DRAG_NONE;

	bool has_selection = false;
	int max_selection = 1;
	bool setup_done = false;

	bool selection_visible = true;
	bool selection_update_queued = false;
	bool avoid_locked_nodes = false;
	bool prefer_group_selection = false;
	bool multi_shortcut_pressed = false;
	bool list_shortcut_pressed = false;

	bool camera_override = false;
	bool camera_first_override = true;

	Cursor cursor;
	bool camera_freelook = false;
	real_t camera_fov = 70;
	real_t camera_znear = 0.05;
	real_t camera_zfar = 4000;
	bool invert_x_axis = false;
	bool invert_y_axis = false;
	bool warped_mouse_panning = true;
	real_t freelook_base_speed = 5;
	real_t freelook_sensitivity = Math::deg_to_rad(0.25);
	real_t orbit_sensitivity = Math::deg_to_rad(0.004);
	real_t translation_sensitivity = 1;
	Vector2 previous_mouse_position;

	LocalVector<ObjectID> selected_ci_nodes;
	LocalVector<ObjectID> selected_3d_nodes;
	double grab_distance_2d = 0;
	int box_line_width_2d = 1;

	void _setup(const Dictionary &p_settings);

	void _node_set_type(NodeType p_type);
	void _select_set_mode(SelectMode p_mode);
	void _set_selection_visible(bool p_visible);
	void _set_avoid_locked(bool p_enabled) { avoid_locked_nodes = p_enabled; }
	void _set_prefer_group(bool p_enabled) { prefer_group_selection = p_enabled; }
	void _set_camera_override_enabled(bool p_enabled);
	void _reset_camera_2d();
	void _reset_camera_3d();

	bool _handle_3d_input(const Ref<InputEvent> &p_event);
	void _cursor_scale_distance(real_t p_scale);
	void _scale_freelook_speed(real_t p_scale);
	void _set_camera_freelook_enabled(bool p_enabled);
	void _cursor_look(const Ref<InputEventWithModifiers> &p_event);
	void _cursor_pan(const Ref<InputEventWithModifiers> &p_event);
	void _cursor_orbit(const Ref<InputEventWithModifiers> &p_event);
	Vector2 _get_warped_mouse_motion(const Ref<InputEventMouseMotion> &p_event, const Rect2 &p_area) const;
	Transform3D _get_cursor_transform() const;
	void _update_override_camera_3d();
	bool _set_override_fov_scale(real_t p_scale);
	bool _freelook_step();

	void _clear_selection();
	void _update_input_state();
	void _update_selection();
	void _process_frame();

	void _send_ids(const Vector<Node *> &p_picked_nodes, bool p_invert_new_selections = true);
	void _set_selected_nodes(const Vector<Node *> &p_nodes);

	void _queue_selection_update();

protected:
	static void _bind_methods() {}

public:
	static RuntimeNodeSelect *get_singleton() { return singleton; }

	NodeType get_node_select_type() const { return node_select_type; }
	SelectMode get_node_select_mode() const { return node_select_mode; }
	int get_max_selection() const { return max_selection; }
	bool is_selection_visible() const { return selection_visible; }
	bool is_avoiding_locked() const { return avoid_locked_nodes; }
	bool is_preferring_group() const { return prefer_group_selection; }
	bool is_camera_override_enabled() const { return camera_override; }
	bool is_selection_update_queued() const { return selection_update_queued; }
	bool get_has_selection() const { return has_selection; }
	const Cursor &get_cursor() const { return cursor; }
	bool is_freelook_enabled() const { return camera_freelook; }
	real_t get_freelook_base_speed() const { return freelook_base_speed; }

	// Input of the root window while the game is shown in the editor.
	void _root_window_input(const Ref<InputEvent> &p_event);

	RuntimeNodeSelect() { singleton = this; }
	~RuntimeNodeSelect();
};
