#include "core/input/input.h"
#include "core/os/main_loop.h"
#include "core/os/os.h"
#include "core/os/thread.h"
#include "core/math/geometry_2d.h"
#include "platform/linuxbsd/x11/key_mapping_x11.h"

#include "platform/linuxbsd/x11/x11_connection.h"

// Event pass, keys and pointer.

namespace {

// X modifier bits of the engine's modifiers.
constexpr uint32_t STATE_SHIFT = ShiftMask;
constexpr uint32_t STATE_CTRL = ControlMask;
constexpr uint32_t STATE_ALT = Mod1Mask;
constexpr uint32_t STATE_META = Mod4Mask;

uint32_t _modifier_bit_of_key(Key p_key) {
	switch (p_key) {
		case Key::SHIFT:
			return STATE_SHIFT;
		case Key::CTRL:
			return STATE_CTRL;
		case Key::ALT:
			return STATE_ALT;
		case Key::META:
			return STATE_META;
		default:
			return 0;
	}
}

MouseButton _translate_button(int p_x11_button) {
	switch (p_x11_button) {
		case 1:
			return MouseButton::LEFT;
		case 2:
			return MouseButton::MIDDLE;
		case 3:
			return MouseButton::RIGHT;
		case 4:
			return MouseButton::WHEEL_UP;
		case 5:
			return MouseButton::WHEEL_DOWN;
		case 6:
			return MouseButton::WHEEL_LEFT;
		case 7:
			return MouseButton::WHEEL_RIGHT;
		case 8:
			return MouseButton::MB_XBUTTON1;
		case 9:
			return MouseButton::MB_XBUTTON2;
		default:
			return MouseButton::NONE;
	}
}

// The key symbol the current layout puts on a key without modifiers.
uint32_t _level0_keysym(X11Connection *p_x11, uint32_t p_keycode) {
	if (p_x11->keymap && p_x11->xkb_state_) {
		const xkb_layout_index_t layout = xkb_state_key_get_layout(p_x11->xkb_state_, p_keycode);
		const xkb_keysym_t *syms = nullptr;
		const int n = xkb_keymap_key_get_syms_by_level(p_x11->keymap, p_keycode, layout == XKB_LAYOUT_INVALID ? 0 : layout, 0, &syms);
		if (n > 0) {
			return syms[0];
		}
		return 0;
	}
	return XkbKeycodeToKeysym(p_x11->display, KeyCode(p_keycode), 0, 0);
}

} // namespace

void DisplayServerX11::get_key_modifier_state(uint32_t p_x11_state, Ref<InputEventWithModifiers> p_event) {
	p_event->set_shift_pressed(p_x11_state & STATE_SHIFT);
	p_event->set_ctrl_pressed(p_x11_state & STATE_CTRL);
	p_event->set_alt_pressed(p_x11_state & STATE_ALT);
	p_event->set_meta_pressed(p_x11_state & STATE_META);
}

void DisplayServerX11::push_to_key_event_buffer(const KeyEvent &p_event) {
	if (key_event_count >= int(key_event_buffer.size())) {
		key_event_buffer.resize(key_event_count + 1);
	}
	key_event_buffer[key_event_count++] = p_event;
}

void DisplayServerX11::pop_last_key_event() {
	if (key_event_count > 0 && key_event_buffer[key_event_count - 1].raw) {
		key_event_count--;
	}
}

void DisplayServerX11::_push_input(const Ref<InputEvent> &p_event) {
	if (Input *input = Input::get_singleton()) {
		input->parse_input_event(p_event);
	}
}

void DisplayServerX11::_process_key_events() {
	for (int i = 0; i < key_event_count; i++) {
		const KeyEvent &ke = key_event_buffer[i];
		auto make = [&]() {
			Ref<InputEventKey> k;
			k.instantiate();
			k->set_window_id(ke.window_id);
			get_key_modifier_state(ke.state, k);
			k->set_pressed(ke.pressed);
			k->set_echo(ke.echo);
			return k;
		};
		if (ke.raw) {
			Ref<InputEventKey> k = make();
			k->set_keycode(ke.keycode);
			k->set_physical_keycode(ke.physical_keycode);
			k->set_key_label(ke.key_label);
			k->set_unicode(ke.unicode);
			k->set_location(ke.location);
			_push_input(k);
			continue;
		}
		// A text record at the start or after another text record stands
		// alone; a key record after text carries no text of its own.
		if (ke.keycode == Key::NONE && (i == 0 || key_event_buffer[i - 1].keycode == Key::NONE)) {
			Ref<InputEventKey> k = make();
			k->set_keycode(Key::NONE);
			k->set_physical_keycode(Key::NONE);
			k->set_key_label(Key::NONE);
			k->set_unicode(ke.unicode);
			_push_input(k);
		}
		if (ke.keycode != Key::NONE) {
			Ref<InputEventKey> k = make();
			k->set_keycode(ke.keycode);
			k->set_physical_keycode(ke.physical_keycode);
			k->set_key_label(ke.key_label);
			k->set_location(ke.location);
			if (i + 1 < key_event_count && key_event_buffer[i + 1].keycode == Key::NONE) {
				k->set_unicode(key_event_buffer[i + 1].unicode);
			}
			_push_input(k);
		}
	}
	key_event_count = 0;
}

