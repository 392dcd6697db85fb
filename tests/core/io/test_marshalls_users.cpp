#include "core/core_globals.h"
#include "core/io/file_access.h"
#include "core/io/marshalls.h"
#include "core/object/class_db.h"
#include "core/object/method_bind.h"
#include "core/object/ref_counted.h"
#include "core/string/string_name.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"
#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"
#include "tests/core/object/object_test_common.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace io_test;

namespace {

class MarshallsUserThing : public RefCounted {
	GDCLASS(MarshallsUserThing, RefCounted);

	int64_t count = 0;

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_count", "count"), &MarshallsUserThing::set_count);
		ClassDB::bind_method(D_METHOD("get_count"), &MarshallsUserThing::get_count);
		ADD_PROPERTY(PropertyInfo(Variant::INT, "count"), "set_count", "get_count");
	}

public:
	void set_count(int64_t p_count) { count = p_count; }
	int64_t get_count() const { return count; }
};

class MarshallsUserPlain : public Object {
	GDCLASS(MarshallsUserPlain, Object);

public:
	static inline int live = 0;
	MarshallsUserPlain() { live++; }
	~MarshallsUserPlain() override { live--; }
};

void ensure_env() {
	register_test_classes<EncodedObjectAsID, MarshallsUserThing, MarshallsUserPlain>();
	ClassDB::register_abstract_class<FileAccess>();
}

Variant call_method(Variant &p_base, const char *p_method, std::vector<Variant> p_args) {
	std::vector<const Variant *> ptrs;
	for (const Variant &v : p_args) {
		ptrs.push_back(&v);
	}
	Variant ret;
	Callable::CallError ce;
	p_base.callp(StringName(p_method), ptrs.empty() ? nullptr : ptrs.data(), int(ptrs.size()), ret, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK) << p_method;
	return ret;
}

Variant call_utility(const char *p_name, const Variant &p_arg) {
	const Variant *args[1] = { &p_arg };
	Variant ret;
	Callable::CallError ce;
	Variant::call_utility_function(StringName(p_name), &ret, args, 1, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK) << p_name;
	return ret;
}

PackedByteArray to_bytes(const std::vector<uint8_t> &p_bytes) {
	PackedByteArray out;
	for (uint8_t b : p_bytes) {
		out.push_back(b);
	}
	return out;
}

class MarshallsUsersTest : public ::testing::Test {
protected:
	void SetUp() override { ensure_env(); }
};

TEST_F(MarshallsUsersTest, ByteArrayEncodeVarWritesInPlace) {
	Variant arr = to_bytes(std::vector<uint8_t>(14, 0xEE));
	const PackedByteArray shared = arr;
	EXPECT_EQ(int64_t(call_method(arr, "encode_var", { 2, String("ab") })), 12);
	const PackedByteArray after = arr;
	const std::vector<uint8_t> expected = { 0xEE, 0xEE, 4, 0, 0, 0, 2, 0, 0, 0, 'a', 'b', 0, 0 };
	ASSERT_EQ(after.size(), 14);
	for (int i = 0; i < 14; i++) {
		EXPECT_EQ(after[i], expected[i]) << i;
	}
	// A copy made before keeps its old bytes.
	EXPECT_EQ(shared[2], 0xEE);

	// Does not fit: -1, nothing written, no report.
	{
		ErrorCapture cap;
		EXPECT_EQ(int64_t(call_method(arr, "encode_var", { 4, String("ab") })), -1);
		EXPECT_TRUE(cap.empty());
		EXPECT_EQ(PackedByteArray(arr)[6], 2);
	}
	{
		QuietErrors quiet;
		ErrorCapture cap;
		EXPECT_EQ(int64_t(call_method(arr, "encode_var", { -1, 1 })), -1);
		ASSERT_EQ(cap.count(), 1u);
		EXPECT_EQ(cap.last().error, "Condition \"p_offset < 0\" is true. Returning: -1");
	}
	// Objects in full only when allowed.
	Ref<MarshallsUserThing> thing;
	thing.instantiate();
	Variant big = to_bytes(std::vector<uint8_t>(200, 0));
	const int64_t as_id = call_method(big, "encode_var", { 0, thing, false });
	EXPECT_EQ(as_id, 12);
	const int64_t full = call_method(big, "encode_var", { 0, thing, true });
	EXPECT_GT(full, 12);
}

