#pragma once

#include "core/error/error_list.h"
#include "core/error/error_macros.h"
#include "core/string/char_utils.h"
#include "core/templates/cowdata.h"
#include "core/templates/span.h"
#include "core/templates/vector.h"
#include "core/typedefs.h"

#include <cstring>
#include <type_traits>

class String;
class StringName;
class Variant;

/*************************************************************************/
/*  Plain text helpers                                                   */
/*************************************************************************/

// Number of 32-bit characters before the terminating zero.
constexpr size_t strlen(const char32_t *p_str) {
	const char32_t *ptr = p_str;
	while (*ptr) {
		++ptr;
	}
	return ptr - p_str;
}

// Number of 16-bit units before the terminating zero.
constexpr size_t strlen(const char16_t *p_str) {
	const char16_t *ptr = p_str;
	while (*ptr) {
		++ptr;
	}
	return ptr - p_str;
}

// Compares two zero-terminated texts as unsigned code units: the difference
// of the first pair that differs (or of the left terminator), 0 when equal.
template <typename L, typename R>
constexpr int64_t str_compare(const L *l_ptr, const R *r_ptr) {
	while (true) {
		const std::make_unsigned_t<L> l = static_cast<std::make_unsigned_t<L>>(*l_ptr);
		const std::make_unsigned_t<R> r = static_cast<std::make_unsigned_t<R>>(*r_ptr);
		if (l == 0 || l != r) {
			return static_cast<int64_t>(l) - static_cast<int64_t>(r);
		}
		l_ptr++;
		r_ptr++;
	}
}

/*************************************************************************/
/*  CharProxy                                                            */
/*************************************************************************/

// What indexing a copy-on-write string for writing returns: reading does not
// unshare the buffer, writing does.
template <typename T>
class CharProxy {
	friend class String;
	template <typename>
	friend class CharStringT;

	const int _index;
	CowData<T> &_cowdata;

	_FORCE_INLINE_ CharProxy(const int &p_index, CowData<T> &p_cowdata) :
			_index(p_index),
			_cowdata(p_cowdata) {}

public:
	_FORCE_INLINE_ CharProxy(const CharProxy<T> &p_other) :
			_index(p_other._index),
			_cowdata(p_other._cowdata) {}

	_FORCE_INLINE_ operator T() const {
		if (unlikely(_index == _cowdata.size())) {
			return 0;
		}
		return _cowdata.get(_index);
	}

	_FORCE_INLINE_ const T *operator&() const {
		return _cowdata.ptr() + _index;
	}

	_FORCE_INLINE_ void operator=(const T &p_other) const {
		_cowdata.set(_index, p_other);
	}

	_FORCE_INLINE_ void operator=(const CharProxy<T> &p_other) const {
		_cowdata.set(_index, p_other.operator T());
	}
};

/*************************************************************************/
/*  CharStringT                                                          */
/*************************************************************************/

// Zero-terminated 8-bit or 16-bit code units on a copy-on-write buffer.
template <typename T>
class CharStringT {
	CowData<T> _cowdata;
	static constexpr T _null = 0;

public:
	_FORCE_INLINE_ T *ptrw() { return _cowdata.ptrw(); }
	_FORCE_INLINE_ const T *ptr() const { return _cowdata.ptr(); }
	_FORCE_INLINE_ const T *get_data() const { return ptr() ? ptr() : &_null; }

	_FORCE_INLINE_ int64_t size() const { return _cowdata.size(); }
	_FORCE_INLINE_ int length() const { return ptr() ? int(size() - 1) : 0; }
	_FORCE_INLINE_ bool is_empty() const { return length() == 0; }

	_FORCE_INLINE_ operator Span<T>() const { return Span<T>(ptr(), length()); }
	_FORCE_INLINE_ Span<T> span() const { return Span<T>(ptr(), length()); }

	_FORCE_INLINE_ Error resize_uninitialized(int64_t p_size) { return _cowdata.template resize<false>(p_size); }

	_FORCE_INLINE_ T get(int p_index) const { return _cowdata.get(p_index); }
	_FORCE_INLINE_ void set(int p_index, const T &p_elem) { _cowdata.set(p_index, p_elem); }
	_FORCE_INLINE_ const T &operator[](int p_index) const {
		if (unlikely(p_index == _cowdata.size())) {
			return _null;
		}
		return _cowdata.get(p_index);
	}
	_FORCE_INLINE_ CharProxy<T> operator[](int p_index) { return CharProxy<T>(p_index, _cowdata); }

