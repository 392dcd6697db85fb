#include "core/io/resource_uid.h"

#include "core/io/file_access.h"
#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"

#include <gtest/gtest.h>

using namespace io_test;

namespace {

ResourceUID *uids() {
	return ResourceUID::get_singleton();
}

// A project root in a scratch folder and an empty UID table, restored after.
class ResourceUIDTest : public ScratchTest {
protected:
	ResourceRoot *root = nullptr;

	void SetUp() override {
		ScratchTest::SetUp();
		root = new ResourceRoot(dir);
		uids()->clear();
	}
	void TearDown() override {
		uids()->clear();
		delete root;
		ScratchTest::TearDown();
	}

	String cache_path() const { return dir.path_join(".vorel/uid_cache.bin"); }

	static void put32(std::string &r_s, uint32_t p_v) {
		for (int i = 0; i < 4; i++) {
			r_s.push_back(char((p_v >> (8 * i)) & 0xFF));
		}
	}
	static void put64(std::string &r_s, uint64_t p_v) {
		for (int i = 0; i < 8; i++) {
			r_s.push_back(char((p_v >> (8 * i)) & 0xFF));
		}
	}
	static void record(std::string &r_s, uint64_t p_id, const std::string &p_path) {
		put64(r_s, p_id);
		put32(r_s, (uint32_t)p_path.size());
		r_s += p_path;
	}
};

} // namespace

