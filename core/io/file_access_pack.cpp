#include "core/io/file_access_pack.h"

#include "core/crypto/crypto_core.h"
#include "core/error/error_macros.h"
#include "core/io/file_access_encrypted.h"
#include "core/io/file_access_patched.h"
#include "core/os/os.h"
#include "core/string/char_utils.h"
#include "core/string/print_string.h"
#include "core/version.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

static_assert(VOREL_VERSION_MAJOR < PACK_MAX_READ_ENGINE_MAJOR || (VOREL_VERSION_MAJOR == PACK_MAX_READ_ENGINE_MAJOR && VOREL_VERSION_MINOR <= PACK_MAX_READ_ENGINE_MINOR),
		"The pack reader must accept the packs this engine version writes.");

/* Script encryption key */

uint8_t script_encryption_key[32] = {};

static bool _parse_key_hex(const char *p_text, uint8_t r_key[32]) {
	if (!p_text || strlen(p_text) != 64) {
		return false;
	}
	uint8_t key[32];
	for (int i = 0; i < 32; i++) {
		const int hi = hex_digit_value((unsigned char)p_text[i * 2]);
		const int lo = hex_digit_value((unsigned char)p_text[i * 2 + 1]);
		if (hi < 0 || lo < 0) {
			return false;
		}
		key[i] = uint8_t(hi << 4 | lo);
	}
	memcpy(r_key, key, 32);
	return true;
}

void script_encryption_key_initialize() {
	static std::once_flag once;
	std::call_once(once, []() {
#ifdef VOREL_SCRIPT_ENCRYPTION_KEY_HEX
		if (!_parse_key_hex(VOREL_SCRIPT_ENCRYPTION_KEY_HEX, script_encryption_key)) {
			ERR_PRINT("The built-in script encryption key is not 64 hexadecimal digits; using a key of zeros.");
		}
#endif
		const char *env = getenv("VOREL_SCRIPT_ENCRYPTION_KEY");
		if (env && env[0]) {
			// The value itself is never printed.
			if (!_parse_key_hex(env, script_encryption_key)) {
				ERR_PRINT("VOREL_SCRIPT_ENCRYPTION_KEY is not 64 hexadecimal digits; it is ignored.");
			}
		}
	});
}

static Vector<uint8_t> _script_key() {
	script_encryption_key_initialize();
	Vector<uint8_t> key;
	key.resize(32);
	memcpy(key.ptrw(), script_encryption_key, 32);
	return key;
}

/* PackedData */

PackedData *PackedData::singleton = nullptr;

PackedData::PathMD5::PathMD5(const uint8_t *p_buf) {
	memcpy(&a, p_buf, 8);
	memcpy(&b, p_buf + 8, 8);
}

PackedData::PathMD5 PackedData::_path_key(const String &p_path, String *r_relative) {
	const String simplified = p_path.simplify_path().trim_prefix("res://");
	if (r_relative) {
		*r_relative = simplified;
	}
	const CharString cs = simplified.utf8();
	uint8_t digest[16];
	CryptoCore::md5((const uint8_t *)cs.get_data(), cs.length(), digest);
	return PathMD5(digest);
}

bool PackedData::is_safe_entry_path(const String &p_path) {
	String path = p_path.replace("\\", "/");
	if (path.begins_with("res://")) {
		path = path.substr(6);
	}
	if (path.is_empty() || path.begins_with("/") || path.contains(":")) {
		return false;
	}
	// ".." that resolves inside the path is harmless; one that climbs is not.
	const Vector<String> parts = path.simplify_path().split("/");
	for (const String &part : parts) {
		if (part == "..") {
			return false;
		}
	}
	return true;
}

