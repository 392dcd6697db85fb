#pragma once

// The X connection of the display server, private to the files of this
// folder: the only header that brings in Xlib and its extensions. Engine
// headers come first; the X headers define macros (None, Bool, Status,
// CursorShape, ...) that engine headers must not see.

#include "platform/linuxbsd/x11/display_server_x11.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xcursor/Xcursor.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>
#include <X11/extensions/shape.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <X11/Xlib-xcb.h>

#undef CursorShape

// Atoms used by the display server, interned once per connection.
#define X11_ATOMS(m)                       \
	m(WM_PROTOCOLS)                        \
	m(WM_DELETE_WINDOW)                    \
	m(WM_STATE)                            \
	m(WM_CHANGE_STATE)                     \
	m(WM_TAKE_FOCUS)                       \
	m(_NET_WM_PING)                        \
	m(_NET_WM_PID)                         \
	m(_NET_WM_NAME)                        \
	m(_NET_WM_ICON)                        \
	m(_NET_WM_STATE)                       \
	m(_NET_WM_STATE_ABOVE)                 \
	m(_NET_WM_STATE_FULLSCREEN)            \
	m(_NET_WM_STATE_MAXIMIZED_HORZ)        \
	m(_NET_WM_STATE_MAXIMIZED_VERT)        \
	m(_NET_WM_STATE_HIDDEN)                \
	m(_NET_WM_STATE_SKIP_TASKBAR)          \
	m(_NET_WM_STATE_DEMANDS_ATTENTION)     \
	m(_NET_WM_WINDOW_TYPE)                 \
	m(_NET_WM_WINDOW_TYPE_NORMAL)          \
	m(_NET_WM_WINDOW_TYPE_DIALOG)          \
	m(_NET_WM_WINDOW_TYPE_UTILITY)         \
	m(_NET_WM_WINDOW_TYPE_POPUP_MENU)      \
	m(_NET_WM_BYPASS_COMPOSITOR)           \
	m(_NET_ACTIVE_WINDOW)                  \
	m(_NET_WM_MOVERESIZE)                  \
	m(_NET_WORKAREA)                       \
	m(_NET_SUPPORTING_WM_CHECK)            \
	m(_NET_FRAME_EXTENTS)                  \
	m(_MOTIF_WM_HINTS)                     \
	m(UTF8_STRING)                         \
	m(STRING)                              \
	m(TEXT)                                \
	m(TARGETS)                             \
	m(MULTIPLE)                            \
	m(INCR)                                \
	m(CLIPBOARD)                           \
	m(PRIMARY)                             \
	m(VOREL_SELECTION)                     \
	m(TEXT_PLAIN_UTF8)                     \
	m(TEXT_PLAIN)                          \
	m(IMAGE_PNG)                           \
	m(TEXT_URI_LIST)                       \
	m(XdndAware)                           \
	m(XdndEnter)                           \
	m(XdndPosition)                        \
	m(XdndStatus)                          \
	m(XdndLeave)                           \
	m(XdndDrop)                            \
	m(XdndFinished)                        \
	m(XdndSelection)                       \
	m(XdndTypeList)                        \
	m(XdndActionCopy)

struct X11Connection {
	Display *display = nullptr;
	int screen = 0;
	::Window root = 0;
	// An unmapped window that owns the selections and receives transfers.
	::Window selection_window = 0;
	Visual *visual = nullptr;
	int depth = 0;
	Colormap colormap = 0;

#define X11_ATOM_MEMBER(m_name) Atom m_name = 0;
	X11_ATOMS(X11_ATOM_MEMBER)
#undef X11_ATOM_MEMBER

	int xi_opcode = 0;
	bool has_xrandr = false;
	int xrandr_event_base = 0;
	bool has_xfixes = false;
	bool has_shape = false;

	XIM xim = nullptr;
	XIMStyle xim_style = 0;

	// The font titles are measured with, made when first needed.
	XFontSet title_font = nullptr;
	bool title_font_tried = false;

	xkb_context *xkb_ctx = nullptr;
	xkb_keymap *keymap = nullptr;
	xkb_state *xkb_state_ = nullptr;
	int32_t xkb_device = -1;
	int xkb_event_base = 0;

	// Valuators of a pen or tablet device: indices, or -1 when absent.
	struct PenValuators {
		int pressure = -1;
		int tilt_x = -1;
		int tilt_y = -1;
		double pressure_max = 1.0;
		double tilt_max = 1.0;
		bool eraser = false;
	};
	HashMap<int, PenValuators> pen_devices;
	Vector2 last_raw_motion;

	// The drop under way: the source window, its protocol version and
	// whether it offers a file list.
	struct Drop {
		::Window source = 0;
		int version = 0;
		bool has_uri_list = false;
		int target = -1;
	} drop;

	// Outgoing transfers of large selections in chunks (INCR).
	struct Outgoing {
		::Window requestor = 0;
		Atom property = 0;
		Atom type = 0;
		Vector<uint8_t> data;
		int offset = 0;
		uint64_t started_msec = 0;
	};
	List<Outgoing> outgoing;

	Atom intern(const char *p_name) const { return XInternAtom(display, p_name, False); }
};

// The input method's pre-edit callbacks; the client data is the window id.
namespace X11Im {
int preedit_start(XIC p_xic, XPointer p_client_data, XPointer p_call_data);
void preedit_done(XIC p_xic, XPointer p_client_data, XPointer p_call_data);
void preedit_draw(XIC p_xic, XPointer p_client_data, XPointer p_call_data);
void preedit_caret(XIC p_xic, XPointer p_client_data, XPointer p_call_data);
} // namespace X11Im

// The largest piece of a selection sent in one request.
int x11_transfer_chunk_size(Display *p_display);

// Counts X protocol errors instead of ending the program, as the default
// handler does; a window that the server destroyed under the engine is not
// fatal.
namespace X11Errors {
void install();
void reset();
int count();
} // namespace X11Errors
