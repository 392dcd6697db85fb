#include "scene/resources/packed_scene.h"

#include "core/config/engine.h"
#include "core/error/error_macros.h"
#include "core/io/missing_resource.h"
#include "core/io/resource_loader.h"
#include "core/object/class_db.h"
#include "core/object/script_language.h"
#include "scene/main/instance_placeholder.h"
#include "scene/main/missing_node.h"
#include "scene/main/node.h"

namespace {
const uint32_t CONNECT_INHERITED = 32;

Node *_find_node_by_id(Node *p_owner, Node *p_node, int p_id) {
	if ((p_node == p_owner || p_node->get_owner() == p_owner) && p_node->get_unique_scene_id() == p_id) {
		return p_node;
	}
	for (int i = 0; i < p_node->get_child_count(true); i++) {
		if (Node *found = _find_node_by_id(p_owner, p_node->get_child(i, true), p_id)) {
			return found;
		}
	}
	return nullptr;
}

// A recording MissingNode standing in for a node that cannot be made.
MissingNode *_make_missing_node(const String &p_class, const String &p_scene) {
	MissingNode *n = memnew(MissingNode);
	if (!p_class.is_empty()) {
		n->set_original_class(p_class);
	}
	if (!p_scene.is_empty()) {
		n->set_original_scene(p_scene);
	}
	n->set_recording_properties(true);
	return n;
}

PackedScene::GenEditState _sub_mode(SceneState::GenEditState p_mode) {
	return p_mode == SceneState::GEN_EDIT_STATE_DISABLED ? PackedScene::GEN_EDIT_STATE_DISABLED : PackedScene::GEN_EDIT_STATE_INSTANCE;
}
} // namespace

struct SceneState::InstantiateContext {
	Vector<Node *> created;
	Node *pending = nullptr; // made for the current record, not yet stored
	LocalVector<DeferredNodePathProperties> deferred;
	LocalResourceMap resources_local_to_scene;
	Vector<Node *> stray;
	bool build_path_cache = false;
	bool recovery_warned = false;
	Vector<StringName> pending_meta_removals;

	// Frees what a failed instantiation made: every node without a parent.
	void free_all() {
		Vector<Node *> roots;
		auto add_root = [&](Node *p_node) {
			if (p_node && !p_node->get_parent() && !roots.has(p_node)) {
				roots.push_back(p_node);
			}
		};
		for (Node *n : created) {
			add_root(n);
		}
		for (Node *n : stray) {
			add_root(n);
		}
		add_root(pending);
		for (Node *n : roots) {
			memdelete(n);
		}
		created.clear();
		stray.clear();
		pending = nullptr;
	}
};

static Variant _make_local_resource(const Variant &p_value, bool p_instantiated_record, SceneState::LocalResourceMap &p_map, Node *p_node, const StringName &p_property, int p_i, const Vector<Node *> &p_created, SceneState::GenEditState p_mode) {
	Ref<Resource> res = p_value;
	if (res.is_null() || !res->is_local_to_scene()) {
		return p_value;
	}
	Node *scene_root = p_node;
	if (p_i != 0 && !p_node->is_instance()) {
		scene_root = p_node->get_owner() ? p_node->get_owner() : (p_created.is_empty() ? p_node : p_created[0]);
	}
	if (p_instantiated_record) {
		return SceneState::get_remap_resource(res, p_map, p_node->get(p_property), scene_root);
	}
	SceneState::ResourceRemap &remap = p_map[scene_root];
	if (const Ref<Resource> *mapped = remap.getptr(res)) {
		return *mapped;
	}
	if (p_mode == SceneState::GEN_EDIT_STATE_MAIN) {
		res->configure_for_local_scene(scene_root, remap);
		remap[res] = res;
		return res;
	}
	Ref<Resource> copy = res->duplicate_for_local_scene(scene_root, remap);
	remap[res] = copy;
	return copy;
}

static void _setup_resources_in_array(Array &r_array, bool p_instantiated_record, SceneState::LocalResourceMap &p_map, Node *p_node, const StringName &p_property, int p_i, const Vector<Node *> &p_created, SceneState::GenEditState p_mode) {
	for (int i = 0; i < r_array.size(); i++) {
		if (r_array[i].get_type() == Variant::OBJECT) {
			r_array[i] = _make_local_resource(r_array[i], p_instantiated_record, p_map, p_node, p_property, p_i, p_created, p_mode);
		}
	}
}

