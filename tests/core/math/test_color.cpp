#include "core/math/color.h"

#include "core/string/ustring.h"
#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {

// The report names the file relative to the source root.
bool ends_with(const std::string &p_text, const std::string &p_suffix) {
	return p_text.size() >= p_suffix.size() && p_text.compare(p_text.size() - p_suffix.size(), p_suffix.size(), p_suffix) == 0 && p_text.find("/work/") == std::string::npos;
}

void expect_color_near(const Color &a, const Color &b, float eps = 1e-4f) {
	EXPECT_NEAR(a.r, b.r, eps);
	EXPECT_NEAR(a.g, b.g, eps);
	EXPECT_NEAR(a.b, b.b, eps);
	EXPECT_NEAR(a.a, b.a, eps);
}

std::string utf8(const String &s) {
	return s.utf8().get_data();
}

} // namespace

TEST(Color, ConstructionAndArithmetic) {
	EXPECT_EQ(Color(), Color(0, 0, 0, 1));
	EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
	EXPECT_EQ(Color(Color(0.1f, 0.2f, 0.3f, 0.4f), 0.9f), Color(0.1f, 0.2f, 0.3f, 0.9f));
	EXPECT_EQ(sizeof(Color), 4 * sizeof(float));

	Color a(0.5f, 0.25f, 1, 0.5f);
	EXPECT_EQ(a * 2.0f, Color(1, 0.5f, 2, 1));
	EXPECT_EQ(2.0f * a, Color(1, 0.5f, 2, 1));
	EXPECT_EQ(a + a, a * 2.0f);
	EXPECT_EQ(a - a, Color(0, 0, 0, 0));
	EXPECT_EQ(a * Color(2, 2, 2, 2), a * 2.0f);
	EXPECT_EQ(a / 2.0f, Color(0.25f, 0.125f, 0.5f, 0.25f));
	Color d = a / Color(0, 1, 1, 1);
	EXPECT_TRUE(std::isinf(d.r));
	EXPECT_EQ(-Color(0.2f, 0.4f, 0.6f, 1), Color(1 - 0.2f, 1 - 0.4f, 1 - 0.6f, 0));
	EXPECT_EQ(Color(0.2f, 0.4f, 0.6f, 0.7f).inverted(), Color(0.8f, 0.6f, 1 - 0.6f, 0.7f));

	EXPECT_TRUE(Color(1, 0, 0, 0) < Color(1, 0, 0, 1));
	EXPECT_TRUE(Color(0, 1, 0) < Color(1, 0, 0));
	EXPECT_FALSE(Color(1, 0, 0) < Color(1, 0, 0));
}

TEST(Color, Comparisons) {
	Color a(0.1f, 0.2f, 0.3f, 0.4f);
	Color b = a;
	b.g += 0.000001f;
	EXPECT_NE(a, b);
	EXPECT_TRUE(a.is_equal_approx(b));
	Color n(NAN, 0, 0, 1);
	EXPECT_FALSE(n == n);
	EXPECT_TRUE(n.is_same(Color(NAN, 0, 0, 1)));
	EXPECT_EQ(Color(0, 0.5f, 1).hash(), Color(-0.0f, 0.5f, 1).hash());
	EXPECT_NE(Color(0, 0.5f, 1).hash(), Color(0, 0.5f, 0.9f).hash());
}

