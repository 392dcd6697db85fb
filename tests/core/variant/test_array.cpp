#include "core/variant/array.h"

#include "core/variant/callable.h"
#include "core/variant/callable_bind.h"
#include "core/variant/container_type_validate.h"
#include "core/variant/variant.h"
#include "tests/core/error_capture.h"
#include "tests/core/variant/variant_test_helpers.h"

#include <gtest/gtest.h>

namespace {

class ArrayTest : public ::testing::Test {
protected:
	void SetUp() override { ensure_variant_test_env(); }
};

Array make(std::initializer_list<Variant> p_values) {
	return Array(p_values);
}

Array typed(Variant::Type p_type) {
	Array a;
	a.set_typed(p_type, StringName(), Variant());
	return a;
}

TEST_F(ArrayTest, HandlesShareAndDuplicateSeparates) {
	Array a;
	Array b = a;
	b.push_back(1);
	EXPECT_EQ(a.size(), 1);
	EXPECT_TRUE(a.is_same_instance(b));
	Array c = a.duplicate(false);
	c.push_back(2);
	EXPECT_EQ(a.size(), 1);
	a = a;
	EXPECT_EQ(a.size(), 1);
}

TEST_F(ArrayTest, InsertRemoveAndPopPositions) {
	Array a = make({ 1, 2, 3 });
	EXPECT_EQ(a.insert(3, 4), OK);
	EXPECT_EQ(a, make({ 1, 2, 3, 4 }));
	EXPECT_EQ(a.insert(-1, 9), OK);
	EXPECT_EQ(a, make({ 1, 2, 3, 9, 4 }));

	ErrorCapture capture;
	EXPECT_EQ(a.insert(6, 0), ERR_INVALID_PARAMETER);
	EXPECT_EQ(capture.last().message, "The calculated index 6 is out of bounds (the array has 5 elements). Leaving the array untouched.");
	EXPECT_EQ(a.insert(-6, 0), ERR_INVALID_PARAMETER);
	EXPECT_EQ(a.size(), 5);

	a.remove_at(-1);
	EXPECT_EQ(a, make({ 1, 2, 3, 9 }));
	EXPECT_EQ(a.pop_at(-1), Variant(9));
	capture.clear();
	EXPECT_EQ(a.pop_at(3), Variant());
	EXPECT_EQ(capture.last().message, "The calculated index 3 is out of bounds (the array has 3 elements). Leaving the array untouched and returning `null`.");
}

TEST_F(ArrayTest, EmptyPopsAndFront) {
	Array a;
	ErrorCapture capture;
	EXPECT_EQ(a.pop_back(), Variant());
	EXPECT_EQ(a.pop_front(), Variant());
	EXPECT_EQ(a.pop_at(0), Variant());
	EXPECT_TRUE(capture.empty());
	EXPECT_EQ(a.front(), Variant());
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().message, "Can't take value from empty array.");
}

TEST_F(ArrayTest, TypedArrayConvertsAndRefuses) {
	Array f = typed(Variant::FLOAT);
	f.push_back(1);
	ASSERT_EQ(f.size(), 1);
	EXPECT_EQ(f[0].get_type(), Variant::FLOAT);

	Array i = typed(Variant::INT);
	ErrorCapture capture;
	i.push_back("a");
	EXPECT_EQ(i.size(), 0);
	ASSERT_EQ(capture.count(), 2u);
	EXPECT_EQ(capture.errors[0].message, "Attempted to push_back a variable of type 'String' into a TypedArray of type 'int'.");
	EXPECT_EQ(capture.errors[1].error, "Condition \"!_p->typed.validate(value, \"push_back\")\" is true.");
}

TEST_F(ArrayTest, ResizeFillsTypedDefaults) {
	Array i = typed(Variant::INT);
	i.resize(3);
	EXPECT_EQ(i, make({ 0, 0, 0 }));
	Array o = typed(Variant::OBJECT);
	o.resize(2);
	EXPECT_EQ(o[1].get_type(), Variant::NIL);
	Array u;
	u.resize(2);
	EXPECT_EQ(u[0].get_type(), Variant::NIL);
}

