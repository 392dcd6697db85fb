#pragma once

#include "drivers/unix/audio_driver_device.h"

// Plays the server's mix through the PulseAudio (or PipeWire) sound server,
// with the same buffer rules as the ALSA driver. The output device is a sink
// of the sound server ("Default": the server's default sink); its channel
// count decides the speaker mode.
class AudioDriverPulseAudio : public AudioDriverDevice {
	Thread thread;

	void *stream = nullptr; // pa_simple

	String app_name;

	Vector<int32_t> samples_in;
	Vector<int16_t> samples_out;

	int mix_rate = 0;
	int channels = 2;
	SpeakerMode speaker_mode = SPEAKER_MODE_STEREO;
	uint32_t buffer_frames = 0;

	SafeFlag exit_thread;

	// Opens the stream for output_device_name with the current channel count;
	// a sink that has gone away leaves the server's default sink to play.
	Error _open_stream();
	void _close_stream();
	static void _thread_func(void *p_udata);
	static void _input_thread_func(void *p_udata);

protected:
	Error init_input_device() override;
	void close_input_unit() override;

public:
	// A sink or source of the sound server.
	struct Device {
		String name;
		int channels = 0;
	};

	// Asks the sound server for its sinks (or sources) and the name of its
	// default one; false when no server answers.
	static bool query_devices(bool p_input, Vector<Device> &r_devices, String &r_default);
	// The entries of a device list: "Default", then each device's name.
	static PackedStringArray device_list(const Vector<Device> &p_devices);
	// The channel count of the device that plays for a chosen name: the named
	// device when the server has it, else the default one; 0 when neither is
	// known.
	static int device_channels(const String &p_name, const String &p_default, const Vector<Device> &p_devices);
	// The speaker positions of the output channels, in the order the audio
	// server mixes them (front, centre and LFE, rear, side pairs).
	static PackedStringArray channel_positions(int p_channels);

	const char *get_name() const override { return "PulseAudio"; }

	Error init() override;
	void start() override;
	int get_mix_rate() const override { return mix_rate; }
	SpeakerMode get_speaker_mode() const override { return speaker_mode; }
	float get_latency() override;

	void finish() override;

	PackedStringArray get_output_device_list() override;

	PackedStringArray get_input_device_list() override;
};
