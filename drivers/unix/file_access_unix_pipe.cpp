#include "drivers/unix/file_access_unix_pipe.h"

#include "core/error/error_macros.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

Error FileAccessUnixPipe::open_existing(int p_rfd, int p_wfd, bool p_blocking) {
	_close();
	path_src = "";
	unlink_on_close = false;
	ERR_FAIL_COND_V_MSG(fd[0] >= 0 || fd[1] >= 0, ERR_ALREADY_IN_USE, "Pipe is already in use.");

	path = "";
	fd[0] = p_rfd;
	fd[1] = p_wfd;
	if (!p_blocking) {
		fcntl(fd[0], F_SETFL, fcntl(fd[0], F_GETFL) | O_NONBLOCK);
		fcntl(fd[1], F_SETFL, fcntl(fd[1], F_GETFL) | O_NONBLOCK);
	}
	last_error = OK;
	return OK;
}

Error FileAccessUnixPipe::open_internal(const String &p_path, int p_mode_flags) {
	_close();
	path_src = p_path;
	ERR_FAIL_COND_V_MSG(fd[0] >= 0 || fd[1] >= 0, ERR_ALREADY_IN_USE, "Pipe is already in use.");

	// One name inside the temporary folder: pipe://game/log is /tmp/game_log.
	// Names that come out as "", "." or ".." find a folder there and fail below.
	path = String("/tmp/") + p_path.replace("pipe://", "").replace("/", "_");

	struct stat st = {};
	const CharString cs = path.utf8();
	if (lstat(cs.get_data(), &st) != 0) {
		if (mkfifo(cs.get_data(), 0600) != 0) {
			last_error = ERR_FILE_CANT_OPEN;
			return last_error;
		}
		unlink_on_close = true;
	} else {
		ERR_FAIL_COND_V_MSG(!S_ISFIFO(st.st_mode), ERR_ALREADY_IN_USE, "Pipe name is already used by file.");
	}

	// Read and write on one descriptor, so opening never waits for the other
	// end; reads never wait either.
	const int f = ::open(cs.get_data(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
	if (f < 0) {
		switch (errno) {
			case ENOENT:
				last_error = ERR_FILE_NOT_FOUND;
				break;
			default:
				last_error = ERR_FILE_CANT_OPEN;
				break;
		}
		return last_error;
	}

	fd[0] = f;
	fd[1] = f;
	last_error = OK;
	return OK;
}

void FileAccessUnixPipe::_close() {
	// A pipe handed over with only its write end closes that end too.
	if (fd[1] >= 0 && fd[1] != fd[0]) {
		::close(fd[1]);
	}
	if (fd[0] >= 0) {
		::close(fd[0]);
	}
	fd[0] = -1;
	fd[1] = -1;
	if (unlink_on_close) {
		::unlink(path.utf8().get_data());
	}
	unlink_on_close = false;
}

bool FileAccessUnixPipe::is_open() const {
	return fd[0] >= 0 || fd[1] >= 0;
}

uint64_t FileAccessUnixPipe::get_length() const {
	ERR_FAIL_COND_V_MSG(fd[0] < 0, 0, "Pipe must be opened before use.");
	int buf_rem = 0;
	ERR_FAIL_COND_V(ioctl(fd[0], FIONREAD, &buf_rem) != 0, 0);
	return buf_rem;
}

uint64_t FileAccessUnixPipe::get_buffer(uint8_t *p_dst, uint64_t p_length) const {
	ERR_FAIL_COND_V_MSG(fd[0] < 0, -1, "Pipe must be opened before use.");
	ERR_FAIL_COND_V(!p_dst && p_length > 0, -1);

	const ssize_t read = ::read(fd[0], p_dst, p_length);
	if (read < 0) {
		last_error = ERR_FILE_CANT_READ;
		return 0;
	}
	// A pipe has no end of file: a short read is a read that could not be completed.
	last_error = (uint64_t)read < p_length ? ERR_FILE_CANT_READ : OK;
	return read;
}

bool FileAccessUnixPipe::store_buffer(const uint8_t *p_src, uint64_t p_length) {
	ERR_FAIL_COND_V_MSG(fd[1] < 0, false, "Pipe must be opened before use.");
	ERR_FAIL_COND_V(!p_src && p_length > 0, false);

	// A reader that has gone away fails the write instead of ending the process.
	struct sigaction ignore = {};
	struct sigaction previous = {};
	ignore.sa_handler = SIG_IGN;
	sigemptyset(&ignore.sa_mask);
	sigaction(SIGPIPE, &ignore, &previous);
	const ssize_t written = ::write(fd[1], p_src, p_length);
	sigaction(SIGPIPE, &previous, nullptr);
	if (written < 0 || (uint64_t)written != p_length) {
		last_error = ERR_FILE_CANT_WRITE;
		return false;
	}
	last_error = OK;
	return true;
}

FileAccessUnixPipe::~FileAccessUnixPipe() {
	_close();
}
