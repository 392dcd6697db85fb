#include "scene/resources/mesh.h"

#include "core/object/class_db.h"
#include "core/templates/hash_map.h"

// Surface interface: every concrete mesh overrides these; scripts and
// extensions implement them through the underscore methods.

int Mesh::get_surface_count() const {
	int ret = 0;
	GDVIRTUAL_REQUIRED_CALL(_get_surface_count, ret);
	return ret;
}

int Mesh::surface_get_array_len(int p_idx) const {
	int ret = 0;
	GDVIRTUAL_REQUIRED_CALL(_surface_get_array_len, p_idx, ret);
	return ret;
}

int Mesh::surface_get_array_index_len(int p_idx) const {
	int ret = 0;
	GDVIRTUAL_REQUIRED_CALL(_surface_get_array_index_len, p_idx, ret);
	return ret;
}

Array Mesh::surface_get_arrays(int p_surface) const {
	Array ret;
	GDVIRTUAL_REQUIRED_CALL(_surface_get_arrays, p_surface, ret);
	return ret;
}

TypedArray<Array> Mesh::surface_get_blend_shape_arrays(int p_surface) const {
	TypedArray<Array> ret;
	GDVIRTUAL_REQUIRED_CALL(_surface_get_blend_shape_arrays, p_surface, ret);
	return ret;
}

Dictionary Mesh::surface_get_lods(int p_surface) const {
	Dictionary ret;
	GDVIRTUAL_REQUIRED_CALL(_surface_get_lods, p_surface, ret);
	return ret;
}

BitField<Mesh::ArrayFormat> Mesh::surface_get_format(int p_idx) const {
	uint64_t ret = 0;
	GDVIRTUAL_REQUIRED_CALL(_surface_get_format, p_idx, ret);
	return int64_t(ret);
}

Mesh::PrimitiveType Mesh::surface_get_primitive_type(int p_idx) const {
	uint32_t ret = PRIMITIVE_MAX;
	GDVIRTUAL_REQUIRED_CALL(_surface_get_primitive_type, p_idx, ret);
	return PrimitiveType(ret);
}

void Mesh::surface_set_material(int p_idx, const Ref<Material> &p_material) {
	GDVIRTUAL_REQUIRED_CALL(_surface_set_material, p_idx, p_material);
}

Ref<Material> Mesh::surface_get_material(int p_idx) const {
	Ref<Material> ret;
	GDVIRTUAL_REQUIRED_CALL(_surface_get_material, p_idx, ret);
	return ret;
}

int Mesh::get_blend_shape_count() const {
	int ret = 0;
	GDVIRTUAL_REQUIRED_CALL(_get_blend_shape_count, ret);
	return ret;
}

StringName Mesh::get_blend_shape_name(int p_index) const {
	StringName ret;
	GDVIRTUAL_REQUIRED_CALL(_get_blend_shape_name, p_index, ret);
	return ret;
}

void Mesh::set_blend_shape_name(int p_index, const StringName &p_name) {
	GDVIRTUAL_REQUIRED_CALL(_set_blend_shape_name, p_index, p_name);
}

AABB Mesh::get_aabb() const {
	AABB ret;
	GDVIRTUAL_REQUIRED_CALL(_get_aabb, ret);
	return ret;
}

Ref<Resource> Mesh::create_placeholder() const {
	Ref<PlaceholderMesh> placeholder;
	placeholder.instantiate();
	placeholder->set_aabb(get_aabb());
	return placeholder;
}

void Mesh::clear_cache() const {
	triangle_mesh.unref();
	debug_lines.clear();
	// Per-surface entries would otherwise describe surfaces that moved or went.
	surface_triangle_meshes.clear();
}

// Derived geometry.

