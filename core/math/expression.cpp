#include "core/math/expression.h"

#include "core/error/error_macros.h"
#include "core/math/math_defs.h"
#include "core/object/class_db.h"
#include "core/object/object.h"
#include "core/string/char_utils.h"
#include "core/templates/local_vector.h"
#include "core/variant/callable.h"
#include "core/variant/dictionary.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

// Value-table services that the Variant layer may not offer yet. Each one
// uses the Variant member when it exists and a narrower local form otherwise.
namespace {

template <typename V, typename = void>
struct HasKeyedGetPtr : std::false_type {};
template <typename V>
struct HasKeyedGetPtr<V, std::void_t<decltype(std::declval<const V &>().get(std::declval<const V &>(), std::declval<bool *>()))>> : std::true_type {};

template <typename V, typename = void>
struct HasKeyedGetRef : std::false_type {};
template <typename V>
struct HasKeyedGetRef<V, std::void_t<decltype(std::declval<const V &>().get(std::declval<const V &>(), std::declval<bool &>()))>> : std::true_type {};

template <typename V, typename = void>
struct HasCallConst : std::false_type {};
template <typename V>
struct HasCallConst<V, std::void_t<decltype(std::declval<V &>().call_const(std::declval<const StringName &>(), std::declval<const V **>(), 0, std::declval<V &>(), std::declval<Callable::CallError &>()))>> : std::true_type {};

template <typename V, typename = void>
struct HasUtilityQueries : std::false_type {};
template <typename V>
struct HasUtilityQueries<V, std::void_t<decltype(V::has_utility_function(std::declval<const StringName &>())), decltype(V::is_utility_function_vararg(std::declval<const StringName &>())), decltype(V::get_utility_function_argument_count(std::declval<const StringName &>()))>> : std::true_type {};

template <typename V = Variant>
bool utility_exists(const StringName &p_name) {
	if constexpr (HasUtilityQueries<V>::value) {
		return V::has_utility_function(p_name);
	} else {
		return false;
	}
}

template <typename V = Variant>
bool utility_is_vararg(const StringName &p_name) {
	if constexpr (HasUtilityQueries<V>::value) {
		return V::is_utility_function_vararg(p_name);
	} else {
		return false;
	}
}

template <typename V = Variant>
int utility_argument_count(const StringName &p_name) {
	if constexpr (HasUtilityQueries<V>::value) {
		return V::get_utility_function_argument_count(p_name);
	} else {
		return 0;
	}
}

// Keyed or indexed read; without the Variant form, the containers, strings
// and members by name are served here.
template <typename V = Variant>
V keyed_get(const V &p_base, const V &p_key, bool &r_valid) {
	if constexpr (HasKeyedGetPtr<V>::value) {
		r_valid = false;
		return p_base.get(p_key, &r_valid);
	} else if constexpr (HasKeyedGetRef<V>::value) {
		r_valid = false;
		return p_base.get(p_key, r_valid);
	} else {
		r_valid = false;
		const typename V::Type key_type = p_key.get_type();
		switch (p_base.get_type()) {
			case V::DICTIONARY: {
				const Dictionary d = p_base;
				const V *value = d.getptr(p_key);
				if (value) {
					r_valid = true;
					return *value;
				}
				return V();
			}
			case V::ARRAY: {
				if (key_type != V::INT && key_type != V::FLOAT) {
					return V();
				}
				const Array a = p_base;
				int64_t index = key_type == V::INT ? int64_t(p_key) : int64_t(double(p_key));
				if (index < 0) {
					index += a.size();
				}
				if (index < 0 || index >= a.size()) {
					return V();
				}
				r_valid = true;
				return a[int(index)];
			}
			case V::STRING: {
				if (key_type != V::INT && key_type != V::FLOAT) {
					return V();
				}
				const String s = p_base;
				int64_t index = key_type == V::INT ? int64_t(p_key) : int64_t(double(p_key));
				if (index < 0) {
					index += s.length();
				}
				if (index < 0 || index >= s.length()) {
					return V();
				}
				r_valid = true;
				return String::chr(s[int(index)]);
			}
			default:
				break;
		}
		if (key_type == V::STRING || key_type == V::STRING_NAME) {
			return p_base.get_named(StringName(String(p_key)), r_valid);
		}
		return V();
	}
}

// A call that must leave its receiver as it is. Without the Variant form,
// objects answer through their own const calls and other values are called
// on a deep copy, so that shared containers are never changed.
template <typename V = Variant>
void const_call(V &p_base, const StringName &p_method, const V **p_args, int p_argcount, V &r_ret, Callable::CallError &r_error) {
	if constexpr (HasCallConst<V>::value) {
		p_base.call_const(p_method, p_args, p_argcount, r_ret, r_error);
	} else {
		if (p_base.get_type() == V::OBJECT) {
			Object *obj = p_base.get_validated_object();
			if (!obj) {
				r_error.error = Callable::CallError::CALL_ERROR_INSTANCE_IS_NULL;
				return;
			}
			r_ret = obj->call_const(p_method, p_args, p_argcount, r_error);
			return;
		}
		V copy = p_base.duplicate(true);
		copy.callp(p_method, p_args, p_argcount, r_ret, r_error);
	}
}

} // namespace

