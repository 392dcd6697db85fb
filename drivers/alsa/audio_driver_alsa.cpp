#include "drivers/alsa/audio_driver_alsa.h"

#include "core/config/engine.h"
#include "core/error/error_macros.h"
#include "core/string/print_string.h"
#include "drivers/unix/audio_driver_device.h"

#include <alsa/asoundlib.h>

#include <cerrno>

#define PCM static_cast<snd_pcm_t *>(pcm_handle)

// ALSA writes its own diagnostics to stderr; the engine reports failures itself.
static void _quiet_alsa_errors(const char *, int, const char *, int, const char *, ...) {}

Error AudioDriverALSA::_init_device(bool p_choose_channels) {
	const String device = output_device_name == "Default" ? String("default") : output_device_name;
	snd_pcm_t *pcm = nullptr;
	int status = snd_pcm_open(&pcm, device.utf8().get_data(), SND_PCM_STREAM_PLAYBACK, 0);
	if (status < 0 && device != "default") {
		// A device that has gone away: the default one plays instead.
		status = snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0);
	}
	ERR_FAIL_COND_V_MSG(status < 0, ERR_CANT_OPEN, vformat("ALSA: Cannot open device: %s.", snd_strerror(status)));
	pcm_handle = pcm;

	snd_pcm_hw_params_t *hw;
	snd_pcm_hw_params_alloca(&hw);
	unsigned int rate = mix_rate;
	snd_pcm_uframes_t period = buffer_frames;
	snd_pcm_uframes_t buffer = buffer_frames * 2;
	int dir = 0;
