#include "core/config/engine.h"
#include "core/debugger/engine_debugger.h"
#include "core/object/class_db.h"
#include "core/debugger/remote_debugger.h"
#include "core/debugger/remote_debugger_peer.h"
#include "core/debugger/script_debugger.h"
#include "core/input/input.h"
#include "core/os/memory.h"
#include "core/os/os.h"
#include "core/os/thread.h"
#include "core/string/print_string.h"

#include "core/debugger/debugger_test_util.h"
#include "core/io/net_test_helpers.h"
#include "core/error_capture.h"
#include "core/report_probe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// An in-process peer: what the debugger sends is kept in `sent`, what the
// test queues in `incoming` is handed to the debugger.
class FakePeer : public RemoteDebuggerPeer {
public:
	List<Array> sent;
	List<Array> incoming;
	bool connected = true;
	int accept_limit = 1 << 30;

	bool is_peer_connected() override { return connected; }
	int get_max_message_size() const override { return 1 << 20; }
	bool has_message() override { return !incoming.is_empty(); }
	Error put_message(const Array &p_arr) override {
		if (sent.size() >= accept_limit) {
			return ERR_OUT_OF_MEMORY;
		}
		sent.push_back(p_arr);
		return OK;
	}
	Array get_message() override {
		Array a = incoming.front()->get();
		incoming.pop_front();
		return a;
	}
	void close() override {}
	// A break loop waits about 10 ms per poll: after some 10 s the peer
	// drops, so a loop that never ends fails the test instead of hanging it.
	void poll() override {
		if (++polls > 1000) {
			connected = false;
		}
	}
	int polls = 0;

	void queue(const String &p_name, const Array &p_data, uint64_t p_thread = 1) {
		Array a;
		a.push_back(p_name);
		a.push_back(p_thread);
		a.push_back(p_data);
		incoming.push_back(a);
	}
	// Messages of this name that were sent, oldest first.
	Vector<Array> named(const String &p_name) const {
		Vector<Array> out;
		for (const Array &a : sent) {
			if (String(a[0]) == p_name) {
				out.push_back(a[2]);
			}
		}
		return out;
	}
};

// Flushes and unpacks the one "output" message that must result.
bool flush_single_output_of(RemoteDebugger *p_rd, FakePeer *p_peer, PackedStringArray &r_texts, PackedInt32Array &r_types) {
	p_rd->flush_output();
	Vector<Array> out = p_peer->named("output");
	if (out.size() != 1) {
		return false;
	}
	r_texts = out[0][0];
	r_types = out[0][1];
	return r_texts.size() == r_types.size();
}

// Makes a debugger on the given peer the live one.
struct Install : EngineDebugger {
	static RemoteDebugger *remote(const Ref<RemoteDebuggerPeer> &p_peer) {
		RemoteDebugger *rd = memnew(RemoteDebugger(p_peer));
		singleton = rd;
		script_debugger = memnew(ScriptDebugger);
		return rd;
	}
};

class RemoteDebuggerTest : public testing::Test {
protected:
	QuietErrors quiet;
	Ref<FakePeer> peer;
	RemoteDebugger *rd = nullptr;
	bool stdout_was = true;
	bool stderr_was = true;
	bool made_main = false;

	void SetUp() override {
		// Messages for thread 1 are read by the main thread.
		if (!Thread::is_main_thread()) {
			Thread::make_main_thread();
			made_main = true;
		}
		stdout_was = OS::get_singleton()->is_stdout_enabled();
		stderr_was = OS::get_singleton()->is_stderr_enabled();
		OS::get_singleton()->set_stdout_enabled(false);
		OS::get_singleton()->set_stderr_enabled(false);
		peer.instantiate();
		rd = Install::remote(peer);
		// Start the rate window now.
		rd->flush_output();
		peer->sent.clear();
	}
	void TearDown() override {
		EngineDebugger::deinitialize();
		OS::get_singleton()->set_stdout_enabled(stdout_was);
		OS::get_singleton()->set_stderr_enabled(stderr_was);
		if (made_main) {
			Thread::release_main_thread();
		}
	}

