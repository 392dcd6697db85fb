// The users of meshes: navigation meshes built from meshes and their debug
// mesh, navigation source geometry, and the scene tree's contact mesh.

#include "tests/scene/resources/mesh_test_common.h"

#include "core/config/engine.h"
#include "scene/resources/navigation_mesh.h"
#include "scene/resources/navigation_mesh_source_geometry_data_3d.h"
#include "servers/navigation_3d/navigation_server_3d_dummy.h"

namespace {

using MeshUsersTest = MeshTest;

// Two indexed triangle surfaces of 4 and 3 vertices, a line surface, an
// unindexed triangle surface and one with a trailing index.
Ref<ArrayMesh> navigation_source_mesh() {
	Ref<ArrayMesh> m = make_mesh();
	const Vector<Vector3> quad = { Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 0, 1), Vector3(0, 0, 1) };
	m->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, mesh_arrays(quad, { 0, 1, 2, 0, 2, 3 }));
	m->add_surface_from_arrays(Mesh::PRIMITIVE_LINES, mesh_arrays({ Vector3(), Vector3(1, 0, 0) }));
	m->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, mesh_arrays({ Vector3(5, 0, 0), Vector3(6, 0, 0), Vector3(5, 0, 1) }, { 0, 1, 2 }));
	m->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, mesh_arrays({ Vector3(8, 0, 0), Vector3(9, 0, 0), Vector3(8, 0, 1) }));
	return m;
}

TEST_F(MeshUsersTest, NavigationMeshFromIndexedTriangles) {
	Ref<NavigationMesh> nav;
	nav.instantiate();
	nav->set_vertices({ Vector3(99, 99, 99) });
	nav->add_polygon({ 0, 0, 0 });

	ErrorCapture errors;
	QuietErrors quiet;
	nav->create_from_mesh(navigation_source_mesh());
	EXPECT_EQ(nav->get_vertices().size(), 7);
	EXPECT_EQ(nav->get_vertices()[4], Vector3(5, 0, 0));
	ASSERT_EQ(nav->get_polygon_count(), 3);
	EXPECT_EQ(nav->get_polygon(0), Vector<int>({ 0, 1, 2 }));
	EXPECT_EQ(nav->get_polygon(1), Vector<int>({ 0, 2, 3 }));
	EXPECT_EQ(nav->get_polygon(2), Vector<int>({ 4, 5, 6 }));
	EXPECT_TRUE(errors.has_report("A mesh surface was skipped when creating a NavigationMesh due to wrong primitive type in the source mesh. Mesh surface must be made out of triangles."));
	EXPECT_TRUE(errors.has_report("A mesh surface was skipped when creating a NavigationMesh due to an empty vertex or index array."));

	// A trailing partial triangle is left out.
	Ref<ArrayMesh> seven = make_mesh();
	seven->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, mesh_arrays({ Vector3(), Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 1) }, { 0, 1, 2, 2, 1, 3, 0 }));
	nav->create_from_mesh(seven);
	EXPECT_EQ(nav->get_polygon_count(), 2);

	errors.clear();
	nav->create_from_mesh(Ref<Mesh>());
	EXPECT_TRUE(errors.has_error("Condition \"p_mesh.is_null()\" is true."));
	EXPECT_EQ(nav->get_polygon_count(), 2);
}

class NavigationDebugMeshTest : public MeshTest {
protected:
	ProjectSettings *own_settings = nullptr;
	NavigationServer3DDummy *nav_server = nullptr;

	void SetUp() override {
		MeshTest::SetUp();
		if (!ProjectSettings::get_singleton()) {
			own_settings = memnew(ProjectSettings);
		}
		if (!ClassDB::class_exists("NavigationServer3D")) {
			GDREGISTER_ABSTRACT_CLASS(NavigationServer3D);
		}
		nav_server = memnew(NavigationServer3DDummy);
	}
	void TearDown() override {
		memdelete(nav_server);
		if (own_settings) {
			memdelete(own_settings);
		}
		MeshTest::TearDown();
	}
};

