#pragma once

#include "core/object/class_db.h"
#include "core/string/node_path.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/list.h"
#include "core/templates/local_vector.h"
#include "core/templates/safe_refcount.h"
#include "core/variant/typed_array.h"

#include <atomic>

class InputEvent;
class MultiplayerAPI;
class Resource;
class SceneState;
class SceneTree;
class Tween;
class Viewport;
class Window;
struct SceneTreeGroup;
struct SceneTreeProcessGroup;

// The element of the scene tree: a named object with one parent, ordered
// children, an owner and group memberships.
class Node : public Object {
	GDCLASS(Node, Object);

public:
	enum ProcessMode : int {
		PROCESS_MODE_INHERIT,
		PROCESS_MODE_PAUSABLE,
		PROCESS_MODE_WHEN_PAUSED,
		PROCESS_MODE_ALWAYS,
		PROCESS_MODE_DISABLED,
	};

	enum ProcessThreadGroup : int {
		PROCESS_THREAD_GROUP_INHERIT,
		PROCESS_THREAD_GROUP_MAIN_THREAD,
		PROCESS_THREAD_GROUP_SUB_THREAD,
	};

	enum ProcessThreadMessages : int {
		FLAG_PROCESS_THREAD_MESSAGES = 1,
		FLAG_PROCESS_THREAD_MESSAGES_PHYSICS = 2,
		FLAG_PROCESS_THREAD_MESSAGES_ALL = 3,
	};

	enum PhysicsInterpolationMode : int {
		PHYSICS_INTERPOLATION_MODE_INHERIT,
		PHYSICS_INTERPOLATION_MODE_ON,
		PHYSICS_INTERPOLATION_MODE_OFF,
	};

	enum DuplicateFlags : int {
		DUPLICATE_SIGNALS = 1,
		DUPLICATE_GROUPS = 2,
		DUPLICATE_SCRIPTS = 4,
		DUPLICATE_USE_INSTANTIATION = 8,
		DUPLICATE_INTERNAL_STATE = 16,
		DUPLICATE_DEFAULT = DUPLICATE_SIGNALS | DUPLICATE_GROUPS | DUPLICATE_SCRIPTS | DUPLICATE_USE_INSTANTIATION,
		// The editor's duplication: scenes in editing state, persistent groups only.
		DUPLICATE_FROM_EDITOR = 32,
	};

	enum NameCasing : int {
		NAME_CASING_PASCAL_CASE,
		NAME_CASING_CAMEL_CASE,
		NAME_CASING_SNAKE_CASE,
		NAME_CASING_KEBAB_CASE,
	};

	enum InternalMode : int {
		INTERNAL_MODE_DISABLED,
		INTERNAL_MODE_FRONT,
		INTERNAL_MODE_BACK,
	};

	enum AutoTranslateMode : int {
		AUTO_TRANSLATE_MODE_INHERIT,
		AUTO_TRANSLATE_MODE_ALWAYS,
		AUTO_TRANSLATE_MODE_DISABLED,
	};

