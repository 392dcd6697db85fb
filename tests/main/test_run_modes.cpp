// The program's run modes as a whole: the windowed mode's loop and its answers
// to signals, the headless mode's loop, and the embedded mode without its
// display server.

#include "program_runner.h"

#include "tests/platform/x11/x11_test_server.h"

#include <gtest/gtest.h>

#include <signal.h>

namespace {

// A main loop that reports its life and quits on a close request.
const char *const CLOSING_LOOP = R"(extends MainLoop

var close_requested = false
var frames = 0

func _initialize():
	print("initialized")

func _notification(what):
	if what == 1006:
		print("close request")
		close_requested = true
	elif what == 2016:
		print("focus in")

func _process(delta):
	frames += 1
	if frames == 3:
		print("running")
	return close_requested

func _finalize():
	print("finalized")
)";

struct Project {
	TempFolder dir;
	Project() {
		dir.write("project.quib", minimal_project());
		dir.write("main.vl", CLOSING_LOOP);
	}
	std::vector<std::string> args(std::initializer_list<std::string> p_more) const {
		std::vector<std::string> a = { "--path", dir.path(), "-s", "main.vl" };
		a.insert(a.end(), p_more.begin(), p_more.end());
		return a;
	}
};

size_t count(const std::string &p_text, const std::string &p_what) {
	size_t n = 0;
	for (size_t at = p_text.find(p_what); at != std::string::npos; at = p_text.find(p_what, at + 1)) {
		n++;
	}
	return n;
}

// Starts the program, sends the signal once it runs frames, and collects the end.
ProgramResult run_and_signal(const Project &p_project, const std::vector<std::string> &p_args, int p_signal) {
	return run_executable(VOREL_TEST_EXECUTABLE, p_project.dir, p_args, 60.0, [&](pid_t p_pid, const std::string &p_out) {
		if (wait_for_output(p_out, "running", 30.0)) {
			kill(p_pid, p_signal);
		}
	});
}

// The windowed mode opens its window on a private X server.
class X11RunModes : public ::testing::Test {
protected:
	static XvfbServer *server;

	static void SetUpTestSuite() { server = xvfb_start_for_suite(); }
	static void TearDownTestSuite() { xvfb_stop_for_suite(server); }
	void SetUp() override {
		ASSERT_NE(server, nullptr) << "Xvfb did not start";
	}
};

XvfbServer *X11RunModes::server = nullptr;

// DISPLAY names no X server while it lives.
class NoDisplay {
	std::string old;
	bool had = false;

public:
	NoDisplay() {
		const char *d = getenv("DISPLAY");
		had = d != nullptr;
		old = d ? d : "";
		unsetenv("DISPLAY");
	}
	~NoDisplay() {
		if (had) {
			setenv("DISPLAY", old.c_str(), 1);
		}
	}
};

} // namespace

// Without an X server the windowed program does not fall back to the headless
// display server by itself: it stops and says how to ask for it.
TEST(RunModes, WindowedModeWithoutADisplayAsksForHeadless) {
	NoDisplay no_display;
	Project p;
	const ProgramResult r = run_program(p.dir, p.args({ "--quit-after", "5" }), 30.0);
	EXPECT_FALSE(r.timed_out);
	EXPECT_NE(r.exit_code, 0) << r.out << r.err;
	EXPECT_NE(r.err.find("Unable to create DisplayServer, all display drivers failed."), std::string::npos) << r.err;
	EXPECT_NE(r.err.find("Use \"--headless\" command line argument"), std::string::npos) << r.err;
	// With one real driver and the headless one there is nothing to fall back to.
	EXPECT_EQ(r.err.find("falling back to"), std::string::npos) << r.err;
	EXPECT_EQ(count(r.out, "initialized"), 0u) << r.out;
}

TEST_F(X11RunModes, WindowedModeRunsFramesUntilTheEngineQuits) {
	Project p;
	const ProgramResult r = run_program(p.dir, p.args({ "--quit-after", "5" }));
	EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
	EXPECT_FALSE(r.timed_out);
	EXPECT_EQ(count(r.out, "initialized"), 1u) << r.out;
	EXPECT_EQ(count(r.out, "finalized"), 1u) << r.out;
	EXPECT_LT(r.out.find("running"), r.out.find("finalized")) << r.out;
}

// An interrupt ends the windowed mode through the engine's own tear-down.
TEST_F(X11RunModes, InterruptEndsTheWindowedModeCleanly) {
	Project p;
	const ProgramResult r = run_and_signal(p, p.args({}), SIGINT);
	EXPECT_FALSE(r.timed_out) << r.out << r.err;
	EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
	EXPECT_EQ(count(r.out, "finalized"), 1u) << r.out;
	EXPECT_EQ(count(r.out, "close request"), 0u) << r.out;
	EXPECT_EQ(r.err.find("leaked"), std::string::npos) << r.err;
}

