#include "core/io/compression.h"
#include "core/io/fastlz.h"

#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <thread>

using namespace io_test;

namespace {

Vector<uint8_t> compress(const Vector<uint8_t> &p_src, Compression::Mode p_mode) {
	Vector<uint8_t> out;
	out.resize(Compression::get_max_compressed_buffer_size(p_src.size(), p_mode));
	const int64_t size = Compression::compress(out.ptrw(), p_src.ptr(), p_src.size(), p_mode);
	EXPECT_GE(size, 0);
	out.resize(MAX(size, (int64_t)0));
	return out;
}

} // namespace

TEST(Compression, RoundTripEveryWritableMode) {
	const Compression::Mode modes[] = { Compression::MODE_FASTLZ, Compression::MODE_DEFLATE, Compression::MODE_ZSTD, Compression::MODE_GZIP };
	const int sizes[] = { 1, 15, 16, 17, 1000, 70000 };
	for (Compression::Mode mode : modes) {
		for (int size : sizes) {
			const Vector<uint8_t> src = pattern(size, size);
			const Vector<uint8_t> packed = compress(src, mode);
			Vector<uint8_t> back;
			back.resize(size);
			EXPECT_EQ(Compression::decompress(back.ptrw(), size, packed.ptr(), packed.size(), mode), size) << mode << " " << size;
			EXPECT_EQ(back, src) << mode << " " << size;
		}
	}
}

TEST(Compression, FastLZPadsShortInput) {
	const Vector<uint8_t> src = bytes("0123456789");
	const Vector<uint8_t> packed = compress(src, Compression::MODE_FASTLZ);
	// The padded block decodes to sixteen bytes.
	uint8_t full[16];
	EXPECT_EQ(fastlz_decompress(packed.ptr(), packed.size(), full, 16), 16);
	EXPECT_EQ(std::string((const char *)full, 16), std::string("0123456789\0\0\0\0\0\0", 16));
	Vector<uint8_t> back;
	back.resize(10);
	EXPECT_EQ(Compression::decompress(back.ptrw(), 10, packed.ptr(), packed.size(), Compression::MODE_FASTLZ), 10);
	EXPECT_EQ(back, src);
}

TEST(Compression, FastLZDecodesLevelTwoBlocks) {
	// Hand-made level 2 block: literal "abc", then a match of 5 bytes at
	// distance 3 (repeat), then literal "Z".
	const uint8_t block[] = { 0x20 | 2, 'a', 'b', 'c', uint8_t((3 << 5) | 0), 2, 0, 'Z' };
	uint8_t out[32];
	const int n = fastlz_decompress(block, sizeof(block), out, sizeof(out));
	ASSERT_EQ(n, 9);
	EXPECT_EQ(std::string((const char *)out, n), "abcabcabZ");
	// A long level 2 match: length bytes continue while they are 255.
	const uint8_t long_block[] = { 0x20 | 0, 'x', uint8_t((7 << 5) | 0), 255, 10, 0 };
	std::vector<uint8_t> big(400);
	ASSERT_EQ(fastlz_decompress(long_block, sizeof(long_block), big.data(), (int)big.size()), 1 + 6 + 255 + 10 + 3);
	for (int i = 0; i < 275; i++) {
		ASSERT_EQ(big[i], 'x') << i;
	}
	// The same match in level 1 form.
	const uint8_t block1[] = { 2, 'a', 'b', 'c', uint8_t((3 << 5) | 0), 2, 0, 'Z' };
	EXPECT_EQ(fastlz_decompress(block1, sizeof(block1), out, sizeof(out)), 9);
	EXPECT_EQ(std::string((const char *)out, 9), "abcabcabZ");
}