	_FORCE_INLINE_ CharStringT() {}
	_FORCE_INLINE_ CharStringT(const CharStringT<T> &p_str) = default;
	_FORCE_INLINE_ CharStringT(CharStringT<T> &&p_str) = default;
	_FORCE_INLINE_ void operator=(const CharStringT<T> &p_str) { _cowdata = p_str._cowdata; }
	_FORCE_INLINE_ void operator=(CharStringT<T> &&p_str) { _cowdata = std::move(p_str._cowdata); }
	_FORCE_INLINE_ CharStringT(const T *p_cstr) { copy_from(p_cstr); }
	_FORCE_INLINE_ void operator=(const T *p_cstr) { copy_from(p_cstr); }

	bool operator==(const CharStringT<T> &p_other) const {
		if (length() != p_other.length()) {
			return false;
		}
		return length() == 0 || memcmp(ptr(), p_other.ptr(), length() * sizeof(T)) == 0;
	}
	_FORCE_INLINE_ bool operator!=(const CharStringT<T> &p_other) const { return !(*this == p_other); }

	bool operator<(const CharStringT<T> &p_right) const {
		if (length() == 0) {
			return p_right.length() != 0;
		}
		return str_compare(get_data(), p_right.get_data()) < 0;
	}

	CharStringT<T> &operator+=(T p_char) {
		const int64_t len = length();
		resize_uninitialized(len + 2);
		T *dst = ptrw();
		dst[len] = p_char;
		dst[len + 1] = 0;
		return *this;
	}

	// The djb2 hash in its XOR form, over the units read as unsigned bytes.
	uint32_t hash() const {
		const T *chr = get_data();
		uint32_t hashv = 5381;
		while (*chr) {
			hashv = (hashv * 33) ^ static_cast<uint8_t>(*chr);
			chr++;
		}
		return hashv;
	}

protected:
	void copy_from(const T *p_cstr) {
		if (!p_cstr) {
			resize_uninitialized(0);
			return;
		}
		size_t len = 0;
		while (p_cstr[len]) {
			len++;
		}
		if (len == 0) {
			resize_uninitialized(0);
			return;
		}
		Error err = resize_uninitialized(int64_t(len) + 1);
		ERR_FAIL_COND_MSG(err != OK, "Failed to copy C-string.");
		memcpy(ptrw(), p_cstr, (len + 1) * sizeof(T));
	}
};

class CharString : public CharStringT<char> {
public:
	using CharStringT<char>::CharStringT;
	using CharStringT<char>::operator=;
	CharString() = default;
	CharString(const CharString &p_other) = default;
	CharString(CharString &&p_other) = default;
	CharString &operator=(const CharString &p_other) = default;
	CharString &operator=(CharString &&p_other) = default;
	CharString(const CharStringT<char> &p_other) :
			CharStringT<char>(p_other) {}
	CharString(CharStringT<char> &&p_other) :
			CharStringT<char>(std::move(p_other)) {}
};

class Char16String : public CharStringT<char16_t> {
public:
	using CharStringT<char16_t>::CharStringT;
	using CharStringT<char16_t>::operator=;
	Char16String() = default;
	Char16String(const Char16String &p_other) = default;
	Char16String(Char16String &&p_other) = default;
	Char16String &operator=(const Char16String &p_other) = default;
	Char16String &operator=(Char16String &&p_other) = default;
	Char16String(const CharStringT<char16_t> &p_other) :
			CharStringT<char16_t>(p_other) {}
	Char16String(CharStringT<char16_t> &&p_other) :
			CharStringT<char16_t>(std::move(p_other)) {}
};

/*************************************************************************/
/*  Format arguments                                                     */
/*************************************************************************/

struct FormatArg;
struct Vector2;
struct Vector2i;
struct Vector3;
struct Vector3i;
struct Vector4;
struct Vector4i;

// Types that a format argument takes through a `Variant`: classes and
// pointers without a text form of their own (containers, objects,
// references, ids...). Using one needs variant.h at the call.
template <typename T>
inline constexpr bool format_arg_via_variant_v =
		(std::is_class_v<T> && !std::is_convertible_v<const T &, String> && !std::is_same_v<T, FormatArg> && !std::is_same_v<T, Variant>) ||
		(std::is_pointer_v<T> && !std::is_convertible_v<T, String>);

