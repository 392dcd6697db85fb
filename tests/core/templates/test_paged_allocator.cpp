#include "core/templates/paged_allocator.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Item {
	static std::atomic<int> live;
	int a = 0;
	int b = 0;
	Item() { live++; }
	Item(int p_a, int p_b) :
			a(p_a), b(p_b) { live++; }
	~Item() { live--; }
};
std::atomic<int> Item::live{ 0 };

struct PagedLeakProbe {
	int x = 0;
};

} // namespace

TEST(PagedAllocator, PowerOfTwoRounding) {
	EXPECT_EQ(nearest_power_of_2_templated(0u), 0u);
	EXPECT_EQ(nearest_power_of_2_templated(1u), 1u);
	EXPECT_EQ(nearest_power_of_2_templated(3u), 4u);
	EXPECT_EQ(nearest_power_of_2_templated(1000u), 1024u);
	EXPECT_EQ(nearest_power_of_2_templated(4096u), 4096u);
	EXPECT_EQ(nearest_power_of_2_templated(4097u), 8192u);
	EXPECT_EQ(nearest_power_of_2_templated(uint64_t(1) << 40 | 1), uint64_t(1) << 41);
}

TEST(PagedAllocator, FirstPageHandedOutFromTheEnd) {
	PagedAllocator<int> pool(4096);
	EXPECT_EQ(pool.get_page_size(), 4096u);
	int *first = pool.alloc(1);
	int *second = pool.alloc(2);
	int *third = pool.alloc(3);
	// Item 4095 of the page first, then 4094, ...
	EXPECT_EQ(second + 1, first);
	EXPECT_EQ(third + 1, second);
	EXPECT_EQ(*first, 1);
	EXPECT_EQ(pool.get_used_count(), 3u);
	pool.free(first);
	pool.free(second);
	pool.free(third);
	EXPECT_EQ(pool.get_used_count(), 0u);
}

TEST(PagedAllocator, PageSizeRoundedAndZeroRefused) {
	PagedAllocator<int> pool(1000);
	EXPECT_EQ(pool.get_page_size(), 1024u);

	ErrorCapture cap;
	pool.configure(0);
	ASSERT_EQ(cap.count(), 1u);
	EXPECT_EQ(cap.last().error, "Condition \"p_page_size == 0\" is true.");
	EXPECT_EQ(cap.last().function, "configure");
	EXPECT_EQ(pool.get_page_size(), 1024u);

	int *x = pool.alloc(5);
	cap.clear();
	pool.configure(64);
	ASSERT_EQ(cap.count(), 1u);
	EXPECT_EQ(cap.last().error, "Condition \"page_pool != nullptr\" is true.");
	EXPECT_EQ(pool.get_page_size(), 1024u);
	pool.free(x);

	// After a reset the page size can change again.
	pool.reset();
	cap.clear();
	pool.configure(64);
	EXPECT_TRUE(cap.empty());
	EXPECT_EQ(pool.get_page_size(), 64u);
}

TEST(PagedAllocator, ConstructsWithArgumentsAndDestroysOnFree) {
	PagedAllocator<Item> pool(4);
	Item *it = pool.alloc(3, 4);
	EXPECT_EQ(it->a, 3);
	EXPECT_EQ(it->b, 4);
	EXPECT_EQ(Item::live.load(), 1);
	pool.free(it);
	EXPECT_EQ(Item::live.load(), 0);

	// The freed item is the next one handed out.
	Item *again = pool.new_allocation();
	EXPECT_EQ(again, it);
	pool.delete_allocation(again);
}

TEST(PagedAllocator, GrowsByPages) {
	PagedAllocator<int> pool(4);
	std::vector<int *> items;
	std::set<int *> distinct;
	for (int i = 0; i < 10; i++) {
		items.push_back(pool.alloc(i));
		distinct.insert(items.back());
	}
	EXPECT_EQ(distinct.size(), 10u);
	EXPECT_EQ(pool.get_used_count(), 10u);
	for (int i = 0; i < 10; i++) {
		EXPECT_EQ(*items[i], i);
	}
	for (int *p : items) {
		pool.free(p);
	}
	EXPECT_EQ(pool.get_used_count(), 0u);
	// Freed items are reused: no new page.
	for (int i = 0; i < 12; i++) {
		int *p = pool.alloc(i);
		EXPECT_TRUE(distinct.count(p) == 1 || i >= 10);
		items[i % 10] = p;
		if (i >= 10) {
			pool.free(p);
		}
	}
	for (int i = 0; i < 10; i++) {
		pool.free(items[i]);
	}
}

