#pragma once

// OpenGL contexts on X windows through EGL: desktop OpenGL 3.3 core (falling
// back to OpenGL ES 3 when the driver has no desktop profile) or OpenGL ES 3.
// One context is shared by every window; each window has its own surface.

#include "core/error/error_list.h"
#include "core/templates/hash_map.h"

class GLManagerEGL_X11 {
public:
	enum ContextType {
		CONTEXT_GL_CORE, // "opengl3"
		CONTEXT_GLES, // "opengl3_es"
	};

private:
	struct GLWindow {
		uint64_t x11_window = 0;
		void *surface = nullptr;
	};

	ContextType type;
	bool gles = false;
	void *egl_display = nullptr;
	void *egl_config = nullptr;
	void *egl_context = nullptr;
	HashMap<int, GLWindow> windows;
	int current_window = -1;
	bool use_vsync = false;

public:
	Error initialize(void *p_x11_display);
	// The X visual that windows drawn by this manager must use, 0 for any.
	unsigned long get_native_visual_id() const;

	Error window_create(int p_window_id, uint64_t p_x11_window, int p_width, int p_height);
	void window_destroy(int p_window_id);
	void window_resize(int p_window_id, int p_width, int p_height) {}
	void window_make_current(int p_window_id);
	void release_current();
	void swap_buffers();

	void set_use_vsync(bool p_use);
	bool is_using_vsync() const { return use_vsync; }
	bool is_gles() const { return gles; }

	void *get_display() const { return egl_display; }
	void *get_config() const { return egl_config; }
	void *get_context() const { return egl_context; }
	bool has_surface(int p_window_id) const { return windows.has(p_window_id); }

	explicit GLManagerEGL_X11(ContextType p_type) :
			type(p_type) {}
	~GLManagerEGL_X11();
};
