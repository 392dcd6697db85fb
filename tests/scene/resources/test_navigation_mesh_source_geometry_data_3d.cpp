#include "scene/resources/navigation_mesh_source_geometry_data_3d.h"

#include "core/object/class_db.h"
#include "servers/rendering_server.h"
#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

namespace {

using SourceGeometry3D = NavigationMeshSourceGeometryData3D;

Ref<SourceGeometry3D> make_geometry() {
	if (!ClassDB::class_exists("NavigationMeshSourceGeometryData3D")) {
		GDREGISTER_CLASS(NavigationMeshSourceGeometryData3D);
	}
	Ref<SourceGeometry3D> g;
	g.instantiate();
	return g;
}

} // namespace

TEST(NavigationMeshSourceGeometryData3D, AppendArraysOffsetsNewIndices) {
	Ref<SourceGeometry3D> g = make_geometry();
	g->set_vertices(Vector<float>({ 0, 0, 0, 1, 0, 0, 0, 0, 1, 5, 5, 5 }));
	g->append_arrays(Vector<float>({ 0, 0, 0, 1, 0, 0, 0, 0, 1 }), Vector<int>({ 0, 1, 2 }));
	EXPECT_EQ(g->get_indices(), Vector<int>({ 4, 5, 6 }));
	EXPECT_EQ(g->get_vertices().size(), 21);
}

TEST(NavigationMeshSourceGeometryData3D, FacesAndMeshArraysReverseWindingAndUseRootTransform) {
	Ref<SourceGeometry3D> g = make_geometry();
	const Vector3 a(0, 0, 0), b(1, 0, 0), c(0, 0, 1);
	g->add_faces(PackedVector3Array({ a, b, c }), Transform3D());
	EXPECT_EQ(g->get_indices(), Vector<int>({ 0, 2, 1 }));
	EXPECT_EQ(g->get_vertices(), Vector<float>({ 0, 0, 0, 1, 0, 0, 0, 0, 1 }));

	g->clear();
	g->root_node_transform = Transform3D(Basis(), Vector3(10, 0, 0));
	Array arrays;
	arrays.resize(RS::ARRAY_MAX);
	arrays[RS::ARRAY_VERTEX] = PackedVector3Array({ a, b, c, Vector3(1, 0, 1) });
	arrays[RS::ARRAY_INDEX] = PackedInt32Array({ 0, 1, 2, 2, 1, 3, 0 });
	g->add_mesh_array(arrays, Transform3D(Basis(), Vector3(0, 1, 0)));
	// The trailing partial triangle is ignored.
	EXPECT_EQ(g->get_indices(), Vector<int>({ 0, 2, 1, 2, 3, 1 }));
	Vector<float> v = g->get_vertices();
	ASSERT_EQ(v.size(), 12);
	EXPECT_EQ(v[0], 10.0f);
	EXPECT_EQ(v[1], 1.0f);
}

TEST(NavigationMeshSourceGeometryData3D, RefusedInputsChangeNothing) {
	Ref<SourceGeometry3D> g = make_geometry();
	ErrorCapture errors;
	g->add_faces(PackedVector3Array({ Vector3(), Vector3(), Vector3(), Vector3() }), Transform3D());
	EXPECT_TRUE(errors.has_error("Condition \"p_faces.size() % 3 != 0\" is true."));
	g->add_faces(PackedVector3Array(), Transform3D());
	EXPECT_TRUE(errors.has_error("Condition \"p_faces.is_empty()\" is true."));
	g->add_mesh_array(Array(), Transform3D());
	EXPECT_TRUE(errors.has_error("Condition \"p_mesh_array.size() != Mesh::ARRAY_MAX\" is true."));
	Array unindexed;
	unindexed.resize(RS::ARRAY_MAX);
	unindexed[RS::ARRAY_VERTEX] = PackedVector3Array({ Vector3(), Vector3(), Vector3() });
	g->add_mesh_array(unindexed, Transform3D());
	EXPECT_TRUE(errors.has_error("Condition \"mesh_indices.is_empty()\" is true."));
	EXPECT_TRUE(g->get_vertices().is_empty());

	g->set_vertices(Vector<float>({ 0, 0, 0, 1, 0, 0, 0, 0, 1 }));
	g->set_indices(Vector<int>({ 0, 1, 2, 0, 1, 2, 0, 1, 2, 0 }));
	EXPECT_TRUE(g->get_indices().is_empty());
	EXPECT_TRUE(errors.has_error("Condition \"vertices.size() < p_indices.size()\" is true."));

	g->add_projected_obstruction(Vector<Vector3>({ Vector3(), Vector3() }), 0, 1, false);
	g->add_projected_obstruction(Vector<Vector3>({ Vector3(), Vector3(), Vector3() }), 0, -1, false);
	EXPECT_TRUE(g->get_projected_obstructions().is_empty());
}

