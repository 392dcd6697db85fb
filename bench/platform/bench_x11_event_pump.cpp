// The X11 display server's event pump with 10,000 pointer motions queued for
// one frame, on a private Xvfb: the time of one process_events call.

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/input/input.h"
#include "core/input/input_map.h"
#include "core/object/callable_method_pointer.h"
#include "core/object/class_db.h"
#include "core/os/thread.h"
#include "core/register_core_types.h"
#include "platform/linuxbsd/os_linuxbsd.h"
#include "platform/linuxbsd/x11/display_server_x11.h"
#include "servers/display/native_menu.h"

#include "tests/platform/x11/x11_test_server.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {

constexpr int MOTIONS = 10000;

class MotionCounter : public Object {
	GDCLASS(MotionCounter, Object)

public:
	int64_t events = 0;
	void input(const Ref<InputEvent> &p_event) { events++; }
};

struct Setup {
	XvfbServer server;
	XTestFunctions xtest;
	Display *peer = nullptr;
	DisplayServerX11 *ds = nullptr;
	MotionCounter counter;
	bool ok = false;

	Setup() {
		Thread::make_main_thread();
		OS_LinuxBSD *os = new OS_LinuxBSD; // Lives as long as the process.
		os->initialize();
		register_core_types();
		ClassDB::register_abstract_class<DisplayServer>();
		ClassDB::register_class<NativeMenu>();
		ClassDB::register_class<MotionCounter>();
		memnew(Engine);
		memnew(ProjectSettings);
		memnew(InputMap);
		memnew(Input);
		if (!server.start() || !xtest.load()) {
			return;
		}
		peer = XOpenDisplay(server.display_name.c_str());
		if (!peer) {
			return;
		}
		Error err = FAILED;
		const Vector2i position(0, 0);
		ds = Object::cast_to<DisplayServerX11>(DisplayServerX11::create_func("dummy", DisplayServer::WINDOW_MODE_WINDOWED, DisplayServer::VSYNC_ENABLED, 0, &position, Vector2i(640, 480), DisplayServer::SCREEN_PRIMARY, DisplayServer::CONTEXT_ENGINE, 0, err));
		if (!ds || err != OK) {
			return;
		}
		ds->window_set_input_event_callback(callable_mp(&counter, &MotionCounter::input));
		ds->show_window(DisplayServer::MAIN_WINDOW_ID);
		for (int i = 0; i < 5; i++) {
			XSync(peer, False);
			ds->process_events();
			std::this_thread::sleep_for(std::chrono::milliseconds(5));
		}
		ok = true;
	}

	~Setup() {
		if (ds) {
			memdelete(ds);
		}
		if (peer) {
			XCloseDisplay(peer);
		}
		server.stop();
	}

	// Puts the motions in the engine's queue without handing them over.
	void queue_motions() {
		for (int i = 0; i < MOTIONS; i++) {
			xtest.motion(peer, 0, 100 + (i % 200), 100 + (i % 2), CurrentTime);
		}
		XSync(peer, False);
		Display *display = (Display *)ds->get_x11_display();
		XSync(display, False);
		while (XEventsQueued(display, QueuedAfterReading) < MOTIONS) {
			std::this_thread::sleep_for(std::chrono::microseconds(200));
		}
	}
};

Setup &setup() {
	static Setup s;
	return s;
}

void BM_X11PumpOfQueuedMotions(benchmark::State &state) {
	Setup &s = setup();
	if (!s.ok) {
		state.SkipWithError("Xvfb or the display server did not start");
		return;
	}
	int64_t delivered = 0;
	for (auto _ : state) {
		state.PauseTiming();
		s.queue_motions();
		s.counter.events = 0;
		state.ResumeTiming();
		s.ds->process_events();
		state.PauseTiming();
		delivered += s.counter.events;
		state.ResumeTiming();
	}
	state.counters["motions_per_frame"] = MOTIONS;
	state.counters["events_delivered_per_frame"] = benchmark::Counter(double(delivered) / double(state.iterations()));
}
BENCHMARK(BM_X11PumpOfQueuedMotions)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
