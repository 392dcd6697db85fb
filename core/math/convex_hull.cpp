#include "core/math/convex_hull.h"

#include "core/error/error_macros.h"
#include "core/math/aabb.h"
#include "core/math/convex_hull_internal.h"
#include "core/math/math_funcs.h"
#include "core/templates/a_hash_map.h"
#include "core/templates/sort_array.h"

#include <cmath>

// Vertices and half-edges.

void ConvexHullInternal::Vertex::receive_nearby_faces(Vertex *p_src) {
	if (nearby_faces_tail) {
		nearby_faces_tail->next_nearby = p_src->nearby_faces_head;
	} else {
		nearby_faces_head = p_src->nearby_faces_head;
	}
	if (p_src->nearby_faces_tail) {
		nearby_faces_tail = p_src->nearby_faces_tail;
	}
	for (Face *f = p_src->nearby_faces_head; f; f = f->next_nearby) {
		CHULL_ASSERT(f->nearby_vertex == p_src);
		f->nearby_vertex = this;
	}
	p_src->nearby_faces_head = nullptr;
	p_src->nearby_faces_tail = nullptr;
}

ConvexHullInternal::Edge *ConvexHullInternal::new_edge_pair(Vertex *p_from, Vertex *p_to) {
	CHULL_ASSERT(p_from && p_to);
	Edge *e = edge_pool.alloc();
	Edge *r = edge_pool.alloc();
	e->reverse = r;
	r->reverse = e;
	e->copy = current_stamp;
	r->copy = current_stamp;
	e->target = p_to;
	r->target = p_from;
	e->face = nullptr;
	r->face = nullptr;
	return e;
}

void ConvexHullInternal::remove_edge_pair(Edge *p_edge) {
	Edge *n = p_edge->next;
	Edge *r = p_edge->reverse;

	CHULL_ASSERT(p_edge->target && r->target);

	if (n != p_edge) {
		n->prev = p_edge->prev;
		p_edge->prev->next = n;
		r->target->edges = n;
	} else {
		r->target->edges = nullptr;
	}

	n = r->next;

	if (n != r) {
		n->prev = r->prev;
		r->prev->next = n;
		p_edge->target->edges = n;
	} else {
		p_edge->target->edges = nullptr;
	}

	edge_pool.free(p_edge);
	edge_pool.free(r);
}

// Building.

void ConvexHullInternal::compute_internal(int32_t p_start, int32_t p_end, IntermediateHull &r_result) {
	int32_t n = p_end - p_start;
	switch (n) {
		case 0:
			r_result.low_x = nullptr;
			r_result.high_x = nullptr;
			r_result.low_y = nullptr;
			r_result.high_y = nullptr;
			return;
		case 2: {
			Vertex *v = sorted_vertices[p_start];
			Vertex *w = sorted_vertices[p_start + 1];
			if (v->point != w->point) {
				int32_t dx = v->point.x - w->point.x;
				int32_t dy = v->point.y - w->point.y;

				if ((dx == 0) && (dy == 0)) {
					if (v->point.z > w->point.z) {
						Vertex *t = w;
						w = v;
						v = t;
					}
					CHULL_ASSERT(v->point.z < w->point.z);
					v->ring_next = v;
					v->ring_prev = v;
					r_result.low_x = v;
					r_result.high_x = v;
					r_result.low_y = v;
					r_result.high_y = v;
				} else {
					v->ring_next = w;
					v->ring_prev = w;
					w->ring_next = v;
					w->ring_prev = v;

					if ((dx < 0) || ((dx == 0) && (dy < 0))) {
						r_result.low_x = v;
						r_result.high_x = w;
					} else {
						r_result.low_x = w;
						r_result.high_x = v;
					}

					if ((dy < 0) || ((dy == 0) && (dx < 0))) {
						r_result.low_y = v;
						r_result.high_y = w;
					} else {
						r_result.low_y = w;
						r_result.high_y = v;
					}
				}

				Edge *e = new_edge_pair(v, w);
				e->link(e);
				v->edges = e;

				e = e->reverse;
				e->link(e);
				w->edges = e;

				return;
			}
			[[fallthrough]];
		}
		case 1: {
			Vertex *v = sorted_vertices[p_start];
			v->edges = nullptr;
			v->ring_next = v;
			v->ring_prev = v;

			r_result.low_x = v;
			r_result.high_x = v;
			r_result.low_y = v;
			r_result.high_y = v;
			return;
		}
		default:
			break;
	}

	int32_t split0 = p_start + n / 2;
	Point32 p = sorted_vertices[split0 - 1]->point;
	int32_t split1 = split0;
	while ((split1 < p_end) && (sorted_vertices[split1]->point == p)) {
		split1++;
	}
	compute_internal(p_start, split0, r_result);
	IntermediateHull hull1;
	compute_internal(split1, p_end, hull1);
	merge(r_result, hull1);
}

