#pragma once

// The stages at which modules register their types, in start-up order.
enum ModuleInitializationLevel : int {
	MODULE_INITIALIZATION_LEVEL_CORE = 0,
	MODULE_INITIALIZATION_LEVEL_SERVERS = 1,
	MODULE_INITIALIZATION_LEVEL_SCENE = 2,
	MODULE_INITIALIZATION_LEVEL_EDITOR = 3,
};

// Every built-in module's set-up (or tear-down) for a level, in the fixed
// module order; the same order for both.
void initialize_modules(ModuleInitializationLevel p_level);
void uninitialize_modules(ModuleInitializationLevel p_level);
