#pragma once

#include "core/math/vector3.h"
#include "core/object/ref_counted.h"
#include "core/templates/hash_set.h"
#include "core/templates/vector.h"

#include <cstdint>
#include <limits>

// Interface of an accelerated ray caster over static triangle meshes. A
// module supplies the implementation through `create_function`; without one
// `create` gives an empty reference, and callers must cope with that.
class StaticRaycaster : public RefCounted {
	GDCLASS(StaticRaycaster, RefCounted);

public:
	// Geometry id of a ray that hit nothing.
	static constexpr uint32_t INVALID_GEOMETRY_ID = std::numeric_limits<uint32_t>::max();

	// One ray and its hit, laid out as the single-ray record that the
	// implementation hands unchanged to its ray-casting library. The caller
	// fills the ray part; after a cast, `geometry_id` is INVALID_GEOMETRY_ID
	// on a miss, otherwise `far` holds the distance of the hit. Only 4-byte
	// alignment is guaranteed (a `Vector` of rays does not keep more), so an
	// implementation whose library needs 16 casts an aligned copy.
	struct Ray {
		// Ray.
		Vector3 origin;
		float near = 0.0f;
		Vector3 direction;
		float time = 0.0f;
		float far = std::numeric_limits<float>::infinity();
		uint32_t mask = std::numeric_limits<uint32_t>::max();
		uint32_t id = 0;
		uint32_t flags = 0;

		// Hit.
		Vector3 normal; // Geometric normal, not normalised.
		float u = 0.0f;
		float v = 0.0f;
		uint32_t primitive_id = INVALID_GEOMETRY_ID;
		uint32_t geometry_id = INVALID_GEOMETRY_ID;
		uint32_t instance_id = INVALID_GEOMETRY_ID;

		Ray() {}
		Ray(const Vector3 &p_origin, const Vector3 &p_direction, float p_near = 0.0f, float p_far = std::numeric_limits<float>::infinity()) :
				origin(p_origin), near(p_near), direction(p_direction), far(p_far) {}
	};

	// Set once by the ray-casting module at start-up.
	static StaticRaycaster *(*create_function)();

	// A new ray caster, or an empty reference when no module provides one.
	static Ref<StaticRaycaster> create();

	// Casts one ray in place; true on a hit.
	virtual bool intersect(Ray &p_ray) = 0;
	// Casts every ray in place.
	virtual void intersect(Vector<Ray> &r_rays) = 0;

	// p_indices holds three per triangle, or is empty for consecutive triples
	// of vertices; hits on the mesh report p_id as their geometry id.
	virtual void add_mesh(const Vector<Vector3> &p_vertices, const Vector<int32_t> &p_indices, uint32_t p_id) = 0;
	// Makes the meshes added so far ready for casting.
	virtual void commit() = 0;

	// Leaves the given mesh ids out of later casts, until cleared.
	virtual void set_mesh_filter(const HashSet<int32_t> &p_mesh_ids) = 0;
	virtual void clear_mesh_filter() = 0;
};
