#include "scene/property_utils.h"

#include "core/config/engine.h"
#include "core/io/resource_loader.h"
#include "core/io/resource_uid.h"
#include "core/object/script_language.h"
#include "scene/main/node.h"
#include "scene/main/scene_tree.h"
#include "scene/scene_string_names.h"

// A node path stored in a and the path from the object to the node held in b.
static bool path_differs_from_node(const Node *p_node, const Variant &p_path, const Variant &p_held) {
	const Node *target = Object::cast_to<Node>(p_held.get_validated_object());
	if (!target) {
		return true;
	}
	return NodePath(p_path) != p_node->get_path_to(target);
}

bool PropertyUtils::is_property_value_different(const Object *p_object, const Variant &p_a, const Variant &p_b) {
	if (p_a.get_type() == Variant::FLOAT && p_b.get_type() == Variant::FLOAT) {
		const float a = (float)(double)p_a;
		const float b = (float)(double)p_b;
		if (a == b) {
			return false;
		}
		float tolerance = Math::abs(a) * 0.00001f;
		if (tolerance < 0.00001f) {
			tolerance = 0.00001f;
		}
		return Math::abs(a - b) >= tolerance;
	}
	const Node *node = Object::cast_to<Node>(p_object);
	if (node && p_a.get_type() == Variant::NODE_PATH && p_b.get_type() == Variant::OBJECT) {
		if (Object::cast_to<Node>(p_b.get_validated_object())) {
			return path_differs_from_node(node, p_a, p_b);
		}
	}
	if (node && p_a.get_type() == Variant::ARRAY && p_b.get_type() == Variant::ARRAY) {
		const Array a = p_a;
		const Array b = p_b;
		if (!a.is_empty() && a.size() == b.size() && a[0].get_type() == Variant::NODE_PATH && b[0].get_type() == Variant::OBJECT) {
			for (int i = 0; i < a.size(); i++) {
				if (path_differs_from_node(node, a[i], b[i])) {
					return true;
				}
			}
			return false;
		}
	}
	// A null object equals nil.
	const Variant a = (p_a.get_type() == Variant::OBJECT && !p_a.get_validated_object()) ? Variant() : p_a;
	const Variant b = (p_b.get_type() == Variant::OBJECT && !p_b.get_validated_object()) ? Variant() : p_b;
	return a != b;
}

// An indexed sub-property: a name, a slash and decimal digits.
static bool is_indexed_sub_property(const String &p_name) {
	const int slash = p_name.rfind("/");
	if (slash < 0 || slash == p_name.length() - 1) {
		return false;
	}
	for (int i = slash + 1; i < p_name.length(); i++) {
		if (!is_digit(p_name[i])) {
			return false;
		}
	}
	return true;
}

Variant PropertyUtils::get_property_default_value(const Object *p_object, const StringName &p_property, bool *r_is_valid, const Vector<SceneState::PackState> *p_states_stack_cache, bool p_update_exports, const Node *p_owner, bool *r_is_class_default) {
	if (r_is_class_default) {
		*r_is_class_default = false;
	}
	if (r_is_valid) {
		*r_is_valid = false;
	}
	if (!p_states_stack_cache && p_property == CoreStringName(script) && p_object->has_meta(SceneStringName(_custom_type_script))) {
		if (r_is_valid) {
			*r_is_valid = true;
		}
		return get_custom_type_script(p_object);
	}

	Ref<Script> topmost_script;
	if (const Node *node = Object::cast_to<Node>(p_object)) {
		const Vector<SceneState::PackState> states = p_states_stack_cache ? *p_states_stack_cache : get_node_states_stack(node, p_owner);
		for (const SceneState::PackState &ps : states) {
			bool found = false;
			bool holds_nodes = false;
			Variant value = ps.state->get_property_value(ps.node, p_property, found, holds_nodes);
			if (found) {
				if (!holds_nodes) {
					if (r_is_valid) {
						*r_is_valid = true;
					}
					return value;
				}
				if (value.get_type() == Variant::ARRAY) {
					// Stored paths resolved to the nodes they name.
					bool valid = false;
					Array current = p_object->get(p_property, &valid);
					ERR_CONTINUE(!valid);
					const Array stored = value;
					Array resolved = current.duplicate();
					resolved.resize(stored.size());
					for (int i = 0; i < stored.size(); i++) {
						resolved[i] = node->get_node_or_null(NodePath(stored[i]));
					}
					value = resolved;
				} else {
					value = node->get_node_or_null(NodePath(value));
				}
				if (r_is_valid) {
					*r_is_valid = true;
				}
				return value;
			}
			bool script_found = false;
			bool script_holds_nodes = false;
			Ref<Script> ps_script = ps.state->get_property_value(ps.node, CoreStringName(script), script_found, script_holds_nodes);
			if (ps_script.is_valid()) {
				topmost_script = ps_script;
			}
		}
	}

	Ref<Script> script = topmost_script.is_valid() ? topmost_script : Ref<Script>(p_object->get_script());
	if (script.is_valid()) {
		if (p_update_exports && Engine::get_singleton() && Engine::get_singleton()->is_editor_hint()) {
			script->update_exports();
		}
		Variant value;
		if (script->get_property_default_value(p_property, value)) {
			if (r_is_valid) {
				*r_is_valid = true;
			}
			return value;
		}
	}

	if (r_is_class_default) {
		*r_is_class_default = true;
	}
	bool valid = false;
	Variant value = ClassDB::class_get_default_property_value(p_object->get_class_name(), p_property, &valid);
	if (valid) {
		if (r_is_valid) {
			*r_is_valid = true;
		}
		return value;
	}
	if (r_is_valid && is_indexed_sub_property(p_property)) {
		*r_is_valid = true;
	}
	return Variant();
}

