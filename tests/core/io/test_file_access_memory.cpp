#include "core/io/file_access_memory.h"

#include "drivers/unix/file_access_unix.h"

#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"

#include <gtest/gtest.h>

using namespace io_test;

TEST(FileAccessMemory, ShortReadWarnsAndEndsAtOnce) {
	uint8_t data[3] = { 1, 2, 3 };
	Ref<FileAccessMemory> f;
	f.instantiate();
	EXPECT_EQ(f->open_custom(data, 3), OK);
	ErrorCapture capture;
	EXPECT_EQ(f->get_32(), 0x030201u);
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Reading less data than requested");
	EXPECT_EQ(capture.last().type, ERR_HANDLER_WARNING);
	EXPECT_TRUE(f->eof_reached());
	EXPECT_EQ(f->get_error(), ERR_FILE_EOF);
}

TEST(FileAccessMemory, LastByteSetsEnd) {
	uint8_t data[2] = { 'a', 'b' };
	Ref<FileAccessMemory> f;
	f.instantiate();
	f->open_custom(data, 2);
	EXPECT_EQ(f->get_8(), 'a');
	EXPECT_FALSE(f->eof_reached());
	EXPECT_EQ(f->get_8(), 'b');
	EXPECT_TRUE(f->eof_reached());
	f->close();
	f->seek(1);
	EXPECT_EQ(f->get_8(), 'b'); // Still readable after close.
}

TEST(FileAccessMemory, WritesNeverGrow) {
	uint8_t data[100] = {};
	Ref<FileAccessMemory> f;
	f.instantiate();
	f->open_custom(data, 100);
	f->seek(95);
	uint8_t src[10] = { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 };
	ErrorCapture capture;
	EXPECT_FALSE(f->store_buffer(src, 10));
	EXPECT_EQ(capture.last().message, "Writing less data than requested.");
	EXPECT_EQ(f->get_position(), 100u);
	EXPECT_EQ(data[99], 5);
	EXPECT_EQ(f->resize(200), ERR_UNAVAILABLE);

	f->seek(100);
	EXPECT_EQ(f->get_position(), 100u);
	f->seek(101);
	EXPECT_EQ(capture.last().error, "Condition \"p_position > length\" is true.");
	EXPECT_EQ(f->get_position(), 100u);
	f->seek_end(-101);
	EXPECT_EQ(f->get_position(), 100u);
	f->seek_end(-100);
	EXPECT_EQ(f->get_position(), 0u);
}

TEST(FileAccessMemory, NullChecks) {
	Ref<FileAccessMemory> f;
	f.instantiate();
	ErrorCapture capture;
	uint8_t b = 0;
	EXPECT_EQ(f->get_buffer(&b, 1), UINT64_MAX);
	EXPECT_EQ(capture.last().error, "Parameter \"data\" is null.");
	EXPECT_EQ(f->get_buffer(nullptr, 0), 0u);
	EXPECT_TRUE(f->eof_reached());
}

TEST(FileAccessMemory, RegisteredFiles) {
	FileAccessMemory::cleanup();
	ErrorCapture capture;
	Ref<FileAccessMemory> f;
	f.instantiate();
	EXPECT_EQ(f->open_internal("a.bin", FileAccess::READ), ERR_FILE_NOT_FOUND);
	EXPECT_EQ(capture.last().error, "Parameter \"files\" is null.");

	Vector<uint8_t> data = bytes("abc");
	FileAccessMemory::register_file("a.bin", data);
	EXPECT_EQ(f->open_internal("b.bin", FileAccess::READ), ERR_FILE_NOT_FOUND);
	EXPECT_EQ(capture.last().message, "Can't find file 'b.bin'.");
	EXPECT_TRUE(f->file_exists("a.bin"));

	ASSERT_EQ(f->open_internal("a.bin", FileAccess::READ), OK);
	f->store_8('X');
	// The table's copy is written, never the caller's.
	EXPECT_EQ(text(data), "abc");
	Ref<FileAccessMemory> g;
	g.instantiate();
	ASSERT_EQ(g->open_internal("a.bin", FileAccess::READ), OK);
	EXPECT_EQ(g->get_8(), 'X');

	FileAccessMemory::cleanup();
	EXPECT_FALSE(f->file_exists("a.bin"));
}

TEST(FileAccessMemory, RegisteredUnderHostPathWithProjectSettings) {
	ResourceRoot root("/proj");
	FileAccessMemory::register_file("res://a.bin", bytes("z"));
	FileAccess::CreateFunc previous = FileAccess::get_create_func(FileAccess::ACCESS_RESOURCES);
	FileAccess::make_default<FileAccessMemory>(FileAccess::ACCESS_RESOURCES);
	{
		Ref<FileAccess> res = FileAccess::create(FileAccess::ACCESS_RESOURCES);
		EXPECT_TRUE(res->file_exists("res://a.bin"));
		Ref<FileAccessMemory> plain;
		plain.instantiate();
		EXPECT_FALSE(plain->file_exists("res://a.bin"));
		EXPECT_TRUE(plain->file_exists("/proj/a.bin"));
	}
	// Put the host access back.
	FileAccess::make_default<FileAccessUnix>(FileAccess::ACCESS_RESOURCES);
	EXPECT_EQ(previous, FileAccess::get_create_func(FileAccess::ACCESS_RESOURCES));
	FileAccessMemory::cleanup();
}
