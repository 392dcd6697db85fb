#include "core/io/file_access.h"

#include "core/io/dir_access.h"
#include "core/io/file_access_memory.h"
#include "core/io/file_access_pack.h"
#include "core/io/project_paths.h"

#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <thread>

using namespace io_test;

namespace {

// An in-memory file over its own bytes, for the typed readers and writers.
struct MemFile {
	std::vector<uint8_t> storage;
	Ref<FileAccessMemory> f;

	explicit MemFile(const std::string &p_data) :
			storage(p_data.begin(), p_data.end()) {
		f.instantiate();
		f->open_custom(storage.data(), storage.size());
	}
	explicit MemFile(size_t p_size) :
			storage(p_size, 0xAA) {
		f.instantiate();
		f->open_custom(storage.data(), storage.size());
	}
	std::vector<uint8_t> written() const { return std::vector<uint8_t>(storage.begin(), storage.begin() + f->get_position()); }
};

// A file access that exposes fix_path for a chosen kind.
Ref<FileAccess> file_of_kind(FileAccess::AccessType p_kind) {
	return FileAccess::create(p_kind);
}

} // namespace

TEST(FileAccessTyped, ByteOrderOfIntegersAndFloats) {
	struct Case {
		bool big;
		std::vector<uint8_t> u32, f32, u16, u64;
	};
	const Case cases[] = {
		{ false, { 1, 0, 0, 0 }, { 0x00, 0x00, 0x80, 0x3F }, { 0xCD, 0xAB }, { 8, 7, 6, 5, 4, 3, 2, 1 } },
		{ true, { 0, 0, 0, 1 }, { 0x3F, 0x80, 0x00, 0x00 }, { 0xAB, 0xCD }, { 1, 2, 3, 4, 5, 6, 7, 8 } },
	};
	for (const Case &c : cases) {
		MemFile m(32);
		m.f->set_big_endian(c.big);
		EXPECT_TRUE(m.f->store_32(1));
		EXPECT_TRUE(m.f->store_float(1.0f));
		EXPECT_TRUE(m.f->store_16(0xABCD));
		EXPECT_TRUE(m.f->store_64(0x0102030405060708ull));
		std::vector<uint8_t> expected = c.u32;
		expected.insert(expected.end(), c.f32.begin(), c.f32.end());
		expected.insert(expected.end(), c.u16.begin(), c.u16.end());
		expected.insert(expected.end(), c.u64.begin(), c.u64.end());
		EXPECT_EQ(m.written(), expected) << "big endian " << c.big;

		m.f->seek(0);
		EXPECT_EQ(m.f->get_32(), 1u);
		EXPECT_EQ(m.f->get_float(), 1.0f);
		EXPECT_EQ(m.f->get_16(), 0xABCD);
		EXPECT_EQ(m.f->get_64(), 0x0102030405060708ull);
	}
}

TEST(FileAccessTyped, ShortReadsFillZeros) {
	MemFile m(std::string("\x11\x22", 2));
	ErrorCapture capture;
	EXPECT_EQ(m.f->get_32(), 0x2211u);
	EXPECT_TRUE(m.f->eof_reached());
	EXPECT_EQ(m.f->get_8(), 0u);
}

TEST(FileAccessTyped, HalfPrecision) {
	struct Case {
		float value;
		uint16_t bits;
	};
	const Case stores[] = {
		{ 1.0f, 0x3C00 },
		{ -2.0f, 0xC000 },
		{ -0.00001f, 0x0000 },
		{ 100000.0f, 0x7C00 },
		{ -INFINITY, 0xFC00 },
		{ NAN, 0x7FFF },
		{ -NAN, 0xFFFF },
		{ 65504.0f, 0x7BFF },
		{ 1.0009765625f, 0x3C01 },
		{ 1.00048828125f, 0x3C00 }, // Truncated, not rounded.
	};
	for (const Case &c : stores) {
		MemFile m(2);
		m.f->store_half(c.value);
		m.f->seek(0);
		EXPECT_EQ(m.f->get_16(), c.bits) << c.value;
	}

	struct Load {
		uint16_t bits;
		float value;
	};
	const Load loads[] = {
		{ 0x0001, std::ldexp(1.0f, -24) },
		{ 0x03FF, std::ldexp(1023.0f, -24) },
		{ 0x3C00, 1.0f },
		{ 0x8000, -0.0f },
		{ 0x7C00, INFINITY },
		{ 0xC000, -2.0f },
	};
	for (const Load &l : loads) {
		MemFile m(2);
		m.f->store_16(l.bits);
		m.f->seek(0);
		const float got = m.f->get_half();
		EXPECT_EQ(got, l.value) << l.bits;
		EXPECT_EQ(std::signbit(got), std::signbit(l.value)) << l.bits;
	}
	MemFile n(2);
	n.f->store_16(0x7E00);
	n.f->seek(0);
	EXPECT_TRUE(std::isnan(n.f->get_half()));
}

