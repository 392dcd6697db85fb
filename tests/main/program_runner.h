#pragma once

// Runs the engine program in a folder of its own and collects what it wrote.

#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

struct ProgramResult {
	int exit_code = -1;
	bool timed_out = false;
	std::string out;
	std::string err;
	double seconds = 0.0;
};

// A fresh temporary folder, removed with everything in it at destruction.
class TempFolder {
	std::string path_;

public:
	TempFolder();
	~TempFolder();
	const std::string &path() const { return path_; }
	std::string join(const std::string &p_name) const { return path_ + "/" + p_name; }
	void write(const std::string &p_name, const std::string &p_text) const;
	bool exists(const std::string &p_name) const;
	std::string read(const std::string &p_name) const;
};

// Runs the program with the arguments in the folder, HOME pointing into it,
// and kills it after the time limit.
ProgramResult run_program(const TempFolder &p_folder, const std::vector<std::string> &p_args, double p_timeout_seconds = 60.0, const std::string &p_cwd = "");

// Called once the program runs, with its process id and the file its
// standard output goes to.
using WhileRunning = std::function<void(pid_t p_pid, const std::string &p_out_path)>;

// The same with another executable, and something to do while it runs.
ProgramResult run_executable(const std::string &p_executable, const TempFolder &p_folder, const std::vector<std::string> &p_args, double p_timeout_seconds, const WhileRunning &p_while_running = nullptr);

// Waits until the file holds the text, for at most the given time.
bool wait_for_output(const std::string &p_path, const std::string &p_text, double p_timeout_seconds);

// A project file that runs a bare main loop without a scene tree.
std::string minimal_project(const std::string &p_extra_application = "", const std::string &p_extra_sections = "");
