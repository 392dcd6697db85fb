#include "platform/linuxbsd/x11/display_server_x11.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/input/input.h"
#include "core/input/input_map.h"
#include "core/object/callable_method_pointer.h"
#include "core/object/class_db.h"
#include "core/os/thread.h"
#include "platform/linuxbsd/x11/gl_manager_egl_x11.h"
#include "platform/linuxbsd/x11/vulkan_surface_x11.h"
#include "servers/display/native_menu.h"
#include "tests/core/error_capture.h"

#include "tests/platform/x11/x11_test_server.h"

#include "platform/linuxbsd/x11/x11_connection.h"

#include <X11/keysym.h>
#include <vulkan/vulkan.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class X11Recorder : public Object {
	GDCLASS(X11Recorder, Object)

public:
	Vector<Ref<InputEvent>> events;
	Vector<int> window_events;
	Vector<Rect2i> rects;
	Vector<PackedStringArray> drops;
	void input(const Ref<InputEvent> &p_event) { events.push_back(p_event); }
	void window_event(int p_event) { window_events.push_back(p_event); }
	void rect(const Rect2i &p_rect) { rects.push_back(p_rect); }
	void drop(const PackedStringArray &p_files) { drops.push_back(p_files); }
};

XvfbServer *server = nullptr;

class X11DisplayServerTest : public ::testing::Test {
protected:
	Engine *engine = nullptr;
	ProjectSettings *settings = nullptr;
	InputMap *map = nullptr;
	Input *input = nullptr;
	DisplayServerX11 *ds = nullptr;
	Display *peer = nullptr;
	X11Recorder recorder;
	XTestFunctions xtest;

	static void SetUpTestSuite() { server = xvfb_start_for_suite(); }
	static void TearDownTestSuite() { xvfb_stop_for_suite(server); }

	void SetUp() override {
		ASSERT_NE(server, nullptr) << "Xvfb did not start";
		// The event pass runs on the main thread only.
		Thread::make_main_thread();
		ClassDB::register_abstract_class<DisplayServer>();
		ClassDB::register_class<NativeMenu>();
		ClassDB::register_class<X11Recorder>();
		if (!Engine::get_singleton()) {
			engine = memnew(Engine);
		}
		if (!ProjectSettings::get_singleton()) {
			settings = memnew(ProjectSettings);
		}
		map = memnew(InputMap);
		input = memnew(Input);
		peer = XOpenDisplay(server->display_name.c_str());
		ASSERT_NE(peer, nullptr);
		ASSERT_TRUE(xtest.load());
	}

	void TearDown() override {
		if (ds) {
			memdelete(ds);
		}
		if (peer) {
			XCloseDisplay(peer);
		}
		memdelete(input);
		memdelete(map);
		if (settings) {
			memdelete(settings);
		}
		if (engine) {
			memdelete(engine);
		}
	}

	Error make(const String &p_driver = "dummy", const Vector2i &p_position = Vector2i(100, 50), const Vector2i &p_size = Vector2i(320, 240), uint32_t p_flags = 0) {
		Error err = FAILED;
		DisplayServer *created = DisplayServerX11::create_func(p_driver, DisplayServer::WINDOW_MODE_WINDOWED, DisplayServer::VSYNC_ENABLED, p_flags, &p_position, p_size, DisplayServer::SCREEN_PRIMARY, DisplayServer::CONTEXT_ENGINE, 0, err);
		ds = Object::cast_to<DisplayServerX11>(created);
		if (ds && err == OK) {
			ds->window_set_input_event_callback(callable_mp(&recorder, &X11Recorder::input));
			ds->window_set_window_event_callback(callable_mp(&recorder, &X11Recorder::window_event));
			ds->window_set_rect_changed_callback(callable_mp(&recorder, &X11Recorder::rect));
		}
		return err;
	}

	Window xwin(DisplayServer::WindowID p_id = DisplayServer::MAIN_WINDOW_ID) const { return Window(ds->get_x11_window(p_id)); }

	// Lets the server and the engine settle.
	void pump(int p_rounds = 5) {
		for (int i = 0; i < p_rounds; i++) {
			XSync(peer, False);
			XSync((Display *)ds->get_x11_display(), False);
			ds->process_events();
			std::this_thread::sleep_for(std::chrono::milliseconds(5));
		}
	}

	void show_main() {
		ds->show_window(DisplayServer::MAIN_WINDOW_ID);
		pump();
		XSetInputFocus(peer, xwin(), RevertToPointerRoot, CurrentTime);
		pump();
	}

	XWindowAttributes attributes(Window p_window) {
		XWindowAttributes a = {};
		XGetWindowAttributes(peer, p_window, &a);
		return a;
	}

	bool has_state(Window p_window, const char *p_state) {
		const Atom atom = XInternAtom(peer, p_state, False);
		for (long a : x11_read_longs(peer, p_window, "_NET_WM_STATE")) {
			if (Atom(a) == atom) {
				return true;
			}
		}
		return false;
	}

	template <class T>
	Vector<Ref<T>> recorded() const {
		Vector<Ref<T>> out;
		for (const Ref<InputEvent> &e : recorder.events) {
			Ref<T> t = e;
			if (t.is_valid()) {
				out.push_back(t);
			}
		}
		return out;
	}

	void key(KeySym p_sym, bool p_pressed) {
		xtest.key(peer, XKeysymToKeycode(peer, p_sym), p_pressed, CurrentTime);
		XSync(peer, False);
	}
};

} // namespace

