#include "modules/vlscript/vlscript.h"
#include "modules/vlscript/vlscript_byte_codegen.h"
#include "modules/vlscript/vlscript_function.h"
#include "modules/vlscript/vlscript_rpc_callable.h"

#include "core/object/class_db.h"
#include "core/os/thread.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "tests/core/error_capture.h"
#include "tests/modules/vlscript/vlscript_vm_test_utils.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <pthread.h>
#include <string>

namespace {

using Address = VLScriptCodeGenerator::Address;
using VF = VLScriptFunction;

std::string s(const String &p_text) {
	return std::string(p_text.utf8().get_data());
}

// Owns a generated function and calls it.
struct Fn {
	VLScriptFunction *function = nullptr;

	Variant operator()(std::initializer_list<Variant> p_args, Callable::CallError *r_error = nullptr) const {
		Vector<const Variant *> ptrs;
		for (const Variant &arg : p_args) {
			ptrs.push_back(&arg);
		}
		Callable::CallError err;
		Variant ret = function->call(nullptr, ptrs.ptrw(), ptrs.size(), err);
		if (r_error) {
			*r_error = err;
		}
		return ret;
	}

	Fn() = default;
	explicit Fn(VLScriptFunction *p_function) :
			function(p_function) {}
	Fn(Fn &&p_other) :
			function(p_other.function) { p_other.function = nullptr; }
	Fn(const Fn &) = delete;
	~Fn() {
		if (function) {
			memdelete(function);
		}
	}
};

// Builds a function: `p_body` emits the code after the parameters.
struct Builder {
	VLScriptByteCodeGenerator gen;

	Builder(const char *p_name, const VLScriptDataType &p_return = VLScriptDataType(), VLScript *p_script = nullptr) {
		gen.write_start(p_script, p_name, false, Variant(), p_return);
	}
	Address param(const char *p_name, const VLScriptDataType &p_type = VLScriptDataType(), bool p_optional = false) {
		return Address(Address::FUNCTION_PARAMETER, gen.add_parameter(p_name, p_optional, p_type), p_type);
	}
	Address local(const char *p_name, const VLScriptDataType &p_type = VLScriptDataType()) {
		return Address(Address::LOCAL_VARIABLE, gen.add_local(p_name, p_type), p_type);
	}
	Address temp(const VLScriptDataType &p_type = VLScriptDataType()) {
		return Address(Address::TEMPORARY, gen.add_temporary(p_type), p_type);
	}
	Address constant(const Variant &p_value) {
		VLScriptDataType type;
		if (p_value.get_type() != Variant::NIL) {
			type = typed(p_value.get_type());
		}
		return Address(Address::CONSTANT, gen.add_or_get_constant(p_value), type);
	}
	// An untyped constant: the generator has to take the generic paths.
	Address any_constant(const Variant &p_value) {
		return Address(Address::CONSTANT, gen.add_or_get_constant(p_value));
	}
	Fn finish() {
		return Fn(gen.write_end());
	}
};

// A script the tests can hand out as the script of a function.
class TestHost : public VLScriptRuntimeHost {
public:
	Ref<VLScript> script;
	int max_call_stack = 0;

	String get_script_path(const VLScript *p_script) const override { return "res://test_vm.vl"; }
	int get_max_call_stack() const override { return max_call_stack; }

	VLScript *vlscript() { return script.ptr(); }

	TestHost() {
		script.instantiate();
		singleton = this;
	}
	~TestHost() override { singleton = nullptr; }
};

// Calls a generated function with the arguments it is called with.
class CallFunction : public CallableCustom {
public:
	VLScriptFunction *function = nullptr;

	static bool equal(const CallableCustom *p_a, const CallableCustom *p_b) { return p_a == p_b; }
	static bool less(const CallableCustom *p_a, const CallableCustom *p_b) { return p_a < p_b; }
	uint32_t hash() const override { return uint32_t(uintptr_t(this)); }
	String get_as_text() const override { return "CallFunction"; }
	CompareEqualFunc get_compare_equal_func() const override { return equal; }
	CompareLessFunc get_compare_less_func() const override { return less; }
	ObjectID get_object() const override { return ObjectID(); }
	bool is_valid() const override { return true; }
	void call(const Variant **p_arguments, int p_argcount, Variant &r_return_value, Callable::CallError &r_call_error) const override {
		r_return_value = function->call(nullptr, p_arguments, p_argcount, r_call_error);
	}
	explicit CallFunction(VLScriptFunction *p_function) :
			function(p_function) {}
};

// Records the arguments of every call.
class Recorder : public CallableCustom {
public:
	Array *calls = nullptr;

