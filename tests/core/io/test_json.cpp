#include "core/io/json.h"

#include "core/object/class_db.h"
#include "core/os/thread.h"
#include "core/string/string_name.h"
#include "core/variant/container_type_validate.h"
#include "core/variant/variant.h"
#include "tests/core/error_capture.h"
#include "tests/core/object/object_test_common.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class JSONTest : public ::testing::Test {
protected:
	void SetUp() override {
		register_test_classes<Resource, JSON>();
	}
};

std::string u8(const String &p_str) {
	return std::string(p_str.utf8().get_data());
}

struct ParseResult {
	Error err;
	std::string message;
	int line;
	Variant data;
};

ParseResult parse(const String &p_text) {
	Ref<JSON> json;
	json.instantiate();
	ParseResult r;
	r.err = json->parse(p_text);
	r.message = u8(json->get_error_message());
	r.line = json->get_error_line();
	r.data = json->get_data();
	return r;
}

String nested_arrays(int p_count, const char *p_inner) {
	String s;
	for (int i = 0; i < p_count; i++) {
		s += "[";
	}
	s += p_inner;
	for (int i = 0; i < p_count; i++) {
		s += "]";
	}
	return s;
}

// ---------------------------------------------------------------------------
// Reading

TEST_F(JSONTest, ParseFailuresGiveExactMessagesAndZeroBasedLines) {
	struct Case {
		const char *text;
		const char *message;
		int line;
	};
	const Case cases[] = {
		{ "", "Unknown error getting token", 0 },
		{ "   \n ", "Expected value, got 'EOF'", 1 },
		{ "[,1]", "Expected value, got '',''", 0 },
		{ "}", "Expected value, got ''}''", 0 },
		{ "[1 2]", "Expected ','", 0 },
		{ "[1", "Expected ']'", 0 },
		{ "[1 ", "Expected ','", 0 },
		{ "{\"a\":1", "Expected '}'", 0 },
		{ "{\"a\":1 ", "Expected '}' or ','", 0 },
		{ "{1:2}", "Expected key", 0 },
		{ "{\"a\" 2}", "Expected ':'", 0 },
		{ "+1", "Unexpected character", 0 },
		{ ".5", "Unexpected character", 0 },
		{ "'a'", "Unexpected character", 0 },
		{ "-", "Expected 'EOF'", 0 },
		{ "[-]", "Expected ','", 0 },
		{ "truex", "Expected 'true', 'false', or 'null', got 'truex'", 0 },
		{ "true1", "Expected 'EOF'", 0 },
		{ "\"abc", "Unterminated string", 0 },
		{ "\"abc\\", "Unterminated string", 0 },
		{ "\"\\u12", "Unterminated string", 0 },
		{ "\"\\u12g4\"", "Malformed hex constant in string", 0 },
		{ "\"\\x\"", "Invalid escape sequence", 0 },
		{ "\"\\ud83d\"", "Invalid UTF-16 sequence in string, unpaired lead surrogate", 0 },
		{ "\"\\ud83dx\"", "Invalid UTF-16 sequence in string, unpaired lead surrogate", 0 },
		{ "\"\\ud83d\\u0041\"", "Invalid UTF-16 sequence in string, unpaired lead surrogate", 0 },
		{ "\"\\ude00\"", "Invalid UTF-16 sequence in string, unpaired trail surrogate", 0 },
		{ "\n\n[1 2]", "Expected ','", 2 },
		{ "[\"a\nb\" 1]", "Expected ','", 1 },
		{ "[1] 2", "Expected 'EOF'", 0 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.text);
		const ParseResult r = parse(String::utf8(c.text));
		EXPECT_EQ(r.err, ERR_PARSE_ERROR);
		EXPECT_EQ(r.message, c.message);
		EXPECT_EQ(r.line, c.line);
	}
}

