#include "core/variant/variant_constants.h"

#include "core/math/color.h"
#include "core/variant/variant.h"
#include "tests/core/error_capture.h"
#include "tests/core/variant/variant_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

class VariantConstantsTest : public ::testing::Test {
protected:
	void SetUp() override { ensure_variant_test_env(); }
};

std::vector<std::string> to_strings(const List<StringName> &p_list) {
	std::vector<std::string> out;
	for (const StringName &E : p_list) {
		out.push_back(String(E).utf8().get_data());
	}
	return out;
}

std::vector<std::string> constants_of(Variant::Type p_type) {
	List<StringName> list;
	Variant::get_constants_for_type(p_type, &list);
	return to_strings(list);
}

std::vector<std::string> enums_of(Variant::Type p_type) {
	List<StringName> list;
	Variant::get_enums_for_type(p_type, &list);
	return to_strings(list);
}

std::vector<std::string> enumerators_of(Variant::Type p_type, const char *p_enum) {
	List<StringName> list;
	Variant::get_enumerations_for_enum(p_type, StringName(p_enum), &list);
	return to_strings(list);
}

Variant constant(Variant::Type p_type, const char *p_name) {
	bool valid = false;
	Variant v = Variant::get_constant_value(p_type, StringName(p_name), &valid);
	EXPECT_TRUE(valid) << p_name;
	EXPECT_EQ(v.get_type(), p_type) << p_name;
	return v;
}

const std::vector<std::string> kColorNames = {
	"ALICE_BLUE", "ANTIQUE_WHITE", "AQUA", "AQUAMARINE", "AZURE", "BEIGE", "BISQUE", "BLACK", "BLANCHED_ALMOND", "BLUE",
	"BLUE_VIOLET", "BROWN", "BURLYWOOD", "CADET_BLUE", "CHARTREUSE", "CHOCOLATE", "CORAL", "CORNFLOWER_BLUE", "CORNSILK", "CRIMSON",
	"CYAN", "DARK_BLUE", "DARK_CYAN", "DARK_GOLDENROD", "DARK_GRAY", "DARK_GREEN", "DARK_KHAKI", "DARK_MAGENTA", "DARK_OLIVE_GREEN", "DARK_ORANGE",
	"DARK_ORCHID", "DARK_RED", "DARK_SALMON", "DARK_SEA_GREEN", "DARK_SLATE_BLUE", "DARK_SLATE_GRAY", "DARK_TURQUOISE", "DARK_VIOLET", "DEEP_PINK", "DEEP_SKY_BLUE",
	"DIM_GRAY", "DODGER_BLUE", "FIREBRICK", "FLORAL_WHITE", "FOREST_GREEN", "FUCHSIA", "GAINSBORO", "GHOST_WHITE", "GOLD", "GOLDENROD",
	"GRAY", "GREEN", "GREEN_YELLOW", "HONEYDEW", "HOT_PINK", "INDIAN_RED", "INDIGO", "IVORY", "KHAKI", "LAVENDER",
	"LAVENDER_BLUSH", "LAWN_GREEN", "LEMON_CHIFFON", "LIGHT_BLUE", "LIGHT_CORAL", "LIGHT_CYAN", "LIGHT_GOLDENROD", "LIGHT_GRAY", "LIGHT_GREEN", "LIGHT_PINK",
	"LIGHT_SALMON", "LIGHT_SEA_GREEN", "LIGHT_SKY_BLUE", "LIGHT_SLATE_GRAY", "LIGHT_STEEL_BLUE", "LIGHT_YELLOW", "LIME", "LIME_GREEN", "LINEN", "MAGENTA",
	"MAROON", "MEDIUM_AQUAMARINE", "MEDIUM_BLUE", "MEDIUM_ORCHID", "MEDIUM_PURPLE", "MEDIUM_SEA_GREEN", "MEDIUM_SLATE_BLUE", "MEDIUM_SPRING_GREEN", "MEDIUM_TURQUOISE", "MEDIUM_VIOLET_RED",
	"MIDNIGHT_BLUE", "MINT_CREAM", "MISTY_ROSE", "MOCCASIN", "NAVAJO_WHITE", "NAVY_BLUE", "OLD_LACE", "OLIVE", "OLIVE_DRAB", "ORANGE",
	"ORANGE_RED", "ORCHID", "PALE_GOLDENROD", "PALE_GREEN", "PALE_TURQUOISE", "PALE_VIOLET_RED", "PAPAYA_WHIP", "PEACH_PUFF", "PERU", "PINK",
	"PLUM", "POWDER_BLUE", "PURPLE", "REBECCA_PURPLE", "RED", "ROSY_BROWN", "ROYAL_BLUE", "SADDLE_BROWN", "SALMON", "SANDY_BROWN",
	"SEA_GREEN", "SEASHELL", "SIENNA", "SILVER", "SKY_BLUE", "SLATE_BLUE", "SLATE_GRAY", "SNOW", "SPRING_GREEN", "STEEL_BLUE",
	"TAN", "TEAL", "THISTLE", "TOMATO", "TRANSPARENT", "TURQUOISE", "VIOLET", "WEB_GRAY", "WEB_GREEN", "WEB_MAROON",
	"WEB_PURPLE", "WHEAT", "WHITE", "WHITE_SMOKE", "YELLOW", "YELLOW_GREEN"
};

