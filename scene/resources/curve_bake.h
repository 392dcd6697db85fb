#pragma once

// Helpers shared by the 2D and 3D path curves, templated on the vector type.

#include "core/error/error_macros.h"
#include "core/math/basis.h"
#include "core/math/quaternion.h"
#include "core/string/string_name.h"
#include "core/string/ustring.h"
#include "core/templates/rb_map.h"
#include "core/templates/vector.h"

#include <cmath>

namespace curve_bake {

template <typename V>
V bezier_at(const V &p_a, const V &p_out, const V &p_b, const V &p_in, real_t p_t) {
	return p_a.bezier_interpolate(p_a + p_out, p_b + p_in, p_b, p_t);
}

// Examines the midpoint of every sub-range down to the depth limit and keeps
// those where the path bends by more than the tolerance.
template <typename V>
void segment_by_angle(RBMap<real_t, V> &r_bake, real_t p_begin, real_t p_end, const V &p_a, const V &p_out, const V &p_b, const V &p_in, int p_depth, int p_max_depth, real_t p_tol) {
	const real_t mp = p_begin + (p_end - p_begin) * 0.5;
	const V beg = bezier_at(p_a, p_out, p_b, p_in, p_begin);
	const V mid = bezier_at(p_a, p_out, p_b, p_in, mp);
	const V end = bezier_at(p_a, p_out, p_b, p_in, p_end);
	const V na = (mid - beg).normalized();
	const V nb = (end - mid).normalized();
	const real_t dp = na.dot(nb);
	if (dp < (real_t)std::cos(p_tol * (real_t)0.017453292)) {
		r_bake[mp] = mid;
	}
	if (p_depth < p_max_depth) {
		segment_by_angle(r_bake, p_begin, mp, p_a, p_out, p_b, p_in, p_depth + 1, p_max_depth, p_tol);
		segment_by_angle(r_bake, mp, p_end, p_a, p_out, p_b, p_in, p_depth + 1, p_max_depth, p_tol);
	}
}

// Halves a sub-range while its chord is longer than the length.
template <typename V>
void segment_by_length(RBMap<real_t, V> &r_bake, real_t p_begin, real_t p_end, const V &p_a, const V &p_out, const V &p_b, const V &p_in, int p_depth, int p_max_depth, real_t p_length) {
	const V beg = bezier_at(p_a, p_out, p_b, p_in, p_begin);
	const V end = bezier_at(p_a, p_out, p_b, p_in, p_end);
	if (beg.distance_to(end) > p_length && p_depth < p_max_depth) {
		const real_t mp = (p_begin + p_end) * 0.5;
		r_bake[mp] = bezier_at(p_a, p_out, p_b, p_in, mp);
		segment_by_length(r_bake, p_begin, mp, p_a, p_out, p_b, p_in, p_depth + 1, p_max_depth, p_length);
		segment_by_length(r_bake, mp, p_end, p_a, p_out, p_b, p_in, p_depth + 1, p_max_depth, p_length);
	}
}

// Direction of travel; handles lying on their points give the chord or the
// far handle at the ends instead of a zero derivative.
template <typename V>
V tangent(const V &p_begin, const V &p_control_1, const V &p_control_2, const V &p_end, real_t p_t) {
	if (std::abs(p_t) < (real_t)0.00001 && p_control_1.is_equal_approx(p_begin)) {
		return (p_control_1.is_equal_approx(p_control_2) ? p_end - p_begin : p_control_2 - p_begin).normalized();
	}
	if (std::abs(p_t - 1) < (real_t)0.00001 && p_control_2.is_equal_approx(p_end)) {
		return (p_control_2.is_equal_approx(p_control_1) ? p_end - p_begin : p_end - p_control_1).normalized();
	}
	if (p_control_1.is_equal_approx(p_end) && p_control_2.is_equal_approx(p_begin)) {
		return (p_end - p_begin).normalized();
	}
	return p_begin.bezier_derivative(p_control_1, p_control_2, p_end, p_t).normalized();
}

struct Interval {
	int idx = -1;
	real_t frac = 0.0;
};

// Locates a distance on the baked polyline (lower bound: an offset equal to a
// baked distance falls in the interval ending there).
inline Interval find_interval(bool p_dirty, const Vector<real_t> &p_dist, real_t p_offset) {
	Interval result;
	ERR_FAIL_COND_V_MSG(p_dirty, result, "Backed cache is dirty");
	const int pc = p_dist.size();
	ERR_FAIL_COND_V_MSG(pc < 2, result, "Less than two points in cache");

	int start = 0;
	int end = pc;
	int idx = (end + start) / 2;
	while (start < idx) {
		if (p_offset <= p_dist[idx]) {
			end = idx;
		} else {
			start = idx;
		}
		idx = (end + start) / 2;
	}
	if (idx > pc - 2) {
		idx = pc - 2;
	}
	const real_t lo = p_dist[idx];
	const real_t hi = p_dist[idx + 1];
	ERR_FAIL_COND_V_MSG(p_offset < lo || p_offset > hi, result, "Offset out of range.");
	result.idx = idx;
	if (hi - lo < (real_t)1.1920929e-7) {
		result.frac = 0.5;
		ERR_FAIL_V_MSG(result, "Zero length interval.");
	}
	result.frac = (p_offset - lo) / (hi - lo);
	return result;
}

template <typename V>
V sample_interval(const V *r, int pc, Interval p_interval, bool p_cubic) {
	const int idx = p_interval.idx;
	ERR_FAIL_INDEX_V_MSG(idx, pc - 1, V(), "Invalid interval");
	if (!p_cubic) {
		return r[idx].lerp(r[idx + 1], p_interval.frac);
	}
	const V pre = idx > 0 ? r[idx - 1] : r[idx];
	const V post = idx < pc - 2 ? r[idx + 2] : r[idx + 1];
	return r[idx].cubic_interpolate(r[idx + 1], pre, post, p_interval.frac);
}

// Position at a distance along a baked polyline (the caller bakes first).
template <typename V>
V sample_at_distance(const Vector<V> &p_points, const Vector<real_t> &p_dist, real_t p_offset, bool p_cubic, const char *p_no_points) {
	ERR_FAIL_COND_V_MSG(!std::isfinite(p_offset), V(), "Offset is non-finite");
	const int pc = p_points.size();
	ERR_FAIL_COND_V_MSG(pc == 0, V(), p_no_points);
	if (pc == 1) {
		return p_points[0];
	}
	const real_t length = p_dist[pc - 1];
	p_offset = p_offset < 0 ? 0 : (p_offset > length ? length : p_offset);
	return sample_interval(p_points.ptr(), pc, find_interval(false, p_dist, p_offset), p_cubic);
}

// Projects a point on every baked interval; the earliest of equal distances
// wins. Intervals of zero length are skipped.
template <typename V>
void closest(const V *r, const real_t *d, int pc, const V &p_to, V &r_point, real_t &r_offset) {
	real_t nearest_dist = -1.0f;
	r_point = r[0];
	r_offset = 0.0f;
	for (int i = 0; i < pc - 1; i++) {
		const real_t len = d[i + 1] - d[i];
		if (!(len > 0)) {
			continue;
		}
		const V origin = r[i];
		const V direction = (r[i + 1] - origin) / len;
		real_t dd = (p_to - origin).dot(direction);
		dd = dd < 0 ? 0 : (dd > len ? len : dd);
		const V proj = origin + direction * dd;
		const real_t dist = proj.distance_squared_to(p_to);
		if (nearest_dist < 0.0f || dist < nearest_dist) {
			r_point = proj;
			r_offset = d[i] + dd;
			nearest_dist = dist;
		}
	}
}

// First point, then each segment's subdivision points and its end point.
template <typename V, typename P>
Vector<V> assemble(const Vector<RBMap<real_t, V>> &p_midpoints, const P &p_points, int p_point_count) {
	Vector<V> tess;
	int pc = 1;
	for (int i = 0; i < p_midpoints.size(); i++) {
		pc += 1 + p_midpoints[i].size();
	}
	tess.resize(pc);
	V *w = tess.ptrw();
	w[0] = p_points[0].position;
	int pidx = 0;
	for (int i = 0; i < p_midpoints.size(); i++) {
		for (const KeyValue<real_t, V> &E : p_midpoints[i]) {
			w[++pidx] = E.value;
		}
		w[++pidx] = p_points[(i + 1) % p_point_count].position;
	}
	return tess;
}

// Twists the up vectors of a path whose ends meet so that the last one turns
// onto the first, in proportion to the distance travelled.
inline void close_up_vector_loop(Vector3 *u, const Vector3 *f, const real_t *d, int n, real_t p_length) {
	const Vector3 up_start = u[0];
	const Vector3 up_end = u[n - 1];
	const real_t sign = SIGN(up_end.cross(up_start).dot(f[0]));
	const real_t full_angle = Quaternion(up_end, up_start).get_angle();
	if (std::abs((double)full_angle) < 0.00001) {
		return;
	}
	// Ends exactly opposite leave no axis to turn about: they stay as transported.
	if (sign == 0 || !(p_length > 0)) {
		return;
	}
	for (int k = 1; k < n; k++) {
		const real_t angle = full_angle * d[k] / p_length;
		u[k] = Basis(f[k] * sign, angle).xform(u[k]);
	}
}

// Splits "point_<i>/<field>"; false when the name is not a point property.
inline bool parse_point_property(const StringName &p_name, int &r_index, String &r_field) {
	const Vector<String> components = String(p_name).split("/", true, 2);
	if (components.size() < 2 || !components[0].begins_with("point_")) {
		return false;
	}
	const String index = components[0].trim_prefix("point_");
	if (!index.is_valid_int()) {
		return false;
	}
	r_index = index.to_int();
	r_field = components[1];
	return true;
}

} // namespace curve_bake
