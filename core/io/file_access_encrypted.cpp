#include "core/io/file_access_encrypted.h"

#include "core/crypto/crypto_core.h"
#include "core/error/error_macros.h"
#include "core/os/memory.h"
#include "core/os/mutex.h"

#include <cstring>

static const uint32_t ENCRYPTED_HEADER_MAGIC = 0x43454C56; // "VLEC"

// Shared generator of initialisation vectors, made on first use.
static CryptoCore::RandomGenerator *_fae_static_rng = nullptr;
static BinaryMutex &_rng_mutex() {
	static BinaryMutex mutex;
	return mutex;
}

void FileAccessEncrypted::deinitialize() {
	MutexLock lock(_rng_mutex());
	if (_fae_static_rng) {
		memdelete(_fae_static_rng);
		_fae_static_rng = nullptr;
	}
}

static String _md5_hex(const unsigned char *p_hash) {
	static const char hex[] = "0123456789abcdef";
	String s;
	for (int i = 0; i < 16; i++) {
		s += char32_t(hex[p_hash[i] >> 4]);
		s += char32_t(hex[p_hash[i] & 0xF]);
	}
	return s;
}

Error FileAccessEncrypted::open_and_parse(Ref<FileAccess> p_base, const Vector<uint8_t> &p_key, Mode p_mode, bool p_with_magic, const Vector<uint8_t> &p_iv) {
	ERR_FAIL_COND_V_MSG(file.is_valid(), ERR_ALREADY_IN_USE, vformat("Can't open file while another file from path '%s' is open.", file->get_path_absolute()));
	ERR_FAIL_COND_V(p_key.size() != 32, ERR_INVALID_PARAMETER);

	pos = 0;
	eofed = false;
	use_magic = p_with_magic;

	if (p_mode == MODE_WRITE_AES256) {
		data.clear();
		writing = true;
		file = p_base;
		key = p_key;
		if (p_iv.is_empty()) {
			iv.resize(16);
			MutexLock lock(_rng_mutex());
			if (unlikely(!_fae_static_rng)) {
				_fae_static_rng = memnew(CryptoCore::RandomGenerator);
				if (_fae_static_rng->init() != OK) {
					memdelete(_fae_static_rng);
					_fae_static_rng = nullptr;
					file.unref();
					ERR_FAIL_V_MSG(FAILED, "Failed to initialize random number generator.");
				}
			}
			const Error err = _fae_static_rng->get_random_bytes(iv.ptrw(), 16);
			if (err != OK) {
				file.unref();
				ERR_FAIL_COND_V(err != OK, err);
			}
		} else {
			if (p_iv.size() != 16) {
				file.unref();
				ERR_FAIL_COND_V(p_iv.size() != 16, ERR_INVALID_PARAMETER);
			}
			iv = p_iv;
		}
	} else if (p_mode == MODE_READ) {
		writing = false;
		key = p_key;

		if (use_magic) {
			const uint32_t magic = p_base->get_32();
			ERR_FAIL_COND_V(magic != ENCRYPTED_HEADER_MAGIC, ERR_FILE_UNRECOGNIZED);
		}

		unsigned char md5d[16];
		p_base->get_buffer(md5d, 16);
		length = p_base->get_64();

		iv.resize(16);
		memset(iv.ptrw(), 0, 16);
		p_base->get_buffer(iv.ptrw(), 16);

		base = p_base->get_position();
		// The stored length is checked against the file before anything is
		// allocated for it.
		ERR_FAIL_COND_V(base > p_base->get_length() || p_base->get_length() - base < length, ERR_FILE_CORRUPT);
		const uint64_t ds = length % 16 ? length + (16 - length % 16) : length;
		ERR_FAIL_COND_V(ds < length, ERR_FILE_CORRUPT);

		ERR_FAIL_COND_V(data.resize(ds) != OK, ERR_OUT_OF_MEMORY);
		const uint64_t blen = ds ? p_base->get_buffer(data.ptrw(), ds) : 0;
		if (blen != ds) {
			data.clear();
			ERR_FAIL_COND_V(blen != ds, ERR_FILE_CORRUPT);
		}

		{
			CryptoCore::AESContext ctx;
			ctx.set_encode_key(key.ptr(), 256); // CFB uses only encryption.
			Vector<uint8_t> iv_work = iv;
			if (ds) {
				ctx.decrypt_cfb(ds, iv_work.ptrw(), data.ptr(), data.ptrw());
			}
		}

		data.resize(length);

		unsigned char hash[16];
		ERR_FAIL_COND_V(CryptoCore::md5(data.ptr(), data.size(), hash) != OK, ERR_BUG);

		if (_md5_hex(hash) != _md5_hex(md5d)) {
			data.clear();
			ERR_FAIL_V_MSG(ERR_FILE_CORRUPT, "The MD5 sum of the decrypted file does not match the expected value. It could be that the file is corrupt, or that the provided decryption key is invalid.");
		}

		file = p_base;
	}

	return OK;
}

