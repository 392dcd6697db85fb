#include "scene/resources/curve.h"

#include "core/math/quaternion.h"
#include "core/object/class_db.h"
#include "scene/resources/curve_bake.h"

#include <cmath>

void Curve3D::mark_dirty() {
	baked_cache_dirty = true;
	emit_changed();
}

int Curve3D::_interval_count() const {
	if (points.size() < 2) {
		return 0;
	}
	return closed ? points.size() : points.size() - 1;
}

void Curve3D::set_point_count(int p_count) {
	ERR_FAIL_COND(p_count < 0);
	const int old_size = points.size();
	if (old_size == p_count) {
		return;
	}
	if (old_size > p_count) {
		points.resize(p_count);
		mark_dirty();
	} else {
		for (int i = p_count - old_size; i > 0; i--) {
			_add_point(Vector3());
		}
	}
	notify_property_list_changed();
}

void Curve3D::_add_point(const Vector3 &p_position, const Vector3 &p_in, const Vector3 &p_out, int p_atpos) {
	Point n;
	n.position = p_position;
	n.in = p_in;
	n.out = p_out;
	if ((uint32_t)p_atpos < points.size()) {
		points.insert(p_atpos, n);
	} else {
		points.push_back(n);
	}
	mark_dirty();
}

void Curve3D::add_point(const Vector3 &p_position, const Vector3 &p_in, const Vector3 &p_out, int p_atpos) {
	_add_point(p_position, p_in, p_out, p_atpos);
	notify_property_list_changed();
}

void Curve3D::set_point_position(int p_index, const Vector3 &p_position) {
	ERR_FAIL_UNSIGNED_INDEX((uint32_t)p_index, points.size());
	points[p_index].position = p_position;
	mark_dirty();
}

Vector3 Curve3D::get_point_position(int p_index) const {
	ERR_FAIL_UNSIGNED_INDEX_V((uint32_t)p_index, points.size(), Vector3());
	return points[p_index].position;
}

void Curve3D::set_point_tilt(int p_index, real_t p_tilt) {
	ERR_FAIL_UNSIGNED_INDEX((uint32_t)p_index, points.size());
	points[p_index].tilt = p_tilt;
	mark_dirty();
}

real_t Curve3D::get_point_tilt(int p_index) const {
	ERR_FAIL_UNSIGNED_INDEX_V((uint32_t)p_index, points.size(), 0);
	return points[p_index].tilt;
}

void Curve3D::set_point_in(int p_index, const Vector3 &p_in) {
	ERR_FAIL_UNSIGNED_INDEX((uint32_t)p_index, points.size());
	points[p_index].in = p_in;
	mark_dirty();
}

Vector3 Curve3D::get_point_in(int p_index) const {
	ERR_FAIL_UNSIGNED_INDEX_V((uint32_t)p_index, points.size(), Vector3());
	return points[p_index].in;
}

void Curve3D::set_point_out(int p_index, const Vector3 &p_out) {
	ERR_FAIL_UNSIGNED_INDEX((uint32_t)p_index, points.size());
	points[p_index].out = p_out;
	mark_dirty();
}

Vector3 Curve3D::get_point_out(int p_index) const {
	ERR_FAIL_UNSIGNED_INDEX_V((uint32_t)p_index, points.size(), Vector3());
	return points[p_index].out;
}

void Curve3D::_remove_point(int p_index) {
	ERR_FAIL_UNSIGNED_INDEX((uint32_t)p_index, points.size());
	points.remove_at(p_index);
	mark_dirty();
}

void Curve3D::remove_point(int p_index) {
	_remove_point(p_index);
	if (closed && points.size() < 2) {
		set_closed(false);
	}
	notify_property_list_changed();
}

void Curve3D::clear_points() {
	if (!points.is_empty()) {
		points.clear();
		mark_dirty();
		notify_property_list_changed();
	}
}

