#include "core/core_globals.h"
#include "core/string/print_string.h"
#include "core/math/vector2.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string u8(const String &p_s) {
	return std::string(p_s.utf8().get_data());
}

const std::string ESC = "\x1b";

struct Received {
	std::string text;
	bool error;
	bool rich;
};

struct Recorder {
	PrintHandlerList handler;
	std::vector<Received> received;
	bool reprint = false;

	static void callback(void *p_self, const String &p_string, bool p_error, bool p_rich) {
		Recorder *self = static_cast<Recorder *>(p_self);
		self->received.push_back({ u8(p_string), p_error, p_rich });
		if (self->reprint) {
			print_line("from handler");
		}
	}

	Recorder() {
		handler.printfunc = callback;
		handler.userdata = this;
		add_print_handler(&handler);
	}
	~Recorder() {
		remove_print_handler(&handler);
	}
};

struct PrintFlagsGuard {
	bool line = CoreGlobals::print_line_enabled;
	bool error = CoreGlobals::print_error_enabled;
	~PrintFlagsGuard() {
		CoreGlobals::print_line_enabled = line;
		CoreGlobals::print_error_enabled = error;
	}
};

} // namespace

TEST(PrintString, PrintLineJoinsValuesWithBlanks) {
	Recorder rec;
	testing::internal::CaptureStdout();
	print_line("text", 5);
	print_line();
	print_line(String("a"), 1.5, true, -3);
	const std::string out = testing::internal::GetCapturedStdout();
	EXPECT_EQ(out, "text 5\n\na 1.5 true -3\n");
	ASSERT_EQ(rec.received.size(), 3u);
	EXPECT_EQ(rec.received[0].text, "text 5");
	EXPECT_FALSE(rec.received[0].error);
	EXPECT_FALSE(rec.received[0].rich);
	EXPECT_EQ(rec.received[1].text, "");
}

TEST(PrintString, StringifyValues) {
	EXPECT_EQ(u8(stringify_values(Span<String>())), "");
	const String one[] = { "x" };
	EXPECT_EQ(u8(stringify_values(Span<String>(one, 1))), "x");
	const String three[] = { "a", "", "c" };
	EXPECT_EQ(u8(stringify_values(Span<String>(three, 3))), "a  c");
}

TEST(PrintString, PrintErrorGoesToStandardError) {
	Recorder rec;
	testing::internal::CaptureStdout();
	testing::internal::CaptureStderr();
	print_error("bad thing");
	const std::string out = testing::internal::GetCapturedStdout();
	const std::string err = testing::internal::GetCapturedStderr();
	EXPECT_EQ(out, "");
	EXPECT_EQ(err, "bad thing\n");
	ASSERT_EQ(rec.received.size(), 1u);
	EXPECT_TRUE(rec.received[0].error);
	EXPECT_FALSE(rec.received[0].rich);
}

TEST(PrintString, RawTextHasNoNewlineAndNoHandler) {
	Recorder rec;
	testing::internal::CaptureStdout();
	print_raw("raw");
	print_raw("text");
	const std::string out = testing::internal::GetCapturedStdout();
	EXPECT_EQ(out, "rawtext");
	EXPECT_TRUE(rec.received.empty());
}

TEST(PrintString, LineSwitchDropsPlainAndRichLines) {
	PrintFlagsGuard guard;
	Recorder rec;
	CoreGlobals::print_line_enabled = false;
	testing::internal::CaptureStdout();
	print_line("dropped");
	print_line_rich("[b]dropped[/b]");
	const std::string out = testing::internal::GetCapturedStdout();
	EXPECT_EQ(out, "");
	EXPECT_TRUE(rec.received.empty());
}

TEST(PrintString, ErrorSwitch) {
	PrintFlagsGuard guard;
	Recorder rec;
	CoreGlobals::print_error_enabled = false;
	testing::internal::CaptureStderr();
	print_error("dropped");
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
	EXPECT_TRUE(rec.received.empty());
}

