#include "tests/scene/resources/mesh_test_common.h"

#include "scene/resources/resource_format_text.h"

#include <cstring>

namespace {

using MeshStorageTest = MeshTest;

// Two triangle surfaces (one indexed, named and with a material, one not)
// and one blend shape.
Ref<ArrayMesh> two_surface_mesh() {
	Ref<ArrayMesh> m = make_mesh();
	m->add_blend_shape("lift");
	const Vector<Vector3> quad = { Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 0) };
	TypedArray<Array> shapes;
	shapes.push_back(mesh_arrays({ Vector3(0, 0, 1), Vector3(1, 0, 1), Vector3(0, 1, 1), Vector3(1, 1, 1) }));
	m->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, mesh_arrays(quad, { 0, 1, 2, 2, 1, 3 }), shapes);
	TypedArray<Array> shapes2;
	shapes2.push_back(mesh_arrays({ Vector3(2, 0, 1), Vector3(3, 0, 1), Vector3(2, 1, 1) }));
	m->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, mesh_arrays({ Vector3(2, 0, 0), Vector3(3, 0, 0), Vector3(2, 1, 0) }), shapes2);
	m->surface_set_name(0, "front");
	Ref<StandardMaterial3D> material;
	material.instantiate();
	material->set_albedo(Color(0.5, 0.25, 1, 1));
	m->surface_set_material(0, material);
	m->set_blend_shape_mode(Mesh::BLEND_SHAPE_MODE_NORMALIZED);
	return m;
}

void expect_same_mesh(const Ref<ArrayMesh> &p_a, const Ref<ArrayMesh> &p_b) {
	ASSERT_TRUE(p_b.is_valid());
	ASSERT_EQ(p_b->get_surface_count(), p_a->get_surface_count());
	EXPECT_EQ(p_b->get_blend_shape_count(), p_a->get_blend_shape_count());
	EXPECT_EQ(p_b->get_blend_shape_mode(), p_a->get_blend_shape_mode());
	EXPECT_TRUE(p_b->get_aabb().is_equal_approx(p_a->get_aabb()));
	for (int i = 0; i < p_a->get_surface_count(); i++) {
		SCOPED_TRACE(i);
		EXPECT_EQ(int64_t(p_b->surface_get_format(i)), int64_t(p_a->surface_get_format(i)));
		EXPECT_EQ(p_b->surface_get_primitive_type(i), p_a->surface_get_primitive_type(i));
		EXPECT_EQ(p_b->surface_get_array_len(i), p_a->surface_get_array_len(i));
		EXPECT_EQ(p_b->surface_get_array_index_len(i), p_a->surface_get_array_index_len(i));
		EXPECT_EQ(p_b->surface_get_name(i), p_a->surface_get_name(i));
		EXPECT_EQ(p_b->surface_get_material(i).is_valid(), p_a->surface_get_material(i).is_valid());
		EXPECT_EQ(Vector<Vector3>(p_b->surface_get_arrays(i)[Mesh::ARRAY_VERTEX]), Vector<Vector3>(p_a->surface_get_arrays(i)[Mesh::ARRAY_VERTEX]));
		EXPECT_EQ(Vector<int>(p_b->surface_get_arrays(i)[Mesh::ARRAY_INDEX]), Vector<int>(p_a->surface_get_arrays(i)[Mesh::ARRAY_INDEX]));
		const TypedArray<Array> shapes_a = p_a->surface_get_blend_shape_arrays(i);
		const TypedArray<Array> shapes_b = p_b->surface_get_blend_shape_arrays(i);
		ASSERT_EQ(shapes_b.size(), shapes_a.size());
		for (int s = 0; s < shapes_a.size(); s++) {
			EXPECT_EQ(Vector<Vector3>(Array(shapes_b[s])[Mesh::ARRAY_VERTEX]), Vector<Vector3>(Array(shapes_a[s])[Mesh::ARRAY_VERTEX]));
		}
	}
}

