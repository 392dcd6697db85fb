#pragma once

#include "core/io/resource.h"
#include "servers/rendering_server.h"

// Base of every material resource: the server material, the next pass, the
// render priority and the initialisation protocol of generated-shader
// materials.
class Material : public Resource {
	GDCLASS(Material, Resource);

	RID material;
	Ref<Material> next_pass;
	int render_priority = 0;

	enum {
		INIT_STATE_NONE,
		INIT_STATE_PENDING,
		INIT_STATE_READY,
	} init_state = INIT_STATE_NONE;

	void inspect_native_shader_code();

protected:
	_FORCE_INLINE_ void _set_material(RID p_material) { material = p_material; }
	_FORCE_INLINE_ RID _get_material() const { return material; }
	static void _bind_methods();
	virtual bool _can_do_next_pass() const;
	virtual bool _can_use_render_priority() const;

	void _validate_property(PropertyInfo &p_property) const;

	void _mark_ready();
	void _mark_initialized(const Callable &p_add_to_dirty_list, const Callable &p_update_shader);
	bool _is_initialized() { return init_state == INIT_STATE_READY; }

	GDVIRTUAL0RC_REQUIRED(RID, _get_shader_rid)
	GDVIRTUAL0RC_REQUIRED(RS::ShaderMode, _get_shader_mode)
	GDVIRTUAL0RC(bool, _can_do_next_pass)
	GDVIRTUAL0RC(bool, _can_use_render_priority)

public:
	enum {
		RENDER_PRIORITY_MAX = RS::MATERIAL_RENDER_PRIORITY_MAX,
		RENDER_PRIORITY_MIN = RS::MATERIAL_RENDER_PRIORITY_MIN,
	};

	void set_next_pass(const Ref<Material> &p_pass);
	Ref<Material> get_next_pass() const;

	void set_render_priority(int p_priority);
	int get_render_priority() const;

	virtual RID get_rid() const override;
	virtual RID get_shader_rid() const;
	virtual RS::ShaderMode get_shader_mode() const;

	virtual Ref<Resource> create_placeholder() const;

	String get_base_extension() const override { return "material"; }
	String get_save_class() const override { return "Material"; }
	static void register_custom_data_to_otdb() { ClassDB::add_resource_base_extension("material", get_class_static()); }

	Material();
	virtual ~Material();
};

// Stands in for a material stripped from an export.
class PlaceholderMaterial : public Material {
	GDCLASS(PlaceholderMaterial, Material);

public:
	virtual RID get_shader_rid() const override { return RID(); }
	virtual RS::ShaderMode get_shader_mode() const override { return RS::SHADER_CANVAS_ITEM; }
};

// The built-in generated-shader material for 3D surfaces. Settings that
// change the generated code mark the shader dirty; the others are shader
// uniforms pushed to the rendering server (kept pending until the server
// material exists).
class BaseMaterial3D : public Material {
	GDCLASS(BaseMaterial3D, Material);

public:
	enum TextureFilter : int {
		TEXTURE_FILTER_NEAREST,
		TEXTURE_FILTER_LINEAR,
		TEXTURE_FILTER_NEAREST_WITH_MIPMAPS,
		TEXTURE_FILTER_LINEAR_WITH_MIPMAPS,
		TEXTURE_FILTER_NEAREST_WITH_MIPMAPS_ANISOTROPIC,
		TEXTURE_FILTER_LINEAR_WITH_MIPMAPS_ANISOTROPIC,
		TEXTURE_FILTER_MAX
	};

	enum Transparency : int {
		TRANSPARENCY_DISABLED,
		TRANSPARENCY_ALPHA,
		TRANSPARENCY_ALPHA_SCISSOR,
		TRANSPARENCY_ALPHA_HASH,
		TRANSPARENCY_ALPHA_DEPTH_PRE_PASS,
		TRANSPARENCY_MAX,
	};

	enum ShadingMode : int {
		SHADING_MODE_UNSHADED,
		SHADING_MODE_PER_PIXEL,
		SHADING_MODE_PER_VERTEX,
		SHADING_MODE_MAX
	};