void DisplayServerX11::_dispatch_input_events(const Ref<InputEvent> &p_event) {
	if (DisplayServerX11 *ds = Object::cast_to<DisplayServerX11>(DisplayServer::get_singleton())) {
		ds->_dispatch_input_event(p_event);
	}
}

void DisplayServerX11::_dispatch_input_event(const Ref<InputEvent> &p_event) {
	if (in_dispatch_input_event) {
		return;
	}
	in_dispatch_input_event = true;
	const Ref<InputEventKey> key = p_event;
	const Ref<InputEventFromWindow> from_window = p_event;
	if (!popup_list.is_empty() && key.is_valid()) {
		const WindowData *wd = windows.getptr(popup_list.back()->get());
		if (wd && wd->input_event_callback.is_valid()) {
			const Callable cb = wd->input_event_callback;
			cb.call(p_event);
		}
	} else if (from_window.is_valid() && from_window->get_window_id() != INVALID_WINDOW_ID) {
		const WindowData *wd = windows.getptr(from_window->get_window_id());
		if (wd && wd->input_event_callback.is_valid()) {
			const Callable cb = wd->input_event_callback;
			cb.call(p_event);
		}
	} else {
		LocalVector<Callable> callbacks;
		for (const KeyValue<WindowID, WindowData> &kv : windows) {
			if (kv.value.input_event_callback.is_valid()) {
				callbacks.push_back(kv.value.input_event_callback);
			}
		}
		for (const Callable &cb : callbacks) {
			cb.call(p_event);
		}
	}
	in_dispatch_input_event = false;
}

void DisplayServerX11::send_window_event(WindowID p_window, WindowEvent p_event) {
	MutexLock lock(mutex);
	const WindowData *wd = windows.getptr(p_window);
	if (wd && wd->event_callback.is_valid()) {
		const Callable cb = wd->event_callback;
		cb.call(int(p_event));
	}
}

void DisplayServerX11::mouse_enter_window(WindowID p_window) {
	if (window_mouseover_id == p_window) {
		return;
	}
	if (windows.has(window_mouseover_id)) {
		send_window_event(window_mouseover_id, WINDOW_EVENT_MOUSE_EXIT);
	}
	window_mouseover_id = p_window;
	if (windows.has(p_window)) {
		send_window_event(p_window, WINDOW_EVENT_MOUSE_ENTER);
	}
}

void DisplayServerX11::mouse_exit_window(WindowID p_window) {
	if (window_mouseover_id == p_window && windows.has(p_window)) {
		send_window_event(p_window, WINDOW_EVENT_MOUSE_EXIT);
	}
	window_mouseover_id = INVALID_WINDOW_ID;
}

void DisplayServerX11::release_pressed_events() {
	MutexLock lock(mutex);
	if (Input *input = Input::get_singleton()) {
		input->release_pressed_events();
	}
}

void DisplayServerX11::update_im_text(const Point2i &p_selection, const String &p_text) {
	ime_selection = p_selection;
	ime_text = p_text;
	if (MainLoop *ml = OS::get_singleton()->get_main_loop()) {
		ml->notification(MainLoop::NOTIFICATION_OS_IME_UPDATE);
	}
}

String DisplayServerX11::apply_preedit_change(const String &p_text, int p_first, int p_length, const String &p_insert) {
	const int first = CLAMP(p_first, 0, p_text.length());
	const int length = CLAMP(p_length, 0, p_text.length() - first);
	return p_text.substr(0, first) + p_insert + p_text.substr(first + length);
}

void DisplayServerX11::ime_composition_update(WindowID p_window, const String &p_text, const Point2i &p_selection) {
	WindowData *wd = windows.getptr(p_window);
	if (!wd) {
		return;
	}
	wd->ime_marked_text = p_text;
	if (p_text.is_empty()) {
		ime_composition_end(p_window);
		return;
	}
	if (wd->ime_active) {
		wd->ime_in_progress = true;
		pop_last_key_event();
		update_im_text(p_selection, p_text);
	}
}

void DisplayServerX11::ime_composition_end(WindowID p_window) {
	WindowData *wd = windows.getptr(p_window);
	if (!wd) {
		return;
	}
	if (wd->ime_in_progress) {
		wd->ime_suppress_next_keyup = true;
	}
	wd->ime_in_progress = false;
	wd->ime_marked_text = String();
	if (wd->ime_active) {
		update_im_text(Point2i(), String());
	}
}

void DisplayServerX11::ime_commit_text(WindowID p_window, const String &p_text) {
	WindowData *wd = windows.getptr(p_window);
	if (!wd) {
		return;
	}
	// Control characters alone are what an input method makes of keys such
	// as Escape or the arrows: they are dropped. Text with a tab or a new
	// line passes.
	bool control = false;
	bool space = false;
	for (int i = 0; i < p_text.length(); i++) {
		const char32_t c = p_text[i];
		control |= is_control(c);
		space |= is_whitespace(c);
	}
	if (!(control && !space)) {
		for (int i = 0; i < p_text.length(); i++) {
			KeyEvent te;
			te.window_id = p_window;
			te.pressed = true;
			te.unicode = fix_unicode(p_text[i]);
			push_to_key_event_buffer(te);
		}
	}
	ime_composition_end(p_window);
}

