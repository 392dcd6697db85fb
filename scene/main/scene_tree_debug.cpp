#include "scene/main/scene_tree.h"

#include "scene/resources/material.h"
#include "scene/resources/mesh.h"

// Shared debug materials, built once on first request and kept for the life
// of the tree: later colour changes do not reach them.

// Unshaded, blended, coloured by its vertices and not fogged.
static Ref<StandardMaterial3D> _make_debug_material(const Color &p_albedo) {
	Ref<StandardMaterial3D> material;
	material.instantiate();
	material->set_shading_mode(StandardMaterial3D::SHADING_MODE_UNSHADED);
	material->set_transparency(StandardMaterial3D::TRANSPARENCY_ALPHA);
	material->set_flag(StandardMaterial3D::FLAG_SRGB_VERTEX_COLOR, true);
	material->set_flag(StandardMaterial3D::FLAG_ALBEDO_FROM_VERTEX_COLOR, true);
	material->set_flag(StandardMaterial3D::FLAG_DISABLE_FOG, true);
	material->set_albedo(p_albedo);
	return material;
}

Ref<Material> SceneTree::get_debug_paths_material() {
	MutexLock lock(tree_lock);
	if (debug_paths_material.is_valid()) {
		return debug_paths_material;
	}

	debug_paths_material = _make_debug_material(debug_paths_color);
	return debug_paths_material;
}

Ref<Material> SceneTree::get_debug_collision_material() {
	MutexLock lock(tree_lock);
	if (collision_material.is_valid()) {
		return collision_material;
	}

	// The shapes supply the collisions colour as vertex colours.
	Ref<StandardMaterial3D> material;
	material.instantiate();
	material->set_shading_mode(StandardMaterial3D::SHADING_MODE_UNSHADED);
	material->set_transparency(StandardMaterial3D::TRANSPARENCY_ALPHA);
	material->set_render_priority(Material::RENDER_PRIORITY_MIN + 1);
	material->set_cull_mode(StandardMaterial3D::CULL_BACK);
	material->set_flag(StandardMaterial3D::FLAG_SRGB_VERTEX_COLOR, true);
	material->set_flag(StandardMaterial3D::FLAG_ALBEDO_FROM_VERTEX_COLOR, true);
	material->set_flag(StandardMaterial3D::FLAG_DISABLE_FOG, true);

	collision_material = material;
	return collision_material;
}

// A small octahedron drawn at every physics contact point.
Ref<ArrayMesh> SceneTree::get_debug_contact_mesh() {
	MutexLock lock(tree_lock);
	if (debug_contact_mesh.is_valid()) {
		return debug_contact_mesh;
	}

	const Ref<StandardMaterial3D> material = _make_debug_material(debug_collision_contact_color);

	static const Vector3 corners[6] = {
		Vector3(-1, 0, 0),
		Vector3(1, 0, 0),
		Vector3(0, -1, 0),
		Vector3(0, 1, 0),
		Vector3(0, 0, -1),
		Vector3(0, 0, 1),
	};
	static const int indices[24] = {
		0, 2, 4,
		0, 3, 4,
		1, 2, 4,
		1, 3, 4,
		0, 2, 5,
		0, 3, 5,
		1, 2, 5,
		1, 3, 5
	};

	Vector<Vector3> vertices;
	for (const Vector3 &corner : corners) {
		vertices.push_back(corner * 0.1);
	}
	Vector<int> index_list;
	for (int index : indices) {
		index_list.push_back(index);
	}

	Array arrays;
	arrays.resize(Mesh::ARRAY_MAX);
	arrays[Mesh::ARRAY_VERTEX] = vertices;
	arrays[Mesh::ARRAY_INDEX] = index_list;

	Ref<ArrayMesh> mesh;
	mesh.instantiate();
	mesh->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, arrays);
	mesh->surface_set_material(0, material);

	debug_contact_mesh = mesh;
	return mesh;
}
