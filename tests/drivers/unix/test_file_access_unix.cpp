#include "drivers/unix/dir_access_unix.h"
#include "drivers/unix/file_access_unix.h"

#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "tests/core/error_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

std::string u8(const String &p_s) {
	return std::string(p_s.utf8().get_data());
}

class UnixFilesTest : public ::testing::Test {
protected:
	String dir;

	void SetUp() override {
		dir = String("/tmp/vorel_test_files_") + itos(getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name();
		ASSERT_EQ(DirAccess::make_dir_recursive_absolute(dir), OK);
	}
	void TearDown() override {
		FileAccess::set_backup_save(false);
		const std::string cmd = "rm -rf '" + u8(dir) + "'";
		(void)system(cmd.c_str());
	}

	std::vector<std::string> list(const String &p_dir, bool p_skip_navigational = true) {
		std::vector<std::string> names;
		Ref<DirAccess> da = DirAccess::open(p_dir);
		if (da.is_null()) {
			return names;
		}
		da->list_dir_begin();
		for (String n = da->get_next(); !n.is_empty(); n = da->get_next()) {
			if (p_skip_navigational && (n == "." || n == "..")) {
				continue;
			}
			names.push_back(u8(n) + (da->current_is_dir() ? "/" : ""));
		}
		std::sort(names.begin(), names.end());
		return names;
	}
};

} // namespace

TEST_F(UnixFilesTest, OpenErrors) {
	Error err = OK;
	EXPECT_TRUE(FileAccess::open(dir, FileAccess::READ, &err).is_null());
	EXPECT_EQ(err, ERR_FILE_CANT_OPEN);
	EXPECT_TRUE(FileAccess::open(dir, FileAccess::WRITE, &err).is_null());
	EXPECT_EQ(err, ERR_FILE_CANT_OPEN);
	EXPECT_TRUE(FileAccess::open(dir.path_join("missing"), FileAccess::READ, &err).is_null());
	EXPECT_EQ(err, ERR_FILE_NOT_FOUND);
	EXPECT_TRUE(FileAccess::open(dir.path_join("x"), 4, &err).is_null());
	EXPECT_EQ(err, ERR_INVALID_PARAMETER);
}

TEST_F(UnixFilesTest, WriteReadAndPositions) {
	const String path = dir.path_join("a.txt");
	{
		Ref<FileAccess> f = FileAccess::open(path, FileAccess::WRITE);
		ASSERT_TRUE(f.is_valid());
		EXPECT_TRUE(f->store_string(String::utf8("héllo\r\n")));
		EXPECT_TRUE(f->store_line("second"));
		EXPECT_TRUE(f->store_buffer(nullptr, 0));
		EXPECT_EQ(u8(f->get_path()), u8(path));
	}
	EXPECT_TRUE(FileAccess::exists(path));
	EXPECT_FALSE(FileAccess::exists(dir));

	Ref<FileAccess> f = FileAccess::open(path, FileAccess::READ);
	ASSERT_TRUE(f.is_valid());
	EXPECT_EQ(f->get_length(), 15u);
	EXPECT_EQ(f->get_line(), String::utf8("héllo"));
	const uint64_t pos = f->get_position();
	EXPECT_EQ(f->get_length(), 15u);
	EXPECT_EQ(f->get_position(), pos);
	EXPECT_EQ(u8(f->get_line()), "second");
	EXPECT_FALSE(f->eof_reached());
	uint8_t buf[8];
	EXPECT_EQ(f->get_buffer(buf, 8), 0u);
	EXPECT_TRUE(f->eof_reached());
	EXPECT_EQ(f->get_error(), ERR_FILE_EOF);

	f->seek(1);
	EXPECT_EQ(f->get_8(), 0xC3);
}

