#include "core/templates/interpolated_property.h"

#include <gtest/gtest.h>

namespace {

TEST(InterpolatedPropertyTest, LerpOverloads) {
	EXPECT_FLOAT_EQ(InterpolatedPropertyFuncs::lerp(1.0f, 3.0f, 0.25f), 1.5f);
	// The double form widens the fraction and keeps double precision.
	EXPECT_DOUBLE_EQ(InterpolatedPropertyFuncs::lerp(1.0, 1.0 + 1e-12, 0.5f), 1.0 + 0.5e-12);
	EXPECT_EQ(InterpolatedPropertyFuncs::lerp(Vector2(0, 2), Vector2(4, 6), 0.5f), Vector2(2, 4));
	EXPECT_FLOAT_EQ(InterpolatedPropertyFuncs::lerp(0.0f, 1.0f, 2.0f), 2.0f);
}

TEST(InterpolatedPropertyTest, PumpAndInterpolate) {
	InterpolatedProperty<float> p(2.0f);
	EXPECT_EQ((float)p, 2.0f);
	EXPECT_EQ(p.interpolated(), 2.0f);
	// Nothing changed since construction.
	EXPECT_FALSE(p.interpolate(0.5f));

	p = 4.0f;
	EXPECT_TRUE(p == 4.0f);
	EXPECT_EQ(p.interpolated(), 4.0f);
	EXPECT_TRUE(p.interpolate(0.25f));
	EXPECT_FLOAT_EQ(p.interpolated(), 2.5f);
	EXPECT_EQ((float)p, 4.0f);

	p.pump();
	EXPECT_FALSE(p.interpolate(0.5f));
	EXPECT_FLOAT_EQ(p.interpolated(), 2.5f);
	p = 8.0f;
	EXPECT_TRUE(p.interpolate(0.5f));
	EXPECT_FLOAT_EQ(p.interpolated(), 6.0f);

	InterpolatedProperty<Vector2> v(Vector2(1, 1));
	v = Vector2(3, 5);
	EXPECT_TRUE(v.interpolate(0.5f));
	EXPECT_EQ(v.interpolated(), Vector2(2, 3));
	EXPECT_TRUE(v != Vector2(2, 3));
	EXPECT_EQ(InterpolatedProperty<float>().interpolated(), 0.0f);
}

} // namespace