// Float to grid coordinate, truncated towards zero and kept in range.
static _FORCE_INLINE_ int32_t _chull_to_grid(real_t p_value) {
	if (!(p_value > -2147483520.0f)) { // Also catches NaN.
		return (p_value == p_value) ? INT32_MIN + 128 : 0;
	}
	if (p_value > 2147483520.0f) {
		return INT32_MAX - 127;
	}
	return (int32_t)p_value;
}

void ConvexHullInternal::compute(const Vector3 *p_coords, int32_t p_count) {
	AABB aabb;
	for (int32_t i = 0; i < p_count; i++) {
		if (i == 0) {
			aabb = AABB(p_coords[0], Vector3());
		} else {
			aabb.expand_to(p_coords[i]);
		}
	}

	Vector3 s = aabb.size;
	longest_axis = s.max_axis_index();
	shortest_axis = s.min_axis_index();
	if (shortest_axis == longest_axis) {
		shortest_axis = (longest_axis + 1) % 3;
	}
	middle_axis = 3 - longest_axis - shortest_axis;

	s /= real_t(10216);
	if (((middle_axis + 1) % 3) != longest_axis) {
		s *= -1;
	}
	scale = s;

	for (int32_t k = 0; k < 3; k++) {
		if (s[k] != 0) {
			s[k] = 1 / s[k];
			if (!std::isfinite(s[k])) {
				// A denormal extent: the axis collapses to the grid origin.
				s[k] = 0;
			}
		}
	}

	offset = aabb.position;

	LocalVector<Point32> points;
	points.resize(p_count);
	for (int32_t i = 0; i < p_count; i++) {
		Vector3 p = (p_coords[i] - offset) * s;
		points[i].x = _chull_to_grid(p[middle_axis]);
		points[i].y = _chull_to_grid(p[longest_axis]);
		points[i].z = _chull_to_grid(p[shortest_axis]);
		points[i].index = i;
	}

	if (p_count >= INTERIOR_FILTER_MIN_POINTS) {
		discard_interior_points(points);
	}

	build(points);
}

void ConvexHullInternal::build(LocalVector<Point32> &r_points) {
	const int32_t count = r_points.size();

	SortArray<Point32, PointComparator, false> sorter;
	sorter.sort(r_points.ptr(), count);

	vertex_pool.reset();
	sorted_vertices.resize(count);
	for (int32_t i = 0; i < count; i++) {
		Vertex *v = vertex_pool.alloc();
		v->edges = nullptr;
		v->point = r_points[i];
		v->copy_index = -1;
		sorted_vertices[i] = v;
	}

	r_points.reset();

	edge_pool.reset();

	current_stamp = -3;

	IntermediateHull hull;
	compute_internal(0, count, hull);
	entry_vertex = hull.low_x;
}

