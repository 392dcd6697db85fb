#include "core/math/bvh_handle.h"

#include <gtest/gtest.h>

TEST(BVHHandle, Validity) {
	BVHHandle h;
	h.set(0);
	EXPECT_FALSE(h.is_invalid());
	h.set_id(UINT32_MAX);
	EXPECT_TRUE(h.is_invalid());
	h.set_id(42);
	EXPECT_EQ(h.id(), 42u);
	EXPECT_EQ((uint32_t)h, 42u);
	BVHHandle other;
	other.set(42);
	EXPECT_TRUE(h == other);
	other.set_invalid();
	EXPECT_TRUE(other.is_invalid());
	EXPECT_TRUE(h != other);
	EXPECT_EQ(sizeof(BVHHandle), sizeof(uint32_t));
}
