#pragma once

#include "modules/vlscript/vlscript_tokenizer.h"

#include "core/error/error_list.h"
#include "core/string/string_name.h"

// Tokenizer over the binary token form of a script ("VLSC"), and its writer.
class VLScriptTokenizerBuffer : public VLScriptTokenizer {
public:
	enum CompressMode : int {
		COMPRESS_NONE,
		COMPRESS_ZSTD,
	};

	enum {
		TOKEN_BYTE_MASK = 0x80,
		TOKEN_BITS = 8,
		TOKEN_MASK = (1 << (TOKEN_BITS - 1)) - 1,
	};

	static constexpr uint32_t TOKENIZER_VERSION = 101;
	// Largest body accepted when the body is compressed.
	static constexpr uint32_t MAX_DECOMPRESSED_SIZE = 64 * 1024 * 1024;

private:
	Vector<StringName> identifiers;
	Vector<Variant> constants;
	HashMap<int, int> token_lines;
	HashMap<int, int> token_columns;
	Vector<Token> tokens;
	int next_token = 0;
	int current_line = 1;

	bool multiline_mode = false;
	List<int> indent_stack;
	List<List<int>> indent_stack_stack; // For lambdas, which require manipulating the indentation point.
	int pending_indent_count = 0;
	bool newline_returned = false;
	HashMap<int, CommentData> dummy;

	static int _token_to_binary(const Token &p_token, Vector<uint8_t> &r_buffer, int p_start, HashMap<StringName, uint32_t> &r_identifiers_map, HashMap<Variant, uint32_t> &r_constants_map);
	Token _binary_to_token(const uint8_t *p_buffer);

public:
	Error set_code_buffer(const Vector<uint8_t> &p_buffer);
	static Vector<uint8_t> parse_code_string(const String &p_code, CompressMode p_compress_mode);

	const HashMap<int, CommentData> &get_comments() const override { return dummy; }
	int get_cursor_line() const override { return 0; }
	int get_cursor_column() const override { return 0; }
	void set_cursor_position(int p_line, int p_column) override {}
	void set_multiline_mode(bool p_state) override { multiline_mode = p_state; }
	bool is_past_cursor() const override { return false; }
	void push_expression_indented_block() override; // For lambdas, or blocks inside expressions.
	void pop_expression_indented_block() override; // For lambdas, or blocks inside expressions.
	bool is_text() override { return false; }

	Token scan() override;
};