	enum {
		NOTIFICATION_ENTER_TREE = 10,
		NOTIFICATION_EXIT_TREE = 11,
		NOTIFICATION_MOVED_IN_PARENT = 12,
		NOTIFICATION_READY = 13,
		NOTIFICATION_PAUSED = 14,
		NOTIFICATION_UNPAUSED = 15,
		NOTIFICATION_PHYSICS_PROCESS = 16,
		NOTIFICATION_PROCESS = 17,
		NOTIFICATION_PARENTED = 18,
		NOTIFICATION_UNPARENTED = 19,
		NOTIFICATION_SCENE_INSTANTIATED = 20,
		NOTIFICATION_DRAG_BEGIN = 21,
		NOTIFICATION_DRAG_END = 22,
		NOTIFICATION_PATH_RENAMED = 23,
		NOTIFICATION_CHILD_ORDER_CHANGED = 24,
		NOTIFICATION_INTERNAL_PROCESS = 25,
		NOTIFICATION_INTERNAL_PHYSICS_PROCESS = 26,
		NOTIFICATION_POST_ENTER_TREE = 27,
		NOTIFICATION_DISABLED = 28,
		NOTIFICATION_ENABLED = 29,
		NOTIFICATION_RESET_PHYSICS_INTERPOLATION = 2001,
		NOTIFICATION_EDITOR_PRE_SAVE = 9001,
		NOTIFICATION_EDITOR_POST_SAVE = 9002,
		NOTIFICATION_SUSPENDED = 9003,
		NOTIFICATION_UNSUSPENDED = 9004,
		NOTIFICATION_WM_MOUSE_ENTER = 1002,
		NOTIFICATION_WM_MOUSE_EXIT = 1003,
		NOTIFICATION_WM_WINDOW_FOCUS_IN = 1004,
		NOTIFICATION_WM_WINDOW_FOCUS_OUT = 1005,
		NOTIFICATION_WM_CLOSE_REQUEST = 1006,
		NOTIFICATION_WM_GO_BACK_REQUEST = 1007,
		NOTIFICATION_WM_SIZE_CHANGED = 1008,
		NOTIFICATION_WM_DPI_CHANGE = 1009,
		NOTIFICATION_VP_MOUSE_ENTER = 1010,
		NOTIFICATION_VP_MOUSE_EXIT = 1011,
		NOTIFICATION_WM_POSITION_CHANGED = 1012,
		NOTIFICATION_OS_MEMORY_WARNING = 2009,
		NOTIFICATION_TRANSLATION_CHANGED = 2010,
		NOTIFICATION_WM_ABOUT = 2011,
		NOTIFICATION_CRASH = 2012,
		NOTIFICATION_OS_IME_UPDATE = 2013,
		NOTIFICATION_APPLICATION_RESUMED = 2014,
		NOTIFICATION_APPLICATION_PAUSED = 2015,
		NOTIFICATION_APPLICATION_FOCUS_IN = 2016,
		NOTIFICATION_APPLICATION_FOCUS_OUT = 2017,
		NOTIFICATION_TEXT_SERVER_CHANGED = 2018,
		NOTIFICATION_ACCESSIBILITY_UPDATE = 3000,
		NOTIFICATION_ACCESSIBILITY_INVALIDATE = 3001,
	};

	struct GroupInfo {
		StringName name;
		bool persistent = false;
	};

	struct GroupData {
		bool persistent = false;
		SceneTreeGroup *group = nullptr;
	};

	struct ComparatorByIndex {
		bool operator()(const Node *p_a, const Node *p_b) const;
	};
	struct Comparator {
		bool operator()(const Node *p_a, const Node *p_b) const { return p_b->is_greater_than(p_a); }
	};
	struct ComparatorWithPriority {
		bool operator()(const Node *p_a, const Node *p_b) const {
			return p_b->data.process_priority == p_a->data.process_priority ? p_b->is_greater_than(p_a) : p_b->data.process_priority > p_a->data.process_priority;
		}
	};
	struct ComparatorWithPhysicsPriority {
		bool operator()(const Node *p_a, const Node *p_b) const {
			return p_b->data.physics_process_priority == p_a->data.physics_process_priority ? p_b->is_greater_than(p_a) : p_b->data.physics_process_priority > p_a->data.physics_process_priority;
		}
	};

	static std::atomic<int64_t> total_node_count;
	// The group being processed by the calling thread, null on the main thread.
	static thread_local Node *current_process_thread_group;

private:
	friend class SceneTree;

	struct Data {
		String scene_file_path;
		Ref<SceneState> instance_state;
		Ref<SceneState> inherited_state;
		Node *parent = nullptr;
		Node *owner = nullptr;
		HashMap<StringName, Node *> children;
		mutable bool children_cache_dirty = false;
		mutable LocalVector<Node *> children_cache;
		HashMap<StringName, Node *> unique_nodes;
		bool unique_name_in_owner = false;
		InternalMode internal_mode = INTERNAL_MODE_DISABLED;
		mutable int internal_children_front_count_cache = 0;
		mutable int internal_children_back_count_cache = 0;
		mutable int external_children_count_cache = 0;
		mutable int index = -1;
		int depth = -1;
		int blocked = 0;
		StringName name;
		SceneTree *tree = nullptr;
		String editor_description;
		Viewport *viewport = nullptr;
		HashMap<StringName, GroupData> groups;
		List<Node *>::Element *OW = nullptr;
		List<Node *> owned;

		Node *process_owner = nullptr;
		ProcessThreadGroup process_thread_group = PROCESS_THREAD_GROUP_INHERIT;
		Node *process_thread_group_owner = nullptr;
		int process_thread_group_order = 0;
		BitField<ProcessThreadMessages> process_thread_messages = {};
		SceneTreeProcessGroup *process_group = nullptr;

