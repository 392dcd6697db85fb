#include "core/io/pck_packer.h"

#include "core/crypto/crypto_core.h"
#include "core/error/error_macros.h"
#include "core/io/file_access.h"
#include "core/io/file_access_encrypted.h"
#include "core/io/file_access_pack.h"
#include "core/object/class_db.h"
#include "core/string/char_utils.h"
#include "core/string/print_string.h"
#include "core/version.h"

int PCKPacker::_get_pad(int p_alignment, int64_t p_n) {
	const int rest = (int)(p_n % p_alignment);
	return rest > 0 ? p_alignment - rest : 0;
}

String PCKPacker::get_default_key() {
	// The key built in, not one the environment supplies at run time.
#ifdef VOREL_SCRIPT_ENCRYPTION_KEY_HEX
	const String built_in = String(VOREL_SCRIPT_ENCRYPTION_KEY_HEX).to_lower();
	if (built_in.length() == 64 && built_in.is_valid_hex_number(false)) {
		return built_in;
	}
#endif
	return String("0").repeat(64);
}

bool PCKPacker::is_open() const {
	return file.is_valid();
}

Error PCKPacker::pck_start(const String &p_pck_path, int p_alignment, const String &p_key, bool p_encrypt_directory) {
	ERR_FAIL_COND_V_MSG(p_key.is_empty() || !p_key.is_valid_hex_number(false) || p_key.length() != 64, ERR_CANT_CREATE, "Invalid Encryption Key (must be 64 characters long).");
	ERR_FAIL_COND_V_MSG(p_alignment <= 0, ERR_CANT_CREATE, "Invalid alignment, must be greater then 0.");

	const String key_text = p_key.to_lower();
	key.resize(32);
	for (int i = 0; i < 32; i++) {
		key.write[i] = (uint8_t)(hex_digit_value(key_text[i * 2]) * 16 + hex_digit_value(key_text[i * 2 + 1]));
	}
	enc_dir = p_encrypt_directory;

	// A pack that was open is left without a directory.
	file.unref();
	files.clear();
	file = FileAccess::open(p_pck_path, FileAccess::WRITE);
	ERR_FAIL_COND_V_MSG(file.is_null(), ERR_CANT_CREATE, vformat("Can't open file to write: '%s'.", String(p_pck_path)));

	alignment = p_alignment;

	file->store_32(PACK_HEADER_MAGIC);
	file->store_32(PACK_FORMAT_VERSION);
	file->store_32(VOREL_VERSION_MAJOR);
	file->store_32(VOREL_VERSION_MINOR);
	file->store_32(VOREL_VERSION_PATCH);

	uint32_t pack_flags = PACK_REL_FILEBASE;
	if (enc_dir) {
		pack_flags |= PACK_DIR_ENCRYPTED;
	}
	file->store_32(pack_flags);

	file_base_ofs = file->get_position();
	file->store_64(0); // The file base, filled in below.
	dir_base_ofs = file->get_position();
	file->store_64(0); // The directory offset, filled in by flush.

	for (int i = 0; i < 16; i++) {
		file->store_32(0); // Reserved.
	}

	const int pad = _get_pad(alignment, file->get_position());
	for (int i = 0; i < pad; i++) {
		file->store_8(0);
	}

	files_base_ofs = file->get_position();
	file->seek(file_base_ofs);
	file->store_64(files_base_ofs);
	file->seek(files_base_ofs);

	return OK;
}

Error PCKPacker::add_file_removal(const String &p_target_path) {
	ERR_FAIL_COND_V_MSG(file.is_null(), ERR_INVALID_PARAMETER, "File must be opened before use.");

	File pf;
	pf.path = p_target_path.simplify_path().trim_prefix("res://");
	pf.offset = file->get_position();
	pf.size = 0;
	pf.removal = true;
	pf.md5.resize(16);
	pf.md5.fill(0);

	files.push_back(pf);
	return OK;
}

