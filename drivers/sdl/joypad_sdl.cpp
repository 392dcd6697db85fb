#include "drivers/sdl/joypad_sdl.h"

#include "core/error/error_macros.h"
#include "core/input/default_controller_mappings.h"
#include "core/string/print_string.h"
#include "core/variant/dictionary.h"

#include <SDL.h>

JoypadSDL *JoypadSDL::singleton = nullptr;

bool JoypadSDL::Joypad::has_joy_light() const {
	SDL_Joystick *joystick = SDL_JoystickFromInstanceID(sdl_instance_id);
	return joystick && SDL_JoystickHasLED(joystick);
}

void JoypadSDL::Joypad::set_joy_light(const Color &p_color) {
	SDL_Joystick *joystick = SDL_JoystickFromInstanceID(sdl_instance_id);
	if (joystick) {
		SDL_JoystickSetLED(joystick, p_color.get_r8(), p_color.get_g8(), p_color.get_b8());
	}
}

JoypadSDL::JoypadSDL() {
	singleton = this;
}

JoypadSDL::~JoypadSDL() {
	process_events();
	for (int i = 0; i < JOYPADS_MAX; i++) {
		if (joypads[i].attached) {
			close_joypad(i);
		}
	}
	SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
	singleton = nullptr;
}

Error JoypadSDL::initialize() {
	SDL_SetHint(SDL_HINT_JOYSTICK_THREAD, "1");
	SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
	// Devices are read whether or not a window of ours has the focus.
	SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
	ERR_FAIL_COND_V_MSG(SDL_Init(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0, FAILED, SDL_GetError());

	for (int i = 0; DefaultControllerMappings::mappings[i]; i++) {
		const char *mapping = DefaultControllerMappings::mappings[i];
		SDL_GameControllerAddMappingsFromRW(SDL_RWFromConstMem(mapping, int(strlen(mapping))), 1);
	}

	// The devices already connected arrive as "added" events.
	process_events();
	print_verbose("SDL: Init OK!");
	return OK;
}

void JoypadSDL::close_joypad(int p_pad_idx) {
	Joypad &joypad = joypads[p_pad_idx];
	const int32_t instance = joypad.sdl_instance_id;
	joypad.attached = false;
	sdl_instance_id_to_joypad_id.erase(instance);
	if (SDL_GameController *gamepad = SDL_GameControllerFromInstanceID(instance)) {
		SDL_GameControllerClose(gamepad);
	} else if (SDL_Joystick *joystick = SDL_JoystickFromInstanceID(instance)) {
		SDL_JoystickClose(joystick);
	}
}

void JoypadSDL::_add_device(int p_device_index) {
	Input *input = Input::get_singleton();
	const int joy_id = input->get_unused_joy_id();
	if (joy_id == -1) {
		ERR_PRINT("A new joypad was attached but couldn't allocate a new id for it because joypad limit was reached.");
		return;
	}

	const bool is_gamepad = SDL_IsGameController(p_device_index);
	SDL_Joystick *joystick = nullptr;
	String name;
	if (is_gamepad) {
		SDL_GameController *gamepad = SDL_GameControllerOpen(p_device_index);
		if (!gamepad) {
			ERR_PRINT(vformat("Error opening gamepad at index %d: %s", p_device_index, SDL_GetError()));
			return;
		}
		const char *gamepad_name = SDL_GameControllerName(gamepad);
		name = String::utf8(gamepad_name ? gamepad_name : "");
		joystick = SDL_GameControllerGetJoystick(gamepad);
		print_verbose(vformat("SDL: Gamepad %s connected", name));
	} else {
		joystick = SDL_JoystickOpen(p_device_index);
		if (!joystick) {
			ERR_PRINT(vformat("Error opening joystick at index %d: %s", p_device_index, SDL_GetError()));
			return;
		}
		const char *joystick_name = SDL_JoystickName(joystick);
		name = String::utf8(joystick_name ? joystick_name : "");
		print_verbose(vformat("SDL: Joystick %s connected", name));
	}

	char guid[64] = {};
	SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joystick), guid, sizeof(guid));
	const int32_t instance = SDL_JoystickInstanceID(joystick);

	Joypad &joypad = joypads[joy_id];
	joypad.attached = true;
	joypad.sdl_instance_id = instance;
	joypad.supports_rumble = SDL_JoystickHasRumble(joystick);
	joypad.ff_effect_timestamp = 0;
	joypad.guid = StringName(String(guid));
	sdl_instance_id_to_joypad_id[instance] = joy_id;

	Dictionary info;
	info["mapping_handled"] = is_gamepad;
	const char *raw_name = SDL_JoystickName(joystick);
	info["raw_name"] = String::utf8(raw_name ? raw_name : "");
	info["vendor_id"] = itos(SDL_JoystickGetVendor(joystick));
	info["product_id"] = itos(SDL_JoystickGetProduct(joystick));
	const int player_index = SDL_JoystickGetPlayerIndex(joystick);
	if (player_index >= 0) {
		info["xinput_index"] = itos(player_index);
	}

	input->joy_connection_changed(joy_id, true, name, String(guid), info);
	input->set_joy_features(joy_id, &joypad);
}

