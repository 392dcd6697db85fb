#include "modules/vlscript/vlscript_tokenizer.h"

#include "core/error/error_macros.h"
#include "core/string/char_utils.h"
#include "core/string/node_path.h"
#include "core/string/string_name.h"

#include <cstring>

static const char *token_names[] = {
	"Empty", // EMPTY,
	"Annotation", // ANNOTATION,
	"Identifier", // IDENTIFIER,
	"Literal", // LITERAL,
	"<", // LESS,
	"<=", // LESS_EQUAL,
	">", // GREATER,
	">=", // GREATER_EQUAL,
	"==", // EQUAL_EQUAL,
	"!=", // BANG_EQUAL,
	"and", // AND,
	"or", // OR,
	"not", // NOT,
	"&&", // AMPERSAND_AMPERSAND,
	"||", // PIPE_PIPE,
	"!", // BANG,
	"&", // AMPERSAND,
	"|", // PIPE,
	"~", // TILDE,
	"^", // CARET,
	"<<", // LESS_LESS,
	">>", // GREATER_GREATER,
	"+", // PLUS,
	"-", // MINUS,
	"*", // STAR,
	"**", // STAR_STAR,
	"/", // SLASH,
	"%", // PERCENT,
	"=", // EQUAL,
	"+=", // PLUS_EQUAL,
	"-=", // MINUS_EQUAL,
	"*=", // STAR_EQUAL,
	"**=", // STAR_STAR_EQUAL,
	"/=", // SLASH_EQUAL,
	"%=", // PERCENT_EQUAL,
	"<<=", // LESS_LESS_EQUAL,
	">>=", // GREATER_GREATER_EQUAL,
	"&=", // AMPERSAND_EQUAL,
	"|=", // PIPE_EQUAL,
	"^=", // CARET_EQUAL,
	"if", // IF,
	"elif", // ELIF,
	"else", // ELSE,
	"for", // FOR,
	"while", // WHILE,
	"break", // BREAK,
	"continue", // CONTINUE,
	"pass", // PASS,
	"return", // RETURN,
	"match", // MATCH,
	"when", // WHEN,
	"as", // AS,
	"assert", // ASSERT,
	"await", // AWAIT,
	"breakpoint", // BREAKPOINT,
	"class", // CLASS,
	"class_name", // CLASS_NAME,
	"const", // CONST,
	"enum", // ENUM,
	"extends", // EXTENDS,
	"func", // FUNC,
	"in", // IN,
	"is", // IS,
	"namespace", // NAMESPACE
	"preload", // PRELOAD,
	"self", // SELF,
	"signal", // SIGNAL,
	"static", // STATIC,
	"super", // SUPER,
	"trait", // TRAIT,
	"var", // VAR,
	"void", // VOID,
	"yield", // YIELD,
	"[", // BRACKET_OPEN,
	"]", // BRACKET_CLOSE,
	"{", // BRACE_OPEN,
	"}", // BRACE_CLOSE,
	"(", // PARENTHESIS_OPEN,
	")", // PARENTHESIS_CLOSE,
	",", // COMMA,
	";", // SEMICOLON,
	".", // PERIOD,
	"..", // PERIOD_PERIOD,
	"...", // PERIOD_PERIOD_PERIOD,
	":", // COLON,
	"$", // DOLLAR,
	"->", // FORWARD_ARROW,
	"_", // UNDERSCORE,
	"Newline", // NEWLINE,
	"Indent", // INDENT,
	"Dedent", // DEDENT,
	"PI", // CONST_PI,
	"TAU", // CONST_TAU,
	"INF", // CONST_INF,
	"NaN", // CONST_NAN,
	"VCS conflict marker", // VCS_CONFLICT_MARKER,
	"`", // BACKTICK,
	"?", // QUESTION_MARK,
	"Error", // ERROR,
	"End of file", // TK_EOF,
};

static_assert(sizeof(token_names) / sizeof(token_names[0]) == VLScriptTokenizer::Token::TK_MAX, "Token names out of sync with the token types.");

const char *VLScriptTokenizer::Token::get_name() const {
	ERR_FAIL_INDEX_V_MSG(type, TK_MAX, "<error>", "Using token type out of the enum.");
	return token_names[type];
}

String VLScriptTokenizer::Token::get_debug_name() const {
	switch (type) {
		case IDENTIFIER:
			return vformat(R"(identifier "%s")", source);
		default:
			return vformat(R"("%s")", get_name());
	}
}

bool VLScriptTokenizer::Token::can_precede_bin_op() const {
	switch (type) {
		case IDENTIFIER:
		case LITERAL:
		case SELF:
		case BRACKET_CLOSE:
		case BRACE_CLOSE:
		case PARENTHESIS_CLOSE:
		case CONST_PI:
		case CONST_TAU:
		case CONST_INF:
		case CONST_NAN:
			return true;
		default:
			return false;
	}
}

bool VLScriptTokenizer::Token::is_identifier() const {
	switch (type) {
		case IDENTIFIER:
		case MATCH: // Used in String.match().
		case WHEN: // New keyword, avoid breaking existing code.
		case CONST_PI:
		case CONST_INF:
		case CONST_NAN:
		case CONST_TAU:
			return true;
		default:
			return false;
	}
}

bool VLScriptTokenizer::Token::is_node_name() const {
	switch (type) {
		case IDENTIFIER:
		case AND:
		case OR:
		case NOT:
		case UNDERSCORE:
		case CONST_PI:
		case CONST_TAU:
		case CONST_INF:
		case CONST_NAN:
			return true;
		default:
			return type >= IF && type <= YIELD;
	}
}

