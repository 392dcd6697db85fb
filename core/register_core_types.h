#pragma once

// Registration of the core layer: every core class made known to ClassDB,
// the core objects that scripts reach as singletons, the core settings and
// the core level of native extensions, and their tear-down in reverse order.
// Each function runs once, on the main thread, at its fixed point of start-up
// or shut-down.

void register_core_types();
void register_core_settings();
void register_early_core_singletons();
void register_core_extensions();
void register_core_singletons();
void unregister_core_extensions();
void unregister_core_types();
