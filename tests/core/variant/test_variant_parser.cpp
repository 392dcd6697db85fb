#include "core/variant/variant_parser.h"

#include "core/io/file_access.h"
#include "core/io/resource.h"
#include "core/object/class_db.h"
#include "core/object/object.h"
#include "core/object/ref_counted.h"
#include "core/object/script_language.h"
#include "core/string/node_path.h"
#include "core/string/string_name.h"
#include "core/variant/variant.h"
#include "tests/core/error_capture.h"
#include "tests/core/object/object_test_common.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

// A source of raw bytes, decoded as UTF-8 inside strings like a file.
struct ByteStream : public VariantParser::Stream {
	std::string bytes;
	size_t pos = 0;

	uint32_t _read_buffer(char32_t *p_buffer, uint32_t p_num_chars) override {
		uint32_t n = 0;
		while (n < p_num_chars && pos < bytes.size()) {
			p_buffer[n++] = uint8_t(bytes[pos++]);
		}
		return n;
	}
	bool _is_eof() const override { return pos >= bytes.size(); }
	bool is_utf8() const override { return true; }

	explicit ByteStream(const std::string &p_bytes) :
			bytes(p_bytes) {}
};

class VPTestObject : public RefCounted {
	GDCLASS(VPTestObject, RefCounted);

	int number = 0;
	Variant payload;

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("set_number", "number"), &VPTestObject::set_number);
		ClassDB::bind_method(D_METHOD("get_number"), &VPTestObject::get_number);
		ClassDB::bind_method(D_METHOD("set_payload", "payload"), &VPTestObject::set_payload);
		ClassDB::bind_method(D_METHOD("get_payload"), &VPTestObject::get_payload);
		ADD_PROPERTY(PropertyInfo(Variant::INT, "number"), "set_number", "get_number");
		ADD_PROPERTY(PropertyInfo(Variant::NIL, "payload", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_DEFAULT | PROPERTY_USAGE_NIL_IS_VARIANT), "set_payload", "get_payload");
	}

public:
	void set_number(int p_number) { number = p_number; }
	int get_number() const { return number; }
	void set_payload(const Variant &p_payload) { payload = p_payload; }
	Variant get_payload() const { return payload; }
};

class VPTestResource : public Resource {
	GDCLASS(VPTestResource, Resource);
};

class VPTestScript : public Script {
	GDCLASS(VPTestScript, Script);

public:
	bool can_instantiate() const override { return false; }
	Ref<Script> get_base_script() const override { return Ref<Script>(); }
	StringName get_global_name() const override { return StringName(); }
	bool inherits_script(const Ref<Script> &p_script) const override { return p_script.ptr() == this; }
	StringName get_instance_base_type() const override { return StringName("RefCounted"); }
	ScriptInstance *instance_create(Object *p_this) override { return nullptr; }
	bool instance_has(const Object *p_this) const override { return false; }
	bool has_source_code() const override { return false; }
	String get_source_code() const override { return String(); }
	void set_source_code(const String &p_code) override {}
	Error reload(bool p_keep_state = false) override { return OK; }
	StringName get_doc_class_name() const override { return StringName(); }
	Vector<DocData::ClassDoc> get_documentation() const override { ::abort(); } // Never asked here.
	String get_class_icon_path() const override { return String(); }
	bool has_method(const StringName &p_method) const override { return false; }
	MethodInfo get_method_info(const StringName &p_method) const override { return MethodInfo(); }
	bool is_tool() const override { return false; }
	bool is_valid() const override { return true; }
	bool is_abstract() const override { return false; }
	ScriptLanguage *get_language() const override { return nullptr; }
	bool has_script_signal(const StringName &p_signal) const override { return false; }
	void get_script_signal_list(List<MethodInfo> *r_signals) const override {}
	bool get_property_default_value(const StringName &p_property, Variant &r_value) const override { return false; }
	void get_script_method_list(List<MethodInfo> *p_list) const override {}
	void get_script_property_list(List<PropertyInfo> *p_list) const override {}
	const Variant get_rpc_config() const override { return Variant(); }
};

class VariantParserTest : public ::testing::Test {
protected:
	void SetUp() override {
		register_test_classes<Resource, VPTestObject, VPTestResource>();
	}
	void TearDown() override {
		VariantParser::resource_load_func = &VariantParser::load_resource;
		VariantParser::resource_uid_path_func = nullptr;
		VariantWriter::resource_uid_text_func = nullptr;
	}
};

struct ParseResult {
	Error err = OK;
	Variant value;
	std::string message;
	int line = 0;
};

struct StreamPolicy {
	bool allow_objects = true;
	bool allow_paths_outside_project = false;
};

ParseResult parse_text(const String &p_text, VariantParser::ResourceParser *p_res_parser = nullptr, bool p_read_ahead = true, StreamPolicy p_policy = StreamPolicy()) {
	VariantParser::StreamString ss(p_read_ahead);
	ss.text = p_text;
	ss.allow_objects = p_policy.allow_objects;
	ss.allow_paths_outside_project = p_policy.allow_paths_outside_project;
	ParseResult r;
	String err;
	r.err = VariantParser::parse(&ss, r.value, err, r.line, p_res_parser);
	r.message = str(err);
	return r;
}

std::string write_text(const Variant &p_value, bool p_compat = false) {
	String out;
	EXPECT_EQ(VariantWriter::write_to_string(p_value, out, nullptr, nullptr, p_compat), OK);
	return str(out);
}

std::vector<VariantParser::Token> tokens_of(const String &p_text, Error *r_err = nullptr, std::string *r_msg = nullptr, int *r_line = nullptr) {
	VariantParser::StreamString ss;
	ss.text = p_text;
	std::vector<VariantParser::Token> out;
	int line = 1;
	String msg;
	for (int i = 0; i < 1000; i++) {
		VariantParser::Token tk;
		const Error err = VariantParser::get_token(&ss, tk, line, msg);
		out.push_back(tk);
		if (err != OK || tk.kind == VariantParser::TOKEN_EOF) {
			if (r_err) {
				*r_err = err;
			}
			break;
		}
	}
	if (r_msg) {
		*r_msg = str(msg);
	}
	if (r_line) {
		*r_line = line;
	}
	return out;
}

String nested_arrays(int p_depth) {
	String s;
	for (int i = 0; i < p_depth; i++) {
		s += "[";
	}
	for (int i = 0; i < p_depth; i++) {
		s += "]";
	}
	return s;
}

// Tokenizer.

TEST_F(VariantParserTest, TokenKindsAndNames) {
	Error err = OK;
	const auto tks = tokens_of("{ } [ ] ( ) : , . = foo \"s\" &\"n\" 5 #ff0000 ", &err);
	const VariantParser::TokenKind expected[] = {
		VariantParser::TOKEN_BRACE_OPEN, VariantParser::TOKEN_BRACE_CLOSE, VariantParser::TOKEN_BRACKET_OPEN,
		VariantParser::TOKEN_BRACKET_CLOSE, VariantParser::TOKEN_PAREN_OPEN, VariantParser::TOKEN_PAREN_CLOSE,
		VariantParser::TOKEN_COLON, VariantParser::TOKEN_COMMA, VariantParser::TOKEN_PERIOD, VariantParser::TOKEN_EQUAL,
		VariantParser::TOKEN_IDENTIFIER, VariantParser::TOKEN_STRING, VariantParser::TOKEN_STRING_NAME,
		VariantParser::TOKEN_NUMBER, VariantParser::TOKEN_COLOR, VariantParser::TOKEN_EOF
	};
	ASSERT_EQ(err, OK);
	ASSERT_EQ(tks.size(), std::size(expected));
	for (size_t i = 0; i < tks.size(); i++) {
		EXPECT_EQ(tks[i].kind, expected[i]) << i;
	}
	EXPECT_EQ(tks[12].value.get_type(), Variant::STRING_NAME);
	EXPECT_EQ(tks[14].value, Variant(Color(1, 0, 0)));

	const char *names[] = { "'{'", "'}'", "'['", "']'", "'('", "')'", "identifier", "string", "string_name", "number", "color", "':'", "','", "'.'", "'='", "EOF", "ERROR" };
	for (int i = 0; i < VariantParser::TOKEN_MAX; i++) {
		EXPECT_STREQ(VariantParser::tk_name[i], names[i]);
	}
}

