#pragma once

#include "core/object/object.h"
#include "core/os/mutex.h"
#include "core/string/translation.h"
#include "core/string/translation_domain.h"
#include "core/templates/hash_map.h"
#include "core/templates/hash_set.h"
#include "core/templates/list.h"

// The locale and translation singleton.
class TranslationServer : public Object {
	GDCLASS(TranslationServer, Object);

public:
	// What the server needs from the OS, the resource loader and the main
	// loop. The layers that own those fill these in. Settings are read from
	// ProjectSettings and the role hints from Engine.
	struct Links {
		// The system locale; when empty, the OS singleton's.
		String (*os_get_locale)() = nullptr;
		// Loads a resource and returns it when it is a translation.
		Ref<Translation> (*load_translation)(const String &p_path) = nullptr;
		// Reloads the translation remaps and notifies the main loop.
		void (*translation_changed)() = nullptr;
	};
	static Links links;

	struct LocaleScriptInfo {
		String name;
		String script;
		String default_country;
		HashSet<String> supported_countries;
	};

	struct Locale {
		String language;
		String script;
		String country;
		String variant;

		bool operator==(const Locale &p_locale) const {
			return (p_locale.language == language) &&
					(p_locale.script == script) &&
					(p_locale.country == country) &&
					(p_locale.variant == variant);
		}

		operator String() const;

		Locale(const TranslationServer &p_server, const String &p_locale, bool p_add_defaults);
	};

private:
	String locale = "en";
	String fallback;

	Ref<TranslationDomain> main_domain;
	Ref<TranslationDomain> editor_domain;
	Ref<TranslationDomain> property_domain;
	Ref<TranslationDomain> doc_domain;
	HashMap<StringName, Ref<TranslationDomain>> custom_domains;

	// Filled by const lookups, possibly on several threads at once.
	mutable HashMap<String, int> locale_compare_cache;
	mutable BinaryMutex locale_compare_cache_mutex;

	static TranslationServer *singleton;

	static inline HashMap<String, String> language_map;
	static inline HashMap<String, String> script_map;
	static inline HashMap<String, String> locale_rename_map;
	static inline HashMap<String, String> country_name_map;
	static inline HashMap<String, String> country_rename_map;
	static inline HashMap<String, String> variant_map;
	static inline Vector<LocaleScriptInfo> locale_script_info;
	static inline HashMap<String, HashSet<String>> language_script_map;
	static inline HashMap<String, String> plural_rules_map;
	static inline HashMap<String, int> num_system_map;

	void _announce_translation_changed();

	String _standardize_locale_bind_compat(const String &p_locale) const { return standardize_locale(p_locale, false); }

protected:
	static void _bind_methods();
	static void _bind_compatibility_methods();

public:
	_FORCE_INLINE_ static TranslationServer *get_singleton() { return singleton; }

	Ref<TranslationDomain> get_main_domain() const { return main_domain; }
	Ref<TranslationDomain> get_editor_domain() const { return editor_domain; }
	Ref<TranslationDomain> get_property_domain() const { return property_domain; }
	Ref<TranslationDomain> get_doc_domain() const { return doc_domain; }

	void set_locale(const String &p_locale);
	String get_locale() const;
	void set_fallback_locale(const String &p_locale);
	String get_fallback_locale() const;
	Ref<Translation> get_translation_object(const String &p_locale);

	Vector<String> get_all_languages() const;
	String get_language_name(const String &p_language) const;

	Vector<String> get_all_scripts() const;
	String get_script_name(const String &p_script) const;

	Vector<String> get_all_countries() const;
	String get_country_name(const String &p_country) const;

	String get_locale_name(const String &p_locale) const;

	String get_plural_rules(const String &p_locale) const;

	String format_number(const String &p_string, const String &p_locale) const;
	String get_percent_sign(const String &p_locale) const;
	String parse_number(const String &p_string, const String &p_locale) const;

	Vector<String> get_loaded_locales() const;

	void add_translation(const Ref<Translation> &p_translation);
	void remove_translation(const Ref<Translation> &p_translation);
	bool has_translation(const Ref<Translation> &p_translation) const;
	HashSet<Ref<Translation>, HashableRefHasher> get_translations() const;
	HashSet<Ref<Translation>, HashableRefHasher> find_translations(const String &p_locale, bool p_exact) const;
	// The same sets as typed arrays, for scripts.
	TypedArray<Translation> get_translations_bind() const;
	TypedArray<Translation> find_translations_bind(const String &p_locale, bool p_exact) const;
	bool has_translation_for_locale(const String &p_locale, bool p_exact) const;

	StringName translate(const StringName &p_message, const StringName &p_context = StringName()) const;
	StringName translate_plural(const StringName &p_message, const StringName &p_message_plural, int p_n, const StringName &p_context = StringName()) const;

	bool is_pseudolocalization_enabled() const;
	void set_pseudolocalization_enabled(bool p_enabled);
	void reload_pseudolocalization();

	StringName pseudolocalize(const StringName &p_message) const;

	String standardize_locale(const String &p_locale, bool p_add_defaults = false) const;

	int compare_locales(const String &p_locale_a, const String &p_locale_b) const;

	String get_tool_locale();

	bool is_script_suppored_by_locale(const String &p_locale, const String &p_script) const;

	bool has_domain(const StringName &p_domain) const;
	Ref<TranslationDomain> get_or_add_domain(const StringName &p_domain);
	void remove_domain(const StringName &p_domain);

	void setup();

	void clear();

	void load_project_translations(Ref<TranslationDomain> p_domain);

	// Editor completion of the code arguments of the name lookups.
	void get_argument_options(const StringName &p_function, int p_idx, List<String> *r_options) const;

	static void init_locale_info();

	TranslationServer();
	~TranslationServer() override;
};
