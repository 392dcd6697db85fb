#include "core/math/math_funcs.h"

#include "core/error/error_macros.h"
#include "core/math/random_pcg.h"
#include "core/os/mutex.h"

// The process-wide generator. Callers on several threads share it, so every
// draw takes the lock.
static RandomPCG default_rand(RandomPCG::DEFAULT_SEED, RandomPCG::DEFAULT_INC);
static BinaryMutex default_rand_mutex;

int Math::step_decimals(double p_step) {
	static const int maxn = 10;
	static const double sd[maxn] = {
		0.9999,
		0.09999,
		0.009999,
		0.0009999,
		0.00009999,
		0.000009999,
		0.0000009999,
		0.00000009999,
		0.000000009999,
		0.0000000009999
	};

	double abs = Math::abs(p_step);
	// Truncation to a 32-bit integer saturates out of range (NaN gives 0).
	double decs = abs - (double)Math::float_to_int32(abs);
	for (int i = 0; i < maxn; i++) {
		if (decs >= sd[i]) {
			return i;
		}
	}

	return 0;
}

// For editor ranges: a zero (or tiny) step keeps every decimal that number
// formatting can write.
int Math::range_step_decimals(double p_step) {
	if (p_step < 0.0000000000001) {
		return 16;
	}
	return step_decimals(p_step);
}

double Math::ease(double p_x, double p_c) {
	if (p_x < 0) {
		p_x = 0;
	} else if (p_x > 1.0) {
		p_x = 1.0;
	}
	if (p_c > 0) {
		if (p_c < 1.0) {
			return 1.0 - Math::pow(1.0 - p_x, 1.0 / p_c);
		} else {
			return Math::pow(p_x, p_c);
		}
	} else if (p_c < 0) {
		// Ease in and out.
		if (p_x < 0.5) {
			return Math::pow(p_x * 2.0, -p_c) * 0.5;
		} else {
			return (1.0 - Math::pow(1.0 - (p_x - 0.5) * 2.0, -p_c)) * 0.5 + 0.5;
		}
	} else {
		return 0;
	}
}

double Math::snapped(double p_value, double p_step) {
	if (p_step != 0) {
		p_value = Math::floor(p_value / p_step + 0.5) * p_step;
	}
	return p_value;
}

uint32_t Math::larger_prime(uint32_t p_val) {
	static const uint32_t primes[] = {
		5,
		13,
		23,
		47,
		97,
		193,
		389,
		769,
		1543,
		3079,
		6151,
		12289,
		24593,
		49157,
		98317,
		196613,
		393241,
		786433,
		1572869,
		3145739,
		6291469,
		12582917,
		25165843,
		50331653,
		100663319,
		201326611,
		402653189,
		805306457,
		1610612741,
		0,
	};

	int idx = 0;
	while (true) {
		ERR_FAIL_COND_V(primes[idx] == 0, 0);
		if (primes[idx] > p_val) {
			return primes[idx];
		}
		idx++;
	}
}

void Math::seed(uint64_t p_seed) {
	MutexLock lock(default_rand_mutex);
	default_rand.seed(p_seed);
}

void Math::randomize() {
	MutexLock lock(default_rand_mutex);
	default_rand.randomize();
}

uint32_t Math::rand() {
	MutexLock lock(default_rand_mutex);
	return default_rand.rand();
}

// The same seed always gives the same number; the value is written back
// unchanged.
uint32_t Math::rand_from_seed(uint64_t *p_seed) {
	RandomPCG rng = RandomPCG(*p_seed, RandomPCG::DEFAULT_INC);
	uint32_t r = rng.rand();
	*p_seed = rng.get_seed();
	return r;
}

double Math::randd() {
	return (double)Math::rand() / 4294967296.0;
}

float Math::randf() {
	return (float)Math::rand() / 4294967296.0f;
}

double Math::randfn(double p_mean, double p_deviation) {
	MutexLock lock(default_rand_mutex);
	return default_rand.randfn(p_mean, p_deviation);
}

double Math::random(double p_from, double p_to) {
	MutexLock lock(default_rand_mutex);
	return default_rand.random(p_from, p_to);
}

float Math::random(float p_from, float p_to) {
	MutexLock lock(default_rand_mutex);
	return default_rand.random(p_from, p_to);
}

int Math::random(int p_from, int p_to) {
	MutexLock lock(default_rand_mutex);
	return default_rand.random(p_from, p_to);
}
