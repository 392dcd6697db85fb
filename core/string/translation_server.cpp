#include "core/string/translation_server.h"

#include "core/config/engine.h"
#include "core/config/project_settings.h"
#include "core/error/error_macros.h"
#include "core/object/class_db.h"
#include "core/variant/typed_array.h"
#include "core/os/os.h"
#include "core/string/locales.h"

TranslationServer *TranslationServer::singleton = nullptr;
TranslationServer::Links TranslationServer::links;

// A setting: declared with its default when missing and read, or, with
// p_with_override, read with its feature-tag overrides. The default while no
// settings store exists.
static Variant _setting(const String &p_name, const Variant &p_default, bool p_with_override) {
	ProjectSettings *ps = ProjectSettings::get_singleton();
	if (ps == nullptr) {
		return p_default;
	}
	if (p_with_override) {
		return ps->has_setting(p_name) ? ps->get_setting_with_override(p_name) : p_default;
	}
	return _GLOBAL_DEF(p_name, p_default);
}

static bool _setting_bool(const String &p_name, bool p_default, bool p_with_override) {
	return _setting(p_name, p_default, p_with_override);
}

static double _setting_float(const String &p_name, double p_default, bool p_with_override) {
	return _setting(p_name, p_default, p_with_override);
}

static String _setting_string(const String &p_name, const String &p_default, bool p_with_override) {
	return _setting(p_name, p_default, p_with_override);
}

static bool _is_ascii_upper(char32_t p_char) {
	return p_char >= 'A' && p_char <= 'Z';
}

static bool _is_ascii_lower(char32_t p_char) {
	return p_char >= 'a' && p_char <= 'z';
}

// Four letters, a capital then three small ones.
static bool _is_script_code(const String &p_part) {
	return p_part.length() == 4 && _is_ascii_upper(p_part[0]) && _is_ascii_lower(p_part[1]) && _is_ascii_lower(p_part[2]) && _is_ascii_lower(p_part[3]);
}

// Two capitals.
static bool _is_country_code(const String &p_part) {
	return p_part.length() == 2 && _is_ascii_upper(p_part[0]) && _is_ascii_upper(p_part[1]);
}

void TranslationServer::init_locale_info() {
	// Languages.
	language_map.clear();
	for (int idx = 0; language_list[idx][0] != nullptr; idx++) {
		language_map[language_list[idx][0]] = String::utf8(language_list[idx][1]);
	}

	// Default scripts and countries of languages written in several scripts.
	locale_script_info.clear();
	for (int idx = 0; locale_scripts[idx][0] != nullptr; idx++) {
		LocaleScriptInfo info;
		info.name = locale_scripts[idx][0];
		info.script = locale_scripts[idx][1];
		info.default_country = locale_scripts[idx][2];
		const Vector<String> supported_countries = String(locale_scripts[idx][3]).split(",", false);
		for (int i = 0; i < supported_countries.size(); i++) {
			info.supported_countries.insert(supported_countries[i]);
		}
		locale_script_info.push_back(info);
	}

	// Scripts.
	script_map.clear();
	for (int idx = 0; script_list[idx][0] != nullptr; idx++) {
		script_map[script_list[idx][1]] = String::utf8(script_list[idx][0]);
	}

	// Variants.
	variant_map.clear();
	for (int idx = 0; locale_variants[idx][0] != nullptr; idx++) {
		variant_map[locale_variants[idx][0]] = locale_variants[idx][1];
	}

	// Obsolete language codes.
	locale_rename_map.clear();
	for (int idx = 0; locale_renames[idx][0] != nullptr; idx++) {
		if (locale_renames[idx][1][0] != '\0') {
			locale_rename_map[locale_renames[idx][0]] = locale_renames[idx][1];
		}
	}

	// Scripts of each language.
	language_script_map.clear();
	for (int idx = 0; language_script_list[idx][0] != nullptr; idx++) {
		const String language = language_script_list[idx][0];
		const Vector<String> scripts = String(language_script_list[idx][1]).split(" ");
		HashSet<String> *set = language_script_map.getptr(language);
		if (!set) {
			set = &language_script_map.insert(language, HashSet<String>())->value;
		}
		for (int i = 0; i < scripts.size(); i++) {
			set->insert(scripts[i]);
		}
	}

	// Countries.
	country_name_map.clear();
	for (int idx = 0; country_names[idx][0] != nullptr; idx++) {
		country_name_map[String(country_names[idx][0])] = String::utf8(country_names[idx][1]);
	}

	// Obsolete country codes.
	country_rename_map.clear();
	for (int idx = 0; country_renames[idx][0] != nullptr; idx++) {
		if (country_renames[idx][1][0] != '\0') {
			country_rename_map[country_renames[idx][0]] = country_renames[idx][1];
		}
	}

	// Plural rules.
	plural_rules_map.clear();
	for (int idx = 0; plural_rules[idx][0] != nullptr; idx++) {
		const Vector<String> rule_locs = String(plural_rules[idx][0]).split(" ");
		const String rule = String(plural_rules[idx][1]);
		for (int i = 0; i < rule_locs.size(); i++) {
			plural_rules_map.insert(rule_locs[i], rule);
		}
	}

	// Numeral systems.
	num_system_map.clear();
	for (int idx = 0; num_system_data[idx].locales != nullptr; idx++) {
		const NumSystemData &nsd = num_system_data[idx];

		const String digits = nsd.digits;
		const String percent_sign = nsd.percent_sign;
		const String exp_l = nsd.exp_l;
		const String exp_u = nsd.exp_u;
		if (digits.length() != 11 || percent_sign.is_empty() || exp_l.is_empty() || exp_u.is_empty()) {
			ERR_PRINT("Invalid numeral system data: row " + itos(idx) + ".");
			continue;
		}

		const Vector<String> locales = String(nsd.locales).split(" ");
		for (int i = 0; i < locales.size(); i++) {
			num_system_map[locales[i]] = idx;
		}
	}
}