	enum Feature : int {
		FEATURE_EMISSION,
		FEATURE_NORMAL_MAPPING,
		FEATURE_RIM,
		FEATURE_CLEARCOAT,
		FEATURE_ANISOTROPY,
		FEATURE_AMBIENT_OCCLUSION,
		FEATURE_HEIGHT_MAPPING,
		FEATURE_SUBSURFACE_SCATTERING,
		FEATURE_SUBSURFACE_TRANSMITTANCE,
		FEATURE_BACKLIGHT,
		FEATURE_REFRACTION,
		FEATURE_DETAIL,
		FEATURE_BENT_NORMAL_MAPPING,
		FEATURE_MAX
	};

	enum BlendMode : int {
		BLEND_MODE_MIX,
		BLEND_MODE_ADD,
		BLEND_MODE_SUB,
		BLEND_MODE_MUL,
		BLEND_MODE_PREMULT_ALPHA,
	};

	enum DepthDrawMode : int {
		DEPTH_DRAW_OPAQUE_ONLY,
		DEPTH_DRAW_ALWAYS,
		DEPTH_DRAW_DISABLED,
	};

	enum DepthTest : int {
		DEPTH_TEST_DEFAULT,
		DEPTH_TEST_INVERTED,
	};

	enum CullMode : int {
		CULL_BACK,
		CULL_FRONT,
		CULL_DISABLED
	};

	enum Flags : int {
		FLAG_DISABLE_DEPTH_TEST,
		FLAG_ALBEDO_FROM_VERTEX_COLOR,
		FLAG_SRGB_VERTEX_COLOR,
		FLAG_USE_POINT_SIZE,
		FLAG_FIXED_SIZE,
		FLAG_BILLBOARD_KEEP_SCALE,
		FLAG_UV1_USE_TRIPLANAR,
		FLAG_UV2_USE_TRIPLANAR,
		FLAG_UV1_USE_WORLD_TRIPLANAR,
		FLAG_UV2_USE_WORLD_TRIPLANAR,
		FLAG_AO_ON_UV2,
		FLAG_EMISSION_ON_UV2,
		FLAG_ALBEDO_TEXTURE_FORCE_SRGB,
		FLAG_DONT_RECEIVE_SHADOWS,
		FLAG_DISABLE_AMBIENT_LIGHT,
		FLAG_USE_SHADOW_TO_OPACITY,
		FLAG_USE_TEXTURE_REPEAT,
		FLAG_INVERT_HEIGHTMAP,
		FLAG_SUBSURFACE_MODE_SKIN,
		FLAG_PARTICLE_TRAILS_MODE,
		FLAG_ALBEDO_TEXTURE_MSDF,
		FLAG_DISABLE_FOG,
		FLAG_DISABLE_SPECULAR_OCCLUSION,
		FLAG_USE_Z_CLIP_SCALE,
		FLAG_USE_FOV_OVERRIDE,
		FLAG_MAX
	};

	enum DiffuseMode : int {
		DIFFUSE_BURLEY,
		DIFFUSE_LAMBERT,
		DIFFUSE_LAMBERT_WRAP,
		DIFFUSE_TOON,
	};

	enum SpecularMode : int {
		SPECULAR_SCHLICK_GGX,
		SPECULAR_TOON,
		SPECULAR_DISABLED,
	};

	enum BillboardMode : int {
		BILLBOARD_DISABLED,
		BILLBOARD_ENABLED,
		BILLBOARD_FIXED_Y,
		BILLBOARD_PARTICLES,
	};

	enum TextureChannel : int {
		TEXTURE_CHANNEL_RED,
		TEXTURE_CHANNEL_GREEN,
		TEXTURE_CHANNEL_BLUE,
		TEXTURE_CHANNEL_ALPHA,
		TEXTURE_CHANNEL_GRAYSCALE
	};

private:
	bool orm = false;
	bool shader_dirty = false;
	HashMap<StringName, Variant> pending_params;

	Color albedo;
	float specular = 0.0f;
	float metallic = 0.0f;
	float roughness = 0.0f;
	float point_size = 0.0f;
	float alpha_scissor_threshold = 0.0f;
	Color emission;
	float rim = 0.0f;
	float rim_tint = 0.0f;
	float clearcoat = 0.0f;
	float clearcoat_roughness = 0.0f;
	float anisotropy = 0.0f;
	float ao_light_affect = 0.0f;
	float heightmap_scale = 0.0f;
	Color backlight;
	float refraction = 0.0f;
	Vector3 uv1_scale;
	Vector3 uv1_offset;
	Vector3 uv2_scale;
	Vector3 uv2_offset;
	float grow = 0.0f;
	float uv1_triplanar_sharpness = 0.0f;
	float uv2_triplanar_sharpness = 0.0f;
	float proximity_fade_distance = 0.0f;
	bool deep_parallax_flip_tangent = false;
	bool deep_parallax_flip_binormal = false;
	BillboardMode billboard_mode = BILLBOARD_DISABLED;
	TextureChannel metallic_texture_channel = TEXTURE_CHANNEL_RED;
	TextureChannel roughness_texture_channel = TEXTURE_CHANNEL_RED;
	TextureChannel ao_texture_channel = TEXTURE_CHANNEL_RED;
	TextureChannel refraction_texture_channel = TEXTURE_CHANNEL_RED;

