#include "core/math/random_pcg.h"

#include "core/templates/vector.h"
#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

Vector<float> weights(std::initializer_list<float> p_values) {
	Vector<float> v;
	for (float f : p_values) {
		v.push_back(f);
	}
	return v;
}

} // namespace

TEST(RandomPCG, PublishedPcg32Stream) {
	// The reference output of PCG32 for initstate 42, initseq 54.
	RandomPCG rng(42, 54);
	const uint32_t expected[] = { 0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu };
	for (uint32_t e : expected) {
		EXPECT_EQ(rng.rand(), e);
	}
}

TEST(RandomPCG, DefaultSeedStream) {
	RandomPCG rng;
	EXPECT_EQ(rng.get_seed(), 12047754176567800795ull);
	const uint32_t expected[] = { 3161026589u, 2668139190u, 4134715227u, 4204663500u, 1099556929u };
	for (uint32_t e : expected) {
		EXPECT_EQ(rng.rand(), e);
	}
	EXPECT_EQ(rng.get_state(), 18081965298502204368ull);
	EXPECT_EQ(RandomPCG::DEFAULT_INC, 1442695040888963407ull);
}

TEST(RandomPCG, SeedStateAndReseed) {
	RandomPCG a(1234), b(1234);
	EXPECT_EQ(a.get_seed(), 1234u);
	EXPECT_NE(a.get_state(), 1234u);
	for (int i = 0; i < 10; i++) {
		EXPECT_EQ(a.rand(), b.rand());
	}
	EXPECT_EQ(a.randf(), b.randf());
	EXPECT_EQ(a.randd(), b.randd());
	EXPECT_EQ(a.randfn(0.0, 1.0), b.randfn(0.0, 1.0));
	EXPECT_EQ(a.randfn(1.0f, 2.0f), b.randfn(1.0f, 2.0f));
	EXPECT_EQ(a.random(-3, 9), b.random(-3, 9));

	// Reseeding keeps the stream increment.
	RandomPCG c(5, 77);
	c.rand();
	c.seed(99);
	RandomPCG d(99, 77);
	for (int i = 0; i < 5; i++) {
		EXPECT_EQ(c.rand(), d.rand());
	}

	// Saving and restoring the state replays the draws; the seed stays.
	const uint64_t state = a.get_state();
	const uint32_t x1 = a.rand(), x2 = a.rand();
	a.set_state(state);
	EXPECT_EQ(a.rand(), x1);
	EXPECT_EQ(a.rand(), x2);
	EXPECT_EQ(a.get_seed(), 1234u);
}

TEST(RandomPCG, FloatDrawsBitExact) {
	RandomPCG f(12345);
	const float ef[] = { 0x1.021746p-2f, 0x1.55562ap-1f, 0x1.7a2ca6p-6f, 0x1.7c071ap-1f };
	for (float e : ef) {
		EXPECT_EQ(f.randf(), e);
	}
	RandomPCG d(12345);
	const double ed[] = { 0x1.021745478f331p-2, 0x1.0a3022dc7a2cap-1, 0x1.7c0719f119b9bp-1 };
	for (double e : ed) {
		EXPECT_EQ(d.randd(), e);
	}
}

TEST(RandomPCG, FloatRanges) {
	RandomPCG r(7);
	for (int i = 0; i < 20000; i++) {
		const float f = r.randf();
		ASSERT_GE(f, 0.0f);
		ASSERT_LE(f, 1.0f);
		const double d = r.randd();
		ASSERT_GE(d, 0.0);
		ASSERT_LE(d, 1.0);
	}
	EXPECT_EQ(r.random(1.0, 1.0), 1.0);
	for (int i = 0; i < 100; i++) {
		const double v = r.random(2.0, 1.0);
		ASSERT_GE(v, 1.0);
		ASSERT_LE(v, 2.0);
		const float fv = r.random(-1.0f, 3.0f);
		ASSERT_GE(fv, -1.0f);
		ASSERT_LE(fv, 3.0f);
	}
}

