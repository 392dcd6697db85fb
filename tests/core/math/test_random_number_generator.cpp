#include "core/math/random_number_generator.h"

#include "core/object/class_db.h"
#include "core/string/string_name.h"
#include "core/templates/vector.h"
#include "core/variant/variant.h"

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

TEST(RandomNumberGenerator, ScriptInterfaceCallsThroughTheClassDatabase) {
	StringName::setup();
	ClassDB::register_class<RandomNumberGenerator>();
	Ref<RandomNumberGenerator> rng;
	rng.instantiate();

	// A seed of 2^63 or more crosses as a negative integer with the same bits.
	const Variant big_seed = int64_t(-2);
	const Variant *args[] = { &big_seed };
	Callable::CallError ce;
	rng->callp("set_seed", args, 1, ce);
	ASSERT_EQ(ce.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(rng->get_seed(), uint64_t(-2));
	EXPECT_EQ(int64_t(rng->get("seed")), int64_t(-2));

	RandomNumberGenerator direct;
	direct.set_seed(uint64_t(-2));
	EXPECT_EQ(int64_t(rng->callp("randi", nullptr, 0, ce)), int64_t(direct.randi()));
	// randfn's defaults are mean 0 and deviation 1.
	EXPECT_EQ(float(rng->callp("randfn", nullptr, 0, ce)), direct.randfn());
	ASSERT_EQ(ce.error, Callable::CallError::CALL_OK);

	bool valid = false;
	EXPECT_EQ(ClassDB::class_get_default_property_value("RandomNumberGenerator", "seed", &valid), Variant(0));
	EXPECT_TRUE(valid);
	EXPECT_TRUE(ClassDB::has_method("RandomNumberGenerator", "rand_weighted"));
}
