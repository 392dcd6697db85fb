#include "scene/resources/mesh.h"

#include "core/math/half_float.h"
#include "core/object/class_db.h"
#include "core/string/print_string.h"

#include <cstring>

// The stored form of an array mesh: blend shape names, one dictionary per
// surface with the server's packed buffers, the per-surface editor
// properties, and the surface forms written by older versions.

void ArrayMesh::_set_blend_shape_names(const PackedStringArray &p_names) {
	ERR_FAIL_COND(surfaces.size() > 0);
	blend_shapes.resize(p_names.size());
	for (int i = 0; i < p_names.size(); i++) {
		blend_shapes.write[i] = p_names[i];
	}
	if (mesh.is_valid() && RenderingServer::get_singleton()) {
		RenderingServer::get_singleton()->mesh_set_blend_shape_count(mesh, blend_shapes.size());
	}
}

PackedStringArray ArrayMesh::_get_blend_shape_names() const {
	PackedStringArray names;
	for (const StringName &name : blend_shapes) {
		names.push_back(name);
	}
	return names;
}

Array ArrayMesh::_get_surfaces() const {
	if (mesh.is_null()) {
		return Array();
	}
	RenderingServer *rs = RenderingServer::get_singleton();
	ERR_FAIL_NULL_V(rs, Array());

	Array ret;
	for (int i = 0; i < surfaces.size(); i++) {
		const RS::SurfaceData surface = rs->mesh_get_surface(mesh, i);
		Dictionary data;
		data["format"] = int64_t(surface.format);
		data["primitive"] = int(surface.primitive);
		data["vertex_data"] = surface.vertex_data;
		data["vertex_count"] = int64_t(surface.vertex_count);
		if (!surface.skin_data.is_empty()) {
			data["skin_data"] = surface.skin_data;
		}
		if (!surface.attribute_data.is_empty()) {
			data["attribute_data"] = surface.attribute_data;
		}
		data["aabb"] = surface.aabb;
		data["uv_scale"] = surface.uv_scale;
		if (surface.index_count) {
			data["index_data"] = surface.index_data;
			data["index_count"] = int64_t(surface.index_count);
		}
		if (!surface.lods.is_empty()) {
			Array lods;
			for (const RS::SurfaceData::LOD &lod : surface.lods) {
				lods.push_back(lod.edge_length);
				lods.push_back(lod.index_data);
			}
			data["lods"] = lods;
		}
		if (!surface.bone_aabbs.is_empty()) {
			Array bone_aabbs;
			for (const AABB &box : surface.bone_aabbs) {
				bone_aabbs.push_back(box);
			}
			data["bone_aabbs"] = bone_aabbs;
		}
		if (!surface.blend_shape_data.is_empty()) {
			data["blend_shapes"] = surface.blend_shape_data;
		}
		if (surfaces[i].material.is_valid()) {
			data["material"] = surfaces[i].material;
		}
		if (!surfaces[i].name.is_empty()) {
			data["name"] = surfaces[i].name;
		}
		if (surfaces[i].is_2d) {
			data["2d"] = true;
		}
		ret.push_back(data);
	}
	return ret;
}