TEST_F(MarshallsUsersTest, ByteArrayDecodeVar) {
	Variant arr = to_bytes({ 0xFF, 2, 0, 0, 0, 7, 0, 0, 0, 0xAA });
	EXPECT_EQ(int64_t(call_method(arr, "decode_var", { 1 })), 7);
	EXPECT_EQ(int64_t(call_method(arr, "decode_var_size", { 1 })), 8);
	EXPECT_TRUE(bool(call_method(arr, "has_encoded_var", { 1 })));

	QuietErrors quiet;
	// Past the end, or cut short: null, 0, false.
	for (int offset : { 7, 9, 10, 50 }) {
		SCOPED_TRACE(offset);
		EXPECT_EQ(call_method(arr, "decode_var", { offset }).get_type(), Variant::NIL);
		EXPECT_EQ(int64_t(call_method(arr, "decode_var_size", { offset })), 0);
		EXPECT_FALSE(bool(call_method(arr, "has_encoded_var", { offset })));
	}
	struct Neg {
		const char *method;
		const char *text;
	} negs[] = {
		{ "decode_var", "Condition \"p_offset < 0\" is true. Returning: Variant()" },
		{ "decode_var_size", "Condition \"p_offset < 0\" is true. Returning: 0" },
		{ "has_encoded_var", "Condition \"p_offset < 0\" is true. Returning: false" },
	};
	for (const Neg &n : negs) {
		ErrorCapture cap;
		call_method(arr, n.method, { -1 });
		ASSERT_EQ(cap.count(), 1u) << n.method;
		EXPECT_EQ(cap.last().error, n.text);
	}
}

TEST_F(MarshallsUsersTest, ByteArrayDecodeVarBuildsObjectsOnlyWhenAllowed) {
	Ref<MarshallsUserThing> thing;
	thing.instantiate();
	thing->set_count(9);
	Vector<uint8_t> bytes;
	ASSERT_EQ(encode_variant_to_bytes(thing, bytes, true), OK);
	Variant arr = bytes;

	QuietErrors quiet;
	EXPECT_EQ(call_method(arr, "decode_var", { 0 }).get_type(), Variant::NIL);
	EXPECT_FALSE(bool(call_method(arr, "has_encoded_var", { 0, false })));
	EXPECT_TRUE(bool(call_method(arr, "has_encoded_var", { 0, true })));
	EXPECT_EQ(int64_t(call_method(arr, "decode_var_size", { 0, true })), bytes.size());
	Ref<MarshallsUserThing> back = call_method(arr, "decode_var", { 0, true });
	ASSERT_TRUE(back.is_valid());
	EXPECT_EQ(back->get_count(), 9);
}

TEST_F(MarshallsUsersTest, ByteArrayQueriesKeepNoObjects) {
	MarshallsUserPlain *plain = memnew(MarshallsUserPlain);
	Array holder;
	holder.push_back(plain);
	Vector<uint8_t> bytes;
	ASSERT_EQ(encode_variant_to_bytes(holder, bytes, true), OK);
	memdelete(plain);
	ASSERT_EQ(MarshallsUserPlain::live, 0);

	Variant arr = bytes;
	EXPECT_TRUE(bool(call_method(arr, "has_encoded_var", { 0, true })));
	EXPECT_EQ(int64_t(call_method(arr, "decode_var_size", { 0, true })), bytes.size());
	EXPECT_EQ(MarshallsUserPlain::live, 0);

	// decode_var hands the object to the caller.
	Array back = call_method(arr, "decode_var", { 0, true });
	ASSERT_EQ(back.size(), 1);
	EXPECT_EQ(MarshallsUserPlain::live, 1);
	memdelete(back[0].get_validated_object());
	EXPECT_EQ(MarshallsUserPlain::live, 0);
}

