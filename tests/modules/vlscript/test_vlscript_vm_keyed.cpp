#include "tests/modules/vlscript/vlscript_runtime_test_utils.h"

#include "core/object/ref_counted.h"
#include "core/variant/array.h"

// Keyed reads and writes on dictionaries, typed and untyped: values stored in
// place must keep every check of the general path.

namespace {

using io_test::u8;

const char *KEYED_SOURCE = R"(extends RefCounted

func typed_update() -> Array:
	var d := {1: 10, "s": "x"}
	d[1] = d[1] + 5
	d["s"] += "y"
	d[2] = 7
	return [d[1], d["s"], d[2], d.size()]

func untyped_update() -> Array:
	var d = {1: 10}
	var k = 1
	d[k] = d[k] * 3
	var first = d[k]
	d[k] = "now text"
	return [first, d[k], d.size()]

func base_replaced_typed() -> int:
	var d := {"inner": {"v": 4}}
	d = d["inner"]
	return d["v"]

func base_replaced_by_int_key() -> int:
	var d := {1: {"v": 8}}
	d = d[1]
	return d["v"]

func base_replaced_untyped():
	var d = {"inner": {"v": 6}}
	d = d["inner"]
	return d["v"]

func old_value_released() -> int:
	var d := {1: RefCounted.new()}
	var held = d[1]
	d[1] = 5
	return held.get_reference_count() * 10 + d[1]

func read_only_write():
	var d := {1: 2}
	d.make_read_only()
	d[1] = 3
	return 1

func read_only_write_untyped():
	var d = {1: 2}
	d.make_read_only()
	var k = 1
	d[k] = 3
	return 1

func typed_wrong_value():
	var d: Dictionary[int, int] = {1: 2}
	var v = "text"
	d[1] = v
	return 1

func missing_key():
	var d := {1: 2}
	return d[5]

func counted(n: int) -> Array:
	var d := {}
	var stats := {"hits": 0, "misses": 0}
	for i in n:
		var k := i % 7
		if d.has(k):
			d[k] = d[k] + i
			stats["hits"] += 1
		else:
			d[k] = i
			stats["misses"] += 1
	var total := 0
	for k in d:
		total += d[k]
	return [total, stats["hits"], stats["misses"], d.keys()]

func has_any_key() -> Array:
	var d: Dictionary[String, int] = {"a": 1}
	var untyped = "a"
	var arr := []
	arr.append(untyped)
	arr.append(d.has(&"a"))
	return [d.has("a"), d.has(untyped), d.has("b"), d.has(5), arr]

func float_keys_by_int() -> int:
	var d: Dictionary[float, int] = {1.0: 3}
	var k := 1
	d[k] = d[k] + 4
	return d[k] * 10 + d.size()

func missing_key_untyped():
	var d = {1: 2}
	var k = 5
	return d[k]
)";

class VLScriptVMKeyed : public VLRuntimeTest {
protected:
	Ref<RefCounted> object;

	void SetUp() override {
		VLRuntimeTest::SetUp();
		String path = write_file("keyed.vl", String::utf8(KEYED_SOURCE));
		Ref<Script> script = ResourceLoader::load(path);
		ASSERT_TRUE(script.is_valid()) << u8(errors_seen);
		object.instantiate();
		object->set_script(script);
		ASSERT_NE(object->get_script_instance(), nullptr) << u8(errors_seen);
	}

	void TearDown() override {
		object.unref();
		VLRuntimeTest::TearDown();
	}
};

