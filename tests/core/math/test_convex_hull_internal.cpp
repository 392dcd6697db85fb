#include "core/math/convex_hull_internal.h"

#include "core/error_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include <cstdint>
#include <limits>
#include <random>

using CHI = ConvexHullInternal;
using Int128 = CHI::Int128;
using Rational64 = CHI::Rational64;
using Rational128 = CHI::Rational128;

namespace {

__int128 to_native(const Int128 &p_v) {
	return (__int128)(((unsigned __int128)p_v.high << 64) | p_v.low);
}

Int128 from_native(__int128 p_v) {
	return Int128((uint64_t)p_v, (uint64_t)((unsigned __int128)p_v >> 64));
}

} // namespace

TEST(ConvexHullInternalInt128, EdgeCases) {
	const Int128 m = Int128::mul(std::numeric_limits<int64_t>::min(), (int64_t)-1);
	EXPECT_EQ(m.low, (uint64_t)1 << 63);
	EXPECT_EQ(m.high, 0u);
	EXPECT_EQ(m.get_sign(), 1);

	const Int128 z = -Int128((uint64_t)0, (uint64_t)0);
	EXPECT_EQ(z.low, 0u);
	EXPECT_EQ(z.high, 0u);
	EXPECT_EQ(z.get_sign(), 0);

	const Int128 n = -Int128((uint64_t)0, (uint64_t)1);
	EXPECT_EQ(n.low, 0u);
	EXPECT_EQ(n.high, ~(uint64_t)0);

	EXPECT_EQ(Int128((uint64_t)0, (uint64_t)1 << 63).get_sign(), -1);
	EXPECT_EQ(Int128((uint64_t)5).to_scalar(), 5.0f);
	EXPECT_EQ((-Int128((uint64_t)5)).to_scalar(), -5.0f);
	EXPECT_EQ(Int128((uint64_t)0, (uint64_t)1).to_scalar(), 18446744073709551616.0f);

	// Signed 64-bit construction extends the sign.
	EXPECT_EQ(Int128((int64_t)-1).high, ~(uint64_t)0);
	EXPECT_EQ(Int128((int64_t)7).high, 0u);

	Int128 inc((uint64_t)~(uint64_t)0, (uint64_t)3);
	++inc;
	EXPECT_EQ(inc.low, 0u);
	EXPECT_EQ(inc.high, 4u);
}

TEST(ConvexHullInternalInt128, MatchesNativeArithmetic) {
	std::mt19937_64 rng(12345);
	const int64_t specials[] = { 0, 1, -1, 2, -2, INT64_MAX, INT64_MIN, INT64_MIN + 1, (int64_t)1 << 32, -((int64_t)1 << 32), 0xFFFFFFFFLL, -0xFFFFFFFFLL };
	std::vector<int64_t> values(std::begin(specials), std::end(specials));
	for (int i = 0; i < 200; i++) {
		int64_t v = (int64_t)rng();
		values.push_back(v);
		values.push_back(v >> (rng() % 63));
	}
	for (int64_t a : values) {
		for (size_t j = 0; j < values.size(); j += 7) {
			int64_t b = values[j];
			const __int128 expected = (__int128)a * (__int128)b;
			ASSERT_EQ(to_native(Int128::mul(a, b)), expected) << a << " * " << b;
			const unsigned __int128 uexpected = (unsigned __int128)(uint64_t)a * (uint64_t)b;
			ASSERT_EQ((unsigned __int128)to_native(Int128::mul((uint64_t)a, (uint64_t)b)), uexpected);

			const Int128 big = Int128::mul(a, (int64_t)(rng() >> 20));
			const __int128 truncated = (__int128)((unsigned __int128)to_native(big) * (unsigned __int128)(__int128)b);
			ASSERT_EQ(to_native(big * b), truncated);

			const Int128 x = from_native(expected);
			const Int128 y = from_native((__int128)b * 977);
			ASSERT_EQ(to_native(x + y), (__int128)((unsigned __int128)expected + (unsigned __int128)((__int128)b * 977)));
			ASSERT_EQ(to_native(x - y), (__int128)((unsigned __int128)expected - (unsigned __int128)((__int128)b * 977)));
			Int128 acc = x;
			acc += y;
			ASSERT_EQ(to_native(acc), to_native(x + y));
			const int expected_ucmp = ((unsigned __int128)to_native(x) < (unsigned __int128)to_native(y)) ? -1 : ((unsigned __int128)to_native(x) > (unsigned __int128)to_native(y)) ? 1 : 0;
			ASSERT_EQ(x.ucmp(y), expected_ucmp);
			ASSERT_EQ(x < y, expected_ucmp < 0);
			ASSERT_EQ(x.get_sign(), (expected > 0) - (expected < 0));
		}
	}
}

