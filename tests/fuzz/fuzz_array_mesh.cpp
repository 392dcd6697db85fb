// Array meshes from outside: text resource files holding an ArrayMesh, the
// stored surface dictionaries and the older interleaved surface form, on a
// headless rendering server. The mesh and the server must agree on the
// surfaces whatever the input, and reading the surfaces back must not fail.
//
// The whole input is tried as a text resource. It is also decoded as one
// stored surface: format (8 bytes), primitive (1), vertex count (4), index
// count (4), key mask (2), blend shape name count (1), then the vertex,
// attribute, skin, index and blend shape streams and the level-of-detail
// index lists, each a 16-bit length and its bytes; and, with the same
// streams, as an older interleaved surface whose old format is the low 32
// bits of the format word.

#include "tests/fuzz/fuzz_scene_common.h"
#include "tests/fuzz/fuzz_rendering_common.h"

#include "core/object/message_queue.h"
#include "scene/register_scene_types.h"
#include "scene/resources/mesh.h"
#include "scene/resources/resource_format_text.h"

static RenderingServerDefault *fuzz_rs = nullptr;

extern "C" int LLVMFuzzerInitialize(int *p_argc, char ***p_argv) {
	fuzz_setup_scene();
	// Finished at exit, before the scene and core teardown.
	fuzz_rs = fuzz_start_rendering_server();
	ResourceLoader::set_abort_on_missing_resources(false);
	RenderingServer::set_warn_on_surface_upgrade(false);
	return 0;
}

namespace {

// Everything a user of the mesh reads from it.
void exercise(const Ref<ArrayMesh> &p_mesh) {
	const int count = p_mesh->get_surface_count();
	FUZZ_CHECK(count == fuzz_rs->mesh_get_surface_count(p_mesh->get_rid()));
	for (int i = 0; i < count; i++) {
		p_mesh->surface_get_arrays(i);
		p_mesh->surface_get_blend_shape_arrays(i);
		p_mesh->surface_get_lods(i);
		p_mesh->generate_surface_triangle_mesh(i);
	}
	p_mesh->generate_triangle_mesh();
	Vector<Vector3> lines;
	p_mesh->generate_debug_mesh_lines(lines);
	p_mesh->create_outline(0.1f);
	const Array stored = p_mesh->get("_surfaces");
	FUZZ_CHECK(stored.size() == count);

	// What was accepted is stored again in a form that loads the same.
	Ref<ArrayMesh> copy;
	copy.instantiate();
	copy->set("_blend_shape_names", p_mesh->get("_blend_shape_names"));
	copy->set("_surfaces", stored);
	FUZZ_CHECK(copy->get_surface_count() == count);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	{
		const String path = fuzz_write_temp(p_data, p_size, "tres");
		Error err = OK;
		Ref<Resource> res = ResourceFormatLoaderText::singleton->load(path, "", &err, false, nullptr, ResourceFormatLoader::CACHE_MODE_IGNORE);
		DirAccess::remove_absolute(path);
		Ref<ArrayMesh> mesh = res;
		if (mesh.is_valid()) {
			exercise(mesh);
		}
	}

	FuzzReader r{ p_data, p_size };
	const uint64_t format = r.take<uint64_t>();
	const uint8_t primitive = r.take<uint8_t>();
	const uint32_t vertex_count = r.take<uint32_t>();
	const uint32_t index_count = r.take<uint32_t>();
	const uint16_t keys = r.take<uint16_t>();
	const uint8_t blend_shape_count = r.take<uint8_t>() % 4;
	const PackedByteArray vertex_data = r.take_block();
	const PackedByteArray attribute_data = r.take_block();
	const PackedByteArray skin_data = r.take_block();
	const PackedByteArray index_data = r.take_block();
	const PackedByteArray blend_shape_data = r.take_block();
	Array lods;
	while (r.pos < r.size && lods.size() < 8) {
		lods.push_back(0.5 * (lods.size() + 1));
		lods.push_back(r.take_block());
	}

	PackedStringArray names;
	for (int i = 0; i < blend_shape_count; i++) {
		names.push_back("shape " + itos(i));
	}

	Dictionary d;
	const Variant values[] = { int64_t(format), primitive % 7, vertex_data, int64_t(vertex_count), AABB(Vector3(-1, -1, -1), Vector3(2, 2, 2)), attribute_data, skin_data, index_data, int64_t(index_count), lods, blend_shape_data, Array({ AABB() }), "name", true };
	const char *key_names[] = { "format", "primitive", "vertex_data", "vertex_count", "aabb", "attribute_data", "skin_data", "index_data", "index_count", "lods", "blend_shapes", "bone_aabbs", "name", "2d" };
	for (int i = 0; i < 14; i++) {
		// The five required keys are present unless the mask's top bits say otherwise.
		const bool present = i < 5 ? !(keys & (0x8000 >> i)) : bool(keys & (1 << i));
		if (present) {
			d[key_names[i]] = values[i];
		}
	}

	Ref<ArrayMesh> mesh;
	mesh.instantiate();
	mesh->set("_blend_shape_names", names);
	mesh->set("_surfaces", Array({ d, d }));
	exercise(mesh);

	Dictionary legacy;
	legacy["primitive"] = primitive % 8;
	legacy["array_data"] = vertex_data;
	legacy["array_index_data"] = index_data;
	legacy["format"] = int64_t(format & 0xFFFFFFFF);
	legacy["vertex_count"] = int64_t(vertex_count);
	legacy["index_count"] = int64_t(index_count);
	legacy["aabb"] = AABB();
	if (keys & 1) {
		legacy["blend_shape_data"] = Array({ blend_shape_data });
	}
	Ref<ArrayMesh> old;
	old.instantiate();
	old->set("_blend_shape_names", names);
	old->set("surfaces/0", legacy);
	exercise(old);

	fuzz_rs->sync();
	return 0;
}
