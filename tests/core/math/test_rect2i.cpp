#include "core/math/rect2.h"
#include "core/math/rect2i.h"

#include "core/error_capture.h"
#include "core/string/ustring.h"

#include <gtest/gtest.h>

namespace {

const char *NEGATIVE_SIZE = "Rect2i size is negative, this is not supported. Use Rect2i.abs() to get a Rect2i with a positive size.";

std::string text(const String &p_string) {
	return p_string.utf8().get_data();
}

TEST(Rect2iTest, AccessorsAndCenter) {
	const Rect2i r(1, 2, 3, 4);
	EXPECT_EQ(r.get_end(), Vector2i(4, 6));
	EXPECT_EQ(r.get_area(), 12);
	EXPECT_EQ(r.get_center(), Vector2i(2, 4));
	EXPECT_EQ(Rect2i(-3, -3, -3, -3).get_center(), Vector2i(-4, -4));
	EXPECT_TRUE(r.has_area());
	EXPECT_FALSE(Rect2i(0, 0, 3, 0).has_area());
	Rect2i e = r;
	e.set_end(Vector2i(2, 2));
	EXPECT_EQ(e, Rect2i(1, 2, 1, 0));
	e.set_size(Vector2i(5, 5));
	e.set_position(Vector2i(-1, -1));
	EXPECT_EQ(e, Rect2i(-1, -1, 5, 5));
}

TEST(Rect2iTest, PointsIntersectionsAndMerge) {
	const Rect2i r(0, 0, 10, 10);
	EXPECT_TRUE(r.has_point(Vector2i(0, 0)));
	EXPECT_TRUE(r.has_point(Vector2i(9, 9)));
	EXPECT_FALSE(r.has_point(Vector2i(10, 5)));
	EXPECT_FALSE(r.intersects(Rect2i(10, 0, 5, 5)));
	EXPECT_EQ(r.intersection(Rect2i(10, 0, 5, 5)), Rect2i());
	EXPECT_TRUE(r.intersects(Rect2i(9, 9, 5, 5)));
	EXPECT_EQ(r.intersection(Rect2i(9, 8, 5, 5)), Rect2i(9, 8, 1, 2));
	EXPECT_EQ(Rect2i(0, 0, 1, 1).merge(Rect2i(5, 5, 1, 1)), Rect2i(0, 0, 6, 6));
	EXPECT_TRUE(r.encloses(r));
	EXPECT_FALSE(r.encloses(Rect2i(1, 1, 10, 1)));
}

TEST(Rect2iTest, ExpandAndGrow) {
	Rect2i r(0, 0, 2, 2);
	r.expand_to(Vector2i(5, 1));
	EXPECT_EQ(r, Rect2i(0, 0, 5, 2));
	EXPECT_FALSE(r.has_point(Vector2i(5, 1)));
	EXPECT_EQ(Rect2i(0, 0, 2, 2).expand(Vector2i(5, -1)), Rect2i(0, -1, 5, 3));

	const Rect2i s(0, 0, 4, 4);
	EXPECT_EQ(s.grow(1), Rect2i(-1, -1, 6, 6));
	EXPECT_EQ(s.grow_individual(1, 2, 3, 4), Rect2i(-1, -2, 8, 10));
	EXPECT_EQ(s.grow_side(SIDE_LEFT, 2), Rect2i(-2, 0, 6, 4));
	EXPECT_EQ(s.grow_side(SIDE_TOP, 2), Rect2i(0, -2, 4, 6));
	EXPECT_EQ(s.grow_side(SIDE_RIGHT, 2), Rect2i(0, 0, 6, 4));
	EXPECT_EQ(s.grow_side(SIDE_BOTTOM, 2), Rect2i(0, 0, 4, 6));
	EXPECT_EQ(s.grow_side_bind(7, 2), s);
	EXPECT_EQ(s.grow_side_bind(SIDE_RIGHT, -1), Rect2i(0, 0, 3, 4));
}

TEST(Rect2iTest, NegativeSize) {
	const Rect2i r(10, 10, -4, -6);
	EXPECT_EQ(r.abs(), Rect2i(6, 4, 4, 6));
	ErrorCapture capture;
	(void)r.has_point(Vector2i());
	(void)r.intersects(Rect2i(0, 0, 1, 1));
	(void)r.encloses(Rect2i(0, 0, 1, 1));
	(void)r.merge(Rect2i(0, 0, 1, 1));
	(void)r.expand(Vector2i());
	EXPECT_EQ(capture.count(), 5u);
	for (const CapturedError &e : capture.errors) {
		EXPECT_EQ(e.error, NEGATIVE_SIZE);
	}
}

TEST(Rect2iTest, OverflowWraps) {
	const Rect2i r(INT32_MAX - 1, 0, 4, 1);
	EXPECT_EQ(r.get_end(), Vector2i(INT32_MIN + 2, 1));
	EXPECT_EQ(Rect2i(0, 0, 65536, 65536).get_area(), 0);
}

TEST(Rect2iTest, HashTextAndConversion) {
	EXPECT_EQ(text(String(Rect2i(1, 2, 3, 4))), "[P: (1, 2), S: (3, 4)]");
	EXPECT_EQ(Rect2(Rect2i(1, -2, 3, 4)), Rect2(1, -2, 3, 4));
	EXPECT_EQ(Rect2i(1, 2, 3, 4).hash(), Rect2i(1, 2, 3, 4).hash());
	EXPECT_NE(Rect2i(1, 2, 3, 4).hash(), Rect2i(3, 4, 1, 2).hash());
}

} // namespace
