#pragma once

// Named pipes: "pipe://name" is a FIFO in the host's /tmp/ folder ("/" in
// the name becomes "_"), or a pair of descriptors handed over by the caller.

#include "core/io/file_access.h"

class FileAccessUnixPipe : public FileAccess {
	bool unlink_on_close = false;
	int fd[2] = { -1, -1 };
	mutable Error last_error = OK;
	String path;
	String path_src;

	void _close();

public:
	Error open_existing(int p_rfd, int p_wfd, bool p_blocking);
	Error open_internal(const String &p_path, int p_mode_flags) override;

	UnixPermissions _get_unix_permissions(const String &p_file) override { return 0; }
	Error _set_unix_permissions(const String &p_file, UnixPermissions p_permissions) override { return ERR_UNAVAILABLE; }
	bool _get_hidden_attribute(const String &p_file) override { return false; }
	Error _set_hidden_attribute(const String &p_file, bool p_hidden) override { return ERR_UNAVAILABLE; }
	bool _get_read_only_attribute(const String &p_file) override { return false; }
	Error _set_read_only_attribute(const String &p_file, bool p_ro) override { return ERR_UNAVAILABLE; }
	uint64_t _get_modified_time(const String &p_file) override { return 0; }
	uint64_t _get_access_time(const String &p_file) override { return 0; }
	int64_t _get_size(const String &p_file) override { return -1; }

	bool is_open() const override;
	String get_path() const override { return path_src; }
	String get_path_absolute() const override { return path_src; }

	void seek(uint64_t p_position) override {}
	void seek_end(int64_t p_position = 0) override {}
	uint64_t get_position() const override { return 0; }
	uint64_t get_length() const override;
	bool eof_reached() const override { return false; }

	uint64_t get_buffer(uint8_t *p_dst, uint64_t p_length) const override;
	using FileAccess::get_buffer;
	using FileAccess::store_buffer;
	Error get_error() const override { return last_error; }
	Error resize(int64_t p_length) override { return ERR_UNAVAILABLE; }
	void flush() override {}
	bool store_buffer(const uint8_t *p_src, uint64_t p_length) override;
	void close() override { _close(); }
	bool file_exists(const String &p_path) override { return false; }

	FileAccessUnixPipe() {}
	virtual ~FileAccessUnixPipe();
};
