#include "core/string/translation_domain.h"

#include "core/string/translation_server.h"
#include "core/variant/typed_array.h"
#include "tests/core/error_capture.h"
#include "tests/core/string/translation_test_helpers.h"

#include <gtest/gtest.h>

namespace {

class TranslationDomainTest : public testing::Test {
protected:
	ServerScope ts;
	Ref<TranslationDomain> domain;

	void SetUp() override {
		domain.instantiate();
	}

	Ref<Translation> make(const char *p_locale, std::initializer_list<std::pair<const char *, const char *>> p_messages) {
		Ref<Translation> tr;
		tr.instantiate();
		tr->set_locale(p_locale);
		for (const std::pair<const char *, const char *> &m : p_messages) {
			tr->add_message(m.first, String::utf8(m.second));
		}
		return tr;
	}
};

std::string u8(const char *p_text) {
	return std::string(p_text);
}

} // namespace

TEST_F(TranslationDomainTest, BestLocaleAnswersInEitherOrder) {
	ts->set_locale("fr_CA");
	for (int order = 0; order < 2; order++) {
		domain->clear();
		Ref<Translation> fr = make("fr", { { "Hello", "Bonjour" }, { "Car", "Voiture" } });
		Ref<Translation> fr_ca = make("fr_CA", { { "Hello", "Allo" } });
		if (order == 0) {
			domain->add_translation(fr);
			domain->add_translation(fr_ca);
		} else {
			domain->add_translation(fr_ca);
			domain->add_translation(fr);
		}
		EXPECT_EQ(to_std(domain->translate("Hello", StringName())), "Allo") << order;
		EXPECT_EQ(to_std(domain->translate("Car", StringName())), "Voiture") << order;
		EXPECT_EQ(domain->get_translation_object("fr_CA"), fr_ca) << order;
	}
}

TEST_F(TranslationDomainTest, TiesBetweenEqualLocales) {
	Ref<Translation> first = make("de_DE", { { "Hi", "first" } });
	Ref<Translation> second = make("de_DE", { { "Hi", "second" } });
	domain->add_translation(first);
	domain->add_translation(second);
	ts->set_locale("de_DE");
	EXPECT_EQ(to_std(domain->translate("Hi", StringName())), "first"); // Exact: the first one.
	ts->set_locale("de_AT");
	EXPECT_EQ(to_std(domain->translate("Hi", StringName())), "second"); // Partial: the later one.
	EXPECT_EQ(domain->get_translation_object("de"), second);
	EXPECT_TRUE(domain->get_translation_object("it").is_null());
}

TEST_F(TranslationDomainTest, FallbackLocale) {
	domain->add_translation(make("en", { { "Key", "English" } }));
	ts->set_locale("de");
	ts->set_fallback_locale("en");
	EXPECT_EQ(to_std(domain->translate("Key", StringName())), "English");
	ts->set_fallback_locale("e");
	EXPECT_EQ(to_std(domain->translate("Key", StringName())), "Key");
	ts->set_fallback_locale("");
	EXPECT_EQ(to_std(domain->translate("Key", StringName())), "Key");
}

TEST_F(TranslationDomainTest, DisabledDomainAndPlurals) {
	Ref<Translation> fr = make("fr", {});
	Vector<String> pomme;
	pomme.push_back("pomme");
	pomme.push_back("pommes");
	fr->add_plural_message("apple", pomme);
	domain->add_translation(fr);
	ts->set_locale("fr");
	EXPECT_EQ(to_std(domain->translate_plural("apple", "apples", 2, StringName())), "pommes");
	EXPECT_EQ(to_std(domain->translate_plural("pear", "pears", 1, StringName())), "pear");
	EXPECT_EQ(to_std(domain->translate_plural("pear", "pears", 0, StringName())), "pears");

	domain->set_pseudolocalization_enabled(true);
	EXPECT_EQ(to_std(domain->translate_plural("apple", "apples", 2, StringName())), "pommes"); // Never pseudolocalized.

	domain->set_enabled(false);
	EXPECT_FALSE(domain->is_enabled());
	EXPECT_EQ(to_std(domain->translate("apple", StringName())), "apple");
	EXPECT_EQ(to_std(domain->translate_plural("apple", "apples", 0, StringName())), "apples");
	EXPECT_EQ(to_std(domain->translate_plural("apple", "apples", 1, StringName())), "apple");
	EXPECT_EQ(to_std(domain->translate_plural("apple", "apples", 2, StringName())), "apples");
}

