// Moving the faces of a finished hull inwards. Each face's plane is shifted
// in turn; the cut creates vertices at exact rational positions and removes
// everything beyond the moved plane.

#include "core/math/convex_hull_internal.h"

#include <cfloat>

using Internal = ConvexHullInternal;

// Float to grid coordinate, truncated towards zero and kept in range.
static _FORCE_INLINE_ int32_t _chull_truncate(real_t p_value) {
	if (!(p_value > -2147483520.0f)) { // Also catches NaN.
		return (p_value == p_value) ? INT32_MIN + 128 : 0;
	}
	if (p_value > 2147483520.0f) {
		return INT32_MAX - 127;
	}
	return (int32_t)p_value;
}

Vector3 ConvexHullInternal::to_vl_vector(const Point32 &p_v) const {
	Vector3 p;
	p[middle_axis] = real_t(p_v.x);
	p[longest_axis] = real_t(p_v.y);
	p[shortest_axis] = real_t(p_v.z);
	return p * scale;
}

Vector3 ConvexHullInternal::get_vl_normal(const Face *p_face) const {
	return to_vl_vector(p_face->span0).cross(to_vl_vector(p_face->span1)).normalized();
}

bool ConvexHullInternal::shift_face(Face *p_face, real_t p_amount, LocalVector<Vertex *> &p_stack) {
	Vector3 orig_shift = get_vl_normal(p_face) * -p_amount;
	for (int32_t k = 0; k < 3; k++) {
		if (scale[k] != 0) {
			orig_shift[k] /= scale[k];
		}
	}
	Point32 shift(_chull_truncate(orig_shift[middle_axis]), _chull_truncate(orig_shift[longest_axis]), _chull_truncate(orig_shift[shortest_axis]));
	if (shift.is_zero()) {
		return true;
	}
	Point64 normal = p_face->get_normal();
	int64_t orig_dot = p_face->base_point.dot(normal);
	Point32 shifted_origin = p_face->base_point + shift;
	int64_t shifted_dot = shifted_origin.dot(normal);
	CHULL_ASSERT(shifted_dot <= orig_dot);
	if (shifted_dot >= orig_dot) {
		return false;
	}

	// A half-edge from below the moved plane to a vertex on or above it.
	Edge *intersection = nullptr;

	Edge *start_edge = p_face->nearby_vertex->edges;
	Rational128 opt_dot = p_face->nearby_vertex->dot(normal);
	int32_t cmp = opt_dot.compare(shifted_dot);
	if (cmp >= 0) {
		// Downhill.
		Edge *e = start_edge;
		do {
			Rational128 dot = e->target->dot(normal);
			CHULL_ASSERT(dot.compare(orig_dot) <= 0);
			if (dot.compare(opt_dot) < 0) {
				int32_t c = dot.compare(shifted_dot);
				opt_dot = dot;
				e = e->reverse;
				start_edge = e;
				if (c < 0) {
					intersection = e;
					break;
				}
				cmp = c;
			}
			e = e->prev;
		} while (e != start_edge);

		if (!intersection) {
			return false;
		}
	} else {
		// Uphill.
		Edge *e = start_edge;
		do {
			Rational128 dot = e->target->dot(normal);
			CHULL_ASSERT(dot.compare(orig_dot) <= 0);
			if (dot.compare(opt_dot) > 0) {
				cmp = dot.compare(shifted_dot);
				if (cmp >= 0) {
					intersection = e;
					break;
				}
				opt_dot = dot;
				e = e->reverse;
				start_edge = e;
			}
			e = e->prev;
		} while (e != start_edge);

		if (!intersection) {
			// The whole hull lies below the moved plane.
			return true;
		}
	}

	if (cmp == 0) {
		Edge *e = intersection->reverse->next;
		while (e->target->dot(normal).compare(shifted_dot) <= 0) {
			e = e->next;
			if (e == intersection->reverse) {
				// Nothing sticks out.
				return true;
			}
		}
	}

	Edge *first_intersection = nullptr;
	Edge *face_edge = nullptr;
	Edge *first_face_edge = nullptr;

	while (true) {
		if (cmp == 0) {
			Edge *e = intersection->reverse->next;
			start_edge = e;
			while (true) {
				if (e->target->dot(normal).compare(shifted_dot) >= 0) {
					break;
				}
				intersection = e->reverse;
				e = e->next;
				if (e == start_edge) {
					return true;
				}
			}
		}

		if (!first_intersection) {
			first_intersection = intersection;
		} else if (intersection == first_intersection) {
			break;
		}

		int32_t prev_cmp = cmp;
		Edge *prev_intersection = intersection;
		Edge *prev_face_edge = face_edge;

		Edge *e = intersection->reverse;
		while (true) {
			e = e->reverse->prev;
			if (e == intersection->reverse) {
				// Corrupt structure; going on would loop forever.
				CHULL_ASSERT(e != intersection->reverse);
				return false;
			}
			cmp = e->target->dot(normal).compare(shifted_dot);
			if (cmp >= 0) {
				intersection = e;
				break;
			}
		}

		if (cmp > 0) {
			Vertex *removed = intersection->target;
			e = intersection->reverse;
			if (e->prev == e) {
				removed->edges = nullptr;
			} else {
				removed->edges = e->prev;
				e->prev->link(e->next);
				e->link(e);
			}

			Point64 n0 = intersection->face->get_normal();
			Point64 n1 = intersection->reverse->face->get_normal();
			int64_t m00 = p_face->span0.dot(n0);
			int64_t m01 = p_face->span1.dot(n0);
			int64_t m10 = p_face->span0.dot(n1);
			int64_t m11 = p_face->span1.dot(n1);
			int64_t r0 = (intersection->face->base_point - shifted_origin).dot(n0);
			int64_t r1 = (intersection->reverse->face->base_point - shifted_origin).dot(n1);
			Int128 det = Int128::mul(m00, m11) - Int128::mul(m01, m10);
			if (det.get_sign() == 0) {
				// The three planes do not meet in a point.
				CHULL_ASSERT(det.get_sign() != 0);
				return false;
			}
			Vertex *v = vertex_pool.alloc();
			v->point.index = -1;
			v->copy_index = -1;
			v->exact_point = PointR128(Int128::mul(p_face->span0.x * r0, m11) - Int128::mul(p_face->span0.x * r1, m01) + Int128::mul(p_face->span1.x * r1, m00) - Int128::mul(p_face->span1.x * r0, m10) + det * shifted_origin.x,
					Int128::mul(p_face->span0.y * r0, m11) - Int128::mul(p_face->span0.y * r1, m01) + Int128::mul(p_face->span1.y * r1, m00) - Int128::mul(p_face->span1.y * r0, m10) + det * shifted_origin.y,
					Int128::mul(p_face->span0.z * r0, m11) - Int128::mul(p_face->span0.z * r1, m01) + Int128::mul(p_face->span1.z * r1, m00) - Int128::mul(p_face->span1.z * r0, m10) + det * shifted_origin.z,
					det);
			v->point.x = _chull_truncate(v->exact_point.xvalue());
			v->point.y = _chull_truncate(v->exact_point.yvalue());
			v->point.z = _chull_truncate(v->exact_point.zvalue());
			intersection->target = v;
			v->edges = e;

			p_stack.push_back(v);
			p_stack.push_back(removed);
			p_stack.push_back(nullptr);
		}

		if ((cmp == 0) && (prev_cmp == 0) && (prev_intersection->reverse->next->target == intersection->target)) {
			face_edge = prev_intersection->reverse->next;
		} else {
			face_edge = new_edge_pair(prev_intersection->target, intersection->target);
			if (prev_cmp == 0) {
				face_edge->link(prev_intersection->reverse->next);
			}
			if ((prev_cmp == 0) || prev_face_edge) {
				prev_intersection->reverse->link(face_edge);
			}
			if (cmp == 0) {
				intersection->reverse->prev->link(face_edge->reverse);
			}
			face_edge->reverse->link(intersection->reverse);
		}

		if (prev_face_edge) {
			if (prev_cmp > 0) {
				face_edge->link(prev_face_edge->reverse);
			} else if ((face_edge != prev_face_edge->reverse) && (face_edge->next != prev_face_edge->reverse)) {
				p_stack.push_back(prev_face_edge->target);
				while ((face_edge->next != prev_face_edge->reverse) && (face_edge->next != face_edge)) {
					Vertex *removed = face_edge->next->target;
					remove_edge_pair(face_edge->next);
					p_stack.push_back(removed);
				}
				p_stack.push_back(nullptr);
			}
		}

		face_edge->face = p_face;
		face_edge->reverse->face = intersection->face;

		if (!first_face_edge) {
			first_face_edge = face_edge;
		}
	}

	if (cmp > 0) {
		first_face_edge->reverse->target = face_edge->target;
		first_intersection->reverse->link(first_face_edge);
		first_face_edge->link(face_edge->reverse);
	} else if (first_face_edge != face_edge->reverse) {
		p_stack.push_back(face_edge->target);
		while ((first_face_edge->next != face_edge->reverse) && (first_face_edge->next != first_face_edge)) {
			Vertex *removed = first_face_edge->next->target;
			remove_edge_pair(first_face_edge->next);
			p_stack.push_back(removed);
		}
		p_stack.push_back(nullptr);
	}

	CHULL_ASSERT(p_stack.size() > 0);
	if (p_stack.size() > 0) {
		entry_vertex = p_stack[0];
	}

	// Remove the part that was cut off.
	uint32_t pos = 0;
	while (pos < p_stack.size()) {
		uint32_t end = p_stack.size();
		while (pos < end) {
			Vertex *kept = p_stack[pos++];
			bool deeper = false;
			Vertex *removed;
			while ((removed = p_stack[pos++]) != nullptr) {
				kept->receive_nearby_faces(removed);
				while (removed->edges) {
					if (!deeper) {
						deeper = true;
						p_stack.push_back(kept);
					}
					p_stack.push_back(removed->edges->target);
					remove_edge_pair(removed->edges);
				}
			}
			if (deeper) {
				p_stack.push_back(nullptr);
			}
		}
	}
	p_stack.clear();

	p_face->base_point = shifted_origin;

	return true;
}

