#include "core/string/translation.h"

#include "core/error/error_macros.h"
#include "core/object/class_db.h"
#include "core/variant/array.h"
#include "core/variant/dictionary.h"
#include "core/variant/variant.h"
#include "core/string/plural_rules.h"
#include "core/string/translation_server.h"
#include "core/templates/hashfuncs.h"

uint32_t Translation::MessageKey::hash(const MessageKey &p_key) {
	uint32_t h = hash_murmur3_one_32(p_key.msgctxt.hash(), 0x07F07C65);
	h = hash_murmur3_one_32(p_key.msgid.hash(), h);
	return hash_fmix32(h);
}

void _check_for_incompatibility(const String &p_msgctxt, const String &p_msgid) {
	if (p_msgctxt.is_empty() && p_msgid.is_empty()) {
		WARN_PRINT("Both context and the untranslated string are empty. This may cause issues with the translation system and external tools.");
	}
	if (p_msgctxt.contains_char(0x04)) {
		WARN_PRINT("Found EOT character (0x04) within context '" + p_msgctxt + "'. This may cause issues with the translation system and external tools.");
	}
	if (p_msgid.contains_char(0x04)) {
		WARN_PRINT("Found EOT character (0x04) within untranslated string '" + p_msgid + "'. This may cause issues with the translation system and external tools.");
	}
}

Vector<String> Translation::_get_message_list() const {
	List<StringName> msgs;
	get_message_list(&msgs);

	Vector<String> v;
	v.resize(msgs.size());
	String *w = v.ptrw();
	int idx = 0;
	for (const StringName &E : msgs) {
		w[idx++] = E;
	}
	return v;
}

Vector<String> Translation::get_translated_message_list() const {
	Vector<String> msgs;
	for (const KeyValue<MessageKey, Vector<StringName>> &E : translation_map) {
		for (const StringName &msgstr : E.value) {
			msgs.push_back(msgstr);
		}
	}
	return msgs;
}

Dictionary Translation::_get_messages() const {
	Dictionary d;
	for (const KeyValue<MessageKey, Vector<StringName>> &E : translation_map) {
		Array key;
		key.push_back(E.key.msgctxt);
		key.push_back(E.key.msgid);
		Array forms;
		for (const StringName &form : E.value) {
			forms.push_back(form);
		}
		d[key] = forms;
	}
	return d;
}

void Translation::_set_messages(const Dictionary &p_messages) {
	translation_map.clear();

	const Array keys = p_messages.keys();
	for (int i = 0; i < keys.size(); i++) {
		const Variant &key = keys[i];
		switch (key.get_type()) {
			case Variant::STRING:
			case Variant::STRING_NAME: {
				// Older form: a message without context and its one translation.
				_set_stored_message_without_context(key, p_messages[key]);
			} break;
			case Variant::ARRAY: {
				const Array key_array = key;
				ERR_CONTINUE_MSG(key_array.size() < 2, "Invalid key in messages dictionary: expected the context and the untranslated string.");
				const StringName msgctxt = key_array[0];
				const StringName msgid = key_array[1];
				const Array storage_value = p_messages[key];
				ERR_CONTINUE_MSG(storage_value.is_empty(), "No translated strings for untranslated string '" + String(msgid) + "' with context '" + String(msgctxt) + "'.");
				Vector<StringName> forms;
				for (int j = 0; j < storage_value.size(); j++) {
					forms.push_back(storage_value[j]);
				}
				_check_for_incompatibility(msgctxt, msgid);
				translation_map[{ msgctxt, msgid }] = forms;
			} break;
			default: {
				WARN_PRINT(vformat("Invalid key type in messages dictionary: %s.", Variant::get_type_name(key.get_type())));
			} break;
		}
	}
}