TEST_F(MeshStorageTest, SurfaceDictionariesFollowThePresenceRules) {
	Ref<ArrayMesh> m = two_surface_mesh();
	const Array stored = m->get("_surfaces");
	ASSERT_EQ(stored.size(), 2);
	const Dictionary indexed = stored[0];
	const Dictionary plain = stored[1];
	EXPECT_EQ(str(String(Variant(indexed.keys()))), "[\"format\", \"primitive\", \"vertex_data\", \"vertex_count\", \"aabb\", \"uv_scale\", \"index_data\", \"index_count\", \"blend_shapes\", \"material\", \"name\"]");
	EXPECT_EQ(str(String(Variant(plain.keys()))), "[\"format\", \"primitive\", \"vertex_data\", \"vertex_count\", \"aabb\", \"uv_scale\", \"blend_shapes\"]");
	EXPECT_EQ(int(indexed["index_count"]), 6);
	EXPECT_EQ(PackedStringArray(m->get("_blend_shape_names")), PackedStringArray({ "lift" }));

	// Names first, then the surfaces, as a loader sets them.
	Ref<ArrayMesh> copy = make_mesh();
	copy->set("_blend_shape_names", m->get("_blend_shape_names"));
	copy->set("_surfaces", stored);
	copy->set("blend_shape_mode", m->get("blend_shape_mode"));
	expect_same_mesh(m, copy);
	EXPECT_EQ(copy->surface_get_material(0), m->surface_get_material(0));
}

TEST_F(MeshStorageTest, SavedAndLoadedInBothResourceFormats) {
	Ref<ArrayMesh> m = two_surface_mesh();
	m->set_custom_aabb(AABB(Vector3(-1, -1, -1), Vector3(5, 5, 5)));
	expect_same_mesh(m, binary_round_trip(m, "m.mesh"));

	const String text_path = "res://m.tres";
	ASSERT_EQ(ResourceFormatSaverText::singleton->save(m, text_path), OK);
	Error err = FAILED;
	Ref<ArrayMesh> from_text = ResourceFormatLoaderText::singleton->load(text_path, "", &err, false, nullptr, ResourceFormatLoader::CACHE_MODE_IGNORE);
	EXPECT_EQ(err, OK);
	expect_same_mesh(m, from_text);
	ASSERT_TRUE(from_text.is_valid());
	EXPECT_EQ(from_text->get_custom_aabb(), m->get_custom_aabb());
	Ref<StandardMaterial3D> material = from_text->surface_get_material(0);
	ASSERT_TRUE(material.is_valid());
	EXPECT_EQ(material->get_albedo(), Color(0.5, 0.25, 1, 1));
}

TEST_F(MeshStorageTest, DamagedSurfaceArraysAreRefusedWhole) {
	Ref<ArrayMesh> source = two_surface_mesh();
	const Array good = source->get("_surfaces");
	const Dictionary first = good[0];

	struct Case {
		const char *name;
		std::function<void(Dictionary &)> damage;
		const char *report;
	};
	const Case cases[] = {
		{ "no format", [](Dictionary &d) { d.erase("format"); }, "Condition \"!d.has(\"format\")\" is true." },
		{ "no aabb", [](Dictionary &d) { d.erase("aabb"); }, "Condition \"!d.has(\"aabb\")\" is true." },
		{ "index data without a count", [](Dictionary &d) { d.erase("index_count"); }, "Condition \"!d.has(\"index_count\")\" is true." },
		{ "odd level list", [](Dictionary &d) { d["lods"] = Array({ 0.5, PackedByteArray(), 1.0 }); }, "Condition \"lods.size() & 1\" is true." },
		{ "newer version", [](Dictionary &d) { d["format"] = int64_t(d["format"]) + (int64_t(1) << 35); }, "Surface version provided (2) does not match current version (1)." },
		{ "short vertex data", [](Dictionary &d) { d["vertex_data"] = PackedByteArray({ 1, 2, 3 }); }, "Stored surface 1 does not match its format; the mesh's surfaces are not loaded." },
		{ "index past the vertices", [](Dictionary &d) { d["index_count"] = 6; PackedByteArray idx = d["index_data"]; idx.set(0, 200); d["index_data"] = idx; }, "Stored surface 1 does not match its format; the mesh's surfaces are not loaded." },
		{ "huge vertex count", [](Dictionary &d) { d["vertex_count"] = int64_t(1) << 40; }, "Surface vertex count is out of range." },
		{ "bad primitive", [](Dictionary &d) { d["primitive"] = 9; }, "Surface primitive type is out of range." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		Ref<ArrayMesh> m = make_mesh();
		m->add_surface_from_arrays(Mesh::PRIMITIVE_POINTS, mesh_arrays({ Vector3(7, 7, 7) }));
		m->set("_blend_shape_names", Variant());
		Dictionary damaged = first.duplicate();
		c.damage(damaged);
		ErrorCapture errors;
		QuietErrors quiet;
		m->call("_set_surfaces", Array({ first.duplicate(), damaged }));
		EXPECT_TRUE(errors.has_report(c.report)) << errors.last().error << " / " << errors.last().message;
		// Nothing changed: the one point surface is still there.
		ASSERT_EQ(m->get_surface_count(), 1);
		EXPECT_EQ(m->surface_get_primitive_type(0), Mesh::PRIMITIVE_POINTS);
		EXPECT_EQ(rs->mesh_get_surface_count(m->get_rid()), 1);
	}
}

TEST_F(MeshStorageTest, BlendShapeNamesOnlyBeforeSurfaces) {
	Ref<ArrayMesh> m = make_mesh();
	m->set("_blend_shape_names", PackedStringArray({ "a", "a" }));
	// Stored names are taken as they are.
	EXPECT_EQ(m->get_blend_shape_name(1), StringName("a"));
	TypedArray<Array> shapes;
	shapes.push_back(spanning_triangle(Vector3(), Vector3(1, 1, 1)));
	shapes.push_back(spanning_triangle(Vector3(), Vector3(1, 1, 1)));
	m->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, spanning_triangle(Vector3(), Vector3(1, 1, 1)), shapes);
	ErrorCapture errors;
	QuietErrors quiet;
	m->set("_blend_shape_names", PackedStringArray({ "b" }));
	EXPECT_TRUE(errors.has_error("Condition \"surfaces.size() > 0\" is true."));
	EXPECT_EQ(m->get_blend_shape_count(), 2);
}

