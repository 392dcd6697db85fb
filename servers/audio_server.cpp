#include "servers/audio_server.h"

#include "core/config/project_settings.h"
#include "core/debugger/engine_debugger.h"
#include "core/os/os.h"
#include "core/string/print_string.h"
#include "core/variant/array.h"
#include "servers/audio/audio_driver_dummy.h"

#include <cstring>

// AudioDriver

AudioDriver *AudioDriver::singleton = nullptr;

AudioDriver *AudioDriver::get_singleton() {
	return singleton;
}

void AudioDriver::set_singleton() {
	singleton = this;
}

void AudioDriver::audio_server_process(int p_frames, int32_t *p_buffer, bool p_update_mix_time) {
	if (p_update_mix_time) {
		update_mix_time(p_frames);
	}
	if (AudioServer::get_singleton()) {
		AudioServer::get_singleton()->_driver_process(p_frames, p_buffer);
	}
}

void AudioDriver::mix_to_int16(bool p_mix, int p_frames, int p_channels, int32_t *p_buffer, int16_t *p_out) {
	const int count = p_frames * p_channels;
	if (!p_mix) {
		memset(p_out, 0, count * sizeof(int16_t));
		return;
	}
	start_counting_ticks();
	audio_server_process(p_frames, p_buffer);
	stop_counting_ticks();
	for (int i = 0; i < count; i++) {
		p_out[i] = int16_t(p_buffer[i] >> 16);
	}
}

uint32_t AudioDriver::buffer_frames_for_latency(int p_latency_ms, int p_mix_rate) {
	const int64_t frames = int64_t(p_latency_ms) * p_mix_rate / 1000;
	return closest_power_of_2(uint32_t(CLAMP(frames, int64_t(1), int64_t(1) << 30)));
}

void AudioDriver::update_mix_time(int p_frames) {
	_last_mix_frames = p_frames;
	if (OS::get_singleton()) {
		_last_mix_time = OS::get_singleton()->get_ticks_usec();
	}
}

double AudioDriver::get_time_since_last_mix() {
	lock();
	const uint64_t last_mix_time = _last_mix_time;
	unlock();
	return (OS::get_singleton()->get_ticks_usec() - last_mix_time) / 1000000.0;
}

double AudioDriver::get_time_to_next_mix() {
	lock();
	const uint64_t last_mix_time = _last_mix_time;
	const uint64_t last_mix_frames = _last_mix_frames;
	unlock();
	const int mix_rate = get_mix_rate();
	if (mix_rate <= 0) {
		return 0.0;
	}
	const double since_last_mix = (OS::get_singleton()->get_ticks_usec() - last_mix_time) / 1000000.0;
	const double mix_buffer_duration = double(last_mix_frames) / double(mix_rate);
	return mix_buffer_duration - since_last_mix;
}

void AudioDriver::input_buffer_init(int driver_buffer_frames) {
	// Two channels, four driver buffers.
	const int input_buffer_size = MAX(driver_buffer_frames, 0) * 8;
	input_buffer.resize(input_buffer_size);
	input_buffer.fill(0);
	input_position = 0;
	input_size = 0;
}

void AudioDriver::input_buffer_write(int32_t sample) {
	if ((int)input_position < input_buffer.size()) {
		input_buffer.write[input_position++] = sample;
		if ((int)input_position >= input_buffer.size()) {
			input_position = 0;
		}
		if ((int)input_size < input_buffer.size()) {
			input_size++;
		}
	} else {
		WARN_PRINT("input_buffer_write: Invalid input_position=" + itos(input_position) + " input_buffer.size()=" + itos(input_buffer.size()));
	}
}

int AudioDriver::_get_configured_mix_rate() {
	const StringName audio_driver_setting = "audio/driver/mix_rate";
	int mix_rate = AudioDriverManager::DEFAULT_MIX_RATE;
	if (ProjectSettings::get_singleton() && ProjectSettings::get_singleton()->has_setting(audio_driver_setting)) {
		mix_rate = GLOBAL_GET(audio_driver_setting);
	}
	if (mix_rate < 1) {
		WARN_PRINT(vformat("Invalid mix rate of %d, consider reassigning setting '%s'. \nDefaulting mix rate to value %d.",
				mix_rate, audio_driver_setting, AudioDriverManager::DEFAULT_MIX_RATE));
		mix_rate = AudioDriverManager::DEFAULT_MIX_RATE;
	}
	return mix_rate;
}

