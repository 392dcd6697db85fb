#pragma once

#include "core/string/string_name.h"
#include "core/string/ustring.h"
#include "core/templates/vector.h"

#include <climits>

// Path to a node, relative or absolute, optionally followed by a property
// path (the parts after ":"). Copies share one reference-counted block.
class NodePath {
	struct Data;

	mutable Data *data = nullptr;

	void unref();
	void _update_hash_cache() const;
	void _make_unique();

public:
	bool is_absolute() const;
	int get_name_count() const;
	StringName get_name(int p_idx) const;
	int get_subname_count() const;
	StringName get_subname(int p_idx) const;
	int get_total_name_count() const;
	Vector<StringName> get_names() const;
	Vector<StringName> get_subnames() const;
	StringName get_concatenated_names() const;
	StringName get_concatenated_subnames() const;

	NodePath slice(int p_begin, int p_end = INT_MAX) const;
	NodePath rel_path_to(const NodePath &p_np) const;
	NodePath get_as_property_path() const;

	void prepend_period();

	uint32_t hash() const;

	operator String() const;
	bool is_empty() const;

	bool operator==(const NodePath &p_path) const;
	bool operator!=(const NodePath &p_path) const;
	NodePath &operator=(const NodePath &p_path);
	NodePath &operator=(NodePath &&p_path);

	void simplify();
	NodePath simplified() const;

	NodePath(const Vector<StringName> &p_path, bool p_absolute);
	NodePath(const Vector<StringName> &p_path, const Vector<StringName> &p_subpath, bool p_absolute);
	NodePath(const NodePath &p_path);
	NodePath(NodePath &&p_path);
	NodePath(const String &p_path);
	NodePath(const char *p_path) :
			NodePath(String(p_path)) {}
	NodePath() {}
	~NodePath();
};

template <>
struct is_zero_constructible<NodePath> : std::true_type {};
