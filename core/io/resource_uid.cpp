#include "core/io/resource_uid.h"

#include "core/crypto/crypto_core.h"
#include "core/io/dir_access.h"
#include "core/io/file_access.h"
#include "core/io/project_paths.h"
#include "core/io/resource_loader.h"
#include "core/math/random_pcg.h"
#include "core/object/class_db.h"
#include "core/variant/variant.h"

// Digit values 0 to 24 are the letters a to y, 25 to 33 the digits 0 to 8.
static constexpr char uuid_characters[] = "abcdefghijklmnopqrstuvwxy012345678";
static constexpr uint32_t uuid_base = 34;

ResourceUID *ResourceUID::singleton = nullptr;
void (*ResourceUID::scan_for_uid_on_startup)() = nullptr;

String ResourceUID::get_cache_file() {
	return ProjectPaths::get_project_data_path().path_join("uid_cache.bin");
}

String ResourceUID::id_to_text(ID p_id) const {
	if (p_id < 0) {
		return "uid://<invalid>";
	}
	// 63 bits need at most 13 base-34 digits.
	char32_t digits[14];
	int count = 0;
	uint64_t v = uint64_t(p_id);
	do {
		digits[count++] = uuid_characters[v % uuid_base];
		v /= uuid_base;
	} while (v);

	String text = "uid://";
	for (int i = count - 1; i >= 0; i--) {
		text += digits[i];
	}
	return text;
}

ResourceUID::ID ResourceUID::text_to_id(const String &p_text) const {
	if (!p_text.begins_with("uid://") || p_text == "uid://<invalid>") {
		return INVALID_ID;
	}
	const int len = p_text.length();
	uint64_t uid = 0;
	for (int i = 6; i < len; i++) {
		const char32_t c = p_text[i];
		uint64_t value;
		if (c >= 'a' && c <= 'z') {
			value = c - 'a';
		} else if (c >= '0' && c <= '9') {
			value = c - '0' + 25;
		} else {
			return INVALID_ID;
		}
		uid = uid * uuid_base + value;
	}
	return ID(uid & 0x7FFFFFFFFFFFFFFFULL);
}

ResourceUID::ID ResourceUID::create_id() {
	if (!crypto) {
		CryptoCore::RandomGenerator *rng = memnew(CryptoCore::RandomGenerator);
		rng->init();
		crypto = rng;
	}
	CryptoCore::RandomGenerator *rng = static_cast<CryptoCore::RandomGenerator *>(crypto);
	while (true) {
		ID id = INVALID_ID;
		MutexLock lock(mutex);
		const Error err = rng->get_random_bytes((uint8_t *)&id, sizeof(id));
		ERR_FAIL_COND_V(err != OK, INVALID_ID);
		id &= 0x7FFFFFFFFFFFFFFFLL;
		if (!unique_ids.has(id)) {
			return id;
		}
	}
}

ResourceUID::ID ResourceUID::create_id_for_path(const String &p_path) {
	const String project_name = ProjectPaths::get_setting("application/config/name", String());
	const uint64_t seed = project_name.hash64() * p_path.to_lower().hash64() * FileAccess::get_md5(p_path).hash64();
	RandomPCG rng;
	rng.seed(seed);
	while (true) {
		const uint64_t r1 = rng.rand();
		const uint64_t r2 = rng.rand();
		const ID id = ID((r1 | (r2 << 32)) & 0x7FFFFFFFFFFFFFFFULL);
		MutexLock lock(mutex);
		if (!unique_ids.has(id)) {
			return id;
		}
	}
}

bool ResourceUID::has_id(ID p_id) const {
	MutexLock lock(mutex);
	return unique_ids.has(p_id);
}

void ResourceUID::add_id(ID p_id, const String &p_path) {
	MutexLock lock(mutex);
	ERR_FAIL_COND(unique_ids.has(p_id));
	Cache c;
	c.cs = p_path.utf8();
	unique_ids[p_id] = c;
	if (use_reverse_cache) {
		reverse_cache[c.cs] = p_id;
	}
	changed = true;
}

void ResourceUID::set_id(ID p_id, const String &p_path) {
	MutexLock lock(mutex);
	ERR_FAIL_COND(!unique_ids.has(p_id));
	const CharString cs = p_path.utf8();
	Cache &c = unique_ids[p_id];
	if (!(c.cs == cs)) {
		c.cs = cs;
		c.saved_to_cache = false;
		if (use_reverse_cache) {
			reverse_cache[cs] = p_id;
		}
		changed = true;
	}
}