#define CHECK(m_call)                                                                           \
	if ((status = (m_call)) < 0) {                                                                \
		_finish_device();                                                                          \
		ERR_FAIL_V_MSG(ERR_CANT_OPEN, vformat("ALSA: %s failed: %s.", #m_call, snd_strerror(status))); \
	}
	CHECK(snd_pcm_hw_params_any(pcm, hw));
	CHECK(snd_pcm_hw_params_set_access(pcm, hw, SND_PCM_ACCESS_RW_INTERLEAVED));
	CHECK(snd_pcm_hw_params_set_format(pcm, hw, SND_PCM_FORMAT_S16_LE));
	if (p_choose_channels) {
		// The device decides the speaker mode; a later switch of device keeps
		// it, as the server mixes for it.
		unsigned int min_channels = 0;
		unsigned int max_channels = 0;
		CHECK(snd_pcm_hw_params_get_channels_min(hw, &min_channels));
		CHECK(snd_pcm_hw_params_get_channels_max(hw, &max_channels));
		channels = output_channels_for_device(int(MIN(min_channels, 64u)), int(MIN(max_channels, 64u)));
		speaker_mode = get_speaker_mode_by_total_channels(channels);
	}
	CHECK(snd_pcm_hw_params_set_channels(pcm, hw, channels));
	CHECK(snd_pcm_hw_params_set_rate_near(pcm, hw, &rate, &dir));
	CHECK(snd_pcm_hw_params_set_period_size_near(pcm, hw, &period, &dir));
	CHECK(snd_pcm_hw_params_set_buffer_size_near(pcm, hw, &buffer));
	CHECK(snd_pcm_hw_params(pcm, hw));
#undef CHECK
	// The device may settle on another rate or period than asked for.
	mix_rate = rate;
	period_size = MAX(snd_pcm_uframes_t(1), period);
	samples_in.resize(period_size * channels);
	samples_out.resize(period_size * channels);
	print_verbose(vformat("ALSA: output sampling rate: %d Hz, period: %d frames, buffer: %d frames, channels: %d", int(mix_rate), int(period_size), int(buffer), channels));
	return OK;
}

void AudioDriverALSA::_finish_device() {
	if (pcm_handle) {
		snd_pcm_close(PCM);
		pcm_handle = nullptr;
	}
}

Error AudioDriverALSA::init() {
	active.clear();
	exit_thread.clear();
	channels = 2;
	speaker_mode = SPEAKER_MODE_STEREO;
	mix_rate = _get_configured_mix_rate();
	const int latency = Engine::get_singleton() ? Engine::get_singleton()->get_audio_output_latency() : 15;
	buffer_frames = buffer_frames_for_latency(latency, mix_rate);
	snd_lib_error_set_handler(_quiet_alsa_errors);
	{
		MutexLock lock(device_mutex);
		output_device_name = new_output_device;
	}
	const Error err = _init_device(true);
	if (err != OK || !audio_input_enabled()) {
		return err;
	}
	const Error input_err = init_input_device();
	if (input_err != OK) {
		// The manager moves on to the next driver: nothing stays open.
		_finish_device();
	}
	return input_err;
}

Error AudioDriverALSA::init_input_device() {
	const String device = input_device_name == "Default" ? String("default") : input_device_name;
	snd_pcm_t *pcm = nullptr;
	int status = snd_pcm_open(&pcm, device.utf8().get_data(), SND_PCM_STREAM_CAPTURE, 0);
	if (status < 0 && device != "default") {
		status = snd_pcm_open(&pcm, "default", SND_PCM_STREAM_CAPTURE, 0);
	}
	ERR_FAIL_COND_V_MSG(status < 0, ERR_CANT_OPEN, vformat("ALSA: Cannot open input device: %s.", snd_strerror(status)));

	snd_pcm_hw_params_t *hw;
	snd_pcm_hw_params_alloca(&hw);
	unsigned int rate = mix_rate;
	snd_pcm_uframes_t period = buffer_frames;
	int dir = 0;
	int channels_in = 2;
#define CHECK(m_call)                                                                                 \
	if ((status = (m_call)) < 0) {                                                                      \
		snd_pcm_close(pcm);                                                                              \
		ERR_FAIL_V_MSG(ERR_CANT_OPEN, vformat("ALSA: %s failed: %s.", #m_call, snd_strerror(status))); \
	}
	CHECK(snd_pcm_hw_params_any(pcm, hw));
	CHECK(snd_pcm_hw_params_set_access(pcm, hw, SND_PCM_ACCESS_RW_INTERLEAVED));
	CHECK(snd_pcm_hw_params_set_format(pcm, hw, SND_PCM_FORMAT_S16_LE));
	if (snd_pcm_hw_params_set_channels(pcm, hw, 2) < 0) {
		// A mono microphone.
		channels_in = 1;
		CHECK(snd_pcm_hw_params_set_channels(pcm, hw, 1));
	}
	CHECK(snd_pcm_hw_params_set_rate_near(pcm, hw, &rate, &dir));
	CHECK(snd_pcm_hw_params_set_period_size_near(pcm, hw, &period, &dir));
	CHECK(snd_pcm_hw_params(pcm, hw));
#undef CHECK
	snd_pcm_start(pcm);
	input_unit = pcm;
	input_mix_rate = int(rate);
	input_channels = channels_in;
	input_buffer_frames = uint32_t(MAX(snd_pcm_uframes_t(1), period));
	input_samples.resize(input_buffer_frames * input_channels);
	input_exit.clear();
	input_thread.start(_input_thread_func, this);
	print_verbose(vformat("ALSA: input sampling rate: %d Hz, period: %d frames, channels: %d", int(input_mix_rate), int(input_buffer_frames), input_channels));
	return OK;
}

// Reads the device all the time, so that it never overruns; the samples go
// to the ring buffer only while capture is on and the driver plays.
void AudioDriverALSA::_input_thread_func(void *p_udata) {
	AudioDriverALSA *ad = static_cast<AudioDriverALSA *>(p_udata);
	snd_pcm_t *pcm = static_cast<snd_pcm_t *>(ad->input_unit);
	while (!ad->input_exit.is_set()) {
		// Waits a little at a time, so that the end of capture is seen.
		const int ready = snd_pcm_wait(pcm, 100);
		if (ready == 0) {
			continue;
		}
		int16_t *samples = ad->input_samples.ptrw();
		const snd_pcm_sframes_t read = ready < 0 ? snd_pcm_sframes_t(ready) : snd_pcm_readi(pcm, samples, ad->input_buffer_frames);
		if (read < 0) {
			if (read == -EAGAIN) {
				continue;
			}
			// Overruns and suspends restart the stream; anything else ends capture.
			if (snd_pcm_recover(pcm, int(read), 1) < 0) {
				ERR_PRINT(vformat("ALSA: Failed to read from the input device: %s.", snd_strerror(int(read))));
				break;
			}
			snd_pcm_start(pcm);
			continue;
		}
		ad->_capture(samples, uint32_t(read));
	}
}

void AudioDriverALSA::close_input_unit() {
	snd_pcm_close(static_cast<snd_pcm_t *>(input_unit));
}

void AudioDriverALSA::start() {
	if (!pcm_handle || active.is_set()) {
		return;
	}
	active.set();
	thread.start(_thread_func, this);
}

void AudioDriverALSA::_thread_func(void *p_udata) {
	AudioDriverALSA *ad = static_cast<AudioDriverALSA *>(p_udata);
	while (!ad->exit_thread.is_set()) {
		const bool locked = ad->active.is_set() && ad->try_lock();
		ad->mix_to_int16(locked, ad->period_size, ad->channels, ad->samples_in.ptrw(), ad->samples_out.ptrw());
		if (locked) {
			ad->unlock();
		}

		{
			MutexLock lock(ad->device_mutex);
			if (ad->new_output_device != ad->output_device_name) {
				ad->output_device_name = ad->new_output_device;
				ad->_finish_device();
				if (ad->_init_device(false) != OK) {
					ad->active.clear();
				}
			}
		}
		if (!ad->pcm_handle) {
			break;
		}
		int16_t *src = ad->samples_out.ptrw();
		snd_pcm_uframes_t left = ad->period_size;
		while (left > 0 && !ad->exit_thread.is_set()) {
			const snd_pcm_sframes_t written = snd_pcm_writei(static_cast<snd_pcm_t *>(ad->pcm_handle), src, left);
			if (written >= 0) {
				src += written * ad->channels;
				left -= written;
				continue;
			}
			if (written == -EAGAIN) {
				continue;
			}
			// Underruns and suspends restart the stream; anything else ends playback.
			if (snd_pcm_recover(static_cast<snd_pcm_t *>(ad->pcm_handle), int(written), 1) < 0) {
				ERR_PRINT(vformat("ALSA: Failed to write to the device: %s.", snd_strerror(int(written))));
				ad->active.clear();
				ad->exit_thread.set();
				break;
			}
		}
	}
}

float AudioDriverALSA::get_latency() {
	return mix_rate ? float(period_size) / mix_rate : 0.0f;
}

bool AudioDriverALSA::try_lock() {
	return mutex.try_lock();
}

void AudioDriverALSA::finish() {
	finish_input_device();
	exit_thread.set();
	if (thread.is_started()) {
		thread.wait_to_finish();
	}
	active.clear();
	_finish_device();
}

PackedStringArray AudioDriverALSA::get_output_device_list() {
	return _get_device_list(false);
}

PackedStringArray AudioDriverALSA::get_input_device_list() {
	return _get_device_list(true);
}

PackedStringArray AudioDriverALSA::_get_device_list(bool p_input) {
	PackedStringArray list;
	list.push_back("Default");
	void **hints = nullptr;
	if (snd_device_name_hint(-1, "pcm", &hints) < 0) {
		return list;
	}
	for (void **n = hints; *n != nullptr; n++) {
		char *name = snd_device_name_get_hint(*n, "NAME");
		char *io = snd_device_name_get_hint(*n, "IOID");
		// Devices without an IOID do both directions.
		if (name && (io == nullptr || String(io) == (p_input ? "Input" : "Output"))) {
			const String device = String::utf8(name);
			if (device != "default" && !list.has(device)) {
				list.push_back(device);
			}
		}
		free(name);
		free(io);
	}
	snd_device_name_free_hint(hints);
	return list;
}
