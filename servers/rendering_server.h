#pragma once

#include "core/io/image.h"
#include "core/math/aabb.h"
#include "core/math/geometry_3d.h"
#include "core/math/transform_3d.h"
#include "core/math/vector4.h"
#include "core/object/class_db.h"
#include "core/object/object.h"
#include "core/templates/list.h"
#include "core/templates/rid.h"
#include "core/variant/typed_array.h"
#include "servers/rendering/rendering_device_commons.h"
#include "servers/rendering/shader_language.h"

class RenderingDevice;

// The rendering server's interface. Every object lives inside the server and
// is named from outside by an RID; the concrete server implements the
// operations, possibly on a render thread of its own.
class RenderingServer : public Object {
	GDCLASS(RenderingServer, Object);

	static RenderingServer *singleton;

	bool render_loop_enabled = true;

	Error _surface_set_data(const Array &p_arrays, uint64_t p_format, uint32_t *p_offsets, uint32_t p_vertex_stride, uint32_t p_normal_stride, uint32_t p_attrib_stride, uint32_t p_skin_stride, Vector<uint8_t> &r_vertex_array, Vector<uint8_t> &r_attrib_array, Vector<uint8_t> &r_skin_array, int p_vertex_array_len, Vector<uint8_t> &r_index_array, int p_index_array_len, AABB &r_aabb, Vector<AABB> &r_bone_aabb, Vector4 &r_uv_scale);
	Array _get_array_from_surface(uint64_t p_format, const Vector<uint8_t> &p_vertex_data, const Vector<uint8_t> &p_attrib_data, const Vector<uint8_t> &p_skin_data, int p_vertex_len, const Vector<uint8_t> &p_index_data, int p_index_len, const AABB &p_aabb, const Vector4 &p_uv_scale) const;

protected:
	RID _make_test_cube();
	void _free_internal_rids();
	RID test_texture;
	RID white_texture;
	RID test_material;

	static RenderingServer *(*create_func)();
	static void _bind_methods();
	static void _bind_methods_resources();
	static void _bind_methods_lights();
	static void _bind_methods_scene();
	static void _bind_methods_environment();
	static void _bind_methods_canvas();
	static void _bind_methods_frame();
	static void _bind_compatibility_methods();

	// Older argument lists kept for callers built against them.
	void _multimesh_allocate_data_bind_compat_99455(RID p_multimesh, int p_instances, int p_transform_format, bool p_use_colors, bool p_use_custom_data);
	void _environment_set_fog_bind_compat_84792(RID p_env, bool p_enable, const Color &p_light_color, float p_light_energy, float p_sun_scatter, float p_density, float p_height, float p_height_density, float p_aerial_perspective, float p_sky_affect);
	void _canvas_item_add_multiline_bind_compat_84523(RID p_item, const Vector<Vector2> &p_points, const Vector<Color> &p_colors, float p_width);
	void _canvas_item_add_rect_bind_compat_84523(RID p_item, const Rect2 &p_rect, const Color &p_color);
	void _canvas_item_add_circle_bind_compat_84523(RID p_item, const Vector2 &p_pos, float p_radius, const Color &p_color);
	void _instance_set_interpolated_bind_compat_104269(RID p_instance, bool p_interpolated);
	void _instance_reset_physics_interpolation_bind_compat_104269(RID p_instance);

public:
	static RenderingServer *get_singleton() { return singleton; }
	static RenderingServer *create();

	enum {
		NO_INDEX_ARRAY = -1,
		ARRAY_WEIGHTS_SIZE = 4,
		CANVAS_ITEM_Z_MIN = -4096,
		CANVAS_ITEM_Z_MAX = 4096,
		CANVAS_LAYER_MIN = -2147483647 - 1,
		CANVAS_LAYER_MAX = 2147483647,
		MAX_GLOW_LEVELS = 7,
		MAX_CURSORS = 8,
		MAX_2D_DIRECTIONAL_LIGHTS = 8,
		MAX_MESH_SURFACES = 256,
		MATERIAL_RENDER_PRIORITY_MIN = -128,
		MATERIAL_RENDER_PRIORITY_MAX = 127,
		ARRAY_CUSTOM_COUNT = 4,
		PARTICLES_EMIT_FLAG_POSITION = 1,
		PARTICLES_EMIT_FLAG_ROTATION_SCALE = 2,
		PARTICLES_EMIT_FLAG_VELOCITY = 4,
		PARTICLES_EMIT_FLAG_COLOR = 8,
		PARTICLES_EMIT_FLAG_CUSTOM = 16,
	};

	// Mesh surfaces.
	enum ArrayType : int {
		ARRAY_VERTEX = 0,
		ARRAY_NORMAL = 1,
		ARRAY_TANGENT = 2,
		ARRAY_COLOR = 3,
		ARRAY_TEX_UV = 4,
		ARRAY_TEX_UV2 = 5,
		ARRAY_CUSTOM0 = 6,
		ARRAY_CUSTOM1 = 7,
		ARRAY_CUSTOM2 = 8,
		ARRAY_CUSTOM3 = 9,
		ARRAY_BONES = 10,
		ARRAY_WEIGHTS = 11,
		ARRAY_INDEX = 12,
		ARRAY_MAX = 13,
	};

	enum ArrayCustomFormat : int {
		ARRAY_CUSTOM_RGBA8_UNORM,
		ARRAY_CUSTOM_RGBA8_SNORM,
		ARRAY_CUSTOM_RG_HALF,
		ARRAY_CUSTOM_RGBA_HALF,
		ARRAY_CUSTOM_R_FLOAT,
		ARRAY_CUSTOM_RG_FLOAT,
		ARRAY_CUSTOM_RGB_FLOAT,
		ARRAY_CUSTOM_RGBA_FLOAT,
		ARRAY_CUSTOM_MAX,
	};

	enum ArrayFormat : uint64_t {
		ARRAY_FORMAT_VERTEX = 1 << ARRAY_VERTEX,
		ARRAY_FORMAT_NORMAL = 1 << ARRAY_NORMAL,
		ARRAY_FORMAT_TANGENT = 1 << ARRAY_TANGENT,
		ARRAY_FORMAT_COLOR = 1 << ARRAY_COLOR,
		ARRAY_FORMAT_TEX_UV = 1 << ARRAY_TEX_UV,
		ARRAY_FORMAT_TEX_UV2 = 1 << ARRAY_TEX_UV2,
		ARRAY_FORMAT_CUSTOM0 = 1 << ARRAY_CUSTOM0,
		ARRAY_FORMAT_CUSTOM1 = 1 << ARRAY_CUSTOM1,
		ARRAY_FORMAT_CUSTOM2 = 1 << ARRAY_CUSTOM2,
		ARRAY_FORMAT_CUSTOM3 = 1 << ARRAY_CUSTOM3,
		ARRAY_FORMAT_BONES = 1 << ARRAY_BONES,
		ARRAY_FORMAT_WEIGHTS = 1 << ARRAY_WEIGHTS,
		ARRAY_FORMAT_INDEX = 1 << ARRAY_INDEX,

		ARRAY_FORMAT_BLEND_SHAPE_MASK = ARRAY_FORMAT_VERTEX | ARRAY_FORMAT_NORMAL | ARRAY_FORMAT_TANGENT,

		ARRAY_FORMAT_CUSTOM_BASE = ARRAY_INDEX + 1,
		ARRAY_FORMAT_CUSTOM_BITS = 3,
		ARRAY_FORMAT_CUSTOM0_SHIFT = ARRAY_FORMAT_CUSTOM_BASE + 0,
		ARRAY_FORMAT_CUSTOM1_SHIFT = ARRAY_FORMAT_CUSTOM_BASE + ARRAY_FORMAT_CUSTOM_BITS,
		ARRAY_FORMAT_CUSTOM2_SHIFT = ARRAY_FORMAT_CUSTOM_BASE + ARRAY_FORMAT_CUSTOM_BITS * 2,
		ARRAY_FORMAT_CUSTOM3_SHIFT = ARRAY_FORMAT_CUSTOM_BASE + ARRAY_FORMAT_CUSTOM_BITS * 3,
		ARRAY_FORMAT_CUSTOM_MASK = 7,

		ARRAY_COMPRESS_FLAGS_BASE = ARRAY_FORMAT_CUSTOM_BASE + ARRAY_FORMAT_CUSTOM_BITS * ARRAY_CUSTOM_COUNT,
		ARRAY_FLAG_USE_2D_VERTICES = 1 << (ARRAY_COMPRESS_FLAGS_BASE + 0),
		ARRAY_FLAG_USE_DYNAMIC_UPDATE = 1 << (ARRAY_COMPRESS_FLAGS_BASE + 1),
		ARRAY_FLAG_USE_8_BONE_WEIGHTS = 1 << (ARRAY_COMPRESS_FLAGS_BASE + 2),
		ARRAY_FLAG_USES_EMPTY_VERTEX_ARRAY = 1 << (ARRAY_COMPRESS_FLAGS_BASE + 3),
		ARRAY_FLAG_COMPRESS_ATTRIBUTES = 1 << (ARRAY_COMPRESS_FLAGS_BASE + 4),

		ARRAY_FLAG_FORMAT_VERSION_BASE = ARRAY_COMPRESS_FLAGS_BASE + 10,
		ARRAY_FLAG_FORMAT_VERSION_SHIFT = ARRAY_FLAG_FORMAT_VERSION_BASE,
		ARRAY_FLAG_FORMAT_VERSION_1 = 0,
		ARRAY_FLAG_FORMAT_VERSION_2 = 1ULL << ARRAY_FLAG_FORMAT_VERSION_SHIFT,
		ARRAY_FLAG_FORMAT_CURRENT_VERSION = ARRAY_FLAG_FORMAT_VERSION_2,
		ARRAY_FLAG_FORMAT_VERSION_MASK = 0xFF,
	};

	enum PrimitiveType : int {
		PRIMITIVE_POINTS,
		PRIMITIVE_LINES,
		PRIMITIVE_LINE_STRIP,
		PRIMITIVE_TRIANGLES,
		PRIMITIVE_TRIANGLE_STRIP,
		PRIMITIVE_MAX,
	};

	enum BlendShapeMode : int {
		BLEND_SHAPE_MODE_NORMALIZED,
		BLEND_SHAPE_MODE_RELATIVE,
	};

	struct SurfaceData {
		PrimitiveType primitive = PRIMITIVE_MAX;

		uint64_t format = ARRAY_FLAG_FORMAT_CURRENT_VERSION;
		Vector<uint8_t> vertex_data;
		Vector<uint8_t> attribute_data;
		Vector<uint8_t> skin_data;
		uint32_t vertex_count = 0;
		Vector<uint8_t> index_data;
		uint32_t index_count = 0;

		AABB aabb;
		struct LOD {
			float edge_length = 0.0f;
			Vector<uint8_t> index_data;
		};
		Vector<LOD> lods;
		Vector<AABB> bone_aabbs;

		Transform3D skeleton_transform;

		Vector<uint8_t> blend_shape_data;

		Vector4 uv_scale;

		RID material;
	};

	// Debug records.
	struct MeshInfo {
		RID mesh;
		String path;
		uint32_t vertex_buffer_size = 0;
		uint32_t attribute_buffer_size = 0;
		uint32_t skin_buffer_size = 0;
		uint32_t index_buffer_size = 0;
		uint32_t blend_shape_buffer_size = 0;
		uint32_t lod_index_buffers_size = 0;
		uint64_t vertex_count = 0;
	};

	struct FrameProfileArea {
		String name;
		double gpu_time = 0.0;
		double cpu_time = 0.0;
	};

	struct ShaderNativeSourceCode {
		struct Version {
			struct Stage {
				String name;
				String code;
			};
			Vector<Stage> stages;
		};
		Vector<Version> versions;
	};

	enum TextureType : int {
		TEXTURE_TYPE_2D = 0,
		TEXTURE_TYPE_LAYERED = 1,
		TEXTURE_TYPE_3D = 2,
	};

	enum TextureLayeredType : int {
		TEXTURE_LAYERED_2D_ARRAY = 0,
		TEXTURE_LAYERED_CUBEMAP = 1,
		TEXTURE_LAYERED_CUBEMAP_ARRAY = 2,
	};

	enum TextureDetectRoughnessChannel : int {
		TEXTURE_DETECT_ROUGHNESS_R = 0,
		TEXTURE_DETECT_ROUGHNESS_G = 1,
		TEXTURE_DETECT_ROUGHNESS_B = 2,
		TEXTURE_DETECT_ROUGHNESS_A = 3,
		TEXTURE_DETECT_ROUGHNESS_GRAY = 4,
	};

	// Called when a texture is first used in 3D, as a normal map or as a
	// roughness map, so its importer can be asked to reimport it.
	typedef void (*TextureDetectCallback)(void *);
	typedef void (*TextureDetectRoughnessCallback)(void *, const String &, TextureDetectRoughnessChannel);

	enum CubeMapLayer : int {
		CUBEMAP_LAYER_LEFT = 0,
		CUBEMAP_LAYER_RIGHT = 1,
		CUBEMAP_LAYER_BOTTOM = 2,
		CUBEMAP_LAYER_TOP = 3,
		CUBEMAP_LAYER_FRONT = 4,
		CUBEMAP_LAYER_BACK = 5,
	};

	enum ShaderMode : int {
		SHADER_SPATIAL = 0,
		SHADER_CANVAS_ITEM = 1,
		SHADER_PARTICLES = 2,
		SHADER_SKY = 3,
		SHADER_FOG = 4,
		SHADER_MAX = 5,
	};

	enum MultimeshTransformFormat : int {
		MULTIMESH_TRANSFORM_2D = 0,
		MULTIMESH_TRANSFORM_3D = 1,
	};

	enum MultimeshPhysicsInterpolationQuality : int {
		MULTIMESH_INTERP_QUALITY_FAST = 0,
		MULTIMESH_INTERP_QUALITY_HIGH = 1,
	};

	enum LightProjectorFilter : int {
		LIGHT_PROJECTOR_FILTER_NEAREST = 0,
		LIGHT_PROJECTOR_FILTER_LINEAR = 1,
		LIGHT_PROJECTOR_FILTER_NEAREST_MIPMAPS = 2,
		LIGHT_PROJECTOR_FILTER_LINEAR_MIPMAPS = 3,
		LIGHT_PROJECTOR_FILTER_NEAREST_MIPMAPS_ANISOTROPIC = 4,
		LIGHT_PROJECTOR_FILTER_LINEAR_MIPMAPS_ANISOTROPIC = 5,
	};

	enum LightType : int {
		LIGHT_DIRECTIONAL = 0,
		LIGHT_OMNI = 1,
		LIGHT_SPOT = 2,
	};

