#include "tests/servers/rendering/headless_rendering_server.h"

#include "core/math/math_funcs.h"

#include <gtest/gtest.h>

namespace {

using RS = RenderingServer;

Array empty_arrays() {
	Array arrays;
	arrays.resize(RS::ARRAY_MAX);
	return arrays;
}

PackedVector3Array quad_positions() {
	return PackedVector3Array({ Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(1, 2, 0), Vector3(0, 2, -3) });
}

TEST(RenderingServerSurfaceFormat, StridesAndOffsets) {
	HeadlessRenderingServer rs;
	struct Case {
		uint64_t format;
		int vertex_count;
		uint32_t vertex, normal, attribute, skin;
		int array;
		uint32_t offset;
	};
	const uint64_t plain = RS::ARRAY_FORMAT_VERTEX | RS::ARRAY_FORMAT_NORMAL | RS::ARRAY_FORMAT_TANGENT | RS::ARRAY_FORMAT_COLOR | RS::ARRAY_FORMAT_TEX_UV;
	const uint64_t compressed = plain | RS::ARRAY_FLAG_COMPRESS_ATTRIBUTES;
	const uint64_t custom = RS::ARRAY_FORMAT_VERTEX | RS::ARRAY_FORMAT_COLOR | RS::ARRAY_FORMAT_TEX_UV | RS::ARRAY_FORMAT_CUSTOM0 | (uint64_t(RS::ARRAY_CUSTOM_RGB_FLOAT) << RS::ARRAY_FORMAT_CUSTOM0_SHIFT);
	const uint64_t skin8 = RS::ARRAY_FORMAT_VERTEX | RS::ARRAY_FORMAT_BONES | RS::ARRAY_FORMAT_WEIGHTS | RS::ARRAY_FLAG_USE_8_BONE_WEIGHTS;
	const uint64_t skin4 = RS::ARRAY_FORMAT_VERTEX | RS::ARRAY_FORMAT_BONES | RS::ARRAY_FORMAT_WEIGHTS;
	const Case cases[] = {
		{ plain, 10, 12, 8, 12, 0, RS::ARRAY_NORMAL, 120 },
		{ plain, 10, 12, 8, 12, 0, RS::ARRAY_TANGENT, 124 },
		{ plain, 10, 12, 8, 12, 0, RS::ARRAY_TEX_UV, 4 },
		{ compressed, 10, 8, 4, 8, 0, RS::ARRAY_TANGENT, 84 },
		{ RS::ARRAY_FORMAT_VERTEX | RS::ARRAY_FLAG_USE_2D_VERTICES, 3, 8, 0, 0, 0, RS::ARRAY_VERTEX, 0 },
		{ RS::ARRAY_FORMAT_VERTEX | RS::ARRAY_FLAG_USE_2D_VERTICES | RS::ARRAY_FLAG_COMPRESS_ATTRIBUTES, 3, 8, 0, 0, 0, RS::ARRAY_VERTEX, 0 },
		{ custom, 3, 12, 0, 24, 0, RS::ARRAY_CUSTOM0, 12 },
		{ skin8, 3, 12, 0, 0, 32, RS::ARRAY_WEIGHTS, 16 },
		{ skin4, 3, 12, 0, 0, 16, RS::ARRAY_WEIGHTS, 8 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.format);
		EXPECT_EQ(rs->mesh_surface_get_format_vertex_stride(c.format, c.vertex_count), c.vertex);
		EXPECT_EQ(rs->mesh_surface_get_format_normal_tangent_stride(c.format, c.vertex_count), c.normal);
		EXPECT_EQ(rs->mesh_surface_get_format_attribute_stride(c.format, c.vertex_count), c.attribute);
		EXPECT_EQ(rs->mesh_surface_get_format_skin_stride(c.format, c.vertex_count), c.skin);
		EXPECT_EQ(rs->mesh_surface_get_format_offset(c.format, c.vertex_count, c.array), c.offset);
	}
	EXPECT_EQ(rs->mesh_surface_get_format_offset(plain, 10, 13), 0u);

	const uint64_t indexed = RS::ARRAY_FORMAT_VERTEX | RS::ARRAY_FORMAT_INDEX;
	EXPECT_EQ(rs->mesh_surface_get_format_index_stride(indexed, 65536), 2u);
	EXPECT_EQ(rs->mesh_surface_get_format_index_stride(indexed, 65537), 4u);
	EXPECT_EQ(rs->mesh_surface_get_format_index_stride(indexed, 0), 4u);
	EXPECT_EQ(rs->mesh_surface_get_format_index_stride(RS::ARRAY_FORMAT_VERTEX, 10), 0u);
}

TEST(RenderingServerSurfaceFormat, NormalAndTangentEncodings) {
	HeadlessRenderingServer rs;
	struct Case {
		Vector3 normal;
		uint16_t u, v;
	};
	const Case cases[] = {
		{ Vector3(0, 0, -1), 65535, 65535 },
		{ Vector3(0, 0, 1), 32767, 32767 },
	};
	for (const Case &c : cases) {
		Array arrays = empty_arrays();
		arrays[RS::ARRAY_VERTEX] = PackedVector3Array({ Vector3() });
		arrays[RS::ARRAY_NORMAL] = PackedVector3Array({ c.normal });
		RS::SurfaceData sd;
		ASSERT_EQ(rs->mesh_create_surface_data_from_arrays(&sd, RS::PRIMITIVE_POINTS, arrays), OK);
		// Normals without tangents: tangents are generated.
		EXPECT_TRUE(sd.format & RS::ARRAY_FORMAT_TANGENT);
		ASSERT_EQ(sd.vertex_data.size(), 12 + 8);
		uint16_t pair[2];
		memcpy(pair, sd.vertex_data.ptr() + 12, 4);
		EXPECT_EQ(pair[0], c.u);
		EXPECT_EQ(pair[1], c.v);
		Array back = rs->mesh_create_arrays_from_surface_data(sd);
		PackedFloat32Array tangents = back[RS::ARRAY_TANGENT];
		ASSERT_EQ(tangents.size(), 4);
		EXPECT_EQ(tangents[3], 1.0f);
	}
}

// Arrays of several kinds, built into a surface and read back.
struct RoundTripCase {
	const char *name;
	uint64_t compress_format;
	bool normals, tangents, colors, uvs, uv2s, bones8, indices_wide;
	int custom_format;
};

class RenderingServerSurfaceRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RenderingServerSurfaceRoundTrip, BuildThenRead) {
	const RoundTripCase &c = GetParam();
	HeadlessRenderingServer rs;