TEST_F(VariantParserTest, Numbers) {
	struct Case {
		const char *text;
		std::vector<Variant> values; // Numbers and identifiers in order.
	};
	const Case cases[] = {
		{ "-5", { Variant(int64_t(-5)) } },
		{ "1.", { Variant(1.0) } },
		{ "1e5", { Variant(100000.0) } },
		{ "2.5E-1", { Variant(0.25) } },
		{ "1e+-5", { Variant(1.0), Variant(int64_t(-5)) } },
		{ ".5", { Variant(), Variant(int64_t(5)) } },
		{ "0x1F", { Variant(int64_t(0)), Variant("x1F") } },
		{ "-inf", { Variant("-inf") } },
		{ "abc_9 _x", { Variant("abc_9"), Variant("_x") } },
	};
	for (const Case &c : cases) {
		Error err = FAILED;
		const auto tks = tokens_of(c.text, &err);
		ASSERT_EQ(err, OK) << c.text;
		ASSERT_EQ(tks.size(), c.values.size() + 1) << c.text;
		for (size_t i = 0; i < c.values.size(); i++) {
			if (c.values[i].get_type() == Variant::NIL) {
				EXPECT_EQ(tks[i].kind, VariantParser::TOKEN_PERIOD) << c.text;
				continue;
			}
			EXPECT_EQ(tks[i].value.get_type(), c.values[i].get_type()) << c.text << " #" << i;
			EXPECT_EQ(tks[i].value, c.values[i]) << c.text << " #" << i;
		}
	}
	// Integers beyond 64 bits saturate and stay numbers.
	ErrorCapture capture;
	const auto big = tokens_of("99999999999999999999999");
	EXPECT_EQ(big[0].kind, VariantParser::TOKEN_NUMBER);
	EXPECT_EQ(big[0].value, Variant(int64_t(INT64_MAX)));
}

TEST_F(VariantParserTest, TokenizerErrors) {
	struct Case {
		const char *text;
		const char *message;
	};
	const Case cases[] = {
		{ "&x", "Expected '\"' after '&'" },
		{ "@x", "Expected '\"' after '&'" },
		{ "\"abc", "Unterminated string" },
		{ "\"abc\\", "Unterminated string" },
		{ "\"\\u12", "Unterminated string" },
		{ "\"\\u12\"", "Malformed hex constant in string" },
		{ "\"\\uD83D\"", "Invalid UTF-16 sequence in string, unpaired lead surrogate" },
		{ "\"\\uD83Dx\"", "Invalid UTF-16 sequence in string, unpaired lead surrogate" },
		{ "\"\\uD83D\\u0041\"", "Invalid UTF-16 sequence in string, unpaired lead surrogate" },
		{ "\"\\uDE00\"", "Invalid UTF-16 sequence in string, unpaired trail surrogate" },
		{ "- 1", "Unexpected character" },
		{ "+1", "Unexpected character" },
		{ "~", "Unexpected character" },
		{ "\xC3\xA9", "Unexpected character" },
		{ "!", "Unexpected character" },
	};
	for (const Case &c : cases) {
		Error err = OK;
		std::string msg;
		String text;
		text.append_utf8(c.text);
		const auto tks = tokens_of(text, &err, &msg);
		EXPECT_EQ(err, ERR_PARSE_ERROR) << c.text;
		EXPECT_EQ(tks.back().kind, VariantParser::TOKEN_ERROR) << c.text;
		EXPECT_EQ(msg, c.message) << c.text;
	}
}

TEST_F(VariantParserTest, StringEscapes) {
	struct Case {
		const char *text;
		String expected;
	};
	const Case cases[] = {
		{ "\"\\q\\\\\\\"\\'\"", String("q\\\"'") },
		{ "\"\\b\\t\\n\\f\\r\"", String("\b\t\n\f\r") },
		{ "\"\\u00e9\"", String::chr(0xE9) },
		{ "\"\\u00E9\"", String::chr(0xE9) },
		{ "\"\\uD83D\\uDE00\"", String::chr(0x1F600) },
		{ "\"\\U01F600\"", String::chr(0x1F600) },
	};
	for (const Case &c : cases) {
		const auto tks = tokens_of(c.text);
		ASSERT_EQ(tks[0].kind, VariantParser::TOKEN_STRING) << c.text;
		EXPECT_EQ(String(tks[0].value), c.expected) << c.text;
	}
}

TEST_F(VariantParserTest, LinesCommentsAndEnd) {
	int line = 0;
	auto tks = tokens_of("\"a\nb\" \"c\\nd\"\n; comment\nx", nullptr, nullptr, &line);
	ASSERT_EQ(tks.size(), 4u);
	EXPECT_EQ(String(tks[0].value), String("a\nb"));
	EXPECT_EQ(tks[2].kind, VariantParser::TOKEN_IDENTIFIER);
	EXPECT_EQ(line, 1 + 3);

	tks = tokens_of("; only a comment");
	ASSERT_EQ(tks.size(), 1u);
	EXPECT_EQ(tks[0].kind, VariantParser::TOKEN_EOF);

	// A colour running to the end of a read-ahead stream is dropped.
	tks = tokens_of("#ff0000");
	EXPECT_EQ(tks[0].kind, VariantParser::TOKEN_EOF);

	// Character 0 ends the input.
	ByteStream bs(std::string("1 \0 2", 5));
	VariantParser::Token tk;
	String msg;
	line = 0;
	ASSERT_EQ(VariantParser::get_token(&bs, tk, line, msg), OK);
	EXPECT_EQ(tk.kind, VariantParser::TOKEN_NUMBER);
	ASSERT_EQ(VariantParser::get_token(&bs, tk, line, msg), OK);
	EXPECT_EQ(tk.kind, VariantParser::TOKEN_EOF);
}

TEST_F(VariantParserTest, Utf8StreamsDecodeStrings) {
	ByteStream bs("\"caf\xC3\xA9 \\u00e9 \\U01F600\" &\"\xC3\xA9\"");
	VariantParser::Token tk;
	int line = 0;
	String msg;
	ASSERT_EQ(VariantParser::get_token(&bs, tk, line, msg), OK);
	String expected = "caf";
	expected += char32_t(0xE9);
	expected += " ";
	expected += char32_t(0xE9);
	expected += " ";
	expected += char32_t(0x1F600);
	EXPECT_EQ(String(tk.value), expected);
	ASSERT_EQ(VariantParser::get_token(&bs, tk, line, msg), OK);
	EXPECT_EQ(tk.kind, VariantParser::TOKEN_STRING_NAME);
	EXPECT_EQ(tk.value, Variant(StringName(String::chr(0xE9))));
}

TEST_F(VariantParserTest, FileStreams) {
	const std::string path = "/tmp/vorel_variant_parser_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".cfg";
	{
		FILE *f = fopen(path.c_str(), "wb");
		ASSERT_NE(f, nullptr);
		const char text[] = "[sec]\nname = \"caf\xC3\xA9\"\nlist = [1, 2]\n";
		fwrite(text, 1, sizeof(text) - 1, f);
		fclose(f);
	}
	for (bool read_ahead : { true, false }) {
		VariantParser::StreamFile sf(read_ahead);
		sf.file = FileAccess::open(String(path.c_str()), FileAccess::READ);
		ASSERT_TRUE(sf.file.is_valid());
		VariantParser::Tag tag;
		String key;
		Variant value;
		int line = 1;
		String err;
		ASSERT_EQ(VariantParser::parse_tag_assign_eof(&sf, line, err, tag, key, value, nullptr, true), OK);
		EXPECT_EQ(tag.name, String("sec"));
		ASSERT_EQ(VariantParser::parse_tag_assign_eof(&sf, line, err, tag, key, value, nullptr, true), OK);
		EXPECT_EQ(key, String("name"));
		EXPECT_EQ(value, Variant(String("caf") + String::chr(0xE9)));
		ASSERT_EQ(VariantParser::parse_tag_assign_eof(&sf, line, err, tag, key, value, nullptr, true), OK);
		EXPECT_EQ(value, Variant(Array({ 1, 2 })));
		EXPECT_EQ(VariantParser::parse_tag_assign_eof(&sf, line, err, tag, key, value, nullptr, true), ERR_FILE_EOF);
		EXPECT_EQ(line, 4);
	}
	remove(path.c_str());

	// A stream without a file reads nothing.
	VariantParser::StreamFile none;
	Variant v;
	String err;
	int line = 0;
	EXPECT_EQ(VariantParser::parse(&none, v, err, line), ERR_FILE_EOF);
}

// Value parser.

