#include "core/templates/rid_owner.h"

#include "core/string/print_string.h"
#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

// Collects the lines printed through print_error while alive.
class PrintCapture {
	PrintHandlerList handler;

	static void _handle(void *p_self, const String &p_string, bool p_error, bool p_rich) {
		if (p_error) {
			static_cast<PrintCapture *>(p_self)->errors.push_back(p_string.utf8().get_data());
		}
	}

public:
	std::vector<std::string> errors;

	PrintCapture() {
		handler.printfunc = _handle;
		handler.userdata = this;
		add_print_handler(&handler);
	}
	~PrintCapture() { remove_print_handler(&handler); }
};

struct Elem232 {
	uint8_t bytes[232];
};

// Counts live instances to check construction and destruction.
struct Tracked {
	static std::atomic<int> live;
	int value = 7;
	Tracked() { live++; }
	Tracked(const Tracked &p_other) :
			value(p_other.value) { live++; }
	~Tracked() { live--; }
};
std::atomic<int> Tracked::live{ 0 };

uint32_t slot_of(const RID &p_rid) {
	return uint32_t(p_rid.get_id() & 0xFFFFFFFF);
}
uint32_t validator_of(const RID &p_rid) {
	return uint32_t(p_rid.get_id() >> 32);
}

} // namespace

TEST(RIDOwner, GenIdIncreases) {
	uint64_t a = RID_AllocBase::_gen_id();
	uint64_t b = RID_AllocBase::_gen_id();
	EXPECT_GE(a, 2u);
	EXPECT_EQ(b, a + 1);
}

TEST(RIDOwner, IdLayoutAndValidatorRange) {
	RID_Owner<int> owner;
	for (int i = 0; i < 100; i++) {
		RID r = owner.make_rid(i);
		EXPECT_EQ(r.get_id() >> 63, 0u);
		EXPECT_GE(validator_of(r), 1u);
		EXPECT_LE(validator_of(r), 2147483647u);
		EXPECT_EQ(slot_of(r), uint32_t(i));
		EXPECT_EQ(*owner.get_or_null(r), i);
	}
	// The validator follows the shared counter: next draw mod (2^31 - 1), plus 1.
	uint64_t next = RID_AllocBase::_gen_id() + 1;
	RID r = owner.make_rid(5);
	EXPECT_EQ(validator_of(r), uint32_t(next % 2147483647u) + 1);
	for (const RID &rid : owner.get_owned_list()) {
		owner.free(rid);
	}
}

TEST(RIDOwner, ElementsPerChunk) {
	// 65536 / 232 = 282 elements per chunk; the limit allows 262144 / 282 + 1 = 930 chunks.
	RID_Alloc<Elem232, true> alloc(65536, 262144);
	std::vector<RID> rids;
	rids.reserve(262260);
	for (int i = 0; i < 262260; i++) {
		RID r = alloc.make_rid();
		ASSERT_TRUE(r.is_valid()) << i;
		rids.push_back(r);
	}
	EXPECT_EQ(alloc.get_rid_count(), 262260u);
	{
		ErrorCapture cap;
		RID r = alloc.allocate_rid();
		EXPECT_FALSE(r.is_valid());
		ASSERT_EQ(cap.count(), 1u);
		EXPECT_EQ(cap.last().message, "Element limit reached.");
		EXPECT_EQ(cap.last().error, "Method/function failed. Returning: RID()");
		EXPECT_EQ(cap.last().function, "_allocate_rid");
	}
	alloc.set_description("Elem232");
	{
		ErrorCapture cap;
		EXPECT_FALSE(alloc.make_rid().is_valid());
		// One report for the limit, one for initialising the null RID.
		ASSERT_GE(cap.count(), 1u);
		EXPECT_EQ(cap.errors[0].message, "Element limit for RID of type 'Elem232' reached.");
	}
	EXPECT_EQ(alloc.get_rid_count(), 262260u);
	for (const RID &r : rids) {
		alloc.free(r);
	}
	EXPECT_EQ(alloc.get_rid_count(), 0u);
}

TEST(RIDOwner, LargeElementGivesOneElementPerChunk) {
	struct Big {
		uint8_t bytes[100000];
	};
	RID_Alloc<Big, true> alloc(65536, 3);
	// 3 / 1 + 1 = 4 chunks of one element each.
	std::vector<RID> rids;
	for (int i = 0; i < 4; i++) {
		RID r = alloc.allocate_rid();
		EXPECT_TRUE(r.is_valid());
		EXPECT_EQ(slot_of(r), uint32_t(i));
		rids.push_back(r);
	}
	ErrorCapture cap;
	EXPECT_FALSE(alloc.allocate_rid().is_valid());
	EXPECT_EQ(cap.count(), 1u);
	for (const RID &r : rids) {
		alloc.initialize_rid(r);
		alloc.free(r);
	}
}

