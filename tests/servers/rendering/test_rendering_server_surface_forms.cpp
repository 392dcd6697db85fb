#include "tests/core/error_capture.h"
#include "tests/servers/rendering/headless_rendering_server.h"

#include <gtest/gtest.h>

namespace {

using RS = RenderingServer;

RS::SurfaceData make_triangle(HeadlessRenderingServer &rs) {
	Array arrays;
	arrays.resize(RS::ARRAY_MAX);
	arrays[RS::ARRAY_VERTEX] = PackedVector3Array({ Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0) });
	arrays[RS::ARRAY_NORMAL] = PackedVector3Array({ Vector3(0, 0, 1), Vector3(0, 0, 1), Vector3(0, 0, 1) });
	arrays[RS::ARRAY_INDEX] = PackedInt32Array({ 0, 1, 2 });
	Dictionary lods;
	lods[0.5] = PackedInt32Array({ 0, 1 });
	RS::SurfaceData sd;
	EXPECT_EQ(rs->mesh_create_surface_data_from_arrays(&sd, RS::PRIMITIVE_TRIANGLES, arrays, Array(), lods), OK);
	return sd;
}

TEST(RenderingServerSurfaceDictionary, RoundTripThroughScriptMethods) {
	HeadlessRenderingServer rs;
	RS::SurfaceData sd = make_triangle(rs);
	Dictionary d = RS::surface_data_to_dictionary(sd);
	EXPECT_TRUE(d.has("index_data"));
	EXPECT_FALSE(d.has("skin_data"));
	EXPECT_FALSE(d.has("material"));

	RID mesh = rs->mesh_create();
	rs.rs->call("mesh_add_surface", mesh, d);
	ASSERT_EQ(rs->mesh_get_surface_count(mesh), 1);
	Dictionary back = rs.rs->call("mesh_get_surface", mesh, 0);
	EXPECT_EQ(back, d);
	rs->free_rid(mesh);
}

TEST(RenderingServerSurfaceDictionary, MissingKeys) {
	HeadlessRenderingServer rs;
	Dictionary d = RS::surface_data_to_dictionary(make_triangle(rs));

	// Each required key, and "index_count" beside "index_data": the first
	// missing one is named and the default record comes back.
	for (const char *key : { "primitive", "format", "vertex_data", "vertex_count", "aabb", "index_count" }) {
		Dictionary missing = d.duplicate();
		missing.erase(key);
		ErrorCapture errors;
		const RS::SurfaceData out = RS::_dict_to_surf(missing);
		ASSERT_EQ(errors.count(), 1u) << key;
		EXPECT_EQ(errors.last().error, std::string("Condition \"!p_dictionary.has(\"") + key + "\")\" is true. Returning: RenderingServer::SurfaceData()");
		EXPECT_EQ(out.primitive, RS::PRIMITIVE_MAX) << key;
		EXPECT_TRUE(out.vertex_data.is_empty()) << key;
		EXPECT_EQ(out.index_count, 0u) << key;
	}

	Dictionary no_data = d.duplicate();
	no_data.erase("index_data");
	RS::SurfaceData out = RS::_dict_to_surf(no_data);
	EXPECT_EQ(out.primitive, RS::PRIMITIVE_TRIANGLES);
	EXPECT_EQ(out.index_count, 0u);

	Dictionary bad_lod = d.duplicate();
	Dictionary lod_without_length;
	lod_without_length["index_data"] = PackedByteArray();
	Array lods = Array(d["lods"]).duplicate();
	lods.push_front(lod_without_length);
	bad_lod["lods"] = lods;
	{
		ErrorCapture errors;
		out = RS::_dict_to_surf(bad_lod);
		EXPECT_EQ(errors.last().error, "Condition \"!lod.has(\"edge_length\")\" is true. Continuing.");
	}
	EXPECT_EQ(out.lods.size(), 1);
}

// A primitive outside the enumeration is refused where it is read, so the
// record never holds it.
TEST(RenderingServerSurfaceDictionary, PrimitiveOutsideTheEnumerationIsRefused) {
	HeadlessRenderingServer rs;
	Dictionary d = RS::surface_data_to_dictionary(make_triangle(rs));
	for (int64_t primitive : { int64_t(-1), int64_t(RS::PRIMITIVE_MAX) + 1, int64_t(200), int64_t(1) << 40 }) {
		Dictionary bad = d.duplicate();
		bad["primitive"] = primitive;
		ErrorCapture errors;
		const RS::SurfaceData out = RS::_dict_to_surf(bad);
		EXPECT_EQ(out.primitive, RS::PRIMITIVE_MAX) << primitive;
		EXPECT_TRUE(out.vertex_data.is_empty()) << primitive;
		EXPECT_TRUE(errors.has_report(vformat("Surface primitive type %d is out of range.", primitive).utf8().get_data())) << primitive;

		RID mesh = rs->mesh_create();
		rs.rs->call("mesh_add_surface", mesh, bad);
		EXPECT_EQ(rs->mesh_get_surface_count(mesh), 0) << primitive;
		rs->free_rid(mesh);
	}
}

