#pragma once

#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/rid.h"

class DependencyTracker;

// Held by a storage resource; links it to the trackers of the objects that
// use it, each with the update pass in which the link was last declared.
class Dependency {
public:
	enum DependencyChangedNotification : int {
		DEPENDENCY_CHANGED_AABB,
		DEPENDENCY_CHANGED_MATERIAL,
		DEPENDENCY_CHANGED_MESH,
		DEPENDENCY_CHANGED_MULTIMESH,
		DEPENDENCY_CHANGED_MULTIMESH_VISIBLE_INSTANCES,
		DEPENDENCY_CHANGED_PARTICLES,
		DEPENDENCY_CHANGED_PARTICLES_INSTANCES,
		DEPENDENCY_CHANGED_DECAL,
		DEPENDENCY_CHANGED_SKELETON_DATA,
		DEPENDENCY_CHANGED_SKELETON_BONES,
		DEPENDENCY_CHANGED_LIGHT,
		DEPENDENCY_CHANGED_LIGHT_SOFT_SHADOW_AND_PROJECTOR,
		DEPENDENCY_CHANGED_REFLECTION_PROBE,
	};

	void changed_notify(DependencyChangedNotification p_notification);
	void deleted_notify(const RID &p_rid);

	Dependency() = default;
	Dependency(const Dependency &p_other) = default;
	Dependency &operator=(const Dependency &p_other) = default;
	~Dependency();

private:
	friend class DependencyTracker;
	HashMap<DependencyTracker *, uint32_t> instances;
};

// Held by an object that uses storage resources; re-declares its links in
// update passes and drops the ones a pass did not declare.
class DependencyTracker {
public:
	void *userdata = nullptr;
	typedef void (*ChangedCallback)(Dependency::DependencyChangedNotification, DependencyTracker *);
	typedef void (*DeletedCallback)(const RID &, DependencyTracker *);

	ChangedCallback changed_callback = nullptr;
	DeletedCallback deleted_callback = nullptr;

	void update_begin() {
		instance_version++;
	}

	void update_dependency(Dependency *p_dependency) {
		dependencies.insert(p_dependency);
		p_dependency->instances[this] = instance_version;
	}

	void update_end();
	void clear();

	bool has_dependency(const Dependency *p_dependency) const { return dependencies.has(const_cast<Dependency *>(p_dependency)); }
	uint32_t get_dependency_count() const { return dependencies.size(); }

	~DependencyTracker() { clear(); }

private:
	friend class Dependency;
	uint32_t instance_version = 0;
	HashSet<Dependency *> dependencies;
};
