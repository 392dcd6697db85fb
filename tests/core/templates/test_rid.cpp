#include "core/templates/rid.h"

#include <gtest/gtest.h>

TEST(RID, Basics) {
	RID null_rid;
	EXPECT_FALSE(null_rid.is_valid());
	EXPECT_TRUE(null_rid.is_null());
	EXPECT_EQ(null_rid.get_id(), 0u);

	RID r = RID::from_uint64(12884901888ull);
	EXPECT_TRUE(r.is_valid());
	EXPECT_EQ(r.get_id(), 12884901888ull);
	EXPECT_EQ(r.hash(), hash_one_uint64(12884901888ull));
	EXPECT_NE(r, null_rid);
	EXPECT_LT(null_rid, r);
}

TEST(RID, ZeroConstructible) {
	EXPECT_TRUE(is_zero_constructible_v<RID>);
}
