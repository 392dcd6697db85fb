#include "core/variant/variant_parser.h"

#include "core/error/error_macros.h"
#include "core/io/file_access.h"
#include "core/io/resource.h"
#include "core/io/resource_loader.h"
#include "core/object/class_db.h"
#include "core/object/object.h"
#include "core/object/ref_counted.h"
#include "core/object/script_language.h"
#include "core/os/memory.h"
#include "core/string/char_utils.h"
#include "core/string/node_path.h"
#include "core/string/print_string.h"
#include "core/string/string_name.h"
#include "core/string/text_output.h"
#include "core/templates/list.h"
#include "core/templates/local_vector.h"
#include "core/templates/rid.h"
#include "core/variant/variant_internal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

// Collects the characters of one number, identifier or colour; short tokens
// stay in the inline room.
template <int SHORT_BUFFER_SIZE = 64>
class TokenBuffer {
	char32_t inline_buffer[SHORT_BUFFER_SIZE];
	String heap_buffer;
	int char_count = 0;

	char32_t *current_buffer_ptr() {
		return heap_buffer.is_empty() ? inline_buffer : heap_buffer.ptrw();
	}

	void reserve(int p_size) {
		if (p_size > SHORT_BUFFER_SIZE && heap_buffer.length() < p_size) {
			const bool was_empty = heap_buffer.is_empty();
			int64_t cap = 1;
			while (cap < p_size) {
				cap <<= 1;
			}
			heap_buffer.resize_uninitialized(cap);
			if (was_empty && char_count > 0) {
				memcpy(heap_buffer.ptrw(), inline_buffer, char_count * sizeof(char32_t));
			}
		}
	}

	const char32_t *terminated() {
		reserve(char_count + 1);
		current_buffer_ptr()[char_count] = 0;
		return current_buffer_ptr();
	}

public:
	void append(char32_t p_char) {
		reserve(char_count + 2);
		current_buffer_ptr()[char_count++] = p_char;
	}
	TokenBuffer &operator+=(char32_t p_char) {
		append(p_char);
		return *this;
	}
	int length() const { return char_count; }
	void clear() { char_count = 0; }

	String as_string() {
		const char32_t *p = terminated();
		String s;
		s.append_utf32(Span<char32_t>(p, char_count));
		return s;
	}
	// Correctly rounded, so that every written double reads back equal;
	// out-of-range text goes through the general parser (infinity, zero).
	double as_double() {
		const char32_t *p = terminated();
		char ascii[128];
		if (char_count < int(sizeof(ascii))) {
			for (int i = 0; i < char_count; i++) {
				ascii[i] = char(p[i]);
			}
			double value = 0;
			const std::from_chars_result res = std::from_chars(ascii, ascii + char_count, value, std::chars_format::general);
			if (res.ec == std::errc()) {
				return value;
			}
		}
		return String::to_float(p);
	}
	int64_t as_int() { return String::to_int(terminated(), -1, false); }
};

// Appends a character to a string being read. Streams of raw UTF-8 bytes
// get escaped characters as their UTF-8 bytes, so that decoding the whole
// string at its end restores them.
void append_string_char(String &r_str, char32_t p_char, bool p_utf8_bytes) {
	if (!p_utf8_bytes || p_char < 0x80) {
		r_str += p_char;
		return;
	}
	uint8_t bytes[4];
	int n = 0;
	if (p_char < 0x800) {
		bytes[n++] = uint8_t(0xC0 | (p_char >> 6));
		bytes[n++] = uint8_t(0x80 | (p_char & 0x3F));
	} else if (p_char < 0x10000) {
		bytes[n++] = uint8_t(0xE0 | (p_char >> 12));
		bytes[n++] = uint8_t(0x80 | ((p_char >> 6) & 0x3F));
		bytes[n++] = uint8_t(0x80 | (p_char & 0x3F));
	} else if (p_char < 0x110000) {
		bytes[n++] = uint8_t(0xF0 | (p_char >> 18));
		bytes[n++] = uint8_t(0x80 | ((p_char >> 12) & 0x3F));
		bytes[n++] = uint8_t(0x80 | ((p_char >> 6) & 0x3F));
		bytes[n++] = uint8_t(0x80 | (p_char & 0x3F));
	} else {
		// Beyond Unicode: kept as is; the decoder reports and replaces it.
		r_str += p_char;
		return;
	}
	for (int i = 0; i < n; i++) {
		r_str += char32_t(bytes[i]);
	}
}

// Base64 of byte arrays.
const char b64_alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

String b64_encode(const uint8_t *p_src, int p_len) {
	String out;
	out.resize_uninitialized(int64_t((p_len + 2) / 3) * 4 + 1);
	char32_t *w = out.ptrw();
	int o = 0;
	for (int i = 0; i < p_len; i += 3) {
		const uint32_t b0 = p_src[i];
		const uint32_t b1 = i + 1 < p_len ? p_src[i + 1] : 0;
		const uint32_t b2 = i + 2 < p_len ? p_src[i + 2] : 0;
		const uint32_t v = (b0 << 16) | (b1 << 8) | b2;
		w[o++] = b64_alphabet[(v >> 18) & 63];
		w[o++] = b64_alphabet[(v >> 12) & 63];
		w[o++] = i + 1 < p_len ? b64_alphabet[(v >> 6) & 63] : '=';
		w[o++] = i + 2 < p_len ? b64_alphabet[v & 63] : '=';
	}
	w[o] = 0;
	return out;
}

int b64_value(char p_c) {
	if (p_c >= 'A' && p_c <= 'Z') {
		return p_c - 'A';
	}
	if (p_c >= 'a' && p_c <= 'z') {
		return p_c - 'a' + 26;
	}
	if (p_c >= '0' && p_c <= '9') {
		return p_c - '0' + 52;
	}
	if (p_c == '+') {
		return 62;
	}
	if (p_c == '/') {
		return 63;
	}
	return -1;
}

// Decodes into p_dst (room p_dst_len); blanks and line breaks are skipped,
// padding may only end the text and the digits must fill whole groups of four.
bool b64_decode(uint8_t *p_dst, int64_t p_dst_len, const char *p_src, int64_t p_src_len, int64_t &r_len) {
	int64_t out = 0;
	uint32_t acc = 0;
	int digits = 0;
	int pad = 0;
	for (int64_t i = 0; i < p_src_len; i++) {
		const char c = p_src[i];
		if (c == ' ' || c == '\r' || c == '\n' || c == '\t') {
			continue;
		}
		if (c == '=') {
			pad++;
			if (pad > 2) {
				return false;
			}
			continue;
		}
		if (pad > 0) {
			return false;
		}
		const int v = b64_value(c);
		if (v < 0) {
			return false;
		}
		acc = (acc << 6) | uint32_t(v);
		digits++;
		if (digits == 4) {
			if (out + 3 > p_dst_len) {
				return false;
			}
			p_dst[out++] = uint8_t(acc >> 16);
			p_dst[out++] = uint8_t(acc >> 8);
			p_dst[out++] = uint8_t(acc);
			acc = 0;
			digits = 0;
		}
	}
	if ((digits + pad) % 4 != 0 || (pad > 0 && digits < 2)) {
		return false;
	}
	if (digits == 2 || digits == 3) {
		if (pad != 4 - digits || out + digits - 1 > p_dst_len) {
			return false;
		}
		acc <<= 6 * (4 - digits);
		p_dst[out++] = uint8_t(acc >> 16);
		if (digits == 3) {
			p_dst[out++] = uint8_t(acc >> 8);
		}
	}
	r_len = out;
	return true;
}

// Shortest text that reads back to the same value.

double stor_fix(const String &p_str) {
	if (p_str == "inf") {
		return std::numeric_limits<double>::infinity();
	} else if (p_str == "-inf" || p_str == "inf_neg") {
		return -std::numeric_limits<double>::infinity();
	} else if (p_str == "nan") {
		return std::numeric_limits<double>::quiet_NaN();
	}
	return -1;
}

template <typename T>
T convert_element(const Variant &p_value);
template <>
real_t convert_element<real_t>(const Variant &p_value) { return p_value.operator real_t(); }
template <>
int32_t convert_element<int32_t>(const Variant &p_value) { return p_value.operator int32_t(); }
template <>
int64_t convert_element<int64_t>(const Variant &p_value) { return p_value.operator int64_t(); }
template <>
double convert_element<double>(const Variant &p_value) { return p_value.operator double(); }
template <>
uint8_t convert_element<uint8_t>(const Variant &p_value) { return p_value.operator uint8_t(); }

struct BuiltinTypeNames {
	HashMap<String, Variant::Type> by_string;
	HashMap<StringName, Variant::Type> by_name;

	BuiltinTypeNames() {
		for (int i = 1; i < Variant::VARIANT_MAX; i++) {
			const String name = Variant::get_type_name(Variant::Type(i));
			by_string.insert(name, Variant::Type(i));
			by_name.insert(StringName(name), Variant::Type(i));
		}
	}
};

const BuiltinTypeNames &builtin_types() {
	static const BuiltinTypeNames names; // Built once, safely against concurrent first use.
	return names;
}

// Tracks the nesting of values read from one stream.
struct DepthGuard {
	int &depth;
	explicit DepthGuard(int &p_depth) :
			depth(p_depth) { depth++; }
	~DepthGuard() { depth--; }
};

} // namespace

const char *VariantParser::tk_name[TOKEN_MAX] = {
	"'{'",
	"'}'",
	"'['",
	"']'",
	"'('",
	"')'",
	"identifier",
	"string",
	"string_name",
	"number",
	"color",
	"':'",
	"','",
	"'.'",
	"'='",
	"EOF",
	"ERROR",
};

Ref<Resource> VariantParser::load_resource(const String &p_path) {
	return ResourceLoader::load(p_path, "", ResourceFormatLoader::CACHE_MODE_REUSE);
}

VariantParser::UIDPathFunc VariantParser::resource_uid_path_func = nullptr;
VariantParser::LoadFunc VariantParser::resource_load_func = &VariantParser::load_resource;

bool VariantParser::is_project_path(const String &p_path) {
	String rest = p_path.replace("\\", "/");
	if (rest.begins_with("res://")) {
		rest = rest.substr(6);
	} else if (rest.contains(":") || rest.begins_with("/")) {
		// Another scheme, a drive or an absolute path.
		return false;
	}
	const Vector<String> steps = rest.split("/");
	for (const String &step : steps) {
		if (step == "..") {
			return false;
		}
	}
	return true;
}

// Streams.

