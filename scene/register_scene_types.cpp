#include "scene/register_scene_types.h"

#include "core/object/class_db.h"
#include "core/os/os.h"
#include "scene/main/node.h"
#include "scene/main/scene_tree.h"
#include "scene/main/timer.h"
#include "scene/main/viewport.h"
#include "scene/main/window.h"
#include "scene/resources/bit_map.h"
#include "scene/resources/image_texture.h"
#include "scene/resources/material.h"
#include "scene/resources/navigation_mesh.h"
#include "scene/resources/navigation_mesh_source_geometry_data_2d.h"
#include "scene/resources/navigation_mesh_source_geometry_data_3d.h"
#include "scene/resources/navigation_polygon.h"
#include "scene/resources/packed_scene.h"
#include "scene/resources/placeholder_textures.h"
#include "scene/resources/texture.h"
#include "scene/scene_string_names.h"

void register_scene_types() {
	OS::get_singleton()->benchmark_begin_measure("Scene", "Register Types");

	SceneStringNames::create();
	OS::get_singleton()->yield();
	Node::init_node_hrcr();

	OS::get_singleton()->yield();
	GDREGISTER_CLASS(Node);
	GDREGISTER_VIRTUAL_CLASS(Texture);
	GDREGISTER_VIRTUAL_CLASS(Texture2D);
	GDREGISTER_ABSTRACT_CLASS(Viewport);
	GDREGISTER_CLASS(Timer);
	GDREGISTER_CLASS(Window);
	OS::get_singleton()->yield();

	GDREGISTER_CLASS(ImageTexture);
	ClassDB::add_resource_base_extension("tex", "ImageTexture");
	GDREGISTER_VIRTUAL_CLASS(TextureLayered);
	GDREGISTER_VIRTUAL_CLASS(Texture3D);
	GDREGISTER_CLASS(PlaceholderTexture2D);
	GDREGISTER_CLASS(PlaceholderTexture3D);
	GDREGISTER_CLASS(BitMap);
	GDREGISTER_VIRTUAL_CLASS(Material);
	GDREGISTER_CLASS(PlaceholderMaterial);
	GDREGISTER_CLASS(NavigationMesh);
	GDREGISTER_CLASS(NavigationMeshSourceGeometryData3D);
	GDREGISTER_CLASS(NavigationMeshSourceGeometryData2D);
	GDREGISTER_CLASS(NavigationPolygon);
	OS::get_singleton()->yield();

	GDREGISTER_CLASS(SceneTree);
	GDREGISTER_ABSTRACT_CLASS(SceneTreeTimer);

	GDREGISTER_CLASS(PackedScene);
	GDREGISTER_CLASS(SceneState);

	OS::get_singleton()->benchmark_end_measure("Scene", "Register Types");
}

void register_scene_singletons() {}

void unregister_scene_types() {
	SceneStringNames::free();
}
