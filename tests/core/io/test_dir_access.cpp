#include "core/io/dir_access.h"

#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace io_test;

namespace {

std::vector<std::string> names(const Vector<String> &p_list) {
	std::vector<std::string> out;
	for (const String &s : p_list) {
		out.push_back(u8(s));
	}
	return out;
}

} // namespace

class DirAccessTest : public ScratchTest {};

TEST_F(DirAccessTest, KindsAndFixPath) {
	Ref<DirAccess> fs = DirAccess::create_for_path("/tmp");
	EXPECT_EQ(fs->get_access_type(), DirAccess::ACCESS_FILESYSTEM);
	EXPECT_EQ(DirAccess::create_for_path("RES://x")->get_access_type(), DirAccess::ACCESS_FILESYSTEM);
	EXPECT_EQ(u8(fs->fix_path("res://a/b")), "res://a/b");

	ResourceRoot root(dir);
	Ref<DirAccess> res = DirAccess::create_for_path("res://");
	EXPECT_EQ(res->get_access_type(), DirAccess::ACCESS_RESOURCES);
	EXPECT_EQ(u8(res->get_current_dir()), "res://");
	EXPECT_EQ(u8(res->fix_path("res://a/b")), u8(dir) + "/a/b");
	// Never above the root.
	EXPECT_EQ(u8(res->fix_path("res://../../etc")), u8(dir) + "/etc");
	res->change_dir("res://../..");
	EXPECT_EQ(u8(res->get_current_dir()), "res://");
}

TEST_F(DirAccessTest, SortedFilteredListings) {
	write_file(path(".hidden"), bytes("h"));
	write_file(path("b"), bytes("b"));
	write_file(path("A"), bytes("a"));
	ASSERT_EQ(DirAccess::make_dir_absolute(path("d")), OK);
	EXPECT_EQ(DirAccess::make_dir_absolute(path("d")), ERR_ALREADY_EXISTS);

	Ref<DirAccess> da = DirAccess::open(dir);
	ASSERT_TRUE(da.is_valid());
	EXPECT_EQ(names(da->get_files()), (std::vector<std::string>{ "A", "b" }));
	EXPECT_EQ(names(da->get_directories()), (std::vector<std::string>{ "d" }));
	da->set_include_navigational(true);
	EXPECT_EQ(names(da->get_directories()), (std::vector<std::string>{ ".", "..", "d" }));
	da->set_include_hidden(true);
	EXPECT_EQ(names(da->get_files()), (std::vector<std::string>{ ".hidden", "A", "b" }));
	EXPECT_EQ(names(DirAccess::get_files_at(dir)), (std::vector<std::string>{ "A", "b" }));

	ErrorCapture capture;
	EXPECT_EQ(DirAccess::get_files_at(path("none")).size(), 0);
	EXPECT_EQ(capture.last().message, "Couldn't open directory at path \"" + u8(path("none")) + "\".");
}

TEST_F(DirAccessTest, ExistsOpenAndOpenError) {
	write_file(path("f"), bytes("x"));
	EXPECT_FALSE(DirAccess::exists(path("f")));
	EXPECT_TRUE(DirAccess::exists(dir));

	Error err = OK;
	EXPECT_TRUE(DirAccess::open(path("none"), &err).is_null());
	EXPECT_EQ(err, ERR_INVALID_PARAMETER);
	EXPECT_TRUE(DirAccess::_open(path("none")).is_null());
	EXPECT_EQ(DirAccess::get_open_error(), ERR_INVALID_PARAMETER);
	EXPECT_TRUE(DirAccess::_open(dir).is_valid());
	EXPECT_EQ(DirAccess::get_open_error(), OK);

	EXPECT_EQ(u8(DirAccess::get_full_path(dir, DirAccess::ACCESS_FILESYSTEM)), u8(dir));
	Ref<DirAccess> da = DirAccess::open(dir);
	EXPECT_EQ(da->get_current_drive(), 0);
	EXPECT_FALSE(da->is_equivalent("a/b", "a/./b"));
	{
		DirChanger changer(da.ptr(), "nowhere");
		EXPECT_EQ(u8(da->get_current_dir()), u8(dir));
	}
	EXPECT_EQ(u8(da->get_current_dir()), u8(dir));
}

