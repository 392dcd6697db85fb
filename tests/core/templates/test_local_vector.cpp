#include "core/templates/local_vector.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include "tests/core/heap_text.h"
#include <vector>

namespace {

template <typename LV>
std::vector<typename LV::value_type> items(const LV &p_v) {
	return std::vector<typename LV::value_type>(p_v.begin(), p_v.end());
}

} // namespace

TEST(LocalVector, GrowthClearReset) {
	LocalVector<int> v;
	const uint32_t expected[] = { 2, 2, 3, 5, 5, 8, 8, 8, 12, 12, 12, 12, 18, 18, 18, 18, 18, 18, 27 };
	for (int i = 0; i < 19; i++) {
		v.push_back(i);
		EXPECT_EQ(v.get_capacity(), expected[i]) << i;
	}
	v.resize(6);
	v.clear();
	EXPECT_EQ(v.size(), 0u);
	EXPECT_EQ(v.get_capacity(), 27u);
	v.reset();
	EXPECT_EQ(v.get_capacity(), 0u);
	EXPECT_EQ(v.ptr(), nullptr);

	LocalVector<int> six;
	for (int i = 0; i < 6; i++) {
		six.push_back(i);
	}
	EXPECT_EQ(six.get_capacity(), 8u);

	TightLocalVector<int> t;
	for (uint32_t i = 1; i <= 4; i++) {
		t.push_back((int)i);
		EXPECT_EQ(t.get_capacity(), i);
	}
}

TEST(LocalVector, Removals) {
	LocalVector<HeapText> v = { "a", "b", "c" };
	LocalVector<HeapText> w = v;
	v.remove_at_unordered(0);
	EXPECT_EQ(items(v), (std::vector<HeapText>{ "c", "b" }));
	w.remove_at(0);
	EXPECT_EQ(items(w), (std::vector<HeapText>{ "b", "c" }));

	LocalVector<HeapText> x = { "x", "y", "x", "x" };
	EXPECT_EQ(x.erase_multiple_unordered("x"), 3u);
	EXPECT_EQ(items(x), (std::vector<HeapText>{ "y" }));

	LocalVector<int> e = { 1, 2, 3, 2 };
	EXPECT_TRUE(e.erase(2));
	EXPECT_EQ(items(e), (std::vector<int>{ 1, 3, 2 }));
	EXPECT_TRUE(e.erase_unordered(1));
	EXPECT_EQ(items(e), (std::vector<int>{ 2, 3 }));
	EXPECT_FALSE(e.erase(9));

	ErrorCapture cap;
	e.remove_at(2);
	EXPECT_EQ(cap.last().error, "Index p_index = 2 is out of bounds (count = 2).");
	e.remove_at_unordered(5);
	EXPECT_EQ(cap.last().error, "Index p_index = 5 is out of bounds (count = 2).");
	EXPECT_EQ(e.size(), 2u);
}

TEST(LocalVector, InsertFindSort) {
	LocalVector<int> v = { 1, 2, 3 };
	v.insert(3, 4);
	EXPECT_EQ(items(v), (std::vector<int>{ 1, 2, 3, 4 }));
	v.insert(0, 0);
	v.insert(2, 9);
	EXPECT_EQ(items(v), (std::vector<int>{ 0, 1, 9, 2, 3, 4 }));
	ErrorCapture cap;
	v.insert(7, 5);
	EXPECT_EQ(cap.last().error, "Index p_pos = 7 is out of bounds (count + 1 = 7).");
	EXPECT_EQ(v.size(), 6u);

	EXPECT_EQ(v.find(4, -1), 5);
	EXPECT_EQ(v.find(3, -1), -1);
	EXPECT_EQ(v.find(0, 6), -1);
	EXPECT_EQ(v.find(9), 2);
	EXPECT_TRUE(v.has(9));

	v.sort();
	EXPECT_EQ(items(v), (std::vector<int>{ 0, 1, 2, 3, 4, 9 }));
	v.reverse();
	EXPECT_EQ(items(v), (std::vector<int>{ 9, 4, 3, 2, 1, 0 }));

	v.reserve(2); // Smaller than the size: nothing changes.
	EXPECT_EQ(v.size(), 6u);
	EXPECT_EQ(v.get_capacity(), 8u);
}

TEST(LocalVector, CopiesMovesConversions) {
	LocalVector<HeapText> a = { "p", "q" };
	LocalVector<HeapText> b;
	b = a;
	EXPECT_EQ(items(b), items(a));
	LocalVector<HeapText> c = std::move(a);
	EXPECT_EQ(a.size(), 0u);
	EXPECT_EQ(a.get_capacity(), 0u);
	EXPECT_EQ(c.size(), 2u);
	c = std::move(c);
	EXPECT_EQ(c.size(), 2u);

	Vector<HeapText> vec = c;
	EXPECT_EQ(vec.size(), 2);
	EXPECT_EQ(vec[1], "q");
	LocalVector<HeapText> back(vec);
	EXPECT_EQ(items(back), items(c));

	LocalVector<int> big = { 1, 2, 3, 4, 5 };
	LocalVector<int> small = { 9 };
	big = small;
	EXPECT_EQ(big.size(), 1u);
	EXPECT_EQ(big.get_capacity(), 5u); // The capacity is not reduced.

	LocalVector<int> r;
	r.resize(3);
	EXPECT_EQ(r.size(), 3u);
	r.resize_initialized(5);
	EXPECT_EQ(r[4], 0);
}

TEST(LocalVectorDeathTest, FatalAccess) {
	LocalVector<int> v = { 1 };
	EXPECT_DEATH(v[1], "FATAL: Index p_index = 1 is out of bounds \\(count = 1\\)\\.");
}
