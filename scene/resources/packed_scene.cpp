#include "scene/resources/packed_scene.h"

#include "core/error/error_macros.h"
#include "core/object/class_db.h"
#include "scene/main/node.h"

bool SceneState::disable_placeholders = false;
void (*SceneState::instantiation_warning_notify)(const String &p_warning) = nullptr;

void SceneState::set_disable_placeholders(bool p_disable) {
	disable_placeholders = p_disable;
}

void SceneState::set_instantiation_warning_notify_func(void (*p_func)(const String &p_warning)) {
	instantiation_warning_notify = p_func;
}

// Adders.

int SceneState::add_name(const StringName &p_name) {
	names.push_back(p_name);
	return names.size() - 1;
}

int SceneState::add_value(const Variant &p_value) {
	variants.push_back(p_value);
	return variants.size() - 1;
}

int SceneState::add_node_path(const NodePath &p_path, const Vector<int> &p_id_path) {
	ERR_FAIL_COND_V_MSG(node_paths.size() > FLAG_MASK, -1, "Too many node paths in one scene.");
	node_paths.push_back(p_path);
	id_paths.push_back(p_id_path);
	return (node_paths.size() - 1) | FLAG_REF_IS_PATH;
}

int SceneState::add_node(int p_parent, int p_owner, int p_type, int p_name, int p_instance, int p_index, int p_unique_id) {
	NodeData nd;
	nd.parent = p_parent;
	nd.owner = p_owner;
	nd.type = p_type;
	nd.name = p_name;
	nd.instance = p_instance;
	nd.index = p_index;
	nodes.push_back(nd);
	node_ids.push_back(p_unique_id);
	return nodes.size() - 1;
}

void SceneState::add_node_property(int p_node, int p_name, int p_value, bool p_holds_nodes) {
	ERR_FAIL_INDEX(p_node, nodes.size());
	ERR_FAIL_INDEX(p_name, names.size());
	ERR_FAIL_INDEX(p_value, variants.size());
	Property prop;
	prop.name = p_name | (p_holds_nodes ? FLAG_PROPERTY_HOLDS_NODES : 0);
	prop.value = p_value;
	nodes.write[p_node].properties.push_back(prop);
}

void SceneState::add_node_group(int p_node, int p_group) {
	ERR_FAIL_INDEX(p_node, nodes.size());
	ERR_FAIL_INDEX(p_group, names.size());
	nodes.write[p_node].groups.push_back(p_group);
}

void SceneState::set_base_scene(int p_idx) {
	ERR_FAIL_INDEX(p_idx, variants.size());
	base_scene_idx = p_idx;
}

void SceneState::add_connection(int p_from, int p_to, int p_signal, int p_method, int p_flags, int p_unbinds, const Vector<int> &p_binds) {
	ERR_FAIL_INDEX(p_signal, names.size());
	ERR_FAIL_INDEX(p_method, names.size());
	for (int i = 0; i < p_binds.size(); i++) {
		ERR_FAIL_INDEX(p_binds[i], variants.size());
	}
	ConnectionData c;
	c.from = p_from;
	c.to = p_to;
	c.signal = p_signal;
	c.method = p_method;
	c.flags = p_flags;
	c.unbinds = p_unbinds;
	c.binds = p_binds;
	connections.push_back(c);
}

void SceneState::add_editable_instance(const NodePath &p_path) {
	editable_instances.push_back(p_path);
}

void SceneState::set_path(const String &p_path) {
	path = p_path;
}

String SceneState::get_path() const {
	return path;
}

void SceneState::set_last_modified_time(uint64_t p_time) {
	last_modified_time = p_time;
}

uint64_t SceneState::get_last_modified_time() const {
	return last_modified_time;
}

void SceneState::clear() {
	names.clear();
	variants.clear();
	nodes.clear();
	connections.clear();
	node_path_cache.clear();
	node_paths.clear();
	editable_instances.clear();
	node_ids.clear();
	id_paths.clear();
	base_scene_idx = -1;
}