TEST(NavigationMeshSourceGeometryData3D, ObstructionsRoundTripAndDataNeedsTriangles) {
	Ref<SourceGeometry3D> g = make_geometry();
	g->add_projected_obstruction(Vector<Vector3>({ Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 0, 1) }), 0.5, 2, true);
	EXPECT_FALSE(g->has_data());
	Array obstructions = g->get_projected_obstructions();
	ASSERT_EQ(obstructions.size(), 1);
	Dictionary d = obstructions[0];
	EXPECT_EQ(int(d["version"]), 1);
	EXPECT_EQ(PackedFloat32Array(d["vertices"]), PackedFloat32Array({ 0, 0, 0, 1, 0, 0, 0, 0, 1 }));
	EXPECT_EQ(double(d["elevation"]), 0.5);
	EXPECT_EQ(double(d["height"]), 2.0);
	EXPECT_TRUE(bool(d["carve"]));
	EXPECT_EQ(d.keys()[0], Variant("version"));

	Ref<SourceGeometry3D> copy = make_geometry();
	copy->set("projected_obstructions", obstructions);
	EXPECT_EQ(copy->get_projected_obstructions(), obstructions);

	Dictionary missing_carve = d.duplicate();
	missing_carve.erase("carve");
	Array two;
	two.push_back(d);
	two.push_back(missing_carve);
	ErrorCapture errors;
	copy->set_projected_obstructions(two);
	EXPECT_EQ(copy->get_projected_obstructions().size(), 1);
	EXPECT_TRUE(errors.has_error("Condition \"!data.has(\"carve\")\" is true."));
}

TEST(NavigationMeshSourceGeometryData3D, BoundsCoverVerticesAndObstructionPoints) {
	Ref<SourceGeometry3D> g = make_geometry();
	g->set_vertices(Vector<float>({ -1, 0, 0, 2, 3, 4 }));
	g->add_projected_obstruction(Vector<Vector3>({ Vector3(0, -5, 0), Vector3(0, -5, 0), Vector3(0, -5, 0) }), 7, 9, false);
	AABB box = g->get_bounds();
	EXPECT_EQ(box.position, Vector3(-1, -5, 0));
	EXPECT_EQ(box.size, Vector3(3, 8, 4));
	g->add_faces(PackedVector3Array({ Vector3(10, 0, 0), Vector3(), Vector3() }), Transform3D());
	EXPECT_EQ(g->get_bounds().size.x, 11);
}

TEST(NavigationMeshSourceGeometryData3D, MergeWithItselfDoubles) {
	Ref<SourceGeometry3D> g = make_geometry();
	g->add_faces(PackedVector3Array({ Vector3(), Vector3(1, 0, 0), Vector3(0, 0, 1) }), Transform3D());
	g->add_projected_obstruction(Vector<Vector3>({ Vector3(), Vector3(), Vector3() }), 0, 0, false);
	g->merge(g);
	EXPECT_EQ(g->get_vertices().size(), 18);
	EXPECT_EQ(g->get_indices(), Vector<int>({ 0, 2, 1, 3, 5, 4 }));
	EXPECT_EQ(g->get_projected_obstructions().size(), 2);
	ErrorCapture errors;
	g->merge(Ref<SourceGeometry3D>());
	EXPECT_TRUE(errors.has_error("Condition \"p_other_geometry.is_null()\" is true."));
}

TEST(NavigationMeshSourceGeometryData3D, ScriptInterface) {
	make_geometry();
	List<MethodInfo> methods;
	ClassDB::get_method_list("NavigationMeshSourceGeometryData3D", &methods, true);
	EXPECT_EQ(methods.size(), 16);
	EXPECT_TRUE(ClassDB::has_method("NavigationMeshSourceGeometryData3D", "add_mesh", true));
	List<PropertyInfo> props;
	ClassDB::get_property_list("NavigationMeshSourceGeometryData3D", &props, true);
	ASSERT_EQ(props.size(), 3);
	EXPECT_EQ(props.front()->get().type, Variant::PACKED_VECTOR3_ARRAY);
	EXPECT_EQ(props.front()->get().usage, PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_INTERNAL);
}
