// Mount tables and file-dialog bookmarks: the lists Linux folders are read from.

#include "tests/fuzz/fuzz_common.h"

#include "platform/linuxbsd/dir_access_linuxbsd.h"

#include <string>

FUZZ_SETUP_HOOK

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	const std::string raw(reinterpret_cast<const char *>(p_data), p_size);
	const String text = String::utf8(raw.c_str(), int(raw.size()));
	const Vector<DirAccessLinuxBSD::Mount> mounts = DirAccessLinuxBSD::parse_mountinfo(text);
	DirAccessLinuxBSD::filesystem_type_for(mounts, "/media/x/y");
	DirAccessLinuxBSD::drives_for(mounts, "/home/x");

	// Each line as a bookmark, bounded as when read from the file.
	Vector<String> drives;
	size_t start = 0;
	while (start < raw.size()) {
		size_t end = raw.find('\n', start);
		if (end == std::string::npos) {
			end = raw.size();
		}
		const std::string line = raw.substr(start, MIN(end - start, size_t(1023)));
		DirAccessUnix::_add_bookmark_line(line.c_str(), drives);
		start = end + 1;
	}
	return 0;
}