	Transparency transparency = TRANSPARENCY_DISABLED;
	ShadingMode shading_mode = SHADING_MODE_PER_PIXEL;
	TextureFilter texture_filter = TEXTURE_FILTER_LINEAR_WITH_MIPMAPS;
	BlendMode blend_mode = BLEND_MODE_MIX;
	DepthDrawMode depth_draw_mode = DEPTH_DRAW_OPAQUE_ONLY;
	DepthTest depth_test = DEPTH_TEST_DEFAULT;
	CullMode cull_mode = CULL_BACK;
	DiffuseMode diffuse_mode = DIFFUSE_BURLEY;
	SpecularMode specular_mode = SPECULAR_SCHLICK_GGX;

	bool flags[FLAG_MAX] = {};
	bool features[FEATURE_MAX] = {};

	void _queue_shader_change();
	void _material_set_param(const StringName &p_name, const Variant &p_value);
	void _update_heightmap_flip();

protected:
	static void _bind_methods();
	virtual bool _can_do_next_pass() const override { return true; }
	virtual bool _can_use_render_priority() const override { return true; }

public:
	void set_albedo(const Color &p_albedo);
	Color get_albedo() const { return albedo; }
	void set_specular(float p_specular);
	float get_specular() const { return specular; }
	void set_metallic(float p_metallic);
	float get_metallic() const { return metallic; }
	void set_roughness(float p_roughness);
	float get_roughness() const { return roughness; }
	void set_point_size(float p_point_size);
	float get_point_size() const { return point_size; }
	void set_alpha_scissor_threshold(float p_threshold);
	float get_alpha_scissor_threshold() const { return alpha_scissor_threshold; }

	void set_emission(const Color &p_emission);
	Color get_emission() const { return emission; }
	void set_rim(float p_value);
	float get_rim() const { return rim; }
	void set_rim_tint(float p_value);
	float get_rim_tint() const { return rim_tint; }
	void set_clearcoat(float p_value);
	float get_clearcoat() const { return clearcoat; }
	void set_clearcoat_roughness(float p_value);
	float get_clearcoat_roughness() const { return clearcoat_roughness; }
	void set_anisotropy(float p_value);
	float get_anisotropy() const { return anisotropy; }
	void set_ao_light_affect(float p_value);
	float get_ao_light_affect() const { return ao_light_affect; }
	void set_heightmap_scale(float p_value);
	float get_heightmap_scale() const { return heightmap_scale; }
	void set_backlight(const Color & p_value);
	Color get_backlight() const { return backlight; }
	void set_refraction(float p_value);
	float get_refraction() const { return refraction; }
	void set_uv1_scale(const Vector3 & p_value);
	Vector3 get_uv1_scale() const { return uv1_scale; }
	void set_uv1_offset(const Vector3 & p_value);
	Vector3 get_uv1_offset() const { return uv1_offset; }
	void set_uv2_scale(const Vector3 & p_value);
	Vector3 get_uv2_scale() const { return uv2_scale; }
	void set_uv2_offset(const Vector3 & p_value);
	Vector3 get_uv2_offset() const { return uv2_offset; }
	void set_grow(float p_value);
	float get_grow() const { return grow; }
	void set_uv1_triplanar_blend_sharpness(float p_sharpness);
	float get_uv1_triplanar_blend_sharpness() const { return uv1_triplanar_sharpness; }
	void set_uv2_triplanar_blend_sharpness(float p_sharpness);
	float get_uv2_triplanar_blend_sharpness() const { return uv2_triplanar_sharpness; }
	void set_proximity_fade_distance(float p_distance);
	float get_proximity_fade_distance() const { return proximity_fade_distance; }
	void set_heightmap_deep_parallax_flip_tangent(bool p_flip);
	bool get_heightmap_deep_parallax_flip_tangent() const { return deep_parallax_flip_tangent; }
	void set_heightmap_deep_parallax_flip_binormal(bool p_flip);
	bool get_heightmap_deep_parallax_flip_binormal() const { return deep_parallax_flip_binormal; }
	void set_billboard_mode(BillboardMode p_mode);
	BillboardMode get_billboard_mode() const { return billboard_mode; }
	void set_metallic_texture_channel(TextureChannel p_channel);
	TextureChannel get_metallic_texture_channel() const { return metallic_texture_channel; }
	void set_roughness_texture_channel(TextureChannel p_channel);
	TextureChannel get_roughness_texture_channel() const { return roughness_texture_channel; }
	void set_ao_texture_channel(TextureChannel p_channel);
	TextureChannel get_ao_texture_channel() const { return ao_texture_channel; }
	void set_refraction_texture_channel(TextureChannel p_channel);
	TextureChannel get_refraction_texture_channel() const { return refraction_texture_channel; }