	enum LightParam : int {
		LIGHT_PARAM_ENERGY = 0,
		LIGHT_PARAM_INDIRECT_ENERGY = 1,
		LIGHT_PARAM_VOLUMETRIC_FOG_ENERGY = 2,
		LIGHT_PARAM_SPECULAR = 3,
		LIGHT_PARAM_RANGE = 4,
		LIGHT_PARAM_SIZE = 5,
		LIGHT_PARAM_ATTENUATION = 6,
		LIGHT_PARAM_SPOT_ANGLE = 7,
		LIGHT_PARAM_SPOT_ATTENUATION = 8,
		LIGHT_PARAM_SHADOW_MAX_DISTANCE = 9,
		LIGHT_PARAM_SHADOW_SPLIT_1_OFFSET = 10,
		LIGHT_PARAM_SHADOW_SPLIT_2_OFFSET = 11,
		LIGHT_PARAM_SHADOW_SPLIT_3_OFFSET = 12,
		LIGHT_PARAM_SHADOW_FADE_START = 13,
		LIGHT_PARAM_SHADOW_NORMAL_BIAS = 14,
		LIGHT_PARAM_SHADOW_BIAS = 15,
		LIGHT_PARAM_SHADOW_PANCAKE_SIZE = 16,
		LIGHT_PARAM_SHADOW_OPACITY = 17,
		LIGHT_PARAM_SHADOW_BLUR = 18,
		LIGHT_PARAM_TRANSMITTANCE_BIAS = 19,
		LIGHT_PARAM_INTENSITY = 20,
		LIGHT_PARAM_MAX = 21,
	};

	enum LightBakeMode : int {
		LIGHT_BAKE_DISABLED = 0,
		LIGHT_BAKE_STATIC = 1,
		LIGHT_BAKE_DYNAMIC = 2,
	};

	enum LightOmniShadowMode : int {
		LIGHT_OMNI_SHADOW_DUAL_PARABOLOID = 0,
		LIGHT_OMNI_SHADOW_CUBE = 1,
	};

	enum LightDirectionalShadowMode : int {
		LIGHT_DIRECTIONAL_SHADOW_ORTHOGONAL = 0,
		LIGHT_DIRECTIONAL_SHADOW_PARALLEL_2_SPLITS = 1,
		LIGHT_DIRECTIONAL_SHADOW_PARALLEL_4_SPLITS = 2,
	};

	enum LightDirectionalSkyMode : int {
		LIGHT_DIRECTIONAL_SKY_MODE_LIGHT_AND_SKY = 0,
		LIGHT_DIRECTIONAL_SKY_MODE_LIGHT_ONLY = 1,
		LIGHT_DIRECTIONAL_SKY_MODE_SKY_ONLY = 2,
	};

	enum ShadowQuality : int {
		SHADOW_QUALITY_HARD = 0,
		SHADOW_QUALITY_SOFT_VERY_LOW = 1,
		SHADOW_QUALITY_SOFT_LOW = 2,
		SHADOW_QUALITY_SOFT_MEDIUM = 3,
		SHADOW_QUALITY_SOFT_HIGH = 4,
		SHADOW_QUALITY_SOFT_ULTRA = 5,
		SHADOW_QUALITY_MAX = 6,
	};

	enum ShadowmaskMode : int {
		SHADOWMASK_MODE_NONE = 0,
		SHADOWMASK_MODE_REPLACE = 1,
		SHADOWMASK_MODE_OVERLAY = 2,
		SHADOWMASK_MODE_ONLY = 3,
	};

	enum ReflectionProbeUpdateMode : int {
		REFLECTION_PROBE_UPDATE_ONCE = 0,
		REFLECTION_PROBE_UPDATE_ALWAYS = 1,
	};

	enum ReflectionProbeAmbientMode : int {
		REFLECTION_PROBE_AMBIENT_DISABLED = 0,
		REFLECTION_PROBE_AMBIENT_ENVIRONMENT = 1,
		REFLECTION_PROBE_AMBIENT_COLOR = 2,
	};

	enum DecalTexture : int {
		DECAL_TEXTURE_ALBEDO = 0,
		DECAL_TEXTURE_NORMAL = 1,
		DECAL_TEXTURE_ORM = 2,
		DECAL_TEXTURE_EMISSION = 3,
		DECAL_TEXTURE_MAX = 4,
	};

	enum DecalFilter : int {
		DECAL_FILTER_NEAREST = 0,
		DECAL_FILTER_LINEAR = 1,
		DECAL_FILTER_NEAREST_MIPMAPS = 2,
		DECAL_FILTER_LINEAR_MIPMAPS = 3,
		DECAL_FILTER_NEAREST_MIPMAPS_ANISOTROPIC = 4,
		DECAL_FILTER_LINEAR_MIPMAPS_ANISOTROPIC = 5,
	};

	enum VoxelGIQuality : int {
		VOXEL_GI_QUALITY_LOW = 0,
		VOXEL_GI_QUALITY_HIGH = 1,
	};

	enum ParticlesMode : int {
		PARTICLES_MODE_2D = 0,
		PARTICLES_MODE_3D = 1,
	};

	enum ParticlesTransformAlign : int {
		PARTICLES_TRANSFORM_ALIGN_DISABLED = 0,
		PARTICLES_TRANSFORM_ALIGN_Z_BILLBOARD = 1,
		PARTICLES_TRANSFORM_ALIGN_Y_TO_VELOCITY = 2,
		PARTICLES_TRANSFORM_ALIGN_Z_BILLBOARD_Y_TO_VELOCITY = 3,
	};

	enum ParticlesDrawOrder : int {
		PARTICLES_DRAW_ORDER_INDEX = 0,
		PARTICLES_DRAW_ORDER_LIFETIME = 1,
		PARTICLES_DRAW_ORDER_REVERSE_LIFETIME = 2,
		PARTICLES_DRAW_ORDER_VIEW_DEPTH = 3,
	};

	enum ParticlesCollisionType : int {
		PARTICLES_COLLISION_TYPE_SPHERE_ATTRACT = 0,
		PARTICLES_COLLISION_TYPE_BOX_ATTRACT = 1,
		PARTICLES_COLLISION_TYPE_VECTOR_FIELD_ATTRACT = 2,
		PARTICLES_COLLISION_TYPE_SPHERE_COLLIDE = 3,
		PARTICLES_COLLISION_TYPE_BOX_COLLIDE = 4,
		PARTICLES_COLLISION_TYPE_SDF_COLLIDE = 5,
		PARTICLES_COLLISION_TYPE_HEIGHTFIELD_COLLIDE = 6,
	};

	enum ParticlesCollisionHeightfieldResolution : int {
		PARTICLES_COLLISION_HEIGHTFIELD_RESOLUTION_256 = 0,
		PARTICLES_COLLISION_HEIGHTFIELD_RESOLUTION_512 = 1,
		PARTICLES_COLLISION_HEIGHTFIELD_RESOLUTION_1024 = 2,
		PARTICLES_COLLISION_HEIGHTFIELD_RESOLUTION_2048 = 3,
		PARTICLES_COLLISION_HEIGHTFIELD_RESOLUTION_4096 = 4,
		PARTICLES_COLLISION_HEIGHTFIELD_RESOLUTION_8192 = 5,
		PARTICLES_COLLISION_HEIGHTFIELD_RESOLUTION_MAX = 6,
	};

	enum FogVolumeShape : int {
		FOG_VOLUME_SHAPE_ELLIPSOID = 0,
		FOG_VOLUME_SHAPE_CONE = 1,
		FOG_VOLUME_SHAPE_CYLINDER = 2,
		FOG_VOLUME_SHAPE_BOX = 3,
		FOG_VOLUME_SHAPE_WORLD = 4,
		FOG_VOLUME_SHAPE_MAX = 5,
	};

	enum ViewportScaling3DMode : int {
		VIEWPORT_SCALING_3D_MODE_BILINEAR = 0,
		VIEWPORT_SCALING_3D_MODE_FSR = 1,
		VIEWPORT_SCALING_3D_MODE_FSR2 = 2,
		VIEWPORT_SCALING_3D_MODE_METALFX_SPATIAL = 3,
		VIEWPORT_SCALING_3D_MODE_METALFX_TEMPORAL = 4,
		VIEWPORT_SCALING_3D_MODE_MAX = 5,
	};

	enum ViewportUpdateMode : int {
		VIEWPORT_UPDATE_DISABLED = 0,
		VIEWPORT_UPDATE_ONCE = 1,
		VIEWPORT_UPDATE_WHEN_VISIBLE = 2,
		VIEWPORT_UPDATE_WHEN_PARENT_VISIBLE = 3,
		VIEWPORT_UPDATE_ALWAYS = 4,
	};

	enum ViewportClearMode : int {
		VIEWPORT_CLEAR_ALWAYS = 0,
		VIEWPORT_CLEAR_NEVER = 1,
		VIEWPORT_CLEAR_ONLY_NEXT_FRAME = 2,
	};

	enum ViewportEnvironmentMode : int {
		VIEWPORT_ENVIRONMENT_DISABLED = 0,
		VIEWPORT_ENVIRONMENT_ENABLED = 1,
		VIEWPORT_ENVIRONMENT_INHERIT = 2,
		VIEWPORT_ENVIRONMENT_MAX = 3,
	};

	enum ViewportSDFOversize : int {
		VIEWPORT_SDF_OVERSIZE_100_PERCENT = 0,
		VIEWPORT_SDF_OVERSIZE_120_PERCENT = 1,
		VIEWPORT_SDF_OVERSIZE_150_PERCENT = 2,
		VIEWPORT_SDF_OVERSIZE_200_PERCENT = 3,
		VIEWPORT_SDF_OVERSIZE_MAX = 4,
	};

	enum ViewportSDFScale : int {
		VIEWPORT_SDF_SCALE_100_PERCENT = 0,
		VIEWPORT_SDF_SCALE_50_PERCENT = 1,
		VIEWPORT_SDF_SCALE_25_PERCENT = 2,
		VIEWPORT_SDF_SCALE_MAX = 3,
	};

	enum ViewportMSAA : int {
		VIEWPORT_MSAA_DISABLED = 0,
		VIEWPORT_MSAA_2X = 1,
		VIEWPORT_MSAA_4X = 2,
		VIEWPORT_MSAA_8X = 3,
		VIEWPORT_MSAA_MAX = 4,
	};

	enum ViewportAnisotropicFiltering : int {
		VIEWPORT_ANISOTROPY_DISABLED = 0,
		VIEWPORT_ANISOTROPY_2X = 1,
		VIEWPORT_ANISOTROPY_4X = 2,
		VIEWPORT_ANISOTROPY_8X = 3,
		VIEWPORT_ANISOTROPY_16X = 4,
		VIEWPORT_ANISOTROPY_MAX = 5,
	};

	enum ViewportScreenSpaceAA : int {
		VIEWPORT_SCREEN_SPACE_AA_DISABLED = 0,
		VIEWPORT_SCREEN_SPACE_AA_FXAA = 1,
		VIEWPORT_SCREEN_SPACE_AA_SMAA = 2,
		VIEWPORT_SCREEN_SPACE_AA_MAX = 3,
	};

	enum ViewportOcclusionCullingBuildQuality : int {
		VIEWPORT_OCCLUSION_BUILD_QUALITY_LOW = 0,
		VIEWPORT_OCCLUSION_BUILD_QUALITY_MEDIUM = 1,
		VIEWPORT_OCCLUSION_BUILD_QUALITY_HIGH = 2,
	};

	enum ViewportRenderInfo : int {
		VIEWPORT_RENDER_INFO_OBJECTS_IN_FRAME = 0,
		VIEWPORT_RENDER_INFO_PRIMITIVES_IN_FRAME = 1,
		VIEWPORT_RENDER_INFO_DRAW_CALLS_IN_FRAME = 2,
		VIEWPORT_RENDER_INFO_MAX = 3,
	};

	enum ViewportRenderInfoType : int {
		VIEWPORT_RENDER_INFO_TYPE_VISIBLE = 0,
		VIEWPORT_RENDER_INFO_TYPE_SHADOW = 1,
		VIEWPORT_RENDER_INFO_TYPE_CANVAS = 2,
		VIEWPORT_RENDER_INFO_TYPE_MAX = 3,
	};

	enum ViewportDebugDraw : int {
		VIEWPORT_DEBUG_DRAW_DISABLED = 0,
		VIEWPORT_DEBUG_DRAW_UNSHADED = 1,
		VIEWPORT_DEBUG_DRAW_LIGHTING = 2,
		VIEWPORT_DEBUG_DRAW_OVERDRAW = 3,
		VIEWPORT_DEBUG_DRAW_WIREFRAME = 4,
		VIEWPORT_DEBUG_DRAW_NORMAL_BUFFER = 5,
		VIEWPORT_DEBUG_DRAW_VOXEL_GI_ALBEDO = 6,
		VIEWPORT_DEBUG_DRAW_VOXEL_GI_LIGHTING = 7,
		VIEWPORT_DEBUG_DRAW_VOXEL_GI_EMISSION = 8,
		VIEWPORT_DEBUG_DRAW_SHADOW_ATLAS = 9,
		VIEWPORT_DEBUG_DRAW_DIRECTIONAL_SHADOW_ATLAS = 10,
		VIEWPORT_DEBUG_DRAW_SCENE_LUMINANCE = 11,
		VIEWPORT_DEBUG_DRAW_SSAO = 12,
		VIEWPORT_DEBUG_DRAW_SSIL = 13,
		VIEWPORT_DEBUG_DRAW_PSSM_SPLITS = 14,
		VIEWPORT_DEBUG_DRAW_DECAL_ATLAS = 15,
		VIEWPORT_DEBUG_DRAW_SDFGI = 16,
		VIEWPORT_DEBUG_DRAW_SDFGI_PROBES = 17,
		VIEWPORT_DEBUG_DRAW_GI_BUFFER = 18,
		VIEWPORT_DEBUG_DRAW_DISABLE_LOD = 19,
		VIEWPORT_DEBUG_DRAW_CLUSTER_OMNI_LIGHTS = 20,
		VIEWPORT_DEBUG_DRAW_CLUSTER_SPOT_LIGHTS = 21,
		VIEWPORT_DEBUG_DRAW_CLUSTER_DECALS = 22,
		VIEWPORT_DEBUG_DRAW_CLUSTER_REFLECTION_PROBES = 23,
		VIEWPORT_DEBUG_DRAW_OCCLUDERS = 24,
		VIEWPORT_DEBUG_DRAW_MOTION_VECTORS = 25,
		VIEWPORT_DEBUG_DRAW_INTERNAL_BUFFER = 26,
	};

	enum ViewportVRSMode : int {
		VIEWPORT_VRS_DISABLED = 0,
		VIEWPORT_VRS_TEXTURE = 1,
		VIEWPORT_VRS_XR = 2,
		VIEWPORT_VRS_MAX = 3,
	};

	enum ViewportVRSUpdateMode : int {
		VIEWPORT_VRS_UPDATE_DISABLED = 0,
		VIEWPORT_VRS_UPDATE_ONCE = 1,
		VIEWPORT_VRS_UPDATE_ALWAYS = 2,
		VIEWPORT_VRS_UPDATE_MAX = 3,
	};

	enum SkyMode : int {
		SKY_MODE_AUTOMATIC = 0,
		SKY_MODE_QUALITY = 1,
		SKY_MODE_INCREMENTAL = 2,
		SKY_MODE_REALTIME = 3,
	};

