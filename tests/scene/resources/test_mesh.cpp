#include "tests/scene/resources/mesh_test_common.h"

namespace {

using ArrayMeshTest = MeshTest;

// A mesh class that implements none of the surface interface.
class BareMesh : public Mesh {
	GDCLASS(BareMesh, Mesh);
};

Array indexed_triangle_arrays() {
	Array a = mesh_arrays({ Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 0) }, { 0, 1, 2, 2, 1, 3 });
	a[Mesh::ARRAY_NORMAL] = Vector<Vector3>({ Vector3(0, 0, 1), Vector3(0, 0, 1), Vector3(0, 0, 1), Vector3(0, 0, 1) });
	a[Mesh::ARRAY_TEX_UV] = Vector<Vector2>({ Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1) });
	return a;
}

TEST_F(ArrayMeshTest, SurfaceRoundTripsThroughTheServer) {
	Ref<ArrayMesh> m = make_mesh();
	SignalCounter changed;
	changed.watch(m.ptr(), "changed");
	m->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, indexed_triangle_arrays());

	ASSERT_EQ(m->get_surface_count(), 1);
	EXPECT_EQ(changed.count, 1);
	EXPECT_EQ(m->surface_get_array_len(0), 4);
	EXPECT_EQ(m->surface_get_array_index_len(0), 6);
	EXPECT_EQ(m->surface_get_primitive_type(0), Mesh::PRIMITIVE_TRIANGLES);
	const uint64_t format = int64_t(m->surface_get_format(0));
	const uint64_t wanted = Mesh::ARRAY_FORMAT_VERTEX | Mesh::ARRAY_FORMAT_NORMAL | Mesh::ARRAY_FORMAT_TEX_UV | Mesh::ARRAY_FORMAT_INDEX;
	EXPECT_EQ(format & wanted, wanted);
	EXPECT_FALSE(format & Mesh::ARRAY_FORMAT_COLOR);
	EXPECT_EQ((format >> 35) & 0xFF, 1u);
	// The server gives a flat box a tiny depth.
	EXPECT_EQ(m->get_aabb().position, Vector3());
	EXPECT_TRUE(Vector2(m->get_aabb().size.x, m->get_aabb().size.y).is_equal_approx(Vector2(1, 1)));

	const Array back = m->surface_get_arrays(0);
	ASSERT_EQ(back.size(), Mesh::ARRAY_MAX);
	const Array sent = indexed_triangle_arrays();
	EXPECT_EQ(Vector<Vector3>(back[Mesh::ARRAY_VERTEX]), Vector<Vector3>(sent[Mesh::ARRAY_VERTEX]));
	EXPECT_EQ(Vector<int>(back[Mesh::ARRAY_INDEX]), Vector<int>(sent[Mesh::ARRAY_INDEX]));
	EXPECT_EQ(Vector<Vector2>(back[Mesh::ARRAY_TEX_UV]), Vector<Vector2>(sent[Mesh::ARRAY_TEX_UV]));
	const Vector<Vector3> normals = back[Mesh::ARRAY_NORMAL];
	ASSERT_EQ(normals.size(), 4);
	EXPECT_LT(normals[3].distance_to(Vector3(0, 0, 1)), 1e-3);
	EXPECT_EQ(back[Mesh::ARRAY_COLOR].get_type(), Variant::NIL);

	EXPECT_EQ(rs->mesh_get_surface_count(m->get_rid()), 1);
}

TEST_F(ArrayMeshTest, AabbIsTheUnionOfTheSurfaces) {
	Ref<ArrayMesh> m = make_mesh();
	EXPECT_EQ(m->get_aabb(), AABB());
	m->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, spanning_triangle(Vector3(0, 0, 0), Vector3(1, 1, 1)));
	m->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, spanning_triangle(Vector3(2, 0, 0), Vector3(3, 1, 1)));
	EXPECT_TRUE(m->get_aabb().is_equal_approx(AABB(Vector3(0, 0, 0), Vector3(3, 1, 1))));

	m->set_custom_aabb(AABB(Vector3(-5, -5, -5), Vector3(10, 10, 10)));
	EXPECT_TRUE(m->get_aabb().is_equal_approx(AABB(Vector3(0, 0, 0), Vector3(3, 1, 1))));

	m->surface_remove(0);
	EXPECT_EQ(m->get_surface_count(), 1);
	EXPECT_EQ(rs->mesh_get_surface_count(m->get_rid()), 1);
	EXPECT_TRUE(m->get_aabb().is_equal_approx(AABB(Vector3(2, 0, 0), Vector3(1, 1, 1))));
}

