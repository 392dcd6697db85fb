#include "servers/rendering_server.h"

// The dictionary form of a packed surface, for scripts and tools.

RenderingServer::SurfaceData RenderingServer::_dict_to_surf(const Dictionary &p_dictionary) {
	ERR_FAIL_COND_V(!p_dictionary.has("primitive"), RenderingServer::SurfaceData());
	ERR_FAIL_COND_V(!p_dictionary.has("format"), RenderingServer::SurfaceData());
	ERR_FAIL_COND_V(!p_dictionary.has("vertex_data"), RenderingServer::SurfaceData());
	ERR_FAIL_COND_V(!p_dictionary.has("vertex_count"), RenderingServer::SurfaceData());
	ERR_FAIL_COND_V(!p_dictionary.has("aabb"), RenderingServer::SurfaceData());

	// Only values of the enumeration are ever stored in the record.
	const int64_t primitive = p_dictionary["primitive"];
	ERR_FAIL_COND_V_MSG(primitive < 0 || primitive > PRIMITIVE_MAX, RenderingServer::SurfaceData(), vformat("Surface primitive type %d is out of range.", primitive));

	SurfaceData sd;
	sd.primitive = PrimitiveType(primitive);
	sd.format = uint64_t(int64_t(p_dictionary["format"]));
	sd.vertex_data = p_dictionary["vertex_data"];
	if (p_dictionary.has("attribute_data")) {
		sd.attribute_data = p_dictionary["attribute_data"];
	}
	if (p_dictionary.has("skin_data")) {
		sd.skin_data = p_dictionary["skin_data"];
	}

	sd.vertex_count = uint32_t(int64_t(p_dictionary["vertex_count"]));

	if (p_dictionary.has("index_data")) {
		sd.index_data = p_dictionary["index_data"];
		ERR_FAIL_COND_V(!p_dictionary.has("index_count"), RenderingServer::SurfaceData());
		sd.index_count = uint32_t(int64_t(p_dictionary["index_count"]));
	}

	sd.aabb = p_dictionary["aabb"];
	if (p_dictionary.has("uv_scale")) {
		sd.uv_scale = p_dictionary["uv_scale"];
	}

	if (p_dictionary.has("lods")) {
		Array lods = p_dictionary["lods"];
		for (int i = 0; i < lods.size(); i++) {
			Dictionary lod = lods[i];
			ERR_CONTINUE(!lod.has("edge_length"));
			ERR_CONTINUE(!lod.has("index_data"));
			RS::SurfaceData::LOD l;
			l.edge_length = lod["edge_length"];
			l.index_data = lod["index_data"];
			sd.lods.push_back(l);
		}
	}

	if (p_dictionary.has("bone_aabbs")) {
		Array aabbs = p_dictionary["bone_aabbs"];
		for (int i = 0; i < aabbs.size(); i++) {
			AABB aabb = aabbs[i];
			sd.bone_aabbs.push_back(aabb);
		}
	}

	if (p_dictionary.has("blend_shape_data")) {
		sd.blend_shape_data = p_dictionary["blend_shape_data"];
	}

	if (p_dictionary.has("material")) {
		sd.material = p_dictionary["material"];
	}

	return sd;
}

Dictionary RenderingServer::surface_data_to_dictionary(const SurfaceData &p_data) {
	Dictionary d;
	d["primitive"] = p_data.primitive;
	d["format"] = int64_t(p_data.format);
	d["vertex_data"] = p_data.vertex_data;
	if (p_data.attribute_data.size()) {
		d["attribute_data"] = p_data.attribute_data;
	}
	if (p_data.skin_data.size()) {
		d["skin_data"] = p_data.skin_data;
	}
	d["vertex_count"] = p_data.vertex_count;
	if (p_data.index_count) {
		d["index_data"] = p_data.index_data;
		d["index_count"] = p_data.index_count;
	}
	d["aabb"] = p_data.aabb;
	d["uv_scale"] = p_data.uv_scale;

	if (p_data.lods.size()) {
		Array lods;
		for (int i = 0; i < p_data.lods.size(); i++) {
			Dictionary ld;
			ld["edge_length"] = p_data.lods[i].edge_length;
			ld["index_data"] = p_data.lods[i].index_data;
			lods.push_back(ld);
		}
		d["lods"] = lods;
	}

	if (p_data.bone_aabbs.size()) {
		Array arr;
		for (int i = 0; i < p_data.bone_aabbs.size(); i++) {
			arr.push_back(p_data.bone_aabbs[i]);
		}
		d["bone_aabbs"] = arr;
	}

	if (p_data.blend_shape_data.size()) {
		d["blend_shape_data"] = p_data.blend_shape_data;
	}

	if (p_data.material.is_valid()) {
		d["material"] = p_data.material;
	}
	return d;
}

// Surfaces from scripts are checked before they reach a mesh storage: a
// record whose streams do not cover its format and counts, or whose indices
// name missing vertices, is refused here.
static bool _script_surface_usable(const RenderingServer *p_rs, const Dictionary &p_surface, RS::SurfaceData &r_data) {
	r_data = RS::_dict_to_surf(p_surface);
	if (r_data.primitive == RS::PRIMITIVE_MAX) {
		return false;
	}
	const uint64_t version_mask = uint64_t(RS::ARRAY_FLAG_FORMAT_VERSION_MASK) << RS::ARRAY_FLAG_FORMAT_VERSION_SHIFT;
	if ((r_data.format & version_mask) != RS::ARRAY_FLAG_FORMAT_CURRENT_VERSION) {
		if (RS::fix_surface_compatibility(r_data) != OK || (r_data.format & version_mask) != RS::ARRAY_FLAG_FORMAT_CURRENT_VERSION) {
			return false;
		}
	}
	return p_rs->surface_data_check(r_data) == OK;
}

void RenderingServer::_mesh_add_surface(RID p_mesh, const Dictionary &p_surface) {
	SurfaceData sd;
	ERR_FAIL_COND_MSG(!_script_surface_usable(this, p_surface, sd), "Invalid surface data.");
	mesh_add_surface(p_mesh, sd);
}

Dictionary RenderingServer::_mesh_get_surface(RID p_mesh, int p_idx) {
	return surface_data_to_dictionary(mesh_get_surface(p_mesh, p_idx));
}

RID RenderingServer::_mesh_create_from_surfaces(const TypedArray<Dictionary> &p_surfaces, int p_blend_shape_count) {
	Vector<RS::SurfaceData> surfaces;
	for (int i = 0; i < p_surfaces.size(); i++) {
		SurfaceData sd;
		if (!_script_surface_usable(this, p_surfaces[i], sd)) {
			ERR_PRINT("Invalid surface data at index " + itos(i) + "; it is left out.");
			continue;
		}
		surfaces.push_back(sd);
	}
	return mesh_create_from_surfaces(surfaces, p_blend_shape_count);
}
