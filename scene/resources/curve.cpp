#include "scene/resources/curve.h"

#include "core/object/class_db.h"
#include "scene/resources/curve_bake.h"

#include <cmath>

real_t Curve::_slope_to(int p_from, int p_to) const {
	const Vector2 v = (_points[p_to].position - _points[p_from].position).normalized();
	return v.y / v.x;
}

void Curve::set_point_count(int p_count) {
	ERR_FAIL_COND(p_count < 0);
	const int old_size = _points.size();
	if (old_size == p_count) {
		return;
	}
	if (old_size > p_count) {
		_points.resize(p_count);
		mark_dirty();
	} else {
		for (int i = p_count - old_size; i > 0; i--) {
			_add_point(Vector2());
		}
	}
	notify_property_list_changed();
}

int Curve::_add_point(Vector2 p_position, real_t p_left_tangent, real_t p_right_tangent, TangentMode p_left_mode, TangentMode p_right_mode, bool p_mark_dirty) {
	p_position.x = CLAMP(p_position.x, _min_domain, _max_domain);
	p_position.y = CLAMP(p_position.y, _min_value, _max_value);

	Point p;
	p.position = p_position;
	p.left_tangent = p_left_tangent;
	p.right_tangent = p_right_tangent;
	p.left_mode = p_left_mode;
	p.right_mode = p_right_mode;

	int ret = -1;
	if (_points.is_empty()) {
		_points.push_back(p);
		ret = 0;
	} else if (_points.size() == 1) {
		if (p_position.x - _points[0].position.x > 0) {
			_points.push_back(p);
			ret = 1;
		} else {
			_points.insert(0, p);
			ret = 0;
		}
	} else {
		const int i = get_index(p_position.x);
		if (i == 0 && p_position.x < _points[0].position.x) {
			_points.insert(0, p);
			ret = 0;
		} else {
			_points.insert(i + 1, p);
			ret = i + 1;
		}
	}

	update_auto_tangents(ret);
	if (p_mark_dirty) {
		mark_dirty();
	}
	return ret;
}

int Curve::add_point(Vector2 p_position, real_t p_left_tangent, real_t p_right_tangent, TangentMode p_left_mode, TangentMode p_right_mode) {
	const int ret = _add_point(p_position, p_left_tangent, p_right_tangent, p_left_mode, p_right_mode);
	notify_property_list_changed();
	return ret;
}

int Curve::add_point_no_update(Vector2 p_position, real_t p_left_tangent, real_t p_right_tangent, TangentMode p_left_mode, TangentMode p_right_mode) {
	return _add_point(p_position, p_left_tangent, p_right_tangent, p_left_mode, p_right_mode);
}

int Curve::get_index(real_t p_offset) const {
	// Lower-bound search over at least two points.
	int imin = 0;
	int imax = _points.size() - 1;
	while (imax - imin > 1) {
		const int m = (imin + imax) / 2;
		const real_t a = _points[m].position.x;
		const real_t b = _points[m + 1].position.x;
		if (a < p_offset && b < p_offset) {
			imin = m;
		} else if (a > p_offset) {
			imax = m;
		} else {
			return m;
		}
	}
	if (p_offset > _points[imax].position.x) {
		return imax;
	}
	return imin;
}

void Curve::clean_dupes() {
	bool dirty = false;
	for (uint32_t i = 1; i < _points.size(); i++) {
		const double diff = (double)_points[i].position.x - (double)_points[i - 1].position.x;
		if (diff <= 1e-5) {
			_points.remove_at(i);
			i--;
			dirty = true;
		}
	}
	if (dirty) {
		mark_dirty();
	}
}

void Curve::set_point_left_tangent(int p_index, real_t p_tangent) {
	ERR_FAIL_INDEX(p_index, (int)_points.size());
	_points[p_index].left_tangent = p_tangent;
	_points[p_index].left_mode = TANGENT_FREE;
	mark_dirty();
}

void Curve::set_point_right_tangent(int p_index, real_t p_tangent) {
	ERR_FAIL_INDEX(p_index, (int)_points.size());
	_points[p_index].right_tangent = p_tangent;
	_points[p_index].right_mode = TANGENT_FREE;
	mark_dirty();
}

