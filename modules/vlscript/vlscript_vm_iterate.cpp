#include "modules/vlscript/vlscript_vm_helpers.h"

#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant_internal.h"

bool VLScriptVM::iterate_general(bool p_begin, Variant *p_counter, Variant *p_container, Variant *p_iterator, bool &r_jump, String &r_err) {
	bool valid = false;
	bool more;
	if (p_begin) {
		*p_counter = Variant();
		more = p_container->iter_init(*p_counter, valid);
	} else {
		more = p_container->iter_next(*p_counter, valid);
	}
	String type_name = Variant::get_type_name(p_container->get_type());
	if (!valid) {
		r_err = p_begin ? "Unable to iterate on object of type '" + type_name + "'." : "Unable to iterate on object of type '" + type_name + "' (type changed since first iteration?).";
		return false;
	}
	if (!more) {
		r_jump = true;
		return true;
	}
	*p_iterator = p_container->iter_get(*p_counter, valid);
	if (!valid) {
		r_err = p_begin ? "Unable to obtain iterator object of type '" + type_name + "'." : "Unable to obtain iterator object of type '" + type_name + "' (but was obtained on first iteration?).";
		return false;
	}
	r_jump = false;
	return true;
}

// Element `p_index` of a packed array, or false when past its end.
template <typename T>
static bool _packed_element(const Vector<T> *p_array, int64_t p_index, Variant *r_element) {
	if (p_index >= p_array->size()) {
		return false;
	}
	*r_element = (*p_array)[p_index];
	return true;
}

static bool _packed_at(const Variant *p_container, int64_t p_index, Variant *r_element) {
	switch (p_container->get_type()) {
		case Variant::PACKED_BYTE_ARRAY:
			if (p_index >= VariantInternal::get_byte_array(p_container)->size()) {
				return false;
			}
			*r_element = int64_t((*VariantInternal::get_byte_array(p_container))[p_index]);
			return true;
		case Variant::PACKED_INT32_ARRAY:
			if (p_index >= VariantInternal::get_int32_array(p_container)->size()) {
				return false;
			}
			*r_element = int64_t((*VariantInternal::get_int32_array(p_container))[p_index]);
			return true;
		case Variant::PACKED_INT64_ARRAY:
			return _packed_element(VariantInternal::get_int64_array(p_container), p_index, r_element);
		case Variant::PACKED_FLOAT32_ARRAY:
			if (p_index >= VariantInternal::get_float32_array(p_container)->size()) {
				return false;
			}
			*r_element = double((*VariantInternal::get_float32_array(p_container))[p_index]);
			return true;
		case Variant::PACKED_FLOAT64_ARRAY:
			return _packed_element(VariantInternal::get_float64_array(p_container), p_index, r_element);
		case Variant::PACKED_STRING_ARRAY:
			return _packed_element(VariantInternal::get_string_array(p_container), p_index, r_element);
		case Variant::PACKED_VECTOR2_ARRAY:
			return _packed_element(VariantInternal::get_vector2_array(p_container), p_index, r_element);
		case Variant::PACKED_VECTOR3_ARRAY:
			return _packed_element(VariantInternal::get_vector3_array(p_container), p_index, r_element);
		case Variant::PACKED_COLOR_ARRAY:
			return _packed_element(VariantInternal::get_color_array(p_container), p_index, r_element);
		case Variant::PACKED_VECTOR4_ARRAY:
			return _packed_element(VariantInternal::get_vector4_array(p_container), p_index, r_element);
		default:
			return false;
	}
}

