#pragma once

#include "core/object/ref_counted.h"
#include "core/object/script_language.h"
#include "core/variant/callable.h"
#include "modules/vlscript/vlscript.h"

// Runs a lambda without an instance, with its captured values ahead of the arguments.
class VLScriptLambdaCallable : public CallableCustom {
	// Retargeted or cleared when the script reloads.
	VLScript::UpdatableFuncPtr function;
	Ref<Script> script;
	uint32_t h = 0;
	Vector<Variant> captures;

	static bool compare_equal(const CallableCustom *p_a, const CallableCustom *p_b);
	static bool compare_less(const CallableCustom *p_a, const CallableCustom *p_b);

public:
	uint32_t hash() const override;
	String get_as_text() const override;
	CompareEqualFunc get_compare_equal_func() const override;
	CompareLessFunc get_compare_less_func() const override;
	bool is_valid() const override;
	StringName get_method() const override;
	ObjectID get_object() const override;
	void call(const Variant **p_arguments, int p_argcount, Variant &r_return_value, Callable::CallError &r_call_error) const override;
	int get_argument_count(bool &r_is_valid) const override;

	VLScriptFunction *get_function() const { return function.get(); }

	VLScriptLambdaCallable(Ref<Script> p_script, VLScriptFunction *p_function, const Vector<Variant> &p_captures);
	~VLScriptLambdaCallable() override = default;
};

// Runs a lambda on the script instance of the object it was created on.
class VLScriptLambdaSelfCallable : public CallableCustom {
	VLScript::UpdatableFuncPtr function;
	Ref<RefCounted> reference;
	Object *object = nullptr;
	ObjectID object_id;
	uint32_t h = 0;
	Vector<Variant> captures;

	static bool compare_equal(const CallableCustom *p_a, const CallableCustom *p_b);
	static bool compare_less(const CallableCustom *p_a, const CallableCustom *p_b);

public:
	uint32_t hash() const override;
	String get_as_text() const override;
	CompareEqualFunc get_compare_equal_func() const override;
	CompareLessFunc get_compare_less_func() const override;
	bool is_valid() const override;
	StringName get_method() const override;
	ObjectID get_object() const override;
	void call(const Variant **p_arguments, int p_argcount, Variant &r_return_value, Callable::CallError &r_call_error) const override;
	int get_argument_count(bool &r_is_valid) const override;

	VLScriptFunction *get_function() const { return function.get(); }

	VLScriptLambdaSelfCallable(Ref<RefCounted> p_self, VLScriptFunction *p_function, const Vector<Variant> &p_captures);
	VLScriptLambdaSelfCallable(Object *p_self, VLScriptFunction *p_function, const Vector<Variant> &p_captures);
	~VLScriptLambdaSelfCallable() override = default;
};