TEST_F(JSONTest, ParseValues) {
	ParseResult r = parse("{\"b\": [1, true, false, null, \"x\"], \"a\": {},}");
	ASSERT_EQ(r.err, OK);
	ASSERT_EQ(r.data.get_type(), Variant::DICTIONARY);
	const Dictionary d = r.data;
	ASSERT_EQ(d.size(), 2);
	EXPECT_EQ(String(d.get_key_at_index(0)), "b");
	EXPECT_EQ(String(d.get_key_at_index(1)), "a");
	const Array a = d["b"];
	ASSERT_EQ(a.size(), 5);
	EXPECT_EQ(a[0].get_type(), Variant::FLOAT);
	EXPECT_EQ(double(a[0]), 1.0);
	EXPECT_EQ(a[1], Variant(true));
	EXPECT_EQ(a[2], Variant(false));
	EXPECT_EQ(a[3].get_type(), Variant::NIL);
	EXPECT_EQ(String(a[4]), "x");
	EXPECT_EQ(Dictionary(d["a"]).size(), 0);

	r = parse("[1,2,]");
	ASSERT_EQ(r.err, OK);
	EXPECT_EQ(Array(r.data).size(), 2);
}

TEST_F(JSONTest, RepeatedKeyKeepsFirstPositionAndLastValue) {
	const ParseResult r = parse("{\"a\":1,\"b\":3,\"a\":2}");
	ASSERT_EQ(r.err, OK);
	const Dictionary d = r.data;
	ASSERT_EQ(d.size(), 2);
	EXPECT_EQ(String(d.get_key_at_index(0)), "a");
	EXPECT_EQ(double(d["a"]), 2.0);
}

TEST_F(JSONTest, Numbers) {
	struct Case {
		const char *text;
		double value;
	};
	const Case cases[] = {
		{ "007", 7.0 },
		{ "1.5e3", 1500.0 },
		{ "-.5", -0.5 },
		{ "5.", 5.0 },
		{ "5", 5.0 },
		{ "-12.25E-2", -0.1225 },
		{ "1e", 1.0 },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.text);
		String text = String("[") + c.text + "]";
		const ParseResult r = parse(text);
		if (std::string(c.text) == "1e") {
			// The "e" without digits is not part of the number.
			EXPECT_EQ(r.err, ERR_PARSE_ERROR);
			continue;
		}
		ASSERT_EQ(r.err, OK) << r.message;
		const Variant v = Array(r.data)[0];
		EXPECT_EQ(v.get_type(), Variant::FLOAT);
		EXPECT_DOUBLE_EQ(double(v), c.value);
	}

	ParseResult r = parse("-0");
	ASSERT_EQ(r.err, OK);
	EXPECT_TRUE(std::signbit(double(r.data)));
	EXPECT_EQ(double(r.data), 0.0);

	ErrorCapture cap;
	r = parse("1e99999");
	ASSERT_EQ(r.err, OK);
	EXPECT_TRUE(std::isinf(double(r.data)));
	EXPECT_GT(double(r.data), 0.0);
	EXPECT_TRUE(cap.has_report("Exponent too high"));
}

TEST_F(JSONTest, StringEscapesAndRawControlCharacters) {
	ParseResult r = parse(String::utf8("\"\\u00e9\\ud83d\\ude00\\\"\\\\\\/\\b\\f\\n\\r\\t\\u000b\""));
	ASSERT_EQ(r.err, OK);
	const String s = r.data;
	const char32_t expected[] = { 0xE9, 0x1F600, '"', '\\', '/', 8, 12, 10, 13, 9, 11, 0 };
	EXPECT_EQ(s, String(expected));

	r = parse(String::utf8("\"a\tb\nc\""));
	ASSERT_EQ(r.err, OK);
	EXPECT_EQ(String(r.data), String::utf8("a\tb\nc"));
}

TEST_F(JSONTest, VerticalTabRoundTrips) {
	const char32_t vt[] = { 'a', 0x0B, 'b', 0 };
	const String text = JSON::stringify(String(vt));
	EXPECT_EQ(u8(text), "\"a\\u000bb\"");
	EXPECT_EQ(JSON::parse_string(text), Variant(String(vt)));
}

TEST_F(JSONTest, DepthLimit) {
	ParseResult r = parse(nested_arrays(1025, ""));
	EXPECT_EQ(r.err, OK);

	r = parse(nested_arrays(1025, "1"));
	EXPECT_EQ(r.err, ERR_OUT_OF_MEMORY);
	EXPECT_EQ(r.message, "JSON structure is too deep");

	// Far deeper hostile input fails the same way without exhausting the stack.
	String deep;
	for (int i = 0; i < 200000; i++) {
		deep += (i % 2) ? "{\"k\":" : "[";
	}
	r = parse(deep);
	EXPECT_EQ(r.err, ERR_OUT_OF_MEMORY);
}

