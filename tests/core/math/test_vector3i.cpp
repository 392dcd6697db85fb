#include "core/math/vector3.h"
#include "core/math/vector3i.h"

#include "core/string/ustring.h"

#include <gtest/gtest.h>

namespace {

std::string text(const String &p_string) {
	return p_string.utf8().get_data();
}

TEST(Vector3iTest, Arithmetic) {
	static_assert(sizeof(Vector3i) == 3 * sizeof(int32_t), "three ints");
	const Vector3i a(7, -7, 8);
	EXPECT_EQ(a + Vector3i(1, 2, 3), Vector3i(8, -5, 11));
	EXPECT_EQ(a - Vector3i(1, 2, 3), Vector3i(6, -9, 5));
	EXPECT_EQ(a * Vector3i(2, 3, -1), Vector3i(14, -21, -8));
	EXPECT_EQ(a * 2, Vector3i(14, -14, 16));
	EXPECT_EQ(2 * a, Vector3i(14, -14, 16));
	EXPECT_EQ(2.9f * Vector3i(1, -1, 2), Vector3i(2, -2, 4));
	EXPECT_EQ(-a, Vector3i(-7, 7, -8));
	EXPECT_EQ(a / 2, Vector3i(3, -3, 4));
	EXPECT_EQ(a / Vector3i(2, 3, -3), Vector3i(3, -2, -2));
	EXPECT_EQ(a % 3, Vector3i(1, -1, 2));
	EXPECT_EQ(a % Vector3i(4, 4, 3), Vector3i(3, -3, 2));
	Vector3i c = a;
	c *= Vector3i(1, 1, 2);
	c %= Vector3i(4, 4, 5);
	c /= 1;
	EXPECT_EQ(c, Vector3i(3, -3, 1));
}

TEST(Vector3iTest, DivisionByZeroAndOverflowAreDefined) {
	const Vector3i a(7, -7, 8);
	EXPECT_EQ(a % Vector3i(4, 4, 0), Vector3i(3, -3, 8));
	EXPECT_EQ(a / Vector3i(4, 4, 0), Vector3i(1, -1, 0));
	EXPECT_EQ(a / 0, Vector3i());
	EXPECT_EQ(a % 0, a);
	const Vector3i smallest(INT32_MIN, INT32_MIN, INT32_MIN);
	EXPECT_EQ(smallest / -1, smallest);
	EXPECT_EQ(smallest % Vector3i(-1, -1, -1), Vector3i());
	EXPECT_EQ(-smallest, smallest);
	EXPECT_EQ(smallest.abs(), smallest);
	EXPECT_EQ(Vector3i(INT32_MAX, 0, 0) + Vector3i(1, 0, 0), Vector3i(INT32_MIN, 0, 0));
	EXPECT_EQ(Vector3i(INT32_MAX, 2, 0) * Vector3i(2, 1, 0), Vector3i(-2, 2, 0));
}

TEST(Vector3iTest, Ordering) {
	EXPECT_TRUE(Vector3i(0, 9, 9) < Vector3i(1, 0, 0));
	EXPECT_TRUE(Vector3i(1, 2, 3) <= Vector3i(1, 2, 3));
	EXPECT_TRUE(Vector3i(1, 2, 3) >= Vector3i(1, 2, 3));
	EXPECT_FALSE(Vector3i(1, 2, 3) < Vector3i(1, 2, 3));
	EXPECT_FALSE(Vector3i(1, 2, 3) > Vector3i(1, 2, 3));
	EXPECT_TRUE(Vector3i(1, 2, 3) > Vector3i(1, 2, 2));
	EXPECT_TRUE(Vector3i(1, 3, 0) > Vector3i(1, 2, 9));
	EXPECT_TRUE(Vector3i(1, 2, 9) <= Vector3i(1, 3, 0));
}

TEST(Vector3iTest, AxesAndLengths) {
	struct Case {
		Vector3i v;
		Vector3i::Axis min, max;
	};
	const Case cases[] = {
		{ Vector3i(2, 2, 3), Vector3i::AXIS_Y, Vector3i::AXIS_Z },
		{ Vector3i(1, 5, 1), Vector3i::AXIS_Z, Vector3i::AXIS_Y },
		{ Vector3i(4, 4, 0), Vector3i::AXIS_Z, Vector3i::AXIS_X },
		{ Vector3i(0, 4, 4), Vector3i::AXIS_X, Vector3i::AXIS_Y },
		{ Vector3i(1, 1, 1), Vector3i::AXIS_Z, Vector3i::AXIS_X },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(c.v.min_axis_index(), c.min) << c.v.x << "," << c.v.y << "," << c.v.z;
		EXPECT_EQ(c.v.max_axis_index(), c.max) << c.v.x << "," << c.v.y << "," << c.v.z;
	}
	EXPECT_EQ(Vector3i(40000, 40000, 40000).length_squared(), 4800000000LL);
	EXPECT_DOUBLE_EQ(Vector3i(2, 3, 6).length(), 7.0);
	EXPECT_DOUBLE_EQ(Vector3i(1, 1, 1).distance_to(Vector3i(3, 4, 7)), 7.0);
	EXPECT_EQ(Vector3i(1, 1, 1).distance_squared_to(Vector3i(3, 4, 7)), 49);
}

TEST(Vector3iTest, PerComponentHelpers) {
	EXPECT_EQ(Vector3i(-3, 0, 7).abs(), Vector3i(3, 0, 7));
	EXPECT_EQ(Vector3i(-3, 0, 7).sign(), Vector3i(-1, 0, 1));
	EXPECT_EQ(Vector3i(-3, 0, 7).mini(2), Vector3i(-3, 0, 2));
	EXPECT_EQ(Vector3i(-3, 0, 7).maxi(2), Vector3i(2, 2, 7));
	EXPECT_EQ(Vector3i(-3, 0, 7).min(Vector3i(0, -1, 9)), Vector3i(-3, -1, 7));
	EXPECT_EQ(Vector3i(-3, 0, 7).max(Vector3i(0, -1, 9)), Vector3i(0, 0, 9));
	EXPECT_EQ(Vector3i(-3, 0, 7).clamp(Vector3i(0, 0, 0), Vector3i(5, 5, 5)), Vector3i(0, 0, 5));
	EXPECT_EQ(Vector3i(-3, 0, 7).clampi(0, 5), Vector3i(0, 0, 5));
	EXPECT_EQ(Vector3i(7, -7, 3).snapped(Vector3i(5, 5, 0)), Vector3i(5, -5, 3));
	EXPECT_EQ(Vector3i(7, -7, 3).snappedi(4), Vector3i(8, -8, 4));
	Vector3i z(1, 2, 3);
	z.zero();
	EXPECT_EQ(z, Vector3i());
}

TEST(Vector3iTest, TextHashAndConversion) {
	EXPECT_EQ(text(String(Vector3i(1, -2, 3))), "(1, -2, 3)");
	EXPECT_EQ(Vector3(Vector3i(1, -2, 3)), Vector3(1, -2, 3));
	EXPECT_EQ(Vector3i(1, -2, 3).hash(), Vector3i(1, -2, 3).hash());
	EXPECT_NE(Vector3i(1, -2, 3).hash(), Vector3i(3, -2, 1).hash());
}

} // namespace