TEST(ConvexHullInternalInt128, DoubleWidthProduct) {
	// (2^128 - 1)^2 = 2^256 - 2^129 + 1.
	const Int128 all((uint64_t)~(uint64_t)0, (uint64_t)~(uint64_t)0);
	Int128 lo, hi;
	CHI::DMul<Int128, uint64_t>::mul(all, all, lo, hi);
	EXPECT_EQ(lo.low, 1u);
	EXPECT_EQ(lo.high, 0u);
	EXPECT_EQ(hi.low, ~(uint64_t)1);
	EXPECT_EQ(hi.high, ~(uint64_t)0);

	// Low half agrees with the truncated native product; the high half of a
	// product of two values below 2^64 is zero.
	std::mt19937_64 rng(7);
	for (int i = 0; i < 100; i++) {
		const Int128 a(rng(), rng());
		const Int128 b(rng(), rng() >> 1);
		CHI::DMul<Int128, uint64_t>::mul(a, b, lo, hi);
		EXPECT_EQ((unsigned __int128)to_native(lo), (unsigned __int128)to_native(a) * (unsigned __int128)to_native(b));
		const Int128 small_a(rng()), small_b(rng());
		CHI::DMul<Int128, uint64_t>::mul(small_a, small_b, lo, hi);
		EXPECT_EQ(hi.get_sign(), 0);
	}

	uint64_t l, h;
	CHI::DMul<uint64_t, uint32_t>::mul(~(uint64_t)0, ~(uint64_t)0, l, h);
	EXPECT_EQ(l, 1u);
	EXPECT_EQ(h, ~(uint64_t)1);
}

TEST(ConvexHullInternalRational, Rational64) {
	EXPECT_TRUE(Rational64(0, 0).is_nan());
	EXPECT_FALSE(Rational64(0, 0).is_negative_infinity());
	EXPECT_TRUE(Rational64(-5, 0).is_negative_infinity());
	EXPECT_FALSE(Rational64(5, 0).is_negative_infinity());
	const Rational64 r(5, -2);
	EXPECT_EQ(r.sign, -1);
	EXPECT_EQ(r.numerator, 5u);
	EXPECT_EQ(r.denominator, 2u);
	const Rational64 q(-3, -4);
	EXPECT_EQ(q.sign, 1);

	EXPECT_EQ(Rational64(1, 2).compare(Rational64(2, 4)), 0);
	EXPECT_LT(Rational64(-1, 0).compare(Rational64(-1, 3)), 0);
	EXPECT_GT(Rational64(1, 0).compare(Rational64(1000000, 1)), 0);
	EXPECT_LT(Rational64(1000000, 1).compare(Rational64(1, 0)), 0);
	EXPECT_EQ(Rational64(2, 0).compare(Rational64(7, 0)), 0);
	EXPECT_EQ(Rational64(0, 5).compare(Rational64(0, -3)), 0);

	struct Case {
		int64_t an, ad, bn, bd;
		int expected; // Sign of the comparison.
	};
	const Case cases[] = {
		{ 1, 3, 1, 2, -1 },
		{ -1, 3, -1, 2, 1 },
		{ 3, -4, -6, 8, 0 },
		{ INT64_MAX, INT64_MAX - 1, INT64_MAX - 1, INT64_MAX - 2, -1 },
		{ INT64_MIN, 1, INT64_MIN + 1, 1, -1 },
		{ 0, 1, -1, 1000, 1 },
		{ 5, 1, 0, 1, 1 },
	};
	for (const Case &c : cases) {
		const int got = Rational64(c.an, c.ad).compare(Rational64(c.bn, c.bd));
		EXPECT_EQ((got > 0) - (got < 0), c.expected) << c.an << "/" << c.ad << " vs " << c.bn << "/" << c.bd;
	}
}

