#include "scene/resources/material.h"

#include "tests/core/error_capture.h"
#include "tests/scene/resources/resource_test_common.h"

namespace {

using SM = StandardMaterial3D;
using Material3DTest = SceneResourceTest;

// Records every property-list change notice of an object.
class ListChangeCounter : public Object {
public:
	int count = 0;
	void on_changed() { count++; }
};

TEST_F(Material3DTest, DefaultsOfBothForms) {
	Ref<SM> standard;
	standard.instantiate();
	Ref<ORMMaterial3D> orm;
	orm.instantiate();
	for (BaseMaterial3D *m : { static_cast<BaseMaterial3D *>(standard.ptr()), static_cast<BaseMaterial3D *>(orm.ptr()) }) {
		EXPECT_EQ(m->get_albedo(), Color(1, 1, 1, 1));
		EXPECT_FLOAT_EQ(m->get_roughness(), 1.0f);
		EXPECT_FLOAT_EQ(m->get_metallic(), 0.0f);
		EXPECT_FLOAT_EQ(m->get_specular(), 0.5f);
		EXPECT_FLOAT_EQ(m->get_point_size(), 1.0f);
		EXPECT_FLOAT_EQ(m->get_alpha_scissor_threshold(), 0.5f);
		EXPECT_EQ(m->get_texture_filter(), BaseMaterial3D::TEXTURE_FILTER_LINEAR_WITH_MIPMAPS);
		EXPECT_EQ(m->get_shading_mode(), BaseMaterial3D::SHADING_MODE_PER_PIXEL);
		EXPECT_EQ(m->get_transparency(), BaseMaterial3D::TRANSPARENCY_DISABLED);
		EXPECT_EQ(m->get_cull_mode(), BaseMaterial3D::CULL_BACK);
		EXPECT_EQ(m->get_render_priority(), 0);
		EXPECT_EQ(m->get_shader_mode(), RS::SHADER_SPATIAL);
		for (int i = 0; i < BaseMaterial3D::FLAG_MAX; i++) {
			EXPECT_EQ(m->get_flag(BaseMaterial3D::Flags(i)), i == BaseMaterial3D::FLAG_USE_TEXTURE_REPEAT) << i;
		}
		for (int i = 0; i < BaseMaterial3D::FEATURE_MAX; i++) {
			EXPECT_FALSE(m->get_feature(BaseMaterial3D::Feature(i))) << i;
		}
	}
}

TEST_F(Material3DTest, UniformsWaitUntilTheServerMaterialExists) {
	Ref<SM> m;
	m.instantiate();
	EXPECT_EQ(Color(m->get_pending_param("albedo")), Color(1, 1, 1, 1));
	EXPECT_FLOAT_EQ(float(m->get_pending_param("roughness")), 1.0f);
	m->set_albedo(Color(0.25, 0.5, 0.75, 0.5));
	m->set_point_size(6.0f);
	EXPECT_EQ(Color(m->get_pending_param("albedo")), Color(0.25, 0.5, 0.75, 0.5));
	EXPECT_FLOAT_EQ(float(m->get_pending_param("point_size")), 6.0f);
	EXPECT_EQ(m->get_pending_param("no_such_uniform").get_type(), Variant::NIL);
}

TEST_F(Material3DTest, ClampsAndDerivedUniforms) {
	Ref<SM> m;
	m.instantiate();
	EXPECT_EQ(Vector2(m->get_pending_param("heightmap_flip")), Vector2(1, 1));
	m->set_heightmap_deep_parallax_flip_binormal(true);
	EXPECT_EQ(Vector2(m->get_pending_param("heightmap_flip")), Vector2(1, -1));
	m->set_heightmap_deep_parallax_flip_tangent(true);
	EXPECT_EQ(Vector2(m->get_pending_param("heightmap_flip")), Vector2(-1, -1));

	m->set_uv1_triplanar_blend_sharpness(200);
	EXPECT_FLOAT_EQ(m->get_uv1_triplanar_blend_sharpness(), 150.0f);
	m->set_uv2_triplanar_blend_sharpness(-3);
	EXPECT_FLOAT_EQ(m->get_uv2_triplanar_blend_sharpness(), 0.0f);
	EXPECT_FLOAT_EQ(float(m->get_pending_param("uv2_blend_sharpness")), 0.0f);
	EXPECT_FLOAT_EQ(m->get_proximity_fade_distance(), 1.0f);
	m->set_proximity_fade_distance(0);
	EXPECT_FLOAT_EQ(m->get_proximity_fade_distance(), 0.01f);
	EXPECT_EQ(m->get_emission(), Color(0, 0, 0, 1));
}

TEST_F(Material3DTest, UniformDefaultsAndNames) {
	Ref<SM> m;
	m.instantiate();
	struct Case {
		const char *uniform;
		Variant value;
	};
	const Case defaults[] = {
		{ "rim", 1.0f },
		{ "rim_tint", 0.5f },
		{ "clearcoat", 1.0f },
		{ "clearcoat_roughness", 0.5f },
		{ "anisotropy_ratio", 0.0f },
		{ "heightmap_scale", 5.0f },
		{ "refraction", 0.05f },
		{ "backlight", Color(0, 0, 0, 1) },
		{ "emission", Color(0, 0, 0, 1) },
		{ "uv1_scale", Vector3(1, 1, 1) },
		{ "uv2_offset", Vector3() },
		{ "grow", 0.0f },
		{ "proximity_fade_distance", 1.0f },
	};
	for (const Case &c : defaults) {
		EXPECT_EQ(m->get_pending_param(c.uniform), c.value) << c.uniform;
	}
	m->set_anisotropy(-0.5f);
	EXPECT_FLOAT_EQ(float(m->get_pending_param("anisotropy_ratio")), -0.5f);
	EXPECT_EQ(m->get_pending_param("anisotropy").get_type(), Variant::NIL);
}

TEST_F(Material3DTest, TextureChannelMasks) {
	Ref<SM> m;
	m.instantiate();
	EXPECT_EQ(Vector4(m->get_pending_param("ao_texture_channel")), Vector4(1, 0, 0, 0));
	m->set_metallic_texture_channel(BaseMaterial3D::TEXTURE_CHANNEL_GRAYSCALE);
	const Vector4 gray = m->get_pending_param("metallic_texture_channel");
	EXPECT_FLOAT_EQ(gray.x, 0.333333f);
	EXPECT_FLOAT_EQ(gray.z, 0.333333f);
	EXPECT_FLOAT_EQ(gray.w, 0.0f);
	m->set_refraction_texture_channel(BaseMaterial3D::TEXTURE_CHANNEL_ALPHA);
	EXPECT_EQ(Vector4(m->get_pending_param("refraction_texture_channel")), Vector4(0, 0, 0, 1));

	ErrorCapture errors;
	m->set_metallic_texture_channel(BaseMaterial3D::TextureChannel(5));
	m->set_roughness_texture_channel(BaseMaterial3D::TextureChannel(5));
	EXPECT_EQ(errors.count(), 2u);
	EXPECT_EQ(m->get_metallic_texture_channel(), BaseMaterial3D::TEXTURE_CHANNEL_GRAYSCALE);
	EXPECT_EQ(m->get_roughness_texture_channel(), BaseMaterial3D::TEXTURE_CHANNEL_RED);
	EXPECT_FLOAT_EQ(Vector4(m->get_pending_param("metallic_texture_channel")).x, 0.333333f);
}

TEST_F(Material3DTest, FlagsIgnoreUnknownIndices) {
	Ref<SM> m;
	m.instantiate();
	ErrorCapture errors;
	m->set_flag(BaseMaterial3D::Flags(25), true);
	EXPECT_EQ(errors.count(), 1u);
	EXPECT_FALSE(m->get_flag(BaseMaterial3D::Flags(25)));
	m->set_flag(BaseMaterial3D::Flags(-1), true);
	EXPECT_FALSE(m->get_flag(BaseMaterial3D::Flags(-1)));
	m->set_feature(BaseMaterial3D::Feature(13), true);
	EXPECT_FALSE(m->get_feature(BaseMaterial3D::Feature(13)));
	EXPECT_EQ(errors.count(), 6u);
	// The neighbours are untouched.
	EXPECT_FALSE(m->get_flag(BaseMaterial3D::FLAG_USE_FOV_OVERRIDE));
	EXPECT_FALSE(m->get_flag(BaseMaterial3D::FLAG_DISABLE_DEPTH_TEST));

	m->set_flag(BaseMaterial3D::FLAG_USE_FOV_OVERRIDE, true);
	EXPECT_TRUE(m->get_flag(BaseMaterial3D::FLAG_USE_FOV_OVERRIDE));
	m->set_feature(BaseMaterial3D::FEATURE_BENT_NORMAL_MAPPING, true);
	EXPECT_TRUE(m->get_feature(BaseMaterial3D::FEATURE_BENT_NORMAL_MAPPING));
}

TEST_F(Material3DTest, PropertyListNoticeOnlyOnRealChanges) {
	Ref<SM> m;
	m.instantiate();
	ListChangeCounter *counter = memnew(ListChangeCounter);
	m->connect("property_list_changed", callable_mp(counter, &ListChangeCounter::on_changed));

	m->set_flag(BaseMaterial3D::FLAG_USE_TEXTURE_REPEAT, true); // already on
	m->set_transparency(BaseMaterial3D::TRANSPARENCY_DISABLED); // unchanged
	m->set_shading_mode(BaseMaterial3D::SHADING_MODE_PER_PIXEL); // unchanged
	EXPECT_EQ(counter->count, 0);

	m->set_transparency(BaseMaterial3D::TRANSPARENCY_ALPHA);
	m->set_shading_mode(BaseMaterial3D::SHADING_MODE_UNSHADED);
	m->set_flag(BaseMaterial3D::FLAG_DISABLE_DEPTH_TEST, true);
	EXPECT_EQ(counter->count, 3);
	// Flags that do not change what the inspector shows give no notice.
	m->set_flag(BaseMaterial3D::FLAG_DISABLE_FOG, true);
	m->set_cull_mode(BaseMaterial3D::CULL_DISABLED);
	EXPECT_EQ(counter->count, 3);
	memdelete(counter);
}

TEST_F(Material3DTest, ScriptPropertiesReachTheSetters) {
	Ref<SM> m;
	m.instantiate();
	struct Case {
		const char *property;
		Variant value;
	};
	const Case cases[] = {
		{ "albedo_color", Color(0.1, 0.2, 0.3, 0.4) },
		{ "transparency", int(BaseMaterial3D::TRANSPARENCY_ALPHA_HASH) },
		{ "shading_mode", int(BaseMaterial3D::SHADING_MODE_PER_VERTEX) },
		{ "cull_mode", int(BaseMaterial3D::CULL_FRONT) },
		{ "no_depth_test", true },
		{ "disable_fog", true },
		{ "vertex_color_use_as_albedo", true },
		{ "vertex_color_is_srgb", true },
		{ "use_point_size", true },
		{ "point_size", 3.5 },
		{ "metallic_specular", 0.25 },
		{ "texture_repeat", false },
		{ "refraction_scale", 0.5 },
		{ "grow_amount", 2.0 },
		{ "uv1_scale", Vector3(2, 3, 4) },
		{ "backlight", Color(0.5, 0.5, 0.5, 1) },
	};
	for (const Case &c : cases) {
		bool valid = false;
		m->set(c.property, c.value, &valid);
		EXPECT_TRUE(valid) << c.property;
	}
	EXPECT_EQ(m->get_albedo(), Color(0.1, 0.2, 0.3, 0.4));
	EXPECT_EQ(m->get_transparency(), BaseMaterial3D::TRANSPARENCY_ALPHA_HASH);
	EXPECT_EQ(m->get_shading_mode(), BaseMaterial3D::SHADING_MODE_PER_VERTEX);
	EXPECT_EQ(m->get_cull_mode(), BaseMaterial3D::CULL_FRONT);
	EXPECT_TRUE(m->get_flag(BaseMaterial3D::FLAG_DISABLE_DEPTH_TEST));
	EXPECT_TRUE(m->get_flag(BaseMaterial3D::FLAG_DISABLE_FOG));
	EXPECT_TRUE(m->get_flag(BaseMaterial3D::FLAG_ALBEDO_FROM_VERTEX_COLOR));
	EXPECT_TRUE(m->get_flag(BaseMaterial3D::FLAG_SRGB_VERTEX_COLOR));
	EXPECT_TRUE(m->get_flag(BaseMaterial3D::FLAG_USE_POINT_SIZE));
	EXPECT_FLOAT_EQ(m->get_point_size(), 3.5f);
	EXPECT_FLOAT_EQ(m->get_specular(), 0.25f);
	EXPECT_FALSE(m->get_flag(BaseMaterial3D::FLAG_USE_TEXTURE_REPEAT));
	EXPECT_FLOAT_EQ(m->get_refraction(), 0.5f);
	EXPECT_FLOAT_EQ(m->get_grow(), 2.0f);
	EXPECT_EQ(m->get_uv1_scale(), Vector3(2, 3, 4));
	EXPECT_EQ(m->get_backlight(), Color(0.5, 0.5, 0.5, 1));
	EXPECT_TRUE(bool(m->get("disable_fog")));
	EXPECT_EQ(Color(m->get("albedo_color")), Color(0.1, 0.2, 0.3, 0.4));
}

TEST_F(Material3DTest, ClassRegistrationAndConstants) {
	EXPECT_TRUE(ClassDB::class_exists("BaseMaterial3D"));
	EXPECT_FALSE(ClassDB::can_instantiate("BaseMaterial3D"));
	EXPECT_TRUE(ClassDB::can_instantiate("StandardMaterial3D"));
	EXPECT_TRUE(ClassDB::is_parent_class("ORMMaterial3D", "BaseMaterial3D"));
	EXPECT_EQ(ClassDB::get_parent_class("BaseMaterial3D"), StringName("Material"));

	bool ok = false;
	EXPECT_EQ(ClassDB::get_integer_constant("BaseMaterial3D", "FLAG_DISABLE_FOG", &ok), 21);
	EXPECT_TRUE(ok);
	EXPECT_EQ(ClassDB::get_integer_constant("BaseMaterial3D", "FLAG_MAX", &ok), 25);
	EXPECT_EQ(ClassDB::get_integer_constant("BaseMaterial3D", "TRANSPARENCY_ALPHA_DEPTH_PRE_PASS", &ok), 4);
	EXPECT_EQ(ClassDB::get_integer_constant("BaseMaterial3D", "CULL_DISABLED", &ok), 2);
	EXPECT_EQ(ClassDB::get_integer_constant("BaseMaterial3D", "SHADING_MODE_UNSHADED", &ok), 0);
	EXPECT_EQ(ClassDB::get_integer_constant_enum("BaseMaterial3D", "FLAG_USE_POINT_SIZE"), StringName("Flags"));

	Ref<Material> created = Object::cast_to<Material>(ClassDB::instantiate("StandardMaterial3D"));
	ASSERT_TRUE(created.is_valid());
	EXPECT_TRUE(Object::cast_to<StandardMaterial3D>(created.ptr()) != nullptr);
}

} // namespace
