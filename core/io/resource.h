#pragma once

#include "core/object/ref_counted.h"
#include "core/string/ustring.h"

// Reference-counted data object with a path and a name. Minimal form: path,
// name and modification time; loading, saving and duplication come with the
// resource layer.
class Resource : public RefCounted {
	GDCLASS(Resource, RefCounted);

	String path_cache;
	String name;
	uint64_t last_modified_time = 0;

public:
	virtual void set_path(const String &p_path, bool p_take_over = false) { path_cache = p_path; }
	String get_path() const { return path_cache; }

	virtual void set_name(const String &p_name) { name = p_name; }
	String get_name() const { return name; }

	// Stored inside another resource or scene rather than in a file of its own.
	bool is_built_in() const { return path_cache.is_empty() || path_cache.contains("::") || path_cache.begins_with("local://"); }

	virtual void set_last_modified_time(uint64_t p_time) { last_modified_time = p_time; }
	uint64_t get_last_modified_time() const { return last_modified_time; }

	virtual bool editor_can_reload_from_file() { return true; }
	virtual void reload_from_file() {}

	Resource() { _define_ancestry(AncestralClass::RESOURCE); }
	~Resource() override {}
};

GD_ANCESTRY(Resource, RESOURCE)
