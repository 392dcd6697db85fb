#include "servers/rendering/rendering_context_driver.h"
#include "servers/rendering/rendering_device_driver.h"

#include <gtest/gtest.h>

using RDC = RenderingDeviceCommons;
using RDD = RenderingDeviceDriver;

namespace {

struct DefaultCase {
	const char *name;
	int64_t actual;
	int64_t expected;
};

void check_cases(const std::vector<DefaultCase> &p_cases) {
	for (const DefaultCase &c : p_cases) {
		EXPECT_EQ(c.actual, c.expected) << c.name;
	}
}

} // namespace

TEST(RenderingDeviceCommons, EnumValuesScriptsRelyOn) {
	check_cases({
			{ "DATA_FORMAT_R4G4_UNORM_PACK8", RDC::DATA_FORMAT_R4G4_UNORM_PACK8, 0 },
			{ "DATA_FORMAT_R8_UNORM", RDC::DATA_FORMAT_R8_UNORM, 8 },
			{ "DATA_FORMAT_R8G8B8A8_UNORM", RDC::DATA_FORMAT_R8G8B8A8_UNORM, 36 },
			{ "DATA_FORMAT_D16_UNORM", RDC::DATA_FORMAT_D16_UNORM, 123 },
			{ "DATA_FORMAT_ASTC_12x12_SRGB_BLOCK", RDC::DATA_FORMAT_ASTC_12x12_SRGB_BLOCK, 183 },
			{ "DATA_FORMAT_G8B8G8R8_422_UNORM", RDC::DATA_FORMAT_G8B8G8R8_422_UNORM, 184 },
			{ "DATA_FORMAT_ASTC_4x4_SFLOAT_BLOCK", RDC::DATA_FORMAT_ASTC_4x4_SFLOAT_BLOCK, 218 },
			{ "DATA_FORMAT_MAX", RDC::DATA_FORMAT_MAX, 232 },
			{ "TEXTURE_SAMPLES_64", RDC::TEXTURE_SAMPLES_64, 6 },
			{ "TEXTURE_SWIZZLE_MAX", RDC::TEXTURE_SWIZZLE_MAX, 7 },
			{ "COMPARE_OP_ALWAYS", RDC::COMPARE_OP_ALWAYS, 7 },
			{ "UNIFORM_TYPE_IMAGE", RDC::UNIFORM_TYPE_IMAGE, 3 },
			{ "UNIFORM_TYPE_INPUT_ATTACHMENT", RDC::UNIFORM_TYPE_INPUT_ATTACHMENT, 9 },
			{ "UNIFORM_TYPE_MAX", RDC::UNIFORM_TYPE_MAX, 12 },
			{ "LOGIC_OP_MAX", RDC::LOGIC_OP_MAX, 16 },
			{ "BLEND_FACTOR_MAX", RDC::BLEND_FACTOR_MAX, 19 },
			{ "BLEND_OP_MAXIMUM", RDC::BLEND_OP_MAXIMUM, 4 },
			{ "SHADER_STAGE_MAX", RDC::SHADER_STAGE_MAX, 5 },
			{ "TEXTURE_USAGE_DEPTH_RESOLVE_ATTACHMENT_BIT", RDC::TEXTURE_USAGE_DEPTH_RESOLVE_ATTACHMENT_BIT, 4096 },
	});
}

TEST(RenderingDeviceCommons, TextureFormatDefaultsDescribeOnePixel2D) {
	RDC::TextureFormat f;
	check_cases({
			{ "format", f.format, RDC::DATA_FORMAT_R8_UNORM },
			{ "width", f.width, 1 },
			{ "height", f.height, 1 },
			{ "depth", f.depth, 1 },
			{ "array_layers", f.array_layers, 1 },
			{ "mipmaps", f.mipmaps, 1 },
			{ "texture_type", f.texture_type, RDC::TEXTURE_TYPE_2D },
			{ "samples", f.samples, RDC::TEXTURE_SAMPLES_1 },
			{ "usage_bits", f.usage_bits, 0 },
			{ "shareable_formats", f.shareable_formats.size(), 0 },
			{ "is_resolve_buffer", f.is_resolve_buffer, false },
			{ "is_discardable", f.is_discardable, false },
	});

	f.shareable_formats.push_back(RDC::DATA_FORMAT_R8_SRGB);
	RDC::TextureFormat copy = f;
	ASSERT_EQ(copy.shareable_formats.size(), 1);
	EXPECT_EQ(copy.shareable_formats.ptr(), f.shareable_formats.ptr());
}

