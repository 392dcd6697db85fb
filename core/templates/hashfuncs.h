#pragma once

// Hashing helpers shared by the hash containers and the hashers of every key type.

#include "core/typedefs.h"

#include <cmath>
#include <cstring>
#include <type_traits>

static constexpr uint32_t HASH_MURMUR3_SEED = 0x7F07C65;

// djb2 of a zero-terminated 8-bit text, over its unsigned bytes (hash * 33 + c).
static _FORCE_INLINE_ uint32_t hash_djb2(const char *p_cstr) {
	const unsigned char *chr = (const unsigned char *)p_cstr;
	uint32_t hash = 5381;
	uint32_t c = *chr++;
	while (c) {
		hash = ((hash << 5) + hash) + c; /* hash * 33 + c */
		c = *chr++;
	}
	return hash;
}

// (hash * 33) XOR byte over a buffer.
static _FORCE_INLINE_ uint32_t hash_djb2_buffer(const uint8_t *p_buff, int p_len, uint32_t p_prev = 5381) {
	uint32_t hash = p_prev;
	for (int i = 0; i < p_len; i++) {
		hash = ((hash << 5) + hash) ^ p_buff[i];
	}
	return hash;
}

static _FORCE_INLINE_ uint32_t hash_djb2_one_32(uint32_t p_in, uint32_t p_prev = 5381) {
	return ((p_prev << 5) + p_prev) ^ p_in;
}

static _FORCE_INLINE_ uint64_t hash_djb2_one_64(uint64_t p_in, uint64_t p_prev = 5381) {
	return ((p_prev << 5) + p_prev) ^ p_in;
}

// Thomas Wang's 64-bit to 32-bit integer hash.
static _FORCE_INLINE_ uint32_t hash_one_uint64(const uint64_t p_int) {
	uint64_t v = p_int;
	v = (~v) + (v << 18); // v = (v << 18) - v - 1;
	v = v ^ (v >> 31);
	v = v * 21; // v = (v + (v << 2)) + (v << 4);
	v = v ^ (v >> 11);
	v = v + (v << 6);
	v = v ^ (v >> 22);
	return uint32_t(v);
}

static _FORCE_INLINE_ uint32_t hash_rotl32(uint32_t x, int8_t r) {
	return (x << r) | (x >> (32 - r));
}

// MurmurHash3 32-bit finaliser.
static _FORCE_INLINE_ uint32_t hash_fmix32(uint32_t h) {
	h ^= h >> 16;
	h *= 0x85ebca6b;
	h ^= h >> 13;
	h *= 0xc2b2ae35;
	h ^= h >> 16;
	return h;
}

// One MurmurHash3 block step, mixing a 32-bit value into a running hash.
static _FORCE_INLINE_ uint32_t hash_murmur3_one_32(uint32_t p_in, uint32_t p_seed = HASH_MURMUR3_SEED) {
	p_in *= 0xcc9e2d51;
	p_in = hash_rotl32(p_in, 15);
	p_in *= 0x1b873593;

	p_seed ^= p_in;
	p_seed = hash_rotl32(p_seed, 13);
	p_seed = p_seed * 5 + 0xe6546b64;

	return p_seed;
}

// The low 32 bits first, then the high 32 bits.
static _FORCE_INLINE_ uint32_t hash_murmur3_one_64(uint64_t p_in, uint32_t p_seed = HASH_MURMUR3_SEED) {
	p_seed = hash_murmur3_one_32(uint32_t(p_in & 0xFFFFFFFF), p_seed);
	return hash_murmur3_one_32(uint32_t(p_in >> 32), p_seed);
}

// Negative zero hashes as zero and every NaN as the one quiet NaN.
static _FORCE_INLINE_ uint32_t hash_murmur3_one_float(float p_in, uint32_t p_seed = HASH_MURMUR3_SEED) {
	uint32_t bits;
	if (p_in == 0.0f) {
		bits = 0;
	} else if (std::isnan(p_in)) {
		bits = 0x7fc00000;
	} else {
		memcpy(&bits, &p_in, sizeof(bits));
	}
	return hash_murmur3_one_32(bits, p_seed);
}

