// The engine program run as a whole: command line, set-up, frames and
// shut-down, each run in a temporary folder of its own.

#include "program_runner.h"

#include "core/io/pck_packer.h"
#include "core/version.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool contains(const std::string &p_text, const std::string &p_part) {
	return p_text.find(p_part) != std::string::npos;
}

const char *const LOG_FILE = "home/.local/share/quib/app_userdata/Minimal/logs/vorel.log";

// A loopback port that nothing listens on: bound, then released.
int unused_port() {
	const int fd = socket(AF_INET, SOCK_STREAM, 0);
	sockaddr_in addr = {};
	addr.sin_family = AF_INET;
	addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
	addr.sin_port = 0;
	bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof(addr));
	socklen_t len = sizeof(addr);
	getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len);
	const int port = ntohs(addr.sin_port);
	close(fd);
	return port;
}

} // namespace

TEST(MainProgram, VersionPrintsFullVersionAndExitsZero) {
	TempFolder dir;
	const ProgramResult r = run_program(dir, { "--version" });
	EXPECT_EQ(r.exit_code, 0);
	EXPECT_EQ(r.out.rfind(std::string(VOREL_VERSION_FULL_CONFIG), 0), 0u) << r.out;
	EXPECT_EQ(r.out.find('\n'), r.out.size() - 1) << "one line only: " << r.out;
	EXPECT_FALSE(contains(r.out, "Usage")) << "the version does not print the help";
}

TEST(MainProgram, HelpListsEverySectionAndExitsZero) {
	TempFolder dir;
	const ProgramResult r = run_program(dir, { "--help" });
	EXPECT_EQ(r.exit_code, 0);
	for (const char *part : { "Quib Engine\x1b[0m v", "Usage:", "Option legend (this build = editor):", "General options:", "Run options:", "Display options:", "Debug options:", "Standalone tools:", "--headless", "--doctool \x1b[96m[path]\x1b[0m", "Audio driver [", "Display driver (and rendering driver) [" }) {
		EXPECT_TRUE(contains(r.out, part)) << part;
	}
	// The registries end with the headless display server and the dummy
	// audio driver.
	EXPECT_TRUE(contains(r.out, "\"Dummy\"].\n")) << r.out;
	EXPECT_TRUE(contains(r.out, "\"headless\" (\"dummy\")].\n")) << r.out;
	// Option texts are padded to 32 columns before their mark.
	EXPECT_TRUE(contains(r.out, "  \x1b[92m--version                         \x1b[1;92mR\x1b[0m  Display the version string.\n")) << r.out.substr(0, 2000);
}

TEST(MainProgram, NoHeaderBeforeHelpDropsTheHeader) {
	TempFolder dir;
	const ProgramResult r = run_program(dir, { "--no-header", "--help" });
	EXPECT_EQ(r.exit_code, 0);
	EXPECT_FALSE(contains(r.out, "Quib Engine v"));
	EXPECT_TRUE(contains(r.out, "Usage:"));
}

TEST(MainProgram, HeadlessQuitRunsOneFrameAndShutsDownCleanly) {
	TempFolder dir;
	dir.write("project.quib", minimal_project());
	const ProgramResult r = run_program(dir, { "--headless", "--quit" });
	EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
	EXPECT_FALSE(r.timed_out);
	EXPECT_FALSE(contains(r.out + r.err, "leaked")) << r.out << r.err;
	EXPECT_FALSE(contains(r.out + r.err, "ERROR")) << r.out << r.err;
	EXPECT_TRUE(contains(r.out, "Quib Engine v"));
	// A game on a desktop logs to a file by default.
	ASSERT_TRUE(dir.exists(LOG_FILE));
	EXPECT_TRUE(contains(dir.read(LOG_FILE), "Quib Engine v"));
	// Shut-down removes the editor's lock file only; none was made.
	EXPECT_FALSE(dir.exists("home/.local/share/quib/app_userdata/Minimal/.recovery_mode_lock"));
}

