#include "platform/linuxbsd/x11/x11_connection.h"

// The window's own title-bar buttons, and moves and resizes handed to the
// window manager.

namespace {

// Spacing of the buttons' origins, pixels.
constexpr double BUTTON_SPACING = 20;
// The smallest offset of the buttons from the window corner.
constexpr int MIN_BUTTONS_OFFSET = 12;

} // namespace

uint64_t DisplayServerX11::get_window_buttons_window(WindowID p_window) const {
	const WindowData *wd = windows.getptr(p_window);
	return wd ? wd->buttons_window : 0;
}

void DisplayServerX11::window_set_custom_window_buttons(WindowID p_window, bool p_enabled) {
	WindowData *wd = windows.getptr(p_window);
	if (!wd) {
		return;
	}
	Display *display = x11->display;
	if (wd->buttons_window) {
		XDestroyWindow(display, wd->buttons_window);
		wd->buttons_window = 0;
	}
	if (wd->buttons) {
		memdelete(wd->buttons);
		wd->buttons = nullptr;
	}
	if (!p_enabled) {
		XFlush(display);
		return;
	}
	wd->buttons = memnew(WindowButtonsX11);
	wd->buttons->init_buttons(BUTTON_SPACING, Vector2(wd->buttons_offset), false);
	const Rect2i r = wd->buttons->placement(wd->size);
	XSetWindowAttributes attrs = {};
	attrs.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | EnterWindowMask | LeaveWindowMask;
	attrs.background_pixmap = ParentRelative;
	::Window w = XCreateWindow(display, wd->x11_window, r.position.x, r.position.y, r.size.x, r.size.y, 0, CopyFromParent, InputOutput, CopyFromParent, CWEventMask | CWBackPixmap, &attrs);
	wd->buttons_window = w;
	XMapWindow(display, w);
	XFlush(display);
}

void DisplayServerX11::_place_window_buttons(WindowID p_window) {
	const WindowData *wd = windows.getptr(p_window);
	if (!wd || !wd->buttons || !wd->buttons_window) {
		return;
	}
	const Rect2i r = wd->buttons->placement(wd->size);
	XMoveResizeWindow(x11->display, wd->buttons_window, r.position.x, r.position.y, r.size.x, r.size.y);
}

void DisplayServerX11::_draw_window_buttons(WindowID p_window) {
	const WindowData *wd = windows.getptr(p_window);
	if (!wd || !wd->buttons || !wd->buttons_window) {
		return;
	}
	Display *display = x11->display;
	const WindowButtonsX11 &b = *wd->buttons;
	const int size = WindowButtonsX11::BUTTON_SIZE;
	// Minimize and zoom go when both are disabled; one disabled is greyed.
	const bool both_disabled = wd->minimize_disabled && wd->maximize_disabled;
	const bool enabled[WindowButtonsX11::BUTTON_MAX] = { true, !wd->minimize_disabled, !wd->maximize_disabled && !wd->resize_disabled };
	const unsigned long colours[WindowButtonsX11::BUTTON_MAX] = { 0xff5f57, 0xfebc2e, 0x28c840 };
	GC gc = XCreateGC(display, wd->buttons_window, 0, nullptr);
	XClearWindow(display, wd->buttons_window);
	for (int i = 0; i < WindowButtonsX11::BUTTON_MAX; i++) {
		if (i != WindowButtonsX11::BUTTON_CLOSE && both_disabled) {
			continue;
		}
		const int x = b.get_button_x(WindowButtonsX11::Button(i));
		XSetForeground(display, gc, (enabled[i] && (wd->focused || b.mouse_in_group)) ? colours[i] : 0x9a9a9a);
		XFillArc(display, wd->buttons_window, gc, x, 0, size - 1, size - 1, 0, 360 * 64);
		if (!b.mouse_in_group || !enabled[i]) {
			continue;
		}
		// The symbols show while the pointer is over the group.
		XSetForeground(display, gc, 0x4d0000);
		const int c = size / 2;
		const int d = size / 4;
		if (i == WindowButtonsX11::BUTTON_CLOSE) {
			XDrawLine(display, wd->buttons_window, gc, x + c - d, c - d, x + c + d, c + d);
			XDrawLine(display, wd->buttons_window, gc, x + c - d, c + d, x + c + d, c - d);
		} else {
			XDrawLine(display, wd->buttons_window, gc, x + c - d, c, x + c + d, c);
			if (i == WindowButtonsX11::BUTTON_ZOOM) {
				XDrawLine(display, wd->buttons_window, gc, x + c, c - d, x + c, c + d);
			}
		}
	}
	XFreeGC(display, gc);
}

