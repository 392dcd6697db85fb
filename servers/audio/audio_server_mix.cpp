// The mixing side of the audio server: runs on the driver's thread with the
// driver's lock held.

#include "servers/audio_server.h"

#include "core/os/os.h"

#include <cmath>

namespace {

// A float sample as the driver's 32-bit integer: 20 significant bits shifted
// into the top of the word.
_ALWAYS_INLINE_ int32_t sample_to_driver(float p_sample) {
	if (std::isnan(p_sample)) {
		return 0;
	}
	const float clamped = float(CLAMP(double(p_sample), -1.0, 1.0));
	const int32_t v = int32_t(clamped * 1048575.0f);
	return v * 2048;
}

_ALWAYS_INLINE_ float db_to_linear(float p_db) {
	return std::exp(p_db * 0.11512925464970228420089957273422f);
}

_ALWAYS_INLINE_ float linear_to_db(float p_linear) {
	return std::log(p_linear) * 8.6858896380650365530225783783321f;
}

} // namespace

void AudioServer::_driver_process(int p_frames, int32_t *p_buffer) {
	mix_count++;
	int todo = p_frames;

	const uint64_t prof_ticks = OS::get_singleton()->get_ticks_usec();

	if (channel_count != get_channel_count()) {
		// The driver's speaker mode changed.
		init_channels_and_buffers();
	}

	ERR_FAIL_COND_MSG(buses.is_empty() && todo, "AudioServer bus count is less than 1.");

	if (buffer_size == 0 || buses[0]->channels.is_empty()) {
		// Not initialized: nothing to mix, and a step would produce no frames.
		const int samples = MAX(p_frames, 0) * MAX(get_channel_count(), 1) * 2;
		for (int i = 0; i < samples; i++) {
			p_buffer[i] = 0;
		}
		prof_time.fetch_add(OS::get_singleton()->get_ticks_usec() - prof_ticks);
		return;
	}

	while (todo) {
		if (to_mix == 0) {
			_mix_step();
		}

		const int to_copy = MIN(to_mix, todo);

		Bus *master = buses[0];

		const int from = buffer_size - to_mix;
		const int from_buf = p_frames - todo;

		// Master bus is always stereo pairs, one per channel pair of the driver.
		const int cs = master->channels.size();

		for (int k = 0; k < cs; k++) {
			int32_t *dest = &p_buffer[from_buf * (cs * 2) + (k * 2)];

			if (debug_mute || !master->channels[k].active) {
				for (int j = 0; j < to_copy; j++) {
					dest[j * (cs * 2) + 0] = 0;
					dest[j * (cs * 2) + 1] = 0;
				}
			} else {
				const AudioFrame *buf = master->channels[k].buffer.ptr();
				for (int j = 0; j < to_copy; j++) {
					dest[j * (cs * 2) + 0] = sample_to_driver(buf[from + j].left);
					dest[j * (cs * 2) + 1] = sample_to_driver(buf[from + j].right);
				}
			}
		}

		todo -= to_copy;
		to_mix -= to_copy;
	}

	prof_time.fetch_add(OS::get_singleton()->get_ticks_usec() - prof_ticks);
}