TranslationServer::Locale::operator String() const {
	String out = language;
	if (!script.is_empty()) {
		out = out + "_" + script;
	}
	if (!country.is_empty()) {
		out = out + "_" + country;
	}
	if (!variant.is_empty()) {
		out = out + "_" + variant;
	}
	return out;
}

TranslationServer::Locale::Locale(const TranslationServer &p_server, const String &p_locale, bool p_add_defaults) {
	// Language, then script, country and variant, then modifiers after "@".
	const String univ_locale = p_locale.replace("-", "_");
	const int at_pos = univ_locale.find_char('@');
	const String main_part = at_pos == -1 ? univ_locale : univ_locale.substr(0, at_pos);
	const String modifiers = at_pos == -1 ? String() : univ_locale.substr(at_pos + 1);

	const Vector<String> locale_elements = main_part.split("_");
	if (locale_elements.is_empty()) {
		return;
	}
	language = locale_elements[0];
	if (locale_elements.size() >= 2) {
		if (_is_script_code(locale_elements[1])) {
			script = locale_elements[1];
		}
		if (_is_country_code(locale_elements[1])) {
			country = locale_elements[1];
		}
	}
	if (locale_elements.size() >= 3) {
		if (_is_country_code(locale_elements[2])) {
			country = locale_elements[2];
		} else {
			const String lower = locale_elements[2].to_lower();
			const String *owner = p_server.variant_map.getptr(lower);
			if (owner && *owner == language) {
				variant = lower;
			}
		}
	}
	if (locale_elements.size() >= 4) {
		const String lower = locale_elements[3].to_lower();
		const String *owner = p_server.variant_map.getptr(lower);
		if (owner && *owner == language) {
			variant = lower;
		}
	}

	// Script and variant modifiers.
	const Vector<String> script_extra = modifiers.split(";");
	for (int i = 0; i < script_extra.size(); i++) {
		const String mod = script_extra[i].to_lower();
		if (mod == "cyrillic") {
			script = "Cyrl";
			break;
		} else if (mod == "latin") {
			script = "Latn";
			break;
		} else if (mod == "devanagari") {
			script = "Deva";
			break;
		}
		const String *owner = p_server.variant_map.getptr(mod);
		if (owner && *owner == language) {
			variant = mod;
		}
	}

	// Replace obsolete codes.
	const String *new_language = p_server.locale_rename_map.getptr(language);
	if (new_language) {
		language = *new_language;
	}
	const String *new_country = p_server.country_rename_map.getptr(country);
	if (new_country) {
		country = *new_country;
	}

	// Drop unknown scripts.
	if (!script.is_empty() && !p_server.script_map.has(script)) {
		script = String();
	}

	if (p_add_defaults) {
		if (script.is_empty()) {
			for (int i = 0; i < p_server.locale_script_info.size(); i++) {
				const LocaleScriptInfo &info = p_server.locale_script_info[i];
				if (info.name == language) {
					if (country.is_empty() || info.supported_countries.has(country)) {
						script = info.script;
						break;
					}
				}
			}
		}
		if (!script.is_empty() && country.is_empty()) {
			for (int i = 0; i < p_server.locale_script_info.size(); i++) {
				const LocaleScriptInfo &info = p_server.locale_script_info[i];
				if (info.name == language && info.script == script) {
					country = info.default_country;
					break;
				}
			}
		}
	}
}

