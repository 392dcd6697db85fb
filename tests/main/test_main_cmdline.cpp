// The command-line walk of the first set-up phase, run in this process on a
// fresh start-up state.

#include "main/main_setup_work.h"
#include "main/main_state.h"

#include "core/config/engine.h"
#include "core/os/os.h"
#include "servers/xr_server.h"

#include <gtest/gtest.h>

namespace {

class MainCommandLineWalk : public testing::Test {
protected:
	Engine engine;
	SetupWork work;
	String saved_cwd;
	bool saved_verbose = false;

	void SetUp() override {
		main_state = MainState();
		saved_cwd = OS::get_singleton()->get_cwd();
		saved_verbose = Main::OSAccess::verbose_stdout();
	}
	void TearDown() override {
		OS::get_singleton()->set_cwd(saved_cwd);
		Main::OSAccess::verbose_stdout() = saved_verbose;
		Main::OSAccess::debug_stdout() = false;
		main_state = MainState();
	}

	Error walk(std::initializer_list<const char *> p_args) {
		for (const char *arg : p_args) {
			work.args.push_back(String::utf8(arg));
		}
		return main_parse_command_line(work);
	}

	static Vector<String> strings(std::initializer_list<const char *> p_items) {
		Vector<String> v;
		for (const char *item : p_items) {
			v.push_back(String::utf8(item));
		}
		return v;
	}

	Vector<String> start_args() const {
		Vector<String> v;
		for (const String &s : work.start_args) {
			v.push_back(s);
		}
		return v;
	}
};

} // namespace

TEST_F(MainCommandLineWalk, ForwardedOptionsAreRecordedPerScope) {
	ASSERT_EQ(walk({ "--debug", "-d", "--debug", "--single-window", "--gpu-index", "1", "--display-driver", "headless", "-v", "--", "--verbose", "--rendering-driver" }), OK);
	EXPECT_EQ(Main::get_forwardable_cli_arguments(Main::CLI_SCOPE_EDITOR_INSTANCE), strings({ "--debug", "--debug", "--single-window", "--gpu-index", "1", "--display-driver", "headless", "--verbose" }));
	EXPECT_EQ(Main::get_forwardable_cli_arguments(Main::CLI_SCOPE_RUNNING_PROJECT), strings({ "--debug", "--debug", "--gpu-index", "1", "--verbose" }));
	// After the separator everything is the project's.
	ASSERT_EQ(work.user_args.size(), 2);
	EXPECT_EQ(work.user_args.front()->get(), "--verbose");
	EXPECT_EQ(engine.get_gpu_index(), 1);
}

TEST_F(MainCommandLineWalk, SeparatorKeepsTheProcessQuiet) {
	Main::OSAccess::verbose_stdout() = false;
	ASSERT_EQ(walk({ "++", "--verbose" }), OK);
	EXPECT_FALSE(Main::OSAccess::verbose_stdout());
}

TEST_F(MainCommandLineWalk, ConverterSizesAreReadButPassedOn) {
	ASSERT_EQ(walk({ "--convert-3to4", "500", "200" }), OK);
	EXPECT_EQ(main_state.converter_max_kb_file, 500);
	EXPECT_EQ(main_state.converter_max_line_length, 200);
	EXPECT_TRUE(main_state.cmdline_tool);
	EXPECT_EQ(start_args(), strings({ "--convert-3to4", "500", "200" }));
}

TEST_F(MainCommandLineWalk, ConverterSizesMustBeWrittenPlainly) {
	ASSERT_EQ(walk({ "--validate-conversion-3to4", "0500", "-5" }), OK);
	EXPECT_EQ(main_state.converter_max_kb_file, 4096);
	EXPECT_EQ(main_state.converter_max_line_length, 100000);
}

TEST_F(MainCommandLineWalk, LaterOptionsWinAndToolsRunHeadless) {
	ASSERT_EQ(walk({ "-d", "--remote-debug", "tcp://127.0.0.1:6007", "--headless", "--audio-driver", "Dummy", "--xr-mode", "ON" }), OK);
	EXPECT_EQ(work.debug_uri, "tcp://127.0.0.1:6007");
	EXPECT_EQ(main_state.display_driver, "headless");
	EXPECT_EQ(work.audio_driver, "Dummy");
	EXPECT_EQ(XRServer::get_xr_mode(), XRServer::XRMode(2));

	main_state = MainState();
	SetupWork tool;
	tool.args.push_back("--export-pack");
	ASSERT_EQ(main_parse_command_line(tool), OK);
	EXPECT_TRUE(main_state.cmdline_tool);
	EXPECT_EQ(main_state.display_driver, "headless") << "a tool needs no display";
	EXPECT_EQ(tool.audio_driver, "Dummy");
}

TEST_F(MainCommandLineWalk, ValuesAreTakenWhateverTheyLookLike) {
	EXPECT_EQ(walk({ "--path", "--editor" }), ERR_INVALID_PARAMETER);
	EXPECT_FALSE(main_state.editor);
}

TEST_F(MainCommandLineWalk, ProjectFileArgumentChangesTheFolder) {
	char templ[] = "/tmp/vorel_cmdline_XXXXXX";
	const String dir = String::utf8(mkdtemp(templ));
	ASSERT_EQ(walk({ (dir + "/project.quib").utf8().get_data() }), OK);
	EXPECT_EQ(OS::get_singleton()->get_cwd(), dir);
	EXPECT_TRUE(work.start_args.is_empty());
	rmdir(dir.utf8().get_data());
}

TEST_F(MainCommandLineWalk, ResolutionTakesTheFirstTwoNumbers) {
	ASSERT_EQ(walk({ "--resolution", "1280x720x3", "--position", "-20,35", "--breakpoints", "a.vl:1,,b.vl:2" }), OK);
	EXPECT_EQ(main_state.window_size, Vector2i(1280, 720));
	EXPECT_TRUE(main_state.force_res);
	EXPECT_EQ(main_state.init_custom_pos, Vector2(-20, 35));
	EXPECT_EQ(work.breakpoints, strings({ "a.vl:1", "", "b.vl:2" }));
}

TEST_F(MainCommandLineWalk, PortsAreBounded) {
	EXPECT_EQ(walk({ "--lsp-port", "65535", "--dap-port", "0" }), OK);
	EXPECT_EQ(work.lsp_port, 65535);
	SetupWork bad;
	bad.args.push_back("--dap-port");
	bad.args.push_back("-1");
	EXPECT_EQ(main_parse_command_line(bad), ERR_INVALID_PARAMETER);
}
