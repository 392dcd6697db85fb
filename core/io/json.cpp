#include "core/io/json.h"

#include "core/config/engine.h"
#include "core/error/error_macros.h"
#include "core/io/file_access.h"
#include "core/object/class_db.h"
#include "core/object/script_language.h"
#include "core/os/memory.h"
#include "core/string/char_utils.h"
#include "core/string/string_name.h"
#include "core/string/text_output.h"
#include "core/templates/local_vector.h"
#include "core/variant/container_type_validate.h"
#include "core/variant/variant_internal.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>

const char *JSON::tk_name[TK_MAX] = {
	"'{'",
	"'}'",
	"'['",
	"']'",
	"identifier",
	"string",
	"number",
	"':'",
	"','",
	"EOF",
};

bool JSON::warning_shown = false;

// ---------------------------------------------------------------------------
// Writing

void JSON::_add_indent(String &r_result, const String &p_indent, int p_size) {
	for (int i = 0; i < p_size; i++) {
		r_result += p_indent;
	}
}

namespace {

// Characters that the writer escapes: backslash, double quote and every
// control character below U+0020.
static constexpr bool _json_needs_escape(char32_t c) {
	return c < 0x20 || c == '\\' || c == '"';
}

struct JSONEscapeTable {
	bool escaped[128] = {};
	constexpr JSONEscapeTable() {
		for (int i = 0; i < 128; i++) {
			escaped[i] = _json_needs_escape(char32_t(i));
		}
	}
};
static constexpr JSONEscapeTable json_escape_table;

void _json_append_escaped(TextOutput &r_out, const char32_t *p_chars, int64_t p_len) {
	r_out.put('"');
	int64_t run_start = 0;
	for (int64_t i = 0; i < p_len; i++) {
		const char32_t c = p_chars[i];
		if (likely(c >= 128 || !json_escape_table.escaped[c])) {
			continue;
		}
		r_out.put_chars(p_chars + run_start, i - run_start);
		run_start = i + 1;
		switch (c) {
			case '\\':
				r_out.put_literal("\\\\");
				break;
			case '\b':
				r_out.put_literal("\\b");
				break;
			case '\f':
				r_out.put_literal("\\f");
				break;
			case '\n':
				r_out.put_literal("\\n");
				break;
			case '\r':
				r_out.put_literal("\\r");
				break;
			case '\t':
				r_out.put_literal("\\t");
				break;
			case '"':
				r_out.put_literal("\\\"");
				break;
			default: { // Other control characters, as \u00XX.
				static constexpr char hex[] = "0123456789abcdef";
				const char code[] = { '\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF], 0 };
				r_out.put_literal(code);
			} break;
		}
	}
	r_out.put_chars(p_chars + run_start, p_len - run_start);
	r_out.put('"');
}

void _json_append_escaped(TextOutput &r_out, const String &p_str) {
	_json_append_escaped(r_out, p_str.get_data(), p_str.length());
}

// Decimal digits of an integer into `p_buf` (at least 21 chars); returns the count.
int _json_int_chars(int64_t p_num, char *p_buf) {
	const std::to_chars_result res = std::to_chars(p_buf, p_buf + 24, p_num);
	return int(res.ptr - p_buf);
}

// Shortest round-trip digits laid out plainly for exponents -3..15, else as d.ddde+XX.
// Writes into `p_out` (at least 64 chars) and returns the count.
int _json_num_full_precision(double p_num, char *p_out) {
	char buf[64];
	std::to_chars_result res = std::to_chars(buf, buf + sizeof(buf), p_num, std::chars_format::scientific);
	*res.ptr = 0;

	// buf: [-]d[.ddd]e(+|-)XX
	const char *p = buf;
	bool negative = false;
	if (*p == '-') {
		negative = true;
		p++;
	}
	char digits[32];
	int k = 0;
	while (*p && *p != 'e') {
		if (*p != '.' && k < 31) {
			digits[k++] = *p;
		}
		p++;
	}
	digits[k] = 0;
	int exp10 = 0;
	if (*p == 'e') {
		exp10 = atoi(p + 1);
	}
	// Value is 0.d1d2...dk x 10^n.
	const int n = exp10 + 1;

	char *o = p_out;
	bool has_point_or_exp = false;
	if (negative) {
		*o++ = '-';
	}
	if (n >= -3 && n <= 15) {
		if (n <= 0) {
			*o++ = '0';
			*o++ = '.';
			for (int i = 0; i < -n; i++) {
				*o++ = '0';
			}
			memcpy(o, digits, size_t(k));
			o += k;
			has_point_or_exp = true;
		} else if (n < k) {
			memcpy(o, digits, size_t(n));
			o += n;
			*o++ = '.';
			memcpy(o, digits + n, size_t(k - n));
			o += k - n;
			has_point_or_exp = true;
		} else {
			memcpy(o, digits, size_t(k));
			o += k;
			for (int i = 0; i < n - k; i++) {
				*o++ = '0';
			}
		}
	} else {
		*o++ = digits[0];
		if (k > 1) {
			*o++ = '.';
			memcpy(o, digits + 1, size_t(k - 1));
			o += k - 1;
		}
		*o++ = 'e';
		const int e = n - 1;
		*o++ = e < 0 ? '-' : '+';
		const int mag = e < 0 ? -e : e;
		if (mag < 10) {
			*o++ = '0';
		}
		o = std::to_chars(o, o + 8, mag).ptr;
		has_point_or_exp = true;
	}
	if (!has_point_or_exp) {
		*o++ = '.';
		*o++ = '0';
	}
	return int(o - p_out);
}

// Fixed-point text with `p_decimals` decimals, trailing zeros removed but one
// digit kept after the point; the text of String::num for the same decimals.
int _json_num_fixed(double p_num, int p_decimals, char *p_out, int p_size) {
	if (p_decimals > 32) {
		p_decimals = 32;
	}
	// A value that is a whole number below 2^53 has only zeros after the point.
	if (std::fabs(p_num) < 9007199254740992.0 && p_num == double(int64_t(p_num))) {
		int n = _json_int_chars(int64_t(p_num), p_out);
		p_out[n++] = '.';
		p_out[n++] = '0';
		return n;
	}
	// A fraction below 10^14 whose shortest round-trip digits fit in the
	// decimals: these are the correctly rounded digits too, since the value
	// lies within half a unit in the last place of them and that unit is finer
	// than a fifth of 10^-decimals. Larger values get a single decimal, coarser
	// than their unit only from 10^14 on, so they take the exact path below.
	if (std::fabs(p_num) < 1e14) {
		char sci[40];
		const std::to_chars_result res = std::to_chars(sci, sci + sizeof(sci), p_num, std::chars_format::scientific);
		if (res.ec == std::errc()) {
			const char *p = sci;
			const char *end = res.ptr;
			bool negative = false;
			if (*p == '-') {
				negative = true;
				p++;
			}
			char digits[24];
			int k = 0;
			while (p < end && *p != 'e') {
				if (*p != '.') {
					digits[k++] = *p;
				}
				p++;
			}
			int exp10 = 0;
			if (p < end) {
				std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), end, exp10);
			}
			// Value is d1.d2...dk x 10^exp10.
			const int frac_digits = k - 1 - exp10;
			if (frac_digits >= 1 && frac_digits <= p_decimals && exp10 < 17) {
				char *o = p_out;
				if (negative) {
					*o++ = '-';
				}
				if (exp10 < 0) {
					*o++ = '0';
					*o++ = '.';
					for (int i = 0; i < -exp10 - 1; i++) {
						*o++ = '0';
					}
					memcpy(o, digits, size_t(k));
					o += k;
				} else {
					memcpy(o, digits, size_t(exp10 + 1));
					o += exp10 + 1;
					*o++ = '.';
					memcpy(o, digits + exp10 + 1, size_t(k - exp10 - 1));
					o += k - exp10 - 1;
				}
				return int(o - p_out);
			}
		}
	}
	// Any other value: exact fixed-point digits, then the trailing zeros go.
	const std::to_chars_result res = std::to_chars(p_out, p_out + p_size, p_num, std::chars_format::fixed, p_decimals);
	if (res.ec != std::errc()) {
		const String s = String::num(p_num, p_decimals);
		const int n = MIN(s.length(), p_size);
		for (int i = 0; i < n; i++) {
			p_out[i] = char(s[i]);
		}
		return n;
	}
	int n = int(res.ptr - p_out);
	if (p_decimals > 0) {
		while (n > 0 && p_out[n - 1] == '0') {
			n--;
		}
		if (n > 0 && p_out[n - 1] == '.') {
			p_out[n++] = '0';
		}
	}
	return n;
}

