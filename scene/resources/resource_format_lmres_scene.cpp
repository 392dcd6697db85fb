#include "scene/resources/resource_format_lmres.h"

#include "core/string/node_path.h"
#include "scene/resources/packed_scene.h"

namespace {

Array array_field(const Dictionary &p_dict, const char *p_key) {
	const Variant v = p_dict.get(p_key, Array());
	return v.get_type() == Variant::ARRAY ? Array(v) : Array();
}

Dictionary dict_of(const Variant &p_value) {
	return p_value.get_type() == Variant::DICTIONARY ? Dictionary(p_value) : Dictionary();
}

Vector<int> id_path(const Dictionary &p_record, const char *p_key) {
	Vector<int> ids;
	if (p_record.has(p_key)) {
		const PackedInt32Array packed = _to_packed_int32_array(p_record[p_key]);
		ids.resize(packed.size());
		for (int i = 0; i < packed.size(); i++) {
			ids.write[i] = packed[i];
		}
	}
	return ids;
}

Array int_array(const Vector<int> &p_ids) {
	Array a;
	a.resize(p_ids.size());
	for (int i = 0; i < p_ids.size(); i++) {
		a[i] = p_ids[i];
	}
	return a;
}

// An integer field of a record that must be a whole number in range.
bool read_int(const Dictionary &p_record, const char *p_key, int64_t p_min, int64_t p_max, int &r_value) {
	if (!p_record.has(p_key)) {
		return true;
	}
	const Variant v = p_record[p_key];
	if (!v.is_num()) {
		return false;
	}
	const double d = v;
	if (!(d >= double(p_min) && d <= double(p_max))) {
		return false;
	}
	r_value = int(d);
	return true;
}

} // namespace

void _set_scene_path(const Ref<Resource> &p_scene, const String &p_path) {
	Ref<PackedScene> scene = p_scene;
	if (scene.is_valid()) {
		scene->get_state()->set_path(p_path);
	}
}