TEST(Compression, FastLZRejectsDamageWithoutOverrun) {
	const Vector<uint8_t> src = pattern(5000);
	Vector<uint8_t> packed = compress(src, Compression::MODE_FASTLZ);
	std::vector<uint8_t> out(5000);
	uint32_t x = 7;
	for (int round = 0; round < 300; round++) {
		Vector<uint8_t> damaged = packed;
		for (int k = 0; k < 4; k++) {
			x = x * 1664525u + 1013904223u;
			damaged.write[x % damaged.size()] ^= uint8_t(x >> 24);
		}
		const int n = fastlz_decompress(damaged.ptr(), damaged.size(), out.data(), (int)out.size());
		EXPECT_LE(n, 5000);
	}
	// A block that would write past its output is refused.
	EXPECT_EQ(fastlz_decompress(packed.ptr(), packed.size(), out.data(), 100), 0);
	ErrorCapture capture;
	EXPECT_EQ(Compression::decompress(out.data(), 100, packed.ptr(), packed.size(), Compression::MODE_FASTLZ), -1);
}

TEST(Compression, MaxBufferSizes) {
	EXPECT_EQ(Compression::get_max_compressed_buffer_size(0, Compression::MODE_FASTLZ), 66);
	EXPECT_EQ(Compression::get_max_compressed_buffer_size(1000, Compression::MODE_FASTLZ), 1060);
	EXPECT_EQ(Compression::get_max_compressed_buffer_size(1000000, Compression::MODE_FASTLZ), 1060000);

	ErrorCapture capture;
	EXPECT_EQ(Compression::get_max_compressed_buffer_size(10, Compression::MODE_BROTLI), -1);
	EXPECT_EQ(capture.last().message, "Only brotli decompression is supported.");
	uint8_t dst[8];
	EXPECT_EQ(Compression::compress(dst, dst, 1, Compression::MODE_BROTLI), -1);
	EXPECT_EQ(Compression::get_max_compressed_buffer_size(3000000000LL, Compression::MODE_FASTLZ), -1);
	EXPECT_NE(capture.last().message.find("Cannot compress a FastLZ/LZ77 file 2 GiB or larger."), std::string::npos);
	EXPECT_EQ(Compression::get_max_compressed_buffer_size(3000000000LL, Compression::MODE_GZIP), -1);
}

TEST(Compression, DeflateAndGzipFraming) {
	const Vector<uint8_t> src = pattern(3000);
	const Vector<uint8_t> gz = compress(src, Compression::MODE_GZIP);
	EXPECT_EQ(gz[0], 31);
	EXPECT_EQ(gz[1], 139);
	const Vector<uint8_t> df = compress(src, Compression::MODE_DEFLATE);
	EXPECT_EQ(df[0] & 0x0F, 8); // zlib header: deflate method.
	EXPECT_EQ(((df[0] << 8) | df[1]) % 31, 0);

	// Any zlib reader takes the deflate data.
	std::vector<uint8_t> out(3000);
	uLongf out_len = out.size();
	EXPECT_EQ(uncompress(out.data(), &out_len, df.ptr(), df.size()), Z_OK);
	EXPECT_EQ(out_len, 3000u);

	ErrorCapture capture;
	EXPECT_EQ(Compression::decompress(out.data(), 2000, df.ptr(), df.size(), Compression::MODE_DEFLATE), -1);
	EXPECT_EQ(capture.last().error, "Condition \"err != 1\" is true. Returning: -1");
}