	const int vertex_count = c.indices_wide ? 70000 : 4;
	PackedVector3Array positions;
	PackedVector3Array normals;
	PackedFloat32Array tangents;
	PackedColorArray colors;
	PackedVector2Array uvs, uv2s;
	PackedInt32Array bones;
	PackedFloat32Array weights;
	const int influences = c.bones8 ? 8 : 4;
	for (int i = 0; i < vertex_count; i++) {
		positions.push_back(Vector3(i % 7, (i % 5) * 0.5, -(i % 3)));
		Vector3 n = Vector3(i % 3 - 1, 1, (i % 2) * 0.5).normalized();
		normals.push_back(n);
		Vector3 t = n.cross(Vector3(0, 0, 1)).normalized();
		if (t.is_zero_approx()) {
			t = Vector3(1, 0, 0);
		}
		tangents.push_back(t.x);
		tangents.push_back(t.y);
		tangents.push_back(t.z);
		tangents.push_back(i % 2 ? -1.0f : 1.0f);
		colors.push_back(Color((i % 4) / 4.0, 0.5, 1.0, 0.25));
		uvs.push_back(Vector2((i % 4) * 0.25, 0.5));
		uv2s.push_back(Vector2(-3 + (i % 2), 0.5));
		for (int k = 0; k < influences; k++) {
			bones.push_back((i + k) % 5);
			weights.push_back(k == 0 ? 1.0f : 0.0f);
		}
	}

