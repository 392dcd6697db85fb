#include "tests/modules/vlscript/vlscript_runtime_test_utils.h"

#include "core/object/ref_counted.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"

// Calls the interpreter runs without going through the object's call by name:
// script functions of script instances (self and other objects) and methods of
// built-in values. Each must behave as the call by name does.

namespace {

using io_test::u8;

class VLScriptVMDirectCalls : public VLRuntimeTest {
protected:
	Ref<Script> script;

	Ref<Script> load(const char *p_name, const char *p_source) {
		String path = write_file(String(p_name) + ".vl", String::utf8(p_source));
		return ResourceLoader::load(path);
	}

	Ref<RefCounted> instance(const char *p_source) {
		script = load("direct", p_source);
		if (script.is_null()) {
			return Ref<RefCounted>();
		}
		Ref<RefCounted> object;
		object.instantiate();
		object->set_script(script);
		return object->get_script_instance() ? object : Ref<RefCounted>();
	}
};

const char *CALLS_SOURCE = R"(extends RefCounted

class Box:
	var items := []

	func put(v, times := 1):
		for i in times:
			items.append(v)
		return items.size()

	func count() -> int:
		return items.size()

func with_default(a: int, b: int = 10) -> int:
	return a * 100 + b

func rest(first, ...others) -> String:
	return str(first) + ":" + str(others.size())

func typed(x: int) -> int:
	return x + 1

func fails() -> int:
	var d := {}
	return d["missing"]

func call_defaults() -> Array:
	return [with_default(1), with_default(2, 3)]

func call_rest() -> Array:
	return [rest(1), rest(1, 2, 3)]

# Untyped, so only the call itself can find the fault.
func call_wrong_type():
	var me = [self][0]
	var text = "text"
	return me.typed(text)

func call_too_many():
	var me = [self][0]
	return me.typed(1, 2)

func after_failure() -> int:
	var v = fails()
	return 7 if v == null else 8

func fib(n: int) -> int:
	if n < 2:
		return n
	return fib(n - 1) + fib(n - 2)

func other_objects() -> Array:
	var a := Box.new()
	var b := Box.new()
	a.put(1)
	a.put(2, 3)
	b.put("x")
	return [a.count(), b.count(), a.put(5), a.items[3]]

var kept

# The callee borrows its self from the local holding the box.
func keep_box() -> int:
	var b := Box.new()
	kept = b
	b.put(1)
	b.put(2, 2)
	return b.get_reference_count() * 10 + b.count()

# The inner class's script is held by this one: its calls borrow it.
func poke() -> int:
	kept.put(1)
	return kept.count()

func builtins() -> Array:
	var d = {"k": 1}
	var s = "hello"
	var arr = [3, 1, 2]
	return [d.has("k"), d.has("z"), s.length(), s.substr(1, 3), s.substr(1), arr.size(), s.find("l"), s.find("l", 3.0)]
)";

TEST_F(VLScriptVMDirectCalls, SelfCallsFillDefaultsAndRestArguments) {
	Ref<RefCounted> object = instance(CALLS_SOURCE);
	ASSERT_TRUE(object.is_valid()) << u8(errors_seen);
	Array defaults = object->call("call_defaults");
	ASSERT_EQ(defaults.size(), 2);
	EXPECT_EQ(int64_t(defaults[0]), 110);
	EXPECT_EQ(int64_t(defaults[1]), 203);
	Array rest = object->call("call_rest");
	ASSERT_EQ(rest.size(), 2);
	EXPECT_EQ(u8(rest[0]), "1:0");
	EXPECT_EQ(u8(rest[1]), "1:2");
	EXPECT_TRUE(errors_seen.is_empty()) << u8(errors_seen);
}

TEST_F(VLScriptVMDirectCalls, RecursiveSelfCallsKeepTheirFrames) {
	Ref<RefCounted> object = instance(CALLS_SOURCE);
	ASSERT_TRUE(object.is_valid()) << u8(errors_seen);
	const int before = object->get_reference_count();
	EXPECT_EQ(int64_t(object->call("fib", 20)), 6765);
	// Borrowed self slots give back exactly what they took.
	EXPECT_EQ(object->get_reference_count(), before);
	EXPECT_EQ(VLScriptLanguage::get_call_stack_size(), 0u);
}