TEST(MainProgram, FileLoggingFollowsTheProjectSettings) {
	TempFolder dir;
	dir.write("project.quib", minimal_project("", "[debug]\n\nfile_logging/enable_file_logging.pc=false\n"));
	const ProgramResult r = run_program(dir, { "--headless", "--quit" });
	EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
	EXPECT_FALSE(dir.exists(LOG_FILE));

	TempFolder other;
	other.write("project.quib", minimal_project("", "[debug]\n\nfile_logging/log_path=\"user://custom/game.log\"\n"));
	const ProgramResult r2 = run_program(other, { "--headless", "--quit" });
	EXPECT_EQ(r2.exit_code, 0) << r2.out << r2.err;
	EXPECT_TRUE(other.exists("home/.local/share/quib/app_userdata/Minimal/custom/game.log"));
}

TEST(MainProgram, LogFileOptionWritesExactlyThatFile) {
	TempFolder dir;
	dir.write("project.quib", minimal_project());
	const ProgramResult r = run_program(dir, { "--headless", "--quit", "--log-file", dir.join("out.log") });
	EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
	ASSERT_TRUE(dir.exists("out.log"));
	EXPECT_TRUE(contains(dir.read("out.log"), "Quib Engine v"));
	EXPECT_FALSE(dir.exists(LOG_FILE)) << "the project's log is replaced, not added to";
}

TEST(MainProgram, PathOptionFindsTheProjectElsewhere) {
	TempFolder dir;
	dir.write("game/project.quib", minimal_project());
	dir.write("elsewhere/.keep", "");
	const ProgramResult r = run_program(dir, { "--path", dir.join("game"), "--headless", "--quit" }, 60.0, dir.join("elsewhere"));
	EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
	EXPECT_TRUE(dir.exists(LOG_FILE));

	const ProgramResult bad = run_program(dir, { "--path", dir.join("missing"), "--headless", "--quit" });
	EXPECT_EQ(bad.exit_code, 1);
	EXPECT_TRUE(contains(bad.out, "Invalid project path specified: \"" + dir.join("missing") + "\", aborting.\n")) << bad.out;
}

TEST(MainProgram, ProjectIsLookedForInTheCurrentFolderOnly) {
	TempFolder dir;
	dir.write("project.quib", minimal_project());
	dir.write("a/b/.keep", "");
	// No project is found in a subfolder, whatever the arguments, so none of
	// its files is written. "-u" and "--upwards" are no options of the program
	// and only pass on to the start arguments.
	for (const std::vector<std::string> &args : std::vector<std::vector<std::string>>{ { "--headless", "--quit" }, { "--headless", "--quit", "--upwards" }, { "--headless", "--quit", "-u" } }) {
		const ProgramResult r = run_program(dir, args, 60.0, dir.join("a/b"));
		EXPECT_FALSE(r.timed_out) << args.back();
		EXPECT_FALSE(dir.exists(LOG_FILE)) << args.back() << "\n"
										   << r.out << r.err;
	}
	const ProgramResult help = run_program(dir, { "--help" });
	EXPECT_EQ(help.exit_code, 0);
	EXPECT_TRUE(contains(help.out, "--path")) << help.out;
	EXPECT_FALSE(contains(help.out, "--upwards")) << help.out;
}

TEST(MainProgram, MainPackSuppliesTheProject) {
	TempFolder dir;
	dir.write("src/project.quib", minimal_project());
	{
		PCKPacker packer;
		ASSERT_EQ(packer.pck_start(String::utf8(dir.join("game.pck").c_str())), OK);
		ASSERT_EQ(packer.add_file("res://project.quib", String::utf8(dir.join("src/project.quib").c_str())), OK);
		ASSERT_EQ(packer.flush(), OK);
	}
	const ProgramResult r = run_program(dir, { "--main-pack", dir.join("game.pck"), "--headless", "--quit" });
	EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
	EXPECT_TRUE(dir.exists(LOG_FILE));

	// A pack that cannot be opened supplies no project.
	TempFolder other;
	const ProgramResult missing = run_program(other, { "--main-pack", dir.join("none.pck"), "--headless", "--quit" });
	EXPECT_TRUE(contains(missing.err, "Cannot open resource pack")) << missing.out << missing.err;
	EXPECT_FALSE(other.exists(LOG_FILE)) << missing.out << missing.err;
}