void ArrayMesh::_set_surfaces(const Array &p_surfaces) {
	RenderingServer *rs = RenderingServer::get_singleton();
	ERR_FAIL_NULL(rs);
	// Surfaces come from files: refuse what the server could not hold.
	ERR_FAIL_COND_MSG(p_surfaces.size() > RenderingServer::MAX_MESH_SURFACES, "Too many surfaces in the stored mesh.");

	Vector<RS::SurfaceData> surface_data;
	Vector<Ref<Material>> surface_materials;
	Vector<String> surface_names;
	Vector<bool> surface_2d;

	for (int i = 0; i < p_surfaces.size(); i++) {
		RS::SurfaceData surface;
		const Dictionary d = p_surfaces[i];
		ERR_FAIL_COND(!d.has("format"));
		ERR_FAIL_COND(!d.has("primitive"));
		ERR_FAIL_COND(!d.has("vertex_data"));
		ERR_FAIL_COND(!d.has("vertex_count"));
		ERR_FAIL_COND(!d.has("aabb"));

		surface.format = uint64_t(int64_t(d["format"]));
		const int64_t primitive = d["primitive"];
		ERR_FAIL_INDEX_MSG(primitive, int64_t(RS::PRIMITIVE_MAX), "Surface primitive type is out of range.");
		surface.primitive = RS::PrimitiveType(primitive);
		surface.vertex_data = d["vertex_data"];
		const int64_t vertex_count = d["vertex_count"];
		ERR_FAIL_COND_MSG(vertex_count < 0 || vertex_count > INT32_MAX, "Surface vertex count is out of range.");
		surface.vertex_count = uint32_t(vertex_count);
		if (d.has("attribute_data")) {
			surface.attribute_data = d["attribute_data"];
		}
		if (d.has("skin_data")) {
			surface.skin_data = d["skin_data"];
		}
		surface.aabb = d["aabb"];
		if (d.has("uv_scale")) {
			surface.uv_scale = d["uv_scale"];
		}

		if (d.has("index_data")) {
			ERR_FAIL_COND(!d.has("index_count"));
			surface.index_data = d["index_data"];
			const int64_t index_count = d["index_count"];
			ERR_FAIL_COND_MSG(index_count < 0 || index_count > INT32_MAX, "Surface index count is out of range.");
			surface.index_count = uint32_t(index_count);
		}

		if (d.has("lods")) {
			const Array lods = d["lods"];
			ERR_FAIL_COND(lods.size() & 1);
			for (int j = 0; j < lods.size(); j += 2) {
				RS::SurfaceData::LOD lod;
				lod.edge_length = lods[j + 0];
				lod.index_data = lods[j + 1];
				surface.lods.push_back(lod);
			}
		}

		if (d.has("bone_aabbs")) {
			const Array bone_aabbs = d["bone_aabbs"];
			for (int j = 0; j < bone_aabbs.size(); j++) {
				surface.bone_aabbs.push_back(bone_aabbs[j]);
			}
		}

		if (d.has("blend_shapes")) {
			surface.blend_shape_data = d["blend_shapes"];
		}

		Ref<Material> material;
		if (d.has("material")) {
			material = d["material"];
			if (material.is_valid()) {
				surface.material = material->get_rid();
			}
		}

		String surface_name;
		if (d.has("name")) {
			surface_name = d["name"];
		}

		bool is_2d = false;
		if (d.has("2d")) {
			is_2d = d["2d"];
		}

		const uint64_t version_mask = uint64_t(RS::ARRAY_FLAG_FORMAT_VERSION_MASK) << RS::ARRAY_FLAG_FORMAT_VERSION_SHIFT;
		uint64_t surface_version = surface.format & version_mask;
		if (surface_version != RS::ARRAY_FLAG_FORMAT_CURRENT_VERSION) {
			RS::fix_surface_compatibility(surface, get_path());
			surface_version = surface.format & version_mask;
			ERR_FAIL_COND_MSG(surface_version != RS::ARRAY_FLAG_FORMAT_CURRENT_VERSION,
					vformat("Surface version provided (%d) does not match current version (%d).",
							int64_t((surface_version >> RS::ARRAY_FLAG_FORMAT_VERSION_SHIFT) & RS::ARRAY_FLAG_FORMAT_VERSION_MASK),
							int64_t((uint64_t(RS::ARRAY_FLAG_FORMAT_CURRENT_VERSION) >> RS::ARRAY_FLAG_FORMAT_VERSION_SHIFT) & RS::ARRAY_FLAG_FORMAT_VERSION_MASK)));
		}

		// Buffers shorter than their format says, or indices past the
		// vertices, would be read out of bounds later.
		ERR_FAIL_COND_MSG(rs->surface_data_check(surface) != OK, vformat("Stored surface %d does not match its format; the mesh's surfaces are not loaded.", i));

		surface_data.push_back(surface);
		surface_materials.push_back(material);
		surface_names.push_back(surface_name);
		surface_2d.push_back(is_2d);
	}

	if (mesh.is_valid()) {
		rs->mesh_clear(mesh);
		for (const RS::SurfaceData &surface : surface_data) {
			rs->mesh_add_surface(mesh, surface);
		}
	} else {
		mesh = rs->mesh_create_from_surfaces(surface_data, blend_shapes.size());
		rs->mesh_set_blend_shape_mode(mesh, RS::BlendShapeMode(blend_shape_mode));
		rs->mesh_set_path(mesh, get_path());
	}

	surfaces.clear();
	clear_cache();
	aabb = AABB();
	for (int i = 0; i < surface_data.size(); i++) {
		Surface s;
		s.aabb = surface_data[i].aabb;
		s.material = surface_materials[i];
		s.is_2d = surface_2d[i];
		s.name = surface_names[i];
		s.format = surface_data[i].format;
		s.primitive = PrimitiveType(surface_data[i].primitive);
		s.array_length = surface_data[i].vertex_count;
		s.index_array_length = surface_data[i].index_count;
		surfaces.push_back(s);
	}
	_recompute_aabb();
}