void PackedData::add_path(const String &p_pkg_path, const String &p_path, uint64_t p_ofs, uint64_t p_size, const uint8_t *p_md5, PackSource *p_src, bool p_replace_files, bool p_encrypted, bool p_bundle, bool p_delta) {
	String simplified_path;
	const PathMD5 pmd5 = _path_key(p_path, &simplified_path);

	const bool exists = files.has(pmd5);

	PackedFile pf;
	pf.encrypted = p_encrypted;
	pf.bundle = p_bundle;
	pf.delta = p_delta;
	pf.pack = p_pkg_path;
	pf.offset = p_ofs;
	pf.size = p_size;
	if (p_md5) {
		memcpy(pf.md5, p_md5, 16);
	}
	pf.src = p_src;

	if (p_delta) {
		delta_patches[pmd5].push_back(pf);
	} else if (!exists || p_replace_files) {
		files[pmd5] = pf;
		delta_patches[pmd5].clear();
	}

	if (!exists) {
		// Record the directories and the name in the tree.
		PackedDir *cd = root;
		if (simplified_path.contains_char('/')) {
			const Vector<String> ds = simplified_path.get_base_dir().split("/");
			for (const String &d : ds) {
				if (!cd->subdirs.has(d)) {
					PackedDir *pd = memnew(PackedDir);
					pd->name = d;
					pd->parent = cd;
					cd->subdirs[pd->name] = pd;
					cd = pd;
				} else {
					cd = cd->subdirs[d];
				}
			}
		}
		const String filename = simplified_path.get_file();
		if (!filename.is_empty()) {
			cd->files.insert(filename);
		}
	}
}

void PackedData::remove_path(const String &p_path) {
	String simplified_path;
	const PathMD5 pmd5 = _path_key(p_path, &simplified_path);
	if (!files.has(pmd5)) {
		return;
	}

	PackedDir *cd = root;
	if (simplified_path.contains_char('/')) {
		const Vector<String> ds = simplified_path.get_base_dir().split("/");
		for (const String &d : ds) {
			if (!cd->subdirs.has(d)) {
				return;
			}
			cd = cd->subdirs[d];
		}
	}
	cd->files.erase(simplified_path.get_file());
	files.erase(pmd5);
}

uint8_t *PackedData::get_file_hash(const String &p_path) {
	HashMap<PathMD5, PackedFile>::Iterator E = files.find(_path_key(p_path));
	if (!E) {
		return nullptr;
	}
	return E->value.md5;
}

Vector<PackedData::PackedFile> PackedData::get_delta_patches(const String &p_path) const {
	HashMap<PathMD5, Vector<PackedFile>>::ConstIterator E = delta_patches.find(_path_key(p_path));
	if (!E) {
		return Vector<PackedFile>();
	}
	return E->value;
}

bool PackedData::has_delta_patches(const String &p_path) const {
	HashMap<PathMD5, Vector<PackedFile>>::ConstIterator E = delta_patches.find(_path_key(p_path));
	return E && !E->value.is_empty();
}

void PackedData::_get_file_paths(PackedDir *p_dir, const String &p_parent_dir, HashSet<String> &r_paths) const {
	for (const String &E : p_dir->files) {
		r_paths.insert(p_parent_dir.path_join(E));
	}
	for (const KeyValue<String, PackedDir *> &E : p_dir->subdirs) {
		_get_file_paths(E.value, p_parent_dir.path_join(E.key), r_paths);
	}
}

HashSet<String> PackedData::get_file_paths() const {
	HashSet<String> file_paths;
	_get_file_paths(root, root->name, file_paths);
	return file_paths;
}

void PackedData::add_pack_source(PackSource *p_source) {
	if (p_source != nullptr) {
		sources.push_back(p_source);
	}
}

Error PackedData::add_pack(const String &p_path, bool p_replace_files, uint64_t p_offset) {
	for (int i = 0; i < sources.size(); i++) {
		if (sources[i]->try_open_pack(p_path, p_replace_files, p_offset)) {
			return OK;
		}
	}
	return ERR_FILE_UNRECOGNIZED;
}

void PackedData::clear() {
	files.clear();
	delta_patches.clear();
	_free_packed_dirs(root);
	root = memnew(PackedDir);
}

Ref<FileAccess> PackedData::try_open_path(const String &p_path) {
	HashMap<PathMD5, PackedFile>::Iterator E = files.find(_path_key(p_path));
	if (!E) {
		return Ref<FileAccess>();
	}
	return E->value.src->get_file(p_path, &E->value);
}

bool PackedData::has_path(const String &p_path) {
	return files.has(_path_key(p_path));
}

uint64_t PackedData::get_size(const String &p_path) {
	HashMap<PathMD5, PackedFile>::Iterator E = files.find(_path_key(p_path));
	if (!E || E->value.offset == 0) {
		return -1;
	}
	return E->value.size;
}

Ref<DirAccess> PackedData::try_open_directory(const String &p_path) {
	Ref<DirAccess> da = memnew(DirAccessPack());
	if (da->change_dir(p_path) != OK) {
		da = Ref<DirAccess>();
	}
	return da;
}

