#include "core/crypto/aes_context.h"
#include "core/crypto/crypto_core.h"
#include "core/crypto/hashing_context.h"
#include "core/string/ustring.h"

#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"
#include "tests/core/object/object_test_common.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using io_test::bytes;


std::string hex(const Vector<uint8_t> &p_v) {
	static const char *digits = "0123456789abcdef";
	std::string s;
	for (int i = 0; i < p_v.size(); i++) {
		s += digits[p_v[i] >> 4];
		s += digits[p_v[i] & 15];
	}
	return s;
}

class ContextTest : public ::testing::Test {
protected:
	void SetUp() override {
		register_test_classes<>();
		ClassDB::register_class<HashingContext>();
		ClassDB::register_class<AESContext>();
	}
};

TEST_F(ContextTest, HashingKnownAnswersAndChunks) {
	struct Case {
		HashingContext::HashType type;
		const char *digest_of_abc;
	};
	const Case cases[] = {
		{ HashingContext::HASH_MD5, "900150983cd24fb0d6963f7d28e17f72" },
		{ HashingContext::HASH_SHA1, "a9993e364706816aba3e25717850c26c9cd0d89d" },
		{ HashingContext::HASH_SHA256, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad" },
	};
	QuietErrors quiet;
	for (const Case &c : cases) {
		Ref<HashingContext> h;
		h.instantiate();
		ASSERT_EQ(h->start(c.type), OK);
		EXPECT_EQ(h->start(c.type), ERR_ALREADY_IN_USE);
		ASSERT_EQ(h->update(bytes("a")), OK);
		EXPECT_EQ(h->update(Vector<uint8_t>()), FAILED); // Empty chunks are refused, the digest goes on.
		ASSERT_EQ(h->update(bytes("bc")), OK);
		EXPECT_EQ(hex(h->finish()), c.digest_of_abc);
		// Finished: it may start again.
		EXPECT_TRUE(h->finish().is_empty());
		EXPECT_EQ(h->update(bytes("x")), ERR_UNCONFIGURED);
		ASSERT_EQ(h->start(c.type), OK);
	}
	Ref<HashingContext> h;
	h.instantiate();
	EXPECT_EQ(h->start(HashingContext::HashType(3)), ERR_UNAVAILABLE);
}

TEST_F(ContextTest, AesCbcChainsAcrossUpdates) {
	const Vector<uint8_t> key = bytes(std::string(32, 'k'));
	const Vector<uint8_t> iv = bytes("0123456789abcdef");
	const Vector<uint8_t> plain = bytes(std::string("thirty-two bytes of plain text!!"));

	Ref<AESContext> one;
	one.instantiate();
	ASSERT_EQ(one->start(AESContext::MODE_CBC_ENCRYPT, key, iv), OK);
	const Vector<uint8_t> whole = one->update(plain);
	ASSERT_EQ(whole.size(), 32);
	one->finish();

	Ref<AESContext> two;
	two.instantiate();
	ASSERT_EQ(two->start(AESContext::MODE_CBC_ENCRYPT, key, iv), OK);
	const Vector<uint8_t> a = two->update(plain.slice(0, 16));
	EXPECT_EQ(two->get_iv_state(), a); // The last cipher block.
	Vector<uint8_t> joined = a;
	joined.append_array(two->update(plain.slice(16)));
	EXPECT_EQ(joined, whole);
	two->finish();

	ASSERT_EQ(two->start(AESContext::MODE_CBC_DECRYPT, key, iv), OK);
	EXPECT_EQ(two->update(whole), plain);
	EXPECT_TRUE(two->update(Vector<uint8_t>()).is_empty());
}

TEST_F(ContextTest, AesEcbAndRefusals) {
	QuietErrors quiet;
	ErrorCapture errors;
	const Vector<uint8_t> key16 = bytes(std::string(16, 'q'));
	const Vector<uint8_t> block = bytes("exactly16bytes!!");
	Ref<AESContext> aes;
	aes.instantiate();
	ASSERT_EQ(aes->start(AESContext::MODE_ECB_ENCRYPT, key16), OK);
	EXPECT_EQ(aes->start(AESContext::MODE_ECB_ENCRYPT, key16), ERR_ALREADY_IN_USE);
	const Vector<uint8_t> enc = aes->update(block);
	EXPECT_TRUE(aes->get_iv_state().is_empty());
	EXPECT_TRUE(aes->update(bytes("short")).is_empty());
	aes->finish();
	ASSERT_EQ(aes->start(AESContext::MODE_ECB_DECRYPT, key16), OK);
	EXPECT_EQ(aes->update(enc), block);
	aes->finish();

	errors.clear();
	EXPECT_EQ(aes->start(AESContext::MODE_ECB_ENCRYPT, bytes(std::string(24, 'k'))), ERR_INVALID_PARAMETER);
	EXPECT_TRUE(errors.has_report("AES key must be either 16 or 32 bytes"));
	EXPECT_EQ(aes->start(AESContext::MODE_CBC_ENCRYPT, key16, bytes("short iv")), ERR_INVALID_PARAMETER);
	EXPECT_EQ(aes->start(AESContext::MODE_MAX, key16), ERR_INVALID_PARAMETER);
	EXPECT_TRUE(aes->update(block).is_empty());
	EXPECT_TRUE(errors.has_report("AESContext not started. Call 'start' before calling 'update'."));
}

TEST(CryptoCoreChecks, KeyAndLengthChecks) {
	CryptoCore::AESContext ctx;
	const uint8_t key[32] = {};
	EXPECT_EQ(ctx.set_encode_key(key, 100), FAILED);
	EXPECT_EQ(ctx.set_decode_key(nullptr, 128), FAILED);
	EXPECT_EQ(ctx.set_encode_key(key, 192), OK);
	uint8_t iv[16] = {};
	uint8_t data[17] = {};
	EXPECT_EQ(ctx.encrypt_cbc(17, iv, data, data), FAILED);
	EXPECT_EQ(ctx.encrypt_cbc(16, iv, data, data), OK);
}

TEST(CryptoCoreChecks, Base64Text) {
	EXPECT_EQ(CryptoCore::b64_encode_str(nullptr, 0), "");
	const uint8_t two[] = { 'h', 'i' };
	EXPECT_EQ(CryptoCore::b64_encode_str(two, 2), "aGk=");
	const uint8_t six[] = { 'f', 'o', 'o', 'b', 'a', 'r' };
	EXPECT_EQ(CryptoCore::b64_encode_str(six, 6), "Zm9vYmFy");
}

} // namespace
