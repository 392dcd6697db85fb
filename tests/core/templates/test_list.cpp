#include "core/templates/list.h"

#include "core/error_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

template <typename T>
std::vector<T> forward_values(const List<T> &p_list) {
	std::vector<T> out;
	for (const T &v : p_list) {
		out.push_back(v);
	}
	return out;
}

template <typename T>
std::vector<T> backward_values(const List<T> &p_list) {
	std::vector<T> out;
	for (const typename List<T>::Element *e = p_list.back(); e; e = e->prev()) {
		out.push_back(e->get());
	}
	return out;
}

// Walks the list both ways and checks that both walks agree with size().
template <typename T>
void expect_consistent(const List<T> &p_list) {
	std::vector<T> f = forward_values(p_list);
	std::vector<T> b = backward_values(p_list);
	std::reverse(b.begin(), b.end());
	EXPECT_EQ(f, b);
	EXPECT_EQ((int)f.size(), p_list.size());
	EXPECT_EQ(p_list.is_empty(), f.empty());
	if (!f.empty()) {
		EXPECT_EQ(p_list.front()->prev(), nullptr);
		EXPECT_EQ(p_list.back()->next(), nullptr);
	}
}

// Value with a stable identity, to see which values compare equal.
struct Tagged {
	int key = 0;
	int tag = 0;
	bool operator<(const Tagged &p_other) const { return key < p_other.key; }
	bool operator==(const Tagged &p_other) const { return key == p_other.key && tag == p_other.tag; }
};

struct Descending {
	bool operator()(const int &a, const int &b) const { return a > b; }
};

} // namespace

TEST(List, PushPopAndHeadRecordLifetime) {
	uint64_t before = Memory::get_mem_usage();
	List<int> l;
	EXPECT_EQ(sizeof(l), sizeof(void *));
	l.push_front(1);
	l.push_back(2);
	l.push_front(0);
	EXPECT_EQ(forward_values(l), (std::vector<int>{ 0, 1, 2 }));
	expect_consistent(l);
	l.pop_back();
	EXPECT_EQ(forward_values(l), (std::vector<int>{ 0, 1 }));
	l.pop_front();
	l.erase(l.front());
	EXPECT_EQ(l.size(), 0);
	EXPECT_EQ(l.front(), nullptr);
	EXPECT_EQ(l.back(), nullptr);
	EXPECT_TRUE(l.is_empty());
	// The head record went with the last element.
	EXPECT_EQ(Memory::get_mem_usage(), before);
	l.pop_back();
	l.pop_front();
	EXPECT_EQ(l.size(), 0);
}

TEST(List, InsertWithNullElementAppends) {
	List<int> l{ 1, 2 };
	l.insert_before(nullptr, 3);
	l.insert_after(nullptr, 4);
	EXPECT_EQ(forward_values(l), (std::vector<int>{ 1, 2, 3, 4 }));
	expect_consistent(l);

	List<int> empty;
	empty.insert_before(nullptr, 9);
	EXPECT_EQ(forward_values(empty), (std::vector<int>{ 9 }));
}

TEST(List, InsertBeforeAndAfterAtEnds) {
	List<int> l;
	List<int>::Element *m = l.push_back(5);
	List<int>::Element *first = l.insert_before(m, 4);
	List<int>::Element *last = l.insert_after(m, 6);
	EXPECT_EQ(l.front(), first);
	EXPECT_EQ(l.back(), last);
	l.insert_after(first, 45);
	l.insert_before(last, 55);
	EXPECT_EQ(forward_values(l), (std::vector<int>{ 4, 45, 5, 55, 6 }));
	expect_consistent(l);
}

TEST(ListDeathTest, InsertWithForeignElementIsFatal) {
	List<int> a{ 1 };
	List<int> b{ 2 };
	EXPECT_DEATH(a.insert_after(b.front(), 3), "FATAL: Condition \"p_element && \\(!_data \\|\\| p_element->data != _data\\)\" is true\\.");
	List<int> empty;
	EXPECT_DEATH(empty.insert_before(b.front(), 3), "FATAL: Condition \"p_element && \\(!_data \\|\\| p_element->data != _data\\)\" is true\\.");
}

TEST(List, EraseForeignElementIsRefused) {
	List<int> a{ 1, 2 };
	List<int> b{ 3 };
	ErrorCapture capture;
	EXPECT_FALSE(a.erase(b.front()));
	EXPECT_TRUE(capture.has_error("Condition \"p_I->data != this\" is true. Returning: false"));
	EXPECT_EQ(forward_values(a), (std::vector<int>{ 1, 2 }));
	EXPECT_EQ(forward_values(b), (std::vector<int>{ 3 }));
	EXPECT_FALSE(a.erase((List<int>::Element *)nullptr));

	List<int> empty;
	capture.clear();
	EXPECT_FALSE(empty.erase(b.front()));
	EXPECT_TRUE(capture.empty());
}