bool DisplayServerX11::_handle_window_buttons_event(void *p_event) {
	XEvent &ev = *(XEvent *)p_event;
	WindowID id = INVALID_WINDOW_ID;
	for (const KeyValue<WindowID, WindowData> &kv : windows) {
		if (kv.value.buttons_window && kv.value.buttons_window == ev.xany.window) {
			id = kv.key;
			break;
		}
	}
	if (id == INVALID_WINDOW_ID) {
		return false;
	}
	WindowData &wd = windows[id];
	switch (ev.type) {
		case Expose:
			if (ev.xexpose.count == 0) {
				_draw_window_buttons(id);
			}
			break;
		case EnterNotify:
		case LeaveNotify:
			wd.buttons->mouse_in_group = ev.type == EnterNotify;
			_draw_window_buttons(id);
			break;
		case ButtonRelease: {
			if (ev.xbutton.button != Button1) {
				break;
			}
			switch (wd.buttons->button_at(Point2i(ev.xbutton.x, ev.xbutton.y))) {
				case WindowButtonsX11::BUTTON_CLOSE:
					// The engine decides whether the window goes.
					send_window_event(id, WINDOW_EVENT_CLOSE_REQUEST);
					break;
				case WindowButtonsX11::BUTTON_MINIMIZE:
					if (!wd.minimize_disabled) {
						window_set_mode(WINDOW_MODE_MINIMIZED, id);
					}
					break;
				case WindowButtonsX11::BUTTON_ZOOM:
					if (!wd.maximize_disabled && !wd.resize_disabled) {
						window_set_mode(wd.maximized ? WINDOW_MODE_WINDOWED : WINDOW_MODE_MAXIMIZED, id);
					}
					break;
				default:
					break;
			}
		} break;
		default:
			break;
	}
	return true;
}

void DisplayServerX11::window_set_window_buttons_offset(const Vector2i &p_offset, WindowID p_window) {
	MutexLock lock(mutex);
	ERR_FAIL_COND(!windows.has(p_window));
	WindowData &wd = windows[p_window];
	const int scale = MAX(1, int(screen_get_max_scale()));
	wd.buttons_offset = Vector2i(MAX(p_offset.x / scale, MIN_BUTTONS_OFFSET), MAX(p_offset.y / scale, MIN_BUTTONS_OFFSET));
	if (wd.buttons) {
		wd.buttons->set_offset(Vector2(wd.buttons_offset));
		_place_window_buttons(p_window);
		XFlush(x11->display);
	}
}

Vector3i DisplayServerX11::window_get_safe_title_margins(WindowID p_window) const {
	MutexLock lock(mutex);
	ERR_FAIL_COND_V(!windows.has(p_window), Vector3i());
	const WindowData &wd = windows[p_window];
	if (!wd.buttons) {
		return Vector3i();
	}
	const Vector2 offset = wd.buttons->get_offset();
	const Size2i size = wd.buttons->get_size();
	const float width = offset.x + size.x;
	const float height = offset.y + size.y;
	const float scale = screen_get_max_scale();
	if (wd.buttons->is_rtl()) {
		return Vector3i(0, int(width * scale), int(height * scale));
	}
	return Vector3i(int(width * scale), 0, int(height * scale));
}