namespace {

// Appends the three corners of strip triangle p_j (p_j >= 2) as picked from
// p_at; the winding alternates from one triangle to the next.
template <typename F>
void append_strip_triangle(Vector<Vector3> &r_faces, int p_j, F p_at) {
	r_faces.push_back(p_at(p_j - 2));
	r_faces.push_back(p_at((p_j & 1) ? p_j : p_j - 1));
	r_faces.push_back(p_at((p_j & 1) ? p_j - 1 : p_j));
}

} // namespace

Ref<TriangleMesh> Mesh::generate_triangle_mesh() const {
	if (triangle_mesh.is_valid()) {
		return triangle_mesh;
	}

	const int surface_count = get_surface_count();
	int faces_size = 0;
	for (int i = 0; i < surface_count; i++) {
		const uint64_t format = surface_get_format(i);
		const int len = (format & ARRAY_FORMAT_INDEX) ? surface_get_array_index_len(i) : surface_get_array_len(i);
		const char *counted = (format & ARRAY_FORMAT_INDEX) ? "index" : "vertex";
		int added = 0;
		switch (surface_get_primitive_type(i)) {
			case PRIMITIVE_TRIANGLES: {
				if (len % 3) {
					ERR_PRINT(vformat("Ignoring surface %d, incorrect %s count: %d (for PRIMITIVE_TRIANGLES).", i, counted, len));
					continue;
				}
				added = len;
			} break;
			case PRIMITIVE_TRIANGLE_STRIP: {
				if (len != 0 && len < 3) {
					ERR_PRINT(vformat("Ignoring surface %d, incorrect %s count: %d (for PRIMITIVE_TRIANGLE_STRIP).", i, counted, len));
					continue;
				}
				added = len == 0 ? 0 : (len - 2) * 3;
			} break;
			default:
				break;
		}
		if (!(format & ARRAY_FLAG_USES_EMPTY_VERTEX_ARRAY)) {
			faces_size += added;
		}
	}

	if (faces_size == 0) {
		return triangle_mesh;
	}

	Vector<Vector3> faces;
	for (int i = 0; i < surface_count; i++) {
		const PrimitiveType primitive = surface_get_primitive_type(i);
		if (primitive != PRIMITIVE_TRIANGLES && primitive != PRIMITIVE_TRIANGLE_STRIP) {
			continue;
		}
		const uint64_t format = surface_get_format(i);
		const bool indexed = format & ARRAY_FORMAT_INDEX;
		const int len = indexed ? surface_get_array_index_len(i) : surface_get_array_len(i);
		if ((primitive == PRIMITIVE_TRIANGLES && (len == 0 || len % 3 != 0)) || (primitive == PRIMITIVE_TRIANGLE_STRIP && len < 3) || (format & ARRAY_FLAG_USES_EMPTY_VERTEX_ARRAY)) {
			continue;
		}

		const Array a = surface_get_arrays(i);
		ERR_FAIL_COND_V(a.is_empty(), Ref<TriangleMesh>());
		const Vector<Vector3> vertices = a[ARRAY_VERTEX];
		ERR_FAIL_COND_V(vertices.is_empty(), Ref<TriangleMesh>());
		const int vc = vertices.size();
		const Vector3 *vr = vertices.ptr();

		if (indexed) {
			const Vector<int> indices = a[ARRAY_INDEX];
			const int *ir = indices.ptr();
			for (int j = 0; j < indices.size(); j++) {
				ERR_FAIL_COND_V(uint32_t(ir[j]) >= uint32_t(vc), Ref<TriangleMesh>());
			}
			if (primitive == PRIMITIVE_TRIANGLES) {
				for (int j = 0; j < indices.size(); j++) {
					faces.push_back(vr[ir[j]]);
				}
			} else {
				for (int j = 2; j < indices.size(); j++) {
					append_strip_triangle(faces, j, [&](int k) { return vr[ir[k]]; });
				}
			}
		} else if (primitive == PRIMITIVE_TRIANGLES) {
			faces.append_array(vertices);
		} else {
			for (int j = 2; j < vc; j++) {
				append_strip_triangle(faces, j, [&](int k) { return vr[k]; });
			}
		}
	}

	Ref<TriangleMesh> tm;
	tm.instantiate();
	tm->create(faces);
	triangle_mesh = tm;
	return triangle_mesh;
}