TEST_F(DirAccessTest, MakeDirRecursive) {
	Ref<DirAccess> da = DirAccess::open(dir);
	EXPECT_EQ(da->make_dir_recursive(""), OK);
	EXPECT_EQ(da->make_dir_recursive("a/b"), OK);
	EXPECT_TRUE(da->dir_exists("a/b"));
	EXPECT_EQ(da->make_dir_recursive("c\\d"), OK);
	EXPECT_TRUE(da->dir_exists("c/d"));
	EXPECT_EQ(da->make_dir_recursive(path("a/b")), OK);

	ErrorCapture capture;
	EXPECT_EQ(da->make_dir_recursive("//server"), ERR_INVALID_PARAMETER);
	EXPECT_EQ(capture.last().error, "Condition \"pos < 0\" is true. Returning: ERR_INVALID_PARAMETER");
	write_file(path("file"), bytes("x"));
	EXPECT_EQ(da->make_dir_recursive("file/sub"), ERR_CANT_CREATE);
	EXPECT_EQ(capture.last().message, "Could not create directory: '" + u8(path("file/sub")) + "'.");
}

TEST_F(DirAccessTest, CopyFiles) {
	Ref<DirAccess> da = DirAccess::open(dir);
	Vector<uint8_t> data = pattern(65537);
	write_file(path("src"), data);

	ErrorCapture capture;
	EXPECT_EQ(da->copy(path("src"), path("src")), ERR_INVALID_PARAMETER);
	EXPECT_EQ(capture.last().message, "Source and destination path are equal.");
	EXPECT_EQ(read_file(path("src")), data);

	EXPECT_EQ(da->copy(path("src"), path("dst"), 0600), OK);
	EXPECT_EQ(read_file(path("dst")), data);
	EXPECT_EQ(FileAccess::get_unix_permissions(path("dst")), 0600u);

	write_file(path("empty"), Vector<uint8_t>());
	EXPECT_EQ(da->copy(path("empty"), path("empty2")), OK);
	EXPECT_TRUE(FileAccess::exists(path("empty2")));

	EXPECT_EQ(da->copy(path("none"), path("x")), ERR_FILE_NOT_FOUND);
	EXPECT_EQ(capture.last().message, "Failed to open '" + u8(path("none")) + "'.");
}

TEST_F(DirAccessTest, CopyDirWithAndWithoutLinks) {
	ASSERT_EQ(DirAccess::make_dir_recursive_absolute(path("src/sub/deep")), OK);
	write_file(path("src/top.txt"), bytes("top"));
	write_file(path("src/sub/deep/leaf.txt"), bytes("leaf"));
	ASSERT_EQ(symlink("sub", path("src/link").utf8().get_data()), 0);
	// A link back up the tree must not make the copy run forever.
	ASSERT_EQ(symlink("..", path("src/sub/up").utf8().get_data()), 0);

	Ref<DirAccess> da = DirAccess::open(dir);
	ASSERT_EQ(da->copy_dir(path("src"), path("with/links"), -1, true), OK);
	EXPECT_EQ(u8(da->get_current_dir()), u8(dir));
	EXPECT_TRUE(da->is_link(path("with/links/link")));
	EXPECT_EQ(u8(da->read_link(path("with/links/link"))), "sub");
	EXPECT_EQ(text(read_file(path("with/links/sub/deep/leaf.txt"))), "leaf");

	ErrorCapture capture;
	ASSERT_EQ(da->copy_dir(path("src"), path("plain"), -1, false), OK);
	EXPECT_FALSE(da->is_link(path("plain/link")));
	EXPECT_EQ(text(read_file(path("plain/link/deep/leaf.txt"))), "leaf");
	EXPECT_EQ(text(read_file(path("plain/top.txt"))), "top");
	EXPECT_FALSE(DirAccess::exists(path("plain/sub/up")));
	EXPECT_TRUE(capture.has_error("Skipping symbolic link \"up\": it leads back into the directory being copied."));

	EXPECT_EQ(da->copy_dir(path("none"), path("x")), ERR_FILE_NOT_FOUND);
	EXPECT_EQ(capture.last().message, "Source directory doesn't exist.");
}

