#pragma once

#include "core/crypto/crypto_core.h"
#include "core/object/ref_counted.h"
#include "core/variant/type_info.h"
#include "core/variant/variant.h"

// AES in ECB or CBC mode over byte arrays; CBC keeps its chaining value
// between updates.
class AESContext : public RefCounted {
	GDCLASS(AESContext, RefCounted);

public:
	enum Mode : int {
		MODE_ECB_ENCRYPT,
		MODE_ECB_DECRYPT,
		MODE_CBC_ENCRYPT,
		MODE_CBC_DECRYPT,
		MODE_MAX
	};

private:
	Mode mode = MODE_MAX;
	CryptoCore::AESContext ctx;
	Vector<uint8_t> iv;

protected:
	static void _bind_methods();

public:
	Error start(Mode p_mode, const Vector<uint8_t> &p_key, const Vector<uint8_t> &p_iv = Vector<uint8_t>());
	Vector<uint8_t> update(const Vector<uint8_t> &p_src);
	// Processes p_len bytes (a multiple of 16) into r_dst without allocating.
	Error update_bytes(const uint8_t *p_src, int p_len, uint8_t *r_dst);
	Vector<uint8_t> get_iv_state();
	void finish();

	AESContext() {}
};

VARIANT_ENUM_CAST(AESContext::Mode);