AudioDriver::SpeakerMode AudioDriver::get_speaker_mode_by_total_channels(int p_channels) const {
	switch (p_channels) {
		case 4:
			return SPEAKER_SURROUND_31;
		case 6:
			return SPEAKER_SURROUND_51;
		case 8:
			return SPEAKER_SURROUND_71;
	}
	return SPEAKER_MODE_STEREO;
}

int AudioDriver::get_total_channels_by_speaker_mode(AudioDriver::SpeakerMode p_mode) const {
	switch (p_mode) {
		case SPEAKER_MODE_STEREO:
			return 2;
		case SPEAKER_SURROUND_31:
			return 4;
		case SPEAKER_SURROUND_51:
			return 6;
		case SPEAKER_SURROUND_71:
			return 8;
	}
	ERR_FAIL_V(2);
}

PackedStringArray AudioDriver::get_output_device_list() {
	PackedStringArray list;
	list.push_back("Default");
	return list;
}

String AudioDriver::get_output_device() {
	return "Default";
}

PackedStringArray AudioDriver::get_input_device_list() {
	PackedStringArray list;
	list.push_back("Default");
	return list;
}

void AudioDriver::start_sample_playback(const Ref<AudioSamplePlayback> &p_playback) {
	if (p_playback.is_valid()) {
		if (p_playback->stream.is_valid()) {
			WARN_PRINT_ED(vformat(R"(Trying to play stream (%s) as a sample (%s), but the driver doesn't support sample playback.)", p_playback->get_instance_id(), p_playback->stream->get_instance_id()));
		} else {
			WARN_PRINT_ED(vformat(R"(Trying to play stream (%s) as a null sample, but the driver doesn't support sample playback.)", p_playback->get_instance_id()));
		}
	} else {
		WARN_PRINT_ED("Trying to play a null sample playback from a driver that don't support sample playback.");
	}
}

// AudioDriverManager

AudioDriverDummy AudioDriverManager::dummy_driver;
AudioDriver *AudioDriverManager::drivers[MAX_DRIVERS] = {
	&AudioDriverManager::dummy_driver,
};
int AudioDriverManager::driver_count = 1;

void AudioDriverManager::add_driver(AudioDriver *p_driver) {
	ERR_FAIL_COND(driver_count >= MAX_DRIVERS);
	// The dummy moves up one slot and stays last.
	drivers[driver_count - 1] = p_driver;
	drivers[driver_count++] = &dummy_driver;
}

int AudioDriverManager::get_driver_count() {
	return driver_count;
}

void AudioDriverManager::initialize(int p_driver) {
	GLOBAL_DEF_RST("audio/driver/enable_input", false);
	GLOBAL_DEF_RST(PropertyInfo(Variant::INT, "audio/driver/mix_rate", PROPERTY_HINT_RANGE, "11025,192000,1,or_greater,suffix:Hz"), DEFAULT_MIX_RATE);
	GLOBAL_DEF_RST(PropertyInfo(Variant::INT, "audio/driver/mix_rate.web", PROPERTY_HINT_RANGE, "0,192000,1,or_greater,suffix:Hz"), 0);

	int failed_driver = -1;

	if (p_driver >= 0 && p_driver < driver_count) {
		if (drivers[p_driver]->init() == OK) {
			drivers[p_driver]->set_singleton();
			return;
		}
		failed_driver = p_driver;
	}

	for (int i = 0; i < driver_count; i++) {
		if (i == failed_driver) {
			continue;
		}
		if (drivers[i]->init() == OK) {
			drivers[i]->set_singleton();
			break;
		}
	}

	if (driver_count > 1 && AudioDriver::get_singleton() && String(AudioDriver::get_singleton()->get_name()) == "Dummy") {
		WARN_PRINT("All audio drivers failed, falling back to the dummy driver.");
	}
}

AudioDriver *AudioDriverManager::get_driver(int p_driver) {
	ERR_FAIL_INDEX_V(p_driver, driver_count, nullptr);
	return drivers[p_driver];
}