Ref<TriangleMesh> Mesh::generate_surface_triangle_mesh(int p_surface) const {
	const int surface_count = get_surface_count();
	ERR_FAIL_INDEX_V(p_surface, surface_count, Ref<TriangleMesh>());

	if (surface_triangle_meshes.size() != surface_count) {
		surface_triangle_meshes.resize(surface_count);
	}
	if (surface_triangle_meshes[p_surface].is_valid()) {
		return surface_triangle_meshes[p_surface];
	}

	if (surface_get_primitive_type(p_surface) != PRIMITIVE_TRIANGLES) {
		return Ref<TriangleMesh>();
	}

	const Array a = surface_get_arrays(p_surface);
	ERR_FAIL_COND_V(a.is_empty(), Ref<TriangleMesh>());
	const Vector<Vector3> vertices = a[ARRAY_VERTEX];

	Vector<Vector3> faces;
	if (int64_t(surface_get_format(p_surface)) & ARRAY_FORMAT_INDEX) {
		const Vector<int> indices = a[ARRAY_INDEX];
		const int vc = vertices.size();
		faces.resize(indices.size());
		Vector3 *fw = faces.ptrw();
		for (int i = 0; i < indices.size(); i++) {
			const int index = indices[i];
			ERR_FAIL_COND_V(uint32_t(index) >= uint32_t(vc), Ref<TriangleMesh>());
			fw[i] = vertices[index];
		}
	} else {
		faces = vertices;
	}

	Ref<TriangleMesh> tm;
	tm.instantiate();
	tm->create(faces);
	surface_triangle_meshes.write[p_surface] = tm;
	return tm;
}

Vector<Face3> Mesh::get_faces() const {
	const Ref<TriangleMesh> tm = generate_triangle_mesh();
	if (tm.is_valid()) {
		return tm->get_faces();
	}
	return Vector<Face3>();
}

Vector<Face3> Mesh::get_surface_faces(int p_surface) const {
	const Ref<TriangleMesh> tm = generate_surface_triangle_mesh(p_surface);
	if (tm.is_valid()) {
		return tm->get_faces();
	}
	return Vector<Face3>();
}

Vector<Vector3> Mesh::_get_faces_scriptwrap() const {
	const Vector<Face3> faces = get_faces();
	Vector<Vector3> points;
	points.resize(faces.size() * 3);
	Vector3 *w = points.ptrw();
	for (int i = 0; i < faces.size(); i++) {
		for (int j = 0; j < 3; j++) {
			w[i * 3 + j] = faces[i].vertex[j];
		}
	}
	return points;
}

void Mesh::generate_debug_mesh_lines(Vector<Vector3> &r_lines) const {
	if (!debug_lines.is_empty()) {
		r_lines = debug_lines;
		return;
	}

	const Ref<TriangleMesh> tm = generate_triangle_mesh();
	if (tm.is_null()) {
		return;
	}

	const Vector<Vector3> &vertices = tm->get_vertices();
	const Vector<TriangleMesh::Triangle> &triangles = tm->get_triangles();
	debug_lines.resize(triangles.size() * 6);
	Vector3 *w = debug_lines.ptrw();
	for (int t = 0; t < triangles.size(); t++) {
		const int32_t *idx = triangles[t].indices;
		w[t * 6 + 0] = vertices[idx[0]];
		w[t * 6 + 1] = vertices[idx[1]];
		w[t * 6 + 2] = vertices[idx[1]];
		w[t * 6 + 3] = vertices[idx[2]];
		w[t * 6 + 4] = vertices[idx[2]];
		w[t * 6 + 5] = vertices[idx[0]];
	}
	r_lines = debug_lines;
}