TEST(Color, EightBitAndPacked) {
	Color c(1, 0.5f, 0, 1);
	EXPECT_EQ(c.get_r8(), 255);
	EXPECT_EQ(c.get_g8(), 128);
	EXPECT_EQ(Color(1.5f, -0.2f, 0).get_r8(), 255);
	EXPECT_EQ(Color(1.5f, -0.2f, 0).get_g8(), 0);
	EXPECT_EQ(Color(1e30f, NAN, -1e30f, INFINITY).get_r8(), 255);
	EXPECT_EQ(Color(1e30f, NAN, -1e30f, INFINITY).get_g8(), 0);
	EXPECT_EQ(Color(1e30f, NAN, -1e30f, INFINITY).get_b8(), 0);
	EXPECT_EQ(Color(1e30f, NAN, -1e30f, INFINITY).get_a8(), 255);
	EXPECT_EQ(utf8(Color(1e30f, NAN, -1e30f, INFINITY).to_html()), "ff0000ff");
	// Huge channels saturate before the low byte is kept; NaN packs as 0.
	EXPECT_EQ(Color(1e30f, NAN, 0, 0).to_rgba32(), 0xFF000000u);

	EXPECT_EQ(c.to_rgba32(), 0xFF8000FFu);
	EXPECT_EQ(c.to_argb32(), 0xFFFF8000u);
	EXPECT_EQ(c.to_abgr32(), 0xFF0080FFu);
	EXPECT_EQ(Color(-1, 0, 0, 1).to_rgba32(), 0x000000FFu);
	// Values above 1 wrap: 1.5 * 255 = 382.5 -> 383 -> 127.
	EXPECT_EQ(Color(1.5f, 0, 0, 0).to_rgba32() >> 24, 127u);
	EXPECT_EQ(c.to_rgba64(), 0xFFFF80000000FFFFull);
	EXPECT_EQ(c.to_argb64(), 0xFFFFFFFF80000000ull);
	EXPECT_EQ(c.to_abgr64(), 0xFFFF00008000FFFFull);

	Color h = Color::hex(0xFF8000FF);
	EXPECT_EQ(h, Color(1, 128 / 255.0f, 0, 1));
	Color h64 = Color::hex64(0xFFFF80000000FFFFull);
	EXPECT_EQ(h64, Color(1, 32768 / 65535.0f, 0, 1));

	Color s;
	s.set_r8(300);
	s.set_g8(-5);
	s.set_b8(51);
	s.set_a8(255);
	EXPECT_EQ(s, Color(1, 0, 0.2f, 1));
	expect_color_near(Color::from_rgba8(255, 128, 0, 255), Color(1, 0.50196f, 0, 1), 1e-5f);
	EXPECT_NEAR(Color::from_rgba8(300, 0, 0).r, 300 / 255.0f, 1e-6f);
}

TEST(Color, Html) {
	EXPECT_EQ(utf8(Color(1, 0.5f, 0, 1).to_html(false)), "ff8000");
	EXPECT_EQ(utf8(Color(1, 0.5f, 0, 1).to_html(true)), "ff8000ff");
	EXPECT_EQ(utf8(Color(1.5f, -0.2f, 0.2f, 0).to_html()), "ff003300");

	expect_color_near(Color::html("#f80"), Color(1, 0.5333f, 0, 1));
	EXPECT_EQ(Color::html("ff8000c0").a, 192 / 255.0f);
	EXPECT_EQ(Color::html("#ff80"), Color(1, 1, 8 / 15.0f, 0));
	EXPECT_EQ(Color::html(""), Color());

	ErrorCapture errors;
	EXPECT_EQ(Color::html("12345"), Color());
	EXPECT_EQ(errors.last().error, "Method/function failed. Returning: Color()");
	EXPECT_EQ(errors.last().message, "Invalid color code: 12345.");
	EXPECT_TRUE(ends_with(errors.last().file, "core/math/color.cpp")) << errors.last().file;
	EXPECT_EQ(Color::html("#gg0000"), Color());
	EXPECT_EQ(errors.last().error, "Condition \"r < 0.0f\" is true. Returning: Color()");
	EXPECT_EQ(errors.last().message, "Invalid color code: #gg0000.");
	EXPECT_EQ(Color::html("00ff00zz"), Color());
	EXPECT_EQ(errors.last().error, "Condition \"a < 0.0f\" is true. Returning: Color()");

	struct Case {
		const char *text;
		bool valid;
	};
	const Case cases[] = {
		{ "#1234567", false }, { "abc", true }, { "#ABCD", true }, { "", false },
		{ "#", false }, { "12345g", false }, { "aabbcc", true }, { "##abc", false },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(Color::html_is_valid(c.text), c.valid) << c.text;
	}
}