TEST_F(VLScriptVMDirectCalls, ArgumentErrorsOfSelfCallsAreReported) {
	Ref<RefCounted> object = instance(CALLS_SOURCE);
	ASSERT_TRUE(object.is_valid()) << u8(errors_seen);
	struct Case {
		const char *method;
		const char *error;
	};
	const Case cases[] = {
		{ "call_wrong_type", "Invalid type in function 'typed' in base 'RefCounted" },
		{ "call_too_many", "Invalid call to function 'typed' in base 'RefCounted" },
	};
	for (const Case &c : cases) {
		errors_seen = String();
		Variant result = object->call(c.method);
		EXPECT_EQ(result.get_type(), Variant::NIL) << c.method;
		EXPECT_TRUE(saw_error(c.error)) << c.method << ": " << u8(errors_seen);
	}
	EXPECT_EQ(VLScriptLanguage::get_call_stack_size(), 0u);
}

TEST_F(VLScriptVMDirectCalls, AnErrorInsideACalleeEndsOnlyTheCallee) {
	Ref<RefCounted> object = instance(CALLS_SOURCE);
	ASSERT_TRUE(object.is_valid()) << u8(errors_seen);
	EXPECT_EQ(int64_t(object->call("after_failure")), 8);
	EXPECT_TRUE(saw_error("missing")) << u8(errors_seen);
	EXPECT_EQ(VLScriptLanguage::get_call_stack_size(), 0u);
}

TEST_F(VLScriptVMDirectCalls, CallsOnOtherInstancesUseTheirOwnMembers) {
	Ref<RefCounted> object = instance(CALLS_SOURCE);
	ASSERT_TRUE(object.is_valid()) << u8(errors_seen);
	Array result = object->call("other_objects");
	ASSERT_EQ(result.size(), 4) << u8(errors_seen);
	EXPECT_EQ(int64_t(result[0]), 4);
	EXPECT_EQ(int64_t(result[1]), 1);
	EXPECT_EQ(int64_t(result[2]), 5);
	EXPECT_EQ(int64_t(result[3]), 2);
}

TEST_F(VLScriptVMDirectCalls, BorrowedSelfLeavesReferenceCountsAlone) {
	Ref<RefCounted> object = instance(CALLS_SOURCE);
	ASSERT_TRUE(object.is_valid()) << u8(errors_seen);
	// The local and the member hold the box during the calls.
	EXPECT_EQ(int64_t(object->call("keep_box")), 23);
	Ref<RefCounted> box = object->get("kept");
	ASSERT_TRUE(box.is_valid());
	// Now the member and this reference.
	EXPECT_EQ(box->get_reference_count(), 2);
	EXPECT_EQ(int64_t(box->call("count")), 3);

	Ref<Script> box_script = box->get_script();
	ASSERT_TRUE(box_script.is_valid());
	const int script_references = box_script->get_reference_count();
	EXPECT_EQ(int64_t(object->call("poke")), 4);
	EXPECT_EQ(int64_t(object->call("poke")), 5);
	EXPECT_EQ(box_script->get_reference_count(), script_references);
	EXPECT_EQ(box->get_reference_count(), 2);
}

TEST_F(VLScriptVMDirectCalls, BuiltInMethodsAnswerAsThroughTheirName) {
	Ref<RefCounted> object = instance(CALLS_SOURCE);
	ASSERT_TRUE(object.is_valid()) << u8(errors_seen);
	Array result = object->call("builtins");
	ASSERT_EQ(result.size(), 8) << u8(errors_seen);
	EXPECT_EQ(bool(result[0]), true);
	EXPECT_EQ(bool(result[1]), false);
	EXPECT_EQ(int64_t(result[2]), 5);
	EXPECT_EQ(u8(result[3]), "ell");
	// Default and converted arguments take the general path, with the same results.
	EXPECT_EQ(u8(result[4]), "ello");
	EXPECT_EQ(int64_t(result[5]), 3);
	EXPECT_EQ(int64_t(result[6]), 2);
	EXPECT_EQ(int64_t(result[7]), 3);
	EXPECT_TRUE(errors_seen.is_empty()) << u8(errors_seen);
}

