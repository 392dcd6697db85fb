#include "core/io/image.h"
#include "core/os/os.h"
#include "core/variant/variant.h"

#include "platform/linuxbsd/x11/x11_connection.h"

#include <poll.h>

// The clipboard (CLIPBOARD and PRIMARY selections) and file drops (XDND).

namespace {

constexpr int SELECTION_TIMEOUT_MSEC = 2000;
constexpr int OUTGOING_TIMEOUT_MSEC = 30000;

} // namespace

// Larger answers go out in pieces (INCR), each of one request at most.
int x11_transfer_chunk_size(Display *p_display) {
	const long request_bytes = XMaxRequestSize(p_display) * 4 - 256;
	return int(MIN(long(256 * 1024), MAX(request_bytes, 4096L)));
}

namespace {

// Waits for an event of a type on a window, without touching the others.
bool _wait_for_event(Display *p_display, ::Window p_window, int p_type, XEvent &r_event, int p_timeout_msec, Atom p_property = 0) {
	const uint64_t start = OS::get_singleton()->get_ticks_msec();
	while (true) {
		while (XCheckTypedWindowEvent(p_display, p_window, p_type, &r_event)) {
			if (p_type != PropertyNotify || (r_event.xproperty.atom == p_property && r_event.xproperty.state == PropertyNewValue)) {
				return true;
			}
		}
		const uint64_t elapsed = OS::get_singleton()->get_ticks_msec() - start;
		if (elapsed >= uint64_t(p_timeout_msec)) {
			return false;
		}
		pollfd fd = { ConnectionNumber(p_display), POLLIN, 0 };
		poll(&fd, 1, int(MIN(uint64_t(50), p_timeout_msec - elapsed)));
		XEventsQueued(p_display, QueuedAfterReading);
	}
}

// Reads and deletes a property, following a chunked (INCR) transfer; gives
// up past the size limit.
Vector<uint8_t> _read_property(X11Connection *p_x11, ::Window p_window, Atom p_property, Atom &r_type, bool &r_ok) {
	Display *display = p_x11->display;
	Vector<uint8_t> result;
	r_ok = false;
	Atom type = 0;
	int format = 0;
	unsigned long count = 0;
	unsigned long after = 0;
	unsigned char *data = nullptr;
	if (XGetWindowProperty(display, p_window, p_property, 0, DisplayServerX11::MAX_TRANSFER_BYTES / 4, True, AnyPropertyType, &type, &format, &count, &after, &data) != Success) {
		return result;
	}
	r_type = type;
	if (type != p_x11->INCR) {
		if (data && count > 0) {
			const int unit = format == 32 ? int(sizeof(long)) : format / 8;
			const int64_t bytes = int64_t(count) * unit;
			if (bytes <= DisplayServerX11::MAX_TRANSFER_BYTES) {
				result.resize(bytes);
				memcpy(result.ptrw(), data, bytes);
			}
		}
		if (data) {
			XFree(data);
		}
		r_ok = type != 0 && after == 0;
		return result;
	}
	if (data) {
		XFree(data);
	}
	// Deleting the INCR property asked for the first piece; each piece
	// is deleted in turn, and an empty one ends the transfer.
	while (true) {
		XEvent ev;
		if (!_wait_for_event(display, p_window, PropertyNotify, ev, SELECTION_TIMEOUT_MSEC, p_property)) {
			ERR_PRINT("The selection transfer timed out.");
			return Vector<uint8_t>();
		}
		data = nullptr;
		if (XGetWindowProperty(display, p_window, p_property, 0, DisplayServerX11::MAX_TRANSFER_BYTES / 4, True, AnyPropertyType, &type, &format, &count, &after, &data) != Success) {
			return Vector<uint8_t>();
		}
		const int unit = format == 32 ? int(sizeof(long)) : MAX(1, format / 8);
		const int64_t bytes = int64_t(count) * unit;
		if (bytes == 0) {
			if (data) {
				XFree(data);
			}
			r_type = type;
			r_ok = true;
			return result;
		}
		if (int64_t(result.size()) + bytes > DisplayServerX11::MAX_TRANSFER_BYTES) {
			if (data) {
				XFree(data);
			}
			ERR_PRINT(vformat("The selection is larger than %d bytes; it is dropped.", DisplayServerX11::MAX_TRANSFER_BYTES));
			return Vector<uint8_t>();
		}
		const int old = result.size();
		result.resize(old + bytes);
		memcpy(result.ptrw() + old, data, bytes);
		XFree(data);
	}
}

} // namespace

