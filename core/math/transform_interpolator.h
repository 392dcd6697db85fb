#pragma once

#include "core/math/math_defs.h"
#include "core/math/vector3.h"

struct Basis;
struct Quaternion;
struct Transform2D;
struct Transform3D;

// Interpolation between the transforms of two physics ticks. The 3D path
// tests both bases with its own tolerances and picks linear, slerp or scaled
// slerp, so that scaled, sheared and mirrored bases still give a result.
class TransformInterpolator {
public:
	enum Method : int {
		INTERP_LERP,
		INTERP_SLERP,
		INTERP_SCALED_SLERP,
	};

private:
	_FORCE_INLINE_ static bool _sign(real_t p_val) { return p_val >= 0; }
	static real_t _vec3_sum(const Vector3 &p_pt) { return p_pt.x + p_pt.y + p_pt.z; }
	static real_t _vec3_normalize(Vector3 &p_vec);
	_FORCE_INLINE_ static bool _vec3_is_equal_approx(const Vector3 &p_a, const Vector3 &p_b, real_t p_tolerance) {
		return _is_equal_approx(p_a.x, p_b.x, p_tolerance) && _is_equal_approx(p_a.y, p_b.y, p_tolerance) && _is_equal_approx(p_a.z, p_b.z, p_tolerance);
	}
	_FORCE_INLINE_ static bool _is_equal_approx(real_t p_a, real_t p_b, real_t p_tolerance) {
		if (p_a == p_b) {
			return true; // Also infinities.
		}
		return (p_a > p_b ? p_a - p_b : p_b - p_a) < p_tolerance;
	}
	static Vector3 _basis_orthonormalize(Basis &r_basis);
	static Method _test_basis(Basis p_basis, bool &r_needed_normalize, Quaternion &r_quat);
	static Basis _basis_slerp_unchecked(Basis p_from, Basis p_to, real_t p_fraction);
	static Quaternion _quat_slerp_unchecked(const Quaternion &p_from, const Quaternion &p_to, real_t p_fraction);
	static Quaternion _basis_to_quat_unchecked(const Basis &p_basis);
	static bool _basis_is_orthogonal(const Basis &p_basis, real_t p_epsilon = 0.01f);

public:
	static void interpolate_transform_2d(const Transform2D &p_prev, const Transform2D &p_curr, Transform2D &r_result, real_t p_fraction);

	// Origin by linear interpolation, basis by `interpolate_basis`.
	static void interpolate_transform_3d(const Transform3D &p_prev, const Transform3D &p_curr, Transform3D &r_result, real_t p_fraction);

	static void interpolate_basis(const Basis &p_prev, const Basis &p_curr, Basis &r_result, real_t p_fraction);

	// The method once chosen can be kept for the following interpolations.
	static Method find_method(const Basis &p_a, const Basis &p_b);
	static void interpolate_transform_3d_via_method(const Transform3D &p_prev, const Transform3D &p_curr, Transform3D &r_result, real_t p_fraction, Method p_method);
	static void interpolate_basis_via_method(const Basis &p_prev, const Basis &p_curr, Basis &r_result, real_t p_fraction, Method p_method);

	static void interpolate_basis_linear(const Basis &p_prev, const Basis &p_curr, Basis &r_result, real_t p_fraction);
	static void interpolate_basis_scaled_slerp(Basis p_prev, Basis p_curr, Basis &r_result, real_t p_fraction);

	// A quick fingerprint of a transform, for change detection.
	static real_t checksum_transform_3d(const Transform3D &p_transform);
};
