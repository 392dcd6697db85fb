#pragma once

#include "core/error/error_macros.h"
#include "core/typedefs.h"

#include <atomic>
#include <new>
#include <type_traits>
#include <utility>

// All engine allocations go through Memory. Every ordinary block carries a
// 16-byte header in front of the returned address: the requested size in the
// first eight bytes and, for counted arrays, the element count in the eight
// bytes just before the data. Aligned blocks keep a 32-bit offset to their raw
// block in the four bytes before them instead, and are not counted.
class Memory {
	static std::atomic<uint64_t> current_mem_usage;
	static std::atomic<uint64_t> max_mem_usage;

	static void _raise_max_usage(uint64_t p_total);

public:
	static constexpr size_t SIZE_OFFSET = 0;
	static constexpr size_t ELEMENT_OFFSET = 8;
	static constexpr size_t DATA_OFFSET = 16;

	template <bool p_ensure_zero = false>
	static void *alloc_static(size_t p_bytes, bool p_pad_align = false);
	_FORCE_INLINE_ static void *alloc_static_zeroed(size_t p_bytes, bool p_pad_align = false) { return alloc_static<true>(p_bytes, p_pad_align); }
	static void *realloc_static(void *p_memory, size_t p_bytes, bool p_pad_align = false);
	static void free_static(void *p_ptr, bool p_pad_align = false);

	// Aligned blocks (no size header, not counted).
	static void *alloc_aligned_static(size_t p_bytes, size_t p_alignment);
	static void *realloc_aligned_static(void *p_memory, size_t p_bytes, size_t p_prev_bytes, size_t p_alignment);
	static void free_aligned_static(void *p_memory);

	static uint64_t get_mem_available();
	static uint64_t get_mem_usage();
	static uint64_t get_mem_max_usage();

	// The element-count word of a counted array's header.
	_FORCE_INLINE_ static uint64_t *_get_element_count_ptr(uint8_t *p_ptr) {
		return (uint64_t *)(p_ptr - DATA_OFFSET + ELEMENT_OFFSET);
	}
	// The size word of a block's header.
	_FORCE_INLINE_ static uint64_t *_get_size_ptr(uint8_t *p_ptr) {
		return (uint64_t *)(p_ptr - DATA_OFFSET + SIZE_OFFSET);
	}
};

extern template void *Memory::alloc_static<true>(size_t p_bytes, bool p_pad_align);
extern template void *Memory::alloc_static<false>(size_t p_bytes, bool p_pad_align);

// Allocation policy of the container templates.
class DefaultAllocator {
public:
	_FORCE_INLINE_ static void *alloc(size_t p_memory) { return Memory::alloc_static(p_memory, false); }
	_FORCE_INLINE_ static void free(void *p_ptr) { Memory::free_static(p_ptr, false); }
};

// Ordinary object creation; the description is ignored.
void *operator new(size_t p_size, const char *p_description);
// Creation through an allocator function.
void *operator new(size_t p_size, void *(*p_allocfunc)(size_t p_size));
// Placement creation with a size check.
void *operator new(size_t p_size, void *p_pointer, size_t check, const char *p_description);

// Matching deletes, called only when a constructor throws.
void operator delete(void *p_mem, const char *p_description);
void operator delete(void *p_mem, void *(*p_allocfunc)(size_t p_size));
void operator delete(void *p_mem, void *p_pointer, size_t check, const char *p_description);

// Object model hooks. The generic forms do nothing; the object model declares
// the Object forms, which overload resolution prefers for classes derived from it.
class Object;
void postinitialize_handler(Object *p_object);
bool predelete_handler(Object *p_object);

_ALWAYS_INLINE_ void postinitialize_handler(void *) {}
_ALWAYS_INLINE_ bool predelete_handler(void *) { return true; }

template <typename T>
_ALWAYS_INLINE_ T *_post_initialize(T *p_obj) {
	postinitialize_handler(p_obj);
	return p_obj;
}

