#pragma once

#include "core/os/memory.h"
#include "core/templates/local_vector.h"

#include <new>
#include <utility>

// Fixed-size records carved from blocks of BLOCK_SIZE; freed records are
// recycled. Not thread-safe: callers hold their own lock.
template <typename T, uint32_t BLOCK_SIZE>
class RecordPool {
	union Slot {
		Slot *next_free;
		alignas(T) unsigned char storage[sizeof(T)];
	};

	LocalVector<Slot *> blocks;
	Slot *free_list = nullptr;
	uint32_t used = 0;

public:
	template <typename... Args>
	T *alloc(Args &&...p_args) {
		if (!free_list) {
			Slot *block = (Slot *)Memory::alloc_static(sizeof(Slot) * BLOCK_SIZE);
			blocks.push_back(block);
			for (uint32_t i = 0; i < BLOCK_SIZE; i++) {
				block[i].next_free = (i + 1 < BLOCK_SIZE) ? &block[i + 1] : nullptr;
			}
			free_list = block;
		}
		Slot *slot = free_list;
		free_list = slot->next_free;
		used++;
		return new (slot->storage) T(std::forward<Args>(p_args)...);
	}

	void free(T *p_item) {
		p_item->~T();
		Slot *slot = reinterpret_cast<Slot *>(p_item);
		slot->next_free = free_list;
		free_list = slot;
		used--;
	}

	uint32_t get_used_count() const { return used; }

	RecordPool() = default;
	RecordPool(const RecordPool &) = delete;
	RecordPool &operator=(const RecordPool &) = delete;

	// Records still in use are not destroyed; their memory goes with the blocks.
	~RecordPool() {
		for (Slot *block : blocks) {
			Memory::free_static(block);
		}
	}
};