TEST_F(VariantParserTest, ParsesValues) {
	struct Case {
		const char *text;
		Variant expected;
	};
	Dictionary dict;
	dict["a"] = 1;
	dict[2] = Array({ 3, 4.5 });
	const Case cases[] = {
		{ "true", true },
		{ "false", false },
		{ "null", Variant() },
		{ "nil", Variant() },
		{ "42", 42 },
		{ "\"hi\"", "hi" },
		{ "&\"nm\"", StringName("nm") },
		{ "@\"nm\"", StringName("nm") },
		{ "Vector2(1, 2)", Vector2(1, 2) },
		{ "Vector2i(1.5, 2)", Vector2i(1, 2) },
		{ "Rect2(1, 2, 3, 4)", Rect2(1, 2, 3, 4) },
		{ "Rect2i(1, 2, 3, 4)", Rect2i(1, 2, 3, 4) },
		{ "Vector3(1, 2, 3)", Vector3(1, 2, 3) },
		{ "Vector3i(1, 2, 3)", Vector3i(1, 2, 3) },
		{ "Vector4(1, 2, 3, 4)", Vector4(1, 2, 3, 4) },
		{ "Vector4i(1, 2, 3, 4)", Vector4i(1, 2, 3, 4) },
		{ "Transform2D(1, 2, 3, 4, 5, 6)", Transform2D(1, 2, 3, 4, 5, 6) },
		{ "Matrix32(1, 2, 3, 4, 5, 6)", Transform2D(1, 2, 3, 4, 5, 6) },
		{ "Plane(1, 2, 3, 4)", Plane(1, 2, 3, 4) },
		{ "Quat(1, 2, 3, 4)", Quaternion(1, 2, 3, 4) },
		{ "Rect3(1, 2, 3, 4, 5, 6)", AABB(Vector3(1, 2, 3), Vector3(4, 5, 6)) },
		{ "Matrix3(1, 2, 3, 4, 5, 6, 7, 8, 9)", Basis(1, 2, 3, 4, 5, 6, 7, 8, 9) },
		{ "Transform(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12)", Transform3D(Basis(1, 2, 3, 4, 5, 6, 7, 8, 9), Vector3(10, 11, 12)) },
		{ "Color(1, 0.5, 0, 1)", Color(1, 0.5, 0, 1) },
		{ "NodePath(\"a/b:c\")", NodePath("a/b:c") },
		{ "RID()", RID() },
		{ "RID(5)", RID::from_uint64(5) },
		{ "Signal()", Signal() },
		{ "Callable()", Callable() },
		{ "[]", Array() },
		{ "[1, 2,]", Array({ 1, 2 }) },
		{ "{}", Dictionary() },
		{ "{\"a\": 1, 2: [3, 4.5],}", dict },
		{ "PackedByteArray()", PackedByteArray() },
		{ "PackedByteArray(1, 2, 255)", PackedByteArray({ 1, 2, 255 }) },
		{ "PoolByteArray(\"AQL/\")", PackedByteArray({ 1, 2, 255 }) },
		{ "PackedInt32Array(1, -2)", PackedInt32Array({ 1, -2 }) },
		{ "IntArray()", PackedInt32Array() },
		{ "PackedInt64Array(9000000000)", PackedInt64Array({ 9000000000LL }) },
		{ "FloatArray(0.5)", PackedFloat32Array({ 0.5f }) },
		{ "PackedFloat64Array(0.1)", PackedFloat64Array({ 0.1 }) },
		{ "PackedStringArray()", PackedStringArray() },
		{ "StringArray(\"a\", \"b\",)", PackedStringArray({ "a", "b" }) },
		{ "PackedVector2Array(1, 2, 3)", PackedVector2Array({ Vector2(1, 2) }) },
		{ "Vector3Array(1, 2, 3)", PackedVector3Array({ Vector3(1, 2, 3) }) },
		{ "PoolVector4Array(1, 2, 3, 4)", PackedVector4Array({ Vector4(1, 2, 3, 4) }) },
		{ "ColorArray(1, 0, 0, 1)", PackedColorArray({ Color(1, 0, 0, 1) }) },
	};
	for (const Case &c : cases) {
		const ParseResult r = parse_text(c.text);
		ASSERT_EQ(r.err, OK) << c.text << ": " << r.message;
		EXPECT_EQ(r.value.get_type(), c.expected.get_type()) << c.text;
		EXPECT_EQ(r.value, c.expected) << c.text;
	}
}

TEST_F(VariantParserTest, SpecialFloats) {
	const ParseResult ninf = parse_text("inf_neg");
	EXPECT_EQ(double(ninf.value), -std::numeric_limits<double>::infinity());
	EXPECT_EQ(double(parse_text("-inf").value), -std::numeric_limits<double>::infinity());
	EXPECT_EQ(double(parse_text("inf").value), std::numeric_limits<double>::infinity());
	const double n = parse_text("nan").value;
	EXPECT_TRUE(std::isnan(n));
	EXPECT_FALSE(std::signbit(n));
	const Vector2 v = parse_text("Vector2(nan, -inf)").value;
	EXPECT_TRUE(std::isnan(v.x));
	EXPECT_EQ(v.y, -std::numeric_limits<float>::infinity());
	EXPECT_EQ(parse_text("").err, ERR_FILE_EOF);
	EXPECT_EQ(parse_text("").message, "");
}

TEST_F(VariantParserTest, ParserErrors) {
	struct Case {
		const char *text;
		Error err;
		const char *message;
	};
	const Case cases[] = {
		{ "[1,,2]", ERR_PARSE_ERROR, "Expected value, got '',''" },
		{ ")", ERR_PARSE_ERROR, "Expected value, got '')''" },
		{ "[1 2]", ERR_PARSE_ERROR, "Expected ','" },
		{ "{1 2}", ERR_PARSE_ERROR, "Expected ':'" },
		{ "{1: 2 3}", ERR_PARSE_ERROR, "Expected '}' or ','" },
		{ "Foo(1)", ERR_PARSE_ERROR, "Unexpected identifier 'Foo'" },
		{ "Vector2(1, 2, 3)", ERR_PARSE_ERROR, "Expected 2 arguments for constructor" },
		{ "Vector2()", ERR_PARSE_ERROR, "Expected 2 arguments for constructor" },
		{ "Vector3(1)", ERR_PARSE_ERROR, "Expected 3 arguments for constructor" },
		{ "Color(1, 0, 0)", ERR_PARSE_ERROR, "Expected 4 arguments for constructor" },
		{ "AABB(1)", ERR_PARSE_ERROR, "Expected 6 arguments for constructor" },
		{ "Basis(1)", ERR_PARSE_ERROR, "Expected 9 arguments for constructor" },
		{ "Transform3D(1)", ERR_PARSE_ERROR, "Expected 12 arguments for constructor" },
		{ "Projection(1)", ERR_PARSE_ERROR, "Expected 16 arguments for constructor" },
		{ "Vector2(1, 2,)", ERR_PARSE_ERROR, "Expected float in constructor" },
		{ "PackedInt32Array(1, x)", ERR_PARSE_ERROR, "Expected float in constructor" },
		{ "Vector2 1", ERR_PARSE_ERROR, "Expected '(' in constructor" },
		{ "Vector2(1 2)", ERR_PARSE_ERROR, "Expected ',' or ')' in constructor" },
		{ "PackedByteArray[", ERR_PARSE_ERROR, "Expected '(' in constructor" },
		{ "PackedByteArray(\"A*==\")", ERR_PARSE_ERROR, "Invalid base64-encoded string" },
		{ "PackedByteArray(\"AQL/\" 1)", ERR_PARSE_ERROR, "Expected ')' in constructor" },
		{ "PackedByteArray(1, )", ERR_PARSE_ERROR, "Expected number in constructor" },
		{ "PackedByteArray(1 2)", ERR_PARSE_ERROR, "Expected ',' or ')' in constructor" },
		{ "PackedByteArray([)", ERR_PARSE_ERROR, "Expected base64 string, or list of numbers in constructor" },
		{ "PackedStringArray[", ERR_PARSE_ERROR, "Expected '('" },
		{ "PackedStringArray(\"a\" \"b\")", ERR_PARSE_ERROR, "Expected ',' or ')'" },
		{ "PackedStringArray(1)", ERR_PARSE_ERROR, "Expected string" },
		{ "NodePath)", ERR_PARSE_ERROR, "Expected '('" },
		{ "NodePath(1)", ERR_PARSE_ERROR, "Expected string as argument for NodePath()" },
		{ "NodePath(\"a\"", ERR_PARSE_ERROR, "Expected ')'" },
		{ "RID(x)", ERR_PARSE_ERROR, "Expected number as argument or ')'" },
		{ "RID(1,", ERR_PARSE_ERROR, "Expected ')'" },
		{ "Signal(1)", ERR_PARSE_ERROR, "Expected ')'" },
		{ "Callable]", ERR_PARSE_ERROR, "Expected '('" },
		{ "[1, 2", ERR_FILE_CORRUPT, "Unexpected EOF while parsing array" },
		{ "{\"a\": 1", ERR_FILE_CORRUPT, "Unexpected EOF while parsing dictionary" },
		{ "[\"abc", ERR_PARSE_ERROR, "Unterminated string" },
	};
	for (const Case &c : cases) {
		const ParseResult r = parse_text(c.text);
		EXPECT_EQ(r.err, c.err) << c.text;
		EXPECT_EQ(r.message, c.message) << c.text;
	}
}

