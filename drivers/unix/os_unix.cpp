#include "drivers/unix/os_unix.h"

#include "core/core_globals.h"
#include "core/debugger/engine_debugger.h"
#include "core/debugger/script_debugger.h"
#include "core/error/error_macros.h"
#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/os/memory.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"
#include "drivers/unix/dir_access_unix.h"
#include "drivers/unix/file_access_unix.h"
#include "drivers/unix/file_access_unix_pipe.h"
#include "drivers/unix/ip_unix.h"
#include "drivers/unix/net_socket_unix.h"
#include "drivers/unix/string_conversion.h"
#include "drivers/unix/thread_posix.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <langinfo.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Monotonic clock reading, in microseconds, when the clock was set up.
static uint64_t _clock_start = 0;

static uint64_t _clock_now_usec() {
	struct timespec tv_now = { 0, 0 };
	clock_gettime(CLOCK_MONOTONIC_RAW, &tv_now);
	return (uint64_t)tv_now.tv_sec * 1000000ULL + (uint64_t)tv_now.tv_nsec / 1000ULL;
}

static void _setup_clock() {
	struct timespec tv_now = { 0, 0 };
	ERR_FAIL_COND_MSG(clock_gettime(CLOCK_MONOTONIC_RAW, &tv_now) != 0, "OS CLOCK IS NOT WORKING!");
	_clock_start = _clock_now_usec();
}

// UnixTerminalLogger

void UnixTerminalLogger::log_error(const char *p_function, const char *p_file, int p_line, const char *p_code, const char *p_rationale, bool p_editor_notify, ErrorType p_type, const Vector<Ref<ScriptBacktrace>> &p_script_backtraces) {
	if (!should_log(true)) {
		return;
	}

	const char *err_details;
	if (p_rationale && p_rationale[0]) {
		err_details = p_rationale;
	} else {
		err_details = p_code ? p_code : "";
	}

	// Colours only when standard output is a terminal.
	const bool use_colors = isatty(fileno(stdout));
	const char *gray = use_colors ? "\E[0;90m" : "";
	const char *red = use_colors ? "\E[0;91m" : "";
	const char *red_bold = use_colors ? "\E[1;31m" : "";
	const char *yellow = use_colors ? "\E[0;93m" : "";
	const char *yellow_bold = use_colors ? "\E[1;33m" : "";
	const char *magenta = use_colors ? "\E[0;95m" : "";
	const char *magenta_bold = use_colors ? "\E[1;35m" : "";
	const char *cyan = use_colors ? "\E[0;96m" : "";
	const char *cyan_bold = use_colors ? "\E[1;36m" : "";
	const char *reset = use_colors ? "\E[0m" : "";

	const char *bold_color;
	const char *normal_color;
	switch (p_type) {
		case ERR_WARNING:
			bold_color = yellow_bold;
			normal_color = yellow;
			break;
		case ERR_SCRIPT:
			bold_color = magenta_bold;
			normal_color = magenta;
			break;
		case ERR_SHADER:
			bold_color = cyan_bold;
			normal_color = cyan;
			break;
		case ERR_ERROR:
		default:
			bold_color = red_bold;
			normal_color = red;
			break;
	}

	const char *indent = error_type_indent(p_type);
	logf_error("%s%s:%s %s\n", bold_color, error_type_string(p_type), normal_color, err_details);
	logf_error("%s%sat: %s (%s:%i)%s\n", gray, indent, p_function ? p_function : "", p_file ? p_file : "", p_line, reset);

	for (int i = 0; i < p_script_backtraces.size(); i++) {
		const Ref<ScriptBacktrace> &backtrace = p_script_backtraces[i];
		if (backtrace.is_valid() && !backtrace->is_empty()) {
			logf_error("%s%s%s\n", gray, backtrace->format((int)strlen(indent), 4).utf8().get_data(), reset);
		}
	}
}

// OS_Unix

int OS_Unix::_offset_text_to_bias(const char *p_offset) {
	int offset = 0;
	if (sscanf(p_offset, "%d", &offset) != 1) {
		return 0;
	}
	const int hours = offset / 100;
	const int minutes = offset % 100;
	return hours * 60 + minutes;
}