// One value handed to `vformat` and `String::sprintf`, in the form the
// formatter reads a `Variant`: nil, a boolean, an integer, a real, a text or
// a vector; any other value arrives as its text form. Kept apart from
// `Variant` so that this header stays light.
struct FormatArg {
	enum Type : int {
		NIL,
		BOOL,
		INT,
		FLOAT,
		STRING,
		VECTOR, // Two to four components, as the vector types carry them.
	};

	Type type = NIL;
	int64_t _int = 0;
	double _float = 0.0;
	String *_string = nullptr; // Owned; a pointer keeps the header light.
	double _components[4] = {};
	int _component_count = 0;
	bool _integer_components = false;
	bool _name = false; // A StringName: formats as text, but is no String for "%c".

	FormatArg() {}
	FormatArg(bool p_value) :
			type(BOOL), _int(p_value ? 1 : 0) {}
	template <typename T, std::enable_if_t<(std::is_integral_v<T> || std::is_enum_v<T>) && !std::is_same_v<T, bool>, int> = 0>
	FormatArg(T p_value) :
			type(INT), _int(int64_t(p_value)) {}
	FormatArg(float p_value) :
			type(FLOAT), _float(p_value) {}
	FormatArg(double p_value) :
			type(FLOAT), _float(p_value) {}
	FormatArg(const char *p_value);
	FormatArg(const char32_t *p_value);
	FormatArg(const wchar_t *p_value);
	FormatArg(const String &p_value);
	FormatArg(const StringName &p_value);
	// The vector types, as vectors. Other math types, colours and paths
	// arrive through their text form, which is their `Variant`'s text.
	FormatArg(const Vector2 &p_value);
	FormatArg(const Vector2i &p_value);
	FormatArg(const Vector3 &p_value);
	FormatArg(const Vector3i &p_value);
	FormatArg(const Vector4 &p_value);
	FormatArg(const Vector4i &p_value);
	// A `Variant`, read as the formatter reads its type (only an exact
	// `Variant` matches: no other value is turned into one implicitly).
	template <typename V, std::enable_if_t<std::is_same_v<V, Variant>, int> = 0>
	FormatArg(const V &p_value) { _set_variant(p_value); }
	// Containers, objects, references and ids through their `Variant`.
	template <typename T, typename V = Variant, std::enable_if_t<format_arg_via_variant_v<T>, int> = 0>
	FormatArg(const T &p_value) { _set_variant(V(p_value)); }
	FormatArg(const FormatArg &p_other);
	FormatArg &operator=(const FormatArg &p_other);
	~FormatArg();

	// A vector value of 2 to 4 components (integer or real).
	static FormatArg vector(const double *p_components, int p_count, bool p_integer);

	bool is_num() const { return type == INT || type == FLOAT; }
	bool is_string() const { return type == STRING && !_name; }
	int64_t as_int() const;
	double as_float() const;
	String as_string() const;
	// Components of a vector value; 0 for any other value.
	int get_vector(double *r_components) const;

private:
	void _set_variant(const Variant &p_value);
	void _set_vector_text(const String &p_text);
};

/*************************************************************************/
/*  String                                                               */
/*************************************************************************/

// Natural order of the digit runs at both positions; both positions move
// past their runs.
int8_t natural_cmp_common(const char32_t *&r_a, const char32_t *&r_b);

// Reads a decimal real number; `r_end` receives the position after it.
double built_in_strtod(const char32_t *p_string, const char32_t **r_end = nullptr);

// Simple one-to-one case mappings; characters without a mapping map to themselves.
char32_t _find_upper(const char32_t p_char);
char32_t _find_lower(const char32_t p_char);

class String {
	CowData<char32_t> _cowdata;
	static constexpr char32_t _null = 0;
	static constexpr char32_t _replacement_char = 0xfffd;

	void copy_from_unchecked(const char32_t *p_char, int p_length);


public:
	enum {
		npos = -1 // "Not found" position.
	};

	/* Storage */

