#include "core/string/string_name.h"

#include "core/core_globals.h"

#include "core/error_capture.h"
#include "core/string/string_test_helpers.h"

#include <gtest/gtest.h>

namespace {

// Sets the name table up for one test, and tears it down afterwards when
// the test made it.
class StringNameTest : public testing::Test {
protected:
	bool owns_table = false;

	void SetUp() override {
		if (!StringName::is_configured()) {
			StringName::setup();
			owns_table = true;
		}
	}

	void TearDown() override {
		StringName::set_debug_stringnames(false);
		if (owns_table && StringName::is_configured()) {
			StringName::cleanup();
		}
	}
};

} // namespace

TEST_F(StringNameTest, EmptyNames) {
	const StringName a;
	const StringName b((const char *)nullptr);
	const StringName c("");
	const StringName d(String(""));
	for (const StringName *n : { &a, &b, &c, &d }) {
		EXPECT_TRUE(n->is_empty());
		EXPECT_FALSE(bool(*n));
		EXPECT_EQ(n->hash(), 5381u);
		EXPECT_TRUE(*n == "");
		EXPECT_TRUE(*n == String());
		EXPECT_FALSE(*n == "a");
		EXPECT_EQ(n->length(), 0);
		ASSERT_NE(n->get_data(), nullptr);
		EXPECT_EQ(n->get_data()[0], 0u);
		EXPECT_TRUE(String(*n).is_empty());
		EXPECT_FALSE(n->is_node_unique_name());
	}
	EXPECT_TRUE(a == b);
}

TEST_F(StringNameTest, SameTextSharesOneEntry) {
	const StringName a("abc_shared");
	const StringName b(String("abc_shared"));
	EXPECT_TRUE(a == b);
	EXPECT_FALSE(a != b);
	EXPECT_EQ(a.data_unique_pointer(), b.data_unique_pointer());
	EXPECT_EQ(a.get_reference_count(), 2u);
	EXPECT_EQ(a.hash(), String("abc_shared").hash());
	EXPECT_TRUE(a == "abc_shared");
	EXPECT_TRUE("abc_shared" == a);
	EXPECT_TRUE(String("abc_shared") == a);
	EXPECT_TRUE(a != "abc");
	EXPECT_EQ(a.length(), 10);
	EXPECT_EQ(a[1], U'b');

	// Latin-1 text and its String form are the same name.
	const StringName l1("caf\xE9");
	const StringName l2(String(U"caf\u00E9"));
	EXPECT_TRUE(l1 == l2);
}

TEST_F(StringNameTest, CopiesAndMoves) {
	StringName a("copy_me");
	StringName b = a;
	EXPECT_EQ(a.get_reference_count(), 2u);
	StringName c = std::move(b);
	EXPECT_TRUE(b.is_empty());
	EXPECT_EQ(a.get_reference_count(), 2u);
	StringName d;
	d = c;
	EXPECT_EQ(a.get_reference_count(), 3u);
	d = d;
	EXPECT_EQ(a.get_reference_count(), 3u);
	d = StringName("other_name");
	EXPECT_EQ(a.get_reference_count(), 2u);
	EXPECT_TRUE(d == "other_name");
	c = std::move(d);
	EXPECT_EQ(a.get_reference_count(), 1u);
	EXPECT_TRUE(c == "other_name");
}

TEST_F(StringNameTest, LastReleaseRemovesEntry) {
	{
		const StringName a("transient_name");
		const StringName b("transient_name");
		EXPECT_EQ(a.get_reference_count(), 2u);
	}
	const StringName again("transient_name");
	EXPECT_EQ(again.get_reference_count(), 1u);
	EXPECT_EQ(again.get_static_count(), 0u);
}

TEST_F(StringNameTest, CollidingBucketsStayDistinct) {
	// Texts whose hashes share the low 16 bits land in one bucket chain.
	const uint32_t target = String("a0").hash() & 0xFFFF;
	String other;
	for (int i = 1; i < 200000; i++) {
		const String candidate = "a" + itos(i);
		if ((candidate.hash() & 0xFFFF) == target) {
			other = candidate;
			break;
		}
	}
	ASSERT_FALSE(other.is_empty());
	StringName first("a0");
	StringName second(other);
	StringName third("a0");
	EXPECT_TRUE(first == third);
	EXPECT_FALSE(first == second);
	EXPECT_TRUE(second == other);
	first = StringName();
	third = StringName();
	// The chain still finds the remaining entry after the head went away.
	const StringName second_again(other);
	EXPECT_TRUE(second_again == second);
	EXPECT_EQ(second.get_reference_count(), 2u);
}

TEST_F(StringNameTest, StaticNames) {
	{
		const StringName s("static_name", true);
		const StringName t("static_name", true);
		EXPECT_EQ(s.get_static_count(), 2u);
		EXPECT_EQ(SNAME("sname_macro"), SNAME("sname_macro"));
	}
}

TEST_F(StringNameTest, ReleasingStaticNameReportsBug) {
	ErrorCapture ec;
	{
		const StringName s("static_release", true);
	}
	ASSERT_EQ(ec.count(), 1u);
	EXPECT_EQ(ec.last().error, "BUG: Unreferenced static string to 0: static_release");
}

TEST_F(StringNameTest, LeakReportingOffSilencesStaticRelease) {
	ErrorCapture ec;
	CoreGlobals::leak_reporting_enabled = false;
	{
		const StringName s("static_quiet", true);
	}
	CoreGlobals::leak_reporting_enabled = true;
	EXPECT_EQ(ec.count(), 0u);
}