String TranslationServer::standardize_locale(const String &p_locale, bool p_add_defaults) const {
	return Locale(*this, p_locale, p_add_defaults).operator String();
}

int TranslationServer::compare_locales(const String &p_locale_a, const String &p_locale_b) const {
	if (p_locale_a == p_locale_b) {
		return 10; // Exact match.
	}

	const String cache_key = p_locale_a + "|" + p_locale_b;
	{
		MutexLock lock(locale_compare_cache_mutex);
		const int *cached = locale_compare_cache.getptr(cache_key);
		if (cached) {
			return *cached;
		}
	}

	int result;
	const Locale locale_a = Locale(*this, p_locale_a, true);
	const Locale locale_b = Locale(*this, p_locale_b, true);

	if (locale_a == locale_b) {
		result = 10; // Exact match.
	} else if (locale_a.language != locale_b.language) {
		result = 0; // No match.
	} else {
		// Matching language, both locales have extra parts. Compare the
		// parts that both have set.
		result = 5;
		if (!locale_a.script.is_empty() && !locale_b.script.is_empty()) {
			result += locale_a.script == locale_b.script ? 1 : -1;
		}
		if (!locale_a.country.is_empty() && !locale_b.country.is_empty()) {
			result += locale_a.country == locale_b.country ? 1 : -1;
		}
		if (!locale_a.variant.is_empty() && !locale_b.variant.is_empty()) {
			result += locale_a.variant == locale_b.variant ? 1 : -1;
		}
	}

	MutexLock lock(locale_compare_cache_mutex);
	locale_compare_cache.insert(cache_key, result);
	return result;
}

String TranslationServer::get_locale_name(const String &p_locale) const {
	String lang_name, script_name, country_name;
	const Vector<String> locale_elements = standardize_locale(p_locale).split("_");
	if (locale_elements.is_empty()) {
		return String();
	}
	lang_name = locale_elements[0];
	if (locale_elements.size() >= 2) {
		if (_is_script_code(locale_elements[1])) {
			script_name = locale_elements[1];
		}
		if (_is_country_code(locale_elements[1])) {
			country_name = locale_elements[1];
		}
	}
	if (locale_elements.size() >= 3) {
		if (_is_country_code(locale_elements[2])) {
			country_name = locale_elements[2];
		}
	}

	String name = get_language_name(lang_name);
	if (!script_name.is_empty()) {
		name = name + " (" + get_script_name(script_name) + ")";
	}
	if (!country_name.is_empty()) {
		name = name + ", " + get_country_name(country_name);
	}
	return name;
}

String TranslationServer::get_plural_rules(const String &p_locale) const {
	const String *rules = plural_rules_map.getptr(p_locale);
	if (rules) {
		return *rules;
	}

	const Locale l = Locale(*this, p_locale, false);
	if (!l.country.is_empty()) {
		rules = plural_rules_map.getptr(l.language + "_" + l.country);
		if (rules) {
			return *rules;
		}
	}

	rules = plural_rules_map.getptr(l.language);
	if (rules) {
		return *rules;
	}

	return String();
}

bool TranslationServer::is_script_suppored_by_locale(const String &p_locale, const String &p_script) const {
	const Locale l = Locale(*this, p_locale, true);
	if (l.script == p_script) {
		return true;
	}
	const HashSet<String> *scripts = language_script_map.getptr(l.language);
	if (scripts) {
		return scripts->has(p_script);
	}
	return false;
}

Vector<String> TranslationServer::get_all_languages() const {
	Vector<String> languages;
	for (const KeyValue<String, String> &E : language_map) {
		languages.push_back(E.key);
	}
	return languages;
}

