#include "servers/physics_2d/physics_server_registry.h"

#include "core/config/project_settings.h"
#include "core/object/object.h"

void PhysicsServerRegistry::on_servers_changed() {
	String physics_servers_list("DEFAULT");
	for (int i = get_servers_count() - 1; 0 <= i; --i) {
		physics_servers_list += "," + get_server_name(i);
	}
	ProjectSettings *ps = ProjectSettings::get_singleton();
	ERR_FAIL_NULL(ps);
	ps->set_custom_property_info(PropertyInfo(Variant::STRING, setting_property_name, PROPERTY_HINT_ENUM, physics_servers_list));
	ps->set_restart_if_changed(setting_property_name, true);
	ps->set_as_basic(setting_property_name, true);
}

void PhysicsServerRegistry::register_server(const String &p_name, const Callable &p_create_callback) {
	ERR_FAIL_COND(find_server_id(p_name) != -1);
	physics_servers.push_back(ClassInfo(p_name, p_create_callback));
	on_servers_changed();
}

void PhysicsServerRegistry::set_default_server(const String &p_name, int p_priority) {
	const int id = find_server_id(p_name);
	ERR_FAIL_COND(id == -1); // Not registered.
	if (default_server_priority < p_priority) {
		default_server_id = id;
		default_server_priority = p_priority;
	}
}

int PhysicsServerRegistry::find_server_id(const String &p_name) const {
	for (int i = physics_servers.size() - 1; 0 <= i; --i) {
		if (p_name == physics_servers[i].name) {
			return i;
		}
	}
	return -1;
}

int PhysicsServerRegistry::get_servers_count() const {
	return physics_servers.size();
}

String PhysicsServerRegistry::get_server_name(int p_id) const {
	ERR_FAIL_INDEX_V(p_id, get_servers_count(), "");
	return physics_servers[p_id].name;
}

Object *PhysicsServerRegistry::_create(const Callable &p_create_callback) {
	Variant ret;
	Callable::CallError ce;
	p_create_callback.callp(nullptr, 0, ret, ce);
	ERR_FAIL_COND_V(ce.error != Callable::CallError::CALL_OK, nullptr);
	return ret.get_validated_object();
}

Object *PhysicsServerRegistry::new_default_server() const {
	if (default_server_id == -1) {
		return nullptr;
	}
	return _create(physics_servers[default_server_id].create_callback);
}

Object *PhysicsServerRegistry::new_server(const String &p_name) const {
	const int id = find_server_id(p_name);
	if (id == -1) {
		return nullptr;
	}
	return _create(physics_servers[id].create_callback);
}

PhysicsServerRegistry::PhysicsServerRegistry(const String &p_setting_property_name) :
		setting_property_name(p_setting_property_name) {
}
