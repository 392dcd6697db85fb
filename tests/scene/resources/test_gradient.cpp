#include "scene/resources/gradient.h"

#include "core/config/engine.h"
#include "tests/core/error_capture.h"
#include "tests/scene/resources/resource_test_common.h"

namespace {

class GradientTest : public SceneResourceTest {};

void expect_color_near(const Color &a, const Color &b, float tol = 1e-4f) {
	EXPECT_NEAR(a.r, b.r, tol);
	EXPECT_NEAR(a.g, b.g, tol);
	EXPECT_NEAR(a.b, b.b, tol);
	EXPECT_NEAR(a.a, b.a, tol);
}

TEST_F(GradientTest, DefaultGradientSamplesInEachMode) {
	Ref<Gradient> g;
	g.instantiate();
	expect_color_near(g->get_color_at_offset(-1), Color(0, 0, 0, 1));
	expect_color_near(g->get_color_at_offset(2), Color(1, 1, 1, 1));
	expect_color_near(g->get_color_at_offset(0.5), Color(0.5, 0.5, 0.5, 1));

	g->set_interpolation_color_space(Gradient::GRADIENT_COLOR_SPACE_LINEAR_SRGB);
	const Color lin = g->get_color_at_offset(0.5);
	EXPECT_NEAR(lin.r, 0.7354, 1e-3);
	EXPECT_NEAR(lin.g, 0.7354, 1e-3);
	EXPECT_FLOAT_EQ(lin.a, 1.0f);

	g->set_interpolation_color_space(Gradient::GRADIENT_COLOR_SPACE_OKLAB);
	const Color ok = g->get_color_at_offset(0.5);
	EXPECT_GT(ok.r, 0.3f);
	EXPECT_LT(ok.r, 0.7f);
	EXPECT_NEAR(ok.r, ok.g, 1e-4);
	// Oklab of white and black come back exactly at the ends.
	expect_color_near(g->get_color_at_offset(0.999999), Color(1, 1, 1, 1), 1e-3f);

	g->set_interpolation_color_space(Gradient::GRADIENT_COLOR_SPACE_SRGB);
	g->set_interpolation_mode(Gradient::GRADIENT_INTERPOLATE_CONSTANT);
	expect_color_near(g->get_color_at_offset(0.99), Color(0, 0, 0, 1));
	expect_color_near(g->get_color_at_offset(1), Color(1, 1, 1, 1));

	g->set_interpolation_mode(Gradient::GRADIENT_INTERPOLATE_CUBIC);
	expect_color_near(g->get_color_at_offset(0.5), Color(0.5, 0.5, 0.5, 1));
}

TEST_F(GradientTest, IndexesFollowSortedOrderOnlyForSortingMethods) {
	Ref<Gradient> g;
	g.instantiate();
	g->add_point(0.5, Color(1, 0, 0));
	// Current order: 0, 1, 0.5; remove_point does not sort.
	Ref<Gradient> h = g->duplicate();
	h->remove_point(1);
	ASSERT_EQ(h->get_point_count(), 2);
	EXPECT_FLOAT_EQ(h->get_offsets()[1], 0.5f);

	EXPECT_FLOAT_EQ(g->get_offset(1), 0.5f);
	EXPECT_FLOAT_EQ(g->get_offsets()[1], 0.5f);
}

TEST_F(GradientTest, HardEdgeAtDuplicateOffsets) {
	Ref<Gradient> g;
	g.instantiate();
	g->add_point(0.5, Color(1, 0, 0));
	g->add_point(0.5, Color(0, 0, 1));
	const Color below = g->get_color_at_offset(0.4);
	EXPECT_GT(below.r, 0.7f);
	EXPECT_NEAR(below.b, 0.0f, 1e-6);
	const Color above = g->get_color_at_offset(0.6);
	EXPECT_GT(above.b, 0.9f);
	EXPECT_NEAR(above.r, above.g, 1e-6);
	expect_color_near(g->get_color_at_offset(0.5), Color(1, 0, 0));
}

TEST_F(GradientTest, EditingOperations) {
	Ref<Gradient> g;
	g.instantiate();
	ErrorCapture errors;
	g->remove_point(5);
	EXPECT_EQ(errors.count(), 1u);
	g->remove_point(0);
	g->remove_point(0);
	EXPECT_EQ(g->get_point_count(), 1);
	EXPECT_FALSE(errors.empty());

	Ref<Gradient> r;
	r.instantiate();
	PackedFloat32Array offs;
	offs.push_back(0.2);
	offs.push_back(0.9);
	PackedColorArray cols;
	cols.push_back(Color(1, 0, 0));
	cols.push_back(Color(0, 0, 1));
	r->set_offsets(offs);
	r->set_colors(cols);
	r->reverse();
	EXPECT_NEAR(r->get_offset(0), 0.1, 1e-6);
	EXPECT_EQ(r->get_color(0), Color(0, 0, 1));
	EXPECT_NEAR(r->get_offset(1), 0.8, 1e-6);

	Ref<Gradient> s;
	s.instantiate();
	PackedFloat32Array three;
	three.push_back(0);
	three.push_back(0.5);
	three.push_back(1);
	s->set_offsets(three);
	EXPECT_EQ(s->get_colors()[2], Color(0, 0, 0, 1));
	PackedColorArray one;
	one.push_back(Color(1, 0, 0));
	s->set_colors(one);
	EXPECT_EQ(s->get_point_count(), 1);
	EXPECT_EQ(s->get_save_class(), "Gradient");
}

TEST_F(GradientTest, ConstantModeHidesColorSpaceInEditorOnly) {
	Ref<Gradient> g;
	g.instantiate();
	g->set_interpolation_mode(Gradient::GRADIENT_INTERPOLATE_CONSTANT);
	auto usage_of = [&]() {
		List<PropertyInfo> list;
		g->get_property_list(&list);
		for (const PropertyInfo &pi : list) {
			if (pi.name == "interpolation_color_space") {
				return pi.usage;
			}
		}
		return uint32_t(0xFFFFFFFF);
	};
	Engine *own_engine = Engine::get_singleton() ? nullptr : memnew(Engine);
	EXPECT_EQ(usage_of(), (uint32_t)PROPERTY_USAGE_DEFAULT);
	Engine::get_singleton()->set_editor_hint(true);
	EXPECT_EQ(usage_of(), (uint32_t)PROPERTY_USAGE_NO_EDITOR);
	Engine::get_singleton()->set_editor_hint(false);
	if (own_engine) {
		memdelete(own_engine);
	}
}

TEST_F(GradientTest, BinaryRoundTripKeepsPairsAndModes) {
	Ref<Gradient> g;
	g.instantiate();
	g->add_point(0.25, Color(0.2, 0.4, 0.6, 0.8));
	g->set_interpolation_mode(Gradient::GRADIENT_INTERPOLATE_CUBIC);
	g->set_interpolation_color_space(Gradient::GRADIENT_COLOR_SPACE_OKLAB);
	Ref<Gradient> back = binary_round_trip(g);
	ASSERT_TRUE(back.is_valid());
	EXPECT_EQ(back->get_interpolation_mode(), Gradient::GRADIENT_INTERPOLATE_CUBIC);
	EXPECT_EQ(back->get_interpolation_color_space(), Gradient::GRADIENT_COLOR_SPACE_OKLAB);
	EXPECT_EQ(back->get_offsets(), g->get_offsets());
	EXPECT_EQ(back->get_colors(), g->get_colors());
	for (float x : { 0.1f, 0.3f, 0.7f }) {
		expect_color_near(back->get_color_at_offset(x), g->get_color_at_offset(x));
	}
}

TEST_F(GradientTest, ModesOutOfRangeAreRefused) {
	// Through the bound setters, as a resource file or a script sets them.
	Ref<Gradient> g;
	g.instantiate();
	g->set_interpolation_mode(Gradient::GRADIENT_INTERPOLATE_CUBIC);
	g->set_interpolation_color_space(Gradient::GRADIENT_COLOR_SPACE_OKLAB);
	ErrorCapture cap;
	for (int64_t bad : { 3, -1, 100 }) {
		g->set("interpolation_mode", bad);
		g->set("interpolation_color_space", bad);
	}
	EXPECT_EQ(cap.count(), 6u);
	EXPECT_EQ(cap.last().message, "Gradient interpolation color space 100 is out of range.");
	EXPECT_EQ(cap.errors[0].message, "Gradient interpolation mode 3 is out of range.");
	EXPECT_EQ(g->get_interpolation_mode(), Gradient::GRADIENT_INTERPOLATE_CUBIC);
	EXPECT_EQ(g->get_interpolation_color_space(), Gradient::GRADIENT_COLOR_SPACE_OKLAB);
}

} // namespace