Vector3 Curve3D::sample(int p_index, real_t p_offset) const {
	const int pc = points.size();
	ERR_FAIL_COND_V(pc == 0, Vector3());

	if (p_index >= pc - 1) {
		if (!closed) {
			return points[pc - 1].position;
		}
		p_index = pc - 1;
	} else if (p_index < 0) {
		return points[0].position;
	}
	const int j = (p_index + 1) % pc;
	return curve_bake::bezier_at(points[p_index].position, points[p_index].out, points[j].position, points[j].in, p_offset);
}

Vector3 Curve3D::samplef(real_t p_findex) const {
	if (!(p_findex >= 0)) {
		// Below the start, or not a number.
		p_findex = 0;
	} else if (p_findex >= points.size()) {
		p_findex = points.size();
	}
	return sample((int)p_findex, std::fmod(p_findex, (real_t)1.0));
}

void Curve3D::set_closed(bool p_closed) {
	if (closed == p_closed) {
		return;
	}
	closed = p_closed;
	mark_dirty();
	notify_property_list_changed();
}

void Curve3D::_bake_segment3d(RBMap<real_t, Vector3> &r_bake, real_t p_begin, real_t p_end, const Vector3 &p_a, const Vector3 &p_out, const Vector3 &p_b, const Vector3 &p_in, int p_depth, int p_max_depth, real_t p_tol) const {
	curve_bake::segment_by_angle(r_bake, p_begin, p_end, p_a, p_out, p_b, p_in, p_depth, p_max_depth, p_tol);
}

void Curve3D::_bake_segment3d_even_length(RBMap<real_t, Vector3> &r_bake, real_t p_begin, real_t p_end, const Vector3 &p_a, const Vector3 &p_out, const Vector3 &p_b, const Vector3 &p_in, int p_depth, int p_max_depth, real_t p_length) const {
	curve_bake::segment_by_length(r_bake, p_begin, p_end, p_a, p_out, p_b, p_in, p_depth, p_max_depth, p_length);
}

Vector3 Curve3D::_calculate_tangent(const Vector3 &p_begin, const Vector3 &p_control_1, const Vector3 &p_control_2, const Vector3 &p_end, const real_t p_t) {
	return curve_bake::tangent(p_begin, p_control_1, p_control_2, p_end, p_t);
}

