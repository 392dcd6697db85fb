#include "core/core_constants.h"

#include "core/error/error_list.h"
#include "core/math/math_defs.h"
#include "core/object/object.h"
#include "core/os/keyboard.h"
#include "core/variant/variant.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// The test program registers the core once (tests/test_main.cpp), which fills
// the table.

namespace {

int index_of(const char *p_name) {
	return CoreConstants::get_global_constant_index(StringName(p_name));
}

std::string enum_of(int p_idx) {
	return String(CoreConstants::get_global_constant_enum(p_idx)).utf8().get_data();
}

} // namespace

TEST(CoreConstants, CountsAndEnds) {
	ASSERT_EQ(CoreConstants::get_global_constant_count(), 512);
	EXPECT_STREQ(CoreConstants::get_global_constant_name(0), "SIDE_LEFT");
	EXPECT_EQ(enum_of(0), "Side");
	EXPECT_STREQ(CoreConstants::get_global_constant_name(511), "OP_MAX");
	EXPECT_EQ(enum_of(511), "Variant.Operator");
	EXPECT_EQ(CoreConstants::get_global_constant_value(511), 25);

	int bitfields = 0;
	for (int i = 0; i < 512; i++) {
		bitfields += CoreConstants::is_global_constant_bitfield(i);
		EXPECT_FALSE(CoreConstants::get_ignore_value_in_docs(i)) << i;
		// Names are unique: each maps back to its own index.
		EXPECT_EQ(index_of(CoreConstants::get_global_constant_name(i)), i);
	}
	EXPECT_EQ(bitfields, 55);
}

TEST(CoreConstants, EnumsInOrderWithTheirSizes) {
	struct Case {
		const char *name;
		int first;
		int count;
		bool bitfield;
	} cases[] = {
		{ "Side", 0, 4, false },
		{ "Corner", 4, 4, false },
		{ "Orientation", 8, 2, false },
		{ "ClockDirection", 10, 2, false },
		{ "HorizontalAlignment", 12, 4, false },
		{ "VerticalAlignment", 16, 4, false },
		{ "InlineAlignment", 20, 13, false },
		{ "EulerOrder", 33, 6, false },
		{ "Key", 39, 193, false },
		{ "KeyModifierMask", 232, 9, true },
		{ "KeyLocation", 241, 3, false },
		{ "MouseButton", 244, 10, false },
		{ "MouseButtonMask", 254, 5, true },
		{ "JoyButton", 259, 24, false },
		{ "JoyAxis", 283, 9, false },
		{ "MIDIMessage", 292, 19, false },
		{ "Error", 311, 49, false },
		{ "PropertyHint", 360, 45, false },
		{ "PropertyUsageFlags", 405, 32, true },
		{ "MethodFlags", 437, 9, true },
		{ "Variant.Type", 446, 40, false },
		{ "Variant.Operator", 486, 26, false },
	};
	List<StringName> enums;
	CoreConstants::get_global_enums(&enums);
	ASSERT_EQ(enums.size(), 22);
	int i = 0;
	for (const StringName &name : enums) {
		const Case &c = cases[i++];
		EXPECT_EQ(String(name), String(c.name));
		HashMap<StringName, int64_t> values;
		CoreConstants::get_enum_values(name, &values);
		EXPECT_EQ((int)values.size(), c.count) << c.name;
		for (int k = c.first; k < c.first + c.count; k++) {
			EXPECT_EQ(enum_of(k), c.name) << k;
			EXPECT_EQ(CoreConstants::is_global_constant_bitfield(k), c.bitfield) << k;
		}
	}
	EXPECT_FALSE(CoreConstants::is_global_enum(StringName("Variant::Type")));
}

TEST(CoreConstants, SampleValuesAndOrder) {
	struct Case {
		const char *name;
		int index;
		int64_t value;
	} cases[] = {
		{ "VERTICAL", 8, 1 },
		{ "HORIZONTAL", 9, 0 },
		{ "INLINE_ALIGNMENT_BASELINE_TO", 22, 3 },
		{ "INLINE_ALIGNMENT_BOTTOM_TO", 23, 2 },
		{ "INLINE_ALIGNMENT_BOTTOM", 30, 14 },
		{ "KEY_NONE", 39, 0 },
		{ "KEY_ESCAPE", 41, 0x400001 },
		{ "KEY_F35", 102, 0x40003E },
		{ "KEY_KP_MULTIPLY", 103, 0x400081 },
		{ "KEY_KP_9", 117, 0x40008F },
		{ "KEY_MENU", 118, 0x400042 },
		{ "KEY_UNKNOWN", 160, 0x7FFFFF },
		{ "KEY_SPACE", 161, 0x20 },
		{ "KEY_SECTION", 231, 0xA7 },
		{ "KEY_CODE_MASK", 232, 0x7FFFFF },
		{ "KEY_MASK_CMD_OR_CTRL", 234, 0x1000000 },
		{ "KEY_MASK_CTRL", 238, 0x10000000 },
		{ "MOUSE_BUTTON_MASK_MB_XBUTTON2", 258, 256 },
		{ "JOY_BUTTON_INVALID", 259, -1 },
		{ "JOY_BUTTON_MAX", 282, 128 },
		{ "JOY_AXIS_INVALID", 283, -1 },
		{ "MIDI_MESSAGE_SYSTEM_RESET", 310, 255 },
		{ "OK", 311, 0 },
		{ "ERR_PRINTER_ON_FIRE", 359, 48 },
		{ "PROPERTY_HINT_LAYERS_AVOIDANCE", 373, 37 },
		{ "PROPERTY_HINT_DICTIONARY_TYPE", 393, 38 },
		{ "PROPERTY_HINT_MAX", 404, 45 },
		{ "PROPERTY_USAGE_CLASS_IS_BITFIELD", 414, 512 },
		{ "PROPERTY_USAGE_SECRET", 434, 536870912 },
		{ "PROPERTY_USAGE_NO_EDITOR", 436, 2 },
		{ "METHOD_FLAGS_DEFAULT", 445, 1 },
		{ "TYPE_MAX", 485, 39 },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(index_of(c.name), c.index) << c.name;
		EXPECT_EQ(CoreConstants::get_global_constant_value(c.index), c.value) << c.name;
	}
	// No constant for lower-case letters or the unused MIDI status bytes.
	EXPECT_FALSE(CoreConstants::is_global_constant(StringName("KEY_a")));
	HashMap<StringName, int64_t> midi;
	CoreConstants::get_enum_values(StringName("MIDIMessage"), &midi);
	for (const KeyValue<StringName, int64_t> &E : midi) {
		EXPECT_TRUE(E.value != 0xF4 && E.value != 0xF5 && E.value != 0xF7 && E.value != 0xF9 && E.value != 0xFD);
	}
}