	static bool equal(const CallableCustom *p_a, const CallableCustom *p_b) { return p_a == p_b; }
	static bool less(const CallableCustom *p_a, const CallableCustom *p_b) { return p_a < p_b; }
	uint32_t hash() const override { return uint32_t(uintptr_t(this)); }
	String get_as_text() const override { return "Recorder"; }
	CompareEqualFunc get_compare_equal_func() const override { return equal; }
	CompareLessFunc get_compare_less_func() const override { return less; }
	ObjectID get_object() const override { return ObjectID(); }
	bool is_valid() const override { return true; }
	void call(const Variant **p_arguments, int p_argcount, Variant &r_return_value, Callable::CallError &r_call_error) const override {
		Array args;
		for (int i = 0; i < p_argcount; i++) {
			args.push_back(*p_arguments[i]);
		}
		calls->push_back(args);
		r_call_error.error = Callable::CallError::CALL_OK;
	}
	explicit Recorder(Array *p_calls) :
			calls(p_calls) {}
};

bool has_script_error(const ErrorCapture &p_capture, const std::string &p_text) {
	for (const CapturedError &e : p_capture.errors) {
		if (e.type == ERR_HANDLER_SCRIPT && e.error == p_text) {
			return true;
		}
	}
	return false;
}

int count_script_errors(const ErrorCapture &p_capture, const std::string &p_text) {
	int count = 0;
	for (const CapturedError &e : p_capture.errors) {
		if (e.type == ERR_HANDLER_SCRIPT && e.error == p_text) {
			count++;
		}
	}
	return count;
}

void ensure_state_class() {
	if (!ClassDB::class_exists("VLScriptFunctionState")) {
		GDREGISTER_CLASS(VLScriptFunctionState);
	}
}

// Arithmetic and branches.

TEST(VLScriptVM, TypedArithmeticReturnsResult) {
	Builder b("mul_add", typed(Variant::INT));
	Address x = b.param("x", typed(Variant::INT));
	Address y = b.param("y", typed(Variant::INT));
	b.gen.start_parameters();
	b.gen.end_parameters();
	Address t = b.temp(typed(Variant::INT));
	b.gen.write_binary_operator(t, Variant::OP_MULTIPLY, x, y);
	b.gen.write_binary_operator(t, Variant::OP_ADD, t, b.constant(7));
	b.gen.write_return(t);
	b.gen.pop_temporary();
	Fn f = b.finish();

	EXPECT_EQ(int64_t(f({ 6, 7 })), 49);
	// An int parameter takes a float converted.
	EXPECT_EQ(int64_t(f({ 2.0, 3 })), 13);
}

TEST(VLScriptVM, GenericOperatorsCacheAndReportErrors) {
	Builder b("div");
	Address x = b.param("x");
	Address y = b.param("y");
	b.gen.start_parameters();
	b.gen.end_parameters();
	Address t = b.temp();
	b.gen.write_binary_operator(t, Variant::OP_SUBTRACT, x, y);
	b.gen.write_binary_operator(t, Variant::OP_DIVIDE, t, y);
	b.gen.write_return(t);
	b.gen.pop_temporary();
	Fn f = b.finish();

	EXPECT_EQ(int64_t(f({ 10, 2 })), 4);
	// The cached int evaluator is bypassed when the types change.
	EXPECT_DOUBLE_EQ(double(f({ 7.0, 2.0 })), 2.5);
	EXPECT_EQ(int64_t(f({ 10, 2 })), 4);

	ErrorCapture capture;
	QuietErrors quiet;
	EXPECT_EQ(f({ 1, 0 }).get_type(), Variant::NIL);
	EXPECT_TRUE(has_script_error(capture, "Division by zero error in operator '/'.")) << capture.last().error;
	capture.clear();
	f({ String("a"), 1 });
	EXPECT_TRUE(has_script_error(capture, "Invalid operands 'String' and 'int' in operator '-'.")) << capture.last().error;
}

// Untyped int arithmetic wraps as the int evaluators do, into a temporary or
// into a slot that held text before.
TEST(VLScriptVM, GenericIntArithmeticWrapsAndReplacesTarget) {
	struct Case {
		Variant::Operator op;
		int64_t x;
		int64_t y;
		int64_t expected;
	};
	const Case cases[] = {
		{ Variant::OP_ADD, INT64_MAX, 1, INT64_MIN },
		{ Variant::OP_SUBTRACT, INT64_MIN, 1, INT64_MAX },
		{ Variant::OP_MULTIPLY, int64_t(1) << 62, 4, 0 },
		{ Variant::OP_MULTIPLY, -3, 5, -15 },
		{ Variant::OP_DIVIDE, -7, 2, -3 },
		{ Variant::OP_DIVIDE, 7, -1, -7 },
		{ Variant::OP_MODULE, -7, 3, -1 },
		{ Variant::OP_MODULE, 7, -1, 0 },
	};
	for (const Case &c : cases) {
		for (bool into_text : { false, true }) {
			Builder b("arith");
			Address x = b.param("x");
			Address y = b.param("y");
			Address s = b.param("s");
			b.gen.start_parameters();
			b.gen.end_parameters();
			Address t = b.temp();
			b.gen.write_binary_operator(into_text ? s : t, c.op, x, y);
			b.gen.write_return(into_text ? s : t);
			b.gen.pop_temporary();
			Fn f = b.finish();
			const Variant result = f({ c.x, c.y, String("text") });
			ASSERT_EQ(result.get_type(), Variant::INT) << Variant::get_operator_name(c.op).utf8().get_data();
			EXPECT_EQ(int64_t(result), c.expected) << Variant::get_operator_name(c.op).utf8().get_data() << " " << c.x << " " << c.y;
		}
	}
}

TEST(VLScriptVM, BranchesAndShortCircuit) {
	// return "big" if x > 10 and x < 100 else "other"
	Builder b("classify");
	Address x = b.param("x");
	b.gen.start_parameters();
	b.gen.end_parameters();
	Address cond = b.temp();
	Address left = b.temp();
	b.gen.write_binary_operator(left, Variant::OP_GREATER, x, b.constant(10));
	b.gen.write_and_left_operand(left);
	Address right = b.temp();
	b.gen.write_binary_operator(right, Variant::OP_LESS, x, b.constant(100));
	b.gen.write_and_right_operand(right);
	b.gen.write_end_and(cond);
	b.gen.pop_temporary();
	b.gen.pop_temporary();
	b.gen.write_if(cond);
	b.gen.write_return(b.constant("big"));
	b.gen.write_else();
	b.gen.write_return(b.constant("other"));
	b.gen.write_endif();
	b.gen.pop_temporary();
	Fn f = b.finish();

	EXPECT_EQ(s(f({ 50 })), "big");
	EXPECT_EQ(s(f({ 5 })), "other");
	EXPECT_EQ(s(f({ 500 })), "other");
}

TEST(VLScriptVM, WhileLoopWithBreakAndContinue) {
	// var i = 0; var sum = 0; while true: i += 1; if i > 10: break; if i % 2: continue; sum += i
	Builder b("evens");
	b.gen.start_parameters();
	b.gen.end_parameters();
	b.gen.start_block();
	Address i = b.local("i", typed(Variant::INT));
	Address sum = b.local("sum", typed(Variant::INT));
	b.gen.write_assign(i, b.constant(0));
	b.gen.write_assign(sum, b.constant(0));
	b.gen.start_while_condition();
	b.gen.write_while(b.constant(true));
	b.gen.write_binary_operator(i, Variant::OP_ADD, i, b.constant(1));
	Address t = b.temp(typed(Variant::BOOL));
	b.gen.write_binary_operator(t, Variant::OP_GREATER, i, b.constant(10));
	b.gen.write_if(t);
	b.gen.write_break();
	b.gen.write_endif();
	Address m = b.temp(typed(Variant::INT));
	b.gen.write_binary_operator(m, Variant::OP_MODULE, i, b.constant(2));
	b.gen.write_if(m);
	b.gen.write_continue();
	b.gen.write_endif();
	b.gen.pop_temporary();
	b.gen.pop_temporary();
	b.gen.write_binary_operator(sum, Variant::OP_ADD, sum, i);
	b.gen.write_endwhile();
	b.gen.write_return(sum);
	b.gen.end_block();
	Fn f = b.finish();

	EXPECT_EQ(int64_t(f({})), 2 + 4 + 6 + 8 + 10);
}

TEST(VLScriptVM, TernaryAndOr) {
	// return (x or y) if flag else "no"
	Builder b("pick");
	Address flag = b.param("flag");
	Address x = b.param("x");
	Address y = b.param("y");
	b.gen.start_parameters();
	b.gen.end_parameters();
	Address result = b.temp();
	b.gen.write_start_ternary(result);
	b.gen.write_ternary_condition(flag);
	Address either = b.temp();
	b.gen.write_or_left_operand(x);
	b.gen.write_or_right_operand(y);
	b.gen.write_end_or(either);
	b.gen.write_ternary_true_expr(either);
	b.gen.pop_temporary();
	b.gen.write_ternary_false_expr(b.constant("no"));
	b.gen.write_end_ternary();
	b.gen.write_return(result);
	b.gen.pop_temporary();
	Fn f = b.finish();

	EXPECT_EQ(Variant(f({ true, 0, 1 })), Variant(true));
	EXPECT_EQ(Variant(f({ true, 0, 0 })), Variant(false));
	EXPECT_EQ(s(f({ false, 1, 1 })), "no");
}

// Entry checks.

TEST(VLScriptVM, ArgumentCountsDefaultsAndRest) {
	// func f(a, b = 10, c = 20): return a + b + c
	Builder b("defaults", typed(Variant::INT));
	Address a = b.param("a");
	Address pb = b.param("b", VLScriptDataType(), true);
	Address pc = b.param("c", VLScriptDataType(), true);
	b.gen.start_parameters();
	b.gen.write_assign_default_parameter(pb, b.constant(10), false);
	b.gen.write_assign_default_parameter(pc, b.constant(20), false);
	b.gen.end_parameters();
	Address t = b.temp();
	b.gen.write_binary_operator(t, Variant::OP_ADD, a, pb);
	b.gen.write_binary_operator(t, Variant::OP_ADD, t, pc);
	b.gen.write_return(t);
	b.gen.pop_temporary();
	Fn f = b.finish();

	EXPECT_EQ(f.function->get_default_argument_count(), 2);
	EXPECT_EQ(int64_t(f({ 1 })), 31);
	EXPECT_EQ(int64_t(f({ 1, 2 })), 23);
	EXPECT_EQ(int64_t(f({ 1, 2, 3 })), 6);

	Callable::CallError err;
	EXPECT_EQ(int64_t(f({}, &err)), 0);
	EXPECT_EQ(err.error, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS);
	EXPECT_EQ(err.expected, 1);
	f({ 1, 2, 3, 4 }, &err);
	EXPECT_EQ(err.error, Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS);
	EXPECT_EQ(err.expected, 3);

	// func g(a, ...rest): return rest
	Builder r("rest");
	r.param("a");
	Address rest = r.local("rest", typed(Variant::ARRAY));
	r.gen.start_parameters();
	r.gen.end_parameters();
	r.gen.write_return(rest);
	Fn g = r.finish();
	g.function->set_vararg_index(rest.address);
	Array extra = g({ 1, 2, 3 }, &err);
	EXPECT_EQ(err.error, Callable::CallError::CALL_OK);
	ASSERT_EQ(extra.size(), 2);
	EXPECT_EQ(int64_t(extra[1]), 3);
}

TEST(VLScriptVM, TypedParametersConvertOrRefuse) {
	Builder b("typed");
	Address f_param = b.param("f", typed(Variant::FLOAT));
	Address arr = b.param("arr", typed_array(Variant::INT));
	b.gen.start_parameters();
	b.gen.end_parameters();
	Address out = b.temp();
	b.gen.write_construct_array(out, { f_param, arr });
	b.gen.write_return(out);
	b.gen.pop_temporary();
	Fn f = b.finish();

	Array ints;
	ints.set_typed(Variant::INT, StringName(), Variant());
	ints.push_back(4);
	Array result = f({ 3, ints });
	ASSERT_EQ(result.size(), 2);
	EXPECT_EQ(result[0].get_type(), Variant::FLOAT);
	Array passed = result[1];
	EXPECT_EQ(int64_t(passed[0]), 4);

	Callable::CallError err;
	f({ String("x"), ints }, &err);
	EXPECT_EQ(err.error, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT);
	EXPECT_EQ(err.argument, 0);
	EXPECT_EQ(err.expected, int(Variant::FLOAT));
	// An untyped array does not pass for a typed one.
	f({ 1.0, Array() }, &err);
	EXPECT_EQ(err.error, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT);
	EXPECT_EQ(err.argument, 1);
	EXPECT_EQ(err.expected, int(Variant::ARRAY));
	Variant number = 1.0;
	Variant untyped = Array();
	const Variant *args[] = { &number, &untyped };
	EXPECT_EQ(s(f.function->_get_call_error("function 'typed'", args, 2, Variant(), err)),
			"Invalid type in function 'typed'. The array of argument 2 (Array) does not have the same element type as the expected typed array argument.");
}

// Typed assignments and returns.

TEST(VLScriptVM, TypedAssignmentErrorTexts) {
	struct Case {
		VLScriptDataType target;
		Variant value;
		std::string error;
	};
	Array ints;
	ints.set_typed(Variant::INT, StringName(), Variant());
	const Case cases[] = {
		{ typed(Variant::INT), String("hi"), "Trying to assign value of type 'String' to a variable of type 'int'." },
		{ typed(Variant::FLOAT), 3, "" },
		{ typed(Variant::STRING), StringName("n"), "" },
		{ typed_array(Variant::INT), Array(), "Trying to assign an array of type \"Array\" to a variable of type \"Array[int]\"." },
		{ typed_array(Variant::INT), 5, "Trying to assign a value of type \"int\" to a variable of type \"Array[int]\"." },
		{ typed_array(Variant::INT), ints, "" },
	};
	for (const Case &c : cases) {
		Builder b("assign");
		Address value = b.param("value");
		b.gen.start_parameters();
		b.gen.end_parameters();
		b.gen.start_block();
		Address target = b.local("target", c.target);
		b.gen.write_assign_with_conversion(target, value);
		b.gen.write_return(target);
		b.gen.end_block();
		Fn f = b.finish();

		ErrorCapture capture;
		QuietErrors quiet;
		Variant ret = f({ c.value });
		if (c.error.empty()) {
			EXPECT_TRUE(capture.empty()) << capture.last().error << capture.last().message;
			EXPECT_EQ(ret.get_type(), c.target.builtin_type);
		} else {
			EXPECT_TRUE(has_script_error(capture, c.error)) << c.error << " / " << capture.last().error;
		}
	}
}

TEST(VLScriptVM, TypedReturnsConvertOrFail) {
	Builder b("ret", typed(Variant::STRING));
	Address value = b.param("value");
	b.gen.start_parameters();
	b.gen.end_parameters();
	b.gen.write_return(value);
	Fn f = b.finish();

	Variant ret = f({ StringName("name") });
	EXPECT_EQ(ret.get_type(), Variant::STRING);
	ErrorCapture capture;
	QuietErrors quiet;
	ret = f({ Array() });
	EXPECT_EQ(ret.get_type(), Variant::STRING);
	EXPECT_TRUE(has_script_error(capture, "Trying to return value of type \"Array\" from a function whose return type is \"String\".")) << capture.last().error;
	// The error names the function and the built-in file.
	EXPECT_EQ(capture.last().function, "ret");
	EXPECT_EQ(capture.last().file, "<built-in>");
}

TEST(VLScriptVM, AssertAndCastMessages) {
	Builder b("check");
	Address ok = b.param("ok");
	Address message = b.param("message");
	b.gen.start_parameters();
	b.gen.end_parameters();
	b.gen.write_assert(ok, message);
	Address t = b.temp();
	b.gen.write_cast(t, message, typed(Variant::INT));
	b.gen.write_return(t);
	b.gen.pop_temporary();
	Fn f = b.finish();

	EXPECT_EQ(int64_t(f({ true, 2.7 })), 2);
	ErrorCapture capture;
	QuietErrors quiet;
	f({ false, Variant() });
	EXPECT_TRUE(has_script_error(capture, "Assertion failed."));
	f({ false, String("bad state") });
	EXPECT_TRUE(has_script_error(capture, "Assertion failed: bad state"));
	f({ true, Dictionary() });
	EXPECT_TRUE(has_script_error(capture, "Invalid cast: could not convert value to 'int'.")) << capture.last().error;
}

// Loops.

Fn make_range_loop() {
	// var count = 0; var last = null; for i in range(from, to, step): count += 1; last = i; return [count, last]
	Builder b("ranged");
	Address from = b.param("from", typed(Variant::INT));
	Address to = b.param("to", typed(Variant::INT));
	Address step = b.param("step", typed(Variant::INT));
	b.gen.start_parameters();
	b.gen.end_parameters();
	b.gen.start_block();
	Address count = b.local("count", typed(Variant::INT));
	Address last = b.local("last");
	b.gen.write_assign(count, b.constant(0));
	b.gen.start_block();
	b.gen.start_for(typed(Variant::INT), typed(Variant::INT), true);
	b.gen.write_for_range_assignment(from, to, step);
	Address i = b.local("i", typed(Variant::INT));
	b.gen.write_for(i, false, true);
	b.gen.write_binary_operator(count, Variant::OP_ADD, count, b.constant(1));
	b.gen.write_assign(last, i);
	b.gen.write_endfor(true);
	b.gen.end_block();
	Address out = b.temp();
	b.gen.write_construct_array(out, { count, last });
	b.gen.write_return(out);
	b.gen.pop_temporary();
	b.gen.end_block();
	return b.finish();
}

TEST(VLScriptVM, RangeLoopsStopAtTheEdgesOfInt64) {
	Fn f = make_range_loop();
	struct Case {
		int64_t from, to, step;
		int64_t count;
		Variant last;
	};
	const Case cases[] = {
		{ 0, 5, 1, 5, 4 },
		{ 5, 2, -1, 3, 3 },
		{ 0, 10, 3, 4, 9 },
		{ 5, 2, 1, 0, Variant() },
		{ 0, 5, 0, 0, Variant() },
		{ INT64_MAX - 3, INT64_MAX, 1, 3, INT64_MAX - 1 },
		{ INT64_MAX - 3, INT64_MAX, 2, 2, INT64_MAX - 1 },
		{ INT64_MAX - 1, INT64_MAX, 5, 1, INT64_MAX - 1 },
		{ 0, INT64_MAX, INT64_MAX, 1, 0 },
		{ INT64_MIN + 2, INT64_MIN, -1, 2, INT64_MIN + 1 },
		{ INT64_MIN + 1, INT64_MIN, -7, 1, INT64_MIN + 1 },
		{ INT64_MAX, INT64_MIN, INT64_MIN, 2, -1 },
	};
	for (const Case &c : cases) {
		Array result = f({ c.from, c.to, c.step });
		ASSERT_EQ(result.size(), 2);
		EXPECT_EQ(int64_t(result[0]), c.count) << c.from << " " << c.to << " " << c.step;
		EXPECT_EQ(result[1], c.last) << c.from << " " << c.to << " " << c.step;
	}
}

// for x in container: out.append(x); return out
Fn make_collect(const VLScriptDataType &p_container_type, bool p_typed_parameter = true) {
	Builder b("collect");
	Address container = b.param("container", p_typed_parameter ? p_container_type : VLScriptDataType());
	b.gen.start_parameters();
	b.gen.end_parameters();
	b.gen.start_block();
	Address out = b.local("out", typed(Variant::ARRAY));
	b.gen.write_construct_array(out, {});
	b.gen.start_block();
	b.gen.start_for(VLScriptDataType(), p_container_type, false);
	b.gen.write_for_list_assignment(container);
	Address x = b.local("x");
	b.gen.write_for(x, false, false);
	b.gen.write_call(Address(), out, "append", { x });
	b.gen.write_endfor(false);
	b.gen.end_block();
	b.gen.write_return(out);
	b.gen.end_block();
	return b.finish();
}

TEST(VLScriptVM, ForLoopsOverContainers) {
	Array items;
	items.push_back(1);
	items.push_back("two");
	Dictionary dict;
	dict["b"] = 1;
	dict["a"] = 2;
	PackedByteArray bytes;
	bytes.push_back(200);
	struct Case {
		VLScriptDataType type;
		Variant container;
		Array expected;
	};
	auto arr = [](std::initializer_list<Variant> p_items) {
		Array a;
		for (const Variant &v : p_items) {
			a.push_back(v);
		}
		return a;
	};
	const Case cases[] = {
		{ typed(Variant::ARRAY), items, arr({ 1, "two" }) },
		{ VLScriptDataType(), items, arr({ 1, "two" }) },
		{ typed(Variant::DICTIONARY), dict, arr({ "b", "a" }) },
		{ typed(Variant::STRING), String("xyz"), arr({ "x", "y", "z" }) },
		{ typed(Variant::STRING), String(), Array() },
		{ typed(Variant::INT), 3, arr({ 0, 1, 2 }) },
		{ typed(Variant::INT), -2, Array() },
		{ typed(Variant::FLOAT), 2.5, arr({ 0.0, 1.0, 2.0 }) },
		{ typed(Variant::VECTOR2I), Vector2i(2, 5), arr({ 2, 3, 4 }) },
		{ typed(Variant::VECTOR3), Vector3(10, 0, -3), arr({ 10.0, 7.0, 4.0, 1.0 }) },
		{ typed(Variant::VECTOR3I), Vector3i(0, 10, 0), Array() },
		{ typed(Variant::PACKED_BYTE_ARRAY), bytes, arr({ 200 }) },
	};
	for (const Case &c : cases) {
		Fn f = make_collect(c.type);
		Array out = f({ c.container });
		EXPECT_EQ(out, c.expected) << s(c.container.operator String());
	}
	// A typed form that meets another type falls back to the general iteration.
	Fn general = make_collect(VLScriptDataType());
	Fn typed_form = make_collect(typed(Variant::ARRAY), false);
	EXPECT_EQ(Array(typed_form({ String("ab") })), Array(general({ String("ab") })));
}

TEST(VLScriptVM, ForLoopOverNonIterableReportsType) {
	Fn f = make_collect(VLScriptDataType());
	ErrorCapture capture;
	QuietErrors quiet;
	f({ true });
	EXPECT_TRUE(has_script_error(capture, "Unable to iterate on object of type 'bool'.")) << capture.last().error;
}

// Calls.

TEST(VLScriptVM, NativeMethodCalls) {
	MethodBind *get_class = ClassDB::get_method("Object", "get_class");
	ASSERT_NE(get_class, nullptr);

	Builder b("native");
	Address obj = b.param("obj");
	b.gen.start_parameters();
	b.gen.end_parameters();
	Address by_bind = b.temp();
	b.gen.write_call_method_bind(by_bind, obj, get_class, {});
	Address by_validated = b.temp();
	b.gen.write_call_method_bind_validated(by_validated, obj, get_class, {});
	Address by_name = b.temp();
	b.gen.write_call(by_name, obj, "get_class", {});
	Address out = b.temp();
	b.gen.write_construct_array(out, { by_bind, by_validated, by_name });
	b.gen.write_return(out);
	b.gen.pop_temporary();
	b.gen.pop_temporary();
	b.gen.pop_temporary();
	b.gen.pop_temporary();
	Fn f = b.finish();

	Ref<RefCounted> ref;
	ref.instantiate();
	Array out_values = f({ ref });
	ASSERT_EQ(out_values.size(), 3);
	EXPECT_EQ(s(out_values[0]), "RefCounted");
	EXPECT_EQ(s(out_values[1]), "RefCounted");
	EXPECT_EQ(s(out_values[2]), "RefCounted");

	ErrorCapture capture;
	QuietErrors quiet;
	f({ Variant() });
	EXPECT_TRUE(has_script_error(capture, "Cannot call method 'get_class' on a null value.")) << capture.last().error;
	Object *gone = memnew(Object);
	Variant freed = gone;
	memdelete(gone);
	capture.clear();
	f({ freed });
	EXPECT_TRUE(has_script_error(capture, "Cannot call method 'get_class' on a previously freed instance.")) << capture.last().error;
}

TEST(VLScriptVM, CallByNameRules) {
	Builder b("by_name");
	Address base = b.param("base");
	Address method = b.param("method");
	b.gen.start_parameters();
	b.gen.end_parameters();
	Address t = b.temp();
	b.gen.write_call(t, base, "callv", { method, b.constant(Array()) });
	b.gen.write_return(t);
	b.gen.pop_temporary();
	Fn f = b.finish();
	Ref<RefCounted> ref;
	ref.instantiate();
	EXPECT_EQ(s(f({ ref, "get_class" })), "RefCounted");

	// free() on a reference-counted object.
	Builder fb("free_it");
	Address obj = fb.param("obj");
	fb.gen.start_parameters();
	fb.gen.end_parameters();
	fb.gen.write_call(Address(), obj, "free", {});
	Fn free_it = fb.finish();
	ErrorCapture capture;
	QuietErrors quiet;
	free_it({ ref });
	EXPECT_TRUE(has_script_error(capture, "Attempted to free a RefCounted object.")) << capture.last().error;

	// A void built-in method used for its value.
	Builder vb("void_value");
	Address arr = vb.param("arr");
	vb.gen.start_parameters();
	vb.gen.end_parameters();
	Address r = vb.temp();
	vb.gen.write_call(r, arr, "clear", {});
	vb.gen.write_return(r);
	vb.gen.pop_temporary();
	Fn void_value = vb.finish();
	capture.clear();
	void_value({ Array() });
	EXPECT_TRUE(has_script_error(capture, "Trying to get a return value of a method that returns \"void\"")) << capture.last().error;
}

TEST(VLScriptVM, UtilityCallsValidatedOnlyWhenTheCountMatches) {
	struct Case {
		std::vector<Variant> args;
		bool typed_args;
		VF::Opcode opcode;
		Variant result;
		std::string error;
	};
	const Case cases[] = {
		{ { -3 }, true, VF::OPCODE_CALL_UTILITY_VALIDATED, 3, "" },
		{ { -3 }, false, VF::OPCODE_CALL_UTILITY, 3, "" },
		{ { -3, 4 }, true, VF::OPCODE_CALL_UTILITY, Variant(), "Invalid call to utility function \"absi()\". Expected 1 argument(s)." },
	};
	for (const Case &c : cases) {
		Builder b("util");
		b.gen.start_parameters();
		b.gen.end_parameters();
		Vector<Address> args;
		for (const Variant &v : c.args) {
			args.push_back(c.typed_args ? b.constant(v) : b.any_constant(v));
		}
		Address t = b.temp();
		b.gen.write_call_utility(t, "absi", args);
		b.gen.write_return(t);
		b.gen.pop_temporary();
		Fn f = b.finish();

		// The call is the first instruction; a type adjustment may come first.
		const int *code = f.function->get_code();
		int first = code[0] >= VF::OPCODE_TYPE_ADJUST_BOOL && code[0] <= VF::OPCODE_TYPE_ADJUST_PACKED_VECTOR4_ARRAY ? 2 : 0;
		EXPECT_EQ(code[first], int(c.opcode));

		ErrorCapture capture;
		QuietErrors quiet;
		Variant ret = f({});
		if (c.error.empty()) {
			EXPECT_EQ(ret, c.result);
		} else {
			EXPECT_TRUE(has_script_error(capture, c.error)) << capture.last().error;
		}
	}
}

// func recurse(n, self_call) -> int: if n <= 0: return 0; return self_call.call(n - 1, self_call) + 1
Fn make_recurse() {
	Builder b("recurse", typed(Variant::INT));
	Address n = b.param("n");
	Address self_call = b.param("self_call");
	b.gen.start_parameters();
	b.gen.end_parameters();
	Address done = b.temp();
	b.gen.write_binary_operator(done, Variant::OP_LESS_EQUAL, n, b.constant(0));
	b.gen.write_if(done);
	b.gen.write_return(b.constant(0));
	b.gen.write_endif();
	b.gen.pop_temporary();
	Address next = b.temp();
	b.gen.write_binary_operator(next, Variant::OP_SUBTRACT, n, b.constant(1));
	Address sub = b.temp();
	b.gen.write_call(sub, self_call, "call", { next, self_call });
	b.gen.write_binary_operator(sub, Variant::OP_ADD, sub, b.constant(1));
	b.gen.write_return(sub);
	b.gen.pop_temporary();
	b.gen.pop_temporary();
	return b.finish();
}

// Runs p_body on a thread whose native stack holds the deepest script call
// however large the native frames are (the address checker doubles them).
void run_on_a_large_stack(const std::function<void()> &p_body) {
	pthread_attr_t attr;
	pthread_attr_init(&attr);
	pthread_attr_setstacksize(&attr, 64 * 1024 * 1024);
	pthread_t thread;
	const int err = pthread_create(
			&thread, &attr, [](void *p_body) -> void * {
				(*static_cast<const std::function<void()> *>(p_body))();
				return nullptr;
			},
			const_cast<std::function<void()> *>(&p_body));
	pthread_attr_destroy(&attr);
	ASSERT_EQ(err, 0);
	pthread_join(thread, nullptr);
}

TEST(VLScriptVM, CallDepthLimitReportsOnceAndContinues) {
	Fn f = make_recurse();
	Callable recurse(memnew(CallFunction(f.function)));

	ErrorCapture capture;
	QuietErrors quiet;
	const std::string overflow = "Stack overflow. Check for infinite recursion in your script.";
	// The depth limit, not the native stack, refuses the call here.
	run_on_a_large_stack([&]() {
		// 2048 nested calls run.
		EXPECT_EQ(int64_t(f({ 2047, recurse })), 2047);
		EXPECT_EQ(count_script_errors(capture, overflow), 0);
		// The 2049th is refused once; its caller goes on with the default value.
		EXPECT_EQ(int64_t(f({ 2048, recurse })), 2048);
		EXPECT_EQ(count_script_errors(capture, overflow), 1);

		// A language with a smaller tracked call stack lowers the limit to its size.
		TestHost host;
		host.max_call_stack = 100;
		capture.clear();
		EXPECT_EQ(int64_t(f({ 99, recurse })), 99);
		EXPECT_EQ(count_script_errors(capture, overflow), 0);
		f({ 100, recurse });
		EXPECT_EQ(count_script_errors(capture, overflow), 1);
	});
}

struct DeepCall {
	VLScriptFunction *function = nullptr;
	Callable recurse;
	Variant result;
};

TEST(VLScriptVM, DeepRecursionOnAWorkerThreadStopsBeforeTheStackRunsOut) {
	Fn f = make_recurse();

	DeepCall call;
	call.function = f.function;
	call.recurse = Callable(memnew(CallFunction(f.function)));
	ErrorCapture capture;
	QuietErrors quiet;
	Thread thread;
	thread.start([](void *p_data) {
		DeepCall *c = static_cast<DeepCall *>(p_data);
		Variant depth = 100000;
		const Variant *args[] = { &depth, nullptr };
		Variant recurse = c->recurse;
		args[1] = &recurse;
		Callable::CallError err;
		c->result = c->function->call(nullptr, args, 2, err);
	},
			&call);
	thread.wait_to_finish();
	EXPECT_GE(count_script_errors(capture, "Stack overflow. Check for infinite recursion in your script."), 1);
	EXPECT_LT(int64_t(call.result), 100000);
}

// Await.

TEST(VLScriptVM, AwaitOnASignalResumesAndCompletes) {
	ensure_state_class();
	// func waiter(sig): var got = await sig; return [got]
	Builder b("waiter");
	Address sig = b.param("sig");
	b.gen.start_parameters();
	b.gen.end_parameters();
	b.gen.start_block();
	Address got = b.local("got");
	b.gen.write_await(got, sig);
	Address out = b.temp();
	b.gen.write_construct_array(out, { got });
	b.gen.write_return(out);
	b.gen.pop_temporary();
	b.gen.end_block();
	Fn f = b.finish();

	Object *emitter = memnew(Object);
	emitter->add_user_signal(MethodInfo("fired"));
	Signal fired(emitter, "fired");

	// A plain value does not suspend.
	Array direct = f({ 5 });
	EXPECT_EQ(int64_t(direct[0]), 5);

	struct EmitCase {
		std::vector<Variant> args;
		Variant expected;
	};
	Array two;
	two.push_back(1);
	two.push_back("b");
	const EmitCase cases[] = {
		{ {}, Variant() },
		{ { 7 }, 7 },
		{ { 1, "b" }, two },
	};
	for (const EmitCase &c : cases) {
		Variant first = f({ fired });
		Ref<VLScriptFunctionState> state = first;
		ASSERT_TRUE(state.is_valid());
		EXPECT_TRUE(state->is_valid());
		Array completions;
		state->connect("completed", Callable(memnew(Recorder(&completions))));

		Vector<const Variant *> ptrs;
		for (const Variant &v : c.args) {
			ptrs.push_back(&v);
		}
		emitter->emit_signalp("fired", ptrs.ptrw(), ptrs.size());
		ASSERT_EQ(completions.size(), 1);
		Array completion = completions[0];
		Array result = completion[0];
		EXPECT_EQ(result[0], c.expected);
		EXPECT_FALSE(state->is_valid());

		// A second emission reaches nothing: the connection was one-shot.
		emitter->emit_signalp("fired", ptrs.ptrw(), ptrs.size());
		EXPECT_EQ(completions.size(), 1);

		ErrorCapture capture;
		QuietErrors quiet;
		EXPECT_EQ(state->resume(1).get_type(), Variant::NIL);
		EXPECT_TRUE(capture.has_report("Parameter \"function\" is null."));
	}
	memdelete(emitter);
}

TEST(VLScriptVM, AwaitChainsThroughFunctionStates) {
	ensure_state_class();
	// func inner(a, b): var x = await a; var y = await b; return x + y
	Builder ib("inner");
	Address a = ib.param("a");
	Address bb = ib.param("b");
	ib.gen.start_parameters();
	ib.gen.end_parameters();
	ib.gen.start_block();
	Address x = ib.local("x");
	Address y = ib.local("y");
	ib.gen.write_await(x, a);
	ib.gen.write_await(y, bb);
	Address sum = ib.temp();
	ib.gen.write_binary_operator(sum, Variant::OP_ADD, x, y);
	ib.gen.write_return(sum);
	ib.gen.pop_temporary();
	ib.gen.end_block();
	Fn inner = ib.finish();
	Callable inner_call(memnew(CallFunction(inner.function)));

	// func outer(call, a, b): var r = await call.call(a, b); return r * 10
	Builder ob("outer");
	Address call = ob.param("call");
	Address oa = ob.param("a");
	Address obb = ob.param("b");
	ob.gen.start_parameters();
	ob.gen.end_parameters();
	ob.gen.start_block();
	Address r = ob.local("r");
	Address pending = ob.temp();
	ob.gen.write_call_async(pending, call, "call", { oa, obb });
	ob.gen.write_await(r, pending);
	ob.gen.pop_temporary();
	Address result = ob.temp();
	ob.gen.write_binary_operator(result, Variant::OP_MULTIPLY, r, ob.constant(10));
	ob.gen.write_return(result);
	ob.gen.pop_temporary();
	ob.gen.end_block();
	Fn outer = ob.finish();

	Object *emitter = memnew(Object);
	emitter->add_user_signal(MethodInfo("first"));
	emitter->add_user_signal(MethodInfo("second"));
	Ref<VLScriptFunctionState> state = outer({ inner_call, Signal(emitter, "first"), Signal(emitter, "second") });
	ASSERT_TRUE(state.is_valid());
	Array completions;
	state->connect("completed", Callable(memnew(Recorder(&completions))));

	emitter->emit_signal("first", 2);
	EXPECT_EQ(completions.size(), 0);
	emitter->emit_signal("second", 3);
	ASSERT_EQ(completions.size(), 1);
	EXPECT_EQ(int64_t(Array(completions[0])[0]), 50);
	memdelete(emitter);
}

TEST(VLScriptVM, CallingAnAsyncFunctionWithoutAwaitFails) {
	ensure_state_class();
	Builder ib("suspends");
	Address sig = ib.param("sig");
	ib.gen.start_parameters();
	ib.gen.end_parameters();
	Address t = ib.temp();
	ib.gen.write_await(t, sig);
	ib.gen.pop_temporary();
	Fn inner = ib.finish();
	Callable inner_call(memnew(CallFunction(inner.function)));

	Builder ob("caller");
	Address call = ob.param("call");
	Address s2 = ob.param("sig");
	ob.gen.start_parameters();
	ob.gen.end_parameters();
	Address kept = ob.temp();
	ob.gen.write_call(kept, call, "call", { s2 });
	ob.gen.write_return(kept);
	ob.gen.pop_temporary();
	Fn outer = ob.finish();

	Object *emitter = memnew(Object);
	emitter->add_user_signal(MethodInfo("never"));
	ErrorCapture capture;
	QuietErrors quiet;
	outer({ inner_call, Signal(emitter, "never") });
	EXPECT_TRUE(has_script_error(capture, "Trying to call an async function without \"await\".")) << capture.last().error;
	memdelete(emitter);
}

// Lambdas.

TEST(VLScriptVM, LambdasCaptureValuesAndCompareByIdentity) {
	TestHost host;
	// Lambda: func(captured, x): return captured + x
	Builder lb("adder", VLScriptDataType(), host.vlscript());
	Address captured = lb.param("captured");
	Address x = lb.param("x", typed(Variant::INT));
	lb.gen.start_parameters();
	lb.gen.end_parameters();
	Address sum = lb.temp();
	lb.gen.write_binary_operator(sum, Variant::OP_ADD, captured, x);
	lb.gen.write_return(sum);
	lb.gen.pop_temporary();
	VLScriptFunction *lambda = lb.gen.write_end();

	// func make(v): return <lambda capturing v>
	Builder mb("make", VLScriptDataType(), host.vlscript());
	Address v = mb.param("v");
	mb.gen.start_parameters();
	mb.gen.end_parameters();
	Address out = mb.temp();
	mb.gen.write_lambda(out, lambda, { v }, false);
	mb.gen.write_return(out);
	mb.gen.pop_temporary();
	Fn make = mb.finish();
	EXPECT_EQ(make.function->get_lambdas().size(), 1);

	Callable first = make({ 10 });
	Callable second = make({ 10 });
	ASSERT_TRUE(first.is_valid());
	EXPECT_EQ(int64_t(first.call(5)), 15);
	EXPECT_EQ(int64_t(second.call(1)), 11);
	bool valid = false;
	EXPECT_EQ(first.get_argument_count(&valid), 1);
	EXPECT_TRUE(valid);
	EXPECT_EQ(s(first.get_method()), "adder");
	EXPECT_EQ(s(first.operator String()), "adder(lambda)");
	// Two evaluations give two callables.
	EXPECT_FALSE(first == second);
	EXPECT_TRUE(first == first);

	// Argument errors count from the lambda's own parameters.
	Variant bad = String("x");
	const Variant *args[] = { &bad };
	Variant ret;
	Callable::CallError err;
	first.callp(args, 1, ret, err);
	EXPECT_EQ(err.error, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT);
	EXPECT_EQ(err.argument, 0);
	Variant one = 1;
	const Variant *two_args[] = { &one, &one };
	first.callp(two_args, 2, ret, err);
	EXPECT_EQ(err.error, Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS);
	EXPECT_EQ(err.expected, 1);
}

// Access.

TEST(VLScriptVM, KeyedAccessErrorTexts) {
	Builder b("access");
	Address base = b.param("base");
	Address key = b.param("key");
	b.gen.start_parameters();
	b.gen.end_parameters();
	Address t = b.temp();
	b.gen.write_get(t, key, base);
	b.gen.write_set(base, key, b.constant(1));
	b.gen.write_return(t);
	b.gen.pop_temporary();
	Fn f = b.finish();

	Dictionary dict;
	dict["k"] = 4;
	EXPECT_EQ(int64_t(f({ dict, "k" })), 4);
	EXPECT_EQ(int64_t(dict["k"]), 1);

	ErrorCapture capture;
	QuietErrors quiet;
	f({ dict, "missing" });
	EXPECT_TRUE(has_script_error(capture, "Invalid access to property or key 'missing' on a base object of type 'Dictionary'.")) << capture.last().error;
	Array three;
	three.resize(3);
	capture.clear();
	f({ three, 5 });
	EXPECT_TRUE(has_script_error(capture, "Invalid access of index '5' on a base object of type: 'Array'.")) << capture.last().error;
}

} // namespace

