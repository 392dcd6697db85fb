#include "core/string/optimized_translation.h"

#include "core/string/smaz.h"
#include "core/string/translation_server.h"
#include "tests/core/error_capture.h"
#include "tests/core/string/translation_test_helpers.h"

#include <gtest/gtest.h>

namespace {

class OptimizedTranslationTest : public testing::Test {
protected:
	ServerScope ts;

	Ref<Translation> make(int p_count) {
		Ref<Translation> tr;
		tr.instantiate();
		tr->set_locale("de");
		for (int i = 0; i < p_count; i++) {
			tr->add_message("source " + itos(i), "the translated text of message " + itos(i));
		}
		return tr;
	}
};

} // namespace

TEST_F(OptimizedTranslationTest, TableSizes) {
	const int counts[][2] = { { 1, 5 }, { 3, 5 }, { 4, 5 }, { 5, 13 }, { 12, 13 }, { 13, 23 }, { 100, 193 } };
	for (const int *c : counts) {
		Ref<OptimizedTranslation> ot;
		ot.instantiate();
		ot->generate(make(c[0]));
		EXPECT_EQ(ot->get_hash_table().size(), c[1]) << c[0];
		// Every record is 2 + 4 * E words, so the sizes add up.
		int non_empty = 0;
		for (int32_t w : ot->get_hash_table()) {
			non_empty += w != -1;
		}
		EXPECT_EQ(ot->get_bucket_table().size(), 2 * non_empty + 4 * c[0]) << c[0];
	}
}

TEST_F(OptimizedTranslationTest, LookupsMatchTheSource) {
	Ref<Translation> src = make(40);
	Vector<String> forms;
	forms.push_back("one apple");
	forms.push_back("many apples");
	src->add_plural_message("apple", forms);
	src->add_message("empty", "");
	src->add_message("Qz", "Qz"); // smaz cannot shorten this one.
	src->add_message(String::utf8("ümlaut"), String::utf8("Ünïcödé ✓"));

	Ref<OptimizedTranslation> ot;
	ot.instantiate();
	ot->generate(src);
	EXPECT_EQ(to_std(ot->get_locale()), "de");

	for (int i = 0; i < 40; i++) {
		EXPECT_EQ(to_std(ot->get_message("source " + itos(i))), "the translated text of message " + std::to_string(i));
	}
	EXPECT_EQ(to_std(ot->get_message("apple")), "one apple");
	EXPECT_EQ(to_std(ot->get_plural_message("apple", "apples", 7)), "one apple");
	EXPECT_TRUE(ot->get_message("empty").is_empty());
	EXPECT_EQ(to_std(ot->get_message("Qz")), "Qz");
	EXPECT_EQ(to_std(ot->get_message(String::utf8("ümlaut"))), "Ünïcödé ✓");
	EXPECT_EQ(to_std(ot->get_message("source 3", "some context")), "the translated text of message 3");
	EXPECT_TRUE(ot->get_message("never added").is_empty());
	EXPECT_EQ(ot->get_translated_message_list().size(), 44);

	// The empty text and the uncompressible one are stored as they are.
	const Vector<int32_t> bt = ot->get_bucket_table();
	const Vector<uint8_t> strings = ot->get_strings();
	const uint32_t h = OptimizedTranslation::hash(0, "empty");
	const int32_t p = ot->get_hash_table()[h % uint32_t(ot->get_hash_table().size())];
	ASSERT_GE(p, 0);
	const uint32_t h2 = OptimizedTranslation::hash(uint32_t(bt[p + 1]), "empty");
	bool found = false;
	for (int i = 0; i < bt[p]; i++) {
		const int e = p + 2 + i * 4;
		if (uint32_t(bt[e]) == h2) {
			found = true;
			EXPECT_EQ(bt[e + 2], 1);
			EXPECT_EQ(bt[e + 3], 1);
			EXPECT_EQ(strings[bt[e + 1]], 0);
		}
	}
	EXPECT_TRUE(found);

	// Loading the three arrays into a new object gives the same answers.
	Ref<OptimizedTranslation> loaded;
	loaded.instantiate();
	loaded->set_strings(ot->get_strings());
	loaded->set_bucket_table(ot->get_bucket_table());
	loaded->set_hash_table(ot->get_hash_table());
	EXPECT_TRUE(loaded->are_tables_valid());
	for (int i = 0; i < 40; i++) {
		EXPECT_EQ(loaded->get_message("source " + itos(i)), ot->get_message("source " + itos(i)));
	}
}