// The container type each typed form expects.
static Variant::Type _form_type(int p_form) {
	static const Variant::Type types[20] = {
		Variant::NIL,
		Variant::INT,
		Variant::FLOAT,
		Variant::VECTOR2,
		Variant::VECTOR2I,
		Variant::VECTOR3,
		Variant::VECTOR3I,
		Variant::STRING,
		Variant::DICTIONARY,
		Variant::ARRAY,
		Variant::PACKED_BYTE_ARRAY,
		Variant::PACKED_INT32_ARRAY,
		Variant::PACKED_INT64_ARRAY,
		Variant::PACKED_FLOAT32_ARRAY,
		Variant::PACKED_FLOAT64_ARRAY,
		Variant::PACKED_STRING_ARRAY,
		Variant::PACKED_VECTOR2_ARRAY,
		Variant::PACKED_VECTOR3_ARRAY,
		Variant::PACKED_COLOR_ARRAY,
		Variant::PACKED_VECTOR4_ARRAY,
	};
	return (p_form > 0 && p_form < 20) ? types[p_form] : Variant::NIL;
}

// Whether a counted step should go on; no overflow past `p_to`.
static bool _step_on(int64_t &r_counter, int64_t p_to, int64_t p_step) {
	int64_t next;
	if (__builtin_add_overflow(r_counter, p_step, &next)) {
		return false;
	}
	r_counter = next;
	if (p_step < 0) {
		return r_counter > p_to;
	}
	if (p_step > 0) {
		return r_counter < p_to;
	}
	return false;
}

bool VLScriptVM::iterate_typed(int p_form, bool p_begin, Variant *p_counter, Variant *p_container, Variant *p_iterator, bool &r_jump) {
	if (p_container->get_type() != _form_type(p_form)) {
		// The compiler promised another type; fall back to the general protocol.
		String err;
		return iterate_general(p_begin, p_counter, p_container, p_iterator, r_jump, err);
	}
	r_jump = true;
	switch (p_container->get_type()) {
		case Variant::INT: {
			int64_t size = *VariantInternal::get_int(p_container);
			int64_t counter = p_begin ? 0 : int64_t(*p_counter) + 1;
			*p_counter = counter;
			if (counter < size) {
				*p_iterator = counter;
				r_jump = false;
			}
		} break;
		case Variant::FLOAT: {
			double size = *VariantInternal::get_float(p_container);
			double counter = p_begin ? 0.0 : double(*p_counter) + 1.0;
			*p_counter = counter;
			if (counter < size) {
				*p_iterator = counter;
				r_jump = false;
			}
		} break;
		case Variant::VECTOR2: {
			const Vector2 *bounds = VariantInternal::get_vector2(p_container);
			if (p_begin) {
				*p_counter = double(bounds->x);
				if (bounds->x < bounds->y) {
					*p_iterator = double(bounds->x);
					r_jump = false;
				}
			} else {
				double counter = double(*p_counter) + 1.0;
				*p_counter = counter;
				if (counter < double(bounds->y)) {
					*p_iterator = counter;
					r_jump = false;
				}
			}
		} break;
		case Variant::VECTOR2I: {
			Vector2i bounds = *p_container;
			int64_t counter = p_begin ? int64_t(bounds.x) : int64_t(*p_counter) + 1;
			*p_counter = counter;
			if (counter < int64_t(bounds.y)) {
				*p_iterator = counter;
				r_jump = false;
			}
		} break;
		case Variant::VECTOR3: {
			Vector3 bounds = *p_container;
			double from = bounds.x, to = bounds.y, step = bounds.z;
			if (p_begin) {
				*p_counter = from;
				if (from != to && ((from < to && step > 0) || (from > to && step < 0))) {
					*p_iterator = from;
					r_jump = false;
				}
			} else {
				double counter = double(*p_counter) + step;
				*p_counter = counter;
				bool done = (step < 0 && counter <= to) || (step > 0 && counter >= to) || step == 0;
				if (!done) {
					*p_iterator = counter;
					r_jump = false;
				}
			}
		} break;
		case Variant::VECTOR3I: {
			Vector3i bounds = *p_container;
			if (p_begin) {
				int64_t from = bounds.x;
				*p_counter = from;
				if (bounds.x != bounds.y && ((bounds.x < bounds.y && bounds.z > 0) || (bounds.x > bounds.y && bounds.z < 0))) {
					*p_iterator = from;
					r_jump = false;
				}
			} else {
				int64_t counter = int64_t(*p_counter);
				bool more = _step_on(counter, bounds.y, bounds.z);
				*p_counter = counter;
				if (more) {
					*p_iterator = counter;
					r_jump = false;
				}
			}
		} break;
		case Variant::STRING: {
			const String *str = VariantInternal::get_string(p_container);
			int64_t counter = p_begin ? 0 : int64_t(*p_counter) + 1;
			*p_counter = counter;
			if (counter < str->length()) {
				*p_iterator = str->substr(counter, 1);
				r_jump = false;
			}
		} break;
		case Variant::DICTIONARY: {
			const Dictionary *dict = VariantInternal::get_dictionary(p_container);
			const Variant *next = p_begin ? dict->next(nullptr) : dict->next(p_counter);
			if (next) {
				Variant key = *next;
				*p_counter = key;
				*p_iterator = key;
				r_jump = false;
			}
		} break;
		case Variant::ARRAY: {
			const Array *array = VariantInternal::get_array(p_container);
			int64_t counter = p_begin ? 0 : int64_t(*p_counter) + 1;
			*p_counter = counter;
			if (counter < array->size()) {
				*p_iterator = array->get(counter);
				r_jump = false;
			}
		} break;
		default: {
			int64_t counter = p_begin ? 0 : int64_t(*p_counter) + 1;
			*p_counter = counter;
			Variant element;
			if (_packed_at(p_container, counter, &element)) {
				*p_iterator = element;
				r_jump = false;
			}
		} break;
	}
	return true;
}

