#include "core/io/file_access_zip.h"

#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"

#include <gtest/gtest.h>

#include <minizip/zip.h>

using namespace io_test;

namespace {

struct ZipEntry {
	std::string name;
	Vector<uint8_t> data;
	bool deflate = true;
};

void write_zip(const String &p_path, const std::vector<ZipEntry> &p_entries) {
	zipFile zf = zipOpen64(p_path.utf8().get_data(), APPEND_STATUS_CREATE);
	ASSERT_NE(zf, nullptr);
	for (const ZipEntry &e : p_entries) {
		zip_fileinfo zi = {};
		ASSERT_EQ(zipOpenNewFileInZip(zf, e.name.c_str(), &zi, nullptr, 0, nullptr, 0, nullptr, e.deflate ? Z_DEFLATED : 0, e.deflate ? Z_DEFAULT_COMPRESSION : 0), ZIP_OK);
		if (e.data.size()) {
			ASSERT_EQ(zipWriteInFileInZip(zf, e.data.ptr(), e.data.size()), ZIP_OK);
		}
		zipCloseFileInZip(zf);
	}
	zipClose(zf, nullptr);
}

} // namespace

class ZipTest : public ScratchTest {
protected:
	PackedData *packs = nullptr;
	ZipArchive *zip = nullptr;

	void SetUp() override {
		ScratchTest::SetUp();
		packs = memnew(PackedData);
		zip = ZipArchive::get_singleton();
		packs->add_pack_source(zip);
	}
	void TearDown() override {
		memdelete(packs); // Deletes the ZIP reader too.
		ScratchTest::TearDown();
	}
};

TEST_F(ZipTest, MountsArchivesByExtension) {
	write_zip(path("a.ZIP"), { { "x.txt", bytes("x") } });
	write_zip(path("b.Pcz"), { { "y.txt", bytes("y") } });
	write_zip(path("c.zip.bak"), { { "z.txt", bytes("z") } });
	EXPECT_EQ(packs->add_pack(path("a.ZIP"), false, 0), OK);
	EXPECT_EQ(packs->add_pack(path("b.Pcz"), false, 0), OK);
	ErrorCapture capture;
	EXPECT_EQ(packs->add_pack(path("c.zip.bak"), false, 0), ERR_FILE_UNRECOGNIZED);
	EXPECT_TRUE(FileAccess::exists("res://x.txt"));
	EXPECT_TRUE(FileAccess::exists("res://y.txt"));
	EXPECT_FALSE(FileAccess::exists("res://z.txt"));
	EXPECT_EQ(FileAccess::get_size("res://x.txt"), 0); // ZIP entries report 0.

	EXPECT_FALSE(zip->try_open_pack(path("a.ZIP"), false, 3));
	EXPECT_EQ(capture.last().message, "Invalid PCK data. Note that loading files with a non-zero offset isn't supported with ZIP archives.");
}

TEST_F(ZipTest, ReadsDeflatedAndStoredEntriesWithSeeks) {
	const Vector<uint8_t> big = pattern(5000, 4);
	write_zip(path("a.zip"), { { "dir/deflated.bin", big, true }, { "stored.bin", big, false } });
	ASSERT_EQ(packs->add_pack(path("a.zip"), false, 0), OK);

	for (const char *name : { "res://dir/deflated.bin", "res://stored.bin" }) {
		Ref<FileAccess> f = FileAccess::open(name, FileAccess::READ);
		ASSERT_TRUE(f.is_valid()) << name;
		EXPECT_EQ(f->get_length(), 5000u);

		// In pieces: data up to the size, then a short count with the end flag, then 0.
		Vector<uint8_t> got;
		uint8_t buf[1536];
		uint64_t n;
		while ((n = f->get_buffer(buf, sizeof(buf))) == sizeof(buf)) {
			for (uint64_t i = 0; i < n; i++) {
				got.push_back(buf[i]);
			}
		}
		for (uint64_t i = 0; i < n; i++) {
			got.push_back(buf[i]);
		}
		EXPECT_EQ(n, 5000u % sizeof(buf)) << name;
		EXPECT_TRUE(f->eof_reached());
		EXPECT_EQ(f->get_error(), ERR_FILE_EOF);
		EXPECT_EQ(f->get_buffer(buf, 1), 0u);
		EXPECT_EQ(got, big) << name;

		// Backwards and forwards.
		f->seek(10);
		EXPECT_FALSE(f->eof_reached());
		EXPECT_EQ(f->get_position(), 10u);
		EXPECT_EQ(f->get_8(), big[10]);
		f->seek(4000);
		EXPECT_EQ(f->get_8(), big[4000]);
		f->seek(3);
		EXPECT_EQ(f->get_8(), big[3]);
		f->seek_end(-1);
		EXPECT_EQ(f->get_8(), big[4999]);

		ErrorCapture capture;
		EXPECT_FALSE(f->store_8(1));
		EXPECT_EQ(f->resize(1), ERR_UNAVAILABLE);
	}
}

TEST_F(ZipTest, ExactPathsAndLaterArchives) {
	write_zip(path("one.zip"), { { "a/b.txt", bytes("one") } });
	write_zip(path("two.zip"), { { "a/b.txt", bytes("two") } });
	ASSERT_EQ(packs->add_pack(path("one.zip"), false, 0), OK);
	ASSERT_EQ(packs->add_pack(path("two.zip"), false, 0), OK);

	// The registry keeps the first record; the entry table the last archive.
	Ref<FileAccess> f = FileAccess::open("res://a/b.txt", FileAccess::READ);
	ASSERT_TRUE(f.is_valid());
	EXPECT_EQ(u8(f->get_as_text()), "two");

	ErrorCapture capture;
	f = FileAccess::open("res://a/./b.txt", FileAccess::READ);
	ASSERT_TRUE(f.is_valid());
	EXPECT_FALSE(f->is_open());
	EXPECT_TRUE(capture.has_error("Condition \"!file_exists(p_file)\" is true. Returning: nullptr"));
	EXPECT_EQ(f->get_error(), ERR_UNCONFIGURED);
}

TEST_F(ZipTest, EntriesOutsideTheRootAreSkipped) {
	write_zip(path("evil.zip"), { { "../../evil.txt", bytes("e") }, { "/abs.txt", bytes("a") }, { "good.txt", bytes("g") } });
	ErrorCapture capture;
	ASSERT_EQ(packs->add_pack(path("evil.zip"), false, 0), OK);
	EXPECT_TRUE(packs->has_path("res://good.txt"));
	EXPECT_EQ(packs->get_file_paths().size(), 1u);
	EXPECT_EQ(capture.count(), 2u);
}

TEST_F(ZipTest, DamagedArchiveIsRefused) {
	write_file(path("junk.zip"), pattern(3000));
	ErrorCapture capture;
	EXPECT_EQ(packs->add_pack(path("junk.zip"), false, 0), ERR_FILE_UNRECOGNIZED);
	EXPECT_EQ(capture.last().error, "Parameter \"zfile\" is null.");
}