static void _setup_resources_in_dictionary(Dictionary &r_dict, bool p_instantiated_record, SceneState::LocalResourceMap &p_map, Node *p_node, const StringName &p_property, int p_i, const Vector<Node *> &p_created, SceneState::GenEditState p_mode) {
	if (!SceneState::has_local_resource(r_dict.values()) && !SceneState::has_local_resource(r_dict.keys())) {
		return;
	}
	Array keys = r_dict.keys().duplicate(true);
	Array values = r_dict.values().duplicate(true);
	_setup_resources_in_array(keys, p_instantiated_record, p_map, p_node, p_property, p_i, p_created, p_mode);
	_setup_resources_in_array(values, p_instantiated_record, p_map, p_node, p_property, p_i, p_created, p_mode);
	r_dict.clear();
	for (int i = 0; i < keys.size(); i++) {
		r_dict[keys[i]] = values[i];
	}
}

Ref<Resource> SceneState::get_remap_resource(const Ref<Resource> &p_resource, LocalResourceMap &p_remap, const Ref<Resource> &p_fallback, Node *p_for_scene) {
	ERR_FAIL_COND_V(p_resource.is_null(), Ref<Resource>());

	ResourceRemap &remap = p_remap[p_for_scene];
	if (const Ref<Resource> *mapped = remap.getptr(p_resource)) {
		return *mapped;
	}

	bool usable = p_fallback.is_valid() && p_fallback->is_local_to_scene() && p_fallback->get_class() == p_resource->get_class();
	if (usable) {
		for (const KeyValue<Ref<Resource>, Ref<Resource>> &E : remap) {
			if (E.value == p_fallback) {
				usable = false;
				break;
			}
		}
	}

	if (usable) {
		p_fallback->reset_state();
		List<PropertyInfo> plist;
		p_resource->get_property_list(&plist);
		for (const PropertyInfo &pi : plist) {
			if (!(pi.usage & PROPERTY_USAGE_STORAGE) || pi.name == StringName("resource_path")) {
				continue;
			}
			Variant value = p_resource->get(pi.name);
			Ref<Resource> sub = value;
			if (sub.is_valid() && sub->is_local_to_scene()) {
				Ref<Resource> sub_fallback = p_fallback->get(pi.name);
				value = get_remap_resource(sub, p_remap, sub_fallback, p_fallback->get_local_scene());
			}
			p_fallback->set(pi.name, value);
		}
		p_remap[p_for_scene][p_resource] = p_fallback;
		return p_fallback;
	}

	Ref<Resource> copy = p_resource->duplicate_for_local_scene(p_for_scene, remap);
	remap[p_resource] = copy;
	return copy;
}

Node *SceneState::_recover_node_path_index(Node *p_root, int p_path_index) const {
	if (p_path_index < 0 || p_path_index >= id_paths.size()) {
		return nullptr;
	}
	const Vector<int> &id_path = id_paths[p_path_index];
	if (id_path.is_empty()) {
		return nullptr;
	}
	Ref<SceneState> state = const_cast<SceneState *>(this);
	Vector<StringName> path_names;
	for (int k = 0; k < id_path.size(); k++) {
		int pos = state->node_ids.find(id_path[k]);
		// Follow the base scenes until one holds the id; bounded against cycles.
		for (int depth = 0; pos < 0 && depth < 1024; depth++) {
			if (state->base_scene_idx < 0 || state->base_scene_idx >= state->variants.size()) {
				return nullptr;
			}
			Ref<PackedScene> base = state->variants[state->base_scene_idx];
			if (base.is_null() || base->get_state().is_null()) {
				return nullptr;
			}
			state = base->get_state();
			pos = state->node_ids.find(id_path[k]);
		}
		if (pos < 0) {
			return nullptr;
		}
		ERR_FAIL_COND_V(pos >= state->nodes.size(), nullptr);
		NodePath np = state->get_node_path(pos);
		for (int j = 0; j < np.get_name_count(); j++) {
			if (np.get_name(j) != StringName(".")) {
				path_names.push_back(np.get_name(j));
			}
		}
		if (k < id_path.size() - 1) {
			int inst = state->nodes[pos].instance;
			ERR_FAIL_COND_V(inst < 0, nullptr);
			ERR_FAIL_COND_V(inst & FLAG_INSTANCE_IS_PLACEHOLDER, nullptr);
			ERR_FAIL_INDEX_V(inst & FLAG_MASK, state->variants.size(), nullptr);
			Ref<PackedScene> ps = state->variants[inst & FLAG_MASK];
			ERR_FAIL_COND_V(ps.is_null(), nullptr);
			state = ps->get_state();
		}
	}
	if (path_names.is_empty()) {
		return p_root;
	}
	return p_root->get_node_or_null(NodePath(path_names, false));
}