const char *Expression::token_name[TK_MAX] = {
	"CURLY BRACKET OPEN",
	"CURLY BRACKET CLOSE",
	"BRACKET OPEN",
	"BRACKET CLOSE",
	"PARENTHESIS OPEN",
	"PARENTHESIS CLOSE",
	"IDENTIFIER",
	"BUILTIN FUNC",
	"SELF",
	"CONSTANT",
	"BASIC TYPE",
	"COLON",
	"COMMA",
	"PERIOD",
	"OP IN",
	"OP EQUAL",
	"OP NOT EQUAL",
	"OP LESS",
	"OP LESS EQUAL",
	"OP GREATER",
	"OP GREATER EQUAL",
	"OP AND",
	"OP OR",
	"OP NOT",
	"OP ADD",
	"OP SUB",
	"OP MUL",
	"OP DIV",
	"OP MOD",
	"OP POW",
	"OP SHIFT LEFT",
	"OP SHIFT RIGHT",
	"OP BIT AND",
	"OP BIT OR",
	"OP BIT XOR",
	"OP BIT INVERT",
	"OP INPUT",
	"EOF",
	"ERROR"
};

void Expression::_set_error(const String &p_err) {
	if (error_set) {
		return;
	}
	error_str = p_err;
	error_set = true;
}

/*************************************************************************/
/*  Tokenizer                                                            */
/*************************************************************************/

// Equality of a name with an ASCII keyword, length first.
template <size_t N>
static bool _is_word(const String &p_name, const char (&p_word)[N]) {
	if (p_name.length() != int(N - 1)) {
		return false;
	}
	const char32_t *c = p_name.ptr();
	for (size_t i = 0; i < N - 1; i++) {
		if (c[i] != char32_t(p_word[i])) {
			return false;
		}
	}
	return true;
}

// A name that is no keyword: a type name, a utility function or an identifier.
void Expression::_identify_name(const String &p_name, Token &r_token) {
	const Variant::Type vt = Variant::get_type_by_name(p_name);
	if (vt >= 0 && vt < Variant::VARIANT_MAX) {
		r_token.type = TK_BASIC_TYPE;
		r_token.value = int(vt);
	} else if (utility_exists(StringName(p_name))) {
		r_token.type = TK_BUILTIN_FUNC;
		r_token.value = p_name;
	} else {
		r_token.type = TK_IDENTIFIER;
		r_token.value = p_name;
	}
}