	enum CompositorEffectFlags : int {
		COMPOSITOR_EFFECT_FLAG_ACCESS_RESOLVED_COLOR = 1,
		COMPOSITOR_EFFECT_FLAG_ACCESS_RESOLVED_DEPTH = 2,
		COMPOSITOR_EFFECT_FLAG_NEEDS_MOTION_VECTORS = 4,
		COMPOSITOR_EFFECT_FLAG_NEEDS_ROUGHNESS = 8,
		COMPOSITOR_EFFECT_FLAG_NEEDS_SEPARATE_SPECULAR = 16,
	};

	enum CompositorEffectCallbackType : int {
		COMPOSITOR_EFFECT_CALLBACK_TYPE_PRE_OPAQUE = 0,
		COMPOSITOR_EFFECT_CALLBACK_TYPE_POST_OPAQUE = 1,
		COMPOSITOR_EFFECT_CALLBACK_TYPE_POST_SKY = 2,
		COMPOSITOR_EFFECT_CALLBACK_TYPE_PRE_TRANSPARENT = 3,
		COMPOSITOR_EFFECT_CALLBACK_TYPE_POST_TRANSPARENT = 4,
		COMPOSITOR_EFFECT_CALLBACK_TYPE_ANY = -1,
	};

	enum EnvironmentBG : int {
		ENV_BG_CLEAR_COLOR = 0,
		ENV_BG_COLOR = 1,
		ENV_BG_SKY = 2,
		ENV_BG_CANVAS = 3,
		ENV_BG_KEEP = 4,
		ENV_BG_CAMERA_FEED = 5,
		ENV_BG_MAX = 6,
	};

	enum EnvironmentAmbientSource : int {
		ENV_AMBIENT_SOURCE_BG = 0,
		ENV_AMBIENT_SOURCE_DISABLED = 1,
		ENV_AMBIENT_SOURCE_COLOR = 2,
		ENV_AMBIENT_SOURCE_SKY = 3,
	};

	enum EnvironmentReflectionSource : int {
		ENV_REFLECTION_SOURCE_BG = 0,
		ENV_REFLECTION_SOURCE_DISABLED = 1,
		ENV_REFLECTION_SOURCE_SKY = 2,
	};

	enum EnvironmentGlowBlendMode : int {
		ENV_GLOW_BLEND_MODE_ADDITIVE = 0,
		ENV_GLOW_BLEND_MODE_SCREEN = 1,
		ENV_GLOW_BLEND_MODE_SOFTLIGHT = 2,
		ENV_GLOW_BLEND_MODE_REPLACE = 3,
		ENV_GLOW_BLEND_MODE_MIX = 4,
	};

	enum EnvironmentFogMode : int {
		ENV_FOG_MODE_EXPONENTIAL = 0,
		ENV_FOG_MODE_DEPTH = 1,
	};

	enum EnvironmentToneMapper : int {
		ENV_TONE_MAPPER_LINEAR = 0,
		ENV_TONE_MAPPER_REINHARD = 1,
		ENV_TONE_MAPPER_FILMIC = 2,
		ENV_TONE_MAPPER_ACES = 3,
		ENV_TONE_MAPPER_AGX = 4,
	};

	enum EnvironmentSSRRoughnessQuality : int {
		ENV_SSR_ROUGHNESS_QUALITY_DISABLED = 0,
		ENV_SSR_ROUGHNESS_QUALITY_LOW = 1,
		ENV_SSR_ROUGHNESS_QUALITY_MEDIUM = 2,
		ENV_SSR_ROUGHNESS_QUALITY_HIGH = 3,
	};

	enum EnvironmentSSAOQuality : int {
		ENV_SSAO_QUALITY_VERY_LOW = 0,
		ENV_SSAO_QUALITY_LOW = 1,
		ENV_SSAO_QUALITY_MEDIUM = 2,
		ENV_SSAO_QUALITY_HIGH = 3,
		ENV_SSAO_QUALITY_ULTRA = 4,
	};

	enum EnvironmentSSILQuality : int {
		ENV_SSIL_QUALITY_VERY_LOW = 0,
		ENV_SSIL_QUALITY_LOW = 1,
		ENV_SSIL_QUALITY_MEDIUM = 2,
		ENV_SSIL_QUALITY_HIGH = 3,
		ENV_SSIL_QUALITY_ULTRA = 4,
	};

	enum EnvironmentSDFGIYScale : int {
		ENV_SDFGI_Y_SCALE_50_PERCENT = 0,
		ENV_SDFGI_Y_SCALE_75_PERCENT = 1,
		ENV_SDFGI_Y_SCALE_100_PERCENT = 2,
	};

	enum EnvironmentSDFGIRayCount : int {
		ENV_SDFGI_RAY_COUNT_4 = 0,
		ENV_SDFGI_RAY_COUNT_8 = 1,
		ENV_SDFGI_RAY_COUNT_16 = 2,
		ENV_SDFGI_RAY_COUNT_32 = 3,
		ENV_SDFGI_RAY_COUNT_64 = 4,
		ENV_SDFGI_RAY_COUNT_96 = 5,
		ENV_SDFGI_RAY_COUNT_128 = 6,
		ENV_SDFGI_RAY_COUNT_MAX = 7,
	};

	enum EnvironmentSDFGIFramesToConverge : int {
		ENV_SDFGI_CONVERGE_IN_5_FRAMES = 0,
		ENV_SDFGI_CONVERGE_IN_10_FRAMES = 1,
		ENV_SDFGI_CONVERGE_IN_15_FRAMES = 2,
		ENV_SDFGI_CONVERGE_IN_20_FRAMES = 3,
		ENV_SDFGI_CONVERGE_IN_25_FRAMES = 4,
		ENV_SDFGI_CONVERGE_IN_30_FRAMES = 5,
		ENV_SDFGI_CONVERGE_MAX = 6,
	};

	enum EnvironmentSDFGIFramesToUpdateLight : int {
		ENV_SDFGI_UPDATE_LIGHT_IN_1_FRAME = 0,
		ENV_SDFGI_UPDATE_LIGHT_IN_2_FRAMES = 1,
		ENV_SDFGI_UPDATE_LIGHT_IN_4_FRAMES = 2,
		ENV_SDFGI_UPDATE_LIGHT_IN_8_FRAMES = 3,
		ENV_SDFGI_UPDATE_LIGHT_IN_16_FRAMES = 4,
		ENV_SDFGI_UPDATE_LIGHT_MAX = 5,
	};

	enum SubSurfaceScatteringQuality : int {
		SUB_SURFACE_SCATTERING_QUALITY_DISABLED = 0,
		SUB_SURFACE_SCATTERING_QUALITY_LOW = 1,
		SUB_SURFACE_SCATTERING_QUALITY_MEDIUM = 2,
		SUB_SURFACE_SCATTERING_QUALITY_HIGH = 3,
	};

	enum DOFBokehShape : int {
		DOF_BOKEH_BOX = 0,
		DOF_BOKEH_HEXAGON = 1,
		DOF_BOKEH_CIRCLE = 2,
	};

	enum DOFBlurQuality : int {
		DOF_BLUR_QUALITY_VERY_LOW = 0,
		DOF_BLUR_QUALITY_LOW = 1,
		DOF_BLUR_QUALITY_MEDIUM = 2,
		DOF_BLUR_QUALITY_HIGH = 3,
	};

	enum InstanceType : int {
		INSTANCE_NONE = 0,
		INSTANCE_MESH = 1,
		INSTANCE_MULTIMESH = 2,
		INSTANCE_PARTICLES = 3,
		INSTANCE_PARTICLES_COLLISION = 4,
		INSTANCE_LIGHT = 5,
		INSTANCE_REFLECTION_PROBE = 6,
		INSTANCE_DECAL = 7,
		INSTANCE_VOXEL_GI = 8,
		INSTANCE_LIGHTMAP = 9,
		INSTANCE_OCCLUDER = 10,
		INSTANCE_VISIBLITY_NOTIFIER = 11,
		INSTANCE_FOG_VOLUME = 12,
		INSTANCE_MAX = 13,
		INSTANCE_GEOMETRY_MASK = 14,
	};

	enum InstanceFlags : int {
		INSTANCE_FLAG_USE_BAKED_LIGHT = 0,
		INSTANCE_FLAG_USE_DYNAMIC_GI = 1,
		INSTANCE_FLAG_DRAW_NEXT_FRAME_IF_VISIBLE = 2,
		INSTANCE_FLAG_IGNORE_OCCLUSION_CULLING = 3,
		INSTANCE_FLAG_MAX = 4,
	};

	enum ShadowCastingSetting : int {
		SHADOW_CASTING_SETTING_OFF = 0,
		SHADOW_CASTING_SETTING_ON = 1,
		SHADOW_CASTING_SETTING_DOUBLE_SIDED = 2,
		SHADOW_CASTING_SETTING_SHADOWS_ONLY = 3,
	};

	enum VisibilityRangeFadeMode : int {
		VISIBILITY_RANGE_FADE_DISABLED = 0,
		VISIBILITY_RANGE_FADE_SELF = 1,
		VISIBILITY_RANGE_FADE_DEPENDENCIES = 2,
	};

	enum BakeChannels : int {
		BAKE_CHANNEL_ALBEDO_ALPHA = 0,
		BAKE_CHANNEL_NORMAL = 1,
		BAKE_CHANNEL_ORM = 2,
		BAKE_CHANNEL_EMISSION = 3,
	};

	enum CanvasTextureChannel : int {
		CANVAS_TEXTURE_CHANNEL_DIFFUSE = 0,
		CANVAS_TEXTURE_CHANNEL_NORMAL = 1,
		CANVAS_TEXTURE_CHANNEL_SPECULAR = 2,
	};

	enum NinePatchAxisMode : int {
		NINE_PATCH_STRETCH = 0,
		NINE_PATCH_TILE = 1,
		NINE_PATCH_TILE_FIT = 2,
	};

	enum CanvasItemTextureFilter : int {
		CANVAS_ITEM_TEXTURE_FILTER_DEFAULT = 0,
		CANVAS_ITEM_TEXTURE_FILTER_NEAREST = 1,
		CANVAS_ITEM_TEXTURE_FILTER_LINEAR = 2,
		CANVAS_ITEM_TEXTURE_FILTER_NEAREST_WITH_MIPMAPS = 3,
		CANVAS_ITEM_TEXTURE_FILTER_LINEAR_WITH_MIPMAPS = 4,
		CANVAS_ITEM_TEXTURE_FILTER_NEAREST_WITH_MIPMAPS_ANISOTROPIC = 5,
		CANVAS_ITEM_TEXTURE_FILTER_LINEAR_WITH_MIPMAPS_ANISOTROPIC = 6,
		CANVAS_ITEM_TEXTURE_FILTER_MAX = 7,
	};

	enum CanvasItemTextureRepeat : int {
		CANVAS_ITEM_TEXTURE_REPEAT_DEFAULT = 0,
		CANVAS_ITEM_TEXTURE_REPEAT_DISABLED = 1,
		CANVAS_ITEM_TEXTURE_REPEAT_ENABLED = 2,
		CANVAS_ITEM_TEXTURE_REPEAT_MIRROR = 3,
		CANVAS_ITEM_TEXTURE_REPEAT_MAX = 4,
	};

	enum CanvasGroupMode : int {
		CANVAS_GROUP_MODE_DISABLED = 0,
		CANVAS_GROUP_MODE_CLIP_ONLY = 1,
		CANVAS_GROUP_MODE_CLIP_AND_DRAW = 2,
		CANVAS_GROUP_MODE_TRANSPARENT = 3,
	};

	enum CanvasLightMode : int {
		CANVAS_LIGHT_MODE_POINT = 0,
		CANVAS_LIGHT_MODE_DIRECTIONAL = 1,
	};

	enum CanvasLightBlendMode : int {
		CANVAS_LIGHT_BLEND_MODE_ADD = 0,
		CANVAS_LIGHT_BLEND_MODE_SUB = 1,
		CANVAS_LIGHT_BLEND_MODE_MIX = 2,
	};

	enum CanvasLightShadowFilter : int {
		CANVAS_LIGHT_FILTER_NONE = 0,
		CANVAS_LIGHT_FILTER_PCF5 = 1,
		CANVAS_LIGHT_FILTER_PCF13 = 2,
		CANVAS_LIGHT_FILTER_MAX = 3,
	};

	enum CanvasOccluderPolygonCullMode : int {
		CANVAS_OCCLUDER_POLYGON_CULL_DISABLED = 0,
		CANVAS_OCCLUDER_POLYGON_CULL_CLOCKWISE = 1,
		CANVAS_OCCLUDER_POLYGON_CULL_COUNTER_CLOCKWISE = 2,
	};

	enum GlobalShaderParameterType : int {
		GLOBAL_VAR_TYPE_BOOL = 0,
		GLOBAL_VAR_TYPE_BVEC2 = 1,
		GLOBAL_VAR_TYPE_BVEC3 = 2,
		GLOBAL_VAR_TYPE_BVEC4 = 3,
		GLOBAL_VAR_TYPE_INT = 4,
		GLOBAL_VAR_TYPE_IVEC2 = 5,
		GLOBAL_VAR_TYPE_IVEC3 = 6,
		GLOBAL_VAR_TYPE_IVEC4 = 7,
		GLOBAL_VAR_TYPE_RECT2I = 8,
		GLOBAL_VAR_TYPE_UINT = 9,
		GLOBAL_VAR_TYPE_UVEC2 = 10,
		GLOBAL_VAR_TYPE_UVEC3 = 11,
		GLOBAL_VAR_TYPE_UVEC4 = 12,
		GLOBAL_VAR_TYPE_FLOAT = 13,
		GLOBAL_VAR_TYPE_VEC2 = 14,
		GLOBAL_VAR_TYPE_VEC3 = 15,
		GLOBAL_VAR_TYPE_VEC4 = 16,
		GLOBAL_VAR_TYPE_COLOR = 17,
		GLOBAL_VAR_TYPE_RECT2 = 18,
		GLOBAL_VAR_TYPE_MAT2 = 19,
		GLOBAL_VAR_TYPE_MAT3 = 20,
		GLOBAL_VAR_TYPE_MAT4 = 21,
		GLOBAL_VAR_TYPE_TRANSFORM_2D = 22,
		GLOBAL_VAR_TYPE_TRANSFORM = 23,
		GLOBAL_VAR_TYPE_SAMPLER2D = 24,
		GLOBAL_VAR_TYPE_SAMPLER2DARRAY = 25,
		GLOBAL_VAR_TYPE_SAMPLER3D = 26,
		GLOBAL_VAR_TYPE_SAMPLERCUBE = 27,
		GLOBAL_VAR_TYPE_SAMPLEREXT = 28,
		GLOBAL_VAR_TYPE_MAX = 29,
	};

