#pragma once

// Basic definitions shared by the whole engine: inline hints, branch hints,
// small generic helpers and bit tricks.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>

#ifndef _ALWAYS_INLINE_
#if defined(__GNUC__)
#define _ALWAYS_INLINE_ __attribute__((always_inline)) inline
#else
#define _ALWAYS_INLINE_ inline
#endif
#endif

#ifndef _FORCE_INLINE_
#ifdef DISABLE_FORCED_INLINE
#define _FORCE_INLINE_ inline
#else
#define _FORCE_INLINE_ _ALWAYS_INLINE_
#endif
#endif

#ifndef _NO_INLINE_
#if defined(__GNUC__)
#define _NO_INLINE_ __attribute__((noinline))
#else
#define _NO_INLINE_
#endif
#endif

#if defined(__GNUC__)
#define likely(x) __builtin_expect(!!(x), 1)
#define unlikely(x) __builtin_expect(!!(x), 0)
#else
#define likely(x) x
#define unlikely(x) x
#endif

#if defined(__GNUC__)
#define _PRINTF_FORMAT_ATTRIBUTE_2_0 __attribute__((format(printf, 2, 0)))
#define _PRINTF_FORMAT_ATTRIBUTE_2_3 __attribute__((format(printf, 2, 3)))
#else
#define _PRINTF_FORMAT_ATTRIBUTE_2_0
#define _PRINTF_FORMAT_ATTRIBUTE_2_3
#endif

// Stringify the text of an expression, or the expansion of a macro.
#define _STR(m_x) #m_x
#define _MKSTR(m_x) _STR(m_x)

#define _STR_CAT(m_a, m_b) m_a##m_b

// Reals are single precision.
typedef float real_t;

#ifndef SGN
#define SGN(m_v) (((m_v) == 0) ? (0.0) : (((m_v) < 0) ? (-1.0) : (+1.0)))
#endif

// Minimum, maximum and clamp over arguments of possibly different types; the
// result has their common type.
template <typename T0, typename T1>
constexpr auto MIN(const T0 m_a, const T1 m_b) -> std::common_type_t<T0, T1> {
	return m_a < m_b ? m_a : m_b;
}

template <typename T0, typename T1>
constexpr auto MAX(const T0 m_a, const T1 m_b) -> std::common_type_t<T0, T1> {
	return m_a > m_b ? m_a : m_b;
}

template <typename T0, typename T1, typename T2>
constexpr auto CLAMP(const T0 m_a, const T1 m_min, const T2 m_max) -> std::common_type_t<T0, T1, T2> {
	return m_a < m_min ? m_min : (m_a > m_max ? m_max : m_a);
}

template <typename T>
constexpr T ABS(T m_v) {
	return m_v < 0 ? -m_v : m_v;
}

// 1, -1 or 0 in the argument's type; 0 for NaN and -0.
template <typename T>
constexpr T SIGN(T m_v) {
	return m_v > 0 ? T(1) : (m_v < 0 ? T(-1) : T(0));
}

template <typename T>
constexpr void SWAP(T &m_x, T &m_y) {
	std::swap(m_x, m_y);
}

// True when x is non-zero and has one bit set.
template <typename T>
constexpr bool is_power_of_2(const T x) {
	return x && ((x & (x - 1)) == 0);
}

// Smallest power of two not below x; 0 for 0 and for values above 2^31.
constexpr uint32_t next_power_of_2(uint32_t x) {
	if (x == 0) {
		return 0;
	}
	--x;
	x |= x >> 1;
	x |= x >> 2;
	x |= x >> 4;
	x |= x >> 8;
	x |= x >> 16;
	return ++x;
}

constexpr uint64_t next_power_of_2(uint64_t x) {
	if (x == 0) {
		return 0;
	}
	--x;
	x |= x >> 1;
	x |= x >> 2;
	x |= x >> 4;
	x |= x >> 8;
	x |= x >> 16;
	x |= x >> 32;
	return ++x;
}