TEST_F(ArrayTest, SetTypedRefusals) {
	ErrorCapture capture;
	Array full = make({ 1 });
	full.set_typed(Variant::INT, StringName(), Variant());
	EXPECT_FALSE(full.is_typed());
	EXPECT_EQ(capture.last().message, "Type can only be set when array is empty.");

	Array shared;
	Array other = shared;
	shared.set_typed(Variant::INT, StringName(), Variant());
	EXPECT_FALSE(shared.is_typed());
	EXPECT_EQ(capture.last().message, "Type can only be set when array has no more than one user.");

	Array once = typed(Variant::INT);
	once.set_typed(Variant::FLOAT, StringName(), Variant());
	EXPECT_EQ(once.get_typed_builtin(), (uint32_t)Variant::INT);
	EXPECT_EQ(capture.last().message, "Type can only be set once.");

	Array cls;
	cls.set_typed(Variant::INT, StringName("Node"), Variant());
	EXPECT_EQ(capture.last().message, "Class names can only be set for type OBJECT");
}

TEST_F(ArrayTest, ReadOnlyState) {
	Array a = make({ 1 });
	a.make_read_only();
	ErrorCapture capture;
	a.push_back(2);
	EXPECT_EQ(a.size(), 1);
	EXPECT_EQ(capture.last().message, "Array is in read-only state.");
	a[0] = 5;
	EXPECT_EQ(a[0], Variant(1));
	EXPECT_EQ(a.resize(4), ERR_LOCKED);
	Array copy = a.duplicate();
	EXPECT_FALSE(copy.is_read_only());
	copy.push_back(2);
	EXPECT_EQ(copy.size(), 2);
}

TEST_F(ArrayTest, AssignConvertsIntoTypedArrays) {
	Array ints = typed(Variant::INT);
	ints.assign(make({ 1, 2.5, true }));
	ASSERT_EQ(ints.size(), 3);
	EXPECT_EQ(ints, make({ 1, 2, 1 }));

	ErrorCapture capture;
	Array target = typed(Variant::INT);
	target.push_back(7);
	target.assign(make({ 1, String("x") }));
	EXPECT_EQ(target, make({ 7 }));
	EXPECT_EQ(capture.last().message, "Unable to convert array index 1 from \"String\" to \"int\".");

	Array objects = typed(Variant::OBJECT);
	target.assign(objects);
	EXPECT_EQ(capture.last().message, "Cannot assign contents of \"Array[Object]\" to \"Array[int]\".");
}

TEST_F(ArrayTest, AppendArrayValidatesAll) {
	Array ints = typed(Variant::INT);
	ints.append_array(make({ 1.0, 2 }));
	EXPECT_EQ(ints, make({ 1, 2 }));
	ErrorCapture capture;
	ints.append_array(make({ 3, String("no") }));
	EXPECT_EQ(ints.size(), 2);
	EXPECT_EQ(capture.last().error, "Condition \"!_p->typed.validate(write[i], \"append_array\")\" is true.");
}

TEST_F(ArrayTest, OrderingAndEquality) {
	EXPECT_TRUE(make({ 1, 2 }) < make({ 1, 2, 0 }));
	EXPECT_FALSE(make({ 1, 3 }) < make({ 1, 2, 0 }));
	EXPECT_TRUE(make({ 1, 3 }) > make({ 1, 2, 0 }));
	EXPECT_TRUE(make({ 1, 2 }) <= make({ 1, 2 }));
	EXPECT_TRUE(make({ 1, 2 }) == make({ 1, 2 }));
	EXPECT_FALSE(make({ 1, 2 }) == make({ 1, 2.0 }));
	EXPECT_EQ(make({ 1, 2 }).hash(), make({ 1, 2 }).hash());
	EXPECT_NE(make({ 1, 2 }).hash(), make({ 2, 1 }).hash());
}

TEST_F(ArrayTest, SelfContainingArrayDoesNotRecurseForever) {
	Array a;
	a.push_back(a);
	Array b;
	b.push_back(b);
	EXPECT_TRUE(a == a);
	ErrorCapture capture;
	a.hash();
	EXPECT_TRUE(capture.has_error("Max recursion reached") || !capture.empty());
	capture.clear();
	// Two distinct self-containing arrays: equality, ordering and duplication stop at the depth limit.
	EXPECT_TRUE(a == b);
	EXPECT_FALSE(a < b);
	EXPECT_FALSE(capture.empty());
	Array d = a.duplicate(true);
	EXPECT_EQ(d.size(), 1);
	a.clear();
	b.clear();
}

TEST_F(ArrayTest, Search) {
	Array a = make({ 1, 2, 1 });
	EXPECT_EQ(a.find(1, 1), 2);
	EXPECT_EQ(a.find(1, -1), -1);
	EXPECT_EQ(a.rfind(1, -1), 2);
	EXPECT_EQ(a.rfind(1, 100), 2);
	EXPECT_EQ(a.count(1), 2);
	EXPECT_TRUE(a.has(2));
	Array names = make({ StringName("abc") });
	EXPECT_EQ(names.find(String("abc")), 0);
	EXPECT_EQ(Array().find(1), -1);
}

