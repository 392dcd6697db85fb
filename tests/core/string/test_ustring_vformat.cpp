#include "core/string/ustring.h"

#include "core/error/error_list.h"
#include "core/object/object.h"
#include "core/object/ref_counted.h"
#include "core/variant/variant.h"
#include "tests/core/error_capture.h"
#include "tests/core/variant/variant_test_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

std::string u8(const String &p_text) {
	return std::string(p_text.utf8().get_data());
}

class StringVformatTest : public ::testing::Test {
protected:
	void SetUp() override { ensure_variant_test_env(); }
};

} // namespace

TEST_F(StringVformatTest, ValuesFormatAsTheirVariants) {
	Array arr;
	arr.push_back(1);
	arr.push_back("a");
	Dictionary dict;
	dict["k"] = Vector2i(1, 2);
	const std::vector<Variant> values = {
		Variant(), true, 7, 1.5, String("text"), StringName("name"), Vector2(1, 2.5), Vector2i(3, -4),
		Vector3(1, 2, 3), Vector3i(1, 2, 3), Vector4(1, 2, 3, 4), Vector4i(-1, 0, 1, 2), Color(1, 0, 0),
		NodePath("a/b:c"), Rect2(1, 2, 3, 4), arr, dict, PackedInt32Array({ 1, 2 }),
	};
	for (const Variant &v : values) {
		EXPECT_EQ(u8(vformat("%s", v)), u8(v.operator String())) << Variant::get_type_name(v.get_type()).utf8().get_data();
	}

	// Single-precision components print as their own text.
	for (const Variant &v : { Variant(Vector2(0.1, 0.2)), Variant(Vector3(0.3, 1e-7, 2)), Variant(Vector4(0.1, 0, 0, 1)) }) {
		EXPECT_EQ(u8(vformat("%s", v)), u8(v.operator String()));
	}
	EXPECT_EQ(u8(vformat("%s", Vector2(0.1, 0.2))), u8(String(Vector2(0.1, 0.2))));

	// The typed forms reach the same texts without a Variant at the call site.
	EXPECT_EQ(u8(vformat("%s|%s|%s", Vector2i(3, -4), NodePath("a/b"), Color(1, 0, 0))),
			u8(Variant(Vector2i(3, -4)).operator String() + "|" + Variant(NodePath("a/b")).operator String() + "|" + Variant(Color(1, 0, 0)).operator String()));
	EXPECT_EQ(u8(vformat("%s %s", arr, dict)), u8(Variant(arr).operator String() + " " + Variant(dict).operator String()));
}

TEST_F(StringVformatTest, NumbersEnumsAndIds) {
	// Floats truncate toward zero for "%d"; enumerations arrive as integers.
	const std::pair<String, const char *> cases[] = {
		{ vformat("%d", 2.9), "2" },
		{ vformat("%d", -2.9), "-2" },
		{ vformat("%d", ERR_PARSE_ERROR), "43" },
		{ vformat("%d", Variant::STRING_NAME), "21" },
		{ vformat("%d", Variant(12)), "12" },
		{ vformat("%05.1f", Variant(2)), "002.0" },
		{ vformat("%x", uint8_t(255)), "ff" },
	};
	for (const auto &c : cases) {
		EXPECT_EQ(u8(c.first), c.second);
	}

	// An id arrives as the integer it holds.
	const ObjectID id(uint64_t(1234567890123ULL));
	EXPECT_EQ(u8(vformat("%d", id)), "1234567890123");

	// Objects and references format as their text forms.
	Object *obj = memnew(Object);
	EXPECT_EQ(u8(vformat("%s", obj)), u8(Variant(obj).operator String()));
	memdelete(obj);
	Ref<RefCounted> ref;
	EXPECT_EQ(u8(vformat("%s", ref)), u8(Variant(ref).operator String()));
	ref.instantiate();
	EXPECT_EQ(u8(vformat("%s", ref)), u8(Variant(ref).operator String()));
	EXPECT_NE(u8(vformat("%s", ref)), u8(vformat("%s", Variant())));
}

TEST_F(StringVformatTest, VectorsAndCharacters) {
	EXPECT_EQ(u8(vformat("%v", Vector2(1, -2))), "(1.000000, -2.000000)");
	EXPECT_EQ(u8(vformat("%.1v", Vector3i(1, 2, 3))), "(1.0, 2.0, 3.0)");
	EXPECT_EQ(u8(vformat("%.0v", Variant(Vector4i(1, 2, 3, 4)))), "(1, 2, 3, 4)");
	// A vector is accepted as a width and reads as the integer it converts to.
	ASSERT_EQ(int64_t(Variant(Vector2i(3, 1))), 0);
	EXPECT_EQ(u8(vformat("%*d", Vector2i(3, 1), 7)), "7");
}

TEST_F(StringVformatTest, FaultsReportAndGiveEmptyText) {
	struct Case {
		String out;
		const char *message;
	};
	ErrorCapture capture;
	const Case cases[] = {
		{ vformat("%d %d", 1), "Formatting error in string \"%d %d\": not enough arguments for format string." },
		{ vformat("%d", 1, 2), "Formatting error in string \"%d\": not all arguments converted during string formatting." },
		{ vformat("%d", String("12")), "Formatting error in string \"%d\": a number is required." },
		{ vformat("%c", StringName("a")), "Formatting error in string \"%c\": %c requires number or single-character string." },
		{ vformat("%v", 5), "Formatting error in string \"%v\": %v requires a vector type (Vector2/3/4/2i/3i/4i)." },
	};
	ASSERT_EQ(capture.count(), sizeof(cases) / sizeof(cases[0]));
	for (size_t i = 0; i < capture.count(); i++) {
		EXPECT_TRUE(cases[i].out.is_empty());
		EXPECT_EQ(capture.errors[i].function, "vformat");
		EXPECT_EQ(capture.errors[i].error, "Condition \"error\" is true. Returning: String()");
		EXPECT_EQ(capture.errors[i].message, cases[i].message);
	}
	EXPECT_EQ(u8(vformat("%c", String("a"))), "a");
}

TEST_F(StringVformatTest, SprintfOverVariants) {
	struct Case {
		const char *format;
		std::vector<Variant> args;
		const char *out;
		bool error;
	};
	const std::vector<Case> cases = {
		{ "%5d|%-5s|", { 42, StringName("ab") }, "   42|ab   |", false },
		{ "%ux %c", { -1, 65 }, "ffffffff A", false },
		{ "%*.*f", { 8, 2, 3.14159 }, "    3.14", false },
		{ "%s", { Variant() }, "<null>", false },
		{ "%v", { Vector2i(1, 2) }, "(1.000000, 2.000000)", false },
		{ "%c", { StringName("a") }, "%c requires number or single-character string", true },
		{ "%d", {}, "not enough arguments for format string", true },
	};
	for (const Case &c : cases) {
		bool error = !c.error;
		const String out = String(c.format).sprintf(Span<Variant>(c.args.data(), c.args.size()), &error);
		EXPECT_EQ(u8(out), c.out) << c.format;
		EXPECT_EQ(error, c.error) << c.format;
	}
}
