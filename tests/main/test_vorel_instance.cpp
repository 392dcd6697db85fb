// The engine driven as a library by a host program (vorel_instance_host,
// built beside this test executable).

#include "program_runner.h"

#include "core/extension/vorel_instance.h"
#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <climits>
#include <unistd.h>

namespace {

const char *const REPORTING_LOOP = R"(extends MainLoop

var frames = 0

func _initialize():
	print("loop initialized")

func _notification(what):
	if what >= 2014 and what <= 2017:
		print("notification ", what)

func _process(delta):
	frames += 1
	print("frame ", frames)
	return frames >= 4

func _finalize():
	print("loop finalized")
)";

std::string host_path() {
	char buf[PATH_MAX];
	const ssize_t len = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
	std::string self = len > 0 ? std::string(buf, size_t(len)) : std::string();
	return self.substr(0, self.rfind('/') + 1) + "vorel_instance_host";
}

size_t count(const std::string &p_text, const std::string &p_what) {
	size_t n = 0;
	for (size_t at = p_text.find(p_what); at != std::string::npos; at = p_text.find(p_what, at + 1)) {
		n++;
	}
	return n;
}

// Asserts that the parts appear in this order.
void expect_in_order(const std::string &p_text, std::initializer_list<const char *> p_parts) {
	size_t at = 0;
	for (const char *part : p_parts) {
		const size_t found = p_text.find(part, at);
		ASSERT_NE(found, std::string::npos) << "missing or out of order: " << part << "\n"
											<< p_text;
		at = found + 1;
	}
}

} // namespace

TEST(VorelInstanceHost, StartIterateStop) {
	TempFolder dir;
	dir.write("project.quib", minimal_project());
	dir.write("main.vl", REPORTING_LOOP);
	const ProgramResult r = run_executable(host_path(), dir, { "10", "--headless", "--path", dir.path(), "-s", "main.vl" }, 60.0);
	ASSERT_FALSE(r.timed_out);
	EXPECT_EQ(r.exit_code, 0) << r.out << r.err;

	expect_in_order(r.out, {
								   "host extension initialized at level 0",
								   "initialize: true",
								   "initialize again: false",
								   "host extension initialized at level 1",
								   "host extension initialized at level 2",
								   "host extension initialized at level 3",
								   // The extension's main-loop callbacks: startup at the end of
								   // the start, then one frame call after each frame.
								   "host extension startup",
								   "loop initialized",
								   "start: true, started: true",
								   "frame 1",
								   "host extension frame 1",
								   "frame 2",
								   "host extension frame 2",
								   "frame 4",
								   "frames: 4, quit: true",
								   "notification 2016",
								   "notification 2017",
								   "notification 2015",
								   "notification 2014",
								   "loop finalized",
								   "stopped, started: false",
								   "host extension shutdown after 4 frames",
								   "host extension deinitialized at level 3",
								   "host extension deinitialized at level 2",
								   "host extension deinitialized at level 1",
								   "host extension deinitialized at level 0",
						   });
	// Focus before the start reaches nobody; the second stop finalises nothing.
	EXPECT_EQ(count(r.out, "notification 2016"), 1u) << r.out;
	EXPECT_EQ(count(r.out, "loop finalized"), 1u) << r.out;
	EXPECT_EQ(count(r.out, "frame 5"), 0u) << r.out;
	EXPECT_EQ(count(r.out, "host extension startup"), 1u) << r.out;
	EXPECT_EQ(count(r.out, "host extension shutdown"), 1u) << r.out;
	EXPECT_EQ(r.err.find("leaked"), std::string::npos) << r.err;
}

TEST(VorelInstanceHost, VerboseModeNamesEachStep) {
	TempFolder dir;
	dir.write("project.quib", minimal_project());
	dir.write("main.vl", REPORTING_LOOP);
	const ProgramResult r = run_executable(host_path(), dir, { "2", "--headless", "--verbose", "--path", dir.path(), "-s", "main.vl" }, 60.0);
	ASSERT_FALSE(r.timed_out);
	EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
	expect_in_order(r.out, { "Vorel Instance initialization", "VorelInstance::start()", "VorelInstance::focus_in()", "VorelInstance::focus_out()",
								   "VorelInstance::pause()", "VorelInstance::resume()", "VorelInstance::stop()", "VorelInstance::stop()" });
	EXPECT_EQ(count(r.out, "VorelInstance::focus_in()"), 2u) << r.out;
}

namespace {

// Stand-ins for the start-up steps, counting their calls.
struct FakeEngine {
	static inline Error setup2_result = OK;
	static inline int start_result = 0;
	static inline bool iteration_result = false;
	static inline int setup2_calls = 0;
	static inline int start_calls = 0;
	static inline int iteration_calls = 0;

	static Error setup2(bool p_show_boot_logo) {
		setup2_calls++;
		return p_show_boot_logo ? setup2_result : ERR_BUG;
	}
	static int start() {
		start_calls++;
		return start_result;
	}
	static bool iteration() {
		iteration_calls++;
		return iteration_result;
	}
	static void install(Error p_setup2, int p_start) {
		setup2_result = p_setup2;
		start_result = p_start;
		setup2_calls = start_calls = iteration_calls = 0;
		VorelInstance::EngineHooks hooks;
		hooks.setup2 = &setup2;
		hooks.start = &start;
		hooks.iteration = &iteration;
		VorelInstance::set_engine_hooks(hooks);
	}
};

struct HooksReset {
	~HooksReset() { VorelInstance::set_engine_hooks(VorelInstance::EngineHooks()); }
};

} // namespace

TEST(VorelInstance, StartFollowsTheStartUpSteps) {
	HooksReset reset;
	struct Case {
		Error setup2;
		int start;
		bool started;
		int start_calls;
	} cases[] = {
		{ OK, 0, true, 1 },
		{ OK, 1, false, 1 },
		{ ERR_CANT_CREATE, 0, false, 0 },
	};
	for (const Case &c : cases) {
		FakeEngine::install(c.setup2, c.start);
		VorelInstance *instance = memnew(VorelInstance);
		EXPECT_EQ(instance->start(), c.started);
		EXPECT_EQ(instance->is_started(), c.started);
		EXPECT_EQ(FakeEngine::setup2_calls, 1);
		EXPECT_EQ(FakeEngine::start_calls, c.start_calls);
		instance->stop();
		EXPECT_FALSE(instance->is_started());
		memdelete(instance);
	}
}

TEST(VorelInstance, IterationAnswersTheFrame) {
	HooksReset reset;
	FakeEngine::install(OK, 0);
	VorelInstance *instance = memnew(VorelInstance);
	FakeEngine::iteration_result = false;
	EXPECT_FALSE(instance->iteration());
	FakeEngine::iteration_result = true;
	EXPECT_TRUE(instance->iteration());
	EXPECT_EQ(FakeEngine::iteration_calls, 2);
	memdelete(instance);
}

// Without the start-up steps (the engine was not set up) nothing runs.
TEST(VorelInstance, WithoutHooksNothingRuns) {
	HooksReset reset;
	VorelInstance::set_engine_hooks(VorelInstance::EngineHooks());
	VorelInstance *instance = memnew(VorelInstance);
	{
		ErrorCapture capture;
		EXPECT_FALSE(instance->start());
		EXPECT_TRUE(instance->iteration());
		EXPECT_EQ(capture.count(), 2u);
	}
	EXPECT_FALSE(instance->is_started());
	memdelete(instance);
}