Error FileAccessEncrypted::open_and_parse_password(Ref<FileAccess> p_base, const String &p_key, Mode p_mode) {
	const CharString utf = p_key.utf8();
	unsigned char hash[16];
	ERR_FAIL_COND_V(CryptoCore::md5((const uint8_t *)utf.get_data(), utf.length(), hash) != OK, ERR_BUG);
	const CharString cs = _md5_hex(hash).utf8();
	ERR_FAIL_COND_V(cs.length() != 32, ERR_INVALID_PARAMETER);

	Vector<uint8_t> key_md5;
	key_md5.resize(32);
	for (int i = 0; i < 32; i++) {
		key_md5.write[i] = (uint8_t)cs[i];
	}
	return open_and_parse(p_base, key_md5, p_mode, true);
}

void FileAccessEncrypted::_close() {
	if (file.is_null()) {
		return;
	}

	if (writing) {
		unsigned char hash[16];
		ERR_FAIL_COND(CryptoCore::md5(data.ptr(), data.size(), hash) != OK);

		const uint64_t len = data.size();
		const uint64_t padded = len % 16 ? len + (16 - len % 16) : len;
		Vector<uint8_t> compressed;
		compressed.resize(padded);
		if (padded) {
			memset(compressed.ptrw(), 0, padded);
			if (len) {
				memcpy(compressed.ptrw(), data.ptr(), len);
			}
		}

		CryptoCore::AESContext ctx;
		ctx.set_encode_key(key.ptr(), 256);

		if (use_magic) {
			file->store_32(ENCRYPTED_HEADER_MAGIC);
		}
		file->store_buffer(hash, 16);
		file->store_64(len);
		file->store_buffer(iv.ptr(), 16);

		Vector<uint8_t> iv_work = iv;
		if (padded) {
			ctx.encrypt_cfb(padded, iv_work.ptrw(), compressed.ptr(), compressed.ptrw());
		}
		file->store_buffer(compressed.ptr(), padded);
		data.clear();
	}

	file.unref();
}

bool FileAccessEncrypted::is_open() const {
	return file.is_valid();
}

String FileAccessEncrypted::get_path() const {
	if (file.is_valid()) {
		return file->get_path();
	}
	return "";
}

String FileAccessEncrypted::get_path_absolute() const {
	if (file.is_valid()) {
		return file->get_path_absolute();
	}
	return "";
}

void FileAccessEncrypted::seek(uint64_t p_position) {
	if (p_position > get_length()) {
		p_position = get_length();
	}
	pos = p_position;
	eofed = false;
}

void FileAccessEncrypted::seek_end(int64_t p_position) {
	seek(get_length() + p_position);
}

uint64_t FileAccessEncrypted::get_position() const {
	return pos;
}

