#pragma once

// Meshes: the surface vocabulary every mesh shares, the array mesh whose
// surfaces live in the rendering server, and the surface-less placeholder.

#include "core/io/resource.h"
#include "core/math/face3.h"
#include "core/math/triangle_mesh.h"
#include "core/variant/typed_array.h"
#include "scene/resources/material.h"
#include "servers/rendering_server.h"

// Parameters of an approximate convex decomposition, handed to the
// decomposition library the engine was built with.
class MeshConvexDecompositionSettings : public RefCounted {
	GDCLASS(MeshConvexDecompositionSettings, RefCounted);

public:
	enum Mode : int {
		CONVEX_DECOMPOSITION_MODE_VOXEL = 0,
		CONVEX_DECOMPOSITION_MODE_TETRAHEDRON = 1,
	};

private:
	Mode mode = CONVEX_DECOMPOSITION_MODE_VOXEL;
	float max_concavity = 1.0f;
	float symmetry_planes_clipping_bias = 0.05f;
	float revolution_axes_clipping_bias = 0.05f;
	float min_volume_per_convex_hull = 0.0001f;
	uint32_t resolution = 10000;
	uint32_t max_num_vertices_per_convex_hull = 32;
	uint32_t plane_downsampling = 4;
	uint32_t convex_hull_downsampling = 4;
	bool normalize_mesh = false;
	bool convex_hull_approximation = true;
	uint32_t max_convex_hulls = 1;
	bool project_hull_vertices = true;

protected:
	static void _bind_methods();

public:
	// Setters clamp to the stored ranges.
	void set_max_concavity(float p_max_concavity);
	float get_max_concavity() const { return max_concavity; }
	void set_symmetry_planes_clipping_bias(float p_bias);
	float get_symmetry_planes_clipping_bias() const { return symmetry_planes_clipping_bias; }
	void set_revolution_axes_clipping_bias(float p_bias);
	float get_revolution_axes_clipping_bias() const { return revolution_axes_clipping_bias; }
	void set_min_volume_per_convex_hull(float p_volume);
	float get_min_volume_per_convex_hull() const { return min_volume_per_convex_hull; }
	void set_resolution(uint32_t p_resolution);
	uint32_t get_resolution() const { return resolution; }
	void set_max_num_vertices_per_convex_hull(uint32_t p_count);
	uint32_t get_max_num_vertices_per_convex_hull() const { return max_num_vertices_per_convex_hull; }
	void set_plane_downsampling(uint32_t p_downsampling);
	uint32_t get_plane_downsampling() const { return plane_downsampling; }
	void set_convex_hull_downsampling(uint32_t p_downsampling);
	uint32_t get_convex_hull_downsampling() const { return convex_hull_downsampling; }
	void set_normalize_mesh(bool p_normalize) { normalize_mesh = p_normalize; }
	bool get_normalize_mesh() const { return normalize_mesh; }
	void set_mode(Mode p_mode) { mode = p_mode; }
	Mode get_mode() const { return mode; }
	void set_convex_hull_approximation(bool p_approximation) { convex_hull_approximation = p_approximation; }
	bool get_convex_hull_approximation() const { return convex_hull_approximation; }
	void set_max_convex_hulls(uint32_t p_count);
	uint32_t get_max_convex_hulls() const { return max_convex_hulls; }
	void set_project_hull_vertices(bool p_project) { project_hull_vertices = p_project; }
	bool get_project_hull_vertices() const { return project_hull_vertices; }
};

VARIANT_ENUM_CAST(MeshConvexDecompositionSettings::Mode);

class Mesh : public Resource {
	GDCLASS(Mesh, Resource);

