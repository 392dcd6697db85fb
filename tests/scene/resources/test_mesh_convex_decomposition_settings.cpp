#include "scene/resources/mesh.h"
#include "tests/scene/main/scene_test_common.h"

#include <gtest/gtest.h>

namespace {

class ConvexSettingsTest : public ::testing::Test {
protected:
	Ref<MeshConvexDecompositionSettings> s;
	void SetUp() override {
		ensure_scene_test_env();
		s.instantiate();
	}
};

TEST_F(ConvexSettingsTest, Defaults) {
	EXPECT_EQ(s->get_mode(), MeshConvexDecompositionSettings::CONVEX_DECOMPOSITION_MODE_VOXEL);
	EXPECT_FLOAT_EQ(s->get_max_concavity(), 1.0f);
	EXPECT_FLOAT_EQ(s->get_symmetry_planes_clipping_bias(), 0.05f);
	EXPECT_FLOAT_EQ(s->get_revolution_axes_clipping_bias(), 0.05f);
	EXPECT_FLOAT_EQ(s->get_min_volume_per_convex_hull(), 0.0001f);
	EXPECT_EQ(s->get_resolution(), 10000u);
	EXPECT_EQ(s->get_max_num_vertices_per_convex_hull(), 32u);
	EXPECT_EQ(s->get_plane_downsampling(), 4u);
	EXPECT_EQ(s->get_convex_hull_downsampling(), 4u);
	EXPECT_FALSE(s->get_normalize_mesh());
	EXPECT_TRUE(s->get_convex_hull_approximation());
	EXPECT_EQ(s->get_max_convex_hulls(), 1u);
	EXPECT_TRUE(s->get_project_hull_vertices());
}

TEST_F(ConvexSettingsTest, SettersClampThroughTheScriptInterface) {
	struct Case {
		const char *property;
		Variant value;
		Variant stored;
	};
	const Case cases[] = {
		{ "resolution", 500, 10000 },
		{ "resolution", 250000, 100000 },
		{ "max_num_vertices_per_convex_hull", 2, 4 },
		{ "max_num_vertices_per_convex_hull", 5000, 1024 },
		{ "plane_downsampling", 0, 1 },
		{ "plane_downsampling", -5, 16 },
		{ "convex_hull_downsampling", 17, 16 },
		{ "max_convex_hulls", 0, 1 },
		{ "max_convex_hulls", 40, 32 },
		{ "max_concavity", 0.0, 0.001f },
		{ "min_volume_per_convex_hull", 0.5, 0.01f },
		{ "symmetry_planes_clipping_bias", -1.0, 0.0f },
		{ "revolution_axes_clipping_bias", 0.5, 0.5f },
		{ "mode", 5, 5 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.property);
		s->set(c.property, c.value);
		const Variant stored = s->get(c.property);
		if (stored.get_type() == Variant::FLOAT) {
			EXPECT_FLOAT_EQ(float(stored), float(c.stored));
		} else {
			EXPECT_EQ(int64_t(stored), int64_t(c.stored));
		}
	}
}

} // namespace
