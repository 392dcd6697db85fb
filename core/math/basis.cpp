#include "core/math/basis.h"

#include "core/error/error_macros.h"
#include "core/math/math_funcs.h"
#include "core/string/ustring.h"

#include <cmath>

namespace {

constexpr real_t BASIS_PI = (real_t)3.1415926535897932384626433833;
constexpr real_t BASIS_SQRT12 = (real_t)0.7071067811865475244008443621048490;

// acos that answers pi below -1 and 0 above 1.
inline real_t clamped_acos(real_t p_x) {
	if (p_x < (real_t)-1) {
		return BASIS_PI;
	}
	if (p_x > (real_t)1) {
		return 0;
	}
	return std::acos(p_x);
}

inline bool flt_equal_approx(real_t a, real_t b) {
	if (a == b) {
		return true;
	}
	real_t tolerance = (real_t)0.00001 * std::abs(a);
	if (tolerance < (real_t)0.00001) {
		tolerance = (real_t)0.00001;
	}
	return std::abs(a - b) < tolerance;
}

inline bool flt_zero_approx(real_t a) {
	return std::abs(a) < (real_t)0.00001;
}

inline real_t flt_sign(real_t x) {
	return x > 0 ? (real_t)1 : (x < 0 ? (real_t)-1 : (real_t)0);
}

} // namespace

void Basis::invert() {
	real_t co[3] = {
		rows[1][1] * rows[2][2] - rows[1][2] * rows[2][1],
		rows[1][2] * rows[2][0] - rows[1][0] * rows[2][2],
		rows[1][0] * rows[2][1] - rows[1][1] * rows[2][0]
	};
	real_t det = rows[0][0] * co[0] +
			rows[0][1] * co[1] +
			rows[0][2] * co[2];

	ERR_FAIL_COND(det == 0);

	real_t s = (real_t)1.0 / det;

	set(co[0] * s, (rows[0][2] * rows[2][1] - rows[0][1] * rows[2][2]) * s, (rows[0][1] * rows[1][2] - rows[0][2] * rows[1][1]) * s,
			co[1] * s, (rows[0][0] * rows[2][2] - rows[0][2] * rows[2][0]) * s, (rows[0][2] * rows[1][0] - rows[0][0] * rows[1][2]) * s,
			co[2] * s, (rows[0][1] * rows[2][0] - rows[0][0] * rows[2][1]) * s, (rows[0][0] * rows[1][1] - rows[0][1] * rows[1][0]) * s);
}

void Basis::orthogonalize() {
	Vector3 s = get_scale();
	orthonormalize();
	scale_local(s);
}

Basis Basis::orthogonalized() const {
	Basis c = *this;
	c.orthogonalize();
	return c;
}

bool Basis::is_orthogonal() const {
	const Vector3 x = get_column(0);
	const Vector3 y = get_column(1);
	const Vector3 z = get_column(2);
	return flt_zero_approx(x.dot(y)) && flt_zero_approx(x.dot(z)) && flt_zero_approx(y.dot(z));
}

bool Basis::is_orthonormal() const {
	const Vector3 x = get_column(0);
	const Vector3 y = get_column(1);
	const Vector3 z = get_column(2);
	return flt_equal_approx(x.length_squared(), 1) && flt_equal_approx(y.length_squared(), 1) && flt_equal_approx(z.length_squared(), 1) &&
			flt_zero_approx(x.dot(y)) && flt_zero_approx(x.dot(z)) && flt_zero_approx(y.dot(z));
}

bool Basis::is_conformal() const {
	const Vector3 x = get_column(0);
	const Vector3 y = get_column(1);
	const Vector3 z = get_column(2);
	const real_t x_len_sq = x.length_squared();
	return flt_equal_approx(x_len_sq, y.length_squared()) && flt_equal_approx(x_len_sq, z.length_squared()) &&
			flt_zero_approx(x.dot(y)) && flt_zero_approx(x.dot(z)) && flt_zero_approx(y.dot(z));
}

bool Basis::is_diagonal() const {
	return flt_zero_approx(rows[0][1]) && flt_zero_approx(rows[0][2]) &&
			flt_zero_approx(rows[1][0]) && flt_zero_approx(rows[1][2]) &&
			flt_zero_approx(rows[2][0]) && flt_zero_approx(rows[2][1]);
}

