// Fuzzes the pack reader over pack files such as PCKPacker writes: mounts the
// bytes as a pack and reads every file it lists.

#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/io/file_access_pack.h"
#include "core/register_core_types.h"
#include "platform/linuxbsd/os_linuxbsd.h"
#include "tests/fuzz/fuzz_common.h"

#include <cstdint>
#include <unistd.h>

static String fuzz_path;

static void read_all(const String &p_dir, int p_depth) {
	if (p_depth > 8) {
		return;
	}
	Ref<DirAccess> da = DirAccess::open(p_dir);
	if (da.is_null()) {
		return;
	}
	da->list_dir_begin();
	for (String n = da->get_next(); !n.is_empty(); n = da->get_next()) {
		const String child = p_dir.path_join(n);
		if (da->current_is_dir()) {
			read_all(child, p_depth + 1);
			continue;
		}
		Ref<FileAccess> f = FileAccess::open(child, FileAccess::READ);
		if (f.is_valid()) {
			f->get_buffer(MIN(f->get_length(), (uint64_t)1 << 16));
		}
	}
}

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
	fuzz_setup();
	script_encryption_key_initialize();
	fuzz_path = String("/tmp/fuzz_pack_") + itos(getpid()) + ".pck";
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	{
		Ref<FileAccess> f = FileAccess::open(fuzz_path, FileAccess::WRITE);
		if (f.is_null()) {
			return 0;
		}
		f->store_buffer(data, size);
	}
	PackedData *packs = memnew(PackedData);
	if (packs->add_pack(fuzz_path, false, 0) == OK) {
		read_all("res://", 0);
	}
	memdelete(packs);
	return 0;
}