Error PCKPacker::add_file(const String &p_target_path, const String &p_source_path, bool p_encrypt) {
	ERR_FAIL_COND_V_MSG(file.is_null(), ERR_INVALID_PARAMETER, "File must be opened before use.");

	Ref<FileAccess> f = FileAccess::open(p_source_path, FileAccess::READ);
	if (f.is_null()) {
		return ERR_FILE_CANT_OPEN;
	}

	File pf;
	pf.path = p_target_path.simplify_path().trim_prefix("res://");
	pf.source_path = p_source_path;
	pf.offset = file->get_position();

	Vector<uint8_t> data = FileAccess::get_file_as_bytes(p_source_path);
	{
		unsigned char hash[16];
		CryptoCore::md5(data.ptr(), data.size(), hash);
		pf.md5.resize(16);
		for (int i = 0; i < 16; i++) {
			pf.md5.write[i] = hash[i];
		}
	}
	pf.size = data.size();
	pf.encrypted = p_encrypt;

	Ref<FileAccess> ftmp = file;
	Ref<FileAccessEncrypted> fae;
	if (p_encrypt) {
		fae.instantiate();
		ERR_FAIL_COND_V(fae.is_null(), ERR_CANT_CREATE);

		Error err = fae->open_and_parse(file, key, FileAccessEncrypted::MODE_WRITE_AES256, false);
		ERR_FAIL_COND_V(err != OK, ERR_CANT_CREATE);
		ftmp = fae;
	}

	ftmp->store_buffer(data);

	if (fae.is_valid()) {
		ftmp.unref();
		fae.unref();
	}

	const int pad = _get_pad(alignment, file->get_position());
	for (int j = 0; j < pad; j++) {
		file->store_8(0);
	}

	files.push_back(pf);
	return OK;
}

Error PCKPacker::flush(bool p_verbose) {
	ERR_FAIL_COND_V_MSG(file.is_null(), ERR_INVALID_PARAMETER, "File must be opened before use.");

	int dir_padding = _get_pad(alignment, file->get_position());
	for (int i = 0; i < dir_padding; i++) {
		file->store_8(0);
	}

	// Write the directory offset.
	uint64_t dir_offset = file->get_position();
	file->seek(dir_base_ofs);
	file->store_64(dir_offset);
	file->seek(dir_offset);

	// Write files count.
	file->store_32(uint32_t(files.size()));

	Ref<FileAccessEncrypted> fae;
	Ref<FileAccess> fhead = file;

	if (enc_dir) {
		fae.instantiate();
		ERR_FAIL_COND_V(fae.is_null(), ERR_CANT_CREATE);

		Error err = fae->open_and_parse(file, key, FileAccessEncrypted::MODE_WRITE_AES256, false);
		ERR_FAIL_COND_V(err != OK, ERR_CANT_CREATE);

		fhead = fae;
	}

	const int file_num = files.size();
	for (int i = 0; i < file_num; i++) {
		CharString utf8_string = files[i].path.utf8();
		int string_len = utf8_string.length();
		int pad = _get_pad(4, string_len);

		fhead->store_32(uint32_t(string_len + pad));
		fhead->store_buffer((const uint8_t *)utf8_string.get_data(), string_len);
		for (int j = 0; j < pad; j++) {
			fhead->store_8(0);
		}

		fhead->store_64(files[i].offset - files_base_ofs);
		fhead->store_64(files[i].size);
		fhead->store_buffer(files[i].md5.ptr(), 16);

		uint32_t flags = 0;
		if (files[i].encrypted) {
			flags |= PACK_FILE_ENCRYPTED;
		}
		if (files[i].removal) {
			flags |= PACK_FILE_REMOVAL;
		}
		fhead->store_32(flags);

		if (p_verbose) {
			print_line(vformat("[%d/%d - %d%%] PCKPacker flush: %s -> %s", i, file_num, int(float(i) / file_num * 100), files[i].source_path, files[i].path));
		}
	}

	if (fae.is_valid()) {
		fhead.unref();
		fae.unref();
	}

	file.unref();
	files.clear();
	return OK;
}

void PCKPacker::_bind_methods() {
	ClassDB::bind_method(D_METHOD("pck_start", "pck_path", "alignment", "key", "encrypt_directory"), &PCKPacker::pck_start, DEFVAL(32), DEFVAL(get_default_key()), DEFVAL(false));
	ClassDB::bind_method(D_METHOD("add_file", "target_path", "source_path", "encrypt"), &PCKPacker::add_file, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("add_file_removal", "target_path"), &PCKPacker::add_file_removal);
	ClassDB::bind_method(D_METHOD("flush", "verbose"), &PCKPacker::flush, DEFVAL(false));
}

PCKPacker::PCKPacker() {
}

PCKPacker::~PCKPacker() {
	if (file.is_valid()) {
		flush(false);
	}
}
