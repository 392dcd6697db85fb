#pragma once

#include "servers/rendering/environment/renderer_gi.h"

namespace RendererDummy {

// Accepts every voxel GI call and keeps nothing.
class GI : public RendererGI {
public:
	Transform3D voxel_gi_get_to_cell_xform(RID p_voxel_gi) const override { return Transform3D(); }
};

} // namespace RendererDummy
