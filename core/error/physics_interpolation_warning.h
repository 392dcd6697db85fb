#pragma once

#include <cstdint>

class Object;
class String;

// State and hook of the physics interpolation warnings
// (_physics_interpolation_warning in error_macros.h).
struct PhysicsInterpolationWarnings {
	// The path of an object that is a node inside the scene tree, installed by
	// the scene layer. False for anything else.
	static inline bool (*node_path_func)(Object *p_object, String &r_path) = nullptr;

	// Rate limit: calls left before the next report may print, and the uptime
	// in whole seconds before which none prints. Plain statics, shared by all
	// threads without synchronisation.
	static inline int32_t countdown = 2048;
	static inline uint32_t deadline_sec = 15;

	// Whether the warnings are on: the project setting
	// "debug/settings/physics_interpolation/enable_warnings" with its
	// overrides; on while the setting or the settings store is missing.
	static bool are_enabled();
};
