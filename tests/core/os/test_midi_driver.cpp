#include "core/input/input.h"
#include "core/input/input_event.h"
#include "core/os/midi_driver.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct MidiEvent {
	int device;
	int channel;
	int message;
	int pitch;
	int velocity;
	int instrument;
	int pressure;
	int controller_number;
	int controller_value;
};

std::vector<MidiEvent> received;

void record_event(const Ref<InputEvent> &p_event) {
	const InputEventMIDI *m = dynamic_cast<const InputEventMIDI *>(p_event.ptr());
	ASSERT_NE(m, nullptr);
	received.push_back({ m->get_device(), m->get_channel(), (int)m->get_message(), m->get_pitch(), m->get_velocity(),
			m->get_instrument(), m->get_pressure(), m->get_controller_number(), m->get_controller_value() });
}

class MIDIParserTest : public ::testing::Test {
protected:
	Input *input = nullptr;
	MIDIDriver::Parser parser{ 3 };

	void SetUp() override {
		received.clear();
		input = new Input;
		// Each message is handed on as it is parsed.
		input->set_use_accumulated_input(false);
		input->set_event_dispatch_function(record_event);
	}
	void TearDown() override {
		delete input;
	}

	void feed(std::initializer_list<uint8_t> p_bytes) {
		for (uint8_t b : p_bytes) {
			parser.parse_fragment(b);
		}
	}
};

} // namespace

TEST_F(MIDIParserTest, NoteOnWithRunningStatus) {
	feed({ 0x90, 0x3C, 0x64 });
	ASSERT_EQ(received.size(), 1u);
	EXPECT_EQ(received[0].device, 3);
	EXPECT_EQ(received[0].channel, 0);
	EXPECT_EQ(received[0].message, (int)MIDIMessage::NOTE_ON);
	EXPECT_EQ(received[0].pitch, 60);
	EXPECT_EQ(received[0].velocity, 100);

	feed({ 0x3E, 0x50 });
	ASSERT_EQ(received.size(), 2u);
	EXPECT_EQ(received[1].message, (int)MIDIMessage::NOTE_ON);
	EXPECT_EQ(received[1].pitch, 62);
	EXPECT_EQ(received[1].velocity, 80);
}

TEST_F(MIDIParserTest, RealTimeByteInsideAMessage) {
	feed({ 0x90, 0x3C, 0xF8, 0x64 });
	ASSERT_EQ(received.size(), 2u);
	EXPECT_EQ(received[0].message, (int)MIDIMessage::TIMING_CLOCK);
	EXPECT_EQ(received[0].channel, 0);
	EXPECT_EQ(received[1].message, (int)MIDIMessage::NOTE_ON);
	EXPECT_EQ(received[1].pitch, 60);
	EXPECT_EQ(received[1].velocity, 100);
}

TEST_F(MIDIParserTest, PitchBendIsFourteenBits) {
	feed({ 0xE5, 0x00, 0x40 });
	ASSERT_EQ(received.size(), 1u);
	EXPECT_EQ(received[0].message, (int)MIDIMessage::PITCH_BEND);
	EXPECT_EQ(received[0].channel, 5);
	EXPECT_EQ(received[0].pitch, 8192);

	feed({ 0x7F, 0x7F });
	ASSERT_EQ(received.size(), 2u);
	EXPECT_EQ(received[1].pitch, 16383);
}

TEST_F(MIDIParserTest, ProgramChangeKeepsRunningStatus) {
	feed({ 0xC3, 0x05 });
	ASSERT_EQ(received.size(), 1u);
	EXPECT_EQ(received[0].message, (int)MIDIMessage::PROGRAM_CHANGE);
	EXPECT_EQ(received[0].channel, 3);
	EXPECT_EQ(received[0].instrument, 5);
	feed({ 0x07 });
	ASSERT_EQ(received.size(), 2u);
	EXPECT_EQ(received[1].instrument, 7);
}

TEST_F(MIDIParserTest, SystemExclusiveIsDropped) {
	feed({ 0xF0, 0x7E, 0x01, 0xF7 });
	EXPECT_TRUE(received.empty());
	feed({ 0x40 });
	EXPECT_TRUE(received.empty());
	EXPECT_EQ(parser.get_status(), 0);
	EXPECT_FALSE(parser.is_skipping_sys_ex());
}

TEST_F(MIDIParserTest, SystemCommonMessages) {
	feed({ 0xF6 });
	ASSERT_EQ(received.size(), 1u);
	EXPECT_EQ(received[0].message, (int)MIDIMessage::TUNE_REQUEST);

	feed({ 0xF2, 0x10, 0x20 });
	ASSERT_EQ(received.size(), 2u);
	EXPECT_EQ(received[1].message, (int)MIDIMessage::SONG_POSITION_POINTER);
	EXPECT_EQ(received[1].pitch, 0);
	EXPECT_EQ(received[1].velocity, 0);
	EXPECT_EQ(received[1].controller_value, 0);

	// No running status for system common messages.
	feed({ 0x10, 0x20 });
	EXPECT_EQ(received.size(), 2u);
}