String VLScriptTokenizer::get_token_name(Token::Type p_token_type) {
	ERR_FAIL_INDEX_V_MSG(p_token_type, Token::TK_MAX, "<error>", "Using token type out of the enum.");
	return token_names[p_token_type];
}

// Text tokenizer.

VLScriptTokenizerText::VLScriptTokenizerText() {
	// No editor settings in this program: tabs are 4 columns wide.
	make_keyword_list();
}

void VLScriptTokenizerText::set_source_code(const String &p_source_code) {
	source = p_source_code;
	_source = source.get_data();
	current_position = 0;
	source_length = source.length();
	token_start = 0;
	line = 1;
	column = 1;
}

void VLScriptTokenizerText::set_cursor_position(int p_line, int p_column) {
	cursor_line = p_line;
	cursor_column = p_column;
}

bool VLScriptTokenizerText::is_past_cursor() const {
	if (line < cursor_line) {
		return false;
	}
	if (line > cursor_line) {
		return true;
	}
	return column >= cursor_column;
}

char32_t VLScriptTokenizerText::_peek(int p_offset) const {
	int64_t pos = int64_t(current_position) + p_offset;
	if (pos < 0 || pos >= source_length) {
		return '\0';
	}
	return _source[pos];
}

char32_t VLScriptTokenizerText::_advance() {
	if (_is_at_end()) {
		return '\0';
	}
	char32_t c = _source[current_position];
	current_position++;
	column++;
	if (_is_at_end()) {
		// Every text ends with a line end.
		newline(true);
		check_indent();
	}
	return c;
}

void VLScriptTokenizerText::push_paren(char32_t p_char) {
	bracket_stack.push_back(p_char);
}

bool VLScriptTokenizerText::pop_paren(char32_t p_expected) {
	if (bracket_stack.is_empty()) {
		return false;
	}
	if (bracket_stack.back()->get() == p_expected) {
		bracket_stack.pop_back();
		return true;
	}
	return false;
}

VLScriptTokenizer::Token VLScriptTokenizerText::pop_error() {
	Token error = error_list.back()->get();
	error_list.pop_back();
	return error;
}

VLScriptTokenizer::Token VLScriptTokenizerText::make_token(Token::Type p_type) {
	Token token(p_type);
	token.start_line = token_start_line;
	token.end_line = line;
	token.start_column = token_start_column;
	token.end_column = column;
	if (current_position > token_start) {
		token.source = source.substr(token_start, current_position - token_start);
	}

	if (p_type != Token::ERROR && cursor_line > -1) {
		// Count blanks after the token: the cursor there still counts as at its end.
		int offset = 0;
		while (true) {
			char32_t c = _peek(offset);
			if (c != ' ' && c != '\t') {
				break;
			}
			offset++;
		}
		int last_column = column + offset;
		if (token_start_line == line) {
			if (cursor_line == line && cursor_column >= token_start_column && cursor_column <= last_column) {
				token.cursor_offset = cursor_column - token_start_column;
				if (cursor_column == token_start_column) {
					token.cursor_relation = CURSOR_AT_START;
				} else if (cursor_column < column) {
					token.cursor_relation = CURSOR_INSIDE;
				} else {
					token.cursor_relation = CURSOR_AT_END;
				}
			}
		} else {
			if (cursor_line == token_start_line && cursor_column >= token_start_column) {
				token.cursor_offset = cursor_column - token_start_column;
				token.cursor_relation = cursor_column == token_start_column ? CURSOR_AT_START : CURSOR_INSIDE;
			} else if (cursor_line == line && cursor_column <= last_column) {
				token.cursor_offset = cursor_column - token_start_column;
				token.cursor_relation = cursor_column < column ? CURSOR_INSIDE : CURSOR_AT_END;
			} else if (cursor_line > token_start_line && cursor_line < line) {
				token.cursor_relation = CURSOR_INSIDE;
			}
		}
	}

	previous_token = token;
	return token;
}

VLScriptTokenizer::Token VLScriptTokenizerText::make_literal(const Variant &p_literal) {
	Token token = make_token(Token::LITERAL);
	token.literal = p_literal;
	return token;
}

VLScriptTokenizer::Token VLScriptTokenizerText::make_identifier(const StringName &p_identifier) {
	Token identifier = make_token(Token::IDENTIFIER);
	identifier.literal = p_identifier;
	return identifier;
}

// The identifier token whose name is its own source text (one copy of the text).
VLScriptTokenizer::Token VLScriptTokenizerText::_make_identifier_from_source() {
	Token identifier = make_token(Token::IDENTIFIER);
	identifier.literal = StringName(identifier.source);
	return identifier;
}

VLScriptTokenizer::Token VLScriptTokenizerText::make_error(const String &p_message) {
	Token error = make_token(Token::ERROR);
	error.literal = p_message;
	return error;
}

VLScriptTokenizer::Token VLScriptTokenizerText::make_error_at_cursor(const String &p_message) {
	Token error = make_error(p_message);
	error.start_column = column;
	error.end_column = column + 1;
	return error;
}

void VLScriptTokenizerText::push_error(const String &p_message) {
	Token error = make_error(p_message);
	error_list.push_back(error);
}

void VLScriptTokenizerText::push_error(const Token &p_error) {
	error_list.push_back(p_error);
}

void VLScriptTokenizerText::_push_error_at_column(const String &p_message, int p_start_column, int p_end_column) {
	Token error = make_error(p_message);
	error.start_column = p_start_column;
	error.end_column = p_end_column;
	push_error(error);
}

void VLScriptTokenizerText::push_error_at_cursor(const String &p_message) {
	error_list.push_back(make_error_at_cursor(p_message));
}

