#include "drivers/unix/os_unix.h"

#include "core/object/script_backtrace.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

const std::string ESC = "\x1b";

// Makes standard output a terminal for the scope (the slave of a new pseudo-terminal).
struct TerminalStdout {
	int saved = -1;
	int master = -1;
	int slave = -1;
	bool ok = false;

	TerminalStdout() {
		master = posix_openpt(O_RDWR | O_NOCTTY);
		if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
			return;
		}
		const char *name = ptsname(master);
		if (!name) {
			return;
		}
		slave = open(name, O_RDWR | O_NOCTTY);
		if (slave < 0) {
			return;
		}
		fflush(stdout);
		saved = dup(STDOUT_FILENO);
		dup2(slave, STDOUT_FILENO);
		ok = isatty(STDOUT_FILENO);
	}
	~TerminalStdout() {
		if (saved >= 0) {
			fflush(stdout);
			dup2(saved, STDOUT_FILENO);
			close(saved);
		}
		if (slave >= 0) {
			close(slave);
		}
		if (master >= 0) {
			close(master);
		}
	}
};

std::string log_with(Logger::ErrorType p_type, const char *p_rationale, const Vector<Ref<ScriptBacktrace>> &p_backtraces = Vector<Ref<ScriptBacktrace>>()) {
	UnixTerminalLogger logger;
	testing::internal::CaptureStderr();
	logger.log_error("func", "core/x.cpp", 42, "code text", p_rationale, false, p_type, p_backtraces);
	return testing::internal::GetCapturedStderr();
}

} // namespace

TEST(UnixTerminalLogger, PlainWhenStdoutIsNotATerminal) {
	const int null_fd = open("/dev/null", O_WRONLY);
	fflush(stdout);
	const int saved = dup(STDOUT_FILENO);
	dup2(null_fd, STDOUT_FILENO);
	const std::string error = log_with(Logger::ERR_ERROR, "");
	const std::string warning = log_with(Logger::ERR_WARNING, "careful");
	const std::string script = log_with(Logger::ERR_SCRIPT, "bad script");
	const std::string other = log_with((Logger::ErrorType)9, "odd");
	dup2(saved, STDOUT_FILENO);
	close(saved);
	close(null_fd);

	EXPECT_EQ(error, "ERROR: code text\n   at: func (core/x.cpp:42)\n");
	EXPECT_EQ(warning, "WARNING: careful\n     at: func (core/x.cpp:42)\n");
	EXPECT_EQ(script, "SCRIPT ERROR: bad script\n          at: func (core/x.cpp:42)\n");
	EXPECT_EQ(other, "UNKNOWN ERROR: odd\n           at: func (core/x.cpp:42)\n");
}

TEST(UnixTerminalLogger, ColoursOnATerminal) {
	TerminalStdout term;
	if (!term.ok) {
		GTEST_SKIP() << "no pseudo-terminal";
	}
	struct Case {
		Logger::ErrorType type;
		std::string bold;
		std::string normal;
		const char *label;
		const char *indent;
	} cases[] = {
		{ Logger::ERR_ERROR, "[1;31m", "[0;91m", "ERROR", "   " },
		{ Logger::ERR_WARNING, "[1;33m", "[0;93m", "WARNING", "     " },
		{ Logger::ERR_SCRIPT, "[1;35m", "[0;95m", "SCRIPT ERROR", "          " },
		{ Logger::ERR_SHADER, "[1;36m", "[0;96m", "SHADER ERROR", "          " },
		{ (Logger::ErrorType)5, "[1;31m", "[0;91m", "UNKNOWN ERROR", "           " },
	};
	for (const Case &c : cases) {
		const std::string out = log_with(c.type, "details");
		const std::string expected = ESC + c.bold + c.label + ":" + ESC + c.normal + " details\n" +
				ESC + "[0;90m" + c.indent + "at: func (core/x.cpp:42)" + ESC + "[0m\n";
		EXPECT_EQ(out, expected) << c.label;
	}
}

TEST(UnixTerminalLogger, OneBlockPerNonEmptyBacktrace) {
	Ref<ScriptBacktrace> empty;
	empty.instantiate();
	empty->set_language_name("VLScript");
	Ref<ScriptBacktrace> full;
	full.instantiate();
	full->set_language_name("VLScript");
	full->add_frame("_process", "res://a.vl", 7);
	Vector<Ref<ScriptBacktrace>> backtraces;
	backtraces.push_back(empty);
	backtraces.push_back(full);

	const int null_fd = open("/dev/null", O_WRONLY);
	fflush(stdout);
	const int saved = dup(STDOUT_FILENO);
	dup2(null_fd, STDOUT_FILENO);
	const std::string out = log_with(Logger::ERR_SCRIPT, "bad", backtraces);
	dup2(saved, STDOUT_FILENO);
	close(saved);
	close(null_fd);

	EXPECT_EQ(out,
			"SCRIPT ERROR: bad\n"
			"          at: func (core/x.cpp:42)\n"
			"          VLScript backtrace (most recent call first):\n"
			"              [0] _process (res://a.vl:7)\n");
}
