#include "core/core_globals.h"
#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/io/logger.h"
#include "core/object/script_backtrace.h"
#include "core/os/os.h"
#include "tests/core/io/io_test_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string u8(const String &p_s) {
	return std::string(p_s.utf8().get_data());
}

// Records what it is given, tagged with its name.
class RecordingLogger : public Logger {
public:
	std::string name;
	std::vector<std::string> *journal = nullptr;
	int *destroyed = nullptr;

	virtual void logv(const char *p_format, va_list p_list, bool p_err) override {
		if (!journal) {
			return;
		}
		char buf[1024];
		vsnprintf(buf, sizeof(buf), p_format, p_list);
		journal->push_back(name + (p_err ? " err: " : " out: ") + buf);
	}
	virtual ~RecordingLogger() {
		if (destroyed) {
			journal->push_back(name + " destroyed");
			(*destroyed)++;
		}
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

Ref<ScriptBacktrace> make_backtrace(bool p_empty) {
	Ref<ScriptBacktrace> bt;
	bt.instantiate();
	bt->set_language_name("VLScript");
	if (!p_empty) {
		bt->add_frame("_ready", "res://main.vl", 12);
		bt->add_frame("helper", "", 0);
	}
	return bt;
}

} // namespace

TEST(Logger, ErrorTypeStringsAndIndents) {
	struct Case {
		int type;
		const char *text;
		const char *indent;
	} cases[] = {
		{ 0, "ERROR", "   " },
		{ 1, "WARNING", "     " },
		{ 2, "SCRIPT ERROR", "          " },
		{ 3, "SHADER ERROR", "          " },
		{ 7, "UNKNOWN ERROR", "           " },
	};
	for (const Case &c : cases) {
		EXPECT_STREQ(Logger::error_type_string((Logger::ErrorType)c.type), c.text);
		EXPECT_STREQ(Logger::error_type_indent((Logger::ErrorType)c.type), c.indent);
		// The indent puts "at: " under the message: label, ": ", less four.
		EXPECT_EQ(strlen(c.indent), strlen(c.text) + 2 - 4);
	}
}

TEST(Logger, StdLoggerErrorLayout) {
	StdLogger logger;
	testing::internal::CaptureStderr();
	logger.log_error("f", "a.cpp", 3, "Condition \"x\" is true.", "");
	logger.log_error("g", "b.cpp", 4, "code", "Something went wrong.", false, Logger::ERR_WARNING);
	logger.log_error("h", "c.cpp", 5, "code", nullptr, false, Logger::ERR_SHADER);
	const std::string err = testing::internal::GetCapturedStderr();
	EXPECT_EQ(err,
			"ERROR: Condition \"x\" is true.\n"
			"   at: f (a.cpp:3)\n"
			"WARNING: Something went wrong.\n"
			"   at: g (b.cpp:4)\n"
			"SHADER ERROR: code\n"
			"   at: h (c.cpp:5)\n");
}

TEST(Logger, BaseLayoutPrintsNonEmptyBacktraces) {
	StdLogger logger;
	Vector<Ref<ScriptBacktrace>> backtraces;
	backtraces.push_back(make_backtrace(true));
	backtraces.push_back(make_backtrace(false));
	backtraces.push_back(Ref<ScriptBacktrace>());
	testing::internal::CaptureStderr();
	logger.log_error("f", "a.cpp", 3, "code", "msg", false, Logger::ERR_SCRIPT, backtraces);
	const std::string err = testing::internal::GetCapturedStderr();
	EXPECT_EQ(err,
			"SCRIPT ERROR: msg\n"
			"   at: f (a.cpp:3)\n"
			"   VLScript backtrace (most recent call first):\n"
			"       [0] _ready (res://main.vl:12)\n"
			"       [1] helper\n");
}

TEST(Logger, StdLoggerStreams) {
	StdLogger logger;
	testing::internal::CaptureStdout();
	testing::internal::CaptureStderr();
	logger.logf("plain %d\n", 1);
	logger.logf_error("error %s\n", "two");
	const std::string out = testing::internal::GetCapturedStdout();
	const std::string err = testing::internal::GetCapturedStderr();
	EXPECT_EQ(out, "plain 1\n");
	EXPECT_EQ(err, "error two\n");
}

TEST(Logger, PrintSwitches) {
	PrintFlagsGuard guard;
	StdLogger logger;

	CoreGlobals::print_error_enabled = false;
	testing::internal::CaptureStderr();
	logger.log_error("f", "a.cpp", 3, "code", "");
	logger.logf_error("x\n");
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

	CoreGlobals::print_error_enabled = true;
	CoreGlobals::print_line_enabled = false;
	testing::internal::CaptureStdout();
	testing::internal::CaptureStderr();
	logger.logf("dropped\n");
	logger.log_error("f", "a.cpp", 3, "code", "");
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
	EXPECT_EQ(testing::internal::GetCapturedStderr(), "ERROR: code\n   at: f (a.cpp:3)\n");
}

TEST(Logger, CompositeForwardsInOrderAndOwnsItsLoggers) {
	std::vector<std::string> journal;
	int destroyed = 0;
	{
		RecordingLogger *a = memnew(RecordingLogger);
		a->name = "a";
		a->journal = &journal;
		a->destroyed = &destroyed;
		RecordingLogger *b = memnew(RecordingLogger);
		b->name = "b";
		b->journal = &journal;
		b->destroyed = &destroyed;
		Vector<Logger *> loggers;
		loggers.push_back(a);
		CompositeLogger composite(loggers);
		composite.add_logger(b);

		composite.logf("n=%d\n", 5);
		composite.log_error("f", "x.cpp", 9, "code", "why", false, Logger::ERR_WARNING);
	}
	const std::vector<std::string> expected = {
		"a out: n=5\n",
		"b out: n=5\n",
		"a err: WARNING: why\n",
		"a err:    at: f (x.cpp:9)\n",
		"b err: WARNING: why\n",
		"b err:    at: f (x.cpp:9)\n",
		"a destroyed",
		"b destroyed",
	};
	EXPECT_EQ(journal, expected);
	EXPECT_EQ(destroyed, 2);
}

TEST(Logger, CompositeHonoursPrintSwitches) {
	PrintFlagsGuard guard;
	std::vector<std::string> journal;
	RecordingLogger *a = memnew(RecordingLogger);
	a->name = "a";
	a->journal = &journal;
	Vector<Logger *> loggers;
	loggers.push_back(a);
	CompositeLogger composite(loggers);

	CoreGlobals::print_line_enabled = false;
	composite.logf("x\n");
	CoreGlobals::print_error_enabled = false;
	composite.log_error("f", "x.cpp", 9, "code", "");
	EXPECT_TRUE(journal.empty());
}

TEST(Logger, StripEscapeSequences) {
	const String esc = String::chr(0x1B);
	struct Case {
		String in;
		String out;
	} cases[] = {
		{ esc + "[1;31mERROR" + esc + "[0m", "ERROR" },
		{ "plain", "plain" },
		{ esc + "[38;2;255;0;0mred", "red" },
		{ esc + "[mx", "x" }, // No digits, then the letter.
		{ esc + "[12", esc + "[12" },
		{ esc + "x", esc + "x" },
		{ "a" + esc + "[2Jb" + esc + "[Kc", "abc" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(RotatedFileLogger::strip_escape_sequences(c.in), c.out) << u8(c.in);
	}
}

TEST(Logger, BackupNamePattern) {
	struct Case {
		const char *name;
		const char *prefix;
		const char *ext;
		bool expected;
	} cases[] = {
		{ "vorel2025-01-31T14.05.09.log", "vorel", "log", true },
		{ "vorel12025-01-31T14.05.09.log", "vorel", "log", true }, // Five-digit year.
		{ "vorel2025-01-31T14.05.09.txt", "vorel", "log", false },
		{ "vorel.log", "vorel", "log", false },
		{ "vorel_old.log", "vorel", "log", false },
		{ "vorelish2025-01-31T14.05.09.log", "vorel", "log", false },
		{ "vorel2025-01-31 14.05.09.log", "vorel", "log", false },
		{ "vorel2025-01-31T14:05:09.log", "vorel", "log", false },
		{ "vorel2025-01-31T14.05.09", "vorel", "", true },
		{ "vorel2025-01-31T14.05.09.log", "vorel", "", false },
		{ "vorel2025-01-31T14.05.09.bak", "vorel", "", false },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(RotatedFileLogger::is_backup_name(c.name, c.prefix, c.ext), c.expected) << c.name;
	}
}

class RotatedFileLoggerTest : public io_test::ScratchTest {
protected:
	void write_file(const String &p_name, const String &p_text) {
		Ref<FileAccess> f = FileAccess::open(dir.path_join(p_name), FileAccess::WRITE);
		ASSERT_TRUE(f.is_valid());
		f->store_string(p_text);
	}

	String read_file(const String &p_name) {
		return FileAccess::get_file_as_string(dir.path_join(p_name));
	}

	std::vector<std::string> list_files() {
		std::vector<std::string> names;
		Ref<DirAccess> da = DirAccess::open(dir);
		da->list_dir_begin();
		for (String n = da->get_next(); !n.is_empty(); n = da->get_next()) {
			if (!da->current_is_dir()) {
				names.push_back(u8(n));
			}
		}
		std::sort(names.begin(), names.end());
		return names;
	}
};

TEST_F(RotatedFileLoggerTest, CreatesMissingFolderAndWritesStripped) {
	const String base = dir.path_join("sub/deeper/vorel.log");
	{
		RotatedFileLogger logger(base, 5);
		const String esc = String::chr(0x1B);
		logger.logf("%s\n", (esc + "[1;31mERROR" + esc + "[0m: boom").utf8().get_data());
		logger.log_error("f", "a.cpp", 3, "code", "");
	}
	EXPECT_EQ(u8(FileAccess::get_file_as_string(base)), "ERROR: boom\nERROR: code\n   at: f (a.cpp:3)\n");
}

TEST_F(RotatedFileLoggerTest, KeepsMaximumAndNeverTouchesOtherFiles) {
	write_file("vorel.log", "previous run");
	write_file("vorel2020-01-01T00.00.00.log", "1");
	write_file("vorel2020-01-02T00.00.00.log", "2");
	write_file("vorel2020-01-03T00.00.00.log", "3");
	write_file("vorel2020-01-04T00.00.00.log", "4");
	// Files sharing the prefix that are not backups.
	write_file("vorel_notes.log", "keep");
	write_file("vorel.log.old", "keep");
	write_file("vorel2019-01-01T00.00.00.txt", "keep");
	write_file("vorelsettings.log", "keep");
	write_file("vorel-2019.log", "keep");

	{
		RotatedFileLogger logger(dir.path_join("vorel.log"), 3);
		logger.logf("new run\n");
	}

	const std::vector<std::string> files = list_files();
	// Two backups stay: the fourth old one and the copy just made.
	std::vector<std::string> backups;
	for (const std::string &f : files) {
		if (RotatedFileLogger::is_backup_name(f.c_str(), "vorel", "log")) {
			backups.push_back(f);
		}
	}
	ASSERT_EQ(backups.size(), 2u);
	EXPECT_EQ(backups[0], "vorel2020-01-04T00.00.00.log");
	EXPECT_EQ(u8(read_file(backups[1].c_str())), "previous run");
	EXPECT_EQ(u8(read_file("vorel.log")), "new run\n");
	for (const char *other : { "vorel_notes.log", "vorel.log.old", "vorel2019-01-01T00.00.00.txt", "vorelsettings.log", "vorel-2019.log" }) {
		EXPECT_TRUE(std::find(files.begin(), files.end(), other) != files.end()) << other;
	}
}

TEST_F(RotatedFileLoggerTest, MaximumOfOneOrLessOverwrites) {
	for (int max : { 1, 0, -4 }) {
		write_file("vorel.log", "previous run");
		{
			RotatedFileLogger logger(dir.path_join("vorel.log"), max);
			logger.logf("run %d\n", max);
		}
		const std::vector<std::string> files = list_files();
		EXPECT_EQ(files, std::vector<std::string>{ "vorel.log" }) << max;
		EXPECT_EQ(u8(read_file("vorel.log")), "run " + std::to_string(max) + "\n");
	}
}

TEST_F(RotatedFileLoggerTest, BasePathWithoutExtension) {
	write_file("vorel", "previous run");
	write_file("vorel2020-01-01T00.00.00", "1");
	write_file("vorel2020-01-02T00.00.00", "2");
	write_file("vorel2020-01-03T00.00.00.log", "keep");
	{
		RotatedFileLogger logger(dir.path_join("vorel"), 2);
	}
	const std::vector<std::string> files = list_files();
	std::vector<std::string> backups;
	for (const std::string &f : files) {
		if (RotatedFileLogger::is_backup_name(f.c_str(), "vorel", "")) {
			backups.push_back(f);
		}
	}
	ASSERT_EQ(backups.size(), 1u);
	EXPECT_EQ(u8(read_file(backups[0].c_str())), "previous run");
	EXPECT_TRUE(std::find(files.begin(), files.end(), "vorel2020-01-03T00.00.00.log") != files.end());
}

TEST_F(RotatedFileLoggerTest, LongMessagesAreWrittenWhole) {
	const String base = dir.path_join("vorel.log");
	std::string expected;
	{
		RotatedFileLogger logger(base, 5);
		for (int len : { 511, 512, 513, 5000 }) {
			const std::string text(len - 1, 'x');
			logger.logf("%s\n", text.c_str());
			expected += text + "\n";
		}
	}
	EXPECT_EQ(u8(FileAccess::get_file_as_string(base)), expected);
}

TEST_F(RotatedFileLoggerTest, UnopenableFileDropsMessages) {
	// The base path is a folder: the file cannot be opened, the logger stays silent.
	Ref<DirAccess> da = DirAccess::create(DirAccess::ACCESS_FILESYSTEM);
	ASSERT_EQ(da->make_dir_recursive(dir.path_join("taken.log")), OK);
	{
		RotatedFileLogger logger(dir.path_join("taken.log"), 2);
		logger.logf("nowhere\n");
		logger.log_error("f", "a.cpp", 1, "code", "");
	}
	// Nothing was written anywhere: no file beside the folder, none in it.
	EXPECT_TRUE(list_files().empty());
	EXPECT_TRUE(da->dir_exists(dir.path_join("taken.log")));
	Ref<DirAccess> inside = DirAccess::open(dir.path_join("taken.log"));
	ASSERT_TRUE(inside.is_valid());
	inside->list_dir_begin();
	std::vector<std::string> entries;
	for (String n = inside->get_next(); !n.is_empty(); n = inside->get_next()) {
		if (n != "." && n != "..") {
			entries.push_back(u8(n));
		}
	}
	EXPECT_TRUE(entries.empty());
}

TEST_F(RotatedFileLoggerTest, FlushesErrorsAlwaysAndMessagesWhenAsked) {
	const String base = dir.path_join("vorel.log");
	RotatedFileLogger logger(base, 5);
	Logger::set_flush_stdout_on_print(false);
	logger.logf("buffered\n");
	const std::string before = u8(FileAccess::get_file_as_string(base));
	logger.logf_error("error\n");
	const std::string after_error = u8(FileAccess::get_file_as_string(base));
	Logger::set_flush_stdout_on_print(true);
	logger.logf("flushed\n");
	const std::string after_flush = u8(FileAccess::get_file_as_string(base));
	EXPECT_EQ(before, "");
	EXPECT_EQ(after_error, "buffered\nerror\n");
	EXPECT_EQ(after_flush, "buffered\nerror\nflushed\n");
}

TEST_F(RotatedFileLoggerTest, UserDataPath) {
	const char *old = getenv("XDG_DATA_HOME");
	const std::string saved = old ? old : "";
	setenv("XDG_DATA_HOME", u8(dir).c_str(), 1);
	OS::get_singleton()->ensure_user_data_dir();
	{
		RotatedFileLogger logger("user://logs/vorel.log", 2);
		logger.logf("hello\n");
	}
	const String real = OS::get_singleton()->get_user_data_dir().path_join("logs/vorel.log");
	EXPECT_EQ(u8(FileAccess::get_file_as_string(real)), "hello\n");
	if (old) {
		setenv("XDG_DATA_HOME", saved.c_str(), 1);
	} else {
		unsetenv("XDG_DATA_HOME");
	}
}

TEST(Logger, OSAddLoggerJoinsTheComposite) {
	std::vector<std::string> journal;
	RecordingLogger *extra = memnew(RecordingLogger);
	extra->name = "extra";
	extra->journal = &journal;
	OS::get_singleton()->add_logger(extra);
	testing::internal::CaptureStdout();
	OS::get_singleton()->print("via os %d\n", 7);
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "via os 7\n");
	ASSERT_EQ(journal.size(), 1u);
	EXPECT_EQ(journal[0], "extra out: via os 7\n");
	// The composite owns it now; stop recording before the journal goes.
	extra->journal = nullptr;
}
