// Packed mesh surfaces from outside (files, scripts): the checks, the reader
// of arrays, levels and blend shapes, the upgrade of the older layout and the
// dictionary form, on a headless rendering server.
//
// Input: format word (8 bytes), vertex count (4), index count (4), primitive
// (1), then the vertex, attribute, skin, index and blend shape streams, each
// a 16-bit length followed by its bytes, then levels of detail (16-bit length
// and bytes each) to the end.

#include "tests/fuzz/fuzz_common.h"
#include "tests/fuzz/fuzz_rendering_common.h"

static RenderingServerDefault *fuzz_rs = nullptr;

extern "C" int LLVMFuzzerInitialize(int *p_argc, char ***p_argv) {
	fuzz_setup();
	fuzz_rs = fuzz_start_rendering_server();
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	FuzzReader r{ p_data, p_size };
	RenderingServer::SurfaceData sd;
	sd.format = r.take<uint64_t>();
	sd.vertex_count = r.take<uint32_t>();
	sd.index_count = r.take<uint32_t>();
	sd.primitive = RenderingServer::PrimitiveType(r.take<uint8_t>() % (RenderingServer::PRIMITIVE_MAX + 1));
	sd.vertex_data = r.take_block();
	sd.attribute_data = r.take_block();
	sd.skin_data = r.take_block();
	sd.index_data = r.take_block();
	sd.blend_shape_data = r.take_block();
	sd.aabb = AABB(Vector3(-1, -1, -1), Vector3(2, 2, 2));
	while (r.pos < r.size && sd.lods.size() < 8) {
		RenderingServer::SurfaceData::LOD lod;
		lod.edge_length = 0.5f * (sd.lods.size() + 1);
		lod.index_data = r.take_block();
		sd.lods.push_back(lod);
	}

	const bool usable = fuzz_rs->surface_data_check(sd) == OK;
	// The reader refuses what the check refuses, and reads the rest.
	fuzz_rs->mesh_create_arrays_from_surface_data(sd);

	RenderingServer::SurfaceData upgraded = sd;
	RenderingServer::set_warn_on_surface_upgrade(false);
	RenderingServer::fix_surface_compatibility(upgraded);
	RenderingServer::set_warn_on_surface_upgrade(true);
	fuzz_rs->mesh_create_arrays_from_surface_data(upgraded);

	// Through the script-facing dictionary form into a mesh and back.
	const Dictionary d = RenderingServer::surface_data_to_dictionary(sd);
	RID mesh = fuzz_rs->mesh_create();
	fuzz_rs->mesh_set_blend_shape_count(mesh, sd.vertex_count ? 1 : 0);
	fuzz_rs->call("mesh_add_surface", mesh, d);
	const int count = fuzz_rs->mesh_get_surface_count(mesh);
	FUZZ_CHECK(count <= 1);
	if (count == 1) {
		FUZZ_CHECK(usable || (sd.format & (uint64_t(RenderingServer::ARRAY_FLAG_FORMAT_VERSION_MASK) << RenderingServer::ARRAY_FLAG_FORMAT_VERSION_SHIFT)) != RenderingServer::ARRAY_FLAG_FORMAT_CURRENT_VERSION);
		fuzz_rs->mesh_surface_get_arrays(mesh, 0);
		fuzz_rs->mesh_surface_get_blend_shape_arrays(mesh, 0);
		fuzz_rs->mesh_surface_get_lods(mesh, 0);
		fuzz_rs->call("mesh_get_surface", mesh, 0);
	}
	fuzz_rs->free_rid(mesh);
	fuzz_rs->sync();
	return 0;
}