static _FORCE_INLINE_ uint32_t hash_murmur3_one_double(double p_in, uint32_t p_seed = HASH_MURMUR3_SEED) {
	uint64_t bits;
	if (p_in == 0.0) {
		bits = 0;
	} else if (std::isnan(p_in)) {
		bits = 0x7ff8000000000000ull;
	} else {
		memcpy(&bits, &p_in, sizeof(bits));
	}
	return hash_murmur3_one_64(bits, p_seed);
}

static _FORCE_INLINE_ uint32_t hash_murmur3_one_real(real_t p_in, uint32_t p_seed = HASH_MURMUR3_SEED) {
	return hash_murmur3_one_float(p_in, p_seed);
}

// Seeded MurmurHash3 (x86, 32-bit) of a byte buffer.
static _FORCE_INLINE_ uint32_t hash_murmur3_buffer(const void *key, int length, const uint32_t seed = HASH_MURMUR3_SEED) {
	const uint8_t *data = (const uint8_t *)key;
	const int nblocks = length / 4;

	uint32_t h1 = seed;

	const uint32_t c1 = 0xcc9e2d51;
	const uint32_t c2 = 0x1b873593;

	for (int i = 0; i < nblocks; i++) {
		uint32_t k1;
		memcpy(&k1, data + i * 4, 4);

		k1 *= c1;
		k1 = hash_rotl32(k1, 15);
		k1 *= c2;

		h1 ^= k1;
		h1 = hash_rotl32(h1, 13);
		h1 = h1 * 5 + 0xe6546b64;
	}

	const uint8_t *tail = data + nblocks * 4;

	uint32_t k1 = 0;

	switch (length & 3) {
		case 3:
			k1 ^= uint32_t(tail[2]) << 16;
			[[fallthrough]];
		case 2:
			k1 ^= uint32_t(tail[1]) << 8;
			[[fallthrough]];
		case 1:
			k1 ^= tail[0];
			k1 *= c1;
			k1 = hash_rotl32(k1, 15);
			k1 *= c2;
			h1 ^= k1;
	}

	h1 ^= (uint32_t)length;
	return hash_fmix32(h1);
}

static _FORCE_INLINE_ uint64_t _hash_double_bits(double p_in) {
	uint64_t bits;
	if (p_in == 0.0) {
		bits = 0;
	} else if (std::isnan(p_in)) {
		bits = 0x7ff8000000000000ull;
	} else {
		memcpy(&bits, &p_in, sizeof(bits));
	}
	return bits;
}

static _FORCE_INLINE_ uint32_t hash_djb2_one_float(double p_in, uint32_t p_prev = 5381) {
	return ((p_prev << 5) + p_prev) + hash_one_uint64(_hash_double_bits(p_in));
}

static _FORCE_INLINE_ uint64_t hash_djb2_one_float_64(double p_in, uint64_t p_prev = 5381) {
	return ((p_prev << 5) + p_prev) + _hash_double_bits(p_in);
}

// Hashes of the keys of the hash containers. Types with a `hash()` member
// (String, StringName, NodePath, ...) use it.
struct HashMapHasherDefault {
	template <typename T>
	static _FORCE_INLINE_ uint32_t hash(const T *p_pointer) { return hash_one_uint64((uint64_t)(uintptr_t)p_pointer); }

	template <typename T>
	static _FORCE_INLINE_ auto hash(const T &p_value) -> decltype(uint32_t(p_value.hash())) { return p_value.hash(); }

	template <typename T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
	static _FORCE_INLINE_ uint32_t hash(const T p_enum) { return hash(static_cast<std::underlying_type_t<T>>(p_enum)); }

