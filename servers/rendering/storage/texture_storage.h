#pragma once

#include "core/templates/rid_owner.h"
#include "servers/rendering_server.h"

// Interface of the renderer component that owns textures, decals and canvas textures.
// Every operation has a neutral answer of its own.
class RendererTextureStorage {
	Color default_clear_color = Color(0, 0, 0, 1);

public:
	virtual RID texture_allocate() { return RID(); }
	virtual void texture_free(RID p_rid) {}
	virtual bool owns_texture(RID p_rid) { return false; }
	virtual bool owns_decal(RID p_rid) { return false; }
	virtual void decal_free(RID p_rid) {}
	virtual void canvas_texture_free(RID p_rid) {}
	virtual bool owns_canvas_texture(RID p_rid) { return false; }

	Color get_default_clear_color() const { return default_clear_color; }
	void set_default_clear_color(const Color &p_color) { default_clear_color = p_color; }

	virtual void texture_2d_initialize(RID p_texture, const Ref<Image> &p_image) {}
	virtual void texture_proxy_initialize(RID p_texture, RID p_base) {}
	virtual RID texture_create_from_native_handle(RS::TextureType p_type, Image::Format p_format, uint64_t p_native_handle, int p_width, int p_height, int p_depth, int p_layers, RS::TextureLayeredType p_layered_type) { return RID(); }
	virtual void texture_2d_update(RID p_texture, const Ref<Image> &p_image, int p_layer) {}
	virtual void texture_proxy_update(RID p_texture, RID p_proxy_to) {}
	virtual void texture_2d_placeholder_initialize(RID p_texture) {}
	virtual void texture_2d_layered_placeholder_initialize(RID p_texture, RS::TextureLayeredType p_layered_type) {}
	virtual void texture_3d_placeholder_initialize(RID p_texture) {}
	virtual Ref<Image> texture_2d_get(RID p_texture) const { return Ref<Image>(); }
	virtual Ref<Image> texture_2d_layer_get(RID p_texture, int p_layer) const { return Ref<Image>(); }
	virtual void texture_replace(RID p_texture, RID p_by_texture) {}
	virtual void texture_set_size_override(RID p_texture, int p_width, int p_height) {}
	virtual void texture_set_path(RID p_texture, const String &p_path) {}
	virtual String texture_get_path(RID p_texture) const { return String(); }
	virtual Image::Format texture_get_format(RID p_texture) const { return Image::Format(); }
	virtual void texture_set_force_redraw_if_visible(RID p_texture, bool p_enable) {}
	virtual void texture_set_detect_3d_callback(RID p_texture, RS::TextureDetectCallback p_callback, void *p_userdata) {}
	virtual void texture_set_detect_normal_callback(RID p_texture, RS::TextureDetectCallback p_callback, void *p_userdata) {}
	virtual void texture_set_detect_roughness_callback(RID p_texture, RS::TextureDetectRoughnessCallback p_callback, void *p_userdata) {}
	virtual void texture_rd_initialize(RID p_texture, RID p_rd_texture, RS::TextureLayeredType p_layer_type) {}
	virtual RID texture_get_rd_texture(RID p_texture, bool p_srgb) const { return RID(); }
	virtual uint64_t texture_get_native_handle(RID p_texture, bool p_srgb) const { return uint64_t(); }
	virtual RID decal_allocate() { return RID(); }
	virtual void decal_initialize(RID p_rid) {}
	virtual void decal_set_size(RID p_decal, const Vector3 &p_size) {}
	virtual void decal_set_texture(RID p_decal, RS::DecalTexture p_type, RID p_texture) {}
	virtual void decal_set_emission_energy(RID p_decal, float p_energy) {}
	virtual void decal_set_albedo_mix(RID p_decal, float p_albedo_mix) {}
	virtual void decal_set_modulate(RID p_decal, const Color &p_color) {}
	virtual void decal_set_cull_mask(RID p_decal, uint32_t p_mask) {}
	virtual void decal_set_distance_fade(RID p_decal, bool p_enabled, float p_begin, float p_length) {}
	virtual void decal_set_fade(RID p_decal, float p_above, float p_below) {}
	virtual void decal_set_normal_fade(RID p_decal, float p_fade) {}
	virtual RID canvas_texture_allocate() { return RID(); }
	virtual void canvas_texture_initialize(RID p_rid) {}
	virtual void canvas_texture_set_channel(RID p_canvas_texture, RS::CanvasTextureChannel p_channel, RID p_texture) {}
	virtual void canvas_texture_set_shading_parameters(RID p_canvas_texture, const Color &p_base_color, float p_shininess) {}
	virtual void canvas_texture_set_texture_filter(RID p_canvas_texture, RS::CanvasItemTextureFilter p_filter) {}
	virtual void canvas_texture_set_texture_repeat(RID p_canvas_texture, RS::CanvasItemTextureRepeat p_repeat) {}
	virtual void texture_2d_layered_initialize(RID p_texture, const Vector<Ref<Image>> &p_layers, RS::TextureLayeredType p_layered_type) {}
	virtual void texture_3d_initialize(RID p_texture, Image::Format p_format, int p_width, int p_height, int p_depth, bool p_mipmaps, const Vector<Ref<Image>> &p_data) {}
	virtual void texture_3d_update(RID p_texture, const Vector<Ref<Image>> &p_data) {}
	virtual Vector<Ref<Image>> texture_3d_get(RID p_texture) const { return Vector<Ref<Image>>(); }
	virtual void texture_external_initialize(RID p_texture, int p_width, int p_height, uint64_t p_external_buffer) {}
	virtual void texture_external_update(RID p_texture, int p_width, int p_height, uint64_t p_external_buffer) {}
	virtual void texture_debug_usage(List<RS::TextureInfo> *r_info) {}

	virtual ~RendererTextureStorage() {}
};
