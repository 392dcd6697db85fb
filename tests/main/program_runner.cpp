#include "program_runner.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char **environ;

TempFolder::TempFolder() {
	char templ[] = "/tmp/vorel_main_test_XXXXXX";
	const char *made = mkdtemp(templ);
	path_ = made ? made : "";
}

TempFolder::~TempFolder() {
	if (!path_.empty()) {
		std::error_code ec;
		std::filesystem::remove_all(path_, ec);
	}
}

void TempFolder::write(const std::string &p_name, const std::string &p_text) const {
	const std::filesystem::path file = std::filesystem::path(path_) / p_name;
	std::filesystem::create_directories(file.parent_path());
	std::ofstream(file, std::ios::binary) << p_text;
}

bool TempFolder::exists(const std::string &p_name) const {
	return std::filesystem::exists(std::filesystem::path(path_) / p_name);
}

std::string TempFolder::read(const std::string &p_name) const {
	std::ifstream in(std::filesystem::path(path_) / p_name, std::ios::binary);
	std::stringstream ss;
	ss << in.rdbuf();
	return ss.str();
}

static std::string _read_file(const std::string &p_path) {
	std::ifstream in(p_path, std::ios::binary);
	std::stringstream ss;
	ss << in.rdbuf();
	return ss.str();
}

static ProgramResult _run(const std::string &p_executable, const TempFolder &p_folder, const std::vector<std::string> &p_args, double p_timeout_seconds, const std::string &p_cwd, const WhileRunning &p_while_running);

ProgramResult run_program(const TempFolder &p_folder, const std::vector<std::string> &p_args, double p_timeout_seconds, const std::string &p_cwd) {
	return _run(VOREL_TEST_EXECUTABLE, p_folder, p_args, p_timeout_seconds, p_cwd, nullptr);
}

ProgramResult run_executable(const std::string &p_executable, const TempFolder &p_folder, const std::vector<std::string> &p_args, double p_timeout_seconds, const WhileRunning &p_while_running) {
	return _run(p_executable, p_folder, p_args, p_timeout_seconds, "", p_while_running);
}

bool wait_for_output(const std::string &p_path, const std::string &p_text, double p_timeout_seconds) {
	const auto start = std::chrono::steady_clock::now();
	while (_read_file(p_path).find(p_text) == std::string::npos) {
		if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > p_timeout_seconds) {
			return false;
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
	}
	return true;
}

static ProgramResult _run(const std::string &p_executable, const TempFolder &p_folder, const std::vector<std::string> &p_args, double p_timeout_seconds, const std::string &p_cwd, const WhileRunning &p_while_running) {
	ProgramResult result;
	const std::string out_path = p_folder.join(".stdout");
	const std::string err_path = p_folder.join(".stderr");
	const std::string cwd = p_cwd.empty() ? p_folder.path() : p_cwd;

	// Everything the child needs is made before the fork.
	std::vector<std::string> arg_storage;
	arg_storage.push_back(p_executable);
	arg_storage.insert(arg_storage.end(), p_args.begin(), p_args.end());
	std::vector<char *> argv;
	for (std::string &a : arg_storage) {
		argv.push_back(a.data());
	}
	argv.push_back(nullptr);

	std::vector<std::string> env_storage;
	for (char **e = environ; *e; e++) {
		if (strncmp(*e, "HOME=", 5) != 0 && strncmp(*e, "XDG_", 4) != 0) {
			env_storage.push_back(*e);
		}
	}
	env_storage.push_back("HOME=" + p_folder.join("home"));
	std::vector<char *> envp;
	for (std::string &e : env_storage) {
		envp.push_back(e.data());
	}
	envp.push_back(nullptr);

	const int out_fd = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
	const int err_fd = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
	const int null_fd = open("/dev/null", O_RDONLY);

	const auto start = std::chrono::steady_clock::now();
	const pid_t pid = fork();
	if (pid == 0) {
		dup2(null_fd, 0);
		dup2(out_fd, 1);
		dup2(err_fd, 2);
		if (chdir(cwd.c_str()) != 0) {
			_exit(126);
		}
		execve(argv[0], argv.data(), envp.data());
		_exit(127);
	}
	close(out_fd);
	close(err_fd);
	close(null_fd);
	if (pid < 0) {
		return result;
	}
	if (p_while_running) {
		p_while_running(pid, out_path);
	}

	int status = 0;
	while (true) {
		const pid_t done = waitpid(pid, &status, WNOHANG);
		if (done == pid) {
			break;
		}
		const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
		if (elapsed > p_timeout_seconds) {
			kill(pid, SIGKILL);
			waitpid(pid, &status, 0);
			result.timed_out = true;
			break;
		}
		std::this_thread::sleep_for(std::chrono::milliseconds(10));
	}
	result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
	if (WIFEXITED(status)) {
		result.exit_code = WEXITSTATUS(status);
	} else if (WIFSIGNALED(status)) {
		result.exit_code = 128 + WTERMSIG(status);
	}
	result.out = _read_file(out_path);
	result.err = _read_file(err_path);
	return result;
}

std::string minimal_project(const std::string &p_extra_application, const std::string &p_extra_sections) {
	return "config_version=5\n\n[application]\n\nconfig/name=\"Minimal\"\nrun/main_scene=\"res://main.tscn\"\nrun/main_loop_type=\"MainLoop\"\n" + p_extra_application + "\n" + p_extra_sections;
}