TEST_F(VariantParserTest, ObjectForms) {
	ParseResult r = parse_text("Object(VPTestObject,\"number\":7,\"payload\":Object(VPTestObject,\"number\":8,),)");
	ASSERT_EQ(r.err, OK) << r.message;
	VPTestObject *obj = Object::cast_to<VPTestObject>(r.value.get_validated_object());
	ASSERT_NE(obj, nullptr);
	EXPECT_EQ(obj->get_number(), 7);
	VPTestObject *inner = Object::cast_to<VPTestObject>(obj->get_payload().get_validated_object());
	ASSERT_NE(inner, nullptr);
	EXPECT_EQ(inner->get_number(), 8);

	r = parse_text("Object(VPTestObject,)");
	ASSERT_EQ(r.err, OK) << r.message;
	EXPECT_EQ(Object::cast_to<VPTestObject>(r.value.get_validated_object())->get_number(), 0);

	struct Case {
		const char *text;
		Error err;
		const char *message;
	};
	const Case cases[] = {
		{ "Object[", ERR_PARSE_ERROR, "Expected '('" },
		{ "Object(1", ERR_PARSE_ERROR, "Expected identifier with type of object" },
		{ "Object(NoSuchClass,)", ERR_PARSE_ERROR, "Can't instantiate Object() of type 'NoSuchClass'" },
		{ "Object(VPTestObject)", ERR_PARSE_ERROR, "Expected ',' after object type" },
		{ "Object(VPTestObject,\"number\":1 \"x\")", ERR_PARSE_ERROR, "Expected '}' or ','" },
		{ "Object(VPTestObject,\"number\" 1)", ERR_PARSE_ERROR, "Expected ':'" },
		{ "Object(VPTestObject,number:1)", ERR_PARSE_ERROR, "Expected property name as string" },
		{ "Object(VPTestObject,\"number\":1", ERR_FILE_CORRUPT, "Unexpected EOF while parsing Object()" },
	};
	ErrorCapture capture;
	for (const Case &c : cases) {
		const ParseResult e = parse_text(c.text);
		EXPECT_EQ(e.err, c.err) << c.text;
		EXPECT_EQ(e.message, c.message) << c.text;
	}
}

Ref<Resource> made_resource;

Error ext_callback(void *p_user_data, VariantParser::Stream *p_stream, Ref<Resource> &r_res, int &r_line, String &r_err_str) {
	VariantParser::Token tk;
	VariantParser::get_token(p_stream, tk, r_line, r_err_str);
	const String id = tk.value;
	VariantParser::get_token(p_stream, tk, r_line, r_err_str);
	if (tk.kind != VariantParser::TOKEN_PAREN_CLOSE) {
		r_err_str = "Expected ')'";
		return ERR_PARSE_ERROR;
	}
	*static_cast<String *>(p_user_data) += id;
	if (id == "missing") {
		return ERR_FILE_NOT_FOUND;
	}
	if (id == "broken") {
		return ERR_FILE_MISSING_DEPENDENCIES;
	}
	if (id == "bad") {
		r_err_str = "Bad";
		return ERR_INVALID_DATA;
	}
	r_res = made_resource;
	return OK;
}

TEST_F(VariantParserTest, ResourceCallbacks) {
	made_resource.instantiate();
	String seen;
	VariantParser::ResourceParser rp;
	rp.user_data = &seen;
	rp.ext_resource_func = ext_callback;
	rp.sub_resource_func = ext_callback;
	rp.resource_func = ext_callback;

	ParseResult r = parse_text("[ExtResource(\"1\"), SubResource(\"2\"), Resource(\"3\")]", &rp);
	ASSERT_EQ(r.err, OK) << r.message;
	EXPECT_EQ(seen, String("123"));
	Array a = r.value;
	ASSERT_EQ(a.size(), 3);
	EXPECT_EQ(a[0].get_validated_object(), made_resource.ptr());

	// A missing external resource gives an empty reference and parsing goes on.
	r = parse_text("[ExtResource(\"missing\"), 5]", &rp);
	ASSERT_EQ(r.err, OK) << r.message;
	a = r.value;
	ASSERT_EQ(a.size(), 2);
	EXPECT_EQ(a[0].get_validated_object(), nullptr);
	EXPECT_EQ(a[1], Variant(5));

	// Missing dependencies leave a dictionary key mapped to nil but end an array.
	r = parse_text("{\"a\": ExtResource(\"broken\"), \"b\": 2}", &rp);
	ASSERT_EQ(r.err, OK) << r.message;
	Dictionary d = r.value;
	ASSERT_EQ(d.size(), 2);
	EXPECT_EQ(d["a"], Variant());
	EXPECT_EQ(d["b"], Variant(2));
	r = parse_text("[ExtResource(\"broken\"), 2]", &rp);
	EXPECT_EQ(r.err, ERR_FILE_MISSING_DEPENDENCIES);

	r = parse_text("SubResource(\"bad\")", &rp);
	EXPECT_EQ(r.err, ERR_INVALID_DATA);
	EXPECT_EQ(r.message, "Bad");
	made_resource.unref();
}

TEST_F(VariantParserTest, ResourceReferencesByPath) {
	struct Case {
		const char *text;
		Error err;
		const char *message;
	};
	const Case cases[] = {
		{ "Resource(1)", ERR_PARSE_ERROR, "Expected string as argument for Resource()" },
		{ "Resource(\"res://a\", 1)", ERR_PARSE_ERROR, "Expected string in Resource reference" },
		{ "Resource(\"uid://a\", \"uid://b\")", ERR_PARSE_ERROR, "Two uid:// paths in one Resource reference" },
		{ "Resource(\"res://a\", \"res://b\")", ERR_PARSE_ERROR, "Two non-uid paths in one Resource reference" },
		{ "Resource(\"uid://nothing\")", ERR_PARSE_ERROR, "Can't load resource at path:  with uid: uid://nothing" },
		{ "SubResource(\"a\")", ERR_PARSE_ERROR, "Can't load resource at path: a with uid: " },
		{ "Resource(\"res://known\" 1)", ERR_PARSE_ERROR, "Expected ')'" },
	};
	VariantParser::resource_load_func = [](const String &p_path) -> Ref<Resource> {
		if (p_path == "res://known" || p_path == "res://by_uid") {
			Ref<Resource> res;
			res.instantiate();
			res->set_path(p_path);
			return res;
		}
		return Ref<Resource>();
	};
	VariantParser::resource_uid_path_func = [](const String &p_uid) -> String {
		return p_uid == "uid://abc" ? String("res://by_uid") : String();
	};
	for (const Case &c : cases) {
		const ParseResult r = parse_text(c.text);
		EXPECT_EQ(r.err, c.err) << c.text;
		EXPECT_EQ(r.message, c.message) << c.text;
	}

	const char *ok_cases[][2] = {
		{ "Resource(\"res://known\")", "res://known" },
		{ "Resource(\"uid://abc\", \"res://known\")", "res://by_uid" },
		{ "Resource(\"res://known\", \"uid://abc\")", "res://by_uid" },
		{ "Resource(\"uid://zzz\", \"res://known\")", "res://known" },
		{ "ExtResource(\"res://known\")", "res://known" },
	};
	for (const auto &c : ok_cases) {
		const ParseResult r = parse_text(c[0]);
		ASSERT_EQ(r.err, OK) << c[0] << ": " << r.message;
		Resource *res = Object::cast_to<Resource>(r.value.get_validated_object());
		ASSERT_NE(res, nullptr) << c[0];
		EXPECT_EQ(res->get_path(), String(c[1])) << c[0];
	}
}