TEST_F(VariantConstantsTest, ColorConstantsListTheNamedColoursInTableOrder) {
	ASSERT_EQ(kColorNames.size(), 146u);
	EXPECT_EQ(constants_of(Variant::COLOR), kColorNames);
	EXPECT_EQ(Variant::get_constants_count_for_type(Variant::COLOR), 146);

	for (int i = 0; i < Color::get_named_color_count(); i++) {
		const Variant v = constant(Variant::COLOR, kColorNames[i].c_str());
		EXPECT_EQ(Color(v), Color::get_named_color(i)) << kColorNames[i];
	}
}

TEST_F(VariantConstantsTest, ColorConstantValues) {
	const struct {
		const char *name;
		uint32_t rgba;
	} cases[] = {
		{ "BLACK", 0x000000FF },
		{ "WHITE", 0xFFFFFFFF },
		{ "TRANSPARENT", 0xFFFFFF00 },
		{ "RED", 0xFF0000FF },
		{ "GRAY", 0xBEBEBEFF },
		{ "WEB_GRAY", 0x808080FF },
	};
	for (const auto &c : cases) {
		EXPECT_EQ(Color(constant(Variant::COLOR, c.name)).to_rgba32(), c.rgba) << c.name;
	}
}

TEST_F(VariantConstantsTest, ConstantNamesPerTypeInRegistrationOrder) {
	const struct {
		Variant::Type type;
		std::vector<std::string> names;
	} cases[] = {
		{ Variant::VECTOR2, { "ZERO", "ONE", "INF", "LEFT", "RIGHT", "UP", "DOWN" } },
		{ Variant::VECTOR2I, { "ZERO", "ONE", "MIN", "MAX", "LEFT", "RIGHT", "UP", "DOWN" } },
		{ Variant::VECTOR3, { "ZERO", "ONE", "INF", "LEFT", "RIGHT", "UP", "DOWN", "FORWARD", "BACK", "MODEL_LEFT", "MODEL_RIGHT", "MODEL_TOP", "MODEL_BOTTOM", "MODEL_FRONT", "MODEL_REAR" } },
		{ Variant::VECTOR3I, { "ZERO", "ONE", "MIN", "MAX", "LEFT", "RIGHT", "UP", "DOWN", "FORWARD", "BACK" } },
		{ Variant::VECTOR4, { "ZERO", "ONE", "INF" } },
		{ Variant::VECTOR4I, { "ZERO", "ONE", "MIN", "MAX" } },
		{ Variant::TRANSFORM2D, { "IDENTITY", "FLIP_X", "FLIP_Y" } },
		{ Variant::TRANSFORM3D, { "IDENTITY", "FLIP_X", "FLIP_Y", "FLIP_Z" } },
		{ Variant::BASIS, { "IDENTITY", "FLIP_X", "FLIP_Y", "FLIP_Z" } },
		{ Variant::PLANE, { "PLANE_YZ", "PLANE_XZ", "PLANE_XY" } },
		{ Variant::QUATERNION, { "IDENTITY" } },
		{ Variant::PROJECTION, { "IDENTITY", "ZERO" } },
	};
	int with_constants = 0;
	for (const auto &c : cases) {
		EXPECT_EQ(constants_of(c.type), c.names) << Variant::get_type_name(c.type).utf8().get_data();
		EXPECT_EQ(Variant::get_constants_count_for_type(c.type), int(c.names.size()));
		for (const std::string &n : c.names) {
			EXPECT_TRUE(Variant::has_constant(c.type, StringName(n.c_str()))) << n;
		}
	}
	// Every other type has neither constants nor enums.
	for (int t = 0; t < Variant::VARIANT_MAX; t++) {
		const Variant::Type type = Variant::Type(t);
		if (Variant::get_constants_count_for_type(type) > 0) {
			with_constants++;
		}
		const bool has_enums = type == Variant::VECTOR2 || type == Variant::VECTOR2I || type == Variant::VECTOR3 || type == Variant::VECTOR3I ||
				type == Variant::VECTOR4 || type == Variant::VECTOR4I || type == Variant::PROJECTION;
		EXPECT_EQ(!enums_of(type).empty(), has_enums) << t;
	}
	EXPECT_EQ(with_constants, 13); // The twelve above and Color.
	EXPECT_EQ(Variant::get_constants_count_for_type(Variant::STRING), 0);
	EXPECT_TRUE(constants_of(Variant::NIL).empty());
}