// Editor properties "surface_<n>/name" and "surface_<n>/material".

namespace {

bool parse_surface_property(const String &p_name, int &r_index, String &r_part) {
	if (!p_name.begins_with("surface_") || p_name.find_char('/') < 0) {
		return false;
	}
	r_index = p_name.get_slicec('/', 0).substr(8).to_int();
	r_part = p_name.get_slicec('/', 1);
	return true;
}

} // namespace

bool ArrayMesh::_get(const StringName &p_name, Variant &r_ret) const {
	if (_is_generated()) {
		return false;
	}
	int index = 0;
	String part;
	if (!parse_surface_property(p_name, index, part)) {
		return false;
	}
	if (part == "material") {
		r_ret = surface_get_material(index);
	} else if (part == "name") {
		r_ret = surface_get_name(index);
	}
	return true;
}

void ArrayMesh::_get_property_list(List<PropertyInfo> *p_list) const {
	if (_is_generated()) {
		return;
	}
	for (int i = 0; i < surfaces.size(); i++) {
		const String prefix = "surface_" + itos(i) + "/";
		p_list->push_back(PropertyInfo(Variant::STRING, prefix + "name", PropertyHint(41), "", PROPERTY_USAGE_EDITOR));
		p_list->push_back(PropertyInfo(Variant::OBJECT, prefix + "material", PROPERTY_HINT_RESOURCE_TYPE, surfaces[i].is_2d ? "CanvasItemMaterial,ShaderMaterial" : "BaseMaterial3D,ShaderMaterial", PROPERTY_USAGE_EDITOR));
	}
}

bool ArrayMesh::_set(const StringName &p_name, const Variant &p_value) {
	const String name = p_name;
	int index = 0;
	String part;
	if (parse_surface_property(name, index, part)) {
		if (part == "material") {
			surface_set_material(index, p_value);
		} else if (part == "name") {
			surface_set_name(index, p_value);
		}
		return true;
	}
	if (name.begins_with("surfaces")) {
		return _set_legacy_surface(name.get_slicec('/', 1).to_int(), p_value);
	}
	return false;
}

// Older surface forms.

namespace {

enum OldArrayFormat : uint64_t {
	OLD_FORMAT_VERTEX = 1,
	OLD_FORMAT_NORMAL = 2,
	OLD_FORMAT_TANGENT = 4,
	OLD_FORMAT_COLOR = 8,
	OLD_FORMAT_TEX_UV = 16,
	OLD_FORMAT_TEX_UV2 = 32,
	OLD_FORMAT_BONES = 64,
	OLD_FORMAT_WEIGHTS = 128,
	OLD_FORMAT_INDEX = 256,

	OLD_COMPRESS_VERTEX = 512,
	OLD_COMPRESS_NORMAL = 1024,
	OLD_COMPRESS_TANGENT = 2048,
	OLD_COMPRESS_COLOR = 4096,
	OLD_COMPRESS_TEX_UV = 8192,
	OLD_COMPRESS_TEX_UV2 = 16384,
	OLD_COMPRESS_BONES = 32768,
	OLD_COMPRESS_WEIGHTS = 65536,