TEST_F(ArrayMeshTest, BlendShapeNamesAreMadeUnique) {
	Ref<ArrayMesh> m = make_mesh();
	m->add_blend_shape("smile");
	m->add_blend_shape("smile");
	m->add_blend_shape("smile");
	ASSERT_EQ(m->get_blend_shape_count(), 3);
	EXPECT_EQ(m->get_blend_shape_name(0), StringName("smile"));
	EXPECT_EQ(m->get_blend_shape_name(1), StringName("smile 2"));
	EXPECT_EQ(m->get_blend_shape_name(2), StringName("smile 3"));

	m->set_blend_shape_name(0, "smile 2");
	EXPECT_EQ(m->get_blend_shape_name(0), StringName("smile 2 2"));
	m->set_blend_shape_name(1, "smile 2");
	EXPECT_EQ(m->get_blend_shape_name(1), StringName("smile 2"));

	ErrorCapture errors;
	QuietErrors quiet;
	EXPECT_EQ(m->get_blend_shape_name(3), StringName());
	EXPECT_EQ(errors.count(), 1u);
}

TEST_F(ArrayMeshTest, BlendShapesTravelWithTheSurface) {
	Ref<ArrayMesh> m = make_mesh();
	m->add_blend_shape("open");
	m->set_blend_shape_mode(Mesh::BLEND_SHAPE_MODE_NORMALIZED);
	const Vector<Vector3> base = { Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0) };
	const Vector<Vector3> shape = { Vector3(0, 0, 1), Vector3(1, 0, 1), Vector3(0, 1, 1) };
	TypedArray<Array> shapes;
	shapes.push_back(mesh_arrays(shape));
	m->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, mesh_arrays(base), shapes);
	ASSERT_EQ(m->get_surface_count(), 1);
	EXPECT_EQ(rs->mesh_get_blend_shape_count(m->get_rid()), 1);
	EXPECT_EQ(rs->mesh_get_blend_shape_mode(m->get_rid()), RS::BLEND_SHAPE_MODE_NORMALIZED);

	const TypedArray<Array> back = m->surface_get_blend_shape_arrays(0);
	ASSERT_EQ(back.size(), 1);
	EXPECT_EQ(Vector<Vector3>(Array(back[0])[Mesh::ARRAY_VERTEX]), shape);

	// The count is fixed once a surface exists.
	ErrorCapture errors;
	QuietErrors quiet;
	m->add_blend_shape("close");
	EXPECT_TRUE(errors.has_report("Can't add a shape key count if surfaces are already created."));
	m->clear_blend_shapes();
	EXPECT_TRUE(errors.has_report("Can't set shape key count if surfaces are already created."));
	EXPECT_EQ(m->get_blend_shape_count(), 1);
}

TEST_F(ArrayMeshTest, RefusedSurfacesAddNothing) {
	struct Case {
		const char *name;
		int blend_shape_names;
		Array arrays;
		int blend_shape_arrays;
		const char *condition;
	};
	Array short_arrays = mesh_arrays({ Vector3(), Vector3(1, 0, 0), Vector3(0, 1, 0) });
	short_arrays.resize(12);
	Array wrong_vertex_type = mesh_arrays({});
	wrong_vertex_type[Mesh::ARRAY_VERTEX] = Vector<int>({ 1, 2, 3 });
	const Array triangle = mesh_arrays({ Vector3(), Vector3(1, 0, 0), Vector3(0, 1, 0) });
	const Case cases[] = {
		{ "blend shapes without names", 0, triangle, 1, "Condition \"p_blend_shapes.size() != blend_shapes.size()\" is true." },
		{ "twelve slots", 0, short_arrays, 0, "Condition \"p_arrays.size() != ARRAY_MAX\" is true." },
		{ "positions of the wrong type", 0, wrong_vertex_type, 0, "Condition \"err != OK\" is true." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		Ref<ArrayMesh> m = make_mesh();
		for (int i = 0; i < c.blend_shape_names; i++) {
			m->add_blend_shape("s");
		}
		TypedArray<Array> shapes;
		for (int i = 0; i < c.blend_shape_arrays; i++) {
			shapes.push_back(triangle);
		}
		SignalCounter changed;
		changed.watch(m.ptr(), "changed");
		ErrorCapture errors;
		QuietErrors quiet;
		m->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, c.arrays, shapes);
		EXPECT_TRUE(errors.has_error(c.condition)) << errors.last().error;
		EXPECT_EQ(m->get_surface_count(), 0);
		EXPECT_EQ(changed.count, 0);
	}
}