void register_audio_server_classes() {
	static bool registered = false;
	if (registered) {
		return;
	}
	registered = true;
	GDREGISTER_CLASS(AudioServer);
	GDREGISTER_CLASS(AudioStream);
	GDREGISTER_CLASS(AudioStreamPlayback);
	GDREGISTER_VIRTUAL_CLASS(AudioStreamPlaybackResampled);
	GDREGISTER_CLASS(AudioSample);
	GDREGISTER_CLASS(AudioSamplePlayback);
	GDREGISTER_VIRTUAL_CLASS(AudioEffect);
	GDREGISTER_VIRTUAL_CLASS(AudioEffectInstance);
	GDREGISTER_CLASS(AudioBusLayout);
}

// AudioServer: life cycle

AudioServer *AudioServer::singleton = nullptr;

AudioServer *AudioServer::get_singleton() {
	return singleton;
}

void AudioServer::init() {
	channel_disable_threshold_db = GLOBAL_DEF_RST(PropertyInfo(Variant::FLOAT, "audio/buses/channel_disable_threshold_db", PROPERTY_HINT_RANGE, "-80,0,0.1,suffix:dB"), -60.0);
	const float disable_time = GLOBAL_DEF_RST(PropertyInfo(Variant::FLOAT, "audio/buses/channel_disable_time", PROPERTY_HINT_RANGE, "0,5,0.01,or_greater"), 2.0);
	const float frames = MAX(disable_time * get_mix_rate(), 0.0f);
	channel_disable_frames = frames < float(UINT32_MAX) ? uint32_t(frames) : UINT32_MAX;

	buffer_size = MIX_STEP_FRAMES;
	init_channels_and_buffers();
	mix_count = 0;

	set_bus_count(1);
	set_bus_name(0, "Master");

	if (AudioDriver::get_singleton()) {
		AudioDriver::get_singleton()->start();
		AudioDriver::get_singleton()->set_sample_bus_count(1);
	}

#ifdef TOOLS_ENABLED
	set_edited(false);
#endif

	GLOBAL_DEF_RST(PropertyInfo(Variant::INT, "audio/video/video_delay_compensation_ms", PROPERTY_HINT_RANGE, "-1000,1000,1,suffix:ms"), 0);
}

void AudioServer::finish() {
	for (int i = 0; i < AudioDriverManager::get_driver_count(); i++) {
		AudioDriverManager::get_driver(i)->finish();
	}

	for (int i = 0; i < buses.size(); i++) {
		memdelete(buses[i]);
	}
	buses.clear();
	bus_map.clear();
}

void AudioServer::lock() {
	if (AudioDriver::get_singleton()) {
		AudioDriver::get_singleton()->lock();
	}
}

void AudioServer::unlock() {
	if (AudioDriver::get_singleton()) {
		AudioDriver::get_singleton()->unlock();
	}
}

AudioServer::SpeakerMode AudioServer::get_speaker_mode() const {
	ERR_FAIL_NULL_V(AudioDriver::get_singleton(), SPEAKER_MODE_STEREO);
	return (AudioServer::SpeakerMode)AudioDriver::get_singleton()->get_speaker_mode();
}

float AudioServer::get_mix_rate() const {
	ERR_FAIL_NULL_V(AudioDriver::get_singleton(), float(AudioDriverManager::DEFAULT_MIX_RATE));
	return AudioDriver::get_singleton()->get_mix_rate();
}

float AudioServer::get_input_mix_rate() const {
	ERR_FAIL_NULL_V(AudioDriver::get_singleton(), float(AudioDriverManager::DEFAULT_MIX_RATE));
	return AudioDriver::get_singleton()->get_input_mix_rate();
}

float AudioServer::read_output_peak_db() const {
	return 0;
}

double AudioServer::get_output_latency() const {
	ERR_FAIL_NULL_V(AudioDriver::get_singleton(), 0.0);
	return AudioDriver::get_singleton()->get_latency();
}

double AudioServer::get_time_to_next_mix() const {
	ERR_FAIL_NULL_V(AudioDriver::get_singleton(), 0.0);
	return AudioDriver::get_singleton()->get_time_to_next_mix();
}

double AudioServer::get_time_since_last_mix() const {
	ERR_FAIL_NULL_V(AudioDriver::get_singleton(), 0.0);
	return AudioDriver::get_singleton()->get_time_since_last_mix();
}