TEST(ConvexHullInternalRational, Rational128) {
	const Rational128 six((int64_t)6);
	const Rational128 twelve_halves(Int128((int64_t)12), Int128((int64_t)2));
	EXPECT_TRUE(six.is_int64);
	EXPECT_FALSE(twelve_halves.is_int64);
	EXPECT_EQ(six.compare(twelve_halves), 0);
	EXPECT_EQ(twelve_halves.compare(six), 0);

	const Rational128 neg(Int128((int64_t)-7), Int128((int64_t)2)); // -3.5
	EXPECT_EQ(neg.sign, -1);
	const Rational128 neg2(Int128((int64_t)7), Int128((int64_t)-2));
	EXPECT_EQ(neg2.sign, -1);
	EXPECT_EQ(neg.compare(neg2), 0);

	struct IntCase {
		int64_t num, den, b;
		int expected;
	};
	const IntCase cases[] = {
		{ -7, 2, -4, 1 },
		{ -7, 2, -3, -1 },
		{ 7, 2, 3, 1 },
		{ 7, 2, 4, -1 },
		{ 8, 2, 4, 0 },
		{ -8, 2, -4, 0 },
		{ 0, 5, 0, 0 },
		{ 3, 5, 0, 1 },
		{ -3, 5, 0, -1 },
		{ -3, 5, 1, -1 },
		{ 3, 5, -1, 1 },
		{ 0, 5, 1, -1 },
		{ 0, 5, -1, 1 },
	};
	for (const IntCase &c : cases) {
		const int got = Rational128(Int128(c.num), Int128(c.den)).compare(c.b);
		EXPECT_EQ((got > 0) - (got < 0), c.expected) << c.num << "/" << c.den << " vs " << c.b;
	}

	// Large exact cross products: (2^100 + 1) / 2^100 vs 1.
	const Int128 p100((uint64_t)0, (uint64_t)1 << 36);
	const Rational128 a(p100 + Int128((uint64_t)1), p100);
	const Rational128 one(p100, p100);
	EXPECT_GT(a.compare(one), 0);
	EXPECT_LT(one.compare(a), 0);
	EXPECT_EQ(one.compare(Rational128((int64_t)1)), 0);
	EXPECT_GT(a.compare((int64_t)1), 0);
	EXPECT_LT(a.compare((int64_t)2), 0);
}

