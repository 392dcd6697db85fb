#pragma once

// Working state of ConvexHullComputer: exact arithmetic, the half-edge
// structure, the divide-and-conquer merge and face shrinking. Only the
// hull's own sources (and its tests) include this header.

#include "core/math/vector3.h"
#include "core/os/memory.h"
#include "core/templates/local_vector.h"

#include <cstdint>
#include <new>

// Internal consistency check: reports and goes on.
#define CHULL_ASSERT(m_cond)                                                                               \
	do {                                                                                                   \
		if (unlikely(!(m_cond))) {                                                                         \
			_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Assertion \"" _STR(m_cond) "\" failed."); \
		}                                                                                                  \
	} while (0)

class ConvexHullInternal {
public:
	class Point64 {
	public:
		int64_t x;
		int64_t y;
		int64_t z;

		Point64(int64_t p_x, int64_t p_y, int64_t p_z) :
				x(p_x), y(p_y), z(p_z) {}

		bool is_zero() const { return (x == 0) && (y == 0) && (z == 0); }

		int64_t dot(const Point64 &p_b) const {
			return (int64_t)((uint64_t)x * (uint64_t)p_b.x + (uint64_t)y * (uint64_t)p_b.y + (uint64_t)z * (uint64_t)p_b.z);
		}
	};

	class Point32 {
	public:
		int32_t x = 0;
		int32_t y = 0;
		int32_t z = 0;
		int32_t index = -1; // Position of the input point, -1 for none.

		Point32() {}
		Point32(int32_t p_x, int32_t p_y, int32_t p_z) :
				x(p_x), y(p_y), z(p_z) {}

		bool operator==(const Point32 &p_b) const { return (x == p_b.x) && (y == p_b.y) && (z == p_b.z); }
		bool operator!=(const Point32 &p_b) const { return (x != p_b.x) || (y != p_b.y) || (z != p_b.z); }
		bool is_zero() const { return (x == 0) && (y == 0) && (z == 0); }

		Point64 cross(const Point32 &p_b) const {
			return Point64((int64_t)y * p_b.z - (int64_t)z * p_b.y, (int64_t)z * p_b.x - (int64_t)x * p_b.z, (int64_t)x * p_b.y - (int64_t)y * p_b.x);
		}

		Point64 cross(const Point64 &p_b) const {
			return Point64(y * p_b.z - z * p_b.y, z * p_b.x - x * p_b.z, x * p_b.y - y * p_b.x);
		}

		int64_t dot(const Point32 &p_b) const {
			return (int64_t)x * p_b.x + (int64_t)y * p_b.y + (int64_t)z * p_b.z;
		}

		int64_t dot(const Point64 &p_b) const {
			return (int64_t)((uint64_t)(int64_t)x * (uint64_t)p_b.x + (uint64_t)(int64_t)y * (uint64_t)p_b.y + (uint64_t)(int64_t)z * (uint64_t)p_b.z);
		}

		Point32 operator+(const Point32 &p_b) const {
			return Point32((int32_t)((uint32_t)x + (uint32_t)p_b.x), (int32_t)((uint32_t)y + (uint32_t)p_b.y), (int32_t)((uint32_t)z + (uint32_t)p_b.z));
		}

		Point32 operator-(const Point32 &p_b) const {
			return Point32((int32_t)((uint32_t)x - (uint32_t)p_b.x), (int32_t)((uint32_t)y - (uint32_t)p_b.y), (int32_t)((uint32_t)z - (uint32_t)p_b.z));
		}
	};

	class Int128 {
	public:
		uint64_t low = 0;
		uint64_t high = 0;

		Int128() {}
		Int128(uint64_t p_low, uint64_t p_high) :
				low(p_low), high(p_high) {}
		Int128(uint64_t p_low) :
				low(p_low), high(0) {}
		Int128(int64_t p_value) :
				low((uint64_t)p_value), high((p_value >= 0) ? 0 : ~(uint64_t)0) {}

		static _FORCE_INLINE_ Int128 mul(int64_t p_a, int64_t p_b);
		static _FORCE_INLINE_ Int128 mul(uint64_t p_a, uint64_t p_b);

		Int128 operator-() const {
			return Int128((uint64_t)0 - low, ~high + (low == 0));
		}

