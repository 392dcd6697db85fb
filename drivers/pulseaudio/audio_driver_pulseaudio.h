#pragma once

#include "drivers/unix/audio_driver_device.h"

// Plays the server's mix through the PulseAudio (or PipeWire) sound server,
// with the same buffer rules as the ALSA driver.
class AudioDriverPulseAudio : public AudioDriverDevice {
	Thread thread;

	void *stream = nullptr; // pa_simple

	Vector<int32_t> samples_in;
	Vector<int16_t> samples_out;

	int mix_rate = 0;
	int channels = 2;
	uint32_t buffer_frames = 0;

	SafeFlag exit_thread;

	static void _thread_func(void *p_udata);
	static void _input_thread_func(void *p_udata);

protected:
	Error init_input_device() override;
	void close_input_unit() override;

public:
	const char *get_name() const override { return "PulseAudio"; }

	Error init() override;
	void start() override;
	int get_mix_rate() const override { return mix_rate; }
	SpeakerMode get_speaker_mode() const override { return SPEAKER_MODE_STEREO; }
	float get_latency() override;

	void finish() override;
};
