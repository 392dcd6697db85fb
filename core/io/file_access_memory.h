#pragma once

// A file over bytes already in memory. The bytes are the caller's: they are
// read and written in place, never freed, and the file never grows.

#include "core/io/file_access.h"

class FileAccessMemory : public FileAccess {
	uint8_t *data = nullptr;
	uint64_t length = 0;
	mutable uint64_t position = 0;

	static void *files; // Path -> registered bytes; made on first registration.

public:
	static void register_file(const String &p_name, const Vector<uint8_t> &p_data);
	static void cleanup();
	static Ref<FileAccess> create();

	virtual Error open_custom(const uint8_t *p_data, uint64_t p_len);

	UnixPermissions _get_unix_permissions(const String &p_file) override { return 0; }
	Error _set_unix_permissions(const String &p_file, UnixPermissions p_permissions) override { return FAILED; }
	bool _get_hidden_attribute(const String &p_file) override { return false; }
	Error _set_hidden_attribute(const String &p_file, bool p_hidden) override { return ERR_UNAVAILABLE; }
	bool _get_read_only_attribute(const String &p_file) override { return false; }
	Error _set_read_only_attribute(const String &p_file, bool p_ro) override { return ERR_UNAVAILABLE; }

	Error open_internal(const String &p_path, int p_mode_flags) override;
	uint64_t _get_modified_time(const String &p_file) override { return 0; }
	uint64_t _get_access_time(const String &p_file) override { return 0; }
	int64_t _get_size(const String &p_file) override { return -1; }

	bool is_open() const override;
	void seek(uint64_t p_position) override;
	void seek_end(int64_t p_position) override;
	uint64_t get_position() const override;
	uint64_t get_length() const override;
	bool eof_reached() const override;
	uint64_t get_buffer(uint8_t *p_dst, uint64_t p_length) const override;
	using FileAccess::get_buffer;
	using FileAccess::store_buffer;
	Error get_error() const override;
	Error resize(int64_t p_length) override { return ERR_UNAVAILABLE; }
	void flush() override;
	bool store_buffer(const uint8_t *p_src, uint64_t p_length) override;
	void close() override {}
	bool file_exists(const String &p_name) override;

	FileAccessMemory() {}
};
