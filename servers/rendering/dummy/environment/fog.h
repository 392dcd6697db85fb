#pragma once

#include "servers/rendering/environment/renderer_fog.h"

namespace RendererDummy {

// Accepts every fog volume call and keeps nothing.
class Fog : public RendererFog {
};

} // namespace RendererDummy
