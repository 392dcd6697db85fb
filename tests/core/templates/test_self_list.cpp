#include "core/templates/self_list.h"

#include "core/error_capture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Item {
	int value = 0;
	SelfList<Item> link;
	explicit Item(int p_value) :
			value(p_value), link(this) {}
	bool operator<(const Item &p_other) const { return value < p_other.value; }
};

struct ItemDescending {
	bool operator()(const Item &a, const Item &b) const { return a.value > b.value; }
};

std::vector<int> values(const SelfList<Item>::List &p_list) {
	std::vector<int> out;
	for (const SelfList<Item> *l = p_list.first(); l; l = l->next()) {
		out.push_back(l->self()->value);
	}
	return out;
}

// Checks the backward links against the forward walk.
void expect_consistent(const SelfList<Item>::List &p_list) {
	const SelfList<Item> *prev = nullptr;
	for (const SelfList<Item> *l = p_list.first(); l; l = l->next()) {
		EXPECT_EQ(l->prev(), prev);
		EXPECT_TRUE(l->in_list());
		prev = l;
	}
}

} // namespace

TEST(SelfList, AddPutsNewestFirstAndAddLastAtBack) {
	Item a(1), b(2), c(3);
	SelfList<Item>::List list;
	list.add(&a.link);
	list.add(&b.link);
	list.add_last(&c.link);
	EXPECT_EQ(values(list), (std::vector<int>{ 2, 1, 3 }));
	expect_consistent(list);
	EXPECT_EQ(a.link.self(), &a);
	list.clear();
}

TEST(SelfList, DoubleLinkingIsRefused) {
	Item a(1);
	SelfList<Item>::List l1;
	SelfList<Item>::List l2;
	l1.add(&a.link);
	ErrorCapture capture;
	l1.add(&a.link);
	l2.add_last(&a.link);
	EXPECT_EQ(capture.count(), 2u);
	EXPECT_TRUE(capture.has_error("Condition \"p_elem->_root\" is true."));
	EXPECT_EQ(values(l1), (std::vector<int>{ 1 }));
	EXPECT_EQ(l2.first(), nullptr);
	l1.clear();
}

TEST(SelfList, ForeignRemovalIsRefused) {
	Item a(1);
	SelfList<Item>::List l1;
	SelfList<Item>::List l2;
	l1.add(&a.link);
	ErrorCapture capture;
	l2.remove(&a.link);
	EXPECT_TRUE(capture.has_error("Condition \"p_elem->_root != this\" is true."));
	EXPECT_EQ(values(l1), (std::vector<int>{ 1 }));
	a.link.remove_from_list();
	EXPECT_FALSE(a.link.in_list());
	EXPECT_EQ(l1.first(), nullptr);
	a.link.remove_from_list(); // Unlinked: nothing happens.
}

TEST(SelfList, RemoveFromMiddleAndEnds) {
	Item a(1), b(2), c(3), d(4);
	SelfList<Item>::List list;
	for (Item *i : { &a, &b, &c, &d }) {
		list.add_last(&i->link);
	}
	list.remove(&b.link);
	EXPECT_EQ(values(list), (std::vector<int>{ 1, 3, 4 }));
	list.remove(&a.link);
	list.remove(&d.link);
	EXPECT_EQ(values(list), (std::vector<int>{ 3 }));
	expect_consistent(list);
	EXPECT_EQ(b.link.next(), nullptr);
	EXPECT_EQ(b.link.prev(), nullptr);
	list.add(&a.link); // The list's ends were kept right.
	list.add_last(&d.link);
	EXPECT_EQ(values(list), (std::vector<int>{ 1, 3, 4 }));
	list.clear();
}

TEST(SelfList, DestroyedLinkLeavesListConsistent) {
	SelfList<Item>::List list;
	Item a(1), c(3);
	list.add_last(&a.link);
	{
		Item b(2);
		list.add_last(&b.link);
		list.add_last(&c.link);
	}
	// c was added after b, so only b is gone.
	EXPECT_EQ(values(list), (std::vector<int>{ 1, 3 }));
	expect_consistent(list);
	{
		Item last(9);
		list.add_last(&last.link);
	}
	list.add_last(&c.link); // Refused: still linked.
	EXPECT_EQ(values(list), (std::vector<int>{ 1, 3 }));
	list.clear();
}

TEST(SelfList, ClearUnlinksEveryLink) {
	Item a(1), b(2), c(3);
	SelfList<Item>::List list;
	list.add(&a.link);
	list.add(&b.link);
	list.add(&c.link);
	list.clear();
	EXPECT_EQ(list.first(), nullptr);
	for (Item *i : { &a, &b, &c }) {
		EXPECT_FALSE(i->link.in_list());
		EXPECT_EQ(i->link.next(), nullptr);
		EXPECT_EQ(i->link.prev(), nullptr);
	}
}

TEST(SelfList, Sort) {
	std::vector<std::unique_ptr<Item>> items;
	SelfList<Item>::List list;
	for (int v : { 4, 1, 3, 5, 2 }) {
		items.push_back(std::make_unique<Item>(v));
		list.add_last(&items.back()->link);
	}
	list.sort();
	EXPECT_EQ(values(list), (std::vector<int>{ 1, 2, 3, 4, 5 }));
	expect_consistent(list);
	list.sort_custom<ItemDescending>();
	EXPECT_EQ(values(list), (std::vector<int>{ 5, 4, 3, 2, 1 }));
	expect_consistent(list);
	// The list's last link is right after sorting.
	Item extra(0);
	list.add_last(&extra.link);
	EXPECT_EQ(values(list), (std::vector<int>{ 5, 4, 3, 2, 1, 0 }));
	list.clear();

	Item single(1);
	list.add(&single.link);
	list.sort();
	EXPECT_EQ(values(list), (std::vector<int>{ 1 }));
	list.clear();
}

TEST(SelfListDeathTest, DestroyingNonEmptyListIsFatal) {
	EXPECT_DEATH(
			{
				Item a(1);
				SelfList<Item>::List *list = new SelfList<Item>::List;
				list->add(&a.link);
				delete list;
			},
			"FATAL: DEV_ASSERT failed  \"_first == nullptr\" is false\\.");
}
