#include "core/variant/callable.h"

#include "core/object/class_db.h"
#include "core/object/object.h"
#include "core/templates/hashfuncs.h"
#include "core/variant/callable_bind.h"
#include "core/variant/variant.h"
#include "core/variant/variant_callable.h"
#include "tests/core/error_capture.h"
#include "tests/core/variant/variant_test_helpers.h"

#include <gtest/gtest.h>

namespace {

class CallTarget : public Object {
	GDCLASS(CallTarget, Object);

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("add", "a", "b"), &CallTarget::add);
		ClassDB::bind_method(D_METHOD("ping"), &CallTarget::ping);
		ADD_SIGNAL(MethodInfo("fired"));
	}

public:
	int pings = 0;
	int add(int a, int b) { return a * 10 + b; }
	void ping() { pings++; }
};

class CallableTest : public ::testing::Test {
protected:
	void SetUp() override {
		ensure_variant_test_env();
		ClassDB::register_class<CallTarget>();
	}
};

// A custom callable that counts its deletions.
class CountedCustom : public FunctionCallable {
public:
	int *deletions;
	CountedCustom(int *p_deletions) :
			FunctionCallable(CallRecord::record), deletions(p_deletions) {}
	~CountedCustom() override { (*deletions)++; }
};

TEST_F(CallableTest, NullCallable) {
	Callable c;
	EXPECT_TRUE(c.is_null());
	EXPECT_FALSE(c.is_custom());
	EXPECT_FALSE(c.is_standard());
	EXPECT_FALSE(c.is_valid());
	EXPECT_EQ(String(c), String("null::null"));
	EXPECT_EQ(c.hash(), hash_fmix32(hash_murmur3_one_64(0, StringName().hash())));
	Variant ret = 5;
	Callable::CallError ce;
	c.callp(nullptr, 0, ret, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL);
	EXPECT_EQ(ret.get_type(), Variant::NIL);
}

TEST_F(CallableTest, StandardCallableOnNoObject) {
	Callable c = Callable::create(Variant(), StringName("m"));
	EXPECT_TRUE(c.is_standard());
	EXPECT_FALSE(c.is_null());
	EXPECT_FALSE(c.is_valid());
	EXPECT_EQ(c.get_object_id(), ObjectID());
	EXPECT_EQ(String(c), String("null::m"));
}

TEST_F(CallableTest, CallsBoundMethodAndFreedObject) {
	CallTarget *t = memnew(CallTarget);
	Callable c(t, StringName("add"));
	EXPECT_TRUE(c.is_valid());
	EXPECT_EQ(String(c), String("CallTarget::add"));
	EXPECT_EQ(c.call(1, 2), Variant(12));
	EXPECT_EQ(c.get_argument_count(), 2);
	const ObjectID id = t->get_instance_id();
	memdelete(t);
	EXPECT_EQ(c.get_object_id(), id);
	EXPECT_FALSE(c.is_valid());
	EXPECT_EQ(String(c), String("null::add"));
	Variant ret;
	Callable::CallError ce;
	c.callp(nullptr, 0, ret, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL);
}

TEST_F(CallableTest, ConstructorRefusals) {
	ErrorCapture capture;
	Callable a((const Object *)nullptr, StringName("m"));
	EXPECT_TRUE(a.is_null());
	EXPECT_EQ(capture.last().message, "Object argument to Callable constructor must be non-null.");
	Callable b(ObjectID(uint64_t(5)), StringName());
	EXPECT_TRUE(b.is_null());
	EXPECT_EQ(capture.last().message, "Method argument to Callable constructor must be a non-empty string.");
	EXPECT_TRUE(Callable::create(Variant(1), StringName()).is_null());
	EXPECT_EQ(capture.last().message, "Method argument to Callable::create method must be a non-empty string.");
	Callable z(ObjectID(), StringName("m"));
	EXPECT_TRUE(z.is_standard());
}

TEST_F(CallableTest, CustomOwnershipCounts) {
	int deletions = 0;
	CountedCustom *custom = memnew(CountedCustom(&deletions));
	{
		Callable a(custom);
		Callable b = a;
		Callable c;
		c = b;
		EXPECT_EQ(a.get_custom(), custom);
		a = b; // Same custom object: nothing changes.
		ErrorCapture capture;
		Callable second(custom);
		EXPECT_TRUE(second.is_null());
		EXPECT_EQ(capture.last().message, "Callable custom is already referenced.");
		EXPECT_EQ(deletions, 0);
	}
	EXPECT_EQ(deletions, 1);
}