TEST(Color, NamedTable) {
	EXPECT_EQ(Color::get_named_color_count(), 146);
	EXPECT_EQ(utf8(Color::get_named_color_name(0)), "ALICE_BLUE");
	EXPECT_EQ(Color::get_named_color(0), Color::hex(0xF0F8FFFF));
	EXPECT_EQ(utf8(Color::get_named_color_name(145)), "YELLOW_GREEN");
	EXPECT_EQ(Color::get_named_color(145), Color::hex(0x9ACD32FF));
	EXPECT_EQ(Color::named("transparent"), Color(1, 1, 1, 0));
	EXPECT_EQ(Color::named("gray"), Color::hex(0xBEBEBEFF));
	EXPECT_EQ(Color::named("web gray"), Color::hex(0x808080FF));

	// Every entry can be found by its own name.
	for (int i = 0; i < Color::get_named_color_count(); i++) {
		EXPECT_EQ(Color::find_named_color(Color::get_named_color_name(i)), i);
	}

	ErrorCapture errors;
	EXPECT_EQ(Color::get_named_color(146), Color());
	EXPECT_EQ(errors.last().error, "Index p_idx = 146 is out of bounds (get_named_color_count() = 146).");
	EXPECT_EQ(errors.last().function, "get_named_color");
	EXPECT_EQ(utf8(Color::get_named_color_name(-1)), "");
	EXPECT_EQ(errors.last().error, "Index p_idx = -1 is out of bounds (get_named_color_count() = 146).");
}

TEST(Color, NamedLookup) {
	const Color alice = Color::get_named_color(0);
	for (const char *name : { "Alice Blue", "alice_blue", "ALICE-BLUE", "aliceblue", "a.l'ice blue" }) {
		EXPECT_EQ(Color::named(name), alice) << name;
	}
	EXPECT_EQ(Color::find_named_color("grey"), -1);

	ErrorCapture errors;
	EXPECT_EQ(Color::named("no such colour"), Color());
	EXPECT_EQ(errors.last().error, "Method/function failed. Returning: Color()");
	EXPECT_EQ(errors.last().message, "Invalid color name: no such colour.");
	errors.clear();
	EXPECT_EQ(Color::named("grey", Color(0.1f, 0.2f, 0.3f)), Color(0.1f, 0.2f, 0.3f));
	EXPECT_TRUE(errors.empty());
}

TEST(Color, NamedLookupFromManyThreads) {
	std::atomic<int> failures(0);
	std::vector<std::thread> threads;
	for (int t = 0; t < 8; t++) {
		threads.emplace_back([&failures, t]() {
			for (int i = 0; i < 50; i++) {
				const int idx = (t * 17 + i) % Color::get_named_color_count();
				if (Color::find_named_color(Color::get_named_color_name(idx)) != idx) {
					failures++;
				}
			}
		});
	}
	for (std::thread &th : threads) {
		th.join();
	}
	EXPECT_EQ(failures.load(), 0);
}

TEST(Color, FromStringAndTextConstructors) {
	const Color x(0.1f, 0.2f, 0.3f, 0.4f);
	EXPECT_EQ(Color::from_string("#ff0000", x), Color(1, 0, 0, 1));
	EXPECT_EQ(Color::from_string("f00", x), Color(1, 0, 0, 1));
	EXPECT_EQ(Color::from_string("#F008", x), Color(1, 0, 0, 8 / 15.0f));
	for (const char *web_gray : { "web gray", "Web-Gray", "WEB_GRAY" }) {
		EXPECT_EQ(Color::from_string(web_gray, x), Color(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1));
	}
	ErrorCapture errors;
	for (const char *bad : { "grey", "#ff000", "" }) {
		EXPECT_EQ(Color::from_string(bad, x), x) << bad;
	}
	EXPECT_TRUE(errors.empty());

	EXPECT_EQ(Color(String("#00ff00")), Color(0, 1, 0));
	EXPECT_EQ(Color(String("red"), 0.5f), Color(1, 0, 0, 0.5f));
	EXPECT_EQ(Color(String("")), Color());
	EXPECT_EQ(errors.last().message, "Invalid color name: .");
}