		int multiplayer_authority = 1;
		Variant rpc_config;

		int process_priority = 0;
		int physics_process_priority = 0;

		ProcessMode process_mode : 4;
		PhysicsInterpolationMode physics_interpolation_mode : 3;
		AutoTranslateMode auto_translate_mode : 3;
		bool physics_process : 1;
		bool process : 1;
		bool physics_process_internal : 1;
		bool process_internal : 1;
		bool input : 1;
		bool shortcut_input : 1;
		bool unhandled_input : 1;
		bool unhandled_key_input : 1;
		bool physics_interpolated : 1;
		bool physics_interpolation_reset_requested : 1;
		bool physics_interpolated_client_side : 1;
		bool use_identity_transform : 1;
		bool use_placeholder : 1;
		bool display_folded : 1;
		bool editable_instance : 1;
		bool ready_sent : 1;
		bool ready_pending : 1;
		mutable bool is_auto_translating : 1;
		mutable bool is_auto_translate_dirty : 1;
		mutable bool is_translation_domain_inherited : 1;
		mutable bool is_translation_domain_dirty : 1;

		int unique_scene_id = 0;
		mutable RID accessibility_element;
		mutable NodePath *path_cache = nullptr;
	} data;

	static SafeRefCount node_hrcr_count;

	// Children, names and the cache.
	void _update_children_cache_impl() const;
	_FORCE_INLINE_ void _update_children_cache() const {
		if (unlikely(data.children_cache_dirty)) {
			_update_children_cache_impl();
		}
	}
	void _validate_child_name(Node *p_child, bool p_force_human_readable = false);
	String _generate_serial_child_name(const Node *p_child, StringName p_name) const;
	void _move_child(Node *p_child, int p_index, bool p_ignore_end = false);
	void _acquire_unique_name_in_owner();
	void _release_unique_name_in_owner();

	// Tree entry and exit.
	void _propagate_enter_tree();
	void _propagate_ready();
	void _propagate_exit_tree();
	void _propagate_after_exit_tree();
	void _propagate_process_owner(Node *p_owner, int p_pause_notification, int p_enabled_notification);
	void _propagate_groups_dirty();
	void _propagate_reverse_notification(int p_notification);
	void _set_owner_nocheck(Node *p_owner);
	void _clean_up_owner();
	Node *_get_node(const NodePath &p_path) const;

	// Processing and thread groups.
	bool _is_any_processing() const {
		return data.process || data.process_internal || data.physics_process || data.physics_process_internal;
	}
	void _add_process_group();
	void _remove_process_group();
	void _add_to_process_thread_group();
	void _remove_from_process_thread_group();
	void _remove_tree_from_process_thread_group();
	void _add_tree_to_process_thread_group(Node *p_owner);
	bool _can_process(bool p_paused) const;
	bool _is_enabled() const;
	ProcessMode _effective_process_mode() const;
	void _set_process_flag(bool Data::*p_dummy, int p_bit, bool p_enable);

	// Duplication.
	void _duplicate_finish(Node *p_copy, int p_flags) const;
	void _duplicate_scripts(const Node *p_original, Node *p_copy) const;
	void _duplicate_properties(const Node *p_root, Node *p_copy_root, const Node *p_original, Node *p_copy, int p_flags) const;
	void _duplicate_owners(const Node *p_root, Node *p_copy_root, const Node *p_original, Node *p_copy) const;
	void _duplicate_signals(const Node *p_original, Node *p_copy) const;
	void _replace_connections_target(Node *p_new_target);
	void _print_tree(const Node *p_node, String &r_out, const String &p_prefix, bool p_last, bool p_pretty) const;
	static void _collect_orphan_nodes();
	Array _get_node_and_resource(const NodePath &p_path);
	void _propagate_translation_domain_dirty();
	Variant _get_node_rpc_config_bind() const;
	Error _rpc_bind(const Variant **p_args, int p_argcount, Callable::CallError &r_error);
	Error _rpc_id_bind(const Variant **p_args, int p_argcount, Callable::CallError &r_error);
	void _set_name_bind_compat(const String &p_name) { set_name(p_name); }

	void _emit_editor_state_changed();
	String _to_string() override;

