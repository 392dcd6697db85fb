#include "servers/audio/audio_filter_sw.h"

#include "core/math/math_defs.h"

#include <cmath>

void AudioFilterSW::prepare_coefficients(Coeffs *p_coeffs) {
	const int sr_limit = int(sampling_rate / 2.0f + 512.0f);

	double a0, a1, a2, b0, b1, b2;

	if (mode == BANDLIMIT) {
		const double fc = double(cutoff + resonance) / 2.0;
		const double bw = (std::log(fc) - std::log(double(resonance))) / std::log(2.0);
		const double w = 2.0 * Math_PI * fc / sampling_rate;
		const double alpha = std::sin(w) * std::sinh(std::log(2.0) / 2.0 * bw * w / std::sin(w));
		b0 = alpha;
		b1 = 0.0;
		b2 = -alpha;
		a0 = 1.0 + alpha;
		a1 = -2.0 * std::cos(w);
		a2 = 1.0 - alpha;
	} else {
		double final_cutoff = (cutoff > sr_limit) ? sr_limit : cutoff;
		if (final_cutoff < 1) {
			final_cutoff = 1;
		}
		const double omega = 2.0 * Math_PI * final_cutoff / sampling_rate;
		const double sin_v = std::sin(omega);
		const double cos_v = std::cos(omega);

		double Q = resonance;
		if (Q <= 0.0) {
			Q = 0.0001;
		}
		if (mode == BANDPASS) {
			Q *= 2.0;
		} else if (mode == PEAK) {
			Q *= 3.0;
		}

		double tmpgain = gain;
		if (tmpgain < 0.001) {
			tmpgain = 0.001;
		}

		if (stages > 1) {
			if (Q > 1.0) {
				Q = std::pow(Q, 1.0 / stages);
			}
			tmpgain = std::pow(tmpgain, 1.0 / (stages + 1));
		}

		const double alpha = sin_v / (2.0 * Q);
		a0 = 1.0 + alpha;

		switch (mode) {
			case BANDPASS: {
				const double k = alpha * std::sqrt(Q + 1.0);
				b0 = k;
				b1 = 0.0;
				b2 = -k;
				a1 = -2.0 * cos_v;
				a2 = 1.0 - alpha;
			} break;
			case HIGHPASS: {
				b0 = (1.0 + cos_v) / 2.0;
				b1 = -(1.0 + cos_v);
				b2 = (1.0 + cos_v) / 2.0;
				a1 = -2.0 * cos_v;
				a2 = 1.0 - alpha;
			} break;
			case NOTCH: {
				b0 = 1.0;
				b1 = -2.0 * cos_v;
				b2 = 1.0;
				a1 = -2.0 * cos_v;
				a2 = 1.0 - alpha;
			} break;
			case PEAK: {
				b0 = 1.0 + alpha * tmpgain;
				b1 = -2.0 * cos_v;
				b2 = 1.0 - alpha * tmpgain;
				a1 = -2.0 * cos_v;
				a2 = 1.0 - alpha / tmpgain;
			} break;
			case LOWSHELF:
			case HIGHSHELF: {
				const double A = tmpgain;
				double sq = std::sqrt(Q);
				if (sq <= 0.0) {
					sq = 0.001;
				}
				const double beta = std::sqrt(A) / sq;
				const double bs = beta * sin_v;
				if (mode == LOWSHELF) {
					a0 = (A + 1.0) + (A - 1.0) * cos_v + bs;
					b0 = A * ((A + 1.0) - (A - 1.0) * cos_v + bs);
					b1 = 2.0 * A * ((A - 1.0) - (A + 1.0) * cos_v);
					b2 = A * ((A + 1.0) - (A - 1.0) * cos_v - bs);
					a1 = -2.0 * ((A - 1.0) + (A + 1.0) * cos_v);
					a2 = (A + 1.0) + (A - 1.0) * cos_v - bs;
				} else {
					a0 = (A + 1.0) - (A - 1.0) * cos_v + bs;
					b0 = A * ((A + 1.0) + (A - 1.0) * cos_v + bs);
					b1 = -2.0 * A * ((A - 1.0) + (A + 1.0) * cos_v);
					b2 = A * ((A + 1.0) + (A - 1.0) * cos_v - bs);
					a1 = 2.0 * ((A - 1.0) - (A + 1.0) * cos_v);
					a2 = (A + 1.0) - (A - 1.0) * cos_v - bs;
				}
			} break;
			case LOWPASS:
			default: {
				b0 = (1.0 - cos_v) / 2.0;
				b1 = 1.0 - cos_v;
				b2 = (1.0 - cos_v) / 2.0;
				a1 = -2.0 * cos_v;
				a2 = 1.0 - alpha;
			} break;
		}
	}

	p_coeffs->b0 = b0 / a0;
	p_coeffs->b1 = b1 / a0;
	p_coeffs->b2 = b2 / a0;
	p_coeffs->a1 = -a1 / a0;
	p_coeffs->a2 = -a2 / a0;
}

float AudioFilterSW::get_response(float p_freq, Coeffs *p_coeffs) {
	const float freq = p_freq / sampling_rate * float(Math_PI) * 2.0f;

	const float cx = p_coeffs->b0, cy = 0.0f;
	const float cx2 = p_coeffs->b1 * std::cos(freq), cy2 = -p_coeffs->b1 * std::sin(freq);
	const float cx3 = p_coeffs->b2 * std::cos(2.0f * freq), cy3 = -p_coeffs->b2 * std::sin(2.0f * freq);
	const float nr = cx + cx2 + cx3;
	const float ni = cy + cy2 + cy3;

	const float dr = 1.0f - p_coeffs->a1 * std::cos(freq) - p_coeffs->a2 * std::cos(2.0f * freq);
	const float di = p_coeffs->a1 * std::sin(freq) + p_coeffs->a2 * std::sin(2.0f * freq);

	return (nr * nr + ni * ni) / (dr * dr + di * di);
}

void AudioFilterSW::Processor::set_filter(AudioFilterSW *p_filter, bool p_clear_history) {
	if (p_clear_history) {
		out1 = out2 = in1 = in2 = 0.0f;
	}
	filter = p_filter;
}

void AudioFilterSW::Processor::update_coeffs(int p_interp_buffer_len) {
	if (!filter) {
		return;
	}
	if (p_interp_buffer_len > 0) {
		const Coeffs old = coeffs;
		filter->prepare_coefficients(&coeffs);
		coeff_steps.a1 = (coeffs.a1 - old.a1) / p_interp_buffer_len;
		coeff_steps.a2 = (coeffs.a2 - old.a2) / p_interp_buffer_len;
		coeff_steps.b0 = (coeffs.b0 - old.b0) / p_interp_buffer_len;
		coeff_steps.b1 = (coeffs.b1 - old.b1) / p_interp_buffer_len;
		coeff_steps.b2 = (coeffs.b2 - old.b2) / p_interp_buffer_len;
		coeffs = old;
	} else {
		filter->prepare_coefficients(&coeffs);
	}
}

void AudioFilterSW::Processor::process(float *p_samples, int p_amount, int p_stride, bool p_interpolate) {
	if (!filter) {
		return;
	}
	for (int i = 0; i < p_amount; i++) {
		process_one(*p_samples);
		p_samples += p_stride;
		if (p_interpolate) {
			step_coeffs();
		}
	}
}