String DisplayServerX11::ime_get_marked_text(WindowID p_window) const {
	const WindowData *wd = windows.getptr(p_window);
	return wd ? wd->ime_marked_text : String();
}

// The input method's pre-edit callbacks. The window id travels as the
// callbacks' client data.

namespace X11Im {

static DisplayServerX11 *_server() {
	return Object::cast_to<DisplayServerX11>(DisplayServer::get_singleton());
}

static String _text_of(const XIMText *p_text) {
	if (!p_text || p_text->length == 0) {
		return String();
	}
	if (p_text->encoding_is_wchar) {
		if (!p_text->string.wide_char) {
			return String();
		}
		String out;
		for (int i = 0; i < int(p_text->length); i++) {
			out += char32_t(p_text->string.wide_char[i]);
		}
		return out;
	}
	if (!p_text->string.multi_byte) {
		return String();
	}
	const char *bytes = p_text->string.multi_byte;
	return DisplayServerX11::decode_text((const uint8_t *)bytes, int(strnlen(bytes, 64 * 1024)));
}

int preedit_start(XIC p_xic, XPointer p_client_data, XPointer p_call_data) {
	return -1; // No limit on the length of the composition.
}

void preedit_done(XIC p_xic, XPointer p_client_data, XPointer p_call_data) {
	if (DisplayServerX11 *ds = _server()) {
		ds->ime_composition_end(DisplayServer::WindowID(intptr_t(p_client_data)));
	}
}

void preedit_draw(XIC p_xic, XPointer p_client_data, XPointer p_call_data) {
	DisplayServerX11 *ds = _server();
	const XIMPreeditDrawCallbackStruct *draw = (const XIMPreeditDrawCallbackStruct *)p_call_data;
	if (!ds || !draw) {
		return;
	}
	const DisplayServer::WindowID window = DisplayServer::WindowID(intptr_t(p_client_data));
	const String text = DisplayServerX11::apply_preedit_change(ds->ime_get_marked_text(window), draw->chg_first, draw->chg_length, _text_of(draw->text));
	ds->ime_composition_update(window, text, Point2i(CLAMP(draw->caret, 0, text.length()), 0));
}

void preedit_caret(XIC p_xic, XPointer p_client_data, XPointer p_call_data) {
	DisplayServerX11 *ds = _server();
	XIMPreeditCaretCallbackStruct *caret = (XIMPreeditCaretCallbackStruct *)p_call_data;
	if (!ds || !caret) {
		return;
	}
	const DisplayServer::WindowID window = DisplayServer::WindowID(intptr_t(p_client_data));
	const String text = ds->ime_get_marked_text(window);
	if (caret->direction == XIMAbsolutePosition && !text.is_empty()) {
		caret->position = CLAMP(caret->position, 0, text.length());
		ds->ime_composition_update(window, text, Point2i(caret->position, 0));
	}
}

} // namespace X11Im

// The pass.

void DisplayServerX11::process_events() {
	ERR_FAIL_COND(!Thread::is_main_thread());
	Display *display = x11->display;

	// A pointer motion is held back until the next event arrives: when that
	// is a motion of the same window and device, the held one only moved the
	// pointer on the way and is dropped. Pen motions carry pressure and tilt,
	// and captured motions are relative: those are all delivered.
	XEvent held;
	bool holding = false;
	auto deliver_held = [&]() {
		if (holding) {
			holding = false;
			_handle_xi_event(&held.xcookie);
			XFreeEventData(display, &held.xcookie);
		}
	};
	while (XPending(display)) {
		XEvent ev;
		XNextEvent(display, &ev);
		if (ev.type == GenericEvent && ev.xcookie.extension == x11->xi_opcode) {
			if (!XGetEventData(display, &ev.xcookie) || !ev.xcookie.data) {
				continue;
			}
			if (ev.xcookie.evtype == XI_Motion) {
				const XIDeviceEvent *next = (const XIDeviceEvent *)ev.xcookie.data;
				const bool mergeable = !x11->pen_devices.has(next->sourceid) && mouse_mode != MOUSE_MODE_CAPTURED;
				if (holding) {
					const XIDeviceEvent *prev = (const XIDeviceEvent *)held.xcookie.data;
					if (mergeable && prev->event == next->event && prev->sourceid == next->sourceid) {
						XFreeEventData(display, &held.xcookie);
						held = ev;
						continue;
					}
					deliver_held();
				}
				if (mergeable) {
					held = ev;
					holding = true;
					continue;
				}
			} else {
				deliver_held();
			}
			_handle_xi_event(&ev.xcookie);
			XFreeEventData(display, &ev.xcookie);
			continue;
		}
		if (XFilterEvent(&ev, None)) {
			continue;
		}
		deliver_held();
		_process_x11_event(&ev);
	}
	deliver_held();

	if (!drop_events) {
		_process_key_events();
		if (Input *input = Input::get_singleton()) {
			input->flush_buffered_events();
		}
	}
	XFlush(display);
}

void DisplayServerX11::force_process_and_drop_events() {
	ERR_FAIL_COND(!Thread::is_main_thread());
	drop_events = true;
	process_events();
	drop_events = false;
}

