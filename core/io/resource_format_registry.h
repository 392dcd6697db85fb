#pragma once

// Bookkeeping shared by the ordered format lists of ResourceLoader and
// ResourceSaver: insertion, removal and the formats defined by scripts.

#include "core/object/ref_counted.h"
#include "core/string/ustring.h"
#include "core/templates/vector.h"

class StringName;

namespace resource_format_registry {

template <typename T>
void insert(Ref<T> *r_list, int &r_count, const Ref<T> &p_format, bool p_at_front) {
	if (p_at_front) {
		for (int i = r_count; i > 0; i--) {
			r_list[i] = r_list[i - 1];
		}
		r_list[0] = p_format;
		r_count++;
	} else {
		r_list[r_count++] = p_format;
	}
}

// The index of the format, or p_count when it is not listed.
template <typename T>
int find(const Ref<T> *p_list, int p_count, const Ref<T> &p_format) {
	int i = 0;
	for (; i < p_count; ++i) {
		if (p_list[i] == p_format) {
			break;
		}
	}
	return i;
}

template <typename T>
void remove_at(Ref<T> *r_list, int &r_count, int p_index) {
	for (int j = p_index; j < r_count - 1; j++) {
		r_list[j] = r_list[j + 1];
	}
	r_list[r_count - 1].unref();
	--r_count;
}

// Whether the object runs the script stored at the path.
bool has_script_path(const Object *p_format, const String &p_script_path);

template <typename T>
Ref<T> find_by_script(const Ref<T> *p_list, int p_count, const String &p_script_path) {
	for (int i = 0; i < p_count; ++i) {
		if (has_script_path(p_list[i].ptr(), p_script_path)) {
			return p_list[i];
		}
	}
	return Ref<T>();
}

// The listed formats that run a script.
template <typename T>
Vector<Ref<T>> scripted(const Ref<T> *p_list, int p_count) {
	Vector<Ref<T>> result;
	for (int i = 0; i < p_count; ++i) {
		if (p_list[i]->get_script_instance()) {
			result.push_back(p_list[i]);
		}
	}
	return result;
}

// Loads the script at the path and makes an instance of its native base,
// which must inherit p_base_class, with the script attached. False (with an
// error naming the kind, "loader" or "saver") when that fails.
bool instantiate_scripted(const String &p_script_path, const StringName &p_base_class, const char *p_kind, Object *&r_object);

// The script paths of the global classes whose native base is p_base_class.
Vector<String> global_class_paths(const StringName &p_base_class);

} // namespace resource_format_registry