	Array arrays = empty_arrays();
	arrays[RS::ARRAY_VERTEX] = positions;
	if (c.normals) {
		arrays[RS::ARRAY_NORMAL] = normals;
	}
	if (c.tangents) {
		arrays[RS::ARRAY_TANGENT] = tangents;
	}
	if (c.colors) {
		arrays[RS::ARRAY_COLOR] = colors;
	}
	if (c.uvs) {
		arrays[RS::ARRAY_TEX_UV] = uvs;
	}
	if (c.uv2s) {
		arrays[RS::ARRAY_TEX_UV2] = uv2s;
	}
	if (c.bones8 || c.custom_format < 0) {
		arrays[RS::ARRAY_BONES] = bones;
		arrays[RS::ARRAY_WEIGHTS] = weights;
	}
	uint64_t compress = c.compress_format;
	if (c.custom_format >= 0) {
		compress |= uint64_t(c.custom_format) << RS::ARRAY_FORMAT_CUSTOM1_SHIFT;
		if (c.custom_format <= RS::ARRAY_CUSTOM_RGBA_HALF) {
			PackedByteArray bytes;
			const int s = c.custom_format == RS::ARRAY_CUSTOM_RGBA_HALF ? 8 : 4;
			for (int i = 0; i < vertex_count * s; i++) {
				bytes.push_back(uint8_t(i * 7));
			}
			arrays[RS::ARRAY_CUSTOM1] = bytes;
		} else {
			PackedFloat32Array floats;
			const int s = c.custom_format - RS::ARRAY_CUSTOM_R_FLOAT + 1;
			for (int i = 0; i < vertex_count * s; i++) {
				floats.push_back(i * 0.125f);
			}
			arrays[RS::ARRAY_CUSTOM1] = floats;
		}
	}
	PackedInt32Array indices;
	for (int i = 0; i < 6; i++) {
		indices.push_back(c.indices_wide ? 69999 - i : i % vertex_count);
	}
	arrays[RS::ARRAY_INDEX] = indices;

	RS::SurfaceData sd;
	ASSERT_EQ(rs->mesh_create_surface_data_from_arrays(&sd, RS::PRIMITIVE_TRIANGLES, arrays, Array(), Dictionary(), compress), OK);
	EXPECT_EQ(sd.vertex_count, uint32_t(vertex_count));
	EXPECT_EQ(sd.index_count, 6u);
	EXPECT_EQ(sd.format & RS::ARRAY_FLAG_FORMAT_VERSION_MASK << RS::ARRAY_FLAG_FORMAT_VERSION_SHIFT, uint64_t(RS::ARRAY_FLAG_FORMAT_CURRENT_VERSION));
	EXPECT_EQ(sd.index_data.size(), 6 * (c.indices_wide ? 4 : 2));
	EXPECT_EQ(rs.rs->surface_data_check(sd), OK);

	Array back = rs->mesh_create_arrays_from_surface_data(sd);
	ASSERT_EQ(back.size(), int(RS::ARRAY_MAX));
	for (int i = 0; i < RS::ARRAY_MAX; i++) {
		EXPECT_EQ(back[i].get_type() != Variant::NIL, bool(sd.format & (1ULL << i))) << i;
	}

