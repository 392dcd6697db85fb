#include "servers/navigation_3d/navigation_server_3d_manager.h"

#include "core/config/project_settings.h"
#include "core/string/print_string.h"
#include "servers/navigation_3d/navigation_server_3d_dummy.h"

NavigationServer3DManager *NavigationServer3DManager::singleton = nullptr;
NavigationServer3D *NavigationServer3DManager::navigation_server_3d = nullptr;
const String NavigationServer3DManager::setting_property_name("navigation/3d/navigation_engine");

void NavigationServer3DManager::_bind_methods() {
	ClassDB::bind_method(D_METHOD("register_server", "name", "create_callback"), &NavigationServer3DManager::register_server);
	ClassDB::bind_method(D_METHOD("set_default_server", "name", "priority"), &NavigationServer3DManager::set_default_server);
}

void NavigationServer3DManager::initialize_server_manager() {
	ERR_FAIL_COND(singleton != nullptr);
	singleton = memnew(NavigationServer3DManager);
}

void NavigationServer3DManager::finalize_server_manager() {
	ERR_FAIL_NULL(singleton);
	memdelete(singleton);
	singleton = nullptr;
}

void NavigationServer3DManager::initialize_server() {
	ERR_FAIL_COND(navigation_server_3d != nullptr);

	if (singleton) {
		navigation_server_3d = singleton->new_server(GLOBAL_GET(setting_property_name));
		if (!navigation_server_3d) {
			navigation_server_3d = singleton->new_default_server();
		}
	}
	if (!navigation_server_3d) {
		print_verbose("Failed to initialize NavigationServer3D. Fall back to dummy server.");
		navigation_server_3d = memnew(NavigationServer3DDummy);
	}
	navigation_server_3d->init();
}

void NavigationServer3DManager::finalize_server() {
	ERR_FAIL_NULL(navigation_server_3d);
	navigation_server_3d->finish();
	memdelete(navigation_server_3d);
	navigation_server_3d = nullptr;
}

Object *NavigationServer3DManager::create_dummy_server_callback() {
	return memnew(NavigationServer3DDummy);
}

void NavigationServer3DManager::register_server(const String &p_name, const Callable &p_create_callback) {
	registry.register_server(p_name, p_create_callback);
}

void NavigationServer3DManager::set_default_server(const String &p_name, int p_priority) {
	registry.set_default_server(p_name, p_priority);
}

int NavigationServer3DManager::find_server_id(const String &p_name) const {
	return registry.find_server_id(p_name);
}

int NavigationServer3DManager::get_servers_count() const {
	return registry.get_servers_count();
}

String NavigationServer3DManager::get_server_name(int p_id) const {
	return registry.get_server_name(p_id);
}

NavigationServer3D *NavigationServer3DManager::new_default_server() const {
	return Object::cast_to<NavigationServer3D>(registry.new_default_server());
}

NavigationServer3D *NavigationServer3DManager::new_server(const String &p_name) const {
	return Object::cast_to<NavigationServer3D>(registry.new_server(p_name));
}

NavigationServer3DManager::NavigationServer3DManager() :
		registry(setting_property_name) {
}

NavigationServer3DManager::~NavigationServer3DManager() {
	if (singleton == this) {
		singleton = nullptr;
	}
}