TEST_F(X11DisplayServerTest, MainWindowIsCreatedWhereAsked) {
	ASSERT_EQ(make(), OK);
	EXPECT_EQ(ds->get_name(), "X11");
	ASSERT_EQ(ds->get_window_list().size(), 1);
	EXPECT_EQ(ds->get_window_list()[0], DisplayServer::MAIN_WINDOW_ID);
	show_main();
	const XWindowAttributes a = attributes(xwin());
	EXPECT_EQ(a.map_state, IsViewable);
	EXPECT_EQ(a.width, 320);
	EXPECT_EQ(a.height, 240);
	Window child;
	int x = 0;
	int y = 0;
	XTranslateCoordinates(peer, xwin(), DefaultRootWindow(peer), 0, 0, &x, &y, &child);
	EXPECT_EQ(Point2i(x, y), Point2i(100, 50));
	EXPECT_EQ(ds->window_get_position(), Point2i(100, 50));
	EXPECT_EQ(ds->window_get_size(), Size2i(320, 240));
	EXPECT_TRUE(ds->window_is_focused());
	EXPECT_TRUE(ds->window_can_draw());
	// The close button asks; the engine decides.
	const std::vector<long> protocols = x11_read_longs(peer, xwin(), "WM_PROTOCOLS");
	EXPECT_NE(std::find(protocols.begin(), protocols.end(), long(XInternAtom(peer, "WM_DELETE_WINDOW", False))), protocols.end());
	EXPECT_EQ(x11_read_longs(peer, xwin(), "XdndAware"), std::vector<long>{ 5 });
}

TEST_F(X11DisplayServerTest, MovesAndResizesReachTheServer) {
	ASSERT_EQ(make(), OK);
	show_main();
	recorder.rects.clear();
	ds->window_set_position(Point2i(200, 120));
	ds->window_set_size(Size2i(400, 300));
	pump();
	const XWindowAttributes a = attributes(xwin());
	EXPECT_EQ(Size2i(a.width, a.height), Size2i(400, 300));
	Window child;
	int x = 0;
	int y = 0;
	XTranslateCoordinates(peer, xwin(), DefaultRootWindow(peer), 0, 0, &x, &y, &child);
	EXPECT_EQ(Point2i(x, y), Point2i(200, 120));
	ASSERT_FALSE(recorder.rects.is_empty());
	EXPECT_EQ(recorder.rects[recorder.rects.size() - 1], Rect2i(200, 120, 400, 300));

	// Limits go to the size hints; a minimum above the maximum is refused.
	ds->window_set_max_size(Size2i(500, 400));
	{
		QuietErrors quiet;
		ErrorCapture capture;
		ds->window_set_min_size(Size2i(600, 100));
		EXPECT_TRUE(capture.has_report("Minimum window size can't be larger than maximum window size!"));
	}
	EXPECT_EQ(ds->window_get_min_size(), Size2i());
	XSync((Display *)ds->get_x11_display(), False);
	XSizeHints hints = {};
	long supplied = 0;
	XGetWMNormalHints(peer, xwin(), &hints, &supplied);
	EXPECT_TRUE(hints.flags & PMaxSize);
	EXPECT_EQ(Size2i(hints.max_width, hints.max_height), Size2i(500, 400));

	// Sizes out of range are clamped, never handed to the server as is.
	{
		QuietErrors quiet;
		ds->window_set_max_size(Size2i());
		ds->window_set_size(Size2i(-5, 100000));
	}
	pump();
	EXPECT_EQ(ds->window_get_size(), Size2i(1, DisplayServerX11::MAX_WINDOW_SIZE));
}