	const bool compressed = sd.format & RS::ARRAY_FLAG_COMPRESS_ATTRIBUTES;
	// Compressed positions come back within a 16-bit step of the box.
	const float pos_tolerance = compressed ? 7.0f / 65535.0f * 2 : 0.0f;
	PackedVector3Array positions_back = back[RS::ARRAY_VERTEX];
	ASSERT_EQ(positions_back.size(), vertex_count);
	for (int i = 0; i < vertex_count; i += MAX(1, vertex_count / 50)) {
		EXPECT_NEAR(positions_back[i].x, positions[i].x, pos_tolerance);
		EXPECT_NEAR(positions_back[i].y, positions[i].y, pos_tolerance);
		EXPECT_NEAR(positions_back[i].z, positions[i].z, pos_tolerance);
	}
	if (c.normals) {
		PackedVector3Array normals_back = back[RS::ARRAY_NORMAL];
		ASSERT_EQ(normals_back.size(), vertex_count);
		for (int i = 0; i < vertex_count; i += MAX(1, vertex_count / 50)) {
			EXPECT_NEAR(normals_back[i].dot(normals[i]), 1.0, 0.001) << i;
		}
		PackedFloat32Array tangents_back = back[RS::ARRAY_TANGENT];
		ASSERT_EQ(tangents_back.size(), vertex_count * 4);
		if (c.tangents) {
			for (int i = 0; i < vertex_count; i += MAX(1, vertex_count / 50)) {
				EXPECT_EQ(tangents_back[i * 4 + 3], tangents[i * 4 + 3]) << i;
				if (!compressed) {
					Vector3 t(tangents[i * 4], tangents[i * 4 + 1], tangents[i * 4 + 2]);
					Vector3 tb(tangents_back[i * 4], tangents_back[i * 4 + 1], tangents_back[i * 4 + 2]);
					EXPECT_NEAR(t.dot(tb), 1.0, 0.001) << i;
				}
			}
		}
	}
	if (c.colors) {
		PackedColorArray colors_back = back[RS::ARRAY_COLOR];
		for (int i = 0; i < MIN(vertex_count, 8); i++) {
			EXPECT_NEAR(colors_back[i].r, colors[i].r, 1.0 / 255.0);
			EXPECT_NEAR(colors_back[i].a, colors[i].a, 1.0 / 255.0);
		}
	}
	if (c.uvs || c.uv2s) {
		const float tolerance = compressed ? 8.0f / 65535.0f : 0.0f;
		for (int slot : { int(RS::ARRAY_TEX_UV), int(RS::ARRAY_TEX_UV2) }) {
			if (back[slot].get_type() == Variant::NIL) {
				continue;
			}
			PackedVector2Array given = slot == RS::ARRAY_TEX_UV ? uvs : uv2s;
			PackedVector2Array got = back[slot];
			for (int i = 0; i < MIN(vertex_count, 8); i++) {
				EXPECT_NEAR(got[i].x, given[i].x, tolerance) << slot;
				EXPECT_NEAR(got[i].y, given[i].y, tolerance) << slot;
			}
		}
	}
	if (c.custom_format >= 0) {
		if (c.custom_format <= RS::ARRAY_CUSTOM_RGBA_HALF) {
			PackedByteArray got = back[RS::ARRAY_CUSTOM1];
			PackedByteArray given = arrays[RS::ARRAY_CUSTOM1];
			EXPECT_EQ(got, given);
		} else {
			PackedFloat32Array got = back[RS::ARRAY_CUSTOM1];
			PackedFloat32Array given = arrays[RS::ARRAY_CUSTOM1];
			EXPECT_EQ(got, given);
		}
	}
	if (sd.format & RS::ARRAY_FORMAT_BONES) {
		PackedInt32Array bones_back = back[RS::ARRAY_BONES];
		PackedFloat32Array weights_back = back[RS::ARRAY_WEIGHTS];
		EXPECT_EQ(bones_back, bones);
		EXPECT_EQ(weights_back, weights);
		EXPECT_EQ(bool(sd.format & RS::ARRAY_FLAG_USE_8_BONE_WEIGHTS), c.bones8);
		EXPECT_EQ(sd.bone_aabbs.size(), 5);
	}
	PackedInt32Array indices_back = back[RS::ARRAY_INDEX];
	EXPECT_EQ(indices_back, indices);
}

