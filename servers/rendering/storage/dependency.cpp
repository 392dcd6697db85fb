#include "servers/rendering/storage/dependency.h"

#include "core/error/error_macros.h"
#include "core/templates/local_vector.h"
#include "core/templates/pair.h"

void Dependency::changed_notify(DependencyChangedNotification p_notification) {
	for (const KeyValue<DependencyTracker *, uint32_t> &E : instances) {
		if (E.key->changed_callback) {
			E.key->changed_callback(p_notification, E.key);
		}
	}
}

void Dependency::deleted_notify(const RID &p_rid) {
	for (const KeyValue<DependencyTracker *, uint32_t> &E : instances) {
		if (E.key->deleted_callback) {
			E.key->deleted_callback(p_rid, E.key);
		}
	}
	for (const KeyValue<DependencyTracker *, uint32_t> &E : instances) {
		E.key->dependencies.erase(this);
	}
	instances.clear();
}

Dependency::~Dependency() {
	if (instances.size()) {
		WARN_PRINT("Leaked instance dependency: Bug - did not call instance_notify_deleted when freeing.");
		for (const KeyValue<DependencyTracker *, uint32_t> &E : instances) {
			E.key->dependencies.erase(this);
		}
	}
}

void DependencyTracker::update_end() {
	// Links are dropped after the walk, never during it.
	LocalVector<Pair<Dependency *, DependencyTracker *>> to_clean_up;
	for (Dependency *dep : dependencies) {
		HashMap<DependencyTracker *, uint32_t>::Iterator F = dep->instances.find(this);
		ERR_CONTINUE(!F);
		if (F->value != instance_version) {
			to_clean_up.push_back(Pair<Dependency *, DependencyTracker *>(dep, this));
		}
	}
	for (const Pair<Dependency *, DependencyTracker *> &E : to_clean_up) {
		E.first->instances.erase(E.second);
		dependencies.erase(E.first);
	}
}

void DependencyTracker::clear() {
	for (Dependency *dep : dependencies) {
		dep->instances.erase(this);
	}
	dependencies.clear();
}