uint64_t FileAccessEncrypted::get_length() const {
	return data.size();
}

bool FileAccessEncrypted::eof_reached() const {
	return eofed;
}

uint64_t FileAccessEncrypted::get_buffer(uint8_t *p_dst, uint64_t p_length) const {
	ERR_FAIL_COND_V_MSG(writing, -1, "File has not been opened in read mode.");
	if (!p_length) {
		return 0;
	}
	ERR_FAIL_NULL_V(p_dst, -1);

	const uint64_t left = pos < (uint64_t)data.size() ? data.size() - pos : 0;
	const uint64_t to_copy = MIN(p_length, left);
	if (to_copy) {
		memcpy(p_dst, data.ptr() + pos, to_copy);
	}
	pos += to_copy;
	if (to_copy < p_length) {
		eofed = true;
	}
	return to_copy;
}

Error FileAccessEncrypted::get_error() const {
	return eofed ? ERR_FILE_EOF : OK;
}

bool FileAccessEncrypted::store_buffer(const uint8_t *p_src, uint64_t p_length) {
	ERR_FAIL_COND_V_MSG(!writing, false, "File has not been opened in write mode.");
	if (!p_length) {
		return true;
	}
	ERR_FAIL_NULL_V(p_src, false);

	if (pos + p_length >= (uint64_t)data.size()) {
		ERR_FAIL_COND_V(data.resize(pos + p_length) != OK, false);
	}
	memcpy(data.ptrw() + pos, p_src, p_length);
	pos += p_length;
	return true;
}

void FileAccessEncrypted::flush() {
	ERR_FAIL_COND_MSG(!writing, "File has not been opened in write mode.");
	// Encrypted files keep everything in memory until closed.
}

void FileAccessEncrypted::close() {
	_close();
}

bool FileAccessEncrypted::file_exists(const String &p_name) {
	Ref<FileAccess> fa = FileAccess::open(p_name, FileAccess::READ);
	return fa.is_valid();
}

uint64_t FileAccessEncrypted::_get_modified_time(const String &p_file) {
	if (file.is_valid()) {
		return FileAccess::get_modified_time(p_file);
	}
	return 0;
}

uint64_t FileAccessEncrypted::_get_access_time(const String &p_file) {
	if (file.is_valid()) {
		return FileAccess::get_access_time(p_file);
	}
	return 0;
}

int64_t FileAccessEncrypted::_get_size(const String &p_file) {
	if (file.is_valid()) {
		return FileAccess::get_size(p_file);
	}
	return -1;
}

FileAccess::UnixPermissions FileAccessEncrypted::_get_unix_permissions(const String &p_file) {
	if (file.is_valid()) {
		return file->_get_unix_permissions(p_file);
	}
	return 0;
}

Error FileAccessEncrypted::_set_unix_permissions(const String &p_file, UnixPermissions p_permissions) {
	if (file.is_valid()) {
		return file->_set_unix_permissions(p_file, p_permissions);
	}
	return FAILED;
}

bool FileAccessEncrypted::_get_hidden_attribute(const String &p_file) {
	if (file.is_valid()) {
		return file->_get_hidden_attribute(p_file);
	}
	return false;
}

Error FileAccessEncrypted::_set_hidden_attribute(const String &p_file, bool p_hidden) {
	if (file.is_valid()) {
		return file->_set_hidden_attribute(p_file, p_hidden);
	}
	return FAILED;
}

bool FileAccessEncrypted::_get_read_only_attribute(const String &p_file) {
	if (file.is_valid()) {
		return file->_get_read_only_attribute(p_file);
	}
	return false;
}

Error FileAccessEncrypted::_set_read_only_attribute(const String &p_file, bool p_ro) {
	if (file.is_valid()) {
		return file->_set_read_only_attribute(p_file, p_ro);
	}
	return FAILED;
}

FileAccessEncrypted::~FileAccessEncrypted() {
	_close();
}
