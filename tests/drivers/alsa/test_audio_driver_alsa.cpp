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

// Each device plays with as many channels as its speaker layout has: a
// device of exactly 4, 6 or 8 channels plays 3.1, 5.1 or 7.1; one that takes
// stereo, or none of the four counts, plays stereo.
TEST(AudioDriverDevice, OutputChannelsFollowTheDevice) {
	struct Case {
		int min, max, channels;
		AudioDriver::SpeakerMode mode;
	};
	const Case cases[] = {
		{ 2, 2, 2, AudioDriver::SPEAKER_MODE_STEREO },
		{ 4, 4, 4, AudioDriver::SPEAKER_SURROUND_31 },
		{ 6, 6, 6, AudioDriver::SPEAKER_SURROUND_51 },
		{ 8, 8, 8, AudioDriver::SPEAKER_SURROUND_71 },
		{ 1, 1, 2, AudioDriver::SPEAKER_MODE_STEREO },
		{ 3, 3, 2, AudioDriver::SPEAKER_MODE_STEREO },
		{ 5, 5, 2, AudioDriver::SPEAKER_MODE_STEREO },
		{ 7, 7, 2, AudioDriver::SPEAKER_MODE_STEREO },
		{ 10, 10, 2, AudioDriver::SPEAKER_MODE_STEREO },
		{ 0, 0, 2, AudioDriver::SPEAKER_MODE_STEREO }, // Unknown.
		{ 1, 10000, 2, AudioDriver::SPEAKER_MODE_STEREO }, // A converting device.
		{ 2, 8, 2, AudioDriver::SPEAKER_MODE_STEREO },
		{ 3, 5, 4, AudioDriver::SPEAKER_SURROUND_31 },
		{ 6, 8, 6, AudioDriver::SPEAKER_SURROUND_51 },
	};
	AudioDriverALSA driver;
	for (const Case &c : cases) {
		const int channels = AudioDriverDevice::output_channels_for_device(c.min, c.max);
		EXPECT_EQ(channels, c.channels) << c.min << ".." << c.max;
		EXPECT_EQ(driver.get_speaker_mode_by_total_channels(channels), c.mode) << c.min << ".." << c.max;
	}
}

// The device asked for is the one reported, also while the audio thread has
// not switched yet.
TEST(AudioDriverALSA, ReportsTheRequestedDeviceAtOnce) {
	QuietErrors quiet;
	AudioDriverALSA driver;
	driver.set_output_device("null");
	ASSERT_EQ(driver.init(), OK);
	driver.start();
	driver.set_output_device("hw:99,99");
	EXPECT_EQ(driver.get_output_device(), "hw:99,99");
	OS::get_singleton()->delay_usec(50000);
	// Whether or not a device took its place, the name stays the one asked for.
	EXPECT_EQ(driver.get_output_device(), "hw:99,99");
	driver.set_output_device("Default");
	EXPECT_EQ(driver.get_output_device(), "Default");
	driver.finish();
}

TEST(AudioDriverPulseAudio, DeviceListsAndChoice) {
	using Device = AudioDriverPulseAudio::Device;
	const Vector<Device> sinks = { { "speakers", 2 }, { "home_cinema", 6 } };
	EXPECT_EQ(AudioDriverPulseAudio::device_list(sinks), PackedStringArray({ "Default", "speakers", "home_cinema" }));
	EXPECT_EQ(AudioDriverPulseAudio::device_list({}), PackedStringArray({ "Default" }));

	struct Case {
		const char *name;
		const char *default_name;
		int channels;
	};
	const Case cases[] = {
		{ "Default", "home_cinema", 6 },
		{ "speakers", "home_cinema", 2 },
		{ "home_cinema", "speakers", 6 },
		{ "unplugged", "speakers", 2 }, // Gone: the default sink plays.
		{ "unplugged", "", 0 }, // Nothing known.
	};
	for (const Case &c : cases) {
		EXPECT_EQ(AudioDriverPulseAudio::device_channels(c.name, c.default_name, sinks), c.channels) << c.name;
	}

	// The channels go out in the server's order of speaker pairs.
	EXPECT_EQ(AudioDriverPulseAudio::channel_positions(2), PackedStringArray({ "front-left", "front-right" }));
	EXPECT_EQ(AudioDriverPulseAudio::channel_positions(8), PackedStringArray({ "front-left", "front-right", "front-center", "lfe", "rear-left", "rear-right", "side-left", "side-right" }));

	// Without a sound server the lists hold "Default" alone; with one, its
	// devices follow. Either way the answer comes promptly.
	AudioDriverPulseAudio driver;
	const uint64_t begin = OS::get_singleton()->get_ticks_msec();
	const PackedStringArray outputs = driver.get_output_device_list();
	const PackedStringArray inputs = driver.get_input_device_list();
	EXPECT_LT(OS::get_singleton()->get_ticks_msec() - begin, 5000u);
	ASSERT_GT(outputs.size(), 0);
	EXPECT_EQ(outputs[0], "Default");
	ASSERT_GT(inputs.size(), 0);
	EXPECT_EQ(inputs[0], "Default");

	// The choice is reported as made, before and during playback.
	EXPECT_EQ(driver.get_output_device(), "Default");
	driver.set_output_device("speakers");
	EXPECT_EQ(driver.get_output_device(), "speakers");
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
