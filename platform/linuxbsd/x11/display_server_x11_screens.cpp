#include "core/os/os.h"

#include "platform/linuxbsd/x11/x11_connection.h"

#include <cmath>

// Screens are the monitors that XRandR reports, in its order, with the
// primary one first when it names one; without XRandR, the whole root window.

namespace {

struct ScreenInfo {
	Rect2i rect;
	int mm_width = 0;
	int mm_height = 0;
	float refresh = -1.0f;
};

Vector<ScreenInfo> _read_screens(X11Connection *p_x11) {
	Vector<ScreenInfo> screens;
	Display *display = p_x11->display;
	if (p_x11->has_xrandr) {
		int count = 0;
		XRRMonitorInfo *monitors = XRRGetMonitors(display, p_x11->root, True, &count);
		XRRScreenResources *res = XRRGetScreenResourcesCurrent(display, p_x11->root);
		for (int i = 0; monitors && i < count; i++) {
			ScreenInfo s;
			s.rect = Rect2i(monitors[i].x, monitors[i].y, monitors[i].width, monitors[i].height);
			s.mm_width = monitors[i].mwidth;
			s.mm_height = monitors[i].mheight;
			// The refresh rate of the mode of the first output's CRTC.
			for (int o = 0; res && o < monitors[i].noutput && s.refresh < 0; o++) {
				XRROutputInfo *out = XRRGetOutputInfo(display, res, monitors[i].outputs[o]);
				if (out && out->crtc) {
					XRRCrtcInfo *crtc = XRRGetCrtcInfo(display, res, out->crtc);
					if (crtc) {
						for (int m = 0; m < res->nmode; m++) {
							const XRRModeInfo &mode = res->modes[m];
							if (mode.id == crtc->mode && mode.hTotal && mode.vTotal) {
								s.refresh = float(double(mode.dotClock) / (double(mode.hTotal) * double(mode.vTotal)));
							}
						}
						XRRFreeCrtcInfo(crtc);
					}
				}
				if (out) {
					XRRFreeOutputInfo(out);
				}
			}
			if (monitors[i].primary && !screens.is_empty()) {
				screens.insert(0, s);
			} else {
				screens.push_back(s);
			}
		}
		if (res) {
			XRRFreeScreenResources(res);
		}
		if (monitors) {
			XRRFreeMonitors(monitors);
		}
	}
	if (screens.is_empty()) {
		ScreenInfo s;
		s.rect = Rect2i(0, 0, DisplayWidth(display, p_x11->screen), DisplayHeight(display, p_x11->screen));
		s.mm_width = DisplayWidthMM(display, p_x11->screen);
		s.mm_height = DisplayHeightMM(display, p_x11->screen);
		screens.push_back(s);
	}
	return screens;
}

} // namespace

int DisplayServerX11::get_screen_count() const {
	MutexLock lock(mutex);
	return _read_screens(x11).size();
}

int DisplayServerX11::get_primary_screen() const {
	return 0;
}

int DisplayServerX11::get_keyboard_focus_screen() const {
	const WindowID focused = last_focused_window;
	if (focused != INVALID_WINDOW_ID && windows.has(focused)) {
		return window_get_current_screen(focused);
	}
	return get_primary_screen();
}

#define X11_SCREEN_CHECK(m_default)                          \
	p_screen = _get_screen_index(p_screen);                   \
	const Vector<ScreenInfo> screens = _read_screens(x11);    \
	const int screen_count = screens.size();                  \
	ERR_FAIL_INDEX_V(p_screen, screen_count, m_default);

Point2i DisplayServerX11::screen_get_position(int p_screen) const {
	MutexLock lock(mutex);
	X11_SCREEN_CHECK(Point2i());
	return screens[p_screen].rect.position;
}

Size2i DisplayServerX11::screen_get_size(int p_screen) const {
	MutexLock lock(mutex);
	X11_SCREEN_CHECK(Size2i());
	return screens[p_screen].rect.size;
}