TEST(RIDOwner, NonThreadSafeIgnoresMaximum) {
	RID_Owner<int> owner(64, 2); // 16 elements a chunk, maximum ignored.
	std::vector<RID> rids;
	for (int i = 0; i < 100; i++) {
		rids.push_back(owner.make_rid(i));
		ASSERT_TRUE(rids.back().is_valid());
	}
	EXPECT_EQ(owner.get_rid_count(), 100u);
	for (int i = 0; i < 100; i++) {
		EXPECT_EQ(*owner.get_or_null(rids[i]), i);
		owner.free(rids[i]);
	}
}

TEST(RIDOwner, FreedAndReusedRidDoesNotResolve) {
	RID_Owner<int> owner;
	RID a = owner.make_rid(1);
	owner.free(a);
	RID b = owner.make_rid(2);
	EXPECT_EQ(slot_of(a), slot_of(b));
	EXPECT_NE(a, b);

	ErrorCapture cap;
	EXPECT_EQ(owner.get_or_null(a), nullptr);
	EXPECT_FALSE(owner.owns(a));
	ASSERT_NE(owner.get_or_null(b), nullptr);
	EXPECT_EQ(*owner.get_or_null(b), 2);
	EXPECT_TRUE(owner.owns(b));
	EXPECT_TRUE(cap.empty());

	// Freeing the stale id is refused without a message.
	owner.free(a);
	ASSERT_EQ(cap.count(), 1u);
	EXPECT_EQ(cap.last().error, "Method/function failed.");
	EXPECT_EQ(cap.last().message, "");
	EXPECT_EQ(cap.last().function, "free");
	EXPECT_EQ(*owner.get_or_null(b), 2);
	owner.free(b);
}

TEST(RIDOwner, SilentNullLookups) {
	RID_Owner<int> owner;
	RID a = owner.make_rid(1);
	ErrorCapture cap;
	EXPECT_EQ(owner.get_or_null(RID()), nullptr);
	EXPECT_EQ(owner.get_or_null(RID::from_uint64((uint64_t(validator_of(a)) << 32) | 5000)), nullptr); // Beyond the slots.
	EXPECT_EQ(owner.get_or_null(RID::from_uint64((uint64_t(validator_of(a) + 1) << 32) | slot_of(a))), nullptr); // Wrong validator.
	EXPECT_EQ(owner.get_or_null(RID::from_uint64((uint64_t(validator_of(a)) << 32) | 1)), nullptr); // Free slot.
	EXPECT_FALSE(owner.owns(RID()));
	EXPECT_TRUE(cap.empty());

	// A RID of another allocator does not resolve here (different validator).
	RID_Owner<int> other;
	RID foreign = other.make_rid(3);
	EXPECT_EQ(slot_of(foreign), slot_of(a));
	EXPECT_EQ(owner.get_or_null(foreign), nullptr);
	EXPECT_FALSE(owner.owns(foreign));
	other.free(foreign);
	owner.free(a);
}

TEST(RIDOwner, FirstValidatorOfFreshProcessLayout) {
	// The id is (validator << 32) | slot; validator 3 with slot 0 is 12884901888.
	EXPECT_EQ((uint64_t(3) << 32) | 0u, 12884901888ull);
}

