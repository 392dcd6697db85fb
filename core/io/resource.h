#pragma once

#include "core/object/ref_counted.h"
#include "core/string/ustring.h"

// Reference-counted data object with a path.
class Resource : public RefCounted {
	GDCLASS(Resource, RefCounted);

	String path_cache;

public:
	virtual void set_path(const String &p_path) { path_cache = p_path; }
	String get_path() const { return path_cache; }

	Resource() {}
	~Resource() override {}
};
