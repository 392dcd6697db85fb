#include "core/crypto/crypto_core.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string hex(const uint8_t *p_data, size_t p_len) {
	static const char digits[] = "0123456789abcdef";
	std::string s;
	for (size_t i = 0; i < p_len; i++) {
		s += digits[p_data[i] >> 4];
		s += digits[p_data[i] & 0xF];
	}
	return s;
}

std::vector<uint8_t> unhex(const std::string &p_hex) {
	std::vector<uint8_t> out;
	for (size_t i = 0; i + 1 < p_hex.size(); i += 2) {
		out.push_back((uint8_t)std::stoi(p_hex.substr(i, 2), nullptr, 16));
	}
	return out;
}

} // namespace

TEST(CryptoCore, Digests) {
	const uint8_t abc[] = { 'a', 'b', 'c' };
	uint8_t md5[16], sha1[20], sha256[32];
	ASSERT_EQ(CryptoCore::md5(abc, 3, md5), OK);
	EXPECT_EQ(hex(md5, 16), "900150983cd24fb0d6963f7d28e17f72");
	ASSERT_EQ(CryptoCore::sha1(abc, 3, sha1), OK);
	EXPECT_EQ(hex(sha1, 20), "a9993e364706816aba3e25717850c26c9cd0d89d");
	ASSERT_EQ(CryptoCore::sha256(abc, 3, sha256), OK);
	EXPECT_EQ(hex(sha256, 32), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

	// Streaming in pieces gives the same digest.
	CryptoCore::MD5Context ctx;
	ctx.start();
	ctx.update(abc, 1);
	ctx.update(abc + 1, 2);
	uint8_t md5b[16];
	ctx.finish(md5b);
	EXPECT_EQ(hex(md5b, 16), hex(md5, 16));
}

TEST(CryptoCore, AesCfb128KnownAnswer) {
	// AES-256 CFB128, first block of the published test vectors.
	const std::vector<uint8_t> key = unhex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
	std::vector<uint8_t> iv = unhex("000102030405060708090a0b0c0d0e0f");
	std::vector<uint8_t> data = unhex("6bc1bee22e409f96e93d7e117393172a");

	CryptoCore::AESContext ctx;
	ASSERT_EQ(ctx.set_encode_key(key.data(), 256), OK);
	ASSERT_EQ(ctx.encrypt_cfb(16, iv.data(), data.data(), data.data()), OK);
	EXPECT_EQ(hex(data.data(), 16), "dc7e84bfda79164b7ecd8486985d3860");

	std::vector<uint8_t> iv2 = unhex("000102030405060708090a0b0c0d0e0f");
	ASSERT_EQ(ctx.decrypt_cfb(16, iv2.data(), data.data(), data.data()), OK);
	EXPECT_EQ(hex(data.data(), 16), "6bc1bee22e409f96e93d7e117393172a");
}

TEST(CryptoCore, RandomBytesDiffer) {
	CryptoCore::RandomGenerator rng;
	ASSERT_EQ(rng.init(), OK);
	uint8_t a[32] = {}, b[32] = {};
	ASSERT_EQ(rng.get_random_bytes(a, 32), OK);
	ASSERT_EQ(rng.get_random_bytes(b, 32), OK);
	EXPECT_NE(memcmp(a, b, 32), 0);
	// Requests beyond the generator's per-call limit are split.
	std::vector<uint8_t> big(5000);
	EXPECT_EQ(rng.get_random_bytes(big.data(), big.size()), OK);
}
