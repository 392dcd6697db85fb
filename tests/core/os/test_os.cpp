#include "core/os/os.h"

#include "core/config/engine.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"

#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/io/json.h"
#include "core/io/logger.h"
#include "core/os/midi_driver.h"
#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

static std::string u8(const String &p_s) {
	return std::string(p_s.utf8().get_data());
}

// Sets the start-up flags that the set-up sequence normally sets.
class OSTestAccess {
public:
	static void set_in_editor(OS *p_os, bool p_value) { p_os->_in_editor = p_value; }
	static void set_writing_movie(OS *p_os, bool p_value) { p_os->_writing_movie = p_value; }
	static void set_embedded(OS *p_os, bool p_value) { p_os->_embedded_in_editor = p_value; }
	static void set_verbose(OS *p_os, bool p_value) { p_os->_verbose_stdout = p_value; }
	static uint64_t dynamic_delay(bool p_low, int p_sleep, bool p_can_draw, int p_max_fps, bool p_editor) {
		return OS::_dynamic_frame_delay(p_low, p_sleep, p_can_draw, p_max_fps, p_editor);
	}
};

namespace {

// Restores an environment variable on scope exit.
struct EnvGuard {
	std::string name;
	bool had = false;
	std::string value;
	explicit EnvGuard(const char *p_name) :
			name(p_name) {
		const char *v = getenv(p_name);
		had = v != nullptr;
		if (had) {
			value = v;
		}
	}
	~EnvGuard() {
		if (had) {
			setenv(name.c_str(), value.c_str(), 1);
		} else {
			unsetenv(name.c_str());
		}
	}
};

} // namespace

TEST(OS, SingletonExists) {
	ASSERT_NE(OS::get_singleton(), nullptr);
	EXPECT_TRUE(OS::prefer_meta_over_ctrl());
}