void DisplayServerX11::_process_x11_event(void *p_event) {
	XEvent &ev = *(XEvent *)p_event;
	Display *display = x11->display;

	if (x11->xkb_event_base && ev.type == x11->xkb_event_base) {
		const XkbEvent &xkb = (const XkbEvent &)ev;
		if (xkb.any.xkb_type == XkbStateNotify && x11->xkb_state_) {
			xkb_state_update_mask(x11->xkb_state_, xkb.state.base_mods, xkb.state.latched_mods, xkb.state.locked_mods, xkb.state.base_group, xkb.state.latched_group, xkb.state.locked_group);
		} else if ((xkb.any.xkb_type == XkbNewKeyboardNotify || xkb.any.xkb_type == XkbMapNotify) && x11->xkb_ctx) {
			xcb_connection_t *conn = XGetXCBConnection(display);
			xkb_keymap *keymap = xkb_x11_keymap_new_from_device(x11->xkb_ctx, conn, x11->xkb_device, XKB_KEYMAP_COMPILE_NO_FLAGS);
			if (keymap) {
				xkb_state *state = xkb_x11_state_new_from_device(keymap, conn, x11->xkb_device);
				if (state) {
					if (x11->xkb_state_) {
						xkb_state_unref(x11->xkb_state_);
					}
					if (x11->keymap) {
						xkb_keymap_unref(x11->keymap);
					}
					x11->keymap = keymap;
					x11->xkb_state_ = state;
				} else {
					xkb_keymap_unref(keymap);
				}
			}
		}
		return;
	}
	if (x11->has_xrandr && ev.type == x11->xrandr_event_base + RRScreenChangeNotify) {
		XRRUpdateConfiguration(&ev);
		return;
	}

	switch (ev.type) {
		case SelectionRequest:
			_handle_selection_request(&ev);
			return;
		case PropertyNotify:
			if (ev.xproperty.state == PropertyDelete) {
				// The requestor took a chunk of a large transfer.
				for (List<X11Connection::Outgoing>::Element *e = x11->outgoing.front(); e; e = e->next()) {
					X11Connection::Outgoing &o = e->get();
					if (o.requestor != ev.xproperty.window || o.property != ev.xproperty.atom) {
						continue;
					}
					const int chunk = MIN(x11_transfer_chunk_size(display), o.data.size() - o.offset);
					XChangeProperty(display, o.requestor, o.property, o.type, 8, PropModeReplace, o.data.ptr() + o.offset, chunk);
					o.offset += chunk;
					if (chunk == 0) {
						XSelectInput(display, o.requestor, NoEventMask);
						x11->outgoing.erase(e);
					}
					XFlush(display);
					break;
				}
			}
			break;
		default:
			break;
	}

	if (_handle_window_buttons_event(&ev)) {
		return;
	}
	const WindowID id = _window_from_x11(ev.xany.window);
	if (id == INVALID_WINDOW_ID) {
		return;
	}
	switch (ev.type) {
		case ConfigureNotify: {
			WindowData &wd = windows[id];
			Point2i pos(ev.xconfigure.x, ev.xconfigure.y);
			if (ev.xconfigure.send_event == False) {
				// Relative to a reparenting window manager's frame: ask for the
				// position on the root.
				::Window child = 0;
				int x = 0;
				int y = 0;
				if (XTranslateCoordinates(display, wd.x11_window, x11->root, 0, 0, &x, &y, &child)) {
					pos = Point2i(x, y);
				}
			}
			const Size2i size(ev.xconfigure.width, ev.xconfigure.height);
			if (pos != wd.position || size != wd.size) {
				wd.position = pos;
				wd.size = size;
				_window_changed(id, Rect2i(pos, size));
			}
		} break;
		case MapNotify:
			windows[id].mapped = true;
			windows[id].visible = true;
			if (mouse_mode == MOUSE_MODE_CAPTURED || mouse_mode == MOUSE_MODE_CONFINED || mouse_mode == MOUSE_MODE_CONFINED_HIDDEN) {
				const MouseMode mode = mouse_mode;
				mouse_mode = MOUSE_MODE_VISIBLE;
				base_mouse_mode = mouse_mode_override_enabled ? base_mouse_mode : mode;
				_mouse_update_mode();
			}
			break;
		case UnmapNotify:
			windows[id].visible = false;
			break;
		case VisibilityNotify:
			windows[id].visible = ev.xvisibility.state != VisibilityFullyObscured;
			break;
		case FocusIn: {
			if (ev.xfocus.mode == NotifyGrab || ev.xfocus.mode == NotifyUngrab) {
				break;
			}
			WindowData &wd = windows[id];
			wd.focused = true;
			last_focused_window = id;
			if (wd.xic) {
				XSetICFocus((XIC)wd.xic);
			}
			_draw_window_buttons(id);
			send_window_event(id, WINDOW_EVENT_FOCUS_IN);
		} break;
		case FocusOut: {
			if (ev.xfocus.mode == NotifyGrab || ev.xfocus.mode == NotifyUngrab) {
				break;
			}
			WindowData &wd = windows[id];
			wd.focused = false;
			if (wd.xic) {
				XUnsetICFocus((XIC)wd.xic);
			}
			_draw_window_buttons(id);
			release_pressed_events();
			send_window_event(id, WINDOW_EVENT_FOCUS_OUT);
		} break;
		case EnterNotify:
			if (ev.xcrossing.mode == NotifyNormal && mouse_mode != MOUSE_MODE_CAPTURED) {
				mouse_enter_window(id);
			}
			_apply_cursor(id);
			break;
		case LeaveNotify:
			if (ev.xcrossing.mode == NotifyNormal && mouse_mode != MOUSE_MODE_CAPTURED) {
				mouse_exit_window(id);
			}
			break;
		case KeyPress:
		case KeyRelease:
			_handle_key_event(id, &ev);
			break;
		case ClientMessage:
			_handle_client_message(id, &ev);
			break;
		case SelectionNotify:
			if (ev.xselection.selection == x11->XdndSelection) {
				_handle_xdnd_selection(id, &ev);
			}
			break;
		default:
			break;
	}
}

