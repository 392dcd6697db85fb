#pragma once

// Test helper: a custom callable that runs a plain function.

#include "core/variant/callable.h"
#include "core/string/string_name.h"
#include "core/variant/variant.h"

class FunctionCallable : public CallableCustom {
public:
	typedef void (*Func)(const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error);
	Func func;

	static bool _eq(const CallableCustom *p_a, const CallableCustom *p_b) { return p_a == p_b; }
	static bool _less(const CallableCustom *p_a, const CallableCustom *p_b) { return p_a < p_b; }

	uint32_t hash() const override { return 1; }
	String get_as_text() const override { return "function"; }
	CompareEqualFunc get_compare_equal_func() const override { return _eq; }
	CompareLessFunc get_compare_less_func() const override { return _less; }
	bool is_valid() const override { return true; }
	StringName get_method() const override { return StringName("function"); }
	ObjectID get_object() const override { return ObjectID(); }
	int get_argument_count(bool &r_is_valid) const override {
		r_is_valid = true;
		return 2;
	}
	void call(const Variant **p_arguments, int p_argcount, Variant &r_return_value, Callable::CallError &r_call_error) const override {
		r_call_error.error = Callable::CallError::CALL_OK;
		func(p_arguments, p_argcount, r_return_value, r_call_error);
	}

	explicit FunctionCallable(Func p_func) :
			func(p_func) {}
};

inline Callable fn(FunctionCallable::Func p_func) {
	return Callable(memnew(FunctionCallable(p_func)));
}

// Records the arguments of the last call.
struct CallRecord {
	static inline Vector<Variant> last_args;
	static void record(const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) {
		last_args.clear();
		for (int i = 0; i < p_argcount; i++) {
			last_args.push_back(*p_args[i]);
		}
		r_ret = p_argcount;
	}
};

// Interned names set up and the value tables filled.
inline void ensure_variant_test_env() {
	if (!StringName::is_configured()) {
		StringName::setup();
	}
	Variant::register_types();
}
