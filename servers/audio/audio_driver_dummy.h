#pragma once

#include "core/os/mutex.h"
#include "core/os/thread.h"
#include "core/templates/safe_refcount.h"
#include "servers/audio_server.h"

// A driver without a device: mixes on its own thread paced by sleeping, or,
// with threads off, only when mix_audio asks for frames.
class AudioDriverDummy : public AudioDriver {
	Thread thread;
	Mutex mutex;

	int32_t *samples_in = nullptr;

	static void thread_func(void *p_udata);

	uint32_t buffer_frames = 4096;
	int32_t mix_rate = -1;
	SpeakerMode speaker_mode = SPEAKER_MODE_STEREO;

	int channels = 2;

	SafeFlag active;
	SafeFlag exit_thread;

	bool use_threads = true;

	static AudioDriverDummy *singleton;

public:
	const char *get_name() const override {
		return "Dummy";
	}

	Error init() override;
	void start() override;
	int get_mix_rate() const override;
	SpeakerMode get_speaker_mode() const override;

	void lock() override;
	void unlock() override;
	void finish() override;

	void set_use_threads(bool p_use_threads);
	void set_speaker_mode(SpeakerMode p_mode);
	void set_mix_rate(int p_rate);

	uint32_t get_channels() const;

	// Mixes p_frames frames into p_buffer (p_frames x get_channels() samples).
	void mix_audio(int p_frames, int32_t *p_buffer);

	static AudioDriverDummy *get_dummy_singleton() { return singleton; }

	AudioDriverDummy();
	~AudioDriverDummy() {}
};