TEST(MainProgram, QuitAfterCountsFramesAndFrameDelayPacesThem) {
	TempFolder dir;
	dir.write("project.quib", minimal_project());
	const ProgramResult r = run_program(dir, { "--headless", "--quit-after", "4", "--frame-delay", "150" });
	EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
	// Every one of the 4 frames waits 150 ms.
	EXPECT_GE(r.seconds, 0.55);
	EXPECT_LT(r.seconds, 30.0);
}

TEST(MainProgram, VerboseAndQuietChangeWhatIsPrinted) {
	TempFolder dir;
	dir.write("project.quib", minimal_project());
	const ProgramResult verbose = run_program(dir, { "--headless", "--quit", "--verbose" });
	EXPECT_EQ(verbose.exit_code, 0);
	EXPECT_TRUE(contains(verbose.out, "CORE API HASH: ")) << verbose.out;
	const ProgramResult quiet = run_program(dir, { "--headless", "--quit", "--quiet" });
	EXPECT_EQ(quiet.exit_code, 0);
	EXPECT_FALSE(contains(quiet.out, "Quib Engine v")) << quiet.out;
}

TEST(MainProgram, UnreachableRemoteDebuggerIsReportedAndTheGameRuns) {
	TempFolder dir;
	dir.write("project.quib", minimal_project());
	const std::string uri = "tcp://127.0.0.1:" + std::to_string(unused_port());
	const ProgramResult r = run_program(dir, { "--headless", "--quit", "--remote-debug", uri });
	EXPECT_FALSE(r.timed_out);
	EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
	EXPECT_TRUE(contains(r.err, "Could not start the debugger at '" + uri + "'")) << r.out << r.err;

	const ProgramResult malformed = run_program(dir, { "--headless", "--quit", "--remote-debug", "127.0.0.1:6007" });
	EXPECT_EQ(malformed.exit_code, 1);
	EXPECT_TRUE(contains(malformed.out, "Invalid debug host address, it should be of the form <protocol>://<host/IP>:<port>.\n"));
}

struct BadCommandLine {
	std::vector<std::string> args;
	const char *message;
};

TEST(MainProgram, BadOptionValuesFailWithTheirMessage) {
	const BadCommandLine cases[] = {
		{ { "--quit-after" }, "Missing number of iterations, aborting.\n" },
		{ { "--render-thread", "bogus" }, "Unknown render thread mode, aborting.\nValid options are 'unsafe', 'safe' and 'separate'.\n" },
		{ { "--resolution", "1280" }, "Invalid resolution '1280', it should be e.g. '1280x720'.\n" },
		{ { "--resolution", "0x720" }, "Invalid resolution '0x720', width and height must be above 0.\n" },
		{ { "--resolution", "1280x-4" }, "Invalid resolution '1280x-4', width and height must be above 0.\n" },
		{ { "--resolution", "99999999999x720" }, "Invalid resolution '99999999999x720', width and height must be at most 2147483647.\n" },
		{ { "--position", "80" }, "Invalid position '80', it should be e.g. '80,128'.\n" },
		{ { "--position", "80,99999999999" }, "Invalid position '80,99999999999', each coordinate must be between -2147483648 and 2147483647.\n" },
		{ { "--fixed-fps", "0" }, "Invalid fixed-fps '0', it must be between 1 and 2147483647, or -1 to disable.\n" },
		{ { "--fixed-fps", "-7" }, "Invalid fixed-fps '-7', it must be between 1 and 2147483647, or -1 to disable.\n" },
		{ { "--max-fps", "-5" }, "Invalid maximum FPS '-5', it must be between 0 and 2147483647.\n" },
		{ { "--frame-delay", "-1" }, "Invalid frame delay '-1', it must be between 0 and 2147483647 milliseconds.\n" },
		{ { "--delta-smoothing", "maybe" }, "Delta-smoothing argument not recognized, aborting.\n" },
		{ { "--xr-mode", "Sideways" }, "Unknown --xr-mode argument \"sideways\", aborting.\n" },
		{ { "--lsp-port", "65536" }, "<port> argument for --lsp-port <port> must be between 0 and 65535.\n" },
		{ { "--wid", "0" }, "<window_id> argument for --wid <window_id> must be different then 0.\n" },
		{ { "--accessibility", "sometimes" }, "Accessibility mode argument not recognized, aborting.\n" },
		{ { "--rendering-method", "Forward_Plus" }, "Unknown rendering method 'Forward_Plus', aborting.\nValid options are 'forward_plus', 'mobile', 'gl_compatibility' and 'dummy'.\n" },
		{ { "--rendering-method", "mobile", "--rendering-driver", "dummy" }, "Invalid renderer/driver combination 'mobile' and 'dummy', aborting. mobile only supports the following drivers 'vulkan', 'metal', .\n" },
		{ { "--audio-driver", "Loud" }, "Unknown audio driver 'Loud', aborting.\nValid options are " },
		{ { "--display-driver", "nowhere" }, "Unknown display driver 'nowhere', aborting.\nValid options are " },
		{ { "-e", "-p" }, "Error: Command line arguments implied opening both editor and project manager, which is not possible. Aborting.\n" },
		{ { "--export" }, "The Vorel 3 --export option was changed to more explicit --export-release / --export-debug / --export-pack options.\nSee the --help output for details.\n" },
	};
	TempFolder dir;
	dir.write("project.quib", minimal_project());
	for (const BadCommandLine &c : cases) {
		std::vector<std::string> args = { "--headless" };
		args.insert(args.end(), c.args.begin(), c.args.end());
		const ProgramResult r = run_program(dir, args);
		EXPECT_EQ(r.exit_code, 1) << c.args[0];
		EXPECT_TRUE(contains(r.out, c.message)) << c.args[0] << ": " << r.out;
		EXPECT_FALSE(contains(r.out, "Usage:")) << "no help after a bad value";
	}
}