Error Expression::_get_token(Token &r_token) {
	const int len = expression.length();
	const char32_t *src = expression.ptr();
	auto take = [&]() -> char32_t {
		if (str_ofs >= len) {
			return 0;
		}
		return src[str_ofs++];
	};
	auto peek = [&]() -> char32_t {
		return str_ofs >= len ? 0 : src[str_ofs];
	};
	auto fail = [&](const char *p_msg) -> Error {
		_set_error(p_msg);
		r_token.type = TK_ERROR;
		r_token.value = Variant();
		return ERR_PARSE_ERROR;
	};

	r_token.value = Variant();

	while (true) {
		const char32_t cchar = take();

		switch (cchar) {
			case 0: {
				r_token.type = TK_EOF;
				return OK;
			}
			case '{': {
				r_token.type = TK_CURLY_BRACKET_OPEN;
				return OK;
			}
			case '}': {
				r_token.type = TK_CURLY_BRACKET_CLOSE;
				return OK;
			}
			case '[': {
				r_token.type = TK_BRACKET_OPEN;
				return OK;
			}
			case ']': {
				r_token.type = TK_BRACKET_CLOSE;
				return OK;
			}
			case '(': {
				r_token.type = TK_PARENTHESIS_OPEN;
				return OK;
			}
			case ')': {
				r_token.type = TK_PARENTHESIS_CLOSE;
				return OK;
			}
			case ',': {
				r_token.type = TK_COMMA;
				return OK;
			}
			case ':': {
				r_token.type = TK_COLON;
				return OK;
			}
			case '+': {
				r_token.type = TK_OP_ADD;
				return OK;
			}
			case '-': {
				r_token.type = TK_OP_SUB;
				return OK;
			}
			case '/': {
				r_token.type = TK_OP_DIV;
				return OK;
			}
			case '%': {
				r_token.type = TK_OP_MOD;
				return OK;
			}
			case '^': {
				r_token.type = TK_OP_BIT_XOR;
				return OK;
			}
			case '~': {
				r_token.type = TK_OP_BIT_INVERT;
				return OK;
			}
			case '!': {
				if (peek() == '=') {
					str_ofs++;
					r_token.type = TK_OP_NOT_EQUAL;
				} else {
					r_token.type = TK_OP_NOT;
				}
				return OK;
			}
			case '<': {
				if (peek() == '=') {
					str_ofs++;
					r_token.type = TK_OP_LESS_EQUAL;
				} else if (peek() == '<') {
					str_ofs++;
					r_token.type = TK_OP_SHIFT_LEFT;
				} else {
					r_token.type = TK_OP_LESS;
				}
				return OK;
			}
			case '>': {
				if (peek() == '=') {
					str_ofs++;
					r_token.type = TK_OP_GREATER_EQUAL;
				} else if (peek() == '>') {
					str_ofs++;
					r_token.type = TK_OP_SHIFT_RIGHT;
				} else {
					r_token.type = TK_OP_GREATER;
				}
				return OK;
			}
			case '*': {
				if (peek() == '*') {
					str_ofs++;
					r_token.type = TK_OP_POW;
				} else {
					r_token.type = TK_OP_MUL;
				}
				return OK;
			}
			case '&': {
				if (peek() == '&') {
					str_ofs++;
					r_token.type = TK_OP_AND;
				} else {
					r_token.type = TK_OP_BIT_AND;
				}
				return OK;
			}
			case '|': {
				if (peek() == '|') {
					str_ofs++;
					r_token.type = TK_OP_OR;
				} else {
					r_token.type = TK_OP_BIT_OR;
				}
				return OK;
			}
			case '=': {
				if (take() != '=') {
					return fail("Expected '='");
				}
				r_token.type = TK_OP_EQUAL;
				return OK;
			}
			case '$': {
				if (!is_digit(peek())) {
					return fail("Expected number after '$'");
				}
				uint32_t index = 0; // Wraps like a 32-bit integer; out-of-range indices fail at evaluation.
				while (is_digit(peek())) {
					index = index * 10u + uint32_t(take() - '0');
				}
				r_token.type = TK_INPUT;
				r_token.value = int32_t(index);
				return OK;
			}
			case '"':
			case '\'': {
				const char32_t quote = cchar;
				String str;
				char32_t prev = 0; // Pending lead surrogate.
				while (true) {
					char32_t ch = take();
					if (ch == 0) {
						return fail("Unterminated String");
					}
					if (ch == quote) {
						break;
					}
					if (ch == '\\') {
						const char32_t next = take();
						if (next == 0) {
							return fail("Unterminated String");
						}
						char32_t res = 0;
						switch (next) {
							case 'b':
								res = 8;
								break;
							case 't':
								res = 9;
								break;
							case 'n':
								res = 10;
								break;
							case 'f':
								res = 12;
								break;
							case 'r':
								res = 13;
								break;
							case 'U':
							case 'u': {
								const int hex_len = next == 'U' ? 6 : 4;
								for (int j = 0; j < hex_len; j++) {
									const char32_t c = take();
									if (c == 0) {
										return fail("Unterminated String");
									}
									if (!is_hex_digit(c)) {
										return fail("Malformed hex constant in string");
									}
									res = (res << 4) | char32_t(hex_digit_value(c));
								}
							} break;
							default: {
								res = next;
							} break;
						}

						if ((res & 0xfffffc00) == 0xd800) {
							if (prev != 0) {
								return fail("Invalid UTF-16 sequence in string, unpaired lead surrogate");
							}
							prev = res;
							continue;
						} else if ((res & 0xfffffc00) == 0xdc00) {
							if (prev == 0) {
								return fail("Invalid UTF-16 sequence in string, unpaired trail surrogate");
							}
							res = (prev << 10UL) + res - ((0xd800 << 10UL) + 0xdc00 - 0x10000);
							prev = 0;
						}
						if (prev != 0) {
							return fail("Invalid UTF-16 sequence in string, unpaired lead surrogate");
						}
						str += res;
					} else {
						if (prev != 0) {
							return fail("Invalid UTF-16 sequence in string, unpaired lead surrogate");
						}
						str += ch;
					}
				}
				if (prev != 0) {
					return fail("Invalid UTF-16 sequence in string, unpaired lead surrogate");
				}
				r_token.type = TK_CONSTANT;
				r_token.value = str;
				return OK;
			}
			default:
				break;
		}

		if (cchar <= 32) {
			continue; // Blanks and control characters separate tokens.
		}

		const char32_t next_char = peek();

		if (is_digit(cchar) || (cchar == '.' && is_digit(next_char))) {
			enum NumberState {
				READING_INT,
				READING_HEX,
				READING_BIN,
				READING_DEC,
				READING_EXP,
				READING_DONE,
			};
			const int num_begin = str_ofs - 1;
			NumberState reading = READING_INT;
			char32_t c = cchar;
			bool exp_sign = false;
			bool exp_beg = false;
			bool bin_beg = false;
			bool hex_beg = false;
			bool is_float = false;
			bool is_first_char = true;

			while (true) {
				switch (reading) {
					case READING_INT: {
						if (is_digit(c)) {
							if (is_first_char && c == '0') {
								if (next_char == 'b' || next_char == 'B') {
									reading = READING_BIN;
								} else if (next_char == 'x' || next_char == 'X') {
									reading = READING_HEX;
								}
							}
						} else if (c == '.') {
							reading = READING_DEC;
							is_float = true;
						} else if (c == 'e' || c == 'E') {
							reading = READING_EXP;
							is_float = true;
						} else {
							reading = READING_DONE;
						}
					} break;
					case READING_BIN: {
						if (bin_beg && !is_binary_digit(c)) {
							reading = READING_DONE;
						} else if (c == 'b' || c == 'B') {
							bin_beg = true;
						}
					} break;
					case READING_HEX: {
						if (hex_beg && !is_hex_digit(c)) {
							reading = READING_DONE;
						} else if (c == 'x' || c == 'X') {
							hex_beg = true;
						}
					} break;
					case READING_DEC: {
						if (is_digit(c)) {
						} else if (c == 'e' || c == 'E') {
							reading = READING_EXP;
						} else {
							reading = READING_DONE;
						}
					} break;
					case READING_EXP: {
						if (is_digit(c)) {
							exp_beg = true;
						} else if ((c == '-' || c == '+') && !exp_sign && !exp_beg) {
							exp_sign = true;
						} else {
							reading = READING_DONE;
						}
					} break;
					case READING_DONE:
						break;
				}

				if (reading == READING_DONE) {
					break;
				}
				c = take();
				is_first_char = false;
			}

			if (c != 0) {
				str_ofs--; // Give back the character that ended the number.
			}
			// The characters read are contiguous in the text.
			const String num = expression.substr(num_begin, str_ofs - num_begin);

			r_token.type = TK_CONSTANT;
			if (is_float) {
				r_token.value = num.to_float();
			} else if (bin_beg) {
				r_token.value = num.bin_to_int();
			} else if (hex_beg) {
				r_token.value = num.hex_to_int();
			} else {
				r_token.value = num.to_int();
			}
			return OK;
		}

		if (is_unicode_identifier_start(cchar)) {
			const int id_begin = str_ofs - 1;
			char32_t c = take();
			while (is_unicode_identifier_continue(c)) {
				c = take();
			}
			if (c != 0) {
				str_ofs--; // Give back the character that ended the identifier.
			}
			const String id = expression.substr(id_begin, str_ofs - id_begin);
			const bool short_id = id.length() <= 5; // Every keyword and constant name is short.

			r_token.type = TK_CONSTANT;
			if (!short_id) {
				_identify_name(id, r_token);
			} else if (_is_word(id, "in")) {
				r_token.type = TK_OP_IN;
			} else if (_is_word(id, "null")) {
				r_token.value = Variant();
			} else if (_is_word(id, "true")) {
				r_token.value = true;
			} else if (_is_word(id, "false")) {
				r_token.value = false;
			} else if (_is_word(id, "PI")) {
				r_token.value = double(Math_PI);
			} else if (_is_word(id, "TAU")) {
				r_token.value = double(Math_TAU);
			} else if (_is_word(id, "INF")) {
				r_token.value = std::numeric_limits<double>::infinity();
			} else if (_is_word(id, "NAN")) {
				r_token.value = std::numeric_limits<double>::quiet_NaN();
			} else if (_is_word(id, "not")) {
				r_token.type = TK_OP_NOT;
			} else if (_is_word(id, "or")) {
				r_token.type = TK_OP_OR;
			} else if (_is_word(id, "and")) {
				r_token.type = TK_OP_AND;
			} else if (_is_word(id, "self")) {
				r_token.type = TK_SELF;
			} else {
				_identify_name(id, r_token);
			}
			return OK;
		}

		if (cchar == '.') {
			r_token.type = TK_PERIOD;
			return OK;
		}

		return fail("Unexpected character.");
	}
}