void ConvexHullInternal::discard_interior_points(LocalVector<Point32> &r_points) {
	// Extreme points in the 26 directions of the unit cube's corners, edges
	// and faces.
	int64_t best_dot[26];
	int32_t best_index[26];
	for (int32_t d = 0; d < 26; d++) {
		best_dot[d] = INT64_MIN;
		best_index[d] = -1;
	}
	const int32_t count = r_points.size();
	for (int32_t i = 0; i < count; i++) {
		const Point32 &p = r_points[i];
		int32_t d = 0;
		for (int32_t dx = -1; dx <= 1; dx++) {
			for (int32_t dy = -1; dy <= 1; dy++) {
				for (int32_t dz = -1; dz <= 1; dz++) {
					if (dx == 0 && dy == 0 && dz == 0) {
						continue;
					}
					const int64_t dot = (int64_t)dx * p.x + (int64_t)dy * p.y + (int64_t)dz * p.z;
					if (dot > best_dot[d]) {
						best_dot[d] = dot;
						best_index[d] = i;
					}
					d++;
				}
			}
		}
	}

	LocalVector<Point32> extremes;
	for (int32_t d = 0; d < 26; d++) {
		bool seen = false;
		for (int32_t e = 0; e < d; e++) {
			seen = seen || (best_index[e] == best_index[d]);
		}
		if (!seen) {
			extremes.push_back(r_points[best_index[d]]);
		}
	}
	if (extremes.size() < 4) {
		return;
	}

	// The hull of the extremes, as exact face planes oriented away from the
	// extremes' centroid.
	const int64_t extreme_count = extremes.size();
	Point64 sum(0, 0, 0);
	for (const Point32 &p : extremes) {
		sum.x += p.x;
		sum.y += p.y;
		sum.z += p.z;
	}

	ConvexHullInternal probe;
	probe.build(extremes);

	struct FacePlane {
		int64_t x, y, z; // Outward normal.
		int64_t offset;
	};
	LocalVector<FacePlane> planes;
	LocalVector<Vertex *> vertices;
	probe.entry_vertex->copy_index = 0;
	vertices.push_back(probe.entry_vertex);
	for (uint32_t i = 0; i < vertices.size(); i++) {
		Vertex *v = vertices[i];
		Edge *e = v->edges;
		if (!e) {
			return; // No volume.
		}
		do {
			if (e->target->copy_index < 0) {
				e->target->copy_index = 0;
				vertices.push_back(e->target);
			}
			if (e->copy < 0) {
				// A face not seen yet: the sum of its fan's cross products is
				// its normal, exactly, for any convex polygon.
				Point64 normal(0, 0, 0);
				const Point32 &base = v->point;
				Edge *f = e;
				do {
					Edge *n = f->reverse->prev;
					const Point64 c = (f->target->point - base).cross(n->target->point - base);
					normal.x += c.x;
					normal.y += c.y;
					normal.z += c.z;
					f->copy = 1;
					f = n;
				} while (f != e);
				int64_t offset = base.dot(normal);
				const int64_t centre = sum.dot(normal);
				if (centre == extreme_count * offset) {
					return; // No volume.
				}
				if (centre > extreme_count * offset) {
					normal = Point64(-normal.x, -normal.y, -normal.z);
					offset = -offset;
				}
				planes.push_back({ normal.x, normal.y, normal.z, offset });
			}
			e = e->next;
		} while (e != v->edges);
	}

	// Keep every point on or outside some plane; the others lie strictly
	// inside the hull and can be neither vertices nor on faces.
	uint32_t kept = 0;
	for (int32_t i = 0; i < count; i++) {
		const Point32 p = r_points[i];
		bool inside = true;
		for (const FacePlane &plane : planes) {
			if ((int64_t)p.x * plane.x + (int64_t)p.y * plane.y + (int64_t)p.z * plane.z >= plane.offset) {
				inside = false;
				break;
			}
		}
		if (!inside) {
			r_points[kept++] = p;
		}
	}
	r_points.resize(kept);
}

Vector3 ConvexHullInternal::get_coordinates(const Vertex *p_v) const {
	Vector3 p;
	p[middle_axis] = p_v->xvalue();
	p[longest_axis] = p_v->yvalue();
	p[shortest_axis] = p_v->zvalue();
	return p * scale + offset;
}

// Result.

static int32_t _chull_get_vertex_copy(ConvexHullInternal::Vertex *p_vertex, LocalVector<ConvexHullInternal::Vertex *> &p_vertices) {
	int32_t index = p_vertex->copy_index;
	if (index < 0) {
		index = p_vertices.size();
		p_vertex->copy_index = index;
		p_vertices.push_back(p_vertex);
	}
	return index;
}

real_t ConvexHullComputer::compute(const Vector3 *p_coords, int32_t p_count, real_t p_shrink, real_t p_shrink_clamp) {
	vertices.clear();
	edges.clear();
	faces.clear();

	if (p_count <= 0) {
		return 0;
	}

	// The grid needs a finite bounding box.
	for (int32_t i = 0; i < p_count; i++) {
		ERR_FAIL_COND_V_MSG(!p_coords[i].is_finite(), 0, "Convex hull points must be finite.");
	}
	if (p_count > 1) {
		AABB aabb(p_coords[0], Vector3());
		for (int32_t i = 1; i < p_count; i++) {
			aabb.expand_to(p_coords[i]);
		}
		ERR_FAIL_COND_V_MSG(!aabb.size.is_finite(), 0, "Convex hull points span a range too large to quantise.");
	}

	using Internal = ConvexHullInternal;
	Internal hull;
	hull.compute(p_coords, p_count);

	real_t shift = 0;
	if ((p_shrink > 0) && ((shift = hull.shrink(p_shrink, p_shrink_clamp)) < 0)) {
		return shift;
	}

	LocalVector<Internal::Vertex *> old_vertices;
	_chull_get_vertex_copy(hull.entry_vertex, old_vertices);
	int32_t copied = 0;
	while (copied < (int32_t)old_vertices.size()) {
		Internal::Vertex *v = old_vertices[copied];
		vertices.push_back(hull.get_coordinates(v));
		Internal::Edge *first_edge = v->edges;
		if (first_edge) {
			int32_t first_copy = -1;
			int32_t prev_copy = -1;
			Internal::Edge *e = first_edge;
			do {
				if (e->copy < 0) {
					int32_t s = edges.size();
					edges.push_back(Edge());
					edges.push_back(Edge());
					Edge *c = &edges[s];
					Edge *r = &edges[s + 1];
					e->copy = s;
					e->reverse->copy = s + 1;
					c->reverse_offset = 1;
					r->reverse_offset = -1;
					c->target_index = _chull_get_vertex_copy(e->target, old_vertices);
					r->target_index = copied;
				}
				if (prev_copy >= 0) {
					edges[e->copy].next_offset = prev_copy - e->copy;
				} else {
					first_copy = e->copy;
				}
				prev_copy = e->copy;
				e = e->next;
			} while (e != first_edge);
			edges[first_copy].next_offset = prev_copy - first_copy;
		}
		copied++;
	}

	for (int32_t i = 0; i < copied; i++) {
		Internal::Vertex *v = old_vertices[i];
		Internal::Edge *first_edge = v->edges;
		if (first_edge) {
			Internal::Edge *e = first_edge;
			do {
				if (e->copy >= 0) {
					faces.push_back(e->copy);
					Internal::Edge *f = e;
					do {
						f->copy = -1;
						f = f->reverse->prev;
					} while (f != e);
				}
				e = e->next;
			} while (e != first_edge);
		}
	}

	return shift;
}

