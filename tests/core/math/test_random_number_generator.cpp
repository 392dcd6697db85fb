#include "core/math/random_number_generator.h"

#include "core/templates/vector.h"

#include <gtest/gtest.h>

TEST(RandomNumberGenerator, ForwardsToItsGenerator) {
	Ref<RandomNumberGenerator> rng;
	rng.instantiate();
	rng->set_seed(1234);
	EXPECT_EQ(rng->get_seed(), 1234u);
	RandomPCG ref(1234);
	EXPECT_EQ(rng->get_state(), ref.get_state());
	EXPECT_EQ(rng->randi(), ref.rand());
	EXPECT_EQ(rng->randf(), ref.randf());
	EXPECT_EQ(rng->randf_range(-2.0f, 5.0f), ref.random(-2.0f, 5.0f));
	EXPECT_EQ(rng->randi_range(10, 1), ref.random(10, 1));
	EXPECT_EQ(rng->randfn(1.0f, 2.0f), ref.randfn(1.0f, 2.0f));
	Vector<float> w;
	w.push_back(1);
	w.push_back(3);
	EXPECT_EQ(rng->rand_weighted(w), ref.rand_weighted(w));

	const uint64_t state = rng->get_state();
	const uint32_t a = rng->randi();
	rng->set_state(state);
	EXPECT_EQ(rng->randi(), a);
	EXPECT_EQ(rng->get_seed(), 1234u);

	// A seed of 2^63 or more keeps its bits.
	rng->set_seed(0x8000000000000001ull);
	EXPECT_EQ((int64_t)rng->get_seed(), INT64_MIN + 1);
}

TEST(RandomNumberGenerator, NewGeneratorsStartFromTheClock) {
	Ref<RandomNumberGenerator> a;
	a.instantiate();
	EXPECT_NE(a->get_seed(), RandomPCG::DEFAULT_SEED);
}
