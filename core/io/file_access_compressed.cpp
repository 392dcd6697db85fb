#include "core/io/file_access_compressed.h"

#include "core/error/error_macros.h"

#include <cstring>

void FileAccessCompressed::configure(const String &p_magic, Compression::Mode p_mode, uint32_t p_block_size) {
	magic = String(p_magic.ascii().get_data()) + "    ";
	magic = magic.substr(0, 4);
	cmode = p_mode;
	block_size = p_block_size;
}

bool FileAccessCompressed::_load_block(uint32_t p_block) const {
	const ReadBlock &rb = read_blocks[p_block];
	const uint32_t expected = (p_block == read_block_count - 1) ? uint32_t(read_total % block_size) : block_size;
	const uint64_t got = f->get_buffer(comp_buffer.ptrw(), rb.csize);
	if (got != rb.csize) {
		return false;
	}
	const int64_t ret = Compression::decompress(buffer.ptrw(), read_block_count == 1 ? (int64_t)read_total : (int64_t)block_size, comp_buffer.ptr(), rb.csize, cmode);
	// A block that decodes to another size than it must have is damaged too:
	// its buffer would hold stale bytes.
	return ret == (int64_t)expected;
}

Error FileAccessCompressed::open_after_magic(Ref<FileAccess> p_base) {
	f = p_base;
	cmode = (Compression::Mode)f->get_32();
	block_size = f->get_32();
	if (block_size == 0) {
		f.unref();
		ERR_FAIL_V_MSG(ERR_FILE_CORRUPT, vformat("Can't open compressed file '%s' with block size 0, it is corrupted.", p_base->get_path()));
	}
	if (block_size > MAX_BLOCK_SIZE) {
		f.unref();
		ERR_FAIL_V_MSG(ERR_FILE_CORRUPT, vformat("Can't open compressed file '%s' with block size %d, the largest is %d.", p_base->get_path(), (int64_t)block_size, (int64_t)MAX_BLOCK_SIZE));
	}
	if (uint32_t(cmode) > Compression::MODE_BROTLI) {
		f.unref();
		ERR_FAIL_V_MSG(ERR_FILE_CORRUPT, vformat("Can't open compressed file '%s' with an unknown compression mode %d.", p_base->get_path(), (int64_t)cmode));
	}
	read_total = f->get_32();
	const uint64_t bc = (read_total / block_size) + 1;

	// The block table and every block must lie inside the file; a damaged
	// header never sizes the tables beyond it.
	const uint64_t file_length = f->get_length();
	uint64_t acc_ofs = f->get_position() + bc * 4;
	if (acc_ofs > file_length) {
		f.unref();
		ERR_FAIL_V_MSG(ERR_FILE_CORRUPT, vformat("Compressed file '%s' is shorter than its block table.", p_base->get_path()));
	}
	uint32_t max_bs = 0;
	read_blocks.clear();
	if (read_blocks.resize(bc) != OK) {
		f.unref();
		return ERR_OUT_OF_MEMORY;
	}
	for (uint64_t i = 0; i < bc; i++) {
		ReadBlock rb;
		rb.offset = acc_ofs;
		rb.csize = f->get_32();
		acc_ofs += rb.csize;
		max_bs = MAX(max_bs, rb.csize);
		read_blocks.write[i] = rb;
	}
	if (acc_ofs > file_length) {
		read_blocks.clear();
		f.unref();
		ERR_FAIL_V_MSG(ERR_FILE_CORRUPT, vformat("Compressed file '%s' is shorter than its blocks.", p_base->get_path()));
	}

	comp_buffer.resize(max_bs);
	buffer.resize(block_size);
	read_ptr = buffer.ptrw();
	at_end = false;
	read_eof = false;
	read_block_count = bc;
	read_block_size = read_blocks.size() == 1 ? read_total : block_size;
	read_block = 0;
	read_pos = 0;

	if (!_load_block(0)) {
		read_blocks.clear();
		f.unref();
		return ERR_FILE_CORRUPT;
	}
	return OK;
}

Error FileAccessCompressed::open_internal(const String &p_path, int p_mode_flags) {
	ERR_FAIL_COND_V(p_mode_flags == READ_WRITE, ERR_UNAVAILABLE);
	_close();

	Error err;
	f = FileAccess::open(p_path, p_mode_flags, &err);
	if (err != OK) {
		f.unref();
		return err;
	}

	if (p_mode_flags & WRITE) {
		buffer.clear();
		writing = true;
		write_pos = 0;
		write_buffer_size = 256;
		buffer.resize(256);
		write_max = 0;
		write_ptr = buffer.ptrw();
	} else {
		char rmagic[5];
		const uint64_t got = f->get_buffer((uint8_t *)rmagic, 4);
		rmagic[4] = 0;
		err = ERR_FILE_UNRECOGNIZED;
		if (got != 4 || magic != rmagic || (err = open_after_magic(f)) != OK) {
			f.unref();
			return err;
		}
	}
	return OK;
}

