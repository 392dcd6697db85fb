#pragma once

#include "servers/rendering/storage/particles_storage.h"

namespace RendererDummy {

// Accepts every particle call and keeps nothing.
class ParticlesStorage : public RendererParticlesStorage {
};

} // namespace RendererDummy
