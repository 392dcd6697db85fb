#pragma once

// ZIP archives ("zip", "pcz") as packs: every entry is recorded under
// "res://" + its name, and read back through a file access per entry. All
// archive I/O goes through FileAccess, so archives may lie inside packs.

#include "core/io/file_access_pack.h"

class ZipArchive : public PackSource {
public:
	struct File {
		int package = -1;
		uint64_t pos_in_zip_directory = 0;
		uint64_t num_of_file = 0;
	};

private:
	struct Package {
		String filename;
	};

	Vector<Package> packages;
	HashMap<String, File> files;

	static ZipArchive *instance;

public:
	void close_handle(void *p_file) const;
	// An archive handle positioned on the entry and opened for reading.
	void *get_file_handle(const String &p_file) const;

	bool try_open_pack(const String &p_path, bool p_replace_files, uint64_t p_offset) override;
	Ref<FileAccess> get_file(const String &p_path, PackedData::PackedFile *p_file) override;

	bool file_exists(const String &p_name) const;
	String get_package_path(const String &p_file) const;

	static ZipArchive *get_singleton();

	ZipArchive();
	~ZipArchive();
};

class FileAccessZip : public FileAccess {
	void *zfile = nullptr; // unzFile
	uint64_t uncompressed_size = 0;
	uint16_t compression_method = 0;
	bool encrypted = false;
	mutable bool at_eof = false;

	// Stored entries are read straight from the archive, which makes seeking
	// direct; deflated ones go through minizip.
	Ref<FileAccess> raw;
	uint64_t data_offset = 0;
	mutable uint64_t raw_pos = 0;

	void _close();
	bool _is_direct() const { return raw.is_valid(); }
	bool _restart_entry();

public:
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
	void seek_end(int64_t p_position = 0) override;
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
	void close() override;
	bool file_exists(const String &p_name) override { return false; }

	FileAccessZip(const String &p_path, const PackedData::PackedFile &p_file);
	~FileAccessZip();
};
