#include "core/string/translation_server.h"
#include "core/config/engine.h"
#include "core/config/project_settings.h"

#include "core/object/class_db.h"
#include "core/variant/typed_array.h"

#include "tests/core/error_capture.h"
#include "tests/core/string/translation_test_helpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <iterator>
#include <thread>
#include <vector>

namespace {

struct LocaleCase {
	const char *input;
	bool add_defaults;
	const char *expected;
};

const LocaleCase standardize_cases[] = {
	{ "en-US", false, "en_US" },
	{ "EN_us", false, "EN" },
	{ "iw_IL", false, "he_IL" },
	{ "en_UK", false, "en_GB" },
	{ "C", false, "en" },
	{ "zh_TW", false, "zh_TW" },
	{ "zh_TW", true, "zh_Hant_TW" },
	{ "zh", true, "zh_Hans_CN" },
	{ "sr", true, "sr_Cyrl" },
	{ "pa_IN", true, "pa_Guru_IN" },
	{ "az", true, "az_Latn" },
	{ "sr@latin", false, "sr_Latn" },
	{ "sr@Cyrillic;latin", false, "sr_Cyrl" },
	{ "ca_ES_valencia", false, "ca_ES_valencia" },
	{ "ca_ES_VALENCIA", false, "ca_ES_valencia" },
	{ "es_ES_valencia", false, "es_ES" },
	{ "ca_valencia", false, "ca" },
	{ "ca@valencia", false, "ca_valencia" },
	{ "de_DE@euro", false, "de_DE" },
	{ "en_Abcd", false, "en" },
	{ "sr_Latn_RS", false, "sr_Latn_RS" },
	{ "uz_AF", true, "uz_Arab_AF" },
	{ "uz", true, "uz_Latn" },
	{ "in", false, "id" },
	{ "no_NO", false, "nb_NO" },
	{ "en_BU", false, "en_MM" },
	{ "sq_KV", false, "sq_XK" },
	{ "pt_TP", false, "pt_TL" },
	{ "es_ES_tradnl", false, "es_ES_tradnl" },
	{ "de_DE_tradnl", false, "de_DE" },
	{ "tt_RU_iqtelif", false, "tt_RU_iqtelif" },
	{ "aa_ER_SAAHO", false, "aa_ER_saaho" },
	{ "", false, "" },
	{ "pt_BR_x_y_z", false, "pt_BR" },
};

struct CompareCase {
	const char *a;
	const char *b;
	int expected;
};

const CompareCase compare_cases[] = {
	{ "en_US", "en_US", 10 },
	{ "en_US", "en_GB", 4 },
	{ "en", "en_US", 5 },
	{ "en", "fr", 0 },
	{ "zh_TW", "zh_Hant", 10 },
	{ "zh_CN", "zh_TW", 3 },
	{ "en-US", "en_US", 10 },
	{ "ca_ES_valencia", "ca_ES", 6 },
	{ "sr_Latn", "sr_Cyrl", 4 },
};

} // namespace

TEST(TranslationServer, StandardizeLocale) {
	ServerScope ts;
	for (const LocaleCase &c : standardize_cases) {
		EXPECT_EQ(to_std(ts->standardize_locale(c.input, c.add_defaults)), c.expected) << c.input << " defaults " << c.add_defaults;
	}
}

TEST(TranslationServer, CompareLocales) {
	ServerScope ts;
	for (const CompareCase &c : compare_cases) {
		EXPECT_EQ(ts->compare_locales(c.a, c.b), c.expected) << c.a << " | " << c.b;
		// The cached answer is the same.
		EXPECT_EQ(ts->compare_locales(c.a, c.b), c.expected) << c.a << " | " << c.b;
	}
}

