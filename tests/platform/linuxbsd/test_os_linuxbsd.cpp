#include "platform/linuxbsd/os_linuxbsd.h"
#include "servers/audio_server.h"

#include "core/config/engine.h"
#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/io/ip.h"
#include "core/io/net_socket.h"
#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sys/stat.h>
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
	EXPECT_TRUE(os()->has_feature("system_fonts"));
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

namespace {

std::string read_text(const std::string &p_path) {
	Ref<FileAccess> f = FileAccess::open(String::utf8(p_path.c_str()), FileAccess::READ);
	return f.is_valid() ? u8(f->get_as_utf8_string()) : std::string();
}

void write_text(const std::string &p_path, const std::string &p_text) {
	Ref<FileAccess> f = FileAccess::open(String::utf8(p_path.c_str()), FileAccess::WRITE);
	ASSERT_TRUE(f.is_valid()) << p_path;
	f->store_string(String::utf8(p_text.c_str()));
}

// A scratch folder removed at the end of the scope.
struct ScratchDir {
	std::string path;
	explicit ScratchDir(const char *p_name) :
			path(std::string("/tmp/vorel_test_") + p_name + "_" + std::to_string(getpid())) {
		DirAccess::make_dir_recursive_absolute(String::utf8(path.c_str()));
	}
	~ScratchDir() {
		const std::string cmd = "rm -rf '" + path + "'";
		(void)system(cmd.c_str());
	}
};

size_t count_of_blocks(const std::string &p_text, const std::string &p_what) {
	size_t n = 0;
	for (size_t at = p_text.find(p_what); at != std::string::npos; at = p_text.find(p_what, at + 1)) {
		n++;
	}
	return n;
}

// Waits until a file has content, for at most five seconds.
std::string wait_for_text(const std::string &p_path) {
	for (int i = 0; i < 250; i++) {
		const std::string text = read_text(p_path);
		if (!text.empty() && text.back() == '\n') {
			return text;
		}
		usleep(20000);
	}
	return read_text(p_path);
}

} // namespace

