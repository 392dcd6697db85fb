#include "core/math/audio_frame.h"
#include "core/math/math_funcs.h"

#include "core/error_capture.h"

#include <gtest/gtest.h>

#include <string>

#include <algorithm>
#include <cmath>
#include <limits>
#include <thread>
#include <vector>

namespace {

// The report's source path, without the build's leading "./" or "../".
std::string source_path(const std::string &p_file) {
	std::string path = p_file;
	while (path.rfind("../", 0) == 0 || path.rfind("./", 0) == 0) {
		path = path.substr(path[1] == '/' ? 2 : 3);
	}
	return path;
}

const double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(MathFuncsHelpers, MinMaxClampTiesAndNaN) {
	// Ties and failed comparisons return the second argument.
	EXPECT_TRUE(std::signbit(MAX(0.0, -0.0)));
	EXPECT_FALSE(std::signbit(MAX(-0.0, 0.0)));
	EXPECT_TRUE(std::signbit(MIN(0.0, -0.0)));
	EXPECT_EQ(MIN(NaN, 1.0), 1.0);
	EXPECT_TRUE(std::isnan(MIN(1.0, NaN)));
	EXPECT_EQ(MAX(NaN, 1.0), 1.0);

	EXPECT_EQ(CLAMP(5, 0, 3), 3);
	EXPECT_EQ(CLAMP(-1, 0, 3), 0);
	EXPECT_TRUE(std::isnan(CLAMP(NaN, 0.0, 1.0)));
	// With lo > hi, lo wins below it and hi above it.
	EXPECT_EQ(CLAMP(0, 5, 3), 5);
	EXPECT_EQ(CLAMP(6, 5, 3), 3);

	// Mixed argument types take their common type.
	uint16_t small = 7;
	int64_t big = 5000000000LL;
	EXPECT_EQ(MAX(small, big), 5000000000LL);
	EXPECT_EQ(MIN(small, -3), -3);
}

TEST(MathFuncsHelpers, PowerOfTwo) {
	struct Case {
		uint32_t x, next, prev;
	};
	const Case cases[] = {
		{ 0, 0, 0 },
		{ 1, 1, 1 },
		{ 5, 8, 4 },
		{ 64, 64, 64 },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(next_power_of_2(c.x), c.next) << c.x;
		EXPECT_EQ(previous_power_of_2(c.x), c.prev) << c.x;
	}
	EXPECT_EQ(next_power_of_2(uint32_t((1u << 31) + 1)), 0u);
	EXPECT_EQ(closest_power_of_2(6u), 8u);
	EXPECT_EQ(closest_power_of_2(5u), 4u);
	EXPECT_TRUE(is_power_of_2(1024u));
	EXPECT_FALSE(is_power_of_2(0u));
	EXPECT_FALSE(is_power_of_2(1000u));
	EXPECT_EQ(get_shift_from_power_of_2(1024u), 10);
	EXPECT_EQ((uint32_t)get_shift_from_power_of_2(1000u), 0xFFFFFFFFu);
	EXPECT_EQ(nearest_shift(1u), 1);
	EXPECT_EQ(nearest_shift(5u), 3);
	EXPECT_EQ(nearest_shift(0u), 0);
}

TEST(MathFuncsHelpers, NearestPowerOfTwoTemplated) {
	EXPECT_EQ(nearest_power_of_2_templated(uint32_t(0)), 0u);
	EXPECT_EQ(nearest_power_of_2_templated(uint32_t(1)), 1u);
	EXPECT_EQ(nearest_power_of_2_templated(uint32_t(1025)), 2048u);
	EXPECT_EQ(nearest_power_of_2_templated(uint64_t(0x100000001ULL)), 0x200000000ULL);
	EXPECT_EQ(nearest_power_of_2_templated(int32_t(0)), 0);
	EXPECT_EQ(nearest_power_of_2_templated(int32_t(300)), 512);
	EXPECT_EQ(nearest_power_of_2_templated(uint16_t(3)), 4);
}

TEST(MathFuncs, IsEqualApproxIsAsymmetric) {
	EXPECT_TRUE(Math::is_equal_approx(100000.0, 100000.5));
	EXPECT_FALSE(Math::is_equal_approx(0.0, 0.00001));
	EXPECT_TRUE(Math::is_equal_approx(INFINITY, INFINITY));
	EXPECT_FALSE(Math::is_equal_approx(NaN, NaN));
	// The tolerance scales with the first argument only.
	EXPECT_FALSE(Math::is_equal_approx(100000.0, 100001.0));
	EXPECT_TRUE(Math::is_equal_approx(100001.0, 100000.0));
	EXPECT_FALSE(Math::is_equal_approx(100000.0f, 100001.0f));
	EXPECT_TRUE(Math::is_equal_approx(100001.0f, 100000.0f));
	EXPECT_TRUE(Math::is_equal_approx(100000.0f, 100000.9f));
	EXPECT_TRUE(Math::is_equal_approx(10.0f, 10.00009f));
	EXPECT_FALSE(Math::is_equal_approx(1.0f, 1.00002f));
	EXPECT_TRUE(Math::is_equal_approx(2.0, 2.00001));
	EXPECT_FALSE(Math::is_equal_approx(0.5, 0.50002));
	EXPECT_TRUE(Math::is_zero_approx(0.000009));
	EXPECT_FALSE(Math::is_zero_approx(0.00001));
}

TEST(MathFuncs, StepDecimals) {
	struct Case {
		double step;
		int decimals;
	};
	const Case cases[] = {
		{ 1, 0 }, { 0, 0 }, { 0.1, 1 }, { 0.25, 1 }, { 1.5, 1 }, { 0.05, 2 }, { 0.001, 3 }, { 1e-11, 0 }, { -0.01, 2 },
		// Huge and NaN steps stay defined.
		{ 1e20, 0 }, { NaN, 0 },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(Math::step_decimals(c.step), c.decimals) << c.step;
	}
	EXPECT_EQ(Math::range_step_decimals(0), 16);
	EXPECT_EQ(Math::range_step_decimals(-1), 16);
	EXPECT_EQ(Math::range_step_decimals(0.5), 1);
}

TEST(MathFuncs, Snapped) {
	EXPECT_DOUBLE_EQ(Math::snapped(7, 5), 5);
	EXPECT_DOUBLE_EQ(Math::snapped(7.5, 5), 10);
	EXPECT_DOUBLE_EQ(Math::snapped(-7.5, 5), -5);
	EXPECT_DOUBLE_EQ(Math::snapped(3.3, 0), 3.3);
}

TEST(MathFuncs, Ease) {
	struct Case {
		double x, curve, result;
	};
	const Case cases[] = {
		{ 0.5, 1, 0.5 }, { 0.5, 2, 0.25 }, { 0.5, 0.5, 0.75 }, { 0.25, -2, 0.125 }, { 2, 2, 1 }, { 0.3, 0, 0 }, { -1, 2, 0 }, { 0.75, -2, 0.875 }
	};
	for (const Case &c : cases) {
		EXPECT_DOUBLE_EQ(Math::ease(c.x, c.curve), c.result) << c.x << " " << c.curve;
	}
	EXPECT_EQ(Math::ease(0.5, NaN), 0);
}

TEST(MathFuncs, LargerPrime) {
	EXPECT_EQ(Math::larger_prime(0), 5u);
	EXPECT_EQ(Math::larger_prime(5), 13u);
	EXPECT_EQ(Math::larger_prime(1610612740), 1610612741u);
	ErrorCapture capture;
	EXPECT_EQ(Math::larger_prime(1610612741), 0u);
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Condition \"primes[idx] == 0\" is true. Returning: 0");
	EXPECT_EQ(source_path(capture.last().file), "core/math/math_funcs.cpp");
}

