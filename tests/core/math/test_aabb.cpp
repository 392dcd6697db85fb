#include "core/math/aabb.h"

#include "core/string/ustring.h"
#include "core/templates/hashfuncs.h"
#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

const char *NEGATIVE_SIZE = "AABB size is negative, this is not supported. Use AABB.abs() to get an AABB with a positive size.";

std::string utf8(const String &s) {
	return s.utf8().get_data();
}

} // namespace

TEST(AABB, BasicsAndText) {
	AABB b(Vector3(1, 2, 3), Vector3(4, 5, 6));
	EXPECT_EQ(b.get_end(), Vector3(5, 7, 9));
	EXPECT_EQ(b.get_center(), Vector3(3, 4.5f, 6));
	EXPECT_EQ(b.get_volume(), 120.0f);
	EXPECT_EQ(AABB(Vector3(), Vector3(-1, 2, 3)).get_volume(), -6.0f);
	EXPECT_TRUE(b.has_volume());
	EXPECT_FALSE(AABB(Vector3(), Vector3(1, 0, 1)).has_volume());
	EXPECT_TRUE(AABB(Vector3(), Vector3(1, 0, 0)).has_surface());
	EXPECT_FALSE(AABB().has_surface());
	EXPECT_EQ(utf8(String(b)), "[P: (1.0, 2.0, 3.0), S: (4.0, 5.0, 6.0)]");
	EXPECT_EQ(sizeof(AABB), 6 * sizeof(float));
}

TEST(AABB, HasPointInclusive) {
	AABB b(Vector3(0, 0, 0), Vector3(1, 1, 1));
	EXPECT_TRUE(b.has_point(Vector3(1, 1, 1)));
	EXPECT_TRUE(b.has_point(Vector3(0, 0, 0)));
	EXPECT_FALSE(b.has_point(Vector3(std::nextafter(1.0f, 2.0f), 0.5f, 0.5f)));
	EXPECT_FALSE(b.has_point(Vector3(0.5f, std::nextafter(0.0f, -1.0f), 0.5f)));
}

TEST(AABB, IntersectsExcludesTouching) {
	AABB a(Vector3(0, 0, 0), Vector3(1, 1, 1));
	AABB face(Vector3(1, 0, 0), Vector3(1, 1, 1));
	EXPECT_FALSE(a.intersects(face));
	EXPECT_FALSE(face.intersects(a));
	EXPECT_TRUE(a.intersects(AABB(Vector3(0.5f, 0.5f, 0.5f), Vector3(1, 1, 1))));

	// The intersection of touching boxes has zero width, not the zero box.
	AABB i = a.intersection(face);
	EXPECT_EQ(i, AABB(Vector3(1, 0, 0), Vector3(0, 1, 1)));
	EXPECT_EQ(a.intersection(AABB(Vector3(3, 3, 3), Vector3(1, 1, 1))), AABB());
	EXPECT_EQ(a.intersection(AABB(Vector3(0.5f, -1, 0.25f), Vector3(2, 3, 0.5f))), AABB(Vector3(0.5f, 0, 0.25f), Vector3(0.5f, 1, 0.5f)));

	EXPECT_TRUE(a.encloses(a));
	EXPECT_FALSE(a.encloses(face));
	EXPECT_TRUE(a.encloses(AABB(Vector3(0.2f, 0.2f, 0.2f), Vector3(0.1f, 0.1f, 0.1f))));
}

TEST(AABB, MergeExpandGrow) {
	AABB a(Vector3(0, 0, 0), Vector3(1, 1, 1));
	AABB b(Vector3(3, -2, 1), Vector3(1, 1, 1));
	EXPECT_EQ(a.merge(b), AABB(Vector3(0, -2, 0), Vector3(4, 3, 2)));
	EXPECT_EQ(a.expand(Vector3(-1, 0.5f, 4)), AABB(Vector3(-1, 0, 0), Vector3(2, 1, 4)));
	EXPECT_EQ(a.grow(0.5f), AABB(Vector3(-0.5f, -0.5f, -0.5f), Vector3(2, 2, 2)));
	AABB in_place = a;
	in_place.merge_with(b);
	EXPECT_EQ(in_place, a.merge(b));

	ErrorCapture errors;
	AABB neg(Vector3(0, 0, 0), Vector3(-1, 1, 1));
	AABB m = a.merge(neg);
	EXPECT_EQ(m, AABB(Vector3(0, 0, 0), Vector3(1, 1, 1)));
	ASSERT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().error, NEGATIVE_SIZE);
	EXPECT_EQ(errors.last().type, ERR_HANDLER_ERROR);
}

