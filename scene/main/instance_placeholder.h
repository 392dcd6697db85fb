#pragma once

#include "scene/main/node.h"

class PackedScene;

// Stands in the tree for a sub-scene that is instantiated on demand, keeping
// the properties the scene stores for it.
class InstancePlaceholder : public Node {
	GDCLASS(InstancePlaceholder, Node);

	String path;

protected:
	struct PropSet {
		StringName name;
		Variant value;
	};

	List<PropSet> stored_values;

	bool _set_value_on_instance(InstancePlaceholder *p_placeholder, Node *p_instance, const PropSet &p_set);
	Node *_try_get_node(Node *p_root_node, const NodePath &p_path) const;

	bool _set(const StringName &p_name, const Variant &p_value);
	bool _get(const StringName &p_name, Variant &r_ret) const;
	void _get_property_list(List<PropertyInfo> *p_list) const;

	static void _bind_methods();

public:
	Dictionary get_stored_values(bool p_with_order = false);

	void set_instance_path(const String &p_name);
	String get_instance_path() const;

	Node *create_instance(bool p_replace = false, const Ref<PackedScene> &p_custom_scene = Ref<PackedScene>());
};
