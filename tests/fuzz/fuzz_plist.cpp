// Fuzzes PList over arbitrary bytes: the XML parser directly, and the file
// reader (binary when the bytes start with "bplist00", XML otherwise).

#include "core/io/file_access.h"
#include "core/io/plist.h"
#include "core/register_core_types.h"
#include "platform/linuxbsd/os_linuxbsd.h"

#include <cstdint>
#include <unistd.h>

static String fuzz_path;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
	// Files are reached through the OS layer.
	static OS_LinuxBSD os;
	os.initialize();
	register_core_types();
	fuzz_path = String("/tmp/fuzz_plist_") + itos(getpid()) + ".plist";
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
	String text;
	text.append_utf8((const char *)data, (int)size);
	Ref<PList> from_text;
	from_text.instantiate();
	String err;
	if (from_text->load_string(text, err) && from_text->get_root().is_valid()) {
		from_text->save_text();
		from_text->save_asn1();
		from_text->get_root()->get_value();
	}

	{
		Ref<FileAccess> f = FileAccess::open(fuzz_path, FileAccess::WRITE);
		if (f.is_null()) {
			return 0;
		}
		f->store_buffer(data, size);
	}
	Ref<PList> from_file;
	from_file.instantiate();
	// A document may load without a root ("</plist>" alone).
	if (from_file->load_file(fuzz_path) && from_file->get_root().is_valid()) {
		from_file->save_text();
		from_file->get_root()->get_value();
	}
	return 0;
}
