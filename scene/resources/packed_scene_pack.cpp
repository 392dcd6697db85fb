#include "scene/resources/packed_scene.h"

#include "core/config/engine.h"
#include "core/error/error_macros.h"
#include "core/io/resource_loader.h"
#include "core/io/resource_uid.h"
#include "core/object/class_db.h"
#include "core/templates/hash_set.h"
#include "core/variant/callable_bind.h"
#include "scene/main/missing_node.h"
#include "scene/main/node.h"
#include "scene/property_utils.h"

struct SceneState::PackContext {
	HashMap<StringName, int> name_map;
	HashMap<Variant, int, VariantHasher, VariantComparator> variant_map;
	HashMap<Node *, int> node_map;
	HashMap<Node *, int> nodepath_map;
	Vector<Node *> nodepath_order;
	HashSet<int> ids_saved;

	int name_index(const StringName &p_name) {
		if (const int *idx = name_map.getptr(p_name)) {
			return *idx;
		}
		int idx = name_map.size();
		name_map.insert(p_name, idx);
		return idx;
	}
	int value_index(const Variant &p_value) {
		if (const int *idx = variant_map.getptr(p_value)) {
			return *idx;
		}
		int idx = variant_map.size();
		variant_map.insert(p_value, idx);
		return idx;
	}
	int path_index(Node *p_node) {
		if (const int *idx = nodepath_map.getptr(p_node)) {
			return *idx;
		}
		int idx = nodepath_map.size();
		nodepath_map.insert(p_node, idx);
		nodepath_order.push_back(p_node);
		return idx;
	}
};

namespace {
const uint32_t CONNECT_INHERITED = 32;

// Element type and hint of an array or dictionary type-hint piece such as "24/34:Node".
void _parse_type_hint(const String &p_text, int &r_type, int &r_hint) {
	String type_part = p_text;
	int colon = type_part.find(":");
	if (colon >= 0) {
		type_part = type_part.substr(0, colon);
	}
	r_hint = PROPERTY_HINT_NONE;
	int slash = type_part.find("/");
	if (slash >= 0) {
		r_hint = type_part.substr(slash + 1).to_int();
		type_part = type_part.substr(0, slash);
	}
	r_type = type_part.is_valid_int() ? type_part.to_int() : -1;
}

Variant _node_to_path(Node *p_from, const Variant &p_value) {
	Node *n = Object::cast_to<Node>(p_value.get_validated_object());
	if (n) {
		return p_from->get_path_to(n);
	}
	return p_value;
}

} // namespace

