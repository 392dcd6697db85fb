// JSON number text, string escapes and layouts of large or unusual values,
// checked against the general conversions they must agree with.

#include "core/io/json.h"

#include "core/object/class_db.h"
#include "core/string/string_name.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"
#include "tests/core/error_capture.h"
#include "tests/core/object/object_test_common.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

class JSONTextTest : public ::testing::Test {
protected:
	void SetUp() override {
		register_test_classes<Resource, JSON>();
	}
};

std::string u8(const String &p_str) {
	return std::string(p_str.utf8().get_data());
}

// The compact number text: about 15 significant digits in fixed notation.
std::string reference_number(double p_num) {
	if (p_num == 0.0) {
		return "0.0";
	}
	int decimals = 14 - (int)std::floor(std::log10(std::fabs(p_num)));
	if (decimals < 1) {
		decimals = 1;
	}
	return u8(String::num(p_num, decimals));
}

// Doubles of every magnitude and of the kinds that documents hold.
std::vector<double> sample_doubles() {
	std::vector<double> values = {
		1.0, -1.0, 0.1, -0.1, 0.5, 1.5, 2.25, 1.0 / 3.0, 2.0 / 3.0, 123.456, -7.0, 1e14, 1e15, 1e16, 1e20, 1e21, 1e22, 1e23,
		9007199254740991.0, 9007199254740992.0, 9007199254740993.0, 4503599627370495.5, 0.30000000000000004,
		1e-3, 1e-5, 1e-10, 1e-15, 1e-16, 1e-17, 1e-20, 1e-30, 1e-32, 1e-33, 5e-33, 4e-33, 1e-40, 5e-324, 1.7976931348623157e308,
		0.9999999999999999, 9.999999999999998, 99.99999999999999, 0.09999999999999999, 1e-7, 1.1920928955078125e-07,
		0.125, 0.375, 2.5, 1234567890123.4567, 0.000123456789012345678, 98765.4321e10
	};
	std::mt19937_64 rng(12345);
	for (int i = 0; i < 4000; i++) {
		// Raw bit patterns cover every exponent.
		uint64_t bits = rng();
		double d;
		memcpy(&d, &bits, sizeof(d));
		if (std::isfinite(d)) {
			values.push_back(d);
		}
	}
	std::uniform_real_distribution<double> unit(0.0, 1.0);
	for (int i = 0; i < 4000; i++) {
		// Short decimal fractions and values with a given number of digits.
		values.push_back(double(int64_t(rng() % 2000000) - 1000000) / 1000.0);
		values.push_back(i * 0.37 + 0.01);
		values.push_back(unit(rng) * std::pow(10.0, double(int(rng() % 40) - 20)));
		values.push_back(std::round(unit(rng) * 1e6) * std::pow(10.0, double(int(rng() % 30) - 15)));
		// Large values whose unit in the last place is a coarse binary fraction,
		// where the single decimal written can fall on a tie.
		const double big = std::ldexp(1.0, 46 + int(rng() % 7)) + double(rng() % 1000000);
		values.push_back(big + double(rng() % 8) / 8.0);
		values.push_back(-(big + double(rng() % 4) / 4.0));
	}
	for (double base : { 562949953421312.0, 1125899906842624.0, 2251799813685248.0, 1e14, 999999999999999.0 }) {
		for (int k = 0; k < 16; k++) {
			values.push_back(base + k * 0.0625);
		}
	}
	return values;
}

TEST_F(JSONTextTest, CompactNumbersMatchFixedTextWithTrimmedZeros) {
	for (double v : sample_doubles()) {
		const std::string got = u8(JSON::stringify(v, "", false, false));
		ASSERT_EQ(got, reference_number(v)) << "value bits " << std::hexfloat << v;
	}
}

TEST_F(JSONTextTest, FullPrecisionNumbersReadBackExactly) {
	for (double v : sample_doubles()) {
		if (v == 0.0) {
			continue;
		}
		const std::string got = u8(JSON::stringify(v, "", false, true));
		ASSERT_EQ(std::strtod(got.c_str(), nullptr), v) << got;
		// Plain for exponents -3..15 (with a point), scientific with a signed two-digit exponent otherwise.
		const bool scientific = got.find('e') != std::string::npos;
		const double mag = std::fabs(v);
		ASSERT_EQ(scientific, !(mag >= 1e-4 && mag < 1e15)) << got;
		if (scientific) {
			const size_t e = got.find('e');
			ASSERT_TRUE(got[e + 1] == '+' || got[e + 1] == '-') << got;
			ASSERT_GE(got.size() - e - 2, 2u) << got;
		} else {
			ASSERT_NE(got.find('.'), std::string::npos) << got;
		}
	}
}

