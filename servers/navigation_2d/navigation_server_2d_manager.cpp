#include "servers/navigation_2d/navigation_server_2d_manager.h"

#include "core/config/project_settings.h"
#include "core/string/print_string.h"
#include "servers/navigation_2d/navigation_server_2d_dummy.h"

NavigationServer2DManager *NavigationServer2DManager::singleton = nullptr;
NavigationServer2D *NavigationServer2DManager::navigation_server_2d = nullptr;
const String NavigationServer2DManager::setting_property_name("navigation/2d/navigation_engine");

void NavigationServer2DManager::_bind_methods() {
	ClassDB::bind_method(D_METHOD("register_server", "name", "create_callback"), &NavigationServer2DManager::register_server);
	ClassDB::bind_method(D_METHOD("set_default_server", "name", "priority"), &NavigationServer2DManager::set_default_server);
}

void NavigationServer2DManager::initialize_server_manager() {
	ERR_FAIL_COND(singleton != nullptr);
	singleton = memnew(NavigationServer2DManager);
}

void NavigationServer2DManager::finalize_server_manager() {
	ERR_FAIL_NULL(singleton);
	memdelete(singleton);
	singleton = nullptr;
}

void NavigationServer2DManager::initialize_server() {
	ERR_FAIL_COND(navigation_server_2d != nullptr);

	if (singleton) {
		navigation_server_2d = singleton->new_server(GLOBAL_GET(setting_property_name));
		if (!navigation_server_2d) {
			navigation_server_2d = singleton->new_default_server();
		}
	}
	if (!navigation_server_2d) {
		print_verbose("Failed to initialize NavigationServer2D. Fall back to dummy server.");
		navigation_server_2d = memnew(NavigationServer2DDummy);
	}
	navigation_server_2d->init();
}

void NavigationServer2DManager::finalize_server() {
	ERR_FAIL_NULL(navigation_server_2d);
	navigation_server_2d->finish();
	memdelete(navigation_server_2d);
	navigation_server_2d = nullptr;
}

Object *NavigationServer2DManager::create_dummy_server_callback() {
	return memnew(NavigationServer2DDummy);
}

void NavigationServer2DManager::register_server(const String &p_name, const Callable &p_create_callback) {
	registry.register_server(p_name, p_create_callback);
}

void NavigationServer2DManager::set_default_server(const String &p_name, int p_priority) {
	registry.set_default_server(p_name, p_priority);
}

int NavigationServer2DManager::find_server_id(const String &p_name) const {
	return registry.find_server_id(p_name);
}

int NavigationServer2DManager::get_servers_count() const {
	return registry.get_servers_count();
}

String NavigationServer2DManager::get_server_name(int p_id) const {
	return registry.get_server_name(p_id);
}

NavigationServer2D *NavigationServer2DManager::new_default_server() const {
	return Object::cast_to<NavigationServer2D>(registry.new_default_server());
}

NavigationServer2D *NavigationServer2DManager::new_server(const String &p_name) const {
	return Object::cast_to<NavigationServer2D>(registry.new_server(p_name));
}

NavigationServer2DManager::NavigationServer2DManager() :
		registry(setting_property_name) {
}

NavigationServer2DManager::~NavigationServer2DManager() {
	if (singleton == this) {
		singleton = nullptr;
	}
}
