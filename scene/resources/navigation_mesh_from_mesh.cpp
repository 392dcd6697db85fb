#include "scene/resources/navigation_mesh.h"

#include "core/math/math_funcs.h"
#include "scene/resources/mesh.h"
#include "servers/navigation_3d/navigation_server_3d.h"

void NavigationMesh::create_from_mesh(const Ref<Mesh> &p_mesh) {
	RWLockWrite write_lock(rwlock);
	ERR_FAIL_COND(p_mesh.is_null());

	vertices.clear();
	polygons.clear();

	for (int i = 0; i < p_mesh->get_surface_count(); i++) {
		if (p_mesh->surface_get_primitive_type(i) != Mesh::PRIMITIVE_TRIANGLES) {
			WARN_PRINT("A mesh surface was skipped when creating a NavigationMesh due to wrong primitive type in the source mesh. Mesh surface must be made out of triangles.");
			continue;
		}
		const Array arr = p_mesh->surface_get_arrays(i);
		ERR_CONTINUE(arr.size() != Mesh::ARRAY_MAX);

		const Vector<Vector3> varr = arr[Mesh::ARRAY_VERTEX];
		const Vector<int> iarr = arr[Mesh::ARRAY_INDEX];
		if (varr.is_empty() || iarr.is_empty()) {
			WARN_PRINT("A mesh surface was skipped when creating a NavigationMesh due to an empty vertex or index array.");
			continue;
		}

		const int from = vertices.size();
		vertices.append_array(varr);
		const int *ir = iarr.ptr();
		for (int j = 0; j + 2 < iarr.size(); j += 3) {
			Vector<int> polygon;
			polygon.push_back(ir[j] + from);
			polygon.push_back(ir[j + 1] + from);
			polygon.push_back(ir[j + 2] + from);
			polygons.push_back(polygon);
		}
	}
}

Ref<ArrayMesh> NavigationMesh::get_debug_mesh() {
	if (debug_mesh.is_valid()) {
		return debug_mesh;
	}

	Ref<ArrayMesh> mesh;
	mesh.instantiate();
	debug_mesh = mesh;

	RWLockRead read_lock(rwlock);
	if (vertices.is_empty() || polygons.is_empty()) {
		return mesh;
	}

	NavigationServer3D *ns = NavigationServer3D::get_singleton();
	const bool random_colors = ns && ns->get_debug_navigation_enable_geometry_face_random_color();
	const bool edge_lines = ns && ns->get_debug_navigation_enable_edge_lines();

	// Each polygon is drawn as the triangle of its first three vertices;
	// polygons with fewer vertices, or indices outside the vertex list, are
	// left out.
	const int vertex_count = vertices.size();
	const Vector3 *vr = vertices.ptr();
	Vector<Vector3> faces;
	Vector<Vector3> lines;
	Vector<Color> colors;
	const Color face_color = ns ? ns->get_debug_navigation_geometry_face_color() : Color();
	for (const Vector<int> &polygon : polygons) {
		if (polygon.size() < 3) {
			continue;
		}
		bool in_range = true;
		for (int k = 0; k < 3; k++) {
			in_range = in_range && polygon[k] >= 0 && polygon[k] < vertex_count;
		}
		if (!in_range) {
			continue;
		}
		const Vector3 a = vr[polygon[0]];
		const Vector3 b = vr[polygon[1]];
		const Vector3 c = vr[polygon[2]];
		faces.push_back(a);
		faces.push_back(b);
		faces.push_back(c);
		if (random_colors) {
			const float r = float(Math::rand()) / 4294967296.0f;
			const float g = float(Math::rand()) / 4294967296.0f;
			const float bl = float(Math::rand()) / 4294967296.0f;
			const Color color = face_color * Color(r, g, bl, 1.0f);
			colors.push_back(color);
			colors.push_back(color);
			colors.push_back(color);
		}
		if (edge_lines) {
			lines.push_back(a);
			lines.push_back(b);
			lines.push_back(b);
			lines.push_back(c);
			lines.push_back(c);
			lines.push_back(a);
		}
	}
	if (faces.is_empty()) {
		return mesh;
	}

	Array face_arrays;
	face_arrays.resize(Mesh::ARRAY_MAX);
	face_arrays[Mesh::ARRAY_VERTEX] = faces;
	if (random_colors) {
		face_arrays[Mesh::ARRAY_COLOR] = colors;
	}
	mesh->add_surface_from_arrays(Mesh::PRIMITIVE_TRIANGLES, face_arrays);
	if (ns) {
		mesh->surface_set_material(0, ns->get_debug_navigation_geometry_face_material());
	}

	if (edge_lines) {
		Array line_arrays;
		line_arrays.resize(Mesh::ARRAY_MAX);
		line_arrays[Mesh::ARRAY_VERTEX] = lines;
		mesh->add_surface_from_arrays(Mesh::PRIMITIVE_LINES, line_arrays);
		mesh->surface_set_material(1, ns->get_debug_navigation_geometry_edge_material());
	}
	return mesh;
}
