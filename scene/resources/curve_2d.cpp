#include "scene/resources/curve.h"

#include "core/object/class_db.h"
#include "scene/resources/curve_bake.h"

#include <cmath>

void Curve2D::mark_dirty() {
	baked_cache_dirty = true;
	emit_changed();
}

void Curve2D::set_point_count(int p_count) {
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
			_add_point(Vector2());
		}
	}
	notify_property_list_changed();
}

void Curve2D::_add_point(const Vector2 &p_position, const Vector2 &p_in, const Vector2 &p_out, int p_atpos) {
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

void Curve2D::add_point(const Vector2 &p_position, const Vector2 &p_in, const Vector2 &p_out, int p_atpos) {
	_add_point(p_position, p_in, p_out, p_atpos);
	notify_property_list_changed();
}

void Curve2D::set_point_position(int p_index, const Vector2 &p_position) {
	ERR_FAIL_UNSIGNED_INDEX((uint32_t)p_index, points.size());
	points[p_index].position = p_position;
	mark_dirty();
}

Vector2 Curve2D::get_point_position(int p_index) const {
	ERR_FAIL_UNSIGNED_INDEX_V((uint32_t)p_index, points.size(), Vector2());
	return points[p_index].position;
}

void Curve2D::set_point_in(int p_index, const Vector2 &p_in) {
	ERR_FAIL_UNSIGNED_INDEX((uint32_t)p_index, points.size());
	points[p_index].in = p_in;
	mark_dirty();
}

Vector2 Curve2D::get_point_in(int p_index) const {
	ERR_FAIL_UNSIGNED_INDEX_V((uint32_t)p_index, points.size(), Vector2());
	return points[p_index].in;
}

void Curve2D::set_point_out(int p_index, const Vector2 &p_out) {
	ERR_FAIL_UNSIGNED_INDEX((uint32_t)p_index, points.size());
	points[p_index].out = p_out;
	mark_dirty();
}

Vector2 Curve2D::get_point_out(int p_index) const {
	ERR_FAIL_UNSIGNED_INDEX_V((uint32_t)p_index, points.size(), Vector2());
	return points[p_index].out;
}

void Curve2D::_remove_point(int p_index) {
	ERR_FAIL_UNSIGNED_INDEX((uint32_t)p_index, points.size());
	points.remove_at(p_index);
	mark_dirty();
}

void Curve2D::remove_point(int p_index) {
	_remove_point(p_index);
	notify_property_list_changed();
}

void Curve2D::clear_points() {
	if (!points.is_empty()) {
		points.clear();
		mark_dirty();
		notify_property_list_changed();
	}
}

Vector2 Curve2D::sample(int p_index, const real_t p_offset) const {
	const int pc = points.size();
	ERR_FAIL_COND_V(pc == 0, Vector2());

	if (p_index >= pc - 1) {
		return points[pc - 1].position;
	} else if (p_index < 0) {
		return points[0].position;
	}
	const Vector2 p0 = points[p_index].position;
	const Vector2 p1 = p0 + points[p_index].out;
	const Vector2 p3 = points[p_index + 1].position;
	const Vector2 p2 = p3 + points[p_index + 1].in;
	return p0.bezier_interpolate(p1, p2, p3, p_offset);
}

Vector2 Curve2D::samplef(real_t p_findex) const {
	if (!(p_findex >= 0)) {
		// Below the start, or not a number.
		p_findex = 0;
	} else if (p_findex >= points.size()) {
		p_findex = points.size();
	}
	return sample((int)p_findex, std::fmod(p_findex, (real_t)1.0));
}

void Curve2D::_bake_segment2d(RBMap<real_t, Vector2> &r_bake, real_t p_begin, real_t p_end, const Vector2 &p_a, const Vector2 &p_out, const Vector2 &p_b, const Vector2 &p_in, int p_depth, int p_max_depth, real_t p_tol) const {
	curve_bake::segment_by_angle(r_bake, p_begin, p_end, p_a, p_out, p_b, p_in, p_depth, p_max_depth, p_tol);
}

void Curve2D::_bake_segment2d_even_length(RBMap<real_t, Vector2> &r_bake, real_t p_begin, real_t p_end, const Vector2 &p_a, const Vector2 &p_out, const Vector2 &p_b, const Vector2 &p_in, int p_depth, int p_max_depth, real_t p_length) const {
	curve_bake::segment_by_length(r_bake, p_begin, p_end, p_a, p_out, p_b, p_in, p_depth, p_max_depth, p_length);
}

Vector2 Curve2D::_calculate_tangent(const Vector2 &p_begin, const Vector2 &p_control_1, const Vector2 &p_control_2, const Vector2 &p_end, const real_t p_t) {
	return curve_bake::tangent(p_begin, p_control_1, p_control_2, p_end, p_t);
}

void Curve2D::_bake() const {
	if (!baked_cache_dirty) {
		return;
	}
	baked_length = 0.0;
	baked_cache_dirty = false;

	if (points.is_empty()) {
		baked_point_cache.clear();
		baked_dist_cache.clear();
		baked_forward_cache.clear();
		return;
	}
	if (points.size() == 1) {
		baked_point_cache.resize(1);
		baked_point_cache.set(0, points[0].position);
		baked_dist_cache.resize(1);
		baked_dist_cache.set(0, 0.0);
		baked_forward_cache.resize(1);
		baked_forward_cache.set(0, Vector2(0.0, 0.1));
		return;
	}

	const Vector<RBMap<real_t, Vector2>> midpoints = _tessellate_even_length(10, bake_interval);

	int pc = 1;
	for (int i = 0; i < (int)points.size() - 1; i++) {
		pc++;
		pc += midpoints[i].size();
	}
	baked_point_cache.resize(pc);
	baked_dist_cache.resize(pc);
	baked_forward_cache.resize(pc);

	Vector2 *bpw = baked_point_cache.ptrw();
	Vector2 *bfw = baked_forward_cache.ptrw();

	bpw[0] = points[0].position;
	bfw[0] = _calculate_tangent(points[0].position, points[0].position + points[0].out, points[1].position + points[1].in, points[1].position, 0.0);
	int pidx = 0;
	for (int i = 0; i < (int)points.size() - 1; i++) {
		const Vector2 a = points[i].position;
		const Vector2 c1 = a + points[i].out;
		const Vector2 b = points[i + 1].position;
		const Vector2 c2 = b + points[i + 1].in;
		for (const KeyValue<real_t, Vector2> &E : midpoints[i]) {
			pidx++;
			bpw[pidx] = E.value;
			bfw[pidx] = _calculate_tangent(a, c1, c2, b, E.key);
		}
		pidx++;
		bpw[pidx] = b;
		bfw[pidx] = _calculate_tangent(a, c1, c2, b, 1.0);
	}

	real_t *bdw = baked_dist_cache.ptrw();
	bdw[0] = 0.0;
	for (int i = 0; i < pc - 1; i++) {
		bdw[i + 1] = bdw[i] + bpw[i].distance_to(bpw[i + 1]);
	}
	baked_length = bdw[pc - 1];
}

real_t Curve2D::get_baked_length() const {
	if (baked_cache_dirty) {
		_bake();
	}
	return baked_length;
}

Curve2D::Interval Curve2D::_find_interval(real_t p_offset) const {
	const curve_bake::Interval found = curve_bake::find_interval(baked_cache_dirty, baked_dist_cache, p_offset);
	return { found.idx, found.frac };
}

Vector2 Curve2D::_sample_baked(Interval p_interval, bool p_cubic) const {
	return curve_bake::sample_interval(baked_point_cache.ptr(), baked_point_cache.size(), { p_interval.idx, p_interval.frac }, p_cubic);
}

Transform2D Curve2D::_sample_posture(Interval p_interval) const {
	const int idx = p_interval.idx;
	const real_t frac = p_interval.frac;
	ERR_FAIL_INDEX_V_MSG(idx, baked_forward_cache.size(), Transform2D(), "Invalid interval");

	const Vector2 forward_begin = baked_forward_cache[idx];
	const Vector2 forward_end = baked_forward_cache[idx + 1];
	const Vector2 forward = forward_begin.slerp(forward_end, frac).normalized();
	const Vector2 side = Vector2(-forward.y, forward.x);
	return Transform2D(forward, side, Vector2(0.0, 0.0));
}

Vector2 Curve2D::sample_baked(real_t p_offset, bool p_cubic) const {
	if (baked_cache_dirty && std::isfinite(p_offset)) {
		_bake();
	}
	return curve_bake::sample_at_distance(baked_point_cache, baked_dist_cache, p_offset, p_cubic, "No points in Curve2D.");
}

Transform2D Curve2D::sample_baked_with_rotation(real_t p_offset, bool p_cubic) const {
	ERR_FAIL_COND_V_MSG(!std::isfinite(p_offset), Transform2D(), "Offset is non-finite");
	if (baked_cache_dirty) {
		_bake();
	}
	const int point_count = baked_point_cache.size();
	ERR_FAIL_COND_V_MSG(point_count == 0, Transform2D(), "No points in Curve2D.");
	if (point_count == 1) {
		Transform2D t;
		t.set_origin(baked_point_cache.get(0));
		ERR_FAIL_V_MSG(t, "Only 1 point in Curve2D.");
	}
	p_offset = CLAMP(p_offset, (real_t)0.0, get_baked_length());
	const Interval interval = _find_interval(p_offset);
	Transform2D frame = _sample_posture(interval);
	frame.set_origin(_sample_baked(interval, p_cubic));
	return frame;
}

PackedVector2Array Curve2D::get_baked_points() const {
	if (baked_cache_dirty) {
		_bake();
	}
	return baked_point_cache;
}

void Curve2D::set_bake_interval(real_t p_tolerance) {
	bake_interval = p_tolerance;
	mark_dirty();
}

Vector2 Curve2D::get_closest_point(const Vector2 &p_to_point) const {
	if (baked_cache_dirty) {
		_bake();
	}
	const int pc = baked_point_cache.size();
	ERR_FAIL_COND_V_MSG(pc == 0, Vector2(), "No points in Curve2D.");
	Vector2 point;
	real_t offset;
	curve_bake::closest(baked_point_cache.ptr(), baked_dist_cache.ptr(), pc, p_to_point, point, offset);
	return point;
}

real_t Curve2D::get_closest_offset(const Vector2 &p_to_point) const {
	if (baked_cache_dirty) {
		_bake();
	}
	const int pc = baked_point_cache.size();
	ERR_FAIL_COND_V_MSG(pc == 0, 0.0f, "No points in Curve2D.");
	Vector2 point;
	real_t offset;
	curve_bake::closest(baked_point_cache.ptr(), baked_dist_cache.ptr(), pc, p_to_point, point, offset);
	return offset;
}

Dictionary Curve2D::_get_data() const {
	Dictionary dc;
	PackedVector2Array d;
	d.resize(points.size() * 3);
	Vector2 *w = d.ptrw();
	for (uint32_t i = 0; i < points.size(); i++) {
		w[i * 3 + 0] = points[i].in;
		w[i * 3 + 1] = points[i].out;
		w[i * 3 + 2] = points[i].position;
	}
	dc["points"] = d;
	return dc;
}

PackedVector2Array Curve2D::get_points() const {
	return _get_data()["points"];
}

void Curve2D::_set_data(const Dictionary &p_data) {
	ERR_FAIL_COND(!p_data.has("points"));
	const PackedVector2Array rp = p_data["points"];
	const int pc = rp.size();
	ERR_FAIL_COND(pc % 3 != 0);
	const int old_size = points.size();
	const int new_size = pc / 3;
	if (old_size != new_size) {
		points.resize(new_size);
	}
	const Vector2 *r = rp.ptr();
	for (uint32_t i = 0; i < points.size(); i++) {
		points[i].in = r[i * 3 + 0];
		points[i].out = r[i * 3 + 1];
		points[i].position = r[i * 3 + 2];
	}
	mark_dirty();
	if (old_size != new_size) {
		notify_property_list_changed();
	}
}

PackedVector2Array Curve2D::tessellate(int p_max_stages, real_t p_tolerance) const {
	if (points.is_empty()) {
		return PackedVector2Array();
	}
	Vector<RBMap<real_t, Vector2>> midpoints;
	midpoints.resize(points.size() - 1);
	for (int i = 0; i < midpoints.size(); i++) {
		_bake_segment2d(midpoints.write[i], 0, 1, points[i].position, points[i].out, points[i + 1].position, points[i + 1].in, 0, p_max_stages, p_tolerance);
	}
	return curve_bake::assemble(midpoints, points, points.size());
}

Vector<RBMap<real_t, Vector2>> Curve2D::_tessellate_even_length(int p_max_stages, real_t p_length) const {
	Vector<RBMap<real_t, Vector2>> midpoints;
	ERR_FAIL_COND_V_MSG(points.size() < 2, midpoints, "Curve must have at least 2 control point");
	midpoints.resize(points.size() - 1);
	for (uint32_t i = 0; i + 1 < points.size(); i++) {
		_bake_segment2d_even_length(midpoints.write[i], 0, 1, points[i].position, points[i].out, points[i + 1].position, points[i + 1].in, 0, p_max_stages, p_length);
	}
	return midpoints;
}

PackedVector2Array Curve2D::tessellate_even_length(int p_max_stages, real_t p_length) const {
	const Vector<RBMap<real_t, Vector2>> midpoints = _tessellate_even_length(p_max_stages, p_length);
	if (midpoints.is_empty()) {
		return PackedVector2Array();
	}
	return curve_bake::assemble(midpoints, points, points.size());
}

bool Curve2D::_set(const StringName &p_name, const Variant &p_value) {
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
	}
	return false;
}