// Little-endian writers for hand-made old buffers.
void put_f(PackedByteArray &r_bytes, float p_value) {
	uint8_t b[4];
	memcpy(b, &p_value, 4);
	for (uint8_t x : b) {
		r_bytes.push_back(x);
	}
}

uint16_t u16_at(const Vector<uint8_t> &p_bytes, int p_offset) {
	uint16_t v;
	memcpy(&v, p_bytes.ptr() + p_offset, 2);
	return v;
}

TEST_F(MeshStorageTest, OldInterleavedSurfaceIsConverted) {
	// Vertex, normal and UV, uncompressed: 12 + 12 + 8 bytes per vertex.
	const Vector3 positions[3] = { Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0) };
	const Vector2 uvs[3] = { Vector2(0.25, 0.5), Vector2(1, 0), Vector2(0, 1) };
	PackedByteArray data;
	for (int i = 0; i < 3; i++) {
		for (int c = 0; c < 3; c++) {
			put_f(data, positions[i][c]);
		}
		put_f(data, 0);
		put_f(data, 0);
		put_f(data, 1);
		put_f(data, uvs[i].x);
		put_f(data, uvs[i].y);
	}
	ASSERT_EQ(data.size(), 96);
	Dictionary d;
	d["primitive"] = 4;
	d["array_data"] = data;
	d["format"] = 1 + 2 + 16;
	d["vertex_count"] = 3;
	d["aabb"] = AABB(Vector3(), Vector3(1, 1, 0));
	d["name"] = "old";

	Ref<ArrayMesh> m = make_mesh();
	ErrorCapture errors;
	QuietErrors quiet;
	bool valid = false;
	m->set("surfaces/0", d, &valid);
	EXPECT_TRUE(valid);
	ASSERT_EQ(m->get_surface_count(), 1);
	EXPECT_EQ(uint64_t(int64_t(m->surface_get_format(0))), (uint64_t(1) << 35) + 19);
	EXPECT_EQ(m->surface_get_primitive_type(0), Mesh::PRIMITIVE_TRIANGLES);
	EXPECT_EQ(m->surface_get_name(0), "old");
	const Array arrays = m->surface_get_arrays(0);
	EXPECT_EQ(Vector<Vector3>(arrays[Mesh::ARRAY_VERTEX]), Vector<Vector3>({ positions[0], positions[1], positions[2] }));
	EXPECT_EQ(Vector<Vector2>(arrays[Mesh::ARRAY_TEX_UV]), Vector<Vector2>({ uvs[0], uvs[1], uvs[2] }));
	const Vector<Vector3> normals = arrays[Mesh::ARRAY_NORMAL];
	ASSERT_EQ(normals.size(), 3);
	EXPECT_LT(normals[0].distance_to(Vector3(0, 0, 1)), 1e-3);
	EXPECT_TRUE(errors.has_report("Mesh uses old surface format, which is deprecated (and loads slower). Consider re-importing or re-saving the scene. Path: \"\""));

	// Saving writes the current form only.
	const Array stored = m->get("_surfaces");
	ASSERT_EQ(stored.size(), 1);
	EXPECT_FALSE(Dictionary(stored[0]).has("array_data"));
}

