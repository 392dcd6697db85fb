#include "core/os/keyboard.h"
#include "core/string/ustring.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

static std::string u8(const String &p_s) {
	return std::string(p_s.utf8().get_data());
}

TEST(Keyboard, ModifierAndCodeLayout) {
	EXPECT_EQ((uint32_t)KeyModifierMask::CODE_MASK, 0x7FFFFFu);
	EXPECT_EQ((uint32_t)KeyModifierMask::MODIFIER_MASK, 0x7F000000u);
	EXPECT_EQ((uint32_t)KeyModifierMask::CMD_OR_CTRL, 0x1000000u);
	EXPECT_EQ((uint32_t)KeyModifierMask::SHIFT, 0x2000000u);
	EXPECT_EQ((uint32_t)KeyModifierMask::ALT, 0x4000000u);
	EXPECT_EQ((uint32_t)KeyModifierMask::META, 0x8000000u);
	EXPECT_EQ((uint32_t)KeyModifierMask::CTRL, 0x10000000u);
	EXPECT_EQ((uint32_t)KeyModifierMask::KPAD, 0x20000000u);
	EXPECT_EQ((uint32_t)KeyModifierMask::GROUP_SWITCH, 0x40000000u);
	EXPECT_EQ((uint32_t)Key::SPECIAL, 0x400000u);
	EXPECT_EQ((uint32_t)Key::UNKNOWN, 0x7FFFFFu);
	EXPECT_EQ((uint32_t)Key::ESCAPE, 0x400001u);
	EXPECT_EQ((uint32_t)Key::SCROLLLOCK, 0x40001Bu);
	EXPECT_EQ((uint32_t)Key::F35, 0x40003Eu);
	EXPECT_EQ((uint32_t)Key::KP_9, 0x40008Fu);
	EXPECT_EQ((uint32_t)Key::JIS_KANA, 0x400073u);
	EXPECT_EQ((uint32_t)Key::A, 0x41u);
	EXPECT_EQ((uint32_t)Key::SECTION, 0xA7u);
}

TEST(Keyboard, TableHas192EntriesInOrder) {
	ASSERT_EQ(keycode_get_count(), 192);
	EXPECT_EQ(keycode_get_value_by_index(0), 0x400001);
	EXPECT_STREQ(keycode_get_name_by_index(0), "Escape");
	// The meta key is listed twice.
	EXPECT_EQ(keycode_get_value_by_index(22), 0x400017);
	EXPECT_EQ(keycode_get_value_by_index(23), 0x400017);
	EXPECT_STREQ(keycode_get_name_by_index(23), "Command");
	EXPECT_STREQ(keycode_get_name_by_index(24), "Option");
	// Keypad keys follow F35, before Menu.
	EXPECT_STREQ(keycode_get_name_by_index(62), "F35");
	EXPECT_STREQ(keycode_get_name_by_index(63), "Kp Multiply");
	EXPECT_STREQ(keycode_get_name_by_index(78), "Menu");
	EXPECT_STREQ(keycode_get_name_by_index(120), "Unknown");
	EXPECT_STREQ(keycode_get_name_by_index(121), "Space");
	EXPECT_EQ(keycode_get_value_by_index(191), 0xA7);
	EXPECT_STREQ(keycode_get_name_by_index(191), "Section");
}

TEST(Keyboard, FindKeycodeName) {
	struct Case {
		Key key;
		const char *name;
	} cases[] = {
		{ Key::META, "Command" },
		{ Key::ALT, "Option" },
		{ Key::CTRL, "Ctrl" },
		{ Key::KP_ENTER, "Kp Enter" },
		{ Key::KEYBOARD, "On-screen keyboard" },
		{ Key::BACKSLASH, "BackSlash" },
		{ Key::UNDERSCORE, "UnderScore" },
		{ Key::KEY_5, "5" },
		{ Key::NONE, "" },
		{ (Key)0x61, "" }, // No lower-case letters.
		{ (Key)0x400044, "" }, // Gap between Hyper and Help.
	};
	for (const Case &c : cases) {
		EXPECT_STREQ(find_keycode_name(c.key), c.name) << (uint32_t)c.key;
	}
}