TEST(OSLinuxBSD, ShellOpenAddress) {
	struct Case {
		const char *uri;
		const char *address;
	} cases[] = {
		{ "/tmp/a b.txt", "file:///tmp/a%20b.txt" },
		{ "file:///tmp/x y#1", "file:///tmp/x%20y%231" },
		{ "FILE:///tmp/z", "file:///tmp/z" },
		{ "https://example.org/a b?q=1", "https://example.org/a b?q=1" },
		{ "mailto:someone@example.org", "mailto:someone@example.org" },
		{ "-rf", "file://-rf" },
		{ "--help", "file://--help" },
		{ "/tmp/\xc3\xa9,x", "file:///tmp/%C3%A9%2Cx" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(u8(OS_LinuxBSD::_shell_open_address(String::utf8(c.uri))), c.address) << c.uri;
	}
}

// The desktop programs are stand-ins that write down their arguments.
TEST(OSLinuxBSD, DesktopServicesRunTheDesktopPrograms) {
	ScratchDir dir("desktop");
	const std::string log = dir.path + "/log";
	const std::string record = "#!/bin/sh\necho \"$(basename \"$0\") $*\" >> '" + log + "'\n";
	write_text(dir.path + "/xdg-open", record);
	write_text(dir.path + "/dbus-send", record + "exit \"${DBUS_SEND_STATUS:-0}\"\n");
	chmod((dir.path + "/xdg-open").c_str(), 0755);
	chmod((dir.path + "/dbus-send").c_str(), 0755);
	EnvScope env;
	env.set("PATH", (dir.path + ":" + getenv("PATH")).c_str());
	env.set("DBUS_SEND_STATUS", nullptr);

	struct Case {
		const char *what;
		std::function<Error()> call;
		const char *status;
		std::string expected;
	} cases[] = {
		{ "open a file", [] { return OS::get_singleton()->shell_open("/tmp/a b"); }, "0", "xdg-open file:///tmp/a%20b\n" },
		{ "open a folder", [&] { return OS::get_singleton()->shell_show_in_file_manager(String::utf8(dir.path.c_str()), true); }, "0", "xdg-open file://" + dir.path + "\n" },
		{ "select a folder", [&] { return OS::get_singleton()->shell_show_in_file_manager(String::utf8(dir.path.c_str()), false); }, "0",
				"dbus-send --session --print-reply --dest=org.freedesktop.FileManager1 --type=method_call /org/freedesktop/FileManager1 org.freedesktop.FileManager1.ShowItems array:string:file://" + dir.path + " string:\n" },
		{ "select without a file manager service", [&] { return OS::get_singleton()->shell_show_in_file_manager(String::utf8((dir.path + "/log").c_str()), false); }, "1",
				"dbus-send --session --print-reply --dest=org.freedesktop.FileManager1 --type=method_call /org/freedesktop/FileManager1 org.freedesktop.FileManager1.ShowItems array:string:file://" + dir.path + "/log string:\nxdg-open file://" + dir.path + "\n" },
	};
	for (const Case &c : cases) {
		unlink(log.c_str());
		setenv("DBUS_SEND_STATUS", c.status, 1);
		EXPECT_EQ(c.call(), OK) << c.what;
		std::string text = wait_for_text(log);
		for (int i = 0; i < 250 && std::count(text.begin(), text.end(), '\n') < std::count(c.expected.begin(), c.expected.end(), '\n'); i++) {
			usleep(20000);
			text = read_text(log);
		}
		EXPECT_EQ(text, c.expected) << c.what;
	}
}

TEST(OSLinuxBSD, MoveToTrash) {
	ScratchDir dir("trash");
	EnvScope env;
	env.set("XDG_DATA_HOME", (dir.path + "/data").c_str());
	const std::string victim = dir.path + "/a b.txt";

	for (const char *name : { "a b.txt", "a b.txt.2" }) {
		write_text(victim, std::string("content of ") + name);
		ASSERT_EQ(os()->move_to_trash(String::utf8(victim.c_str())), OK);
		EXPECT_FALSE(FileAccess::exists(String::utf8(victim.c_str())));
		const std::string trash = dir.path + "/data/Trash";
		EXPECT_EQ(read_text(trash + "/files/" + name), std::string("content of ") + name);
		const std::string info = read_text(trash + "/info/" + name + ".trashinfo");
		EXPECT_EQ(info.rfind("[Trash Info]\nPath=" + dir.path + "/a%20b.txt\nDeletionDate=", 0), 0u) << info;
		EXPECT_EQ(info.size(), std::string("[Trash Info]\nPath=" + dir.path + "/a%20b.txt\nDeletionDate=2026-01-01T00:00:00\n").size()) << info;
	}

	ErrorCapture capture;
	EXPECT_EQ(os()->move_to_trash(String::utf8(victim.c_str())), FAILED);
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().message.rfind("trashItemAtURL error: ", 0), 0u);
}

TEST(OSLinuxBSD, Locale) {
	struct Case {
		const char *language;
		const char *lc_all;
		const char *lc_messages;
		const char *lang;
		const char *locale;
	} cases[] = {
		{ "de_AT:de", "fr_FR.UTF-8", nullptr, "it_IT.UTF-8", "de_AT" },
		{ nullptr, "fr_FR.UTF-8", "es_ES.UTF-8", "it_IT.UTF-8", "fr_FR" },
		{ "", nullptr, "es_ES.UTF-8@euro", "it_IT.UTF-8", "es_ES" },
		{ nullptr, nullptr, nullptr, "zh-Hans-CN.UTF-8", "zh_Hans_CN" },
		{ nullptr, nullptr, nullptr, "C.UTF-8", "C" },
		{ nullptr, nullptr, nullptr, nullptr, "en" },
	};
	for (const Case &c : cases) {
		EnvScope env;
		env.set("LANGUAGE", c.language);
		env.set("LC_ALL", c.lc_all);
		env.set("LC_MESSAGES", c.lc_messages);
		env.set("LANG", c.lang);
		EXPECT_EQ(u8(os()->get_locale()), c.locale);
	}
}