TEST_F(MeshStorageTest, OldColoursBonesAndWeightsAreRequantised) {
	// Vertex (12), colour as floats (16), bones as bytes (4), weights as floats (16).
	PackedByteArray data;
	for (float v : { 0.0f, 0.0f, 0.0f, 1.5f, -0.2f, 0.5f, 1.0f }) {
		put_f(data, v);
	}
	for (uint8_t b : { 3, 1, 0, 2 }) {
		data.push_back(b);
	}
	for (float w : { 0.5f, 0.25f, 0.25f, 0.0f }) {
		put_f(data, w);
	}
	Dictionary d;
	d["primitive"] = 0;
	d["array_data"] = data;
	d["format"] = 1 + 8 + 64 + 128;
	d["vertex_count"] = 1;
	d["aabb"] = AABB();

	Ref<ArrayMesh> m = make_mesh();
	QuietErrors quiet;
	m->set("surfaces/0", d);
	ASSERT_EQ(m->get_surface_count(), 1);
	const RS::SurfaceData sd = rs->mesh_get_surface(m->get_rid(), 0);
	ASSERT_EQ(sd.attribute_data.size(), 4);
	EXPECT_EQ(sd.attribute_data[0], 255);
	EXPECT_EQ(sd.attribute_data[1], 0);
	EXPECT_EQ(sd.attribute_data[2], 127);
	EXPECT_EQ(sd.attribute_data[3], 255);
	ASSERT_EQ(sd.skin_data.size(), 16);
	EXPECT_EQ(u16_at(sd.skin_data, 0), 3);
	EXPECT_EQ(u16_at(sd.skin_data, 2), 1);
	EXPECT_EQ(u16_at(sd.skin_data, 6), 2);
	EXPECT_EQ(u16_at(sd.skin_data, 8), 32767);
	EXPECT_EQ(u16_at(sd.skin_data, 10), 16383);
	EXPECT_EQ(u16_at(sd.skin_data, 14), 0);
}

TEST_F(MeshStorageTest, OldPlainArraysAndPrimitiveNumbers) {
	struct Case {
		int old_primitive;
		Mesh::PrimitiveType primitive;
	};
	const Case cases[] = {
		{ 0, Mesh::PRIMITIVE_POINTS },
		{ 3, Mesh::PRIMITIVE_LINES },
		{ 4, Mesh::PRIMITIVE_TRIANGLES },
		{ 6, Mesh::PRIMITIVE_TRIANGLE_STRIP },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.old_primitive);
		Array old;
		old.resize(9);
		old[0] = Vector<Vector3>({ Vector3(), Vector3(1, 0, 0), Vector3(0, 1, 0), Vector3(1, 1, 0) });
		old[8] = Vector<int>({ 0, 1, 2, 3 });
		Dictionary d;
		d["primitive"] = c.old_primitive;
		d["arrays"] = old;
		d["morph_arrays"] = Array();
		Ref<ArrayMesh> m = make_mesh();
		QuietErrors quiet;
		bool valid = false;
		m->set("surfaces/0", d, &valid);
		EXPECT_TRUE(valid);
		ASSERT_EQ(m->get_surface_count(), 1);
		EXPECT_EQ(m->surface_get_primitive_type(0), c.primitive);
		EXPECT_EQ(m->surface_get_array_index_len(0), 4);
	}
}

TEST_F(MeshStorageTest, OldSurfacesOutOfOrderOrDamagedAreNotTaken) {
	Ref<ArrayMesh> m = make_mesh();
	m->add_surface_from_arrays(Mesh::PRIMITIVE_POINTS, mesh_arrays({ Vector3() }));
	Dictionary plain;
	plain["primitive"] = 4;
	plain["arrays"] = Array();
	plain["morph_arrays"] = Array();

	struct Case {
		const char *name;
		const char *property;
		Dictionary d;
	};
	Dictionary no_primitive;
	no_primitive["arrays"] = Array();
	Dictionary bad_primitive = plain.duplicate();
	bad_primitive["primitive"] = 7;
	Dictionary neither;
	neither["primitive"] = 4;
	Dictionary short_buffer;
	short_buffer["primitive"] = 4;
	short_buffer["array_data"] = PackedByteArray({ 1, 2, 3, 4 });
	short_buffer["format"] = 1 + 2;
	short_buffer["vertex_count"] = 3;
	short_buffer["aabb"] = AABB();
	Dictionary no_positions = short_buffer.duplicate();
	no_positions["format"] = 2;
	const Case cases[] = {
		{ "index 3 while one surface exists", "surfaces/3", plain },
		{ "no primitive", "surfaces/1", no_primitive },
		{ "primitive out of range", "surfaces/1", bad_primitive },
		{ "neither form", "surfaces/1", neither },
		{ "buffer shorter than its format", "surfaces/1", short_buffer },
		{ "no positions", "surfaces/1", no_positions },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.name);
		QuietErrors quiet;
		bool valid = true;
		m->set(c.property, c.d, &valid);
		EXPECT_FALSE(valid);
		EXPECT_EQ(m->get_surface_count(), 1);
	}
}

} // namespace