String DisplayServerX11::decode_text(const uint8_t *p_data, int p_size) {
	String text;
	if (p_size <= 0) {
		return text;
	}
	// Text from other programs is UTF-8, or one character per byte when it
	// is not.
	if (text.append_utf8((const char *)p_data, p_size) != OK) {
		text = String::latin1(Span<char>((const char *)p_data, p_size));
	}
	return text;
}

Vector<String> DisplayServerX11::parse_uri_list(const uint8_t *p_data, int p_size, int p_max_paths) {
	Vector<String> paths;
	int start = 0;
	for (int i = 0; i <= p_size && paths.size() < p_max_paths; i++) {
		if (i < p_size && p_data[i] != '\n') {
			continue;
		}
		int end = i;
		if (end > start && p_data[end - 1] == '\r') {
			end--;
		}
		const int len = end - start;
		const uint8_t *line = p_data + start;
		start = i + 1;
		if (len <= 0 || line[0] == '#') {
			continue;
		}
		static const char prefix[] = "file://";
		if (len < 7 || memcmp(line, prefix, 7) != 0) {
			continue;
		}
		// Skip the host part: the path starts at the next slash.
		int p = 7;
		while (p < len && line[p] != '/') {
			p++;
		}
		if (p >= len) {
			continue;
		}
		Vector<uint8_t> bytes;
		bool has_zero = false;
		for (; p < len; p++) {
			if (line[p] == '%' && p + 2 < len && is_hex_digit(line[p + 1]) && is_hex_digit(line[p + 2])) {
				auto hex = [](uint8_t c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
				bytes.push_back(uint8_t(hex(line[p + 1]) * 16 + hex(line[p + 2])));
				has_zero |= bytes[bytes.size() - 1] == 0;
				p += 2;
			} else {
				bytes.push_back(line[p]);
				has_zero |= line[p] == 0;
			}
		}
		if (has_zero) {
			// No file path holds a zero byte; one cut short there could name another file.
			continue;
		}
		paths.push_back(decode_text(bytes.ptr(), bytes.size()));
	}
	return paths;
}

static int _selection_index(X11Connection *p_x11, Atom p_selection) {
	return p_selection == p_x11->PRIMARY ? 1 : 0;
}

void DisplayServerX11::_selection_set(int p_which, const String &p_text) {
	MutexLock lock(mutex);
	clipboard_text[p_which] = p_text;
	XSetSelectionOwner(x11->display, p_which == 1 ? x11->PRIMARY : x11->CLIPBOARD, x11->selection_window, CurrentTime);
	XFlush(x11->display);
}

void DisplayServerX11::_handle_selection_request(void *p_event) {
	const XSelectionRequestEvent &req = ((XEvent *)p_event)->xselectionrequest;
	Display *display = x11->display;
	XEvent reply = {};
	reply.xselection.type = SelectionNotify;
	reply.xselection.requestor = req.requestor;
	reply.xselection.selection = req.selection;
	reply.xselection.target = req.target;
	reply.xselection.time = req.time;
	reply.xselection.property = 0;
	const Atom property = req.property ? req.property : req.target;
	const String &text = clipboard_text[_selection_index(x11, req.selection)];

	if (req.target == x11->TARGETS) {
		const Atom targets[] = { x11->TARGETS, x11->UTF8_STRING, x11->STRING, x11->TEXT, x11->TEXT_PLAIN_UTF8, x11->TEXT_PLAIN };
		XChangeProperty(display, req.requestor, property, XA_ATOM, 32, PropModeReplace, (const unsigned char *)targets, sizeof(targets) / sizeof(targets[0]));
		reply.xselection.property = property;
	} else if (req.target == x11->UTF8_STRING || req.target == x11->TEXT || req.target == x11->TEXT_PLAIN_UTF8 || req.target == x11->STRING || req.target == x11->TEXT_PLAIN) {
		const bool latin1 = req.target == x11->STRING || req.target == x11->TEXT_PLAIN;
		const CharString bytes = latin1 ? text.latin1() : text.utf8();
		const Atom type = latin1 ? x11->STRING : x11->UTF8_STRING;
		if (bytes.length() > x11_transfer_chunk_size(display)) {
			// Transfers whose requestor stopped reading are given up.
			const uint64_t now = OS::get_singleton()->get_ticks_msec();
			for (List<X11Connection::Outgoing>::Element *e = x11->outgoing.front(); e;) {
				List<X11Connection::Outgoing>::Element *next = e->next();
				if (now - e->get().started_msec > uint64_t(OUTGOING_TIMEOUT_MSEC)) {
					x11->outgoing.erase(e);
				}
				e = next;
			}
			X11Connection::Outgoing o;
			o.requestor = req.requestor;
			o.property = property;
			o.type = type;
			o.data.resize(bytes.length());
			memcpy(o.data.ptrw(), bytes.get_data(), bytes.length());
			o.started_msec = now;
			x11->outgoing.push_back(o);
			XSelectInput(display, req.requestor, PropertyChangeMask);
			const long size = bytes.length();
			XChangeProperty(display, req.requestor, property, x11->INCR, 32, PropModeReplace, (const unsigned char *)&size, 1);
		} else {
			XChangeProperty(display, req.requestor, property, type, 8, PropModeReplace, (const unsigned char *)bytes.get_data(), bytes.length());
		}
		reply.xselection.property = property;
	}
	XSendEvent(display, req.requestor, False, NoEventMask, &reply);
	XFlush(display);
}

Vector<uint8_t> DisplayServerX11::_selection_read(uint64_t p_selection, uint64_t p_target, bool &r_ok) const {
	r_ok = false;
	Display *display = x11->display;
	XConvertSelection(display, p_selection, p_target, x11->VOREL_SELECTION, x11->selection_window, CurrentTime);
	XFlush(display);
	XEvent ev;
	if (!_wait_for_event(display, x11->selection_window, SelectionNotify, ev, SELECTION_TIMEOUT_MSEC)) {
		return Vector<uint8_t>();
	}
	if (ev.xselection.property == 0) {
		return Vector<uint8_t>();
	}
	Atom type = 0;
	return _read_property(x11, x11->selection_window, x11->VOREL_SELECTION, type, r_ok);
}

String DisplayServerX11::_selection_get(int p_which) const {
	MutexLock lock(mutex);
	const Atom selection = p_which == 1 ? x11->PRIMARY : x11->CLIPBOARD;
	const ::Window owner = XGetSelectionOwner(x11->display, selection);
	if (owner == x11->selection_window) {
		return clipboard_text[p_which];
	}
	if (owner == 0) {
		return String();
	}
	bool ok = false;
	Vector<uint8_t> data = _selection_read(selection, x11->UTF8_STRING, ok);
	if (ok) {
		return decode_text(data.ptr(), data.size());
	}
	data = _selection_read(selection, x11->STRING, ok);
	if (ok) {
		return String::latin1(Span<char>((const char *)data.ptr(), data.size()));
	}
	return String();
}

bool DisplayServerX11::_selection_has_target(int p_which, const char *p_target) const {
	MutexLock lock(mutex);
	const Atom selection = p_which == 1 ? x11->PRIMARY : x11->CLIPBOARD;
	const ::Window owner = XGetSelectionOwner(x11->display, selection);
	if (owner == 0) {
		return false;
	}
	const Atom target = x11->intern(p_target);
	if (owner == x11->selection_window) {
		return target != x11->IMAGE_PNG && !clipboard_text[p_which].is_empty();
	}
	bool ok = false;
	const Vector<uint8_t> data = _selection_read(selection, x11->TARGETS, ok);
	const int count = data.size() / int(sizeof(long));
	const long *atoms = (const long *)data.ptr();
	for (int i = 0; ok && i < count; i++) {
		if (Atom(atoms[i]) == target) {
			return true;
		}
	}
	return false;
}

void DisplayServerX11::clipboard_set(const String &p_text) {
	_selection_set(0, p_text);
}

String DisplayServerX11::clipboard_get() const {
	return _selection_get(0);
}

void DisplayServerX11::clipboard_set_primary(const String &p_text) {
	_selection_set(1, p_text);
}

String DisplayServerX11::clipboard_get_primary() const {
	return _selection_get(1);
}

bool DisplayServerX11::clipboard_has() const {
	return _selection_has_target(0, "UTF8_STRING") || _selection_has_target(0, "STRING");
}

bool DisplayServerX11::clipboard_has_image() const {
	return _selection_has_target(0, "image/png");
}

Ref<Image> DisplayServerX11::clipboard_get_image() const {
	MutexLock lock(mutex);
	if (XGetSelectionOwner(x11->display, x11->CLIPBOARD) == 0) {
		return Ref<Image>();
	}
	bool ok = false;
	const Vector<uint8_t> data = _selection_read(x11->CLIPBOARD, x11->IMAGE_PNG, ok);
	if (!ok || data.is_empty()) {
		return Ref<Image>();
	}
	Ref<Image> image;
	image.instantiate();
	if (image->load_png_from_buffer(data) != OK) {
		return Ref<Image>();
	}
	return image;
}

// XDND: the target side.

void DisplayServerX11::_handle_client_message(WindowID p_window, void *p_event) {
	XClientMessageEvent &msg = ((XEvent *)p_event)->xclient;
	Display *display = x11->display;
	WindowData &wd = windows[p_window];
	if (msg.message_type == x11->WM_PROTOCOLS) {
		if (Atom(msg.data.l[0]) == x11->WM_DELETE_WINDOW) {
			send_window_event(p_window, WINDOW_EVENT_CLOSE_REQUEST);
		} else if (Atom(msg.data.l[0]) == x11->_NET_WM_PING) {
			XEvent reply = *(XEvent *)p_event;
			reply.xclient.window = x11->root;
			XSendEvent(display, x11->root, False, SubstructureNotifyMask | SubstructureRedirectMask, &reply);
		}
		return;
	}
	X11Connection::Drop &drop = x11->drop;
	auto send_to_source = [&](Atom p_type, long p_l1, long p_l2, long p_l3, long p_l4) {
		XEvent m = {};
		m.xclient.type = ClientMessage;
		m.xclient.display = display;
		m.xclient.window = drop.source;
		m.xclient.message_type = p_type;
		m.xclient.format = 32;
		m.xclient.data.l[0] = long(wd.x11_window);
		m.xclient.data.l[1] = p_l1;
		m.xclient.data.l[2] = p_l2;
		m.xclient.data.l[3] = p_l3;
		m.xclient.data.l[4] = p_l4;
		XSendEvent(display, drop.source, False, NoEventMask, &m);
		XFlush(display);
	};
	if (msg.message_type == x11->XdndEnter) {
		drop = X11Connection::Drop();
		drop.source = ::Window(msg.data.l[0]);
		drop.version = int(((unsigned long)msg.data.l[1]) >> 24);
		drop.target = p_window;
		if (msg.data.l[1] & 1) {
			// More than three types: the list is a property of the source.
			Atom type = 0;
			int format = 0;
			unsigned long count = 0;
			unsigned long after = 0;
			unsigned char *data = nullptr;
			if (XGetWindowProperty(display, drop.source, x11->XdndTypeList, 0, 1024, False, XA_ATOM, &type, &format, &count, &after, &data) == Success && data && format == 32) {
				for (unsigned long i = 0; i < count; i++) {
					drop.has_uri_list |= Atom(((long *)data)[i]) == x11->TEXT_URI_LIST;
				}
			}
			if (data) {
				XFree(data);
			}
		} else {
			for (int i = 2; i < 5; i++) {
				drop.has_uri_list |= Atom(msg.data.l[i]) == x11->TEXT_URI_LIST;
			}
		}
	} else if (msg.message_type == x11->XdndPosition) {
		if (drop.source != ::Window(msg.data.l[0])) {
			return;
		}
		const bool accept = drop.has_uri_list && wd.drop_files_callback.is_valid();
		send_to_source(x11->XdndStatus, accept ? 1 : 0, 0, 0, accept ? long(x11->XdndActionCopy) : 0);
	} else if (msg.message_type == x11->XdndLeave) {
		drop = X11Connection::Drop();
	} else if (msg.message_type == x11->XdndDrop) {
		if (drop.source != ::Window(msg.data.l[0])) {
			return;
		}
		if (!drop.has_uri_list || !wd.drop_files_callback.is_valid()) {
			send_to_source(x11->XdndFinished, 0, 0, 0, 0);
			drop = X11Connection::Drop();
			return;
		}
		const Time time = drop.version >= 1 ? Time(msg.data.l[2]) : CurrentTime;
		XConvertSelection(display, x11->XdndSelection, x11->TEXT_URI_LIST, x11->XdndSelection, wd.x11_window, time);
		XFlush(display);
	}
}

void DisplayServerX11::_handle_xdnd_selection(WindowID p_window, void *p_event) {
	const XSelectionEvent &sel = ((XEvent *)p_event)->xselection;
	X11Connection::Drop &drop = x11->drop;
	WindowData &wd = windows[p_window];
	bool accepted = false;
	if (sel.property != 0) {
		Atom type = 0;
		bool ok = false;
		const Vector<uint8_t> data = _read_property(x11, wd.x11_window, sel.property, type, ok);
		if (ok) {
			const Vector<String> list = parse_uri_list(data.ptr(), data.size(), MAX_DROP_PATHS);
			PackedStringArray files;
			for (const String &s : list) {
				files.push_back(s);
			}
			if (wd.drop_files_callback.is_valid()) {
				const Variant v = files;
				const Variant *args[1] = { &v };
				Variant ret;
				Callable::CallError ce;
				wd.drop_files_callback.callp(args, 1, ret, ce);
				if (ce.error != Callable::CallError::CALL_OK) {
					ERR_PRINT(vformat("Failed to execute drop files callback: %s.", Variant::get_callable_error_text(wd.drop_files_callback, args, 1, ce)));
				} else {
					accepted = true;
				}
			}
		}
	}
	if (drop.source) {
		XEvent m = {};
		m.xclient.type = ClientMessage;
		m.xclient.display = x11->display;
		m.xclient.window = drop.source;
		m.xclient.message_type = x11->XdndFinished;
		m.xclient.format = 32;
		m.xclient.data.l[0] = long(wd.x11_window);
		m.xclient.data.l[1] = accepted ? 1 : 0;
		m.xclient.data.l[2] = accepted ? long(x11->XdndActionCopy) : 0;
		XSendEvent(x11->display, drop.source, False, NoEventMask, &m);
		XFlush(x11->display);
	}
	drop = X11Connection::Drop();
}
