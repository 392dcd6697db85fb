#pragma once

#include "core/error/error_macros.h"
#include "core/os/memory.h"
#include "core/templates/hashfuncs.h"
#include "core/typedefs.h"

#include <cstring>
#include <initializer_list>

// Set of unique keys. The keys sit in one dense array in insertion order
// (until the first erase, which moves the last key into the hole); lookup
// goes through an open-addressed table of prime size with Robin Hood probing.
template <typename TKey,
		typename Hasher = HashMapHasherDefault,
		typename Comparator = HashMapComparatorDefault<TKey>>
class HashSet {
public:
	static constexpr uint32_t MIN_CAPACITY_INDEX = 2; // Use a prime.
	static constexpr float MAX_OCCUPANCY = 0.75;
	static constexpr uint32_t EMPTY_HASH = 0;

private:
	TKey *_keys = nullptr;
	uint32_t *_hash_to_key = nullptr;
	uint32_t *_key_to_hash = nullptr;
	uint32_t *_hashes = nullptr;

	uint32_t _capacity_idx = 0;
	uint32_t _size = 0;

	_FORCE_INLINE_ static uint32_t _hash(const TKey &p_key) {
		uint32_t hash = Hasher::hash(p_key);
		if (unlikely(hash == EMPTY_HASH)) {
			hash = EMPTY_HASH + 1;
		}
		return hash;
	}

	_FORCE_INLINE_ static constexpr void _increment_mod(uint32_t &r_pos, const uint32_t p_capacity) {
		r_pos++;
		// `if` is faster than both fastmod and mod.
		if (unlikely(r_pos == p_capacity)) {
			r_pos = 0;
		}
	}

	static _FORCE_INLINE_ uint32_t _get_probe_length(const uint32_t p_pos, const uint32_t p_hash, const uint32_t p_capacity, const uint64_t p_capacity_inv) {
		const uint32_t original_pos = fastmod(p_hash, p_capacity_inv, p_capacity);
		const uint32_t distance_pos = p_pos - original_pos + p_capacity;
		// At most p_capacity over 0, so we can use an if (faster than fastmod).
		return distance_pos >= p_capacity ? distance_pos - p_capacity : distance_pos;
	}

	bool _lookup_key_idx(const TKey &p_key, uint32_t &r_key_idx) const {
		if (_keys == nullptr || _size == 0) {
			return false; // Failed lookups, no _keys.
		}

		const uint32_t capacity = hash_table_size_primes[_capacity_idx];
		const uint64_t capacity_inv = hash_table_size_primes_inv[_capacity_idx];
		uint32_t hash = _hash(p_key);
		uint32_t pos = fastmod(hash, capacity_inv, capacity);
		uint32_t distance = 0;

		while (_hashes[pos] != EMPTY_HASH) {
			if (_hashes[pos] == hash && Comparator::compare(_keys[_hash_to_key[pos]], p_key)) {
				r_key_idx = _hash_to_key[pos];
				return true;
			}

			if (distance > _get_probe_length(pos, _hashes[pos], capacity, capacity_inv)) {
				return false;
			}

			_increment_mod(pos, capacity);
			distance++;
		}
		return false;
	}

	uint32_t _insert_with_hash(uint32_t p_hash, uint32_t p_index) {
		const uint32_t capacity = hash_table_size_primes[_capacity_idx];
		const uint64_t capacity_inv = hash_table_size_primes_inv[_capacity_idx];
		uint32_t hash = p_hash;
		uint32_t index = p_index;
		uint32_t distance = 0;
		uint32_t pos = fastmod(hash, capacity_inv, capacity);

		while (_hashes[pos] != EMPTY_HASH) {
			uint32_t existing_probe_len = _get_probe_length(pos, _hashes[pos], capacity, capacity_inv);
			if (existing_probe_len < distance) {
				_key_to_hash[index] = pos;
				SWAP(hash, _hashes[pos]);
				SWAP(index, _hash_to_key[pos]);
				distance = existing_probe_len;
			}

			_increment_mod(pos, capacity);
			distance++;
		}

		_hashes[pos] = hash;
		_key_to_hash[index] = pos;
		_hash_to_key[pos] = index;
		return pos;
	}

