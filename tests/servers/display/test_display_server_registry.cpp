#include "servers/display/display_server.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>

// The registry and the probe caches are process-wide and never shrink, so
// the tests that change them run in a child process.

namespace {

DisplayServer *fake_create(const String &, DisplayServer::WindowMode, DisplayServer::VSyncMode, uint32_t, const Vector2i *, const Vector2i &, int, DisplayServer::Context, int64_t, Error &r_error) {
	r_error = ERR_CANT_CREATE;
	return nullptr;
}

Vector<String> fake_drivers() {
	Vector<String> drivers;
	drivers.push_back("fake");
	return drivers;
}

bool name_is(int p_index, const char *p_name) {
	const char *name = DisplayServer::get_create_function_name(p_index);
	return name && strcmp(name, p_name) == 0;
}

int probe_calls = 0;
DisplayServer::ProbeResult probe_result = DisplayServer::PROBE_CONTEXT_FAILED;
DisplayServer::ProbeResult counting_probe() {
	probe_calls++;
	return probe_result;
}

#define CHILD_CHECK(m_cond) \
	if (!(m_cond)) {        \
		_exit(__LINE__);    \
	}

} // namespace

TEST(DisplayServerRegistry, HeadlessIsTheOnlyInitialEntry) {
	// Nothing in the test program registers a back end.
	ASSERT_EQ(DisplayServer::get_create_function_count(), 1);
	EXPECT_TRUE(name_is(0, "headless"));
	const Vector<String> drivers = DisplayServer::get_create_function_rendering_drivers(0);
	ASSERT_EQ(drivers.size(), 1);
	EXPECT_EQ(drivers[0], "dummy");
}

TEST(DisplayServerRegistry, BadIndicesReportAndAnswerNothing) {
	QuietErrors quiet;
	for (int index : { -1, DisplayServer::get_create_function_count() }) {
		ErrorCapture capture;
		EXPECT_EQ(DisplayServer::get_create_function_name(index), nullptr);
		EXPECT_TRUE(DisplayServer::get_create_function_rendering_drivers(index).is_empty());
		Error err = ERR_BUG;
		EXPECT_EQ(DisplayServer::create(index, "dummy", DisplayServer::WINDOW_MODE_WINDOWED, DisplayServer::VSYNC_ENABLED, 0, nullptr, Vector2i(), 0, DisplayServer::CONTEXT_ENGINE, 0, err), nullptr);
		EXPECT_EQ(err, ERR_BUG); // Untouched.
		ASSERT_EQ(capture.count(), 3u);
		const std::string expected = "Index p_index = " + std::to_string(index) + " is out of bounds (server_create_count = 1).";
		EXPECT_EQ(capture.errors[0].error, expected);
	}
}

TEST(DisplayServerRegistryDeathTest, NewBackEndsGoBeforeHeadlessInOrder) {
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(
			{
				DisplayServer::register_create_function("A", fake_create, fake_drivers);
				DisplayServer::register_create_function("B", fake_create, fake_drivers);
				CHILD_CHECK(DisplayServer::get_create_function_count() == 3);
				CHILD_CHECK(name_is(0, "A") && name_is(1, "B") && name_is(2, "headless"));
				CHILD_CHECK(DisplayServer::get_create_function_rendering_drivers(1)[0] == "fake");
				CHILD_CHECK(DisplayServer::get_create_function_rendering_drivers(2)[0] == "dummy");
				Error err = OK;
				CHILD_CHECK(DisplayServer::create(0, "x", DisplayServer::WINDOW_MODE_WINDOWED, DisplayServer::VSYNC_ENABLED, 0, nullptr, Vector2i(), 0, DisplayServer::CONTEXT_EDITOR, 0, err) == nullptr);
				CHILD_CHECK(err == ERR_CANT_CREATE);
				_exit(0);
			},
			::testing::ExitedWithCode(0), "");
}

TEST(DisplayServerRegistryDeathTest, SixtyThreeBackEndsFitAndTheNextIsRefused) {
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(
			{
				for (int i = 0; i < 63; i++) {
					DisplayServer::register_create_function("more", fake_create, fake_drivers);
				}
				CHILD_CHECK(DisplayServer::get_create_function_count() == 64);
				QuietErrors quiet;
				ErrorCapture capture;
				DisplayServer::register_create_function("one too many", fake_create, fake_drivers);
				CHILD_CHECK(capture.count() == 1);
				CHILD_CHECK(capture.last().error == "Condition \"server_create_count == MAX_SERVERS\" is true.");
				CHILD_CHECK(DisplayServer::get_create_function_count() == 64);
				CHILD_CHECK(name_is(63, "headless"));
				_exit(0);
			},
			::testing::ExitedWithCode(0), "");
}

TEST(DisplayServerRegistryDeathTest, ProbesCacheOnlyAFinishedDeviceProbe) {
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(
			{
				// Without a GPU driver nothing can be created, and nothing is cached.
				CHILD_CHECK(!DisplayServer::can_create_rendering_device());
				DisplayServer::set_rendering_device_probe(counting_probe);
				// A context that cannot be initialised is probed again each time.
				probe_result = DisplayServer::PROBE_CONTEXT_FAILED;
				CHILD_CHECK(!DisplayServer::can_create_rendering_device());
				CHILD_CHECK(!DisplayServer::can_create_rendering_device());
				CHILD_CHECK(probe_calls == 2);
				// A device that fails is cached as a failure.
				probe_result = DisplayServer::PROBE_DEVICE_FAILED;
				CHILD_CHECK(!DisplayServer::can_create_rendering_device());
				probe_result = DisplayServer::PROBE_DEVICE_CREATED;
				CHILD_CHECK(!DisplayServer::can_create_rendering_device());
				CHILD_CHECK(probe_calls == 3);
				// The other probe keeps its own cache.
				CHILD_CHECK(DisplayServer::is_rendering_device_supported());
				CHILD_CHECK(DisplayServer::is_rendering_device_supported());
				CHILD_CHECK(probe_calls == 4);
				_exit(0);
			},
			::testing::ExitedWithCode(0), "");
}
