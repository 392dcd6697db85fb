#include "tests/scene/resources/mesh_test_common.h"

#include <cmath>

namespace {

using MeshGeometryTest = MeshTest;

Vector<Vector3> face_points(const Vector<Face3> &p_faces) {
	Vector<Vector3> points;
	for (const Face3 &f : p_faces) {
		for (int i = 0; i < 3; i++) {
			points.push_back(f.vertex[i]);
		}
	}
	return points;
}

TEST_F(MeshGeometryTest, TriangleMeshJoinsListsAndStrips) {
	Ref<ArrayMesh> m = make_mesh();
	const Vector<Vector3> quad = { Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 0) };
	m->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, mesh_arrays(quad, { 0, 1, 2, 2, 1, 3 }));
	const Vector<Vector3> strip = { Vector3(0, 0, 5), Vector3(1, 0, 5), Vector3(0, 1, 5), Vector3(1, 1, 5), Vector3(0, 2, 5) };
	m->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLE_STRIP, mesh_arrays(strip));
	m->add_surface_from_arrays(Mesh::PRIMITIVE_LINES, mesh_arrays({ Vector3(9, 9, 9), Vector3(8, 8, 8) }));

	const Ref<TriangleMesh> tm = m->generate_triangle_mesh();
	ASSERT_TRUE(tm.is_valid());
	EXPECT_EQ(m->generate_triangle_mesh(), tm);
	const Vector<Vector3> expected = {
		quad[0], quad[1], quad[2], quad[2], quad[1], quad[3],
		strip[0], strip[1], strip[2],
		strip[1], strip[3], strip[2],
		strip[2], strip[3], strip[4]
	};
	EXPECT_EQ(face_points(m->get_faces()), expected);
	EXPECT_EQ(Vector<Vector3>(m->call("get_faces")), expected);

	// Changing the surfaces drops the cache.
	m->surface_remove(1);
	EXPECT_NE(m->generate_triangle_mesh(), tm);
	EXPECT_EQ(m->get_faces().size(), 2);
}

TEST_F(MeshGeometryTest, BadCountsSkipTheSurface) {
	Ref<ArrayMesh> m = make_mesh();
	const Vector<Vector3> quad = { Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 0) };
	m->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, mesh_arrays(quad, { 0, 1, 2, 2, 1, 3, 0 }));
	m->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, mesh_arrays({ Vector3(5, 0, 0), Vector3(6, 0, 0), Vector3(5, 1, 0) }));
	ErrorCapture errors;
	QuietErrors quiet;
	EXPECT_EQ(m->get_faces().size(), 1);
	EXPECT_TRUE(errors.has_error("Ignoring surface 0, incorrect index count: 7 (for PRIMITIVE_TRIANGLES)."));
}

TEST_F(MeshGeometryTest, NoTrianglesNoGeometry) {
	Ref<ArrayMesh> m = make_mesh();
	m->add_surface_from_arrays(Mesh::PRIMITIVE_LINES, mesh_arrays({ Vector3(), Vector3(1, 0, 0) }));
	EXPECT_TRUE(m->generate_triangle_mesh().is_null());
	EXPECT_TRUE(m->get_faces().is_empty());
	Vector<Vector3> lines = { Vector3(4, 4, 4) };
	m->generate_debug_mesh_lines(lines);
	EXPECT_EQ(lines, Vector<Vector3>({ Vector3(4, 4, 4) }));
	Vector<Vector3> points = { Vector3(4, 4, 4) };
	m->generate_debug_mesh_indices(points);
	EXPECT_EQ(points.size(), 1);
	ErrorCapture errors;
	QuietErrors quiet;
	EXPECT_TRUE(m->create_outline(0.1f).is_null());
	EXPECT_TRUE(has_condition(errors, "arrays.size() != ARRAY_MAX"));
}

TEST_F(MeshGeometryTest, DebugLinesAreThreeEdgesPerTriangle) {
	Ref<ArrayMesh> m = make_mesh();
	const Vector<Vector3> quad = { Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 0) };
	m->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, mesh_arrays(quad, { 0, 1, 2, 2, 1, 3 }));
	Vector<Vector3> lines;
	m->generate_debug_mesh_lines(lines);
	const Vector<Vector3> expected = { quad[0], quad[1], quad[1], quad[2], quad[2], quad[0], quad[2], quad[1], quad[1], quad[3], quad[3], quad[2] };
	EXPECT_EQ(lines, expected);
	Vector<Vector3> points;
	m->generate_debug_mesh_indices(points);
	EXPECT_EQ(points.size(), 4);
}

TEST_F(MeshGeometryTest, SurfaceTriangleMesh) {
	Ref<ArrayMesh> m = make_mesh();
	m->add_surface_from_arrays(Mesh::PRIMITIVE_LINES, mesh_arrays({ Vector3(), Vector3(1, 0, 0) }));
	m->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, mesh_arrays({ Vector3(5, 0, 0), Vector3(6, 0, 0), Vector3(5, 1, 0), Vector3(6, 1, 0) }, { 0, 1, 2, 2, 1, 3 }));
	EXPECT_TRUE(m->generate_surface_triangle_mesh(0).is_null());
	const Ref<TriangleMesh> tm = m->generate_surface_triangle_mesh(1);
	ASSERT_TRUE(tm.is_valid());
	EXPECT_EQ(m->generate_surface_triangle_mesh(1), tm);
	EXPECT_EQ(m->get_surface_faces(1).size(), 2);

	ErrorCapture errors;
	QuietErrors quiet;
	EXPECT_TRUE(m->generate_surface_triangle_mesh(2).is_null());
	EXPECT_TRUE(m->generate_surface_triangle_mesh(-1).is_null());
	EXPECT_EQ(errors.count(), 2u);
}