bool Basis::is_rotation() const {
	if (!is_conformal()) {
		return false;
	}
	const real_t det = determinant();
	return det == 1 || std::abs(det - 1) < (real_t)0.001;
}

bool Basis::is_symmetric() const {
	if (!flt_equal_approx(rows[0][1], rows[1][0])) {
		return false;
	}
	if (!flt_equal_approx(rows[0][2], rows[2][0])) {
		return false;
	}
	if (!flt_equal_approx(rows[1][2], rows[2][1])) {
		return false;
	}
	return true;
}

Basis Basis::diagonalize() {
	ERR_FAIL_COND_V(!is_symmetric(), Basis());

	const int ite_max = 1024;

	real_t off_matrix_norm_2 = rows[0][1] * rows[0][1] + rows[0][2] * rows[0][2] + rows[1][2] * rows[1][2];

	int ite = 0;
	Basis acc_rot;
	while (off_matrix_norm_2 > (real_t)1e-10 && ite++ < ite_max) {
		real_t el01_2 = rows[0][1] * rows[0][1];
		real_t el02_2 = rows[0][2] * rows[0][2];
		real_t el12_2 = rows[1][2] * rows[1][2];
		// Pivot on the largest off-diagonal element.
		int i, j;
		if (el01_2 > el02_2) {
			if (el12_2 > el01_2) {
				i = 1;
				j = 2;
			} else {
				i = 0;
				j = 1;
			}
		} else {
			if (el12_2 > el02_2) {
				i = 1;
				j = 2;
			} else {
				i = 0;
				j = 2;
			}
		}

		real_t angle;
		if (flt_equal_approx(rows[j][j], rows[i][i])) {
			angle = BASIS_PI / 4;
		} else {
			angle = (real_t)0.5 * std::atan(2 * rows[i][j] / (rows[j][j] - rows[i][i]));
		}

		Basis rot;
		rot.rows[i][i] = rot.rows[j][j] = std::cos(angle);
		rot.rows[i][j] = -(rot.rows[j][i] = std::sin(angle));

		off_matrix_norm_2 -= rows[i][j] * rows[i][j];

		*this = rot * *this * rot.transposed();
		acc_rot = rot * acc_rot;
	}

	return acc_rot;
}

Basis Basis::inverse() const {
	Basis inv = *this;
	inv.invert();
	return inv;
}

void Basis::transpose() {
	real_t t = rows[0][1];
	rows[0][1] = rows[1][0];
	rows[1][0] = t;
	t = rows[0][2];
	rows[0][2] = rows[2][0];
	rows[2][0] = t;
	t = rows[1][2];
	rows[1][2] = rows[2][1];
	rows[2][1] = t;
}

Basis Basis::transposed() const {
	Basis tr = *this;
	tr.transpose();
	return tr;
}

Basis Basis::from_scale(const Vector3 &p_scale) {
	return Basis(p_scale.x, 0, 0, 0, p_scale.y, 0, 0, 0, p_scale.z);
}

// Scale in the parent frame (rows).
void Basis::scale(const Vector3 &p_scale) {
	rows[0][0] *= p_scale.x;
	rows[0][1] *= p_scale.x;
	rows[0][2] *= p_scale.x;
	rows[1][0] *= p_scale.y;
	rows[1][1] *= p_scale.y;
	rows[1][2] *= p_scale.y;
	rows[2][0] *= p_scale.z;
	rows[2][1] *= p_scale.z;
	rows[2][2] *= p_scale.z;
}

Basis Basis::scaled(const Vector3 &p_scale) const {
	Basis m = *this;
	m.scale(p_scale);
	return m;
}

// Scale in the basis' own frame (columns).
void Basis::scale_local(const Vector3 &p_scale) {
	rows[0] *= p_scale;
	rows[1] *= p_scale;
	rows[2] *= p_scale;
}

void Basis::scale_orthogonal(const Vector3 &p_scale) {
	*this = scaled_orthogonal(p_scale);
}