	_FORCE_INLINE_ char32_t *ptrw() { return _cowdata.ptrw(); }
	_FORCE_INLINE_ const char32_t *ptr() const { return _cowdata.ptr(); }
	_FORCE_INLINE_ const char32_t *get_data() const { return _cowdata.ptr() ? _cowdata.ptr() : &_null; }

	_FORCE_INLINE_ int64_t size() const { return _cowdata.size(); }
	_FORCE_INLINE_ int length() const {
		const int64_t s = size();
		return s ? int(s - 1) : 0;
	}
	_FORCE_INLINE_ bool is_empty() const { return length() == 0; }

	_FORCE_INLINE_ operator Span<char32_t>() const { return Span<char32_t>(ptr(), length()); }
	_FORCE_INLINE_ Span<char32_t> span() const { return Span<char32_t>(ptr(), length()); }

	_FORCE_INLINE_ void remove_at(int p_index) { _cowdata.remove_at(p_index); }
	_FORCE_INLINE_ void clear() { resize_uninitialized(0); }

	_FORCE_INLINE_ char32_t get(int p_index) const { return _cowdata.get(p_index); }
	_FORCE_INLINE_ void set(int p_index, const char32_t &p_elem) { _cowdata.set(p_index, p_elem); }

	// Resizes the buffer (terminator included) without initialising new characters.
	_FORCE_INLINE_ Error resize_uninitialized(int64_t p_size) { return _cowdata.template resize<false>(p_size); }

	Error reserve(int64_t p_size) {
		ERR_FAIL_COND_V(p_size < 0, ERR_INVALID_PARAMETER);
		return _cowdata.reserve(p_size);
	}

	_FORCE_INLINE_ const char32_t &operator[](int p_index) const {
		if (unlikely(p_index == _cowdata.size())) {
			return _null;
		}
		return _cowdata.get(p_index);
	}
	_FORCE_INLINE_ CharProxy<char32_t> operator[](int p_index) { return CharProxy<char32_t>(p_index, _cowdata); }

	/* Comparison and concatenation */

	bool operator==(const String &p_str) const;
	bool operator!=(const String &p_str) const;
	String operator+(const String &p_str) const;
	String operator+(char32_t p_char) const;

	String &operator+=(const String &);
	String &operator+=(char32_t p_char);
	String &operator+=(const char *p_str);
	String &operator+=(const wchar_t *p_str);
	String &operator+=(const char32_t *p_str);

	bool operator==(const char *p_str) const;
	bool operator==(const wchar_t *p_str) const;
	bool operator==(const char32_t *p_str) const;
	bool operator==(const Span<char32_t> &p_str_range) const;

	bool operator!=(const char *p_str) const;
	bool operator!=(const wchar_t *p_str) const;
	bool operator!=(const char32_t *p_str) const;

	bool operator<(const char32_t *p_str) const;
	bool operator<(const char *p_str) const;
	bool operator<(const wchar_t *p_str) const;

	bool operator<(const String &p_str) const;
	bool operator<=(const String &p_str) const;
	bool operator>(const String &p_str) const;
	bool operator>=(const String &p_str) const;

	int casecmp_to(const String &p_str) const;
	int nocasecmp_to(const String &p_str) const;
	int naturalcasecmp_to(const String &p_str) const;
	int naturalnocasecmp_to(const String &p_str) const;
	// File-name order: natural order after leading underscores.
	int filecasecmp_to(const String &p_str) const;
	int filenocasecmp_to(const String &p_str) const;

	/* Searching */

	int find(const String &p_str, int p_from = 0) const;
	int find(const char *p_str, int p_from = 0) const;
	int find_char(char32_t p_char, int p_from = 0) const;
	int findn(const String &p_str, int p_from = 0) const;
	int findn(const char *p_str, int p_from = 0) const;
	int rfind(const String &p_str, int p_from = -1) const;
	int rfind(const char *p_str, int p_from = -1) const;
	int rfind_char(char32_t p_char, int p_from = -1) const;
	int findmk(const Vector<String> &p_keys, int p_from = 0, int *r_key = nullptr) const;
	int rfindn(const String &p_str, int p_from = -1) const;
	int rfindn(const char *p_str, int p_from = -1) const;

	bool begins_with(const String &p_string) const;
	bool begins_with(const char *p_string) const;
	bool ends_with(const String &p_string) const;
	bool ends_with(const char *p_string) const;

