#include "tests/modules/vlscript/vlscript_test_utils.h"

#include "modules/vlscript/vlscript_tokenizer.h"

#include <gtest/gtest.h>

namespace {

using Token = VLScriptTokenizer::Token;

// The scanned stream as "Name" words (literals and errors with their values).
std::string scan_all(const char *p_source) {
	VLScriptTokenizerText tokenizer;
	String source;
	source.append_utf8(p_source);
	tokenizer.set_source_code(source);
	std::string out;
	for (int guard = 0; guard < 10000; guard++) {
		Token token = tokenizer.scan();
		if (!out.empty()) {
			out += " ";
		}
		out += token.get_name();
		if (token.type == Token::LITERAL || token.type == Token::ERROR || token.type == Token::IDENTIFIER) {
			out += "(" + vl_std(token.literal.operator String()) + ")";
		}
		if (token.type == Token::TK_EOF) {
			break;
		}
	}
	return out;
}

struct ScanCase {
	const char *source;
	const char *tokens;
};

const ScanCase scan_cases[] = {
	{ "", "End of file" },
	{ "a", "Identifier(a) Newline End of file" },
	{ "x = -5", "Identifier(x) = Literal(-5) Newline End of file" },
	{ "x -5", "Identifier(x) - Literal(5) Newline End of file" },
	{ "(-5)", "( Literal(-5) ) Newline End of file" },
	{ "a->b", "Identifier(a) -> Identifier(b) Newline End of file" },
	{ "a - >b", "Identifier(a) - > Identifier(b) Newline End of file" },
	{ "=======", "VCS conflict marker Newline End of file" },
	{ "======", "== == == Newline End of file" },
	{ "a <<= 1", "Identifier(a) <<= Literal(1) Newline End of file" },
	{ ")", "Error(Closing \")\" doesn't have an opening counterpart.) Newline End of file" },
	{ "(]", "( Error(Closing \"]\" doesn't match the opening \"(\".) Newline End of file" },
	{ "@ x", "Annotation Error(Expected annotation identifier after \"@\".) Identifier(x) Newline End of file" },
	{ "a\r b", "Identifier(a) Error(Stray carriage return character in source code.) Identifier(b) Newline End of file" },
	{ "_ __ _x", "_ Identifier(__) Identifier(_x) Newline End of file" },
	{ "NAN NaN nan true null", "NaN Identifier(NaN) Identifier(nan) Literal(true) Literal(<null>) Newline End of file" },
	{ "1_000_000 1_ 0x_1", "Literal(1000000) Literal(1) Literal(1) Error(Unexpected underscore after \"0x\".) Newline End of file" },
	{ "0b12", "Literal(1) Error(Invalid numeric notation.) Literal(2) Newline End of file" },
	{ "1..5 1. .5 1e5", "Literal(1) .. Literal(5) Literal(1.0) Literal(0.5) Literal(100000.0) Newline End of file" },
	{ "1e", "Literal(1.0) Error(Expected exponent value after \"e\".) Newline End of file" },
	{ "=-0x10 =+0x10 =-0b101", "= Literal(-16) = Literal(16) = Literal(-5) Newline End of file" },
	{ "'''a'b''' 'it''s'", "Literal(a'b) Literal(it) Literal(s) Newline End of file" },
	{ "r'\\d\\'' r'\\\\'", "Literal(\\d\\') Literal(\\\\) Newline End of file" },
	{ "'\\u00e9' '\\uD83D\\uDE00'", "Literal(\xc3\xa9) Literal(\xf0\x9f\x98\x80) Newline End of file" },
	{ "'\\uD83Dx'", "Literal(x) Error(Invalid UTF-16 sequence in string, unpaired lead surrogate) Newline End of file" },
	{ "'\\u12G4'", "Literal(G4) Error(Invalid hexadecimal digit in unicode escape sequence.) Newline End of file" },
	{ "'a\\\nb'", "Literal(ab) Newline End of file" },
	{ "&'n' ^'a/b' &r'x'", "Literal(n) Literal(a/b) & Literal(x) Newline End of file" },
	{ "'abc", "Error(Unterminated string.) Newline End of file" },
	{ "a \\ \nb", "Identifier(a) Error(Expected new line after \"\\\".) Newline Identifier(b) Newline End of file" },
	{ "a \\\n  b\n", "Identifier(a) Identifier(b) Newline End of file" },
	{ "if x:\n\tif y:\n\t\tpass\n", "if Identifier(x) : Newline Indent if Identifier(y) : Newline Indent pass Newline Dedent Dedent End of file" },
	{ "a\n        b\n    c\n  d\n", "Identifier(a) Newline Indent Identifier(b) Newline Error(Unindent doesn't match the previous indentation level.) Dedent Identifier(c) Newline Error(Unindent doesn't match the previous indentation level.) Dedent Identifier(d) Newline Dedent End of file" },
	{ "a\n\tb\n    c\n", "Identifier(a) Newline Indent Identifier(b) Newline Error(Used space character for indentation instead of tab as used before in the file.) Identifier(c) Newline Dedent End of file" },
	{ "a \xc2\xa0 b", "Identifier(a) Error(Invalid white space character U+00A0.) Identifier(b) Newline End of file" },
};

TEST(VLScriptTokenizer, ScansEveryForm) {
	for (const ScanCase &c : scan_cases) {
		EXPECT_EQ(scan_all(c.source), c.tokens) << c.source;
	}
}

TEST(VLScriptTokenizer, TokenNamesAndPredicates) {
	EXPECT_EQ(vl_std(VLScriptTokenizer::get_token_name(Token::TK_EOF)), "End of file");
	EXPECT_EQ(vl_std(VLScriptTokenizer::get_token_name(Token::TK_MAX)), "<error>");
	Token default_token;
	EXPECT_EQ(default_token.type, Token::EMPTY);
	EXPECT_EQ(default_token.cursor_offset, -1);
	EXPECT_TRUE(Token(Token::MATCH).is_identifier());
	EXPECT_FALSE(Token(Token::IF).is_identifier());
	EXPECT_TRUE(Token(Token::IF).is_node_name());
	EXPECT_TRUE(Token(Token::UNDERSCORE).is_node_name());
	EXPECT_FALSE(Token(Token::PARENTHESIS_OPEN).is_node_name());
	EXPECT_EQ(vl_std(Token(Token::PLUS).get_debug_name()), "\"+\"");
}

TEST(VLScriptTokenizer, PositionsCommentsAndCursor) {
	VLScriptTokenizerText tokenizer;
	tokenizer.set_source_code("a # note\n\n  ## doc\nbb  cc\n");
	tokenizer.set_cursor_position(4, 7);
	Token a = tokenizer.scan();
	EXPECT_EQ(a.start_line, 1);
	EXPECT_EQ(a.start_column, 1);
	EXPECT_EQ(a.end_column, 2);
	tokenizer.scan(); // Newline.
	Token bb = tokenizer.scan();
	EXPECT_EQ(bb.start_line, 4);
	Token cc = tokenizer.scan();
	EXPECT_EQ(cc.start_column, 5);
	EXPECT_EQ(cc.cursor_relation, VLScriptTokenizer::CURSOR_AT_END);
	EXPECT_EQ(cc.cursor_offset, 2);
	const HashMap<int, VLScriptTokenizer::CommentData> &comments = tokenizer.get_comments();
	ASSERT_TRUE(comments.has(1));
	EXPECT_EQ(vl_std(comments[1].text), "# note");
	EXPECT_FALSE(comments[1].own_line);
	ASSERT_TRUE(comments.has(3));
	EXPECT_TRUE(comments[3].own_line);
}

TEST(VLScriptTokenizer, LongContinuationRunsDoNotRecurse) {
	String source = "a";
	for (int i = 0; i < 200000; i++) {
		source += "\\\n";
	}
	source += "b";
	VLScriptTokenizerText tokenizer;
	tokenizer.set_source_code(source);
	EXPECT_EQ(tokenizer.scan().type, Token::IDENTIFIER);
	Token b = tokenizer.scan();
	EXPECT_EQ(b.type, Token::IDENTIFIER);
	EXPECT_EQ(b.start_line, 200001);
}

} // namespace