Basis Basis::scaled_orthogonal(const Vector3 &p_scale) const {
	Basis m = *this;
	Vector3 s = p_scale - Vector3(1, 1, 1);
	bool sign = std::signbit(s.x + s.y + s.z);
	Basis b = m.orthonormalized();
	s = b.xform_inv(s);
	Vector3 dots;
	for (int i = 0; i < 3; i++) {
		for (int j = 0; j < 3; j++) {
			dots[j] += s[i] * std::abs(m.get_column(i).normalized().dot(b.get_column(j)));
		}
	}
	if (sign != std::signbit(dots.x + dots.y + dots.z)) {
		dots = -dots;
	}
	m.scale_local(Vector3(1, 1, 1) + dots);
	return m;
}

real_t Basis::get_uniform_scale() const {
	return (rows[0].length() + rows[1].length() + rows[2].length()) / (real_t)3.0;
}

Basis Basis::scaled_local(const Vector3 &p_scale) const {
	Basis m = *this;
	m.scale_local(p_scale);
	return m;
}

Vector3 Basis::get_scale_abs() const {
	return Vector3(
			Vector3(rows[0][0], rows[1][0], rows[2][0]).length(),
			Vector3(rows[0][1], rows[1][1], rows[2][1]).length(),
			Vector3(rows[0][2], rows[1][2], rows[2][2]).length());
}

Vector3 Basis::get_scale_global() const {
	real_t det_sign = flt_sign(determinant());
	return det_sign * Vector3(rows[0].length(), rows[1].length(), rows[2].length());
}

Vector3 Basis::get_scale() const {
	// A negative determinant means a reflection; it is carried by the sign of
	// every component, as the scale of a single axis can not be told apart.
	real_t det_sign = flt_sign(determinant());
	return det_sign * get_scale_abs();
}

Vector3 Basis::rotref_posscale_decomposition(Basis &rotref) const {
	ERR_FAIL_COND_V(determinant() == 0, Vector3());

	Basis m = transposed() * (*this);
	ERR_FAIL_COND_V(!m.is_diagonal(), Vector3());

	Vector3 scale = get_scale();
	Basis inv_scale = Basis().scaled(scale.inverse());
	rotref = (*this) * inv_scale;

	ERR_FAIL_COND_V(!rotref.is_orthogonal(), Vector3());
	return scale.abs();
}

void Basis::rotate(const Vector3 &p_axis, real_t p_angle) {
	*this = rotated(p_axis, p_angle);
}

void Basis::rotate_local(const Vector3 &p_axis, real_t p_angle) {
	*this = rotated_local(p_axis, p_angle);
}

Basis Basis::rotated_local(const Vector3 &p_axis, real_t p_angle) const {
	return (*this) * Basis(p_axis, p_angle);
}

Basis Basis::rotated(const Vector3 &p_axis, real_t p_angle) const {
	return Basis(p_axis, p_angle) * (*this);
}

void Basis::rotate(const Vector3 &p_euler, EulerOrder p_order) {
	*this = rotated(p_euler, p_order);
}

Basis Basis::rotated(const Vector3 &p_euler, EulerOrder p_order) const {
	return Basis::from_euler(p_euler, p_order) * (*this);
}

void Basis::rotate(const Quaternion &p_quaternion) {
	*this = rotated(p_quaternion);
}

Basis Basis::rotated(const Quaternion &p_quaternion) const {
	return Basis(p_quaternion) * (*this);
}

Vector3 Basis::get_euler_normalized(EulerOrder p_order) const {
	Basis m = orthonormalized();
	real_t det = m.determinant();
	if (det < 0) {
		m.scale(Vector3(-1, -1, -1));
	}
	return m.get_euler(p_order);
}

Quaternion Basis::get_rotation_quaternion() const {
	Basis m = orthonormalized();
	real_t det = m.determinant();
	if (det < 0) {
		m.scale(Vector3(-1, -1, -1));
	}
	return m.get_quaternion();
}

void Basis::rotate_to_align(Vector3 p_start_direction, Vector3 p_end_direction) {
	// The rotation axis is the cross product; parallel directions give none.
	const Vector3 axis = p_start_direction.cross(p_end_direction).normalized();
	if (axis.length_squared() != 0) {
		real_t dot = p_start_direction.dot(p_end_direction);
		dot = dot < -1 ? (real_t)-1 : (dot > 1 ? (real_t)1 : dot);
		const real_t angle_rads = clamped_acos(dot);
		*this = Basis(axis, angle_rads) * (*this);
	}
}