String AudioServer::get_driver_name() const {
	ERR_FAIL_NULL_V(AudioDriver::get_singleton(), String());
	return AudioDriver::get_singleton()->get_name();
}

void AudioServer::update() {
#ifdef DEBUG_ENABLED
	if (EngineDebugger::is_profiling("servers")) {
		AudioDriver *driver = AudioDriver::get_singleton();
		uint64_t driver_time = driver ? driver->get_profiling_time() : 0;
		uint64_t server_time = prof_time.load(std::memory_order_acquire);

		// The driver's time includes the server's.
		if (driver_time > server_time) {
			driver_time -= server_time;
		}

		Array values;

		for (int i = buses.size() - 1; i >= 0; i--) {
			Bus *bus = buses[i];
			if (bus->bypass) {
				continue;
			}
			for (int j = 0; j < bus->effects.size(); j++) {
				if (!bus->effects[j].enabled) {
					continue;
				}
				const String effect_name = bus->effects[j].effect.is_valid() ? bus->effects[j].effect->get_name() : String();
				values.push_back(String(bus->name) + effect_name);
				values.push_back((double(bus->effects[j].prof_time) / 1000000.0));

				// The effects' time is part of the server's and the driver's.
				if (bus->effects[j].prof_time < driver_time) {
					driver_time -= bus->effects[j].prof_time;
				}
				if (bus->effects[j].prof_time < server_time) {
					server_time -= bus->effects[j].prof_time;
				}
			}
		}

		values.push_back("audio_server");
		values.push_back((double(server_time) / 1000000.0));
		values.push_back("audio_driver");
		values.push_back((double(driver_time) / 1000000.0));

		values.push_front("audio_thread");
		EngineDebugger::profiler_add_frame_data("servers", values);
	}
#endif

	// Reset the profiling times of every bus effect.
	for (int i = buses.size() - 1; i >= 0; i--) {
		Bus *bus = buses[i];
		if (bus->bypass) {
			continue;
		}
		for (int j = 0; j < bus->effects.size(); j++) {
			if (!bus->effects[j].enabled) {
				continue;
			}
			bus->effects.write[j].prof_time = 0;
		}
	}

	if (AudioDriver::get_singleton()) {
		AudioDriver::get_singleton()->reset_profiling_time();
	}
	prof_time.store(0);

	for (CallbackItem *ci : update_callback_list) {
		ci->callback(ci->userdata);
	}
	mix_callback_list.maybe_cleanup();
	update_callback_list.maybe_cleanup();
	listener_changed_callback_list.maybe_cleanup();
	playback_list.maybe_cleanup();

	// Bus details replaced before the last update go now; those replaced since
	// then go with the next update.
	for (AudioStreamPlaybackBusDetails *bus_details : bus_details_graveyard_frame_old) {
		bus_details_graveyard_frame_old.erase(bus_details, [](AudioStreamPlaybackBusDetails *d) { delete d; });
	}
	for (AudioStreamPlaybackBusDetails *bus_details : bus_details_graveyard) {
		bus_details_graveyard_frame_old.insert(bus_details);
		bus_details_graveyard.erase(bus_details);
	}
	bus_details_graveyard.maybe_cleanup();
	bus_details_graveyard_frame_old.maybe_cleanup();
}

// Callbacks

void AudioServer::_remove_callback(SafeList<CallbackItem *> &p_list, AudioCallback p_callback, void *p_userdata) {
	for (CallbackItem *ci : p_list) {
		if (ci->callback == p_callback && ci->userdata == p_userdata) {
			p_list.erase(ci, [](CallbackItem *c) { delete c; });
		}
	}
}

void AudioServer::add_update_callback(AudioCallback p_callback, void *p_userdata) {
	CallbackItem *ci = new CallbackItem();
	ci->callback = p_callback;
	ci->userdata = p_userdata;
	update_callback_list.insert(ci);
}

void AudioServer::remove_update_callback(AudioCallback p_callback, void *p_userdata) {
	_remove_callback(update_callback_list, p_callback, p_userdata);
}

void AudioServer::add_mix_callback(AudioCallback p_callback, void *p_userdata) {
	CallbackItem *ci = new CallbackItem();
	ci->callback = p_callback;
	ci->userdata = p_userdata;
	mix_callback_list.insert(ci);
}

