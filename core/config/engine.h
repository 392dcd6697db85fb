#pragma once

#include "core/string/string_name.h"
#include "core/templates/hash_map.h"

class Object;

// Engine state. Minimal form: editor hint, extension reloading and named
// singletons; the rest comes with the project settings layer.
class Engine {
public:
	struct Singleton {
		StringName name;
		Object *ptr = nullptr;
		StringName class_name;
		bool user_created = false;
		Singleton(const StringName &p_name = StringName(), Object *p_ptr = nullptr, const StringName &p_class_name = StringName());
	};

private:
	static Engine *singleton;

	bool editor_hint = false;
	bool extension_reloading = false;
	HashMap<StringName, Object *> singleton_ptrs;

public:
	static Engine *get_singleton();

	_FORCE_INLINE_ void set_editor_hint(bool p_enabled) { editor_hint = p_enabled; }
	_FORCE_INLINE_ bool is_editor_hint() const { return editor_hint; }

	void set_extension_reloading_enabled(bool p_enabled) { extension_reloading = p_enabled; }
	bool is_extension_reloading_enabled() const { return extension_reloading; }

	void add_singleton(const Singleton &p_singleton);
	void remove_singleton(const StringName &p_name);
	bool has_singleton(const StringName &p_name) const;
	Object *get_singleton_object(const StringName &p_name) const;

	Engine();
	virtual ~Engine();
};
