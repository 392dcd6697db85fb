#pragma once

#include "core/templates/hash_set.h"
#include "scene/main/node.h"

class AudioListener2D;
class AudioListener3D;
class Camera3D;
class Image;
class InputEvent;
class Resource;
class Window;
class World3D;

// A node that owns a view of the scene below it and routes input to it.
// So far it holds what the scene tree relies on (the input-handled mark and
// the base window), its size, its 3D world, its current 3D camera with the
// camera override, and its audio listeners.
class Viewport : public Node {
	GDCLASS(Viewport, Node);

public:
	// A temporary camera of the viewport's own that replaces the current one,
	// and the camera to give the role back to afterwards.
	template <typename T>
	struct CameraOverride {
		bool enabled = false;
		ObjectID overridden_camera;

		void enable(Viewport *p_viewport, const T *p_current_camera);
		void disable(T *p_current_camera);
		bool is_enabled() const { return enabled; }
		void set_overridden_camera(const T *p_camera);
		T *get_overridden_camera() const;
	};

private:
	bool input_handled = false;

	// Render size, the 2D size override and the transforms that map screen
	// positions to camera coordinates.
	Size2i size = Size2i(512, 512);
	Size2 size_2d_override;
	Transform2D stretch_transform;
	Transform2D global_canvas_transform;

	Camera3D *camera_3d = nullptr;
	CameraOverride<Camera3D> camera_3d_override;
	HashSet<Camera3D *> cameras_3d;

	Ref<World3D> world_3d;
	Ref<World3D> own_world_3d;

	AudioListener2D *audio_listener_2d = nullptr;
	bool audio_listener_enable_2d = false;
	AudioListener3D *audio_listener_3d = nullptr;
	bool audio_listener_enable_3d = false;
	HashSet<AudioListener3D *> listeners_3d;

	void _own_world_3d_changed();
	void _propagate_world_3d_notification(Node *p_node, int p_what);
	void _propagate_enter_world_3d();
	void _propagate_exit_world_3d();
	void _update_audio_listener_2d();
	void _update_audio_listener_3d();
	void _set_own_world_3d_from(bool p_enable);
	void _make_first_in_tree_current();

protected:
	void _notification(int p_what);
	static void _bind_methods();

public:
	// Rendering options the tree sets on its root from the project settings;
	// kept here until the viewport hands them to the rendering server.
	struct RootOptions {
		int msaa_2d = 0;
		int msaa_3d = 0;
		bool transparent_background = false;
		bool hdr_2d = false;
		int screen_space_aa = 0;
		bool use_taa = false;
		bool use_debanding = false;
		bool use_occlusion_culling = false;
		float mesh_lod_threshold = 1.0f;
		bool snap_2d_transforms_to_pixel = false;
		bool snap_2d_vertices_to_pixel = false;
		int vrs_mode = 0;
		Ref<Image> vrs_image;
		int positional_shadow_atlas_size = 2048;
		bool positional_shadow_atlas_16_bits = true;
		int positional_shadow_atlas_quadrant_subdiv[4] = { 2, 2, 3, 4 };
		int sdf_oversize = 1;
		int sdf_scale = 1;
		bool physics_object_picking = false;
	} root_options;

	// Hands an event to the nodes of this viewport that asked for input:
	// input, then shortcut and unhandled key input for key-like events, then
	// unhandled input, stopping once the input is marked handled.
	void push_input(const Ref<InputEvent> &p_event);

	void set_input_as_handled();
	bool is_input_handled() const { return input_handled; }
	// Called when a new event starts its way through the viewport.
	void _begin_input() { input_handled = false; }

	Window *get_base_window() const;

	// Size. Stretch and canvas transforms stay the identity until the
	// viewport draws canvases.
	bool _set_size(const Size2i &p_size, const Size2 &p_size_2d_override = Size2(), bool p_allocated = true);
	Size2i _get_size() const { return size; }
	Rect2 get_visible_rect() const;
	Transform2D get_stretch_transform() const { return stretch_transform; }
	Transform2D get_global_canvas_transform() const;
	Transform2D get_final_transform() const;
	Vector2 get_camera_coords(const Vector2 &p_viewport_coords) const;
	Vector2 get_camera_rect_size() const;

	// 3D cameras.
	bool _camera_3d_add(Camera3D *p_camera);
	void _camera_3d_remove(Camera3D *p_camera);
	void _camera_3d_set(Camera3D *p_camera);
	void _camera_3d_make_next_current(Camera3D *p_exclude);
	void _camera_3d_transform_changed_notify() {}
	Camera3D *get_camera_3d() const;
	void enable_camera_3d_override(bool p_enable);
	bool is_camera_3d_override_enabled() const;
	Camera3D *get_override_camera_3d() const;
	Camera3D *get_overridden_camera_3d() const;

	// 3D world: an assigned one, a private copy of it, or the parent's.
	Ref<World3D> find_world_3d() const;
	void set_world_3d(const Ref<World3D> &p_world_3d);
	Ref<World3D> get_world_3d() const;
	void set_use_own_world_3d(bool p_use_own_world_3d);
	bool is_using_own_world_3d() const;

	// Audio listeners.
	void set_as_audio_listener_2d(bool p_enable);
	bool is_audio_listener_2d() const;
	AudioListener2D *get_audio_listener_2d() const;
	void set_as_audio_listener_3d(bool p_enable);
	bool is_audio_listener_3d() const;
	AudioListener3D *get_audio_listener_3d() const;
	bool _audio_listener_3d_add(AudioListener3D *p_listener);
	void _audio_listener_3d_remove(AudioListener3D *p_listener);
	void _audio_listener_3d_set(AudioListener3D *p_listener);
	void _audio_listener_3d_make_next_current(AudioListener3D *p_exclude);
	void _listener_transform_3d_changed_notify() {}

	Viewport();
	~Viewport();
};
