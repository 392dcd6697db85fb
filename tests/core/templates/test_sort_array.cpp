#include "core/templates/sort_array.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

TEST(SortArray, SortsVariousInputs) {
	std::mt19937 rng(12345);
	const int lengths[] = { 0, 1, 2, 3, 16, 17, 100, 1000, 5000 };
	for (int len : lengths) {
		for (int pattern = 0; pattern < 4; pattern++) {
			std::vector<int> v(len);
			for (int i = 0; i < len; i++) {
				switch (pattern) {
					case 0:
						v[i] = (int)(rng() % 1000);
						break;
					case 1:
						v[i] = len - i;
						break;
					case 2:
						v[i] = i;
						break;
					default:
						v[i] = 7;
				}
			}
			std::vector<int> expected = v;
			std::sort(expected.begin(), expected.end());
			ErrorCapture cap;
			SortArray<int> sorter;
			sorter.sort(v.data(), len);
			EXPECT_EQ(v, expected) << "len " << len << " pattern " << pattern;
			EXPECT_TRUE(cap.empty());
		}
	}
}

TEST(SortArray, CustomComparator) {
	struct Greater {
		bool operator()(int a, int b) const { return a > b; }
	};
	std::vector<int> v = { 3, 1, 4, 1, 5, 9, 2, 6 };
	SortArray<int, Greater> sorter;
	sorter.sort(v.data(), (int64_t)v.size());
	EXPECT_EQ(v, (std::vector<int>{ 9, 6, 5, 4, 3, 2, 1, 1 }));
}

TEST(SortArray, BadComparatorStaysInside) {
	struct AlwaysTrue {
		bool operator()(int, int) const { return true; }
	};
	// Guard values around the sorted range must stay untouched.
	std::vector<int> buf(102, -12345);
	for (int i = 0; i < 100; i++) {
		buf[i + 1] = i;
	}
	ErrorCapture cap;
	SortArray<int, AlwaysTrue> sorter;
	sorter.sort(buf.data() + 1, 100);
	EXPECT_EQ(buf.front(), -12345);
	EXPECT_EQ(buf.back(), -12345);
	EXPECT_TRUE(cap.has_error("bad comparison function; sorting will be broken"));
	for (const CapturedError &e : cap.errors) {
		EXPECT_TRUE(e.function == "partitioner" || e.function == "unguarded_linear_insert") << e.function;
	}
}

TEST(SortArray, PartialSortAndNthElement) {
	int a[] = { 9, 8, 7, 6, 5, 4, 3, 2, 1, 0 };
	SortArray<int> sorter;
	sorter.partial_sort(0, 10, 3, a);
	EXPECT_EQ(a[0], 0);
	EXPECT_EQ(a[1], 1);
	EXPECT_EQ(a[2], 2);

	int b[] = { 5, 1, 6, 0, 4, 2, 3 };
	sorter.nth_element(0, 7, 3, b);
	EXPECT_EQ(b[3], 3);
	for (int i = 0; i < 3; i++) {
		EXPECT_LT(b[i], 3);
	}
	for (int i = 4; i < 7; i++) {
		EXPECT_GT(b[i], 3);
	}

	// Selection on a large input exercises the partitioning path.
	std::vector<int> big(500);
	for (int i = 0; i < 500; i++) {
		big[i] = (i * 7919) % 500;
	}
	sorter.nth_element(0, 500, 250, big.data());
	EXPECT_EQ(big[250], 250);
	for (int i = 0; i < 250; i++) {
		EXPECT_LT(big[i], 250);
	}

	EXPECT_EQ(sorter.bitlog(1), 0);
	EXPECT_EQ(sorter.bitlog(17), 4);
}

TEST(SortArray, HeapPrimitives) {
	int a[] = { 3, 9, 1, 7, 5, 8 };
	SortArray<int> sorter;
	sorter.make_heap(0, 6, a);
	EXPECT_EQ(a[0], 9);
	sorter.sort_heap(0, 6, a);
	const int expected[] = { 1, 3, 5, 7, 8, 9 };
	for (int i = 0; i < 6; i++) {
		EXPECT_EQ(a[i], expected[i]);
	}
}
