#include "drivers/unix/audio_driver_device.h"

#include "core/config/project_settings.h"
#include "core/error/error_macros.h"

bool audio_input_enabled() {
	ProjectSettings *settings = ProjectSettings::get_singleton();
	return settings && settings->has_setting("audio/driver/enable_input") && bool(settings->get_setting_with_override("audio/driver/enable_input"));
}

int AudioDriverDevice::output_channels_for_device(int p_min, int p_max) {
	for (int channels = 2; channels <= 8; channels += 2) {
		if (channels >= p_min && channels <= p_max) {
			return channels;
		}
	}
	return 2;
}

String AudioDriverDevice::get_output_device() {
	MutexLock lock(device_mutex);
	return new_output_device;
}

void AudioDriverDevice::set_output_device(const String &p_name) {
	MutexLock lock(device_mutex);
	new_output_device = p_name;
	if (!active.is_set()) {
		// Not playing yet: the next open uses it.
		output_device_name = p_name;
	}
}

void AudioDriverDevice::finish_input_device() {
	input_exit.set();
	if (input_thread.is_started()) {
		input_thread.wait_to_finish();
	}
	if (input_unit) {
		close_input_unit();
		input_unit = nullptr;
	}
}

void AudioDriverDevice::_capture(const int16_t *p_samples, uint32_t p_frames) {
	if (!input_capturing.is_set() || !active.is_set()) {
		return;
	}
	MutexLock lock(mutex);
	write_captured_samples(p_samples, p_frames, input_channels, [this](int32_t p_sample) { input_buffer_write(p_sample); });
}

Error AudioDriverDevice::input_start() {
	ERR_FAIL_NULL_V(input_unit, FAILED);
	MutexLock lock(mutex);
	input_buffer_init(input_buffer_frames);
	input_capturing.set();
	return OK;
}

Error AudioDriverDevice::input_stop() {
	input_capturing.clear();
	// A capture that saw the flag still set finishes before this returns.
	MutexLock lock(mutex);
	return OK;
}

void AudioDriverDevice::set_input_device(const String &p_name) {
	input_device_name = p_name;
	if (!input_unit || !active.is_set()) {
		return;
	}
	finish_input_device();
	if (init_input_device() == OK) {
		MutexLock lock(mutex);
		input_position = 0;
		input_size = 0;
	}
}