void AudioServer::remove_mix_callback(AudioCallback p_callback, void *p_userdata) {
	_remove_callback(mix_callback_list, p_callback, p_userdata);
}

void AudioServer::add_listener_changed_callback(AudioCallback p_callback, void *p_userdata) {
	CallbackItem *ci = new CallbackItem();
	ci->callback = p_callback;
	ci->userdata = p_userdata;
	listener_changed_callback_list.insert(ci);
}

void AudioServer::remove_listener_changed_callback(AudioCallback p_callback, void *p_userdata) {
	_remove_callback(listener_changed_callback_list, p_callback, p_userdata);
}

void AudioServer::notify_listener_changed() {
	for (CallbackItem *ci : listener_changed_callback_list) {
		ci->callback(ci->userdata);
	}
}

// Samples

AudioServer::PlaybackType AudioServer::get_default_playback_type() const {
	int playback_type = PLAYBACK_TYPE_STREAM;
	ProjectSettings *ps = ProjectSettings::get_singleton();
	if (ps) {
		AudioServer *self = const_cast<AudioServer *>(this);
		self->playback_type_lock.lock();
		if (playback_type_settings_version != ps->get_version()) {
			const StringName key = "audio/general/default_playback_type";
			self->playback_type_cached = ps->has_setting(key) ? int(ps->get_setting_with_override(key)) : int(PLAYBACK_TYPE_DEFAULT);
			self->playback_type_settings_version = ps->get_version();
		}
		playback_type = playback_type_cached;
		self->playback_type_lock.unlock();
	}

	ERR_FAIL_COND_V_MSG(
			playback_type < 0 || playback_type >= PlaybackType::PLAYBACK_TYPE_MAX,
			PlaybackType::PLAYBACK_TYPE_STREAM,
			vformat(R"(Project settings value (%s) for "audio/general/default_playback_type" is not supported)", playback_type));

	switch (playback_type) {
		case 1:
			return PlaybackType::PLAYBACK_TYPE_SAMPLE;
		case 0:
		case 2:
		default:
			return PlaybackType::PLAYBACK_TYPE_STREAM;
	}
}

bool AudioServer::is_stream_registered_as_sample(const Ref<AudioStream> &p_stream) {
	ERR_FAIL_COND_V_MSG(p_stream.is_null(), false, "Parameter p_stream is null.");
	ERR_FAIL_NULL_V(AudioDriver::get_singleton(), false);
	return AudioDriver::get_singleton()->is_stream_registered_as_sample(p_stream);
}

void AudioServer::register_stream_as_sample(const Ref<AudioStream> &p_stream) {
	ERR_FAIL_COND_MSG(p_stream.is_null(), "Parameter p_stream is null.");
	ERR_FAIL_COND_MSG(!(p_stream->can_be_sampled()), "Parameter p_stream cannot be sampled.");
	register_sample(p_stream->generate_sample());
}

void AudioServer::unregister_stream_as_sample(const Ref<AudioStream> &p_stream) {
	ERR_FAIL_COND_MSG(p_stream.is_null(), "Parameter p_stream is null.");
	ERR_FAIL_COND_MSG(!(p_stream->can_be_sampled()), "Parameter p_stream cannot be sampled.");
	unregister_sample(p_stream->generate_sample());
}

void AudioServer::register_sample(const Ref<AudioSample> &p_sample) {
	ERR_FAIL_COND_MSG(p_sample.is_null(), "Parameter p_sample is null.");
	ERR_FAIL_COND_MSG(p_sample->stream.is_null(), "Parameter p_sample->stream is null.");
	ERR_FAIL_COND_MSG(!(p_sample->stream->can_be_sampled()), "Parameter p_stream cannot be sampled.");
	ERR_FAIL_NULL(AudioDriver::get_singleton());
	AudioDriver::get_singleton()->register_sample(p_sample);
}

void AudioServer::unregister_sample(const Ref<AudioSample> &p_sample) {
	ERR_FAIL_COND_MSG(p_sample.is_null(), "Parameter p_sample is null.");
	ERR_FAIL_COND_MSG(p_sample->stream.is_null(), "Parameter p_sample->stream is null.");
	ERR_FAIL_NULL(AudioDriver::get_singleton());
	AudioDriver::get_singleton()->unregister_sample(p_sample);
}