/*************************************************************************/
/*  Parser                                                               */
/*************************************************************************/

bool Expression::_finish_node(ENode *p_node, int p_child_depth) {
	p_node->depth = p_child_depth + 1;
	if (p_node->depth > MAX_DEPTH) {
		_set_error("Expression is too deeply nested.");
		return false;
	}
	return true;
}

bool Expression::_parse_list(TokenType p_close, const char *p_error, Vector<ENode *> &r_list) {
	Token tk;
	while (true) {
		int cofs = str_ofs;
		_get_token(tk);
		if (error_set) {
			return false;
		}
		if (tk.type == p_close) {
			return true;
		}
		str_ofs = cofs;

		ENode *element = _parse_expression();
		if (!element) {
			return false;
		}
		r_list.push_back(element);

		cofs = str_ofs;
		_get_token(tk);
		if (error_set) {
			return false;
		}
		if (tk.type == TK_COMMA) {
			// Next element (or the closing token after a trailing comma).
		} else if (tk.type == p_close) {
			str_ofs = cofs;
		} else {
			_set_error(p_error);
			return false;
		}
	}
}

template <typename T>
static int _deepest(const Vector<T *> &p_list) {
	int depth = 0;
	for (int i = 0; i < p_list.size(); i++) {
		if (p_list[i]->depth > depth) {
			depth = p_list[i]->depth;
		}
	}
	return depth;
}

int Expression::_get_operator_priority(Variant::Operator p_op, bool &r_unary) {
	r_unary = false;
	switch (p_op) {
		case Variant::OP_POWER:
			return 0;
		case Variant::OP_BIT_NEGATE:
			r_unary = true;
			return 1;
		case Variant::OP_NEGATE:
			r_unary = true;
			return 2;
		case Variant::OP_MULTIPLY:
		case Variant::OP_DIVIDE:
		case Variant::OP_MODULE:
			return 3;
		case Variant::OP_ADD:
		case Variant::OP_SUBTRACT:
			return 4;
		case Variant::OP_SHIFT_LEFT:
		case Variant::OP_SHIFT_RIGHT:
			return 5;
		case Variant::OP_BIT_AND:
			return 6;
		case Variant::OP_BIT_XOR:
			return 7;
		case Variant::OP_BIT_OR:
			return 8;
		case Variant::OP_LESS:
		case Variant::OP_LESS_EQUAL:
		case Variant::OP_GREATER:
		case Variant::OP_GREATER_EQUAL:
		case Variant::OP_EQUAL:
		case Variant::OP_NOT_EQUAL:
			return 9;
		case Variant::OP_IN:
			return 11;
		case Variant::OP_NOT:
			r_unary = true;
			return 12;
		case Variant::OP_AND:
			return 13;
		case Variant::OP_OR:
			return 14;
		default:
			return -1;
	}
}

Expression::ENode *Expression::_parse_expression() {
	// Every nested sub-expression passes through here; its depth is bounded so
	// that hostile input cannot exhaust the stack.
	if (parse_depth >= MAX_DEPTH) {
		_set_error("Expression is too deeply nested.");
		return nullptr;
	}
	parse_depth++;
	ENode *result = _parse_level();
	parse_depth--;
	return result;
}

