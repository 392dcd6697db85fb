#include "core/io/translation_loader_po.h"

#include "core/io/file_access.h"
#include "core/string/translation.h"

namespace {

enum Status {
	STATUS_NONE,
	STATUS_READING_ID,
	STATUS_READING_STRING,
	STATUS_READING_CONTEXT,
	STATUS_READING_PLURAL,
};

constexpr uint32_t MO_MAGIC = 0x950412de;

// The "Plural-Forms" line of a header, without its line feed; empty when
// the header has none.
String plural_rule_line(const String &p_config) {
	const int p_start = p_config.find("Plural-Forms");
	if (p_start == -1) {
		return String();
	}
	const int p_end = p_config.find_char('\n', p_start);
	return p_end == -1 ? p_config.substr(p_start) : p_config.substr(p_start, p_end - p_start);
}

// Reads one MO string whole: false when it lies outside the file.
bool read_mo_string(const Ref<FileAccess> &p_file, uint32_t p_table, uint32_t p_index, Vector<uint8_t> &r_data) {
	const uint64_t length = p_file->get_length();
	const uint64_t entry = uint64_t(p_table) + uint64_t(p_index) * 8;
	if (entry + 8 > length) {
		return false;
	}
	p_file->seek(entry);
	const uint32_t str_len = p_file->get_32();
	const uint32_t str_ofs = p_file->get_32();
	if (uint64_t(str_ofs) + str_len > length) {
		return false;
	}
	r_data.resize(uint64_t(str_len) + 1);
	p_file->seek(str_ofs);
	if (p_file->get_buffer(r_data.ptrw(), str_len) != str_len) {
		return false;
	}
	r_data.write[str_len] = 0;
	return true;
}

Ref<Resource> load_mo(Ref<FileAccess> f, const String &path, Error *r_error) {
	const uint16_t version_maj = f->get_16();
	const uint16_t version_min = f->get_16();
	ERR_FAIL_COND_V_MSG(version_maj > 1, Ref<Resource>(), vformat("Unsupported MO file %s, version %d.%d.", path, version_maj, version_min));

	const uint32_t num_strings = f->get_32();
	const uint32_t id_table_offset = f->get_32();
	const uint32_t trans_table_offset = f->get_32();

	Ref<Translation> translation;
	translation.instantiate();
	String config;

	Vector<uint8_t> data;
	for (uint32_t i = 0; i < num_strings; i++) {
		// Both tables and every string are checked against the file before
		// anything is read, so a damaged count or offset fails cleanly.
		ERR_FAIL_COND_V_MSG(!read_mo_string(f, id_table_offset, i, data), Ref<Resource>(), vformat("Damaged MO file: '%s'.", path));
		String msg_id;
		String msg_id_plural;
		String msg_context;
		{
			int str_start = 0;
			const int str_len = data.size() - 1;
			for (int j = 0; j <= str_len; j++) {
				if (data[j] == 0x04) {
					msg_context.append_utf8((const char *)data.ptr(), j);
					str_start = j + 1;
				}
				if (data[j] == 0x00) {
					if (msg_id.is_empty()) {
						msg_id.append_utf8((const char *)data.ptr() + str_start, j - str_start);
					} else {
						msg_id_plural.append_utf8((const char *)data.ptr() + str_start, j - str_start);
					}
					str_start = j + 1;
				}
			}
		}

		ERR_FAIL_COND_V_MSG(!read_mo_string(f, trans_table_offset, i, data), Ref<Resource>(), vformat("Damaged MO file: '%s'.", path));
		const int str_len = data.size() - 1;
		if (msg_id.is_empty()) {
			config = String::utf8((const char *)data.ptr(), str_len);
			const String rule = plural_rule_line(config);
			if (!rule.is_empty()) {
				translation->set_plural_rules_override(rule);
			}
			continue;
		}
		Vector<String> plural_msg;
		int str_start = 0;
		for (int j = 0; j <= str_len; j++) {
			if (data[j] == 0x00) {
				const String part = String::utf8((const char *)data.ptr() + str_start, j - str_start);
				if (msg_id_plural.is_empty()) {
					translation->add_message(msg_id, part, msg_context);
				} else {
					plural_msg.push_back(part);
				}
				str_start = j + 1;
			}
		}
		if (!plural_msg.is_empty()) {
			translation->add_plural_message(msg_id, plural_msg, msg_context);
		}
	}

	ERR_FAIL_COND_V_MSG(config.is_empty(), Ref<Resource>(), vformat("No config found in file: '%s'.", path));
	Vector<String> configs = config.split("\n");
	for (int i = 0; i < configs.size(); i++) {
		const String c = configs[i].strip_edges();
		const int p = c.find_char(':');
		if (p == -1) {
			continue;
		}
		const String prop = c.substr(0, p).strip_edges();
		const String value = c.substr(p + 1).strip_edges();
		if (prop == "X-Language" || prop == "Language") {
			translation->set_locale(value);
		}
	}
	if (r_error) {
		*r_error = OK;
	}
	return translation;
}

} // namespace