TEST_F(VariantConstantsTest, VectorConstantValues) {
	EXPECT_EQ(Vector3(constant(Variant::VECTOR3, "UP")), Vector3(0, 1, 0));
	EXPECT_EQ(Vector2(constant(Variant::VECTOR2, "UP")), Vector2(0, -1));
	EXPECT_EQ(Vector2(constant(Variant::VECTOR2, "DOWN")), Vector2(0, 1));
	EXPECT_EQ(Vector3i(constant(Variant::VECTOR3I, "UP")), Vector3i(0, 1, 0));
	EXPECT_EQ(Vector2i(constant(Variant::VECTOR2I, "UP")), Vector2i(0, -1));
	EXPECT_EQ(Vector3(constant(Variant::VECTOR3, "FORWARD")), Vector3(0, 0, -1));
	EXPECT_EQ(Vector3(constant(Variant::VECTOR3, "MODEL_LEFT")), Vector3(1, 0, 0));
	EXPECT_EQ(Vector3(constant(Variant::VECTOR3, "MODEL_RIGHT")), Vector3(-1, 0, 0));
	EXPECT_EQ(Vector3(constant(Variant::VECTOR3, "MODEL_REAR")), Vector3(0, 0, -1));
	EXPECT_EQ(constant(Variant::VECTOR3, "MODEL_FRONT"), constant(Variant::VECTOR3, "BACK"));
	EXPECT_EQ(Vector4(constant(Variant::VECTOR4, "ONE")), Vector4(1, 1, 1, 1));

	EXPECT_EQ(Vector2i(constant(Variant::VECTOR2I, "MIN")), Vector2i(INT32_MIN, INT32_MIN));
	EXPECT_EQ(Vector2i(constant(Variant::VECTOR2I, "MAX")), Vector2i(INT32_MAX, INT32_MAX));
	EXPECT_EQ(Vector3i(constant(Variant::VECTOR3I, "MIN")), Vector3i(INT32_MIN, INT32_MIN, INT32_MIN));
	EXPECT_EQ(Vector4i(constant(Variant::VECTOR4I, "MAX")), Vector4i(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX));
	EXPECT_EQ(Vector2i(constant(Variant::VECTOR2I, "MIN")).x, -2147483648LL);

	const Vector3 inf3 = constant(Variant::VECTOR3, "INF");
	EXPECT_TRUE(std::isinf(inf3.x) && inf3.x > 0 && std::isinf(inf3.y) && std::isinf(inf3.z));
	EXPECT_NE(inf3, Vector3(1e30, 1e30, 1e30));
	EXPECT_NE(constant(Variant::VECTOR3, "INF"), Variant(Vector3(0, 0, 0)));
	const Vector4 inf4 = constant(Variant::VECTOR4, "INF");
	EXPECT_TRUE(std::isinf(inf4.w) && inf4.w > 0);
	const Vector2 inf2 = constant(Variant::VECTOR2, "INF");
	EXPECT_TRUE(std::isinf(inf2.x) && std::isinf(inf2.y));
}

