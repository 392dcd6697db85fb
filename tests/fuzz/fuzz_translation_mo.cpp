// Feeds arbitrary bytes to the MO catalogue reader through the common entry (the seeds start with
// the MO magic; other bytes go to the PO parser).

#include "core/io/file_access.h"
#include "core/io/file_access_memory.h"
#include "core/io/translation_loader_po.h"
#include "core/core_globals.h"
#include "core/register_core_types.h"
#include "platform/linuxbsd/os_linuxbsd.h"
#include "tests/fuzz/fuzz_common.h"

#include <cstddef>
#include <cstdint>


FUZZ_SETUP_HOOK

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	Ref<FileAccessMemory> f;
	f.instantiate();
	if (f->open_custom(data, size) != OK) {
		return 0;
	}
	Error err = OK;
	TranslationLoaderPO::load_translation(f, &err);
	return 0;
}