	bool flush_single_output(PackedStringArray &r_texts, PackedInt32Array &r_types) {
		return flush_single_output_of(rd, peer.ptr(), r_texts, r_types);
	}
};

Array arr1(const Variant &p_a) {
	Array a;
	a.push_back(p_a);
	return a;
}

TEST_F(RemoteDebuggerTest, OutputIsBatchedAndPlainRunsJoined) {
	CoreGlobals::print_error_enabled = true;
	print_line("a");
	print_line("b");
	print_line("c");
	print_error("e");
	print_line("d");
	print_line("f");
	print_line_rich("r");
	PackedStringArray texts;
	PackedInt32Array types;
	ASSERT_TRUE(flush_single_output(texts, types));
	ASSERT_EQ(texts.size(), 4);
	EXPECT_EQ(texts[0], "a\nb\nc");
	EXPECT_EQ(texts[1], "e");
	EXPECT_EQ(texts[2], "d\nf");
	EXPECT_EQ(texts[3], "r");
	EXPECT_EQ(types, PackedInt32Array({ 0, 1, 0, 2 }));
	// Every message carries the sender's thread id.
	EXPECT_EQ(uint64_t(peer->sent.front()->get()[1]), Thread::get_caller_id());
}

TEST_F(RemoteDebuggerTest, OutputCharacterLimit) {
	String big = String("x").repeat(40000);
	print_line(big);
	print_line("dropped");
	print_line("");
	PackedStringArray texts;
	PackedInt32Array types;
	ASSERT_TRUE(flush_single_output(texts, types));
	ASSERT_EQ(texts.size(), 4);
	EXPECT_EQ(texts[0], String("x").repeat(32768) + "[...]");
	EXPECT_EQ(texts[1], "[output overflow, print less text!]");
	EXPECT_EQ(types[1], 1);
	// An empty print is never cut away.
	EXPECT_EQ(texts[2], "[...]");
	EXPECT_EQ(texts[3], "[output overflow, print less text!]");
}

TEST_F(RemoteDebuggerTest, ErrorLimitPerWindow) {
	for (int i = 0; i < 401; i++) {
		rd->send_error("f", "file", i, "boom", "", false, ERR_HANDLER_ERROR);
	}
	rd->send_error("f", "file", 1, "careful", "", false, ERR_HANDLER_WARNING);
	rd->flush_output();
	Vector<Array> errs = peer->named("error");
	ASSERT_EQ(errs.size(), 402);
	EXPECT_EQ(String(errs[399][7]), "boom");
	EXPECT_EQ(String(errs[400][7]), "TOO_MANY_ERRORS");
	EXPECT_EQ(String(errs[400][8]), "Too many errors! Ignoring errors for up to 1 second.");
	EXPECT_EQ(String(errs[401][7]), "careful");
	EXPECT_TRUE(bool(errs[401][9]));
}

TEST_F(RemoteDebuggerTest, DroppedMessagesAreReportedOnce) {
	peer->accept_limit = 0;
	rd->send_message("a", Array());
	rd->send_message("b", Array());
	peer->accept_limit = 1 << 30;
	rd->flush_output();
	Vector<Array> errs = peer->named("error");
	ASSERT_EQ(errs.size(), 1);
	EXPECT_EQ(String(errs[0][7]), "TOO_MANY_MESSAGES");
	EXPECT_TRUE(String(errs[0][8]).begins_with("Too many messages! 2 messages were dropped."));
	rd->flush_output();
	EXPECT_EQ(peer->named("error").size(), 1);
}

TEST_F(RemoteDebuggerTest, ErrorReportsCarryTimeStamp) {
	DebuggerMarshalls::OutputError oe;
	RemoteDebugger::set_time_stamp(oe, 3600000ull * 2 + 60000 * 3 + 4000 + 5);
	EXPECT_EQ(oe.hours, 2);
	EXPECT_EQ(oe.minutes, 3);
	EXPECT_EQ(oe.seconds, 4);
	EXPECT_EQ(oe.msec, 5);
}

