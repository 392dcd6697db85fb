#pragma once

#include "core/input/input.h"
#include "core/string/string_name.h"
#include "core/templates/hash_map.h"

#include <cstdint>

// Game controllers through SDL: its events become the engine's joypad calls.
class JoypadSDL {
public:
	class Joypad : public Input::JoypadFeatures {
	public:
		bool attached = false;
		StringName guid;
		int32_t sdl_instance_id = 0;
		bool supports_rumble = false;
		uint64_t ff_effect_timestamp = 0;

		virtual ~Joypad() {}
		virtual bool has_joy_light() const override;
		virtual void set_joy_light(const Color &p_color) override;
	};

	enum {
		JOYPADS_MAX = 16,
	};

private:
	static JoypadSDL *singleton;
	Joypad joypads[JOYPADS_MAX];
	HashMap<int32_t, int> sdl_instance_id_to_joypad_id;

	void _add_device(int p_device_index);
	void _handle_event(const void *p_event, int p_joy_id);

public:
	static JoypadSDL *get_singleton() { return singleton; }

	Error initialize();
	void process_events();
	void close_joypad(int p_pad_idx);

	JoypadSDL();
	~JoypadSDL();
};
