#include "core/variant/variant.h"

#include "core/object/object.h"
#include "core/templates/a_hash_map.h"
#include "core/templates/hashfuncs.h"
#include "core/templates/list.h"
#include "core/variant/variant_internal.h"

// One built-in method of a value type.
struct VariantBuiltInMethodInfo {
	typedef void (*CallFunc)(Variant *p_base, const Variant **p_args, int p_argcount, Variant &r_ret, const Vector<Variant> &p_defvals, Callable::CallError &r_error);

	CallFunc call = nullptr;
	Vector<Variant> default_arguments;
	Vector<String> argument_names;
	bool is_const = false;
	bool is_static = false;
	bool has_return_type = false;
	bool is_vararg = false;
	Variant::Type return_type = Variant::NIL;
	int argument_count = 0;

	uint32_t get_hash(const StringName &p_name) const {
		uint32_t hash = hash_murmur3_one_32(is_const);
		hash = hash_murmur3_one_32(is_static, hash);
		hash = hash_murmur3_one_32(is_vararg, hash);
		hash = hash_murmur3_one_32(has_return_type, hash);
		if (has_return_type) {
			hash = hash_murmur3_one_32(return_type, hash);
		}
		hash = hash_murmur3_one_32(argument_count, hash);
		hash = hash_murmur3_one_32(p_name.hash(), hash);
		return hash_fmix32(hash);
	}
};

typedef AHashMap<StringName, VariantBuiltInMethodInfo> BuiltinMethodMap;
static BuiltinMethodMap *builtin_method_info = nullptr;
static List<StringName> *builtin_method_names = nullptr;

static void _register_method(Variant::Type p_type, const char *p_name, int p_argcount, bool p_const, bool p_has_return, Variant::Type p_return, VariantBuiltInMethodInfo::CallFunc p_call) {
	VariantBuiltInMethodInfo info;
	info.call = p_call;
	info.argument_count = p_argcount;
	info.is_const = p_const;
	info.has_return_type = p_has_return;
	info.return_type = p_return;
	const StringName name(p_name, true);
	builtin_method_info[p_type].insert(name, info);
	builtin_method_names[p_type].push_back(name);
}

// Checks the argument count; fills the error record on a mismatch.
static _FORCE_INLINE_ bool _check_count(int p_argcount, int p_expected, Callable::CallError &r_error) {
	if (p_argcount > p_expected) {
		r_error.error = Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS;
		r_error.expected = p_expected;
		return false;
	}
	if (p_argcount < p_expected) {
		r_error.error = Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS;
		r_error.expected = p_expected;
		return false;
	}
	r_error.error = Callable::CallError::CALL_OK;
	return true;
}

#define ARRAY_CALL(m_name, m_argcount, m_body)                                                                                                   \
	static void _array_##m_name(Variant *p_base, const Variant **p_args, int p_argcount, Variant &r_ret, const Vector<Variant> &p_defvals, Callable::CallError &r_error) { \
		if (!_check_count(p_argcount, m_argcount, r_error)) {                                                                                    \
			return;                                                                                                                              \
		}                                                                                                                                        \
		Array &a = *VariantInternal::get_array(p_base);                                                                                          \
		(void)a;                                                                                                                                 \
		m_body;                                                                                                                                  \
	}

ARRAY_CALL(size, 0, r_ret = a.size())
ARRAY_CALL(is_empty, 0, r_ret = a.is_empty())
ARRAY_CALL(clear, 0, a.clear())
ARRAY_CALL(push_back, 1, a.push_back(*p_args[0]))
ARRAY_CALL(append, 1, a.append(*p_args[0]))
ARRAY_CALL(has, 1, r_ret = a.has(*p_args[0]))
ARRAY_CALL(find, 1, r_ret = a.find(*p_args[0]))
ARRAY_CALL(count, 1, r_ret = a.count(*p_args[0]))
ARRAY_CALL(front, 0, r_ret = a.front())
ARRAY_CALL(back, 0, r_ret = a.back())
ARRAY_CALL(reverse, 0, a.reverse())
ARRAY_CALL(sort, 0, a.sort())
ARRAY_CALL(min, 0, r_ret = a.min())
ARRAY_CALL(max, 0, r_ret = a.max())
ARRAY_CALL(pop_back, 0, r_ret = a.pop_back())
ARRAY_CALL(pop_front, 0, r_ret = a.pop_front())
ARRAY_CALL(hash, 0, r_ret = (int64_t)a.hash())

#undef ARRAY_CALL

static void _vector2_length(Variant *p_base, const Variant **p_args, int p_argcount, Variant &r_ret, const Vector<Variant> &p_defvals, Callable::CallError &r_error) {
	if (_check_count(p_argcount, 0, r_error)) {
		r_ret = (double)VariantInternal::get_vector2(p_base)->length();
	}
}