TEST_F(X11DisplayServerTest, FlagsBecomeHints) {
	ASSERT_EQ(make(), OK);
	const DisplayServer::WindowID sub = ds->create_sub_window(DisplayServer::WINDOW_MODE_WINDOWED, DisplayServer::VSYNC_ENABLED, 0, Rect2i(10, 10, 100, 80));
	ASSERT_EQ(sub, 1);
	ds->window_set_flag(DisplayServer::WINDOW_FLAG_BORDERLESS, true, sub);
	ds->window_set_flag(DisplayServer::WINDOW_FLAG_ALWAYS_ON_TOP, true, sub);
	ds->window_set_flag(DisplayServer::WINDOW_FLAG_RESIZE_DISABLED, true, sub);
	ds->window_set_flag(DisplayServer::WINDOW_FLAG_NO_FOCUS, true, sub);
	ds->window_set_title(String::utf8("Fenêtre ✓"), sub);
	XSync((Display *)ds->get_x11_display(), False);

	const std::vector<long> motif = x11_read_longs(peer, xwin(sub), "_MOTIF_WM_HINTS");
	ASSERT_EQ(motif.size(), 5u);
	EXPECT_EQ(motif[2], 0); // No decorations.
	EXPECT_TRUE(has_state(xwin(sub), "_NET_WM_STATE_ABOVE"));
	XSizeHints hints = {};
	long supplied = 0;
	XGetWMNormalHints(peer, xwin(sub), &hints, &supplied);
	EXPECT_EQ(Size2i(hints.min_width, hints.min_height), Size2i(100, 80));
	EXPECT_EQ(Size2i(hints.max_width, hints.max_height), Size2i(100, 80));
	XWMHints *wm = XGetWMHints(peer, xwin(sub));
	ASSERT_NE(wm, nullptr);
	EXPECT_FALSE(wm->input);
	XFree(wm);
	const std::vector<unsigned char> name = x11_read_property(peer, xwin(sub), "_NET_WM_NAME");
	EXPECT_EQ(std::string(name.begin(), name.end()), "Fenêtre ✓");
	EXPECT_TRUE(ds->window_get_flag(DisplayServer::WINDOW_FLAG_BORDERLESS, sub));
	EXPECT_FALSE(ds->window_get_flag(DisplayServer::WINDOW_FLAG_SHARP_CORNERS, sub));

	// Transients and popups.
	const DisplayServer::WindowID popup = ds->create_sub_window(DisplayServer::WINDOW_MODE_WINDOWED, DisplayServer::VSYNC_ENABLED, 1u << DisplayServer::WINDOW_FLAG_POPUP, Rect2i(20, 20, 50, 50), false, DisplayServer::MAIN_WINDOW_ID);
	ASSERT_EQ(popup, 2);
	EXPECT_TRUE(attributes(xwin(popup)).override_redirect);
	Window parent = 0;
	EXPECT_TRUE(XGetTransientForHint(peer, xwin(popup), &parent));
	EXPECT_EQ(parent, xwin());
	{
		QuietErrors quiet;
		ErrorCapture capture;
		ds->window_set_flag(DisplayServer::WINDOW_FLAG_POPUP, true, DisplayServer::MAIN_WINDOW_ID);
		EXPECT_TRUE(capture.has_report("Main window can't be popup."));
		ds->delete_sub_window(DisplayServer::MAIN_WINDOW_ID);
		EXPECT_TRUE(capture.has_report("Main window can't be deleted"));
	}
	ds->show_window(popup);
	EXPECT_EQ(ds->window_get_active_popup(), popup);
	ds->delete_sub_window(popup);
	EXPECT_EQ(ds->window_get_active_popup(), DisplayServer::INVALID_WINDOW_ID);
	EXPECT_EQ(ds->get_window_list().size(), 2);
	EXPECT_EQ(ds->create_sub_window(DisplayServer::WINDOW_MODE_WINDOWED, DisplayServer::VSYNC_ENABLED, 0, Rect2i(0, 0, 10, 10)), 3);
}

TEST_F(X11DisplayServerTest, ModesWithoutAWindowManager) {
	ASSERT_EQ(make(), OK);
	show_main();
	ds->window_set_mode(DisplayServer::WINDOW_MODE_MAXIMIZED);
	pump();
	EXPECT_EQ(ds->window_get_mode(), DisplayServer::WINDOW_MODE_MAXIMIZED);
	const Rect2i usable = ds->screen_get_usable_rect(0);
	EXPECT_EQ(Size2i(attributes(xwin()).width, attributes(xwin()).height), usable.size);
	ds->window_set_mode(DisplayServer::WINDOW_MODE_WINDOWED);
	pump();
	EXPECT_EQ(Size2i(attributes(xwin()).width, attributes(xwin()).height), Size2i(320, 240));
	EXPECT_EQ(ds->window_get_position(), Point2i(100, 50));

	ds->window_set_mode(DisplayServer::WINDOW_MODE_FULLSCREEN);
	pump();
	EXPECT_EQ(ds->window_get_mode(), DisplayServer::WINDOW_MODE_FULLSCREEN);
	EXPECT_EQ(Size2i(attributes(xwin()).width, attributes(xwin()).height), Size2i(1280, 720));
	// Borderless is not applied while fullscreen.
	ds->window_set_flag(DisplayServer::WINDOW_FLAG_BORDERLESS, true);
	EXPECT_FALSE(ds->window_get_flag(DisplayServer::WINDOW_FLAG_BORDERLESS));
	ds->window_set_mode(DisplayServer::WINDOW_MODE_EXCLUSIVE_FULLSCREEN);
	EXPECT_EQ(ds->window_get_mode(), DisplayServer::WINDOW_MODE_EXCLUSIVE_FULLSCREEN);
	EXPECT_EQ(x11_read_longs(peer, xwin(), "_NET_WM_BYPASS_COMPOSITOR"), std::vector<long>{ 1 });
	ds->window_set_mode(DisplayServer::WINDOW_MODE_WINDOWED);
	pump();
	EXPECT_EQ(Size2i(attributes(xwin()).width, attributes(xwin()).height), Size2i(320, 240));
}

TEST_F(X11DisplayServerTest, ScreensComeFromTheServer) {
	ASSERT_EQ(make(), OK);
	EXPECT_EQ(ds->get_screen_count(), 1);
	EXPECT_EQ(ds->screen_get_position(0), Point2i());
	EXPECT_EQ(ds->screen_get_size(0), Size2i(1280, 720));
	EXPECT_EQ(ds->screen_get_scale(0), 1.0f);
	EXPECT_GT(ds->screen_get_dpi(0), 0);
	QuietErrors quiet;
	// Xvfb's one mode may not name a rate; then the fallback answers.
	const float rate = ds->screen_get_refresh_rate(0);
	EXPECT_TRUE(rate > 0 || rate == -1.0f) << rate;
	ErrorCapture capture;
	EXPECT_EQ(ds->screen_get_size(3), Size2i());
	EXPECT_FALSE(capture.empty());
}