Array SceneState::_sanitize_node_pinned_properties(Node *p_node) {
	Array pinned = p_node->get_meta("_edit_pinned_properties_", Array());
	if (pinned.is_empty()) {
		return Array();
	}
	HashSet<StringName> storable;
	List<PropertyInfo> plist;
	p_node->get_property_list(&plist);
	for (const PropertyInfo &pi : plist) {
		if (pi.usage & PROPERTY_USAGE_STORAGE) {
			storable.insert(pi.name);
		}
	}
	for (int i = pinned.size() - 1; i >= 0; i--) {
		if (!storable.has(pinned[i])) {
			pinned.remove_at(i);
		}
	}
	if (pinned.is_empty()) {
		p_node->remove_meta("_edit_pinned_properties_");
	}
	return pinned;
}
Error SceneState::_parse_node(Node *p_owner, Node *p_node, int p_parent_idx, PackContext &p_ctx) {
	if (p_node != p_owner && p_node->get_owner() != p_owner && !p_owner->is_editable_instance(p_node->get_owner())) {
		return OK;
	}

	bool is_editable = false;
	if (p_node != p_owner && p_node->is_instance() && p_owner->is_editable_instance(p_node)) {
		editable_instances.push_back(p_owner->get_path_to(p_node));
		is_editable = true;
	} else if (p_node->get_owner() && p_owner->is_ancestor_of(p_node->get_owner()) && p_owner->is_editable_instance(p_node->get_owner())) {
		is_editable = true;
	}

	const bool owned = p_node != p_owner && p_node->get_owner() == p_owner;

	NodeData nd;
	nd.name = p_ctx.name_index(p_node->get_name());
	nd.instance = -1;

	Ref<SceneState> owner_inherited = p_owner->get_scene_inherited_state();
	Node *parent = p_node->get_parent();
	if ((owner_inherited.is_null() && (p_node == p_owner || (owned && (parent == p_owner || (parent && parent->get_owner() == p_owner))))) || p_node == p_owner) {
		nd.index = -1;
	} else {
		nd.index = p_node->get_index(true);
	}
	if (nd.index >= MAX_STORED_INDEX) {
		ERR_FAIL_V_MSG(ERR_OUT_OF_MEMORY, vformat("Node \"%s\" is child number %d of its parent; a scene can store child positions only below %d.", p_node->get_name(), nd.index, (int)MAX_STORED_INDEX));
	}

	bool created_by_owner = true;
	Vector<PackState> states_stack = PropertyUtils::get_node_states_stack(p_node, p_owner, &created_by_owner);

	if (p_node->is_instance() && owned && created_by_owner) {
		if (p_node->get_scene_instance_load_placeholder()) {
			nd.instance = p_ctx.value_index(p_node->get_scene_file_path()) | FLAG_INSTANCE_IS_PLACEHOLDER;
		} else {
			Ref<PackedScene> instance = ResourceLoader::load(p_node->get_scene_file_path());
			if (instance.is_null()) {
				return ERR_CANT_OPEN;
			}
			nd.instance = p_ctx.value_index(instance);
		}
	}

	// Properties.
	{
		List<PropertyInfo> plist;
		p_node->get_property_list(&plist);
		Array pinned = _sanitize_node_pinned_properties(p_node);
		Dictionary missing = p_node->get_meta("_missing_resources", Dictionary());

		for (const PropertyInfo &pi : plist) {
			if (!(pi.usage & PROPERTY_USAGE_STORAGE) && !missing.has(pi.name)) {
				continue;
			}
			if (pi.name == StringName("metadata/_missing_resources")) {
				continue;
			}
			if (!states_stack.is_empty() && (pi.usage & PROPERTY_USAGE_NO_INSTANCE_STATE)) {
				continue;
			}

			StringName name = pi.name;
			Variant value = p_node->get(name);
			bool holds_nodes = false;

			if (pi.type == Variant::OBJECT && pi.hint == PROPERTY_HINT_NODE_TYPE) {
				if (value.get_type() == Variant::OBJECT) {
					if (Node *n = Object::cast_to<Node>(value.get_validated_object())) {
						value = p_node->get_path_to(n);
					}
					holds_nodes = true;
				}
				if (value.get_type() != Variant::NODE_PATH) {
					continue;
				}
			} else if (pi.type == Variant::OBJECT && missing.has(name)) {
				Ref<Resource> res = value;
				if (res.is_null()) {
					value = missing[name];
				}
			} else if (pi.type == Variant::ARRAY && pi.hint == PROPERTY_HINT_TYPE_STRING) {
				int type = -1;
				int hint = 0;
				_parse_type_hint(pi.hint_string, type, hint);
				if (pi.hint_string.contains(":") && type == Variant::OBJECT && hint == PROPERTY_HINT_NODE_TYPE) {
					holds_nodes = true;
					Array src = value;
					Array paths;
					for (int i = 0; i < src.size(); i++) {
						paths.push_back(_node_to_path(p_node, src[i]));
					}
					value = paths;
				}
			} else if (pi.type == Variant::DICTIONARY && pi.hint == PROPERTY_HINT_TYPE_STRING && pi.hint_string.contains(";")) {
				int key_type = -1, key_hint = 0, value_type = -1, value_hint = 0;
				_parse_type_hint(pi.hint_string.get_slicec(';', 0), key_type, key_hint);
				_parse_type_hint(pi.hint_string.get_slicec(';', 1), value_type, value_hint);
				const bool keys_nodes = key_type == Variant::OBJECT && key_hint == PROPERTY_HINT_NODE_TYPE;
				const bool values_nodes = value_type == Variant::OBJECT && value_hint == PROPERTY_HINT_NODE_TYPE;
				if (keys_nodes || values_nodes) {
					holds_nodes = true;
					Dictionary src = value;
					Dictionary paths;
					for (const KeyValue<Variant, Variant> &kv : src) {
						paths[keys_nodes ? _node_to_path(p_node, kv.key) : kv.key] = values_nodes ? _node_to_path(p_node, kv.value) : kv.value;
					}
					value = paths;
				}
			}

			if (!pinned.has(name)) {
				bool valid = false;
				Variant default_value = PropertyUtils::get_property_default_value(p_node, name, &valid, &states_stack, true);
				if (valid && !PropertyUtils::is_property_value_different(p_node, value, default_value)) {
					bool keep = false;
					if (value.get_type() == Variant::ARRAY) {
						keep = has_local_resource(value);
					} else if (value.get_type() == Variant::DICTIONARY) {
						Dictionary d = value;
						keep = has_local_resource(d.values()) || has_local_resource(d.keys());
					}
					if (!keep) {
						continue;
					}
				}
			}

			Property prop;
			prop.name = p_ctx.name_index(name);
			if (holds_nodes) {
				prop.name |= FLAG_PROPERTY_HOLDS_NODES;
			}
			prop.value = p_ctx.value_index(value);
			nd.properties.push_back(prop);
		}
	}

	// Groups.
	{
		List<Node::GroupInfo> groups;
		p_node->get_groups(&groups);
		for (const Node::GroupInfo &gi : groups) {
			if (!gi.persistent) {
				continue;
			}
			bool skip = false;
			for (const PackState &ps : states_stack) {
				if (ps.state->is_node_in_group(ps.node, gi.name)) {
					skip = true;
					break;
				}
			}
			if (!skip) {
				nd.groups.push_back(p_ctx.name_index(gi.name));
			}
		}
	}

	nd.owner = owned ? 0 : -1;

	if (!states_stack.is_empty() || is_editable) {
		nd.type = TYPE_INSTANTIATED;
	} else {
		StringName class_name = p_node->get_class_name();
		if (MissingNode *missing = Object::cast_to<MissingNode>(p_node)) {
			class_name = missing->get_original_class();
		}
		nd.type = p_ctx.name_index(class_name);
	}

	int parent_node = NO_PARENT_STORED;
	if (p_node == p_owner || (owned && created_by_owner) || !nd.properties.is_empty() || !nd.groups.is_empty()) {
		int idx = nodes.size();
		ERR_FAIL_COND_V_MSG(idx > FLAG_MASK, ERR_OUT_OF_MEMORY, "Too many nodes in one scene.");
		p_ctx.node_map[p_node] = idx;

		if (p_parent_idx == NO_PARENT_STORED) {
			nd.parent = FLAG_REF_IS_PATH | p_ctx.path_index(parent);
		} else {
			nd.parent = p_parent_idx;
		}

		int id = p_node->get_unique_scene_id();
		if (p_node == p_owner || (owned && created_by_owner)) {
			while (id == 0 || p_ctx.ids_saved.has(id)) {
				int64_t uid = ResourceUID::get_singleton()->create_id();
				id = int(uint32_t(uid) & 0x7FFFFFFF);
				if (id == 0) {
					id = 1;
				}
			}
			p_node->set_unique_scene_id(id);
		}
		p_ctx.ids_saved.insert(id);
		node_ids.push_back(id);
		nodes.push_back(nd);
		parent_node = idx;
	}

	for (int i = 0; i < p_node->get_child_count(true); i++) {
		Error err = _parse_node(p_owner, p_node->get_child(i, true), parent_node, p_ctx);
		if (err) {
			return err;
		}
	}
	return OK;
}

