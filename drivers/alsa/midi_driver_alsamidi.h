#pragma once

#include "core/os/midi_driver.h"
#include "core/os/mutex.h"
#include "core/os/thread.h"
#include "core/templates/safe_refcount.h"
#include "core/templates/vector.h"

// Receives MIDI from every ALSA raw MIDI input present when the inputs are
// opened; a reader thread hands the bytes of each input to its own parser.
// Once closed, the driver stays closed for the rest of the process.
class MIDIDriverALSAMidi : public MIDIDriver {
public:
	struct InputConnection {
		Parser parser;
		void *rawmidi = nullptr; // snd_rawmidi_t, null for inputs fed directly.

		InputConnection(int p_device_index, void *p_rawmidi) :
				parser(p_device_index), rawmidi(p_rawmidi) {}
	};

private:
	static Mutex mutex; // Guards the closed flag; held while bytes are parsed.
	static bool alsa_midi_closed;

	bool opened = false;
	Vector<InputConnection *> connected_sources;
	Thread thread;
	SafeFlag exit_thread;

	static void _thread_func(void *p_udata);

protected:
	// Appends an input under a name; its device index is the number of
	// inputs connected before it. The driver owns the raw MIDI handle.
	void _add_input(const String &p_name, void *p_rawmidi);
	// Parses bytes that arrived from the input at that index.
	void _receive(int p_connection, const uint8_t *p_data, size_t p_size);
	static void _clear_closed_flag();

public:
	virtual Error open() override;
	virtual void close() override;

	MIDIDriverALSAMidi() {}
	virtual ~MIDIDriverALSAMidi();
};