void DisplayServerX11::_handle_key_event(WindowID p_window, void *p_event) {
	XKeyEvent &xkey = ((XEvent *)p_event)->xkey;
	WindowData &wd = windows[p_window];
	const uint32_t code = xkey.keycode;
	const uint32_t sym0 = _level0_keysym(x11, code);
	const Key physical = KeyMappingX11::translate_key(code);
	const Key keycode = KeyMappingX11::remap_key(code, sym0, false);
	const Key label = KeyMappingX11::remap_key(code, sym0, true);
	const KeyLocation location = KeyMappingX11::translate_location(code);
	const bool pressed = xkey.type == KeyPress;

	// A modifier key does not list itself among its modifiers.
	uint32_t state = xkey.state & ~_modifier_bit_of_key(physical);

	// Repeats arrive as presses of a key that is held (detectable repeat).
	bool echo = false;
	if (pressed) {
		echo = held_keys.has(code);
		held_keys.insert(code);
	} else {
		held_keys.erase(code);
	}

	KeyEvent ke;
	ke.window_id = p_window;
	ke.state = state;
	ke.pressed = pressed;
	ke.echo = echo;
	ke.keycode = keycode;
	ke.physical_keycode = physical;
	ke.key_label = label;

	if (!pressed) {
		if (wd.ime_suppress_next_keyup) {
			wd.ime_suppress_next_keyup = false;
			return;
		}
		if (wd.ime_in_progress) {
			return;
		}
		ke.raw = true;
		ke.location = location;
		push_to_key_event_buffer(ke);
		return;
	}

	// The text the key types, through the input method when there is one.
	String text;
	if (wd.xic) {
		char buffer[64];
		KeySym keysym = 0;
		Status status = 0;
		int len = Xutf8LookupString((XIC)wd.xic, &xkey, buffer, sizeof(buffer) - 1, &keysym, &status);
		if (status == XBufferOverflow && len > 0 && len < 4096) {
			Vector<char> big;
			big.resize(len + 1);
			len = Xutf8LookupString((XIC)wd.xic, &xkey, big.ptrw(), len, &keysym, &status);
			if (status == XLookupChars || status == XLookupBoth) {
				text = String::utf8(big.ptr(), len);
			}
		} else if ((status == XLookupChars || status == XLookupBoth) && len > 0) {
			text = String::utf8(buffer, len);
		}
	} else if (x11->xkb_state_) {
		char buffer[64];
		const int len = xkb_state_key_get_utf8(x11->xkb_state_, code, buffer, sizeof(buffer));
		if (len > 0 && len < int(sizeof(buffer))) {
			text = String::utf8(buffer, len);
		}
	}

	if (code == 0) {
		// No key: the input method hands over the text it committed.
		ime_commit_text(p_window, text);
		return;
	}
	if (wd.ime_in_progress) {
		return;
	}
	if (!wd.ime_active && !text.is_empty() && keycode_has_unicode(label)) {
		ke.raw = true;
		for (int i = 0; i < text.length(); i++) {
			ke.unicode = fix_unicode(text[i]);
			push_to_key_event_buffer(ke);
		}
		return;
	}
	if (!wd.ime_active && text.is_empty() && keycode_has_unicode(label)) {
		ke.raw = true;
		push_to_key_event_buffer(ke);
		return;
	}
	ke.raw = false;
	ke.location = location;
	push_to_key_event_buffer(ke);
	if (wd.ime_active && !text.is_empty()) {
		// Committed text travels in records of its own.
		ime_commit_text(p_window, text);
	}
}

