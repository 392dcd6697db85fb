#include "drivers/unix/os_unix.h"

#include "core/debugger/engine_debugger.h"
#include "core/debugger/script_debugger.h"
#include "core/io/file_access.h"
#include "core/os/os.h"
#include "core/version.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"
#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <string>
#include <unistd.h>

namespace {

std::string u8(const String &p_s) {
	return std::string(p_s.utf8().get_data());
}

OS_Unix *os() {
	return static_cast<OS_Unix *>(OS::get_singleton());
}

struct EnvGuard {
	std::string name;
	bool had = false;
	std::string value;
	explicit EnvGuard(const char *p_name) :
			name(p_name) {
		const char *v = getenv(p_name);
		had = v != nullptr;
		if (had) {
			value = v;
		}
	}
	~EnvGuard() {
		if (had) {
			setenv(name.c_str(), value.c_str(), 1);
		} else {
			unsetenv(name.c_str());
		}
		tzset();
	}
};

// Points a standard descriptor somewhere else for the scope.
struct FdRedirect {
	int target;
	int saved;
	FdRedirect(int p_target, int p_new_fd) :
			target(p_target) {
		fflush(nullptr);
		saved = dup(p_target);
		dup2(p_new_fd, p_target);
	}
	~FdRedirect() {
		fflush(nullptr);
		dup2(saved, target);
		close(saved);
	}
};

} // namespace

TEST(OSUnix, OffsetTextToBias) {
	struct Case {
		const char *text;
		int bias;
	} cases[] = {
		{ "-0330", -210 },
		{ "+0530", 330 },
		{ "+0545", 345 },
		{ "-0800", -480 },
		{ "+0000", 0 },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(OS_Unix::_offset_text_to_bias(c.text), c.bias) << c.text;
	}
}

TEST(OSUnix, TimeZoneFromSystem) {
	EnvGuard guard("TZ");
	setenv("TZ", "XYZ3:30", 1);
	tzset();
	const OS::TimeZoneInfo info = os()->get_time_zone_info();
	EXPECT_EQ(info.bias, -210);
	EXPECT_EQ(u8(info.name), "XYZ");
	setenv("TZ", "UTC0", 1);
	tzset();
	EXPECT_EQ(os()->get_time_zone_info().bias, 0);
}

TEST(OSUnix, DateTimeFromSystem) {
	const OS::DateTime dt = os()->get_datetime(true);
	const time_t now = time(nullptr);
	struct tm g;
	gmtime_r(&now, &g);
	EXPECT_EQ(dt.year, g.tm_year + 1900);
	EXPECT_EQ((int)dt.month, g.tm_mon + 1);
	EXPECT_EQ(dt.day, g.tm_mday);
	EXPECT_EQ((int)dt.weekday, g.tm_wday);
	EXPECT_LE(std::abs(os()->get_unix_time() - (double)now), 2.0);
}

TEST(OSUnix, TicksAndDelay) {
	const uint64_t t0 = os()->get_ticks_usec();
	os()->delay_usec(20000);
	const uint64_t t1 = os()->get_ticks_usec();
	EXPECT_GE(t1 - t0, 20000u);
	EXPECT_LT(t1 - t0, 2000000u);
}

TEST(OSUnix, Environment) {
	ErrorCapture capture;
	os()->set_environment("VOREL_TEST_VAR", String::utf8("value é"));
	EXPECT_TRUE(os()->has_environment("VOREL_TEST_VAR"));
	EXPECT_EQ(os()->get_environment("VOREL_TEST_VAR"), String::utf8("value é"));
	os()->set_environment("VOREL_TEST_VAR", "second");
	EXPECT_EQ(u8(os()->get_environment("VOREL_TEST_VAR")), "second");
	os()->unset_environment("VOREL_TEST_VAR");
	EXPECT_FALSE(os()->has_environment("VOREL_TEST_VAR"));
	EXPECT_EQ(u8(os()->get_environment("VOREL_TEST_VAR")), "");
	EXPECT_TRUE(capture.empty());

	os()->set_environment("", "x");
	os()->set_environment("A=B", "x");
	os()->unset_environment("A=B");
	ASSERT_EQ(capture.count(), 3u);
	EXPECT_EQ(capture.errors[0].message, "Invalid environment variable name '', cannot be empty or include '='.");
	EXPECT_EQ(capture.errors[1].message, "Invalid environment variable name 'A=B', cannot be empty or include '='.");
	EXPECT_EQ(getenv("A"), nullptr);

	// Bytes that are not UTF-8 come back one character per byte.
	setenv("VOREL_TEST_LATIN", "\xe9t\xe9", 1);
	EXPECT_EQ(os()->get_environment("VOREL_TEST_LATIN"), String::chr(0xE9) + "t" + String::chr(0xE9));
	unsetenv("VOREL_TEST_LATIN");
}