	enum RenderingInfo : int {
		RENDERING_INFO_TOTAL_OBJECTS_IN_FRAME = 0,
		RENDERING_INFO_TOTAL_PRIMITIVES_IN_FRAME = 1,
		RENDERING_INFO_TOTAL_DRAW_CALLS_IN_FRAME = 2,
		RENDERING_INFO_TEXTURE_MEM_USED = 3,
		RENDERING_INFO_BUFFER_MEM_USED = 4,
		RENDERING_INFO_VIDEO_MEM_USED = 5,
		RENDERING_INFO_PIPELINE_COMPILATIONS_CANVAS = 6,
		RENDERING_INFO_PIPELINE_COMPILATIONS_MESH = 7,
		RENDERING_INFO_PIPELINE_COMPILATIONS_SURFACE = 8,
		RENDERING_INFO_PIPELINE_COMPILATIONS_DRAW = 9,
		RENDERING_INFO_PIPELINE_COMPILATIONS_SPECIALIZATION = 10,
	};

	enum PipelineSource : int {
		PIPELINE_SOURCE_CANVAS = 0,
		PIPELINE_SOURCE_MESH = 1,
		PIPELINE_SOURCE_SURFACE = 2,
		PIPELINE_SOURCE_DRAW = 3,
		PIPELINE_SOURCE_SPECIALIZATION = 4,
		PIPELINE_SOURCE_MAX = 5,
	};

	enum SplashStretchMode : int {
		SPLASH_STRETCH_MODE_DISABLED = 0,
		SPLASH_STRETCH_MODE_KEEP = 1,
		SPLASH_STRETCH_MODE_KEEP_WIDTH = 2,
		SPLASH_STRETCH_MODE_KEEP_HEIGHT = 3,
		SPLASH_STRETCH_MODE_COVER = 4,
		SPLASH_STRETCH_MODE_IGNORE = 5,
	};

	enum Features : int {
		FEATURE_SHADERS = 0,
		FEATURE_MULTITHREADED = 1,
	};

	struct TextureInfo {
		RID texture;
		uint32_t width = 0;
		uint32_t height = 0;
		uint32_t depth = 0;
		Image::Format format = Image::FORMAT_L8;
		int64_t bytes = 0;
		String path;
		TextureType type = TEXTURE_TYPE_2D;
	};

	// Surface format helpers; they need no server state.
	virtual void mesh_surface_make_offsets_from_format(uint64_t p_format, int p_vertex_len, int p_index_len, uint32_t *r_offsets, uint32_t &r_vertex_element_size, uint32_t &r_normal_element_size, uint32_t &r_attrib_element_size, uint32_t &r_skin_element_size) const;
	virtual Error mesh_create_surface_data_from_arrays(SurfaceData *r_surface_data, PrimitiveType p_primitive, const Array &p_arrays, const Array &p_blend_shapes = Array(), const Dictionary &p_lods = Dictionary(), uint64_t p_compress_format = 0);
	Array mesh_create_arrays_from_surface_data(const SurfaceData &p_data) const;
	Array mesh_surface_get_arrays(RID p_mesh, int p_surface) const;
	TypedArray<Array> mesh_surface_get_blend_shape_arrays(RID p_mesh, int p_surface) const;
	Dictionary mesh_surface_get_lods(RID p_mesh, int p_surface) const;
	// Checks that the streams of a surface cover what its format and counts
	// need (and, when asked, that every index names one of its vertices).
	Error surface_data_check(const SurfaceData &p_data, bool p_check_indices = true) const;
	static Error fix_surface_compatibility(SurfaceData &p_surface, const String &p_path = "");
	static void set_warn_on_surface_upgrade(bool p_warn);
	typedef void (*SurfaceUpgradeCallback)();
	static void set_surface_upgrade_callback(SurfaceUpgradeCallback p_callback);

	// Operations that only engine code calls.
	virtual RID texture_2d_layered_create(const Vector<Ref<Image>> &p_layers, TextureLayeredType p_layered_type) = 0;
	virtual RID texture_3d_create(Image::Format p_format, int p_width, int p_height, int p_depth, bool p_mipmaps, const Vector<Ref<Image>> &p_data) = 0;
	virtual void texture_3d_update(RID p_texture, const Vector<Ref<Image>> &p_data) = 0;
	virtual Vector<Ref<Image>> texture_3d_get(RID p_texture) const = 0;
	virtual RID texture_external_create(int p_width, int p_height, uint64_t p_external_buffer = 0) = 0;
	virtual void texture_external_update(RID p_texture, int p_width, int p_height, uint64_t p_external_buffer = 0) = 0;
	virtual void texture_debug_usage(List<TextureInfo> *r_info) = 0;
	Array _texture_debug_usage_bind();

	virtual RID shader_create_from_code(const String &p_code, const String &p_path_hint = String()) = 0;
	virtual void get_shader_parameter_list(RID p_shader, List<PropertyInfo> *p_param_list) const = 0;
	virtual ShaderNativeSourceCode shader_get_native_source_code(RID p_shader) const = 0;
	virtual RID material_create_from_shader(RID p_next_pass, int p_render_priority, RID p_shader) = 0;

	virtual RID mesh_create_from_surfaces(const Vector<SurfaceData> &p_surfaces, int p_blend_shape_count = 0) = 0;
	virtual void mesh_set_blend_shape_count(RID p_mesh, int p_blend_shape_count) = 0;
	virtual void mesh_add_surface(RID p_mesh, const SurfaceData &p_surface) = 0;
	virtual SurfaceData mesh_get_surface(RID p_mesh, int p_surface) const = 0;
	virtual void mesh_set_path(RID p_mesh, const String &p_path) = 0;
	virtual String mesh_get_path(RID p_mesh) const = 0;
	virtual void mesh_debug_usage(List<MeshInfo> *r_info) = 0;

	virtual void particles_set_trail_bind_poses(RID p_particles, const Vector<Transform3D> &p_bind_poses) = 0;

	virtual void environment_set_camera_feed_id(RID p_env, int p_camera_feed_id) = 0;

	virtual void instance_geometry_get_shader_parameter_list(RID p_instance, List<PropertyInfo> *p_parameters) const = 0;
	virtual Vector<ObjectID> instances_cull_aabb(const AABB &p_aabb, RID p_scenario = RID()) const = 0;
	virtual Vector<ObjectID> instances_cull_ray(const Vector3 &p_from, const Vector3 &p_to, RID p_scenario = RID()) const = 0;
	virtual Vector<ObjectID> instances_cull_convex(const Vector<Plane> &p_convex, RID p_scenario = RID()) const = 0;

	virtual void canvas_item_get_instance_shader_parameter_list(RID p_instance, List<PropertyInfo> *p_parameters) const = 0;
	virtual Rect2 _debug_canvas_item_get_rect(RID p_item) = 0;

	virtual Vector<StringName> global_shader_parameter_get_list() const = 0;
	virtual void global_shader_parameters_load_settings(bool p_load_textures) = 0;
	virtual void global_shader_parameters_clear() = 0;

	virtual void sync() = 0;
	virtual void draw(bool p_swap_buffers = true, double p_frame_step = 0.0) = 0;
	virtual void init() = 0;
	virtual void finish() = 0;
	virtual void tick() = 0;
	virtual void pre_draw(bool p_will_draw) = 0;

	virtual void set_frame_profiling_enabled(bool p_enable) = 0;
	virtual Vector<FrameProfileArea> get_frame_profile() = 0;
	virtual uint64_t get_frame_profile_frame() = 0;
	virtual void set_print_gpu_profile(bool p_enable) = 0;
	virtual Size2i get_maximum_viewport_size() const = 0;
	virtual bool is_low_end() const = 0;


	// Operations the scene and tools call that scripts do not see.
	virtual void canvas_item_set_debug_redraw(bool p_enabled) = 0;
	virtual bool canvas_item_get_debug_redraw() const = 0;
	virtual void canvas_item_set_update_when_visible(RID p_item, bool p_update) = 0;
	virtual void canvas_item_set_use_identity_transform(RID p_item, bool p_enabled) = 0;
	virtual void canvas_light_set_directional_distance(RID p_light, float p_distance) = 0;
	virtual void canvas_set_parent(RID p_canvas, RID p_parent, float p_scale) = 0;
	virtual void environment_set_ssil(RID p_env, bool p_enable, float p_radius, float p_intensity, float p_sharpness, float p_normal_rejection) = 0;
	virtual void particles_set_seed(RID p_particles, uint32_t p_seed) = 0;
	virtual void sdfgi_reset() = 0;
	virtual RID shadow_atlas_create() = 0;
	virtual void shadow_atlas_set_size(RID p_atlas, int p_size, bool p_use_16_bits = true) = 0;
	virtual void shadow_atlas_set_quadrant_subdivision(RID p_atlas, int p_quadrant, int p_subdivision) = 0;
	virtual void viewport_set_force_motion_vectors(RID p_viewport, bool p_force) = 0;
	virtual void viewport_set_mesh_lod_threshold(RID p_viewport, float p_pixels) = 0;
	virtual AABB voxel_gi_get_bounds(RID p_voxel_gi) const = 0;

	// Script-facing adapters.
	RID _texture_2d_layered_create(const TypedArray<Image> &p_layers, TextureLayeredType p_layered_type);
	RID _texture_3d_create(Image::Format p_format, int p_width, int p_height, int p_depth, bool p_mipmaps, const TypedArray<Image> &p_data);
	void _texture_3d_update(RID p_texture, const TypedArray<Image> &p_data);
	TypedArray<Image> _texture_3d_get(RID p_texture) const;
	TypedArray<Dictionary> _shader_get_shader_parameter_list(RID p_shader) const;
	RID _mesh_create_from_surfaces(const TypedArray<Dictionary> &p_surfaces, int p_blend_shape_count = 0);
	void _mesh_add_surface(RID p_mesh, const Dictionary &p_surface);
	Dictionary _mesh_get_surface(RID p_mesh, int p_surface);
	void _particles_set_trail_bind_poses(RID p_particles, const TypedArray<Transform3D> &p_bind_poses);
	TypedArray<Dictionary> _instance_geometry_get_shader_parameter_list(RID p_instance) const;
	PackedInt64Array _instances_cull_aabb_bind(const AABB &p_aabb, RID p_scenario = RID()) const;
	PackedInt64Array _instances_cull_ray_bind(const Vector3 &p_from, const Vector3 &p_to, RID p_scenario = RID()) const;
	// The planes of a convex query as the caller passed them: declared to
	// scripts as Array[Plane], but kept untyped so that the query sees an
	// element of another type rather than an emptied list.
	struct ConvexPlanes {
		Array planes;
	};
	PackedInt64Array _instances_cull_convex_bind(const ConvexPlanes &p_convex, RID p_scenario = RID()) const;
	TypedArray<Dictionary> _canvas_item_get_instance_shader_parameter_list(RID p_instance) const;
	TypedArray<StringName> _global_shader_parameter_get_list() const;

	// Dictionary form of a surface.
	static Dictionary surface_data_to_dictionary(const SurfaceData &p_data);
	// A missing required key or a primitive outside PrimitiveType gives the
	// default record (primitive PRIMITIVE_MAX), which the mesh storage refuses.
	static SurfaceData _dict_to_surf(const Dictionary &p_dictionary);

	static Rect2 get_splash_stretched_screen_rect(const Size2 &p_image_size, const Size2 &p_window_size, SplashStretchMode p_stretch_mode);
	static ShaderLanguage::DataType global_shader_uniform_type_get_shader_datatype(GlobalShaderParameterType p_type);

	virtual void get_argument_options(const StringName &p_function, int p_idx, List<String> *r_options) const override;

	// Implemented by the interface class.
	uint32_t mesh_surface_get_format_offset(BitField<ArrayFormat> p_format, int p_vertex_count, int p_array_index) const;
	uint32_t mesh_surface_get_format_vertex_stride(BitField<ArrayFormat> p_format, int p_vertex_count) const;
	uint32_t mesh_surface_get_format_normal_tangent_stride(BitField<ArrayFormat> p_format, int p_vertex_count) const;
	uint32_t mesh_surface_get_format_attribute_stride(BitField<ArrayFormat> p_format, int p_vertex_count) const;
	uint32_t mesh_surface_get_format_skin_stride(BitField<ArrayFormat> p_format, int p_vertex_count) const;
	uint32_t mesh_surface_get_format_index_stride(BitField<ArrayFormat> p_format, int p_vertex_count) const;
	void mesh_add_surface_from_arrays(RID p_mesh, PrimitiveType p_primitive, const Array &p_arrays, const Array &p_blend_shapes = Array(), const Dictionary &p_lods = Dictionary(), BitField<ArrayFormat> p_compress_format = 0);
	RID instance_create2(RID p_base, RID p_scenario);
	void mesh_add_surface_from_mesh_data(RID p_mesh, const Geometry3D::MeshData &p_mesh_data);
	void mesh_add_surface_from_planes(RID p_mesh, const Vector<Plane> &p_planes);
	Rect2 debug_canvas_item_get_rect(RID p_item);
	String get_current_rendering_driver_name() const;
	String get_current_rendering_method() const;
	RID make_sphere_mesh(int p_latitudes, int p_longitudes, float p_radius);
	RID get_test_texture();
	RID get_white_texture();
	void set_boot_image(const Ref<Image> &p_image, const Color &p_color, bool p_scale, bool p_use_filter = true);
	bool is_render_loop_enabled() const;
	void set_render_loop_enabled(bool p_enabled);
	RenderingDevice *get_rendering_device() const;
	RenderingDevice *create_local_rendering_device() const;

	// Textures.
	virtual RID texture_2d_create(const Ref<Image> &p_image) = 0;
	virtual RID texture_proxy_create(RID p_base) = 0;
	virtual RID texture_create_from_native_handle(TextureType p_type, Image::Format p_format, uint64_t p_native_handle, int p_width, int p_height, int p_depth, int p_layers = 1, TextureLayeredType p_layered_type = TEXTURE_LAYERED_2D_ARRAY) = 0;
	virtual void texture_2d_update(RID p_texture, const Ref<Image> &p_image, int p_layer) = 0;
	virtual void texture_proxy_update(RID p_texture, RID p_proxy_to) = 0;
	virtual RID texture_2d_placeholder_create() = 0;
	virtual RID texture_2d_layered_placeholder_create(TextureLayeredType p_layered_type) = 0;
	virtual RID texture_3d_placeholder_create() = 0;
	virtual Ref<Image> texture_2d_get(RID p_texture) const = 0;
	virtual Ref<Image> texture_2d_layer_get(RID p_texture, int p_layer) const = 0;
	virtual void texture_replace(RID p_texture, RID p_by_texture) = 0;
	virtual void texture_set_size_override(RID p_texture, int p_width, int p_height) = 0;
	virtual void texture_set_path(RID p_texture, const String &p_path) = 0;
	virtual String texture_get_path(RID p_texture) const = 0;
	virtual Image::Format texture_get_format(RID p_texture) const = 0;
	virtual void texture_set_force_redraw_if_visible(RID p_texture, bool p_enable) = 0;
	virtual void texture_set_detect_3d_callback(RID p_texture, TextureDetectCallback p_callback, void *p_userdata) = 0;
	virtual void texture_set_detect_normal_callback(RID p_texture, TextureDetectCallback p_callback, void *p_userdata) = 0;
	virtual void texture_set_detect_roughness_callback(RID p_texture, TextureDetectRoughnessCallback p_callback, void *p_userdata) = 0;
	virtual RID texture_rd_create(RID p_rd_texture, TextureLayeredType p_layer_type = TEXTURE_LAYERED_2D_ARRAY) = 0;
	virtual RID texture_get_rd_texture(RID p_texture, bool p_srgb = false) const = 0;
	virtual uint64_t texture_get_native_handle(RID p_texture, bool p_srgb = false) const = 0;