String ResourceUID::get_id_path(ID p_id) const {
	ERR_FAIL_COND_V_MSG(p_id == INVALID_ID, String(), "Invalid UID.");
	MutexLock lock(mutex);
	HashMap<ID, Cache>::ConstIterator E = unique_ids.find(p_id);
	if (!E && scan_for_uid_on_startup) {
		scan_for_uid_on_startup();
		E = unique_ids.find(p_id);
	}
	ERR_FAIL_COND_V_MSG(!E, String(), vformat("Unrecognized UID: \"%s\".", id_to_text(p_id)));
	return String::utf8(E->value.cs.get_data());
}

ResourceUID::ID ResourceUID::get_path_id(const String &p_path) const {
	MutexLock lock(mutex);
	HashMap<CharString, ID>::ConstIterator E = reverse_cache.find(p_path.utf8());
	return E ? E->value : INVALID_ID;
}

void ResourceUID::remove_id(ID p_id) {
	MutexLock lock(mutex);
	ERR_FAIL_COND(!unique_ids.has(p_id));
	if (use_reverse_cache) {
		reverse_cache.erase(unique_ids[p_id].cs);
	}
	unique_ids.erase(p_id);
}

void ResourceUID::_write_record(Ref<FileAccess> &p_file, ID p_id, const CharString &p_path) {
	p_file->store_64(uint64_t(p_id));
	p_file->store_32(uint32_t(p_path.length()));
	p_file->store_buffer((const uint8_t *)p_path.get_data(), p_path.length());
}

Error ResourceUID::save_to_cache() {
	const String cache_file = get_cache_file();
	if (!FileAccess::exists(cache_file)) {
		Ref<DirAccess> d = DirAccess::create(DirAccess::ACCESS_RESOURCES);
		d->make_dir_recursive(cache_file.get_base_dir());
	}
	Ref<FileAccess> f = FileAccess::open(cache_file, FileAccess::WRITE);
	if (f.is_null()) {
		return ERR_CANT_OPEN;
	}

	MutexLock lock(mutex);
	f->store_32(unique_ids.size());
	cache_entries = 0;
	for (KeyValue<ID, Cache> &E : unique_ids) {
		_write_record(f, E.key, E.value.cs);
		E.value.saved_to_cache = true;
		cache_entries++;
	}
	changed = false;
	return OK;
}

Error ResourceUID::update_cache() {
	if (!changed) {
		return OK;
	}
	if (cache_entries == 0) {
		return save_to_cache();
	}

	MutexLock lock(mutex);
	Ref<FileAccess> f;
	for (KeyValue<ID, Cache> &E : unique_ids) {
		if (E.value.saved_to_cache) {
			continue;
		}
		if (f.is_null()) {
			f = FileAccess::open(get_cache_file(), FileAccess::READ_WRITE);
			if (f.is_null()) {
				return ERR_CANT_OPEN;
			}
			f->seek_end();
		}
		_write_record(f, E.key, E.value.cs);
		E.value.saved_to_cache = true;
		cache_entries++;
	}
	if (f.is_valid()) {
		f->seek(0);
		f->store_32(cache_entries);
	}
	changed = false;
	return OK;
}

namespace {

// The id and path length of the next record of a cache file, and how many of
// the path bytes the file still holds. Callers check that count before they
// allocate, so a damaged file can neither exhaust memory nor spin through a
// huge count of empty records. A record cut inside its 12-byte head reads as
// short by the missing head bytes.
void read_record_head(Ref<FileAccess> &p_file, int64_t &r_id, uint32_t &r_len, uint64_t &r_readable) {
	const uint64_t left = p_file->get_length() - MIN(p_file->get_position(), p_file->get_length());
	if (left < 12) {
		p_file->seek_end();
		r_id = 0;
		r_len = 12;
		r_readable = left;
		return;
	}
	r_id = int64_t(p_file->get_64());
	r_len = p_file->get_32();
	r_readable = MIN(uint64_t(r_len), left - 12);
}

} // namespace

