#include "drivers/pulseaudio/audio_driver_pulseaudio.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/error/error_macros.h"
#include "core/string/print_string.h"
#include "drivers/unix/audio_driver_device.h"

#include <pulse/channelmap.h>
#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/simple.h>

#include <chrono>
#include <cstring>

namespace {

// The speaker of each output channel, in the audio server's order.
const pa_channel_position_t output_positions[8] = {
	PA_CHANNEL_POSITION_FRONT_LEFT,
	PA_CHANNEL_POSITION_FRONT_RIGHT,
	PA_CHANNEL_POSITION_FRONT_CENTER,
	PA_CHANNEL_POSITION_LFE,
	PA_CHANNEL_POSITION_REAR_LEFT,
	PA_CHANNEL_POSITION_REAR_RIGHT,
	PA_CHANNEL_POSITION_SIDE_LEFT,
	PA_CHANNEL_POSITION_SIDE_RIGHT,
};

// A short-lived connection to the sound server, for questions about its
// devices. Every wait is bounded, so a server that does not answer costs a
// moment, never a hang.
class PulseQuery {
	pa_mainloop *loop = nullptr;
	pa_context *context = nullptr;
	bool ready = false;

	template <typename F>
	bool _run_until(F p_done) {
		const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
		while (!p_done()) {
			if (std::chrono::steady_clock::now() > deadline) {
				return false;
			}
			if (pa_mainloop_prepare(loop, 50000) < 0 || pa_mainloop_poll(loop) < 0 || pa_mainloop_dispatch(loop) < 0) {
				return false;
			}
		}
		return true;
	}

public:
	PulseQuery() {
		loop = pa_mainloop_new();
		if (!loop) {
			return;
		}
		context = pa_context_new(pa_mainloop_get_api(loop), "Vorel Engine");
		if (!context || pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
			return;
		}
		_run_until([this]() {
			const pa_context_state_t state = pa_context_get_state(context);
			return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
		});
		ready = pa_context_get_state(context) == PA_CONTEXT_READY;
	}

	~PulseQuery() {
		if (context) {
			pa_context_disconnect(context);
			pa_context_unref(context);
		}
		if (loop) {
			pa_mainloop_free(loop);
		}
	}

	bool is_ready() const { return ready; }
	pa_context *get_context() const { return context; }

	// Waits for an operation to end; false when it does not in time.
	bool finish(pa_operation *p_operation) {
		if (!p_operation) {
			return false;
		}
		const bool done = _run_until([p_operation]() { return pa_operation_get_state(p_operation) != PA_OPERATION_RUNNING; });
		if (!done) {
			pa_operation_cancel(p_operation);
		}
		pa_operation_unref(p_operation);
		return done;
	}
};

struct DeviceQuery {
	bool input = false;
	Vector<AudioDriverPulseAudio::Device> devices;
	String default_name;
};

void _server_info_cb(pa_context *, const pa_server_info *p_info, void *p_udata) {
	DeviceQuery *q = static_cast<DeviceQuery *>(p_udata);
	const char *name = p_info ? (q->input ? p_info->default_source_name : p_info->default_sink_name) : nullptr;
	if (name) {
		q->default_name = String::utf8(name);
	}
}

void _sink_info_cb(pa_context *, const pa_sink_info *p_info, int p_eol, void *p_udata) {
	if (p_eol == 0 && p_info && p_info->name) {
		static_cast<DeviceQuery *>(p_udata)->devices.push_back({ String::utf8(p_info->name), int(p_info->sample_spec.channels) });
	}
}

void _source_info_cb(pa_context *, const pa_source_info *p_info, int p_eol, void *p_udata) {
	if (p_eol == 0 && p_info && p_info->name) {
		static_cast<DeviceQuery *>(p_udata)->devices.push_back({ String::utf8(p_info->name), int(p_info->sample_spec.channels) });
	}
}

} // namespace

bool AudioDriverPulseAudio::query_devices(bool p_input, Vector<Device> &r_devices, String &r_default) {
	r_devices.clear();
	r_default = String();
	PulseQuery query;
	if (!query.is_ready()) {
		return false;
	}
	DeviceQuery q;
	q.input = p_input;
	if (!query.finish(pa_context_get_server_info(query.get_context(), _server_info_cb, &q))) {
		return false;
	}
	pa_operation *list = p_input ? pa_context_get_source_info_list(query.get_context(), _source_info_cb, &q) : pa_context_get_sink_info_list(query.get_context(), _sink_info_cb, &q);
	if (!query.finish(list)) {
		return false;
	}
	r_devices = q.devices;
	r_default = q.default_name;
	return true;
}

PackedStringArray AudioDriverPulseAudio::device_list(const Vector<Device> &p_devices) {
	PackedStringArray list;
	list.push_back("Default");
	for (const Device &d : p_devices) {
		list.push_back(d.name);
	}
	return list;
}

int AudioDriverPulseAudio::device_channels(const String &p_name, const String &p_default, const Vector<Device> &p_devices) {
	for (const String &name : { p_name, p_default }) {
		for (const Device &d : p_devices) {
			if (d.name == name) {
				return d.channels;
			}
		}
	}
	return 0;
}