TEST(ConvexHullInternalPoints, PointOperations) {
	CHI::Point32 p(1, 2, 3);
	CHI::Point32 q(1, 2, 3);
	EXPECT_EQ(p.index, -1);
	p.index = 4;
	q.index = 9;
	EXPECT_TRUE(p == q);
	EXPECT_FALSE(p != q);
	CHI::PointComparator cmp;
	EXPECT_FALSE(cmp(p, q));
	EXPECT_FALSE(cmp(q, p));

	EXPECT_TRUE(cmp(CHI::Point32(9, 1, 9), CHI::Point32(0, 2, 0)));
	EXPECT_TRUE(cmp(CHI::Point32(0, 2, 9), CHI::Point32(1, 2, 0)));
	EXPECT_TRUE(cmp(CHI::Point32(1, 2, 0), CHI::Point32(1, 2, 1)));
	EXPECT_FALSE(cmp(CHI::Point32(1, 2, 1), CHI::Point32(1, 2, 0)));

	const CHI::Point32 sum = p + q;
	EXPECT_EQ(sum.index, -1);
	EXPECT_TRUE(sum == CHI::Point32(2, 4, 6));
	EXPECT_TRUE(CHI::Point32().is_zero());

	const CHI::Point32 a(20000, -20000, 10000);
	const CHI::Point32 b(-20000, 15000, 20000);
	const CHI::Point64 c = a.cross(b);
	EXPECT_EQ(c.x, -20000LL * 20000 - 10000LL * 15000);
	EXPECT_EQ(c.y, 10000LL * -20000 - 20000LL * 20000);
	EXPECT_EQ(c.z, 20000LL * 15000 - -20000LL * -20000);
	EXPECT_EQ(a.dot(b), -400000000LL - 300000000LL + 200000000LL);
	EXPECT_EQ(a.dot(c), 0);
	EXPECT_EQ(b.dot(c), 0);
	const CHI::Point64 cc = a.cross(c);
	EXPECT_EQ(cc.x, (int64_t)a.y * c.z - (int64_t)a.z * c.y);

	const CHI::PointR128 r(Int128((int64_t)3), Int128((int64_t)-6), Int128((int64_t)9), Int128((int64_t)2));
	EXPECT_EQ(r.xvalue(), 1.5f);
	EXPECT_EQ(r.yvalue(), -3.0f);
	EXPECT_EQ(r.zvalue(), 4.5f);
}

namespace {

struct HullShape {
	std::vector<std::tuple<int32_t, int32_t, int32_t>> vertices;
	int half_edges = 0;
	int faces = 0;
};

HullShape shape_of(CHI &p_hull) {
	HullShape shape;
	std::vector<CHI::Vertex *> list = { p_hull.entry_vertex };
	p_hull.entry_vertex->copy_index = 0;
	for (size_t i = 0; i < list.size(); i++) {
		CHI::Vertex *v = list[i];
		shape.vertices.emplace_back(v->point.x, v->point.y, v->point.z);
		CHI::Edge *e = v->edges;
		if (!e) {
			continue;
		}
		do {
			shape.half_edges++;
			if (e->target->copy_index < 0) {
				e->target->copy_index = 0;
				list.push_back(e->target);
			}
			if (e->copy < 1000) {
				shape.faces++;
				CHI::Edge *f = e;
				do {
					f->copy = 1000;
					f = f->reverse->prev;
				} while (f != e);
			}
			e = e->next;
		} while (e != v->edges);
	}
	std::sort(shape.vertices.begin(), shape.vertices.end());
	return shape;
}

} // namespace

TEST(ConvexHullInternalFilter, InteriorPointsDoNotChangeTheHull) {
	std::mt19937 rng(77);
	for (int round = 0; round < 6; round++) {
		const int range = (round < 3) ? 10216 : 6; // A coarse range makes many coplanar and duplicate points.
		std::uniform_int_distribution<int32_t> coord(-range, range);
		LocalVector<CHI::Point32> pts;
		for (int i = 0; i < 5000; i++) {
			CHI::Point32 p(coord(rng), coord(rng), coord(rng));
			if (round % 3 == 1) {
				// A ball: many points near the surface survive.
				const double len = std::sqrt((double)p.x * p.x + (double)p.y * p.y + (double)p.z * p.z);
				if (len > range) {
					continue;
				}
			}
			p.index = pts.size();
			pts.push_back(p);
		}

		LocalVector<CHI::Point32> all = pts;
		CHI full;
		full.build(all);

		LocalVector<CHI::Point32> filtered = pts;
		CHI::discard_interior_points(filtered);
		EXPECT_LT(filtered.size(), pts.size());
		EXPECT_GT(filtered.size(), 0u);
		CHI reduced;
		reduced.build(filtered);

		ErrorCapture errors;
		const HullShape a = shape_of(full);
		const HullShape b = shape_of(reduced);
		EXPECT_EQ(a.vertices, b.vertices) << round;
		EXPECT_EQ(a.half_edges, b.half_edges);
		EXPECT_EQ(a.faces, b.faces);
		EXPECT_TRUE(errors.empty());
	}

	// A flat set is left alone.
	LocalVector<CHI::Point32> flat;
	for (int i = 0; i < 2000; i++) {
		flat.push_back(CHI::Point32(i % 50, i / 50, 7));
	}
	CHI::discard_interior_points(flat);
	EXPECT_EQ(flat.size(), 2000u);
}