namespace {

// RPC callables.

TEST(VLScriptRPCCallable, ComparesByObjectAndMethod) {
	ErrorCapture capture;
	QuietErrors quiet;
	Ref<RefCounted> target;
	target.instantiate();
	Callable a(memnew(VLScriptRPCCallable(target.ptr(), "get_class")));
	Callable b(memnew(VLScriptRPCCallable(target.ptr(), "get_class")));
	Callable other(memnew(VLScriptRPCCallable(target.ptr(), "is_class")));
	// Not a node: it can be called but not sent.
	EXPECT_TRUE(capture.has_report("RPC can only be defined on class that extends Node."));
	EXPECT_TRUE(a == b);
	EXPECT_EQ(a.hash(), b.hash());
	EXPECT_FALSE(a == other);
	EXPECT_NE(a < other, other < a);
	EXPECT_EQ(s(a.call()), "RefCounted");
	EXPECT_EQ(s(a.operator String()), "RefCounted::get_class (rpc)");
	Callable::CallError err;
	EXPECT_EQ(a.rpcp(1, nullptr, 0, err), ERR_UNCONFIGURED);
	EXPECT_EQ(err.error, Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL);

	Object *gone = memnew(Object);
	Callable dead(memnew(VLScriptRPCCallable(gone, "get_class")));
	memdelete(gone);
	EXPECT_FALSE(dead.is_valid());
	Variant ret;
	dead.callp(nullptr, 0, ret, err);
	EXPECT_EQ(err.error, Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL);
}

} // namespace