bool PackedData::has_directory(const String &p_path) {
	Ref<DirAccess> da = try_open_directory(p_path);
	return da.is_valid();
}

void PackedData::_free_packed_dirs(PackedDir *p_dir) {
	for (const KeyValue<String, PackedDir *> &E : p_dir->subdirs) {
		_free_packed_dirs(E.value);
	}
	memdelete(p_dir);
}

PackedData::PackedData() {
	singleton = this;
	root = memnew(PackedDir);
	add_pack_source(memnew(PackedSourcePCK));
}

PackedData::~PackedData() {
	if (singleton == this) {
		singleton = nullptr;
	}
	for (int i = 0; i < sources.size(); i++) {
		memdelete(sources[i]);
	}
	_free_packed_dirs(root);
}

/* PackedSourcePCK */

bool PackedSourcePCK::try_open_pack(const String &p_path, bool p_replace_files, uint64_t p_offset) {
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ);
	if (f.is_null()) {
		return false;
	}

	bool pck_header_found = false;

	// Search for the header at the start offset: standalone PCK file.
	f->seek(p_offset);
	uint32_t magic = f->get_32();
	if (magic == PACK_HEADER_MAGIC) {
		pck_header_found = true;
	}

	// Search for the header in the executable "pck" section: self-contained executable.
	if (!pck_header_found) {
		// Loading with an offset is not supported for self-contained executable files.
		ERR_FAIL_COND_V_MSG(p_offset != 0, false, "Loading self-contained executable with offset not supported.");

		const int64_t pck_off = OS::get_singleton() ? (int64_t)OS::get_singleton()->get_embedded_pck_offset() : 0;
		if (pck_off != 0) {
			// Search for the header, in case the PCK data is not aligned.
			for (int64_t i = 0; i < 8; i++) {
				f->seek(pck_off + i);
				magic = f->get_32();
				if (magic == PACK_HEADER_MAGIC) {
					print_verbose("PCK header found in executable pck section, loading from offset 0x" + String::num_int64(f->get_position() - 4, 16));
					pck_header_found = true;
					break;
				}
			}
		}
	}

	// Search for the header at the end of the file: a pack appended to an executable.
	if (!pck_header_found) {
		ERR_FAIL_COND_V_MSG(p_offset != 0, false, "Loading self-contained executable with offset not supported.");

		const uint64_t length = f->get_length();
		if (length < 12) {
			return false;
		}
		f->seek_end();
		f->seek(f->get_position() - 4);
		magic = f->get_32();

		if (magic == PACK_HEADER_MAGIC) {
			f->seek(f->get_position() - 12);
			const uint64_t ds = f->get_64();
			const uint64_t here = f->get_position();
			if (ds + 8 <= here && ds + 8 >= ds) {
				f->seek(here - ds - 8);
				magic = f->get_32();
				if (magic == PACK_HEADER_MAGIC) {
					print_verbose("PCK header found at the end of executable, loading from offset 0x" + String::num_int64(f->get_position() - 4, 16));
					pck_header_found = true;
				}
			}
		}
	}

	if (!pck_header_found) {
		return false;
	}

	const int64_t pck_start_pos = f->get_position() - 4;
	const uint64_t pack_length = f->get_length();

	const uint32_t version = f->get_32();
	const uint32_t ver_major = f->get_32();
	const uint32_t ver_minor = f->get_32();
	const uint32_t ver_patch = f->get_32();

	ERR_FAIL_COND_V_MSG(version != PACK_FORMAT_VERSION_V3 && version != PACK_FORMAT_VERSION_V2, false, vformat("Pack version unsupported: %d.", (int64_t)version));
	ERR_FAIL_COND_V_MSG(ver_major > PACK_MAX_READ_ENGINE_MAJOR || (ver_major == PACK_MAX_READ_ENGINE_MAJOR && ver_minor > PACK_MAX_READ_ENGINE_MINOR), false, vformat("Pack created with a newer version of the engine: %d.%d.%d.", (int64_t)ver_major, (int64_t)ver_minor, (int64_t)ver_patch));

	const uint32_t pack_flags = f->get_32();
	uint64_t file_base = f->get_64();

	const bool enc_directory = (pack_flags & PACK_DIR_ENCRYPTED);
	const bool rel_filebase = (pack_flags & PACK_REL_FILEBASE);
	const bool sparse_bundle = (pack_flags & PACK_SPARSE_BUNDLE);

	if (version == PACK_FORMAT_VERSION_V3 || (version == PACK_FORMAT_VERSION_V2 && rel_filebase)) {
		file_base += pck_start_pos;
	}

	if (version == PACK_FORMAT_VERSION_V3) {
		const uint64_t dir_offset = f->get_64() + pck_start_pos;
		f->seek(dir_offset);
	} else if (version == PACK_FORMAT_VERSION_V2) {
		for (int i = 0; i < 16; i++) {
			f->get_32(); // Reserved.
		}
	}

	const uint32_t file_count = f->get_32();

	if (enc_directory) {
		Ref<FileAccessEncrypted> fae;
		fae.instantiate();
		ERR_FAIL_COND_V_MSG(fae.is_null(), false, "Can't open encrypted pack directory.");

		const Error err = fae->open_and_parse(f, _script_key(), FileAccessEncrypted::MODE_READ, false);
		ERR_FAIL_COND_V_MSG(err, false, "Can't open encrypted pack directory.");
		f = fae;
	}

	// Every entry takes at least 40 bytes, so a count the directory cannot
	// hold ends at the end of the data instead of looping on zeros.
	const uint64_t dir_left = f->get_length() > f->get_position() ? f->get_length() - f->get_position() : 0;
	for (uint64_t i = 0; i < file_count; i++) {
		if (f->eof_reached() || (i + 1) * 40 > dir_left) {
			ERR_PRINT(vformat("Pack directory of '%s' ends after %d of %d entries.", p_path, (int64_t)i, (int64_t)file_count));
			break;
		}
		const uint32_t sl = f->get_32();
		const uint64_t left = f->get_length() > f->get_position() ? f->get_length() - f->get_position() : 0;
		if (sl > left) {
			ERR_PRINT(vformat("Pack directory of '%s' has a damaged entry path length (%d bytes).", p_path, (int64_t)sl));
			break;
		}
		Vector<char> cs;
		cs.resize(sl + 1);
		uint64_t got = sl ? f->get_buffer((uint8_t *)cs.ptrw(), sl) : 0;
		got = (got == UINT64_MAX) ? 0 : MIN(got, (uint64_t)sl);
		cs.write[got] = 0;

		const String path = String::utf8(cs.ptr(), (int)got);

		const uint64_t ofs = f->get_64();
		const uint64_t size = f->get_64();
		uint8_t md5[16];
		memset(md5, 0, 16);
		f->get_buffer(md5, 16);
		const uint32_t flags = f->get_32();

		if (!PackedData::is_safe_entry_path(path)) {
			ERR_PRINT(vformat("Pack '%s' holds an entry outside the resource root; it is skipped: '%s'.", p_path, path));
			continue;
		}

		if (flags & PACK_FILE_REMOVAL) { // The file was removed.
			PackedData::get_singleton()->remove_path(path);
		} else if (!sparse_bundle && (file_base > pack_length || ofs > pack_length - file_base || size > pack_length - file_base - ofs)) {
			// Entry data lies inside the pack; sparse bundles keep it in files of their own.
			ERR_PRINT(vformat("Pack '%s' holds an entry that ends beyond the pack; it is skipped: '%s'.", p_path, path));
		} else {
			PackedData::get_singleton()->add_path(p_path, path, file_base + ofs, size, md5, this, p_replace_files, (flags & PACK_FILE_ENCRYPTED), sparse_bundle, (flags & PACK_FILE_DELTA));
		}
	}

	return true;
}

