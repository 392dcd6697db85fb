#include "core/templates/vset.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> values(const VSet<int> &p_set) {
	std::vector<int> out;
	for (int i = 0; i < p_set.size(); i++) {
		out.push_back(p_set[i]);
	}
	return out;
}

} // namespace

TEST(VSet, InsertKeepsSortedUniqueValues) {
	VSet<int> s;
	EXPECT_TRUE(s.is_empty());
	for (int v : { 3, 1, 2, 1 }) {
		s.insert(v);
	}
	EXPECT_EQ(values(s), (std::vector<int>{ 1, 2, 3 }));
	EXPECT_EQ(s.find(2), 1);
	EXPECT_EQ(s.find(5), -1);
	EXPECT_EQ(s.find(0), -1);
	EXPECT_TRUE(s.has(3));
	s.erase(5);
	EXPECT_EQ(values(s), (std::vector<int>{ 1, 2, 3 }));
	s.erase(1);
	EXPECT_EQ(values(s), (std::vector<int>{ 2, 3 }));
	s.insert(10);
	s.insert(0);
	EXPECT_EQ(values(s), (std::vector<int>{ 0, 2, 3, 10 }));
}

TEST(VSet, CopiesShareUntilWritten) {
	VSet<int> a;
	a.insert(1);
	a.insert(2);
	VSet<int> b = a;
	const VSet<int> &ca = a;
	const VSet<int> &cb = b;
	EXPECT_EQ(&ca[0], &cb[0]);
	b.insert(3);
	EXPECT_EQ(values(a), (std::vector<int>{ 1, 2 }));
	EXPECT_EQ(values(b), (std::vector<int>{ 1, 2, 3 }));
	VSet<int> c = a;
	c[0] = 0; // Writable access copies first.
	EXPECT_EQ(values(a), (std::vector<int>{ 1, 2 }));
	EXPECT_EQ(values(c), (std::vector<int>{ 0, 2 }));
}