TEST(PrintString, RichTagsToAnsi) {
	struct Case {
		const char *in;
		std::string out;
	} cases[] = {
		{ "[b]x[/b]", ESC + "[1mx" + ESC + "[22m" + ESC + "[0m" },
		{ "[i]x[/i][u]y[/u][s]z[/s]", ESC + "[3mx" + ESC + "[23m" + ESC + "[4my" + ESC + "[24m" + ESC + "[9mz" + ESC + "[29m" + ESC + "[0m" },
		{ "[code]c[/code]", ESC + "[2mc" + ESC + "[22m" + ESC + "[0m" },
		{ "[indent]x[/indent]", "    x" + ESC + "[0m" },
		{ "[center]x[/center][right]y[/right]", "\n\t\t\tx\n\t\t\t\t\t\ty" + ESC + "[0m" },
		{ "[url]x[/url]", "x" + ESC + "[0m" },
		{ "[url=http://a]x[/url]", "[url=http://a]x" + ESC + "[0m" },
		{ "[foo]text", "[foo]text" + ESC + "[0m" },
		{ "open [ never closed", "open [ never closed" + ESC + "[0m" },
		{ "[]", "[]" + ESC + "[0m" },
		{ "[[b]]", "[" + ESC + "[1m]" + ESC + "[0m" },
		{ "", ESC + "[0m" },
		{ "[B]x", "[B]x" + ESC + "[0m" },
		{ "[color=red]r[/color]", ESC + "[91mr" + ESC + "[39m" + ESC + "[0m" },
		{ "[color=lime]g", ESC + "[92mg" + ESC + "[0m" },
		{ "[bgcolor=pink]p[/bgcolor]", ESC + "[48;5;218mp" + ESC + "[49m" + ESC + "[0m" },
		{ "[fgcolor=gray]g[/fgcolor]", ESC + "[90;100mg" + ESC + "[39;49m" + ESC + "[0m" },
		{ "[fgcolor=orange]", ESC + "[38;5;208;48;5;208m" + ESC + "[0m" },
		{ "[color=#ff0000]x", ESC + "[38;2;255;0;0mx" + ESC + "[0m" },
		{ "[color=#0f08]x", ESC + "[38;2;0;255;0mx" + ESC + "[0m" },
		{ "[bgcolor=0000ff]x", ESC + "[48;2;0;0;255mx" + ESC + "[0m" },
		{ "[fgcolor=#102030]x", ESC + "[38;2;16;32;48;48;2;16;32;48mx" + ESC + "[0m" },
		{ "[color=nonsense]x", ESC + "[38;2;0;0;0mx" + ESC + "[0m" },
		// Names of the colour table, in any case and spacing, are colours too.
		{ "[color=Red]x", ESC + "[38;2;255;0;0mx" + ESC + "[0m" },
		{ "[color=aliceblue]x", ESC + "[38;2;240;248;255mx" + ESC + "[0m" },
		{ "[bgcolor=web gray]x", ESC + "[48;2;128;128;128mx" + ESC + "[0m" },
		{ "[fgcolor=DARK_GREEN]x", ESC + "[38;2;0;100;0;48;2;0;100;0mx" + ESC + "[0m" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(u8(__print_rich_to_ansi(c.in)), c.out) << c.in;
	}
}

TEST(PrintString, RichLinePrintsConvertedAndHandsTagsToHandlers) {
	Recorder rec;
	testing::internal::CaptureStdout();
	print_line_rich("[b]x[/b]");
	const std::string out = testing::internal::GetCapturedStdout();
	EXPECT_EQ(out, ESC + "[1mx" + ESC + "[22m" + ESC + "[0m\n");
	ASSERT_EQ(rec.received.size(), 1u);
	EXPECT_EQ(rec.received[0].text, "[b]x[/b]");
	EXPECT_TRUE(rec.received[0].rich);
	EXPECT_FALSE(rec.received[0].error);
}

TEST(PrintString, HandlersNewestFirst) {
	std::vector<int> order;
	struct H {
		PrintHandlerList handler;
		std::vector<int> *order;
		int id;
		static void cb(void *p_self, const String &, bool, bool) {
			H *self = static_cast<H *>(p_self);
			self->order->push_back(self->id);
		}
	};
	H a{ {}, &order, 1 };
	H b{ {}, &order, 2 };
	a.handler.printfunc = H::cb;
	a.handler.userdata = &a;
	b.handler.printfunc = H::cb;
	b.handler.userdata = &b;
	add_print_handler(&a.handler);
	add_print_handler(&b.handler);
	testing::internal::CaptureStdout();
	print_line("x");
	testing::internal::GetCapturedStdout();
	remove_print_handler(&a.handler);
	remove_print_handler(&b.handler);
	EXPECT_EQ(order, (std::vector<int>{ 2, 1 }));
}

TEST(PrintString, PrintFromHandlerUsesFallback) {
	Recorder rec;
	rec.reprint = true;
	testing::internal::CaptureStdout();
	print_line("outer");
	const std::string out = testing::internal::GetCapturedStdout();
	EXPECT_EQ(out, "outer\nWhile attempting to print a message, another message was printed:\nfrom handler\n");
	ASSERT_EQ(rec.received.size(), 1u);
	EXPECT_EQ(rec.received[0].text, "outer");
}

TEST(PrintString, RemovingUnknownHandlerReports) {
	PrintHandlerList stray;
	Recorder rec;
	ErrorCapture capture;
	remove_print_handler(&stray);
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Parameter \"l\" is null.");
	EXPECT_EQ(capture.last().function, "remove_print_handler");
	EXPECT_EQ(capture.last().file, "core/string/print_string.cpp");

	// The chain is intact: the registered handler still receives lines.
	testing::internal::CaptureStdout();
	print_line("still");
	testing::internal::GetCapturedStdout();
	ASSERT_EQ(rec.received.size(), 1u);
}