TEST_F(JSONTest, TruncatedInputNeverCrashes) {
	const String doc = String::utf8("{\"a\": [1, -2.5e3, \"x\\u00e9\\ud83d\\ude00\", {\"b\": null}], \"c\": true}\n");
	// Every prefix that stops before the closing brace is incomplete.
	for (int i = 0; i < doc.length() - 1; i++) {
		const ParseResult r = parse(doc.substr(0, i));
		EXPECT_NE(r.err, OK) << i;
		EXPECT_FALSE(r.message.empty());
	}
	EXPECT_EQ(parse(doc).err, OK);
}

TEST_F(JSONTest, ParseStringLogsFailure) {
	ErrorCapture cap;
	EXPECT_EQ(JSON::parse_string("\n[1 2]").get_type(), Variant::NIL);
	EXPECT_TRUE(cap.has_report("Parse JSON failed. Error at line 1: Expected ','"));
	cap.clear();
	EXPECT_EQ(double(JSON::parse_string(" 3 ")), 3.0);
	EXPECT_TRUE(cap.empty());
}

TEST_F(JSONTest, TrailingTextSetsDataToNil) {
	Ref<JSON> json;
	json.instantiate();
	ASSERT_EQ(json->parse("[1]"), OK);
	EXPECT_EQ(json->parse("[1] x"), ERR_PARSE_ERROR);
	EXPECT_EQ(json->get_data().get_type(), Variant::NIL);
}

// ---------------------------------------------------------------------------
// Writing

Dictionary sample_dict() {
	Dictionary d;
	d["b"] = 1;
	Array a;
	a.push_back(true);
	a.push_back(Variant());
	d["a"] = a;
	return d;
}

TEST_F(JSONTest, StringifyLayouts) {
	EXPECT_EQ(u8(JSON::stringify(sample_dict(), "\t", true)), "{\n\t\"a\": [\n\t\ttrue,\n\t\tnull\n\t],\n\t\"b\": 1\n}");
	EXPECT_EQ(u8(JSON::stringify(sample_dict(), "", false)), "{\"b\":1,\"a\":[true,null]}");
	EXPECT_EQ(u8(JSON::stringify(sample_dict())), "{\"a\":[true,null],\"b\":1}");
	EXPECT_EQ(u8(JSON::stringify(Dictionary(), "\t")), "{\n\n}");
	EXPECT_EQ(u8(JSON::stringify(Dictionary())), "{}");
	EXPECT_EQ(u8(JSON::stringify(Array(), "\t")), "[]");
	EXPECT_EQ(u8(JSON::stringify(Array())), "[]");
}

TEST_F(JSONTest, StringifyNumbers) {
	struct Case {
		double value;
		const char *plain;
		const char *full;
	};
	const Case cases[] = {
		{ 1.0, "1.0", "1.0" },
		{ 0.1, "0.1", "0.1" },
		{ 1.0 / 3.0, "0.333333333333333", "0.3333333333333333" },
		{ 1e20, "100000000000000000000.0", "1e+20" },
		{ 1e15, "1000000000000000.0", "1e+15" },
		{ 1e14, "100000000000000.0", "100000000000000.0" },
		{ 1e-40, "0.0", "1e-40" },
		{ 0.00001, "0.00001", "1e-05" },
		{ 0.0001, "0.0001", "0.0001" },
		{ -0.0, "0.0", "0.0" },
		{ -7.0, "-7.0", "-7.0" },
		{ 1.5, "1.5", "1.5" },
		{ 123.456, "123.456", "123.456" },
		{ -2.5e-7, "-0.00000025", "-2.5e-07" },
		{ INFINITY, "1e99999", "1e99999" },
		{ -INFINITY, "-1e99999", "-1e99999" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.plain);
		EXPECT_EQ(u8(JSON::stringify(c.value, "", true, false)), c.plain);
		EXPECT_EQ(u8(JSON::stringify(c.value, "", true, true)), c.full);
	}
	EXPECT_EQ(u8(JSON::stringify(-7)), "-7");
	EXPECT_EQ(u8(JSON::stringify(int64_t(INT64_MIN))), "-9223372036854775808");

	// Full precision reads back bit for bit.
	const double values[] = { 0.1, 1.0 / 3.0, 1e-300, 1.7976931348623157e308, 12345.678, -9.87654321e-10 };
	for (double v : values) {
		EXPECT_EQ(double(JSON::parse_string(JSON::stringify(v, "", true, true))), v);
	}
}