TEST(MathFuncs, IntegerDivisionHasDefinedResults) {
	EXPECT_EQ(Math::div_int32(7, 0), 0);
	EXPECT_EQ(Math::rem_int32(7, 0), 7);
	EXPECT_EQ(Math::div_int32(INT32_MIN, -1), INT32_MIN);
	EXPECT_EQ(Math::rem_int32(INT32_MIN, -1), 0);
	EXPECT_EQ(Math::div_int32(-7, 2), -3);
	EXPECT_EQ(Math::rem_int32(-7, 2), -1);
	EXPECT_EQ(Math::div_int64(INT64_MIN, -1), INT64_MIN);
	EXPECT_EQ(Math::rem_int64(INT64_MIN, -1), 0);
	EXPECT_EQ(Math::div_int64(5, 0), 0);
	EXPECT_EQ(Math::rem_int64(5, 0), 5);
}

TEST(MathFuncs, FloatToInt32TruncatesAndSaturates) {
	EXPECT_EQ(Math::float_to_int32(-1.7), -1);
	EXPECT_EQ(Math::float_to_int32(2.7), 2);
	EXPECT_EQ(Math::float_to_int32(3e9), INT32_MAX);
	EXPECT_EQ(Math::float_to_int32(-3e9), INT32_MIN);
	EXPECT_EQ(Math::float_to_int32(NaN), 0);
}