char32_t VariantParser::Stream::get_char() {
	while (true) {
		if (buffer_pos < buffer_filled) {
			return buffer[buffer_pos++];
		}
		buffer_filled = _read_buffer(buffer, read_ahead ? READ_AHEAD_SIZE : 1);
		if (buffer_filled == 0) {
			buffer_pos = 1;
			at_end = true;
			return 0;
		}
		buffer_pos = 0;
	}
}

bool VariantParser::Stream::is_eof() const {
	if (read_ahead) {
		return at_end;
	}
	return _is_eof();
}

VariantParser::StreamFile::StreamFile(bool p_read_ahead) {
	read_ahead = p_read_ahead;
}

VariantParser::StreamFile::~StreamFile() {}

uint32_t VariantParser::StreamFile::_read_buffer(char32_t *p_buffer, uint32_t p_num_chars) {
	ERR_FAIL_COND_V(!p_num_chars, 0);
	ERR_FAIL_NULL_V(p_buffer, 0);
	if (file.is_null()) {
		return 0;
	}
	uint8_t temp[READ_AHEAD_SIZE];
	const uint32_t want = p_num_chars > uint32_t(READ_AHEAD_SIZE) ? uint32_t(READ_AHEAD_SIZE) : p_num_chars;
	const uint64_t num_read = file->get_buffer(temp, want);
	ERR_FAIL_COND_V(num_read == 18446744073709551615ULL, 0);
	for (uint64_t i = 0; i < num_read; i++) {
		p_buffer[i] = temp[i];
	}
	return uint32_t(num_read);
}

bool VariantParser::StreamFile::_is_eof() const {
	if (file.is_null()) {
		return true;
	}
	return file->eof_reached();
}

uint32_t VariantParser::StreamString::_read_buffer(char32_t *p_buffer, uint32_t p_num_chars) {
	ERR_FAIL_COND_V(!p_num_chars, 0);
	ERR_FAIL_NULL_V(p_buffer, 0);
	const int len = text.length();
	const int available = MAX(len - position, 0);
	if (available >= int64_t(p_num_chars)) {
		memcpy(p_buffer, text.get_data() + position, p_num_chars * sizeof(char32_t));
		position += p_num_chars;
		return p_num_chars;
	}
	if (available > 0) {
		memcpy(p_buffer, text.get_data() + position, available * sizeof(char32_t));
		position += available;
	} else if (position == len) {
		// A read found nothing left: step past the end so that streams
		// without read-ahead report their end too.
		position++;
	}
	p_buffer[available] = 0;
	return available;
}

bool VariantParser::StreamString::_is_eof() const {
	return position > text.length();
}

// Tokenizer.