void _json_num(TextOutput &r_out, double p_num, bool p_full_precision) {
	if (std::isinf(p_num)) {
		if (p_num < 0) {
			r_out.put_literal("-1e99999");
		} else {
			r_out.put_literal("1e99999");
		}
		return;
	}
	if (p_num == 0.0) {
		r_out.put_literal("0.0");
		return;
	}
	// Fixed text of magnitudes up to the double range needs about 360 chars.
	char buf[400];
	int n;
	if (p_full_precision) {
		n = _json_num_full_precision(p_num, buf);
	} else {
		int decimals = 14 - (int)std::floor(std::log10(std::fabs(p_num)));
		if (decimals < 1) {
			decimals = 1;
		}
		n = _json_num_fixed(p_num, decimals, buf, int(sizeof(buf)));
	}
	r_out.put_ascii(buf, n);
}

// The elements of a packed array as an Array, other arrays as they are.
Array _json_packed_to_array(const Variant &p_var) {
	Array a;
	switch (p_var.get_type()) {
		case Variant::PACKED_INT32_ARRAY: {
			const PackedInt32Array &arr = *VariantInternal::get_int32_array(&p_var);
			a.resize(arr.size());
			for (int i = 0; i < arr.size(); i++) {
				a[i] = arr[i];
			}
		} break;
		case Variant::PACKED_INT64_ARRAY: {
			const PackedInt64Array &arr = *VariantInternal::get_int64_array(&p_var);
			a.resize(arr.size());
			for (int i = 0; i < arr.size(); i++) {
				a[i] = arr[i];
			}
		} break;
		case Variant::PACKED_FLOAT32_ARRAY: {
			const PackedFloat32Array &arr = *VariantInternal::get_float32_array(&p_var);
			a.resize(arr.size());
			for (int i = 0; i < arr.size(); i++) {
				a[i] = (double)arr[i];
			}
		} break;
		case Variant::PACKED_FLOAT64_ARRAY: {
			const PackedFloat64Array &arr = *VariantInternal::get_float64_array(&p_var);
			a.resize(arr.size());
			for (int i = 0; i < arr.size(); i++) {
				a[i] = arr[i];
			}
		} break;
		case Variant::PACKED_STRING_ARRAY: {
			const PackedStringArray &arr = *VariantInternal::get_string_array(&p_var);
			a.resize(arr.size());
			for (int i = 0; i < arr.size(); i++) {
				a[i] = arr[i];
			}
		} break;
		default: {
			a = p_var;
		} break;
	}
	return a;
}

// Orders dictionary entries by key the way the key list is sorted.
struct JSONEntryKeyOrder {
	_FORCE_INLINE_ bool operator()(const KeyValue<Variant, Variant> *p_a, const KeyValue<Variant, Variant> *p_b) const {
		if (p_a->key.get_type() == Variant::STRING && p_b->key.get_type() == Variant::STRING) {
			return str_compare(VariantInternal::get_string(&p_a->key)->get_data(), VariantInternal::get_string(&p_b->key)->get_data()) < 0;
		}
		return StringLikeVariantOrder::compare(p_a->key, p_b->key);
	}
};

// One stringify pass. The markers are the containers on the current path;
// the path is short, so a stack searched from the top is enough.
class JSONWriter {
	TextOutput &out;
	bool &warning_shown;
	const bool sort_keys;
	const bool full_precision;
	const char32_t *indent_chars;
	const int indent_len;
	LocalVector<const void *> markers;

	bool _is_marked(const void *p_id) const {
		for (uint32_t i = markers.size(); i > 0; i--) {
			if (markers[i - 1] == p_id) {
				return true;
			}
		}
		return false;
	}

	_FORCE_INLINE_ void _add_indent(int p_count) {
		if (indent_len == 0) {
			return;
		}
		for (int i = 0; i < p_count; i++) {
			out.put_chars(indent_chars, indent_len);
		}
	}

	_FORCE_INLINE_ void _line_break() {
		if (indent_len != 0) {
			out.put('\n');
		}
	}

	void _write_member(bool &r_first, const Variant &p_key, const Variant &p_value, int p_cur_indent) {
		if (r_first) {
			r_first = false;
		} else {
			out.put(',');
			_line_break();
		}
		_add_indent(p_cur_indent + 1);
		if (p_cur_indent + 1 > JSON::MAX_DEPTH) {
			// The key goes through the same depth check as any value.
			_stringify(String(p_key), p_cur_indent + 1);
		} else if (p_key.get_type() == Variant::STRING) {
			_json_append_escaped(out, *VariantInternal::get_string(&p_key));
		} else {
			_json_append_escaped(out, p_key.operator String());
		}
		if (indent_len == 0) {
			out.put(':');
		} else {
			out.put_literal(": ");
		}
		_stringify(p_value, p_cur_indent + 1);
	}

	// The caller has checked the array against the markers.
	void _write_array(const Array &p_array, int p_cur_indent) {
		const int size = p_array.size();
		if (size == 0) {
			out.put_literal("[]");
			return;
		}
		out.put('[');
		_line_break();
		markers.push_back(p_array.id());
		for (int i = 0; i < size; i++) {
			if (i > 0) {
				out.put(',');
				_line_break();
			}
			_add_indent(p_cur_indent + 1);
			_stringify(p_array[i], p_cur_indent + 1);
		}
		_line_break();
		_add_indent(p_cur_indent);
		out.put(']');
		markers.resize(markers.size() - 1);
	}

	// The caller has checked the dictionary against the markers.
	void _write_dictionary(const Dictionary &p_dict, int p_cur_indent) {
		out.put('{');
		_line_break();
		markers.push_back(p_dict.id());

		bool first = true;
		if (sort_keys && p_dict.size() > 1) {
			LocalVector<const KeyValue<Variant, Variant> *> entries;
			entries.reserve(p_dict.size());
			for (const KeyValue<Variant, Variant> &kv : p_dict) {
				entries.push_back(&kv);
			}
			entries.sort_custom<JSONEntryKeyOrder>();
			for (const KeyValue<Variant, Variant> *kv : entries) {
				_write_member(first, kv->key, kv->value, p_cur_indent);
			}
		} else {
			for (const KeyValue<Variant, Variant> &kv : p_dict) {
				_write_member(first, kv.key, kv.value, p_cur_indent);
			}
		}
		_line_break();
		_add_indent(p_cur_indent);
		out.put('}');
		markers.resize(markers.size() - 1);
	}

public:
	JSONWriter(TextOutput &r_out, bool &r_warning_shown, const String &p_indent, bool p_sort_keys, bool p_full_precision) :
			out(r_out),
			warning_shown(r_warning_shown),
			sort_keys(p_sort_keys),
			full_precision(p_full_precision),
			indent_chars(p_indent.get_data()),
			indent_len(p_indent.length()) {}

	void add_marker(const void *p_id) { markers.push_back(p_id); }