	// Shaders.
	virtual RID shader_create() = 0;
	virtual void shader_set_code(RID p_shader, const String &p_code) = 0;
	virtual void shader_set_path_hint(RID p_shader, const String &p_path) = 0;
	virtual String shader_get_code(RID p_shader) const = 0;
	virtual Variant shader_get_parameter_default(RID p_shader, const StringName &p_name) const = 0;
	virtual void shader_set_default_texture_parameter(RID p_shader, const StringName &p_name, RID p_texture, int p_index = 0) = 0;
	virtual RID shader_get_default_texture_parameter(RID p_shader, const StringName &p_name, int p_index = 0) const = 0;

	// Materials.
	virtual RID material_create() = 0;
	virtual void material_set_shader(RID p_shader_material, RID p_shader) = 0;
	virtual void material_set_param(RID p_material, const StringName &p_parameter, const Variant &p_value) = 0;
	virtual Variant material_get_param(RID p_material, const StringName &p_parameter) const = 0;
	virtual void material_set_render_priority(RID p_material, int p_priority) = 0;
	virtual void material_set_next_pass(RID p_material, RID p_next_material) = 0;
	virtual void material_set_use_debanding(bool p_enable) = 0;

	// Meshes.
	virtual RID mesh_create() = 0;
	virtual int mesh_get_blend_shape_count(RID p_mesh) const = 0;
	virtual void mesh_set_blend_shape_mode(RID p_mesh, BlendShapeMode p_mode) = 0;
	virtual BlendShapeMode mesh_get_blend_shape_mode(RID p_mesh) const = 0;
	virtual void mesh_surface_set_material(RID p_mesh, int p_surface, RID p_material) = 0;
	virtual RID mesh_surface_get_material(RID p_mesh, int p_surface) const = 0;
	virtual int mesh_get_surface_count(RID p_mesh) const = 0;
	virtual void mesh_set_custom_aabb(RID p_mesh, const AABB &p_aabb) = 0;
	virtual AABB mesh_get_custom_aabb(RID p_mesh) const = 0;
	virtual void mesh_surface_remove(RID p_mesh, int p_surface) = 0;
	virtual void mesh_clear(RID p_mesh) = 0;
	virtual void mesh_surface_update_vertex_region(RID p_mesh, int p_surface, int p_offset, const PackedByteArray &p_data) = 0;
	virtual void mesh_surface_update_attribute_region(RID p_mesh, int p_surface, int p_offset, const PackedByteArray &p_data) = 0;
	virtual void mesh_surface_update_skin_region(RID p_mesh, int p_surface, int p_offset, const PackedByteArray &p_data) = 0;
	virtual void mesh_surface_update_index_region(RID p_mesh, int p_surface, int p_offset, const PackedByteArray &p_data) = 0;
	virtual void mesh_set_shadow_mesh(RID p_mesh, RID p_shadow_mesh) = 0;

	// Multimeshes.
	virtual RID multimesh_create() = 0;
	virtual void multimesh_allocate_data(RID p_multimesh, int p_instances, MultimeshTransformFormat p_transform_format, bool p_color_format = false, bool p_custom_data_format = false, bool p_use_indirect = false) = 0;
	virtual int multimesh_get_instance_count(RID p_multimesh) const = 0;
	virtual void multimesh_set_mesh(RID p_multimesh, RID p_mesh) = 0;
	virtual void multimesh_instance_set_transform(RID p_multimesh, int p_index, const Transform3D &p_transform) = 0;
	virtual void multimesh_instance_set_transform_2d(RID p_multimesh, int p_index, const Transform2D &p_transform) = 0;
	virtual void multimesh_instance_set_color(RID p_multimesh, int p_index, const Color &p_color) = 0;
	virtual void multimesh_instance_set_custom_data(RID p_multimesh, int p_index, const Color &p_custom_data) = 0;
	virtual RID multimesh_get_mesh(RID p_multimesh) const = 0;
	virtual AABB multimesh_get_aabb(RID p_multimesh) const = 0;
	virtual void multimesh_set_custom_aabb(RID p_multimesh, const AABB &p_aabb) = 0;
	virtual AABB multimesh_get_custom_aabb(RID p_multimesh) const = 0;
	virtual Transform3D multimesh_instance_get_transform(RID p_multimesh, int p_index) const = 0;
	virtual Transform2D multimesh_instance_get_transform_2d(RID p_multimesh, int p_index) const = 0;
	virtual Color multimesh_instance_get_color(RID p_multimesh, int p_index) const = 0;
	virtual Color multimesh_instance_get_custom_data(RID p_multimesh, int p_index) const = 0;
	virtual void multimesh_set_visible_instances(RID p_multimesh, int p_visible) = 0;
	virtual int multimesh_get_visible_instances(RID p_multimesh) const = 0;
	virtual void multimesh_set_buffer(RID p_multimesh, const PackedFloat32Array &p_buffer) = 0;
	virtual RID multimesh_get_command_buffer_rd_rid(RID p_multimesh) const = 0;
	virtual RID multimesh_get_buffer_rd_rid(RID p_multimesh) const = 0;
	virtual PackedFloat32Array multimesh_get_buffer(RID p_multimesh) const = 0;
	virtual void multimesh_set_buffer_interpolated(RID p_multimesh, const PackedFloat32Array &p_buffer, const PackedFloat32Array &p_buffer_previous) = 0;
	virtual void multimesh_set_physics_interpolated(RID p_multimesh, bool p_interpolated) = 0;
	virtual void multimesh_set_physics_interpolation_quality(RID p_multimesh, MultimeshPhysicsInterpolationQuality p_quality) = 0;
	virtual void multimesh_instance_reset_physics_interpolation(RID p_multimesh, int p_index) = 0;
	virtual void multimesh_instances_reset_physics_interpolation(RID p_multimesh) = 0;

	// Skeletons.
	virtual RID skeleton_create() = 0;
	virtual void skeleton_allocate_data(RID p_skeleton, int p_bones, bool p_is_2d_skeleton = false) = 0;
	virtual int skeleton_get_bone_count(RID p_skeleton) const = 0;
	virtual void skeleton_bone_set_transform(RID p_skeleton, int p_bone, const Transform3D &p_transform) = 0;
	virtual Transform3D skeleton_bone_get_transform(RID p_skeleton, int p_bone) const = 0;
	virtual void skeleton_bone_set_transform_2d(RID p_skeleton, int p_bone, const Transform2D &p_transform) = 0;
	virtual Transform2D skeleton_bone_get_transform_2d(RID p_skeleton, int p_bone) const = 0;
	virtual void skeleton_set_base_transform_2d(RID p_skeleton, const Transform2D &p_base_transform) = 0;

	// Lights.
	virtual RID directional_light_create() = 0;
	virtual RID omni_light_create() = 0;
	virtual RID spot_light_create() = 0;
	virtual void light_set_color(RID p_light, const Color &p_color) = 0;
	virtual void light_set_param(RID p_light, LightParam p_param, float p_value) = 0;
	virtual void light_set_shadow(RID p_light, bool p_enabled) = 0;
	virtual void light_set_projector(RID p_light, RID p_texture) = 0;
	virtual void light_set_negative(RID p_light, bool p_enable) = 0;
	virtual void light_set_cull_mask(RID p_light, uint32_t p_mask) = 0;
	virtual void light_set_distance_fade(RID p_decal, bool p_enabled, float p_begin, float p_shadow, float p_length) = 0;
	virtual void light_set_reverse_cull_face_mode(RID p_light, bool p_enabled) = 0;
	virtual void light_set_shadow_caster_mask(RID p_light, uint32_t p_mask) = 0;
	virtual void light_set_bake_mode(RID p_light, LightBakeMode p_bake_mode) = 0;
	virtual void light_set_max_sdfgi_cascade(RID p_light, uint32_t p_cascade) = 0;
	virtual void light_omni_set_shadow_mode(RID p_light, LightOmniShadowMode p_mode) = 0;
	virtual void light_directional_set_shadow_mode(RID p_light, LightDirectionalShadowMode p_mode) = 0;
	virtual void light_directional_set_blend_splits(RID p_light, bool p_enable) = 0;
	virtual void light_directional_set_sky_mode(RID p_light, LightDirectionalSkyMode p_mode) = 0;
	virtual void light_projectors_set_filter(LightProjectorFilter p_filter) = 0;
	virtual void lightmaps_set_bicubic_filter(bool p_enable) = 0;

	// Shadow settings.
	virtual void positional_soft_shadow_filter_set_quality(ShadowQuality p_quality) = 0;
	virtual void directional_soft_shadow_filter_set_quality(ShadowQuality p_quality) = 0;
	virtual void directional_shadow_atlas_set_size(int p_size, bool p_is_16bits) = 0;

	// Reflection probes.
	virtual RID reflection_probe_create() = 0;
	virtual void reflection_probe_set_update_mode(RID p_probe, ReflectionProbeUpdateMode p_mode) = 0;
	virtual void reflection_probe_set_intensity(RID p_probe, float p_intensity) = 0;
	virtual void reflection_probe_set_blend_distance(RID p_probe, float p_blend_distance) = 0;
	virtual void reflection_probe_set_ambient_mode(RID p_probe, ReflectionProbeAmbientMode p_mode) = 0;
	virtual void reflection_probe_set_ambient_color(RID p_probe, const Color &p_color) = 0;
	virtual void reflection_probe_set_ambient_energy(RID p_probe, float p_energy) = 0;
	virtual void reflection_probe_set_max_distance(RID p_probe, float p_distance) = 0;
	virtual void reflection_probe_set_size(RID p_probe, const Vector3 &p_size) = 0;
	virtual void reflection_probe_set_origin_offset(RID p_probe, const Vector3 &p_offset) = 0;
	virtual void reflection_probe_set_as_interior(RID p_probe, bool p_enable) = 0;
	virtual void reflection_probe_set_enable_box_projection(RID p_probe, bool p_enable) = 0;
	virtual void reflection_probe_set_enable_shadows(RID p_probe, bool p_enable) = 0;
	virtual void reflection_probe_set_cull_mask(RID p_probe, uint32_t p_layers) = 0;
	virtual void reflection_probe_set_reflection_mask(RID p_probe, uint32_t p_layers) = 0;
	virtual void reflection_probe_set_resolution(RID p_probe, int p_resolution) = 0;
	virtual void reflection_probe_set_mesh_lod_threshold(RID p_probe, float p_pixels) = 0;

	// Decals.
	virtual RID decal_create() = 0;
	virtual void decal_set_size(RID p_decal, const Vector3 &p_size) = 0;
	virtual void decal_set_texture(RID p_decal, DecalTexture p_type, RID p_texture) = 0;
	virtual void decal_set_emission_energy(RID p_decal, float p_energy) = 0;
	virtual void decal_set_albedo_mix(RID p_decal, float p_albedo_mix) = 0;
	virtual void decal_set_modulate(RID p_decal, const Color &p_color) = 0;
	virtual void decal_set_cull_mask(RID p_decal, uint32_t p_mask) = 0;
	virtual void decal_set_distance_fade(RID p_decal, bool p_enabled, float p_begin, float p_length) = 0;
	virtual void decal_set_fade(RID p_decal, float p_above, float p_below) = 0;
	virtual void decal_set_normal_fade(RID p_decal, float p_fade) = 0;
	virtual void decals_set_filter(DecalFilter p_filter) = 0;

	// Voxel GI.
	virtual void gi_set_use_half_resolution(bool p_half_resolution) = 0;
	virtual RID voxel_gi_create() = 0;
	virtual void voxel_gi_allocate_data(RID p_voxel_gi, const Transform3D &p_to_cell_xform, const AABB &p_aabb, const Vector3i &p_octree_size, const PackedByteArray &p_octree_cells, const PackedByteArray &p_data_cells, const PackedByteArray &p_distance_field, const PackedInt32Array &p_level_counts) = 0;
	virtual Vector3i voxel_gi_get_octree_size(RID p_voxel_gi) const = 0;
	virtual PackedByteArray voxel_gi_get_octree_cells(RID p_voxel_gi) const = 0;
	virtual PackedByteArray voxel_gi_get_data_cells(RID p_voxel_gi) const = 0;
	virtual PackedByteArray voxel_gi_get_distance_field(RID p_voxel_gi) const = 0;
	virtual PackedInt32Array voxel_gi_get_level_counts(RID p_voxel_gi) const = 0;
	virtual Transform3D voxel_gi_get_to_cell_xform(RID p_voxel_gi) const = 0;
	virtual void voxel_gi_set_dynamic_range(RID p_voxel_gi, float p_range) = 0;
	virtual void voxel_gi_set_propagation(RID p_voxel_gi, float p_amount) = 0;
	virtual void voxel_gi_set_energy(RID p_voxel_gi, float p_energy) = 0;
	virtual void voxel_gi_set_baked_exposure_normalization(RID p_voxel_gi, float p_baked_exposure) = 0;
	virtual void voxel_gi_set_bias(RID p_voxel_gi, float p_bias) = 0;
	virtual void voxel_gi_set_normal_bias(RID p_voxel_gi, float p_bias) = 0;
	virtual void voxel_gi_set_interior(RID p_voxel_gi, bool p_enable) = 0;
	virtual void voxel_gi_set_use_two_bounces(RID p_voxel_gi, bool p_enable) = 0;
	virtual void voxel_gi_set_quality(VoxelGIQuality p_quality) = 0;

	// Lightmaps.
	virtual RID lightmap_create() = 0;
	virtual void lightmap_set_textures(RID p_lightmap, RID p_light, bool p_uses_sh) = 0;
	virtual void lightmap_set_probe_bounds(RID p_lightmap, const AABB &p_bounds) = 0;
	virtual void lightmap_set_probe_interior(RID p_lightmap, bool p_interior) = 0;
	virtual void lightmap_set_probe_capture_data(RID p_lightmap, const PackedVector3Array &p_points, const PackedColorArray &p_point_sh, const PackedInt32Array &p_tetrahedra, const PackedInt32Array &p_bsp_tree) = 0;
	virtual PackedVector3Array lightmap_get_probe_capture_points(RID p_lightmap) const = 0;
	virtual PackedColorArray lightmap_get_probe_capture_sh(RID p_lightmap) const = 0;
	virtual PackedInt32Array lightmap_get_probe_capture_tetrahedra(RID p_lightmap) const = 0;
	virtual PackedInt32Array lightmap_get_probe_capture_bsp_tree(RID p_lightmap) const = 0;
	virtual void lightmap_set_baked_exposure_normalization(RID p_lightmap, float p_baked_exposure) = 0;
	virtual void lightmap_set_probe_capture_update_speed(float p_speed) = 0;
	virtual void lightmap_set_shadowmask_textures(RID p_lightmap, RID p_shadow) = 0;
	virtual ShadowmaskMode lightmap_get_shadowmask_mode(RID p_lightmap) = 0;
	virtual void lightmap_set_shadowmask_mode(RID p_lightmap, ShadowmaskMode p_mode) = 0;

