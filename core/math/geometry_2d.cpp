#include "core/math/geometry_2d.h"

#include "core/math/delaunay_2d.h"
#include "core/math/triangulate.h"
#include "core/string/ustring.h"
#include "core/templates/local_vector.h"

#include <polyclipping/clipper.hpp>

#define STB_RECT_PACK_IMPLEMENTATION
#define STBRP_STATIC
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <vector>

Vector<int> Geometry2D::triangulate_delaunay(const Vector<Vector2> &p_points) {
	Vector<Delaunay2D::Triangle> tr = Delaunay2D::triangulate(p_points);
	Vector<int> triangles;

	triangles.resize(3 * tr.size());
	int *ptr = triangles.ptrw();
	for (int i = 0; i < tr.size(); i++) {
		*ptr++ = tr[i].points[0];
		*ptr++ = tr[i].points[1];
		*ptr++ = tr[i].points[2];
	}
	return triangles;
}

Vector<int> Geometry2D::triangulate_polygon(const Vector<Vector2> &p_polygon) {
	Vector<int> triangles;
	if (!Triangulate::triangulate(p_polygon, triangles)) {
		return Vector<int>(); // Fail.
	}
	return triangles;
}

/////////////////////////////////////////////////////////////
// Polygon booleans and offsetting, on integer coordinates scaled so that a
// fixed number of decimals survives.

namespace {

// Largest scaled coordinate the clipper accepts.
constexpr double CLIPPER_RANGE = 4.0e18;

bool _to_int_path(const Vector<Point2> &p_points, double p_scale, ClipperLib::Path &r_path) {
	r_path.clear();
	r_path.reserve(p_points.size());
	for (const Point2 &p : p_points) {
		const double x = std::round((double)p.x * p_scale);
		const double y = std::round((double)p.y * p_scale);
		if (!(std::fabs(x) < CLIPPER_RANGE) || !(std::fabs(y) < CLIPPER_RANGE)) {
			return false; // Too large, infinite or not a number.
		}
		r_path.push_back(ClipperLib::IntPoint((ClipperLib::cInt)x, (ClipperLib::cInt)y));
	}
	return true;
}

Vector<Vector<Point2>> _from_int_paths(const ClipperLib::Paths &p_paths, double p_scale) {
	Vector<Vector<Point2>> polypaths;
	for (const ClipperLib::Path &path : p_paths) {
		Vector<Vector2> polypath;
		polypath.resize((int)path.size());
		Vector2 *w = polypath.ptrw();
		for (size_t i = 0; i < path.size(); i++) {
			w[i] = Point2((real_t)((double)path[i].X / p_scale), (real_t)((double)path[i].Y / p_scale));
		}
		polypaths.push_back(polypath);
	}
	return polypaths;
}

// Drops vertices that lie within p_epsilon of the line through their
// neighbours, the closest first, on closed paths of doubles.
void _simplify_closed_path(std::vector<double> &r_xy, double p_epsilon) {
	const double eps2 = p_epsilon * p_epsilon;
	while (r_xy.size() / 2 > 2) {
		const size_t n = r_xy.size() / 2;
		size_t best = n;
		double best_d2 = eps2;
		for (size_t i = 0; i < n; i++) {
			const size_t p = (i + n - 1) % n;
			const size_t q = (i + 1) % n;
			const double ax = r_xy[2 * p], ay = r_xy[2 * p + 1];
			const double bx = r_xy[2 * q], by = r_xy[2 * q + 1];
			const double px = r_xy[2 * i], py = r_xy[2 * i + 1];
			const double dx = bx - ax, dy = by - ay;
			const double l2 = dx * dx + dy * dy;
			double d2;
			if (l2 == 0.0) {
				d2 = (px - ax) * (px - ax) + (py - ay) * (py - ay);
			} else {
				const double cr = (px - ax) * dy - (py - ay) * dx;
				d2 = cr * cr / l2;
			}
			if (d2 < best_d2) {
				best_d2 = d2;
				best = i;
			}
		}
		if (best == n) {
			break;
		}
		r_xy.erase(r_xy.begin() + 2 * best, r_xy.begin() + 2 * best + 2);
	}
	if (r_xy.size() / 2 < 3) {
		r_xy.clear();
	}
}

} // namespace

