#include "scene/resources/packed_scene.h"

#include "core/error/error_macros.h"
#include "core/variant/array.h"

namespace {
// Reads the integers of the packed record arrays without running past their end.
struct IntReader {
	const int32_t *data = nullptr;
	int size = 0;
	int pos = 0;

	bool read(int &r_value) {
		if (pos >= size) {
			return false;
		}
		r_value = data[pos++];
		return true;
	}
	// A count read from the array can never exceed what remains of it.
	bool read_count(int &r_count, int p_words_each) {
		if (!read(r_count)) {
			return false;
		}
		return r_count >= 0 && (int64_t)r_count * p_words_each <= (int64_t)(size - pos);
	}
};
// A node reference: none, an earlier record, or a stored path.
bool _valid_ref(int p_ref, int p_before, int p_path_count, bool p_allow_none) {
	if (p_ref == -1 || p_ref == SceneState::NO_PARENT_STORED) {
		return p_allow_none;
	}
	if (p_ref < 0) {
		return false;
	}
	if (p_ref & SceneState::FLAG_REF_IS_PATH) {
		return (p_ref & ~(SceneState::FLAG_REF_IS_PATH | SceneState::FLAG_MASK)) == 0 && (p_ref & SceneState::FLAG_MASK) < p_path_count;
	}
	return p_ref < p_before;
}
} // namespace