TEST_F(VariantConstantsTest, MatrixPlaneQuaternionAndProjectionValues) {
	const Transform2D flip_x2 = constant(Variant::TRANSFORM2D, "FLIP_X");
	EXPECT_EQ(flip_x2, Transform2D(Vector2(-1, 0), Vector2(0, 1), Vector2()));
	EXPECT_EQ(Transform2D(constant(Variant::TRANSFORM2D, "IDENTITY")), Transform2D());
	EXPECT_EQ(Transform2D(constant(Variant::TRANSFORM2D, "FLIP_Y")), Transform2D(Vector2(1, 0), Vector2(0, -1), Vector2()));

	EXPECT_EQ(Basis(constant(Variant::BASIS, "IDENTITY")), Basis());
	const Basis fz = constant(Variant::BASIS, "FLIP_Z");
	EXPECT_EQ(fz.rows[0], Vector3(1, 0, 0));
	EXPECT_EQ(fz.rows[1], Vector3(0, 1, 0));
	EXPECT_EQ(fz.rows[2], Vector3(0, 0, -1));
	const Basis fy = constant(Variant::BASIS, "FLIP_Y");
	EXPECT_EQ(fy.rows[1], Vector3(0, -1, 0));
	const Basis fx = constant(Variant::BASIS, "FLIP_X");
	EXPECT_EQ(fx.rows[0], Vector3(-1, 0, 0));

	const char *flips[] = { "IDENTITY", "FLIP_X", "FLIP_Y", "FLIP_Z" };
	for (const char *name : flips) {
		const Transform3D t = constant(Variant::TRANSFORM3D, name);
		EXPECT_EQ(t.basis, Basis(constant(Variant::BASIS, name))) << name;
		EXPECT_EQ(t.origin, Vector3()) << name;
	}
	EXPECT_EQ(Transform3D(constant(Variant::TRANSFORM3D, "IDENTITY")), Transform3D());

	EXPECT_EQ(Plane(constant(Variant::PLANE, "PLANE_YZ")), Plane(Vector3(1, 0, 0), 0));
	EXPECT_EQ(Plane(constant(Variant::PLANE, "PLANE_XZ")), Plane(Vector3(0, 1, 0), 0));
	EXPECT_EQ(Plane(constant(Variant::PLANE, "PLANE_XY")), Plane(Vector3(0, 0, 1), 0));

	const Quaternion q = constant(Variant::QUATERNION, "IDENTITY");
	EXPECT_EQ(q, Quaternion(0, 0, 0, 1));

	const Projection id = constant(Variant::PROJECTION, "IDENTITY");
	const Projection zero = constant(Variant::PROJECTION, "ZERO");
	for (int c = 0; c < 4; c++) {
		for (int r = 0; r < 4; r++) {
			EXPECT_EQ(id.columns[c][r], c == r ? 1 : 0);
			EXPECT_EQ(zero.columns[c][r], 0);
		}
	}
}

TEST_F(VariantConstantsTest, ConstantValueFailures) {
	ErrorCapture capture;
	bool valid = true;
	Variant v = Variant::get_constant_value(Variant::VECTOR3, StringName("SIDEWAYS"), &valid);
	EXPECT_FALSE(valid);
	EXPECT_EQ(v.get_type(), Variant::INT);
	EXPECT_EQ(int64_t(v), -1);
	EXPECT_FALSE(Variant::has_constant(Variant::VECTOR3, StringName("SIDEWAYS")));
	// The constants of one type are not those of another.
	EXPECT_FALSE(Variant::has_constant(Variant::VECTOR2, StringName("FORWARD")));
	EXPECT_TRUE(capture.empty());

	valid = true;
	v = Variant::get_constant_value(Variant::Type(39), StringName("UP"), &valid);
	EXPECT_FALSE(valid);
	EXPECT_EQ(v.get_type(), Variant::INT);
	EXPECT_EQ(int64_t(v), 0);
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Index p_type = 39 is out of bounds (Variant::VARIANT_MAX = 39).");

	// A null validity flag is accepted.
	EXPECT_EQ(Vector3(Variant::get_constant_value(Variant::VECTOR3, StringName("UP"))), Vector3(0, 1, 0));
}