void Basis::get_rotation_axis_angle(Vector3 &p_axis, real_t &p_angle) const {
	Basis m = orthonormalized();
	real_t det = m.determinant();
	if (det < 0) {
		m.scale(Vector3(-1, -1, -1));
	}
	m.get_axis_angle(p_axis, p_angle);
}

void Basis::get_rotation_axis_angle_local(Vector3 &p_axis, real_t &p_angle) const {
	Basis m = transposed();
	m.orthonormalize();
	real_t det = m.determinant();
	if (det < 0) {
		m.scale(Vector3(-1, -1, -1));
	}
	m.get_axis_angle(p_axis, p_angle);
	p_angle = -p_angle;
}

Vector3 Basis::get_euler(EulerOrder p_order) const {
	// Limit close to 1 where the middle angle is taken as +-pi/2.
	const real_t epsilon = (real_t)0.00000025;
	const real_t limit = 1 - epsilon;
	const real_t half_pi = BASIS_PI / 2;

	switch (p_order) {
		case EulerOrder::XYZ: {
			Vector3 euler;
			real_t sy = rows[0][2];
			if (sy < limit) {
				if (sy > -limit) {
					// Pure rotation about Y.
					if (rows[1][0] == 0 && rows[0][1] == 0 && rows[1][2] == 0 && rows[2][1] == 0 && rows[1][1] == 1) {
						euler.x = 0;
						euler.y = std::atan2(rows[0][2], rows[0][0]);
						euler.z = 0;
					} else {
						euler.x = std::atan2(-rows[1][2], rows[2][2]);
						euler.y = std::asin(sy);
						euler.z = std::atan2(-rows[0][1], rows[0][0]);
					}
				} else {
					euler.x = std::atan2(rows[2][1], rows[1][1]);
					euler.y = -half_pi;
					euler.z = 0;
				}
			} else {
				euler.x = std::atan2(rows[2][1], rows[1][1]);
				euler.y = half_pi;
				euler.z = 0;
			}
			return euler;
		}
		case EulerOrder::XZY: {
			Vector3 euler;
			real_t sz = rows[0][1];
			if (sz < limit) {
				if (sz > -limit) {
					euler.x = std::atan2(rows[2][1], rows[1][1]);
					euler.y = std::atan2(rows[0][2], rows[0][0]);
					euler.z = std::asin(-sz);
				} else {
					euler.x = -std::atan2(rows[1][2], rows[2][2]);
					euler.y = 0;
					euler.z = half_pi;
				}
			} else {
				euler.x = -std::atan2(rows[1][2], rows[2][2]);
				euler.y = 0;
				euler.z = -half_pi;
			}
			return euler;
		}
		case EulerOrder::YXZ: {
			Vector3 euler;
			real_t m12 = rows[1][2];
			if (m12 < limit) {
				if (m12 > -limit) {
					// Pure rotation about X.
					if (rows[1][0] == 0 && rows[0][1] == 0 && rows[0][2] == 0 && rows[2][0] == 0 && rows[0][0] == 1) {
						euler.x = std::atan2(-m12, rows[1][1]);
						euler.y = 0;
						euler.z = 0;
					} else {
						euler.x = std::asin(-m12);
						euler.y = std::atan2(rows[0][2], rows[2][2]);
						euler.z = std::atan2(rows[1][0], rows[1][1]);
					}
				} else {
					euler.x = half_pi;
					euler.y = std::atan2(rows[0][1], rows[0][0]);
					euler.z = 0;
				}
			} else {
				euler.x = -half_pi;
				euler.y = -std::atan2(rows[0][1], rows[0][0]);
				euler.z = 0;
			}
			return euler;
		}
		case EulerOrder::YZX: {
			Vector3 euler;
			real_t sz = rows[1][0];
			if (sz < limit) {
				if (sz > -limit) {
					euler.x = std::atan2(-rows[1][2], rows[1][1]);
					euler.y = std::atan2(-rows[2][0], rows[0][0]);
					euler.z = std::asin(sz);
				} else {
					euler.x = std::atan2(rows[2][1], rows[2][2]);
					euler.y = 0;
					euler.z = -half_pi;
				}
			} else {
				euler.x = std::atan2(rows[2][1], rows[2][2]);
				euler.y = 0;
				euler.z = half_pi;
			}
			return euler;
		}
		case EulerOrder::ZXY: {
			Vector3 euler;
			real_t sx = rows[2][1];
			if (sx < limit) {
				if (sx > -limit) {
					euler.x = std::asin(sx);
					euler.y = std::atan2(-rows[2][0], rows[2][2]);
					euler.z = std::atan2(-rows[0][1], rows[1][1]);
				} else {
					euler.x = -half_pi;
					euler.y = std::atan2(rows[0][2], rows[0][0]);
					euler.z = 0;
				}
			} else {
				euler.x = half_pi;
				euler.y = std::atan2(rows[0][2], rows[0][0]);
				euler.z = 0;
			}
			return euler;
		}
		case EulerOrder::ZYX: {
			Vector3 euler;
			real_t sy = rows[2][0];
			if (sy < limit) {
				if (sy > -limit) {
					euler.x = std::atan2(rows[2][1], rows[2][2]);
					euler.y = std::asin(-sy);
					euler.z = std::atan2(rows[1][0], rows[0][0]);
				} else {
					euler.x = 0;
					euler.y = half_pi;
					euler.z = -std::atan2(rows[0][1], rows[1][1]);
				}
			} else {
				euler.x = 0;
				euler.y = -half_pi;
				euler.z = -std::atan2(rows[0][1], rows[1][1]);
			}
			return euler;
		}
		default: {
			ERR_FAIL_V_MSG(Vector3(), "Invalid parameter for get_euler(order)");
		}
	}
	return Vector3();
}