TEST(RenderingDeviceCommons, SamplerStateDefaults) {
	RDC::SamplerState s;
	check_cases({
			{ "mag_filter", s.mag_filter, RDC::SAMPLER_FILTER_NEAREST },
			{ "min_filter", s.min_filter, RDC::SAMPLER_FILTER_NEAREST },
			{ "mip_filter", s.mip_filter, RDC::SAMPLER_FILTER_NEAREST },
			{ "repeat_u", s.repeat_u, 2 },
			{ "repeat_v", s.repeat_v, 2 },
			{ "repeat_w", s.repeat_w, 2 },
			{ "use_anisotropy", s.use_anisotropy, false },
			{ "enable_compare", s.enable_compare, false },
			{ "compare_op", s.compare_op, 7 },
			{ "border_color", s.border_color, 2 },
			{ "unnormalized_uvw", s.unnormalized_uvw, false },
	});
	EXPECT_EQ(s.lod_bias, 0.0f);
	EXPECT_EQ(s.anisotropy_max, 1.0f);
	EXPECT_EQ(s.min_lod, 0.0f);
	EXPECT_EQ(s.max_lod, 1e20f);
}

TEST(RenderingDeviceCommons, RasterizationAndMultisampleDefaults) {
	RDC::PipelineRasterizationState r;
	check_cases({
			{ "enable_depth_clamp", r.enable_depth_clamp, false },
			{ "discard_primitives", r.discard_primitives, false },
			{ "wireframe", r.wireframe, false },
			{ "cull_mode", r.cull_mode, RDC::POLYGON_CULL_DISABLED },
			{ "front_face", r.front_face, RDC::POLYGON_FRONT_FACE_CLOCKWISE },
			{ "depth_bias_enabled", r.depth_bias_enabled, false },
			{ "patch_control_points", r.patch_control_points, 1 },
	});
	EXPECT_EQ(r.depth_bias_constant_factor, 0.0f);
	EXPECT_EQ(r.depth_bias_clamp, 0.0f);
	EXPECT_EQ(r.depth_bias_slope_factor, 0.0f);
	EXPECT_EQ(r.line_width, 1.0f);

	RDC::PipelineMultisampleState m;
	check_cases({
			{ "sample_count", m.sample_count, RDC::TEXTURE_SAMPLES_1 },
			{ "enable_sample_shading", m.enable_sample_shading, false },
			{ "sample_mask", m.sample_mask.size(), 0 },
			{ "enable_alpha_to_coverage", m.enable_alpha_to_coverage, false },
			{ "enable_alpha_to_one", m.enable_alpha_to_one, false },
	});
	EXPECT_EQ(m.min_sample_shading, 0.0f);
}

TEST(RenderingDeviceCommons, DepthStencilDefaultPassesEverythingWritesNoDepth) {
	RDC::PipelineDepthStencilState d;
	EXPECT_FALSE(d.enable_depth_test);
	EXPECT_FALSE(d.enable_depth_write);
	EXPECT_EQ(d.depth_compare_operator, RDC::COMPARE_OP_ALWAYS);
	EXPECT_FALSE(d.enable_depth_range);
	EXPECT_EQ(d.depth_range_min, 0.0f);
	EXPECT_EQ(d.depth_range_max, 0.0f);
	EXPECT_FALSE(d.enable_stencil);
	for (const RDC::PipelineDepthStencilState::StencilOperationState *op : { &d.front_op, &d.back_op }) {
		check_cases({
				{ "fail", op->fail, RDC::STENCIL_OP_ZERO },
				{ "pass", op->pass, RDC::STENCIL_OP_ZERO },
				{ "depth_fail", op->depth_fail, RDC::STENCIL_OP_ZERO },
				{ "compare", op->compare, RDC::COMPARE_OP_ALWAYS },
				{ "compare_mask", op->compare_mask, 0 },
				{ "write_mask", op->write_mask, 0 },
				{ "reference", op->reference, 0 },
		});
	}
}

