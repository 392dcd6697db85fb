#pragma once

// Process-wide switches read by the printing, logging and leak reports.
class CoreGlobals {
public:
	static inline bool leak_reporting_enabled = true;
	static inline bool print_line_enabled = true;
	static inline bool print_error_enabled = true;
};