TEST(OSUnix, Entropy) {
	uint8_t buf[600] = {};
	EXPECT_EQ(os()->get_entropy(buf, 600), OK);
	int nonzero = 0;
	for (uint8_t b : buf) {
		nonzero += b != 0;
	}
	EXPECT_GT(nonzero, 500);
	EXPECT_EQ(os()->get_entropy(buf, 0), OK);
}

TEST(OSUnix, StandardHandleTypes) {
	char path[] = "/tmp/vorel_stdout_XXXXXX";
	const int file_fd = mkstemp(path);
	ASSERT_GE(file_fd, 0);
	{
		FdRedirect r(STDOUT_FILENO, file_fd);
		EXPECT_EQ(os()->get_stdout_type(), OS::STD_HANDLE_FILE);
	}
	close(file_fd);
	unlink(path);

	int fds[2];
	ASSERT_EQ(pipe(fds), 0);
	{
		FdRedirect r(STDOUT_FILENO, fds[1]);
		EXPECT_EQ(os()->get_stdout_type(), OS::STD_HANDLE_PIPE);
	}
	close(fds[0]);
	close(fds[1]);

	const int null_fd = open("/dev/null", O_WRONLY);
	{
		FdRedirect r(STDERR_FILENO, null_fd);
		EXPECT_EQ(os()->get_stderr_type(), OS::STD_HANDLE_UNKNOWN);
	}
	close(null_fd);
}

TEST(OSUnix, StdinString) {
	int fds[2];
	ASSERT_EQ(pipe(fds), 0);
	const char text[] = "abc\r\nsecond line\n";
	ASSERT_EQ(write(fds[1], text, sizeof(text) - 1), (ssize_t)(sizeof(text) - 1));
	close(fds[1]);
	{
		FdRedirect r(STDIN_FILENO, fds[0]);
		clearerr(stdin);
		EXPECT_EQ(u8(os()->get_stdin_string()), "abc");
		EXPECT_EQ(u8(os()->get_stdin_string(5)), "seco");
		EXPECT_EQ(u8(os()->get_stdin_string()), "nd line");
		EXPECT_EQ(u8(os()->get_stdin_string()), "");
		clearerr(stdin);
	}
	close(fds[0]);
}

TEST(OSUnix, ExecuteWithOutput) {
	String out;
	int code = -1;
	Vector<String> args;
	args.push_back("a b");
	args.push_back("$HOME");
	args.push_back("`x`");
	args.push_back("'q\"");
	ASSERT_EQ(os()->execute("echo", args, &out, &code), OK);
	EXPECT_EQ(u8(out), "a b $HOME `x` 'q\"\n");
	EXPECT_EQ(code, 0);

	Vector<String> sh;
	sh.push_back("-c");
	sh.push_back("echo err 1>&2; echo out; exit 4");
	out = String();
	ASSERT_EQ(os()->execute("sh", sh, &out, &code), OK);
	EXPECT_EQ(u8(out), "out\n");
	EXPECT_EQ(code, 4);
	out = String();
	ASSERT_EQ(os()->execute("sh", sh, &out, &code, true), OK);
	EXPECT_NE(u8(out).find("err\n"), std::string::npos);
	EXPECT_NE(u8(out).find("out\n"), std::string::npos);
}

