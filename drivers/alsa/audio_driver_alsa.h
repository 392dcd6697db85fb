#pragma once

#include "core/os/mutex.h"
#include "core/os/thread.h"
#include "core/templates/safe_refcount.h"
#include "core/templates/vector.h"
#include "servers/audio_server.h"

// Plays the server's mix through an ALSA device on a thread of its own:
// 16-bit interleaved samples, periods of a power of two of frames chosen
// from the output latency.
class AudioDriverALSA : public AudioDriver {
	Thread thread;
	Mutex mutex; // The server's lock on mixing.
	Mutex device_mutex; // Guards the device names.

	void *pcm_handle = nullptr; // snd_pcm_t

	String output_device_name = "Default";
	String new_output_device = "Default";

	Vector<int32_t> samples_in;
	Vector<int16_t> samples_out;

	unsigned int mix_rate = 0;
	int channels = 2;
	SpeakerMode speaker_mode = SPEAKER_MODE_STEREO;
	uint32_t buffer_frames = 0;
	uint32_t period_size = 0;

	SafeFlag active;
	SafeFlag exit_thread;

	Error _init_device();
	void _finish_device();
	static void _thread_func(void *p_udata);

public:
	const char *get_name() const override { return "ALSA"; }

	Error init() override;
	void start() override;
	int get_mix_rate() const override { return mix_rate; }
	SpeakerMode get_speaker_mode() const override { return speaker_mode; }
	float get_latency() override;

	void lock() override;
	void unlock() override;
	bool try_lock();
	void finish() override;

	PackedStringArray get_output_device_list() override;
	String get_output_device() override;
	void set_output_device(const String &p_name) override;

	AudioDriverALSA() {}
	~AudioDriverALSA() {}
};
