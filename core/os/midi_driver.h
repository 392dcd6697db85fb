#pragma once

#include "core/error/error_list.h"
#include "core/string/ustring.h"
#include "core/templates/vector.h"
#include "core/typedefs.h"

// Kind of a MIDI message: the high nibble of a channel status byte, or the
// whole status byte of a system message.
enum class MIDIMessage {
	NONE = 0,
	NOTE_OFF = 0x8,
	NOTE_ON = 0x9,
	AFTERTOUCH = 0xA,
	CONTROL_CHANGE = 0xB,
	PROGRAM_CHANGE = 0xC,
	CHANNEL_PRESSURE = 0xD,
	PITCH_BEND = 0xE,
	SYSTEM_EXCLUSIVE = 0xF0,
	QUARTER_FRAME = 0xF1,
	SONG_POSITION_POINTER = 0xF2,
	SONG_SELECT = 0xF3,
	TUNE_REQUEST = 0xF6,
	TIMING_CLOCK = 0xF8,
	START = 0xFA,
	CONTINUE = 0xFB,
	STOP = 0xFC,
	ACTIVE_SENSING = 0xFE,
	SYSTEM_RESET = 0xFF,
};

// Base of the platform's MIDI input driver: keeps the names of the connected
// inputs and turns their byte streams into MIDI input events.
class MIDIDriver {
	static MIDIDriver *singleton;

public:
	// Parses the byte stream of one input; keeps running status and partial
	// messages between calls.
	class Parser {
	public:
		enum class Category {
			Data,
			Voice,
			SysExBegin,
			SystemCommon,
			SysExEnd,
			RealTime,
		};

		static constexpr size_t DATA_BUFFER_SIZE = 2;

	private:
		int device_index = 0;
		uint8_t status = 0;
		uint8_t data_buffer[DATA_BUFFER_SIZE] = {};
		uint64_t received_data_len = 0;
		bool skipping_sys_ex = false;

		void handle_status_byte(uint8_t p_status_byte);
		void handle_data_byte(uint8_t p_data);

	public:
		static Category category(uint8_t p_midi_fragment);
		static MIDIMessage status_to_msg_enum(uint8_t p_status_byte);
		static size_t expected_data(uint8_t p_status_byte);
		static size_t expected_data(MIDIMessage p_msg_type);
		static uint8_t channel(uint8_t p_status_byte);

		void parse_fragment(uint8_t p_fragment);

		uint8_t get_status() const { return status; }
		uint64_t get_received_data_len() const { return received_data_len; }
		bool is_skipping_sys_ex() const { return skipping_sys_ex; }

		Parser() = default;
		Parser(int p_device_index) :
				device_index(p_device_index) {}
		virtual ~Parser() {}
	};

protected:
	Vector<String> connected_input_names;

public:
	static MIDIDriver *get_singleton();

	virtual Error open() = 0;
	virtual void close() = 0;

	Vector<String> get_connected_inputs() const;

	static void send_event(int p_device_index, uint8_t p_status, const uint8_t *p_data = nullptr, size_t p_data_len = 0);

	MIDIDriver();
	virtual ~MIDIDriver();
};
