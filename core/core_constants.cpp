#include "core/core_constants.h"

#include "core/error/error_macros.h"
#include "core/templates/vector.h"

struct _CoreConstant {
	bool ignore_value_in_docs = false;
	bool is_bitfield = false;
	StringName enum_name;
	const char *name = nullptr;
	int64_t value = 0;

	_CoreConstant() {}
	_CoreConstant(const StringName &p_enum_name, const char *p_name, int64_t p_value, bool p_ignore_value_in_docs, bool p_is_bitfield) :
			ignore_value_in_docs(p_ignore_value_in_docs),
			is_bitfield(p_is_bitfield),
			enum_name(p_enum_name),
			name(p_name),
			value(p_value) {}
};

static Vector<_CoreConstant> _global_constants;
static HashMap<StringName, int> _global_constants_map;
static HashMap<StringName, Vector<_CoreConstant>> _global_enums;

namespace {

struct ConstantRow {
	const char *enum_name;
	const char *name;
	int64_t value;
	bool is_bitfield;
};

// Registration order is the index order: enums in this order, each enum's
// constants together and in the order scripts list them (not value order).
const ConstantRow constant_rows[] = {
	// Side
	{ "Side", "SIDE_LEFT", 0, false },
	{ "Side", "SIDE_TOP", 1, false },
	{ "Side", "SIDE_RIGHT", 2, false },
	{ "Side", "SIDE_BOTTOM", 3, false },
	// Corner
	{ "Corner", "CORNER_TOP_LEFT", 0, false },
	{ "Corner", "CORNER_TOP_RIGHT", 1, false },
	{ "Corner", "CORNER_BOTTOM_RIGHT", 2, false },
	{ "Corner", "CORNER_BOTTOM_LEFT", 3, false },
	// Orientation
	{ "Orientation", "VERTICAL", 1, false },
	{ "Orientation", "HORIZONTAL", 0, false },
	// ClockDirection
	{ "ClockDirection", "CLOCKWISE", 0, false },
	{ "ClockDirection", "COUNTERCLOCKWISE", 1, false },
	// HorizontalAlignment
	{ "HorizontalAlignment", "HORIZONTAL_ALIGNMENT_LEFT", 0, false },
	{ "HorizontalAlignment", "HORIZONTAL_ALIGNMENT_CENTER", 1, false },
	{ "HorizontalAlignment", "HORIZONTAL_ALIGNMENT_RIGHT", 2, false },
	{ "HorizontalAlignment", "HORIZONTAL_ALIGNMENT_FILL", 3, false },
	// VerticalAlignment
	{ "VerticalAlignment", "VERTICAL_ALIGNMENT_TOP", 0, false },
	{ "VerticalAlignment", "VERTICAL_ALIGNMENT_CENTER", 1, false },
	{ "VerticalAlignment", "VERTICAL_ALIGNMENT_BOTTOM", 2, false },
	{ "VerticalAlignment", "VERTICAL_ALIGNMENT_FILL", 3, false },
	// InlineAlignment
	{ "InlineAlignment", "INLINE_ALIGNMENT_TOP_TO", 0, false },
	{ "InlineAlignment", "INLINE_ALIGNMENT_CENTER_TO", 1, false },
	{ "InlineAlignment", "INLINE_ALIGNMENT_BASELINE_TO", 3, false },
	{ "InlineAlignment", "INLINE_ALIGNMENT_BOTTOM_TO", 2, false },
	{ "InlineAlignment", "INLINE_ALIGNMENT_TO_TOP", 0, false },
	{ "InlineAlignment", "INLINE_ALIGNMENT_TO_CENTER", 4, false },
	{ "InlineAlignment", "INLINE_ALIGNMENT_TO_BASELINE", 8, false },
	{ "InlineAlignment", "INLINE_ALIGNMENT_TO_BOTTOM", 12, false },
	{ "InlineAlignment", "INLINE_ALIGNMENT_TOP", 0, false },
	{ "InlineAlignment", "INLINE_ALIGNMENT_CENTER", 5, false },
	{ "InlineAlignment", "INLINE_ALIGNMENT_BOTTOM", 14, false },
	{ "InlineAlignment", "INLINE_ALIGNMENT_IMAGE_MASK", 3, false },
	{ "InlineAlignment", "INLINE_ALIGNMENT_TEXT_MASK", 12, false },
	// EulerOrder
	{ "EulerOrder", "EULER_ORDER_XYZ", 0, false },
	{ "EulerOrder", "EULER_ORDER_XZY", 1, false },
	{ "EulerOrder", "EULER_ORDER_YXZ", 2, false },
	{ "EulerOrder", "EULER_ORDER_YZX", 3, false },
	{ "EulerOrder", "EULER_ORDER_ZXY", 4, false },
	{ "EulerOrder", "EULER_ORDER_ZYX", 5, false },
	// Key
	{ "Key", "KEY_NONE", 0, false },
	{ "Key", "KEY_SPECIAL", 0x400000, false },
	{ "Key", "KEY_ESCAPE", 0x400001, false },
	{ "Key", "KEY_TAB", 0x400002, false },
	{ "Key", "KEY_BACKTAB", 0x400003, false },
	{ "Key", "KEY_BACKSPACE", 0x400004, false },
	{ "Key", "KEY_ENTER", 0x400005, false },
	{ "Key", "KEY_KP_ENTER", 0x400006, false },
	{ "Key", "KEY_INSERT", 0x400007, false },
	{ "Key", "KEY_DELETE", 0x400008, false },
	{ "Key", "KEY_PAUSE", 0x400009, false },
	{ "Key", "KEY_PRINT", 0x40000A, false },
	{ "Key", "KEY_SYSREQ", 0x40000B, false },
	{ "Key", "KEY_CLEAR", 0x40000C, false },
	{ "Key", "KEY_HOME", 0x40000D, false },
	{ "Key", "KEY_END", 0x40000E, false },
	{ "Key", "KEY_LEFT", 0x40000F, false },
	{ "Key", "KEY_UP", 0x400010, false },
	{ "Key", "KEY_RIGHT", 0x400011, false },
	{ "Key", "KEY_DOWN", 0x400012, false },
	{ "Key", "KEY_PAGEUP", 0x400013, false },
	{ "Key", "KEY_PAGEDOWN", 0x400014, false },
	{ "Key", "KEY_SHIFT", 0x400015, false },
	{ "Key", "KEY_CTRL", 0x400016, false },
	{ "Key", "KEY_META", 0x400017, false },
	{ "Key", "KEY_ALT", 0x400018, false },
	{ "Key", "KEY_CAPSLOCK", 0x400019, false },
	{ "Key", "KEY_NUMLOCK", 0x40001A, false },
	{ "Key", "KEY_SCROLLLOCK", 0x40001B, false },
	{ "Key", "KEY_F1", 0x40001C, false },
	{ "Key", "KEY_F2", 0x40001D, false },
	{ "Key", "KEY_F3", 0x40001E, false },
	{ "Key", "KEY_F4", 0x40001F, false },
	{ "Key", "KEY_F5", 0x400020, false },
	{ "Key", "KEY_F6", 0x400021, false },
	{ "Key", "KEY_F7", 0x400022, false },
	{ "Key", "KEY_F8", 0x400023, false },
	{ "Key", "KEY_F9", 0x400024, false },
	{ "Key", "KEY_F10", 0x400025, false },
	{ "Key", "KEY_F11", 0x400026, false },
	{ "Key", "KEY_F12", 0x400027, false },
	{ "Key", "KEY_F13", 0x400028, false },
	{ "Key", "KEY_F14", 0x400029, false },
	{ "Key", "KEY_F15", 0x40002A, false },
	{ "Key", "KEY_F16", 0x40002B, false },
	{ "Key", "KEY_F17", 0x40002C, false },
	{ "Key", "KEY_F18", 0x40002D, false },
	{ "Key", "KEY_F19", 0x40002E, false },
	{ "Key", "KEY_F20", 0x40002F, false },
	{ "Key", "KEY_F21", 0x400030, false },
	{ "Key", "KEY_F22", 0x400031, false },
	{ "Key", "KEY_F23", 0x400032, false },
	{ "Key", "KEY_F24", 0x400033, false },
	{ "Key", "KEY_F25", 0x400034, false },
	{ "Key", "KEY_F26", 0x400035, false },
	{ "Key", "KEY_F27", 0x400036, false },
	{ "Key", "KEY_F28", 0x400037, false },
	{ "Key", "KEY_F29", 0x400038, false },
	{ "Key", "KEY_F30", 0x400039, false },
	{ "Key", "KEY_F31", 0x40003A, false },
	{ "Key", "KEY_F32", 0x40003B, false },
	{ "Key", "KEY_F33", 0x40003C, false },
	{ "Key", "KEY_F34", 0x40003D, false },
	{ "Key", "KEY_F35", 0x40003E, false },
	{ "Key", "KEY_KP_MULTIPLY", 0x400081, false },
	{ "Key", "KEY_KP_DIVIDE", 0x400082, false },
	{ "Key", "KEY_KP_SUBTRACT", 0x400083, false },
	{ "Key", "KEY_KP_PERIOD", 0x400084, false },
	{ "Key", "KEY_KP_ADD", 0x400085, false },
	{ "Key", "KEY_KP_0", 0x400086, false },
	{ "Key", "KEY_KP_1", 0x400087, false },
	{ "Key", "KEY_KP_2", 0x400088, false },
	{ "Key", "KEY_KP_3", 0x400089, false },
	{ "Key", "KEY_KP_4", 0x40008A, false },
	{ "Key", "KEY_KP_5", 0x40008B, false },
	{ "Key", "KEY_KP_6", 0x40008C, false },
	{ "Key", "KEY_KP_7", 0x40008D, false },
	{ "Key", "KEY_KP_8", 0x40008E, false },
	{ "Key", "KEY_KP_9", 0x40008F, false },
	{ "Key", "KEY_MENU", 0x400042, false },
	{ "Key", "KEY_HYPER", 0x400043, false },
	{ "Key", "KEY_HELP", 0x400045, false },
	{ "Key", "KEY_BACK", 0x400048, false },
	{ "Key", "KEY_FORWARD", 0x400049, false },
	{ "Key", "KEY_STOP", 0x40004A, false },
	{ "Key", "KEY_REFRESH", 0x40004B, false },
	{ "Key", "KEY_VOLUMEDOWN", 0x40004C, false },
	{ "Key", "KEY_VOLUMEMUTE", 0x40004D, false },
	{ "Key", "KEY_VOLUMEUP", 0x40004E, false },
	{ "Key", "KEY_MEDIAPLAY", 0x400054, false },
	{ "Key", "KEY_MEDIASTOP", 0x400055, false },
	{ "Key", "KEY_MEDIAPREVIOUS", 0x400056, false },
	{ "Key", "KEY_MEDIANEXT", 0x400057, false },
	{ "Key", "KEY_MEDIARECORD", 0x400058, false },
	{ "Key", "KEY_HOMEPAGE", 0x400059, false },
	{ "Key", "KEY_FAVORITES", 0x40005A, false },
	{ "Key", "KEY_SEARCH", 0x40005B, false },
	{ "Key", "KEY_STANDBY", 0x40005C, false },
	{ "Key", "KEY_OPENURL", 0x40005D, false },
	{ "Key", "KEY_LAUNCHMAIL", 0x40005E, false },
	{ "Key", "KEY_LAUNCHMEDIA", 0x40005F, false },
	{ "Key", "KEY_LAUNCH0", 0x400060, false },
	{ "Key", "KEY_LAUNCH1", 0x400061, false },
	{ "Key", "KEY_LAUNCH2", 0x400062, false },
	{ "Key", "KEY_LAUNCH3", 0x400063, false },
	{ "Key", "KEY_LAUNCH4", 0x400064, false },
	{ "Key", "KEY_LAUNCH5", 0x400065, false },
	{ "Key", "KEY_LAUNCH6", 0x400066, false },
	{ "Key", "KEY_LAUNCH7", 0x400067, false },
	{ "Key", "KEY_LAUNCH8", 0x400068, false },
	{ "Key", "KEY_LAUNCH9", 0x400069, false },
	{ "Key", "KEY_LAUNCHA", 0x40006A, false },
	{ "Key", "KEY_LAUNCHB", 0x40006B, false },
	{ "Key", "KEY_LAUNCHC", 0x40006C, false },
	{ "Key", "KEY_LAUNCHD", 0x40006D, false },
	{ "Key", "KEY_LAUNCHE", 0x40006E, false },
	{ "Key", "KEY_LAUNCHF", 0x40006F, false },
	{ "Key", "KEY_GLOBE", 0x400070, false },
	{ "Key", "KEY_KEYBOARD", 0x400071, false },
	{ "Key", "KEY_JIS_EISU", 0x400072, false },
	{ "Key", "KEY_JIS_KANA", 0x400073, false },
	{ "Key", "KEY_UNKNOWN", 0x7FFFFF, false },
	{ "Key", "KEY_SPACE", 32, false },
	{ "Key", "KEY_EXCLAM", 33, false },
	{ "Key", "KEY_QUOTEDBL", 34, false },
	{ "Key", "KEY_NUMBERSIGN", 35, false },
	{ "Key", "KEY_DOLLAR", 36, false },
	{ "Key", "KEY_PERCENT", 37, false },
	{ "Key", "KEY_AMPERSAND", 38, false },
	{ "Key", "KEY_APOSTROPHE", 39, false },
	{ "Key", "KEY_PARENLEFT", 40, false },
	{ "Key", "KEY_PARENRIGHT", 41, false },
	{ "Key", "KEY_ASTERISK", 42, false },
	{ "Key", "KEY_PLUS", 43, false },
	{ "Key", "KEY_COMMA", 44, false },
	{ "Key", "KEY_MINUS", 45, false },
	{ "Key", "KEY_PERIOD", 46, false },
	{ "Key", "KEY_SLASH", 47, false },
	{ "Key", "KEY_0", 48, false },
	{ "Key", "KEY_1", 49, false },
	{ "Key", "KEY_2", 50, false },
	{ "Key", "KEY_3", 51, false },
	{ "Key", "KEY_4", 52, false },
	{ "Key", "KEY_5", 53, false },
	{ "Key", "KEY_6", 54, false },
	{ "Key", "KEY_7", 55, false },
	{ "Key", "KEY_8", 56, false },
	{ "Key", "KEY_9", 57, false },
	{ "Key", "KEY_COLON", 58, false },
	{ "Key", "KEY_SEMICOLON", 59, false },
	{ "Key", "KEY_LESS", 60, false },
	{ "Key", "KEY_EQUAL", 61, false },
	{ "Key", "KEY_GREATER", 62, false },
	{ "Key", "KEY_QUESTION", 63, false },
	{ "Key", "KEY_AT", 64, false },
	{ "Key", "KEY_A", 65, false },
	{ "Key", "KEY_B", 66, false },
	{ "Key", "KEY_C", 67, false },
	{ "Key", "KEY_D", 68, false },
	{ "Key", "KEY_E", 69, false },
	{ "Key", "KEY_F", 70, false },
	{ "Key", "KEY_G", 71, false },
	{ "Key", "KEY_H", 72, false },
	{ "Key", "KEY_I", 73, false },
	{ "Key", "KEY_J", 74, false },
	{ "Key", "KEY_K", 75, false },
	{ "Key", "KEY_L", 76, false },
	{ "Key", "KEY_M", 77, false },
	{ "Key", "KEY_N", 78, false },
	{ "Key", "KEY_O", 79, false },
	{ "Key", "KEY_P", 80, false },
	{ "Key", "KEY_Q", 81, false },
	{ "Key", "KEY_R", 82, false },
	{ "Key", "KEY_S", 83, false },
	{ "Key", "KEY_T", 84, false },
	{ "Key", "KEY_U", 85, false },
	{ "Key", "KEY_V", 86, false },
	{ "Key", "KEY_W", 87, false },
	{ "Key", "KEY_X", 88, false },
	{ "Key", "KEY_Y", 89, false },
	{ "Key", "KEY_Z", 90, false },
	{ "Key", "KEY_BRACKETLEFT", 91, false },
	{ "Key", "KEY_BACKSLASH", 92, false },
	{ "Key", "KEY_BRACKETRIGHT", 93, false },
	{ "Key", "KEY_ASCIICIRCUM", 94, false },
	{ "Key", "KEY_UNDERSCORE", 95, false },
	{ "Key", "KEY_QUOTELEFT", 96, false },
	{ "Key", "KEY_BRACELEFT", 123, false },
	{ "Key", "KEY_BAR", 124, false },
	{ "Key", "KEY_BRACERIGHT", 125, false },
	{ "Key", "KEY_ASCIITILDE", 126, false },
	{ "Key", "KEY_YEN", 165, false },
	{ "Key", "KEY_SECTION", 167, false },
	// KeyModifierMask
	{ "KeyModifierMask", "KEY_CODE_MASK", 0x7FFFFF, true },
	{ "KeyModifierMask", "KEY_MODIFIER_MASK", 0x7F000000, true },
	{ "KeyModifierMask", "KEY_MASK_CMD_OR_CTRL", 0x1000000, true },
	{ "KeyModifierMask", "KEY_MASK_SHIFT", 0x2000000, true },
	{ "KeyModifierMask", "KEY_MASK_ALT", 0x4000000, true },
	{ "KeyModifierMask", "KEY_MASK_META", 0x8000000, true },
	{ "KeyModifierMask", "KEY_MASK_CTRL", 0x10000000, true },
	{ "KeyModifierMask", "KEY_MASK_KPAD", 0x20000000, true },
	{ "KeyModifierMask", "KEY_MASK_GROUP_SWITCH", 0x40000000, true },
	// KeyLocation
	{ "KeyLocation", "KEY_LOCATION_UNSPECIFIED", 0, false },
	{ "KeyLocation", "KEY_LOCATION_LEFT", 1, false },
	{ "KeyLocation", "KEY_LOCATION_RIGHT", 2, false },
	// MouseButton
	{ "MouseButton", "MOUSE_BUTTON_NONE", 0, false },
	{ "MouseButton", "MOUSE_BUTTON_LEFT", 1, false },
	{ "MouseButton", "MOUSE_BUTTON_RIGHT", 2, false },
	{ "MouseButton", "MOUSE_BUTTON_MIDDLE", 3, false },
	{ "MouseButton", "MOUSE_BUTTON_WHEEL_UP", 4, false },
	{ "MouseButton", "MOUSE_BUTTON_WHEEL_DOWN", 5, false },
	{ "MouseButton", "MOUSE_BUTTON_WHEEL_LEFT", 6, false },
	{ "MouseButton", "MOUSE_BUTTON_WHEEL_RIGHT", 7, false },
	{ "MouseButton", "MOUSE_BUTTON_XBUTTON1", 8, false },
	{ "MouseButton", "MOUSE_BUTTON_XBUTTON2", 9, false },
	// MouseButtonMask
	{ "MouseButtonMask", "MOUSE_BUTTON_MASK_LEFT", 1, true },
	{ "MouseButtonMask", "MOUSE_BUTTON_MASK_RIGHT", 2, true },
	{ "MouseButtonMask", "MOUSE_BUTTON_MASK_MIDDLE", 4, true },
	{ "MouseButtonMask", "MOUSE_BUTTON_MASK_MB_XBUTTON1", 128, true },
	{ "MouseButtonMask", "MOUSE_BUTTON_MASK_MB_XBUTTON2", 0x100, true },
	// JoyButton
	{ "JoyButton", "JOY_BUTTON_INVALID", -1, false },
	{ "JoyButton", "JOY_BUTTON_A", 0, false },
	{ "JoyButton", "JOY_BUTTON_B", 1, false },
	{ "JoyButton", "JOY_BUTTON_X", 2, false },
	{ "JoyButton", "JOY_BUTTON_Y", 3, false },
	{ "JoyButton", "JOY_BUTTON_BACK", 4, false },
	{ "JoyButton", "JOY_BUTTON_GUIDE", 5, false },
	{ "JoyButton", "JOY_BUTTON_START", 6, false },
	{ "JoyButton", "JOY_BUTTON_LEFT_STICK", 7, false },
	{ "JoyButton", "JOY_BUTTON_RIGHT_STICK", 8, false },
	{ "JoyButton", "JOY_BUTTON_LEFT_SHOULDER", 9, false },
	{ "JoyButton", "JOY_BUTTON_RIGHT_SHOULDER", 10, false },
	{ "JoyButton", "JOY_BUTTON_DPAD_UP", 11, false },
	{ "JoyButton", "JOY_BUTTON_DPAD_DOWN", 12, false },
	{ "JoyButton", "JOY_BUTTON_DPAD_LEFT", 13, false },
	{ "JoyButton", "JOY_BUTTON_DPAD_RIGHT", 14, false },
	{ "JoyButton", "JOY_BUTTON_MISC1", 15, false },
	{ "JoyButton", "JOY_BUTTON_PADDLE1", 16, false },
	{ "JoyButton", "JOY_BUTTON_PADDLE2", 17, false },
	{ "JoyButton", "JOY_BUTTON_PADDLE3", 18, false },
	{ "JoyButton", "JOY_BUTTON_PADDLE4", 19, false },
	{ "JoyButton", "JOY_BUTTON_TOUCHPAD", 20, false },
	{ "JoyButton", "JOY_BUTTON_SDL_MAX", 21, false },
	{ "JoyButton", "JOY_BUTTON_MAX", 128, false },
	// JoyAxis
	{ "JoyAxis", "JOY_AXIS_INVALID", -1, false },
	{ "JoyAxis", "JOY_AXIS_LEFT_X", 0, false },
	{ "JoyAxis", "JOY_AXIS_LEFT_Y", 1, false },
	{ "JoyAxis", "JOY_AXIS_RIGHT_X", 2, false },
	{ "JoyAxis", "JOY_AXIS_RIGHT_Y", 3, false },
	{ "JoyAxis", "JOY_AXIS_TRIGGER_LEFT", 4, false },
	{ "JoyAxis", "JOY_AXIS_TRIGGER_RIGHT", 5, false },
	{ "JoyAxis", "JOY_AXIS_SDL_MAX", 6, false },
	{ "JoyAxis", "JOY_AXIS_MAX", 10, false },
	// MIDIMessage
	{ "MIDIMessage", "MIDI_MESSAGE_NONE", 0, false },
	{ "MIDIMessage", "MIDI_MESSAGE_NOTE_OFF", 8, false },
	{ "MIDIMessage", "MIDI_MESSAGE_NOTE_ON", 9, false },
	{ "MIDIMessage", "MIDI_MESSAGE_AFTERTOUCH", 10, false },
	{ "MIDIMessage", "MIDI_MESSAGE_CONTROL_CHANGE", 11, false },
	{ "MIDIMessage", "MIDI_MESSAGE_PROGRAM_CHANGE", 12, false },
	{ "MIDIMessage", "MIDI_MESSAGE_CHANNEL_PRESSURE", 13, false },
	{ "MIDIMessage", "MIDI_MESSAGE_PITCH_BEND", 14, false },
	{ "MIDIMessage", "MIDI_MESSAGE_SYSTEM_EXCLUSIVE", 240, false },
	{ "MIDIMessage", "MIDI_MESSAGE_QUARTER_FRAME", 241, false },
	{ "MIDIMessage", "MIDI_MESSAGE_SONG_POSITION_POINTER", 242, false },
	{ "MIDIMessage", "MIDI_MESSAGE_SONG_SELECT", 243, false },
	{ "MIDIMessage", "MIDI_MESSAGE_TUNE_REQUEST", 246, false },
	{ "MIDIMessage", "MIDI_MESSAGE_TIMING_CLOCK", 248, false },
	{ "MIDIMessage", "MIDI_MESSAGE_START", 250, false },
	{ "MIDIMessage", "MIDI_MESSAGE_CONTINUE", 251, false },
	{ "MIDIMessage", "MIDI_MESSAGE_STOP", 252, false },
	{ "MIDIMessage", "MIDI_MESSAGE_ACTIVE_SENSING", 254, false },
	{ "MIDIMessage", "MIDI_MESSAGE_SYSTEM_RESET", 255, false },
	// Error
	{ "Error", "OK", 0, false },
	{ "Error", "FAILED", 1, false },
	{ "Error", "ERR_UNAVAILABLE", 2, false },
	{ "Error", "ERR_UNCONFIGURED", 3, false },
	{ "Error", "ERR_UNAUTHORIZED", 4, false },
	{ "Error", "ERR_PARAMETER_RANGE_ERROR", 5, false },
	{ "Error", "ERR_OUT_OF_MEMORY", 6, false },
	{ "Error", "ERR_FILE_NOT_FOUND", 7, false },
	{ "Error", "ERR_FILE_BAD_DRIVE", 8, false },
	{ "Error", "ERR_FILE_BAD_PATH", 9, false },
	{ "Error", "ERR_FILE_NO_PERMISSION", 10, false },
	{ "Error", "ERR_FILE_ALREADY_IN_USE", 11, false },
	{ "Error", "ERR_FILE_CANT_OPEN", 12, false },
	{ "Error", "ERR_FILE_CANT_WRITE", 13, false },
	{ "Error", "ERR_FILE_CANT_READ", 14, false },
	{ "Error", "ERR_FILE_UNRECOGNIZED", 15, false },
	{ "Error", "ERR_FILE_CORRUPT", 16, false },
	{ "Error", "ERR_FILE_MISSING_DEPENDENCIES", 17, false },
	{ "Error", "ERR_FILE_EOF", 18, false },
	{ "Error", "ERR_CANT_OPEN", 19, false },
	{ "Error", "ERR_CANT_CREATE", 20, false },
	{ "Error", "ERR_QUERY_FAILED", 21, false },
	{ "Error", "ERR_ALREADY_IN_USE", 22, false },
	{ "Error", "ERR_LOCKED", 23, false },
	{ "Error", "ERR_TIMEOUT", 24, false },
	{ "Error", "ERR_CANT_CONNECT", 25, false },
	{ "Error", "ERR_CANT_RESOLVE", 26, false },
	{ "Error", "ERR_CONNECTION_ERROR", 27, false },
	{ "Error", "ERR_CANT_ACQUIRE_RESOURCE", 28, false },
	{ "Error", "ERR_CANT_FORK", 29, false },
	{ "Error", "ERR_INVALID_DATA", 30, false },
	{ "Error", "ERR_INVALID_PARAMETER", 31, false },
	{ "Error", "ERR_ALREADY_EXISTS", 32, false },
	{ "Error", "ERR_DOES_NOT_EXIST", 33, false },
	{ "Error", "ERR_DATABASE_CANT_READ", 34, false },
	{ "Error", "ERR_DATABASE_CANT_WRITE", 35, false },
	{ "Error", "ERR_COMPILATION_FAILED", 36, false },
	{ "Error", "ERR_METHOD_NOT_FOUND", 37, false },
	{ "Error", "ERR_LINK_FAILED", 38, false },
	{ "Error", "ERR_SCRIPT_FAILED", 39, false },
	{ "Error", "ERR_CYCLIC_LINK", 40, false },
	{ "Error", "ERR_INVALID_DECLARATION", 41, false },
	{ "Error", "ERR_DUPLICATE_SYMBOL", 42, false },
	{ "Error", "ERR_PARSE_ERROR", 43, false },
	{ "Error", "ERR_BUSY", 44, false },
	{ "Error", "ERR_SKIP", 45, false },
	{ "Error", "ERR_HELP", 46, false },
	{ "Error", "ERR_BUG", 47, false },
	{ "Error", "ERR_PRINTER_ON_FIRE", 48, false },
	// PropertyHint
	{ "PropertyHint", "PROPERTY_HINT_NONE", 0, false },
	{ "PropertyHint", "PROPERTY_HINT_RANGE", 1, false },
	{ "PropertyHint", "PROPERTY_HINT_ENUM", 2, false },
	{ "PropertyHint", "PROPERTY_HINT_ENUM_SUGGESTION", 3, false },
	{ "PropertyHint", "PROPERTY_HINT_EXP_EASING", 4, false },
	{ "PropertyHint", "PROPERTY_HINT_LINK", 5, false },
	{ "PropertyHint", "PROPERTY_HINT_FLAGS", 6, false },
	{ "PropertyHint", "PROPERTY_HINT_LAYERS_2D_RENDER", 7, false },
	{ "PropertyHint", "PROPERTY_HINT_LAYERS_2D_PHYSICS", 8, false },
	{ "PropertyHint", "PROPERTY_HINT_LAYERS_2D_NAVIGATION", 9, false },
	{ "PropertyHint", "PROPERTY_HINT_LAYERS_3D_RENDER", 10, false },
	{ "PropertyHint", "PROPERTY_HINT_LAYERS_3D_PHYSICS", 11, false },
	{ "PropertyHint", "PROPERTY_HINT_LAYERS_3D_NAVIGATION", 12, false },
	{ "PropertyHint", "PROPERTY_HINT_LAYERS_AVOIDANCE", 37, false },
	{ "PropertyHint", "PROPERTY_HINT_FILE", 13, false },
	{ "PropertyHint", "PROPERTY_HINT_DIR", 14, false },
	{ "PropertyHint", "PROPERTY_HINT_GLOBAL_FILE", 15, false },
	{ "PropertyHint", "PROPERTY_HINT_GLOBAL_DIR", 16, false },
	{ "PropertyHint", "PROPERTY_HINT_RESOURCE_TYPE", 17, false },
	{ "PropertyHint", "PROPERTY_HINT_MULTILINE_TEXT", 18, false },
	{ "PropertyHint", "PROPERTY_HINT_EXPRESSION", 19, false },
	{ "PropertyHint", "PROPERTY_HINT_PLACEHOLDER_TEXT", 20, false },
	{ "PropertyHint", "PROPERTY_HINT_COLOR_NO_ALPHA", 21, false },
	{ "PropertyHint", "PROPERTY_HINT_OBJECT_ID", 22, false },
	{ "PropertyHint", "PROPERTY_HINT_TYPE_STRING", 23, false },
	{ "PropertyHint", "PROPERTY_HINT_NODE_PATH_TO_EDITED_NODE", 24, false },
	{ "PropertyHint", "PROPERTY_HINT_OBJECT_TOO_BIG", 25, false },
	{ "PropertyHint", "PROPERTY_HINT_NODE_PATH_VALID_TYPES", 26, false },
	{ "PropertyHint", "PROPERTY_HINT_SAVE_FILE", 27, false },
	{ "PropertyHint", "PROPERTY_HINT_GLOBAL_SAVE_FILE", 28, false },
	{ "PropertyHint", "PROPERTY_HINT_INT_IS_OBJECTID", 29, false },
	{ "PropertyHint", "PROPERTY_HINT_INT_IS_POINTER", 30, false },
	{ "PropertyHint", "PROPERTY_HINT_ARRAY_TYPE", 31, false },
	{ "PropertyHint", "PROPERTY_HINT_DICTIONARY_TYPE", 38, false },
	{ "PropertyHint", "PROPERTY_HINT_LOCALE_ID", 32, false },
	{ "PropertyHint", "PROPERTY_HINT_LOCALIZABLE_STRING", 33, false },
	{ "PropertyHint", "PROPERTY_HINT_NODE_TYPE", 34, false },
	{ "PropertyHint", "PROPERTY_HINT_HIDE_QUATERNION_EDIT", 35, false },
	{ "PropertyHint", "PROPERTY_HINT_PASSWORD", 36, false },
	{ "PropertyHint", "PROPERTY_HINT_TOOL_BUTTON", 39, false },
	{ "PropertyHint", "PROPERTY_HINT_ONESHOT", 40, false },
	{ "PropertyHint", "PROPERTY_HINT_GROUP_ENABLE", 42, false },
	{ "PropertyHint", "PROPERTY_HINT_INPUT_NAME", 43, false },
	{ "PropertyHint", "PROPERTY_HINT_FILE_PATH", 44, false },
	{ "PropertyHint", "PROPERTY_HINT_MAX", 45, false },
	// PropertyUsageFlags
	{ "PropertyUsageFlags", "PROPERTY_USAGE_NONE", 0, true },
	{ "PropertyUsageFlags", "PROPERTY_USAGE_STORAGE", 2, true },
	{ "PropertyUsageFlags", "PROPERTY_USAGE_EDITOR", 4, true },
	{ "PropertyUsageFlags", "PROPERTY_USAGE_INTERNAL", 8, true },
	{ "PropertyUsageFlags", "PROPERTY_USAGE_CHECKABLE", 16, true },
	{ "PropertyUsageFlags", "PROPERTY_USAGE_CHECKED", 32, true },
	{ "PropertyUsageFlags", "PROPERTY_USAGE_GROUP", 64, true },
	{ "PropertyUsageFlags", "PROPERTY_USAGE_CATEGORY", 128, true },
	{ "PropertyUsageFlags", "PROPERTY_USAGE_SUBGROUP", 0x100, true },
	{ "PropertyUsageFlags", "PROPERTY_USAGE_CLASS_IS_BITFIELD", 0x200, true },
	{ "PropertyUsageFlags", "PROPERTY_USAGE_NO_INSTANCE_STATE", 0x400, true },
	{ "PropertyUsageFlags", "PROPERTY_USAGE_RESTART_IF_CHANGED", 0x800, true },
	{ "PropertyUsageFlags", "PROPERTY_USAGE_SCRIPT_VARIABLE", 0x1000, true },
	{ "PropertyUsageFlags", "PROPERTY_USAGE_STORE_IF_NULL", 0x2000, true },
	{ "PropertyUsageFlags", "PROPERTY_USAGE_UPDATE_ALL_IF_MODIFIED", 0x4000, true },
	{ "PropertyUsageFlags", "PROPERTY_USAGE_SCRIPT_DEFAULT_VALUE", 0x8000, true },
	{ "PropertyUsageFlags", "PROPERTY_USAGE_CLASS_IS_ENUM", 0x10000, true },
	{ "PropertyUsageFlags", "PROPERTY_USAGE_NIL_IS_VARIANT", 0x20000, true },
	{ "PropertyUsageFlags", "PROPERTY_USAGE_ARRAY", 0x40000, true },
	{ "PropertyUsageFlags", "PROPERTY_USAGE_ALWAYS_DUPLICATE", 0x80000, true },
	{ "PropertyUsageFlags", "PROPERTY_USAGE_NEVER_DUPLICATE", 0x100000, true },
	{ "PropertyUsageFlags", "PROPERTY_USAGE_HIGH_END_GFX", 0x200000, true },
	{ "PropertyUsageFlags", "PROPERTY_USAGE_NODE_PATH_FROM_SCENE_ROOT", 0x400000, true },
	{ "PropertyUsageFlags", "PROPERTY_USAGE_RESOURCE_NOT_PERSISTENT", 0x800000, true },
	{ "PropertyUsageFlags", "PROPERTY_USAGE_KEYING_INCREMENTS", 0x1000000, true },
	{ "PropertyUsageFlags", "PROPERTY_USAGE_DEFERRED_SET_RESOURCE", 0x2000000, true },
	{ "PropertyUsageFlags", "PROPERTY_USAGE_EDITOR_INSTANTIATE_OBJECT", 0x4000000, true },
	{ "PropertyUsageFlags", "PROPERTY_USAGE_EDITOR_BASIC_SETTING", 0x8000000, true },
	{ "PropertyUsageFlags", "PROPERTY_USAGE_READ_ONLY", 0x10000000, true },
	{ "PropertyUsageFlags", "PROPERTY_USAGE_SECRET", 0x20000000, true },
	{ "PropertyUsageFlags", "PROPERTY_USAGE_DEFAULT", 6, true },
	{ "PropertyUsageFlags", "PROPERTY_USAGE_NO_EDITOR", 2, true },
	// MethodFlags
	{ "MethodFlags", "METHOD_FLAG_NORMAL", 1, true },
	{ "MethodFlags", "METHOD_FLAG_EDITOR", 2, true },
	{ "MethodFlags", "METHOD_FLAG_CONST", 4, true },
	{ "MethodFlags", "METHOD_FLAG_VIRTUAL", 8, true },
	{ "MethodFlags", "METHOD_FLAG_VARARG", 16, true },
	{ "MethodFlags", "METHOD_FLAG_STATIC", 32, true },
	{ "MethodFlags", "METHOD_FLAG_OBJECT_CORE", 64, true },
	{ "MethodFlags", "METHOD_FLAG_VIRTUAL_REQUIRED", 128, true },
	{ "MethodFlags", "METHOD_FLAGS_DEFAULT", 1, true },
	// Variant.Type
	{ "Variant.Type", "TYPE_NIL", 0, false },
	{ "Variant.Type", "TYPE_BOOL", 1, false },
	{ "Variant.Type", "TYPE_INT", 2, false },
	{ "Variant.Type", "TYPE_FLOAT", 3, false },
	{ "Variant.Type", "TYPE_STRING", 4, false },
	{ "Variant.Type", "TYPE_VECTOR2", 5, false },
	{ "Variant.Type", "TYPE_VECTOR2I", 6, false },
	{ "Variant.Type", "TYPE_RECT2", 7, false },
	{ "Variant.Type", "TYPE_RECT2I", 8, false },
	{ "Variant.Type", "TYPE_VECTOR3", 9, false },
	{ "Variant.Type", "TYPE_VECTOR3I", 10, false },
	{ "Variant.Type", "TYPE_TRANSFORM2D", 11, false },
	{ "Variant.Type", "TYPE_VECTOR4", 12, false },
	{ "Variant.Type", "TYPE_VECTOR4I", 13, false },
	{ "Variant.Type", "TYPE_PLANE", 14, false },
	{ "Variant.Type", "TYPE_QUATERNION", 15, false },
	{ "Variant.Type", "TYPE_AABB", 16, false },
	{ "Variant.Type", "TYPE_BASIS", 17, false },
	{ "Variant.Type", "TYPE_TRANSFORM3D", 18, false },
	{ "Variant.Type", "TYPE_PROJECTION", 19, false },
	{ "Variant.Type", "TYPE_COLOR", 20, false },
	{ "Variant.Type", "TYPE_STRING_NAME", 21, false },
	{ "Variant.Type", "TYPE_NODE_PATH", 22, false },
	{ "Variant.Type", "TYPE_RID", 23, false },
	{ "Variant.Type", "TYPE_OBJECT", 24, false },
	{ "Variant.Type", "TYPE_CALLABLE", 25, false },
	{ "Variant.Type", "TYPE_SIGNAL", 26, false },
	{ "Variant.Type", "TYPE_DICTIONARY", 27, false },
	{ "Variant.Type", "TYPE_ARRAY", 28, false },
	{ "Variant.Type", "TYPE_PACKED_BYTE_ARRAY", 29, false },
	{ "Variant.Type", "TYPE_PACKED_INT32_ARRAY", 30, false },
	{ "Variant.Type", "TYPE_PACKED_INT64_ARRAY", 31, false },
	{ "Variant.Type", "TYPE_PACKED_FLOAT32_ARRAY", 32, false },
	{ "Variant.Type", "TYPE_PACKED_FLOAT64_ARRAY", 33, false },
	{ "Variant.Type", "TYPE_PACKED_STRING_ARRAY", 34, false },
	{ "Variant.Type", "TYPE_PACKED_VECTOR2_ARRAY", 35, false },
	{ "Variant.Type", "TYPE_PACKED_VECTOR3_ARRAY", 36, false },
	{ "Variant.Type", "TYPE_PACKED_COLOR_ARRAY", 37, false },
	{ "Variant.Type", "TYPE_PACKED_VECTOR4_ARRAY", 38, false },
	{ "Variant.Type", "TYPE_MAX", 39, false },
	// Variant.Operator
	{ "Variant.Operator", "OP_EQUAL", 0, false },
	{ "Variant.Operator", "OP_NOT_EQUAL", 1, false },
	{ "Variant.Operator", "OP_LESS", 2, false },
	{ "Variant.Operator", "OP_LESS_EQUAL", 3, false },
	{ "Variant.Operator", "OP_GREATER", 4, false },
	{ "Variant.Operator", "OP_GREATER_EQUAL", 5, false },
	{ "Variant.Operator", "OP_ADD", 6, false },
	{ "Variant.Operator", "OP_SUBTRACT", 7, false },
	{ "Variant.Operator", "OP_MULTIPLY", 8, false },
	{ "Variant.Operator", "OP_DIVIDE", 9, false },
	{ "Variant.Operator", "OP_NEGATE", 10, false },
	{ "Variant.Operator", "OP_POSITIVE", 11, false },
	{ "Variant.Operator", "OP_MODULE", 12, false },
	{ "Variant.Operator", "OP_POWER", 13, false },
	{ "Variant.Operator", "OP_SHIFT_LEFT", 14, false },
	{ "Variant.Operator", "OP_SHIFT_RIGHT", 15, false },
	{ "Variant.Operator", "OP_BIT_AND", 16, false },
	{ "Variant.Operator", "OP_BIT_OR", 17, false },
	{ "Variant.Operator", "OP_BIT_XOR", 18, false },
	{ "Variant.Operator", "OP_BIT_NEGATE", 19, false },
	{ "Variant.Operator", "OP_AND", 20, false },
	{ "Variant.Operator", "OP_OR", 21, false },
	{ "Variant.Operator", "OP_XOR", 22, false },
	{ "Variant.Operator", "OP_NOT", 23, false },
	{ "Variant.Operator", "OP_IN", 24, false },
	{ "Variant.Operator", "OP_MAX", 25, false },
};

} // namespace