void AudioServer::_mix_step() {
	bool solo_mode = false;

	for (int i = 0; i < buses.size(); i++) {
		Bus *bus = buses[i];
		bus->index_cache = i;
		for (int k = 0; k < bus->channels.size(); k++) {
			bus->channels.write[k].used = false;
		}

		if (bus->solo) {
			// A solo bus keeps its whole send path audible.
			solo_mode = true;
			bus->soloed = true;
			do {
				if (bus != buses[0]) {
					Bus **send = bus_map.getptr(bus->send);
					if (send && (*send)->index_cache < bus->index_cache) {
						bus = *send;
					} else {
						bus = buses[0];
					}
				}
				bus->soloed = true;
			} while (bus != buses[0]);
		} else {
			bus->soloed = false;
		}
	}

	for (CallbackItem *ci : mix_callback_list) {
		ci->callback(ci->userdata);
	}

	AudioFrame *mix_buf = mix_buffer.ptrw();

	for (AudioStreamPlaybackListNode *playback : playback_list) {
		const AudioStreamPlaybackListNode::PlaybackState state = playback->state.load();
		if (state == AudioStreamPlaybackListNode::PAUSED) {
			continue;
		}
		if (playback->stream_playback.is_null() || playback->stream_playback->get_is_sample()) {
			continue;
		}

		const bool fading_out = state == AudioStreamPlaybackListNode::FADE_OUT_TO_DELETION || state == AudioStreamPlaybackListNode::FADE_OUT_TO_PAUSE;

		// The output runs LOOKAHEAD_BUFFER_SIZE frames behind the playback.
		for (int i = 0; i < LOOKAHEAD_BUFFER_SIZE; i++) {
			mix_buf[i] = playback->lookahead[i];
		}

		int mixed_frames = playback->stream_playback->mix(&mix_buf[LOOKAHEAD_BUFFER_SIZE], playback->pitch_scale.load(std::memory_order_acquire), buffer_size);
		mixed_frames = CLAMP(mixed_frames, 0, int(buffer_size));

		if (tag_used_audio_streams && playback->stream_playback->is_playing()) {
			playback->stream_playback->tag_used_streams();
		}

		if (mixed_frames != int(buffer_size)) {
			// The stream ended: fade out what it produced.
			float fadeout_base = 0.94f;
			float fadeout_coefficient = 1.0f;
			for (int idx = mixed_frames; idx < int(buffer_size); idx++) {
				fadeout_coefficient *= fadeout_base;
				mix_buf[idx] *= fadeout_coefficient;
			}
			playback->state.store(AudioStreamPlaybackListNode::AWAITING_DELETION);
		} else {
			for (int i = 0; i < LOOKAHEAD_BUFFER_SIZE; i++) {
				playback->lookahead[i] = mix_buf[buffer_size + i];
			}
		}

		AudioStreamPlaybackBusDetails *bus_details_ptr = playback->bus_details.load();
		ERR_CONTINUE_MSG(bus_details_ptr == nullptr, "Parameter \"bus_details_ptr\" is null.");
		// A local copy: the main thread may swap the record during the step.
		AudioStreamPlaybackBusDetails bus_details = *bus_details_ptr;
		AudioStreamPlaybackBusDetails *prev_bus_details = playback->prev_bus_details;

		const float cutoff_hz = playback->attenuation_filter_cutoff_hz.load(std::memory_order_acquire);
		const float highshelf_gain = playback->highshelf_gain.load(std::memory_order_acquire);

		for (int idx = 0; idx < MAX_BUSES_PER_PLAYBACK; idx++) {
			if (!bus_details.bus_active[idx]) {
				continue;
			}
			const int bus_idx = thread_find_bus_index(bus_details.bus[idx]);

			int prev_bus_idx = -1;
			for (int search_idx = 0; search_idx < MAX_BUSES_PER_PLAYBACK; search_idx++) {
				if (prev_bus_details->bus_active[search_idx] && prev_bus_details->bus[search_idx] == bus_details.bus[idx]) {
					prev_bus_idx = search_idx;
					break;
				}
			}

			for (int channel_idx = 0; channel_idx < channel_count; channel_idx++) {
				AudioFrame *channel_buf = thread_get_channel_mix_buffer(bus_idx, channel_idx);
				if (!channel_buf) {
					continue;
				}
				if (fading_out) {
					bus_details.volume[idx][channel_idx] = AudioFrame(0, 0);
				}
				const AudioFrame channel_vol = bus_details.volume[idx][channel_idx];
				// A bus new to the playback starts at its volume without a ramp.
				const AudioFrame prev_channel_vol = prev_bus_idx != -1 ? prev_bus_details->volume[prev_bus_idx][channel_idx] : channel_vol;

				_mix_step_for_channel(channel_buf, mix_buf, prev_channel_vol, channel_vol, cutoff_hz, highshelf_gain,
						&playback->filter_process[channel_idx * 2], &playback->filter_process[channel_idx * 2 + 1]);
			}
		}

		// Buses the playback left ramp down to silence.
		for (int idx = 0; idx < MAX_BUSES_PER_PLAYBACK; idx++) {
			if (!prev_bus_details->bus_active[idx]) {
				continue;
			}
			bool found = false;
			for (int search_idx = 0; search_idx < MAX_BUSES_PER_PLAYBACK; search_idx++) {
				if (bus_details.bus[search_idx] == prev_bus_details->bus[idx]) {
					found = true;
					break;
				}
			}
			if (found) {
				continue;
			}
			const int bus_idx = thread_find_bus_index(prev_bus_details->bus[idx]);
			for (int channel_idx = 0; channel_idx < channel_count; channel_idx++) {
				AudioFrame *channel_buf = thread_get_channel_mix_buffer(bus_idx, channel_idx);
				if (!channel_buf) {
					continue;
				}
				_mix_step_for_channel(channel_buf, mix_buf, prev_bus_details->volume[idx][channel_idx], AudioFrame(0, 0), cutoff_hz, highshelf_gain,
						&playback->filter_process[channel_idx * 2], &playback->filter_process[channel_idx * 2 + 1]);
			}
		}

		for (int bus_idx = 0; bus_idx < MAX_BUSES_PER_PLAYBACK; bus_idx++) {
			prev_bus_details->bus_active[bus_idx] = bus_details.bus_active[bus_idx];
			prev_bus_details->bus[bus_idx] = bus_details.bus[bus_idx];
			for (int channel_idx = 0; channel_idx < MAX_CHANNELS_PER_BUS; channel_idx++) {
				prev_bus_details->volume[bus_idx][channel_idx] = bus_details.volume[bus_idx][channel_idx];
			}
		}

		switch (playback->state.load()) {
			case AudioStreamPlaybackListNode::AWAITING_DELETION:
			case AudioStreamPlaybackListNode::FADE_OUT_TO_DELETION:
				_delete_stream_playback_list_node(playback);
				break;
			case AudioStreamPlaybackListNode::FADE_OUT_TO_PAUSE: {
				// Pause if it wasn't stopped meanwhile.
				AudioStreamPlaybackListNode::PlaybackState old_state = AudioStreamPlaybackListNode::FADE_OUT_TO_PAUSE;
				AudioStreamPlaybackListNode::PlaybackState new_state = AudioStreamPlaybackListNode::PAUSED;
				playback->state.compare_exchange_strong(old_state, new_state);
			} break;
			case AudioStreamPlaybackListNode::PLAYING:
			case AudioStreamPlaybackListNode::PAUSED:
				break;
		}
	}

	// Buses from last to first: each is complete before the bus it sends to.
	for (int i = buses.size() - 1; i >= 0; i--) {
		Bus *bus = buses[i];

		for (int k = 0; k < bus->channels.size(); k++) {
			if (bus->channels[k].active && !bus->channels[k].used) {
				// Active but no input this step: silence, so effects can ring out.
				AudioFrame *buf = bus->channels.write[k].buffer.ptrw();
				for (uint32_t j = 0; j < buffer_size; j++) {
					buf[j] = AudioFrame(0, 0);
				}
			}
		}

		if (!bus->bypass) {
			for (int j = 0; j < bus->effects.size(); j++) {
				if (!bus->effects[j].enabled) {
					continue;
				}
#ifdef DEBUG_ENABLED
				const uint64_t ticks = OS::get_singleton()->get_ticks_usec();
#endif
				for (int k = 0; k < bus->channels.size(); k++) {
					if (j >= bus->channels[k].effect_instances.size()) {
						continue;
					}
					const Ref<AudioEffectInstance> &instance = bus->channels[k].effect_instances[j];
					if (instance.is_null()) {
						continue;
					}
					if (!(bus->channels[k].active || instance->process_silence())) {
						continue;
					}
					instance->process(bus->channels[k].buffer.ptr(), temp_buffer.write[k].ptrw(), buffer_size);
				}

				// The processed buffers become the channels' buffers.
				for (int k = 0; k < bus->channels.size(); k++) {
					if (j >= bus->channels[k].effect_instances.size()) {
						continue;
					}
					const Ref<AudioEffectInstance> &instance = bus->channels[k].effect_instances[j];
					if (instance.is_null()) {
						continue;
					}
					if (!(bus->channels[k].active || instance->process_silence())) {
						continue;
					}
					SWAP(bus->channels.write[k].buffer, temp_buffer.write[k]);
				}
#ifdef DEBUG_ENABLED
				bus->effects.write[j].prof_time += OS::get_singleton()->get_ticks_usec() - ticks;
#endif
			}
		}

		// Where the bus goes.
		Bus *send = nullptr;
		if (i > 0) {
			Bus **target = bus_map.getptr(bus->send);
			if (target && (*target)->index_cache < bus->index_cache) {
				send = *target;
			} else {
				send = buses[0];
			}
		}

		for (int k = 0; k < bus->channels.size(); k++) {
			Bus::Channel &channel = bus->channels.write[k];
			if (!channel.active) {
				channel.peak_volume = AudioFrame(-200, -200);
				continue;
			}

			AudioFrame *buf = channel.buffer.ptrw();

			AudioFrame peak = AudioFrame(0, 0);

			float volume = db_to_linear(bus->volume_db);

			if (solo_mode) {
				if (!bus->soloed) {
					volume = 0.0;
				}
			} else {
				if (bus->mute) {
					volume = 0.0;
				}
			}

			for (uint32_t j = 0; j < buffer_size; j++) {
				buf[j] *= volume;

				const float l = std::abs(buf[j].left);
				if (l > peak.left) {
					peak.left = l;
				}
				const float r = std::abs(buf[j].right);
				if (r > peak.right) {
					peak.right = r;
				}
			}

			channel.peak_volume = AudioFrame(linear_to_db(peak.left + 1e-10f), linear_to_db(peak.right + 1e-10f));

			if (!channel.used) {
				// Nothing fed the pair this step: switch it off after enough silence.
				if (MAX(peak.right, peak.left) > db_to_linear(channel_disable_threshold_db)) {
					channel.last_mix_with_audio = mix_frames;
				} else if (mix_frames - channel.last_mix_with_audio > channel_disable_frames) {
					channel.active = false;
					continue;
				}
			}

			if (send) {
				AudioFrame *target_buf = thread_get_channel_mix_buffer(send->index_cache, k);
				if (!target_buf) {
					continue;
				}
				for (uint32_t j = 0; j < buffer_size; j++) {
					target_buf[j] += buf[j];
				}
			}
		}
	}

	mix_frames += buffer_size;
	to_mix = buffer_size;
}

