#include "platform/linuxbsd/os_linuxbsd.h"

#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/io/ip.h"
#include "core/io/net_socket.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string u8(const String &p_s) {
	return std::string(p_s.utf8().get_data());
}

OS *os() {
	return OS::get_singleton();
}

// Sets or clears environment variables for the scope.
struct EnvScope {
	struct Saved {
		std::string name;
		bool had;
		std::string value;
	};
	std::vector<Saved> saved;

	void set(const char *p_name, const char *p_value) {
		const char *v = getenv(p_name);
		saved.push_back({ p_name, v != nullptr, v ? v : "" });
		if (p_value) {
			setenv(p_name, p_value, 1);
		} else {
			unsetenv(p_name);
		}
	}
	~EnvScope() {
		for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
			if (it->had) {
				setenv(it->name.c_str(), it->value.c_str(), 1);
			} else {
				unsetenv(it->name.c_str());
			}
		}
	}
};

} // namespace

TEST(OSLinuxBSD, NameAndFeatures) {
	EXPECT_EQ(u8(os()->get_name()), "Linux");
	EXPECT_TRUE(os()->has_feature("linux"));
	EXPECT_TRUE(os()->has_feature("pc"));
	EXPECT_TRUE(os()->has_feature("linuxbsd"));
	EXPECT_FALSE(os()->has_feature("macos"));
	EXPECT_FALSE(os()->has_feature("system_fonts"));
}

TEST(OSLinuxBSD, XdgBaseFolders) {
	EnvScope env;
	env.set("HOME", "/home/tester");
	env.set("XDG_CONFIG_HOME", nullptr);
	env.set("XDG_DATA_HOME", nullptr);
	env.set("XDG_CACHE_HOME", nullptr);
	EXPECT_EQ(u8(os()->get_config_path()), "/home/tester/.config");
	EXPECT_EQ(u8(os()->get_data_path()), "/home/tester/.local/share");
	EXPECT_EQ(u8(os()->get_cache_path()), "/home/tester/.cache");
	EXPECT_EQ(u8(os()->get_user_data_dir("quib/app_userdata/Game")), "/home/tester/.local/share/quib/app_userdata/Game");

	env.set("XDG_CONFIG_HOME", "/x/config");
	env.set("XDG_DATA_HOME", "/x/data");
	env.set("XDG_CACHE_HOME", "/x/cache");
	EXPECT_EQ(u8(os()->get_config_path()), "/x/config");
	EXPECT_EQ(u8(os()->get_data_path()), "/x/data");
	EXPECT_EQ(u8(os()->get_cache_path()), "/x/cache");

	// Relative values are ignored.
	env.set("XDG_DATA_HOME", "relative/data");
	testing::internal::CaptureStderr();
	EXPECT_EQ(u8(os()->get_data_path()), "/home/tester/.local/share");
	testing::internal::GetCapturedStderr();

	// Without a home folder.
	env.set("HOME", nullptr);
	env.set("XDG_CONFIG_HOME", nullptr);
	env.set("XDG_DATA_HOME", nullptr);
	env.set("XDG_CACHE_HOME", nullptr);
	EXPECT_EQ(u8(os()->get_config_path()), ".");
	EXPECT_EQ(u8(os()->get_data_path()), ".");
	EXPECT_EQ(u8(os()->get_cache_path()), ".");
}

TEST(OSLinuxBSD, UserFolders) {
	const std::string root = "/tmp/vorel_test_xdg_" + std::to_string(getpid());
	ASSERT_EQ(DirAccess::make_dir_recursive_absolute(String::utf8(root.c_str())), OK);
	{
		Ref<FileAccess> f = FileAccess::open(String::utf8((root + "/user-dirs.dirs").c_str()), FileAccess::WRITE);
		ASSERT_TRUE(f.is_valid());
		f->store_string("# written by xdg-user-dirs-update\n"
					   "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
					   "XDG_DOWNLOAD_DIR=\"/data/downloads\"\n"
					   "XDG_MUSIC_DIR=\"relative\"\n");
	}
	EnvScope env;
	env.set("HOME", "/home/tester");
	env.set("XDG_CONFIG_HOME", root.c_str());
	EXPECT_EQ(u8(os()->get_system_dir(OS::SYSTEM_DIR_DESKTOP)), "/home/tester/Schreibtisch");
	EXPECT_EQ(u8(os()->get_system_dir(OS::SYSTEM_DIR_DOWNLOADS)), "/data/downloads");
	EXPECT_EQ(u8(os()->get_system_dir(OS::SYSTEM_DIR_MUSIC)), "/home/tester/Music");
	EXPECT_EQ(u8(os()->get_system_dir(OS::SYSTEM_DIR_DOCUMENTS)), "/home/tester/Documents");
	EXPECT_EQ(u8(os()->get_system_dir(OS::SYSTEM_DIR_MOVIES)), "/home/tester/Videos");
	const std::string cmd = "rm -rf '" + root + "'";
	(void)system(cmd.c_str());
}

// Start-up installs the socket and resolver drivers.
TEST(OSLinuxBSD, NetworkDriversInstalled) {
	Ref<NetSocket> s = NetSocket::create();
	EXPECT_TRUE(s.is_valid());
	EXPECT_NE(IP::get_singleton(), nullptr);
}