void DisplayServerX11::_handle_xi_event(void *p_cookie) {
	XGenericEventCookie *cookie = (XGenericEventCookie *)p_cookie;
	if (cookie->evtype != XI_ButtonPress && cookie->evtype != XI_ButtonRelease && cookie->evtype != XI_Motion) {
		return;
	}
	const XIDeviceEvent *ev = (const XIDeviceEvent *)cookie->data;
	const WindowID id = _window_from_x11(ev->event);
	if (id == INVALID_WINDOW_ID) {
		return;
	}
	WindowData &wd = windows[id];
	const uint32_t state = ev->mods.effective | (ev->mods.base & (ShiftMask | ControlMask | Mod1Mask | Mod4Mask));
	const Point2i pos(int(ev->event_x), int(ev->event_y));

	if (cookie->evtype == XI_Motion) {
		Point2i relative = pos - wd.mouse_pos;
		if (mouse_mode == MOUSE_MODE_CAPTURED) {
			// The pointer rests at the centre; every motion away from it is
			// relative motion, and the pointer goes back.
			if (pos == center) {
				return;
			}
			relative = pos - center;
			XWarpPointer(x11->display, None, wd.x11_window, 0, 0, 0, 0, center.x, center.y);
		}
		wd.mouse_pos = mouse_mode == MOUSE_MODE_CAPTURED ? center : pos;
		Ref<InputEventMouseMotion> mm;
		mm.instantiate();
		mm->set_window_id(id);
		get_key_modifier_state(state, mm);
		mm->set_button_mask(mouse_get_button_state());
		mm->set_position(Vector2(wd.mouse_pos));
		mm->set_global_position(Vector2(wd.mouse_pos));
		if (const X11Connection::PenValuators *pen = x11->pen_devices.getptr(ev->sourceid)) {
			const double *values = ev->valuators.values;
			int index = 0;
			double pressure = -1;
			Vector2 tilt;
			for (int bit = 0; bit < ev->valuators.mask_len * 8; bit++) {
				if (!XIMaskIsSet(ev->valuators.mask, bit)) {
					continue;
				}
				if (bit == pen->pressure) {
					pressure = values[index] / pen->pressure_max;
				} else if (bit == pen->tilt_x) {
					tilt.x = float(values[index] / pen->tilt_max);
				} else if (bit == pen->tilt_y) {
					tilt.y = float(values[index] / pen->tilt_max);
				}
				index++;
			}
			if (pressure >= 0) {
				mm->set_pressure(float(CLAMP(pressure, 0.0, 1.0)));
			}
			mm->set_tilt(tilt);
			mm->set_pen_inverted(pen->eraser);
		}
		mm->set_relative(Vector2(relative));
		mm->set_relative_screen_position(Vector2(relative));
		if (Input *input = Input::get_singleton()) {
			input->set_mouse_position(Vector2(wd.mouse_pos));
			mm->set_velocity(input->get_last_mouse_velocity());
			mm->set_screen_velocity(input->get_last_mouse_screen_velocity());
		}
		if (mouse_mode != MOUSE_MODE_CAPTURED) {
			mouse_enter_window(id);
		}
		_push_input(mm);
		return;
	}

	const bool pressed = cookie->evtype == XI_ButtonPress;
	const MouseButton button = _translate_button(ev->detail);
	if (button == MouseButton::NONE) {
		return;
	}
	if (pressed && mouse_process_popups(false)) {
		// The click that closes popups goes nowhere else.
		return;
	}
	const int64_t mask = int64_t(1) << (int64_t(button) - 1);
	if (pressed) {
		button_state |= mask;
	} else {
		button_state &= ~mask;
	}
	wd.mouse_pos = mouse_mode == MOUSE_MODE_CAPTURED ? center : pos;
	if (pressed && !wd.focused && !wd.no_focus && !wd.is_popup && wd.mapped) {
		// Without a window manager nobody else gives focus on click.
		XSetInputFocus(x11->display, wd.x11_window, RevertToPointerRoot, CurrentTime);
	}

	Ref<InputEventMouseButton> mb;
	mb.instantiate();
	mb->set_window_id(id);
	get_key_modifier_state(state, mb);
	mb->set_button_index(button);
	mb->set_pressed(pressed);
	mb->set_position(Vector2(wd.mouse_pos));
	mb->set_global_position(Vector2(wd.mouse_pos));
	mb->set_button_mask(mouse_get_button_state());
	mb->set_factor(1.0f);
	if (pressed && button == MouseButton::LEFT) {
		const uint64_t now = OS::get_singleton()->get_ticks_msec();
		if (now - wd.last_click_msec < 400 && (wd.last_click_pos - pos).length_squared() < 25) {
			mb->set_double_click(true);
			wd.last_click_msec = 0;
		} else {
			wd.last_click_msec = now;
			wd.last_click_pos = pos;
		}
	}
	if (Input *input = Input::get_singleton()) {
		input->set_mouse_position(Vector2(wd.mouse_pos));
	}
	_push_input(mb);
}

// Mouse modes.

void DisplayServerX11::mouse_set_mode(MouseMode p_mode) {
	ERR_FAIL_INDEX(p_mode, MouseMode::MOUSE_MODE_MAX);
	if (p_mode == base_mouse_mode) {
		return;
	}
	base_mouse_mode = p_mode;
	_mouse_update_mode();
}

void DisplayServerX11::mouse_set_mode_override(MouseMode p_mode) {
	ERR_FAIL_INDEX(p_mode, MouseMode::MOUSE_MODE_MAX);
	if (p_mode == mouse_mode_override) {
		return;
	}
	mouse_mode_override = p_mode;
	_mouse_update_mode();
}

void DisplayServerX11::mouse_set_mode_override_enabled(bool p_override_enabled) {
	if (p_override_enabled == mouse_mode_override_enabled) {
		return;
	}
	mouse_mode_override_enabled = p_override_enabled;
	_mouse_update_mode();
}

