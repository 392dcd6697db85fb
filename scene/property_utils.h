#pragma once

#include "core/object/object.h"
#include "core/variant/variant.h"
#include "scene/resources/packed_scene.h"

class Node;
class Script;

// Defaults of properties at a given place (the scenes a node comes from, its
// script, its class) and the saving comparison of values.
class PropertyUtils {
public:
	static bool is_property_value_different(const Object *p_object, const Variant &p_a, const Variant &p_b);
	static Variant get_property_default_value(const Object *p_object, const StringName &p_property, bool *r_is_valid = nullptr, const Vector<SceneState::PackState> *p_states_stack_cache = nullptr, bool p_update_exports = false, const Node *p_owner = nullptr, bool *r_is_class_default = nullptr);
	static Vector<SceneState::PackState> get_node_states_stack(const Node *p_node, const Node *p_owner = nullptr, bool *r_instantiated_by_owner = nullptr);
	static Ref<Script> get_custom_type_script(const Object *p_object);
	static void assign_custom_type_script(Object *p_object, const Ref<Script> &p_script);
};