TEST(Color, Text) {
	EXPECT_EQ(utf8(String(Color(1, 0.5f, 0.25f, 1))), "(1.0, 0.5, 0.25, 1.0)");
	EXPECT_EQ(utf8(String(Color(0.123456f, 0, 0, 1))), "(0.1235, 0.0, 0.0, 1.0)");
	EXPECT_EQ(utf8(String(Color(NAN, INFINITY, -INFINITY, -2))), "(nan, inf, -inf, -2.0)");
}

TEST(Color, Hsv) {
	EXPECT_NEAR(Color(0, 1, 0).get_h(), 1.0f / 3.0f, 1e-6f);
	EXPECT_EQ(Color(0, 0, 0).get_s(), 0.0f);
	EXPECT_EQ(Color(0.2f, 0.2f, 0.2f).get_h(), 0.0f);
	EXPECT_FLOAT_EQ(Color(1, 0, 1).get_h(), 5.0f / 6.0f);
	EXPECT_FLOAT_EQ(Color(0.5f, 0.25f, 0).get_s(), 1.0f);
	EXPECT_FLOAT_EQ(Color(0.5f, 0.25f, 0).get_v(), 0.5f);

	EXPECT_EQ(Color::from_hsv(1.0f, 1, 1, 1), Color(1, 0, 0, 1));
	EXPECT_EQ(Color::from_hsv(0.5f, 0, 0.3f, 0.2f), Color(0.3f, 0.3f, 0.3f, 0.2f));
	for (float h : { 0.0f, 0.1f, 0.3f, 0.45f, 0.6f, 0.75f, 0.9f }) {
		Color c = Color::from_hsv(h, 0.8f, 0.6f);
		EXPECT_NEAR(c.get_h(), h, 1e-5f);
		EXPECT_NEAR(c.get_s(), 0.8f, 1e-5f);
		EXPECT_NEAR(c.get_v(), 0.6f, 1e-6f);
	}
	Color nan_hue = Color::from_hsv(NAN, 1, 1);
	EXPECT_EQ(nan_hue.r, 1.0f);
	// Negative hues fall into the last sector.
	Color neg = Color::from_hsv(-0.1f, 1, 1);
	EXPECT_EQ(neg.r, 1.0f);

	Color c(0.2f, 0.4f, 0.6f, 0.5f);
	c.set_v(0.3f);
	EXPECT_NEAR(c.get_v(), 0.3f, 1e-6f);
	EXPECT_EQ(c.a, 0.5f);
	c.set_h(0.0f);
	EXPECT_NEAR(c.get_h(), 0.0f, 1e-6f);

	Color g(0.2f, 0.4f, 0.8f, 0.5f);
	g.set_s(0.5f);
	expect_color_near(g, Color(0.4f, 0.5333333f, 0.8f, 0.5f), 1e-5f);
	g.set_hsv(0.5f, 1, 1, 0.25f);
	EXPECT_EQ(g, Color(0, 1, 1, 0.25f));
	g.set_hsv(0.5f, 0, 0.4f, 1);
	EXPECT_EQ(g, Color(0.4f, 0.4f, 0.4f, 1));
}