void Curve3D::_bake() const {
	if (!baked_cache_dirty) {
		return;
	}
	baked_length = 0.0;
	baked_cache_dirty = false;

	if (points.is_empty()) {
		points_in_cache.clear();
		baked_point_cache.clear();
		baked_tilt_cache.clear();
		baked_dist_cache.clear();
		baked_forward_cache.clear();
		baked_up_vector_cache.clear();
		return;
	}
	if (points.size() == 1) {
		points_in_cache.resize(1);
		points_in_cache.set(0, 0);
		baked_point_cache.resize(1);
		baked_point_cache.set(0, points[0].position);
		baked_tilt_cache.resize(1);
		baked_tilt_cache.set(0, points[0].tilt);
		baked_dist_cache.resize(1);
		baked_dist_cache.set(0, 0.0);
		baked_forward_cache.resize(1);
		baked_forward_cache.set(0, Vector3(0.0, 0.0, 1.0));
		if (up_vector_enabled) {
			baked_up_vector_cache.resize(1);
			baked_up_vector_cache.set(0, Vector3(0.0, 1.0, 0.0));
		} else {
			baked_up_vector_cache.clear();
		}
		return;
	}

	const Vector<RBMap<real_t, Vector3>> midpoints = _tessellate_even_length(10, bake_interval);
	const int pc = points.size();
	const int intervals = midpoints.size();

	points_in_cache.resize(closed ? pc + 1 : pc);
	points_in_cache.set(0, 0);
	int count = 1;
	for (int i = 0; i < intervals; i++) {
		count += 1 + midpoints[i].size();
		points_in_cache.set(i + 1, count - 1);
	}
	const int n = count;
	baked_point_cache.resize(n);
	baked_tilt_cache.resize(n);
	baked_dist_cache.resize(n);
	baked_forward_cache.resize(n);

	Vector3 *r = baked_point_cache.ptrw();
	Vector3 *f = baked_forward_cache.ptrw();
	real_t *w = baked_tilt_cache.ptrw();

	r[0] = points[0].position;
	f[0] = _calculate_tangent(points[0].position, points[0].position + points[0].out, points[1].position + points[1].in, points[1].position, 0.0);
	w[0] = points[0].tilt;
	int pidx = 0;
	for (int i = 0; i < intervals; i++) {
		const int j = (i + 1) % pc;
		const Vector3 a = points[i].position;
		const Vector3 c1 = a + points[i].out;
		const Vector3 b = points[j].position;
		const Vector3 c2 = b + points[j].in;
		for (const KeyValue<real_t, Vector3> &E : midpoints[i]) {
			pidx++;
			r[pidx] = E.value;
			f[pidx] = _calculate_tangent(a, c1, c2, b, E.key);
			w[pidx] = points[i].tilt + (points[j].tilt - points[i].tilt) * E.key;
		}
		pidx++;
		r[pidx] = b;
		f[pidx] = _calculate_tangent(a, c1, c2, b, 1.0);
		w[pidx] = points[j].tilt;
	}

	real_t *d = baked_dist_cache.ptrw();
	d[0] = 0.0;
	for (int i = 0; i < n - 1; i++) {
		d[i + 1] = d[i] + r[i].distance_to(r[i + 1]);
	}
	baked_length = d[n - 1];

	if (!up_vector_enabled) {
		baked_up_vector_cache.clear();
		return;
	}

	// Parallel transport of a frame along the baked points.
	baked_up_vector_cache.resize(n);
	Vector3 *u = baked_up_vector_cache.ptrw();
	const Vector3 forward = f[0];
	Basis frame;
	if (std::abs((double)forward.dot(Vector3(0, 1, 0))) > 0.999) {
		frame = Basis::looking_at(forward, Vector3(1, 0, 0));
	} else {
		frame = Basis::looking_at(forward, Vector3(0, 1, 0));
	}
	u[0] = frame.get_column(1);
	for (int k = 1; k < n; k++) {
		Basis rotate;
		rotate.rotate_to_align(-frame.get_column(2), f[k]);
		frame = rotate * frame;
		frame.orthonormalize();
		u[k] = frame.get_column(1);
	}

	// A path whose ends meet with matching directions is twisted evenly
	// along its length so that the last up vector meets the first.
	const bool is_loop = r[0].is_equal_approx(r[n - 1]) && (double)f[0].dot(f[n - 1]) >= 0.999;
	if (!is_loop) {
		return;
	}
	curve_bake::close_up_vector_loop(u, f, d, n, baked_length);
}

real_t Curve3D::get_baked_length() const {
	if (baked_cache_dirty) {
		_bake();
	}
	return baked_length;
}

Curve3D::Interval Curve3D::_find_interval(real_t p_offset) const {
	const curve_bake::Interval found = curve_bake::find_interval(baked_cache_dirty, baked_dist_cache, p_offset);
	return { found.idx, found.frac };
}

Vector3 Curve3D::_sample_baked(Interval p_interval, bool p_cubic) const {
	return curve_bake::sample_interval(baked_point_cache.ptr(), baked_point_cache.size(), { p_interval.idx, p_interval.frac }, p_cubic);
}

real_t Curve3D::_sample_baked_tilt(Interval p_interval) const {
	const int idx = p_interval.idx;
	ERR_FAIL_INDEX_V_MSG(idx, baked_tilt_cache.size() - 1, 0, "Invalid interval");
	const real_t *w = baked_tilt_cache.ptr();
	return w[idx] + (w[idx + 1] - w[idx]) * p_interval.frac;
}

Basis Curve3D::_compose_posture(int p_index) const {
	const Vector3 forward = baked_forward_cache[p_index];
	const Vector3 up = up_vector_enabled ? baked_up_vector_cache[p_index] : Vector3(0.0, 1.0, 0.0);
	return Basis::looking_at(forward, up);
}

