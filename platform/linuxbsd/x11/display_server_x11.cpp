#include "core/config/project_settings.h"
#include "core/input/input.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "platform/linuxbsd/x11/gl_manager_egl_x11.h"
#include "servers/display/native_menu.h"
#include "servers/rendering/dummy/rasterizer_dummy.h"

#include "platform/linuxbsd/x11/x11_connection.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

// X errors.

namespace {
int x11_error_count = 0;

int _x11_error_handler(Display *p_display, XErrorEvent *p_event) {
	x11_error_count++;
	return 0;
}

int _x11_io_error_handler(Display *p_display) {
	// Xlib cannot go on after this; leave with a message instead of the
	// library's abort.
	fprintf(stderr, "ERROR: The connection to the X server was closed; the program ends.\n");
	fflush(stdout);
	fflush(stderr);
	_exit(1);
	return 0;
}
} // namespace

namespace X11Errors {
void install() {
	XSetErrorHandler(_x11_error_handler);
	XSetIOErrorHandler(_x11_io_error_handler);
}
void reset() {
	x11_error_count = 0;
}
int count() {
	return x11_error_count;
}
} // namespace X11Errors

// Registry.

Vector<String> DisplayServerX11::get_rendering_drivers_func() {
	Vector<String> drivers;
	drivers.push_back("vulkan");
	drivers.push_back("opengl3");
	drivers.push_back("opengl3_es");
	drivers.push_back("dummy");
	return drivers;
}

DisplayServer *DisplayServerX11::create_func(const String &p_rendering_driver, WindowMode p_mode, VSyncMode p_vsync_mode, uint32_t p_flags, const Vector2i *p_position, const Vector2i &p_resolution, int p_screen, Context p_context, int64_t p_parent_window, Error &r_error) {
	DisplayServer *ds = memnew(DisplayServerX11(p_rendering_driver, p_mode, p_vsync_mode, p_flags, p_position, p_resolution, p_screen, p_context, p_parent_window, r_error));
	if (r_error != OK && r_error != ERR_UNAVAILABLE) {
		// Without an X server there is nothing to show an alert on; the
		// registry reports the failure.
		if (p_rendering_driver == "vulkan") {
			OS::get_singleton()->alert(vformat("Your video card drivers seem not to support the required Vulkan version.\n\nIf possible, consider updating your video card drivers or using the OpenGL 3 driver.\n\nYou can enable the OpenGL 3 driver by starting the engine from the\ncommand line with the command:\n\n    \"%s\" --rendering-driver opengl3", OS::get_singleton()->get_executable_path()), "Unable to initialize Vulkan video driver");
		} else {
			OS::get_singleton()->alert("Your video card drivers seem not to support the required OpenGL 3.3 version.\n\nIf possible, consider updating your video card drivers.", "Unable to initialize OpenGL video driver");
		}
	}
	return ds;
}

void DisplayServerX11::register_x11_driver() {
	register_create_function("x11", create_func, get_rendering_drivers_func);
}

bool DisplayServerX11::is_display_available() {
	Display *d = XOpenDisplay(nullptr);
	if (!d) {
		return false;
	}
	XCloseDisplay(d);
	return true;
}

void *DisplayServerX11::get_x11_display() const {
	return x11 ? x11->display : nullptr;
}

uint64_t DisplayServerX11::get_x11_window(WindowID p_window) const {
	const WindowData *wd = windows.getptr(p_window);
	return wd ? wd->x11_window : 0;
}

bool DisplayServerX11::has_feature(Feature p_feature) const {
	switch (p_feature) {
		case FEATURE_SUBWINDOWS:
		case FEATURE_MOUSE:
		case FEATURE_MOUSE_WARP:
		case FEATURE_CLIPBOARD:
		case FEATURE_CLIPBOARD_PRIMARY:
		case FEATURE_CURSOR_SHAPE:
		case FEATURE_CUSTOM_CURSOR_SHAPE:
		case FEATURE_IME:
		case FEATURE_WINDOW_TRANSPARENCY:
		case FEATURE_ICON:
		case FEATURE_SWAP_BUFFERS:
		case FEATURE_SCREEN_CAPTURE:
		case FEATURE_WINDOW_DRAG:
		case FEATURE_EXTEND_TO_TITLE:
			return true;
		case FEATURE_ACCESSIBILITY_SCREEN_READER:
			return accessibility_driver != nullptr;
		default:
			return false;
	}
}

// Construction.

static void _intern_atoms(X11Connection *p_x11) {
	struct Name {
		const char *member;
		const char *wire;
	};
	// Members whose names cannot be the atom's own.
	static const Name renamed[] = {
		{ "TEXT_PLAIN_UTF8", "text/plain;charset=utf-8" },
		{ "TEXT_PLAIN", "text/plain" },
		{ "IMAGE_PNG", "image/png" },
		{ "TEXT_URI_LIST", "text/uri-list" },
	};
	auto wire = [&](const char *p_member) {
		for (const Name &n : renamed) {
			if (strcmp(n.member, p_member) == 0) {
				return n.wire;
			}
		}
		return p_member;
	};
#define X11_ATOM_INTERN(m_name) p_x11->m_name = p_x11->intern(wire(#m_name));
	X11_ATOMS(X11_ATOM_INTERN)
#undef X11_ATOM_INTERN
}

static void _init_xkb(X11Connection *p_x11) {
	xcb_connection_t *conn = XGetXCBConnection(p_x11->display);
	uint8_t event_base = 0;
	uint8_t error_base = 0;
	if (!xkb_x11_setup_xkb_extension(conn, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION, XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, &event_base, &error_base)) {
		WARN_PRINT("The X server has no keyboard extension: key labels follow the US layout.");
		return;
	}
	p_x11->xkb_event_base = event_base;
	p_x11->xkb_ctx = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
	if (!p_x11->xkb_ctx) {
		return;
	}
	p_x11->xkb_device = xkb_x11_get_core_keyboard_device_id(conn);
	p_x11->keymap = xkb_x11_keymap_new_from_device(p_x11->xkb_ctx, conn, p_x11->xkb_device, XKB_KEYMAP_COMPILE_NO_FLAGS);
	if (p_x11->keymap) {
		p_x11->xkb_state_ = xkb_x11_state_new_from_device(p_x11->keymap, conn, p_x11->xkb_device);
	}
	// Layout changes and state changes arrive as keyboard extension events.
	XkbSelectEvents(p_x11->display, XkbUseCoreKbd, XkbNewKeyboardNotifyMask | XkbMapNotifyMask | XkbStateNotifyMask, XkbNewKeyboardNotifyMask | XkbMapNotifyMask | XkbStateNotifyMask);
}

static void _init_pen_devices(X11Connection *p_x11) {
	int count = 0;
	XIDeviceInfo *info = XIQueryDevice(p_x11->display, XIAllDevices, &count);
	if (!info) {
		return;
	}
	const Atom pressure = p_x11->intern("Abs Pressure");
	const Atom tilt_x = p_x11->intern("Abs Tilt X");
	const Atom tilt_y = p_x11->intern("Abs Tilt Y");
	for (int i = 0; i < count; i++) {
		X11Connection::PenValuators pen;
		for (int j = 0; j < info[i].num_classes; j++) {
			if (info[i].classes[j]->type != XIValuatorClass) {
				continue;
			}
			const XIValuatorClassInfo *v = (const XIValuatorClassInfo *)info[i].classes[j];
			if (v->label == pressure) {
				pen.pressure = v->number;
				pen.pressure_max = v->max > 0 ? v->max : 1.0;
			} else if (v->label == tilt_x) {
				pen.tilt_x = v->number;
				pen.tilt_max = v->max > 0 ? v->max : 1.0;
			} else if (v->label == tilt_y) {
				pen.tilt_y = v->number;
			}
		}
		if (pen.pressure >= 0 || pen.tilt_x >= 0) {
			pen.eraser = String::utf8(info[i].name).to_lower().contains("eraser");
			p_x11->pen_devices.insert(info[i].deviceid, pen);
		}
	}
	XIFreeDeviceInfo(info);
}