String TranslationServer::get_language_name(const String &p_language) const {
	const String *name = language_map.getptr(p_language);
	return name ? *name : p_language;
}

Vector<String> TranslationServer::get_all_scripts() const {
	Vector<String> scripts;
	for (const KeyValue<String, String> &E : script_map) {
		scripts.push_back(E.key);
	}
	return scripts;
}

String TranslationServer::get_script_name(const String &p_script) const {
	const String *name = script_map.getptr(p_script);
	return name ? *name : p_script;
}

Vector<String> TranslationServer::get_all_countries() const {
	Vector<String> countries;
	for (const KeyValue<String, String> &E : country_name_map) {
		countries.push_back(E.key);
	}
	return countries;
}

String TranslationServer::get_country_name(const String &p_country) const {
	const String *name = country_name_map.getptr(p_country);
	return name ? *name : p_country;
}

String TranslationServer::format_number(const String &p_string, const String &p_locale) const {
	ERR_FAIL_COND_V(p_locale.is_empty(), p_string);
	const int *row = num_system_map.getptr(p_locale);
	if (!row) {
		return p_string;
	}
	const NumSystemData &nsd = num_system_data[*row];

	String res = p_string;
	res = res.replace("e", String(nsd.exp_l));
	res = res.replace("E", String(nsd.exp_u));
	char32_t *data = res.ptrw();
	const int len = res.length();
	for (int j = 0; j < len; j++) {
		if (data[j] >= '0' && data[j] <= '9') {
			data[j] = nsd.digits[data[j] - '0'];
		} else if (data[j] == '.' || data[j] == ',') {
			data[j] = nsd.digits[10];
		}
	}
	return res;
}

String TranslationServer::parse_number(const String &p_string, const String &p_locale) const {
	ERR_FAIL_COND_V(p_locale.is_empty(), p_string);
	const int *row = num_system_map.getptr(p_locale);
	if (!row) {
		return p_string;
	}
	const NumSystemData &nsd = num_system_data[*row];

	String res = p_string;
	res = res.replace(String(nsd.exp_l), "e");
	res = res.replace(String(nsd.exp_u), "E");
	char32_t *data = res.ptrw();
	const int len = res.length();
	for (int j = 0; j < len; j++) {
		if (data[j] == nsd.digits[10]) {
			data[j] = '.';
		} else {
			for (int k = 0; k < 10; k++) {
				if (data[j] == nsd.digits[k]) {
					data[j] = '0' + k;
					break;
				}
			}
		}
	}
	return res;
}

String TranslationServer::get_percent_sign(const String &p_locale) const {
	ERR_FAIL_COND_V(p_locale.is_empty(), "%");
	const int *row = num_system_map.getptr(p_locale);
	if (!row) {
		return "%";
	}
	return String(num_system_data[*row].percent_sign);
}

void TranslationServer::_announce_translation_changed() {
	if (links.translation_changed) {
		links.translation_changed();
	}
}

void TranslationServer::set_locale(const String &p_locale) {
	ERR_FAIL_COND_MSG(p_locale.is_empty(), "Locale cannot be an empty string.");

	const String new_locale = standardize_locale(p_locale);
	if (locale == new_locale) {
		return;
	}

	locale = new_locale;
	_announce_translation_changed();
}

String TranslationServer::get_locale() const {
	return locale;
}

void TranslationServer::set_fallback_locale(const String &p_locale) {
	fallback = p_locale;
}

String TranslationServer::get_fallback_locale() const {
	return fallback;
}

Ref<Translation> TranslationServer::get_translation_object(const String &p_locale) {
	return main_domain->get_translation_object(p_locale);
}

Vector<String> TranslationServer::get_loaded_locales() const {
	return main_domain->get_loaded_locales();
}

void TranslationServer::add_translation(const Ref<Translation> &p_translation) {
	main_domain->add_translation(p_translation);
}

void TranslationServer::remove_translation(const Ref<Translation> &p_translation) {
	main_domain->remove_translation(p_translation);
}

bool TranslationServer::has_translation(const Ref<Translation> &p_translation) const {
	return main_domain->has_translation(p_translation);
}

HashSet<Ref<Translation>, HashableRefHasher> TranslationServer::get_translations() const {
	return main_domain->get_translations();
}

