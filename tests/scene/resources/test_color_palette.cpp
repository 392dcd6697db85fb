#include "scene/resources/color_palette.h"

#include "tests/scene/resources/resource_test_common.h"

namespace {

class ColorPaletteTest : public SceneResourceTest {};

TEST_F(ColorPaletteTest, KeepsOrderAndDuplicatesAndCopiesTheInput) {
	Ref<ColorPalette> p;
	p.instantiate();
	EXPECT_TRUE(p->get_colors().is_empty());
	SignalCounter *c = memnew(SignalCounter);
	c->watch(p.ptr(), "changed");
	PackedColorArray colors;
	colors.push_back(Color(1, 0, 0));
	colors.push_back(Color(0, 1, 0));
	colors.push_back(Color(1, 0, 0));
	p->set_colors(colors);
	colors.set(0, Color(0, 0, 1));
	const PackedColorArray got = p->get_colors();
	ASSERT_EQ(got.size(), 3);
	EXPECT_EQ(got[0], Color(1, 0, 0));
	EXPECT_EQ(got[1], Color(0, 1, 0));
	EXPECT_EQ(got[2], Color(1, 0, 0));
	EXPECT_EQ(c->count, 0);
	memdelete(c);
}

TEST_F(ColorPaletteTest, BinaryRoundTrip) {
	Ref<ColorPalette> p;
	p.instantiate();
	PackedColorArray colors;
	colors.push_back(Color(0.25, 0.5, 0.75, 0.5));
	colors.push_back(Color(1, 1, 1));
	p->set("colors", colors);
	Ref<ColorPalette> back = binary_round_trip(p);
	ASSERT_TRUE(back.is_valid());
	EXPECT_EQ(back->get_colors(), colors);
}

} // namespace
