#include "drivers/unix/dir_access_unix.h"

#include "core/os/os.h"

#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace io_test;

namespace {

class HomeGuard {
	bool had = false;
	std::string value;

public:
	HomeGuard() {
		const char *v = getenv("HOME");
		had = v != nullptr;
		if (had) {
			value = v;
		}
	}
	~HomeGuard() {
		if (had) {
			setenv("HOME", value.c_str(), 1);
		} else {
			unsetenv("HOME");
		}
	}
};

std::vector<std::string> drives_of(DirAccessUnix *p_da) {
	std::vector<std::string> list;
	const int count = p_da->get_drive_count();
	for (int i = 0; i < count; i++) {
		list.push_back(u8(p_da->get_drive(i)));
	}
	return list;
}

} // namespace

class UnixDrivesTest : public ScratchTest {};

TEST_F(UnixDrivesTest, WithoutHomeOnlyTheRootIsListed) {
	HomeGuard guard;
	unsetenv("HOME");
	Ref<DirAccessUnix> da;
	da.instantiate();
	EXPECT_EQ(drives_of(da.ptr()), std::vector<std::string>{ "/" });
	EXPECT_TRUE(da->drives_are_shortcuts());
	ErrorCapture capture;
	EXPECT_EQ(u8(da->get_drive(1)), "");
	EXPECT_EQ(u8(da->get_drive(-1)), "");
	EXPECT_EQ(capture.count(), 2u);
}

TEST_F(UnixDrivesTest, HomeBookmarksAndDesktopAreListedSorted) {
	HomeGuard guard;
	setenv("HOME", dir.utf8().get_data(), 1);
	ASSERT_EQ(DirAccess::make_dir_recursive_absolute(path(".config/gtk-3.0")), OK);
	write_file(path(".config/gtk-3.0/bookmarks"),
			bytes("file:///Users/x/My%20Files My files\n"
				  "file://\n"
				  "sftp://host/share\n"
				  "  file:///not/at/start\n"
				  "file:///zzz\n"
				  "file:///Users/x/My%20Files again\n"));
	Ref<DirAccessUnix> da;
	da.instantiate();

	std::vector<std::string> expected = { "/", u8(dir), "/Users/x/My Files", "/zzz" };
	const String desktop = OS::get_singleton()->get_system_dir(OS::SYSTEM_DIR_DESKTOP);
	if (!desktop.is_empty() && desktop != dir) {
		expected.push_back(u8(desktop));
	}
	Vector<String> sorted;
	for (const std::string &s : expected) {
		sorted.push_back(String::utf8(s.c_str()));
	}
	sorted.sort();
	expected.clear();
	for (const String &s : sorted) {
		expected.push_back(u8(s));
	}
	EXPECT_EQ(drives_of(da.ptr()), expected);

	// The current drive is the longest drive that starts the current folder.
	ASSERT_EQ(DirAccess::make_dir_recursive_absolute(path("sub")), OK);
	ASSERT_EQ(da->change_dir(path("sub")), OK);
	EXPECT_EQ(u8(da->get_drive(da->get_current_drive())), u8(dir));
}

TEST_F(UnixDrivesTest, BookmarkLines) {
	struct Case {
		const char *line;
		std::vector<std::string> added;
	};
	const Case cases[] = {
		{ "file:///a%20b label\n", { "/a b" } },
		{ "file:///plain", { "/plain" } },
		{ "file://", {} },
		{ "file://   \n", {} },
		{ "smb://server/x", {} },
		{ "file:///%C3%A9t%C3%A9", { "/été" } },
	};
	for (const Case &c : cases) {
		Vector<String> list;
		DirAccessUnix::_add_bookmark_line(c.line, list);
		std::vector<std::string> got;
		for (const String &s : list) {
			got.push_back(u8(s));
		}
		EXPECT_EQ(got, c.added) << c.line;
	}
}

TEST_F(UnixDrivesTest, EquivalenceAndModifiedTime) {
	Ref<DirAccessUnix> da;
	da.instantiate();
	write_file(path("file"), bytes("x"));
	ASSERT_EQ(symlink(path("file").utf8().get_data(), path("link").utf8().get_data()), 0);
	EXPECT_TRUE(da->is_equivalent(path("file"), path("link")));
	EXPECT_FALSE(da->is_equivalent(path("file"), dir));
	EXPECT_TRUE(da->is_equivalent(path("missing"), path("missing")));
	EXPECT_FALSE(da->is_equivalent(path("missing"), path("other")));

	struct stat st = {};
	ASSERT_EQ(stat(path("file").utf8().get_data(), &st), 0);
	ASSERT_EQ(da->change_dir(dir), OK);
	EXPECT_EQ(da->get_modified_time("file"), uint64_t(st.st_mtime));
	ErrorCapture capture;
	EXPECT_EQ(da->get_modified_time("missing"), 0u);
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.errors[0].error, "Method/function failed. Returning: 0");
}