TEST_F(JSONTest, StringifyNaNWarnsAtMostOnce) {
	ErrorCapture cap;
	Array a;
	a.push_back(NAN);
	a.push_back(NAN);
	EXPECT_EQ(u8(JSON::stringify(a)), "[null,null]");
	EXPECT_LE(cap.count(), 1u);
	EXPECT_EQ(u8(JSON::stringify(NAN)), "null");
	EXPECT_LE(cap.count(), 1u);
}

TEST_F(JSONTest, StringifyOtherTypes) {
	EXPECT_EQ(u8(JSON::stringify(Vector2(1.5, 2))), "\"(1.5, 2.0)\"");
	PackedByteArray bytes;
	bytes.push_back(1);
	bytes.push_back(2);
	EXPECT_EQ(JSON::stringify(bytes)[0], '"');

	PackedInt32Array ints;
	ints.push_back(1);
	ints.push_back(-2);
	EXPECT_EQ(u8(JSON::stringify(ints)), "[1,-2]");

	PackedFloat32Array floats;
	floats.push_back(0.1f);
	EXPECT_EQ(u8(JSON::stringify(floats)), "[0.100000001490116]");

	PackedStringArray strings;
	strings.push_back("a");
	EXPECT_EQ(u8(JSON::stringify(strings)), "[\"a\"]");

	Dictionary d;
	d[1] = 2;
	d["1"] = 3;
	EXPECT_EQ(u8(JSON::stringify(d, "", false)), "{\"1\":2,\"1\":3}");

	EXPECT_EQ(u8(JSON::stringify(String::utf8("q\"b\\n\né/"))), u8(String::utf8("\"q\\\"b\\\\n\\né/\"")));
}

TEST_F(JSONTest, StringifyCycles) {
	ErrorCapture cap;
	Array a;
	a.push_back(1);
	a.push_back(a);
	EXPECT_EQ(u8(JSON::stringify(a)), "[1,\"[...]\"]");
	EXPECT_EQ(cap.count(), 1u);
	EXPECT_TRUE(cap.has_report("Converting circular structure to JSON."));

	Dictionary d;
	d["self"] = d;
	cap.clear();
	EXPECT_EQ(u8(JSON::stringify(d)), "{\"self\":\"{...}\"}");
	EXPECT_EQ(cap.count(), 1u);

	Array inner;
	inner.push_back(1);
	Array twice;
	twice.push_back(inner);
	twice.push_back(inner);
	cap.clear();
	EXPECT_EQ(u8(JSON::stringify(twice)), "[[1],[1]]");
	EXPECT_TRUE(cap.empty());

	// Break the cycles so the containers are freed.
	a.clear();
	d.clear();
}

TEST_F(JSONTest, StringifyTooDeep) {
	ErrorCapture cap;
	Array root;
	Array cur = root;
	for (int i = 0; i < 1100; i++) {
		Array next;
		cur.push_back(next);
		cur = next;
	}
	const String out = JSON::stringify(root);
	EXPECT_TRUE(out.contains("..."));
	EXPECT_TRUE(cap.has_report("JSON structure is too deep. Bailing."));
}

// ---------------------------------------------------------------------------
// Native encoding and decoding

TEST_F(JSONTest, FromNativeScalars) {
	struct Case {
		Variant value;
		const char *text;
	};
	const Case cases[] = {
		{ 42, "i:42" },
		{ -5, "i:-5" },
		{ 3.0, "f:3.0" },
		{ 0.5, "f:0.5" },
		{ 1.0 / 3.0, "f:0.33333333333333" },
		{ 1e-20, "f:0.0" },
		{ INFINITY, "f:inf" },
		{ -INFINITY, "f:-inf" },
		{ NAN, "f:nan" },
		{ String("abc"), "s:abc" },
		{ String(), "s:" },
		{ StringName("abc"), "sn:abc" },
		{ NodePath("a/b"), "np:a/b" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.text);
		const Variant enc = JSON::from_native(c.value);
		EXPECT_EQ(enc.get_type(), Variant::STRING);
		EXPECT_EQ(u8(enc), c.text);
	}
	EXPECT_EQ(JSON::from_native(Variant()).get_type(), Variant::NIL);
	EXPECT_EQ(JSON::from_native(true), Variant(true));
}