Expression::ENode *Expression::_parse_level() {
	LocalVector<ExpressionNode> expression_list;

	while (true) {
		// Operand.
		Token tk;
		_get_token(tk);
		if (error_set) {
			return nullptr;
		}

		ENode *expr = nullptr;

		switch (tk.type) {
			case TK_CURLY_BRACKET_OPEN: {
				DictionaryNode *dn = alloc_node<DictionaryNode>();
				while (true) {
					int cofs = str_ofs;
					_get_token(tk);
					if (error_set) {
						return nullptr;
					}
					if (tk.type == TK_CURLY_BRACKET_CLOSE) {
						break;
					}
					str_ofs = cofs;

					ENode *key = _parse_expression();
					if (!key) {
						return nullptr;
					}
					_get_token(tk);
					if (tk.type != TK_COLON) {
						_set_error("Expected ':'");
						return nullptr;
					}
					ENode *value = _parse_expression();
					if (!value) {
						return nullptr;
					}
					dn->dict.push_back(key);
					dn->dict.push_back(value);

					cofs = str_ofs;
					_get_token(tk);
					if (error_set) {
						return nullptr;
					}
					if (tk.type == TK_COMMA) {
						// Next pair.
					} else if (tk.type == TK_CURLY_BRACKET_CLOSE) {
						str_ofs = cofs;
					} else {
						_set_error("Expected ',' or '}'");
						return nullptr;
					}
				}
				if (!_finish_node(dn, _deepest(dn->dict))) {
					return nullptr;
				}
				expr = dn;
			} break;
			case TK_BRACKET_OPEN: {
				ArrayNode *an = alloc_node<ArrayNode>();
				if (!_parse_list(TK_BRACKET_CLOSE, "Expected ',' or ']'", an->array)) {
					return nullptr;
				}
				if (!_finish_node(an, _deepest(an->array))) {
					return nullptr;
				}
				expr = an;
			} break;
			case TK_PARENTHESIS_OPEN: {
				ENode *e = _parse_expression();
				if (error_set || !e) {
					return nullptr;
				}
				_get_token(tk);
				if (tk.type != TK_PARENTHESIS_CLOSE) {
					_set_error("Expected ')'");
					return nullptr;
				}
				expr = e;
			} break;
			case TK_IDENTIFIER: {
				const String identifier = tk.value;

				const int cofs = str_ofs;
				_get_token(tk);
				if (tk.type == TK_PARENTHESIS_OPEN) {
					// A method of the base instance.
					CallNode *func_call = alloc_node<CallNode>();
					func_call->method = StringName(identifier);
					SelfNode *self_node = alloc_node<SelfNode>();
					func_call->base = self_node;
					if (!_parse_list(TK_PARENTHESIS_CLOSE, "Expected ',' or ')'", func_call->arguments)) {
						return nullptr;
					}
					const int args_depth = _deepest(func_call->arguments);
					if (!_finish_node(func_call, args_depth > 1 ? args_depth : 1)) {
						return nullptr;
					}
					expr = func_call;
				} else {
					// An input, or a member of the base instance.
					str_ofs = cofs;

					int input_index = -1;
					for (int i = 0; i < input_names.size(); i++) {
						if (input_names[i] == identifier) {
							input_index = i;
							break;
						}
					}

					if (input_index != -1) {
						InputNode *input = alloc_node<InputNode>();
						input->index = input_index;
						expr = input;
					} else {
						NamedIndexNode *index = alloc_node<NamedIndexNode>();
						SelfNode *self_node = alloc_node<SelfNode>();
						index->base = self_node;
						index->name = StringName(identifier);
						index->depth = 2;
						expr = index;
					}
				}
			} break;
			case TK_INPUT: {
				InputNode *input = alloc_node<InputNode>();
				input->index = tk.value;
				expr = input;
			} break;
			case TK_SELF: {
				expr = alloc_node<SelfNode>();
			} break;
			case TK_CONSTANT: {
				ConstantNode *constant = alloc_node<ConstantNode>();
				constant->value = tk.value;
				expr = constant;
			} break;
			case TK_BASIC_TYPE: {
				const Variant::Type bt = Variant::Type(int(tk.value));

				_get_token(tk);
				if (tk.type != TK_PARENTHESIS_OPEN) {
					_set_error("Expected '('");
					return nullptr;
				}

				ConstructorNode *constructor = alloc_node<ConstructorNode>();
				constructor->data_type = bt;
				if (!_parse_list(TK_PARENTHESIS_CLOSE, "Expected ',' or ')'", constructor->arguments)) {
					return nullptr;
				}
				if (!_finish_node(constructor, _deepest(constructor->arguments))) {
					return nullptr;
				}
				expr = constructor;
			} break;
			case TK_BUILTIN_FUNC: {
				const StringName func = StringName(String(tk.value));

				_get_token(tk);
				if (tk.type != TK_PARENTHESIS_OPEN) {
					_set_error("Expected '('");
					return nullptr;
				}

				BuiltinFuncNode *bifunc = alloc_node<BuiltinFuncNode>();
				bifunc->func = func;
				if (!_parse_list(TK_PARENTHESIS_CLOSE, "Expected ',' or ')'", bifunc->arguments)) {
					return nullptr;
				}

				if (!utility_is_vararg(bifunc->func)) {
					const int expected_args = utility_argument_count(bifunc->func);
					if (expected_args != bifunc->arguments.size()) {
						_set_error("Builtin func '" + String(bifunc->func) + "' expects " + itos(expected_args) + " argument(s).");
						return nullptr;
					}
				}
				if (!_finish_node(bifunc, _deepest(bifunc->arguments))) {
					return nullptr;
				}
				expr = bifunc;
			} break;
			case TK_OP_SUB: {
				ExpressionNode e;
				e.is_op = true;
				e.op = Variant::OP_NEGATE;
				expression_list.push_back(e);
				continue;
			}
			case TK_OP_NOT: {
				ExpressionNode e;
				e.is_op = true;
				e.op = Variant::OP_NOT;
				expression_list.push_back(e);
				continue;
			}
			case TK_OP_BIT_INVERT: {
				ExpressionNode e;
				e.is_op = true;
				e.op = Variant::OP_BIT_NEGATE;
				expression_list.push_back(e);
				continue;
			}
			default: {
				_set_error("Expected expression.");
				return nullptr;
			}
		}

		// Postfix accessors.
		while (true) {
			const int cofs2 = str_ofs;
			_get_token(tk);
			if (error_set) {
				return nullptr;
			}

			bool done = false;

			switch (tk.type) {
				case TK_BRACKET_OPEN: {
					IndexNode *index = alloc_node<IndexNode>();
					index->base = expr;

					ENode *what = _parse_expression();
					if (!what) {
						return nullptr;
					}
					index->index = what;

					_get_token(tk);
					if (tk.type != TK_BRACKET_CLOSE) {
						_set_error("Expected ']' at end of index.");
						return nullptr;
					}
					if (!_finish_node(index, expr->depth > what->depth ? expr->depth : what->depth)) {
						return nullptr;
					}
					expr = index;
				} break;
				case TK_PERIOD: {
					_get_token(tk);
					if (tk.type != TK_IDENTIFIER && tk.type != TK_BUILTIN_FUNC) {
						_set_error("Expected identifier after '.'");
						return nullptr;
					}

					const StringName identifier = StringName(String(tk.value));

					const int cofs = str_ofs;
					_get_token(tk);
					if (tk.type == TK_PARENTHESIS_OPEN) {
						CallNode *func_call = alloc_node<CallNode>();
						func_call->method = identifier;
						func_call->base = expr;
						if (!_parse_list(TK_PARENTHESIS_CLOSE, "Expected ',' or ')'", func_call->arguments)) {
							return nullptr;
						}
						const int args_depth = _deepest(func_call->arguments);
						if (!_finish_node(func_call, expr->depth > args_depth ? expr->depth : args_depth)) {
							return nullptr;
						}
						expr = func_call;
					} else {
						// Member access.
						str_ofs = cofs;

						NamedIndexNode *index = alloc_node<NamedIndexNode>();
						index->base = expr;
						index->name = identifier;
						if (!_finish_node(index, expr->depth)) {
							return nullptr;
						}
						expr = index;
					}
				} break;
				default: {
					str_ofs = cofs2;
					done = true;
				} break;
			}

			if (done) {
				break;
			}
		}

		// The operand.
		{
			ExpressionNode e;
			e.is_op = false;
			e.node = expr;
			expression_list.push_back(e);
		}

		// Operator, or the end of this level.
		const int cofs = str_ofs;
		_get_token(tk);
		if (error_set) {
			return nullptr;
		}

		Variant::Operator op = Variant::OP_MAX;

		switch (tk.type) {
			case TK_OP_IN:
				op = Variant::OP_IN;
				break;
			case TK_OP_EQUAL:
				op = Variant::OP_EQUAL;
				break;
			case TK_OP_NOT_EQUAL:
				op = Variant::OP_NOT_EQUAL;
				break;
			case TK_OP_LESS:
				op = Variant::OP_LESS;
				break;
			case TK_OP_LESS_EQUAL:
				op = Variant::OP_LESS_EQUAL;
				break;
			case TK_OP_GREATER:
				op = Variant::OP_GREATER;
				break;
			case TK_OP_GREATER_EQUAL:
				op = Variant::OP_GREATER_EQUAL;
				break;
			case TK_OP_AND:
				op = Variant::OP_AND;
				break;
			case TK_OP_OR:
				op = Variant::OP_OR;
				break;
			case TK_OP_NOT:
				op = Variant::OP_NOT;
				break;
			case TK_OP_ADD:
				op = Variant::OP_ADD;
				break;
			case TK_OP_SUB:
				op = Variant::OP_SUBTRACT;
				break;
			case TK_OP_MUL:
				op = Variant::OP_MULTIPLY;
				break;
			case TK_OP_DIV:
				op = Variant::OP_DIVIDE;
				break;
			case TK_OP_MOD:
				op = Variant::OP_MODULE;
				break;
			case TK_OP_POW:
				op = Variant::OP_POWER;
				break;
			case TK_OP_SHIFT_LEFT:
				op = Variant::OP_SHIFT_LEFT;
				break;
			case TK_OP_SHIFT_RIGHT:
				op = Variant::OP_SHIFT_RIGHT;
				break;
			case TK_OP_BIT_AND:
				op = Variant::OP_BIT_AND;
				break;
			case TK_OP_BIT_OR:
				op = Variant::OP_BIT_OR;
				break;
			case TK_OP_BIT_XOR:
				op = Variant::OP_BIT_XOR;
				break;
			case TK_OP_BIT_INVERT:
				op = Variant::OP_BIT_NEGATE;
				break;
			default:
				break;
		}

		if (op == Variant::OP_MAX) {
			str_ofs = cofs;
			break;
		}

		ExpressionNode e;
		e.is_op = true;
		e.op = op;
		expression_list.push_back(e);
	}

	// Fold the list by operator priority: lower numbers bind tighter, and of
	// equal priorities the leftmost goes first. Each priority present is one
	// pass from the left that compacts the list in place, so long flat lists
	// fold in linear time.
	uint32_t levels = 0;
	for (uint32_t i = 0; i < expression_list.size(); i++) {
		if (expression_list[i].is_op) {
			bool unary;
			const int priority = _get_operator_priority(expression_list[i].op, unary);
			if (priority < 0) {
				_set_error("Parser bug, invalid operator in expression: " + itos(expression_list[i].op));
				return nullptr;
			}
			levels |= 1u << priority;
		}
	}

	for (int level = 0; level <= MAX_OPERATOR_PRIORITY && expression_list.size() > 1; level++) {
		if (!(levels & (1u << level))) {
			continue;
		}
		const int count = int(expression_list.size());
		int w = 0; // Entries kept so far; never ahead of the read position.
		int i = 0;
		while (i < count) {
			const ExpressionNode entry = expression_list[i];
			bool unary = false;
			if (!entry.is_op || _get_operator_priority(entry.op, unary) != level) {
				expression_list[w++] = entry;
				i++;
				continue;
			}

			if (unary) {
				int expr_pos = i;
				while (expression_list[expr_pos].is_op) {
					expr_pos++;
					if (expr_pos == count) {
						_set_error("Unexpected end of expression...");
						return nullptr;
					}
				}

				// Apply the run of prefix operators innermost first.
				ENode *operand = expression_list[expr_pos].node;
				for (int j = expr_pos - 1; j >= i; j--) {
					OperatorNode *op = alloc_node<OperatorNode>();
					op->op = expression_list[j].op;
					op->nodes[0] = operand;
					op->nodes[1] = nullptr;
					if (!_finish_node(op, operand->depth)) {
						return nullptr;
					}
					operand = op;
				}
				ExpressionNode e;
				e.is_op = false;
				e.node = operand;
				expression_list[w++] = e;
				i = expr_pos + 1;
			} else {
				if (w == 0 || i >= count - 1 || expression_list[w - 1].is_op) {
					_set_error("Parser bug...");
					ERR_FAIL_V(nullptr);
				}
				if (expression_list[i + 1].is_op) {
					// Two operators in a row that are not a prefix: `2 ** -1`.
					_set_error("Unexpected two consecutive operators.");
					return nullptr;
				}

				OperatorNode *op = alloc_node<OperatorNode>();
				op->op = entry.op;
				op->nodes[0] = expression_list[w - 1].node;
				op->nodes[1] = expression_list[i + 1].node;
				const int left = op->nodes[0]->depth;
				const int right = op->nodes[1]->depth;
				if (!_finish_node(op, left > right ? left : right)) {
					return nullptr;
				}
				expression_list[w - 1].node = op;
				i += 2;
			}
		}
		expression_list.resize(w);
	}

	if (expression_list.size() > 1) {
		// Only operands are left, side by side (`a not b`).
		_set_error("Yet another parser bug....");
		ERR_FAIL_V(nullptr);
	}
	if (expression_list.is_empty()) {
		_set_error("Expected expression.");
		return nullptr;
	}
	if (expression_list[0].is_op) {
		_set_error("Unexpected end of expression...");
		return nullptr;
	}
	return expression_list[0].node;
}

