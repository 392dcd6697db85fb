#pragma once

#include "core/object/class_db.h"
#include "servers/physics_2d/physics_server_registry.h"

class NavigationServer2D;

// The 2D navigation servers the program can run, by name, with their
// creation callables; creates the one the project names at start-up.
class NavigationServer2DManager : public Object {
	GDCLASS(NavigationServer2DManager, Object);

	static NavigationServer2DManager *singleton;
	static NavigationServer2D *navigation_server_2d;

	PhysicsServerRegistry registry;

protected:
	static void _bind_methods();

public:
	static const String setting_property_name;

	static NavigationServer2DManager *get_singleton() { return singleton; }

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
	NavigationServer2D *new_default_server() const;
	NavigationServer2D *new_server(const String &p_name) const;

	NavigationServer2DManager();
	~NavigationServer2DManager();
};
