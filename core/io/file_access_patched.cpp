#include "core/io/file_access_patched.h"

#include "core/error/error_macros.h"
#include "core/io/delta_encoding.h"
#include "core/io/file_access_memory.h"
#include "core/io/file_access_pack.h"
#include "core/os/os.h"
#include "core/string/print_string.h"

FileAccessPatched::FileAccessPatched() {}

FileAccessPatched::~FileAccessPatched() {}

Error FileAccessPatched::_apply_patch() const {
	ERR_FAIL_COND_V(!is_open(), FAILED);

	const String old_path = old_file->get_path();
	const Vector<PackedData::PackedFile> delta_patches = PackedData::get_singleton() ? PackedData::get_singleton()->get_delta_patches(old_path) : Vector<PackedData::PackedFile>();

	Vector<uint8_t> old_file_data = old_file->get_buffer((int64_t)old_file->get_length());
	Vector<uint8_t> new_file_data;

	for (int i = 0; i < delta_patches.size(); i++) {
		const PackedData::PackedFile &delta_patch = delta_patches[i];
		ERR_FAIL_COND_V(delta_patch.bundle, FAILED);

		const uint64_t start_time = OS::get_singleton() ? OS::get_singleton()->get_ticks_usec() : 0;
		const uint64_t io_start = start_time;

		Error err = OK;
		Ref<FileAccess> patch_file = FileAccess::open(delta_patch.pack, FileAccess::READ, &err);
		ERR_FAIL_COND_V(err != OK, err);

		patch_file->seek(delta_patch.offset);
		ERR_FAIL_COND_V(patch_file->get_error() != OK, patch_file->get_error());

		// The patch size comes from the pack; it never reads past the pack.
		const uint64_t left = patch_file->get_length() > delta_patch.offset ? patch_file->get_length() - delta_patch.offset : 0;
		const Vector<uint8_t> patch_data = patch_file->get_buffer((int64_t)MIN(delta_patch.size, left));
		ERR_FAIL_COND_V(patch_data.is_empty(), ERR_FILE_CANT_READ);

		const uint64_t io_end = OS::get_singleton() ? OS::get_singleton()->get_ticks_usec() : 0;
		const uint64_t decode_start = io_end;

		err = DeltaEncoding::decode_delta(Span<uint8_t>(old_file_data.ptr(), old_file_data.size()), Span<uint8_t>(patch_data.ptr(), patch_data.size()), new_file_data);
		ERR_FAIL_COND_V_MSG(err != OK, err, vformat("Failed to apply delta patch (%d of %d) to \"%s\".", i + 1, (int64_t)delta_patches.size(), old_path));

		const uint64_t decode_end = OS::get_singleton() ? OS::get_singleton()->get_ticks_usec() : 0;

		old_file_data = new_file_data;

		const uint64_t end_time = decode_end;
		print_verbose(vformat(String::utf8("Applied delta patch to \"%s\" from \"%s\" in %d μs (%d μs I/O, %d μs decoding)."), old_path, delta_patch.pack.get_file(), (int64_t)(end_time - start_time), (int64_t)(io_end - io_start), (int64_t)(decode_end - decode_start)));
	}

	patched_file_data = old_file_data;
	patched_file.instantiate();
	return patched_file->open_custom(patched_file_data.ptr(), patched_file_data.size());
}

bool FileAccessPatched::_try_apply_patch() const {
	if (last_error != OK) {
		return false;
	}
	if (patched_file.is_valid()) {
		return true;
	}
	last_error = _apply_patch();
	return last_error == OK;
}

Error FileAccessPatched::open_custom(const Ref<FileAccess> &p_old_file) {
	close();
	if (p_old_file.is_valid() && p_old_file->is_open()) {
		old_file = p_old_file;
		return OK;
	}
	last_error = ERR_FILE_CANT_OPEN;
	return last_error;
}

bool FileAccessPatched::is_open() const {
	return old_file.is_valid() && old_file->is_open();
}

void FileAccessPatched::seek(uint64_t p_position) {
	if (_try_apply_patch()) {
		patched_file->seek(p_position);
	}
}

void FileAccessPatched::seek_end(int64_t p_position) {
	if (_try_apply_patch()) {
		patched_file->seek_end(p_position);
	}
}

uint64_t FileAccessPatched::get_position() const {
	return _try_apply_patch() ? patched_file->get_position() : 0;
}

uint64_t FileAccessPatched::get_length() const {
	return _try_apply_patch() ? patched_file->get_length() : 0;
}

bool FileAccessPatched::eof_reached() const {
	return _try_apply_patch() ? patched_file->eof_reached() : true;
}

uint64_t FileAccessPatched::get_buffer(uint8_t *p_dst, uint64_t p_length) const {
	return _try_apply_patch() ? patched_file->get_buffer(p_dst, p_length) : 0;
}

Error FileAccessPatched::get_error() const {
	if (last_error == OK && patched_file.is_valid()) {
		const Error err = patched_file->get_error();
		if (err != OK) {
			return err;
		}
	}
	return last_error;
}

void FileAccessPatched::flush() {
	if (_try_apply_patch()) {
		patched_file->flush();
	}
}

bool FileAccessPatched::store_buffer(const uint8_t *p_src, uint64_t p_length) {
	return _try_apply_patch() ? patched_file->store_buffer(p_src, p_length) : false;
}

void FileAccessPatched::close() {
	old_file.unref();
	patched_file.unref();
	patched_file_data.clear();
	last_error = OK;
}

bool FileAccessPatched::file_exists(const String &p_name) {
	ERR_FAIL_COND_V(old_file.is_null(), false);
	return old_file->file_exists(p_name);
}