static void _vector2_normalized(Variant *p_base, const Variant **p_args, int p_argcount, Variant &r_ret, const Vector<Variant> &p_defvals, Callable::CallError &r_error) {
	if (_check_count(p_argcount, 0, r_error)) {
		r_ret = VariantInternal::get_vector2(p_base)->normalized();
	}
}

static void _string_length(Variant *p_base, const Variant **p_args, int p_argcount, Variant &r_ret, const Vector<Variant> &p_defvals, Callable::CallError &r_error) {
	if (_check_count(p_argcount, 0, r_error)) {
		r_ret = VariantInternal::get_string(p_base)->length();
	}
}

void Variant::_register_variant_methods() {
	builtin_method_info = memnew_arr(BuiltinMethodMap, Variant::VARIANT_MAX);
	builtin_method_names = memnew_arr(List<StringName>, Variant::VARIANT_MAX);

	_register_method(Variant::STRING, "length", 0, true, true, Variant::INT, _string_length);

	_register_method(Variant::VECTOR2, "length", 0, true, true, Variant::FLOAT, _vector2_length);
	_register_method(Variant::VECTOR2, "normalized", 0, true, true, Variant::VECTOR2, _vector2_normalized);

	_register_method(Variant::ARRAY, "size", 0, true, true, Variant::INT, _array_size);
	_register_method(Variant::ARRAY, "is_empty", 0, true, true, Variant::BOOL, _array_is_empty);
	_register_method(Variant::ARRAY, "clear", 0, false, false, Variant::NIL, _array_clear);
	_register_method(Variant::ARRAY, "hash", 0, true, true, Variant::INT, _array_hash);
	_register_method(Variant::ARRAY, "push_back", 1, false, false, Variant::NIL, _array_push_back);
	_register_method(Variant::ARRAY, "append", 1, false, false, Variant::NIL, _array_append);
	_register_method(Variant::ARRAY, "front", 0, true, true, Variant::NIL, _array_front);
	_register_method(Variant::ARRAY, "back", 0, true, true, Variant::NIL, _array_back);
	_register_method(Variant::ARRAY, "find", 1, true, true, Variant::INT, _array_find);
	_register_method(Variant::ARRAY, "count", 1, true, true, Variant::INT, _array_count);
	_register_method(Variant::ARRAY, "has", 1, true, true, Variant::BOOL, _array_has);
	_register_method(Variant::ARRAY, "pop_back", 0, false, true, Variant::NIL, _array_pop_back);
	_register_method(Variant::ARRAY, "pop_front", 0, false, true, Variant::NIL, _array_pop_front);
	_register_method(Variant::ARRAY, "sort", 0, false, false, Variant::NIL, _array_sort);
	_register_method(Variant::ARRAY, "reverse", 0, false, false, Variant::NIL, _array_reverse);
	_register_method(Variant::ARRAY, "min", 0, true, true, Variant::NIL, _array_min);
	_register_method(Variant::ARRAY, "max", 0, true, true, Variant::NIL, _array_max);
}

void Variant::_unregister_variant_methods() {
	if (builtin_method_info) {
		memdelete_arr(builtin_method_info);
		builtin_method_info = nullptr;
	}
	if (builtin_method_names) {
		memdelete_arr(builtin_method_names);
		builtin_method_names = nullptr;
	}
}

void Variant::callp(const StringName &p_method, const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) {
	if (type == Variant::OBJECT) {
		Object *obj = _get_obj().obj;
		if (!obj) {
			r_error.error = Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL;
			return;
		}
		r_ret = _get_obj().obj->callp(p_method, p_args, p_argcount, r_error);
		return;
	}

	r_error.error = Callable::CallError::CALL_OK;
	const VariantBuiltInMethodInfo *imf = builtin_method_info ? builtin_method_info[type].getptr(p_method) : nullptr;
	if (!imf) {
		r_error.error = Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND;
		return;
	}
	imf->call(this, p_args, p_argcount, r_ret, imf->default_arguments, r_error);
}

bool Variant::has_builtin_method(Variant::Type p_type, const StringName &p_method) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, false);
	return builtin_method_info && builtin_method_info[p_type].has(p_method);
}

int Variant::get_builtin_method_argument_count(Variant::Type p_type, const StringName &p_method) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, 0);
	const VariantBuiltInMethodInfo *method = builtin_method_info ? builtin_method_info[p_type].getptr(p_method) : nullptr;
	ERR_FAIL_NULL_V(method, 0);
	return method->argument_count;
}

uint32_t Variant::get_builtin_method_hash(Variant::Type p_type, const StringName &p_method) {
	ERR_FAIL_INDEX_V(p_type, Variant::VARIANT_MAX, 0);
	const VariantBuiltInMethodInfo *method = builtin_method_info ? builtin_method_info[p_type].getptr(p_method) : nullptr;
	ERR_FAIL_NULL_V(method, 0);
	return method->get_hash(p_method);
}
