#include "core/object/callable_method_pointer.h"

#include "tests/core/error_capture.h"
#include "tests/core/object/object_test_common.h"

#include <gtest/gtest.h>

namespace {

class MBCTarget : public Object {
	GDCLASS(MBCTarget, Object);

public:
	int hits = 0;
	String joined;
	void join(int p_a, const String &p_b, double p_c) {
		hits++;
		joined = itos(p_a) + p_b + rtos(p_c);
	}
	Object *self() { return this; }
	int count() const { return hits; }
};

int mbc_static_hits = 0;
void mbc_static_none() {
	mbc_static_hits++;
}
String mbc_static_echo(const StringName &p_name) {
	return String(p_name) + "!";
}

class MethodBindCallablesTest : public testing::Test {
protected:
	void SetUp() override {
		ensure_object_test_env();
		mbc_static_hits = 0;
	}
};

TEST_F(MethodBindCallablesTest, CountsAndTextOfMemberCallables) {
	MBCTarget *t = memnew(MBCTarget);
	Callable c = callable_mp(t, &MBCTarget::join);
	bool valid = false;
	EXPECT_EQ(c.get_argument_count(&valid), 3);
	EXPECT_TRUE(valid);
	EXPECT_EQ(str(c.get_method()), "MBCTarget::join");

	Variant a = 4;
	Variant b = StringName("x"); // A StringName passes for a String.
	Variant d = 2; // An int passes for a double.
	const Variant *args[] = { &a, &b, &d, &d };
	Variant ret;
	Callable::CallError ce;
	c.callp(args, 3, ret, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(str(t->joined), "4x2.0");

	struct CountCase {
		int count;
		Callable::CallError::Error error;
	};
	const CountCase cases[] = {
		{ 4, Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS },
		{ 2, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS },
		{ 0, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS },
	};
	for (const CountCase &cc : cases) {
		Callable::CallError err;
		Variant r;
		c.callp(args, cc.count, r, err);
		EXPECT_EQ(err.error, cc.error) << cc.count;
		EXPECT_EQ(err.expected, 3) << cc.count;
	}
	EXPECT_EQ(t->hits, 1);

	// A bad argument is reported and the method still runs.
	Variant bad = Vector2();
	const Variant *bad_args[] = { &bad, &b, &d };
	Callable::CallError err;
	c.callp(bad_args, 3, ret, err);
	EXPECT_EQ(err.error, Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT);
	EXPECT_EQ(err.argument, 0);
	EXPECT_EQ(t->hits, 2);

	// Const methods with a result, and a raw object result.
	Callable counter = callable_mp(t, &MBCTarget::count);
	EXPECT_EQ(int(counter.call()), 2);
	Variant me = callable_mp(t, &MBCTarget::self).call();
	EXPECT_EQ(me.get_validated_object(), t);

	// Identity ignores the text.
	Callable other = create_custom_callable_function_pointer(t, "&Other::name", &MBCTarget::join);
	EXPECT_TRUE(other == c);
	EXPECT_EQ(other.hash(), c.hash());

	memdelete(t);
	EXPECT_FALSE(c.is_valid());
	EXPECT_TRUE(c.get_object_id().is_null());
}

TEST_F(MethodBindCallablesTest, StaticCallablesCheckTheirCount) {
	Callable none = callable_mp_static(&mbc_static_none);
	EXPECT_TRUE(none.is_valid());
	EXPECT_TRUE(none.get_object_id().is_null());
	Variant x = 1;
	const Variant *args[] = { &x };
	Variant ret;
	Callable::CallError ce;
	none.callp(args, 1, ret, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_TOO_MANY_ARGUMENTS);
	EXPECT_EQ(ce.expected, 0);
	EXPECT_EQ(mbc_static_hits, 0);
	none.call();
	EXPECT_EQ(mbc_static_hits, 1);

	Callable echo = callable_mp_static(&mbc_static_echo);
	EXPECT_EQ(str(echo.call(String("hey"))), "hey!");
	EXPECT_EQ(str(echo.get_method()), "mbc_static_echo");
}

} // namespace