		Int128 operator+(const Int128 &p_b) const {
			uint64_t lo = low + p_b.low;
			return Int128(lo, high + p_b.high + (lo < low));
		}

		Int128 operator-(const Int128 &p_b) const {
			return *this + -p_b;
		}

		Int128 &operator+=(const Int128 &p_b) {
			uint64_t lo = low + p_b.low;
			if (lo < low) {
				++high;
			}
			low = lo;
			high += p_b.high;
			return *this;
		}

		Int128 &operator++() {
			if (++low == 0) {
				++high;
			}
			return *this;
		}

		_FORCE_INLINE_ Int128 operator*(int64_t p_b) const;

		real_t to_scalar() const;

		int32_t get_sign() const {
			return ((int64_t)high < 0) ? -1 : (high || low) ? 1 : 0;
		}

		// Unsigned comparisons.
		bool operator<(const Int128 &p_b) const {
			return (high < p_b.high) || ((high == p_b.high) && (low < p_b.low));
		}

		int32_t ucmp(const Int128 &p_b) const {
			if (high < p_b.high) {
				return -1;
			}
			if (high > p_b.high) {
				return 1;
			}
			if (low < p_b.low) {
				return -1;
			}
			if (low > p_b.low) {
				return 1;
			}
			return 0;
		}
	};

	// Double-width product of two words from half-word products.
	template <typename UWord, typename UHWord>
	class DMul {
	private:
		static uint32_t high(uint64_t p_value) { return (uint32_t)(p_value >> 32); }
		static uint32_t low(uint64_t p_value) { return (uint32_t)p_value; }
		static uint64_t mul(uint32_t p_a, uint32_t p_b) { return (uint64_t)p_a * (uint64_t)p_b; }
		static void shl_half(uint64_t &r_value) { r_value <<= 32; }

		static uint64_t high(const Int128 &p_value) { return p_value.high; }
		static uint64_t low(const Int128 &p_value) { return p_value.low; }
		static Int128 mul(uint64_t p_a, uint64_t p_b) { return Int128::mul(p_a, p_b); }
		static void shl_half(Int128 &r_value) {
			r_value.high = r_value.low;
			r_value.low = 0;
		}

	public:
		static void mul(UWord p_a, UWord p_b, UWord &r_low, UWord &r_high) {
			UWord p00 = mul(low(p_a), low(p_b));
			UWord p01 = mul(low(p_a), high(p_b));
			UWord p10 = mul(high(p_a), low(p_b));
			UWord p11 = mul(high(p_a), high(p_b));
			UWord p0110 = UWord(low(p01)) + UWord(low(p10));
			p11 += UWord(high(p01));
			p11 += UWord(high(p10));
			p11 += UWord(high(p0110));
			shl_half(p0110);
			p00 += p0110;
			if (p00 < p0110) {
				++p11;
			}
			r_low = p00;
			r_high = p11;
		}
	};

	// A fraction of two 64-bit magnitudes and a sign; denominator 0 is an
	// infinity, or not a number when the sign is 0 too.
	class Rational64 {
	public:
		uint64_t numerator = 0;
		uint64_t denominator = 0;
		int32_t sign = 0;

		Rational64(int64_t p_numerator, int64_t p_denominator) {
			if (p_numerator > 0) {
				sign = 1;
				numerator = (uint64_t)p_numerator;
			} else if (p_numerator < 0) {
				sign = -1;
				numerator = (uint64_t)0 - (uint64_t)p_numerator;
			} else {
				sign = 0;
				numerator = 0;
			}
			if (p_denominator > 0) {
				denominator = (uint64_t)p_denominator;
			} else if (p_denominator < 0) {
				sign = -sign;
				denominator = (uint64_t)0 - (uint64_t)p_denominator;
			} else {
				denominator = 0;
			}
		}

		bool is_negative_infinity() const { return (sign < 0) && (denominator == 0); }
		bool is_nan() const { return (sign == 0) && (denominator == 0); }

		_FORCE_INLINE_ int32_t compare(const Rational64 &p_b) const;
	};

	class Rational128 {
	public:
		Int128 numerator;
		Int128 denominator;
		int32_t sign = 0;
		bool is_int64 = false;

