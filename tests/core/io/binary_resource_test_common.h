#pragma once

// Test helpers for the binary resource format: a resource with free-form
// stored properties, a resource with a typed array, and a little-endian byte
// builder for hand-written files.

#include "core/io/resource.h"
#include "core/object/class_db.h"
#include "core/templates/hash_map.h"
#include "core/variant/typed_array.h"

#include <string>

// Every property set on it is stored, in the order first set.
class DynRes : public Resource {
	GDCLASS(DynRes, Resource);

	HashMap<StringName, Variant> props;

protected:
	bool _set(const StringName &p_name, const Variant &p_value) {
		props[p_name] = p_value;
		return true;
	}
	bool _get(const StringName &p_name, Variant &r_ret) const {
		HashMap<StringName, Variant>::ConstIterator E = props.find(p_name);
		if (!E) {
			return false;
		}
		r_ret = E->value;
		return true;
	}
	void _get_property_list(List<PropertyInfo> *p_list) const {
		for (const KeyValue<StringName, Variant> &E : props) {
			p_list->push_back(PropertyInfo(E.value.get_type(), E.key));
		}
	}
	static void _bind_methods() {}

public:
	int prop_count() const { return props.size(); }
	void reset_state() override { props.clear(); }
};

class TypedRes : public Resource {
	GDCLASS(TypedRes, Resource);

	TypedArray<int> ints;

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_ints", "ints"), &TypedRes::set_ints);
		ClassDB::bind_method(D_METHOD("get_ints"), &TypedRes::get_ints);
		ADD_PROPERTY(PropertyInfo(Variant::ARRAY, "ints"), "set_ints", "get_ints");
	}

public:
	void set_ints(const TypedArray<int> &p_ints) { ints = p_ints; }
	TypedArray<int> get_ints() const { return ints; }
};

inline void register_binary_test_classes() {
	if (!ClassDB::class_exists("DynRes")) {
		ClassDB::register_class<DynRes>();
		ClassDB::register_class<TypedRes>();
	}
}

// Little-endian bytes of the layout's fields.
struct Bytes {
	std::string s;
	Bytes &raw(const std::string &p_text) {
		s += p_text;
		return *this;
	}
	Bytes &u16(uint16_t p_v) {
		s.push_back(char(p_v & 0xFF));
		s.push_back(char(p_v >> 8));
		return *this;
	}
	Bytes &u32(uint32_t p_v) {
		for (int i = 0; i < 4; i++) {
			s.push_back(char((p_v >> (8 * i)) & 0xFF));
		}
		return *this;
	}
	Bytes &u64(uint64_t p_v) {
		for (int i = 0; i < 8; i++) {
			s.push_back(char((p_v >> (8 * i)) & 0xFF));
		}
		return *this;
	}
	Bytes &f32(float p_v) {
		uint32_t u;
		memcpy(&u, &p_v, 4);
		return u32(u);
	}
	// A counted string: length with the zero byte, the text, a zero byte.
	Bytes &str(const std::string &p_text) {
		u32(uint32_t(p_text.size() + 1));
		s += p_text;
		s.push_back('\0');
		return *this;
	}
	size_t size() const { return s.size(); }
};