TEST_F(TranslationDomainTest, LocaleOverride) {
	domain->add_translation(make("es", { { "Yes", "Sí" } }));
	ts->set_locale("en");
	domain->set_locale_override("es-MX");
	EXPECT_EQ(to_std(domain->get_locale_override()), "es_MX");
	EXPECT_EQ(to_std(domain->translate("Yes", StringName())), u8("Sí"));
	domain->set_locale_override("");
	EXPECT_EQ(to_std(domain->get_locale_override()), "");
	EXPECT_EQ(to_std(domain->translate("Yes", StringName())), "Yes");
}

TEST_F(TranslationDomainTest, Membership) {
	Ref<Translation> a = make("fr", {});
	Ref<Translation> b = make("fr_CA", {});
	Ref<Translation> c = make("de", {});
	domain->add_translation(a);
	domain->add_translation(b);
	domain->add_translation(c);
	domain->add_translation(a); // Already there.
	EXPECT_EQ(domain->get_translations().size(), 3u);
	EXPECT_TRUE(domain->has_translation(b));

	const Vector<String> locales = domain->get_loaded_locales();
	ASSERT_EQ(locales.size(), 3);
	EXPECT_EQ(to_std(locales[0]), "fr");
	EXPECT_EQ(to_std(locales[1]), "fr_CA");
	EXPECT_EQ(to_std(locales[2]), "de");

	EXPECT_EQ(domain->find_translations("fr", false).size(), 2u);
	EXPECT_EQ(domain->find_translations("fr", true).size(), 1u);
	EXPECT_TRUE(domain->has_translation_for_locale("fr_BE", false));
	EXPECT_FALSE(domain->has_translation_for_locale("fr_BE", true));
	EXPECT_FALSE(domain->has_translation_for_locale("it", false));

	domain->remove_translation(b);
	EXPECT_FALSE(domain->has_translation(b));
	EXPECT_EQ(b->get_reference_count(), 1);

	ErrorCapture capture;
	domain->add_translation(Ref<Translation>());
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Condition \"p_translation.is_null()\" is true.");
	EXPECT_EQ(capture.last().message, "Invalid translation provided.");
	EXPECT_EQ(domain->get_translations().size(), 2u);

	domain->clear();
	EXPECT_EQ(domain->get_translations().size(), 0u);
	EXPECT_EQ(a->get_reference_count(), 1);
}

TEST_F(TranslationDomainTest, EmptyAnswersCountAsUnknown) {
	Ref<Translation> exact = make("fr", { { "A", "" } });
	Ref<Translation> partial = make("fr_BE", { { "A", "belge" } });
	domain->add_translation(exact);
	domain->add_translation(partial);
	ts->set_locale("fr");
	EXPECT_EQ(to_std(domain->translate("A", StringName())), "belge");
}

TEST_F(TranslationDomainTest, PseudolocalizationDefaults) {
	EXPECT_FALSE(domain->is_pseudolocalization_enabled());
	EXPECT_TRUE(domain->is_pseudolocalization_accents_enabled());
	EXPECT_FALSE(domain->is_pseudolocalization_double_vowels_enabled());
	EXPECT_FALSE(domain->is_pseudolocalization_fake_bidi_enabled());
	EXPECT_FALSE(domain->is_pseudolocalization_override_enabled());
	EXPECT_TRUE(domain->is_pseudolocalization_skip_placeholders_enabled());
	EXPECT_EQ(domain->get_pseudolocalization_expansion_ratio(), 0.0f);
	EXPECT_EQ(to_std(domain->get_pseudolocalization_prefix()), "[");
	EXPECT_EQ(to_std(domain->get_pseudolocalization_suffix()), "]");

	EXPECT_EQ(to_std(domain->pseudolocalize("Hello %s")), u8("[\u0124\u00E9\u0142\u0142\u00F4 %s]"));
	EXPECT_EQ(to_std(domain->translate("Hello %s", StringName())), "Hello %s");
	domain->set_pseudolocalization_enabled(true);
	EXPECT_EQ(to_std(domain->translate("Hello %s", StringName())), u8("[\u0124\u00E9\u0142\u0142\u00F4 %s]"));
	EXPECT_TRUE(domain->pseudolocalize(StringName()).is_empty());
}