	// Particles.
	virtual RID particles_create() = 0;
	virtual void particles_set_mode(RID p_particles, ParticlesMode p_mode) = 0;
	virtual void particles_set_emitting(RID p_particles, bool p_emitting) = 0;
	virtual bool particles_get_emitting(RID p_particles) = 0;
	virtual void particles_set_amount(RID p_particles, int p_amount) = 0;
	virtual void particles_set_amount_ratio(RID p_particles, float p_ratio) = 0;
	virtual void particles_set_lifetime(RID p_particles, double p_lifetime) = 0;
	virtual void particles_set_one_shot(RID p_particles, bool p_one_shot) = 0;
	virtual void particles_set_pre_process_time(RID p_particles, double p_time) = 0;
	virtual void particles_request_process_time(RID p_particles, float p_time) = 0;
	virtual void particles_set_explosiveness_ratio(RID p_particles, float p_ratio) = 0;
	virtual void particles_set_randomness_ratio(RID p_particles, float p_ratio) = 0;
	virtual void particles_set_interp_to_end(RID p_particles, float p_factor) = 0;
	virtual void particles_set_emitter_velocity(RID p_particles, const Vector3 &p_velocity) = 0;
	virtual void particles_set_custom_aabb(RID p_particles, const AABB &p_aabb) = 0;
	virtual void particles_set_speed_scale(RID p_particles, double p_scale) = 0;
	virtual void particles_set_use_local_coordinates(RID p_particles, bool p_enable) = 0;
	virtual void particles_set_process_material(RID p_particles, RID p_material) = 0;
	virtual void particles_set_fixed_fps(RID p_particles, int p_fps) = 0;
	virtual void particles_set_interpolate(RID p_particles, bool p_enable) = 0;
	virtual void particles_set_fractional_delta(RID p_particles, bool p_enable) = 0;
	virtual void particles_set_collision_base_size(RID p_particles, float p_size) = 0;
	virtual void particles_set_transform_align(RID p_particles, ParticlesTransformAlign p_align) = 0;
	virtual void particles_set_trails(RID p_particles, bool p_enable, float p_length_sec) = 0;
	virtual bool particles_is_inactive(RID p_particles) = 0;
	virtual void particles_request_process(RID p_particles) = 0;
	virtual void particles_restart(RID p_particles) = 0;
	virtual void particles_set_subemitter(RID p_particles, RID p_subemitter_particles) = 0;
	virtual void particles_emit(RID p_particles, const Transform3D &p_transform, const Vector3 &p_velocity, const Color &p_color, const Color &p_custom, uint32_t p_emit_flags) = 0;
	virtual void particles_set_draw_order(RID p_particles, ParticlesDrawOrder p_order) = 0;
	virtual void particles_set_draw_passes(RID p_particles, int p_count) = 0;
	virtual void particles_set_draw_pass_mesh(RID p_particles, int p_pass, RID p_mesh) = 0;
	virtual AABB particles_get_current_aabb(RID p_particles) = 0;
	virtual void particles_set_emission_transform(RID p_particles, const Transform3D &p_transform) = 0;

	// Particle colliders and attractors.
	virtual RID particles_collision_create() = 0;
	virtual void particles_collision_set_collision_type(RID p_particles_collision, ParticlesCollisionType p_type) = 0;
	virtual void particles_collision_set_cull_mask(RID p_particles_collision, uint32_t p_mask) = 0;
	virtual void particles_collision_set_sphere_radius(RID p_particles_collision, float p_radius) = 0;
	virtual void particles_collision_set_box_extents(RID p_particles_collision, const Vector3 &p_extents) = 0;
	virtual void particles_collision_set_attractor_strength(RID p_particles_collision, float p_strength) = 0;
	virtual void particles_collision_set_attractor_directionality(RID p_particles_collision, float p_amount) = 0;
	virtual void particles_collision_set_attractor_attenuation(RID p_particles_collision, float p_curve) = 0;
	virtual void particles_collision_set_field_texture(RID p_particles_collision, RID p_texture) = 0;
	virtual void particles_collision_height_field_update(RID p_particles_collision) = 0;
	virtual void particles_collision_set_height_field_resolution(RID p_particles_collision, ParticlesCollisionHeightfieldResolution p_resolution) = 0;
	virtual void particles_collision_set_height_field_mask(RID p_particles_collision, uint32_t p_mask) = 0;

	// Fog volumes.
	virtual RID fog_volume_create() = 0;
	virtual void fog_volume_set_shape(RID p_fog_volume, FogVolumeShape p_shape) = 0;
	virtual void fog_volume_set_size(RID p_fog_volume, const Vector3 &p_size) = 0;
	virtual void fog_volume_set_material(RID p_fog_volume, RID p_material) = 0;

	// Visibility notifiers (3 methods) and occluders.
	virtual RID visibility_notifier_create() = 0;
	virtual void visibility_notifier_set_aabb(RID p_notifier, const AABB &p_aabb) = 0;
	virtual void visibility_notifier_set_callbacks(RID p_notifier, const Callable &p_enter_callable, const Callable &p_exit_callable) = 0;
	virtual RID occluder_create() = 0;
	virtual void occluder_set_mesh(RID p_occluder, const PackedVector3Array &p_vertices, const PackedInt32Array &p_indices) = 0;

	// Cameras.
	virtual RID camera_create() = 0;
	virtual void camera_set_perspective(RID p_camera, float p_fovy_degrees, float p_z_near, float p_z_far) = 0;
	virtual void camera_set_orthogonal(RID p_camera, float p_size, float p_z_near, float p_z_far) = 0;
	virtual void camera_set_frustum(RID p_camera, float p_size, const Vector2 &p_offset, float p_z_near, float p_z_far) = 0;
	virtual void camera_set_transform(RID p_camera, const Transform3D &p_transform) = 0;
	virtual void camera_set_cull_mask(RID p_camera, uint32_t p_layers) = 0;
	virtual void camera_set_environment(RID p_camera, RID p_env) = 0;
	virtual void camera_set_camera_attributes(RID p_camera, RID p_effects) = 0;
	virtual void camera_set_compositor(RID p_camera, RID p_compositor) = 0;
	virtual void camera_set_use_vertical_aspect(RID p_camera, bool p_enable) = 0;

	// Viewports.
	virtual RID viewport_create() = 0;
	virtual void viewport_set_use_xr(RID p_viewport, bool p_use_xr) = 0;
	virtual void viewport_set_size(RID p_viewport, int p_width, int p_height) = 0;
	virtual void viewport_set_active(RID p_viewport, bool p_active) = 0;
	virtual void viewport_set_parent_viewport(RID p_viewport, RID p_parent_viewport) = 0;
	virtual void viewport_attach_to_screen(RID p_viewport, const Rect2 &p_rect = Rect2(), int p_screen = 0) = 0;
	virtual void viewport_set_render_direct_to_screen(RID p_viewport, bool p_enabled) = 0;
	virtual void viewport_set_canvas_cull_mask(RID p_viewport, uint32_t p_canvas_cull_mask) = 0;
	virtual void viewport_set_scaling_3d_mode(RID p_viewport, ViewportScaling3DMode p_scaling_3d_mode) = 0;
	virtual void viewport_set_scaling_3d_scale(RID p_viewport, float p_scale) = 0;
	virtual void viewport_set_fsr_sharpness(RID p_viewport, float p_sharpness) = 0;
	virtual void viewport_set_texture_mipmap_bias(RID p_viewport, float p_mipmap_bias) = 0;
	virtual void viewport_set_anisotropic_filtering_level(RID p_viewport, ViewportAnisotropicFiltering p_anisotropic_filtering_level) = 0;
	virtual void viewport_set_update_mode(RID p_viewport, ViewportUpdateMode p_update_mode) = 0;
	virtual ViewportUpdateMode viewport_get_update_mode(RID p_viewport) const = 0;
	virtual void viewport_set_clear_mode(RID p_viewport, ViewportClearMode p_clear_mode) = 0;
	virtual RID viewport_get_render_target(RID p_viewport) const = 0;
	virtual RID viewport_get_texture(RID p_viewport) const = 0;
	virtual void viewport_set_disable_3d(RID p_viewport, bool p_disable) = 0;
	virtual void viewport_set_disable_2d(RID p_viewport, bool p_disable) = 0;
	virtual void viewport_set_environment_mode(RID p_viewport, ViewportEnvironmentMode p_mode) = 0;
	virtual void viewport_attach_camera(RID p_viewport, RID p_camera) = 0;
	virtual void viewport_set_scenario(RID p_viewport, RID p_scenario) = 0;
	virtual void viewport_attach_canvas(RID p_viewport, RID p_canvas) = 0;
	virtual void viewport_remove_canvas(RID p_viewport, RID p_canvas) = 0;
	virtual void viewport_set_snap_2d_transforms_to_pixel(RID p_viewport, bool p_enabled) = 0;
	virtual void viewport_set_snap_2d_vertices_to_pixel(RID p_viewport, bool p_enabled) = 0;
	virtual void viewport_set_default_canvas_item_texture_filter(RID p_viewport, CanvasItemTextureFilter p_filter) = 0;
	virtual void viewport_set_default_canvas_item_texture_repeat(RID p_viewport, CanvasItemTextureRepeat p_repeat) = 0;
	virtual void viewport_set_canvas_transform(RID p_viewport, RID p_canvas, const Transform2D &p_offset) = 0;
	virtual void viewport_set_canvas_stacking(RID p_viewport, RID p_canvas, int p_layer, int p_sublayer) = 0;
	virtual void viewport_set_transparent_background(RID p_viewport, bool p_enabled) = 0;
	virtual void viewport_set_global_canvas_transform(RID p_viewport, const Transform2D &p_transform) = 0;
	virtual void viewport_set_sdf_oversize_and_scale(RID p_viewport, ViewportSDFOversize p_oversize, ViewportSDFScale p_scale) = 0;
	virtual void viewport_set_positional_shadow_atlas_size(RID p_viewport, int p_size, bool p_use_16_bits = false) = 0;
	virtual void viewport_set_positional_shadow_atlas_quadrant_subdivision(RID p_viewport, int p_quadrant, int p_subdivision) = 0;
	virtual void viewport_set_msaa_3d(RID p_viewport, ViewportMSAA p_msaa) = 0;
	virtual void viewport_set_msaa_2d(RID p_viewport, ViewportMSAA p_msaa) = 0;
	virtual void viewport_set_use_hdr_2d(RID p_viewport, bool p_enabled) = 0;
	virtual void viewport_set_screen_space_aa(RID p_viewport, ViewportScreenSpaceAA p_mode) = 0;
	virtual void viewport_set_use_taa(RID p_viewport, bool p_enable) = 0;
	virtual void viewport_set_use_debanding(RID p_viewport, bool p_enable) = 0;
	virtual void viewport_set_use_occlusion_culling(RID p_viewport, bool p_enable) = 0;
	virtual void viewport_set_occlusion_rays_per_thread(int p_rays_per_thread) = 0;
	virtual void viewport_set_occlusion_culling_build_quality(ViewportOcclusionCullingBuildQuality p_quality) = 0;
	virtual int viewport_get_render_info(RID p_viewport, ViewportRenderInfoType p_type, ViewportRenderInfo p_info) = 0;
	virtual void viewport_set_debug_draw(RID p_viewport, ViewportDebugDraw p_draw) = 0;
	virtual void viewport_set_measure_render_time(RID p_viewport, bool p_enable) = 0;
	virtual double viewport_get_measured_render_time_cpu(RID p_viewport) const = 0;
	virtual double viewport_get_measured_render_time_gpu(RID p_viewport) const = 0;
	virtual void viewport_set_vrs_mode(RID p_viewport, ViewportVRSMode p_mode) = 0;
	virtual void viewport_set_vrs_update_mode(RID p_viewport, ViewportVRSUpdateMode p_mode) = 0;
	virtual void viewport_set_vrs_texture(RID p_viewport, RID p_texture) = 0;

	// Skies.
	virtual RID sky_create() = 0;
	virtual void sky_set_radiance_size(RID p_sky, int p_radiance_size) = 0;
	virtual void sky_set_mode(RID p_sky, SkyMode p_mode) = 0;
	virtual void sky_set_material(RID p_sky, RID p_material) = 0;
	virtual Ref<Image> sky_bake_panorama(RID p_sky, float p_energy, bool p_bake_irradiance, const Vector2i &p_size) = 0;

	// Compositor effects (4 methods) and compositors.
	virtual RID compositor_effect_create() = 0;
	virtual void compositor_effect_set_enabled(RID p_effect, bool p_enabled) = 0;
	virtual void compositor_effect_set_callback(RID p_effect, CompositorEffectCallbackType p_callback_type, const Callable &p_callback) = 0;
	virtual void compositor_effect_set_flag(RID p_effect, CompositorEffectFlags p_flag, bool p_set) = 0;
	virtual RID compositor_create() = 0;
	virtual void compositor_set_compositor_effects(RID p_compositor, const TypedArray<RID> &p_effects) = 0;