TEST_F(X11DisplayServerTest, KeysArriveWithCodesModifiersAndText) {
	ASSERT_EQ(make(), OK);
	show_main();
	recorder.events.clear();
	key(XK_a, true);
	key(XK_a, false);
	key(XK_Shift_L, true);
	key(XK_b, true);
	key(XK_b, false);
	key(XK_Shift_L, false);
	key(XK_Left, true);
	key(XK_Left, false);
	pump();
	const Vector<Ref<InputEventKey>> keys = recorded<InputEventKey>();
	ASSERT_EQ(keys.size(), 8);
	EXPECT_TRUE(keys[0]->is_pressed());
	EXPECT_EQ(keys[0]->get_keycode(), Key::A);
	EXPECT_EQ(keys[0]->get_physical_keycode(), Key::A);
	EXPECT_EQ(keys[0]->get_key_label(), Key::A);
	EXPECT_EQ(keys[0]->get_unicode(), U'a');
	EXPECT_EQ(keys[0]->get_window_id(), DisplayServer::MAIN_WINDOW_ID);
	EXPECT_FALSE(keys[1]->is_pressed());
	// The modifier's own press does not list itself; its location is left.
	EXPECT_EQ(keys[2]->get_keycode(), Key::SHIFT);
	EXPECT_FALSE(keys[2]->is_shift_pressed());
	EXPECT_EQ(keys[2]->get_location(), KeyLocation::LEFT);
	EXPECT_EQ(keys[3]->get_keycode(), Key::B);
	EXPECT_TRUE(keys[3]->is_shift_pressed());
	EXPECT_EQ(keys[3]->get_unicode(), U'B');
	EXPECT_EQ(keys[6]->get_keycode(), Key::LEFT);
	EXPECT_EQ(keys[6]->get_unicode(), 0u);
	EXPECT_TRUE(input->is_key_pressed(Key::LEFT) == false);
}

TEST_F(X11DisplayServerTest, PointerEventsArriveInWindowPixels) {
	ASSERT_EQ(make(), OK);
	show_main();
	recorder.events.clear();
	xtest.motion(peer, 0, 100 + 10, 50 + 20, CurrentTime);
	xtest.button(peer, 1, True, CurrentTime);
	xtest.button(peer, 1, False, CurrentTime);
	xtest.button(peer, 4, True, CurrentTime);
	xtest.button(peer, 4, False, CurrentTime);
	pump();
	const Vector<Ref<InputEventMouseMotion>> motions = recorded<InputEventMouseMotion>();
	ASSERT_FALSE(motions.is_empty());
	EXPECT_EQ(motions[motions.size() - 1]->get_position(), Vector2(10, 20));
	const Vector<Ref<InputEventMouseButton>> buttons = recorded<InputEventMouseButton>();
	ASSERT_EQ(buttons.size(), 4);
	EXPECT_EQ(buttons[0]->get_button_index(), MouseButton::LEFT);
	EXPECT_TRUE(buttons[0]->is_pressed());
	EXPECT_EQ(buttons[0]->get_position(), Vector2(10, 20));
	EXPECT_TRUE(buttons[0]->get_button_mask().has_flag(MouseButtonMask::LEFT));
	EXPECT_FALSE(buttons[1]->is_pressed());
	EXPECT_EQ(buttons[2]->get_button_index(), MouseButton::WHEEL_UP);
	EXPECT_EQ(ds->mouse_get_position(), Point2i(110, 70));
	EXPECT_TRUE(recorder.window_events.has(DisplayServer::WINDOW_EVENT_MOUSE_ENTER));

	// Warping moves the server's pointer, in window pixels.
	ds->warp_mouse(Point2i(5, 6));
	pump();
	EXPECT_EQ(ds->mouse_get_position(), Point2i(105, 56));

	// Captured: the pointer is grabbed, so another client cannot grab it.
	ds->mouse_set_mode(DisplayServer::MOUSE_MODE_CAPTURED);
	pump();
	EXPECT_EQ(ds->mouse_get_mode(), DisplayServer::MOUSE_MODE_CAPTURED);
	EXPECT_EQ(XGrabPointer(peer, DefaultRootWindow(peer), False, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime), AlreadyGrabbed);
	ds->mouse_set_mode(DisplayServer::MOUSE_MODE_VISIBLE);
	pump();
	EXPECT_EQ(XGrabPointer(peer, DefaultRootWindow(peer), False, 0, GrabModeAsync, GrabModeAsync, None, None, CurrentTime), GrabSuccess);
	XUngrabPointer(peer, CurrentTime);
}