TEST_F(NavigationDebugMeshTest, FacesAndEdgesOfTheFirstThreeVertices) {
	nav_server->set_debug_navigation_enable_edge_lines(true);
	nav_server->set_debug_navigation_enable_geometry_face_random_color(false);
	Ref<NavigationMesh> nav;
	nav.instantiate();
	const Vector<Vector3> pentagon = { Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 1), Vector3(1, 0, 2), Vector3(0, 0, 1) };
	nav->set_vertices(pentagon);
	nav->add_polygon({ 0, 1, 2, 3, 4 });
	nav->add_polygon({ 0, 9, 1 }); // Names a missing vertex: left out.

	const Ref<ArrayMesh> debug = nav->get_debug_mesh();
	ASSERT_TRUE(debug.is_valid());
	ASSERT_EQ(debug->get_surface_count(), 2);
	EXPECT_EQ(debug->surface_get_primitive_type(0), Mesh::PRIMITIVE_TRIANGLES);
	EXPECT_EQ(Vector<Vector3>(debug->surface_get_arrays(0)[Mesh::ARRAY_VERTEX]), Vector<Vector3>({ pentagon[0], pentagon[1], pentagon[2] }));
	EXPECT_EQ(debug->surface_get_arrays(0)[Mesh::ARRAY_COLOR].get_type(), Variant::NIL);
	EXPECT_EQ(debug->surface_get_material(0), Ref<Material>(nav_server->get_debug_navigation_geometry_face_material()));
	EXPECT_EQ(debug->surface_get_primitive_type(1), Mesh::PRIMITIVE_LINES);
	EXPECT_EQ(debug->surface_get_array_len(1), 6);
	EXPECT_EQ(debug->surface_get_material(1), Ref<Material>(nav_server->get_debug_navigation_geometry_edge_material()));

	// Built once.
	nav->clear();
	EXPECT_EQ(nav->get_debug_mesh(), debug);
}

TEST_F(NavigationDebugMeshTest, RandomFaceColoursAndEmptyMeshes) {
	nav_server->set_debug_navigation_enable_edge_lines(false);
	nav_server->set_debug_navigation_enable_geometry_face_random_color(true);
	Ref<NavigationMesh> nav;
	nav.instantiate();
	nav->set_vertices({ Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 0, 1) });
	nav->add_polygon({ 0, 1, 2 });
	const Ref<ArrayMesh> debug = nav->get_debug_mesh();
	ASSERT_EQ(debug->get_surface_count(), 1);
	const Vector<Color> colors = debug->surface_get_arrays(0)[Mesh::ARRAY_COLOR];
	ASSERT_EQ(colors.size(), 3);
	EXPECT_EQ(colors[0], colors[2]);

	Ref<NavigationMesh> empty;
	empty.instantiate();
	EXPECT_EQ(empty->get_debug_mesh()->get_surface_count(), 0);
}

TEST_F(MeshUsersTest, SourceGeometryFromMeshSurfaces) {
	Ref<NavigationMeshSourceGeometryData3D> geometry;
	geometry.instantiate();
	geometry->set_vertices({ 0, 0, 0 });

	Engine *own_engine = Engine::get_singleton() ? nullptr : memnew(Engine);
	const bool was_editor = Engine::get_singleton()->is_editor_hint();
	Engine::get_singleton()->set_editor_hint(true);
	ErrorCapture errors;
	QuietErrors quiet;
	geometry->add_mesh(navigation_source_mesh(), Transform3D(Basis(), Vector3(0, 10, 0)));
	Engine::get_singleton()->set_editor_hint(was_editor);

	// The indexed surfaces keep their vertices, the unindexed one lists each
	// triangle's corners in reversed order; every triangle is stored reversed.
	const Vector<int> expected_indices = {
		1, 3, 2, 1, 4, 3,
		5, 7, 6,
		8, 9, 10
	};
	EXPECT_EQ(geometry->get_indices(), expected_indices);
	const Vector<float> v = geometry->get_vertices();
	ASSERT_EQ(v.size(), 33);
	EXPECT_EQ(Vector3(v[3], v[4], v[5]), Vector3(0, 10, 0));
	// Unindexed surface: corners 0, 2, 1.
	EXPECT_EQ(Vector3(v[27], v[28], v[29]), Vector3(8, 10, 1));
	EXPECT_TRUE(errors.empty()) << errors.last().error;

	errors.clear();
	geometry->add_mesh(Ref<Mesh>(), Transform3D());
	EXPECT_TRUE(errors.has_error("Condition \"p_mesh.is_null()\" is true."));
	if (own_engine) {
		memdelete(own_engine);
	}
}

