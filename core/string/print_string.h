#pragma once

#include "core/string/ustring.h"
#include "core/templates/span.h"

#include <type_traits>

class Variant;

// A registered receiver of every printed line (the editor log, the debugger).
// Owned by whoever registers it; it must stay alive until removed.
struct PrintHandlerList {
	typedef void (*PrintHandlerFunc)(void *p_userdata, const String &p_string, bool p_error, bool p_rich);

	PrintHandlerFunc printfunc = nullptr;
	void *userdata = nullptr;

	PrintHandlerList *next = nullptr;

	PrintHandlerList() {}
};

void add_print_handler(PrintHandlerList *p_handler);
void remove_print_handler(const PrintHandlerList *p_handler);

void __print_line(const String &p_string);
void __print_line_rich(const String &p_string);
void __print_fallback(const String &p_string, bool p_error);
void print_error(const String &p_string);
void print_raw(const String &p_string);
bool is_print_verbose_enabled();

// Rich tag language turned into terminal escape sequences, reset at the end.
String __print_rich_to_ansi(const String &p_string);

// Text forms of printed values, joined by single spaces.
String stringify_values(const Span<String> &p_values);
String stringify_variants(const Span<Variant> &p_vars);
// The text form of one value (its Variant conversion to String).
String _print_variant_text(const Variant &p_var);

inline String _print_value_text(const String &p_value) {
	return p_value;
}
inline String _print_value_text(const char *p_value) {
	return String(p_value);
}
inline String _print_value_text(char32_t p_value) {
	return String::chr(p_value);
}
inline String _print_value_text(bool p_value) {
	return p_value ? "true" : "false";
}
inline String _print_value_text(float p_value) {
	return String::num_real(p_value, true);
}
inline String _print_value_text(double p_value) {
	return String::num_real(p_value, true);
}
template <typename T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char32_t>, int> = 0>
inline String _print_value_text(T p_value) {
	if constexpr (std::is_signed_v<T>) {
		return itos((int64_t)p_value);
	} else {
		return uitos((uint64_t)p_value);
	}
}
template <typename T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
inline String _print_value_text(T p_value) {
	return itos((int64_t)p_value);
}

// Any other value prints as its Variant text; the caller includes the Variant header.
template <typename T>
struct _PrintThroughVariantTrait : std::bool_constant<!std::is_arithmetic_v<T> && !std::is_enum_v<T> && !std::is_convertible_v<const T &, String> && !std::is_convertible_v<const T &, const char *>> {};
template <>
struct _PrintThroughVariantTrait<Variant> : std::true_type {};
template <typename T>
using _PrintThroughVariant = std::enable_if_t<_PrintThroughVariantTrait<T>::value, int>;

template <typename T, _PrintThroughVariant<T> = 0>
inline String _print_value_text(const T &p_value) {
	if constexpr (std::is_same_v<T, Variant>) {
		return _print_variant_text(p_value);
	} else {
		return _print_variant_text(Variant(p_value));
	}
}

template <typename... Args>
String _print_join(const Args &...p_args) {
	const String values[sizeof...(p_args) + 1] = { _print_value_text(p_args)..., String() };
	return stringify_values(Span<String>(values, sizeof...(p_args)));
}

template <typename... Args>
_FORCE_INLINE_ void print_line(const Args &...p_args) {
	__print_line(_print_join(p_args...));
}

template <typename... Args>
_FORCE_INLINE_ void print_line_rich(const Args &...p_args) {
	__print_line_rich(_print_join(p_args...));
}

#define print_verbose(...)                \
	{                                     \
		if (is_print_verbose_enabled()) { \
			print_line(__VA_ARGS__);      \
		}                                 \
	}