DisplayServerX11::DisplayServerX11(const String &p_rendering_driver, WindowMode p_mode, VSyncMode p_vsync_mode, uint32_t p_flags, const Vector2i *p_position, const Vector2i &p_resolution, int p_screen, Context p_context, int64_t p_parent_window, Error &r_error) {
	r_error = OK;
	if (Input *input = Input::get_singleton()) {
		input->set_event_dispatch_function(_dispatch_input_events);
	}

	// Connection.
	XInitThreads();
	X11Errors::install();
	Display *display = XOpenDisplay(nullptr);
	if (!display) {
		const char *name = getenv("DISPLAY");
		ERR_PRINT(vformat("Could not open the X display \"%s\".", String::utf8(name ? name : "")));
		r_error = ERR_UNAVAILABLE;
		return;
	}
	x11 = memnew(X11Connection);
	x11->display = display;
	x11->screen = DefaultScreen(display);
	x11->root = RootWindow(display, x11->screen);
	x11->visual = DefaultVisual(display, x11->screen);
	x11->depth = DefaultDepth(display, x11->screen);
	_intern_atoms(x11);

	int event_base = 0;
	int error_base = 0;
	int major = 2;
	int minor = 2;
	if (!XQueryExtension(display, "XInputExtension", &x11->xi_opcode, &event_base, &error_base) || XIQueryVersion(display, &major, &minor) != Success) {
		ERR_PRINT("The X server has no XInput 2 extension.");
		r_error = ERR_UNAVAILABLE;
		return;
	}
	x11->has_xrandr = XRRQueryExtension(display, &x11->xrandr_event_base, &error_base);
	x11->has_xfixes = XFixesQueryExtension(display, &event_base, &error_base);
	x11->has_shape = XShapeQueryExtension(display, &event_base, &error_base);
	_init_xkb(x11);
	_init_pen_devices(x11);

	// Held keys repeat as presses without releases in between.
	XkbSetDetectableAutoRepeat(display, True, nullptr);
	if (x11->has_xrandr) {
		XRRSelectInput(display, x11->root, RRScreenChangeNotifyMask);
	}

	// Text input: the locale's input method, or Xlib's own (compose keys).
	setlocale(LC_CTYPE, "");
	XSetLocaleModifiers("");
	x11->xim = XOpenIM(display, nullptr, nullptr, nullptr);
	if (!x11->xim) {
		XSetLocaleModifiers("@im=none");
		x11->xim = XOpenIM(display, nullptr, nullptr, nullptr);
	}
	if (x11->xim) {
		XIMStyles *styles = nullptr;
		if (!XGetIMValues(x11->xim, XNQueryInputStyle, &styles, nullptr) && styles) {
			// The composition is shown by the engine when the input method
			// reports it, else by the input method itself.
			for (int i = 0; i < styles->count_styles; i++) {
				const XIMStyle s = styles->supported_styles[i];
				if (s == (XIMPreeditCallbacks | XIMStatusNothing)) {
					x11->xim_style = s;
					break;
				}
				if (s == (XIMPreeditNothing | XIMStatusNothing)) {
					x11->xim_style = s;
				}
			}
			XFree(styles);
		}
	}

	// The selection owner window.
	x11->selection_window = XCreateSimpleWindow(display, x11->root, -10, -10, 1, 1, 0, 0, 0);
	XSelectInput(display, x11->selection_window, PropertyChangeMask);

	// Cursors.
	for (int i = 0; i < CURSOR_MAX; i++) {
		static const char *names[CURSOR_MAX] = { "left_ptr", "xterm", "hand2", "crosshair", "watch", "left_ptr_watch", "grabbing", "hand1", "forbidden", "sb_v_double_arrow", "sb_h_double_arrow", "bottom_left_corner", "bottom_right_corner", "fleur", "sb_v_double_arrow", "sb_h_double_arrow", "question_arrow" };
		static const unsigned int fonts[CURSOR_MAX] = { 68, 152, 60, 34, 150, 150, 58, 58, 0, 116, 108, 12, 14, 52, 116, 108, 92 };
		cursors[i] = XcursorLibraryLoadCursor(display, names[i]);
		if (!cursors[i]) {
			cursors[i] = XCreateFontCursor(display, fonts[i]);
		}
	}
	{
		Pixmap pixmap = XCreatePixmap(display, x11->root, 1, 1, 1);
		XColor black = {};
		null_cursor = XCreatePixmapCursor(display, pixmap, pixmap, &black, &black, 0, 0);
		XFreePixmap(display, pixmap);
	}

	native_menu = memnew(NativeMenu);

	// Rendering driver, with the fallbacks.
	rendering_driver = p_rendering_driver;
	if (rendering_driver == "vulkan") {
		// No Vulkan rendering context is part of this build yet: its
		// initialisation fails, and so does a rendering device that fails to
		// come up on it. Neither may carry a renderer.
		const bool fallback = GLOBAL_GET("rendering/rendering_device/fallback_to_opengl3");
		if (fallback) {
			WARN_PRINT("Your device does not seem to support Vulkan, switching to OpenGL 3.");
			rendering_driver = "opengl3";
			OS::get_singleton()->set_current_rendering_method("gl_compatibility");
			OS::get_singleton()->set_current_rendering_driver_name(rendering_driver);
		} else {
			r_error = ERR_CANT_CREATE;
			ERR_PRINT("Could not initialize " + rendering_driver);
			return;
		}
	}
	if (rendering_driver == "opengl3" || rendering_driver == "opengl3_es") {
		gl_manager = memnew(GLManagerEGL_X11(rendering_driver == "opengl3_es" ? GLManagerEGL_X11::CONTEXT_GLES : GLManagerEGL_X11::CONTEXT_GL_CORE));
		if (gl_manager->initialize(display) != OK) {
			memdelete(gl_manager);
			gl_manager = nullptr;
			r_error = ERR_UNAVAILABLE;
			ERR_PRINT("Could not initialize OpenGL.");
			r_error = ERR_CANT_CREATE;
			return;
		}
		const VisualID visual_id = gl_manager->get_native_visual_id();
		if (visual_id) {
			XVisualInfo templ = {};
			templ.visualid = visual_id;
			int count = 0;
			XVisualInfo *vi = XGetVisualInfo(display, VisualIDMask, &templ, &count);
			if (vi && count > 0) {
				x11->visual = vi[0].visual;
				x11->depth = vi[0].depth;
			}
			if (vi) {
				XFree(vi);
			}
		}
	}
	x11->colormap = XCreateColormap(display, x11->root, x11->visual, AllocNone);

	// Main window.
	Vector2i resolution = p_resolution;
	if (resolution.x < 1 || resolution.y < 1 || resolution.x > MAX_WINDOW_SIZE || resolution.y > MAX_WINDOW_SIZE) {
		const Vector2i clamped = Vector2i(CLAMP(resolution.x, 1, MAX_WINDOW_SIZE), CLAMP(resolution.y, 1, MAX_WINDOW_SIZE));
		WARN_PRINT(vformat("The window size %s is out of range; using %s.", resolution, clamped));
		resolution = clamped;
	}
	Point2i position;
	if (p_position) {
		position = *p_position;
	} else {
		const int screen = p_screen == SCREEN_OF_MAIN_WINDOW ? SCREEN_PRIMARY : p_screen;
		const Rect2i r = screen_get_usable_rect(screen);
		position = r.position + (r.size - resolution) / 2;
	}
	const WindowID main_window = _create_window(p_mode, p_vsync_mode, p_flags, Rect2i(position, resolution));
	if (main_window == INVALID_WINDOW_ID) {
		ERR_PRINT("Condition \"main_window == INVALID_WINDOW_ID\" is true.");
		r_error = ERR_CANT_CREATE;
		return;
	}
	for (int i = 0; i < WINDOW_FLAG_MAX; i++) {
		if (p_flags & (1u << i)) {
			window_set_flag(WindowFlags(i), true, main_window);
		}
	}
	force_process_and_drop_events();

	// The renderer: none of the GPU renderers is part of this build yet, so
	// every path draws through the dummy rasterizer over a live context.
	RasterizerDummy::make_current();
	screen_set_keep_on(GLOBAL_GET("display/window/energy_saving/keep_screen_on"));
}

DisplayServerX11::~DisplayServerX11() {
	if (native_menu) {
		memdelete(native_menu);
		native_menu = nullptr;
	}
	if (!x11) {
		return;
	}
	Display *display = x11->display;
	// Tearing down while the pointer is grabbed would leave it grabbed.
	XUngrabPointer(display, CurrentTime);
	Vector<WindowID> ids;
	for (const KeyValue<WindowID, WindowData> &kv : windows) {
		ids.push_back(kv.key);
	}
	for (WindowID id : ids) {
		window_destroy(id);
	}
	if (gl_manager) {
		memdelete(gl_manager);
		gl_manager = nullptr;
	}
	for (int i = 0; i < CURSOR_MAX; i++) {
		if (cursors[i]) {
			XFreeCursor(display, cursors[i]);
		}
		if (custom_cursors[i]) {
			XFreeCursor(display, custom_cursors[i]);
		}
	}
	if (null_cursor) {
		XFreeCursor(display, null_cursor);
	}
	custom_cursor_sources.clear();
	if (x11->xim) {
		XCloseIM(x11->xim);
	}
	if (x11->title_font) {
		XFreeFontSet(display, x11->title_font);
	}
	if (x11->xkb_state_) {
		xkb_state_unref(x11->xkb_state_);
	}
	if (x11->keymap) {
		xkb_keymap_unref(x11->keymap);
	}
	if (x11->xkb_ctx) {
		xkb_context_unref(x11->xkb_ctx);
	}
	if (x11->selection_window) {
		XDestroyWindow(display, x11->selection_window);
	}
	if (x11->colormap) {
		XFreeColormap(display, x11->colormap);
	}
	XCloseDisplay(display);
	memdelete(x11);
	x11 = nullptr;
}

