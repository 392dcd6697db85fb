#pragma once

#include "core/math/vector2.h"

// Linear interpolation of the value types an InterpolatedProperty can hold.
namespace InterpolatedPropertyFuncs {
float lerp(float p_a, float p_b, float p_fraction);
double lerp(double p_a, double p_b, float p_fraction);
Vector2 lerp(const Vector2 &p_a, const Vector2 &p_b, float p_fraction);
} // namespace InterpolatedPropertyFuncs

// A value that keeps its previous physics tick, so that frames drawn between
// ticks can show an interpolated value.
template <typename T>
class InterpolatedProperty {
	// Set when the value changed since the last pump.
	bool _changed = false;

	T _interpolated;
	T _current;
	T _prev;

public:
	// Returns whether the value moved, so that the caller needs to update.
	bool interpolate(float p_interpolation_fraction) {
		if (!_changed) {
			return false;
		}
		_interpolated = InterpolatedPropertyFuncs::lerp(_prev, _current, p_interpolation_fraction);
		return true;
	}

	// Called once per physics tick.
	void pump() {
		_prev = _current;
		_changed = false;
	}

	const T &interpolated() const { return _interpolated; }

	operator T() const { return _current; }
	bool operator==(const T &p_o) const { return p_o == _current; }
	bool operator!=(const T &p_o) const { return p_o != _current; }

	InterpolatedProperty &operator=(T p_val) {
		_current = p_val;
		_interpolated = p_val;
		_changed = true;
		return *this;
	}

	InterpolatedProperty(T p_val) {
		_current = p_val;
		_interpolated = p_val;
		pump();
	}
	InterpolatedProperty() {
		// Values of plain types start at zero.
		_current = T();
		_interpolated = T();
		pump();
	}
};
