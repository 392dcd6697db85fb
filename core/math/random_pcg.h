#pragma once

#include "core/typedefs.h"

#include <cmath>
#include <cstdint>

template <typename T>
class Vector;

// Minimal PCG32 (XSH-RR output, 64-bit LCG state).
struct pcg32_random_t {
	uint64_t state;
	uint64_t inc;
};

constexpr uint32_t pcg32_random_r(pcg32_random_t *p_rng) {
	const uint64_t oldstate = p_rng->state;
	p_rng->state = oldstate * 6364136223846793005ULL + p_rng->inc;
	const uint32_t xorshifted = (uint32_t)(((oldstate >> 18u) ^ oldstate) >> 27u);
	const uint32_t rot = (uint32_t)(oldstate >> 59u);
	return (xorshifted >> rot) | (xorshifted << ((0u - rot) & 31u));
}

constexpr void pcg32_srandom_r(pcg32_random_t *p_rng, uint64_t p_initstate, uint64_t p_initseq) {
	p_rng->state = 0U;
	p_rng->inc = (p_initseq << 1u) | 1u;
	pcg32_random_r(p_rng);
	p_rng->state += p_initstate;
	pcg32_random_r(p_rng);
}

// Unbiased draw in [0, bound). A zero bound draws once and gives 0, as the
// target's integer division by zero does.
inline uint32_t pcg32_boundedrand_r(pcg32_random_t *p_rng, uint32_t p_bound) {
	if (unlikely(p_bound == 0)) {
		pcg32_random_r(p_rng);
		return 0;
	}
	const uint32_t threshold = (0u - p_bound) % p_bound;
	for (;;) {
		const uint32_t r = pcg32_random_r(p_rng);
		if (r >= threshold) {
			return r % p_bound;
		}
	}
}

// Seedable pseudo-random generator over one PCG32 stream. Not synchronised.
class RandomPCG {
	pcg32_random_t pcg = { 0, 0 };
	uint64_t current_seed = 0; // The value last passed to seed().
	uint64_t current_inc = 0;

	static _FORCE_INLINE_ int _clz32(uint32_t p_value) {
		return p_value == 0 ? 32 : __builtin_clz(p_value);
	}

public:
	static constexpr uint64_t DEFAULT_SEED = 12047754176567800795U;
	static constexpr uint64_t DEFAULT_INC = 1442695040888963407U;

	// Constant-initialised, so a generator with static storage is ready
	// before any other static initialiser runs.
	constexpr RandomPCG(uint64_t p_seed = DEFAULT_SEED, uint64_t p_inc = DEFAULT_INC) :
			current_inc(p_inc) {
		seed(p_seed);
	}

	constexpr void seed(uint64_t p_seed) {
		current_seed = p_seed;
		pcg32_srandom_r(&pcg, current_seed, current_inc);
	}
	_FORCE_INLINE_ uint64_t get_seed() { return current_seed; }

	_FORCE_INLINE_ void set_state(uint64_t p_state) { pcg.state = p_state; }
	_FORCE_INLINE_ uint64_t get_state() const { return pcg.state; }

	void randomize();
	_FORCE_INLINE_ uint32_t rand() {
		return pcg32_random_r(&pcg);
	}
	_FORCE_INLINE_ uint32_t rand(uint32_t p_bounds) {
		return pcg32_boundedrand_r(&pcg, p_bounds);
	}

	int64_t rand_weighted(const Vector<float> &p_weights);

	// [0, 1]: the exponent follows the leading zeros of a first draw, the
	// mantissa comes from a second one.
	_FORCE_INLINE_ double randd() {
		const uint32_t proto_exp_offset = rand();
		if (unlikely(proto_exp_offset == 0)) {
			return 0;
		}
		const uint64_t hi = rand();
		const uint64_t lo = rand();
		const uint64_t significand = (hi << 32) | lo | 0x8000000000000001U;
		return std::ldexp((double)significand, -64 - _clz32(proto_exp_offset));
	}
	_FORCE_INLINE_ float randf() {
		const uint32_t proto_exp_offset = rand();
		if (unlikely(proto_exp_offset == 0)) {
			return 0;
		}
		const uint32_t significand = rand() | 0x80000001U;
		return std::ldexp((float)significand, -32 - _clz32(proto_exp_offset));
	}

	double randfn(double p_mean, double p_deviation);
	float randfn(float p_mean, float p_deviation);

	_FORCE_INLINE_ double random(double p_from, double p_to) {
		return randd() * (p_to - p_from) + p_from;
	}
	_FORCE_INLINE_ float random(float p_from, float p_to) {
		return randf() * (p_to - p_from) + p_from;
	}
	int random(int p_from, int p_to);
};