// The table holds fixed numbers; they must agree with the engine's own enums.
TEST(CoreConstants, AgreeWithEngineEnums) {
	struct Case {
		const char *name;
		int64_t value;
	} cases[] = {
		{ "SIDE_BOTTOM", SIDE_BOTTOM },
		{ "CORNER_BOTTOM_LEFT", CORNER_BOTTOM_LEFT },
		{ "INLINE_ALIGNMENT_TEXT_MASK", INLINE_ALIGNMENT_TEXT_MASK },
		{ "EULER_ORDER_ZYX", (int64_t)EulerOrder::ZYX },
		{ "KEY_ESCAPE", (int64_t)Key::ESCAPE },
		{ "KEY_SECTION", (int64_t)Key::SECTION },
		{ "KEY_MASK_CMD_OR_CTRL", (int64_t)KeyModifierMask::CMD_OR_CTRL },
		{ "ERR_PRINTER_ON_FIRE", ERR_PRINTER_ON_FIRE },
		{ "PROPERTY_HINT_MAX", PROPERTY_HINT_MAX },
		{ "PROPERTY_USAGE_SECRET", PROPERTY_USAGE_SECRET },
		{ "METHOD_FLAG_VIRTUAL_REQUIRED", METHOD_FLAG_VIRTUAL_REQUIRED },
		{ "TYPE_PACKED_VECTOR4_ARRAY", Variant::PACKED_VECTOR4_ARRAY },
		{ "TYPE_MAX", Variant::VARIANT_MAX },
		{ "OP_MAX", Variant::OP_MAX },
	};
	for (const Case &c : cases) {
		const int idx = index_of(c.name);
		ASSERT_GE(idx, 0) << c.name;
		EXPECT_EQ(CoreConstants::get_global_constant_value(idx), c.value) << c.name;
	}
}

TEST(CoreConstants, QueriesOnMissingNames) {
	ErrorCapture errors;
	EXPECT_FALSE(CoreConstants::is_global_constant(StringName("NOT_A_CONSTANT")));
	EXPECT_TRUE(errors.empty());
	EXPECT_EQ(index_of("NOT_A_CONSTANT"), -1);
	EXPECT_EQ(errors.last().message, "Trying to get index of non-existing constant.");

	HashMap<StringName, int64_t> values;
	values[StringName("SIDE_TOP")] = 99;
	values[StringName("OTHER")] = 7;
	CoreConstants::get_enum_values(StringName("NoSuchEnum"), &values);
	EXPECT_EQ(errors.last().message, "Trying to get values of non-existing enum.");
	CoreConstants::get_enum_values(StringName("Side"), nullptr);
	EXPECT_EQ(errors.last().message, "Trying to get enum values with null map.");

	// Overwrites the enum's names, adds the rest, keeps the others.
	CoreConstants::get_enum_values(StringName("Side"), &values);
	EXPECT_EQ(values.size(), 5u);
	EXPECT_EQ(values[StringName("SIDE_TOP")], 1);
	EXPECT_EQ(values[StringName("OTHER")], 7);

	List<StringName> enums;
	enums.push_back(StringName("First"));
	CoreConstants::get_global_enums(&enums);
	EXPECT_EQ(enums.size(), 23);
	EXPECT_EQ(String(enums.front()->get()), String("First"));
}

TEST(CoreConstants, EmptyAfterUnregister) {
	unregister_global_constants();
	EXPECT_EQ(CoreConstants::get_global_constant_count(), 0);
	EXPECT_FALSE(CoreConstants::is_global_constant(StringName("SIDE_LEFT")));
	EXPECT_FALSE(CoreConstants::is_global_enum(StringName("Side")));
	List<StringName> enums;
	CoreConstants::get_global_enums(&enums);
	EXPECT_EQ(enums.size(), 0);
	register_global_constants();
	EXPECT_EQ(CoreConstants::get_global_constant_count(), 512);
}
