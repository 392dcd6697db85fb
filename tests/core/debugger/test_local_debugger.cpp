#include "core/debugger/engine_debugger.h"
#include "core/debugger/local_debugger.h"
#include "core/debugger/script_debugger.h"
#include "core/os/os.h"
#include "core/string/print_string.h"

#include "core/error_capture.h"
#include "core/object/script_test_common.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Feeds standard input from a pipe holding the given text, then closed.
class StdinPipe {
	int saved = -1;

public:
	explicit StdinPipe(const std::string &p_text) {
		int fds[2];
		if (pipe(fds) != 0) {
			return;
		}
		// Small inputs fit in the pipe buffer, so the write does not block.
		(void)!write(fds[1], p_text.data(), p_text.size());
		close(fds[1]);
		saved = dup(STDIN_FILENO);
		dup2(fds[0], STDIN_FILENO);
		close(fds[0]);
		clearerr(stdin);
	}
	~StdinPipe() {
		if (saved >= 0) {
			dup2(saved, STDIN_FILENO);
			close(saved);
		}
		clearerr(stdin);
	}
};

// Records printed lines.
class PrintCapture {
	PrintHandlerList handler;

	static void _print(void *p_self, const String &p_text, bool, bool) {
		static_cast<PrintCapture *>(p_self)->lines.push_back(p_text.utf8().get_data());
	}

public:
	std::vector<std::string> lines;

	PrintCapture() {
		handler.printfunc = _print;
		handler.userdata = this;
		add_print_handler(&handler);
	}
	~PrintCapture() { remove_print_handler(&handler); }
	PrintCapture(const PrintCapture &) = delete;
	PrintCapture &operator=(const PrintCapture &) = delete;

};

// Printed lines, searchable.
struct Lines : std::vector<std::string> {
	Lines(std::vector<std::string> p_lines) :
			std::vector<std::string>(std::move(p_lines)) {}
	bool has(const std::string &p_line) const { return index_of(p_line) >= 0; }
	int index_of(const std::string &p_line) const {
		for (size_t i = 0; i < size(); i++) {
			if ((*this)[i] == p_line) {
				return int(i);
			}
		}
		return -1;
	}
};

class LocalDebuggerTest : public testing::Test {
protected:
	QuietErrors quiet;
	MockScriptLanguage lang;
	ScriptDebugger *sd = nullptr;
	bool stdout_was = true;

	void SetUp() override {
		stdout_was = OS::get_singleton()->is_stdout_enabled();
		OS::get_singleton()->set_stdout_enabled(false);
		EngineDebugger::initialize("local://", false, false, Vector<String>(), nullptr);
		sd = EngineDebugger::get_script_debugger();
		lang.stack.push_back({ "res://a.gd", "inner", 3 });
		lang.stack.push_back({ "res://a.gd", "middle", 8 });
		lang.stack.push_back({ "res://b.gd", "outer", 20 });
	}
	void TearDown() override {
		EngineDebugger::deinitialize();
		OS::get_singleton()->set_stdout_enabled(stdout_was);
	}

	// Runs one break with the given commands on standard input and returns
	// the printed lines.
	std::vector<std::string> run(const std::string &p_input) {
		PrintCapture out;
		StdinPipe in(p_input);
		sd->debug(&lang);
		return out.lines;
	}
};

TEST_F(LocalDebuggerTest, InitializeRegistersScriptsProfiler) {
	EXPECT_TRUE(EngineDebugger::is_active());
	EXPECT_TRUE(EngineDebugger::has_profiler("scripts"));
}

TEST_F(LocalDebuggerTest, SteppingCommands) {
	struct Case {
		const char *input;
		int depth;
		int lines_left;
	} cases[] = {
		{ "s\n", -1, 1 },
		{ "next\n", 0, 1 },
		{ "o\n", 1, 1 },
		{ "fin\n", 0, 1 },
	};
	for (const Case &c : cases) {
		sd->set_depth(9);
		sd->set_lines_left(9);
		Lines out = run(c.input);
		EXPECT_EQ(sd->get_depth(), c.depth) << c.input;
		EXPECT_EQ(sd->get_lines_left(), c.lines_left) << c.input;
		EXPECT_TRUE(out.has("*Frame 0 - res://a.gd:3 in function 'inner'")) << c.input;
	}
	sd->set_depth(-1);
	sd->set_lines_left(-1);
}

TEST_F(LocalDebuggerTest, FramesAndBacktrace) {
	Lines out = run("bt\nframe 5\nfr 2\nframe\nbreakpoint\nc\n");
	EXPECT_TRUE(out.has(" Frame 1 - res://a.gd:8 in function 'middle'"));
	EXPECT_TRUE(out.has("Error: Invalid frame."));
	EXPECT_TRUE(out.has("*Frame 2 - res://b.gd:20 in function 'outer'"));
	EXPECT_TRUE(out.has(" Frame 0 - res://a.gd:3 in function 'inner'"));
}

TEST_F(LocalDebuggerTest, SetOptionsAndVariables) {
	Lines out = run("set foo=1\nset novalue\nset variable_prefix=\\t>\nset\nlv\nc\n");
	EXPECT_TRUE(out.has("Error: Unknown option foo"));
	EXPECT_TRUE(out.has("Error: Invalid set format. Use: set key=value"));
	EXPECT_TRUE(out.has("\tvariable_prefix=\t>"));
	const int at = out.index_of("local0:");
	ASSERT_GE(at, 0);
	ASSERT_LT(at + 1, int(out.size()));
	EXPECT_EQ(out[at + 1], "\t>0");
}

