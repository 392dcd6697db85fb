#include "core/io/stream_peer_gzip.h"

#include "tests/core/error_capture.h"
#include "tests/core/object/object_test_common.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <zlib.h>

namespace {

class StreamPeerGZIPTest : public ::testing::Test {
protected:
	void SetUp() override {
		register_test_classes<>();
		ClassDB::register_abstract_class<StreamPeer>();
		ClassDB::register_class<StreamPeerGZIP>();
	}

	static std::string drain(const Ref<StreamPeerGZIP> &p_peer) {
		std::string out;
		uint8_t buf[4096];
		int got = 0;
		do {
			EXPECT_EQ(p_peer->get_partial_data(buf, sizeof(buf), got), OK);
			out.append((const char *)buf, got);
		} while (got > 0);
		return out;
	}

	// Compresses all of p_text, reading as it goes.
	static std::string compress(const std::string &p_text, bool p_deflate, int p_buffer = 65535) {
		Ref<StreamPeerGZIP> gz;
		gz.instantiate();
		EXPECT_EQ(gz->start_compression(p_deflate, p_buffer), OK);
		std::string out;
		size_t pos = 0;
		for (int i = 0; i < 100000 && pos < p_text.size(); i++) {
			int sent = 0;
			EXPECT_EQ(gz->put_partial_data((const uint8_t *)p_text.data() + pos, (int)(p_text.size() - pos), sent), OK);
			pos += sent;
			out += drain(gz);
		}
		for (int i = 0; i < 1000; i++) {
			const Error err = gz->finish();
			out += drain(gz);
			if (err == OK) {
				break;
			}
			EXPECT_EQ(err, ERR_BUSY);
		}
		return out;
	}
};

std::string zlib_inflate(const std::string &p_data, int p_window_bits) {
	z_stream strm = {};
	EXPECT_EQ(inflateInit2(&strm, p_window_bits), Z_OK);
	std::string out(1 << 22, '\0');
	strm.next_in = (Bytef *)p_data.data();
	strm.avail_in = (uInt)p_data.size();
	strm.next_out = (Bytef *)out.data();
	strm.avail_out = (uInt)out.size();
	const int ret = inflate(&strm, Z_FINISH);
	out.resize(strm.total_out);
	inflateEnd(&strm);
	return ret == Z_STREAM_END ? out : std::string("<not finished>");
}

std::string sample(size_t p_size) {
	std::string s;
	uint32_t x = 12345;
	while (s.size() < p_size) {
		x = x * 1103515245u + 12345u;
		s += char('a' + (x >> 16) % 7);
		if ((x >> 8) % 13 == 0) {
			s += " the same words again ";
		}
	}
	s.resize(p_size);
	return s;
}

TEST_F(StreamPeerGZIPTest, CompressesInBothFormats) {
	const std::string gz = compress("abc", false);
	ASSERT_GE(gz.size(), 2u);
	EXPECT_EQ((uint8_t)gz[0], 0x1f);
	EXPECT_EQ((uint8_t)gz[1], 0x8b);
	EXPECT_EQ(zlib_inflate(gz, 31), "abc");
	EXPECT_EQ(zlib_inflate(compress("abc", true), 15), "abc");
}

TEST_F(StreamPeerGZIPTest, FinishFlushesEverythingThatRemains) {
	// Poorly compressible input, larger than the waiting room: finish must
	// be callable again after reading.
	std::string text;
	uint32_t x = 7;
	for (int i = 0; i < 300000; i++) {
		x = x * 1664525u + 1013904223u;
		text += char(x >> 24);
	}
	const std::string out = compress(text, false, 4096);
	EXPECT_EQ(zlib_inflate(out, 31), text);
}

TEST_F(StreamPeerGZIPTest, DecompressesInPieces) {
	const std::string text = sample(200000);
	const std::string packed = compress(text, false);
	Ref<StreamPeerGZIP> in;
	in.instantiate();
	ASSERT_EQ(in->start_decompression(false), OK);
	std::string out;
	size_t pos = 0;
	for (int i = 0; i < 100000 && pos < packed.size(); i++) {
		int sent = 0;
		const int piece = (int)std::min<size_t>(packed.size() - pos, 333);
		ASSERT_EQ(in->put_partial_data((const uint8_t *)packed.data() + pos, piece, sent), OK);
		pos += sent;
		out += drain(in);
	}
	EXPECT_EQ(pos, packed.size());
	EXPECT_EQ(out, text);
	// After the end of the data nothing more is taken.
	int sent = -1;
	EXPECT_EQ(in->put_partial_data((const uint8_t *)"x", 1, sent), OK);
	EXPECT_EQ(sent, 0);
}

TEST_F(StreamPeerGZIPTest, DamagedInputFails) {
	QuietErrors quiet;
	std::string packed = compress(sample(5000), false);
	struct Case {
		const char *name;
		std::string data;
	};
	std::string flipped = packed;
	flipped[12] ^= 0x55;
	flipped[20] ^= 0xff;
	const Case cases[] = {
		{ "not gzip", "this is not gzip at all" },
		{ "bad header", std::string("\x1f\x8b\x09", 3) + packed.substr(3) },
		{ "damaged body", flipped },
	};
	for (const Case &c : cases) {
		Ref<StreamPeerGZIP> in;
		in.instantiate();
		ASSERT_EQ(in->start_decompression(false), OK);
		Error err = OK;
		size_t pos = 0;
		int rounds = 0;
		while (err == OK && pos < c.data.size() && rounds++ < 10000) {
			int sent = 0;
			err = in->put_partial_data((const uint8_t *)c.data.data() + pos, (int)(c.data.size() - pos), sent);
			if (sent == 0 && err == OK) {
				break;
			}
			pos += sent;
			drain(in);
		}
		EXPECT_LT(rounds, 10000) << c.name;
		EXPECT_EQ(err, FAILED) << c.name;
	}
}

TEST_F(StreamPeerGZIPTest, StatesAndBuffers) {
	QuietErrors quiet;
	Ref<StreamPeerGZIP> gz;
	gz.instantiate();
	EXPECT_EQ(gz->finish(), ERR_UNAVAILABLE);
	int sent = 0;
	EXPECT_EQ(gz->put_partial_data((const uint8_t *)"a", 1, sent), ERR_UNCONFIGURED);
	EXPECT_EQ(gz->start_decompression(false, 0), ERR_INVALID_PARAMETER);
	ASSERT_EQ(gz->start_decompression(), OK);
	EXPECT_EQ(gz->start_decompression(), ERR_ALREADY_IN_USE);
	EXPECT_EQ(gz->finish(), ERR_UNAVAILABLE);
	gz->clear();

	// A waiting room of 1024 bytes or less never takes input.
	ASSERT_EQ(gz->start_compression(false, 1024), OK);
	EXPECT_EQ(gz->put_partial_data((const uint8_t *)"abc", 3, sent), OK);
	EXPECT_EQ(sent, 0);
	EXPECT_EQ(gz->put_data((const uint8_t *)"abc", 3), ERR_OUT_OF_MEMORY);
	gz->clear();
	ASSERT_EQ(gz->start_compression(false, 1025), OK);
	EXPECT_EQ(gz->put_data((const uint8_t *)"abc", 3), OK);
	ASSERT_EQ(gz->finish(), OK);

	// Asking for more than waits consumes what waits and fails.
	const int waiting = gz->get_available_bytes();
	ASSERT_GT(waiting, 0);
	std::vector<uint8_t> buf(waiting + 10);
	EXPECT_EQ(gz->get_data(buf.data(), waiting + 10), ERR_UNAVAILABLE);
	EXPECT_EQ(gz->get_available_bytes(), 0);
}

} // namespace