TEST(RenderingDeviceCommons, ColorBlendPresets) {
	RDC::PipelineColorBlendState def;
	EXPECT_FALSE(def.enable_logic_op);
	EXPECT_EQ(def.logic_op, RDC::LOGIC_OP_CLEAR);
	EXPECT_TRUE(def.attachments.is_empty());
	EXPECT_EQ(def.blend_constant, Color(0, 0, 0, 1));

	EXPECT_TRUE(RDC::PipelineColorBlendState::create_disabled(0).attachments.is_empty());

	RDC::PipelineColorBlendState disabled = RDC::PipelineColorBlendState::create_disabled(3);
	ASSERT_EQ(disabled.attachments.size(), 3);
	for (const RDC::PipelineColorBlendState::Attachment &a : disabled.attachments) {
		EXPECT_FALSE(a.enable_blend);
		EXPECT_EQ(a.src_color_blend_factor, RDC::BLEND_FACTOR_ZERO);
		EXPECT_EQ(a.dst_alpha_blend_factor, RDC::BLEND_FACTOR_ZERO);
		EXPECT_TRUE(a.write_r && a.write_g && a.write_b && a.write_a);
	}

	RDC::PipelineColorBlendState blend = RDC::PipelineColorBlendState::create_blend(2);
	ASSERT_EQ(blend.attachments.size(), 2);
	for (const RDC::PipelineColorBlendState::Attachment &a : blend.attachments) {
		check_cases({
				{ "enable_blend", a.enable_blend, true },
				{ "src_color", a.src_color_blend_factor, 6 },
				{ "dst_color", a.dst_color_blend_factor, 7 },
				{ "color_op", a.color_blend_op, RDC::BLEND_OP_ADD },
				{ "src_alpha", a.src_alpha_blend_factor, 6 },
				{ "dst_alpha", a.dst_alpha_blend_factor, 7 },
				{ "alpha_op", a.alpha_blend_op, RDC::BLEND_OP_ADD },
				{ "write_rgba", a.write_r && a.write_g && a.write_b && a.write_a, true },
		});
	}
	EXPECT_FALSE(blend.enable_logic_op);
}

TEST(RenderingDeviceCommons, ShaderRecordsDefaultsAndOrder) {
	RDC::ShaderStageSPIRVData stage;
	EXPECT_EQ(stage.shader_stage, RDC::SHADER_STAGE_MAX);
	stage.spirv.push_back(7);
	stage.dynamic_buffers.push_back(9);
	RDC::ShaderStageSPIRVData moved = std::move(RDC::ShaderStageSPIRVData(stage));
	EXPECT_EQ(moved.spirv.size(), 1);
	EXPECT_EQ(moved.dynamic_buffers[0], 9u);

	RDC::ShaderUniform a, b;
	a.binding = 1;
	b.binding = 2;
	b.type = RDC::UNIFORM_TYPE_SAMPLER;
	EXPECT_TRUE(a < b); // binding first
	b.binding = 1;
	EXPECT_TRUE(b < a); // then type
	a.type = b.type;
	b.writable = true;
	EXPECT_TRUE(a < b); // not writable first
	EXPECT_FALSE(b < a);
}