	// Named like the member it serves, so that its reports read the same.
	void _stringify(const Variant &p_var, int p_cur_indent) {
		if (p_cur_indent > JSON::MAX_DEPTH) {
			out.put_literal("...");
			ERR_FAIL_MSG("JSON structure is too deep. Bailing.");
		}

		switch (p_var.get_type()) {
			case Variant::NIL:
				out.put_literal("null");
				return;
			case Variant::BOOL:
				if (*VariantInternal::get_bool(&p_var)) {
					out.put_literal("true");
				} else {
					out.put_literal("false");
				}
				return;
			case Variant::INT: {
				char buf[24];
				const int n = _json_int_chars(*VariantInternal::get_int(&p_var), buf);
				out.put_ascii(buf, n);
				return;
			}
			case Variant::FLOAT: {
				const double num = *VariantInternal::get_float(&p_var);
				if (std::isnan(num)) {
					out.put_literal("null");
					if (!warning_shown) {
						warning_shown = true;
						WARN_PRINT("`NaN` (\"Not a Number\") found in argument passed to JSON.stringify(). `NaN` cannot be represented in JSON, so the value has been replaced with `null`. This warning will not be printed for any later NaN occurrences.");
					}
					return;
				}
				_json_num(out, num, full_precision);
				return;
			}
			case Variant::ARRAY:
			case Variant::PACKED_INT32_ARRAY:
			case Variant::PACKED_INT64_ARRAY:
			case Variant::PACKED_FLOAT32_ARRAY:
			case Variant::PACKED_FLOAT64_ARRAY:
			case Variant::PACKED_STRING_ARRAY: {
				const Array a = p_var.get_type() == Variant::ARRAY ? *VariantInternal::get_array(&p_var) : _json_packed_to_array(p_var);
				if (_is_marked(a.id())) {
					_json_append_escaped(out, U"[...]", 5);
					ERR_FAIL_MSG("Converting circular structure to JSON.");
				}
				_write_array(a, p_cur_indent);
				return;
			}
			case Variant::DICTIONARY: {
				const Dictionary &d = *VariantInternal::get_dictionary(&p_var);
				if (_is_marked(d.id())) {
					_json_append_escaped(out, U"{...}", 5);
					ERR_FAIL_MSG("Converting circular structure to JSON.");
				}
				_write_dictionary(d, p_cur_indent);
				return;
			}
			case Variant::STRING:
				_json_append_escaped(out, *VariantInternal::get_string(&p_var));
				return;
			default:
				_json_append_escaped(out, p_var.operator String());
				return;
		}
	}
};

} // namespace

void JSON::_stringify(String &r_result, const Variant &p_var, const String &p_indent, int p_cur_indent, bool p_sort_keys, HashSet<const void *> &p_markers, bool p_full_precision) {
	TextOutput out;
	JSONWriter writer(out, warning_shown, p_indent, p_sort_keys, p_full_precision);
	for (const void *id : p_markers) {
		writer.add_marker(id);
	}
	writer._stringify(p_var, p_cur_indent);
	r_result += out.finish();
}

String JSON::stringify(const Variant &p_var, const String &p_indent, bool p_sort_keys, bool p_full_precision) {
	TextOutput out;
	JSONWriter writer(out, warning_shown, p_indent, p_sort_keys, p_full_precision);
	writer._stringify(p_var, 0);
	return out.finish();
}

// ---------------------------------------------------------------------------
// Reading

// Reads the four digits after "\u" at `index` (pointing at the first digit).
static Error _json_read_hex4(const char32_t *p_str, int &index, uint32_t &r_value, String &r_err_str) {
	uint32_t res = 0;
	for (int j = 0; j < 4; j++) {
		const char32_t c = p_str[index + j];
		if (c == 0) {
			r_err_str = "Unterminated string";
			return ERR_PARSE_ERROR;
		}
		if (!is_hex_digit(c)) {
			r_err_str = "Malformed hex constant in string";
			return ERR_PARSE_ERROR;
		}
		res = (res << 4) | uint32_t(hex_digit_value(c));
	}
	index += 4;
	r_value = res;
	return OK;
}

static String _json_make_string(const char32_t *p_chars, int p_len) {
	String s;
	if (p_len <= 0) {
		return s;
	}
	s.resize_uninitialized(p_len + 1);
	char32_t *w = s.ptrw();
	memcpy(w, p_chars, sizeof(char32_t) * size_t(p_len));
	w[p_len] = 0;
	return s;
}

Error JSON::_get_token(const char32_t *p_str, int &index, int p_len, Token &r_token, int &line, String &r_err_str) {
	if (p_len < 1) {
		r_err_str = "Unknown error getting token";
		return ERR_PARSE_ERROR;
	}
	while (true) {
		const char32_t c = p_str[index];
		switch (c) {
			case 0: {
				r_token.type = TK_EOF;
				r_token.value = Variant();
				return OK;
			}
			case '\n': {
				line++;
				index++;
				break;
			}
			case '{':
				r_token.type = TK_CURLY_BRACKET_OPEN;
				r_token.value = Variant();
				index++;
				return OK;
			case '}':
				r_token.type = TK_CURLY_BRACKET_CLOSE;
				r_token.value = Variant();
				index++;
				return OK;
			case '[':
				r_token.type = TK_BRACKET_OPEN;
				r_token.value = Variant();
				index++;
				return OK;
			case ']':
				r_token.type = TK_BRACKET_CLOSE;
				r_token.value = Variant();
				index++;
				return OK;
			case ':':
				r_token.type = TK_COLON;
				r_token.value = Variant();
				index++;
				return OK;
			case ',':
				r_token.type = TK_COMMA;
				r_token.value = Variant();
				index++;
				return OK;
			case '"': {
				index++;
				const int start = index;
				// A run without escapes is copied as it stands.
				int i = index;
				char32_t ch = p_str[i];
				while (ch != '"' && ch != '\\' && ch != 0) {
					if (ch == '\n') {
						line++;
					}
					ch = p_str[++i];
				}
				if (ch == 0) {
					index = i;
					r_err_str = "Unterminated string";
					return ERR_PARSE_ERROR;
				}
				if (ch == '"') {
					index = i + 1;
					r_token.type = TK_STRING;
					r_token.value = _json_make_string(p_str + start, i - start);
					return OK;
				}
				// Escapes only shorten the text, so its raw length bounds the result.
				int raw_end = i;
				while (p_str[raw_end] != '"' && p_str[raw_end] != 0) {
					if (p_str[raw_end] == '\\' && p_str[raw_end + 1] != 0) {
						raw_end++;
					}
					raw_end++;
				}
				String str;
				str.resize_uninitialized(raw_end - start + 1);
				char32_t *w = str.ptrw();
				int n = i - start;
				memcpy(w, p_str + start, sizeof(char32_t) * size_t(n));
				index = i;
				while (true) {
					ch = p_str[index];
					if (ch == 0) {
						r_err_str = "Unterminated string";
						return ERR_PARSE_ERROR;
					} else if (ch == '"') {
						break;
					} else if (ch == '\\') {
						index++;
						const char32_t next = p_str[index];
						if (next == 0) {
							r_err_str = "Unterminated string";
							return ERR_PARSE_ERROR;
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
							case '"':
							case '\\':
							case '/':
								res = next;
								break;
							case 'u': {
								index++;
								uint32_t value = 0;
								Error err = _json_read_hex4(p_str, index, value, r_err_str);
								if (err != OK) {
									return err;
								}
								if (value >= 0xD800 && value <= 0xDBFF) {
									// A lead surrogate needs "\u" and a trail surrogate right after.
									if (p_str[index] != '\\' || p_str[index + 1] != 'u') {
										r_err_str = "Invalid UTF-16 sequence in string, unpaired lead surrogate";
										return ERR_PARSE_ERROR;
									}
									index += 2;
									uint32_t trail = 0;
									err = _json_read_hex4(p_str, index, trail, r_err_str);
									if (err != OK) {
										return err;
									}
									if (trail < 0xDC00 || trail > 0xDFFF) {
										r_err_str = "Invalid UTF-16 sequence in string, unpaired lead surrogate";
										return ERR_PARSE_ERROR;
									}
									value = (value << 10UL) + trail - ((0xD800 << 10UL) + 0xDC00 - 0x10000);
								} else if (value >= 0xDC00 && value <= 0xDFFF) {
									r_err_str = "Invalid UTF-16 sequence in string, unpaired trail surrogate";
									return ERR_PARSE_ERROR;
								}
								// `index` already stands past the digits.
								index--;
								res = char32_t(value);
							} break;
							default: {
								r_err_str = "Invalid escape sequence";
								return ERR_PARSE_ERROR;
							}
						}
						w[n++] = res;
						index++;
						continue;
					} else if (ch == '\n') {
						line++;
					}
					w[n++] = ch;
					index++;
				}
				index++; // Closing quote.
				w[n] = 0;
				if (n == 0) {
					str = String();
				} else {
					str.resize_uninitialized(n + 1);
				}
				r_token.type = TK_STRING;
				r_token.value = str;
				return OK;
			}
			default: {
				if (c <= 32) {
					index++;
					break;
				}
				if (c == '-' || (c >= '0' && c <= '9')) {
					const char32_t *start = p_str + index;
					const char32_t *end = start;
					const double value = String::to_float(start, &end);
					bool any_digit = false;
					for (const char32_t *q = start; q < end; q++) {
						if (*q >= '0' && *q <= '9') {
							any_digit = true;
							break;
						}
					}
					r_token.type = TK_NUMBER;
					if (!any_digit) {
						r_token.value = -0.0;
					} else {
						index += int(end - start);
						r_token.value = value;
					}
					return OK;
				}
				if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
					const int start = index;
					while ((p_str[index] >= 'A' && p_str[index] <= 'Z') || (p_str[index] >= 'a' && p_str[index] <= 'z')) {
						index++;
					}
					r_token.type = TK_IDENTIFIER;
					r_token.value = _json_make_string(p_str + start, index - start);
					return OK;
				}
				r_err_str = "Unexpected character";
				return ERR_PARSE_ERROR;
			}
		}
	}
}