Error SceneState::copy_from(const Ref<SceneState> &p_scene_state) {
	ERR_FAIL_COND_V(p_scene_state.is_null(), ERR_INVALID_PARAMETER);
	clear();
	names = p_scene_state->names;
	variants = p_scene_state->variants;
	nodes = p_scene_state->nodes;
	connections = p_scene_state->connections;
	for (const KeyValue<NodePath, int> &E : p_scene_state->node_path_cache) {
		node_path_cache.insert(E.key, E.value);
	}
	node_paths = p_scene_state->node_paths;
	id_paths = p_scene_state->id_paths;
	node_ids = p_scene_state->node_ids;
	editable_instances = p_scene_state->editable_instances;
	base_scene_idx = p_scene_state->base_scene_idx;
	return OK;
}

// Node getters.

int SceneState::get_node_count() const {
	return nodes.size();
}

bool SceneState::can_instantiate() const {
	return nodes.size() > 0;
}

StringName SceneState::get_node_type(int p_idx) const {
	ERR_FAIL_INDEX_V(p_idx, nodes.size(), StringName());
	int type = nodes[p_idx].type;
	if (type == TYPE_INSTANTIATED || type < 0 || type >= names.size()) {
		return StringName();
	}
	return names[type];
}

StringName SceneState::get_node_name(int p_idx) const {
	ERR_FAIL_INDEX_V(p_idx, nodes.size(), StringName());
	int name = nodes[p_idx].name;
	ERR_FAIL_INDEX_V(name, names.size(), StringName());
	return names[name];
}

int SceneState::get_node_index(int p_idx) const {
	ERR_FAIL_INDEX_V(p_idx, nodes.size(), -1);
	return nodes[p_idx].index;
}

bool SceneState::is_node_instance_placeholder(int p_idx) const {
	ERR_FAIL_INDEX_V(p_idx, nodes.size(), false);
	return nodes[p_idx].instance >= 0 && (nodes[p_idx].instance & FLAG_INSTANCE_IS_PLACEHOLDER);
}

Ref<PackedScene> SceneState::get_node_instance(int p_idx) const {
	ERR_FAIL_INDEX_V(p_idx, nodes.size(), Ref<PackedScene>());
	const NodeData &nd = nodes[p_idx];
	if (nd.instance < 0) {
		if ((nd.parent == -1 || nd.parent == NO_PARENT_STORED) && base_scene_idx >= 0 && base_scene_idx < variants.size()) {
			return variants[base_scene_idx];
		}
		return Ref<PackedScene>();
	}
	if (nd.instance & FLAG_INSTANCE_IS_PLACEHOLDER) {
		return Ref<PackedScene>();
	}
	int vi = nd.instance & FLAG_MASK;
	ERR_FAIL_INDEX_V(vi, variants.size(), Ref<PackedScene>());
	return variants[vi];
}

String SceneState::get_node_instance_placeholder(int p_idx) const {
	ERR_FAIL_INDEX_V(p_idx, nodes.size(), String());
	const NodeData &nd = nodes[p_idx];
	if (nd.instance >= 0 && (nd.instance & FLAG_INSTANCE_IS_PLACEHOLDER)) {
		int vi = nd.instance & FLAG_MASK;
		ERR_FAIL_INDEX_V(vi, variants.size(), String());
		return variants[vi];
	}
	return String();
}

Vector<StringName> SceneState::get_node_groups(int p_idx) const {
	ERR_FAIL_INDEX_V(p_idx, nodes.size(), Vector<StringName>());
	Vector<StringName> groups;
	for (int g : nodes[p_idx].groups) {
		if (g >= 0 && g < names.size()) {
			groups.push_back(names[g]);
		}
	}
	return groups;
}

PackedStringArray SceneState::_get_node_groups(int p_idx) const {
	PackedStringArray ret;
	for (const StringName &g : get_node_groups(p_idx)) {
		ret.push_back(g);
	}
	return ret;
}

