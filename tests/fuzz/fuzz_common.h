#pragma once

// Shared set-up of the fuzz targets: the core registered once as at engine
// start-up, error printing off, and bounded reading of whole files.

#include "core/core_globals.h"
#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/io/file_access_pack.h"
#include "core/register_core_types.h"
#include "platform/linuxbsd/os_linuxbsd.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

inline void fuzz_setup() {
	static bool done = false;
	if (done) {
		return;
	}
	done = true;
	OS_LinuxBSD *os = new OS_LinuxBSD; // Lives as long as the process.
	os->initialize();
	register_core_types();
	// Torn down at exit as at engine shut-down, before the statics go.
	atexit([] {
		unregister_core_extensions();
		unregister_core_types();
		if (StringName::is_configured()) {
			StringName::cleanup();
		}
	});
	// Damaged input makes every reader report; the reports are not the point.
	CoreGlobals::print_error_enabled = false;
}

// Defines libFuzzer's start-up hook as the shared set-up.
#define FUZZ_SETUP_HOOK                                                   \
	extern "C" int LLVMFuzzerInitialize(int *p_argc, char ***p_argv) { \
		fuzz_setup();                                                   \
		return 0;                                                       \
	}

// Stops the run: libFuzzer and the seed runner both take an abort as a fault.
#define FUZZ_CHECK(m_cond)                                                      \
	if (!(m_cond)) {                                                            \
		fprintf(stderr, "Fuzz check failed: %s (%s:%d)\n", #m_cond, __FILE__, __LINE__); \
		abort();                                                                \
	} else                                                                      \
		((void)0)

// Reads a file to its end in steps, as a careful caller does; at most p_cap bytes.
inline uint64_t fuzz_read_all(const Ref<FileAccess> &p_file, uint64_t p_cap = 64 * 1024 * 1024) {
	uint8_t buf[4096];
	uint64_t total = 0;
	while (total < p_cap) {
		const uint64_t got = p_file->get_buffer(buf, sizeof(buf));
		if (got == 0 || got > sizeof(buf)) {
			break;
		}
		total += got;
	}
	return total;
}

// A scratch file of this process holding the input, for readers that open paths.
inline String fuzz_write_temp(const uint8_t *p_data, size_t p_size, const char *p_extension) {
	const String path = String("/tmp/vorel_fuzz_") + itos(getpid()) + "." + p_extension;
	Ref<FileAccess> f = FileAccess::open(path, FileAccess::WRITE);
	FUZZ_CHECK(f.is_valid());
	f->store_buffer(p_data, p_size);
	f->close();
	return path;
}

// Mounts the input as a pack file of the given extension in a registry of its
// own (with an extra source when given) and reads every recorded entry; with
// p_bounded, no entry may claim more bytes than the input holds.
inline void fuzz_mount_and_read(const uint8_t *p_data, size_t p_size, const char *p_extension, PackSource *p_source, bool p_bounded) {
	const String path = fuzz_write_temp(p_data, p_size, p_extension);
	PackedData *packs = memnew(PackedData);
	if (p_source) {
		packs->add_pack_source(p_source); // Freed with the registry.
	}
	if (packs->add_pack(path, false, 0) == OK) {
		for (const String &entry : packs->get_file_paths()) {
			Ref<FileAccess> f = packs->try_open_path(entry);
			if (f.is_valid() && f->is_open()) {
				FUZZ_CHECK(!p_bounded || f->get_length() <= p_size);
				fuzz_read_all(f);
			}
		}
	}
	memdelete(packs);
	DirAccess::remove_absolute(path);
}