bool Curve2D::_get(const StringName &p_name, Variant &r_ret) const {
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
	}
	return false;
}

void Curve2D::_get_property_list(List<PropertyInfo> *p_list) const {
	for (uint32_t i = 0; i < points.size(); i++) {
		p_list->push_back(PropertyInfo(Variant::VECTOR2, vformat("point_%d/position", i), PROPERTY_HINT_NONE, "", PROPERTY_USAGE_EDITOR));
		if (i != 0) {
			p_list->push_back(PropertyInfo(Variant::VECTOR2, vformat("point_%d/in", i), PROPERTY_HINT_NONE, "", PROPERTY_USAGE_EDITOR));
		}
		if (i != points.size() - 1) {
			p_list->push_back(PropertyInfo(Variant::VECTOR2, vformat("point_%d/out", i), PROPERTY_HINT_NONE, "", PROPERTY_USAGE_EDITOR));
		}
	}
}

void Curve2D::_bind_methods() {
	ClassDB::bind_method(D_METHOD("get_point_count"), &Curve2D::get_point_count);
	ClassDB::bind_method(D_METHOD("set_point_count", "count"), &Curve2D::set_point_count);
	ClassDB::bind_method(D_METHOD("add_point", "position", "in", "out", "index"), &Curve2D::add_point, DEFVAL(Vector2()), DEFVAL(Vector2()), DEFVAL(-1));
	ClassDB::bind_method(D_METHOD("set_point_position", "idx", "position"), &Curve2D::set_point_position);
	ClassDB::bind_method(D_METHOD("get_point_position", "idx"), &Curve2D::get_point_position);
	ClassDB::bind_method(D_METHOD("set_point_in", "idx", "position"), &Curve2D::set_point_in);
	ClassDB::bind_method(D_METHOD("get_point_in", "idx"), &Curve2D::get_point_in);
	ClassDB::bind_method(D_METHOD("set_point_out", "idx", "position"), &Curve2D::set_point_out);
	ClassDB::bind_method(D_METHOD("get_point_out", "idx"), &Curve2D::get_point_out);
	ClassDB::bind_method(D_METHOD("remove_point", "idx"), &Curve2D::remove_point);
	ClassDB::bind_method(D_METHOD("clear_points"), &Curve2D::clear_points);
	ClassDB::bind_method(D_METHOD("sample", "idx", "t"), &Curve2D::sample);
	ClassDB::bind_method(D_METHOD("samplef", "fofs"), &Curve2D::samplef);
	ClassDB::bind_method(D_METHOD("set_bake_interval", "distance"), &Curve2D::set_bake_interval);
	ClassDB::bind_method(D_METHOD("get_bake_interval"), &Curve2D::get_bake_interval);
	ClassDB::bind_method(D_METHOD("get_baked_length"), &Curve2D::get_baked_length);
	ClassDB::bind_method(D_METHOD("sample_baked", "offset", "cubic"), &Curve2D::sample_baked, DEFVAL(0.0), DEFVAL(false));
	ClassDB::bind_method(D_METHOD("sample_baked_with_rotation", "offset", "cubic"), &Curve2D::sample_baked_with_rotation, DEFVAL(0.0), DEFVAL(false));
	ClassDB::bind_method(D_METHOD("get_baked_points"), &Curve2D::get_baked_points);
	ClassDB::bind_method(D_METHOD("get_closest_point", "to_point"), &Curve2D::get_closest_point);
	ClassDB::bind_method(D_METHOD("get_closest_offset", "to_point"), &Curve2D::get_closest_offset);
	ClassDB::bind_method(D_METHOD("tessellate", "max_stages", "tolerance_degrees"), &Curve2D::tessellate, DEFVAL(5), DEFVAL(4));
	ClassDB::bind_method(D_METHOD("tessellate_even_length", "max_stages", "tolerance_length"), &Curve2D::tessellate_even_length, DEFVAL(5), DEFVAL(20.0));
	ClassDB::bind_method(D_METHOD("_get_data"), &Curve2D::_get_data);
	ClassDB::bind_method(D_METHOD("_set_data", "data"), &Curve2D::_set_data);

	ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "bake_interval", PROPERTY_HINT_RANGE, "0.01,512,0.01"), "set_bake_interval", "get_bake_interval");
	ADD_PROPERTY(PropertyInfo(Variant::INT, "_data", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_INTERNAL), "_set_data", "_get_data");
	ADD_ARRAY_COUNT("Points", "point_count", "set_point_count", "get_point_count", "point_");
}