TEST(AABB, NegativeSizeReportedByEachCheckedOperation) {
	AABB neg(Vector3(0, 0, 0), Vector3(1, -1, 1));
	AABB ok(Vector3(0, 0, 0), Vector3(1, 1, 1));
	Vector3 point, normal;
	bool inside;
	ErrorCapture errors;
	ok.intersects(neg);
	neg.encloses(ok);
	ok.intersection(neg);
	neg.has_point(Vector3());
	neg.find_intersects_ray(Vector3(-1, 0, 0), Vector3(1, 0, 0), inside);
	neg.intersects_segment(Vector3(-1, 0, 0), Vector3(1, 0, 0));
	AABB e = neg;
	e.expand_to(Vector3(2, 2, 2));
	EXPECT_EQ(errors.count(), 7u);
	for (const CapturedError &err : errors.errors) {
		EXPECT_EQ(err.error, NEGATIVE_SIZE);
	}
	errors.clear();
	// Unchecked operations stay silent.
	neg.get_volume();
	neg.grow(1);
	neg.intersects_plane(Plane(Vector3(0, 1, 0), 0));
	EXPECT_TRUE(errors.empty());
}

TEST(AABB, AxisQueries) {
	struct Case {
		Vector3 size;
		int longest;
		int shortest;
	};
	const Case cases[] = {
		{ Vector3(1, 1, 1), 0, 0 },
		{ Vector3(2, 1, 1), 0, 1 },
		{ Vector3(1, 2, 1), 1, 0 },
		{ Vector3(1, 1, 2), 2, 0 },
		{ Vector3(1, 2, 2), 1, 0 },
		{ Vector3(3, 1, 2), 0, 1 },
		{ Vector3(2, 2, 1), 0, 2 },
	};
	for (const Case &c : cases) {
		AABB b(Vector3(), c.size);
		EXPECT_EQ(b.get_longest_axis_index(), c.longest) << String(c.size).utf8().get_data();
		EXPECT_EQ(b.get_shortest_axis_index(), c.shortest) << String(c.size).utf8().get_data();
		Vector3 la;
		la[c.longest] = 1;
		Vector3 sa;
		sa[c.shortest] = 1;
		EXPECT_EQ(b.get_longest_axis(), la);
		EXPECT_EQ(b.get_shortest_axis(), sa);
		EXPECT_EQ(b.get_longest_axis_size(), c.size[c.longest]);
		EXPECT_EQ(b.get_shortest_axis_size(), c.size[c.shortest]);
	}
}

TEST(AABB, SupportEndpointsEdges) {
	AABB b(Vector3(1, 2, 3), Vector3(1, 1, 1));
	EXPECT_EQ(b.get_support(Vector3(1, -1, 0)), Vector3(2, 2, 3));
	EXPECT_EQ(b.get_endpoint(0), Vector3(1, 2, 3));
	EXPECT_EQ(b.get_endpoint(5), Vector3(2, 2, 4));
	EXPECT_EQ(b.get_endpoint(7), Vector3(2, 3, 4));

	ErrorCapture errors;
	EXPECT_EQ(b.get_endpoint(8), Vector3());
	EXPECT_EQ(errors.last().error, "Method/function failed. Returning: Vector3()");

	Vector3 from(9, 9, 9), to(9, 9, 9);
	b.get_edge(12, from, to);
	EXPECT_EQ(errors.last().error, "Index p_edge = 12 is out of bounds (12 = 12).");
	EXPECT_EQ(from, Vector3(9, 9, 9));

	// Every edge joins two corners that differ on exactly one axis; the
	// twelve edges cover all corners and are unique.
	int corner_use[8] = {};
	for (int e = 0; e < 12; e++) {
		b.get_edge(e, from, to);
		Vector3 d = (to - from).abs();
		EXPECT_FLOAT_EQ(d.x + d.y + d.z, 1.0f) << e;
		for (int c = 0; c < 8; c++) {
			if (b.get_endpoint(c) == from || b.get_endpoint(c) == to) {
				corner_use[c]++;
			}
		}
	}
	for (int c = 0; c < 8; c++) {
		EXPECT_EQ(corner_use[c], 3) << c;
	}
	// The fixed edge layout: bottom face, top face, then the vertical edges.
	const float x0 = 1, y0 = 2, z0 = 3, x1 = 2, y1 = 3, z1 = 4;
	const Vector3 edges[12][2] = {
		{ Vector3(x1, y0, z0), Vector3(x0, y0, z0) },
		{ Vector3(x1, y0, z1), Vector3(x1, y0, z0) },
		{ Vector3(x0, y0, z1), Vector3(x1, y0, z1) },
		{ Vector3(x0, y0, z0), Vector3(x0, y0, z1) },
		{ Vector3(x0, y1, z0), Vector3(x1, y1, z0) },
		{ Vector3(x1, y1, z0), Vector3(x1, y1, z1) },
		{ Vector3(x1, y1, z1), Vector3(x0, y1, z1) },
		{ Vector3(x0, y1, z1), Vector3(x0, y1, z0) },
		{ Vector3(x0, y0, z1), Vector3(x0, y1, z1) },
		{ Vector3(x0, y0, z0), Vector3(x0, y1, z0) },
		{ Vector3(x1, y0, z0), Vector3(x1, y1, z0) },
		{ Vector3(x1, y0, z1), Vector3(x1, y1, z1) },
	};
	for (int e = 0; e < 12; e++) {
		b.get_edge(e, from, to);
		EXPECT_EQ(from, edges[e][0]) << e;
		EXPECT_EQ(to, edges[e][1]) << e;
	}
}

