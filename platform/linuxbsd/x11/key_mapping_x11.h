#pragma once

// Tables between the X server's key codes and key symbols and the engine's
// keys. X key codes are the kernel's scan codes plus 8, so they name the
// key's position (the physical key); key symbols are what the keyboard layout
// puts on the key.

#include "core/os/keyboard.h"

namespace KeyMappingX11 {

// The physical key at an X key code, as on a US keyboard; NONE when unknown.
Key translate_key(uint32_t p_x11_keycode);
// The X key code of a physical key; 0 when none.
uint32_t unmap_key(Key p_key);
// The engine key of a key symbol that types no character (function, keypad,
// modifier and media keys); NONE for the others.
Key translate_keysym(uint32_t p_keysym);
// Left or right for the modifier keys that exist twice.
KeyLocation translate_location(uint32_t p_x11_keycode);
bool is_numpad_key(uint32_t p_x11_keycode);
// The key code (or, with p_key_label, the key label) that a layout's key
// symbol gives the key at p_x11_keycode: keypad keys keep their physical key,
// symbols without a character go through the table, characters through the
// engine's rules (key codes stay within ASCII), and anything else falls back
// to the physical key.
Key remap_key(uint32_t p_x11_keycode, uint32_t p_keysym, bool p_key_label);

} // namespace KeyMappingX11
