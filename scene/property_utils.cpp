#include "scene/property_utils.h"

#include "core/config/engine.h"
#include "core/io/resource_loader.h"
#include "core/io/resource_uid.h"
#include "core/object/script_language.h"
#include "scene/main/node.h"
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

Variant PropertyUtils::get_property_default_value(const Object *p_object, const StringName &p_property, bool *r_is_valid, bool p_update_exports, bool *r_is_class_default) {
	if (r_is_class_default) {
		*r_is_class_default = false;
	}
	if (r_is_valid) {
		*r_is_valid = false;
	}
	if (p_property == CoreStringName(script) && p_object->has_meta(SceneStringName(_custom_type_script))) {
		if (r_is_valid) {
			*r_is_valid = true;
		}
		return get_custom_type_script(p_object);
	}

	Ref<Script> script = p_object->get_script();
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