TEST(AABB, RayCast) {
	AABB b(Vector3(0, 0, 0), Vector3(1, 1, 1));
	bool inside = true;
	Vector3 point, normal;
	ASSERT_TRUE(b.find_intersects_ray(Vector3(-2, 0.5f, 0.25f), Vector3(1, 0, 0), inside, &point, &normal));
	EXPECT_FALSE(inside);
	EXPECT_EQ(point, Vector3(0, 0.5f, 0.25f));
	EXPECT_EQ(normal, Vector3(-1, 0, 0));

	ASSERT_TRUE(b.find_intersects_ray(Vector3(0.5f, 3, 0.5f), Vector3(0, -2, 0), inside, &point, &normal));
	EXPECT_EQ(point.y, 1.0f);
	EXPECT_EQ(normal, Vector3(0, 1, 0));

	ASSERT_TRUE(b.find_intersects_ray(Vector3(0.5f, 0.5f, 0.5f), Vector3(0, 0, 1), inside, &point));
	EXPECT_TRUE(inside);

	// Parallel outside the slab misses; parallel inside it is decided by the others.
	EXPECT_FALSE(b.find_intersects_ray(Vector3(-1, 2, 0.5f), Vector3(1, 0, 0), inside));
	EXPECT_TRUE(b.find_intersects_ray(Vector3(-1, 1, 0.5f), Vector3(1, 0, 0), inside));
	// Pointing away misses even though the line hits.
	EXPECT_FALSE(b.find_intersects_ray(Vector3(-2, 0.5f, 0.5f), Vector3(-1, 0, 0), inside));
	EXPECT_TRUE(b.intersects_ray(Vector3(-2, 0.5f, 0.5f), Vector3(1, 0.1f, 0)));
}

TEST(AABB, SegmentCast) {
	AABB b(Vector3(0, 0, 0), Vector3(1, 1, 1));
	Vector3 point, normal;
	ASSERT_TRUE(b.intersects_segment(Vector3(-1, 0.5f, 0.5f), Vector3(2, 0.5f, 0.5f), &point, &normal));
	EXPECT_EQ(point, Vector3(0, 0.5f, 0.5f));
	EXPECT_EQ(normal, Vector3(-1, 0, 0));

	ASSERT_TRUE(b.intersects_segment(Vector3(0.5f, 3, 0.5f), Vector3(0.5f, -1, 0.5f), &point, &normal));
	EXPECT_EQ(point, Vector3(0.5f, 1, 0.5f));
	EXPECT_EQ(normal, Vector3(0, 1, 0));

	// Both ends inside: the start and a zero normal.
	ASSERT_TRUE(b.intersects_segment(Vector3(0.2f, 0.2f, 0.2f), Vector3(0.8f, 0.8f, 0.8f), &point, &normal));
	EXPECT_EQ(point, Vector3(0.2f, 0.2f, 0.2f));
	EXPECT_EQ(normal, Vector3());

	EXPECT_TRUE(b.intersects_segment(Vector3(-1, 0.5f, 0.5f), Vector3(0, 0.5f, 0.5f)));
	EXPECT_FALSE(b.intersects_segment(Vector3(-2, 0.5f, 0.5f), Vector3(-0.5f, 0.5f, 0.5f)));
	EXPECT_FALSE(b.intersects_segment(Vector3(-1, 2, 0.5f), Vector3(2, 2, 0.5f)));
}

