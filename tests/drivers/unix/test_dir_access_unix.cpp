#include "drivers/unix/dir_access_unix.h"
#include "drivers/unix/file_access_unix.h"

#include "tests/core/error_capture.h"
#include "tests/core/io/io_test_helpers.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace io_test;

class UnixDriverTest : public ScratchTest {};

namespace {
String notified_path;
void _notify(const String &p_path) {
	notified_path = p_path;
}
} // namespace

TEST_F(UnixDriverTest, LinksAndExclusiveFiles) {
	Ref<DirAccess> da = DirAccess::open(dir);
	write_file(path("target"), bytes("t"));
	EXPECT_EQ(da->create_link("target", "link"), OK);
	EXPECT_TRUE(da->is_link("link"));
	EXPECT_FALSE(da->is_link("target"));
	EXPECT_EQ(u8(da->read_link("link")), "target");
	EXPECT_EQ(u8(da->read_link("target")), "");

	EXPECT_EQ(da->make_file_exclusive("fresh"), OK);
	EXPECT_TRUE(FileAccess::exists(path("fresh")));
	EXPECT_EQ(da->make_file_exclusive("fresh"), ERR_ALREADY_EXISTS);
	// A link at the name is never followed, even a dangling one.
	ASSERT_EQ(symlink(path("nowhere").utf8().get_data(), path("dangling").utf8().get_data()), 0);
	EXPECT_EQ(da->make_file_exclusive("dangling"), ERR_ALREADY_EXISTS);
	EXPECT_FALSE(FileAccess::exists(path("nowhere")));

	// Removing a link leaves its target.
	EXPECT_EQ(da->remove("link"), OK);
	EXPECT_TRUE(FileAccess::exists(path("target")));

	EXPECT_GT(da->get_space_left(), 0u);
	// The root is always offered as a drive.
	EXPECT_GE(da->get_drive_count(), 1);
	EXPECT_EQ(u8(da->get_drive(0)), "/");
}

TEST_F(UnixDriverTest, BackupSaveFollowsLinksAndReportsFailedReplace) {
	write_file(path("real.txt"), bytes("old"));
	ASSERT_EQ(symlink("real.txt", path("alias.txt").utf8().get_data()), 0);

	FileAccess::set_backup_save(true);
	{
		Ref<FileAccess> f = FileAccess::open(path("alias.txt"), FileAccess::WRITE);
		ASSERT_TRUE(f.is_valid());
		f->store_string("new");
		EXPECT_EQ(text(read_file(path("real.txt"))), "old");
	}
	Ref<DirAccess> da = DirAccess::open(dir);
	EXPECT_TRUE(da->is_link("alias.txt"));
	EXPECT_EQ(text(read_file(path("real.txt"))), "new");

	FileAccess::set_file_close_fail_notify_callback(_notify);
	notified_path = String();
	ErrorCapture capture;
	{
		Ref<FileAccess> f = FileAccess::open(path("blocked"), FileAccess::WRITE);
		ASSERT_TRUE(f.is_valid());
		f->store_string("x");
		// A non-empty folder takes the name before the file is closed.
		ASSERT_EQ(DirAccess::make_dir_recursive_absolute(path("blocked/inner")), OK);
	}
	FileAccess::set_backup_save(false);
	FileAccess::set_file_close_fail_notify_callback(nullptr);
	EXPECT_EQ(u8(notified_path), u8(path("blocked")));
	EXPECT_TRUE(capture.has_error("Condition \"rename_error != 0\" is true."));
}

