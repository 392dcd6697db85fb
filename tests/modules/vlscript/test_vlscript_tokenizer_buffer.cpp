#include "tests/modules/vlscript/vlscript_test_utils.h"

#include "modules/vlscript/vlscript_tokenizer_buffer.h"

#include "core/io/marshalls.h"

#include <gtest/gtest.h>

namespace {

using Token = VLScriptTokenizer::Token;
using Buffer = VLScriptTokenizerBuffer;

String utf8(const char *p_text) {
	String s;
	s.append_utf8(p_text);
	return s;
}

// Type names and values of a token stream, as the parser sees it (no multiline mode).
std::string stream(VLScriptTokenizer &p_tokenizer) {
	std::string out;
	for (int guard = 0; guard < 100000; guard++) {
		Token token = p_tokenizer.scan();
		out += token.get_name();
		if (token.type == Token::IDENTIFIER || token.type == Token::LITERAL || token.type == Token::ANNOTATION || token.type == Token::ERROR) {
			out += "(" + vl_std(token.literal.operator String()) + ")";
		}
		out += "@" + std::to_string(token.start_line) + " ";
		if (token.type == Token::TK_EOF) {
			break;
		}
	}
	return out;
}

// The text stream without the positions of layout tokens, which the binary form rebuilds differently.
std::string text_stream(const char *p_source) {
	VLScriptTokenizerText text;
	text.set_source_code(utf8(p_source));
	return stream(text);
}

std::string binary_stream(const Vector<uint8_t> &p_bytes) {
	Buffer buffer;
	EXPECT_EQ(buffer.set_code_buffer(p_bytes), OK);
	return stream(buffer);
}

std::string strip_layout_lines(const std::string &p_stream) {
	// Drops "@line" after layout tokens and the end, which the binary form places differently.
	std::string out;
	size_t pos = 0;
	while (pos < p_stream.size()) {
		size_t end = p_stream.find(' ', pos);
		std::string word = p_stream.substr(pos, end - pos);
		if (word.rfind("Newline@", 0) == 0 || word.rfind("Indent@", 0) == 0 || word.rfind("Dedent@", 0) == 0 || word.rfind("file@", 0) == 0) {
			word = word.substr(0, word.find('@'));
		}
		out += word + " ";
		pos = end + 1;
	}
	return out;
}

const char *round_trip_sources[] = {
	"extends Node\n",
	"@tool\nclass_name A\nvar x: int = 1 + 2 * 3\nfunc f(a, b = \"s\"):\n\tif a:\n\t\treturn [a, b, 1.5, &\"n\", ^\"p\"]\n\telse:\n\t\tmatch b:\n\t\t\t_:\n\t\t\t\tpass\n",
	"func g():\n\tvar l = func(x):\n\t\treturn x\n\tcall(func():\n\t\tpass\n\t, 1)\n",
	"var s = \"\"\"a\nb\nc\"\"\" + \"d\"\n",
	"var a = 1 + \\\n\t2\nvar b = 3\n",
	"var m = match_name\nvar w = x.match(1)\n",
};

TEST(VLScriptTokenizerBuffer, RoundTripsToTheSameTokens) {
	for (const char *source : round_trip_sources) {
		for (int mode = 0; mode < 2; mode++) {
			Vector<uint8_t> bytes = Buffer::parse_code_string(utf8(source), mode == 0 ? Buffer::COMPRESS_NONE : Buffer::COMPRESS_ZSTD);
			ASSERT_GE(bytes.size(), 12) << source;
			EXPECT_EQ(strip_layout_lines(binary_stream(bytes)), strip_layout_lines(text_stream(source))) << source;
			// The parser sees the same tree.
			VLScriptParser from_text;
			VLScriptParser from_binary;
			from_text.parse(utf8(source), "res://r.vl", false);
			EXPECT_EQ(from_binary.parse_binary(bytes, "res://r.vl"), OK) << vl_errors_text(from_binary);
			VLScriptParser::TreePrinter text_printer;
			VLScriptParser::TreePrinter binary_printer;
			EXPECT_EQ(vl_std(binary_printer.render_tree(from_binary)), vl_std(text_printer.render_tree(from_text))) << source;
		}
	}
}

TEST(VLScriptTokenizerBuffer, HeaderAndLayoutAreByteExact) {
	Vector<uint8_t> empty = Buffer::parse_code_string("", Buffer::COMPRESS_NONE);
	const uint8_t expected_empty[28] = { 'V', 'L', 'S', 'C', 101, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
	ASSERT_EQ(empty.size(), 28);
	EXPECT_EQ(memcmp(empty.ptr(), expected_empty, 28), 0);
	Buffer empty_buffer;
	ASSERT_EQ(empty_buffer.set_code_buffer(empty), OK);
	EXPECT_EQ(empty_buffer.scan().type, Token::NEWLINE);
	EXPECT_EQ(empty_buffer.scan().type, Token::TK_EOF);

	// "a a\n\tb": one identifier table entry per name, one line start (token 2, line 2, column 5).
	Vector<uint8_t> bytes = Buffer::parse_code_string("a a\n\tb", Buffer::COMPRESS_NONE);
	const uint8_t *b = bytes.ptr();
	EXPECT_EQ(decode_uint32(b + 12), 2u); // Identifiers.
	EXPECT_EQ(decode_uint32(b + 16), 0u); // Constants.
	EXPECT_EQ(decode_uint32(b + 20), 1u); // Line starts.
	EXPECT_EQ(decode_uint32(b + 24), 3u); // Tokens.
	int pos = 28 + (4 + 4) * 2; // Two one-character identifiers.
	EXPECT_EQ(decode_uint32(b + pos), 2u);
	EXPECT_EQ(decode_uint32(b + pos + 4), 2u);
	EXPECT_EQ(decode_uint32(b + pos + 8), 2u);
	EXPECT_EQ(decode_uint32(b + pos + 12), 5u);
	pos += 16;
	// Tokens: long form, type IDENTIFIER (2) with bit 7, index 0, 0 and 1; then the start line.
	EXPECT_EQ(decode_uint32(b + pos), uint32_t(Token::IDENTIFIER | 0x80));
	EXPECT_EQ(decode_uint32(b + pos + 4), 1u);
	EXPECT_EQ(decode_uint32(b + pos + 8), uint32_t(Token::IDENTIFIER | 0x80));
	EXPECT_EQ(decode_uint32(b + pos + 16), uint32_t(Token::IDENTIFIER | 0x80 | (1 << 8)));
	EXPECT_EQ(decode_uint32(b + pos + 20), 2u);
	EXPECT_EQ(bytes.size(), pos + 24);
	EXPECT_EQ(binary_stream(bytes), "Identifier(a)@1 Identifier(a)@1 Newline@2 Indent@2 Identifier(b)@2 Newline@2 Dedent@2 End of file@0 ");
}

Vector<uint8_t> header(uint32_t p_version, uint32_t p_size) {
	Vector<uint8_t> bytes;
	bytes.resize(12);
	uint8_t *w = bytes.ptrw();
	w[0] = 'V';
	w[1] = 'L';
	w[2] = 'S';
	w[3] = 'C';
	encode_uint32(p_version, w + 4);
	encode_uint32(p_size, w + 8);
	return bytes;
}

void append_u32(Vector<uint8_t> &r_bytes, uint32_t p_value) {
	uint8_t tmp[4];
	encode_uint32(p_value, tmp);
	for (int i = 0; i < 4; i++) {
		r_bytes.push_back(tmp[i]);
	}
}

TEST(VLScriptTokenizerBuffer, DamagedInputFailsCleanly) {
	Vector<uint8_t> good = Buffer::parse_code_string("var x = \"text\"\nfunc f():\n\tpass\n", Buffer::COMPRESS_NONE);
	// Every truncation of a valid file is refused.
	for (int len = 0; len < good.size(); len++) {
		Buffer buffer;
		EXPECT_NE(buffer.set_code_buffer(good.slice(0, len)), OK) << len;
	}
	// One extra byte after the last token is refused.
	Vector<uint8_t> longer = good;
	longer.push_back(0);
	Buffer extra;
	EXPECT_EQ(extra.set_code_buffer(longer), ERR_INVALID_DATA);

	Buffer version;
	Vector<uint8_t> old = header(100, 0);
	EXPECT_EQ(version.set_code_buffer(old), ERR_INVALID_DATA);

	// Short body: fewer than the four counts.
	Vector<uint8_t> short_body = header(101, 0);
	append_u32(short_body, 0);
	Buffer short_buffer;
	EXPECT_EQ(short_buffer.set_code_buffer(short_body), ERR_INVALID_DATA);

	// An identifier length whose byte count wraps 32 bits.
	Vector<uint8_t> wrap = header(101, 0);
	append_u32(wrap, 1);
	append_u32(wrap, 0);
	append_u32(wrap, 0);
	append_u32(wrap, 0);
	append_u32(wrap, 0x40000001);
	append_u32(wrap, 0);
	Buffer wrap_buffer;
	EXPECT_EQ(wrap_buffer.set_code_buffer(wrap), ERR_INVALID_DATA);

	// Huge counts are refused before anything is reserved.
	Vector<uint8_t> huge = header(101, 0);
	append_u32(huge, 0);
	append_u32(huge, 0);
	append_u32(huge, 0);
	append_u32(huge, 0xffffffff);
	Buffer huge_buffer;
	EXPECT_EQ(huge_buffer.set_code_buffer(huge), ERR_INVALID_DATA);

	// A compressed size that lies, and one too large to reserve.
	Vector<uint8_t> compressed = Buffer::parse_code_string("var x = 1\n", Buffer::COMPRESS_ZSTD);
	encode_uint32(decode_uint32(compressed.ptr() + 8) + 1, compressed.ptrw() + 8);
	Buffer lie;
	EXPECT_EQ(lie.set_code_buffer(compressed), ERR_INVALID_DATA);
	encode_uint32(0xfffffff0, compressed.ptrw() + 8);
	Buffer too_large;
	EXPECT_EQ(too_large.set_code_buffer(compressed), ERR_INVALID_DATA);

	// A token type past the last one fails; an identifier index past the table becomes an error token.
	Vector<uint8_t> bad_type = header(101, 0);
	for (int i = 0; i < 3; i++) {
		append_u32(bad_type, 0);
	}
	append_u32(bad_type, 1);
	append_u32(bad_type, 100 | 0x80);
	append_u32(bad_type, 1);
	Buffer bad_type_buffer;
	EXPECT_EQ(bad_type_buffer.set_code_buffer(bad_type), ERR_INVALID_DATA);

	Vector<uint8_t> bad_index = header(101, 0);
	for (int i = 0; i < 3; i++) {
		append_u32(bad_index, 0);
	}
	append_u32(bad_index, 1);
	append_u32(bad_index, Token::IDENTIFIER | 0x80 | (7 << 8));
	append_u32(bad_index, 1);
	VLScriptParser parser;
	EXPECT_EQ(parser.parse_binary(bad_index, "res://x.vl"), ERR_PARSE_ERROR);
	EXPECT_EQ(vl_std(parser.get_errors().front()->get().message), "Identifier index out of bounds.");
}

TEST(VLScriptTokenizerBuffer, ForgedLineNumbersStayCheap) {
	// A function on line 1560281089: the class documentation search must not walk every line.
	const uint8_t forged[] = {
		'V', 'L', 'S', 'C', 101, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 6, 0, 0, 0,
		1, 0, 0, 0, 0xd0, 0xb6, 0xb6, 0xb6, 5, 0, 0, 0, 2, 0, 0, 0, 59, 0, 0, 0, 5, 0, 0, 0,
		0xbc, 0, 0, 0, 1, 0, 0, 0x5d, 0x82, 0, 0, 0, 1, 0, 0, 0, 0xcd, 0, 0, 0, 1, 0, 0, 0,
		0xce, 0, 0, 0, 1, 0, 0, 0, 0xd4, 0, 0, 0, 1, 0, 0, 0, 0xaf, 0, 0, 0, 2, 0, 0, 0
	};
	Vector<uint8_t> bytes;
	bytes.resize(sizeof(forged));
	memcpy(bytes.ptrw(), forged, sizeof(forged));
	VLScriptParser parser;
	parser.parse_binary(bytes, "res://forged.vlc");
	ASSERT_NE(parser.get_tree(), nullptr);

	// A warning region restored two billion lines below its start is kept as a range.
	Vector<uint8_t> region = Buffer::parse_code_string("@warning_ignore_start(\"unused_variable\")\n@warning_ignore_restore(\"unused_variable\")\n", Buffer::COMPRESS_NONE);
	for (int i = 0; i < 4; i++) {
		encode_uint32(2000000000u, region.ptrw() + region.size() - 4 - i * 8);
	}
	VLScriptParser region_parser;
	EXPECT_EQ(region_parser.parse_binary(region, "res://forged.vlc"), OK) << vl_errors_text(region_parser);
}

} // namespace