void Basis::set_euler(const Vector3 &p_euler, EulerOrder p_order) {
	real_t c, s;

	c = std::cos(p_euler.x);
	s = std::sin(p_euler.x);
	Basis xmat(1, 0, 0, 0, c, -s, 0, s, c);

	c = std::cos(p_euler.y);
	s = std::sin(p_euler.y);
	Basis ymat(c, 0, s, 0, 1, 0, -s, 0, c);

	c = std::cos(p_euler.z);
	s = std::sin(p_euler.z);
	Basis zmat(c, -s, 0, s, c, 0, 0, 0, 1);

	switch (p_order) {
		case EulerOrder::XYZ: {
			*this = xmat * (ymat * zmat);
		} break;
		case EulerOrder::XZY: {
			*this = xmat * zmat * ymat;
		} break;
		case EulerOrder::YXZ: {
			*this = ymat * xmat * zmat;
		} break;
		case EulerOrder::YZX: {
			*this = ymat * zmat * xmat;
		} break;
		case EulerOrder::ZXY: {
			*this = zmat * xmat * ymat;
		} break;
		case EulerOrder::ZYX: {
			*this = zmat * ymat * xmat;
		} break;
		default: {
			ERR_FAIL_MSG("Invalid Euler order parameter.");
		}
	}
}

bool Basis::is_equal_approx(const Basis &p_basis) const {
	return rows[0].is_equal_approx(p_basis.rows[0]) && rows[1].is_equal_approx(p_basis.rows[1]) && rows[2].is_equal_approx(p_basis.rows[2]);
}

bool Basis::is_same(const Basis &p_basis) const {
	return rows[0].is_same(p_basis.rows[0]) && rows[1].is_same(p_basis.rows[1]) && rows[2].is_same(p_basis.rows[2]);
}

bool Basis::is_finite() const {
	return rows[0].is_finite() && rows[1].is_finite() && rows[2].is_finite();
}

bool Basis::operator==(const Basis &p_matrix) const {
	for (int i = 0; i < 3; i++) {
		for (int j = 0; j < 3; j++) {
			if (rows[i][j] != p_matrix.rows[i][j]) {
				return false;
			}
		}
	}
	return true;
}

bool Basis::operator!=(const Basis &p_matrix) const {
	return (!(*this == p_matrix));
}

