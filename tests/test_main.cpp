#include "core/io/ip.h"
#include "core/io/net_socket.h"
#include "core/register_core_types.h"
#include "core/string/string_name.h"
#include "platform/linuxbsd/os_linuxbsd.h"

#include <gtest/gtest.h>

namespace {

// The core registered once for the whole test program, as at engine start-up,
// and torn down at its end.
class CoreTypesEnvironment : public testing::Environment {
public:
	void SetUp() override {
		register_core_types();
	}
	void TearDown() override {
		unregister_core_extensions();
		unregister_core_types();
	}
};

} // namespace

// Defined by the test executables that run without the platform's drivers.
bool vorel_test_bare_core() __attribute__((weak));

int main(int argc, char **argv) {
	testing::InitGoogleTest(&argc, argv);
	// Tests print and touch files through the OS singleton.
	OS_LinuxBSD os;
	os.initialize();
	if (vorel_test_bare_core && vorel_test_bare_core()) {
		NetSocket::set_create_func(nullptr);
		IP::set_create_func(nullptr);
	}
	testing::AddGlobalTestEnvironment(new CoreTypesEnvironment);
	const int result = RUN_ALL_TESTS();
	// As at engine shut-down: the name table goes before static names do.
	if (StringName::is_configured()) {
		StringName::cleanup();
	}
	return result;
}
