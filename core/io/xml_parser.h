#pragma once

#include "core/object/ref_counted.h"
#include "core/string/ustring.h"
#include "core/templates/vector.h"
#include "core/variant/type_info.h"

// Forgiving pull parser over XML text: one node at a time, no validation and
// no tree.
class XMLParser : public RefCounted {
	GDCLASS(XMLParser, RefCounted);

public:
	enum NodeType : int {
		NODE_NONE,
		NODE_ELEMENT,
		NODE_ELEMENT_END,
		NODE_TEXT,
		NODE_COMMENT,
		NODE_CDATA,
		NODE_UNKNOWN
	};

	struct Attribute {
		String name;
		String value;
	};

private:
	char *data_copy = nullptr;
	const char *data = nullptr;
	const char *P = nullptr;
	uint64_t length = 0;
	uint64_t current_line = 0;
	String node_name;
	bool node_empty = false;
	NodeType node_type = NODE_NONE;
	uint64_t node_offset = 0;
	Vector<Attribute> attributes;

	// Whether the cursor has reached the zero byte or the end of the text.
	_FORCE_INLINE_ bool _at_end(const char *p_ptr) const { return p_ptr >= data + length || *p_ptr == 0; }
	// Moves the cursor one byte on, counting line feeds.
	_FORCE_INLINE_ void _next_char() {
		if (*P == '\n') {
			current_line++;
		}
		P++;
	}
	// Counts the line feeds in [p_from, p_to).
	void _count_lines(const char *p_from, const char *p_to);
	void _release();

	bool _set_text(const char *p_start, const char *p_end);
	void _parse_closing_xml_element();
	void _ignore_definition();
	bool _parse_cdata();
	void _parse_comment();
	void _parse_opening_xml_element();
	void _parse_current_node();

protected:
	static void _bind_methods();

public:
	Error read();
	NodeType get_node_type() const { return node_type; }
	String get_node_name() const;
	String get_node_data() const;
	uint64_t get_node_offset() const { return node_offset; }
	int get_attribute_count() const { return attributes.size(); }
	String get_attribute_name(int p_idx) const;
	String get_attribute_value(int p_idx) const;
	bool has_attribute(const String &p_name) const;
	String get_named_attribute_value(const String &p_name) const;
	String get_named_attribute_value_safe(const String &p_name) const;
	bool is_empty() const { return node_empty; }
	int get_current_line() const { return (int)current_line; }
	bool has_data() const { return data != nullptr; }
	uint64_t get_length() const { return length; }
	uint64_t get_read_position() const { return P && data ? uint64_t(P - data) : 0; }

	void skip_section();
	Error seek(uint64_t p_pos);

	Error open(const String &p_path);
	Error open_buffer(const Vector<uint8_t> &p_buffer);
	// Parses the caller's bytes in place; a zero byte must follow them.
	Error _open_buffer(const uint8_t *p_buffer, size_t p_size);

	void close();

	XMLParser() {}
	~XMLParser() override;
};

VARIANT_ENUM_CAST(XMLParser::NodeType)
