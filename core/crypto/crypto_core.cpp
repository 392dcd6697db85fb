#include "core/crypto/crypto_core.h"

#include "core/error/error_macros.h"
#include "core/os/memory.h"
#include "core/os/os.h"
#include "core/string/ustring.h"

#include <mbedtls/aes.h>
#include <mbedtls/base64.h>
#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/md5.h>
#include <mbedtls/sha1.h>
#include <mbedtls/sha256.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <new>

// RandomGenerator

int CryptoCore::RandomGenerator::_entropy_poll(void *p_data, unsigned char *r_buffer, size_t p_len, size_t *r_len) {
	*r_len = 0;
	if (OS::get_singleton()) {
		const Error err = OS::get_singleton()->get_entropy(r_buffer, (int)p_len);
		ERR_FAIL_COND_V(err, MBEDTLS_ERR_ENTROPY_SOURCE_FAILED);
		*r_len = p_len;
		return 0;
	}
	// No OS object (tools and tests): read the system source directly.
	const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
	if (fd < 0) {
		return MBEDTLS_ERR_ENTROPY_SOURCE_FAILED;
	}
	size_t done = 0;
	while (done < p_len) {
		const ssize_t r = ::read(fd, r_buffer + done, p_len - done);
		if (r < 0 && errno == EINTR) {
			continue;
		}
		if (r <= 0) {
			::close(fd);
			return MBEDTLS_ERR_ENTROPY_SOURCE_FAILED;
		}
		done += size_t(r);
	}
	::close(fd);
	*r_len = done;
	return 0;
}

CryptoCore::RandomGenerator::RandomGenerator() {
	mbedtls_entropy_context *e = memnew(mbedtls_entropy_context);
	mbedtls_entropy_init(e);
	mbedtls_entropy_add_source(e, &_entropy_poll, nullptr, 256, MBEDTLS_ENTROPY_SOURCE_STRONG);
	entropy = e;
	mbedtls_ctr_drbg_context *c = memnew(mbedtls_ctr_drbg_context);
	mbedtls_ctr_drbg_init(c);
	ctx = c;
}

CryptoCore::RandomGenerator::~RandomGenerator() {
	mbedtls_ctr_drbg_free((mbedtls_ctr_drbg_context *)ctx);
	memdelete((mbedtls_ctr_drbg_context *)ctx);
	mbedtls_entropy_free((mbedtls_entropy_context *)entropy);
	memdelete((mbedtls_entropy_context *)entropy);
}

Error CryptoCore::RandomGenerator::init() {
	const int ret = mbedtls_ctr_drbg_seed((mbedtls_ctr_drbg_context *)ctx, mbedtls_entropy_func, (mbedtls_entropy_context *)entropy, nullptr, 0);
	if (ret) {
		ERR_FAIL_COND_V_MSG(ret, FAILED, vformat(" failed\n  ! mbedtls_ctr_drbg_seed returned an error %d.", ret));
	}
	return OK;
}

Error CryptoCore::RandomGenerator::get_random_bytes(uint8_t *r_buffer, size_t p_bytes) {
	ERR_FAIL_NULL_V(ctx, ERR_UNCONFIGURED);
	// The generator hands out at most MBEDTLS_CTR_DRBG_MAX_REQUEST bytes a call.
	size_t done = 0;
	while (done < p_bytes) {
		const size_t n = MIN(p_bytes - done, (size_t)MBEDTLS_CTR_DRBG_MAX_REQUEST);
		const int ret = mbedtls_ctr_drbg_random((mbedtls_ctr_drbg_context *)ctx, r_buffer + done, n);
		ERR_FAIL_COND_V_MSG(ret, FAILED, vformat("  failed\n  ! mbedtls_ctr_drbg_random returned an error %d.", ret));
		done += n;
	}
	return OK;
}

// MD5

CryptoCore::MD5Context::MD5Context() {
	ctx = memnew(mbedtls_md5_context);
	mbedtls_md5_init((mbedtls_md5_context *)ctx);
}

CryptoCore::MD5Context::~MD5Context() {
	mbedtls_md5_free((mbedtls_md5_context *)ctx);
	memdelete((mbedtls_md5_context *)ctx);
}

