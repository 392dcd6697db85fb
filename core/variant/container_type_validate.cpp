#include "core/variant/container_type_validate.h"

#include "core/object/class_db.h"
#include "core/object/object.h"
#include "core/object/script_language.h"

ContainerType::ContainerType() {}
ContainerType::ContainerType(const ContainerType &p_other) = default;
ContainerType &ContainerType::operator=(const ContainerType &p_other) = default;
ContainerType::~ContainerType() {}

ContainerTypeValidate::ContainerTypeValidate() {}
ContainerTypeValidate::ContainerTypeValidate(const ContainerTypeValidate &p_other) = default;
ContainerTypeValidate &ContainerTypeValidate::operator=(const ContainerTypeValidate &p_other) = default;
ContainerTypeValidate::~ContainerTypeValidate() {}

bool ContainerTypeValidate::can_reference(const ContainerTypeValidate &p_type) const {
	if (type != p_type.type) {
		return false;
	} else if (type != Variant::OBJECT) {
		return true;
	}

	if (class_name == StringName()) {
		return true;
	} else if (p_type.class_name == StringName()) {
		return false;
	} else if (class_name != p_type.class_name && !ClassDB::is_parent_class(p_type.class_name, class_name)) {
		return false;
	}

	if (script.is_null()) {
		return true;
	} else if (p_type.script.is_null()) {
		return false;
	} else if (script != p_type.script && !p_type.script->inherits_script(script)) {
		return false;
	}

	return true;
}

bool ContainerTypeValidate::operator==(const ContainerTypeValidate &p_type) const {
	return type == p_type.type && class_name == p_type.class_name && script == p_type.script;
}

bool ContainerTypeValidate::operator!=(const ContainerTypeValidate &p_type) const {
	return type != p_type.type || class_name != p_type.class_name || script != p_type.script;
}

bool ContainerTypeValidate::_internal_validate(Variant &inout_variant, const char *p_operation, bool p_output_errors) const {
	if (type == Variant::NIL) {
		return true;
	}

	if (type != inout_variant.get_type()) {
		if (inout_variant.get_type() == Variant::NIL && type == Variant::OBJECT) {
			return true;
		}
		if (Variant::can_convert_strict(inout_variant.get_type(), type)) {
			Variant converted;
			const Variant *args[1] = { &inout_variant };
			Callable::CallError ce;
			Variant::construct(type, converted, args, 1, ce);
			if (ce.error == Callable::CallError::CALL_OK) {
				inout_variant = converted;
				return true;
			}
		}

		if (p_output_errors) {
			ERR_FAIL_V_MSG(false, vformat("Attempted to %s a variable of type '%s' into a %s of type '%s'.", String(p_operation), Variant::get_type_name(inout_variant.get_type()), String(where), Variant::get_type_name(type)));
		}
		return false;
	}

	if (type != Variant::OBJECT) {
		return true;
	}

	return _internal_validate_object(inout_variant, p_operation, p_output_errors);
}

bool ContainerTypeValidate::_internal_validate_object(const Variant &p_variant, const char *p_operation, bool p_output_errors) const {
	ERR_FAIL_COND_V(p_variant.get_type() != Variant::OBJECT, false);

	const ObjectID object_id = p_variant;
	if (object_id.is_null()) {
		return true;
	}
	Object *object = ObjectDB::get_instance(object_id);
	if (object == nullptr) {
		if (p_output_errors) {
			ERR_FAIL_V_MSG(false, vformat("Attempted to %s an invalid (previously freed?) object instance into a '%s'.", String(p_operation), String(where)));
		}
		return false;
	}

	if (class_name == StringName()) {
		return true;
	}

	const StringName &obj_class = object->get_class_name();
	if (obj_class != class_name && !ClassDB::is_parent_class(obj_class, class_name)) {
		if (p_output_errors) {
			ERR_FAIL_V_MSG(false, vformat("Attempted to %s an object of type '%s' into a %s, which does not inherit from '%s'.", String(p_operation), object->get_class(), String(where), String(class_name)));
		}
		return false;
	}

	if (script.is_null()) {
		return true;
	}

	Ref<Script> other_script = object->get_script();

	if (other_script.is_null()) {
		if (p_output_errors) {
			ERR_FAIL_V_MSG(false, vformat("Attempted to %s an object into a %s, that does not inherit from '%s'.", String(p_operation), String(where), String(script->get_class_name())));
		}
		return false;
	}
	if (!other_script->inherits_script(script)) {
		if (p_output_errors) {
			ERR_FAIL_V_MSG(false, vformat("Attempted to %s an object into a %s, that does not inherit from '%s'.", String(p_operation), String(where), String(script->get_class_name())));
		}
		return false;
	}

	return true;
}