	TypedArray<StringName> _get_groups() const;
	Variant _call_deferred_thread_group_bind(const Variant **p_args, int p_argcount, Callable::CallError &r_error);
	Variant _call_thread_safe_bind(const Variant **p_args, int p_argcount, Callable::CallError &r_error);

protected:
	void _block() { data.blocked++; }
	void _unblock() { data.blocked--; }

	void _notification(int p_notification);
	void _validate_property(PropertyInfo &p_property) const;
	static void _bind_methods();
	static void _bind_compatibility_methods();

	virtual void _physics_interpolated_changed() {}
	virtual void add_child_notify(Node *p_child) {}
	virtual void remove_child_notify(Node *p_child) {}
	virtual void move_child_notify(Node *p_child) {}
	virtual void owner_changed_notify() {}

	void _propagate_pause_notification(bool p_enable);
	void _propagate_suspend_notification(bool p_enable);
	void _set_tree(SceneTree *p_tree);
	void _propagate_physics_interpolated(bool p_interpolated);

public:
	// Children.
	void add_child(Node *p_child, bool p_force_readable_name = false, InternalMode p_internal = INTERNAL_MODE_DISABLED);
	void add_sibling(Node *p_sibling, bool p_force_readable_name = false);
	void remove_child(Node *p_child);
	void move_child(Node *p_child, int p_index);
	void _add_child_nocheck(Node *p_child, const StringName &p_name, InternalMode p_internal_mode = INTERNAL_MODE_DISABLED);
	int get_child_count(bool p_include_internal = false) const;
	Node *get_child(int p_index, bool p_include_internal = false) const;
	TypedArray<Node> get_children(bool p_include_internal = false) const;
	int get_index(bool p_include_internal = false) const;
	Node *get_parent() const { return data.parent; }
	InternalMode get_internal_mode() const { return data.internal_mode; }
	bool is_internal() const { return data.internal_mode != INTERNAL_MODE_DISABLED; }
	Node *_get_child_by_name(const StringName &p_name) const;

	// Names.
	StringName get_name() const { return data.name; }
	void set_name(const StringName &p_name);
	void _set_name_nocheck(const StringName &p_name) { data.name = p_name; }
	String validate_child_name(Node *p_child);
	String prevalidate_child_name(Node *p_child, StringName p_name);
	static String adjust_name_casing(const String &p_name);
	static String _get_name_num_separator();
	static void init_node_hrcr();
	void set_unique_name_in_owner(bool p_enabled);
	bool is_unique_name_in_owner() const { return data.unique_name_in_owner; }
	int get_unique_scene_id() const { return data.unique_scene_id; }
	void set_unique_scene_id(int p_id) { data.unique_scene_id = p_id; }

	_FORCE_INLINE_ bool is_inside_tree() const { return data.tree != nullptr; }
	SceneTree *get_tree() const;
	Viewport *get_viewport() const { return data.viewport; }
	Window *get_window() const;
	bool is_instance() const { return !data.scene_file_path.is_empty(); }
	bool is_displayed_folded() const { return data.display_folded; }
	void set_display_folded(bool p_folded);
	bool is_ready() const { return !data.ready_pending; }
	void request_ready();

	// Ownership.
	void set_owner(Node *p_owner);
	Node *get_owner() const { return data.owner; }
	void get_owned_by(Node *p_by, List<Node *> *p_owned);

	// Paths and lookup.
	NodePath get_path() const;
	NodePath get_path_to(const Node *p_node, bool p_use_unique_path = false) const;
	Node *get_node_or_null(const NodePath &p_path) const;
	Node *get_node(const NodePath &p_path) const;
	bool has_node(const NodePath &p_path) const;
	Node *find_child(const String &p_pattern, bool p_recursive = true, bool p_owned = true) const;
	TypedArray<Node> find_children(const String &p_pattern, const String &p_type = "", bool p_recursive = true, bool p_owned = true) const;
	Node *find_parent(const String &p_pattern) const;
	bool is_ancestor_of(const Node *p_node) const;
	bool is_greater_than(const Node *p_node) const;
	Node *find_common_parent_with(const Node *p_node) const;
	String get_description() const;

	// Groups.
	void add_to_group(const StringName &p_identifier, bool p_persistent = false);
	void remove_from_group(const StringName &p_identifier);
	bool is_in_group(const StringName &p_identifier) const;
	void get_groups(List<GroupInfo> *p_groups) const;
	int get_persistent_group_count() const;