	bool is_enclosed_in(const String &p_string) const;
	bool is_quoted() const;
	bool is_subsequence_of(const String &p_string) const;
	bool is_subsequence_ofn(const String &p_string) const;
	bool is_lowercase() const;

	// Non-overlapping occurrences in the slice from..to (to 0: the end).
	int count(const String &p_string, int p_from = 0, int p_to = 0) const;
	int count(const char *p_string, int p_from = 0, int p_to = 0) const;
	int countn(const String &p_string, int p_from = 0, int p_to = 0) const;
	int countn(const char *p_string, int p_from = 0, int p_to = 0) const;

	Vector<String> bigrams() const;
	float similarity(const String &p_string) const;

	// Shell-style wildcards: "*" any run, "?" any one character but ".".
	bool match(const String &p_wildcard) const;
	bool matchn(const String &p_wildcard) const;

	_FORCE_INLINE_ bool contains(const char *p_str) const { return find(p_str) != -1; }
	_FORCE_INLINE_ bool contains(const String &p_str) const { return find(p_str) != -1; }
	_FORCE_INLINE_ bool contains_char(char32_t p_chr) const { return find_char(p_chr) != -1; }
	_FORCE_INLINE_ bool containsn(const char *p_str) const { return findn(p_str) != -1; }
	_FORCE_INLINE_ bool containsn(const String &p_str) const { return findn(p_str) != -1; }

	/* Pieces */

	String substr(int p_from, int p_chars = -1) const;
	String left(int p_len) const;
	String right(int p_len) const;
	String strip_edges(bool p_left = true, bool p_right = true) const;
	String lstrip(const String &p_chars) const;
	String rstrip(const String &p_chars) const;
	String trim_prefix(const String &p_prefix) const;
	String trim_prefix(const char *p_prefix) const;
	String trim_suffix(const String &p_suffix) const;
	String trim_suffix(const char *p_suffix) const;
	String get_slice(const String &p_splitter, int p_slice) const;
	String get_slice(const char *p_splitter, int p_slice) const;
	String get_slicec(char32_t p_splitter, int p_slice) const;
	int get_slice_count(const String &p_splitter) const;
	int get_slice_count(const char *p_splitter) const;
	String get_with_code_lines() const;

	String replace(const String &p_key, const String &p_with) const;
	String replace(const char *p_key, const char *p_with) const;
	String replacen(const String &p_key, const String &p_with) const;
	String replacen(const char *p_key, const char *p_with) const;
	String replace_first(const String &p_key, const String &p_with) const;
	String replace_first(const char *p_key, const char *p_with) const;
	String replace_char(char32_t p_key, char32_t p_with) const;
	String replace_chars(const String &p_keys, char32_t p_with) const;
	String replace_chars(const char *p_keys, char32_t p_with) const;
	String remove_char(char32_t p_what) const;
	String remove_chars(const String &p_chars) const;
	String remove_chars(const char *p_chars) const;
	String repeat(int p_count) const;
	String reverse() const;
	String insert(int p_at_pos, const String &p_string) const;
	String erase(int p_pos, int p_chars = 1) const;
	char32_t unicode_at(int p_idx) const;
	String indent(const String &p_prefix) const;
	String dedent() const;
	String strip_escapes() const;
	String pad_decimals(int p_digits) const;
	String pad_zeros(int p_digits) const;
	String lpad(int min_length, const String &character = " ") const;
	String rpad(int min_length, const String &character = " ") const;
	String quote(const String &quotechar = "\"") const;
	String unquote() const;

	/* Splitting and joining */

	Vector<String> split(const String &p_splitter = "", bool p_allow_empty = true, int p_maxsplit = 0) const;
	Vector<String> split(const char *p_splitter = "", bool p_allow_empty = true, int p_maxsplit = 0) const;
	Vector<String> rsplit(const String &p_splitter = "", bool p_allow_empty = true, int p_maxsplit = 0) const;
	Vector<String> rsplit(const char *p_splitter = "", bool p_allow_empty = true, int p_maxsplit = 0) const;
	Vector<String> split_spaces(int p_maxsplit = 0) const;
	Vector<double> split_floats(const String &p_splitter, bool p_allow_empty = true) const;
	Vector<float> split_floats_mk(const Vector<String> &p_splitters, bool p_allow_empty = true) const;
	Vector<int> split_ints(const String &p_splitter, bool p_allow_empty = true) const;
	Vector<int> split_ints_mk(const Vector<String> &p_splitters, bool p_allow_empty = true) const;