VLScriptTokenizer::Token VLScriptTokenizerText::make_paren_error(char32_t p_paren) {
	if (bracket_stack.is_empty()) {
		return make_error(vformat("Closing \"%c\" doesn't have an opening counterpart.", p_paren));
	}
	Token error = make_error(vformat("Closing \"%c\" doesn't match the opening \"%c\".", p_paren, bracket_stack.back()->get()));
	bracket_stack.pop_back();
	return error;
}

VLScriptTokenizer::Token VLScriptTokenizerText::check_vcs_marker(char32_t p_test, Token::Type p_double_type) {
	const char32_t *next = _source + current_position + 1;
	int chars = 2; // Two already matched.

	// Test before consuming characters, since we don't want to consume more than needed.
	while (current_position + chars <= source_length && *next == p_test) {
		chars++;
		next++;
	}
	if (chars >= 7) {
		// It is a VCS conflict marker.
		while (chars > 1) {
			// Consume all characters (first one was already consumed by scan()).
			_advance();
			chars--;
		}
		return make_token(Token::VCS_CONFLICT_MARKER);
	}
	// It is only a regular double character token, so we consume the second character.
	_advance();
	return make_token(p_double_type);
}

VLScriptTokenizer::Token VLScriptTokenizerText::annotation() {
	if (is_unicode_identifier_start(_peek())) {
		_advance(); // Consume start character.
	} else {
		push_error("Expected annotation identifier after \"@\".");
	}
	while (is_unicode_identifier_continue(_peek())) {
		// Consume all identifier characters.
		_advance();
	}
	Token annotation = make_token(Token::ANNOTATION);
	annotation.literal = StringName(annotation.source);
	return annotation;
}

void VLScriptTokenizerText::make_keyword_list() {
	static const char *const words[] = {
		"as", "and", "assert", "await", "break", "breakpoint", "class", "class_name", "const", "continue",
		"elif", "else", "enum", "extends", "for", "func", "if", "in", "is", "match",
		"namespace", "not", "or", "pass", "preload", "return", "self", "signal", "static", "super",
		"trait", "var", "void", "while", "when", "yield", "INF", "NAN", "PI", "TAU"
	};
	keyword_list.clear();
	for (const char *word : words) {
		keyword_list.push_back(String(word));
	}
}

namespace {

struct KeywordEntry {
	const char *text;
	int length;
	VLScriptTokenizer::Token::Type type;
};

#define KW(m_text, m_type) { m_text, int(sizeof(m_text) - 1), VLScriptTokenizer::Token::m_type }

// Candidates by first character, tested in this order.
const KeywordEntry keywords_a[] = { KW("as", AS), KW("and", AND), KW("assert", ASSERT), KW("await", AWAIT) };
const KeywordEntry keywords_b[] = { KW("break", BREAK), KW("breakpoint", BREAKPOINT) };
const KeywordEntry keywords_c[] = { KW("class", CLASS), KW("class_name", CLASS_NAME), KW("const", CONST), KW("continue", CONTINUE) };
const KeywordEntry keywords_e[] = { KW("elif", ELIF), KW("else", ELSE), KW("enum", ENUM), KW("extends", EXTENDS) };
const KeywordEntry keywords_f[] = { KW("for", FOR), KW("func", FUNC) };
const KeywordEntry keywords_i[] = { KW("if", IF), KW("in", IN), KW("is", IS) };
const KeywordEntry keywords_m[] = { KW("match", MATCH) };
const KeywordEntry keywords_n[] = { KW("namespace", NAMESPACE), KW("not", NOT) };
const KeywordEntry keywords_o[] = { KW("or", OR) };
const KeywordEntry keywords_p[] = { KW("pass", PASS), KW("preload", PRELOAD) };
const KeywordEntry keywords_r[] = { KW("return", RETURN) };
const KeywordEntry keywords_s[] = { KW("self", SELF), KW("signal", SIGNAL), KW("static", STATIC), KW("super", SUPER) };
const KeywordEntry keywords_t[] = { KW("trait", TRAIT) };
const KeywordEntry keywords_v[] = { KW("var", VAR), KW("void", VOID) };
const KeywordEntry keywords_w[] = { KW("while", WHILE), KW("when", WHEN) };
const KeywordEntry keywords_y[] = { KW("yield", YIELD) };
const KeywordEntry keywords_I[] = { KW("INF", CONST_INF) };
const KeywordEntry keywords_N[] = { KW("NAN", CONST_NAN) };
const KeywordEntry keywords_P[] = { KW("PI", CONST_PI) };
const KeywordEntry keywords_T[] = { KW("TAU", CONST_TAU) };

#undef KW

template <size_t N>
bool _match_keyword(const KeywordEntry (&p_entries)[N], const char32_t *p_word, int p_len, VLScriptTokenizer::Token::Type &r_type) {
	for (const KeywordEntry &entry : p_entries) {
		if (entry.length != p_len) {
			continue;
		}
		bool same = true;
		for (int i = 0; i < p_len; i++) {
			if (p_word[i] != char32_t(entry.text[i])) {
				same = false;
				break;
			}
		}
		if (same) {
			r_type = entry.type;
			return true;
		}
	}
	return false;
}

bool _find_keyword(const char32_t *p_word, int p_len, VLScriptTokenizer::Token::Type &r_type) {
	switch (p_word[0]) {
		case 'a':
			return _match_keyword(keywords_a, p_word, p_len, r_type);
		case 'b':
			return _match_keyword(keywords_b, p_word, p_len, r_type);
		case 'c':
			return _match_keyword(keywords_c, p_word, p_len, r_type);
		case 'e':
			return _match_keyword(keywords_e, p_word, p_len, r_type);
		case 'f':
			return _match_keyword(keywords_f, p_word, p_len, r_type);
		case 'i':
			return _match_keyword(keywords_i, p_word, p_len, r_type);
		case 'm':
			return _match_keyword(keywords_m, p_word, p_len, r_type);
		case 'n':
			return _match_keyword(keywords_n, p_word, p_len, r_type);
		case 'o':
			return _match_keyword(keywords_o, p_word, p_len, r_type);
		case 'p':
			return _match_keyword(keywords_p, p_word, p_len, r_type);
		case 'r':
			return _match_keyword(keywords_r, p_word, p_len, r_type);
		case 's':
			return _match_keyword(keywords_s, p_word, p_len, r_type);
		case 't':
			return _match_keyword(keywords_t, p_word, p_len, r_type);
		case 'v':
			return _match_keyword(keywords_v, p_word, p_len, r_type);
		case 'w':
			return _match_keyword(keywords_w, p_word, p_len, r_type);
		case 'y':
			return _match_keyword(keywords_y, p_word, p_len, r_type);
		case 'I':
			return _match_keyword(keywords_I, p_word, p_len, r_type);
		case 'N':
			return _match_keyword(keywords_N, p_word, p_len, r_type);
		case 'P':
			return _match_keyword(keywords_P, p_word, p_len, r_type);
		case 'T':
			return _match_keyword(keywords_T, p_word, p_len, r_type);
		default:
			return false;
	}
}

bool _word_is(const char32_t *p_word, int p_len, const char *p_text) {
	int len = int(strlen(p_text));
	if (len != p_len) {
		return false;
	}
	for (int i = 0; i < len; i++) {
		if (p_word[i] != char32_t(p_text[i])) {
			return false;
		}
	}
	return true;
}

} // namespace

