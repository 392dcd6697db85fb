// The capture side of the device drivers.

#include "drivers/alsa/audio_driver_alsa.h"
#include "drivers/pulseaudio/audio_driver_pulseaudio.h"
#include "drivers/unix/audio_driver_device.h"

#include "core/config/project_settings.h"
#include "core/os/os.h"
#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int32_t> widen(const std::vector<int16_t> &p_samples, int p_channels) {
	std::vector<int32_t> out;
	write_captured_samples(p_samples.data(), uint32_t(p_samples.size() / p_channels), p_channels, [&](int32_t p_sample) { out.push_back(p_sample); });
	return out;
}

// The project settings for the scope, with capture on or off.
struct InputSetting {
	ProjectSettings *own = nullptr;
	explicit InputSetting(bool p_enabled) {
		if (!ProjectSettings::get_singleton()) {
			own = memnew(ProjectSettings);
		}
		ProjectSettings::get_singleton()->set_setting("audio/driver/enable_input", p_enabled);
	}
	~InputSetting() {
		ProjectSettings::get_singleton()->set_setting("audio/driver/enable_input", false);
		if (own) {
			memdelete(own);
		}
	}
};

} // namespace

TEST(AudioInput, SamplesAreWidenedAndAlwaysStereo) {
	EXPECT_EQ(widen({ 1, -1, 32767, -32768 }, 2), (std::vector<int32_t>{ 65536, -65536, 2147418112, INT32_MIN }));
	EXPECT_EQ(widen({ 5, -2 }, 1), (std::vector<int32_t>{ 5 << 16, 5 << 16, -(2 << 16), -(2 << 16) }));
	EXPECT_TRUE(widen({}, 2).empty());
}

TEST(AudioInput, CaptureNeedsAnOpenInput) {
	AudioDriverALSA alsa;
	AudioDriverPulseAudio pulse;
	for (AudioDriver *driver : { static_cast<AudioDriver *>(&alsa), static_cast<AudioDriver *>(&pulse) }) {
		ErrorCapture capture;
		EXPECT_EQ(driver->input_start(), FAILED) << driver->get_name();
		ASSERT_EQ(capture.count(), 1u) << driver->get_name();
		EXPECT_EQ(capture.last().error, "Parameter \"input_unit\" is null.");
		EXPECT_EQ(driver->input_stop(), OK);
		EXPECT_EQ(driver->get_input_device(), "Default");
	}
}

// Without the project setting, init opens no input.
TEST(AudioInput, InputStaysClosedUnlessTheProjectAsks) {
	InputSetting setting(false);
	AudioDriverALSA driver;
	driver.set_output_device("null");
	ASSERT_EQ(driver.init(), OK);
	QuietErrors quiet;
	EXPECT_EQ(driver.input_start(), FAILED);
	driver.finish();
}

// The "null" device of ALSA captures silence at the device's pace.
TEST(AudioInput, CapturesThroughTheNullDevice) {
	InputSetting setting(true);
	AudioDriverALSA driver;
	driver.set_output_device("null");
	driver.set_input_device("null");
	const Error err = driver.init();
	if (err != OK) {
		GTEST_SKIP() << "no capture through ALSA's null device here";
	}
	EXPECT_GT(driver.get_input_mix_rate(), 0);
	driver.start();
	EXPECT_EQ(driver.input_start(), OK);
	// The capture thread fills the ring buffer under the driver's lock, a
	// whole period at a time: read under it, whole frames are seen.
	auto input_size = [&driver]() {
		driver.lock();
		const unsigned int size = driver.get_input_size();
		driver.unlock();
		return size;
	};
	driver.lock();
	const int capacity = driver.get_input_buffer().size();
	driver.unlock();
	ASSERT_GT(capacity, 0);
	for (int i = 0; i < 100 && input_size() == 0; i++) {
		OS::get_singleton()->delay_usec(10000);
	}
	const unsigned int filled = input_size();
	EXPECT_GT(filled, 0u);
	EXPECT_EQ(filled % 2, 0u) << "stereo frames only";

	// Stopped, the ring buffer no longer fills.
	EXPECT_EQ(driver.input_stop(), OK);
	const unsigned int size = input_size();
	OS::get_singleton()->delay_usec(60000);
	if (size < unsigned(capacity)) {
		EXPECT_EQ(input_size(), size);
	}
	driver.finish();
	EXPECT_EQ(driver.get_input_device_list()[0], "Default");
}

// An input that cannot be opened fails the whole driver and leaves nothing open.
TEST(AudioInput, MissingInputDeviceFailsInit) {
	InputSetting setting(true);
	AudioDriverALSA driver;
	driver.set_output_device("null");
	driver.set_input_device("hw:99,99");
	QuietErrors quiet;
	// The default capture device may exist; the missing one falls back to it.
	const Error err = driver.init();
	if (err == OK) {
		driver.finish();
		GTEST_SKIP() << "a default capture device exists here";
	}
	EXPECT_EQ(err, ERR_CANT_OPEN);
	EXPECT_EQ(driver.input_start(), FAILED);
	driver.finish();
}