TEST(PrintString, VerboseOnlyInVerboseMode) {
	Recorder rec;
	testing::internal::CaptureStdout();
	print_verbose("quiet");
	testing::internal::GetCapturedStdout();
	EXPECT_FALSE(is_print_verbose_enabled());
	EXPECT_TRUE(rec.received.empty());
}

TEST(PrintString, StringifyVariants) {
	EXPECT_EQ(u8(stringify_variants(Span<Variant>())), "");
	const Variant one[] = { Variant(7) };
	EXPECT_EQ(u8(stringify_variants(Span<Variant>(one, 1))), "7");
	Array arr;
	arr.push_back(1);
	arr.push_back("b");
	const Variant several[] = { Variant("a"), Variant(), Variant(true), Variant(arr), Variant("") };
	EXPECT_EQ(u8(stringify_variants(Span<Variant>(several, 5))), "a <null> true [1, \"b\"] ");
}

TEST(PrintString, PrintLineTakesVariantsAndEngineTypes) {
	Recorder rec;
	Dictionary dict;
	dict["k"] = 2;
	testing::internal::CaptureStdout();
	print_line(Variant(3), Vector2(1, 2), dict, "sn", Variant());
	print_line_rich(Variant("[b]x[/b]"));
	const std::string out = testing::internal::GetCapturedStdout();
	ASSERT_EQ(rec.received.size(), 2u);
	EXPECT_EQ(rec.received[0].text, u8(String(Variant(3))) + " " + u8(String(Variant(Vector2(1, 2)))) + " " + u8(String(Variant(dict))) + " sn <null>");
	EXPECT_EQ(rec.received[0].text, "3 (1.0, 2.0) { \"k\": 2 } sn <null>");
	EXPECT_EQ(rec.received[1].text, "[b]x[/b]");
	EXPECT_TRUE(rec.received[1].rich);
	EXPECT_EQ(out.substr(0, out.find('\n')), rec.received[0].text);
}

// Every named colour in the three colour tags.
TEST(PrintString, RichColourTable) {
	struct Case {
		const char *name;
		const char *fg, *bg, *both;
	} cases[] = {
		{ "black", "[30m", "[40m", "[30;40m" },
		{ "red", "[91m", "[101m", "[91;101m" },
		{ "green", "[92m", "[102m", "[92;102m" },
		{ "lime", "[92m", "[102m", "[92;102m" },
		{ "yellow", "[93m", "[103m", "[93;103m" },
		{ "blue", "[94m", "[104m", "[94;104m" },
		{ "magenta", "[95m", "[105m", "[95;105m" },
		{ "pink", "[38;5;218m", "[48;5;218m", "[38;5;218;48;5;218m" },
		{ "purple", "[38;5;98m", "[48;5;98m", "[38;5;98;48;5;98m" },
		{ "cyan", "[96m", "[106m", "[96;106m" },
		{ "white", "[97m", "[107m", "[97;107m" },
		{ "orange", "[38;5;208m", "[48;5;208m", "[38;5;208;48;5;208m" },
		{ "gray", "[90m", "[100m", "[90;100m" },
	};
	for (const Case &c : cases) {
		const std::string name = c.name;
		EXPECT_EQ(u8(__print_rich_to_ansi(String(("[color=" + name + "]").c_str()))), ESC + c.fg + ESC + "[0m") << name;
		EXPECT_EQ(u8(__print_rich_to_ansi(String(("[bgcolor=" + name + "]").c_str()))), ESC + c.bg + ESC + "[0m") << name;
		EXPECT_EQ(u8(__print_rich_to_ansi(String(("[fgcolor=" + name + "]").c_str()))), ESC + c.both + ESC + "[0m") << name;
	}
}