void SceneState::set_bundled_scene(const Dictionary &p_dictionary) {
	static const char *required[] = { "names", "variants", "node_count", "nodes", "conn_count", "conns" };
	for (const char *key : required) {
		ERR_FAIL_COND_MSG(!p_dictionary.has(key), vformat("Condition \"!p_dictionary.has(\"%s\")\" is true.", key));
	}

	int version = 1;
	if (p_dictionary.has("version")) {
		version = p_dictionary["version"];
	}
	ERR_FAIL_COND_MSG(version > 3, "Save format version too new.");

	const int node_count = p_dictionary["node_count"];
	const PackedInt32Array snodes = p_dictionary["nodes"];
	ERR_FAIL_COND(node_count < 0 || snodes.size() < node_count);

	const int conn_count = p_dictionary["conn_count"];
	const PackedInt32Array sconns = p_dictionary["conns"];
	ERR_FAIL_COND(conn_count < 0 || sconns.size() < conn_count);

	// Decode the records first so a damaged array leaves the state as it was.
	Vector<NodeData> new_nodes;
	new_nodes.resize(node_count);
	{
		IntReader r{ snodes.ptr(), int(snodes.size()), 0 };
		for (int i = 0; i < node_count; i++) {
			NodeData &nd = new_nodes.write[i];
			int name_index = 0;
			int count = 0;
			bool ok = r.read(nd.parent) && r.read(nd.owner) && r.read(nd.type) && r.read(name_index) && r.read(nd.instance);
			ERR_FAIL_COND_MSG(!ok, "Scene bundle node records end early.");
			nd.name = name_index & NAME_MASK;
			nd.index = int(uint32_t(name_index) >> NAME_INDEX_BITS) - 1;
			ERR_FAIL_COND_MSG(!r.read_count(count, 2), "Scene bundle node property count is out of range.");
			nd.properties.resize(count);
			for (int j = 0; j < count; j++) {
				r.read(nd.properties.write[j].name);
				r.read(nd.properties.write[j].value);
			}
			ERR_FAIL_COND_MSG(!r.read_count(count, 1), "Scene bundle node group count is out of range.");
			nd.groups.resize(count);
			for (int j = 0; j < count; j++) {
				r.read(nd.groups.write[j]);
			}
		}
	}

	Vector<ConnectionData> new_conns;
	new_conns.resize(conn_count);
	{
		IntReader r{ sconns.ptr(), int(sconns.size()), 0 };
		for (int i = 0; i < conn_count; i++) {
			ConnectionData &c = new_conns.write[i];
			int count = 0;
			bool ok = r.read(c.from) && r.read(c.to) && r.read(c.signal) && r.read(c.method) && r.read(c.flags);
			ERR_FAIL_COND_MSG(!ok, "Scene bundle connection records end early.");
			ERR_FAIL_COND_MSG(!r.read_count(count, 1), "Scene bundle connection bind count is out of range.");
			c.binds.resize(count);
			for (int j = 0; j < count; j++) {
				r.read(c.binds.write[j]);
			}
			if (version > 2) {
				ERR_FAIL_COND_MSG(!r.read(c.unbinds), "Scene bundle connection records end early.");
			}
		}
	}

	const PackedStringArray snames = p_dictionary["names"];
	const Array svariants = p_dictionary["variants"];
	const Array np = p_dictionary.has("node_paths") ? Array(p_dictionary["node_paths"]) : Array();

	// Every index inside the records must fall inside the tables, so a
	// damaged bundle never yields a state that reads outside them.
	{
		const int name_count = snames.is_empty() ? names.size() : snames.size();
		const int value_count = svariants.size();
		const int path_count = np.size();
		for (int i = 0; i < new_nodes.size(); i++) {
			const NodeData &nd = new_nodes[i];
			bool ok = nd.name >= 0 && nd.name < name_count;
			ok = ok && (nd.type == TYPE_INSTANTIATED || (nd.type >= 0 && nd.type < name_count));
			ok = ok && (nd.instance == -1 || (nd.instance >= 0 && (nd.instance & ~(FLAG_INSTANCE_IS_PLACEHOLDER | FLAG_MASK)) == 0 && (nd.instance & FLAG_MASK) < value_count));
			ok = ok && _valid_ref(nd.parent, i, path_count, true) && _valid_ref(nd.owner, i, path_count, true);
			for (const Property &prop : nd.properties) {
				ok = ok && prop.name >= 0 && (prop.name & FLAG_PROP_NAME_MASK) < name_count && prop.value >= 0 && prop.value < value_count;
			}
			for (int g : nd.groups) {
				ok = ok && g >= 0 && g < name_count;
			}
			ERR_FAIL_COND_MSG(!ok, vformat("Scene bundle node record %d refers outside the scene's tables.", i));
		}
		for (int i = 0; i < new_conns.size(); i++) {
			const ConnectionData &c = new_conns[i];
			bool ok = _valid_ref(c.from, new_nodes.size(), path_count, false) && _valid_ref(c.to, new_nodes.size(), path_count, false);
			ok = ok && c.signal >= 0 && c.signal < name_count && c.method >= 0 && c.method < name_count && c.unbinds >= 0;
			for (int b : c.binds) {
				ok = ok && b >= 0 && b < value_count;
			}
			ERR_FAIL_COND_MSG(!ok, vformat("Scene bundle connection record %d refers outside the scene's tables.", i));
		}
		if (p_dictionary.has("base_scene")) {
			const int base = p_dictionary["base_scene"];
			ERR_FAIL_COND_MSG(base < -1 || base >= value_count, "Scene bundle base scene index is out of range.");
		}
	}

	if (!snames.is_empty()) {
		names.resize(snames.size());
		for (int i = 0; i < snames.size(); i++) {
			names.write[i] = snames[i];
		}
	}

	variants.resize(svariants.size());
	for (int i = 0; i < svariants.size(); i++) {
		variants.write[i] = svariants[i];
	}

	nodes = new_nodes;
	connections = new_conns;

	if (p_dictionary.has("node_ids")) {
		node_ids = p_dictionary["node_ids"];
	}

	node_paths.resize(np.size());
	for (int i = 0; i < np.size(); i++) {
		node_paths.write[i] = np[i];
	}

	Array ip;
	if (p_dictionary.has("id_paths") && !node_ids.is_empty()) {
		ip = p_dictionary["id_paths"];
	}
	id_paths.resize(ip.size());
	for (int i = 0; i < ip.size(); i++) {
		id_paths.write[i] = PackedInt32Array(ip[i]);
	}

	Array ei;
	if (p_dictionary.has("editable_instances")) {
		ei = p_dictionary["editable_instances"];
	}
	if (p_dictionary.has("base_scene")) {
		base_scene_idx = p_dictionary["base_scene"];
	}
	editable_instances.resize(ei.size());
	for (int i = 0; i < ei.size(); i++) {
		editable_instances.write[i] = ei[i];
	}
}

