#include "scene/main/instance_placeholder.h"

#include "core/io/resource_loader.h"
#include "core/object/class_db.h"
#include "scene/resources/packed_scene.h"

bool InstancePlaceholder::_set(const StringName &p_name, const Variant &p_value) {
	PropSet ps;
	ps.name = p_name;
	ps.value = p_value;
	stored_values.push_back(ps);
	return true;
}

bool InstancePlaceholder::_get(const StringName &p_name, Variant &r_ret) const {
	for (const PropSet &E : stored_values) {
		if (E.name == p_name) {
			r_ret = E.value;
			return true;
		}
	}
	return false;
}

void InstancePlaceholder::_get_property_list(List<PropertyInfo> *p_list) const {
	for (const PropSet &E : stored_values) {
		PropertyInfo pi;
		pi.name = E.name;
		pi.type = E.value.get_type();
		pi.usage = PROPERTY_USAGE_STORAGE;

		p_list->push_back(pi);
	}
}

void InstancePlaceholder::set_instance_path(const String &p_name) {
	path = p_name;
}

String InstancePlaceholder::get_instance_path() const {
	return path;
}

Node *InstancePlaceholder::create_instance(bool p_replace, const Ref<PackedScene> &p_custom_scene) {
	ERR_FAIL_COND_V(!is_inside_tree(), nullptr);

	Node *base = get_parent();
	if (!base) {
		return nullptr;
	}

	Ref<PackedScene> ps;
	if (p_custom_scene.is_valid()) {
		ps = p_custom_scene;
	} else {
		ps = ResourceLoader::load(path, "PackedScene");
	}

	if (ps.is_null()) {
		return nullptr;
	}
	Node *instance = ps->instantiate();
	if (!instance) {
		return nullptr;
	}
	instance->set_name(get_name());
	instance->set_multiplayer_authority(get_multiplayer_authority());
	const int pos = get_index(true);

	for (const PropSet &E : stored_values) {
		_set_value_on_instance(this, instance, E);
	}

	if (p_replace) {
		queue_free();
		base->remove_child(this);
	}

	base->add_child(instance);
	base->move_child(instance, pos);

	return instance;
}

// Applies one stored property; node paths resolve first inside the new
// instance, then relative to the placeholder.
bool InstancePlaceholder::_set_value_on_instance(InstancePlaceholder *p_placeholder, Node *p_instance, const PropSet &p_set) {
	bool is_valid = false;

	const Variant current = p_instance->get(p_set.name, &is_valid);
	if (!is_valid) {
		// Not a property of the instance: its script or hooks may still take it.
		p_instance->set(p_set.name, p_set.value, &is_valid);
		return is_valid;
	}

	is_valid = false;
	const Variant::Type current_type = current.get_type();
	const Variant::Type placeholder_type = p_set.value.get_type();

	bool convert_array = false;
	if (current_type == Variant::ARRAY && placeholder_type == Variant::ARRAY) {
		const Array current_array = current;
		const Array placeholder_array = p_set.value;
		if (current_array.is_same_typed(placeholder_array)) {
			p_instance->set(p_set.name, p_set.value, &is_valid);
			if (is_valid) {
				return true;
			}
			WARN_PRINT(vformat("Array Property '%s' with type '%s' could not be set when creating instance of '%s'.", p_set.name, Variant::get_type_name(Variant::Type(current_array.get_typed_builtin())), p_placeholder->get_name()));
		}
		convert_array = true;
	} else if (current_type == placeholder_type) {
		p_instance->set(p_set.name, p_set.value, &is_valid);
		if (!is_valid) {
			WARN_PRINT(vformat("Property '%s' with type '%s' could not be set when creating instance of '%s'.", p_set.name, Variant::get_type_name(current_type), p_placeholder->get_name()));
		}
		return is_valid;
	}

	// The types differ, or an array needs converting.
	if (!convert_array && current_type == Variant::ARRAY) {
		convert_array = true;
	}
	switch (convert_array ? Variant::ARRAY : current_type) {
		case Variant::NIL: {
			Ref<Resource> resource = p_set.value;
			if (placeholder_type == Variant::NODE_PATH || resource.is_valid()) {
				// Nothing there yet: try the value as it is, then as a node path.
				p_instance->set(p_set.name, p_set.value, &is_valid);
				if (!is_valid) {
					p_instance->set(p_set.name, _try_get_node(p_instance, p_set.value), &is_valid);
				}
			}
		} break;
		case Variant::OBJECT: {
			if (placeholder_type == Variant::NODE_PATH) {
				p_instance->set(p_set.name, _try_get_node(p_instance, p_set.value), &is_valid);
			}
		} break;
		case Variant::ARRAY: {
			if (placeholder_type != Variant::ARRAY) {
				WARN_PRINT(vformat("Property '%s' with type '%s' could not be set when creating instance of '%s'.", p_set.name, Variant::get_type_name(current_type), p_placeholder->get_name()));
				break;
			}
			// The copy keeps the current element typing.
			Array converted_array = Array(current).duplicate();
			const Array placeholder_array = p_set.value;
			converted_array.resize(placeholder_array.size());

			if (converted_array.get_typed_builtin() == Variant::NODE_PATH) {
				for (int i = 0; i < placeholder_array.size(); i++) {
					converted_array.set(i, placeholder_array[i]);
				}
			} else {
				for (int i = 0; i < placeholder_array.size(); i++) {
					converted_array.set(i, _try_get_node(p_instance, placeholder_array[i]));
				}
			}
			p_instance->set(p_set.name, converted_array, &is_valid);
			if (!is_valid) {
				WARN_PRINT(vformat("Property '%s' with type '%s' could not be set when creating instance of '%s'.", p_set.name, Variant::get_type_name(current_type), p_placeholder->get_name()));
			}
		} break;
		default:
			WARN_PRINT(vformat("Property '%s' with type '%s' could not be set when creating instance of '%s'.", p_set.name, Variant::get_type_name(current_type), p_placeholder->get_name()));
			break;
	}

	return is_valid;
}

Node *InstancePlaceholder::_try_get_node(Node *p_root_node, const NodePath &p_path) const {
	Node *node = p_root_node->get_node_or_null(p_path);
	if (!node) {
		node = get_node_or_null(p_path);
	}
	return node;
}

Dictionary InstancePlaceholder::get_stored_values(bool p_with_order) {
	Dictionary ret;
	PackedStringArray order;

	for (const PropSet &E : stored_values) {
		ret[E.name] = E.value;
		if (p_with_order) {
			order.push_back(E.name);
		}
	}

	if (p_with_order) {
		ret[".order"] = order;
	}

	return ret;
}

void InstancePlaceholder::_bind_methods() {
	ClassDB::bind_method(D_METHOD("get_stored_values", "with_order"), &InstancePlaceholder::get_stored_values, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("create_instance", "replace", "custom_scene"), &InstancePlaceholder::create_instance, DEFVAL(false), DEFVAL(Variant()));
	ClassDB::bind_method(D_METHOD("get_instance_path"), &InstancePlaceholder::get_instance_path);
}