TEST_F(UnixDriverTest, ResourceFolderCannotBeLeft) {
	ASSERT_EQ(DirAccess::make_dir_recursive_absolute(path("p/inner")), OK);
	ASSERT_EQ(DirAccess::make_dir_recursive_absolute(path("p2")), OK);
	ResourceRoot root(path("p"));
	Ref<DirAccess> da = DirAccess::create(DirAccess::ACCESS_RESOURCES);
	ASSERT_TRUE(da.is_valid());
	EXPECT_EQ(u8(da->get_current_dir()), "res://");
	EXPECT_EQ(da->change_dir("inner"), OK);
	EXPECT_EQ(u8(da->get_current_dir()), "res://inner");
	// A sibling whose name starts like the root is outside it.
	da->change_dir("../../p2");
	EXPECT_EQ(u8(da->get_current_dir()), "res://inner");
	da->change_dir(path("p2"));
	EXPECT_EQ(u8(da->get_current_dir()), "res://inner");
	EXPECT_EQ(da->change_dir(".."), OK);
	EXPECT_EQ(u8(da->get_current_dir()), "res://");
}

TEST_F(UnixDriverTest, FileTimesAndPermissions) {
	write_file(path("f"), bytes("abc"));
	Ref<FileAccess> fa = FileAccess::create(FileAccess::ACCESS_FILESYSTEM);
	EXPECT_EQ(fa->_get_size(path("f")), 3);
	EXPECT_EQ(fa->_get_size(path("none")), -1);
	EXPECT_GT(fa->_get_access_time(path("f")), 0u);
	EXPECT_EQ(fa->_get_modified_time(path("none")), 0u);
	EXPECT_EQ(fa->_set_unix_permissions(path("f"), FileAccess::UNIX_READ_OWNER | FileAccess::UNIX_WRITE_OWNER | FileAccess::UNIX_READ_GROUP), OK);
	EXPECT_EQ(fa->_get_unix_permissions(path("f")), 0640u);
	EXPECT_EQ(fa->_set_unix_permissions(path("none"), 0600), FAILED);
	EXPECT_TRUE(fa->_get_hidden_attribute(path(".dot")));
}

#include "drivers/unix/file_access_unix_pipe.h"

TEST(UnixPipe, NamedPipeCarriesBytesAndRefusesFiles) {
	const String name = String("pipe://vorel_test_pipe_") + itos(getpid());
	Ref<FileAccessUnixPipe> a;
	a.instantiate();
	ASSERT_EQ(a->open_internal(name, FileAccess::READ_WRITE), OK);
	ErrorCapture capture;
	// Opening again closes first.
	EXPECT_EQ(a->open_internal(name, FileAccess::READ), OK);
	EXPECT_EQ(capture.count(), 0u);
	EXPECT_TRUE(a->store_buffer(bytes("ping")));
	EXPECT_EQ(a->get_length(), 4u);
	EXPECT_EQ(text(a->get_buffer((int64_t)4)), "ping");
	a->close();

	const String file_name = String("vorel_test_plain_") + itos(getpid());
	write_file(String("/tmp/") + file_name, bytes("x"));
	Ref<FileAccessUnixPipe> b;
	b.instantiate();
	EXPECT_EQ(b->open_internal("pipe://" + file_name, FileAccess::READ), ERR_ALREADY_IN_USE);
	EXPECT_EQ(capture.last().message, "Pipe name is already used by file.");
	DirAccess::remove_absolute(String("/tmp/") + file_name);
	// Names that come out as the folder itself or its parent find a folder.
	for (const char *bad : { "pipe://", "pipe://..", "pipe://." }) {
		EXPECT_EQ(b->open_internal(bad, FileAccess::READ), ERR_ALREADY_IN_USE) << bad;
		EXPECT_EQ(capture.last().message, "Pipe name is already used by file.");
	}
}