void Mesh::generate_debug_mesh_indices(Vector<Vector3> &r_points) const {
	const Ref<TriangleMesh> tm = generate_triangle_mesh();
	if (tm.is_null()) {
		return;
	}
	r_points = tm->get_vertices();
}

namespace {

// Appends p_src's slot to r_dst's as the list type T; an empty side drops it.
template <typename T>
void merge_slot(Array &r_dst, const Array &p_src, int p_slot) {
	T dst = r_dst[p_slot];
	const T src = p_src[p_slot];
	if (dst.is_empty() || src.is_empty()) {
		r_dst[p_slot] = Variant();
		return;
	}
	dst.append_array(src);
	r_dst[p_slot] = dst;
}

} // namespace

Ref<Mesh> Mesh::create_outline(float p_margin) const {
	Array arrays;
	int index_offset = 0;
	uint64_t seed_format = 0;
	bool merged_several = false;

	for (int i = 0; i < get_surface_count(); i++) {
		if (surface_get_primitive_type(i) != PRIMITIVE_TRIANGLES) {
			continue;
		}
		const Array a = surface_get_arrays(i);
		ERR_FAIL_COND_V(a.is_empty(), Ref<ArrayMesh>());

		if (arrays.is_empty()) {
			arrays = a.duplicate();
			index_offset = Vector<Vector3>(arrays[ARRAY_VERTEX]).size();
			seed_format = surface_get_format(i);
			continue;
		}

		merged_several = true;
		const int vertex_count = Vector<Vector3>(a[ARRAY_VERTEX]).size();
		for (int j = 0; j < arrays.size() && j < a.size(); j++) {
			if (arrays[j].get_type() == Variant::NIL || a[j].get_type() == Variant::NIL) {
				arrays[j] = Variant();
				continue;
			}
			switch (j) {
				case ARRAY_VERTEX:
				case ARRAY_NORMAL:
					merge_slot<Vector<Vector3>>(arrays, a, j);
					break;
				case ARRAY_TANGENT:
				case ARRAY_WEIGHTS:
					merge_slot<Vector<float>>(arrays, a, j);
					break;
				case ARRAY_BONES:
					// Bone indices stay integers: the server takes no other type.
					merge_slot<Vector<int>>(arrays, a, j);
					break;
				case ARRAY_COLOR:
					merge_slot<Vector<Color>>(arrays, a, j);
					break;
				case ARRAY_TEX_UV:
				case ARRAY_TEX_UV2:
					merge_slot<Vector<Vector2>>(arrays, a, j);
					break;
				case ARRAY_INDEX: {
					Vector<int> dst = arrays[j];
					Vector<int> src = a[j];
					if (dst.is_empty() || src.is_empty()) {
						arrays[j] = Variant();
						break;
					}
					int *w = src.ptrw();
					for (int k = 0; k < src.size(); k++) {
						w[k] += index_offset;
					}
					dst.append_array(src);
					arrays[j] = dst;
					index_offset += vertex_count;
				} break;
				default:
					break;
			}
		}
	}

	ERR_FAIL_COND_V(arrays.size() != ARRAY_MAX, Ref<ArrayMesh>());

	uint64_t flags = 0;
	if (merged_several) {
		// The custom channels of one surface no longer match the merged vertices.
		for (int j = ARRAY_CUSTOM0; j <= ARRAY_CUSTOM3; j++) {
			arrays[j] = Variant();
		}
	} else {
		flags |= seed_format & (uint64_t(ARRAY_FORMAT_CUSTOM_MASK) << ARRAY_FORMAT_CUSTOM0_SHIFT | uint64_t(ARRAY_FORMAT_CUSTOM_MASK) << ARRAY_FORMAT_CUSTOM1_SHIFT | uint64_t(ARRAY_FORMAT_CUSTOM_MASK) << ARRAY_FORMAT_CUSTOM2_SHIFT | uint64_t(ARRAY_FORMAT_CUSTOM_MASK) << ARRAY_FORMAT_CUSTOM3_SHIFT);
	}
	if (arrays[ARRAY_BONES].get_type() != Variant::NIL) {
		flags |= seed_format & ARRAY_FLAG_USE_8_BONE_WEIGHTS;
	}

	Vector<Vector3> vertices = arrays[ARRAY_VERTEX];
	const int vc = vertices.size();
	ERR_FAIL_COND_V(!vc, Ref<ArrayMesh>());

	Vector<int> indices = arrays[ARRAY_INDEX];
	const bool has_indices = !indices.is_empty();
	int corner_count = vc;
	if (has_indices) {
		ERR_FAIL_COND_V(indices.size() % 3 != 0, Ref<ArrayMesh>());
		for (int k = 0; k < indices.size(); k++) {
			ERR_FAIL_COND_V(uint32_t(indices[k]) >= uint32_t(vc), Ref<ArrayMesh>());
		}
		corner_count = indices.size();
	} else {
		ERR_FAIL_COND_V(vertices.size() % 3 != 0, Ref<ArrayMesh>());
	}

	// Smoothed normals by exact position.
	HashMap<Vector3, Vector3> normal_accum;
	Vector3 *vw = vertices.ptrw();
	const int *ir = indices.ptr();
	for (int t = 0; t < corner_count / 3; t++) {
		Vector3 corners[3];
		for (int k = 0; k < 3; k++) {
			corners[k] = vw[has_indices ? ir[t * 3 + k] : t * 3 + k];
		}
		const Vector3 nrm = (corners[0] - corners[2]).cross(corners[0] - corners[1]).normalized();
		for (int k = 0; k < 3; k++) {
			Vector3 *stored = normal_accum.getptr(corners[k]);
			if (!stored) {
				normal_accum[corners[k]] = nrm;
			} else {
				const float d = nrm.dot(*stored);
				if (d < 1.0f) {
					*stored += nrm * (1.0f - d);
				}
			}
		}
	}
	for (KeyValue<Vector3, Vector3> &E : normal_accum) {
		E.value.normalize();
	}

	for (int i = 0; i < vc; i++) {
		const Vector3 *E = normal_accum.getptr(vw[i]);
		ERR_CONTINUE(!E);
		vw[i] += *E * p_margin;
	}
	arrays[ARRAY_VERTEX] = vertices;

	if (has_indices) {
		int *iw = indices.ptrw();
		for (int t = 0; t < indices.size(); t += 3) {
			SWAP(iw[t + 1], iw[t + 2]);
		}
	} else {
		indices.resize(vc);
		int *iw = indices.ptrw();
		for (int t = 0; t < vc; t += 3) {
			iw[t] = t;
			iw[t + 1] = t + 2;
			iw[t + 2] = t + 1;
		}
	}
	arrays[ARRAY_INDEX] = indices;

	Ref<ArrayMesh> outline;
	outline.instantiate();
	outline->add_surface_from_arrays(PRIMITIVE_TRIANGLES, arrays, TypedArray<Array>(), Dictionary(), int64_t(flags));
	return outline;
}