TEST(Compression, DynamicDecompression) {
	const Vector<uint8_t> src = pattern(16384, 3);
	const Vector<uint8_t> gz = compress(src, Compression::MODE_GZIP);
	Vector<uint8_t> out;
	EXPECT_EQ(Compression::decompress_dynamic(&out, -1, gz.ptr(), gz.size(), Compression::MODE_GZIP), Z_OK);
	EXPECT_EQ(out, src);

	EXPECT_EQ(Compression::decompress_dynamic(&out, 0, gz.ptr(), gz.size(), Compression::MODE_GZIP), Z_BUF_ERROR);
	EXPECT_EQ(out.size(), 0);

	ErrorCapture capture;
	EXPECT_EQ(Compression::decompress_dynamic(&out, -1, gz.ptr(), 0, Compression::MODE_GZIP), Z_DATA_ERROR);
	EXPECT_EQ(Compression::decompress_dynamic(&out, -1, gz.ptr(), gz.size(), Compression::MODE_ZSTD), -1);

	// A stream cut short ends with an error and no output.
	EXPECT_LT(Compression::decompress_dynamic(&out, -1, gz.ptr(), gz.size() / 2, Compression::MODE_GZIP), 0);
	EXPECT_EQ(out.size(), 0);

	// Brotli: a stream that is not Brotli, and an empty stream (one byte 0x3b... is
	// not guaranteed), are refused without output.
	const Vector<uint8_t> junk = bytes("this is not brotli data at all");
	EXPECT_EQ(Compression::decompress_dynamic(&out, -1, junk.ptr(), junk.size(), Compression::MODE_BROTLI), Z_DATA_ERROR);
	EXPECT_EQ(out.size(), 0);
	// The smallest valid Brotli stream holds no data.
	const uint8_t empty_brotli[] = { 0x06 };
	EXPECT_EQ(Compression::decompress_dynamic(&out, -1, empty_brotli, 1, Compression::MODE_BROTLI), Z_OK);
	EXPECT_EQ(out.size(), 0);
}

TEST(Compression, DynamicDecompressionStopsAtStreamEnd) {
	const Vector<uint8_t> src = pattern(5000, 4);
	for (Compression::Mode mode : { Compression::MODE_DEFLATE, Compression::MODE_GZIP }) {
		Vector<uint8_t> packed = compress(src, mode);
		packed.push_back(0);
		packed.push_back(42);
		Vector<uint8_t> out;
		EXPECT_EQ(Compression::decompress_dynamic(&out, -1, packed.ptr(), packed.size(), mode), Z_OK) << mode;
		EXPECT_EQ(out, src) << mode;
	}
	// A Brotli stream ends the same way.
	const uint8_t empty_brotli[] = { 0x06, 0x00, 0x42 };
	Vector<uint8_t> out;
	EXPECT_EQ(Compression::decompress_dynamic(&out, -1, empty_brotli, 3, Compression::MODE_BROTLI), Z_OK);
	EXPECT_EQ(out.size(), 0);
}

TEST(Compression, EmptyBuffersAreNeverCopied) {
	// Null buffers with no bytes are valid input and output.
	uint8_t out[66];
	EXPECT_GT(Compression::compress(out, nullptr, 0, Compression::MODE_FASTLZ), 0);
	const int64_t size = Compression::compress(out, nullptr, 0, Compression::MODE_FASTLZ);
	EXPECT_EQ(Compression::decompress(nullptr, 0, out, size, Compression::MODE_FASTLZ), 0);
}

TEST(Compression, ZstdFromManyThreadsAndWithLongDistance) {
	const Vector<uint8_t> src = pattern(50000, 9);
	const Vector<uint8_t> packed = compress(src, Compression::MODE_ZSTD);
	bool ok[4] = {};
	std::vector<std::thread> threads;
	for (int t = 0; t < 4; t++) {
		threads.emplace_back([&, t]() {
			bool good = true;
			for (int i = 0; i < 50; i++) {
				Vector<uint8_t> out;
				out.resize(src.size());
				good = good && Compression::decompress(out.ptrw(), out.size(), packed.ptr(), packed.size(), Compression::MODE_ZSTD) == src.size() && out == src;
			}
			ok[t] = good;
		});
	}
	for (std::thread &t : threads) {
		t.join();
	}
	for (bool b : ok) {
		EXPECT_TRUE(b);
	}

	Compression::zstd_long_distance_matching = true;
	const Vector<uint8_t> ldm = compress(src, Compression::MODE_ZSTD);
	Vector<uint8_t> out;
	out.resize(src.size());
	EXPECT_EQ(Compression::decompress(out.ptrw(), out.size(), ldm.ptr(), ldm.size(), Compression::MODE_ZSTD), src.size());
	Compression::zstd_long_distance_matching = false;
	EXPECT_EQ(out, src);
}