Ref<Resource> TranslationLoaderPO::load_translation(Ref<FileAccess> f, Error *r_error) {
	if (r_error) {
		*r_error = ERR_FILE_CORRUPT;
	}
	ERR_FAIL_COND_V(f.is_null(), Ref<Resource>());
	const String path = f->get_path();
	const uint32_t magic = f->get_32();
	if (magic == MO_MAGIC) {
		return load_mo(f, path, r_error);
	}
	f->seek(0);

	Ref<Translation> translation;
	translation.instantiate();

	Status status = STATUS_NONE;
	String msg_id;
	String msg_str;
	String msg_context;
	Vector<String> msgs_plural;
	String config;
	int line = 1;
	int plural_forms = 0;
	int plural_index = -1;
	bool entered_context = false;
	bool skip_this = false;
	bool skip_next = false;
	bool is_eof = false;

	// Adds the entry read so far (at "msgctxt"); false on a plural count error.
	const auto flush = [&]() -> bool {
		if (skip_this || msg_id.is_empty()) {
			return true;
		}
		if (status == STATUS_READING_STRING) {
			translation->add_message(msg_id, msg_str, msg_context);
		} else if (status == STATUS_READING_PLURAL) {
			ERR_FAIL_COND_V_MSG(plural_index != plural_forms - 1, false, vformat("Number of 'msgstr[]' doesn't match with number of plural forms: %s:%d.", path, line));
			translation->add_plural_message(msg_id, msgs_plural, msg_context);
		}
		return true;
	};

	while (!is_eof) {
		String l = f->get_line().strip_edges();
		is_eof = f->eof_reached();

		if (is_eof && l.is_empty()) {
			if (status == STATUS_READING_ID || status == STATUS_READING_CONTEXT || (status == STATUS_READING_PLURAL && plural_index != plural_forms - 1)) {
				ERR_FAIL_V_MSG(Ref<Resource>(), vformat("Unexpected EOF while reading PO file at: %s:%d.", path, line));
			}
			break;
		}

		if (l.begins_with("msgctxt")) {
			ERR_FAIL_COND_V_MSG(status != STATUS_READING_STRING && status != STATUS_READING_PLURAL, Ref<Resource>(), vformat("Unexpected 'msgctxt', was expecting 'msgid_plural' or 'msgstr' before 'msgctxt' while parsing: %s:%d.", path, line));
			if (!flush()) {
				return Ref<Resource>();
			}
			msg_context = "";
			l = l.substr(7).strip_edges();
			status = STATUS_READING_CONTEXT;
			entered_context = true;
		}

		if (l.begins_with("msgid_plural")) {
			if (plural_forms == 0) {
				ERR_FAIL_V_MSG(Ref<Resource>(), vformat("PO file uses 'msgid_plural' but 'Plural-Forms' is invalid or missing in header: %s:%d.", path, line));
			} else if (status != STATUS_READING_ID) {
				ERR_FAIL_V_MSG(Ref<Resource>(), vformat("Unexpected 'msgid_plural', was expecting 'msgid' before 'msgid_plural' while parsing: %s:%d.", path, line));
			}
			l = l.substr(12).strip_edges();
			plural_index = -1;
			msgs_plural.clear();
			msgs_plural.resize(plural_forms);
			status = STATUS_READING_PLURAL;
		} else if (l.begins_with("msgid")) {
			ERR_FAIL_COND_V_MSG(status == STATUS_READING_ID, Ref<Resource>(), vformat("Unexpected 'msgid', was expecting 'msgstr' while parsing: %s:%d.", path, line));
			if (!msg_id.is_empty()) {
				if (!skip_this && !entered_context && !flush()) {
					return Ref<Resource>();
				}
			} else if (config.is_empty()) {
				config = msg_str;
				const String rule = plural_rule_line(config);
				if (!rule.is_empty()) {
					translation->set_plural_rules_override(rule);
					plural_forms = translation->get_nplurals();
				}
			}
			l = l.substr(5).strip_edges();
			status = STATUS_READING_ID;
			if (!entered_context) {
				msg_context = "";
			}
			msg_id = "";
			msg_str = "";
			skip_this = skip_next;
			skip_next = false;
			entered_context = false;
		}

		if (l.begins_with("msgstr[")) {
			ERR_FAIL_COND_V_MSG(status != STATUS_READING_PLURAL, Ref<Resource>(), vformat("Unexpected 'msgstr[]', was expecting 'msgid_plural' before 'msgstr[]' while parsing: %s:%d.", path, line));
			plural_index++;
			l = l.substr(9).strip_edges();
		} else if (l.begins_with("msgstr")) {
			ERR_FAIL_COND_V_MSG(status != STATUS_READING_ID, Ref<Resource>(), vformat("Unexpected 'msgstr', was expecting 'msgid' before 'msgstr' while parsing: %s:%d.", path, line));
			l = l.substr(6).strip_edges();
			status = STATUS_READING_STRING;
		}

		if (l.is_empty() || l.begins_with("#")) {
			if (l.contains("fuzzy")) {
				skip_next = true;
			}
			line++;
			continue;
		}

		ERR_FAIL_COND_V_MSG(!l.begins_with("\"") || status == STATUS_NONE, Ref<Resource>(), vformat("Invalid line '%s' while parsing: %s:%d.", l, path, line));

		l = l.substr(1);
		// The first double quote that no backslash escapes ends the string.
		int end_pos = -1;
		bool escape_next = false;
		for (int i = 0; i < l.length(); i++) {
			if (l[i] == '\\' && !escape_next) {
				escape_next = true;
				continue;
			}
			if (l[i] == '"' && !escape_next) {
				end_pos = i;
				break;
			}
			escape_next = false;
		}
		ERR_FAIL_COND_V_MSG(end_pos == -1, Ref<Resource>(), vformat("Expected '\"' at end of message while parsing: %s:%d.", path, line));

		l = l.substr(0, end_pos).c_unescape();

		if (status == STATUS_READING_ID) {
			msg_id += l;
		} else if (status == STATUS_READING_STRING) {
			msg_str += l;
		} else if (status == STATUS_READING_CONTEXT) {
			msg_context += l;
		} else if (status == STATUS_READING_PLURAL && plural_index >= 0) {
			ERR_FAIL_COND_V_MSG(plural_index >= msgs_plural.size(), Ref<Resource>(), vformat("Unexpected plural form while parsing: %s:%d.", path, line));
			msgs_plural.write[plural_index] = msgs_plural[plural_index] + l;
		}
		line++;
	}

	// The last entry.
	if (status == STATUS_READING_STRING) {
		if (!msg_id.is_empty()) {
			if (!skip_this) {
				translation->add_message(msg_id, msg_str, msg_context);
			}
		} else if (config.is_empty()) {
			config = msg_str;
		}
	} else if (status == STATUS_READING_PLURAL) {
		if (!skip_this && !msg_id.is_empty()) {
			ERR_FAIL_COND_V_MSG(plural_index != plural_forms - 1, Ref<Resource>(), vformat("Number of 'msgstr[]' doesn't match with number of plural forms: %s:%d.", path, line));
			translation->add_plural_message(msg_id, msgs_plural, msg_context);
		}
	}

	ERR_FAIL_COND_V_MSG(config.is_empty(), Ref<Resource>(), vformat("No config found in file: '%s'.", path));

	Vector<String> configs = config.split("\n");
	for (int i = 0; i < configs.size(); i++) {
		const String c = configs[i].strip_edges();
		const int p = c.find_char(':');
		if (p == -1) {
			continue;
		}
		const String prop = c.substr(0, p).strip_edges();
		const String value = c.substr(p + 1).strip_edges();
		if (prop == "X-Language" || prop == "Language") {
			translation->set_locale(value);
		}
	}

	if (r_error) {
		*r_error = OK;
	}
	return translation;
}

Ref<Resource> TranslationLoaderPO::load(const String &p_path, const String &p_original_path, Error *r_error, bool p_use_sub_threads, float *r_progress, CacheMode p_cache_mode) {
	if (r_error) {
		*r_error = ERR_CANT_OPEN;
	}
	Ref<FileAccess> f = FileAccess::open(p_path, FileAccess::READ);
	ERR_FAIL_COND_V_MSG(f.is_null(), Ref<Resource>(), vformat("Cannot open file '%s'.", p_path));
	return load_translation(f, r_error);
}

void TranslationLoaderPO::get_recognized_extensions(List<String> *p_extensions) const {
	p_extensions->push_back("po");
	p_extensions->push_back("mo");
}

bool TranslationLoaderPO::handles_type(const String &p_type) const {
	return p_type == "Translation";
}

String TranslationLoaderPO::get_resource_type(const String &p_path) const {
	const String ext = p_path.get_extension().to_lower();
	if (ext == "po" || ext == "mo") {
		return "Translation";
	}
	return String();
}