VLScriptTokenizer::Token VLScriptTokenizerText::potential_identifier() {
	bool only_ascii = _peek(-1) < 128;

	// All identifiers, keywords and literal words are scanned as one word first.
	while (is_unicode_identifier_continue(_peek())) {
		char32_t c = _advance();
		only_ascii = only_ascii && c < 128;
	}

	int len = current_position - token_start;

	if (len == 1 && _peek(-1) == '_') {
		// Lone underscore.
		Token token = make_token(Token::UNDERSCORE);
		token.literal = "_";
		return token;
	}

	if (len < 2 || len > 10 || !only_ascii) {
		// Look-alikes of keywords are checked by the text server, which this program does not have.
		return _make_identifier_from_source();
	}

	const char32_t *word = _source + token_start;
	Token::Type type;
	if (_find_keyword(word, len, type)) {
		Token keyword = make_token(type);
		keyword.literal = keyword.source;
		return keyword;
	}

	if (_word_is(word, len, "true")) {
		return make_literal(true);
	}
	if (_word_is(word, len, "false")) {
		return make_literal(false);
	}
	if (_word_is(word, len, "null")) {
		return make_literal(Variant());
	}

	return _make_identifier_from_source();
}

bool VLScriptTokenizerText::_consume_digits(bool (*p_digit_check)(char32_t)) {
	bool any_digit = false;
	bool previous_was_underscore = false;
	while (p_digit_check(_peek()) || is_underscore(_peek())) {
		if (is_underscore(_peek())) {
			if (previous_was_underscore) {
				push_error_at_cursor(R"(Multiple underscores cannot be adjacent in a numeric literal.)");
			}
			previous_was_underscore = true;
		} else {
			any_digit = true;
			previous_was_underscore = false;
		}
		_advance();
	}
	return any_digit;
}

VLScriptTokenizer::Token VLScriptTokenizerText::number() {
	int base = 10;
	bool has_decimal = false;
	bool has_exponent = false;
	bool has_error = false;
	bool need_digits = false;
	bool (*digit_check_func)(char32_t) = is_digit;

	// Sign before hexadecimal or binary.
	if ((_peek(-1) == '+' || _peek(-1) == '-') && _peek() == '0') {
		_advance();
	}

	if (_peek(-1) == '.') {
		has_decimal = true;
	} else if (_peek(-1) == '0') {
		if (_peek() == 'x' || _peek() == 'X') {
			base = 16;
			digit_check_func = is_hex_digit;
			need_digits = true;
			_advance();
		} else if (_peek() == 'b' || _peek() == 'B') {
			base = 2;
			digit_check_func = is_binary_digit;
			need_digits = true;
			_advance();
		}
	}

	if (base != 10 && is_underscore(_peek())) { // Disallow `0x_` and `0b_`.
		push_error_at_cursor(vformat(R"(Unexpected underscore after "0%c".)", _peek(-1)));
		has_error = true;
	}
	// Allow `_` to be used in a number, for readability.
	if (_consume_digits(digit_check_func)) {
		need_digits = false;
	}

	// It might be a ".." token (instead of decimal point) so we check if it's not.
	if (_peek() == '.' && _peek(1) != '.') {
		if (base == 10 && !has_decimal) {
			has_decimal = true;
		} else if (base == 10) {
			push_error_at_cursor("Cannot use a decimal point twice in a number.");
			has_error = true;
		} else if (base == 16) {
			push_error_at_cursor("Cannot use a decimal point in a hexadecimal number.");
			has_error = true;
		} else {
			push_error_at_cursor("Cannot use a decimal point in a binary number.");
			has_error = true;
		}
		if (!has_error) {
			_advance();

			// Consume decimal digits.
			if (is_underscore(_peek())) { // Disallow `10._`, but allow `10.`.
				push_error_at_cursor(R"(Unexpected underscore after decimal point.)");
				has_error = true;
			}
			_consume_digits(is_digit);
		}
	}

	if (base == 10) {
		if (_peek() == 'e' || _peek() == 'E') {
			has_exponent = true;
			_advance();
			if (_peek() == '+' || _peek() == '-') {
				// Exponent sign.
				_advance();
			}
			// Consume exponent digits.
			if (!is_digit(_peek())) {
				push_error_at_cursor(R"(Expected exponent value after "e".)");
			}
			_consume_digits(is_digit);
		}
	}

	if (need_digits) {
		// No digits in hex or bin literal.
		return make_error_at_cursor(vformat(R"(Expected %s digit after "0%c".)", (base == 16 ? "hexadecimal" : "binary"), (base == 16 ? 'x' : 'b')));
	}

	// Detect extra decimal point.
	if (!has_error && has_decimal && _peek() == '.' && _peek(1) != '.') {
		push_error_at_cursor("Cannot use a decimal point twice in a number.");
		has_error = true;
	} else if (is_unicode_identifier_start(_peek()) || is_unicode_identifier_continue(_peek())) {
		// Letter at the end of the number.
		push_error("Invalid numeric notation.");
	}

	// Create a string with the whole number.
	int len = current_position - token_start;
	String number = source.substr(token_start, len).remove_char('_');

	// Convert to the appropriate literal type.
	if (base == 16 || base == 2) {
		bool negative = false;
		if (number.length() > 0 && (number[0] == '+' || number[0] == '-')) {
			negative = number[0] == '-';
			number = number.substr(1);
		}
		int64_t value = base == 16 ? number.hex_to_int() : number.bin_to_int();
		if (negative) {
			value = -value;
		}
		return make_literal(value);
	} else if (has_decimal || has_exponent) {
		double value = number.to_float();
		return make_literal(value);
	} else {
		if (number.length() > 0 && number[0] == '+') {
			number = number.substr(1);
		}
		int64_t value = number.to_int();
		return make_literal(value);
	}
}

