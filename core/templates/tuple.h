#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

// A typed list of values. Tuple<T0, ..., Tn> derives from Tuple<T1, ..., Tn>
// and adds a value of T0, so in memory the last element comes first.
template <typename... Types>
struct Tuple;

template <>
struct Tuple<> {};

template <typename T, typename... Rest>
struct Tuple<T, Rest...> : Tuple<Rest...> {
	T value;

	Tuple() = default;

	template <typename F, typename... R, typename = std::enable_if_t<sizeof...(R) == sizeof...(Rest) && !std::is_same_v<std::decay_t<F>, Tuple>>>
	Tuple(F &&p_value, R &&...p_rest) :
			Tuple<Rest...>(std::forward<R>(p_rest)...),
			value(std::forward<F>(p_value)) {}
};

// Reaches element I of a tuple: index 0 is the tuple's own value, index I is
// index I - 1 of its base.
template <size_t I, typename TupleT>
struct TupleGet;

template <typename T, typename... Rest>
struct TupleGet<0, Tuple<T, Rest...>> {
	static T &tuple_get(Tuple<T, Rest...> &p_tuple) { return p_tuple.value; }
	static const T &tuple_get(const Tuple<T, Rest...> &p_tuple) { return p_tuple.value; }
};

template <size_t I, typename T, typename... Rest>
struct TupleGet<I, Tuple<T, Rest...>> {
	static auto &tuple_get(Tuple<T, Rest...> &p_tuple) {
		return TupleGet<I - 1, Tuple<Rest...>>::tuple_get(static_cast<Tuple<Rest...> &>(p_tuple));
	}
	static const auto &tuple_get(const Tuple<T, Rest...> &p_tuple) {
		return TupleGet<I - 1, Tuple<Rest...>>::tuple_get(static_cast<const Tuple<Rest...> &>(p_tuple));
	}
};

template <size_t I, typename... Types>
auto &tuple_get(Tuple<Types...> &p_tuple) {
	return TupleGet<I, Tuple<Types...>>::tuple_get(p_tuple);
}