void OS_Unix::initialize_core() {
	init_thread_posix();
	FileAccess::make_default<FileAccessUnix>(FileAccess::ACCESS_RESOURCES);
	FileAccess::make_default<FileAccessUnix>(FileAccess::ACCESS_USERDATA);
	FileAccess::make_default<FileAccessUnix>(FileAccess::ACCESS_FILESYSTEM);
	FileAccess::make_default<FileAccessUnixPipe>(FileAccess::ACCESS_PIPE);
	DirAccess::make_default<DirAccessUnix>(DirAccess::ACCESS_RESOURCES);
	DirAccess::make_default<DirAccessUnix>(DirAccess::ACCESS_USERDATA);
	DirAccess::make_default<DirAccessUnix>(DirAccess::ACCESS_FILESYSTEM);
	NetSocketUnix::make_default();
	IPUnix::make_default();

	if (!process_map) {
		process_map = memnew((HashMap<ProcessID, ProcessInfo>));
	}

	_setup_clock();
}

void OS_Unix::finalize_core() {
	if (process_map) {
		memdelete(process_map);
		process_map = nullptr;
	}
	NetSocketUnix::cleanup();
}

bool OS_Unix::_check_internal_feature_support(const String &p_feature) {
	return false;
}

int OS_Unix::unix_initialize_audio(int p_audio_driver) {
	return OK;
}

Vector<String> OS_Unix::get_video_adapter_driver_info() const {
	return Vector<String>();
}

String OS_Unix::get_stdin_string(int64_t p_buffer_size) {
	if (p_buffer_size < 2) {
		return String();
	}
	// fgets takes an int size.
	p_buffer_size = MIN(p_buffer_size, (int64_t)INT32_MAX);
	std::vector<char> data(p_buffer_size);
	if (fgets(data.data(), (int)p_buffer_size, stdin)) {
		return String::utf8(data.data()).replace("\r\n", "\n").rstrip("\n");
	}
	return String();
}

Vector<uint8_t> OS_Unix::get_stdin_buffer(int64_t p_buffer_size) {
	Vector<uint8_t> data;
	if (p_buffer_size <= 0) {
		return data;
	}
	data.resize(p_buffer_size);
	const size_t sz = fread((void *)data.ptrw(), 1, data.size(), stdin);
	if (sz == 0) {
		return Vector<uint8_t>();
	}
	data.resize(sz);
	return data;
}

static OS::StdHandleType _std_handle_type(FILE *p_stream) {
	const int fd = fileno(p_stream);
	if (fd < 0) {
		return OS::STD_HANDLE_INVALID;
	}
	if (isatty(fd)) {
		return OS::STD_HANDLE_CONSOLE;
	}
	struct stat statbuf = {};
	if (fstat(fd, &statbuf) < 0) {
		return OS::STD_HANDLE_UNKNOWN;
	}
	if (S_ISFIFO(statbuf.st_mode)) {
		return OS::STD_HANDLE_PIPE;
	} else if (S_ISREG(statbuf.st_mode) || S_ISLNK(statbuf.st_mode)) {
		return OS::STD_HANDLE_FILE;
	}
	return OS::STD_HANDLE_UNKNOWN;
}

OS::StdHandleType OS_Unix::get_stdin_type() const {
	return _std_handle_type(stdin);
}

OS::StdHandleType OS_Unix::get_stdout_type() const {
	return _std_handle_type(stdout);
}

OS::StdHandleType OS_Unix::get_stderr_type() const {
	return _std_handle_type(stderr);
}

Error OS_Unix::get_entropy(uint8_t *r_buffer, int p_bytes) {
	int left = p_bytes;
	int ofs = 0;
	do {
		const int chunk = MIN(left, ENTROPY_CHUNK_SIZE);
		const int ret = getentropy(r_buffer + ofs, chunk);
		ERR_FAIL_COND_V(ret != 0, FAILED);
		left -= chunk;
		ofs += chunk;
	} while (left > 0);

	return OK;
}

String OS_Unix::get_name() const {
	return "Unix";
}

String OS_Unix::get_distribution_name() const {
	return "";
}

