#pragma once

#include "core/io/resource.h"
#include "core/string/node_path.h"
#include "core/string/string_name.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/vector.h"
#include "core/variant/dictionary.h"

class Node;
class PackedScene;

// Index-based description of a node tree: names, values and node paths live
// once in tables and the node and connection records refer to them by index.
class SceneState : public RefCounted {
	GDCLASS(SceneState, RefCounted);

public:
	enum {
		FLAG_REF_IS_PATH = (1 << 30),
		FLAG_ID_IS_PATH = FLAG_REF_IS_PATH,
		TYPE_INSTANTIATED = 0x7FFFFFFF,
		FLAG_INSTANCE_IS_PLACEHOLDER = (1 << 30),
		FLAG_PATH_PROPERTY_IS_NODE = (1 << 30),
		FLAG_PROPERTY_HOLDS_NODES = (1 << 30),
		FLAG_PROP_NAME_MASK = FLAG_PROPERTY_HOLDS_NODES - 1,
		FLAG_MASK = (1 << 24) - 1,
		NO_PARENT_STORED = 0x7FFFFFFF,
	};

	// Limits of the bundle dictionary's packed name-and-index word.
	enum {
		NAME_INDEX_BITS = 18,
		NAME_MASK = (1 << NAME_INDEX_BITS) - 1,
		MAX_STORED_INDEX = 0x3FFF,
	};

	enum GenEditState : int {
		GEN_EDIT_STATE_DISABLED,
		GEN_EDIT_STATE_INSTANCE,
		GEN_EDIT_STATE_MAIN,
		GEN_EDIT_STATE_MAIN_INHERITED,
	};

	struct PackState {
		Ref<SceneState> state;
		int node = -1;
	};

	struct DeferredNodePathProperties {
		ObjectID base;
		StringName property;
		Variant value;
	};

	struct Property {
		int name = 0;
		int value = 0;
	};

	struct NodeData {
		int parent = 0;
		int owner = 0;
		int type = 0;
		int name = 0;
		int instance = 0;
		int index = 0;
		Vector<Property> properties;
		Vector<int> groups;
	};

	struct ConnectionData {
		int from = 0;
		int to = 0;
		int signal = 0;
		int method = 0;
		int flags = 0;
		int unbinds = 0;
		Vector<int> binds;
	};

	// Local-to-scene resource copies of one scene root.
	typedef HashMap<Ref<Resource>, Ref<Resource>> ResourceRemap;
	typedef HashMap<Node *, ResourceRemap> LocalResourceMap;

private:
	Vector<StringName> names;
	Vector<Variant> variants;
	Vector<NodePath> node_paths;
	Vector<Vector<int>> id_paths;
	Vector<int> node_ids;
	Vector<NodePath> editable_instances;
	mutable HashMap<NodePath, int> node_path_cache;
	mutable HashMap<int, int> base_node_remap;

	int base_scene_idx = -1;

	Vector<NodeData> nodes;
	Vector<ConnectionData> connections;

	String path;
	uint64_t last_modified_time = 0;

	static bool disable_placeholders;
	static void (*instantiation_warning_notify)(const String &p_warning);

	struct PackContext;
	Error _parse_node(Node *p_owner, Node *p_node, int p_parent_idx, PackContext &p_ctx);
	Error _parse_connections(Node *p_owner, Node *p_node, PackContext &p_ctx);

	struct InstantiateContext;
	Node *_instantiate(GenEditState p_edit_state, InstantiateContext &p_ctx) const;
	Node *_recover_node_path_index(Node *p_root, int p_path_index) const;
	Node *_resolve_ref(Node *p_root, int p_ref, const Vector<Node *> &p_created, bool &r_valid) const;

	PackedStringArray _get_node_groups(int p_idx) const;
	// Drops pinned property names the node no longer stores, in place.
	static Array _sanitize_node_pinned_properties(Node *p_node);
	int _find_base_node(const NodePath &p_path, bool &r_found) const;

protected:
	static void _bind_methods();

public:
	static void set_disable_placeholders(bool p_disable);
	static void set_instantiation_warning_notify_func(void (*p_func)(const String &p_warning));

	// Adders, in file order.
	int add_name(const StringName &p_name);
	int add_value(const Variant &p_value);
	int add_node_path(const NodePath &p_path, const Vector<int> &p_id_path = Vector<int>());
	int add_node(int p_parent, int p_owner, int p_type, int p_name, int p_instance, int p_index, int p_unique_id = 0);
	void add_node_property(int p_node, int p_name, int p_value, bool p_holds_nodes = false);
	void add_node_group(int p_node, int p_group);
	void set_base_scene(int p_idx);
	void add_connection(int p_from, int p_to, int p_signal, int p_method, int p_flags, int p_unbinds, const Vector<int> &p_binds);
	void add_editable_instance(const NodePath &p_path);

	void set_path(const String &p_path);
	String get_path() const;
	virtual void set_last_modified_time(uint64_t p_time);
	uint64_t get_last_modified_time() const;

	void clear();
	Error copy_from(const Ref<SceneState> &p_scene_state);

