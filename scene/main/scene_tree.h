#pragma once

#include "core/object/message_queue.h"
#include "core/os/main_loop.h"
#include "core/os/mutex.h"
#include "core/object/worker_thread_pool.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/list.h"
#include "core/templates/local_vector.h"
#include "core/templates/self_list.h"
#include "core/variant/required_ptr.h"
#include "scene/main/node.h"

class ArrayMesh;
class InputEvent;
class Material;
class MultiplayerAPI;
class Node3D;
class PackedScene;
class SceneTreeFTI;
class Tween;
class Viewport;
class Window;

// A group of the tree: its members, put into tree order lazily.
struct SceneTreeGroup {
	Vector<Node *> nodes;
	bool changed = false;
};

// The nodes processed together on one thread, with a call queue of their own.
struct SceneTreeProcessGroup {
	CallQueue call_queue;
	Vector<Node *> nodes;
	Vector<Node *> physics_nodes;
	bool node_order_dirty = true;
	bool physics_node_order_dirty = true;
	bool removed = false;
	Node *owner = nullptr;
	uint64_t last_pass = 0;
};

// A one-shot countdown owned by the tree, emitting "timeout" when it runs out.
class SceneTreeTimer : public RefCounted {
	GDCLASS(SceneTreeTimer, RefCounted);

	double time_left = 0;
	bool process_always = true;
	bool process_in_physics = false;
	bool ignore_time_scale = false;

protected:
	static void _bind_methods();

public:
	void set_time_left(double p_time) { time_left = p_time; }
	double get_time_left() const { return time_left > 0.0 ? time_left : 0.0; }
	void set_process_always(bool p_always) { process_always = p_always; }
	bool is_process_always() const { return process_always; }
	void set_process_in_physics(bool p_physics) { process_in_physics = p_physics; }
	bool is_process_in_physics() const { return process_in_physics; }
	void set_ignore_time_scale(bool p_ignore) { ignore_time_scale = p_ignore; }
	bool is_ignoring_time_scale() const { return ignore_time_scale; }
	void release_connections();
};

class SceneTree : public MainLoop {
	GDCLASS(SceneTree, MainLoop);

public:
	typedef SceneTreeGroup Group;
	typedef SceneTreeProcessGroup ProcessGroup;

	enum GroupCallFlags : int {
		GROUP_CALL_DEFAULT = 0,
		GROUP_CALL_REVERSE = 1,
		GROUP_CALL_DEFERRED = 2,
		GROUP_CALL_UNIQUE = 4,
	};

	enum CallInputType : int {
		CALL_INPUT_TYPE_INPUT,
		CALL_INPUT_TYPE_SHORTCUT_INPUT,
		CALL_INPUT_TYPE_UNHANDLED_INPUT,
		CALL_INPUT_TYPE_UNHANDLED_KEY_INPUT,
	};

	// The 3D nodes whose interpolated global transform scripts ask for on
	// demand; each keeps its data up to date once per physics tick.
	class ClientPhysicsInterpolation {
		SelfList<Node3D>::List _node_3d_list;

	public:
		void physics_process();
		void add(SelfList<Node3D> *p_elem) { _node_3d_list.add_last(p_elem); }
		void remove(SelfList<Node3D> *p_elem);
		int get_node_count() const;
		void clear() { _node_3d_list.clear(); }
	};

private:
	friend class Node;

	struct UGCall {
		StringName group;
		StringName call;
		static uint32_t hash(const UGCall &p_val) { return p_val.group.hash() ^ p_val.call.hash(); }
		bool operator==(const UGCall &p_with) const { return group == p_with.group && call == p_with.call; }
		bool operator<(const UGCall &p_with) const { return group == p_with.group ? call < p_with.call : group < p_with.group; }
	};

	static SceneTree *singleton;