Error JSON::_parse_value(Variant &value, Token &token, const char32_t *p_str, int &index, int p_len, int &line, int p_depth, String &r_err_str) {
	if (p_depth > MAX_DEPTH) {
		r_err_str = "JSON structure is too deep";
		return ERR_OUT_OF_MEMORY;
	}

	switch (token.type) {
		case TK_CURLY_BRACKET_OPEN: {
			Dictionary d;
			Error err = _parse_object(d, p_str, index, p_len, line, p_depth + 1, r_err_str);
			if (err != OK) {
				return err;
			}
			value = std::move(d);
			return OK;
		}
		case TK_BRACKET_OPEN: {
			Array a;
			Error err = _parse_array(a, p_str, index, p_len, line, p_depth + 1, r_err_str);
			if (err != OK) {
				return err;
			}
			value = std::move(a);
			return OK;
		}
		case TK_IDENTIFIER: {
			const String &id = *VariantInternal::get_string(&token.value);
			if (id == "true") {
				value = true;
			} else if (id == "false") {
				value = false;
			} else if (id == "null") {
				value = Variant();
			} else {
				r_err_str = vformat("Expected 'true', 'false', or 'null', got '%s'", id);
				return ERR_PARSE_ERROR;
			}
			return OK;
		}
		case TK_NUMBER:
		case TK_STRING: {
			value = std::move(token.value);
			return OK;
		}
		default: {
			r_err_str = vformat("Expected value, got '%s'", String(tk_name[token.type]));
			return ERR_PARSE_ERROR;
		}
	}
}

Error JSON::_parse_array(Array &array, const char32_t *p_str, int &index, int p_len, int &line, int p_depth, String &r_err_str) {
	Token token;
	bool need_comma = false;

	while (index < p_len) {
		Error err = _get_token(p_str, index, p_len, token, line, r_err_str);
		if (err != OK) {
			return err;
		}

		if (token.type == TK_BRACKET_CLOSE) {
			return OK;
		}

		if (need_comma) {
			if (token.type != TK_COMMA) {
				r_err_str = "Expected ','";
				return ERR_PARSE_ERROR;
			}
			need_comma = false;
			continue;
		}

		Variant v;
		err = _parse_value(v, token, p_str, index, p_len, line, p_depth, r_err_str);
		if (err != OK) {
			return err;
		}
		array.push_back(v);
		need_comma = true;
	}

	r_err_str = "Expected ']'";
	return ERR_PARSE_ERROR;
}

Error JSON::_parse_object(Dictionary &object, const char32_t *p_str, int &index, int p_len, int &line, int p_depth, String &r_err_str) {
	bool at_key = true;
	Variant key;
	Token token;
	bool need_comma = false;

	while (index < p_len) {
		if (at_key) {
			Error err = _get_token(p_str, index, p_len, token, line, r_err_str);
			if (err != OK) {
				return err;
			}

			if (token.type == TK_CURLY_BRACKET_CLOSE) {
				return OK;
			}

			if (need_comma) {
				if (token.type != TK_COMMA) {
					r_err_str = "Expected '}' or ','";
					return ERR_PARSE_ERROR;
				}
				need_comma = false;
				continue;
			}

			if (token.type != TK_STRING) {
				r_err_str = "Expected key";
				return ERR_PARSE_ERROR;
			}

			key = std::move(token.value);
			err = _get_token(p_str, index, p_len, token, line, r_err_str);
			if (err != OK) {
				return err;
			}
			if (token.type != TK_COLON) {
				r_err_str = "Expected ':'";
				return ERR_PARSE_ERROR;
			}
			at_key = false;
		} else {
			Error err = _get_token(p_str, index, p_len, token, line, r_err_str);
			if (err != OK) {
				return err;
			}

			Variant v;
			err = _parse_value(v, token, p_str, index, p_len, line, p_depth, r_err_str);
			if (err != OK) {
				return err;
			}
			object[key] = std::move(v);
			need_comma = true;
			at_key = true;
		}
	}

	r_err_str = "Expected '}'";
	return ERR_PARSE_ERROR;
}

Error JSON::_parse_string(const String &p_json, Variant &r_ret, String &r_err_str, int &r_err_line) {
	const char32_t *str = p_json.get_data();
	int idx = 0;
	const int len = p_json.length();
	Token token;
	r_err_line = 0;
	Error err = _get_token(str, idx, len, token, r_err_line, r_err_str);
	if (err) {
		return err;
	}

	err = _parse_value(r_ret, token, str, idx, len, r_err_line, 0, r_err_str);

	// Only white space may follow the value.
	if (err == OK && idx < len) {
		err = _get_token(str, idx, len, token, r_err_line, r_err_str);
		if (err || token.type != TK_EOF) {
			r_err_str = "Expected 'EOF'";
			r_ret = Variant();
			return ERR_PARSE_ERROR;
		}
	}

	return err;
}

Error JSON::parse(const String &p_json_string, bool p_keep_text) {
	Error err = _parse_string(p_json_string, data, err_str, err_line);
	if (err == OK) {
		err_line = 0;
	}
	if (p_keep_text) {
		text = p_json_string;
	}
	return err;
}

String JSON::get_parsed_text() const {
	return text;
}

void JSON::set_data(const Variant &p_data) {
	data = p_data;
	text.clear();
}

Variant JSON::parse_string(const String &p_json_string) {
	Ref<JSON> json;
	json.instantiate();
	Error error = json->parse(p_json_string);
	ERR_FAIL_COND_V_MSG(error != OK, Variant(), vformat("Parse JSON failed. Error at line %d: %s", json->get_error_line(), json->get_error_message()));
	return json->get_data();
}

// ---------------------------------------------------------------------------
// Native encoding

static bool _json_script_path(const Variant &p_script, String &r_path) {
	Ref<Script> script = p_script;
	if (script.is_null()) {
		return false;
	}
	r_path = script->get_path();
	return true;
}

static bool _encode_container_type(Dictionary &r_dict, const String &p_key, const ContainerType &p_type, bool p_full_objects) {
	if (p_type.builtin_type == Variant::NIL) {
		return true;
	}
	if (p_type.script.is_valid()) {
		ERR_FAIL_COND_V(!p_full_objects, false);
		const String path = p_type.script->get_path();
		ERR_FAIL_COND_V_MSG(path.is_empty() || !path.begins_with("res://"), false, "Failed to encode a path to a custom script for a container type.");
		r_dict[p_key] = path;
		return true;
	}
	if (p_type.class_name != StringName()) {
		ERR_FAIL_COND_V(!p_full_objects, false);
		r_dict[p_key] = String(p_type.class_name);
		return true;
	}
	r_dict[p_key] = Variant::get_type_name(p_type.builtin_type);
	return true;
}

static String _json_float_text(double p_num) {
	if (std::isnan(p_num)) {
		return "nan";
	}
	if (std::isinf(p_num)) {
		return p_num < 0 ? "-inf" : "inf";
	}
	if (p_num >= -9223372036854775808.0 && p_num < 9223372036854775808.0 && p_num == (double)(int64_t)p_num) {
		return String::num_int64((int64_t)p_num) + ".0";
	}
	return String::num(p_num);
}

template <typename T>
static Array _json_args(std::initializer_list<T> p_values) {
	Array args;
	args.resize(int(p_values.size()));
	int i = 0;
	for (const T &v : p_values) {
		args[i++] = v;
	}
	return args;
}

static Dictionary _json_tagged(const char *p_type, const Array &p_args) {
	Dictionary ret;
	ret["type"] = p_type;
	ret["args"] = p_args;
	return ret;
}