void AudioServer::start_sample_playback(const Ref<AudioSamplePlayback> &p_playback) {
	ERR_FAIL_COND_MSG(p_playback.is_null(), "Parameter p_playback is null.");
	ERR_FAIL_NULL(AudioDriver::get_singleton());
	AudioDriver::get_singleton()->start_sample_playback(p_playback);
	sample_playback_list.push_back(p_playback);
}

void AudioServer::stop_sample_playback(const Ref<AudioSamplePlayback> &p_playback) {
	ERR_FAIL_COND_MSG(p_playback.is_null(), "Parameter p_playback is null.");
	const int64_t found = sample_playback_list.find(p_playback);
	if (found < 0) {
		return;
	}
	sample_playback_list.remove_at(found);
	if (AudioDriver::get_singleton()) {
		AudioDriver::get_singleton()->stop_sample_playback(p_playback);
	}
	const Ref<AudioStreamPlayback> stream_playback = p_playback->stream_playback;
	if (stream_playback.is_valid()) {
		stream_playback->set_sample_playback(nullptr);
		stop_playback_stream(stream_playback);
	}
}

void AudioServer::set_sample_playback_pause(const Ref<AudioSamplePlayback> &p_playback, bool p_paused) {
	ERR_FAIL_COND_MSG(p_playback.is_null(), "Parameter p_playback is null.");
	ERR_FAIL_NULL(AudioDriver::get_singleton());
	AudioDriver::get_singleton()->set_sample_playback_pause(p_playback, p_paused);
}

bool AudioServer::is_sample_playback_active(const Ref<AudioSamplePlayback> &p_playback) {
	ERR_FAIL_COND_V(p_playback.is_null(), false);
	return sample_playback_list.find(p_playback) >= 0;
}

double AudioServer::get_sample_playback_position(const Ref<AudioSamplePlayback> &p_playback) {
	ERR_FAIL_COND_V_MSG(p_playback.is_null(), 0.0, "Condition \"p_playback.is_null()\" is true. Returning: false");
	ERR_FAIL_NULL_V(AudioDriver::get_singleton(), 0.0);
	return AudioDriver::get_singleton()->get_sample_playback_position(p_playback);
}

void AudioServer::update_sample_playback_pitch_scale(const Ref<AudioSamplePlayback> &p_playback, float p_pitch_scale) {
	ERR_FAIL_COND_MSG(p_playback.is_null(), "Parameter p_playback is null.");
	ERR_FAIL_NULL(AudioDriver::get_singleton());
	AudioDriver::get_singleton()->update_sample_playback_pitch_scale(p_playback, p_pitch_scale);
}

// Input capture

Error AudioServer::set_input_device_active(bool p_is_active) {
	if (input_device_active == p_is_active) {
		return OK;
	}
	ERR_FAIL_NULL_V(AudioDriver::get_singleton(), FAILED);

	if (p_is_active) {
		const bool enabled = ProjectSettings::get_singleton() && ProjectSettings::get_singleton()->has_setting("audio/driver/enable_input") && bool(GLOBAL_GET("audio/driver/enable_input"));
		if (!enabled) {
			WARN_PRINT("You must enable the project setting \"audio/driver/enable_input\" to use audio capture.");
			return FAILED;
		}
		input_read_pos = 0;
		input_device_active = true;
		return AudioDriver::get_singleton()->input_start();
	}
	input_device_active = false;
	return AudioDriver::get_singleton()->input_stop();
}

int64_t AudioServer::get_input_frames_available() {
	AudioDriver *ad = AudioDriver::get_singleton();
	ERR_FAIL_NULL_V(ad, 0);
	ad->lock();
	const int buffer_size_samples = ad->get_input_buffer().size();
	int64_t input_position = ad->get_input_position();
	ad->unlock();

	if (input_position < input_read_pos) {
		input_position += buffer_size_samples;
	}
	return (input_position - input_read_pos) / 2;
}

int64_t AudioServer::get_input_buffer_length_frames() {
	AudioDriver *ad = AudioDriver::get_singleton();
	ERR_FAIL_NULL_V(ad, 0);
	ad->lock();
	const int64_t buffered = ad->get_input_buffer().size() / 2;
	ad->unlock();
	return buffered;
}