	Window *root = nullptr;
	double physics_process_time = 0.0;
	double process_time = 0.0;
	bool accept_quit = true;
	bool quit_on_go_back = true;
	bool debug_collisions_hint = false;
	bool debug_paths_hint = false;
	bool debug_navigation_hint = false;
	Color debug_collisions_color;
	Color debug_collision_contact_color;
	Color debug_paths_color;
	float debug_paths_width = 1.0f;
	int collision_debug_contacts = 0;
	Ref<Material> debug_paths_material;
	Ref<Material> collision_material;
	Ref<Resource> debug_contact_mesh; // An ArrayMesh; held as a Resource so this header needs no mesh type.
	uint32_t accessibility_updates_per_second = 0;
	bool paused = false;
	bool suspended = false;
	bool _quit = false;
	int exit_code = 0;
	uint64_t physics_frames = 0;
	int nodes_in_tree_count = 0;
	Node *current_scene = nullptr;
	Node *edited_scene_root = nullptr;
	ObjectID pending_new_scene_id;
	ObjectID previous_scene_id;

	mutable Mutex tree_lock;
	HashMap<StringName, Group> group_map;
	HashMap<UGCall, Vector<Variant>, UGCall> unique_group_calls;
	List<UGCall> unique_group_call_order;
	Mutex ugc_mutex;

	List<ObjectID> delete_queue;
	List<Ref<SceneTreeTimer>> timers;
	List<Ref<Tween>> tweens;

	// Process groups.
	Mutex process_group_mutex;
	ProcessGroup default_process_group;
	LocalVector<ProcessGroup *> process_groups;
	bool process_groups_dirty = true;
	LocalVector<ProcessGroup *> process_group_batch;
	uint64_t process_pass_counter = 0;
	bool threading_disabled = false;

	Ref<MultiplayerAPI> default_multiplayer;
	HashMap<NodePath, Ref<MultiplayerAPI>> multiplayer_roots;
	bool multiplayer_poll = true;
	void _poll_multiplayer();

	static bool _physics_interpolation_enabled;
	static bool _physics_interpolation_enabled_in_project;
	SceneTreeFTI *scene_tree_fti = nullptr;
	ClientPhysicsInterpolation client_physics_interpolation;
	// Nodes whose transform-changed notification is pending.
	SelfList<Node>::List xform_change_list;
	HashSet<ObjectID> accessibility_change_queue;
	bool accessibility_update_forced = true;
	uint64_t accessibility_last_update_msec = 0;

	int group_call_depth = 0;
	HashSet<Node *> nodes_removed_during_group_call;

	void _flush_ugc();
	void _flush_delete_queue();
	void _refresh_editor_fallback_environment();
	void _flush_scene_change();
	void _process_group(ProcessGroup *p_group, bool p_physics);
	void _process_groups_thread(uint32_t p_index, bool p_physics);
	void _process(bool p_physics);
	void _update_group_order(Group &p_group);
	// Copies the group's members in tree order; false when it has none.
	bool _copy_group_nodes(const StringName &p_group, Vector<Node *> &r_nodes);
	void _enter_group_call();
	void _leave_group_call();


	void _add_process_group(ProcessGroup *p_group);
	void _remove_process_group(ProcessGroup *p_group);
	void _add_node_to_process_group(ProcessGroup *p_group, Node *p_node);
	void _remove_node_from_process_group(ProcessGroup *p_group, Node *p_node);

	void node_added(Node *p_node);
	void node_removed(Node *p_node);
	void node_renamed(Node *p_node);

	Variant _call_group_flags(const Variant **p_args, int p_argcount, Callable::CallError &r_error);
	Variant _call_group(const Variant **p_args, int p_argcount, Callable::CallError &r_error);
	TypedArray<Node> _get_nodes_in_group(const StringName &p_group);

protected:
	void _notification(int p_notification);
	static void _bind_methods();

public:
	static SceneTree *get_singleton() { return singleton; }

	virtual void initialize() override;
	virtual void iteration_prepare() override;
	virtual bool physics_process(double p_time) override;
	virtual void iteration_end() override;
	virtual bool process(double p_time) override;
	virtual void finalize() override;

	void tree_changed();
	void flush_transform_notifications();
	void _add_transform_change(SelfList<Node> *p_elem);
	void _remove_transform_change(SelfList<Node> *p_elem);