void Translation::_bind_methods() {
	ClassDB::bind_method(D_METHOD("set_locale", "locale"), &Translation::set_locale);
	ClassDB::bind_method(D_METHOD("get_locale"), &Translation::get_locale);
	ClassDB::bind_method(D_METHOD("add_message", "src_message", "xlated_message", "context"), &Translation::add_message, DEFVAL(StringName()));
	ClassDB::bind_method(D_METHOD("add_plural_message", "src_message", "xlated_messages", "context"), &Translation::add_plural_message, DEFVAL(StringName()));
	ClassDB::bind_method(D_METHOD("get_message", "src_message", "context"), &Translation::get_message, DEFVAL(StringName()));
	ClassDB::bind_method(D_METHOD("get_plural_message", "src_message", "src_plural_message", "n", "context"), &Translation::get_plural_message, DEFVAL(StringName()));
	ClassDB::bind_method(D_METHOD("erase_message", "src_message", "context"), &Translation::erase_message, DEFVAL(StringName()));
	ClassDB::bind_method(D_METHOD("get_message_list"), &Translation::_get_message_list);
	ClassDB::bind_method(D_METHOD("get_translated_message_list"), &Translation::get_translated_message_list);
	ClassDB::bind_method(D_METHOD("get_message_count"), &Translation::get_message_count);
	ClassDB::bind_method(D_METHOD("_set_messages", "messages"), &Translation::_set_messages);
	ClassDB::bind_method(D_METHOD("_get_messages"), &Translation::_get_messages);
	ClassDB::bind_method(D_METHOD("set_plural_rules_override", "rules"), &Translation::set_plural_rules_override);
	ClassDB::bind_method(D_METHOD("get_plural_rules_override"), &Translation::get_plural_rules_override);

	ADD_PROPERTY(PropertyInfo(Variant::DICTIONARY, "messages", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_INTERNAL), "_set_messages", "_get_messages");
	ADD_PROPERTY(PropertyInfo(Variant::STRING, "locale", PROPERTY_HINT_LOCALE_ID), "set_locale", "get_locale");
	ADD_PROPERTY(PropertyInfo(Variant::STRING, "plural_rules_override"), "set_plural_rules_override", "get_plural_rules_override");
}

void Translation::_set_stored_message(const Vector<StringName> &p_key, const Vector<StringName> &p_forms) {
	ERR_FAIL_COND_MSG(p_key.size() < 2, "Invalid key in messages dictionary: expected the context and the untranslated string.");
	const StringName &msgctxt = p_key[0];
	const StringName &msgid = p_key[1];
	ERR_FAIL_COND_MSG(p_forms.is_empty(), "No translated strings for untranslated string '" + String(msgid) + "' with context '" + String(msgctxt) + "'.");
	_check_for_incompatibility(msgctxt, msgid);
	translation_map[{ msgctxt, msgid }] = p_forms;
}

void Translation::_set_stored_message_without_context(const StringName &p_src_text, const StringName &p_xlated_text) {
	_check_for_incompatibility(String(), p_src_text);
	Vector<StringName> forms;
	forms.push_back(p_xlated_text);
	translation_map[{ StringName(), p_src_text }] = forms;
}

void Translation::set_locale(const String &p_locale) {
	const TranslationServer *ts = TranslationServer::get_singleton();
	const String new_locale = ts ? ts->standardize_locale(p_locale) : p_locale;

	MutexLock lock(plural_rules_mutex);
	locale = new_locale;
	if (plural_rules_cache && plural_rules_override.is_empty()) {
		// The new locale's rule may differ.
		_clear_plural_rules_cache();
	}
}

void Translation::add_message(const StringName &p_src_text, const StringName &p_xlated_text, const StringName &p_context) {
	_check_for_incompatibility(p_context, p_src_text);
	Vector<StringName> forms;
	forms.push_back(p_xlated_text);
	translation_map[{ p_context, p_src_text }] = forms;
}

