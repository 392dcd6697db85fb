#include "core/config/engine.h"

#include "core/error/error_macros.h"

Engine *Engine::singleton = nullptr;

Engine::Singleton::Singleton(const StringName &p_name, Object *p_ptr, const StringName &p_class_name) :
		name(p_name), ptr(p_ptr), class_name(p_class_name) {}

Engine *Engine::get_singleton() {
	return singleton;
}

void Engine::add_singleton(const Singleton &p_singleton) {
	ERR_FAIL_COND_MSG(singleton_ptrs.has(p_singleton.name), "Can't register singleton '" + String(p_singleton.name) + "' because it already exists.");
	singleton_ptrs[p_singleton.name] = p_singleton.ptr;
}

void Engine::remove_singleton(const StringName &p_name) {
	singleton_ptrs.erase(p_name);
}

bool Engine::has_singleton(const StringName &p_name) const {
	return singleton_ptrs.has(p_name);
}

Object *Engine::get_singleton_object(const StringName &p_name) const {
	Object *const *ptr = singleton_ptrs.getptr(p_name);
	ERR_FAIL_NULL_V_MSG(ptr, nullptr, "Failed to retrieve non-existent singleton '" + String(p_name) + "'.");
	return *ptr;
}

Engine::Engine() {
	if (singleton == nullptr) {
		singleton = this;
	}
}

Engine::~Engine() {
	if (singleton == this) {
		singleton = nullptr;
	}
}