TEST(TranslationServer, CompareLocalesFromManyThreads) {
	ServerScope ts;
	const TranslationServer *server = ts.server;
	std::atomic<int> mismatches{ 0 };
	std::vector<std::thread> threads;
	for (int t = 0; t < 8; t++) {
		threads.emplace_back([server, &mismatches, t]() {
			for (int round = 0; round < 200; round++) {
				for (const CompareCase &c : compare_cases) {
					if (server->compare_locales(c.a, c.b) != c.expected) {
						mismatches++;
					}
				}
				// New pairs keep the cache being written while others read it.
				if (server->compare_locales("en_" + itos(round * 8 + t), "en_US") != 5) {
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

TEST(TranslationServer, LocaleNames) {
	ServerScope ts;
	EXPECT_EQ(to_std(ts->get_locale_name("zh_Hant_TW")), "Chinese (Traditional Han), Taiwan");
	EXPECT_EQ(to_std(ts->get_locale_name("xx")), "xx");
	EXPECT_EQ(to_std(ts->get_locale_name("en-US")), "English, United States of America");
	EXPECT_EQ(to_std(ts->get_locale_name("sr_Latn")), "Serbian (Latin)");
	EXPECT_EQ(to_std(ts->get_locale_name("ca_ES_valencia")), "Catalan, Spain");
}

TEST(TranslationServer, PluralRulesLookup) {
	ServerScope ts;
	EXPECT_EQ(to_std(ts->get_plural_rules("pt_BR")), "nplurals=2; plural=(n > 1);");
	EXPECT_EQ(to_std(ts->get_plural_rules("pt_PT")), "nplurals=2; plural=(n != 1);");
	EXPECT_EQ(to_std(ts->get_plural_rules("pt-BR")), "nplurals=2; plural=(n > 1);");
	EXPECT_EQ(to_std(ts->get_plural_rules("ru_RU")), "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);");
	EXPECT_EQ(to_std(ts->get_plural_rules("gd")), "nplurals=4; plural=(n==1 || n==11 ? 0 : n==2 || n==12 ? 1 : (n>=3 && n<=10) || (n>=13 && n<=19) ? 2 : 3);");
	EXPECT_EQ(to_std(ts->get_plural_rules("root")), "nplurals=1; plural=0;");
	EXPECT_EQ(to_std(ts->get_plural_rules("xx")), "");
}

TEST(TranslationServer, ScriptSupport) {
	ServerScope ts;
	EXPECT_TRUE(ts->is_script_suppored_by_locale("sr", "Latn"));
	EXPECT_TRUE(ts->is_script_suppored_by_locale("sr", "Cyrl"));
	EXPECT_FALSE(ts->is_script_suppored_by_locale("en", "Cyrl"));
	EXPECT_TRUE(ts->is_script_suppored_by_locale("ja", "Jpan"));
	EXPECT_TRUE(ts->is_script_suppored_by_locale("zh_TW", "Hant"));
	EXPECT_TRUE(ts->is_script_suppored_by_locale("fr", "Dupl"));
	EXPECT_FALSE(ts->is_script_suppored_by_locale("ase", "Latn"));
	EXPECT_TRUE(ts->is_script_suppored_by_locale("nan", "Hans"));
	EXPECT_TRUE(ts->is_script_suppored_by_locale("nan", "Latn"));
	EXPECT_TRUE(ts->is_script_suppored_by_locale("xx_Cyrl", "Cyrl"));
}

TEST(TranslationServer, LanguageScriptTable) {
	ServerScope ts;
	// 368 languages written in Latin alone, 83 more that also use it.
	int latin = 0;
	for (const String &language : ts->get_all_languages()) {
		latin += ts->is_script_suppored_by_locale(language, "Latn");
	}
	EXPECT_EQ(latin, 451);
	EXPECT_TRUE(ts->is_script_suppored_by_locale("ko", "Kore"));
	EXPECT_TRUE(ts->is_script_suppored_by_locale("cmn", "Hant"));
	EXPECT_FALSE(ts->is_script_suppored_by_locale("cmn", "Latn"));
	EXPECT_TRUE(ts->is_script_suppored_by_locale("gom", "Mlym"));
}

TEST(TranslationServer, LocaleTables) {
	ServerScope ts;
	const Vector<String> languages = ts->get_all_languages();
	ASSERT_EQ(languages.size(), 615);
	EXPECT_EQ(to_std(languages[0]), "aa");
	EXPECT_EQ(to_std(languages[languages.size() - 1]), "zza");
	int nan_count = 0;
	int nan_index = -1;
	for (int i = 0; i < languages.size(); i++) {
		if (languages[i] == "nan") {
			nan_count++;
			nan_index = i;
		}
	}
	EXPECT_EQ(nan_count, 1);
	ASSERT_GT(nan_index, 0);
	EXPECT_EQ(to_std(languages[nan_index + 1]), "nap"); // Place of the first row.

	const Vector<String> scripts = ts->get_all_scripts();
	ASSERT_EQ(scripts.size(), 191);
	EXPECT_EQ(to_std(scripts[0]), "Adlm");
	EXPECT_EQ(to_std(scripts[scripts.size() - 1]), "Zanb");

	const Vector<String> countries = ts->get_all_countries();
	ASSERT_EQ(countries.size(), 261);
	EXPECT_EQ(to_std(countries[0]), "AC");
	EXPECT_EQ(to_std(countries[countries.size() - 1]), "ZW");

	struct NameCase {
		const char *code;
		const char *name;
	};
	const NameCase language_names[] = {
		{ "pr", "Pirate" }, { "en", "English" }, { "cmn", "Mandarin Chinese" }, { "nan", "Min Nan Chinese" },
		{ "vo", "Volapük" }, { "mi", "Māori" }, { "nb", "Norwegian Bokmål" }, { "gwi", "Gwichʼin" },
		{ "mgo", "Metaʼ" }, { "gd", "Scottish Gaelic" }, { "tlh", "Klingon" }, { "xyz", "xyz" }, { "", "" },
		{ "EN", "EN" },
	};
	for (const NameCase &c : language_names) {
		EXPECT_EQ(to_std(ts->get_language_name(String::utf8(c.code))), c.name) << c.code;
	}
	EXPECT_EQ(to_std(ts->get_script_name("Piqd")), "Klingon");
	EXPECT_EQ(to_std(ts->get_script_name("Mymr")), "Myanmar / Burmese");
	EXPECT_EQ(to_std(ts->get_script_name("Nshu")), "Nüshu");
	EXPECT_EQ(to_std(ts->get_script_name("Jpan")), "Jpan");
	EXPECT_EQ(to_std(ts->get_country_name("EZ")), "Eurozone");
	EXPECT_EQ(to_std(ts->get_country_name("CI")), "Côte d'Ivoire");
	EXPECT_EQ(to_std(ts->get_country_name("GD")), "Grenada");
	EXPECT_EQ(to_std(ts->get_country_name("UK")), "UK"); // Lookups do not rename.

	// Refilling gives the same content.
	TranslationServer::init_locale_info();
	EXPECT_EQ(ts->get_all_languages().size(), 615);
	EXPECT_EQ(ts->get_all_countries().size(), 261);
}

TEST(TranslationServer, NumberFormatting) {
	ServerScope ts;
	const String arabic = String::utf8("\u0661\u0662\u066B\u0665");
	EXPECT_EQ(ts->format_number("12.5", "ar"), arabic);
	EXPECT_EQ(ts->parse_number(arabic, "ar"), String("12.5"));
	EXPECT_EQ(ts->format_number("12.5", "ar-EG"), String("12.5")); // Keys use "_".
	EXPECT_EQ(ts->format_number("1e5", "bn"), String::utf8("\u09E7e\u09EB"));
	EXPECT_EQ(ts->format_number("1,5.2", "fa"), String::utf8("\u06F1\u066B\u06F5\u066B\u06F2"));
	EXPECT_EQ(ts->parse_number(String::utf8("\u06F1\u066B\u06F5\u066B\u06F2"), "fa"), String("1.5.2"));
	EXPECT_EQ(ts->format_number("2E3", "ar"), String::utf8("\u0662\u0627\u0633\u0663"));
	EXPECT_EQ(ts->parse_number(String::utf8("\u0662\u0627\u0633\u0663"), "ar"), String("2e3")); // Same mark for both.
	EXPECT_EQ(ts->format_number("7", "ccp"), String::utf8("\U0001113D"));
	EXPECT_EQ(ts->parse_number("0123456789", "my"), String("0123456789"));
	EXPECT_EQ(ts->format_number("42", "en"), String("42"));
	EXPECT_EQ(to_std(ts->get_percent_sign("ar")), "\u066A");
	EXPECT_EQ(to_std(ts->get_percent_sign("en")), "%");

	ErrorCapture capture;
	EXPECT_EQ(ts->format_number("12", ""), String("12"));
	EXPECT_TRUE(capture.has_error("Condition \"p_locale.is_empty()\" is true. Returning: p_string"));
	EXPECT_EQ(capture.last().function, "format_number");
	const std::string file = capture.last().file;
	EXPECT_EQ(file.substr(file.size() - 34), "core/string/translation_server.cpp");
	EXPECT_EQ(ts->parse_number("12", ""), String("12"));
	EXPECT_EQ(capture.last().function, "parse_number");
	EXPECT_EQ(to_std(ts->get_percent_sign("")), "%");
	EXPECT_TRUE(capture.has_error("Condition \"p_locale.is_empty()\" is true. Returning: \"%\""));
}

TEST(TranslationServer, SetLocaleAnnouncesChanges) {
	static int changes;
	changes = 0;
	ServerScope ts;
	TranslationServer::links.translation_changed = []() { changes++; };

	EXPECT_EQ(to_std(ts->get_locale()), "en");
	ts->set_locale("de-DE");
	EXPECT_EQ(to_std(ts->get_locale()), "de_DE");
	EXPECT_EQ(changes, 1);
	ts->set_locale("de_DE@euro"); // Same locale, other spelling.
	EXPECT_EQ(changes, 1);

	ErrorCapture capture;
	ts->set_locale("");
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Condition \"p_locale.is_empty()\" is true.");
	EXPECT_EQ(capture.last().message, "Locale cannot be an empty string.");
	EXPECT_EQ(capture.last().function, "set_locale");
	EXPECT_EQ(to_std(ts->get_locale()), "de_DE");
	EXPECT_EQ(changes, 1);

	ts->set_fallback_locale("en-US");
	EXPECT_EQ(to_std(ts->get_fallback_locale()), "en-US"); // Stored as given.

	ts->set_pseudolocalization_enabled(true);
	EXPECT_TRUE(ts->is_pseudolocalization_enabled());
	EXPECT_EQ(changes, 2);
	ts->reload_pseudolocalization();
	EXPECT_EQ(changes, 3);
}

TEST(TranslationServer, Domains) {
	ServerScope ts;
	EXPECT_TRUE(ts->has_domain(StringName()));
	EXPECT_TRUE(ts->has_domain("vorel.editor"));
	EXPECT_TRUE(ts->has_domain("vorel.properties"));
	EXPECT_TRUE(ts->has_domain("vorel.documentation"));
	EXPECT_FALSE(ts->has_domain("game"));
	EXPECT_EQ(ts->get_or_add_domain("vorel.editor"), ts->get_editor_domain());
	EXPECT_EQ(ts->get_or_add_domain(StringName()), ts->get_main_domain());

	Ref<TranslationDomain> game = ts->get_or_add_domain("game");
	ASSERT_TRUE(game.is_valid());
	EXPECT_TRUE(ts->has_domain("game"));
	EXPECT_EQ(ts->get_or_add_domain("game"), game);
	ts->remove_domain("game");
	EXPECT_FALSE(ts->has_domain("game"));
	ts->remove_domain("game"); // Absent: nothing.

	ErrorCapture capture;
	ts->remove_domain(StringName());
	ASSERT_EQ(capture.count(), 1u);
	EXPECT_EQ(capture.last().error, "Condition \"p_domain == StringName()\" is true.");
	EXPECT_EQ(capture.last().message, "Cannot remove main translation domain.");
	EXPECT_TRUE(ts->get_main_domain().is_valid());
}

TEST(TranslationServer, ToolLocale) {
	ServerScope ts;
	ts->set_fallback_locale("en");
	ts->set_locale("fr_CA");
	EXPECT_EQ(to_std(ts->get_tool_locale()), "en"); // No translations: the fallback.

	Ref<Translation> fr;
	fr.instantiate();
	fr->set_locale("fr");
	Ref<Translation> fr_fr;
	fr_fr.instantiate();
	fr_fr->set_locale("fr_FR");
	ts->add_translation(fr);
	ts->add_translation(fr_fr);
	// fr scores 5, fr_FR scores 4: the better one wins.
	EXPECT_EQ(to_std(ts->get_tool_locale()), "fr");

	Ref<Translation> fr_ca;
	fr_ca.instantiate();
	fr_ca->set_locale("fr-CA");
	ts->add_translation(fr_ca);
	EXPECT_EQ(to_std(ts->get_tool_locale()), "fr_CA");

	Engine engine;
	engine.set_editor_hint(true);
	EXPECT_EQ(to_std(ts->get_tool_locale()), "en"); // The editor domain has no French.
	Ref<Translation> editor_fr;
	editor_fr.instantiate();
	editor_fr->set_locale("fr_CA");
	ts->get_editor_domain()->add_translation(editor_fr);
	EXPECT_EQ(to_std(ts->get_tool_locale()), "fr_CA");
}

TEST(TranslationServer, SetupReadsSettings) {
	ServerScope ts;
	ProjectSettings *ps = memnew(ProjectSettings);
	ps->set_setting("internationalization/locale/test", "  pt-BR \t");
	ps->set_setting("internationalization/pseudolocalization/prefix", "<<");
	ps->set_setting("internationalization/pseudolocalization/use_pseudolocalization", true);
	ts->setup();
	EXPECT_EQ(to_std(ts->get_locale()), "pt_BR");
	EXPECT_EQ(to_std(ts->get_fallback_locale()), "en");
	EXPECT_TRUE(ts->is_pseudolocalization_enabled());
	EXPECT_EQ(to_std(ts->get_main_domain()->get_pseudolocalization_prefix()), "<<");
	EXPECT_EQ(to_std(ts->get_main_domain()->get_pseudolocalization_suffix()), "]");
	EXPECT_TRUE(ts->get_main_domain()->is_pseudolocalization_skip_placeholders_enabled());
	// The settings are declared with their defaults and the locale hint.
	EXPECT_EQ(String(ps->property_get_revert("internationalization/locale/fallback")), "en");
	EXPECT_EQ(ps->get_custom_property_info()["internationalization/locale/test"].hint, PROPERTY_HINT_LOCALE_ID);

	// Overrides apply where the server reloads with them.
	ps->set_setting("internationalization/pseudolocalization/suffix", ">>");
	ts->reload_pseudolocalization();
	EXPECT_EQ(to_std(ts->get_main_domain()->get_pseudolocalization_suffix()), ">>");

	// Without a test locale, the OS locale is used.
	ps->set_setting("internationalization/locale/test", "");
	TranslationServer::links.os_get_locale = []() -> String { return "ja_JP"; };
	ts->setup();
	EXPECT_EQ(to_std(ts->get_locale()), "ja_JP");
	memdelete(ps);

	// Without a settings store, the defaults.
	ts->setup();
	EXPECT_EQ(to_std(ts->get_fallback_locale()), "en");
}

TEST(TranslationServer, LoadProjectTranslations) {
	ServerScope ts;
	static Ref<Translation> loaded;
	loaded.instantiate();
	loaded->set_locale("de");
	ProjectSettings *ps = memnew(ProjectSettings);
	ps->set_setting("internationalization/locale/translations", PackedStringArray({ "res://missing.po", "res://de.po" }));
	TranslationServer::links.load_translation = [](const String &p_path) -> Ref<Translation> {
		return p_path == "res://de.po" ? loaded : Ref<Translation>();
	};
	Ref<Translation> stale;
	stale.instantiate();
	ts->add_translation(stale);
	ts->load_project_translations(ts->get_main_domain());
	EXPECT_FALSE(ts->has_translation(stale));
	EXPECT_TRUE(ts->has_translation(loaded));
	EXPECT_EQ(ts->get_translations().size(), 1u);
	loaded.unref();
	memdelete(ps);
}

TEST(TranslationServer, ArgumentOptions) {
	ServerScope ts;
	List<String> options;
	ts->get_argument_options("get_script_name", 0, &options);
	ASSERT_EQ(options.size(), 191);
	EXPECT_EQ(to_std(options.front()->get()), "\"Adlm\"");
	options.clear();
	ts->get_argument_options("get_language_name", 1, &options);
	EXPECT_EQ(options.size(), 0);
}

TEST(TranslationServer, ScriptFacingMethods) {
	ServerScope ts;
	Ref<Translation> fr;
	fr.instantiate();
	fr->set_locale("fr");
	fr->add_message("Yes", "Oui");
	ts->call("add_translation", fr);

	const TypedArray<Translation> all = ts->get_translations_bind();
	ASSERT_EQ(all.size(), 1);
	EXPECT_EQ(to_std(String(all.get_typed_class_name())), "Translation");
	EXPECT_EQ(Ref<Translation>(all[0]), fr);
	EXPECT_EQ(ts->find_translations_bind("fr_FR", false).size(), 1);
	EXPECT_EQ(ts->find_translations_bind("fr_FR", true).size(), 0);
	EXPECT_EQ(Array(ts->call("find_translations", "fr", true)).size(), 1);

	ts->call("set_locale", "fr");
	EXPECT_EQ(to_std(String(ts->call("translate", "Yes"))), "Oui");
	EXPECT_EQ(to_std(String(ts->call("standardize_locale", "fr-FR"))), to_std(ts->standardize_locale("fr-FR")));
	EXPECT_EQ((int64_t)ts->call("compare_locales", "fr", "fr"), 10);
	EXPECT_TRUE(ts->has_method("get_all_languages"));
	EXPECT_TRUE(ts->has_method("get_or_add_domain"));

	ts->set("pseudolocalization_enabled", true);
	EXPECT_TRUE(ts->is_pseudolocalization_enabled());
	ts->set("pseudolocalization_enabled", false);
	EXPECT_FALSE(bool(ts->get("pseudolocalization_enabled")));
}

// Every row of the plural rule table: each locale of a row gives its rule.
TEST(TranslationServer, PluralRuleTable) {
	ServerScope ts;
	const struct {
		const char *locales;
		const char *rule;
	} rows[] = {
		{ "bm bo dz hnj id ig ii in ja jbo jv jw kde kea km ko lkt lo ms my nqo osa root sah ses sg su th to tpi vi wo yo yue zh", "nplurals=1; plural=0;" },
		{ "af an asa ast az bal bem bez bg brx ca ce cgg chr ckb da de dv ee el en eo es et eu fi fo fur fy gl gsw ha haw he hu ia io it jgo ji jmc ka kaj kcg kk kkj kl ks ksb ku ky lb lg lij mas mgo ml mn mr nah nb nd ne nl nn nnh no nr ny nyn om or os pap ps pt rm rof rwk saq sc sd sdh seh sn so sq ss ssy st sv sw syr ta te teo tig tk tn tr ts ug ur uz ve vo vun wae xh xog yi", "nplurals=2; plural=(n != 1);" },
		{ "ak bho csw ff fr guw hy kab ln mg nso pa pt_BR si ti wa", "nplurals=2; plural=(n > 1);" },
		{ "is mk", "nplurals=2; plural=(n%10==1 && n%100!=11);" },
		{ "tzm", "nplurals=2; plural=(n<=1 || (n>=11 && n<=99));" },
		{ "am as bn doi fa gu hi kn pcm zu", "nplurals=2; plural=(n==0 || n==1);" },
		{ "ceb fil tl", "nplurals=2; plural=(n==1 || n==2 || n==3 || (n%10!=4 && n%10!=6 && n%10!=9));" },
		{ "prg", "nplurals=3; plural=(n%10==0 || (n%100>=11 && n%100<=19) ? 0 : n%10==1 && n%100!=11 ? 1 : 2);" },
		{ "lv", "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n != 0 ? 1 : 2);" },
		{ "lt", "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && (n%100<10 || n%100>=20) ? 1 : 2);" },
		{ "be hr ru sr uk", "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);" },
		{ "bs sh", "nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<12 || n%100>14) ? 1 : 2);" },
		{ "lag", "nplurals=3; plural=(n==0 ? 0 : (n==0 || n==1) && n!=0 ? 1 : 2);" },
		{ "blo ksh", "nplurals=3; plural=(n==0 ? 0 : n==1 ? 1 : 2);" },
		{ "shi", "nplurals=3; plural=(n==0 || n==1 ? 0 : n>=2 && n<=10 ? 1 : 2);" },
		{ "pl", "nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);" },
		{ "mo", "nplurals=3; plural=(n==1 ? 0 : n==0 || (n!=1 && n%100>=1 && n%100<=19) ? 1 : 2);" },
		{ "iu iw naq sat se sma smi smj smn sms", "nplurals=3; plural=(n==1 ? 0 : n==2 ? 1 : 2);" },
		{ "cs sk", "nplurals=3; plural=(n==1) ? 0 : (n>=2 && n<=4) ? 1 : 2;" },
		{ "ro", "nplurals=3; plural=n==1 ? 0 : (n==0 || (n%100 > 0 && n%100 < 20)) ? 1 : 2;" },
		{ "ga", "nplurals=3; plural=n==1 ? 0 : n==2 ? 1 : 2;" },
		{ "sl", "nplurals=4; plural=(n%100==1 ? 0 : n%100==2 ? 1 : n%100==3 || n%100==4 ? 2 : 3);" },
		{ "dsb hsb", "nplurals=4; plural=(n%100==1 ? 0 : n%100==2 ? 1 : n%100>=3 && n%100<=4 ? 2 : 3);" },
		{ "gv", "nplurals=4; plural=(n%10==1 ? 0 : n%10==2 ? 1 : n%100==0 || n%100==20 || n%100==40 || n%100==60 || n%100==80 ? 2 : 3);" },
		{ "gd", "nplurals=4; plural=(n==1 || n==11 ? 0 : n==2 || n==12 ? 1 : (n>=3 && n<=10) || (n>=13 && n<=19) ? 2 : 3);" },
		{ "br", "nplurals=5; plural=(n%10==1 && n%100!=11 && n%100!=71 && n%100!=91 ? 0 : n%10==2 && n%100!=12 && n%100!=72 && n%100!=92 ? 1 : ((n%10>=3 && n%10<=4) || n%10==9) && (n%100<10 || n%100>19) && (n%100<70 || n%100>79) && (n%100<90 || n%100>99) ? 2 : n!=0 && n%1000000==0 ? 3 : 4);" },
		{ "mt", "nplurals=5; plural=(n==1 ? 0 : n==2 ? 1 : n==0 || (n%100>=3 && n%100<=10) ? 2 : n%100>=11 && n%100<=19 ? 3 : 4);" },
		{ "kw", "nplurals=6; plural=(n==0 ? 0 : n==1 ? 1 : n%100==2 || n%100==22 || n%100==42 || n%100==62 || n%100==82 || (n%1000==0 && ((n%100000>=1000 && n%100000<=20000) || n%100000==40000 || n%100000==60000 || n%100000==80000)) || (n!=0 && n%1000000==100000) ? 2 : n%100==3 || n%100==23 || n%100==43 || n%100==63 || n%100==83 ? 3 : n!=1 && (n%100==1 || n%100==21 || n%100==41 || n%100==61 || n%100==81) ? 4 : 5);" },
		{ "ar ars", "nplurals=6; plural=(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n%100>=3 && n%100<=10 ? 3 : n%100>=11 && n%100<=99 ? 4 : 5);" },
		{ "cy", "nplurals=6; plural=(n==0 ? 0 : n==1 ? 1 : n==2 ? 2 : n==3 ? 3 : n==6 ? 4 : 5);" },
	};
	int locales = 0;
	for (const auto &row : rows) {
		const Vector<String> names = String(row.locales).split(" ");
		for (int i = 0; i < names.size(); i++) {
			EXPECT_EQ(to_std(ts->get_plural_rules(names[i])), row.rule) << to_std(names[i]);
			locales++;
		}
	}
	EXPECT_EQ(std::size(rows), 30u);
	EXPECT_EQ(locales, 219);
}

// The language, script and country codes, complete and in table order.
TEST(TranslationServer, LocaleTableKeysInOrder) {
	ServerScope ts;
	const char *languages[] = {
		"aa", "ab", "ace", "ach", "ada", "ady", "ae", "aeb", "af", "afh", "agq", "ain", "agr", "ak", "akk", "akz",
		"ale", "aln", "alt", "am", "an", "ang", "anp", "ar", "arc", "arn", "aro", "arp", "arq", "ars", "arw",
		"ary", "arz", "as", "asa", "ase", "ast", "av", "avk", "awa", "ayc", "ay", "az", "ba", "bal", "ban", "bar",
		"bas", "bax", "bbc", "bbj", "be", "bej", "bem", "ber", "bew", "bez", "bfd", "bfq", "bg", "bhb", "bgn",
		"bho", "bi", "bik", "bin", "bjn", "bkm", "bla", "bm", "bn", "bo", "bpy", "bqi", "br", "brh", "brx", "bs",
		"bss", "bua", "bug", "bum", "byn", "byv", "ca", "cad", "car", "cay", "cch", "ccp", "ce", "ceb", "cgg",
		"ch", "chb", "chg", "chk", "chm", "chn", "cho", "chp", "chr", "chy", "cic", "ckb", "cmn", "co", "cop",
		"cps", "cr", "crh", "crs", "cs", "csb", "cu", "cv", "cy", "da", "dak", "dar", "dav", "de", "del", "den",
		"dgr", "din", "dje", "doi", "dsb", "dtp", "dua", "dum", "dv", "dyo", "dyu", "dz", "dzg", "ebu", "ee",
		"efi", "egl", "egy", "eka", "el", "elx", "en", "enm", "eo", "es", "esu", "et", "eu", "ewo", "ext", "fa",
		"fan", "fat", "ff", "fi", "fil", "fit", "fj", "fo", "fon", "fr", "frc", "frm", "fro", "frp", "frr", "frs",
		"fur", "fy", "ga", "gaa", "gag", "gan", "gay", "gba", "gbz", "gd", "gez", "gil", "gl", "glk", "gmh", "gn",
		"goh", "gom", "gon", "gor", "got", "grb", "grc", "gsw", "gu", "guc", "gur", "guz", "gv", "gwi", "ha",
		"hai", "hak", "haw", "he", "hi", "hif", "hil", "hit", "hmn", "ho", "hne", "hr", "hsb", "hsn", "ht", "hu",
		"hup", "hus", "hy", "hz", "ia", "iba", "ibb", "id", "ie", "ig", "ii", "ik", "ilo", "inh", "io", "is", "it",
		"iu", "izh", "ja", "jam", "jbo", "jgo", "jmc", "jpr", "jrb", "jut", "jv", "ka", "kaa", "kab", "kac", "kaj",
		"kam", "kaw", "kbd", "kbl", "kcg", "kde", "kea", "ken", "kfo", "kg", "kgp", "kha", "kho", "khq", "khw",
		"ki", "kiu", "kj", "kk", "kkj", "kl", "kln", "km", "kmb", "kn", "ko", "koi", "kok", "kos", "kpe", "kr",
		"krc", "kri", "krj", "krl", "kru", "ks", "ksb", "ksf", "ksh", "ku", "kum", "kut", "kv", "kw", "ky", "la",
		"lad", "lag", "lah", "lam", "lb", "lez", "lfn", "lg", "li", "lij", "liv", "lkt", "lmo", "ln", "lo", "lol",
		"lou", "loz", "lrc", "lt", "ltg", "lu", "lua", "lui", "lun", "luo", "lus", "luy", "lv", "lzh", "lzz",
		"mad", "maf", "mag", "mai", "mak", "man", "mas", "mde", "mdf", "mdr", "men", "mer", "mfe", "mg", "mga",
		"mgh", "mgo", "mh", "mhr", "mi", "mic", "min", "miq", "mjw", "mk", "ml", "mn", "mnc", "mni", "mnw", "mos",
		"moh", "mr", "mrj", "ms", "mt", "mua", "mus", "mwl", "mwr", "mwv", "my", "mye", "myv", "mzn", "na", "nah",
		"nan", "nap", "naq", "nb", "nd", "nds", "ne", "new", "nhn", "ng", "nia", "niu", "njo", "nl", "nmg", "nn",
		"nnh", "nog", "non", "nov", "nqo", "nr", "nso", "nus", "nv", "nwc", "ny", "nym", "nyn", "nyo", "nzi", "oc",
		"oj", "om", "or", "os", "osa", "ota", "pa", "pag", "pal", "pam", "pap", "pau", "pcd", "pcm", "pdc", "pdt",
		"peo", "pfl", "phn", "pi", "pl", "pms", "pnt", "pon", "pr", "prg", "pro", "prs", "ps", "pt", "qu", "quc",
		"qug", "quy", "quz", "raj", "rap", "rar", "rgn", "rif", "rm", "rn", "ro", "rof", "rom", "rtm", "ru", "rue",
		"rug", "rup", "rw", "rwk", "sa", "sad", "sah", "sam", "saq", "sas", "sat", "saz", "sba", "sbp", "sc",
		"scn", "sco", "sd", "sdc", "sdh", "se", "see", "seh", "sei", "sel", "ses", "sg", "sga", "sgs", "sh", "shi",
		"shn", "shs", "shu", "si", "sid", "sk", "sl", "sli", "sly", "sm", "sma", "smj", "smn", "sms", "sn", "snk",
		"so", "sog", "son", "sq", "sr", "srn", "srr", "ss", "ssy", "st", "stq", "su", "suk", "sus", "sux", "sv",
		"sw", "swb", "swc", "syc", "syr", "szl", "ta", "tcy", "te", "tem", "teo", "ter", "tet", "tg", "th", "the",
		"ti", "tig", "tiv", "tk", "tkl", "tkr", "tl", "tlh", "tli", "tly", "tmh", "tn", "to", "tog", "tpi", "tr",
		"tru", "trv", "ts", "tsd", "tsi", "tt", "ttt", "tum", "tvl", "tw", "twq", "ty", "tyv", "tzm", "udm", "ug",
		"uga", "uk", "umb", "unm", "ur", "uz", "vai", "ve", "vec", "vep", "vi", "vls", "vmf", "vo", "vot", "vro",
		"vun", "wa", "wae", "wal", "war", "was", "wbp", "wo", "wuu", "xal", "xh", "xmf", "xog", "yao", "yap",
		"yav", "ybb", "yi", "yo", "yrl", "yue", "yuw", "za", "zap", "zbl", "zea", "zen", "zgh", "zh", "zu", "zun",
		"zza",
	};
	const char *scripts[] = {
		"Adlm", "Afak", "Aghb", "Ahom", "Arab", "Armi", "Armn", "Avst", "Bali", "Bamu", "Bass", "Batk", "Beng",
		"Bhks", "Blis", "Bopo", "Brah", "Brai", "Bugi", "Buhd", "Cakm", "Cans", "Cari", "Cham", "Cher", "Chrs",
		"Cirt", "Copt", "Cpmn", "Cprt", "Cyrl", "Deva", "Diak", "Dogr", "Dsrt", "Dupl", "Egyd", "Egyh", "Egyp",
		"Elba", "Elym", "Ethi", "Geok", "Geor", "Glag", "Gong", "Gonm", "Goth", "Gran", "Grek", "Gujr", "Guru",
		"Hang", "Hani", "Hano", "Hans", "Hant", "Hatr", "Hebr", "Hira", "Hluw", "Hmng", "Hmnp", "Hung", "Inds",
		"Ital", "Java", "Jurc", "Kali", "Kana", "Kawi", "Khar", "Khmr", "Khoj", "Kitl", "Kits", "Knda", "Kpel",
		"Kthi", "Lana", "Laoo", "Latn", "Leke", "Lepc", "Limb", "Lina", "Linb", "Lisu", "Loma", "Lyci", "Lydi",
		"Mahj", "Maka", "Mand", "Mani", "Marc", "Maya", "Medf", "Mend", "Merc", "Mero", "Mlym", "Modi", "Mong",
		"Moon", "Mroo", "Mtei", "Mult", "Mymr", "Nagm", "Nand", "Narb", "Nbat", "Newa", "Nkdb", "Nkgb", "Nkoo",
		"Nshu", "Ogam", "Olck", "Orkh", "Orya", "Osge", "Osma", "Ougr", "Palm", "Pauc", "Pcun", "Pelm", "Perm",
		"Phag", "Phli", "Phlp", "Phlv", "Phnx", "Piqd", "Plrd", "Prti", "Psin", "Ranj", "Rjng", "Rohg", "Roro",
		"Runr", "Samr", "Sara", "Sarb", "Saur", "Sgnw", "Shaw", "Shrd", "Shui", "Sidd", "Sind", "Sinh", "Sogd",
		"Sogo", "Sora", "Soyo", "Sund", "Sylo", "Syrc", "Tagb", "Takr", "Tale", "Talu", "Taml", "Tang", "Tavt",
		"Telu", "Teng", "Tfng", "Tglg", "Thaa", "Thai", "Tibt", "Tirh", "Tnsa", "Toto", "Ugar", "Vaii", "Visp",
		"Vith", "Wara", "Wcho", "Wole", "Xpeo", "Xsux", "Yezi", "Yiii", "Zanb",
	};
	const char *countries[] = {
		"AC", "AD", "AE", "AF", "AG", "AI", "AL", "AM", "AN", "AO", "AQ", "AR", "AS", "AT", "AU", "AW", "AX", "AZ",
		"BA", "BB", "BD", "BE", "BF", "BG", "BH", "BI", "BJ", "BL", "BM", "BN", "BO", "BQ", "BR", "BS", "BT", "BV",
		"BW", "BY", "BZ", "CA", "CC", "CD", "CF", "CG", "CH", "CI", "CK", "CL", "CM", "CN", "CO", "CP", "CR", "CQ",
		"CU", "CV", "CW", "CX", "CY", "CZ", "DE", "DG", "DJ", "DK", "DM", "DO", "DZ", "EA", "EC", "EE", "EG", "EH",
		"ER", "ES", "ET", "EU", "EZ", "FI", "FJ", "FK", "FM", "FO", "FR", "FX", "GA", "GB", "GD", "GE", "GF", "GG",
		"GH", "GI", "GL", "GM", "GN", "GP", "GQ", "GR", "GS", "GT", "GU", "GW", "GY", "HK", "HM", "HN", "HR", "HT",
		"HU", "IC", "ID", "IE", "IL", "IM", "IN", "IO", "IQ", "IR", "IS", "IT", "JE", "JM", "JO", "JP", "KE", "KG",
		"KH", "KI", "KM", "KN", "KP", "KR", "KW", "KY", "KZ", "LA", "LB", "LC", "LI", "LK", "LR", "LS", "LT", "LU",
		"LV", "LY", "MA", "MC", "MD", "ME", "MF", "MG", "MH", "MK", "ML", "MM", "MN", "MO", "MP", "MQ", "MR", "MS",
		"MT", "MU", "MV", "MW", "MX", "MY", "MZ", "NA", "NC", "NE", "NF", "NG", "NI", "NL", "NO", "NP", "NR", "NU",
		"NZ", "OM", "PA", "PE", "PF", "PG", "PH", "PK", "PL", "PM", "PN", "PR", "PS", "PT", "PW", "PY", "QA", "RE",
		"RO", "RS", "RU", "RW", "SA", "SB", "SC", "SD", "SE", "SG", "SH", "SI", "SJ", "SK", "SL", "SM", "SN", "SO",
		"SR", "SS", "ST", "SV", "SX", "SY", "SZ", "TA", "TC", "TD", "TF", "TG", "TH", "TJ", "TK", "TL", "TM", "TN",
		"TO", "TR", "TT", "TV", "TW", "TZ", "UA", "UG", "UM", "US", "UY", "UZ", "VA", "VC", "VE", "VG", "VI", "VN",
		"VU", "WF", "WS", "XK", "YE", "YT", "ZA", "ZM", "ZW",
	};
	const struct {
		Vector<String> got;
		const char *const *expected;
		size_t count;
	} lists[] = {
		{ ts->get_all_languages(), languages, std::size(languages) },
		{ ts->get_all_scripts(), scripts, std::size(scripts) },
		{ ts->get_all_countries(), countries, std::size(countries) },
	};
	for (const auto &list : lists) {
		ASSERT_EQ(size_t(list.got.size()), list.count);
		for (size_t i = 0; i < list.count; i++) {
			EXPECT_EQ(to_std(list.got[int(i)]), list.expected[i]) << i;
		}
	}
}

// Every locale of every numeral-system row: digits, decimal separator and
// percent sign, and back.
TEST(TranslationServer, NumeralSystemTable) {
	ServerScope ts;
	const struct {
		const char *locales;
		char32_t zero;
		const char *separator;
		const char *percent;
	} rows[] = {
		{ "ar ar_AE ar_BH ar_DJ ar_EG ar_ER ar_IL ar_IQ ar_JO ar_KM ar_KW ar_LB ar_MR ar_OM ar_PS ar_QA ar_SA ar_SD ar_SO ar_SS ar_SY ar_TD ar_YE ckb ckb_IQ ckb_IR sd sd_PK sd_Arab sd_Arab_PK", 0x660, "\u066B", "\u066A" },
		{ "fa fa_AF fa_IR ks ks_IN ks_Arab ks_Arab_IN lrc lrc_IQ lrc_IR mzn mzn_IR pa_PK pa_Arab pa_Arab_PK ps ps_AF ps_PK ur_IN uz_AF uz_Arab uz_Arab_AF", 0x6F0, "\u066B", "\u066A" },
		{ "as as_IN bn bn_BD bn_IN mni mni_IN mni_Beng mni_Beng_IN", 0x9E6, ".", "%" },
		{ "mr mr_IN ne ne_IN ne_NP sa sa_IN", 0x966, ".", "%" },
		{ "dz dz_BT", 0xF20, ".", "%" },
		{ "sat sat_IN sat_Olck sat_Olck_IN", 0x1C50, ".", "%" },
		{ "my my_MM", 0x1040, ".", "%" },
		{ "ccp ccp_BD ccp_IN", 0x11136, ".", "%" },
		{ "ff ff_Adlm_BF ff_Adlm_CM ff_Adlm_GH ff_Adlm_GM ff_Adlm_GN ff_Adlm_GW ff_Adlm_LR ff_Adlm_MR ff_Adlm_NE ff_Adlm_NG ff_Adlm_SL ff_Adlm_SN", 0x1E950, ".", "%" },
	};
	for (const auto &row : rows) {
		String expected;
		for (char32_t d = 0; d < 10; d++) {
			expected += String::chr(row.zero + d);
		}
		expected += String::utf8(row.separator) + String::chr(row.zero + 5);
		const Vector<String> locales = String(row.locales).split(" ");
		for (int i = 0; i < locales.size(); i++) {
			EXPECT_EQ(to_std(ts->format_number("0123456789.5", locales[i])), to_std(expected)) << to_std(locales[i]);
			EXPECT_EQ(to_std(ts->parse_number(expected, locales[i])), "0123456789.5") << to_std(locales[i]);
			EXPECT_EQ(to_std(ts->get_percent_sign(locales[i])), row.percent) << to_std(locales[i]);
		}
	}
}

// Script and country defaults for every record of the multi-script table.
TEST(TranslationServer, ScriptDefaultsTable) {
	ServerScope ts;
	const struct {
		const char *in;
		const char *out;
	} cases[] = {
		{ "az_AZ", "az_Latn_AZ" },
		{ "az_Latn", "az_Latn" },
		{ "az", "az_Latn" },
		{ "az_IR", "az_Arab_IR" },
		{ "az_Arab", "az_Arab" },
		{ "bs_BA", "bs_Latn_BA" },
		{ "bs_Latn", "bs_Latn" },
		{ "bs", "bs_Latn" },
		{ "ff_BF", "ff_Latn_BF" },
		{ "ff_CM", "ff_Latn_CM" },
		{ "ff_GH", "ff_Latn_GH" },
		{ "ff_GM", "ff_Latn_GM" },
		{ "ff_GN", "ff_Latn_GN" },
		{ "ff_GW", "ff_Latn_GW" },
		{ "ff_LR", "ff_Latn_LR" },
		{ "ff_MR", "ff_Latn_MR" },
		{ "ff_NE", "ff_Latn_NE" },
		{ "ff_NG", "ff_Latn_NG" },
		{ "ff_SL", "ff_Latn_SL" },
		{ "ff_SN", "ff_Latn_SN" },
		{ "ff_Latn", "ff_Latn" },
		{ "ff", "ff_Latn" },
		{ "pa_PK", "pa_Arab_PK" },
		{ "pa_Arab", "pa_Arab_PK" },
		{ "pa", "pa_Arab_PK" },
		{ "pa_IN", "pa_Guru_IN" },
		{ "pa_Guru", "pa_Guru_IN" },
		{ "sd_PK", "sd_Arab_PK" },
		{ "sd_Arab", "sd_Arab_PK" },
		{ "sd", "sd_Arab_PK" },
		{ "sd_IN", "sd_Deva_IN" },
		{ "sd_Deva", "sd_Deva_IN" },
		{ "shi_MA", "shi_Tfng_MA" },
		{ "shi_Tfng", "shi_Tfng" },
		{ "shi", "shi_Tfng" },
		{ "sr_BA", "sr_Cyrl_BA" },
		{ "sr_RS", "sr_Cyrl_RS" },
		{ "sr_XK", "sr_Cyrl_XK" },
		{ "sr_Cyrl", "sr_Cyrl" },
		{ "sr", "sr_Cyrl" },
		{ "sr_ME", "sr_Latn_ME" },
		{ "sr_Latn", "sr_Latn" },
		{ "uz_UZ", "uz_Latn_UZ" },
		{ "uz_Latn", "uz_Latn" },
		{ "uz", "uz_Latn" },
		{ "uz_AF", "uz_Arab_AF" },
		{ "uz_Arab", "uz_Arab_AF" },
		{ "vai_LR", "vai_Vaii_LR" },
		{ "vai_Vaii", "vai_Vaii" },
		{ "vai", "vai_Vaii" },
		{ "yue_CN", "yue_Hans_CN" },
		{ "yue_Hans", "yue_Hans_CN" },
		{ "yue", "yue_Hans_CN" },
		{ "yue_HK", "yue_Hant_HK" },
		{ "yue_Hant", "yue_Hant_HK" },
		{ "zh_CN", "zh_Hans_CN" },
		{ "zh_SG", "zh_Hans_SG" },
		{ "zh_Hans", "zh_Hans_CN" },
		{ "zh", "zh_Hans_CN" },
		{ "zh_HK", "zh_Hant_HK" },
		{ "zh_MO", "zh_Hant_MO" },
		{ "zh_TW", "zh_Hant_TW" },
		{ "zh_Hant", "zh_Hant_TW" },
	};
	for (const auto &c : cases) {
		EXPECT_EQ(to_std(ts->standardize_locale(c.in, true)), c.out) << c.in;
	}
}

// The script sets of every language, checked against every script named in
// them.
TEST(TranslationServer, LanguageScriptSets) {
	ServerScope ts;
	const char *scripts = "Adlm Aghb Arab Armi Armn Avst Bali Bamu Batk Beng Blis Bopo Brah Bugi Cakm Cans Cher Copt Cyrl Deva Dsrt Dupl Egyp Elba Ethi Geor Goth Gran Grek Gujr Guru Hang Hani Hans Hant Hebr Hira Hmng Java Jpan Kana Kawi Khar Khmr Khoj Knda Kore Laoo Latn Mahj Mani Mend Mlym Modi Mong Mtei Mymr Nbat Newa Nkoo Ogam Olck Orya Osge Osma Palm Perm Phag Phli Phlp Phnx Piqd Ranj Runr Samr Saur Shaw Shrd Sidd Sind Sinh Sogd Sund Syrc Takr Taml Telu Tfng Tglg Thaa Thai Tibt Tirh Ugar Vaii Xpeo Xsux Yiii Zzzz";
	const struct {
		const char *language;
		const char *scripts;
	} rows[] = {
		{ "aa", "Latn" },
		{ "ab", "Cyrl" },
		{ "ace", "Latn" },
		{ "ach", "Latn" },
		{ "ada", "Latn" },
		{ "ady", "Cyrl" },
		{ "ae", "Avst" },
		{ "aeb", "Arab" },
		{ "af", "Latn" },
		{ "afh", "Latn" },
		{ "agq", "Latn" },
		{ "ain", "Kana Latn" },
		{ "agr", "Latn" },
		{ "ak", "Latn" },
		{ "akk", "Xsux" },
		{ "akz", "Latn" },
		{ "ale", "Latn" },
		{ "aln", "Latn" },
		{ "alt", "Cyrl" },
		{ "am", "Ethi" },
		{ "an", "Latn" },
		{ "ang", "Latn" },
		{ "anp", "Deva" },
		{ "ar", "Arab Syrc" },
		{ "arc", "Armi Nbat Palm" },
		{ "arn", "Latn" },
		{ "aro", "Latn" },
		{ "arp", "Latn" },
		{ "arq", "Arab" },
		{ "ars", "Arab" },
		{ "arw", "Latn" },
		{ "ary", "Arab" },
		{ "arz", "Arab" },
		{ "as", "Beng" },
		{ "asa", "Latn" },
		{ "ase", "" },
		{ "ast", "Latn" },
		{ "av", "Cyrl" },
		{ "avk", "Latn" },
		{ "awa", "Deva" },
		{ "ayc", "Latn" },
		{ "ay", "Latn" },
		{ "az", "Arab Cyrl Latn" },
		{ "ba", "Cyrl" },
		{ "bal", "Arab Latn" },
		{ "ban", "Bali Latn" },
		{ "bar", "Latn" },
		{ "bas", "Latn" },
		{ "bax", "Bamu" },
		{ "bbc", "Batk Latn" },
		{ "bbj", "Latn" },
		{ "be", "Cyrl" },
		{ "bej", "Arab" },
		{ "bem", "Latn" },
		{ "ber", "Arab Latn Tfng" },
		{ "bew", "Latn" },
		{ "bez", "Latn" },
		{ "bfd", "Latn" },
		{ "bfq", "Taml" },
		{ "bg", "Cyrl" },
		{ "bhb", "Deva" },
		{ "bgn", "Arab" },
		{ "bho", "Deva" },
		{ "bi", "Latn" },
		{ "bik", "Latn" },
		{ "bin", "Latn" },
		{ "bjn", "Latn" },
		{ "bkm", "Latn" },
		{ "bla", "Latn" },
		{ "bm", "Latn Nkoo" },
		{ "bn", "Beng" },
		{ "bo", "Tibt" },
		{ "bpy", "Beng" },
		{ "bqi", "Arab" },
		{ "br", "Latn" },
		{ "brh", "Arab Latn" },
		{ "brx", "Deva" },
		{ "bs", "Cyrl Latn" },
		{ "bss", "Latn" },
		{ "bua", "Cyrl" },
		{ "bug", "Bugi Latn" },
		{ "bum", "Latn" },
		{ "byn", "Ethi" },
		{ "byv", "Latn" },
		{ "ca", "Latn" },
		{ "cad", "Latn" },
		{ "car", "Latn" },
		{ "cay", "Latn" },
		{ "cch", "Latn" },
		{ "ccp", "Beng Cakm" },
		{ "ce", "Cyrl" },
		{ "ceb", "Latn" },
		{ "cgg", "Latn" },
		{ "ch", "Latn" },
		{ "chb", "Latn" },
		{ "chg", "Arab" },
		{ "chk", "Latn" },
		{ "chm", "Cyrl" },
		{ "chn", "Latn" },
		{ "cho", "Latn" },
		{ "chp", "Cans Latn" },
		{ "chr", "Cher" },
		{ "chy", "Latn" },
		{ "cic", "Latn" },
		{ "ckb", "Arab" },
		{ "cmn", "Hani Hans Hant" },
		{ "co", "Latn" },
		{ "cop", "Arab Copt Grek" },
		{ "cps", "Latn" },
		{ "cr", "Cans Latn" },
		{ "crh", "Cyrl" },
		{ "crs", "Latn" },
		{ "cs", "Latn" },
		{ "csb", "Latn" },
		{ "cu", "Cyrl" },
		{ "cv", "Cyrl" },
		{ "cy", "Latn" },
		{ "da", "Latn" },
		{ "dak", "Latn" },
		{ "dar", "Cyrl" },
		{ "dav", "Latn" },
		{ "de", "Latn Runr" },
		{ "del", "Latn" },
		{ "den", "Cans Latn" },
		{ "dgr", "Latn" },
		{ "din", "Latn" },
		{ "dje", "Latn" },
		{ "doi", "Arab Deva Takr" },
		{ "dsb", "Latn" },
		{ "dtp", "Latn" },
		{ "dua", "Latn" },
		{ "dum", "Latn" },
		{ "dv", "Thaa" },
		{ "dyo", "Arab Latn" },
		{ "dyu", "Latn" },
		{ "dz", "Tibt" },
		{ "dzg", "Latn" },
		{ "ebu", "Latn" },
		{ "ee", "Latn" },
		{ "efi", "Latn" },
		{ "egl", "Latn" },
		{ "egy", "Egyp" },
		{ "eka", "Latn" },
		{ "el", "Grek" },
		{ "elx", "Xsux" },
		{ "en", "Dsrt Latn Shaw" },
		{ "enm", "Latn" },
		{ "eo", "Latn" },
		{ "es", "Latn" },
		{ "esu", "Latn" },
		{ "et", "Latn" },
		{ "eu", "Latn" },
		{ "ewo", "Latn" },
		{ "ext", "Latn" },
		{ "fa", "Arab" },
		{ "fan", "Latn" },
		{ "fat", "Latn" },
		{ "ff", "Adlm Latn" },
		{ "fi", "Latn" },
		{ "fil", "Latn Tglg" },
		{ "fit", "Latn" },
		{ "fj", "Latn" },
		{ "fo", "Latn" },
		{ "fon", "Latn" },
		{ "fr", "Dupl Latn" },
		{ "frc", "Latn" },
		{ "frm", "Latn" },
		{ "fro", "Latn" },
		{ "frp", "Latn" },
		{ "frr", "Latn" },
		{ "frs", "Latn" },
		{ "fur", "Latn" },
		{ "fy", "Latn" },
		{ "ga", "Latn" },
		{ "gaa", "Latn" },
		{ "gag", "Cyrl Latn" },
		{ "gan", "Hani Hans" },
		{ "gay", "Latn" },
		{ "gba", "Latn" },
		{ "gbz", "Arab" },
		{ "gd", "Latn" },
		{ "gez", "Ethi" },
		{ "gil", "Latn" },
		{ "gl", "Latn" },
		{ "glk", "Arab" },
		{ "gmh", "Latn" },
		{ "gn", "Latn" },
		{ "goh", "Latn" },
		{ "gom", "Arab Deva Knda Latn Mlym" },
		{ "gon", "Deva Telu" },
		{ "gor", "Latn" },
		{ "got", "Goth" },
		{ "grb", "Latn" },
		{ "grc", "Grek" },
		{ "gsw", "Latn" },
		{ "gu", "Gujr" },
		{ "guc", "Latn" },
		{ "gur", "Latn" },
		{ "guz", "Latn" },
		{ "gv", "Latn" },
		{ "gwi", "Latn" },
		{ "ha", "Arab Latn" },
		{ "hai", "Latn" },
		{ "hak", "Hani Hans Hant" },
		{ "haw", "Latn" },
		{ "he", "Hebr" },
		{ "hi", "Deva Latn Mahj" },
		{ "hif", "Deva Latn" },
		{ "hil", "Latn" },
		{ "hit", "Xsux" },
		{ "hmn", "Hmng Latn" },
		{ "ho", "Latn" },
		{ "hne", "Deva" },
		{ "hr", "Latn" },
		{ "hsb", "Latn" },
		{ "hsn", "Hani Hans" },
		{ "ht", "Latn" },
		{ "hu", "Latn" },
		{ "hup", "Latn" },
		{ "hus", "Latn" },
		{ "hy", "Armn" },
		{ "hz", "Latn" },
		{ "ia", "Latn" },
		{ "iba", "Latn" },
		{ "ibb", "Latn" },
		{ "id", "Arab Latn" },
		{ "ie", "Latn" },
		{ "ig", "Latn" },
		{ "ii", "Latn Yiii" },
		{ "ik", "Latn" },
		{ "ilo", "Latn" },
		{ "inh", "Cyrl" },
		{ "io", "Latn" },
		{ "is", "Latn" },
		{ "it", "Latn" },
		{ "iu", "Cans Latn" },
		{ "izh", "Latn" },
		{ "ja", "Hani Hira Jpan Kana" },
		{ "jam", "Latn" },
		{ "jbo", "Latn" },
		{ "jgo", "Latn" },
		{ "jmc", "Latn" },
		{ "jpr", "Hebr" },
		{ "jrb", "Hebr" },
		{ "jut", "Latn" },
		{ "jv", "Java Latn" },
		{ "ka", "Geor" },
		{ "kaa", "Cyrl Latn" },
		{ "kab", "Latn" },
		{ "kac", "Latn" },
		{ "kaj", "Latn" },
		{ "kam", "Latn" },
		{ "kaw", "Bali Java Kawi" },
		{ "kbd", "Cyrl" },
		{ "kbl", "Arab" },
		{ "kcg", "Latn" },
		{ "kde", "Latn" },
		{ "kea", "Latn" },
		{ "ken", "Latn" },
		{ "kfo", "Latn" },
		{ "kg", "Latn" },
		{ "kgp", "Latn" },
		{ "kha", "Beng Latn" },
		{ "kho", "Brah Khar" },
		{ "khq", "Latn" },
		{ "khw", "Arab" },
		{ "ki", "Latn" },
		{ "kiu", "Latn" },
		{ "kj", "Latn" },
		{ "kk", "Arab Cyrl" },
		{ "kkj", "Latn" },
		{ "kl", "Latn" },
		{ "kln", "Latn" },
		{ "km", "Khmr" },
		{ "kmb", "Latn" },
		{ "kn", "Knda" },
		{ "ko", "Hang Hani Kore" },
		{ "koi", "Cyrl" },
		{ "kok", "Deva Latn" },
		{ "kos", "Latn" },
		{ "kpe", "Latn" },
		{ "kr", "Latn" },
		{ "krc", "Cyrl" },
		{ "kri", "Latn" },
		{ "krj", "Latn" },
		{ "krl", "Latn" },
		{ "kru", "Deva" },
		{ "ks", "Arab Deva" },
		{ "ksb", "Latn" },
		{ "ksf", "Latn" },
		{ "ksh", "Latn" },
		{ "ku", "Arab Cyrl Latn" },
		{ "kum", "Cyrl" },
		{ "kut", "Latn" },
		{ "kv", "Cyrl Perm" },
		{ "kw", "Latn" },
		{ "ky", "Arab Cyrl Latn" },
		{ "la", "Latn" },
		{ "lad", "Hebr" },
		{ "lag", "Latn" },
		{ "lah", "Arab" },
		{ "lam", "Latn" },
		{ "lb", "Latn" },
		{ "lez", "Aghb Cyrl" },
		{ "lfn", "Cyrl Latn" },
		{ "lg", "Latn" },
		{ "li", "Latn" },
		{ "lij", "Latn" },
		{ "liv", "Latn" },
		{ "lkt", "Latn" },
		{ "lmo", "Latn" },
		{ "ln", "Latn" },
		{ "lo", "Laoo" },
		{ "lol", "Latn" },
		{ "lou", "Latn" },
		{ "loz", "Latn" },
		{ "lrc", "Arab" },
		{ "lt", "Latn" },
		{ "ltg", "Latn" },
		{ "lu", "Latn" },
		{ "lua", "Latn" },
		{ "lui", "Latn" },
		{ "lun", "Latn" },
		{ "luo", "Latn" },
		{ "lus", "Beng" },
		{ "luy", "Latn" },
		{ "lv", "Latn" },
		{ "lzh", "Hant" },
		{ "lzz", "Geor Latn" },
		{ "mad", "Latn" },
		{ "maf", "Latn" },
		{ "mag", "Deva" },
		{ "mai", "Deva Tirh" },
		{ "mak", "Bugi Latn" },
		{ "man", "Latn Nkoo" },
		{ "mas", "Latn" },
		{ "mde", "Arab Latn" },
		{ "mdf", "Cyrl" },
		{ "mdr", "Bugi Latn" },
		{ "men", "Latn Mend" },
		{ "mer", "Latn" },
		{ "mfe", "Latn" },
		{ "mg", "Latn" },
		{ "mga", "Latn" },
		{ "mgh", "Latn" },
		{ "mgo", "Latn" },
		{ "mh", "Latn" },
		{ "mhr", "Cyrl" },
		{ "mi", "Latn" },
		{ "mic", "Latn" },
		{ "min", "Latn" },
		{ "miq", "Latn" },
		{ "mjw", "Latn" },
		{ "mk", "Cyrl" },
		{ "ml", "Mlym" },
		{ "mn", "Cyrl Mong Phag" },
		{ "mnc", "Mong" },
		{ "mni", "Beng Mtei" },
		{ "mnw", "Mymr" },
		{ "mos", "Latn" },
		{ "moh", "Latn" },
		{ "mr", "Deva Modi" },
		{ "mrj", "Cyrl" },
		{ "ms", "Arab Latn" },
		{ "mt", "Latn" },
		{ "mua", "Latn" },
		{ "mus", "Latn" },
		{ "mwl", "Latn" },
		{ "mwr", "Deva" },
		{ "mwv", "Latn" },
		{ "my", "Mymr" },
		{ "mye", "Latn" },
		{ "myv", "Cyrl" },
		{ "mzn", "Arab" },
		{ "na", "Latn" },
		{ "nah", "Latn" },
		{ "nan", "Hani Hans Hant Latn" },
		{ "nap", "Latn" },
		{ "naq", "Latn" },
		{ "nb", "Latn" },
		{ "nd", "Latn" },
		{ "nds", "Latn" },
		{ "ne", "Deva" },
		{ "new", "Deva" },
		{ "nhn", "Latn" },
		{ "ng", "Latn" },
		{ "nia", "Latn" },
		{ "niu", "Latn" },
		{ "njo", "Latn" },
		{ "nl", "Latn" },
		{ "nmg", "Latn" },
		{ "nn", "Latn" },
		{ "nnh", "Latn" },
		{ "nog", "Cyrl" },
		{ "non", "Runr" },
		{ "nov", "Latn" },
		{ "nqo", "Nkoo" },
		{ "nr", "Latn" },
		{ "nso", "Latn" },
		{ "nus", "Latn" },
		{ "nv", "Latn" },
		{ "nwc", "Brah Deva Newa Ranj Sidd" },
		{ "ny", "Latn" },
		{ "nym", "Latn" },
		{ "nyn", "Latn" },
		{ "nyo", "Latn" },
		{ "nzi", "Latn" },
		{ "oc", "Latn" },
		{ "oj", "Cans Latn" },
		{ "om", "Ethi Latn" },
		{ "or", "Orya" },
		{ "os", "Cyrl" },
		{ "osa", "Latn Osge" },
		{ "ota", "Arab" },
		{ "pa", "Arab Guru" },
		{ "pag", "Latn" },
		{ "pal", "Phli Phlp" },
		{ "pam", "Latn" },
		{ "pap", "Latn" },
		{ "pau", "Latn" },
		{ "pcd", "Latn" },
		{ "pcm", "Latn" },
		{ "pdc", "Latn" },
		{ "pdt", "Latn" },
		{ "peo", "Xpeo" },
		{ "pfl", "Latn" },
		{ "phn", "Phnx" },
		{ "pi", "Deva Latn Mymr Sinh Thai" },
		{ "pl", "Latn" },
		{ "pms", "Latn" },
		{ "pnt", "Cyrl Grek Latn" },
		{ "pon", "Latn" },
		{ "pr", "Latn" },
		{ "prg", "Latn" },
		{ "pro", "Latn" },
		{ "prs", "Arab" },
		{ "ps", "Arab" },
		{ "pt", "Latn" },
		{ "qu", "Latn" },
		{ "quc", "Latn" },
		{ "qug", "Latn" },
		{ "quy", "Latn" },
		{ "quz", "Latn" },
		{ "raj", "Deva" },
		{ "rap", "Latn" },
		{ "rar", "Latn" },
		{ "rgn", "Latn" },
		{ "rif", "Latn Tfng" },
		{ "rm", "Latn" },
		{ "rn", "Latn" },
		{ "ro", "Cyrl Latn" },
		{ "rof", "Latn" },
		{ "rom", "Cyrl Latn" },
		{ "rtm", "Latn" },
		{ "ru", "Cyrl" },
		{ "rue", "Cyrl" },
		{ "rug", "Latn" },
		{ "rup", "Latn" },
		{ "rw", "Latn" },
		{ "rwk", "Latn" },
		{ "sa", "Deva Gran Shrd Sidd Sinh" },
		{ "sad", "Latn" },
		{ "sah", "Cyrl" },
		{ "sam", "Hebr Samr" },
		{ "saq", "Latn" },
		{ "sas", "Latn" },
		{ "sat", "Beng Deva Latn Olck Orya" },
		{ "saz", "Saur" },
		{ "sba", "Latn" },
		{ "sbp", "Latn" },
		{ "sc", "Latn" },
		{ "scn", "Latn" },
		{ "sco", "Latn" },
		{ "sd", "Arab Deva Khoj Sind" },
		{ "sdc", "Latn" },
		{ "sdh", "Arab" },
		{ "se", "Arab Cyrl Latn" },
		{ "see", "Latn" },
		{ "seh", "Latn" },
		{ "sei", "Latn" },
		{ "sel", "Cyrl" },
		{ "ses", "Latn" },
		{ "sg", "Latn" },
		{ "sga", "Latn Ogam" },
		{ "sgs", "Latn" },
		{ "sh", "Cyrl Latn" },
		{ "shi", "Arab Latn Tfng" },
		{ "shn", "Mymr" },
		{ "shs", "Dupl Latn" },
		{ "shu", "Arab" },
		{ "si", "Sinh" },
		{ "sid", "Latn" },
		{ "sk", "Latn" },
		{ "sl", "Latn" },
		{ "sli", "Latn" },
		{ "sly", "Latn" },
		{ "sm", "Latn" },
		{ "sma", "Latn" },
		{ "smj", "Latn" },
		{ "smn", "Latn" },
		{ "sms", "Latn" },
		{ "sn", "Latn" },
		{ "snk", "Latn" },
		{ "so", "Arab Latn Osma" },
		{ "sog", "Mani Sogd Syrc" },
		{ "son", "Arab Latn" },
		{ "sq", "Elba Latn" },
		{ "sr", "Cyrl Latn" },
		{ "srn", "Latn" },
		{ "srr", "Latn" },
		{ "ss", "Latn" },
		{ "ssy", "Latn" },
		{ "st", "Latn" },
		{ "stq", "Latn" },
		{ "su", "Latn Sund" },
		{ "suk", "Latn" },
		{ "sus", "Arab Latn" },
		{ "sux", "Xsux" },
		{ "sv", "Latn" },
		{ "sw", "Latn" },
		{ "swb", "Arab Latn" },
		{ "swc", "Arab Latn" },
		{ "syc", "Syrc" },
		{ "syr", "Syrc" },
		{ "szl", "Latn" },
		{ "ta", "Taml" },
		{ "tcy", "Knda" },
		{ "te", "Telu" },
		{ "tem", "Latn" },
		{ "teo", "Latn" },
		{ "ter", "Latn" },
		{ "tet", "Latn" },
		{ "tg", "Arab Cyrl Latn" },
		{ "th", "Thai" },
		{ "the", "Deva" },
		{ "ti", "Ethi" },
		{ "tig", "Ethi" },
		{ "tiv", "Latn" },
		{ "tk", "Arab Cyrl Latn" },
		{ "tkl", "Latn" },
		{ "tkr", "Cyrl Latn" },
		{ "tl", "Arab Blis Latn" },
		{ "tlh", "Latn Piqd" },
		{ "tli", "Latn" },
		{ "tly", "Arab Cyrl Latn" },
		{ "tmh", "Latn" },
		{ "tn", "Latn" },
		{ "to", "Latn" },
		{ "tog", "Latn" },
		{ "tpi", "Latn" },
		{ "tr", "Arab Latn" },
		{ "tru", "Latn Syrc" },
		{ "trv", "Latn" },
		{ "ts", "Latn" },
		{ "tsd", "Grek" },
		{ "tsi", "Latn" },
		{ "tt", "Cyrl" },
		{ "ttt", "Arab Cyrl Latn" },
		{ "tum", "Latn" },
		{ "tvl", "Latn" },
		{ "tw", "Latn" },
		{ "twq", "Latn" },
		{ "ty", "Latn" },
		{ "tyv", "Cyrl" },
		{ "tzm", "Latn Tfng" },
		{ "udm", "Cyrl Latn" },
		{ "ug", "Arab Cyrl Latn" },
		{ "uga", "Ugar" },
		{ "uk", "Cyrl" },
		{ "umb", "Latn" },
		{ "unm", "Latn" },
		{ "ur", "Arab" },
		{ "uz", "Arab Cyrl Latn" },
		{ "vai", "Latn Vaii" },
		{ "ve", "Latn" },
		{ "vec", "Latn" },
		{ "vep", "Latn" },
		{ "vi", "Hani Latn" },
		{ "vls", "Latn" },
		{ "vmf", "Latn" },
		{ "vo", "Latn" },
		{ "vot", "Latn" },
		{ "vro", "Latn" },
		{ "vun", "Latn" },
		{ "wa", "Latn" },
		{ "wae", "Latn" },
		{ "wal", "Ethi" },
		{ "war", "Latn" },
		{ "was", "Latn" },
		{ "wbp", "Latn" },
		{ "wo", "Arab Latn" },
		{ "wuu", "Hani Hans" },
		{ "xal", "Cyrl" },
		{ "xh", "Latn" },
		{ "xmf", "Geor" },
		{ "xog", "Latn" },
		{ "yao", "Latn" },
		{ "yap", "Latn" },
		{ "yav", "Latn" },
		{ "ybb", "Latn" },
		{ "yi", "Hebr" },
		{ "yo", "Latn" },
		{ "yrl", "Latn" },
		{ "yue", "Hani Hans Hant" },
		{ "yuw", "Latn" },
		{ "za", "Hani Hans Latn" },
		{ "zap", "Latn" },
		{ "zbl", "Blis" },
		{ "zea", "Latn" },
		{ "zen", "Tfng" },
		{ "zgh", "Tfng" },
		{ "zh", "Bopo Hani Hans Hant Latn Phag" },
		{ "zu", "Latn" },
		{ "zun", "Latn" },
		{ "zza", "Latn" },
	};
	const Vector<String> candidates = String(scripts).split(" ");
	int mismatches = 0;
	for (const auto &row : rows) {
		const Vector<String> own = String(row.scripts).split(" ", false);
		for (int i = 0; i < candidates.size(); i++) {
			const bool expected = own.has(candidates[i]);
			if (ts->is_script_suppored_by_locale(row.language, candidates[i]) != expected) {
				ADD_FAILURE() << row.language << " " << to_std(candidates[i]) << " expected " << expected;
				if (++mismatches > 20) {
					return;
				}
			}
		}
	}
}