INSTANTIATE_TEST_SUITE_P(Layouts, RenderingServerSurfaceRoundTrip,
		testing::Values(
				RoundTripCase{ "Plain", 0, true, true, true, true, true, false, false, -1 },
				RoundTripCase{ "GeneratedTangents", 0, true, false, false, true, false, false, false, 0 },
				RoundTripCase{ "Compressed", RS::ARRAY_FLAG_COMPRESS_ATTRIBUTES, true, true, true, true, true, false, false, 1 },
				RoundTripCase{ "CompressedNoNormals", RS::ARRAY_FLAG_COMPRESS_ATTRIBUTES, false, false, false, true, false, false, false, 2 },
				RoundTripCase{ "CustomRgbaHalf", 0, false, false, false, false, false, false, false, 3 },
				RoundTripCase{ "CustomRFloat", 0, false, false, false, false, false, false, false, 4 },
				RoundTripCase{ "CustomRgFloat", 0, false, false, true, false, false, false, false, 5 },
				RoundTripCase{ "CustomRgbFloat", 0, false, false, false, true, false, false, false, 6 },
				RoundTripCase{ "CustomRgbaFloat", RS::ARRAY_FLAG_USE_DYNAMIC_UPDATE, false, false, false, false, false, false, false, 7 },
				RoundTripCase{ "EightBones", 0, false, false, false, false, false, true, false, 0 },
				RoundTripCase{ "WideIndices", 0, true, true, false, false, false, false, true, -1 }),
		[](const testing::TestParamInfo<RoundTripCase> &p_info) { return std::string(p_info.param.name); });

TEST(RenderingServerSurfaceBuild, TwoDimensionalPositions) {
	HeadlessRenderingServer rs;
	Array arrays = empty_arrays();
	arrays[RS::ARRAY_VERTEX] = PackedVector2Array({ Vector2(1, 2), Vector2(3, -1) });
	RS::SurfaceData sd;
	ASSERT_EQ(rs->mesh_create_surface_data_from_arrays(&sd, RS::PRIMITIVE_LINES, arrays), OK);
	EXPECT_TRUE(sd.format & RS::ARRAY_FLAG_USE_2D_VERTICES);
	EXPECT_EQ(sd.vertex_data.size(), 16);
	EXPECT_EQ(sd.aabb.position, Vector3(1, -1, 0));
	// The box starts at the first point with the least size and grows.
	EXPECT_NEAR(sd.aabb.size.x, 2, 0.0001);
	EXPECT_NEAR(sd.aabb.size.y, 3, 0.0001);
	EXPECT_EQ(sd.aabb.size.z, 0);
	PackedVector2Array back = rs->mesh_create_arrays_from_surface_data(sd)[RS::ARRAY_VERTEX];
	EXPECT_EQ(back, PackedVector2Array({ Vector2(1, 2), Vector2(3, -1) }));
}

TEST(RenderingServerSurfaceBuild, SinglePointBoxAndUvScale) {
	HeadlessRenderingServer rs;
	Array arrays = empty_arrays();
	arrays[RS::ARRAY_VERTEX] = PackedVector3Array({ Vector3(1, 2, 3) });
	arrays[RS::ARRAY_TEX_UV] = PackedVector2Array({ Vector2(-3, 0.5) });
	RS::SurfaceData sd;
	ASSERT_EQ(rs->mesh_create_surface_data_from_arrays(&sd, RS::PRIMITIVE_POINTS, arrays, Array(), Dictionary(), RS::ARRAY_FLAG_COMPRESS_ATTRIBUTES), OK);
	EXPECT_EQ(sd.aabb.position, Vector3(1, 2, 3));
	EXPECT_TRUE(sd.aabb.size.is_equal_approx(Vector3(0.00001, 0.00001, 0.00001)));
	EXPECT_FLOAT_EQ(sd.uv_scale.x, 6);
	EXPECT_FLOAT_EQ(sd.uv_scale.y, 1);

	arrays[RS::ARRAY_TEX_UV] = PackedVector2Array({ Vector2(0.25, 1) });
	ASSERT_EQ(rs->mesh_create_surface_data_from_arrays(&sd, RS::PRIMITIVE_POINTS, arrays, Array(), Dictionary(), RS::ARRAY_FLAG_COMPRESS_ATTRIBUTES), OK);
	EXPECT_TRUE(sd.uv_scale.is_zero_approx());
}