Error SceneState::_parse_connections(Node *p_owner, Node *p_node, PackContext &p_ctx) {
	if (p_node != p_owner && p_node->get_owner() && p_node->get_owner() != p_owner && !p_owner->is_editable_instance(p_node->get_owner())) {
		return OK;
	}

	List<MethodInfo> signals;
	p_node->get_signal_list(&signals);
	signals.sort();

	for (const MethodInfo &sig : signals) {
		List<Object::Connection> conns;
		p_node->get_signal_connection_list(sig.name, &conns);
		conns.sort();

		for (const Object::Connection &c : conns) {
			if (!(c.flags & Object::CONNECT_PERSIST)) {
				continue;
			}
			Node *target = Object::cast_to<Node>(c.callable.get_object());
			if (!target) {
				continue;
			}

			Vector<Variant> binds;
			int unbinds = 0;
			Callable base_callable;
			if (c.callable.is_custom()) {
				if (CallableCustomBind *ccb = dynamic_cast<CallableCustomBind *>(c.callable.get_custom())) {
					binds = ccb->get_binds();
					unbinds = ccb->get_unbound_arguments_count();
					base_callable = ccb->get_callable();
				} else if (CallableCustomUnbind *ccu = dynamic_cast<CallableCustomUnbind *>(c.callable.get_custom())) {
					ccu->get_bound_arguments(binds);
					unbinds = ccu->get_unbinds();
					base_callable = ccu->get_callable();
				}
			} else {
				base_callable = c.callable;
			}
			const StringName method = base_callable.get_method();

			Node *common_parent = target->find_common_parent_with(p_node);
			ERR_CONTINUE(!common_parent);
			if (common_parent != p_owner && !common_parent->is_instance()) {
				common_parent = common_parent->get_owner();
			}

			bool exists = false;
			for (Node *cp = common_parent; cp && !exists;) {
				Ref<SceneState> ps = cp == p_owner ? cp->get_scene_inherited_state() : cp->get_scene_instance_state();
				if (ps.is_valid() && ps->has_connection(cp->get_path_to(p_node), c.signal.get_name(), cp->get_path_to(target), method)) {
					exists = true;
				}
				if (cp == p_owner) {
					break;
				}
				cp = cp->get_owner();
			}

			for (Node *nl = p_node; nl && !exists; nl = nl->get_owner()) {
				if (nl == p_owner) {
					Ref<SceneState> state = nl->get_scene_inherited_state();
					if (state.is_valid() && state->get_node_count() > 0) {
						int from_node = state->find_node_by_path(nl->get_path_to(p_node));
						int to_node = state->find_node_by_path(nl->get_path_to(target));
						if (from_node >= 0 && to_node >= 0 && state->is_connection(from_node, c.signal.get_name(), to_node, method)) {
							exists = true;
						}
					}
					break;
				}
				if (nl->is_instance()) {
					Ref<SceneState> state = nl->get_scene_instance_state();
					if (state.is_valid() && state->get_node_count() > 0) {
						int from_node = state->find_node_by_path(nl->get_path_to(p_node));
						int to_node = state->find_node_by_path(nl->get_path_to(target));
						if (from_node >= 0 && to_node >= 0 && state->is_connection(from_node, c.signal.get_name(), to_node, method)) {
							exists = true;
						}
					}
				}
			}
			if (exists) {
				continue;
			}

			ConnectionData cd;
			if (const int *idx = p_ctx.node_map.getptr(p_node)) {
				cd.from = *idx;
			} else {
				cd.from = FLAG_REF_IS_PATH | p_ctx.path_index(p_node);
			}
			if (const int *idx = p_ctx.node_map.getptr(target)) {
				cd.to = *idx;
			} else {
				cd.to = FLAG_REF_IS_PATH | p_ctx.path_index(target);
			}
			cd.method = p_ctx.name_index(method);
			cd.signal = p_ctx.name_index(c.signal.get_name());
			cd.flags = c.flags & ~CONNECT_INHERITED;
			cd.unbinds = unbinds;
			for (const Variant &b : binds) {
				cd.binds.push_back(p_ctx.value_index(b));
			}
			connections.push_back(cd);
		}
	}

	for (int i = 0; i < p_node->get_child_count(true); i++) {
		Error err = _parse_connections(p_owner, p_node->get_child(i, true), p_ctx);
		if (err) {
			return err;
		}
	}
	return OK;
}

