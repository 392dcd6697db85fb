#include "core/io/file_access_memory.h"

#include "core/error/error_macros.h"
#include "core/io/project_paths.h"
#include "core/templates/hash_map.h"

#include <cstring>

typedef HashMap<String, Vector<uint8_t>> FileTable;

void *FileAccessMemory::files = nullptr;

static FileTable *_table(void *p_files) {
	return static_cast<FileTable *>(p_files);
}

void FileAccessMemory::register_file(const String &p_name, const Vector<uint8_t> &p_data) {
	if (!files) {
		files = memnew(FileTable);
	}
	const String name = ProjectPaths::has_project_settings() ? ProjectPaths::globalize_path(p_name) : p_name;
	(*_table(files))[name] = p_data;
}

void FileAccessMemory::cleanup() {
	if (!files) {
		return;
	}
	memdelete(_table(files));
	files = nullptr;
}

Ref<FileAccess> FileAccessMemory::create() {
	return memnew(FileAccessMemory);
}

bool FileAccessMemory::file_exists(const String &p_name) {
	const String name = fix_path(p_name);
	return files && _table(files)->find(name) != _table(files)->end();
}

Error FileAccessMemory::open_custom(const uint8_t *p_data, uint64_t p_len) {
	data = const_cast<uint8_t *>(p_data);
	length = p_len;
	position = 0;
	return OK;
}

Error FileAccessMemory::open_internal(const String &p_path, int p_mode_flags) {
	ERR_FAIL_NULL_V(files, ERR_FILE_NOT_FOUND);

	const String name = fix_path(p_path);
	FileTable::Iterator e = _table(files)->find(name);
	ERR_FAIL_COND_V_MSG(e == _table(files)->end(), ERR_FILE_NOT_FOUND, vformat("Can't find file '%s'.", p_path));

	data = e->value.ptrw(); // Unshares the table's copy first.
	length = e->value.size();
	position = 0;
	return OK;
}

bool FileAccessMemory::is_open() const {
	return data != nullptr;
}

void FileAccessMemory::seek(uint64_t p_position) {
	ERR_FAIL_NULL(data);
	ERR_FAIL_COND(p_position > length);
	position = p_position;
}

void FileAccessMemory::seek_end(int64_t p_position) {
	ERR_FAIL_NULL(data);
	ERR_FAIL_COND((int64_t)length + p_position < 0);
	seek(length + p_position);
}

uint64_t FileAccessMemory::get_position() const {
	ERR_FAIL_NULL_V(data, 0);
	return position;
}

uint64_t FileAccessMemory::get_length() const {
	ERR_FAIL_NULL_V(data, 0);
	return length;
}

bool FileAccessMemory::eof_reached() const {
	return position >= length;
}

uint64_t FileAccessMemory::get_buffer(uint8_t *p_dst, uint64_t p_length) const {
	if (!p_length) {
		return 0;
	}
	ERR_FAIL_NULL_V(p_dst, -1);
	ERR_FAIL_NULL_V(data, -1);

	const uint64_t left = position < length ? length - position : 0;
	const uint64_t read = MIN(p_length, left);
	if (read < p_length) {
		WARN_PRINT("Reading less data than requested");
	}
	if (read) {
		memcpy(p_dst, &data[position], read);
	}
	position += read;
	return read;
}

Error FileAccessMemory::get_error() const {
	return position >= length ? ERR_FILE_EOF : OK;
}

void FileAccessMemory::flush() {
	ERR_FAIL_NULL(data);
}

bool FileAccessMemory::store_buffer(const uint8_t *p_src, uint64_t p_length) {
	if (!p_length) {
		return true;
	}
	ERR_FAIL_NULL_V(p_src, false);

	const uint64_t left = position < length ? length - position : 0;
	const uint64_t write = MIN(p_length, left);
	if (write) {
		memcpy(&data[position], p_src, write);
	}
	position += write;
	ERR_FAIL_COND_V_MSG(write < p_length, false, "Writing less data than requested.");
	return true;
}