	Window *get_root() const { return root; }

	// Groups. Membership is kept by the nodes as they enter and leave.
	Group *add_to_group(const StringName &p_group, Node *p_node);
	void remove_from_group(const StringName &p_group, Node *p_node);
	void make_group_changed(const StringName &p_group);
	void call_group_flagsp(uint32_t p_call_flags, const StringName &p_group, const StringName &p_function, const Variant **p_args, int p_argcount);
	void notify_group_flags(uint32_t p_call_flags, const StringName &p_group, int p_notification);
	void set_group_flags(uint32_t p_call_flags, const StringName &p_group, const String &p_name, const Variant &p_value);
	void notify_group(const StringName &p_group, int p_notification) { notify_group_flags(GROUP_CALL_DEFAULT, p_group, p_notification); }
	void set_group(const StringName &p_group, const String &p_name, const Variant &p_value) { set_group_flags(GROUP_CALL_DEFAULT, p_group, p_name, p_value); }
	template <typename... VarArgs>
	void call_group_flags(uint32_t p_flags, const StringName &p_group, const StringName &p_function, VarArgs... p_args) {
		Variant args[sizeof...(p_args) + 1] = { p_args..., Variant() };
		const Variant *argptrs[sizeof...(p_args) + 1];
		for (uint32_t i = 0; i < sizeof...(p_args); i++) {
			argptrs[i] = &args[i];
		}
		call_group_flagsp(p_flags, p_group, p_function, sizeof...(p_args) == 0 ? nullptr : (const Variant **)argptrs, sizeof...(p_args));
	}
	template <typename... VarArgs>
	void call_group(const StringName &p_group, const StringName &p_function, VarArgs... p_args) {
		call_group_flags(GROUP_CALL_DEFAULT, p_group, p_function, p_args...);
	}
	void get_nodes_in_group(const StringName &p_group, List<Node *> *p_list);
	Node *get_first_node_in_group(const StringName &p_group);
	bool has_group(const StringName &p_identifier) const;
	int get_node_count_in_group(const StringName &p_group) const;

	// Frames and timing.
	double get_physics_process_time() const { return physics_process_time; }
	double get_process_time() const { return process_time; }
	int64_t get_frame() const { return physics_frames; }
	int get_node_count() const { return nodes_in_tree_count; }

	// Pause and suspension.
	void set_pause(bool p_enabled);
	bool is_paused() const { return paused; }
	void set_suspend(bool p_enabled);
	bool is_suspended() const { return suspended; }

	// Quitting and deletion.
	void quit(int p_exit_code = EXIT_SUCCESS);
	bool is_quitting() const { return _quit; }
	void queue_delete(RequiredParam<Object> rp_object);
	void set_auto_accept_quit(bool p_enable) { accept_quit = p_enable; }
	bool is_auto_accept_quit() const { return accept_quit; }
	void set_quit_on_go_back(bool p_enable) { quit_on_go_back = p_enable; }
	bool is_quit_on_go_back() const { return quit_on_go_back; }

	// Input delivery from a viewport to the members of one of its input groups.
	void _call_input_pause(const StringName &p_group, CallInputType p_call_type, const Ref<InputEvent> &p_input, Viewport *p_viewport);

	// Scenes.
	void set_edited_scene_root(Node *p_node) { edited_scene_root = p_node; }
	Node *get_edited_scene_root() const { return edited_scene_root; }
	void set_current_scene(Node *p_scene);
	Node *get_current_scene() const { return current_scene; }
	void add_current_scene(Node *p_current);
	Error change_scene_to_node(Node *p_node);
	Error change_scene_to_file(const String &p_path);
	Error change_scene_to_packed(const Ref<PackedScene> &p_scene);
	Error reload_current_scene();
	void unload_current_scene();

	// Timers.
	Ref<SceneTreeTimer> create_timer(double p_delay_sec, bool p_process_always = true, bool p_process_in_physics = false, bool p_ignore_time_scale = false);
	void process_timers(double p_delta, bool p_physics_frame);
	TypedArray<SceneTreeTimer> get_processed_timers() const;