	static _FORCE_INLINE_ uint32_t hash(const char *p_cstr) { return hash_djb2(p_cstr); }
	static _FORCE_INLINE_ uint32_t hash(const wchar_t p_wchar) { return hash_fmix32(uint32_t(p_wchar)); }
	static _FORCE_INLINE_ uint32_t hash(const char16_t p_uchar) { return hash_fmix32(uint32_t(p_uchar)); }
	static _FORCE_INLINE_ uint32_t hash(const char32_t p_uchar) { return hash_fmix32(uint32_t(p_uchar)); }
	static _FORCE_INLINE_ uint32_t hash(const bool p_bool) { return hash_fmix32(uint32_t(p_bool)); }
	static _FORCE_INLINE_ uint32_t hash(const uint64_t p_int) { return hash_one_uint64(p_int); }
	static _FORCE_INLINE_ uint32_t hash(const int64_t p_int) { return hash_one_uint64(uint64_t(p_int)); }
	static _FORCE_INLINE_ uint32_t hash(const float p_float) { return hash_fmix32(hash_murmur3_one_float(p_float)); }
	static _FORCE_INLINE_ uint32_t hash(const double p_double) { return hash_fmix32(hash_murmur3_one_double(p_double)); }
	static _FORCE_INLINE_ uint32_t hash(const uint32_t p_int) { return hash_fmix32(p_int); }
	static _FORCE_INLINE_ uint32_t hash(const int32_t p_int) { return hash_fmix32(uint32_t(p_int)); }
	static _FORCE_INLINE_ uint32_t hash(const uint16_t p_int) { return hash_fmix32(uint32_t(p_int)); }
	static _FORCE_INLINE_ uint32_t hash(const int16_t p_int) { return hash_fmix32(uint32_t(p_int)); }
	static _FORCE_INLINE_ uint32_t hash(const uint8_t p_int) { return hash_fmix32(uint32_t(p_int)); }
	static _FORCE_INLINE_ uint32_t hash(const int8_t p_int) { return hash_fmix32(uint32_t(p_int)); }
	static _FORCE_INLINE_ uint32_t hash(const char p_int) { return hash_fmix32(uint32_t(p_int)); }
};

template <typename T>
struct HashMapComparatorDefault {
	static bool compare(const T &p_lhs, const T &p_rhs) {
		return p_lhs == p_rhs;
	}
};

// NaN keys are equal to each other.
template <>
struct HashMapComparatorDefault<float> {
	static bool compare(const float &p_lhs, const float &p_rhs) {
		return (p_lhs == p_rhs) || (std::isnan(p_lhs) && std::isnan(p_rhs));
	}
};

template <>
struct HashMapComparatorDefault<double> {
	static bool compare(const double &p_lhs, const double &p_rhs) {
		return (p_lhs == p_rhs) || (std::isnan(p_lhs) && std::isnan(p_rhs));
	}
};

// Table sizes of HashMap and HashSet: primes, each about twice the one before.
constexpr uint32_t HASH_TABLE_SIZE_MAX = 29;

inline constexpr uint32_t hash_table_size_primes[HASH_TABLE_SIZE_MAX] = {
	5u,
	13u,
	23u,
	47u,
	97u,
	193u,
	389u,
	769u,
	1543u,
	3079u,
	6151u,
	12289u,
	24593u,
	49157u,
	98317u,
	196613u,
	393241u,
	786433u,
	1572869u,
	3145739u,
	6291469u,
	12582917u,
	25165843u,
	50331653u,
	100663319u,
	201326611u,
	402653189u,
	805306457u,
	1610612741u,
};

// 2^64 / p rounded up, for the division-free remainder.
inline constexpr uint64_t hash_table_size_primes_inv[HASH_TABLE_SIZE_MAX] = {
	3689348814741910324ull,
	1418980313362273202ull,
	802032351030850071ull,
	392483916461905354ull,
	190172619316593316ull,
	95578984837873325ull,
	47420935922132524ull,
	23987963684927896ull,
	11955116055547344ull,
	5991147799191151ull,
	2998982941588287ull,
	1501077717772769ull,
	750081082979285ull,
	375261795343686ull,
	187625172388393ull,
	93822606204624ull,
	46909513691883ull,
	23456218233098ull,
	11728086747027ull,
	5864041509391ull,
	2932024948977ull,
	1466014921160ull,
	733007198436ull,
	366503839517ull,
	183251896093ull,
	91625960335ull,
	45812983922ull,
	22906489714ull,
	11453246088ull,
};

// n mod d, with c the reciprocal of d from hash_table_size_primes_inv.
static _FORCE_INLINE_ uint32_t fastmod(const uint32_t n, const uint64_t c, const uint32_t d) {
	const uint64_t lowbits = c * n;
	return (uint32_t)(((unsigned __int128)lowbits * d) >> 64);
}
