#include "core/variant/required_ptr.h"

#include "tests/core/error_capture.h"
#include "tests/core/string/translation_test_helpers.h"

#include <gtest/gtest.h>

namespace {

class Holder : public Object {
	GDCLASS(Holder, Object);
};

class Counted : public RefCounted {
	GDCLASS(Counted, RefCounted);
};

class CountedDerived : public Counted {
	GDCLASS(CountedDerived, Counted);
};

struct Adder {
	int added = 0;

	void add_child(RequiredParam<Holder> rp_child) {
		EXTRACT_PARAM_OR_FAIL(child, rp_child);
		(void)child;
		added++;
	}

	int count_child(RequiredParam<Counted> rp_child) {
		EXTRACT_PARAM_OR_FAIL_V(child, rp_child, -1);
		return child->get_reference_count();
	}
};

RequiredResult<Counted> make_counted() {
	Ref<Counted> c;
	c.instantiate();
	return c;
}

} // namespace

TEST(RequiredPtr, ParamBorrowsWithoutReference) {
	ensure_string_names();
	Ref<CountedDerived> d;
	d.instantiate();
	RequiredParam<Counted> p(d);
	EXPECT_FALSE(p._is_null_dont_use());
	EXPECT_EQ(p._internal_ptr_dont_use(), d.ptr());
	EXPECT_EQ(d->get_reference_count(), 1);

	Holder h;
	RequiredParam<Holder> hp(&h);
	EXPECT_EQ(hp._internal_ptr_dont_use(), &h);
	EXPECT_TRUE(RequiredParam<Holder>()._is_null_dont_use());
	EXPECT_EQ(RequiredParam<Holder>::_err_return_dont_use(), nullptr);
}

TEST(RequiredPtr, ResultKeepsReferenceCountedObjectAlive) {
	ensure_string_names();
	RequiredResult<Counted> r = make_counted();
	ASSERT_NE(r.ptr(), nullptr);
	EXPECT_EQ(r.ptr()->get_reference_count(), 1);
	Ref<Counted> copy = r._internal_ptr_dont_use();
	EXPECT_EQ(copy->get_reference_count(), 2);

	Holder h;
	RequiredResult<Holder> plain(&h);
	EXPECT_EQ(plain.ptr(), &h);
	EXPECT_EQ(RequiredResult<Holder>(nullptr).ptr(), nullptr);
}

TEST(RequiredPtr, NullArgumentIsReportedByName) {
	ensure_string_names();
	Adder adder;
	{
		ErrorCapture capture;
		adder.add_child(nullptr);
		ASSERT_EQ(capture.count(), 1u);
		EXPECT_EQ(capture.last().error, "Required object \"rp_child\" is null.");
		EXPECT_EQ(capture.last().message, "");
		EXPECT_EQ(adder.added, 0);
	}
	{
		ErrorCapture capture;
		EXPECT_EQ(adder.count_child(RequiredParam<Counted>()), -1);
		EXPECT_EQ(capture.count(), 1u);
	}
	Holder h;
	ErrorCapture capture;
	adder.add_child(&h);
	EXPECT_EQ(adder.added, 1);
	EXPECT_TRUE(capture.empty());
}

TEST(RequiredPtr, FromVariant) {
	ensure_string_names();
	Ref<CountedDerived> d;
	d.instantiate();
	const Variant dv = d;
	EXPECT_EQ(d->get_reference_count(), 2);

	RequiredParam<Counted> p(dv);
	EXPECT_EQ(p._internal_ptr_dont_use(), d.ptr());
	EXPECT_EQ(d->get_reference_count(), 2);
	RequiredParam<CountedDerived> pd(dv);
	EXPECT_EQ(pd._internal_ptr_dont_use(), d.ptr());

	{
		RequiredResult<Counted> r(dv);
		EXPECT_EQ(r.ptr(), d.ptr());
		EXPECT_EQ(d->get_reference_count(), 3);
	}
	EXPECT_EQ(d->get_reference_count(), 2);

	// Values of another class, of no object at all, or of a freed object are null.
	Holder h;
	const Variant hv(&h);
	EXPECT_TRUE(RequiredParam<Counted>(hv)._is_null_dont_use());
	EXPECT_TRUE(RequiredResult<Counted>(hv)._is_null_dont_use());
	EXPECT_EQ(RequiredParam<Holder>(hv)._internal_ptr_dont_use(), &h);
	EXPECT_EQ(RequiredResult<Holder>(hv).ptr(), &h);
	EXPECT_TRUE(RequiredParam<Holder>(Variant(5))._is_null_dont_use());
	EXPECT_TRUE(RequiredResult<Holder>(Variant())._is_null_dont_use());

	Holder *gone = new Holder;
	const Variant gone_v(gone);
	delete gone;
	EXPECT_TRUE(RequiredParam<Holder>(gone_v)._is_null_dont_use());
	EXPECT_TRUE(RequiredResult<Holder>(gone_v)._is_null_dont_use());

	Adder adder;
	EXPECT_EQ(adder.count_child(dv), 2);
}