TEST_F(DirAccessTest, EraseContentsRecursive) {
	ASSERT_EQ(DirAccess::make_dir_recursive_absolute(path("t/a/b")), OK);
	write_file(path("t/.hidden"), bytes("x"));
	write_file(path("t/a/b/f"), bytes("x"));
	ASSERT_EQ(DirAccess::make_dir_recursive_absolute(path("outside")), OK);
	write_file(path("outside/keep"), bytes("x"));
	ASSERT_EQ(symlink(path("outside").utf8().get_data(), path("t/link").utf8().get_data()), 0);

	Ref<DirAccess> da = DirAccess::open(path("t"));
	EXPECT_EQ(da->erase_contents_recursive(), OK);
	EXPECT_EQ(u8(da->get_current_dir()), u8(path("t")));
	da->set_include_hidden(true);
	EXPECT_EQ(da->get_files().size() + da->get_directories().size(), 0);
	// A link is removed, never followed.
	EXPECT_TRUE(FileAccess::exists(path("outside/keep")));
}

TEST_F(DirAccessTest, TemporaryDirectories) {
	ErrorCapture capture;
	Error err = OK;
	EXPECT_TRUE(DirAccess::create_temp("a/b", false, &err).is_null());
	EXPECT_EQ(err, ERR_FILE_BAD_PATH);
	EXPECT_EQ(capture.last().message, "Error while creating temporary directory: \"a/b\" is not a valid prefix.");

	String temp;
	{
		Ref<DirAccess> da = DirAccess::create_temp("cache", false, &err);
		ASSERT_TRUE(da.is_valid());
		EXPECT_EQ(err, OK);
		temp = da->get_current_dir();
		EXPECT_TRUE(temp.get_file().begins_with("cache-"));
		ASSERT_EQ(da->make_dir("inner"), OK);
		write_file(temp.path_join("inner/f"), bytes("x"));
	}
	EXPECT_FALSE(DirAccess::exists(temp));

	{
		Ref<DirAccess> da = DirAccess::_create_temp("", true);
		ASSERT_TRUE(da.is_valid());
		EXPECT_EQ(DirAccess::get_open_error(), OK);
		temp = da->get_current_dir();
		const String name = temp.get_file();
		for (int i = 0; i < name.length(); i++) {
			EXPECT_TRUE(name[i] >= '0' && name[i] <= '9') << u8(name);
		}
	}
	EXPECT_TRUE(DirAccess::exists(temp));
	DirAccess::remove_absolute(temp);
}

TEST_F(DirAccessTest, RemoveFileOrError) {
	ErrorCapture capture;
	DirAccess::remove_file_or_error(path("none"));
	EXPECT_EQ(capture.last().message, "Cannot remove non-existent file or directory: '" + u8(path("none")) + "'.");
	write_file(path("f"), bytes("x"));
	capture.clear();
	DirAccess::remove_file_or_error(path("f"));
	EXPECT_TRUE(capture.empty());
	EXPECT_FALSE(FileAccess::exists(path("f")));
}

TEST_F(DirAccessTest, RenameAndCopyAbsolute) {
	write_file(path("a"), bytes("x"));
	EXPECT_EQ(DirAccess::copy_absolute(path("a"), path("b")), OK);
	EXPECT_EQ(DirAccess::rename_absolute(path("b"), path("c")), OK);
	EXPECT_TRUE(FileAccess::exists(path("c")));
	EXPECT_FALSE(FileAccess::exists(path("b")));
	EXPECT_TRUE(DirAccess::dir_exists_absolute(dir));
}
