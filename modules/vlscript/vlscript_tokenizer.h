#pragma once

#include "core/templates/hash_map.h"
#include "core/templates/list.h"
#include "core/templates/vector.h"
#include "core/variant/variant.h"

class VLScriptTokenizer {
public:
	enum CursorRelation : int {
		CURSOR_NONE,
		CURSOR_AT_START,
		CURSOR_INSIDE,
		CURSOR_AT_END,
	};

	struct Token {
		// The numbering is stored in binary token files: never reorder.
		enum Type : int {
			EMPTY,
			// Basic
			ANNOTATION,
			IDENTIFIER,
			LITERAL,
			// Comparison
			LESS,
			LESS_EQUAL,
			GREATER,
			GREATER_EQUAL,
			EQUAL_EQUAL,
			BANG_EQUAL,
			// Logical
			AND,
			OR,
			NOT,
			AMPERSAND_AMPERSAND,
			PIPE_PIPE,
			BANG,
			// Bitwise
			AMPERSAND,
			PIPE,
			TILDE,
			CARET,
			LESS_LESS,
			GREATER_GREATER,
			// Math
			PLUS,
			MINUS,
			STAR,
			STAR_STAR,
			SLASH,
			PERCENT,
			// Assignment
			EQUAL,
			PLUS_EQUAL,
			MINUS_EQUAL,
			STAR_EQUAL,
			STAR_STAR_EQUAL,
			SLASH_EQUAL,
			PERCENT_EQUAL,
			LESS_LESS_EQUAL,
			GREATER_GREATER_EQUAL,
			AMPERSAND_EQUAL,
			PIPE_EQUAL,
			CARET_EQUAL,
			// Control flow
			IF,
			ELIF,
			ELSE,
			FOR,
			WHILE,
			BREAK,
			CONTINUE,
			PASS,
			RETURN,
			MATCH,
			WHEN,
			// Keywords
			AS,
			ASSERT,
			AWAIT,
			BREAKPOINT,
			CLASS,
			CLASS_NAME,
			CONST,
			ENUM,
			EXTENDS,
			FUNC,
			IN,
			IS,
			NAMESPACE,
			PRELOAD,
			SELF,
			SIGNAL,
			STATIC,
			SUPER,
			TRAIT,
			VAR,
			VOID,
			YIELD,
			// Punctuation
			BRACKET_OPEN,
			BRACKET_CLOSE,
			BRACE_OPEN,
			BRACE_CLOSE,
			PARENTHESIS_OPEN,
			PARENTHESIS_CLOSE,
			COMMA,
			SEMICOLON,
			PERIOD,
			PERIOD_PERIOD,
			PERIOD_PERIOD_PERIOD,
			COLON,
			DOLLAR,
			FORWARD_ARROW,
			UNDERSCORE,
			// Whitespace
			NEWLINE,
			INDENT,
			DEDENT,
			// Constants
			CONST_PI,
			CONST_TAU,
			CONST_INF,
			CONST_NAN,
			// Error message improvement
			VCS_CONFLICT_MARKER,
			BACKTICK,
			QUESTION_MARK,
			// Special
			ERROR,
			TK_EOF,
			TK_MAX,
		};

		Type type = EMPTY;
		Variant literal;
		int start_line = 0, end_line = 0, start_column = 0, end_column = 0;
		int cursor_offset = -1;
		CursorRelation cursor_relation = CURSOR_NONE;
		String source;

		const char *get_name() const;
		String get_debug_name() const;
		bool can_precede_bin_op() const;
		bool is_identifier() const;
		bool is_node_name() const;
		StringName get_identifier() const { return literal; }

		Token(Type p_type) { type = p_type; }
		Token() {}
	};

	struct CommentData {
		String text;
		bool own_line = false;

		CommentData() {}
		CommentData(const String &p_text, bool p_own_line) {
			text = p_text;
			own_line = p_own_line;
		}
	};

	static String get_token_name(Token::Type p_token_type);

	virtual const HashMap<int, CommentData> &get_comments() const = 0;
	virtual int get_current_position() const { return 0; }
	virtual String get_source_code() const { return String(); }
	virtual int get_cursor_line() const = 0;
	virtual int get_cursor_column() const = 0;
	virtual void set_cursor_position(int p_line, int p_column) = 0;
	virtual void set_multiline_mode(bool p_state) = 0;
	virtual bool is_past_cursor() const = 0;
	virtual void push_expression_indented_block() = 0;
	virtual void pop_expression_indented_block() = 0;
	virtual bool is_text() = 0;
	virtual Token scan() = 0;

	VLScriptTokenizer() {}
	virtual ~VLScriptTokenizer() {}
};

class VLScriptTokenizerText : public VLScriptTokenizer {
	String source;
	const char32_t *_source = nullptr;
	int current_position = 0;
	int source_length = 0;

	int line = -1, column = -1;
	int cursor_line = -1, cursor_column = -1;
	int tab_size = 4;

	int token_start = 0;
	int token_start_line = 0, token_start_column = 0;

	bool in_continuation = false;
	bool multiline_mode = false;
	List<Token> error_list;
	bool newline_pending = false;
	Token previous_token;
	Token pending_newline_token;
	int pending_indent_count = 0;
	List<int> indent_stack;
	List<List<int>> indent_stack_stack;
	List<char32_t> bracket_stack;
	char32_t indent_character = '\0';
	Vector<int> continuation_lines;
	Vector<String> keyword_list;
	HashMap<int, CommentData> comments;

	int indent_level() const { return indent_stack.size(); }
	bool has_error() const { return !error_list.is_empty(); }
	Token pop_error();
	char32_t _advance();
	char32_t _peek(int p_offset = 0) const;
	bool _is_at_end() const { return current_position >= source_length; }
	void _skip_whitespace();
	String _get_indent_char_name(char32_t ch);

	void newline(bool p_make_token);
	void check_indent();
	void _owe_dedents_to_zero();

	Token make_token(Token::Type p_type);
	Token make_literal(const Variant &p_literal);
	Token make_identifier(const StringName &p_identifier);
	Token _make_identifier_from_source();
	Token make_error(const String &p_message);
	Token make_error_at_cursor(const String &p_message);
	void push_error(const String &p_message);
	void push_error(const Token &p_error);
	void push_error_at_cursor(const String &p_message);
	void _push_error_at_column(const String &p_message, int p_start_column, int p_end_column);
	bool _consume_digits(bool (*p_digit_check)(char32_t));
	Token make_paren_error(char32_t p_paren);
	void push_paren(char32_t p_char);
	bool pop_paren(char32_t p_expected);

	Token check_vcs_marker(char32_t p_test, Token::Type p_double_type);
	Token annotation();
	Token potential_identifier();
	Token number();
	Token string();
	void make_keyword_list();

	bool continued = false;
	bool _scan_once(Token &r_token);
	Token _scan_step();

public:
	void set_source_code(const String &p_source_code);
	const Vector<int> &get_continuation_lines() const { return continuation_lines; }

	const HashMap<int, CommentData> &get_comments() const override { return comments; }
	int get_current_position() const override { return current_position; }
	String get_source_code() const override { return source; }
	int get_cursor_line() const override { return cursor_line; }
	int get_cursor_column() const override { return cursor_column; }
	void set_cursor_position(int p_line, int p_column) override;
	void set_multiline_mode(bool p_state) override { multiline_mode = p_state; }
	bool is_past_cursor() const override;
	void push_expression_indented_block() override;
	void pop_expression_indented_block() override;
	bool is_text() override { return true; }
	Token scan() override;

	VLScriptTokenizerText();
};
