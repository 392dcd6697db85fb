#pragma once

#include "core/object/ref_counted.h"
#include "core/string/ustring.h"
#include "core/templates/vector.h"

// Pull parser over XML text. Least form: the state of a new parser.
class XMLParser : public RefCounted {
	GDCLASS(XMLParser, RefCounted);

public:
	enum NodeType {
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

protected:
	static void _bind_methods() {}

public:
	NodeType get_node_type() const { return node_type; }
	String get_node_name() const { return node_name; }
	uint64_t get_node_offset() const { return node_offset; }
	int get_attribute_count() const { return attributes.size(); }
	bool is_empty() const { return node_empty; }
	int get_current_line() const { return (int)current_line; }
	bool has_data() const { return data != nullptr; }
	uint64_t get_length() const { return length; }
	uint64_t get_read_position() const { return P && data ? uint64_t(P - data) : 0; }

	XMLParser() {}
	~XMLParser() override;
};
