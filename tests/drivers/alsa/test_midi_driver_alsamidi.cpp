#include "drivers/alsa/midi_driver_alsamidi.h"

#include "core/input/input.h"
#include "core/input/input_event.h"

#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Received {
	int device;
	int message;
	int pitch;
	int velocity;
};

std::vector<Received> received;

void record_event(const Ref<InputEvent> &p_event) {
	const InputEventMIDI *m = dynamic_cast<const InputEventMIDI *>(p_event.ptr());
	ASSERT_NE(m, nullptr);
	received.push_back({ m->get_device(), (int)m->get_message(), m->get_pitch(), m->get_velocity() });
}

class TestableMIDIDriver : public MIDIDriverALSAMidi {
public:
	using MIDIDriverALSAMidi::_add_input;
	using MIDIDriverALSAMidi::_clear_closed_flag;
	using MIDIDriverALSAMidi::_receive;

	void feed(int p_connection, std::initializer_list<uint8_t> p_bytes) {
		std::vector<uint8_t> bytes(p_bytes);
		_receive(p_connection, bytes.data(), bytes.size());
	}
};

class MIDIDriverALSAMidiTest : public ::testing::Test {
protected:
	Input *input = nullptr;
	TestableMIDIDriver *driver = nullptr;

	void SetUp() override {
		received.clear();
		input = new Input;
		input->set_use_accumulated_input(false);
		input->set_event_dispatch_function(record_event);
		driver = new TestableMIDIDriver;
	}
	void TearDown() override {
		delete driver;
		delete input;
		// The closed-for-good rule is process-wide; each test starts afresh.
		TestableMIDIDriver::_clear_closed_flag();
	}
};

std::string u8(const String &p_s) {
	return std::string(p_s.utf8().get_data());
}

} // namespace

TEST_F(MIDIDriverALSAMidiTest, InputsAreIndexedAndNamedInConnectionOrder) {
	driver->_add_input("Keys", nullptr);
	driver->_add_input(String::utf8("Pédale ♪"), nullptr);
	EXPECT_EQ(MIDIDriver::get_singleton(), driver);

	const Vector<String> names = driver->get_connected_inputs();
	ASSERT_EQ(names.size(), 2);
	EXPECT_EQ(u8(names[0]), "Keys");
	EXPECT_EQ(u8(names[1]), "Pédale ♪");

	driver->feed(1, { 0x90, 0x40, 0x7F });
	driver->feed(0, { 0x80, 0x3C, 0x00 });
	ASSERT_EQ(received.size(), 2u);
	EXPECT_EQ(received[0].device, 1);
	EXPECT_EQ(received[0].message, (int)MIDIMessage::NOTE_ON);
	EXPECT_EQ(received[0].pitch, 0x40);
	EXPECT_EQ(received[1].device, 0);
	EXPECT_EQ(received[1].message, (int)MIDIMessage::NOTE_OFF);
}

TEST_F(MIDIDriverALSAMidiTest, MessagesSplitAcrossReadsArriveWhole) {
	driver->_add_input("A", nullptr);
	driver->_add_input("B", nullptr);
	// Each input keeps its own partial message.
	driver->feed(0, { 0x90 });
	driver->feed(1, { 0xB0, 0x07 });
	driver->feed(0, { 0x3C });
	EXPECT_TRUE(received.empty());
	driver->feed(0, { 0x64, 0x3E });
	driver->feed(1, { 0x50 });
	driver->feed(0, { 0x65 }); // Running status.
	ASSERT_EQ(received.size(), 3u);
	EXPECT_EQ(received[0].device, 0);
	EXPECT_EQ(received[0].pitch, 0x3C);
	EXPECT_EQ(received[0].velocity, 0x64);
	EXPECT_EQ(received[1].device, 1);
	EXPECT_EQ(received[1].message, (int)MIDIMessage::CONTROL_CHANGE);
	EXPECT_EQ(received[2].device, 0);
	EXPECT_EQ(received[2].pitch, 0x3E);
	EXPECT_EQ(received[2].velocity, 0x65);
}

TEST_F(MIDIDriverALSAMidiTest, BytesAfterCloseProduceNoEvents) {
	driver->_add_input("A", nullptr);
	driver->feed(0, { 0x90, 0x3C });
	driver->close();
	EXPECT_TRUE(driver->get_connected_inputs().is_empty());
	ErrorCapture capture;
	driver->feed(0, { 0x64, 0x90, 0x3C, 0x64 });
	EXPECT_TRUE(received.empty());
	EXPECT_TRUE(capture.empty());
}

TEST_F(MIDIDriverALSAMidiTest, CannotBeReopened) {
	// Whatever inputs the machine has, the first open succeeds.
	ASSERT_EQ(driver->open(), OK);
	{
		ErrorCapture capture;
		EXPECT_EQ(driver->open(), FAILED);
		ASSERT_EQ(capture.count(), 1u);
		EXPECT_EQ(capture.errors[0].error, "MIDIDriverALSAMidi cannot be reopened.");
	}
	driver->close();
	EXPECT_TRUE(driver->get_connected_inputs().is_empty());
	{
		ErrorCapture capture;
		EXPECT_EQ(driver->open(), FAILED);
		ASSERT_EQ(capture.count(), 1u);
		EXPECT_EQ(capture.errors[0].error, "MIDIDriverALSAMidi cannot be reopened.");
	}
	// Closing is for the whole process: a second driver cannot open either.
	TestableMIDIDriver other;
	ErrorCapture capture;
	EXPECT_EQ(other.open(), FAILED);
	EXPECT_EQ(capture.count(), 1u);
}

TEST_F(MIDIDriverALSAMidiTest, ConnectionOutOfRangeIsRejected) {
	driver->_add_input("A", nullptr);
	ErrorCapture capture;
	driver->feed(1, { 0x90, 0x3C, 0x64 });
	driver->feed(-1, { 0x90, 0x3C, 0x64 });
	EXPECT_TRUE(received.empty());
	EXPECT_EQ(capture.count(), 2u);
}