Error SceneState::pack(Node *p_scene) {
	ERR_FAIL_NULL_V(p_scene, ERR_INVALID_PARAMETER);

	clear();

	PackContext ctx;

	Ref<SceneState> inherited = p_scene->get_scene_inherited_state();
	if (inherited.is_valid()) {
		Ref<PackedScene> base = ResourceLoader::load(inherited->get_path());
		if (base.is_valid()) {
			base_scene_idx = ctx.value_index(base);
		}
	}

	Error err = _parse_node(p_scene, p_scene, -1, ctx);
	if (err) {
		clear();
		ERR_FAIL_V(err);
	}
	err = _parse_connections(p_scene, p_scene, ctx);
	if (err) {
		clear();
		ERR_FAIL_V(err);
	}

	ERR_FAIL_COND_V_MSG(ctx.name_map.size() > NAME_MASK + 1, (clear(), ERR_OUT_OF_MEMORY), "Too many distinct names in one scene.");
	ERR_FAIL_COND_V_MSG(ctx.variant_map.size() > FLAG_MASK + 1, (clear(), ERR_OUT_OF_MEMORY), "Too many distinct values in one scene.");

	names.resize(ctx.name_map.size());
	for (const KeyValue<StringName, int> &E : ctx.name_map) {
		names.write[E.value] = E.key;
	}
	variants.resize(ctx.variant_map.size());
	for (const KeyValue<Variant, int> &E : ctx.variant_map) {
		variants.write[E.value] = E.key;
	}

	node_paths.resize(ctx.nodepath_order.size());
	id_paths.resize(ctx.nodepath_order.size());
	for (int k = 0; k < ctx.nodepath_order.size(); k++) {
		Node *n = ctx.nodepath_order[k];
		node_paths.write[k] = p_scene->get_path_to(n);
		Vector<int> id_path;
		bool reached = false;
		for (Node *cur = n; cur && cur->get_unique_scene_id() != 0; cur = cur->get_owner()) {
			id_path.push_back(cur->get_unique_scene_id());
			if (cur->get_owner() == p_scene) {
				reached = true;
				break;
			}
		}
		if (reached) {
			id_path.reverse();
			id_paths.write[k] = id_path;
		}
	}

	if ((Engine::get_singleton() && Engine::get_singleton()->is_editor_hint())) {
		for (const KeyValue<Node *, int> &E : ctx.node_map) {
			node_path_cache[p_scene->get_path_to(E.key)] = E.value;
		}
	}
	return OK;
}
