#include "core/crypto/aes_context.h"

#include "core/error/error_macros.h"
#include "core/object/class_db.h"

Error AESContext::start(Mode p_mode, const Vector<uint8_t> &p_key, const Vector<uint8_t> &p_iv) {
	ERR_FAIL_COND_V_MSG(mode != MODE_MAX, ERR_ALREADY_IN_USE, "AESContext already started. Call 'finish' before starting a new one.");
	ERR_FAIL_COND_V_MSG(p_mode < 0 || p_mode >= MODE_MAX, ERR_INVALID_PARAMETER, "Invalid mode requested.");
	const int key_bits = p_key.size() << 3;
	ERR_FAIL_COND_V_MSG(key_bits != 128 && key_bits != 256, ERR_INVALID_PARAMETER, "AES key must be either 16 or 32 bytes");
	if (p_mode == MODE_CBC_ENCRYPT || p_mode == MODE_CBC_DECRYPT) {
		ERR_FAIL_COND_V_MSG(p_iv.size() != 16, ERR_INVALID_PARAMETER, "The initialization vector (IV) must be exactly 16 bytes.");
		iv = p_iv;
	}
	Error err;
	if (p_mode == MODE_CBC_ENCRYPT || p_mode == MODE_ECB_ENCRYPT) {
		err = ctx.set_encode_key(p_key.ptr(), key_bits);
	} else {
		err = ctx.set_decode_key(p_key.ptr(), key_bits);
	}
	if (err != OK) {
		iv.clear();
		return err;
	}
	mode = p_mode;
	return OK;
}

Error AESContext::update_bytes(const uint8_t *p_src, int p_len, uint8_t *r_dst) {
	ERR_FAIL_COND_V_MSG(mode < 0 || mode >= MODE_MAX, ERR_UNCONFIGURED, "AESContext not started. Call 'start' before calling 'update'.");
	ERR_FAIL_COND_V_MSG(p_len < 0 || p_len % 16, ERR_INVALID_PARAMETER, "The number of bytes to be encrypted must be multiple of 16. Add padding if needed");

	switch (mode) {
		case MODE_ECB_ENCRYPT: {
			for (int i = 0; i < p_len; i += 16) {
				const Error err = ctx.encrypt_ecb(p_src + i, r_dst + i);
				ERR_FAIL_COND_V(err != OK, err);
			}
		} break;
		case MODE_ECB_DECRYPT: {
			for (int i = 0; i < p_len; i += 16) {
				const Error err = ctx.decrypt_ecb(p_src + i, r_dst + i);
				ERR_FAIL_COND_V(err != OK, err);
			}
		} break;
		case MODE_CBC_ENCRYPT: {
			const Error err = ctx.encrypt_cbc(p_len, iv.ptrw(), p_src, r_dst);
			ERR_FAIL_COND_V(err != OK, err);
		} break;
		case MODE_CBC_DECRYPT: {
			const Error err = ctx.decrypt_cbc(p_len, iv.ptrw(), p_src, r_dst);
			ERR_FAIL_COND_V(err != OK, err);
		} break;
		default:
			ERR_FAIL_V_MSG(ERR_BUG, "Bug!");
	}
	return OK;
}

Vector<uint8_t> AESContext::update(const Vector<uint8_t> &p_src) {
	ERR_FAIL_COND_V_MSG(mode < 0 || mode >= MODE_MAX, Vector<uint8_t>(), "AESContext not started. Call 'start' before calling 'update'.");
	const int len = p_src.size();
	ERR_FAIL_COND_V_MSG(len % 16, Vector<uint8_t>(), "The number of bytes to be encrypted must be multiple of 16. Add padding if needed");
	Vector<uint8_t> out;
	if (len == 0) {
		return out;
	}
	out.resize(len);
	const Error err = update_bytes(p_src.ptr(), len, out.ptrw());
	ERR_FAIL_COND_V(err != OK, Vector<uint8_t>());
	return out;
}

Vector<uint8_t> AESContext::get_iv_state() {
	ERR_FAIL_COND_V_MSG(mode != MODE_CBC_ENCRYPT && mode != MODE_CBC_DECRYPT, Vector<uint8_t>(), "Calling 'get_iv_state' only makes sense when the context is started in CBC mode.");
	Vector<uint8_t> out;
	out.append_array(iv);
	return out;
}

void AESContext::finish() {
	mode = MODE_MAX;
	iv.clear();
}

void AESContext::_bind_methods() {
	ClassDB::bind_method(D_METHOD("start", "mode", "key", "iv"), &AESContext::start, DEFVAL(Vector<uint8_t>()));
	ClassDB::bind_method(D_METHOD("update", "src"), &AESContext::update);
	ClassDB::bind_method(D_METHOD("get_iv_state"), &AESContext::get_iv_state);
	ClassDB::bind_method(D_METHOD("finish"), &AESContext::finish);
	BIND_ENUM_CONSTANT(MODE_ECB_ENCRYPT);
	BIND_ENUM_CONSTANT(MODE_ECB_DECRYPT);
	BIND_ENUM_CONSTANT(MODE_CBC_ENCRYPT);
	BIND_ENUM_CONSTANT(MODE_CBC_DECRYPT);
	BIND_ENUM_CONSTANT(MODE_MAX);
}
