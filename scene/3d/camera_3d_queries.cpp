// Screen-to-world and world-to-screen queries of Camera3D.

#include "scene/3d/camera_3d.h"

#include "core/math/plane.h"
#include "scene/main/viewport.h"
#include "servers/physics_3d/physics_server_3d.h"

Projection Camera3D::_get_camera_projection(real_t p_near) const {
	const Size2 viewport_size = get_viewport()->get_visible_rect().size;
	Projection cm;
	switch (projection) {
		case PROJECTION_PERSPECTIVE:
			cm.set_perspective(fov, viewport_size.aspect(), p_near, far, keep_aspect == KEEP_WIDTH);
			break;
		case PROJECTION_ORTHOGONAL:
			cm.set_orthogonal(size, viewport_size.aspect(), p_near, far, keep_aspect == KEEP_WIDTH);
			break;
		case PROJECTION_FRUSTUM:
			// The frustum always takes size as its height.
			cm.set_frustum(size, viewport_size.aspect(), frustum_offset, p_near, far);
			break;
	}
	return cm;
}

Projection Camera3D::get_camera_projection() const {
	ERR_FAIL_COND_V_MSG(!is_inside_tree(), Projection(), "Camera is not inside the scene tree.");
	return _get_camera_projection(near);
}

Vector3 Camera3D::project_local_ray_normal(const Point2 &p_pos) const {
	ERR_FAIL_COND_V_MSG(!is_inside_tree(), Vector3(), "Camera is not inside scene.");
	const Viewport *viewport = get_viewport();
	const Size2 viewport_size = viewport->get_camera_rect_size();
	const Vector2 cpos = viewport->get_camera_coords(p_pos);
	if (projection == PROJECTION_ORTHOGONAL) {
		return Vector3(0, 0, -1);
	}
	const Vector2 screen_he = _get_camera_projection(near).get_viewport_half_extents();
	const Vector3 ray((cpos.x / viewport_size.width * 2.0 - 1.0) * screen_he.x, ((1.0 - (cpos.y / viewport_size.height)) * 2.0 - 1.0) * screen_he.y, -near);
	return ray.normalized();
}

Vector3 Camera3D::project_ray_normal(const Point2 &p_pos) const {
	const Vector3 ray = project_local_ray_normal(p_pos);
	return get_camera_transform().basis.xform(ray).normalized();
}

Vector3 Camera3D::project_ray_origin(const Point2 &p_pos) const {
	ERR_FAIL_COND_V_MSG(!is_inside_tree(), Vector3(), "Camera is not inside scene.");
	const Viewport *viewport = get_viewport();
	const Size2 viewport_size = viewport->get_camera_rect_size();
	const Vector2 cpos = viewport->get_camera_coords(p_pos);
	ERR_FAIL_COND_V(viewport_size.y == 0, Vector3());

	if (projection != PROJECTION_ORTHOGONAL) {
		return get_camera_transform().origin;
	}
	const Vector2 pos = cpos / viewport_size;
	real_t vsize, hsize;
	if (keep_aspect == KEEP_WIDTH) {
		vsize = size / viewport_size.aspect();
		hsize = size;
	} else {
		hsize = size * viewport_size.aspect();
		vsize = size;
	}
	Vector3 ray;
	ray.x = pos.x * hsize - hsize / 2;
	ray.y = (1.0 - pos.y) * vsize - vsize / 2;
	ray.z = -near;
	return get_camera_transform().xform(ray);
}

bool Camera3D::is_position_behind(const Vector3 &p_pos) const {
	const Transform3D t = get_global_transform();
	const Vector3 eyedir = -t.basis.get_column(2).normalized();
	return eyedir.dot(p_pos - t.origin) < near;
}

Vector<Vector3> Camera3D::get_near_plane_points() const {
	ERR_FAIL_COND_V_MSG(!is_inside_tree(), Vector<Vector3>(), "Camera is not inside scene.");
	const Projection cm = _get_camera_projection(near);
	Vector3 endpoints[8];
	cm.get_endpoints(Transform3D(), endpoints);
	Vector<Vector3> points;
	points.push_back(Vector3());
	for (int i = 4; i < 8; i++) {
		points.push_back(endpoints[i]);
	}
	return points;
}

Point2 Camera3D::unproject_position(const Vector3 &p_pos) const {
	ERR_FAIL_COND_V_MSG(!is_inside_tree(), Vector2(), "Camera is not inside scene.");
	const Size2 viewport_size = get_viewport()->get_visible_rect().size;
	const Projection cm = _get_camera_projection(near);
	Plane p(get_camera_transform().xform_inv(p_pos), 1.0);
	p = cm.xform4(p);
	ERR_FAIL_COND_V(p.d == 0, Point2());
	p.normal /= p.d;
	Point2 res;
	res.x = (p.normal.x * 0.5 + 0.5) * viewport_size.x;
	res.y = (-p.normal.y * 0.5 + 0.5) * viewport_size.y;
	return res;
}

Vector3 Camera3D::project_position(const Point2 &p_point, real_t p_z_depth) const {
	ERR_FAIL_COND_V_MSG(!is_inside_tree(), Vector3(), "Camera is not inside scene.");
	if (p_z_depth == 0 && projection != PROJECTION_ORTHOGONAL) {
		return get_global_transform().origin;
	}
	const Size2 viewport_size = get_viewport()->get_visible_rect().size;
	const Projection cm = _get_camera_projection(near);
	const Vector<Plane> planes = cm.get_projection_planes(Transform3D());
	Vector3 extents;
	Plane(Vector3(0, 0, 1), -p_z_depth).intersect_3(planes[Projection::PLANE_RIGHT], planes[Projection::PLANE_TOP], &extents);
	Vector3 p;
	p.x = (p_point.x / viewport_size.width * 2.0 - 1.0) * extents.x;
	p.y = ((1.0 - (p_point.y / viewport_size.height)) * 2.0 - 1.0) * extents.y;
	p.z = -p_z_depth;
	return get_camera_transform().xform(p);
}

Vector<Plane> Camera3D::get_frustum() const {
	ERR_FAIL_COND_V(!is_inside_world(), Vector<Plane>());
	const Projection cm = _get_camera_projection(near);
	return cm.get_projection_planes(get_camera_transform());
}

bool Camera3D::is_position_in_frustum(const Vector3 &p_position) const {
	const Vector<Plane> frustum = get_frustum();
	for (const Plane &plane : frustum) {
		if (plane.is_point_over(p_position)) {
			return false;
		}
	}
	return true;
}

RID Camera3D::get_pyramid_shape_rid() {
	ERR_FAIL_COND_V_MSG(!is_inside_tree(), RID(), "Camera is not inside scene.");
	PhysicsServer3D *ps = PhysicsServer3D::get_singleton();
	ERR_FAIL_NULL_V(ps, RID());
	if (pyramid_shape_rid == RID()) {
		pyramid_points = get_near_plane_points();
		pyramid_shape_rid = ps->convex_polygon_shape_create();
		ps->shape_set_data(pyramid_shape_rid, pyramid_points);
		return pyramid_shape_rid;
	}
	const Vector<Vector3> points = get_near_plane_points();
	bool changed = points.size() != pyramid_points.size();
	for (int i = 0; !changed && i < points.size(); i++) {
		changed = points[i] != pyramid_points[i];
	}
	if (changed) {
		ps->shape_set_data(pyramid_shape_rid, points);
		pyramid_points = points;
	}
	return pyramid_shape_rid;
}