Basis::operator String() const {
	return "[X: " + String(get_column(0)) +
			", Y: " + String(get_column(1)) +
			", Z: " + String(get_column(2)) + "]";
}

Quaternion Basis::get_quaternion() const {
	ERR_FAIL_COND_V_MSG(!is_rotation(), Quaternion(), "Basis " + operator String() + " must be normalized in order to be casted to a Quaternion. Use get_rotation_quaternion() or call orthonormalized() if the Basis contains linearly independent vectors.");

	real_t trace = rows[0][0] + rows[1][1] + rows[2][2];
	real_t temp[4];

	if (trace > 0) {
		real_t s = std::sqrt(trace + (real_t)1.0);
		temp[3] = (s * (real_t)0.5);
		s = (real_t)0.5 / s;

		temp[0] = ((rows[2][1] - rows[1][2]) * s);
		temp[1] = ((rows[0][2] - rows[2][0]) * s);
		temp[2] = ((rows[1][0] - rows[0][1]) * s);
	} else {
		int i = rows[0][0] < rows[1][1]
				? (rows[1][1] < rows[2][2] ? 2 : 1)
				: (rows[0][0] < rows[2][2] ? 2 : 0);
		int j = (i + 1) % 3;
		int k = (i + 2) % 3;

		real_t s = std::sqrt(rows[i][i] - rows[j][j] - rows[k][k] + (real_t)1.0);
		temp[i] = s * (real_t)0.5;
		s = (real_t)0.5 / s;

		temp[3] = (rows[k][j] - rows[j][k]) * s;
		temp[j] = (rows[j][i] + rows[i][j]) * s;
		temp[k] = (rows[k][i] + rows[i][k]) * s;
	}

	return Quaternion(temp[0], temp[1], temp[2], temp[3]);
}

void Basis::get_axis_angle(Vector3 &r_axis, real_t &r_angle) const {
	// The basis is taken to be a rotation; nothing checks it.
	real_t x, y, z;
	if (flt_zero_approx(rows[0][1] - rows[1][0]) && flt_zero_approx(rows[0][2] - rows[2][0]) && flt_zero_approx(rows[1][2] - rows[2][1])) {
		// Symmetric: the angle is 0 or pi.
		if (is_diagonal() && (std::abs(rows[0][0] + rows[1][1] + rows[2][2] - 3) < (real_t)0.00003)) {
			r_axis = Vector3(0, 1, 0);
			r_angle = 0;
			return;
		}
		// The angle is pi.
		real_t xx = (rows[0][0] + 1) / 2;
		real_t yy = (rows[1][1] + 1) / 2;
		real_t zz = (rows[2][2] + 1) / 2;
		real_t xy = (rows[0][1] + rows[1][0]) / 4;
		real_t xz = (rows[0][2] + rows[2][0]) / 4;
		real_t yz = (rows[1][2] + rows[2][1]) / 4;

		if ((xx > yy) && (xx > zz)) {
			if (xx < (real_t)0.00001) {
				x = 0;
				y = BASIS_SQRT12;
				z = BASIS_SQRT12;
			} else {
				x = std::sqrt(xx);
				y = xy / x;
				z = xz / x;
			}
		} else if (yy > zz) {
			if (yy < (real_t)0.00001) {
				x = BASIS_SQRT12;
				y = 0;
				z = BASIS_SQRT12;
			} else {
				y = std::sqrt(yy);
				x = xy / y;
				z = yz / y;
			}
		} else {
			if (zz < (real_t)0.00001) {
				x = BASIS_SQRT12;
				y = BASIS_SQRT12;
				z = 0;
			} else {
				z = std::sqrt(zz);
				x = xz / z;
				y = yz / z;
			}
		}
		r_axis = Vector3(x, y, z);
		r_angle = BASIS_PI;
		return;
	}

	// No singularity: the axis comes from the antisymmetric part.
	const real_t sq = (rows[2][1] - rows[1][2]) * (rows[2][1] - rows[1][2]) + (rows[0][2] - rows[2][0]) * (rows[0][2] - rows[2][0]) + (rows[1][0] - rows[0][1]) * (rows[1][0] - rows[0][1]);
	double s = std::sqrt((double)sq);
	if (std::abs(s) < 0.00001) {
		s = 1;
	}

	x = (real_t)((rows[2][1] - rows[1][2]) / s);
	y = (real_t)((rows[0][2] - rows[2][0]) / s);
	z = (real_t)((rows[1][0] - rows[0][1]) / s);

	r_axis = Vector3(x, y, z);
	r_angle = clamped_acos((rows[0][0] + rows[1][1] + rows[2][2] - 1) / 2);
}

