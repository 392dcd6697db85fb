#include "core/templates/safe_list.h"

#include "core/error_capture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

std::vector<int> values(SafeList<int> &p_list) {
	std::vector<int> out;
	for (int v : p_list) {
		out.push_back(v);
	}
	return out;
}

} // namespace

TEST(SafeList, InsertIteratesNewestFirst) {
	SafeList<int> l;
	l.insert(1);
	l.insert(2);
	l.insert(3);
	EXPECT_EQ(values(l), (std::vector<int>{ 3, 2, 1 }));
	EXPECT_TRUE(l.find(2) != l.end());
	EXPECT_TRUE(l.find(7) == l.end());
	EXPECT_TRUE(l.find(7) == nullptr);
}

TEST(SafeList, ReaderOnErasedNodeWalksBackIntoLiveChain) {
	SafeList<int> l;
	l.insert(1); // a
	l.insert(2); // b
	l.insert(3); // c
	std::vector<int> deleted;
	{
		SafeList<int>::Iterator reader = l.begin();
		++reader;
		ASSERT_EQ(*reader, 2);
		l.erase(2, [&](int v) { deleted.push_back(v); });
		++reader;
		EXPECT_EQ(*reader, 1);
		EXPECT_EQ(values(l), (std::vector<int>{ 3, 1 }));
		EXPECT_FALSE(l.maybe_cleanup());
		EXPECT_TRUE(deleted.empty());
	}
	EXPECT_TRUE(l.maybe_cleanup());
	EXPECT_EQ(deleted, (std::vector<int>{ 2 }));
	// Nothing left to free; the deletion function ran once.
	EXPECT_TRUE(l.maybe_cleanup());
	EXPECT_EQ(deleted, (std::vector<int>{ 2 }));
}

TEST(SafeList, EraseFirstMiddleAndLast) {
	SafeList<int> l;
	for (int i = 1; i <= 5; i++) {
		l.insert(i);
	}
	l.erase(5);
	l.erase(3);
	l.erase(1);
	EXPECT_EQ(values(l), (std::vector<int>{ 4, 2 }));
	EXPECT_TRUE(l.maybe_cleanup());
	l.erase(4);
	l.erase(2);
	EXPECT_TRUE(values(l).empty());
	EXPECT_TRUE(l.begin() == l.end());
	l.insert(9);
	EXPECT_EQ(values(l), (std::vector<int>{ 9 }));
}

TEST(SafeList, ErasingTwiceOrAbsentChangesNothing) {
	SafeList<int> l;
	l.insert(1);
	l.insert(2);
	int calls = 0;
	l.erase(1, [&](int) { calls++; });
	l.erase(1, [&](int) { calls += 100; });
	l.erase(42);
	EXPECT_EQ(values(l), (std::vector<int>{ 2 }));
	EXPECT_TRUE(l.maybe_cleanup());
	EXPECT_EQ(calls, 1);
}

TEST(SafeList, ErasingRetiredNodeWithEqualLiveValueIsIgnored) {
	SafeList<int> l;
	l.insert(7);
	l.insert(5);
	l.insert(7);
	int calls = 0;
	{
		SafeList<int>::Iterator it = l.find(7); // The newest 7, at the front.
		l.erase(it, [&](int) { calls++; });
		EXPECT_EQ(values(l), (std::vector<int>{ 5, 7 }));
		// Erasing the same, already retired node again must not unlink the
		// live nodes nor retire it twice.
		l.erase(it, [&](int) { calls += 100; });
		EXPECT_EQ(values(l), (std::vector<int>{ 5, 7 }));
	}
	EXPECT_TRUE(l.maybe_cleanup());
	EXPECT_EQ(calls, 1);
}

TEST(SafeList, DeletionFunctionRunsAtCleanupNotAtErase) {
	SafeList<int *> l;
	int *p = new int(5);
	l.insert(p);
	bool deleted = false;
	l.erase(p, [&](int *v) {
		deleted = true;
		delete v;
	});
	EXPECT_FALSE(deleted);
	EXPECT_TRUE(l.maybe_cleanup());
	EXPECT_TRUE(deleted);
}