TEST(List, EraseByValueAndFind) {
	List<std::string> l{ "a", "b", "c", "b" };
	EXPECT_EQ(l.find("b"), l.front()->next());
	EXPECT_EQ(l.find("z"), nullptr);
	EXPECT_TRUE(l.erase("b"));
	EXPECT_EQ(forward_values(l), (std::vector<std::string>{ "a", "c", "b" }));
	EXPECT_FALSE(l.erase("z"));
}

TEST(List, ElementEraseKeepsEmptyHeadRecord) {
	uint64_t before = Memory::get_mem_usage();
	{
		List<int> l{ 7 };
		l.front()->erase();
		EXPECT_EQ(l.size(), 0);
		EXPECT_TRUE(l.is_empty());
		EXPECT_EQ(l.front(), nullptr);
		EXPECT_GT(Memory::get_mem_usage(), before); // Head record is still there.
		l.push_back(8);
		EXPECT_EQ(forward_values(l), (std::vector<int>{ 8 }));
	}
	EXPECT_EQ(Memory::get_mem_usage(), before);
	{
		List<int> l{ 7 };
		l.front()->erase();
	} // The destructor frees the empty head record.
	EXPECT_EQ(Memory::get_mem_usage(), before);
}

TEST(List, GetByIndex) {
	List<int> l{ 10, 20, 30 };
	EXPECT_EQ(l.get(0), 10);
	EXPECT_EQ(l.get(2), 30);
	l.get(1) = 25;
	const List<int> &cl = l;
	EXPECT_EQ(cl.get(1), 25);
}

TEST(ListDeathTest, GetOutOfRangeIsFatal) {
	List<int> l{ 10, 20, 30 };
	EXPECT_DEATH(l.get(3), "FATAL: Index p_index = 3 is out of bounds \\(size\\(\\) = 3\\)\\.");
	EXPECT_DEATH(l.get(-1), "FATAL: Index p_index = -1 is out of bounds \\(size\\(\\) = 3\\)\\.");
}

TEST(List, MoveToFrontAndBack) {
	List<int> l{ 1, 2, 3 };
	l.move_to_front(l.front());
	l.move_to_back(l.back());
	EXPECT_EQ(forward_values(l), (std::vector<int>{ 1, 2, 3 }));
	l.move_to_back(l.front());
	EXPECT_EQ(forward_values(l), (std::vector<int>{ 2, 3, 1 }));
	l.move_to_front(l.back());
	EXPECT_EQ(forward_values(l), (std::vector<int>{ 1, 2, 3 }));
	l.move_to_front(l.front()->next());
	EXPECT_EQ(forward_values(l), (std::vector<int>{ 2, 1, 3 }));
	l.move_to_back(l.front()->next());
	EXPECT_EQ(forward_values(l), (std::vector<int>{ 2, 3, 1 }));
	expect_consistent(l);

	List<int> two{ 1, 2 };
	two.move_to_back(two.front());
	EXPECT_EQ(forward_values(two), (std::vector<int>{ 2, 1 }));
	expect_consistent(two);
}

TEST(List, MoveForeignElementIsRefused) {
	List<int> a{ 1, 2 };
	List<int> b{ 3, 4 };
	ErrorCapture capture;
	a.move_to_front(b.back());
	a.move_to_back(b.front());
	EXPECT_EQ(capture.count(), 2u);
	EXPECT_TRUE(capture.has_error("Condition \"p_I->data != _data\" is true."));
	EXPECT_EQ(forward_values(a), (std::vector<int>{ 1, 2 }));
	EXPECT_EQ(forward_values(b), (std::vector<int>{ 3, 4 }));
}

TEST(List, MoveBefore) {
	List<int> l{ 1, 2, 3, 4 };
	List<int>::Element *e1 = l.front();
	l.move_before(e1, nullptr);
	EXPECT_EQ(forward_values(l), (std::vector<int>{ 2, 3, 4, 1 }));
	EXPECT_EQ(l.back(), e1);
	expect_consistent(l);

	l.move_before(l.back(), l.front());
	EXPECT_EQ(forward_values(l), (std::vector<int>{ 1, 2, 3, 4 }));
	EXPECT_EQ(l.front(), e1);
	expect_consistent(l);

	l.move_before(l.front()->next(), l.back());
	EXPECT_EQ(forward_values(l), (std::vector<int>{ 1, 3, 2, 4 }));
	expect_consistent(l);

	l.move_before(l.back(), l.front()->next());
	EXPECT_EQ(forward_values(l), (std::vector<int>{ 1, 4, 3, 2 }));
	expect_consistent(l);
}

