#pragma once

#include "core/templates/rid_owner.h"
#include "servers/rendering/storage/light_storage.h"

namespace RendererDummy {

// Only lightmaps are kept, as ids; lights and probes get the null id.
class LightStorage : public RendererLightStorage {
	static LightStorage *singleton;

	struct Lightmap {};
	mutable RID_Owner<Lightmap, true> lightmap_owner;

public:
	static LightStorage *get_singleton() { return singleton; }

	bool owns_lightmap(RID p_rid) override { return lightmap_owner.owns(p_rid); }
	RID lightmap_allocate() override { return lightmap_owner.allocate_rid(); }
	void lightmap_initialize(RID p_rid) override { lightmap_owner.initialize_rid(p_rid, Lightmap()); }
	void lightmap_free(RID p_rid) override {
		lightmap_set_textures(p_rid, RID(), false);
		lightmap_owner.free(p_rid);
	}
	bool free(RID p_rid) override {
		if (lightmap_owner.owns(p_rid)) {
			lightmap_free(p_rid);
			return true;
		}
		return false;
	}

	LightStorage() { singleton = this; }
	~LightStorage() override { singleton = nullptr; }
};

} // namespace RendererDummy