void Curve::set_point_left_mode(int p_index, TangentMode p_mode) {
	ERR_FAIL_INDEX(p_index, (int)_points.size());
	_points[p_index].left_mode = p_mode;
	if (p_index > 0 && p_mode == TANGENT_LINEAR) {
		_points[p_index].left_tangent = _slope_to(p_index, p_index - 1);
	}
	mark_dirty();
}

void Curve::set_point_right_mode(int p_index, TangentMode p_mode) {
	ERR_FAIL_INDEX(p_index, (int)_points.size());
	_points[p_index].right_mode = p_mode;
	if (p_index + 1 < (int)_points.size() && p_mode == TANGENT_LINEAR) {
		_points[p_index].right_tangent = _slope_to(p_index, p_index + 1);
	}
	mark_dirty();
}

real_t Curve::get_point_left_tangent(int p_index) const {
	ERR_FAIL_INDEX_V(p_index, (int)_points.size(), 0);
	return _points[p_index].left_tangent;
}

real_t Curve::get_point_right_tangent(int p_index) const {
	ERR_FAIL_INDEX_V(p_index, (int)_points.size(), 0);
	return _points[p_index].right_tangent;
}

Curve::TangentMode Curve::get_point_left_mode(int p_index) const {
	ERR_FAIL_INDEX_V(p_index, (int)_points.size(), TANGENT_FREE);
	return _points[p_index].left_mode;
}

Curve::TangentMode Curve::get_point_right_mode(int p_index) const {
	ERR_FAIL_INDEX_V(p_index, (int)_points.size(), TANGENT_FREE);
	return _points[p_index].right_mode;
}

void Curve::_remove_point(int p_index, bool p_mark_dirty) {
	ERR_FAIL_INDEX(p_index, (int)_points.size());
	_points.remove_at(p_index);
	if (p_mark_dirty) {
		mark_dirty();
	}
}

void Curve::remove_point(int p_index) {
	_remove_point(p_index);
	notify_property_list_changed();
}

void Curve::clear_points() {
	if (_points.is_empty()) {
		return;
	}
	_points.clear();
	mark_dirty();
	notify_property_list_changed();
}

void Curve::set_point_value(int p_index, real_t p_position) {
	ERR_FAIL_INDEX(p_index, (int)_points.size());
	_points[p_index].position.y = p_position;
	update_auto_tangents(p_index);
	mark_dirty();
}

int Curve::set_point_offset(int p_index, real_t p_offset) {
	ERR_FAIL_INDEX_V(p_index, (int)_points.size(), -1);
	const Point p = _points[p_index];
	_remove_point(p_index, false);
	const int i = _add_point(Vector2(p_offset, p.position.y), p.left_tangent, p.right_tangent, p.left_mode, p.right_mode, false);
	if (p_index != i) {
		update_auto_tangents(p_index);
	}
	update_auto_tangents(i);
	mark_dirty();
	return i;
}

Vector2 Curve::get_point_position(int p_index) const {
	ERR_FAIL_INDEX_V(p_index, (int)_points.size(), Vector2(0, 0));
	return _points[p_index].position;
}

Curve::Point Curve::get_point(int p_index) const {
	ERR_FAIL_INDEX_V(p_index, (int)_points.size(), Point());
	return _points[p_index];
}

void Curve::update_auto_tangents(int p_index) {
	Point &p = _points[p_index];
	if (p_index > 0) {
		if (p.left_mode == TANGENT_LINEAR) {
			p.left_tangent = _slope_to(p_index, p_index - 1);
		}
		if (_points[p_index - 1].right_mode == TANGENT_LINEAR) {
			_points[p_index - 1].right_tangent = _slope_to(p_index, p_index - 1);
		}
	}
	if (p_index + 1 < (int)_points.size()) {
		if (p.right_mode == TANGENT_LINEAR) {
			p.right_tangent = _slope_to(p_index, p_index + 1);
		}
		if (_points[p_index + 1].left_mode == TANGENT_LINEAR) {
			_points[p_index + 1].left_tangent = _slope_to(p_index, p_index + 1);
		}
	}
}

#define MIN_Y_RANGE 0.01

