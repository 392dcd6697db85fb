#include "core/object/ref_counted.h"

bool RefCounted::init_ref() {
	if (reference()) {
		if (!is_referenced() && refcount_init.unref()) {
			unreference(); // The first owning reference keeps the initial count.
		}
		return true;
	}
	return false;
}

bool RefCounted::reference() {
	// Script and binding notifications join here when the object model has them.
	return refcount.refval() != 0;
}

bool RefCounted::unreference() {
	return refcount.unrefval() == 0;
}

int RefCounted::get_reference_count() const {
	return int(refcount.get());
}

RefCounted::RefCounted() {
	refcount.init();
	refcount_init.init();
}