bool VLScriptVM::iterate_range(bool p_begin, Variant *p_counter, int64_t p_from, int64_t p_to, int64_t p_step, Variant *p_iterator, bool &r_jump) {
	if (p_begin) {
		*p_counter = p_from;
		r_jump = !(p_from != p_to && ((p_from < p_to && p_step > 0) || (p_from > p_to && p_step < 0)));
		if (!r_jump) {
			*p_iterator = p_from;
		}
		return true;
	}
	int64_t counter = int64_t(*p_counter);
	bool more = _step_on(counter, p_to, p_step);
	*p_counter = counter;
	r_jump = !more;
	if (more) {
		*p_iterator = counter;
	}
	return true;
}

bool VLScriptVM::iterate_object(bool p_begin, Variant *p_counter, Variant *p_container, Variant *p_iterator, bool &r_jump, String &r_err) {
	static const StringName iter_init = "_iter_init";
	static const StringName iter_next = "_iter_next";
	static const StringName iter_get = "_iter_get";

	bool was_freed = false;
	Object *obj = p_container->get_type() == Variant::OBJECT ? p_container->get_validated_object_with_check(was_freed) : nullptr;
	if (was_freed) {
		r_err = "Trying to iterate on a previously freed object.";
		return false;
	}
	if (!obj) {
		r_err = "Trying to iterate on a null value.";
		return false;
	}
	if (p_begin) {
		*p_counter = Variant();
	}
	Array ref;
	ref.push_back(*p_counter);
	Variant vref = ref;
	const Variant *args[] = { &vref };
	Callable::CallError ce;
	const StringName &method = p_begin ? iter_init : iter_next;
	Variant has_next = obj->callp(method, args, 1, ce);
	if (ref.size() != 1 || ce.error != Callable::CallError::CALL_OK) {
		r_err = vformat("There was an error calling \"%s\" on iterator object of type %s.", String(method), p_container->operator String());
		return false;
	}
	if (!has_next.booleanize()) {
		r_jump = true;
		return true;
	}
	*p_counter = ref[0];
	const Variant *get_args[] = { p_counter };
	Variant element = obj->callp(iter_get, get_args, 1, ce);
	if (ce.error != Callable::CallError::CALL_OK) {
		r_err = vformat("There was an error calling \"_iter_get\" on iterator object of type %s.", p_container->operator String());
		return false;
	}
	*p_iterator = element;
	r_jump = false;
	return true;
}