TEST(MathFuncs, Posmod) {
	EXPECT_EQ(Math::posmod(-1, 3), 2);
	EXPECT_EQ(Math::posmod(1, -3), -2);
	EXPECT_EQ(Math::posmod(INT64_MIN, -1), 0);
	ErrorCapture capture;
	EXPECT_EQ(Math::posmod(5, 0), 0);
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Condition \"p_y == 0\" is true. Returning: 0");
	EXPECT_EQ(capture.last().message, "Division by zero in posmod is undefined. Returning 0 as fallback.");
	EXPECT_EQ(capture.last().function, "posmod");

	EXPECT_DOUBLE_EQ(Math::fposmod(-1.5, 2.0), 0.5);
	EXPECT_DOUBLE_EQ(Math::fposmod(3.0, -2.0), -1.0);
	EXPECT_FALSE(std::signbit(Math::fposmod(-0.0, 1.0)));
	EXPECT_FALSE(std::signbit(Math::fposmod(-0.0f, 1.0f)));
	EXPECT_TRUE(std::isnan(Math::fposmod(1.0, 0.0)));
}

TEST(MathFuncs, Wrapping) {
	EXPECT_EQ(Math::wrapi(-1, 0, 3), 2);
	EXPECT_EQ(Math::wrapi(5, 3, 3), 3);
	EXPECT_EQ(Math::wrapi(7, 0, 3), 1);
	EXPECT_EQ(Math::wrapi(INT64_MIN, 0, -1), 0);
	EXPECT_DOUBLE_EQ(Math::wrapf(3.0, 0.0, 3.0), 0.0);
	EXPECT_DOUBLE_EQ(Math::wrapf(-0.5, 0.0, 3.0), 2.5);
	EXPECT_DOUBLE_EQ(Math::wrapf(1.0, 2.0, 2.0), 2.0);
	EXPECT_DOUBLE_EQ(Math::pingpong(5.0, 0.0), 0);
	EXPECT_DOUBLE_EQ(Math::pingpong(3.0, 2.0), 1);
	EXPECT_DOUBLE_EQ(Math::fract(-2.25), 0.75);
}

TEST(MathFuncs, ClampedInverseTrigonometry) {
	EXPECT_DOUBLE_EQ(Math::asin(2.0), Math_PI / 2);
	EXPECT_DOUBLE_EQ(Math::acos(-2.0), Math_PI);
	EXPECT_FLOAT_EQ(Math::acos(2.0f), 0.0f);
	EXPECT_EQ(Math::atanh(1.0), INFINITY);
	EXPECT_EQ(Math::atanh(-1.0), -INFINITY);
	EXPECT_EQ(Math::acosh(0.5), 0.0);
}