void Curve::set_min_value(real_t p_min) {
	_min_value = (real_t)MIN((double)p_min, (double)_max_value - MIN_Y_RANGE);
	for (const Point &p : _points) {
		_min_value = MIN(_min_value, p.position.y);
	}
	emit_signal(SNAME("range_changed"));
}

void Curve::set_max_value(real_t p_max) {
	_max_value = (real_t)MAX((double)p_max, (double)_min_value + MIN_Y_RANGE);
	for (const Point &p : _points) {
		_max_value = MAX(_max_value, p.position.y);
	}
	emit_signal(SNAME("range_changed"));
}

#define MIN_X_RANGE 0.01

void Curve::set_min_domain(real_t p_min) {
	_min_domain = (real_t)MIN((double)p_min, (double)_max_domain - MIN_X_RANGE);
	if (_points.size() > 0 && _min_domain > _points[0].position.x) {
		_min_domain = _points[0].position.x;
	}
	mark_dirty();
	emit_signal(SNAME("domain_changed"));
}

void Curve::set_max_domain(real_t p_max) {
	_max_domain = (real_t)MAX((double)p_max, (double)_min_domain + MIN_X_RANGE);
	if (_points.size() > 0 && _max_domain < _points[_points.size() - 1].position.x) {
		_max_domain = _points[_points.size() - 1].position.x;
	}
	mark_dirty();
	emit_signal(SNAME("domain_changed"));
}

real_t Curve::sample(real_t p_offset) const {
	if (_points.is_empty()) {
		return 0;
	}
	if (_points.size() == 1) {
		return _points[0].position.y;
	}
	const int i = get_index(p_offset);
	if (i == (int)_points.size() - 1) {
		return _points[i].position.y;
	}
	const real_t local = p_offset - _points[i].position.x;
	if (i == 0 && local <= 0) {
		return _points[0].position.y;
	}
	return sample_local_nocheck(i, local);
}

real_t Curve::sample_local_nocheck(int p_index, real_t p_local_offset) const {
	const Point a = _points[p_index];
	const Point b = _points[p_index + 1];

	const real_t d = b.position.x - a.position.x;
	if (std::abs(d) < (real_t)1e-5) {
		return b.position.y;
	}
	const real_t t = p_local_offset / d;
	const real_t d3 = (real_t)(d / 3.0);
	const real_t c1 = a.position.y + d3 * a.right_tangent;
	const real_t c2 = b.position.y - d3 * b.left_tangent;
	const real_t s = 1 - t;
	return a.position.y * s * s * s + c1 * s * s * t * 3 + c2 * s * t * t * 3 + b.position.y * t * t * t;
}

void Curve::mark_dirty() {
	_baked_cache_dirty = true;
	emit_changed();
}

Array Curve::get_data() const {
	Array output;
	output.resize(_points.size() * 5);
	for (uint32_t j = 0; j < _points.size(); j++) {
		const Point &p = _points[j];
		const int i = j * 5;
		output[i] = p.position;
		output[i + 1] = p.left_tangent;
		output[i + 2] = p.right_tangent;
		output[i + 3] = (int)p.left_mode;
		output[i + 4] = (int)p.right_mode;
	}
	return output;
}

void Curve::set_data(const Array p_input) {
	const int elems = 5;
	ERR_FAIL_COND(p_input.size() % elems != 0);

	// Check every group before writing anything.
	for (int j = 0; j < p_input.size(); j += elems) {
		ERR_FAIL_COND(p_input[j].get_type() != Variant::VECTOR2);
		ERR_FAIL_COND(!p_input[j + 1].is_num());
		ERR_FAIL_COND(p_input[j + 2].get_type() != Variant::FLOAT);
		ERR_FAIL_COND(p_input[j + 3].get_type() != Variant::INT);
		const int64_t lm = p_input[j + 3];
		ERR_FAIL_COND(lm < 0 || lm >= TANGENT_MODE_COUNT);
		ERR_FAIL_COND(p_input[j + 4].get_type() != Variant::INT);
		const int64_t rm = p_input[j + 4];
		ERR_FAIL_COND(rm < 0 || rm >= TANGENT_MODE_COUNT);
	}
	const uint32_t new_size = p_input.size() / elems;
	const uint32_t old_size = _points.size();
	if (old_size != new_size) {
		_points.resize(new_size);
	}
	for (uint32_t j = 0; j < _points.size(); j++) {
		Point &p = _points[j];
		const int i = j * elems;
		p.position = p_input[i];
		p.left_tangent = p_input[i + 1];
		p.right_tangent = p_input[i + 2];
		p.left_mode = (TangentMode)(int)p_input[i + 3];
		p.right_mode = (TangentMode)(int)p_input[i + 4];
	}
	mark_dirty();
	if (old_size != new_size) {
		notify_property_list_changed();
	}
}

