// Variant text: number and string text of the writer, output in pieces,
// key order, and strings and shared keys of the reader, checked against the
// general conversions they must agree with.

#include "core/variant/variant_parser.h"

#include "core/math/vector3.h"
#include "core/string/string_name.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

class VariantTextPathsTest : public ::testing::Test {
protected:
	void SetUp() override {
		if (!StringName::is_configured()) {
			StringName::setup();
		}
		Variant::register_types();
	}
};

std::string u8(const String &p_string) {
	return std::string(p_string.utf8().get_data());
}

String write(const Variant &p_value, bool p_compat = false) {
	String out;
	EXPECT_EQ(VariantWriter::write_to_string(p_value, out, nullptr, nullptr, p_compat), OK);
	return out;
}

Variant read(const String &p_text, Error *r_err = nullptr, std::string *r_msg = nullptr) {
	VariantParser::StreamString stream;
	stream.text = p_text;
	Variant value;
	String msg;
	int line = 0;
	const Error err = VariantParser::parse(&stream, value, msg, line);
	if (r_err) {
		*r_err = err;
	}
	if (r_msg) {
		*r_msg = u8(msg);
	}
	return value;
}

// The float text: shortest digits of the single-precision value when the
// double is one, else of the double.
String reference_float(double p_value) {
	if (p_value == 0.0) {
		return "0";
	}
	if (double(float(p_value)) == p_value) {
		return String::num_scientific(float(p_value));
	}
	return String::num_scientific(p_value);
}

std::vector<double> sample_doubles() {
	std::vector<double> values = { 1.0, -1.0, 0.1, 0.5, 1.0 / 3.0, 1e15, 1e16, 1e20, 1e100, 1e-4, 1e-5, 1e-300,
		5e-324, 1.7976931348623157e308, 123456.0, 0.30000000000000004, double(0.1f), double(1e-40f), 3.4028234663852886e38,
		-2.5e-7, 999999999999999.9, 1234567890123456.0 };
	std::mt19937_64 rng(777);
	for (int i = 0; i < 3000; i++) {
		uint64_t bits = rng();
		double d;
		memcpy(&d, &bits, sizeof(d));
		if (std::isfinite(d)) {
			values.push_back(d);
		}
		uint32_t fbits = uint32_t(rng());
		float f;
		memcpy(&f, &fbits, sizeof(f));
		if (std::isfinite(f)) {
			values.push_back(double(f));
		}
		values.push_back(double(int64_t(rng() % 2000000) - 1000000) / 64.0);
		values.push_back(double(int64_t(rng() % 2000000) - 1000000) / 1000.0);
	}
	return values;
}

TEST_F(VariantTextPathsTest, FloatTextMatchesShortestDigits) {
	for (double v : sample_doubles()) {
		String expected = reference_float(v);
		if (expected.find_char('.') == -1 && expected.find_char('e') == -1) {
			expected += ".0";
		}
		ASSERT_EQ(u8(write(v)), u8(expected)) << std::hexfloat << v;
		// Components of math types carry no ".0".
		ASSERT_EQ(u8(write(Vector3(real_t(v), 0, 1))), u8("Vector3(" + reference_float(real_t(v)) + ", 0, 1)"));
	}
	EXPECT_EQ(u8(write(INFINITY)), "inf");
	EXPECT_EQ(u8(write(-INFINITY)), "-inf");
	EXPECT_EQ(u8(write(-INFINITY, true)), "inf_neg");
	EXPECT_EQ(u8(write(NAN)), "nan");
	EXPECT_EQ(u8(write(PackedFloat64Array({ 0.5, -0.0, 1e300, INFINITY }))), "PackedFloat64Array(0.5, 0, 1e+300, inf)");
	EXPECT_EQ(u8(write(int64_t(INT64_MIN))), "-9223372036854775808");
}

// Collects the pieces handed to the store callback.
Error store_piece(void *p_user_data, const String &p_piece) {
	static_cast<std::vector<String> *>(p_user_data)->push_back(p_piece);
	return OK;
}

TEST_F(VariantTextPathsTest, PiecesJoinToTheWholeText) {
	Array records;
	for (int i = 0; i < 4000; i++) {
		Dictionary d;
		d["index"] = i;
		d["text"] = "line \"" + itos(i) + "\"\\\nnext";
		d["values"] = Array({ i * 0.25, Vector2(i, -i), StringName("name") });
		records.push_back(d);
	}
	std::vector<String> pieces;
	ASSERT_EQ(VariantWriter::write(records, store_piece, &pieces, nullptr, nullptr), OK);
	ASSERT_GT(pieces.size(), 1u);
	String joined;
	for (const String &piece : pieces) {
		EXPECT_FALSE(piece.is_empty());
		joined += piece;
	}
	const String whole = write(records);
	EXPECT_TRUE(joined == whole);
	EXPECT_EQ(read(whole), Variant(records));

	// A small value still reaches the callback, in one piece.
	pieces.clear();
	ASSERT_EQ(VariantWriter::write(Vector2(1, 2), store_piece, &pieces, nullptr, nullptr), OK);
	ASSERT_EQ(pieces.size(), 1u);
	EXPECT_EQ(u8(pieces[0]), "Vector2(1, 2)");
}

