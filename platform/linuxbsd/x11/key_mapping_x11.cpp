#include "platform/linuxbsd/x11/key_mapping_x11.h"

#include "core/templates/hash_map.h"

#include <xkbcommon/xkbcommon.h>

namespace {

struct Row {
	uint32_t code;
	Key key;
};

// Kernel scan codes (X key code minus 8) by position on a US keyboard.
const Row scancode_rows[] = {
	{ 1, Key::ESCAPE }, { 2, Key::KEY_1 }, { 3, Key::KEY_2 }, { 4, Key::KEY_3 }, { 5, Key::KEY_4 },
	{ 6, Key::KEY_5 }, { 7, Key::KEY_6 }, { 8, Key::KEY_7 }, { 9, Key::KEY_8 }, { 10, Key::KEY_9 },
	{ 11, Key::KEY_0 }, { 12, Key::MINUS }, { 13, Key::EQUAL }, { 14, Key::BACKSPACE }, { 15, Key::TAB },
	{ 16, Key::Q }, { 17, Key::W }, { 18, Key::E }, { 19, Key::R }, { 20, Key::T }, { 21, Key::Y },
	{ 22, Key::U }, { 23, Key::I }, { 24, Key::O }, { 25, Key::P }, { 26, Key::BRACKETLEFT },
	{ 27, Key::BRACKETRIGHT }, { 28, Key::ENTER }, { 29, Key::CTRL }, { 30, Key::A }, { 31, Key::S },
	{ 32, Key::D }, { 33, Key::F }, { 34, Key::G }, { 35, Key::H }, { 36, Key::J }, { 37, Key::K },
	{ 38, Key::L }, { 39, Key::SEMICOLON }, { 40, Key::APOSTROPHE }, { 41, Key::QUOTELEFT },
	{ 42, Key::SHIFT }, { 43, Key::BACKSLASH }, { 44, Key::Z }, { 45, Key::X }, { 46, Key::C },
	{ 47, Key::V }, { 48, Key::B }, { 49, Key::N }, { 50, Key::M }, { 51, Key::COMMA },
	{ 52, Key::PERIOD }, { 53, Key::SLASH }, { 54, Key::SHIFT }, { 55, Key::KP_MULTIPLY },
	{ 56, Key::ALT }, { 57, Key::SPACE }, { 58, Key::CAPSLOCK }, { 59, Key::F1 }, { 60, Key::F2 },
	{ 61, Key::F3 }, { 62, Key::F4 }, { 63, Key::F5 }, { 64, Key::F6 }, { 65, Key::F7 }, { 66, Key::F8 },
	{ 67, Key::F9 }, { 68, Key::F10 }, { 69, Key::NUMLOCK }, { 70, Key::SCROLLLOCK }, { 71, Key::KP_7 },
	{ 72, Key::KP_8 }, { 73, Key::KP_9 }, { 74, Key::KP_SUBTRACT }, { 75, Key::KP_4 }, { 76, Key::KP_5 },
	{ 77, Key::KP_6 }, { 78, Key::KP_ADD }, { 79, Key::KP_1 }, { 80, Key::KP_2 }, { 81, Key::KP_3 },
	{ 82, Key::KP_0 }, { 83, Key::KP_PERIOD }, { 86, Key::SECTION }, { 87, Key::F11 }, { 88, Key::F12 },
	{ 92, Key::JIS_KANA }, { 94, Key::JIS_EISU }, { 96, Key::KP_ENTER }, { 97, Key::CTRL },
	{ 98, Key::KP_DIVIDE }, { 99, Key::PRINT }, { 100, Key::ALT }, { 102, Key::HOME }, { 103, Key::UP },
	{ 104, Key::PAGEUP }, { 105, Key::LEFT }, { 106, Key::RIGHT }, { 107, Key::END }, { 108, Key::DOWN },
	{ 109, Key::PAGEDOWN }, { 110, Key::INSERT }, { 111, Key::DELETE }, { 113, Key::VOLUMEMUTE },
	{ 114, Key::VOLUMEDOWN }, { 115, Key::VOLUMEUP }, { 117, Key::EQUAL }, { 119, Key::PAUSE },
	{ 121, Key::COMMA }, { 124, Key::YEN }, { 125, Key::META }, { 126, Key::META }, { 127, Key::MENU },
	{ 128, Key::STOP }, { 138, Key::HELP }, { 142, Key::STANDBY }, { 155, Key::LAUNCHMAIL },
	{ 156, Key::FAVORITES }, { 158, Key::BACK }, { 159, Key::FORWARD }, { 163, Key::MEDIANEXT },
	{ 164, Key::MEDIAPLAY }, { 165, Key::MEDIAPREVIOUS }, { 166, Key::MEDIASTOP }, { 167, Key::MEDIARECORD },
	{ 172, Key::HOMEPAGE }, { 173, Key::REFRESH }, { 183, Key::F13 }, { 184, Key::F14 }, { 185, Key::F15 },
	{ 186, Key::F16 }, { 187, Key::F17 }, { 188, Key::F18 }, { 189, Key::F19 }, { 190, Key::F20 },
	{ 191, Key::F21 }, { 192, Key::F22 }, { 193, Key::F23 }, { 194, Key::F24 }, { 217, Key::SEARCH },
	{ 226, Key::LAUNCHMEDIA },
};

// Key symbols without a character.
const Row keysym_rows[] = {
	{ 0xff1b, Key::ESCAPE }, { 0xff09, Key::TAB }, { 0xfe20, Key::BACKTAB }, { 0xff08, Key::BACKSPACE },
	{ 0xff0d, Key::ENTER }, { 0xff63, Key::INSERT }, { 0xffff, Key::DELETE }, { 0xff0b, Key::CLEAR },
	{ 0xff13, Key::PAUSE }, { 0xff61, Key::PRINT }, { 0xff15, Key::SYSREQ }, { 0xff50, Key::HOME },
	{ 0xff57, Key::END }, { 0xff51, Key::LEFT }, { 0xff52, Key::UP }, { 0xff53, Key::RIGHT },
	{ 0xff54, Key::DOWN }, { 0xff55, Key::PAGEUP }, { 0xff56, Key::PAGEDOWN }, { 0xffe1, Key::SHIFT },
	{ 0xffe2, Key::SHIFT }, { 0xffe3, Key::CTRL }, { 0xffe4, Key::CTRL }, { 0xffe7, Key::META },
	{ 0xffe8, Key::META }, { 0xffe9, Key::ALT }, { 0xffea, Key::ALT }, { 0xfe03, Key::ALT },
	{ 0xffeb, Key::META }, { 0xffec, Key::META }, { 0xffed, Key::HYPER }, { 0xffee, Key::HYPER },
	{ 0xffe5, Key::CAPSLOCK }, { 0xff7f, Key::NUMLOCK }, { 0xff14, Key::SCROLLLOCK }, { 0xff67, Key::MENU },
	{ 0xff6a, Key::HELP }, { 0xff8d, Key::KP_ENTER }, { 0xffaa, Key::KP_MULTIPLY }, { 0xffab, Key::KP_ADD },
	{ 0xffad, Key::KP_SUBTRACT }, { 0xffae, Key::KP_PERIOD }, { 0xffac, Key::KP_PERIOD },
	{ 0xffaf, Key::KP_DIVIDE }, { 0xff95, Key::KP_7 }, { 0xff96, Key::KP_4 }, { 0xff97, Key::KP_8 },
	{ 0xff98, Key::KP_6 }, { 0xff99, Key::KP_2 }, { 0xff9a, Key::KP_9 }, { 0xff9b, Key::KP_3 },
	{ 0xff9c, Key::KP_1 }, { 0xff9d, Key::KP_5 }, { 0xff9e, Key::KP_0 }, { 0xff9f, Key::KP_PERIOD },
	{ 0x1008ff10, Key::STANDBY }, { 0x1008ff11, Key::VOLUMEDOWN }, { 0x1008ff12, Key::VOLUMEMUTE },
	{ 0x1008ff13, Key::VOLUMEUP }, { 0x1008ff14, Key::MEDIAPLAY }, { 0x1008ff15, Key::MEDIASTOP },
	{ 0x1008ff16, Key::MEDIAPREVIOUS }, { 0x1008ff17, Key::MEDIANEXT }, { 0x1008ff18, Key::HOMEPAGE },
	{ 0x1008ff19, Key::LAUNCHMAIL }, { 0x1008ff1b, Key::SEARCH }, { 0x1008ff1c, Key::MEDIARECORD },
	{ 0x1008ff26, Key::BACK }, { 0x1008ff27, Key::FORWARD }, { 0x1008ff28, Key::STOP },
	{ 0x1008ff29, Key::REFRESH }, { 0x1008ff30, Key::FAVORITES }, { 0x1008ff32, Key::LAUNCHMEDIA },
	{ 0x1008ff38, Key::OPENURL },
};

struct Tables {
	HashMap<uint32_t, Key> scancodes;
	HashMap<Key, uint32_t> scancodes_inv;
	HashMap<uint32_t, Key> keysyms;

