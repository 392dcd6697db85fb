#include "core/math/vector4.h"
#include "core/math/vector4i.h"

#include "core/string/ustring.h"

#include <gtest/gtest.h>

namespace {

std::string text(const String &p_string) {
	return p_string.utf8().get_data();
}

TEST(Vector4iTest, Arithmetic) {
	static_assert(sizeof(Vector4i) == 4 * sizeof(int32_t), "four ints");
	const Vector4i a(-7, 7, -8, 8);
	EXPECT_EQ(a / Vector4i(2, 2, 3, 3), Vector4i(-3, 3, -2, 2));
	EXPECT_EQ(a % Vector4i(2, 2, 3, 3), Vector4i(-1, 1, -2, 2));
	EXPECT_EQ(a / 3, Vector4i(-2, 2, -2, 2));
	EXPECT_EQ(a % 3, Vector4i(-1, 1, -2, 2));
	EXPECT_EQ(a + Vector4i(1, 1, 1, 1), Vector4i(-6, 8, -7, 9));
	EXPECT_EQ(a - Vector4i(1, 1, 1, 1), Vector4i(-8, 6, -9, 7));
	EXPECT_EQ(a * Vector4i(1, 2, 3, 4), Vector4i(-7, 14, -24, 32));
	EXPECT_EQ(a * 2, Vector4i(-14, 14, -16, 16));
	EXPECT_EQ(2 * a, Vector4i(-14, 14, -16, 16));
	EXPECT_EQ(2.9f * a, Vector4i(-14, 14, -16, 16));
	EXPECT_EQ(-a, Vector4i(7, -7, 8, -8));
	Vector4i c = a;
	c += Vector4i(7, 7, 8, 8);
	c -= Vector4i(1, 1, 1, 1);
	c *= 3;
	c /= Vector4i(1, 2, 1, 2);
	c %= 7;
	EXPECT_EQ(c, Vector4i(-3, 5, -3, 1));
	EXPECT_EQ(c[1], 5);
}

TEST(Vector4iTest, DivisionByZeroAndOverflowAreDefined) {
	const Vector4i a(-7, 7, -8, 8);
	EXPECT_EQ(a / Vector4i(0, 2, 0, 2), Vector4i(0, 3, 0, 4));
	EXPECT_EQ(a % Vector4i(0, 2, 0, 2), Vector4i(-7, 1, -8, 0));
	EXPECT_EQ(a / 0, Vector4i());
	EXPECT_EQ(a % 0, a);
	const Vector4i smallest(INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN);
	EXPECT_EQ(smallest / -1, smallest);
	EXPECT_EQ(smallest % -1, Vector4i());
	EXPECT_EQ(-smallest, smallest);
	EXPECT_EQ(smallest.abs(), smallest);
	// Four squares of the smallest value wrap the 64-bit sum without trapping.
	EXPECT_EQ(smallest.length_squared(), 0);
}

TEST(Vector4iTest, AxesLengthsAndHelpers) {
	EXPECT_EQ(Vector4i(1, 0, 0, 0).min_axis_index(), Vector4i::AXIS_W);
	EXPECT_EQ(Vector4i(0, 1, 1, 1).max_axis_index(), Vector4i::AXIS_Y);
	EXPECT_EQ(Vector4i(40000, 40000, 40000, 40000).length_squared(), 6400000000LL);
	EXPECT_DOUBLE_EQ(Vector4i(1, 1, 1, 1).length(), 2.0);
	EXPECT_DOUBLE_EQ(Vector4i(1, 1, 1, 1).distance_to(Vector4i(2, 2, 2, 2)), 2.0);
	EXPECT_EQ(Vector4i(1, 1, 1, 1).distance_squared_to(Vector4i(2, 2, 2, 2)), 4);
	EXPECT_EQ(Vector4i(-3, 0, 7, -1).sign(), Vector4i(-1, 0, 1, -1));
	EXPECT_EQ(Vector4i(-3, 0, 7, -1).abs(), Vector4i(3, 0, 7, 1));
	EXPECT_EQ(Vector4i(-3, 0, 7, -1).clampi(-2, 5), Vector4i(-2, 0, 5, -1));
	EXPECT_EQ(Vector4i(-3, 0, 7, -1).clamp(Vector4i(0, 0, 0, 0), Vector4i(1, 1, 1, 1)), Vector4i(0, 0, 1, 0));
	EXPECT_EQ(Vector4i(-3, 0, 7, -1).mini(0), Vector4i(-3, 0, 0, -1));
	EXPECT_EQ(Vector4i(-3, 0, 7, -1).maxi(0), Vector4i(0, 0, 7, 0));
	EXPECT_EQ(Vector4i(-3, 0, 7, -1).min(Vector4i(0, -1, 9, 0)), Vector4i(-3, -1, 7, -1));
	EXPECT_EQ(Vector4i(-3, 0, 7, -1).max(Vector4i(0, -1, 9, 0)), Vector4i(0, 0, 9, 0));
	EXPECT_EQ(Vector4i(7, -7, 3, 9).snapped(Vector4i(5, 5, 0, 2)), Vector4i(5, -5, 3, 10));
	EXPECT_EQ(Vector4i(7, -7, 3, 9).snappedi(5), Vector4i(5, -5, 5, 10));
}

TEST(Vector4iTest, Ordering) {
	EXPECT_TRUE(Vector4i(1, 2, 3, 4) < Vector4i(1, 2, 3, 5));
	EXPECT_TRUE(Vector4i(1, 2, 3, 4) <= Vector4i(1, 2, 3, 4));
	EXPECT_TRUE(Vector4i(1, 2, 3, 4) >= Vector4i(1, 2, 3, 4));
	EXPECT_FALSE(Vector4i(1, 2, 3, 4) > Vector4i(1, 2, 3, 4));
	EXPECT_TRUE(Vector4i(2, 0, 0, 0) > Vector4i(1, 9, 9, 9));
	EXPECT_TRUE(Vector4i(1, 2, 2, 9) < Vector4i(1, 2, 3, 0));
}

TEST(Vector4iTest, TextHashAndConversion) {
	EXPECT_EQ(text(String(Vector4i(1, -2, 3, 0))), "(1, -2, 3, 0)");
	EXPECT_EQ(Vector4(Vector4i(1, -2, 3, 0)), Vector4(1, -2, 3, 0));
	EXPECT_EQ(Vector4i(Vector4(-1.7, 2.7, -0.2, 0.9)), Vector4i(-1, 2, 0, 0));
	EXPECT_EQ(Vector4i(1, 2, 3, 4).hash(), Vector4i(1, 2, 3, 4).hash());
	EXPECT_NE(Vector4i(1, 2, 3, 4).hash(), Vector4i(4, 3, 2, 1).hash());
}

} // namespace
