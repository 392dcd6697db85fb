#pragma once

#include "core/error/error_macros.h"
#include "core/templates/hash_map.h"
#include "core/templates/list.h"
#include "core/typedefs.h"

// Bounded map that evicts its least recently used entry. The list runs from
// the most to the least recently used entry; the map finds an entry's list
// element. An optional eviction function sees every entry that is evicted.
template <typename TKey, typename TData, typename Hasher = HashMapHasherDefault, typename Comparator = HashMapComparatorDefault<TKey>, void (*BeforeEvict)(TKey &, TData &) = nullptr>
class LRUCache {
public:
	struct Pair {
		TKey key;
		TData data;

		Pair() {}
		Pair(const TKey &p_key, const TData &p_data) :
				key(p_key),
				data(p_data) {
		}
	};

	typedef typename List<Pair>::Element *Element;

private:
	List<Pair> _list;
	HashMap<TKey, Element, Hasher, Comparator> _map;
	size_t capacity;

	void _evict_to_capacity() {
		while (_map.size() > capacity) {
			Element n = _list.back();
			if constexpr (BeforeEvict != nullptr) {
				BeforeEvict(n->get().key, n->get().data);
			}
			_map.erase(n->get().key);
			_list.pop_back();
		}
	}

public:
	// Makes the entry the most recently used, replacing an entry with the same
	// key. A cache of capacity 0 keeps nothing: the new entry is evicted at
	// once and null is returned.
	const Pair *insert(const TKey &p_key, const TData &p_value) {
		Element *e = _map.getptr(p_key);
		Element n = _list.push_front(Pair(p_key, p_value));

		if (e) {
			if constexpr (BeforeEvict != nullptr) {
				BeforeEvict((*e)->get().key, (*e)->get().data);
			}
			_list.erase(*e);
			_map.erase(p_key);
		}
		_map[p_key] = _list.front();

		const bool keeps_new_entry = capacity > 0;
		_evict_to_capacity();

		if (!keeps_new_entry) {
			return nullptr;
		}
		return &n->get();
	}

	void clear() {
		_map.clear();
		_list.clear();
	}

	bool has(const TKey &p_key) const {
		return _map.getptr(p_key);
	}

	bool erase(const TKey &p_key) {
		Element *e = _map.getptr(p_key);
		if (!e) {
			return false;
		}
		_list.move_to_front(*e);
		_map.erase(p_key);
		_list.pop_front();
		return true;
	}

	const TData &get(const TKey &p_key) {
		Element *e = _map.getptr(p_key);
		CRASH_COND(!e);
		_list.move_to_front(*e);
		return (*e)->get().data;
	}

	const TData *getptr(const TKey &p_key) {
		Element *e = _map.getptr(p_key);
		if (!e) {
			return nullptr;
		}
		_list.move_to_front(*e);
		return &(*e)->get().data;
	}

	_FORCE_INLINE_ size_t get_capacity() const { return capacity; }
	_FORCE_INLINE_ size_t get_size() const { return _map.size(); }

	// Only a cache whose capacity is above 0 changes it.
	void set_capacity(size_t p_capacity) {
		if (capacity > 0) {
			capacity = p_capacity;
			_evict_to_capacity();
		}
	}

	// Copies the entries in the same order; the copy's map indexes the copy's
	// own list.
	void operator=(const LRUCache &p_other) {
		if (this == &p_other) {
			return;
		}
		clear();
		capacity = p_other.capacity;
		for (const typename List<Pair>::Element *it = p_other._list.front(); it; it = it->next()) {
			Element n = _list.push_back(it->get());
			_map[n->get().key] = n;
		}
	}

	LRUCache(const LRUCache &p_other) :
			capacity(p_other.capacity) {
		for (const typename List<Pair>::Element *it = p_other._list.front(); it; it = it->next()) {
			Element n = _list.push_back(it->get());
			_map[n->get().key] = n;
		}
	}

	LRUCache() {
		capacity = 64;
	}

	// A negative capacity keeps nothing, like 0.
	LRUCache(int p_capacity) {
		capacity = p_capacity > 0 ? (size_t)p_capacity : 0;
	}
};