	// Environments (31 methods), then the server-wide screen-space roughness limiter and subsurface scattering settings.
	virtual RID environment_create() = 0;
	virtual void environment_set_background(RID p_env, EnvironmentBG p_bg) = 0;
	virtual void environment_set_sky(RID p_env, RID p_sky) = 0;
	virtual void environment_set_sky_custom_fov(RID p_env, float p_scale) = 0;
	virtual void environment_set_sky_orientation(RID p_env, const Basis &p_orientation) = 0;
	virtual void environment_set_bg_color(RID p_env, const Color &p_color) = 0;
	virtual void environment_set_bg_energy(RID p_env, float p_multiplier, float p_exposure_value) = 0;
	virtual void environment_set_canvas_max_layer(RID p_env, int p_max_layer) = 0;
	virtual void environment_set_ambient_light(RID p_env, const Color &p_color, EnvironmentAmbientSource p_ambient = ENV_AMBIENT_SOURCE_BG, float p_energy = 1.0, float p_sky_contribution = 0.0, EnvironmentReflectionSource p_reflection_source = ENV_REFLECTION_SOURCE_BG) = 0;
	virtual void environment_set_glow(RID p_env, bool p_enable, const PackedFloat32Array &p_levels, float p_intensity, float p_strength, float p_mix, float p_bloom_threshold, EnvironmentGlowBlendMode p_blend_mode, float p_hdr_bleed_threshold, float p_hdr_bleed_scale, float p_hdr_luminance_cap, float p_glow_map_strength, RID p_glow_map) = 0;
	virtual void environment_set_tonemap(RID p_env, EnvironmentToneMapper p_tone_mapper, float p_exposure, float p_white) = 0;
	virtual void environment_set_tonemap_agx_contrast(RID p_env, float p_agx_contrast) = 0;
	virtual void environment_set_adjustment(RID p_env, bool p_enable, float p_brightness, float p_contrast, float p_saturation, bool p_use_1d_color_correction, RID p_color_correction) = 0;
	virtual void environment_set_ssr(RID p_env, bool p_enable, int p_max_steps, float p_fade_in, float p_fade_out, float p_depth_tolerance) = 0;
	virtual void environment_set_ssao(RID p_env, bool p_enable, float p_radius, float p_intensity, float p_power, float p_detail, float p_horizon, float p_sharpness, float p_light_affect, float p_ao_channel_affect) = 0;
	virtual void environment_set_fog(RID p_env, bool p_enable, const Color &p_light_color, float p_light_energy, float p_sun_scatter, float p_density, float p_height, float p_height_density, float p_aerial_perspective, float p_sky_affect, EnvironmentFogMode p_fog_mode = ENV_FOG_MODE_EXPONENTIAL) = 0;
	virtual void environment_set_fog_depth(RID p_env, float p_curve, float p_begin, float p_end) = 0;
	virtual void environment_set_sdfgi(RID p_env, bool p_enable, int p_cascades, float p_min_cell_size, EnvironmentSDFGIYScale p_y_scale, bool p_use_occlusion, float p_bounce_feedback, bool p_read_sky, float p_energy, float p_normal_bias, float p_probe_bias) = 0;
	virtual void environment_set_volumetric_fog(RID p_env, bool p_enable, float p_density, const Color &p_albedo, const Color &p_emission, float p_emission_energy, float p_anisotropy, float p_length, float p_p_detail_spread, float p_gi_inject, bool p_temporal_reprojection, float p_temporal_reprojection_amount, float p_ambient_inject, float p_sky_affect) = 0;
	virtual void environment_glow_set_use_bicubic_upscale(bool p_enable) = 0;
	virtual void environment_set_ssr_half_size(bool p_half_size) = 0;
	virtual void environment_set_ssr_roughness_quality(EnvironmentSSRRoughnessQuality p_quality) = 0;
	virtual void environment_set_ssao_quality(EnvironmentSSAOQuality p_quality, bool p_half_size, float p_adaptive_target, int p_blur_passes, float p_fadeout_from, float p_fadeout_to) = 0;
	virtual void environment_set_ssil_quality(EnvironmentSSILQuality p_quality, bool p_half_size, float p_adaptive_target, int p_blur_passes, float p_fadeout_from, float p_fadeout_to) = 0;
	virtual void environment_set_sdfgi_ray_count(EnvironmentSDFGIRayCount p_ray_count) = 0;
	virtual void environment_set_sdfgi_frames_to_converge(EnvironmentSDFGIFramesToConverge p_frames) = 0;
	virtual void environment_set_sdfgi_frames_to_update_light(EnvironmentSDFGIFramesToUpdateLight p_frames) = 0;
	virtual void environment_set_volumetric_fog_volume_size(int p_size, int p_depth) = 0;
	virtual void environment_set_volumetric_fog_filter_active(bool p_active) = 0;
	virtual Ref<Image> environment_bake_panorama(RID p_environment, bool p_bake_irradiance, const Vector2i &p_size) = 0;
	virtual void screen_space_roughness_limiter_set_active(bool p_enable, float p_amount, float p_limit) = 0;
	virtual void sub_surface_scattering_set_quality(SubSurfaceScatteringQuality p_quality) = 0;
	virtual void sub_surface_scattering_set_scale(float p_scale, float p_depth_scale) = 0;

	// Camera attributes.
	virtual RID camera_attributes_create() = 0;
	virtual void camera_attributes_set_dof_blur_quality(DOFBlurQuality p_quality, bool p_use_jitter) = 0;
	virtual void camera_attributes_set_dof_blur_bokeh_shape(DOFBokehShape p_shape) = 0;
	virtual void camera_attributes_set_dof_blur(RID p_camera_attributes, bool p_far_enable, float p_far_distance, float p_far_transition, bool p_near_enable, float p_near_distance, float p_near_transition, float p_amount) = 0;
	virtual void camera_attributes_set_exposure(RID p_camera_attributes, float p_multiplier, float p_normalization) = 0;
	virtual void camera_attributes_set_auto_exposure(RID p_camera_attributes, bool p_enable, float p_min_sensitivity, float p_max_sensitivity, float p_speed, float p_scale) = 0;

	// Scenarios.
	virtual RID scenario_create() = 0;
	virtual void scenario_set_environment(RID p_scenario, RID p_environment) = 0;
	virtual void scenario_set_fallback_environment(RID p_scenario, RID p_environment) = 0;
	virtual void scenario_set_camera_attributes(RID p_scenario, RID p_effects) = 0;
	virtual void scenario_set_compositor(RID p_scenario, RID p_compositor) = 0;

	// Instances.
	virtual RID instance_create() = 0;
	virtual void instance_set_base(RID p_instance, RID p_base) = 0;
	virtual void instance_set_scenario(RID p_instance, RID p_scenario) = 0;
	virtual void instance_set_layer_mask(RID p_instance, uint32_t p_mask) = 0;
	virtual void instance_set_pivot_data(RID p_instance, float p_sorting_offset, bool p_use_aabb_center) = 0;
	virtual void instance_set_transform(RID p_instance, const Transform3D &p_transform) = 0;
	virtual void instance_attach_object_instance_id(RID p_instance, ObjectID p_id) = 0;
	virtual void instance_set_blend_shape_weight(RID p_instance, int p_shape, float p_weight) = 0;
	virtual void instance_set_surface_override_material(RID p_instance, int p_surface, RID p_material) = 0;
	virtual void instance_set_visible(RID p_instance, bool p_visible) = 0;
	virtual void instance_geometry_set_transparency(RID p_instance, float p_transparency) = 0;
	virtual void instance_teleport(RID p_instance) = 0;
	virtual void instance_set_custom_aabb(RID p_instance, const AABB &p_aabb) = 0;
	virtual void instance_attach_skeleton(RID p_instance, RID p_skeleton) = 0;
	virtual void instance_set_extra_visibility_margin(RID p_instance, float p_margin) = 0;
	virtual void instance_set_visibility_parent(RID p_instance, RID p_parent) = 0;
	virtual void instance_set_ignore_culling(RID p_instance, bool p_enabled) = 0;
	virtual void instance_geometry_set_flag(RID p_instance, InstanceFlags p_flag, bool p_enabled) = 0;
	virtual void instance_geometry_set_cast_shadows_setting(RID p_instance, ShadowCastingSetting p_shadow_casting_setting) = 0;
	virtual void instance_geometry_set_material_override(RID p_instance, RID p_material) = 0;
	virtual void instance_geometry_set_material_overlay(RID p_instance, RID p_material) = 0;
	virtual void instance_geometry_set_visibility_range(RID p_instance, float p_min, float p_max, float p_min_margin, float p_max_margin, VisibilityRangeFadeMode p_fade_mode) = 0;
	virtual void instance_geometry_set_lightmap(RID p_instance, RID p_lightmap, const Rect2 &p_lightmap_uv_scale, int p_lightmap_slice) = 0;
	virtual void instance_geometry_set_lod_bias(RID p_instance, float p_lod_bias) = 0;
	virtual void instance_geometry_set_shader_parameter(RID p_instance, const StringName &p_parameter, const Variant &p_value) = 0;
	virtual Variant instance_geometry_get_shader_parameter(RID p_instance, const StringName &p_parameter) const = 0;
	virtual Variant instance_geometry_get_shader_parameter_default_value(RID p_instance, const StringName &p_parameter) const = 0;

	// UV2 baking.
	virtual TypedArray<Image> bake_render_uv2(RID p_base, const TypedArray<RID> &p_material_overrides, const Vector2i &p_image_size) = 0;

	// None.
	virtual RID canvas_create() = 0;
	virtual void canvas_set_item_mirroring(RID p_canvas, RID p_item, const Vector2 &p_mirroring) = 0;
	virtual void canvas_set_item_repeat(RID p_item, const Vector2 &p_repeat_size, int p_repeat_times) = 0;
	virtual void canvas_set_modulate(RID p_canvas, const Color &p_color) = 0;
	virtual void canvas_set_disable_scale(bool p_disable) = 0;
	virtual RID canvas_texture_create() = 0;
	virtual void canvas_texture_set_channel(RID p_canvas_texture, CanvasTextureChannel p_channel, RID p_texture) = 0;
	virtual void canvas_texture_set_shading_parameters(RID p_canvas_texture, const Color &p_base_color, float p_shininess) = 0;
	virtual void canvas_texture_set_texture_filter(RID p_canvas_texture, CanvasItemTextureFilter p_filter) = 0;
	virtual void canvas_texture_set_texture_repeat(RID p_canvas_texture, CanvasItemTextureRepeat p_repeat) = 0;

	// Canvas items.
	virtual RID canvas_item_create() = 0;
	virtual void canvas_item_set_parent(RID p_item, RID p_parent) = 0;
	virtual void canvas_item_set_default_texture_filter(RID p_item, CanvasItemTextureFilter p_filter) = 0;
	virtual void canvas_item_set_default_texture_repeat(RID p_item, CanvasItemTextureRepeat p_repeat) = 0;
	virtual void canvas_item_set_visible(RID p_item, bool p_visible) = 0;
	virtual void canvas_item_set_light_mask(RID p_item, int p_mask) = 0;
	virtual void canvas_item_set_visibility_layer(RID p_item, uint32_t p_visibility_layer) = 0;
	virtual void canvas_item_set_transform(RID p_item, const Transform2D &p_transform) = 0;
	virtual void canvas_item_set_clip(RID p_item, bool p_clip) = 0;
	virtual void canvas_item_set_distance_field_mode(RID p_item, bool p_enabled) = 0;
	virtual void canvas_item_set_custom_rect(RID p_item, bool p_use_custom_rect, const Rect2 &p_rect = Rect2()) = 0;
	virtual void canvas_item_set_modulate(RID p_item, const Color &p_color) = 0;
	virtual void canvas_item_set_self_modulate(RID p_item, const Color &p_color) = 0;
	virtual void canvas_item_set_draw_behind_parent(RID p_item, bool p_enabled) = 0;
	virtual void canvas_item_set_interpolated(RID p_item, bool p_interpolated) = 0;
	virtual void canvas_item_reset_physics_interpolation(RID p_item) = 0;
	virtual void canvas_item_transform_physics_interpolation(RID p_item, const Transform2D &p_transform) = 0;
	virtual void canvas_item_add_line(RID p_item, const Vector2 &p_from, const Vector2 &p_to, const Color &p_color, float p_width = -1.0, bool p_antialiased = false) = 0;
	virtual void canvas_item_add_polyline(RID p_item, const PackedVector2Array &p_points, const PackedColorArray &p_colors, float p_width = -1.0, bool p_antialiased = false) = 0;
	virtual void canvas_item_add_multiline(RID p_item, const PackedVector2Array &p_points, const PackedColorArray &p_colors, float p_width = -1.0, bool p_antialiased = false) = 0;
	virtual void canvas_item_add_rect(RID p_item, const Rect2 &p_rect, const Color &p_color, bool p_antialiased = false) = 0;
	virtual void canvas_item_add_circle(RID p_item, const Vector2 &p_pos, float p_radius, const Color &p_color, bool p_antialiased = false) = 0;
	virtual void canvas_item_add_ellipse(RID p_item, const Vector2 &p_pos, float p_major, float p_minor, const Color &p_color, bool p_antialiased = false) = 0;
	virtual void canvas_item_add_texture_rect(RID p_item, const Rect2 &p_rect, RID p_texture, bool p_tile = false, const Color &p_modulate = Color(1, 1, 1, 1), bool p_transpose = false) = 0;
	virtual void canvas_item_add_msdf_texture_rect_region(RID p_item, const Rect2 &p_rect, RID p_texture, const Rect2 &p_src_rect, const Color &p_modulate = Color(1, 1, 1, 1), int p_outline_size = 0, float p_px_range = 1.0, float p_scale = 1.0) = 0;
	virtual void canvas_item_add_lcd_texture_rect_region(RID p_item, const Rect2 &p_rect, RID p_texture, const Rect2 &p_src_rect, const Color &p_modulate) = 0;
	virtual void canvas_item_add_texture_rect_region(RID p_item, const Rect2 &p_rect, RID p_texture, const Rect2 &p_src_rect, const Color &p_modulate = Color(1, 1, 1, 1), bool p_transpose = false, bool p_clip_uv = true) = 0;
	virtual void canvas_item_add_nine_patch(RID p_item, const Rect2 &p_rect, const Rect2 &p_source, RID p_texture, const Vector2 &p_topleft, const Vector2 &p_bottomright, NinePatchAxisMode p_x_axis_mode = NINE_PATCH_STRETCH, NinePatchAxisMode p_y_axis_mode = NINE_PATCH_STRETCH, bool p_draw_center = true, const Color &p_modulate = Color(1, 1, 1, 1)) = 0;
	virtual void canvas_item_add_primitive(RID p_item, const PackedVector2Array &p_points, const PackedColorArray &p_colors, const PackedVector2Array &p_uvs, RID p_texture) = 0;
	virtual void canvas_item_add_polygon(RID p_item, const PackedVector2Array &p_points, const PackedColorArray &p_colors, const PackedVector2Array &p_uvs = PackedVector2Array(), RID p_texture = RID()) = 0;
	virtual void canvas_item_add_triangle_array(RID p_item, const PackedInt32Array &p_indices, const PackedVector2Array &p_points, const PackedColorArray &p_colors, const PackedVector2Array &p_uvs = PackedVector2Array(), const PackedInt32Array &p_bones = PackedInt32Array(), const PackedFloat32Array &p_weights = PackedFloat32Array(), RID p_texture = RID(), int p_count = -1) = 0;
	virtual void canvas_item_add_mesh(RID p_item, RID p_mesh, const Transform2D &p_transform = Transform2D(), const Color &p_modulate = Color(1, 1, 1, 1), RID p_texture = RID()) = 0;
	virtual void canvas_item_add_multimesh(RID p_item, RID p_mesh, RID p_texture = RID()) = 0;
	virtual void canvas_item_add_particles(RID p_item, RID p_particles, RID p_texture) = 0;
	virtual void canvas_item_add_set_transform(RID p_item, const Transform2D &p_transform) = 0;
	virtual void canvas_item_add_clip_ignore(RID p_item, bool p_ignore) = 0;
	virtual void canvas_item_add_animation_slice(RID p_item, double p_animation_length, double p_slice_begin, double p_slice_end, double p_offset = 0.0) = 0;
	virtual void canvas_item_set_sort_children_by_y(RID p_item, bool p_enabled) = 0;
	virtual void canvas_item_set_z_index(RID p_item, int p_z_index) = 0;
	virtual void canvas_item_set_z_as_relative_to_parent(RID p_item, bool p_enabled) = 0;
	virtual void canvas_item_set_copy_to_backbuffer(RID p_item, bool p_enabled, const Rect2 &p_rect) = 0;
	virtual void canvas_item_attach_skeleton(RID p_item, RID p_skeleton) = 0;
	virtual void canvas_item_clear(RID p_item) = 0;
	virtual void canvas_item_set_draw_index(RID p_item, int p_index) = 0;
	virtual void canvas_item_set_material(RID p_item, RID p_material) = 0;
	virtual void canvas_item_set_use_parent_material(RID p_item, bool p_enabled) = 0;
	virtual void canvas_item_set_instance_shader_parameter(RID p_instance, const StringName &p_parameter, const Variant &p_value) = 0;
	virtual Variant canvas_item_get_instance_shader_parameter(RID p_instance, const StringName &p_parameter) const = 0;
	virtual Variant canvas_item_get_instance_shader_parameter_default_value(RID p_instance, const StringName &p_parameter) const = 0;
	virtual void canvas_item_set_visibility_notifier(RID p_item, bool p_enable, const Rect2 &p_area, const Callable &p_enter_callable, const Callable &p_exit_callable) = 0;
	virtual void canvas_item_set_canvas_group_mode(RID p_item, CanvasGroupMode p_mode, float p_clear_margin = 5.0, bool p_fit_empty = false, float p_fit_margin = 0.0, bool p_blur_mipmaps = false) = 0;