NodePath SceneState::get_node_path(int p_idx, bool p_for_parent) const {
	ERR_FAIL_INDEX_V(p_idx, nodes.size(), NodePath());

	if (nodes[p_idx].parent < 0 || nodes[p_idx].parent == NO_PARENT_STORED) {
		return p_for_parent ? NodePath() : NodePath(".");
	}

	Vector<StringName> sub_path;
	int nidx = p_idx;
	// Bounded by the node count, so a parent cycle in a damaged state ends.
	for (int guard = 0; guard <= nodes.size(); guard++) {
		const int parent = nodes[nidx].parent;
		if (parent < 0 || parent == NO_PARENT_STORED) {
			// The root stands as ".".
			sub_path.insert(0, ".");
			break;
		}
		if (!p_for_parent || nidx != p_idx) {
			const int name = nodes[nidx].name;
			sub_path.insert(0, name >= 0 && name < names.size() ? names[name] : StringName());
		}
		if (parent & FLAG_REF_IS_PATH) {
			const int pi = parent & FLAG_MASK;
			ERR_FAIL_INDEX_V(pi, node_paths.size(), NodePath());
			const NodePath &base = node_paths[pi];
			for (int j = base.get_name_count() - 1; j >= 0; j--) {
				sub_path.insert(0, base.get_name(j));
			}
			break;
		}
		ERR_FAIL_INDEX_V(parent, nodes.size(), NodePath());
		nidx = parent;
	}

	if (sub_path.is_empty()) {
		return NodePath(".");
	}
	return NodePath(sub_path, false);
}

NodePath SceneState::get_node_owner_path(int p_idx) const {
	ERR_FAIL_INDEX_V(p_idx, nodes.size(), NodePath());
	int owner = nodes[p_idx].owner;
	if (owner < 0 || owner == NO_PARENT_STORED) {
		return NodePath();
	}
	if (owner & FLAG_REF_IS_PATH) {
		int pi = owner & FLAG_MASK;
		ERR_FAIL_INDEX_V(pi, node_paths.size(), NodePath());
		return node_paths[pi];
	}
	return get_node_path(owner & FLAG_MASK);
}

int SceneState::get_node_unique_id(int p_idx) const {
	if (p_idx >= 0 && p_idx < node_ids.size()) {
		return node_ids[p_idx];
	}
	return 0;
}

static Vector<int> _ref_id_path(int p_ref, const Vector<Vector<int>> &p_id_paths) {
	if (p_ref < 0 || p_ref == SceneState::NO_PARENT_STORED || !(p_ref & SceneState::FLAG_REF_IS_PATH)) {
		return Vector<int>();
	}
	int pi = p_ref & SceneState::FLAG_MASK;
	if (pi < p_id_paths.size()) {
		return p_id_paths[pi];
	}
	return Vector<int>();
}

Vector<int> SceneState::get_node_parent_id_path(int p_idx) const {
	ERR_FAIL_INDEX_V(p_idx, nodes.size(), Vector<int>());
	return _ref_id_path(nodes[p_idx].parent, id_paths);
}

Vector<int> SceneState::get_node_owner_id_path(int p_idx) const {
	ERR_FAIL_INDEX_V(p_idx, nodes.size(), Vector<int>());
	return _ref_id_path(nodes[p_idx].owner, id_paths);
}

Vector<int> SceneState::get_node_id_path(int p_idx) const {
	ERR_FAIL_INDEX_V(p_idx, nodes.size(), Vector<int>());
	Vector<int> id_path = get_node_parent_id_path(p_idx);
	if (id_path.is_empty() || p_idx >= node_ids.size()) {
		return Vector<int>();
	}
	id_path.push_back(node_ids[p_idx]);
	return id_path;
}

int SceneState::get_node_property_count(int p_idx) const {
	ERR_FAIL_INDEX_V(p_idx, nodes.size(), -1);
	return nodes[p_idx].properties.size();
}

StringName SceneState::get_node_property_name(int p_idx, int p_prop) const {
	ERR_FAIL_INDEX_V(p_idx, nodes.size(), StringName());
	ERR_FAIL_INDEX_V(p_prop, nodes[p_idx].properties.size(), StringName());
	int name = nodes[p_idx].properties[p_prop].name & FLAG_PROP_NAME_MASK;
	ERR_FAIL_INDEX_V(name, names.size(), StringName());
	return names[name];
}

Variant SceneState::get_node_property_value(int p_idx, int p_prop) const {
	ERR_FAIL_INDEX_V(p_idx, nodes.size(), Variant());
	ERR_FAIL_INDEX_V(p_prop, nodes[p_idx].properties.size(), Variant());
	int value = nodes[p_idx].properties[p_prop].value;
	ERR_FAIL_INDEX_V(value, variants.size(), Variant());
	return variants[value];
}

