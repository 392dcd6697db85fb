#pragma once

#include "core/object/ref_counted.h"
#include "core/variant/variant.h"

class Script;

// The element type of a container: a built-in type, a class name and a script.
struct ContainerType {
	Variant::Type builtin_type = Variant::NIL;
	StringName class_name;
	Ref<Script> script;

	ContainerType();
	ContainerType(const ContainerType &p_other);
	ContainerType &operator=(const ContainerType &p_other);
	~ContainerType();
};

// The element-type record of a typed container: checks and converts values on their way in.
struct ContainerTypeValidate {
	Variant::Type type = Variant::NIL;
	StringName class_name;
	Ref<Script> script;
	const char *where = "container";

private:
	// Coerces String and StringName into each other and int into float when needed.
	bool _internal_validate(Variant &inout_variant, const char *p_operation, bool p_output_errors) const;
	bool _internal_validate_object(const Variant &p_variant, const char *p_operation, bool p_output_errors) const;

public:
	bool can_reference(const ContainerTypeValidate &p_type) const;

	bool operator==(const ContainerTypeValidate &p_type) const;
	bool operator!=(const ContainerTypeValidate &p_type) const;

	// Converts `inout_variant` in place when a strict conversion applies; reports failures.
	_FORCE_INLINE_ bool validate(Variant &inout_variant, const char *p_operation = "use") const {
		return _internal_validate(inout_variant, p_operation, true);
	}
	_FORCE_INLINE_ bool validate_object(const Variant &p_variant, const char *p_operation = "use") const {
		return _internal_validate_object(p_variant, p_operation, true);
	}
	// The same decision on a private copy, silently.
	_FORCE_INLINE_ bool test_validate(const Variant &p_variant) const {
		Variant tmp = p_variant;
		return _internal_validate(tmp, "", false);
	}

	ContainerTypeValidate();
	ContainerTypeValidate(const ContainerTypeValidate &p_other);
	ContainerTypeValidate &operator=(const ContainerTypeValidate &p_other);
	~ContainerTypeValidate();
};