TEST(OSLinuxBSD, IdentityAndFolders) {
	EnvScope env;
	env.set("HOME", "/home/tester");
	EXPECT_EQ(u8(os()->get_system_dir(OS::SYSTEM_DIR_DCIM)), "");
	EXPECT_EQ(u8(os()->get_system_dir(OS::SYSTEM_DIR_RINGTONES)), "");
	EXPECT_EQ(u8(os()->get_system_dir((OS::SystemDir)42)), "");
	env.set("HOME", nullptr);
	EXPECT_EQ(u8(os()->get_system_dir(OS::SYSTEM_DIR_DESKTOP)), "");

	env.set("TMPDIR", "/var/tmp/");
	EXPECT_EQ(u8(os()->get_temp_path()), "/var/tmp");
	env.set("TMPDIR", "relative");
	EXPECT_EQ(u8(os()->get_temp_path()), "/tmp");

	env.set("FLATPAK_ID", "org.example.Game");
	EXPECT_TRUE(os()->is_sandboxed());

	EXPECT_EQ(u8(os()->get_vorel_dir_name()), "quib");
	EXPECT_EQ(os()->get_preferred_texture_format(), OS::PREFERRED_TEXTURE_FORMAT_S3TC_BPTC);
	const std::string alias = u8(os()->get_version_alias());
	EXPECT_NE(alias.find(" (" + u8(os()->get_version()) + ")"), std::string::npos) << alias;
	EXPECT_FALSE(os()->get_model_name().is_empty());
}

TEST(OSLinuxBSD, CertificateBundle) {
	const String bundle = "# Root A\n-----BEGIN CERTIFICATE-----\nQUJD\r\nREVG\n-----END CERTIFICATE-----\n"
						  "junk\n-----BEGIN CERTIFICATE-----\n\n-----END CERTIFICATE-----\n"
						  "-----BEGIN CERTIFICATE-----\nR0hJ\n-----END CERTIFICATE-----\n"
						  "-----BEGIN CERTIFICATE-----\ncut short";
	EXPECT_EQ(u8(OS_LinuxBSD::_pem_certificates(bundle)),
			"-----BEGIN CERTIFICATE-----\nQUJDREVG\n-----END CERTIFICATE-----\n"
			"-----BEGIN CERTIFICATE-----\nR0hJ\n-----END CERTIFICATE-----\n");

	// Whatever the system holds comes as whole blocks.
	const std::string system = u8(os()->get_system_ca_certificates());
	if (!system.empty()) {
		EXPECT_EQ(system.rfind("-----BEGIN CERTIFICATE-----\n", 0), 0u);
		const std::string end = "-----END CERTIFICATE-----\n";
		EXPECT_EQ(system.substr(system.size() - end.size()), end);
		EXPECT_EQ(count_of_blocks(system, "-----BEGIN CERTIFICATE-----"), count_of_blocks(system, end));
	}
}

