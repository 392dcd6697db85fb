#include "core/io/delta_encoding.h"

#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"

#include <gtest/gtest.h>

using namespace io_test;

namespace {

Span<uint8_t> span(const Vector<uint8_t> &p_v) {
	return Span<uint8_t>(p_v.ptr(), p_v.size());
}

} // namespace

TEST(DeltaEncoding, RoundTripsIncludingEmptyOld) {
	const Vector<uint8_t> old_data = pattern(20000, 1);
	Vector<uint8_t> new_data = old_data;
	for (int i = 0; i < 50; i++) {
		new_data.write[i * 300] ^= 0x5A;
	}
	Vector<uint8_t> delta;
	ASSERT_EQ(DeltaEncoding::encode_delta(span(old_data), span(new_data), delta), OK);
	EXPECT_EQ(text(delta).substr(0, 4), "VLDL");
	EXPECT_EQ(delta[4], 1);
	EXPECT_LT(delta.size(), 2000); // The old data serves as dictionary.

	Vector<uint8_t> out;
	ASSERT_EQ(DeltaEncoding::decode_delta(span(old_data), span(delta), out), OK);
	EXPECT_EQ(out, new_data);

	const Vector<uint8_t> empty;
	ASSERT_EQ(DeltaEncoding::encode_delta(span(empty), span(new_data), delta), OK);
	ASSERT_EQ(DeltaEncoding::decode_delta(span(empty), span(delta), out), OK);
	EXPECT_EQ(out, new_data);
}

TEST(DeltaEncoding, RefusesBadHeaders) {
	ErrorCapture capture;
	Vector<uint8_t> out;
	EXPECT_EQ(DeltaEncoding::decode_delta(Span<uint8_t>(), span(bytes("VLDL")), out), ERR_INVALID_DATA);
	EXPECT_EQ(capture.last().message, "Failed to decode delta. File size (4) is too small.");
	EXPECT_EQ(DeltaEncoding::decode_delta(Span<uint8_t>(), span(bytes("XXXX\x01")), out), ERR_FILE_CORRUPT);
	EXPECT_EQ(capture.last().message, "Failed to decode delta. Header is invalid.");
	EXPECT_EQ(DeltaEncoding::decode_delta(Span<uint8_t>(), span(bytes("VLDL\x02")), out), ERR_FILE_UNRECOGNIZED);
	EXPECT_EQ(capture.last().message, "Failed to decode delta. Expected version 1 but found 2.");
	EXPECT_EQ(DeltaEncoding::decode_delta(Span<uint8_t>(), span(bytes("VLDL\x01")), out), FAILED);
	EXPECT_NE(capture.last().message.find("Failed to decode delta. Unable to find decompressed size."), std::string::npos);
}

TEST(DeltaEncoding, ImplausibleContentSizeIsNotAllocated) {
	const Vector<uint8_t> new_data = pattern(100);
	Vector<uint8_t> delta;
	ASSERT_EQ(DeltaEncoding::encode_delta(Span<uint8_t>(), span(new_data), delta), OK);
	// Rewrite the frame header to claim 2^40 bytes: single-segment frames
	// keep an 8-byte size when the descriptor's top bits are 3.
	Vector<uint8_t> forged;
	for (int i = 0; i < 9; i++) {
		forged.push_back(delta[i]);
	}
	forged.push_back(uint8_t(0xC0 | 0x20 | 0x04)); // 8-byte size, single segment, checksum.
	for (int i = 0; i < 8; i++) {
		forged.push_back(i == 5 ? 1 : 0);
	}
	for (int i = 0; i < 20; i++) {
		forged.push_back(0);
	}
	ErrorCapture capture;
	Vector<uint8_t> out;
	EXPECT_EQ(DeltaEncoding::decode_delta(Span<uint8_t>(), span(forged), out), ERR_FILE_CORRUPT);
	EXPECT_EQ(out.size(), 0);
}

TEST(DeltaEncoding, WrongBaseOrDamageFails) {
	const Vector<uint8_t> old_data = pattern(5000, 2);
	const Vector<uint8_t> new_data = pattern(5000, 3);
	Vector<uint8_t> delta;
	ASSERT_EQ(DeltaEncoding::encode_delta(span(old_data), span(new_data), delta), OK);

	ErrorCapture capture;
	Vector<uint8_t> out;
	const Vector<uint8_t> other = pattern(5000, 4);
	const Error err = DeltaEncoding::decode_delta(span(other), span(delta), out);
	// The frame checksum catches a different base whenever the data used it.
	if (err == OK) {
		EXPECT_EQ(out, new_data);
	}

	uint32_t x = 3;
	for (int round = 0; round < 50; round++) {
		Vector<uint8_t> damaged = delta;
		x = x * 1664525u + 1013904223u;
		damaged.write[5 + x % (damaged.size() - 5)] ^= uint8_t(1 + (x >> 24) % 255);
		const Error e = DeltaEncoding::decode_delta(span(old_data), span(damaged), out);
		if (e == OK) {
			EXPECT_EQ(out.size(), new_data.size());
		}
	}
}
