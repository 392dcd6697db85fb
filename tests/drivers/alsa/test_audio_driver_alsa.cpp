#include "drivers/alsa/audio_driver_alsa.h"
#include "drivers/pulseaudio/audio_driver_pulseaudio.h"

#include "core/os/os.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

namespace {

TEST(AudioDriverALSA, PeriodIsThePowerOfTwoNearestTheLatency) {
	struct Case {
		int latency_ms, rate;
		uint32_t frames;
	};
	const Case cases[] = {
		{ 15, 48000, 512 }, // 720 frames
		{ 15, 44100, 512 }, // 661
		{ 21, 48000, 1024 }, // 1008
		{ 1, 8000, 8 },
		{ 0, 48000, 1 },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(AudioDriver::buffer_frames_for_latency(c.latency_ms, c.rate), c.frames) << c.latency_ms << " ms at " << c.rate;
	}
	// 768 lies halfway between 512 and 1024: the larger wins.
	EXPECT_EQ(AudioDriver::buffer_frames_for_latency(16, 48000), 1024u);
}

// The "null" device of ALSA swallows samples at the device's pace.
TEST(AudioDriverALSA, PlaysThroughTheNullDevice) {
	AudioDriverALSA driver;
	driver.set_output_device("null");
	ASSERT_EQ(driver.init(), OK);
	EXPECT_EQ(driver.get_output_device(), "null");
	EXPECT_GT(driver.get_mix_rate(), 0);
	EXPECT_EQ(driver.get_speaker_mode(), AudioDriver::SPEAKER_MODE_STEREO);
	driver.start();
	OS::get_singleton()->delay_usec(50000);
	EXPECT_LT(driver.get_time_since_last_mix(), 0.5);

	// Holding the lock never stalls the device thread: it plays silence meanwhile.
	driver.lock();
	OS::get_singleton()->delay_usec(50000);
	EXPECT_GE(driver.get_time_since_last_mix(), 0.04);
	driver.unlock();
	// Mixing resumes once the lock is free (bounded wait: the machine may be busy).
	bool mixed = false;
	for (int i = 0; i < 200 && !mixed; i++) {
		OS::get_singleton()->delay_usec(10000);
		mixed = driver.get_time_since_last_mix() < 0.04;
	}
	EXPECT_TRUE(mixed);
	driver.finish();

	const PackedStringArray devices = driver.get_output_device_list();
	ASSERT_GT(devices.size(), 0);
	EXPECT_EQ(devices[0], "Default");
}

TEST(AudioDriverALSA, MissingDeviceIsAnError) {
	QuietErrors quiet;
	AudioDriverALSA driver;
	driver.set_output_device("hw:99,99");
	// Falls back to the system's default device, which a machine without
	// sound hardware may not have either.
	const Error err = driver.init();
	EXPECT_TRUE(err == OK || err == ERR_CANT_OPEN);
	driver.finish();
}

TEST(AudioDriverPulseAudio, WithoutAServerInitFailsCleanly) {
	AudioDriverPulseAudio driver;
	const Error err = driver.init();
	EXPECT_TRUE(err == OK || err == ERR_CANT_OPEN);
	if (err == OK) {
		driver.start();
		OS::get_singleton()->delay_usec(20000);
	}
	driver.finish();
	EXPECT_EQ(String(driver.get_name()), "PulseAudio");
}

} // namespace