VLScriptTokenizer::Token VLScriptTokenizerText::string() {
	enum StringType {
		STRING_REGULAR,
		STRING_NAME,
		STRING_NODEPATH,
	};

	bool is_raw = false;
	bool is_multiline = false;
	StringType type = STRING_REGULAR;

	if (_peek(-1) == 'r') {
		is_raw = true;
		_advance();
	} else if (_peek(-1) == '&') {
		type = STRING_NAME;
		_advance();
	} else if (_peek(-1) == '^') {
		type = STRING_NODEPATH;
		_advance();
	}

	char32_t quote_char = _peek(-1);

	if (_peek() == quote_char && _peek(1) == quote_char) {
		is_multiline = true;
		// Consume all quotes.
		_advance();
		_advance();
	}

	String result;
	char32_t prev = 0;
	int prev_pos = 0;

	for (;;) {
		// Consume actual string.
		if (_is_at_end()) {
			return make_error("Unterminated string.");
		}

		char32_t ch = _peek();

		if (ch == 0x200E || ch == 0x200F || (ch >= 0x202A && ch <= 0x202E) || (ch >= 0x2066 && ch <= 0x2069)) {
			if (is_raw) {
				push_error_at_cursor("Invisible text direction control character present in the string, use regular string literal instead of r-string.");
			} else {
				push_error_at_cursor("Invisible text direction control character present in the string, escape it (\"\\u" + String::num_int64(ch, 16) + "\") to avoid confusion.");
			}
		}

		if (ch == '\\') {
			// Escape pattern.
			_advance();
			if (_is_at_end()) {
				return make_error("Unterminated string.");
			}

			if (is_raw) {
				if (_peek() == quote_char) {
					_advance();
					if (_is_at_end()) {
						return make_error("Unterminated string.");
					}
					result += '\\';
					result += quote_char;
				} else if (_peek() == '\\') { // For `\\\"`.
					_advance();
					if (_is_at_end()) {
						return make_error("Unterminated string.");
					}
					result += '\\';
					result += '\\';
				} else {
					result += '\\';
				}
			} else {
				// Grab escape character.
				char32_t code = _peek();
				_advance();
				if (_is_at_end()) {
					return make_error("Unterminated string.");
				}

				char32_t escaped = 0;
				bool valid_escape = true;

				switch (code) {
					case 'a':
						escaped = '\a';
						break;
					case 'b':
						escaped = '\b';
						break;
					case 'f':
						escaped = '\f';
						break;
					case 'n':
						escaped = '\n';
						break;
					case 'r':
						escaped = '\r';
						break;
					case 't':
						escaped = '\t';
						break;
					case 'v':
						escaped = '\v';
						break;
					case '\'':
						escaped = '\'';
						break;
					case '\"':
						escaped = '\"';
						break;
					case '\\':
						escaped = '\\';
						break;
					case 'U':
					case 'u': {
						// Hexadecimal sequence.
						int hex_len = (code == 'U') ? 6 : 4;
						for (int j = 0; j < hex_len; j++) {
							if (_is_at_end()) {
								return make_error("Unterminated string.");
							}

							char32_t digit = _peek();
							char32_t value = 0;
							if (is_digit(digit)) {
								value = digit - '0';
							} else if (digit >= 'a' && digit <= 'f') {
								value = digit - 'a';
								value += 10;
							} else if (digit >= 'A' && digit <= 'F') {
								value = digit - 'A';
								value += 10;
							} else {
								// Make error, but keep parsing the string.
								push_error_at_cursor("Invalid hexadecimal digit in unicode escape sequence.");
								valid_escape = false;
								break;
							}

							escaped <<= 4;
							escaped |= value;

							_advance();
						}
					} break;
					case '\r':
						if (_peek() != '\n') {
							// Carriage return without newline in string: keep the backslash only.
							result += '\\';
							valid_escape = false;
							break;
						}
						_advance();
						[[fallthrough]];
					case '\n':
						// Escaping newline.
						newline(false);
						valid_escape = false; // Don't add to the string.
						break;
					default: {
						_push_error_at_column("Invalid escape in string.", column - 2, column);
						valid_escape = false;
					} break;
				}
				// Parse UTF-16 pair.
				if (valid_escape) {
					if ((escaped & 0xfffffc00) == 0xd800) {
						if (prev == 0) {
							prev = escaped;
							prev_pos = column - 2;
							continue;
						} else {
							_push_error_at_column("Invalid UTF-16 sequence in string, unpaired lead surrogate.", column - 2, column);
							valid_escape = false;
							prev = 0;
						}
					} else if ((escaped & 0xfffffc00) == 0xdc00) {
						if (prev == 0) {
							_push_error_at_column("Invalid UTF-16 sequence in string, unpaired trail surrogate.", column - 2, column);
							valid_escape = false;
						} else {
							escaped = (prev << 10UL) + escaped - ((0xd800 << 10UL) + 0xdc00 - 0x10000);
							prev = 0;
						}
					}
					if (prev != 0) {
						_push_error_at_column("Invalid UTF-16 sequence in string, unpaired lead surrogate.", prev_pos, prev_pos + 1);
						prev = 0;
					}
				}

				if (valid_escape) {
					result += escaped;
				}
			}
		} else if (ch == quote_char) {
			if (prev != 0) {
				_push_error_at_column("Invalid UTF-16 sequence in string, unpaired lead surrogate", prev_pos, prev_pos + 1);
				prev = 0;
			}
			_advance();
			if (is_multiline) {
				if (_peek() == quote_char && _peek(1) == quote_char) {
					// Ended the multiline string. Consume all quotes.
					_advance();
					_advance();
					break;
				} else {
					// Not a multiline string termination, add consumed quote.
					result += quote_char;
				}
			} else {
				// Ended single-line string.
				break;
			}
		} else {
			if (prev != 0) {
				_push_error_at_column("Invalid UTF-16 sequence in string, unpaired lead surrogate", prev_pos, prev_pos + 1);
				prev = 0;
			}
			result += ch;
			_advance();
			if (ch == '\n') {
				newline(false);
			}
		}
	}
	if (prev != 0) {
		_push_error_at_column("Invalid UTF-16 sequence in string, unpaired lead surrogate", prev_pos, prev_pos + 1);
		prev = 0;
	}

	// Make the literal.
	Variant string;
	switch (type) {
		case STRING_NAME:
			string = StringName(result);
			break;
		case STRING_NODEPATH:
			string = NodePath(result);
			break;
		case STRING_REGULAR:
			string = result;
			break;
	}

	return make_literal(string);
}