TEST_F(JSONTest, FromNativeCompositeText) {
	struct Case {
		Variant value;
		const char *text;
	};
	PackedVector2Array pv2;
	pv2.push_back(Vector2(1, 2));
	pv2.push_back(Vector2(3, 4));
	PackedStringArray ps;
	ps.push_back("a");
	ps.push_back("b");
	Array untyped;
	untyped.push_back(1);
	untyped.push_back("a");
	Array typed_ints;
	typed_ints.set_typed(Variant::INT, StringName(), Variant());
	typed_ints.push_back(1);
	Dictionary dict;
	dict["a"] = 1;
	const Case cases[] = {
		{ Vector2(1.5, 2), "{\"type\":\"Vector2\",\"args\":[1.5,2.0]}" },
		{ Vector2i(1, 2), "{\"type\":\"Vector2i\",\"args\":[1,2]}" },
		{ Transform3D(), "{\"type\":\"Transform3D\",\"args\":[1.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0]}" },
		{ Rect2i(1, 2, 3, 4), "{\"type\":\"Rect2i\",\"args\":[1,2,3,4]}" },
		{ ::RID(), "{\"type\":\"RID\"}" },
		{ Callable(), "{\"type\":\"Callable\"}" },
		{ Signal(), "{\"type\":\"Signal\"}" },
		{ untyped, "[\"i:1\",\"s:a\"]" },
		{ typed_ints, "{\"type\":\"Array\",\"elem_type\":\"int\",\"args\":[\"i:1\"]}" },
		{ dict, "{\"type\":\"Dictionary\",\"args\":[\"s:a\",\"i:1\"]}" },
		{ ps, "{\"type\":\"PackedStringArray\",\"args\":[\"a\",\"b\"]}" },
		{ pv2, "{\"type\":\"PackedVector2Array\",\"args\":[1.0,2.0,3.0,4.0]}" },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.text);
		EXPECT_EQ(u8(JSON::stringify(JSON::from_native(c.value), "", false)), c.text);
	}
}

TEST_F(JSONTest, FromNativeObjectsNeedTheFlag) {
	ErrorCapture cap;
	Ref<JSON> obj;
	obj.instantiate();
	obj->set_data(5);

	EXPECT_EQ(JSON::from_native(obj).get_type(), Variant::NIL);
	EXPECT_TRUE(cap.has_report("Condition \"!p_full_objects\" is true. Returning: Variant()"));

	Array arr;
	arr.push_back(obj);
	arr.push_back(1);
	const Variant enc = JSON::from_native(arr);
	ASSERT_EQ(enc.get_type(), Variant::ARRAY);
	EXPECT_EQ(Array(enc)[0].get_type(), Variant::NIL);
	EXPECT_EQ(u8(Array(enc)[1]), "i:1");

	Array typed_objects;
	typed_objects.set_typed(Variant::OBJECT, "JSON", Variant());
	cap.clear();
	EXPECT_EQ(JSON::from_native(typed_objects).get_type(), Variant::NIL);
	EXPECT_TRUE(cap.has_report("Condition \"!p_full_objects\" is true. Returning: false"));

	const Variant full = JSON::from_native(obj, true);
	ASSERT_EQ(full.get_type(), Variant::DICTIONARY);
	EXPECT_EQ(u8(Dictionary(full)["type"]), "JSON");

	// Decoding needs permission; with it, the object comes back with its data.
	cap.clear();
	EXPECT_EQ(JSON::to_native(full).get_type(), Variant::NIL);
	EXPECT_TRUE(cap.has_report("Condition \"!p_allow_objects\" is true. Returning: Variant()"));
	const Variant back = JSON::to_native(full, true);
	ASSERT_EQ(back.get_type(), Variant::OBJECT);
	Ref<JSON> decoded = back;
	ASSERT_TRUE(decoded.is_valid());
	EXPECT_EQ(decoded->get_data(), Variant(5));
}