TEST(OS, SafeDirNameWithoutPaths) {
	OS *os = OS::get_singleton();
	struct Case {
		const char *in;
		const char *out;
	} cases[] = {
		{ "  My: Game?  ", "My- Game-" },
		{ ".", "dot" },
		{ "..", "twodots" },
		{ "a/b\\c", "a-b-c" },
		{ "name...", "name" },
		{ "a*b\"c<d>e|f", "a-b-c-d-e-f" },
		{ "", "" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(u8(os->get_safe_dir_name(c.in)), c.out) << c.in;
	}
}

TEST(OS, SafeDirNameWithPaths) {
	OS *os = OS::get_singleton();
	struct Case {
		const char *in;
		const char *out;
	} cases[] = {
		{ "a\\b//c/../d", "a/b/c/-/d" },
		{ ".", "" },
		{ " x/y: ", "x/y-" },
		{ "dir.", "dir" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(u8(os->get_safe_dir_name(c.in, true)), c.out) << c.in;
	}
}

TEST(OS, HasFeature) {
	OS *os = OS::get_singleton();
	struct Case {
		const char *feature;
		bool expected;
	} cases[] = {
		{ "linux", true }, // The identifier.
		{ "debug", true },
		{ "editor", true },
		{ "single", true },
		{ "64", true },
		{ "arm64", true },
		{ "threads", true },
		{ "nothreads", false },
		{ "release", false },
		{ "template", false },
		{ "double", false },
		{ "x86_64", false },
		{ "Debug", false },
		{ "pc", true },
		{ "movie", false },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(os->has_feature(c.feature), c.expected) << c.feature;
	}

	OSTestAccess::set_in_editor(os, true);
	EXPECT_TRUE(os->has_feature("editor_hint"));
	EXPECT_FALSE(os->has_feature("editor_runtime"));
	OSTestAccess::set_in_editor(os, false);
	EXPECT_FALSE(os->has_feature("editor_hint"));
	EXPECT_TRUE(os->has_feature("editor_runtime"));

	OSTestAccess::set_writing_movie(os, true);
	OSTestAccess::set_embedded(os, true);
	EXPECT_TRUE(os->has_feature("movie"));
	EXPECT_TRUE(os->has_feature("embedded_in_editor"));
	OSTestAccess::set_writing_movie(os, false);
	OSTestAccess::set_embedded(os, false);
}

static bool server_features(const String &p_feature) {
	return p_feature == "gpu_thing" || p_feature == "nothreads";
}

TEST(OS, ServerFeatureCallback) {
	OS *os = OS::get_singleton();
	EXPECT_FALSE(os->has_feature("gpu_thing"));
	os->set_has_server_feature_callback(server_features);
	EXPECT_TRUE(os->has_feature("gpu_thing"));
	EXPECT_FALSE(os->has_feature("nothreads"));
	os->set_has_server_feature_callback(nullptr);
}

TEST(OS, DynamicFrameDelay) {
	struct Case {
		bool low;
		int sleep;
		bool can_draw;
		int max_fps;
		bool editor;
		uint64_t expected;
	} cases[] = {
		{ false, 10000, true, 60, false, 16666 },
		{ true, 10000, true, 60, false, 16666 },
		{ true, 10000, true, 200, false, 10000 },
		{ true, 10000, true, 60, true, 10000 },
		{ false, 10000, true, 60, true, 0 },
		{ false, 10000, false, 0, false, 10000 },
		{ false, 10000, true, 0, false, 0 },
		{ false, 10000, true, -5, false, 0 },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(OSTestAccess::dynamic_delay(c.low, c.sleep, c.can_draw, c.max_fps, c.editor), c.expected);
	}
}

TEST(OS, FrameDelayWithoutEngineLimits) {
	OS *os = OS::get_singleton();
	EXPECT_EQ(os->get_frame_delay(true), 0u);
	EXPECT_EQ(os->get_frame_delay(false), (uint64_t)os->get_low_processor_usage_mode_sleep_usec());
	// No delay at all: returns at once.
	const uint64_t before = os->get_ticks_usec();
	os->add_frame_delay(true, false);
	EXPECT_LT(os->get_ticks_usec() - before, 5000u);
}

TEST(OS, FrameDelayReadsTheEngine) {
	Engine engine;
	ASSERT_EQ(Engine::get_singleton(), &engine);
	OS *os = OS::get_singleton();
	engine.set_frame_delay(3);
	EXPECT_EQ(os->get_frame_delay(true), 3000u);
	engine.set_max_fps(100);
	EXPECT_EQ(os->get_frame_delay(true), 3000u + 10000u);
	// The editor ignores the frame-rate cap.
	engine.set_editor_hint(true);
	EXPECT_EQ(os->get_frame_delay(true), 3000u);
	engine.set_editor_hint(false);
	engine.set_frame_delay(0);
	engine.set_max_fps(-30);
	EXPECT_EQ(engine.get_max_fps(), 0);
	EXPECT_EQ(os->get_frame_delay(true), 0u);
}

TEST(OS, NoLockFileInRecoveryMode) {
	EnvGuard guard("XDG_DATA_HOME");
	const std::string root = "/tmp/vorel_test_recovery_" + std::to_string(getpid());
	setenv("XDG_DATA_HOME", root.c_str(), 1);
	OS *os = OS::get_singleton();
	os->ensure_user_data_dir();
	const String lock = os->get_user_data_dir().path_join(".recovery_mode_lock");
	{
		Engine engine;
		engine.set_recovery_mode_hint(true);
		os->create_lock_file();
		EXPECT_FALSE(FileAccess::exists(lock));
	}
	os->create_lock_file();
	EXPECT_TRUE(FileAccess::exists(lock));
	os->remove_lock_file();
	const std::string cmd = "rm -rf '" + root + "'";
	(void)system(cmd.c_str());
}

TEST(OS, BootScreenRect) {
	OS *os = OS::get_singleton();
	float r[4];
	os->calculate_boot_screen_rect(1920, 1080, 200, 200, r);
	EXPECT_FLOAT_EQ(r[0], 420);
	EXPECT_FLOAT_EQ(r[1], 0);
	EXPECT_FLOAT_EQ(r[2], 1080);
	EXPECT_FLOAT_EQ(r[3], 1080);
	os->calculate_boot_screen_rect(1080, 1920, 200, 100, r);
	EXPECT_FLOAT_EQ(r[0], 0);
	EXPECT_FLOAT_EQ(r[1], 690);
	EXPECT_FLOAT_EQ(r[2], 1080);
	EXPECT_FLOAT_EQ(r[3], 540);
}

TEST(OS, LocaleLanguage) {
	EnvGuard guard("LANG");
	OS *os = OS::get_singleton();
	struct Case {
		const char *lang;
		const char *locale;
		const char *language;
	} cases[] = {
		{ "en_US.UTF-8", "en_US", "en" },
		{ "fil_PH", "fil_PH", "fil" },
		{ "de_DE.UTF-8", "de_DE", "de" },
		{ "C", "C", "C" },
	};
	for (const Case &c : cases) {
		setenv("LANG", c.lang, 1);
		EXPECT_EQ(u8(os->get_locale()), c.locale);
		EXPECT_EQ(u8(os->get_locale_language()), c.language);
	}
	unsetenv("LANG");
	EXPECT_EQ(u8(os->get_locale()), "en");
}

TEST(OS, UserDataDirOfUnnamedProject) {
	EnvGuard guard("XDG_DATA_HOME");
	setenv("XDG_DATA_HOME", "/tmp/vorel_xdg_data", 1);
	OS *os = OS::get_singleton();
	EXPECT_EQ(u8(os->get_vorel_dir_name()), "quib");
	EXPECT_EQ(u8(os->get_user_data_dir()), "/tmp/vorel_xdg_data/quib/app_userdata/[unnamed project]");
}

TEST(OS, MidiWithoutDriver) {
	OS *os = OS::get_singleton();
	{
		// Leaves no driver behind, whichever the platform made.
		struct GoneDriver : public MIDIDriver {
			Error open() override { return OK; }
			void close() override {}
		} gone;
	}
	ErrorCapture capture;
	EXPECT_TRUE(os->get_connected_midi_inputs().is_empty());
	os->open_midi_inputs();
	os->close_midi_inputs();
	ASSERT_EQ(capture.count(), 3u);
	EXPECT_EQ(capture.errors[0].error, "Method/function failed. Returning: list");
	EXPECT_EQ(capture.errors[0].message, "MIDI input isn't supported on Linux.");
	EXPECT_EQ(capture.errors[1].error, "MIDI input isn't supported on Linux.");
	EXPECT_EQ(capture.errors[2].error, "MIDI input isn't supported on Linux.");
}

TEST(OS, Benchmarks) {
	OS *os = OS::get_singleton();
	ErrorCapture capture;
	os->benchmark_begin_measure("TestCtx", "first");
	os->benchmark_begin_measure("TestCtx", "first");
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Condition \"benchmark_marks_from.has(mark_key)\" is true.");
	EXPECT_EQ(capture.last().message, "Benchmark key 'TestCtx:first' already exists.");

	os->benchmark_end_measure("TestCtx", "first");
	os->benchmark_end_measure("TestCtx", "missing");
	ASSERT_EQ(capture.count(), 2u);
	EXPECT_EQ(capture.last().error, "Condition \"!benchmark_marks_from.has(mark_key)\" is true.");
	EXPECT_EQ(capture.last().message, "Benchmark key 'TestCtx:missing' doesn't exist.");

	// Ended pairs cannot start again.
	os->benchmark_begin_measure("TestCtx", "first");
	EXPECT_EQ(capture.count(), 3u);

	os->benchmark_begin_measure("Startup", "core");
	os->benchmark_end_measure("Startup", "core");

	// Nothing is printed unless benchmarking is on.
	testing::internal::CaptureStdout();
	os->benchmark_dump();
	EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

	os->set_use_benchmark(true);
	testing::internal::CaptureStdout();
	os->benchmark_dump();
	const std::string out = testing::internal::GetCapturedStdout();
	os->set_use_benchmark(false);

	// "Startup" comes first although it was measured later.
	const size_t header = out.find("BENCHMARK:\n");
	const size_t startup = out.find("\t[Startup]\n\t\t- core: ");
	const size_t ctx = out.find("\t[TestCtx]\n\t\t- first: ");
	ASSERT_EQ(header, 0u) << out;
	ASSERT_NE(startup, std::string::npos) << out;
	ASSERT_NE(ctx, std::string::npos) << out;
	EXPECT_LT(startup, ctx);
	EXPECT_NE(out.find(" msec.\n\n"), std::string::npos);
}

TEST(OS, BenchmarkFileIsJSON) {
	OS *os = OS::get_singleton();
	// The cache folder need not exist yet on a fresh machine.
	ASSERT_EQ(DirAccess::make_dir_recursive_absolute(os->get_cache_path()), OK);
	const String path = os->get_cache_path().path_join("vorel_benchmark_test.json");
	os->benchmark_begin_measure("FileCtx", "step");
	os->benchmark_end_measure("FileCtx", "step");
	os->set_use_benchmark(true);
	os->set_benchmark_file(path);
	os->benchmark_dump();
	os->set_benchmark_file(String());
	os->set_use_benchmark(false);

	const String text = FileAccess::get_file_as_string(path);
	DirAccess::remove_absolute(path);
	const Variant parsed = JSON::parse_string(text);
	ASSERT_EQ(parsed.get_type(), Variant::DICTIONARY) << text.utf8().get_data();
	const Dictionary marks = parsed;
	ASSERT_TRUE(marks.has("[FileCtx] step")) << text.utf8().get_data();
	EXPECT_GE(double(marks["[FileCtx] step"]), 0.0);
	EXPECT_TRUE(text.contains("\n\t\""));
}

TEST(OS, PrintingSwitches) {
	OS *os = OS::get_singleton();
	testing::internal::CaptureStdout();
	testing::internal::CaptureStderr();
	os->set_stdout_enabled(false);
	os->print("hidden %d\n", 1);
	os->set_stdout_enabled(true);
	os->print("shown %d\n", 2);
	os->set_stderr_enabled(false);
	os->printerr("hidden\n");
	os->print_error("f", "a.cpp", 1, "code", "", false, 0, Vector<Ref<ScriptBacktrace>>());
	os->set_stderr_enabled(true);
	os->printerr("err %s\n", "shown");
	const std::string out = testing::internal::GetCapturedStdout();
	const std::string err = testing::internal::GetCapturedStderr();
	EXPECT_EQ(out, "shown 2\n");
	EXPECT_EQ(err, "err shown\n");
}

TEST(OS, PlainDefaults) {
	OS *os = OS::get_singleton();
	// The base answers; platforms may know better.
	EXPECT_EQ(u8(os->OS::get_model_name()), "GenericDevice");
	EXPECT_EQ(u8(os->get_identifier()), "linux");
	EXPECT_EQ(os->OS::get_preferred_texture_format(), 1);
	EXPECT_GE(os->get_processor_count(), 1);
	EXPECT_EQ(os->get_default_thread_pool_size(), os->get_processor_count());
	// Milliseconds are the microsecond clock divided down; read between two
	// microsecond samples since the clock moves.
	const uint64_t usec_before = os->get_ticks_usec();
	const uint64_t msec = os->get_ticks_msec();
	const uint64_t usec_after = os->get_ticks_usec();
	EXPECT_LE(usec_before / 1000, msec);
	EXPECT_LE(msec, usec_after / 1000);
	os->set_exit_code(3);
	EXPECT_EQ(os->get_exit_code(), 3);
	os->set_exit_code(0);
	Vector<String> args;
	args.push_back("--x");
	os->set_restart_on_exit(true, args);
	EXPECT_TRUE(os->is_restart_on_exit_set());
	EXPECT_EQ(os->get_restart_on_exit_arguments().size(), 1);
	os->set_restart_on_exit(false, Vector<String>());
}

namespace {

class FakeMIDIDriver : public MIDIDriver {
public:
	int opened = 0;
	int closed = 0;
	virtual Error open() override {
		opened++;
		connected_input_names.push_back("Keys");
		connected_input_names.push_back("Pads");
		return OK;
	}
	virtual void close() override {
		closed++;
		connected_input_names.clear();
	}
};

} // namespace

TEST(OS, MidiWithDriver) {
	OS *os = OS::get_singleton();
	ErrorCapture capture;
	{
		FakeMIDIDriver driver;
		EXPECT_EQ(MIDIDriver::get_singleton(), &driver);
		os->open_midi_inputs();
		const Vector<String> inputs = os->get_connected_midi_inputs();
		ASSERT_EQ(inputs.size(), 2);
		EXPECT_EQ(u8(inputs[0]), "Keys");
		EXPECT_EQ(u8(inputs[1]), "Pads");
		os->close_midi_inputs();
		EXPECT_EQ(driver.opened, 1);
		EXPECT_EQ(driver.closed, 1);
		EXPECT_TRUE(os->get_connected_midi_inputs().is_empty());
	}
	EXPECT_TRUE(capture.empty());
	// A destroyed driver is no longer the singleton.
	EXPECT_EQ(MIDIDriver::get_singleton(), nullptr);
}

TEST(OS, UserDataFolderAndLockFile) {
	EnvGuard guard("XDG_DATA_HOME");
	const std::string root = "/tmp/vorel_test_userdata_" + std::to_string(getpid());
	setenv("XDG_DATA_HOME", root.c_str(), 1);
	OS *os = OS::get_singleton();
	const String data_dir = os->get_user_data_dir();
	EXPECT_FALSE(DirAccess::dir_exists_absolute(data_dir));
	os->ensure_user_data_dir();
	EXPECT_TRUE(DirAccess::dir_exists_absolute(data_dir));
	// A second call finds the folder and does nothing.
	os->ensure_user_data_dir();

	const String lock = data_dir.path_join(".recovery_mode_lock");
	os->create_lock_file();
	EXPECT_TRUE(FileAccess::exists(lock));
	Ref<FileAccess> f = FileAccess::open(lock, FileAccess::READ);
	ASSERT_TRUE(f.is_valid());
	EXPECT_EQ(f->get_length(), 0u);
	f.unref();
	os->remove_lock_file();
	EXPECT_FALSE(FileAccess::exists(lock));

	// user:// paths resolve into the same folder.
	{
		Ref<FileAccess> g = FileAccess::open("user://note.txt", FileAccess::WRITE);
		ASSERT_TRUE(g.is_valid());
		g->store_string("hi");
	}
	EXPECT_EQ(u8(FileAccess::get_file_as_string(data_dir.path_join("note.txt"))), "hi");
	Ref<DirAccess> da = DirAccess::open("user://");
	ASSERT_TRUE(da.is_valid());
	EXPECT_EQ(u8(da->get_current_dir()), "user://");
	EXPECT_TRUE(da->file_exists("note.txt"));

	const std::string cmd = "rm -rf '" + root + "'";
	(void)system(cmd.c_str());
}

TEST(OS, ShowInFileManagerOfMissingToolFails) {
	// Without a desktop, opening fails cleanly.
	EnvGuard guard("PATH");
	setenv("PATH", "/nonexistent", 1);
	testing::internal::CaptureStderr();
	EXPECT_NE(OS::get_singleton()->shell_show_in_file_manager("file:///tmp"), OK);
	testing::internal::GetCapturedStderr();
}

TEST(OS, BaseMemoryInfoAndPipes) {
	OS *os = OS::get_singleton();
	const Dictionary info = os->OS::get_memory_info();
	const Array keys = info.keys();
	ASSERT_EQ(keys.size(), 4);
	const char *names[] = { "physical", "free", "available", "stack" };
	for (int i = 0; i < 4; i++) {
		EXPECT_EQ(String(keys[i]), String(names[i]));
		EXPECT_EQ((int64_t)info[keys[i]], -1);
	}
	EXPECT_TRUE(os->OS::execute_with_pipe("/bin/true", Vector<String>()).is_empty());
}