TEST(ConvexHullInternalChecks, AssertionReportsGoOn) {
	CHI hull;
	CHI::Vertex a, b, c;
	ErrorCapture errors;
	CHI::Edge *ab = hull.new_edge_pair(&a, &b);
	CHI::Edge *ac = hull.new_edge_pair(&a, &c);
	EXPECT_TRUE(errors.empty());
	EXPECT_EQ(ab->target, &b);
	EXPECT_EQ(ab->reverse->target, &a);
	EXPECT_EQ(ab->copy, hull.current_stamp);
	EXPECT_EQ(ab->reverse->reverse, ab);

	// Both leave a: fine. The reverse of ab leaves b: reported, linked anyway.
	ab->link(ac);
	EXPECT_TRUE(errors.empty());
	EXPECT_EQ(ab->next, ac);
	EXPECT_EQ(ac->prev, ab);
	ab->link(ac->reverse);
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error, "Assertion \"reverse->target == n->reverse->target\" failed.");
	EXPECT_EQ(errors.last().type, ERR_HANDLER_ERROR);
	EXPECT_EQ(errors.last().file, "core/math/convex_hull_internal.h");

	errors.clear();
	CHI::Edge *e = hull.new_edge_pair(nullptr, &a);
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error, "Assertion \"p_from && p_to\" failed.");
	EXPECT_EQ(e->target, &a);

	// Removing a pair whose half-edges are alone in their rings clears the
	// vertices' edges.
	CHI::Vertex v, w;
	CHI::Edge *vw = hull.new_edge_pair(&v, &w);
	vw->link(vw);
	vw->reverse->link(vw->reverse);
	v.edges = vw;
	w.edges = vw->reverse;
	hull.remove_edge_pair(vw);
	EXPECT_EQ(v.edges, nullptr);
	EXPECT_EQ(w.edges, nullptr);
}

TEST(ConvexHullInternalInt128, MostNegativeValueConverts) {
	const Int128 min((uint64_t)0, (uint64_t)1 << 63);
	EXPECT_EQ(min.to_scalar(), -1.7014118346046923e38f);
	EXPECT_EQ(Int128((int64_t)-3).to_scalar(), -3.0f);
}

TEST(ConvexHullInternalRational, MostNegativeIntegers) {
	const Rational128 min_int((int64_t)INT64_MIN);
	EXPECT_EQ(min_int.sign, -1);
	EXPECT_EQ(min_int.numerator.low, (uint64_t)1 << 63);
	EXPECT_EQ(min_int.compare((int64_t)INT64_MIN), 0);
	EXPECT_LT(min_int.compare((int64_t)INT64_MIN + 1), 0);
	EXPECT_EQ(min_int.compare(Rational128(Int128((int64_t)INT64_MIN), Int128((int64_t)1))), 0);

	// -2^63 / 2 against -2^62 and against the most negative integer.
	const Rational128 half(Int128((int64_t)INT64_MIN), Int128((int64_t)2));
	EXPECT_EQ(half.compare((int64_t)(INT64_MIN / 2)), 0);
	EXPECT_GT(half.compare((int64_t)INT64_MIN), 0);
	const Rational128 below(Int128((int64_t)INT64_MIN) - Int128((int64_t)1), Int128((int64_t)1));
	EXPECT_LT(below.compare((int64_t)INT64_MIN), 0);
}