TEST_F(MarshallsUsersTest, UtilityFunctions) {
	Dictionary d;
	d[String("a")] = Array({ 1, 2.5, String("x") });
	const PackedByteArray bytes = call_utility("var_to_bytes", d);
	EXPECT_FALSE(bytes.is_empty());
	EXPECT_TRUE(call_utility("bytes_to_var", bytes) == Variant(d));

	EXPECT_EQ(PackedByteArray(call_utility("var_to_bytes", 1)).size(), 8);
	EXPECT_EQ(PackedByteArray(call_utility("var_to_bytes", Variant())).size(), 4);

	QuietErrors quiet;
	// Truncated, empty or damaged: Nil.
	PackedByteArray cut = bytes;
	cut.resize(bytes.size() - 1);
	EXPECT_EQ(call_utility("bytes_to_var", cut).get_type(), Variant::NIL);
	EXPECT_EQ(call_utility("bytes_to_var", PackedByteArray()).get_type(), Variant::NIL);
	EXPECT_EQ(call_utility("bytes_to_var", to_bytes({ 99, 0, 0, 0 })).get_type(), Variant::NIL);

	// Objects: ids without, full state with.
	Ref<MarshallsUserThing> thing;
	thing.instantiate();
	thing->set_count(4);
	const PackedByteArray as_id = call_utility("var_to_bytes", thing);
	EXPECT_EQ(as_id.size(), 12);
	Ref<EncodedObjectAsID> placeholder = call_utility("bytes_to_var", as_id);
	ASSERT_TRUE(placeholder.is_valid());
	EXPECT_EQ(placeholder->get_object_id(), thing->get_instance_id());

	const PackedByteArray full = call_utility("var_to_bytes_with_objects", thing);
	EXPECT_GT(full.size(), 12);
	EXPECT_EQ(call_utility("bytes_to_var", full).get_type(), Variant::NIL);
	Ref<MarshallsUserThing> back = call_utility("bytes_to_var_with_objects", full);
	ASSERT_TRUE(back.is_valid());
	EXPECT_EQ(back->get_count(), 4);

	// A value that cannot be encoded: empty bytes.
	Array self;
	self.push_back(self);
	EXPECT_TRUE(PackedByteArray(call_utility("var_to_bytes", self)).is_empty());
	self.clear();
}

class MarshallsFileTest : public ScratchTest {
protected:
	void SetUp() override {
		ScratchTest::SetUp();
		ensure_env();
	}
};

TEST_F(MarshallsFileTest, StoreVarThenGetVar) {
	Dictionary d;
	d[1] = String("one");
	d[String("list")] = PackedInt32Array({ 1, 2, 3 });
	{
		Ref<FileAccess> f = FileAccess::open(path("v.bin"), FileAccess::WRITE);
		ASSERT_TRUE(f.is_valid());
		EXPECT_TRUE(f->store_var(d));
		EXPECT_TRUE(f->store_var(int64_t(5)));
	}
	const Vector<uint8_t> raw = read_file(path("v.bin"));
	// The length, then the value; then the second value.
	Vector<uint8_t> encoded;
	ASSERT_EQ(encode_variant_to_bytes(d, encoded), OK);
	ASSERT_EQ(raw.size(), 4 + encoded.size() + 4 + 8);
	EXPECT_EQ(decode_uint32(raw.ptr()), uint32_t(encoded.size()));
	EXPECT_EQ(memcmp(raw.ptr() + 4, encoded.ptr(), encoded.size()), 0);

	Ref<FileAccess> f = FileAccess::open(path("v.bin"), FileAccess::READ);
	ASSERT_TRUE(f.is_valid());
	EXPECT_TRUE(f->get_var() == Variant(d));
	EXPECT_EQ(int64_t(f->get_var()), 5);
}