	// Allocates the new arrays first, so that a failed allocation leaves the
	// set as it was.
	bool _resize_and_rehash(uint32_t p_new_capacity_index) {
		const uint32_t new_capacity_idx = MAX((uint32_t)MIN_CAPACITY_INDEX, p_new_capacity_index);
		const uint32_t capacity = hash_table_size_primes[new_capacity_idx];

		uint32_t *new_hashes = reinterpret_cast<uint32_t *>(Memory::alloc_static_zeroed(sizeof(uint32_t) * capacity));
		uint32_t *new_key_to_hash = reinterpret_cast<uint32_t *>(Memory::alloc_static(sizeof(uint32_t) * capacity));
		if (unlikely(new_hashes == nullptr || new_key_to_hash == nullptr)) {
			if (new_hashes) {
				Memory::free_static(new_hashes);
			}
			if (new_key_to_hash) {
				Memory::free_static(new_key_to_hash);
			}
			ERR_FAIL_V_MSG(false, "Out of memory while growing a HashSet.");
		}
		TKey *new_keys = reinterpret_cast<TKey *>(Memory::realloc_static(_keys, sizeof(TKey) * capacity));
		if (new_keys == nullptr) {
			Memory::free_static(new_hashes);
			Memory::free_static(new_key_to_hash);
			ERR_FAIL_V_MSG(false, "Out of memory while growing a HashSet.");
		}
		_keys = new_keys;
		uint32_t *new_hash_to_key = reinterpret_cast<uint32_t *>(Memory::realloc_static(_hash_to_key, sizeof(uint32_t) * capacity));
		if (new_hash_to_key == nullptr) {
			Memory::free_static(new_hashes);
			Memory::free_static(new_key_to_hash);
			ERR_FAIL_V_MSG(false, "Out of memory while growing a HashSet.");
		}
		_hash_to_key = new_hash_to_key;

		uint32_t *old_hashes = _hashes;
		uint32_t *old_key_to_hash = _key_to_hash;
		_hashes = new_hashes;
		_key_to_hash = new_key_to_hash;
		_capacity_idx = new_capacity_idx;

		for (uint32_t i = 0; i < _size; i++) {
			uint32_t h = old_hashes[old_key_to_hash[i]];
			_insert_with_hash(h, i);
		}

		Memory::free_static(old_hashes);
		Memory::free_static(old_key_to_hash);
		return true;
	}

	_FORCE_INLINE_ int32_t _insert(const TKey &p_key) {
		uint32_t capacity = hash_table_size_primes[_capacity_idx];
		if (unlikely(_keys == nullptr)) {
			// Allocate on demand to save memory.
			_hashes = reinterpret_cast<uint32_t *>(Memory::alloc_static_zeroed(sizeof(uint32_t) * capacity));
			_keys = reinterpret_cast<TKey *>(Memory::alloc_static(sizeof(TKey) * capacity));
			_key_to_hash = reinterpret_cast<uint32_t *>(Memory::alloc_static(sizeof(uint32_t) * capacity));
			_hash_to_key = reinterpret_cast<uint32_t *>(Memory::alloc_static(sizeof(uint32_t) * capacity));
			if (unlikely(_hashes == nullptr || _keys == nullptr || _key_to_hash == nullptr || _hash_to_key == nullptr)) {
				_free_storage();
				ERR_FAIL_V_MSG(-1, "Out of memory while allocating a HashSet.");
			}
		}

		uint32_t key_idx = 0;
		bool exists = _lookup_key_idx(p_key, key_idx);

		if (exists) {
			return key_idx;
		}

		if (_size + 1 > MAX_OCCUPANCY * capacity) {
			ERR_FAIL_COND_V_MSG(_capacity_idx + 1 == HASH_TABLE_SIZE_MAX, -1, "Hash table maximum capacity reached, aborting insertion.");
			if (!_resize_and_rehash(_capacity_idx + 1)) {
				return -1;
			}
		}

		uint32_t hash = _hash(p_key);
		memnew_placement(&_keys[_size], TKey(p_key));
		_insert_with_hash(hash, _size);
		_size++;
		return _size - 1;
	}

	void _free_storage() {
		if (_keys != nullptr) {
			Memory::free_static(_keys);
		}
		if (_key_to_hash != nullptr) {
			Memory::free_static(_key_to_hash);
		}
		if (_hash_to_key != nullptr) {
			Memory::free_static(_hash_to_key);
		}
		if (_hashes != nullptr) {
			Memory::free_static(_hashes);
		}
		_keys = nullptr;
		_hashes = nullptr;
		_hash_to_key = nullptr;
		_key_to_hash = nullptr;
	}