Error LMresLoader::_load_scene(const Dictionary &p_scene, const Ref<Resource> &p_packed) {
	const Ref<PackedScene> packed = p_packed;
	ERR_FAIL_COND_V(packed.is_null(), ERR_INVALID_PARAMETER);
	const Ref<SceneState> state = packed->get_state();

	const Array nodes = array_field(p_scene, LMRES_SCENE_NODES_KEY);
	for (int i = 0; i < nodes.size(); i++) {
		const Dictionary n = dict_of(nodes[i]);
		int parent = -1;
		int owner = -1;
		int type = -1;
		int name = -1;
		int instance = -1;
		int index = -1;
		int unique_id = 0;

		if (n.has("name")) {
			name = state->add_name(StringName(String(n["name"])));
		}
		if (n.has("parent")) {
			parent = state->add_node_path(NodePath(String(n["parent"])), id_path(n, "parent_id_path"));
		}
		if (!read_int(n, "unique_id", INT32_MIN, INT32_MAX, unique_id)) {
			return _corrupt("Scene node unique_id is not a 32-bit integer.");
		}
		if (n.has("type")) {
			type = state->add_name(StringName(String(n["type"])));
		} else {
			type = SceneState::TYPE_INSTANTIATED;
		}
		if (n.has("instance")) {
			Variant value;
			const Error err = _decode_variant(n["instance"], value);
			if (err != OK) {
				return err;
			}
			instance = state->add_value(value);
			if (state->get_node_count() == 0 && parent == -1) {
				state->set_base_scene(instance);
				instance = -1;
			}
		}
		if (n.has("instance_placeholder")) {
			const int idx = state->add_value(String(n["instance_placeholder"]));
			if (state->get_node_count() > 0) {
				instance = idx | SceneState::FLAG_INSTANCE_IS_PLACEHOLDER;
			} else {
				error = ERR_FILE_CORRUPT;
				error_text = "Instance Placeholder can't be used for inheritance";
				return ERR_FILE_CORRUPT;
			}
		}
		if (n.has("owner")) {
			owner = state->add_node_path(NodePath(String(n["owner"])), id_path(n, "owner_uid_path"));
		} else if (parent != -1 && (type != SceneState::TYPE_INSTANTIATED || instance != -1)) {
			owner = 0;
		}
		// A child position is -1 (none) or a position among the children.
		if (!read_int(n, "index", -1, INT32_MAX, index)) {
			return _corrupt("Scene node index out of range.");
		}
		const int node = state->add_node(parent, owner, type, name, instance, index, unique_id);

		const Array groups = array_field(n, "groups");
		for (int g = 0; g < groups.size(); g++) {
			state->add_node_group(node, state->add_name(StringName(String(groups[g]))));
		}
		const Array properties = array_field(n, LMRES_SCENE_NODE_PROPERTIES_KEY);
		for (int p = 0; p < properties.size(); p++) {
			const Dictionary prop = dict_of(properties[p]);
			if (!prop.has("name") || !prop.has("value")) {
				error_text = "Scene node property missing name/value.";
				return ERR_PARSE_ERROR;
			}
			Variant value;
			const Error err = _decode_variant(prop["value"], value);
			if (err != OK) {
				return err;
			}
			const bool deferred = prop.get("deferred_node_path", false);
			state->add_node_property(node, state->add_name(StringName(String(prop["name"]))), state->add_value(value), deferred);
		}
	}

	const Array connections = array_field(p_scene, LMRES_SCENE_CONNECTIONS_KEY);
	for (int i = 0; i < connections.size(); i++) {
		const Dictionary c = dict_of(connections[i]);
		if (!c.has("from") || !c.has("to") || !c.has("signal") || !c.has("method")) {
			error_text = "Scene connection missing required fields.";
			return ERR_PARSE_ERROR;
		}
		const NodePath from = String(c["from"]);
		const NodePath to = String(c["to"]);
		const StringName signal = String(c["signal"]);
		const StringName method = String(c["method"]);
		int flags = 2;
		int unbinds = 0;
		if (!read_int(c, "flags", INT32_MIN, INT32_MAX, flags)) {
			return _corrupt("Scene connection flags are not a 32-bit integer.");
		}
		// An unbind count drops trailing signal arguments: never negative.
		if (!read_int(c, "unbinds", 0, INT32_MAX, unbinds)) {
			return _corrupt("Scene connection unbinds out of range.");
		}
		const Array binds = array_field(c, "binds");
		Vector<int> bind_indices;
		for (int b = 0; b < binds.size(); b++) {
			Variant value;
			const Error err = _decode_variant(binds[b], value);
			if (err != OK) {
				return err;
			}
			bind_indices.push_back(state->add_value(value));
		}
		const int from_idx = state->add_node_path(from.simplified(), id_path(c, "from_uid_path"));
		const int to_idx = state->add_node_path(to.simplified(), id_path(c, "to_uid_path"));
		const int signal_idx = state->add_name(signal);
		const int method_idx = state->add_name(method);
		state->add_connection(from_idx, to_idx, signal_idx, method_idx, flags, unbinds, bind_indices);
	}

	const Array editables = array_field(p_scene, LMRES_SCENE_EDITABLES_KEY);
	for (int i = 0; i < editables.size(); i++) {
		state->add_editable_instance(NodePath(String(editables[i])).simplified());
	}
	return OK;
}

void ResourceFormatSaverLMresInstance::_find_scene_resources(const Ref<Resource> &p_scene) {
	const Ref<PackedScene> packed = p_scene;
	const Ref<SceneState> state = packed->get_state();
	for (int i = 0; i < state->get_node_count(); i++) {
		const Ref<PackedScene> instance = state->get_node_instance(i);
		if (instance.is_valid()) {
			_find_resources(instance);
		}
		for (int p = 0; p < state->get_node_property_count(i); p++) {
			_find_resources(state->get_node_property_value(i, p));
		}
	}
	for (int i = 0; i < state->get_connection_count(); i++) {
		const Array binds = state->get_connection_binds(i);
		for (int b = 0; b < binds.size(); b++) {
			_find_resources(binds[b]);
		}
	}
	// Instanced scenes are always referred to by path.
	for (int i = 0; i < state->get_node_count(); i++) {
		const Ref<PackedScene> instance = state->get_node_instance(i);
		if (instance.is_valid() && !external_resources.has(instance)) {
			_add_external(instance);
		}
	}
}