	// Caches filled by read-only operations; dropped by clear_cache().
	mutable Ref<TriangleMesh> triangle_mesh;
	mutable Vector<Ref<TriangleMesh>> surface_triangle_meshes;
	mutable Vector<Vector3> debug_lines;
	Size2i lightmap_size_hint;

public:
	enum PrimitiveType : int {
		PRIMITIVE_POINTS = RS::PRIMITIVE_POINTS,
		PRIMITIVE_LINES = RS::PRIMITIVE_LINES,
		PRIMITIVE_LINE_STRIP = RS::PRIMITIVE_LINE_STRIP,
		PRIMITIVE_TRIANGLES = RS::PRIMITIVE_TRIANGLES,
		PRIMITIVE_TRIANGLE_STRIP = RS::PRIMITIVE_TRIANGLE_STRIP,
		PRIMITIVE_MAX = RS::PRIMITIVE_MAX,
	};

	enum ArrayType : int {
		ARRAY_VERTEX = RS::ARRAY_VERTEX,
		ARRAY_NORMAL = RS::ARRAY_NORMAL,
		ARRAY_TANGENT = RS::ARRAY_TANGENT,
		ARRAY_COLOR = RS::ARRAY_COLOR,
		ARRAY_TEX_UV = RS::ARRAY_TEX_UV,
		ARRAY_TEX_UV2 = RS::ARRAY_TEX_UV2,
		ARRAY_CUSTOM0 = RS::ARRAY_CUSTOM0,
		ARRAY_CUSTOM1 = RS::ARRAY_CUSTOM1,
		ARRAY_CUSTOM2 = RS::ARRAY_CUSTOM2,
		ARRAY_CUSTOM3 = RS::ARRAY_CUSTOM3,
		ARRAY_BONES = RS::ARRAY_BONES,
		ARRAY_WEIGHTS = RS::ARRAY_WEIGHTS,
		ARRAY_INDEX = RS::ARRAY_INDEX,
		ARRAY_MAX = RS::ARRAY_MAX,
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
		ARRAY_FORMAT_VERTEX = RS::ARRAY_FORMAT_VERTEX,
		ARRAY_FORMAT_NORMAL = RS::ARRAY_FORMAT_NORMAL,
		ARRAY_FORMAT_TANGENT = RS::ARRAY_FORMAT_TANGENT,
		ARRAY_FORMAT_COLOR = RS::ARRAY_FORMAT_COLOR,
		ARRAY_FORMAT_TEX_UV = RS::ARRAY_FORMAT_TEX_UV,
		ARRAY_FORMAT_TEX_UV2 = RS::ARRAY_FORMAT_TEX_UV2,
		ARRAY_FORMAT_CUSTOM0 = RS::ARRAY_FORMAT_CUSTOM0,
		ARRAY_FORMAT_CUSTOM1 = RS::ARRAY_FORMAT_CUSTOM1,
		ARRAY_FORMAT_CUSTOM2 = RS::ARRAY_FORMAT_CUSTOM2,
		ARRAY_FORMAT_CUSTOM3 = RS::ARRAY_FORMAT_CUSTOM3,
		ARRAY_FORMAT_BONES = RS::ARRAY_FORMAT_BONES,
		ARRAY_FORMAT_WEIGHTS = RS::ARRAY_FORMAT_WEIGHTS,
		ARRAY_FORMAT_INDEX = RS::ARRAY_FORMAT_INDEX,

		ARRAY_FORMAT_BLEND_SHAPE_MASK = RS::ARRAY_FORMAT_BLEND_SHAPE_MASK,

		ARRAY_FORMAT_CUSTOM_BASE = RS::ARRAY_FORMAT_CUSTOM_BASE,
		ARRAY_FORMAT_CUSTOM_BITS = RS::ARRAY_FORMAT_CUSTOM_BITS,
		ARRAY_FORMAT_CUSTOM0_SHIFT = RS::ARRAY_FORMAT_CUSTOM0_SHIFT,
		ARRAY_FORMAT_CUSTOM1_SHIFT = RS::ARRAY_FORMAT_CUSTOM1_SHIFT,
		ARRAY_FORMAT_CUSTOM2_SHIFT = RS::ARRAY_FORMAT_CUSTOM2_SHIFT,
		ARRAY_FORMAT_CUSTOM3_SHIFT = RS::ARRAY_FORMAT_CUSTOM3_SHIFT,
		ARRAY_FORMAT_CUSTOM_MASK = RS::ARRAY_FORMAT_CUSTOM_MASK,