TEST(List, ReverseSwapsValuesNotElements) {
	List<int> l{ 1, 2, 3, 4, 5 };
	List<int>::Element *first = l.front();
	List<int>::Element *middle = first->next()->next();
	l.reverse();
	EXPECT_EQ(forward_values(l), (std::vector<int>{ 5, 4, 3, 2, 1 }));
	EXPECT_EQ(l.front(), first);
	EXPECT_EQ(first->get(), 5);
	EXPECT_EQ(middle->get(), 3);

	List<int> even{ 1, 2, 3, 4 };
	even.reverse();
	EXPECT_EQ(forward_values(even), (std::vector<int>{ 4, 3, 2, 1 }));
	List<int> empty;
	empty.reverse();
	EXPECT_TRUE(empty.is_empty());
}

TEST(List, AssignmentCopyAndMove) {
	List<int> a{ 1, 2, 3 };
	List<int>::Element *e = a.front();
	List<int> &alias = a;
	a = alias;
	EXPECT_EQ(forward_values(a), (std::vector<int>{ 1, 2, 3 }));
	EXPECT_EQ(a.front(), e);

	List<int> b{ 9 };
	b = a;
	EXPECT_EQ(forward_values(b), (std::vector<int>{ 1, 2, 3 }));
	EXPECT_NE(b.front(), a.front());

	List<int> empty;
	b = empty;
	EXPECT_TRUE(b.is_empty());

	List<int> c(a);
	EXPECT_EQ(forward_values(c), (std::vector<int>{ 1, 2, 3 }));

	List<int> d(std::move(c));
	EXPECT_EQ(forward_values(d), (std::vector<int>{ 1, 2, 3 }));
	EXPECT_TRUE(c.is_empty());
	EXPECT_EQ(c.front(), nullptr);

	List<int> f{ 8 };
	f = std::move(d);
	EXPECT_EQ(forward_values(f), (std::vector<int>{ 1, 2, 3 }));
	EXPECT_TRUE(d.is_empty());
	d.push_back(4); // A moved-from list is usable.
	EXPECT_EQ(forward_values(d), (std::vector<int>{ 4 }));
	// An element keeps pointing at the head record that now belongs to f.
	EXPECT_TRUE(f.erase(f.front()));
	EXPECT_EQ(forward_values(f), (std::vector<int>{ 2, 3 }));
}

TEST(List, SortRelinksElements) {
	List<int> l{ 5, 1, 4, 2, 3 };
	std::vector<List<int>::Element *> before;
	for (List<int>::Element *e = l.front(); e; e = e->next()) {
		before.push_back(e);
	}
	l.sort();
	EXPECT_EQ(forward_values(l), (std::vector<int>{ 1, 2, 3, 4, 5 }));
	expect_consistent(l);
	// Each element kept its value: the element that held 5 is now last.
	EXPECT_EQ(l.back(), before[0]);
	EXPECT_EQ(l.front(), before[1]);

	l.sort_custom<Descending>();
	EXPECT_EQ(forward_values(l), (std::vector<int>{ 5, 4, 3, 2, 1 }));
	expect_consistent(l);

	List<int> one{ 1 };
	one.sort();
	EXPECT_EQ(forward_values(one), (std::vector<int>{ 1 }));
	List<int> none;
	none.sort();
	EXPECT_TRUE(none.is_empty());
}

TEST(List, SortIsStableAndKeepsAddresses) {
	List<Tagged> l;
	std::vector<List<Tagged>::Element *> elements;
	int keys[] = { 2, 1, 2, 1, 2 };
	for (int i = 0; i < 5; i++) {
		elements.push_back(l.push_back(Tagged{ keys[i], i }));
	}
	l.sort();
	std::vector<int> tags;
	for (const Tagged &t : l) {
		tags.push_back(t.tag);
	}
	EXPECT_EQ(tags, (std::vector<int>{ 1, 3, 0, 2, 4 }));
	for (int i = 0; i < 5; i++) {
		EXPECT_EQ(elements[i]->get().tag, i);
	}
}

TEST(List, ElementAccessors) {
	List<int> l{ 1, 2 };
	List<int>::Element *e = l.front();
	e->set(10);
	EXPECT_EQ(e->get(), 10);
	EXPECT_EQ(**e, 10);
	EXPECT_EQ(e->next()->get(), 2);
	EXPECT_EQ(e->next()->prev(), e);
	List<int>::Iterator it = l.begin();
	*it = 11;
	List<int>::ConstIterator cit = it;
	EXPECT_EQ(*cit, 11);
	++cit;
	EXPECT_EQ(*cit, 2);
	++cit;
	EXPECT_TRUE(cit == l.end());
}