TEST(SafeList, DestructionFreesLiveAndRetiredNodes) {
	uint64_t before = Memory::get_mem_usage();
	int deletions = 0;
	{
		SafeList<int> l;
		for (int i = 0; i < 10; i++) {
			l.insert(i);
		}
		l.erase(3, [&](int) { deletions++; });
	}
	EXPECT_EQ(deletions, 1);
	EXPECT_EQ(Memory::get_mem_usage(), before);
}

TEST(SafeList, DestructionWithLiveIteratorReportsAndLeaks) {
	uint64_t before = Memory::get_mem_usage();
	alignas(SafeList<int>) unsigned char storage[sizeof(SafeList<int>)];
	SafeList<int> *l = new (storage) SafeList<int>;
	l->insert(1);
	l->insert(2);
	l->erase(1);
	ErrorCapture capture;
	{
		SafeList<int>::Iterator it = l->begin();
		l->~SafeList<int>();
		EXPECT_TRUE(capture.has_error("There are still iterators around when destructing a SafeList. Memory will be leaked. This is a bug."));
		// The iterator still reads its node: nothing was freed.
		EXPECT_EQ(*it, 2);
	}
	EXPECT_GT(Memory::get_mem_usage(), before);
	// Free what the list left behind (live chain, then graveyard).
	std::atomic<SafeListNode<int> *> *fields = reinterpret_cast<std::atomic<SafeListNode<int> *> *>(storage);
	for (SafeListNode<int> *n = fields[0].load(); n;) {
		SafeListNode<int> *next = n->next.load();
		memdelete_allocator<SafeListNode<int>, DefaultAllocator>(n);
		n = next;
	}
	for (SafeListNode<int> *n = fields[1].load(); n;) {
		SafeListNode<int> *next = n->graveyard_next.load();
		memdelete_allocator<SafeListNode<int>, DefaultAllocator>(n);
		n = next;
	}
	EXPECT_EQ(Memory::get_mem_usage(), before);
}

TEST(SafeList, ConcurrentInsertWhileErasingFront) {
	SafeList<int> l;
	for (int i = 0; i < 100; i++) {
		l.insert(i);
	}
	std::atomic<bool> go{ false };
	std::thread inserter([&]() {
		while (!go.load()) {
		}
		for (int i = 1000; i < 3000; i++) {
			l.insert(i);
		}
	});
	go.store(true);
	// Erase the old values, several of them at the front while the other
	// thread inserts there.
	for (int i = 99; i >= 0; i--) {
		l.erase(i);
	}
	inserter.join();
	std::vector<int> v = values(l);
	EXPECT_EQ(v.size(), 2000u);
	std::vector<bool> seen(2000, false);
	for (int x : v) {
		ASSERT_GE(x, 1000);
		ASSERT_LT(x, 3000);
		seen[x - 1000] = true;
	}
	for (bool b : seen) {
		EXPECT_TRUE(b);
	}
	EXPECT_TRUE(l.maybe_cleanup());
}

TEST(SafeList, ReadersNeverSeeFreedNodes) {
	SafeList<int> l;
	std::atomic<bool> stop{ false };
	std::atomic<int> freed{ 0 };
	std::thread reader([&]() {
		while (!stop.load()) {
			int64_t sum = 0;
			for (int v : l) {
				EXPECT_GE(v, 0);
				sum += v;
			}
			(void)sum;
		}
	});
	for (int round = 0; round < 300; round++) {
		for (int i = 0; i < 8; i++) {
			l.insert(round * 8 + i);
		}
		for (int i = 0; i < 8; i++) {
			l.erase(round * 8 + i, [&](int) { freed++; });
		}
		l.maybe_cleanup();
	}
	stop.store(true);
	reader.join();
	EXPECT_TRUE(l.maybe_cleanup());
	EXPECT_EQ(freed.load(), 300 * 8);
}