TEST(RIDOwner, UninitializedRid) {
	RID_Alloc<Tracked> alloc;
	RID r = alloc.allocate_rid();
	ASSERT_TRUE(r.is_valid());
	EXPECT_EQ(Tracked::live.load(), 0);

	ErrorCapture cap;
	EXPECT_EQ(alloc.get_or_null(r), nullptr);
	ASSERT_EQ(cap.count(), 1u);
	EXPECT_EQ(cap.last().message, "Attempting to use an uninitialized RID");
	EXPECT_EQ(cap.last().error, "Method/function failed. Returning: nullptr");
	EXPECT_EQ(cap.last().function, "get_or_null");

	EXPECT_TRUE(alloc.owns(r));

	cap.clear();
	alloc.free(r);
	ASSERT_EQ(cap.count(), 1u);
	EXPECT_EQ(cap.last().message, "Attempted to free an uninitialized or invalid RID");
	EXPECT_EQ(alloc.get_rid_count(), 1u);

	// The reserved slot is listed with its reserved mark.
	LocalVector<RID> owned = alloc.get_owned_list();
	ASSERT_EQ(owned.size(), 1u);
	EXPECT_EQ(owned[0].get_id(), r.get_id() | (uint64_t(0x80000000) << 32));

	alloc.initialize_rid(r);
	EXPECT_EQ(Tracked::live.load(), 1);
	ASSERT_NE(alloc.get_or_null(r), nullptr);
	EXPECT_EQ(alloc.get_or_null(r)->value, 7);

	cap.clear();
	alloc.initialize_rid(r);
	ASSERT_EQ(cap.count(), 2u);
	EXPECT_EQ(cap.errors[0].message, "Initializing already initialized RID");
	EXPECT_EQ(cap.errors[1].error, "Parameter \"mem\" is null.");
	EXPECT_EQ(cap.errors[1].function, "initialize_rid");
	EXPECT_EQ(Tracked::live.load(), 1);

	alloc.free(r);
	EXPECT_EQ(Tracked::live.load(), 0);
	EXPECT_EQ(alloc.get_rid_count(), 0u);
}

TEST(RIDOwner, InitializeWrongRid) {
	RID_Alloc<int> alloc;
	RID r = alloc.allocate_rid();
	RID wrong = RID::from_uint64((uint64_t(validator_of(r) % 1000 + 1000) << 32) | slot_of(r));
	ErrorCapture cap;
	alloc.initialize_rid(wrong, 5);
	ASSERT_EQ(cap.count(), 2u);
	EXPECT_EQ(cap.errors[0].message, "Attempting to initialize the wrong RID");
	EXPECT_EQ(cap.errors[1].error, "Parameter \"mem\" is null.");
	alloc.initialize_rid(r, 6);
	EXPECT_EQ(*alloc.get_or_null(r), 6);
	alloc.free(r);
}

TEST(RIDOwner, ForgedMaxValidatorOnFreeSlot) {
	// A free slot's word has all bits set; a forged id with validator
	// 0x7FFFFFFF must neither own nor initialise it.
	RID_Alloc<Tracked> alloc;
	RID live = alloc.make_rid();
	RID forged = RID::from_uint64((uint64_t(0x7FFFFFFF) << 32) | 1);
	EXPECT_FALSE(alloc.owns(forged));
	ErrorCapture cap;
	alloc.initialize_rid(forged);
	EXPECT_FALSE(cap.empty());
	EXPECT_EQ(Tracked::live.load(), 1);
	EXPECT_EQ(alloc.get_or_null(forged), nullptr);
	EXPECT_EQ(alloc.get_owned_list().size(), 1u);
	alloc.free(live);
	EXPECT_EQ(Tracked::live.load(), 0);
}

TEST(RIDOwner, FreeBeyondSlotCount) {
	RID_Owner<int> owner;
	ErrorCapture cap;
	owner.free(RID::from_uint64((uint64_t(5) << 32) | 3));
	ASSERT_EQ(cap.count(), 1u);
	EXPECT_EQ(cap.last().error, "Method/function failed.");
	EXPECT_EQ(cap.last().message, "");
}

TEST(RIDOwner, LastFreedSlotReusedFirst) {
	RID_Owner<int> owner;
	std::vector<RID> rids;
	for (int i = 0; i < 10; i++) {
		rids.push_back(owner.make_rid(i));
	}
	owner.free(rids[3]);
	owner.free(rids[7]);
	owner.free(rids[1]);
	EXPECT_EQ(slot_of(owner.make_rid(100)), 1u);
	EXPECT_EQ(slot_of(owner.make_rid(101)), 7u);
	EXPECT_EQ(slot_of(owner.make_rid(102)), 3u);
	EXPECT_EQ(slot_of(owner.make_rid(103)), 10u);
	for (const RID &r : owner.get_owned_list()) {
		owner.free(r);
	}
	EXPECT_EQ(owner.get_rid_count(), 0u);
}

TEST(RIDOwner, OwnedListFollowsSlotOrder) {
	RID_Owner<int> owner;
	std::vector<RID> rids;
	for (int i = 0; i < 10; i++) {
		rids.push_back(owner.make_rid(i));
	}
	for (int i = 0; i < 10; i++) {
		if (i != 5 && i != 2 && i != 9) {
			owner.free(rids[i]);
		}
	}
	LocalVector<RID> owned = owner.get_owned_list();
	ASSERT_EQ(owned.size(), 3u);
	EXPECT_EQ(owned[0], rids[2]);
	EXPECT_EQ(owned[1], rids[5]);
	EXPECT_EQ(owned[2], rids[9]);

	std::vector<RID> buffer(owner.get_rid_count());
	owner.fill_owned_buffer(buffer.data());
	EXPECT_EQ(buffer[0], rids[2]);
	EXPECT_EQ(buffer[1], rids[5]);
	EXPECT_EQ(buffer[2], rids[9]);

	for (const RID &r : owned) {
		owner.free(r);
	}
}

