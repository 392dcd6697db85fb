#include "servers/rendering/dummy/storage/texture_storage.h"

using namespace RendererDummy;

TextureStorage *TextureStorage::singleton = nullptr;

TextureStorage::TextureStorage() {
	singleton = this;
}

TextureStorage::~TextureStorage() {
	singleton = nullptr;
}

RID TextureStorage::texture_allocate() {
	return texture_owner.make_rid();
}

void TextureStorage::texture_free(RID p_rid) {
	DummyTexture *texture = texture_owner.get_or_null(p_rid);
	ERR_FAIL_NULL(texture);
	texture_owner.free(p_rid);
}

void TextureStorage::texture_2d_initialize(RID p_texture, const Ref<Image> &p_image) {
	DummyTexture *t = texture_owner.get_or_null(p_texture);
	ERR_FAIL_NULL(t);
	if (p_image.is_valid()) {
		// A copy, so that later changes to the caller's image stay outside.
		t->image = p_image->duplicate();
	}
}

Ref<Image> TextureStorage::texture_2d_get(RID p_texture) const {
	DummyTexture *t = texture_owner.get_or_null(p_texture);
	ERR_FAIL_NULL_V(t, Ref<Image>());
	return t->image;
}

void TextureStorage::texture_replace(RID p_texture, RID p_by_texture) {
	// The texture keeps its id and its own image; the other one goes.
	texture_free(p_by_texture);
}