		ARRAY_COMPRESS_FLAGS_BASE = RS::ARRAY_COMPRESS_FLAGS_BASE,
		ARRAY_FLAG_USE_2D_VERTICES = RS::ARRAY_FLAG_USE_2D_VERTICES,
		ARRAY_FLAG_USE_DYNAMIC_UPDATE = RS::ARRAY_FLAG_USE_DYNAMIC_UPDATE,
		ARRAY_FLAG_USE_8_BONE_WEIGHTS = RS::ARRAY_FLAG_USE_8_BONE_WEIGHTS,
		ARRAY_FLAG_USES_EMPTY_VERTEX_ARRAY = RS::ARRAY_FLAG_USES_EMPTY_VERTEX_ARRAY,
		ARRAY_FLAG_COMPRESS_ATTRIBUTES = RS::ARRAY_FLAG_COMPRESS_ATTRIBUTES,
	};

	enum BlendShapeMode : int {
		BLEND_SHAPE_MODE_NORMALIZED = RS::BLEND_SHAPE_MODE_NORMALIZED,
		BLEND_SHAPE_MODE_RELATIVE = RS::BLEND_SHAPE_MODE_RELATIVE,
	};

	// Installed by the convex decomposition module: vertices (three floats
	// each), triangle indices (three each), the settings and optionally the
	// indices of each hull; gives one point list per hull.
	typedef Vector<Vector<Vector3>> (*ConvexDecompositionFunc)(const float *p_vertices, int p_vertex_count, const uint32_t *p_triangles, int p_triangle_count, const Ref<MeshConvexDecompositionSettings> &p_settings, Vector<Vector<uint32_t>> *r_convex_indices);
	static ConvexDecompositionFunc convex_decomposition_function;

	// The custom channel code of channel p_channel (0 to 3) in a format.
	static ArrayCustomFormat get_custom_format(uint64_t p_format, int p_channel) {
		return ArrayCustomFormat((p_format >> (ARRAY_FORMAT_CUSTOM_BASE + ARRAY_FORMAT_CUSTOM_BITS * p_channel)) & ARRAY_FORMAT_CUSTOM_MASK);
	}

protected:
	static void _bind_methods();

	GDVIRTUAL0RC_REQUIRED(int, _get_surface_count)
	GDVIRTUAL1RC_REQUIRED(int, _surface_get_array_len, int)
	GDVIRTUAL1RC_REQUIRED(int, _surface_get_array_index_len, int)
	GDVIRTUAL1RC_REQUIRED(Array, _surface_get_arrays, int)
	GDVIRTUAL1RC_REQUIRED(TypedArray<Array>, _surface_get_blend_shape_arrays, int)
	GDVIRTUAL1RC_REQUIRED(Dictionary, _surface_get_lods, int)
	GDVIRTUAL1RC_REQUIRED(uint64_t, _surface_get_format, int)
	GDVIRTUAL1RC_REQUIRED(uint32_t, _surface_get_primitive_type, int)
	GDVIRTUAL2_REQUIRED(_surface_set_material, int, Ref<Material>)
	GDVIRTUAL1RC_REQUIRED(Ref<Material>, _surface_get_material, int)
	GDVIRTUAL0RC_REQUIRED(int, _get_blend_shape_count)
	GDVIRTUAL1RC_REQUIRED(StringName, _get_blend_shape_name, int)
	GDVIRTUAL2_REQUIRED(_set_blend_shape_name, int, StringName)
	GDVIRTUAL0RC_REQUIRED(AABB, _get_aabb)