TEST(OSLinuxBSD, DebuggerAttachment) {
	EXPECT_FALSE(OS_LinuxBSD::is_debugger_attached());
	// A child traced by this process sees its tracer.
	const pid_t child = fork();
	ASSERT_GE(child, 0);
	if (child == 0) {
		if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) {
			_exit(2);
		}
		_exit(OS_LinuxBSD::is_debugger_attached() ? 0 : 1);
	}
	int status = 0;
	ASSERT_EQ(waitpid(child, &status, 0), child);
	ASSERT_TRUE(WIFEXITED(status));
	if (WEXITSTATUS(status) == 2) {
		GTEST_SKIP() << "tracing is not allowed here";
	}
	EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(OSLinuxBSD, WaitForDebuggerEndsAtItsTimeout) {
	const uint64_t start = OS::get_singleton()->get_ticks_msec();
	static_cast<OS_LinuxBSD *>(OS::get_singleton())->wait_for_debugger(0);
	EXPECT_LT(OS::get_singleton()->get_ticks_msec() - start, 50u);
	static_cast<OS_LinuxBSD *>(OS::get_singleton())->wait_for_debugger(300);
	const uint64_t waited = OS::get_singleton()->get_ticks_msec() - start;
	EXPECT_GE(waited, 300u);
	EXPECT_LT(waited, 2000u);
}

TEST(OSLinuxBSD, AudioDriversInOrder) {
	// The OS offers its sound outputs; the dummy one stays last.
	const int count = AudioDriverManager::get_driver_count();
	ASSERT_GE(count, 3);
	EXPECT_STREQ(AudioDriverManager::get_driver(0)->get_name(), "PulseAudio");
	EXPECT_STREQ(AudioDriverManager::get_driver(1)->get_name(), "ALSA");
	EXPECT_STREQ(AudioDriverManager::get_driver(count - 1)->get_name(), "Dummy");
}

TEST(OSLinuxBSD, HeadlessOptionsMatchWholeArguments) {
	for (const char *arg : OS_LinuxBSD::headless_args) {
		EXPECT_TRUE(OS_LinuxBSD::is_headless_arg(arg)) << arg;
	}
	EXPECT_EQ(OS_LinuxBSD::HEADLESS_ARG_COUNT, 14);
	for (const char *arg : { "", "--headless2", "--Help", "-H", "--tests", "--test=1", "--display-driver", "headless", "--doctool ", "--embedded" }) {
		EXPECT_FALSE(OS_LinuxBSD::is_headless_arg(arg)) << arg;
	}
}

// Without a running engine and without command-line arguments, opened
// documents become the command line.
TEST(OSLinuxBSD, OpenedDocumentsBecomeTheCommandLine) {
	OS_LinuxBSD *linux_os = static_cast<OS_LinuxBSD *>(os());
	ASSERT_EQ(linux_os->get_cmd_argc(), 0);
	ASSERT_EQ(linux_os->get_main_loop(), nullptr);

	Vector<String> urls;
	urls.push_back("file:///tmp/my%20game/project.quib");
	urls.push_back("vorel://open?x=1&y=\"2\"");
	urls.push_back("FILE://localhost/srv/a%2Bb");
	linux_os->open_urls(urls);
	Vector<String> args = linux_os->get_cmdline_platform_args();
	ASSERT_EQ(args.size(), 3);
	EXPECT_EQ(u8(args[0]), "/tmp/my game/project.quib");
	EXPECT_EQ(u8(args[1]), "--uri=\"vorel://open?x=1&y=\"2\"\"");
	EXPECT_EQ(u8(args[2]), "/srv/a+b");

	Vector<String> files;
	files.push_back("/tmp/plain path.quib");
	files.push_back("file:///tmp/x%23y");
	linux_os->open_files(files);
	args = linux_os->get_cmdline_platform_args();
	ASSERT_EQ(args.size(), 2);
	EXPECT_EQ(u8(args[0]), "/tmp/plain path.quib");
	EXPECT_EQ(u8(args[1]), "/tmp/x#y");

	// Nothing opened leaves the command line as it was.
	linux_os->open_files(Vector<String>());
	EXPECT_EQ(linux_os->get_cmdline_platform_args().size(), 2);
	linux_os->set_cmdline_platform_args(Vector<String>());
}