Error ResourceUID::load_from_cache(bool p_reset) {
	Ref<FileAccess> f = FileAccess::open(get_cache_file(), FileAccess::READ);
	if (f.is_null()) {
		return ERR_CANT_OPEN;
	}

	MutexLock lock(mutex);
	if (p_reset) {
		if (use_reverse_cache) {
			reverse_cache.clear();
		}
		unique_ids.clear();
	}

	const uint32_t entry_count = f->get_32();
	for (uint32_t i = 0; i < entry_count; i++) {
		int64_t id;
		uint32_t len;
		uint64_t rl;
		read_record_head(f, id, len, rl);
		ERR_FAIL_COND_V(rl != len, ERR_FILE_CORRUPT);
		Cache c;
		c.cs.resize_uninitialized(int64_t(len) + 1);
		ERR_FAIL_COND_V(c.cs.size() != len + 1, ERR_FILE_CORRUPT);
		c.cs.ptrw()[len] = 0;
		rl = f->get_buffer((uint8_t *)c.cs.ptrw(), len);
		ERR_FAIL_COND_V(rl != len, ERR_FILE_CORRUPT);
		c.saved_to_cache = true;
		unique_ids[id] = c;
		if (use_reverse_cache) {
			reverse_cache[c.cs] = id;
		}
	}
	cache_entries = entry_count;
	changed = false;
	return OK;
}

String ResourceUID::get_path_from_cache(Ref<FileAccess> &p_cache_file, const String &p_uid_string) {
	ERR_FAIL_COND_V(p_cache_file.is_null() || !singleton, String());
	const ID id = singleton->text_to_id(p_uid_string);
	if (id == INVALID_ID) {
		return String();
	}
	const uint32_t entry_count = p_cache_file->get_32();
	for (uint32_t i = 0; i < entry_count; i++) {
		int64_t rid;
		uint32_t len;
		uint64_t rl;
		read_record_head(p_cache_file, rid, len, rl);
		ERR_FAIL_COND_V(rl != len, String());
		CharString cs;
		cs.resize_uninitialized(int64_t(len) + 1);
		ERR_FAIL_COND_V(cs.size() != len + 1, String());
		cs.ptrw()[len] = 0;
		rl = p_cache_file->get_buffer((uint8_t *)cs.ptrw(), len);
		ERR_FAIL_COND_V(rl != len, String());
		if (rid == id) {
			return String::utf8(cs.get_data());
		}
	}
	return String();
}

void ResourceUID::clear() {
	MutexLock lock(mutex);
	cache_entries = 0;
	if (use_reverse_cache) {
		reverse_cache.clear();
	}
	unique_ids.clear();
	changed = false;
}

String ResourceUID::uid_to_path(const String &p_uid) {
	ERR_FAIL_NULL_V(singleton, String());
	return singleton->get_id_path(singleton->text_to_id(p_uid));
}

String ResourceUID::path_to_uid(const String &p_path) {
	const ID id = ResourceLoader::get_resource_uid(p_path);
	if (id == INVALID_ID || !singleton) {
		return p_path;
	}
	return singleton->id_to_text(id);
}

String ResourceUID::ensure_path(const String &p_uid_or_path) {
	if (p_uid_or_path.begins_with("uid://")) {
		return uid_to_path(p_uid_or_path);
	}
	return p_uid_or_path;
}

void ResourceUID::_bind_methods() {
	ClassDB::bind_method(D_METHOD("id_to_text", "id"), &ResourceUID::id_to_text);
	ClassDB::bind_method(D_METHOD("text_to_id", "text_id"), &ResourceUID::text_to_id);
	ClassDB::bind_method(D_METHOD("create_id"), &ResourceUID::create_id);
	ClassDB::bind_method(D_METHOD("create_id_for_path", "path"), &ResourceUID::create_id_for_path);
	ClassDB::bind_method(D_METHOD("has_id", "id"), &ResourceUID::has_id);
	ClassDB::bind_method(D_METHOD("add_id", "id", "path"), &ResourceUID::add_id);
	ClassDB::bind_method(D_METHOD("set_id", "id", "path"), &ResourceUID::set_id);
	ClassDB::bind_method(D_METHOD("get_id_path", "id"), &ResourceUID::get_id_path);
	ClassDB::bind_method(D_METHOD("remove_id", "id"), &ResourceUID::remove_id);

	ClassDB::bind_static_method("ResourceUID", D_METHOD("uid_to_path", "uid"), &ResourceUID::uid_to_path);
	ClassDB::bind_static_method("ResourceUID", D_METHOD("path_to_uid", "path"), &ResourceUID::path_to_uid);
	ClassDB::bind_static_method("ResourceUID", D_METHOD("ensure_path", "path_or_uid"), &ResourceUID::ensure_path);

	BIND_CONSTANT(INVALID_ID)
}

ResourceUID::ResourceUID() {
	ERR_FAIL_COND(singleton != nullptr);
	singleton = this;
}

ResourceUID::~ResourceUID() {
	if (crypto) {
		memdelete(static_cast<CryptoCore::RandomGenerator *>(crypto));
	}
	if (singleton == this) {
		singleton = nullptr;
	}
}