void FileAccessCompressed::_close() {
	if (f.is_null()) {
		return;
	}

	if (writing) {
		// Blocks need a size: a file configured without one is written as a
		// single block, as far as readers take blocks.
		const uint32_t bs = MIN(block_size ? block_size : uint32_t(MAX(MIN(write_max, (uint64_t)MAX_BLOCK_SIZE), (uint64_t)1)), MAX_BLOCK_SIZE);
		ERR_FAIL_COND_MSG(write_max > UINT32_MAX, "A compressed file holds at most 4294967295 bytes.");

		f->store_buffer((const uint8_t *)magic.ascii().get_data(), 4);
		f->store_32(cmode);
		f->store_32(bs);
		f->store_32(write_max);

		const uint64_t bc = (write_max / bs) + 1;
		for (uint64_t i = 0; i < bc; i++) {
			f->store_32(0); // Compressed sizes, written after the blocks.
		}

		Vector<uint32_t> block_sizes;
		Vector<uint8_t> cblock;
		const int64_t max_block = Compression::get_max_compressed_buffer_size(bc == 1 ? write_max : bs, cmode);
		ERR_FAIL_COND_MSG(max_block < 0, "FileAccessCompressed: Error compressing data.");
		cblock.resize(max_block);
		uint8_t *cw = cblock.ptrw();

		for (uint64_t i = 0; i < bc; i++) {
			const uint32_t bl = (i == (bc - 1)) ? uint32_t(write_max % bs) : bs;
			const uint8_t *bp = &write_ptr[i * bs];
			const int64_t compressed_size = Compression::compress(cw, bp, bl, cmode);
			ERR_FAIL_COND_MSG(compressed_size < 0, "FileAccessCompressed: Error compressing data.");
			f->store_buffer(cw, compressed_size);
			block_sizes.push_back(compressed_size);
		}

		f->seek(16);
		for (int i = 0; i < block_sizes.size(); i++) {
			f->store_32(block_sizes[i]);
		}
		f->seek_end();
		f->store_buffer((const uint8_t *)magic.ascii().get_data(), 4);

		writing = false;
	} else {
		comp_buffer.clear();
		read_blocks.clear();
	}
	buffer.clear();
	write_ptr = nullptr;
	read_ptr = nullptr;
	f.unref();
}

bool FileAccessCompressed::is_open() const {
	return f.is_valid();
}

String FileAccessCompressed::get_path() const {
	if (f.is_valid()) {
		return f->get_path();
	}
	return "";
}

String FileAccessCompressed::get_path_absolute() const {
	if (f.is_valid()) {
		return f->get_path_absolute();
	}
	return "";
}

void FileAccessCompressed::seek(uint64_t p_position) {
	ERR_FAIL_COND_MSG(f.is_null(), "File must be opened before use.");

	if (writing) {
		ERR_FAIL_COND(p_position > write_max);
		write_pos = p_position;
	} else {
		ERR_FAIL_COND(p_position > read_total);
		if (p_position == read_total) {
			at_end = true;
		} else {
			at_end = false;
			read_eof = false;
			const uint32_t block_idx = p_position / block_size;
			if (block_idx != read_block) {
				read_block = block_idx;
				f->seek(read_blocks[read_block].offset);
				const bool ok = _load_block(read_block);
				ERR_FAIL_COND_MSG(!ok, "Compressed file is corrupt.");
				read_block_size = read_block == read_block_count - 1 ? read_total % block_size : block_size;
			}
			read_pos = p_position % block_size;
		}
	}
}

void FileAccessCompressed::seek_end(int64_t p_position) {
	ERR_FAIL_COND_MSG(f.is_null(), "File must be opened before use.");
	if (writing) {
		seek(write_max + p_position);
	} else {
		seek(read_total + p_position);
	}
}

uint64_t FileAccessCompressed::get_position() const {
	ERR_FAIL_COND_V_MSG(f.is_null(), 0, "File must be opened before use.");
	if (writing) {
		return write_pos;
	}
	return (uint64_t)read_block * block_size + read_pos;
}

uint64_t FileAccessCompressed::get_length() const {
	ERR_FAIL_COND_V_MSG(f.is_null(), 0, "File must be opened before use.");
	if (writing) {
		return write_max;
	}
	return read_total;
}

bool FileAccessCompressed::eof_reached() const {
	ERR_FAIL_COND_V_MSG(f.is_null(), false, "File must be opened before use.");
	if (writing) {
		return false;
	}
	return read_eof;
}