	void set_transparency(Transparency p_transparency);
	Transparency get_transparency() const { return transparency; }
	void set_shading_mode(ShadingMode p_shading_mode);
	ShadingMode get_shading_mode() const { return shading_mode; }
	void set_texture_filter(TextureFilter p_filter);
	TextureFilter get_texture_filter() const { return texture_filter; }
	void set_blend_mode(BlendMode p_mode);
	BlendMode get_blend_mode() const { return blend_mode; }
	void set_depth_draw_mode(DepthDrawMode p_mode);
	DepthDrawMode get_depth_draw_mode() const { return depth_draw_mode; }
	void set_depth_test(DepthTest p_test);
	DepthTest get_depth_test() const { return depth_test; }
	void set_cull_mode(CullMode p_mode);
	CullMode get_cull_mode() const { return cull_mode; }
	void set_diffuse_mode(DiffuseMode p_mode);
	DiffuseMode get_diffuse_mode() const { return diffuse_mode; }
	void set_specular_mode(SpecularMode p_mode);
	SpecularMode get_specular_mode() const { return specular_mode; }

	void set_flag(Flags p_flag, bool p_enable);
	bool get_flag(Flags p_flag) const;
	void set_feature(Feature p_feature, bool p_enable);
	bool get_feature(Feature p_feature) const;

	// Whether a setting that changes the generated code was touched since
	// the shader was last built.
	bool is_shader_dirty() const { return shader_dirty; }
	// A uniform value handed over before the server material exists.
	Variant get_pending_param(const StringName &p_name) const;

	virtual RID get_rid() const override;
	virtual RID get_shader_rid() const override;
	virtual RS::ShaderMode get_shader_mode() const override { return RS::SHADER_SPATIAL; }

	explicit BaseMaterial3D(bool p_orm);
	virtual ~BaseMaterial3D();
};

VARIANT_ENUM_CAST(BaseMaterial3D::TextureFilter);
VARIANT_ENUM_CAST(BaseMaterial3D::Transparency);
VARIANT_ENUM_CAST(BaseMaterial3D::ShadingMode);
VARIANT_ENUM_CAST(BaseMaterial3D::Feature);
VARIANT_ENUM_CAST(BaseMaterial3D::BlendMode);
VARIANT_ENUM_CAST(BaseMaterial3D::DepthDrawMode);
VARIANT_ENUM_CAST(BaseMaterial3D::DepthTest);
VARIANT_ENUM_CAST(BaseMaterial3D::CullMode);
VARIANT_ENUM_CAST(BaseMaterial3D::Flags);
VARIANT_ENUM_CAST(BaseMaterial3D::DiffuseMode);
VARIANT_ENUM_CAST(BaseMaterial3D::SpecularMode);
VARIANT_ENUM_CAST(BaseMaterial3D::BillboardMode);
VARIANT_ENUM_CAST(BaseMaterial3D::TextureChannel);

// Separate metallic and roughness textures.
class StandardMaterial3D : public BaseMaterial3D {
	GDCLASS(StandardMaterial3D, BaseMaterial3D);

public:
	StandardMaterial3D() :
			BaseMaterial3D(false) {}
};

// One packed occlusion, roughness and metallic texture.
class ORMMaterial3D : public BaseMaterial3D {
	GDCLASS(ORMMaterial3D, BaseMaterial3D);

public:
	ORMMaterial3D() :
			BaseMaterial3D(true) {}
};