TEST_F(StringNameTest, NodeUniqueAndOrdering) {
	EXPECT_TRUE(StringName("%Player").is_node_unique_name());
	EXPECT_FALSE(StringName("Player").is_node_unique_name());

	const StringName upper("B");
	const StringName lower("a");
	EXPECT_TRUE(StringName::AlphCompare::compare(upper, lower));
	EXPECT_FALSE(StringName::AlphCompare::compare(lower, upper));
	EXPECT_TRUE(StringName::AlphCompare()(upper, String("a")));
	EXPECT_EQ(upper < lower, upper.data_unique_pointer() < lower.data_unique_pointer());
	EXPECT_NE(upper < lower, lower < upper);
}

TEST_F(StringNameTest, CoreStringNames) {
	const bool was_live = CoreStringNames::get_singleton() != nullptr;
	CoreStringNames::create();
	ASSERT_NE(CoreStringNames::get_singleton(), nullptr);
	EXPECT_TRUE(CoreStringName(free) == "free");
	EXPECT_TRUE(CoreStringName(property_list_changed) == "property_list_changed");
	EXPECT_TRUE(CoreStringName(a8) == "a8");
	CoreStringNames::destroy();
	EXPECT_EQ(CoreStringNames::get_singleton(), nullptr);
	if (was_live) {
		CoreStringNames::create(); // Later tests use the set.
	}
}

TEST_F(StringNameTest, CoreStringNamesCreateKeepsALiveSet) {
	const bool was_live = CoreStringNames::get_singleton() != nullptr;
	CoreStringNames::create();
	CoreStringNames *first = CoreStringNames::get_singleton();
	const StringName &held = CoreStringName(changed);
	CoreStringNames::create();
	EXPECT_EQ(CoreStringNames::get_singleton(), first);
	EXPECT_TRUE(held == "changed");
	if (!was_live) {
		CoreStringNames::destroy();
	}
}

TEST_F(StringNameTest, FormatsThroughVformat) {
	EXPECT_EQ(u8s(vformat("<%s>", StringName("node"))), "<node>");
}

TEST_F(StringNameTest, IndexingEmptyNameIsFatal) {
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_DEATH(
			{
				const StringName empty;
				(void)empty[0];
			},
			"");
}

TEST_F(StringNameTest, DebugRankingAtCleanup) {
	if (!owns_table) {
		GTEST_SKIP() << "the name table belongs to the test program";
	}
	StringName::set_debug_stringnames(true);
	{
		const StringName made("ranked_once");
		for (int i = 0; i < 3; i++) {
			const StringName again("ranked_once");
		}
		const StringName quiet("never_looked_up");
	}

	PrintCapture pc;
	StringName::cleanup();
	EXPECT_FALSE(StringName::is_configured());
	ASSERT_GE(pc.count(), 5u);
	EXPECT_EQ(pc.lines[0], "\nStringName reference ranking (from most to least referenced):\n");
	EXPECT_EQ(pc.lines[1], "1: ranked_once - 3");
	EXPECT_EQ(pc.lines[2], "2: never_looked_up - 0");
	EXPECT_EQ(pc.lines[3], "\nOut of 2 StringNames, 1 StringNames were never referenced during this run (0 times) (50.00%).");
	EXPECT_EQ(pc.lines[4], "Out of 2 StringNames, 1 StringNames were rarely referenced during this run (1-4 times) (50.00%).");
}

TEST_F(StringNameTest, CleanupFreesStaticEntriesSilently) {
	if (!owns_table) {
		GTEST_SKIP() << "the name table belongs to the test program";
	}
	StringName *kept = new StringName("kept_static", true);
	ErrorCapture ec;
	PrintCapture pc;
	StringName::cleanup();
	EXPECT_EQ(pc.count(), 0u);
	EXPECT_EQ(ec.count(), 0u);
	delete kept; // Ignored once the table is gone.
}

TEST(StringNameUnconfigured, NamesBeforeSetupAreEmpty) {
	if (StringName::is_configured()) {
		GTEST_SKIP() << "the name table belongs to the test program";
	}
	ErrorCapture ec;
	const StringName a("abc");
	const StringName b(String("abc"));
	EXPECT_TRUE(a.is_empty());
	EXPECT_TRUE(b.is_empty());
	ASSERT_EQ(ec.count(), 2u);
	EXPECT_EQ(ec.last().error, "Condition \"!configured\" is true.");

	StringName::setup();
	ec.clear();
	StringName::setup();
	EXPECT_EQ(ec.last().error, "Condition \"configured\" is true.");
	StringName::cleanup();
}

TEST_F(StringNameTest, NamesOutlivingCleanupStayInertAfterNewSetup) {
	if (!owns_table) {
		GTEST_SKIP() << "the name table belongs to the test program";
	}
	StringName *stale_static = new StringName("outlives_table", true);
	StringName *stale = new StringName("outlives_table_plain");
	StringName::cleanup();
	StringName::setup();

	ErrorCapture ec;
	// Fresh entries may not take the slots of the old ones.
	const StringName fresh("outlives_table");
	const StringName fresh_plain("outlives_table_plain");
	EXPECT_NE(fresh.data_unique_pointer(), stale_static->data_unique_pointer());
	EXPECT_NE(fresh_plain.data_unique_pointer(), stale->data_unique_pointer());

	const StringName copy(*stale);
	EXPECT_TRUE(copy.is_empty());
	delete stale_static;
	delete stale;
	EXPECT_EQ(ec.count(), 0u);
	EXPECT_EQ(fresh.get_reference_count(), 1u);
	EXPECT_EQ(fresh_plain.get_reference_count(), 1u);
	EXPECT_EQ(fresh, StringName("outlives_table"));
}