Error CryptoCore::MD5Context::start() {
	return mbedtls_md5_starts_ret((mbedtls_md5_context *)ctx) ? FAILED : OK;
}

Error CryptoCore::MD5Context::update(const uint8_t *p_src, size_t p_len) {
	return mbedtls_md5_update_ret((mbedtls_md5_context *)ctx, p_src, p_len) ? FAILED : OK;
}

Error CryptoCore::MD5Context::finish(unsigned char r_hash[16]) {
	return mbedtls_md5_finish_ret((mbedtls_md5_context *)ctx, r_hash) ? FAILED : OK;
}

// SHA-1

CryptoCore::SHA1Context::SHA1Context() {
	ctx = memnew(mbedtls_sha1_context);
	mbedtls_sha1_init((mbedtls_sha1_context *)ctx);
}

CryptoCore::SHA1Context::~SHA1Context() {
	mbedtls_sha1_free((mbedtls_sha1_context *)ctx);
	memdelete((mbedtls_sha1_context *)ctx);
}

Error CryptoCore::SHA1Context::start() {
	return mbedtls_sha1_starts_ret((mbedtls_sha1_context *)ctx) ? FAILED : OK;
}

Error CryptoCore::SHA1Context::update(const uint8_t *p_src, size_t p_len) {
	return mbedtls_sha1_update_ret((mbedtls_sha1_context *)ctx, p_src, p_len) ? FAILED : OK;
}

Error CryptoCore::SHA1Context::finish(unsigned char r_hash[20]) {
	return mbedtls_sha1_finish_ret((mbedtls_sha1_context *)ctx, r_hash) ? FAILED : OK;
}

// SHA-256

CryptoCore::SHA256Context::SHA256Context() {
	ctx = memnew(mbedtls_sha256_context);
	mbedtls_sha256_init((mbedtls_sha256_context *)ctx);
}

CryptoCore::SHA256Context::~SHA256Context() {
	mbedtls_sha256_free((mbedtls_sha256_context *)ctx);
	memdelete((mbedtls_sha256_context *)ctx);
}

Error CryptoCore::SHA256Context::start() {
	return mbedtls_sha256_starts_ret((mbedtls_sha256_context *)ctx, 0) ? FAILED : OK;
}

Error CryptoCore::SHA256Context::update(const uint8_t *p_src, size_t p_len) {
	return mbedtls_sha256_update_ret((mbedtls_sha256_context *)ctx, p_src, p_len) ? FAILED : OK;
}

Error CryptoCore::SHA256Context::finish(unsigned char r_hash[32]) {
	return mbedtls_sha256_finish_ret((mbedtls_sha256_context *)ctx, r_hash) ? FAILED : OK;
}

// AES

CryptoCore::AESContext::AESContext() {
	ctx = memnew(mbedtls_aes_context);
	mbedtls_aes_init((mbedtls_aes_context *)ctx);
}

CryptoCore::AESContext::~AESContext() {
	mbedtls_aes_free((mbedtls_aes_context *)ctx);
	memdelete((mbedtls_aes_context *)ctx);
}

namespace {

bool valid_aes_key(const uint8_t *p_key, size_t p_bits) {
	return p_key && (p_bits == 128 || p_bits == 192 || p_bits == 256);
}

} // namespace

Error CryptoCore::AESContext::set_encode_key(const uint8_t *p_key, size_t p_bits) {
	if (!valid_aes_key(p_key, p_bits)) {
		return FAILED;
	}
	return mbedtls_aes_setkey_enc((mbedtls_aes_context *)ctx, p_key, p_bits) ? FAILED : OK;
}

Error CryptoCore::AESContext::set_decode_key(const uint8_t *p_key, size_t p_bits) {
	if (!valid_aes_key(p_key, p_bits)) {
		return FAILED;
	}
	return mbedtls_aes_setkey_dec((mbedtls_aes_context *)ctx, p_key, p_bits) ? FAILED : OK;
}

Error CryptoCore::AESContext::encrypt_ecb(const uint8_t p_src[16], uint8_t r_dst[16]) {
	return mbedtls_aes_crypt_ecb((mbedtls_aes_context *)ctx, MBEDTLS_AES_ENCRYPT, p_src, r_dst) ? FAILED : OK;
}