struct ToggleLog {
	int calls = 0;
	bool last = false;
	int opts = -1;
};

TEST_F(RemoteDebuggerTest, CoreAndProfilerMessagesAreRouted) {
	ToggleLog log;
	EngineDebugger::register_profiler("multiplayer:bandwidth", EngineDebugger::Profiler(&log, [](void *u, bool e, const Array &o) {
		ToggleLog *l = static_cast<ToggleLog *>(u);
		l->calls++;
		l->last = e;
		l->opts = o.size();
	},
																				  nullptr, nullptr));
	// The profiler's data lives in this body: it goes before the body ends.
	struct Unregister {
		~Unregister() { EngineDebugger::unregister_profiler("multiplayer:bandwidth"); }
	} unregister;
	Array bp;
	bp.push_back("res://a.gd");
	bp.push_back(4);
	bp.push_back(true);
	peer->queue("breakpoint", bp);
	peer->queue("set_skip_breakpoints", arr1(true));
	peer->queue("profiler:multiplayer:bandwidth", arr1(true));
	peer->queue("unknown_bare", Array());
	peer->queue("nosuch:thing", Array());
	peer->queue("set_ignore_error_breaks", arr1(true), 987654); // No such thread.
	ErrorCapture errors;
	rd->poll_events(true);
	ScriptDebugger *sd = EngineDebugger::get_script_debugger();
	EXPECT_TRUE(sd->is_breakpoint(4, "res://a.gd"));
	EXPECT_TRUE(sd->is_skipping_breakpoints());
	EXPECT_FALSE(sd->is_ignoring_error_breaks());
	EXPECT_EQ(log.calls, 1);
	EXPECT_TRUE(log.last);
	EXPECT_EQ(log.opts, 0);
	EXPECT_TRUE(errors.empty()) << errors.last().error;

	peer->queue("breakpoint", arr1("res://a.gd"));
	peer->queue("profiler:none", arr1(true));
	Array bad;
	bad.push_back("x");
	peer->incoming.push_back(bad);
	rd->poll_events(true);
	EXPECT_TRUE(errors.has_error("Condition \"p_data.size() < 3\" is true. Returning: ERR_INVALID_DATA"));
	EXPECT_TRUE(errors.has_error("Condition \"!has_profiler(p_cmd)\" is true. Returning: ERR_UNAVAILABLE"));
	EXPECT_TRUE(errors.has_error("Condition \"cmd.size() != 3\" is true. Continuing."));
}

// A malformed message is reported without the debugger's lock held: the
// report goes through the error handlers and back into this debugger.
TEST_F(RemoteDebuggerTest, MalformedMessagesAreReportedOutsideTheLock) {
	Array bad;
	bad.push_back("x");
	peer->incoming.push_back(bad);
	ReportProbe probe([this]() { rd->send_message("probe", Array()); });
	rd->poll_events(true);
	EXPECT_EQ(probe.reports, 1);
	EXPECT_EQ(probe.blocked, 0);
}

TEST_F(RemoteDebuggerTest, TryCapture) {
	bool captured = true;
	EXPECT_EQ(rd->_try_capture("bare", Array(), captured), OK);
	EXPECT_FALSE(captured);
	EXPECT_EQ(rd->_try_capture("nosuch:x", Array(), captured), ERR_UNAVAILABLE);
	EXPECT_EQ(rd->_try_capture("profiler:nosuch", arr1(true), captured), ERR_UNAVAILABLE);
}