TEST_F(JSONTest, FailedObjectDecodeFreesTheObject) {
	ErrorCapture cap;
	const int before = ObjectDB::get_object_count();
	Dictionary d;
	d["type"] = "Object";
	Array props;
	props.push_back("script");
	props.push_back("s:user://evil.gd");
	d["props"] = props;
	EXPECT_EQ(JSON::to_native(d, true).get_type(), Variant::NIL);
	EXPECT_TRUE(cap.has_report("Invalid script path \"user://evil.gd\"."));
	EXPECT_EQ(ObjectDB::get_object_count(), before);

	Dictionary r = d.duplicate();
	r["type"] = "JSON";
	EXPECT_EQ(JSON::to_native(r, true).get_type(), Variant::NIL);
	EXPECT_EQ(ObjectDB::get_object_count(), before);
}

TEST_F(JSONTest, ToNativeScalars) {
	ErrorCapture cap;
	EXPECT_EQ(JSON::to_native("i:42"), Variant(42));
	EXPECT_EQ(JSON::to_native("i:-7"), Variant(-7));
	EXPECT_EQ(JSON::to_native("i:12abc"), Variant(12));
	EXPECT_EQ(JSON::to_native("i:1.9"), Variant(1));
	EXPECT_EQ(JSON::to_native("i:1").get_type(), Variant::INT);
	EXPECT_EQ(JSON::to_native("f:0.5"), Variant(0.5));
	EXPECT_EQ(double(JSON::to_native("f:inf")), INFINITY);
	EXPECT_EQ(double(JSON::to_native("f:-inf")), -INFINITY);
	EXPECT_TRUE(std::isnan(double(JSON::to_native("f:nan"))));
	EXPECT_EQ(JSON::to_native("f:abc"), Variant(0.0));
	EXPECT_EQ(JSON::to_native("s:"), Variant(String()));
	EXPECT_EQ(JSON::to_native("sn:x").get_type(), Variant::STRING_NAME);
	EXPECT_EQ(JSON::to_native("np:a/b").get_type(), Variant::NODE_PATH);
	EXPECT_TRUE(cap.empty());

	EXPECT_EQ(JSON::to_native("hello").get_type(), Variant::NIL);
	EXPECT_TRUE(cap.has_report("Invalid string, the type prefix is not recognized."));
	cap.clear();
	EXPECT_EQ(JSON::to_native(5.0).get_type(), Variant::NIL);
	EXPECT_TRUE(cap.has_report("Variant type \"float\" is not JSON-compliant."));
}

Dictionary tagged(const char *p_type, const Variant &p_args) {
	Dictionary d;
	d["type"] = p_type;
	d["args"] = p_args;
	return d;
}

Array nums(std::initializer_list<double> p_values) {
	Array a;
	for (double v : p_values) {
		a.push_back(v);
	}
	return a;
}

TEST_F(JSONTest, ToNativeTaggedFailures) {
	struct Case {
		Variant json;
		const char *report;
	};
	Dictionary no_type;
	no_type["args"] = Array();
	Dictionary no_args;
	no_args["type"] = "Vector2";
	Dictionary foo;
	foo["type"] = "Foo";
	const Case cases[] = {
		{ no_type, "Condition \"!dict.has(\"type\")\" is true. Returning: Variant()" },
		{ no_args, "Condition \"!dict.has(\"args\")\" is true. Returning: Variant()" },
		{ tagged("Vector3", nums({ 1, 2 })), "Condition \"args.size() != (3)\" is true. Returning: Variant()" },
		{ tagged("Vector2", "oops"), "Condition \"args.size() != (2)\" is true. Returning: Variant()" },
		{ tagged("PackedVector2Array", nums({ 1, 2, 3, 4, 5 })), "Condition \"args.size() % (2) != 0\" is true. Returning: Variant()" },
		{ tagged("Dictionary", nums({ 1 })), "Condition \"args.size() % (2) != 0\" is true. Returning: Variant()" },
		{ tagged("bool", Array()), "Unexpected \"type\": Variant type \"bool\" is JSON-compliant." },
		{ tagged("int", Array()), "Unexpected \"type\": Variant type \"int\" must be represented as a string." },
		{ foo, "Invalid type \"Foo\"." },
	};
	for (const Case &c : cases) {
		SCOPED_TRACE(c.report);
		ErrorCapture cap;
		EXPECT_EQ(JSON::to_native(c.json).get_type(), Variant::NIL);
		EXPECT_TRUE(cap.has_report(c.report));
	}
}

