#include "core/math/vector2.h"
#include "core/math/vector2i.h"

#include "core/string/ustring.h"

#include <gtest/gtest.h>

namespace {

std::string text(const String &p_string) {
	return p_string.utf8().get_data();
}

TEST(Vector2iTest, Arithmetic) {
	static_assert(sizeof(Vector2i) == 2 * sizeof(int32_t), "two ints");
	Vector2i a(7, -7);
	EXPECT_EQ(a + Vector2i(1, 2), Vector2i(8, -5));
	EXPECT_EQ(a - Vector2i(1, 2), Vector2i(6, -9));
	EXPECT_EQ(a * Vector2i(2, 3), Vector2i(14, -21));
	EXPECT_EQ(a * 2, Vector2i(14, -14));
	EXPECT_EQ(3 * a, Vector2i(21, -21));
	EXPECT_EQ(-a, Vector2i(-7, 7));
	// Truncating division and a remainder that follows the dividend.
	EXPECT_EQ(a / 2, Vector2i(3, -3));
	EXPECT_EQ(a / Vector2i(2, 2), Vector2i(3, -3));
	EXPECT_EQ(a % Vector2i(3, 3), Vector2i(1, -1));
	EXPECT_EQ(Vector2i(-7, 7) % 3, Vector2i(-1, 1));
	// A float on the left is truncated first.
	EXPECT_EQ(2.9f * Vector2i(1, 1), Vector2i(2, 2));
	EXPECT_EQ(-2.9 * Vector2i(1, 1), Vector2i(-2, -2));
	Vector2i c = a;
	c += Vector2i(1, 1);
	c -= Vector2i(2, 2);
	c *= 2;
	c /= Vector2i(3, 3);
	c %= 3;
	EXPECT_EQ(c, Vector2i(1, -2));
}

TEST(Vector2iTest, DivisionByZeroAndOverflowAreDefined) {
	const Vector2i a(7, -7);
	EXPECT_EQ(a / 0, Vector2i(0, 0));
	EXPECT_EQ(a / Vector2i(0, 2), Vector2i(0, -3));
	EXPECT_EQ(a % 0, Vector2i(7, -7));
	EXPECT_EQ(a % Vector2i(2, 0), Vector2i(1, -7));
	const Vector2i smallest(INT32_MIN, INT32_MIN);
	EXPECT_EQ(smallest / -1, smallest);
	EXPECT_EQ(smallest % -1, Vector2i(0, 0));
	EXPECT_EQ(smallest / Vector2i(-1, 1), smallest);
	EXPECT_EQ(-smallest, smallest);
	EXPECT_EQ(Vector2i(INT32_MAX, 0) + Vector2i(1, 0), Vector2i(INT32_MIN, 0));
	EXPECT_EQ(Vector2i(INT32_MAX, 0) * 2, Vector2i(-2, 0));
	EXPECT_EQ(smallest.abs(), smallest);
}

TEST(Vector2iTest, Ordering) {
	EXPECT_TRUE(Vector2i(1, 5) < Vector2i(1, 6));
	EXPECT_TRUE(Vector2i(1, 5) < Vector2i(2, 0));
	EXPECT_FALSE(Vector2i(1, 5) < Vector2i(1, 5));
	EXPECT_FALSE(Vector2i(1, 5) > Vector2i(1, 5));
	EXPECT_TRUE(Vector2i(1, 5) <= Vector2i(1, 5));
	EXPECT_TRUE(Vector2i(1, 5) >= Vector2i(1, 5));
	EXPECT_TRUE(Vector2i(2, 0) >= Vector2i(1, 9));
	EXPECT_FALSE(Vector2i(0, 9) >= Vector2i(1, 0));
	EXPECT_TRUE(Vector2i(0, 9) <= Vector2i(1, 0));
}

TEST(Vector2iTest, LengthsAndAxes) {
	EXPECT_EQ(Vector2i(50000, 50000).length_squared(), 5000000000LL);
	EXPECT_DOUBLE_EQ(Vector2i(3, 4).length(), 5.0);
	EXPECT_DOUBLE_EQ(Vector2i(1, 1).distance_to(Vector2i(4, 5)), 5.0);
	EXPECT_EQ(Vector2i(1, 1).distance_squared_to(Vector2i(4, 5)), 25);
	EXPECT_EQ(Vector2i(5, 5).max_axis_index(), Vector2i::AXIS_X);
	EXPECT_EQ(Vector2i(5, 5).min_axis_index(), Vector2i::AXIS_Y);
	EXPECT_EQ(Vector2i(1, 5).max_axis_index(), Vector2i::AXIS_Y);
	EXPECT_FLOAT_EQ(Vector2i(3, 2).aspect(), 1.5f);
}

TEST(Vector2iTest, PerComponentHelpers) {
	EXPECT_EQ(Vector2i(-3, 0).sign(), Vector2i(-1, 0));
	EXPECT_EQ(Vector2i(-3, 4).abs(), Vector2i(3, 4));
	EXPECT_EQ(Vector2i(-3, 9).clamp(Vector2i(0, 0), Vector2i(5, 5)), Vector2i(0, 5));
	EXPECT_EQ(Vector2i(-3, 9).clampi(0, 5), Vector2i(0, 5));
	EXPECT_EQ(Vector2i(1, 5).min(Vector2i(3, 2)), Vector2i(1, 2));
	EXPECT_EQ(Vector2i(1, 5).maxi(3), Vector2i(3, 5));
	EXPECT_EQ(Vector2i(7, -7).snapped(Vector2i(5, 5)), Vector2i(5, -5));
	EXPECT_EQ(Vector2i(7, -7).snapped(Vector2i(0, 4)), Vector2i(7, -8));
	EXPECT_EQ(Vector2i(7, -7).snappedi(5), Vector2i(5, -5));
}

TEST(Vector2iTest, TextHashAndConversion) {
	EXPECT_EQ(text(String(Vector2i(3, -4))), "(3, -4)");
	EXPECT_EQ(Vector2(Vector2i(3, -4)), Vector2(3, -4));
	EXPECT_EQ(Vector2i(3, -4).hash(), Vector2i(3, -4).hash());
	EXPECT_NE(Vector2i(3, -4).hash(), Vector2i(-4, 3).hash());
}

} // namespace
