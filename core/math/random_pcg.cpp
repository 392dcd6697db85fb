#include "core/math/random_pcg.h"

#include "core/error/error_macros.h"
#include "core/os/os.h"
#include "core/templates/vector.h"

#include <chrono>

void RandomPCG::randomize() {
	// The clock is read before the ticks.
	uint64_t unix_time;
	uint64_t ticks;
	const OS *os = OS::get_singleton();
	if (os) {
		unix_time = (uint64_t)os->get_unix_time();
		ticks = os->get_ticks_usec();
	} else {
		// Before the OS layer exists (tools, tests): the C++ clocks.
		unix_time = (uint64_t)std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
		ticks = (uint64_t)std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
	}
	seed((unix_time + ticks) * pcg.state + DEFAULT_INC);
}

double RandomPCG::randfn(double p_mean, double p_deviation) {
	double u = randd();
	if (u < 0.00001) {
		u += 0.00001;
	}
	const double v = randd();
	return p_mean + p_deviation * (std::cos(6.283185307179586 * v) * std::sqrt(-2.0 * std::log(u)));
}

float RandomPCG::randfn(float p_mean, float p_deviation) {
	float u = randf();
	if ((double)u < 0.00001) {
		u = (float)((double)u + 0.00001);
	}
	const float v = randf();
	const float c = std::cos(6.2831855f * v);
	const float l = std::log(u);
	return (float)((double)p_mean + (double)p_deviation * ((double)c * std::sqrt(-2.0 * (double)l)));
}

int RandomPCG::random(int p_from, int p_to) {
	if (p_from == p_to) {
		return p_from;
	}
	const int low = p_from < p_to ? p_from : p_to;
	const int high = p_from < p_to ? p_to : p_from;
	const uint32_t span = (uint32_t)high - (uint32_t)low;
	if (span + 1u == 0u) {
		// The whole 32-bit range.
		return (int)((uint32_t)low + rand());
	}
	return (int)((uint32_t)low + rand(span + 1u));
}

int64_t RandomPCG::rand_weighted(const Vector<float> &p_weights) {
	ERR_FAIL_COND_V_MSG(p_weights.is_empty(), -1, "Weights array is empty.");

	const int64_t weights_size = p_weights.size();
	const float *weights = p_weights.ptr();
	float weights_sum = 0.0f;
	for (int64_t i = 0; i < weights_size; ++i) {
		weights_sum += weights[i];
	}

	float remaining_distance = randf() * weights_sum;
	for (int64_t i = 0; i < weights_size; ++i) {
		remaining_distance -= weights[i];
		if (remaining_distance < 0) {
			return i;
		}
	}

	// Rounding or a non-positive sum: the last index with a positive weight.
	for (int64_t i = weights_size - 1; i >= 0; --i) {
		if (weights[i] > 0) {
			return i;
		}
	}
	return -1;
}