	Vector<Vector3> _get_faces_scriptwrap() const;

public:
	virtual int get_surface_count() const;
	virtual int surface_get_array_len(int p_idx) const;
	virtual int surface_get_array_index_len(int p_idx) const;
	virtual Array surface_get_arrays(int p_surface) const;
	virtual TypedArray<Array> surface_get_blend_shape_arrays(int p_surface) const;
	virtual Dictionary surface_get_lods(int p_surface) const;
	virtual BitField<ArrayFormat> surface_get_format(int p_idx) const;
	virtual PrimitiveType surface_get_primitive_type(int p_idx) const;
	virtual void surface_set_material(int p_idx, const Ref<Material> &p_material);
	virtual Ref<Material> surface_get_material(int p_idx) const;
	virtual int get_blend_shape_count() const;
	virtual StringName get_blend_shape_name(int p_index) const;
	virtual void set_blend_shape_name(int p_index, const StringName &p_name);
	virtual AABB get_aabb() const;
	virtual int get_builtin_bind_pose_count() const { return 0; }
	virtual Transform3D get_builtin_bind_pose(int p_index) const { return Transform3D(); }
	virtual Ref<Resource> create_placeholder() const;

	void set_lightmap_size_hint(const Size2i &p_size) { lightmap_size_hint = p_size; }
	Size2i get_lightmap_size_hint() const { return lightmap_size_hint; }

	// Derived geometry, read through the surface interface only.
	Ref<TriangleMesh> generate_triangle_mesh() const;
	Ref<TriangleMesh> generate_surface_triangle_mesh(int p_surface) const;
	Vector<Face3> get_faces() const;
	Vector<Face3> get_surface_faces(int p_surface) const;
	void generate_debug_mesh_lines(Vector<Vector3> &r_lines) const;
	void generate_debug_mesh_indices(Vector<Vector3> &r_points) const;
	Ref<Mesh> create_outline(float p_margin) const;

	void clear_cache() const;

	Mesh() {}
};

class ArrayMesh : public Mesh {
	GDCLASS(ArrayMesh, Mesh);

	struct Surface {
		uint64_t format = 0;
		int array_length = 0;
		int index_array_length = 0;
		PrimitiveType primitive = PRIMITIVE_MAX;
		String name;
		AABB aabb;
		Ref<Material> material;
		bool is_2d = false;
	};

	Ref<ArrayMesh> shadow_mesh;
	Vector<Surface> surfaces;
	mutable RID mesh;
	AABB aabb;
	BlendShapeMode blend_shape_mode = BLEND_SHAPE_MODE_RELATIVE;
	Vector<StringName> blend_shapes;
	AABB custom_aabb;

	void _create_if_empty() const;
	void _recompute_aabb();
	StringName _unique_blend_shape_name(const StringName &p_name, int p_skip_index) const;
	bool _set_legacy_surface(int p_index, const Dictionary &p_surface);

protected:
	static void _bind_methods();

	bool _set(const StringName &p_name, const Variant &p_value);
	bool _get(const StringName &p_name, Variant &r_ret) const;
	void _get_property_list(List<PropertyInfo> *p_list) const;

	virtual bool _is_generated() const { return false; }

	void _set_blend_shape_names(const PackedStringArray &p_names);
	PackedStringArray _get_blend_shape_names() const;
	void _set_surfaces(const Array &p_surfaces);
	Array _get_surfaces() const;

public:
	void add_surface_from_arrays(PrimitiveType p_primitive, const Array &p_arrays, const TypedArray<Array> &p_blend_shapes = TypedArray<Array>(), const Dictionary &p_lods = Dictionary(), BitField<ArrayFormat> p_flags = 0);
	void add_surface(BitField<ArrayFormat> p_format, PrimitiveType p_primitive, const Vector<uint8_t> &p_vertex_data, const Vector<uint8_t> &p_attribute_data, const Vector<uint8_t> &p_skin_data, int p_vertex_count, const Vector<uint8_t> &p_index_data, int p_index_count, const AABB &p_aabb, const Vector<uint8_t> &p_blend_shape_data = Vector<uint8_t>(), const Vector<AABB> &p_bone_aabbs = Vector<AABB>(), const Vector<RS::SurfaceData::LOD> &p_lods = Vector<RS::SurfaceData::LOD>(), const Vector4 p_uv_scale = Vector4());

