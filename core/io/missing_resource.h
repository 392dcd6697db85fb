#pragma once

#include "core/io/resource.h"
#include "core/templates/hash_map.h"

// Stands in for a resource whose class can't be instantiated: records the
// properties a reader sets and saves back under the class it stands for.
class MissingResource : public Resource {
	GDCLASS(MissingResource, Resource);

	HashMap<StringName, Variant> properties;
	String original_class;
	bool recording_properties = false;

protected:
	bool _set(const StringName &p_name, const Variant &p_value);
	bool _get(const StringName &p_name, Variant &r_ret) const;
	void _get_property_list(List<PropertyInfo> *p_list) const;

	static void _bind_methods();

public:
	void set_original_class(const String &p_class) { original_class = p_class; }
	String get_original_class() const { return original_class; }
	void set_recording_properties(bool p_enable) { recording_properties = p_enable; }
	bool is_recording_properties() const { return recording_properties; }

	String get_save_class() const override { return original_class; }
};
