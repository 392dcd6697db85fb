#include "core/string/optimized_translation.h"

#include "core/error/error_macros.h"
#include "core/string/smaz.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/pair.h"

#include <cstring>

namespace {

// The first prime of the table that is strictly greater than p_value, or 0.
uint32_t larger_prime(uint32_t p_value) {
	static const uint32_t primes[] = {
		5, 13, 23, 47, 97, 193, 389, 769, 1543, 3079, 6151, 12289, 24593, 49157, 98317, 196613,
		393241, 786433, 1572869, 3145739, 6291469, 12582917, 25165843, 50331653, 100663319,
		201326611, 402653189, 805306457, 1610612741, 0
	};
	int idx = 0;
	while (true) {
		ERR_FAIL_COND_V(primes[idx] == 0, 0);
		if (primes[idx] > p_value) {
			return primes[idx];
		}
		idx++;
	}
}

// The longest text a compressed item can expand to, per stored byte.
const int64_t MAX_EXPANSION = 7;

// A seed search that runs this long means the bucket cannot be separated.
const uint32_t MAX_BUCKET_SEED = 1 << 20;

struct CompressedString {
	int orig_len = 0;
	Vector<uint8_t> compressed;
	int offset = 0;
};

} // namespace

bool OptimizedTranslation::_check_tables_valid() const {
	const int64_t htsize = hash_table.size();
	if (htsize == 0) {
		return true; // Nothing to look up.
	}
	const int64_t btsize = bucket_table.size();
	const int64_t ssize = strings.size();
	const int32_t *htr = hash_table.ptr();
	const int32_t *btr = bucket_table.ptr();

	for (int64_t i = 0; i < htsize; i++) {
		const int64_t p = htr[i];
		if (p == -1) {
			continue;
		}
		if (p < 0 || p + 2 > btsize) {
			return false;
		}
		const int64_t count = btr[p];
		if (count < 0 || p + 2 + count * 4 > btsize) {
			return false;
		}
		for (int64_t j = 0; j < count; j++) {
			const int64_t entry = p + 2 + j * 4;
			const int64_t offset = btr[entry + 1];
			const int64_t comp_size = btr[entry + 2];
			const int64_t uncomp_size = btr[entry + 3];
			if (offset < 0 || comp_size < 1 || uncomp_size < 1 || offset + comp_size > ssize) {
				return false;
			}
			if (comp_size != uncomp_size && uncomp_size > comp_size * MAX_EXPANSION) {
				return false;
			}
		}
	}
	return true;
}

void OptimizedTranslation::_update_tables_valid() {
	tables_valid = _check_tables_valid();
	invalid_reported.store(false);
}

String OptimizedTranslation::_decode_entry(int p_entry) const {
	const int32_t *btr = bucket_table.ptr();
	const uint32_t offset = uint32_t(btr[p_entry + 1]);
	const int comp_size = btr[p_entry + 2];
	const int uncomp_size = btr[p_entry + 3];
	const char *src = reinterpret_cast<const char *>(strings.ptr()) + offset;

	if (comp_size == uncomp_size) {
		// Stored as is; the text ends at its terminating zero.
		int len = 0;
		while (len < uncomp_size && src[len] != 0) {
			len++;
		}
		return String::utf8(src, len);
	}

	Vector<char> uncomp;
	uncomp.resize(uncomp_size + 1);
	char *dst = uncomp.ptrw();
	memset(dst, 0, uncomp_size + 1);
	smaz_decompress(src, comp_size, dst, uncomp_size);
	int len = 0;
	while (len < uncomp_size && dst[len] != 0) {
		len++;
	}
	return String::utf8(dst, len);
}

