#include "core/os/memory.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct Counted {
	static int constructed;
	static int destroyed;
	static std::vector<int> destroy_order;
	int id;
	Counted() :
			id(constructed++) {}
	~Counted() {
		destroyed++;
		destroy_order.push_back(id);
	}
};
int Counted::constructed = 0;
int Counted::destroyed = 0;
std::vector<int> Counted::destroy_order;

} // namespace

TEST(Memory, AllocFreeCounters) {
	const uint64_t before = Memory::get_mem_usage();
	void *p = Memory::alloc_static(100);
	ASSERT_NE(p, nullptr);
	EXPECT_EQ((uintptr_t)p % 16, 0u);
	EXPECT_EQ(*Memory::_get_size_ptr((uint8_t *)p), 100u);
	// Other threads allocate nothing here, so the counter moves exactly.
	EXPECT_EQ(Memory::get_mem_usage(), before + 100);
	EXPECT_GE(Memory::get_mem_max_usage(), before + 100);
	const uint64_t peak = Memory::get_mem_max_usage();
	Memory::free_static(p);
	EXPECT_EQ(Memory::get_mem_usage(), before);
	EXPECT_EQ(Memory::get_mem_max_usage(), peak);
}

TEST(Memory, ZeroSizedAndZeroed) {
	const uint64_t before = Memory::get_mem_usage();
	void *a = Memory::alloc_static(0);
	void *b = Memory::alloc_static(0);
	ASSERT_NE(a, nullptr);
	ASSERT_NE(b, nullptr);
	EXPECT_NE(a, b);
	EXPECT_EQ(Memory::get_mem_usage(), before);
	Memory::free_static(a);
	Memory::free_static(b);

	uint8_t *z = (uint8_t *)Memory::alloc_static_zeroed(64);
	for (int i = 0; i < 64; i++) {
		EXPECT_EQ(z[i], 0);
	}
	// The element-count word of a plain zeroed block is zero.
	EXPECT_EQ(*Memory::_get_element_count_ptr(z), 0u);
	Memory::free_static(z);
}

TEST(Memory, Realloc) {
	const uint64_t before = Memory::get_mem_usage();
	ErrorCapture cap;
	uint8_t *p = (uint8_t *)Memory::realloc_static(nullptr, 12);
	ASSERT_NE(p, nullptr);
	EXPECT_EQ(Memory::get_mem_usage(), before + 12);
	Memory::free_static(p);

	p = (uint8_t *)Memory::alloc_static(100);
	memset(p, 7, 100);
	p = (uint8_t *)Memory::realloc_static(p, 150);
	EXPECT_EQ(Memory::get_mem_usage(), before + 150);
	EXPECT_EQ(p[99], 7);
	p = (uint8_t *)Memory::realloc_static(p, 40);
	EXPECT_EQ(Memory::get_mem_usage(), before + 40);
	EXPECT_EQ(*Memory::_get_size_ptr(p), 40u);
	EXPECT_EQ(Memory::realloc_static(p, 0), nullptr);
	EXPECT_EQ(Memory::get_mem_usage(), before);
	EXPECT_TRUE(cap.empty());
}

TEST(Memory, FailuresReport) {
	ErrorCapture cap;
	const uint64_t before = Memory::get_mem_usage();
	Memory::free_static(nullptr);
	ASSERT_EQ(cap.count(), 1u);
	EXPECT_EQ(cap.last().error, "Parameter \"p_ptr\" is null.");
	EXPECT_EQ(cap.last().function, "free_static");
	EXPECT_EQ(cap.last().file, "core/os/memory.cpp");

	// A size that cannot carry the header fails as an exhausted allocator.
	EXPECT_EQ(Memory::alloc_static(SIZE_MAX - 8), nullptr);
	EXPECT_EQ(cap.last().error, "Parameter \"mem\" is null.");
	EXPECT_EQ(cap.last().function, "alloc_static");
	EXPECT_EQ(Memory::get_mem_usage(), before);

	EXPECT_EQ(memnew_arr(uint64_t, SIZE_MAX / 4), nullptr);
	EXPECT_EQ(cap.last().function, "memnew_arr_template");
}

