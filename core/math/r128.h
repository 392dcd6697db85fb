#pragma once

#include <cmath>
#include <cstdint>

// Signed 64.64 fixed-point number held in a 128-bit integer. Results that do
// not fit saturate at the largest or smallest value; division by zero gives
// the largest value (the smallest for a negative dividend).
struct R128 {
	typedef __int128 Raw;
	typedef unsigned __int128 URaw;

	Raw v = 0;

	static constexpr Raw raw_max() { return (Raw)(~(URaw)0 >> 1); }
	static constexpr Raw raw_min() { return -raw_max() - 1; }

	static R128 from_raw(Raw p_raw) {
		R128 r;
		r.v = p_raw;
		return r;
	}

	R128() {}
	R128(double p_value) {
		if (std::isnan(p_value)) {
			v = 0;
			return;
		}
		// 2^63 is the first integer part that does not fit.
		if (p_value >= 9223372036854775808.0) {
			v = raw_max();
			return;
		}
		if (p_value < -9223372036854775808.0) {
			v = raw_min();
			return;
		}
		double hi = std::floor(p_value);
		double frac = p_value - hi; // In [0, 1).
		const URaw lo = (URaw)(uint64_t)std::ldexp(frac, 64); // Below 2^64: frac has 53 bits.
		v = (Raw)((URaw)(Raw)(int64_t)hi << 64) | (Raw)lo;
	}

	explicit operator double() const {
		// By magnitude, so that small negative values keep their precision.
		const URaw mag = _abs(v);
		const double d = (double)(uint64_t)(mag >> 64) + std::ldexp((double)(uint64_t)mag, -64);
		return v < 0 ? -d : d;
	}

	R128 operator-() const {
		if (v == raw_min()) {
			return from_raw(raw_max());
		}
		return from_raw(-v);
	}

	R128 operator+(const R128 &p_b) const {
		Raw r;
		if (__builtin_add_overflow(v, p_b.v, &r)) {
			return from_raw(p_b.v > 0 ? raw_max() : raw_min());
		}
		return from_raw(r);
	}

	R128 operator-(const R128 &p_b) const {
		Raw r;
		if (__builtin_sub_overflow(v, p_b.v, &r)) {
			return from_raw(p_b.v < 0 ? raw_max() : raw_min());
		}
		return from_raw(r);
	}

	R128 operator*(const R128 &p_b) const {
		const bool neg = (v < 0) != (p_b.v < 0);
		const URaw a = _abs(v);
		const URaw b = _abs(p_b.v);
		// 128 x 128 -> 256 bits, keeping bits 64..191.
		const URaw mask = ~(uint64_t)0;
		const URaw a_lo = a & mask, a_hi = a >> 64;
		const URaw b_lo = b & mask, b_hi = b >> 64;
		const URaw ll = a_lo * b_lo;
		const URaw lh = a_lo * b_hi;
		const URaw hl = a_hi * b_lo;
		const URaw hh = a_hi * b_hi;
		if (hh >> 64) {
			return _saturate(neg);
		}
		URaw mid = (ll >> 64) + (lh & mask) + (hl & mask); // Fits: three 64-bit terms.
		URaw upper = hh + (lh >> 64) + (hl >> 64) + (mid >> 64); // Bits 128..255.
		if (upper >> 64) {
			return _saturate(neg);
		}
		URaw mag = (upper << 64) | (mid & mask);
		return _signed(mag, neg);
	}

	R128 operator/(const R128 &p_b) const {
		const bool neg = (v < 0) != (p_b.v < 0);
		if (p_b.v == 0) {
			return from_raw(v < 0 ? raw_min() : raw_max());
		}
		const URaw a = _abs(v);
		const URaw b = _abs(p_b.v);
		URaw q = a / b;
		URaw r = a % b;
		if (q >> 63) {
			return _saturate(neg);
		}
		// 64 more quotient bits by long division.
		URaw frac = 0;
		for (int i = 0; i < 64; i++) {
			const bool carry = (r >> 127) != 0;
			r <<= 1;
			frac <<= 1;
			if (carry || r >= b) {
				r -= b;
				frac |= 1;
			}
		}
		return _signed((q << 64) | frac, neg);
	}

	bool operator<(const R128 &p_b) const { return v < p_b.v; }
	bool operator>(const R128 &p_b) const { return v > p_b.v; }
	bool operator<=(const R128 &p_b) const { return v <= p_b.v; }
	bool operator>=(const R128 &p_b) const { return v >= p_b.v; }
	bool operator==(const R128 &p_b) const { return v == p_b.v; }
	bool operator!=(const R128 &p_b) const { return v != p_b.v; }

private:
	static URaw _abs(Raw p_v) { return p_v < 0 ? (URaw)0 - (URaw)p_v : (URaw)p_v; }
	static R128 _saturate(bool p_neg) { return from_raw(p_neg ? raw_min() : raw_max()); }
	static R128 _signed(URaw p_mag, bool p_neg) {
		if (p_neg) {
			if (p_mag > (URaw)raw_max() + 1) {
				return from_raw(raw_min());
			}
			return from_raw((Raw)((URaw)0 - p_mag));
		}
		if (p_mag > (URaw)raw_max()) {
			return from_raw(raw_max());
		}
		return from_raw((Raw)p_mag);
	}
};