	// Tweens, stepped every frame until they are over.
	Ref<Tween> create_tween();
	void remove_tween(const Ref<Tween> &p_tween);
	TypedArray<Tween> get_processed_tweens();
	void process_tweens(double p_delta, bool p_physics_frame);

	// Threaded processing of sub-thread groups; off runs every group on the
	// main thread.
	void set_threading_disabled(bool p_disabled) { threading_disabled = p_disabled; }

	// Multiplayer interfaces: the default one and one per branch.
	Ref<MultiplayerAPI> get_multiplayer(const NodePath &p_for_path = NodePath()) const;
	void set_multiplayer(const Ref<MultiplayerAPI> &p_multiplayer, const NodePath &p_root_path = NodePath());
	void set_multiplayer_poll_enabled(bool p_enabled);
	bool is_multiplayer_poll_enabled() const { return multiplayer_poll; }

	// Physics interpolation of the scene.
	void set_physics_interpolation_enabled(bool p_enabled);
	bool is_physics_interpolation_enabled() const { return _physics_interpolation_enabled; }
	static bool is_fti_enabled() { return _physics_interpolation_enabled; }
	static bool is_fti_enabled_in_project() { return _physics_interpolation_enabled_in_project; }
	SceneTreeFTI &get_scene_tree_fti() { return *scene_tree_fti; }
	void client_physics_interpolation_add_node_3d(SelfList<Node3D> *p_elem);
	void client_physics_interpolation_remove_node_3d(SelfList<Node3D> *p_elem);
	ClientPhysicsInterpolation &get_client_physics_interpolation() { return client_physics_interpolation; }

	// Accessibility: nodes whose elements must be updated.
	void _accessibility_notify_change(const Node *p_node, bool p_remove = false);
	void _accessibility_force_update() { accessibility_update_forced = true; }
	bool is_accessibility_supported() const;
	bool is_accessibility_enabled() const;
	void _flush_accessibility_changes();
	void _process_accessibility_changes(int p_window_id);
	bool _is_accessibility_queued(const Node *p_node) const { return p_node && accessibility_change_queue.has(p_node->get_instance_id()); }

	// Debug drawing hints.
	void set_debug_collisions_hint(bool p_enabled) { debug_collisions_hint = p_enabled; }
	bool is_debugging_collisions_hint() const { return debug_collisions_hint; }
	void set_debug_paths_hint(bool p_enabled) { debug_paths_hint = p_enabled; }
	bool is_debugging_paths_hint() const { return debug_paths_hint; }
	void set_debug_navigation_hint(bool p_enabled) { debug_navigation_hint = p_enabled; }
	bool is_debugging_navigation_hint() const { return debug_navigation_hint; }
	void set_debug_collisions_color(const Color &p_color) { debug_collisions_color = p_color; }
	Color get_debug_collisions_color() const { return debug_collisions_color; }
	void set_debug_collision_contact_color(const Color &p_color) { debug_collision_contact_color = p_color; }
	Color get_debug_collision_contact_color() const { return debug_collision_contact_color; }
	void set_debug_paths_color(const Color &p_color) { debug_paths_color = p_color; }
	Color get_debug_paths_color() const { return debug_paths_color; }
	void set_debug_paths_width(float p_width) { debug_paths_width = p_width; }
	float get_debug_paths_width() const { return debug_paths_width; }
	int get_collision_debug_contact_count() const { return collision_debug_contacts; }
	Ref<Material> get_debug_paths_material();
	Ref<Material> get_debug_collision_material();
	Ref<ArrayMesh> get_debug_contact_mesh();
	uint32_t get_accessibility_updates_per_second() const { return accessibility_updates_per_second; }

	virtual void get_argument_options(const StringName &p_function, int p_idx, List<String> *r_options) const override;

	SceneTree();
	~SceneTree();
};

VARIANT_ENUM_CAST(SceneTree::GroupCallFlags);
VARIANT_ENUM_CAST(SceneTree::CallInputType);
