#pragma once

#include "core/error/error_list.h"
#include "core/object/ref_counted.h"
#include "core/string/ustring.h"
#include "core/templates/hash_map.h"
#include "core/templates/vector.h"
#include "core/variant/variant.h"

#include <cstdint>

class FileAccess;
class Resource;

// Reads values, tags and assignments of the variant text syntax.
class VariantParser {
public:
	// Values nested deeper than this are refused, so hostile text cannot
	// exhaust the stack. Well above what VariantWriter ever writes.
	static constexpr int MAX_PARSE_DEPTH = 256;

	struct Stream {
		static constexpr uint32_t READ_AHEAD_SIZE = 2048;

	private:
		char32_t buffer[READ_AHEAD_SIZE];
		uint32_t buffer_pos = 0;
		uint32_t buffer_filled = 0;
		bool at_end = false;

	protected:
		bool read_ahead = true;
		virtual uint32_t _read_buffer(char32_t *p_buffer, uint32_t p_num_chars) = 0;

	public:
		char32_t pushed_back = 0;
		// Current nesting of parse_value on this stream.
		int parse_depth = 0;

		// What text read from this stream may create. Without objects,
		// Object() forms and resources loaded by path are refused (resources
		// handed out by a ResourceParser stay allowed). Paths outside the
		// project (other schemes, absolute paths, steps up with "..") are
		// refused unless allowed; a path found through its uid:// is trusted.
		bool allow_objects = true;
		bool allow_paths_outside_project = false;
		// Without objects, the Object() classes that may still be built
		// (plain data classes); null for none.
		bool (*object_class_allowed)(const String &p_class) = nullptr;

		virtual bool _is_eof() const = 0;
		virtual bool is_utf8() const = 0;

		char32_t get_char();
		bool is_eof() const;

		virtual ~Stream() {}
	};

	struct StreamFile : public Stream {
	protected:
		uint32_t _read_buffer(char32_t *p_buffer, uint32_t p_num_chars) override;

	public:
		Ref<FileAccess> file;

		bool _is_eof() const override;
		bool is_utf8() const override { return true; }

		StreamFile(bool p_read_ahead = true);
		~StreamFile() override;
	};

	struct StreamString : public Stream {
	protected:
		uint32_t _read_buffer(char32_t *p_buffer, uint32_t p_num_chars) override;

	public:
		String text;
		int position = 0;

		bool _is_eof() const override;
		bool is_utf8() const override { return false; }

		StreamString(bool p_read_ahead = true) { read_ahead = p_read_ahead; }
	};

	typedef Error (*ParseResourceCallback)(void *p_user_data, Stream *p_stream, Ref<Resource> &r_res, int &r_line, String &r_err_str);

	struct ResourceParser {
		void *user_data = nullptr;
		ParseResourceCallback resource_func = nullptr;
		ParseResourceCallback ext_resource_func = nullptr;
		ParseResourceCallback sub_resource_func = nullptr;
	};

	enum TokenKind : int {
		TOKEN_BRACE_OPEN,
		TOKEN_BRACE_CLOSE,
		TOKEN_BRACKET_OPEN,
		TOKEN_BRACKET_CLOSE,
		TOKEN_PAREN_OPEN,
		TOKEN_PAREN_CLOSE,
		TOKEN_IDENTIFIER,
		TOKEN_STRING,
		TOKEN_STRING_NAME,
		TOKEN_NUMBER,
		TOKEN_COLOR,
		TOKEN_COLON,
		TOKEN_COMMA,
		TOKEN_PERIOD,
		TOKEN_EQUAL,
		TOKEN_EOF,
		TOKEN_ERROR,
		TOKEN_MAX
	};

	struct Token {
		TokenKind kind = TOKEN_EOF;
		Variant value;
	};

	struct Tag {
		String name;
		HashMap<String, Variant> fields;
	};

	static const char *tk_name[TOKEN_MAX];

