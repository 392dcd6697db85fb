#include "core/os/midi_driver.h"

#include "core/error/error_macros.h"
#include "core/input/input.h"
#include "core/input/input_event.h"

MIDIDriver *MIDIDriver::singleton = nullptr;

MIDIDriver *MIDIDriver::get_singleton() {
	return singleton;
}

MIDIDriver::MIDIDriver() {
	singleton = this;
}

MIDIDriver::~MIDIDriver() {
	// Forget the singleton so callers see "no driver" instead of a dangling pointer.
	if (singleton == this) {
		singleton = nullptr;
	}
}

Vector<String> MIDIDriver::get_connected_inputs() const {
	return connected_input_names;
}

MIDIDriver::Parser::Category MIDIDriver::Parser::category(uint8_t p_midi_fragment) {
	if (p_midi_fragment >= 0xF8) {
		return Category::RealTime;
	} else if (p_midi_fragment == 0xF7) {
		return Category::SysExEnd;
	} else if (p_midi_fragment >= 0xF1) {
		return Category::SystemCommon;
	} else if (p_midi_fragment == 0xF0) {
		return Category::SysExBegin;
	} else if (p_midi_fragment >= 0x80) {
		return Category::Voice;
	}
	return Category::Data;
}

MIDIMessage MIDIDriver::Parser::status_to_msg_enum(uint8_t p_status_byte) {
	if (p_status_byte < 0x80) {
		return MIDIMessage::NONE;
	}
	if (p_status_byte >= 0xF0) {
		return MIDIMessage(p_status_byte);
	}
	return MIDIMessage(p_status_byte >> 4);
}

size_t MIDIDriver::Parser::expected_data(uint8_t p_status_byte) {
	return expected_data(status_to_msg_enum(p_status_byte));
}

size_t MIDIDriver::Parser::expected_data(MIDIMessage p_msg_type) {
	switch (p_msg_type) {
		case MIDIMessage::NOTE_OFF:
		case MIDIMessage::NOTE_ON:
		case MIDIMessage::AFTERTOUCH:
		case MIDIMessage::CONTROL_CHANGE:
		case MIDIMessage::PITCH_BEND:
		case MIDIMessage::SONG_POSITION_POINTER:
			return 2;
		case MIDIMessage::PROGRAM_CHANGE:
		case MIDIMessage::CHANNEL_PRESSURE:
		case MIDIMessage::QUARTER_FRAME:
		case MIDIMessage::SONG_SELECT:
			return 1;
		default:
			return 0;
	}
}

uint8_t MIDIDriver::Parser::channel(uint8_t p_status_byte) {
	if (category(p_status_byte) == Category::Voice) {
		return p_status_byte & 0x0F;
	}
	return 0;
}

void MIDIDriver::Parser::parse_fragment(uint8_t p_fragment) {
	switch (category(p_fragment)) {
		case Category::RealTime:
			// May arrive in the middle of another message; leaves its state alone.
			send_event(device_index, p_fragment);
			return;

		case Category::SysExBegin:
			status = p_fragment;
			skipping_sys_ex = true;
			break;

		case Category::SysExEnd:
			status = 0;
			skipping_sys_ex = false;
			break;

		case Category::Voice:
		case Category::SystemCommon:
			skipping_sys_ex = false;
			handle_status_byte(p_fragment);
			break;

		case Category::Data:
			handle_data_byte(p_fragment);
			break;
	}
}

void MIDIDriver::Parser::handle_status_byte(uint8_t p_status_byte) {
	received_data_len = 0;
	status = 0;
	ERR_FAIL_COND(expected_data(p_status_byte) > DATA_BUFFER_SIZE);

	if (expected_data(p_status_byte) == 0) {
		send_event(device_index, p_status_byte);
	} else {
		status = p_status_byte;
	}
}

void MIDIDriver::Parser::handle_data_byte(uint8_t p_data) {
	if (skipping_sys_ex) {
		return;
	}
	const size_t expected = expected_data(status);
	if (received_data_len >= expected) {
		// No status, or a status that takes no data.
		return;
	}
	data_buffer[received_data_len] = p_data;
	received_data_len++;

	if (received_data_len == expected) {
		send_event(device_index, status, data_buffer, expected);
		received_data_len = 0;
		// Running status: channel messages keep their status for the next data bytes.
		if (category(status) != Category::Voice) {
			status = 0;
		}
	}
}

void MIDIDriver::send_event(int p_device_index, uint8_t p_status, const uint8_t *p_data, size_t p_data_len) {
	const MIDIMessage msg = Parser::status_to_msg_enum(p_status);
	ERR_FAIL_COND(p_data_len < Parser::expected_data(msg));

	Ref<InputEventMIDI> event;
	event.instantiate();
	event->set_device(p_device_index);
	event->set_channel(Parser::channel(p_status));
	event->set_message((int)msg);
	switch (msg) {
		case MIDIMessage::NOTE_OFF:
		case MIDIMessage::NOTE_ON:
			event->set_pitch(p_data[0]);
			event->set_velocity(p_data[1]);
			break;
		case MIDIMessage::AFTERTOUCH:
			event->set_pitch(p_data[0]);
			event->set_pressure(p_data[1]);
			break;
		case MIDIMessage::CONTROL_CHANGE:
			event->set_controller_number(p_data[0]);
			event->set_controller_value(p_data[1]);
			break;
		case MIDIMessage::PROGRAM_CHANGE:
			event->set_instrument(p_data[0]);
			break;
		case MIDIMessage::CHANNEL_PRESSURE:
			event->set_pressure(p_data[0]);
			break;
		case MIDIMessage::PITCH_BEND:
			event->set_pitch((p_data[1] << 7) | p_data[0]);
			break;
		default:
			break;
	}

	Input *input = Input::get_singleton();
	if (input) {
		input->parse_input_event(event);
	}
}
