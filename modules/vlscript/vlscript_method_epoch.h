#pragma once

#include <atomic>
#include <cstdint>

// Changes whenever what a call by name on a script instance runs may change:
// functions made or deleted, a script's functions, base or validity replaced.
// Caches of resolved script methods hold only while it stays the same.
extern std::atomic<uint32_t> vlscript_method_epoch;

inline void vlscript_methods_changed() {
	vlscript_method_epoch.fetch_add(1, std::memory_order_release);
}