HashSet<Ref<Translation>, HashableRefHasher> TranslationServer::find_translations(const String &p_locale, bool p_exact) const {
	return main_domain->find_translations(p_locale, p_exact);
}

bool TranslationServer::has_translation_for_locale(const String &p_locale, bool p_exact) const {
	return main_domain->has_translation_for_locale(p_locale, p_exact);
}

void TranslationServer::clear() {
	main_domain->clear();
}

StringName TranslationServer::translate(const StringName &p_message, const StringName &p_context) const {
	return main_domain->translate(p_message, p_context);
}

StringName TranslationServer::translate_plural(const StringName &p_message, const StringName &p_message_plural, int p_n, const StringName &p_context) const {
	return main_domain->translate_plural(p_message, p_message_plural, p_n, p_context);
}

bool TranslationServer::is_pseudolocalization_enabled() const {
	return main_domain->is_pseudolocalization_enabled();
}

void TranslationServer::set_pseudolocalization_enabled(bool p_enabled) {
	main_domain->set_pseudolocalization_enabled(p_enabled);
	_announce_translation_changed();
}

void TranslationServer::reload_pseudolocalization() {
	main_domain->set_pseudolocalization_accents_enabled(_setting_bool("internationalization/pseudolocalization/replace_with_accents", true, true));
	main_domain->set_pseudolocalization_double_vowels_enabled(_setting_bool("internationalization/pseudolocalization/double_vowels", false, true));
	main_domain->set_pseudolocalization_fake_bidi_enabled(_setting_bool("internationalization/pseudolocalization/fake_bidi", false, true));
	main_domain->set_pseudolocalization_override_enabled(_setting_bool("internationalization/pseudolocalization/override", false, true));
	main_domain->set_pseudolocalization_expansion_ratio(_setting_float("internationalization/pseudolocalization/expansion_ratio", 0.0, true));
	main_domain->set_pseudolocalization_prefix(_setting_string("internationalization/pseudolocalization/prefix", "[", true));
	main_domain->set_pseudolocalization_suffix(_setting_string("internationalization/pseudolocalization/suffix", "]", true));
	main_domain->set_pseudolocalization_skip_placeholders_enabled(_setting_bool("internationalization/pseudolocalization/skip_placeholders", true, true));
	_announce_translation_changed();
}

StringName TranslationServer::pseudolocalize(const StringName &p_message) const {
	return main_domain->pseudolocalize(p_message);
}

String TranslationServer::get_tool_locale() {
	const Engine *engine = Engine::get_singleton();
	const bool is_editor = engine && engine->is_editor_hint();
	const bool is_project_manager = engine && engine->is_project_manager_hint();
	if (is_editor || is_project_manager) {
		return editor_domain->has_translation_for_locale(locale, true) ? locale : "en";
	}

	// The locale of the best-matching loaded translation; a later one wins a tie.
	Ref<Translation> res;
	int best_score = 0;
	for (const Ref<Translation> &E : main_domain->get_translations_list()) {
		ERR_CONTINUE(E.is_null());
		const int score = compare_locales(locale, E->get_locale());
		if (score > 0 && score >= best_score) {
			res = E;
			best_score = score;
			if (score == 10) {
				break;
			}
		}
	}
	if (res.is_valid()) {
		return best_score == 10 ? locale : res->get_locale();
	}
	return fallback;
}

bool TranslationServer::has_domain(const StringName &p_domain) const {
	if (p_domain == StringName()) {
		return true;
	}
	return custom_domains.has(p_domain);
}

Ref<TranslationDomain> TranslationServer::get_or_add_domain(const StringName &p_domain) {
	if (p_domain == StringName()) {
		return main_domain;
	}
	const Ref<TranslationDomain> *domain = custom_domains.getptr(p_domain);
	if (domain) {
		if (domain->is_valid()) {
			return *domain;
		}
		ERR_PRINT("Bug (please report): Found invalid translation domain.");
	}
	Ref<TranslationDomain> new_domain = memnew(TranslationDomain);
	custom_domains[p_domain] = new_domain;
	return new_domain;
}

void TranslationServer::remove_domain(const StringName &p_domain) {
	ERR_FAIL_COND_MSG(p_domain == StringName(), "Cannot remove main translation domain.");
	custom_domains.erase(p_domain);
}

