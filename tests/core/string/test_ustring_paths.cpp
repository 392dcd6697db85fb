#include "core/string/ustring.h"

#include "core/string/string_test_helpers.h"

#include <gtest/gtest.h>

#include <string>

TEST(StringPathTests, AbsoluteShareAndResource) {
	struct Case {
		const char *path;
		bool absolute;
		bool share;
		bool resource;
	};
	const Case cases[] = {
		{ "user://x", true, false, false },
		{ "a:/b", true, false, false },
		{ "C:\\b", true, false, false },
		{ "a/b", false, false, false },
		{ "/", true, false, false },
		{ "\\", true, false, false },
		{ "", false, false, false },
		{ "a", false, false, false },
		{ "//server/share", true, true, false },
		{ "\\\\server\\share", true, true, false },
		{ "res://a.tres", true, false, true },
		{ "res://a.tres::1", true, false, false },
		{ "res:/a", true, false, false },
	};
	for (const Case &c : cases) {
		const String p(c.path);
		EXPECT_EQ(p.is_absolute_path(), c.absolute) << c.path;
		EXPECT_EQ(p.is_relative_path(), !c.absolute) << c.path;
		EXPECT_EQ(p.is_network_share_path(), c.share) << c.path;
		EXPECT_EQ(p.is_resource_file(), c.resource) << c.path;
	}
}

TEST(StringPathSimplify, Table) {
	const std::pair<const char *, const char *> cases[] = {
		{ "res://a/./b/../c", "res://a/c" },
		{ "res://../a", "res://../a" },
		{ "/../a", "/a" },
		{ "a/../../b", "../b" },
		{ "a//b\\c", "a/b/c" },
		{ "C:/x/../y", "C:/y" },
		{ "s3://x//y", "s3://x/y" },
		{ "a/b/", "a/b" },
		{ "//server/share/../x", "//server/x" },
		{ "\\\\server\\a\\.\\b", "\\\\server/a/b" },
		{ "C:\\x\\..\\y", "C:\\y" },
		{ "user://a/../../b", "user://b" },
		{ "x-y://a/../b", "x-y:/b" }, // Not a scheme: "-" is no letter or digit.
		{ ".", "" },
		{ "../..", "../.." },
		{ "/", "/" },
	};
	for (const auto &c : cases) {
		EXPECT_EQ(u8s(String(c.first).simplify_path()), c.second) << c.first;
	}
}

TEST(StringPathParts, BaseDirFileExtension) {
	struct Case {
		const char *path;
		const char *base_dir;
		const char *file;
		const char *extension;
		const char *basename;
	};
	const Case cases[] = {
		{ "res://icon.png", "res://", "icon.png", "png", "res://icon" },
		{ "res://a/b.png", "res://a", "b.png", "png", "res://a/b" },
		{ "/a", "/", "a", "", "/a" },
		{ "a/b", "a", "b", "", "a/b" },
		{ "a", "", "a", "", "a" },
		{ "C:/x", "C:/", "x", "", "C:/x" },
		{ "C:\\x\\y.z", "C:\\x", "y.z", "z", "C:\\x\\y" },
		{ "a.b/c", "a.b", "c", "", "a.b/c" },
		{ "archive.tar.gz", "", "archive.tar.gz", "gz", "archive.tar" },
		{ ".hidden", "", ".hidden", "hidden", "" },
		{ "//server/share/dir/f", "//server/share/dir", "f", "", "//server/share/dir/f" },
		{ "//server/share/f", "//server/share/", "f", "", "//server/share/f" },
	};
	for (const Case &c : cases) {
		const String p(c.path);
		EXPECT_EQ(u8s(p.get_base_dir()), c.base_dir) << c.path;
		EXPECT_EQ(u8s(p.get_file()), c.file) << c.path;
		EXPECT_EQ(u8s(p.get_extension()), c.extension) << c.path;
		EXPECT_EQ(u8s(p.get_basename()), c.basename) << c.path;
	}
}

TEST(StringPathJoin, Table) {
	struct Case {
		const char *path;
		const char *file;
		const char *joined;
	};
	const Case cases[] = {
		{ "a", "b", "a/b" },
		{ "a/", "b", "a/b" },
		{ "a", "/b", "a/b" },
		{ "", "b", "b" },
		{ "a/", "/b", "a//b" },
		{ "a\\", "b", "a\\/b" }, // Backslashes are not considered.
		{ "res://", "x", "res://x" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(u8s(String(c.path).path_join(c.file)), c.joined) << c.path << " + " << c.file;
	}
}

TEST(StringPathRelative, PathTo) {
	struct Case {
		const char *from;
		const char *to;
		const char *relative;
	};
	const Case cases[] = {
		{ "res://a/b", "res://a/c", "../c/" },
		{ "res://a", "res://a", "./" },
		{ "C:/x", "D:/y", "D:/y" },
		{ "C:/x", "C:/x/y/z", "y/z/" },
		{ "C:\\x\\y", "C:/x", "../" },
		{ "/a/b/c", "/a/d", "../../d/" },
		{ "user://saves", "user://saves/slot1/", "slot1/" },
		{ "res://", "res://c", "c/" },
		{ "res://a/b", "res://", "../../" },
		{ "res://a", "user://a", "user://a" },
		{ "a/b", "a/c", "../c/" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(u8s(String(c.from).path_to(c.to)), c.relative) << c.from << " -> " << c.to;
	}
}

TEST(StringPathRelative, PathToFile) {
	struct Case {
		const char *from;
		const char *to;
		const char *relative;
	};
	const Case cases[] = {
		{ "res://a", "res://a/b/f.txt", "b/f.txt" },
		{ "res://a/b", "res://a/f.txt", "../f.txt" },
		{ "res://a", "res://a/f.txt", "./f.txt" },
		{ "C:/x", "D:/y/f.txt", "D:/y/f.txt" },
		{ "C:\\x", "C:\\x\\y\\f.txt", "y/f.txt" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(u8s(String(c.from).path_to_file(c.to)), c.relative) << c.from << " -> " << c.to;
	}
}
