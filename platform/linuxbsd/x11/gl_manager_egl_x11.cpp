#include "platform/linuxbsd/x11/gl_manager_egl_x11.h"

#include "core/error/error_macros.h"
#include "core/string/print_string.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#ifndef EGL_PLATFORM_X11_KHR
#define EGL_PLATFORM_X11_KHR 0x31D5
#endif

Error GLManagerEGL_X11::initialize(void *p_x11_display) {
	ERR_FAIL_COND_V(egl_display != nullptr, ERR_ALREADY_IN_USE);
	EGLDisplay display = EGL_NO_DISPLAY;
	PFNEGLGETPLATFORMDISPLAYEXTPROC get_platform_display = (PFNEGLGETPLATFORMDISPLAYEXTPROC)eglGetProcAddress("eglGetPlatformDisplayEXT");
	if (get_platform_display) {
		display = get_platform_display(EGL_PLATFORM_X11_KHR, p_x11_display, nullptr);
	}
	if (display == EGL_NO_DISPLAY) {
		display = eglGetDisplay((EGLNativeDisplayType)p_x11_display);
	}
	ERR_FAIL_COND_V_MSG(display == EGL_NO_DISPLAY, ERR_UNAVAILABLE, "No EGL display on this X server.");
	EGLint major = 0;
	EGLint minor = 0;
	ERR_FAIL_COND_V_MSG(!eglInitialize(display, &major, &minor), ERR_UNAVAILABLE, "Could not initialize EGL.");

	// Desktop OpenGL first for "opengl3", then OpenGL ES 3 for both.
	struct Attempt {
		bool gles;
	};
	Attempt attempts[2] = { { type == CONTEXT_GLES }, { true } };
	const int attempt_count = type == CONTEXT_GLES ? 1 : 2;
	for (int i = 0; i < attempt_count; i++) {
		const bool want_gles = attempts[i].gles;
		if (!eglBindAPI(want_gles ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
			continue;
		}
		const EGLint config_attribs[] = {
			EGL_SURFACE_TYPE, EGL_WINDOW_BIT,
			EGL_RENDERABLE_TYPE, want_gles ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT,
			EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
			EGL_DEPTH_SIZE, 24, EGL_STENCIL_SIZE, 8,
			EGL_NONE
		};
		EGLConfig config = nullptr;
		EGLint config_count = 0;
		if (!eglChooseConfig(display, config_attribs, &config, 1, &config_count) || config_count < 1) {
			continue;
		}
		const EGLint gl_attribs[] = {
			EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
			EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
			EGL_NONE
		};
		const EGLint gles_attribs[] = { EGL_CONTEXT_CLIENT_VERSION, 3, EGL_NONE };
		EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, want_gles ? gles_attribs : gl_attribs);
		if (context == EGL_NO_CONTEXT) {
			continue;
		}
		egl_display = display;
		egl_config = config;
		egl_context = context;
		gles = want_gles;
		print_verbose(vformat("EGL %d.%d: %s context.", major, minor, gles ? "OpenGL ES 3" : "OpenGL 3.3 core"));
		return OK;
	}
	eglTerminate(display);
	ERR_FAIL_V_MSG(ERR_UNAVAILABLE, "No OpenGL 3.3 or OpenGL ES 3 context could be created through EGL.");
}

unsigned long GLManagerEGL_X11::get_native_visual_id() const {
	if (!egl_display) {
		return 0;
	}
	EGLint id = 0;
	eglGetConfigAttrib((EGLDisplay)egl_display, (EGLConfig)egl_config, EGL_NATIVE_VISUAL_ID, &id);
	return (unsigned long)id;
}

Error GLManagerEGL_X11::window_create(int p_window_id, uint64_t p_x11_window, int p_width, int p_height) {
	ERR_FAIL_NULL_V(egl_display, ERR_UNCONFIGURED);
	ERR_FAIL_COND_V(windows.has(p_window_id), ERR_ALREADY_EXISTS);
	EGLSurface surface = eglCreateWindowSurface((EGLDisplay)egl_display, (EGLConfig)egl_config, (EGLNativeWindowType)p_x11_window, nullptr);
	ERR_FAIL_COND_V_MSG(surface == EGL_NO_SURFACE, ERR_CANT_CREATE, vformat("Could not create an EGL surface (error 0x%x).", eglGetError()));
	GLWindow w;
	w.x11_window = p_x11_window;
	w.surface = surface;
	windows.insert(p_window_id, w);
	window_make_current(p_window_id);
	return OK;
}

void GLManagerEGL_X11::window_destroy(int p_window_id) {
	GLWindow *w = windows.getptr(p_window_id);
	if (!w) {
		return;
	}
	if (current_window == p_window_id) {
		release_current();
	}
	eglDestroySurface((EGLDisplay)egl_display, (EGLSurface)w->surface);
	windows.erase(p_window_id);
}

void GLManagerEGL_X11::window_make_current(int p_window_id) {
	if (current_window == p_window_id) {
		return;
	}
	const GLWindow *w = windows.getptr(p_window_id);
	if (!w) {
		return;
	}
	eglBindAPI(gles ? EGL_OPENGL_ES_API : EGL_OPENGL_API);
	if (eglMakeCurrent((EGLDisplay)egl_display, (EGLSurface)w->surface, (EGLSurface)w->surface, (EGLContext)egl_context)) {
		current_window = p_window_id;
		eglSwapInterval((EGLDisplay)egl_display, use_vsync ? 1 : 0);
	}
}

void GLManagerEGL_X11::release_current() {
	if (egl_display && current_window != -1) {
		eglMakeCurrent((EGLDisplay)egl_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
	}
	current_window = -1;
}

void GLManagerEGL_X11::swap_buffers() {
	const GLWindow *w = windows.getptr(current_window);
	if (w) {
		eglSwapBuffers((EGLDisplay)egl_display, (EGLSurface)w->surface);
	}
}

void GLManagerEGL_X11::set_use_vsync(bool p_use) {
	use_vsync = p_use;
	if (egl_display && current_window != -1 && !eglSwapInterval((EGLDisplay)egl_display, p_use ? 1 : 0)) {
		WARN_PRINT("Could not set V-Sync mode.");
	}
}

GLManagerEGL_X11::~GLManagerEGL_X11() {
	if (!egl_display) {
		return;
	}
	release_current();
	for (KeyValue<int, GLWindow> &kv : windows) {
		eglDestroySurface((EGLDisplay)egl_display, (EGLSurface)kv.value.surface);
	}
	windows.clear();
	eglDestroyContext((EGLDisplay)egl_display, (EGLContext)egl_context);
	eglTerminate((EGLDisplay)egl_display);
}