	String join(const Vector<String> &parts) const;

	/* Case */

	static char32_t char_uppercase(char32_t p_char);
	static char32_t char_lowercase(char32_t p_char);
	String to_upper() const;
	String to_lower() const;

	String _separate_compound_words() const;
	String capitalize() const;
	String to_camel_case() const;
	String to_pascal_case() const;
	String to_snake_case() const;
	String to_kebab_case() const;

	/* Numbers */

	static String num(double p_num, int p_decimals = -1);
	static String num_real(double p_num, bool p_trailing = true);
	static String num_real(float p_num, bool p_trailing = true);
	static String num_int64(int64_t p_num, int base = 10, bool capitalize_hex = false);
	static String num_uint64(uint64_t p_num, int base = 10, bool capitalize_hex = false);
	// Shortest text that reads back to the same value.
	static String num_scientific(double p_num);
	static String num_scientific(float p_num);
	static int num_characters(int64_t p_int);
	static String humanize_size(uint64_t p_size);
	static String chr(char32_t p_char);

	bool is_valid_int() const;
	bool is_numeric() const;
	bool is_valid_hex_number(bool p_with_prefix) const;
	bool is_valid_float() const;

	int64_t hex_to_int() const;
	int64_t bin_to_int() const;

	double to_float() const;
	int64_t to_int() const;

	static int64_t to_int(const char *p_str, int p_len = -1);
	static int64_t to_int(const wchar_t *p_str, int p_len = -1);
	static int64_t to_int(const char32_t *p_str, int p_len = -1, bool p_clamp = false);

	static double to_float(const char *p_str);
	static double to_float(const wchar_t *p_str, const wchar_t **r_end = nullptr);
	static double to_float(const char32_t *p_str, const char32_t **r_end = nullptr);

	/* Formatting */

	String sprintf(const Span<Variant> &values, bool *error) const;
	String sprintf(const Span<FormatArg> &values, bool *error) const;

	// Placeholders: every "_" of the placeholder stands for a key or index.
	// Plain values fill "{0}", "{1}"... (or, without "_", the placeholders
	// in order).
	String format(const Span<FormatArg> &p_values, const String &p_placeholder = "{_}") const;
	// Fills placeholders from an Array (values by index, or [key, value]
	// pairs), a Dictionary (by key) or the properties of an Object (by name).
	// Needs variant.h at the call.
	String format(const Variant &p_values, const String &p_placeholder = "{_}") const;
	// One keyed step of `format`: the placeholder for the key, replaced
	// everywhere by the value text.
	String format_key(const String &p_key, const String &p_value, const String &p_placeholder = "{_}") const;
	// One positional step of `format` for the element at an index.
	String format_index(int p_index, const String &p_value, const String &p_placeholder = "{_}") const;

	/* Conversion */

	CharString ascii(bool p_allow_extended = false) const;
	// Decodes ASCII bytes; bytes above 0x7F are replaced and reported.
	static String ascii(const Span<char> &p_range) {
		String s;
		s.append_ascii(p_range);
		return s;
	}
	CharString latin1() const { return ascii(true); }
	static String latin1(const Span<char> &p_string) {
		String string;
		string.append_latin1(p_string);
		return string;
	}

	// The optional vector receives the byte count of each character.
	CharString utf8(Vector<uint8_t> *r_ch_length_map = nullptr) const;
	static String utf8(const char *p_utf8, int p_len = -1) {
		String ret;
		ret.append_utf8(p_utf8, p_len);
		return ret;
	}
	static String utf8(const Span<char> &p_range) { return utf8(p_range.ptr(), int(p_range.size())); }

	Char16String utf16() const;
	static String utf16(const char16_t *p_utf16, int p_len = -1) {
		String ret;
		ret.append_utf16(p_utf16, p_len);
		return ret;
	}
	static String utf16(const Span<char16_t> &p_range) { return utf16(p_range.ptr(), int(p_range.size())); }

	static String utf32(const Span<char32_t> &p_span) {
		String string;
		string.append_utf32(p_span);
		return string;
	}