Ref<FileAccess> PackedSourcePCK::get_file(const String &p_path, PackedData::PackedFile *p_file) {
	Ref<FileAccess> file(memnew(FileAccessPack(p_path, *p_file)));

	if (PackedData::get_singleton()->has_delta_patches(p_path)) {
		Ref<FileAccessPatched> file_patched;
		file_patched.instantiate();
		const Error err = file_patched->open_custom(file);
		ERR_FAIL_COND_V(err != OK, Ref<FileAccess>());
		return file_patched;
	}
	return file;
}

/* PackedSourceDirectory */

bool PackedSourceDirectory::try_open_pack(const String &p_path, bool p_replace_files, uint64_t p_offset) {
	// Load with offset feature only supported for PCK files.
	ERR_FAIL_COND_V_MSG(p_offset != 0, false, "Invalid PCK data. Note that loading files with a non-zero offset isn't supported with directories.");

	if (p_path != "res://") {
		return false;
	}
	add_directory(p_path, p_replace_files, 0);
	return true;
}

Ref<FileAccess> PackedSourceDirectory::get_file(const String &p_path, PackedData::PackedFile *p_file) {
	Ref<FileAccess> ret = FileAccess::create_for_path(p_path);
	if (ret.is_valid()) {
		ret->reopen(p_path, FileAccess::READ);
	}
	return ret;
}