TEST(Color, OkHsl) {
	EXPECT_NEAR(Color(1, 1, 1).get_ok_hsl_l(), 1.0f, 1e-5f);
	EXPECT_EQ(Color(0, 0, 0).get_ok_hsl_l(), 0.0f);
	EXPECT_EQ(Color(0, 0, 0).get_ok_hsl_s(), 0.0f);
	EXPECT_EQ(Color(0, 0, 0).get_ok_hsl_h(), 0.0f);

	// Round trips through the space.
	const Color samples[] = { Color(0.8f, 0.3f, 0.1f), Color(0.1f, 0.6f, 0.4f), Color(0.3f, 0.2f, 0.9f), Color(0.5f, 0.5f, 0.45f) };
	for (const Color &s : samples) {
		Color back = Color::from_ok_hsl(s.get_ok_hsl_h(), s.get_ok_hsl_s(), s.get_ok_hsl_l());
		expect_color_near(back, s, 2e-3f);
	}
	EXPECT_EQ(Color::from_ok_hsl(0.3f, 0.5f, 1.0f), Color(1, 1, 1));
	EXPECT_EQ(Color::from_ok_hsl(0.3f, 0.5f, 0.0f), Color(0, 0, 0));
	// Pure red is a fully saturated hue near 0.08 in OkHSL.
	Color red(1, 0, 0);
	EXPECT_NEAR(red.get_ok_hsl_s(), 1.0f, 2e-3f);
	EXPECT_NEAR(red.get_ok_hsl_h(), 0.0812f, 2e-3f);

	Color c(0.8f, 0.3f, 0.1f, 0.25f);
	const float h = c.get_ok_hsl_h(), s = c.get_ok_hsl_s();
	c.set_ok_hsl_l(0.4f);
	EXPECT_EQ(c.a, 0.25f);
	EXPECT_NEAR(c.get_ok_hsl_l(), 0.4f, 1e-3f);
	EXPECT_NEAR(c.get_ok_hsl_h(), h, 1e-3f);
	EXPECT_NEAR(c.get_ok_hsl_s(), s, 2e-3f);
	// The hue and saturation setters keep the other two components and alpha.
	Color d(0.2f, 0.5f, 0.7f, 0.75f);
	const float dh = d.get_ok_hsl_h(), ds = d.get_ok_hsl_s(), dl = d.get_ok_hsl_l();
	d.set_ok_hsl_h(dh + 0.25f);
	EXPECT_EQ(d.a, 0.75f);
	EXPECT_NEAR(d.get_ok_hsl_h(), dh + 0.25f, 2e-3f);
	EXPECT_NEAR(d.get_ok_hsl_l(), dl, 2e-3f);
	Color e(0.2f, 0.5f, 0.7f, 0.75f);
	e.set_ok_hsl_s(ds * 0.5f);
	EXPECT_EQ(e.a, 0.75f);
	EXPECT_NEAR(e.get_ok_hsl_s(), ds * 0.5f, 2e-3f);
	EXPECT_NEAR(e.get_ok_hsl_h(), dh, 2e-3f);
	EXPECT_NEAR(e.get_ok_hsl_l(), dl, 2e-3f);
	Color f;
	f.set_ok_hsl(dh, ds, dl, 0.5f);
	expect_color_near(f, Color(0.2f, 0.5f, 0.7f, 0.5f), 2e-3f);
	// Results are clamped to 0..1.
	Color over = Color::from_ok_hsl(0.7f, 1.5f, 0.6f, 2.0f);
	EXPECT_LE(over.b, 1.0f);
	EXPECT_EQ(over.a, 1.0f);
}

TEST(Color, OkHsv) {
	EXPECT_EQ(Color::from_ok_hsv(0.2f, 0.0f, 0.0f), Color(0, 0, 0));
	expect_color_near(Color::from_ok_hsv(0.2f, 0.0f, 1.0f), Color(1, 1, 1), 1e-3f);
	// Full saturation and value reaches the gamut edge: some channel hits 1
	// and some channel is near 0.
	Color edge = Color::from_ok_hsv(0.6f, 1.0f, 1.0f, 0.5f);
	EXPECT_NEAR(MAX(edge.r, MAX(edge.g, edge.b)), 1.0f, 1e-3f);
	EXPECT_NEAR(MIN(edge.r, MIN(edge.g, edge.b)), 0.0f, 2e-2f);
	EXPECT_EQ(edge.a, 0.5f);
}

