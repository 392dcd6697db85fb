#include "drivers/alsa/midi_driver_alsamidi.h"

#include "core/error/error_macros.h"

#include <alsa/asoundlib.h>
#include <poll.h>

#include <cstdio>

Mutex MIDIDriverALSAMidi::mutex;
bool MIDIDriverALSAMidi::alsa_midi_closed = false;

void MIDIDriverALSAMidi::_add_input(const String &p_name, void *p_rawmidi) {
	connected_sources.push_back(memnew(InputConnection(connected_sources.size(), p_rawmidi)));
	connected_input_names.push_back(p_name);
}

void MIDIDriverALSAMidi::_receive(int p_connection, const uint8_t *p_data, size_t p_size) {
	MutexLock lock(mutex);
	if (alsa_midi_closed) {
		return;
	}
	ERR_FAIL_INDEX(p_connection, connected_sources.size());
	Parser &parser = connected_sources[p_connection]->parser;
	for (size_t i = 0; i < p_size; i++) {
		parser.parse_fragment(p_data[i]);
	}
}

void MIDIDriverALSAMidi::_clear_closed_flag() {
	MutexLock lock(mutex);
	alsa_midi_closed = false;
}

void MIDIDriverALSAMidi::_thread_func(void *p_udata) {
	MIDIDriverALSAMidi *md = static_cast<MIDIDriverALSAMidi *>(p_udata);

	// The inputs do not change while the thread runs.
	Vector<struct pollfd> fds;
	Vector<int> owner; // Connection index of each descriptor.
	for (int i = 0; i < md->connected_sources.size(); i++) {
		snd_rawmidi_t *in = static_cast<snd_rawmidi_t *>(md->connected_sources[i]->rawmidi);
		if (!in) {
			continue;
		}
		const int count = snd_rawmidi_poll_descriptors_count(in);
		if (count <= 0) {
			continue;
		}
		const int base = fds.size();
		fds.resize(base + count);
		const int got = snd_rawmidi_poll_descriptors(in, fds.ptrw() + base, count);
		fds.resize(base + MAX(got, 0));
		for (int k = 0; k < MAX(got, 0); k++) {
			owner.push_back(i);
		}
	}

	uint8_t buffer[256];
	while (!md->exit_thread.is_set()) {
		// A short timeout keeps the exit request answered promptly.
		const int ready = poll(fds.ptrw(), fds.size(), 50);
		if (ready <= 0) {
			continue;
		}
		for (int k = 0; k < fds.size(); k++) {
			if (!(fds[k].revents & (POLLIN | POLLERR | POLLHUP))) {
				continue;
			}
			snd_rawmidi_t *in = static_cast<snd_rawmidi_t *>(md->connected_sources[owner[k]]->rawmidi);
			ssize_t n;
			while ((n = snd_rawmidi_read(in, buffer, sizeof(buffer))) > 0) {
				md->_receive(owner[k], buffer, size_t(n));
			}
			if (n < 0 && n != -EAGAIN) {
				// The device went away: stop watching it.
				fds.write[k].fd = -1;
			}
		}
	}
}

Error MIDIDriverALSAMidi::open() {
	{
		MutexLock lock(mutex);
		if (opened || alsa_midi_closed) {
			ERR_PRINT("MIDIDriverALSAMidi cannot be reopened.");
			return FAILED;
		}
		opened = true;
	}

	int card = -1;
	int status = snd_card_next(&card);
	if (status < 0) {
		ERR_PRINT("snd_card_next failed, code: " + itos(status));
		return ERR_CANT_OPEN;
	}
	for (; card >= 0; status = snd_card_next(&card)) {
		if (status < 0) {
			break;
		}
		char ctl_name[32];
		snprintf(ctl_name, sizeof(ctl_name), "hw:%d", card);
		snd_ctl_t *ctl = nullptr;
		if (snd_ctl_open(&ctl, ctl_name, 0) < 0) {
			continue;
		}
		snd_rawmidi_info_t *info = nullptr;
		snd_rawmidi_info_malloc(&info);
		int device = -1;
		while (snd_ctl_rawmidi_next_device(ctl, &device) >= 0 && device >= 0) {
			snd_rawmidi_info_set_device(info, device);
			snd_rawmidi_info_set_stream(info, SND_RAWMIDI_STREAM_INPUT);
			snd_rawmidi_info_set_subdevice(info, 0);
			if (snd_ctl_rawmidi_info(ctl, info) < 0) {
				continue; // Output only.
			}
			const int subdevices = snd_rawmidi_info_get_subdevices_count(info);
			for (int sub = 0; sub < subdevices; sub++) {
				snd_rawmidi_info_set_subdevice(info, sub);
				if (snd_ctl_rawmidi_info(ctl, info) < 0) {
					continue;
				}
				const char *name = snd_rawmidi_info_get_subdevice_name(info);
				if (!name || !name[0]) {
					name = snd_rawmidi_info_get_name(info);
				}
				char port_name[64];
				snprintf(port_name, sizeof(port_name), "hw:%d,%d,%d", card, device, sub);
				snd_rawmidi_t *in = nullptr;
				if (snd_rawmidi_open(&in, nullptr, port_name, SND_RAWMIDI_NONBLOCK) < 0) {
					continue; // Skipped without a message; it takes no index.
				}
				_add_input(String::utf8(name ? name : ""), in);
			}
		}
		snd_rawmidi_info_free(info);
		snd_ctl_close(ctl);
	}

	if (!connected_sources.is_empty()) {
		exit_thread.clear();
		thread.start(_thread_func, this);
	}
	return OK;
}

void MIDIDriverALSAMidi::close() {
	{
		MutexLock lock(mutex);
		alsa_midi_closed = true;
	}
	// From here on no bytes are parsed.
	if (thread.is_started()) {
		exit_thread.set();
		thread.wait_to_finish();
	}
	for (InputConnection *connection : connected_sources) {
		if (connection->rawmidi) {
			snd_rawmidi_close(static_cast<snd_rawmidi_t *>(connection->rawmidi));
		}
		memdelete(connection);
	}
	connected_sources.clear();
	connected_input_names.clear();
}

MIDIDriverALSAMidi::~MIDIDriverALSAMidi() {
	close();
}
