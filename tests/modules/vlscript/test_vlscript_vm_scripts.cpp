#include "tests/modules/vlscript/vlscript_runtime_test_utils.h"

#include "core/object/ref_counted.h"
#include "core/variant/array.h"

namespace {

using io_test::u8;

std::string text(const Variant &p_value) {
	return std::string(p_value.operator String().utf8().get_data());
}



// Scripts compiled from source and run on an instance.
class VLScriptVMScripts : public VLRuntimeTest {
protected:
	Ref<RefCounted> object;

	bool load(const char *p_source) {
		String path = write_file("vm_test.vl", String::utf8(p_source));
		Ref<Script> script = ResourceLoader::load(path);
		if (script.is_null()) {
			return false;
		}
		object.instantiate();
		object->set_script(script);
		return object->get_script_instance() != nullptr;
	}
};

TEST_F(VLScriptVMScripts, ArithmeticLoopsAndCalls) {
	ASSERT_TRUE(load(R"(extends RefCounted

var total := 0

func add(a: int, b: int) -> int:
	return a + b

func sum_to(n: int) -> int:
	var s := 0
	for i in n:
		s = add(s, i)
	total = s
	return s

func join(items: Array) -> String:
	var out := ""
	for item in items:
		out += str(item)
	return out
)")) << u8(errors_seen);
	EXPECT_EQ(int64_t(object->call("sum_to", 5)), 10);
	EXPECT_EQ(int64_t(object->get("total")), 10);
	Array items;
	items.push_back(1);
	items.push_back("b");
	EXPECT_EQ(text(object->call("join", items)), "1b");
}

TEST_F(VLScriptVMScripts, LambdasCaptureAndSeeTheInstance) {
	ASSERT_TRUE(load(R"(extends RefCounted

var bonus := 100

func make_adder(n: int) -> Callable:
	return func(x): return x + n

func make_self_adder() -> Callable:
	return func(x): return x + bonus
)")) << u8(errors_seen);
	Callable adder = object->call("make_adder", 3);
	EXPECT_EQ(int64_t(adder.call(4)), 7);
	Callable self_adder = object->call("make_self_adder");
	EXPECT_EQ(int64_t(self_adder.call(1)), 101);
}

TEST_F(VLScriptVMScripts, TypedAssignmentErrorEndsTheCall) {
	ASSERT_TRUE(load(R"(extends RefCounted

func store(value) -> int:
	var n: int = value
	return n
)")) << u8(errors_seen);
	EXPECT_EQ(int64_t(object->call("store", 4)), 4);
	errors_seen = String();
	EXPECT_EQ(int64_t(object->call("store", "x")), 0);
	EXPECT_TRUE(saw_error("Trying to assign value of type 'String' to a variable of type 'int'.")) << u8(errors_seen);
}

TEST_F(VLScriptVMScripts, AwaitOnASignalOfTheInstance) {
	ASSERT_TRUE(load(R"(extends RefCounted

signal ready_now(value)

var log := []

func wait_twice():
	var first = await ready_now
	log.append(first)
	var second = await ready_now
	log.append(second)
	return first + second

func chain():
	var r = await wait_twice()
	log.append(r * 10)
)")) << u8(errors_seen);
	Variant state = object->call("chain");
	EXPECT_EQ(state.get_type(), Variant::OBJECT);
	object->emit_signal("ready_now", 2);
	object->emit_signal("ready_now", 3);
	Array log = object->get("log");
	ASSERT_EQ(log.size(), 3) << u8(errors_seen);
	EXPECT_EQ(int64_t(log[0]), 2);
	EXPECT_EQ(int64_t(log[1]), 3);
	EXPECT_EQ(int64_t(log[2]), 50);
}

TEST_F(VLScriptVMScripts, ObjectsIterateThroughTheirIteratorMethods) {
	ASSERT_TRUE(load(R"(extends RefCounted

var limit := 3

func _iter_init(state):
	state[0] = 0
	return state[0] < limit

func _iter_next(state):
	state[0] += 1
	return state[0] < limit

func _iter_get(state):
	return state * 2

func collect_typed(o: RefCounted) -> Array:
	var out := []
	for x in o:
		out.append(x)
	return out

func collect_any(o) -> Array:
	var out := []
	for x in o:
		out.append(x)
	return out
)")) << u8(errors_seen);
	Array expected;
	expected.push_back(0);
	expected.push_back(2);
	expected.push_back(4);
	EXPECT_EQ(Array(object->call("collect_typed", object)), expected) << u8(errors_seen);
	EXPECT_EQ(Array(object->call("collect_any", object)), expected) << u8(errors_seen);
}

} // namespace