	// Resolution of resource references that no ResourceParser handles: a
	// "uid://" text to its path (empty when unknown), and a path to its
	// resource. The loader hook starts as `load_resource` (ResourceLoader,
	// reusing cached resources); the UID hook is installed by the UID table.
	typedef String (*UIDPathFunc)(const String &p_uid_text);
	typedef Ref<Resource> (*LoadFunc)(const String &p_path);
	static UIDPathFunc resource_uid_path_func;
	static LoadFunc resource_load_func;
	static Ref<Resource> load_resource(const String &p_path);

	// Whether a resource path stays inside the project (see Stream).
	static bool is_project_path(const String &p_path);

private:
	template <typename T>
	static Error _parse_construct(Stream *p_stream, Vector<T> &r_construct, int &r_line, String &r_err_str);
	static Error _parse_byte_array(Stream *p_stream, Vector<uint8_t> &r_construct, int &r_line, String &r_err_str);
	static Error _parse_dictionary(Dictionary &r_dict, Stream *p_stream, int &r_line, String &r_err_str, ResourceParser *p_res_parser = nullptr);
	static Error _parse_array(Array &r_array, Stream *p_stream, int &r_line, String &r_err_str, ResourceParser *p_res_parser = nullptr);
	static Error _parse_tag(Token &r_token, Stream *p_stream, int &r_line, String &r_err_str, Tag &r_tag, ResourceParser *p_res_parser = nullptr, bool p_simple_tag = false);
	static Error _parse_value(Token &r_token, Variant &r_value, Stream *p_stream, int &r_line, String &r_err_str, ResourceParser *p_res_parser);
	static Error _parse_plain_form(const String &id, Token &r_token, Variant &r_value, Stream *p_stream, int &r_line, String &r_err_str);
	static Error _parse_nested_form(const String &id, Token &r_token, Variant &r_value, Stream *p_stream, int &r_line, String &r_err_str, ResourceParser *p_res_parser);

public:
	static Error _parse_enginecfg(Stream *p_stream, Vector<String> &r_strings, int &r_line, String &r_err_str);

	static Error parse_tag(Stream *p_stream, int &r_line, String &r_err_str, Tag &r_tag, ResourceParser *p_res_parser = nullptr, bool p_simple_tag = false);
	static Error parse_tag_assign_eof(Stream *p_stream, int &r_line, String &r_err_str, Tag &r_tag, String &r_assign, Variant &r_value, ResourceParser *p_res_parser = nullptr, bool p_simple_tag = false);

	static Error parse_value(Token &r_token, Variant &r_value, Stream *p_stream, int &r_line, String &r_err_str, ResourceParser *p_res_parser = nullptr);
	static Error get_token(Stream *p_stream, Token &r_token, int &r_line, String &r_err_str);
	static Error parse(Stream *p_stream, Variant &r_ret, String &r_err_str, int &r_line, ResourceParser *p_res_parser = nullptr);
};

// Writes values in the variant text syntax.
class VariantWriter {
public:
	typedef Error (*StoreStringCallback)(void *p_user_data, const String &p_string);
	typedef String (*EncodeResourceCallback)(void *p_user_data, const Ref<Resource> &p_resource);

	static constexpr int MAX_WRITE_DEPTH = 100;

	// The "uid://" text of a resource path, empty when the path has none.
	// The resource layer installs it; until then no path has a UID.
	typedef String (*UIDTextFunc)(const String &p_path);
	static UIDTextFunc resource_uid_text_func;

	static Error write(const Variant &p_variant, StoreStringCallback p_store_string_func, void *p_store_string_ud, EncodeResourceCallback p_encode_res_func, void *p_encode_res_ud, int p_recursion_count = 0, bool p_compat = false);
	static Error write_to_string(const Variant &p_variant, String &r_string, EncodeResourceCallback p_encode_res_func = nullptr, void *p_encode_res_ud = nullptr, bool p_compat = false);
};
