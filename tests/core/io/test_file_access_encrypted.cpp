#include "core/io/file_access_encrypted.h"

#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"

#include <gtest/gtest.h>

using namespace io_test;

namespace {

Vector<uint8_t> key_of(uint8_t p_seed, int p_size = 32) {
	Vector<uint8_t> k;
	k.resize(p_size);
	for (int i = 0; i < p_size; i++) {
		k.write[i] = uint8_t(p_seed + i * 7);
	}
	return k;
}

} // namespace

class FileAccessEncryptedTest : public ScratchTest {
protected:
	void write_encrypted(const String &p_path, const Vector<uint8_t> &p_data, const Vector<uint8_t> &p_key, const Vector<uint8_t> &p_iv = Vector<uint8_t>()) {
		Ref<FileAccess> f = FileAccess::open_encrypted(p_path, FileAccess::WRITE, p_key, p_iv);
		ASSERT_TRUE(f.is_valid());
		f->store_buffer(p_data);
		f->close();
	}
};

TEST_F(FileAccessEncryptedTest, RoundTripAndLayout) {
	const Vector<uint8_t> data = bytes("seventeen bytes!!");
	ASSERT_EQ(data.size(), 17);
	write_encrypted(path("e.bin"), data, key_of(1));
	const Vector<uint8_t> raw = read_file(path("e.bin"));
	EXPECT_EQ(raw.size(), 4 + 16 + 8 + 16 + 32);
	EXPECT_EQ(text(raw).substr(0, 4), "VLEC");
	EXPECT_EQ(raw[20], 17);

	// Every mode other than WRITE reads.
	Ref<FileAccess> f = FileAccess::open_encrypted(path("e.bin"), FileAccess::READ_WRITE, key_of(1));
	ASSERT_TRUE(f.is_valid());
	EXPECT_EQ(f->get_length(), 17u);
	EXPECT_EQ(f->get_buffer((int64_t)100), data);
	EXPECT_TRUE(f->eof_reached());
	f->seek(1000);
	EXPECT_EQ(f->get_position(), 17u);
	uint8_t b;
	EXPECT_EQ(f->get_buffer(&b, 1), 0u);
	EXPECT_EQ(f->get_error(), ERR_FILE_EOF);
}

TEST_F(FileAccessEncryptedTest, EmptyContent) {
	write_encrypted(path("e.bin"), Vector<uint8_t>(), key_of(2));
	EXPECT_EQ(read_file(path("e.bin")).size(), 44);
	Ref<FileAccess> f = FileAccess::open_encrypted(path("e.bin"), FileAccess::READ, key_of(2));
	ASSERT_TRUE(f.is_valid());
	EXPECT_EQ(f->get_length(), 0u);
}

TEST_F(FileAccessEncryptedTest, WrongKeyOrDamageIsCorrupt) {
	write_encrypted(path("e.bin"), pattern(1000), key_of(3));
	ErrorCapture capture;
	EXPECT_TRUE(FileAccess::open_encrypted(path("e.bin"), FileAccess::READ, key_of(4)).is_null());
	EXPECT_EQ(FileAccess::get_open_error(), ERR_FILE_CORRUPT);
	EXPECT_EQ(capture.last().message, "The MD5 sum of the decrypted file does not match the expected value. It could be that the file is corrupt, or that the provided decryption key is invalid.");

	// A stored length beyond the file is refused before allocating.
	Vector<uint8_t> raw = read_file(path("e.bin"));
	for (int i = 20; i < 28; i++) {
		raw.write[i] = 0xFF;
	}
	write_file(path("long.bin"), raw);
	EXPECT_TRUE(FileAccess::open_encrypted(path("long.bin"), FileAccess::READ, key_of(3)).is_null());
	EXPECT_EQ(FileAccess::get_open_error(), ERR_FILE_CORRUPT);

	write_file(path("plain.bin"), bytes("not encrypted at all, just text here"));
	EXPECT_TRUE(FileAccess::open_encrypted(path("plain.bin"), FileAccess::READ, key_of(3)).is_null());
	EXPECT_EQ(FileAccess::get_open_error(), ERR_FILE_UNRECOGNIZED);
}

TEST_F(FileAccessEncryptedTest, MagicMustMatchTheOpening) {
	write_encrypted(path("e.bin"), pattern(100), key_of(5));
	ErrorCapture capture;
	Ref<FileAccess> base = FileAccess::open(path("e.bin"), FileAccess::READ);
	Ref<FileAccessEncrypted> fae;
	fae.instantiate();
	EXPECT_NE(fae->open_and_parse(base, key_of(5), FileAccessEncrypted::MODE_READ, false), OK);
}

TEST_F(FileAccessEncryptedTest, KeyAndVectorSizes) {
	ErrorCapture capture;
	const int sizes[] = { 31, 33, 0 };
	for (int size : sizes) {
		EXPECT_TRUE(FileAccess::open_encrypted(path("k.bin"), FileAccess::WRITE, key_of(1, size)).is_null()) << size;
		EXPECT_EQ(FileAccess::get_open_error(), ERR_INVALID_PARAMETER);
	}
	EXPECT_TRUE(FileAccess::open_encrypted(path("k.bin"), FileAccess::WRITE, key_of(1), key_of(0, 15)).is_null());
	EXPECT_EQ(FileAccess::get_open_error(), ERR_INVALID_PARAMETER);

	Ref<FileAccess> base = FileAccess::open(path("k2.bin"), FileAccess::WRITE);
	Ref<FileAccessEncrypted> fae;
	fae.instantiate();
	ASSERT_EQ(fae->open_and_parse(base, key_of(1), FileAccessEncrypted::MODE_WRITE_AES256), OK);
	EXPECT_EQ(fae->open_and_parse(base, key_of(1), FileAccessEncrypted::MODE_WRITE_AES256), ERR_ALREADY_IN_USE);
}

TEST_F(FileAccessEncryptedTest, InitialisationVectors) {
	const Vector<uint8_t> data = pattern(64);
	write_encrypted(path("a.bin"), data, key_of(6));
	write_encrypted(path("b.bin"), data, key_of(6));
	EXPECT_NE(read_file(path("a.bin")), read_file(path("b.bin")));

	write_encrypted(path("c.bin"), data, key_of(6), key_of(9, 16));
	write_encrypted(path("d.bin"), data, key_of(6), key_of(9, 16));
	EXPECT_EQ(read_file(path("c.bin")), read_file(path("d.bin")));
}

TEST_F(FileAccessEncryptedTest, Password) {
	Ref<FileAccess> f = FileAccess::open_encrypted_pass(path("p.bin"), FileAccess::WRITE, "secret");
	ASSERT_TRUE(f.is_valid());
	f->store_string("hidden");
	f->close();
	f = FileAccess::open_encrypted_pass(path("p.bin"), FileAccess::READ, "secret");
	ASSERT_TRUE(f.is_valid());
	EXPECT_EQ(u8(f->get_as_text()), "hidden");
	ErrorCapture capture;
	EXPECT_TRUE(FileAccess::open_encrypted_pass(path("p.bin"), FileAccess::READ, "wrong").is_null());

	// The key is the 32 hexadecimal characters of the password's MD5.
	const char *md5_hex = "5ebe2294ecd0e0f08eab7690d2a6ee69";
	Vector<uint8_t> key;
	for (int i = 0; i < 32; i++) {
		key.push_back((uint8_t)md5_hex[i]);
	}
	f = FileAccess::open_encrypted(path("p.bin"), FileAccess::READ, key);
	ASSERT_TRUE(f.is_valid());
	EXPECT_EQ(u8(f->get_as_text()), "hidden");
}
