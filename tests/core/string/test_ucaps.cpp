#include "core/string/ucaps.h"

#include "core/string/ustring.h"

#include <gtest/gtest.h>

namespace {

template <size_t N>
bool sorted_by_first(const char32_t (&p_table)[N][2]) {
	for (size_t i = 1; i < N; i++) {
		if (p_table[i][0] <= p_table[i - 1][0]) {
			return false;
		}
	}
	return true;
}

} // namespace

TEST(UnicodeCaseTables, SizesAndOrder) {
	EXPECT_EQ(sizeof(caps_table) / sizeof(caps_table[0]), 1477u);
	EXPECT_EQ(sizeof(reverse_caps_table) / sizeof(reverse_caps_table[0]), 1460u);
	EXPECT_TRUE(sorted_by_first(caps_table));
	EXPECT_TRUE(sorted_by_first(reverse_caps_table));
	for (const auto &pair : caps_table) {
		ASSERT_NE(pair[0], pair[1]) << std::hex << uint32_t(pair[0]);
	}
	for (const auto &pair : reverse_caps_table) {
		ASSERT_NE(pair[0], pair[1]) << std::hex << uint32_t(pair[0]);
	}
}

// Simple one-to-one mappings only: characters whose full mapping changes the
// length keep their simple mapping (or none).
TEST(UnicodeCaseTables, SimpleMappingsThroughString) {
	const struct {
		char32_t lower, upper;
	} up[] = {
		{ U'a', U'A' },
		{ 0x00FF, 0x0178 }, // y with diaeresis
		{ 0x0131, U'I' }, // dotless i
		{ 0x00DF, 0x00DF }, // sharp s has no simple upper case
		{ 0x01C6, 0x01C4 }, // dz with caron
		{ 0x1E943, 0x1E921 }, // last pair of the table
		{ 0x10428, 0x10400 }, // Deseret
		{ U'1', U'1' },
	};
	for (const auto &c : up) {
		EXPECT_EQ(String::chr(c.lower).to_upper()[0], c.upper) << std::hex << uint32_t(c.lower);
	}
	const struct {
		char32_t upper, lower;
	} down[] = {
		{ U'A', U'a' },
		{ 0x0130, U'i' }, // I with dot above
		{ 0x1E9E, 0x00DF }, // capital sharp s
		{ 0x01C5, 0x01C6 }, // title-case dz with caron
		{ 0x2126, 0x03C9 }, // ohm sign
		{ 0x1E921, 0x1E943 },
	};
	for (const auto &c : down) {
		EXPECT_EQ(String::chr(c.upper).to_lower()[0], c.lower) << std::hex << uint32_t(c.upper);
	}
}
