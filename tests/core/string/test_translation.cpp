#include "core/string/translation.h"

#include "core/object/class_db.h"
#include "core/string/translation_server.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"
#include "tests/core/error_capture.h"
#include "tests/core/string/translation_test_helpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

class TranslationTest : public testing::Test {
protected:
	ServerScope ts;
};

Vector<String> forms(std::initializer_list<const char *> p_forms) {
	Vector<String> v;
	for (const char *f : p_forms) {
		v.push_back(f);
	}
	return v;
}

class OverridingTranslation : public Translation {
	GDCLASS(OverridingTranslation, Translation);

protected:
	bool _get_message_override(const StringName &p_src_text, const StringName &p_context, StringName &r_ret) const override {
		r_ret = StringName();
		return true;
	}
	bool _get_plural_message_override(const StringName &p_src_text, const StringName &p_plural_text, int p_n, const StringName &p_context, StringName &r_ret) const override {
		r_ret = StringName(String(p_plural_text) + itos(p_n));
		return true;
	}
};

} // namespace

TEST_F(TranslationTest, MessagesWithAndWithoutContext) {
	Ref<Translation> tr;
	tr.instantiate();
	tr->add_message("Hello", "Hola");
	EXPECT_EQ(to_std(tr->get_message("Hello")), "Hola");
	EXPECT_TRUE(tr->get_message("Hello", "greeting").is_empty());
	tr->add_message("Hello", "Buenas", "greeting");
	EXPECT_EQ(to_std(tr->get_message("Hello", "greeting")), "Buenas");
	EXPECT_EQ(to_std(tr->get_message("Hello")), "Hola");
	EXPECT_EQ(tr->get_message_count(), 2);
	tr->erase_message("Hello");
	EXPECT_TRUE(tr->get_message("Hello").is_empty());
	EXPECT_EQ(tr->get_message_count(), 1);
	tr->erase_message("Missing"); // Absent: nothing.
	EXPECT_EQ(tr->get_message_count(), 1);
}

TEST_F(TranslationTest, PluralEntriesAndReplacement) {
	Ref<Translation> tr;
	tr.instantiate();
	tr->add_plural_message("apple", forms({ "manzana", "manzanas" }));
	EXPECT_EQ(to_std(tr->get_message("apple")), "manzana");
	EXPECT_EQ(to_std(tr->get_plural_message("apple", "apples", 1)), "manzana");
	EXPECT_EQ(to_std(tr->get_plural_message("apple", "apples", 0)), "manzanas");
	EXPECT_EQ(to_std(tr->get_plural_message("apple", "anything", 2)), "manzanas"); // The plural text plays no part.
	tr->add_message("apple", "pomme");
	EXPECT_EQ(to_std(tr->get_plural_message("apple", "apples", 1)), "pomme");

	// One form for a count that needs form 1.
	ErrorCapture capture;
	EXPECT_TRUE(tr->get_plural_message("apple", "apples", 2).is_empty());
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Index index = 1 is out of bounds (msgstrs->size() = 1).");
	EXPECT_EQ(capture.last().message, "Plural index returned or number of plural translations is not valid.");

	capture.clear();
	tr->add_plural_message("pear", Vector<String>());
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Condition \"p_plural_xlated_texts.is_empty()\" is true.");
	EXPECT_EQ(capture.last().message, "Parameter vector p_plural_xlated_texts passed in is empty.");
	EXPECT_EQ(tr->get_message_count(), 1);

	capture.clear();
	EXPECT_TRUE(tr->get_plural_message("apple", "apples", -1).is_empty());
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Condition \"p_n < 0\" is true. Returning: StringName()");
	EXPECT_EQ(capture.last().message, "N passed into translation to get a plural message should not be negative. For negative numbers, use singular translation please. Search \"gettext PO Plural Forms\" online for details on translating negative numbers.");
}

