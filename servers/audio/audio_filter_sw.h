#pragma once

#include "core/typedefs.h"

// One second-order (biquad) filter's settings and the per-channel state that
// runs its coefficients over samples.
class AudioFilterSW {
public:
	struct Coeffs {
		double a1 = 0.0;
		double a2 = 0.0;
		double b0 = 0.0;
		double b1 = 0.0;
		double b2 = 0.0;
	};

	enum Mode : int {
		BANDPASS,
		HIGHPASS,
		LOWPASS,
		NOTCH,
		PEAK,
		BANDLIMIT,
		LOWSHELF,
		HIGHSHELF,
	};

	class Processor {
		AudioFilterSW *filter = nullptr;
		Coeffs coeffs;
		float out1 = 0.0f;
		float out2 = 0.0f;
		float in1 = 0.0f;
		float in2 = 0.0f;
		Coeffs coeff_steps;

	public:
		_ALWAYS_INLINE_ void process_one(float &p_sample) {
			const float x = p_sample;
			double y = coeffs.b0 * x;
			y += coeffs.b1 * in1;
			y += coeffs.b2 * in2;
			y += coeffs.a1 * out1;
			y += coeffs.a2 * out2;
			const float yf = float(y);
			out2 = out1;
			in2 = in1;
			in1 = x;
			out1 = yf;
			p_sample = yf;
		}
		// Adds one interpolation step to the coefficients.
		_ALWAYS_INLINE_ void step_coeffs() {
			coeffs.a1 += coeff_steps.a1;
			coeffs.a2 += coeff_steps.a2;
			coeffs.b0 += coeff_steps.b0;
			coeffs.b1 += coeff_steps.b1;
			coeffs.b2 += coeff_steps.b2;
		}

		void set_filter(AudioFilterSW *p_filter, bool p_clear_history = true);
		void update_coeffs(int p_interp_buffer_len = 0);
		void process(float *p_samples, int p_amount, int p_stride = 1, bool p_interpolate = false);

		const Coeffs &get_coeffs() const { return coeffs; }
	};

private:
	float cutoff = 5000.0f;
	float resonance = 0.5f;
	float gain = 1.0f;
	float sampling_rate = 44100.0f;
	int stages = 1;
	Mode mode = LOWPASS;

public:
	float get_response(float p_freq, Coeffs *p_coeffs);

	void set_mode(Mode p_mode) { mode = p_mode; }
	void set_cutoff(float p_cutoff) { cutoff = p_cutoff; }
	void set_resonance(float p_resonance) { resonance = p_resonance; }
	void set_gain(float p_gain) { gain = p_gain; }
	void set_sampling_rate(float p_srate) { sampling_rate = p_srate; }
	void set_stages(int p_stages) { stages = p_stages; }

	void prepare_coefficients(Coeffs *p_coeffs);
};
