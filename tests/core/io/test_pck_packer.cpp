#include "core/io/pck_packer.h"

#include "core/io/file_access.h"
#include "core/io/file_access_pack.h"
#include "core/io/marshalls.h"
#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"

#include <gtest/gtest.h>

using namespace io_test;

namespace {

class PCKPackerTest : public ScratchTest {
protected:
	PackedData *packs = nullptr;

	void SetUp() override {
		ScratchTest::SetUp();
		script_encryption_key_initialize();
		packs = memnew(PackedData);
		write_file(path("a.txt"), bytes("hello pack"));
		write_file(path("b.bin"), pattern(1000));
		write_file(path("abcd.txt"), bytes("0123456789"));
	}
	void TearDown() override {
		memdelete(packs);
		ScratchTest::TearDown();
	}

	std::string read_res(const char *p_path) {
		Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ);
		if (f.is_null()) {
			return "<null>";
		}
		return text(f->get_buffer((int64_t)f->get_length()));
	}
};

} // namespace

TEST_F(PCKPackerTest, RoundTripThroughThePackReader) {
	for (bool encrypted : { false, true }) {
		SCOPED_TRACE(encrypted);
		Ref<PCKPacker> packer;
		packer.instantiate();
		const String pck = path(encrypted ? "enc.pck" : "plain.pck");
		ASSERT_EQ(packer->pck_start(pck, 32, PCKPacker::get_default_key(), encrypted), OK);
		ASSERT_EQ(packer->add_file("res://dir/a.txt", path("a.txt"), encrypted), OK);
		ASSERT_EQ(packer->add_file("res://b.bin", path("b.bin")), OK);
		ASSERT_EQ(packer->add_file("res://c.txt", path("abcd.txt"), true), OK);
		ASSERT_EQ(packer->flush(), OK);

		memdelete(packs);
		packs = memnew(PackedData);
		ASSERT_EQ(packs->add_pack(pck, false, 0), OK);
		EXPECT_EQ(read_res("res://dir/a.txt"), "hello pack");
		EXPECT_EQ(read_res("res://b.bin"), text(pattern(1000)));
		EXPECT_EQ(read_res("res://c.txt"), "0123456789");
	}
}

TEST_F(PCKPackerTest, HeaderAndDirectoryLayout) {
	Ref<PCKPacker> packer;
	packer.instantiate();
	// Upper-case digits are accepted.
	ASSERT_EQ(packer->pck_start(path("l.pck"), 16, String("AB").repeat(32)), OK);
	ASSERT_EQ(packer->add_file("abcd.txt", path("abcd.txt")), OK); // 8-byte path, no padding
	ASSERT_EQ(packer->add_file_removal("res://gone.txt"), OK);
	ASSERT_EQ(packer->flush(), OK);

	Vector<uint8_t> f = read_file(path("l.pck"));
	const uint8_t *p = f.ptr();
	EXPECT_EQ(decode_uint32(p + 0), 0x43504C56u);
	EXPECT_EQ(decode_uint32(p + 4), 3u);
	EXPECT_EQ(decode_uint32(p + 20), 2u);
	EXPECT_EQ(decode_uint64(p + 24), 112u); // file base with alignment 16
	const uint64_t dir = decode_uint64(p + 32);
	EXPECT_EQ(dir, 112u + 16u);
	EXPECT_EQ(std::string((const char *)p + 112, 10), "0123456789");
	EXPECT_EQ(decode_uint32(p + dir), 2u);
	EXPECT_EQ(decode_uint32(p + dir + 4), 8u);
	EXPECT_EQ(std::string((const char *)p + dir + 8, 8), "abcd.txt");
	EXPECT_EQ(decode_uint64(p + dir + 16), 0u);
	EXPECT_EQ(decode_uint64(p + dir + 24), 10u);
	EXPECT_EQ(decode_uint32(p + dir + 48), 0u);
	// The removal entry: "gone.txt", size 0, zero digest, flag 2.
	const uint8_t *r = p + dir + 52;
	EXPECT_EQ(decode_uint32(r), 8u);
	EXPECT_EQ(decode_uint64(r + 20), 0u);
	for (int i = 0; i < 16; i++) {
		EXPECT_EQ(r[28 + i], 0);
	}
	EXPECT_EQ(decode_uint32(r + 44), 2u);
	EXPECT_EQ(f.size(), (int64_t)(dir + 52 + 48));
}

TEST_F(PCKPackerTest, AlignmentAndEncryptedSizes) {
	Ref<PCKPacker> packer;
	packer.instantiate();
	ASSERT_EQ(packer->pck_start(path("one.pck"), 1), OK);
	ASSERT_EQ(packer->add_file("x", path("abcd.txt"), true), OK);
	ASSERT_EQ(packer->flush(), OK);
	Vector<uint8_t> f = read_file(path("one.pck"));
	EXPECT_EQ(decode_uint64(f.ptr() + 24), 104u);
	// 10 bytes encrypted: 40 bytes of digest, length and vector, then 16.
	EXPECT_EQ(decode_uint64(f.ptr() + 32), 104u + 56u);

	Ref<PCKPacker> empty;
	empty.instantiate();
	ASSERT_EQ(empty->pck_start(path("empty.pck")), OK);
	ASSERT_EQ(empty->flush(), OK);
	Vector<uint8_t> e = read_file(path("empty.pck"));
	EXPECT_EQ(e.size(), 128 + 4);
	ASSERT_EQ(packs->add_pack(path("empty.pck"), false, 0), OK);
}

TEST_F(PCKPackerTest, Refusals) {
	Ref<PCKPacker> packer;
	packer.instantiate();
	ErrorCapture cap;
	EXPECT_EQ(packer->pck_start(path("x.pck"), 32, ""), ERR_CANT_CREATE);
	EXPECT_EQ(cap.last().message, "Invalid Encryption Key (must be 64 characters long).");
	EXPECT_EQ(packer->pck_start(path("x.pck"), 32, String("g").repeat(64)), ERR_CANT_CREATE);
	EXPECT_EQ(packer->pck_start(path("x.pck"), 0), ERR_CANT_CREATE);
	EXPECT_EQ(cap.last().message, "Invalid alignment, must be greater then 0.");
	EXPECT_EQ(packer->add_file("a", path("a.txt")), ERR_INVALID_PARAMETER);
	EXPECT_EQ(cap.last().message, "File must be opened before use.");
	EXPECT_EQ(packer->pck_start(path("nodir/x.pck")), ERR_CANT_CREATE);

	ASSERT_EQ(packer->pck_start(path("x.pck")), OK);
	EXPECT_EQ(packer->add_file("a", path("missing.txt")), ERR_FILE_CANT_OPEN);
	EXPECT_EQ(packer->flush(), OK);
	EXPECT_EQ(packer->flush(), ERR_INVALID_PARAMETER);

	// An open pack is completed when the packer goes.
	{
		Ref<PCKPacker> scoped;
		scoped.instantiate();
		ASSERT_EQ(scoped->pck_start(path("auto.pck")), OK);
		ASSERT_EQ(scoped->add_file("a.txt", path("a.txt")), OK);
	}
	ASSERT_EQ(packs->add_pack(path("auto.pck"), false, 0), OK);
	EXPECT_EQ(read_res("res://a.txt"), "hello pack");
}
