#pragma once

#include "core/io/resource.h"
#include "core/os/mutex.h"
#include "core/string/string_name.h"
#include "core/templates/hash_map.h"
#include "core/templates/list.h"
#include "core/templates/vector.h"

class Dictionary;
class PluralRules;

// The translated messages of one locale, with contexts and plural forms.
class Translation : public Resource {
	GDCLASS(Translation, Resource);

public:
	struct MessageKey {
		StringName msgctxt;
		StringName msgid;

		static uint32_t hash(const MessageKey &p_key);
		bool operator==(const MessageKey &p_key) const {
			return msgctxt == p_key.msgctxt && msgid == p_key.msgid;
		}
	};

private:
	String locale = "en";
	HashMap<MessageKey, Vector<StringName>, MessageKey> translation_map;

	mutable PluralRules *plural_rules_cache = nullptr;
	mutable BinaryMutex plural_rules_mutex;
	String plural_rules_override;

	// Caller holds plural_rules_mutex.
	PluralRules *_get_plural_rules() const;
	void _clear_plural_rules_cache();

protected:
	static void _bind_methods();

	// Overridable lookups: a script or native extension that implements
	// _get_message or _get_plural_message answers through these instead of the
	// message table. They return true when an override answered.
	virtual bool _get_message_override(const StringName &p_src_text, const StringName &p_context, StringName &r_ret) const { return false; }
	virtual bool _get_plural_message_override(const StringName &p_src_text, const StringName &p_plural_text, int p_n, const StringName &p_context, StringName &r_ret) const { return false; }

public:
	void set_locale(const String &p_locale);
	_FORCE_INLINE_ String get_locale() const { return locale; }

	void set_plural_rules_override(const String &p_rules);
	String get_plural_rules_override() const { return plural_rules_override; }

	virtual Vector<String> _get_message_list() const;
	// The stored "messages" property: keys [context, source text], values the forms.
	virtual Dictionary _get_messages() const;
	virtual void _set_messages(const Dictionary &p_messages);

	// One stored entry of the "messages" property: the key (context, source
	// text) and the forms. A key with fewer than two parts, or no forms, is
	// reported and skipped.
	void _set_stored_message(const Vector<StringName> &p_key, const Vector<StringName> &p_forms);
	// The older stored form: a source text without context and its translation.
	void _set_stored_message_without_context(const StringName &p_src_text, const StringName &p_xlated_text);
	void _clear_messages() { translation_map.clear(); }

	virtual void add_message(const StringName &p_src_text, const StringName &p_xlated_text, const StringName &p_context = StringName());
	virtual void add_plural_message(const StringName &p_src_text, const Vector<String> &p_plural_xlated_texts, const StringName &p_context = StringName());
	virtual StringName get_message(const StringName &p_src_text, const StringName &p_context = StringName()) const;
	virtual StringName get_plural_message(const StringName &p_src_text, const StringName &p_plural_text, int p_n, const StringName &p_context = StringName()) const;
	virtual void erase_message(const StringName &p_src_text, const StringName &p_context = StringName());
	virtual void get_message_list(List<StringName> *r_messages) const;
	virtual int get_message_count() const;
	virtual Vector<String> get_translated_message_list() const;

	int get_nplurals() const;

	virtual String get_save_class() const { return "Translation"; }
	virtual String get_base_extension() const { return "translation"; }

	Translation() {}
	~Translation() override;
};

// Warns about messages that external tools cannot represent.
void _check_for_incompatibility(const String &p_msgctxt, const String &p_msgid);
