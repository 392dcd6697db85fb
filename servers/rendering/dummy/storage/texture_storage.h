#pragma once

#include "core/templates/rid_owner.h"
#include "servers/rendering/storage/texture_storage.h"

namespace RendererDummy {

// Gives every texture an id and keeps the image it was made from, so that
// programs without a GPU can still read texture images back. Updates and
// replacements keep nothing: the image from initialisation stays.
class TextureStorage : public RendererTextureStorage {
	static TextureStorage *singleton;

	struct DummyTexture {
		Ref<Image> image;
	};
	mutable RID_Owner<DummyTexture, true> texture_owner;

public:
	static TextureStorage *get_singleton() { return singleton; }

	bool owns_texture(RID p_rid) override { return texture_owner.owns(p_rid); }

	RID texture_allocate() override;
	void texture_free(RID p_rid) override;
	void texture_2d_initialize(RID p_texture, const Ref<Image> &p_image) override;
	Ref<Image> texture_2d_get(RID p_texture) const override;
	void texture_replace(RID p_texture, RID p_by_texture) override;
	Image::Format texture_get_format(RID p_texture) const override { return Image::FORMAT_MAX; }

	TextureStorage();
	~TextureStorage() override;
};

} // namespace RendererDummy