	Array surface_get_arrays(int p_surface) const override;
	TypedArray<Array> surface_get_blend_shape_arrays(int p_surface) const override;
	Dictionary surface_get_lods(int p_surface) const override;

	void add_blend_shape(const StringName &p_name);
	int get_blend_shape_count() const override;
	StringName get_blend_shape_name(int p_index) const override;
	void set_blend_shape_name(int p_index, const StringName &p_name) override;
	void clear_blend_shapes();

	void set_blend_shape_mode(BlendShapeMode p_mode);
	BlendShapeMode get_blend_shape_mode() const;

	void surface_update_vertex_region(int p_surface, int p_offset, const Vector<uint8_t> &p_data);
	void surface_update_attribute_region(int p_surface, int p_offset, const Vector<uint8_t> &p_data);
	void surface_update_skin_region(int p_surface, int p_offset, const Vector<uint8_t> &p_data);

	int get_surface_count() const override;
	void surface_remove(int p_surface);
	void clear_surfaces();

	void surface_set_custom_aabb(int p_idx, const AABB &p_aabb);

	int surface_get_array_len(int p_idx) const override;
	int surface_get_array_index_len(int p_idx) const override;
	BitField<ArrayFormat> surface_get_format(int p_idx) const override;
	PrimitiveType surface_get_primitive_type(int p_idx) const override;

	void surface_set_material(int p_idx, const Ref<Material> &p_material) override;
	Ref<Material> surface_get_material(int p_idx) const override;

	int surface_find_by_name(const String &p_name) const;
	void surface_set_name(int p_idx, const String &p_name);
	String surface_get_name(int p_idx) const;

	void set_custom_aabb(const AABB &p_custom);
	AABB get_custom_aabb() const;

	AABB get_aabb() const override;
	RID get_rid() const override;

	void set_shadow_mesh(const Ref<ArrayMesh> &p_mesh);
	Ref<ArrayMesh> get_shadow_mesh() const;

	String get_base_extension() const override { return "mesh"; }
	void reset_state() override;
	void reload_from_file() override;

	ArrayMesh() {}
	~ArrayMesh() override;
};

// Stands in for a mesh whose geometry is not kept: no surfaces, only bounds.
class PlaceholderMesh : public Mesh {
	GDCLASS(PlaceholderMesh, Mesh);

	RID rid;
	AABB aabb;

protected:
	static void _bind_methods();

public:
	int get_surface_count() const override { return 0; }
	int surface_get_array_len(int p_idx) const override { return 0; }
	int surface_get_array_index_len(int p_idx) const override { return 0; }
	Array surface_get_arrays(int p_surface) const override { return Array(); }
	TypedArray<Array> surface_get_blend_shape_arrays(int p_surface) const override { return TypedArray<Array>(); }
	Dictionary surface_get_lods(int p_surface) const override { return Dictionary(); }
	BitField<ArrayFormat> surface_get_format(int p_idx) const override { return 0; }
	PrimitiveType surface_get_primitive_type(int p_idx) const override { return PRIMITIVE_TRIANGLES; }
	void surface_set_material(int p_idx, const Ref<Material> &p_material) override {}
	Ref<Material> surface_get_material(int p_idx) const override { return Ref<Material>(); }
	int get_blend_shape_count() const override { return 0; }
	StringName get_blend_shape_name(int p_index) const override { return StringName(); }
	void set_blend_shape_name(int p_index, const StringName &p_name) override {}
	RID get_rid() const override { return rid; }
	AABB get_aabb() const override { return aabb; }
	void set_aabb(const AABB &p_aabb) { aabb = p_aabb; }

	PlaceholderMesh();
	~PlaceholderMesh() override;
};

VARIANT_ENUM_CAST(Mesh::ArrayType);
VARIANT_BITFIELD_CAST(Mesh::ArrayFormat);
VARIANT_ENUM_CAST(Mesh::ArrayCustomFormat);
VARIANT_ENUM_CAST(Mesh::PrimitiveType);
VARIANT_ENUM_CAST(Mesh::BlendShapeMode);
