#pragma once

#include "core/object/class_db.h"
#include "servers/physics_2d/physics_server_registry.h"

class NavigationServer3D;

// The 3D navigation servers the program can run, by name, with their
// creation callables; creates the one the project names at start-up.
class NavigationServer3DManager : public Object {
	GDCLASS(NavigationServer3DManager, Object);

	static NavigationServer3DManager *singleton;
	static NavigationServer3D *navigation_server_3d;

	PhysicsServerRegistry registry;

protected:
	static void _bind_methods();

public:
	static const String setting_property_name;

	static NavigationServer3DManager *get_singleton() { return singleton; }

	static void initialize_server_manager();
	static void finalize_server_manager();
	static void initialize_server();
	static void finalize_server();
	static Object *create_dummy_server_callback();

	void register_server(const String &p_name, const Callable &p_create_callback);
	void set_default_server(const String &p_name, int p_priority = 0);
	int find_server_id(const String &p_name) const;
	int get_servers_count() const;
	String get_server_name(int p_id) const;
	NavigationServer3D *new_default_server() const;
	NavigationServer3D *new_server(const String &p_name) const;

	NavigationServer3DManager();
	~NavigationServer3DManager();
};
