#pragma once

#include "core/error/error_macros.h"
#include "core/os/memory.h"
#include "core/os/mutex.h"
#include "core/string/print_string.h"
#include "core/string/ustring.h"
#include "core/templates/local_vector.h"
#include "core/templates/paged_allocator.h"
#include "core/templates/rid.h"
#include "core/typedefs.h"

#include <atomic>
#include <new>

class RID_AllocBase {
	static std::atomic<uint64_t> base_id;

protected:
	static RID _make_from_id(uint64_t p_id) {
		RID rid;
		rid._id = p_id;
		return rid;
	}

	static RID _gen_rid() {
		return _make_from_id(_gen_id());
	}

public:
	// Next value of the process-wide id counter; the first draw is 2.
	static uint64_t _gen_id() {
		return base_id.fetch_add(1, std::memory_order_acq_rel) + 1;
	}

	virtual ~RID_AllocBase() {}
};

// Records of one type in fixed-size chunks that never move. Every slot has a
// 32-bit validator word; a RID packs the slot index (low 32 bits) with the
// validator (high 32 bits), so stale or forged ids do not resolve.
// The thread-safe form allocates and frees under a mutex and looks records up
// without a lock: its chunk tables are sized for the chunk limit up front and
// a chunk is fully written before the slot count that exposes it is raised.
template <typename T, bool THREAD_SAFE = false>
class RID_Alloc : public RID_AllocBase {
	static constexpr uint32_t FREE_WORD = 0xFFFFFFFF;
	static constexpr uint32_t RESERVED_BIT = 0x80000000;
	static constexpr uint32_t VALIDATOR_MASK = 0x7FFFFFFF;

	struct Chunk {
		alignas(T) uint8_t data[sizeof(T)];
		uint32_t validator;
	};

	Chunk **chunks = nullptr;
	uint32_t **free_list_chunks = nullptr;

	uint32_t elements_in_chunk = 0;
	std::atomic<uint32_t> max_alloc{ 0 }; // Slot count.
	uint32_t alloc_count = 0; // Use count.
	uint32_t chunk_limit = 0;

	const char *description = nullptr;

	mutable Mutex mutex;

	_FORCE_INLINE_ void _lock() const {
		if constexpr (THREAD_SAFE) {
			mutex.lock();
		}
	}
	_FORCE_INLINE_ void _unlock() const {
		if constexpr (THREAD_SAFE) {
			mutex.unlock();
		}
	}

	_FORCE_INLINE_ uint32_t _slot_count() const {
		if constexpr (THREAD_SAFE) {
			return max_alloc.load(std::memory_order_acquire);
		} else {
			return max_alloc.load(std::memory_order_relaxed);
		}
	}

	_FORCE_INLINE_ Chunk &_slot(uint32_t p_index) const {
		return chunks[p_index / elements_in_chunk][p_index % elements_in_chunk];
	}