TEST(RenderingServerSurfaceBuild, Refusals) {
	HeadlessRenderingServer rs;
	RS::SurfaceData sd;
	sd.vertex_count = 77;

	Array short_list;
	short_list.resize(12);
	EXPECT_EQ(rs->mesh_create_surface_data_from_arrays(&sd, RS::PRIMITIVE_POINTS, short_list), ERR_INVALID_PARAMETER);
	Array arrays = empty_arrays();
	arrays[RS::ARRAY_VERTEX] = quad_positions();
	EXPECT_EQ(rs->mesh_create_surface_data_from_arrays(&sd, RS::PrimitiveType(5), arrays), ERR_INVALID_PARAMETER);

	Array empty = empty_arrays();
	empty[RS::ARRAY_VERTEX] = PackedVector3Array();
	EXPECT_EQ(rs->mesh_create_surface_data_from_arrays(&sd, RS::PRIMITIVE_POINTS, empty), ERR_INVALID_DATA);

	Array wrong = empty_arrays();
	wrong[RS::ARRAY_VERTEX] = PackedFloat32Array({ 1, 2, 3 });
	EXPECT_EQ(rs->mesh_create_surface_data_from_arrays(&sd, RS::PRIMITIVE_POINTS, wrong), ERR_INVALID_DATA);

	// A colour list shorter than the positions.
	Array short_colors = arrays.duplicate();
	short_colors[RS::ARRAY_COLOR] = PackedColorArray({ Color() });
	EXPECT_EQ(rs->mesh_create_surface_data_from_arrays(&sd, RS::PRIMITIVE_POINTS, short_colors), ERR_INVALID_DATA);

	// Blend shapes carry only positions, normals and tangents.
	Array shape = empty_arrays();
	shape[RS::ARRAY_VERTEX] = quad_positions();
	shape[RS::ARRAY_COLOR] = PackedColorArray({ Color(), Color(), Color(), Color() });
	EXPECT_EQ(rs->mesh_create_surface_data_from_arrays(&sd, RS::PRIMITIVE_POINTS, arrays, Array({ shape })), ERR_INVALID_PARAMETER);

	// A bone index of -1 with a weight is refused.
	Array skinned = arrays.duplicate();
	skinned[RS::ARRAY_BONES] = PackedInt32Array({ -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 });
	skinned[RS::ARRAY_WEIGHTS] = PackedFloat32Array({ 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0 });
	EXPECT_EQ(rs->mesh_create_surface_data_from_arrays(&sd, RS::PRIMITIVE_POINTS, skinned), ERR_INVALID_DATA);

	// An index list that is present but empty.
	Array no_indices = arrays.duplicate();
	no_indices[RS::ARRAY_INDEX] = PackedInt32Array();
	EXPECT_EQ(rs->mesh_create_surface_data_from_arrays(&sd, RS::PRIMITIVE_POINTS, no_indices), ERR_INVALID_DATA);

	// Refusals leave the record untouched.
	EXPECT_EQ(sd.vertex_count, 77u);
}

