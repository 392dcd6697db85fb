#include "core/templates/span.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

TEST(Span, Construction) {
	Span<char> lit("abc");
	EXPECT_EQ(lit.size(), 3u);
	const char arr[3] = { 'x', 'y', 'z' };
	EXPECT_EQ(Span<char>(arr).size(), 3u);
	const char32_t wide[] = U"hey";
	EXPECT_EQ(Span<char32_t>(wide).size(), 3u);
	const int ints[4] = { 1, 2, 3, 0 };
	EXPECT_EQ(Span<int>(ints).size(), 4u); // Only character spans drop a trailing zero.

	ErrorCapture cap;
	Span<int> bad(nullptr, 4);
	EXPECT_EQ(bad.size(), 0u);
	EXPECT_TRUE(bad.is_empty());
	ASSERT_EQ(cap.count(), 1u);
	EXPECT_EQ(cap.last().error, "Internal bug, please report: Span was created from nullptr with size > 0. Recovering by using size = 0.");

	Span<int> empty(nullptr, 0);
	EXPECT_EQ(cap.count(), 1u);
	EXPECT_TRUE(empty.is_empty());
}

TEST(Span, SearchAndCompare) {
	const int a[] = { 1, 2, 2, 3, 2 };
	Span<int> s(a);
	EXPECT_EQ(s.find(2), 1);
	EXPECT_EQ(s.find(2, 3), 4);
	EXPECT_EQ(s.find(9), -1);
	EXPECT_EQ(s.find(1, 5), -1);
	EXPECT_EQ(s.rfind(2, 3), 2);
	EXPECT_EQ(s.rfind(1, 0), 0);
	EXPECT_EQ(s.rfind(3), 3);
	EXPECT_EQ(s.count(2), 3u);

	const int b[] = { 1, 2, 2, 3, 2 };
	const int c[] = { 1, 2, 2, 3, 1 };
	EXPECT_TRUE(s == Span<int>(b));
	EXPECT_FALSE(s == Span<int>(c));
	EXPECT_FALSE(s == Span<int>(b, 4));
	EXPECT_TRUE(Span<char>("ab") == Span<char>("ab"));
	EXPECT_FALSE(Span<char>("ab") == Span<char>("ac"));

	Span<uint8_t> bytes = s.reinterpret<uint8_t>();
	EXPECT_EQ(bytes.size(), 20u);
	EXPECT_EQ((const void *)bytes.ptr(), (const void *)a);
}

TEST(Span, Bisect) {
	const int a[] = { 1, 2, 2, 3 };
	Span<int> s(a);
	struct Case {
		int value;
		uint64_t before, after;
	};
	const Case cases[] = { { 0, 0, 0 }, { 1, 0, 1 }, { 2, 1, 3 }, { 3, 3, 4 }, { 4, 4, 4 } };
	for (const Case &c : cases) {
		EXPECT_EQ(s.bisect(c.value, true), c.before) << c.value;
		EXPECT_EQ(s.bisect(c.value, false), c.after) << c.value;
	}
	EXPECT_EQ(Span<int>().bisect(5, true), 0u);
}

TEST(SpanDeathTest, BadAccess) {
	const int a[] = { 1, 2 };
	Span<int> s(a);
	EXPECT_DEATH(s[2], "FATAL: Condition \"p_idx >= _len\" is true\\.");
	EXPECT_DEATH(s.rfind(1, 2), "FATAL: DEV_ASSERT failed  \"p_from < size\\(\\)\" is false\\.");
}