	RID _allocate_rid() {
		_lock();

		uint32_t slot_count = max_alloc.load(std::memory_order_relaxed);
		if (alloc_count == slot_count) {
			// No free slot: add a chunk.
			uint32_t chunk_count = alloc_count == 0 ? 0 : (slot_count / elements_in_chunk);
			bool at_limit;
			if constexpr (THREAD_SAFE) {
				at_limit = chunk_count == chunk_limit;
			} else {
				// Slot indices are 32-bit; never let the slot count wrap.
				at_limit = uint64_t(slot_count) + elements_in_chunk > uint64_t(UINT32_MAX);
			}
			if (unlikely(at_limit)) {
				_unlock();
				if (description != nullptr) {
					ERR_FAIL_V_MSG(RID(), vformat("Element limit for RID of type '%s' reached.", String(description)));
				} else {
					ERR_FAIL_V_MSG(RID(), "Element limit reached.");
				}
			}

			if constexpr (!THREAD_SAFE) {
				chunks = (Chunk **)Memory::realloc_static(chunks, sizeof(Chunk *) * (chunk_count + 1));
				free_list_chunks = (uint32_t **)Memory::realloc_static(free_list_chunks, sizeof(uint32_t *) * (chunk_count + 1));
			}

			Chunk *chunk = (Chunk *)Memory::alloc_static(sizeof(Chunk) * elements_in_chunk);
			uint32_t *free_list = (uint32_t *)Memory::alloc_static(sizeof(uint32_t) * elements_in_chunk);
			for (uint32_t i = 0; i < elements_in_chunk; i++) {
				chunk[i].validator = FREE_WORD;
				free_list[i] = slot_count + i;
			}
			chunks[chunk_count] = chunk;
			free_list_chunks[chunk_count] = free_list;

			// Publish the chunk only once it is completely written.
			max_alloc.store(slot_count + elements_in_chunk, std::memory_order_release);
		}

		uint32_t free_index = free_list_chunks[alloc_count / elements_in_chunk][alloc_count % elements_in_chunk];

		uint32_t validator;
		do {
			validator = uint32_t(_gen_id() % 0x7FFFFFFF) + 1;
			// The reserved word of validator 0x7FFFFFFF would equal the free word.
		} while (unlikely(validator == VALIDATOR_MASK));

		_slot(free_index).validator = validator | RESERVED_BIT;
		alloc_count++;

		_unlock();

		return _make_from_id((uint64_t(validator) << 32) | free_index);
	}

public:
	RID allocate_rid() {
		return _allocate_rid();
	}

	RID make_rid() {
		RID rid = _allocate_rid();
		initialize_rid(rid);
		return rid;
	}

	RID make_rid(const T &p_value) {
		RID rid = _allocate_rid();
		initialize_rid(rid, p_value);
		return rid;
	}

	_FORCE_INLINE_ T *get_or_null(const RID &p_rid, bool p_initialize = false) {
		if (p_rid == RID()) {
			return nullptr;
		}
		if constexpr (THREAD_SAFE) {
			std::atomic_thread_fence(std::memory_order_acquire);
		}

		uint64_t id = p_rid.get_id();
		uint32_t idx = uint32_t(id & 0xFFFFFFFF);
		if (unlikely(idx >= _slot_count())) {
			return nullptr;
		}

		uint32_t validator = uint32_t(id >> 32);
		Chunk &c = _slot(idx);

		if (unlikely(p_initialize)) {
			if (unlikely(!(c.validator & RESERVED_BIT))) {
				ERR_FAIL_V_MSG(nullptr, "Initializing already initialized RID");
			}
			if (unlikely(c.validator == FREE_WORD || (c.validator & VALIDATOR_MASK) != validator)) {
				ERR_FAIL_V_MSG(nullptr, "Attempting to initialize the wrong RID");
			}
			c.validator &= VALIDATOR_MASK; // Now live.
		} else if (unlikely(c.validator != validator)) {
			if ((c.validator & RESERVED_BIT) && c.validator != FREE_WORD) {
				ERR_FAIL_V_MSG(nullptr, "Attempting to use an uninitialized RID");
			}
			return nullptr;
		}

		return reinterpret_cast<T *>(c.data);
	}

	void initialize_rid(RID p_rid) {
		T *mem = get_or_null(p_rid, true);
		ERR_FAIL_NULL(mem);
		::new (static_cast<void *>(mem)) T();
		if constexpr (THREAD_SAFE) {
			std::atomic_thread_fence(std::memory_order_release);
		}
	}

	void initialize_rid(RID p_rid, const T &p_value) {
		T *mem = get_or_null(p_rid, true);
		ERR_FAIL_NULL(mem);
		::new (static_cast<void *>(mem)) T(p_value);
		if constexpr (THREAD_SAFE) {
			std::atomic_thread_fence(std::memory_order_release);
		}
	}

	_FORCE_INLINE_ uint32_t get_rid_count() const {
		return alloc_count;
	}