TEST(Keyboard, KeycodeGetString) {
	struct Case {
		uint32_t key;
		const char *text;
	} cases[] = {
		{ 0, "" },
		{ (uint32_t)KeyModifierMask::META, "Command" },
		{ (uint32_t)KeyModifierMask::CMD_OR_CTRL | (uint32_t)KeyModifierMask::SHIFT | 0x41, "Shift+Command+A" },
		{ (uint32_t)KeyModifierMask::CTRL | (uint32_t)KeyModifierMask::ALT | 0x400008, "Ctrl+Option+Delete" },
		{ (uint32_t)KeyModifierMask::CMD_OR_CTRL | (uint32_t)KeyModifierMask::META | 0x53, "Command+Command+S" },
		{ (uint32_t)KeyModifierMask::CTRL | (uint32_t)KeyModifierMask::ALT | (uint32_t)KeyModifierMask::SHIFT | (uint32_t)KeyModifierMask::META | 0x400001, "Ctrl+Option+Shift+Command+Escape" },
		{ (uint32_t)KeyModifierMask::KPAD | (uint32_t)KeyModifierMask::GROUP_SWITCH | 0x400086, "Kp 0" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(u8(keycode_get_string((Key)c.key)), c.text) << c.key;
	}
	// A code without a name gives its character.
	EXPECT_EQ(keycode_get_string((Key)0xE9), String::chr(0xE9));
}

TEST(Keyboard, FindKeycode) {
	struct Case {
		const char *text;
		uint32_t key;
	} cases[] = {
		{ "shift+ctrl+a", (uint32_t)KeyModifierMask::SHIFT | (uint32_t)KeyModifierMask::CTRL | 0x41 },
		{ "Command+S", (uint32_t)KeyModifierMask::META | 0x53 },
		{ "kp enter", 0x400006 },
		{ "Alt+A", 0x41 }, // The alt key is named Option.
		{ "Option+A", (uint32_t)KeyModifierMask::ALT | 0x41 },
		{ "+", 0 },
		{ "", 0 },
		{ "Ctrl+", (uint32_t)KeyModifierMask::CTRL },
		{ "Escape", 0x400001 },
		{ "nonsense", 0 },
	};
	for (const Case &c : cases) {
		EXPECT_EQ((uint32_t)find_keycode(c.text), c.key) << c.text;
	}
}

TEST(Keyboard, CmdOrCtrlReadsBackAsMeta) {
	const Key k = KeyModifierMask::CMD_OR_CTRL | Key::S;
	EXPECT_EQ(find_keycode(keycode_get_string(k)), KeyModifierMask::META | Key::S);
}

TEST(Keyboard, EveryTableNameReadsBackToItsFirstCode) {
	for (int i = 0; i < keycode_get_count(); i++) {
		const Key code = (Key)keycode_get_value_by_index(i);
		EXPECT_EQ(find_keycode(keycode_get_string(code)), code) << keycode_get_name_by_index(i);
	}
}

TEST(Keyboard, HasUnicode) {
	EXPECT_TRUE(keycode_has_unicode(Key::KP_MULTIPLY));
	EXPECT_TRUE(keycode_has_unicode(Key::A));
	EXPECT_TRUE(keycode_has_unicode(Key::UNKNOWN));
	EXPECT_FALSE(keycode_has_unicode(Key::GLOBE));
	EXPECT_FALSE(keycode_has_unicode(Key::ESCAPE));
	EXPECT_FALSE(keycode_has_unicode(Key::F35));
	EXPECT_FALSE(keycode_has_unicode(Key::HYPER));
	EXPECT_FALSE(keycode_has_unicode(Key::HELP));
	EXPECT_FALSE(keycode_has_unicode(Key::VOLUMEUP));
	EXPECT_FALSE(keycode_has_unicode(Key::JIS_KANA));
	EXPECT_TRUE(keycode_has_unicode((Key)0x400044));
	EXPECT_TRUE(keycode_has_unicode((Key)0x40003F));
}

TEST(Keyboard, FixHelpers) {
	EXPECT_EQ(fix_unicode(0x1F), 0u);
	EXPECT_EQ(fix_unicode(0x7F), 0u);
	EXPECT_EQ(fix_unicode(U'a'), U'a');
	EXPECT_EQ(fix_unicode(0xE9), 0xE9u);

	EXPECT_EQ(fix_keycode(U'a', Key::ESCAPE), Key::A);
	EXPECT_EQ(fix_keycode(U' ', Key::ESCAPE), Key::SPACE);
	EXPECT_EQ(fix_keycode(0x7F, Key::ESCAPE), Key::ESCAPE);
	EXPECT_EQ(fix_keycode(0xE9, Key::ESCAPE), Key::ESCAPE);

	EXPECT_EQ(fix_key_label(0xE9, Key::ESCAPE), (Key)0xC9);
	EXPECT_EQ(fix_key_label(U'z', Key::NONE), Key::Z);
	EXPECT_EQ(fix_key_label(0x7F, Key::ESCAPE), Key::ESCAPE);
	EXPECT_EQ(fix_key_label(0x0A, Key::ENTER), Key::ENTER);
}

// The whole name table, entry by entry, in its order.
TEST(Keyboard, NameTableInOrder) {
	std::vector<std::pair<uint32_t, std::string>> expected;
	auto run = [&](uint32_t p_first, std::initializer_list<const char *> p_names) {
		uint32_t code = p_first;
		for (const char *name : p_names) {
			expected.emplace_back(code++, name);
		}
	};
	auto numbered = [&](uint32_t p_first, const std::string &p_prefix, char p_from, char p_to) {
		uint32_t code = p_first;
		for (char c = p_from; c <= p_to; c++) {
			expected.emplace_back(code++, p_prefix + c);
		}
		return code;
	};
	run(0x400001, { "Escape", "Tab", "Backtab", "Backspace", "Enter", "Kp Enter", "Insert", "Delete", "Pause", "Print", "SysReq", "Clear", "Home", "End", "Left", "Up", "Right", "Down", "PageUp", "PageDown", "Shift", "Ctrl", "Command" });
	run(0x400017, { "Command" });
	run(0x400018, { "Option", "CapsLock", "NumLock", "ScrollLock" });
	for (uint32_t i = 1; i <= 35; i++) {
		expected.emplace_back(0x40001B + i, "F" + std::to_string(i));
	}
	run(0x400081, { "Kp Multiply", "Kp Divide", "Kp Subtract", "Kp Period", "Kp Add" });
	numbered(0x400086, "Kp ", '0', '9');
	run(0x400042, { "Menu", "Hyper" });
	run(0x400045, { "Help" });
	run(0x400048, { "Back", "Forward", "Stop", "Refresh", "VolumeDown", "VolumeMute", "VolumeUp" });
	run(0x400054, { "MediaPlay", "MediaStop", "MediaPrevious", "MediaNext", "MediaRecord", "HomePage", "Favorites", "Search", "StandBy", "OpenURL", "LaunchMail", "LaunchMedia" });
	uint32_t code = numbered(0x400060, "Launch", '0', '9');
	code = numbered(code, "Launch", 'A', 'F');
	run(code, { "Globe", "On-screen keyboard", "JIS Eisu", "JIS Kana" });
	run(0x7FFFFF, { "Unknown" });
	run(0x20, { "Space", "Exclam", "QuoteDbl", "NumberSign", "Dollar", "Percent", "Ampersand", "Apostrophe", "ParenLeft", "ParenRight", "Asterisk", "Plus", "Comma", "Minus", "Period", "Slash" });
	numbered(0x30, "", '0', '9');
	run(0x3A, { "Colon", "Semicolon", "Less", "Equal", "Greater", "Question", "At" });
	numbered(0x41, "", 'A', 'Z');
	run(0x5B, { "BracketLeft", "BackSlash", "BracketRight", "AsciiCircum", "UnderScore", "QuoteLeft" });
	run(0x7B, { "BraceLeft", "Bar", "BraceRight", "AsciiTilde" });
	run(0xA5, { "Yen" });
	run(0xA7, { "Section" });

	ASSERT_EQ(expected.size(), 192u);
	EXPECT_EQ(code + 4, 0x400074u); // The media run ends at 0x400073.
	ASSERT_EQ(keycode_get_count(), 192);
	for (int i = 0; i < 192; i++) {
		EXPECT_EQ(uint32_t(keycode_get_value_by_index(i)), expected[i].first) << i;
		EXPECT_EQ(std::string(keycode_get_name_by_index(i)), expected[i].second) << i;
	}
}
