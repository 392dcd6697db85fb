// Easing equations of tweens and the arithmetic of animated values.

#include "scene/animation/tween.h"

#include "core/math/math_funcs.h"

#include <cmath>

namespace {

constexpr double PI_D = 3.14159265358979323846;

// Families defined by their out equation: in mirrors it, in_out joins the
// two halves.
template <Tween::interpolater OUT>
float mirrored_in(float t, float b, float c, float d) {
	return c - OUT(d - t, 0, c, d) + b;
}
template <Tween::interpolater IN, Tween::interpolater OUT>
float joined_in_out(float t, float b, float c, float d) {
	if (t < d / 2) {
		return IN(t * 2, b, c / 2, d);
	}
	return OUT(t * 2 - d, b + c / 2, c / 2, d);
}

namespace Linear {
float in(float t, float b, float c, float d) {
	return c * t / d + b;
}
} // namespace Linear

namespace Sine {
float in(float t, float b, float c, float d) {
	return -c * std::cos(t / d * (PI_D / 2)) + c + b;
}
float out(float t, float b, float c, float d) {
	return c * std::sin(t / d * (PI_D / 2)) + b;
}
float in_out(float t, float b, float c, float d) {
	return -c / 2 * (std::cos(PI_D * t / d) - 1) + b;
}
} // namespace Sine

namespace Quint {
float in(float t, float b, float c, float d) {
	return c * std::pow(t / d, 5) + b;
}
float out(float t, float b, float c, float d) {
	return c * (std::pow(t / d - 1, 5) + 1) + b;
}
float in_out(float t, float b, float c, float d) {
	t = t / d * 2;
	if (t < 1) {
		return c / 2 * std::pow(t, 5) + b;
	}
	return c / 2 * (std::pow(t - 2, 5) + 2) + b;
}
} // namespace Quint

namespace Quart {
float in(float t, float b, float c, float d) {
	return c * std::pow(t / d, 4) + b;
}
float out(float t, float b, float c, float d) {
	return -c * (std::pow(t / d - 1, 4) - 1) + b;
}
float in_out(float t, float b, float c, float d) {
	t = t / d * 2;
	if (t < 1) {
		return c / 2 * std::pow(t, 4) + b;
	}
	return -c / 2 * (std::pow(t - 2, 4) - 2) + b;
}
} // namespace Quart

namespace Quad {
float in(float t, float b, float c, float d) {
	return c * std::pow(t / d, 2) + b;
}
float out(float t, float b, float c, float d) {
	t /= d;
	return -c * t * (t - 2) + b;
}
float in_out(float t, float b, float c, float d) {
	t = t / d * 2;
	if (t < 1) {
		return c / 2 * std::pow(t, 2) + b;
	}
	return -c / 2 * ((t - 1) * (t - 3) - 1) + b;
}
} // namespace Quad

namespace Expo {
float in(float t, float b, float c, float d) {
	if (t == 0) {
		return b;
	}
	return c * std::pow(2, 10 * (t / d - 1)) + b - c * 0.001;
}
float out(float t, float b, float c, float d) {
	if (t == d) {
		return b + c;
	}
	return c * 1.001 * (-std::pow(2, -10 * t / d) + 1) + b;
}
float in_out(float t, float b, float c, float d) {
	if (t == 0) {
		return b;
	}
	if (t == d) {
		return b + c;
	}
	t = t / d * 2;
	if (t < 1) {
		return c / 2 * std::pow(2, 10 * (t - 1)) + b - c * 0.0005;
	}
	return c / 2 * 1.0005 * (-std::pow(2, -10 * (t - 1)) + 2) + b;
}
} // namespace Expo

namespace Elastic {
float in(float t, float b, float c, float d) {
	if (t == 0) {
		return b;
	}
	t /= d;
	if (t == 1) {
		return b + c;
	}
	t -= 1;
	const float p = d * 0.3f;
	const float a = c * std::pow(2, 10 * t);
	const float s = p / 4;
	return -(a * std::sin((t * d - s) * (2 * PI_D) / p)) + b;
}
float out(float t, float b, float c, float d) {
	if (t == 0) {
		return b;
	}
	t /= d;
	if (t == 1) {
		return b + c;
	}
	const float p = d * 0.3f;
	const float s = p / 4;
	return c * std::pow(2, -10 * t) * std::sin((t * d - s) * (2 * PI_D) / p) + c + b;
}
float in_out(float t, float b, float c, float d) {
	if (t == 0) {
		return b;
	}
	if ((t /= d / 2) == 2) {
		return b + c;
	}
	const float p = d * (0.3f * 1.5f);
	const float s = p / 4;
	if (t < 1) {
		t -= 1;
		const float a = c * std::pow(2, 10 * t);
		return -0.5f * (a * std::sin((t * d - s) * (2 * PI_D) / p)) + b;
	}
	t -= 1;
	const float a = c * std::pow(2, -10 * t);
	return a * std::sin((t * d - s) * (2 * PI_D) / p) * 0.5f + c + b;
}
} // namespace Elastic

namespace Cubic {
float in(float t, float b, float c, float d) {
	t /= d;
	return c * t * t * t + b;
}
float out(float t, float b, float c, float d) {
	t = t / d - 1;
	return c * (t * t * t + 1) + b;
}
float in_out(float t, float b, float c, float d) {
	t /= d / 2;
	if (t < 1) {
		return c / 2 * t * t * t + b;
	}
	t -= 2;
	return c / 2 * (t * t * t + 2) + b;
}
} // namespace Cubic

namespace Circ {
float in(float t, float b, float c, float d) {
	t /= d;
	return -c * (std::sqrt(1 - t * t) - 1) + b;
}
float out(float t, float b, float c, float d) {
	t = t / d - 1;
	return c * std::sqrt(1 - t * t) + b;
}
float in_out(float t, float b, float c, float d) {
	t /= d / 2;
	if (t < 1) {
		return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
	}
	t -= 2;
	return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
}
} // namespace Circ

namespace Bounce {
float out(float t, float b, float c, float d) {
	t /= d;
	if (t < (1 / 2.75f)) {
		return c * (7.5625f * t * t) + b;
	}
	if (t < (2 / 2.75f)) {
		t -= 1.5f / 2.75f;
		return c * (7.5625f * t * t + 0.75f) + b;
	}
	if (t < (2.5 / 2.75)) {
		t -= 2.25f / 2.75f;
		return c * (7.5625f * t * t + 0.9375f) + b;
	}
	t -= 2.625f / 2.75f;
	return c * (7.5625f * t * t + 0.984375f) + b;
}
} // namespace Bounce

namespace Back {
float in(float t, float b, float c, float d) {
	const float s = 1.70158f;
	t /= d;
	return c * t * t * ((s + 1) * t - s) + b;
}
float out(float t, float b, float c, float d) {
	const float s = 1.70158f;
	t = t / d - 1;
	return c * (t * t * ((s + 1) * t + s) + 1) + b;
}
float in_out(float t, float b, float c, float d) {
	const float s = 1.70158f * 1.525f;
	t /= d / 2;
	if (t < 1) {
		return c / 2 * (t * t * ((s + 1) * t - s)) + b;
	}
	t -= 2;
	return c / 2 * (t * t * ((s + 1) * t + s) + 2) + b;
}
} // namespace Back

namespace Spring {
float out(float t, float b, float c, float d) {
	t /= d;
	const float s = 1.0f - t;
	t = (std::sin(t * PI_D * (0.2 + 2.5 * t * t * t)) * std::pow(s, 2.2) + t) * (1.0 + (1.2 * s));
	return c * t + b;
}
} // namespace Spring

} // namespace

