#include "platform/linuxbsd/x11/display_server_x11.h"
#include "platform/linuxbsd/x11/key_mapping_x11.h"
#include "platform/linuxbsd/x11/window_buttons_x11.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;

// These need no X server.

TEST(KeyMappingX11, PhysicalKeysFollowTheUsPositions) {
	struct Case {
		uint32_t x11_keycode;
		Key key;
		KeyLocation location;
	};
	const Case cases[] = {
		{ 30 + 8, Key::A, KeyLocation::UNSPECIFIED },
		{ 16 + 8, Key::Q, KeyLocation::UNSPECIFIED },
		{ 2 + 8, Key::KEY_1, KeyLocation::UNSPECIFIED },
		{ 42 + 8, Key::SHIFT, KeyLocation::LEFT },
		{ 54 + 8, Key::SHIFT, KeyLocation::RIGHT },
		{ 97 + 8, Key::CTRL, KeyLocation::RIGHT },
		{ 125 + 8, Key::META, KeyLocation::LEFT },
		{ 79 + 8, Key::KP_1, KeyLocation::UNSPECIFIED },
		{ 96 + 8, Key::KP_ENTER, KeyLocation::UNSPECIFIED },
		{ 250 + 8, Key::NONE, KeyLocation::UNSPECIFIED },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(KeyMappingX11::translate_key(c.x11_keycode), c.key) << c.x11_keycode;
		EXPECT_EQ(KeyMappingX11::translate_location(c.x11_keycode), c.location) << c.x11_keycode;
	}
	EXPECT_EQ(KeyMappingX11::unmap_key(Key::A), 30u + 8);
	EXPECT_EQ(KeyMappingX11::unmap_key(Key::F35), 0u);
}

TEST(KeyMappingX11, LayoutSymbolsGiveKeyCodesAndLabels) {
	const uint32_t key_a = 30 + 8;
	const uint32_t key_1 = 2 + 8;
	const uint32_t kp_1 = 79 + 8;
	// A French layout puts Q on the US A key and & on the 1 key.
	EXPECT_EQ(KeyMappingX11::remap_key(key_a, 'q', false), Key::Q);
	EXPECT_EQ(KeyMappingX11::remap_key(key_1, '&', false), Key::AMPERSAND);
	// A character above 126 may be a label but not a key code.
	EXPECT_EQ(KeyMappingX11::remap_key(key_a, 0xe9, true), Key(0xc9));
	EXPECT_EQ(KeyMappingX11::remap_key(key_a, 0xe9, false), Key::A);
	// Keypad keys never follow the layout.
	EXPECT_EQ(KeyMappingX11::remap_key(kp_1, 0xff9c, false), Key::KP_1);
	// Symbols without a character go through the table.
	EXPECT_EQ(KeyMappingX11::remap_key(105 + 8, 0xff51, false), Key::LEFT);
	EXPECT_EQ(KeyMappingX11::translate_keysym(0xffbe + 34), Key::F35);
	// An unknown symbol falls back to the physical key.
	EXPECT_EQ(KeyMappingX11::remap_key(key_a, 0, true), Key::A);
}

TEST(DisplayServerX11Text, ForeignTextIsDecodedSafely) {
	const std::string utf8 = "caf\xc3\xa9";
	EXPECT_EQ(DisplayServerX11::decode_text((const uint8_t *)utf8.data(), int(utf8.size())), String::utf8("café"));
	const std::string latin1 = "caf\xe9\xff";
	const String s = DisplayServerX11::decode_text((const uint8_t *)latin1.data(), int(latin1.size()));
	ASSERT_EQ(s.length(), 5);
	EXPECT_EQ(s[3], char32_t(0xe9));
	EXPECT_TRUE(DisplayServerX11::decode_text(nullptr, 0).is_empty());
}