	// Notifications and calls over the subtree.
	void propagate_notification(int p_notification);
	void propagate_call(const StringName &p_method, const Array &p_args = Array(), bool p_parent_first = false);
	void queue_free();

	// Duplication, replacement, reparenting.
	Node *duplicate(int p_flags = DUPLICATE_DEFAULT) const;
	Node *_duplicate(int p_flags, HashMap<const Node *, Node *> *r_duplimap = nullptr) const;
	Node *duplicate_from_editor(HashMap<const Node *, Node *> &r_duplimap) const;
	Node *duplicate_from_editor(HashMap<const Node *, Node *> &r_duplimap, Node *p_scene_root, HashMap<Node *, HashMap<Ref<Resource>, Ref<Resource>>> &r_resource_remap) const;
	void remap_node_resources(Node *p_node, Node *p_scene_root, HashMap<Node *, HashMap<Ref<Resource>, Ref<Resource>>> &r_resource_remap) const;
	void remap_nested_resources(Ref<Resource> p_resource, HashMap<Ref<Resource>, Ref<Resource>> &r_resource_remap) const;
	void replace_by(Node *p_node, bool p_keep_groups = false);
	virtual void reparent(Node *p_parent, bool p_keep_global_transform = true);

	// Tree printing.
	void print_tree();
	void print_tree_pretty();
	String get_tree_string();
	String get_tree_string_pretty();
	static void print_orphan_nodes();
	static TypedArray<int> get_orphan_node_ids();

	// Paths through a node into resource-valued properties.
	Node *get_node_and_resource(const NodePath &p_path, Ref<Resource> &r_res, Vector<StringName> &r_leftover_subpath, bool p_last_is_property = true) const;
	bool has_node_and_resource(const NodePath &p_path) const;
	virtual void get_argument_options(const StringName &p_function, int p_idx, List<String> *r_options) const override;
	void clear_internal_tree_resource_paths();

	// Processing.
	void set_process(bool p_process);
	bool is_processing() const { return data.process; }
	void set_physics_process(bool p_process);
	bool is_physics_processing() const { return data.physics_process; }
	void set_process_internal(bool p_process);
	bool is_processing_internal() const { return data.process_internal; }
	void set_physics_process_internal(bool p_process);
	bool is_physics_processing_internal() const { return data.physics_process_internal; }
	void set_process_priority(int p_priority);
	int get_process_priority() const { return data.process_priority; }
	void set_physics_process_priority(int p_priority);
	int get_physics_process_priority() const { return data.physics_process_priority; }
	void set_process_input(bool p_enable);
	bool is_processing_input() const { return data.input; }
	void set_process_shortcut_input(bool p_enable);
	bool is_processing_shortcut_input() const { return data.shortcut_input; }
	void set_process_unhandled_input(bool p_enable);
	bool is_processing_unhandled_input() const { return data.unhandled_input; }
	void set_process_unhandled_key_input(bool p_enable);
	bool is_processing_unhandled_key_input() const { return data.unhandled_key_input; }
	void set_process_mode(ProcessMode p_mode);
	ProcessMode get_process_mode() const { return data.process_mode; }
	bool can_process() const;
	bool can_process_notification(int p_what) const;
	bool is_enabled() const;
	double get_process_delta_time() const;
	double get_physics_process_delta_time() const;
	Ref<Tween> create_tween();

	// Input entry points called by the tree's input dispatch.
	void _call_input(const Ref<InputEvent> &p_event);
	void _call_shortcut_input(const Ref<InputEvent> &p_event);
	void _call_unhandled_input(const Ref<InputEvent> &p_event);
	void _call_unhandled_key_input(const Ref<InputEvent> &p_event);