TEST_F(JSONTest, ToNativeTagged) {
	EXPECT_EQ(JSON::to_native(tagged("Vector2i", nums({ 1.9, -1.9 }))), Variant(Vector2i(1, -1)));
	const Variant pv = JSON::to_native(tagged("PackedVector2Array", nums({ 1, 2, 3, 4 })));
	ASSERT_EQ(pv.get_type(), Variant::PACKED_VECTOR2_ARRAY);
	EXPECT_EQ(PackedVector2Array(pv).size(), 2);
	const Variant empty = JSON::to_native(tagged("PackedInt32Array", "x"));
	ASSERT_EQ(empty.get_type(), Variant::PACKED_INT32_ARRAY);
	EXPECT_EQ(PackedInt32Array(empty).size(), 0);

	Array args;
	args.push_back("s:a");
	args.push_back("i:1");
	args.push_back("s:a");
	args.push_back("i:2");
	const Dictionary d = JSON::to_native(tagged("Dictionary", args));
	ASSERT_EQ(d.size(), 1);
	EXPECT_EQ(d["a"], Variant(2));

	Dictionary typed = tagged("Dictionary", Array());
	typed["key_type"] = "int";
	const Variant td = JSON::to_native(typed);
	ASSERT_EQ(td.get_type(), Variant::DICTIONARY);
	EXPECT_EQ(Dictionary(td).get_typed_key_builtin(), uint32_t(Variant::INT));

	ErrorCapture cap;
	typed["key_type"] = "NoSuchThing";
	EXPECT_EQ(JSON::to_native(typed).get_type(), Variant::NIL);
	EXPECT_TRUE(cap.has_report("Invalid type \"NoSuchThing\"."));
}

TEST_F(JSONTest, NativeRoundTripThroughText) {
	PackedByteArray bytes;
	bytes.push_back(0);
	bytes.push_back(255);
	PackedInt64Array i64;
	i64.push_back(INT64_MIN);
	PackedFloat64Array f64;
	f64.push_back(0.25);
	PackedColorArray colors;
	colors.push_back(Color(0.5, 0.25, 1, 1));
	PackedVector3Array v3;
	v3.push_back(Vector3(1, 2, 3));
	PackedVector4Array v4;
	v4.push_back(Vector4(1, 2, 3, 4));
	Array typed;
	typed.set_typed(Variant::STRING, StringName(), Variant());
	typed.push_back("x");
	Dictionary nested;
	nested[1] = Vector3i(1, 2, 3);
	nested["k"] = typed;

	const Variant values[] = {
		Variant(), true, 7, int64_t(INT64_MAX), 2.5, String::utf8("é\"\n\v"), StringName("n"), NodePath("a:b"),
		Vector2(1, 2), Vector2i(3, 4), Rect2(1, 2, 3, 4), Rect2i(1, 2, 3, 4), Vector3(1, 2, 3), Vector3i(1, 2, 3),
		Transform2D(1, Vector2(3, 4)), Vector4(1, 2, 3, 4), Vector4i(1, 2, 3, 4), Plane(0, 1, 0, 5),
		Quaternion(0, 0, 0, 1), ::AABB(Vector3(1, 2, 3), Vector3(4, 5, 6)), Basis(), Transform3D(Basis(), Vector3(1, 2, 3)),
		Projection(), Color(0.5, 0.25, 1, 0.75), bytes, i64, f64, colors, v3, v4, typed, nested
	};
	for (const Variant &v : values) {
		SCOPED_TRACE(u8(Variant::get_type_name(v.get_type())));
		const String text = JSON::stringify(JSON::from_native(v), "", false, true);
		const Variant back = JSON::to_native(JSON::parse_string(text));
		EXPECT_EQ(back.get_type(), v.get_type());
		EXPECT_TRUE(back == v) << u8(text);
	}
}