#define EASING_ROW(m_family) \
	{ &m_family::in, &m_family::out, &m_family::in_out, &joined_in_out<&m_family::out, &m_family::in> }
#define MIRRORED_ROW(m_family) \
	{ &mirrored_in<&m_family::out>, &m_family::out, &joined_in_out<&mirrored_in<&m_family::out>, &m_family::out>, &joined_in_out<&m_family::out, &mirrored_in<&m_family::out>> }

const Tween::interpolater Tween::interpolaters[Tween::TRANS_MAX][Tween::EASE_MAX] = {
	{ &Linear::in, &Linear::in, &Linear::in, &Linear::in },
	EASING_ROW(Sine),
	EASING_ROW(Quint),
	EASING_ROW(Quart),
	EASING_ROW(Quad),
	EASING_ROW(Expo),
	EASING_ROW(Elastic),
	EASING_ROW(Cubic),
	EASING_ROW(Circ),
	MIRRORED_ROW(Bounce),
	EASING_ROW(Back),
	MIRRORED_ROW(Spring),
};

#undef EASING_ROW
#undef MIRRORED_ROW

real_t Tween::run_equation(TransitionType p_trans_type, EaseType p_ease_type, real_t p_time, real_t p_initial, real_t p_delta, real_t p_duration) {
	if (p_duration == 0) {
		return p_initial + p_delta;
	}
	return interpolaters[p_trans_type][p_ease_type](p_time, p_initial, p_delta, p_duration);
}

Variant Tween::interpolate_variant(const Variant &p_initial_val, const Variant &p_delta_val, double p_time, double p_duration, Tween::TransitionType p_trans, Tween::EaseType p_ease) {
	ERR_FAIL_INDEX_V(p_trans, TransitionType::TRANS_MAX, Variant());
	ERR_FAIL_INDEX_V(p_ease, EaseType::EASE_MAX, Variant());
	const Variant target = add_variant(p_initial_val, p_delta_val);
	const float weight = run_equation(p_trans, p_ease, (float)p_time, 0, 1, (float)p_duration);
	return blend_variant(p_initial_val, target, weight);
}

