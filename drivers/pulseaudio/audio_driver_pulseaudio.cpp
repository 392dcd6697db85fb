#include "drivers/pulseaudio/audio_driver_pulseaudio.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/error/error_macros.h"
#include "core/string/print_string.h"
#include "drivers/unix/audio_driver_device.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <cstring>

Error AudioDriverPulseAudio::init() {
	active.clear();
	exit_thread.clear();
	channels = 2;
	mix_rate = _get_configured_mix_rate();
	const int latency = Engine::get_singleton() ? Engine::get_singleton()->get_audio_output_latency() : 15;
	buffer_frames = buffer_frames_for_latency(latency, mix_rate);

	pa_sample_spec spec;
	spec.format = PA_SAMPLE_S16LE;
	spec.rate = uint32_t(mix_rate);
	spec.channels = uint8_t(channels);
	// The server keeps about two periods queued.
	pa_buffer_attr attr;
	memset(&attr, 0xFF, sizeof(attr));
	attr.tlength = buffer_frames * channels * 2 * 2;
	attr.minreq = buffer_frames * channels * 2;

	String app_name = "Vorel Engine";
	if (ProjectSettings::get_singleton() && ProjectSettings::get_singleton()->has_setting("application/config/name")) {
		const String name = ProjectSettings::get_singleton()->get_setting("application/config/name");
		if (!name.is_empty()) {
			app_name = name;
		}
	}
	int error = 0;
	pa_simple *s = pa_simple_new(nullptr, app_name.utf8().get_data(), PA_STREAM_PLAYBACK, nullptr, "Game", &spec, nullptr, &attr, &error);
	if (!s) {
		print_verbose(vformat("PulseAudio: Cannot connect to the sound server: %s.", pa_strerror(error)));
		return ERR_CANT_OPEN;
	}
	stream = s;
	samples_in.resize(buffer_frames * channels);
	samples_out.resize(buffer_frames * channels);
	print_verbose(vformat("PulseAudio: output sampling rate: %d Hz, buffer: %d frames", mix_rate, int(buffer_frames)));
	if (audio_input_enabled() && init_input_device() != OK) {
		// The manager moves on to the next driver: nothing stays open.
		pa_simple_free(s);
		stream = nullptr;
		return ERR_CANT_OPEN;
	}
	return OK;
}

Error AudioDriverPulseAudio::init_input_device() {
	input_mix_rate = mix_rate;
	input_channels = 2;
	input_buffer_frames = buffer_frames;
	pa_sample_spec spec;
	spec.format = PA_SAMPLE_S16LE;
	spec.rate = uint32_t(input_mix_rate);
	spec.channels = uint8_t(input_channels);
	pa_buffer_attr attr;
	memset(&attr, 0xFF, sizeof(attr));
	attr.fragsize = input_buffer_frames * input_channels * 2;

	const CharString device = input_device_name.utf8();
	int error = 0;
	pa_simple *s = pa_simple_new(nullptr, "Vorel Engine", PA_STREAM_RECORD, input_device_name == "Default" ? nullptr : device.get_data(), "Capture", &spec, nullptr, &attr, &error);
	if (!s) {
		ERR_PRINT(vformat("PulseAudio: Cannot open the input: %s.", pa_strerror(error)));
		return ERR_CANT_OPEN;
	}
	input_unit = s;
	input_samples.resize(input_buffer_frames * input_channels);
	input_exit.clear();
	input_thread.start(_input_thread_func, this);
	print_verbose(vformat("PulseAudio: input sampling rate: %d Hz, buffer: %d frames", input_mix_rate, int(input_buffer_frames)));
	return OK;
}

// Reads the source all the time, so that it never lags behind; the samples go
// to the ring buffer only while capture is on and the driver plays.
void AudioDriverPulseAudio::_input_thread_func(void *p_udata) {
	AudioDriverPulseAudio *ad = static_cast<AudioDriverPulseAudio *>(p_udata);
	while (!ad->input_exit.is_set()) {
		int error = 0;
		int16_t *samples = ad->input_samples.ptrw();
		if (pa_simple_read(static_cast<pa_simple *>(ad->input_unit), samples, ad->input_samples.size() * sizeof(int16_t), &error) < 0) {
			ERR_PRINT(vformat("PulseAudio: Failed to read from the server: %s.", pa_strerror(error)));
			break;
		}
		ad->_capture(samples, ad->input_buffer_frames);
	}
}

void AudioDriverPulseAudio::close_input_unit() {
	pa_simple_free(static_cast<pa_simple *>(input_unit));
}

void AudioDriverPulseAudio::start() {
	if (!stream || active.is_set()) {
		return;
	}
	active.set();
	thread.start(_thread_func, this);
}

void AudioDriverPulseAudio::_thread_func(void *p_udata) {
	AudioDriverPulseAudio *ad = static_cast<AudioDriverPulseAudio *>(p_udata);
	const int count = int(ad->buffer_frames) * ad->channels;
	while (!ad->exit_thread.is_set()) {
		int16_t *out = ad->samples_out.ptrw();
		const bool locked = ad->mutex.try_lock();
		ad->mix_to_int16(locked, ad->buffer_frames, ad->channels, ad->samples_in.ptrw(), out);
		if (locked) {
			ad->mutex.unlock();
		}
		int error = 0;
		if (pa_simple_write(static_cast<pa_simple *>(ad->stream), out, count * sizeof(int16_t), &error) < 0) {
			ERR_PRINT(vformat("PulseAudio: Failed to write to the server: %s.", pa_strerror(error)));
			ad->active.clear();
			break;
		}
	}
}

float AudioDriverPulseAudio::get_latency() {
	return mix_rate ? float(buffer_frames) / mix_rate : 0.0f;
}

void AudioDriverPulseAudio::finish() {
	finish_input_device();
	exit_thread.set();
	if (thread.is_started()) {
		thread.wait_to_finish();
	}
	active.clear();
	if (stream) {
		pa_simple_free(static_cast<pa_simple *>(stream));
		stream = nullptr;
	}
}
