#include "main/main.h"
#include "main/main_doc_tools.h"
#include "main/main_restart.h"
#include "main/main_state.h"

#include "core/io/dir_access.h"
#include "core/io/file_access.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

struct RestartCase {
	const char *chain;
	uint64_t now;
	bool restart;
	const char *next_chain;
};

TEST(MainRestartGuard, ChainsOnlyCloseRestartsAndStopsTheFourth) {
	// Each instance of a fast loop restarts a second or two after it started;
	// counted in its own ticks it would always look like the first restart.
	const uint64_t t = uint64_t(1700000000) * 1000000;
	MainRestartDecision d = main_restart_decide("", t);
	for (int i = 0; i < 2; i++) {
		ASSERT_TRUE(d.restart);
		d = main_restart_decide(d.chain, t + uint64_t(i + 1) * 1500000);
	}
	ASSERT_TRUE(d.restart);
	EXPECT_EQ(d.chain, "3:" + uitos(t + 3000000));
	EXPECT_FALSE(main_restart_decide(d.chain, t + 4500000).restart) << "the fourth restart in 30 s is refused";

	const RestartCase cases[] = {
		{ "", 5000000, true, "1:5000000" },
		{ "1:5000000", 7000000, true, "2:7000000" },
		{ "2:7000000", 9000000, true, "3:9000000" },
		{ "3:9000000", 10000000, false, "" },
		// Wall-clock times: a restart before the stored one, or more than 30
		// seconds after it, starts a new chain.
		{ "2:7000000", 6000000, true, "1:6000000" },
		{ "2:7000000", 37000001, true, "1:37000001" },
		{ "2:7000000", 37000000, true, "3:37000000" },
		// Malformed values start a new chain; negative numbers count as 0.
		{ "3", 5000000, true, "1:5000000" },
		{ "3:abc", 5000000, true, "1:5000000" },
		{ "-4:1000", 2000, true, "1:2000" },
		{ "3:-1000", 2000, true, "1:2000" },
	};
	for (const RestartCase &c : cases) {
		const MainRestartDecision d = main_restart_decide(c.chain, c.now);
		EXPECT_EQ(d.restart, c.restart) << c.chain;
		if (c.restart) {
			EXPECT_EQ(d.chain, String(c.next_chain)) << c.chain;
		}
	}
}

TEST(MainCommandLine, UnescapeOnlyTurnsPercentTwentyIntoBlanks) {
	EXPECT_EQ(unescape_cmdline("a%20b%201"), "a b 1");
	EXPECT_EQ(unescape_cmdline("100%2x%41"), "100%2x%41");
	EXPECT_EQ(unescape_cmdline("%20%20"), "  ");
}

TEST(MainCommandLine, HelpOptionsArePaddedAndColoured) {
	EXPECT_EQ(Main::format_help_option("--quit"), "--quit                          ");
	EXPECT_EQ(Main::format_help_option("--path <directory>"), "--path \x1b[95m<directory>\x1b[0m              ");
	EXPECT_EQ(Main::format_help_option("--doctool [path]"), "--doctool \x1b[96m[path]\x1b[0m                ");
	const String long_option = "--dump-vlextension-interface-json";
	EXPECT_EQ(Main::format_help_option(long_option.utf8().get_data()), long_option) << "longer texts stay whole";
}

TEST(MainCommandLine, ForwardableArgumentsOfAnEmptyScopeAreEmpty) {
	EXPECT_TRUE(Main::get_forwardable_cli_arguments(Main::CLI_SCOPE_RUNNING_PROJECT).is_empty());
}

TEST(MainFiles, FilesWithExtensionAreFoundRecursivelySkippingHidden) {
	char templ[] = "/tmp/vorel_files_XXXXXX";
	const std::string root = mkdtemp(templ);
	for (const char *name : { "a.vl", "b.VL", "c.txt", "sub/d.vl", "sub/deeper/e.vl", ".hidden.vl", ".dot/f.vl" }) {
		const std::filesystem::path p = std::filesystem::path(root) / name;
		std::filesystem::create_directories(p.parent_path());
		std::ofstream(p) << "x";
	}
	Vector<String> found = get_files_with_extension(String::utf8(root.c_str()), "vl");
	std::vector<std::string> names;
	for (const String &f : found) {
		names.push_back(f.utf8().get_data() + root.size() + 1);
	}
	std::sort(names.begin(), names.end());
	EXPECT_EQ(names, (std::vector<std::string>{ "a.vl", "sub/d.vl", "sub/deeper/e.vl" }));
	EXPECT_TRUE(get_files_with_extension(String::utf8((root + "/missing").c_str()), "vl").is_empty());
	std::filesystem::remove_all(root);
}