// Largest power of two not above x; 0 for 0.
constexpr uint32_t previous_power_of_2(uint32_t x) {
	x |= x >> 1;
	x |= x >> 2;
	x |= x >> 4;
	x |= x >> 8;
	x |= x >> 16;
	return x - (x >> 1);
}

// The power of two nearest to x (the larger one on a tie).
constexpr uint32_t closest_power_of_2(uint32_t x) {
	const uint32_t nx = next_power_of_2(x);
	const uint32_t px = previous_power_of_2(x);
	return (nx - x) > (x - px) ? px : nx;
}

// Number of bits needed to hold x (the shift of the next power of two above x).
// The top bit is not examined: a value with only that bit set gives 0.
template <typename T>
constexpr int nearest_shift(T p_number) {
	for (int i = (sizeof(T) * 8) - 2; i >= 0; i--) {
		if (p_number & ((T)1 << i)) {
			return i + 1;
		}
	}
	return 0;
}

// Shift of a power of two (its bit index); all bits set when the value is
// not one.
template <typename T>
constexpr uint32_t get_shift_from_power_of_2(T p_bits) {
	for (uint32_t i = 0; i < 32; i++) {
		if ((uint64_t)p_bits == ((uint64_t)1 << i)) {
			return i;
		}
	}
	return 0xFFFFFFFFu;
}

// Byte swaps.
static _FORCE_INLINE_ uint16_t BSWAP16(uint16_t x) {
	return __builtin_bswap16(x);
}
static _FORCE_INLINE_ uint32_t BSWAP32(uint32_t x) {
	return __builtin_bswap32(x);
}
static _FORCE_INLINE_ uint64_t BSWAP64(uint64_t x) {
	return __builtin_bswap64(x);
}

// Whether the enumeration has a fixed underlying type: then every value of that
// type is a value of the enumeration, and an integer read from outside can be
// stored in it without undefined behaviour. Direct-list-initialisation from
// the underlying type compiles only for such enumerations.
template <typename E, typename = void>
struct EnumHasFixedType : std::false_type {};

template <typename E>
struct EnumHasFixedType<E, std::void_t<decltype(E{ std::underlying_type_t<E>() })>> : std::true_type {};

// An integer from a Variant, a pointer call or a file as an enumeration value:
// narrowed to the underlying type first, so the conversion is always defined.
template <typename E>
constexpr E enum_from_integer(int64_t p_value) {
	static_assert(EnumHasFixedType<E>::value, "Enumerations bound to Variant need a fixed underlying type (enum Name : int).");
	return static_cast<E>(static_cast<std::underlying_type_t<E>>(p_value));
}

// Default ordering used by the sorting templates.
template <typename T>
struct Comparator {
	_ALWAYS_INLINE_ bool operator()(const T &p_a, const T &p_b) const { return (p_a < p_b); }
};

// Types whose default value is all zero bytes may be created by zero-filling
// (arrays, containers). Other types declare it beside their definition.
template <typename T>
struct is_zero_constructible : std::disjunction<std::is_arithmetic<T>, std::is_pointer<T>, std::is_enum<T>> {};

template <typename T>
struct is_zero_constructible<const T> : is_zero_constructible<T> {};

template <typename T>
struct is_zero_constructible<volatile T> : is_zero_constructible<T> {};

template <typename T>
struct is_zero_constructible<const volatile T> : is_zero_constructible<T> {};

template <typename T>
inline constexpr bool is_zero_constructible_v = is_zero_constructible<T>::value;

// Deletes the copy operations of a class.
#define VOREL_NON_COPYABLE(m_class)        \
	m_class(const m_class &) = delete;     \
	m_class &operator=(const m_class &) = delete;

#define ARRAY_SIZE(m_array) (sizeof(m_array) / sizeof((m_array)[0]))