TEST_F(JSONTest, NativeDepthLimits) {
	ErrorCapture cap;
	Array root;
	Array cur = root;
	for (int i = 0; i < 1100; i++) {
		Array next;
		cur.push_back(next);
		cur = next;
	}
	const Variant enc = JSON::from_native(root);
	EXPECT_TRUE(cap.has_report("Variant is too deep. Bailing."));
	ASSERT_EQ(enc.get_type(), Variant::ARRAY);

	cap.clear();
	const Variant dec = JSON::to_native(enc);
	ASSERT_EQ(dec.get_type(), Variant::ARRAY);
}

TEST_F(JSONTest, NativeDepthLimitsOnAWorkerSizedStack) {
	// The codec reaches its depth limit within the stack of an engine thread.
	Array root;
	Array cur = root;
	for (int i = 0; i < JSON::MAX_DEPTH + 10; i++) {
		Array next;
		cur.push_back(next);
		cur = next;
	}
	struct Run {
		Array root;
		Variant enc;
		Variant dec;
	} run;
	run.root = root;
	ErrorCapture cap;
	Thread thread;
	thread.start([](void *p_run) {
		Run *r = static_cast<Run *>(p_run);
		r->enc = JSON::from_native(r->root);
		r->dec = JSON::to_native(r->enc);
	},
			&run);
	thread.wait_to_finish();
	EXPECT_TRUE(cap.has_report("Variant is too deep. Bailing."));
	ASSERT_EQ(run.enc.get_type(), Variant::ARRAY);
	ASSERT_EQ(run.dec.get_type(), Variant::ARRAY);
	// The encoding keeps every level up to the limit.
	int levels = 0;
	for (Array a = run.enc; a.size() == 1; a = a[0]) {
		levels++;
	}
	EXPECT_EQ(levels, JSON::MAX_DEPTH + 1);
}

// ---------------------------------------------------------------------------
// Resource

TEST_F(JSONTest, ScriptInterface) {
	const char *methods[] = { "stringify", "parse_string", "parse", "get_data", "set_data", "get_parsed_text", "get_error_line", "get_error_message", "from_native", "to_native" };
	for (const char *m : methods) {
		EXPECT_TRUE(ClassDB::has_method("JSON", m)) << m;
	}
	MethodBind *stringify = ClassDB::get_method("JSON", "stringify");
	ASSERT_NE(stringify, nullptr);
	EXPECT_EQ(stringify->get_argument_count(), 4);
	EXPECT_EQ(stringify->get_default_argument_count(), 3);

	// Called like a script would, with only the value: compact and sorted.
	Ref<JSON> json;
	json.instantiate();
	ASSERT_EQ(json->parse("{\"b\":1,\"a\":2}"), OK);
	Variant arg = json->get_data();
	const Variant *args[] = { &arg };
	Callable::CallError ce;
	const Variant text = stringify->call(nullptr, args, 1, ce);
	EXPECT_EQ(ce.error, Callable::CallError::CALL_OK);
	EXPECT_EQ(u8(text), "{\"a\":2.0,\"b\":1.0}");
}

TEST_F(JSONTest, ResourceState) {
	Ref<JSON> json;
	json.instantiate();
	EXPECT_EQ(json->get_data().get_type(), Variant::NIL);
	EXPECT_EQ(json->get_parsed_text(), String());
	EXPECT_EQ(json->get_error_message(), String());
	EXPECT_EQ(json->get_error_line(), 0);

	ASSERT_EQ(json->parse(" [1] ", true), OK);
	EXPECT_EQ(json->get_parsed_text(), " [1] ");
	json->set_data(3);
	EXPECT_EQ(json->get_parsed_text(), String());
	EXPECT_EQ(json->get_data(), Variant(3));

	EXPECT_EQ(json->parse("\n\n[", true), ERR_PARSE_ERROR);
	EXPECT_EQ(json->get_parsed_text(), "\n\n[");
	EXPECT_EQ(json->get_error_line(), 2);
	EXPECT_EQ(json->parse("{}"), OK);
	EXPECT_EQ(json->get_error_line(), 0);
	// The message of the last failure stays.
	EXPECT_EQ(u8(json->get_error_message()), "Expected ']'");
	EXPECT_EQ(json->get_parsed_text(), "\n\n[");
}

} // namespace
