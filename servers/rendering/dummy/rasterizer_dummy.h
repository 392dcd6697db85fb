#pragma once

#include "core/templates/paged_allocator.h"
#include "servers/rendering/dummy/environment/fog.h"
#include "servers/rendering/dummy/environment/gi.h"
#include "servers/rendering/dummy/storage/light_storage.h"
#include "servers/rendering/dummy/storage/material_storage.h"
#include "servers/rendering/dummy/storage/mesh_storage.h"
#include "servers/rendering/dummy/storage/particles_storage.h"
#include "servers/rendering/dummy/storage/texture_storage.h"
#include "servers/rendering/dummy/storage/utilities.h"
#include "servers/rendering/renderer_canvas_render.h"
#include "servers/rendering/renderer_compositor.h"
#include "servers/rendering/renderer_geometry_instance.h"
#include "servers/rendering/renderer_scene_render.h"

// A canvas renderer that draws nothing.
class RasterizerCanvasDummy : public RendererCanvasRender {
public:
	bool free(RID p_rid) override { return true; }
	void update() override {}
	uint32_t get_pipeline_compilations(RS::PipelineSource p_source) override { return 0; }
};

// A scene renderer that draws nothing.
class RasterizerSceneDummy : public RendererSceneRender {
public:
	class GeometryInstanceDummy : public RenderGeometryInstance {
	public:
		void _mark_dirty() override {}
		void set_skeleton(RID p_skeleton) override {}
		void set_material_override(RID p_override) override {}
		void set_material_overlay(RID p_overlay) override {}
		void set_surface_materials(const Vector<RID> &p_materials) override {}
		void set_mesh_instance(RID p_mesh_instance) override {}
		void set_transform(const Transform3D &p_transform, const AABB &p_aabb, const AABB &p_transformed_aabb) override {}
		void set_pivot_data(float p_sorting_offset, bool p_use_aabb_center) override {}
		void set_lod_bias(float p_lod_bias) override {}
		void set_layer_mask(uint32_t p_layer_mask) override {}
		void set_fade_range(bool p_enable_near, float p_near_begin, float p_near_end, bool p_enable_far, float p_far_begin, float p_far_end) override {}
		void set_parent_fade_alpha(float p_alpha) override {}
		void set_transparency(float p_transparency) override {}
		void set_use_baked_light(bool p_enable) override {}
		void set_use_dynamic_gi(bool p_enable) override {}
		void set_use_lightmap(RID p_lightmap_instance, const Rect2 &p_lightmap_uv_scale, int p_lightmap_slice_index) override {}
		void set_lightmap_capture(const Color *p_sh9) override {}
		void set_instance_shader_uniforms_offset(int32_t p_offset) override {}
		void set_cast_double_sided_shadows(bool p_enable) override {}
		void reset_motion_vectors() override {}
		Transform3D get_transform() override { return Transform3D(); }
		AABB get_aabb() override { return AABB(); }
		void pair_light_instances(const RID *p_light_instances, uint32_t p_light_instance_count) override {}
		void pair_reflection_probe_instances(const RID *p_reflection_probe_instances, uint32_t p_reflection_probe_instance_count) override {}
		void pair_decal_instances(const RID *p_decal_instances, uint32_t p_decal_instance_count) override {}
		void pair_voxel_gi_instances(const RID *p_voxel_gi_instances, uint32_t p_voxel_gi_instance_count) override {}
		void set_softshadow_projector_pairing(bool p_softshadow, bool p_projector) override {}
	};

private:
	PagedAllocator<GeometryInstanceDummy> geometry_instance_alloc{ 4096 };

public:
	RenderGeometryInstance *geometry_instance_create(RID p_base) override;
	void geometry_instance_free(RenderGeometryInstance *p_geometry_instance) override;
	uint32_t geometry_instance_get_pair_mask() override { return 0; }
	uint32_t get_pipeline_compilations(RS::PipelineSource p_source) override { return 0; }
	bool free(RID p_rid) override;
	void update() override {}
};

// The renderer that draws nothing: frames and time are counted, textures
// keep their images and meshes their surfaces.
class RasterizerDummy : public RendererCompositor {
protected:
	uint64_t frame = 1;
	double delta = 0;
	double time = 0.0;

	RasterizerCanvasDummy canvas;
	RendererDummy::Utilities utilities;
	RendererDummy::LightStorage light_storage;
	RendererDummy::MaterialStorage material_storage;
	RendererDummy::MeshStorage mesh_storage;
	RendererDummy::ParticlesStorage particles_storage;
	RendererDummy::TextureStorage texture_storage;
	RendererDummy::GI gi;
	RendererDummy::Fog fog;
	RasterizerSceneDummy scene;

public:
	RendererUtilities *get_utilities() override { return &utilities; }
	RendererLightStorage *get_light_storage() override { return &light_storage; }
	RendererMaterialStorage *get_material_storage() override { return &material_storage; }
	RendererMeshStorage *get_mesh_storage() override { return &mesh_storage; }
	RendererParticlesStorage *get_particles_storage() override { return &particles_storage; }
	RendererTextureStorage *get_texture_storage() override { return &texture_storage; }
	RendererGI *get_gi() override { return &gi; }
	RendererFog *get_fog() override { return &fog; }
	RendererCanvasRender *get_canvas() override { return &canvas; }
	RendererSceneRender *get_scene() override { return &scene; }

	void set_boot_image_with_stretch(const Ref<Image> &p_image, const Color &p_color, RS::SplashStretchMode p_stretch_mode, bool p_use_filter = true) override {}

	void initialize() override {}
	void begin_frame(double frame_step) override {
		frame++;
		delta = frame_step;
		time += frame_step;
	}
	void end_frame(bool p_present) override;
	void finalize() override {}

	uint64_t get_frame_number() const override { return frame; }
	double get_frame_delta_time() const override { return delta; }
	double get_total_time() const override { return time; }
	bool can_create_resources_async() const override { return false; }

	static RendererCompositor *_create_current() { return memnew(RasterizerDummy); }
	static void make_current() {
		_create_func = _create_current;
		low_end = false;
	}
};
