#include "core/core_bind.h"
#include "core/debugger/engine_debugger.h"
#include "core/debugger/engine_profiler.h"
#include "core/object/callable_method_pointer.h"

#include "core/error_capture.h"

#include <gtest/gtest.h>

namespace {

class CaptureTarget : public Object {
public:
	String last;
	bool capture(const String &p_msg, const Array &p_data) {
		last = p_msg;
		return true;
	}
	int not_bool(const String &p_msg, const Array &p_data) { return 1; }
};

class CoreBindEngineDebuggerTest : public testing::Test {
protected:
	QuietErrors quiet;
	CoreBind::EngineDebugger *bind = nullptr;
	void SetUp() override {
		bind = CoreBind::EngineDebugger::get_singleton();
		ASSERT_NE(bind, nullptr);
	}
	void TearDown() override { ::EngineDebugger::deinitialize(); }
};

TEST_F(CoreBindEngineDebuggerTest, InactiveDebuggerIsReported) {
	ErrorCapture errors;
	EXPECT_FALSE(bind->is_active());
	bind->send_message("x", Array());
	bind->debug();
	bind->line_poll();
	EXPECT_FALSE(bind->is_breakpoint(1, "res://a.gd"));
	EXPECT_FALSE(bind->is_skipping_breakpoints());
	for (const char *text : { "Can't send message. No active debugger", "Can't send debug. No active debugger", "Can't poll. No active debugger", "Can't check breakpoint. No active debugger", "Can't check skipping breakpoint. No active debugger" }) {
		EXPECT_TRUE(errors.has_report(text)) << text;
	}
}

TEST_F(CoreBindEngineDebuggerTest, ProfilerRegistration) {
	ErrorCapture errors;
	bind->register_profiler("p", Ref<EngineProfiler>());
	EXPECT_FALSE(bind->has_profiler("p"));

	Ref<EngineProfiler> prof;
	prof.instantiate();
	bind->register_profiler("p", prof);
	EXPECT_TRUE(bind->has_profiler("p"));
	bind->register_profiler("q", prof);
	EXPECT_TRUE(errors.has_report("Profiler already registered."));

	Ref<EngineProfiler> other;
	other.instantiate();
	bind->register_profiler("p", other);
	EXPECT_TRUE(errors.has_report("Profiler name already in use: 'p'."));

	bind->profiler_enable("p", true);
	EXPECT_TRUE(bind->is_profiling("p"));
	bind->unregister_profiler("p");
	EXPECT_FALSE(bind->has_profiler("p"));
	EXPECT_FALSE(prof->is_bound());
}

TEST_F(CoreBindEngineDebuggerTest, CallableCaptures) {
	ErrorCapture errors;
	CaptureTarget target;
	bind->register_message_capture("good", callable_mp(&target, &CaptureTarget::capture));
	bind->register_message_capture("bad", callable_mp(&target, &CaptureTarget::not_bool));
	EXPECT_TRUE(bind->has_capture("good"));

	bool captured = false;
	EXPECT_EQ(::EngineDebugger::capture_parse("good", "ping", Array(), captured), OK);
	EXPECT_TRUE(captured);
	EXPECT_EQ(target.last, "ping");

	EXPECT_EQ(::EngineDebugger::capture_parse("bad", "ping", Array(), captured), FAILED);
	EXPECT_FALSE(captured);
	const std::string &msg = errors.last().message;
	EXPECT_EQ(msg.rfind("Error calling 'capture' to callable: '", 0), 0u) << msg;
	EXPECT_NE(msg.find("'. Return type is not bool."), std::string::npos) << msg;

	bind->unregister_message_capture("good");
	bind->unregister_message_capture("bad");
	EXPECT_FALSE(bind->has_capture("good"));
}

} // namespace
