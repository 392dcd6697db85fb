#include "core/object/callable_method_pointer.h"

#include "tests/core/error_capture.h"
#include "tests/core/object/object_test_common.h"

#include <gtest/gtest.h>

namespace {

class CMPTTarget : public Object {
	GDCLASS(CMPTTarget, Object);

public:
	int total = 0;
	void add(int p_value) { total += p_value; }
	int twice(int p_value) const { return p_value * 2; }
};

int static_double(int p_value) {
	return p_value * 2;
}

class CallableMethodPointerTest : public testing::Test {
protected:
	void SetUp() override { ensure_object_test_env(); }
};

} // namespace

TEST_F(CallableMethodPointerTest, IdentityFollowsInstanceAndMethod) {
	CMPTTarget *a = memnew(CMPTTarget);
	CMPTTarget *b = memnew(CMPTTarget);
	Callable a1 = callable_mp(a, &CMPTTarget::add);
	Callable a2 = callable_mp(a, &CMPTTarget::add);
	Callable b1 = callable_mp(b, &CMPTTarget::add);
	EXPECT_TRUE(a1 == a2);
	EXPECT_EQ(a1.hash(), a2.hash());
	EXPECT_FALSE(a1 == b1);
	EXPECT_EQ(str(a1.get_method()), "CMPTTarget::add");
	EXPECT_EQ(a1.get_object(), a);

	Callable st = callable_mp_static(&static_double);
	EXPECT_TRUE(st < a1); // Two words order before eight.
	EXPECT_FALSE(a1 < st);
	memdelete(a);
	memdelete(b);
}

TEST_F(CallableMethodPointerTest, CallsConvertArguments) {
	CMPTTarget *a = memnew(CMPTTarget);
	Callable add = callable_mp(a, &CMPTTarget::add);
	add.call(5);
	EXPECT_EQ(a->total, 5);
	EXPECT_EQ(int(callable_mp(a, &CMPTTarget::twice).call(4)), 8);
	EXPECT_EQ(int(callable_mp_static(&static_double).call(21)), 42);

	Variant ret;
	Callable::CallError ce;
	add.callp(nullptr, 0, ret, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS);
	EXPECT_EQ(ce.expected, 1);

	ObjectID id = a->get_instance_id();
	memdelete(a);
	EXPECT_EQ(add.get_object(), nullptr);
	EXPECT_FALSE(add.is_valid());
	ErrorCapture errors;
	Variant v = 1;
	const Variant *args[] = { &v };
	CallableCustom *custom = add.get_custom();
	ASSERT_NE(custom, nullptr);
	custom->call(args, 1, ret, ce);
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().message, "Invalid Object id '" + std::to_string(uint64_t(id)) + "', can't call method.");
}
