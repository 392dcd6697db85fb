// Optimized translations: the three stored tables of OptimizedTranslation
// taken from the input, then look-ups and the message list. The input is a
// 32-bit count and that many 32-bit entries of the hash table, the same for
// the bucket table, and the string bytes.

#include "tests/fuzz/fuzz_common.h"

#include "core/string/optimized_translation.h"

FUZZ_SETUP_HOOK

// Takes a counted table of 32-bit entries off the front of the input.
static Vector<int32_t> take_table(const uint8_t *&r_data, size_t &r_size) {
	Vector<int32_t> table;
	if (r_size < 4) {
		r_size = 0;
		return table;
	}
	uint32_t count;
	memcpy(&count, r_data, 4);
	r_data += 4;
	r_size -= 4;
	count = MIN(count, uint32_t(r_size / 4));
	table.resize(count);
	if (count) {
		memcpy(table.ptrw(), r_data, count * 4);
	}
	r_data += count * 4;
	r_size -= count * 4;
	return table;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
	const Vector<int32_t> hash_table = take_table(p_data, p_size);
	const Vector<int32_t> bucket_table = take_table(p_data, p_size);
	Vector<uint8_t> strings;
	strings.resize(p_size);
	if (p_size) {
		memcpy(strings.ptrw(), p_data, p_size);
	}

	Ref<OptimizedTranslation> translation;
	translation.instantiate();
	translation->set_hash_table(hash_table);
	translation->set_bucket_table(bucket_table);
	translation->set_strings(strings);

	const char *keys[] = { "", "Hello", "Quit", "a", "File", "Open" };
	for (const char *key : keys) {
		translation->get_message(StringName(key));
	}
	translation->get_message_count();
	List<StringName> messages;
	translation->get_message_list(&messages);
	for (const StringName &message : messages) {
		translation->get_message(message);
	}
	return 0;
}
