#pragma once

// The table of names the core compares against (CoreStringNames and the
// CoreStringName() accessor) lives with StringName itself; this header is
// the place registration code and core users include it from.
#include "core/string/string_name.h"