TEST_F(RemoteDebuggerTest, BreakLoopStepsAndAnswers) {
	ScriptDebugger *sd = EngineDebugger::get_script_debugger();
	struct Case {
		const char *command;
		int depth;
		int lines_left;
	};
	const Case cases[] = {
		{ "step", -1, 1 },
		{ "next", 0, 1 },
		{ "out", 1, 1 },
		{ "continue", -1, -1 },
	};
	const uint64_t me = Thread::get_caller_id();
	for (const Case &c : cases) {
		peer->sent.clear();
		sd->set_depth(7);
		sd->set_lines_left(7);
		peer->queue("get_stack_dump", Array(), me);
		peer->queue("get_stack_frame_vars", arr1(0), me);
		peer->queue(c.command, Array(), me);
		sd->debug(nullptr, true, false);
		EXPECT_EQ(sd->get_depth(), c.depth) << c.command;
		EXPECT_EQ(sd->get_lines_left(), c.lines_left) << c.command;
		Vector<Array> enter = peer->named("debug_enter");
		ASSERT_EQ(enter.size(), 1);
		EXPECT_EQ(uint64_t(enter[0][3]), me);
		EXPECT_EQ(peer->named("stack_dump")[0], arr1(0));
		EXPECT_EQ(peer->named("stack_frame_vars")[0], arr1(0));
		EXPECT_EQ(peer->named("debug_exit").size(), 1);
	}
	sd->set_depth(-1);
	sd->set_lines_left(-1);
}

// Stands in for the display server's mouse mode.
Input::MouseMode fake_mouse_mode = Input::MOUSE_MODE_VISIBLE;
std::vector<Input::MouseMode> fake_mouse_sets;
Input::MouseMode fake_get_mouse_mode() { return fake_mouse_mode; }
void fake_set_mouse_mode(Input::MouseMode p_mode) {
	fake_mouse_mode = p_mode;
	fake_mouse_sets.push_back(p_mode);
}

TEST_F(RemoteDebuggerTest, BreakFreesAndRestoresTheMouse) {
	ScriptDebugger *sd = EngineDebugger::get_script_debugger();
	const uint64_t me = Thread::get_caller_id();

	// Without mouse functions the break still runs.
	peer->queue("continue", Array(), me);
	sd->debug(nullptr, true, false);
	EXPECT_EQ(peer->named("debug_exit").size(), 1);

	Input *input = memnew(Input);
	Input::get_mouse_mode_func = fake_get_mouse_mode;
	Input::set_mouse_mode_func = fake_set_mouse_mode;

	fake_mouse_sets.clear();
	fake_mouse_mode = Input::MOUSE_MODE_CAPTURED;
	peer->queue("continue", Array(), me);
	sd->debug(nullptr, true, false);
	EXPECT_EQ(fake_mouse_sets, (std::vector<Input::MouseMode>{ Input::MOUSE_MODE_VISIBLE, Input::MOUSE_MODE_CAPTURED }));
	EXPECT_EQ(fake_mouse_mode, Input::MOUSE_MODE_CAPTURED);

	// A visible mouse is left alone.
	fake_mouse_sets.clear();
	fake_mouse_mode = Input::MOUSE_MODE_VISIBLE;
	peer->queue("continue", Array(), me);
	sd->debug(nullptr, true, false);
	EXPECT_TRUE(fake_mouse_sets.empty());

	Input::get_mouse_mode_func = nullptr;
	Input::set_mouse_mode_func = nullptr;
	memdelete(input);
}

TEST_F(RemoteDebuggerTest, SkipBreakpointsReturnsAtOnceButNotForErrors) {
	ScriptDebugger *sd = EngineDebugger::get_script_debugger();
	sd->set_skip_breakpoints(true);
	sd->debug(nullptr, true, false);
	EXPECT_EQ(peer->named("debug_enter").size(), 0);
	peer->queue("continue", Array(), Thread::get_caller_id());
	sd->debug(nullptr, true, true);
	EXPECT_EQ(peer->named("debug_enter").size(), 1);
	sd->set_ignore_error_breaks(true);
	sd->debug(nullptr, true, true);
	EXPECT_EQ(peer->named("debug_enter").size(), 1);
	sd->set_lines_left(-1);
}