TEST(MainProgram, TestOptionWithoutTestSupportExitsOne) {
	TempFolder dir;
	const ProgramResult r = run_program(dir, { "--test" });
	EXPECT_EQ(r.exit_code, 1);
	EXPECT_TRUE(contains(r.err, "`--test` was specified on the command line, but this Vorel binary was compiled without support for unit tests. Aborting.")) << r.err;
	// After the separator it belongs to the project.
	dir.write("project.quib", minimal_project());
	const ProgramResult user = run_program(dir, { "--headless", "--quit", "--", "--test" });
	EXPECT_EQ(user.exit_code, 0) << user.out << user.err;
}

TEST(MainProgram, NoMainSceneRefusesToRunAGame) {
	TempFolder dir;
	dir.write("project.quib", "config_version=5\n\n[application]\n\nconfig/name=\"Minimal\"\n");
	const ProgramResult r = run_program(dir, { "--headless", "--quit" });
	EXPECT_EQ(r.exit_code, 1);
	EXPECT_TRUE(contains(r.out, "Error: Can't run project: no main scene defined in the project.\n")) << r.out;
}

TEST(MainProgram, MainLoopTypeMustBeAMainLoop) {
	TempFolder dir;
	dir.write("project.quib", "config_version=5\n\n[application]\n\nconfig/name=\"Minimal\"\nrun/main_scene=\"res://main.tscn\"\nrun/main_loop_type=\"RefCounted\"\n");
	const ProgramResult r = run_program(dir, { "--headless", "--quit" });
	EXPECT_EQ(r.exit_code, 1);
	EXPECT_TRUE(contains(r.err, "Invalid MainLoop type.")) << r.err;

	dir.write("project.quib", "config_version=5\n\n[application]\n\nconfig/name=\"Minimal\"\nrun/main_scene=\"res://main.tscn\"\nrun/main_loop_type=\"NoSuchLoop\"\n");
	const ProgramResult missing = run_program(dir, { "--headless", "--quit" });
	EXPECT_EQ(missing.exit_code, 1);
	EXPECT_TRUE(contains(missing.out + missing.err, "Error: MainLoop type doesn't exist: NoSuchLoop")) << missing.out << missing.err;
}

