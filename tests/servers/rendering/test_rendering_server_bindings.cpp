#include "core/object/class_db.h"
#include "servers/rendering_server.h"

#include <gtest/gtest.h>

namespace {

void ensure_registered() {
	if (!ClassDB::class_exists("RenderingServer")) {
		GDREGISTER_ABSTRACT_CLASS(RenderingServer);
	}
}

TEST(RenderingServerBindings, MethodsAndArgumentNames) {
	ensure_registered();
	List<MethodInfo> methods;
	ClassDB::get_method_list("RenderingServer", &methods, true);
	// Every script method except the two rendering-device accessors.
	EXPECT_EQ(methods.size(), 524);

	struct Case {
		const char *method;
		int arg;
		const char *name;
	};
	const Case cases[] = {
		{ "light_set_distance_fade", 0, "decal" },
		{ "environment_set_volumetric_fog", 8, "p_detail_spread" },
		{ "environment_set_camera_id", 1, "id" },
		{ "viewport_attach_to_screen", 2, "screen" },
		{ "get_shader_parameter_list", 0, "shader" },
	};
	for (const Case &c : cases) {
		MethodBind *mb = ClassDB::get_method("RenderingServer", c.method);
		ASSERT_NE(mb, nullptr) << c.method;
		const Vector<StringName> names = mb->get_argument_names();
		ASSERT_GT(names.size(), c.arg) << c.method;
		EXPECT_EQ(String(names[c.arg]), String(c.name)) << c.method;
	}
	EXPECT_TRUE(ClassDB::has_method("RenderingServer", "force_draw"));
	EXPECT_TRUE(ClassDB::has_method("RenderingServer", "has_feature"));
	EXPECT_FALSE(ClassDB::has_method("RenderingServer", "instance_set_interpolated", true));
}

TEST(RenderingServerBindings, DefaultArguments) {
	ensure_registered();
	MethodBind *mb = ClassDB::get_method("RenderingServer", "force_draw");
	ASSERT_NE(mb, nullptr);
	EXPECT_EQ(mb->get_default_argument_count(), 2);
	EXPECT_EQ(bool(mb->get_default_argument(0)), true);
	EXPECT_EQ(double(mb->get_default_argument(1)), 0.0);

	mb = ClassDB::get_method("RenderingServer", "mesh_add_surface_from_arrays");
	ASSERT_NE(mb, nullptr);
	EXPECT_EQ(mb->get_default_argument_count(), 3);

	mb = ClassDB::get_method("RenderingServer", "canvas_item_add_texture_rect_region");
	ASSERT_NE(mb, nullptr);
	// clip_uv defaults to true, unlike the other boolean defaults.
	EXPECT_EQ(bool(mb->get_default_argument(mb->get_argument_count() - 1)), true);
}

TEST(RenderingServerBindings, Constants) {
	ensure_registered();
	struct Case {
		const char *name;
		int64_t value;
		const char *enum_name;
	};
	const Case cases[] = {
		{ "CANVAS_LAYER_MIN", -2147483648LL, "" },
		{ "CANVAS_LAYER_MAX", 2147483647LL, "" },
		{ "MATERIAL_RENDER_PRIORITY_MIN", -128, "" },
		{ "PARTICLES_EMIT_FLAG_COLOR", 8, "" },
		{ "ARRAY_CUSTOM_COUNT", 4, "" },
		{ "ARRAY_FLAG_FORMAT_VERSION_2", 34359738368LL, "ArrayFormat" },
		{ "ARRAY_FLAG_COMPRESS_ATTRIBUTES", 536870912LL, "ArrayFormat" },
		{ "LIGHT_PARAM_TRANSMITTANCE_BIAS", 19, "LightParam" },
		{ "LIGHT_PARAM_MAX", 21, "LightParam" },
		{ "INSTANCE_GEOMETRY_MASK", 14, "InstanceType" },
		{ "COMPOSITOR_EFFECT_CALLBACK_TYPE_ANY", -1, "CompositorEffectCallbackType" },
		{ "GLOBAL_VAR_TYPE_RECT2I", 8, "GlobalShaderParameterType" },
		{ "GLOBAL_VAR_TYPE_MAX", 29, "GlobalShaderParameterType" },
		{ "VIEWPORT_DEBUG_DRAW_INTERNAL_BUFFER", 26, "ViewportDebugDraw" },
		{ "VIEWPORT_SDF_SCALE_25_PERCENT", 2, "ViewportSDFScale" },
		{ "CUBEMAP_LAYER_BOTTOM", 2, "CubeMapLayer" },
		{ "FEATURE_MULTITHREADED", 1, "Features" },
		{ "CANVAS_ITEM_TEXTURE_FILTER_MAX", 7, "CanvasItemTextureFilter" },
	};
	for (const Case &c : cases) {
		bool ok = false;
		EXPECT_EQ(ClassDB::get_integer_constant("RenderingServer", c.name, &ok), c.value) << c.name;
		EXPECT_TRUE(ok) << c.name;
		EXPECT_EQ(String(ClassDB::get_integer_constant_enum("RenderingServer", c.name, true)), String(c.enum_name)) << c.name;
	}
	EXPECT_TRUE(ClassDB::is_enum_bitfield("RenderingServer", "ArrayFormat", true));
	EXPECT_FALSE(ClassDB::is_enum_bitfield("RenderingServer", "CompositorEffectFlags", true));
	EXPECT_TRUE(ClassDB::has_signal("RenderingServer", "frame_pre_draw", true));
	EXPECT_TRUE(ClassDB::has_signal("RenderingServer", "frame_post_draw", true));
}

} // namespace