void Basis::set_quaternion(const Quaternion &p_quaternion) {
	real_t d = p_quaternion.length_squared();
	real_t s = (real_t)2.0 / d;
	real_t xs = p_quaternion.x * s, ys = p_quaternion.y * s, zs = p_quaternion.z * s;
	real_t wx = p_quaternion.w * xs, wy = p_quaternion.w * ys, wz = p_quaternion.w * zs;
	real_t xx = p_quaternion.x * xs, xy = p_quaternion.x * ys, xz = p_quaternion.x * zs;
	real_t yy = p_quaternion.y * ys, yz = p_quaternion.y * zs, zz = p_quaternion.z * zs;
	set(1 - (yy + zz), xy - wz, xz + wy,
			xy + wz, 1 - (xx + zz), yz - wx,
			xz - wy, yz + wx, 1 - (xx + yy));
}

void Basis::set_axis_angle(const Vector3 &p_axis, real_t p_angle) {
	ERR_FAIL_COND_MSG(!p_axis.is_normalized(), "The axis Vector3 " + String(p_axis) + " must be normalized.");
	Vector3 axis_sq(p_axis.x * p_axis.x, p_axis.y * p_axis.y, p_axis.z * p_axis.z);
	real_t cosine = std::cos(p_angle);
	rows[0][0] = axis_sq.x + cosine * ((real_t)1.0 - axis_sq.x);
	rows[1][1] = axis_sq.y + cosine * ((real_t)1.0 - axis_sq.y);
	rows[2][2] = axis_sq.z + cosine * ((real_t)1.0 - axis_sq.z);

	real_t sine = std::sin(p_angle);
	real_t t = 1 - cosine;

	real_t xyzt = p_axis.x * p_axis.y * t;
	real_t zyxs = p_axis.z * sine;
	rows[0][1] = xyzt - zyxs;
	rows[1][0] = xyzt + zyxs;

	xyzt = p_axis.x * p_axis.z * t;
	zyxs = p_axis.y * sine;
	rows[0][2] = xyzt + zyxs;
	rows[2][0] = xyzt - zyxs;

	xyzt = p_axis.y * p_axis.z * t;
	zyxs = p_axis.x * sine;
	rows[1][2] = xyzt - zyxs;
	rows[2][1] = xyzt + zyxs;
}

void Basis::set_axis_angle_scale(const Vector3 &p_axis, real_t p_angle, const Vector3 &p_scale) {
	_set_diagonal(p_scale);
	rotate(p_axis, p_angle);
}

void Basis::set_euler_scale(const Vector3 &p_euler, const Vector3 &p_scale, EulerOrder p_order) {
	_set_diagonal(p_scale);
	rotate(p_euler, p_order);
}

void Basis::set_quaternion_scale(const Quaternion &p_quaternion, const Vector3 &p_scale) {
	_set_diagonal(p_scale);
	rotate(p_quaternion);
}

void Basis::_set_diagonal(const Vector3 &p_diag) {
	rows[0][0] = p_diag.x;
	rows[0][1] = 0;
	rows[0][2] = 0;

	rows[1][0] = 0;
	rows[1][1] = p_diag.y;
	rows[1][2] = 0;

	rows[2][0] = 0;
	rows[2][1] = 0;
	rows[2][2] = p_diag.z;
}

Basis Basis::lerp(const Basis &p_to, real_t p_weight) const {
	Basis b;
	b.rows[0] = rows[0].lerp(p_to.rows[0], p_weight);
	b.rows[1] = rows[1].lerp(p_to.rows[1], p_weight);
	b.rows[2] = rows[2].lerp(p_to.rows[2], p_weight);
	return b;
}