TEST_F(UnixFilesTest, BackupSaveReplacesOnClose) {
	const String path = dir.path_join("target.txt");
	{
		Ref<FileAccess> f = FileAccess::open(path, FileAccess::WRITE);
		f->store_string("old");
	}
	chmod(path.utf8().get_data(), 0600);

	FileAccess::set_backup_save(true);
	Ref<FileAccess> f = FileAccess::open(path, FileAccess::WRITE);
	ASSERT_TRUE(f.is_valid());
	f->store_string("new content");
	f->flush();
	EXPECT_EQ(u8(FileAccess::get_file_as_string(path)), "old");
	EXPECT_EQ(u8(f->get_path()), u8(path));
	EXPECT_TRUE(f->get_path_absolute().begins_with(path + "-"));
	EXPECT_EQ(f->get_path_absolute().length(), path.length() + 7);
	EXPECT_EQ(list(dir).size(), 2u);
	f->close();

	EXPECT_EQ(u8(FileAccess::get_file_as_string(path)), "new content");
	EXPECT_EQ(list(dir), std::vector<std::string>{ "target.txt" });
	struct stat st;
	ASSERT_EQ(stat(path.utf8().get_data(), &st), 0);
	EXPECT_EQ(st.st_mode & 07777, 0600u);

	// A new file gets 0644.
	const String fresh = dir.path_join("fresh.txt");
	{
		Ref<FileAccess> g = FileAccess::open(fresh, FileAccess::WRITE);
		g->store_string("x");
	}
	ASSERT_EQ(stat(fresh.utf8().get_data(), &st), 0);
	EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST_F(UnixFilesTest, DirectoryOperations) {
	Ref<DirAccess> da = DirAccess::open(dir);
	ASSERT_TRUE(da.is_valid());
	EXPECT_EQ(da->make_dir_recursive("one/two/three"), OK);
	EXPECT_EQ(da->make_dir("one"), ERR_ALREADY_EXISTS);
	EXPECT_TRUE(da->dir_exists("one/two"));
	EXPECT_FALSE(da->file_exists("one/two"));
	{
		Ref<FileAccess> f = FileAccess::open(dir.path_join("one/file.txt"), FileAccess::WRITE);
		f->store_string("data");
	}
	EXPECT_TRUE(da->file_exists("one/file.txt"));
	EXPECT_FALSE(da->dir_exists("one/file.txt"));
	EXPECT_EQ(list(dir.path_join("one"), false), (std::vector<std::string>{ "../", "./", "file.txt", "two/" }));

	EXPECT_EQ(da->copy(dir.path_join("one/file.txt"), dir.path_join("copy.txt")), OK);
	EXPECT_EQ(u8(FileAccess::get_file_as_string(dir.path_join("copy.txt"))), "data");
	EXPECT_EQ(da->rename("copy.txt", "renamed.txt"), OK);
	EXPECT_TRUE(da->file_exists("renamed.txt"));
	EXPECT_FALSE(da->file_exists("copy.txt"));
	EXPECT_EQ(da->remove("renamed.txt"), OK);
	EXPECT_EQ(da->remove("renamed.txt"), FAILED);
	EXPECT_EQ(da->remove("one/two/three"), OK);
	EXPECT_FALSE(da->dir_exists("one/two/three"));

	EXPECT_TRUE(DirAccess::exists(dir.path_join("one")));
	EXPECT_FALSE(DirAccess::exists(dir.path_join("one/file.txt")));
	Error err = OK;
	EXPECT_TRUE(DirAccess::open(dir.path_join("nope"), &err).is_null());
	EXPECT_NE(err, OK);

	EXPECT_EQ(da->change_dir("one"), OK);
	EXPECT_EQ(u8(da->get_current_dir()), u8(dir.path_join("one")));
	EXPECT_EQ(da->change_dir(".."), OK);
	EXPECT_EQ(u8(da->get_current_dir()), u8(dir));
	EXPECT_EQ(da->change_dir("nope"), ERR_INVALID_PARAMETER);
	EXPECT_EQ(u8(da->get_current_dir()), u8(dir));
}

// A name that differs from the stored one only in letter case warns when
// read (here through a link, as on a case-insensitive volume), never when
// written; an exact name is silent.
TEST_F(UnixFilesTest, CaseMismatchWarnsOnRead) {
	const String stored = dir.path_join("data.txt");
	const String other = dir.path_join("Data.txt");
	{
		Ref<FileAccess> f = FileAccess::open(stored, FileAccess::WRITE);
		ASSERT_TRUE(f.is_valid());
		f->store_string("x");
	}
	ASSERT_EQ(symlink("data.txt", u8(other).c_str()), 0);

	ErrorCapture capture;
	EXPECT_TRUE(FileAccess::open(stored, FileAccess::READ).is_valid());
	EXPECT_EQ(capture.count(), 0u);
	EXPECT_TRUE(FileAccess::open(other, FileAccess::READ).is_valid());
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, u8(vformat("Case mismatch opening requested file '%s', stored as '%s' in the filesystem. This file will not open when exported to other case-sensitive platforms.", other, stored)));
	EXPECT_TRUE(FileAccess::open(other, FileAccess::WRITE).is_valid());
	EXPECT_EQ(capture.count(), 1u);
}

