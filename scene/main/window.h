#pragma once

#include "core/math/vector2i.h"
#include "scene/main/viewport.h"

// A viewport shown in a window of the display server. The scene tree's root
// is one; so far it carries the parts the tree and the start-up use. The
// content scale, GUI and canvas texture options are stored until the window
// lays out and draws its contents.
class Window : public Viewport {
	GDCLASS(Window, Viewport);

public:
	enum ContentScaleMode : int {
		CONTENT_SCALE_MODE_DISABLED,
		CONTENT_SCALE_MODE_CANVAS_ITEMS,
		CONTENT_SCALE_MODE_VIEWPORT,
	};

	enum ContentScaleAspect : int {
		CONTENT_SCALE_ASPECT_IGNORE,
		CONTENT_SCALE_ASPECT_KEEP,
		CONTENT_SCALE_ASPECT_KEEP_WIDTH,
		CONTENT_SCALE_ASPECT_KEEP_HEIGHT,
		CONTENT_SCALE_ASPECT_EXPAND,
	};

	enum ContentScaleStretch : int {
		CONTENT_SCALE_STRETCH_FRACTIONAL,
		CONTENT_SCALE_STRETCH_INTEGER,
	};

	// The canvas items' default texture filter and repeat, numbered as the
	// project settings that give them.
	enum DefaultCanvasItemTextureFilter : int {
		DEFAULT_CANVAS_ITEM_TEXTURE_FILTER_NEAREST,
		DEFAULT_CANVAS_ITEM_TEXTURE_FILTER_LINEAR,
		DEFAULT_CANVAS_ITEM_TEXTURE_FILTER_LINEAR_WITH_MIPMAPS,
		DEFAULT_CANVAS_ITEM_TEXTURE_FILTER_NEAREST_WITH_MIPMAPS,
		DEFAULT_CANVAS_ITEM_TEXTURE_FILTER_MAX,
	};

	enum DefaultCanvasItemTextureRepeat : int {
		DEFAULT_CANVAS_ITEM_TEXTURE_REPEAT_DISABLED,
		DEFAULT_CANVAS_ITEM_TEXTURE_REPEAT_ENABLED,
		DEFAULT_CANVAS_ITEM_TEXTURE_REPEAT_MIRROR,
		DEFAULT_CANVAS_ITEM_TEXTURE_REPEAT_MAX,
	};

private:
	String title;
	Size2i min_size;
	bool wrap_controls = false;

	ContentScaleMode content_scale_mode = CONTENT_SCALE_MODE_DISABLED;
	ContentScaleAspect content_scale_aspect = CONTENT_SCALE_ASPECT_IGNORE;
	ContentScaleStretch content_scale_stretch = CONTENT_SCALE_STRETCH_FRACTIONAL;
	Size2i content_scale_size;
	real_t content_scale_factor = 1.0;

	bool embedding_subwindows = false;
	bool snap_controls_to_pixels = true;
	int drag_threshold = 10;
	bool use_oversampling = true;
	DefaultCanvasItemTextureFilter default_canvas_item_texture_filter = DEFAULT_CANVAS_ITEM_TEXTURE_FILTER_LINEAR;
	DefaultCanvasItemTextureRepeat default_canvas_item_texture_repeat = DEFAULT_CANVAS_ITEM_TEXTURE_REPEAT_DISABLED;

protected:
	static void _bind_methods();

public:
	void set_title(const String &p_title) { title = p_title; }
	String get_title() const { return title; }
	void update_mouse_cursor_state() {}
	void set_min_size(const Size2i &p_size) { min_size = p_size; }
	Size2i get_min_size() const { return min_size; }
	void set_wrap_controls(bool p_enable) { wrap_controls = p_enable; }
	bool is_wrapping_controls() const { return wrap_controls; }

	void set_content_scale_mode(ContentScaleMode p_mode) { content_scale_mode = p_mode; }
	ContentScaleMode get_content_scale_mode() const { return content_scale_mode; }
	void set_content_scale_aspect(ContentScaleAspect p_aspect) { content_scale_aspect = p_aspect; }
	ContentScaleAspect get_content_scale_aspect() const { return content_scale_aspect; }
	void set_content_scale_stretch(ContentScaleStretch p_stretch) { content_scale_stretch = p_stretch; }
	ContentScaleStretch get_content_scale_stretch() const { return content_scale_stretch; }
	void set_content_scale_size(const Size2i &p_size);
	Size2i get_content_scale_size() const { return content_scale_size; }
	void set_content_scale_factor(real_t p_factor);
	real_t get_content_scale_factor() const { return content_scale_factor; }

	void set_embedding_subwindows(bool p_embed) { embedding_subwindows = p_embed; }
	bool is_embedding_subwindows() const { return embedding_subwindows; }
	void set_snap_controls_to_pixels(bool p_enable) { snap_controls_to_pixels = p_enable; }
	bool is_snap_controls_to_pixels_enabled() const { return snap_controls_to_pixels; }
	void set_drag_threshold(int p_threshold) { drag_threshold = p_threshold; }
	int get_drag_threshold() const { return drag_threshold; }
	void set_use_oversampling(bool p_oversampling) { use_oversampling = p_oversampling; }
	bool is_using_oversampling() const { return use_oversampling; }
	void set_default_canvas_item_texture_filter(DefaultCanvasItemTextureFilter p_filter);
	DefaultCanvasItemTextureFilter get_default_canvas_item_texture_filter() const { return default_canvas_item_texture_filter; }
	void set_default_canvas_item_texture_repeat(DefaultCanvasItemTextureRepeat p_repeat);
	DefaultCanvasItemTextureRepeat get_default_canvas_item_texture_repeat() const { return default_canvas_item_texture_repeat; }

	Window();
	~Window();
};

VARIANT_ENUM_CAST(Window::ContentScaleMode);
VARIANT_ENUM_CAST(Window::ContentScaleAspect);
VARIANT_ENUM_CAST(Window::ContentScaleStretch);
VARIANT_ENUM_CAST(Window::DefaultCanvasItemTextureFilter);
VARIANT_ENUM_CAST(Window::DefaultCanvasItemTextureRepeat);
