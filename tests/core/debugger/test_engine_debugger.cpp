#include "core/debugger/engine_debugger.h"
#include "core/debugger/engine_profiler.h"
#include "core/debugger/script_debugger.h"
#include "core/os/memory.h"
#include "core/os/thread.h"

#include "core/error_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A debugger that records what reaches it.
class RecordingDebugger : public EngineDebugger {
public:
	int polls = 0;
	std::vector<bool> poll_idle;
	std::vector<std::string> errors;

	static RecordingDebugger *install() {
		RecordingDebugger *d = memnew(RecordingDebugger);
		singleton = d;
		script_debugger = memnew(ScriptDebugger);
		return d;
	}

	void poll_events(bool p_is_idle) override {
		polls++;
		poll_idle.push_back(p_is_idle);
	}
	void send_message(const String &p_msg, const Array &p_data) override {}
	void send_error(const String &p_func, const String &p_file, int p_line, const String &p_err, const String &p_descr, bool p_editor_notify, ErrorHandlerType p_type) override {
		errors.push_back(p_err.utf8().get_data());
		error_frames = EngineDebugger::get_script_debugger()->get_error_stack_info().size();
	}
	void debug(bool p_can_continue, bool p_is_error_breakpoint) override {
		seen_lang = EngineDebugger::get_script_debugger()->get_break_language();
	}
	int error_frames = 0;
	ScriptLanguage *seen_lang = nullptr;
};

struct ProfilerLog {
	std::vector<bool> toggles;
	int adds = 0;
	int ticks = 0;
	double last_frame_time = 0;
};

void log_toggle(void *p_user, bool p_enable, const Array &) {
	static_cast<ProfilerLog *>(p_user)->toggles.push_back(p_enable);
}
void log_add(void *p_user, const Array &) {
	static_cast<ProfilerLog *>(p_user)->adds++;
}
void log_tick(void *p_user, double p_frame, double, double, double) {
	static_cast<ProfilerLog *>(p_user)->ticks++;
	static_cast<ProfilerLog *>(p_user)->last_frame_time = p_frame;
}

Error capture_untouched(void *, const String &, const Array &, bool &) {
	return OK;
}
Error capture_echo(void *p_user, const String &p_msg, const Array &, bool &r_captured) {
	*static_cast<String *>(p_user) = p_msg;
	r_captured = true;
	return OK;
}

class EngineDebuggerTest : public testing::Test {
protected:
	QuietErrors quiet;
	void TearDown() override { EngineDebugger::deinitialize(); }
};

TEST_F(EngineDebuggerTest, EmptyUriRegistersHandlersOnly) {
	EngineDebugger::initialize("", false, false, Vector<String>(), nullptr);
	EXPECT_FALSE(EngineDebugger::is_active());
	EXPECT_EQ(EngineDebugger::get_singleton(), nullptr);
	EXPECT_TRUE(EngineDebugger::has_uri_handler("tcp://"));
	EXPECT_TRUE(EngineDebugger::has_uri_handler("unix://"));
}

TEST_F(EngineDebuggerTest, UnknownSchemeIsReportedAndCreatesNothing) {
	ErrorCapture errors;
	Vector<String> bps;
	bps.push_back("res://a.gd:3");
	EngineDebugger::initialize("foo://bar", false, false, bps, nullptr);
	EXPECT_TRUE(errors.has_report("Invalid protocol: foo://."));
	EXPECT_FALSE(EngineDebugger::is_active());
}

TEST_F(EngineDebuggerTest, ProfilerRegistry) {
	ErrorCapture errors;
	ProfilerLog log;
	EngineDebugger::register_profiler("p", EngineDebugger::Profiler(&log, log_toggle, log_add, log_tick));
	EngineDebugger::register_profiler("p", EngineDebugger::Profiler());
	EXPECT_TRUE(errors.has_report("Profiler already registered: 'p'."));
	EXPECT_TRUE(EngineDebugger::has_profiler("p"));
	EXPECT_FALSE(EngineDebugger::is_profiling("p"));
	EXPECT_FALSE(EngineDebugger::is_profiling("unknown"));

	// Toggled even when the state does not change.
	EngineDebugger::profiler_enable("p", false);
	EngineDebugger::profiler_enable("p", true);
	EXPECT_EQ(log.toggles, (std::vector<bool>{ false, true }));
	EXPECT_TRUE(EngineDebugger::is_profiling("p"));

	EngineDebugger::profiler_add_frame_data("p", Array());
	EXPECT_EQ(log.adds, 1);

	EngineDebugger::unregister_profiler("p");
	EXPECT_EQ(log.toggles.back(), false);
	EXPECT_FALSE(EngineDebugger::has_profiler("p"));

	errors.clear();
	EngineDebugger::unregister_profiler("p");
	EngineDebugger::profiler_enable("p", true);
	EngineDebugger::profiler_add_frame_data("p", Array());
	EXPECT_TRUE(errors.has_report("Profiler not registered: 'p'."));
	EXPECT_TRUE(errors.has_report("Can't change profiler state, no profiler: 'p'."));
	EXPECT_TRUE(errors.has_report("Can't add frame data, no profiler: 'p'."));
}

