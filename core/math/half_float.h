#pragma once

// IEEE 754 half-precision conversions. Encoding truncates the mantissa;
// values below the smallest normal half become zero.

#include <cstdint>
#include <cstring>

inline float half_to_float(uint16_t p_half) {
	const uint32_t sign = uint32_t(p_half & 0x8000) << 16;
	uint32_t exponent = (p_half >> 10) & 0x1F;
	uint32_t mantissa = p_half & 0x3FF;
	uint32_t bits;
	if (exponent == 0) {
		if (mantissa == 0) {
			bits = sign;
		} else {
			// Normalise a subnormal half.
			exponent = 113;
			while (!(mantissa & 0x400)) {
				mantissa <<= 1;
				exponent--;
			}
			mantissa &= 0x3FF;
			bits = sign | (exponent << 23) | (mantissa << 13);
		}
	} else if (exponent == 0x1F) {
		bits = sign | 0x7F800000 | (mantissa << 13);
	} else {
		bits = sign | ((exponent + 112) << 23) | (mantissa << 13);
	}
	float f;
	memcpy(&f, &bits, 4);
	return f;
}

inline uint16_t float_to_half(float p_value) {
	uint32_t bits;
	memcpy(&bits, &p_value, 4);
	const uint16_t sign = uint16_t((bits >> 16) & 0x8000);
	const uint32_t exponent = (bits >> 23) & 0xFF;
	const uint32_t mantissa = bits & 0x7FFFFF;
	if (exponent >= 143) {
		// Too large, infinity or NaN.
		if (exponent == 0xFF && mantissa) {
			return uint16_t(sign | 0x7C00 | 0x3FF);
		}
		return uint16_t(sign | 0x7C00);
	}
	if (exponent <= 112) {
		return 0;
	}
	return uint16_t(sign | ((exponent - 112) << 10) | (mantissa >> 13));
}