TEST_F(CallableTest, GetCustomOnStandardReports) {
	ErrorCapture capture;
	Callable c(ObjectID(), StringName("m"));
	EXPECT_EQ(c.get_custom(), nullptr);
	EXPECT_EQ(capture.last().message, "Can't get custom on non-CallableCustom \"null::m\".");
}

TEST_F(CallableTest, OrderingAndEquality) {
	Callable s1(ObjectID(uint64_t(1)), StringName("a"));
	Callable s2(ObjectID(uint64_t(2)), StringName("a"));
	Callable custom = fn(CallRecord::record);
	EXPECT_TRUE(s1 < s2);
	EXPECT_TRUE(s2 < custom);
	EXPECT_FALSE(custom < s1);
	EXPECT_TRUE(s1 == Callable(ObjectID(uint64_t(1)), StringName("a")));
	EXPECT_FALSE(s1 == custom);
}

TEST_F(CallableTest, BindAppendsAndNests) {
	Callable target = fn(CallRecord::record);
	Callable bound = target.bind(1).bind(2);
	bound.call(0);
	ASSERT_EQ(CallRecord::last_args.size(), 3);
	EXPECT_EQ(CallRecord::last_args[0], Variant(0));
	EXPECT_EQ(CallRecord::last_args[1], Variant(2));
	EXPECT_EQ(CallRecord::last_args[2], Variant(1));
	EXPECT_EQ(bound.get_bound_arguments(), Array({ 2, 1 }));
	EXPECT_EQ(bound.get_bound_arguments_count(), 2);

	// Binds are compared by count only.
	EXPECT_TRUE(target.bind(1) == target.bind(2));
	EXPECT_EQ(target.bind(1).hash(), target.bind(2).hash());
	EXPECT_FALSE(target.bindp(nullptr, 0) == target);
	EXPECT_TRUE(target.bindv(Array()) == target);

	// The target takes two parameters.
	EXPECT_EQ(target.bind(1, 2, 3).get_argument_count(), -1);
	EXPECT_EQ(target.bindp(nullptr, 0).get_argument_count(), 2);
}

TEST_F(CallableTest, UnbindDropsTrailingArguments) {
	Callable target = fn(CallRecord::record);
	Callable unbound = target.unbind(2);
	Variant ret;
	Callable::CallError ce;
	Variant x = 1;
	const Variant *one[1] = { &x };
	unbound.callp(one, 1, ret, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_TOO_FEW_ARGUMENTS);
	EXPECT_EQ(ce.expected, 2);

	unbound.call(7, 8, 9);
	ASSERT_EQ(CallRecord::last_args.size(), 1);
	EXPECT_EQ(CallRecord::last_args[0], Variant(7));
	EXPECT_EQ(unbound.get_unbound_arguments_count(), 2);

	ErrorCapture capture;
	EXPECT_TRUE(target.unbind(0) == target);
	EXPECT_EQ(capture.last().message, "Amount of unbind() arguments must be 1 or greater.");
}

TEST_F(CallableTest, ChainsOfBindAndUnbind) {
	Callable target = fn(CallRecord::record);
	// Unbind then bind: the bound value fills the dropped slot.
	Callable a = target.unbind(1).bind(5);
	a.call(1);
	ASSERT_EQ(CallRecord::last_args.size(), 1);
	EXPECT_EQ(CallRecord::last_args[0], Variant(1));
	EXPECT_EQ(a.get_bound_arguments_count(), 0);
	EXPECT_EQ(a.get_unbound_arguments_count(), 0);

	// Bind then unbind.
	Callable b = target.bind(5).unbind(1);
	b.call(1, 2);
	ASSERT_EQ(CallRecord::last_args.size(), 2);
	EXPECT_EQ(CallRecord::last_args[1], Variant(5));
	EXPECT_EQ(b.get_bound_arguments(), Array({ 5 }));
	EXPECT_EQ(b.get_unbound_arguments_count(), 1);
}

TEST_F(CallableTest, BuiltInMethodCallable) {
	Variant v(Vector2(3, 4));
	Callable c = Callable::create(v, StringName("normalized"));
	EXPECT_TRUE(c.is_custom());
	EXPECT_EQ(String(c), String("Vector2::normalized"));
	EXPECT_EQ(c.get_object_id(), ObjectID());
	EXPECT_TRUE(c.is_valid());
	EXPECT_EQ(c.call(), Variant(Vector2(0.6, 0.8)));
	EXPECT_EQ(Vector2(v), Vector2(3, 4));
	EXPECT_TRUE(Callable::create(v, StringName("normalized")) == c);
}

