#include "core/variant/typed_array.h"

#include "core/variant/typed_dictionary.h"
#include "tests/core/error_capture.h"
#include "tests/core/variant/variant_test_helpers.h"

#include <gtest/gtest.h>

namespace {

class TypedContainerTest : public ::testing::Test {
protected:
	void SetUp() override { ensure_variant_test_env(); }
};

TEST_F(TypedContainerTest, TypedArrayFromUntypedCopies) {
	Array plain({ 1, 2.0 });
	TypedArray<int> ints(plain);
	EXPECT_EQ(ints.get_typed_builtin(), (uint32_t)Variant::INT);
	EXPECT_FALSE(ints.is_same_instance(plain));
	EXPECT_EQ(ints, Array({ 1, 2 }));

	TypedArray<int> shared(ints);
	EXPECT_TRUE(shared.is_same_instance(ints));
	TypedArray<int> again((Array)ints);
	EXPECT_TRUE(again.is_same_instance(ints));
}

TEST_F(TypedContainerTest, TypedArrayRefusesOtherTypes) {
	TypedArray<String> strings;
	ErrorCapture capture;
	strings = Array();
	EXPECT_EQ(capture.last().message, "Cannot assign an array with a different element type.");
	strings.push_back(5);
	EXPECT_TRUE(strings.is_empty());
	TypedArray<Object *> objects;
	EXPECT_EQ(objects.get_typed_class_name(), StringName("Object"));
	EXPECT_EQ(TypedArray<Variant>().is_typed(), false);
}

TEST_F(TypedContainerTest, TypedDictionaryAcceptsIntegerKeysOnly) {
	TypedDictionary<uint64_t, Variant> d;
	EXPECT_TRUE(d.is_typed_key());
	EXPECT_FALSE(d.is_typed_value());
	EXPECT_TRUE(d.set(1, "a"));
	ErrorCapture capture;
	EXPECT_FALSE(d.set("k", 1));
	EXPECT_EQ(d.size(), 1);
}

} // namespace