TEST_F(MeshGeometryTest, OutlinePushesCornersAlongSmoothedNormals) {
	Ref<ArrayMesh> m = make_mesh();
	m->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, mesh_arrays(cube_triangles(0.5f)));
	const Ref<ArrayMesh> outline = m->create_outline(0.1f);
	ASSERT_TRUE(outline.is_valid());
	ASSERT_EQ(outline->get_surface_count(), 1);
	const Array a = outline->surface_get_arrays(0);
	const Vector<Vector3> moved = a[Mesh::ARRAY_VERTEX];
	const Vector<int> indices = a[Mesh::ARRAY_INDEX];
	ASSERT_EQ(moved.size(), 36);
	ASSERT_EQ(indices.size(), 36);
	EXPECT_EQ(indices.slice(0, 6), Vector<int>({ 0, 2, 1, 3, 5, 4 }));
	const Vector<Vector3> source = cube_triangles(0.5f);
	const float step = 0.1f / std::sqrt(3.0f);
	for (int i = 0; i < 36; i++) {
		const Vector3 s = source[i];
		const Vector3 expected = s + Vector3(s.x > 0 ? step : -step, s.y > 0 ? step : -step, s.z > 0 ? step : -step);
		EXPECT_TRUE(moved[i].is_equal_approx(expected)) << i;
	}
}

TEST_F(MeshGeometryTest, OutlineSkipsLinesAndMergesTriangleSurfaces) {
	Ref<ArrayMesh> m = make_mesh();
	m->add_surface_from_arrays(Mesh::PRIMITIVE_LINES, mesh_arrays({ Vector3(), Vector3(1, 0, 0) }));
	const Vector<Vector3> tri = { Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(1, 0, 0) };
	m->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, mesh_arrays(tri, { 0, 1, 2 }));
	Ref<ArrayMesh> outline = m->create_outline(1.0f);
	ASSERT_TRUE(outline.is_valid());
	Array a = outline->surface_get_arrays(0);
	EXPECT_EQ(Vector<int>(a[Mesh::ARRAY_INDEX]), Vector<int>({ 0, 2, 1 }));
	// (p0 - p2) x (p0 - p1) of this triangle is +z.
	EXPECT_TRUE(Vector<Vector3>(a[Mesh::ARRAY_VERTEX])[0].is_equal_approx(Vector3(0, 0, 1)));

	// An unindexed second surface drops the merged indices: all positions
	// are consecutive triples.
	m->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, mesh_arrays({ Vector3(5, 0, 0), Vector3(5, 1, 0), Vector3(6, 0, 0) }));
	outline = m->create_outline(1.0f);
	ASSERT_TRUE(outline.is_valid());
	a = outline->surface_get_arrays(0);
	EXPECT_EQ(Vector<int>(a[Mesh::ARRAY_INDEX]), Vector<int>({ 0, 2, 1, 3, 5, 4 }));
	EXPECT_EQ(Vector<Vector3>(a[Mesh::ARRAY_VERTEX]).size(), 6);
}

TEST_F(MeshGeometryTest, OutlineOfSeveralIndexedSurfacesOffsetsTheirIndices) {
	Ref<ArrayMesh> m = make_mesh();
	const Vector<Vector3> tri = { Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(1, 0, 0) };
	m->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, mesh_arrays(tri, { 0, 1, 2 }));
	m->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, mesh_arrays({ Vector3(5, 0, 0), Vector3(5, 1, 0), Vector3(6, 0, 0), Vector3(7, 7, 7) }, { 3, 1, 0 }));
	const Ref<ArrayMesh> outline = m->create_outline(0.0f);
	ASSERT_TRUE(outline.is_valid());
	const Array a = outline->surface_get_arrays(0);
	EXPECT_EQ(Vector<int>(a[Mesh::ARRAY_INDEX]), Vector<int>({ 0, 2, 1, 6, 3, 4 }));
	EXPECT_EQ(Vector<Vector3>(a[Mesh::ARRAY_VERTEX]).size(), 7);
}

} // namespace

namespace {

TEST_F(MeshGeometryTest, CachesFollowTheSurfaces) {
	Ref<ArrayMesh> m = make_mesh();
	m->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, mesh_arrays({ Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0) }));
	m->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, mesh_arrays({ Vector3(5, 0, 0), Vector3(6, 0, 0), Vector3(5, 1, 0) }));
	ASSERT_EQ(m->get_surface_faces(0)[0].vertex[0], Vector3(0, 0, 0));
	Vector<Vector3> lines;
	m->generate_debug_mesh_lines(lines);
	EXPECT_EQ(lines.size(), 12);

	// Surface 1 becomes surface 0: its own triangles are given, not the old ones.
	m->surface_remove(0);
	EXPECT_EQ(m->get_surface_faces(0)[0].vertex[0], Vector3(5, 0, 0));
	lines.clear();
	m->generate_debug_mesh_lines(lines);
	EXPECT_EQ(lines.size(), 6);

	m->clear_surfaces();
	EXPECT_TRUE(m->generate_triangle_mesh().is_null());
	EXPECT_TRUE(m->get_faces().is_empty());
}

} // namespace