String OS_Unix::get_version() const {
	return "";
}

double OS_Unix::get_unix_time() const {
	struct timeval tv_now;
	gettimeofday(&tv_now, nullptr);
	return (double)tv_now.tv_sec + double(tv_now.tv_usec) / 1000000;
}

OS::DateTime OS_Unix::get_datetime(bool p_utc) const {
	time_t t = time(nullptr);
	struct tm lt;
	if (p_utc) {
		gmtime_r(&t, &lt);
	} else {
		localtime_r(&t, &lt);
	}
	DateTime ret;
	ret.year = 1900 + lt.tm_year;
	// Months count from 1 here, from 0 in tm_mon.
	ret.month = (Month)(lt.tm_mon + 1);
	ret.day = lt.tm_mday;
	ret.weekday = (Weekday)lt.tm_wday;
	ret.hour = lt.tm_hour;
	ret.minute = lt.tm_min;
	ret.second = lt.tm_sec;
	ret.dst = lt.tm_isdst;

	return ret;
}

OS::TimeZoneInfo OS_Unix::get_time_zone_info() const {
	time_t t = time(nullptr);
	struct tm lt;
	localtime_r(&t, &lt);
	char name[16];
	strftime(name, 16, "%Z", &lt);
	name[15] = 0;
	TimeZoneInfo ret;
	ret.name = name;

	char bias_buf[16];
	strftime(bias_buf, 16, "%z", &lt);
	bias_buf[15] = 0;
	ret.bias = _offset_text_to_bias(bias_buf);

	return ret;
}

void OS_Unix::delay_usec(uint32_t p_usec) const {
	struct timespec requested = { static_cast<time_t>(p_usec / 1000000), (static_cast<long>(p_usec) % 1000000) * 1000 };
	struct timespec remaining;
	while (nanosleep(&requested, &remaining) == -1 && errno == EINTR) {
		requested.tv_sec = remaining.tv_sec;
		requested.tv_nsec = remaining.tv_nsec;
	}
}

uint64_t OS_Unix::get_ticks_usec() const {
	return _clock_now_usec() - _clock_start;
}

// Child processes

// The argument vector of a child: the path, each argument, then a null entry.
// Built before the fork so that the child only calls exec.
struct ChildArguments {
	Vector<CharString> strings;
	std::vector<char *> argv;

	ChildArguments(const String &p_path, const Vector<String> &p_arguments) {
		strings.push_back(p_path.utf8());
		for (int i = 0; i < p_arguments.size(); i++) {
			strings.push_back(p_arguments[i].utf8());
		}
		for (int i = 0; i < strings.size(); i++) {
			argv.push_back((char *)strings[i].get_data());
		}
		argv.push_back(nullptr);
	}
};

// Standard streams of a child: a descriptor for each of 0, 1 and 2 (-1 keeps
// the caller's). Descriptors handed over are close-on-exec; only their copies
// on 0, 1 and 2 reach the program.
struct ChildStreams {
	int std_fds[3] = { -1, -1, -1 };
	bool new_session = false;
};

// Forks and execs a child. Returns its pid, or -1 when the fork failed.
// r_exec_error receives the errno of a failed exec (0 when the program runs);
// such a child has already ended (killed by SIGKILL) but is not reaped.
static pid_t _start_child(const ChildArguments &p_args, const ChildStreams &p_streams, int *r_exec_error) {
	*r_exec_error = 0;
	// Closed by a successful exec; carries errno when the exec fails.
	int report[2];
	if (pipe2(report, O_CLOEXEC) != 0) {
		return -1;
	}
	const pid_t pid = fork();
	if (pid < 0) {
		close(report[0]);
		close(report[1]);
		return -1;
	}
	if (pid == 0) {
		close(report[0]);
		if (p_streams.new_session) {
			setsid();
		}
		for (int i = 0; i < 3; i++) {
			if (p_streams.std_fds[i] >= 0) {
				dup2(p_streams.std_fds[i], i);
			}
		}
		execvp(p_args.argv[0], p_args.argv.data());
		// The program could not be started.
		const int error = errno;
		fprintf(stderr, "Could not create child process: %s\n", p_args.argv[0]);
		fflush(stderr);
		ssize_t unused = write(report[1], &error, sizeof(error));
		(void)unused;
		raise(SIGKILL);
		_exit(127);
	}
	close(report[1]);
	int error = 0;
	ssize_t got;
	do {
		got = read(report[0], &error, sizeof(error));
	} while (got < 0 && errno == EINTR);
	close(report[0]);
	if (got == (ssize_t)sizeof(error)) {
		*r_exec_error = error;
	}
	return pid;
}

