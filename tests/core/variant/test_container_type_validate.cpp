#include "core/variant/container_type_validate.h"

#include "core/object/object.h"
#include "core/object/ref_counted.h"
#include "tests/core/error_capture.h"
#include "tests/core/variant/variant_test_helpers.h"

#include <gtest/gtest.h>

namespace {

class ContainerTypeValidateTest : public ::testing::Test {
protected:
	void SetUp() override { ensure_variant_test_env(); }
};

ContainerTypeValidate record(Variant::Type p_type, const StringName &p_class = StringName(), const char *p_where = "TypedArray") {
	ContainerTypeValidate r;
	r.type = p_type;
	r.class_name = p_class;
	r.where = p_where;
	return r;
}

TEST_F(ContainerTypeValidateTest, DefaultIsUntypedContainer) {
	ContainerTypeValidate r;
	EXPECT_EQ(r.type, Variant::NIL);
	EXPECT_STREQ(r.where, "container");
	Object *obj = memnew(Object);
	Variant freed(obj);
	memdelete(obj);
	Variant v = freed;
	EXPECT_TRUE(r.validate(v, "push_back"));
	EXPECT_TRUE(v.identity_compare(freed));
}

TEST_F(ContainerTypeValidateTest, StrictConversionInPlace) {
	ContainerTypeValidate f = record(Variant::FLOAT);
	Variant one = 1;
	EXPECT_TRUE(f.test_validate(one));
	EXPECT_EQ(one.get_type(), Variant::INT);
	EXPECT_TRUE(f.validate(one, "push_back"));
	EXPECT_EQ(one.get_type(), Variant::FLOAT);
	EXPECT_EQ(double(one), 1.0);

	ContainerTypeValidate n = record(Variant::STRING_NAME);
	Variant text = String("abc");
	EXPECT_TRUE(n.validate(text, "set"));
	EXPECT_EQ(text.get_type(), Variant::STRING_NAME);
}

TEST_F(ContainerTypeValidateTest, RejectionMessage) {
	ContainerTypeValidate i = record(Variant::INT);
	Variant one = String("1");
	ErrorCapture capture;
	EXPECT_FALSE(i.validate(one, "push_back"));
	EXPECT_EQ(one.get_type(), Variant::STRING);
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Method/function failed. Returning: false");
	EXPECT_EQ(capture.last().message, "Attempted to push_back a variable of type 'String' into a TypedArray of type 'int'.");
	capture.clear();
	EXPECT_FALSE(i.test_validate(one));
	EXPECT_TRUE(capture.empty());
}

TEST_F(ContainerTypeValidateTest, ObjectChecks) {
	ContainerTypeValidate o = record(Variant::OBJECT);
	Variant nil;
	EXPECT_TRUE(o.validate(nil, "set"));
	Variant empty((Object *)nullptr);
	EXPECT_TRUE(o.validate(empty, "set"));

	Object *obj = memnew(Object);
	Variant dead(obj);
	memdelete(obj);
	ErrorCapture capture;
	EXPECT_FALSE(o.validate(dead, "set"));
	EXPECT_EQ(capture.last().message, "Attempted to set an invalid (previously freed?) object instance into a 'TypedArray'.");

	ContainerTypeValidate rc = record(Variant::OBJECT, StringName("RefCounted"));
	Object *plain = memnew(Object);
	Variant pv(plain);
	EXPECT_FALSE(rc.validate(pv, "push_back"));
	EXPECT_EQ(capture.last().message, "Attempted to push_back an object of type 'Object' into a TypedArray, which does not inherit from 'RefCounted'.");
	memdelete(plain);

	Ref<RefCounted> counted;
	counted.instantiate();
	Variant cv(counted.ptr());
	EXPECT_TRUE(rc.validate(cv, "push_back"));

	capture.clear();
	Variant not_object = 5;
	EXPECT_FALSE(o.validate_object(not_object, "set"));
	EXPECT_EQ(capture.last().error, "Condition \"p_variant.get_type() != Variant::OBJECT\" is true. Returning: false");
}

TEST_F(ContainerTypeValidateTest, CanReference) {
	ContainerTypeValidate base = record(Variant::OBJECT, StringName("Object"));
	ContainerTypeValidate derived = record(Variant::OBJECT, StringName("RefCounted"));
	ContainerTypeValidate untyped;
	EXPECT_TRUE(base.can_reference(derived));
	EXPECT_FALSE(derived.can_reference(base));
	EXPECT_FALSE(base.can_reference(untyped));
	EXPECT_TRUE(untyped.can_reference(untyped));
	EXPECT_TRUE(record(Variant::INT).can_reference(record(Variant::INT)));
	EXPECT_FALSE(record(Variant::INT).can_reference(record(Variant::FLOAT)));
}

TEST_F(ContainerTypeValidateTest, EqualityIgnoresWhere) {
	EXPECT_TRUE(record(Variant::INT, StringName(), "a") == record(Variant::INT, StringName(), "b"));
	EXPECT_TRUE(record(Variant::INT) != record(Variant::FLOAT));
}

} // namespace
