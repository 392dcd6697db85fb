#pragma once

#include "core/templates/vector.h"
#include "core/variant/callable.h"
#include "core/string/ustring.h"

class Object;

// Named physics servers with their creation callables and the default one,
// kept in step with the option list of the setting that picks the server.
class PhysicsServerRegistry {
	struct ClassInfo {
		String name;
		Callable create_callback;

		ClassInfo() {}

		ClassInfo(const String &p_name, const Callable &p_create_callback) :
				name(p_name),
				create_callback(p_create_callback) {}
	};

	Vector<ClassInfo> physics_servers;
	int default_server_id = -1;
	int default_server_priority = -1;
	String setting_property_name;

	void on_servers_changed();
	static Object *_create(const Callable &p_create_callback);

public:
	void register_server(const String &p_name, const Callable &p_create_callback);
	void set_default_server(const String &p_name, int p_priority);
	int find_server_id(const String &p_name) const;
	int get_servers_count() const;
	String get_server_name(int p_id) const;
	// The created object, or null; the caller casts it to its server class.
	Object *new_default_server() const;
	Object *new_server(const String &p_name) const;

	explicit PhysicsServerRegistry(const String &p_setting_property_name);
};
