#pragma once

#include "core/crypto/hashing_context.h"
#include "core/crypto/tls_options.h"
#include "core/io/resource.h"
#include "core/io/resource_loader.h"
#include "core/io/resource_saver.h"
#include "core/object/ref_counted.h"

// A private or public key. The crypto module provides the implementation.
class CryptoKey : public Resource {
	GDCLASS(CryptoKey, Resource);

protected:
	static void _bind_methods();
	static CryptoKey *(*_create)(bool p_notify_postinitialize);

public:
	static CryptoKey *create(bool p_notify_postinitialize = true);
	static void set_create_func(CryptoKey *(*p_create)(bool)) { _create = p_create; }

	virtual Error load(const String &p_path, bool p_public_only = false) = 0;
	virtual Error save(const String &p_path, bool p_public_only = false) = 0;
	virtual String save_to_string(bool p_public_only = false) = 0;
	virtual Error load_from_string(const String &p_string_key, bool p_public_only = false) = 0;
	virtual bool is_public_only() const = 0;
};

// An X.509 certificate chain. The crypto module provides the implementation.
class X509Certificate : public Resource {
	GDCLASS(X509Certificate, Resource);

protected:
	static void _bind_methods();
	static X509Certificate *(*_create)(bool p_notify_postinitialize);

public:
	static X509Certificate *create(bool p_notify_postinitialize = true);
	static void set_create_func(X509Certificate *(*p_create)(bool)) { _create = p_create; }

	virtual Error load(const String &p_path) = 0;
	virtual Error load_from_memory(const uint8_t *p_buffer, int p_len) = 0;
	virtual Error save(const String &p_path) = 0;
	virtual String save_to_string() = 0;
	virtual Error load_from_string(const String &p_string) = 0;
};

// Incremental HMAC. The crypto module provides the implementation.
class HMACContext : public RefCounted {
	GDCLASS(HMACContext, RefCounted);

protected:
	static void _bind_methods();
	static HMACContext *(*_create)(bool p_notify_postinitialize);

public:
	static HMACContext *create(bool p_notify_postinitialize = true);
	static void set_create_func(HMACContext *(*p_create)(bool)) { _create = p_create; }

	virtual Error start(HashingContext::HashType p_hash_type, const Vector<uint8_t> &p_key) = 0;
	virtual Error update(const Vector<uint8_t> &p_data) = 0;
	virtual Vector<uint8_t> finish() = 0;
};

// Random bytes, keys, certificates, signatures and HMAC digests. The crypto
// module provides the implementation.
class Crypto : public RefCounted {
	GDCLASS(Crypto, RefCounted);

protected:
	static void _bind_methods();
	static Crypto *(*_create)(bool p_notify_postinitialize);
	static void (*_load_default_certificates)(const String &p_path);

public:
	static Crypto *create(bool p_notify_postinitialize = true);
	static void set_create_func(Crypto *(*p_create)(bool)) { _create = p_create; }
	static void set_load_default_certificates_func(void (*p_load)(const String &)) { _load_default_certificates = p_load; }
	static void load_default_certificates(const String &p_path);

	virtual Vector<uint8_t> generate_random_bytes(int p_bytes) = 0;
	virtual Ref<CryptoKey> generate_rsa(int p_bytes) = 0;
	virtual Ref<X509Certificate> generate_self_signed_certificate(Ref<CryptoKey> p_key, const String &p_issuer_name, const String &p_not_before, const String &p_not_after) = 0;

	virtual Vector<uint8_t> sign(HashingContext::HashType p_hash_type, const Vector<uint8_t> &p_hash, Ref<CryptoKey> p_key) = 0;
	virtual bool verify(HashingContext::HashType p_hash_type, const Vector<uint8_t> &p_hash, const Vector<uint8_t> &p_signature, Ref<CryptoKey> p_key) = 0;
	virtual Vector<uint8_t> encrypt(Ref<CryptoKey> p_key, const Vector<uint8_t> &p_plaintext) = 0;
	virtual Vector<uint8_t> decrypt(Ref<CryptoKey> p_key, const Vector<uint8_t> &p_ciphertext) = 0;

	Vector<uint8_t> hmac_digest(HashingContext::HashType p_hash_type, const Vector<uint8_t> &p_key, const Vector<uint8_t> &p_msg);

	// Compares without stopping early: the time depends only on the length.
	static bool constant_time_compare(const Vector<uint8_t> &p_trusted, const Vector<uint8_t> &p_received);
};

// Loads keys (".key", ".pub") and certificates (".crt").
class ResourceFormatLoaderCrypto : public ResourceFormatLoader {
	GDCLASS(ResourceFormatLoaderCrypto, ResourceFormatLoader);

public:
	Ref<Resource> load(const String &p_path, const String &p_original_path = "", Error *r_error = nullptr, bool p_use_sub_threads = false, float *r_progress = nullptr, CacheMode p_cache_mode = CACHE_MODE_REUSE) override;
	void get_recognized_extensions(List<String> *p_extensions) const override;
	bool handles_type(const String &p_type) const override;
	String get_resource_type(const String &p_path) const override;
	int64_t get_resource_uid(const String &p_path) const override { return -1; }
	bool has_custom_uid_support() const override { return true; }
};

// Saves keys and certificates.
class ResourceFormatSaverCrypto : public ResourceFormatSaver {
	GDCLASS(ResourceFormatSaverCrypto, ResourceFormatSaver);

public:
	Error save(const Ref<Resource> &p_resource, const String &p_path, uint32_t p_flags = 0) override;
	void get_recognized_extensions(const Ref<Resource> &p_resource, List<String> *p_extensions) const override;
	bool recognize(const Ref<Resource> &p_resource) const override;
};