		Rational128(int64_t p_value) {
			if (p_value > 0) {
				sign = 1;
				numerator = Int128((uint64_t)p_value);
			} else if (p_value < 0) {
				sign = -1;
				numerator = Int128((uint64_t)0 - (uint64_t)p_value);
			} else {
				sign = 0;
				numerator = Int128((uint64_t)0);
			}
			denominator = Int128((uint64_t)1);
			is_int64 = true;
		}

		Rational128(const Int128 &p_numerator, const Int128 &p_denominator) {
			sign = p_numerator.get_sign();
			numerator = (sign >= 0) ? p_numerator : -p_numerator;
			int32_t dsign = p_denominator.get_sign();
			if (dsign >= 0) {
				denominator = p_denominator;
			} else {
				sign = -sign;
				denominator = -p_denominator;
			}
			is_int64 = false;
		}

		_FORCE_INLINE_ int32_t compare(const Rational128 &p_b) const;
		_FORCE_INLINE_ int32_t compare(int64_t p_b) const;

		// The value of one made from a 64-bit integer, without overflow.
		int64_t get_int64() const {
			return (int64_t)((sign < 0) ? (uint64_t)0 - numerator.low : numerator.low);
		}
	};

	class PointR128 {
	public:
		Int128 x;
		Int128 y;
		Int128 z;
		Int128 denominator;

		PointR128() {}
		PointR128(const Int128 &p_x, const Int128 &p_y, const Int128 &p_z, const Int128 &p_denominator) :
				x(p_x), y(p_y), z(p_z), denominator(p_denominator) {}

		real_t xvalue() const { return x.to_scalar() / denominator.to_scalar(); }
		real_t yvalue() const { return y.to_scalar() / denominator.to_scalar(); }
		real_t zvalue() const { return z.to_scalar() / denominator.to_scalar(); }
	};

	// Sort order of quantised points: by y, then x, then z.
	struct PointComparator {
		_FORCE_INLINE_ bool operator()(const Point32 &p, const Point32 &q) const {
			return (p.y < q.y) || ((p.y == q.y) && ((p.x < q.x) || ((p.x == q.x) && (p.z < q.z))));
		}
	};

	class Edge;
	class Face;

	class Vertex {
	public:
		// The fields the merge reads come first, in one cache line.
		Vertex *ring_next = nullptr;
		Vertex *ring_prev = nullptr;
		Edge *edges = nullptr;
		Point32 point; // Source index -1 for a vertex created by shrinking.
		int32_t copy_index = -1;
		Face *nearby_faces_head = nullptr;
		Face *nearby_faces_tail = nullptr;
		PointR128 exact_point;

		Point32 operator-(const Vertex &p_b) const { return point - p_b.point; }

		_FORCE_INLINE_ Rational128 dot(const Point64 &p_b) const;

		real_t xvalue() const { return (point.index >= 0) ? real_t(point.x) : exact_point.xvalue(); }
		real_t yvalue() const { return (point.index >= 0) ? real_t(point.y) : exact_point.yvalue(); }
		real_t zvalue() const { return (point.index >= 0) ? real_t(point.z) : exact_point.zvalue(); }

		void receive_nearby_faces(Vertex *p_src);
	};

	class Edge {
	public:
		Edge *next = nullptr;
		Edge *prev = nullptr;
		Edge *reverse = nullptr;
		Vertex *target = nullptr;
		Face *face = nullptr;
		int32_t copy = -1;

		void link(Edge *n) {
			CHULL_ASSERT(reverse->target == n->reverse->target);
			next = n;
			n->prev = this;
		}
	};

	class Face {
	public:
		Vertex *nearby_vertex = nullptr;
		Face *next_nearby = nullptr;
		Point32 base_point;
		Point32 span0;
		Point32 span1;

		void init(Vertex *p_a, const Vertex *p_b, const Vertex *p_c) {
			nearby_vertex = p_a;
			base_point = p_a->point;
			span0 = *p_b - *p_a;
			span1 = *p_c - *p_a;
			if (p_a->nearby_faces_tail) {
				p_a->nearby_faces_tail->next_nearby = this;
			} else {
				p_a->nearby_faces_head = this;
			}
			p_a->nearby_faces_tail = this;
		}

		Point64 get_normal() const { return span0.cross(span1); }
	};

	// A partial hull by its extreme vertices; all null when empty.
	class IntermediateHull {
	public:
		Vertex *low_x = nullptr;
		Vertex *high_x = nullptr;
		Vertex *low_y = nullptr;
		Vertex *high_y = nullptr;
	};