String VLScriptTokenizerText::_get_indent_char_name(char32_t ch) {
	ERR_FAIL_COND_V(ch != ' ' && ch != '\t', String::chr(ch).c_escape());
	return ch == ' ' ? "space" : "tab";
}

void VLScriptTokenizerText::_owe_dedents_to_zero() {
	pending_indent_count -= indent_level();
	indent_stack.clear();
}

void VLScriptTokenizerText::check_indent() {
	ERR_FAIL_COND_MSG(column != 1, "Checking tokenizer indentation in the middle of a line.");

	if (_is_at_end()) {
		// Send dedents for every indent level.
		_owe_dedents_to_zero();
		return;
	}

	for (;;) {
		char32_t current_indent_char = _peek();
		int indent_count = 0;

		if (current_indent_char != ' ' && current_indent_char != '\t' && current_indent_char != '\r' && current_indent_char != '\n' && current_indent_char != '#') {
			// First character of the line is not whitespace, so we clear all indentation levels.
			// Unless we are in a continuation or in multiline mode (inside expression).
			if (in_continuation || multiline_mode) {
				return;
			}
			_owe_dedents_to_zero();
			return;
		}

		if (_peek() == '\r') {
			_advance();
			if (_peek() != '\n') {
				push_error("Stray carriage return character in source code.");
			}
		}
		if (_peek() == '\n') {
			// Empty line, keep going.
			_advance();
			newline(false);
			continue;
		}

		// Check indent level.
		bool mixed = false;
		while (!_is_at_end()) {
			char32_t space = _peek();
			if (space == '\t') {
				// Consider individual tab columns.
				column += tab_size - 1;
				indent_count += tab_size;
			} else if (space == ' ') {
				indent_count += 1;
			} else {
				break;
			}
			mixed = mixed || space != current_indent_char;
			_advance();
		}

		if (_is_at_end()) {
			// Reached the end with an empty line, so just dedent as much as needed.
			_owe_dedents_to_zero();
			return;
		}

		if (_peek() == '\r') {
			_advance();
			if (_peek() != '\n') {
				push_error("Stray carriage return character in source code.");
			}
		}
		if (_peek() == '\n') {
			// Empty line, keep going.
			_advance();
			newline(false);
			continue;
		}
		if (_peek() == '#') {
			// Comment. Advance to the next line.
			String comment;
			while (_peek() != '\n' && !_is_at_end()) {
				comment += _advance();
			}
			comments[line] = CommentData(comment, true);
			if (_is_at_end()) {
				// Reached the end with an empty line, so just dedent as much as needed.
				_owe_dedents_to_zero();
				return;
			}
			_advance(); // Consume '\n'.
			newline(false);
			continue;
		}

		if (mixed && !(in_continuation || multiline_mode)) {
			Token error = make_error("Mixed use of tabs and spaces for indentation.");
			error.start_line = line;
			error.start_column = 1;
			push_error(error);
		}

		if (in_continuation || multiline_mode) {
			// We cleared up all the whitespace at the beginning of the line.
			// If this is a line continuation or we're in multiline mode then we don't want any indentation changes.
			return;
		}

		// Check if indentation character is consistent.
		if (indent_character == '\0') {
			// First time indenting, choose character now.
			indent_character = current_indent_char;
		} else if (current_indent_char != indent_character) {
			Token error = make_error(vformat("Used %s character for indentation instead of %s as used before in the file.",
					_get_indent_char_name(current_indent_char), _get_indent_char_name(indent_character)));
			error.start_line = line;
			error.start_column = 1;
			push_error(error);
		}

		// Now we can do actual indentation changes.

		// Check if indent or dedent.
		int previous_indent = 0;
		if (indent_level() > 0) {
			previous_indent = indent_stack.back()->get();
		}
		if (indent_count == previous_indent) {
			// No change in indentation.
			return;
		}
		if (indent_count > previous_indent) {
			// Indentation increased.
			indent_stack.push_back(indent_count);
			pending_indent_count++;
		} else {
			// Indentation decreased (dedent).
			while (indent_level() > 0 && indent_stack.back()->get() > indent_count) {
				indent_stack.pop_back();
				pending_indent_count--;
			}
			if ((indent_level() > 0 && indent_stack.back()->get() != indent_count) || (indent_level() == 0 && indent_count != 0)) {
				// Mismatched indentation alignment.
				Token error = make_error("Unindent doesn't match the previous indentation level.");
				error.start_line = line;
				error.start_column = 1;
				error.end_column = column + 1;
				push_error(error);
				// Still, we'll be lenient and keep going, so keep this level in the stack.
				indent_stack.push_back(indent_count);
			}
		}
		break; // Get out of the loop in any case.
	}
}


