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
	bool recovery_mode_hint = false;
	bool extension_reloading = false;
	uint32_t frame_delay = 0;
	int max_fps = 0;
	HashMap<StringName, Object *> singleton_ptrs;

public:
	static Engine *get_singleton();

	_FORCE_INLINE_ void set_editor_hint(bool p_enabled) { editor_hint = p_enabled; }
	_FORCE_INLINE_ bool is_editor_hint() const { return editor_hint; }

	void set_recovery_mode_hint(bool p_enabled) { recovery_mode_hint = p_enabled; }
	bool is_recovery_mode_hint() const { return recovery_mode_hint; }

	// Extra delay per frame, in milliseconds.
	void set_frame_delay(uint32_t p_msec) { frame_delay = p_msec; }
	uint32_t get_frame_delay() const { return frame_delay; }

	// Frame-rate cap; 0 for none.
	virtual void set_max_fps(int p_fps) { max_fps = p_fps > 0 ? p_fps : 0; }
	virtual int get_max_fps() const { return max_fps; }

	void set_extension_reloading_enabled(bool p_enabled) { extension_reloading = p_enabled; }
	bool is_extension_reloading_enabled() const { return extension_reloading; }

	void add_singleton(const Singleton &p_singleton);
	void remove_singleton(const StringName &p_name);
	bool has_singleton(const StringName &p_name) const;
	Object *get_singleton_object(const StringName &p_name) const;

	Engine();
	virtual ~Engine();
};