	bool owns(const RID &p_rid) const {
		if (p_rid == RID()) {
			return false;
		}
		_lock();

		uint64_t id = p_rid.get_id();
		uint32_t idx = uint32_t(id & 0xFFFFFFFF);
		if (unlikely(idx >= _slot_count())) {
			_unlock();
			return false;
		}

		uint32_t validator = uint32_t(id >> 32);
		uint32_t word = _slot(idx).validator;
		// A free slot's low bits look like validator 0x7FFFFFFF; it is never owned.
		bool owned = word != FREE_WORD && (word & VALIDATOR_MASK) == validator;

		_unlock();
		return owned;
	}

	void free(const RID &p_rid) {
		_lock();

		uint64_t id = p_rid.get_id();
		uint32_t idx = uint32_t(id & 0xFFFFFFFF);
		if (unlikely(idx >= _slot_count())) {
			_unlock();
			ERR_FAIL();
		}

		uint32_t validator = uint32_t(id >> 32);
		Chunk &c = _slot(idx);
		if (unlikely(c.validator & RESERVED_BIT)) {
			_unlock();
			ERR_FAIL_MSG("Attempted to free an uninitialized or invalid RID");
		} else if (unlikely(c.validator != validator)) {
			_unlock();
			ERR_FAIL();
		}

		reinterpret_cast<T *>(c.data)->~T();
		c.validator = FREE_WORD;

		alloc_count--;
		free_list_chunks[alloc_count / elements_in_chunk][alloc_count % elements_in_chunk] = idx;

		_unlock();
	}

	LocalVector<RID> get_owned_list() const {
		LocalVector<RID> owned;
		_lock();
		uint32_t slot_count = _slot_count();
		for (uint32_t i = 0; i < slot_count; i++) {
			uint32_t word = _slot(i).validator;
			if (word != FREE_WORD) {
				owned.push_back(_make_from_id((uint64_t(word) << 32) | i));
			}
		}
		_unlock();
		return owned;
	}

	// p_rid_buffer must have room for get_rid_count() entries.
	void fill_owned_buffer(RID *p_rid_buffer) const {
		_lock();
		uint32_t slot_count = _slot_count();
		uint32_t n = 0;
		for (uint32_t i = 0; i < slot_count; i++) {
			uint32_t word = _slot(i).validator;
			if (word != FREE_WORD) {
				p_rid_buffer[n++] = _make_from_id((uint64_t(word) << 32) | i);
			}
		}
		_unlock();
	}

	void set_description(const char *p_description) {
		description = p_description;
	}
	const char *get_description() const {
		return description;
	}

	RID_Alloc(uint32_t p_target_chunk_byte_size = 65536, uint32_t p_maximum_number_of_elements = 262144) {
		elements_in_chunk = sizeof(T) > p_target_chunk_byte_size ? 1 : (p_target_chunk_byte_size / sizeof(T));
		if constexpr (THREAD_SAFE) {
			chunk_limit = (p_maximum_number_of_elements / elements_in_chunk) + 1;
			chunks = (Chunk **)Memory::alloc_static(sizeof(Chunk *) * chunk_limit);
			free_list_chunks = (uint32_t **)Memory::alloc_static(sizeof(uint32_t *) * chunk_limit);
			std::atomic_thread_fence(std::memory_order_release);
		}
	}

	RID_Alloc(const RID_Alloc &) = delete;
	RID_Alloc &operator=(const RID_Alloc &) = delete;

	~RID_Alloc() {
		if constexpr (THREAD_SAFE) {
			std::atomic_thread_fence(std::memory_order_acquire);
		}

		uint32_t slot_count = _slot_count();
		if (alloc_count) {
			print_error(vformat("ERROR: %d RID allocations of type '%s' were leaked at exit.",
					alloc_count, String(description ? description : _get_type_name<T>())));

			for (uint32_t i = 0; i < slot_count; i++) {
				Chunk &c = _slot(i);
				if (!(c.validator & RESERVED_BIT)) {
					reinterpret_cast<T *>(c.data)->~T();
				}
			}
		}

		uint32_t chunk_count = elements_in_chunk ? slot_count / elements_in_chunk : 0;
		for (uint32_t i = 0; i < chunk_count; i++) {
			Memory::free_static(chunks[i]);
			Memory::free_static(free_list_chunks[i]);
		}

		if (chunks) {
			Memory::free_static(chunks);
			Memory::free_static(free_list_chunks);
		}
	}
};