real_t ConvexHullInternal::shrink(real_t p_amount, real_t p_clamp_amount) {
	if (!entry_vertex) {
		return 0;
	}
	int32_t stamp = --current_stamp;
	LocalVector<Vertex *> stack;
	entry_vertex->copy_index = stamp;
	stack.push_back(entry_vertex);
	LocalVector<Face *> faces;

	Point32 ref = entry_vertex->point;
	Int128 hull_center_x((uint64_t)0, (uint64_t)0);
	Int128 hull_center_y((uint64_t)0, (uint64_t)0);
	Int128 hull_center_z((uint64_t)0, (uint64_t)0);
	Int128 volume((uint64_t)0, (uint64_t)0);

	while (stack.size() > 0) {
		Vertex *v = stack[stack.size() - 1];
		stack.resize(stack.size() - 1);
		Edge *e = v->edges;
		if (e) {
			do {
				if (e->target->copy_index != stamp) {
					e->target->copy_index = stamp;
					stack.push_back(e->target);
				}
				if (e->copy != stamp) {
					Face *face = face_pool.alloc();
					face->init(e->target, e->reverse->prev->target, v);
					faces.push_back(face);
					Edge *f = e;

					Vertex *a = nullptr;
					Vertex *b = nullptr;
					do {
						if (a && b) {
							int64_t vol = (v->point - ref).dot((a->point - ref).cross(b->point - ref));
							CHULL_ASSERT(vol >= 0);
							Point32 c = v->point + a->point + b->point + ref;
							hull_center_x += Int128((int64_t)(vol * c.x));
							hull_center_y += Int128((int64_t)(vol * c.y));
							hull_center_z += Int128((int64_t)(vol * c.z));
							volume += Int128(vol);
						}

						CHULL_ASSERT(f->copy != stamp);
						f->copy = stamp;
						f->face = face;

						a = b;
						b = f->target;

						f = f->reverse->prev;
					} while (f != e);
				}
				e = e->next;
			} while (e != v->edges);
		}
	}

	if (volume.get_sign() <= 0) {
		return 0;
	}

	Vector3 hull_center;
	hull_center[middle_axis] = hull_center_x.to_scalar();
	hull_center[longest_axis] = hull_center_y.to_scalar();
	hull_center[shortest_axis] = hull_center_z.to_scalar();
	hull_center /= 4 * volume.to_scalar();
	hull_center *= scale;

	int32_t face_count = faces.size();

	if (p_clamp_amount > 0) {
		real_t min_dist = FLT_MAX;
		for (int32_t i = 0; i < face_count; i++) {
			Vector3 normal = get_vl_normal(faces[i]);
			real_t dist = normal.dot(to_vl_vector(faces[i]->base_point) - hull_center);
			if (dist < min_dist) {
				min_dist = dist;
			}
		}

		if (min_dist <= 0) {
			return 0;
		}

		p_amount = MIN(p_amount, min_dist * p_clamp_amount);
	}

	uint32_t seed = 243703;
	for (int32_t i = 0; i < face_count; i++, seed = 1664525 * seed + 1013904223) {
		Face *t = faces[i];
		faces[i] = faces[seed % face_count];
		faces[seed % face_count] = t;
	}

	for (int32_t i = 0; i < face_count; i++) {
		if (!shift_face(faces[i], p_amount, stack)) {
			return -p_amount;
		}
	}

	return p_amount;
}