Dictionary ResourceFormatSaverLMresInstance::_encode_scene(const Ref<Resource> &p_scene) {
	const Ref<PackedScene> packed = p_scene;
	const Ref<SceneState> state = packed->get_state();

	Array nodes;
	for (int i = 0; i < state->get_node_count(); i++) {
		Dictionary n;
		n["name"] = String(state->get_node_name(i));
		const StringName type = state->get_node_type(i);
		if (type != StringName()) {
			n["type"] = String(type);
		}
		const NodePath parent = state->get_node_path(i, true);
		if (!parent.is_empty()) {
			n["parent"] = String(parent.simplified());
			const Vector<int> ids = state->get_node_parent_id_path(i);
			if (!ids.is_empty()) {
				n["parent_id_path"] = int_array(ids);
			}
		}
		const NodePath owner = state->get_node_owner_path(i);
		if (!owner.is_empty() && String(owner) != ".") {
			n["owner"] = String(owner.simplified());
			const Vector<int> ids = state->get_node_owner_id_path(i);
			if (!ids.is_empty()) {
				n["owner_uid_path"] = int_array(ids);
			}
		}
		if (state->get_node_index(i) >= 0) {
			n["index"] = state->get_node_index(i);
		}
		if (state->get_node_unique_id(i) != 0) {
			n["unique_id"] = state->get_node_unique_id(i);
		}
		const Vector<String> deferred = state->get_node_deferred_nodepath_properties(i);
		if (!deferred.is_empty()) {
			Array names;
			for (const String &d : deferred) {
				names.push_back(d);
			}
			n["node_paths"] = names;
		}
		Vector<StringName> groups = state->get_node_groups(i);
		if (!groups.is_empty()) {
			groups.sort_custom<StringName::AlphCompare>();
			Array names;
			for (const StringName &g : groups) {
				names.push_back(String(g));
			}
			n["groups"] = names;
		}
		const String placeholder = state->get_node_instance_placeholder(i);
		if (!placeholder.is_empty()) {
			n["instance_placeholder"] = placeholder;
		}
		const Ref<PackedScene> instance = state->get_node_instance(i);
		if (instance.is_valid()) {
			n["instance"] = _encode_variant(instance, external_resources, internal_resources, local_path);
		}
		const int prop_count = state->get_node_property_count(i);
		if (prop_count > 0) {
			Array props;
			for (int p = 0; p < prop_count; p++) {
				Dictionary prop;
				const StringName pname = state->get_node_property_name(i, p);
				prop["name"] = String(pname);
				prop["value"] = _encode_variant(state->get_node_property_value(i, p), external_resources, internal_resources, local_path);
				if (deferred.has(String(pname))) {
					prop["deferred_node_path"] = true;
				}
				props.push_back(prop);
			}
			n[LMRES_SCENE_NODE_PROPERTIES_KEY] = props;
		}
		nodes.push_back(n);
	}

	Array connections;
	for (int i = 0; i < state->get_connection_count(); i++) {
		Dictionary c;
		c["signal"] = String(state->get_connection_signal(i));
		c["from"] = String(state->get_connection_source(i).simplified());
		c["to"] = String(state->get_connection_target(i).simplified());
		c["method"] = String(state->get_connection_method(i));
		if (state->get_connection_flags(i) != 2) {
			c["flags"] = state->get_connection_flags(i);
		}
		const Vector<int> from_ids = state->get_connection_source_id_path(i);
		if (!from_ids.is_empty()) {
			c["from_uid_path"] = int_array(from_ids);
		}
		const Vector<int> to_ids = state->get_connection_target_id_path(i);
		if (!to_ids.is_empty()) {
			c["to_uid_path"] = int_array(to_ids);
		}
		if (state->get_connection_unbinds(i) > 0) {
			c["unbinds"] = state->get_connection_unbinds(i);
		}
		const Array binds = state->get_connection_binds(i);
		if (!binds.is_empty()) {
			Array encoded;
			for (int b = 0; b < binds.size(); b++) {
				encoded.push_back(_encode_variant(binds[b], external_resources, internal_resources, local_path));
			}
			c["binds"] = encoded;
		}
		connections.push_back(c);
	}

	Dictionary scene;
	scene[LMRES_SCENE_NODES_KEY] = nodes;
	scene[LMRES_SCENE_CONNECTIONS_KEY] = connections;
	const Vector<NodePath> editables = state->get_editable_instances();
	if (!editables.is_empty()) {
		Array paths;
		for (const NodePath &p : editables) {
			paths.push_back(String(p.simplified()));
		}
		scene[LMRES_SCENE_EDITABLES_KEY] = paths;
	}
	return scene;
}