TEST(RenderingServerSurfaceDictionary, DamagedScriptSurfacesAreRefused) {
	HeadlessRenderingServer rs;
	Dictionary d = RS::surface_data_to_dictionary(make_triangle(rs));
	RID mesh = rs->mesh_create();

	Dictionary short_vertices = d.duplicate();
	PackedByteArray vertex_data = d["vertex_data"];
	vertex_data.resize(5);
	short_vertices["vertex_data"] = vertex_data;

	Dictionary big_count = d.duplicate();
	big_count["vertex_count"] = 1 << 20;

	Dictionary bad_index = d.duplicate();
	PackedByteArray index_data = d["index_data"];
	index_data.set(0, 200);
	bad_index["index_data"] = index_data;

	Dictionary bad_primitive = d.duplicate();
	bad_primitive["primitive"] = 77;

	for (const Dictionary &bad : { short_vertices, big_count, bad_index, bad_primitive }) {
		rs.rs->call("mesh_add_surface", mesh, bad);
	}
	EXPECT_EQ(rs->mesh_get_surface_count(mesh), 0);

	TypedArray<Dictionary> surfaces;
	surfaces.push_back(d);
	surfaces.push_back(bad_index);
	RID made = rs.rs->call("mesh_create_from_surfaces", surfaces);
	EXPECT_EQ(rs->mesh_get_surface_count(made), 1);
	rs->free_rid(made);
	rs->free_rid(mesh);
}

TEST(RenderingServerSurfaceUpgrade, OldInterleavedLayout) {
	// Three vertices with positions and normals, 16 bytes each.
	RS::SurfaceData sd;
	sd.primitive = RS::PRIMITIVE_TRIANGLES;
	sd.format = RS::ARRAY_FORMAT_VERTEX | RS::ARRAY_FORMAT_NORMAL;
	sd.vertex_count = 3;
	sd.vertex_data.resize(48);
	for (int j = 0; j < 3; j++) {
		for (int b = 0; b < 12; b++) {
			sd.vertex_data.write[j * 16 + b] = uint8_t(10 * j + 1);
		}
		for (int b = 12; b < 16; b++) {
			sd.vertex_data.write[j * 16 + b] = uint8_t(100 + j);
		}
	}
	RS::set_warn_on_surface_upgrade(false);
	ASSERT_EQ(RS::fix_surface_compatibility(sd), OK);
	RS::set_warn_on_surface_upgrade(true);
	EXPECT_EQ(sd.format & (uint64_t(RS::ARRAY_FLAG_FORMAT_VERSION_MASK) << RS::ARRAY_FLAG_FORMAT_VERSION_SHIFT), uint64_t(RS::ARRAY_FLAG_FORMAT_CURRENT_VERSION));
	for (int j = 0; j < 3; j++) {
		EXPECT_EQ(sd.vertex_data[j * 12], 10 * j + 1);
		EXPECT_EQ(sd.vertex_data[36 + j * 4], 100 + j);
	}

	// A version above the current one is refused and left alone.
	RS::SurfaceData future;
	future.format = RS::ARRAY_FORMAT_VERTEX | (2ULL << RS::ARRAY_FLAG_FORMAT_VERSION_SHIFT);
	EXPECT_NE(RS::fix_surface_compatibility(future), OK);
	EXPECT_EQ(future.format, RS::ARRAY_FORMAT_VERTEX | (2ULL << RS::ARRAY_FLAG_FORMAT_VERSION_SHIFT));

	// Blend shape blocks of a stride larger than the shape's own elements
	// are converted without reading past their ends.
	RS::SurfaceData padded;
	padded.format = RS::ARRAY_FORMAT_VERTEX;
	padded.vertex_count = 2;
	padded.vertex_data.resize(2 * 20);
	padded.blend_shape_data.resize(2 * 12);
	RS::set_warn_on_surface_upgrade(false);
	EXPECT_EQ(RS::fix_surface_compatibility(padded), OK);
	RS::set_warn_on_surface_upgrade(true);
	EXPECT_EQ(padded.blend_shape_data.size(), 24);
}