	void _init_from(const HashSet &p_other) {
		_capacity_idx = p_other._capacity_idx;
		_size = p_other._size;

		if (p_other._size == 0) {
			return;
		}

		uint32_t capacity = hash_table_size_primes[_capacity_idx];

		_hashes = reinterpret_cast<uint32_t *>(Memory::alloc_static(sizeof(uint32_t) * capacity));
		_keys = reinterpret_cast<TKey *>(Memory::alloc_static(sizeof(TKey) * capacity));
		_key_to_hash = reinterpret_cast<uint32_t *>(Memory::alloc_static(sizeof(uint32_t) * capacity));
		_hash_to_key = reinterpret_cast<uint32_t *>(Memory::alloc_static(sizeof(uint32_t) * capacity));
		if (unlikely(_hashes == nullptr || _keys == nullptr || _key_to_hash == nullptr || _hash_to_key == nullptr)) {
			_free_storage();
			_size = 0;
			ERR_FAIL_MSG("Out of memory while copying a HashSet.");
		}

		for (uint32_t i = 0; i < _size; i++) {
			memnew_placement(&_keys[i], TKey(p_other._keys[i]));
			_key_to_hash[i] = p_other._key_to_hash[i];
		}

		for (uint32_t i = 0; i < capacity; i++) {
			_hashes[i] = p_other._hashes[i];
			_hash_to_key[i] = p_other._hash_to_key[i];
		}
	}

public:
	_FORCE_INLINE_ uint32_t get_capacity() const { return hash_table_size_primes[_capacity_idx]; }
	_FORCE_INLINE_ uint32_t size() const { return _size; }

	bool is_empty() const {
		return _size == 0;
	}

	void clear() {
		if (_keys == nullptr || _size == 0) {
			return;
		}
		uint32_t capacity = hash_table_size_primes[_capacity_idx];
		memset(_hashes, EMPTY_HASH, capacity * sizeof(*_hashes));
		if constexpr (!std::is_trivially_destructible_v<TKey>) {
			for (uint32_t i = 0; i < _size; i++) {
				_keys[i].~TKey();
			}
		}
		_size = 0;
	}

	_FORCE_INLINE_ bool has(const TKey &p_key) const {
		uint32_t _idx = 0;
		return _lookup_key_idx(p_key, _idx);
	}

	bool erase(const TKey &p_key) {
		uint32_t key_idx = 0;
		bool exists = _lookup_key_idx(p_key, key_idx);

		if (!exists) {
			return false;
		}

		const uint32_t capacity = hash_table_size_primes[_capacity_idx];
		const uint64_t capacity_inv = hash_table_size_primes_inv[_capacity_idx];
		uint32_t pos = _key_to_hash[key_idx];
		uint32_t next_pos = fastmod((pos + 1), capacity_inv, capacity);
		while (_hashes[next_pos] != EMPTY_HASH && _get_probe_length(next_pos, _hashes[next_pos], capacity, capacity_inv) != 0) {
			uint32_t kpos = _hash_to_key[pos];
			uint32_t kpos_next = _hash_to_key[next_pos];
			SWAP(_key_to_hash[kpos], _key_to_hash[kpos_next]);
			SWAP(_hashes[next_pos], _hashes[pos]);
			SWAP(_hash_to_key[next_pos], _hash_to_key[pos]);

			pos = next_pos;
			_increment_mod(next_pos, capacity);
		}

		_hashes[pos] = EMPTY_HASH;
		_keys[key_idx].~TKey();
		_size--;
		if (key_idx < _size) {
			// Move the last key into the hole.
			memnew_placement(&_keys[key_idx], TKey(_keys[_size]));
			_keys[_size].~TKey();
			_key_to_hash[key_idx] = _key_to_hash[_size];
			_hash_to_key[_key_to_hash[_size]] = key_idx;
		}

		return true;
	}

	// Reserves space for a number of elements, useful to avoid many resizes
	// and rehashes. If adding a known (possibly large) number of elements at
	// once, must be larger than old capacity.
	void reserve(uint32_t p_new_capacity) {
		uint32_t new_capacity_idx = _capacity_idx;

		while (hash_table_size_primes[new_capacity_idx] < p_new_capacity) {
			ERR_FAIL_COND(new_capacity_idx + 1 == (uint32_t)HASH_TABLE_SIZE_MAX);
			new_capacity_idx++;
		}

		if (new_capacity_idx == _capacity_idx) {
			if (p_new_capacity < _size && is_print_verbose_enabled()) {
				WARN_PRINT("reserve() called with a capacity smaller than the current size. This is likely a mistake.");
			}
			return;
		}

		if (_keys == nullptr) {
			_capacity_idx = new_capacity_idx;
			return; // Unallocated yet.
		}
		_resize_and_rehash(new_capacity_idx);
	}