TEST_F(EngineDebuggerTest, NullToggleOnlyChangesState) {
	EngineDebugger::register_profiler("q", EngineDebugger::Profiler());
	EngineDebugger::profiler_enable("q", true);
	EXPECT_TRUE(EngineDebugger::is_profiling("q"));
}

TEST_F(EngineDebuggerTest, CaptureRegistryAndParse) {
	ErrorCapture errors;
	String seen;
	EngineDebugger::register_message_capture("echo", EngineDebugger::Capture(&seen, capture_echo));
	EngineDebugger::register_message_capture("echo", EngineDebugger::Capture(nullptr, capture_untouched));
	EXPECT_TRUE(errors.has_report("Capture already registered: 'echo'."));
	EngineDebugger::register_message_capture("quiet", EngineDebugger::Capture(nullptr, capture_untouched));

	bool captured = false;
	EXPECT_EQ(EngineDebugger::capture_parse("echo", "inspect", Array(), captured), OK);
	EXPECT_TRUE(captured);
	EXPECT_EQ(seen, "inspect");

	captured = true;
	EXPECT_EQ(EngineDebugger::capture_parse("quiet", "x", Array(), captured), OK);
	EXPECT_FALSE(captured);

	captured = true;
	EXPECT_EQ(EngineDebugger::capture_parse("none", "x", Array(), captured), ERR_UNCONFIGURED);
	EXPECT_FALSE(captured);
	EXPECT_TRUE(errors.has_report("Capture not registered: 'none'."));

	EngineDebugger::unregister_message_capture("echo");
	EXPECT_FALSE(EngineDebugger::has_capture("echo"));
}

TEST_F(EngineDebuggerTest, IterationTicksActiveProfilersAndPolls) {
	RecordingDebugger *d = RecordingDebugger::install();
	ProfilerLog on, off;
	EngineDebugger::register_profiler("on", EngineDebugger::Profiler(&on, log_toggle, log_add, log_tick));
	EngineDebugger::register_profiler("off", EngineDebugger::Profiler(&off, log_toggle, log_add, log_tick));
	EngineDebugger::profiler_enable("on", true);
	d->iteration(16000, 1000, 2000, 0.016);
	EXPECT_EQ(on.ticks, 1);
	EXPECT_DOUBLE_EQ(on.last_frame_time, 0.016);
	EXPECT_EQ(off.ticks, 0);
	ASSERT_EQ(d->polls, 1);
	EXPECT_TRUE(d->poll_idle[0]);

	// Tear-down switches the active profiler off before the debugger goes.
	EngineDebugger::deinitialize();
	EXPECT_EQ(on.toggles, (std::vector<bool>{ true, false }));
	EXPECT_EQ(off.toggles.size(), 0u);
	EXPECT_FALSE(EngineDebugger::is_active());
	EXPECT_FALSE(EngineDebugger::has_profiler("on"));
	EngineDebugger::deinitialize();
	EXPECT_FALSE(EngineDebugger::has_profiler("on"));
}

TEST_F(EngineDebuggerTest, LinePollEvery2048Lines) {
	RecordingDebugger *d = RecordingDebugger::install();
	for (int i = 0; i < 2048 * 2 + 1; i++) {
		d->line_poll();
		const int expected = i / 2048 + 1;
		ASSERT_EQ(d->polls, expected) << "after call " << i + 1;
	}
	EXPECT_FALSE(d->poll_idle[0]);
}