TEST_F(OptimizedTranslationTest, ContextsAreDropped) {
	Ref<Translation> src;
	src.instantiate();
	src->set_locale("fr");
	src->add_message("a", "A", "ctx1");
	src->add_message("b", "B", "ctx2");
	Ref<OptimizedTranslation> ot;
	ot.instantiate();
	ErrorCapture capture;
	ot->generate(src);
	ASSERT_EQ(capture.count(), 3u);
	EXPECT_EQ(capture.errors[0].error, "OptimizedTranslation does not support context, ignoring message 'a' with context 'ctx1'.");
	EXPECT_EQ(capture.errors[0].type, ERR_HANDLER_WARNING);
	EXPECT_EQ(capture.last().error, "Condition \"bucket_table_size == 0\" is true.");
	EXPECT_TRUE(ot->get_hash_table().is_empty());
	EXPECT_EQ(to_std(ot->get_locale()), "en"); // Unchanged.

	capture.clear();
	ot->generate(Ref<Translation>());
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Condition \"p_from.is_null()\" is true.");
}

TEST_F(OptimizedTranslationTest, NeverGeneratedAndListWarnings) {
	Ref<OptimizedTranslation> ot;
	ot.instantiate();
	EXPECT_TRUE(ot->get_message("x").is_empty());
	EXPECT_TRUE(ot->get_translated_message_list().is_empty());

	// Each warning at most once per process.
	ErrorCapture capture;
	List<StringName> list;
	ot->get_message_list(&list);
	ot->get_message_list(&list);
	EXPECT_EQ(ot->get_message_count(), 0);
	EXPECT_EQ(ot->get_message_count(), 0);
	EXPECT_TRUE(ot->_get_message_list().is_empty());
	EXPECT_TRUE(ot->_get_message_list().is_empty());
	EXPECT_LE(capture.count(), 3u);
	for (const CapturedError &e : capture.errors) {
		EXPECT_EQ(e.error, "OptimizedTranslation does not store the message texts to be translated.");
	}
	EXPECT_TRUE(list.is_empty());
}

TEST_F(OptimizedTranslationTest, InconsistentTablesAreNotRead) {
	Ref<OptimizedTranslation> ot;
	ot.instantiate();
	ot->generate(make(8));
	const Vector<int32_t> good_ht = ot->get_hash_table();
	const Vector<int32_t> good_bt = ot->get_bucket_table();
	const Vector<uint8_t> good_strings = ot->get_strings();

	struct Damage {
		const char *what;
		int target; // 0 hash table, 1 bucket table, 2 strings.
		int index; // Word to change, or -1 to truncate.
		int32_t value;
	};
	int first_bucket = -1;
	for (int i = 0; i < good_ht.size(); i++) {
		if (good_ht[i] != -1) {
			first_bucket = good_ht[i];
			break;
		}
	}
	ASSERT_GE(first_bucket, 0);
	const Damage damages[] = {
		{ "bucket index past the end", 0, 0, 1000000 },
		{ "negative bucket index", 0, 0, -7 },
		{ "huge entry count", 1, first_bucket, 0x7FFFFFFF },
		{ "negative entry count", 1, first_bucket, -1 },
		{ "offset past the strings", 1, first_bucket + 3, 1 << 30 },
		{ "negative offset", 1, first_bucket + 3, -5 },
		{ "stored length past the strings", 1, first_bucket + 4, 1 << 30 },
		{ "zero stored length", 1, first_bucket + 4, 0 },
		{ "huge uncompressed length", 1, first_bucket + 5, 0x7FFFFFFF },
		{ "truncated strings", 2, -1, 0 },
		{ "truncated bucket table", 1, -1, 0 },
	};
	for (const Damage &d : damages) {
		Vector<int32_t> ht = good_ht;
		Vector<int32_t> bt = good_bt;
		Vector<uint8_t> strings = good_strings;
		if (d.target == 0) {
			for (int i = 0; i < ht.size(); i++) {
				ht.write[i] = d.value; // Every bucket.
			}
		} else if (d.target == 1) {
			if (d.index < 0) {
				bt.resize(bt.size() / 2);
			} else {
				bt.write[d.index] = d.value;
			}
		} else {
			strings.resize(strings.size() / 2);
		}
		Ref<OptimizedTranslation> bad;
		bad.instantiate();
		bad->set_hash_table(ht);
		bad->set_bucket_table(bt);
		bad->set_strings(strings);
		EXPECT_FALSE(bad->are_tables_valid()) << d.what;
		ErrorCapture capture;
		for (int i = 0; i < 8; i++) {
			EXPECT_TRUE(bad->get_message("source " + itos(i)).is_empty()) << d.what;
		}
		EXPECT_TRUE(bad->get_translated_message_list().is_empty()) << d.what;
		EXPECT_EQ(capture.count(), 1u) << d.what; // Reported once.
	}

	// Garbage compressed bytes inside valid bounds decode safely.
	Vector<uint8_t> noisy = good_strings;
	for (int i = 0; i < noisy.size(); i++) {
		noisy.write[i] = uint8_t(255 - (i % 3));
	}
	Ref<OptimizedTranslation> garbled;
	garbled.instantiate();
	garbled->set_hash_table(good_ht);
	garbled->set_bucket_table(good_bt);
	garbled->set_strings(noisy);
	EXPECT_TRUE(garbled->are_tables_valid());
	for (int i = 0; i < 8; i++) {
		garbled->get_message("source " + itos(i));
	}
}