// Windows.

DisplayServer::WindowID DisplayServerX11::_create_window(WindowMode p_mode, VSyncMode p_vsync_mode, uint32_t p_flags, const Rect2i &p_rect) {
	Display *display = x11->display;
	const WindowID id = window_id_counter;
	Rect2i rect = p_rect;
	if (rect.size.x < 1 || rect.size.y < 1 || rect.size.x > MAX_WINDOW_SIZE || rect.size.y > MAX_WINDOW_SIZE) {
		rect.size = Size2i(CLAMP(rect.size.x, 1, MAX_WINDOW_SIZE), CLAMP(rect.size.y, 1, MAX_WINDOW_SIZE));
	}

	// At least a third of the window stays on its screen.
	int screen = get_screen_from_rect(rect);
	if (screen < 0) {
		screen = get_primary_screen();
	}
	const Rect2i s = screen_get_usable_rect(screen);
	Point2i wpos = rect.position;
	if (s.size.x > 0 && s.size.y > 0) {
		wpos.x = CLAMP(wpos.x, s.position.x, s.position.x + s.size.x - rect.size.x / 3);
		wpos.y = CLAMP(wpos.y, s.position.y, s.position.y + s.size.y - rect.size.y / 3);
	}

	XSetWindowAttributes attrs = {};
	attrs.colormap = x11->colormap;
	attrs.border_pixel = 0;
	Color clear;
	if (_get_window_early_clear_override(clear)) {
		attrs.background_pixel = clear.to_argb32() | 0xff000000;
	}
	attrs.event_mask = ExposureMask | StructureNotifyMask | FocusChangeMask | KeyPressMask | KeyReleaseMask | PropertyChangeMask | VisibilityChangeMask | EnterWindowMask | LeaveWindowMask;
	attrs.override_redirect = (p_flags & (1u << WINDOW_FLAG_POPUP)) ? True : False;
	const unsigned long value_mask = CWBackPixel | CWBorderPixel | CWColormap | CWEventMask | CWOverrideRedirect;
	::Window xw = XCreateWindow(display, x11->root, wpos.x, wpos.y, rect.size.x, rect.size.y, 0, x11->depth, InputOutput, x11->visual, value_mask, &attrs);
	if (!xw) {
		ERR_PRINT("Can't create a window");
		return INVALID_WINDOW_ID;
	}

	WindowData wd;
	wd.x11_window = xw;
	wd.position = wpos;
	wd.size = rect.size;
	wd.vsync_mode = p_vsync_mode;
	wd.is_popup = attrs.override_redirect;
	windows.insert(id, wd);
	WindowData &w = windows[id];

	Atom protocols[2] = { x11->WM_DELETE_WINDOW, x11->_NET_WM_PING };
	XSetWMProtocols(display, xw, protocols, 2);
	const long pid = getpid();
	XChangeProperty(display, xw, x11->_NET_WM_PID, XA_CARDINAL, 32, PropModeReplace, (unsigned char *)&pid, 1);
	const long xdnd_version = 5;
	XChangeProperty(display, xw, x11->XdndAware, XA_ATOM, 32, PropModeReplace, (unsigned char *)&xdnd_version, 1);
	XClassHint *class_hint = XAllocClassHint();
	if (class_hint) {
		class_hint->res_name = (char *)"vorel";
		class_hint->res_class = (char *)"Vorel";
		XSetClassHint(display, xw, class_hint);
		XFree(class_hint);
	}

	// Pointer input through XInput 2.
	{
		unsigned char mask_bits[XIMaskLen(XI_LASTEVENT)] = {};
		XIEventMask mask;
		mask.deviceid = XIAllMasterDevices;
		mask.mask_len = sizeof(mask_bits);
		mask.mask = mask_bits;
		XISetMask(mask_bits, XI_ButtonPress);
		XISetMask(mask_bits, XI_ButtonRelease);
		XISetMask(mask_bits, XI_Motion);
		XISelectEvents(display, xw, &mask, 1);
	}

	if (x11->xim && (x11->xim_style & XIMPreeditCallbacks)) {
		const XPointer client_data = XPointer(intptr_t(id));
		XIMCallback start = { client_data, (XIMProc)(void *)X11Im::preedit_start };
		XIMCallback done = { client_data, (XIMProc)X11Im::preedit_done };
		XIMCallback draw = { client_data, (XIMProc)X11Im::preedit_draw };
		XIMCallback caret = { client_data, (XIMProc)X11Im::preedit_caret };
		XVaNestedList preedit = XVaCreateNestedList(0, XNPreeditStartCallback, &start, XNPreeditDoneCallback, &done, XNPreeditDrawCallback, &draw, XNPreeditCaretCallback, &caret, nullptr);
		w.xic = XCreateIC(x11->xim, XNInputStyle, x11->xim_style, XNClientWindow, xw, XNFocusWindow, xw, XNPreeditAttributes, preedit, nullptr);
		XFree(preedit);
	} else if (x11->xim && x11->xim_style) {
		w.xic = XCreateIC(x11->xim, XNInputStyle, x11->xim_style, XNClientWindow, xw, XNFocusWindow, xw, nullptr);
	}

	if (gl_manager && gl_manager->window_create(id, xw, rect.size.x, rect.size.y) != OK) {
		ERR_PRINT("Can't create an OpenGL context.");
		if (w.xic) {
			XDestroyIC((XIC)w.xic);
		}
		XDestroyWindow(display, xw);
		windows.erase(id);
		return INVALID_WINDOW_ID;
	}

	window_id_counter++;
	_update_size_hints(id);
	_update_window_type(id);
	window_set_vsync_mode(p_vsync_mode, id);
	window_set_mode(p_mode, id);
	XFlush(display);
	return id;
}

DisplayServer::WindowID DisplayServerX11::_window_from_x11(uint64_t p_window) const {
	for (const KeyValue<WindowID, WindowData> &kv : windows) {
		if (kv.value.x11_window == p_window) {
			return kv.key;
		}
	}
	return INVALID_WINDOW_ID;
}

DisplayServer::WindowID DisplayServerX11::_get_focused_window_or_popup() const {
	if (!popup_list.is_empty()) {
		return popup_list.back()->get();
	}
	return last_focused_window;
}

void DisplayServerX11::window_destroy(WindowID p_window) {
	ERR_FAIL_COND(!windows.has(p_window));
	WindowData &wd = windows[p_window];
	if (gl_manager) {
		gl_manager->window_destroy(p_window);
	}
	if (wd.xic) {
		XDestroyIC((XIC)wd.xic);
	}
	window_set_custom_window_buttons(p_window, false);
	XDestroyWindow(x11->display, wd.x11_window);
	XFlush(x11->display);
	windows.erase(p_window);
	if (last_focused_window == p_window) {
		last_focused_window = INVALID_WINDOW_ID;
	}
	if (window_mouseover_id == p_window) {
		window_mouseover_id = INVALID_WINDOW_ID;
	}
}