	OLD_FLAG_USE_2D_VERTICES = 1 << 18,
	OLD_FLAG_USE_16_BIT_BONES = 1 << 19,
	OLD_FLAG_USE_DYNAMIC_UPDATE = 1 << 20,
	OLD_FLAG_USE_OCTAHEDRAL_COMPRESSION = 1 << 21,
};

const Mesh::PrimitiveType old_primitives[7] = {
	Mesh::PRIMITIVE_POINTS,
	Mesh::PRIMITIVE_LINES,
	Mesh::PRIMITIVE_LINE_STRIP,
	Mesh::PRIMITIVE_LINES, // Line loop.
	Mesh::PRIMITIVE_TRIANGLES,
	Mesh::PRIMITIVE_TRIANGLE_STRIP,
	Mesh::PRIMITIVE_TRIANGLE_STRIP, // Triangle fan.
};

template <typename T>
T load(const uint8_t *p_src) {
	T value;
	memcpy(&value, p_src, sizeof(T));
	return value;
}

template <typename T>
void store(uint8_t *p_dst, T p_value) {
	memcpy(p_dst, &p_value, sizeof(T));
}

// Saturating, with NaN (from damaged surface data) as 0.
uint16_t clamp_u16(double p_value) {
	return Math::saturate_to_int<uint16_t>(p_value);
}

void store_octahedral(uint8_t *p_dst, const Vector2 &p_oct) {
	store<uint16_t>(p_dst, clamp_u16(p_oct.x * 65535.0));
	store<uint16_t>(p_dst + 2, clamp_u16(p_oct.y * 65535.0));
}

void store_octahedral_tangent(uint8_t *p_dst, const Vector3 &p_tangent, float p_sign) {
	uint16_t x = clamp_u16(p_tangent.octahedron_tangent_encode(p_sign).x * 65535.0);
	const uint16_t y = clamp_u16(p_tangent.octahedron_tangent_encode(p_sign).y * 65535.0);
	if (x == 0 && y == 65535) {
		x = 65535;
	}
	store<uint16_t>(p_dst, x);
	store<uint16_t>(p_dst + 2, y);
}

} // namespace