Basis Curve3D::_sample_posture(Interval p_interval, bool p_apply_tilt) const {
	const int idx = p_interval.idx;
	ERR_FAIL_INDEX_V_MSG(idx, baked_point_cache.size() - 1, Basis(), "Invalid interval");
	if (up_vector_enabled) {
		ERR_FAIL_INDEX_V_MSG(idx, baked_up_vector_cache.size() - 1, Basis(), "Invalid interval");
	}
	const Basis begin = _compose_posture(idx);
	const Basis end = _compose_posture(idx + 1);
	Basis posture = begin.slerp(end, p_interval.frac).orthonormalized();
	if (p_apply_tilt) {
		const real_t tilt = _sample_baked_tilt(p_interval);
		posture = Basis(-posture.get_column(2), tilt) * posture;
	}
	return posture;
}

Basis Curve3D::get_point_baked_posture(int p_index, bool p_apply_tilt) const {
	if (baked_cache_dirty) {
		_bake();
	}
	ERR_FAIL_INDEX_V_MSG(p_index, points_in_cache.size(), Basis(), "Invalid control point index");
	const int baked_index = points_in_cache[p_index];
	Basis posture = _compose_posture(baked_index);
	if (p_apply_tilt) {
		posture = Basis(-posture.get_column(2), baked_tilt_cache[baked_index]) * posture;
	}
	return posture;
}

Vector3 Curve3D::sample_baked(real_t p_offset, bool p_cubic) const {
	if (baked_cache_dirty && std::isfinite(p_offset)) {
		_bake();
	}
	return curve_bake::sample_at_distance(baked_point_cache, baked_dist_cache, p_offset, p_cubic, "No points in Curve3D.");
}

Transform3D Curve3D::sample_baked_with_rotation(real_t p_offset, bool p_cubic, bool p_apply_tilt) const {
	ERR_FAIL_COND_V_MSG(!std::isfinite(p_offset), Transform3D(), "Offset is non-finite");
	if (baked_cache_dirty) {
		_bake();
	}
	const int point_count = baked_point_cache.size();
	ERR_FAIL_COND_V_MSG(point_count == 0, Transform3D(), "No points in Curve3D.");
	if (point_count == 1) {
		Transform3D t;
		t.origin = baked_point_cache.get(0);
		ERR_FAIL_V_MSG(t, "Only 1 point in Curve3D.");
	}
	p_offset = CLAMP(p_offset, (real_t)0.0, get_baked_length());
	const Interval interval = _find_interval(p_offset);
	return Transform3D(_sample_posture(interval, p_apply_tilt), _sample_baked(interval, p_cubic));
}

real_t Curve3D::sample_baked_tilt(real_t p_offset) const {
	ERR_FAIL_COND_V_MSG(!std::isfinite(p_offset), 0, "Offset is non-finite");
	if (baked_cache_dirty) {
		_bake();
	}
	const int count = baked_tilt_cache.size();
	ERR_FAIL_COND_V_MSG(count == 0, 0, "No tilts in Curve3D.");
	if (count == 1) {
		return baked_tilt_cache.get(0);
	}
	p_offset = CLAMP(p_offset, (real_t)0.0, get_baked_length());
	return _sample_baked_tilt(_find_interval(p_offset));
}

Vector3 Curve3D::sample_baked_up_vector(real_t p_offset, bool p_apply_tilt) const {
	ERR_FAIL_COND_V_MSG(!std::isfinite(p_offset), Vector3(0, 1, 0), "Offset is non-finite");
	if (baked_cache_dirty) {
		_bake();
	}
	ERR_FAIL_COND_V_MSG(!up_vector_enabled, Vector3(0, 1, 0), "No up vectors in Curve3D.");
	if (baked_up_vector_cache.size() == 1) {
		return baked_up_vector_cache.get(0);
	}
	p_offset = CLAMP(p_offset, (real_t)0.0, get_baked_length());
	const Interval interval = _find_interval(p_offset);
	if (interval.idx < 0) {
		return Vector3(0, 1, 0);
	}
	return _sample_posture(interval, p_apply_tilt).get_column(1);
}

PackedVector3Array Curve3D::get_baked_points() const {
	if (baked_cache_dirty) {
		_bake();
	}
	return baked_point_cache;
}