namespace {

// A hand-written mesh file of the fuzz seeds.
String seed_file(const char *p_name) {
	// tests/scene/resources/data/x -> tests/
	return scene_test_data("x").get_base_dir().get_base_dir().get_base_dir().get_base_dir().path_join("fuzz/seeds/array_mesh").path_join(p_name);
}

TEST_F(MeshStorageTest, HandWrittenTextFilesLoad) {
	Error err = FAILED;
	Ref<ArrayMesh> indexed = ResourceFormatLoaderText::singleton->load(seed_file("indexed_blend.tres"), "", &err, false, nullptr, ResourceFormatLoader::CACHE_MODE_IGNORE);
	ASSERT_EQ(err, OK);
	ASSERT_TRUE(indexed.is_valid());
	ASSERT_EQ(indexed->get_surface_count(), 1);
	EXPECT_EQ(indexed->get_blend_shape_name(0), StringName("lift"));
	EXPECT_EQ(indexed->get_blend_shape_mode(), Mesh::BLEND_SHAPE_MODE_NORMALIZED);
	EXPECT_EQ(indexed->surface_get_name(0), "front");
	EXPECT_EQ(Vector<int>(indexed->surface_get_arrays(0)[Mesh::ARRAY_INDEX]), Vector<int>({ 0, 1, 2, 2, 1, 3 }));
	const Dictionary lods = indexed->surface_get_lods(0);
	ASSERT_EQ(lods.size(), 1);
	EXPECT_EQ(Vector<int>(lods[0.5]), Vector<int>({ 0, 1, 3 }));
	const TypedArray<Array> shapes = indexed->surface_get_blend_shape_arrays(0);
	ASSERT_EQ(shapes.size(), 1);
	EXPECT_EQ(Vector<Vector3>(Array(shapes[0])[Mesh::ARRAY_VERTEX])[3], Vector3(1, 1, 1));

	QuietErrors quiet;
	Ref<ArrayMesh> old = ResourceFormatLoaderText::singleton->load(seed_file("old_interleaved.tres"), "", &err, false, nullptr, ResourceFormatLoader::CACHE_MODE_IGNORE);
	ASSERT_TRUE(old.is_valid());
	ASSERT_EQ(old->get_surface_count(), 1);
	EXPECT_EQ(Vector<Vector2>(old->surface_get_arrays(0)[Mesh::ARRAY_TEX_UV])[1], Vector2(1, 0));
}

} // namespace

namespace {

TEST_F(MeshStorageTest, StoredPropertiesComeFirstAndStayHidden) {
	List<PropertyInfo> props;
	ClassDB::get_property_list("ArrayMesh", &props, true);
	std::vector<std::string> names;
	for (const PropertyInfo &p : props) {
		if (p.usage & PROPERTY_USAGE_CATEGORY || p.usage & PROPERTY_USAGE_GROUP) {
			continue;
		}
		names.push_back(str(p.name));
		if (p.name == StringName("_surfaces") || p.name == StringName("_blend_shape_names")) {
			EXPECT_EQ(p.usage, uint32_t(PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_INTERNAL));
			EXPECT_EQ(int(p.hint), 41);
		}
		if (p.name == StringName("custom_aabb")) {
			EXPECT_EQ(int(p.hint), 41);
			EXPECT_EQ(str(p.hint_string), "suffix:m");
		}
	}
	const std::vector<std::string> expected = { "_blend_shape_names", "_surfaces", "blend_shape_mode", "custom_aabb", "shadow_mesh" };
	EXPECT_EQ(names, expected);
}

} // namespace