TEST(Memory, CountedArrays) {
	EXPECT_EQ(memnew_arr(Counted, 0), nullptr);

	Counted::constructed = 0;
	Counted::destroyed = 0;
	Counted::destroy_order.clear();
	Counted *arr = memnew_arr(Counted, 5);
	ASSERT_NE(arr, nullptr);
	EXPECT_EQ(*Memory::_get_element_count_ptr((uint8_t *)arr), 5u);
	EXPECT_EQ(memarr_len(arr), 5u);
	EXPECT_EQ(Counted::constructed, 5);
	for (int i = 0; i < 5; i++) {
		EXPECT_EQ(arr[i].id, i);
	}
	memdelete_arr(arr);
	EXPECT_EQ(Counted::destroyed, 5);
	EXPECT_EQ(Counted::destroy_order, (std::vector<int>{ 0, 1, 2, 3, 4 }));
}

TEST(Memory, Aligned) {
	void *p = Memory::alloc_aligned_static(100, 64);
	ASSERT_NE(p, nullptr);
	EXPECT_EQ((uintptr_t)p % 64, 0u);
	const uint32_t off = *((uint32_t *)p - 1);
	EXPECT_GE(off, 4u);
	EXPECT_LE(off, 67u);

	uint8_t *q = (uint8_t *)Memory::alloc_aligned_static(256, 16);
	for (int i = 0; i < 256; i++) {
		q[i] = (uint8_t)i;
	}
	q = (uint8_t *)Memory::realloc_aligned_static(q, 64, 256, 16);
	for (int i = 0; i < 64; i++) {
		EXPECT_EQ(q[i], (uint8_t)i);
	}
	q = (uint8_t *)Memory::realloc_aligned_static(q, 128, 64, 32);
	EXPECT_EQ((uintptr_t)q % 32, 0u);
	EXPECT_EQ(q[63], 63);
	Memory::free_aligned_static(q);
	Memory::free_aligned_static(p);

	void *n = Memory::realloc_aligned_static(nullptr, 8, 0, 8);
	EXPECT_NE(n, nullptr);
	Memory::free_aligned_static(n);
}

TEST(MemoryDeathTest, AlignmentMustBePowerOfTwo) {
	EXPECT_DEATH(Memory::alloc_aligned_static(100, 0), "FATAL: DEV_ASSERT failed  \"is_power_of_2\\(p_alignment\\)\" is false\\.");
	EXPECT_DEATH(Memory::alloc_aligned_static(100, 48), "DEV_ASSERT failed");
}

TEST(Memory, Misc) {
	EXPECT_EQ(Memory::get_mem_available(), 18446744073709551615ull);
	const _GlobalNil &nil = _GlobalNilClass::_nil;
	EXPECT_EQ(nil.color, 1);
	EXPECT_EQ(nil.left, &nil);
	EXPECT_EQ(nil.right, &nil);
	EXPECT_EQ(nil.parent, &nil);
	EXPECT_TRUE(is_power_of_2(64u));
	EXPECT_FALSE(is_power_of_2(0u));
	EXPECT_FALSE(is_power_of_2(48u));
}

TEST(Memory, MemnewMemdelete) {
	Counted::destroyed = 0;
	const uint64_t before = Memory::get_mem_usage();
	Counted *c = memnew(Counted);
	EXPECT_EQ(Memory::get_mem_usage(), before + sizeof(Counted));
	memdelete(c);
	EXPECT_EQ(Counted::destroyed, 1);
	EXPECT_EQ(Memory::get_mem_usage(), before);

	struct Pt {
		int x, y;
		Pt(int a, int b) :
				x(a), y(b) {}
	};
	alignas(Pt) uint8_t buf[sizeof(Pt)];
	Pt *pt = memnew_placement(buf, Pt(3, 4));
	EXPECT_EQ((void *)pt, (void *)buf);
	EXPECT_EQ(pt->y, 4);
}

TEST(Memory, ArrPlacement) {
	int ints[4] = { 1, 2, 3, 4 };
	memnew_arr_placement(ints, 4);
	for (int v : ints) {
		EXPECT_EQ(v, 0);
	}
	struct NonZero {
		int v = 9;
	};
	NonZero nz[3];
	nz[0].v = nz[1].v = nz[2].v = 1;
	memnew_arr_placement(nz, 3);
	EXPECT_EQ(nz[2].v, 9);
}