static Error _exec_error_to_error(int p_errno) {
	switch (p_errno) {
		case ENOENT:
		case ENOTDIR:
			return ERR_FILE_NOT_FOUND;
		case EACCES:
		case EPERM:
			return ERR_FILE_NO_PERMISSION;
		default:
			return ERR_CANT_FORK;
	}
}

static int _decode_exit_status(int p_status) {
	return WIFEXITED(p_status) ? WEXITSTATUS(p_status) : p_status;
}

int OS_Unix::_wait_for_pid_completion(const pid_t p_pid, int *r_status, int p_options, pid_t *r_pid) {
	while (true) {
		const pid_t pid = waitpid(p_pid, r_status, p_options);
		if (pid != -1) {
			if (r_pid) {
				*r_pid = pid;
			}
			return 0;
		}
		const int error = errno;
		if (error != EINTR) {
			return error;
		}
	}
}

bool OS_Unix::_check_pid_is_running(const pid_t p_pid, int *r_status) const {
	const ProcessInfo *pi = process_map ? process_map->getptr(p_pid) : nullptr;

	if (pi && !pi->is_running) {
		if (r_status) {
			*r_status = pi->exit_code;
		}
		return false;
	}

	pid_t pid = -1;
	int status = 0;
	const int result = _wait_for_pid_completion(p_pid, &status, WNOHANG, &pid);
	if (result == 0 && pid == 0) {
		// Still running.
		return true;
	}

	ERR_FAIL_COND_V_MSG(result != 0, false, vformat("Thread %d exited with errno: %d", (int)p_pid, result));
	status = _decode_exit_status(status);

	if (pi) {
		pi->is_running = false;
		pi->exit_code = status;
	}

	if (r_status) {
		*r_status = status;
	}

	return false;
}

Error OS_Unix::execute(const String &p_path, const Vector<String> &p_arguments, String *r_pipe, int *r_exitcode, bool read_stderr, Mutex *p_pipe_mutex, bool p_open_console) {
	const ChildArguments args(p_path, p_arguments);
	// A program that cannot start ends its child by SIGKILL; the caller sees
	// that status, so the exec error itself is not needed here.
	int exec_error = 0;
	if (!r_pipe) {
		const pid_t pid = _start_child(args, ChildStreams(), &exec_error);
		ERR_FAIL_COND_V(pid < 0, ERR_CANT_FORK);
		int status = 0;
		if (_wait_for_pid_completion(pid, &status, 0) != 0) {
			return FAILED;
		}
		if (r_exitcode) {
			*r_exitcode = _decode_exit_status(status);
		}
		return OK;
	}

	// The program is started directly, never through a shell, so no
	// argument can change the command.
	int fds[2];
	ERR_FAIL_COND_V_MSG(pipe2(fds, O_CLOEXEC) != 0, ERR_CANT_OPEN, "Cannot create pipe for command: " + p_path + ".");
	const int null_fd = read_stderr ? -1 : open("/dev/null", O_WRONLY | O_CLOEXEC);
	ChildStreams streams;
	streams.std_fds[STDOUT_FILENO] = fds[1];
	streams.std_fds[STDERR_FILENO] = read_stderr ? fds[1] : null_fd;
	const pid_t pid = _start_child(args, streams, &exec_error);
	close(fds[1]);
	if (null_fd >= 0) {
		close(null_fd);
	}
	if (pid < 0) {
		close(fds[0]);
		ERR_FAIL_V(ERR_CANT_FORK);
	}

	FILE *f = fdopen(fds[0], "r");
	if (!f) {
		close(fds[0]);
	}
	char buf[65535];
	while (f && fgets(buf, 65535, f)) {
		if (p_pipe_mutex) {
			p_pipe_mutex->lock();
		}
		String pipe_out;
		if (pipe_out.append_utf8(buf) == OK) {
			(*r_pipe) += pipe_out;
		} else {
			String latin;
			latin.append_latin1(buf);
			(*r_pipe) += latin;
		}
		if (p_pipe_mutex) {
			p_pipe_mutex->unlock();
		}
	}
	if (f) {
		fclose(f);
	}

	int status = 0;
	if (_wait_for_pid_completion(pid, &status, 0) != 0) {
		return FAILED;
	}
	if (r_exitcode) {
		*r_exitcode = _decode_exit_status(status);
	}
	return OK;
}

