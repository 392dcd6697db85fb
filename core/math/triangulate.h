#pragma once

#include "core/math/vector2.h"
#include "core/templates/vector.h"

// Ear-clipping triangulation of a simple polygon. Either winding is accepted;
// the triangles come out counter-clockwise. When no strict ear is left, a
// relaxed mode accepts zero-area ears so that collinear points still finish.
class Triangulate {
public:
	// Appends three outline indices per triangle; true when the whole
	// polygon was cut.
	static bool triangulate(const Vector<Vector2> &contour, Vector<int> &result);

	// Signed area, positive for counter-clockwise outlines in a y-up frame.
	static real_t get_area(const Vector<Vector2> &contour);

	// Whether P lies inside the triangle ABC; in relaxed mode a point on an
	// edge is outside, otherwise it is inside.
	static bool is_inside_triangle(real_t Ax, real_t Ay,
			real_t Bx, real_t By,
			real_t Cx, real_t Cy,
			real_t Px, real_t Py,
			bool relaxed);

private:
	static bool snip(const Vector<Vector2> &p_contour, int u, int v, int w, int n, const Vector<int> &V, bool relaxed);
};