TEST(MathFuncs, AnglesAndInterpolation) {
	const double deg = Math_PI / 180.0;
	// The shorter way around the circle.
	EXPECT_NEAR(Math::lerp_angle(170 * deg, -170 * deg, 0.5), 180 * deg, 1e-9);
	EXPECT_NEAR(Math::angle_difference(10 * deg, 350 * deg), -20 * deg, 1e-9);
	EXPECT_NEAR(Math::rotate_toward(0.0, 1.0, 0.25), 0.25, 1e-12);
	EXPECT_NEAR(Math::rotate_toward(0.0, 1.0, 5.0), 1.0, 1e-12);
	// A negative delta moves away, at most until opposite.
	EXPECT_NEAR(Math::rotate_toward(0.0, 1.0, -10.0), 1.0 - Math_PI, 1e-12);
	EXPECT_DOUBLE_EQ(Math::deg_to_rad(180.0), Math_PI);
	EXPECT_DOUBLE_EQ(Math::inverse_lerp(10.0, 20.0, 15.0), 0.5);
	EXPECT_DOUBLE_EQ(Math::remap(15.0, 10.0, 20.0, 0.0, 100.0), 50.0);
	EXPECT_DOUBLE_EQ(Math::smoothstep(1.0, 1.0, 1.0), 0.0);
	EXPECT_DOUBLE_EQ(Math::smoothstep(1.0, 1.0, 1.5), 1.0);
	EXPECT_DOUBLE_EQ(Math::smoothstep(0.0, 2.0, 1.0), 0.5);
	EXPECT_DOUBLE_EQ(Math::move_toward(0.0, 10.0, 3.0), 3.0);
	EXPECT_DOUBLE_EQ(Math::move_toward(0.0, 10.0, 30.0), 10.0);
	EXPECT_DOUBLE_EQ(Math::cubic_interpolate(1.0, 2.0, 0.0, 3.0, 0.5), 1.5);
	// Evenly spaced knots give the uniform form.
	EXPECT_NEAR(Math::cubic_interpolate_in_time(1.0, 4.0, 0.0, 2.0, 0.3, 1.0, -1.0, 2.0), Math::cubic_interpolate(1.0, 4.0, 0.0, 2.0, 0.3), 1e-12);
	// A zero end time takes the 0.5 weights instead of dividing by zero.
	EXPECT_DOUBLE_EQ(Math::cubic_interpolate_in_time(1.0, 3.0, 0.0, 4.0, 0.7, 0.0, -1.0, 1.0), 2.0);
	EXPECT_DOUBLE_EQ(Math::bezier_interpolate(0.0, 1.0, 2.0, 3.0, 0.5), 1.5);
	EXPECT_DOUBLE_EQ(Math::bezier_derivative(0.0, 1.0, 2.0, 3.0, 0.5), 3.0);
	EXPECT_NEAR(Math::linear_to_db(10.0), 20.0, 1e-9);
	EXPECT_NEAR(Math::db_to_linear(20.0), 10.0, 1e-9);
}

TEST(MathFuncs, SignAndAbs) {
	EXPECT_EQ(Math::sign(NaN), 0.0);
	EXPECT_EQ(Math::sign(-0.0f), 0.0f);
	EXPECT_EQ(Math::sign(-7), -1);
	EXPECT_EQ(Math::abs(INT32_MIN), INT32_MIN);
	EXPECT_EQ(Math::abs(INT64_MIN), INT64_MIN);
	EXPECT_EQ(Math::abs(-3), 3);
}

