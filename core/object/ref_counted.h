#pragma once

#include "core/object/object.h"
#include "core/templates/hashfuncs.h"
#include "core/templates/safe_refcount.h"

#include <type_traits>
#include <utility>

// An object freed when the last counting reference to it goes.
class RefCounted : public Object {
	GDCLASS(RefCounted, Object);

	SafeRefCount refcount;
	SafeRefCount refcount_init;

protected:
	static void _bind_methods();

public:
	_FORCE_INLINE_ bool is_referenced() const { return refcount_init.get() != 1; }
	bool init_ref();
	bool reference(); // Returns false if the object is already dying.
	bool unreference(); // Returns true when the caller must delete the object.
	int get_reference_count() const;

	RefCounted();
	~RefCounted() override {}
};

GD_ANCESTRY(RefCounted, REF_COUNTED)

template <typename T>
class Ref {
	T *reference = nullptr;

	_FORCE_INLINE_ void ref(const Ref &p_from) {
		ref_pointer<false>(p_from.reference);
	}

	template <bool Init>
	_FORCE_INLINE_ void ref_pointer(T *p_refcounted) {
		if (p_refcounted == reference) {
			return;
		}
		// Released last, so that an object reached through the old one stays alive.
		Ref cleanup_ref;
		cleanup_ref.reference = reference;
		reference = p_refcounted;
		if (reference) {
			if constexpr (Init) {
				if (!reference->init_ref()) {
					reference = nullptr;
				}
			} else {
				if (!reference->reference()) {
					reference = nullptr;
				}
			}
		}
	}

	template <typename T2>
	friend class Ref;

public:
	static _FORCE_INLINE_ String get_class_static() { return T::get_class_static(); }

	_FORCE_INLINE_ bool operator==(const T *p_ptr) const { return reference == p_ptr; }
	_FORCE_INLINE_ bool operator!=(const T *p_ptr) const { return reference != p_ptr; }
	_FORCE_INLINE_ bool operator==(const Ref &p_r) const { return reference == p_r.reference; }
	_FORCE_INLINE_ bool operator!=(const Ref &p_r) const { return reference != p_r.reference; }
	_FORCE_INLINE_ bool operator<(const Ref &p_r) const { return reference < p_r.reference; }

	_FORCE_INLINE_ T *operator*() const { return reference; }
	_FORCE_INLINE_ T *operator->() const { return reference; }
	_FORCE_INLINE_ T *ptr() const { return reference; }

	_FORCE_INLINE_ bool is_valid() const { return reference != nullptr; }
	_FORCE_INLINE_ bool is_null() const { return reference == nullptr; }

	// An object value holding one more counted reference; nil object when empty.
	operator Variant() const {
		return Variant(static_cast<const Object *>(reference));
	}

	void operator=(const Ref &p_from) {
		ref(p_from);
	}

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
		ref_pointer<false>(Object::cast_to<T>(p_from.reference));
	}

	void operator=(T *p_from) {
		ref_pointer<true>(p_from);
	}

	void operator=(const Variant &p_variant) {
		Object *object = p_variant.get_validated_object();
		if (object == reference) {
			return;
		}
		ref_pointer<false>(Object::cast_to<T>(object));
	}

	template <typename T2>
	void reference_ptr(T2 *p_ptr) {
		ref_pointer<true>(Object::cast_to<T>(p_ptr));
	}

	Ref(const Ref &p_from) {
		this->operator=(p_from);
	}

	Ref(Ref &&p_from) {
		reference = p_from.reference;
		p_from.reference = nullptr;
	}

	template <typename T2>
	Ref(const Ref<T2> &p_from) {
		this->operator=(p_from);
	}

	Ref(T *p_from) {
		this->operator=(p_from);
	}

	Ref(const Variant &p_from) {
		this->operator=(p_from);
	}

	Ref() = default;

	~Ref() {
		static_assert(std::is_base_of_v<RefCounted, T>, "Ref holds RefCounted objects only.");
		unref();
	}

	void unref() {
		if (reference) {
			// Cleared first, so that code run by the deletion sees an empty reference.
			T *old = reference;
			reference = nullptr;
			if (old->unreference()) {
				memdelete(static_cast<RefCounted *>(old));
			}
		}
	}

	template <typename... VarArgs>
	void instantiate(VarArgs... p_params) {
		ref(Ref(memnew(T(p_params...))));
	}

	uint32_t hash() const { return hash_one_uint64(uint64_t(uintptr_t(reference))); }
};

// Hashing of references by object identity, for hash sets and maps.
struct HashableRefHasher {
	template <typename T>
	static _FORCE_INLINE_ uint32_t hash(const Ref<T> &p_ref) { return p_ref.hash(); }
};

// Names another object by id without keeping it alive.
class WeakRef : public RefCounted {
	GDCLASS(WeakRef, RefCounted);

	ObjectID ref;

protected:
	static void _bind_methods();

public:
	Variant get_ref() const;
	void set_obj(Object *p_object);
	void set_ref(const Ref<RefCounted> &p_ref);

	WeakRef() {}
};
