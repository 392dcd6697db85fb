#pragma once

#include "core/io/resource.h"
#include "core/io/resource_loader.h"
#include "core/io/resource_saver.h"
#include "core/templates/hash_set.h"
#include "core/variant/variant.h"

struct ContainerType;

// A parsed JSON document, and the static JSON reader, writer and native-value codec.
class JSON : public Resource {
	GDCLASS(JSON, Resource);

public:
	enum TokenType : int {
		TK_CURLY_BRACKET_OPEN,
		TK_CURLY_BRACKET_CLOSE,
		TK_BRACKET_OPEN,
		TK_BRACKET_CLOSE,
		TK_IDENTIFIER,
		TK_STRING,
		TK_NUMBER,
		TK_COLON,
		TK_COMMA,
		TK_EOF,
		TK_MAX
	};

	// Deepest nesting the reader accepts and the writer and codec descend into.
	static constexpr int MAX_DEPTH = 1024;

	struct Token {
		TokenType type = TK_EOF;
		Variant value;
	};

	static const char *tk_name[TK_MAX];

private:
	String text;
	Variant data;
	String err_str;
	int err_line = 0;

	static bool warning_shown;

	static void _add_indent(String &r_result, const String &p_indent, int p_size);
	static void _stringify(String &r_result, const Variant &p_var, const String &p_indent, int p_cur_indent, bool p_sort_keys, HashSet<const void *> &p_markers, bool p_full_precision = false);
	static Error _get_token(const char32_t *p_str, int &index, int p_len, Token &r_token, int &line, String &r_err_str);
	static Error _parse_value(Variant &value, Token &token, const char32_t *p_str, int &index, int p_len, int &line, int p_depth, String &r_err_str);
	static Error _parse_array(Array &array, const char32_t *p_str, int &index, int p_len, int &line, int p_depth, String &r_err_str);
	static Error _parse_object(Dictionary &object, const char32_t *p_str, int &index, int p_len, int &line, int p_depth, String &r_err_str);
	static Error _parse_string(const String &p_json, Variant &r_ret, String &r_err_str, int &r_err_line);

	struct FromNativeFrame;
	static Variant _from_native(const Variant &p_variant, bool p_full_objects, int p_depth, FromNativeFrame &r_frame, bool &r_open);
	static Variant _to_native(const Variant &p_json, bool p_allow_objects, int p_depth);
	// Typed values ({"type": ..., "args": ...}); kept out of line.
	__attribute__((noinline)) static Variant _to_native_typed(const Dictionary &dict, bool p_allow_objects, int p_depth);

protected:
	static void _bind_methods();

public:
	Error parse(const String &p_json_string, bool p_keep_text = false);
	String get_parsed_text() const;

	static String stringify(const Variant &p_var, const String &p_indent = "", bool p_sort_keys = true, bool p_full_precision = false);
	static Variant parse_string(const String &p_json_string);

	Variant get_data() const { return data; }
	void set_data(const Variant &p_data);
	int get_error_line() const { return err_line; }
	String get_error_message() const { return err_str; }

	static Variant from_native(const Variant &p_variant, bool p_full_objects = false);
	static Variant to_native(const Variant &p_json, bool p_allow_objects = false);

	JSON() {}
	~JSON() override {}
};

// Reads ".json" files as JSON resources. In the editor a file with a syntax
// error still loads, keeping its text; elsewhere the load fails.
class ResourceFormatLoaderJSON : public ResourceFormatLoader {
	GDCLASS(ResourceFormatLoaderJSON, ResourceFormatLoader);

public:
	Ref<Resource> load(const String &p_path, const String &p_original_path = "", Error *r_error = nullptr, bool p_use_sub_threads = false, float *r_progress = nullptr, CacheMode p_cache_mode = CACHE_MODE_REUSE) override;
	void get_recognized_extensions(List<String> *p_extensions) const override;
	bool handles_type(const String &p_type) const override;
	String get_resource_type(const String &p_path) const override;
	int64_t get_resource_uid(const String &p_path) const override { return -1; }
	bool has_custom_uid_support() const override { return true; }
};

// Writes JSON resources: the kept source text when there is one, else the data.
class ResourceFormatSaverJSON : public ResourceFormatSaver {
	GDCLASS(ResourceFormatSaverJSON, ResourceFormatSaver);

public:
	Error save(const Ref<Resource> &p_resource, const String &p_path, uint32_t p_flags = 0) override;
	bool recognize(const Ref<Resource> &p_resource) const override;
	void get_recognized_extensions(const Ref<Resource> &p_resource, List<String> *p_extensions) const override;
};