TEST_F(ArrayMeshTest, BadSurfaceIndicesGiveNeutralResults) {
	Ref<ArrayMesh> m = make_mesh();
	m->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, spanning_triangle(Vector3(), Vector3(1, 1, 1)));
	m->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, spanning_triangle(Vector3(), Vector3(1, 1, 1)));
	ErrorCapture errors;
	QuietErrors quiet;
	EXPECT_EQ(m->surface_get_array_len(5), -1);
	EXPECT_EQ(m->surface_get_array_index_len(-1), -1);
	EXPECT_EQ(int64_t(m->surface_get_format(5)), 0);
	EXPECT_EQ(m->surface_get_primitive_type(5), Mesh::PRIMITIVE_LINES);
	EXPECT_TRUE(m->surface_get_material(5).is_null());
	EXPECT_EQ(m->surface_get_name(5), String());
	EXPECT_TRUE(m->surface_get_arrays(2).is_empty());
	EXPECT_TRUE(m->surface_get_blend_shape_arrays(2).is_empty());
	EXPECT_TRUE(m->surface_get_lods(2).is_empty());
	m->surface_remove(2);
	m->surface_set_name(2, "x");
	EXPECT_EQ(errors.count(), 11u);
	EXPECT_EQ(m->get_surface_count(), 2);
}

TEST_F(ArrayMeshTest, MaterialsNamesAndTheChangedSignal) {
	Ref<ArrayMesh> m = make_mesh();
	m->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, spanning_triangle(Vector3(), Vector3(1, 1, 1)));
	m->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, spanning_triangle(Vector3(), Vector3(1, 1, 1)));
	Ref<StandardMaterial3D> material;
	material.instantiate();
	SignalCounter changed;
	changed.watch(m.ptr(), "changed");

	m->surface_set_material(1, material);
	EXPECT_EQ(changed.count, 1);
	m->surface_set_material(1, material);
	EXPECT_EQ(changed.count, 1);
	m->surface_set_material(1, Ref<Material>());
	EXPECT_EQ(changed.count, 2);

	m->surface_set_name(0, "hull");
	m->surface_set_name(1, "hull");
	EXPECT_EQ(changed.count, 4);
	EXPECT_EQ(m->surface_find_by_name("hull"), 0);
	EXPECT_EQ(m->surface_find_by_name("Hull"), -1);
}

TEST_F(ArrayMeshTest, ServerMeshIsMadeOnDemand) {
	Ref<ArrayMesh> m = make_mesh();
	m->clear_surfaces();
	m->set_blend_shape_mode(Mesh::BLEND_SHAPE_MODE_NORMALIZED);
	m->add_blend_shape("a");
	const RID rid = m->get_rid();
	ASSERT_TRUE(rid.is_valid());
	EXPECT_EQ(m->get_rid(), rid);
	EXPECT_EQ(rs->mesh_get_surface_count(rid), 0);
	EXPECT_EQ(rs->mesh_get_blend_shape_count(rid), 1);
	EXPECT_EQ(rs->mesh_get_blend_shape_mode(rid), RS::BLEND_SHAPE_MODE_NORMALIZED);
}