Size2i DisplayServerX11::window_get_title_size(const String &p_title, WindowID p_window) const {
	MutexLock lock(mutex);
	ERR_FAIL_COND_V(!windows.has(p_window), Size2i());
	const WindowData &wd = windows[p_window];
	if (wd.borderless || wd.fullscreen || wd.minimized) {
		return Size2i();
	}
	Size2 size;
	if (wd.buttons) {
		size = wd.buttons->get_offset() + Vector2(wd.buttons->get_size());
	} else {
		size = Size2(float(BUTTON_SPACING * 4), float(WindowButtonsX11::BUTTON_SIZE));
	}
	size = Size2(int(size.x), int(size.y));
	// The window manager's own title font is not known: the server's default
	// font set stands in for it.
	if (!x11->title_font_tried) {
		x11->title_font_tried = true;
		char **missing = nullptr;
		int missing_count = 0;
		char *fallback = nullptr;
		x11->title_font = XCreateFontSet(x11->display, "-*-*-medium-r-normal--*-120-*-*-*-*-*-*,fixed,*", &missing, &missing_count, &fallback);
		if (missing) {
			XFreeStringList(missing);
		}
	}
	if (x11->title_font && !p_title.is_empty()) {
		const CharString utf8 = p_title.utf8();
		XRectangle ink = {};
		XRectangle logical = {};
		Xutf8TextExtents(x11->title_font, utf8.get_data(), utf8.length(), &ink, &logical);
		size.x = int(size.x + logical.width);
		size.y = int(MAX(size.y, float(logical.height)));
	}
	const int scale = MAX(1, int(screen_get_max_scale()));
	return Size2i(int(size.x), int(size.y)) * scale;
}

// The window manager moves or resizes the window with the pointer
// (_NET_WM_MOVERESIZE); it needs the pointer free to grab it.
static void _send_move_resize(X11Connection *p_x11, ::Window p_window, const Point2i &p_pointer, long p_direction) {
	Display *display = p_x11->display;
	XUngrabPointer(display, CurrentTime);
	XEvent m = {};
	m.xclient.type = ClientMessage;
	m.xclient.window = p_window;
	m.xclient.message_type = p_x11->_NET_WM_MOVERESIZE;
	m.xclient.format = 32;
	m.xclient.data.l[0] = p_pointer.x;
	m.xclient.data.l[1] = p_pointer.y;
	m.xclient.data.l[2] = p_direction;
	m.xclient.data.l[3] = Button1;
	m.xclient.data.l[4] = 1; // A normal application.
	XSendEvent(display, p_x11->root, False, SubstructureRedirectMask | SubstructureNotifyMask, &m);
	XFlush(display);
}

void DisplayServerX11::window_start_drag(WindowID p_window) {
	MutexLock lock(mutex);
	ERR_FAIL_COND(!windows.has(p_window));
	const long move = 8;
	_send_move_resize(x11, windows[p_window].x11_window, mouse_get_position(), move);
}

void DisplayServerX11::window_start_resize(WindowResizeEdge p_edge, WindowID p_window) {
	MutexLock lock(mutex);
	ERR_FAIL_INDEX(int(p_edge), WINDOW_EDGE_MAX);
	ERR_FAIL_COND(!windows.has(p_window));
	// The protocol's directions, clockwise from the top left corner.
	static const long directions[WINDOW_EDGE_MAX] = {
		0, // WINDOW_EDGE_TOP_LEFT
		1, // WINDOW_EDGE_TOP
		2, // WINDOW_EDGE_TOP_RIGHT
		7, // WINDOW_EDGE_LEFT
		3, // WINDOW_EDGE_RIGHT
		6, // WINDOW_EDGE_BOTTOM_LEFT
		5, // WINDOW_EDGE_BOTTOM
		4, // WINDOW_EDGE_BOTTOM_RIGHT
	};
	_send_move_resize(x11, windows[p_window].x11_window, mouse_get_position(), directions[p_edge]);
}