TEST(MainDocTools, ClassFilesRoundTripTheirDescriptions) {
	DocData::ClassDoc c;
	c.name = "Thing";
	c.inherits = "Object";
	c.brief_description = "A <thing> & more.";
	c.description = "Long text.";
	DocData::MethodDoc m;
	m.name = "go";
	m.return_type = "int";
	m.description = "Goes.";
	DocData::ArgumentDoc a;
	a.name = "speed";
	a.type = "float";
	a.default_value = "1.0";
	m.arguments.push_back(a);
	c.methods.push_back(m);
	DocData::PropertyDoc p;
	p.name = "size";
	p.type = "int";
	p.description = "How big.";
	c.properties.push_back(p);
	DocData::ConstantDoc k;
	k.name = "FAST";
	k.value = "2";
	k.enumeration = "Mode";
	k.description = "Quick.";
	c.constants.push_back(k);

	const String xml = MainDocTools::class_to_xml(c, true);
	DocData::ClassDoc back;
	ASSERT_TRUE(MainDocTools::parse_class_xml(xml, back)) << xml.utf8().get_data();
	EXPECT_EQ(back.name, "Thing");
	EXPECT_EQ(back.inherits, "Object");
	EXPECT_EQ(back.brief_description, c.brief_description);
	EXPECT_EQ(back.description, "Long text.");
	ASSERT_EQ(back.methods.size(), 1);
	EXPECT_EQ(back.methods[0].description, "Goes.");
	ASSERT_EQ(back.properties.size(), 1);
	EXPECT_EQ(back.properties[0].description, "How big.");
	ASSERT_EQ(back.constants.size(), 1);
	EXPECT_EQ(back.constants[0].description, "Quick.");
	EXPECT_EQ(back.constants[0].enumeration, "Mode");
}

TEST(MainDocTools, TextThatIsNoClassFileIsRefused) {
	DocData::ClassDoc doc;
	EXPECT_FALSE(MainDocTools::parse_class_xml("", doc));
	EXPECT_FALSE(MainDocTools::parse_class_xml("<other name=\"x\"></other>", doc));
	EXPECT_FALSE(MainDocTools::parse_class_xml("<class", doc));
	EXPECT_FALSE(MainDocTools::parse_class_xml("<class name=\"\"></class>", doc));
}

struct FitCase {
	Point2i position;
	Size2i size;
	bool changed;
	Point2i fitted_position;
	Size2i fitted_size;
};

TEST(MainWindowPlacement, EditorWindowIsKeptInsideItsScreen) {
	const Rect2i usable(0, 30, 1920, 1050);
	const Size2i min_size(400, 300);
	const FitCase cases[] = {
		// Fits: untouched.
		{ Point2i(100, 100), Size2i(800, 600), false, Point2i(100, 100), Size2i(800, 600) },
		// Past the right edge: moved left.
		{ Point2i(1500, 100), Size2i(800, 600), true, Point2i(1120, 100), Size2i(800, 600) },
		// Above the usable area: the part above is cut off.
		{ Point2i(100, 0), Size2i(800, 600), true, Point2i(100, 30), Size2i(800, 570) },
		// Larger than the screen: shrunk to it.
		{ Point2i(0, 30), Size2i(2500, 1200), true, Point2i(0, 30), Size2i(1920, 1050) },
	};
	for (const FitCase &c : cases) {
		Point2i position = c.position;
		Size2i size = c.size;
		EXPECT_EQ(main_fit_window_to_screen(usable, min_size, position, size), c.changed);
		EXPECT_EQ(position, c.fitted_position);
		EXPECT_EQ(size, c.fitted_size);
	}
	// Never below the minimum size.
	Point2i position(0, 0);
	Size2i size(300, 200);
	main_fit_window_to_screen(Rect2i(0, 0, 200, 100), Size2i(250, 150), position, size);
	EXPECT_EQ(size, Size2i(250, 150));
}
