#pragma once

// Copying one named component of a math value from another value of the same
// type, as multi-object editing changes a single field. Each function returns
// false and leaves the target unchanged when the type has no such field.
//
// Field names: vectors and quaternions x, y, z, w; rectangles x, y (position)
// and w, h (size); Transform2D xx, xy, yx, yy, ox, oy (columns); Plane x, y, z
// (normal) and d; AABB px, py, pz, sx, sy, sz; Basis two letters, row then
// element; Transform3D the basis names and xo, yo, zo (origin); Projection two
// letters, column then element, with o naming the fourth column.

class String;
struct AABB;
struct Basis;
struct Plane;
struct Projection;
struct Quaternion;
struct Rect2;
struct Rect2i;
struct Transform2D;
struct Transform3D;
struct Vector2;
struct Vector2i;
struct Vector3;
struct Vector3i;
struct Vector4;
struct Vector4i;

bool math_fieldwise_copy(Vector2 &r_target, const Vector2 &p_source, const String &p_field);
bool math_fieldwise_copy(Vector2i &r_target, const Vector2i &p_source, const String &p_field);
bool math_fieldwise_copy(Rect2 &r_target, const Rect2 &p_source, const String &p_field);
bool math_fieldwise_copy(Rect2i &r_target, const Rect2i &p_source, const String &p_field);
bool math_fieldwise_copy(Vector3 &r_target, const Vector3 &p_source, const String &p_field);
bool math_fieldwise_copy(Vector3i &r_target, const Vector3i &p_source, const String &p_field);
bool math_fieldwise_copy(Transform2D &r_target, const Transform2D &p_source, const String &p_field);
bool math_fieldwise_copy(Vector4 &r_target, const Vector4 &p_source, const String &p_field);
bool math_fieldwise_copy(Vector4i &r_target, const Vector4i &p_source, const String &p_field);
bool math_fieldwise_copy(Plane &r_target, const Plane &p_source, const String &p_field);
bool math_fieldwise_copy(Quaternion &r_target, const Quaternion &p_source, const String &p_field);
bool math_fieldwise_copy(AABB &r_target, const AABB &p_source, const String &p_field);
bool math_fieldwise_copy(Basis &r_target, const Basis &p_source, const String &p_field);
bool math_fieldwise_copy(Transform3D &r_target, const Transform3D &p_source, const String &p_field);
bool math_fieldwise_copy(Projection &r_target, const Projection &p_source, const String &p_field);

class Variant;

// The target with one component named by the field taken from the source;
// both must hold the same math type.
Variant fieldwise_assign(const Variant &p_target, const Variant &p_source, const String &p_field);
