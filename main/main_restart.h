#pragma once

#include "core/string/ustring.h"

#include <cstdint>

// What the restart guard does with the inherited chain value: restart with
// the new value, or refuse because the chain is too long.
struct MainRestartDecision {
	bool restart = false;
	String chain;
};

// The chain value holds the restart count and the wall-clock time of the
// last restart in microseconds.
MainRestartDecision main_restart_decide(const String &p_chain, uint64_t p_now_usec);