Vector<String> SceneState::get_node_deferred_nodepath_properties(int p_idx) const {
	Vector<String> ret;
	ERR_FAIL_COND_V(p_idx < 0, ret);
	if (p_idx < nodes.size()) {
		for (const Property &prop : nodes[p_idx].properties) {
			int name = prop.name & FLAG_PROP_NAME_MASK;
			if ((prop.name & FLAG_PROPERTY_HOLDS_NODES) && name < names.size()) {
				ret.push_back(names[name]);
			}
		}
	} else if (const int *mapped = base_node_remap.getptr(p_idx)) {
		Ref<SceneState> base = get_base_scene_state();
		if (base.is_valid()) {
			return base->get_node_deferred_nodepath_properties(*mapped);
		}
	}
	return ret;
}

Vector<NodePath> SceneState::get_editable_instances() const {
	return editable_instances;
}

Variant SceneState::get_property_value(int p_node, const StringName &p_property, bool &r_found, bool &r_holds_nodes) const {
	r_found = false;
	r_holds_nodes = false;
	ERR_FAIL_COND_V(p_node < 0, Variant());

	if (p_node < nodes.size()) {
		const NodeData &nd = nodes[p_node];
		for (const Property &prop : nd.properties) {
			int name = prop.name & FLAG_PROP_NAME_MASK;
			if (name < names.size() && names[name] == p_property && prop.value >= 0 && prop.value < variants.size()) {
				r_found = true;
				r_holds_nodes = (prop.name & FLAG_PROPERTY_HOLDS_NODES) != 0;
				return variants[prop.value];
			}
		}

		// Animation libraries are stored as one dictionary property.
		String prop_name = p_property;
		StringName type = get_node_type(p_node);
		if (prop_name.begins_with("libraries/") && type != StringName() && ClassDB::is_parent_class(type, "AnimationMixer")) {
			String key = prop_name.get_slicec('/', 1);
			for (const Property &prop : nd.properties) {
				int name = prop.name & FLAG_PROP_NAME_MASK;
				if (name < names.size() && names[name] == StringName("libraries") && prop.value >= 0 && prop.value < variants.size()) {
					Variant libs = variants[prop.value];
					if (libs.get_type() == Variant::DICTIONARY) {
						Dictionary d = libs;
						if (d.has(key)) {
							r_found = true;
							return d[key];
						}
					}
					break;
				}
			}
		}
	}

	if (const int *mapped = base_node_remap.getptr(p_node)) {
		Ref<SceneState> base = get_base_scene_state();
		if (base.is_valid()) {
			return base->get_property_value(*mapped, p_property, r_found, r_holds_nodes);
		}
	}
	return Variant();
}

bool SceneState::is_node_in_group(int p_node, const StringName &p_group) const {
	ERR_FAIL_COND_V(p_node < 0, false);
	if (p_node < nodes.size()) {
		for (int g : nodes[p_node].groups) {
			if (g >= 0 && g < names.size() && names[g] == p_group) {
				return true;
			}
		}
	}
	if (const int *mapped = base_node_remap.getptr(p_node)) {
		Ref<SceneState> base = get_base_scene_state();
		if (base.is_valid()) {
			return base->is_node_in_group(*mapped, p_group);
		}
	}
	return false;
}

int SceneState::find_node_by_path(const NodePath &p_node) const {
	ERR_FAIL_COND_V_MSG(node_path_cache.is_empty(), -1, "This operation requires the node cache to have been built.");

	if (const int *cached = node_path_cache.getptr(p_node)) {
		int nid = *cached;
		Ref<SceneState> base = get_base_scene_state();
		if (base.is_valid() && !base_node_remap.has(nid)) {
			int base_idx = base->find_node_by_path(p_node);
			if (base_idx >= 0) {
				base_node_remap[nid] = base_idx;
			}
		}
		return nid;
	}

	Ref<SceneState> base = get_base_scene_state();
	if (base.is_valid()) {
		int idx = base->find_node_by_path(p_node);
		if (idx >= 0) {
			for (const KeyValue<int, int> &E : base_node_remap) {
				if (E.value == idx) {
					return E.key;
				}
			}
			int key = nodes.size() + base_node_remap.size();
			base_node_remap[key] = idx;
			return key;
		}
	}
	return -1;
}