void PackedSourceDirectory::add_directory(const String &p_path, bool p_replace_files, int p_depth) {
	// A tree deeper than this is a link cycle.
	if (p_depth > 256) {
		ERR_PRINT(vformat("Directory tree too deep at '%s'; a link cycle is likely.", p_path));
		return;
	}
	Ref<DirAccess> da = DirAccess::open(p_path);
	if (da.is_null()) {
		return;
	}
	da->set_include_hidden(true);

	const uint8_t md5[16] = {};
	for (const String &file_name : da->get_files()) {
		const String file_path = p_path.path_join(file_name);
		PackedData::get_singleton()->add_path(p_path, file_path, 0, 0, md5, this, p_replace_files, false, false, false);
	}

	for (const String &sub_dir_name : da->get_directories()) {
		const String sub_dir_path = p_path.path_join(sub_dir_name);
		if (da->is_link(sub_dir_path)) {
			continue; // Links to directories could lead back up the tree.
		}
		add_directory(sub_dir_path, p_replace_files, p_depth + 1);
	}
}

/* FileAccessPack */

Error FileAccessPack::open_internal(const String &p_path, int p_mode_flags) {
	ERR_PRINT("Can't open pack-referenced file.");
	return ERR_UNAVAILABLE;
}

bool FileAccessPack::is_open() const {
	return f.is_valid() && f->is_open();
}

void FileAccessPack::seek(uint64_t p_position) {
	ERR_FAIL_COND_MSG(f.is_null(), "File must be opened before use.");
	eof = p_position > pf.size;
	f->seek(off + p_position);
	pos = p_position;
}

void FileAccessPack::seek_end(int64_t p_position) {
	seek(pf.size + p_position);
}

uint64_t FileAccessPack::get_position() const {
	return pos;
}

uint64_t FileAccessPack::get_length() const {
	return pf.size;
}

bool FileAccessPack::eof_reached() const {
	return eof;
}

uint64_t FileAccessPack::get_buffer(uint8_t *p_dst, uint64_t p_length) const {
	ERR_FAIL_COND_V_MSG(f.is_null(), -1, "File must be opened before use.");
	ERR_FAIL_COND_V(!p_dst && p_length > 0, -1);

	if (eof) {
		return 0;
	}

	int64_t to_read = p_length;
	if (to_read + pos > pf.size) {
		eof = true;
		to_read = (int64_t)pf.size - (int64_t)pos;
	}

	if (to_read <= 0) {
		return 0;
	}

	// Only what the underlying file delivered counts: a pack cut short never
	// hands out bytes that were not read.
	const uint64_t got = f->get_buffer(p_dst, to_read);
	if (got == UINT64_MAX) {
		return -1;
	}
	pos += got;
	if (got < (uint64_t)to_read) {
		eof = true;
	}
	return got;
}

void FileAccessPack::set_big_endian(bool p_big_endian) {
	ERR_FAIL_COND_MSG(f.is_null(), "File must be opened before use.");
	FileAccess::set_big_endian(p_big_endian);
	f->set_big_endian(p_big_endian);
}

Error FileAccessPack::get_error() const {
	if (eof) {
		return ERR_FILE_EOF;
	}
	return OK;
}

void FileAccessPack::flush() {
	ERR_FAIL();
}

bool FileAccessPack::store_buffer(const uint8_t *p_src, uint64_t p_length) {
	ERR_FAIL_V(false);
}

void FileAccessPack::close() {
	f = Ref<FileAccess>();
}