// A child that could not exec has ended already: reap it.
static Error _reap_failed_child(pid_t p_pid, int p_exec_error) {
	int status = 0;
	while (waitpid(p_pid, &status, 0) == -1 && errno == EINTR) {
	}
	return _exec_error_to_error(p_exec_error);
}

void OS_Unix::_add_child_process(ProcessID p_pid) {
	MutexLock lock(process_map_mutex);
	if (process_map) {
		(*process_map)[p_pid] = ProcessInfo();
	}
}

Dictionary OS_Unix::execute_with_pipe(const String &p_path, const Vector<String> &p_arguments, bool p_blocking) {
	const ChildArguments args(p_path, p_arguments);
	Dictionary ret;
	// Read and write ends of the child's standard input, output and error.
	int pipe_in[2] = { -1, -1 };
	int pipe_out[2] = { -1, -1 };
	int pipe_err[2] = { -1, -1 };
	ERR_FAIL_COND_V(pipe2(pipe_in, O_CLOEXEC) != 0, ret);
	const auto close_all = [&]() {
		for (int fd : { pipe_in[0], pipe_in[1], pipe_out[0], pipe_out[1], pipe_err[0], pipe_err[1] }) {
			if (fd >= 0) {
				close(fd);
			}
		}
	};
	if (pipe2(pipe_out, O_CLOEXEC) != 0 || pipe2(pipe_err, O_CLOEXEC) != 0) {
		close_all();
		ERR_FAIL_V(ret);
	}

	ChildStreams streams;
	streams.new_session = true;
	streams.std_fds[STDIN_FILENO] = pipe_in[0];
	streams.std_fds[STDOUT_FILENO] = pipe_out[1];
	streams.std_fds[STDERR_FILENO] = pipe_err[1];
	int exec_error = 0;
	const pid_t pid = _start_child(args, streams, &exec_error);
	if (pid < 0) {
		close_all();
		ERR_FAIL_V(ret);
	}
	if (exec_error != 0) {
		close_all();
		_reap_failed_child(pid, exec_error);
		ERR_FAIL_V_MSG(ret, vformat("Could not create child process: %s (%s)", p_path, strerror(exec_error)));
	}

	close(pipe_in[0]);
	close(pipe_out[1]);
	close(pipe_err[1]);

	Ref<FileAccessUnixPipe> main_pipe;
	main_pipe.instantiate();
	main_pipe->open_existing(pipe_out[0], pipe_in[1], p_blocking);

	Ref<FileAccessUnixPipe> err_pipe;
	err_pipe.instantiate();
	err_pipe->open_existing(pipe_err[0], -1, p_blocking);

	_add_child_process(pid);

	ret["stdio"] = main_pipe;
	ret["stderr"] = err_pipe;
	ret["pid"] = pid;
	return ret;
}

Error OS_Unix::create_process(const String &p_path, const Vector<String> &p_arguments, ProcessID *r_child_id, bool p_open_console) {
	const ChildArguments args(p_path, p_arguments);
	ChildStreams streams;
	// The new process runs in its own session.
	streams.new_session = true;
	int exec_error = 0;
	const pid_t pid = _start_child(args, streams, &exec_error);
	ERR_FAIL_COND_V(pid < 0, ERR_CANT_FORK);
	if (exec_error != 0) {
		const Error err = _reap_failed_child(pid, exec_error);
		ERR_FAIL_V_MSG(err, vformat("Could not create child process: %s (%s)", p_path, strerror(exec_error)));
	}

	_add_child_process(pid);
	if (r_child_id) {
		*r_child_id = pid;
	}
	return OK;
}