TEST_F(ArrayMeshTest, AtMostTheServersSurfaceCount) {
	Ref<ArrayMesh> m = make_mesh();
	const Array point = mesh_arrays({ Vector3() });
	for (int i = 0; i < RS::MAX_MESH_SURFACES; i++) {
		m->add_surface_from_arrays(Mesh::PRIMITIVE_POINTS, point);
	}
	ASSERT_EQ(m->get_surface_count(), 256);
	ErrorCapture errors;
	QuietErrors quiet;
	m->add_surface_from_arrays(Mesh::PRIMITIVE_POINTS, point);
	EXPECT_TRUE(errors.has_error("Condition \"surfaces.size() == RenderingServer::MAX_MESH_SURFACES\" is true."));
	EXPECT_EQ(m->get_surface_count(), 256);
	EXPECT_EQ(rs->mesh_get_surface_count(m->get_rid()), 256);
}

TEST_F(ArrayMeshTest, ShadowMesh) {
	Ref<ArrayMesh> m = make_mesh();
	Ref<ArrayMesh> shadow = make_mesh();
	m->set_shadow_mesh(shadow);
	EXPECT_EQ(m->get_shadow_mesh(), shadow);
	ErrorCapture errors;
	QuietErrors quiet;
	m->set_shadow_mesh(m);
	EXPECT_TRUE(errors.has_report("Cannot set a mesh as its own shadow mesh."));
	EXPECT_EQ(m->get_shadow_mesh(), shadow);
}

TEST_F(ArrayMeshTest, ResetStateEmptiesTheMesh) {
	Ref<ArrayMesh> m = make_mesh();
	m->add_blend_shape("a");
	m->set_blend_shape_mode(Mesh::BLEND_SHAPE_MODE_NORMALIZED);
	TypedArray<Array> shapes;
	shapes.push_back(spanning_triangle(Vector3(), Vector3(1, 1, 1)));
	m->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, spanning_triangle(Vector3(), Vector3(1, 1, 1)), shapes);
	m->set_custom_aabb(AABB(Vector3(), Vector3(2, 2, 2)));
	m->reset_state();
	EXPECT_EQ(m->get_surface_count(), 0);
	EXPECT_EQ(m->get_blend_shape_count(), 0);
	EXPECT_EQ(m->get_aabb(), AABB());
	EXPECT_EQ(m->get_custom_aabb(), AABB());
	EXPECT_EQ(m->get_blend_shape_mode(), Mesh::BLEND_SHAPE_MODE_RELATIVE);
	EXPECT_EQ(rs->mesh_get_surface_count(m->get_rid()), 0);
}

TEST_F(ArrayMeshTest, EditorPropertiesPerSurface) {
	Ref<ArrayMesh> m = make_mesh();
	m->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, spanning_triangle(Vector3(), Vector3(1, 1, 1)));
	Array flat;
	flat.resize(Mesh::ARRAY_MAX);
	flat[Mesh::ARRAY_VERTEX] = Vector<Vector2>({ Vector2(), Vector2(1, 0), Vector2(0, 1) });
	m->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, flat);
	ASSERT_EQ(m->get_surface_count(), 2);

	List<PropertyInfo> props;
	m->get_property_list(&props);
	std::vector<std::pair<std::string, std::string>> surface_props;
	for (const PropertyInfo &p : props) {
		if (String(p.name).begins_with("surface_")) {
			surface_props.push_back({ str(p.name), str(p.hint_string) });
			EXPECT_EQ(p.usage, uint32_t(PROPERTY_USAGE_EDITOR));
		}
	}
	const std::vector<std::pair<std::string, std::string>> expected = {
		{ "surface_0/name", "" },
		{ "surface_0/material", "BaseMaterial3D,ShaderMaterial" },
		{ "surface_1/name", "" },
		{ "surface_1/material", "CanvasItemMaterial,ShaderMaterial" },
	};
	EXPECT_EQ(surface_props, expected);

	bool valid = false;
	m->set("surface_1/name", "flat", &valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(m->surface_get_name(1), "flat");
	EXPECT_EQ(String(m->get("surface_1/name")), "flat");
	// Any other part is taken, without effect.
	m->set("surface_0/other", 5, &valid);
	EXPECT_TRUE(valid);
	EXPECT_EQ(m->get("surface_0/other", &valid).get_type(), Variant::NIL);
	EXPECT_TRUE(valid);
}

