#pragma once

#include "drivers/unix/audio_driver_device.h"

// Plays the server's mix through an ALSA device on a thread of its own:
// 16-bit interleaved samples, periods of a power of two of frames chosen
// from the output latency.
class AudioDriverALSA : public AudioDriverDevice {
	Thread thread;

	void *pcm_handle = nullptr; // snd_pcm_t

	Vector<int32_t> samples_in;
	Vector<int16_t> samples_out;

	unsigned int mix_rate = 0;
	int channels = 2;
	SpeakerMode speaker_mode = SPEAKER_MODE_STEREO;
	uint32_t buffer_frames = 0;
	uint32_t period_size = 0;

	SafeFlag exit_thread;

	// Opens output_device_name; p_choose_channels takes the channel count
	// (and speaker mode) from the device, else the current count is kept.
	Error _init_device(bool p_choose_channels);
	void _finish_device();
	static void _thread_func(void *p_udata);
	static void _input_thread_func(void *p_udata);
	PackedStringArray _get_device_list(bool p_input);

protected:
	Error init_input_device() override;
	void close_input_unit() override;

public:
	const char *get_name() const override { return "ALSA"; }

	Error init() override;
	void start() override;
	int get_mix_rate() const override { return mix_rate; }
	SpeakerMode get_speaker_mode() const override { return speaker_mode; }
	float get_latency() override;

	bool try_lock();
	void finish() override;

	PackedStringArray get_output_device_list() override;
	PackedStringArray get_input_device_list() override;

	AudioDriverALSA() {}
	~AudioDriverALSA() {}
};
