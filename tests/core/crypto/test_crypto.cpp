#include "core/crypto/crypto.h"

#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"
#include "tests/core/object/object_test_common.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using io_test::bytes;


// A key that records how it was saved and loaded.
class RecordingKey : public CryptoKey {
	GDCLASS(RecordingKey, CryptoKey);

public:
	static inline String last_path;
	static inline int last_public = -1;
	bool public_only = false;

	Error load(const String &p_path, bool p_public_only) override {
		last_path = p_path;
		last_public = p_public_only;
		public_only = p_public_only;
		return ERR_FILE_NOT_FOUND;
	}
	Error save(const String &p_path, bool p_public_only) override {
		last_path = p_path;
		last_public = p_public_only;
		return OK;
	}
	String save_to_string(bool) override { return ""; }
	Error load_from_string(const String &, bool) override { return OK; }
	bool is_public_only() const override { return public_only; }

	static CryptoKey *create_recording(bool) { return memnew(RecordingKey); }
};

// XOR "MAC" standing in for the module's HMAC.
class XorHMAC : public HMACContext {
	GDCLASS(XorHMAC, HMACContext);
	uint8_t acc = 0;

public:
	Error start(HashingContext::HashType, const Vector<uint8_t> &p_key) override {
		for (int i = 0; i < p_key.size(); i++) {
			acc ^= p_key[i];
		}
		return OK;
	}
	Error update(const Vector<uint8_t> &p_data) override {
		for (int i = 0; i < p_data.size(); i++) {
			acc ^= p_data[i];
		}
		return OK;
	}
	Vector<uint8_t> finish() override {
		Vector<uint8_t> v;
		v.push_back(acc);
		return v;
	}
	static HMACContext *create_xor(bool) { return memnew(XorHMAC); }
};

class NoCrypto : public Crypto {
public:
	Vector<uint8_t> generate_random_bytes(int) override { return Vector<uint8_t>(); }
	Ref<CryptoKey> generate_rsa(int) override { return Ref<CryptoKey>(); }
	Ref<X509Certificate> generate_self_signed_certificate(Ref<CryptoKey>, const String &, const String &, const String &) override { return Ref<X509Certificate>(); }
	Vector<uint8_t> sign(HashingContext::HashType, const Vector<uint8_t> &, Ref<CryptoKey>) override { return Vector<uint8_t>(); }
	bool verify(HashingContext::HashType, const Vector<uint8_t> &, const Vector<uint8_t> &, Ref<CryptoKey>) override { return false; }
	Vector<uint8_t> encrypt(Ref<CryptoKey>, const Vector<uint8_t> &) override { return Vector<uint8_t>(); }
	Vector<uint8_t> decrypt(Ref<CryptoKey>, const Vector<uint8_t> &) override { return Vector<uint8_t>(); }
};

class CryptoTest : public ::testing::Test {
protected:
	void SetUp() override {
		register_test_classes<>();
		ClassDB::register_class<Resource>();
		ClassDB::register_abstract_class<CryptoKey>();
		ClassDB::register_abstract_class<X509Certificate>();
		ClassDB::register_abstract_class<HMACContext>();
		ClassDB::register_abstract_class<TLSOptions>();
		ClassDB::register_class<RecordingKey>();
		ClassDB::register_class<XorHMAC>();
	}
	void TearDown() override {
		CryptoKey::set_create_func(nullptr);
		HMACContext::set_create_func(nullptr);
	}
};

TEST_F(CryptoTest, ConstantTimeCompare) {
	struct Case {
		std::string a, b;
		bool equal;
	};
	const Case cases[] = {
		{ "", "", true },
		{ "abc", "abc", true },
		{ "abc", "abd", false },
		{ "abc", "abcd", false },
		{ "xbc", "abc", false },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(Crypto::constant_time_compare(bytes(c.a), bytes(c.b)), c.equal) << c.a << " " << c.b;
	}
}

TEST_F(CryptoTest, TLSOptionsModes) {
	Ref<TLSOptions> client = TLSOptions::client();
	EXPECT_FALSE(client->is_server());
	EXPECT_FALSE(client->is_unsafe_client());
	EXPECT_TRUE(client->get_trusted_ca_chain().is_null());
	EXPECT_EQ(client->get_common_name_override(), "");
	EXPECT_TRUE(TLSOptions::client_unsafe()->is_unsafe_client());
	Ref<CryptoKey> key = Ref<CryptoKey>(memnew(RecordingKey));
	Ref<TLSOptions> server = TLSOptions::server(key, Ref<X509Certificate>());
	EXPECT_TRUE(server->is_server());
	EXPECT_EQ(server->get_private_key(), key);
}

TEST_F(CryptoTest, FactoriesWithoutTheModule) {
	QuietErrors quiet;
	ErrorCapture errors;
	EXPECT_EQ(Crypto::create(), nullptr);
	EXPECT_TRUE(errors.has_report("Crypto is not available when the mbedtls module is disabled."));
	EXPECT_EQ(HMACContext::create(), nullptr);
	EXPECT_EQ(CryptoKey::create(), nullptr);
	EXPECT_EQ(X509Certificate::create(), nullptr);

	NoCrypto c;
	errors.clear();
	EXPECT_TRUE(c.hmac_digest(HashingContext::HASH_SHA256, bytes("k"), bytes("m")).is_empty());
	EXPECT_TRUE(errors.has_report("HMAC is not available without mbedtls module."));

	HMACContext::set_create_func(&XorHMAC::create_xor);
	const Vector<uint8_t> mac = c.hmac_digest(HashingContext::HASH_SHA256, bytes("\x01"), bytes("\x02\x04"));
	ASSERT_EQ(mac.size(), 1);
	EXPECT_EQ(mac[0], 7);
}

TEST_F(CryptoTest, KeyResources) {
	QuietErrors quiet;
	Ref<ResourceFormatLoaderCrypto> loader;
	loader.instantiate();
	Ref<ResourceFormatSaverCrypto> saver;
	saver.instantiate();
	EXPECT_TRUE(loader->load("/tmp/none.key").is_null());

	CryptoKey::set_create_func(&RecordingKey::create_recording);
	Ref<Resource> pub = loader->load("/tmp/a.PUB");
	ASSERT_TRUE(pub.is_valid()); // Returned although the load failed.
	EXPECT_EQ(RecordingKey::last_public, 1);
	EXPECT_EQ(loader->get_resource_type("x.pub"), "CryptoKey");
	EXPECT_EQ(loader->get_resource_type("x.crt"), "X509Certificate");
	EXPECT_EQ(loader->get_resource_type("x.txt"), "");

	// A .key path asks for a full save, also of a public-only key, which
	// the saver offers only as pub.
	EXPECT_EQ(saver->save(pub, "/tmp/b.key"), OK);
	EXPECT_EQ(RecordingKey::last_public, 0);
	EXPECT_EQ(saver->save(pub, "/tmp/b.pub"), OK);
	EXPECT_EQ(RecordingKey::last_public, 1);
	List<String> exts;
	saver->get_recognized_extensions(pub, &exts);
	ASSERT_EQ(exts.size(), 1);
	EXPECT_EQ(exts.front()->get(), "pub");
	EXPECT_EQ(saver->save(Ref<Resource>(memnew(Resource)), "/tmp/c.key"), ERR_INVALID_PARAMETER);
}

} // namespace