TEST_F(VariantConstantsTest, BadTypeReportsAndFails) {
	ErrorCapture capture;
	const Variant::Type bad = Variant::Type(40);
	const std::string text = "Index p_type = 40 is out of bounds (Variant::VARIANT_MAX = 39).";

	EXPECT_EQ(Variant::get_constants_count_for_type(bad), -1);
	EXPECT_FALSE(Variant::has_constant(bad, StringName("UP")));
	EXPECT_TRUE(constants_of(bad).empty());
	EXPECT_TRUE(enums_of(bad).empty());
	EXPECT_TRUE(enumerators_of(bad, "Axis").empty());
	EXPECT_FALSE(Variant::has_enum(bad, StringName("Axis")));
	EXPECT_EQ(Variant::get_enum_for_enumeration(bad, StringName("AXIS_X")), StringName());
	bool valid = true;
	EXPECT_EQ(Variant::get_enum_value(bad, StringName("Axis"), StringName("AXIS_X"), &valid), -1);
	EXPECT_FALSE(valid);

	ASSERT_EQ(capture.count(), 8u);
	for (const CapturedError &e : capture.errors) {
		EXPECT_EQ(e.error, text);
	}
}

TEST_F(VariantConstantsTest, EnumsAndEnumerators) {
	const struct {
		Variant::Type type;
		const char *enum_name;
		std::vector<std::string> names;
	} cases[] = {
		{ Variant::VECTOR2, "Axis", { "AXIS_X", "AXIS_Y" } },
		{ Variant::VECTOR2I, "Axis", { "AXIS_X", "AXIS_Y" } },
		{ Variant::VECTOR3, "Axis", { "AXIS_X", "AXIS_Y", "AXIS_Z" } },
		{ Variant::VECTOR3I, "Axis", { "AXIS_X", "AXIS_Y", "AXIS_Z" } },
		{ Variant::VECTOR4, "Axis", { "AXIS_X", "AXIS_Y", "AXIS_Z", "AXIS_W" } },
		{ Variant::VECTOR4I, "Axis", { "AXIS_X", "AXIS_Y", "AXIS_Z", "AXIS_W" } },
		{ Variant::PROJECTION, "Planes", { "PLANE_NEAR", "PLANE_FAR", "PLANE_LEFT", "PLANE_TOP", "PLANE_RIGHT", "PLANE_BOTTOM" } },
	};
	for (const auto &c : cases) {
		EXPECT_EQ(enums_of(c.type), std::vector<std::string>{ c.enum_name });
		EXPECT_TRUE(Variant::has_enum(c.type, StringName(c.enum_name)));
		EXPECT_EQ(enumerators_of(c.type, c.enum_name), c.names);
		for (size_t i = 0; i < c.names.size(); i++) {
			bool valid = false;
			EXPECT_EQ(Variant::get_enum_value(c.type, StringName(c.enum_name), StringName(c.names[i].c_str()), &valid), int(i));
			EXPECT_TRUE(valid);
			EXPECT_EQ(Variant::get_enum_for_enumeration(c.type, StringName(c.names[i].c_str())), StringName(c.enum_name));
		}
	}
	EXPECT_EQ(Variant::get_enum_value(Variant::VECTOR4, StringName("Axis"), StringName("AXIS_W")), 3);
	EXPECT_EQ(Variant::get_enum_value(Variant::PROJECTION, StringName("Planes"), StringName("PLANE_BOTTOM")), int(Projection::PLANE_BOTTOM));
	EXPECT_EQ(Variant::get_enum_value(Variant::VECTOR3, StringName("Axis"), StringName("AXIS_Z")), int(Vector3::AXIS_Z));
	EXPECT_TRUE(Variant::has_enum(Variant::VECTOR3I, StringName("Axis")));
	EXPECT_FALSE(Variant::has_enum(Variant::COLOR, StringName("Axis")));
	EXPECT_FALSE(Variant::has_enum(Variant::VECTOR3, StringName("Planes")));
}