void Expression::_free_nodes() {
	// One pass down the allocation list: no recursion, whatever the tree's shape.
	while (nodes) {
		ENode *next = nodes->next;
		memdelete(nodes);
		nodes = next;
	}
	root = nullptr;
}

Error Expression::parse(const String &p_expression, const Vector<String> &p_input_names) {
	_free_nodes();

	error_str = String();
	error_set = false;
	str_ofs = 0;
	parse_depth = 0;
	input_names = p_input_names;
	expression = p_expression;

	root = _parse_expression();

	if (error_set) {
		root = nullptr;
		_free_nodes();
		return ERR_INVALID_PARAMETER;
	}
	return OK;
}

/*************************************************************************/
/*  Evaluation                                                           */
/*************************************************************************/

bool Expression::_execute(const Array &p_inputs, Object *p_instance, Expression::ENode *p_node, Variant &r_ret, bool p_const_calls_only, String &r_error_str) {
	switch (p_node->type) {
		case Expression::ENode::TYPE_INPUT: {
			const Expression::InputNode *in = static_cast<const Expression::InputNode *>(p_node);
			if (in->index < 0 || in->index >= p_inputs.size()) {
				r_error_str = vformat(RTR("Invalid input %d (not passed) in expression"), in->index);
				return true;
			}
			r_ret = p_inputs[in->index];
		} break;
		case Expression::ENode::TYPE_CONSTANT: {
			const Expression::ConstantNode *c = static_cast<const Expression::ConstantNode *>(p_node);
			r_ret = c->value;
		} break;
		case Expression::ENode::TYPE_SELF: {
			if (!p_instance) {
				r_error_str = RTR("self can't be used because instance is null (not passed)");
				return true;
			}
			r_ret = p_instance;
		} break;
		case Expression::ENode::TYPE_OPERATOR: {
			const Expression::OperatorNode *op = static_cast<const Expression::OperatorNode *>(p_node);

			Variant a;
			if (_execute(p_inputs, p_instance, op->nodes[0], a, p_const_calls_only, r_error_str)) {
				return true;
			}

			Variant b;
			if (op->nodes[1]) {
				if (_execute(p_inputs, p_instance, op->nodes[1], b, p_const_calls_only, r_error_str)) {
					return true;
				}
			}

			bool valid = true;
			Variant::evaluate(op->op, a, b, r_ret, valid);
			if (!valid) {
				r_error_str = vformat(RTR("Invalid operands to operator %s, %s and %s."), Variant::get_operator_name(op->op), Variant::get_type_name(a.get_type()), Variant::get_type_name(b.get_type()));
				return true;
			}
		} break;
		case Expression::ENode::TYPE_INDEX: {
			const Expression::IndexNode *index = static_cast<const Expression::IndexNode *>(p_node);

			Variant base;
			if (_execute(p_inputs, p_instance, index->base, base, p_const_calls_only, r_error_str)) {
				return true;
			}

			Variant idx;
			if (_execute(p_inputs, p_instance, index->index, idx, p_const_calls_only, r_error_str)) {
				return true;
			}

			bool valid = false;
			r_ret = keyed_get(base, idx, valid);
			if (!valid) {
				r_error_str = vformat(RTR("Invalid index of type %s for base type %s"), Variant::get_type_name(idx.get_type()), Variant::get_type_name(base.get_type()));
				return true;
			}
		} break;
		case Expression::ENode::TYPE_NAMED_INDEX: {
			const Expression::NamedIndexNode *index = static_cast<const Expression::NamedIndexNode *>(p_node);

			Variant base;
			if (_execute(p_inputs, p_instance, index->base, base, p_const_calls_only, r_error_str)) {
				return true;
			}

			bool valid = false;
			r_ret = base.get_named(index->name, valid);
			if (!valid) {
				r_error_str = vformat(RTR("Invalid named index '%s' for base type %s"), String(index->name), Variant::get_type_name(base.get_type()));
				return true;
			}
		} break;
		case Expression::ENode::TYPE_ARRAY: {
			const Expression::ArrayNode *array = static_cast<const Expression::ArrayNode *>(p_node);

			Array arr;
			arr.resize(array->array.size());
			for (int i = 0; i < array->array.size(); i++) {
				Variant value;
				if (_execute(p_inputs, p_instance, array->array[i], value, p_const_calls_only, r_error_str)) {
					return true;
				}
				arr[i] = value;
			}

			r_ret = arr;
		} break;
		case Expression::ENode::TYPE_DICTIONARY: {
			const Expression::DictionaryNode *dictionary = static_cast<const Expression::DictionaryNode *>(p_node);

			Dictionary d;
			for (int i = 0; i + 1 < dictionary->dict.size(); i += 2) {
				Variant key;
				if (_execute(p_inputs, p_instance, dictionary->dict[i + 0], key, p_const_calls_only, r_error_str)) {
					return true;
				}

				Variant value;
				if (_execute(p_inputs, p_instance, dictionary->dict[i + 1], value, p_const_calls_only, r_error_str)) {
					return true;
				}

				d[key] = value;
			}

			r_ret = d;
		} break;
		case Expression::ENode::TYPE_CONSTRUCTOR: {
			const Expression::ConstructorNode *constructor = static_cast<const Expression::ConstructorNode *>(p_node);

			Vector<Variant> arr;
			Vector<const Variant *> argp;
			arr.resize(constructor->arguments.size());
			argp.resize(constructor->arguments.size());

			for (int i = 0; i < constructor->arguments.size(); i++) {
				Variant value;
				if (_execute(p_inputs, p_instance, constructor->arguments[i], value, p_const_calls_only, r_error_str)) {
					return true;
				}
				arr.write[i] = value;
			}
			for (int i = 0; i < arr.size(); i++) {
				argp.write[i] = &arr[i];
			}

			Callable::CallError ce;
			Variant::construct(constructor->data_type, r_ret, (const Variant **)argp.ptr(), argp.size(), ce);

			if (ce.error != Callable::CallError::CALL_OK) {
				r_error_str = vformat(RTR("Invalid arguments to construct '%s'"), Variant::get_type_name(constructor->data_type));
				return true;
			}
		} break;
		case Expression::ENode::TYPE_BUILTIN_FUNC: {
			const Expression::BuiltinFuncNode *bifunc = static_cast<const Expression::BuiltinFuncNode *>(p_node);

			Vector<Variant> arr;
			Vector<const Variant *> argp;
			arr.resize(bifunc->arguments.size());
			argp.resize(bifunc->arguments.size());

			for (int i = 0; i < bifunc->arguments.size(); i++) {
				Variant value;
				if (_execute(p_inputs, p_instance, bifunc->arguments[i], value, p_const_calls_only, r_error_str)) {
					return true;
				}
				arr.write[i] = value;
			}
			for (int i = 0; i < arr.size(); i++) {
				argp.write[i] = &arr[i];
			}

			r_ret = Variant();
			Callable::CallError ce;
			Variant::call_utility_function(bifunc->func, &r_ret, (const Variant **)argp.ptr(), argp.size(), ce);
			if (ce.error != Callable::CallError::CALL_OK) {
				r_error_str = "Builtin call failed: " + Variant::get_call_error_text(bifunc->func, (const Variant **)argp.ptr(), argp.size(), ce);
				return true;
			}
		} break;
		case Expression::ENode::TYPE_CALL: {
			const Expression::CallNode *call = static_cast<const Expression::CallNode *>(p_node);

			Variant base;
			if (_execute(p_inputs, p_instance, call->base, base, p_const_calls_only, r_error_str)) {
				return true;
			}

			Vector<Variant> arr;
			Vector<const Variant *> argp;
			arr.resize(call->arguments.size());
			argp.resize(call->arguments.size());

			for (int i = 0; i < call->arguments.size(); i++) {
				Variant value;
				if (_execute(p_inputs, p_instance, call->arguments[i], value, p_const_calls_only, r_error_str)) {
					return true;
				}
				arr.write[i] = value;
			}
			for (int i = 0; i < arr.size(); i++) {
				argp.write[i] = &arr[i];
			}

			Callable::CallError ce;
			if (p_const_calls_only) {
				const_call(base, call->method, (const Variant **)argp.ptr(), argp.size(), r_ret, ce);
			} else {
				base.callp(call->method, (const Variant **)argp.ptr(), argp.size(), r_ret, ce);
			}

			if (ce.error != Callable::CallError::CALL_OK) {
				r_error_str = vformat(RTR("On call to '%s':"), String(call->method));
				return true;
			}
		} break;
	}
	return false;
}

