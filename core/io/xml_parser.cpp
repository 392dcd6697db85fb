#include "core/io/xml_parser.h"

#include "core/error/error_macros.h"
#include "core/io/file_access.h"
#include "core/object/class_db.h"
#include "core/os/memory.h"

#include <cstring>

static _FORCE_INLINE_ bool _is_white_space(char c) {
	return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

XMLParser::~XMLParser() {
	_release();
}

void XMLParser::_release() {
	if (data_copy) {
		memdelete_arr(data_copy);
		data_copy = nullptr;
	}
}

void XMLParser::_count_lines(const char *p_from, const char *p_to) {
	for (const char *c = p_from; c < p_to; c++) {
		if (*c == '\n') {
			current_line++;
		}
	}
}

bool XMLParser::_set_text(const char *p_start, const char *p_end) {
	// A short run of white space between tags is no text node.
	if (p_end - p_start < 3) {
		const char *p = p_start;
		for (; p != p_end; ++p) {
			if (!_is_white_space(*p)) {
				break;
			}
		}
		if (p == p_end) {
			return false;
		}
	}

	String s = String::utf8(p_start, (int)(p_end - p_start));
	node_name = s.xml_unescape();
	node_type = NODE_TEXT;
	return true;
}

void XMLParser::_parse_closing_xml_element() {
	node_type = NODE_ELEMENT_END;
	node_empty = false;
	attributes.clear();

	_next_char();
	const char *begin_close = P;
	while (!_at_end(P) && *P != '>') {
		_next_char();
	}
	node_name = String::utf8(begin_close, (int)(P - begin_close));
	if (!_at_end(P)) {
		_next_char();
	}
}

void XMLParser::_ignore_definition() {
	node_type = NODE_UNKNOWN;

	const char *F = P;
	while (!_at_end(P) && *P != '>') {
		_next_char();
	}
	node_name = String::utf8(F, (int)(P - F));
	if (!_at_end(P)) {
		_next_char();
	}
}

bool XMLParser::_parse_cdata() {
	// Step over the "![CDATA[" opener.
	for (int i = 0; i < 8 && !_at_end(P); i++) {
		_next_char();
	}
	node_type = NODE_CDATA;

	if (_at_end(P)) {
		node_name = "";
		return true;
	}

	const char *cDataBegin = P;
	const char *cDataEnd = nullptr;
	while (!_at_end(P) && !cDataEnd) {
		if (*P == '>' && P - cDataBegin >= 2 && *(P - 1) == ']' && *(P - 2) == ']') {
			cDataEnd = P - 2;
		}
		_next_char();
	}

	if (!cDataEnd) {
		cDataEnd = P;
	}
	node_name = String::utf8(cDataBegin, (int)(cDataEnd - cDataBegin));
	return true;
}

void XMLParser::_parse_comment() {
	node_type = NODE_COMMENT;
	P++;

	const char *pEndOfInput = data + length;
	const char *pCommentBegin;
	const char *pCommentEnd;

	if (P + 1 < pEndOfInput && P[0] == '-' && P[1] == '-') {
		// A comment: from after the dashes to the first "-->".
		pCommentBegin = P + 2;
		pCommentEnd = nullptr;
		const char *p = pCommentBegin;
		while (p + 2 < pEndOfInput && *p != 0) {
			if (p[0] == '-' && p[1] == '-' && p[2] == '>') {
				pCommentEnd = p;
				break;
			}
			p++;
		}
		if (pCommentEnd) {
			_count_lines(P, pCommentEnd + 3);
			P = pCommentEnd + 3;
		} else {
			const char *end = P;
			while (!_at_end(end)) {
				end++;
			}
			_count_lines(P, end);
			pCommentEnd = end;
			P = end;
		}
	} else {
		// A declaration: up to the ">" that balances the nested brackets.
		pCommentBegin = P;
		int count = 1;
		while (count && !_at_end(P)) {
			if (*P == '>') {
				--count;
			} else if (*P == '<') {
				++count;
			}
			_next_char();
		}
		if (count) {
			pCommentEnd = P;
		} else {
			pCommentEnd = P - 1;
		}
	}

	if (pCommentEnd < pCommentBegin) {
		pCommentEnd = pCommentBegin;
	}
	node_name = String::utf8(pCommentBegin, (int)(pCommentEnd - pCommentBegin));
}

void XMLParser::_parse_opening_xml_element() {
	node_type = NODE_ELEMENT;
	node_empty = false;
	attributes.clear();

	// Find the name.
	const char *startName = P;
	while (!_at_end(P) && *P != '>' && !_is_white_space(*P)) {
		_next_char();
	}
	const char *endName = P;

	// Find the attributes.
	while (!_at_end(P) && *P != '>') {
		if (_is_white_space(*P)) {
			_next_char();
			continue;
		}
		if (*P == '/') {
			node_empty = true;
			_next_char();
			break;
		}

		// An attribute name.
		const char *attributeNameBegin = P;
		while (!_at_end(P) && !_is_white_space(*P) && *P != '=') {
			_next_char();
		}
		if (_at_end(P)) {
			break;
		}
		const char *attributeNameEnd = P;
		_next_char();

		// The value, in double or single quotes.
		while (!_at_end(P) && (*P != '\"') && (*P != '\'')) {
			_next_char();
		}
		if (_at_end(P)) {
			break;
		}

		const char attributeQuoteChar = *P;
		_next_char();
		const char *attributeValueBegin = P;
		while (!_at_end(P) && *P != attributeQuoteChar) {
			_next_char();
		}
		const char *attributeValueEnd = P;
		if (!_at_end(P)) {
			_next_char();
		}

		Attribute attr;
		attr.name = String::utf8(attributeNameBegin, (int)(attributeNameEnd - attributeNameBegin));
		String s = String::utf8(attributeValueBegin, (int)(attributeValueEnd - attributeValueBegin));
		attr.value = s.xml_unescape();
		attributes.push_back(attr);
	}

	// A self-closing element written "<name/>".
	if (endName > startName && *(endName - 1) == '/') {
		node_empty = true;
		endName--;
	}

	node_name = String::utf8(startName, (int)(endName - startName));

	if (!_at_end(P)) {
		_next_char();
	}
}

void XMLParser::_parse_current_node() {
	const char *start = P;
	node_offset = P - data;

	// Move forward to the next "<" or the end.
	while (!_at_end(P) && *P != '<') {
		_next_char();
	}

	if (P - start > 0) {
		// The bytes passed are text.
		if (_set_text(start, P)) {
			return;
		}
	}

	if (_at_end(P)) {
		return;
	}

	_next_char();

	switch (_at_end(P) ? 0 : *P) {
		case '/':
			_parse_closing_xml_element();
			break;
		case '?':
			_ignore_definition();
			break;
		case '!':
			if (P + 1 < data + length && P[1] == '[') {
				_parse_cdata();
			} else {
				_parse_comment();
			}
			break;
		default:
			_parse_opening_xml_element();
			break;
	}
}

String XMLParser::get_node_name() const {
	ERR_FAIL_COND_V(node_type == NODE_TEXT, "");
	return node_name;
}

String XMLParser::get_node_data() const {
	ERR_FAIL_COND_V(node_type != NODE_TEXT, "");
	return node_name;
}

String XMLParser::get_attribute_name(int p_idx) const {
	ERR_FAIL_INDEX_V(p_idx, attributes.size(), "");
	return attributes[p_idx].name;
}

String XMLParser::get_attribute_value(int p_idx) const {
	ERR_FAIL_INDEX_V(p_idx, attributes.size(), "");
	return attributes[p_idx].value;
}

bool XMLParser::has_attribute(const String &p_name) const {
	for (int i = 0; i < attributes.size(); i++) {
		if (attributes[i].name == p_name) {
			return true;
		}
	}
	return false;
}

String XMLParser::get_named_attribute_value(const String &p_name) const {
	for (int i = 0; i < attributes.size(); i++) {
		if (attributes[i].name == p_name) {
			return attributes[i].value;
		}
	}
	ERR_FAIL_V_MSG("", vformat("Attribute not found: '%s'.", p_name));
}

String XMLParser::get_named_attribute_value_safe(const String &p_name) const {
	for (int i = 0; i < attributes.size(); i++) {
		if (attributes[i].name == p_name) {
			return attributes[i].value;
		}
	}
	return "";
}

Error XMLParser::read() {
	// A node never starts at the last byte of the text.
	if (data != nullptr && length > 0 && (uint64_t)(P - data) < length - 1 && *P != 0) {
		_parse_current_node();
		return OK;
	}
	return ERR_FILE_EOF;
}

void XMLParser::skip_section() {
	// Skip the current element and everything inside it.
	if (is_empty()) {
		return;
	}

	int tagcount = 1;
	while (tagcount && read() == OK) {
		if (get_node_type() == XMLParser::NODE_ELEMENT && !is_empty()) {
			++tagcount;
		} else if (get_node_type() == XMLParser::NODE_ELEMENT_END) {
			--tagcount;
		}
	}
}

Error XMLParser::seek(uint64_t p_pos) {
	ERR_FAIL_NULL_V(data, ERR_FILE_EOF);
	ERR_FAIL_COND_V(p_pos >= length, ERR_FILE_EOF);

	P = data + p_pos;
	return read();
}

Error XMLParser::open_buffer(const Vector<uint8_t> &p_buffer) {
	ERR_FAIL_COND_V(p_buffer.is_empty(), ERR_INVALID_DATA);

	_release();
	length = p_buffer.size();
	data_copy = memnew_arr(char, length + 1);
	memcpy(data_copy, p_buffer.ptr(), length);
	data_copy[length] = 0;
	data = data_copy;
	P = data;
	current_line = 0;

	return OK;
}

Error XMLParser::_open_buffer(const uint8_t *p_buffer, size_t p_size) {
	ERR_FAIL_COND_V(p_size == 0, ERR_INVALID_DATA);
	ERR_FAIL_NULL_V(p_buffer, ERR_INVALID_DATA);

	_release();
	length = p_size;
	data = (const char *)p_buffer;
	P = data;
	current_line = 0;

	return OK;
}

Error XMLParser::open(const String &p_path) {
	Error err;
	Ref<FileAccess> file = FileAccess::open(p_path, FileAccess::READ, &err);

	ERR_FAIL_COND_V_MSG(err != OK, err, vformat("Cannot open file '%s'.", p_path));

	const uint64_t file_length = file->get_length();
	ERR_FAIL_COND_V(file_length < 1, ERR_FILE_CORRUPT);

	_release();
	data_copy = memnew_arr(char, file_length + 1);
	const uint64_t got = file->get_buffer((uint8_t *)data_copy, file_length);
	// A file that shrank while read ends at what was read.
	length = got;
	data_copy[length] = 0;
	data = data_copy;
	P = data;
	current_line = 0;

	return OK;
}

void XMLParser::close() {
	_release();
	data = nullptr;
	length = 0;
	P = nullptr;
	node_empty = false;
	node_type = NODE_NONE;
	node_offset = 0;
}

void XMLParser::_bind_methods() {
	ClassDB::bind_method(D_METHOD("read"), &XMLParser::read);
	ClassDB::bind_method(D_METHOD("get_node_type"), &XMLParser::get_node_type);
	ClassDB::bind_method(D_METHOD("get_node_name"), &XMLParser::get_node_name);
	ClassDB::bind_method(D_METHOD("get_node_data"), &XMLParser::get_node_data);
	ClassDB::bind_method(D_METHOD("get_node_offset"), &XMLParser::get_node_offset);
	ClassDB::bind_method(D_METHOD("get_attribute_count"), &XMLParser::get_attribute_count);
	ClassDB::bind_method(D_METHOD("get_attribute_name", "idx"), &XMLParser::get_attribute_name);
	ClassDB::bind_method(D_METHOD("get_attribute_value", "idx"), &XMLParser::get_attribute_value);
	ClassDB::bind_method(D_METHOD("has_attribute", "name"), &XMLParser::has_attribute);
	ClassDB::bind_method(D_METHOD("get_named_attribute_value", "name"), &XMLParser::get_named_attribute_value);
	ClassDB::bind_method(D_METHOD("get_named_attribute_value_safe", "name"), &XMLParser::get_named_attribute_value_safe);
	ClassDB::bind_method(D_METHOD("is_empty"), &XMLParser::is_empty);
	ClassDB::bind_method(D_METHOD("get_current_line"), &XMLParser::get_current_line);
	ClassDB::bind_method(D_METHOD("skip_section"), &XMLParser::skip_section);
	ClassDB::bind_method(D_METHOD("seek", "position"), &XMLParser::seek);
	ClassDB::bind_method(D_METHOD("open", "file"), &XMLParser::open);
	ClassDB::bind_method(D_METHOD("open_buffer", "buffer"), &XMLParser::open_buffer);

	BIND_ENUM_CONSTANT(NODE_NONE);
	BIND_ENUM_CONSTANT(NODE_ELEMENT);
	BIND_ENUM_CONSTANT(NODE_ELEMENT_END);
	BIND_ENUM_CONSTANT(NODE_TEXT);
	BIND_ENUM_CONSTANT(NODE_COMMENT);
	BIND_ENUM_CONSTANT(NODE_CDATA);
	BIND_ENUM_CONSTANT(NODE_UNKNOWN);
}
