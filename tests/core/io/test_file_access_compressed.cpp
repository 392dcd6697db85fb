#include "core/io/file_access_compressed.h"

#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"

#include <gtest/gtest.h>

using namespace io_test;

class FileAccessCompressedTest : public ScratchTest {
protected:
	void write_compressed(const String &p_path, const Vector<uint8_t> &p_data, FileAccess::CompressionMode p_mode) {
		Ref<FileAccess> f = FileAccess::open_compressed(p_path, FileAccess::WRITE, p_mode);
		ASSERT_TRUE(f.is_valid());
		EXPECT_TRUE(f->store_buffer(p_data));
		f->close();
	}
};

TEST_F(FileAccessCompressedTest, RoundTripInEveryMode) {
	const FileAccess::CompressionMode modes[] = { FileAccess::COMPRESSION_FASTLZ, FileAccess::COMPRESSION_DEFLATE, FileAccess::COMPRESSION_ZSTD, FileAccess::COMPRESSION_GZIP };
	const Vector<uint8_t> data = pattern(10000, 5);
	for (FileAccess::CompressionMode mode : modes) {
		write_compressed(path("c.bin"), data, mode);
		const Vector<uint8_t> raw = read_file(path("c.bin"));
		EXPECT_EQ(text(raw).substr(0, 4), "VCPF");
		EXPECT_EQ(text(raw).substr(raw.size() - 4), "VCPF");

		Ref<FileAccess> f = FileAccess::open_compressed(path("c.bin"), FileAccess::READ, mode);
		ASSERT_TRUE(f.is_valid()) << mode;
		EXPECT_EQ(f->get_length(), 10000u);
		EXPECT_EQ(f->get_buffer((int64_t)10000), data) << mode;
		// Random access lands in the right block.
		f->seek(8191);
		EXPECT_EQ(f->get_8(), data[8191]);
		f->seek(5);
		EXPECT_EQ(f->get_8(), data[5]);
		EXPECT_EQ(f->get_position(), 6u);
	}
}

TEST_F(FileAccessCompressedTest, HeaderLayout) {
	write_compressed(path("c.bin"), pattern(2 * 4096), FileAccess::COMPRESSION_ZSTD);
	Ref<FileAccess> raw = FileAccess::open(path("c.bin"), FileAccess::READ);
	raw->seek(4);
	EXPECT_EQ(raw->get_32(), 2u); // Mode.
	EXPECT_EQ(raw->get_32(), 4096u);
	EXPECT_EQ(raw->get_32(), 8192u);
	// Three blocks: the last one is empty but stored.
	uint64_t sum = 0;
	for (int i = 0; i < 3; i++) {
		const uint32_t size = raw->get_32();
		EXPECT_GT(size, 0u);
		sum += size;
	}
	EXPECT_EQ(raw->get_length(), 16 + 12 + sum + 4);
}

TEST_F(FileAccessCompressedTest, EmptyFile) {
	write_compressed(path("e.bin"), Vector<uint8_t>(), FileAccess::COMPRESSION_FASTLZ);
	Ref<FileAccess> raw = FileAccess::open(path("e.bin"), FileAccess::READ);
	raw->seek(12);
	EXPECT_EQ(raw->get_32(), 0u);

	Ref<FileAccess> f = FileAccess::open_compressed(path("e.bin"), FileAccess::READ);
	ASSERT_TRUE(f.is_valid());
	EXPECT_EQ(f->get_length(), 0u);
	uint8_t b[4];
	EXPECT_EQ(f->get_buffer(b, 4), 0u);
	EXPECT_TRUE(f->eof_reached());
}

TEST_F(FileAccessCompressedTest, EndOfFileRules) {
	write_compressed(path("c.bin"), pattern(5000), FileAccess::COMPRESSION_ZSTD);
	Ref<FileAccess> f = FileAccess::open_compressed(path("c.bin"), FileAccess::READ);
	uint8_t buf[100];

	f->seek(5000);
	EXPECT_FALSE(f->eof_reached());
	EXPECT_EQ(f->get_buffer(buf, 1), 0u);
	EXPECT_TRUE(f->eof_reached());

	f->seek(4990);
	EXPECT_FALSE(f->eof_reached());
	EXPECT_EQ(f->get_buffer(buf, 100), 10u);
	EXPECT_TRUE(f->eof_reached());

	f->seek(4990);
	EXPECT_EQ(f->get_buffer(buf, 11), 10u);
	EXPECT_FALSE(f->eof_reached());
	EXPECT_EQ(f->get_buffer(buf, 1), 0u);
	EXPECT_TRUE(f->eof_reached());
	EXPECT_EQ(f->get_error(), ERR_FILE_EOF);
}

