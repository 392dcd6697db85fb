#pragma once

#include "core/io/resource.h"
#include "core/templates/hash_set.h"

class Camera3D;
class PhysicsDirectSpaceState3D;

// Everything a 3D scene needs from the servers: a rendering scenario, a
// physics space and a navigation map, with the scenario's environments.
// Environment, camera attributes and compositor are held as resources of
// those classes.
class World3D : public Resource {
	GDCLASS(World3D, Resource);

	RID scenario;
	mutable RID space;
	mutable RID navigation_map;

	Ref<Resource> environment;
	Ref<Resource> fallback_environment;
	Ref<Resource> camera_attributes;
	Ref<Resource> compositor;

	HashSet<Camera3D *> cameras;

protected:
	static void _bind_methods();

public:
	RID get_space() const;
	RID get_navigation_map() const;
	RID get_scenario() const { return scenario; }

	void set_environment(const Ref<Resource> &p_environment);
	Ref<Resource> get_environment() const { return environment; }
	void set_fallback_environment(const Ref<Resource> &p_environment);
	Ref<Resource> get_fallback_environment() const { return fallback_environment; }
	void set_camera_attributes(const Ref<Resource> &p_camera_attributes);
	Ref<Resource> get_camera_attributes() const { return camera_attributes; }
	void set_compositor(const Ref<Resource> &p_compositor);
	Ref<Resource> get_compositor() const { return compositor; }

	PhysicsDirectSpaceState3D *get_direct_space_state();

	void _register_camera(Camera3D *p_camera) { cameras.insert(p_camera); }
	void _remove_camera(Camera3D *p_camera) { cameras.erase(p_camera); }
	const HashSet<Camera3D *> &get_cameras() const { return cameras; }

	World3D();
	~World3D();
};
