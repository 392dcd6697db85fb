#include "core/variant/variant.h"

#include "core/object/object.h"

// The member and indexed-access tables are filled by the built-in tables layer;
// until then only object members are reachable by name.

void Variant::_register_variant_setters_getters() {
}

void Variant::_unregister_variant_setters_getters() {
}

void Variant::_register_variant_destructors() {
}

void Variant::_unregister_variant_destructors() {
}

void Variant::set_named(const StringName &p_member, const Variant &p_value, bool &r_valid) {
	if (type == OBJECT) {
		Object *obj = get_validated_object();
		if (obj) {
			obj->set(p_member, p_value, &r_valid);
			return;
		}
	}
	r_valid = false;
}

Variant Variant::get_named(const StringName &p_member, bool &r_valid) const {
	if (type == OBJECT) {
		Object *obj = get_validated_object();
		if (obj) {
			return obj->get(p_member, &r_valid);
		}
	}
	r_valid = false;
	return Variant();
}