// Stick values: the full signed 16-bit range onto -1..1.
static float _axis_value(int p_raw) {
	return ((float(p_raw) + 32768.0f) / 65535.0f - 0.5f) * 2.0f;
}

void JoypadSDL::_handle_event(const void *p_event, int p_joy_id) {
	const SDL_Event &event = *static_cast<const SDL_Event *>(p_event);
	Input *input = Input::get_singleton();
	const bool is_gamepad = SDL_GameControllerFromInstanceID(joypads[p_joy_id].sdl_instance_id) != nullptr;
	switch (event.type) {
		case SDL_JOYAXISMOTION:
			if (!is_gamepad) {
				input->joy_axis(p_joy_id, JoyAxis(event.jaxis.axis), _axis_value(event.jaxis.value));
			}
			break;
		case SDL_JOYHATMOTION:
			if (!is_gamepad) {
				// SDL's hat bits are the engine's hat mask bits.
				input->joy_hat(p_joy_id, event.jhat.value);
			}
			break;
		case SDL_JOYBUTTONDOWN:
		case SDL_JOYBUTTONUP:
			if (!is_gamepad && event.jbutton.button < 128) {
				input->joy_button(p_joy_id, JoyButton(event.jbutton.button), event.jbutton.state == SDL_PRESSED);
			}
			break;
		case SDL_JOYDEVICEREMOVED:
			input->joy_connection_changed(p_joy_id, false, "");
			close_joypad(p_joy_id);
			break;
		case SDL_CONTROLLERAXISMOTION: {
			float value;
			if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
				value = float(event.caxis.value) / 32767.0f;
			} else {
				value = _axis_value(event.caxis.value);
			}
			input->joy_axis(p_joy_id, JoyAxis(event.caxis.axis), value);
		} break;
		case SDL_CONTROLLERBUTTONDOWN:
		case SDL_CONTROLLERBUTTONUP:
			input->joy_button(p_joy_id, JoyButton(event.cbutton.button), event.cbutton.state == SDL_PRESSED);
			break;
		default:
			break;
	}
}

void JoypadSDL::process_events() {
	Input *input = Input::get_singleton();
	if (input) {
		for (int i = 0; i < JOYPADS_MAX; i++) {
			Joypad &joypad = joypads[i];
			if (!joypad.attached || !joypad.supports_rumble) {
				continue;
			}
			const uint64_t timestamp = input->get_joy_vibration_timestamp(i);
			if (timestamp > joypad.ff_effect_timestamp) {
				joypad.ff_effect_timestamp = timestamp;
				const Vector2 strength = input->get_joy_vibration_strength(i);
				const float duration = input->get_joy_vibration_duration(i);
				SDL_Joystick *joystick = SDL_JoystickFromInstanceID(joypad.sdl_instance_id);
				if (joystick) {
					SDL_JoystickRumble(joystick, uint16_t(strength.y * 65535), uint16_t(strength.x * 65535), uint32_t(duration * 1000));
				}
			}
		}
	}

	SDL_Event event;
	while (SDL_PollEvent(&event)) {
		if (!input) {
			continue;
		}
		if (event.type == SDL_JOYDEVICEADDED) {
			_add_device(event.jdevice.which);
			continue;
		}
		// A gamepad's "added" event names a device index, not an instance:
		// the joystick's own "added" event has already handled it.
		if (event.type < 0x600 || event.type > 0x6FF || event.type == SDL_CONTROLLERDEVICEADDED) {
			continue;
		}
		// Every joystick and gamepad event names the device's instance id
		// at the same place.
		const int32_t instance = event.jdevice.which;
		const int *joy_id = sdl_instance_id_to_joypad_id.getptr(instance);
		if (joy_id) {
			_handle_event(&event, *joy_id);
		}
	}
}
