#include "core/io/zip_io.h"

#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"

#include <gtest/gtest.h>

using namespace io_test;

namespace {

class ZipIOTest : public ScratchTest {
protected:
	// Writes an archive through the FileAccess table.
	void write_zip(const String &p_path, const std::vector<std::pair<std::string, std::string>> &p_entries) {
		Ref<FileAccess> io_fa;
		zlib_filefunc_def io = zipio_create_io(&io_fa);
		zipFile zip = zipOpen2(p_path.utf8().get_data(), APPEND_STATUS_CREATE, nullptr, &io);
		ASSERT_NE(zip, nullptr);
		for (const auto &e : p_entries) {
			zip_fileinfo info = {};
			ASSERT_EQ(zipOpenNewFileInZip(zip, e.first.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION), ZIP_OK);
			ASSERT_EQ(zipWriteInFileInZip(zip, e.second.data(), e.second.size()), ZIP_OK);
			zipCloseFileInZip(zip);
		}
		zipClose(zip, nullptr);
	}
};

} // namespace

TEST_F(ZipIOTest, WriteAndReadThroughFileAccess) {
	const std::string long_name(20000, 'n');
	write_zip(path("a.zip"), { { long_name, "long" }, { "Dir/File.TXT", "hello zip" } });

	Ref<FileAccess> io_fa;
	zlib_filefunc_def io = zipio_create_io(&io_fa);
	unzFile uz = unzOpen2(path("a.zip").utf8().get_data(), &io);
	ASSERT_NE(uz, nullptr);

	ASSERT_EQ(unzGoToFirstFile(uz), UNZ_OK);
	unz_file_info64 info;
	String name;
	ASSERT_EQ(vorel_unzip_get_current_file_info(uz, info, name), UNZ_OK);
	EXPECT_EQ(name.length(), 20000);

	EXPECT_EQ(vorel_unzip_locate_file(uz, "dir/file.txt", true), UNZ_END_OF_LIST_OF_FILE);
	ASSERT_EQ(vorel_unzip_locate_file(uz, "dir/file.txt", false), UNZ_OK);
	ASSERT_EQ(unzOpenCurrentFile(uz), UNZ_OK);
	char buf[32] = {};
	EXPECT_EQ(unzReadCurrentFile(uz, buf, sizeof(buf)), 9);
	EXPECT_EQ(std::string(buf, 9), "hello zip");
	unzCloseCurrentFile(uz);
	unzClose(uz);
	EXPECT_TRUE(io_fa.is_null());
}

TEST_F(ZipIOTest, Callbacks) {
	write_file(path("f.bin"), bytes("0123456789"));
	Ref<FileAccess> fa;
	ASSERT_EQ(zipio_open(&fa, path("f.bin").utf8().get_data(), ZLIB_FILEFUNC_MODE_READ), &fa);
	EXPECT_EQ(zipio_seek(&fa, nullptr, 0, ZLIB_FILEFUNC_SEEK_END), 0);
	EXPECT_EQ(zipio_tell(&fa, nullptr), 10);
	zipio_seek(&fa, nullptr, 3, ZLIB_FILEFUNC_SEEK_SET);
	zipio_seek(&fa, nullptr, 2, ZLIB_FILEFUNC_SEEK_CUR);
	char b[8] = {};
	EXPECT_EQ(zipio_read(&fa, nullptr, b, 8), 5u);
	EXPECT_EQ(std::string(b, 5), "56789");
	EXPECT_EQ(zipio_close(&fa, nullptr), 0);
	EXPECT_TRUE(fa.is_null());

	ErrorCapture cap;
	EXPECT_EQ(zipio_open(&fa, path("missing.bin").utf8().get_data(), ZLIB_FILEFUNC_MODE_READ), nullptr);
	EXPECT_EQ(zipio_open(nullptr, "x", ZLIB_FILEFUNC_MODE_READ), nullptr);
	EXPECT_EQ(zipio_read(&fa, nullptr, b, 8), 0u);
	EXPECT_EQ(zipio_testerror(nullptr, nullptr), 1);
	EXPECT_EQ(zipio_testerror(&fa, nullptr), 0);
	EXPECT_FALSE(cap.empty());

	void *block = zipio_alloc(nullptr, 4, 8);
	for (int i = 0; i < 32; i++) {
		EXPECT_EQ(((uint8_t *)block)[i], 0);
	}
	zipio_free(nullptr, block);
}
