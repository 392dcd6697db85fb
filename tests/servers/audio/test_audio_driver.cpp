#include "core/error_capture.h"
#include "core/os/mutex.h"

#include <unistd.h>
#include "tests/servers/audio/audio_test_common.h"

#include <cmath>

namespace {

// A driver whose device never opens.
class FailingDriver : public AudioDriver {
public:
	int inits = 0;
	const char *get_name() const override { return "Failing"; }
	Error init() override {
		inits++;
		return ERR_CANT_OPEN;
	}
	void start() override {}
	int get_mix_rate() const override { return 48000; }
	SpeakerMode get_speaker_mode() const override { return SPEAKER_MODE_STEREO; }
	void lock() override {}
	void unlock() override {}
	void finish() override {}
};

// A driver whose capture ring the test fills.
class CaptureDriver : public AudioDriver {
	Mutex mutex;

public:
	using AudioDriver::input_buffer_init;
	using AudioDriver::input_buffer_write;
	int starts = 0;
	const char *get_name() const override { return "Capture"; }
	Error init() override { return OK; }
	void start() override {}
	int get_mix_rate() const override { return 48000; }
	SpeakerMode get_speaker_mode() const override { return SPEAKER_MODE_STEREO; }
	void lock() override { mutex.lock(); }
	void unlock() override { mutex.unlock(); }
	void finish() override {}
	Error input_start() override {
		starts++;
		return OK;
	}
	Error input_stop() override { return OK; }
};

struct SettingsScope {
	ProjectSettings *own = nullptr;
	SettingsScope() {
		if (!ProjectSettings::get_singleton()) {
			own = memnew(ProjectSettings);
		}
	}
	~SettingsScope() {
		if (own) {
			memdelete(own);
		}
	}
};

// The registry is process-wide and keeps its entries: the walk through it
// runs in a child process. Each failed check gives its own exit code.
int registry_checks() {
	SettingsScope settings;
	AudioDriverDummy *dummy = AudioDriverDummy::get_dummy_singleton();
	dummy->set_use_threads(false);
	dummy->set_mix_rate(48000);
	ErrorCapture errors;

	if (AudioDriverManager::get_driver_count() != 1) {
		return 1;
	}
	AudioDriverManager::initialize(-1);
	if (AudioDriver::get_singleton() != dummy || !errors.empty()) {
		return 2; // Only the dummy: chosen without a warning.
	}

	static FailingDriver failing[10];
	for (int i = 0; i < 9; i++) {
		AudioDriverManager::add_driver(&failing[i]);
	}
	if (AudioDriverManager::get_driver_count() != 10 || String(AudioDriverManager::get_driver(9)->get_name()) != "Dummy" || String(AudioDriverManager::get_driver(8)->get_name()) != "Failing") {
		return 3;
	}
	AudioDriverManager::add_driver(&failing[9]);
	if (AudioDriverManager::get_driver_count() != 10 || !errors.has_error("Condition \"driver_count >= MAX_DRIVERS\" is true.") || AudioDriverManager::get_driver(10) != nullptr) {
		return 4;
	}

	errors.clear();
	AudioDriverManager::initialize(0);
	int warnings = 0;
	for (const CapturedError &e : errors.errors) {
		if (e.error == "All audio drivers failed, falling back to the dummy driver.") {
			warnings++;
		}
	}
	// The driver asked for is tried once, not again in the fallback walk.
	if (AudioDriver::get_singleton() != dummy || warnings != 1 || failing[0].inits != 1 || failing[1].inits != 1) {
		return 5;
	}
	if (!ProjectSettings::get_singleton()->has_setting("audio/driver/mix_rate")) {
		return 6;
	}
	dummy->finish();
	return 0;
}

TEST(AudioDriverManager, KeepsTheDummyLastAndFallsBackToIt) {
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	EXPECT_EXIT(_exit(registry_checks()), testing::ExitedWithCode(0), "");
}

TEST(AudioDriverDummy, ZeroMixRateSettingFallsBackTo44100) {
	SettingsScope settings;
	ProjectSettings::get_singleton()->set_setting("audio/driver/mix_rate", 0);
	AudioDriverDummy *dummy = AudioDriverDummy::get_dummy_singleton();
	dummy->set_use_threads(false);
	dummy->set_mix_rate(-1);
	QuietErrors quiet;
	ErrorCapture errors;
	ASSERT_EQ(dummy->init(), OK);
	EXPECT_EQ(dummy->get_mix_rate(), 44100);
	EXPECT_EQ(errors.count(), 1u);
	EXPECT_EQ(errors.last().type, ERR_HANDLER_WARNING);
	dummy->finish();
	ProjectSettings::get_singleton()->set_setting("audio/driver/mix_rate", 44100);
}

TEST(AudioDriverDummy, MixAudioRefusesWithoutStartOrWithItsThread) {
	AudioDriverDummy *dummy = AudioDriverDummy::get_dummy_singleton();
	dummy->set_use_threads(false);
	dummy->set_mix_rate(48000);
	ASSERT_EQ(dummy->init(), OK);
	int32_t buf[64] = {};
	QuietErrors quiet;
	ErrorCapture errors;
	dummy->mix_audio(8, buf);
	EXPECT_TRUE(errors.has_error("Condition \"!active.is_set()\" is true."));
	dummy->start();
	dummy->set_use_threads(true);
	dummy->mix_audio(8, buf);
	EXPECT_TRUE(errors.has_error("Condition \"use_threads == true\" is true."));
	dummy->set_use_threads(false);
	dummy->finish();
}

TEST(AudioDriver, SpeakerModeChannelTables) {
	AudioDriverDummy *dummy = AudioDriverDummy::get_dummy_singleton();
	const struct {
		int channels;
		AudioDriver::SpeakerMode mode;
	} table[] = {
		{ 2, AudioDriver::SPEAKER_MODE_STEREO },
		{ 4, AudioDriver::SPEAKER_SURROUND_31 },
		{ 6, AudioDriver::SPEAKER_SURROUND_51 },
		{ 8, AudioDriver::SPEAKER_SURROUND_71 },
	};
	for (const auto &row : table) {
		EXPECT_EQ(dummy->get_speaker_mode_by_total_channels(row.channels), row.mode);
		EXPECT_EQ(dummy->get_total_channels_by_speaker_mode(row.mode), row.channels);
	}
	EXPECT_EQ(dummy->get_speaker_mode_by_total_channels(5), AudioDriver::SPEAKER_MODE_STEREO);
	QuietErrors quiet;
	ErrorCapture errors;
	EXPECT_EQ(dummy->get_total_channels_by_speaker_mode(AudioDriver::SpeakerMode(7)), 2);
	EXPECT_TRUE(errors.has_error("Method/function failed. Returning: 2"));
}

using AudioDriverMix = AudioServerTest;

TEST_F(AudioDriverMix, MixAudioPullsInChunksOfTheDriverBuffer) {
	const uint64_t before = server->get_mix_count();
	mix(10000);
	EXPECT_EQ(server->get_mix_count() - before, 3u);
	EXPECT_EQ(server->get_mixed_frames(), 10240u);
}

TEST_F(AudioDriverMix, TimeToNextMixFollowsTheLastPull) {
	mix(512);
	const double next = server->get_time_to_next_mix();
	EXPECT_LE(next, 512.0 / 48000.0);
	EXPECT_GT(next, 512.0 / 48000.0 - 0.005);
	EXPECT_GE(server->get_time_since_last_mix(), 0.0);
	EXPECT_EQ(server->get_mix_rate(), 48000.0f);
	EXPECT_EQ(server->get_output_latency(), 0.0);
	EXPECT_EQ(server->read_output_peak_db(), 0.0f);
}

TEST_F(AudioDriverMix, DevicesAreTheBaseDefault) {
	EXPECT_EQ(server->get_output_device_list().size(), 1);
	EXPECT_EQ(server->get_output_device(), "Default");
	EXPECT_EQ(server->get_input_device_list()[0], "Default");
	server->set_output_device("Other");
	EXPECT_EQ(server->get_input_device(), "Default");
}

TEST_F(AudioDriverMix, CaptureNeedsTheSettingAndConvertsTheRing) {
	CaptureDriver capture;
	capture.set_singleton();

	QuietErrors quiet;
	ErrorCapture errors;
	ProjectSettings::get_singleton()->set_setting("audio/driver/enable_input", false);
	EXPECT_EQ(server->set_input_device_active(false), OK);
	EXPECT_EQ(server->set_input_device_active(true), FAILED);
	EXPECT_TRUE(errors.has_error("You must enable the project setting \"audio/driver/enable_input\" to use audio capture."));
	EXPECT_EQ(capture.starts, 0);

	ProjectSettings::get_singleton()->set_setting("audio/driver/enable_input", true);
	EXPECT_EQ(server->set_input_device_active(true), OK);
	EXPECT_EQ(capture.starts, 1);

	capture.input_buffer_init(4);
	EXPECT_EQ(server->get_input_buffer_length_frames(), 16);
	capture.input_buffer_write(2147418112);
	capture.input_buffer_write(INT32_MIN);
	capture.input_buffer_write(0);
	capture.input_buffer_write(16384 * 65536);
	EXPECT_EQ(server->get_input_frames_available(), 2);
	EXPECT_EQ(server->get_input_frames(3).size(), 0);
	EXPECT_EQ(server->get_input_frames(-1).size(), 0);
	const PackedVector2Array frames = server->get_input_frames(2);
	ASSERT_EQ(frames.size(), 2);
	EXPECT_EQ(frames[0], Vector2(32767.0f / 32768.0f, -1.0f));
	EXPECT_EQ(frames[1], Vector2(0.0f, 0.5f));
	EXPECT_EQ(server->get_input_frames_available(), 0);

	// The ring wraps: the read position follows.
	for (int i = 0; i < 30; i++) {
		capture.input_buffer_write(i << 16);
	}
	EXPECT_EQ(server->get_input_frames_available(), 15);
	EXPECT_EQ(server->get_input_frames(15)[14], Vector2(28 / 32768.0f, 29 / 32768.0f));

	ProjectSettings::get_singleton()->set_setting("audio/driver/enable_input", false);
	driver->set_singleton();
}

TEST_F(AudioDriverMix, InputWriteOutsideTheRingWarns) {
	CaptureDriver capture;
	QuietErrors quiet;
	ErrorCapture errors;
	capture.input_buffer_write(5);
	EXPECT_TRUE(errors.has_error("input_buffer_write: Invalid input_position=0 input_buffer.size()=0"));
}

TEST_F(AudioDriverMix, SamplePlaybackIsRefusedByTheBaseDriver) {
	QuietErrors quiet;
	ErrorCapture errors;
	Ref<AudioSamplePlayback> record;
	record.instantiate();
	server->start_sample_playback(record);
	ASSERT_FALSE(errors.empty());
	EXPECT_TRUE(errors.last().editor_notify);
	EXPECT_NE(errors.last().error.find("as a null sample, but the driver doesn't support sample playback."), std::string::npos);
	EXPECT_TRUE(server->is_sample_playback_active(record));
	EXPECT_EQ(server->get_sample_playback_position(record), 0.0);
	server->stop_sample_playback(record);
	EXPECT_FALSE(server->is_sample_playback_active(record));

	Ref<AudioStream> stream;
	stream.instantiate();
	EXPECT_FALSE(server->is_stream_registered_as_sample(stream));
	errors.clear();
	server->register_stream_as_sample(stream);
	EXPECT_TRUE(errors.has_report("Parameter p_stream cannot be sampled."));
	errors.clear();
	server->register_sample(Ref<AudioSample>());
	EXPECT_TRUE(errors.has_report("Parameter p_sample is null."));
}

TEST_F(AudioDriverMix, DefaultPlaybackTypeFollowsTheSetting) {
	ProjectSettings *ps = ProjectSettings::get_singleton();
	QuietErrors quiet;
	ErrorCapture errors;
	const struct {
		int value;
		AudioServer::PlaybackType type;
		bool reported;
	} table[] = {
		{ 0, AudioServer::PLAYBACK_TYPE_STREAM, false },
		{ 1, AudioServer::PLAYBACK_TYPE_SAMPLE, false },
		{ 2, AudioServer::PLAYBACK_TYPE_STREAM, false },
		{ 3, AudioServer::PLAYBACK_TYPE_STREAM, true },
		{ -1, AudioServer::PLAYBACK_TYPE_STREAM, true },
	};
	for (const auto &row : table) {
		errors.clear();
		ps->set_setting("audio/general/default_playback_type", row.value);
		EXPECT_EQ(server->get_default_playback_type(), row.type) << row.value;
		EXPECT_EQ(errors.has_report(vformat("Project settings value (%d) for \"audio/general/default_playback_type\" is not supported", row.value).utf8().get_data()), row.reported) << row.value;
	}
	ps->set_setting("audio/general/default_playback_type", 0);
}

} // namespace