TEST(RenderingDeviceCommons, DriverRecordDefaults) {
	RDD::Capabilities caps;
	EXPECT_EQ(caps.device_family, 0);
	EXPECT_EQ(caps.version_major, 1u);
	EXPECT_EQ(caps.version_minor, 0u);

	RDD::Attachment att;
	check_cases({
			{ "format", att.format, 232 },
			{ "samples", att.samples, 7 },
			{ "load_op", att.load_op, 2 },
			{ "store_op", att.store_op, 1 },
			{ "stencil_load_op", att.stencil_load_op, 2 },
			{ "stencil_store_op", att.stencil_store_op, 1 },
			{ "initial_layout", att.initial_layout, 0 },
			{ "final_layout", att.final_layout, 0 },
	});

	RDD::Subpass sp;
	EXPECT_EQ(sp.depth_stencil_reference.attachment, 0xFFFFFFFFu);
	EXPECT_EQ(sp.fragment_shading_rate_reference.attachment, 0xFFFFFFFFu);
	EXPECT_EQ(sp.fragment_shading_rate_texel_size, Size2i());
	EXPECT_TRUE(sp.color_references.is_empty());

	RDD::FragmentDensityMapCapabilities fdm;
	EXPECT_EQ(fdm.offset_granularity, Size2i(0, 0));
	EXPECT_FALSE(fdm.offset_supported);

	EXPECT_EQ(RDD::RenderPassClearValue().color, Color(0, 0, 0, 1));

	RenderingContextDriver::Device device;
	EXPECT_EQ(device.name, "Unknown");
	EXPECT_EQ(device.vendor, 0u);
	EXPECT_EQ(device.type, RDC::DEVICE_TYPE_OTHER);
	EXPECT_FALSE(device.workarounds.avoid_compute_after_draw);
}

TEST(RenderingDeviceCommons, BoundUniformIsDynamicOnlyForDynamicBuffers) {
	RDD::BoundUniform u;
	EXPECT_EQ(u.type, RDC::UNIFORM_TYPE_MAX);
	EXPECT_EQ(u.binding, 0xFFFFFFFFu);
	EXPECT_FALSE(u.is_dynamic());
	for (int t = 0; t <= RDC::UNIFORM_TYPE_MAX; t++) {
		u.type = RDC::UniformType(t);
		EXPECT_EQ(u.is_dynamic(), t == 10 || t == 11) << t;
	}
	u.ids.push_back(RDD::ID(5));
	RDD::BoundUniform copy = u;
	u.ids.write[0] = RDD::ID(6);
	EXPECT_EQ(copy.ids[0].id, 5u);
}

namespace {

struct DefaultDriver : public RenderingDeviceDriver {};

} // namespace

TEST(RenderingDeviceCommons, DriverDefaultOperations) {
	DefaultDriver driver;
	EXPECT_EQ(driver.shader_get_layout_hash(RDD::ShaderID(3)), 0u);
	EXPECT_EQ(driver.swap_chain_get_pre_rotation_degrees(RDD::SwapChainID(3)), 0);
	EXPECT_FALSE(driver.uniform_sets_have_linear_pools());
	driver.linear_uniform_set_pools_reset(1);
}

TEST(RenderingDeviceCommons, VectorViewForms) {
	VectorView<int> empty;
	EXPECT_EQ(empty.size(), 0u);
	EXPECT_EQ(empty.ptr(), nullptr);

	int one = 4;
	VectorView<int> single(one);
	ASSERT_EQ(single.size(), 1u);
	EXPECT_EQ(single[0], 4);

	Vector<int> v({ 1, 2, 3 });
	VectorView<int> view(v);
	EXPECT_EQ(view.size(), 3u);
	EXPECT_EQ(view.ptr(), v.ptr());
	EXPECT_EQ(view[2], 3);

	VectorView<int> part(v.ptr() + 1, 2);
	EXPECT_EQ(part[1], 3);
}

TEST(RenderingDeviceCommonsDeathTest, VectorViewIndexPastEndStops) {
	Vector<int> v({ 1, 2 });
	VectorView<int> view(v);
	EXPECT_DEATH((void)view[2], "DEV_ASSERT failed  \"p_index < _size\" is false");
}