void Mesh::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_lightmap_size_hint", "size"), &Mesh::set_lightmap_size_hint);
	ClassDB::bind_method(D_METHOD("get_lightmap_size_hint"), &Mesh::get_lightmap_size_hint);
	ClassDB::bind_method(D_METHOD("get_aabb"), &Mesh::get_aabb);
	ClassDB::bind_method(D_METHOD("get_faces"), &Mesh::_get_faces_scriptwrap);
	ClassDB::bind_method(D_METHOD("get_surface_count"), &Mesh::get_surface_count);
	ClassDB::bind_method(D_METHOD("surface_get_arrays", "surf_idx"), &Mesh::surface_get_arrays);
	ClassDB::bind_method(D_METHOD("surface_get_blend_shape_arrays", "surf_idx"), &Mesh::surface_get_blend_shape_arrays);
	ClassDB::bind_method(D_METHOD("surface_set_material", "surf_idx", "material"), &Mesh::surface_set_material);
	ClassDB::bind_method(D_METHOD("surface_get_material", "surf_idx"), &Mesh::surface_get_material);
	ClassDB::bind_method(D_METHOD("create_placeholder"), &Mesh::create_placeholder);

	ADD_PROPERTY(PropertyInfo(Variant::VECTOR2I, "lightmap_size_hint"), "set_lightmap_size_hint", "get_lightmap_size_hint");

	GDVIRTUAL_BIND(_get_surface_count)
	GDVIRTUAL_BIND(_surface_get_array_len, "index")
	GDVIRTUAL_BIND(_surface_get_array_index_len, "index")
	GDVIRTUAL_BIND(_surface_get_arrays, "index")
	GDVIRTUAL_BIND(_surface_get_blend_shape_arrays, "index")
	GDVIRTUAL_BIND(_surface_get_lods, "index")
	GDVIRTUAL_BIND(_surface_get_format, "index")
	GDVIRTUAL_BIND(_surface_get_primitive_type, "index")
	GDVIRTUAL_BIND(_surface_set_material, "index", "material")
	GDVIRTUAL_BIND(_surface_get_material, "index")
	GDVIRTUAL_BIND(_get_blend_shape_count)
	GDVIRTUAL_BIND(_get_blend_shape_name, "index")
	GDVIRTUAL_BIND(_set_blend_shape_name, "index", "name")
	GDVIRTUAL_BIND(_get_aabb)

	BIND_ENUM_CONSTANT(PRIMITIVE_POINTS);
	BIND_ENUM_CONSTANT(PRIMITIVE_LINES);
	BIND_ENUM_CONSTANT(PRIMITIVE_LINE_STRIP);
	BIND_ENUM_CONSTANT(PRIMITIVE_TRIANGLES);
	BIND_ENUM_CONSTANT(PRIMITIVE_TRIANGLE_STRIP);

	BIND_ENUM_CONSTANT(ARRAY_VERTEX);
	BIND_ENUM_CONSTANT(ARRAY_NORMAL);
	BIND_ENUM_CONSTANT(ARRAY_TANGENT);
	BIND_ENUM_CONSTANT(ARRAY_COLOR);
	BIND_ENUM_CONSTANT(ARRAY_TEX_UV);
	BIND_ENUM_CONSTANT(ARRAY_TEX_UV2);
	BIND_ENUM_CONSTANT(ARRAY_CUSTOM0);
	BIND_ENUM_CONSTANT(ARRAY_CUSTOM1);
	BIND_ENUM_CONSTANT(ARRAY_CUSTOM2);
	BIND_ENUM_CONSTANT(ARRAY_CUSTOM3);
	BIND_ENUM_CONSTANT(ARRAY_BONES);
	BIND_ENUM_CONSTANT(ARRAY_WEIGHTS);
	BIND_ENUM_CONSTANT(ARRAY_INDEX);
	BIND_ENUM_CONSTANT(ARRAY_MAX);

	BIND_ENUM_CONSTANT(ARRAY_CUSTOM_RGBA8_UNORM);
	BIND_ENUM_CONSTANT(ARRAY_CUSTOM_RGBA8_SNORM);
	BIND_ENUM_CONSTANT(ARRAY_CUSTOM_RG_HALF);
	BIND_ENUM_CONSTANT(ARRAY_CUSTOM_RGBA_HALF);
	BIND_ENUM_CONSTANT(ARRAY_CUSTOM_R_FLOAT);
	BIND_ENUM_CONSTANT(ARRAY_CUSTOM_RG_FLOAT);
	BIND_ENUM_CONSTANT(ARRAY_CUSTOM_RGB_FLOAT);
	BIND_ENUM_CONSTANT(ARRAY_CUSTOM_RGBA_FLOAT);
	BIND_ENUM_CONSTANT(ARRAY_CUSTOM_MAX);

	BIND_BITFIELD_FLAG(ARRAY_FORMAT_VERTEX);
	BIND_BITFIELD_FLAG(ARRAY_FORMAT_NORMAL);
	BIND_BITFIELD_FLAG(ARRAY_FORMAT_TANGENT);
	BIND_BITFIELD_FLAG(ARRAY_FORMAT_COLOR);
	BIND_BITFIELD_FLAG(ARRAY_FORMAT_TEX_UV);
	BIND_BITFIELD_FLAG(ARRAY_FORMAT_TEX_UV2);
	BIND_BITFIELD_FLAG(ARRAY_FORMAT_CUSTOM0);
	BIND_BITFIELD_FLAG(ARRAY_FORMAT_CUSTOM1);
	BIND_BITFIELD_FLAG(ARRAY_FORMAT_CUSTOM2);
	BIND_BITFIELD_FLAG(ARRAY_FORMAT_CUSTOM3);
	BIND_BITFIELD_FLAG(ARRAY_FORMAT_BONES);
	BIND_BITFIELD_FLAG(ARRAY_FORMAT_WEIGHTS);
	BIND_BITFIELD_FLAG(ARRAY_FORMAT_INDEX);
	BIND_BITFIELD_FLAG(ARRAY_FORMAT_BLEND_SHAPE_MASK);
	BIND_BITFIELD_FLAG(ARRAY_FORMAT_CUSTOM_BASE);
	BIND_BITFIELD_FLAG(ARRAY_FORMAT_CUSTOM_BITS);
	BIND_BITFIELD_FLAG(ARRAY_FORMAT_CUSTOM0_SHIFT);
	BIND_BITFIELD_FLAG(ARRAY_FORMAT_CUSTOM1_SHIFT);
	BIND_BITFIELD_FLAG(ARRAY_FORMAT_CUSTOM2_SHIFT);
	BIND_BITFIELD_FLAG(ARRAY_FORMAT_CUSTOM3_SHIFT);
	BIND_BITFIELD_FLAG(ARRAY_FORMAT_CUSTOM_MASK);
	BIND_BITFIELD_FLAG(ARRAY_COMPRESS_FLAGS_BASE);
	BIND_BITFIELD_FLAG(ARRAY_FLAG_USE_2D_VERTICES);
	BIND_BITFIELD_FLAG(ARRAY_FLAG_USE_DYNAMIC_UPDATE);
	BIND_BITFIELD_FLAG(ARRAY_FLAG_USE_8_BONE_WEIGHTS);
	BIND_BITFIELD_FLAG(ARRAY_FLAG_USES_EMPTY_VERTEX_ARRAY);
	BIND_BITFIELD_FLAG(ARRAY_FLAG_COMPRESS_ATTRIBUTES);

	BIND_ENUM_CONSTANT(BLEND_SHAPE_MODE_NORMALIZED);
	BIND_ENUM_CONSTANT(BLEND_SHAPE_MODE_RELATIVE);
}

// Placeholder mesh.

PlaceholderMesh::PlaceholderMesh() {
	if (RenderingServer::get_singleton()) {
		rid = RenderingServer::get_singleton()->mesh_create();
	}
}

PlaceholderMesh::~PlaceholderMesh() {
	if (rid.is_valid()) {
		ERR_FAIL_NULL(RenderingServer::get_singleton());
		RenderingServer::get_singleton()->free_rid(rid);
	}
}

void PlaceholderMesh::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_aabb", "aabb"), &PlaceholderMesh::set_aabb);
	ADD_PROPERTY(PropertyInfo(Variant::AABB, "aabb", PROPERTY_HINT_NONE, "suffix:m"), "set_aabb", "get_aabb");
}
