#pragma once

// Reference-counted objects and the counting reference that owns them.
// This is the minimal form the core runtime needs before the object model
// exists: no object database, scripts or instance bindings yet.

#include "core/os/memory.h"
#include "core/typedefs.h"

#include <atomic>

class RefCounted {
	std::atomic<uint32_t> refcount{ 1 };
	std::atomic<uint32_t> refcount_init{ 1 };

public:
	// Takes the first reference of a new object: the count ends at 1.
	bool init_ref() {
		if (reference()) {
			if (refcount_init.load(std::memory_order_acquire) > 0) {
				refcount_init.fetch_sub(1, std::memory_order_acq_rel);
				unreference();
			}
			return true;
		}
		return false;
	}

	// Adds one unless the count is already 0.
	bool reference() {
		uint32_t c = refcount.load(std::memory_order_relaxed);
		while (c != 0) {
			if (refcount.compare_exchange_weak(c, c + 1, std::memory_order_acq_rel, std::memory_order_relaxed)) {
				return true;
			}
		}
		return false;
	}

	// True when the count reached 0.
	bool unreference() {
		return refcount.fetch_sub(1, std::memory_order_acq_rel) == 1;
	}

	int get_reference_count() const { return (int)refcount.load(std::memory_order_relaxed); }

	RefCounted() {}
	virtual ~RefCounted() {}
};

template <typename T>
class Ref {
	T *reference = nullptr;

	void ref(const Ref &p_from) {
		ref_pointer<false>(p_from.reference);
	}

	template <bool Init>
	void ref_pointer(T *p_ref) {
		if (p_ref == reference) {
			return;
		}
		Ref cleanup_ref;
		cleanup_ref.reference = reference;
		reference = p_ref;
		if (reference) {
			const bool ok = Init ? reference->init_ref() : reference->reference();
			if (!ok) {
				reference = nullptr;
			}
		}
	}

public:
	_FORCE_INLINE_ bool operator==(const T *p_ptr) const { return reference == p_ptr; }
	_FORCE_INLINE_ bool operator!=(const T *p_ptr) const { return reference != p_ptr; }
	_FORCE_INLINE_ bool operator==(const Ref &p_r) const { return reference == p_r.reference; }
	_FORCE_INLINE_ bool operator!=(const Ref &p_r) const { return reference != p_r.reference; }

	_FORCE_INLINE_ T *operator*() const { return reference; }
	_FORCE_INLINE_ T *operator->() const { return reference; }
	_FORCE_INLINE_ T *ptr() const { return reference; }

	_FORCE_INLINE_ bool is_valid() const { return reference != nullptr; }
	_FORCE_INLINE_ bool is_null() const { return reference == nullptr; }

	void operator=(const Ref &p_from) { ref(p_from); }
	void operator=(Ref &&p_from) {
		if (reference == p_from.reference) {
			return;
		}
		unref();
		reference = p_from.reference;
		p_from.reference = nullptr;
	}

	template <typename T2>
	void operator=(const Ref<T2> &p_from) {
		ref_pointer<false>(dynamic_cast<T *>(p_from.ptr()));
	}

	void operator=(T *p_from) { ref_pointer<true>(p_from); }

	Ref(const Ref &p_from) { this->operator=(p_from); }
	Ref(Ref &&p_from) {
		reference = p_from.reference;
		p_from.reference = nullptr;
	}
	template <typename T2>
	Ref(const Ref<T2> &p_from) { this->operator=(p_from); }
	Ref(T *p_reference) { this->operator=(p_reference); }

	void unref() {
		if (reference) {
			if (reference->unreference()) {
				memdelete(reference);
			}
			reference = nullptr;
		}
	}

	template <typename... VarArgs>
	void instantiate(VarArgs... p_params) {
		ref_pointer<true>(memnew(T(p_params...)));
	}

	Ref() = default;
	~Ref() { unref(); }
};
