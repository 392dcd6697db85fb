#include "core/io/packet_peer.h"
#include "core/io/stream_peer.h"

#include "tests/core/error_capture.h"
#include "tests/core/object/object_test_common.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class StreamPeerTest : public ::testing::Test {
protected:
	Ref<StreamPeerBuffer> buf;

	void SetUp() override {
		register_test_classes<>();
		ClassDB::register_abstract_class<StreamPeer>();
		ClassDB::register_class<StreamPeerBuffer>();
		buf.instantiate();
	}

	std::vector<uint8_t> bytes() const {
		const Vector<uint8_t> d = buf->get_data_array();
		return std::vector<uint8_t>(d.ptr(), d.ptr() + d.size());
	}
};

TEST_F(StreamPeerTest, TypedValuesInBothByteOrders) {
	for (const bool big : { false, true }) {
		buf->clear();
		buf->set_big_endian(big);
		buf->put_u16(0x1234);
		buf->put_32(-2);
		buf->put_u64(0x0102030405060708ull);
		buf->put_float(1.5f);
		buf->put_double(-2.25);
		buf->put_8(-5);
		const std::vector<uint8_t> b = bytes();
		ASSERT_EQ(b.size(), 2u + 4 + 8 + 4 + 8 + 1);
		EXPECT_EQ(b[0], big ? 0x12 : 0x34);
		EXPECT_EQ(b[1], big ? 0x34 : 0x12);
		EXPECT_EQ(b[6], big ? 0x01 : 0x08);

		buf->seek(0);
		EXPECT_EQ(buf->get_u16(), 0x1234);
		EXPECT_EQ(buf->get_32(), -2);
		EXPECT_EQ(buf->get_u64(), 0x0102030405060708ull);
		EXPECT_EQ(buf->get_float(), 1.5f);
		EXPECT_EQ(buf->get_double(), -2.25);
		EXPECT_EQ(buf->get_8(), -5);
		// A failed read gives 0.
		QuietErrors quiet;
		EXPECT_EQ(buf->get_u8(), 0);
	}
}

TEST_F(StreamPeerTest, HalfFloats) {
	struct Case {
		float in;
		float out;
	};
	const Case cases[] = {
		{ 1.0f, 1.0f },
		{ -2.5f, -2.5f },
		{ 1e-5f, 0.0f }, // Below the smallest normal half.
		{ -1e-6f, 0.0f }, // The sign is dropped too.
		{ 100000.0f, INFINITY },
		{ 65504.0f, 65504.0f },
	};
	for (const Case &c : cases) {
		buf->clear();
		buf->put_half(c.in);
		buf->seek(0);
		const float got = buf->get_half();
		EXPECT_EQ(got, c.out) << c.in;
		EXPECT_FALSE(std::signbit(got) && c.out == 0.0f) << c.in;
	}
	buf->clear();
	buf->put_half(NAN);
	buf->seek(0);
	EXPECT_TRUE(std::isnan(buf->get_half()));
	// A subnormal half reads as its exact value.
	EXPECT_EQ(StreamPeer::half_to_float(0x0001), std::ldexp(1.0f, -24));
}

TEST_F(StreamPeerTest, Strings) {
	QuietErrors quiet;
	buf->put_string(String::utf8("ab\xC3\xA9")); // é becomes a space.
	buf->put_utf8_string(String::utf8("\xC3\xA9t\xC3\xA9"));
	const std::vector<uint8_t> b = bytes();
	EXPECT_EQ(b[0], 3);
	EXPECT_EQ(b[6], ' ');
	buf->seek(0);
	EXPECT_EQ(buf->get_string(), "ab ");
	EXPECT_EQ(buf->get_utf8_string(), String::utf8("\xC3\xA9t\xC3\xA9"));

	// An explicit count reads no prefix; a zero byte ends the text early
	// but all the bytes are consumed.
	buf->clear();
	const uint8_t raw[] = { 'h', 'i', 0, 'x', 'y' };
	buf->put_data(raw, 5);
	buf->put_u8(7);
	buf->seek(0);
	EXPECT_EQ(buf->get_string(5), "hi");
	EXPECT_EQ(buf->get_u8(), 7);

	ErrorCapture errors;
	buf->clear();
	buf->put_32(-4);
	buf->seek(0);
	EXPECT_EQ(buf->get_string(), "");
	EXPECT_FALSE(errors.empty());
	// A count larger than what is there fails without reading past it.
	buf->clear();
	buf->put_32(1000);
	buf->seek(0);
	EXPECT_EQ(buf->get_utf8_string(), "");
}