	void append_latin1(const Span<char> &p_cstr);
	void append_latin1(const char *p_cstr) {
		if (p_cstr) {
			append_latin1(Span<char>(p_cstr, ::strlen(p_cstr)));
		}
	}
	Error append_ascii(const Span<char> &p_range);
	Error append_utf8(const char *p_utf8, int p_len = -1);
	Error append_utf8(const Span<char> &p_range) { return append_utf8(p_range.ptr(), int(p_range.size())); }
	Error append_utf16(const char16_t *p_utf16, int p_len = -1, bool p_default_little_endian = true);
	Error append_utf16(const Span<char16_t> &p_range, bool p_skip_cr = false) { return append_utf16(p_range.ptr(), int(p_range.size()), true); }
	Error append_utf32(const Span<char32_t> &p_cstr);
	Error append_utf32(const char32_t *p_cstr) {
		if (!p_cstr) {
			return OK;
		}
		return append_utf32(Span<char32_t>(p_cstr, strlen(p_cstr)));
	}
	void append_utf32_unchecked(const Span<char32_t> &p_span);
	void append_wstring(const wchar_t *p_cstr) { append_utf32(reinterpret_cast<const char32_t *>(p_cstr)); }

	static void print_unicode_error(const String &p_message, bool p_critical = false);

	/* Byte buffers */

	static String hex_encode_buffer(const uint8_t *p_buffer, int p_len);
	static String md5(const uint8_t *p_md5);
	Vector<uint8_t> hex_decode() const;

	Vector<uint8_t> to_ascii_buffer() const;
	Vector<uint8_t> to_utf8_buffer() const;
	Vector<uint8_t> to_utf16_buffer() const;
	Vector<uint8_t> to_utf32_buffer() const;
	Vector<uint8_t> to_wchar_buffer() const;
	Vector<uint8_t> to_multibyte_char_buffer(const String &p_encoding = String()) const;

	/* Hashing */

	static uint32_t hash(const char32_t *p_cstr, int p_len); // djb2 over p_len characters
	static uint32_t hash(const char32_t *p_cstr); // djb2 up to the terminator
	static uint32_t hash(const wchar_t *p_cstr, int p_len);
	static uint32_t hash(const wchar_t *p_cstr);
	static uint32_t hash(const char *p_cstr, int p_len); // djb2 over unsigned bytes
	static uint32_t hash(const char *p_cstr);
	uint32_t hash() const;
	uint64_t hash64() const;

	/* Digests of the UTF-8 text */

	String md5_text() const;
	String sha1_text() const;
	String sha256_text() const;
	Vector<uint8_t> md5_buffer() const;
	Vector<uint8_t> sha1_buffer() const;
	Vector<uint8_t> sha256_buffer() const;

	/* Paths */

	bool is_network_share_path() const;
	bool is_absolute_path() const;
	bool is_relative_path() const;
	bool is_resource_file() const;
	String get_base_dir() const;
	String get_file() const;
	String get_extension() const;
	String get_basename() const;
	String path_join(const String &p_file) const;
	String simplify_path() const;
	// Relative path from this directory to a directory (ending in "/") or a file.
	String path_to(const String &p_path) const;
	String path_to_file(const String &p_path) const;
	bool has_extension(const char *p_ext) const { return get_extension().to_lower() == p_ext; }
	bool has_extension(const String &p_ext) const { return get_extension().to_lower() == p_ext; }

	/* Escaping */

	String c_escape() const;
	String c_escape_multiline() const;
	String c_unescape() const;
	String json_escape() const;
	String xml_escape(bool p_escape_quotes = false) const;
	String xml_unescape() const;
	String uri_encode() const;
	String uri_decode() const; // "+" reads as a blank.
	String uri_file_decode() const; // "+" is kept.
	String property_name_encode() const;

	/* Validation */

	bool is_valid_identifier() const { return is_valid_ascii_identifier(); }
	bool is_valid_ascii_identifier() const;
	bool is_valid_unicode_identifier() const;
	String validate_ascii_identifier() const;
	String validate_unicode_identifier() const;
	bool is_valid_string() const;
	bool is_valid_filename() const;
	String validate_filename() const;
	static String get_invalid_node_name_characters(bool p_allow_internal = false);
	String validate_node_name() const;
	bool is_valid_html_color() const;