Basis Basis::slerp(const Basis &p_to, real_t p_weight) const {
	// Rotation by quaternion slerp, row lengths interpolated linearly.
	Quaternion from(*this);
	Quaternion to(p_to);

	Basis b(from.slerp(to, p_weight));
	const real_t l0 = rows[0].length(), l1 = rows[1].length(), l2 = rows[2].length();
	b.rows[0] *= l0 + (p_to.rows[0].length() - l0) * p_weight;
	b.rows[1] *= l1 + (p_to.rows[1].length() - l1) * p_weight;
	b.rows[2] *= l2 + (p_to.rows[2].length() - l2) * p_weight;
	return b;
}

void Basis::rotate_sh(real_t *p_values) const {
	// Rotation of the nine band 0..2 spherical harmonic coefficients.
	const real_t r_sqrt3 = (real_t)1.7320509;
	const real_t c_third = (real_t)-0.33333334;
	const real_t c_two_thirds = (real_t)-0.6666667;
	const real_t k6 = (real_t)0.8660254;
	const real_t k8 = (real_t)0.50000006;

	const real_t src[9] = {
		p_values[0], p_values[1], p_values[2],
		p_values[3], p_values[4], p_values[5],
		p_values[6], p_values[7], p_values[8]
	};

	const real_t &m00 = rows[0][0], &m01 = rows[0][1], &m02 = rows[0][2];
	const real_t &m10 = rows[1][0], &m11 = rows[1][1], &m12 = rows[1][2];
	const real_t &m20 = rows[2][0], &m21 = rows[2][1], &m22 = rows[2][2];

	p_values[0] = src[0];
	p_values[1] = m11 * src[1] - m12 * src[2] + m10 * src[3];
	p_values[2] = -m21 * src[1] + m22 * src[2] - m20 * src[3];
	p_values[3] = m01 * src[1] - m02 * src[2] + m00 * src[3];

	const real_t sh[5] = {
		src[7] + src[8] + src[8] - src[5],
		src[4] + r_sqrt3 * src[6] + src[7] + src[8],
		src[4],
		-src[7],
		-src[5]
	};

	const Vector3 axes[5] = {
		Vector3(m00, m10, m20),
		Vector3(m02, m12, m22),
		Vector3(m00 + m01, m10 + m11, m20 + m21),
		Vector3(m00 + m02, m10 + m12, m20 + m22),
		Vector3(m01 + m02, m11 + m12, m21 + m22)
	};
	const real_t consts[5] = { c_third, c_third, c_two_thirds, c_two_thirds, c_two_thirds };

	real_t d0 = 0, d1 = 0, d2 = 0, d3 = 0, d4 = 0;
	for (int k = 0; k < 5; k++) {
		const real_t ax = axes[k].x, ay = axes[k].y, az = axes[k].z;
		d0 += sh[k] * ax * ay;
		d1 += sh[k] * ay * az;
		d2 += sh[k] * (az * az + consts[k]);
		d3 += sh[k] * ax * az;
		d4 += sh[k] * ax * ax - sh[k] * ay * ay;
	}

	p_values[4] = d0;
	p_values[5] = -d1;
	p_values[6] = d2 * k6;
	p_values[7] = -d3;
	p_values[8] = d4 * k8;
}

Basis Basis::looking_at(const Vector3 &p_target, const Vector3 &p_up, bool p_use_model_front) {
	ERR_FAIL_COND_V_MSG(p_target.is_zero_approx(), Basis(), "The target vector can't be zero.");
	ERR_FAIL_COND_V_MSG(p_up.is_zero_approx(), Basis(), "The up vector can't be zero.");
	Vector3 v_z = p_target.normalized();
	if (!p_use_model_front) {
		v_z = -v_z;
	}
	Vector3 v_x = p_up.cross(v_z);
	if (v_x.is_zero_approx()) {
		WARN_PRINT("Target and up vectors are colinear. This is not advised as it may cause unwanted rotation around local Z axis.");
		v_x = p_up.get_any_perpendicular();
	}
	v_x.normalize();
	Vector3 v_y = v_z.cross(v_x);

	Basis basis;
	basis.set_columns(v_x, v_y, v_z);
	return basis;
}