TEST(MainProgram, DocToolWritesTheClassReferenceWithoutADisplay) {
	TempFolder dir;
	dir.write("ref/doc/classes/Object.xml",
			"<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<class name=\"Object\">\n\t<brief_description>\n\t\tBase of everything &amp; more.\n\t</brief_description>\n"
			"\t<methods>\n\t\t<method name=\"get_class\">\n\t\t\t<description>\n\t\t\t\tThe class name.\n\t\t\t</description>\n\t\t</method>\n\t</methods>\n</class>\n");
	dir.write("ref/doc/classes/Gone.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<class name=\"Gone\">\n</class>\n");
	// No DISPLAY and no project: the tool runs headless without one.
	const ProgramResult r = run_program(dir, { "--doctool", dir.join("ref") });
	EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
	EXPECT_TRUE(contains(r.out, "Generating new docs...")) << r.out;
	ASSERT_TRUE(dir.exists("ref/doc/classes/Performance.xml"));
	EXPECT_TRUE(contains(dir.read("ref/doc/classes/Performance.xml"), "<constant name=\"TIME_FPS\" value=\"0\" enum=\"Monitor\">"));
	const std::string object_xml = dir.read("ref/doc/classes/Object.xml");
	EXPECT_TRUE(contains(object_xml, "Base of everything &amp; more.")) << object_xml.substr(0, 600);
	EXPECT_TRUE(contains(object_xml, "The class name.")) << "method descriptions are merged";
	EXPECT_FALSE(dir.exists("ref/doc/classes/Gone.xml")) << "old files of unknown classes are erased";

	// Without a path it must run where a "doc" folder is.
	const ProgramResult implicit = run_program(dir, { "--doctool" });
	EXPECT_EQ(implicit.exit_code, 1);
	EXPECT_TRUE(contains(implicit.err, "--doctool must be run from the Vorel repository's root folder, or specify a path that points there.")) << implicit.err;
}

TEST(MainProgram, StartRefusesMissingScriptsScenesAndPresets) {
	struct StartCase {
		std::vector<std::string> args;
		const char *message;
	};
	const StartCase cases[] = {
		{ { "-s", "res://missing.vl" }, "Can't load script: res://missing.vl" },
		{ { "--check-only", "--script", "res://missing.vl" }, "Can't load script: res://missing.vl" },
		{ { "--scene" }, "Missing scene path, aborting." },
		{ { "--export-release" }, "Missing export preset name, aborting." },
	};
	TempFolder dir;
	dir.write("project.quib", minimal_project());
	for (const StartCase &c : cases) {
		std::vector<std::string> args = { "--headless", "--quit" };
		args.insert(args.end(), c.args.begin(), c.args.end());
		const ProgramResult r = run_program(dir, args);
		EXPECT_EQ(r.exit_code, 1) << c.args[0];
		EXPECT_TRUE(contains(r.err, c.message)) << c.args[0] << ": " << r.err;
	}
}

TEST(MainProgram, FixedFrameRateRunsWithoutFrameDelay) {
	TempFolder dir;
	dir.write("project.quib", minimal_project("run/frame_delay_msec=200\n"));
	// 20 frames at a fixed rate skip the frame delay of the project.
	const ProgramResult fixed = run_program(dir, { "--headless", "--quit-after", "20", "--fixed-fps", "1000" });
	EXPECT_EQ(fixed.exit_code, 0) << fixed.out << fixed.err;
	EXPECT_LT(fixed.seconds, 3.5);
}

TEST(MainProgram, UnreachableRemoteFileSystemFailsSetUp) {
	TempFolder dir;
	dir.write("project.quib", minimal_project());
	const int port = unused_port();
	const ProgramResult r = run_program(dir, { "--headless", "--quit", "--remote-fs", "127.0.0.1:" + std::to_string(port) });
	EXPECT_EQ(r.exit_code, 1);
	EXPECT_TRUE(contains(r.err, "Could not connect to remotefs: 127.0.0.1:" + std::to_string(port) + ".\n")) << r.err;
}

