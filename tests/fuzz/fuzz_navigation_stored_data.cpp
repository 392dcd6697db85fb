// Fuzz target: the stored data of the navigation resources (polygons,
// outlines, triangle soups and projected obstructions, as a resource file
// hands them over), built from arbitrary bytes, then read back.

#include "fuzz_common.h"

#include "core/object/class_db.h"
#include "scene/resources/navigation_mesh.h"
#include "scene/resources/navigation_mesh_source_geometry_data_2d.h"
#include "scene/resources/navigation_mesh_source_geometry_data_3d.h"
#include "scene/resources/navigation_polygon.h"

#include <cstddef>
#include <cstdint>

namespace {

// Consumes the input a byte or a value at a time; zeros once it runs out.
struct ByteSource {
	const uint8_t *data;
	size_t size;
	size_t pos = 0;

	uint8_t byte() { return pos < size ? data[pos++] : 0; }
	float number() {
		// Small integers, halves, negatives and the odd huge value.
		const uint8_t b = byte();
		if (b == 255) {
			return 1e30f;
		}
		return (int(b) - 128) * 0.5f;
	}
};

Variant make_value(ByteSource &p_src, int p_depth);

Variant make_list(ByteSource &p_src, int p_depth) {
	const int count = p_src.byte() % 8;
	switch (p_src.byte() % 5) {
		case 0: {
			PackedFloat32Array a;
			for (int i = 0; i < count * 3; i++) {
				a.push_back(p_src.number());
			}
			return a;
		}
		case 1: {
			PackedInt32Array a;
			for (int i = 0; i < count; i++) {
				a.push_back(int(p_src.byte()) - 8);
			}
			return a;
		}
		case 2: {
			PackedVector2Array a;
			for (int i = 0; i < count; i++) {
				a.push_back(Vector2(p_src.number(), p_src.number()));
			}
			return a;
		}
		case 3: {
			PackedVector3Array a;
			for (int i = 0; i < count; i++) {
				a.push_back(Vector3(p_src.number(), p_src.number(), p_src.number()));
			}
			return a;
		}
		default: {
			Array a;
			for (int i = 0; i < count; i++) {
				a.push_back(make_value(p_src, p_depth + 1));
			}
			return a;
		}
	}
}

Variant make_value(ByteSource &p_src, int p_depth) {
	switch (p_src.byte() % 6) {
		case 0:
			return int(p_src.byte()) - 1;
		case 1:
			return p_src.number();
		case 2:
			return String("x");
		case 3: {
			static const char *keys[] = { "version", "vertices", "elevation", "height", "carve" };
			Dictionary d;
			const uint8_t present = p_src.byte();
			for (int k = 0; k < 5; k++) {
				if (present & (1 << k)) {
					d[keys[k]] = p_depth < 3 ? make_value(p_src, p_depth + 1) : Variant(1);
				}
			}
			return d;
		}
		default:
			return p_depth < 3 ? make_list(p_src, p_depth) : Variant();
	}
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
	fuzz_setup();
	GDREGISTER_CLASS(NavigationMesh);
	GDREGISTER_CLASS(NavigationMeshSourceGeometryData2D);
	GDREGISTER_CLASS(NavigationMeshSourceGeometryData3D);
	GDREGISTER_CLASS(NavigationPolygon);
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	ByteSource src{ data, size };

	Ref<NavigationMesh> mesh;
	mesh.instantiate();
	mesh->set("vertices", make_value(src, 0));
	mesh->set("polygons", make_list(src, 0));
	mesh->set("polygon_verts_per_poly", make_value(src, 0));
	for (int i = -1; i <= mesh->get_polygon_count(); i++) {
		mesh->get_polygon(i);
	}
	mesh->get("polygons");

	Ref<NavigationPolygon> polygon;
	polygon.instantiate();
	polygon->set("vertices", make_value(src, 0));
	polygon->set("polygons", make_list(src, 0));
	polygon->set("outlines", make_list(src, 0));
	polygon->get_navigation_mesh();
	polygon->_edit_get_rect();
	polygon->_edit_is_selected_on_click(Vector2(src.number(), src.number()), 0.0);

	Ref<NavigationMeshSourceGeometryData2D> data2d;
	data2d.instantiate();
	data2d->set("traversable_outlines", make_list(src, 0));
	data2d->set("obstruction_outlines", make_list(src, 0));
	data2d->set("projected_obstructions", make_list(src, 0));
	data2d->get_bounds();
	data2d->merge(data2d);
	data2d->get_projected_obstructions();

	Ref<NavigationMeshSourceGeometryData3D> data3d;
	data3d.instantiate();
	data3d->set("vertices", make_value(src, 0));
	data3d->set("indices", make_value(src, 0));
	data3d->set("projected_obstructions", make_list(src, 0));
	data3d->get_bounds();
	data3d->merge(data3d);
	data3d->get_projected_obstructions();
	return 0;
}
