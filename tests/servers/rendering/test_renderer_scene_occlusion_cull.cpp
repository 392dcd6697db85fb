#include "servers/rendering/renderer_scene_occlusion_cull.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

class TestHZBuffer : public RendererSceneOcclusionCull::HZBuffer {
public:
	float *level(uint32_t p_level) { return mips[p_level]; }
};

TEST(HZBuffer, LevelsHalveDownToOneTexel) {
	TestHZBuffer buffer;
	EXPECT_TRUE(buffer.is_empty());
	EXPECT_EQ(buffer.get_occlusion_buffer_size(), Size2i());

	buffer.resize(Size2i(8, 4));
	ASSERT_EQ(buffer.get_level_count(), 4u);
	EXPECT_EQ(buffer.get_level_size(1), Size2i(4, 2));
	EXPECT_EQ(buffer.get_level_size(3), Size2i(1, 1));
	EXPECT_EQ(buffer.get_data_size(), 43u);
	for (uint32_t l = 0; l < 4; l++) {
		EXPECT_EQ(buffer.get_level(l)[0], FLT_MAX);
	}

	// Each level holds the largest depth of the texels it covers.
	for (int i = 0; i < 32; i++) {
		buffer.level(0)[i] = float(i % 7);
	}
	buffer.update_mips();
	EXPECT_EQ(buffer.get_level(3)[0], 6.0f);

	// A copy points at its own data.
	TestHZBuffer copy;
	static_cast<RendererSceneOcclusionCull::HZBuffer &>(copy) = buffer;
	EXPECT_NE(copy.get_level(1), buffer.get_level(1));
	EXPECT_EQ(copy.get_level(1)[0], buffer.get_level(1)[0]);

	buffer.resize(Size2i(1, 1));
	EXPECT_EQ(buffer.get_level_count(), 2u);
	buffer.resize(Size2i());
	EXPECT_TRUE(buffer.is_empty());
}

TEST(RendererSceneOcclusionCull, BaseCullsNothing) {
	RendererSceneOcclusionCull cull;
	EXPECT_EQ(RendererSceneOcclusionCull::get_singleton(), &cull);
	EXPECT_EQ(cull.buffer_get_ptr(RID::from_uint64(5)), nullptr);
	EXPECT_FALSE(cull.occluder_allocate().is_valid());
	cull.add_buffer(RID());
	cull.buffer_set_size(RID(), Vector2i(4, 4));
}

} // namespace
