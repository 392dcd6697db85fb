#pragma once

// Prints a report with the native backtrace when the program dies of a fatal
// signal. Everything the report needs is prepared by initialize(): the handler
// itself neither allocates nor locks.
class CrashHandler {
	bool disabled = false;

public:
	void initialize();
	void disable();
	bool is_disabled() const { return disabled; }

	CrashHandler() {}
	~CrashHandler();
};