TEST_F(TranslationDomainTest, PseudolocalizationTransforms) {
	domain->set_pseudolocalization_accents_enabled(false);
	domain->set_pseudolocalization_prefix("");
	domain->set_pseudolocalization_suffix("");

	domain->set_pseudolocalization_override_enabled(true);
	EXPECT_EQ(to_std(domain->pseudolocalize("Hi %d!")), "***%d*");
	domain->set_pseudolocalization_skip_placeholders_enabled(false);
	EXPECT_EQ(to_std(domain->pseudolocalize("Hi %d!")), "******");
	domain->set_pseudolocalization_override_enabled(false);
	domain->set_pseudolocalization_skip_placeholders_enabled(true);

	domain->set_pseudolocalization_double_vowels_enabled(true);
	EXPECT_EQ(to_std(domain->pseudolocalize("Boat")), "Booaat");
	EXPECT_EQ(to_std(domain->pseudolocalize("%o a")), "%o aa"); // Placeholder skipped.
	domain->set_pseudolocalization_double_vowels_enabled(false);

	domain->set_pseudolocalization_fake_bidi_enabled(true);
	EXPECT_EQ(to_std(domain->pseudolocalize("a\nb")), u8("\u202Ea\u202C\n\u202Eb\u202C"));
	EXPECT_EQ(to_std(domain->pseudolocalize("x%sy")), u8("\u202Ex\u202C%s\u202Ey\u202C"));
	domain->set_pseudolocalization_fake_bidi_enabled(false);

	domain->set_pseudolocalization_accents_enabled(true);
	EXPECT_EQ(to_std(domain->pseudolocalize("50%")), "50%"); // Last "%": no placeholder.
	EXPECT_EQ(to_std(domain->pseudolocalize("%%s")), "%%s");
	EXPECT_EQ(to_std(domain->pseudolocalize("%%d")), "%%d");
	EXPECT_EQ(to_std(domain->pseudolocalize("%q")), u8("%q\u0301"));
	EXPECT_EQ(to_std(domain->pseudolocalize("BKNn")), u8("\u00DF\u0138\u0439\u1F75"));
	EXPECT_EQ(to_std(domain->pseudolocalize("dz")), u8("d\u0301\u017A"));
}

TEST_F(TranslationDomainTest, PseudolocalizationPadding) {
	domain->set_pseudolocalization_accents_enabled(false);
	domain->set_pseudolocalization_expansion_ratio(0.5);
	EXPECT_EQ(to_std(domain->pseudolocalize("abcdefghij")), "[__abcdefghij__]");
	domain->set_pseudolocalization_expansion_ratio(0.3f);
	EXPECT_EQ(to_std(domain->pseudolocalize("abc")), "[abc]");

	domain->set_pseudolocalization_fake_bidi_enabled(true);
	domain->set_pseudolocalization_expansion_ratio(1.0);
	// The length before the transforms counts.
	EXPECT_EQ(to_std(domain->pseudolocalize("abcd")), u8("[__\u202Eabcd\u202C__]"));
	domain->set_pseudolocalization_fake_bidi_enabled(false);

	{
		ErrorCapture capture;
		domain->set_pseudolocalization_expansion_ratio(-1.0);
		EXPECT_EQ(to_std(domain->pseudolocalize("abcd")), "[abcd]");
		EXPECT_FALSE(capture.empty());
	}
	domain->set_pseudolocalization_expansion_ratio(NAN);
	EXPECT_EQ(to_std(domain->pseudolocalize("abcd")), "[abcd]");
}

TEST_F(TranslationDomainTest, ScriptFacingMethodsAndProperties) {
	Ref<Translation> a = make("fr", {});
	Ref<Translation> b = make("fr_CA", {});
	Ref<Translation> c = make("de", {});
	domain->call("add_translation", a);
	domain->add_translation(b);
	domain->add_translation(c);

	const TypedArray<Translation> all = domain->get_translations_bind();
	ASSERT_EQ(all.size(), 3);
	EXPECT_EQ(all.get_typed_builtin(), Variant::OBJECT);
	EXPECT_EQ(to_std(String(all.get_typed_class_name())), "Translation");
	EXPECT_EQ(Ref<Translation>(all[0]), a);
	EXPECT_EQ(Ref<Translation>(all[2]), c);

	const TypedArray<Translation> fr = domain->find_translations_bind("fr", false);
	ASSERT_EQ(fr.size(), 2);
	EXPECT_EQ(Ref<Translation>(fr[0]), a);
	EXPECT_EQ(Ref<Translation>(fr[1]), b);
	EXPECT_EQ(domain->find_translations_bind("it", false).size(), 0);

	const Array through_call = domain->call("find_translations", "fr", true);
	ASSERT_EQ(through_call.size(), 1);
	EXPECT_EQ(Ref<Translation>(through_call[0]), a);
	EXPECT_EQ(Array(domain->call("get_translations")).size(), 3);
	EXPECT_TRUE(bool(domain->call("has_translation_for_locale", "de", true)));

	domain->set("pseudolocalization_prefix", "<<");
	EXPECT_EQ(to_std(domain->get_pseudolocalization_prefix()), "<<");
	domain->set("enabled", false);
	EXPECT_FALSE(domain->is_enabled());
	EXPECT_FALSE(bool(domain->get("enabled")));
	domain->set("pseudolocalization_expansion_ratio", 0.5);
	EXPECT_FLOAT_EQ(domain->get_pseudolocalization_expansion_ratio(), 0.5f);
}