	// Thread groups.
	void set_process_thread_group(ProcessThreadGroup p_mode);
	ProcessThreadGroup get_process_thread_group() const { return data.process_thread_group; }
	void set_process_thread_group_order(int p_order);
	int get_process_thread_group_order() const { return data.process_thread_group_order; }
	void set_process_thread_messages(BitField<ProcessThreadMessages> p_flags);
	BitField<ProcessThreadMessages> get_process_thread_messages() const { return data.process_thread_messages; }
	bool is_group_processing() const { return current_process_thread_group != nullptr; }
	void call_deferred_thread_groupp(const StringName &p_method, const Variant **p_args, int p_argcount, bool p_show_error = false);
	template <typename... VarArgs>
	void call_deferred_thread_group(const StringName &p_method, VarArgs... p_args) {
		Variant args[sizeof...(p_args) + 1] = { p_args..., Variant() };
		const Variant *argptrs[sizeof...(p_args) + 1];
		for (uint32_t i = 0; i < sizeof...(p_args); i++) {
			argptrs[i] = &args[i];
		}
		call_deferred_thread_groupp(p_method, sizeof...(p_args) == 0 ? nullptr : (const Variant **)argptrs, sizeof...(p_args));
	}
	void set_deferred_thread_group(const StringName &p_property, const Variant &p_value);
	void notify_deferred_thread_group(int p_notification);
	void call_thread_safep(const StringName &p_method, const Variant **p_args, int p_argcount, bool p_show_error = false);
	void set_thread_safe(const StringName &p_property, const Variant &p_value);
	void notify_thread_safe(int p_notification);

	// Physics interpolation.
	void set_physics_interpolation_mode(PhysicsInterpolationMode p_mode);
	PhysicsInterpolationMode get_physics_interpolation_mode() const { return data.physics_interpolation_mode; }
	bool is_physics_interpolated() const { return data.physics_interpolated; }
	bool is_physics_interpolated_and_enabled() const;
	void reset_physics_interpolation();
	void _propagate_physics_interpolation_reset_requested(bool p_requested);
	bool _is_physics_interpolation_reset_requested() const { return data.physics_interpolation_reset_requested; }
	void _set_physics_interpolation_reset_requested(bool p_enable) { data.physics_interpolation_reset_requested = p_enable; }
	int _get_scene_tree_depth() const { return data.depth > 0 ? data.depth - 1 : data.depth; }
	bool _is_physics_interpolated_client_side() const { return data.physics_interpolated_client_side; }
	void _set_physics_interpolated_client_side(bool p_enable) { data.physics_interpolated_client_side = p_enable; }
	bool _is_using_identity_transform() const { return data.use_identity_transform; }
	void _set_use_identity_transform(bool p_enable) { data.use_identity_transform = p_enable; }

	// Accessibility.
	virtual RID get_accessibility_element() const;
	virtual RID get_focused_accessibility_element() const;
	virtual bool accessibility_override_tree_hierarchy() const { return false; }
	virtual PackedStringArray get_accessibility_configuration_warnings() const;
	void queue_accessibility_update();

	// Caller-thread guards.
	bool is_accessible_from_caller_thread() const;
	bool is_readable_from_caller_thread() const;

	// Multiplayer.
	virtual void set_multiplayer_authority(int p_peer_id, bool p_recursive = true);
	int get_multiplayer_authority() const { return data.multiplayer_authority; }
	bool is_multiplayer_authority() const;
	Ref<MultiplayerAPI> get_multiplayer() const;
	Error rpcp(int p_peer_id, const StringName &p_method, const Variant **p_arg, int p_argcount);
	void rpc_config(const StringName &p_method, const Variant &p_config);
	// The stored table itself, shared.
	Variant get_node_rpc_config() const { return data.rpc_config; }
	Variant get_rpc_config() const { return _get_node_rpc_config_bind(); }


	// Translation.
	void set_auto_translate_mode(AutoTranslateMode p_mode);
	AutoTranslateMode get_auto_translate_mode() const { return data.auto_translate_mode; }
	bool can_auto_translate() const;
	virtual StringName get_translation_domain() const override;
	virtual void set_translation_domain(const StringName &p_domain) override;
	void set_translation_domain_inherited();
	String atr(const String &p_message, const StringName &p_context = StringName()) const;
	String atr_n(const String &p_message, const StringName &p_message_plural, int p_n, const StringName &p_context = StringName()) const;

	// Editor and scene-instance state.
	void set_scene_file_path(const String &p_path);
	String get_scene_file_path() const { return data.scene_file_path; }
	void set_editor_description(const String &p_description);
	String get_editor_description() const { return data.editor_description; }
	void set_editable_instance(Node *p_node, bool p_editable);
	bool is_editable_instance(const Node *p_node) const;
	Node *get_deepest_editable_node(Node *p_start_node) const;
	void set_scene_instance_state(const Ref<SceneState> &p_state);
	Ref<SceneState> get_scene_instance_state() const;
	void set_scene_inherited_state(const Ref<SceneState> &p_state);
	Ref<SceneState> get_scene_inherited_state() const;
	void set_scene_instance_load_placeholder(bool p_enable) { data.use_placeholder = p_enable; }
	bool get_scene_instance_load_placeholder() const { return data.use_placeholder; }
	void set_property_pinned(const String &p_property, bool p_pinned);
	bool is_property_pinned(const StringName &p_property) const;
	virtual StringName get_property_store_alias(const StringName &p_property) const { return p_property; }
	void get_storable_properties(HashSet<StringName> &r_storable_properties) const;
	bool is_part_of_edited_scene() const;
	virtual PackedStringArray get_configuration_warnings() const;
	void update_configuration_warnings();
	Window *get_last_exclusive_window() const;