// The node a parent, owner or connection end refers to. r_valid turns
// false when an index is out of range (a damaged state).
Node *SceneState::_resolve_ref(Node *p_root, int p_ref, const Vector<Node *> &p_created, bool &r_valid) const {
	r_valid = true;
	if (p_ref & FLAG_REF_IS_PATH) {
		int pi = p_ref & FLAG_MASK;
		if (pi >= node_paths.size()) {
			r_valid = false;
			ERR_FAIL_INDEX_V(pi, node_paths.size(), nullptr);
		}
		Node *n = p_root ? p_root->get_node_or_null(node_paths[pi]) : nullptr;
		if (!n && p_root) {
			n = _recover_node_path_index(p_root, pi);
		}
		return n;
	}
	if (p_ref < 0 || p_ref >= p_created.size()) {
		r_valid = false;
		ERR_FAIL_INDEX_V(p_ref, p_created.size(), nullptr);
	}
	return p_created[p_ref];
}

Node *SceneState::instantiate(GenEditState p_edit_state) const {
	// Scenes that instance each other in a loop would recurse without end.
	static thread_local int depth = 0;
	ERR_FAIL_COND_V_MSG(depth >= 256, nullptr, vformat("Scene \"%s\" instances scenes nested too deeply; it may instance itself.", path));
	depth++;
	InstantiateContext ctx;
	Node *ret = _instantiate(p_edit_state, ctx);
	depth--;
	if (!ret) {
		ctx.free_all();
	}
	return ret;
}

#define FAIL_INSTANTIATE(m_cond, m_msg) \
	if (unlikely(m_cond)) {             \
		ERR_PRINT(m_msg);               \
		return nullptr;                 \
	}

