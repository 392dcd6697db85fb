#include "core/templates/fixed_vector.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

TEST(FixedVector, CapacityLimits) {
	FixedVector<int, 32> v;
	EXPECT_EQ(v.size(), 0u);
	for (int i = 0; i < 32; i++) {
		v.push_back(i);
	}
	ErrorCapture cap;
	v.push_back(99);
	EXPECT_EQ(v.size(), 32u);
	EXPECT_EQ(cap.last().error, "Condition \"_size >= CAPACITY\" is true.");
	EXPECT_EQ(v.resize_initialized(33), ERR_OUT_OF_MEMORY);
	EXPECT_EQ(cap.last().error, "Condition \"p_size > CAPACITY\" is true. Returning: ERR_OUT_OF_MEMORY");
	EXPECT_EQ(v.size(), 32u);
	EXPECT_EQ(v[31], 31);

	FixedVector<int, 4> w;
	EXPECT_EQ(w.resize_initialized(3), OK);
	EXPECT_EQ(w[2], 0);
	Span<int> s = w;
	EXPECT_EQ(s.size(), 3u);
}

TEST(FixedVectorDeathTest, BadIndex) {
	FixedVector<int, 4> v;
	v.push_back(1);
	EXPECT_DEATH(v[1], "FATAL: Condition \"p_index >= _size\" is true\\.");
}