TEST_F(VLScriptVMKeyed, WritesToHeldKeysUpdateTheDictionary) {
	Array typed = object->call("typed_update");
	ASSERT_EQ(typed.size(), 4) << u8(errors_seen);
	EXPECT_EQ(int64_t(typed[0]), 15);
	EXPECT_EQ(u8(typed[1]), "xy");
	EXPECT_EQ(int64_t(typed[2]), 7);
	EXPECT_EQ(int64_t(typed[3]), 3);

	Array untyped = object->call("untyped_update");
	ASSERT_EQ(untyped.size(), 3) << u8(errors_seen);
	EXPECT_EQ(int64_t(untyped[0]), 30);
	EXPECT_EQ(u8(untyped[1]), "now text");
	EXPECT_EQ(int64_t(untyped[2]), 1);

	// The replaced value is released: only the local holds it then.
	EXPECT_EQ(int64_t(object->call("old_value_released")), 15);
	EXPECT_TRUE(errors_seen.is_empty()) << u8(errors_seen);
}

// Membership tests, updates and a final walk: the sums, the counts and the
// order of first insertion.
TEST_F(VLScriptVMKeyed, CountingLoopKeepsSumsAndOrder) {
	Array r = object->call("counted", 50);
	ASSERT_EQ(r.size(), 4) << u8(errors_seen);
	EXPECT_EQ(int64_t(r[0]), 50 * 49 / 2);
	EXPECT_EQ(int64_t(r[1]), 43);
	EXPECT_EQ(int64_t(r[2]), 7);
	Array keys = r[3];
	ASSERT_EQ(keys.size(), 7);
	for (int i = 0; i < 7; i++) {
		EXPECT_EQ(int64_t(keys[i]), i);
	}
	EXPECT_TRUE(errors_seen.is_empty()) << u8(errors_seen);
}

// Methods taking any value get keys of every type; a typed dictionary still
// converts text-like keys and refuses others.
TEST_F(VLScriptVMKeyed, MembershipTakesAnyKey) {
	Array r = object->call("has_any_key");
	ASSERT_EQ(r.size(), 5) << u8(errors_seen);
	EXPECT_TRUE(bool(r[0]));
	EXPECT_TRUE(bool(r[1]));
	EXPECT_FALSE(bool(r[2]));
	EXPECT_FALSE(bool(r[3]));
	Array appended = r[4];
	ASSERT_EQ(appended.size(), 2);
	EXPECT_EQ(u8(appended[0]), "a");
	EXPECT_TRUE(bool(appended[1]));
	EXPECT_TRUE(saw_error("use 'has'")) << u8(errors_seen);

	errors_seen = String();
	EXPECT_EQ(int64_t(object->call("float_keys_by_int")), 71) << u8(errors_seen);
	EXPECT_TRUE(errors_seen.is_empty()) << u8(errors_seen);
}

TEST_F(VLScriptVMKeyed, ReadsIntoTheBaseItselfKeepTheValue) {
	EXPECT_EQ(int64_t(object->call("base_replaced_typed")), 4) << u8(errors_seen);
	EXPECT_EQ(int64_t(object->call("base_replaced_by_int_key")), 8) << u8(errors_seen);
	EXPECT_EQ(int64_t(object->call("base_replaced_untyped")), 6) << u8(errors_seen);
	EXPECT_TRUE(errors_seen.is_empty()) << u8(errors_seen);
}

TEST_F(VLScriptVMKeyed, RefusedReadsAndWritesAreReported) {
	struct Case {
		const char *method;
		const char *error;
	};
	const Case cases[] = {
		{ "read_only_write", "read-only" },
		{ "read_only_write_untyped", "read-only" },
		{ "typed_wrong_value", "Invalid assignment of property or key '1'" },
		{ "missing_key", "Out of bounds get index '5'" },
		{ "missing_key_untyped", "Invalid access to property or key '5'" },
	};
	for (const Case &c : cases) {
		errors_seen = String();
		Variant result = object->call(c.method);
		EXPECT_EQ(result.get_type(), Variant::NIL) << c.method;
		EXPECT_TRUE(saw_error(c.error)) << c.method << ": " << u8(errors_seen);
	}
	EXPECT_EQ(VLScriptLanguage::get_call_stack_size(), 0u);
}

} // namespace