// A termination request leaves the decision to the engine: the main loop
// gets a close request and quits by itself.
TEST_F(X11RunModes, TerminationRequestsBecomeCloseRequests) {
	for (const int sig : { SIGTERM, SIGHUP }) {
		Project p;
		const ProgramResult r = run_and_signal(p, p.args({}), sig);
		EXPECT_FALSE(r.timed_out) << sig << r.out << r.err;
		EXPECT_EQ(r.exit_code, 0) << sig << r.out << r.err;
		EXPECT_EQ(count(r.out, "close request"), 1u) << sig << r.out;
		EXPECT_EQ(count(r.out, "finalized"), 1u) << sig << r.out;
		EXPECT_LT(r.out.find("close request"), r.out.find("finalized")) << r.out;
	}
}

// Without the application's handlers the signals keep their default action.
TEST(RunModes, HeadlessModeKeepsTheDefaultSignalActions) {
	struct Case {
		std::initializer_list<std::string> args;
		int sig;
	} cases[] = {
		{ { "--headless" }, SIGINT },
		{ { "--headless" }, SIGTERM },
		{ { "--display-driver", "headless" }, SIGTERM },
	};
	for (const Case &c : cases) {
		Project p;
		const ProgramResult r = run_and_signal(p, p.args(c.args), c.sig);
		EXPECT_FALSE(r.timed_out) << c.sig;
		EXPECT_EQ(r.exit_code, 128 + c.sig) << c.sig << r.out << r.err;
		EXPECT_EQ(count(r.out, "finalized"), 0u) << c.sig << r.out;
	}
}

TEST(RunModes, SetupResultsBecomeExitCodes) {
	struct Case {
		std::vector<std::string> args;
		int exit_code;
	} cases[] = {
		{ { "--help" }, 0 },
		{ { "--version" }, 0 },
		{ { "--path", "/nonexistent/vorel/project" }, 1 },
		{ { "--headless", "--path", "/nonexistent/vorel/project" }, 1 },
	};
	for (const Case &c : cases) {
		TempFolder dir;
		const ProgramResult r = run_program(dir, c.args, 30.0);
		EXPECT_EQ(r.exit_code, c.exit_code) << c.args.back() << r.out << r.err;
		EXPECT_FALSE(r.timed_out);
	}
}

// The embedded mode needs its own display server, which this platform does
// not have: the run stops with the error after the start, tears the engine
// down and ends with a failure code.
static void expect_embedded_mode_stops(bool p_headless) {
	Project p;
	const ProgramResult r = run_program(p.dir, p_headless ? p.args({ "--embedded", "--headless", "--quit-after", "3" }) : p.args({ "--embedded", "--quit-after", "3" }), 30.0);
	EXPECT_FALSE(r.timed_out);
	EXPECT_NE((r.out + r.err).find("DisplayServerEmbedded is not initialized."), std::string::npos) << r.out << r.err;
	EXPECT_EQ(count(r.out, "running"), 0u) << r.out;
	EXPECT_EQ(r.exit_code, 1) << r.out << r.err;
}

// "--embedded" wins over "--headless".
TEST(RunModes, EmbeddedModeWithoutItsDisplayServerStops) {
	expect_embedded_mode_stops(true);
}

TEST_F(X11RunModes, EmbeddedModeWithoutItsDisplayServerStops) {
	expect_embedded_mode_stops(false);
}

// "--os-debug [ms]" waits for a native debugger before anything else and is
// not passed on; a value of 0 does not wait.
TEST(RunModes, DebuggerWaitBeforeTheStart) {
	TempFolder dir;
	const ProgramResult waited = run_program(dir, { "--os-debug", "300", "--version" }, 30.0);
	EXPECT_EQ(waited.exit_code, 0) << waited.out << waited.err;
	EXPECT_NE(waited.err.find("ALERT!: Attach debugger to pid: "), std::string::npos) << waited.err;
	EXPECT_NE(waited.out.find("continue..."), std::string::npos) << waited.out;
	EXPECT_GE(waited.seconds, 0.3);

	const ProgramResult none = run_program(dir, { "--os-debug", "0", "--version" }, 30.0);
	EXPECT_EQ(none.exit_code, 0) << none.out << none.err;
	EXPECT_EQ(none.err.find("Attach debugger"), std::string::npos) << none.err;
}

// A game whose main loop is the scene tree quits on a termination request
// when the tree accepts quitting.
TEST_F(X11RunModes, SceneTreeQuitsOnATerminationRequest) {
	Project p;
	p.dir.write("main.vl", R"(extends SceneTree

var frames = 0

func _process(delta):
	frames += 1
	if frames == 3:
		print("running")
	return false

func _finalize():
	print("finalized")
)");
	const ProgramResult r = run_and_signal(p, p.args({}), SIGTERM);
	EXPECT_FALSE(r.timed_out) << r.out << r.err;
	EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
	EXPECT_EQ(count(r.out, "finalized"), 1u) << r.out;
}