TEST_F(FileAccessCompressedTest, RefusedOpens) {
	ErrorCapture capture;
	write_compressed(path("c.bin"), pattern(100), FileAccess::COMPRESSION_ZSTD);
	EXPECT_TRUE(FileAccess::open_compressed(path("c.bin"), FileAccess::READ_WRITE).is_null());
	EXPECT_EQ(FileAccess::get_open_error(), ERR_UNAVAILABLE);

	Ref<FileAccessCompressed> other;
	other.instantiate();
	other->configure("RSCC");
	EXPECT_EQ(other->open_internal(path("c.bin"), FileAccess::READ), ERR_FILE_UNRECOGNIZED);

	// A block size of 0.
	Vector<uint8_t> raw = read_file(path("c.bin"));
	raw.write[8] = raw.write[9] = raw.write[10] = raw.write[11] = 0;
	write_file(path("zero.bin"), raw);
	EXPECT_TRUE(FileAccess::open_compressed(path("zero.bin"), FileAccess::READ).is_null());
	EXPECT_EQ(FileAccess::get_open_error(), ERR_FILE_CORRUPT);
	EXPECT_EQ(capture.last().message, "Can't open compressed file '" + u8(path("zero.bin")) + "' with block size 0, it is corrupted.");
}

TEST_F(FileAccessCompressedTest, BlockSizeIsBounded) {
	ErrorCapture capture;
	write_compressed(path("c.bin"), pattern(1), FileAccess::COMPRESSION_FASTLZ);
	Vector<uint8_t> raw = read_file(path("c.bin"));
	raw.write[8] = raw.write[9] = raw.write[10] = raw.write[11] = 0xFF;
	write_file(path("big.bin"), raw);
	EXPECT_TRUE(FileAccess::open_compressed(path("big.bin"), FileAccess::READ).is_null());
	EXPECT_EQ(FileAccess::get_open_error(), ERR_FILE_CORRUPT);
	EXPECT_EQ(capture.last().message, "Can't open compressed file '" + u8(path("big.bin")) + "' with block size 4294967295, the largest is 16777216.");

	// Writers never make blocks that readers refuse.
	for (uint32_t size : { 0u, UINT32_MAX }) {
		Ref<FileAccessCompressed> f;
		f.instantiate();
		f->configure("VCPF", Compression::MODE_ZSTD, size);
		ASSERT_EQ(f->open_internal(path("w.bin"), FileAccess::WRITE), OK);
		f->store_buffer(bytes("ten bytes!"));
		f->close();
		const Vector<uint8_t> written = read_file(path("w.bin"));
		const uint32_t stored = written[8] | (written[9] << 8) | (written[10] << 16) | (uint32_t(written[11]) << 24);
		EXPECT_EQ(stored, size ? FileAccessCompressed::MAX_BLOCK_SIZE : 10u);
		Ref<FileAccess> r = FileAccess::open_compressed(path("w.bin"), FileAccess::READ, FileAccess::COMPRESSION_ZSTD);
		ASSERT_TRUE(r.is_valid());
		EXPECT_EQ(u8(r->get_as_text()), "ten bytes!");
	}
}

TEST_F(FileAccessCompressedTest, MagicIsPaddedOrCut) {
	struct Case {
		const char *magic;
		const char *stored;
	};
	const Case cases[] = { { "AB", "AB  " }, { "ABCDEF", "ABCD" } };
	for (const Case &c : cases) {
		Ref<FileAccessCompressed> f;
		f.instantiate();
		f->configure(c.magic, Compression::MODE_ZSTD, 4096);
		ASSERT_EQ(f->open_internal(path("m.bin"), FileAccess::WRITE), OK);
		f->store_8(1);
		f->close();
		EXPECT_EQ(text(read_file(path("m.bin"))).substr(0, 4), c.stored);
	}
}

TEST_F(FileAccessCompressedTest, DamagedHeadersAndBlocksNeverCrash) {
	write_compressed(path("c.bin"), pattern(20000, 2), FileAccess::COMPRESSION_FASTLZ);
	const Vector<uint8_t> good = read_file(path("c.bin"));
	ErrorCapture capture;

	// A total size of 4 GiB with a small file is refused at open.
	Vector<uint8_t> huge = good;
	huge.write[12] = huge.write[13] = huge.write[14] = huge.write[15] = 0xFF;
	write_file(path("huge.bin"), huge);
	EXPECT_TRUE(FileAccess::open_compressed(path("huge.bin"), FileAccess::READ).is_null());
	EXPECT_EQ(FileAccess::get_open_error(), ERR_FILE_CORRUPT);

	uint32_t x = 11;
	for (int round = 0; round < 100; round++) {
		Vector<uint8_t> damaged = good;
		for (int k = 0; k < 3; k++) {
			x = x * 1664525u + 1013904223u;
			damaged.write[16 + x % (damaged.size() - 16)] ^= uint8_t(1 + (x >> 24) % 255);
		}
		write_file(path("d.bin"), damaged);
		Ref<FileAccess> f = FileAccess::open_compressed(path("d.bin"), FileAccess::READ);
		if (f.is_valid()) {
			Vector<uint8_t> got = f->get_buffer((int64_t)20000);
			EXPECT_LE(got.size(), 20000);
		}
	}
}

TEST_F(FileAccessCompressedTest, WritingSeekOverwrite) {
	Ref<FileAccess> f = FileAccess::open_compressed(path("w.bin"), FileAccess::WRITE, FileAccess::COMPRESSION_DEFLATE);
	f->store_buffer(bytes("hello world"));
	f->seek(6);
	f->store_buffer(bytes("there, friend"));
	EXPECT_EQ(f->get_length(), 19u);
	f->close();
	f = FileAccess::open_compressed(path("w.bin"), FileAccess::READ, FileAccess::COMPRESSION_DEFLATE);
	EXPECT_EQ(u8(f->get_as_text()), "hello there, friend");
}
