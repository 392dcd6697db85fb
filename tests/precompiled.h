#pragma once

// What nearly every test file includes, compiled once per build (see
// vorel_precompile in CMakeLists.txt).

#include "core/object/class_db.h"
#include "core/precompiled.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