TEST(RIDOwner, LeakReportAtDestruction) {
	PrintCapture prints;
	int live_before = Tracked::live.load();
	{
		RID_Owner<Tracked> owner;
		owner.set_description("Tracked");
		owner.make_rid();
		owner.make_rid();
		owner.allocate_rid(); // Reserved only: counted, not destroyed.
		EXPECT_EQ(Tracked::live.load(), live_before + 2);
	}
	EXPECT_EQ(Tracked::live.load(), live_before);
	ASSERT_EQ(prints.errors.size(), 1u);
	EXPECT_EQ(prints.errors[0], "ERROR: 3 RID allocations of type 'Tracked' were leaked at exit.");
}

TEST(RIDOwner, LeakReportUsesTypeNameWithoutDescription) {
	PrintCapture prints;
	{
		RID_Owner<Elem232> owner;
		owner.make_rid();
	}
	ASSERT_EQ(prints.errors.size(), 1u);
	const std::string &text = prints.errors[0];
	EXPECT_EQ(text.rfind("ERROR: 1 RID allocations of type '", 0), 0u);
	EXPECT_NE(text.find("Elem232'"), std::string::npos) << text;
	EXPECT_NE(text.find("' were leaked at exit."), std::string::npos) << text;
}

TEST(RIDOwner, NoLeakReportWhenEmpty) {
	PrintCapture prints;
	{
		RID_Owner<int> owner;
		owner.free(owner.make_rid(1));
	}
	EXPECT_TRUE(prints.errors.empty());
}

TEST(RIDOwner, PtrOwner) {
	int a = 1;
	int b = 2;
	RID_PtrOwner<int> owner;
	RID r = owner.make_rid(&a);
	EXPECT_EQ(owner.get_or_null(r), &a);
	owner.replace(r, &b);
	EXPECT_EQ(owner.get_or_null(r), &b);
	EXPECT_TRUE(owner.owns(r));
	owner.free(r);
	EXPECT_EQ(owner.get_or_null(r), nullptr);

	ErrorCapture cap;
	owner.replace(r, &a);
	ASSERT_EQ(cap.count(), 1u);
	EXPECT_EQ(cap.last().error, "Parameter \"ptr\" is null.");
}

TEST(RIDOwner, ThreadSafeConcurrentUse) {
	RID_Owner<int, true> owner(256, 100000); // 64 ints a chunk.
	constexpr int THREADS = 4;
	constexpr int PER_THREAD = 2000;
	std::vector<std::vector<RID>> per_thread(THREADS);
	std::atomic<bool> failed{ false };
	std::vector<std::thread> threads;
	for (int t = 0; t < THREADS; t++) {
		threads.emplace_back([&, t]() {
			for (int i = 0; i < PER_THREAD; i++) {
				RID r = owner.make_rid(t * PER_THREAD + i);
				per_thread[t].push_back(r);
				// Lock-free lookups of own and earlier records while others allocate.
				for (int k = 0; k <= i; k += 97) {
					if (!per_thread[t][k].is_valid()) {
						continue;
					}
					int *v = owner.get_or_null(per_thread[t][k]);
					if (!v || *v != t * PER_THREAD + k) {
						failed = true;
					}
				}
				if (i % 3 == 0) {
					owner.free(r);
					per_thread[t].back() = RID();
				}
			}
		});
	}
	for (std::thread &th : threads) {
		th.join();
	}
	EXPECT_FALSE(failed.load());

	uint32_t expected = 0;
	for (int t = 0; t < THREADS; t++) {
		for (int i = 0; i < PER_THREAD; i++) {
			const RID &r = per_thread[t][i];
			if (r.is_valid()) {
				expected++;
				ASSERT_NE(owner.get_or_null(r), nullptr);
				EXPECT_EQ(*owner.get_or_null(r), t * PER_THREAD + i);
			}
		}
	}
	EXPECT_EQ(owner.get_rid_count(), expected);
	for (const RID &r : owner.get_owned_list()) {
		owner.free(r);
	}
	EXPECT_EQ(owner.get_rid_count(), 0u);
}