void OptimizedTranslation::generate(const Ref<Translation> &p_from) {
	// Builds the tables from the first form of every message without a context.
	ERR_FAIL_COND(p_from.is_null());

	List<StringName> keys;
	{
		List<StringName> raw_keys;
		p_from->get_message_list(&raw_keys);

		// Contexts cannot be stored.
		HashSet<StringName> seen;
		for (const StringName &key : raw_keys) {
			const String key_str = key;
			const int eot = key_str.find_char(0x04);
			if (eot != -1) {
				WARN_PRINT("OptimizedTranslation does not support context, ignoring message '" + key_str.substr(eot + 1) + "' with context '" + key_str.substr(0, eot) + "'.");
				continue;
			}
			if (seen.has(key)) {
				continue; // Listed twice by an overriding translation.
			}
			seen.insert(key);
			keys.push_back(key);
		}
	}

	const int size = int(larger_prime(uint32_t(keys.size())));
	ERR_FAIL_COND_MSG(size == 0, "Too many messages to optimize.");

	Vector<Vector<Pair<int, CharString>>> buckets;
	Vector<uint32_t> hfunc_table;
	buckets.resize(size);
	hfunc_table.resize(size);
	for (int i = 0; i < size; i++) {
		hfunc_table.write[i] = 0;
	}

	Vector<CompressedString> compressed;
	compressed.resize(keys.size());

	int idx = 0;
	int64_t total_compression_size = 0;

	for (const StringName &E : keys) {
		// Hash string.
		const CharString cs = String(E).utf8();
		const uint32_t h = hash(0, cs.get_data());
		Pair<int, CharString> p;
		p.first = idx;
		p.second = cs;
		buckets.write[h % size].push_back(p);

		// Compress string.
		const CharString src_s = String(p_from->get_message(E)).utf8();
		CompressedString ps;
		ps.orig_len = int(src_s.size());
		ps.offset = int(total_compression_size);

		if (ps.orig_len != 0) {
			Vector<uint8_t> dst_s;
			dst_s.resize(src_s.size());
			const int ret = smaz_compress(src_s.get_data(), int(src_s.size()), reinterpret_cast<char *>(dst_s.ptrw()), int(src_s.size()));
			if (ret >= src_s.size()) {
				// Compression did not help; store the text itself.
				dst_s.resize(src_s.size());
				memcpy(dst_s.ptrw(), src_s.get_data(), src_s.size());
			} else {
				dst_s.resize(ret);
			}
			ps.compressed = dst_s;
		} else {
			ps.orig_len = 1;
			ps.compressed.resize(1);
			ps.compressed.write[0] = 0;
		}

		compressed.write[idx] = ps;
		total_compression_size += ps.compressed.size();
		idx++;
	}
	ERR_FAIL_COND_MSG(total_compression_size > INT32_MAX, "Translated texts are too large to optimize.");

	int64_t bucket_table_size = 0;

	for (int i = 0; i < size; i++) {
		const Vector<Pair<int, CharString>> &b = buckets[i];
		if (b.is_empty()) {
			continue;
		}

		// Find the seed under which the bucket's keys are all different.
		uint32_t d = 1;
		int item = 0;
		HashSet<uint32_t> t;
		while (item < b.size()) {
			const uint32_t slot = hash(d, b[item].second.get_data());
			if (t.has(slot)) {
				item = 0;
				d++;
				t.clear();
				ERR_FAIL_COND_MSG(d > MAX_BUCKET_SEED, "Could not separate the messages of a hash bucket.");
			} else {
				t.insert(slot);
				item++;
			}
		}

		hfunc_table.write[i] = d;
		bucket_table_size += 2 + b.size() * 4;
	}

	ERR_FAIL_COND(bucket_table_size == 0);
	ERR_FAIL_COND_MSG(bucket_table_size > INT32_MAX, "Too many messages to optimize.");

	hash_table.resize(size);
	bucket_table.resize(bucket_table_size);

	int32_t *htw = hash_table.ptrw();
	int32_t *btw = bucket_table.ptrw();

	int btindex = 0;

	for (int i = 0; i < size; i++) {
		const Vector<Pair<int, CharString>> &b = buckets[i];
		if (b.is_empty()) {
			htw[i] = -1;
			continue;
		}

		htw[i] = btindex;
		btw[btindex++] = b.size();
		btw[btindex++] = int32_t(hfunc_table[i]);

		for (int j = 0; j < b.size(); j++) {
			const CompressedString &cs = compressed[b[j].first];
			btw[btindex++] = int32_t(hash(hfunc_table[i], b[j].second.get_data()));
			btw[btindex++] = cs.offset;
			btw[btindex++] = cs.compressed.size();
			btw[btindex++] = cs.orig_len;
		}
	}

	strings.resize(total_compression_size);
	uint8_t *cw = strings.ptrw();

	for (int i = 0; i < compressed.size(); i++) {
		memcpy(&cw[compressed[i].offset], compressed[i].compressed.ptr(), compressed[i].compressed.size());
	}

	ERR_FAIL_COND(btindex != bucket_table_size);
	_update_tables_valid();
	set_locale(p_from->get_locale());
}