TEST(PagedAllocator, ResetRefusedWithItemsInUse) {
	PagedAllocator<int> pool(8);
	int *p = pool.alloc(1);
	ErrorCapture cap;
	pool.reset();
	ASSERT_EQ(cap.count(), 1u);
	EXPECT_EQ(cap.last().error, "Condition \"allocs_available < pages_allocated * page_size\" is true.");
	EXPECT_EQ(cap.last().function, "_reset");
	EXPECT_EQ(pool.get_used_count(), 1u);
	EXPECT_EQ(*p, 1);

	// Allowing unfreed items drops them.
	cap.clear();
	pool.reset(true);
	EXPECT_TRUE(cap.empty());
	EXPECT_EQ(pool.get_used_count(), 0u);
	int *q = pool.alloc(2);
	EXPECT_EQ(*q, 2);
	pool.free(q);
}

TEST(PagedAllocator, DoubleFreeIsRefused) {
	PagedAllocator<int> pool(4);
	int *p = pool.alloc(1);
	pool.free(p);
	ErrorCapture cap;
	pool.free(p);
	EXPECT_EQ(cap.count(), 1u);
	EXPECT_EQ(pool.get_used_count(), 0u);
	pool.free(nullptr);
	EXPECT_EQ(cap.count(), 2u);
	EXPECT_EQ(cap.last().error, "Parameter \"p_mem\" is null.");
}

TEST(PagedAllocator, LeakReportAtDestruction) {
	ErrorCapture cap;
	{
		PagedAllocator<PagedLeakProbe> pool(16);
		pool.alloc();
	}
	ASSERT_EQ(cap.count(), 1u);
	EXPECT_EQ(cap.last().function, "~PagedAllocator");
	const std::string &text = cap.last().error;
	const std::string prefix = "Pages in use exist at exit in PagedAllocator: ";
	ASSERT_EQ(text.rfind(prefix, 0), 0u) << text;
	EXPECT_NE(text.find("PagedLeakProbe"), std::string::npos) << text;

	cap.clear();
	CoreGlobals::leak_reporting_enabled = false;
	{
		PagedAllocator<PagedLeakProbe> pool(16);
		pool.alloc();
	}
	CoreGlobals::leak_reporting_enabled = true;
	EXPECT_TRUE(cap.empty());

	// Nothing in use: all freed without a report.
	{
		PagedAllocator<PagedLeakProbe> pool(16);
		pool.free(pool.alloc());
	}
	EXPECT_TRUE(cap.empty());
}

TEST(PagedAllocator, ThreadSafeConcurrentUse) {
	PagedAllocator<Item, true> pool(64);
	constexpr int THREADS = 4;
	std::vector<std::thread> threads;
	std::vector<std::vector<Item *>> kept(THREADS);
	for (int t = 0; t < THREADS; t++) {
		threads.emplace_back([&, t]() {
			for (int i = 0; i < 5000; i++) {
				Item *it = pool.alloc(t, i);
				if (i % 2) {
					pool.free(it);
				} else {
					kept[t].push_back(it);
				}
			}
		});
	}
	for (std::thread &th : threads) {
		th.join();
	}
	std::set<Item *> distinct;
	for (int t = 0; t < THREADS; t++) {
		for (size_t k = 0; k < kept[t].size(); k++) {
			EXPECT_EQ(kept[t][k]->a, t);
			EXPECT_EQ(kept[t][k]->b, int(k * 2));
			distinct.insert(kept[t][k]);
		}
	}
	EXPECT_EQ(distinct.size(), size_t(THREADS * 2500));
	EXPECT_EQ(pool.get_used_count(), uint32_t(THREADS * 2500));
	for (int t = 0; t < THREADS; t++) {
		for (Item *it : kept[t]) {
			pool.free(it);
		}
	}
	EXPECT_EQ(pool.get_used_count(), 0u);
}