static Dictionary _json_tagged(const char *p_type) {
	Dictionary ret;
	ret["type"] = p_type;
	return ret;
}

// A container being encoded: its items are encoded in order into args; with
// names, every other item (from the first) is a property name kept as is.
struct JSON::FromNativeFrame {
	Variant result;
	Array args;
	LocalVector<Variant> items;
	bool names = false;
	uint32_t next = 0;
};

// Encodes a value that holds no others; a container is only opened into
// r_frame (r_open set) and its items are left to the caller.
Variant JSON::_from_native(const Variant &p_variant, bool p_full_objects, int p_depth, FromNativeFrame &r_frame, bool &r_open) {
#define RET_ARGS(m_type, ...) return _json_tagged(m_type, _json_args<double>({ __VA_ARGS__ }))
#define RET_IARGS(m_type, ...) return _json_tagged(m_type, _json_args<int64_t>({ __VA_ARGS__ }))

	switch (p_variant.get_type()) {
		case Variant::NIL:
		case Variant::BOOL:
			return p_variant;
		case Variant::INT:
			return "i:" + String::num_int64(p_variant.operator int64_t());
		case Variant::FLOAT:
			return "f:" + _json_float_text(p_variant.operator double());
		case Variant::STRING:
			return "s:" + p_variant.operator String();
		case Variant::STRING_NAME:
			return "sn:" + p_variant.operator String();
		case Variant::NODE_PATH:
			return "np:" + p_variant.operator String();

		case Variant::VECTOR2: {
			const Vector2 v = p_variant;
			RET_ARGS("Vector2", v.x, v.y);
		}
		case Variant::VECTOR2I: {
			const Vector2i v = p_variant;
			RET_IARGS("Vector2i", v.x, v.y);
		}
		case Variant::RECT2: {
			const Rect2 r = p_variant;
			RET_ARGS("Rect2", r.position.x, r.position.y, r.size.x, r.size.y);
		}
		case Variant::RECT2I: {
			const Rect2i r = p_variant;
			RET_IARGS("Rect2i", r.position.x, r.position.y, r.size.x, r.size.y);
		}
		case Variant::VECTOR3: {
			const Vector3 v = p_variant;
			RET_ARGS("Vector3", v.x, v.y, v.z);
		}
		case Variant::VECTOR3I: {
			const Vector3i v = p_variant;
			RET_IARGS("Vector3i", v.x, v.y, v.z);
		}
		case Variant::TRANSFORM2D: {
			const Transform2D t = p_variant;
			RET_ARGS("Transform2D", t.columns[0].x, t.columns[0].y, t.columns[1].x, t.columns[1].y, t.columns[2].x, t.columns[2].y);
		}
		case Variant::VECTOR4: {
			const Vector4 v = p_variant;
			RET_ARGS("Vector4", v.x, v.y, v.z, v.w);
		}
		case Variant::VECTOR4I: {
			const Vector4i v = p_variant;
			RET_IARGS("Vector4i", v.x, v.y, v.z, v.w);
		}
		case Variant::PLANE: {
			const Plane p = p_variant;
			RET_ARGS("Plane", p.normal.x, p.normal.y, p.normal.z, p.d);
		}
		case Variant::QUATERNION: {
			const Quaternion q = p_variant;
			RET_ARGS("Quaternion", q.x, q.y, q.z, q.w);
		}
		case Variant::AABB: {
			const ::AABB b = p_variant;
			RET_ARGS("AABB", b.position.x, b.position.y, b.position.z, b.size.x, b.size.y, b.size.z);
		}
		case Variant::BASIS: {
			const Basis b = p_variant;
			const Vector3 c0 = b.get_column(0);
			const Vector3 c1 = b.get_column(1);
			const Vector3 c2 = b.get_column(2);
			RET_ARGS("Basis", c0.x, c0.y, c0.z, c1.x, c1.y, c1.z, c2.x, c2.y, c2.z);
		}
		case Variant::TRANSFORM3D: {
			const Transform3D t = p_variant;
			const Vector3 c0 = t.basis.get_column(0);
			const Vector3 c1 = t.basis.get_column(1);
			const Vector3 c2 = t.basis.get_column(2);
			const Vector3 o = t.origin;
			RET_ARGS("Transform3D", c0.x, c0.y, c0.z, c1.x, c1.y, c1.z, c2.x, c2.y, c2.z, o.x, o.y, o.z);
		}
		case Variant::PROJECTION: {
			const Projection p = p_variant;
			const Vector4 &c0 = p.columns[0];
			const Vector4 &c1 = p.columns[1];
			const Vector4 &c2 = p.columns[2];
			const Vector4 &c3 = p.columns[3];
			RET_ARGS("Projection", c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w);
		}
		case Variant::COLOR: {
			const Color c = p_variant;
			RET_ARGS("Color", c.r, c.g, c.b, c.a);
		}

		case Variant::RID:
			return _json_tagged("RID");
		case Variant::CALLABLE:
			return _json_tagged("Callable");
		case Variant::SIGNAL:
			return _json_tagged("Signal");

		case Variant::OBJECT: {
			ERR_FAIL_COND_V(!p_full_objects, Variant());
			ERR_FAIL_COND_V_MSG(p_depth > MAX_DEPTH, Variant(), "Variant is too deep. Bailing.");

			const Object *obj = p_variant.get_validated_object();
			if (obj == nullptr) {
				return Variant();
			}
			ERR_FAIL_COND_V(!ClassDB::can_instantiate(obj->get_class()), Variant());

			List<PropertyInfo> prop_list;
			obj->get_property_list(&prop_list);

			r_frame.names = true;
			for (const PropertyInfo &pi : prop_list) {
				if (!(pi.usage & PROPERTY_USAGE_STORAGE)) {
					continue;
				}
				Variant value;
				if (pi.name == "script") {
					const Variant script = obj->get_script();
					String path;
					if (_json_script_path(script, path)) {
						ERR_FAIL_COND_V_MSG(path.is_empty() || !path.begins_with("res://"), Variant(), "Failed to encode a path to a custom script.");
						value = path;
					}
				} else {
					value = obj->get(pi.name);
				}
				r_frame.items.push_back(pi.name);
				r_frame.items.push_back(value);
			}

			Dictionary ret;
			ret["type"] = obj->get_class();
			ret["props"] = r_frame.args;
			r_frame.result = ret;
			r_open = true;
			return Variant();
		}

		case Variant::DICTIONARY: {
			const Dictionary dict = p_variant;

			Dictionary ret;
			ret["type"] = Variant::get_type_name(p_variant.get_type());
			if (!_encode_container_type(ret, "key_type", dict.get_key_type(), p_full_objects)) {
				return Variant();
			}
			if (!_encode_container_type(ret, "value_type", dict.get_value_type(), p_full_objects)) {
				return Variant();
			}

			ret["args"] = r_frame.args;
			ERR_FAIL_COND_V_MSG(p_depth > MAX_DEPTH, ret, "Variant is too deep. Bailing.");

			for (const KeyValue<Variant, Variant> &kv : dict) {
				r_frame.items.push_back(kv.key);
				r_frame.items.push_back(kv.value);
			}
			r_frame.result = ret;
			r_open = true;
			return Variant();
		}

		case Variant::ARRAY: {
			const Array arr = p_variant;

			Variant ret;
			if (arr.is_typed()) {
				Dictionary d;
				d["type"] = Variant::get_type_name(p_variant.get_type());
				if (!_encode_container_type(d, "elem_type", arr.get_element_type(), p_full_objects)) {
					return Variant();
				}
				d["args"] = r_frame.args;
				ret = d;
			} else {
				ret = r_frame.args;
			}

			ERR_FAIL_COND_V_MSG(p_depth > MAX_DEPTH, ret, "Variant is too deep. Bailing.");

			r_frame.items.resize(arr.size());
			for (int i = 0; i < arr.size(); i++) {
				r_frame.items[i] = arr[i];
			}
			r_frame.result = ret;
			r_open = true;
			return Variant();
		}

		case Variant::PACKED_BYTE_ARRAY: {
			const PackedByteArray arr = p_variant;
			Array args;
			args.resize(arr.size());
			for (int i = 0; i < arr.size(); i++) {
				args[i] = arr[i];
			}
			return _json_tagged("PackedByteArray", args);
		}
		case Variant::PACKED_INT32_ARRAY: {
			const PackedInt32Array arr = p_variant;
			Array args;
			args.resize(arr.size());
			for (int i = 0; i < arr.size(); i++) {
				args[i] = arr[i];
			}
			return _json_tagged("PackedInt32Array", args);
		}
		case Variant::PACKED_INT64_ARRAY: {
			const PackedInt64Array arr = p_variant;
			Array args;
			args.resize(arr.size());
			for (int i = 0; i < arr.size(); i++) {
				args[i] = arr[i];
			}
			return _json_tagged("PackedInt64Array", args);
		}
		case Variant::PACKED_FLOAT32_ARRAY: {
			const PackedFloat32Array arr = p_variant;
			Array args;
			args.resize(arr.size());
			for (int i = 0; i < arr.size(); i++) {
				args[i] = (double)arr[i];
			}
			return _json_tagged("PackedFloat32Array", args);
		}
		case Variant::PACKED_FLOAT64_ARRAY: {
			const PackedFloat64Array arr = p_variant;
			Array args;
			args.resize(arr.size());
			for (int i = 0; i < arr.size(); i++) {
				args[i] = arr[i];
			}
			return _json_tagged("PackedFloat64Array", args);
		}
		case Variant::PACKED_STRING_ARRAY: {
			const PackedStringArray arr = p_variant;
			Array args;
			args.resize(arr.size());
			for (int i = 0; i < arr.size(); i++) {
				args[i] = arr[i];
			}
			return _json_tagged("PackedStringArray", args);
		}
		case Variant::PACKED_VECTOR2_ARRAY: {
			const PackedVector2Array arr = p_variant;
			Array args;
			for (int i = 0; i < arr.size(); i++) {
				args.push_back((double)arr[i].x);
				args.push_back((double)arr[i].y);
			}
			return _json_tagged("PackedVector2Array", args);
		}
		case Variant::PACKED_VECTOR3_ARRAY: {
			const PackedVector3Array arr = p_variant;
			Array args;
			for (int i = 0; i < arr.size(); i++) {
				args.push_back((double)arr[i].x);
				args.push_back((double)arr[i].y);
				args.push_back((double)arr[i].z);
			}
			return _json_tagged("PackedVector3Array", args);
		}
		case Variant::PACKED_COLOR_ARRAY: {
			const PackedColorArray arr = p_variant;
			Array args;
			for (int i = 0; i < arr.size(); i++) {
				args.push_back((double)arr[i].r);
				args.push_back((double)arr[i].g);
				args.push_back((double)arr[i].b);
				args.push_back((double)arr[i].a);
			}
			return _json_tagged("PackedColorArray", args);
		}
		case Variant::PACKED_VECTOR4_ARRAY: {
			const PackedVector4Array arr = p_variant;
			Array args;
			for (int i = 0; i < arr.size(); i++) {
				args.push_back((double)arr[i].x);
				args.push_back((double)arr[i].y);
				args.push_back((double)arr[i].z);
				args.push_back((double)arr[i].w);
			}
			return _json_tagged("PackedVector4Array", args);
		}

		default: {
			ERR_PRINT(vformat("Unhandled Variant type \"%s\".", Variant::get_type_name(p_variant.get_type())));
			return Variant();
		}
	}
#undef RET_ARGS
#undef RET_IARGS
}

