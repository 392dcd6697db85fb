#include "platform/linuxbsd/crash_handler_linuxbsd.h"

#include "core/io/project_paths.h"
#include "core/os/os.h"
#include "core/os/sanitizers.h"
#include "core/string/ustring.h"
#include "core/variant/variant.h"
#include "core/version.h"

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <execinfo.h>
#include <unistd.h>

namespace {

#ifdef VOREL_CHECKERS_OWN_FAULT_SIGNALS
constexpr bool checkers_own_fault_signals = true;
#else
constexpr bool checkers_own_fault_signals = false;
#endif

constexpr int MAX_FRAMES = 256;
constexpr int TEXT_SIZE = 1024;

// The fatal signals, in the order they are installed.
constexpr int CRASH_SIGNALS[] = { SIGSEGV, SIGFPE, SIGILL, SIGTRAP, SIGBUS, SIGABRT };

// Prepared by initialize(); only read by the handler.
char version_line[TEXT_SIZE];
char dump_line[TEXT_SIZE];
void *frames[MAX_FRAMES];
std::atomic_flag handling = ATOMIC_FLAG_INIT;
// Room for the handler when the fault was a stack overflow.
alignas(16) char alt_stack[65536];

const char SEPARATOR[] = "================================================================";

// The message printed before the backtrace.
String crash_message_setting() {
	return ProjectPaths::get_setting("debug/settings/crash_handler/message", String("Please include this when reporting the bug to the project developer."));
}

void copy_text(char *r_dst, const char *p_src) {
	strncpy(r_dst, p_src, TEXT_SIZE - 1);
	r_dst[TEXT_SIZE - 1] = 0;
}

void write_text(const char *p_text) {
	size_t left = strlen(p_text);
	while (left > 0) {
		const ssize_t n = write(STDERR_FILENO, p_text, left);
		if (n <= 0) {
			return;
		}
		p_text += n;
		left -= (size_t)n;
	}
}

void write_line(const char *p_text) {
	write_text(p_text);
	write_text("\n");
}

// Decimal text of a non-negative number, into a buffer of at least 12 bytes.
const char *int_text(int p_value, char *r_buf) {
	char tmp[12];
	int len = 0;
	unsigned int v = p_value < 0 ? 0u : (unsigned int)p_value;
	do {
		tmp[len++] = char('0' + v % 10);
		v /= 10;
	} while (v > 0 && len < 11);
	for (int i = 0; i < len; i++) {
		r_buf[i] = tmp[len - 1 - i];
	}
	r_buf[len] = 0;
	return r_buf;
}

void restore_defaults() {
	for (int sig : CRASH_SIGNALS) {
		signal(sig, SIG_DFL);
	}
}

void handle_crash(int p_signal) {
	// A second fault, on this thread or another, gets the default action.
	restore_defaults();
	if (handling.test_and_set()) {
		// Another thread is printing the report; it ends the process.
		for (;;) {
			pause();
		}
	}

	OS *os = OS::get_singleton();
	if (!os || os->is_crash_handler_silent()) {
		abort();
	}

	const int count = backtrace(frames, MAX_FRAMES);

	char num[12];
	write_line("\n" "================================================================");
	write_text("handle_crash: Program crashed with signal ");
	write_line(int_text(p_signal, num));
	write_line(version_line);
	write_line(dump_line);
	for (int i = 0; i < count; i++) {
		write_text("[");
		write_text(int_text(i, num));
		write_text("] ");
		backtrace_symbols_fd(&frames[i], 1, STDERR_FILENO);
	}
	write_line("-- END OF C++ BACKTRACE --");
	write_line(SEPARATOR);

	// Ends with SIGABRT, whose default action was restored above.
	abort();
}

} // namespace

void CrashHandler::initialize() {
	if (checkers_own_fault_signals) {
		// The checkers built in report the faults: their handlers stay.
		disabled = true;
		return;
	}
	// backtrace() loads its unwinder on first use; do that now, not in the handler.
	void *warm[1];
	backtrace(warm, 1);

	const char *hash = VOREL_VERSION_HASH;
	String version = String("Engine version: ") + VOREL_VERSION_FULL_NAME;
	if (hash[0] != '\0') {
		version += String(" (") + hash + ")";
	}
	copy_text(version_line, version.utf8().get_data());
	copy_text(dump_line, (String("Dumping the backtrace. ") + crash_message_setting()).utf8().get_data());

	stack_t ss = {};
	ss.ss_sp = alt_stack;
	ss.ss_size = sizeof(alt_stack);
	sigaltstack(&ss, nullptr);

	struct sigaction action = {};
	action.sa_handler = handle_crash;
	sigemptyset(&action.sa_mask);
	action.sa_flags = SA_ONSTACK;
	for (int sig : CRASH_SIGNALS) {
		sigaction(sig, &action, nullptr);
	}
}

void CrashHandler::disable() {
	if (disabled) {
		return;
	}
	if (!checkers_own_fault_signals) {
		restore_defaults();
	}
	disabled = true;
}

CrashHandler::~CrashHandler() {
	disable();
}