TEST_F(LocalDebuggerTest, Breakpoints) {
	Lines out = run("br nocolon\nbr res://a.gd:3\nbreak res://a.gd:9\nbr\nc\n");
	EXPECT_TRUE(out.has("Error: Invalid breakpoint format. Expected [source:line]"));
	EXPECT_TRUE(out.has("Added breakpoint at res://a.gd:3"));
	EXPECT_TRUE(out.has("Breakpoint(s): 2"));
	EXPECT_TRUE(out.has("\tres://a.gd:9"));
	EXPECT_TRUE(sd->is_breakpoint(9, "res://a.gd"));

	out = run("delete res://a.gd:9\nc\n");
	EXPECT_TRUE(out.has("Removed breakpoint at res://a.gd:9"));
	EXPECT_FALSE(sd->is_breakpoint(9, "res://a.gd"));

	out = run("delete\nbr\nc\n");
	EXPECT_TRUE(sd->get_breakpoints().is_empty());
	EXPECT_TRUE(out.has("No Breakpoints."));
}

TEST_F(LocalDebuggerTest, FinishInOneFunctionAndUnknownCommands) {
	lang.stack.clear();
	lang.stack.push_back({ "res://a.gd", "f", 1 });
	lang.stack.push_back({ "res://a.gd", "f", 2 });
	Lines out = run("finish\nwhat\nprint\nhelp\nc\n");
	EXPECT_TRUE(out.has("Error: Reached last frame."));
	EXPECT_TRUE(out.has("Error: Invalid command, enter \"help\" for assistance."));
	EXPECT_TRUE(out.has("Usage: print <expression>"));
	EXPECT_TRUE(out.has("\tq,quit\t\t\t Quit application."));
}

TEST_F(LocalDebuggerTest, EndOfInputQuits) {
	sd->insert_breakpoint(4, "res://a.gd");
	sd->set_lines_left(1);
	// No command at all: the closed pipe acts as "quit".
	run("");
	EXPECT_TRUE(sd->get_breakpoints().is_empty());
	EXPECT_EQ(sd->get_lines_left(), -1);
	EXPECT_EQ(sd->get_depth(), -1);
}

TEST_F(LocalDebuggerTest, FinishStopsInCallerOnly) {
	sd->set_lines_left(-1);
	run("fin\n");
	// Still inside "inner": keep stepping without prompting.
	sd->set_lines_left(-1);
	Lines quiet_out = run("");
	EXPECT_EQ(sd->get_lines_left(), 1);
	EXPECT_TRUE(quiet_out.empty());
	// Reached "middle" at level 0: prompt again.
	lang.stack.remove_at(0);
	Lines out = run("c\n");
	EXPECT_TRUE(out.has("*Frame 0 - res://a.gd:8 in function 'middle'"));
}

TEST_F(LocalDebuggerTest, ScriptsProfilerPrintsAccumulatedOnceWhenSwitchedOff) {
	Lines out = [&]() {
		PrintCapture capture;
		EngineDebugger::profiler_enable("scripts", true);
		EngineDebugger::get_singleton()->iteration(1000, 0, 0, 0.0);
		EngineDebugger::get_singleton()->iteration(1000, 0, 0, 0.0);
		EngineDebugger::deinitialize();
		return capture.lines;
	}();
	EXPECT_TRUE(out.has("BEGIN PROFILING"));
	int accumulated = 0;
	int frames = 0;
	for (const std::string &l : out) {
		accumulated += l.rfind("ACCUMULATED: total: ", 0) == 0;
		frames += l.rfind("FRAME: ", 0) == 0;
	}
	EXPECT_EQ(accumulated, 1);
	// Two ticks within a second print at most one frame.
	EXPECT_LE(frames, 1);
}

// A language that reports one function that took no measurable time.
class ZeroTimeLanguage : public MockScriptLanguage {
public:
	int profiling_get_accumulated_data(ProfilingInfo *p_info, int p_max) override {
		if (p_max < 1) {
			return 0;
		}
		p_info[0].signature = "f";
		p_info[0].call_count = 3;
		p_info[0].total_time = 0;
		p_info[0].self_time = 0;
		return 1;
	}
};

TEST_F(LocalDebuggerTest, ScriptsProfilerWithNoScriptTimePrintsZeroPercent) {
	ZeroTimeLanguage zero;
	zero.name = "ZeroTime";
	ASSERT_EQ(ScriptServer::register_language(&zero), OK);
	Lines out = [&]() {
		PrintCapture capture;
		EngineDebugger::profiler_enable("scripts", true);
		EngineDebugger::profiler_enable("scripts", false);
		return capture.lines;
	}();
	ScriptServer::unregister_language(&zero);
	EXPECT_TRUE(out.has("0:f"));
	EXPECT_TRUE(out.has("\ttotal: 0.0/0 % \tself: 0.0/0 % tcalls: 3"));
}

TEST(LocalDebuggerStatic, PrintVariablesWithPrefixSplitsLines) {
	const bool stdout_was = OS::get_singleton()->is_stdout_enabled();
	OS::get_singleton()->set_stdout_enabled(false);
	PrintCapture capture;
	std::vector<std::string> &out = capture.lines;
	List<String> names;
	List<Variant> values;
	names.push_back("v");
	values.push_back(String("a\n\nb"));
	LocalDebugger::print_variables(names, values, "> ");
	EXPECT_EQ(out, (std::vector<std::string>{ "v:", "> a", "> ", "> b" }));
	out.clear();
	LocalDebugger::print_variables(names, values, "");
	EXPECT_EQ(out, (std::vector<std::string>{ "v: a\n\nb" }));
	OS::get_singleton()->set_stdout_enabled(stdout_was);
}

} // namespace