Error OS_Unix::kill(const ProcessID &p_pid) {
	const int ret = ::kill(p_pid, SIGKILL);
	if (!ret) {
		// Avoid zombie process.
		int st;
		_wait_for_pid_completion(p_pid, &st, 0);
	}
	return ret ? ERR_INVALID_PARAMETER : OK;
}

int OS_Unix::get_process_id() const {
	return getpid();
}

bool OS_Unix::is_process_running(const ProcessID &p_pid) const {
	MutexLock lock(process_map_mutex);
	return _check_pid_is_running(p_pid, nullptr);
}

int OS_Unix::get_process_exit_code(const ProcessID &p_pid) const {
	MutexLock lock(process_map_mutex);
	int exit_code = 0;
	if (_check_pid_is_running(p_pid, &exit_code)) {
		return -1;
	}
	return exit_code;
}

// Environment

bool OS_Unix::has_environment(const String &p_var) const {
	return getenv(p_var.utf8().get_data()) != nullptr;
}

String OS_Unix::get_environment(const String &p_var) const {
	const char *val = getenv(p_var.utf8().get_data());
	if (val == nullptr) {
		return String();
	}
	String s;
	if (s.append_utf8(val) == OK) {
		return s;
	}
	return String(val); // Not valid UTF-8: one character per byte.
}

void OS_Unix::set_environment(const String &p_var, const String &p_value) const {
	ERR_FAIL_COND_MSG(p_var.is_empty() || p_var.contains_char('='), vformat("Invalid environment variable name '%s', cannot be empty or include '='.", p_var));
	const int err = setenv(p_var.utf8().get_data(), p_value.utf8().get_data(), /* overwrite: */ 1);
	ERR_FAIL_COND_MSG(err != 0, vformat("Failed setting environment variable '%s', the system is out of memory.", p_var));
}

void OS_Unix::unset_environment(const String &p_var) const {
	ERR_FAIL_COND_MSG(p_var.is_empty() || p_var.contains_char('='), vformat("Invalid environment variable name '%s', cannot be empty or include '='.", p_var));
	unsetenv(p_var.utf8().get_data());
}

// Reads one "Name:   value kB" line of /proc/meminfo, in bytes; 0 when missing.
static uint64_t _meminfo_bytes(const char *p_text, const char *p_name) {
	const char *line = strstr(p_text, p_name);
	while (line && line != p_text && line[-1] != '\n') {
		line = strstr(line + 1, p_name);
	}
	if (!line) {
		return 0;
	}
	unsigned long long kib = 0;
	if (sscanf(line + strlen(p_name), " %llu", &kib) != 1) {
		return 0;
	}
	return (uint64_t)kib * 1024;
}

Dictionary OS_Unix::get_memory_info() const {
	Dictionary meminfo;
	meminfo["physical"] = -1;
	meminfo["free"] = -1;
	meminfo["available"] = -1;
	meminfo["stack"] = -1;

	// Physical size from the page count; the rest from the kernel's memory report.
	uint64_t phy_mem = 0;
	const long pages = sysconf(_SC_PHYS_PAGES);
	const long page_size = sysconf(_SC_PAGESIZE);
	if (pages > 0 && page_size > 0) {
		phy_mem = (uint64_t)pages * (uint64_t)page_size;
	} else {
		ERR_PRINT(vformat("Could not get physical memory size, error code: %d - %s", errno, strerror(errno)));
	}

	uint64_t mem_available = 0;
	uint64_t swap_free = 0;
	bool have_report = false;
	FILE *f = fopen("/proc/meminfo", "r");
	if (f) {
		char buffer[8192];
		const size_t len = fread(buffer, 1, sizeof(buffer) - 1, f);
		buffer[len] = 0;
		fclose(f);
		mem_available = _meminfo_bytes(buffer, "MemAvailable:");
		swap_free = _meminfo_bytes(buffer, "SwapFree:");
		have_report = len > 0;
	}
	if (!have_report) {
		ERR_PRINT("Could not get memory statistics.");
	}
	// Memory in use is what the system cannot hand out again.
	const uint64_t used = (have_report && phy_mem > mem_available) ? phy_mem - mem_available : 0;

	if (phy_mem) {
		meminfo["physical"] = (int64_t)phy_mem;
	}
	if (used) {
		meminfo["free"] = (int64_t)(phy_mem - used);
	}
	if (swap_free + phy_mem - used) {
		meminfo["available"] = (int64_t)(swap_free + phy_mem - used);
	}

	rlimit stackinfo = {};
	if (getrlimit(RLIMIT_STACK, &stackinfo) != 0) {
		stackinfo = {};
	}
	if (stackinfo.rlim_cur && stackinfo.rlim_cur != RLIM_INFINITY) {
		meminfo["stack"] = (int64_t)stackinfo.rlim_cur;
	}
	return meminfo;
}