// The program runs without a shell in between: a name that is not a program
// fails in the child itself, and no shell message or status 127 appears.
TEST(OSUnix, ExecuteWithOutputUsesNoShell) {
	String out;
	int code = -1;
	ASSERT_EQ(os()->execute("echo hi; true", Vector<String>(), &out, &code, true), OK);
	EXPECT_EQ(code, 9);
	EXPECT_NE(u8(out).find("Could not create child process: echo hi; true"), std::string::npos);
	EXPECT_EQ(u8(out).find("not found"), std::string::npos);
}

TEST(OSUnix, ExecuteWithoutOutput) {
	int code = -1;
	Vector<String> sh;
	sh.push_back("-c");
	sh.push_back("exit 6");
	ASSERT_EQ(os()->execute("sh", sh, nullptr, &code), OK);
	EXPECT_EQ(code, 6);

	// A program that cannot start: the child kills itself.
	fflush(nullptr);
	testing::internal::CaptureStderr();
	ASSERT_EQ(os()->execute("/nonexistent/vorel_program", Vector<String>(), nullptr, &code), OK);
	const std::string err = testing::internal::GetCapturedStderr();
	EXPECT_EQ(code, 9);
	EXPECT_NE(err.find("Could not create child process: /nonexistent/vorel_program"), std::string::npos);
}

TEST(OSUnix, ChildProcesses) {
	Vector<String> sh;
	sh.push_back("-c");
	sh.push_back("sleep 0.3; exit 3");
	OS::ProcessID pid = 0;
	ASSERT_EQ(os()->create_process("sh", sh, &pid), OK);
	ASSERT_GT(pid, 0);
	EXPECT_TRUE(os()->is_process_running(pid));
	EXPECT_EQ(os()->get_process_exit_code(pid), -1);
	for (int i = 0; i < 100 && os()->is_process_running(pid); i++) {
		os()->delay_usec(20000);
	}
	EXPECT_FALSE(os()->is_process_running(pid));
	EXPECT_EQ(os()->get_process_exit_code(pid), 3);
	EXPECT_EQ(os()->get_process_exit_code(pid), 3);
}

TEST(OSUnix, KillChild) {
	Vector<String> sh;
	sh.push_back("-c");
	sh.push_back("sleep 10");
	OS::ProcessID pid = 0;
	ASSERT_EQ(os()->create_process("sh", sh, &pid), OK);
	EXPECT_EQ(os()->kill(pid), OK);
	ErrorCapture capture;
	EXPECT_FALSE(os()->is_process_running(pid));
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().message.rfind("Thread ", 0), 0u);
	EXPECT_EQ(os()->get_process_exit_code(pid), 0);

	EXPECT_EQ(os()->kill(0x3FFFFFF0), ERR_INVALID_PARAMETER);
}

// Reads a pipe file until it ends or the time runs out.
static std::string read_pipe_text(const Ref<FileAccess> &p_file) {
	std::string text;
	const uint64_t deadline = OS::get_singleton()->get_ticks_usec() + 10000000;
	uint8_t buf[256];
	while (OS::get_singleton()->get_ticks_usec() < deadline) {
		const uint64_t got = p_file->get_buffer(buf, sizeof(buf));
		if (got == 0) {
			break;
		}
		text.append((const char *)buf, got);
	}
	return text;
}

TEST(OSUnix, ExecuteWithPipeRunsEngineProgram) {
	Vector<String> args;
	args.push_back("--version");
	const Dictionary d = os()->execute_with_pipe(VOREL_TEST_EXECUTABLE, args);
	ASSERT_TRUE(d.has("stdio"));
	ASSERT_TRUE(d.has("stderr"));
	ASSERT_TRUE(d.has("pid"));
	const Ref<FileAccess> out = d["stdio"];
	ASSERT_TRUE(out.is_valid());
	const std::string text = read_pipe_text(out);
	EXPECT_EQ(text.rfind(VOREL_VERSION_FULL_CONFIG, 0), 0u) << text;
	EXPECT_EQ(text.back(), '\n');

	const int64_t pid = d["pid"];
	for (int i = 0; i < 250 && os()->is_process_running(pid); i++) {
		os()->delay_usec(20000);
	}
	EXPECT_FALSE(os()->is_process_running(pid));
	EXPECT_EQ(os()->get_process_exit_code(pid), 0);
}

