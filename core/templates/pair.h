#pragma once

#include "core/templates/hashfuncs.h"
#include "core/typedefs.h"

#include <utility>

template <typename F, typename S>
struct Pair {
	F first{};
	S second{};

	Pair() = default;
	Pair(const F &p_first, const S &p_second) :
			first(p_first), second(p_second) {}
	Pair(F &&p_first, S &&p_second) :
			first(std::move(p_first)), second(std::move(p_second)) {}

	bool operator==(const Pair &p_other) const { return first == p_other.first && second == p_other.second; }
	bool operator!=(const Pair &p_other) const { return !(*this == p_other); }
	// Orders by first value, then by second value.
	bool operator<(const Pair &p_other) const {
		if (first == p_other.first) {
			return second < p_other.second;
		}
		return first < p_other.first;
	}
};

template <typename F, typename S>
struct is_zero_constructible<Pair<F, S>> : std::conjunction<is_zero_constructible<F>, is_zero_constructible<S>> {};

// Orders pairs by their first value only.
template <typename F, typename S>
struct PairSort {
	bool operator()(const Pair<F, S> &p_a, const Pair<F, S> &p_b) const { return p_a.first < p_b.first; }
};

// Hasher of pair keys: the two default hashes combined.
template <typename F, typename S>
struct PairHash {
	static uint32_t hash(const Pair<F, S> &p_pair) {
		const uint64_t h1 = HashMapHasherDefault::hash(p_pair.first);
		const uint64_t h2 = HashMapHasherDefault::hash(p_pair.second);
		return hash_one_uint64((h1 << 32) | h2);
	}
};