TEST_F(ArrayMeshTest, BaseExtensionAndRegistration) {
	Ref<ArrayMesh> m = make_mesh();
	EXPECT_EQ(m->get_base_extension(), "mesh");
	List<String> extensions;
	ClassDB::get_resource_base_extensions(&extensions);
	EXPECT_NE(extensions.find("mesh"), nullptr);
	EXPECT_TRUE(ClassDB::is_virtual("Mesh"));
	EXPECT_TRUE(ClassDB::can_instantiate("ArrayMesh"));
	EXPECT_TRUE(ClassDB::can_instantiate("PlaceholderMesh"));
	EXPECT_EQ(ClassDB::get_integer_constant("Mesh", "ARRAY_FLAG_COMPRESS_ATTRIBUTES"), int64_t(1) << 29);
	EXPECT_EQ(ClassDB::get_integer_constant("Mesh", "ARRAY_CUSTOM_MAX"), 8);
}

TEST(MeshFormat, CustomChannelCode) {
	EXPECT_EQ(Mesh::get_custom_format(0x180000, 2), Mesh::ARRAY_CUSTOM_RGBA_HALF);
	EXPECT_EQ(Mesh::get_custom_format(uint64_t(7) << 22, 3), Mesh::ARRAY_CUSTOM_RGBA_FLOAT);
	EXPECT_EQ(Mesh::get_custom_format(uint64_t(7) << 22, 0), Mesh::ARRAY_CUSTOM_RGBA8_UNORM);
}

class MeshInterfaceTest : public MeshTest {
protected:
	void SetUp() override {
		MeshTest::SetUp();
		if (!ClassDB::class_exists("BareMesh")) {
			GDREGISTER_CLASS(BareMesh);
		}
	}
};

TEST_F(MeshInterfaceTest, MissingOverridesReportOnceAndGiveDefaults) {
	Ref<BareMesh> m;
	m.instantiate();
	ErrorCapture errors;
	QuietErrors quiet;
	EXPECT_EQ(m->get_surface_count(), 0);
	EXPECT_EQ(m->get_surface_count(), 0);
	EXPECT_EQ(m->surface_get_primitive_type(0), Mesh::PRIMITIVE_MAX);
	EXPECT_TRUE(m->surface_get_arrays(0).is_empty());
	EXPECT_EQ(m->get_aabb(), AABB());
	int surface_count_reports = 0;
	for (const CapturedError &e : errors.errors) {
		if (e.error == "Required virtual method BareMesh::_get_surface_count must be overridden before calling.") {
			surface_count_reports++;
		}
	}
	EXPECT_EQ(surface_count_reports, 1);
	EXPECT_TRUE(errors.has_error("Required virtual method BareMesh::_surface_get_primitive_type must be overridden before calling."));
	EXPECT_EQ(m->get_builtin_bind_pose_count(), 0);
	EXPECT_EQ(m->get_builtin_bind_pose(7), Transform3D());
}

TEST_F(MeshInterfaceTest, PlaceholderKeepsOnlyTheBounds) {
	Ref<PlaceholderMesh> empty;
	empty.instantiate();
	EXPECT_EQ(empty->get_aabb(), AABB());
	EXPECT_EQ(empty->get_surface_count(), 0);
	ASSERT_TRUE(empty->get_rid().is_valid());
	EXPECT_EQ(rs->mesh_get_surface_count(empty->get_rid()), 0);
	{
		ErrorCapture errors;
		EXPECT_EQ(empty->surface_get_primitive_type(42), Mesh::PRIMITIVE_TRIANGLES);
		EXPECT_TRUE(errors.empty());
	}

	Ref<ArrayMesh> m = make_mesh();
	m->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, spanning_triangle(Vector3(1, 2, 3), Vector3(5, 7, 9)));
	Ref<PlaceholderMesh> placeholder = m->create_placeholder();
	ASSERT_TRUE(placeholder.is_valid());
	EXPECT_TRUE(placeholder->get_aabb().is_equal_approx(AABB(Vector3(1, 2, 3), Vector3(4, 5, 6))));
	EXPECT_EQ(placeholder->get_surface_count(), 0);
}

} // namespace