	/** Iterator API **/

	struct Iterator {
		_FORCE_INLINE_ const TKey &operator*() const {
			return keys[index];
		}
		_FORCE_INLINE_ const TKey *operator->() const {
			return &keys[index];
		}
		_FORCE_INLINE_ Iterator &operator++() {
			index++;
			if (index >= (int32_t)num_keys) {
				index = -1;
				keys = nullptr;
				num_keys = 0;
			}
			return *this;
		}
		_FORCE_INLINE_ Iterator &operator--() {
			index--;
			if (index < 0) {
				index = -1;
				keys = nullptr;
				num_keys = 0;
			}
			return *this;
		}

		_FORCE_INLINE_ bool operator==(const Iterator &b) const { return keys == b.keys && index == b.index; }
		_FORCE_INLINE_ bool operator!=(const Iterator &b) const { return keys != b.keys || index != b.index; }

		_FORCE_INLINE_ explicit operator bool() const {
			return keys != nullptr;
		}

		_FORCE_INLINE_ Iterator(const TKey *p_keys, uint32_t p_num_keys, int32_t p_index = -1) {
			keys = p_keys;
			num_keys = p_num_keys;
			index = p_index;
		}
		_FORCE_INLINE_ Iterator() {}
		_FORCE_INLINE_ Iterator(const Iterator &p_it) {
			keys = p_it.keys;
			num_keys = p_it.num_keys;
			index = p_it.index;
		}
		_FORCE_INLINE_ Iterator &operator=(const Iterator &p_it) {
			keys = p_it.keys;
			num_keys = p_it.num_keys;
			index = p_it.index;
			return *this;
		}

	private:
		const TKey *keys = nullptr;
		uint32_t num_keys = 0;
		int32_t index = -1;
	};

	_FORCE_INLINE_ Iterator begin() const {
		return _size ? Iterator(_keys, _size, 0) : Iterator();
	}
	_FORCE_INLINE_ Iterator end() const {
		return Iterator();
	}
	_FORCE_INLINE_ Iterator last() const {
		if (_size == 0) {
			return Iterator();
		}
		return Iterator(_keys, _size, _size - 1);
	}

	_FORCE_INLINE_ Iterator find(const TKey &p_key) const {
		uint32_t key_idx = 0;
		bool exists = _lookup_key_idx(p_key, key_idx);
		if (!exists) {
			return end();
		}
		return Iterator(_keys, _size, key_idx);
	}

	_FORCE_INLINE_ bool remove(const Iterator &p_iter) {
		if (p_iter) {
			return erase(*p_iter);
		}
		return false;
	}

	/* Insert */

	// Returns end() when the key could not be stored.
	Iterator insert(const TKey &p_key) {
		int32_t index = _insert(p_key);
		if (unlikely(index < 0)) {
			return end();
		}
		return Iterator(_keys, _size, index);
	}

	/* Constructors */

	HashSet(const HashSet &p_other) {
		_init_from(p_other);
	}

	void operator=(const HashSet &p_other) {
		if (this == &p_other) {
			return; // Ignore self assignment.
		}

		clear();
		_free_storage();
		_init_from(p_other);
	}

	bool operator==(const HashSet &p_other) const {
		if (_size != p_other._size) {
			return false;
		}
		for (uint32_t i = 0; i < _size; i++) {
			if (!p_other.has(_keys[i])) {
				return false;
			}
		}
		return true;
	}
	bool operator!=(const HashSet &p_other) const {
		return !(*this == p_other);
	}

	HashSet() {
		_capacity_idx = MIN_CAPACITY_INDEX;
	}

	HashSet(std::initializer_list<TKey> p_init) {
		reserve(p_init.size());
		for (const TKey &E : p_init) {
			insert(E);
		}
	}

	void reset() {
		clear();
		_free_storage();
		_capacity_idx = MIN_CAPACITY_INDEX;
	}

	~HashSet() {
		clear();
		_free_storage();
	}
};