// "/" in a name becomes "_": every name is one FIFO directly in /tmp/.
TEST(UnixPipe, NamedPipeNamesStayInTheTemporaryFolder) {
	const std::string pid = std::to_string(getpid());
	struct Case {
		std::string name;
		std::string fifo;
	} cases[] = {
		{ "pipe://vorel_game/log_" + pid, "/tmp/vorel_game_log_" + pid },
		{ "pipe://../vorel_escape_" + pid, "/tmp/.._vorel_escape_" + pid },
		{ "pipe://vorel_a/../../b_" + pid, "/tmp/vorel_a_.._.._b_" + pid },
	};
	for (const Case &c : cases) {
		Ref<FileAccessUnixPipe> a;
		a.instantiate();
		ASSERT_EQ(a->open_internal(String::utf8(c.name.c_str()), FileAccess::READ), OK) << c.name;
		struct stat st = {};
		ASSERT_EQ(lstat(c.fifo.c_str(), &st), 0) << c.fifo;
		EXPECT_TRUE(S_ISFIFO(st.st_mode));
		EXPECT_EQ(st.st_mode & 0777, 0600u);
		EXPECT_EQ(a->get_path(), String::utf8(c.name.c_str()));
		EXPECT_EQ(a->get_path_absolute(), String::utf8(c.name.c_str()));
		a->close();
		EXPECT_NE(lstat(c.fifo.c_str(), &st), 0) << "the FIFO it made goes with the close";
	}

	// A FIFO that was there before stays.
	const std::string fifo = "/tmp/vorel_kept_" + pid;
	ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
	Ref<FileAccessUnixPipe> a;
	a.instantiate();
	ASSERT_EQ(a->open_internal(String::utf8(("pipe://vorel_kept_" + pid).c_str()), FileAccess::READ), OK);
	a->close();
	struct stat st = {};
	EXPECT_EQ(lstat(fifo.c_str(), &st), 0);
	unlink(fifo.c_str());
}

// Handed-over descriptors: a write end that is missing or whose reader has
// gone fails the write and the process goes on.
TEST(UnixPipe, HandedOverDescriptors) {
	int fds[2];
	ASSERT_EQ(pipe(fds), 0);
	Ref<FileAccessUnixPipe> reader;
	reader.instantiate();
	ASSERT_EQ(reader->open_existing(fds[0], -1, false), OK);
	EXPECT_EQ(reader->get_path(), String());
	ErrorCapture capture;
	EXPECT_FALSE(reader->store_buffer(bytes("x")));
	EXPECT_EQ(capture.last().message, "Pipe must be opened before use.");

	Ref<FileAccessUnixPipe> writer;
	writer.instantiate();
	ASSERT_EQ(writer->open_existing(-1, fds[1], true), OK);
	EXPECT_TRUE(writer->store_buffer(bytes("ab")));
	uint8_t buffer[4] = {};
	EXPECT_EQ(reader->get_buffer(buffer, 4), 2u);
	reader->close();
	EXPECT_EQ(fcntl(fds[0], F_GETFD), -1) << "the read end is closed";
	EXPECT_FALSE(writer->store_buffer(bytes("cd")));
	EXPECT_EQ(writer->get_error(), ERR_FILE_CANT_WRITE);
	// A write-only pipe closes its descriptor as well.
	writer->close();
	EXPECT_EQ(fcntl(fds[1], F_GETFD), -1);
	EXPECT_FALSE(writer->is_open());
}

TEST(UnixPipe, NamedPipeReadsNeverWait) {
	const String name = String("pipe://vorel_test_pipe_short_") + itos(getpid());
	Ref<FileAccessUnixPipe> a;
	a.instantiate();
	ASSERT_EQ(a->open_internal(name, FileAccess::READ), OK);
	// Nothing written: the read returns at once with nothing.
	uint8_t buffer[8] = {};
	EXPECT_EQ(a->get_buffer(buffer, 8), 0u);
	EXPECT_EQ(a->get_error(), ERR_FILE_CANT_READ);
	EXPECT_FALSE(a->eof_reached());

	ASSERT_TRUE(a->store_buffer(bytes("abc")));
	EXPECT_EQ(a->get_buffer(buffer, 8), 3u);
	EXPECT_EQ(a->get_error(), ERR_FILE_CANT_READ);
	ASSERT_TRUE(a->store_buffer(bytes("xy")));
	EXPECT_EQ(a->get_buffer(buffer, 2), 2u);
	EXPECT_EQ(a->get_error(), OK);
	a->close();
	EXPECT_FALSE(FileAccess::exists(String("/tmp/vorel_test_pipe_short_") + itos(getpid())));
}