Vector<Vector<Point2>> Geometry2D::_polypaths_do_operation(PolyBooleanOperation p_op, const Vector<Point2> &p_polypath_a, const Vector<Point2> &p_polypath_b, bool is_a_open) {
	ClipperLib::ClipType op = ClipperLib::ctUnion;

	switch (p_op) {
		case OPERATION_UNION:
			op = ClipperLib::ctUnion;
			break;
		case OPERATION_DIFFERENCE:
			op = ClipperLib::ctDifference;
			break;
		case OPERATION_INTERSECTION:
			op = ClipperLib::ctIntersection;
			break;
		case OPERATION_XOR:
			op = ClipperLib::ctXor;
			break;
	}

	const double scale = 100000.0; // Five decimals.
	ClipperLib::Path path_a, path_b;
	if (!_to_int_path(p_polypath_a, scale, path_a) || !_to_int_path(p_polypath_b, scale, path_b)) {
		return Vector<Vector<Point2>>();
	}

	ClipperLib::Paths paths;
	try {
		ClipperLib::Clipper clp;
		clp.PreserveCollinear(false); // Remove redundant vertices.
		clp.AddPath(path_a, ClipperLib::ptSubject, !is_a_open);
		clp.AddPath(path_b, ClipperLib::ptClip, true);

		if (is_a_open) {
			ClipperLib::PolyTree tree; // The closed results are dropped.
			clp.Execute(op, tree, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
			ClipperLib::OpenPathsFromPolyTree(tree, paths);
		} else {
			clp.Execute(op, paths, ClipperLib::pftEvenOdd, ClipperLib::pftEvenOdd);
		}
	} catch (const std::exception &) {
		return Vector<Vector<Point2>>();
	}

	return _from_int_paths(paths, scale);
}

Vector<Vector<Point2>> Geometry2D::_polypath_offset(const Vector<Point2> &p_polypath, real_t p_delta, PolyJoinType p_join_type, PolyEndType p_end_type) {
	ClipperLib::JoinType jt = ClipperLib::jtSquare;

	switch (p_join_type) {
		case JOIN_SQUARE:
			jt = ClipperLib::jtSquare;
			break;
		case JOIN_ROUND:
			jt = ClipperLib::jtRound;
			break;
		case JOIN_MITER:
			jt = ClipperLib::jtMiter;
			break;
	}

	ClipperLib::EndType et = ClipperLib::etClosedPolygon;

	switch (p_end_type) {
		case END_POLYGON:
			et = ClipperLib::etClosedPolygon;
			break;
		case END_JOINED:
			et = ClipperLib::etClosedLine;
			break;
		case END_BUTT:
			et = ClipperLib::etOpenButt;
			break;
		case END_SQUARE:
			et = ClipperLib::etOpenSquare;
			break;
		case END_ROUND:
			et = ClipperLib::etOpenRound;
			break;
	}

	const double scale = 100000.0; // Five decimals.
	const double delta = (double)p_delta * scale;
	if (!(std::fabs(delta) < CLIPPER_RANGE)) {
		return Vector<Vector<Point2>>();
	}

	ClipperLib::Path path;
	if (!_to_int_path(p_polypath, scale, path)) {
		return Vector<Vector<Point2>>();
	}

	ClipperLib::Paths paths;
	try {
		ClipperLib::ClipperOffset co(2.0, 0.25); // Miter limit, arc tolerance.
		co.AddPath(path, jt, et);
		co.Execute(paths, delta);
	} catch (const std::exception &) {
		return Vector<Vector<Point2>>();
	}

	return _from_int_paths(paths, scale);
}

void Geometry2D::merge_many_polygons(const Vector<Vector<Point2>> &p_polygons, Vector<Vector<Vector2>> &r_out_polygons, Vector<Vector<Vector2>> &r_out_holes) {
	r_out_polygons.clear();
	r_out_holes.clear();

	const double scale = 100.0; // Two decimals.
	ClipperLib::Paths subjects;
	for (const Vector<Point2> &polygon : p_polygons) {
		ClipperLib::Path path;
		if (_to_int_path(polygon, scale, path)) {
			subjects.push_back(path);
		}
	}

	ClipperLib::Paths paths;
	try {
		ClipperLib::Clipper clp;
		clp.AddPaths(subjects, ClipperLib::ptSubject, true);
		clp.Execute(ClipperLib::ctUnion, paths, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
	} catch (const std::exception &) {
		return;
	}

	for (const ClipperLib::Path &path : paths) {
		std::vector<double> xy;
		xy.reserve(path.size() * 2);
		for (const ClipperLib::IntPoint &p : path) {
			xy.push_back((double)p.X / scale);
			xy.push_back((double)p.Y / scale);
		}
		_simplify_closed_path(xy, 0.01);
		if (xy.empty()) {
			continue;
		}

		// Positive area: an outline; otherwise a hole.
		const size_t n = xy.size() / 2;
		double area = 0.0;
		Vector<Vector2> polypath;
		polypath.resize((int)n);
		Vector2 *w = polypath.ptrw();
		for (size_t i = 0; i < n; i++) {
			const size_t j = (i + 1) % n;
			area += xy[2 * i] * xy[2 * j + 1] - xy[2 * j] * xy[2 * i + 1];
			w[i] = Vector2((real_t)xy[2 * i], (real_t)xy[2 * i + 1]);
		}

		if (area >= 0.0) {
			r_out_polygons.push_back(polypath);
		} else {
			r_out_holes.push_back(polypath);
		}
	}
}

/////////////////////////////////////////////////////////////
// Convex decomposition: holes are bridged into their outlines, the result
// is cut into triangles, and diagonals are removed wherever the two sides
// stay convex (Hertel-Mehlhorn).

namespace {

typedef std::vector<Vector2> DecompPoly;

double _area2(const DecompPoly &p_poly) {
	double a = 0.0;
	const size_t n = p_poly.size();
	for (size_t i = 0; i < n; i++) {
		const Vector2 &p = p_poly[i];
		const Vector2 &q = p_poly[(i + 1) % n];
		a += (double)p.x * q.y - (double)q.x * p.y;
	}
	return a;
}

// Strictly convex turn p1 -> p2 -> p3 (counter-clockwise).
bool _is_convex(const Vector2 &p1, const Vector2 &p2, const Vector2 &p3) {
	const double tmp = ((double)p3.y - p1.y) * ((double)p2.x - p1.x) - ((double)p3.x - p1.x) * ((double)p2.y - p1.y);
	return tmp > 0;
}

bool _is_reflex(const Vector2 &p1, const Vector2 &p2, const Vector2 &p3) {
	const double tmp = ((double)p3.y - p1.y) * ((double)p2.x - p1.x) - ((double)p3.x - p1.x) * ((double)p2.y - p1.y);
	return tmp < 0;
}

bool _is_inside(const Vector2 &p1, const Vector2 &p2, const Vector2 &p3, const Vector2 &p) {
	if (_is_convex(p1, p, p2)) {
		return false;
	}
	if (_is_convex(p2, p, p3)) {
		return false;
	}
	if (_is_convex(p3, p, p1)) {
		return false;
	}
	return true;
}

// Whether the open segments p11-p12 and p21-p22 cross; shared ends do not count.
bool _segments_cross(const Vector2 &p11, const Vector2 &p12, const Vector2 &p21, const Vector2 &p22) {
	if (p11 == p21 || p11 == p22 || p12 == p21 || p12 == p22) {
		return false;
	}
	auto orient = [](const Vector2 &a, const Vector2 &b, const Vector2 &c) {
		const double v = ((double)b.x - a.x) * ((double)c.y - a.y) - ((double)b.y - a.y) * ((double)c.x - a.x);
		return v > 0 ? 1 : (v < 0 ? -1 : 0);
	};
	const int o1 = orient(p11, p12, p21);
	const int o2 = orient(p11, p12, p22);
	const int o3 = orient(p21, p22, p11);
	const int o4 = orient(p21, p22, p12);
	return o1 * o2 <= 0 && o3 * o4 <= 0 && !(o1 == 0 && o2 == 0);
}

// Joins every hole to the outline around it by a two-way bridge.
bool _remove_holes(std::vector<DecompPoly> &r_outlines, std::vector<DecompPoly> p_holes) {
	while (!p_holes.empty()) {
		// The hole with the rightmost vertex goes first.
		size_t hole_idx = 0;
		size_t hole_point = 0;
		for (size_t h = 0; h < p_holes.size(); h++) {
			for (size_t i = 0; i < p_holes[h].size(); i++) {
				if (p_holes[h][i].x > p_holes[hole_idx][hole_point].x) {
					hole_idx = h;
					hole_point = i;
				}
			}
		}
		const DecompPoly hole = p_holes[hole_idx];
		p_holes.erase(p_holes.begin() + hole_idx);
		const Vector2 holept = hole[hole_point];

		bool found = false;
		size_t best_poly = 0;
		size_t best_point = 0;
		Vector2 best;

		for (size_t o = 0; o < r_outlines.size(); o++) {
			const DecompPoly &poly = r_outlines[o];
			const size_t n = poly.size();
			for (size_t i = 0; i < n; i++) {
				const Vector2 &p = poly[i];
				if (p.x < holept.x) {
					continue;
				}
				const Vector2 &prev = poly[(i + n - 1) % n];
				const Vector2 &next = poly[(i + 1) % n];
				// The bridge must leave the vertex into the outline's interior.
				if (_is_convex(prev, p, next)) {
					if (!_is_convex(prev, p, holept) || !_is_convex(p, next, holept)) {
						continue;
					}
				} else {
					if (_is_convex(next, p, holept) && _is_convex(p, prev, holept)) {
						continue;
					}
				}
				if (found) {
					const Vector2 d_new = (p - holept).normalized();
					const Vector2 d_best = (best - holept).normalized();
					if (d_best.x > d_new.x) {
						continue;
					}
				}
				// Nothing may block the bridge.
				bool visible = true;
				for (size_t o2 = 0; o2 < r_outlines.size() && visible; o2++) {
					const DecompPoly &other = r_outlines[o2];
					for (size_t k = 0; k < other.size(); k++) {
						if (_segments_cross(holept, p, other[k], other[(k + 1) % other.size()])) {
							visible = false;
							break;
						}
					}
				}
				for (size_t h2 = 0; h2 < p_holes.size() && visible; h2++) {
					const DecompPoly &other = p_holes[h2];
					for (size_t k = 0; k < other.size(); k++) {
						if (_segments_cross(holept, p, other[k], other[(k + 1) % other.size()])) {
							visible = false;
							break;
						}
					}
				}
				if (visible) {
					found = true;
					best_poly = o;
					best_point = i;
					best = p;
				}
			}
		}

		if (!found) {
			return false;
		}

		const DecompPoly &poly = r_outlines[best_poly];
		DecompPoly merged;
		merged.reserve(poly.size() + hole.size() + 2);
		for (size_t i = 0; i <= best_point; i++) {
			merged.push_back(poly[i]);
		}
		for (size_t i = 0; i <= hole.size(); i++) {
			merged.push_back(hole[(i + hole_point) % hole.size()]);
		}
		for (size_t i = best_point; i < poly.size(); i++) {
			merged.push_back(poly[i]);
		}
		r_outlines[best_poly] = merged;
	}
	return true;
}

// Ear clipping of a counter-clockwise polygon that may touch itself along bridges.
bool _triangulate_ec(const DecompPoly &p_poly, std::vector<DecompPoly> &r_triangles) {
	const size_t n = p_poly.size();
	if (n < 3) {
		return false;
	}
	if (n == 3) {
		r_triangles.push_back(p_poly);
		return true;
	}

	std::vector<size_t> prev(n), next(n);
	std::vector<bool> active(n, true), convex(n), ear(n);
	std::vector<double> angle(n, 0.0);
	for (size_t i = 0; i < n; i++) {
		prev[i] = (i + n - 1) % n;
		next[i] = (i + 1) % n;
	}

	auto update_vertex = [&](size_t v) {
		const Vector2 &p1 = p_poly[prev[v]];
		const Vector2 &p2 = p_poly[v];
		const Vector2 &p3 = p_poly[next[v]];
		convex[v] = _is_convex(p1, p2, p3);
		const Vector2 vec1 = (p1 - p2).normalized();
		const Vector2 vec3 = (p3 - p2).normalized();
		angle[v] = (double)vec1.x * vec3.x + (double)vec1.y * vec3.y;
		ear[v] = false;
		if (convex[v]) {
			ear[v] = true;
			for (size_t i = 0; i < n; i++) {
				if (!active[i] || i == v || i == prev[v] || i == next[v]) {
					continue;
				}
				const Vector2 &p = p_poly[i];
				if (p == p1 || p == p2 || p == p3) {
					continue;
				}
				if (_is_inside(p1, p2, p3, p)) {
					ear[v] = false;
					break;
				}
			}
		}
	};

	for (size_t i = 0; i < n; i++) {
		update_vertex(i);
	}

	for (size_t remaining = n; remaining > 3; remaining--) {
		// The sharpest ear (largest cosine) goes first.
		bool found = false;
		size_t ear_v = 0;
		for (size_t i = 0; i < n; i++) {
			if (!active[i] || !ear[i]) {
				continue;
			}
			if (!found || angle[i] > angle[ear_v]) {
				found = true;
				ear_v = i;
			}
		}
		if (!found) {
			return false;
		}

		r_triangles.push_back({ p_poly[prev[ear_v]], p_poly[ear_v], p_poly[next[ear_v]] });

		active[ear_v] = false;
		next[prev[ear_v]] = next[ear_v];
		prev[next[ear_v]] = prev[ear_v];

		if (remaining > 4) {
			update_vertex(prev[ear_v]);
			update_vertex(next[ear_v]);
		}
	}

	for (size_t i = 0; i < n; i++) {
		if (active[i]) {
			r_triangles.push_back({ p_poly[prev[i]], p_poly[i], p_poly[next[i]] });
			break;
		}
	}
	return true;
}

bool _convex_partition_hm(std::vector<DecompPoly> p_polygons, std::vector<DecompPoly> p_holes, std::vector<DecompPoly> &r_parts) {
	if (!_remove_holes(p_polygons, p_holes)) {
		return false;
	}

	for (const DecompPoly &poly : p_polygons) {
		if (poly.size() < 3) {
			return false;
		}

		// A polygon without reflex vertices is already convex.
		bool has_reflex = false;
		for (size_t i = 0; i < poly.size(); i++) {
			if (_is_reflex(poly[(i + poly.size() - 1) % poly.size()], poly[i], poly[(i + 1) % poly.size()])) {
				has_reflex = true;
				break;
			}
		}
		if (!has_reflex) {
			r_parts.push_back(poly);
			continue;
		}

		std::vector<DecompPoly> triangles;
		if (!_triangulate_ec(poly, triangles)) {
			return false;
		}

		// Remove every diagonal whose removal keeps both corners convex.
		for (size_t i1 = 0; i1 < triangles.size(); i1++) {
			bool merged_any = true;
			while (merged_any) {
				merged_any = false;
				DecompPoly &poly1 = triangles[i1];
				for (size_t i11 = 0; i11 < poly1.size() && !merged_any; i11++) {
					const Vector2 d1 = poly1[i11];
					const size_t i12 = (i11 + 1) % poly1.size();
					const Vector2 d2 = poly1[i12];

					for (size_t i2 = i1 + 1; i2 < triangles.size() && !merged_any; i2++) {
						DecompPoly &poly2 = triangles[i2];
						size_t i21 = 0, i22 = 0;
						bool shared = false;
						for (i21 = 0; i21 < poly2.size(); i21++) {
							if (poly2[i21] != d2) {
								continue;
							}
							i22 = (i21 + 1) % poly2.size();
							if (poly2[i22] != d1) {
								continue;
							}
							shared = true;
							break;
						}
						if (!shared) {
							continue;
						}

						Vector2 p1 = poly1[(i11 + poly1.size() - 1) % poly1.size()];
						Vector2 p2 = d1;
						Vector2 p3 = poly2[(i22 + 1) % poly2.size()];
						if (!_is_convex(p1, p2, p3)) {
							continue;
						}

						p1 = poly2[(i21 + poly2.size() - 1) % poly2.size()];
						p2 = d2;
						p3 = poly1[(i12 + 1) % poly1.size()];
						if (!_is_convex(p1, p2, p3)) {
							continue;
						}

						DecompPoly newpoly;
						for (size_t j = i12; j != i11; j = (j + 1) % poly1.size()) {
							newpoly.push_back(poly1[j]);
						}
						for (size_t j = i22; j != i21; j = (j + 1) % poly2.size()) {
							newpoly.push_back(poly2[j]);
						}

						triangles.erase(triangles.begin() + i2);
						triangles[i1] = newpoly;
						merged_any = true;
					}
				}
			}
		}

		for (const DecompPoly &part : triangles) {
			r_parts.push_back(part);
		}
	}
	return true;
}

DecompPoly _to_decomp(const Vector<Point2> &p_points, bool p_ccw) {
	DecompPoly poly(p_points.ptr(), p_points.ptr() + p_points.size());
	const double a = _area2(poly);
	if ((p_ccw && a < 0) || (!p_ccw && a > 0)) {
		std::reverse(poly.begin(), poly.end());
	}
	return poly;
}

} // namespace

Vector<Vector<Vector2>> Geometry2D::decompose_many_polygons_in_convex(const Vector<Vector<Point2>> &p_polygons, const Vector<Vector<Point2>> &p_holes) {
	std::vector<DecompPoly> outlines;
	std::vector<DecompPoly> holes;
	for (const Vector<Point2> &polygon : p_polygons) {
		outlines.push_back(_to_decomp(polygon, true));
	}
	for (const Vector<Point2> &hole : p_holes) {
		holes.push_back(_to_decomp(hole, false));
	}

	std::vector<DecompPoly> parts;
	if (!_convex_partition_hm(outlines, holes, parts)) {
		ERR_PRINT("Convex decomposing failed!");
		return Vector<Vector<Vector2>>();
	}

	Vector<Vector<Vector2>> decomp;
	decomp.resize((int)parts.size());
	Vector<Vector2> *w = decomp.ptrw();
	for (size_t i = 0; i < parts.size(); i++) {
		w[i].resize((int)parts[i].size());
		Vector2 *pw = w[i].ptrw();
		for (size_t j = 0; j < parts[i].size(); j++) {
			pw[j] = parts[i][j];
		}
	}

	return decomp;
}

Vector<Vector<Vector2>> Geometry2D::decompose_polygon_in_convex(const Vector<Point2> &polygon) {
	Vector<Vector<Vector2>> polygons;
	polygons.push_back(polygon);
	return decompose_many_polygons_in_convex(polygons, Vector<Vector<Point2>>());
}

/////////////////////////////////////////////////////////////
// Atlases.

struct _AtlasWorkRect {
	Size2i s;
	Point2i p;
	int idx = 0;
	_FORCE_INLINE_ bool operator<(const _AtlasWorkRect &p_r) const { return s.width > p_r.s.width; }
};

struct _AtlasWorkRectResult {
	Vector<_AtlasWorkRect> result;
	int max_w = 0;
	int max_h = 0;
};

void Geometry2D::make_atlas(const Vector<Size2i> &p_rects, Vector<Point2i> &r_result, Size2i &r_size) {
	// Scanline stacking of the rectangles, widest first, trying power-of-two
	// widths and keeping the most square atlas.
	ERR_FAIL_COND(p_rects.is_empty());
	for (int i = 0; i < p_rects.size(); i++) {
		ERR_FAIL_COND(p_rects[i].width <= 0);
		ERR_FAIL_COND(p_rects[i].height <= 0);
	}

	Vector<_AtlasWorkRect> wrects;
	wrects.resize(p_rects.size());
	for (int i = 0; i < p_rects.size(); i++) {
		wrects.ptrw()[i].s = p_rects[i];
		wrects.ptrw()[i].idx = i;
	}
	wrects.sort();
	int widest = wrects[0].s.width;

	// No trial width holds a rectangle wider than the largest trial.
	ERR_FAIL_COND_MSG(widest > 4096, vformat("Can't make an atlas for a rectangle %d pixels wide; the limit is 4096.", widest));

	Vector<_AtlasWorkRectResult> results;

	for (int i = 0; i <= 12; i++) {
		int w = 1 << i;
		int max_h = 0;
		int max_w = 0;
		if (w < widest) {
			continue;
		}

		Vector<int> hmax;
		hmax.resize(w);
		int *hmaxw = hmax.ptrw();
		for (int j = 0; j < w; j++) {
			hmaxw[j] = 0;
		}

		// Place them.
		int ofs = 0;
		int limit_h = 0;
		_AtlasWorkRect *wr = wrects.ptrw();
		for (int j = 0; j < wrects.size(); j++) {
			if (ofs + wr[j].s.width > w) {
				ofs = 0;
			}

			int from_y = 0;
			for (int k = 0; k < wr[j].s.width; k++) {
				if (hmaxw[ofs + k] > from_y) {
					from_y = hmaxw[ofs + k];
				}
			}

			wr[j].p.x = ofs;
			wr[j].p.y = from_y;
			int end_h = from_y + wr[j].s.height;
			int end_w = ofs + wr[j].s.width;
			if (ofs == 0) {
				limit_h = end_h;
			}

			for (int k = 0; k < wr[j].s.width; k++) {
				hmaxw[ofs + k] = end_h;
			}

			if (end_h > max_h) {
				max_h = end_h;
			}

			if (end_w > max_w) {
				max_w = end_w;
			}

			if (ofs == 0 || end_h > limit_h) { // While the stack fits under the row's first rectangle, keep stacking.
				ofs += wr[j].s.width;
			}
		}

		_AtlasWorkRectResult result;
		result.result = wrects;
		result.max_h = max_h;
		result.max_w = max_w;
		results.push_back(result);
	}

	// Choose the most square result.
	int best = -1;
	real_t best_aspect = 1e20;

	for (int i = 0; i < results.size(); i++) {
		real_t h = (real_t)next_power_of_2((uint32_t)results[i].max_h);
		real_t w = (real_t)next_power_of_2((uint32_t)results[i].max_w);
		real_t aspect = h > w ? h / w : w / h;
		if (aspect < best_aspect) {
			best = i;
			best_aspect = aspect;
		}
	}

	ERR_FAIL_COND(best < 0);

	r_result.resize(p_rects.size());
	Point2i *rw = r_result.ptrw();
	for (int i = 0; i < p_rects.size(); i++) {
		int idx = results[best].result[i].idx;
		rw[idx] = results[best].result[i].p;
	}

	r_size = Size2i(results[best].max_w, results[best].max_h);
}

Vector<Vector3i> Geometry2D::partial_pack_rects(const Vector<Vector2i> &p_sizes, const Size2i &p_atlas_size) {
	Vector<Vector3i> ret;
	ret.resize(p_sizes.size());
	Vector3i *retw = ret.ptrw();
	for (int i = 0; i < p_sizes.size(); i++) {
		retw[i] = Vector3i();
	}

	if (p_atlas_size.width <= 0 || p_atlas_size.height <= 0) {
		return ret; // Nothing fits in an empty atlas.
	}

	Vector<stbrp_node> nodes;
	nodes.resize(p_atlas_size.width);
	memset(nodes.ptrw(), 0, sizeof(stbrp_node) * nodes.size());

	stbrp_context context;
	stbrp_init_target(&context, p_atlas_size.width, p_atlas_size.height, nodes.ptrw(), p_atlas_size.width);

	// Sizes the packer cannot take (negative) stay unpacked.
	Vector<stbrp_rect> rects;
	for (int i = 0; i < p_sizes.size(); i++) {
		if (p_sizes[i].width < 0 || p_sizes[i].height < 0) {
			continue;
		}
		stbrp_rect r;
		r.id = i;
		r.w = p_sizes[i].width;
		r.h = p_sizes[i].height;
		r.x = 0;
		r.y = 0;
		r.was_packed = 0;
		rects.push_back(r);
	}

	if (!rects.is_empty()) {
		stbrp_pack_rects(&context, rects.ptrw(), rects.size());
	}

	for (const stbrp_rect &r : rects) {
		retw[r.id] = Vector3i(r.x, r.y, r.was_packed != 0 ? 1 : 0);
	}

	return ret;
}