uint64_t FileAccessCompressed::get_buffer(uint8_t *p_dst, uint64_t p_length) const {
	if (p_length == 0) {
		return 0;
	}
	ERR_FAIL_NULL_V(p_dst, -1);
	ERR_FAIL_COND_V_MSG(f.is_null(), -1, "File must be opened before use.");
	ERR_FAIL_COND_V_MSG(writing, -1, "File has not been opened in read mode.");

	if (at_end) {
		read_eof = true;
		return 0;
	}

	uint64_t dst_idx = 0;
	while (true) {
		// Copy from the current block.
		const uint64_t to_copy = MIN(p_length - dst_idx, (uint64_t)read_block_size - read_pos);
		if (to_copy) {
			memcpy(p_dst + dst_idx, read_ptr + read_pos, to_copy);
		}
		read_pos += to_copy;
		dst_idx += to_copy;

		if (dst_idx == p_length) {
			return dst_idx;
		}

		// Block used up: move to the next one.
		read_block++;
		if (read_block >= read_block_count) {
			read_block--;
			at_end = true;
			if (dst_idx + 1 < p_length) {
				read_eof = true;
			}
			return dst_idx;
		}

		// Blocks are stored in order, so the file is already at the next one.
		const bool ok = _load_block(read_block);
		if (!ok) {
			read_block--;
			ERR_FAIL_V_MSG(-1, "Compressed file is corrupt.");
		}
		read_block_size = read_block == read_block_count - 1 ? read_total % block_size : block_size;
		read_pos = 0;
	}
}

Error FileAccessCompressed::get_error() const {
	return read_eof ? ERR_FILE_EOF : OK;
}

void FileAccessCompressed::flush() {
	ERR_FAIL_COND_MSG(f.is_null(), "File must be opened before use.");
	ERR_FAIL_COND_MSG(!writing, "File has not been opened in write mode.");
	// Compressed files keep everything in memory until closed.
}

bool FileAccessCompressed::store_buffer(const uint8_t *p_src, uint64_t p_length) {
	ERR_FAIL_COND_V_MSG(f.is_null(), false, "File must be opened before use.");
	ERR_FAIL_COND_V_MSG(!writing, false, "File has not been opened in write mode.");
	ERR_FAIL_COND_V(!p_src && p_length > 0, false);

	if (write_pos + p_length > write_max) {
		write_max = write_pos + p_length;
	}
	if (write_max > write_buffer_size) {
		ERR_FAIL_COND_V_MSG(write_max > UINT32_MAX, false, "A compressed file holds at most 4294967295 bytes.");
		write_buffer_size = (uint32_t)MIN(next_power_of_2(write_max), (uint64_t)UINT32_MAX);
		ERR_FAIL_COND_V(buffer.resize(write_buffer_size) != OK, false);
		write_ptr = buffer.ptrw();
	}

	if (p_length) {
		memcpy(write_ptr + write_pos, p_src, p_length);
	}
	write_pos += p_length;
	return true;
}

bool FileAccessCompressed::file_exists(const String &p_name) {
	Ref<FileAccess> fa = FileAccess::open(p_name, FileAccess::READ);
	return fa.is_valid();
}

void FileAccessCompressed::close() {
	_close();
}

uint64_t FileAccessCompressed::_get_modified_time(const String &p_file) {
	if (f.is_valid()) {
		return FileAccess::get_modified_time(p_file);
	}
	return 0;
}

uint64_t FileAccessCompressed::_get_access_time(const String &p_file) {
	if (f.is_valid()) {
		return FileAccess::get_access_time(p_file);
	}
	return 0;
}

int64_t FileAccessCompressed::_get_size(const String &p_file) {
	if (f.is_valid()) {
		return FileAccess::get_size(p_file);
	}
	return -1;
}

FileAccess::UnixPermissions FileAccessCompressed::_get_unix_permissions(const String &p_file) {
	if (f.is_valid()) {
		return f->_get_unix_permissions(p_file);
	}
	return 0;
}

Error FileAccessCompressed::_set_unix_permissions(const String &p_file, UnixPermissions p_permissions) {
	if (f.is_valid()) {
		return f->_set_unix_permissions(p_file, p_permissions);
	}
	return FAILED;
}

bool FileAccessCompressed::_get_hidden_attribute(const String &p_file) {
	if (f.is_valid()) {
		return f->_get_hidden_attribute(p_file);
	}
	return false;
}

Error FileAccessCompressed::_set_hidden_attribute(const String &p_file, bool p_hidden) {
	if (f.is_valid()) {
		return f->_set_hidden_attribute(p_file, p_hidden);
	}
	return FAILED;
}

bool FileAccessCompressed::_get_read_only_attribute(const String &p_file) {
	if (f.is_valid()) {
		return f->_get_read_only_attribute(p_file);
	}
	return false;
}

Error FileAccessCompressed::_set_read_only_attribute(const String &p_file, bool p_ro) {
	if (f.is_valid()) {
		return f->_set_read_only_attribute(p_file, p_ro);
	}
	return FAILED;
}

FileAccessCompressed::~FileAccessCompressed() {
	_close();
}