TEST(RandomPCG, NormalDraws) {
	RandomPCG r(777);
	const double expected[] = { 0x1.376de5ce47ef1p+2, -0x1.293a204c34218p+1, 0x1.5965edf358667p+2 };
	for (double e : expected) {
		EXPECT_EQ(r.randfn(2.0, 3.0), e);
	}
	// Zero deviation gives the mean whatever the draws.
	EXPECT_EQ(r.randfn(0.0, 0.0), 0.0);
	EXPECT_EQ(r.randfn(0.0f, 0.0f), 0.0f);

	double sum = 0, sum_sq = 0;
	const int n = 20000;
	for (int i = 0; i < n; i++) {
		const float v = r.randfn(1.0f, 2.0f);
		ASSERT_TRUE(std::isfinite(v));
		sum += v;
		sum_sq += (double)v * v;
	}
	const double mean = sum / n;
	EXPECT_NEAR(mean, 1.0, 0.06);
	EXPECT_NEAR(std::sqrt(sum_sq / n - mean * mean), 2.0, 0.06);
}

TEST(RandomPCG, IntegerRanges) {
	RandomPCG r(99);
	const int expected[] = { 5, 5, 10, -3, 3, 0, 4, -1 };
	for (int e : expected) {
		EXPECT_EQ(r.random(-5, 10), e);
	}
	const int full[] = { 281718668, -1646500051, 737941443 };
	for (int e : full) {
		EXPECT_EQ(r.random(-2147483648, 2147483647), e);
	}

	// Equal bounds draw nothing; swapped bounds behave like ordered ones.
	RandomPCG a(3), b(3);
	EXPECT_EQ(a.random(5, 5), 5);
	EXPECT_EQ(a.rand(), b.rand());
	for (int i = 0; i < 20; i++) {
		EXPECT_EQ(a.random(10, 1), b.random(1, 10));
	}
	for (int i = 0; i < 1000; i++) {
		const int v = a.random(-3, 3);
		ASSERT_GE(v, -3);
		ASSERT_LE(v, 3);
		ASSERT_LT(a.rand(6), 6u);
	}
}

TEST(RandomPCG, ZeroBoundDrawsOnceAndGivesZero) {
	RandomPCG a(11), b(11);
	EXPECT_EQ(a.rand(0), 0u);
	b.rand();
	EXPECT_EQ(a.rand(), b.rand());
}

TEST(RandomPCG, RandWeighted) {
	RandomPCG r(5);
	ErrorCapture errors;
	EXPECT_EQ(r.rand_weighted(Vector<float>()), -1);
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error, "Condition \"p_weights.is_empty()\" is true. Returning: -1");
	EXPECT_EQ(errors.last().message, "Weights array is empty.");

	for (int i = 0; i < 200; i++) {
		ASSERT_EQ(r.rand_weighted(weights({ 0, 0, 1 })), 2);
		ASSERT_EQ(r.rand_weighted(weights({ 0, 0 })), -1);
		ASSERT_EQ(r.rand_weighted(weights({ 1, -1 })), 0);
	}

	// Exactly one float draw per call.
	RandomPCG a(8), b(8);
	a.rand_weighted(weights({ 1, 2, 3 }));
	b.randf();
	EXPECT_EQ(a.rand(), b.rand());

	int counts[3] = {};
	for (int i = 0; i < 6000; i++) {
		counts[r.rand_weighted(weights({ 1, 2, 3 }))]++;
	}
	EXPECT_NEAR(counts[0], 1000, 150);
	EXPECT_NEAR(counts[2], 3000, 200);
}

TEST(RandomPCG, ConstantInitialisable) {
	static constexpr RandomPCG rng(42, 54);
	RandomPCG copy = rng;
	EXPECT_EQ(copy.rand(), 0xa15c02b7u);
}

TEST(RandomPCG, RandomizeChangesTheSeed) {
	RandomPCG a(1), b(1);
	a.randomize();
	EXPECT_NE(a.get_seed(), 1u);
	// The new seed mixes in the state it had.
	b.randomize();
	EXPECT_NE(a.get_state(), RandomPCG(1).get_state());
}
