#pragma once

#include "scene/main/node.h"

class Image;
class InputEvent;
class Resource;
class Window;

// A node that owns a view of the scene below it and routes input to it.
// So far it holds what the scene tree relies on: the input-handled mark and
// the base window.
class Viewport : public Node {
	GDCLASS(Viewport, Node);

	bool input_handled = false;

protected:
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
		Ref<Resource> fallback_environment;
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

	Viewport();
	~Viewport();
};
