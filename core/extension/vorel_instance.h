#pragma once

// The engine driven as a library by a host program.

#include "core/extension/vlextension_interface.h"
#include "core/object/object.h"

class VorelInstance : public Object {
	GDCLASS(VorelInstance, Object);

public:
	// The start-up steps live above the core layer; start-up hands them in.
	struct EngineHooks {
		Error (*setup2)(bool p_show_boot_logo) = nullptr;
		int (*start)() = nullptr;
		// Processes the display server's events, then runs one frame; true to quit.
		bool (*iteration)() = nullptr;
	};

private:
	bool started = false;
	static EngineHooks hooks;

	void _notify_main_loop(int p_notification, const char *p_message);

protected:
	static void _bind_methods();

public:
	static void set_engine_hooks(const EngineHooks &p_hooks) { hooks = p_hooks; }

	bool initialize(VLExtensionInitializationFunction p_init_func);
	bool start();
	bool is_started() const { return started; }
	bool iteration();
	void focus_in();
	void focus_out();
	void pause();
	void resume();
	void stop();
};