	enum Orientation : int {
		ORIENTATION_NONE,
		ORIENTATION_CLOCKWISE,
		ORIENTATION_COUNTER_CLOCKWISE,
	};

	// Paged pool without locking: items are handed out without a heap
	// allocation each, taken back one by one or all at once.
	template <typename T>
	class Pool {
		static constexpr uint32_t PAGE_SIZE = 4096;

		LocalVector<T *> pages;
		LocalVector<T *> free_items;
		uint32_t used_pages = 0; // Pages handed out from, the last one partly.
		uint32_t used_in_page = PAGE_SIZE;

	public:
		T *alloc() {
			T *item;
			if (free_items.size() > 0) {
				item = free_items[free_items.size() - 1];
				free_items.resize(free_items.size() - 1);
			} else {
				if (used_in_page == PAGE_SIZE) {
					if (used_pages == pages.size()) {
						pages.push_back((T *)Memory::alloc_static(sizeof(T) * PAGE_SIZE));
					}
					used_pages++;
					used_in_page = 0;
				}
				item = pages[used_pages - 1] + used_in_page++;
			}
			return new (item) T();
		}

		void free(T *p_item) {
			free_items.push_back(p_item);
		}

		// Takes back every item; the pages stay for reuse.
		void reset() {
			free_items.clear();
			used_pages = 0;
			used_in_page = PAGE_SIZE;
		}

		Pool() {}
		Pool(const Pool &) = delete;
		Pool &operator=(const Pool &) = delete;
		~Pool() {
			static_assert(std::is_trivially_destructible_v<T>);
			for (T *page : pages) {
				Memory::free_static(page);
			}
		}
	};

	Vector3 scale;
	Vector3 offset;
	Pool<Vertex> vertex_pool;
	Pool<Edge> edge_pool;
	Pool<Face> face_pool;
	LocalVector<Vertex *> sorted_vertices;
	int32_t current_stamp = 0;
	int32_t shortest_axis = 0;
	int32_t middle_axis = 0;
	int32_t longest_axis = 0;
	Vertex *entry_vertex = nullptr;

	static Orientation get_orientation(const Edge *p_prev, const Edge *p_next, const Point32 &p_s, const Point32 &p_t);
	Edge *find_max_angle(bool p_ccw, const Vertex *p_start, const Point32 &p_s, const Point64 &p_rxs, const Point64 &p_sxrxs, Rational64 &r_min_cot);
	void find_edge_for_coplanar_faces(Vertex *p_c0, Vertex *p_c1, Edge *&p_e0, Edge *&p_e1);

	Edge *new_edge_pair(Vertex *p_from, Vertex *p_to);
	void remove_edge_pair(Edge *p_edge);

	bool merge_projection(IntermediateHull &p_h0, IntermediateHull &p_h1, Vertex *&r_c0, Vertex *&r_c1);
	void merge(IntermediateHull &p_h0, IntermediateHull &p_h1);
	void compute_internal(int32_t p_start, int32_t p_end, IntermediateHull &r_result);

	Vector3 to_vl_vector(const Point32 &p_v) const;
	Vector3 get_vl_normal(const Face *p_face) const;
	bool shift_face(Face *p_face, real_t p_amount, LocalVector<Vertex *> &p_stack);

	// Inputs of at least this many points first drop the points strictly
	// inside the hull of their extremes in 26 directions.
	static constexpr int32_t INTERIOR_FILTER_MIN_POINTS = 1024;
	static void discard_interior_points(LocalVector<Point32> &r_points);
	void build(LocalVector<Point32> &r_points);

	void compute(const Vector3 *p_coords, int32_t p_count);
	Vector3 get_coordinates(const Vertex *p_v) const;
	real_t shrink(real_t p_amount, real_t p_clamp_amount);

	ConvexHullInternal() {}
};

// Exact arithmetic.