String OS_Unix::get_locale() const {
	if (!has_environment("LANG")) {
		return "en";
	}

	const String locale = get_environment("LANG");
	const int tp = locale.find_char('.');
	if (tp != -1) {
		return locale.substr(0, tp);
	}
	return locale;
}

Error OS_Unix::set_cwd(const String &p_cwd) {
	if (chdir(p_cwd.utf8().get_data()) != 0) {
		return ERR_CANT_OPEN;
	}
	return OK;
}

String OS_Unix::get_cwd() const {
	String dir;
	char real_current_dir_name[2048];
	ERR_FAIL_NULL_V(getcwd(real_current_dir_name, 2048), ".");
	if (dir.append_utf8(real_current_dir_name) != OK) {
		dir = String();
		dir.append_latin1(real_current_dir_name);
	}
	return dir;
}

// Native libraries

Error OS_Unix::open_dynamic_library(const String &p_path, void *&p_library_handle, VLExtensionData *p_data) {
	// An empty path would make dlopen hand back the program itself.
	ERR_FAIL_COND_V_MSG(p_path.is_empty(), ERR_FILE_NOT_FOUND, "Can't open dynamic library: the path is empty.");

	// Absolute paths are used as given. Other names are looked up beside the
	// executable and in "../lib" next to it, never in the current directory.
	String path = p_path;
	if (!path.is_absolute_path() || !FileAccess::exists(path)) {
		path = get_executable_path().get_base_dir().path_join(p_path.get_file());
		if (!FileAccess::exists(path)) {
			path = get_executable_path().get_base_dir().path_join("../lib").path_join(p_path.get_file());
		}
	}

	ERR_FAIL_COND_V_MSG(!FileAccess::exists(path), ERR_FILE_NOT_FOUND, vformat("Can't open dynamic library: %s. Error: file not found.", p_path));

	p_library_handle = dlopen(path.utf8().get_data(), RTLD_NOW);
	ERR_FAIL_NULL_V_MSG(p_library_handle, ERR_CANT_OPEN, vformat("Can't open dynamic library: %s. Error: %s.", p_path, dlerror()));

	if (p_data != nullptr && p_data->r_resolved_path != nullptr) {
		*p_data->r_resolved_path = path;
	}

	return OK;
}

Error OS_Unix::close_dynamic_library(void *p_library_handle) {
	if (dlclose(p_library_handle)) {
		return FAILED;
	}
	return OK;
}

Error OS_Unix::get_dynamic_library_symbol_handle(void *p_library_handle, const String &p_name, void *&p_symbol_handle, bool p_optional) {
	const char *error;
	dlerror(); // Clear existing errors.

	p_symbol_handle = dlsym(p_library_handle, p_name.utf8().get_data());

	error = dlerror();
	if (error != nullptr) {
		ERR_FAIL_COND_V_MSG(!p_optional, ERR_CANT_RESOLVE, "Can't resolve symbol " + p_name + ". Error: " + error + ".");

		return ERR_CANT_RESOLVE;
	}
	return OK;
}

String OS_Unix::get_executable_path() const {
	char buf[4096];
	const ssize_t len = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
	if (len <= 0) {
		return OS::get_executable_path();
	}
	buf[len] = 0;
	return String::utf8(buf, (int)len);
}