// The states of one inheritance chain that hold the node, base-most first.
static bool collect_inheritance_chain(const Ref<SceneState> &p_state, const NodePath &p_path, Vector<SceneState::PackState> &r_states) {
	bool found = false;
	Vector<SceneState::PackState> chain;
	for (Ref<SceneState> state = p_state; state.is_valid(); state = state->get_base_scene_state()) {
		const int node = state->find_node_by_path(p_path);
		if (node >= 0) {
			SceneState::PackState ps;
			ps.state = state;
			ps.node = node;
			chain.push_back(ps);
			found = true;
		}
	}
	for (int i = chain.size() - 1; i >= 0; i--) {
		r_states.push_back(chain[i]);
	}
	return found;
}

Vector<SceneState::PackState> PropertyUtils::get_node_states_stack(const Node *p_node, const Node *p_owner, bool *r_instantiated_by_owner) {
	if (r_instantiated_by_owner) {
		*r_instantiated_by_owner = true;
	}
	Vector<SceneState::PackState> states;
	if (!p_node) {
		return states;
	}
	const Node *owner = p_owner;
	if (!owner && Engine::get_singleton() && Engine::get_singleton()->is_editor_hint() && p_node->is_inside_tree()) {
		owner = p_node->get_tree()->get_edited_scene_root();
	}
	for (const Node *n = p_node; n; n = n->get_owner()) {
		if (n == owner) {
			const Ref<SceneState> inherited = n->get_scene_inherited_state();
			if (inherited.is_valid() && collect_inheritance_chain(inherited, n->get_path_to(p_node), states) && r_instantiated_by_owner) {
				*r_instantiated_by_owner = false;
			}
			break;
		}
		if (n->is_instance()) {
			const Ref<SceneState> instance = n->get_scene_instance_state();
			if (instance.is_valid()) {
				collect_inheritance_chain(instance, n->get_path_to(p_node), states);
			}
		}
	}
	states.reverse();
	return states;
}

Ref<Script> PropertyUtils::get_custom_type_script(const Object *p_object) {
	const Variant meta = p_object->get_meta(SceneStringName(_custom_type_script), Variant());
	if (meta.get_type() == Variant::OBJECT) {
		Ref<Script> script = meta;
		if (script.is_valid()) {
			assign_custom_type_script(const_cast<Object *>(p_object), script);
		}
		return script;
	}
	const String text = meta;
	const ResourceUID::ID id = ResourceUID::get_singleton() ? ResourceUID::get_singleton()->text_to_id(text) : ResourceUID::INVALID_ID;
	if (id == ResourceUID::INVALID_ID || !ResourceUID::get_singleton()->has_id(id)) {
		const_cast<Object *>(p_object)->remove_meta(SceneStringName(_custom_type_script));
		ERR_FAIL_V_MSG(Ref<Script>(), vformat("Invalid custom type script UID: %s. Removing.", text));
	}
	return ResourceLoader::load(ResourceUID::get_singleton()->get_id_path(id));
}

void PropertyUtils::assign_custom_type_script(Object *p_object, const Ref<Script> &p_script) {
	ERR_FAIL_NULL(p_object);
	ERR_FAIL_COND(p_script.is_null());
	const String path = p_script->get_path();
	ERR_FAIL_COND(!path.is_resource_file());
	const ResourceUID::ID uid = ResourceLoader::get_resource_uid(path);
	if (uid != ResourceUID::INVALID_ID) {
		p_object->set_meta(SceneStringName(_custom_type_script), ResourceUID::get_singleton()->id_to_text(uid));
	}
}