Node *SceneState::_instantiate(GenEditState p_edit_state, InstantiateContext &p_ctx) const {
	const int nc = nodes.size();
	ERR_FAIL_COND_V_MSG(nc == 0, nullptr, vformat("Failed to instantiate scene state of \"%s\", node count is 0. Make sure the PackedScene resource is valid.", path));

	const bool editor = (Engine::get_singleton() && Engine::get_singleton()->is_editor_hint());
	const int name_count = names.size();
	const int variant_count = variants.size();
	p_ctx.build_path_cache = p_edit_state != GEN_EDIT_STATE_DISABLED && node_path_cache.is_empty();
	p_ctx.created.resize(nc);
	for (int i = 0; i < nc; i++) {
		p_ctx.created.write[i] = nullptr;
	}

	for (int i = 0; i < nc; i++) {
		const NodeData &n = nodes[i];
		FAIL_INSTANTIATE(n.name < 0 || n.name >= name_count, vformat("Invalid scene: node %d has a name index out of range.", i));
		const StringName &node_name = names[n.name];

		Node *parent = nullptr;
		String old_parent_path;
		if (i > 0) {
			FAIL_INSTANTIATE(n.parent == -1, vformat("Invalid scene: node %s does not specify its parent node.", node_name));
			if (n.parent != NO_PARENT_STORED) {
				if (n.parent & FLAG_REF_IS_PATH) {
					bool valid = true;
					parent = _resolve_ref(p_ctx.created[0], n.parent, p_ctx.created, valid);
					if (!valid) {
						return nullptr;
					}
					if (!parent) {
						String stored = node_paths[n.parent & FLAG_MASK];
						WARN_PRINT(String("Parent path '") + stored + "' for node '" + String(node_name) + "' has vanished when instantiating: '" + path + "'.");
						old_parent_path = stored.trim_prefix("./").replace_char('/', '@');
						parent = p_ctx.created[0];
					}
				} else {
					FAIL_INSTANTIATE(n.parent < 0 || n.parent >= i, vformat("Invalid scene: node %s has a parent index out of range.", node_name));
					parent = p_ctx.created[n.parent];
				}
			}
		} else {
			FAIL_INSTANTIATE(n.parent != -1 && n.parent != NO_PARENT_STORED, vformat("Invalid scene: root node %s cannot specify a parent node.", node_name));
			FAIL_INSTANTIATE(n.type == TYPE_INSTANTIATED && base_scene_idx < 0, vformat("Invalid scene: root node %s in an instance, but there's no base scene.", node_name));
		}

		Node *node = nullptr;
		bool is_inherited_root = false;
		bool is_load_placeholder = false;
		MissingNode *missing_node = nullptr;

		if (i == 0 && base_scene_idx >= 0) {
			FAIL_INSTANTIATE(base_scene_idx >= variant_count, "Invalid scene: the base scene index is out of range.");
			Ref<PackedScene> sdata = variants[base_scene_idx];
			FAIL_INSTANTIATE(sdata.is_null(), "Invalid scene: the base scene is not a scene.");
			FAIL_INSTANTIATE(sdata->get_state().ptr() == this, "Invalid scene: the scene inherits from itself.");
			node = sdata->instantiate(_sub_mode(p_edit_state));
			FAIL_INSTANTIATE(!node, "Invalid scene: the base scene could not be instantiated.");
			if (p_edit_state != GEN_EDIT_STATE_DISABLED) {
				node->set_scene_inherited_state(sdata->get_state());
			}
			is_inherited_root = true;
		} else if (n.instance >= 0) {
			const int vi = n.instance & FLAG_MASK;
			FAIL_INSTANTIATE(vi >= variant_count, vformat("Invalid scene: node %s has an instance index out of range.", node_name));
			if (n.instance & FLAG_INSTANCE_IS_PLACEHOLDER) {
				const String scene_path = variants[vi];
				if (disable_placeholders) {
					Ref<PackedScene> sdata = ResourceLoader::load(scene_path, "PackedScene");
					if (sdata.is_valid()) {
						node = sdata->instantiate(_sub_mode(p_edit_state));
						FAIL_INSTANTIATE(!node, vformat("Failed to load scene dependency: \"%s\". Make sure the required scene is valid.", scene_path));
					} else if (ResourceLoader::is_creating_missing_resources_if_class_unavailable_enabled()) {
						missing_node = _make_missing_node(String(), scene_path);
						node = missing_node;
					} else {
						FAIL_INSTANTIATE(true, "Placeholder scene is missing.");
					}
				} else {
					InstancePlaceholder *ip = memnew(InstancePlaceholder);
					ip->set_instance_path(scene_path);
					// As an instance root it packs back to the same placeholder.
					ip->set_scene_file_path(scene_path);
					node = ip;
				}
				is_load_placeholder = true;
				node->set_scene_instance_load_placeholder(true);
			} else {
				Ref<PackedScene> sdata = variants[vi];
				if (sdata.is_valid()) {
					FAIL_INSTANTIATE(sdata->get_state().ptr() == this, "Invalid scene: the scene instances itself.");
					node = sdata->instantiate(_sub_mode(p_edit_state));
					FAIL_INSTANTIATE(!node, vformat("Failed to load scene dependency: \"%s\". Make sure the required scene is valid.", sdata->get_path()));
				} else {
					String load_path;
					if (Object *obj = variants[vi].get_validated_object()) {
						load_path = obj->get_meta("__load_path__", "");
					}
					if (ResourceLoader::is_creating_missing_resources_if_class_unavailable_enabled()) {
						missing_node = _make_missing_node(String(), load_path);
						node = missing_node;
					} else {
						FAIL_INSTANTIATE(true, "Scene instance is missing.");
					}
				}
			}
		} else if (n.type == TYPE_INSTANTIATED) {
			if (parent) {
				node = parent->_get_child_by_name(node_name);
				if (i < node_ids.size()) {
					const int id = node_ids[i];
					if (node && node->get_unique_scene_id() != id) {
						const_cast<SceneState *>(this)->node_ids.write[i] = node->get_unique_scene_id();
					} else if (!node && id != 0) {
						if (!p_ctx.recovery_warned) {
							p_ctx.recovery_warned = true;
							WARN_PRINT(vformat("%sA node in the scene this one inherits from has been removed or moved, so a recovery process needs to take place. Please re-save this scene to avoid the cost of this process next time.", path.is_empty() ? String() : path + ": "));
						}
						Node *base = parent;
						while (base != p_ctx.created[0] && !base->is_instance() && base->get_parent()) {
							base = base->get_parent();
						}
						node = _find_node_by_id(base, base, id);
					}
				}
				if (!node) {
					WARN_PRINT(String("Node '") + String(p_ctx.created[0]->get_path_to(parent)) + "/" + String(node_name) + "' was modified from inside an instance, but it has vanished.");
				}
			}
		} else {
			FAIL_INSTANTIATE(n.type < 0 || n.type >= name_count, vformat("Invalid scene: node %s has a type index out of range.", node_name));
			const StringName &type = names[n.type];
			Object *obj = ClassDB::instantiate(type);
			node = Object::cast_to<Node>(obj);
			if (!node) {
				if (obj) {
					memdelete(obj);
				}
				if (ResourceLoader::is_creating_missing_resources_if_class_unavailable_enabled()) {
					missing_node = _make_missing_node(type, String());
					node = missing_node;
				} else {
					WARN_PRINT(vformat("Node %s of type %s cannot be created. A placeholder will be created instead.", node_name, type));
					StringName fallback = "Node";
					static const char *const spatial[] = { "Control", "Node2D", "Node3D" };
					for (const char *cls : spatial) {
						if (parent && ClassDB::class_exists(cls) && parent->is_class(cls)) {
							fallback = cls;
							break;
						}
					}
					node = Object::cast_to<Node>(ClassDB::instantiate(fallback));
					if (!node) {
						node = memnew(Node);
					}
				}
			}
		}

		p_ctx.pending = node;

		if (node) {
			if (i < node_ids.size()) {
				node->set_unique_scene_id(node_ids[i]);
			}

			Dictionary missing_resources;
			for (const Property &prop : n.properties) {
				FAIL_INSTANTIATE(prop.value < 0 || prop.value >= variant_count, vformat("Invalid scene: node %s has a property value index out of range.", node_name));
				const int pname = prop.name & FLAG_PROP_NAME_MASK;
				FAIL_INSTANTIATE(pname < 0 || pname >= name_count, vformat("Invalid scene: node %s has a property name index out of range.", node_name));
				const StringName &prop_name = names[pname];

				if (prop.name & FLAG_PROPERTY_HOLDS_NODES) {
					if (editor || !is_load_placeholder) {
						DeferredNodePathProperties dnp;
						dnp.base = node->get_instance_id();
						dnp.property = prop_name;
						dnp.value = variants[prop.value];
						p_ctx.deferred.push_back(dnp);
					} else {
						node->set(prop_name, variants[prop.value]);
					}
					continue;
				}

				if (prop_name == CoreStringName(script)) {
					List<Pair<StringName, Variant>> old_state;
					if (node->get_script_instance()) {
						node->get_script_instance()->get_property_state(old_state);
					}
					Ref<Script> scr = variants[prop.value];
					if (scr.is_valid() && scr->is_abstract()) {
						if (scr->get_global_name() == StringName()) {
							ERR_PRINT(vformat("Node \"%s\" previously had a script, but that script is now abstract. Please assign a different script (right-click -> Attach Script...) or change the node to a different type (right-click -> Change Type...) to fix this, then re-save the scene.", node_name));
						} else {
							ERR_PRINT(vformat("Node \"%s\" previously had a class of type \"%s\", but that class is now abstract. Please assign a different script (right-click -> Attach Script...) or change the node to a different type (right-click -> Change Type...) to fix this, then re-save the scene.", node_name, scr->get_global_name()));
						}
						node->remove_meta("_custom_type_script");
					} else {
						node->set_script(variants[prop.value]);
					}
					for (const Pair<StringName, Variant> &E : old_state) {
						node->set(E.first, E.second);
					}
					continue;
				}

				Variant value = variants[prop.value];
				if (value.get_type() == Variant::OBJECT) {
					value = _make_local_resource(value, n.type == TYPE_INSTANTIATED, p_ctx.resources_local_to_scene, node, prop_name, i, p_ctx.created, p_edit_state);
				} else if (is_inherited_root) {
					value = value.duplicate(true);
				}

				if (value.get_type() == Variant::ARRAY) {
					Array set_array = value;
					bool valid = false;
					Variant current = node->get(prop_name, &valid);
					if (valid && current.get_type() == Variant::ARRAY) {
						Array current_array = current;
						if (set_array.is_same_typed(current_array)) {
							set_array = set_array.duplicate();
						} else {
							set_array = Array(set_array, current_array.get_typed_builtin(), current_array.get_typed_class_name(), current_array.get_typed_script());
						}
					}
					_setup_resources_in_array(set_array, n.type == TYPE_INSTANTIATED, p_ctx.resources_local_to_scene, node, prop_name, i, p_ctx.created, p_edit_state);
					value = set_array;
				} else if (value.get_type() == Variant::DICTIONARY) {
					Dictionary set_dict = value;
					bool valid = false;
					Variant current = node->get(prop_name, &valid);
					if (valid && current.get_type() == Variant::DICTIONARY) {
						Dictionary cd = current;
						if (set_dict.is_same_typed(cd)) {
							set_dict = set_dict.duplicate();
						} else {
							set_dict = Dictionary(set_dict, cd.get_typed_key_builtin(), cd.get_typed_key_class_name(), cd.get_typed_key_script(), cd.get_typed_value_builtin(), cd.get_typed_value_class_name(), cd.get_typed_value_script());
						}
					}
					_setup_resources_in_dictionary(set_dict, n.type == TYPE_INSTANTIATED, p_ctx.resources_local_to_scene, node, prop_name, i, p_ctx.created, p_edit_state);
					value = set_dict;
				}

				if (ResourceLoader::is_creating_missing_resources_if_class_unavailable_enabled() && value.get_type() == Variant::OBJECT && Object::cast_to<MissingResource>(value.get_validated_object())) {
					missing_resources[prop_name] = value;
					continue;
				}
				node->set(prop_name, value);
			}
			if (!missing_resources.is_empty()) {
				node->set_meta("_missing_resources", missing_resources);
			}

			for (int g : n.groups) {
				FAIL_INSTANTIATE(g < 0 || g >= name_count, vformat("Invalid scene: node %s has a group index out of range.", node_name));
				node->add_to_group(names[g], true);
			}

			if (n.instance >= 0 || n.type != TYPE_INSTANTIATED || i == 0) {
				if (i > 0) {
					if (parent) {
						Node *existing = editor ? parent->_get_child_by_name(node_name) : nullptr;
						if (existing && existing != node) {
							if (instantiation_warning_notify) {
								instantiation_warning_notify(vformat(String("An incoming node's name clashes with %s already in the scene (presumably, from a more nested instance).\nThe less nested node will be renamed. Please fix and re-save the scene."), String(p_ctx.created[0]->get_path_to(existing))));
							}
							node->set_name(node_name);
							parent->add_child(node, true);
						} else if (!node->get_parent()) {
							// A node whose parent vanished is named after the lost path.
							const StringName place_name = old_parent_path.is_empty() ? node_name : StringName(old_parent_path + "#" + String(node_name));
							parent->_add_child_nocheck(node, place_name);
						}
						if (n.index >= 0 && n.index < parent->get_child_count(true) - 1) {
							parent->move_child(node, n.index);
						}
					} else {
						p_ctx.stray.push_back(node);
					}
				} else {
					if (editor) {
						node->set_name(node_name);
					} else {
						node->_set_name_nocheck(node_name);
					}
				}
			}

			if (!old_parent_path.is_empty() && node->get_parent() != parent) {
				node->set_name(old_parent_path + "#" + String(node_name));
			}

			if (n.owner >= 0 && n.owner != NO_PARENT_STORED) {
				bool valid = true;
				Node *owner = nullptr;
				if (n.owner & FLAG_REF_IS_PATH) {
					owner = _resolve_ref(p_ctx.created[0], n.owner, p_ctx.created, valid);
				} else {
					FAIL_INSTANTIATE(n.owner >= i && !(i == 0 && n.owner == 0), vformat("Invalid scene: node %s has an owner index out of range.", node_name));
					owner = p_ctx.created[n.owner];
				}
				if (!valid) {
					return nullptr;
				}
				if (owner && owner != node && owner->is_ancestor_of(node)) {
					node->set_owner(owner);
				}
			}

			if (p_edit_state == GEN_EDIT_STATE_MAIN) {
				_sanitize_node_pinned_properties(node);
			} else if (node->has_meta("_edit_pinned_properties_")) {
				node->remove_meta("_edit_pinned_properties_");
			}
		}

		if (missing_node) {
			missing_node->set_recording_properties(false);
		}

		p_ctx.created.write[i] = node;
		p_ctx.pending = nullptr;
		if (p_ctx.build_path_cache && p_ctx.created[0] && node) {
			node_path_cache[p_ctx.created[0]->get_path_to(node)] = i;
		}
	}

	Node *root = p_ctx.created[0];

	for (const DeferredNodePathProperties &dnp : p_ctx.deferred) {
		Node *base = Object::cast_to<Node>(ObjectDB::get_instance(dnp.base));
		if (!base) {
			ERR_PRINT(vformat("Failed to set deferred property '%s' as the base node disappeared.", dnp.property));
			continue;
		}
		if (dnp.value.get_type() == Variant::ARRAY) {
			Array paths = dnp.value;
			bool valid = false;
			Array current = base->get(dnp.property, &valid);
			if (!valid) {
				ERR_PRINT(vformat("Failed to get property '%s' from node '%s'.", dnp.property, base->get_name()));
				continue;
			}
			current = current.duplicate();
			current.resize(paths.size());
			for (int i = 0; i < paths.size(); i++) {
				current[i] = base->get_node_or_null(paths[i]);
			}
			base->set(dnp.property, current);
		} else if (dnp.value.get_type() == Variant::DICTIONARY) {
			Dictionary paths = dnp.value;
			bool valid = false;
			Dictionary current = base->get(dnp.property, &valid);
			if (!valid) {
				ERR_PRINT(vformat("Failed to get property '%s' from node '%s'.", dnp.property, base->get_name()));
				continue;
			}
			current = current.duplicate();
			const bool keys_nodes = current.get_typed_key_builtin() == Variant::OBJECT && ClassDB::is_parent_class(current.get_typed_key_class_name(), "Node");
			const bool values_nodes = current.get_typed_value_builtin() == Variant::OBJECT && ClassDB::is_parent_class(current.get_typed_value_class_name(), "Node");
			for (const KeyValue<Variant, Variant> &kv : paths) {
				Variant key = keys_nodes ? Variant(base->get_node_or_null(kv.key)) : kv.key;
				Variant value = values_nodes ? Variant(base->get_node_or_null(kv.value)) : kv.value;
				current[key] = value;
			}
			base->set(dnp.property, current);
		} else {
			base->set(dnp.property, base->get_node_or_null(dnp.value));
		}
	}

	for (KeyValue<Node *, ResourceRemap> &E : p_ctx.resources_local_to_scene) {
		for (KeyValue<Ref<Resource>, Ref<Resource>> &R : E.value) {
			if (R.value.is_valid()) {
				R.value->setup_local_to_scene();
			}
		}
	}

	for (const ConnectionData &c : connections) {
		bool valid = true;
		Node *cfrom = _resolve_ref(root, c.from, p_ctx.created, valid);
		if (!valid) {
			return nullptr;
		}
		Node *cto = _resolve_ref(root, c.to, p_ctx.created, valid);
		if (!valid) {
			return nullptr;
		}
		FAIL_INSTANTIATE(c.signal < 0 || c.signal >= name_count || c.method < 0 || c.method >= name_count, "Invalid scene: a connection has a name index out of range.");
		if (!cfrom || !cto) {
			continue;
		}
		Callable callable(cto, names[c.method]);
		if (!c.binds.is_empty()) {
			Array binds;
			for (int b : c.binds) {
				FAIL_INSTANTIATE(b < 0 || b >= variant_count, "Invalid scene: a connection has a bind index out of range.");
				binds.push_back(variants[b]);
			}
			callable = callable.bindv(binds);
		}
		if (c.unbinds > 0) {
			callable = callable.unbind(c.unbinds);
		}
		uint32_t flags = uint32_t(c.flags) | Object::CONNECT_PERSIST;
		if (p_edit_state != GEN_EDIT_STATE_MAIN) {
			flags |= CONNECT_INHERITED;
		}
		cfrom->connect(names[c.signal], callable, flags);
	}

	for (Node *n : p_ctx.stray) {
		memdelete(n);
	}
	p_ctx.stray.clear();

	for (const NodePath &ep : editable_instances) {
		if (Node *ei = root->get_node_or_null(ep)) {
			root->set_editable_instance(ei, true);
		}
	}

	return root;
}
