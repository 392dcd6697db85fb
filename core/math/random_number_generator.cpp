#include "core/math/random_number_generator.h"

#include "core/templates/vector.h"

RandomNumberGenerator::RandomNumberGenerator() {
	randbase.randomize();
}

int64_t RandomNumberGenerator::rand_weighted(const Vector<float> &p_weights) {
	return randbase.rand_weighted(p_weights);
}