	// 2D lights.
	virtual RID canvas_light_create() = 0;
	virtual void canvas_light_attach_to_canvas(RID p_light, RID p_canvas) = 0;
	virtual void canvas_light_set_enabled(RID p_light, bool p_enabled) = 0;
	virtual void canvas_light_set_texture_scale(RID p_light, float p_scale) = 0;
	virtual void canvas_light_set_transform(RID p_light, const Transform2D &p_transform) = 0;
	virtual void canvas_light_set_texture(RID p_light, RID p_texture) = 0;
	virtual void canvas_light_set_texture_offset(RID p_light, const Vector2 &p_offset) = 0;
	virtual void canvas_light_set_color(RID p_light, const Color &p_color) = 0;
	virtual void canvas_light_set_height(RID p_light, float p_height) = 0;
	virtual void canvas_light_set_energy(RID p_light, float p_energy) = 0;
	virtual void canvas_light_set_z_range(RID p_light, int p_min_z, int p_max_z) = 0;
	virtual void canvas_light_set_layer_range(RID p_light, int p_min_layer, int p_max_layer) = 0;
	virtual void canvas_light_set_item_cull_mask(RID p_light, int p_mask) = 0;
	virtual void canvas_light_set_item_shadow_cull_mask(RID p_light, int p_mask) = 0;
	virtual void canvas_light_set_mode(RID p_light, CanvasLightMode p_mode) = 0;
	virtual void canvas_light_set_shadow_enabled(RID p_light, bool p_enabled) = 0;
	virtual void canvas_light_set_shadow_filter(RID p_light, CanvasLightShadowFilter p_filter) = 0;
	virtual void canvas_light_set_shadow_color(RID p_light, const Color &p_color) = 0;
	virtual void canvas_light_set_shadow_smooth(RID p_light, float p_smooth) = 0;
	virtual void canvas_light_set_blend_mode(RID p_light, CanvasLightBlendMode p_mode) = 0;
	virtual void canvas_light_set_interpolated(RID p_light, bool p_interpolated) = 0;
	virtual void canvas_light_reset_physics_interpolation(RID p_light) = 0;
	virtual void canvas_light_transform_physics_interpolation(RID p_light, const Transform2D &p_transform) = 0;

	// Light occluders (10 methods), occluder polygons (3 methods) and the shadow texture size.
	virtual RID canvas_light_occluder_create() = 0;
	virtual void canvas_light_occluder_attach_to_canvas(RID p_occluder, RID p_canvas) = 0;
	virtual void canvas_light_occluder_set_enabled(RID p_occluder, bool p_enabled) = 0;
	virtual void canvas_light_occluder_set_polygon(RID p_occluder, RID p_polygon) = 0;
	virtual void canvas_light_occluder_set_as_sdf_collision(RID p_occluder, bool p_enable) = 0;
	virtual void canvas_light_occluder_set_transform(RID p_occluder, const Transform2D &p_transform) = 0;
	virtual void canvas_light_occluder_set_light_mask(RID p_occluder, int p_mask) = 0;
	virtual void canvas_light_occluder_set_interpolated(RID p_occluder, bool p_interpolated) = 0;
	virtual void canvas_light_occluder_reset_physics_interpolation(RID p_occluder) = 0;
	virtual void canvas_light_occluder_transform_physics_interpolation(RID p_occluder, const Transform2D &p_transform) = 0;
	virtual RID canvas_occluder_polygon_create() = 0;
	virtual void canvas_occluder_polygon_set_shape(RID p_occluder_polygon, const PackedVector2Array &p_shape, bool p_closed) = 0;
	virtual void canvas_occluder_polygon_set_cull_mode(RID p_occluder_polygon, CanvasOccluderPolygonCullMode p_mode) = 0;
	virtual void canvas_set_shadow_texture_size(int p_size) = 0;

	// Global shader parameters.
	virtual void global_shader_parameter_add(const StringName &p_name, GlobalShaderParameterType p_type, const Variant &p_default_value) = 0;
	virtual void global_shader_parameter_remove(const StringName &p_name) = 0;
	virtual void global_shader_parameter_set(const StringName &p_name, const Variant &p_value) = 0;
	virtual void global_shader_parameter_set_override(const StringName &p_name, const Variant &p_value) = 0;
	virtual Variant global_shader_parameter_get(const StringName &p_name) const = 0;
	virtual GlobalShaderParameterType global_shader_parameter_get_type(const StringName &p_name) const = 0;

	// Miscellaneous.
	virtual void free_rid(RID p_rid) = 0;
	virtual void request_frame_drawn_callback(const Callable &p_callable) = 0;
	virtual bool has_changed() const = 0;
	virtual uint64_t get_rendering_info(RenderingInfo p_info) = 0;
	virtual String get_video_adapter_name() const = 0;
	virtual String get_video_adapter_vendor() const = 0;
	virtual RenderingDeviceCommons::DeviceType get_video_adapter_type() const = 0;
	virtual String get_video_adapter_api_version() const = 0;
	virtual RID get_test_cube() = 0;
	virtual void set_boot_image_with_stretch(const Ref<Image> &p_image, const Color &p_color, SplashStretchMode p_stretch_mode, bool p_use_filter = true) = 0;
	virtual Color get_default_clear_color() = 0;
	virtual void set_default_clear_color(const Color &p_color) = 0;
	virtual bool has_os_feature(const String &p_feature) const = 0;
	virtual void set_debug_generate_wireframes(bool p_generate) = 0;
	virtual double get_frame_setup_time_cpu() const = 0;

	// Frame drawing, devices, the render thread and features.
	virtual bool is_on_render_thread() = 0;
	virtual void call_on_render_thread(const Callable &p_callable) = 0;
	virtual bool has_feature(Features p_feature) const = 0;
	RenderingServer();
	virtual ~RenderingServer();
};

VARIANT_BITFIELD_CAST(RenderingServer::ArrayFormat);
VARIANT_ENUM_CAST(RenderingServer::ArrayType);
VARIANT_ENUM_CAST(RenderingServer::ArrayCustomFormat);
VARIANT_ENUM_CAST(RenderingServer::PrimitiveType);
VARIANT_ENUM_CAST(RenderingServer::BlendShapeMode);
VARIANT_ENUM_CAST(RenderingServer::TextureType);
VARIANT_ENUM_CAST(RenderingServer::TextureLayeredType);
VARIANT_ENUM_CAST(RenderingServer::CubeMapLayer);
VARIANT_ENUM_CAST(RenderingServer::ShaderMode);
VARIANT_ENUM_CAST(RenderingServer::MultimeshTransformFormat);
VARIANT_ENUM_CAST(RenderingServer::MultimeshPhysicsInterpolationQuality);
VARIANT_ENUM_CAST(RenderingServer::LightProjectorFilter);
VARIANT_ENUM_CAST(RenderingServer::LightType);
VARIANT_ENUM_CAST(RenderingServer::LightParam);
VARIANT_ENUM_CAST(RenderingServer::LightBakeMode);
VARIANT_ENUM_CAST(RenderingServer::LightOmniShadowMode);
VARIANT_ENUM_CAST(RenderingServer::LightDirectionalShadowMode);
VARIANT_ENUM_CAST(RenderingServer::LightDirectionalSkyMode);
VARIANT_ENUM_CAST(RenderingServer::ShadowQuality);
VARIANT_ENUM_CAST(RenderingServer::ShadowmaskMode);
VARIANT_ENUM_CAST(RenderingServer::TextureDetectRoughnessChannel);
VARIANT_ENUM_CAST(RenderingServer::ReflectionProbeUpdateMode);
VARIANT_ENUM_CAST(RenderingServer::ReflectionProbeAmbientMode);
VARIANT_ENUM_CAST(RenderingServer::DecalTexture);
VARIANT_ENUM_CAST(RenderingServer::DecalFilter);
VARIANT_ENUM_CAST(RenderingServer::VoxelGIQuality);
VARIANT_ENUM_CAST(RenderingServer::ParticlesMode);
VARIANT_ENUM_CAST(RenderingServer::ParticlesTransformAlign);
VARIANT_ENUM_CAST(RenderingServer::ParticlesDrawOrder);
VARIANT_ENUM_CAST(RenderingServer::ParticlesCollisionType);
VARIANT_ENUM_CAST(RenderingServer::ParticlesCollisionHeightfieldResolution);
VARIANT_ENUM_CAST(RenderingServer::FogVolumeShape);
VARIANT_ENUM_CAST(RenderingServer::ViewportScaling3DMode);
VARIANT_ENUM_CAST(RenderingServer::ViewportUpdateMode);
VARIANT_ENUM_CAST(RenderingServer::ViewportClearMode);
VARIANT_ENUM_CAST(RenderingServer::ViewportEnvironmentMode);
VARIANT_ENUM_CAST(RenderingServer::ViewportSDFOversize);
VARIANT_ENUM_CAST(RenderingServer::ViewportSDFScale);
VARIANT_ENUM_CAST(RenderingServer::ViewportMSAA);
VARIANT_ENUM_CAST(RenderingServer::ViewportAnisotropicFiltering);
VARIANT_ENUM_CAST(RenderingServer::ViewportScreenSpaceAA);
VARIANT_ENUM_CAST(RenderingServer::ViewportOcclusionCullingBuildQuality);
VARIANT_ENUM_CAST(RenderingServer::ViewportRenderInfo);
VARIANT_ENUM_CAST(RenderingServer::ViewportRenderInfoType);
VARIANT_ENUM_CAST(RenderingServer::ViewportDebugDraw);
VARIANT_ENUM_CAST(RenderingServer::ViewportVRSMode);
VARIANT_ENUM_CAST(RenderingServer::ViewportVRSUpdateMode);
VARIANT_ENUM_CAST(RenderingServer::SkyMode);
VARIANT_ENUM_CAST(RenderingServer::CompositorEffectFlags);
VARIANT_ENUM_CAST(RenderingServer::CompositorEffectCallbackType);
VARIANT_ENUM_CAST(RenderingServer::EnvironmentBG);
VARIANT_ENUM_CAST(RenderingServer::EnvironmentAmbientSource);
VARIANT_ENUM_CAST(RenderingServer::EnvironmentReflectionSource);
VARIANT_ENUM_CAST(RenderingServer::EnvironmentGlowBlendMode);
VARIANT_ENUM_CAST(RenderingServer::EnvironmentFogMode);
VARIANT_ENUM_CAST(RenderingServer::EnvironmentToneMapper);
VARIANT_ENUM_CAST(RenderingServer::EnvironmentSSRRoughnessQuality);
VARIANT_ENUM_CAST(RenderingServer::EnvironmentSSAOQuality);
VARIANT_ENUM_CAST(RenderingServer::EnvironmentSSILQuality);
VARIANT_ENUM_CAST(RenderingServer::EnvironmentSDFGIYScale);
VARIANT_ENUM_CAST(RenderingServer::EnvironmentSDFGIRayCount);
VARIANT_ENUM_CAST(RenderingServer::EnvironmentSDFGIFramesToConverge);
VARIANT_ENUM_CAST(RenderingServer::EnvironmentSDFGIFramesToUpdateLight);
VARIANT_ENUM_CAST(RenderingServer::SubSurfaceScatteringQuality);
VARIANT_ENUM_CAST(RenderingServer::DOFBokehShape);
VARIANT_ENUM_CAST(RenderingServer::DOFBlurQuality);
VARIANT_ENUM_CAST(RenderingServer::InstanceType);
VARIANT_ENUM_CAST(RenderingServer::InstanceFlags);
VARIANT_ENUM_CAST(RenderingServer::ShadowCastingSetting);
VARIANT_ENUM_CAST(RenderingServer::VisibilityRangeFadeMode);
VARIANT_ENUM_CAST(RenderingServer::BakeChannels);
VARIANT_ENUM_CAST(RenderingServer::CanvasTextureChannel);
VARIANT_ENUM_CAST(RenderingServer::NinePatchAxisMode);
VARIANT_ENUM_CAST(RenderingServer::CanvasItemTextureFilter);
VARIANT_ENUM_CAST(RenderingServer::CanvasItemTextureRepeat);
VARIANT_ENUM_CAST(RenderingServer::CanvasGroupMode);
VARIANT_ENUM_CAST(RenderingServer::CanvasLightMode);
VARIANT_ENUM_CAST(RenderingServer::CanvasLightBlendMode);
VARIANT_ENUM_CAST(RenderingServer::CanvasLightShadowFilter);
VARIANT_ENUM_CAST(RenderingServer::CanvasOccluderPolygonCullMode);
VARIANT_ENUM_CAST(RenderingServer::GlobalShaderParameterType);
VARIANT_ENUM_CAST(RenderingServer::RenderingInfo);
VARIANT_ENUM_CAST(RenderingServer::PipelineSource);
VARIANT_ENUM_CAST(RenderingServer::SplashStretchMode);
VARIANT_ENUM_CAST(RenderingServer::Features);

template <>
struct GetTypeInfo<RenderingServer::ConvexPlanes> : GetTypeInfo<TypedArray<Plane>> {};
template <>
struct GetTypeInfo<const RenderingServer::ConvexPlanes &> : GetTypeInfo<TypedArray<Plane>> {};

template <>
struct VariantCaster<RenderingServer::ConvexPlanes> {
	static _FORCE_INLINE_ RenderingServer::ConvexPlanes cast(const Variant &p_variant) {
		return RenderingServer::ConvexPlanes{ p_variant.operator Array() };
	}
};

template <>
struct PtrToArg<RenderingServer::ConvexPlanes> {
	_FORCE_INLINE_ static RenderingServer::ConvexPlanes convert(const void *p_ptr) {
		return RenderingServer::ConvexPlanes{ *reinterpret_cast<const Array *>(p_ptr) };
	}
	typedef Array EncodeT;
	_FORCE_INLINE_ static void encode(const RenderingServer::ConvexPlanes &p_val, void *p_ptr) {
		*reinterpret_cast<Array *>(p_ptr) = p_val.planes;
	}
};

// Short name used by the renderers.
typedef RenderingServer RS;