// Monitors as the performance profiler reads them: two built-in ones and
// two custom ones, the second of which is not a number.
class FakePerformance : public Object {
	GDCLASS(FakePerformance, Object);

protected:
	static void _bind_methods() {
		ClassDB::bind_method(D_METHOD("get_custom_monitor_names"), &FakePerformance::get_custom_monitor_names);
		ClassDB::bind_method(D_METHOD("get_custom_monitor_types"), &FakePerformance::get_custom_monitor_types);
		ClassDB::bind_method(D_METHOD("get_monitor_modification_time"), &FakePerformance::get_monitor_modification_time);
		ClassDB::bind_method(D_METHOD("get_monitor", "monitor"), &FakePerformance::get_monitor);
		ClassDB::bind_method(D_METHOD("get_custom_monitor", "id"), &FakePerformance::get_custom_monitor);
		ClassDB::bind_integer_constant(get_class_static(), StringName(), "MONITOR_MAX", 2);
	}

public:
	Array get_custom_monitor_names() const {
		Array a;
		a.push_back("custom/n");
		a.push_back("custom/text");
		return a;
	}
	Array get_custom_monitor_types() const {
		Array a;
		a.push_back(0);
		a.push_back(0);
		return a;
	}
	uint64_t get_monitor_modification_time() const { return 5; }
	double get_monitor(int p_monitor) const { return 10.0 + p_monitor; }
	Variant get_custom_monitor(const StringName &p_id) const {
		return p_id == StringName("custom/n") ? Variant(3) : Variant("x");
	}
};

TEST(RemoteDebuggerPerformance, SendsNamesOnceAndFramesOncePerSecond) {
	QuietErrors quiet;
	ClassDB::register_class<FakePerformance>();
	Engine engine;
	FakePerformance *perf = memnew(FakePerformance);
	Engine::get_singleton()->add_singleton(Engine::Singleton("Performance", perf));
	// The first frame goes out once a second of running time has passed.
	ASSERT_TRUE(wait_until([]() { return OS::get_singleton()->get_ticks_msec() > 1000; }, 2000));

	ErrorCapture errors;
	Ref<FakePeer> peer;
	peer.instantiate();
	RemoteDebugger *rd = Install::remote(peer);
	EXPECT_TRUE(EngineDebugger::is_profiling("performance"));
	rd->iteration(1000, 0, 0, 0.0);
	rd->iteration(1000, 0, 0, 0.0);
	EngineDebugger::deinitialize();
	Engine::get_singleton()->remove_singleton("Performance");
	memdelete(perf);

	Vector<Array> names = peer->named("performance:profile_names");
	ASSERT_EQ(names.size(), 1);
	EXPECT_EQ(Array(names[0][0]).size(), 2);
	Vector<Array> frames = peer->named("performance:profile_frame");
	ASSERT_EQ(frames.size(), 1);
	ASSERT_EQ(frames[0].size(), 4);
	EXPECT_EQ(double(frames[0][0]), 10.0);
	EXPECT_EQ(double(frames[0][1]), 11.0);
	EXPECT_EQ(int(frames[0][2]), 3);
	EXPECT_EQ(frames[0][3].get_type(), Variant::NIL);
	EXPECT_TRUE(errors.has_report("Value of custom monitor 'custom/text' is not a number."));
}

// The whole path over a real loopback connection: the game connects, sends
// its process id, output, errors and a break; the front end answers
// "continue"; everything arrives in order.
class RemoteDebuggerLoopback : public net_test::NetTest {};