Variant JSON::from_native(const Variant &p_variant, bool p_full_objects) {
	// Nested containers are walked with a stack of their own, so the depth
	// limit holds whatever the thread's stack size.
	LocalVector<FromNativeFrame> stack;
	stack.push_back(FromNativeFrame());
	bool open = false;
	const Variant leaf = _from_native(p_variant, p_full_objects, 0, stack[0], open);
	if (!open) {
		return leaf;
	}
	while (true) {
		FromNativeFrame &top = stack[stack.size() - 1];
		if (top.next < top.items.size()) {
			const uint32_t i = top.next++;
			if (top.names && i % 2 == 0) {
				top.args.push_back(top.items[i]);
				continue;
			}
			const Variant item = top.items[i];
			const int depth = int(stack.size());
			stack.push_back(FromNativeFrame());
			open = false;
			const Variant encoded = _from_native(item, p_full_objects, depth, stack[stack.size() - 1], open);
			if (!open) {
				stack.resize(stack.size() - 1);
				stack[stack.size() - 1].args.push_back(encoded);
			}
			continue;
		}
		const Variant done = top.result;
		stack.resize(stack.size() - 1);
		if (stack.is_empty()) {
			return done;
		}
		stack[stack.size() - 1].args.push_back(done);
	}
}

// ---------------------------------------------------------------------------
// Native decoding

// Loads the script at a path already known to name a Script resource.
static bool _json_load_script(const String &p_path, Variant &r_script) {
	Ref<Resource> res = ResourceLoader::load(p_path, "Script", ResourceFormatLoader::CACHE_MODE_REUSE);
	Ref<Script> script = res;
	if (script.is_null()) {
		return false;
	}
	r_script = script;
	return true;
}

static bool _decode_container_type(const Dictionary &p_dict, const String &p_key, ContainerType &r_type, bool p_allow_objects) {
	if (!p_dict.has(p_key)) {
		return true;
	}
	const String type_name = p_dict[p_key];
	const Variant::Type builtin = Variant::get_type_by_name(type_name);
	if (builtin < Variant::VARIANT_MAX && builtin != Variant::OBJECT) {
		r_type.builtin_type = builtin;
		return true;
	}
	if (ClassDB::class_exists(type_name)) {
		ERR_FAIL_COND_V(!p_allow_objects, false);
		r_type.builtin_type = Variant::OBJECT;
		r_type.class_name = type_name;
		return true;
	}
	if (type_name.begins_with("res://")) {
		ERR_FAIL_COND_V(!p_allow_objects, false);
		ERR_FAIL_COND_V_MSG(!ResourceLoader::exists(type_name, "Script"), false, vformat("Invalid script path \"%s\".", type_name));
		const Ref<Script> script = ResourceLoader::load(type_name, "Script");
		ERR_FAIL_COND_V_MSG(script.is_null(), false, vformat("Can't load script at path \"%s\".", type_name));
		r_type.builtin_type = Variant::OBJECT;
		r_type.class_name = script->get_instance_base_type();
		r_type.script = script;
		return true;
	}
	ERR_FAIL_V_MSG(false, vformat("Invalid type \"%s\".", type_name));
}

static Array _json_args_of(const Dictionary &p_dict, const char *p_key) {
	const Variant v = p_dict[p_key];
	if (v.get_type() != Variant::ARRAY) {
		return Array();
	}
	return v;
}

