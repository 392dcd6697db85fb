#include "servers/rendering/dummy/storage/utilities.h"

#include "servers/rendering/dummy/storage/light_storage.h"
#include "servers/rendering/dummy/storage/material_storage.h"
#include "servers/rendering/dummy/storage/mesh_storage.h"
#include "servers/rendering/dummy/storage/texture_storage.h"

using namespace RendererDummy;

Utilities *Utilities::singleton = nullptr;

RS::InstanceType Utilities::get_base_type(RID p_rid) const {
	if (MeshStorage::get_singleton()->owns_mesh(p_rid)) {
		return RS::INSTANCE_MESH;
	} else if (MeshStorage::get_singleton()->owns_multimesh(p_rid)) {
		return RS::INSTANCE_MULTIMESH;
	} else if (LightStorage::get_singleton()->owns_lightmap(p_rid)) {
		return RS::INSTANCE_LIGHTMAP;
	}
	return RS::INSTANCE_NONE;
}

bool Utilities::free(RID p_rid) {
	if (LightStorage::get_singleton()->free(p_rid)) {
		return true;
	} else if (TextureStorage::get_singleton()->owns_texture(p_rid)) {
		TextureStorage::get_singleton()->texture_free(p_rid);
		return true;
	} else if (MeshStorage::get_singleton()->owns_mesh(p_rid)) {
		MeshStorage::get_singleton()->mesh_free(p_rid);
		return true;
	} else if (MeshStorage::get_singleton()->owns_multimesh(p_rid)) {
		MeshStorage::get_singleton()->multimesh_free(p_rid);
		return true;
	} else if (MaterialStorage::get_singleton()->owns_shader(p_rid)) {
		MaterialStorage::get_singleton()->shader_free(p_rid);
		return true;
	} else if (MaterialStorage::get_singleton()->owns_material(p_rid)) {
		MaterialStorage::get_singleton()->material_free(p_rid);
		return true;
	}
	return false;
}

void Utilities::base_update_dependency(RID p_base, DependencyTracker *p_instance) {
	MeshStorage::DummyMesh *mesh = MeshStorage::get_singleton()->get_mesh(p_base);
	if (mesh) {
		p_instance->update_dependency(&mesh->dependency);
	}
}

bool Utilities::has_os_feature(const String &p_feature) const {
	return p_feature == "rgtc" || p_feature == "bptc" || p_feature == "s3tc" || p_feature == "etc2";
}