void AudioServer::_mix_step_for_channel(AudioFrame *p_out_buf, AudioFrame *p_source_buf, AudioFrame p_vol_start, AudioFrame p_vol_final, float p_attenuation_filter_cutoff_hz, float p_highshelf_gain, AudioFilterSW::Processor *p_processor_l, AudioFilterSW::Processor *p_processor_r) {
	if (p_highshelf_gain != 0) {
		AudioFilterSW filter;
		filter.set_mode(AudioFilterSW::HIGHSHELF);
		filter.set_sampling_rate(AudioServer::get_singleton()->get_mix_rate());
		filter.set_cutoff(p_attenuation_filter_cutoff_hz);
		filter.set_resonance(1);
		filter.set_stages(1);
		filter.set_gain(p_highshelf_gain);

		ERR_FAIL_NULL(p_processor_l);
		ERR_FAIL_NULL(p_processor_r);

		// A playback that starts from silence starts the filter afresh.
		const bool is_just_started = p_vol_start.left == 0 && p_vol_start.right == 0;
		p_processor_l->set_filter(&filter, /* clear_history= */ is_just_started);
		p_processor_l->update_coeffs(buffer_size);
		p_processor_r->set_filter(&filter, /* clear_history= */ is_just_started);
		p_processor_r->update_coeffs(buffer_size);

		for (uint32_t j = 0; j < buffer_size; j++) {
			// Ramp from the start volume to the final one over the step.
			const float lerp_param = float(j) / buffer_size;
			AudioFrame vol = p_vol_final * lerp_param + (1 - lerp_param) * p_vol_start;
			AudioFrame mixed = vol * p_source_buf[j];
			p_processor_l->process_one(mixed.left);
			p_processor_l->step_coeffs();
			p_processor_r->process_one(mixed.right);
			p_processor_r->step_coeffs();
			p_out_buf[j] += mixed;
		}
	} else {
		for (uint32_t j = 0; j < buffer_size; j++) {
			const float lerp_param = float(j) / buffer_size;
			p_out_buf[j] += (p_vol_final * lerp_param + (1 - lerp_param) * p_vol_start) * p_source_buf[j];
		}
	}
}

