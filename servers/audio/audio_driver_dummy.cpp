#include "servers/audio/audio_driver_dummy.h"

#include "core/os/memory.h"
#include "core/os/os.h"

AudioDriverDummy *AudioDriverDummy::singleton = nullptr;

Error AudioDriverDummy::init() {
	active.clear();
	exit_thread.clear();

	if (mix_rate == -1) {
		mix_rate = _get_configured_mix_rate();
	}

	channels = get_channels();
	if (samples_in) {
		memdelete_arr(samples_in);
	}
	samples_in = memnew_arr(int32_t, size_t(buffer_frames) * channels);

	if (use_threads) {
		thread.start(AudioDriverDummy::thread_func, this);
	}

	return OK;
}

void AudioDriverDummy::thread_func(void *p_udata) {
	AudioDriverDummy *ad = static_cast<AudioDriverDummy *>(p_udata);

	while (!ad->exit_thread.is_set()) {
		// The mixing time is not subtracted: the pace is slightly below real time.
		const uint64_t usdelay = uint64_t((ad->buffer_frames / float(MAX(ad->mix_rate, 1))) * 1000000);
		if (ad->active.is_set()) {
			ad->lock();
			ad->start_counting_ticks();
			ad->audio_server_process(ad->buffer_frames, ad->samples_in);
			ad->stop_counting_ticks();
			ad->unlock();
		}
		OS::get_singleton()->delay_usec(usdelay);
	}
}

void AudioDriverDummy::start() {
	active.set();
}

int AudioDriverDummy::get_mix_rate() const {
	return mix_rate;
}

AudioDriver::SpeakerMode AudioDriverDummy::get_speaker_mode() const {
	return speaker_mode;
}

void AudioDriverDummy::lock() {
	mutex.lock();
}

void AudioDriverDummy::unlock() {
	mutex.unlock();
}

void AudioDriverDummy::set_use_threads(bool p_use_threads) {
	use_threads = p_use_threads;
}

void AudioDriverDummy::set_speaker_mode(SpeakerMode p_mode) {
	// Once running, the buffer follows at once: the server sizes its frames
	// by the speaker mode the driver reports.
	lock();
	speaker_mode = p_mode;
	if (samples_in) {
		channels = get_channels();
		memdelete_arr(samples_in);
		samples_in = memnew_arr(int32_t, size_t(buffer_frames) * channels);
	}
	unlock();
}

void AudioDriverDummy::set_mix_rate(int p_rate) {
	lock();
	mix_rate = p_rate;
	unlock();
}

uint32_t AudioDriverDummy::get_channels() const {
	return get_total_channels_by_speaker_mode(speaker_mode);
}

void AudioDriverDummy::mix_audio(int p_frames, int32_t *p_buffer) {
	ERR_FAIL_COND(!active.is_set());
	ERR_FAIL_COND(use_threads == true);
	ERR_FAIL_NULL(samples_in);

	int32_t *outputp = p_buffer;
	int todo = p_frames;
	while (todo > 0) {
		const int to_mix = MIN(int(buffer_frames), todo);
		lock();
		audio_server_process(to_mix, samples_in);
		const int samples = to_mix * channels;
		for (int i = 0; i < samples; i++) {
			outputp[i] = samples_in[i];
		}
		unlock();

		todo -= to_mix;
		outputp += samples;
	}
}

void AudioDriverDummy::finish() {
	if (use_threads) {
		exit_thread.set();
		if (thread.is_started()) {
			thread.wait_to_finish();
		}
	}

	if (samples_in) {
		memdelete_arr(samples_in);
		samples_in = nullptr;
	}
}

AudioDriverDummy::AudioDriverDummy() {
	singleton = this;
}
