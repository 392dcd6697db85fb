#pragma once

// The class documentation record that scripts return.
#include "core/doc_data.h"