	// Input callbacks, virtual hooks for native subclasses.
	virtual void input(const Ref<InputEvent> &p_event) {}
	virtual void shortcut_input(const Ref<InputEvent> &p_key_event) {}
	virtual void unhandled_input(const Ref<InputEvent> &p_event) {}
	virtual void unhandled_key_input(const Ref<InputEvent> &p_key_event) {}

	// Guarded object operations.
	virtual void set_script(const Variant &p_script) override;
	virtual Variant get_script() const override;
	virtual bool has_meta(const StringName &p_name) const override;
	virtual void set_meta(const StringName &p_name, const Variant &p_value) override;
	virtual void remove_meta(const StringName &p_name) override;
	virtual Variant get_meta(const StringName &p_name, const Variant &p_default = Variant()) const override;
	virtual void get_meta_list(List<StringName> *p_list) const override;
	virtual Error emit_signalp(const StringName &p_name, const Variant **p_args, int p_argcount) override;
	virtual bool has_signal(const StringName &p_name) const override;
	virtual void get_signal_list(List<MethodInfo> *p_signals) const override;
	virtual void get_signal_connection_list(const StringName &p_signal, List<Connection> *p_connections) const override;
	virtual void get_all_signal_connections(List<Connection> *p_connections) const override;
	virtual int get_persistent_signal_connection_count() const override;
	virtual uint32_t get_signal_connection_flags(const StringName &p_name, const Callable &p_callable) const override;
	virtual void get_signals_connected_to_this(List<Connection> *p_connections) const override;
	virtual Error connect(const StringName &p_signal, const Callable &p_callable, uint32_t p_flags = 0) override;
	virtual void disconnect(const StringName &p_signal, const Callable &p_callable) override;
	virtual bool is_connected(const StringName &p_signal, const Callable &p_callable) const override;
	virtual bool has_connections(const StringName &p_signal) const override;

	Node();
	~Node();
};

VARIANT_ENUM_CAST(Node::DuplicateFlags);
VARIANT_ENUM_CAST(Node::ProcessMode);
VARIANT_ENUM_CAST(Node::ProcessThreadGroup);
VARIANT_BITFIELD_CAST(Node::ProcessThreadMessages);
VARIANT_ENUM_CAST(Node::InternalMode);
VARIANT_ENUM_CAST(Node::PhysicsInterpolationMode);
VARIANT_ENUM_CAST(Node::AutoTranslateMode);

// Guards of node operations: the write guard, the read guard and the
// main-thread guard, each logging which operation was refused.
#define ERR_THREAD_GUARD ERR_FAIL_COND_MSG(!is_accessible_from_caller_thread(), vformat("%s: The caller thread can't call the function `%s()` on this node. Use `call_deferred()` or `call_deferred_thread_group()` instead.", get_description(), __FUNCTION__));
#define ERR_THREAD_GUARD_V(m_ret) ERR_FAIL_COND_V_MSG(!is_accessible_from_caller_thread(), (m_ret), vformat("%s: The caller thread can't call the function `%s()` on this node. Use `call_deferred()` or `call_deferred_thread_group()` instead.", get_description(), __FUNCTION__));
#define ERR_READ_THREAD_GUARD_V(m_ret) ERR_FAIL_COND_V_MSG(!is_readable_from_caller_thread(), (m_ret), vformat("%s: The function `%s()` on this node can only be accessed from either the main thread or a thread group. Use `call_deferred()` instead.", get_description(), __FUNCTION__));
#define ERR_MAIN_THREAD_GUARD ERR_FAIL_COND_MSG(is_inside_tree() && !is_current_thread_safe_for_nodes(), vformat("%s: The function `%s()` on this node can only be accessed from the main thread. Use `call_deferred()` instead.", get_description(), __FUNCTION__));
