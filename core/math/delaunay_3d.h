#pragma once

#include "core/math/aabb.h"
#include "core/math/plane.h"
#include "core/math/r128.h"
#include "core/math/vector3.h"
#include "core/math/vector3i.h"
#include "core/os/memory.h"
#include "core/templates/a_hash_map.h"
#include "core/templates/hashfuncs.h"
#include "core/templates/local_vector.h"
#include "core/templates/vector.h"

#include <cmath>
#include <cstdint>

// Delaunay tetrahedralisation by incremental insertion. Points are normalised
// and quantised to a 1/65536 lattice, circumspheres are computed in 64.64
// fixed point, and a 16x16x16 grid of lists finds the tetrahedra whose
// circumspheres may hold a new point.
class Delaunay3D {
	struct Simplex;

	enum {
		GRID_CELLS_PER_AXIS = 16,
		GRID_CELLS = GRID_CELLS_PER_AXIS * GRID_CELLS_PER_AXIS * GRID_CELLS_PER_AXIS,
	};
	static constexpr float QUANTIZATION_STEPS = 65536.0f;

	static constexpr uint32_t NONE = UINT32_MAX;

	// Doubly linked lists of simplices over one pool of nodes, so that
	// registering a simplex in thousands of cells costs no allocation each;
	// a node is erased by its index in constant time.
	class SimplexLists {
		struct Node {
			Simplex *simplex = nullptr;
			uint32_t prev = NONE;
			uint32_t next = NONE;
		};
		struct Ends {
			uint32_t head = NONE;
			uint32_t tail = NONE;
			uint32_t count = 0;
		};
		LocalVector<Node> nodes;
		LocalVector<Ends> lists;
		uint32_t free_head = NONE;

	public:
		explicit SimplexLists(uint32_t p_list_count) {
			lists.resize(p_list_count);
			for (Ends &e : lists) {
				e = Ends();
			}
		}

		uint32_t push_back(uint32_t p_list, Simplex *p_simplex) {
			uint32_t idx;
			if (free_head != NONE) {
				idx = free_head;
				free_head = nodes[idx].next;
			} else {
				idx = nodes.size();
				nodes.push_back(Node());
			}
			Ends &ends = lists[p_list];
			Node &n = nodes[idx];
			n.simplex = p_simplex;
			n.prev = ends.tail;
			n.next = NONE;
			if (ends.tail != NONE) {
				nodes[ends.tail].next = idx;
			} else {
				ends.head = idx;
			}
			ends.tail = idx;
			ends.count++;
			return idx;
		}

		void erase(uint32_t p_list, uint32_t p_node) {
			Ends &ends = lists[p_list];
			Node &n = nodes[p_node];
			if (n.prev != NONE) {
				nodes[n.prev].next = n.next;
			} else {
				ends.head = n.next;
			}
			if (n.next != NONE) {
				nodes[n.next].prev = n.prev;
			} else {
				ends.tail = n.prev;
			}
			ends.count--;
			n.simplex = nullptr;
			n.prev = NONE;
			n.next = free_head;
			free_head = p_node;
		}

		_FORCE_INLINE_ uint32_t front(uint32_t p_list) const { return lists[p_list].head; }
		_FORCE_INLINE_ uint32_t next(uint32_t p_node) const { return nodes[p_node].next; }
		_FORCE_INLINE_ Simplex *get(uint32_t p_node) const { return nodes[p_node].simplex; }
		_FORCE_INLINE_ uint32_t size(uint32_t p_list) const { return lists[p_list].count; }
	};

	struct GridPos {
		Vector3i cell;
		uint32_t entry = NONE; // The node in that cell's list.
	};

	struct Simplex {
		uint32_t points[4] = {};
		R128 center_x, center_y, center_z;
		R128 radius_squared;
		LocalVector<GridPos> grid_cells;
		uint32_t list_entry = NONE; // This simplex's node in the live list.

		Simplex() {}
		Simplex(uint32_t p_a, uint32_t p_b, uint32_t p_c, uint32_t p_d) {
			points[0] = p_a;
			points[1] = p_b;
			points[2] = p_c;
			points[3] = p_d;
		}
	};

