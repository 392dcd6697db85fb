#include "core/string/string_name.h"
#include "platform/linuxbsd/os_linuxbsd.h"

#include <gtest/gtest.h>

int main(int argc, char **argv) {
	testing::InitGoogleTest(&argc, argv);
	// Tests print and touch files through the OS singleton.
	OS_LinuxBSD os;
	os.initialize();
	const int result = RUN_ALL_TESTS();
	// As at engine shut-down: the name table goes before static names do.
	if (StringName::is_configured()) {
		StringName::cleanup();
	}
	return result;
}