void Translation::add_plural_message(const StringName &p_src_text, const Vector<String> &p_plural_xlated_texts, const StringName &p_context) {
	ERR_FAIL_COND_MSG(p_plural_xlated_texts.is_empty(), "Parameter vector p_plural_xlated_texts passed in is empty.");

	Vector<StringName> forms;
	forms.resize(p_plural_xlated_texts.size());
	StringName *w = forms.ptrw();
	for (int i = 0; i < p_plural_xlated_texts.size(); i++) {
		w[i] = p_plural_xlated_texts[i];
	}

	_check_for_incompatibility(p_context, p_src_text);
	translation_map[{ p_context, p_src_text }] = forms;
}

StringName Translation::get_message(const StringName &p_src_text, const StringName &p_context) const {
	StringName ret;
	if (_get_message_override(p_src_text, p_context, ret)) {
		return ret;
	}

	const Vector<StringName> *msgstrs = translation_map.getptr({ p_context, p_src_text });
	if (msgstrs == nullptr) {
		return StringName();
	}
	DEV_ASSERT(!msgstrs->is_empty());
	return (*msgstrs)[0];
}

StringName Translation::get_plural_message(const StringName &p_src_text, const StringName &p_plural_text, int p_n, const StringName &p_context) const {
	StringName ret;
	if (_get_plural_message_override(p_src_text, p_plural_text, p_n, p_context, ret)) {
		return ret;
	}

	ERR_FAIL_COND_V_MSG(p_n < 0, StringName(), "N passed into translation to get a plural message should not be negative. For negative numbers, use singular translation please. Search \"gettext PO Plural Forms\" online for details on translating negative numbers.");

	const Vector<StringName> *msgstrs = translation_map.getptr({ p_context, p_src_text });
	if (msgstrs == nullptr) {
		return StringName();
	}

	int index;
	{
		MutexLock lock(plural_rules_mutex);
		index = _get_plural_rules()->evaluate(p_n);
	}
	ERR_FAIL_INDEX_V_MSG(index, msgstrs->size(), StringName(), "Plural index returned or number of plural translations is not valid.");
	return (*msgstrs)[index];
}

void Translation::erase_message(const StringName &p_src_text, const StringName &p_context) {
	translation_map.erase({ p_context, p_src_text });
}

void Translation::get_message_list(List<StringName> *r_messages) const {
	for (const KeyValue<MessageKey, Vector<StringName>> &E : translation_map) {
		if (E.key.msgctxt.is_empty()) {
			r_messages->push_back(E.key.msgid);
		} else {
			r_messages->push_back(String(E.key.msgctxt) + String::chr(0x04) + String(E.key.msgid));
		}
	}
}

int Translation::get_message_count() const {
	return translation_map.size();
}

int Translation::get_nplurals() const {
	MutexLock lock(plural_rules_mutex);
	return _get_plural_rules()->get_nplurals();
}

PluralRules *Translation::_get_plural_rules() const {
	if (plural_rules_cache) {
		return plural_rules_cache;
	}

	if (!plural_rules_override.is_empty()) {
		plural_rules_cache = PluralRules::parse(plural_rules_override);
	}

	if (!plural_rules_cache) {
		const TranslationServer *ts = TranslationServer::get_singleton();
		const String rules = ts ? ts->get_plural_rules(locale) : String();
		if (!rules.is_empty()) {
			plural_rules_cache = PluralRules::parse(rules);
		}
	}

	if (!plural_rules_cache) {
		// The English rule always parses.
		plural_rules_cache = PluralRules::parse("nplurals=2; plural=(n != 1);");
	}

	return plural_rules_cache;
}

void Translation::_clear_plural_rules_cache() {
	if (plural_rules_cache) {
		memdelete(plural_rules_cache);
		plural_rules_cache = nullptr;
	}
}

void Translation::set_plural_rules_override(const String &p_rules) {
	MutexLock lock(plural_rules_mutex);
	plural_rules_override = p_rules;
	_clear_plural_rules_cache();
}

Translation::~Translation() {
	_clear_plural_rules_cache();
}