TEST_F(TranslationTest, PluralRulesFromOverrideLocaleOrEnglish) {
	Ref<Translation> tr;
	tr.instantiate();
	EXPECT_EQ(tr->get_nplurals(), 2); // "en".
	tr->set_locale("ru");
	EXPECT_EQ(tr->get_nplurals(), 3);
	tr->add_plural_message("file", forms({ "one", "few", "many" }));
	EXPECT_EQ(to_std(tr->get_plural_message("file", "files", 21)), "one");
	EXPECT_EQ(to_std(tr->get_plural_message("file", "files", 23)), "few");
	EXPECT_EQ(to_std(tr->get_plural_message("file", "files", 11)), "many");

	tr->set_plural_rules_override("nplurals=1; plural=0;");
	EXPECT_EQ(tr->get_nplurals(), 1);
	EXPECT_EQ(to_std(tr->get_plural_message("file", "files", 23)), "one");
	tr->set_locale("ja"); // The override stays in use.
	EXPECT_EQ(tr->get_nplurals(), 1);
	tr->set_plural_rules_override("");
	EXPECT_EQ(tr->get_nplurals(), 1); // Japanese.
	tr->set_locale("fr");
	EXPECT_EQ(to_std(tr->get_plural_message("file", "files", 0)), "one"); // (n > 1)

	// A broken override falls back to the locale's rule.
	{
		ErrorCapture capture;
		tr->set_plural_rules_override("nplurals=x; plural=0;");
		EXPECT_EQ(tr->get_nplurals(), 2);
		EXPECT_FALSE(capture.empty());
	}
	// Unknown locale without override: English.
	tr->set_plural_rules_override("");
	tr->set_locale("xx");
	EXPECT_EQ(to_std(tr->get_plural_message("file", "files", 1)), "one");
	EXPECT_EQ(to_std(tr->get_plural_message("file", "files", 2)), "few");
}

TEST_F(TranslationTest, LocaleIsStandardized) {
	Ref<Translation> tr;
	tr.instantiate();
	EXPECT_EQ(to_std(tr->get_locale()), "en");
	tr->set_locale("pt-BR");
	EXPECT_EQ(to_std(tr->get_locale()), "pt_BR");
	tr->set_locale("iw");
	EXPECT_EQ(to_std(tr->get_locale()), "he");
	EXPECT_EQ(to_std(tr->get_save_class()), "Translation");
	EXPECT_EQ(to_std(tr->get_base_extension()), "translation");
}

TEST_F(TranslationTest, MessageListsAndIncompatibilityWarnings) {
	Ref<Translation> tr;
	tr.instantiate();
	ErrorCapture capture;
	tr->add_message("a", "A");
	tr->add_message("b", "B", "ctx");
	EXPECT_TRUE(capture.empty());
	tr->add_message(String::chr(4) + "x", "X");
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().type, ERR_HANDLER_WARNING);
	EXPECT_EQ(capture.last().error, "Found EOT character (0x04) within untranslated string '" + to_std(String::chr(4)) + "x'. This may cause issues with the translation system and external tools.");
	tr->add_message("", "empty");
	EXPECT_EQ(capture.last().error, "Both context and the untranslated string are empty. This may cause issues with the translation system and external tools.");
	tr->add_message("c", "C", String("c") + String::chr(4));
	EXPECT_EQ(capture.last().error, "Found EOT character (0x04) within context 'c" + to_std(String::chr(4)) + "'. This may cause issues with the translation system and external tools.");
	EXPECT_EQ(tr->get_message_count(), 5); // Stored all the same.

	const Vector<String> list = tr->_get_message_list();
	ASSERT_EQ(list.size(), 5);
	EXPECT_EQ(to_std(list[0]), "a");
	EXPECT_EQ(list[1], String("ctx") + String::chr(4) + "b");
	EXPECT_EQ(list[2], String::chr(4) + "x"); // Looks like a message with a context.
	EXPECT_EQ(to_std(list[3]), "");

	tr->add_plural_message("p", forms({ "P1", "P2" }));
	const Vector<String> translated = tr->get_translated_message_list();
	ASSERT_EQ(translated.size(), 7);
	EXPECT_EQ(to_std(translated[0]), "A");
	EXPECT_EQ(to_std(translated[5]), "P1");
	EXPECT_EQ(to_std(translated[6]), "P2");
}