TEST_F(JSONTextTest, NumberLayouts) {
	struct Case {
		double value;
		bool full;
		const char *text;
	};
	const Case cases[] = {
		{ 1.0, false, "1.0" },
		{ -7.0, false, "-7.0" },
		{ 1e20, false, "100000000000000000000.0" },
		{ 1e23, false, "99999999999999991611392.0" },
		{ 1e-40, false, "0.0" },
		{ 0.00001, false, "0.00001" },
		{ 1.0 / 3.0, false, "0.333333333333333" },
		{ 2.0 / 3.0, false, "0.666666666666667" },
		{ double(0.1f), false, "0.100000001490116" },
		{ 1e20, true, "1e+20" },
		{ 1e15, true, "1e+15" },
		{ 1e14, true, "100000000000000.0" },
		{ 0.00001, true, "1e-05" },
		{ 0.0001, true, "0.0001" },
		{ -2.5e-300, true, "-2.5e-300" },
		{ 1.0 / 3.0, true, "0.3333333333333333" },
		{ -0.0, true, "0.0" },
		{ INFINITY, false, "1e99999" },
		{ -INFINITY, true, "-1e99999" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(u8(JSON::stringify(c.value, "", false, c.full)), c.text) << c.text;
	}
	EXPECT_EQ(u8(JSON::stringify(int64_t(INT64_MIN))), "-9223372036854775808");
	EXPECT_EQ(u8(JSON::stringify(int64_t(0))), "0");
}

TEST_F(JSONTextTest, StringEscapesAtEveryPosition) {
	struct Case {
		const char32_t *text;
		const char *json;
	};
	const Case cases[] = {
		{ U"", "\"\"" },
		{ U"\"", "\"\\\"\"" },
		{ U"a\\", "\"a\\\\\"" },
		{ U"\tab", "\"\\tab\"" },
		{ U"x\by\fz\n\r", "\"x\\by\\fz\\n\\r\"" },
		{ U"\v", "\"\\u000b\"" },
		// Other control characters as \u00XX; DEL and the slash stay.
		{ U"/ \x01 \x07\x1b \x1f\x7f", "\"/ \\u0001 \\u0007\\u001b \\u001f\x7f\"" },
	};
	for (const Case &c : cases) {
		const String s(c.text);
		EXPECT_EQ(u8(JSON::stringify(s)), c.json);
		EXPECT_EQ(JSON::parse_string(JSON::stringify(s)), Variant(s));
	}
	// Non-ASCII text is written unchanged.
	const String wide = String::utf8("caf\xc3\xa9 \xf0\x9f\x98\x80");
	EXPECT_EQ(JSON::stringify(wide), "\"" + wide + "\"");
}

TEST_F(JSONTextTest, StringsReadWithAndWithoutEscapes) {
	struct Case {
		const char *json;
		const char32_t *text;
	};
	const Case cases[] = {
		{ "\"plain\"", U"plain" },
		{ "\"\"", U"" },
		{ "\"\\n\"", U"\n" },
		{ "\"ab\\\"cd\\\\ef\\/\"", U"ab\"cd\\ef/" },
		{ "\"\\u00e9t\\u00E9\"", U"\u00e9t\u00e9" },
		{ "\"\\ud83d\\ude00!\"", U"\U0001F600!" },
		{ "\"tab\there\\tand\\u0009\"", U"tab\there\tand\t" },
	};
	for (const Case &c : cases) {
		const Variant v = JSON::parse_string(String::utf8(c.json));
		ASSERT_EQ(v.get_type(), Variant::STRING) << c.json;
		EXPECT_EQ(v, Variant(String(c.text))) << c.json;
	}
}

TEST_F(JSONTextTest, StringErrorsAfterEscapesKeepTheirLines) {
	struct Case {
		const char *json;
		const char *message;
		int line;
	};
	const Case cases[] = {
		{ "[\"a\\n\nb\\", "Unterminated string", 1 },
		{ "[\"a\nb\\q\"]", "Invalid escape sequence", 1 },
		{ "\n[\"\\t\n\n\\u12G4\"]", "Malformed hex constant in string", 3 },
		{ "[\"\\\"\n\n", "Unterminated string", 2 },
		{ "[\"x\n\\ud800\"]", "Invalid UTF-16 sequence in string, unpaired lead surrogate", 1 },
		{ "[\"\\\\\\udc00\"]", "Invalid UTF-16 sequence in string, unpaired trail surrogate", 0 },
	};
	for (const Case &c : cases) {
		Ref<JSON> json;
		json.instantiate();
		EXPECT_EQ(json->parse(String::utf8(c.json)), ERR_PARSE_ERROR) << c.json;
		EXPECT_EQ(u8(json->get_error_message()), c.message) << c.json;
		EXPECT_EQ(json->get_error_line(), c.line) << c.json;
	}
}

TEST_F(JSONTextTest, LargeDocumentsRoundTrip) {
	Array records;
	for (int i = 0; i < 3000; i++) {
		Dictionary d;
		d["id"] = double(i); // Numbers read back as floats.
		d["name"] = "item \"" + itos(i) + "\"\n";
		d["price"] = i * 0.37 + 0.01;
		Array pos;
		pos.push_back(i % 97 + 0.5);
		pos.push_back(-(i % 13) * 25.0);
		d["pos"] = pos;
		d["flag"] = (i % 2) == 0;
		d["none"] = Variant();
		records.push_back(d);
	}
	const String compact = JSON::stringify(records, "", false);
	const String indented = JSON::stringify(records, "\t", true);
	EXPECT_GT(compact.length(), 100000);
	EXPECT_EQ(compact.length(), int(strlen(compact.utf8().get_data())));

	const Variant back = JSON::parse_string(compact);
	ASSERT_EQ(back.get_type(), Variant::ARRAY);
	EXPECT_TRUE(JSON::stringify(back, "", false) == compact);
	EXPECT_TRUE(JSON::stringify(JSON::parse_string(indented), "\t", true) == indented);

	const Dictionary first = Array(back)[1];
	EXPECT_EQ(first["id"], Variant(1.0));
	EXPECT_EQ(first["name"], Variant("item \"1\"\n"));
	EXPECT_EQ(double(first["price"]), 0.38);
}

TEST_F(JSONTextTest, SortedKeysFollowTheSortedKeyList) {
	// Keys that are neither less nor greater than each other (1 and 1.0),
	// mixed with texts and names, keep the order of the sorted key list.
	Dictionary d;
	d[2] = "int two";
	d["b"] = "text b";
	d[1.0] = "float one";
	d[StringName("a")] = "name a";
	d[1] = "int one";
	d["c"] = Array();
	d[Vector2(1, 2)] = "vector";

	LocalVector<Variant> keys = d.get_key_list();
	keys.sort_custom<StringLikeVariantOrder>();
	String expected = "{";
	for (uint32_t i = 0; i < keys.size(); i++) {
		if (i > 0) {
			expected += ",";
		}
		expected += JSON::stringify(String(keys[i])) + ":" + JSON::stringify(d[keys[i]]);
	}
	expected += "}";
	EXPECT_EQ(JSON::stringify(d, "", true), expected);
}

TEST_F(JSONTextTest, SharedContainersAreWrittenEachTimeButCyclesOnce) {
	Array inner;
	inner.push_back(1);
	Array outer;
	outer.push_back(inner);
	outer.push_back(inner);
	EXPECT_EQ(u8(JSON::stringify(outer)), "[[1],[1]]");

	Dictionary self;
	self["me"] = self;
	ErrorCapture cap;
	EXPECT_EQ(u8(JSON::stringify(self)), "{\"me\":\"{...}\"}");
	ASSERT_EQ(cap.errors.size(), 1u);
	EXPECT_EQ(cap.errors[0].message, "Converting circular structure to JSON.");
	EXPECT_EQ(cap.errors[0].function, "_stringify");
	self.clear();
}

} // namespace