void TranslationServer::setup() {
	const String test = _setting_string("internationalization/locale/test", "", false).strip_edges();
	if (test.is_empty()) {
		String os_locale = "en";
		if (links.os_get_locale) {
			os_locale = links.os_get_locale();
		} else if (OS::get_singleton()) {
			os_locale = OS::get_singleton()->get_locale();
		}
		set_locale(os_locale);
	} else {
		set_locale(test);
	}
	fallback = _setting_string("internationalization/locale/fallback", "en", false);

	main_domain->set_pseudolocalization_enabled(_setting_bool("internationalization/pseudolocalization/use_pseudolocalization", false, false));
	main_domain->set_pseudolocalization_accents_enabled(_setting_bool("internationalization/pseudolocalization/replace_with_accents", true, false));
	main_domain->set_pseudolocalization_double_vowels_enabled(_setting_bool("internationalization/pseudolocalization/double_vowels", false, false));
	main_domain->set_pseudolocalization_fake_bidi_enabled(_setting_bool("internationalization/pseudolocalization/fake_bidi", false, false));
	main_domain->set_pseudolocalization_override_enabled(_setting_bool("internationalization/pseudolocalization/override", false, false));
	main_domain->set_pseudolocalization_expansion_ratio(_setting_float("internationalization/pseudolocalization/expansion_ratio", 0.0, false));
	main_domain->set_pseudolocalization_prefix(_setting_string("internationalization/pseudolocalization/prefix", "[", false));
	main_domain->set_pseudolocalization_suffix(_setting_string("internationalization/pseudolocalization/suffix", "]", false));
	main_domain->set_pseudolocalization_skip_placeholders_enabled(_setting_bool("internationalization/pseudolocalization/skip_placeholders", true, false));

	if (ProjectSettings *ps = ProjectSettings::get_singleton()) {
		ps->set_custom_property_info(PropertyInfo(Variant::STRING, "internationalization/locale/test", PROPERTY_HINT_LOCALE_ID, ""));
		ps->set_custom_property_info(PropertyInfo(Variant::STRING, "internationalization/locale/fallback", PROPERTY_HINT_LOCALE_ID, ""));
	}
}

void TranslationServer::load_project_translations(Ref<TranslationDomain> p_domain) {
	ERR_FAIL_COND(p_domain.is_null());
	p_domain->clear();

	ProjectSettings *ps = ProjectSettings::get_singleton();
	if (ps == nullptr || !ps->has_setting("internationalization/locale/translations")) {
		return;
	}
	const Vector<String> paths = ps->get_setting_with_override("internationalization/locale/translations");
	if (!links.load_translation) {
		return;
	}
	for (const String &path : paths) {
		const Ref<Translation> tr = links.load_translation(path);
		if (tr.is_valid()) {
			p_domain->add_translation(tr);
		}
	}
}

void TranslationServer::get_argument_options(const StringName &p_function, int p_idx, List<String> *r_options) const {
	const String pf = p_function;
	if (p_idx == 0) {
		const HashMap<String, String> *map = nullptr;
		if (pf == "get_language_name") {
			map = &language_map;
		} else if (pf == "get_script_name") {
			map = &script_map;
		} else if (pf == "get_country_name") {
			map = &country_name_map;
		}
		if (map) {
			for (const KeyValue<String, String> &E : *map) {
				r_options->push_back("\"" + E.key + "\"");
			}
		}
	}
}

TranslationServer::TranslationServer() {
	singleton = this;
	main_domain.instantiate();
	editor_domain = get_or_add_domain("vorel.editor");
	property_domain = get_or_add_domain("vorel.properties");
	doc_domain = get_or_add_domain("vorel.documentation");
	init_locale_info();
}

TranslationServer::~TranslationServer() {
	if (singleton == this) {
		singleton = nullptr;
	}
}

TypedArray<Translation> TranslationServer::get_translations_bind() const {
	return main_domain->get_translations_bind();
}

TypedArray<Translation> TranslationServer::find_translations_bind(const String &p_locale, bool p_exact) const {
	return main_domain->find_translations_bind(p_locale, p_exact);
}

void TranslationServer::_bind_compatibility_methods() {
	ClassDB::bind_compatibility_method(D_METHOD("standardize_locale", "locale"), &TranslationServer::_standardize_locale_bind_compat);
}