TEST_F(VariantParserTest, TypedContainers) {
	ParseResult r = parse_text("Array[int]([1, 2.0])");
	ASSERT_EQ(r.err, OK) << r.message;
	Array a = r.value;
	EXPECT_EQ(a.get_typed_builtin(), uint32_t(Variant::INT));
	EXPECT_EQ(a.size(), 2);
	EXPECT_EQ(a[1].get_type(), Variant::INT);

	r = parse_text("Array[Resource]([])");
	ASSERT_EQ(r.err, OK) << r.message;
	a = r.value;
	EXPECT_EQ(a.get_typed_builtin(), uint32_t(Variant::OBJECT));
	EXPECT_EQ(a.get_typed_class_name(), StringName("Resource"));

	r = parse_text("Array[VPTestObject]([])");
	ASSERT_EQ(r.err, OK) << r.message;
	EXPECT_EQ(Array(r.value).get_typed_class_name(), StringName("VPTestObject"));

	r = parse_text("Array[Foo]([1])");
	ASSERT_EQ(r.err, OK) << r.message;
	EXPECT_FALSE(Array(r.value).is_typed());
	EXPECT_EQ(Array(r.value).size(), 1);

	r = parse_text("Dictionary[String, Variant]({\"a\": 1})");
	ASSERT_EQ(r.err, OK) << r.message;
	Dictionary d = r.value;
	EXPECT_TRUE(d.is_typed_key());
	EXPECT_FALSE(d.is_typed_value());
	EXPECT_EQ(d["a"], Variant(1));

	r = parse_text("Dictionary[Resource, Resource]({})");
	ASSERT_EQ(r.err, OK) << r.message;
	d = r.value;
	EXPECT_EQ(d.get_typed_key_class_name(), StringName("Resource"));
	EXPECT_EQ(d.get_typed_value_class_name(), StringName("Resource"));

	r = parse_text("Dictionary[Variant, Variant]({})");
	ASSERT_EQ(r.err, OK) << r.message;
	EXPECT_FALSE(Dictionary(r.value).is_typed());

	struct Case {
		const char *text;
		const char *message;
	};
	const Case cases[] = {
		{ "Array(", "Expected '['" },
		{ "Array[1]", "Expected type identifier" },
		{ "Array[int)", "Expected ']'" },
		{ "Array[int][", "Expected '('" },
		{ "Array[int]((", "Expected '['" },
		{ "Array[int]([1] 2", "Expected ')'" },
		{ "Dictionary(", "Expected '['" },
		{ "Dictionary[1", "Expected type identifier for key" },
		{ "Dictionary[int int", "Expected ',' after key type" },
		{ "Dictionary[int, 1", "Expected type identifier for value" },
		{ "Dictionary[int, int,", "Expected ']'" },
		{ "Dictionary[int, int][", "Expected '('" },
		{ "Dictionary[int, int]([", "Expected '{'" },
		{ "Dictionary[int, int]({} 1", "Expected ')'" },
		{ "Array[Resource(1)]([])", "Expected string as argument for Resource()" },
	};
	for (const Case &c : cases) {
		const ParseResult e = parse_text(c.text);
		EXPECT_EQ(e.err, ERR_PARSE_ERROR) << c.text;
		EXPECT_EQ(e.message, c.message) << c.text;
	}
}

Ref<VPTestScript> test_script;

Error script_callback(void *p_user_data, VariantParser::Stream *p_stream, Ref<Resource> &r_res, int &r_line, String &r_err_str) {
	VariantParser::Token tk;
	VariantParser::get_token(p_stream, tk, r_line, r_err_str);
	VariantParser::get_token(p_stream, tk, r_line, r_err_str);
	r_res = test_script;
	return OK;
}

TEST_F(VariantParserTest, ScriptTypedContainers) {
	test_script.instantiate();
	VariantParser::ResourceParser rp;
	rp.ext_resource_func = script_callback;

	ParseResult r = parse_text("Array[ExtResource(\"2\")]([])", &rp);
	ASSERT_EQ(r.err, OK) << r.message;
	Array a = r.value;
	EXPECT_EQ(a.get_typed_builtin(), uint32_t(Variant::OBJECT));
	EXPECT_EQ(a.get_typed_class_name(), StringName("RefCounted"));
	EXPECT_EQ(a.get_typed_script().get_validated_object(), test_script.ptr());

	r = parse_text("Dictionary[int, ExtResource(\"2\")]({})", &rp);
	ASSERT_EQ(r.err, OK) << r.message;
	Dictionary d = r.value;
	EXPECT_EQ(d.get_typed_key_builtin(), uint32_t(Variant::INT));
	EXPECT_EQ(d.get_typed_value_script().get_validated_object(), test_script.ptr());

	// Written through the resource callback, by path, or by class name with a report.
	String out;
	VariantWriter::write_to_string(a, out, [](void *, const Ref<Resource> &) { return String("ExtResource(\"2\")"); }, nullptr);
	EXPECT_EQ(out, String("Array[ExtResource(\"2\")]([])"));
	test_script->set_path("res://s.vs");
	EXPECT_EQ(write_text(a), "Array[Resource(\"res://s.vs\")]([])");
	test_script->set_path("");
	ErrorCapture capture;
	EXPECT_EQ(write_text(a), "Array[RefCounted]([])");
	EXPECT_TRUE(capture.has_error("Failed to encode a path to a custom script for an array type."));
	EXPECT_EQ(write_text(d), "Dictionary[int, RefCounted]({})");
	EXPECT_TRUE(capture.has_error("Failed to encode a path to a custom script for a dictionary value type."));
	a = Array();
	d = Dictionary();
	test_script.unref();
}

// Tags and assignments.

struct TagReader {
	VariantParser::StreamString ss;
	int line = 1;
	String err;
	VariantParser::Tag tag;
	String key;
	Variant value;

	explicit TagReader(const String &p_text) { ss.text = p_text; }
	Error next(bool p_simple = false) {
		key = "";
		value = Variant();
		return VariantParser::parse_tag_assign_eof(&ss, line, err, tag, key, value, nullptr, p_simple);
	}
};

TEST_F(VariantParserTest, TagsAndAssignments) {
	TagReader t("; header\n[gd_scene load_steps=2 format=3 uid=\"uid://x\"]\n\nsome key = [1,\n2]\n\"quoted key\" = &\"n\"\n= 5\n[node.sub:part name=\"a\"]\n[empty]\n");
	ASSERT_EQ(t.next(), OK) << str(t.err);
	EXPECT_EQ(t.tag.name, String("gd_scene"));
	EXPECT_EQ(t.tag.fields.size(), 3u);
	EXPECT_EQ(t.tag.fields["load_steps"], Variant(2));
	EXPECT_EQ(t.tag.fields["uid"], Variant("uid://x"));
	EXPECT_TRUE(t.key.is_empty());

	ASSERT_EQ(t.next(), OK) << str(t.err);
	EXPECT_EQ(t.key, String("somekey"));
	EXPECT_EQ(t.value, Variant(Array({ 1, 2 })));
	EXPECT_EQ(t.line, 5);

	ASSERT_EQ(t.next(), OK) << str(t.err);
	EXPECT_EQ(t.key, String("quoted key"));
	EXPECT_EQ(t.value, Variant(StringName("n")));

	ASSERT_EQ(t.next(), OK) << str(t.err);
	EXPECT_EQ(t.key, String());
	EXPECT_EQ(t.value, Variant(5));

	ASSERT_EQ(t.next(), OK) << str(t.err);
	EXPECT_EQ(t.tag.name, String("node.sub:part"));
	EXPECT_EQ(t.tag.fields["name"], Variant("a"));

	ASSERT_EQ(t.next(), OK) << str(t.err);
	EXPECT_EQ(t.tag.name, String("empty"));
	EXPECT_EQ(t.tag.fields.size(), 0u);

	EXPECT_EQ(t.next(), ERR_FILE_EOF);
	EXPECT_EQ(t.err, String());

	TagReader blank(" \n ; nothing\n\t\n");
	EXPECT_EQ(blank.next(), ERR_FILE_EOF);
}

TEST_F(VariantParserTest, SimpleTags) {
	TagReader t("[  section name \\] more ]\nk=1\n[a[b]\n");
	ASSERT_EQ(t.next(true), OK);
	EXPECT_EQ(t.tag.name, String("section name \\] more"));
	ASSERT_EQ(t.next(true), OK);
	EXPECT_EQ(t.key, String("k"));
	ASSERT_EQ(t.next(true), OK);
	EXPECT_EQ(t.tag.name, String("a[b"));
	EXPECT_EQ(t.next(true), ERR_FILE_EOF);

	TagReader open_tag("[abc");
	EXPECT_EQ(open_tag.next(true), ERR_PARSE_ERROR);
	EXPECT_EQ(open_tag.err, String("Unexpected EOF while parsing simple tag"));

	ByteStream bs("[caf\xC3\xA9]");
	VariantParser::Tag tag;
	int line = 0;
	String err;
	ASSERT_EQ(VariantParser::parse_tag(&bs, line, err, tag, nullptr, true), OK);
	EXPECT_EQ(tag.name, String("caf") + String::chr(0xE9));
}

TEST_F(VariantParserTest, TagErrors) {
	struct Case {
		const char *text;
		Error err;
		const char *message;
	};
	const Case cases[] = {
		{ "x", ERR_PARSE_ERROR, "Expected '['" },
		{ "[1]", ERR_PARSE_ERROR, "Expected identifier (tag name)" },
		{ "[node a 1]", ERR_PARSE_ERROR, "Expected '=' after identifier" },
		{ "[node 1]", ERR_PARSE_ERROR, "Expected identifier" },
		{ "[node a=]", ERR_PARSE_ERROR, "Expected value, got '']''" },
		{ "[node a=1", ERR_FILE_CORRUPT, "Unexpected EOF while parsing tag 'node'" },
	};
	for (const Case &c : cases) {
		VariantParser::StreamString ss;
		ss.text = c.text;
		VariantParser::Tag tag;
		int line = 0;
		String err;
		EXPECT_EQ(VariantParser::parse_tag(&ss, line, err, tag), c.err) << c.text;
		EXPECT_EQ(str(err), c.message) << c.text;
	}

	TagReader quoted("\"a\nb");
	EXPECT_EQ(quoted.next(), ERR_PARSE_ERROR);
	EXPECT_EQ(quoted.err, String("Unterminated string"));
}