Array Curve::_get_limits() const {
	Array output;
	output.resize(4);
	output[0] = _min_value;
	output[1] = _max_value;
	output[2] = _min_domain;
	output[3] = _max_domain;
	return output;
}

void Curve::_set_limits(const Array &p_input) {
	if (p_input.size() != 4) {
		WARN_PRINT_ED(vformat(R"(Could not find Curve limit values when deserializing "%s". Resetting limits to default values.)", get_path()));
		_min_value = 0;
		_max_value = 1;
		_min_domain = 0;
		_max_domain = 1;
		return;
	}
	_min_value = p_input[0];
	_max_value = p_input[1];
	_min_domain = p_input[2];
	_max_domain = p_input[3];
}

void Curve::bake() {
	_baked_cache.clear();
	_baked_cache.resize(_bake_resolution);
	for (int i = 0; i < _bake_resolution; i++) {
		_baked_cache.write[i] = 0;
	}
	for (int i = 1; i < _bake_resolution - 1; i++) {
		const real_t x = get_domain_range() * i / (_bake_resolution - 1) + _min_domain;
		_baked_cache.write[i] = sample(x);
	}
	if (!_points.is_empty()) {
		_baked_cache.write[0] = _points[0].position.y;
		_baked_cache.write[_baked_cache.size() - 1] = _points[_points.size() - 1].position.y;
	}
	_baked_cache_dirty = false;
}

void Curve::set_bake_resolution(int p_resolution) {
	ERR_FAIL_COND(p_resolution < 1);
	ERR_FAIL_COND(p_resolution > 1000);
	_bake_resolution = p_resolution;
	_baked_cache_dirty = true;
}

real_t Curve::sample_baked(real_t p_offset) const {
	ERR_FAIL_COND_V_MSG(!std::isfinite(p_offset), 0, "Offset is non-finite");

	if (_baked_cache_dirty) {
		const_cast<Curve *>(this)->bake();
	}

	if (_baked_cache.is_empty()) {
		if (_points.is_empty()) {
			return 0;
		}
		return _points[0].position.y;
	}
	if (_baked_cache.size() == 1) {
		return _baked_cache[0];
	}

	const int count = _baked_cache.size();
	const real_t range = get_domain_range();
	// A domain of zero (or inverted) width, as stored limits may give, has no
	// inside: below its start is the first entry, anything else the last.
	if (!(range > 0)) {
		return p_offset < _min_domain ? _baked_cache[0] : _baked_cache[count - 1];
	}
	real_t fi = (p_offset - _min_domain) / range * (count - 1);
	int i;
	if (!(fi >= 0)) {
		// Below the domain, or not a number when the stored limits are infinite.
		i = 0;
		fi = 0;
	} else if (fi >= count) {
		i = count - 1;
		fi = 0;
	} else {
		i = (int)std::floor(fi);
	}
	if (i + 1 < count) {
		return _baked_cache[i] + (_baked_cache[i + 1] - _baked_cache[i]) * (fi - i);
	}
	return _baked_cache[count - 1];
}

void Curve::ensure_default_setup(real_t p_min, real_t p_max) {
	if (_points.is_empty() && _min_value == 0 && _max_value == 1) {
		add_point(Vector2(0, 1));
		add_point(Vector2(1, 1));
		set_min_value(p_min);
		set_max_value(p_max);
	}
}