TEST(ScriptDebuggerTest, Breakpoints) {
	ScriptDebugger sd;
	sd.insert_breakpoint(5, "res://a.gd");
	sd.insert_breakpoint(5, "res://a.gd");
	sd.insert_breakpoint(5, "res://b.gd");
	EXPECT_EQ(sd.get_breakpoints()[5].size(), 2u);
	sd.remove_breakpoint(5, "res://a.gd");
	EXPECT_FALSE(sd.is_breakpoint(5, "res://a.gd"));
	EXPECT_TRUE(sd.is_breakpoint(5, "res://b.gd"));
	sd.remove_breakpoint(5, "res://b.gd");
	EXPECT_FALSE(sd.get_breakpoints().has(5));
	sd.remove_breakpoint(9, "res://b.gd");
	EXPECT_EQ(sd.breakpoint_find_source("res://x.gd"), "res://x.gd");
}

TEST(ScriptDebuggerTest, NewThreadStartsWithFreshStepping) {
	ScriptDebugger sd;
	sd.set_depth(3);
	sd.set_lines_left(4);
	int seen[2] = { 0, 0 };
	bool lang_null = false;
	struct Ctx {
		ScriptDebugger *sd;
		int *seen;
		bool *lang_null;
	} ctx{ &sd, seen, &lang_null };
	Thread t;
	t.start([](void *p) {
		Ctx *c = static_cast<Ctx *>(p);
		c->seen[0] = c->sd->get_depth();
		c->seen[1] = c->sd->get_lines_left();
		*c->lang_null = c->sd->get_break_language() == nullptr;
	},
			&ctx);
	t.wait_to_finish();
	EXPECT_EQ(seen[0], -1);
	EXPECT_EQ(seen[1], -1);
	EXPECT_TRUE(lang_null);
	EXPECT_EQ(sd.get_depth(), 3);
	sd.set_depth(-1);
	sd.set_lines_left(-1);
}

TEST_F(EngineDebuggerTest, DebugRecordsAndRestoresBreakLanguage) {
	RecordingDebugger *d = RecordingDebugger::install();
	ScriptDebugger *sd = EngineDebugger::get_script_debugger();
	ScriptLanguage *outer = reinterpret_cast<ScriptLanguage *>(0x10);
	ScriptLanguage *inner = reinterpret_cast<ScriptLanguage *>(0x20);
	sd->set_break_language(outer);
	sd->debug(inner);
	EXPECT_EQ(d->seen_lang, inner);
	EXPECT_EQ(sd->get_break_language(), outer);
	sd->set_break_language(nullptr);
}

TEST_F(EngineDebuggerTest, SendErrorPrependsThreadFramesAndClears) {
	RecordingDebugger *d = RecordingDebugger::install();
	ScriptDebugger *sd = EngineDebugger::get_script_debugger();
	Vector<ScriptLanguage::StackInfo> own;
	own.push_back({ "res://a.gd", "f", 1 });
	sd->send_error("", "", 0, "first", "", false, ERR_HANDLER_SCRIPT, own);
	EXPECT_EQ(d->error_frames, 1);
	EXPECT_TRUE(sd->get_error_stack_info().is_empty());
}

} // namespace

namespace {

class CountingProfiler : public EngineProfiler {
public:
	int ticks = 0;
	std::vector<bool> toggles;
	void toggle(bool p_enable, const Array &p_opts) override { toggles.push_back(p_enable); }
	void tick(double, double, double, double) override { ticks++; }
};

TEST_F(EngineDebuggerTest, EngineProfilerBindsAsProfiler) {
	ErrorCapture errors;
	RecordingDebugger *d = RecordingDebugger::install();
	Ref<CountingProfiler> prof;
	prof.instantiate();
	EXPECT_EQ(prof->unbind(), ERR_UNCONFIGURED);
	EXPECT_TRUE(errors.has_error("Condition \"!is_bound()\" is true. Returning: ERR_UNCONFIGURED"));
	EXPECT_EQ(prof->bind("obj"), OK);
	EXPECT_EQ(prof->bind("obj"), ERR_ALREADY_IN_USE);
	EXPECT_TRUE(errors.has_error("Condition \"is_bound()\" is true. Returning: ERR_ALREADY_IN_USE"));
	EngineDebugger::profiler_enable("obj", true);
	d->iteration(1000, 0, 0, 0.0);
	EXPECT_EQ(prof->ticks, 1);

	// Dropping the last reference unbinds it; the name is free again.
	prof.unref();
	EXPECT_FALSE(EngineDebugger::has_profiler("obj"));
	Ref<CountingProfiler> again;
	again.instantiate();
	EXPECT_EQ(again->bind("obj"), OK);
	EXPECT_TRUE(EngineDebugger::has_profiler("obj"));
}

} // namespace