TEST_F(CallableTest, SignalBasics) {
	Signal s;
	EXPECT_TRUE(s.is_null());
	Signal named(ObjectID(), StringName("x"));
	EXPECT_FALSE(named.is_null());
	EXPECT_EQ(String(named), String("null::[signal]x"));
	EXPECT_EQ(named.emit(nullptr, 0), ERR_INVALID_DATA);
	EXPECT_TRUE(named.get_connections().is_empty());
	ErrorCapture capture;
	EXPECT_EQ(named.connect(Callable()), ERR_UNCONFIGURED);
	EXPECT_EQ(capture.last().error, "Parameter \"obj\" is null.");

	Signal bad((const Object *)nullptr, StringName("x"));
	EXPECT_TRUE(bad.is_null());
	EXPECT_EQ(capture.last().message, "Object argument to Signal constructor must be non-null.");

	CallTarget *t = memnew(CallTarget);
	Signal fired(t, StringName("fired"));
	EXPECT_EQ(String(fired), String("CallTarget::[signal]fired"));
	Callable ping(t, StringName("ping"));
	EXPECT_EQ(fired.connect(ping), OK);
	EXPECT_TRUE(fired.is_connected(ping));
	EXPECT_EQ(fired.emit(nullptr, 0), OK);
	EXPECT_EQ(t->pings, 1);
	Array connections = fired.get_connections();
	ASSERT_EQ(connections.size(), 1);
	EXPECT_EQ(Dictionary(connections[0])["callable"], Variant(ping));
	memdelete(t);
}

void record_compare(const Variant **p_args, int p_argcount, Variant &r_ret, Callable::CallError &r_error) {
	r_error.error = Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL;
}

TEST_F(CallableTest, ComparatorReportsFailedCalls) {
	Callable c = fn(record_compare);
	CallableComparator cmp(c);
	ErrorCapture capture;
	EXPECT_FALSE(cmp(Variant(1), Variant(2)));
	EXPECT_EQ(capture.last().message, "Error calling compare method: 'function': Instance is null");
}

TEST_F(CallableTest, BindOverMissingMethodIsNotValid) {
	CallTarget *t = memnew(CallTarget);
	Callable missing(t, StringName("no_such_method"));
	Callable bound = missing.bind(1);
	EXPECT_FALSE(bound.is_valid());
	Variant ret;
	Callable::CallError ce;
	bound.callp(nullptr, 0, ret, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL);
	missing.callp(nullptr, 0, ret, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND);
	// A bound wrapper identifies with the callable it wraps in connections.
	EXPECT_EQ(*bound.get_base_comparator(), missing);
	memdelete(t);
}

TEST_F(CallableTest, RemoteCallNeedsANode) {
	CallTarget *t = memnew(CallTarget);
	Callable c(t, StringName("ping"));
	Callable::CallError ce;
	EXPECT_EQ(c.rpcp(1, nullptr, 0, ce), ERR_UNCONFIGURED);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL);
	memdelete(t);
	Callable custom = fn(CallRecord::record);
	EXPECT_EQ(custom.rpcp(1, nullptr, 0, ce), ERR_UNCONFIGURED);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_ERROR_METHOD_NOT_FOUND);
}

TEST_F(CallableTest, SignalOfFreedObject) {
	CallTarget *t = memnew(CallTarget);
	Signal s(t, StringName("fired"));
	memdelete(t);
	ErrorCapture capture;
	EXPECT_EQ(s.emit(nullptr, 0), ERR_INVALID_DATA);
	EXPECT_TRUE(s.get_connections().is_empty());
	EXPECT_TRUE(capture.empty());
	EXPECT_FALSE(s.has_connections());
	EXPECT_EQ(capture.last().error, "Parameter \"obj\" is null.");
}

TEST_F(CallableTest, CallableErrorTextAddsBinds) {
	CallTarget *t = memnew(CallTarget);
	Callable bound = Callable(t, StringName("add")).bind(String("x"));
	Variant a = 1;
	const Variant *args[1] = { &a };
	Callable::CallError ce;
	ce.error = Callable::CallError::CALL_ERROR_CANNOT_CONVERT_ARGUMENT;
	ce.argument = 1;
	ce.expected = Variant::INT;
	EXPECT_EQ(Variant::get_callable_error_text(bound, args, 1, ce), String("'CallTarget::add': Cannot convert argument 2 from String to int"));
	memdelete(t);
}

} // namespace