// New instances and other programs are started as plain processes; from an
// AppImage the image itself starts again.
TEST(OSLinuxBSD, InstancesAndProgramsStartAsProcesses) {
	ScratchDir dir("instances");
	const std::string log = dir.path + "/log";
	const std::string stub = dir.path + "/stub";
	write_text(stub, "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\" >> '" + log + "'; done\necho >> '" + log + "'\n");
	chmod(stub.c_str(), 0755);
	EnvScope env;
	env.set("APPIMAGE", stub.c_str());

	Vector<String> args;
	args.push_back("--path");
	args.push_back("/tmp/a b");
	OS::ProcessID pid = 0;
	ASSERT_EQ(os()->create_instance(args, &pid), OK);
	EXPECT_GT(pid, 0);
	EXPECT_EQ(wait_for_text(log), "[--path][/tmp/a b]\n");

	unlink(log.c_str());
	ASSERT_EQ(os()->open_with_program(String::utf8(stub.c_str()), args), OK);
	EXPECT_EQ(wait_for_text(log), "[--path][/tmp/a b]\n");

	ErrorCapture capture;
	EXPECT_EQ(os()->open_with_program("", args), ERR_INVALID_PARAMETER);
	EXPECT_EQ(capture.count(), 1u);
}

// A termination request is refused until the engine itself is quitting.
TEST(OSLinuxBSD, TerminationRequestWaitsForTheEngine) {
	OS_LinuxBSD *linux_os = static_cast<OS_LinuxBSD *>(os());
	ASSERT_FALSE(linux_os->os_should_terminate());
	EXPECT_FALSE(linux_os->application_should_terminate());
	linux_os->terminate();
	EXPECT_TRUE(linux_os->application_should_terminate());
}

// With the wake flag the frame delay does not sleep: it becomes a wake-up of
// the run loop, which a later call replaces and the run loop's wait uses up.
TEST(OSLinuxBSD, FrameDelayForEventsBecomesAWakeUp) {
	OS_LinuxBSD *linux_os = static_cast<OS_LinuxBSD *>(os());
	Engine *own_engine = Engine::get_singleton() ? nullptr : memnew(Engine);
	Engine *engine = Engine::get_singleton();
	const bool low_processor = linux_os->is_in_low_processor_usage_mode();
	linux_os->set_low_processor_usage_mode(false);
	engine->set_frame_delay(0);

	// No delay: nothing is pending and nothing waits.
	linux_os->add_frame_delay(true, true);
	EXPECT_EQ(linux_os->get_frame_wait_until_usec(), 0u);

	engine->set_frame_delay(150);
	const uint64_t start = linux_os->get_ticks_usec();
	linux_os->add_frame_delay(true, true);
	const uint64_t first = linux_os->get_frame_wait_until_usec();
	EXPECT_LT(linux_os->get_ticks_usec() - start, 100000u) << "the call must not sleep";
	EXPECT_GE(first, start + 150000);
	linux_os->delay_usec(5000);
	linux_os->add_frame_delay(true, true);
	const uint64_t second = linux_os->get_frame_wait_until_usec();
	EXPECT_GE(second, first + 5000) << "a later call replaces the pending wake-up";

	linux_os->wait_for_frame_or_events();
	EXPECT_GE(linux_os->get_ticks_usec(), second);
	EXPECT_EQ(linux_os->get_frame_wait_until_usec(), 0u);
	const uint64_t again = linux_os->get_ticks_usec();
	linux_os->wait_for_frame_or_events();
	EXPECT_LT(linux_os->get_ticks_usec() - again, 20000u);

	// Without the flag the delay sleeps and leaves nothing pending.
	const uint64_t slept = linux_os->get_ticks_usec();
	linux_os->add_frame_delay(true, false);
	EXPECT_GE(linux_os->get_ticks_usec() - slept, 150000u);
	EXPECT_EQ(linux_os->get_frame_wait_until_usec(), 0u);

	engine->set_frame_delay(0);
	linux_os->set_low_processor_usage_mode(low_processor);
	if (own_engine) {
		memdelete(own_engine);
	}
}