TEST(RenderingServerSurfaceBuild, BlendShapesAndLevelsOfDetail) {
	HeadlessRenderingServer rs;
	Array arrays = empty_arrays();
	arrays[RS::ARRAY_VERTEX] = quad_positions();
	arrays[RS::ARRAY_INDEX] = PackedInt32Array({ 0, 1, 2, 2, 3, 0 });
	Array shape = empty_arrays();
	PackedVector3Array moved = quad_positions();
	moved.set(0, Vector3(0, 10, 0));
	shape[RS::ARRAY_VERTEX] = moved;

	Dictionary lods;
	lods[0.5] = PackedInt32Array({ 0, 1, 2 });
	lods[0.25] = PackedInt32Array({ 2, 3, 0 });
	lods[0.0] = PackedInt32Array({ 0, 1, 2 });
	lods[1.0] = PackedInt32Array({ 0, 1, 2, 2, 3, 0 });

	RID mesh = rs->mesh_create();
	rs.rs->mesh_set_blend_shape_count(mesh, 1);
	rs->mesh_add_surface_from_arrays(mesh, RS::PRIMITIVE_TRIANGLES, arrays, Array({ shape }), lods);
	RS::SurfaceData sd = rs->mesh_get_surface(mesh, 0);
	ASSERT_EQ(sd.lods.size(), 2);
	EXPECT_FLOAT_EQ(sd.lods[0].edge_length, 0.25);
	EXPECT_FLOAT_EQ(sd.lods[1].edge_length, 0.5);
	// The shape's box is merged into the surface's.
	EXPECT_FLOAT_EQ(sd.aabb.size.y, 10);

	Dictionary lods_back = rs.rs->mesh_surface_get_lods(mesh, 0);
	EXPECT_EQ(PackedInt32Array(lods_back[0.25]), PackedInt32Array({ 2, 3, 0 }));

	TypedArray<Array> shapes = rs->mesh_surface_get_blend_shape_arrays(mesh, 0);
	ASSERT_EQ(shapes.size(), 1);
	PackedVector3Array shape_back = Array(shapes[0])[RS::ARRAY_VERTEX];
	EXPECT_EQ(shape_back, moved);

	// Shape data one byte longer than a whole number of shapes is refused.
	sd.blend_shape_data.push_back(0);
	RID broken = rs->mesh_create();
	rs->mesh_add_surface(broken, sd);
	EXPECT_EQ(rs->mesh_surface_get_blend_shape_arrays(broken, 0).size(), 0);
	rs->free_rid(broken);
	rs->free_rid(mesh);
}

TEST(RenderingServerSurfaceRead, DamagedDataIsRefusedNotRead) {
	HeadlessRenderingServer rs;
	Array arrays = empty_arrays();
	arrays[RS::ARRAY_VERTEX] = quad_positions();
	arrays[RS::ARRAY_COLOR] = PackedColorArray({ Color(), Color(), Color(), Color() });
	arrays[RS::ARRAY_INDEX] = PackedInt32Array({ 0, 1, 2, 2, 3, 0 });
	RS::SurfaceData good;
	ASSERT_EQ(rs->mesh_create_surface_data_from_arrays(&good, RS::PRIMITIVE_TRIANGLES, arrays), OK);

	struct Damage {
		const char *what;
		void (*apply)(RS::SurfaceData &);
	};
	const Damage damages[] = {
		{ "short vertex data", [](RS::SurfaceData &sd) { sd.vertex_data.resize(sd.vertex_data.size() - 1); } },
		{ "short attribute data", [](RS::SurfaceData &sd) { sd.attribute_data.resize(2); } },
		{ "short index data", [](RS::SurfaceData &sd) { sd.index_data.resize(3); } },
		{ "more vertices than data", [](RS::SurfaceData &sd) { sd.vertex_count = 1000000; } },
		{ "huge vertex count", [](RS::SurfaceData &sd) { sd.vertex_count = 0xFFFFFFFF; } },
		{ "more indices than data", [](RS::SurfaceData &sd) { sd.index_count = 100; } },
		{ "skin bits without skin data", [](RS::SurfaceData &sd) { sd.format |= RS::ARRAY_FORMAT_BONES; } },
	};
	for (const Damage &d : damages) {
		SCOPED_TRACE(d.what);
		RS::SurfaceData sd = good;
		d.apply(sd);
		EXPECT_NE(rs.rs->surface_data_check(sd), OK);
		Array back = rs->mesh_create_arrays_from_surface_data(sd);
		EXPECT_TRUE(back.is_empty());
	}

	RS::SurfaceData bad_index = good;
	bad_index.index_data.write[0] = 9;
	EXPECT_NE(rs.rs->surface_data_check(bad_index), OK);
	EXPECT_EQ(rs.rs->surface_data_check(bad_index, false), OK);
	EXPECT_EQ(rs.rs->surface_data_check(good), OK);
}

} // namespace