TEST(FileAccessTyped, RealFollowsRealAsDouble) {
	MemFile m(16);
	m.f->store_double(2.5);
	m.f->seek(0);
	m.f->real_as_double = true;
	EXPECT_EQ(m.f->get_real(), 2.5f);
	EXPECT_EQ(m.f->get_position(), 8u);
	m.f->seek(0);
	EXPECT_TRUE(m.f->store_real(1.5f));
	EXPECT_EQ(m.f->get_position(), 4u); // Always four bytes.
}

TEST(FileAccessTyped, LinesEndAtLineFeedCarriageReturnBothOrNul) {
	MemFile m(std::string("a\rb\r\nc\nd\0e\n", 11));
	const char *expected[] = { "a", "b", "c", "d", "e" };
	for (const char *e : expected) {
		EXPECT_EQ(u8(m.f->get_line()), e);
	}

	std::string long_line(1000, 'x');
	long_line[500] = 'y';
	MemFile l(long_line + "\nz\n");
	EXPECT_EQ(u8(l.f->get_line()), long_line);
	EXPECT_EQ(u8(l.f->get_line()), "z");
}

TEST(FileAccessTyped, MemoryFileEndsLineEarlyWithoutLineFeed) {
	// The in-memory end state is set when the last byte arrives.
	MemFile m("ab");
	EXPECT_EQ(u8(m.f->get_line()), "a");
}

TEST(FileAccessTyped, Tokens) {
	MemFile m("  ab\tcd\n\xc3\xa9t\xc3\xa9 ");
	EXPECT_EQ(u8(m.f->get_token()), "ab");
	EXPECT_EQ(u8(m.f->get_token()), "cd");
	EXPECT_EQ(u8(m.f->get_token()), "\xc3\xa9t\xc3\xa9");
}

TEST(FileAccessTyped, CsvParsing) {
	MemFile m("a,\"b,c\",\"d\"\"e\"\n\"multi\nline\",x\n\n");
	Vector<String> v = m.f->get_csv_line();
	ASSERT_EQ(v.size(), 3);
	EXPECT_EQ(u8(v[0]), "a");
	EXPECT_EQ(u8(v[1]), "b,c");
	EXPECT_EQ(u8(v[2]), "d\"e");

	v = m.f->get_csv_line();
	ASSERT_EQ(v.size(), 2);
	EXPECT_EQ(u8(v[0]), "multi\nline");
	EXPECT_EQ(u8(v[1]), "x");

	v = m.f->get_csv_line();
	ASSERT_EQ(v.size(), 1);
	EXPECT_EQ(u8(v[0]), "");

	ErrorCapture capture;
	MemFile n("a;b\n");
	EXPECT_EQ(n.f->get_csv_line(";;").size(), 0);
	EXPECT_EQ(capture.last().message, "Only single character delimiters are supported to parse CSV lines.");
	EXPECT_EQ(n.f->get_csv_line("\"").size(), 0);
	EXPECT_EQ(capture.last().message, "The double quotation mark character (\") is not supported as a delimiter for CSV lines.");
	EXPECT_EQ(n.f->get_csv_line(";").size(), 2);
}

TEST(FileAccessTyped, CsvWriting) {
	MemFile m(64);
	Vector<String> values;
	values.push_back("a");
	values.push_back("b\"c");
	values.push_back("d,e");
	values.push_back("f\rg");
	EXPECT_TRUE(m.f->store_csv_line(values));
	const std::vector<uint8_t> w = m.written();
	EXPECT_EQ(std::string(w.begin(), w.end()), "a,\"b\"\"c\",\"d,e\",f\rg\n");
}

TEST(FileAccessTyped, StringsAndPascalStrings) {
	MemFile m(64);
	EXPECT_TRUE(m.f->store_line(""));
	EXPECT_TRUE(m.f->store_pascal_string(""));
	EXPECT_TRUE(m.f->store_pascal_string(String::utf8("h\xc3\xa9")));
	const std::vector<uint8_t> w = m.written();
	EXPECT_EQ(w, (std::vector<uint8_t>{ '\n', 0, 0, 0, 0, 3, 0, 0, 0, 'h', 0xC3, 0xA9 }));

	m.f->seek(1);
	EXPECT_EQ(u8(m.f->get_pascal_string()), "");
	EXPECT_EQ(u8(m.f->get_pascal_string()), "h\xc3\xa9");
}