TEST_F(VariantParserTest, EngineCfgItems) {
	VariantParser::StreamString ss;
	ss.text = "( a , b\nc,d )";
	Vector<String> items;
	int line = 0;
	String err;
	ASSERT_EQ(VariantParser::_parse_enginecfg(&ss, items, line, err), OK);
	ASSERT_EQ(items.size(), 3);
	EXPECT_EQ(items[0], String("a"));
	EXPECT_EQ(items[1], String("bc"));
	EXPECT_EQ(items[2], String("d"));
	EXPECT_EQ(line, 1);

	VariantParser::StreamString bad;
	bad.text = "x";
	EXPECT_EQ(VariantParser::_parse_enginecfg(&bad, items, line, err), ERR_PARSE_ERROR);
	EXPECT_EQ(err, String("Expected '(' in old-style project.vorel construct"));
	VariantParser::StreamString open;
	open.text = "(a, b";
	EXPECT_EQ(VariantParser::_parse_enginecfg(&open, items, line, err), ERR_PARSE_ERROR);
	EXPECT_EQ(err, String("Unexpected EOF while parsing old-style project.vorel construct"));
}

TEST_F(VariantParserTest, StreamsWithoutReadAheadEnd) {
	const ParseResult r = parse_text("[1, {\"a\": Vector2(1, 2)}]", nullptr, false);
	ASSERT_EQ(r.err, OK) << r.message;
	EXPECT_EQ(Array(r.value).size(), 2);

	VariantParser::StreamString ss(false);
	ss.text = "[sec]\nk = 1\n";
	VariantParser::Tag tag;
	String key;
	Variant value;
	int line = 0;
	String err;
	EXPECT_EQ(VariantParser::parse_tag_assign_eof(&ss, line, err, tag, key, value, nullptr, true), OK);
	EXPECT_EQ(VariantParser::parse_tag_assign_eof(&ss, line, err, tag, key, value, nullptr, true), OK);
	EXPECT_EQ(value, Variant(1));
	EXPECT_EQ(VariantParser::parse_tag_assign_eof(&ss, line, err, tag, key, value, nullptr, true), ERR_FILE_EOF);
}

// Writer.