TEST(AABB, PlaneTests) {
	AABB b(Vector3(0, 0, 0), Vector3(1, 1, 1));
	EXPECT_TRUE(b.intersects_plane(Plane(Vector3(0, 1, 0), 0.5f)));
	// Touching with the bottom face: some corners strictly above.
	EXPECT_TRUE(b.intersects_plane(Plane(Vector3(0, 1, 0), 0.0f)));
	EXPECT_FALSE(b.intersects_plane(Plane(Vector3(0, 1, 0), -0.5f)));
	EXPECT_FALSE(b.intersects_plane(Plane(Vector3(0, 1, 0), 2.0f)));

	float mn, mx;
	b.project_range_in_plane(Plane(Vector3(0, 1, 0), 0.25f), mn, mx);
	EXPECT_FLOAT_EQ(mn, -0.25f);
	EXPECT_FLOAT_EQ(mx, 0.75f);
}

TEST(AABB, Quantize) {
	AABB b(Vector3(0.5f, 0, -0.5f), Vector3(1, 1, 1));
	AABB q = b.quantized(1);
	EXPECT_EQ(q.position, Vector3(0, 0, -1));
	EXPECT_EQ(q.size, Vector3(2, 2, 2));
	AABB in_place = b;
	in_place.quantize(1);
	EXPECT_EQ(in_place, q);
	// The end moves a whole unit further even when it is already on the grid.
	EXPECT_EQ(q.quantized(1), AABB(Vector3(0, 0, -1), Vector3(3, 3, 3)));
	EXPECT_FALSE(std::signbit(AABB(Vector3(-0.0f, 0, 0), Vector3()).quantized(1).position.x));
}

TEST(AABB, ComparisonForms) {
	AABB a(Vector3(1, 2, 3), Vector3(4, 5, 6));
	AABB b = a;
	b.size.x += 0.000001f;
	EXPECT_NE(a, b);
	EXPECT_TRUE(a.is_equal_approx(b));
	AABB n(Vector3(NAN, 0, 0), Vector3(1, 1, 1));
	EXPECT_FALSE(n == n);
	EXPECT_TRUE(n.is_same(AABB(Vector3(NAN, 0, 0), Vector3(1, 1, 1))));
	EXPECT_FALSE(n.is_finite());
	EXPECT_TRUE(a.is_finite());
}

TEST(AABB, AbsSetEndAndHash) {
	AABB a = AABB(Vector3(1, 1, 1), Vector3(-2, 3, -4)).abs();
	EXPECT_EQ(a, AABB(Vector3(-1, 1, -3), Vector3(2, 3, 4)));
	AABB e(Vector3(1, 2, 3), Vector3());
	e.set_end(Vector3(5, 5, 2));
	EXPECT_EQ(e.size, Vector3(4, 3, -1));
	EXPECT_EQ(e.position, Vector3(1, 2, 3));

	// Six components folded in order from the common seed, then the final mix.
	AABB h(Vector3(1, 2, 3), Vector3(4, 5, 6));
	uint32_t expected = HASH_MURMUR3_SEED;
	for (float f : { 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f }) {
		uint32_t bits;
		memcpy(&bits, &f, sizeof(bits));
		expected = hash_murmur3_one_32(bits, expected);
	}
	EXPECT_EQ(h.hash(), hash_fmix32(expected));
	EXPECT_NE(h.hash(), AABB(Vector3(4, 5, 6), Vector3(1, 2, 3)).hash());
	EXPECT_NE(h.hash(), AABB(Vector3(1, 2, 3), Vector3(4, 5, 7)).hash());
	EXPECT_EQ(AABB(Vector3(0, -0.0f, 0), Vector3(1, 1, -0.0f)).hash(), AABB(Vector3(0, 0, 0), Vector3(1, 1, 0)).hash());
	EXPECT_EQ(AABB(Vector3(NAN, 0, 0), Vector3(1, 1, 1)).hash(), AABB(Vector3(-NAN, 0, 0), Vector3(1, 1, 1)).hash());
	EXPECT_TRUE(HashMapComparatorDefault<AABB>::compare(AABB(Vector3(NAN, 0, 0), Vector3()), AABB(Vector3(NAN, 0, 0), Vector3())));
}