bool Curve::_set(const StringName &p_name, const Variant &p_value) {
	int point_index = 0;
	String property;
	if (curve_bake::parse_point_property(p_name, point_index, property)) {
		if (property == "position") {
			const Vector2 position = p_value.operator Vector2();
			const int index = set_point_offset(point_index, position.x);
			set_point_value(index, position.y);
			return true;
		} else if (property == "left_tangent") {
			set_point_left_tangent(point_index, p_value);
			return true;
		} else if (property == "left_mode") {
			const int mode = p_value;
			set_point_left_mode(point_index, (TangentMode)mode);
			return true;
		} else if (property == "right_tangent") {
			set_point_right_tangent(point_index, p_value);
			return true;
		} else if (property == "right_mode") {
			const int mode = p_value;
			set_point_right_mode(point_index, (TangentMode)mode);
			return true;
		}
	}
	return false;
}

bool Curve::_get(const StringName &p_name, Variant &r_ret) const {
	int point_index = 0;
	String property;
	if (curve_bake::parse_point_property(p_name, point_index, property)) {
		if (property == "position") {
			r_ret = get_point_position(point_index);
			return true;
		} else if (property == "left_tangent") {
			r_ret = get_point_left_tangent(point_index);
			return true;
		} else if (property == "left_mode") {
			r_ret = get_point_left_mode(point_index);
			return true;
		} else if (property == "right_tangent") {
			r_ret = get_point_right_tangent(point_index);
			return true;
		} else if (property == "right_mode") {
			r_ret = get_point_right_mode(point_index);
			return true;
		}
	}
	return false;
}

void Curve::_get_property_list(List<PropertyInfo> *p_list) const {
	for (uint32_t i = 0; i < _points.size(); i++) {
		p_list->push_back(PropertyInfo(Variant::VECTOR2, vformat("point_%d/position", i), PROPERTY_HINT_NONE, "", PROPERTY_USAGE_EDITOR));
		if (i != 0) {
			p_list->push_back(PropertyInfo(Variant::FLOAT, vformat("point_%d/left_tangent", i), PROPERTY_HINT_NONE, "", PROPERTY_USAGE_EDITOR));
			p_list->push_back(PropertyInfo(Variant::INT, vformat("point_%d/left_mode", i), PROPERTY_HINT_ENUM, "Free,Linear", PROPERTY_USAGE_EDITOR));
		}
		if (i != _points.size() - 1) {
			p_list->push_back(PropertyInfo(Variant::FLOAT, vformat("point_%d/right_tangent", i), PROPERTY_HINT_NONE, "", PROPERTY_USAGE_EDITOR));
			p_list->push_back(PropertyInfo(Variant::INT, vformat("point_%d/right_mode", i), PROPERTY_HINT_ENUM, "Free,Linear", PROPERTY_USAGE_EDITOR));
		}
	}
}

