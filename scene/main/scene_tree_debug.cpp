#include "scene/main/scene_tree.h"

#include "scene/resources/material.h"

// Shared debug materials, built once on first request and kept for the life
// of the tree: later colour changes do not reach them.

Ref<Material> SceneTree::get_debug_paths_material() {
	MutexLock lock(tree_lock);
	if (debug_paths_material.is_valid()) {
		return debug_paths_material;
	}

	Ref<StandardMaterial3D> material;
	material.instantiate();
	material->set_shading_mode(StandardMaterial3D::SHADING_MODE_UNSHADED);
	material->set_transparency(StandardMaterial3D::TRANSPARENCY_ALPHA);
	material->set_flag(StandardMaterial3D::FLAG_SRGB_VERTEX_COLOR, true);
	material->set_flag(StandardMaterial3D::FLAG_ALBEDO_FROM_VERTEX_COLOR, true);
	material->set_flag(StandardMaterial3D::FLAG_DISABLE_FOG, true);
	material->set_albedo(debug_paths_color);

	debug_paths_material = material;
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