	// Nodes.
	int get_node_count() const;
	bool can_instantiate() const;
	StringName get_node_type(int p_idx) const;
	StringName get_node_name(int p_idx) const;
	int get_node_index(int p_idx) const;
	bool is_node_instance_placeholder(int p_idx) const;
	Ref<PackedScene> get_node_instance(int p_idx) const;
	String get_node_instance_placeholder(int p_idx) const;
	Vector<StringName> get_node_groups(int p_idx) const;
	NodePath get_node_path(int p_idx, bool p_for_parent = false) const;
	NodePath get_node_owner_path(int p_idx) const;
	int get_node_unique_id(int p_idx) const;
	Vector<int> get_node_parent_id_path(int p_idx) const;
	Vector<int> get_node_owner_id_path(int p_idx) const;
	Vector<int> get_node_id_path(int p_idx) const;
	int get_node_property_count(int p_idx) const;
	StringName get_node_property_name(int p_idx, int p_prop) const;
	Variant get_node_property_value(int p_idx, int p_prop) const;
	Vector<String> get_node_deferred_nodepath_properties(int p_idx) const;
	Vector<NodePath> get_editable_instances() const;
	Variant get_property_value(int p_node, const StringName &p_property, bool &r_found, bool &r_holds_nodes) const;
	bool is_node_in_group(int p_node, const StringName &p_group) const;
	int find_node_by_path(const NodePath &p_node) const;
	Ref<SceneState> get_base_scene_state() const;

	// Connections.
	int get_connection_count() const;
	NodePath get_connection_source(int p_idx) const;
	NodePath get_connection_target(int p_idx) const;
	Vector<int> get_connection_source_id_path(int p_idx) const;
	Vector<int> get_connection_target_id_path(int p_idx) const;
	StringName get_connection_signal(int p_idx) const;
	StringName get_connection_method(int p_idx) const;
	int get_connection_flags(int p_idx) const;
	int get_connection_unbinds(int p_idx) const;
	Array get_connection_binds(int p_idx) const;
	bool is_connection(int p_node, const StringName &p_signal, int p_to_node, const StringName &p_to_method) const;
	bool has_connection(const NodePath &p_node_from, const StringName &p_signal, const NodePath &p_node_to, const StringName &p_method, bool p_no_inheritance = false);

	// Groups and resources.
	HashSet<StringName> get_all_groups() const;
	bool remove_group_references(const StringName &p_name);
	bool rename_group_references(const StringName &p_old_name, const StringName &p_new_name);
	Ref<Resource> get_sub_resource(const String &p_path);
	Vector<Ref<Resource>> get_sub_resources();
	static bool has_local_resource(const Array &p_array);

	// The bundle dictionary.
	Dictionary get_bundled_scene() const;
	void set_bundled_scene(const Dictionary &p_dictionary);

	Error pack(Node *p_scene);
	Node *instantiate(GenEditState p_edit_state) const;

	static Ref<Resource> get_remap_resource(const Ref<Resource> &p_resource, LocalResourceMap &p_remap, const Ref<Resource> &p_fallback, Node *p_for_scene);

	// The node's scene-instance fields (Node::get_scene_instance_state and
	// the others), for callers that only see scene states.
	static Ref<SceneState> get_node_instance_state(const Node *p_node);
	static void set_node_instance_state(Node *p_node, const Ref<SceneState> &p_state);
	static Ref<SceneState> get_node_inherited_state(const Node *p_node);
	static void set_node_inherited_state(Node *p_node, const Ref<SceneState> &p_state);
	static bool is_node_load_placeholder(const Node *p_node);
	static void set_node_load_placeholder(Node *p_node, bool p_placeholder);

	SceneState();
	~SceneState() override;
};

VARIANT_ENUM_CAST(SceneState::GenEditState)

// The resource a scene is saved, loaded, cached and instantiated as. It owns
// one SceneState and forwards packing, instantiation and the bundle to it.
class PackedScene : public Resource {
	GDCLASS(PackedScene, Resource);

	Ref<SceneState> state;

	void _set_bundled_scene(const Dictionary &p_scene);
	Dictionary _get_bundled_scene() const;

protected:
	virtual bool editor_can_reload_from_file() override { return false; }
	static void _bind_methods();
	virtual void reset_state() override;

public:
	enum GenEditState : int {
		GEN_EDIT_STATE_DISABLED,
		GEN_EDIT_STATE_INSTANCE,
		GEN_EDIT_STATE_MAIN,
		GEN_EDIT_STATE_MAIN_INHERITED,
	};

	virtual String get_base_extension() const override { return "scn"; }
	static void register_custom_data_to_otdb();

	Error pack(Node *p_scene);

	void clear();

	bool can_instantiate() const;
	Node *instantiate(GenEditState p_edit_state = GEN_EDIT_STATE_DISABLED) const;

	void recreate_state();
	void replace_state(Ref<SceneState> p_by);

	virtual void reload_from_file() override;

	virtual void set_path(const String &p_path, bool p_take_over = false) override;
	virtual void set_path_cache(const String &p_path) override;

	virtual void set_last_modified_time(uint64_t p_time) override;

	Ref<SceneState> get_state() const;

	static HashSet<StringName> get_scene_groups(const String &p_path);

	PackedScene();
};

VARIANT_ENUM_CAST(PackedScene::GenEditState)