TEST_F(MarshallsFileTest, GetVarOnDamagedData) {
	QuietErrors quiet;
	struct Case {
		const char *name;
		std::vector<uint8_t> bytes;
	} cases[] = {
		{ "empty", {} },
		{ "length only", { 8, 0, 0, 0 } },
		{ "cut value", { 8, 0, 0, 0, 2, 0, 0, 0, 7 } },
		// A huge length: no allocation of that size, and nil.
		{ "huge length", { 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0 } },
		{ "zero length", { 0, 0, 0, 0 } },
		{ "bad type", { 4, 0, 0, 0, 99, 0, 0, 0 } },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		std::string s(c.bytes.begin(), c.bytes.end());
		write_file(path("d.bin"), bytes(s));
		Ref<FileAccess> f = FileAccess::open(path("d.bin"), FileAccess::READ);
		ASSERT_TRUE(f.is_valid());
		ErrorCapture cap;
		EXPECT_EQ(f->get_var().get_type(), Variant::NIL);
		EXPECT_FALSE(cap.empty());
	}
}

TEST_F(MarshallsFileTest, ObjectsThroughFiles) {
	Ref<MarshallsUserThing> thing;
	thing.instantiate();
	thing->set_count(3);
	{
		Ref<FileAccess> f = FileAccess::open(path("o.bin"), FileAccess::WRITE);
		EXPECT_TRUE(f->store_var(thing, true));
		EXPECT_TRUE(f->store_var(thing, false));
	}
	QuietErrors quiet;
	Ref<FileAccess> f = FileAccess::open(path("o.bin"), FileAccess::READ);
	EXPECT_EQ(f->get_var(false).get_type(), Variant::NIL);
	Ref<EncodedObjectAsID> placeholder = f->get_var(false);
	ASSERT_TRUE(placeholder.is_valid());
	EXPECT_EQ(placeholder->get_object_id(), thing->get_instance_id());
	f->seek(0);
	Ref<MarshallsUserThing> back = f->get_var(true);
	ASSERT_TRUE(back.is_valid());
	EXPECT_EQ(back->get_count(), 3);

	// A value that cannot be encoded writes nothing.
	Array self;
	self.push_back(self);
	Ref<FileAccess> w = FileAccess::open(path("s.bin"), FileAccess::WRITE);
	{
		ErrorCapture cap;
		EXPECT_FALSE(w->store_var(self));
		EXPECT_EQ(cap.last().message, "Error when trying to encode Variant.");
	}
	EXPECT_EQ(w->get_length(), 0u);
	self.clear();
}

TEST_F(MarshallsFileTest, ScriptBindings) {
	MethodBind *get_var = ClassDB::get_method("FileAccess", "get_var");
	ASSERT_NE(get_var, nullptr);
	EXPECT_EQ(get_var->get_argument_count(), 1);
	EXPECT_EQ(get_var->get_default_argument_count(), 1);
	EXPECT_TRUE(get_var->get_default_argument(0) == Variant(false));
	MethodBind *store_var = ClassDB::get_method("FileAccess", "store_var");
	ASSERT_NE(store_var, nullptr);
	EXPECT_EQ(store_var->get_argument_count(), 2);
	EXPECT_TRUE(store_var->has_return());

	write_file(path("b.bin"), Vector<uint8_t>());
	Ref<FileAccess> f = FileAccess::open(path("b.bin"), FileAccess::WRITE_READ);
	ASSERT_TRUE(f.is_valid());
	const Variant value = Vector2i(3, 4);
	const Variant *args[1] = { &value };
	Callable::CallError ce;
	EXPECT_TRUE(bool(store_var->call(f.ptr(), args, 1, ce)));
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);
	f->seek(0);
	const Variant back = get_var->call(f.ptr(), nullptr, 0, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);
	EXPECT_TRUE(back == value);
}

} // namespace
