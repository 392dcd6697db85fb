#include "headless_rendering_server.h"

#include <gtest/gtest.h>

TEST(RenderingServerGlobalShaderTypes, EveryParameterTypeMapsToItsShaderType) {
	using SL = ShaderLanguage;
	const SL::DataType expected[RS::GLOBAL_VAR_TYPE_MAX] = {
		SL::TYPE_BOOL, SL::TYPE_BVEC2, SL::TYPE_BVEC3, SL::TYPE_BVEC4,
		SL::TYPE_INT, SL::TYPE_IVEC2, SL::TYPE_IVEC3, SL::TYPE_IVEC4,
		SL::TYPE_IVEC4, SL::TYPE_UINT, SL::TYPE_UVEC2, SL::TYPE_UVEC3,
		SL::TYPE_UVEC4, SL::TYPE_FLOAT, SL::TYPE_VEC2, SL::TYPE_VEC3,
		SL::TYPE_VEC4, SL::TYPE_VEC4, SL::TYPE_VEC4, SL::TYPE_MAT2,
		SL::TYPE_MAT3, SL::TYPE_MAT4, SL::TYPE_MAT3, SL::TYPE_MAT4,
		SL::TYPE_SAMPLER2D, SL::TYPE_SAMPLER2DARRAY, SL::TYPE_SAMPLER3D, SL::TYPE_SAMPLERCUBE,
		SL::TYPE_SAMPLEREXT
	};
	for (int i = 0; i < RS::GLOBAL_VAR_TYPE_MAX; i++) {
		EXPECT_EQ(RS::global_shader_uniform_type_get_shader_datatype(RS::GlobalShaderParameterType(i)), expected[i]) << i;
	}
	// Spot checks against the language's own numbering.
	EXPECT_EQ(int(SL::TYPE_SAMPLEREXT), 31);
	EXPECT_EQ(int(SL::TYPE_MAX), 33);
	EXPECT_EQ(RS::global_shader_uniform_type_get_shader_datatype(RS::GLOBAL_VAR_TYPE_MAX), SL::TYPE_MAX);
	EXPECT_EQ(RS::global_shader_uniform_type_get_shader_datatype(RS::GlobalShaderParameterType(-1)), SL::TYPE_MAX);
	EXPECT_EQ(RS::global_shader_uniform_type_get_shader_datatype(RS::GlobalShaderParameterType(1000)), SL::TYPE_MAX);
}

namespace {

int detect_calls = 0;

void count_detect(void *) {
	detect_calls++;
}

void count_roughness(void *, const String &, RS::TextureDetectRoughnessChannel) {
	detect_calls++;
}

} // namespace

TEST(RenderingServerHeadless, NoRenderingDeviceAndNeutralLightmapShadowmask) {
	HeadlessRenderingServer hrs;
	EXPECT_EQ(hrs->get_rendering_device(), nullptr);
	EXPECT_EQ(hrs->create_local_rendering_device(), nullptr);

	RID lightmap = hrs->lightmap_create();
	hrs->lightmap_set_shadowmask_mode(lightmap, RS::SHADOWMASK_MODE_OVERLAY);
	hrs->lightmap_set_shadowmask_textures(lightmap, RID());
	// The dummy renderer keeps no lightmaps.
	EXPECT_EQ(hrs->lightmap_get_shadowmask_mode(lightmap), RS::SHADOWMASK_MODE_NONE);

	Ref<Image> img = Image::create_empty(4, 4, false, Image::FORMAT_RGBA8);
	RID tex = hrs->texture_2d_create(img);
	detect_calls = 0;
	hrs->texture_set_detect_3d_callback(tex, count_detect, nullptr);
	hrs->texture_set_detect_normal_callback(tex, count_detect, nullptr);
	hrs->texture_set_detect_roughness_callback(tex, count_roughness, nullptr);
	hrs->texture_set_detect_3d_callback(tex, nullptr, nullptr);
	hrs->sync();
	// Nothing uses the texture in 3D, so nothing is detected.
	EXPECT_EQ(detect_calls, 0);
	hrs->free_rid(tex);
	hrs->free_rid(lightmap);
}

TEST(RenderingServerEnums, ShadowmaskAndRoughnessChannelValues) {
	EXPECT_EQ(int(RS::SHADOWMASK_MODE_NONE), 0);
	EXPECT_EQ(int(RS::SHADOWMASK_MODE_REPLACE), 1);
	EXPECT_EQ(int(RS::SHADOWMASK_MODE_OVERLAY), 2);
	EXPECT_EQ(int(RS::TEXTURE_DETECT_ROUGHNESS_GRAY), 4);
}