TEST_F(UnixFilesTest, PathQueriesByEntryType) {
	const String file = dir.path_join("f");
	{
		Ref<FileAccess> f = FileAccess::open(file, FileAccess::WRITE);
		ASSERT_TRUE(f.is_valid());
		f->store_string("abcd");
	}
	const String fifo = dir.path_join("fifo");
	ASSERT_EQ(mkfifo(u8(fifo).c_str(), 0600), 0);
	const String missing = dir.path_join("missing");

	ErrorCapture capture;
	EXPECT_EQ(FileAccess::get_size(file), 4);
	EXPECT_GT(FileAccess::get_modified_time(dir), 0u);
	EXPECT_GT(FileAccess::get_access_time(file), 0u);
	EXPECT_EQ(FileAccess::get_modified_time(fifo), 0u);
	EXPECT_EQ(FileAccess::get_modified_time(missing), 0u);
	EXPECT_EQ(capture.count(), 0u) << "modified times never complain";

	struct Case {
		std::function<bool()> call;
		String message;
	} cases[] = {
		{ [&] { return FileAccess::get_size(dir) == -1; }, "Failed to get size for: " + dir },
		{ [&] { return FileAccess::get_size(missing) == -1; }, "Failed to get size for: " + missing },
		{ [&] { return FileAccess::get_access_time(fifo) == 0; }, "Failed to get access time for: " + fifo },
		{ [&] { return FileAccess::get_unix_permissions(missing) == 0; }, "Failed to get unix permissions for: " + missing + "." },
	};
	for (const Case &c : cases) {
		const size_t before = capture.count();
		EXPECT_TRUE(c.call()) << u8(c.message);
		ASSERT_EQ(capture.count(), before + 1) << u8(c.message);
		EXPECT_EQ(capture.last().message, u8(c.message));
	}
}

TEST_F(UnixFilesTest, ExtendedAttributeNamesMustNotBeEmpty) {
	const String file = dir.path_join("f");
	{
		Ref<FileAccess> f = FileAccess::open(file, FileAccess::WRITE);
		ASSERT_TRUE(f.is_valid());
	}
	ErrorCapture capture;
	EXPECT_TRUE(FileAccess::get_extended_attribute(file, "").is_empty());
	EXPECT_EQ(FileAccess::set_extended_attribute(file, "", Vector<uint8_t>()), FAILED);
	EXPECT_EQ(FileAccess::remove_extended_attribute(file, ""), FAILED);
	EXPECT_EQ(capture.count(), 3u);
	EXPECT_TRUE(FileAccess::get_extended_attributes_list(dir.path_join("missing")).is_empty());
}

namespace {
std::vector<std::pair<std::string, int>> closed_files;
void record_close(const String &p_file, int p_flags) {
	closed_files.emplace_back(u8(p_file), p_flags);
}
} // namespace

// The close hook sees every close, with the temporary name during a backup save.
TEST_F(UnixFilesTest, CloseNotification) {
	closed_files.clear();
	FileAccessUnix::close_notification_func = record_close;
	const String path = dir.path_join("n.txt");
	{
		Ref<FileAccess> f = FileAccess::open(path, FileAccess::WRITE);
		ASSERT_TRUE(f.is_valid());
	}
	{
		Ref<FileAccess> f = FileAccess::open(path, FileAccess::READ);
		ASSERT_TRUE(f.is_valid());
	}
	FileAccess::set_backup_save(true);
	{
		Ref<FileAccess> f = FileAccess::open(path, FileAccess::WRITE);
		ASSERT_TRUE(f.is_valid());
	}
	FileAccessUnix::close_notification_func = nullptr;
	ASSERT_EQ(closed_files.size(), 3u);
	EXPECT_EQ(closed_files[0], std::make_pair(u8(path), int(FileAccess::WRITE)));
	EXPECT_EQ(closed_files[1], std::make_pair(u8(path), int(FileAccess::READ)));
	EXPECT_EQ(closed_files[2].first.rfind(u8(path) + "-", 0), 0u) << closed_files[2].first;
	EXPECT_EQ(closed_files[2].first.size(), u8(path).size() + 7);
}

// Read-only is the immutable flag; setting it needs the right to, and a
// refusal says so.
TEST_F(UnixFilesTest, ReadOnlyAttribute) {
	const String file = dir.path_join("ro");
	{
		Ref<FileAccess> f = FileAccess::open(file, FileAccess::WRITE);
		ASSERT_TRUE(f.is_valid());
	}
	EXPECT_FALSE(FileAccess::get_read_only_attribute(file));
	ErrorCapture capture;
	EXPECT_FALSE(FileAccess::get_read_only_attribute(dir.path_join("missing")));
	EXPECT_EQ(capture.last().message, u8("Failed to get attributes for: " + dir.path_join("missing")));
	EXPECT_EQ(FileAccess::set_read_only_attribute(dir.path_join("missing"), true), FAILED);

	capture.clear();
	const Error err = FileAccess::set_read_only_attribute(file, true);
	if (err != OK) {
		EXPECT_EQ(err, FAILED);
		EXPECT_EQ(capture.last().message, u8("Failed to set attributes for: " + file));
		return;
	}
	EXPECT_TRUE(FileAccess::get_read_only_attribute(file));
	Error open_err = OK;
	EXPECT_TRUE(FileAccess::open(file, FileAccess::WRITE, &open_err).is_null());
	EXPECT_EQ(FileAccess::set_read_only_attribute(file, false), OK);
	EXPECT_FALSE(FileAccess::get_read_only_attribute(file));
	EXPECT_TRUE(FileAccess::open(file, FileAccess::WRITE).is_valid());
}