// Resolved functions are remembered; a reload must replace them, and a call to
// a function gone from the script must fail.
TEST_F(VLScriptVMDirectCalls, ReloadedScriptsRunTheirNewFunctions) {
	Ref<RefCounted> object = instance(R"(extends RefCounted

func value():
	return 1

func extra():
	return 5

func run() -> Array:
	var me = [self][0]
	return [value(), me.value(), me.extra()]
)");
	ASSERT_TRUE(object.is_valid()) << u8(errors_seen);
	Array first = object->call("run");
	ASSERT_EQ(first.size(), 3) << u8(errors_seen);
	EXPECT_EQ(int64_t(first[0]), 1);
	EXPECT_EQ(int64_t(first[1]), 1);
	EXPECT_EQ(int64_t(first[2]), 5);

	Ref<VLScript> vl = script;
	ASSERT_TRUE(vl.is_valid());
	vl->set_source_code(String::utf8(R"(extends RefCounted

func value():
	return 2

func run() -> Array:
	var me = [self][0]
	return [value(), me.value()]

func probe():
	var me = [self][0]
	return me.extra()
)"));
	ASSERT_EQ(vl->reload(true), OK) << u8(errors_seen);
	Array second = object->call("run");
	ASSERT_EQ(second.size(), 2) << u8(errors_seen);
	EXPECT_EQ(int64_t(second[0]), 2);
	EXPECT_EQ(int64_t(second[1]), 2);
	errors_seen = String();
	EXPECT_EQ(object->call("probe").get_type(), Variant::NIL);
	EXPECT_TRUE(saw_error("Nonexistent function 'extra'")) << u8(errors_seen);
}

// A script function that frees its own object, then calls another function on self.
TEST_F(VLScriptVMDirectCalls, CallsOnAFreedSelfFailWithoutRunning) {
	Ref<Script> s = load("freeing", R"(extends Object

func helper():
	push_error("helper ran")
	return 1

func kill():
	free()
	return helper()
)");
	ASSERT_TRUE(s.is_valid()) << u8(errors_seen);
	Object *object = memnew(Object);
	object->set_script(s);
	ASSERT_NE(object->get_script_instance(), nullptr);
	const ObjectID id = object->get_instance_id();
	// Straight into the instance: no lock keeps the object from being freed.
	Callable::CallError ce;
	Variant result = object->get_script_instance()->callp("kill", nullptr, 0, ce);
	EXPECT_EQ(ObjectDB::get_instance(id), nullptr);
	EXPECT_EQ(result.get_type(), Variant::NIL);
	EXPECT_FALSE(saw_error("helper ran")) << u8(errors_seen);
	EXPECT_TRUE(saw_error("on a null instance")) << u8(errors_seen);
	EXPECT_EQ(VLScriptLanguage::get_call_stack_size(), 0u);
}

// Through a call by name the object is locked, so freeing itself fails, also in nested calls.
TEST_F(VLScriptVMDirectCalls, ALockedObjectCannotFreeItselfInANestedCall) {
	Ref<Script> s = load("locked", R"(extends Object

func inner():
	free()
	return 5

func outer():
	return inner()
)");
	ASSERT_TRUE(s.is_valid()) << u8(errors_seen);
	Object *object = memnew(Object);
	object->set_script(s);
	const ObjectID id = object->get_instance_id();
	Variant result = object->call("outer");
	ASSERT_NE(ObjectDB::get_instance(id), nullptr);
	EXPECT_TRUE(saw_error("locked")) << u8(errors_seen);
	memdelete(object);
}

} // namespace