TEST(MathFuncsRandom, SeededSequencesRepeat) {
	Math::seed(12345);
	const uint32_t a0 = Math::rand();
	const uint32_t a1 = Math::rand();
	Math::seed(12345);
	EXPECT_EQ(Math::rand(), a0);
	EXPECT_EQ(Math::rand(), a1);

	Math::seed(7);
	const double d = Math::random(2.0, 4.0);
	EXPECT_GE(d, 2.0);
	EXPECT_LE(d, 4.0);
	const float f = Math::random(-1.0f, 1.0f);
	EXPECT_GE(f, -1.0f);
	EXPECT_LE(f, 1.0f);
	EXPECT_EQ(Math::random(5, 5), 5);
	for (int i = 0; i < 100; i++) {
		const int r = Math::random(10, 1);
		EXPECT_GE(r, 1);
		EXPECT_LE(r, 10);
	}
	const float rf = Math::randf();
	EXPECT_GE(rf, 0.0f);
	EXPECT_LE(rf, 1.0f);
	const double rd = Math::randd();
	EXPECT_GE(rd, 0.0);
	EXPECT_LT(rd, 1.0);
	EXPECT_TRUE(std::isfinite(Math::randfn(0.0, 1.0)));
}

TEST(MathFuncsRandom, RandFromSeedLeavesTheSeedAndTheSharedGenerator) {
	uint64_t seed = 42;
	const uint32_t first = Math::rand_from_seed(&seed);
	EXPECT_EQ(seed, 42u);
	EXPECT_EQ(Math::rand_from_seed(&seed), first);
	EXPECT_EQ(seed, 42u);

	Math::seed(99);
	const uint32_t expected = Math::rand();
	Math::seed(99);
	uint64_t other = 5;
	(void)Math::rand_from_seed(&other);
	EXPECT_EQ(Math::rand(), expected);
}

// Draws from several threads at once neither lose nor repeat values: together
// they give exactly the values of one sequential run.
TEST(MathFuncsRandom, ConcurrentDrawsAreSerialised) {
	const int thread_count = 4;
	const int draws = 5000;
	Math::seed(2024);
	std::vector<uint32_t> sequential;
	for (int i = 0; i < thread_count * draws; i++) {
		sequential.push_back(Math::rand());
	}

	Math::seed(2024);
	std::vector<std::vector<uint32_t>> results(thread_count);
	std::vector<std::thread> threads;
	for (int t = 0; t < thread_count; t++) {
		threads.emplace_back([&results, t, draws]() {
			for (int i = 0; i < draws; i++) {
				results[t].push_back(Math::rand());
			}
		});
	}
	for (std::thread &thread : threads) {
		thread.join();
	}
	std::vector<uint32_t> combined;
	for (const std::vector<uint32_t> &r : results) {
		combined.insert(combined.end(), r.begin(), r.end());
	}
	std::sort(sequential.begin(), sequential.end());
	std::sort(combined.begin(), combined.end());
	EXPECT_EQ(combined, sequential);
}

TEST(AudioFrame, ArithmeticAndConversion) {
	AudioFrame from_vector(Vector2(0.25, -0.5));
	EXPECT_EQ(from_vector.left, 0.25f);
	EXPECT_EQ(from_vector.right, -0.5f);
	Vector2 back = from_vector;
	EXPECT_EQ(back, Vector2(0.25, -0.5));

	AudioFrame a(1.0f, 2.0f);
	AudioFrame b(0.5f, -1.0f);
	EXPECT_EQ(a + b, AudioFrame(1.5f, 1.0f));
	EXPECT_EQ(a - b, AudioFrame(0.5f, 3.0f));
	EXPECT_EQ(a / 2.0f, AudioFrame(0.5f, 1.0f));
	AudioFrame inf = a / 0.0f;
	EXPECT_EQ(inf.left, INFINITY);
	EXPECT_EQ(sizeof(AudioFrame), 2 * sizeof(float));
}

} // namespace
