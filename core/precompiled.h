#pragma once

// What nearly every file of the engine includes, compiled once per build and
// included ahead of each file (see vorel_precompile in CMakeLists.txt). Files
// still include what they use: -DVOREL_PCH=OFF builds without it. Only headers
// that most files need belong here; a change to any of them rebuilds every
// file of the layers that use it.

#include "core/error/error_macros.h"
#include "core/object/object.h"
#include "core/os/memory.h"
#include "core/string/string_name.h"
#include "core/string/ustring.h"
#include "core/templates/hash_map.h"
#include "core/templates/local_vector.h"
#include "core/templates/vector.h"
#include "core/typedefs.h"
#include "core/variant/variant.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