void TranslationServer::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_locale", "locale"), &TranslationServer::set_locale);
	ClassDB::bind_method(D_METHOD("get_locale"), &TranslationServer::get_locale);
	ClassDB::bind_method(D_METHOD("get_tool_locale"), &TranslationServer::get_tool_locale);
	ClassDB::bind_method(D_METHOD("compare_locales", "locale_a", "locale_b"), &TranslationServer::compare_locales);
	ClassDB::bind_method(D_METHOD("standardize_locale", "locale", "add_defaults"), &TranslationServer::standardize_locale, DEFVAL(false));
	ClassDB::bind_method(D_METHOD("get_all_languages"), &TranslationServer::get_all_languages);
	ClassDB::bind_method(D_METHOD("get_language_name", "language"), &TranslationServer::get_language_name);
	ClassDB::bind_method(D_METHOD("get_all_scripts"), &TranslationServer::get_all_scripts);
	ClassDB::bind_method(D_METHOD("get_script_name", "script"), &TranslationServer::get_script_name);
	ClassDB::bind_method(D_METHOD("get_all_countries"), &TranslationServer::get_all_countries);
	ClassDB::bind_method(D_METHOD("get_country_name", "country"), &TranslationServer::get_country_name);
	ClassDB::bind_method(D_METHOD("get_locale_name", "locale"), &TranslationServer::get_locale_name);
	ClassDB::bind_method(D_METHOD("get_plural_rules", "locale"), &TranslationServer::get_plural_rules);
	ClassDB::bind_method(D_METHOD("translate", "message", "context"), &TranslationServer::translate, DEFVAL(StringName()));
	ClassDB::bind_method(D_METHOD("translate_plural", "message", "plural_message", "n", "context"), &TranslationServer::translate_plural, DEFVAL(StringName()));
	ClassDB::bind_method(D_METHOD("add_translation", "translation"), &TranslationServer::add_translation);
	ClassDB::bind_method(D_METHOD("remove_translation", "translation"), &TranslationServer::remove_translation);
	ClassDB::bind_method(D_METHOD("get_translation_object", "locale"), &TranslationServer::get_translation_object);
	ClassDB::bind_method(D_METHOD("get_translations"), &TranslationServer::get_translations_bind);
	ClassDB::bind_method(D_METHOD("find_translations", "locale", "exact"), &TranslationServer::find_translations_bind);
	ClassDB::bind_method(D_METHOD("has_translation_for_locale", "locale", "exact"), &TranslationServer::has_translation_for_locale);
	ClassDB::bind_method(D_METHOD("has_translation", "translation"), &TranslationServer::has_translation);
	ClassDB::bind_method(D_METHOD("has_domain", "domain"), &TranslationServer::has_domain);
	ClassDB::bind_method(D_METHOD("get_or_add_domain", "domain"), &TranslationServer::get_or_add_domain);
	ClassDB::bind_method(D_METHOD("remove_domain", "domain"), &TranslationServer::remove_domain);
	ClassDB::bind_method(D_METHOD("clear"), &TranslationServer::clear);
	ClassDB::bind_method(D_METHOD("get_loaded_locales"), &TranslationServer::get_loaded_locales);
	ClassDB::bind_method(D_METHOD("format_number", "number", "locale"), &TranslationServer::format_number);
	ClassDB::bind_method(D_METHOD("get_percent_sign", "locale"), &TranslationServer::get_percent_sign);
	ClassDB::bind_method(D_METHOD("parse_number", "number", "locale"), &TranslationServer::parse_number);
	ClassDB::bind_method(D_METHOD("is_pseudolocalization_enabled"), &TranslationServer::is_pseudolocalization_enabled);
	ClassDB::bind_method(D_METHOD("set_pseudolocalization_enabled", "enabled"), &TranslationServer::set_pseudolocalization_enabled);
	ClassDB::bind_method(D_METHOD("reload_pseudolocalization"), &TranslationServer::reload_pseudolocalization);
	ClassDB::bind_method(D_METHOD("pseudolocalize", "message"), &TranslationServer::pseudolocalize);

	ADD_PROPERTY(PropertyInfo(Variant::BOOL, "pseudolocalization_enabled"), "set_pseudolocalization_enabled", "is_pseudolocalization_enabled");
}