void AudioServer::init_channels_and_buffers() {
	channel_count = get_channel_count();
	temp_buffer.resize(channel_count);
	mix_buffer.resize(buffer_size + LOOKAHEAD_BUFFER_SIZE);
	mix_buffer.fill(AudioFrame(0, 0));

	for (int i = 0; i < temp_buffer.size(); i++) {
		temp_buffer.write[i].resize(buffer_size);
	}

	for (int i = 0; i < buses.size(); i++) {
		buses[i]->channels.resize(channel_count);
		for (int j = 0; j < channel_count; j++) {
			buses.write[i]->channels.write[j].buffer.resize(buffer_size);
		}
		_update_bus_effects(i);
	}
}

AudioFrame *AudioServer::thread_get_channel_mix_buffer(int p_bus, int p_buffer) {
	ERR_FAIL_INDEX_V(p_bus, buses.size(), nullptr);
	ERR_FAIL_INDEX_V(p_buffer, buses[p_bus]->channels.size(), nullptr);

	Bus::Channel &channel = buses.write[p_bus]->channels.write[p_buffer];
	AudioFrame *data = channel.buffer.ptrw();

	if (!channel.used) {
		channel.used = true;
		channel.active = true;
		channel.last_mix_with_audio = mix_frames;
		for (uint32_t i = 0; i < buffer_size; i++) {
			data[i] = AudioFrame(0, 0);
		}
	}

	return data;
}

bool AudioServer::thread_has_channel_mix_buffer(int p_bus, int p_buffer) const {
	if (p_bus < 0 || p_bus >= buses.size()) {
		return false;
	}
	return p_buffer >= 0 && p_buffer < buses[p_bus]->channels.size();
}

int AudioServer::thread_get_mix_buffer_size() const {
	return buffer_size;
}

int AudioServer::thread_find_bus_index(const StringName &p_name) {
	Bus *const *bus = bus_map.getptr(p_name);
	if (bus) {
		return (*bus)->index_cache;
	}
	return 0;
}