TEST_F(StreamPeerTest, Variants) {
	Array a;
	a.push_back(1);
	a.push_back("two");
	for (const bool big : { false, true }) {
		buf->clear();
		buf->set_big_endian(big);
		buf->put_var(a);
		buf->seek(0);
		const Variant v = buf->get_var();
		EXPECT_EQ(v, Variant(a));
		const std::vector<uint8_t> b = bytes();
		const uint32_t len = big ? (b[0] << 24 | b[1] << 16 | b[2] << 8 | b[3]) : (b[3] << 24 | b[2] << 16 | b[1] << 8 | b[0]);
		EXPECT_EQ(len, b.size() - 4);
	}

	QuietErrors quiet;
	ErrorCapture errors;
	buf->clear();
	buf->set_big_endian(false);
	buf->put_32(-1);
	buf->seek(0);
	EXPECT_EQ(buf->get_var(), Variant());
	buf->clear();
	buf->put_32(4);
	buf->put_32(0x7fffffff); // No such type.
	buf->seek(0);
	EXPECT_EQ(buf->get_var(), Variant());
	EXPECT_TRUE(errors.has_report("Error when trying to decode Variant."));
}

TEST_F(StreamPeerTest, BufferPositions) {
	QuietErrors quiet;
	ErrorCapture errors;
	const uint8_t four[] = { 1, 2, 3, 4 };
	buf->put_data(four, 4);
	EXPECT_EQ(buf->get_size(), 4);
	EXPECT_EQ(buf->get_position(), 4);

	uint8_t out[8];
	buf->seek(0);
	EXPECT_EQ(buf->get_data(out, 8), ERR_INVALID_PARAMETER);
	EXPECT_EQ(buf->get_position(), 4); // What came was consumed.
	buf->seek(5);
	EXPECT_TRUE(errors.has_error("Condition \"p_pos > data.size()\" is true."));
	EXPECT_EQ(buf->get_position(), 4);
	buf->seek(-1);
	EXPECT_EQ(buf->get_position(), 4);

	// Shrinking leaves the position: reads give nothing, the next write
	// grows the data to the position plus its length.
	buf->resize(2);
	int got = -1;
	EXPECT_EQ(buf->get_partial_data(out, 2, got), OK);
	EXPECT_EQ(got, 0);
	EXPECT_EQ(buf->get_available_bytes(), -2);
	buf->put_data(four, 2);
	EXPECT_EQ(buf->get_size(), 6);

	buf->set_big_endian(true);
	Ref<StreamPeerBuffer> copy = buf->duplicate();
	EXPECT_FALSE(copy->is_big_endian_enabled());
	EXPECT_EQ(copy->get_position(), 0);
	EXPECT_EQ(copy->get_size(), 6);
}

TEST_F(StreamPeerTest, ScriptRawCalls) {
	Vector<uint8_t> data;
	data.push_back(9);
	data.push_back(8);
	EXPECT_EQ(buf->call("put_data", data), Variant(OK));
	buf->seek(0);
	Array r = buf->call("get_partial_data", 5);
	EXPECT_EQ(r[0], Variant(OK));
	EXPECT_EQ(PackedByteArray(r[1]).size(), 2);
	r = buf->call("get_data", -1);
	EXPECT_EQ(r[0], Variant(ERR_OUT_OF_MEMORY));
	r = buf->call("put_partial_data", Vector<uint8_t>());
	EXPECT_EQ(r[0], Variant(OK));
	EXPECT_EQ(r[1], Variant(0));
}

} // namespace

namespace {

TEST(StreamPeerExtensionDefaults, UnimplementedMethodsFailAndWarnOnce) {
	register_test_classes<>();
	ClassDB::register_abstract_class<StreamPeer>();
	ClassDB::register_class<StreamPeerExtension>();
	ClassDB::register_abstract_class<PacketPeer>();
	ClassDB::register_class<PacketPeerExtension>();
	QuietErrors quiet;
	ErrorCapture errors;
	Ref<StreamPeerExtension> sp;
	sp.instantiate();
	uint8_t b = 0;
	int n = 0;
	EXPECT_EQ(sp->get_data(&b, 1), FAILED);
	EXPECT_EQ(sp->get_data(&b, 1), FAILED);
	EXPECT_EQ(sp->put_partial_data(&b, 1, n), FAILED);
	EXPECT_EQ(sp->get_available_bytes(), 0);
	int warnings = 0;
	for (const CapturedError &e : errors.errors) {
		warnings += e.error == "StreamPeerExtension::_get_data is unimplemented!";
	}
	EXPECT_EQ(warnings, 1);

	Ref<PacketPeerExtension> pp;
	pp.instantiate();
	const uint8_t *p = nullptr;
	EXPECT_EQ(pp->get_packet(p, n), FAILED);
	EXPECT_EQ(pp->put_packet(&b, 1), FAILED);
	EXPECT_EQ(pp->get_available_packet_count(), 0);
	EXPECT_EQ(pp->get_max_packet_size(), 0);
	EXPECT_TRUE(errors.has_report("PacketPeerExtension::_get_packet_native is unimplemented!"));
}

} // namespace