Variant Expression::execute(const Array &p_inputs, Object *p_base, bool p_show_error, bool p_const_calls_only) {
	ERR_FAIL_COND_V_MSG(error_set, Variant(), vformat("There was previously a parse error: %s.", error_str));

	execution_error = false;
	Variant output;
	String error_txt;
	const bool err = _execute(p_inputs, p_base, root, output, p_const_calls_only, error_txt);
	if (err) {
		execution_error = true;
		error_str = error_txt;
		ERR_FAIL_COND_V_MSG(p_show_error, Variant(), error_str);
	}

	return output;
}

bool Expression::has_execute_failed() const {
	return execution_error;
}

String Expression::get_error_text() const {
	return error_str;
}

void Expression::_bind_methods() {
	ClassDB::bind_method(D_METHOD("parse", "expression", "input_names"), &Expression::parse, DEFVAL(Vector<String>()));
	ClassDB::bind_method(D_METHOD("execute", "inputs", "base_instance", "show_error", "const_calls_only"), &Expression::execute, DEFVAL(Array()), DEFVAL(Variant()), DEFVAL(true), DEFVAL(false));
	ClassDB::bind_method(D_METHOD("has_execute_failed"), &Expression::has_execute_failed);
	ClassDB::bind_method(D_METHOD("get_error_text"), &Expression::get_error_text);
}

Expression::~Expression() {
	_free_nodes();
}