// Typed front held by the servers.
template <typename T, bool THREAD_SAFE = false>
class RID_Owner {
	RID_Alloc<T, THREAD_SAFE> alloc;

public:
	_FORCE_INLINE_ RID allocate_rid() { return alloc.allocate_rid(); }
	_FORCE_INLINE_ void initialize_rid(RID p_rid) { alloc.initialize_rid(p_rid); }
	_FORCE_INLINE_ void initialize_rid(RID p_rid, const T &p_value) { alloc.initialize_rid(p_rid, p_value); }

	_FORCE_INLINE_ RID make_rid() { return alloc.make_rid(); }
	_FORCE_INLINE_ RID make_rid(const T &p_value) { return alloc.make_rid(p_value); }

	_FORCE_INLINE_ T *get_or_null(const RID &p_rid) { return alloc.get_or_null(p_rid); }
	_FORCE_INLINE_ bool owns(const RID &p_rid) const { return alloc.owns(p_rid); }
	_FORCE_INLINE_ void free(const RID &p_rid) { alloc.free(p_rid); }

	_FORCE_INLINE_ uint32_t get_rid_count() const { return alloc.get_rid_count(); }
	_FORCE_INLINE_ LocalVector<RID> get_owned_list() const { return alloc.get_owned_list(); }
	_FORCE_INLINE_ void fill_owned_buffer(RID *p_rid_buffer) const { alloc.fill_owned_buffer(p_rid_buffer); }

	_FORCE_INLINE_ void set_description(const char *p_description) { alloc.set_description(p_description); }

	RID_Owner(uint32_t p_target_chunk_byte_size = 65536, uint32_t p_maximum_number_of_elements = 262144) :
			alloc(p_target_chunk_byte_size, p_maximum_number_of_elements) {}
};

// The same front over records that are plain pointers to T.
template <typename T, bool THREAD_SAFE = false>
class RID_PtrOwner {
	RID_Alloc<T *, THREAD_SAFE> alloc;

public:
	_FORCE_INLINE_ RID make_rid(T *p_ptr) { return alloc.make_rid(p_ptr); }
	_FORCE_INLINE_ RID allocate_rid() { return alloc.allocate_rid(); }
	_FORCE_INLINE_ void initialize_rid(RID p_rid, T *p_ptr) { alloc.initialize_rid(p_rid, p_ptr); }

	_FORCE_INLINE_ T *get_or_null(const RID &p_rid) {
		T **ptr = alloc.get_or_null(p_rid);
		if (unlikely(!ptr)) {
			return nullptr;
		}
		return *ptr;
	}

	_FORCE_INLINE_ void replace(const RID &p_rid, T *p_new_ptr) {
		T **ptr = alloc.get_or_null(p_rid);
		ERR_FAIL_NULL(ptr);
		*ptr = p_new_ptr;
	}

	_FORCE_INLINE_ bool owns(const RID &p_rid) const { return alloc.owns(p_rid); }
	_FORCE_INLINE_ void free(const RID &p_rid) { alloc.free(p_rid); }

	_FORCE_INLINE_ uint32_t get_rid_count() const { return alloc.get_rid_count(); }
	_FORCE_INLINE_ LocalVector<RID> get_owned_list() const { return alloc.get_owned_list(); }
	_FORCE_INLINE_ void fill_owned_buffer(RID *p_rid_buffer) const { alloc.fill_owned_buffer(p_rid_buffer); }

	_FORCE_INLINE_ void set_description(const char *p_description) { alloc.set_description(p_description); }

	RID_PtrOwner(uint32_t p_target_chunk_byte_size = 65536, uint32_t p_maximum_number_of_elements = 262144) :
			alloc(p_target_chunk_byte_size, p_maximum_number_of_elements) {}
};
