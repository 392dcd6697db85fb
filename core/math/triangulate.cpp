#include "core/math/triangulate.h"

#include "core/math/math_defs.h"

real_t Triangulate::get_area(const Vector<Vector2> &contour) {
	int n = contour.size();
	const Vector2 *c = contour.ptr();

	real_t A = 0.0f;

	for (int p = n - 1, q = 0; q < n; p = q++) {
		A += c[p].cross(c[q]);
	}
	return A * 0.5f;
}

bool Triangulate::is_inside_triangle(real_t Ax, real_t Ay,
		real_t Bx, real_t By,
		real_t Cx, real_t Cy,
		real_t Px, real_t Py,
		bool relaxed) {
	const real_t ax = Cx - Bx;
	const real_t ay = Cy - By;
	const real_t bx = Ax - Cx;
	const real_t by = Ay - Cy;
	const real_t cx = Bx - Ax;
	const real_t cy = By - Ay;
	const real_t apx = Px - Ax;
	const real_t apy = Py - Ay;
	const real_t bpx = Px - Bx;
	const real_t bpy = Py - By;
	const real_t cpx = Px - Cx;
	const real_t cpy = Py - Cy;

	const real_t aCROSSbp = ax * bpy - ay * bpx;
	const real_t cCROSSap = cx * apy - cy * apx;
	const real_t bCROSScp = bx * cpy - by * cpx;

	if (relaxed) {
		return ((aCROSSbp > 0.0f) && (bCROSScp > 0.0f) && (cCROSSap > 0.0f));
	} else {
		return ((aCROSSbp >= 0.0f) && (bCROSScp >= 0.0f) && (cCROSSap >= 0.0f));
	}
}

bool Triangulate::snip(const Vector<Vector2> &p_contour, int u, int v, int w, int n, const Vector<int> &V, bool relaxed) {
	const Vector2 *contour = p_contour.ptr();

	const real_t Ax = contour[V[u]].x;
	const real_t Ay = contour[V[u]].y;

	const real_t Bx = contour[V[v]].x;
	const real_t By = contour[V[v]].y;

	const real_t Cx = contour[V[w]].x;
	const real_t Cy = contour[V[w]].y;

	// Reflex corners never make an ear; in strict mode near-flat ones do not either.
	const real_t threshold = relaxed ? (real_t)-CMP_EPSILON : (real_t)CMP_EPSILON;

	if (threshold > (((Bx - Ax) * (Cy - Ay)) - ((By - Ay) * (Cx - Ax)))) {
		return false;
	}

	for (int p = 0; p < n; p++) {
		if ((p == u) || (p == v) || (p == w)) {
			continue;
		}
		const real_t Px = contour[V[p]].x;
		const real_t Py = contour[V[p]].y;
		if (is_inside_triangle(Ax, Ay, Bx, By, Cx, Cy, Px, Py, relaxed)) {
			return false;
		}
	}

	return true;
}

bool Triangulate::triangulate(const Vector<Vector2> &contour, Vector<int> &result) {
	// Work on a counter-clockwise list of the remaining outline indices.
	int n = contour.size();
	if (n < 3) {
		return false;
	}

	Vector<int> V;
	V.resize(n);
	int *Vw = V.ptrw();

	if (0.0f < get_area(contour)) {
		for (int v = 0; v < n; v++) {
			Vw[v] = v;
		}
	} else {
		for (int v = 0; v < n; v++) {
			Vw[v] = (n - 1) - v;
		}
	}

	bool relaxed = false;

	int nv = n;

	// Give up after 2 * nv attempts without an ear (a likely non-simple polygon).
	int count = 2 * nv;

	for (int v = nv - 1; nv > 2;) {
		if (0 >= (count--)) {
			if (relaxed) {
				return false;
			} else {
				// Accept flat ears from now on.
				relaxed = true;
				count = 2 * nv;
			}
		}

		// Three consecutive vertices of the remaining polygon: u, v, w.
		int u = v;
		if (nv <= u) {
			u = 0;
		}
		v = u + 1;
		if (nv <= v) {
			v = 0;
		}
		int w = v + 1;
		if (nv <= w) {
			w = 0;
		}

		if (snip(contour, u, v, w, nv, V, relaxed)) {
			int a = V[u];
			int b = V[v];
			int c = V[w];

			result.push_back(a);
			result.push_back(b);
			result.push_back(c);

			// Remove v from the remaining polygon.
			int *Vw2 = V.ptrw();
			for (int s = v, t = v + 1; t < nv; s++, t++) {
				Vw2[s] = Vw2[t];
			}

			nv--;

			count = 2 * nv;
		}
	}

	return true;
}
