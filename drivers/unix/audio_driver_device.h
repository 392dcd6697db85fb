#pragma once

#include "core/os/mutex.h"
#include "core/os/thread.h"
#include "core/templates/safe_refcount.h"
#include "core/templates/vector.h"
#include "servers/audio_server.h"

#include <cstdint>

// Captured 16-bit samples as a driver's input ring buffer holds them: widened
// to 32 bits, and always stereo (a mono sample goes in twice).
template <typename Write>
void write_captured_samples(const int16_t *p_samples, uint32_t p_frames, int p_channels, Write &&p_write) {
	const uint32_t count = p_frames * uint32_t(p_channels);
	for (uint32_t i = 0; i < count; i++) {
		const int32_t sample = int32_t(uint32_t(uint16_t(p_samples[i])) << 16);
		p_write(sample);
		if (p_channels == 1) {
			p_write(sample);
		}
	}
}

// Whether the project asks for capture ("audio/driver/enable_input").
bool audio_input_enabled();

// What the device drivers share: the lock the server takes around mixing,
// whether the device plays, and the capture side. The input is opened by the
// driver's init when the project asks for it; a thread of the driver reads it
// all the time and hands the samples over with _capture, which keeps them
// only while capture is on and the device plays.
class AudioDriverDevice : public AudioDriver {
protected:
	Mutex mutex;
	SafeFlag active;

	Mutex device_mutex; // Guards the output device names.
	String output_device_name = "Default"; // The one open; while playing, the audio thread's.
	String new_output_device = "Default"; // The one asked for.

	Thread input_thread;
	void *input_unit = nullptr; // The driver's open input, null without one.
	String input_device_name = "Default";
	int input_mix_rate = 0;
	int input_channels = 2;
	uint32_t input_buffer_frames = 0;
	Vector<int16_t> input_samples;
	SafeFlag input_capturing;
	SafeFlag input_exit;

	// Opens input_unit for input_device_name and starts input_thread.
	virtual Error init_input_device() = 0;
	virtual void close_input_unit() = 0;
	void finish_input_device();
	void _capture(const int16_t *p_samples, uint32_t p_frames);

public:
	// The output channel count for a device that takes p_min to p_max
	// channels: the fewest of 2, 4, 6 and 8 it takes (so a device of exactly
	// 6 plays 5.1), and 2 when it takes none of them.
	static int output_channels_for_device(int p_min, int p_max);

	void lock() override { mutex.lock(); }
	void unlock() override { mutex.unlock(); }

	// The device asked for, also before the audio thread has switched to it.
	String get_output_device() override;
	// Stores the name; while playing, the audio thread moves to that device
	// at its next period, keeping the channel count.
	void set_output_device(const String &p_name) override;

	int get_input_mix_rate() const override { return input_mix_rate; }
	Error input_start() override;
	Error input_stop() override;
	String get_input_device() override { return input_device_name; }
	// Stores the name; open capture moves to that device at once.
	void set_input_device(const String &p_name) override;
};