Vector<real_t> Curve3D::get_baked_tilts() const {
	if (baked_cache_dirty) {
		_bake();
	}
	return baked_tilt_cache;
}

PackedVector3Array Curve3D::get_baked_up_vectors() const {
	if (baked_cache_dirty) {
		_bake();
	}
	return baked_up_vector_cache;
}

Vector<real_t> Curve3D::get_baked_dist_cache() const {
	if (baked_cache_dirty) {
		_bake();
	}
	return baked_dist_cache;
}

Vector3 Curve3D::get_closest_point(const Vector3 &p_to_point) const {
	if (baked_cache_dirty) {
		_bake();
	}
	const int pc = baked_point_cache.size();
	ERR_FAIL_COND_V_MSG(pc == 0, Vector3(), "No points in Curve3D.");
	Vector3 point;
	real_t offset;
	curve_bake::closest(baked_point_cache.ptr(), baked_dist_cache.ptr(), pc, p_to_point, point, offset);
	return point;
}

real_t Curve3D::get_closest_offset(const Vector3 &p_to_point) const {
	if (baked_cache_dirty) {
		_bake();
	}
	const int pc = baked_point_cache.size();
	ERR_FAIL_COND_V_MSG(pc == 0, 0.0f, "No points in Curve3D.");
	Vector3 point;
	real_t offset;
	curve_bake::closest(baked_point_cache.ptr(), baked_dist_cache.ptr(), pc, p_to_point, point, offset);
	return offset;
}

void Curve3D::set_bake_interval(real_t p_tolerance) {
	bake_interval = p_tolerance;
	mark_dirty();
}

void Curve3D::set_up_vector_enabled(bool p_enable) {
	up_vector_enabled = p_enable;
	mark_dirty();
}

Dictionary Curve3D::_get_data() const {
	Dictionary dc;
	PackedVector3Array d;
	d.resize(points.size() * 3);
	Vector3 *w = d.ptrw();
	Vector<real_t> t;
	t.resize(points.size());
	real_t *wt = t.ptrw();
	for (uint32_t i = 0; i < points.size(); i++) {
		w[i * 3 + 0] = points[i].in;
		w[i * 3 + 1] = points[i].out;
		w[i * 3 + 2] = points[i].position;
		wt[i] = points[i].tilt;
	}
	dc["points"] = d;
	dc["tilts"] = t;
	return dc;
}

PackedVector3Array Curve3D::get_points() const {
	return _get_data()["points"];
}

void Curve3D::_set_data(const Dictionary &p_data) {
	ERR_FAIL_COND(!p_data.has("points"));
	ERR_FAIL_COND(!p_data.has("tilts"));
	const PackedVector3Array rp = p_data["points"];
	const int pc = rp.size();
	ERR_FAIL_COND(pc % 3 != 0);
	const Vector<real_t> rtl = p_data["tilts"];
	const int old_size = points.size();
	const int new_size = pc / 3;
	if (old_size != new_size) {
		points.resize(new_size);
	}
	const Vector3 *r = rp.ptr();
	for (uint32_t i = 0; i < points.size(); i++) {
		points[i].in = r[i * 3 + 0];
		points[i].out = r[i * 3 + 1];
		points[i].position = r[i * 3 + 2];
		// A short tilt list leaves the missing tilts at zero.
		points[i].tilt = (int)i < rtl.size() ? rtl[i] : 0.0f;
	}
	mark_dirty();
	if (old_size != new_size) {
		notify_property_list_changed();
	}
}

PackedVector3Array Curve3D::tessellate(int p_max_stages, real_t p_tolerance) const {
	if (points.is_empty()) {
		return PackedVector3Array();
	}
	const int pc = points.size();
	Vector<RBMap<real_t, Vector3>> midpoints;
	midpoints.resize(_interval_count());
	for (int i = 0; i < midpoints.size(); i++) {
		const int j = (i + 1) % pc;
		_bake_segment3d(midpoints.write[i], 0, 1, points[i].position, points[i].out, points[j].position, points[j].in, 0, p_max_stages, p_tolerance);
	}
	return curve_bake::assemble(midpoints, points, pc);
}

