#include "core/templates/interpolated_property.h"

float InterpolatedPropertyFuncs::lerp(float p_a, float p_b, float p_fraction) {
	return p_a + (p_b - p_a) * p_fraction;
}

double InterpolatedPropertyFuncs::lerp(double p_a, double p_b, float p_fraction) {
	return p_a + (p_b - p_a) * (double)p_fraction;
}

Vector2 InterpolatedPropertyFuncs::lerp(const Vector2 &p_a, const Vector2 &p_b, float p_fraction) {
	return p_a.lerp(p_b, p_fraction);
}