	struct Triangle {
		uint32_t indices[3] = {};
		bool shared = false;

		bool operator==(const Triangle &p_triangle) const {
			return indices[0] == p_triangle.indices[0] && indices[1] == p_triangle.indices[1] && indices[2] == p_triangle.indices[2];
		}

		Triangle() {}
		Triangle(uint32_t p_a, uint32_t p_b, uint32_t p_c) {
			if (p_a > p_b) {
				SWAP(p_a, p_b);
			}
			if (p_b > p_c) {
				SWAP(p_b, p_c);
			}
			if (p_a > p_b) {
				SWAP(p_a, p_b);
			}

			indices[0] = p_a;
			indices[1] = p_b;
			indices[2] = p_c;
		}
	};

	struct TriangleHasher {
		_FORCE_INLINE_ static uint32_t hash(const Triangle &p_triangle) {
			uint32_t h = hash_djb2_one_32(p_triangle.indices[0]);
			h = hash_djb2_one_32(p_triangle.indices[1], h);
			return hash_fmix32(hash_djb2_one_32(p_triangle.indices[2], h));
		}
	};

	static inline const uint32_t triangle_order[4][3] = {
		{ 0, 1, 2 },
		{ 0, 1, 3 },
		{ 0, 2, 3 },
		{ 1, 2, 3 },
	};

	_FORCE_INLINE_ static uint32_t _grid_index(const Vector3i &p_cell) {
		return (uint32_t)((p_cell.x * GRID_CELLS_PER_AXIS + p_cell.y) * GRID_CELLS_PER_AXIS + p_cell.z);
	}

	_FORCE_INLINE_ static R128 _r(float p_value) { return R128((double)p_value); }

public:
	struct OutputSimplex {
		uint32_t points[4] = {};
	};

	static void circum_sphere_compute(const Vector3 *p_points, Simplex *p_simplex) {
		// The circumcentre relative to the first corner, by Cramer's rule.
		const Vector3 &a = p_points[p_simplex->points[0]];
		const Vector3 &b = p_points[p_simplex->points[1]];
		const Vector3 &c = p_points[p_simplex->points[2]];
		const Vector3 &d = p_points[p_simplex->points[3]];

		const R128 ax = _r(a.x), ay = _r(a.y), az = _r(a.z);

		const R128 r1x = _r(b.x) - ax, r1y = _r(b.y) - ay, r1z = _r(b.z) - az;
		const R128 r2x = _r(c.x) - ax, r2y = _r(c.y) - ay, r2z = _r(c.z) - az;
		const R128 r3x = _r(d.x) - ax, r3y = _r(d.y) - ay, r3z = _r(d.z) - az;

		const R128 sq1 = (r1x * r1x + r1y * r1y) + r1z * r1z;
		const R128 sq2 = (r2x * r2x + r2y * r2y) + r2z * r2z;
		const R128 sq3 = (r3x * r3x + r3y * r3y) + r3z * r3z;

		const R128 det = r1x * (r2y * r3z - r3y * r2z) - r2x * (r1y * r3z - r3y * r1z) + r3x * (r1y * r2z - r2y * r1z);
		const R128 volume = det / R128(6.0);
		const R128 v_inv = R128(1.0) / (volume * R128(12.0));

		const R128 ox = v_inv * ((r2y * r3z - r3y * r2z) * sq1 - (r1y * r3z - r3y * r1z) * sq2 + (r1y * r2z - r2y * r1z) * sq3);
		const R128 oy = v_inv * (-(r2x * r3z - r3x * r2z) * sq1 + (r1x * r3z - r3x * r1z) * sq2 - (r1x * r2z - r2x * r1z) * sq3);
		const R128 oz = v_inv * ((r2x * r3y - r3x * r2y) * sq1 - (r1x * r3y - r3x * r1y) * sq2 + (r1x * r2y - r2x * r1y) * sq3);

		p_simplex->center_x = ax + ox;
		p_simplex->center_y = ay + oy;
		p_simplex->center_z = az + oz;

		const R128 dx = p_simplex->center_x - ax;
		const R128 dy = p_simplex->center_y - ay;
		const R128 dz = p_simplex->center_z - az;
		p_simplex->radius_squared = (dx * dx + dy * dy) + dz * dz;
	}