// Rewrites an interleaved vertex buffer of the old layout into the current
// position, attribute and skin streams. False when the buffer is too short
// for what its format says.
static bool _fix_array_compatibility(const Vector<uint8_t> &p_src, uint64_t p_old_format, uint64_t p_new_format, uint32_t p_elements, Vector<uint8_t> &r_vertex, Vector<uint8_t> &r_attribute, Vector<uint8_t> &r_skin) {
	RenderingServer *rs = RenderingServer::get_singleton();
	ERR_FAIL_NULL_V(rs, false);

	uint32_t offsets[RS::ARRAY_MAX];
	uint32_t vertex_size, normal_size, attribute_size, skin_size;
	rs->mesh_surface_make_offsets_from_format(p_new_format & ~uint64_t(RS::ARRAY_FORMAT_INDEX), p_elements, 0, offsets, vertex_size, normal_size, attribute_size, skin_size);

	const uint32_t src_stride = p_elements ? p_src.size() / p_elements : 0;

	// Source sizes, in slot order, of the attributes present.
	const bool octahedral = p_old_format & OLD_FLAG_USE_OCTAHEDRAL_COMPRESSION;
	uint32_t sizes[8] = {};
	if (p_old_format & OLD_FORMAT_VERTEX) {
		if (p_old_format & OLD_FLAG_USE_2D_VERTICES) {
			sizes[0] = (p_old_format & OLD_COMPRESS_VERTEX) ? 4 : 8;
		} else {
			sizes[0] = (p_old_format & OLD_COMPRESS_VERTEX) ? 8 : 12;
		}
	}
	if (p_old_format & OLD_FORMAT_NORMAL) {
		if (octahedral) {
			sizes[1] = ((p_old_format & OLD_COMPRESS_NORMAL) && (p_old_format & OLD_FORMAT_TANGENT) && (p_old_format & OLD_COMPRESS_TANGENT)) ? 2 : 4;
		} else {
			sizes[1] = (p_old_format & OLD_COMPRESS_NORMAL) ? 4 : 12;
		}
	}
	if (p_old_format & OLD_FORMAT_TANGENT) {
		if (octahedral) {
			sizes[2] = (p_old_format & OLD_COMPRESS_TANGENT) ? 2 : 4;
		} else {
			sizes[2] = (p_old_format & OLD_COMPRESS_TANGENT) ? 4 : 16;
		}
	}
	if (p_old_format & OLD_FORMAT_COLOR) {
		sizes[3] = (p_old_format & OLD_COMPRESS_COLOR) ? 4 : 16;
	}
	if (p_old_format & OLD_FORMAT_TEX_UV) {
		sizes[4] = (p_old_format & OLD_COMPRESS_TEX_UV) ? 4 : 8;
	}
	if (p_old_format & OLD_FORMAT_TEX_UV2) {
		sizes[5] = (p_old_format & OLD_COMPRESS_TEX_UV2) ? 4 : 8;
	}
	if (p_old_format & OLD_FORMAT_BONES) {
		sizes[6] = (p_old_format & OLD_FLAG_USE_16_BIT_BONES) ? 8 : 4;
	}
	if (p_old_format & OLD_FORMAT_WEIGHTS) {
		sizes[7] = (p_old_format & OLD_COMPRESS_WEIGHTS) ? 8 : 16;
	}
	uint32_t needed = 0;
	for (uint32_t size : sizes) {
		needed += size;
	}
	ERR_FAIL_COND_V_MSG(p_elements > 0 && src_stride < needed, false, "Old vertex data is smaller than its format needs.");

	r_vertex.resize_initialized(int64_t(vertex_size + normal_size) * p_elements);
	r_attribute.resize_initialized(int64_t(attribute_size) * p_elements);
	r_skin.resize_initialized(int64_t(skin_size) * p_elements);

	const uint8_t *src = p_src.ptr();
	uint8_t *vw = r_vertex.ptrw();
	uint8_t *aw = r_attribute.ptrw();
	uint8_t *sw = r_skin.ptrw();
	uint32_t src_offset = 0;

	for (int slot = 0; slot < 8; slot++) {
		if (!sizes[slot]) {
			continue;
		}
		for (uint32_t i = 0; i < p_elements; i++) {
			const uint8_t *s = src + i * src_stride + src_offset;
			switch (slot) {
				case 0: { // Vertex.
					uint8_t *d = vw + i * vertex_size;
					const bool half = p_old_format & OLD_COMPRESS_VERTEX;
					const int components = (p_old_format & OLD_FLAG_USE_2D_VERTICES) ? 2 : 3;
					for (int c = 0; c < components; c++) {
						const float value = half ? half_to_float(load<uint16_t>(s + c * 2)) : load<float>(s + c * 4);
						store<float>(d + c * 4, value);
					}
				} break;
				case 1: { // Normal.
					uint8_t *d = vw + i * normal_size + offsets[RS::ARRAY_NORMAL];
					if (octahedral && sizes[1] == 2) {
						for (int c = 0; c < 2; c++) {
							const double v = double(int8_t(s[c])) / 127.0 * 32767.0;
							store<int16_t>(d + c * 2, int16_t(CLAMP(v, -32768.0, 32767.0)));
						}
					} else if (octahedral) {
						memcpy(d, s, 4);
					} else if (p_old_format & OLD_COMPRESS_NORMAL) {
						const Vector3 n = Vector3(int8_t(s[0]), int8_t(s[1]), int8_t(s[2]));
						store_octahedral(d, n.octahedron_encode());
					} else {
						const Vector3 n(load<float>(s), load<float>(s + 4), load<float>(s + 8));
						store_octahedral(d, n.octahedron_encode());
					}
				} break;
				case 2: { // Tangent.
					uint8_t *d = vw + i * normal_size + offsets[RS::ARRAY_TANGENT];
					if (octahedral && sizes[2] == 2) {
						for (int c = 0; c < 2; c++) {
							store<uint16_t>(d + c * 2, clamp_u16((double(int8_t(s[c])) / 127.0 * 0.5 + 0.5) * 65535.0));
						}
					} else if (octahedral) {
						for (int c = 0; c < 2; c++) {
							store<uint16_t>(d + c * 2, clamp_u16((double(load<int16_t>(s + c * 2)) / 32767.0 * 0.5 + 0.5) * 65535.0));
						}
					} else if (p_old_format & OLD_COMPRESS_TANGENT) {
						const Vector3 t = Vector3(int8_t(s[0]), int8_t(s[1]), int8_t(s[2]));
						store_octahedral_tangent(d, t, int8_t(s[3]));
					} else {
						const Vector3 t(load<float>(s), load<float>(s + 4), load<float>(s + 8));
						store_octahedral_tangent(d, t, load<float>(s + 12));
					}
				} break;
				case 3: { // Colour.
					uint8_t *d = aw + i * attribute_size + offsets[RS::ARRAY_COLOR];
					if (p_old_format & OLD_COMPRESS_COLOR) {
						memcpy(d, s, 4);
					} else {
						for (int c = 0; c < 4; c++) {
							d[c] = Math::saturate_to_int<uint8_t>(double(load<float>(s + c * 4)) * 255.0);
						}
					}
				} break;
				case 4:
				case 5: { // UV and UV2.
					uint8_t *d = aw + i * attribute_size + offsets[slot == 4 ? RS::ARRAY_TEX_UV : RS::ARRAY_TEX_UV2];
					const bool half = p_old_format & (slot == 4 ? OLD_COMPRESS_TEX_UV : OLD_COMPRESS_TEX_UV2);
					for (int c = 0; c < 2; c++) {
						store<float>(d + c * 4, half ? half_to_float(load<uint16_t>(s + c * 2)) : load<float>(s + c * 4));
					}
				} break;
				case 6: { // Bones.
					uint8_t *d = sw + i * skin_size + offsets[RS::ARRAY_BONES];
					for (int c = 0; c < 4; c++) {
						const uint16_t bone = (p_old_format & OLD_FLAG_USE_16_BIT_BONES) ? load<uint16_t>(s + c * 2) : uint16_t(s[c]);
						store<uint16_t>(d + c * 2, bone);
					}
				} break;
				case 7: { // Weights.
					uint8_t *d = sw + i * skin_size + offsets[RS::ARRAY_WEIGHTS];
					for (int c = 0; c < 4; c++) {
						const uint16_t weight = (p_old_format & OLD_COMPRESS_WEIGHTS) ? load<uint16_t>(s + c * 2) : clamp_u16(double(load<float>(s + c * 4)) * 65535.0);
						store<uint16_t>(d + c * 2, weight);
					}
				} break;
			}
		}
		src_offset += sizes[slot];
	}
	return true;
}