TEST(OSUnix, ExecuteWithPipeWritesStdin) {
	Vector<String> args;
	args.push_back("-c");
	args.push_back("read line; echo \"got $line\"; echo bad 1>&2");
	const Dictionary d = os()->execute_with_pipe("sh", args);
	ASSERT_TRUE(d.has("stdio"));
	const Ref<FileAccess> io = d["stdio"];
	const Ref<FileAccess> err = d["stderr"];
	const char line[] = "hello\n";
	ASSERT_TRUE(io->store_buffer((const uint8_t *)line, sizeof(line) - 1));
	EXPECT_EQ(read_pipe_text(io), "got hello\n");
	EXPECT_EQ(read_pipe_text(err), "bad\n");
}

// A program that cannot start is reported to the caller, never as a running child.
TEST(OSUnix, StartFailureIsReported) {
	const String missing = "/nonexistent/vorel_program";
	{
		ErrorCapture capture;
		fflush(nullptr);
		testing::internal::CaptureStderr();
		const Dictionary d = os()->execute_with_pipe(missing, Vector<String>());
		testing::internal::GetCapturedStderr();
		EXPECT_TRUE(d.is_empty());
		EXPECT_GE(capture.count(), 1u);
	}
	{
		ErrorCapture capture;
		OS::ProcessID pid = 0;
		fflush(nullptr);
		testing::internal::CaptureStderr();
		EXPECT_EQ(os()->create_process(missing, Vector<String>(), &pid), ERR_FILE_NOT_FOUND);
		const std::string err = testing::internal::GetCapturedStderr();
		EXPECT_EQ(pid, 0);
		EXPECT_GE(capture.count(), 1u);
		EXPECT_NE(err.find("Could not create child process: /nonexistent/vorel_program"), std::string::npos);
	}
}

TEST(OSUnix, WorkingDirectory) {
	const String before = os()->get_cwd();
	EXPECT_EQ(os()->set_cwd("/tmp"), OK);
	EXPECT_EQ(u8(os()->get_cwd()), "/tmp");
	EXPECT_EQ(os()->set_cwd("/nonexistent/dir"), ERR_CANT_OPEN);
	EXPECT_EQ(os()->set_cwd(before), OK);
}

TEST(OSUnix, MultibyteConversions) {
	const Vector<uint8_t> latin = os()->string_to_multibyte("ISO-8859-1", String::chr(0xE9));
	ASSERT_EQ(latin.size(), 2);
	EXPECT_EQ(latin[0], 0xE9);
	EXPECT_EQ(latin[1], 0x00);

	Vector<uint8_t> in;
	in.push_back(0xE9);
	EXPECT_EQ(os()->multibyte_to_string("ISO-8859-1", in), String::chr(0xE9));

	// Output larger than input from the first character on.
	Vector<uint8_t> many;
	for (int i = 0; i < 1000; i++) {
		many.push_back(0xE9);
	}
	const String wide = os()->multibyte_to_string("ISO-8859-1", many);
	EXPECT_EQ(wide.length(), 1000);

	EXPECT_EQ(os()->string_to_multibyte("ISO-8859-1", String()).size(), 0);

	ErrorCapture capture;
	EXPECT_TRUE(os()->multibyte_to_string("NO-SUCH-ENCODING", in).is_empty());
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().message, "Conversion failed: Unknown encoding");
}