TEST_F(TranslationTest, StoredMessages) {
	Ref<Translation> tr;
	tr.instantiate();
	ErrorCapture capture;
	tr->_set_stored_message_without_context("a", "A");
	Vector<StringName> key;
	key.push_back("ctx");
	key.push_back("b");
	Vector<StringName> values;
	values.push_back("B");
	values.push_back("Bs");
	tr->_set_stored_message(key, values);
	EXPECT_TRUE(capture.empty());
	EXPECT_EQ(to_std(tr->get_message("a")), "A");
	EXPECT_EQ(to_std(tr->get_plural_message("b", "bs", 5, "ctx")), "Bs");

	tr->_set_stored_message(key, Vector<StringName>());
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().message, "No translated strings for untranslated string 'b' with context 'ctx'.");
	EXPECT_EQ(to_std(tr->get_message("b", "ctx")), "B"); // Skipped.

	Vector<StringName> short_key;
	short_key.push_back("only");
	tr->_set_stored_message(short_key, values);
	EXPECT_EQ(capture.count(), 2u);
	EXPECT_EQ(tr->get_message_count(), 2);
	tr->_set_stored_message(Vector<StringName>(), values);
	EXPECT_EQ(capture.count(), 3u);
	EXPECT_EQ(tr->get_message_count(), 2);
}

TEST_F(TranslationTest, OverridesAnswerInsteadOfTheTable) {
	Ref<OverridingTranslation> tr;
	tr.instantiate();
	tr->add_message("Hello", "Hola");
	EXPECT_TRUE(tr->get_message("Hello").is_empty());
	EXPECT_EQ(to_std(tr->get_plural_message("x", "xs", -4)), "xs-4");
}

TEST_F(TranslationTest, MessageKeyHashUsesBothNames) {
	const Translation::MessageKey a = { StringName(), StringName("Hello") };
	const Translation::MessageKey b = { StringName("Hello"), StringName() };
	const Translation::MessageKey c = { StringName(), StringName("Hello") };
	EXPECT_NE(Translation::MessageKey::hash(a), Translation::MessageKey::hash(b));
	EXPECT_EQ(Translation::MessageKey::hash(a), Translation::MessageKey::hash(c));
	EXPECT_TRUE(a == c);
	EXPECT_FALSE(a == b);
}

TEST_F(TranslationTest, PluralLookupsFromManyThreads) {
	Ref<Translation> tr;
	tr.instantiate();
	tr->set_locale("ru");
	tr->add_plural_message("file", forms({ "one", "few", "many" }));
	std::atomic<int> mismatches{ 0 };
	std::vector<std::thread> threads;
	for (int t = 0; t < 8; t++) {
		threads.emplace_back([&tr, &mismatches, t]() {
			for (int n = 0; n < 2000; n++) {
				const int count = (n * 13 + t) % 300;
				const char *expected = (count % 10 == 1 && count % 100 != 11) ? "one" : (count % 10 >= 2 && count % 10 <= 4 && (count % 100 < 10 || count % 100 >= 20)) ? "few" : "many";
				if (to_std(tr->get_plural_message("file", "files", count)) != expected) {
					mismatches++;
				}
			}
		});
	}
	for (std::thread &th : threads) {
		th.join();
	}
	EXPECT_EQ(mismatches.load(), 0);
}

namespace {

Array pair_key(const char *p_context, const char *p_source) {
	Array key;
	key.push_back(StringName(p_context));
	key.push_back(StringName(p_source));
	return key;
}

Array arr(std::initializer_list<const char *> p_items) {
	Array a;
	for (const char *item : p_items) {
		a.push_back(item);
	}
	return a;
}

} // namespace

