#pragma once

#include "core/object/ref_counted.h"
#include "core/variant/type_info.h"
#include "core/variant/variant.h"

// An MD5, SHA-1 or SHA-256 digest of data fed in chunks.
class HashingContext : public RefCounted {
	GDCLASS(HashingContext, RefCounted);

public:
	enum HashType : int {
		HASH_MD5,
		HASH_SHA1,
		HASH_SHA256
	};

private:
	void *ctx = nullptr;
	HashType type = HASH_MD5;

protected:
	static void _bind_methods();
	void _create_ctx(HashType p_type);
	void _delete_ctx();

public:
	Error start(HashType p_type);
	Error update(const Vector<uint8_t> &p_chunk);
	// Feeds raw bytes; the same checks as update.
	Error update_bytes(const uint8_t *p_data, size_t p_len);
	Vector<uint8_t> finish();

	HashingContext() {}
	~HashingContext() override;
};

VARIANT_ENUM_CAST(HashingContext::HashType);