Rect2i DisplayServerX11::screen_get_usable_rect(int p_screen) const {
	MutexLock lock(mutex);
	X11_SCREEN_CHECK(Rect2i());
	Rect2i rect = screens[p_screen].rect;
	// A window manager announces the area its panels leave free.
	Atom type = 0;
	int format = 0;
	unsigned long count = 0;
	unsigned long after = 0;
	unsigned char *data = nullptr;
	if (XGetWindowProperty(x11->display, x11->root, x11->_NET_WORKAREA, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success && data && count >= 4) {
		const long *area = (const long *)data;
		const Rect2i workarea = Rect2i(int(area[0]), int(area[1]), int(area[2]), int(area[3]));
		const Rect2i clipped = rect.intersection(workarea);
		if (clipped.has_area()) {
			rect = clipped;
		}
	}
	if (data) {
		XFree(data);
	}
	return rect;
}

int DisplayServerX11::screen_get_dpi(int p_screen) const {
	MutexLock lock(mutex);
	X11_SCREEN_CHECK(96);
	const ScreenInfo &s = screens[p_screen];
	if (s.mm_width <= 0 || s.mm_height <= 0) {
		return 96;
	}
	const double diagonal_px = std::sqrt(double(s.rect.size.x) * s.rect.size.x + double(s.rect.size.y) * s.rect.size.y);
	const double diagonal_in = std::sqrt(double(s.mm_width) * s.mm_width + double(s.mm_height) * s.mm_height) / 25.4;
	return int(std::ceil(diagonal_px / diagonal_in));
}

float DisplayServerX11::screen_get_scale(int p_screen) const {
	MutexLock lock(mutex);
	X11_SCREEN_CHECK(1.0f);
	// X has no per-screen scale: the engine draws in pixels.
	return 1.0f;
}

float DisplayServerX11::screen_get_max_scale() const {
	return 1.0f;
}

float DisplayServerX11::screen_get_refresh_rate(int p_screen) const {
	MutexLock lock(mutex);
	X11_SCREEN_CHECK(SCREEN_REFRESH_RATE_FALLBACK);
	if (screens[p_screen].refresh < 0) {
		ERR_PRINT("An error occurred while trying to get the screen refresh rate.");
		return SCREEN_REFRESH_RATE_FALLBACK;
	}
	return screens[p_screen].refresh;
}

#undef X11_SCREEN_CHECK

// Captures read the root window: what the server shows.

static Ref<Image> _capture(X11Connection *p_x11, const Rect2i &p_rect) {
	Display *display = p_x11->display;
	const Rect2i root_rect(0, 0, DisplayWidth(display, p_x11->screen), DisplayHeight(display, p_x11->screen));
	const Rect2i rect = p_rect.intersection(root_rect);
	if (!rect.has_area()) {
		return Ref<Image>();
	}
	X11Errors::reset();
	XImage *image = XGetImage(display, p_x11->root, rect.position.x, rect.position.y, rect.size.x, rect.size.y, AllPlanes, ZPixmap);
	if (!image) {
		return Ref<Image>();
	}
	Vector<uint8_t> data;
	data.resize(rect.size.x * rect.size.y * 4);
	uint8_t *w = data.ptrw();
	for (int y = 0; y < rect.size.y; y++) {
		for (int x = 0; x < rect.size.x; x++) {
			const unsigned long pixel = XGetPixel(image, x, y);
			uint8_t *p = w + (y * rect.size.x + x) * 4;
			p[0] = uint8_t((pixel & image->red_mask) >> __builtin_ctzl(image->red_mask ? image->red_mask : 1));
			p[1] = uint8_t((pixel & image->green_mask) >> __builtin_ctzl(image->green_mask ? image->green_mask : 1));
			p[2] = uint8_t((pixel & image->blue_mask) >> __builtin_ctzl(image->blue_mask ? image->blue_mask : 1));
			p[3] = 255;
		}
	}
	XDestroyImage(image);
	return Image::create_from_data(rect.size.x, rect.size.y, false, Image::FORMAT_RGBA8, data);
}

Color DisplayServerX11::screen_get_pixel(const Point2i &p_position) const {
	const Ref<Image> img = _capture(x11, Rect2i(p_position, Size2i(1, 1)));
	if (img.is_null()) {
		return Color(0, 0, 0, 1);
	}
	return img->get_pixel(0, 0);
}

Ref<Image> DisplayServerX11::screen_get_image(int p_screen) const {
	p_screen = _get_screen_index(p_screen);
	const int screen_count = get_screen_count();
	ERR_FAIL_INDEX_V(p_screen, screen_count, Ref<Image>());
	return _capture(x11, Rect2i(screen_get_position(p_screen), screen_get_size(p_screen)));
}

Ref<Image> DisplayServerX11::screen_get_image_rect(const Rect2i &p_rect) const {
	return _capture(x11, p_rect);
}