StringName OptimizedTranslation::get_message(const StringName &p_src_text, const StringName &p_context) const {
	// The context is ignored: messages with a context are not stored.

	const int htsize = hash_table.size();
	if (htsize == 0) {
		return StringName();
	}
	if (!tables_valid) {
		if (!invalid_reported.exchange(true)) {
			ERR_PRINT("OptimizedTranslation tables are inconsistent; no message can be looked up.");
		}
		return StringName();
	}

	const CharString str = String(p_src_text).utf8();
	const uint32_t h = hash(0, str.get_data());

	const int32_t *htr = hash_table.ptr();
	const int32_t *btr = bucket_table.ptr();

	const int32_t p = htr[h % uint32_t(htsize)];
	if (p == -1) {
		return StringName();
	}

	const int count = btr[p];
	const uint32_t h2 = hash(uint32_t(btr[p + 1]), str.get_data());

	for (int i = 0; i < count; i++) {
		const int entry = p + 2 + i * 4;
		if (uint32_t(btr[entry]) == h2) {
			return StringName(_decode_entry(entry));
		}
	}

	return StringName();
}

StringName OptimizedTranslation::get_plural_message(const StringName &p_src_text, const StringName &p_plural_text, int p_n, const StringName &p_context) const {
	// Only the first form of each message is stored.
	return get_message(p_src_text, p_context);
}

Vector<String> OptimizedTranslation::get_translated_message_list() const {
	Vector<String> msgs;
	if (!tables_valid) {
		if (!hash_table.is_empty() && !invalid_reported.exchange(true)) {
			ERR_PRINT("OptimizedTranslation tables are inconsistent; no message can be looked up.");
		}
		return msgs;
	}

	const int32_t *htr = hash_table.ptr();
	const int32_t *btr = bucket_table.ptr();
	for (int i = 0; i < hash_table.size(); i++) {
		const int32_t p = htr[i];
		if (p == -1) {
			continue;
		}
		const int count = btr[p];
		for (int j = 0; j < count; j++) {
			msgs.push_back(_decode_entry(p + 2 + j * 4));
		}
	}
	return msgs;
}

Vector<String> OptimizedTranslation::_get_message_list() const {
	static std::atomic<bool> warned{ false };
	if (!warned.exchange(true)) {
		WARN_PRINT("OptimizedTranslation does not store the message texts to be translated.");
	}
	return {};
}

void OptimizedTranslation::get_message_list(List<StringName> *r_messages) const {
	static std::atomic<bool> warned{ false };
	if (!warned.exchange(true)) {
		WARN_PRINT("OptimizedTranslation does not store the message texts to be translated.");
	}
}

int OptimizedTranslation::get_message_count() const {
	static std::atomic<bool> warned{ false };
	if (!warned.exchange(true)) {
		WARN_PRINT("OptimizedTranslation does not store the message texts to be translated.");
	}
	return 0;
}

void OptimizedTranslation::set_hash_table(const Vector<int32_t> &p_table) {
	hash_table = p_table;
	_update_tables_valid();
}

void OptimizedTranslation::set_bucket_table(const Vector<int32_t> &p_table) {
	bucket_table = p_table;
	_update_tables_valid();
}

void OptimizedTranslation::set_strings(const Vector<uint8_t> &p_strings) {
	strings = p_strings;
	_update_tables_valid();
}