TEST_F(MIDIParserTest, DataWithoutStatusIsIgnored) {
	feed({ 0x40, 0x41 });
	EXPECT_TRUE(received.empty());
}

TEST_F(MIDIParserTest, NoteOffAndZeroVelocityNoteOn) {
	feed({ 0x80, 0x3C, 0x00 });
	ASSERT_EQ(received.size(), 1u);
	EXPECT_EQ(received[0].message, (int)MIDIMessage::NOTE_OFF);
	feed({ 0x90, 0x3C, 0x00 });
	ASSERT_EQ(received.size(), 2u);
	EXPECT_EQ(received[1].message, (int)MIDIMessage::NOTE_ON);
	EXPECT_EQ(received[1].velocity, 0);
}

TEST_F(MIDIParserTest, OtherChannelMessages) {
	feed({ 0xA1, 0x3C, 0x22 }); // Aftertouch.
	feed({ 0xB2, 0x07, 0x64 }); // Control change.
	feed({ 0xDF, 0x33 }); // Channel pressure.
	ASSERT_EQ(received.size(), 3u);
	EXPECT_EQ(received[0].message, (int)MIDIMessage::AFTERTOUCH);
	EXPECT_EQ(received[0].channel, 1);
	EXPECT_EQ(received[0].pitch, 0x3C);
	EXPECT_EQ(received[0].pressure, 0x22);
	EXPECT_EQ(received[1].message, (int)MIDIMessage::CONTROL_CHANGE);
	EXPECT_EQ(received[1].controller_number, 7);
	EXPECT_EQ(received[1].controller_value, 100);
	EXPECT_EQ(received[2].message, (int)MIDIMessage::CHANNEL_PRESSURE);
	EXPECT_EQ(received[2].channel, 15);
	EXPECT_EQ(received[2].pressure, 0x33);
}

TEST_F(MIDIParserTest, NewStatusAbandonsPartialMessage) {
	feed({ 0x90, 0x3C, 0xC0, 0x02 });
	ASSERT_EQ(received.size(), 1u);
	EXPECT_EQ(received[0].message, (int)MIDIMessage::PROGRAM_CHANGE);
	EXPECT_EQ(received[0].instrument, 2);
}

TEST(MIDIParser, StaticHelpers) {
	using P = MIDIDriver::Parser;
	EXPECT_EQ(P::category(0x00), P::Category::Data);
	EXPECT_EQ(P::category(0x7F), P::Category::Data);
	EXPECT_EQ(P::category(0x80), P::Category::Voice);
	EXPECT_EQ(P::category(0xEF), P::Category::Voice);
	EXPECT_EQ(P::category(0xF0), P::Category::SysExBegin);
	EXPECT_EQ(P::category(0xF1), P::Category::SystemCommon);
	EXPECT_EQ(P::category(0xF6), P::Category::SystemCommon);
	EXPECT_EQ(P::category(0xF7), P::Category::SysExEnd);
	EXPECT_EQ(P::category(0xF8), P::Category::RealTime);
	EXPECT_EQ(P::category(0xFF), P::Category::RealTime);

	EXPECT_EQ(P::status_to_msg_enum(0x7F), MIDIMessage::NONE);
	EXPECT_EQ(P::status_to_msg_enum(0x95), MIDIMessage::NOTE_ON);
	EXPECT_EQ(P::status_to_msg_enum(0xF3), MIDIMessage::SONG_SELECT);

	EXPECT_EQ(P::expected_data((uint8_t)0xF1), 1u);
	EXPECT_EQ(P::expected_data((uint8_t)0xF3), 1u);
	EXPECT_EQ(P::expected_data((uint8_t)0xF2), 2u);
	EXPECT_EQ(P::expected_data((uint8_t)0xF8), 0u);
	EXPECT_EQ(P::expected_data((uint8_t)0x00), 0u);

	EXPECT_EQ(P::channel(0x9A), 0xA);
	EXPECT_EQ(P::channel(0xF8), 0);
}

TEST_F(MIDIParserTest, SendEventRefusesShortData) {
	ErrorCapture capture;
	const uint8_t data[1] = { 0x3C };
	MIDIDriver::send_event(0, 0x90, data, 1);
	EXPECT_TRUE(received.empty());
	EXPECT_TRUE(capture.has_error("Condition \"p_data_len < Parser::expected_data(msg)\" is true."));
}

TEST_F(MIDIParserTest, NoInputSingletonDropsEvents) {
	delete input;
	input = nullptr;
	feed({ 0x90, 0x3C, 0x64 });
	EXPECT_TRUE(received.empty());
}
