#pragma once

#include "core/os/rw_lock.h"
#include "core/templates/local_vector.h"
#include "core/templates/rid_owner.h"
#include "core/variant/callable.h"

// The registry of source geometry parsers of a navigation server: records of
// T (with `self` and `callback`) addressed by RID, in creation order.
template <typename T>
class NavigationGeometryParsers {
public:
	RWLock rwlock;
	RID_Owner<T> owner = RID_Owner<T>(65536, 262144);
	LocalVector<T *> parsers;

	RID create() {
		RWLockWrite write_lock(rwlock);
		const RID rid = owner.make_rid();
		T *parser = owner.get_or_null(rid);
		parser->self = rid;
		parsers.push_back(parser);
		return rid;
	}

	void set_callback(RID p_parser, const Callable &p_callback) {
		RWLockWrite write_lock(rwlock);
		T *parser = owner.get_or_null(p_parser);
		ERR_FAIL_NULL(parser);
		parser->callback = p_callback;
	}

	// RIDs of other kinds are left alone.
	void free(RID p_parser) {
		if (!owner.owns(p_parser)) {
			return;
		}
		RWLockWrite write_lock(rwlock);
		T *parser = owner.get_or_null(p_parser);
		ERR_FAIL_NULL(parser);
		parsers.erase(parser);
		owner.free(p_parser);
	}

	void clear() {
		RWLockWrite write_lock(rwlock);
		for (T *parser : parsers) {
			owner.free(parser->self);
		}
		parsers.clear();
	}
};