Error CryptoCore::AESContext::decrypt_ecb(const uint8_t p_src[16], uint8_t r_dst[16]) {
	return mbedtls_aes_crypt_ecb((mbedtls_aes_context *)ctx, MBEDTLS_AES_DECRYPT, p_src, r_dst) ? FAILED : OK;
}

Error CryptoCore::AESContext::encrypt_cbc(size_t p_length, uint8_t r_iv[16], const uint8_t *p_src, uint8_t *r_dst) {
	if (!r_iv || p_length % 16) {
		return FAILED;
	}
	return mbedtls_aes_crypt_cbc((mbedtls_aes_context *)ctx, MBEDTLS_AES_ENCRYPT, p_length, r_iv, p_src, r_dst) ? FAILED : OK;
}

Error CryptoCore::AESContext::decrypt_cbc(size_t p_length, uint8_t r_iv[16], const uint8_t *p_src, uint8_t *r_dst) {
	if (!r_iv || p_length % 16) {
		return FAILED;
	}
	return mbedtls_aes_crypt_cbc((mbedtls_aes_context *)ctx, MBEDTLS_AES_DECRYPT, p_length, r_iv, p_src, r_dst) ? FAILED : OK;
}

Error CryptoCore::AESContext::encrypt_cfb(size_t p_length, uint8_t p_iv[16], const uint8_t *p_src, uint8_t *r_dst) {
	size_t iv_off = 0; // Whole blocks only: the offset starts at 0 for every call.
	return mbedtls_aes_crypt_cfb128((mbedtls_aes_context *)ctx, MBEDTLS_AES_ENCRYPT, p_length, &iv_off, p_iv, p_src, r_dst) ? FAILED : OK;
}

Error CryptoCore::AESContext::decrypt_cfb(size_t p_length, uint8_t p_iv[16], const uint8_t *p_src, uint8_t *r_dst) {
	size_t iv_off = 0;
	return mbedtls_aes_crypt_cfb128((mbedtls_aes_context *)ctx, MBEDTLS_AES_DECRYPT, p_length, &iv_off, p_iv, p_src, r_dst) ? FAILED : OK;
}

// One-shot helpers

Error CryptoCore::md5(const uint8_t *p_src, size_t p_src_len, unsigned char r_hash[16]) {
	return mbedtls_md5_ret(p_src, p_src_len, r_hash) ? FAILED : OK;
}

Error CryptoCore::sha1(const uint8_t *p_src, size_t p_src_len, unsigned char r_hash[20]) {
	return mbedtls_sha1_ret(p_src, p_src_len, r_hash) ? FAILED : OK;
}

Error CryptoCore::sha256(const uint8_t *p_src, size_t p_src_len, unsigned char r_hash[32]) {
	return mbedtls_sha256_ret(p_src, p_src_len, r_hash, 0) ? FAILED : OK;
}

Error CryptoCore::b64_encode(uint8_t *r_dst, size_t p_dst_len, size_t *r_len, const uint8_t *p_src, size_t p_src_len) {
	const int ret = mbedtls_base64_encode(r_dst, p_dst_len, r_len, p_src, p_src_len);
	return ret ? FAILED : OK;
}

String CryptoCore::b64_encode_str(const uint8_t *p_src, size_t p_src_len) {
	const size_t b64len = p_src_len / 3 * 4 + 4 + 1;
	Vector<uint8_t> b64buff;
	b64buff.resize(b64len);
	uint8_t *w64 = b64buff.ptrw();
	size_t strlen = 0;
	const int ret = b64_encode(&w64[0], b64len, &strlen, p_src, p_src_len);
	w64[strlen] = 0;
	return ret ? String() : String((const char *)&w64[0]);
}

Error CryptoCore::b64_decode(uint8_t *r_dst, size_t p_dst_len, size_t *r_len, const uint8_t *p_src, size_t p_src_len) {
	const int ret = mbedtls_base64_decode(r_dst, p_dst_len, r_len, p_src, p_src_len);
	return ret ? FAILED : OK;
}