void register_global_constants() {
	StringName enum_name;
	const char *last_enum = nullptr;
	for (const ConstantRow &row : constant_rows) {
		if (row.enum_name != last_enum) {
			enum_name = StringName(row.enum_name);
			last_enum = row.enum_name;
		}
		_global_constants.push_back(_CoreConstant(enum_name, row.name, row.value, false, row.is_bitfield));
		_global_constants_map[StringName(row.name)] = _global_constants.size() - 1;
		_global_enums[enum_name].push_back(_global_constants[_global_constants.size() - 1]);
	}
}

void unregister_global_constants() {
	_global_constants.clear();
	_global_constants_map.clear();
	_global_enums.clear();
}

int CoreConstants::get_global_constant_count() {
	return _global_constants.size();
}

StringName CoreConstants::get_global_constant_enum(int p_idx) {
	return _global_constants[p_idx].enum_name;
}

bool CoreConstants::is_global_constant_bitfield(int p_idx) {
	return _global_constants[p_idx].is_bitfield;
}

bool CoreConstants::get_ignore_value_in_docs(int p_idx) {
	return _global_constants[p_idx].ignore_value_in_docs;
}

const char *CoreConstants::get_global_constant_name(int p_idx) {
	return _global_constants[p_idx].name;
}

int64_t CoreConstants::get_global_constant_value(int p_idx) {
	return _global_constants[p_idx].value;
}

bool CoreConstants::is_global_constant(const StringName &p_name) {
	return _global_constants_map.has(p_name);
}

int CoreConstants::get_global_constant_index(const StringName &p_name) {
	const int *idx = _global_constants_map.getptr(p_name);
	ERR_FAIL_NULL_V_MSG(idx, -1, "Trying to get index of non-existing constant.");
	return *idx;
}

bool CoreConstants::is_global_enum(const StringName &p_enum) {
	return _global_enums.has(p_enum);
}

void CoreConstants::get_enum_values(const StringName &p_enum, HashMap<StringName, int64_t> *p_values) {
	ERR_FAIL_NULL_MSG(p_values, "Trying to get enum values with null map.");
	const Vector<_CoreConstant> *constants = _global_enums.getptr(p_enum);
	ERR_FAIL_NULL_MSG(constants, "Trying to get values of non-existing enum.");
	for (const _CoreConstant &constant : *constants) {
		(*p_values)[StringName(constant.name)] = constant.value;
	}
}

void CoreConstants::get_global_enums(List<StringName> *r_values) {
	for (const KeyValue<StringName, Vector<_CoreConstant>> &E : _global_enums) {
		r_values->push_back(E.key);
	}
}