TEST_F(TranslationTest, GetMessagesWritesStoredForm) {
	Ref<Translation> tr;
	tr.instantiate();
	tr->add_message("hello", "bonjour");
	tr->add_plural_message("apple", forms({ "pomme", "pommes" }), "fruit");
	const Dictionary d = tr->_get_messages();
	ASSERT_EQ(d.size(), 2);
	const Array keys = d.keys();
	const Array k0 = keys[0];
	ASSERT_EQ(k0.size(), 2);
	EXPECT_EQ(k0[0].get_type(), Variant::STRING_NAME);
	EXPECT_EQ(to_std(String(k0[0])), "");
	EXPECT_EQ(to_std(String(k0[1])), "hello");
	const Array v0 = d[keys[0]];
	ASSERT_EQ(v0.size(), 1);
	EXPECT_EQ(v0[0].get_type(), Variant::STRING_NAME);
	EXPECT_EQ(to_std(String(v0[0])), "bonjour");
	const Array k1 = keys[1];
	EXPECT_EQ(to_std(String(k1[0])), "fruit");
	EXPECT_EQ(to_std(String(k1[1])), "apple");
	const Array v1 = d[keys[1]];
	ASSERT_EQ(v1.size(), 2);
	EXPECT_EQ(to_std(String(v1[1])), "pommes");

	// Loading the written form gives the same table.
	Ref<Translation> copy;
	copy.instantiate();
	ErrorCapture capture;
	copy->_set_messages(d);
	EXPECT_TRUE(capture.empty());
	EXPECT_EQ(copy->get_message_count(), 2);
	EXPECT_EQ(to_std(copy->get_message("hello")), "bonjour");
	EXPECT_EQ(to_std(copy->get_plural_message("apple", "apples", 3, "fruit")), "pommes");
	Ref<Translation> empty;
	empty.instantiate();
	EXPECT_TRUE(empty->_get_messages().is_empty());
}

TEST_F(TranslationTest, SetMessagesAcceptsBothFormsAndSkipsBadEntries) {
	Ref<Translation> tr;
	tr.instantiate();
	tr->add_message("old", "gone");

	Dictionary d;
	d["a"] = "A";
	d[pair_key("ctx", "b")] = arr({ "B", "Bs" });
	d[5] = "five";
	d[StringName("c")] = StringName("C");
	d[pair_key("ctx", "empty")] = Array();
	Array short_key;
	short_key.push_back("only");
	d[short_key] = arr({ "X" });
	d[pair_key("", "a")] = arr({ "A2" }); // Replaces the older-form entry.

	ErrorCapture capture;
	tr->_set_messages(d);
	EXPECT_EQ(tr->get_message_count(), 3);
	EXPECT_EQ(to_std(tr->get_message("old")), ""); // The table was cleared.
	EXPECT_EQ(to_std(tr->get_message("a")), "A2");
	EXPECT_EQ(to_std(tr->get_message("c")), "C");
	EXPECT_EQ(to_std(tr->get_plural_message("b", "bs", 2, "ctx")), "Bs");

	ASSERT_EQ(capture.count(), 3u);
	EXPECT_EQ(capture.errors[0].error, "Invalid key type in messages dictionary: int.");
	EXPECT_EQ(capture.errors[0].type, ERR_HANDLER_WARNING);
	EXPECT_EQ(capture.errors[1].error, "Condition \"storage_value.is_empty()\" is true. Continuing.");
	EXPECT_EQ(capture.errors[1].message, "No translated strings for untranslated string 'empty' with context 'ctx'.");
	EXPECT_EQ(capture.errors[2].message, "Invalid key in messages dictionary: expected the context and the untranslated string.");
}