Variant JSON::_to_native_typed(const Dictionary &dict, bool p_allow_objects, int p_depth) {
	ERR_FAIL_COND_V(!dict.has("type"), Variant());

	const String type_name = dict["type"];
	const Variant::Type type = Variant::get_type_by_name(type_name);

#define LOAD_ARGS(m_count)                        \
ERR_FAIL_COND_V(!dict.has("args"), Variant()); \
const Array args = _json_args_of(dict, "args"); \
ERR_FAIL_COND_V(args.size() != (m_count), Variant());

#define LOAD_ARGS_CHECK_FACTOR(m_factor)           \
ERR_FAIL_COND_V(!dict.has("args"), Variant()); \
const Array args = _json_args_of(dict, "args"); \
ERR_FAIL_COND_V(args.size() % (m_factor) != 0, Variant());

	switch (type) {
		case Variant::NIL:
		case Variant::BOOL: {
			ERR_FAIL_V_MSG(Variant(), vformat("Unexpected \"%s\": Variant type \"%s\" is JSON-compliant.", "type", type_name));
		}
		case Variant::INT:
		case Variant::FLOAT:
		case Variant::STRING:
		case Variant::STRING_NAME:
		case Variant::NODE_PATH: {
			ERR_FAIL_V_MSG(Variant(), vformat("Unexpected \"%s\": Variant type \"%s\" must be represented as a string.", "type", type_name));
		}

		case Variant::VECTOR2: {
			LOAD_ARGS(2);
			return Vector2(args[0], args[1]);
		}
		case Variant::VECTOR2I: {
			LOAD_ARGS(2);
			return Vector2i(args[0], args[1]);
		}
		case Variant::RECT2: {
			LOAD_ARGS(4);
			return Rect2(Point2(args[0], args[1]), Size2(args[2], args[3]));
		}
		case Variant::RECT2I: {
			LOAD_ARGS(4);
			return Rect2i(Point2i(args[0], args[1]), Size2i(args[2], args[3]));
		}
		case Variant::VECTOR3: {
			LOAD_ARGS(3);
			return Vector3(args[0], args[1], args[2]);
		}
		case Variant::VECTOR3I: {
			LOAD_ARGS(3);
			return Vector3i(args[0], args[1], args[2]);
		}
		case Variant::TRANSFORM2D: {
			LOAD_ARGS(6);
			return Transform2D(Vector2(args[0], args[1]), Vector2(args[2], args[3]), Vector2(args[4], args[5]));
		}
		case Variant::VECTOR4: {
			LOAD_ARGS(4);
			return Vector4(args[0], args[1], args[2], args[3]);
		}
		case Variant::VECTOR4I: {
			LOAD_ARGS(4);
			return Vector4i(args[0], args[1], args[2], args[3]);
		}
		case Variant::PLANE: {
			LOAD_ARGS(4);
			return Plane(Vector3(args[0], args[1], args[2]), (real_t)(float)args[3]);
		}
		case Variant::QUATERNION: {
			LOAD_ARGS(4);
			return Quaternion(args[0], args[1], args[2], args[3]);
		}
		case Variant::AABB: {
			LOAD_ARGS(6);
			return ::AABB(Vector3(args[0], args[1], args[2]), Vector3(args[3], args[4], args[5]));
		}
		case Variant::BASIS: {
			LOAD_ARGS(9);
			Basis b;
			b.set_column(0, Vector3(args[0], args[1], args[2]));
			b.set_column(1, Vector3(args[3], args[4], args[5]));
			b.set_column(2, Vector3(args[6], args[7], args[8]));
			return b;
		}
		case Variant::TRANSFORM3D: {
			LOAD_ARGS(12);
			Basis b;
			b.set_column(0, Vector3(args[0], args[1], args[2]));
			b.set_column(1, Vector3(args[3], args[4], args[5]));
			b.set_column(2, Vector3(args[6], args[7], args[8]));
			return Transform3D(b, Vector3(args[9], args[10], args[11]));
		}
		case Variant::PROJECTION: {
			LOAD_ARGS(16);
			return Projection(
					Vector4(args[0], args[1], args[2], args[3]),
					Vector4(args[4], args[5], args[6], args[7]),
					Vector4(args[8], args[9], args[10], args[11]),
					Vector4(args[12], args[13], args[14], args[15]));
		}
		case Variant::COLOR: {
			LOAD_ARGS(4);
			return Color((float)args[0], (float)args[1], (float)args[2], (float)args[3]);
		}

		case Variant::RID:
			return ::RID();
		case Variant::CALLABLE:
			return Callable();
		case Variant::SIGNAL:
			return Signal();

		case Variant::DICTIONARY: {
			LOAD_ARGS_CHECK_FACTOR(2);

			ContainerType key_type;
			if (!_decode_container_type(dict, "key_type", key_type, p_allow_objects)) {
				return Variant();
			}
			ContainerType value_type;
			if (!_decode_container_type(dict, "value_type", value_type, p_allow_objects)) {
				return Variant();
			}

			Dictionary ret;
			if (key_type.builtin_type != Variant::NIL || value_type.builtin_type != Variant::NIL) {
				ret.set_typed(key_type, value_type);
			}

			ERR_FAIL_COND_V_MSG(p_depth > MAX_DEPTH, ret, "Variant is too deep. Bailing.");

			for (int i = 0; i < args.size() / 2; i++) {
				const Variant key = _to_native(args[i * 2 + 0], p_allow_objects, p_depth + 1);
				ret[key] = _to_native(args[i * 2 + 1], p_allow_objects, p_depth + 1);
			}
			return ret;
		}

		case Variant::ARRAY: {
			ERR_FAIL_COND_V(!dict.has("args"), Variant());
			const Array args = _json_args_of(dict, "args");

			ContainerType elem_type;
			if (!_decode_container_type(dict, "elem_type", elem_type, p_allow_objects)) {
				return Variant();
			}

			Array ret;
			if (elem_type.builtin_type != Variant::NIL) {
				ret.set_typed(elem_type);
			}

			ERR_FAIL_COND_V_MSG(p_depth > MAX_DEPTH, ret, "Variant is too deep. Bailing.");

			ret.resize(args.size());
			for (int i = 0; i < args.size(); i++) {
				ret[i] = _to_native(args[i], p_allow_objects, p_depth + 1);
			}
			return ret;
		}

		case Variant::PACKED_BYTE_ARRAY: {
			LOAD_ARGS_CHECK_FACTOR(1);
			PackedByteArray arr;
			arr.resize(args.size());
			for (int i = 0; i < args.size(); i++) {
				arr.write[i] = args[i];
			}
			return arr;
		}
		case Variant::PACKED_INT32_ARRAY: {
			LOAD_ARGS_CHECK_FACTOR(1);
			PackedInt32Array arr;
			arr.resize(args.size());
			for (int i = 0; i < args.size(); i++) {
				arr.write[i] = args[i];
			}
			return arr;
		}
		case Variant::PACKED_INT64_ARRAY: {
			LOAD_ARGS_CHECK_FACTOR(1);
			PackedInt64Array arr;
			arr.resize(args.size());
			for (int i = 0; i < args.size(); i++) {
				arr.write[i] = args[i];
			}
			return arr;
		}
		case Variant::PACKED_FLOAT32_ARRAY: {
			LOAD_ARGS_CHECK_FACTOR(1);
			PackedFloat32Array arr;
			arr.resize(args.size());
			for (int i = 0; i < args.size(); i++) {
				arr.write[i] = args[i];
			}
			return arr;
		}
		case Variant::PACKED_FLOAT64_ARRAY: {
			LOAD_ARGS_CHECK_FACTOR(1);
			PackedFloat64Array arr;
			arr.resize(args.size());
			for (int i = 0; i < args.size(); i++) {
				arr.write[i] = args[i];
			}
			return arr;
		}
		case Variant::PACKED_STRING_ARRAY: {
			LOAD_ARGS_CHECK_FACTOR(1);
			PackedStringArray arr;
			arr.resize(args.size());
			for (int i = 0; i < args.size(); i++) {
				arr.write[i] = args[i];
			}
			return arr;
		}
		case Variant::PACKED_VECTOR2_ARRAY: {
			LOAD_ARGS_CHECK_FACTOR(2);
			PackedVector2Array arr;
			arr.resize(args.size() / 2);
			for (int i = 0; i < arr.size(); i++) {
				arr.write[i] = Vector2(args[i * 2 + 0], args[i * 2 + 1]);
			}
			return arr;
		}
		case Variant::PACKED_VECTOR3_ARRAY: {
			LOAD_ARGS_CHECK_FACTOR(3);
			PackedVector3Array arr;
			arr.resize(args.size() / 3);
			for (int i = 0; i < arr.size(); i++) {
				arr.write[i] = Vector3(args[i * 3 + 0], args[i * 3 + 1], args[i * 3 + 2]);
			}
			return arr;
		}
		case Variant::PACKED_COLOR_ARRAY: {
			LOAD_ARGS_CHECK_FACTOR(4);
			PackedColorArray arr;
			arr.resize(args.size() / 4);
			for (int i = 0; i < arr.size(); i++) {
				arr.write[i] = Color((float)args[i * 4 + 0], (float)args[i * 4 + 1], (float)args[i * 4 + 2], (float)args[i * 4 + 3]);
			}
			return arr;
		}
		case Variant::PACKED_VECTOR4_ARRAY: {
			LOAD_ARGS_CHECK_FACTOR(4);
			PackedVector4Array arr;
			arr.resize(args.size() / 4);
			for (int i = 0; i < arr.size(); i++) {
				arr.write[i] = Vector4(args[i * 4 + 0], args[i * 4 + 1], args[i * 4 + 2], args[i * 4 + 3]);
			}
			return arr;
		}

		default: {
			// "Object" or a class name.
			ERR_FAIL_COND_V_MSG(!ClassDB::class_exists(type_name), Variant(), vformat("Invalid type \"%s\".", type_name));
			ERR_FAIL_COND_V(!p_allow_objects, Variant());
			ERR_FAIL_COND_V_MSG(p_depth > MAX_DEPTH, Variant(), "Variant is too deep. Bailing.");

			ERR_FAIL_COND_V(!dict.has("props"), Variant());
			const Array props = _json_args_of(dict, "props");
			ERR_FAIL_COND_V(props.size() % 2 != 0, Variant());

			ERR_FAIL_COND_V(!ClassDB::can_instantiate(dict["type"]), Variant());

			Object *obj = ClassDB::instantiate(type_name);
			ERR_FAIL_NULL_V(obj, Variant());

			// Holds a reference-counted object from here on, so a failure below releases it.
			Variant ret = obj;
			const bool owned = !obj->is_ref_counted();

			for (int i = 0; i < props.size() / 2; i++) {
				const StringName name = props[i * 2 + 0];
				const Variant value = _to_native(props[i * 2 + 1], p_allow_objects, p_depth + 1);

				if (name == StringName("script") && value.get_type() != Variant::NIL) {
					const String path = value;
					Variant script;
					if (path.is_empty() || !path.begins_with("res://") || !ResourceLoader::exists(path, "Script")) {
						if (owned) {
							ret = Variant();
							memdelete(obj);
						}
						ERR_FAIL_V_MSG(Variant(), vformat("Invalid script path \"%s\".", path));
					}
					if (!_json_load_script(path, script)) {
						if (owned) {
							ret = Variant();
							memdelete(obj);
						}
						ERR_FAIL_V_MSG(Variant(), vformat("Can't load script at path \"%s\".", path));
					}
					obj->set_script(script);
				} else {
					obj->set(name, value);
				}
			}
			return ret;
		}
	}
#undef LOAD_ARGS
#undef LOAD_ARGS_CHECK_FACTOR
	
}

