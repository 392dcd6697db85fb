#pragma once

#include "core/object/ref_counted.h"
#include "core/string/ustring.h"
#include "core/templates/vector.h"

class FileAccess;

// Writes pack files: a header, the files' bytes (optionally encrypted) and a
// directory (optionally encrypted) that the pack reader mounts.
class PCKPacker : public RefCounted {
	GDCLASS(PCKPacker, RefCounted);

public:
	struct File {
		String path;
		String source_path;
		uint64_t offset = 0;
		uint64_t size = 0;
		bool encrypted = false;
		bool removal = false;
		Vector<uint8_t> md5;
	};

private:
	Ref<FileAccess> file;
	int alignment = 0;
	Vector<uint8_t> key;
	bool enc_dir = false;
	uint64_t files_base_ofs = 0;
	uint64_t file_base_ofs = 0;
	uint64_t dir_base_ofs = 0;
	Vector<File> files;

	static int _get_pad(int p_alignment, int64_t p_n);

protected:
	static void _bind_methods();

public:
	// The build's default script encryption key as 64 hexadecimal digits.
	static String get_default_key();

	Error pck_start(const String &p_pck_path, int p_alignment = 32, const String &p_key = get_default_key(), bool p_encrypt_directory = false);
	Error add_file(const String &p_target_path, const String &p_source_path, bool p_encrypt = false);
	Error add_file_removal(const String &p_target_path);
	Error flush(bool p_verbose = false);

	bool is_open() const;
	int get_alignment() const { return alignment; }
	const Vector<uint8_t> &get_key() const { return key; }
	bool is_directory_encrypted() const { return enc_dir; }
	uint64_t get_files_base_offset() const { return files_base_ofs; }
	uint64_t get_file_base_offset() const { return file_base_ofs; }
	uint64_t get_directory_base_offset() const { return dir_base_ofs; }
	int get_file_count() const { return files.size(); }

	PCKPacker();
	~PCKPacker() override;
};
