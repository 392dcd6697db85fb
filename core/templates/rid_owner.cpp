#include "core/templates/rid_owner.h"

// Constant-initialised, so it is set before any dynamic initialiser runs.
std::atomic<uint64_t> RID_AllocBase::base_id{ 1 };