TEST(OSUnix, DynamicLibraries) {
	const char *candidates[] = { "/lib/x86_64-linux-gnu/libm.so.6", "/usr/lib/x86_64-linux-gnu/libm.so.6", "/lib64/libm.so.6" };
	String lib;
	for (const char *c : candidates) {
		if (access(c, R_OK) == 0) {
			lib = c;
			break;
		}
	}
	if (lib.is_empty()) {
		GTEST_SKIP() << "no libm found";
	}
	void *handle = nullptr;
	String resolved;
	OS::VLExtensionData data;
	data.r_resolved_path = &resolved;
	ASSERT_EQ(os()->open_dynamic_library(lib, handle, &data), OK);
	EXPECT_EQ(resolved, lib);
	void *sym = nullptr;
	EXPECT_EQ(os()->get_dynamic_library_symbol_handle(handle, "cos", sym), OK);
	EXPECT_NE(sym, nullptr);

	ErrorCapture capture;
	EXPECT_EQ(os()->get_dynamic_library_symbol_handle(handle, "vorel_missing", sym, true), ERR_CANT_RESOLVE);
	EXPECT_TRUE(capture.empty());
	EXPECT_EQ(os()->get_dynamic_library_symbol_handle(handle, "vorel_missing", sym), ERR_CANT_RESOLVE);
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().message.rfind("Can't resolve symbol vorel_missing. Error: ", 0), 0u);
	EXPECT_EQ(os()->close_dynamic_library(handle), OK);

	void *none = nullptr;
	EXPECT_EQ(os()->open_dynamic_library("vorel_no_such_library.so", none), ERR_FILE_NOT_FOUND);
}

TEST(OSUnix, PathsAndNames) {
	EXPECT_EQ(u8(os()->get_temp_path()), "/tmp");
	EXPECT_FALSE(os()->get_executable_path().is_empty());
	EXPECT_TRUE(os()->get_executable_path().ends_with("test_drivers"));
	EXPECT_EQ(os()->get_process_id(), (int)getpid());
	EXPECT_EQ(u8(os()->get_name()), "Linux");
}

TEST(OSUnix, MemoryInfo) {
	const Dictionary info = os()->get_memory_info();
	const Array keys = info.keys();
	ASSERT_EQ(keys.size(), 4);
	const char *names[] = { "physical", "free", "available", "stack" };
	for (int i = 0; i < 4; i++) {
		EXPECT_EQ(u8(String(keys[i])), names[i]);
		EXPECT_EQ(info[keys[i]].get_type(), Variant::INT);
	}
	const int64_t physical = info["physical"];
	const int64_t free_bytes = info["free"];
	const int64_t available = info["available"];
	EXPECT_GT(physical, 0);
	EXPECT_EQ(physical, (int64_t)sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE));
	EXPECT_GT(free_bytes, 0);
	EXPECT_LE(free_bytes, physical);
	EXPECT_GE(available, free_bytes);
	const int64_t stack = info["stack"];
	rlimit limit = {};
	getrlimit(RLIMIT_STACK, &limit);
	if (limit.rlim_cur == RLIM_INFINITY) {
		EXPECT_EQ(stack, -1);
	} else {
		EXPECT_EQ(stack, (int64_t)limit.rlim_cur);
	}
}

namespace {

int earlier_interrupts = 0;
void count_interrupt(int) {
	earlier_interrupts++;
}

} // namespace

// With the command-line debugger on, an interrupt asks for a stop at the next
// script line and still reaches the handler that was there before.
TEST(OSUnix, InterruptStopsAtNextScriptLineAndChains) {
	struct sigaction original, counting;
	memset(&counting, 0, sizeof(counting));
	sigemptyset(&counting.sa_mask);
	counting.sa_handler = count_interrupt;
	ASSERT_EQ(sigaction(SIGINT, &counting, &original), 0);
	earlier_interrupts = 0;

	EngineDebugger::initialize("local://", false, false, Vector<String>(), nullptr);
	ASSERT_TRUE(EngineDebugger::is_active());
	os()->initialize_debugging(); // A second call must not chain to itself.
	raise(SIGINT);
	EXPECT_EQ(EngineDebugger::get_script_debugger()->get_depth(), -1);
	EXPECT_EQ(EngineDebugger::get_script_debugger()->get_lines_left(), 1);
	EXPECT_EQ(earlier_interrupts, 1);
	EngineDebugger::deinitialize();

	raise(SIGINT); // Debugger gone: only the earlier handler runs.
	EXPECT_EQ(earlier_interrupts, 2);
	sigaction(SIGINT, &original, nullptr);
}