inline ConvexHullInternal::Int128 ConvexHullInternal::Int128::mul(int64_t p_a, int64_t p_b) {
	bool negative = (p_a < 0) != (p_b < 0);
	// Magnitudes as unsigned words, so that the most negative value is exact.
	uint64_t ua = (p_a < 0) ? (uint64_t)0 - (uint64_t)p_a : (uint64_t)p_a;
	uint64_t ub = (p_b < 0) ? (uint64_t)0 - (uint64_t)p_b : (uint64_t)p_b;
	Int128 result;
#ifdef __SIZEOF_INT128__
	const unsigned __int128 product = (unsigned __int128)ua * ub;
	result.low = (uint64_t)product;
	result.high = (uint64_t)(product >> 64);
#else
	DMul<uint64_t, uint32_t>::mul(ua, ub, result.low, result.high);
#endif
	return negative ? -result : result;
}

inline ConvexHullInternal::Int128 ConvexHullInternal::Int128::mul(uint64_t p_a, uint64_t p_b) {
	Int128 result;
#ifdef __SIZEOF_INT128__
	// The same product as the half-word form, in one instruction.
	const unsigned __int128 product = (unsigned __int128)p_a * p_b;
	result.low = (uint64_t)product;
	result.high = (uint64_t)(product >> 64);
#else
	DMul<uint64_t, uint32_t>::mul(p_a, p_b, result.low, result.high);
#endif
	return result;
}

inline ConvexHullInternal::Int128 ConvexHullInternal::Int128::operator*(int64_t p_b) const {
	bool negative = (int64_t)high < 0;
	Int128 a = negative ? -*this : *this;
	uint64_t b = (uint64_t)p_b;
	if (p_b < 0) {
		negative = !negative;
		b = (uint64_t)0 - b;
	}
	Int128 result = mul(a.low, b);
	result.high += a.high * b;
	return negative ? -result : result;
}

inline real_t ConvexHullInternal::Int128::to_scalar() const {
	if ((int64_t)high >= 0) {
		return real_t(high) * (real_t(0x100000000LL) * real_t(0x100000000LL)) + real_t(low);
	}
	// The magnitude read as unsigned, so that -2^127 converts too.
	const Int128 magnitude = -*this;
	return -(real_t(magnitude.high) * (real_t(0x100000000LL) * real_t(0x100000000LL)) + real_t(magnitude.low));
}

inline int32_t ConvexHullInternal::Rational64::compare(const Rational64 &p_b) const {
	if (sign != p_b.sign) {
		return sign - p_b.sign;
	} else if (sign == 0) {
		return 0;
	}
	return sign * Int128::mul(numerator, p_b.denominator).ucmp(Int128::mul(denominator, p_b.numerator));
}

inline int32_t ConvexHullInternal::Rational128::compare(const Rational128 &p_b) const {
	if (sign != p_b.sign) {
		return sign - p_b.sign;
	} else if (sign == 0) {
		return 0;
	}
	if (is_int64) {
		return -p_b.compare(get_int64());
	}

	Int128 nbd_low, nbd_high, dbn_low, dbn_high;
	DMul<Int128, uint64_t>::mul(numerator, p_b.denominator, nbd_low, nbd_high);
	DMul<Int128, uint64_t>::mul(denominator, p_b.numerator, dbn_low, dbn_high);

	int32_t cmp = nbd_high.ucmp(dbn_high);
	if (cmp) {
		return cmp * sign;
	}
	return nbd_low.ucmp(dbn_low) * sign;
}

inline int32_t ConvexHullInternal::Rational128::compare(int64_t p_b) const {
	if (is_int64) {
		int64_t a = get_int64();
		return (a > p_b) ? 1 : (a < p_b) ? -1 : 0;
	}
	uint64_t b;
	if (p_b > 0) {
		if (sign <= 0) {
			return -1;
		}
		b = (uint64_t)p_b;
	} else if (p_b < 0) {
		if (sign >= 0) {
			return 1;
		}
		b = (uint64_t)0 - (uint64_t)p_b; // Exact for the most negative value too.
	} else {
		return sign;
	}
	// Denominator times the magnitude of b, truncated to 128 bits.
	Int128 product = Int128::mul(denominator.low, b);
	product.high += denominator.high * b;
	return numerator.ucmp(product) * sign;
}

inline ConvexHullInternal::Rational128 ConvexHullInternal::Vertex::dot(const Point64 &p_b) const {
	if (point.index >= 0) {
		return Rational128(point.dot(p_b));
	}
	return Rational128(exact_point.x * p_b.x + exact_point.y * p_b.y + exact_point.z * p_b.z, exact_point.denominator);
}
