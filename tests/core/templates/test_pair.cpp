#include "core/templates/pair.h"

#include <gtest/gtest.h>

#include <string>

TEST(Pair, OrderAndEquality) {
	Pair<std::string, std::string> az("a", "z"), ba("b", "a"), ab("a", "b"), ac("a", "c");
	EXPECT_TRUE(az < ba);
	EXPECT_FALSE(ba < az);
	EXPECT_TRUE(ab < ac);
	EXPECT_FALSE(ab < ab);
	EXPECT_TRUE((ab == Pair<std::string, std::string>("a", "b")));
	EXPECT_TRUE(ab != ac);

	Pair<int, double> def;
	EXPECT_EQ(def.first, 0);
	EXPECT_EQ(def.second, 0.0);
	static_assert(is_zero_constructible_v<Pair<int, int *>>);
	static_assert(!is_zero_constructible_v<Pair<int, std::string>>);
}