Vector<RBMap<real_t, Vector3>> Curve3D::_tessellate_even_length(int p_max_stages, real_t p_length) const {
	Vector<RBMap<real_t, Vector3>> midpoints;
	ERR_FAIL_COND_V_MSG(points.size() < 2, midpoints, "Curve must have at least 2 control point");
	const int pc = points.size();
	midpoints.resize(_interval_count());
	for (int i = 0; i < midpoints.size(); i++) {
		const int j = (i + 1) % pc;
		_bake_segment3d_even_length(midpoints.write[i], 0, 1, points[i].position, points[i].out, points[j].position, points[j].in, 0, p_max_stages, p_length);
	}
	return midpoints;
}

PackedVector3Array Curve3D::tessellate_even_length(int p_max_stages, real_t p_length) const {
	const Vector<RBMap<real_t, Vector3>> midpoints = _tessellate_even_length(p_max_stages, p_length);
	if (midpoints.is_empty()) {
		return PackedVector3Array();
	}
	return curve_bake::assemble(midpoints, points, points.size());
}

bool Curve3D::_set(const StringName &p_name, const Variant &p_value) {
	int index = 0;
	String field;
	if (!curve_bake::parse_point_property(p_name, index, field)) {
		return false;
	}
	if (field == "position") {
		set_point_position(index, p_value);
		return true;
	} else if (field == "in") {
		set_point_in(index, p_value);
		return true;
	} else if (field == "out") {
		set_point_out(index, p_value);
		return true;
	} else if (field == "tilt") {
		set_point_tilt(index, p_value);
		return true;
	}
	return false;
}

bool Curve3D::_get(const StringName &p_name, Variant &r_ret) const {
	int index = 0;
	String field;
	if (!curve_bake::parse_point_property(p_name, index, field)) {
		return false;
	}
	if (field == "position") {
		r_ret = get_point_position(index);
		return true;
	} else if (field == "in") {
		r_ret = get_point_in(index);
		return true;
	} else if (field == "out") {
		r_ret = get_point_out(index);
		return true;
	} else if (field == "tilt") {
		r_ret = get_point_tilt(index);
		return true;
	}
	return false;
}

void Curve3D::_get_property_list(List<PropertyInfo> *p_list) const {
	for (uint32_t i = 0; i < points.size(); i++) {
		p_list->push_back(PropertyInfo(Variant::VECTOR3, vformat("point_%d/position", i), PROPERTY_HINT_NONE, "", PROPERTY_USAGE_EDITOR));
		if (closed || i != 0) {
			p_list->push_back(PropertyInfo(Variant::VECTOR3, vformat("point_%d/in", i), PROPERTY_HINT_NONE, "", PROPERTY_USAGE_EDITOR));
		}
		if (closed || i != points.size() - 1) {
			p_list->push_back(PropertyInfo(Variant::VECTOR3, vformat("point_%d/out", i), PROPERTY_HINT_NONE, "", PROPERTY_USAGE_EDITOR));
		}
		p_list->push_back(PropertyInfo(Variant::FLOAT, vformat("point_%d/tilt", i), PROPERTY_HINT_RANGE, "-360,360,0.1,or_less,or_greater,radians_as_degrees", PROPERTY_USAGE_EDITOR));
	}
}