Error ConvexHullComputer::convex_hull(const Vector<Vector3> &p_points, Geometry3D::MeshData &r_mesh) {
	r_mesh = Geometry3D::MeshData();

	if (p_points.is_empty()) {
		return FAILED;
	}

	ConvexHullComputer ch;
	ch.compute(p_points.ptr(), p_points.size(), -1.0, -1.0);
	if (ch.vertices.is_empty()) {
		// The points were refused (reported by compute).
		return FAILED;
	}

	r_mesh.vertices = ch.vertices;

	// Tag each half-edge with the face on its left.
	LocalVector<int32_t> edge_faces;
	edge_faces.resize(ch.edges.size());
	for (uint32_t i = 0; i < ch.edges.size(); i++) {
		edge_faces[i] = -1;
	}
	for (uint32_t i = 0; i < ch.faces.size(); i++) {
		const Edge *e_start = &ch.edges[ch.faces[i]];
		const Edge *e = e_start;
		do {
			int64_t ofs = e - ch.edges.ptr();
			edge_faces[ofs] = i;
			e = e->get_next_edge_of_face();
		} while (e != e_start);
	}

	// One mesh edge per pair of half-edges.
	r_mesh.edges.resize(ch.edges.size() / 2);
	AHashMap<uint64_t, int32_t> edge_map(ch.edges.size() * 4);
	uint32_t edges_copied = 0;
	for (uint32_t i = 0; i < ch.edges.size(); i++) {
		ERR_CONTINUE(edge_faces[i] == -1);
		const Edge *e = &ch.edges[i];
		uint32_t a = e->get_source_vertex();
		uint32_t b = e->get_target_vertex();
		if (a < b) {
			ERR_BREAK(edges_copied >= (uint32_t)r_mesh.edges.size());
			Geometry3D::MeshData::Edge &me = r_mesh.edges[edges_copied];
			me.first_vertex = a;
			me.second_vertex = b;
			me.first_face = edge_faces[i];
			me.second_face = -1;
			edge_map.insert(((uint64_t)a << 32) | b, edges_copied);
			edges_copied++;
		} else {
			int32_t *found = edge_map.getptr(((uint64_t)b << 32) | a);
			if (!found) {
				ERR_PRINT("Invalid edge");
			} else {
				r_mesh.edges[*found].second_face = edge_faces[i];
			}
		}
	}

	if (edges_copied != (uint32_t)r_mesh.edges.size()) {
		ERR_PRINT("Invalid edge count.");
	}

	r_mesh.faces.resize(ch.faces.size());
	for (uint32_t i = 0; i < ch.faces.size(); i++) {
		const Edge *e_start = &ch.edges[ch.faces[i]];
		const Edge *e = e_start;
		Geometry3D::MeshData::Face &face = r_mesh.faces[i];

		do {
			face.indices.push_back(e->get_target_vertex());
			e = e->get_next_edge_of_face();
		} while (e != e_start);

		// Clockwise seen from outside.
		int32_t index_count = face.indices.size();
		if (index_count > 2) {
			for (int32_t c = 0; c < (index_count - 1) / 2; c++) {
				int32_t t = face.indices[c + 1];
				face.indices[c + 1] = face.indices[index_count - 1 - c];
				face.indices[index_count - 1 - c] = t;
			}
		}

		if (index_count < 3) {
			WARN_PRINT("Too few vertices per face.");
			continue;
		}
		face.plane = Plane(r_mesh.vertices[face.indices[0]], r_mesh.vertices[face.indices[1]], r_mesh.vertices[face.indices[2]]);
	}

	return OK;
}