void DisplayServerX11::_mouse_update_mode() {
	MutexLock lock(mutex);
	const MouseMode wanted = mouse_mode_override_enabled ? mouse_mode_override : base_mouse_mode;
	if (wanted == mouse_mode) {
		return;
	}
	WindowID target = _get_focused_window_or_popup();
	if (!windows.has(target)) {
		target = MAIN_WINDOW_ID;
	}
	const bool show = wanted == MOUSE_MODE_VISIBLE || wanted == MOUSE_MODE_CONFINED;
	const bool was_shown = mouse_mode == MOUSE_MODE_VISIBLE || mouse_mode == MOUSE_MODE_CONFINED;
	if (show && !was_shown) {
		mouse_enter_window(get_window_at_screen_position(mouse_get_position()));
	}
	Display *display = x11->display;
	XUngrabPointer(display, CurrentTime);
	mouse_mode = wanted;
	const WindowData *wd = windows.getptr(target);
	if (wd && (wanted == MOUSE_MODE_CAPTURED || wanted == MOUSE_MODE_CONFINED || wanted == MOUSE_MODE_CONFINED_HIDDEN)) {
		const unsigned int event_mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
		const ::Cursor cursor = show ? (custom_cursors[cursor_shape] ? custom_cursors[cursor_shape] : cursors[cursor_shape]) : null_cursor;
		XGrabPointer(display, wd->x11_window, True, event_mask, GrabModeAsync, GrabModeAsync, wd->x11_window, cursor, CurrentTime);
		if (wanted == MOUSE_MODE_CAPTURED) {
			center = wd->size / 2;
			XWarpPointer(display, None, wd->x11_window, 0, 0, 0, 0, center.x, center.y);
			if (Input *input = Input::get_singleton()) {
				input->set_mouse_position(Vector2(center));
			}
		}
	}
	for (const KeyValue<WindowID, WindowData> &kv : windows) {
		_apply_cursor(kv.key);
	}
	XFlush(display);
}

void DisplayServerX11::warp_mouse(const Point2i &p_position) {
	MutexLock lock(mutex);
	if (mouse_mode == MOUSE_MODE_CAPTURED) {
		return;
	}
	WindowID target = _get_focused_window_or_popup();
	if (!windows.has(target)) {
		target = MAIN_WINDOW_ID;
	}
	const WindowData *wd = windows.getptr(target);
	ERR_FAIL_NULL(wd);
	XWarpPointer(x11->display, None, wd->x11_window, 0, 0, 0, 0, p_position.x, p_position.y);
	XFlush(x11->display);
}

Point2i DisplayServerX11::mouse_get_position() const {
	MutexLock lock(mutex);
	::Window root = 0;
	::Window child = 0;
	int root_x = 0;
	int root_y = 0;
	int win_x = 0;
	int win_y = 0;
	unsigned int mask = 0;
	if (XQueryPointer(x11->display, x11->root, &root, &child, &root_x, &root_y, &win_x, &win_y, &mask)) {
		return Point2i(root_x, root_y);
	}
	return Point2i();
}

BitField<MouseButtonMask> DisplayServerX11::mouse_get_button_state() const {
	return MouseButtonMask(button_state);
}

// Cursors.

void DisplayServerX11::_apply_cursor(WindowID p_window) {
	const WindowData *wd = windows.getptr(p_window);
	if (!wd) {
		return;
	}
	const bool shown = mouse_mode == MOUSE_MODE_VISIBLE || mouse_mode == MOUSE_MODE_CONFINED;
	::Cursor cursor = null_cursor;
	if (shown) {
		cursor = custom_cursors[cursor_shape] ? custom_cursors[cursor_shape] : cursors[cursor_shape];
	}
	XDefineCursor(x11->display, wd->x11_window, cursor);
}

void DisplayServerX11::cursor_update_shape() {
	MutexLock lock(mutex);
	for (const KeyValue<WindowID, WindowData> &kv : windows) {
		_apply_cursor(kv.key);
	}
	XFlush(x11->display);
}

void DisplayServerX11::cursor_set_shape(CursorShape p_shape) {
	MutexLock lock(mutex);
	ERR_FAIL_INDEX(p_shape, CURSOR_MAX);
	if (p_shape == cursor_shape) {
		return;
	}
	cursor_shape = p_shape;
	if (mouse_mode == MOUSE_MODE_VISIBLE || mouse_mode == MOUSE_MODE_CONFINED) {
		cursor_update_shape();
	}
}