PackedStringArray AudioDriverPulseAudio::channel_positions(int p_channels) {
	PackedStringArray names;
	for (int i = 0; i < MIN(p_channels, 8); i++) {
		names.push_back(pa_channel_position_to_string(output_positions[i]));
	}
	return names;
}

Error AudioDriverPulseAudio::init() {
	active.clear();
	exit_thread.clear();
	mix_rate = _get_configured_mix_rate();
	const int latency = Engine::get_singleton() ? Engine::get_singleton()->get_audio_output_latency() : 15;
	buffer_frames = buffer_frames_for_latency(latency, mix_rate);

	app_name = "Vorel Engine";
	if (ProjectSettings::get_singleton() && ProjectSettings::get_singleton()->has_setting("application/config/name")) {
		const String name = ProjectSettings::get_singleton()->get_setting("application/config/name");
		if (!name.is_empty()) {
			app_name = name;
		}
	}

	{
		MutexLock lock(device_mutex);
		output_device_name = new_output_device;
	}
	// The sink decides the speaker mode.
	Vector<Device> sinks;
	String default_sink;
	int sink_channels = 0;
	if (query_devices(false, sinks, default_sink)) {
		sink_channels = device_channels(output_device_name, default_sink, sinks);
	}
	channels = output_channels_for_device(sink_channels, sink_channels);
	speaker_mode = get_speaker_mode_by_total_channels(channels);

	if (_open_stream() != OK) {
		return ERR_CANT_OPEN;
	}
	samples_in.resize(buffer_frames * channels);
	samples_out.resize(buffer_frames * channels);
	print_verbose(vformat("PulseAudio: output sampling rate: %d Hz, buffer: %d frames, channels: %d", mix_rate, int(buffer_frames), channels));
	if (audio_input_enabled() && init_input_device() != OK) {
		// The manager moves on to the next driver: nothing stays open.
		_close_stream();
		return ERR_CANT_OPEN;
	}
	return OK;
}

Error AudioDriverPulseAudio::_open_stream() {
	pa_sample_spec spec;
	spec.format = PA_SAMPLE_S16LE;
	spec.rate = uint32_t(mix_rate);
	spec.channels = uint8_t(channels);
	pa_channel_map map;
	pa_channel_map_init(&map);
	map.channels = uint8_t(channels);
	for (int i = 0; i < channels; i++) {
		map.map[i] = output_positions[i];
	}
	// The server keeps about two periods queued.
	pa_buffer_attr attr;
	memset(&attr, 0xFF, sizeof(attr));
	attr.tlength = buffer_frames * channels * 2 * 2;
	attr.minreq = buffer_frames * channels * 2;

	const CharString app = app_name.utf8();
	const CharString device = output_device_name.utf8();
	int error = 0;
	pa_simple *s = nullptr;
	if (output_device_name != "Default") {
		s = pa_simple_new(nullptr, app.get_data(), PA_STREAM_PLAYBACK, device.get_data(), "Game", &spec, &map, &attr, &error);
	}
	if (!s) {
		// "Default", or a sink that has gone away: the server's default sink.
		s = pa_simple_new(nullptr, app.get_data(), PA_STREAM_PLAYBACK, nullptr, "Game", &spec, &map, &attr, &error);
	}
	if (!s) {
		print_verbose(vformat("PulseAudio: Cannot connect to the sound server: %s.", pa_strerror(error)));
		return ERR_CANT_OPEN;
	}
	stream = s;
	return OK;
}

void AudioDriverPulseAudio::_close_stream() {
	if (stream) {
		pa_simple_free(static_cast<pa_simple *>(stream));
		stream = nullptr;
	}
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
	pa_simple *s = nullptr;
	if (input_device_name != "Default") {
		s = pa_simple_new(nullptr, "Vorel Engine", PA_STREAM_RECORD, device.get_data(), "Capture", &spec, nullptr, &attr, &error);
	}
	if (!s) {
		// "Default", or a source that has gone away: the server's default source.
		s = pa_simple_new(nullptr, "Vorel Engine", PA_STREAM_RECORD, nullptr, "Capture", &spec, nullptr, &attr, &error);
	}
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

		MutexLock lock(ad->device_mutex);
		if (ad->new_output_device != ad->output_device_name) {
			ad->output_device_name = ad->new_output_device;
			ad->_close_stream();
			if (ad->_open_stream() != OK) {
				ERR_PRINT("PulseAudio: Cannot open the output device \"" + ad->output_device_name + "\".");
				ad->active.clear();
				break;
			}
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
	_close_stream();
}

PackedStringArray AudioDriverPulseAudio::get_output_device_list() {
	Vector<Device> devices;
	String default_name;
	query_devices(false, devices, default_name);
	return device_list(devices);
}

PackedStringArray AudioDriverPulseAudio::get_input_device_list() {
	Vector<Device> devices;
	String default_name;
	query_devices(true, devices, default_name);
	return device_list(devices);
}
