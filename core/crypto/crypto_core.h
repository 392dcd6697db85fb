#pragma once

// Hashing, AES and random bytes over Mbed TLS. The Mbed TLS contexts stay out
// of this header: each wrapper owns an opaque block allocated on creation.

#include "core/error/error_list.h"
#include "core/typedefs.h"

class String;

class CryptoCore {
public:
	class RandomGenerator {
		void *entropy = nullptr;
		void *ctx = nullptr;

		static int _entropy_poll(void *p_data, unsigned char *r_buffer, size_t p_len, size_t *r_len);

	public:
		// Seeds the CTR-DRBG generator from the system's entropy source.
		Error init();
		Error get_random_bytes(uint8_t *r_buffer, size_t p_bytes);

		RandomGenerator();
		~RandomGenerator();
	};

	class MD5Context {
		void *ctx = nullptr;

	public:
		Error start();
		Error update(const uint8_t *p_src, size_t p_len);
		Error finish(unsigned char r_hash[16]);

		MD5Context();
		~MD5Context();
	};

	class SHA1Context {
		void *ctx = nullptr;

	public:
		Error start();
		Error update(const uint8_t *p_src, size_t p_len);
		Error finish(unsigned char r_hash[20]);

		SHA1Context();
		~SHA1Context();
	};

	class SHA256Context {
		void *ctx = nullptr;

	public:
		Error start();
		Error update(const uint8_t *p_src, size_t p_len);
		Error finish(unsigned char r_hash[32]);

		SHA256Context();
		~SHA256Context();
	};

	class AESContext {
		void *ctx = nullptr;

	public:
		Error set_encode_key(const uint8_t *p_key, size_t p_bits);
		Error set_decode_key(const uint8_t *p_key, size_t p_bits);
		Error encrypt_ecb(const uint8_t p_src[16], uint8_t r_dst[16]);
		Error decrypt_ecb(const uint8_t p_src[16], uint8_t r_dst[16]);
		Error encrypt_cbc(size_t p_length, uint8_t r_iv[16], const uint8_t *p_src, uint8_t *r_dst);
		Error decrypt_cbc(size_t p_length, uint8_t r_iv[16], const uint8_t *p_src, uint8_t *r_dst);
		// CFB with 128-bit feedback; the vector is updated in place and the
		// destination may be the source.
		Error encrypt_cfb(size_t p_length, uint8_t p_iv[16], const uint8_t *p_src, uint8_t *r_dst);
		Error decrypt_cfb(size_t p_length, uint8_t p_iv[16], const uint8_t *p_src, uint8_t *r_dst);

		AESContext();
		~AESContext();
	};

	static Error md5(const uint8_t *p_src, size_t p_src_len, unsigned char r_hash[16]);
	static Error sha1(const uint8_t *p_src, size_t p_src_len, unsigned char r_hash[20]);
	static Error sha256(const uint8_t *p_src, size_t p_src_len, unsigned char r_hash[32]);

	// Base64 of the standard alphabet with padding; r_len receives the bytes
	// written (or, when the buffer is too small, the bytes needed).
	static Error b64_encode(uint8_t *r_dst, size_t p_dst_len, size_t *r_len, const uint8_t *p_src, size_t p_src_len);
	// Base64 of the bytes as text; empty on failure.
	static String b64_encode_str(const uint8_t *p_src, size_t p_src_len);
	static Error b64_decode(uint8_t *r_dst, size_t p_dst_len, size_t *r_len, const uint8_t *p_src, size_t p_src_len);
};
