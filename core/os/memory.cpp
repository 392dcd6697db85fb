#include "core/os/memory.h"

#include <cstdlib>
#include <cstring>

std::atomic<uint64_t> Memory::current_mem_usage{ 0 };
std::atomic<uint64_t> Memory::max_mem_usage{ 0 };

_GlobalNil _GlobalNilClass::_nil;

_GlobalNil::_GlobalNil() {
	left = this;
	right = this;
	parent = this;
}

void *operator new(size_t p_size, const char *p_description) {
	void *mem = Memory::alloc_static(p_size, false);
	// An object cannot be constructed without memory: stop cleanly rather than
	// construct into a null block.
	CRASH_COND_MSG(mem == nullptr, "Out of memory");
	return mem;
}

void *operator new(size_t p_size, void *(*p_allocfunc)(size_t p_size)) {
	return p_allocfunc(p_size);
}

void *operator new(size_t p_size, void *p_pointer, size_t check, const char *p_description) {
	return p_pointer;
}

void operator delete(void *p_mem, const char *p_description) {
	Memory::free_static(p_mem, false);
}

void operator delete(void *p_mem, void *(*p_allocfunc)(size_t p_size)) {
	// Memory from an allocator function goes back through its allocator.
}

void operator delete(void *p_mem, void *p_pointer, size_t check, const char *p_description) {
	// Placement: nothing to free.
}

void Memory::_raise_max_usage(uint64_t p_total) {
	uint64_t peak = max_mem_usage.load(std::memory_order_acquire);
	while (peak < p_total) {
		if (max_mem_usage.compare_exchange_weak(peak, p_total, std::memory_order_acq_rel, std::memory_order_acquire)) {
			break;
		}
	}
}

template <bool p_ensure_zero>
void *Memory::alloc_static(size_t p_bytes, bool p_pad_align) {
	// Every block carries the header, whatever the flag says.
	void *mem = nullptr;
	if (likely(p_bytes <= SIZE_MAX - DATA_OFFSET)) {
		if constexpr (p_ensure_zero) {
			mem = calloc(1, p_bytes + DATA_OFFSET);
		} else {
			mem = malloc(p_bytes + DATA_OFFSET);
		}
	}

	ERR_FAIL_NULL_V(mem, nullptr);

	uint8_t *s8 = (uint8_t *)mem;
	*(uint64_t *)(s8 + SIZE_OFFSET) = p_bytes;

	const uint64_t total = current_mem_usage.fetch_add(p_bytes, std::memory_order_acq_rel) + p_bytes;
	_raise_max_usage(total);

	return s8 + DATA_OFFSET;
}

template void *Memory::alloc_static<true>(size_t p_bytes, bool p_pad_align);
template void *Memory::alloc_static<false>(size_t p_bytes, bool p_pad_align);

void *Memory::realloc_static(void *p_memory, size_t p_bytes, bool p_pad_align) {
	if (p_memory == nullptr) {
		return alloc_static(p_bytes, p_pad_align);
	}

	uint8_t *mem = (uint8_t *)p_memory - DATA_OFFSET;
	uint64_t *s = (uint64_t *)(mem + SIZE_OFFSET);

	if (p_bytes > *s) {
		const uint64_t diff = p_bytes - *s;
		const uint64_t total = current_mem_usage.fetch_add(diff, std::memory_order_acq_rel) + diff;
		_raise_max_usage(total);
	} else {
		current_mem_usage.fetch_sub(*s - p_bytes, std::memory_order_acq_rel);
	}

	if (p_bytes == 0) {
		free(mem);
		return nullptr;
	}

	// The old block stays valid on failure; its header already holds the new
	// size, so freeing it later keeps the counters consistent.
	*s = p_bytes;

	mem = likely(p_bytes <= SIZE_MAX - DATA_OFFSET) ? (uint8_t *)realloc(mem, p_bytes + DATA_OFFSET) : nullptr;
	ERR_FAIL_NULL_V(mem, nullptr);

	s = (uint64_t *)(mem + SIZE_OFFSET);
	*s = p_bytes;

	return mem + DATA_OFFSET;
}

void Memory::free_static(void *p_ptr, bool p_pad_align) {
	ERR_FAIL_NULL(p_ptr);

	uint8_t *mem = (uint8_t *)p_ptr - DATA_OFFSET;
	const uint64_t size = *(uint64_t *)(mem + SIZE_OFFSET);
	current_mem_usage.fetch_sub(size, std::memory_order_acq_rel);
	free(mem);
}

void *Memory::alloc_aligned_static(size_t p_bytes, size_t p_alignment) {
	DEV_ASSERT(is_power_of_2(p_alignment));

	if (unlikely(p_bytes > SIZE_MAX - p_alignment - sizeof(uint32_t))) {
		return nullptr;
	}
	void *p1 = malloc(p_bytes + p_alignment - 1 + sizeof(uint32_t));
	if (p1 == nullptr) {
		return nullptr;
	}

	void *p2 = (void *)(((uintptr_t)p1 + sizeof(uint32_t) + p_alignment - 1) & ~((uintptr_t)p_alignment - 1));
	*((uint32_t *)p2 - 1) = (uint32_t)((uintptr_t)p2 - (uintptr_t)p1);
	return p2;
}

void *Memory::realloc_aligned_static(void *p_memory, size_t p_bytes, size_t p_prev_bytes, size_t p_alignment) {
	if (p_memory == nullptr) {
		return alloc_aligned_static(p_bytes, p_alignment);
	}

	void *ret = alloc_aligned_static(p_bytes, p_alignment);
	if (ret) {
		memcpy(ret, p_memory, p_prev_bytes < p_bytes ? p_prev_bytes : p_bytes);
		free_aligned_static(p_memory);
	}
	return ret;
}

void Memory::free_aligned_static(void *p_memory) {
	if (p_memory == nullptr) {
		return;
	}
	const uint32_t offset = *((uint32_t *)p_memory - 1);
	void *p = (void *)((uint8_t *)p_memory - offset);
	free(p);
}

uint64_t Memory::get_mem_available() {
	return (uint64_t)-1; // Unknown.
}

uint64_t Memory::get_mem_usage() {
	return current_mem_usage.load(std::memory_order_acquire);
}

uint64_t Memory::get_mem_max_usage() {
	return max_mem_usage.load(std::memory_order_acquire);
}