TEST(MainProgram, ArgumentsAfterTheSeparatorBelongToTheProject) {
	TempFolder dir;
	dir.write("project.quib", minimal_project());
	const ProgramResult r = run_program(dir, { "--headless", "--quit", "--", "--verbose", "--resolution", "0x0" });
	EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
	EXPECT_FALSE(contains(r.out, "CORE API HASH")) << "the process itself is not verbose";
}

TEST(MainProgram, BenchmarkReportsTheStartUpPhases) {
	TempFolder dir;
	dir.write("project.quib", minimal_project());
	const ProgramResult r = run_program(dir, { "--headless", "--quit", "--benchmark" });
	EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
	for (const char *phase : { "Main::Setup:", "Main::Setup2:", "Main::Start:", "Servers:", "Main::Cleanup:" }) {
		EXPECT_TRUE(contains(r.out, phase)) << phase << "\n" << r.out;
	}
}

TEST(MainProgram, WriteMovieRecordsOneImagePerFrame) {
	TempFolder dir;
	dir.write("project.quib", minimal_project());
	const ProgramResult r = run_program(dir, { "--headless", "--quit-after", "3", "--write-movie", dir.join("clip.png") });
	EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
	EXPECT_TRUE(dir.exists("clip00000000.png"));
	EXPECT_TRUE(dir.exists("clip00000002.png"));
	EXPECT_FALSE(dir.exists("clip00000003.png"));
	EXPECT_TRUE(dir.exists("clip.wav"));

	// A file type no writer takes: reported, and the game runs unrecorded.
	const ProgramResult unknown = run_program(dir, { "--headless", "--quit", "--write-movie", dir.join("clip.xyz") });
	EXPECT_EQ(unknown.exit_code, 0) << unknown.out << unknown.err;
	EXPECT_TRUE(contains(unknown.err, "Can't find movie writer for file type, aborting: " + dir.join("clip.xyz"))) << unknown.err;
}

TEST(MainProgram, ExtensionDocsLeaveTheEngineClassesOut) {
	TempFolder dir;
	dir.write("out/.keep", "");
	const ProgramResult r = run_program(dir, { "--doctool", dir.join("out"), "--vlextension-docs" });
	EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
	EXPECT_TRUE(dir.exists("out/doc_classes"));
	EXPECT_FALSE(dir.exists("out/doc_classes/Object.xml"));
	EXPECT_FALSE(dir.exists("out/doc/classes"));
}

TEST(MainProgram, ExportNeedsAProject) {
	TempFolder dir;
	const ProgramResult r = run_program(dir, { "--headless", "--export-debug", "Linux", "out/game" });
	EXPECT_EQ(r.exit_code, 1);
	EXPECT_TRUE(contains(r.err, "Please provide a valid project path when exporting, aborting.")) << r.err;
}

TEST(MainProgram, MissingCursorImageIsIgnoredSilently) {
	TempFolder dir;
	dir.write("project.quib", minimal_project("", "[display]\n\nmouse_cursor/custom_image=\"res://missing_cursor.png\"\n"));
	const ProgramResult r = run_program(dir, { "--headless", "--quit" });
	EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
	EXPECT_FALSE(contains(r.err, "missing_cursor")) << r.err;
}

TEST(MainProgram, PrintFpsSkipsTheFirstThreeSeconds) {
	TempFolder dir;
	dir.write("project.quib", minimal_project());
	// About 5.5 seconds of frames of at least 10 ms.
	const ProgramResult r = run_program(dir, { "--headless", "--print-fps", "--frame-delay", "10", "--quit-after", "500" });
	EXPECT_EQ(r.exit_code, 0) << r.out << r.err;
	EXPECT_TRUE(contains(r.out, "Requested V-Sync mode: Enabled - FPS will likely be capped to the monitor refresh rate.\n")) << r.out;
	const size_t first = r.out.find("Project FPS: ");
	ASSERT_NE(first, std::string::npos) << r.out;
	EXPECT_TRUE(contains(r.out.substr(first), " mspf)\n"));
	// Three silent windows: at most two lines in about five seconds.
	size_t lines = 0;
	for (size_t at = first; at != std::string::npos; at = r.out.find("Project FPS: ", at + 1)) {
		lines++;
	}
	EXPECT_LE(lines, 3u) << r.out;
}