String OS_Unix::get_user_data_dir(const String &p_user_dir) const {
	return get_data_path().path_join(p_user_dir);
}

String OS_Unix::get_temp_path() const {
	return "/tmp";
}

// Text encodings

static String _locale_charset() {
	const char *charset = nl_langinfo(CODESET);
	return String(charset ? charset : "UTF-8");
}

String OS_Unix::multibyte_to_string(const String &p_encoding, const Vector<uint8_t> &p_array) const {
	ERR_FAIL_COND_V_MSG(!_iconv_ok, String(), "Conversion failed: Unable to load libiconv");

	const String charset = p_encoding.is_empty() ? _locale_charset() : p_encoding;
	std::vector<char> out;
	const int err = conv::convert("UTF-8", charset.utf8().get_data(), (const char *)p_array.ptr(), p_array.size(), out);
	ERR_FAIL_COND_V_MSG(err == conv::UNKNOWN_ENCODING, String(), "Conversion failed: Unknown encoding");
	ERR_FAIL_COND_V_MSG(err != 0, String(), vformat("Conversion failed: %d - %s", err, strerror(err)));
	return String::utf8(out.data(), (int)out.size());
}

Vector<uint8_t> OS_Unix::string_to_multibyte(const String &p_encoding, const String &p_string) const {
	ERR_FAIL_COND_V_MSG(!_iconv_ok, Vector<uint8_t>(), "Conversion failed: Unable to load libiconv");

	const String charset = p_encoding.is_empty() ? _locale_charset() : p_encoding;
	// Includes the terminating zero of a non-empty text.
	const CharString utf8 = p_string.utf8();
	std::vector<char> out;
	const int err = conv::convert(charset.utf8().get_data(), "UTF-8", utf8.get_data(), utf8.size(), out);
	ERR_FAIL_COND_V_MSG(err == conv::UNKNOWN_ENCODING, Vector<uint8_t>(), "Conversion failed: Unknown encoding");
	ERR_FAIL_COND_V_MSG(err != 0, Vector<uint8_t>(), vformat("Conversion failed: %d - %s", err, strerror(err)));

	Vector<uint8_t> ret;
	ret.resize(out.size());
	if (out.size() > 0) {
		memcpy(ret.ptrw(), out.data(), out.size());
	}
	return ret;
}

OS_Unix::OS_Unix() {
	// The C library carries iconv.
	_iconv_ok = true;

	Vector<Logger *> loggers;
	loggers.push_back(memnew(UnixTerminalLogger));
	_set_logger(memnew(CompositeLogger(loggers)));
}

OS_Unix::~OS_Unix() {
	if (process_map) {
		memdelete(process_map);
		process_map = nullptr;
	}
}

// Debugging: an interrupt stops at the next script line while a debugger is
// on, then reaches whatever handled it before.

static struct sigaction old_interrupt_action;

static void handle_interrupt(int p_signal) {
	if (EngineDebugger::is_active()) {
		ScriptDebugger *script_debugger = EngineDebugger::get_script_debugger();
		script_debugger->set_depth(-1);
		script_debugger->set_lines_left(1);
	}
	if (old_interrupt_action.sa_flags & SA_SIGINFO) {
		if (old_interrupt_action.sa_sigaction) {
			old_interrupt_action.sa_sigaction(p_signal, nullptr, nullptr);
		}
	} else if (old_interrupt_action.sa_handler != SIG_DFL && old_interrupt_action.sa_handler != SIG_IGN && old_interrupt_action.sa_handler != nullptr) {
		old_interrupt_action.sa_handler(p_signal);
	}
}

void OS_Unix::initialize_debugging() {
	if (!EngineDebugger::is_active()) {
		return;
	}
	struct sigaction current;
	if (sigaction(SIGINT, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) && current.sa_handler == handle_interrupt) {
		return; // Already ours: chaining to ourselves would loop.
	}
	struct sigaction action;
	memset(&action, 0, sizeof(action));
	sigemptyset(&action.sa_mask);
	action.sa_handler = handle_interrupt;
	sigaction(SIGINT, &action, &old_interrupt_action);
}
