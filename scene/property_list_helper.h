#pragma once

#include "core/object/method_bind.h"
#include "core/object/object.h"
#include "core/templates/hash_map.h"

// Exposes the elements of an owner's list as dynamic properties named
// prefix, index, "/" and element property (for example item_3/text).
// Each owner class fills one static base helper; each instance copies it.
class PropertyListHelper {
	struct Property {
		PropertyInfo info;
		Variant default_value;
		MethodBind *setter = nullptr;
		MethodBind *getter = nullptr;
	};

	static Vector<PropertyListHelper *> base_helpers;

	String prefix;
	MethodBind *array_length_getter = nullptr;
	HashMap<String, Property> property_list;
	Object *object = nullptr;
	bool allow_out_of_bounds_assign = false;

	const Property *_get_property(const String &p_property, int *r_index, bool p_allow_out_of_bounds) const;
	void _call_setter(const MethodBind *p_setter, int p_index, const Variant &p_value) const;
	Variant _call_getter(const Property *p_property, int p_index) const;
	int _call_array_length_getter() const;

public:
	static void register_base_helper(PropertyListHelper *p_helper);
	static void clear_base_helpers();

	void set_prefix(const String &p_prefix);
	template <typename G>
	void set_array_length_getter(G p_array_length_getter) {
		array_length_getter = create_method_bind(p_array_length_getter);
	}

	// Setters and getters must be declared inside the owner class.
	void register_property(const PropertyInfo &p_info, const Variant &p_default);
	template <typename S, typename G>
	void register_property(const PropertyInfo &p_info, const Variant &p_default, S p_setter, G p_getter) {
		Property property;
		property.info = p_info;
		property.default_value = p_default;
		property.setter = create_method_bind(p_setter);
		property.getter = create_method_bind(p_getter);
		property_list[p_info.name] = property;
	}

	bool is_initialized() const;
	void setup_for_instance(const PropertyListHelper &p_base, Object *p_object);
	void enable_out_of_bounds_assign() { allow_out_of_bounds_assign = true; }
	bool is_property_valid(const String &p_property, int *r_index = nullptr) const;

	void get_property_list(List<PropertyInfo> *p_list) const;
	bool property_get_value(const String &p_property, Variant &r_ret) const;
	bool property_set_value(const String &p_property, const Variant &p_value) const;
	bool property_can_revert(const String &p_property) const;
	bool property_get_revert(const String &p_property, Variant &r_value) const;

	void clear();
};
