#include "core/io/file_access_pack.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <string>

// Each case runs in a fresh process: the key is read once per process.

namespace {

int check_key(const char *p_env, uint8_t p_first, uint8_t p_last, bool p_expect_report) {
	setenv("VOREL_SCRIPT_ENCRYPTION_KEY", p_env, 1);
	ErrorCapture capture;
	script_encryption_key_initialize();
	if (script_encryption_key[0] != p_first || script_encryption_key[31] != p_last) {
		return 1;
	}
	if (capture.empty() == p_expect_report) {
		return 2;
	}
	for (const CapturedError &e : capture.errors) {
		// The value itself never appears in a report.
		if (e.error.find(p_env) != std::string::npos || e.message.find(p_env) != std::string::npos) {
			return 3;
		}
	}
	return 0;
}

} // namespace

TEST(ScriptEncryptionKeyDeathTest, ReadFromEnvironment) {
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(_exit(check_key("ab000000000000000000000000000000000000000000000000000000000000Cd", 0xAB, 0xCD, false)), ::testing::ExitedWithCode(0), "");
}

TEST(ScriptEncryptionKeyDeathTest, MalformedValueIsIgnoredAndNotPrinted) {
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(_exit(check_key("zz000000000000000000000000000000000000000000000000000000000000ff", 0, 0, true)), ::testing::ExitedWithCode(0), "");
	EXPECT_EXIT(_exit(check_key("abcd", 0, 0, true)), ::testing::ExitedWithCode(0), "");
}