TEST(FileAccessTyped, PascalStringLengthIsBoundedByTheFile) {
	// A damaged length of 4 GiB never allocates beyond what the file holds.
	MemFile m(std::string("\xff\xff\xff\xffhello", 9));
	ErrorCapture capture;
	EXPECT_EQ(u8(m.f->get_pascal_string()), "hello");
	EXPECT_FALSE(capture.empty());
}

TEST(FileAccessTyped, BufferArrayForms) {
	MemFile m("abcdef");
	ErrorCapture capture;
	EXPECT_EQ(m.f->get_buffer((int64_t)-1).size(), 0);
	EXPECT_EQ(capture.last().message, "Length of buffer cannot be smaller than 0.");
	EXPECT_EQ(text(m.f->get_buffer((int64_t)4)), "abcd");
	EXPECT_EQ(text(m.f->get_buffer((int64_t)10)), "ef"); // Shrunk to what was read.
	EXPECT_TRUE(m.f->store_buffer(Vector<uint8_t>()));
}

TEST(FileAccessTyped, AsTextKeepsPosition) {
	MemFile m("0123456789abc");
	m.f->seek(10);
	EXPECT_EQ(u8(m.f->get_as_text()), "0123456789abc");
	EXPECT_EQ(m.f->get_position(), 10u);
}

TEST(FileAccessKinds, CreateForPathChoosesKindByExactPrefix) {
	struct Case {
		const char *path;
		FileAccess::AccessType kind;
	};
	const Case cases[] = {
		{ "res://a", FileAccess::ACCESS_RESOURCES },
		{ "uid://abc", FileAccess::ACCESS_RESOURCES },
		{ "user://a", FileAccess::ACCESS_USERDATA },
		{ "/x", FileAccess::ACCESS_FILESYSTEM },
		{ "C:\\x", FileAccess::ACCESS_FILESYSTEM },
		{ "RES://a", FileAccess::ACCESS_FILESYSTEM },
	};
	for (const Case &c : cases) {
		Ref<FileAccess> f = FileAccess::create_for_path(c.path);
		ASSERT_TRUE(f.is_valid()) << c.path;
		EXPECT_EQ(f->get_access_type(), c.kind) << c.path;
	}
}

static bool _uid_table(const String &p_uid, String &r_path) {
	if (p_uid == "uid://known") {
		r_path = "res://known.txt";
		return true;
	}
	return false;
}

TEST(FileAccessKinds, FixPathTranslatesAndStaysInsideTheRoot) {
	Ref<FileAccess> res = file_of_kind(FileAccess::ACCESS_RESOURCES);
	Ref<FileAccess> fs = file_of_kind(FileAccess::ACCESS_FILESYSTEM);

	// Without project settings resource paths stay as they are.
	EXPECT_EQ(u8(res->fix_path("res://a\\b.txt")), "res://a/b.txt");

	ResourceRoot root("/p");
	ProjectPaths::uid_to_path_func = _uid_table;
	struct Case {
		const char *in;
		const char *out;
	};
	const Case cases[] = {
		{ "res://a\\b.txt", "/p/a/b.txt" },
		{ "res://", "/p/" },
		{ "res://a/./b/../c", "/p/a/c" },
		{ "res://../../etc/passwd", "/p/etc/passwd" },
		{ "res://a/../../..", "/p/" },
		{ "uid://known", "/p/known.txt" },
		{ "uid://unknown", "" },
		{ "/abs/x", "/abs/x" },
	};
	for (const Case &c : cases) {
		EXPECT_EQ(u8(res->fix_path(c.in)), c.out) << c.in;
	}
	EXPECT_EQ(u8(fs->fix_path("res://a/b")), "res://a/b");
}

TEST(FileAccessKinds, ReplaceRootWithEmptyFolder) {
	EXPECT_EQ(u8(ProjectPaths::replace_root("user://x", "user://", "")), "x");
	EXPECT_EQ(u8(ProjectPaths::replace_root("user://../x/", "user://", "/u")), "/u/x/");
}

class FileAccessOpen : public ScratchTest {};