TEST_F(VariantConstantsTest, UnknownEnumsAndEnumeratorsFailSilently) {
	ErrorCapture capture;
	bool valid = true;
	EXPECT_EQ(Variant::get_enum_value(Variant::VECTOR2, StringName("Axis"), StringName("AXIS_Z"), &valid), -1);
	EXPECT_FALSE(valid);
	valid = true;
	EXPECT_EQ(Variant::get_enum_value(Variant::VECTOR2, StringName("Planes"), StringName("AXIS_X"), &valid), -1);
	EXPECT_FALSE(valid);
	// An enumerator is found only under its own enum.
	valid = true;
	EXPECT_EQ(Variant::get_enum_value(Variant::PROJECTION, StringName("Axis"), StringName("PLANE_TOP"), &valid), -1);
	EXPECT_FALSE(valid);
	EXPECT_EQ(Variant::get_enum_for_enumeration(Variant::PROJECTION, StringName("PLANE_TOP")), StringName("Planes"));
	EXPECT_EQ(Variant::get_enum_for_enumeration(Variant::PROJECTION, StringName("PLANE_MIDDLE")), StringName());
	EXPECT_EQ(Variant::get_enum_for_enumeration(Variant::VECTOR2, StringName("AXIS_Z")), StringName());
	EXPECT_TRUE(enumerators_of(Variant::PROJECTION, "Plains").empty());
	EXPECT_TRUE(enumerators_of(Variant::STRING, "Axis").empty());
	EXPECT_TRUE(capture.empty());
}

TEST_F(VariantConstantsTest, ConflictingEnumeratorsAreReportedAndIgnored) {
	ErrorCapture capture;
	// An enumerator already registered in another enum of the type: the first wins.
	VariantBuiltinConstants::add_enum_constant(Variant::VECTOR3, StringName("Other"), StringName("AXIS_X"), 7);
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Condition \"enum_data[p_type].value_to_enum.has(p_enumeration_name)\" is true.");
	EXPECT_EQ(capture.last().function, "add_enum_constant");
	// An enumerator named like an enum of the type.
	VariantBuiltinConstants::add_enum_constant(Variant::VECTOR3, StringName("Other"), StringName("Axis"), 7);
	ASSERT_EQ(capture.count(), 2u);
	EXPECT_EQ(capture.last().error, "Condition \"enum_data[p_type].value.has(p_enumeration_name)\" is true.");

	EXPECT_EQ(enums_of(Variant::VECTOR3), std::vector<std::string>{ "Axis" });
	EXPECT_EQ(Variant::get_enum_value(Variant::VECTOR3, StringName("Axis"), StringName("AXIS_X")), 0);
	EXPECT_EQ(Variant::get_enum_for_enumeration(Variant::VECTOR3, StringName("AXIS_X")), StringName("Axis"));
	EXPECT_FALSE(Variant::has_enum(Variant::VECTOR3, StringName("Other")));
}

TEST_F(VariantConstantsTest, ConstantGivenAgainKeepsItsPlace) {
	const std::vector<std::string> before = constants_of(Variant::VECTOR3);
	VariantBuiltinConstants::add_variant_constant(Variant::VECTOR3, StringName("ZERO"), Vector3(0, 0, 0));
	EXPECT_EQ(constants_of(Variant::VECTOR3), before);
	EXPECT_EQ(Variant::get_constants_count_for_type(Variant::VECTOR3), int(before.size()));
	EXPECT_EQ(Vector3(constant(Variant::VECTOR3, "ZERO")), Vector3(0, 0, 0));
}

TEST_F(VariantConstantsTest, ConstantsAreValueCopies) {
	Variant v = Variant::get_constant_value(Variant::VECTOR3, StringName("ONE"));
	v = Vector3(5, 5, 5);
	EXPECT_EQ(Vector3(constant(Variant::VECTOR3, "ONE")), Vector3(1, 1, 1));
}

} // namespace