bool DisplayServerX11::_has_window_manager() const {
	Atom type = 0;
	int format = 0;
	unsigned long count = 0;
	unsigned long after = 0;
	unsigned char *data = nullptr;
	bool found = false;
	if (XGetWindowProperty(x11->display, x11->root, x11->_NET_SUPPORTING_WM_CHECK, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success && data) {
		found = count == 1;
	}
	if (data) {
		XFree(data);
	}
	return found;
}

void DisplayServerX11::_update_size_hints(WindowID p_window) {
	WindowData &wd = windows[p_window];
	XSizeHints *hints = XAllocSizeHints();
	if (!hints) {
		return;
	}
	hints->flags = PPosition | PSize;
	hints->x = wd.position.x;
	hints->y = wd.position.y;
	hints->width = wd.size.x;
	hints->height = wd.size.y;
	if (wd.fullscreen) {
		// No limits while fullscreen.
	} else if (wd.resize_disabled) {
		hints->flags |= PMinSize | PMaxSize;
		hints->min_width = hints->max_width = wd.size.x;
		hints->min_height = hints->max_height = wd.size.y;
	} else {
		if (wd.min_size != Size2i()) {
			hints->flags |= PMinSize;
			hints->min_width = wd.min_size.x;
			hints->min_height = wd.min_size.y;
		}
		if (wd.max_size != Size2i()) {
			hints->flags |= PMaxSize;
			hints->max_width = wd.max_size.x;
			hints->max_height = wd.max_size.y;
		}
	}
	XSetWMNormalHints(x11->display, wd.x11_window, hints);
	XFree(hints);

	XWMHints *wm_hints = XAllocWMHints();
	if (wm_hints) {
		wm_hints->flags = InputHint;
		wm_hints->input = wd.no_focus ? False : True;
		XSetWMHints(x11->display, wd.x11_window, wm_hints);
		XFree(wm_hints);
	}
	_update_motif_hints(p_window);
}

void DisplayServerX11::_update_motif_hints(WindowID p_window) {
	const WindowData &wd = windows[p_window];
	// flags, functions, decorations, input mode, status.
	enum {
		MWM_HINTS_FUNCTIONS = 1,
		MWM_HINTS_DECORATIONS = 2,
		MWM_FUNC_RESIZE = 2,
		MWM_FUNC_MOVE = 4,
		MWM_FUNC_MINIMIZE = 8,
		MWM_FUNC_MAXIMIZE = 16,
		MWM_FUNC_CLOSE = 32,
	};
	long hints[5] = { MWM_HINTS_FUNCTIONS | MWM_HINTS_DECORATIONS, 0, 0, 0, 0 };
	long functions = MWM_FUNC_MOVE | MWM_FUNC_CLOSE;
	if (!wd.resize_disabled) {
		functions |= MWM_FUNC_RESIZE;
	}
	if (!wd.minimize_disabled) {
		functions |= MWM_FUNC_MINIMIZE;
	}
	if (!wd.maximize_disabled && !wd.resize_disabled) {
		functions |= MWM_FUNC_MAXIMIZE;
	}
	hints[1] = functions;
	hints[2] = (wd.borderless || wd.fullscreen || wd.extend_to_title) ? 0 : 1;
	XChangeProperty(x11->display, wd.x11_window, x11->_MOTIF_WM_HINTS, x11->_MOTIF_WM_HINTS, 32, PropModeReplace, (unsigned char *)hints, 5);
}

void DisplayServerX11::_update_window_type(WindowID p_window) {
	const WindowData &wd = windows[p_window];
	Atom type = x11->_NET_WM_WINDOW_TYPE_NORMAL;
	if (wd.is_popup) {
		type = x11->_NET_WM_WINDOW_TYPE_POPUP_MENU;
	} else if (wd.no_focus) {
		type = x11->_NET_WM_WINDOW_TYPE_UTILITY;
	} else if (wd.transient_parent != INVALID_WINDOW_ID) {
		type = x11->_NET_WM_WINDOW_TYPE_DIALOG;
	}
	XChangeProperty(x11->display, wd.x11_window, x11->_NET_WM_WINDOW_TYPE, XA_ATOM, 32, PropModeReplace, (unsigned char *)&type, 1);
}

// A state atom: written into the property while the window is unmapped, asked
// of the window manager once it is mapped.
void DisplayServerX11::_update_wm_state(WindowID p_window, const char *p_atom, bool p_enabled) {
	const WindowData &wd = windows[p_window];
	Display *display = x11->display;
	const Atom atom = x11->intern(p_atom);
	if (wd.mapped) {
		XEvent xev = {};
		xev.type = ClientMessage;
		xev.xclient.window = wd.x11_window;
		xev.xclient.message_type = x11->_NET_WM_STATE;
		xev.xclient.format = 32;
		xev.xclient.data.l[0] = p_enabled ? 1 : 0;
		xev.xclient.data.l[1] = atom;
		xev.xclient.data.l[3] = 1;
		XSendEvent(display, x11->root, False, SubstructureRedirectMask | SubstructureNotifyMask, &xev);
		return;
	}
	Vector<Atom> states;
	Atom type = 0;
	int format = 0;
	unsigned long count = 0;
	unsigned long after = 0;
	unsigned char *data = nullptr;
	if (XGetWindowProperty(display, wd.x11_window, x11->_NET_WM_STATE, 0, 64, False, XA_ATOM, &type, &format, &count, &after, &data) == Success && data) {
		for (unsigned long i = 0; i < count; i++) {
			if (((Atom *)data)[i] != atom) {
				states.push_back(((Atom *)data)[i]);
			}
		}
	}
	if (data) {
		XFree(data);
	}
	if (p_enabled) {
		states.push_back(atom);
	}
	XChangeProperty(display, wd.x11_window, x11->_NET_WM_STATE, XA_ATOM, 32, PropModeReplace, (unsigned char *)states.ptr(), states.size());
}

void DisplayServerX11::_set_window_geometry(WindowID p_window, const Rect2i &p_rect) {
	WindowData &wd = windows[p_window];
	const Size2i size(CLAMP(p_rect.size.x, 1, MAX_WINDOW_SIZE), CLAMP(p_rect.size.y, 1, MAX_WINDOW_SIZE));
	XMoveResizeWindow(x11->display, wd.x11_window, p_rect.position.x, p_rect.position.y, size.x, size.y);
	const bool changed = wd.position != p_rect.position || wd.size != size;
	wd.position = p_rect.position;
	wd.size = size;
	_update_size_hints(p_window);
	XFlush(x11->display);
	if (changed) {
		_window_changed(p_window, Rect2i(wd.position, wd.size));
	}
}

void DisplayServerX11::_window_changed(WindowID p_window, const Rect2i &p_rect) {
	WindowData &wd = windows[p_window];
	if (gl_manager) {
		gl_manager->window_resize(p_window, p_rect.size.x, p_rect.size.y);
	}
	_place_window_buttons(p_window);
	if (wd.rect_changed_callback.is_valid()) {
		const Callable cb = wd.rect_changed_callback;
		cb.call(p_rect);
	}
}

Vector<DisplayServer::WindowID> DisplayServerX11::get_window_list() const {
	MutexLock lock(mutex);
	Vector<WindowID> ret;
	for (const KeyValue<WindowID, WindowData> &kv : windows) {
		ret.push_back(kv.key);
	}
	return ret;
}

DisplayServer::WindowID DisplayServerX11::create_sub_window(WindowMode p_mode, VSyncMode p_vsync_mode, uint32_t p_flags, const Rect2i &p_rect, bool p_exclusive, WindowID p_transient_parent) {
	MutexLock lock(mutex);
	const WindowID id = _create_window(p_mode, p_vsync_mode, p_flags, p_rect);
	ERR_FAIL_COND_V_MSG(id == INVALID_WINDOW_ID, INVALID_WINDOW_ID, "Failed to create sub window.");
	for (int i = 0; i < WINDOW_FLAG_MAX; i++) {
		if (p_flags & (1u << i)) {
			window_set_flag(WindowFlags(i), true, id);
		}
	}
	window_set_exclusive(id, p_exclusive);
	if (p_transient_parent != INVALID_WINDOW_ID) {
		window_set_transient(id, p_transient_parent);
	}
	return id;
}

void DisplayServerX11::show_window(WindowID p_id) {
	ERR_FAIL_COND(!windows.has(p_id));
	popup_open(p_id);
	WindowData &wd = windows[p_id];
	Display *display = x11->display;
	XMapRaised(display, wd.x11_window);
	wd.mapped = true;
	// Without a window manager the window stays where it was asked to be.
	XMoveWindow(display, wd.x11_window, wd.position.x, wd.position.y);
	XSync(display, False);
	if (wd.minimized) {
		XIconifyWindow(display, wd.x11_window, x11->screen);
		return;
	}
	if (!wd.no_focus && !wd.is_popup) {
		// Focus needs a viewable window: wait for the map to arrive.
		XWindowAttributes attr;
		for (int i = 0; i < 100; i++) {
			if (XGetWindowAttributes(display, wd.x11_window, &attr) && attr.map_state == IsViewable) {
				XSetInputFocus(display, wd.x11_window, RevertToPointerRoot, CurrentTime);
				break;
			}
			usleep(1000);
		}
	}
	XFlush(display);
}

void DisplayServerX11::delete_sub_window(WindowID p_id) {
	MutexLock lock(mutex);
	ERR_FAIL_COND(!windows.has(p_id));
	ERR_FAIL_COND_MSG(p_id == MAIN_WINDOW_ID, "Main window can't be deleted");
	popup_close(p_id);
	WindowData &wd = windows[p_id];
	while (!wd.transient_children.is_empty()) {
		window_set_transient(*wd.transient_children.begin(), INVALID_WINDOW_ID);
	}
	if (wd.transient_parent != INVALID_WINDOW_ID) {
		window_set_transient(p_id, INVALID_WINDOW_ID);
	}
	mouse_exit_window(p_id);
	window_destroy(p_id);
}

void DisplayServerX11::window_attach_instance_id(ObjectID p_instance, WindowID p_window) {
	MutexLock lock(mutex);
	ERR_FAIL_COND(!windows.has(p_window));
	windows[p_window].instance_id = p_instance;
}

ObjectID DisplayServerX11::window_get_attached_instance_id(WindowID p_window) const {
	MutexLock lock(mutex);
	ERR_FAIL_COND_V(!windows.has(p_window), ObjectID());
	return windows[p_window].instance_id;
}

#define X11_CALLBACK_SETTER(m_name, m_field)                                  \
	void DisplayServerX11::m_name(const Callable &p_callable, WindowID p_window) { \
		MutexLock lock(mutex);                                                  \
		ERR_FAIL_COND(!windows.has(p_window));                                  \
		windows[p_window].m_field = p_callable;                                 \
	}
X11_CALLBACK_SETTER(window_set_rect_changed_callback, rect_changed_callback)
X11_CALLBACK_SETTER(window_set_window_event_callback, event_callback)
X11_CALLBACK_SETTER(window_set_input_event_callback, input_event_callback)
X11_CALLBACK_SETTER(window_set_input_text_callback, input_text_callback)
X11_CALLBACK_SETTER(window_set_drop_files_callback, drop_files_callback)
#undef X11_CALLBACK_SETTER

void DisplayServerX11::window_set_title(const String &p_title, WindowID p_window) {
	MutexLock lock(mutex);
	ERR_FAIL_COND(!windows.has(p_window));
	WindowData &wd = windows[p_window];
	wd.title = p_title;
	const CharString utf8 = p_title.utf8();
	Xutf8SetWMProperties(x11->display, wd.x11_window, utf8.get_data(), utf8.get_data(), nullptr, 0, nullptr, nullptr, nullptr);
	XChangeProperty(x11->display, wd.x11_window, x11->_NET_WM_NAME, x11->UTF8_STRING, 8, PropModeReplace, (const unsigned char *)utf8.get_data(), utf8.length());
	XFlush(x11->display);
}

void DisplayServerX11::window_set_mouse_passthrough(const Vector<Vector2> &p_region, WindowID p_window) {
	MutexLock lock(mutex);
	ERR_FAIL_COND(!windows.has(p_window));
	windows[p_window].mouse_passthrough_region = p_region;
	_update_input_region(p_window);
}

// The input shape: empty when the window lets every click through, the
// polygon when one is set, the whole window otherwise.
void DisplayServerX11::_update_input_region(WindowID p_window) {
	if (!x11->has_shape) {
		return;
	}
	const WindowData &wd = windows[p_window];
	Display *display = x11->display;
	if (wd.mouse_passthrough) {
		XShapeCombineRectangles(display, wd.x11_window, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
	} else if (wd.mouse_passthrough_region.size() >= 3) {
		Vector<XPoint> points;
		for (const Vector2 &v : wd.mouse_passthrough_region) {
			XPoint p;
			p.x = short(CLAMP(int(v.x), -32768, 32767));
			p.y = short(CLAMP(int(v.y), -32768, 32767));
			points.push_back(p);
		}
		Region region = XPolygonRegion(points.ptrw(), points.size(), EvenOddRule);
		XShapeCombineRegion(display, wd.x11_window, ShapeInput, 0, 0, region, ShapeSet);
		XDestroyRegion(region);
	} else {
		XShapeCombineMask(display, wd.x11_window, ShapeInput, 0, 0, 0, ShapeSet);
	}
	XFlush(display);
}

int DisplayServerX11::window_get_current_screen(WindowID p_window) const {
	MutexLock lock(mutex);
	ERR_FAIL_COND_V(!windows.has(p_window), INVALID_SCREEN);
	const WindowData &wd = windows[p_window];
	const int screen = get_screen_from_rect(Rect2(wd.position, wd.size));
	return screen < 0 ? 0 : screen;
}

void DisplayServerX11::window_set_current_screen(int p_screen, WindowID p_window) {
	MutexLock lock(mutex);
	ERR_FAIL_COND(!windows.has(p_window));
	p_screen = _get_screen_index(p_screen);
	const int screen_count = get_screen_count();
	ERR_FAIL_INDEX(p_screen, screen_count);
	if (window_get_current_screen(p_window) == p_screen) {
		return;
	}
	WindowData &wd = windows[p_window];
	if (wd.fullscreen || wd.maximized) {
		const WindowMode mode = window_get_mode(p_window);
		window_set_mode(WINDOW_MODE_WINDOWED, p_window);
		const Rect2i usable = screen_get_usable_rect(p_screen);
		window_set_position(usable.position, p_window);
		window_set_mode(mode, p_window);
		return;
	}
	const Rect2i usable = screen_get_usable_rect(p_screen);
	Point2i pos = window_get_position(p_window) - screen_get_position(window_get_current_screen(p_window)) + usable.position;
	const Size2i size = wd.size;
	pos.x = CLAMP(pos.x, usable.position.x, usable.position.x + usable.size.x - size.x / 3);
	pos.y = CLAMP(pos.y, usable.position.y, usable.position.y + usable.size.y - size.y / 3);
	window_set_position(pos, p_window);
}

Point2i DisplayServerX11::window_get_position(WindowID p_window) const {
	MutexLock lock(mutex);
	ERR_FAIL_COND_V(!windows.has(p_window), Point2i());
	return windows[p_window].position;
}

Point2i DisplayServerX11::window_get_position_with_decorations(WindowID p_window) const {
	MutexLock lock(mutex);
	ERR_FAIL_COND_V(!windows.has(p_window), Point2i());
	const WindowData &wd = windows[p_window];
	// A window manager reports its frame in _NET_FRAME_EXTENTS.
	Atom type = 0;
	int format = 0;
	unsigned long count = 0;
	unsigned long after = 0;
	unsigned char *data = nullptr;
	Point2i pos = wd.position;
	if (XGetWindowProperty(x11->display, wd.x11_window, x11->_NET_FRAME_EXTENTS, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success && data && count == 4) {
		pos -= Point2i(int(((long *)data)[0]), int(((long *)data)[2]));
	}
	if (data) {
		XFree(data);
	}
	return pos;
}

void DisplayServerX11::window_set_position(const Point2i &p_position, WindowID p_window) {
	MutexLock lock(mutex);
	ERR_FAIL_COND(!windows.has(p_window));
	WindowData &wd = windows[p_window];
	if (wd.fullscreen) {
		return;
	}
	Point2i pos = p_position;
	// Positions far outside any screen are refused as the server would
	// truncate them to 16 bits.
	if (ABS(pos.x) > 32767 - MAX_WINDOW_SIZE || ABS(pos.y) > 32767 - MAX_WINDOW_SIZE) {
		ERR_PRINT(vformat("The window position %s is out of range.", p_position));
		return;
	}
	_set_window_geometry(p_window, Rect2i(pos, wd.size));
}

void DisplayServerX11::window_set_transient(WindowID p_window, WindowID p_parent) {
	MutexLock lock(mutex);
	ERR_FAIL_COND(p_window == p_parent);
	ERR_FAIL_COND(!windows.has(p_window));
	WindowData &wd_window = windows[p_window];
	ERR_FAIL_COND(wd_window.transient_parent == p_parent);
	ERR_FAIL_COND_MSG(wd_window.on_top, "Windows with the 'on top' can't become transient.");
	if (p_parent == INVALID_WINDOW_ID) {
		ERR_FAIL_COND(!windows.has(wd_window.transient_parent));
		windows[wd_window.transient_parent].transient_children.erase(p_window);
		wd_window.transient_parent = INVALID_WINDOW_ID;
		XDeleteProperty(x11->display, wd_window.x11_window, XA_WM_TRANSIENT_FOR);
	} else {
		ERR_FAIL_COND(!windows.has(p_parent));
		ERR_FAIL_COND_MSG(wd_window.transient_parent != INVALID_WINDOW_ID, "Window already has a transient parent");
		wd_window.transient_parent = p_parent;
		windows[p_parent].transient_children.insert(p_window);
		XSetTransientForHint(x11->display, wd_window.x11_window, windows[p_parent].x11_window);
	}
	_update_window_type(p_window);
	XFlush(x11->display);
}

void DisplayServerX11::window_set_exclusive(WindowID p_window, bool p_exclusive) {
	MutexLock lock(mutex);
	ERR_FAIL_COND(!windows.has(p_window));
	windows[p_window].exclusive = p_exclusive;
}

void DisplayServerX11::window_set_max_size(const Size2i p_size, WindowID p_window) {
	MutexLock lock(mutex);
	ERR_FAIL_COND(!windows.has(p_window));
	WindowData &wd = windows[p_window];
	if (p_size != Size2i() && (p_size.x < wd.min_size.x || p_size.y < wd.min_size.y)) {
		ERR_PRINT("Maximum window size can't be smaller than minimum window size!");
		return;
	}
	if (p_size.x < 0 || p_size.y < 0) {
		ERR_PRINT(vformat("The maximum window size %s is negative.", p_size));
		return;
	}
	wd.max_size = p_size;
	_update_size_hints(p_window);
	XFlush(x11->display);
}

Size2i DisplayServerX11::window_get_max_size(WindowID p_window) const {
	MutexLock lock(mutex);
	ERR_FAIL_COND_V(!windows.has(p_window), Size2i());
	return windows[p_window].max_size;
}

void DisplayServerX11::window_set_min_size(const Size2i p_size, WindowID p_window) {
	MutexLock lock(mutex);
	ERR_FAIL_COND(!windows.has(p_window));
	WindowData &wd = windows[p_window];
	if (p_size != Size2i() && wd.max_size != Size2i() && (wd.max_size.x < p_size.x || wd.max_size.y < p_size.y)) {
		ERR_PRINT("Minimum window size can't be larger than maximum window size!");
		return;
	}
	if (p_size.x < 0 || p_size.y < 0) {
		ERR_PRINT(vformat("The minimum window size %s is negative.", p_size));
		return;
	}
	wd.min_size = p_size;
	_update_size_hints(p_window);
	XFlush(x11->display);
}

Size2i DisplayServerX11::window_get_min_size(WindowID p_window) const {
	MutexLock lock(mutex);
	ERR_FAIL_COND_V(!windows.has(p_window), Size2i());
	return windows[p_window].min_size;
}

void DisplayServerX11::window_set_size(const Size2i p_size, WindowID p_window) {
	MutexLock lock(mutex);
	ERR_FAIL_COND(!windows.has(p_window));
	WindowData &wd = windows[p_window];
	if (wd.maximized || wd.fullscreen) {
		return;
	}
	Size2i size = p_size;
	if (size.x > MAX_WINDOW_SIZE || size.y > MAX_WINDOW_SIZE) {
		WARN_PRINT(vformat("The window size %s is larger than %d pixels; it is clamped.", p_size, MAX_WINDOW_SIZE));
	}
	size = Size2i(CLAMP(size.x, 1, MAX_WINDOW_SIZE), CLAMP(size.y, 1, MAX_WINDOW_SIZE));
	if (wd.min_size != Size2i()) {
		size = size.max(wd.min_size);
	}
	if (wd.max_size != Size2i()) {
		size = size.min(wd.max_size);
	}
	_set_window_geometry(p_window, Rect2i(wd.position, size));
}

Size2i DisplayServerX11::window_get_size(WindowID p_window) const {
	MutexLock lock(mutex);
	ERR_FAIL_COND_V(!windows.has(p_window), Size2i());
	return windows[p_window].size;
}

Size2i DisplayServerX11::window_get_size_with_decorations(WindowID p_window) const {
	MutexLock lock(mutex);
	ERR_FAIL_COND_V(!windows.has(p_window), Size2i());
	const WindowData &wd = windows[p_window];
	Atom type = 0;
	int format = 0;
	unsigned long count = 0;
	unsigned long after = 0;
	unsigned char *data = nullptr;
	Size2i size = wd.size;
	if (XGetWindowProperty(x11->display, wd.x11_window, x11->_NET_FRAME_EXTENTS, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success && data && count == 4) {
		const long *e = (const long *)data;
		size += Size2i(int(e[0] + e[1]), int(e[2] + e[3]));
	}
	if (data) {
		XFree(data);
	}
	return size;
}

DisplayServer::WindowMode DisplayServerX11::window_get_mode(WindowID p_window) const {
	MutexLock lock(mutex);
	ERR_FAIL_COND_V(!windows.has(p_window), WINDOW_MODE_WINDOWED);
	const WindowData &wd = windows[p_window];
	if (wd.fullscreen) {
		return wd.exclusive_fullscreen ? WINDOW_MODE_EXCLUSIVE_FULLSCREEN : WINDOW_MODE_FULLSCREEN;
	}
	if (wd.maximized) {
		return WINDOW_MODE_MAXIMIZED;
	}
	if (wd.minimized) {
		return WINDOW_MODE_MINIMIZED;
	}
	return WINDOW_MODE_WINDOWED;
}

void DisplayServerX11::window_set_mode(WindowMode p_mode, WindowID p_window) {
	MutexLock lock(mutex);
	ERR_FAIL_COND(!windows.has(p_window));
	ERR_FAIL_INDEX(int(p_mode), int(WINDOW_MODE_EXCLUSIVE_FULLSCREEN) + 1);
	WindowData &wd = windows[p_window];
	const WindowMode old_mode = window_get_mode(p_window);
	const bool was_fullscreen = wd.fullscreen;
	if (old_mode == p_mode) {
		return;
	}
	const bool own_geometry = !_has_window_manager();
	const bool to_fullscreen = p_mode == WINDOW_MODE_FULLSCREEN || p_mode == WINDOW_MODE_EXCLUSIVE_FULLSCREEN;

	// Leaving the old mode.
	switch (old_mode) {
		case WINDOW_MODE_WINDOWED:
			break;
		case WINDOW_MODE_MINIMIZED:
			wd.minimized = false;
			if (wd.mapped) {
				XMapRaised(x11->display, wd.x11_window);
			}
			break;
		case WINDOW_MODE_MAXIMIZED:
			wd.maximized = false;
			_update_wm_state(p_window, "_NET_WM_STATE_MAXIMIZED_VERT", false);
			_update_wm_state(p_window, "_NET_WM_STATE_MAXIMIZED_HORZ", false);
			if (own_geometry && wd.pre_zoom_rect.size.x > 0 && wd.pre_zoom_rect.size.y > 0) {
				_set_window_geometry(p_window, wd.pre_zoom_rect);
			}
			break;
		case WINDOW_MODE_FULLSCREEN:
		case WINDOW_MODE_EXCLUSIVE_FULLSCREEN:
			if (to_fullscreen) {
				// Only the exclusive state changes.
				wd.exclusive_fullscreen = p_mode == WINDOW_MODE_EXCLUSIVE_FULLSCREEN;
				const long bypass = wd.exclusive_fullscreen ? 1 : 0;
				XChangeProperty(x11->display, wd.x11_window, x11->_NET_WM_BYPASS_COMPOSITOR, XA_CARDINAL, 32, PropModeReplace, (unsigned char *)&bypass, 1);
				XFlush(x11->display);
				return;
			}
			wd.fullscreen = false;
			wd.exclusive_fullscreen = false;
			_update_wm_state(p_window, "_NET_WM_STATE_FULLSCREEN", false);
			XDeleteProperty(x11->display, wd.x11_window, x11->_NET_WM_BYPASS_COMPOSITOR);
			_update_motif_hints(p_window);
			if (own_geometry && wd.pre_zoom_rect.size.x > 0 && wd.pre_zoom_rect.size.y > 0) {
				_set_window_geometry(p_window, wd.pre_zoom_rect);
			}
			_update_size_hints(p_window);
			break;
	}

	// Entering the new one. Without a window manager the display server
	// places the window itself.
	switch (p_mode) {
		case WINDOW_MODE_WINDOWED:
			break;
		case WINDOW_MODE_MINIMIZED:
			wd.minimized = true;
			if (wd.mapped) {
				XIconifyWindow(x11->display, wd.x11_window, x11->screen);
			}
			break;
		case WINDOW_MODE_MAXIMIZED: {
			wd.pre_zoom_rect = Rect2i(wd.position, wd.size);
			_update_wm_state(p_window, "_NET_WM_STATE_MAXIMIZED_VERT", true);
			_update_wm_state(p_window, "_NET_WM_STATE_MAXIMIZED_HORZ", true);
			if (own_geometry) {
				_set_window_geometry(p_window, screen_get_usable_rect(window_get_current_screen(p_window)));
			}
			wd.maximized = true;
		} break;
		case WINDOW_MODE_FULLSCREEN:
		case WINDOW_MODE_EXCLUSIVE_FULLSCREEN: {
			if (old_mode != WINDOW_MODE_MAXIMIZED) {
				wd.pre_zoom_rect = Rect2i(wd.position, wd.size);
			}
			wd.fullscreen = true;
			wd.exclusive_fullscreen = p_mode == WINDOW_MODE_EXCLUSIVE_FULLSCREEN;
			_update_size_hints(p_window);
			_update_wm_state(p_window, "_NET_WM_STATE_FULLSCREEN", true);
			if (wd.exclusive_fullscreen) {
				const long bypass = 1;
				XChangeProperty(x11->display, wd.x11_window, x11->_NET_WM_BYPASS_COMPOSITOR, XA_CARDINAL, 32, PropModeReplace, (unsigned char *)&bypass, 1);
			}
			if (own_geometry) {
				const int screen = window_get_current_screen(p_window);
				XMoveResizeWindow(x11->display, wd.x11_window, screen_get_position(screen).x, screen_get_position(screen).y, screen_get_size(screen).x, screen_get_size(screen).y);
				wd.position = screen_get_position(screen);
				wd.size = screen_get_size(screen);
				_window_changed(p_window, Rect2i(wd.position, wd.size));
			}
		} break;
	}
	// The window's own title-bar buttons give way to the full screen.
	if (wd.extend_to_title && was_fullscreen != wd.fullscreen) {
		window_set_custom_window_buttons(p_window, !wd.fullscreen);
		send_window_event(p_window, WINDOW_EVENT_TITLEBAR_CHANGE);
	}
	XFlush(x11->display);
}

bool DisplayServerX11::window_is_maximize_allowed(WindowID p_window) const {
	MutexLock lock(mutex);
	ERR_FAIL_COND_V(!windows.has(p_window), false);
	const WindowData &wd = windows[p_window];
	return !wd.maximize_disabled && !wd.resize_disabled;
}

void DisplayServerX11::window_set_flag(WindowFlags p_flag, bool p_enabled, WindowID p_window) {
	MutexLock lock(mutex);
	ERR_FAIL_COND(!windows.has(p_window));
	WindowData &wd = windows[p_window];
	switch (p_flag) {
		case WINDOW_FLAG_RESIZE_DISABLED:
			wd.resize_disabled = p_enabled;
			if (!wd.fullscreen) {
				_update_size_hints(p_window);
			}
			break;
		case WINDOW_FLAG_BORDERLESS:
			if (wd.fullscreen) {
				return;
			}
			wd.borderless = p_enabled;
			_update_motif_hints(p_window);
			break;
		case WINDOW_FLAG_ALWAYS_ON_TOP:
			wd.on_top = p_enabled;
			if (!wd.fullscreen) {
				_update_wm_state(p_window, "_NET_WM_STATE_ABOVE", p_enabled);
			}
			break;
		case WINDOW_FLAG_TRANSPARENT:
			if (wd.fullscreen) {
				return;
			}
			wd.transparent = p_enabled;
			break;
		case WINDOW_FLAG_NO_FOCUS:
			wd.no_focus = p_enabled;
			_update_size_hints(p_window);
			_update_window_type(p_window);
			break;
		case WINDOW_FLAG_POPUP: {
			ERR_FAIL_COND_MSG(p_window == MAIN_WINDOW_ID, "Main window can't be popup.");
			ERR_FAIL_COND_MSG(wd.mapped && wd.is_popup != p_enabled, "Popup flag can't changed while window is opened.");
			wd.is_popup = p_enabled;
			XSetWindowAttributes attrs = {};
			attrs.override_redirect = p_enabled ? True : False;
			XChangeWindowAttributes(x11->display, wd.x11_window, CWOverrideRedirect, &attrs);
			_update_window_type(p_window);
		} break;
		case WINDOW_FLAG_EXTEND_TO_TITLE:
			// The engine draws the title bar: the window manager's goes.
			wd.extend_to_title = p_enabled;
			_update_motif_hints(p_window);
			if (!wd.fullscreen) {
				window_set_custom_window_buttons(p_window, p_enabled);
			}
			send_window_event(p_window, WINDOW_EVENT_TITLEBAR_CHANGE);
			break;
		case WINDOW_FLAG_MOUSE_PASSTHROUGH:
			wd.mouse_passthrough = p_enabled;
			_update_input_region(p_window);
			break;
		case WINDOW_FLAG_EXCLUDE_FROM_CAPTURE:
			wd.exclude_from_capture = p_enabled;
			break;
		case WINDOW_FLAG_MINIMIZE_DISABLED:
			wd.minimize_disabled = p_enabled;
			_update_motif_hints(p_window);
			break;
		case WINDOW_FLAG_MAXIMIZE_DISABLED:
			wd.maximize_disabled = p_enabled;
			_update_motif_hints(p_window);
			break;
		default:
			break;
	}
	XFlush(x11->display);
}

bool DisplayServerX11::window_get_flag(WindowFlags p_flag, WindowID p_window) const {
	MutexLock lock(mutex);
	ERR_FAIL_COND_V(!windows.has(p_window), false);
	const WindowData &wd = windows[p_window];
	switch (p_flag) {
		case WINDOW_FLAG_RESIZE_DISABLED:
			return wd.resize_disabled;
		case WINDOW_FLAG_BORDERLESS:
			return wd.borderless;
		case WINDOW_FLAG_ALWAYS_ON_TOP:
			return wd.on_top;
		case WINDOW_FLAG_TRANSPARENT:
			return wd.transparent;
		case WINDOW_FLAG_NO_FOCUS:
			return wd.no_focus;
		case WINDOW_FLAG_POPUP:
			return wd.is_popup;
		case WINDOW_FLAG_EXTEND_TO_TITLE:
			return wd.extend_to_title;
		case WINDOW_FLAG_MOUSE_PASSTHROUGH:
			return wd.mouse_passthrough;
		case WINDOW_FLAG_EXCLUDE_FROM_CAPTURE:
			return wd.exclude_from_capture;
		case WINDOW_FLAG_MINIMIZE_DISABLED:
			return wd.minimize_disabled;
		case WINDOW_FLAG_MAXIMIZE_DISABLED:
			return wd.maximize_disabled;
		default:
			return false;
	}
}

void DisplayServerX11::window_request_attention(WindowID p_window) {
	MutexLock lock(mutex);
	ERR_FAIL_COND(!windows.has(p_window));
	_update_wm_state(p_window, "_NET_WM_STATE_DEMANDS_ATTENTION", true);
	XFlush(x11->display);
}

void DisplayServerX11::window_move_to_foreground(WindowID p_window) {
	MutexLock lock(mutex);
	ERR_FAIL_COND(!windows.has(p_window));
	const WindowData &wd = windows[p_window];
	XRaiseWindow(x11->display, wd.x11_window);
	if (!wd.no_focus && !wd.is_popup && wd.mapped) {
		XEvent xev = {};
		xev.type = ClientMessage;
		xev.xclient.window = wd.x11_window;
		xev.xclient.message_type = x11->_NET_ACTIVE_WINDOW;
		xev.xclient.format = 32;
		xev.xclient.data.l[0] = 1;
		xev.xclient.data.l[1] = CurrentTime;
		XSendEvent(x11->display, x11->root, False, SubstructureRedirectMask | SubstructureNotifyMask, &xev);
		XSetInputFocus(x11->display, wd.x11_window, RevertToPointerRoot, CurrentTime);
	}
	XFlush(x11->display);
}

bool DisplayServerX11::window_is_focused(WindowID p_window) const {
	MutexLock lock(mutex);
	ERR_FAIL_COND_V(!windows.has(p_window), false);
	return windows[p_window].focused;
}

bool DisplayServerX11::window_can_draw(WindowID p_window) const {
	const WindowData *wd = windows.getptr(p_window);
	return wd && wd->mapped && wd->visible && !wd->minimized;
}

bool DisplayServerX11::can_any_window_draw() const {
	for (const KeyValue<WindowID, WindowData> &kv : windows) {
		if (window_can_draw(kv.key)) {
			return true;
		}
	}
	return false;
}

void DisplayServerX11::window_set_ime_active(const bool p_active, WindowID p_window) {
	MutexLock lock(mutex);
	ERR_FAIL_COND(!windows.has(p_window));
	WindowData &wd = windows[p_window];
	wd.ime_active = p_active;
	if (wd.xic) {
		if (p_active) {
			XSetICFocus((XIC)wd.xic);
		} else {
			XUnsetICFocus((XIC)wd.xic);
			// Drop what the input method was composing.
			char *left = XmbResetIC((XIC)wd.xic);
			if (left) {
				XFree(left);
			}
		}
	}
	if (!p_active) {
		ime_composition_end(p_window);
		// No composition text outlives the input method that made it.
		if (!ime_text.is_empty()) {
			update_im_text(Point2i(), String());
		}
	}
}

void DisplayServerX11::window_set_ime_position(const Point2i &p_pos, WindowID p_window) {
	MutexLock lock(mutex);
	ERR_FAIL_COND(!windows.has(p_window));
	WindowData &wd = windows[p_window];
	wd.ime_position = p_pos;
	if (wd.xic) {
		XPoint spot;
		spot.x = short(CLAMP(p_pos.x, -32768, 32767));
		spot.y = short(CLAMP(p_pos.y, -32768, 32767));
		XVaNestedList list = XVaCreateNestedList(0, XNSpotLocation, &spot, nullptr);
		XSetICValues((XIC)wd.xic, XNPreeditAttributes, list, nullptr);
		XFree(list);
	}
}

int64_t DisplayServerX11::window_get_native_handle(HandleType p_handle_type, WindowID p_window) const {
	ERR_FAIL_COND_V(!windows.has(p_window), 0);
	switch (p_handle_type) {
		case DISPLAY_HANDLE:
			return (int64_t)x11->display;
		case WINDOW_HANDLE:
		case WINDOW_VIEW:
			return (int64_t)windows[p_window].x11_window;
		case OPENGL_CONTEXT:
			return gl_manager ? (int64_t)gl_manager->get_context() : 0;
		case EGL_DISPLAY:
			return gl_manager ? (int64_t)gl_manager->get_display() : 0;
		case EGL_CONFIG:
			return gl_manager ? (int64_t)gl_manager->get_config() : 0;
		default:
			return 0;
	}
}

DisplayServer::WindowID DisplayServerX11::get_window_at_screen_position(const Point2i &p_position) const {
	// Topmost first: the server's stacking order, bottom to top.
	::Window root_return = 0;
	::Window parent = 0;
	::Window *children = nullptr;
	unsigned int count = 0;
	WindowID found = INVALID_WINDOW_ID;
	if (XQueryTree(x11->display, x11->root, &root_return, &parent, &children, &count)) {
		for (int i = int(count) - 1; i >= 0 && found == INVALID_WINDOW_ID; i--) {
			const WindowID id = _window_from_x11(children[i]);
			if (id == INVALID_WINDOW_ID) {
				continue;
			}
			const WindowData &wd = windows[id];
			if (wd.mapped && Rect2i(wd.position, wd.size).has_point(p_position)) {
				found = id;
			}
		}
	}
	if (children) {
		XFree(children);
	}
	return found;
}

void DisplayServerX11::window_set_vsync_mode(VSyncMode p_vsync_mode, WindowID p_window) {
	if (WindowData *wd = windows.getptr(p_window)) {
		wd->vsync_mode = p_vsync_mode;
	}
	if (gl_manager) {
		gl_manager->set_use_vsync(p_vsync_mode != VSYNC_DISABLED);
	}
}

DisplayServer::VSyncMode DisplayServerX11::window_get_vsync_mode(WindowID p_window) const {
	if (gl_manager) {
		return gl_manager->is_using_vsync() ? VSYNC_ENABLED : VSYNC_DISABLED;
	}
	const WindowData *wd = windows.getptr(p_window);
	return wd ? wd->vsync_mode : VSYNC_ENABLED;
}

void DisplayServerX11::gl_window_make_current(WindowID p_window_id) {
	if (gl_manager) {
		gl_manager->window_make_current(p_window_id);
	}
}

void DisplayServerX11::release_rendering_thread() {
	if (gl_manager) {
		gl_manager->release_current();
	}
}

void DisplayServerX11::swap_buffers() {
	if (gl_manager) {
		gl_manager->swap_buffers();
	}
}

void DisplayServerX11::set_icon(const Ref<Image> &p_icon) {
	MutexLock lock(mutex);
	if (p_icon.is_null() || p_icon->is_empty() || !windows.has(MAIN_WINDOW_ID)) {
		return;
	}
	Ref<Image> img = p_icon->duplicate();
	img->convert(Image::FORMAT_RGBA8);
	const int w = img->get_width();
	const int h = img->get_height();
	if (w > 1024 || h > 1024) {
		ERR_PRINT("The window icon is larger than 1024 pixels; it is not set.");
		return;
	}
	Vector<long> data;
	data.resize(2 + w * h);
	long *d = data.ptrw();
	d[0] = w;
	d[1] = h;
	const uint8_t *r = img->get_data().ptr();
	for (int i = 0; i < w * h; i++) {
		d[2 + i] = (long(r[i * 4 + 3]) << 24) | (long(r[i * 4 + 0]) << 16) | (long(r[i * 4 + 1]) << 8) | long(r[i * 4 + 2]);
	}
	XChangeProperty(x11->display, windows[MAIN_WINDOW_ID].x11_window, x11->_NET_WM_ICON, XA_CARDINAL, 32, PropModeReplace, (unsigned char *)d, data.size());
	XFlush(x11->display);
}

// Popups.

void DisplayServerX11::popup_open(WindowID p_window) {
	MutexLock lock(mutex);
	ERR_FAIL_COND(!windows.has(p_window));
	const WindowData &wd = windows[p_window];
	bool has_popup_ancestor = false;
	WindowID parent = wd.transient_parent;
	while (parent != INVALID_WINDOW_ID && windows.has(parent)) {
		if (windows[parent].is_popup) {
			has_popup_ancestor = true;
			break;
		}
		parent = windows[parent].transient_parent;
	}
	const bool passive = wd.no_focus && wd.mouse_passthrough;
	if (!(wd.is_popup || (has_popup_ancestor && !passive))) {
		return;
	}
	// Close the chain of popups that this one does not belong to.
	const WindowID transient_parent = wd.transient_parent;
	List<WindowID>::Element *passed = nullptr;
	for (List<WindowID>::Element *e = popup_list.back(); e; e = e->prev()) {
		if (e->get() == transient_parent) {
			break;
		}
		passed = e;
	}
	if (passed) {
		send_window_event(passed->get(), WINDOW_EVENT_CLOSE_REQUEST);
	}
	popup_open_time = OS::get_singleton()->get_ticks_msec();
	popup_list.push_back(p_window);
}

void DisplayServerX11::popup_close(WindowID p_window) {
	MutexLock lock(mutex);
	List<WindowID>::Element *e = popup_list.find(p_window);
	while (e) {
		List<WindowID>::Element *next = e->next();
		const WindowID id = e->get();
		popup_list.erase(e);
		if (id != p_window) {
			send_window_event(id, WINDOW_EVENT_CLOSE_REQUEST);
		}
		e = next;
	}
}

bool DisplayServerX11::mouse_process_popups(bool p_close) {
	MutexLock lock(mutex);
	if (popup_list.is_empty()) {
		return false;
	}
	if (p_close) {
		send_window_event(popup_list.front()->get(), WINDOW_EVENT_CLOSE_REQUEST);
		return true;
	}
	if (OS::get_singleton()->get_ticks_msec() - popup_open_time < 250) {
		return false;
	}
	const Point2i pos = mouse_get_position();
	WindowID oldest_passed = INVALID_WINDOW_ID;
	for (List<WindowID>::Element *e = popup_list.back(); e; e = e->prev()) {
		const WindowID id = e->get();
		if (!windows.has(id)) {
			continue;
		}
		const WindowData &wd = windows[id];
		if (Rect2i(window_get_position_with_decorations(id), window_get_size_with_decorations(id)).has_point(pos)) {
			break;
		}
		if (wd.popup_safe_rect.has_area() && wd.popup_safe_rect.has_point(pos)) {
			break;
		}
		oldest_passed = id;
	}
	if (oldest_passed != INVALID_WINDOW_ID) {
		send_window_event(oldest_passed, WINDOW_EVENT_CLOSE_REQUEST);
		return true;
	}
	return false;
}

DisplayServer::WindowID DisplayServerX11::window_get_active_popup() const {
	return popup_list.is_empty() ? INVALID_WINDOW_ID : popup_list.back()->get();
}

void DisplayServerX11::window_set_popup_safe_rect(WindowID p_window, const Rect2i &p_rect) {
	MutexLock lock(mutex);
	ERR_FAIL_COND(!windows.has(p_window));
	windows[p_window].popup_safe_rect = p_rect;
}

Rect2i DisplayServerX11::window_get_popup_safe_rect(WindowID p_window) const {
	MutexLock lock(mutex);
	ERR_FAIL_COND_V(!windows.has(p_window), Rect2i());
	return windows[p_window].popup_safe_rect;
}

void DisplayServerX11::screen_set_keep_on(bool p_enable) {
	// Screen savers of X follow the input; without a session bus to inhibit
	// them the wish is only remembered.
	keep_screen_on = p_enable;
}
