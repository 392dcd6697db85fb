#pragma once

// Test helpers: an audio server on the dummy driver that mixes on demand, and
// playbacks and effects whose output is known.

#include "core/config/project_settings.h"
#include "core/object/class_db.h"
#include "servers/audio/audio_driver_dummy.h"
#include "servers/audio_server.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

inline void register_audio_test_classes() {
	register_audio_server_classes();
}

// Plays a constant frame for a number of frames, then ends.
class ConstantPlayback : public AudioStreamPlayback {
public:
	AudioFrame value = AudioFrame(0.5f, 0.5f);
	int remaining = INT_MAX;
	bool playing = false;
	int mixes = 0;
	int tags = 0;

	void start(double p_from_pos) override { playing = true; }
	void stop() override { playing = false; }
	bool is_playing() const override { return playing; }
	void tag_used_streams() override { tags++; }
	int mix(AudioFrame *p_buffer, float p_rate_scale, int p_frames) override {
		const int n = MIN(p_frames, remaining);
		for (int i = 0; i < p_frames; i++) {
			p_buffer[i] = i < n ? value : AudioFrame(0, 0);
		}
		remaining -= n;
		mixes++;
		if (n < p_frames) {
			playing = false;
		}
		return n;
	}
};

// Counts its calls and scales what passes through.
class ScaleEffectInstance : public AudioEffectInstance {
public:
	float scale = 1.0f;
	int *process_count = nullptr;
	bool silence = false;
	void process(const AudioFrame *p_src, AudioFrame *p_dst, int p_count) override {
		for (int i = 0; i < p_count; i++) {
			p_dst[i] = p_src[i] * scale;
		}
		if (process_count) {
			(*process_count)++;
		}
	}
	bool process_silence() const override { return silence; }
};

class ScaleEffect : public AudioEffect {
public:
	float scale = 1.0f;
	int process_count = 0;
	int instances = 0;
	bool silence = false;
	Ref<AudioEffectInstance> instantiate() override {
		Ref<ScaleEffectInstance> ins;
		ins.instantiate();
		ins->scale = scale;
		ins->process_count = &process_count;
		ins->silence = silence;
		instances++;
		return ins;
	}
};

inline Vector<AudioFrame> volumes(float p_gain) {
	Vector<AudioFrame> v;
	for (int i = 0; i < AudioServer::MAX_CHANNELS_PER_BUS; i++) {
		v.push_back(AudioFrame(p_gain, p_gain));
	}
	return v;
}

// The driver's integer form of a float sample.
inline int32_t driver_sample(float p_value) {
	return int32_t(CLAMP(p_value, -1.0f, 1.0f) * 1048575.0f) * 2048;
}

// A server initialised on the dummy driver, mixed by calling mix().
class AudioServerTest : public testing::Test {
protected:
	ProjectSettings *own_settings = nullptr;
	AudioServer *server = nullptr;
	AudioDriverDummy *driver = nullptr;

	virtual int mix_rate() const { return 48000; }
	virtual AudioDriver::SpeakerMode speaker_mode() const { return AudioDriver::SPEAKER_MODE_STEREO; }

	void SetUp() override {
		register_audio_test_classes();
		if (!ProjectSettings::get_singleton()) {
			own_settings = memnew(ProjectSettings);
		}
		driver = AudioDriverDummy::get_dummy_singleton();
		driver->set_use_threads(false);
		driver->set_mix_rate(mix_rate());
		driver->set_speaker_mode(speaker_mode());
		ASSERT_EQ(driver->init(), OK);
		driver->set_singleton();
		server = memnew(AudioServer);
		server->init();
	}

	void TearDown() override {
		server->finish();
		memdelete(server);
		server = nullptr;
		if (own_settings) {
			memdelete(own_settings);
			own_settings = nullptr;
		}
	}

	// Pulls p_frames frames from the server, interleaved driver samples.
	std::vector<int32_t> mix(int p_frames) {
		std::vector<int32_t> out(size_t(p_frames) * driver->get_channels());
		driver->mix_audio(p_frames, out.data());
		return out;
	}

	// Runs p_steps whole mix steps and returns the left samples of pair 0.
	std::vector<int32_t> mix_left(int p_frames) {
		const std::vector<int32_t> all = mix(p_frames);
		std::vector<int32_t> left;
		const int stride = driver->get_channels();
		for (int i = 0; i < p_frames; i++) {
			left.push_back(all[size_t(i) * stride]);
		}
		return left;
	}

	Ref<ConstantPlayback> play(const StringName &p_bus = "Master", float p_gain = 1.0f) {
		Ref<ConstantPlayback> pb;
		pb.instantiate();
		server->start_playback_stream(pb, p_bus, volumes(p_gain));
		return pb;
	}
};