	static bool simplex_contains(const Vector3 *p_points, const Simplex &p_simplex, uint32_t p_vertex) {
		const R128 dx = p_simplex.center_x - _r(p_points[p_vertex].x);
		const R128 dy = p_simplex.center_y - _r(p_points[p_vertex].y);
		const R128 dz = p_simplex.center_z - _r(p_points[p_vertex].z);
		const R128 d = (dx * dx + dy * dy) + dz * dz;
		return d < p_simplex.radius_squared - R128(1e-10);
	}

	static bool simplex_is_coplanar(const Vector3 *p_points, const Simplex &p_simplex) {
		// Any corner within 0.001 of the plane through the other three.
		for (uint32_t i = 0; i < 4; i++) {
			Plane p(p_points[p_simplex.points[i]], p_points[p_simplex.points[(i + 1) % 4]], p_points[p_simplex.points[(i + 2) % 4]], CLOCKWISE);
			real_t d = p.distance_to(p_points[p_simplex.points[(i + 3) % 4]]);
			if (std::fabs((double)d) < 0.001) {
				return true;
			}
		}
		return false;
	}

	static Vector<OutputSimplex> tetrahedralize(const Vector<Vector3> &p_points) {
		const uint32_t point_count = (uint32_t)p_points.size();
		Vector3 *points = (Vector3 *)Memory::alloc_static(sizeof(Vector3) * (point_count + 4));
		const Vector3 *src_points = p_points.ptr();
		Vector3 proportions;

		{
			AABB rect;
			for (uint32_t i = 0; i < point_count; i++) {
				const Vector3 &point = src_points[i];
				if (i == 0) {
					rect.position = point;
				} else {
					rect.expand_to(point);
				}
			}

			const real_t longest_axis = rect.size[rect.get_longest_axis_index()];
			proportions = Vector3(longest_axis, longest_axis, longest_axis) / rect.size;

			for (uint32_t i = 0; i < point_count; i++) {
				// Normalise, then quantise to the lattice.
				points[i] = (src_points[i] - rect.position) / longest_axis;
				points[i] = Vector3(Vector3i(points[i] * QUANTIZATION_STEPS)) / QUANTIZATION_STEPS;
			}

			const float delta_max = (float)(std::sqrt(2.0) * 100.0);
			const Vector3 center = Vector3(0.5f, 0.5f, 0.5f);

			// The enclosing tetrahedron.
			points[point_count + 0] = center + Vector3(0, 1, 0) * delta_max;
			points[point_count + 1] = center + Vector3(0, -1, 1) * delta_max;
			points[point_count + 2] = center + Vector3(1, -1, -1) * delta_max;
			points[point_count + 3] = center + Vector3(-1, -1, -1) * delta_max;
		}

		// Lists 0 to GRID_CELLS - 1 are the grid cells; the last one holds the live simplices.
		SimplexLists lists(GRID_CELLS + 1);
		const uint32_t live = GRID_CELLS;

		{
			Simplex *root = memnew(Simplex(point_count + 0, point_count + 1, point_count + 2, point_count + 3));
			root->list_entry = lists.push_back(live, root);

			for (int32_t i = 0; i < GRID_CELLS_PER_AXIS; i++) {
				for (int32_t j = 0; j < GRID_CELLS_PER_AXIS; j++) {
					for (int32_t k = 0; k < GRID_CELLS_PER_AXIS; k++) {
						GridPos gp;
						gp.cell = Vector3i(i, j, k);
						gp.entry = lists.push_back(_grid_index(gp.cell), root);
						root->grid_cells.push_back(gp);
					}
				}
			}

			circum_sphere_compute(points, root);
		}

		LocalVector<Triangle> triangles;
		AHashMap<Triangle, uint32_t, TriangleHasher> triangles_inserted;

		for (uint32_t i = 0; i < point_count; i++) {
			bool unique = true;
			for (uint32_t j = i + 1; j < point_count; j++) {
				if (points[i] == points[j]) {
					unique = false;
					break;
				}
			}
			if (!unique) {
				continue; // Only the last of coincident points is inserted.
			}

			const Vector3i grid_pos = Vector3i(points[i] * proportions * (float)GRID_CELLS_PER_AXIS).clampi(0, GRID_CELLS_PER_AXIS - 1);

			uint32_t E = lists.front(_grid_index(grid_pos));
			while (E != NONE) {
				const uint32_t N = lists.next(E); // Read before E may go.

				Simplex *simplex = lists.get(E);

				if (simplex_contains(points, *simplex, i)) {
					for (uint32_t k = 0; k < 4; k++) {
						Triangle t(simplex->points[triangle_order[k][0]], simplex->points[triangle_order[k][1]], simplex->points[triangle_order[k][2]]);
						uint32_t *p = triangles_inserted.getptr(t);
						if (p) {
							triangles[*p].shared = true; // Shared: inside the cavity.
						} else {
							triangles_inserted.insert(t, triangles.size());
							triangles.push_back(t);
						}
					}

					lists.erase(live, simplex->list_entry);

					for (const GridPos &gp : simplex->grid_cells) {
						lists.erase(_grid_index(gp.cell), gp.entry);
					}
					memdelete(simplex);
				}
				E = N;
			}

			for (const Triangle &triangle : triangles) {
				if (triangle.shared) {
					continue;
				}
				Simplex *new_simplex = memnew(Simplex(triangle.indices[0], triangle.indices[1], triangle.indices[2], i));
				circum_sphere_compute(points, new_simplex);
				new_simplex->list_entry = lists.push_back(live, new_simplex);

				// Register in every cell the circumsphere's box touches.
				const Vector3 center((float)(double)new_simplex->center_x, (float)(double)new_simplex->center_y, (float)(double)new_simplex->center_z);
				const float radius2 = (float)(std::sqrt((double)new_simplex->radius_squared) + 0.0001);
				const Vector3 extents = Vector3(radius2, radius2, radius2);
				const Vector3i from = Vector3i((center - extents) * proportions * (float)GRID_CELLS_PER_AXIS).clampi(0, GRID_CELLS_PER_AXIS - 1);
				const Vector3i to = Vector3i((center + extents) * proportions * (float)GRID_CELLS_PER_AXIS).clampi(0, GRID_CELLS_PER_AXIS - 1);

				for (int32_t x = from.x; x <= to.x; x++) {
					for (int32_t y = from.y; y <= to.y; y++) {
						for (int32_t z = from.z; z <= to.z; z++) {
							GridPos gp;
							gp.cell = Vector3i(x, y, z);
							gp.entry = lists.push_back(_grid_index(gp.cell), new_simplex);
							new_simplex->grid_cells.push_back(gp);
						}
					}
				}
			}

			triangles.clear();
			triangles_inserted.clear();
		}

		// Keep the tetrahedra that avoid the enclosing corners and are not flat.
		Vector<OutputSimplex> ret_simplices;
		ret_simplices.resize(lists.size(live));
		OutputSimplex *ret_simplicesw = ret_simplices.ptrw();
		uint32_t simplices_written = 0;

		for (uint32_t E = lists.front(live); E != NONE; E = lists.next(E)) {
			Simplex *simplex = lists.get(E);
			bool invalid = false;
			for (int j = 0; j < 4; j++) {
				if (simplex->points[j] >= point_count) {
					invalid = true;
					break;
				}
			}
			if (invalid || simplex_is_coplanar(src_points, *simplex)) {
				memdelete(simplex);
				continue;
			}

			for (int j = 0; j < 4; j++) {
				ret_simplicesw[simplices_written].points[j] = simplex->points[j];
			}
			simplices_written++;
			memdelete(simplex);
		}

		ret_simplices.resize(simplices_written);

		Memory::free_static(points);

		return ret_simplices;
	}
};