TEST_F(FileAccessOpen, MissingFileAndOpenErrorPerThread) {
	Error err = OK;
	EXPECT_TRUE(FileAccess::_open(path("missing"), FileAccess::READ).is_null());
	EXPECT_EQ(FileAccess::get_open_error(), ERR_FILE_NOT_FOUND);

	write_file(path("here"), bytes("x"));
	EXPECT_TRUE(FileAccess::_open(path("here"), FileAccess::READ).is_valid());
	EXPECT_EQ(FileAccess::get_open_error(), OK);

	// The plain form leaves the recorded error alone.
	EXPECT_TRUE(FileAccess::_open(path("missing"), FileAccess::READ).is_null());
	EXPECT_TRUE(FileAccess::open(path("missing2"), FileAccess::READ, &err).is_null());
	EXPECT_EQ(err, ERR_FILE_NOT_FOUND);
	EXPECT_EQ(FileAccess::get_open_error(), ERR_FILE_NOT_FOUND);
	write_file(path("here2"), bytes("x"));
	EXPECT_TRUE(FileAccess::open(path("here2"), FileAccess::READ).is_valid());
	EXPECT_EQ(FileAccess::get_open_error(), ERR_FILE_NOT_FOUND);

	Error other = FAILED;
	std::thread t([&]() { other = FileAccess::get_open_error(); });
	t.join();
	EXPECT_EQ(other, OK);
}

TEST_F(FileAccessOpen, WholeFileHelpers) {
	write_file(path("bom.txt"), bytes("\xEF\xBB\xBFh\xc3\xa9"));
	EXPECT_EQ(u8(FileAccess::get_file_as_string(path("bom.txt"))), "h\xc3\xa9");

	ErrorCapture capture;
	Error err = OK;
	EXPECT_EQ(u8(FileAccess::get_file_as_string(path("none"), &err)), "");
	EXPECT_EQ(err, ERR_FILE_NOT_FOUND);
	EXPECT_TRUE(capture.empty());
	EXPECT_EQ(FileAccess::get_file_as_bytes(path("none")).size(), 0);
	EXPECT_EQ(capture.last().message, "Can't open file from path '" + u8(path("none")) + "'.");
}

TEST_F(FileAccessOpen, Digests) {
	write_file(path("empty"), Vector<uint8_t>());
	write_file(path("a"), bytes("hello "));
	write_file(path("b"), bytes("world"));
	write_file(path("ab"), bytes("hello world"));

	EXPECT_EQ(u8(FileAccess::get_md5(path("empty"))), "d41d8cd98f00b204e9800998ecf8427e");
	EXPECT_EQ(u8(FileAccess::get_md5(path("ab"))), "5eb63bbbe01eeed093cb22bb8f5acdc3");
	EXPECT_EQ(u8(FileAccess::get_sha256(path("ab"))), "b94d27b9934d3e08a52e52d7da7dabfac484efe37a5380ee9088f7ace2efcde9");
	EXPECT_EQ(u8(FileAccess::get_md5(path("none"))), "");

	// A large file goes through several reading steps.
	Vector<uint8_t> big = pattern(100000);
	write_file(path("big"), big);
	Vector<String> parts;
	parts.push_back(path("big"));
	parts.push_back(path("ab"));
	Vector<uint8_t> joined = big;
	for (char c : std::string("hello world")) {
		joined.push_back((uint8_t)c);
	}
	write_file(path("joined"), joined);
	EXPECT_EQ(u8(FileAccess::get_multiple_md5(parts)), u8(FileAccess::get_md5(path("joined"))));

	ErrorCapture capture;
	parts.push_back(path("none"));
	EXPECT_EQ(u8(FileAccess::get_multiple_md5(parts)), "");
	ASSERT_FALSE(capture.empty());
	EXPECT_NE(capture.last().error.find("Failed to open 1 file(s) (first error=7, exists=false). Example: '" + u8(path("none")) + "'."), std::string::npos);
}

TEST_F(FileAccessOpen, AttributeHelpers) {
	write_file(path("f"), bytes("12345"));
	EXPECT_EQ(FileAccess::get_size(path("f")), 5);
	EXPECT_EQ(FileAccess::get_size(path("none")), -1);
	EXPECT_GT(FileAccess::get_modified_time(path("f")), 0u);
	EXPECT_EQ(FileAccess::set_unix_permissions(path("f"), 0640), OK);
	EXPECT_EQ(FileAccess::get_unix_permissions(path("f")), 0640u);
	EXPECT_FALSE(FileAccess::get_hidden_attribute(path("f")));

	// Extended attributes, where the file system keeps them.
	const String text = String::utf8("\xc3\xa9tude");
	if (FileAccess::set_extended_attribute_string(path("f"), "note", text) == OK) {
		EXPECT_EQ(FileAccess::get_extended_attribute(path("f"), "note").size(), 7);
		EXPECT_EQ(u8(FileAccess::get_extended_attribute_string(path("f"), "note")), u8(text));
		Vector<String> names = FileAccess::get_extended_attributes_list(path("f"));
		EXPECT_TRUE(names.has("note"));
		EXPECT_EQ(FileAccess::remove_extended_attribute(path("f"), "note"), OK);
		EXPECT_EQ(FileAccess::get_extended_attribute(path("f"), "note").size(), 0);
	}
}