// The old arrays form of 9 slots in the current form of 13.
static Array _convert_old_array(const Array &p_old) {
	Array converted;
	converted.resize(Mesh::ARRAY_MAX);
	const int map[9] = { Mesh::ARRAY_VERTEX, Mesh::ARRAY_NORMAL, Mesh::ARRAY_TANGENT, Mesh::ARRAY_COLOR, Mesh::ARRAY_TEX_UV, Mesh::ARRAY_TEX_UV2, Mesh::ARRAY_BONES, Mesh::ARRAY_WEIGHTS, Mesh::ARRAY_INDEX };
	for (int i = 0; i < 9 && i < p_old.size(); i++) {
		converted[map[i]] = p_old[i];
	}
	return converted;
}

bool ArrayMesh::_set_legacy_surface(int p_index, const Dictionary &p_surface) {
	WARN_DEPRECATED_MSG(vformat("Mesh uses old surface format, which is deprecated (and loads slower). Consider re-importing or re-saving the scene. Path: \"%s\"", get_path()));

	if (p_index != surfaces.size()) {
		return false;
	}
	const Dictionary &d = p_surface;
	ERR_FAIL_COND_V(!d.has("primitive"), false);
	const int64_t old_primitive = d["primitive"];
	ERR_FAIL_INDEX_V_MSG(old_primitive, 7, false, "Old surface primitive type is out of range.");
	const PrimitiveType primitive = old_primitives[old_primitive];
	const int surfaces_before = surfaces.size();

	if (d.has("arrays")) {
		ERR_FAIL_COND_V(!d.has("morph_arrays"), false);
		const Array arrays = _convert_old_array(d["arrays"]);
		const Array morph_arrays = d["morph_arrays"];
		TypedArray<Array> blend_shape_arrays;
		for (int i = 0; i < morph_arrays.size(); i++) {
			blend_shape_arrays.push_back(_convert_old_array(morph_arrays[i]));
		}
		add_surface_from_arrays(primitive, arrays, blend_shape_arrays);
	} else if (d.has("array_data")) {
		const Vector<uint8_t> array_data = d["array_data"];
		Vector<uint8_t> array_index_data;
		if (d.has("array_index_data")) {
			array_index_data = d["array_index_data"];
		}
		ERR_FAIL_COND_V(!d.has("format"), false);
		const uint64_t old_format = uint64_t(int64_t(d["format"]));
		ERR_FAIL_COND_V(!d.has("vertex_count"), false);
		const int64_t vertex_count = d["vertex_count"];
		ERR_FAIL_COND_V_MSG(vertex_count < 0 || vertex_count > INT32_MAX, false, "Old surface vertex count is out of range.");
		// Without positions no surface can be rebuilt.
		ERR_FAIL_COND_V_MSG(!(old_format & OLD_FORMAT_VERTEX), false, "Old surface has no vertex array.");

		uint64_t new_format = ARRAY_FORMAT_VERTEX | RS::ARRAY_FLAG_FORMAT_CURRENT_VERSION;
		const uint64_t carried[][2] = {
			{ OLD_FORMAT_NORMAL, ARRAY_FORMAT_NORMAL },
			{ OLD_FORMAT_TANGENT, ARRAY_FORMAT_TANGENT },
			{ OLD_FORMAT_COLOR, ARRAY_FORMAT_COLOR },
			{ OLD_FORMAT_TEX_UV, ARRAY_FORMAT_TEX_UV },
			{ OLD_FORMAT_TEX_UV2, ARRAY_FORMAT_TEX_UV2 },
			{ OLD_FORMAT_BONES, ARRAY_FORMAT_BONES },
			{ OLD_FORMAT_WEIGHTS, ARRAY_FORMAT_WEIGHTS },
			{ OLD_FORMAT_INDEX, ARRAY_FORMAT_INDEX },
			{ OLD_FLAG_USE_2D_VERTICES, ARRAY_FLAG_USE_2D_VERTICES },
		};
		for (const auto &bits : carried) {
			if (old_format & bits[0]) {
				new_format |= bits[1];
			}
		}

		Vector<uint8_t> vertex_data, attribute_data, skin_data;
		ERR_FAIL_COND_V(!_fix_array_compatibility(array_data, old_format, new_format, uint32_t(vertex_count), vertex_data, attribute_data, skin_data), false);

		int index_count = 0;
		if (d.has("index_count")) {
			index_count = d["index_count"];
		}

		Vector<uint8_t> blend_shape_data;
		if (d.has("blend_shape_data")) {
			const Array blend_shapes_old = d["blend_shape_data"];
			for (int i = 0; i < blend_shapes_old.size(); i++) {
				Vector<uint8_t> bs_vertex, bs_attribute, bs_skin;
				ERR_FAIL_COND_V(!_fix_array_compatibility(blend_shapes_old[i], old_format, new_format, uint32_t(vertex_count), bs_vertex, bs_attribute, bs_skin), false);
				blend_shape_data.append_array(bs_vertex);
			}
		}

		if (is_print_verbose_enabled()) {
			print_line("Mesh format pre-conversion: " + itos(int64_t(old_format)));
			print_line("Mesh format post-conversion: " + itos(int64_t(new_format)));
		}

		ERR_FAIL_COND_V(!d.has("aabb"), false);
		const AABB box = d["aabb"];
		Vector<AABB> bone_aabbs;
		if (d.has("skeleton_aabb")) {
			const Array skeleton_aabb = d["skeleton_aabb"];
			for (int i = 0; i < skeleton_aabb.size(); i++) {
				bone_aabbs.push_back(skeleton_aabb[i]);
			}
		}

		add_surface(int64_t(new_format), primitive, vertex_data, attribute_data, skin_data, int(vertex_count), array_index_data, index_count, box, blend_shape_data, bone_aabbs);
	} else {
		ERR_FAIL_V(false);
	}

	if (surfaces.size() == surfaces_before) {
		return false;
	}
	if (d.has("material")) {
		surface_set_material(surfaces.size() - 1, d["material"]);
	}
	if (d.has("name")) {
		surface_set_name(surfaces.size() - 1, d["name"]);
	}
	return true;
}
