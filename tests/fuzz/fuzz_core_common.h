#pragma once

// Shared set-up of the core fuzz targets: the core registered once, an OS
// for file access, and a scratch file that each input is written to.

#include "core/config/project_settings.h"
#include "core/io/file_access.h"
#include "core/register_core_types.h"
#include "platform/linuxbsd/os_linuxbsd.h"

#include <cstdint>
#include <cstdio>
#include <unistd.h>

namespace fuzz_core {

inline void init() {
	static OS_LinuxBSD *os = nullptr;
	if (os == nullptr) {
		os = new OS_LinuxBSD;
		os->initialize();
		register_core_types();
		// Reports of bad input are expected; keep the output quiet.
		os->set_stdout_enabled(false);
		os->set_stderr_enabled(false);
	}
}

// Writes the input to a file of the given name and returns its path.
inline String write_input(const char *p_name, const uint8_t *p_data, size_t p_size) {
	const String path = String("/tmp/vorel_fuzz_") + itos(getpid()) + "_" + p_name;
	Ref<FileAccess> f = FileAccess::open(path, FileAccess::WRITE);
	if (f.is_valid()) {
		f->store_buffer(p_data, p_size);
	}
	return path;
}

} // namespace fuzz_core