TEST_F(VariantParserTest, WriterTexts) {
	struct Case {
		Variant value;
		const char *text;
	};
	Dictionary mixed;
	mixed[2] = "two";
	mixed[StringName("b")] = 1;
	mixed["a"] = Array({ 1, 2.5 });
	Array typed_ints;
	typed_ints.set_typed(Variant::INT, StringName(), Variant());
	Dictionary typed_dict;
	typed_dict.set_typed(Variant::STRING, StringName(), Variant(), Variant::NIL, StringName(), Variant());
	const Case cases[] = {
		{ Variant(), "null" },
		{ true, "true" },
		{ 1, "1" },
		{ int64_t(-9000000000LL), "-9000000000" },
		{ 1.0, "1.0" },
		{ 0.5, "0.5" },
		{ -0.0, "0.0" },
		{ 0.1, "0.1" },
		{ 1e20, "1e+20" },
		{ 123456.0, "123456.0" },
		{ 0.00001, "1e-05" },
		{ std::numeric_limits<double>::infinity(), "inf" },
		{ -std::numeric_limits<double>::infinity(), "-inf" },
		{ std::numeric_limits<double>::quiet_NaN(), "nan" },
		{ "a\"b\\c\nd", "\"a\\\"b\\\\c\nd\"" },
		{ Vector2(1, 2.5), "Vector2(1, 2.5)" },
		{ Vector2i(1, -2), "Vector2i(1, -2)" },
		{ Rect2(1, 2, 3, 4), "Rect2(1, 2, 3, 4)" },
		{ Rect2i(1, 2, 3, 4), "Rect2i(1, 2, 3, 4)" },
		{ Vector3(0.1f, 0, -3), "Vector3(0.1, 0, -3)" },
		{ Vector3i(1, 2, 3), "Vector3i(1, 2, 3)" },
		{ Transform2D(1, 2, 3, 4, 5, 6), "Transform2D(1, 2, 3, 4, 5, 6)" },
		{ Vector4(1, 2, 3, 4), "Vector4(1, 2, 3, 4)" },
		{ Vector4i(1, 2, 3, 4), "Vector4i(1, 2, 3, 4)" },
		{ Plane(1, 2, 3, 4), "Plane(1, 2, 3, 4)" },
		{ Quaternion(1, 2, 3, 4), "Quaternion(1, 2, 3, 4)" },
		{ AABB(Vector3(1, 2, 3), Vector3(4, 5, 6)), "AABB(1, 2, 3, 4, 5, 6)" },
		{ Basis(1, 2, 3, 4, 5, 6, 7, 8, 9), "Basis(1, 2, 3, 4, 5, 6, 7, 8, 9)" },
		{ Transform3D(Basis(1, 2, 3, 4, 5, 6, 7, 8, 9), Vector3(10, 11, 12)), "Transform3D(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12)" },
		{ Projection(), "Projection(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)" },
		{ Color(1, 0.5, 0, 1), "Color(1, 0.5, 0, 1)" },
		{ StringName("a\nb\a\v\""), "&\"a\\nb\\a\\v\\\"\"" },
		{ NodePath("a/b"), "NodePath(\"a/b\")" },
		{ RID(), "RID()" },
		{ RID::from_uint64(77), "RID(77)" },
		{ Callable(), "Callable()" },
		{ Signal(), "Signal()" },
		{ Array(), "[]" },
		{ Array({ 1, "x", Array() }), "[1, \"x\", []]" },
		{ Dictionary(), "{}" },
		{ mixed, "{\n2: \"two\",\n\"a\": [1, 2.5],\n&\"b\": 1\n}" },
		{ typed_ints, "Array[int]([])" },
		{ typed_dict, "Dictionary[String, Variant]({})" },
		{ PackedByteArray(), "PackedByteArray()" },
		{ PackedByteArray({ 1, 2, 255 }), "PackedByteArray(\"AQL/\")" },
		{ PackedByteArray({ 1 }), "PackedByteArray(\"AQ==\")" },
		{ PackedInt32Array({ 1, -2 }), "PackedInt32Array(1, -2)" },
		{ PackedInt64Array({ 9000000000LL }), "PackedInt64Array(9000000000)" },
		{ PackedFloat32Array({ 0.5f, 1 }), "PackedFloat32Array(0.5, 1)" },
		{ PackedFloat64Array({ 0.1, 1e300 }), "PackedFloat64Array(0.1, 1e+300)" },
		{ PackedStringArray({ "a", "b\tc" }), "PackedStringArray(\"a\", \"b\\tc\")" },
		{ PackedVector2Array({ Vector2(1, 2) }), "PackedVector2Array(1, 2)" },
		{ PackedVector3Array({ Vector3(1, 2, 3) }), "PackedVector3Array(1, 2, 3)" },
		{ PackedColorArray({ Color(1, 0, 0, 1) }), "PackedColorArray(1, 0, 0, 1)" },
		{ PackedVector4Array({ Vector4(1, 2, 3, 4) }), "PackedVector4Array(1, 2, 3, 4)" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(write_text(c.value), c.text) << c.text;
	}
}

TEST_F(VariantParserTest, WriterCompatForms) {
	EXPECT_EQ(write_text(-std::numeric_limits<double>::infinity(), true), "inf_neg");
	EXPECT_EQ(write_text(Vector2(-std::numeric_limits<float>::infinity(), 1), true), "Vector2(inf_neg, 1)");
	EXPECT_EQ(write_text(PackedByteArray({ 1, 2, 255 }), true), "PackedByteArray(1, 2, 255)");
	EXPECT_EQ(parse_text("PackedByteArray(1, 2, 255)").value, Variant(PackedByteArray({ 1, 2, 255 })));
	EXPECT_EQ(double(parse_text(String(write_text(-std::numeric_limits<double>::infinity(), true).c_str())).value), -std::numeric_limits<double>::infinity());
}

TEST_F(VariantParserTest, WriterObjectsAndResources) {
	Ref<VPTestObject> obj;
	obj.instantiate();
	obj->set_number(3);
	obj->set_payload(Vector2(1, 2));
	const std::string text = write_text(Variant(obj.ptr()));
	EXPECT_EQ(text.rfind("Object(VPTestObject,", 0), 0u) << text;
	EXPECT_NE(text.find("\"number\":3"), std::string::npos) << text;
	EXPECT_NE(text.find("\"payload\":Vector2(1, 2)"), std::string::npos) << text;
	EXPECT_EQ(text.substr(text.size() - 2), ")\n");

	const ParseResult back = parse_text(String::utf8(text.c_str()));
	ASSERT_EQ(back.err, OK) << back.message;
	VPTestObject *copy = Object::cast_to<VPTestObject>(back.value.get_validated_object());
	ASSERT_NE(copy, nullptr);
	EXPECT_EQ(copy->get_number(), 3);
	EXPECT_EQ(copy->get_payload(), Variant(Vector2(1, 2)));

	Ref<VPTestResource> res;
	res.instantiate();
	res->set_path("res://thing.tres");
	EXPECT_EQ(write_text(Variant(res.ptr())), "Resource(\"res://thing.tres\")");
	VariantWriter::resource_uid_text_func = [](const String &) { return String("uid://abc"); };
	EXPECT_EQ(write_text(Variant(res.ptr())), "Resource(\"uid://abc\", \"res://thing.tres\")");

	String out;
	VariantWriter::write_to_string(Variant(res.ptr()), out, [](void *, const Ref<Resource> &) { return String("SubResource(\"1\")"); }, nullptr);
	EXPECT_EQ(out, String("SubResource(\"1\")"));

	// A path inside another file is written with its stored properties.
	res->set_path("res://scene.tscn::1");
	EXPECT_EQ(write_text(Variant(res.ptr())).rfind("Object(VPTestResource,", 0), 0u);
}

TEST_F(VariantParserTest, WriterDepthLimit) {
	Array root;
	Array cur = root;
	for (int i = 0; i < 110; i++) {
		Array next;
		cur.push_back(next);
		cur = next;
	}
	ErrorCapture capture;
	const std::string text = write_text(root);
	EXPECT_TRUE(capture.has_error("Max recursion reached"));
	// Levels 0..100 open a bracket each; the next level is written as "[]".
	size_t opens = 0;
	for (char c : text) {
		opens += c == '[';
	}
	EXPECT_EQ(opens, 102u);
	const ParseResult back = parse_text(String::utf8(text.c_str()));
	EXPECT_EQ(back.err, OK) << back.message;
}

TEST_F(VariantParserTest, RoundTrips) {
	Dictionary dict;
	dict["k"] = PackedStringArray({ "x\ny" });
	dict[StringName("a\nb")] = Vector3(1.5f, -2, 3);
	dict[Vector2(1, 2)] = Array({ Dictionary(), Color(0.1f, 0.2f, 0.3f, 0.4f) });
	Array typed;
	typed.set_typed(Variant::INT, StringName(), Variant());
	typed.push_back(5);
	const Variant values[] = {
		Variant(), true, false, 0, -1, int64_t(INT64_MIN), int64_t(INT64_MAX), 0.1, 1.0 / 3.0, -2.5e-300, 5e-324, 1.7976931348623157e308, 1e15, 3.4028235e38,
		"", "multi\nline \"quoted\" \\ back", String::chr(0x1F600), StringName("nm"), StringName("tab\there"),
		Vector2(0.1f, 1e10f), Vector2i(INT32_MIN, INT32_MAX), Rect2(0.5, 1, 2, 3), Rect2i(-1, -2, 3, 4),
		Vector3(1.0f / 3.0f, 2, 3), Vector3i(1, 2, 3), Transform2D(0.1f, 2, 3, 4, 5, 6), Vector4(1, 2, 3, 4),
		Vector4i(1, 2, 3, 4), Plane(0, 1, 0, 2.5), Quaternion(0.5, 0.5, 0.5, 0.5), AABB(Vector3(1, 2, 3), Vector3(4, 5, 6)),
		Basis(1, 2, 3, 4, 5, 6, 7, 8, 9), Transform3D(Basis(), Vector3(1, 2, 3)), Projection(), Color(0.2f, 0.4f, 0.6f, 0.8f),
		NodePath("../a/b:c"), RID(), RID::from_uint64(123456789), Callable(), Signal(),
		dict, Array({ 1, Array({ 2 }), Dictionary() }), typed,
		PackedByteArray({ 0, 1, 2, 3, 254, 255 }), PackedByteArray({ 7, 8 }), PackedInt32Array({ INT32_MIN, 0 }),
		PackedInt64Array({ INT64_MIN, INT64_MAX }), PackedFloat32Array({ 0.1f, -1e-20f }),
		PackedFloat64Array({ 0.1, 1e-300, 123456789.123 }), PackedStringArray({ "a", "\"", "\\" }),
		PackedVector2Array({ Vector2(1, 2), Vector2(0.3f, 0.4f) }), PackedVector3Array({ Vector3(1, 2, 3) }),
		PackedColorArray({ Color(1, 0, 0, 0.5f) }), PackedVector4Array({ Vector4(1, 2, 3, 4) }),
	};
	for (const Variant &v : values) {
		for (bool compat : { false, true }) {
			const std::string text = write_text(v, compat);
			const ParseResult r = parse_text(String::utf8(text.c_str()));
			ASSERT_EQ(r.err, OK) << text << ": " << r.message;
			EXPECT_EQ(r.value.get_type(), v.get_type()) << text;
			EXPECT_EQ(r.value, v) << text;
		}
	}
}

// Hostile input.

TEST_F(VariantParserTest, NestingLimit) {
	ParseResult r = parse_text(nested_arrays(VariantParser::MAX_PARSE_DEPTH));
	EXPECT_EQ(r.err, OK) << r.message;

	r = parse_text(nested_arrays(VariantParser::MAX_PARSE_DEPTH + 1));
	EXPECT_EQ(r.err, ERR_PARSE_ERROR);
	EXPECT_EQ(r.message, "Value nested more than 256 levels deep");

	String deep;
	for (int i = 0; i < 200000; i++) {
		deep += i % 3 == 0 ? "[" : (i % 3 == 1 ? "{1:" : "Object(VPTestObject,\"payload\":");
	}
	r = parse_text(deep);
	EXPECT_EQ(r.err, ERR_PARSE_ERROR);
	EXPECT_EQ(r.message, "Value nested more than 256 levels deep");

	// The limit is per stream: consecutive values start again at the top.
	VariantParser::StreamString ss;
	ss.text = nested_arrays(200) + " " + nested_arrays(200);
	Variant v;
	String err;
	int line = 0;
	EXPECT_EQ(VariantParser::parse(&ss, v, err, line), OK);
	EXPECT_EQ(VariantParser::parse(&ss, v, err, line), OK);
}

TEST_F(VariantParserTest, TruncatedInputNeverCrashes) {
	Dictionary d;
	d["s"] = "str\"ing";
	d[StringName("n")] = Array({ Vector2(1, 2), PackedByteArray({ 1, 2, 3 }), NodePath("a/b"), RID::from_uint64(3) });
	d[1] = Transform3D();
	Array typed;
	typed.set_typed(Variant::INT, StringName(), Variant());
	typed.push_back(5);
	d[2] = typed;
	String text;
	ASSERT_EQ(VariantWriter::write_to_string(d, text), OK);
	text += " Object(VPTestObject,\"number\":1) Dictionary[int, String]({}) Resource(\"uid://x\", \"res://y\") \"\\uD83D\\uDE00\" #abc &\"q\"";

	ErrorCapture capture;
	for (int len = 0; len <= text.length(); len++) {
		VariantParser::StreamString ss;
		ss.text = text.substr(0, len);
		Variant v;
		String err;
		int line = 0;
		for (int i = 0; i < 100; i++) {
			const Error e = VariantParser::parse(&ss, v, err, line);
			if (e != OK) {
				break;
			}
		}
		VariantParser::StreamString ts;
		ts.text = String("[t a=") + text.substr(0, len);
		VariantParser::Tag tag;
		String key;
		for (int i = 0; i < 100; i++) {
			if (VariantParser::parse_tag_assign_eof(&ts, line, err, tag, key, v) != OK) {
				break;
			}
		}
	}
	SUCCEED();
}

TEST_F(VariantParserTest, RandomSyntaxNeverCrashes) {
	const char *pieces[] = { "[", "]", "{", "}", "(", ")", ",", ":", "=", ".", "\"", "\\", "&", "@", "#", ";", "\n", " ",
		"1", "-", "e", "2.5", "inf", "nan", "Vector2", "Array", "Dictionary", "int", "Object", "VPTestObject", "Resource",
		"ExtResource", "PackedByteArray", "PackedStringArray", "NodePath", "RID", "\\u", "D83D", "ff", "\"AQ==\"", "x" };
	const int count = int(std::size(pieces));
	uint32_t seed = 12345;
	ErrorCapture capture;
	for (int round = 0; round < 3000; round++) {
		String text;
		const int len = 1 + round % 40;
		for (int i = 0; i < len; i++) {
			seed = seed * 1103515245u + 12345u;
			text += pieces[(seed >> 16) % count];
		}
		for (bool read_ahead : { true, false }) {
			VariantParser::StreamString ss(read_ahead);
			ss.text = text;
			VariantParser::Tag tag;
			String key;
			Variant v;
			String err;
			int line = 0;
			for (int i = 0; i < 50; i++) {
				if (VariantParser::parse_tag_assign_eof(&ss, line, err, tag, key, v) != OK) {
					break;
				}
			}
		}
	}
	SUCCEED();
}

TEST_F(VariantParserTest, HugeNumbersAndGarbage) {
	ErrorCapture capture;
	struct Case {
		const char *text;
		Error err;
	};
	const Case cases[] = {
		{ "1e999999", OK },
		{ "-99999999999999999999999999", OK },
		{ "Vector2i(1e30, -1e30)", OK },
		{ "PackedByteArray(300, -5)", OK },
		{ "RID(-1)", OK },
		{ "PackedByteArray(\"====\")", ERR_PARSE_ERROR },
		{ "PackedByteArray(\"A\")", ERR_PARSE_ERROR },
		{ "\"\\U110000\"", OK },
		{ "\"\\UFFFFFF\"", OK },
		{ "#", ERR_FILE_EOF },
		{ "#12345 ", OK },
	};
	for (const Case &c : cases) {
		const ParseResult r = parse_text(c.text);
		EXPECT_EQ(r.err, c.err) << c.text << ": " << r.message;
	}
	EXPECT_EQ(double(parse_text("1e999999").value), std::numeric_limits<double>::infinity());
	EXPECT_EQ(parse_text("-99999999999999999999999999").value, Variant(int64_t(INT64_MIN)));
	EXPECT_EQ(parse_text("Vector2i(1e30, -1e30)").value, Variant(Vector2i(INT32_MAX, INT32_MIN)));

	// A long identifier and a long number spill out of the inline room.
	std::string long_id(5000, 'a');
	const ParseResult li = parse_text(String(long_id.c_str()));
	EXPECT_EQ(li.message, "Unexpected identifier '" + long_id + "'");
	std::string long_num = "0." + std::string(3000, '1');
	EXPECT_NEAR(double(parse_text(String(long_num.c_str())).value), 0.1111111111, 1e-9);
}

} // namespace