PackedVector2Array AudioServer::get_input_frames(int p_frames) {
	PackedVector2Array ret;
	AudioDriver *ad = AudioDriver::get_singleton();
	ERR_FAIL_NULL_V(ad, ret);
	ad->lock();
	const Vector<int32_t> buf = ad->get_input_buffer();
	int64_t input_position = ad->get_input_position();
	ad->unlock();

	const int64_t ring_size = buf.size();
	if (input_position < input_read_pos) {
		input_position += ring_size;
	}
	if (p_frames < 0 || ring_size == 0 || input_read_pos + int64_t(p_frames) * 2 > input_position) {
		return ret;
	}
	ret.resize(p_frames);
	Vector2 *w = ret.ptrw();
	for (int i = 0; i < p_frames; i++) {
		const float l = (buf[input_read_pos++] >> 16) / 32768.0f;
		if (input_read_pos >= ring_size) {
			input_read_pos = 0;
		}
		const float r = (buf[input_read_pos++] >> 16) / 32768.0f;
		if (input_read_pos >= ring_size) {
			input_read_pos = 0;
		}
		w[i] = Vector2(l, r);
	}
	return ret;
}

// Devices

PackedStringArray AudioServer::get_output_device_list() {
	ERR_FAIL_NULL_V(AudioDriver::get_singleton(), PackedStringArray());
	return AudioDriver::get_singleton()->get_output_device_list();
}

String AudioServer::get_output_device() {
	ERR_FAIL_NULL_V(AudioDriver::get_singleton(), String());
	return AudioDriver::get_singleton()->get_output_device();
}

void AudioServer::set_output_device(const String &p_name) {
	ERR_FAIL_NULL(AudioDriver::get_singleton());
	AudioDriver::get_singleton()->set_output_device(p_name);
}

PackedStringArray AudioServer::get_input_device_list() {
	ERR_FAIL_NULL_V(AudioDriver::get_singleton(), PackedStringArray());
	return AudioDriver::get_singleton()->get_input_device_list();
}

String AudioServer::get_input_device() {
	ERR_FAIL_NULL_V(AudioDriver::get_singleton(), String());
	return AudioDriver::get_singleton()->get_input_device();
}

void AudioServer::set_input_device(const String &p_name) {
	ERR_FAIL_NULL(AudioDriver::get_singleton());
	AudioDriver::get_singleton()->set_input_device(p_name);
}

void AudioServer::set_enable_tagging_used_audio_streams(bool p_enable) {
	tag_used_audio_streams = p_enable;
}

uint64_t AudioServer::get_mix_count() const {
	return mix_count;
}

uint64_t AudioServer::get_mixed_frames() const {
	return mix_frames;
}

void AudioServer::set_playback_speed_scale(float p_scale) {
	ERR_FAIL_COND(p_scale <= 0);
	playback_speed_scale = p_scale;
}

float AudioServer::get_playback_speed_scale() const {
	return playback_speed_scale;
}

AudioServer::AudioServer() {
	singleton = this;
}

AudioServer::~AudioServer() {
	// Playbacks still listed go with the server.
	for (AudioStreamPlaybackListNode *node : playback_list) {
		_delete_stream_playback_list_node(node);
	}
	playback_list.maybe_cleanup();
	for (AudioStreamPlaybackBusDetails *d : bus_details_graveyard) {
		bus_details_graveyard.erase(d, [](AudioStreamPlaybackBusDetails *p) { delete p; });
	}
	for (AudioStreamPlaybackBusDetails *d : bus_details_graveyard_frame_old) {
		bus_details_graveyard_frame_old.erase(d, [](AudioStreamPlaybackBusDetails *p) { delete p; });
	}
	bus_details_graveyard.maybe_cleanup();
	bus_details_graveyard_frame_old.maybe_cleanup();
	for (SafeList<CallbackItem *> *list : { &update_callback_list, &mix_callback_list, &listener_changed_callback_list }) {
		for (CallbackItem *ci : *list) {
			list->erase(ci, [](CallbackItem *c) { delete c; });
		}
		list->maybe_cleanup();
	}
	for (int i = 0; i < buses.size(); i++) {
		memdelete(buses[i]);
	}
	buses.clear();
	bus_map.clear();
	singleton = nullptr;
}
