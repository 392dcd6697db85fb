#include "core/math/geometry_3d.h"

#include <gtest/gtest.h>

TEST(Geometry3DMeshData, Defaults) {
	Geometry3D::MeshData md;
	EXPECT_EQ(md.faces.size(), 0u);
	EXPECT_EQ(md.edges.size(), 0u);
	EXPECT_EQ(md.vertices.size(), 0u);

	Geometry3D::MeshData::Face f;
	EXPECT_EQ(f.plane, Plane());
	EXPECT_EQ(f.indices.size(), 0u);

	// A tetrahedron: faces, edges with their two faces, vertices.
	md.vertices.push_back(Vector3(0, 0, 0));
	md.vertices.push_back(Vector3(1, 0, 0));
	md.vertices.push_back(Vector3(0, 1, 0));
	md.vertices.push_back(Vector3(0, 0, 1));
	f.plane = Plane(Vector3(0, 0, -1), 0);
	f.indices.push_back(0);
	f.indices.push_back(2);
	f.indices.push_back(1);
	md.faces.push_back(f);
	Geometry3D::MeshData::Edge e;
	e.first_vertex = 0;
	e.second_vertex = 1;
	e.first_face = 0;
	e.second_face = -1;
	md.edges.push_back(e);
	Geometry3D::MeshData copy = md;
	EXPECT_EQ(copy.faces[0].indices[1], 2);
	EXPECT_EQ(copy.edges[0].second_face, -1);
	EXPECT_EQ(copy.vertices.size(), 4u);
}
