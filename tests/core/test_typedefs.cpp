#include "core/typedefs.h"

#include <gtest/gtest.h>

#include <limits>
#include <type_traits>

TEST(Typedefs, PowerOfTwoHelpers) {
	struct Case {
		uint32_t x, next, prev, closest;
	};
	const Case cases[] = {
		{ 0, 0, 0, 0 },
		{ 1, 1, 1, 1 },
		{ 2, 2, 2, 2 },
		{ 3, 4, 2, 4 },
		{ 5, 8, 4, 4 },
		{ 6, 8, 4, 8 },
		{ 1000, 1024, 512, 1024 },
		{ 0x80000000u, 0x80000000u, 0x80000000u, 0x80000000u },
		{ 0x80000001u, 0, 0x80000000u, 0x80000000u },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(next_power_of_2(c.x), c.next) << c.x;
		EXPECT_EQ(previous_power_of_2(c.x), c.prev) << c.x;
		EXPECT_EQ(closest_power_of_2(c.x), c.closest) << c.x;
	}
	EXPECT_EQ(nearest_shift(0u), 0);
	EXPECT_EQ(nearest_shift(1u), 1);
	EXPECT_EQ(nearest_shift(4u), 3);
	EXPECT_EQ(nearest_shift(7u), 3);
	EXPECT_EQ(nearest_shift(0x40000000u), 31);
	EXPECT_EQ(nearest_shift(0x80000000u), 0); // The top bit is not examined.
	EXPECT_EQ(nearest_shift(0x80000001u), 1);
	static_assert(std::is_same_v<decltype(get_shift_from_power_of_2(1u)), uint32_t>);
	EXPECT_EQ(get_shift_from_power_of_2(1u), 0u);
	EXPECT_EQ(get_shift_from_power_of_2(1024u), 10u);
	EXPECT_EQ(get_shift_from_power_of_2(0x80000000u), 31u);
	EXPECT_EQ(get_shift_from_power_of_2(6u), 0xFFFFFFFFu);
	EXPECT_EQ(get_shift_from_power_of_2(0u), 0xFFFFFFFFu);
}

TEST(Typedefs, SignInArgumentType) {
	static_assert(std::is_same_v<decltype(SIGN(2.5)), double>);
	static_assert(std::is_same_v<decltype(SIGN(2.5f)), float>);
	static_assert(std::is_same_v<decltype(SIGN(int64_t(-7))), int64_t>);
	EXPECT_EQ(SIGN(-0.25), -1.0);
	EXPECT_EQ(SIGN(3.0f), 1.0f);
	EXPECT_EQ(SIGN(int64_t(-7)), int64_t(-1));
	EXPECT_EQ(SIGN(0), 0);
	EXPECT_EQ(SIGN(-0.0), 0.0);
	EXPECT_EQ(SIGN(std::numeric_limits<double>::quiet_NaN()), 0.0);
}

TEST(Typedefs, MinMaxClampCommonType) {
	auto m = MIN(3, 2.5);
	static_assert(std::is_same_v<decltype(m), double>);
	EXPECT_EQ(m, 2.5);
	EXPECT_EQ(MAX(3, 2.5), 3.0);
	auto c = CLAMP(5.5f, 1, (int64_t)4);
	static_assert(std::is_same_v<decltype(c), float>);
	EXPECT_EQ(c, 4.0f);
	EXPECT_EQ(CLAMP(0.5f, 1, (int64_t)4), 1.0f);
	EXPECT_EQ(CLAMP(2.5f, 1, (int64_t)4), 2.5f);
	int a = 1, b = 2;
	SWAP(a, b);
	EXPECT_EQ(a, 2);
	EXPECT_STREQ(_MKSTR(a + b), "a + b");
}