TEST(Color, LerpLightenDarkenBlend) {
	Color a(0, 0.5f, 1, 0);
	Color b(1, 0.5f, 0, 1);
	EXPECT_EQ(a.lerp(b, 0.5f), Color(0.5f, 0.5f, 0.5f, 0.5f));
	EXPECT_EQ(Color(0.5f, 0, 1, 0.3f).lightened(0.5f), Color(0.75f, 0.5f, 1, 0.3f));
	EXPECT_EQ(Color(0.5f, 0, 1, 0.3f).darkened(0.5f), Color(0.25f, 0, 0.5f, 0.3f));
	EXPECT_EQ(Color(0.3f, 0.6f, 0.9f, 0.5f).blend(Color(0.1f, 0.2f, 0.3f, 1)), Color(0.1f, 0.2f, 0.3f, 1));
	EXPECT_EQ(Color(1, 1, 1, 0).blend(Color(0.5f, 0.5f, 0.5f, 0)), Color(0, 0, 0, 0));
	expect_color_near(Color(1, 0, 0, 1).blend(Color(0, 0, 1, 0.5f)), Color(0.5f, 0, 0.5f, 1), 1e-6f);
	EXPECT_FLOAT_EQ(Color(1, 1, 1).get_luminance(), 0.2126f + 0.7152f + 0.0722f);
	EXPECT_EQ(Color(-1, 0.5f, 2, 3).clamp(), Color(0, 0.5f, 1, 1));
}

TEST(Color, SrgbCurves) {
	EXPECT_EQ(Color(0, 0, 0, 0.3f).linear_to_srgb(), Color(0, 0, 0, 0.3f));
	// 0.0031308 takes the power branch.
	const float edge = 0.0031308f;
	EXPECT_FLOAT_EQ(Color(edge, 0, 0).linear_to_srgb().r, (float)(1.055 * std::pow(edge, 0.41666666f) - 0.055));
	EXPECT_FLOAT_EQ(Color(0.002f, 0, 0).linear_to_srgb().r, 12.92f * 0.002f);
	for (float v : { 0.001f, 0.2f, 0.5f, 0.9f, 1.0f }) {
		EXPECT_NEAR(Color(v, v, v).linear_to_srgb().srgb_to_linear().r, v, 1e-6f) << v;
	}
	EXPECT_FLOAT_EQ(Color(0.04f, 0, 0).srgb_to_linear().r, 0.04f * 0.07739938f);
}

TEST(Color, Rgbe9995) {
	const uint32_t zero = Color(0, 0, 0).to_rgbe9995();
	EXPECT_EQ(zero & 0x7FFFFFFu, 0u); // Zero mantissas.
	EXPECT_EQ(zero >> 27, 0u); // The smallest exponent.

	const uint32_t one = Color(1, 1, 1).to_rgbe9995();
	EXPECT_EQ(one & 0x1FFu, 256u);
	EXPECT_EQ((one >> 9) & 0x1FFu, 256u);
	EXPECT_EQ((one >> 18) & 0x1FFu, 256u);
	EXPECT_EQ(Color::from_rgbe9995(one), Color(1, 1, 1));

	// Mantissas 511, 0, 0 with exponent 15 (bits 27-31).
	EXPECT_EQ(Color::from_rgbe9995(0x780001FF), Color(511.0f / 512.0f, 0, 0, 1));
	// Bit 26 is the top bit of blue.
	EXPECT_EQ(Color::from_rgbe9995(0x7C0001FF), Color(511.0f / 512.0f, 0, 0.5f, 1));
	const Color samples[] = { Color(0.5f, 2, 10), Color(100, 0.25f, 3), Color(0.01f, 0.02f, 0.03f) };
	for (const Color &c : samples) {
		Color back = Color::from_rgbe9995(c.to_rgbe9995());
		const float m = MAX(c.r, MAX(c.g, c.b));
		EXPECT_NEAR(back.r, c.r, m / 256);
		EXPECT_NEAR(back.g, c.g, m / 256);
		EXPECT_NEAR(back.b, c.b, m / 256);
	}
}