void VLScriptTokenizerText::newline(bool p_make_token) {
	// Don't overwrite previous newline, nor create if we want a line continuation.
	if (p_make_token && !newline_pending && !in_continuation) {
		Token newline(Token::NEWLINE);
		newline.start_line = line;
		newline.end_line = line;
		newline.start_column = column - 1;
		newline.end_column = column;
		newline_pending = true;
		pending_newline_token = newline;
		previous_token = newline;
	}

	// Increment line/column counters.
	line++;
	column = 1;
}

void VLScriptTokenizerText::_skip_whitespace() {
	if (pending_indent_count != 0) {
		// Still have some indent/dedent tokens to give.
		return;
	}

	bool is_bol = column == 1; // Beginning of line.

	if (is_bol) {
		check_indent();
		return;
	}

	for (;;) {
		char32_t c = _peek();
		switch (c) {
			case ' ':
				_advance();
				break;
			case '\t':
				_advance();
				// Consider individual tab columns.
				column += tab_size - 1;
				break;
			case '\r':
				_advance(); // Consume either way.
				if (_peek() != '\n') {
					push_error("Stray carriage return character in source code.");
					return;
				}
				break;
			case '\n':
				_advance();
				newline(!is_bol); // Don't create new line token if line is empty.
				check_indent();
				break;
			case '#': {
				// Comment.
				String comment;
				while (_peek() != '\n' && !_is_at_end()) {
					comment += _advance();
				}
				comments[line] = CommentData(comment, false);
				if (_is_at_end()) {
					return;
				}
				_advance(); // Consume '\n'
				newline(!is_bol);
				check_indent();
			} break;
			default:
				return;
		}
	}
}

void VLScriptTokenizerText::push_expression_indented_block() {
	indent_stack_stack.push_back(indent_stack);
}

void VLScriptTokenizerText::pop_expression_indented_block() {
	ERR_FAIL_COND(indent_stack_stack.is_empty());
	indent_stack = indent_stack_stack.back()->get();
	indent_stack_stack.pop_back();
}

VLScriptTokenizer::Token VLScriptTokenizerText::scan() {
	// Loops only after a line continuation, so long runs of them cannot exhaust the stack.
	for (;;) {
		Token token;
		if (_scan_once(token)) {
			return token;
		}
	}
}

bool VLScriptTokenizerText::_scan_once(Token &r_token) {
	r_token = _scan_step();
	return !continued;
}

