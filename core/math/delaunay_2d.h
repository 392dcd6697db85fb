#pragma once

#include "core/math/rect2.h"
#include "core/math/vector2.h"
#include "core/templates/local_vector.h"
#include "core/templates/vector.h"

// Delaunay triangulation of a point set by incremental insertion inside an
// enclosing triangle. Coincident points are inserted once (the first copy).
class Delaunay2D {
public:
	struct Triangle {
		int points[3] = {};
		bool bad = false;
		Triangle() {}
		Triangle(int p_a, int p_b, int p_c) {
			points[0] = p_a;
			points[1] = p_b;
			points[2] = p_c;
		}
	};

	struct Edge {
		int points[2] = {};
		bool bad = false;
		Edge() {}
		Edge(int p_a, int p_b) {
			points[0] = p_a;
			points[1] = p_b;
		}
		bool same_as(const Edge &p_other) const {
			return (points[0] == p_other.points[0] && points[1] == p_other.points[1]) || (points[0] == p_other.points[1] && points[1] == p_other.points[0]);
		}
	};

private:
	struct Circle {
		double x = 0, y = 0, r2 = -1; // r2 < 0: degenerate triangle, contains nothing.
	};

	static Circle _circumcircle(const Vector2 &p_a, const Vector2 &p_b, const Vector2 &p_c) {
		const double ax = p_a.x, ay = p_a.y;
		const double bx = (double)p_b.x - ax, by = (double)p_b.y - ay;
		const double cx = (double)p_c.x - ax, cy = (double)p_c.y - ay;
		const double d = 2.0 * (bx * cy - by * cx);
		Circle c;
		if (d == 0.0) {
			return c;
		}
		const double b2 = bx * bx + by * by;
		const double c2 = cx * cx + cy * cy;
		const double ux = (cy * b2 - by * c2) / d;
		const double uy = (bx * c2 - cx * b2) / d;
		c.x = ax + ux;
		c.y = ay + uy;
		c.r2 = ux * ux + uy * uy;
		return c;
	}

	static bool _circle_contains(const Circle &p_circle, const Vector2 &p_point) {
		if (p_circle.r2 < 0) {
			return false;
		}
		const double dx = (double)p_point.x - p_circle.x;
		const double dy = (double)p_point.y - p_circle.y;
		// Points on the circle, within a relative tolerance, stay outside.
		return dx * dx + dy * dy < p_circle.r2 * (1.0 - 1e-12);
	}

public:
	static Vector<Triangle> triangulate(const Vector<Vector2> &p_points) {
		const int point_count = p_points.size();
		if (point_count < 3) {
			return Vector<Triangle>();
		}

		LocalVector<Vector2> points;
		points.resize(point_count + 3);
		Rect2 rect;
		for (int i = 0; i < point_count; i++) {
			points[i] = p_points[i];
			if (i == 0) {
				rect.position = points[i];
			} else {
				rect.expand_to(points[i]);
			}
		}

		// An enclosing triangle far outside the points.
		const real_t delta_max = MAX(MAX(rect.size.x, rect.size.y), (real_t)1.0);
		const Vector2 center = rect.get_center();
		points[point_count + 0] = Vector2(center.x - 20 * delta_max, center.y - delta_max);
		points[point_count + 1] = Vector2(center.x, center.y + 20 * delta_max);
		points[point_count + 2] = Vector2(center.x + 20 * delta_max, center.y - delta_max);

		LocalVector<Triangle> triangles;
		LocalVector<Circle> circles;
		triangles.push_back(Triangle(point_count + 0, point_count + 1, point_count + 2));
		circles.push_back(_circumcircle(points[point_count + 0], points[point_count + 1], points[point_count + 2]));

		LocalVector<Edge> polygon;

		for (int i = 0; i < point_count; i++) {
			bool duplicate = false;
			for (int j = 0; j < i; j++) {
				if (points[j] == points[i]) {
					duplicate = true;
					break;
				}
			}
			if (duplicate) {
				continue;
			}

			polygon.clear();

			// Triangles whose circumcircle holds the point make the cavity.
			for (uint32_t j = 0; j < triangles.size(); j++) {
				if (_circle_contains(circles[j], points[i])) {
					triangles[j].bad = true;
					polygon.push_back(Edge(triangles[j].points[0], triangles[j].points[1]));
					polygon.push_back(Edge(triangles[j].points[1], triangles[j].points[2]));
					polygon.push_back(Edge(triangles[j].points[2], triangles[j].points[0]));
				}
			}

			// Edges shared by two cavity triangles are inside it.
			for (uint32_t j = 0; j < polygon.size(); j++) {
				for (uint32_t k = j + 1; k < polygon.size(); k++) {
					if (polygon[j].same_as(polygon[k])) {
						polygon[j].bad = true;
						polygon[k].bad = true;
					}
				}
			}

			uint32_t kept = 0;
			for (uint32_t j = 0; j < triangles.size(); j++) {
				if (!triangles[j].bad) {
					triangles[kept] = triangles[j];
					circles[kept] = circles[j];
					kept++;
				}
			}
			triangles.resize(kept);
			circles.resize(kept);

			for (uint32_t j = 0; j < polygon.size(); j++) {
				if (polygon[j].bad) {
					continue;
				}
				triangles.push_back(Triangle(polygon[j].points[0], polygon[j].points[1], i));
				circles.push_back(_circumcircle(points[polygon[j].points[0]], points[polygon[j].points[1]], points[i]));
			}
		}

		Vector<Triangle> result;
		for (const Triangle &t : triangles) {
			if (t.points[0] >= point_count || t.points[1] >= point_count || t.points[2] >= point_count) {
				continue;
			}
			result.push_back(t);
		}
		return result;
	}
};