Dictionary SceneState::get_bundled_scene() const {
	// The packed name field holds 18 bits. Readers that add names without
	// sharing them (the text loader) can pass that on large scenes; equal
	// names are then merged so every index still fits.
	PackedStringArray rnames;
	Vector<int> name_remap;
	if (names.size() > NAME_MASK + 1) {
		HashMap<StringName, int> first;
		name_remap.resize(names.size());
		for (int i = 0; i < names.size(); i++) {
			if (const int *idx = first.getptr(names[i])) {
				name_remap.write[i] = *idx;
			} else {
				first.insert(names[i], rnames.size());
				name_remap.write[i] = rnames.size();
				rnames.push_back(names[i]);
			}
		}
		ERR_FAIL_COND_V_MSG(rnames.size() > NAME_MASK + 1, Dictionary(), vformat("Scene \"%s\" has %d distinct names; a scene bundle holds at most %d.", path, rnames.size(), NAME_MASK + 1));
	} else {
		rnames.resize(names.size());
		for (int i = 0; i < names.size(); i++) {
			rnames.write[i] = names[i];
		}
	}
	auto name_out = [&](int p_idx) {
		return (name_remap.is_empty() || p_idx < 0 || p_idx >= name_remap.size()) ? p_idx : name_remap[p_idx];
	};

	Dictionary d;
	d["names"] = rnames;

	Array rvariants;
	rvariants.resize(variants.size());
	for (int i = 0; i < variants.size(); i++) {
		rvariants[i] = variants[i];
	}
	d["variants"] = rvariants;

	Vector<int> rnodes;
	d["node_count"] = nodes.size();
	for (const NodeData &nd : nodes) {
		rnodes.push_back(nd.parent);
		rnodes.push_back(nd.owner);
		rnodes.push_back(nd.type == TYPE_INSTANTIATED ? nd.type : name_out(nd.type));
		uint32_t name_index = name_out(nd.name) & NAME_MASK;
		if (nd.index >= 0 && nd.index < MAX_STORED_INDEX) {
			name_index |= uint32_t(nd.index + 1) << NAME_INDEX_BITS;
		}
		rnodes.push_back(int(name_index));
		rnodes.push_back(nd.instance);
		rnodes.push_back(nd.properties.size());
		for (const Property &prop : nd.properties) {
			rnodes.push_back(name_out(prop.name & FLAG_PROP_NAME_MASK) | (prop.name & FLAG_PROPERTY_HOLDS_NODES));
			rnodes.push_back(prop.value);
		}
		rnodes.push_back(nd.groups.size());
		for (int g : nd.groups) {
			rnodes.push_back(name_out(g));
		}
	}
	d["nodes"] = rnodes;
	d["node_ids"] = node_ids;

	Vector<int> rconns;
	d["conn_count"] = connections.size();
	for (const ConnectionData &c : connections) {
		rconns.push_back(c.from);
		rconns.push_back(c.to);
		rconns.push_back(name_out(c.signal));
		rconns.push_back(name_out(c.method));
		rconns.push_back(c.flags);
		rconns.push_back(c.binds.size());
		for (int b : c.binds) {
			rconns.push_back(b);
		}
		rconns.push_back(c.unbinds);
	}
	d["conns"] = rconns;

	Array rnode_paths;
	rnode_paths.resize(node_paths.size());
	for (int i = 0; i < node_paths.size(); i++) {
		rnode_paths[i] = node_paths[i];
	}
	d["node_paths"] = rnode_paths;

	Array rid_paths;
	rid_paths.resize(id_paths.size());
	for (int i = 0; i < id_paths.size(); i++) {
		rid_paths[i] = PackedInt32Array(id_paths[i]);
	}
	d["id_paths"] = rid_paths;

	Array reditable_instances;
	reditable_instances.resize(editable_instances.size());
	for (int i = 0; i < editable_instances.size(); i++) {
		reditable_instances[i] = editable_instances[i];
	}
	d["editable_instances"] = reditable_instances;

	if (base_scene_idx >= 0) {
		d["base_scene"] = base_scene_idx;
	}
	d["version"] = 3;
	return d;
}