TEST_F(RemoteDebuggerLoopback, EndToEnd) {
	QuietErrors quiet;
	LoopbackServer server;
	ASSERT_TRUE(server.start());

	EngineDebugger::initialize(server.uri(), false, false, Vector<String>(), nullptr);
	ASSERT_TRUE(EngineDebugger::is_active());
	Ref<StreamPeerTCP> conn = server.accept();
	ASSERT_TRUE(conn.is_valid());
	Ref<RemoteDebuggerPeerTCP> front;
	front.instantiate(conn);

	std::atomic<bool> stop{ false };
	List<Array> received;
	Mutex received_mutex;
	// The front end: records everything, answers "debug_enter" with "continue".
	std::thread front_end([&]() {
		const uint64_t end = OS::get_singleton()->get_ticks_msec() + 10000;
		while (!stop && OS::get_singleton()->get_ticks_msec() < end) {
			while (front->has_message()) {
				Array msg = front->get_message();
				{
					MutexLock lock(received_mutex);
					received.push_back(msg);
				}
				if (String(msg[0]) == "debug_enter") {
					Array reply;
					reply.push_back("continue");
					reply.push_back(Array(msg[2])[3]);
					reply.push_back(Array());
					front->put_message(reply);
				}
			}
			OS::get_singleton()->delay_usec(1000);
		}
		// Ends a break loop still waiting for an answer.
		front->close();
	});

	bool stdout_was = OS::get_singleton()->is_stdout_enabled();
	OS::get_singleton()->set_stdout_enabled(false);
	const int N = 50;
	for (int i = 0; i < N; i++) {
		print_line("line " + itos(i));
		ERR_PRINT("error " + itos(i));
		EngineDebugger::get_singleton()->poll_events(true);
	}
	EngineDebugger::get_script_debugger()->debug(nullptr, true, false);
	OS::get_singleton()->set_stdout_enabled(stdout_was);

	EXPECT_TRUE(wait_until([&]() {
		MutexLock lock(received_mutex);
		return !received.is_empty() && String(received.back()->get()[0]) == "debug_exit";
	}));
	stop = true;
	front_end.join();
	EngineDebugger::deinitialize();

	// set_pid first, then output and errors in print order, then the break.
	Vector<String> lines;
	Vector<String> errors;
	Vector<String> names;
	for (const Array &m : received) {
		const String name = m[0];
		names.push_back(name);
		const Array data = m[2];
		if (name == "output") {
			PackedStringArray texts = data[0];
			for (const String &t : texts) {
				lines.append_array(t.split("\n"));
			}
		} else if (name == "error") {
			errors.push_back(String(data[7]));
		}
	}
	ASSERT_FALSE(names.is_empty());
	EXPECT_EQ(names[0], "set_pid");
	ASSERT_EQ(lines.size(), N);
	ASSERT_EQ(errors.size(), N);
	for (int i = 0; i < N; i++) {
		EXPECT_EQ(lines[i], "line " + itos(i));
		EXPECT_EQ(errors[i], "error " + itos(i));
	}
	ASSERT_GE(names.size(), 2);
	EXPECT_EQ(names[names.size() - 2], "debug_enter");
	EXPECT_EQ(names[names.size() - 1], "debug_exit");
	front->close();
}

} // namespace

namespace {

TEST_F(RemoteDebuggerLoopback, InitializeSetsBreakpointsAndFlags) {
	QuietErrors quiet;
	LoopbackServer server;
	ASSERT_TRUE(server.start());
	ErrorCapture errors;
	Vector<String> bps;
	bps.push_back("res://a.gd:7");
	bps.push_back("nocolon");
	bps.push_back("res://b.gd:9");
	EngineDebugger::initialize(server.uri(), true, true, bps, nullptr);
	ASSERT_TRUE(EngineDebugger::is_active());
	ScriptDebugger *sd = EngineDebugger::get_script_debugger();
	EXPECT_TRUE(sd->is_breakpoint(7, "res://a.gd"));
	EXPECT_TRUE(sd->is_breakpoint(9, "res://b.gd"));
	EXPECT_TRUE(sd->is_skipping_breakpoints());
	EXPECT_TRUE(sd->is_ignoring_error_breaks());
	EXPECT_TRUE(errors.has_report("Invalid breakpoint: 'nocolon', expected file:line format."));
	EXPECT_TRUE(EngineDebugger::has_capture("core"));
	EXPECT_TRUE(EngineDebugger::has_capture("profiler"));
	EngineDebugger::deinitialize();
	EXPECT_FALSE(EngineDebugger::is_active());
	EXPECT_FALSE(EngineDebugger::has_capture("core"));
}

} // namespace
