#pragma once

// Shared set-up of the core fuzz targets: the shared set-up with the OS's
// output off, and a scratch file that each input is written to.

#include "core/config/project_settings.h"
#include "core/io/file_access.h"
#include "core/register_core_types.h"
#include "platform/linuxbsd/os_linuxbsd.h"
#include "tests/fuzz/fuzz_common.h"

#include <cstdint>
#include <cstdio>
#include <unistd.h>

namespace fuzz_core {

inline void init() {
	static bool done = false;
	if (!done) {
		done = true;
		fuzz_setup();
		// Reports of bad input are expected; keep the output quiet.
		OS::get_singleton()->set_stdout_enabled(false);
		OS::get_singleton()->set_stderr_enabled(false);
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