namespace {

// return 1 if cond else 2, starting with its conditional jump.
Fn build_jumps() {
	Builder b("jumps");
	Address cond = b.param("cond");
	b.gen.start_parameters();
	b.gen.end_parameters();
	b.gen.write_if(cond);
	b.gen.write_return(b.constant(1));
	b.gen.write_endif();
	b.gen.write_return(b.constant(2));
	return b.finish();
}

TEST(VLScriptVM, JumpToTheEndOfTheCodeIsAnInternalFault) {
	Fn f = build_jumps();
	EXPECT_EQ(int64_t(f({ true })), 1);
	EXPECT_EQ(int64_t(f({ false })), 2);

	// Point the conditional jump at the end of the code, where no instruction is.
	int *code = const_cast<int *>(f.function->get_code());
	ASSERT_EQ(code[0], int(VF::OPCODE_JUMP_IF_NOT));
	code[2] = f.function->get_code_size();
	ErrorCapture capture;
	QuietErrors quiet;
	EXPECT_EQ(f({ false }).get_type(), Variant::NIL);
	EXPECT_TRUE(capture.has_report("Condition ' to < 0 || to > _code_size ' is true. Breaking..:"));
	EXPECT_TRUE(has_script_error(capture, "Internal script error! Opcode: 61 (please report).")) << capture.last().error;
}

TEST(VLScriptVM, AbandonedFunctionStateReleasesItsValues) {
	ensure_state_class();
	// func hold(value, sig): var kept = value; await sig; return kept
	Builder b("hold");
	Address value = b.param("value");
	Address sig = b.param("sig");
	b.gen.start_parameters();
	b.gen.end_parameters();
	b.gen.start_block();
	Address kept = b.local("kept");
	b.gen.write_assign(kept, value);
	Address ignored = b.temp();
	b.gen.write_await(ignored, sig);
	b.gen.pop_temporary();
	b.gen.write_return(kept);
	b.gen.end_block();
	Fn f = b.finish();

	Ref<RefCounted> payload;
	payload.instantiate();
	Object *emitter = memnew(Object);
	emitter->add_user_signal(MethodInfo("never"));
	{
		Variant state = f({ payload, Signal(emitter, "never") });
		EXPECT_TRUE(Ref<VLScriptFunctionState>(state).is_valid());
		EXPECT_GT(payload->get_reference_count(), 1);
	}
	// The emitter's death drops the connection and with it the last reference to the state.
	memdelete(emitter);
	EXPECT_EQ(payload->get_reference_count(), 1);
}

// Awaiting what is not a signal hands the value on and keeps no reference.
TEST(VLScriptVM, AwaitOnAPlainValueKeepsNoReference) {
	ensure_state_class();
	// func pass(value): var got = await value; return got
	Builder b("pass");
	Address value = b.param("value");
	b.gen.start_parameters();
	b.gen.end_parameters();
	b.gen.start_block();
	Address got = b.local("got");
	b.gen.write_await(got, value);
	b.gen.write_return(got);
	b.gen.end_block();
	Fn f = b.finish();

	Ref<RefCounted> payload;
	payload.instantiate();
	for (int i = 0; i < 3; i++) {
		const Variant result = f({ payload });
		EXPECT_EQ(Object::cast_to<RefCounted>(result.get_validated_object()), payload.ptr());
	}
	EXPECT_EQ(payload->get_reference_count(), 1);

	// The last reference goes with the call: the value is freed.
	RefCounted *last = memnew(RefCounted);
	const ObjectID id = last->get_instance_id();
	f({ Ref<RefCounted>(last) });
	EXPECT_EQ(ObjectDB::get_instance(id), nullptr);
}

// Stands for a script whose member function may share its name with a lambda.
class MemberHost : public VLScriptRuntimeHost {
public:
	HashMap<StringName, VLScriptFunction *> members;

