#pragma once

// The class documentation record that scripts return. The documentation
// layer defines it; until it is part of the build an empty record stands in.

#if __has_include("core/doc_data.h")
#include "core/doc_data.h"
#else
namespace DocData {
struct ClassDoc {};
} // namespace DocData
#endif
