#include "platform/linuxbsd/crash_handler_linuxbsd.h"

#include "core/os/os.h"
#include "core/os/sanitizers.h"
#include "core/version.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct ChildResult {
	std::string err;
	int status = 0;
};

// Runs p_body in a forked child with its error output on a pipe; collects
// that output and the wait status, killing a child that takes too long.
ChildResult run_child(const std::function<void()> &p_body) {
	ChildResult r;
	int fds[2];
	if (pipe(fds) != 0) {
		ADD_FAILURE() << "pipe";
		return r;
	}
	fflush(nullptr);
	const pid_t pid = fork();
	if (pid == 0) {
		close(fds[0]);
		dup2(fds[1], STDERR_FILENO);
		close(fds[1]);
		p_body();
		_exit(0);
	}
	close(fds[1]);
	const time_t deadline = time(nullptr) + 20;
	char buf[4096];
	while (time(nullptr) < deadline) {
		struct pollfd pfd = { fds[0], POLLIN, 0 };
		if (poll(&pfd, 1, 500) <= 0) {
			continue;
		}
		const ssize_t n = read(fds[0], buf, sizeof(buf));
		if (n <= 0) {
			break;
		}
		r.err.append(buf, (size_t)n);
	}
	close(fds[0]);
	if (time(nullptr) >= deadline) {
		kill(pid, SIGKILL);
	}
	while (waitpid(pid, &r.status, 0) == -1 && errno == EINTR) {
	}
	return r;
}

// The fault the handler is there for, left unchecked by the checkers.
VOREL_FAULTS_ON_PURPOSE void store_through_null() {
	*(volatile int *)nullptr = 1;
}

// Where the checkers built in own the fault signals, the engine installs no
// handler: there is nothing of its own to test.
#ifdef VOREL_CHECKERS_OWN_FAULT_SIGNALS
#define SKIP_WHERE_CHECKERS_OWN_SIGNALS() GTEST_SKIP() << "the checkers of this build handle the fault signals"
#else
#define SKIP_WHERE_CHECKERS_OWN_SIGNALS() ((void)0)
#endif

size_t count_of(const std::string &p_text, const std::string &p_what) {
	size_t n = 0;
	for (size_t at = p_text.find(p_what); at != std::string::npos; at = p_text.find(p_what, at + 1)) {
		n++;
	}
	return n;
}

} // namespace

TEST(CrashHandlerLinuxBSD, ReportsEveryFatalSignalOnce) {
	SKIP_WHERE_CHECKERS_OWN_SIGNALS();
	ASSERT_FALSE(OS::get_singleton()->is_disable_crash_handler());
	struct Case {
		int signal;
		std::function<void()> crash;
	} cases[] = {
		{ SIGSEGV, store_through_null },
		{ SIGFPE, [] { raise(SIGFPE); } },
		{ SIGILL, [] { raise(SIGILL); } },
		{ SIGTRAP, [] { raise(SIGTRAP); } },
		{ SIGBUS, [] { raise(SIGBUS); } },
		{ SIGABRT, [] { abort(); } },
	};
	const std::string version = std::string("Engine version: ") + VOREL_VERSION_FULL_NAME;
	for (const Case &c : cases) {
		const ChildResult r = run_child(c.crash);
		const std::string signal_line = "handle_crash: Program crashed with signal " + std::to_string(c.signal) + "\n";
		EXPECT_EQ(r.err.rfind("\n================================================================\n" + signal_line, 0), 0u) << r.err;
		EXPECT_EQ(count_of(r.err, "Program crashed"), 1u) << r.err;
		EXPECT_NE(r.err.find(version), std::string::npos) << r.err;
		EXPECT_NE(r.err.find("\nDumping the backtrace. Please include this when reporting the bug to the project developer.\n"), std::string::npos) << r.err;
		EXPECT_NE(r.err.find("\n[0] "), std::string::npos) << r.err;
		EXPECT_NE(r.err.find("-- END OF C++ BACKTRACE --\n================================================================\n"), std::string::npos) << r.err;
		// A crash never ends with a success status.
		EXPECT_TRUE(WIFSIGNALED(r.status)) << c.signal;
		EXPECT_EQ(WTERMSIG(r.status), SIGABRT) << c.signal;
	}
}

TEST(CrashHandlerLinuxBSD, SilentCrashPrintsNothingAndFails) {
	SKIP_WHERE_CHECKERS_OWN_SIGNALS();
	const ChildResult r = run_child([] {
		OS::get_singleton()->set_crash_handler_silent();
		store_through_null();
	});
	EXPECT_EQ(r.err, "");
	EXPECT_FALSE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0);
}

TEST(CrashHandlerLinuxBSD, DisabledLeavesTheDefaultAction) {
	SKIP_WHERE_CHECKERS_OWN_SIGNALS();
	const ChildResult r = run_child([] {
		OS::get_singleton()->disable_crash_handler();
		OS::get_singleton()->disable_crash_handler();
		if (!OS::get_singleton()->is_disable_crash_handler()) {
			_exit(3);
		}
		raise(SIGSEGV);
	});
	EXPECT_EQ(r.err, "");
	EXPECT_TRUE(WIFSIGNALED(r.status));
	EXPECT_EQ(WTERMSIG(r.status), SIGSEGV);
}

// Under the checkers the handler is never installed and reads as disabled.
TEST(CrashHandlerLinuxBSD, StaysOutOfTheCheckersWay) {
#ifdef VOREL_CHECKERS_OWN_FAULT_SIGNALS
	EXPECT_TRUE(OS::get_singleton()->is_disable_crash_handler());
#else
	EXPECT_FALSE(OS::get_singleton()->is_disable_crash_handler());
#endif
}
