#include "core/math/dynamic_bvh.h"

#include <gtest/gtest.h>

namespace {

DynamicBVH::Volume volume(const Vector3 &p_min, const Vector3 &p_max) {
	DynamicBVH::Volume v;
	v.min = p_min;
	v.max = p_max;
	return v;
}

// The six planes of the box lo..hi, normals pointing out.
void box_planes(const Vector3 &p_lo, const Vector3 &p_hi, Plane r_planes[6]) {
	r_planes[0] = Plane(Vector3(1, 0, 0), p_hi.x);
	r_planes[1] = Plane(Vector3(-1, 0, 0), -p_lo.x);
	r_planes[2] = Plane(Vector3(0, 1, 0), p_hi.y);
	r_planes[3] = Plane(Vector3(0, -1, 0), -p_lo.y);
	r_planes[4] = Plane(Vector3(0, 0, 1), p_hi.z);
	r_planes[5] = Plane(Vector3(0, 0, -1), -p_lo.z);
}

void box_points(const Vector3 &p_lo, const Vector3 &p_hi, Vector3 r_points[8]) {
	for (int i = 0; i < 8; i++) {
		r_points[i] = Vector3((i & 4) ? p_hi.x : p_lo.x, (i & 2) ? p_hi.y : p_lo.y, (i & 1) ? p_hi.z : p_lo.z);
	}
}

} // namespace

TEST(DynamicBVH, InitialStateAndNodes) {
	DynamicBVH bvh;
	EXPECT_TRUE(bvh.is_empty());

	DynamicBVH::Node n;
	EXPECT_EQ(n.parent, nullptr);
	EXPECT_EQ(n.children[0], nullptr);
	EXPECT_EQ(n.children[1], nullptr);
	EXPECT_EQ(n.volume.min, Vector3());
	EXPECT_TRUE(n.is_leaf());
	DynamicBVH::Node child;
	n.children[0] = &child;
	n.children[1] = &child;
	EXPECT_TRUE(n.is_internal());

	DynamicBVH::ID id;
	EXPECT_FALSE(id.is_valid());
	id.node = &n;
	EXPECT_TRUE(id.is_valid());
}

TEST(DynamicBVH, VolumeIntersectsIncludesTouching) {
	const DynamicBVH::Volume a = volume(Vector3(0, 0, 0), Vector3(1, 1, 1));
	EXPECT_TRUE(a.intersects(volume(Vector3(1, 0, 0), Vector3(2, 1, 1))));
	EXPECT_TRUE(a.intersects(volume(Vector3(0.5f, 0.5f, 0.5f), Vector3(3, 3, 3))));
	EXPECT_FALSE(a.intersects(volume(Vector3(1.001f, 0, 0), Vector3(2, 1, 1))));
	EXPECT_FALSE(a.intersects(volume(Vector3(0, 0, -3), Vector3(1, 1, -0.5f))));
}

TEST(DynamicBVH, VolumeIntersectsConvex) {
	Plane planes[6];
	Vector3 points[8];
	box_planes(Vector3(0, 0, 0), Vector3(2, 2, 2), planes);
	box_points(Vector3(0, 0, 0), Vector3(2, 2, 2), points);

	EXPECT_TRUE(volume(Vector3(1, 1, 1), Vector3(3, 3, 3)).intersects_convex(planes, 6, points, 8));
	EXPECT_TRUE(volume(Vector3(-1, -1, -1), Vector3(5, 5, 5)).intersects_convex(planes, 6, points, 8));
	// Wholly outside one plane.
	EXPECT_FALSE(volume(Vector3(3, 0, 0), Vector3(4, 1, 1)).intersects_convex(planes, 6, points, 8));
	// Touching a face still counts.
	EXPECT_TRUE(volume(Vector3(2, 0, 0), Vector3(3, 1, 1)).intersects_convex(planes, 6, points, 8));

	// The point stage: a slanted plane set whose corners all lie beyond one side.
	Plane half(Vector3(1, 1, 0).normalized(), 0);
	Vector3 far_points[2] = { Vector3(-5, -9, 0), Vector3(-6, -9, 1) };
	EXPECT_FALSE(volume(Vector3(0, -1, 0), Vector3(1, 0, 1)).intersects_convex(&half, 1, far_points, 2));
	// With no points the point stage rejects every box that survives the planes.
	EXPECT_FALSE(volume(Vector3(1, 1, 1), Vector3(3, 3, 3)).intersects_convex(planes, 6, nullptr, 0));
}

TEST(DynamicBVH, RayAabb) {
	const Vector3 bounds[2] = { Vector3(0, 0, 0), Vector3(1, 1, 1) };
	const auto cast = [&](const Vector3 &p_from, const Vector3 &p_dir, real_t &r_tmin, real_t p_lmin, real_t p_lmax) {
		Vector3 inv;
		unsigned int signs[3];
		for (int i = 0; i < 3; i++) {
			inv[i] = p_dir[i] == 0 ? (real_t)1e20 : 1 / p_dir[i];
			signs[i] = inv[i] < 0 ? 1 : 0;
		}
		return DynamicBVH::_ray_aabb(p_from, inv, signs, bounds, r_tmin, p_lmin, p_lmax);
	};
	real_t tmin = -1;
	EXPECT_TRUE(cast(Vector3(-2, 0.5f, 0.5f), Vector3(1, 0, 0), tmin, 0, 10));
	EXPECT_FLOAT_EQ(tmin, 2.0f);
	EXPECT_TRUE(cast(Vector3(3, 0.5f, 0.5f), Vector3(-1, 0, 0), tmin, 0, 10));
	EXPECT_FLOAT_EQ(tmin, 2.0f);
	// Beyond the allowed range.
	EXPECT_FALSE(cast(Vector3(-2, 0.5f, 0.5f), Vector3(1, 0, 0), tmin, 0, 1.5f));
	// Behind the start.
	EXPECT_FALSE(cast(Vector3(3, 0.5f, 0.5f), Vector3(1, 0, 0), tmin, 0, 10));
	// Missing on y: tmin keeps the x entry written before the test failed.
	EXPECT_FALSE(cast(Vector3(-2, 5, 0.5f), Vector3(1, 0.1f, 0), tmin, 0, 100));
	EXPECT_FLOAT_EQ(tmin, 2.0f);
}