TEST_F(ArrayTest, BinarySearch) {
	Array a = make({ 1, 2, 2, 3 });
	EXPECT_EQ(a.bsearch(2, true), 1);
	EXPECT_EQ(a.bsearch(2, false), 3);
	EXPECT_EQ(a.bsearch(0, true), 0);
	EXPECT_EQ(a.bsearch(9, true), 4);
}

TEST_F(ArrayTest, Slice) {
	Array a = make({ 0, 1, 2, 3, 4 });
	EXPECT_EQ(a.slice(1, 3, 1), make({ 1, 2 }));
	EXPECT_EQ(a.slice(-1, -6, -1), make({ 4, 3, 2, 1, 0 }));
	EXPECT_EQ(a.slice(0, 5, 2), make({ 0, 2, 4 }));
	ErrorCapture capture;
	EXPECT_TRUE(a.slice(7, 9, 1).is_empty());
	EXPECT_TRUE(capture.empty());
	EXPECT_TRUE(a.slice(3, 1, 1).is_empty());
	EXPECT_EQ(capture.last().message, "Slice step is positive, but bounds are decreasing.");
	EXPECT_TRUE(a.slice(0, 1, 0).is_empty());
	EXPECT_EQ(capture.last().message, "Slice step cannot be zero.");
}

TEST_F(ArrayTest, MinMaxAndSort) {
	Array a = make({ 3, 1, 1 });
	EXPECT_EQ(a.min(), Variant(1));
	EXPECT_EQ(a.max(), Variant(3));
	EXPECT_EQ(make({ 1, String("a") }).min(), Variant());

	Array mixed = make({ 3, String("b"), 1, String("a"), 2.5 });
	mixed.sort();
	EXPECT_EQ(mixed.size(), 5);
	EXPECT_EQ(mixed.count(String("a")), 1);
	EXPECT_EQ(mixed.count(3), 1);

	Array nums = make({ 5, 2, 9, 1 });
	nums.sort();
	EXPECT_EQ(nums, make({ 1, 2, 5, 9 }));
	nums.reverse();
	EXPECT_EQ(nums, make({ 9, 5, 2, 1 }));
}

void sum2(const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) {
	r_ret = int64_t(*p_args[0]) + int64_t(*p_args[1]);
}

void is_even(const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) {
	r_ret = (int64_t(*p_args[0]) % 2) == 0;
}

void returns_int(const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) {
	r_ret = 1;
}

void greater(const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) {
	r_ret = int64_t(*p_args[0]) > int64_t(*p_args[1]);
}

void fails(const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) {
	r_error.error = Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS;
	r_error.expected = 0;
}

TEST_F(ArrayTest, FunctionalOperations) {
	Array a = make({ 1, 2, 3 });
	EXPECT_EQ(a.reduce(fn(sum2), Variant()), Variant(6));
	EXPECT_EQ(a.reduce(fn(sum2), 10), Variant(16));
	EXPECT_EQ(a.filter(fn(is_even)), make({ 2 }));
	EXPECT_TRUE(a.any(fn(is_even)));
	EXPECT_FALSE(a.all(fn(is_even)));
	EXPECT_TRUE(Array().all(fn(is_even)));
	EXPECT_FALSE(Array().any(fn(is_even)));
	EXPECT_EQ(a.find_custom(fn(is_even)), 1);

	Array floats = typed(Variant::FLOAT);
	floats.push_back(2.0);
	EXPECT_EQ(floats.filter(fn(is_even)).get_typed_builtin(), (uint32_t)Variant::FLOAT);
	EXPECT_FALSE(floats.map(fn(returns_int)).is_typed());

	a.sort_custom(fn(greater));
	EXPECT_EQ(a, make({ 3, 2, 1 }));
}

TEST_F(ArrayTest, CallableFailuresReport) {
	Array a = make({ 1, 2 });
	ErrorCapture capture;
	EXPECT_EQ(a.find_custom(fn(returns_int)), -1);
	EXPECT_EQ(capture.last().message, "Error on method from 'find_custom': Return type of callable must be boolean.");
	EXPECT_TRUE(a.map(fn(fails)).is_empty());
	EXPECT_EQ(capture.last().message, "Error calling method from 'map': 'function': Method expected 0 argument(s), but called with 1.");
}

} // namespace