void Curve::_bind_methods() {
	ClassDB::bind_method(D_METHOD("get_point_count"), &Curve::get_point_count);
	ClassDB::bind_method(D_METHOD("set_point_count", "count"), &Curve::set_point_count);
	ClassDB::bind_method(D_METHOD("add_point", "position", "left_tangent", "right_tangent", "left_mode", "right_mode"), &Curve::add_point, DEFVAL(0), DEFVAL(0), DEFVAL(TANGENT_FREE), DEFVAL(TANGENT_FREE));
	ClassDB::bind_method(D_METHOD("remove_point", "index"), &Curve::remove_point);
	ClassDB::bind_method(D_METHOD("clear_points"), &Curve::clear_points);
	ClassDB::bind_method(D_METHOD("get_point_position", "index"), &Curve::get_point_position);
	ClassDB::bind_method(D_METHOD("set_point_value", "index", "y"), &Curve::set_point_value);
	ClassDB::bind_method(D_METHOD("set_point_offset", "index", "offset"), &Curve::set_point_offset);
	ClassDB::bind_method(D_METHOD("sample", "offset"), &Curve::sample);
	ClassDB::bind_method(D_METHOD("sample_baked", "offset"), &Curve::sample_baked);
	ClassDB::bind_method(D_METHOD("get_point_left_tangent", "index"), &Curve::get_point_left_tangent);
	ClassDB::bind_method(D_METHOD("get_point_right_tangent", "index"), &Curve::get_point_right_tangent);
	ClassDB::bind_method(D_METHOD("get_point_left_mode", "index"), &Curve::get_point_left_mode);
	ClassDB::bind_method(D_METHOD("get_point_right_mode", "index"), &Curve::get_point_right_mode);
	ClassDB::bind_method(D_METHOD("set_point_left_tangent", "index", "tangent"), &Curve::set_point_left_tangent);
	ClassDB::bind_method(D_METHOD("set_point_right_tangent", "index", "tangent"), &Curve::set_point_right_tangent);
	ClassDB::bind_method(D_METHOD("set_point_left_mode", "index", "mode"), &Curve::set_point_left_mode);
	ClassDB::bind_method(D_METHOD("set_point_right_mode", "index", "mode"), &Curve::set_point_right_mode);
	ClassDB::bind_method(D_METHOD("get_min_value"), &Curve::get_min_value);
	ClassDB::bind_method(D_METHOD("set_min_value", "min"), &Curve::set_min_value);
	ClassDB::bind_method(D_METHOD("get_max_value"), &Curve::get_max_value);
	ClassDB::bind_method(D_METHOD("set_max_value", "max"), &Curve::set_max_value);
	ClassDB::bind_method(D_METHOD("get_value_range"), &Curve::get_value_range);
	ClassDB::bind_method(D_METHOD("get_min_domain"), &Curve::get_min_domain);
	ClassDB::bind_method(D_METHOD("set_min_domain", "min"), &Curve::set_min_domain);
	ClassDB::bind_method(D_METHOD("get_max_domain"), &Curve::get_max_domain);
	ClassDB::bind_method(D_METHOD("set_max_domain", "max"), &Curve::set_max_domain);
	ClassDB::bind_method(D_METHOD("get_domain_range"), &Curve::get_domain_range);
	ClassDB::bind_method(D_METHOD("_get_limits"), &Curve::_get_limits);
	ClassDB::bind_method(D_METHOD("_set_limits", "data"), &Curve::_set_limits);
	ClassDB::bind_method(D_METHOD("clean_dupes"), &Curve::clean_dupes);
	ClassDB::bind_method(D_METHOD("bake"), &Curve::bake);
	ClassDB::bind_method(D_METHOD("get_bake_resolution"), &Curve::get_bake_resolution);
	ClassDB::bind_method(D_METHOD("set_bake_resolution", "resolution"), &Curve::set_bake_resolution);
	ClassDB::bind_method(D_METHOD("_get_data"), &Curve::get_data);
	ClassDB::bind_method(D_METHOD("_set_data", "data"), &Curve::set_data);

	ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "min_domain", PROPERTY_HINT_RANGE, "-1024,1024,0.01,or_greater,or_less", PROPERTY_USAGE_EDITOR), "set_min_domain", "get_min_domain");
	ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "max_domain", PROPERTY_HINT_RANGE, "-1024,1024,0.01,or_greater,or_less", PROPERTY_USAGE_EDITOR), "set_max_domain", "get_max_domain");
	ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "min_value", PROPERTY_HINT_RANGE, "-1024,1024,0.01,or_greater,or_less", PROPERTY_USAGE_EDITOR), "set_min_value", "get_min_value");
	ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "max_value", PROPERTY_HINT_RANGE, "-1024,1024,0.01,or_greater,or_less", PROPERTY_USAGE_EDITOR), "set_max_value", "get_max_value");
	ADD_PROPERTY(PropertyInfo(Variant::NIL, "_limits", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_INTERNAL), "_set_limits", "_get_limits");
	ADD_PROPERTY(PropertyInfo(Variant::INT, "bake_resolution", PROPERTY_HINT_RANGE, "1,1000,1"), "set_bake_resolution", "get_bake_resolution");
	ADD_PROPERTY(PropertyInfo(Variant::ARRAY, "_data", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_INTERNAL), "_set_data", "_get_data");
	ADD_ARRAY_COUNT("Points", "point_count", "set_point_count", "get_point_count", "point_");

	ADD_SIGNAL(MethodInfo("range_changed"));
	ADD_SIGNAL(MethodInfo("domain_changed"));

	BIND_ENUM_CONSTANT(TANGENT_FREE);
	BIND_ENUM_CONSTANT(TANGENT_LINEAR);
	BIND_ENUM_CONSTANT(TANGENT_MODE_COUNT);
}
