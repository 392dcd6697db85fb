#pragma once

#include "core/templates/rid_owner.h"
#include "servers/rendering/storage/dependency.h"
#include "servers/rendering/storage/mesh_storage.h"

namespace RendererDummy {

// Meshes keep their surfaces and multimeshes their instance buffers; all the
// rest is accepted and dropped.
class MeshStorage : public RendererMeshStorage {
	static MeshStorage *singleton;

public:
	struct DummyMesh {
		Vector<RS::SurfaceData> surfaces;
		int blend_shape_count = 0;
		RS::BlendShapeMode blend_shape_mode = RS::BLEND_SHAPE_MODE_NORMALIZED;
		PackedFloat32Array blend_shape_values;
		Dependency dependency;
	};

private:
	mutable RID_Owner<DummyMesh, true> mesh_owner;

	struct DummyMultiMesh {
		PackedFloat32Array buffer;
	};
	mutable RID_Owner<DummyMultiMesh, true> multimesh_owner;

public:
	static MeshStorage *get_singleton() { return singleton; }

	bool owns_mesh(RID p_rid) override { return mesh_owner.owns(p_rid); }
	DummyMesh *get_mesh(RID p_rid) { return mesh_owner.get_or_null(p_rid); }

	RID mesh_allocate() override;
	void mesh_initialize(RID p_rid) override;
	void mesh_free(RID p_rid) override;
	void mesh_set_blend_shape_count(RID p_mesh, int p_blend_shape_count) override;
	int mesh_get_blend_shape_count(RID p_mesh) const override;
	void mesh_set_blend_shape_mode(RID p_mesh, RS::BlendShapeMode p_mode) override;
	RS::BlendShapeMode mesh_get_blend_shape_mode(RID p_mesh) const override;
	void mesh_add_surface(RID p_mesh, const RS::SurfaceData &p_surface) override;
	RS::SurfaceData mesh_get_surface(RID p_mesh, int p_surface) const override;
	int mesh_get_surface_count(RID p_mesh) const override;
	void mesh_surface_remove(RID p_mesh, int p_surface) override;
	void mesh_clear(RID p_mesh) override;

	bool owns_multimesh(RID p_rid) override { return multimesh_owner.owns(p_rid); }
	RID multimesh_allocate() override;
	void multimesh_initialize(RID p_rid) override;
	void multimesh_free(RID p_rid) override;
	void multimesh_set_buffer(RID p_multimesh, const PackedFloat32Array &p_buffer) override;
	PackedFloat32Array multimesh_get_buffer(RID p_multimesh) const override;
	Color multimesh_instance_get_color(RID p_multimesh, int p_index) const override { return Color(0, 0, 0, 1); }
	Color multimesh_instance_get_custom_data(RID p_multimesh, int p_index) const override { return Color(0, 0, 0, 1); }

	MeshStorage();
	~MeshStorage() override;
};

} // namespace RendererDummy