TEST_F(X11DisplayServerTest, ClipboardRoundTripsWithAnotherClient) {
	ASSERT_EQ(make(), OK);
	Display *engine_display = (Display *)ds->get_x11_display();
	// The engine offers a large text: the peer reads it in pieces.
	String big;
	for (int i = 0; i < 300000; i++) {
		big += String::utf8("é");
	}
	big += "end";
	ds->clipboard_set(big);
	XSync(engine_display, False);
	const Atom clipboard = XInternAtom(peer, "CLIPBOARD", False);
	const Atom utf8 = XInternAtom(peer, "UTF8_STRING", False);
	const Atom prop = XInternAtom(peer, "PEER_DATA", False);
	const Atom incr = XInternAtom(peer, "INCR", False);
	Window w = XCreateSimpleWindow(peer, DefaultRootWindow(peer), 0, 0, 1, 1, 0, 0, 0);
	XSelectInput(peer, w, PropertyChangeMask);
	XConvertSelection(peer, clipboard, utf8, prop, w, CurrentTime);
	XFlush(peer);
	std::string received;
	bool done = false;
	bool incremental = false;
	for (int i = 0; i < 2000 && !done; i++) {
		ds->process_events();
		while (XPending(peer)) {
			XEvent ev;
			XNextEvent(peer, &ev);
			Atom type = 0;
			if (ev.type == SelectionNotify) {
				ASSERT_EQ(ev.xselection.property, prop);
				const std::vector<unsigned char> data = x11_read_property(peer, w, "PEER_DATA", &type);
				XDeleteProperty(peer, w, prop);
				if (type == incr) {
					incremental = true;
				} else {
					received.assign(data.begin(), data.end());
					done = true;
				}
			} else if (ev.type == PropertyNotify && incremental && ev.xproperty.atom == prop && ev.xproperty.state == PropertyNewValue) {
				const std::vector<unsigned char> data = x11_read_property(peer, w, "PEER_DATA", &type);
				XDeleteProperty(peer, w, prop);
				if (data.empty()) {
					done = true;
				} else {
					received.append(data.begin(), data.end());
				}
			}
		}
		XFlush(peer);
		std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	EXPECT_TRUE(incremental);
	ASSERT_TRUE(done);
	EXPECT_EQ(received, std::string(big.utf8().get_data()));

	// Another client owns the clipboard with bytes that are not UTF-8: each
	// byte becomes one character. It answers from its own thread.
	Display *owner = XOpenDisplay(server->display_name.c_str());
	ASSERT_NE(owner, nullptr);
	Window ow = XCreateSimpleWindow(owner, DefaultRootWindow(owner), 0, 0, 1, 1, 0, 0, 0);
	XSetSelectionOwner(owner, XInternAtom(owner, "CLIPBOARD", False), ow, CurrentTime);
	XSync(owner, False);
	std::atomic<bool> stop(false);
	std::thread answer([&]() {
		const char bad[] = "caf\xe9 \xff";
		while (!stop) {
			while (XPending(owner)) {
				XEvent ev;
				XNextEvent(owner, &ev);
				if (ev.type != SelectionRequest) {
					continue;
				}
				XSelectionRequestEvent req = ev.xselectionrequest;
				XChangeProperty(owner, req.requestor, req.property, XInternAtom(owner, "UTF8_STRING", False), 8, PropModeReplace, (const unsigned char *)bad, 6);
				XEvent reply = {};
				reply.xselection.type = SelectionNotify;
				reply.xselection.requestor = req.requestor;
				reply.xselection.selection = req.selection;
				reply.xselection.target = req.target;
				reply.xselection.property = req.property;
				reply.xselection.time = req.time;
				XSendEvent(owner, req.requestor, False, 0, &reply);
				XFlush(owner);
			}
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
		}
	});
	const String text = ds->clipboard_get();
	stop = true;
	answer.join();
	XCloseDisplay(owner);
	EXPECT_EQ(text.length(), 6);
	EXPECT_EQ(text[3], char32_t(0xe9));
	EXPECT_EQ(text[5], char32_t(0xff));
}

TEST_F(X11DisplayServerTest, FilesDropFromAnXdndSource) {
	ASSERT_EQ(make(), OK);
	show_main();
	ds->window_set_drop_files_callback(callable_mp(&recorder, &X11Recorder::drop));
	Window source = XCreateSimpleWindow(peer, DefaultRootWindow(peer), 0, 0, 1, 1, 0, 0, 0);
	const Atom selection = XInternAtom(peer, "XdndSelection", False);
	const Atom uri_list = XInternAtom(peer, "text/uri-list", False);
	XSetSelectionOwner(peer, selection, source, CurrentTime);
	auto send = [&](const char *p_type, long p_l1, long p_l2, long p_l3, long p_l4) {
		XEvent m = {};
		m.xclient.type = ClientMessage;
		m.xclient.window = xwin();
		m.xclient.message_type = XInternAtom(peer, p_type, False);
		m.xclient.format = 32;
		m.xclient.data.l[0] = long(source);
		m.xclient.data.l[1] = p_l1;
		m.xclient.data.l[2] = p_l2;
		m.xclient.data.l[3] = p_l3;
		m.xclient.data.l[4] = p_l4;
		XSendEvent(peer, xwin(), False, NoEventMask, &m);
		XFlush(peer);
	};
	std::string list = "# a comment\r\nfile:///tmp/one%20file.txt\r\nfile://host/tmp/caf%C3%A9\r\nhttp://example.com/x\r\n";
	for (int i = 0; i < 10000; i++) {
		list += "file:///tmp/many/" + std::to_string(i) + "\r\n";
	}
	send("XdndEnter", 5l << 24, long(uri_list), 0, 0);
	send("XdndPosition", 0, (110l << 16) | 60, CurrentTime, long(XInternAtom(peer, "XdndActionCopy", False)));
	bool accepted = false;
	bool finished = false;
	for (int i = 0; i < 500 && !finished; i++) {
		ds->process_events();
		while (XPending(peer)) {
			XEvent ev;
			XNextEvent(peer, &ev);
			if (ev.type == ClientMessage && ev.xclient.message_type == XInternAtom(peer, "XdndStatus", False)) {
				accepted = ev.xclient.data.l[1] & 1;
				send("XdndDrop", 0, CurrentTime, 0, 0);
			} else if (ev.type == ClientMessage && ev.xclient.message_type == XInternAtom(peer, "XdndFinished", False)) {
				finished = true;
				EXPECT_EQ(ev.xclient.data.l[1] & 1, 1);
			} else if (ev.type == SelectionRequest) {
				const XSelectionRequestEvent req = ev.xselectionrequest;
				XChangeProperty(peer, req.requestor, req.property, uri_list, 8, PropModeReplace, (const unsigned char *)list.data(), int(list.size()));
				XEvent reply = {};
				reply.xselection.type = SelectionNotify;
				reply.xselection.requestor = req.requestor;
				reply.xselection.selection = req.selection;
				reply.xselection.target = req.target;
				reply.xselection.property = req.property;
				reply.xselection.time = req.time;
				XSendEvent(peer, req.requestor, False, 0, &reply);
				XFlush(peer);
			}
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(2));
	}
	EXPECT_TRUE(accepted);
	EXPECT_TRUE(finished);
	ASSERT_EQ(recorder.drops.size(), 1);
	const PackedStringArray &files = recorder.drops[0];
	ASSERT_EQ(files.size(), 10002);
	EXPECT_EQ(files[0], "/tmp/one file.txt");
	EXPECT_EQ(files[1], String::utf8("/tmp/café"));
	EXPECT_EQ(files[10001], "/tmp/many/9999");
}

TEST_F(X11DisplayServerTest, OpenGLWindowsGetAnEGLSurface) {
	ASSERT_EQ(make("opengl3"), OK);
	EXPECT_EQ(ds->get_rendering_driver(), "opengl3");
	ASSERT_NE(ds->get_gl_manager(), nullptr);
	EXPECT_TRUE(ds->get_gl_manager()->has_surface(DisplayServer::MAIN_WINDOW_ID));
	EXPECT_NE(ds->window_get_native_handle(DisplayServer::EGL_DISPLAY), 0);
	EXPECT_NE(ds->window_get_native_handle(DisplayServer::OPENGL_CONTEXT), 0);
	const DisplayServer::WindowID sub = ds->create_sub_window(DisplayServer::WINDOW_MODE_WINDOWED, DisplayServer::VSYNC_DISABLED, 0, Rect2i(0, 0, 64, 64));
	EXPECT_TRUE(ds->get_gl_manager()->has_surface(sub));
	ds->delete_sub_window(sub);
	EXPECT_FALSE(ds->get_gl_manager()->has_surface(sub));
}

TEST_F(X11DisplayServerTest, VulkanWindowsGetAnXlibSurface) {
	ASSERT_EQ(make(), OK);
	const char *extensions[] = { "VK_KHR_surface", VulkanSurfaceX11::get_platform_surface_extension() };
	VkInstanceCreateInfo info = {};
	info.sType = VK_STRUCTURE_TYPE_INSTANCE_CREATE_INFO;
	info.enabledExtensionCount = 2;
	info.ppEnabledExtensionNames = extensions;
	VkInstance instance = VK_NULL_HANDLE;
	ASSERT_EQ(vkCreateInstance(&info, nullptr, &instance), VK_SUCCESS);
	uint64_t surface = 0;
	EXPECT_EQ(VulkanSurfaceX11::create_surface(instance, ds->get_x11_display(), ds->get_x11_window(0), nullptr, surface), OK);
	EXPECT_NE(surface, 0u);
	VulkanSurfaceX11::destroy_surface(instance, surface, nullptr);
	vkDestroyInstance(instance, nullptr);
}

TEST_F(X11DisplayServerTest, AFailedVulkanDeviceFallsBackOrFailsCleanly) {
	ProjectSettings::get_singleton()->set_setting("rendering/rendering_device/fallback_to_opengl3", true);
	ASSERT_EQ(make("vulkan"), OK);
	EXPECT_EQ(ds->get_rendering_driver(), "opengl3");
	EXPECT_EQ(OS::get_singleton()->get_current_rendering_method(), "gl_compatibility");
	memdelete(ds);
	ds = nullptr;

	ProjectSettings::get_singleton()->set_setting("rendering/rendering_device/fallback_to_opengl3", false);
	QuietErrors quiet;
	ErrorCapture capture;
	EXPECT_EQ(make("vulkan"), ERR_CANT_CREATE);
	EXPECT_TRUE(capture.has_report("Could not initialize vulkan"));
	ProjectSettings::get_singleton()->set_setting("rendering/rendering_device/fallback_to_opengl3", true);
}

TEST_F(X11DisplayServerTest, ALostConnectionEndsTheProgramWithAMessage) {
	ASSERT_EQ(make(), OK);
	const pid_t child = fork();
	if (child == 0) {
		// A connection of the child's own, which the server then drops; the
		// next request finds it closed.
		Error err = FAILED;
		const Vector2i pos(0, 0);
		DisplayServerX11 *own = Object::cast_to<DisplayServerX11>(DisplayServerX11::create_func("dummy", DisplayServer::WINDOW_MODE_WINDOWED, DisplayServer::VSYNC_ENABLED, 0, &pos, Vector2i(64, 64), DisplayServer::SCREEN_PRIMARY, DisplayServer::CONTEXT_ENGINE, 0, err));
		if (!own || err != OK) {
			_exit(2);
		}
		Display *killer = XOpenDisplay(server->display_name.c_str());
		XKillClient(killer, Window(own->get_x11_window(0)));
		XSync(killer, False);
		for (int i = 0; i < 100; i++) {
			own->process_events();
			XSync((Display *)own->get_x11_display(), False);
		}
		_exit(0);
	}
	int status = 0;
	waitpid(child, &status, 0);
	ASSERT_TRUE(WIFEXITED(status));
	EXPECT_EQ(WEXITSTATUS(status), 1);
}

TEST_F(X11DisplayServerTest, InputMethodCompositionReachesTheEngine) {
	ASSERT_EQ(make(), OK);
	show_main();
	ds->window_set_ime_active(true);
	recorder.events.clear();
	const XPointer main_window = XPointer(intptr_t(DisplayServer::MAIN_WINDOW_ID));

	// The input method draws its composition piece by piece, in wide
	// characters or in the locale's bytes.
	wchar_t wide[] = { 0x304b, 0x306a, 0 };
	XIMText text = {};
	text.length = 2;
	text.encoding_is_wchar = True;
	text.string.wide_char = wide;
	XIMPreeditDrawCallbackStruct draw = {};
	draw.caret = 2;
	draw.text = &text;
	X11Im::preedit_draw(nullptr, main_window, XPointer(&draw));
	EXPECT_EQ(ds->ime_get_text(), String::utf8("かな"));
	EXPECT_EQ(ds->ime_get_selection(), Point2i(2, 0));
	char bytes[] = "\xe3\x82\xab"; // カ
	text.length = 1;
	text.encoding_is_wchar = False;
	text.string.multi_byte = bytes;
	draw.chg_first = 0;
	draw.chg_length = 1;
	draw.caret = 1;
	X11Im::preedit_draw(nullptr, main_window, XPointer(&draw));
	EXPECT_EQ(ds->ime_get_text(), String::utf8("カな"));
	EXPECT_EQ(ds->ime_get_selection(), Point2i(1, 0));
	XIMPreeditCaretCallbackStruct caret = {};
	caret.direction = XIMAbsolutePosition;
	caret.position = 40;
	X11Im::preedit_caret(nullptr, main_window, XPointer(&caret));
	EXPECT_EQ(ds->ime_get_selection(), Point2i(2, 0));

	// Keys typed while composing belong to the input method.
	key(XK_a, true);
	key(XK_a, false);
	pump();
	EXPECT_TRUE(recorded<InputEventKey>().is_empty());

	// Committed text arrives as characters without keys; the release of the
	// key that ended the composition is swallowed, the next key is not.
	key(XK_b, true);
	pump();
	ds->ime_commit_text(DisplayServer::MAIN_WINDOW_ID, String::utf8("漢字"));
	EXPECT_TRUE(ds->ime_get_text().is_empty());
	EXPECT_EQ(ds->ime_get_selection(), Point2i());
	key(XK_b, false);
	key(XK_c, true);
	key(XK_c, false);
	pump();
	const Vector<Ref<InputEventKey>> keys = recorded<InputEventKey>();
	ASSERT_EQ(keys.size(), 4);
	EXPECT_EQ(keys[0]->get_keycode(), Key::NONE);
	EXPECT_EQ(keys[0]->get_unicode(), char32_t(0x6f22));
	EXPECT_EQ(keys[1]->get_unicode(), char32_t(0x5b57));
	EXPECT_EQ(keys[2]->get_keycode(), Key::C);
	EXPECT_TRUE(keys[2]->is_pressed());
	EXPECT_EQ(keys[2]->get_unicode(), U'c');
	EXPECT_EQ(keys[3]->get_keycode(), Key::C);
	EXPECT_FALSE(keys[3]->is_pressed());

	// Control characters alone are dropped; with a tab or a new line they pass.
	struct Case {
		const char *text;
		int events;
	} cases[] = { { "\x1b", 0 }, { "a\tb", 3 }, { "\x1b\n", 2 } };
	for (const Case &c : cases) {
		recorder.events.clear();
		ds->ime_commit_text(DisplayServer::MAIN_WINDOW_ID, c.text);
		pump(1);
		EXPECT_EQ(recorded<InputEventKey>().size(), c.events) << c.text;
	}

	// The end of a composition, from the input method or from the engine,
	// reports empty text.
	X11Im::preedit_draw(nullptr, main_window, XPointer(&draw));
	EXPECT_FALSE(ds->ime_get_text().is_empty());
	X11Im::preedit_done(nullptr, main_window, nullptr);
	EXPECT_TRUE(ds->ime_get_text().is_empty());
	X11Im::preedit_draw(nullptr, main_window, XPointer(&draw));
	ds->window_set_ime_active(false);
	EXPECT_TRUE(ds->ime_get_text().is_empty());
	EXPECT_TRUE(ds->ime_get_marked_text(DisplayServer::MAIN_WINDOW_ID).is_empty());
	// A window without an active input method keeps the composition to itself.
	X11Im::preedit_draw(nullptr, main_window, XPointer(&draw));
	EXPECT_TRUE(ds->ime_get_text().is_empty());
}

TEST_F(X11DisplayServerTest, OwnTitleBarButtonsWhenTheContentExtendsUnderTheTitle) {
	ASSERT_EQ(make(), OK);
	show_main();
	EXPECT_TRUE(ds->has_feature(DisplayServer::FEATURE_EXTEND_TO_TITLE));
	EXPECT_EQ(ds->window_get_safe_title_margins(), Vector3i());
	// Without buttons of its own the title bar keeps room for four buttons.
	EXPECT_EQ(ds->window_get_title_size(""), Size2i(80, 14));
	EXPECT_GE(ds->window_get_title_size("A long window title").x, ds->window_get_title_size("T").x);
	recorder.window_events.clear();
	ds->window_set_flag(DisplayServer::WINDOW_FLAG_EXTEND_TO_TITLE, true);
	XSync((Display *)ds->get_x11_display(), False);
	EXPECT_TRUE(ds->window_get_flag(DisplayServer::WINDOW_FLAG_EXTEND_TO_TITLE));
	EXPECT_TRUE(recorder.window_events.has(DisplayServer::WINDOW_EVENT_TITLEBAR_CHANGE));
	EXPECT_EQ(x11_read_longs(peer, xwin(), "_MOTIF_WM_HINTS")[2], 0); // The engine draws the title bar.

	// The group's first button is centred at the offset (14, 14): the group
	// starts at (7, 7) and holds three 14-pixel buttons 20 pixels apart.
	const Window buttons = Window(ds->get_window_buttons_window(DisplayServer::MAIN_WINDOW_ID));
	ASSERT_NE(buttons, 0u);
	auto geometry = [&]() {
		const XWindowAttributes a = attributes(buttons);
		return Rect2i(a.x, a.y, a.width, a.height);
	};
	Window root = 0;
	Window parent = 0;
	Window *children = nullptr;
	unsigned int count = 0;
	ASSERT_TRUE(XQueryTree(peer, buttons, &root, &parent, &children, &count));
	if (children) {
		XFree(children);
	}
	EXPECT_EQ(parent, xwin());
	EXPECT_EQ(geometry(), Rect2i(7, 7, 54, 14));
	EXPECT_EQ(ds->window_get_safe_title_margins(), Vector3i(61, 0, 21));
	EXPECT_EQ(ds->window_get_title_size(""), Size2i(61, 21));

	// Offsets below 12 are raised to 12.
	ds->window_set_window_buttons_offset(Vector2i(5, 30));
	XSync((Display *)ds->get_x11_display(), False);
	EXPECT_EQ(geometry(), Rect2i(5, 23, 54, 14));
	EXPECT_EQ(ds->window_get_safe_title_margins(), Vector3i(59, 0, 37));

	// The close button asks; the window stays.
	recorder.window_events.clear();
	xtest.motion(peer, 0, 100 + 5 + 7, 50 + 23 + 7, CurrentTime);
	xtest.button(peer, 1, True, CurrentTime);
	xtest.button(peer, 1, False, CurrentTime);
	pump();
	EXPECT_TRUE(recorder.window_events.has(DisplayServer::WINDOW_EVENT_CLOSE_REQUEST));
	EXPECT_EQ(attributes(xwin()).map_state, IsViewable);
	// The zoom button maximizes.
	xtest.motion(peer, 0, 100 + 5 + 40 + 7, 50 + 23 + 7, CurrentTime);
	xtest.button(peer, 1, True, CurrentTime);
	xtest.button(peer, 1, False, CurrentTime);
	pump();
	EXPECT_EQ(ds->window_get_mode(), DisplayServer::WINDOW_MODE_MAXIMIZED);
	ds->window_set_mode(DisplayServer::WINDOW_MODE_WINDOWED);

	// Full screen has no buttons of the window's own; they come back after.
	ds->window_set_mode(DisplayServer::WINDOW_MODE_FULLSCREEN);
	EXPECT_EQ(ds->window_get_title_size("Title"), Size2i());
	EXPECT_EQ(ds->get_window_buttons_window(DisplayServer::MAIN_WINDOW_ID), 0u);
	EXPECT_EQ(ds->window_get_safe_title_margins(), Vector3i());
	ds->window_set_mode(DisplayServer::WINDOW_MODE_WINDOWED);
	EXPECT_NE(ds->get_window_buttons_window(DisplayServer::MAIN_WINDOW_ID), 0u);
	EXPECT_EQ(ds->window_get_safe_title_margins(), Vector3i(59, 0, 37));

	ds->window_set_flag(DisplayServer::WINDOW_FLAG_EXTEND_TO_TITLE, false);
	EXPECT_EQ(ds->get_window_buttons_window(DisplayServer::MAIN_WINDOW_ID), 0u);
	EXPECT_EQ(ds->window_get_safe_title_margins(), Vector3i());
	XSync((Display *)ds->get_x11_display(), False);
	EXPECT_EQ(x11_read_longs(peer, xwin(), "_MOTIF_WM_HINTS")[2], 1);
}

TEST_F(X11DisplayServerTest, DragsAndResizesGoToTheWindowManager) {
	ASSERT_EQ(make(), OK);
	show_main();
	// The peer plays the window manager.
	XSelectInput(peer, DefaultRootWindow(peer), SubstructureRedirectMask);
	XSync(peer, False);
	auto next_move_resize = [&]() {
		const Atom type = XInternAtom(peer, "_NET_WM_MOVERESIZE", False);
		XSync((Display *)ds->get_x11_display(), False);
		XSync(peer, False);
		while (XPending(peer)) {
			XEvent ev;
			XNextEvent(peer, &ev);
			if (ev.type == ClientMessage && ev.xclient.message_type == type) {
				EXPECT_EQ(ev.xclient.window, xwin());
				return ev.xclient.data.l[2];
			}
		}
		return -1l;
	};
	ds->window_start_drag();
	EXPECT_EQ(next_move_resize(), 8);
	struct Case {
		DisplayServer::WindowResizeEdge edge;
		long direction;
	} cases[] = {
		{ DisplayServer::WINDOW_EDGE_TOP_LEFT, 0 },
		{ DisplayServer::WINDOW_EDGE_RIGHT, 3 },
		{ DisplayServer::WINDOW_EDGE_BOTTOM_RIGHT, 4 },
		{ DisplayServer::WINDOW_EDGE_LEFT, 7 },
	};
	for (const Case &c : cases) {
		ds->window_start_resize(c.edge);
		EXPECT_EQ(next_move_resize(), c.direction) << int(c.edge);
	}
	XSelectInput(peer, DefaultRootWindow(peer), NoEventMask);
	XSync(peer, False);
}