namespace {

TEST(AudioDriverDummyThread, MixesOnItsOwnThreadUntilFinished) {
	register_audio_test_classes();
	ProjectSettings *own = ProjectSettings::get_singleton() ? nullptr : memnew(ProjectSettings);
	AudioDriverDummy *dummy = AudioDriverDummy::get_dummy_singleton();
	dummy->set_use_threads(true);
	dummy->set_mix_rate(192000); // About 21 ms per pull.
	dummy->set_speaker_mode(AudioDriver::SPEAKER_MODE_STEREO);
	ASSERT_EQ(dummy->init(), OK);
	dummy->set_singleton();
	AudioServer *server = memnew(AudioServer);
	server->init(); // Starts the driver.
	const uint64_t start = OS::get_singleton()->get_ticks_msec();
	while (server->get_mix_count() < 2 && OS::get_singleton()->get_ticks_msec() - start < 5000) {
		OS::get_singleton()->delay_usec(5000);
	}
	EXPECT_GE(server->get_mix_count(), 2u);
	server->finish(); // Joins the thread.
	const uint64_t after = server->get_mix_count();
	OS::get_singleton()->delay_usec(50000);
	EXPECT_EQ(server->get_mix_count(), after);
	memdelete(server);
	dummy->set_use_threads(false);
	if (own) {
		memdelete(own);
	}
}

} // namespace