TEST_F(TranslationTest, StoredProperties) {
	Ref<Translation> tr;
	tr.instantiate();
	tr->set("locale", "de");
	EXPECT_EQ(to_std(tr->get_locale()), "de");
	EXPECT_EQ(to_std(String(tr->get("locale"))), "de");
	tr->set("plural_rules_override", "nplurals=1; plural=0;");
	EXPECT_EQ(to_std(tr->get_plural_rules_override()), "nplurals=1; plural=0;");
	EXPECT_EQ(tr->get_nplurals(), 1);

	Dictionary d;
	d[pair_key("", "x")] = arr({ "y" });
	tr->set("messages", d);
	EXPECT_EQ(to_std(tr->get_message("x")), "y");
	const Dictionary back = tr->get("messages");
	EXPECT_EQ(back.size(), 1);

	List<PropertyInfo> props;
	tr->get_property_list(&props);
	int found = 0;
	for (const PropertyInfo &pi : props) {
		if (pi.name == "messages") {
			EXPECT_EQ(pi.type, Variant::DICTIONARY);
			EXPECT_EQ(pi.usage, PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_INTERNAL);
			found++;
		} else if (pi.name == "locale") {
			EXPECT_EQ(pi.type, Variant::STRING);
			EXPECT_EQ(pi.hint, PROPERTY_HINT_LOCALE_ID);
			EXPECT_EQ(pi.usage, PROPERTY_USAGE_DEFAULT);
			found++;
		} else if (pi.name == "plural_rules_override") {
			EXPECT_EQ(pi.type, Variant::STRING);
			EXPECT_EQ(pi.usage, PROPERTY_USAGE_DEFAULT);
			found++;
		}
	}
	EXPECT_EQ(found, 3);
}

// What scripts reach: every message method, with its registered argument names.
TEST_F(TranslationTest, MessageMethodsAreBoundForScripts) {
	const struct {
		const char *name;
		std::vector<const char *> args;
		Variant::Type ret;
	} rows[] = {
		{ "add_message", { "src_message", "xlated_message", "context" }, Variant::NIL },
		{ "add_plural_message", { "src_message", "xlated_messages", "context" }, Variant::NIL },
		{ "get_message", { "src_message", "context" }, Variant::STRING_NAME },
		{ "get_plural_message", { "src_message", "src_plural_message", "n", "context" }, Variant::STRING_NAME },
		{ "erase_message", { "src_message", "context" }, Variant::NIL },
		{ "get_message_list", {}, Variant::PACKED_STRING_ARRAY },
		{ "get_translated_message_list", {}, Variant::PACKED_STRING_ARRAY },
		{ "get_message_count", {}, Variant::INT },
	};
	for (const auto &row : rows) {
		SCOPED_TRACE(row.name);
		MethodBind *mb = ClassDB::get_method("Translation", row.name);
		ASSERT_NE(mb, nullptr);
		const Vector<StringName> names = mb->get_argument_names();
		ASSERT_EQ(names.size(), (int)row.args.size());
		for (size_t i = 0; i < row.args.size(); i++) {
			EXPECT_EQ(to_std(names[i]), row.args[i]);
		}
		// The context is optional wherever there is one.
		EXPECT_EQ(mb->get_default_argument_count(), row.args.size() > 0 && std::string(row.args.back()) == "context" ? 1 : 0);
		EXPECT_EQ(mb->get_return_info().type, row.ret);
	}

	Ref<Translation> tr;
	tr.instantiate();
	tr->set_locale("fr");
	tr->call("add_message", "Hello", "Bonjour");
	tr->call("add_message", "Open", "Ouvrir", "menu");
	tr->call("add_plural_message", "apple", forms({ "pomme", "pommes" }));
	EXPECT_EQ(to_std(String(tr->call("get_message", "Hello"))), "Bonjour");
	EXPECT_EQ(to_std(String(tr->call("get_message", "Open", "menu"))), "Ouvrir");
	EXPECT_EQ(to_std(String(tr->call("get_plural_message", "apple", "apples", 3))), "pommes");
	EXPECT_EQ(int(tr->call("get_message_count")), 3);
	const PackedStringArray list = tr->call("get_message_list");
	EXPECT_TRUE(list.has("Hello"));
	EXPECT_TRUE(list.has(String("menu") + String::chr(0x04) + "Open"));
	const PackedStringArray translated = tr->call("get_translated_message_list");
	EXPECT_TRUE(translated.has("pommes"));
	tr->call("erase_message", "Open", "menu");
	EXPECT_EQ(int(tr->call("get_message_count")), 2);
}