Ref<SceneState> SceneState::get_base_scene_state() const {
	if (base_scene_idx >= 0 && base_scene_idx < variants.size()) {
		Ref<PackedScene> ps = variants[base_scene_idx];
		if (ps.is_valid()) {
			return ps->get_state();
		}
	}
	return Ref<SceneState>();
}

// Connections.

int SceneState::get_connection_count() const {
	return connections.size();
}

NodePath SceneState::get_connection_source(int p_idx) const {
	ERR_FAIL_INDEX_V(p_idx, connections.size(), NodePath());
	int from = connections[p_idx].from;
	if (from & FLAG_REF_IS_PATH) {
		ERR_FAIL_INDEX_V(from & FLAG_MASK, node_paths.size(), NodePath());
		return node_paths[from & FLAG_MASK];
	}
	return get_node_path(from & FLAG_MASK);
}

NodePath SceneState::get_connection_target(int p_idx) const {
	ERR_FAIL_INDEX_V(p_idx, connections.size(), NodePath());
	int to = connections[p_idx].to;
	if (to & FLAG_REF_IS_PATH) {
		ERR_FAIL_INDEX_V(to & FLAG_MASK, node_paths.size(), NodePath());
		return node_paths[to & FLAG_MASK];
	}
	return get_node_path(to & FLAG_MASK);
}

Vector<int> SceneState::get_connection_source_id_path(int p_idx) const {
	ERR_FAIL_INDEX_V(p_idx, connections.size(), Vector<int>());
	return _ref_id_path(connections[p_idx].from, id_paths);
}

Vector<int> SceneState::get_connection_target_id_path(int p_idx) const {
	ERR_FAIL_INDEX_V(p_idx, connections.size(), Vector<int>());
	return _ref_id_path(connections[p_idx].to, id_paths);
}

StringName SceneState::get_connection_signal(int p_idx) const {
	ERR_FAIL_INDEX_V(p_idx, connections.size(), StringName());
	ERR_FAIL_INDEX_V(connections[p_idx].signal, names.size(), StringName());
	return names[connections[p_idx].signal];
}

StringName SceneState::get_connection_method(int p_idx) const {
	ERR_FAIL_INDEX_V(p_idx, connections.size(), StringName());
	ERR_FAIL_INDEX_V(connections[p_idx].method, names.size(), StringName());
	return names[connections[p_idx].method];
}

int SceneState::get_connection_flags(int p_idx) const {
	ERR_FAIL_INDEX_V(p_idx, connections.size(), -1);
	return connections[p_idx].flags;
}

int SceneState::get_connection_unbinds(int p_idx) const {
	ERR_FAIL_INDEX_V(p_idx, connections.size(), -1);
	return connections[p_idx].unbinds;
}

Array SceneState::get_connection_binds(int p_idx) const {
	ERR_FAIL_INDEX_V(p_idx, connections.size(), Array());
	Array binds;
	for (int b : connections[p_idx].binds) {
		ERR_FAIL_INDEX_V(b, variants.size(), Array());
		binds.push_back(variants[b]);
	}
	return binds;
}

bool SceneState::is_connection(int p_node, const StringName &p_signal, int p_to_node, const StringName &p_to_method) const {
	ERR_FAIL_COND_V(p_node < 0, false);
	ERR_FAIL_COND_V(p_to_node < 0, false);

	if (p_node < nodes.size() && p_to_node < nodes.size()) {
		int signal_idx = -1;
		int method_idx = -1;
		for (int i = 0; i < names.size(); i++) {
			if (names[i] == p_signal) {
				signal_idx = i;
			} else if (names[i] == p_to_method) {
				method_idx = i;
			}
		}
		if (signal_idx >= 0 && method_idx >= 0) {
			for (const ConnectionData &c : connections) {
				if (c.from == p_node && c.to == p_to_node && c.signal == signal_idx && c.method == method_idx) {
					return true;
				}
			}
		}
	}

	const int *from = base_node_remap.getptr(p_node);
	const int *to = base_node_remap.getptr(p_to_node);
	if (from && to) {
		Ref<SceneState> base = get_base_scene_state();
		if (base.is_valid()) {
			return base->is_connection(*from, p_signal, *to, p_to_method);
		}
	}
	return false;
}