FileAccessPack::FileAccessPack(const String &p_path, const PackedData::PackedFile &p_file) {
	pf = p_file;
	path = p_path;
	if (pf.bundle) {
		const String simplified_path = p_path.simplify_path();
		f = FileAccess::open(simplified_path, FileAccess::READ | FileAccess::SKIP_PACK);
		off = 0; // For sparse pack, offset is always zero.
		ERR_FAIL_COND_MSG(f.is_null(), vformat("Can't open pack-referenced file \"%s\" from sparse pack \"%s\".", simplified_path, pf.pack));
	} else {
		f = FileAccess::open(pf.pack, FileAccess::READ);
		ERR_FAIL_COND_MSG(f.is_null(), vformat("Can't open pack-referenced file \"%s\" from pack \"%s\".", p_path, pf.pack));
		f->seek(pf.offset);
		off = pf.offset;
	}

	if (pf.encrypted) {
		Ref<FileAccessEncrypted> fae;
		fae.instantiate();
		if (fae.is_null()) {
			f.unref();
			ERR_FAIL_MSG(vformat("Can't open encrypted pack-referenced file \"%s\" from pack \"%s\".", p_path, pf.pack));
		}

		const Error err = fae->open_and_parse(f, _script_key(), FileAccessEncrypted::MODE_READ, false);
		if (err) {
			f.unref();
			ERR_FAIL_MSG(vformat("Can't open encrypted pack-referenced file \"%s\" from pack \"%s\".", p_path, pf.pack));
		}
		f = fae;
		off = 0;
	}
	pos = 0;
	eof = false;
}

/* DirAccessPack */

Error DirAccessPack::list_dir_begin() {
	list_dirs.clear();
	list_files.clear();

	for (const KeyValue<String, PackedData::PackedDir *> &E : current->subdirs) {
		list_dirs.push_back(E.key);
	}
	for (const String &E : current->files) {
		list_files.push_back(E);
	}
	return OK;
}

String DirAccessPack::get_next() {
	if (list_dirs.size()) {
		cdir = true;
		const String d = list_dirs.front()->get();
		list_dirs.pop_front();
		return d;
	} else if (list_files.size()) {
		cdir = false;
		const String f = list_files.front()->get();
		list_files.pop_front();
		return f;
	}
	return String();
}

bool DirAccessPack::current_is_dir() const {
	return cdir;
}

bool DirAccessPack::current_is_hidden() const {
	return false;
}

void DirAccessPack::list_dir_end() {
	list_dirs.clear();
	list_files.clear();
}

PackedData::PackedDir *DirAccessPack::_find_dir(const String &p_dir) {
	if (p_dir == "..") {
		return current->parent;
	}

	String nd = p_dir.replace("\\", "/");

	bool absolute = false;
	if (nd.begins_with("res://")) {
		nd = nd.substr(6);
		absolute = true;
	}

	nd = nd.simplify_path();

	if (nd.is_empty()) {
		nd = ".";
	}

	if (nd.begins_with("/")) {
		nd = nd.substr(1);
		absolute = true;
	}

	const Vector<String> paths = nd.split("/");

	PackedData::PackedDir *pd = absolute ? PackedData::get_singleton()->root : current;

	for (int i = 0; i < paths.size(); i++) {
		const String p = paths[i];
		if (p == ".") {
			continue;
		} else if (p == "..") {
			if (pd->parent) {
				pd = pd->parent;
			}
		} else if (pd->subdirs.has(p)) {
			pd = pd->subdirs[p];
		} else {
			return nullptr;
		}
	}
	return pd;
}

Error DirAccessPack::change_dir(String p_dir) {
	PackedData::PackedDir *pd = _find_dir(p_dir);
	if (pd) {
		current = pd;
		return OK;
	}
	return ERR_INVALID_PARAMETER;
}

String DirAccessPack::get_current_dir(bool p_include_drive) const {
	PackedData::PackedDir *pd = current;
	String p = current->name;

	while (pd->parent) {
		pd = pd->parent;
		p = pd->name.path_join(p);
	}
	return "res://" + p;
}

bool DirAccessPack::file_exists(String p_file) {
	PackedData::PackedDir *pd = _find_dir(p_file.get_base_dir());
	if (!pd) {
		return false;
	}
	return pd->files.has(p_file.get_file());
}

bool DirAccessPack::dir_exists(String p_dir) {
	return _find_dir(p_dir) != nullptr;
}

DirAccessPack::DirAccessPack() {
	current = PackedData::get_singleton()->root;
}