// The old layout's vertex count is bounded by its data: a vertex takes at
// least one byte, even when the format names no per-vertex element.
TEST(RenderingServerSurfaceUpgrade, VertexCountBeyondTheDataIsRefused) {
	struct Case {
		uint64_t format;
		uint32_t vertex_count;
		int bytes;
	};
	const Case cases[] = {
		{ 0, 1000, 1 },
		{ RS::ARRAY_FORMAT_COLOR, 0xFFFFFFFFu, 16 },
	};
	for (const Case &c : cases) {
		RS::SurfaceData sd;
		sd.primitive = RS::PRIMITIVE_POINTS;
		sd.format = c.format;
		sd.vertex_count = c.vertex_count;
		sd.vertex_data.resize(c.bytes);
		ErrorCapture errors;
		RS::set_warn_on_surface_upgrade(false);
		EXPECT_EQ(RS::fix_surface_compatibility(sd), ERR_INVALID_DATA) << c.vertex_count;
		RS::set_warn_on_surface_upgrade(true);
		EXPECT_TRUE(errors.has_report("Surface vertex count is larger than its vertex data.")) << c.vertex_count;
	}
}

TEST(RenderingServerTestResources, TextureCubeAndSphere) {
	HeadlessRenderingServer rs;
	RID texture = rs->get_test_texture();
	EXPECT_EQ(rs->get_test_texture(), texture);
	Ref<Image> image = rs->texture_2d_get(texture);
	ASSERT_TRUE(image.is_valid());
	EXPECT_EQ(image->get_pixel(0, 0), Color(0, 1, 0));
	EXPECT_EQ(image->get_pixel(10, 20), Color(240 / 255.0f, 10 / 255.0f, 20 / 255.0f));
	EXPECT_EQ(image->get_pixel(33, 40), Color(40 / 255.0f, 219 / 255.0f, 33 / 255.0f));

	RID white = rs->get_white_texture();
	EXPECT_EQ(rs->get_white_texture(), white);

	RID cube = rs->get_test_cube();
	RS::SurfaceData cube_surface = rs->mesh_get_surface(cube, 0);
	EXPECT_EQ(cube_surface.vertex_count, 36u);
	EXPECT_EQ(cube_surface.index_count, 36u);
	Array cube_arrays = rs->mesh_surface_get_arrays(cube, 0);
	PackedVector3Array cube_positions = cube_arrays[RS::ARRAY_VERTEX];
	EXPECT_EQ(cube_positions[0].x, 1);
	PackedVector3Array cube_normals = cube_arrays[RS::ARRAY_NORMAL];
	EXPECT_GT(cube_normals[0].dot(Vector3(1, 0, 0)), 0.9999);
	EXPECT_GT(cube_normals[18].dot(Vector3(-1, 0, 0)), 0.9999);

	RID sphere = rs->make_sphere_mesh(2, 3, 1);
	Array sphere_arrays = rs->mesh_surface_get_arrays(sphere, 0);
	PackedVector3Array points = sphere_arrays[RS::ARRAY_VERTEX];
	ASSERT_EQ(points.size(), 36);
	for (const Vector3 &p : points) {
		EXPECT_NEAR(p.length(), 1.0, 0.0001);
	}
	rs->free_rid(sphere);
}

TEST(RenderingServerSplash, StretchModes) {
	struct Case {
		RS::SplashStretchMode mode;
		Size2 image, window;
		Rect2 expected;
	};
	const Case cases[] = {
		{ RS::SPLASH_STRETCH_MODE_COVER, Size2(100, 100), Size2(200, 100), Rect2(0, -50, 200, 200) },
		{ RS::SPLASH_STRETCH_MODE_KEEP, Size2(100, 100), Size2(200, 100), Rect2(50, 0, 100, 100) },
		{ RS::SPLASH_STRETCH_MODE_DISABLED, Size2(50, 30), Size2(101, 100), Rect2(25, 35, 50, 30) },
		{ RS::SPLASH_STRETCH_MODE_IGNORE, Size2(50, 30), Size2(101, 100), Rect2(0, 0, 101, 100) },
		// Empty sizes give a rectangle, never a division by zero.
		{ RS::SPLASH_STRETCH_MODE_KEEP_WIDTH, Size2(0, 0), Size2(100, 100), Rect2(0, 50, 100, 0) },
		{ RS::SPLASH_STRETCH_MODE_KEEP_HEIGHT, Size2(0, 0), Size2(100, 100), Rect2(50, 0, 0, 100) },
		{ RS::SPLASH_STRETCH_MODE_COVER, Size2(10, 0), Size2(0, 0), Rect2(0, 0, 0, 0) },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(RS::get_splash_stretched_screen_rect(c.image, c.window, c.mode), c.expected) << int(c.mode);
	}
}

} // namespace