Variant JSON::_to_native(const Variant &p_json, bool p_allow_objects, int p_depth) {
	switch (p_json.get_type()) {
		case Variant::NIL:
		case Variant::BOOL:
			return p_json;

		case Variant::STRING: {
			const String s = p_json;
			if (s.begins_with("i:")) {
				return s.substr(2).to_int();
			} else if (s.begins_with("f:")) {
				const String sub = s.substr(2);
				if (sub == "inf") {
					return INFINITY;
				} else if (sub == "-inf") {
					return -INFINITY;
				} else if (sub == "nan") {
					return NAN;
				}
				return sub.to_float();
			} else if (s.begins_with("s:")) {
				return s.substr(2);
			} else if (s.begins_with("sn:")) {
				return StringName(s.substr(3));
			} else if (s.begins_with("np:")) {
				return NodePath(s.substr(3));
			}
			ERR_FAIL_V_MSG(Variant(), "Invalid string, the type prefix is not recognized.");
		}

		case Variant::ARRAY: {
			ERR_FAIL_COND_V_MSG(p_depth > MAX_DEPTH, Array(), "Variant is too deep. Bailing.");
			const Array arr = p_json;
			Array ret;
			ret.resize(arr.size());
			for (int i = 0; i < arr.size(); i++) {
				ret[i] = _to_native(arr[i], p_allow_objects, p_depth + 1);
			}
			return ret;
		}

		case Variant::DICTIONARY:
			// Typed values decode in a frame of their own, so that plain
			// nesting keeps a small frame per level.
			return _to_native_typed(p_json, p_allow_objects, p_depth);

		default: {
			ERR_FAIL_V_MSG(Variant(), vformat("Variant type \"%s\" is not JSON-compliant.", Variant::get_type_name(p_json.get_type())));
		}
	}
}

Variant JSON::to_native(const Variant &p_json, bool p_allow_objects) {
	return _to_native(p_json, p_allow_objects, 0);
}

// ---------------------------------------------------------------------------

void JSON::_bind_methods() {
	ClassDB::bind_static_method("JSON", D_METHOD("stringify", "data", "indent", "sort_keys", "full_precision"), &JSON::stringify, DEFVAL(""), DEFVAL(true), DEFVAL(false));
	ClassDB::bind_static_method("JSON", D_METHOD("parse_string", "json_string"), &JSON::parse_string);
	ClassDB::bind_method(D_METHOD("parse", "json_text", "keep_text"), &JSON::parse, DEFVAL(false));

	ClassDB::bind_method(D_METHOD("get_data"), &JSON::get_data);
	ClassDB::bind_method(D_METHOD("set_data", "data"), &JSON::set_data);
	ClassDB::bind_method(D_METHOD("get_parsed_text"), &JSON::get_parsed_text);
	ClassDB::bind_method(D_METHOD("get_error_line"), &JSON::get_error_line);
	ClassDB::bind_method(D_METHOD("get_error_message"), &JSON::get_error_message);

	ClassDB::bind_static_method("JSON", D_METHOD("from_native", "variant", "full_objects"), &JSON::from_native, DEFVAL(false));
	ClassDB::bind_static_method("JSON", D_METHOD("to_native", "json", "allow_objects"), &JSON::to_native, DEFVAL(false));

	ADD_PROPERTY(PropertyInfo(Variant::NIL, "data", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_EDITOR | PROPERTY_USAGE_NIL_IS_VARIANT), "set_data", "get_data");
}

// ---------------------------------------------------------------------------
// Resource format

Ref<Resource> ResourceFormatLoaderJSON::load(const String &p_path, const String &p_original_path, Error *r_error, bool p_use_sub_threads, float *r_progress, CacheMode p_cache_mode) {
	if (r_error) {
		*r_error = ERR_FILE_CANT_OPEN;
	}

	if (!FileAccess::exists(p_path)) {
		if (r_error) {
			*r_error = ERR_FILE_NOT_FOUND;
		}
		return Ref<Resource>();
	}

	const bool editor = Engine::get_singleton() && Engine::get_singleton()->is_editor_hint();

	Ref<JSON> json;
	json.instantiate();
	const Error err = json->parse(FileAccess::get_file_as_string(p_path), editor);
	if (err != OK) {
		const String err_text = "Error parsing JSON file at '" + p_path + "', on line " + itos(json->get_error_line()) + ": " + json->get_error_message();
		if (editor) {
			// The editor keeps the file, with its text, so that it can be fixed.
			WARN_PRINT(err_text);
		} else {
			if (r_error) {
				*r_error = err;
			}
			ERR_PRINT(err_text);
			return Ref<Resource>();
		}
	}

	if (r_error) {
		*r_error = OK;
	}
	return json;
}

void ResourceFormatLoaderJSON::get_recognized_extensions(List<String> *p_extensions) const {
	p_extensions->push_back("json");
}

bool ResourceFormatLoaderJSON::handles_type(const String &p_type) const {
	return p_type == "JSON";
}

String ResourceFormatLoaderJSON::get_resource_type(const String &p_path) const {
	if (p_path.get_extension().to_lower() == "json") {
		return "JSON";
	}
	return String();
}

Error ResourceFormatSaverJSON::save(const Ref<Resource> &p_resource, const String &p_path, uint32_t p_flags) {
	const Ref<JSON> json = p_resource;
	ERR_FAIL_COND_V(json.is_null(), ERR_INVALID_PARAMETER);

	const String parsed_text = json->get_parsed_text();
	const String source = parsed_text.is_empty() ? JSON::stringify(json->get_data(), "\t", false, true) : parsed_text;

	Error err = OK;
	Ref<FileAccess> file = FileAccess::open(p_path, FileAccess::WRITE, &err);
	if (file.is_null() && err == OK) {
		err = ERR_FILE_CANT_OPEN;
	}
	ERR_FAIL_COND_V_MSG(err != OK, err, vformat("Cannot save json '%s'.", p_path));

	file->store_string(source);
	if (file->get_error() != OK && file->get_error() != ERR_FILE_EOF) {
		return ERR_CANT_CREATE;
	}
	return OK;
}

bool ResourceFormatSaverJSON::recognize(const Ref<Resource> &p_resource) const {
	return p_resource.is_valid() && p_resource->get_class_name() == "JSON";
}

void ResourceFormatSaverJSON::get_recognized_extensions(const Ref<Resource> &p_resource, List<String> *p_extensions) const {
	if (Object::cast_to<JSON>(*p_resource)) {
		p_extensions->push_back("json");
	}
}