	Error parse_url(String &r_scheme, String &r_host, int &r_port, String &r_path, String &r_fragment) const;

	/* Construction */

	_FORCE_INLINE_ String() {}
	_FORCE_INLINE_ String(const String &p_str) = default;
	_FORCE_INLINE_ String(String &&p_str) = default;
	_FORCE_INLINE_ void operator=(const String &p_str) { _cowdata = p_str._cowdata; }
	_FORCE_INLINE_ void operator=(String &&p_str) { _cowdata = std::move(p_str._cowdata); }

	void operator=(const char *p_str) {
		clear();
		append_latin1(p_str);
	}
	void operator=(const wchar_t *p_str) {
		clear();
		append_wstring(p_str);
	}
	void operator=(const char32_t *p_str) {
		clear();
		append_utf32(p_str);
	}

	String(const char *p_cstr) { append_latin1(p_cstr); }
	String(const wchar_t *p_cstr) { append_wstring(p_cstr); }
	String(const char32_t *p_cstr) { append_utf32(p_cstr); }
};

bool operator==(const char *p_chr, const String &p_str);
bool operator==(const wchar_t *p_chr, const String &p_str);
bool operator==(const char32_t *p_chr, const String &p_str);
bool operator!=(const char *p_chr, const String &p_str);
bool operator!=(const wchar_t *p_chr, const String &p_str);
bool operator!=(const char32_t *p_chr, const String &p_str);

String operator+(const char *p_chr, const String &p_str);
String operator+(const wchar_t *p_chr, const String &p_str);
String operator+(char32_t p_chr, const String &p_str);

// The member forms of `+` with 8-bit, wide and 32-bit texts on the right.
String operator+(const String &p_str, const char *p_chr);
String operator+(const String &p_str, const wchar_t *p_chr);
String operator+(const String &p_str, const char32_t *p_chr);

String itos(int64_t p_val);
String uitos(uint64_t p_val);
String rtos(double p_val);
String rtoss(double p_val);

/*************************************************************************/
/*  Translation shortcuts                                                */
/*************************************************************************/

// Base address that replaces "$DOCS_URL" in documentation texts.
#define VOREL_DOCS_URL "https://docs.quibengine.com/en/latest"

// Editor texts.
String TTR(const String &p_text, const String &p_context = "");
String TTRN(const String &p_text, const String &p_text_plural, int p_n, const String &p_context = "");
// Texts of run-time controls: the editor's translation, else the project's.
String RTR(const String &p_text, const String &p_context = "");
String RTRN(const String &p_text, const String &p_text_plural, int p_n, const String &p_context = "");
// Class reference texts: dedented, stripped, "$DOCS_URL" expanded.
String DTR(const String &p_text, const String &p_context = "");
String DTRN(const String &p_text, const String &p_text_plural, int p_n, const String &p_context = "");

/*************************************************************************/
/*  Formatting                                                           */
/*************************************************************************/

String _vformat_impl(const String &p_text, const FormatArg *p_args, int p_count);

// Fills a format (see `String::sprintf`) with the given values, each taken
// as a `Variant` of its type (enumerations as integers); on a fault reports
// it and returns an empty string.
template <typename... VarArgs>
String vformat(const String &p_text, const VarArgs... p_args) {
	const FormatArg args[sizeof...(p_args) + 1] = { FormatArg(p_args)..., FormatArg() }; // One spare entry so that no arguments still makes an array.
	return _vformat_impl(p_text, args, int(sizeof...(p_args)));
}

/*************************************************************************/
/*  Hashing helpers for the containers                                   */
/*************************************************************************/

template <typename L, typename R>
_FORCE_INLINE_ bool is_str_less(const L *l_ptr, const R *r_ptr) {
	return str_compare(l_ptr, r_ptr) < 0;
}

struct NoCaseComparator {
	bool operator()(const String &p_a, const String &p_b) const {
		return p_a.nocasecmp_to(p_b) < 0;
	}
};

struct NaturalNoCaseComparator {
	bool operator()(const String &p_a, const String &p_b) const {
		return p_a.naturalnocasecmp_to(p_b) < 0;
	}
};

struct FileNoCaseComparator {
	bool operator()(const String &p_a, const String &p_b) const {
		return p_a.filenocasecmp_to(p_b) < 0;
	}
};