TEST(DisplayServerX11Text, UriListsAreParsedAndBounded) {
	const std::string list = "#comment\nfile:///a%20b\r\nfile://host/c\nhttp://x/y\nfile://nohost\nfile:///etc/passwd%00.png\nfile:///raw\0zero\nfile:///bad%zz%4\n"s;
	const Vector<String> paths = DisplayServerX11::parse_uri_list((const uint8_t *)list.data(), int(list.size()), 100);
	ASSERT_EQ(paths.size(), 3);
	EXPECT_EQ(paths[0], "/a b");
	EXPECT_EQ(paths[1], "/c");
	EXPECT_EQ(paths[2], "/bad%zz%4");
	std::string many;
	for (int i = 0; i < 50; i++) {
		many += "file:///f\n";
	}
	EXPECT_EQ(DisplayServerX11::parse_uri_list((const uint8_t *)many.data(), int(many.size()), 10).size(), 10);
}

TEST(DisplayServerX11Text, LayoutCodesComeFromTheThirdRuleName) {
	struct Case {
		std::string data;
		std::vector<const char *> codes;
	} cases[] = {
		{ "evdev\0pc105\0us,de\0,nodeadkeys\0\0"s, { "us", "de" } },
		{ "evdev\0pc105\0fr"s, {} }, // The layout field never ends.
		{ "evdev\0pc105\0\0"s, { "" } },
		{ std::string(), {} },
	};
	for (const Case &c : cases) {
		const Vector<String> codes = DisplayServerX11::parse_layout_codes((const uint8_t *)c.data.data(), int(c.data.size()));
		ASSERT_EQ(codes.size(), int(c.codes.size())) << c.data;
		for (int i = 0; i < codes.size(); i++) {
			EXPECT_EQ(codes[i], c.codes[i]);
		}
	}
}

TEST(DisplayServerX11Text, PreeditChangesStayInsideTheComposition) {
	struct Case {
		const char *text;
		int first;
		int length;
		const char *insert;
		const char *result;
	} cases[] = {
		{ "abc", 1, 1, "XY", "aXYc" },
		{ "abc", 5, 1, "d", "abcd" },
		{ "abc", -3, 10, "", "" },
		{ "", 0, 0, "z", "z" },
		{ "abc", 1, -4, "Z", "aZbc" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(DisplayServerX11::apply_preedit_change(c.text, c.first, c.length, c.insert), c.result) << c.text << " " << c.first << " " << c.length;
	}
}

TEST(WindowButtonsX11Layout, ButtonsFollowTheDirectionAndTheOffset) {
	WindowButtonsX11 b;
	// Before the buttons are laid out an offset changes nothing.
	b.set_offset(Vector2(50, 50));
	EXPECT_EQ(b.get_offset(), Vector2(8, 8));

	b.init_buttons(20, Vector2(14, 14), false);
	EXPECT_EQ(b.get_button_x(WindowButtonsX11::BUTTON_CLOSE), 0);
	EXPECT_EQ(b.get_button_x(WindowButtonsX11::BUTTON_MINIMIZE), 20);
	EXPECT_EQ(b.get_button_x(WindowButtonsX11::BUTTON_ZOOM), 40);
	EXPECT_EQ(b.get_size(), Size2i(40 + WindowButtonsX11::BUTTON_SIZE, WindowButtonsX11::BUTTON_SIZE));
	EXPECT_EQ(b.placement(Size2i(300, 200)), Rect2i(7, 7, 54, 14));
	EXPECT_EQ(b.button_at(Point2i(3, 3)), WindowButtonsX11::BUTTON_CLOSE);
	EXPECT_EQ(b.button_at(Point2i(16, 3)), WindowButtonsX11::BUTTON_NONE);
	EXPECT_EQ(b.button_at(Point2i(45, 10)), WindowButtonsX11::BUTTON_ZOOM);

	// Right to left: close is the right-most button and the group stays at
	// the top right corner.
	WindowButtonsX11 r;
	r.init_buttons(20, Vector2(14, 14), true);
	EXPECT_EQ(r.get_button_x(WindowButtonsX11::BUTTON_CLOSE), 40);
	EXPECT_EQ(r.get_button_x(WindowButtonsX11::BUTTON_ZOOM), 0);
	EXPECT_EQ(r.placement(Size2i(300, 200)), Rect2i(300 - 54 - 7, 7, 54, 14));
	EXPECT_EQ(r.placement(Size2i(500, 200)).position.x, 500 - 54 - 7);
	r.set_offset(Vector2(30, 20));
	EXPECT_EQ(r.get_offset(), Vector2(23, 13));
}