TEST_F(FileAccessOpen, TemporaryFiles) {
	ErrorCapture capture;
	Error err = OK;
	EXPECT_TRUE(FileAccess::create_temp(FileAccess::READ, "a/b", "", false, &err).is_null());
	EXPECT_EQ(err, ERR_FILE_BAD_PATH);
	EXPECT_EQ(capture.last().message, "Error while creating temporary file: \"a/b\" is not a valid prefix.");
	EXPECT_TRUE(FileAccess::create_temp(FileAccess::READ, " x", "", false, &err).is_null());
	EXPECT_EQ(err, ERR_FILE_BAD_PATH);
	EXPECT_TRUE(FileAccess::create_temp(FileAccess::READ, "", "t:t", false, &err).is_null());
	EXPECT_EQ(capture.last().message, "Error while creating temporary file: \"t:t\" is not a valid extension.");

	String kept;
	{
		Ref<FileAccess> f = FileAccess::create_temp(FileAccess::READ, "", "", false, &err);
		ASSERT_TRUE(f.is_valid());
		EXPECT_EQ(err, OK);
		const String name = f->get_path_absolute().get_file();
		ASSERT_GE(name.length(), 15);
		for (int i = 0; i < name.length(); i++) {
			EXPECT_TRUE(name[i] >= '0' && name[i] <= '9') << u8(name);
		}
		EXPECT_EQ(f->get_length(), 0u);
		kept = f->get_path_absolute();
		EXPECT_TRUE(FileAccess::exists(kept));
	}
	EXPECT_FALSE(FileAccess::exists(kept));

	{
		Ref<FileAccess> a = FileAccess::create_temp(FileAccess::WRITE, "pre", "txt", true, &err);
		Ref<FileAccess> b = FileAccess::create_temp(FileAccess::WRITE, "pre", ".txt", true, &err);
		ASSERT_TRUE(a.is_valid() && b.is_valid());
		EXPECT_TRUE(a->get_path_absolute().get_file().begins_with("pre-"));
		EXPECT_TRUE(a->get_path_absolute().ends_with(".txt"));
		EXPECT_TRUE(b->get_path_absolute().ends_with(".txt"));
		EXPECT_FALSE(b->get_path_absolute().ends_with("..txt"));
		kept = a->get_path_absolute();
		DirAccess::remove_absolute(b->get_path_absolute());
	}
	EXPECT_TRUE(FileAccess::exists(kept));
	DirAccess::remove_absolute(kept);
}

TEST_F(FileAccessOpen, PacksAreAskedFirstForReading) {
	PackedData *previous = PackedData::get_singleton();
	{
		write_file(path("host.txt"), bytes("host"));
		PackedData packs;
		const uint8_t md5[16] = {};
		// A directory-source record reads the file at the recorded path.
		PackedSourceDirectory *src = memnew(PackedSourceDirectory);
		packs.add_pack_source(src);
		packs.add_path("res://", "res://a.txt", 0, 0, md5, src, false);
		EXPECT_TRUE(FileAccess::exists("res://a.txt"));
		EXPECT_TRUE(FileAccess::exists("res://./a.txt"));

		// The registry answers the pack; writes never ask it.
		Error err = OK;
		ErrorCapture capture;
		Ref<FileAccess> f = FileAccess::open("res://a.txt", FileAccess::READ, &err);
		EXPECT_TRUE(f.is_valid());
		EXPECT_EQ(err, OK);
		EXPECT_FALSE(f->is_open()); // The directory reader found no such file.
		f = FileAccess::open("res://a.txt", FileAccess::READ | FileAccess::SKIP_PACK, &err);
		EXPECT_TRUE(f.is_null());

		packs.set_disabled(true);
		EXPECT_FALSE(FileAccess::exists("res://a.txt"));
	}
	EXPECT_EQ(PackedData::get_singleton(), previous);
}