TEST(ResourceUIDText, WorkedValues) {
	struct Case {
		int64_t id;
		const char *text;
	};
	const Case cases[] = {
		{ 0, "uid://a" },
		{ 25, "uid://0" },
		{ 33, "uid://8" },
		{ 34, "uid://ba" },
		{ -1, "uid://<invalid>" },
		{ INT64_MIN, "uid://<invalid>" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(u8(uids()->id_to_text(c.id)), c.text) << c.id;
	}

	// Round trip over the whole range; the largest id takes 13 digits.
	const int64_t ids[] = { 0, 1, 33, 34, 1155, 123456789012345LL, INT64_MAX - 1, INT64_MAX };
	for (int64_t id : ids) {
		EXPECT_EQ(uids()->text_to_id(uids()->id_to_text(id)), id) << id;
	}
	EXPECT_EQ(uids()->id_to_text(INT64_MAX).length(), 19);
}

TEST(ResourceUIDText, ParsingRules) {
	struct Case {
		const char *text;
		int64_t id;
	};
	const Case cases[] = {
		{ "uid://", 0 },
		{ "uid://<invalid>", ResourceUID::INVALID_ID },
		{ "res://a", ResourceUID::INVALID_ID },
		{ "uid://aB", ResourceUID::INVALID_ID },
		{ "uid://a-b", ResourceUID::INVALID_ID },
		{ "uid://a b", ResourceUID::INVALID_ID },
		{ "uid://z", 25 },
		{ "uid://9", 34 },
		{ "uid://ba", 34 },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(uids()->text_to_id(c.text), c.id) << c.text;
	}
	// Long texts wrap in 64 bits and keep the low 63.
	const String long_text = "uid://" + String("8").repeat(30);
	uint64_t expect = 0;
	for (int i = 0; i < 30; i++) {
		expect = expect * 34 + 33;
	}
	EXPECT_EQ(uids()->text_to_id(long_text), int64_t(expect & 0x7FFFFFFFFFFFFFFFULL));
}

TEST_F(ResourceUIDTest, TableOperationsAndReports) {
	ErrorCapture capture;
	const int64_t id = uids()->create_id();
	EXPECT_GE(id, 0);
	EXPECT_FALSE(uids()->has_id(id));
	uids()->add_id(id, "res://a.res");
	EXPECT_TRUE(uids()->has_id(id));
	EXPECT_EQ(u8(uids()->get_id_path(id)), "res://a.res");

	uids()->add_id(id, "res://b.res");
	EXPECT_TRUE(capture.has_error("Condition \"unique_ids.has(p_id)\" is true."));
	EXPECT_EQ(u8(uids()->get_id_path(id)), "res://a.res");

	uids()->set_id(id, "res://b.res");
	EXPECT_EQ(u8(uids()->get_id_path(id)), "res://b.res");
	uids()->set_id(id + 1 == INT64_MAX ? 0 : id + 1, "res://x");
	EXPECT_TRUE(capture.has_error("Condition \"!unique_ids.has(p_id)\" is true."));

	// The reverse table is off (as in the editor).
	EXPECT_EQ(uids()->get_path_id("res://b.res"), ResourceUID::INVALID_ID);

	capture.clear();
	EXPECT_EQ(uids()->get_id_path(ResourceUID::INVALID_ID), "");
	EXPECT_EQ(capture.last().message, "Invalid UID.");
	EXPECT_EQ(ResourceUID::ensure_path("uid://ba"), "");
	EXPECT_EQ(capture.last().message, "Unrecognized UID: \"uid://ba\".");
	EXPECT_EQ(ResourceUID::ensure_path("res://plain"), "res://plain");

	uids()->remove_id(id);
	EXPECT_FALSE(uids()->has_id(id));
}

TEST_F(ResourceUIDTest, IdsDerivedFromAFileAreStable) {
	write_file(path("f.txt"), bytes("content"));
	const int64_t a = uids()->create_id_for_path("res://f.txt");
	const int64_t b = uids()->create_id_for_path("res://f.txt");
	EXPECT_EQ(a, b);
	EXPECT_GE(a, 0);
	write_file(path("f.txt"), bytes("other"));
	EXPECT_NE(uids()->create_id_for_path("res://f.txt"), a);
}

TEST_F(ResourceUIDTest, CacheFileLayoutAndAppending) {
	uids()->add_id(5, "res://p");
	ASSERT_EQ(uids()->update_cache(), OK); // Nothing written yet: a full save.
	std::string expect;
	put32(expect, 1);
	record(expect, 5, "res://p");
	EXPECT_EQ(text(read_file(cache_path())), expect);

	uids()->set_id(5, "res://q");
	ASSERT_EQ(uids()->update_cache(), OK);
	std::string appended;
	put32(appended, 2);
	record(appended, 5, "res://p");
	record(appended, 5, "res://q");
	EXPECT_EQ(text(read_file(cache_path())), appended);

	// A removal waits for the next full save.
	uids()->remove_id(5);
	ASSERT_EQ(uids()->update_cache(), OK);
	EXPECT_EQ(text(read_file(cache_path())), appended);

	ASSERT_EQ(uids()->load_from_cache(true), OK);
	EXPECT_EQ(u8(uids()->get_id_path(5)), "res://q");

	uids()->remove_id(5);
	ASSERT_EQ(uids()->save_to_cache(), OK);
	std::string empty;
	put32(empty, 0);
	EXPECT_EQ(text(read_file(cache_path())), empty);
}

TEST_F(ResourceUIDTest, ForeignCacheFileLookup) {
	std::string file;
	put32(file, 2);
	record(file, 34, "res://icon.png");
	record(file, 1, "res://b");
	ASSERT_EQ(DirAccess::make_dir_recursive_absolute(dir.path_join(".vorel")), OK);
	write_file(cache_path(), bytes(file));
	Ref<FileAccess> f = FileAccess::open(cache_path(), FileAccess::READ);
	EXPECT_EQ(u8(ResourceUID::get_path_from_cache(f, "uid://ba")), "res://icon.png");
	EXPECT_FALSE(uids()->has_id(34));
}

TEST_F(ResourceUIDTest, DamagedCacheFilesAreRefused) {
	ASSERT_EQ(DirAccess::make_dir_recursive_absolute(dir.path_join(".vorel")), OK);
	std::string good;
	record(good, 7, "res://seven");

	struct Case {
		const char *name;
		std::string tail;
		uint32_t count;
	};
	std::string huge_length;
	put64(huge_length, 8);
	put32(huge_length, 0xFFFFFFF0u);
	const Case cases[] = {
		{ "last record cut short", std::string("\x08\0\0\0\0\0\0\0\x05\0\0\0res", 15), 2 },
		{ "length beyond the file", huge_length, 2 },
		{ "count beyond the records", std::string(), 1000000000u },
	};
	for (const Case &c : cases) {
		std::string file;
		put32(file, c.count);
		file += good + c.tail;
		write_file(cache_path(), bytes(file));
		ErrorCapture capture;
		EXPECT_EQ(uids()->load_from_cache(true), ERR_FILE_CORRUPT) << c.name;
		ASSERT_EQ(capture.count(), 1u) << c.name;
		EXPECT_EQ(capture.last().error, "Condition \"rl != len\" is true. Returning: ERR_FILE_CORRUPT") << c.name;
		EXPECT_EQ(capture.last().message, "") << c.name;
		// Records before the damaged one stay.
		EXPECT_EQ(u8(uids()->get_id_path(7)), "res://seven") << c.name;

		// A foreign file with the same damage gives no path for an id beyond it.
		capture.clear();
		Ref<FileAccess> f = FileAccess::open(cache_path(), FileAccess::READ);
		EXPECT_EQ(u8(ResourceUID::get_path_from_cache(f, "uid://bb")), "") << c.name;
		ASSERT_EQ(capture.count(), 1u) << c.name;
		EXPECT_EQ(capture.last().error, "Condition \"rl != len\" is true. Returning: String()") << c.name;
	}
}
