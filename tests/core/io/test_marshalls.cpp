#include "core/io/marshalls.h"

#include <gtest/gtest.h>

#include <vector>

TEST(Marshalls, LittleEndianAtAnyAlignment) {
	uint8_t buf[16] = {};
	EXPECT_EQ(encode_uint32(0x01020304, buf + 1), 4u);
	EXPECT_EQ(std::vector<uint8_t>(buf + 1, buf + 5), (std::vector<uint8_t>{ 4, 3, 2, 1 }));
	EXPECT_EQ(decode_uint32(buf + 1), 0x01020304u);

	EXPECT_EQ(encode_uint16(0xABCD, buf), 2u);
	EXPECT_EQ(buf[0], 0xCD);
	EXPECT_EQ(buf[1], 0xAB);
	EXPECT_EQ(decode_uint16(buf), 0xABCD);

	EXPECT_EQ(encode_float(1.0f, buf + 3), 4u);
	EXPECT_EQ(std::vector<uint8_t>(buf + 3, buf + 7), (std::vector<uint8_t>{ 0, 0, 0x80, 0x3F }));
	EXPECT_EQ(decode_float(buf + 3), 1.0f);

	EXPECT_EQ(encode_uint64(1, buf + 5), 8u);
	EXPECT_EQ(std::vector<uint8_t>(buf + 5, buf + 13), (std::vector<uint8_t>{ 1, 0, 0, 0, 0, 0, 0, 0 }));
	EXPECT_EQ(decode_uint64(buf + 5), 1u);
	encode_uint64(0xFEDCBA9876543210ull, buf + 7);
	EXPECT_EQ(decode_uint64(buf + 7), 0xFEDCBA9876543210ull);
}

TEST(Marshalls, CStrings) {
	uint8_t buf[8];
	memset(buf, 0xEE, sizeof(buf));
	EXPECT_EQ(encode_cstring("", buf), 1);
	EXPECT_EQ(buf[0], 0);
	EXPECT_EQ(buf[1], 0xEE);
	EXPECT_EQ(encode_cstring("abc", nullptr), 4);
	EXPECT_EQ(encode_cstring("abc", buf), 4);
	EXPECT_EQ(std::vector<uint8_t>(buf, buf + 5), (std::vector<uint8_t>{ 'a', 'b', 'c', 0, 0xEE }));
}