TEST_F(MeshUsersTest, SourceGeometryWarnsOnceOutsideTheEditor) {
	Engine *own_engine = Engine::get_singleton() ? nullptr : memnew(Engine);
	const bool was_editor = Engine::get_singleton()->is_editor_hint();
	Engine::get_singleton()->set_editor_hint(false);
	Ref<NavigationMeshSourceGeometryData3D> geometry;
	geometry.instantiate();
	ErrorCapture errors;
	QuietErrors quiet;
	geometry->add_mesh(navigation_source_mesh(), Transform3D());
	geometry->add_mesh(navigation_source_mesh(), Transform3D());
	Engine::get_singleton()->set_editor_hint(was_editor);
	// Printed at most once per process; another test may have printed it.
	int warnings = 0;
	for (const CapturedError &e : errors.errors) {
		if (e.error.find("had to parse RenderingServer meshes at runtime.\n\t\tThis poses") != std::string::npos) {
			warnings++;
		}
	}
	EXPECT_LE(warnings, 1);
	EXPECT_EQ(geometry->get_indices().size(), 24);
	if (own_engine) {
		memdelete(own_engine);
	}
}

class ContactMeshTest : public SceneTreeFixture {
protected:
	HeadlessRenderingServer rs;
};

TEST_F(ContactMeshTest, OctahedronWithTheContactColour) {
	tree->set_debug_collision_contact_color(Color(0.25, 0.5, 0.75, 1));
	const Ref<ArrayMesh> mesh = tree->get_debug_contact_mesh();
	ASSERT_TRUE(mesh.is_valid());
	EXPECT_EQ(tree->get_debug_contact_mesh(), mesh);
	ASSERT_EQ(mesh->get_surface_count(), 1);
	EXPECT_EQ(mesh->surface_get_primitive_type(0), Mesh::PRIMITIVE_TRIANGLES);
	const Array a = mesh->surface_get_arrays(0);
	const Vector<Vector3> vertices = a[Mesh::ARRAY_VERTEX];
	const Vector<Vector3> expected_vertices = { Vector3(-0.1, 0, 0), Vector3(0.1, 0, 0), Vector3(0, -0.1, 0), Vector3(0, 0.1, 0), Vector3(0, 0, -0.1), Vector3(0, 0, 0.1) };
	ASSERT_EQ(vertices.size(), 6);
	for (int i = 0; i < 6; i++) {
		EXPECT_TRUE(vertices[i].is_equal_approx(expected_vertices[i])) << i;
	}
	EXPECT_EQ(Vector<int>(a[Mesh::ARRAY_INDEX]), Vector<int>({ 0, 2, 4, 0, 3, 4, 1, 2, 4, 1, 3, 4, 0, 2, 5, 0, 3, 5, 1, 2, 5, 1, 3, 5 }));
	EXPECT_EQ(int64_t(mesh->surface_get_format(0)) & 0xFFFF, Mesh::ARRAY_FORMAT_VERTEX | Mesh::ARRAY_FORMAT_INDEX);

	Ref<StandardMaterial3D> material = mesh->surface_get_material(0);
	ASSERT_TRUE(material.is_valid());
	EXPECT_EQ(material->get_shading_mode(), StandardMaterial3D::SHADING_MODE_UNSHADED);
	EXPECT_EQ(material->get_transparency(), StandardMaterial3D::TRANSPARENCY_ALPHA);
	EXPECT_TRUE(material->get_flag(StandardMaterial3D::FLAG_SRGB_VERTEX_COLOR));
	EXPECT_TRUE(material->get_flag(StandardMaterial3D::FLAG_ALBEDO_FROM_VERTEX_COLOR));
	EXPECT_TRUE(material->get_flag(StandardMaterial3D::FLAG_DISABLE_FOG));
	EXPECT_EQ(material->get_render_priority(), 0);
	EXPECT_EQ(material->get_cull_mode(), StandardMaterial3D::CULL_BACK);
	EXPECT_EQ(material->get_albedo(), Color(0.25, 0.5, 0.75, 1));

	// Later colour changes do not reach the built mesh.
	tree->set_debug_collision_contact_color(Color(1, 0, 0, 1));
	EXPECT_EQ(Ref<StandardMaterial3D>(tree->get_debug_contact_mesh()->surface_get_material(0))->get_albedo(), Color(0.25, 0.5, 0.75, 1));
}

} // namespace
