#pragma once

#include "core/object/object.h"
#include "core/variant/variant.h"

class Node;
class Script;

// Defaults of properties at a given place and the saving comparison of values.
// Scene-state levels join the search once scene states exist; until then
// defaults come from the script and the class.
class PropertyUtils {
public:
	static bool is_property_value_different(const Object *p_object, const Variant &p_a, const Variant &p_b);
	static Variant get_property_default_value(const Object *p_object, const StringName &p_property, bool *r_is_valid = nullptr, bool p_update_exports = false, bool *r_is_class_default = nullptr);
	static Ref<Script> get_custom_type_script(const Object *p_object);
	static void assign_custom_type_script(Object *p_object, const Ref<Script> &p_script);
};