Error VariantParser::get_token(Stream *p_stream, Token &r_token, int &r_line, String &r_err_str) {
	const bool utf8 = p_stream->is_utf8();

	auto fail = [&](const char *p_msg) {
		r_err_str = p_msg;
		r_token.kind = TOKEN_ERROR;
		return ERR_PARSE_ERROR;
	};

	while (true) {
		char32_t cchar;
		if (p_stream->pushed_back) {
			cchar = p_stream->pushed_back;
			p_stream->pushed_back = 0;
		} else {
			cchar = p_stream->get_char();
			if (p_stream->is_eof()) {
				r_token.kind = TOKEN_EOF;
				return OK;
			}
		}

		switch (cchar) {
			case 0:
				r_token.kind = TOKEN_EOF;
				return OK;
			case '\n':
				r_line++;
				break;
			case '{':
				r_token.kind = TOKEN_BRACE_OPEN;
				return OK;
			case '}':
				r_token.kind = TOKEN_BRACE_CLOSE;
				return OK;
			case '[':
				r_token.kind = TOKEN_BRACKET_OPEN;
				return OK;
			case ']':
				r_token.kind = TOKEN_BRACKET_CLOSE;
				return OK;
			case '(':
				r_token.kind = TOKEN_PAREN_OPEN;
				return OK;
			case ')':
				r_token.kind = TOKEN_PAREN_CLOSE;
				return OK;
			case ':':
				r_token.kind = TOKEN_COLON;
				return OK;
			case ',':
				r_token.kind = TOKEN_COMMA;
				return OK;
			case '.':
				r_token.kind = TOKEN_PERIOD;
				return OK;
			case '=':
				r_token.kind = TOKEN_EQUAL;
				return OK;
			case ';': {
				while (true) {
					const char32_t ch = p_stream->get_char();
					if (p_stream->is_eof()) {
						r_token.kind = TOKEN_EOF;
						return OK;
					}
					if (ch == '\n') {
						r_line++;
						break;
					}
				}
			} break;
			case '#': {
				TokenBuffer<> color_str;
				color_str += '#';
				while (true) {
					const char32_t ch = p_stream->get_char();
					if (p_stream->is_eof()) {
						r_token.kind = TOKEN_EOF;
						return OK;
					}
					if (is_hex_digit(ch)) {
						color_str += ch;
					} else {
						p_stream->pushed_back = ch;
						break;
					}
				}
				r_token.value = Color::html(color_str.as_string());
				r_token.kind = TOKEN_COLOR;
				return OK;
			}
			case '&':
			case '@':
			case '"': {
				const bool is_name = cchar != '"';
				if (is_name) {
					const char32_t ch = p_stream->get_char();
					if (ch != '"') {
						return fail("Expected '\"' after '&'");
					}
				}

				// Characters gather in `chars` and become the string at the end;
				// one that String would replace goes through it at once, so that
				// its report comes at the same point.
				TokenBuffer<256> chars;
				String str;
				const auto append = [&](char32_t p_char) {
					if (likely((p_char != 0 && p_char < 0xd800) || (p_char >= 0xe000 && p_char < 0x110000))) {
						chars += p_char;
					} else {
						str += chars.as_string();
						chars.clear();
						str += p_char;
					}
				};
				char32_t prev = 0;
				while (true) {
					char32_t ch = p_stream->get_char();
					if (ch == 0) {
						return fail("Unterminated string");
					}
					if (ch == '"') {
						break;
					}
					if (ch != '\\') {
						if (prev) {
							return fail("Invalid UTF-16 sequence in string, unpaired lead surrogate");
						}
						if (ch == '\n') {
							r_line++;
						}
						append(ch);
						continue;
					}

					const char32_t next = p_stream->get_char();
					if (next == 0) {
						return fail("Unterminated string");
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
								const char32_t c = p_stream->get_char();
								if (c == 0) {
									return fail("Unterminated string");
								}
								if (!is_hex_digit(c)) {
									return fail("Malformed hex constant in string");
								}
								res = (res << 4) | char32_t(hex_digit_value(c));
							}
						} break;
						default:
							res = next;
							break;
					}

					if ((res & 0xfffffc00) == 0xd800) {
						if (prev == 0) {
							prev = res;
							continue;
						}
						return fail("Invalid UTF-16 sequence in string, unpaired lead surrogate");
					} else if ((res & 0xfffffc00) == 0xdc00) {
						if (prev == 0) {
							return fail("Invalid UTF-16 sequence in string, unpaired trail surrogate");
						}
						res = (prev - 0xd800) * 1024 + (res - 0xdc00) + 0x10000;
						prev = 0;
					} else if (prev) {
						return fail("Invalid UTF-16 sequence in string, unpaired lead surrogate");
					}
					if (!utf8 || res < 0x80 || res >= 0x110000) {
						append(res);
					} else {
						str += chars.as_string();
						chars.clear();
						append_string_char(str, res, utf8);
					}
				}
				if (prev) {
					return fail("Invalid UTF-16 sequence in string, unpaired lead surrogate");
				}
				if (str.is_empty()) {
					str = chars.as_string();
				} else {
					str += chars.as_string();
				}

				if (utf8) {
					const CharString bytes = str.ascii(true);
					str = String();
					str.append_utf8(bytes.get_data(), bytes.length());
				}
				if (is_name) {
					r_token.kind = TOKEN_STRING_NAME;
					r_token.value = StringName(str);
				} else {
					r_token.kind = TOKEN_STRING;
					r_token.value = str;
				}
				return OK;
			}
			default: {
				if (cchar <= 32) {
					break;
				}

				TokenBuffer<> token_text;
				if (cchar == '-') {
					token_text += '-';
					cchar = p_stream->get_char();
				}

				if (is_digit(cchar)) {
					enum {
						READING_INT,
						READING_DEC,
						READING_EXP,
						READING_DONE
					};
					int reading = READING_INT;
					char32_t c = cchar;
					bool exp_sign = false;
					bool exp_beg = false;
					bool is_float = false;

					while (true) {
						switch (reading) {
							case READING_INT: {
								if (is_digit(c)) {
									// Stays.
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
							case READING_DEC: {
								if (is_digit(c)) {
									// Stays.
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
						}

						if (reading == READING_DONE) {
							break;
						}
						token_text += c;
						c = p_stream->get_char();
					}

					p_stream->pushed_back = c;
					r_token.kind = TOKEN_NUMBER;
					if (is_float) {
						r_token.value = token_text.as_double();
					} else {
						r_token.value = token_text.as_int();
					}
					return OK;
				} else if (is_ascii_alphabet_char(cchar) || cchar == '_') {
					bool first = true;
					while (is_ascii_alphabet_char(cchar) || cchar == '_' || (!first && is_digit(cchar))) {
						token_text += cchar;
						cchar = p_stream->get_char();
						first = false;
					}
					p_stream->pushed_back = cchar;
					r_token.kind = TOKEN_IDENTIFIER;
					r_token.value = token_text.as_string();
					return OK;
				} else {
					return fail("Unexpected character");
				}
			}
		}
	}
}

// Values.

template <typename T>
Error VariantParser::_parse_construct(Stream *p_stream, Vector<T> &r_construct, int &r_line, String &r_err_str) {
	Token token;
	get_token(p_stream, token, r_line, r_err_str);
	if (token.kind != TOKEN_PAREN_OPEN) {
		r_err_str = "Expected '(' in constructor";
		return ERR_PARSE_ERROR;
	}

	bool first = true;
	while (true) {
		if (!first) {
			get_token(p_stream, token, r_line, r_err_str);
			if (token.kind == TOKEN_COMMA) {
				// Next element.
			} else if (token.kind == TOKEN_PAREN_CLOSE) {
				break;
			} else {
				r_err_str = "Expected ',' or ')' in constructor";
				return ERR_PARSE_ERROR;
			}
		}
		get_token(p_stream, token, r_line, r_err_str);

		if (first && token.kind == TOKEN_PAREN_CLOSE) {
			break;
		} else if (token.kind != TOKEN_NUMBER) {
			bool valid = false;
			if (token.kind == TOKEN_IDENTIFIER) {
				const double real = stor_fix(token.value);
				if (real != -1) {
					token.kind = TOKEN_NUMBER;
					token.value = real;
					valid = true;
				}
			}
			if (!valid) {
				r_err_str = "Expected float in constructor";
				return ERR_PARSE_ERROR;
			}
		}

		r_construct.push_back(convert_element<T>(token.value));
		first = false;
	}

	return OK;
}

Error VariantParser::_parse_byte_array(Stream *p_stream, Vector<uint8_t> &r_construct, int &r_line, String &r_err_str) {
	Token token;
	get_token(p_stream, token, r_line, r_err_str);
	if (token.kind != TOKEN_PAREN_OPEN) {
		r_err_str = "Expected '(' in constructor";
		return ERR_PARSE_ERROR;
	}

	get_token(p_stream, token, r_line, r_err_str);
	if (token.kind == TOKEN_STRING) {
		const CharString text = String(token.value).ascii(true);
		const int64_t room = int64_t(text.length() / 4) * 3 + 1;
		r_construct.resize(room);
		int64_t decoded = 0;
		if (!b64_decode(r_construct.ptrw(), room, text.get_data(), text.length(), decoded)) {
			r_err_str = "Invalid base64-encoded string";
			return ERR_PARSE_ERROR;
		}
		r_construct.resize(decoded);

		get_token(p_stream, token, r_line, r_err_str);
		if (token.kind != TOKEN_PAREN_CLOSE) {
			r_err_str = "Expected ')' in constructor";
			return ERR_PARSE_ERROR;
		}
	} else if (token.kind == TOKEN_NUMBER || token.kind == TOKEN_IDENTIFIER) {
		bool first = true;
		while (true) {
			if (!first) {
				get_token(p_stream, token, r_line, r_err_str);
				if (token.kind == TOKEN_COMMA) {
					// Next element.
				} else if (token.kind == TOKEN_PAREN_CLOSE) {
					break;
				} else {
					r_err_str = "Expected ',' or ')' in constructor";
					return ERR_PARSE_ERROR;
				}
				get_token(p_stream, token, r_line, r_err_str);
			}

			if (token.kind != TOKEN_NUMBER) {
				bool valid = false;
				if (token.kind == TOKEN_IDENTIFIER) {
					const double real = stor_fix(token.value);
					if (real != -1) {
						token.kind = TOKEN_NUMBER;
						token.value = real;
						valid = true;
					}
				}
				if (!valid) {
					r_err_str = "Expected number in constructor";
					return ERR_PARSE_ERROR;
				}
			}

			r_construct.push_back(convert_element<uint8_t>(token.value));
			first = false;
		}
	} else if (token.kind == TOKEN_PAREN_CLOSE) {
		// Empty.
	} else {
		r_err_str = "Expected base64 string, or list of numbers in constructor";
		return ERR_PARSE_ERROR;
	}

	return OK;
}

namespace {

// Dictionary keys read while one top-level value is parsed: a key met again
// shares the String of its first reading, so that a document with many
// dictionaries of the same shape does not hold a copy of every key in each.
struct KeyCache {
	static constexpr uint32_t SLOT_COUNT = 256;
	static constexpr int MAX_LENGTH = 64;
	uint32_t hashes[SLOT_COUNT] = {};
	String keys[SLOT_COUNT];
};

struct KeyCacheState {
	KeyCache *cache = nullptr;
	bool active = false;
};

thread_local KeyCacheState key_cache_state;

// Active from the outermost value of a parse on this thread; the cache
// itself is made when the first key needs it.
class KeyCacheScope {
	bool owner = false;

public:
	KeyCacheScope() {
		if (!key_cache_state.active) {
			key_cache_state.active = true;
			owner = true;
		}
	}
	~KeyCacheScope() {
		if (owner) {
			if (key_cache_state.cache) {
				memdelete(key_cache_state.cache);
				key_cache_state.cache = nullptr;
			}
			key_cache_state.active = false;
		}
	}
};

void share_key(Variant &r_key) {
	if (!key_cache_state.active || r_key.get_type() != Variant::STRING) {
		return;
	}
	String &key = *VariantInternal::get_string(&r_key);
	const int len = key.length();
	if (len == 0 || len > KeyCache::MAX_LENGTH) {
		return;
	}
	if (!key_cache_state.cache) {
		key_cache_state.cache = memnew(KeyCache);
	}
	KeyCache &cache = *key_cache_state.cache;
	uint32_t hash = key.hash();
	if (hash == 0) {
		hash = 1;
	}
	const uint32_t slot = (hash ^ (hash >> 15)) & (KeyCache::SLOT_COUNT - 1);
	if (cache.hashes[slot] == hash && cache.keys[slot] == key) {
		key = cache.keys[slot];
	} else {
		cache.hashes[slot] = hash;
		cache.keys[slot] = key;
	}
}

} // namespace

Error VariantParser::parse_value(Token &r_token, Variant &r_value, Stream *p_stream, int &r_line, String &r_err_str, ResourceParser *p_res_parser) {
	KeyCacheScope key_cache_scope;
	DepthGuard guard(p_stream->parse_depth);
	if (p_stream->parse_depth > MAX_PARSE_DEPTH) {
		r_err_str = "Value nested more than " + itos(MAX_PARSE_DEPTH) + " levels deep";
		return ERR_PARSE_ERROR;
	}
	return _parse_value(r_token, r_value, p_stream, r_line, r_err_str, p_res_parser);
}

namespace {

// Reads one side of a typed container from its type identifier.
struct ContainerSide {
	Variant::Type type = Variant::NIL;
	StringName class_name;
	Variant script;
	bool next_consumed = false;
};

} // namespace

static Error _parse_container_side(VariantParser::Token &r_token, VariantParser::Stream *p_stream, int &r_line, String &r_err_str, VariantParser::ResourceParser *p_res_parser, bool p_string_keyed, VariantParser::TokenKind p_next, ContainerSide &r_side) {
	const BuiltinTypeNames &names = builtin_types();
	const String ident = r_token.value;
	if (p_string_keyed) {
		if (const Variant::Type *t = names.by_string.getptr(ident)) {
			r_side.type = *t;
			return OK;
		}
	} else {
		if (const Variant::Type *t = names.by_name.getptr(StringName(ident))) {
			r_side.type = *t;
			return OK;
		}
	}

	if (ident == "Resource" || ident == "SubResource" || ident == "ExtResource") {
		Variant res;
		const Error err = VariantParser::parse_value(r_token, res, p_stream, r_line, r_err_str, p_res_parser);
		if (err) {
			if (r_token.value.get_type() == Variant::STRING && String(r_token.value) == "Resource" && err == ERR_PARSE_ERROR && r_err_str == "Expected '('" && r_token.kind == p_next) {
				r_err_str = String();
				r_side.type = Variant::OBJECT;
				r_side.class_name = "Resource";
				r_side.next_consumed = true;
				return OK;
			}
			return err;
		}
		Script *script = Object::cast_to<Script>(res.get_validated_object());
		if (script && script->is_valid()) {
			r_side.type = Variant::OBJECT;
			r_side.class_name = script->get_instance_base_type();
			r_side.script = res;
		}
		return OK;
	}

	if (ClassDB::class_exists(StringName(ident))) {
		r_side.type = Variant::OBJECT;
		r_side.class_name = StringName(ident);
	}
	return OK;
}

Error VariantParser::_parse_value(Token &r_token, Variant &r_value, Stream *p_stream, int &r_line, String &r_err_str, ResourceParser *p_res_parser) {
	if (r_token.kind == TOKEN_BRACE_OPEN) {
		Dictionary d;
		const Error err = _parse_dictionary(d, p_stream, r_line, r_err_str, p_res_parser);
		if (err) {
			return err;
		}
		r_value = d;
		return OK;
	} else if (r_token.kind == TOKEN_BRACKET_OPEN) {
		Array a;
		const Error err = _parse_array(a, p_stream, r_line, r_err_str, p_res_parser);
		if (err) {
			return err;
		}
		r_value = a;
		return OK;
	} else if (r_token.kind == TOKEN_NUMBER || r_token.kind == TOKEN_STRING || r_token.kind == TOKEN_STRING_NAME || r_token.kind == TOKEN_COLOR) {
		r_value = r_token.value;
		return OK;
	} else if (r_token.kind != TOKEN_IDENTIFIER) {
		r_err_str = "Expected value, got '" + String(tk_name[r_token.kind]) + "'";
		return ERR_PARSE_ERROR;
	}

	const String id = r_token.value;
	if (id == "Object" || id == "Resource" || id == "SubResource" || id == "ExtResource" || id == "Dictionary" || id == "Array") {
		return _parse_nested_form(id, r_token, r_value, p_stream, r_line, r_err_str, p_res_parser);
	}
	return _parse_plain_form(id, r_token, r_value, p_stream, r_line, r_err_str);
}

// Words, math constructors, packed arrays and the other forms that hold no
// nested values; kept apart so that the recursive path stays small on the stack.
_NO_INLINE_ Error VariantParser::_parse_plain_form(const String &id, Token &r_token, Variant &r_value, Stream *p_stream, int &r_line, String &r_err_str) {
	Token &token = r_token;

	auto expect = [&](TokenKind p_kind, const char *p_msg) -> bool {
		get_token(p_stream, token, r_line, r_err_str);
		if (token.kind != p_kind) {
			r_err_str = p_msg;
			return false;
		}
		return true;
	};

	if (id == "true") {
		r_value = true;
	} else if (id == "false") {
		r_value = false;
	} else if (id == "null" || id == "nil") {
		r_value = Variant();
	} else if (id == "inf") {
		r_value = std::numeric_limits<double>::infinity();
	} else if (id == "-inf" || id == "inf_neg") {
		r_value = -std::numeric_limits<double>::infinity();
	} else if (id == "nan") {
		r_value = std::numeric_limits<double>::quiet_NaN();
	} else if (id == "Vector2" || id == "Vector2i" || id == "Rect2" || id == "Rect2i" || id == "Vector3" || id == "Vector3i" || id == "Vector4" || id == "Vector4i" ||
			id == "Transform2D" || id == "Matrix32" || id == "Plane" || id == "Quaternion" || id == "Quat" || id == "AABB" || id == "Rect3" ||
			id == "Basis" || id == "Matrix3" || id == "Transform3D" || id == "Transform" || id == "Projection" || id == "Color") {
		const bool is_int = id == "Vector2i" || id == "Rect2i" || id == "Vector3i" || id == "Vector4i";
		Vector<real_t> f;
		Vector<int32_t> n;
		const Error err = is_int ? _parse_construct<int32_t>(p_stream, n, r_line, r_err_str) : _parse_construct<real_t>(p_stream, f, r_line, r_err_str);
		if (err) {
			return err;
		}
		int count;
		if (id == "Vector2" || id == "Vector2i") {
			count = 2;
		} else if (id == "Vector3" || id == "Vector3i") {
			count = 3;
		} else if (id == "Transform2D" || id == "Matrix32" || id == "AABB" || id == "Rect3") {
			count = 6;
		} else if (id == "Basis" || id == "Matrix3") {
			count = 9;
		} else if (id == "Transform3D" || id == "Transform") {
			count = 12;
		} else if (id == "Projection") {
			count = 16;
		} else {
			count = 4;
		}
		const int have = is_int ? n.size() : f.size();
		if (have != count) {
			r_err_str = "Expected " + itos(count) + " arguments for constructor";
			return ERR_PARSE_ERROR;
		}
		const real_t *a = f.ptr();
		const int32_t *b = n.ptr();
		if (id == "Vector2") {
			r_value = Vector2(a[0], a[1]);
		} else if (id == "Vector2i") {
			r_value = Vector2i(b[0], b[1]);
		} else if (id == "Rect2") {
			r_value = Rect2(Point2(a[0], a[1]), Size2(a[2], a[3]));
		} else if (id == "Rect2i") {
			r_value = Rect2i(Point2i(b[0], b[1]), Size2i(b[2], b[3]));
		} else if (id == "Vector3") {
			r_value = Vector3(a[0], a[1], a[2]);
		} else if (id == "Vector3i") {
			r_value = Vector3i(b[0], b[1], b[2]);
		} else if (id == "Vector4") {
			r_value = Vector4(a[0], a[1], a[2], a[3]);
		} else if (id == "Vector4i") {
			r_value = Vector4i(b[0], b[1], b[2], b[3]);
		} else if (id == "Transform2D" || id == "Matrix32") {
			Transform2D m;
			m.columns[0] = Vector2(a[0], a[1]);
			m.columns[1] = Vector2(a[2], a[3]);
			m.columns[2] = Vector2(a[4], a[5]);
			r_value = m;
		} else if (id == "Plane") {
			r_value = Plane(Vector3(a[0], a[1], a[2]), a[3]);
		} else if (id == "Quaternion" || id == "Quat") {
			Quaternion q;
			q.x = a[0];
			q.y = a[1];
			q.z = a[2];
			q.w = a[3];
			r_value = q;
		} else if (id == "AABB" || id == "Rect3") {
			r_value = AABB(Vector3(a[0], a[1], a[2]), Vector3(a[3], a[4], a[5]));
		} else if (id == "Basis" || id == "Matrix3" || id == "Transform3D" || id == "Transform") {
			Basis m;
			for (int i = 0; i < 3; i++) {
				m.rows[i] = Vector3(a[i * 3 + 0], a[i * 3 + 1], a[i * 3 + 2]);
			}
			if (count == 9) {
				r_value = m;
			} else {
				r_value = Transform3D(m, Vector3(a[9], a[10], a[11]));
			}
		} else if (id == "Projection") {
			Projection p;
			for (int i = 0; i < 4; i++) {
				p.columns[i] = Vector4(a[i * 4 + 0], a[i * 4 + 1], a[i * 4 + 2], a[i * 4 + 3]);
			}
			r_value = p;
		} else { // Color.
			r_value = Color(a[0], a[1], a[2], a[3]);
		}
	} else if (id == "NodePath") {
		if (!expect(TOKEN_PAREN_OPEN, "Expected '('")) {
			return ERR_PARSE_ERROR;
		}
		if (!expect(TOKEN_STRING, "Expected string as argument for NodePath()")) {
			return ERR_PARSE_ERROR;
		}
		r_value = NodePath(String(token.value));
		if (!expect(TOKEN_PAREN_CLOSE, "Expected ')'")) {
			return ERR_PARSE_ERROR;
		}
	} else if (id == "RID") {
		if (!expect(TOKEN_PAREN_OPEN, "Expected '('")) {
			return ERR_PARSE_ERROR;
		}
		get_token(p_stream, token, r_line, r_err_str);
		if (token.kind == TOKEN_PAREN_CLOSE) {
			r_value = RID();
		} else if (token.kind == TOKEN_NUMBER) {
			r_value = RID::from_uint64(token.value.operator uint64_t());
			if (!expect(TOKEN_PAREN_CLOSE, "Expected ')'")) {
				return ERR_PARSE_ERROR;
			}
		} else {
			r_err_str = "Expected number as argument or ')'";
			return ERR_PARSE_ERROR;
		}
	} else if (id == "Signal" || id == "Callable") {
		if (!expect(TOKEN_PAREN_OPEN, "Expected '('")) {
			return ERR_PARSE_ERROR;
		}
		if (id == "Signal") {
			r_value = Signal();
		} else {
			r_value = Callable();
		}
		if (!expect(TOKEN_PAREN_CLOSE, "Expected ')'")) {
			return ERR_PARSE_ERROR;
		}
	} else if (id == "PackedByteArray" || id == "PoolByteArray" || id == "ByteArray") {
		Vector<uint8_t> args;
		const Error err = _parse_byte_array(p_stream, args, r_line, r_err_str);
		if (err) {
			return err;
		}
		r_value = args;
	} else if (id == "PackedInt32Array" || id == "PackedIntArray" || id == "PoolIntArray" || id == "IntArray") {
		Vector<int32_t> args;
		const Error err = _parse_construct<int32_t>(p_stream, args, r_line, r_err_str);
		if (err) {
			return err;
		}
		r_value = args;
	} else if (id == "PackedInt64Array") {
		Vector<int64_t> args;
		const Error err = _parse_construct<int64_t>(p_stream, args, r_line, r_err_str);
		if (err) {
			return err;
		}
		r_value = args;
	} else if (id == "PackedFloat32Array" || id == "PackedRealArray" || id == "PoolRealArray" || id == "FloatArray") {
		Vector<real_t> args;
		const Error err = _parse_construct<real_t>(p_stream, args, r_line, r_err_str);
		if (err) {
			return err;
		}
		Vector<float> out;
		out.resize(args.size());
		for (int i = 0; i < args.size(); i++) {
			out.write[i] = float(args[i]);
		}
		r_value = out;
	} else if (id == "PackedFloat64Array") {
		Vector<double> args;
		const Error err = _parse_construct<double>(p_stream, args, r_line, r_err_str);
		if (err) {
			return err;
		}
		r_value = args;
	} else if (id == "PackedStringArray" || id == "PoolStringArray" || id == "StringArray") {
		if (!expect(TOKEN_PAREN_OPEN, "Expected '('")) {
			return ERR_PARSE_ERROR;
		}
		Vector<String> cs;
		bool first = true;
		while (true) {
			if (!first) {
				get_token(p_stream, token, r_line, r_err_str);
				if (token.kind == TOKEN_COMMA) {
					// Next element.
				} else if (token.kind == TOKEN_PAREN_CLOSE) {
					break;
				} else {
					r_err_str = "Expected ',' or ')'";
					return ERR_PARSE_ERROR;
				}
			}
			get_token(p_stream, token, r_line, r_err_str);
			if (token.kind == TOKEN_PAREN_CLOSE) {
				break;
			} else if (token.kind != TOKEN_STRING) {
				r_err_str = "Expected string";
				return ERR_PARSE_ERROR;
			}
			first = false;
			cs.push_back(token.value);
		}
		r_value = cs;
	} else if (id == "PackedVector2Array" || id == "PoolVector2Array" || id == "Vector2Array") {
		Vector<real_t> args;
		const Error err = _parse_construct<real_t>(p_stream, args, r_line, r_err_str);
		if (err) {
			return err;
		}
		Vector<Vector2> arr;
		const int len = args.size() / 2;
		arr.resize(len);
		for (int i = 0; i < len; i++) {
			arr.write[i] = Vector2(args[i * 2 + 0], args[i * 2 + 1]);
		}
		r_value = arr;
	} else if (id == "PackedVector3Array" || id == "PoolVector3Array" || id == "Vector3Array") {
		Vector<real_t> args;
		const Error err = _parse_construct<real_t>(p_stream, args, r_line, r_err_str);
		if (err) {
			return err;
		}
		Vector<Vector3> arr;
		const int len = args.size() / 3;
		arr.resize(len);
		for (int i = 0; i < len; i++) {
			arr.write[i] = Vector3(args[i * 3 + 0], args[i * 3 + 1], args[i * 3 + 2]);
		}
		r_value = arr;
	} else if (id == "PackedVector4Array" || id == "PoolVector4Array" || id == "Vector4Array") {
		Vector<real_t> args;
		const Error err = _parse_construct<real_t>(p_stream, args, r_line, r_err_str);
		if (err) {
			return err;
		}
		Vector<Vector4> arr;
		const int len = args.size() / 4;
		arr.resize(len);
		for (int i = 0; i < len; i++) {
			arr.write[i] = Vector4(args[i * 4 + 0], args[i * 4 + 1], args[i * 4 + 2], args[i * 4 + 3]);
		}
		r_value = arr;
	} else if (id == "PackedColorArray" || id == "PoolColorArray" || id == "ColorArray") {
		Vector<real_t> args;
		const Error err = _parse_construct<real_t>(p_stream, args, r_line, r_err_str);
		if (err) {
			return err;
		}
		Vector<Color> arr;
		const int len = args.size() / 4;
		arr.resize(len);
		for (int i = 0; i < len; i++) {
			arr.write[i] = Color(args[i * 4 + 0], args[i * 4 + 1], args[i * 4 + 2], args[i * 4 + 3]);
		}
		r_value = arr;
	} else {
		r_err_str = "Unexpected identifier '" + id + "'";
		return ERR_PARSE_ERROR;
	}

	return OK;
}

// Objects, resources and typed containers.
_NO_INLINE_ Error VariantParser::_parse_nested_form(const String &id, Token &r_token, Variant &r_value, Stream *p_stream, int &r_line, String &r_err_str, ResourceParser *p_res_parser) {
	Token &token = r_token;

	auto expect = [&](TokenKind p_kind, const char *p_msg) -> bool {
		get_token(p_stream, token, r_line, r_err_str);
		if (token.kind != p_kind) {
			r_err_str = p_msg;
			return false;
		}
		return true;
	};

	if (id == "Object") {
		if (!expect(TOKEN_PAREN_OPEN, "Expected '('")) {
			return ERR_PARSE_ERROR;
		}
		if (!p_stream->allow_objects && !p_stream->object_class_allowed) {
			r_err_str = "Object() is not allowed in this text";
			return ERR_PARSE_ERROR;
		}
		if (!expect(TOKEN_IDENTIFIER, "Expected identifier with type of object")) {
			return ERR_PARSE_ERROR;
		}
		const String type = token.value;
		if (!p_stream->allow_objects && !p_stream->object_class_allowed(type)) {
			r_err_str = "Object() of type '" + type + "' is not allowed in this text";
			return ERR_PARSE_ERROR;
		}
		Object *obj = ClassDB::instantiate(StringName(type));
		if (!obj) {
			r_err_str = "Can't instantiate Object() of type '" + type + "'";
			return ERR_PARSE_ERROR;
		}
		Ref<RefCounted> ref;
		if (RefCounted *rc = Object::cast_to<RefCounted>(obj)) {
			ref = Ref<RefCounted>(rc);
		}
		// A plain object that is not handed out is freed on failure.
		auto drop = [&](Error p_err) {
			if (ref.is_null()) {
				memdelete(obj);
			}
			return p_err;
		};

		if (!expect(TOKEN_COMMA, "Expected ',' after object type")) {
			return drop(ERR_PARSE_ERROR);
		}

		bool at_key = true;
		bool need_comma = false;
		String key;
		while (true) {
			if (p_stream->is_eof()) {
				r_err_str = "Unexpected EOF while parsing Object()";
				return drop(ERR_FILE_CORRUPT);
			}
			if (at_key) {
				const Error err = get_token(p_stream, token, r_line, r_err_str);
				if (err != OK) {
					return drop(err);
				}
				if (token.kind == TOKEN_PAREN_CLOSE) {
					if (ref.is_valid()) {
						r_value = Variant(ref.ptr());
					} else {
						r_value = Variant(obj);
					}
					return OK;
				}
				if (need_comma) {
					if (token.kind != TOKEN_COMMA) {
						r_err_str = "Expected '}' or ','";
						return drop(ERR_PARSE_ERROR);
					}
					need_comma = false;
					continue;
				}
				if (token.kind != TOKEN_STRING) {
					r_err_str = "Expected property name as string";
					return drop(ERR_PARSE_ERROR);
				}
				key = token.value;
				const Error err2 = get_token(p_stream, token, r_line, r_err_str);
				if (err2 != OK) {
					return drop(err2);
				}
				if (token.kind != TOKEN_COLON) {
					r_err_str = "Expected ':'";
					return drop(ERR_PARSE_ERROR);
				}
				at_key = false;
			} else {
				Error err = get_token(p_stream, token, r_line, r_err_str);
				if (err != OK) {
					return drop(err);
				}
				Variant v;
				err = parse_value(token, v, p_stream, r_line, r_err_str, p_res_parser);
				if (err) {
					return drop(err);
				}
				obj->set(StringName(key), v);
				need_comma = true;
				at_key = true;
			}
		}
	} else if (id == "Resource" || id == "SubResource" || id == "ExtResource") {
		if (!expect(TOKEN_PAREN_OPEN, "Expected '('")) {
			return ERR_PARSE_ERROR;
		}

		if (p_res_parser && id == "Resource" && p_res_parser->resource_func) {
			Ref<Resource> res;
			const Error err = p_res_parser->resource_func(p_res_parser->user_data, p_stream, res, r_line, r_err_str);
			if (err) {
				return err;
			}
			r_value = Variant(res.ptr());
		} else if (p_res_parser && id == "ExtResource" && p_res_parser->ext_resource_func) {
			Ref<Resource> res;
			const Error err = p_res_parser->ext_resource_func(p_res_parser->user_data, p_stream, res, r_line, r_err_str);
			if (err) {
				// Missing external resources leave an empty reference.
				if (err != ERR_FILE_NOT_FOUND && err != ERR_CANT_OPEN && err != ERR_FILE_CANT_OPEN) {
					return err;
				}
			}
			r_value = Variant(res.ptr());
		} else if (p_res_parser && id == "SubResource" && p_res_parser->sub_resource_func) {
			Ref<Resource> res;
			const Error err = p_res_parser->sub_resource_func(p_res_parser->user_data, p_stream, res, r_line, r_err_str);
			if (err) {
				return err;
			}
			r_value = Variant(res.ptr());
		} else {
			if (!p_stream->allow_objects) {
				r_err_str = id + "() is not allowed in this text";
				return ERR_PARSE_ERROR;
			}
			if (!expect(TOKEN_STRING, "Expected string as argument for Resource()")) {
				return ERR_PARSE_ERROR;
			}
			String path = token.value;
			String uid_string;

			get_token(p_stream, token, r_line, r_err_str);

			if (path.begins_with("uid://")) {
				uid_string = path;
				path = "";
			}
			if (token.kind == TOKEN_COMMA) {
				if (!expect(TOKEN_STRING, "Expected string in Resource reference")) {
					return ERR_PARSE_ERROR;
				}
				const String extra = token.value;
				if (extra.begins_with("uid://")) {
					if (uid_string.is_empty()) {
						uid_string = extra;
					} else {
						r_err_str = "Two uid:// paths in one Resource reference";
						return ERR_PARSE_ERROR;
					}
				} else {
					if (path.is_empty()) {
						path = extra;
					} else {
						r_err_str = "Two non-uid paths in one Resource reference";
						return ERR_PARSE_ERROR;
					}
				}
				get_token(p_stream, token, r_line, r_err_str);
			}

			Ref<Resource> res;
			if (!uid_string.is_empty() && resource_uid_path_func && resource_load_func) {
				const String uid_path = resource_uid_path_func(uid_string);
				if (!uid_path.is_empty()) {
					res = resource_load_func(uid_path);
				}
			}
			if (res.is_null() && !path.is_empty()) {
				if (!p_stream->allow_paths_outside_project && !is_project_path(path)) {
					r_err_str = "Resource path outside the project: " + path;
					return ERR_PARSE_ERROR;
				}
				if (resource_load_func) {
					res = resource_load_func(path);
				}
			}
			if (res.is_null()) {
				r_err_str = "Can't load resource at path: " + path + " with uid: " + uid_string;
				return ERR_PARSE_ERROR;
			}
			if (token.kind != TOKEN_PAREN_CLOSE) {
				r_err_str = "Expected ')'";
				return ERR_PARSE_ERROR;
			}
			r_value = Variant(res.ptr());
		}
	} else if (id == "Dictionary") {
		if (!expect(TOKEN_BRACKET_OPEN, "Expected '['")) {
			return ERR_PARSE_ERROR;
		}
		if (!expect(TOKEN_IDENTIFIER, "Expected type identifier for key")) {
			return ERR_PARSE_ERROR;
		}
		ContainerSide key_side;
		Error err = _parse_container_side(token, p_stream, r_line, r_err_str, p_res_parser, false, TOKEN_COMMA, key_side);
		if (err) {
			return err;
		}
		if (!key_side.next_consumed && !expect(TOKEN_COMMA, "Expected ',' after key type")) {
			return ERR_PARSE_ERROR;
		}
		if (!expect(TOKEN_IDENTIFIER, "Expected type identifier for value")) {
			return ERR_PARSE_ERROR;
		}
		ContainerSide value_side;
		err = _parse_container_side(token, p_stream, r_line, r_err_str, p_res_parser, false, TOKEN_BRACKET_CLOSE, value_side);
		if (err) {
			return err;
		}
		Dictionary dict;
		if (key_side.type != Variant::NIL || value_side.type != Variant::NIL) {
			dict.set_typed(key_side.type, key_side.class_name, key_side.script, value_side.type, value_side.class_name, value_side.script);
		}
		if (!value_side.next_consumed && !expect(TOKEN_BRACKET_CLOSE, "Expected ']'")) {
			return ERR_PARSE_ERROR;
		}
		if (!expect(TOKEN_PAREN_OPEN, "Expected '('")) {
			return ERR_PARSE_ERROR;
		}
		if (!expect(TOKEN_BRACE_OPEN, "Expected '{'")) {
			return ERR_PARSE_ERROR;
		}
		Dictionary values;
		err = _parse_dictionary(values, p_stream, r_line, r_err_str, p_res_parser);
		if (err) {
			return err;
		}
		if (!expect(TOKEN_PAREN_CLOSE, "Expected ')'")) {
			return ERR_PARSE_ERROR;
		}
		dict.assign(values);
		r_value = dict;
	} else if (id == "Array") {
		if (!expect(TOKEN_BRACKET_OPEN, "Expected '['")) {
			return ERR_PARSE_ERROR;
		}
		if (!expect(TOKEN_IDENTIFIER, "Expected type identifier")) {
			return ERR_PARSE_ERROR;
		}
		ContainerSide side;
		Error err = _parse_container_side(token, p_stream, r_line, r_err_str, p_res_parser, true, TOKEN_BRACKET_CLOSE, side);
		if (err) {
			return err;
		}
		Array array;
		if (side.type != Variant::NIL) {
			array.set_typed(side.type, side.class_name, side.script);
		}
		if (!side.next_consumed && !expect(TOKEN_BRACKET_CLOSE, "Expected ']'")) {
			return ERR_PARSE_ERROR;
		}
		if (!expect(TOKEN_PAREN_OPEN, "Expected '('")) {
			return ERR_PARSE_ERROR;
		}
		if (!expect(TOKEN_BRACKET_OPEN, "Expected '['")) {
			return ERR_PARSE_ERROR;
		}
		Array values;
		err = _parse_array(values, p_stream, r_line, r_err_str, p_res_parser);
		if (err) {
			return err;
		}
		if (!expect(TOKEN_PAREN_CLOSE, "Expected ')'")) {
			return ERR_PARSE_ERROR;
		}
		array.assign(values);
		r_value = array;
	}

	return OK;
}

Error VariantParser::_parse_array(Array &r_array, Stream *p_stream, int &r_line, String &r_err_str, ResourceParser *p_res_parser) {
	Token token;
	bool need_comma = false;

	while (true) {
		if (p_stream->is_eof()) {
			r_err_str = "Unexpected EOF while parsing array";
			return ERR_FILE_CORRUPT;
		}

		Error err = get_token(p_stream, token, r_line, r_err_str);
		if (err != OK) {
			return err;
		}

		if (token.kind == TOKEN_BRACKET_CLOSE) {
			return OK;
		}

		if (need_comma) {
			if (token.kind != TOKEN_COMMA) {
				r_err_str = "Expected ','";
				return ERR_PARSE_ERROR;
			}
			need_comma = false;
			continue;
		}

		Variant v;
		err = parse_value(token, v, p_stream, r_line, r_err_str, p_res_parser);
		if (err) {
			return err;
		}

		r_array.push_back(v);
		need_comma = true;
	}
}

Error VariantParser::_parse_dictionary(Dictionary &r_dict, Stream *p_stream, int &r_line, String &r_err_str, ResourceParser *p_res_parser) {
	bool at_key = true;
	Variant key;
	Token token;
	bool need_comma = false;

	while (true) {
		if (p_stream->is_eof()) {
			r_err_str = "Unexpected EOF while parsing dictionary";
			return ERR_FILE_CORRUPT;
		}

		if (at_key) {
			Error err = get_token(p_stream, token, r_line, r_err_str);
			if (err != OK) {
				return err;
			}

			if (token.kind == TOKEN_BRACE_CLOSE) {
				return OK;
			}

			if (need_comma) {
				if (token.kind != TOKEN_COMMA) {
					r_err_str = "Expected '}' or ','";
					return ERR_PARSE_ERROR;
				}
				need_comma = false;
				continue;
			}

			key = Variant();
			err = parse_value(token, key, p_stream, r_line, r_err_str, p_res_parser);
			if (err) {
				return err;
			}
			share_key(key);

			err = get_token(p_stream, token, r_line, r_err_str);
			if (err != OK) {
				return err;
			}
			if (token.kind != TOKEN_COLON) {
				r_err_str = "Expected ':'";
				return ERR_PARSE_ERROR;
			}
			at_key = false;
		} else {
			Error err = get_token(p_stream, token, r_line, r_err_str);
			if (err != OK) {
				return err;
			}

			Variant v;
			err = parse_value(token, v, p_stream, r_line, r_err_str, p_res_parser);
			if (err && err != ERR_FILE_MISSING_DEPENDENCIES) {
				return err;
			}
			r_dict[key] = v;
			need_comma = true;
			at_key = true;
		}
	}
}

// Tags and assignments.

Error VariantParser::_parse_tag(Token &r_token, Stream *p_stream, int &r_line, String &r_err_str, Tag &r_tag, ResourceParser *p_res_parser, bool p_simple_tag) {
	r_tag.fields.clear();

	if (r_token.kind != TOKEN_BRACKET_OPEN) {
		r_err_str = "Expected '['";
		return ERR_PARSE_ERROR;
	}

	if (p_simple_tag) {
		r_tag.name = "";
		r_tag.fields.clear();
		bool escaping = false;
		String raw;

		while (true) {
			const char32_t c = p_stream->get_char();
			if (p_stream->is_eof()) {
				r_err_str = "Unexpected EOF while parsing simple tag";
				return ERR_PARSE_ERROR;
			}
			if (c == ']') {
				if (escaping) {
					escaping = false;
				} else {
					break;
				}
			} else {
				escaping = c == '\\';
			}
			raw += c;
		}

		if (p_stream->is_utf8()) {
			const CharString bytes = raw.ascii(true);
			r_tag.name = String();
			r_tag.name.append_utf8(bytes.get_data(), bytes.length());
		} else {
			r_tag.name = raw;
		}
		r_tag.name = r_tag.name.strip_edges();
		return OK;
	}

	get_token(p_stream, r_token, r_line, r_err_str);
	if (r_token.kind != TOKEN_IDENTIFIER) {
		r_err_str = "Expected identifier (tag name)";
		return ERR_PARSE_ERROR;
	}

	r_tag.name = r_token.value;
	bool parsing_tag = true;

	while (true) {
		if (p_stream->is_eof()) {
			r_err_str = "Unexpected EOF while parsing tag '" + r_tag.name + "'";
			return ERR_FILE_CORRUPT;
		}

		get_token(p_stream, r_token, r_line, r_err_str);
		if (r_token.kind == TOKEN_BRACKET_CLOSE) {
			break;
		}

		if (parsing_tag && r_token.kind == TOKEN_PERIOD) {
			r_tag.name += ".";
			get_token(p_stream, r_token, r_line, r_err_str);
		} else if (parsing_tag && r_token.kind == TOKEN_COLON) {
			r_tag.name += ":";
			get_token(p_stream, r_token, r_line, r_err_str);
		} else {
			parsing_tag = false;
		}

		if (r_token.kind != TOKEN_IDENTIFIER) {
			r_err_str = "Expected identifier";
			return ERR_PARSE_ERROR;
		}

		const String id = r_token.value;

		if (parsing_tag) {
			r_tag.name += id;
			continue;
		}

		get_token(p_stream, r_token, r_line, r_err_str);
		if (r_token.kind != TOKEN_EQUAL) {
			r_err_str = "Expected '=' after identifier";
			return ERR_PARSE_ERROR;
		}

		get_token(p_stream, r_token, r_line, r_err_str);
		Variant value;
		const Error err = parse_value(r_token, value, p_stream, r_line, r_err_str, p_res_parser);
		if (err) {
			return err;
		}

		r_tag.fields[id] = value;
	}

	return OK;
}

Error VariantParser::parse_tag(Stream *p_stream, int &r_line, String &r_err_str, Tag &r_tag, ResourceParser *p_res_parser, bool p_simple_tag) {
	Token token;
	get_token(p_stream, token, r_line, r_err_str);

	if (token.kind == TOKEN_EOF) {
		return ERR_FILE_EOF;
	}

	if (token.kind != TOKEN_BRACKET_OPEN) {
		r_err_str = "Expected '['";
		return ERR_PARSE_ERROR;
	}

	return _parse_tag(token, p_stream, r_line, r_err_str, r_tag, p_res_parser, p_simple_tag);
}

Error VariantParser::parse_tag_assign_eof(Stream *p_stream, int &r_line, String &r_err_str, Tag &r_tag, String &r_assign, Variant &r_value, ResourceParser *p_res_parser, bool p_simple_tag) {
	r_assign = "";
	String what;

	while (true) {
		char32_t c;
		if (p_stream->pushed_back) {
			c = p_stream->pushed_back;
			p_stream->pushed_back = 0;
		} else {
			c = p_stream->get_char();
		}

		if (p_stream->is_eof()) {
			return ERR_FILE_EOF;
		}

		if (c == ';') {
			while (true) {
				const char32_t ch = p_stream->get_char();
				if (p_stream->is_eof()) {
					return ERR_FILE_EOF;
				}
				if (ch == '\n') {
					r_line++;
					break;
				}
			}
			continue;
		}

		if (c == '[' && what.is_empty()) {
			p_stream->pushed_back = '[';
			return parse_tag(p_stream, r_line, r_err_str, r_tag, p_res_parser, p_simple_tag);
		}

		if (c > 32) {
			if (c == '"') {
				p_stream->pushed_back = '"';
				Token tk;
				const Error err = get_token(p_stream, tk, r_line, r_err_str);
				if (err) {
					return err;
				}
				if (tk.kind != TOKEN_STRING) {
					r_err_str = "Error reading quoted string";
					return ERR_INVALID_DATA;
				}
				what = tk.value;
			} else if (c != '=') {
				what += c;
			} else {
				r_assign = what;
				Token token;
				get_token(p_stream, token, r_line, r_err_str);
				return parse_value(token, r_value, p_stream, r_line, r_err_str, p_res_parser);
			}
		} else if (c == '\n') {
			r_line++;
		}
	}
}

Error VariantParser::_parse_enginecfg(Stream *p_stream, Vector<String> &r_strings, int &r_line, String &r_err_str) {
	Token token;
	get_token(p_stream, token, r_line, r_err_str);
	if (token.kind != TOKEN_PAREN_OPEN) {
		r_err_str = "Expected '(' in old-style project.vorel construct";
		return ERR_PARSE_ERROR;
	}

	String accum;

	while (true) {
		const char32_t c = p_stream->get_char();

		if (p_stream->is_eof()) {
			r_err_str = "Unexpected EOF while parsing old-style project.vorel construct";
			return ERR_PARSE_ERROR;
		}

		if (c == ',') {
			r_strings.push_back(accum.strip_edges());
			accum = String();
		} else if (c == ')') {
			r_strings.push_back(accum.strip_edges());
			return OK;
		} else if (c == '\n') {
			r_line++;
		} else {
			accum += c;
		}
	}
}

Error VariantParser::parse(Stream *p_stream, Variant &r_ret, String &r_err_str, int &r_line, ResourceParser *p_res_parser) {
	Token token;
	const Error err = get_token(p_stream, token, r_line, r_err_str);
	if (err) {
		return err;
	}

	if (token.kind == TOKEN_EOF) {
		return ERR_FILE_EOF;
	}

	return parse_value(token, r_ret, p_stream, r_line, r_err_str, p_res_parser);
}

// Writer.

VariantWriter::UIDTextFunc VariantWriter::resource_uid_text_func = nullptr;

static String rtos_fix(double p_value, bool p_compat) {
	if (p_value == 0.0) {
		return "0";
	}
	if (p_compat && std::isinf(p_value) && p_value < 0) {
		return "inf_neg";
	}
	if (double(float(p_value)) == p_value) {
		return String::num_scientific(float(p_value));
	}
	return String::num_scientific(p_value);
}

// The digits and layout of String::num_scientific: shortest round-trip
// digits, plain for decimal exponents -4..15, else d.ddde+XX.
template <typename T>
static int num_scientific_chars(T p_num, char *p_out) {
	int w = 0;
	if (std::signbit(p_num)) {
		p_out[w++] = '-';
		p_num = -p_num;
	}
	if (p_num == 0) {
		p_out[w++] = '0';
		return w;
	}
	char buf[64];
	const std::to_chars_result res = std::to_chars(buf, buf + sizeof(buf), p_num, std::chars_format::scientific);
	char digits[40];
	int k = 0;
	const char *c = buf;
	for (; c < res.ptr && *c != 'e'; c++) {
		if (*c >= '0' && *c <= '9') {
			digits[k++] = *c;
		}
	}
	int exponent = 0;
	if (c < res.ptr && *c == 'e') {
		c++;
		const bool negative = *c == '-';
		if (*c == '-' || *c == '+') {
			c++;
		}
		for (; c < res.ptr && *c >= '0' && *c <= '9'; c++) {
			exponent = exponent * 10 + (*c - '0');
		}
		if (negative) {
			exponent = -exponent;
		}
	}
	while (k > 1 && digits[k - 1] == '0') {
		k--;
	}
	const int n = exponent + 1;

	if (k <= n && n <= 15) {
		for (int i = 0; i < k; i++) {
			p_out[w++] = digits[i];
		}
		for (int i = k; i < n; i++) {
			p_out[w++] = '0';
		}
	} else if (0 < n && n <= 15) {
		for (int i = 0; i < k; i++) {
			if (i == n) {
				p_out[w++] = '.';
			}
			p_out[w++] = digits[i];
		}
	} else if (-4 < n && n <= 0) {
		p_out[w++] = '0';
		p_out[w++] = '.';
		for (int i = 0; i < -n; i++) {
			p_out[w++] = '0';
		}
		for (int i = 0; i < k; i++) {
			p_out[w++] = digits[i];
		}
	} else {
		p_out[w++] = digits[0];
		if (k > 1) {
			p_out[w++] = '.';
			for (int i = 1; i < k; i++) {
				p_out[w++] = digits[i];
			}
		}
		p_out[w++] = 'e';
		int e = n - 1;
		if (e < 0) {
			p_out[w++] = '-';
			e = -e;
		} else {
			p_out[w++] = '+';
		}
		if (e >= 100) {
			p_out[w++] = char('0' + e / 100);
		}
		p_out[w++] = char('0' + (e / 10) % 10);
		p_out[w++] = char('0' + e % 10);
	}
	return w;
}

// rtos_fix into a character buffer of at least 64 chars; returns the count.
static int rtos_fix_chars(double p_value, bool p_compat, char *p_out) {
	const char *special = nullptr;
	if (p_value == 0.0) {
		special = "0";
	} else if (std::isnan(p_value)) {
		special = "nan";
	} else if (std::isinf(p_value)) {
		special = p_value > 0 ? "inf" : (p_compat ? "inf_neg" : "-inf");
	}
	if (special) {
		const int n = int(strlen(special));
		memcpy(p_out, special, size_t(n));
		return n;
	}
	if (double(float(p_value)) == p_value) {
		return num_scientific_chars(float(p_value), p_out);
	}
	return num_scientific_chars(p_value, p_out);
}

static String encode_resource_reference(const String &p_path) {
	const String uid = VariantWriter::resource_uid_text_func ? VariantWriter::resource_uid_text_func(p_path) : String();
	if (uid.is_empty()) {
		return "Resource(\"" + p_path.c_escape_multiline() + "\")";
	}
	return "Resource(\"" + uid + "\", \"" + p_path.c_escape_multiline() + "\")";
}

static Error _write_to_str(void *p_user_data, const String &p_string) {
	String *str = static_cast<String *>(p_user_data);
	*str += p_string;
	return OK;
}

namespace {

// The text of one write. Pieces gather in one buffer and reach the store
// callback in large runs; when the callback only appends to a string, the
// whole text is handed over at once.
class WriterOutput {
	static constexpr int64_t FLUSH_SIZE = 1 << 16;

	VariantWriter::StoreStringCallback store;
	void *store_ud;
	const bool whole;
	TextOutput text;

	_FORCE_INLINE_ void _wrote() {
		if (unlikely(!whole && text.length() >= FLUSH_SIZE)) {
			flush();
		}
	}

public:
	WriterOutput(VariantWriter::StoreStringCallback p_store, void *p_store_ud) :
			store(p_store), store_ud(p_store_ud), whole(p_store == _write_to_str) {}

	void put(char32_t p_char) {
		text.put(p_char);
		_wrote();
	}
	void put_ascii(const char *p_chars, int64_t p_count) {
		text.put_ascii(p_chars, p_count);
		_wrote();
	}
	void put_ascii(const char *p_chars) { put_ascii(p_chars, int64_t(strlen(p_chars))); }
	void put_string(const String &p_text) {
		text.put_string(p_text);
		_wrote();
	}
	// Between double quotes, with backslashes and double quotes escaped.
	void put_quoted_multiline(const String &p_text) {
		const char32_t *src = p_text.get_data();
		const int64_t count = p_text.length();
		// Each character becomes at most two.
		char32_t *dst = text.reserve(count * 2 + 2);
		int64_t w = 0;
		dst[w++] = '"';
		for (int64_t i = 0; i < count; i++) {
			const char32_t c = src[i];
			if (c == '\\' || c == '"') {
				dst[w++] = '\\';
			}
			dst[w++] = c;
		}
		dst[w++] = '"';
		text.advance(w);
		_wrote();
	}

	void flush() {
		if (text.length() == 0) {
			return;
		}
		store(store_ud, text.finish());
	}
};

// Asks for the heap data of a value ahead of its writing; the containers
// are scattered blocks, and overlapping their fetches saves waiting on each.
_FORCE_INLINE_ void prefetch_value(const Variant &p_value) {
	switch (p_value.get_type()) {
		case Variant::STRING:
			__builtin_prefetch(VariantInternal::get_string(&p_value)->get_data());
			break;
		case Variant::ARRAY:
		case Variant::DICTIONARY:
			// Both hold a single pointer to their shared data.
			static_assert(sizeof(Array) == sizeof(void *) && sizeof(Dictionary) == sizeof(void *));
			__builtin_prefetch(*reinterpret_cast<void *const *>(VariantInternal::get_array(&p_value)));
			break;
		default:
			break;
	}
}

struct Writer {
	WriterOutput *out;
	VariantWriter::EncodeResourceCallback encode;
	void *encode_ud;
	bool compat;

	void put(const String &p_text) const { out->put_string(p_text); }
	void put(const char *p_text) const { out->put_ascii(p_text); }

	String num(double p_value) const { return rtos_fix(p_value, compat); }

	void put_num(double p_value) const {
		char buf[64];
		out->put_ascii(buf, rtos_fix_chars(p_value, compat, buf));
	}

	void put_int(int64_t p_value) const {
		char buf[24];
		const std::to_chars_result res = std::to_chars(buf, buf + sizeof(buf), p_value);
		out->put_ascii(buf, res.ptr - buf);
	}

	template <typename... T>
	void nums(const char *p_head, T... p_values) const {
		out->put_ascii(p_head);
		out->put('(');
		bool first = true;
		for (double v : { double(p_values)... }) {
			if (!first) {
				out->put_ascii(", ", 2);
			}
			first = false;
			put_num(v);
		}
		out->put(')');
	}

	template <typename... T>
	void ints(const char *p_head, T... p_values) const {
		out->put_ascii(p_head);
		out->put('(');
		bool first = true;
		for (int64_t v : { int64_t(p_values)... }) {
			if (!first) {
				out->put_ascii(", ", 2);
			}
			first = false;
			put_int(v);
		}
		out->put(')');
	}

	void type_text(uint32_t p_builtin, const StringName &p_class_name, const Variant &p_script, const char *p_fail_msg, bool p_variant_when_untyped) const {
		Script *script = Object::cast_to<Script>(p_script.get_validated_object());
		if (script) {
			String text;
			if (encode) {
				text = encode(encode_ud, Ref<Resource>(script));
			}
			if (text.is_empty() && script->get_path().is_resource_file()) {
				text = encode_resource_reference(script->get_path());
			}
			if (text.is_empty()) {
				ERR_PRINT(p_fail_msg);
				put(p_class_name);
			} else {
				put(text);
			}
		} else if (p_class_name != StringName()) {
			put(p_class_name);
		} else if (p_builtin != Variant::NIL) {
			put(Variant::get_type_name(Variant::Type(p_builtin)));
		} else if (p_variant_when_untyped) {
			put("Variant");
		}
	}

	Error write(const Variant &p_variant, int p_depth) const;
};

Error Writer::write(const Variant &p_variant, int p_depth) const {
	switch (p_variant.get_type()) {
		case Variant::NIL:
			put("null");
			break;
		case Variant::BOOL:
			put(p_variant.operator bool() ? "true" : "false");
			break;
		case Variant::INT:
			put_int(*VariantInternal::get_int(&p_variant));
			break;
		case Variant::FLOAT: {
			char buf[64];
			const int n = rtos_fix_chars(*VariantInternal::get_float(&p_variant), compat, buf);
			out->put_ascii(buf, n);
			const std::string_view text(buf, size_t(n));
			if (text != "inf" && text != "-inf" && text != "nan" && text.find_first_of(".eE") == std::string_view::npos) {
				out->put_ascii(".0", 2);
			}
		} break;
		case Variant::STRING:
			out->put_quoted_multiline(*VariantInternal::get_string(&p_variant));
			break;
		case Variant::VECTOR2: {
			const Vector2 v = p_variant;
			nums("Vector2", v.x, v.y);
		} break;
		case Variant::VECTOR2I: {
			const Vector2i v = p_variant;
			ints("Vector2i", v.x, v.y);
		} break;
		case Variant::RECT2: {
			const Rect2 r = p_variant;
			nums("Rect2", r.position.x, r.position.y, r.size.x, r.size.y);
		} break;
		case Variant::RECT2I: {
			const Rect2i r = p_variant;
			ints("Rect2i", r.position.x, r.position.y, r.size.x, r.size.y);
		} break;
		case Variant::VECTOR3: {
			const Vector3 v = p_variant;
			nums("Vector3", v.x, v.y, v.z);
		} break;
		case Variant::VECTOR3I: {
			const Vector3i v = p_variant;
			ints("Vector3i", v.x, v.y, v.z);
		} break;
		case Variant::TRANSFORM2D: {
			const Transform2D m = p_variant;
			nums("Transform2D", m.columns[0].x, m.columns[0].y, m.columns[1].x, m.columns[1].y, m.columns[2].x, m.columns[2].y);
		} break;
		case Variant::VECTOR4: {
			const Vector4 v = p_variant;
			nums("Vector4", v.x, v.y, v.z, v.w);
		} break;
		case Variant::VECTOR4I: {
			const Vector4i v = p_variant;
			ints("Vector4i", v.x, v.y, v.z, v.w);
		} break;
		case Variant::PLANE: {
			const Plane p = p_variant;
			nums("Plane", p.normal.x, p.normal.y, p.normal.z, p.d);
		} break;
		case Variant::QUATERNION: {
			const Quaternion q = p_variant;
			nums("Quaternion", q.x, q.y, q.z, q.w);
		} break;
		case Variant::AABB: {
			const AABB a = p_variant;
			nums("AABB", a.position.x, a.position.y, a.position.z, a.size.x, a.size.y, a.size.z);
		} break;
		case Variant::BASIS: {
			const Basis b = p_variant;
			nums("Basis", b.rows[0].x, b.rows[0].y, b.rows[0].z, b.rows[1].x, b.rows[1].y, b.rows[1].z, b.rows[2].x, b.rows[2].y, b.rows[2].z);
		} break;
		case Variant::TRANSFORM3D: {
			const Transform3D t = p_variant;
			const Basis &b = t.basis;
			nums("Transform3D", b.rows[0].x, b.rows[0].y, b.rows[0].z, b.rows[1].x, b.rows[1].y, b.rows[1].z, b.rows[2].x, b.rows[2].y, b.rows[2].z, t.origin.x, t.origin.y, t.origin.z);
		} break;
		case Variant::PROJECTION: {
			const Projection p = p_variant;
			const Vector4 *c = p.columns;
			nums("Projection", c[0].x, c[0].y, c[0].z, c[0].w, c[1].x, c[1].y, c[1].z, c[1].w, c[2].x, c[2].y, c[2].z, c[2].w, c[3].x, c[3].y, c[3].z, c[3].w);
		} break;
		case Variant::COLOR: {
			const Color c = p_variant;
			nums("Color", c.r, c.g, c.b, c.a);
		} break;
		case Variant::STRING_NAME:
			put("&\"" + String(p_variant.operator StringName()).c_escape() + "\"");
			break;
		case Variant::NODE_PATH:
			put("NodePath(\"" + String(p_variant.operator NodePath()).c_escape() + "\")");
			break;
		case Variant::RID: {
			const ::RID rid = p_variant;
			if (rid == ::RID()) {
				put("RID()");
			} else {
				put("RID(" + itos(int64_t(rid.get_id())) + ")");
			}
		} break;
		case Variant::OBJECT: {
			if (p_depth > VariantWriter::MAX_WRITE_DEPTH) {
				ERR_PRINT("Max recursion reached");
				put("null");
				return OK;
			}
			p_depth++;

			Object *obj = p_variant.get_validated_object();
			if (!obj) {
				put("null");
				break;
			}

			if (Resource *res = Object::cast_to<Resource>(obj)) {
				String text;
				if (encode) {
					text = encode(encode_ud, Ref<Resource>(res));
				}
				if (text.is_empty() && res->get_path().is_resource_file()) {
					text = encode_resource_reference(res->get_path());
				}
				if (!text.is_empty()) {
					put(text);
					break;
				}
			}

			put("Object(" + obj->get_class() + ",");

			List<PropertyInfo> props;
			obj->get_property_list(&props);
			bool first = true;
			for (const PropertyInfo &pi : props) {
				if (!(pi.usage & (PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_SCRIPT_VARIABLE))) {
					continue;
				}
				if (!first) {
					put(",");
				}
				first = false;
				put("\"" + String(pi.name) + "\":");
				write(obj->get(pi.name), p_depth);
			}
			put(")\n");
		} break;
		case Variant::CALLABLE:
			put("Callable()");
			break;
		case Variant::SIGNAL:
			put("Signal()");
			break;
		case Variant::DICTIONARY: {
			const Dictionary dict = p_variant;
			if (dict.is_typed()) {
				put("Dictionary[");
				type_text(dict.get_typed_key_builtin(), dict.get_typed_key_class_name(), dict.get_typed_key_script(), "Failed to encode a path to a custom script for a dictionary key type.", true);
				put(", ");
				type_text(dict.get_typed_value_builtin(), dict.get_typed_value_class_name(), dict.get_typed_value_script(), "Failed to encode a path to a custom script for a dictionary value type.", true);
				put("](");
			}

			if (p_depth > VariantWriter::MAX_WRITE_DEPTH) {
				ERR_PRINT("Max recursion reached");
				put("{}");
			} else {
				// Entries in the order of their sorted keys (a stable sort, so
				// keys that compare neither way keep their insertion order).
				using Entry = const KeyValue<Variant, Variant> *;
				constexpr uint32_t INLINE_ENTRIES = 16;
				Entry inline_entries[INLINE_ENTRIES];
				LocalVector<Entry> heap_entries;
				const uint32_t count = uint32_t(dict.size());
				Entry *entries = inline_entries;
				if (count > INLINE_ENTRIES) {
					heap_entries.resize(count);
					entries = heap_entries.ptr();
				}
				uint32_t filled = 0;
				for (const KeyValue<Variant, Variant> &kv : dict) {
					entries[filled++] = &kv;
					prefetch_value(kv.key);
					prefetch_value(kv.value);
				}
				const auto key_less = [](Entry a, Entry b) {
					if (a->key.get_type() == Variant::STRING && b->key.get_type() == Variant::STRING) {
						return str_compare(VariantInternal::get_string(&a->key)->get_data(), VariantInternal::get_string(&b->key)->get_data()) < 0;
					}
					return StringLikeVariantOrder::compare(a->key, b->key);
				};
				if (filled <= INLINE_ENTRIES) {
					for (uint32_t i = 1; i < filled; i++) {
						const Entry e = entries[i];
						uint32_t j = i;
						while (j > 0 && key_less(e, entries[j - 1])) {
							entries[j] = entries[j - 1];
							j--;
						}
						entries[j] = e;
					}
				} else {
					std::stable_sort(entries, entries + filled, key_less);
				}
				if (filled == 0) {
					put("{}");
				} else {
					put("{\n");
					for (uint32_t i = 0; i < filled; i++) {
						write(entries[i]->key, p_depth + 1);
						out->put_ascii(": ", 2);
						write(entries[i]->value, p_depth + 1);
						if (i + 1 < filled) {
							out->put_ascii(",\n", 2);
						} else {
							out->put('\n');
						}
					}
					out->put('}');
				}
			}

			if (dict.is_typed()) {
				put(")");
			}
		} break;
		case Variant::ARRAY: {
			const Array array = p_variant;
			if (array.is_typed()) {
				put("Array[");
				type_text(array.get_typed_builtin(), array.get_typed_class_name(), array.get_typed_script(), "Failed to encode a path to a custom script for an array type.", false);
				put("](");
			}

			if (p_depth > VariantWriter::MAX_WRITE_DEPTH) {
				ERR_PRINT("Max recursion reached");
				put("[]");
			} else {
				out->put('[');
				const int len = array.size();
				for (int i = 0; i < len; i++) {
					if (i > 0) {
						out->put_ascii(", ", 2);
					}
					if (i + 1 < len) {
						prefetch_value(array[i + 1]);
					}
					write(array[i], p_depth + 1);
				}
				out->put(']');
			}

			if (array.is_typed()) {
				put(")");
			}
		} break;
		case Variant::PACKED_BYTE_ARRAY: {
			const Vector<uint8_t> data = p_variant;
			String out = "PackedByteArray(";
			if (compat) {
				for (int i = 0; i < data.size(); i++) {
					if (i > 0) {
						out += ", ";
					}
					out += itos(data[i]);
				}
			} else if (data.size() > 0) {
				out += "\"" + b64_encode(data.ptr(), data.size()) + "\"";
			}
			out += ")";
			put(out);
		} break;
		case Variant::PACKED_INT32_ARRAY:
		case Variant::PACKED_INT64_ARRAY: {
			const bool is32 = p_variant.get_type() == Variant::PACKED_INT32_ARRAY;
			String out = is32 ? "PackedInt32Array(" : "PackedInt64Array(";
			if (is32) {
				const Vector<int32_t> data = p_variant;
				for (int i = 0; i < data.size(); i++) {
					if (i > 0) {
						out += ", ";
					}
					out += itos(data[i]);
				}
			} else {
				const Vector<int64_t> data = p_variant;
				for (int i = 0; i < data.size(); i++) {
					if (i > 0) {
						out += ", ";
					}
					out += itos(data[i]);
				}
			}
			out += ")";
			put(out);
		} break;
		case Variant::PACKED_FLOAT32_ARRAY: {
			const Vector<float> data = p_variant;
			String out = "PackedFloat32Array(";
			for (int i = 0; i < data.size(); i++) {
				if (i > 0) {
					out += ", ";
				}
				out += num(data[i]);
			}
			out += ")";
			put(out);
		} break;
		case Variant::PACKED_FLOAT64_ARRAY: {
			const Vector<double> data = p_variant;
			String out = "PackedFloat64Array(";
			for (int i = 0; i < data.size(); i++) {
				if (i > 0) {
					out += ", ";
				}
				out += num(data[i]);
			}
			out += ")";
			put(out);
		} break;
		case Variant::PACKED_STRING_ARRAY: {
			const Vector<String> data = p_variant;
			String out = "PackedStringArray(";
			for (int i = 0; i < data.size(); i++) {
				if (i > 0) {
					out += ", ";
				}
				out += "\"" + data[i].c_escape() + "\"";
			}
			out += ")";
			put(out);
		} break;
		case Variant::PACKED_VECTOR2_ARRAY: {
			const Vector<Vector2> data = p_variant;
			String out = "PackedVector2Array(";
			for (int i = 0; i < data.size(); i++) {
				if (i > 0) {
					out += ", ";
				}
				out += num(data[i].x) + ", " + num(data[i].y);
			}
			out += ")";
			put(out);
		} break;
		case Variant::PACKED_VECTOR3_ARRAY: {
			const Vector<Vector3> data = p_variant;
			String out = "PackedVector3Array(";
			for (int i = 0; i < data.size(); i++) {
				if (i > 0) {
					out += ", ";
				}
				out += num(data[i].x) + ", " + num(data[i].y) + ", " + num(data[i].z);
			}
			out += ")";
			put(out);
		} break;
		case Variant::PACKED_COLOR_ARRAY: {
			const Vector<Color> data = p_variant;
			String out = "PackedColorArray(";
			for (int i = 0; i < data.size(); i++) {
				if (i > 0) {
					out += ", ";
				}
				out += num(data[i].r) + ", " + num(data[i].g) + ", " + num(data[i].b) + ", " + num(data[i].a);
			}
			out += ")";
			put(out);
		} break;
		case Variant::PACKED_VECTOR4_ARRAY: {
			const Vector<Vector4> data = p_variant;
			String out = "PackedVector4Array(";
			for (int i = 0; i < data.size(); i++) {
				if (i > 0) {
					out += ", ";
				}
				out += num(data[i].x) + ", " + num(data[i].y) + ", " + num(data[i].z) + ", " + num(data[i].w);
			}
			out += ")";
			put(out);
		} break;
		default:
			ERR_PRINT("Unknown variant type");
			return ERR_BUG;
	}

	return OK;
}

} // namespace

Error VariantWriter::write(const Variant &p_variant, StoreStringCallback p_store_string_func, void *p_store_string_ud, EncodeResourceCallback p_encode_res_func, void *p_encode_res_ud, int p_recursion_count, bool p_compat) {
	ERR_FAIL_NULL_V(p_store_string_func, ERR_INVALID_PARAMETER);
	WriterOutput output(p_store_string_func, p_store_string_ud);
	const Writer writer{ &output, p_encode_res_func, p_encode_res_ud, p_compat };
	const Error err = writer.write(p_variant, p_recursion_count);
	output.flush();
	return err;
}

Error VariantWriter::write_to_string(const Variant &p_variant, String &r_string, EncodeResourceCallback p_encode_res_func, void *p_encode_res_ud, bool p_compat) {
	r_string = String();
	return write(p_variant, _write_to_str, &r_string, p_encode_res_func, p_encode_res_ud, 0, p_compat);
}
