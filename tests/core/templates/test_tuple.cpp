#include "core/templates/tuple.h"

#include <gtest/gtest.h>

#include <string>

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