#define memalloc(m_size) Memory::alloc_static(m_size)
#define memalloc_zeroed(m_size) Memory::alloc_static_zeroed(m_size)
#define memrealloc(m_mem, m_size) Memory::realloc_static(m_mem, m_size)
#define memfree(m_mem) Memory::free_static(m_mem)

#define memnew(m_class) _post_initialize(::new ("") m_class)

#define memnew_allocator(m_class, m_allocator) _post_initialize(::new (m_allocator::alloc) m_class)
#define memnew_placement(m_placement, m_class) _post_initialize(::new (m_placement) m_class)

template <typename T>
void memdelete(T *p_class) {
	if (!predelete_handler(p_class)) {
		return; // The object refused to be deleted.
	}
	if constexpr (!std::is_trivially_destructible_v<T>) {
		p_class->~T();
	}
	Memory::free_static(p_class, false);
}

template <typename T, typename A>
void memdelete_allocator(T *p_class) {
	if constexpr (!std::is_trivially_destructible_v<T>) {
		p_class->~T();
	}
	A::free(p_class);
}

#define memdelete_notnull(m_v) \
	{                          \
		if (m_v) {             \
			memdelete(m_v);    \
		}                      \
	}

#define memnew_arr(m_class, m_count) memnew_arr_template<m_class>(m_count)

// Counted array: the element count is kept in the block's header.
template <typename T>
T *memnew_arr_template(size_t p_elements) {
	if (p_elements == 0) {
		return nullptr;
	}
	size_t len;
	if (unlikely(__builtin_mul_overflow(sizeof(T), p_elements, &len))) {
		len = SIZE_MAX; // Cannot be allocated: reported below as a failed allocation.
	}
	uint8_t *mem = (uint8_t *)Memory::alloc_static(len, true);
	T *failptr = nullptr;
	ERR_FAIL_NULL_V(mem, failptr);

	*Memory::_get_element_count_ptr(mem) = p_elements;

	if constexpr (!std::is_trivially_constructible_v<T>) {
		T *elems = (T *)mem;
		for (size_t i = 0; i < p_elements; i++) {
			::new ((void *)&elems[i]) T;
		}
	}

	return (T *)mem;
}

// Element count of a counted array.
template <typename T>
size_t memarr_len(const T *p_class) {
	uint8_t *ptr = (uint8_t *)p_class;
	return *Memory::_get_element_count_ptr(ptr);
}

template <typename T>
void memdelete_arr(T *p_class) {
	uint8_t *ptr = (uint8_t *)p_class;

	if constexpr (!std::is_trivially_destructible_v<T>) {
		const uint64_t elem_count = *Memory::_get_element_count_ptr(ptr);
		for (uint64_t i = 0; i < elem_count; i++) {
			p_class[i].~T();
		}
	}

	Memory::free_static(ptr, true);
}

// Default-constructs p_num elements in memory the caller owns: zero-filled for
// zero-constructible types, value-initialised one by one otherwise.
template <typename T>
void memnew_arr_placement(T *p_start, size_t p_num) {
	if constexpr (is_zero_constructible_v<T>) {
		if (p_num > 0) {
			memset((void *)p_start, 0, p_num * sizeof(T));
		}
	} else {
		for (size_t i = 0; i < p_num; i++) {
			::new ((void *)&p_start[i]) T();
		}
	}
}

// Allocation policy of the node-based containers: one element per allocation,
// made with the engine's object creation and destroyed with memdelete.
template <typename T>
class DefaultTypedAllocator {
public:
	template <typename... Args>
	_FORCE_INLINE_ T *new_allocation(Args &&...p_args) { return memnew(T(std::forward<Args>(p_args)...)); }
	_FORCE_INLINE_ void delete_allocation(T *p_allocation) { memdelete(p_allocation); }
};

// Shared black sentinel of all red-black trees; laid out like the first fields
// of a tree element (colour, right, left, parent).
struct _GlobalNil {
	int color = 1;
	_GlobalNil *right = nullptr;
	_GlobalNil *left = nullptr;
	_GlobalNil *parent = nullptr;

	_GlobalNil();
};

struct _GlobalNilClass {
	static _GlobalNil _nil;
};
