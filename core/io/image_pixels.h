#pragma once

// Packing of the 16-bit packed pixel formats, shared by the pixel codec and
// the mipmap reduction.

#include <cstdint>

struct Color;

Color image_color_from_rgba4444(uint16_t p_col);
uint16_t image_color_to_rgba4444(const Color &p_color);
Color image_color_from_rgb565(uint16_t p_col);
uint16_t image_color_to_rgb565(const Color &p_color);

// Kernels of the cubic and Lanczos resize filters.
double image_bicubic_interp_kernel(double p_x);
float image_lanczos(float p_x);
