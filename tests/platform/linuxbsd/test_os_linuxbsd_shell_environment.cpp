#include "platform/linuxbsd/os_linuxbsd.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Environment variables changed by a test, restored at its end.
struct EnvRestore {
	std::vector<std::pair<std::string, std::string>> saved;
	std::vector<std::string> unset_after;

	void keep(const char *p_name) {
		const char *v = getenv(p_name);
		if (v) {
			saved.push_back({ p_name, v });
		} else {
			unset_after.push_back(p_name);
		}
	}
	~EnvRestore() {
		for (const std::string &name : unset_after) {
			unsetenv(name.c_str());
		}
		for (const auto &kv : saved) {
			setenv(kv.first.c_str(), kv.second.c_str(), 1);
		}
	}
};

// A stand-in shell that records that it ran and prints a fixed environment.
class ShellEnvironmentTest : public ::testing::Test {
protected:
	std::string dir;
	std::string shell;
	std::string ran;
	EnvRestore env;

	void SetUp() override {
		char tmpl[] = "/tmp/vorel_shell_env_XXXXXX";
		ASSERT_NE(mkdtemp(tmpl), nullptr);
		dir = tmpl;
		shell = dir + "/fake_shell";
		ran = dir + "/ran";
		FILE *f = fopen(shell.c_str(), "w");
		ASSERT_NE(f, nullptr);
		fprintf(f,
				"#!/bin/sh\n"
				"[ \"$1 $2 $3\" = \"-l -c env\" ] || exit 3\n"
				"touch '%s'\n"
				"printf 'VOREL_TEST_PATH=/opt/tool/bin\\n'\n"
				"printf 'VOREL_TEST_COLORS=a=b\\n'\n"
				"printf 'HOME=/not/home\\nPWD=/nowhere\\nTMPDIR=/tmp/x\\n'\n"
				"printf '__VOREL_TEST=1\\nXPC_TEST=1\\n'\n"
				"printf 'VOREL_TEST_MULTI=first\\nsecond line\\n'\n"
				"printf 'bash: x=1: command not found\\n'\n",
				ran.c_str());
		fclose(f);
		chmod(shell.c_str(), 0755);
		for (const char *name : { "TERM", "__VOREL_SHELL_ENV_SET", "VOREL_TEST_PATH", "VOREL_TEST_COLORS", "VOREL_TEST_MULTI", "HOME", "PWD", "TMPDIR" }) {
			env.keep(name);
		}
		unsetenv("TERM");
		unsetenv("__VOREL_SHELL_ENV_SET");
	}
	void TearDown() override {
		unlink(ran.c_str());
		unlink(shell.c_str());
		rmdir(dir.c_str());
	}
	bool shell_ran() const { return access(ran.c_str(), F_OK) == 0; }
	static std::string get(const char *p_name) {
		const char *v = getenv(p_name);
		return v ? v : "<unset>";
	}
};

TEST_F(ShellEnvironmentTest, ImportsPlainVariablesOnly) {
	const std::string home = get("HOME");
	OS_LinuxBSD::_import_shell_environment(String::utf8(shell.c_str()));
	EXPECT_TRUE(shell_ran());
	EXPECT_EQ(get("VOREL_TEST_PATH"), "/opt/tool/bin");
	EXPECT_EQ(get("VOREL_TEST_COLORS"), "<unset>"); // A value holding "=" is skipped.
	EXPECT_EQ(get("VOREL_TEST_MULTI"), "first"); // Lines are read one by one.
	EXPECT_EQ(get("HOME"), home);
	EXPECT_NE(get("PWD"), "/nowhere");
	EXPECT_NE(get("TMPDIR"), "/tmp/x");
	EXPECT_EQ(get("__VOREL_TEST"), "<unset>");
	EXPECT_EQ(get("XPC_TEST"), "<unset>");
	EXPECT_EQ(get("__VOREL_SHELL_ENV_SET"), "1");

	// The marker keeps a second import (or a child's) from running the shell again.
	unlink(ran.c_str());
	OS_LinuxBSD::_import_shell_environment(String::utf8(shell.c_str()));
	EXPECT_FALSE(shell_ran());
}

TEST_F(ShellEnvironmentTest, TerminalRunsImportNothing) {
	setenv("TERM", "xterm", 1);
	OS_LinuxBSD::_import_shell_environment(String::utf8(shell.c_str()));
	EXPECT_FALSE(shell_ran());
	EXPECT_EQ(get("__VOREL_SHELL_ENV_SET"), "<unset>");
}

TEST_F(ShellEnvironmentTest, FailedShellStillSetsTheMarker) {
	OS_LinuxBSD::_import_shell_environment(String::utf8((dir + "/no_such_shell").c_str()));
	EXPECT_EQ(get("__VOREL_SHELL_ENV_SET"), "1");
	EXPECT_EQ(get("VOREL_TEST_PATH"), "<unset>");
}

} // namespace