bool SceneState::has_connection(const NodePath &p_node_from, const StringName &p_signal, const NodePath &p_node_to, const StringName &p_method, bool p_no_inheritance) {
	Ref<SceneState> ss = this;
	// Bounded: a chain of base scenes cannot be longer than this.
	for (int depth = 0; ss.is_valid() && depth < 1024; depth++) {
		for (int i = 0; i < ss->connections.size(); i++) {
			const ConnectionData &c = ss->connections[i];
			if (c.signal < 0 || c.signal >= ss->names.size() || c.method < 0 || c.method >= ss->names.size()) {
				continue;
			}
			if (ss->names[c.signal] != p_signal || ss->names[c.method] != p_method) {
				continue;
			}
			if (ss->get_connection_source(i) == p_node_from && ss->get_connection_target(i) == p_node_to) {
				return true;
			}
		}
		if (p_no_inheritance) {
			break;
		}
		ss = ss->get_base_scene_state();
	}
	return false;
}

// Groups and resources.

HashSet<StringName> SceneState::get_all_groups() const {
	HashSet<StringName> ret;
	for (const NodeData &nd : nodes) {
		for (int g : nd.groups) {
			if (g >= 0 && g < names.size()) {
				ret.insert(names[g]);
			}
		}
	}
	return ret;
}

bool SceneState::remove_group_references(const StringName &p_name) {
	bool removed = false;
	for (NodeData &nd : nodes) {
		for (int j = 0; j < nd.groups.size(); j++) {
			int g = nd.groups[j];
			if (g >= 0 && g < names.size() && names[g] == p_name) {
				nd.groups.remove_at(j);
				removed = true;
				break;
			}
		}
	}
	return removed;
}

bool SceneState::rename_group_references(const StringName &p_old_name, const StringName &p_new_name) {
	bool renamed = false;
	for (const NodeData &nd : nodes) {
		for (int g : nd.groups) {
			if (g >= 0 && g < names.size() && names[g] == p_old_name) {
				names.write[g] = p_new_name;
				renamed = true;
			}
		}
	}
	return renamed;
}

Ref<Resource> SceneState::get_sub_resource(const String &p_path) {
	for (const Variant &v : variants) {
		Ref<Resource> res = v;
		if (res.is_valid() && res->get_path() == p_path) {
			return res;
		}
	}
	return Ref<Resource>();
}

Vector<Ref<Resource>> SceneState::get_sub_resources() {
	const String prefix = get_path() + "::";
	Vector<Ref<Resource>> ret;
	for (const Variant &v : variants) {
		Ref<Resource> res = v;
		if (res.is_valid() && res->get_path().begins_with(prefix)) {
			ret.push_back(res);
		}
	}
	return ret;
}

bool SceneState::has_local_resource(const Array &p_array) {
	for (int i = 0; i < p_array.size(); i++) {
		Ref<Resource> res = p_array[i];
		if (res.is_valid() && res->is_local_to_scene()) {
			return true;
		}
	}
	return false;
}

// Forwarders to the node's own scene-instance fields.

Ref<SceneState> SceneState::get_node_instance_state(const Node *p_node) {
	ERR_FAIL_NULL_V(p_node, Ref<SceneState>());
	return p_node->get_scene_instance_state();
}

void SceneState::set_node_instance_state(Node *p_node, const Ref<SceneState> &p_state) {
	ERR_FAIL_NULL(p_node);
	p_node->set_scene_instance_state(p_state);
}

Ref<SceneState> SceneState::get_node_inherited_state(const Node *p_node) {
	ERR_FAIL_NULL_V(p_node, Ref<SceneState>());
	return p_node->get_scene_inherited_state();
}

void SceneState::set_node_inherited_state(Node *p_node, const Ref<SceneState> &p_state) {
	ERR_FAIL_NULL(p_node);
	p_node->set_scene_inherited_state(p_state);
}

bool SceneState::is_node_load_placeholder(const Node *p_node) {
	ERR_FAIL_NULL_V(p_node, false);
	return p_node->get_scene_instance_load_placeholder();
}

void SceneState::set_node_load_placeholder(Node *p_node, bool p_placeholder) {
	ERR_FAIL_NULL(p_node);
	p_node->set_scene_instance_load_placeholder(p_placeholder);
}

SceneState::SceneState() {}

SceneState::~SceneState() {}