// Value arithmetic: mixed numbers work as floats, booleans and integers blend
// through floats, strings and arrays element by element; other types without
// arithmetic switch at the half way.

static bool is_number(const Variant &p_v) {
	return p_v.get_type() == Variant::INT || p_v.get_type() == Variant::FLOAT;
}

Variant Tween::add_variant(const Variant &p_a, const Variant &p_b) {
	if (is_number(p_a) && is_number(p_b)) {
		if (p_a.get_type() == Variant::INT && p_b.get_type() == Variant::INT) {
			return int64_t(p_a) + int64_t(p_b);
		}
		return double(p_a) + double(p_b);
	}
	if (p_a.get_type() == Variant::BOOL && p_b.get_type() == Variant::BOOL) {
		return bool(p_a) || bool(p_b);
	}
	bool valid = false;
	Variant r;
	Variant::evaluate(Variant::OP_ADD, p_a, p_b, r, valid);
	return valid ? r : p_a;
}

Variant Tween::subtract_variant(const Variant &p_a, const Variant &p_b) {
	if (is_number(p_a) && is_number(p_b)) {
		if (p_a.get_type() == Variant::INT && p_b.get_type() == Variant::INT) {
			return int64_t(p_a) - int64_t(p_b);
		}
		return double(p_a) - double(p_b);
	}
	if (p_a.get_type() == Variant::BOOL && p_b.get_type() == Variant::BOOL) {
		return bool(p_a) && !bool(p_b);
	}
	if (p_a.get_type() == Variant::STRING || p_a.get_type() == Variant::ARRAY) {
		return p_a; // no difference form; the blend works on the whole value
	}
	bool valid = false;
	Variant r;
	Variant::evaluate(Variant::OP_SUBTRACT, p_a, p_b, r, valid);
	return valid ? r : p_a;
}

Variant Tween::blend_variant(const Variant &p_a, const Variant &p_b, float p_weight) {
	if (is_number(p_a) && is_number(p_b)) {
		const double v = double(p_a) + (double(p_b) - double(p_a)) * p_weight;
		if (p_a.get_type() == Variant::INT && p_b.get_type() == Variant::INT) {
			return int64_t(Math::round(v));
		}
		return v;
	}
	if (p_a.get_type() == Variant::BOOL && p_b.get_type() == Variant::BOOL) {
		const double v = double(bool(p_a)) + (double(bool(p_b)) - double(bool(p_a))) * p_weight;
		return v >= 0.5;
	}
	if (p_a.get_type() == Variant::STRING && p_b.get_type() == Variant::STRING) {
		// Characters appear one by one towards the longer text.
		const String a = p_a;
		const String b = p_b;
		const int len = (int)Math::round(a.length() + (b.length() - a.length()) * p_weight);
		const String &source = b.length() >= a.length() ? b : a;
		return source.substr(0, MAX(len, 0));
	}
	if (p_a.get_type() == Variant::ARRAY && p_b.get_type() == Variant::ARRAY) {
		const Array a = p_a;
		const Array b = p_b;
		Array r;
		const int n = MIN(a.size(), b.size());
		for (int i = 0; i < n; i++) {
			r.push_back(blend_variant(a[i], b[i], p_weight));
		}
		return r;
	}
	if (p_a.get_type() == p_b.get_type()) {
		switch (p_a.get_type()) {
			case Variant::QUATERNION:
				return Quaternion(p_a).slerp(Quaternion(p_b), p_weight);
			case Variant::BASIS:
				return Basis(p_a).slerp(Basis(p_b), p_weight);
			case Variant::TRANSFORM3D:
				return Transform3D(p_a).interpolate_with(Transform3D(p_b), p_weight);
			case Variant::TRANSFORM2D:
				return Transform2D(p_a).interpolate_with(Transform2D(p_b), p_weight);
			default:
				break;
		}
	}
	// a + (b - a) * weight for the types with arithmetic.
	bool valid = false;
	Variant diff;
	Variant::evaluate(Variant::OP_SUBTRACT, p_b, p_a, diff, valid);
	if (valid) {
		Variant scaled;
		Variant::evaluate(Variant::OP_MULTIPLY, diff, double(p_weight), scaled, valid);
		if (valid) {
			Variant r;
			Variant::evaluate(Variant::OP_ADD, p_a, scaled, r, valid);
			if (valid) {
				return r;
			}
		}
	}
	return p_weight < 0.5f ? p_a : p_b;
}