TEST_F(VariantTextPathsTest, StringsEscapeBackslashesAndQuotesOnly) {
	struct Case {
		const char32_t *text;
		const char32_t *written;
	};
	const Case cases[] = {
		{ U"", U"\"\"" },
		{ U"\\", U"\"\\\\\"" },
		{ U"say \"hi\"", U"\"say \\\"hi\\\"\"" },
		{ U"two\nlines\ttab", U"\"two\nlines\ttab\"" },
		{ U"caf\u00e9 \U0001F600", U"\"caf\u00e9 \U0001F600\"" },
	};
	for (const Case &c : cases) {
		const String text(c.text);
		EXPECT_TRUE(write(text) == String(c.written)) << u8(write(text));
		EXPECT_EQ(read(write(text)), Variant(text));
	}
	// Long texts leave the reader's inline room.
	String long_text;
	for (int i = 0; i < 3000; i++) {
		long_text += char32_t(i % 7 == 0 ? '"' : (i % 11 == 0 ? '\\' : 0x41 + i % 50));
	}
	EXPECT_EQ(read(write(long_text)), Variant(long_text));
}

TEST_F(VariantTextPathsTest, ReaderStringsAndReplacedCharacters) {
	struct Case {
		const char32_t *source;
		const char32_t *text;
	};
	const Case cases[] = {
		{ U"\"a\\u0000b\"", U"a\uFFFDb" },
		{ U"\"\\U01F600 \\ud83d\\ude00\"", U"\U0001F600 \U0001F600" },
		{ U"\"x\\qy\"", U"xqy" },
		{ U"&\"name \\\"q\\\"\"", U"name \"q\"" },
	};
	for (const Case &c : cases) {
		Error err = FAILED;
		const Variant v = read(String(c.source), &err);
		ASSERT_EQ(err, OK);
		EXPECT_EQ(String(v), String(c.text)) << u8(String(c.source));
	}
	// A raw lone surrogate inside the quotes is replaced, the rest kept.
	String source = "\"a";
	source += char32_t(0xD800);
	source += "b\"";
	EXPECT_EQ(read(source), Variant(String(U"a\uFFFDb")));

	std::string msg;
	Error err = OK;
	read(U"\"abc\\ud83dxyz\"", &err, &msg);
	EXPECT_EQ(err, ERR_PARSE_ERROR);
	EXPECT_EQ(msg, "Invalid UTF-16 sequence in string, unpaired lead surrogate");
	read(U"\"abc", &err, &msg);
	EXPECT_EQ(msg, "Unterminated string");
}

TEST_F(VariantTextPathsTest, KeysInSortedOrderStableForEquivalentKeys) {
	for (int count : { 3, 16, 17, 40 }) {
		Dictionary d;
		std::mt19937 rng(count);
		for (int i = 0; i < count; i++) {
			switch (i % 4) {
				case 0:
					d[int64_t(rng() % 8)] = i;
					break;
				case 1:
					d[double(rng() % 8)] = i; // Equal in value to some int keys.
					break;
				case 2:
					d["k" + itos(rng() % 50)] = i;
					break;
				default:
					d[StringName("n" + itos(rng() % 50))] = i;
					break;
			}
		}
		LocalVector<Variant> keys = d.get_key_list();
		std::stable_sort(keys.ptr(), keys.ptr() + keys.size(), [](const Variant &a, const Variant &b) {
			return StringLikeVariantOrder::compare(a, b);
		});
		String expected = "{\n";
		for (uint32_t i = 0; i < keys.size(); i++) {
			expected += write(keys[i]) + ": " + write(d[keys[i]]) + (i + 1 < keys.size() ? ",\n" : "\n");
		}
		expected += "}";
		EXPECT_TRUE(write(d) == expected) << u8(write(d));
	}
}

TEST_F(VariantTextPathsTest, RepeatedKeysShareTheirText) {
	const String text = "[{\n\"name\": \"a\",\n\"position\": 1\n}, {\n\"name\": \"b\",\n\"position\": 2\n}, {\n"
						"\"a key much longer than the shared ones, so it is read on its own each time\": 3\n}]";
	const Variant v = read(text);
	ASSERT_EQ(v.get_type(), Variant::ARRAY);
	const Array a = v;
	const Dictionary first = a[0];
	const Dictionary second = a[1];
	EXPECT_EQ(first["position"], Variant(1));
	EXPECT_EQ(second["position"], Variant(2));
	EXPECT_EQ(second["name"], Variant("b"));
	const String key1 = first.get_key_at_index(0);
	const String key2 = second.get_key_at_index(0);
	EXPECT_EQ(key1, key2);
	EXPECT_EQ(key1.get_data(), key2.get_data());
	EXPECT_TRUE(write(v) == text);
}

} // namespace
