#pragma once

#include "core/object/ref_counted.h"
#include "core/string/ustring.h"
#include "core/templates/vector.h"

class FileAccess;

// Writes pack files. Least form: the packer's state as a new object holds it.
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

protected:
	static void _bind_methods() {}

public:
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
