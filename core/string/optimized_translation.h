#pragma once

#include "core/string/translation.h"
#include "core/templates/vector.h"

#include <atomic>

// A compiled, read-only translation: compressed texts addressed through a
// two-level perfect hash of the source texts.
class OptimizedTranslation : public Translation {
	GDCLASS(OptimizedTranslation, Translation);

	// Bucket index of each first-level hash, or -1.
	Vector<int32_t> hash_table;
	// Bucket records: count, seed, then per message key, offset, stored and uncompressed length.
	Vector<int32_t> bucket_table;
	Vector<uint8_t> strings;

	// Whether the three tables are consistent with each other; lookups read
	// nothing from inconsistent tables.
	bool tables_valid = true;
	mutable std::atomic<bool> invalid_reported{ false };

public:
	// FNV-style hash of a zero-terminated byte string; seed 0 is the first level.
	_FORCE_INLINE_ static uint32_t hash(uint32_t d, const char *p_str) {
		if (d == 0) {
			d = 0x1000193;
		}
		while (*p_str) {
			d = (d * 0x1000193) ^ uint32_t(uint8_t(*p_str));
			p_str++;
		}
		return d;
	}

private:
	void _update_tables_valid();
	bool _check_tables_valid() const;
	// Decodes the text of the entry at word p_entry of the bucket table.
	String _decode_entry(int p_entry) const;

public:
	StringName get_message(const StringName &p_src_text, const StringName &p_context = StringName()) const override;
	StringName get_plural_message(const StringName &p_src_text, const StringName &p_plural_text, int p_n, const StringName &p_context = StringName()) const override;
	Vector<String> get_translated_message_list() const override;
	Vector<String> _get_message_list() const override;
	void get_message_list(List<StringName> *r_messages) const override;
	int get_message_count() const override;

	void generate(const Ref<Translation> &p_from);

	// The stored properties "hash_table", "bucket_table" and "strings".
	void set_hash_table(const Vector<int32_t> &p_table);
	Vector<int32_t> get_hash_table() const { return hash_table; }
	void set_bucket_table(const Vector<int32_t> &p_table);
	Vector<int32_t> get_bucket_table() const { return bucket_table; }
	void set_strings(const Vector<uint8_t> &p_strings);
	Vector<uint8_t> get_strings() const { return strings; }
	bool are_tables_valid() const { return tables_valid; }

	OptimizedTranslation() {}
};
