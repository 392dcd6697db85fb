#pragma once

#include "core/core_globals.h"
#include "core/error/error_macros.h"
#include "core/math/math_funcs.h"
#include "core/os/memory.h"
#include "core/os/spin_lock.h"
#include "core/typedefs.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// Readable name of a type, taken from the compiler's signature text of a
// template function (stable within one build). Used by leak reports.
template <typename T>
const char *_get_type_name() {
	static const char *name = [](const char *p_sig) -> const char * {
		static char buf[256];
		const char *start = std::strstr(p_sig, "T = ");
		if (start == nullptr) {
			std::snprintf(buf, sizeof(buf), "%s", p_sig);
			return buf;
		}
		start += 4;
		const char *end = std::strrchr(start, ']');
		const char *semi = std::strchr(start, ';');
		if (semi != nullptr && (end == nullptr || semi < end)) {
			end = semi;
		}
		size_t len = end != nullptr ? size_t(end - start) : std::strlen(start);
		if (len >= sizeof(buf)) {
			len = sizeof(buf) - 1;
		}
		std::memcpy(buf, start, len);
		buf[len] = 0;
		return buf;
	}(__PRETTY_FUNCTION__);
	return name;
}

// Pool of fixed-size items carved from pages of a power-of-two item count.
// Free items sit on a stack of addresses, so allocation and release are
// constant time and memory is only taken when a page is added.
template <typename T, bool thread_safe = false, uint32_t DEFAULT_PAGE_SIZE = 4096>
class PagedAllocator {
	T **page_pool = nullptr;
	T ***available_pool = nullptr;

	uint32_t pages_allocated = 0;
	uint32_t allocs_available = 0;

	uint32_t page_shift = 0;
	uint32_t page_mask = 0;
	uint32_t page_size = 0;
	SpinLock spin_lock;

	_FORCE_INLINE_ void _lock() {
		if constexpr (thread_safe) {
			spin_lock.lock();
		}
	}
	_FORCE_INLINE_ void _unlock() {
		if constexpr (thread_safe) {
			spin_lock.unlock();
		}
	}

public:
	template <typename... Args>
	T *alloc(Args &&...p_args) {
		_lock();
		if (unlikely(allocs_available == 0)) {
			uint32_t pages_used = pages_allocated;

			pages_allocated++;
			page_pool = (T **)Memory::realloc_static(page_pool, sizeof(T *) * pages_allocated);
			available_pool = (T ***)Memory::realloc_static(available_pool, sizeof(T **) * pages_allocated);

			page_pool[pages_used] = (T *)Memory::alloc_static(sizeof(T) * page_size);
			available_pool[pages_used] = (T **)Memory::alloc_static(sizeof(T *) * page_size);

			// The stack was empty: the new page's items fill its first positions.
			for (uint32_t i = 0; i < page_size; i++) {
				available_pool[0][i] = &page_pool[pages_used][i];
			}
			allocs_available += page_size;
		}

		allocs_available--;
		T *item = available_pool[allocs_available >> page_shift][allocs_available & page_mask];
		_unlock();
		::new (static_cast<void *>(item)) T(std::forward<Args>(p_args)...);
		return item;
	}

	void free(T *p_mem) {
		ERR_FAIL_NULL(p_mem);
		_lock();
		if (unlikely(allocs_available >= pages_allocated * page_size)) {
			// Nothing is in use: this is a double free or a foreign item.
			_unlock();
			ERR_FAIL_MSG("Freeing an item while none is in use in PagedAllocator.");
		}
		p_mem->~T();
		available_pool[allocs_available >> page_shift][allocs_available & page_mask] = p_mem;
		allocs_available++;
		_unlock();
	}

	// Element allocator interface of the hash containers.
	template <typename... Args>
	_FORCE_INLINE_ T *new_allocation(Args &&...p_args) { return alloc(std::forward<Args>(p_args)...); }
	_FORCE_INLINE_ void delete_allocation(T *p_mem) { free(p_mem); }

private:
	void _reset(bool p_allow_unfreed) {
		if (!p_allow_unfreed) {
			ERR_FAIL_COND(allocs_available < pages_allocated * page_size);
		}
		if (pages_allocated) {
			for (uint32_t i = 0; i < pages_allocated; i++) {
				Memory::free_static(page_pool[i]);
				Memory::free_static(available_pool[i]);
			}
			Memory::free_static(page_pool);
			Memory::free_static(available_pool);
			page_pool = nullptr;
			available_pool = nullptr;
			pages_allocated = 0;
			allocs_available = 0;
		}
	}

public:
	void reset(bool p_allow_unfreed = false) {
		_reset(p_allow_unfreed);
	}

	bool is_configured() const {
		return page_size > 0;
	}

	void configure(uint32_t p_page_size) {
		_lock();
		if (page_pool != nullptr) {
			_unlock();
			_err_print_error(FUNCTION_STR, __FILE__, __LINE__, "Condition \"page_pool != nullptr\" is true.");
			return;
		}
		if (p_page_size == 0) {
			_unlock();
			ERR_FAIL_COND(p_page_size == 0);
		}
		page_size = nearest_power_of_2_templated(p_page_size);
		page_mask = page_size - 1;
		page_shift = (uint32_t)get_shift_from_power_of_2(page_size);
		_unlock();
	}

	// Items now handed out.
	uint32_t get_used_count() const {
		return pages_allocated * page_size - allocs_available;
	}
	uint32_t get_page_size() const {
		return page_size;
	}

	PagedAllocator(uint32_t p_page_size = DEFAULT_PAGE_SIZE) {
		configure(p_page_size);
	}

	PagedAllocator(const PagedAllocator &) = delete;
	PagedAllocator &operator=(const PagedAllocator &) = delete;

	~PagedAllocator() {
		_lock();
		bool leaked = allocs_available < pages_allocated * page_size;
		if (leaked) {
			if (CoreGlobals::leak_reporting_enabled) {
				char msg[320];
				std::snprintf(msg, sizeof(msg), "Pages in use exist at exit in PagedAllocator: %s", _get_type_name<T>());
				ERR_PRINT(msg);
			}
		} else {
			_reset(false);
		}
		_unlock();
	}
};