TEST(VariantParserConstructString, ValuesPrintAsTheWriterWritesThem) {
	EXPECT_EQ(Variant(Vector2(1, 2)).get_construct_string(), String("Vector2(1, 2)"));
	EXPECT_EQ(Variant(String("a\"b")).get_construct_string(), String("\"a\\\"b\""));
	EXPECT_EQ(Variant(1.5).get_construct_string(), String("1.5"));
}

namespace {

// A loader hook that loads any path and counts its calls.
struct AnyPathLoader {
	static inline int calls = 0;
	static Ref<Resource> load(const String &p_path) {
		calls++;
		Ref<Resource> res;
		res.instantiate();
		res->set_name(p_path); // The name, not the path: the cache allows one holder per path.
		return res;
	}
	static String uid_path(const String &p_uid) {
		return p_uid == "uid://known" ? String("res://from_uid.tres") : String();
	}
};

String loaded_path(const ParseResult &p_result) {
	Resource *res = Object::cast_to<Resource>(p_result.value.get_validated_object());
	return res ? res->get_name() : String("<none>");
}

} // namespace

TEST_F(VariantParserTest, DefaultLoaderHookIsResourceLoader) {
	EXPECT_EQ(VariantParser::resource_load_func, &VariantParser::load_resource);
	EXPECT_EQ(VariantParser::resource_uid_path_func, nullptr);
	EXPECT_EQ(VariantWriter::resource_uid_text_func, nullptr);
}

TEST_F(VariantParserTest, ProjectPaths) {
	const std::pair<const char *, bool> cases[] = {
		{ "res://a.tres", true },
		{ "res://dir/sub/a.tres", true },
		{ "a.tres", true },
		{ "dir/a.tres", true },
		{ "res://../a.tres", false },
		{ "res://dir/../../a.tres", false },
		{ "../a.tres", false },
		{ "..\\a.tres", false },
		{ "user://save.tres", false },
		{ "/etc/passwd", false },
		{ "C:\\a.tres", false },
		{ "C:/a.tres", false },
		{ "http://host/a.tres", false },
	};
	for (const auto &c : cases) {
		EXPECT_EQ(VariantParser::is_project_path(String(c.first)), c.second) << c.first;
	}
}

TEST_F(VariantParserTest, PathsOutsideTheProjectAreRefusedUnlessAllowed) {
	VariantParser::resource_load_func = &AnyPathLoader::load;
	VariantParser::resource_uid_path_func = &AnyPathLoader::uid_path;

	struct Case {
		const char *text;
		const char *refused; // Message when outside paths are refused; null when it loads anyway.
		const char *loaded; // Path of the loaded resource.
	};
	const Case cases[] = {
		{ "Resource(\"res://a.tres\")", nullptr, "res://a.tres" },
		{ "SubResource(\"a.tres\")", nullptr, "a.tres" },
		{ "Resource(\"user://save.tres\")", "Resource path outside the project: user://save.tres", "user://save.tres" },
		{ "ExtResource(\"/tmp/x.tres\")", "Resource path outside the project: /tmp/x.tres", "/tmp/x.tres" },
		{ "Resource(\"res://../x.tres\")", "Resource path outside the project: res://../x.tres", "res://../x.tres" },
		// A UID that resolves wins over the path, which is then not looked at.
		{ "Resource(\"uid://known\", \"/tmp/x.tres\")", nullptr, "res://from_uid.tres" },
		{ "Resource(\"uid://other\", \"/tmp/x.tres\")", "Resource path outside the project: /tmp/x.tres", "/tmp/x.tres" },
	};
	for (const Case &c : cases) {
		AnyPathLoader::calls = 0;
		ParseResult r = parse_text(c.text);
		if (c.refused) {
			EXPECT_EQ(r.err, ERR_PARSE_ERROR) << c.text;
			EXPECT_EQ(r.message, c.refused) << c.text;
			EXPECT_EQ(AnyPathLoader::calls, 0) << c.text;
		} else {
			ASSERT_EQ(r.err, OK) << c.text << ": " << r.message;
			EXPECT_EQ(str(loaded_path(r)), c.loaded) << c.text;
		}

		StreamPolicy open;
		open.allow_paths_outside_project = true;
		r = parse_text(c.text, nullptr, true, open);
		ASSERT_EQ(r.err, OK) << c.text << ": " << r.message;
		EXPECT_EQ(str(loaded_path(r)), c.loaded) << c.text;
	}
}

TEST_F(VariantParserTest, ObjectsRefusedWhenNotAllowed) {
	VariantParser::resource_load_func = &AnyPathLoader::load;
	StreamPolicy no_objects;
	no_objects.allow_objects = false;

	const std::pair<const char *, const char *> refused[] = {
		{ "Object(VPTestObject,)", "Object() is not allowed in this text" },
		{ "Resource(\"res://a.tres\")", "Resource() is not allowed in this text" },
		{ "[1, SubResource(\"a\")]", "SubResource() is not allowed in this text" },
		{ "{\"k\": ExtResource(\"res://a.tres\")}", "ExtResource() is not allowed in this text" },
	};
	for (const auto &c : refused) {
		AnyPathLoader::calls = 0;
		const ParseResult r = parse_text(c.first, nullptr, true, no_objects);
		EXPECT_EQ(r.err, ERR_PARSE_ERROR) << c.first;
		EXPECT_EQ(r.message, c.second) << c.first;
		EXPECT_EQ(AnyPathLoader::calls, 0) << c.first;
		// Allowed, the same text reads.
		EXPECT_EQ(parse_text(c.first).err, OK) << c.first;
	}

	// Plain values and typed containers naming a class still read.
	ParseResult r = parse_text("[1, Vector2(1, 2), Array[Resource]([]), Array[VPTestObject]([])]", nullptr, true, no_objects);
	ASSERT_EQ(r.err, OK) << r.message;
	EXPECT_EQ(Array(Array(r.value)[2]).get_typed_class_name(), StringName("Resource"));

	// Resources handed out by the caller's ResourceParser stay allowed.
	VariantParser::ResourceParser rp;
	rp.ext_resource_func = [](void *, VariantParser::Stream *p_stream, Ref<Resource> &r_res, int &r_line, String &r_err_str) -> Error {
		VariantParser::Token tk;
		VariantParser::get_token(p_stream, tk, r_line, r_err_str);
		VariantParser::get_token(p_stream, tk, r_line, r_err_str);
		r_res.instantiate();
		r_res->set_name("res://from_parser.tres");
		return OK;
	};
	r = parse_text("ExtResource(\"1\")", &rp, true, no_objects);
	ASSERT_EQ(r.err, OK) << r.message;
	EXPECT_EQ(str(loaded_path(r)), "res://from_parser.tres");
}