VLScriptTokenizer::Token VLScriptTokenizerText::_scan_step() {
	continued = false;
	if (has_error()) {
		return pop_error();
	}

	_skip_whitespace();

	if (newline_pending) {
		newline_pending = false;
		if (!multiline_mode) {
			// Don't return newline tokens on multiline mode.
			return pending_newline_token;
		}
	}

	// Check for potential errors after skipping whitespace().
	if (has_error()) {
		return pop_error();
	}

	token_start = current_position;
	token_start_line = line;
	token_start_column = column;

	if (pending_indent_count > 0) {
		// Adjust start column.
		token_start -= column - 1;
		token_start_column = 1;
		pending_indent_count--;
		return make_token(Token::INDENT);
	} else if (pending_indent_count < 0) {
		token_start -= column - 1;
		token_start_column = 1;
		pending_indent_count++;
		Token dedent = make_token(Token::DEDENT);
		dedent.end_column += 1;
		return dedent;
	}

	if (_is_at_end()) {
		return make_token(Token::TK_EOF);
	}

	const char32_t c = _advance();

	if (c == '\\') {
		// Line continuation with backslash.
		if (_peek() == '\r') {
			if (_peek(1) != '\n') {
				return make_error("Unexpected carriage return character.");
			}
			_advance();
		}
		if (_peek() != '\n') {
			return make_error("Expected new line after \"\\\".");
		}
		_advance();
		newline(false);
		in_continuation = true;
		_skip_whitespace(); // Skip whitespace/comment lines after `\`. See GH-89403.
		continuation_lines.push_back(line);
		continued = true; // Scan again for the next token of the continued statement.
		return Token();
	}

	// Reset the continuation flag after a non-backslash character.
	in_continuation = false;

	if (is_digit(c)) {
		return number();
	} else if (c == 'r' && (_peek() == '"' || _peek() == '\'')) {
		// Raw string literals.
		return string();
	} else if (is_unicode_identifier_start(c)) {
		return potential_identifier();
	}

	switch (c) {
		// String literals.
		case '"':
		case '\'':
			return string();

		// Annotation.
		case '@':
			return annotation();

		// Single characters.
		case '~':
			return make_token(Token::TILDE);
		case ',':
			return make_token(Token::COMMA);
		case ':':
			return make_token(Token::COLON);
		case ';':
			return make_token(Token::SEMICOLON);
		case '$':
			return make_token(Token::DOLLAR);
		case '?':
			return make_token(Token::QUESTION_MARK);
		case '`':
			return make_token(Token::BACKTICK);

		// Parens.
		case '(':
			push_paren('(');
			return make_token(Token::PARENTHESIS_OPEN);
		case '[':
			push_paren('[');
			return make_token(Token::BRACKET_OPEN);
		case '{':
			push_paren('{');
			return make_token(Token::BRACE_OPEN);
		case ')':
			if (!pop_paren('(')) {
				return make_paren_error(c);
			}
			return make_token(Token::PARENTHESIS_CLOSE);
		case ']':
			if (!pop_paren('[')) {
				return make_paren_error(c);
			}
			return make_token(Token::BRACKET_CLOSE);
		case '}':
			if (!pop_paren('{')) {
				return make_paren_error(c);
			}
			return make_token(Token::BRACE_CLOSE);

		// Double characters.
		case '!':
			if (_peek() == '=') {
				_advance();
				return make_token(Token::BANG_EQUAL);
			} else {
				return make_token(Token::BANG);
			}
		case '.':
			if (_peek() == '.') {
				_advance();
				if (_peek() == '.') {
					_advance();
					return make_token(Token::PERIOD_PERIOD_PERIOD);
				}
				return make_token(Token::PERIOD_PERIOD);
			} else if (is_digit(_peek())) {
				// Number starting with '.'.
				return number();
			} else {
				return make_token(Token::PERIOD);
			}
		case '+':
			if (_peek() == '=') {
				_advance();
				return make_token(Token::PLUS_EQUAL);
			} else if (is_digit(_peek()) && !previous_token.can_precede_bin_op()) {
				// Number starting with '+'.
				return number();
			} else {
				return make_token(Token::PLUS);
			}
		case '-':
			if (_peek() == '=') {
				_advance();
				return make_token(Token::MINUS_EQUAL);
			} else if (is_digit(_peek()) && !previous_token.can_precede_bin_op()) {
				// Number starting with '-'.
				return number();
			} else if (_peek() == '>') {
				_advance();
				return make_token(Token::FORWARD_ARROW);
			} else {
				return make_token(Token::MINUS);
			}
		case '*':
			if (_peek() == '=') {
				_advance();
				return make_token(Token::STAR_EQUAL);
			} else if (_peek() == '*') {
				if (_peek(1) == '=') {
					_advance();
					_advance(); // Advance both '*' and '='
					return make_token(Token::STAR_STAR_EQUAL);
				}
				_advance();
				return make_token(Token::STAR_STAR);
			} else {
				return make_token(Token::STAR);
			}
		case '/':
			if (_peek() == '=') {
				_advance();
				return make_token(Token::SLASH_EQUAL);
			} else {
				return make_token(Token::SLASH);
			}
		case '%':
			if (_peek() == '=') {
				_advance();
				return make_token(Token::PERCENT_EQUAL);
			} else {
				return make_token(Token::PERCENT);
			}
		case '^':
			if (_peek() == '=') {
				_advance();
				return make_token(Token::CARET_EQUAL);
			} else if (_peek() == '"' || _peek() == '\'') {
				// Node path
				return string();
			} else {
				return make_token(Token::CARET);
			}
		case '&':
			if (_peek() == '&') {
				_advance();
				return make_token(Token::AMPERSAND_AMPERSAND);
			} else if (_peek() == '=') {
				_advance();
				return make_token(Token::AMPERSAND_EQUAL);
			} else if (_peek() == '"' || _peek() == '\'') {
				// String Name
				return string();
			} else {
				return make_token(Token::AMPERSAND);
			}
		case '|':
			if (_peek() == '|') {
				_advance();
				return make_token(Token::PIPE_PIPE);
			} else if (_peek() == '=') {
				_advance();
				return make_token(Token::PIPE_EQUAL);
			} else {
				return make_token(Token::PIPE);
			}

		// Potential VCS conflict markers.
		case '=':
			if (_peek() == '=') {
				return check_vcs_marker('=', Token::EQUAL_EQUAL);
			} else {
				return make_token(Token::EQUAL);
			}
		case '<':
			if (_peek() == '=') {
				_advance();
				return make_token(Token::LESS_EQUAL);
			} else if (_peek() == '<') {
				if (_peek(1) == '=') {
					_advance();
					_advance(); // Advance both '<' and '='
					return make_token(Token::LESS_LESS_EQUAL);
				} else {
					return check_vcs_marker('<', Token::LESS_LESS);
				}
			} else {
				return make_token(Token::LESS);
			}
		case '>':
			if (_peek() == '=') {
				_advance();
				return make_token(Token::GREATER_EQUAL);
			} else if (_peek() == '>') {
				if (_peek(1) == '=') {
					_advance();
					_advance(); // Advance both '>' and '='
					return make_token(Token::GREATER_GREATER_EQUAL);
				} else {
					return check_vcs_marker('>', Token::GREATER_GREATER);
				}
			} else {
				return make_token(Token::GREATER);
			}

		default:
			if (is_whitespace(c)) {
				return make_error(vformat(R"(Invalid white space character U+%04X.)", static_cast<int32_t>(c)));
			} else {
				return make_error(vformat(R"(Invalid character "%c" (U+%04X).)", c, static_cast<int32_t>(c)));
			}
	}
}
