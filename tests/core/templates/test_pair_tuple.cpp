#include "core/templates/pair.h"
#include "core/templates/tuple.h"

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

TEST(Tuple, GetAndLayout) {
	Tuple<int, std::string, double> t(1, std::string("two"), 3.5);
	EXPECT_EQ((TupleGet<0, Tuple<int, std::string, double>>::tuple_get(t)), 1);
	EXPECT_EQ((TupleGet<1, Tuple<int, std::string, double>>::tuple_get(t)), "two");
	EXPECT_EQ((TupleGet<2, Tuple<int, std::string, double>>::tuple_get(t)), 3.5);
	// The last element is stored first.
	using T3 = Tuple<int, std::string, double>;
	const void *last_elem = &TupleGet<2, T3>::tuple_get(t);
	EXPECT_EQ(last_elem, (const void *)&t);
	TupleGet<0, Tuple<int, std::string, double>>::tuple_get(t) = 7;
	EXPECT_EQ(tuple_get<0>(t), 7);

	Tuple<int> single(4);
	Tuple<int> copy(single);
	EXPECT_EQ(tuple_get<0>(copy), 4);
}
