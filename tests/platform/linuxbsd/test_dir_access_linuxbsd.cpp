#include "platform/linuxbsd/dir_access_linuxbsd.h"

#include "tests/core/io/io_test_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace io_test;

namespace {

const char *const MOUNTINFO =
		"22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
		"23 22 0:5 / /proc rw,nosuid - proc proc rw\n"
		"24 22 0:6 / /tmp rw - tmpfs tmpfs rw\n"
		"30 22 8:17 / /media/ann/USB\\040STICK rw,nosuid shared:5 master:2 - vfat /dev/sdb1 rw\n"
		"31 22 8:33 / /mnt/data rw - ntfs3 /dev/sdc1 rw\n"
		"32 22 0:40 / /mnt/ram rw - tmpfs tmpfs rw\n"
		"garbage line\n"
		"33 22 0:41 / /run/user rw\n"
		"34 24 8:2 / /tmp rw - btrfs /dev/sda2 rw\n";

std::vector<std::string> strings(const Vector<String> &p_list) {
	std::vector<std::string> out;
	for (const String &s : p_list) {
		out.push_back(u8(s));
	}
	return out;
}

} // namespace

TEST(DirAccessLinuxBSD, ParsesMountinfo) {
	const Vector<DirAccessLinuxBSD::Mount> mounts = DirAccessLinuxBSD::parse_mountinfo(MOUNTINFO);
	ASSERT_EQ(mounts.size(), 7);
	EXPECT_EQ(u8(mounts[3].point), "/media/ann/USB STICK");
	EXPECT_EQ(u8(mounts[3].type), "vfat");

	struct Case {
		const char *path;
		const char *type;
	};
	const Case cases[] = {
		{ "/", "ext4" },
		{ "/home/ann", "ext4" },
		{ "/proc/self", "proc" },
		{ "/processes", "ext4" }, // Not under /proc.
		{ "/tmp/x", "btrfs" }, // The later mount covers the earlier.
		{ "/media/ann/USB STICK/a", "vfat" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(u8(DirAccessLinuxBSD::filesystem_type_for(mounts, String::utf8(c.path))), c.type) << c.path;
	}
	EXPECT_EQ(u8(DirAccessLinuxBSD::filesystem_type_for(Vector<DirAccessLinuxBSD::Mount>(), "/x")), "");
}

TEST(DirAccessLinuxBSD, DrivesAreRootHomeAndRealRemovableMounts) {
	const Vector<DirAccessLinuxBSD::Mount> mounts = DirAccessLinuxBSD::parse_mountinfo(MOUNTINFO);
	EXPECT_EQ(strings(DirAccessLinuxBSD::drives_for(mounts, "/home/ann")),
			(std::vector<std::string>{ "/", "/home/ann", "/media/ann/USB STICK", "/mnt/data" }));
	EXPECT_EQ(strings(DirAccessLinuxBSD::drives_for(mounts, "")),
			(std::vector<std::string>{ "/", "/media/ann/USB STICK", "/mnt/data" }));
}

TEST(DirAccessLinuxBSD, CaseInsensitiveTypes) {
	for (const char *t : { "vfat", "exfat", "ntfs", "ntfs3", "VFAT" }) {
		EXPECT_TRUE(DirAccessLinuxBSD::is_case_insensitive_type(t)) << t;
	}
	for (const char *t : { "ext4", "btrfs", "xfs", "tmpfs", "" }) {
		EXPECT_FALSE(DirAccessLinuxBSD::is_case_insensitive_type(t)) << t;
	}
}

class LinuxDirTest : public ScratchTest {};

TEST_F(LinuxDirTest, FileSystemTypeOfTheCurrentFolder) {
	Ref<DirAccess> da = DirAccess::create(DirAccess::ACCESS_FILESYSTEM);
	ASSERT_NE(dynamic_cast<DirAccessLinuxBSD *>(da.ptr()), nullptr);
	ASSERT_EQ(da->change_dir("/proc"), OK);
	EXPECT_EQ(u8(da->get_filesystem_type()), "PROC");
	ASSERT_EQ(da->change_dir(dir), OK);
	const String type = da->get_filesystem_type();
	EXPECT_FALSE(type.is_empty());
	EXPECT_EQ(type, type.to_upper());

	ASSERT_EQ(DirAccess::make_dir_recursive_absolute(path("gone")), OK);
	ASSERT_EQ(da->change_dir(path("gone")), OK);
	ASSERT_EQ(rmdir(path("gone").utf8().get_data()), 0);
	EXPECT_EQ(u8(da->get_filesystem_type()), "");
}

TEST_F(LinuxDirTest, HiddenCaseAndBundles) {
	Ref<DirAccess> da = DirAccess::create(DirAccess::ACCESS_FILESYSTEM);
	ASSERT_EQ(da->change_dir(dir), OK);
	write_file(path(".secret"), bytes("s"));
	write_file(path("plain"), bytes("p"));
	ASSERT_EQ(da->list_dir_begin(), OK);
	int seen = 0;
	for (String name = da->get_next(); !name.is_empty(); name = da->get_next()) {
		const bool hidden = name.begins_with(".") && name != "." && name != "..";
		EXPECT_EQ(da->current_is_hidden(), hidden) << u8(name);
		seen++;
	}
	EXPECT_EQ(seen, 4);

	EXPECT_TRUE(da->is_case_sensitive(dir));
	EXPECT_TRUE(da->is_case_sensitive("plain"));
	EXPECT_FALSE(da->is_case_sensitive("missing"));
	EXPECT_FALSE(da->is_bundle(dir));

	EXPECT_GE(da->get_drive_count(), 1);
	EXPECT_EQ(u8(da->get_drive(0)), "/");
}
