#include "platform/linuxbsd/os_linuxbsd.h"

#include <gtest/gtest.h>

int main(int argc, char **argv) {
	testing::InitGoogleTest(&argc, argv);
	// Tests print and touch files through the OS singleton.
	OS_LinuxBSD os;
	os.initialize();
	return RUN_ALL_TESTS();
}
