#pragma once

#include <cstdint>

// Masks of render, collision and navigation layers addressed by layer
// number, 1 being the lowest bit. Callers check the number's range, whose
// limit and message depend on the kind of layer.

inline uint32_t layer_mask_with_value(uint32_t p_mask, int p_layer_number, bool p_value) {
	const uint32_t bit = 1u << (p_layer_number - 1);
	return p_value ? (p_mask | bit) : (p_mask & ~bit);
}

inline bool layer_mask_value(uint32_t p_mask, int p_layer_number) {
	return (p_mask & (1u << (p_layer_number - 1))) != 0;
}