	VLScriptFunction *get_member_function(VLScript *p_script, const StringName &p_name, bool p_search_bases) const override {
		VLScriptFunction *const *f = members.getptr(p_name);
		return f ? *f : nullptr;
	}
	void remove_member_function(VLScript *p_script, const StringName &p_name) override { members.erase(p_name); }

	MemberHost() { singleton = this; }
	~MemberHost() override { singleton = nullptr; }
};

TEST(VLScriptVM, DestroyingALambdaKeepsTheMemberOfTheSameName) {
	Ref<VLScript> script;
	script.instantiate();
	MemberHost host;
	Builder member("on_hit", VLScriptDataType(), script.ptr());
	Fn member_fn = member.finish();
	host.members["on_hit"] = member_fn.function;
	{
		Builder lambda("on_hit", VLScriptDataType(), script.ptr());
		Fn lambda_fn = lambda.finish();
	}
	EXPECT_TRUE(host.members.has("on_hit"));
	memdelete(member_fn.function);
	member_fn.function = nullptr;
	EXPECT_FALSE(host.members.has("on_hit"));
}

} // namespace

namespace {

const char *MALFORMED = "Internal script error! The function's code is malformed (please report).";

// x + 1 into an int temporary, returned: [OPERATOR_VALIDATED a b dst index] [RETURN value] [END].
Fn build_add_one() {
	Builder b("add_one", typed(Variant::INT));
	Address x = b.param("x", typed(Variant::INT));
	b.gen.start_parameters();
	b.gen.end_parameters();
	Address t = b.temp(typed(Variant::INT));
	b.gen.write_binary_operator(t, Variant::OP_ADD, x, b.constant(1));
	b.gen.write_return(t);
	b.gen.pop_temporary();
	return b.finish();
}

TEST(VLScriptVM, MalformedCodeIsRefusedBeforeItRuns) {
	struct Case {
		const char *what;
		int word;
		std::function<int(const VLScriptFunction *)> value;
	};
	const Case cases[] = {
		{ "unknown opcode", 0, [](const VLScriptFunction *) { return int(VF::OPCODE_MAX); } },
		{ "negative opcode", 0, [](const VLScriptFunction *) { return -1; } },
		{ "address type past the last", 1, [](const VLScriptFunction *) { return 3 << VF::ADDRESS_TYPE_SHIFT; } },
		{ "negative address type", 1, [](const VLScriptFunction *) { return int(0xFFu << VF::ADDRESS_TYPE_SHIFT); } },
		{ "stack slot past the frame", 3, [](const VLScriptFunction *f) { return f->get_max_stack_size(); } },
		{ "constant past the table", 2, [](const VLScriptFunction *f) { return (VF::ADDRESS_TYPE_CONSTANT << VF::ADDRESS_TYPE_SHIFT) | f->get_constant_count(); } },
		{ "operator past the table", 4, [](const VLScriptFunction *) { return 99; } },
		{ "negative operator", 4, [](const VLScriptFunction *) { return -1; } },
		{ "last instruction cut short", 7, [](const VLScriptFunction *) { return int(VF::OPCODE_RETURN); } },
	};
	for (const Case &c : cases) {
		Fn f = build_add_one();
		ASSERT_TRUE(f.function->is_code_checked());
		ASSERT_EQ(f.function->get_code_size(), 8);
		ASSERT_EQ(f.function->get_code()[0], int(VF::OPCODE_OPERATOR_VALIDATED));
		ASSERT_EQ(f.function->get_code()[5], int(VF::OPCODE_RETURN));
		EXPECT_EQ(int64_t(f({ 41 })), 42);

		int *code = const_cast<int *>(f.function->get_code());
		const int kept = code[c.word];
		code[c.word] = c.value(f.function);
		EXPECT_FALSE(f.function->check_code()) << c.what;
		{
			ErrorCapture capture;
			QuietErrors quiet;
			EXPECT_EQ(f({ 41 }), Variant(0)) << c.what;
			EXPECT_TRUE(has_script_error(capture, MALFORMED)) << c.what;
		}
		// Mended code runs again once checked.
		code[c.word] = kept;
		EXPECT_TRUE(f.function->check_code()) << c.what;
		EXPECT_EQ(int64_t(f({ 41 })), 42) << c.what;
	}
}

TEST(VLScriptVM, JumpsMustLandOnAnInstruction) {
	Fn f = build_jumps();
	int *code = const_cast<int *>(f.function->get_code());
	ASSERT_EQ(code[0], int(VF::OPCODE_JUMP_IF_NOT));
	const int kept = code[2];
	// Into the jump's own operands, then before the start.
	for (int target : { 1, 2, -1 }) {
		code[2] = target;
		EXPECT_FALSE(f.function->check_code()) << target;
		ErrorCapture capture;
		QuietErrors quiet;
		EXPECT_EQ(f({ false }).get_type(), Variant::NIL);
		EXPECT_TRUE(has_script_error(capture, MALFORMED)) << target;
	}
	code[2] = kept;
	EXPECT_TRUE(f.function->check_code());
	EXPECT_EQ(int64_t(f({ false })), 2);
}

TEST(VLScriptVM, MemberOperandsWithoutAnInstanceStopTheCallBeforeItRuns) {
	// counter = 5 (a member), then the call would go on to return 1.
	Builder b("touch_member");
	b.gen.start_parameters();
	b.gen.end_parameters();
	b.gen.write_assign(Address(Address::MEMBER, 0), b.constant(5));
	b.gen.write_return(b.constant(1));
	Fn f = b.finish();
	EXPECT_TRUE(f.function->is_code_checked());
	ErrorCapture capture;
	QuietErrors quiet;
	EXPECT_EQ(f({}).get_type(), Variant::NIL);
	EXPECT_TRUE(has_script_error(capture, "Cannot access member without instance.")) << capture.last().error;
}

TEST(VLScriptVM, LocalsStartEmptyOnEveryCall) {
	// var kept; if first: kept = "value"; return kept
	Builder b("fresh");
	Address first = b.param("first");
	b.gen.start_parameters();
	b.gen.end_parameters();
	Address kept = b.local("kept");
	b.gen.write_if(first);
	b.gen.write_assign(kept, b.constant("value"));
	b.gen.write_endif();
	b.gen.write_return(kept);
	Fn f = b.finish();
	for (int round = 0; round < 2; round++) {
		EXPECT_EQ(s(f({ true })), "value");
		EXPECT_EQ(f({ false }).get_type(), Variant::NIL);
	}
}

} // namespace