void DisplayServerX11::cursor_set_custom_image(const Ref<Resource> &p_cursor, CursorShape p_shape, const Vector2 &p_hotspot) {
	MutexLock lock(mutex);
	ERR_FAIL_INDEX(p_shape, CURSOR_MAX);
	if (p_cursor.is_valid()) {
		if (const Vector<Variant> *source = custom_cursor_sources.getptr(p_shape)) {
			if ((*source)[0] == Variant(p_cursor) && (*source)[1] == Variant(p_hotspot)) {
				cursor_set_shape(p_shape);
				return;
			}
			custom_cursor_sources.erase(p_shape);
		}
		const Ref<Image> image = _get_cursor_image_from_resource(p_cursor, p_hotspot);
		ERR_FAIL_COND(image.is_null());
		const int w = image->get_width();
		const int h = image->get_height();
		XcursorImage *ximage = XcursorImageCreate(w, h);
		ERR_FAIL_NULL(ximage);
		ximage->xhot = CLAMP(int(p_hotspot.x), 0, w - 1);
		ximage->yhot = CLAMP(int(p_hotspot.y), 0, h - 1);
		ximage->delay = 0;
		for (int i = 0; i < w * h; i++) {
			const uint32_t argb = image->get_pixel(i % w, i / w).to_argb32();
			const uint32_t a = argb >> 24;
			const uint32_t r = ((argb >> 16) & 0xff) * a / 255;
			const uint32_t g = ((argb >> 8) & 0xff) * a / 255;
			const uint32_t b = (argb & 0xff) * a / 255;
			ximage->pixels[i] = (a << 24) | (r << 16) | (g << 8) | b;
		}
		const ::Cursor cursor = XcursorImageLoadCursor(x11->display, ximage);
		XcursorImageDestroy(ximage);
		if (custom_cursors[p_shape]) {
			XFreeCursor(x11->display, custom_cursors[p_shape]);
		}
		custom_cursors[p_shape] = cursor;
		Vector<Variant> source;
		source.push_back(p_cursor);
		source.push_back(p_hotspot);
		custom_cursor_sources.insert(p_shape, source);
		if (p_shape == cursor_shape && (mouse_mode == MOUSE_MODE_VISIBLE || mouse_mode == MOUSE_MODE_CONFINED)) {
			cursor_update_shape();
		}
		return;
	}
	if (custom_cursors[p_shape]) {
		XFreeCursor(x11->display, custom_cursors[p_shape]);
		custom_cursors[p_shape] = 0;
	}
	custom_cursor_sources.erase(p_shape);
	cursor_update_shape();
}

// Keyboard layouts: the groups of the keyboard's map.

Vector<String> DisplayServerX11::parse_layout_codes(const uint8_t *p_data, int p_size) {
	// rules, model, layout, variant, options: strings ending in zeros.
	int field = 0;
	int start = 0;
	for (int i = 0; i < p_size; i++) {
		if (p_data[i] != 0) {
			continue;
		}
		if (field == 2) {
			return decode_text(p_data + start, i - start).split(",");
		}
		field++;
		start = i + 1;
	}
	return Vector<String>();
}

static Vector<String> _layout_codes(X11Connection *p_x11) {
	Vector<String> codes;
	const Atom rules = p_x11->intern("_XKB_RULES_NAMES");
	Atom type = 0;
	int format = 0;
	unsigned long count = 0;
	unsigned long after = 0;
	unsigned char *data = nullptr;
	if (XGetWindowProperty(p_x11->display, p_x11->root, rules, 0, 1024, False, XA_STRING, &type, &format, &count, &after, &data) == Success && data && format == 8) {
		codes = DisplayServerX11::parse_layout_codes(data, int(count));
	}
	if (data) {
		XFree(data);
	}
	return codes;
}

int DisplayServerX11::keyboard_get_layout_count() const {
	return x11->keymap ? int(xkb_keymap_num_layouts(x11->keymap)) : 0;
}

int DisplayServerX11::keyboard_get_current_layout() const {
	if (!x11->xkb_state_) {
		return -1;
	}
	return int(xkb_state_serialize_layout(x11->xkb_state_, XKB_STATE_LAYOUT_EFFECTIVE));
}

void DisplayServerX11::keyboard_set_current_layout(int p_index) {
	ERR_FAIL_INDEX(p_index, keyboard_get_layout_count());
	XkbLockGroup(x11->display, XkbUseCoreKbd, p_index);
	XFlush(x11->display);
}

String DisplayServerX11::keyboard_get_layout_language(int p_index) const {
	ERR_FAIL_INDEX_V(p_index, keyboard_get_layout_count(), String());
	const Vector<String> codes = _layout_codes(x11);
	return p_index < codes.size() ? codes[p_index].strip_edges() : String();
}

String DisplayServerX11::keyboard_get_layout_name(int p_index) const {
	ERR_FAIL_INDEX_V(p_index, keyboard_get_layout_count(), String());
	const char *name = xkb_keymap_layout_get_name(x11->keymap, p_index);
	return name ? String::utf8(name) : String();
}

Key DisplayServerX11::keyboard_get_keycode_from_physical(Key p_keycode) const {
	if (p_keycode == Key::PAUSE || p_keycode == Key::NONE) {
		return p_keycode;
	}
	const Key modifiers = p_keycode & KeyModifierMask::MODIFIER_MASK;
	const uint32_t code = KeyMappingX11::unmap_key(p_keycode & KeyModifierMask::CODE_MASK);
	if (code == 0) {
		return p_keycode;
	}
	return KeyMappingX11::remap_key(code, _level0_keysym(x11, code), false) | modifiers;
}

Key DisplayServerX11::keyboard_get_label_from_physical(Key p_keycode) const {
	if (p_keycode == Key::PAUSE || p_keycode == Key::NONE) {
		return p_keycode;
	}
	const Key modifiers = p_keycode & KeyModifierMask::MODIFIER_MASK;
	const uint32_t code = KeyMappingX11::unmap_key(p_keycode & KeyModifierMask::CODE_MASK);
	if (code == 0) {
		return p_keycode;
	}
	return KeyMappingX11::remap_key(code, _level0_keysym(x11, code), true) | modifiers;
}