	Tables() {
		for (const Row &r : scancode_rows) {
			scancodes.insert(r.code + 8, r.key);
			if (!scancodes_inv.has(r.key)) {
				scancodes_inv.insert(r.key, r.code + 8);
			}
		}
		for (const Row &r : keysym_rows) {
			keysyms.insert(r.code, r.key);
		}
		// F1 to F35 are consecutive symbols.
		for (uint32_t i = 0; i < 35; i++) {
			keysyms.insert(0xffbe + i, Key(uint32_t(Key::F1) + i));
		}
		for (uint32_t i = 0; i < 16; i++) {
			keysyms.insert(0x1008ff40 + i, Key(uint32_t(Key::LAUNCH0) + i));
		}
	}
};

const Tables &tables() {
	static const Tables t;
	return t;
}

} // namespace

namespace KeyMappingX11 {

Key translate_key(uint32_t p_x11_keycode) {
	const Key *k = tables().scancodes.getptr(p_x11_keycode);
	return k ? *k : Key::NONE;
}

uint32_t unmap_key(Key p_key) {
	const uint32_t *c = tables().scancodes_inv.getptr(p_key);
	return c ? *c : 0;
}

Key translate_keysym(uint32_t p_keysym) {
	const Key *k = tables().keysyms.getptr(p_keysym);
	return k ? *k : Key::NONE;
}

KeyLocation translate_location(uint32_t p_x11_keycode) {
	switch (p_x11_keycode) {
		case 29 + 8: // Left Control.
		case 42 + 8: // Left Shift.
		case 56 + 8: // Left Alt.
		case 125 + 8: // Left Super.
			return KeyLocation::LEFT;
		case 97 + 8:
		case 54 + 8:
		case 100 + 8:
		case 126 + 8:
			return KeyLocation::RIGHT;
		default:
			return KeyLocation::UNSPECIFIED;
	}
}

bool is_numpad_key(uint32_t p_x11_keycode) {
	const Key k = translate_key(p_x11_keycode);
	return (k >= Key::KP_MULTIPLY && k <= Key::KP_9) || k == Key::KP_ENTER;
}

Key remap_key(uint32_t p_x11_keycode, uint32_t p_keysym, bool p_key_label) {
	const Key physical = translate_key(p_x11_keycode);
	if (is_numpad_key(p_x11_keycode)) {
		return physical;
	}
	const Key special = translate_keysym(p_keysym);
	if (special != Key::NONE) {
		return special;
	}
	const char32_t c = xkb_keysym_to_utf32(p_keysym);
	if (c == 0) {
		return physical;
	}
	return p_key_label ? fix_key_label(c, physical) : fix_keycode(c, physical);
}

} // namespace KeyMappingX11
