#include "servers/audio/audio_filter_sw.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

AudioFilterSW::Coeffs coeffs_for(AudioFilterSW::Mode p_mode, float p_cutoff, float p_resonance, float p_gain, int p_stages = 1, float p_rate = 44100.0f) {
	AudioFilterSW f;
	f.set_mode(p_mode);
	f.set_cutoff(p_cutoff);
	f.set_resonance(p_resonance);
	f.set_gain(p_gain);
	f.set_stages(p_stages);
	f.set_sampling_rate(p_rate);
	AudioFilterSW::Coeffs c;
	f.prepare_coefficients(&c);
	return c;
}

// Equal up to the rounding of limits given as 32-bit floats.
void expect_coeffs_eq(const AudioFilterSW::Coeffs &a, const AudioFilterSW::Coeffs &b) {
	const double tolerance = 1e-7;
	EXPECT_NEAR(a.b0, b.b0, tolerance * (1 + std::abs(b.b0)));
	EXPECT_NEAR(a.b1, b.b1, tolerance * (1 + std::abs(b.b1)));
	EXPECT_NEAR(a.b2, b.b2, tolerance * (1 + std::abs(b.b2)));
	EXPECT_NEAR(a.a1, b.a1, tolerance * (1 + std::abs(b.a1)));
	EXPECT_NEAR(a.a2, b.a2, tolerance * (1 + std::abs(b.a2)));
}

TEST(AudioFilterSW, KnownCoefficients) {
	const AudioFilterSW::Coeffs lp = coeffs_for(AudioFilterSW::LOWPASS, 1000, 0.5f, 1.0f);
	EXPECT_NEAR(lp.b0, 0.0044363, 1e-6);
	EXPECT_NEAR(lp.b1, 0.0088727, 1e-6);
	EXPECT_NEAR(lp.b2, 0.0044363, 1e-6);
	EXPECT_NEAR(lp.a1, 1.7335769, 1e-6);
	EXPECT_NEAR(lp.a2, -0.7513222, 1e-6);

	const AudioFilterSW::Coeffs hs = coeffs_for(AudioFilterSW::HIGHSHELF, 5000, 1.0f, 0.5f);
	EXPECT_NEAR(hs.b0, 0.3383298, 1e-6);
	EXPECT_NEAR(hs.b1, -0.2713896, 1e-6);
	EXPECT_NEAR(hs.b2, 0.1408627, 1e-6);
	EXPECT_NEAR(hs.a1, 1.3972628, 1e-6);
	EXPECT_NEAR(hs.a2, -0.6050657, 1e-6);
}

TEST(AudioFilterSW, LimitsApplyInsideTheComputation) {
	expect_coeffs_eq(coeffs_for(AudioFilterSW::LOWPASS, 30000, 0.5f, 1), coeffs_for(AudioFilterSW::LOWPASS, 22562, 0.5f, 1));
	expect_coeffs_eq(coeffs_for(AudioFilterSW::LOWPASS, -5, 0.5f, 1), coeffs_for(AudioFilterSW::LOWPASS, 1, 0.5f, 1));
	expect_coeffs_eq(coeffs_for(AudioFilterSW::HIGHPASS, 800, -1, 1), coeffs_for(AudioFilterSW::HIGHPASS, 800, 0.0001f, 1));
	expect_coeffs_eq(coeffs_for(AudioFilterSW::PEAK, 800, 1, 0), coeffs_for(AudioFilterSW::PEAK, 800, 1, 0.001f));
	// Q at or below 1 is not spread over stages; the gain always is.
	expect_coeffs_eq(coeffs_for(AudioFilterSW::LOWPASS, 800, 0.5f, 1, 4), coeffs_for(AudioFilterSW::LOWPASS, 800, 0.5f, 1, 1));
	expect_coeffs_eq(coeffs_for(AudioFilterSW::LOWPASS, 800, 16, 1, 4), coeffs_for(AudioFilterSW::LOWPASS, 800, 2, 1, 1));
	expect_coeffs_eq(coeffs_for(AudioFilterSW::PEAK, 800, 0.3f, 32, 4), coeffs_for(AudioFilterSW::PEAK, 800, 0.3f, 2, 1));
}

TEST(AudioFilterSW, FlatShelvesAndUnityLowpassAtDc) {
	for (AudioFilterSW::Mode mode : { AudioFilterSW::LOWSHELF, AudioFilterSW::HIGHSHELF }) {
		const AudioFilterSW::Coeffs c = coeffs_for(mode, 3000, 0.7f, 1.0f);
		EXPECT_NEAR(c.b0, 1.0, 1e-12);
		EXPECT_NEAR(c.b1, -c.a1, 1e-12);
		EXPECT_NEAR(c.b2, -c.a2, 1e-12);
	}
	AudioFilterSW f;
	AudioFilterSW::Coeffs c = coeffs_for(AudioFilterSW::LOWPASS, 1000, 0.5f, 1.0f);
	EXPECT_NEAR(f.get_response(0, &c), 1.0f, 1e-4f);
}

TEST(AudioFilterSW, ProcessorInterpolatesToTheNewCoefficients) {
	AudioFilterSW f;
	f.set_mode(AudioFilterSW::LOWPASS);
	f.set_cutoff(1000);
	AudioFilterSW::Processor p;
	float untouched[4] = { 1, 2, 3, 4 };
	p.process(untouched, 4);
	p.update_coeffs(0);
	EXPECT_EQ(untouched[3], 4.0f);

	p.set_filter(&f);
	p.update_coeffs(0);
	AudioFilterSW::Coeffs target;
	f.prepare_coefficients(&target);
	expect_coeffs_eq(p.get_coeffs(), target);

	f.set_cutoff(4000);
	f.prepare_coefficients(&target);
	p.update_coeffs(64);
	float samples[64] = {};
	p.process(samples, 64, 1, true);
	EXPECT_NEAR(p.get_coeffs().b0, target.b0, 1e-9);
	EXPECT_NEAR(p.get_coeffs().a1, target.a1, 1e-9);
}

TEST(AudioFilterSW, BandlimitIsABandPassBetweenItsEdges) {
	AudioFilterSW f;
	f.set_mode(AudioFilterSW::BANDLIMIT);
	f.set_cutoff(4000);
	f.set_resonance(1000);
	AudioFilterSW::Coeffs c;
	f.prepare_coefficients(&c);
	EXPECT_GT(f.get_response(2500, &c), 0.9f);
	EXPECT_LT(f.get_response(20, &c), 0.01f);
	EXPECT_LT(f.get_response(20000, &c), 0.1f);
}

} // namespace