void Curve3D::_bind_methods() {
	ClassDB::bind_method(D_METHOD("get_point_count"), &Curve3D::get_point_count);
	ClassDB::bind_method(D_METHOD("set_point_count", "count"), &Curve3D::set_point_count);
	ClassDB::bind_method(D_METHOD("add_point", "position", "in", "out", "index"), &Curve3D::add_point, DEFVAL(Vector3()), DEFVAL(Vector3()), DEFVAL(-1));
	ClassDB::bind_method(D_METHOD("set_point_position", "idx", "position"), &Curve3D::set_point_position);
	ClassDB::bind_method(D_METHOD("get_point_position", "idx"), &Curve3D::get_point_position);
	ClassDB::bind_method(D_METHOD("set_point_tilt", "idx", "tilt"), &Curve3D::set_point_tilt);
	ClassDB::bind_method(D_METHOD("get_point_tilt", "idx"), &Curve3D::get_point_tilt);
	ClassDB::bind_method(D_METHOD("set_point_in", "idx", "position"), &Curve3D::set_point_in);
	ClassDB::bind_method(D_METHOD("get_point_in", "idx"), &Curve3D::get_point_in);
	ClassDB::bind_method(D_METHOD("set_point_out", "idx", "position"), &Curve3D::set_point_out);
	ClassDB::bind_method(D_METHOD("get_point_out", "idx"), &Curve3D::get_point_out);
	ClassDB::bind_method(D_METHOD("remove_point", "idx"), &Curve3D::remove_point);
	ClassDB::bind_method(D_METHOD("clear_points"), &Curve3D::clear_points);
	ClassDB::bind_method(D_METHOD("sample", "idx", "t"), &Curve3D::sample);
	ClassDB::bind_method(D_METHOD("samplef", "fofs"), &Curve3D::samplef);
	ClassDB::bind_method(D_METHOD("set_closed", "closed"), &Curve3D::set_closed);
	ClassDB::bind_method(D_METHOD("is_closed"), &Curve3D::is_closed);
	ClassDB::bind_method(D_METHOD("set_bake_interval", "distance"), &Curve3D::set_bake_interval);
	ClassDB::bind_method(D_METHOD("get_bake_interval"), &Curve3D::get_bake_interval);
	ClassDB::bind_method(D_METHOD("set_up_vector_enabled", "enable"), &Curve3D::set_up_vector_enabled);
	ClassDB::bind_method(D_METHOD("is_up_vector_enabled"), &Curve3D::is_up_vector_enabled);
	ClassDB::bind_method(D_METHOD("get_baked_length"), &Curve3D::get_baked_length);
	ClassDB::bind_method(D_METHOD("sample_baked", "offset", "cubic"), &Curve3D::sample_baked, DEFVAL(0.0), DEFVAL(false));
	ClassDB::bind_method(D_METHOD("sample_baked_with_rotation", "offset", "cubic", "apply_tilt"), &Curve3D::sample_baked_with_rotation, DEFVAL(0.0), DEFVAL(false), DEFVAL(false));
	ClassDB::bind_method(D_METHOD("sample_baked_up_vector", "offset", "apply_tilt"), &Curve3D::sample_baked_up_vector, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("get_baked_points"), &Curve3D::get_baked_points);
	ClassDB::bind_method(D_METHOD("get_baked_tilts"), &Curve3D::get_baked_tilts);
	ClassDB::bind_method(D_METHOD("get_baked_up_vectors"), &Curve3D::get_baked_up_vectors);
	ClassDB::bind_method(D_METHOD("get_closest_point", "to_point"), &Curve3D::get_closest_point);
	ClassDB::bind_method(D_METHOD("get_closest_offset", "to_point"), &Curve3D::get_closest_offset);
	ClassDB::bind_method(D_METHOD("tessellate", "max_stages", "tolerance_degrees"), &Curve3D::tessellate, DEFVAL(5), DEFVAL(4));
	ClassDB::bind_method(D_METHOD("tessellate_even_length", "max_stages", "tolerance_length"), &Curve3D::tessellate_even_length, DEFVAL(5), DEFVAL(0.2));
	ClassDB::bind_method(D_METHOD("_get_data"), &Curve3D::_get_data);
	ClassDB::bind_method(D_METHOD("_set_data", "data"), &Curve3D::_set_data);

	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "closed"), "set_closed", "is_closed");
	ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "bake_interval", PROPERTY_HINT_RANGE, "0.01,512,0.01"), "set_bake_interval", "get_bake_interval");
	ADD_PROPERTY(PropertyInfo(Variant::INT, "_data", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_INTERNAL), "_set_data", "_get_data");
	ADD_ARRAY_COUNT("Points", "point_count", "set_point_count", "get_point_count", "point_");

	ADD_GROUP("Up Vector", "up_vector_");
	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "up_vector_enabled"), "set_up_vector_enabled", "is_up_vector_enabled");
}
